#include "shipping/UKurierImport.h"

#include "base/Farben.h"
#include "base/Msgdlg.h"
#include "base/NV_Dateien.h"
#include "data/Globals.h"
#include "data/TDM.h"
#include "data/shipping/KurierImport.h"
#include "platform/controls/EntryController.h"
#include "platform/dialogs/DialogSeam.h"
#include "platform/sys/Folders.h"
#include "records/Kuriere.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

int RunPartnerImports(bool NurSuchen, QListWidget *Liste, bool Zaehlen, const QString &Ordner)
{
    QCoreApplication::processEvents();
    int Anzahl = 0;
    for (const KurierImport::TArt &Art : KurierImport::Arten()) {
        const QString ArtOrdner = Art.EtlOrdner ? KurierImport::EtlOrdner(Ordner) : Ordner;
        bool Gewaehlt = NurSuchen || !Liste;
        if (!Gewaehlt) {
            const QList<QListWidgetItem *> Treffer = Liste->findItems(Art.Caption, Qt::MatchExactly);
            Gewaehlt = !Treffer.isEmpty() && Treffer.first()->checkState() == Qt::Checked;
        }
        QString Datei;
        if (Gewaehlt)
            Art.Importer(ArtOrdner, !NurSuchen, Datei);
        else if (Zaehlen)
            Art.Importer(ArtOrdner, false, Datei);
        if (Datei.isEmpty())
            continue;
        if (NurSuchen && !Zaehlen && Liste) {
            auto *Eintrag = new QListWidgetItem(Art.Caption, Liste);
            Eintrag->setFlags(Eintrag->flags() | Qt::ItemIsUserCheckable);
            Eintrag->setCheckState(Qt::Unchecked);
        }
        if (Zaehlen)
            ++Anzahl;
    }
    return Zaehlen ? Anzahl : 0;
}

// ---- the window ----

TFKurierImport::TFKurierImport(QWidget *Owner) : QDialog(Owner)
{
    setObjectName(QStringLiteral("FKurierImport"));
    setWindowTitle(QStringLiteral("FKurierImport"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    laMeldung = new QLabel(this);
    laMeldung->setObjectName(QStringLiteral("laMeldung"));
    laMeldung->setAlignment(Qt::AlignCenter);
    laMeldung->setAutoFillBackground(true);
    laMeldung->setBackgroundRole(QPalette::Base);
    laMeldung->setMinimumSize(300, 180);
    QFont F = laMeldung->font();
    F.setBold(true);
    laMeldung->setFont(F);
    CheckListBox1 = new QListWidget(this);
    CheckListBox1->setObjectName(QStringLiteral("CheckListBox1"));
    CheckListBox1->setSortingEnabled(true);
    CheckListBox1->setMinimumSize(220, 260);
    sbtnAlle = new QPushButton(QStringLiteral("&Alle !"), this);
    sbtnNichts = new QPushButton(QStringLiteral("&Nichts"), this);
    sbtnUmdrehen = new QPushButton(QStringLiteral("&Umdrehen"), this);
    BtnImportieren = new QPushButton(QStringLiteral("&Importieren"), this);
    BtnAbbruch = new QPushButton(QStringLiteral("&Abbruch"), this);
    sbtnAlle->setObjectName(QStringLiteral("sbtnAlle"));
    sbtnNichts->setObjectName(QStringLiteral("sbtnNichts"));
    sbtnUmdrehen->setObjectName(QStringLiteral("sbtnUmdrehen"));
    BtnImportieren->setObjectName(QStringLiteral("BtnImportieren"));
    BtnAbbruch->setObjectName(QStringLiteral("BtnAbbruch"));
    for (QPushButton *B : {sbtnAlle, sbtnNichts, sbtnUmdrehen, BtnAbbruch})
        B->setAutoDefault(false);
    BtnImportieren->setDefault(true);

    auto *Knoepfe = new QVBoxLayout;
    Knoepfe->addWidget(sbtnAlle);
    Knoepfe->addWidget(sbtnNichts);
    Knoepfe->addWidget(sbtnUmdrehen);
    Knoepfe->addStretch();
    auto *Mitte = new QHBoxLayout;
    Mitte->addWidget(laMeldung, 1);
    Mitte->addWidget(CheckListBox1, 1);
    Mitte->addLayout(Knoepfe);
    auto *Unten = MakeButtonPanel(this);
    auto *UntenLayout = new QHBoxLayout(Unten);
    UntenLayout->addStretch();
    UntenLayout->addWidget(BtnImportieren);
    UntenLayout->addWidget(BtnAbbruch);
    auto *Haupt = new QVBoxLayout(this);
    Haupt->addWidget(MakeTitelPanel(QStringLiteral("Import der Fremdkurier-Dateien"), this));
    Haupt->addLayout(Mitte, 1);
    Haupt->addWidget(Unten);

    auto *Controller = new TEntryController(this);
    Controller->SetAbbrechenButton(BtnAbbruch);

    Ordner = FromServerDir;

    connect(sbtnAlle, &QPushButton::clicked, this, &TFKurierImport::sbtnAlleClick);
    connect(sbtnNichts, &QPushButton::clicked, this, &TFKurierImport::sbtnNichtsClick);
    connect(sbtnUmdrehen, &QPushButton::clicked, this, &TFKurierImport::sbtnUmdrehenClick);
    connect(BtnImportieren, &QPushButton::clicked, this, &TFKurierImport::BtnImportierenClick);
    connect(BtnAbbruch, &QPushButton::clicked, this, [this] { done(mrCancel); });
    // every click, key and change of a check decides "&Importieren" again
    connect(CheckListBox1, &QListWidget::itemChanged, this, &TFKurierImport::PruefeImportieren);
    connect(CheckListBox1, &QListWidget::itemClicked, this, &TFKurierImport::PruefeImportieren);
    connect(CheckListBox1, &QListWidget::currentRowChanged, this, &TFKurierImport::PruefeImportieren);
    PruefeImportieren();
}

void TFKurierImport::showEvent(QShowEvent *Ev)
{
    QDialog::showEvent(Ev);
    if (!FGezeigt) {
        FGezeigt = true;
        FormShow();
    }
}

void TFKurierImport::FormShow()
{
    laMeldung->setText(QStringLiteral("Suche Import-Dateien...."));
    laMeldung->show();
    for (QWidget *W : std::initializer_list<QWidget *>{CheckListBox1, sbtnAlle, sbtnNichts, sbtnUmdrehen})
        W->hide();
    CheckListBox1->clear();
    RunPartnerImports(true, CheckListBox1, false, Ordner);
    if (CheckListBox1->count() == 0) {
        laMeldung->setText(QStringLiteral("Keine Import-Dateien vorhanden !"));
    } else {
        laMeldung->hide();
        for (QWidget *W : std::initializer_list<QWidget *>{CheckListBox1, sbtnAlle, sbtnNichts, sbtnUmdrehen})
            W->show();
    }
    PruefeImportieren();
}

void TFKurierImport::SetzeAlle(int Art)
{
    for (int i = 0; i < CheckListBox1->count(); ++i) {
        QListWidgetItem *E = CheckListBox1->item(i);
        const bool An = Art == 1 || (Art == 2 && E->checkState() != Qt::Checked);
        E->setCheckState(An ? Qt::Checked : Qt::Unchecked);
    }
    PruefeImportieren();
}

void TFKurierImport::sbtnAlleClick() { SetzeAlle(1); }
void TFKurierImport::sbtnNichtsClick() { SetzeAlle(0); }
void TFKurierImport::sbtnUmdrehenClick() { SetzeAlle(2); }

void TFKurierImport::PruefeImportieren()
{
    bool Einer = false;
    for (int i = 0; i < CheckListBox1->count() && !Einer; ++i)
        Einer = CheckListBox1->item(i)->checkState() == Qt::Checked;
    BtnImportieren->setEnabled(Einer);
}

void TFKurierImport::BtnImportierenClick()
{
    PruefeImportieren();
    if (!BtnImportieren->isEnabled())
        return;
    laMeldung->setText(QStringLiteral("Starte Import-Dateien...."));
    laMeldung->show();
    RunPartnerImports(false, CheckListBox1, false, Ordner);
    done(mrOk);
}

void ShowKurierImport()
{
    TFKurierImport F(QApplication::activeWindow());
    F.resize(560, 400);
    DialogSeam::DialogRecord Rec;
    Rec.kind = QStringLiteral("TFKurierImport");
    Rec.caption = F.windowTitle();
    Rec.buttons = {QStringLiteral("&Importieren"), QStringLiteral("&Abbruch")};
    DialogSeam::Exec(&F, Rec);
}

bool CopyKepStammdatei(const QString &KepOrdner, const QString &Name)
{
    const QString Von = KurierImport::FindeDatei(KepOrdner, Name);
    if (Von.isEmpty())
        return false;
    const QString Ziel = Folders::NativePath(FromServerDir);
    // a file waiting in the import folder is kept
    if (!KurierImport::FindeDatei(Ziel, Name).isEmpty())
        return false;
    return QFile::copy(Von, QDir(Ziel).filePath(Name));
}

void KepStammdatenEinspielen()
{
    if (KurierKEP == 0)
        return;
    const QString Quelle = DM->GetSettingExtWert(KurierKEP, 4).trimmed();
    if (Quelle.isEmpty() || FromServerDir.trimmed().isEmpty())
        return;
    int Kopiert = 0;
    for (const QString &Name : {QStringLiteral("route.dbf"), QStringLiteral("station.dbf")})
        if (CopyKepStammdatei(Quelle, Name))
            ++Kopiert;
    if (Kopiert > 0 && RunPartnerImports(true, nullptr, true, FromServerDir) > 0)
        ShowKurierImport();
}
