#include "shell/StartObjekte.h"

#include "base/UKalend.h"
#include "data/DMFenster.h"
#include "data/Globals.h"
#include "data/TDM.h"
#include "exchange/pickup/UAbholAuftrag.h"
#include "exchange/pickup/UPickupTransfer.h"
#include "exchange/hub/TransferDienste.h"
#include "exchange/hub/TransferServer.h"
#include "exchange/hub/UImportZentrale.h"
#include "exchange/hub/uDatentransfer.h"
#include "exchange/channels/UNVFtpTransfer.h"
#include "exchange/channels/USendMail.h"
#include "exchange/pickup/UPickupDatei.h"
#include "exchange/replication/ReplDienste.h"
#include "finance/UDatevKonten.h"
#include "finance/USteuerkonten.h"
#include "finance/RepOP.h"
#include "data/UDataSave.h"
#include "masterdata/NichtVerfuegbar.h"
#include "masterdata/StammDienste.h"
#include "masterdata/UImportQovStation.h"
#include "masterdata/UPlzWahl.h"
#include "masterdata/UTourZuweisen.h"
#include "exchange/channels/UClearingAnzeiger.h"
#include "orders/UDatenabgleich.h"
#include "orders/RepSuchAuftrag.h"
#include "prices/UAuftragPreis.h"
#include "prices/UPreisinfo.h"
#include "prices/UVolumengewicht.h"
#include "prices/PreisDienste.h"
#include "prices/RepPreise.h"
#include "prices/UPreise.h"
#include "prices/URabatte.h"
#include "masterdata/ULandWahl.h"
#include "shell/UAnmeld.h"
#include "shell/UMain.h"
#include "shell/UVerzeichnis.h"
#include "shell/WindowGlobals.h"
#include "orders/AuftragsDienste.h"
#include "orders/UAuftrag.h"
#include "orders/USendung.h"
#include "orders/UZweiteVsNr.h"
#include "shipping/RLiefFahrer.h"
#include "shipping/ULabelDruck.h"
#include "shipping/UPaketLabel.h"
#include "shipping/UMelden.h"
#include "shipping/UGetAuftragsNr.h"
#include "shipping/UKurierImport.h"
#include "shipping/VersandFenster.h"
#include "shipping/PartnerExport.h"

#include <QCoreApplication>
#include <QStatusBar>
#include <QWidget>

QWidget *CreateMainWindow()
{
    FMain = new TFMain();
    return FMain;
}

// ---- the daily export: what its window opens of other subsystems ----
static void VerbindeMeldungFenster()
{
    MeldungDatentransfer = RunDatentransfer;
    // the partner exports' FTP upload and mail
    PartnerDienste.FtpUpload = [](const QString &Datei, bool Loeschen, const QString &Titel, const QString &Name,
                                  const QString &Host, const QString &Verzeichnis, const QString &Zielname,
                                  const QString &Benutzer, const QString &Passwort, bool Passiv, bool Details,
                                  bool Ras, const QString &RasEintrag, const QString &RasPasswort) {
        return FtpUploadDatei(Datei, Loeschen, Titel, Name, Host, Verzeichnis, Zielname, Benutzer, Passwort, Passiv,
                              Details, Ras, RasEintrag, QString(), RasPasswort, false, QString(), QString(), QString(),
                              0);
    };
    PartnerDienste.SendMail = SendMail;
    // the handover list is the order list: outside the own network with the
    // pick-up line, for returns without the customer, for a carrier in its layout
    UebergabelisteDruck = [](TDataSet *Daten, const QString &Titel, int Wertsendungen, bool Retouren,
                             bool NichtEigenesNetz, bool NurFremd, int Kurier) {
        TFRepSuchAuftrag Rep;
        Rep.PrepareReport(NichtEigenesNetz, NurFremd, Daten, Titel, Kurier, false, Retouren, uint8_t(Wertsendungen),
                          false, false);
        Rep.QuickRep1.Preview();
    };
}

// ---- the order window's uploads of pick-up orders to the hub ----
static void VerbindeAuftragsDienste()
{
    PickupAuftragSenden = SendPickupAuftrag;
    PickupAuftragXmlSenden = SendPickupAuftragXml;
}

void VerbindeDMFenster()
{
    OrtWahlFenster = ShowOrtWahl;
    VorgangLabelsDruck = PrintVorgangLabels;
    AdminAnmeldung = AdminAnmeldDialog;
    // labels of imported orders: their pick-up orders go to the hub
    AbholAuftragTransfer = TransferAbholAuftrag;
    VerbindeMeldungFenster();
    // the price overview's postcode choice of a carrier
    PlzOrtKurierWahl = [](int Kurier, const QColor &Farbe, const QString &Land, const QString &Plz, QString &NeuPlz,
                          QString &NeuOrt) {
        QString Zusatz;
        return SelectPlzOrtKurier(Kurier, Farbe, Land, Plz, NeuPlz, NeuOrt, Zusatz);
    };
    // the price enquiry's postcode choice and its opening from the pick-up board
    PreisinfoPlzOrtWahl = [](const QColor &Farbe, const QString &Land, const QString &Plz, QString &NeuPlz,
                             QString &NeuOrt) { return SelectPlzOrt(Farbe, Land, Plz, NeuPlz, NeuOrt); };
    PreisInformation = [] { ShowPreisinfo(); };
    VerbindeTransferDienste();
    VerbindeReplDienste();
    VerbindeVersandFenster();
    VerbindeAuftragsDienste();
    // the table import's station lists; the routing lookup's saved routing list
    NetzStationenImport = ImportNetzStationen;
    OffenePostenListe = ZeigeOffenePosten;
    StammDienste.QrpDateiDruck = PrintQrpDatei;
    VerbindeStammDienste();
}

void VerbindeStammDienste()
{
    // the customer windows' DATEV and collective debtor accounts of the finance
    StammDienste.DatevKonten = EditDatevKonten;
    StammDienste.Sammelkonto = WaehleSteuerkonto;
    // the customer's discounts and printed conditions, the list prices
    StammDienste.KundenRabatte = [](int FaNr, const QString &Land) { ShowRabatte(FaNr, Land); };
    StammDienste.Lieferkonditionen = DruckeLieferkonditionen;
    StammDienste.Preise = [](int Seite) { ShowPreise(Seite); };
    // the price windows' log-on check and country choice
    PreisDienste.Legitimation = [](QString &MaName, const QString &Text, int MinStatus, const QColor &Farbe) {
        return CheckLegitimation(MaName, QString(), QString(), Text, MinStatus, Farbe);
    };
    PreisDienste.LandWahl = [](const QString &Vorgabe, const QColor &Farbe) {
        QString Code;
        SelectLand(Vorgabe, true, Farbe, Code);
        return Code;
    };
}

void VerbindeVersandFenster()
{
    SendungsVerfolgung = [](const QString &AuftrNr) { ShowSendung(AuftrNr); };
    AuftragsBearbeitung = [] {
        if (!FAuftrag)
            FAuftrag = new TFAuftrag(nullptr);
        FAuftrag->ShowModal();
    };
    AuftragAnzeigen = [](const QString &AuftrNr) {
        if (!FAuftrag)
            FAuftrag = new TFAuftrag(nullptr);
        FAuftrag->VorgabeAuftrNr = AuftrNr;
        FAuftrag->ShowModal();
    };
    Legitimation = [](QString &MaName, const QString &Modul) {
        return CheckLegitimation(MaName, QString(), QString(), Modul, 0, clSilver);
    };
    AbholAuftragBearbeitung = ShowAbholAuftrag;
    VsNrEingabe = InputVsNr;
    Volumengewicht = EditVolumengewicht;
    DatenTransfer = [] { RunDatentransfer(false, false, false); };
    // the external numbers' window asks the hub's scripts
    AuftragsNrHub.SkriptAdresse = [] { return HubUrl(HubHost) + QStringLiteral("/") + HubOrdner; };
    AuftragsNrHub.HttpOptionen = [] {
        Net::THttpOptionen O;
        O.CaDatei = HubZertifikate;
        return O;
    };
}

void VerbindeTransferDienste()
{
    TransferDienste.KurierImport = ShowKurierImport;
    TransferDienste.PartnerImporte = [](bool NurSuchen, bool Zaehlen, const QString &Ordner) {
        return RunPartnerImports(NurSuchen, nullptr, Zaehlen, Ordner);
    };
    TransferDienste.NetzStationenImport = ImportNetzStationen;
    TransferDienste.Datenabgleich = ShowDatenabgleich;
    // the import of hub files: tour assignment and the delivery manifest per driver
    TransferDienste.TourZuweisen = ShowTourZuweisen;
    TransferDienste.LiefFahrerDruck = [] { PrintLiefFahrer(); };
    // the unattended hub import's opening and closing of each file, in the main window's status line
    ImportZentraleStatus = [](const QString &Text) {
        if (FMain)
            FMain->statusBar()->showMessage(Text, 5000);
    };
}

void VerbindeReplDienste()
{
    ReplDienste.Verzeichniswahl = SelectVerzeichnis;
    ReplDienste.PlzOrtWahl = [](const QColor &Farbe, const QString &Land, const QString &Plz, QString &Ort, QString &NeuPlz) {
        return SelectPlzOrt(Farbe, Land, Plz, NeuPlz, Ort);
    };
}

bool CreateDataModule()
{
    VerbindeDMFenster();
    DM = new TDM(qApp);
    return DM->DMCreate(QCoreApplication::arguments().mid(1));
}

void DestroyDataModule()
{
    if (DM)
        DM->DMDestroy();
}

void GetStationInfo(QString &name, QString &strasse, QString &plzOrt)
{
    name = SettingName;
    strasse = SettingStrasse;
    plzOrt = SettingPlz + QStringLiteral(" ") + SettingOrt;
}

QWidget *CreateAnmeldWindow()
{
    FAnmeld = new TFAnmeld(FMain);
    return FAnmeld;
}

QWidget *CreateKalendWindow()
{
    FKalend = new TFKalend(FMain);
    ScaleFormToScreen(FKalend);
    return FKalend;
}
