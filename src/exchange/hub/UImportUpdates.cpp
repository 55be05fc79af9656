#include "exchange/hub/UImportUpdates.h"

#include "base/Msgdlg.h"
#include "base/NV_Div.h"
#include "data/AllgFunktionen.h"
#include "data/ExpDateiNamen.h"
#include "data/Globals.h"
#include "data/QovDivTexte.h"
#include "data/Schema.h"
#include "data/StartAbbruch.h"
#include "data/TDM.h"
#include "data/exchange/UpdateTabellen.h"
#include "data/prices/UWertSendungen.h"
#include "exchange/hub/UExportStammDaten.h"
#include "exchange/hub/TransferDienste.h"
#include "exchange/hub/TransferServer.h"
#include "exchange/hub/UPreview.h"
#include "platform/controls/EntryController.h"
#include "platform/dialogs/DialogSeam.h"
#include "platform/text/Codepage.h"
#include "platform/zip/Zip.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>
#include <climits>

namespace {

const QString CRLF = QStringLiteral("\r\n");

QString OhneOrdnerName(const QString &Name)
{
    QString N = Name;
    N.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return N.section(QLatin1Char('/'), -1);
}

QString Endung(const QString &Name)
{
    const int p = Name.lastIndexOf(QLatin1Char('.'));
    return p < 0 ? QString() : Name.mid(p).toUpper();
}

QString AbgelegtOrdner() { return UpdateVerzeichnis() + QStringLiteral("Abgelegt/"); }

// Moves a file of the update folder into Ziel (a file there is replaced).
bool Verschiebe(const QString &Quelle, const QString &Ziel)
{
    QFile::remove(Ziel);
    if (QFile::rename(Quelle, Ziel))
        return true;
    // another file system: copy, then remove
    if (!QFile::copy(Quelle, Ziel))
        return false;
    QFile::remove(Quelle);
    return true;
}

// The program files go aside; they are Windows programs.
void LegeProgrammeAb(const QStringList &Namen)
{
    QDir().mkpath(AbgelegtOrdner());
    for (const QString &N : Namen)
        Verschiebe(UpdateVerzeichnis() + N, AbgelegtOrdner() + N);
}

void ZeigeProgrammeAbgelegt(const QStringList &Namen)
{
    ShowMessageBox(QStringLiteral("Programm-Updates für Windows können unter Linux nicht installiert werden:") + CRLF
                       + Namen.join(CRLF) + CRLF + CRLF + QStringLiteral("Die Dateien liegen nun im Ordner") + CRLF
                       + AbgelegtOrdner(),
                   mtInformation, mbOK);
}

const QDir::Filters DateiFilter = QDir::Files | QDir::Hidden | QDir::System;

bool IstAutoImportProgrammName(const QString &Name)
{
    return QFileInfo(Name).completeBaseName().compare(QLatin1String("TWAutoImportDemo"), Qt::CaseInsensitive) == 0;
}

} // namespace

// ---------------------------------------------------------------- kinds of update files

int ClassifyUpdateFile(const QString &Name)
{
    const QString N = OhneOrdnerName(Name).toUpper();
    if (N.startsWith(QLatin1String("PLZSTAT")))
        return ukPlzNational;
    if (N.startsWith(QLatin1String("D_PLZSTAT")))
        return ukPlzBereiche;
    if (N.startsWith(QLatin1String("PRODPREISINFO")))
        return ukProdPreisInfo;
    if (N.startsWith(QLatin1String("PREISINFO      ")))
        return ukPreisInfo;
    if (Endung(N) == QLatin1String(".EXE"))
        return ukProgramm;
    if (N.startsWith(QLatin1String("FILLTABLE")))
        return ukFillTable;
    if (N.startsWith(QLatin1String("STATION")))
        return ukStationen;
    if (Endung(N).startsWith(QLatin1String(".SQL")))
        return ukSqlScript;
    if (IstNewsDatei(N))
        return ukNachricht;
    if (IstLieferKonditionenDatei(N))
        return ukLieferKonditionen;
    if (IstRoutingInfoDatei(N))
        return ukRoutingInfos;
    if (IsRouteDatei(N))
        return ukWertRoutings;
    if (IsPreisWertSDatei(N))
        return ukWertSendungen;
    return 0;
}

QString UpdateLabel(int Art, const QString &Name)
{
    switch (Art) {
    case ukPlzNational:
    case ukPlzBereiche:
        return TUpdateTabellen::IstInternational(OhneOrdnerName(Name)) ? QStringLiteral("PLZ international")
                                                                        : QStringLiteral("PLZ national");
    case ukProgramm: return QStringLiteral("Programm Update");
    case ukFillTable: return QStringLiteral("SQL-Initialisierung");
    case ukStationen: return QStringLiteral("Stationen");
    case ukSqlScript: return QStringLiteral("SQL-Script");
    case ukNachricht: return QStringLiteral("Nachricht");
    case ukLieferKonditionen: return QStringLiteral("Lieferkonditionen");
    case ukRoutingInfos: return QStringLiteral("Routinginfos");
    case ukWertRoutings: return QStringLiteral("Wert-Routings");
    case ukWertSendungen: return QStringLiteral("Wertsendungen");
    default: return QStringLiteral("Importdatei");
    }
}

bool IstProgrammDatei(const QString &Name) { return Endung(OhneOrdnerName(Name)) == QLatin1String(".EXE"); }

QString UpdateVerzeichnis()
{
    QString Ordner = FromServerDir;
    if (!Ordner.isEmpty() && !Ordner.endsWith(QLatin1Char('/')))
        Ordner += QLatin1Char('/');
    return Ordner + QStringLiteral("Update/");
}

// ---------------------------------------------------------------- search

bool EntpackeUpdateArchive()
{
    QString Ein = FromServerDir;
    if (!Ein.endsWith(QLatin1Char('/')))
        Ein += QLatin1Char('/');
    for (const QString &Name : QDir(Ein).entryList(DateiFilter, QDir::Name)) {
        if (Endung(Name) != QLatin1String(".ZIP"))
            continue;
        {
            TFImportUpdates F(qApp->activeWindow());
            F.Setup(0, false, Name);
            F.ShowModal();
        }
        QFile::remove(Ein + Name);
    }
    return true;
}

bool SucheUpdates(int &Gefunden, bool &AutoImportProgramm, int Arten, QStringList *Liste)
{
    Gefunden = 0;
    AutoImportProgramm = false;
    EntpackeUpdateArchive();
    if (Liste)
        Liste->clear();
    const QString Update = UpdateVerzeichnis();
    int Anzahl = 0;
    for (const QString &Name : QDir(Update).entryList(DateiFilter, QDir::Name)) {
        const QString N = Name.toUpper();
        if (IstStationsReportDatei(N, EigeneStatNr)) {
            const QString Ziel = ClearingVerzeichnis() + Name;
            QDir().mkpath(ClearingVerzeichnis());
            QFile::remove(Ziel);
            QFile Quelle(Update + Name);
            if (!Quelle.copy(Ziel))
                ShowMessageBox(QStringLiteral("Fehler ") + QString::number(int(Quelle.error())), mtError, mbOK);
            QFile::remove(Update + Name);
            continue;
        }
        if (N == QLatin1String("PLZ_WEST_HUB.JPG")) {
            const QString Ziel = DatenVerzeichnis + QStringLiteral("PLZ_West_Hub.jpg");
            QFile::remove(Ziel);
            QFile Quelle(Update + Name);
            if (!Quelle.copy(Ziel))
                ShowMessageBox(QStringLiteral("Fehler ") + QString::number(int(Quelle.error())), mtError, mbOK);
            QFile::remove(Update + Name);
            continue;
        }
        if (N == QLatin1String("TWUPDATE.EXE")) {
            // the Windows updater is neither run nor copied
            LegeProgrammeAb({Name});
            continue;
        }
        const int Art = ClassifyUpdateFile(Name);
        if ((Art & Arten) == 0)
            continue;
        Gefunden |= Art;
        ++Anzahl;
        if (Liste)
            *Liste << Name;
        if (Art == ukProgramm && IstAutoImportProgrammName(Name))
            AutoImportProgramm = true;
    }
    return Anzahl > 0;
}

bool InstalliereProgrammUpdate()
{
    int Gefunden = 0;
    bool AutoImport = false;
    QStringList Namen;
    if (!SucheUpdates(Gefunden, AutoImport, ukProgramm, &Namen))
        return true;
    ZeigeProgrammeAbgelegt(Namen);
    LegeProgrammeAb(Namen);
    return true;
}

bool ShowImportUpdates(int Arten)
{
    TFImportUpdates F(qApp->activeWindow());
    F.Setup(Arten, true);
    return F.ShowModal() == QDialog::Accepted;
}

// ---------------------------------------------------------------- the window

TFImportUpdates::TFImportUpdates(QWidget *Owner) : QDialog(Owner)
{
    setObjectName(QStringLiteral("FImportUpdates"));
    setWindowTitle(QStringLiteral("Import von Updates"));
    ExportStammDaten = [](int Listen) { return ShowExportStammDaten(Listen); };
    BaueFenster();
    FUpdateOrdner = UpdateVerzeichnis();
    if (DM)
        FTabellen = std::make_unique<TUpdateTabellen>(*DM);
    FTasten = new TEntryController(this);
    FTasten->EnterDrueckt = false;
    FTasten->SetAbbrechenButton(BtnAbbruch);
}

TFImportUpdates::~TFImportUpdates() = default;

void TFImportUpdates::BaueFenster()
{
    auto *Haupt = new QVBoxLayout(this);

    PanelListe = new QWidget(this);
    auto *Liste = new QHBoxLayout(PanelListe);
    Liste->setContentsMargins(0, 0, 0, 0);
    CheckListBox1 = new QListWidget(PanelListe);
    CheckListBox1->setSortingEnabled(true);
    CheckListBox1->setMinimumSize(320, 200);
    Liste->addWidget(CheckListBox1, 1);
    auto *Knoepfe = new QVBoxLayout;
    BtnImportieren = new QPushButton(QStringLiteral("&Importieren"), PanelListe);
    BtnAbbruch = new QPushButton(QStringLiteral("&Abbruch"), PanelListe);
    BtnAlle = new QPushButton(QStringLiteral("&Alle !"), PanelListe);
    BtnNichts = new QPushButton(QStringLiteral("&Nichts"), PanelListe);
    BtnUmdrehen = new QPushButton(QStringLiteral("&Umdrehen"), PanelListe);
    for (QPushButton *B : {BtnImportieren, BtnAbbruch})
        Knoepfe->addWidget(B);
    Knoepfe->addSpacing(16);
    for (QPushButton *B : {BtnAlle, BtnNichts, BtnUmdrehen}) {
        Knoepfe->addWidget(B);
        B->setEnabled(false);
    }
    Knoepfe->addStretch(1);
    Liste->addLayout(Knoepfe);
    Haupt->addWidget(PanelListe, 1);

    PanelEntpacken = new QWidget(this);
    auto *Entp = new QVBoxLayout(PanelEntpacken);
    auto *laEntpacken = new QLabel(QStringLiteral("Entpacke Dateien ...."), PanelEntpacken);
    QFont Gross = laEntpacken->font();
    Gross.setPointSizeF(Gross.pointSizeF() * 1.5);
    Gross.setBold(true);
    laEntpacken->setFont(Gross);
    laEntpacken->setAlignment(Qt::AlignCenter);
    Entp->addWidget(laEntpacken);
    PanelEntpacken->setVisible(false);
    Haupt->addWidget(PanelEntpacken);

    laStatus = new QLabel(this);
    Haupt->addWidget(laStatus);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setVisible(false);
    Haupt->addWidget(ProgressBar1);
    // the archive's meter takes the place of the progress bar
    ZipProgress = new QProgressBar(this);
    ZipProgress->setVisible(false);
    Haupt->addWidget(ZipProgress);

    tiEntpacken = new QTimer(this);
    tiEntpacken->setSingleShot(true);
    tiEntpacken->setInterval(10);
    tiAutoStart = new QTimer(this);
    tiAutoStart->setSingleShot(true);
    tiAutoStart->setInterval(10);

    connect(BtnImportieren, &QPushButton::clicked, this, &TFImportUpdates::BtnImportierenClick);
    connect(BtnAbbruch, &QPushButton::clicked, this, &TFImportUpdates::BtnAbbruchClick);
    connect(tiEntpacken, &QTimer::timeout, this, &TFImportUpdates::tiEntpackenTimer);
    connect(tiAutoStart, &QTimer::timeout, this, &TFImportUpdates::tiAutoStartTimer);
    connect(CheckListBox1, &QListWidget::itemChanged, this, [this] { PruefeStart(); });
    const auto Alle = [this](Qt::CheckState Zustand, bool Umdrehen) {
        for (int i = 0; i < CheckListBox1->count(); ++i) {
            QListWidgetItem *I = CheckListBox1->item(i);
            I->setCheckState(Umdrehen ? (I->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked) : Zustand);
        }
    };
    connect(BtnAlle, &QPushButton::clicked, this, [Alle] { Alle(Qt::Checked, false); });
    connect(BtnNichts, &QPushButton::clicked, this, [Alle] { Alle(Qt::Unchecked, false); });
    connect(BtnUmdrehen, &QPushButton::clicked, this, [Alle] { Alle(Qt::Checked, true); });
    resize(520, 340);
}

void TFImportUpdates::Setup(int Arten, bool ListenModus, const QString &Archiv)
{
    FArten = Arten;
    FListenModus = ListenModus;
    FArchiv = Archiv;
    PanelListe->setVisible(ListenModus);
    PanelEntpacken->setVisible(!ListenModus);
    // only imports that need no decision start by themselves
    constexpr int OhneEntscheidung = ukPlzNational | ukPlzBereiche | ukStationen | ukNachricht | 128 | 256
                                     | ukLieferKonditionen | ukWertRoutings | ukWertSendungen | ukRoutingInfos;
    FAutoStart = Arten != 0 && (Arten & ~OhneEntscheidung) == 0;
    if (!ListenModus)
        resize(360, 120);
}

int TFImportUpdates::RoutingModus() const { return FTabellen ? FTabellen->RoutingModus : 0; }

int TFImportUpdates::ShowModal()
{
    DialogSeam::DialogRecord Rec;
    Rec.kind = QStringLiteral("TFImportUpdates");
    Rec.caption = windowTitle();
    Rec.text = FListenModus ? QString() : FArchiv;
    return DialogSeam::Exec(this, Rec);
}

void TFImportUpdates::showEvent(QShowEvent *E)
{
    QDialog::showEvent(E);
    if (!FGezeigt) {
        FGezeigt = true;
        QTimer::singleShot(0, this, &TFImportUpdates::FormShow);
    }
}

void TFImportUpdates::FormShow()
{
    FGezeigt = true;
    if (!FListenModus) {
        tiEntpacken->start();
        return;
    }
    bool AutoImport = false;
    QStringList Namen;
    CheckListBox1->clear();
    if (SucheUpdates(FGefunden, AutoImport, FArten, &Namen)) {
        for (const QString &N : Namen) {
            auto *I = new QListWidgetItem(N);
            I->setFlags(I->flags() | Qt::ItemIsUserCheckable);
            I->setCheckState(Qt::Checked);
            CheckListBox1->addItem(I);
        }
        Status(QStringLiteral("Warte auf Ihre Entscheidung...."));
    }
    BtnAlle->setEnabled(CheckListBox1->count() > 0);
    BtnNichts->setEnabled(CheckListBox1->count() > 0);
    BtnUmdrehen->setEnabled(CheckListBox1->count() > 0);
    PruefeStart();
    if (FAutoStart)
        tiAutoStart->start();
}

void TFImportUpdates::PruefeStart()
{
    bool Eins = false;
    for (int i = 0; i < CheckListBox1->count() && !Eins; ++i)
        Eins = CheckListBox1->item(i)->checkState() == Qt::Checked;
    BtnImportieren->setEnabled(Eins && !FLaeuft);
}

void TFImportUpdates::Status(const QString &Text)
{
    laStatus->setText(Text);
}

// ---------------------------------------------------------------- unpacking

void TFImportUpdates::tiEntpackenTimer()
{
    tiEntpacken->stop();
    if (Entpacken()) {
        done(QDialog::Accepted);
        return;
    }
    ShowMessageBox(QStringLiteral("Entpacken der Updates abgebrochen ..."), mtInformation, mbOK);
    done(QDialog::Rejected);
}

bool TFImportUpdates::Entpacken()
{
    ZipProgress->setVisible(true);
    QString Ein = FromServerDir;
    if (!Ein.endsWith(QLatin1Char('/')))
        Ein += QLatin1Char('/');
    // a work folder of its own below the temporary folder
    QTemporaryDir Arbeit(TempVerzeichnis() + QStringLiteral("updates-XXXXXX"));
    if (!Arbeit.isValid())
        return false;
    Zip::TZipLeser Leser;
    if (!Leser.Oeffnen(Ein + FArchiv, ZipPasswort))
        return false;
    QList<Zip::TEintrag> Eintraege;
    for (const Zip::TEintrag &E : Leser.Eintraege())
        if (!E.IstOrdner)
            Eintraege << E;
    if (Eintraege.isEmpty())
        return false;
    ZipProgress->setRange(0, int(Eintraege.size()));
    ZipProgress->setValue(0);
    FLaeuft = true;
    QStringList Entpackt;
    for (const Zip::TEintrag &E : Eintraege) {
        QString Datei;
        if (!Leser.Entpacke(E, Arbeit.path(), &Datei)) {
            ShowMessageBox(QStringLiteral("Fehler ") + QString::number(Leser.FehlerNr()) + QStringLiteral(" beim Entpacken des Archivs !"),
                           mtError, mbOK);
            FLaeuft = false;
            return false;
        }
        Entpackt << Datei;
        ZipProgress->setValue(ZipProgress->value() + 1);
        QCoreApplication::processEvents();
    }
    FLaeuft = false;
    QDir().mkpath(FUpdateOrdner);
    bool Ok = true;
    for (const QString &Datei : Entpackt) {
        const QString Name = QFileInfo(Datei).fileName();
        QString Ziel = FUpdateOrdner;
        if (IstStationsReportDatei(Name.toUpper(), EigeneStatNr)) {
            Ziel = ClearingVerzeichnis();
            QDir().mkpath(Ziel);
        }
        QFile::remove(Ziel + Name);
        if (QFile::copy(Datei, Ziel + Name))
            QFile::remove(Datei);
        else
            Ok = false;
    }
    return Ok;
}

// ---------------------------------------------------------------- the import run

void TFImportUpdates::tiAutoStartTimer()
{
    tiAutoStart->stop();
    BtnImportierenClick();
}

void TFImportUpdates::BtnImportierenClick()
{
    // a click while the automatic start is still pending does nothing
    if (tiAutoStart->isActive() || FLaeuft)
        return;
    BtnImportieren->setEnabled(false);
    Status(QStringLiteral("Vorbereitung..."));
    ProgressBar1->setVisible(true);
    FLaeuft = true;
    for (const bool Programme : {true, false}) {
        if (!Programme && ApplicationTerminated())
            break;
        for (int i = 0; i < CheckListBox1->count(); ++i) {
            QListWidgetItem *I = CheckListBox1->item(i);
            if (I->checkState() != Qt::Checked || IstProgrammDatei(I->text()) != Programme)
                continue;
            const bool Ok = ImportiereDatei(I->text());
            QCoreApplication::processEvents();
            if (!Ok || ApplicationTerminated())
                break;
        }
    }
    FLaeuft = false;
    ProgressBar1->setVisible(false);
    PruefeStart();
    done(QDialog::Accepted);
}

bool TFImportUpdates::ImportiereDatei(const QString &Name)
{
    const qint64 Groesse = QFileInfo(FUpdateOrdner + Name).size();
    ProgressBar1->setRange(0, int(qBound<qint64>(qint64(0), Groesse, qint64(INT_MAX))));
    ProgressBar1->setValue(0);
    FArt = ClassifyUpdateFile(Name);
    if (!Vorbereiten(FArt, Name))
        return false;
    FLabel = UpdateLabel(FArt, Name);
    const bool Ok = Aktion(FArt, Name) && Abschliessen(FArt, Name);
    if (!Ok) {
        if (FTabellen)
            FTabellen->Verwerfen();
        return false;
    }
    if (FArt == ukNachricht
        && ShowMessageBox(QStringLiteral("Soll die Nachricht jetzt gelöscht werden?"), mtConfirmation, mbYes | mbNo) != mrYes)
        return true;
    if (QFileInfo::exists(FUpdateOrdner + Name))
        QFile::remove(FUpdateOrdner + Name);
    return true;
}

namespace {

TUpdateRueckrufe Rueckrufe(TFImportUpdates *F, QLabel *Status, QProgressBar *Balken)
{
    TUpdateRueckrufe R;
    R.Status = [Status](const QString &Text) { Status->setText(Text); };
    R.Fortschritt = [Balken](qint64 n) { Balken->setValue(int(qMin<qint64>(n, Balken->maximum()))); };
    R.Weiter = [F] {
        QCoreApplication::processEvents();
        return F->Laeuft();
    };
    return R;
}

} // namespace

bool TFImportUpdates::Vorbereiten(int Art, const QString &Name)
{
    if (TUpdateTabellen::IstTabellenArt(Art))
        return FTabellen && FTabellen->Vorbereiten(Art, Name, Rueckrufe(this, laStatus, ProgressBar1));
    if (Art == ukSqlScript) {
        FScriptNr = StationOfFileName(Name);
        if (FScriptNr <= AktScriptNr && !ExistsInIdListe(FScriptNr)) {
            // applied before: it is not run again
            QFile::remove(FUpdateOrdner + Name);
            return false;
        }
    }
    return true;
}

bool TFImportUpdates::Aktion(int Art, const QString &Name)
{
    const QString Datei = FUpdateOrdner + Name;
    if (TUpdateTabellen::IstTabellenArt(Art) || Art == ukProgramm)
        Status(QStringLiteral("Bearbeite ") + FLabel + QStringLiteral("..."));
    switch (Art) {
    case ukPlzNational:
    case ukPlzBereiche:
    case ukLieferKonditionen:
    case ukWertRoutings:
    case ukWertSendungen:
        return FTabellen && FTabellen->LiesDatei(Art, FUpdateOrdner, Name, Rueckrufe(this, laStatus, ProgressBar1));
    case ukProgramm:
        ZeigeProgrammeAbgelegt({Name});
        LegeProgrammeAb({Name});
        return true;
    case ukStationen:
        return RufeNetzStationenImport(Datei, true, false);
    case ukSqlScript: {
        QFile F(Datei);
        if (!F.open(QIODevice::ReadOnly)) {
            ShowMessageBox(QStringLiteral("Fehler beim Öffnen der Datei") + CRLF + Datei, mtError, mbOK);
            return false;
        }
        QString Text = FromCp1252(F.readAll());
        Text.replace(CRLF, QStringLiteral("\n"));
        return DM && DM->ExecSqlScript(Text.split(QLatin1Char('\n')), Name);
    }
    case ukNachricht: {
        TFPreview Vorschau;
        Vorschau.SetDateiName(Datei);
        Vorschau.Preview();
        return true;
    }
    case ukRoutingInfos:
        if (!Verschiebe(Datei, DatenVerzeichnis + Name)) {
            ShowMessageBox(QStringLiteral("Fehler beim Verschieben der Datei") + CRLF + Datei + CRLF + QStringLiteral("nach") + CRLF
                               + DatenVerzeichnis,
                           mtError, mbOK);
            return false;
        }
        return true;
    default:
        return true;
    }
}

bool TFImportUpdates::Abschliessen(int Art, const QString &Name)
{
    int Listen = 0;
    if (TUpdateTabellen::IstTabellenArt(Art)) {
        if (!FTabellen || !FTabellen->Abschliessen(Art, Name, Listen, Rueckrufe(this, laStatus, ProgressBar1)))
            return false;
        if (Art == ukLieferKonditionen && DM)
            DM->HatDeKuRouting = true;
    } else if (Art == ukStationen) {
        if (DepotAutoExport)
            Listen = 4;
    } else if (Art == ukSqlScript) {
        if (DM)
            DM->SetScriptNr(FScriptNr);
        if (ExistsInIdListe(FScriptNr))
            DeleteFromIdListe(FScriptNr);
    }
    if (Listen != 0 && ExportStammDaten)
        ExportStammDaten(Listen);
    return true;
}

// ---------------------------------------------------------------- closing

void TFImportUpdates::BtnAbbruchClick()
{
    reject();
}

void TFImportUpdates::reject()
{
    if (FLaeuft) {
        ShowMessageBox(QStringLiteral("Der laufende Import darf nicht gestoppt werden,\r\ndamit die Datenkonsistenz nicht gefährdet wird !"),
                       mtInformation, mbOK);
        return;
    }
    QDialog::reject();
}

void TFImportUpdates::closeEvent(QCloseEvent *E)
{
    if (FLaeuft) {
        E->ignore();
        reject();
        return;
    }
    QDialog::closeEvent(E);
}
