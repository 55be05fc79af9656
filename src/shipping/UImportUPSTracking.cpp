#include "shipping/UImportUPSTracking.h"

#include "base/Farben.h"
#include "base/Msgdlg.h"
#include "base/NV_Datum.h"
#include "base/UKalend.h"
#include "data/TDM.h"
#include "platform/controls/EntryController.h"
#include "platform/db/Dataset.h"
#include "platform/dialogs/DialogSeam.h"
#include "platform/text/Codepage.h"
#include "records/Kuriere.h"
#include "shipping/UExport2UPS.h"
#include "shipping/VersandFenster.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <QXmlStreamReader>
#include <stdexcept>

std::function<void()> TPruefeUPSTracking::VorJederZeile;

TPruefeUPSTracking::TPruefeUPSTracking(const QDate &Datum, QObject *Parent) : QThread(Parent), FDatum(Datum) {}

void TPruefeUPSTracking::run()
{
    try {
        TDM::SucheFehlendeUpsTrackings(
            DM->StationParams(), FDatum,
            [this] {
                if (VorJederZeile)
                    VorJederZeile();
                return !isInterruptionRequested();
            },
            [this](const QString &AuftrNr) { emit Gefunden(AuftrNr); });
    } catch (const std::exception &e) {
        emit Gefunden(QString::fromUtf8(e.what()));
    }
}

bool LeseUpsTrackingDatei(const QString &Datei, QStringList &Nummern, QString &Fehler)
{
    Nummern.clear();
    QFile F(Datei);
    if (!F.open(QIODevice::ReadOnly)) {
        Fehler = QStringLiteral("Die Datei ") + Datei + QStringLiteral(" kann nicht gelesen werden.");
        return false;
    }
    const QByteArray Daten = F.readAll();
    // the UPS software writes Windows-1252; the reader gets the text decoded
    const bool Utf8 = Daten.left(200).toLower().contains("utf-8");
    QXmlStreamReader X(Utf8 ? QString::fromUtf8(Daten) : FromCp1252(Daten));
    // root (1), the order (2), PROCESSMESSAGE (3), TRACKINGNUMBERS (4), TRACKINGNUMBER (5)
    QStringList Pfad;
    int ErstesKind = 0, Position = 0;
    while (!X.atEnd()) {
        X.readNext();
        if (X.isStartElement()) {
            Pfad << X.name().toString().toUpper();
            const int Tiefe = Pfad.size();
            if (Tiefe == 2)
                ++ErstesKind;
            if (Tiefe == 4 && Pfad[2] == QLatin1String("PROCESSMESSAGE") && Pfad[3] == QLatin1String("TRACKINGNUMBERS"))
                Position = 0;
            if (Tiefe == 5 && ErstesKind == 1 && Pfad[2] == QLatin1String("PROCESSMESSAGE") &&
                Pfad[3] == QLatin1String("TRACKINGNUMBERS")) {
                ++Position;
                const bool Passt = Pfad[4] == QLatin1String("TRACKINGNUMBER");
                const QString Wert = X.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
                Pfad.removeLast();
                if (Passt) {
                    while (Nummern.size() < Position)
                        Nummern << QString();
                    Nummern[Position - 1] = Wert;
                }
            }
        } else if (X.isEndElement() && !Pfad.isEmpty()) {
            Pfad.removeLast();
        }
    }
    if (X.hasError()) {
        Fehler = QStringLiteral("Die Datei ") + QFileInfo(Datei).fileName() + QStringLiteral(" ist fehlerhaft: ") +
                 X.errorString();
        return false;
    }
    return true;
}

TFImpUPSTrack::TFImpUPSTrack(QWidget *Owner) : QDialog(Owner)
{
    setObjectName("FImpUPSTrack");
    setWindowTitle(QStringLiteral("Import UPS Tracking-Nummern"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    CheckListBox1 = new QListWidget(this);
    CheckListBox1->setObjectName("CheckListBox1");
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName("ListBox1");
    EditDatum = new QLineEdit(this);
    EditDatum->setObjectName("EditDatum");
    EditDatum->setMaximumWidth(110);
    BtnKalender = new QToolButton(this);
    BtnKalender->setText(QStringLiteral("..."));
    BtnStart = new QPushButton(QStringLiteral("&Start"), this);
    BtnEnde = new QPushButton(QStringLiteral("&Ende"), this);
    for (QPushButton *B : {BtnStart, BtnEnde})
        B->setAutoDefault(false);
    laHinweis1 = new QLabel(QString::fromUtf8("Aufträge ohne Häkchen wurden nicht importiert!"), this);
    laHinweis2 = new QLabel(QString::fromUtf8("Mindestens ein Paket hat keine Tracking-Nr."), this);
    laHinweis3 = new QLabel(QString::fromUtf8("Klicken Sie auf einen Auftrag, um ihn anzusehen"), this);
    for (QLabel *L : {laHinweis1, laHinweis2, laHinweis3})
        L->setWordWrap(true);
    laHinweis3->setStyleSheet(QStringLiteral("color: white;")); // on the dark button panel

    auto *Listen = new QGridLayout;
    Listen->addWidget(new QLabel(QString::fromUtf8("Aufträge im UPS-Ordner"), this), 0, 0);
    Listen->addWidget(new QLabel(QString::fromUtf8("Aufträge ohne Tracking-Nr"), this), 0, 1);
    Listen->addWidget(CheckListBox1, 1, 0);
    Listen->addWidget(ListBox1, 1, 1);
    Listen->addWidget(laHinweis1, 2, 0);
    Listen->addWidget(laHinweis2, 2, 1);
    auto *DatumZeile = new QHBoxLayout;
    DatumZeile->addWidget(new QLabel(QStringLiteral("Datum"), this));
    DatumZeile->addWidget(EditDatum);
    DatumZeile->addWidget(BtnKalender);
    DatumZeile->addStretch();
    auto *Knoepfe = MakeButtonPanel(this);
    auto *KnopfLayout = new QHBoxLayout(Knoepfe);
    KnopfLayout->addWidget(laHinweis3, 1);
    KnopfLayout->addWidget(BtnStart);
    KnopfLayout->addWidget(BtnEnde);
    auto *Haupt = new QVBoxLayout(this);
    Haupt->addWidget(MakeTitelPanel(QStringLiteral("Import UPS Tracking-Nummern"), this));
    Haupt->addLayout(DatumZeile);
    Haupt->addLayout(Listen, 1);
    Haupt->addWidget(Knoepfe);
    resize(560, 420);

    EditDatum->setText(Heute().toString(QStringLiteral("dd.MM.yyyy")));
    ZeigeHinweise(false);
    FTasten = new TEntryController(this);
    connect(BtnStart, &QPushButton::clicked, this, &TFImpUPSTrack::BtnStartClick);
    connect(BtnEnde, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(BtnKalender, &QToolButton::clicked, this, &TFImpUPSTrack::BtnKalenderClick);
    connect(CheckListBox1, &QListWidget::itemClicked, this, &TFImpUPSTrack::ListeClick);
    connect(ListBox1, &QListWidget::itemClicked, this, &TFImpUPSTrack::ListeClick);
    // the ticks show the import result only: a changed tick goes back and opens the order
    connect(CheckListBox1, &QListWidget::itemChanged, this, [this](QListWidgetItem *Item) {
        if (FSetzeHaken)
            return;
        const Qt::CheckState Vorher = Qt::CheckState(Item->data(Qt::UserRole).toInt());
        if (Item->checkState() == Vorher)
            return;
        FSetzeHaken = true;
        Item->setCheckState(Vorher);
        FSetzeHaken = false;
        ListeClick(Item);
    });
}

TFImpUPSTrack::~TFImpUPSTrack() { StoppeWorker(); }

void TFImpUPSTrack::ZeigeHinweise(bool Sichtbar)
{
    for (QLabel *L : {laHinweis1, laHinweis2, laHinweis3})
        L->setVisible(Sichtbar);
}

void TFImpUPSTrack::FormActivate()
{
    const QString UpsOrdner = DM->GetSettingExtWert(KurierUPS, 4).trimmed();
    if (UpsOrdner.isEmpty()) {
        ShowMessageBox(QString::fromUtf8("Die Konfiguration für UPS ist unvollständig !"), mtError, mbOK);
        Ordner.clear();
        Suchmaske.clear();
    } else {
        Suchmaske = UpsDateiName(UpsOrdner, QStringLiteral("*")).replace(QStringLiteral(".xml"), QStringLiteral(".*"));
        Ordner = QFileInfo(Suchmaske).absolutePath();
    }
    BtnStart->setEnabled(!Ordner.isEmpty());
}

void TFImpUPSTrack::ImportiereDatei(const QString &Datei, const QString &AuftrNr)
{
    QStringList Nummern;
    QString Fehler;
    if (!LeseUpsTrackingDatei(Datei, Nummern, Fehler))
        throw std::runtime_error(Fehler.toStdString());
    if (!DM->SchreibeUpsTrackings(AuftrNr, Nummern))
        throw std::runtime_error("Kann UPS Daten nicht in die Datenbank schreiben!");
}

void TFImpUPSTrack::BtnStartClick()
{
    if (Ordner.isEmpty() || Laeuft)
        return;
    StoppeWorker();
    CheckListBox1->clear();
    ListBox1->clear();
    ZeigeHinweise(false);
    Laeuft = true;
    try {
        const QDir D(Ordner);
        const QStringList Dateien = D.entryList({QStringLiteral("Export_*.*")}, QDir::Files | QDir::Hidden | QDir::System,
                                                QDir::Name | QDir::IgnoreCase);
        for (const QString &Name : Dateien) {
            const QFileInfo I(Name);
            const QString Ext = I.suffix().toUpper();
            if (Ext != QLatin1String("OUT") && Ext != QLatin1String("XXX"))
                continue;
            const QString AuftrNr = I.completeBaseName().mid(7);
            if (AuftrNr.isEmpty() || !I.completeBaseName().startsWith(QLatin1String("Export_"), Qt::CaseInsensitive))
                continue;
            QList<QListWidgetItem *> Da = CheckListBox1->findItems(AuftrNr, Qt::MatchExactly);
            QListWidgetItem *Item = Da.isEmpty() ? nullptr : Da.first();
            FSetzeHaken = true;
            if (!Item) {
                Item = new QListWidgetItem(AuftrNr, CheckListBox1);
                Item->setFlags(Item->flags() | Qt::ItemIsUserCheckable);
                Item->setCheckState(Qt::Unchecked);
                Item->setData(Qt::UserRole, int(Qt::Unchecked));
            }
            if (Ext == QLatin1String("OUT")) {
                Item->setCheckState(Qt::Checked);
                Item->setData(Qt::UserRole, int(Qt::Checked));
            }
            FSetzeHaken = false;
            if (Ext == QLatin1String("OUT"))
                ImportiereDatei(D.filePath(Name), AuftrNr);
            QFile::remove(D.filePath(Name));
        }
        int OhneHaken = 0;
        for (int i = 0; i < CheckListBox1->count(); ++i)
            if (CheckListBox1->item(i)->checkState() != Qt::Checked)
                ++OhneHaken;
        auto *W = new TPruefeUPSTracking(QDate::fromString(EditDatum->text(), QStringLiteral("dd.MM.yyyy")));
        connect(W, &TPruefeUPSTracking::Gefunden, this, [this](const QString &Text) { ListBox1->addItem(Text); },
                Qt::QueuedConnection);
        connect(W, &QThread::finished, W, &QObject::deleteLater);
        Worker = W;
        W->start();
        if (OhneHaken > 0)
            ShowMessageBox(QString::fromUtf8("Mindestens ein Auftrag konnte nicht korrekt von UPS importiert werden!"
                                             "\r\nBitte prüfen Sie das Import-Protokoll der UPS-Software."),
                           mtInformation, mbOK);
    } catch (const std::exception &e) {
        FSetzeHaken = false;
        ShowMessageBox(QString::fromUtf8(e.what()), mtError, mbOK);
    }
    Laeuft = false;
    ZeigeHinweise(true);
}

void TFImpUPSTrack::ListeClick(QListWidgetItem *Item)
{
    if (Laeuft || !Item)
        return;
    if (AuftragAnzeigen)
        AuftragAnzeigen(Item->text());
}

void TFImpUPSTrack::BtnKalenderClick()
{
    TFKalend K(this);
    QDate D = QDate::fromString(EditDatum->text(), QStringLiteral("dd.MM.yyyy"));
    K.SetCalendarDate(D.isValid() ? D : Heute());
    if (K.ShowModal() == mrOk && K.Datum.isValid())
        EditDatum->setText(K.Datum.date().toString(QStringLiteral("dd.MM.yyyy")));
}

void TFImpUPSTrack::StoppeWorker()
{
    if (!Worker)
        return;
    Worker->requestInterruption();
    Worker->wait();
    // its last results are for a list that goes away
    disconnect(Worker, nullptr, this, nullptr);
}

void TFImpUPSTrack::done(int r)
{
    StoppeWorker();
    QDialog::done(r);
}

int TFImpUPSTrack::ShowModal()
{
    FormActivate();
    DialogSeam::DialogRecord Rec;
    Rec.kind = QStringLiteral("TFImpUPSTrack");
    Rec.caption = windowTitle();
    Rec.buttons = {QStringLiteral("&Start"), QStringLiteral("&Ende")};
    return DialogSeam::Exec(this, Rec);
}

void ShowImpUPSTrack()
{
    TFImpUPSTrack F(QApplication::activeWindow());
    F.ShowModal();
}
