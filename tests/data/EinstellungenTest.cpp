#include "SettingsFixture.h"

#include "base/NV_Div.h"
#include "base/NV_EMail.h"
#include "base/NV_Security.h"
#include "base/NV_Windows.h"
#include "data/Funktionen.h"
#include "data/Globals.h"
#include "data/IniSettings.h"
#include "data/LokaleIni.h"
#include "data/Regionaltarif.h"
#include "data/finance/FinanzEinstellungen.h"
#include "data/masterdata/StammEinstellungen.h"
#include "platform/ini/IniFile.h"
#include "records/KdModAbsender.h"
#include "data/shipping/VersandEinstellungen.h"

#include <QFileInfo>
#include <QVariant>
#include <sys/stat.h>

namespace {

struct Fall {
    const char *name;
    QVariant ist;
    QVariant soll;
};

void pruefe(const std::vector<Fall> &faelle)
{
    for (const Fall &f : faelle)
        EXPECT_EQ(f.ist, f.soll) << f.name << ": " << f.ist.toString().toStdString() << " statt "
                                 << f.soll.toString().toStdString();
}

} // namespace

class Einstellungen : public SettingsTest {
protected:
    // A start with the given program folder (default: one without Trambel.ini).
    bool starte(const QString &exe = QString())
    {
        InitLokalIniDatei();
        InitDirectories(exe.isEmpty() ? pfad("prog") : exe);
        return ReadIniSettings();
    }
    QString ini() const { return wendrel() + "Trambel.ini"; }
};

// Must stay the first test: the defaults marked "current" are the start values.
TEST_F(Einstellungen, FrischerDatenordnerStartetMitVorgaben)
{
    ASSERT_TRUE(starte());
    const QString w = wendrel();
    pruefe({
        {"DatenVerzeichnis", DatenVerzeichnis, w},
        {"IniDateiName", IniDateiName, w + "Trambel.ini"},
        {"IniEigeneDateien", IniEigeneDateien, true},
        {"LokaleIniDatei", LokaleIniDatei, pfad("config/Wendrel/Trambelware.INI")},
        {"EuroStartDatum", EuroStartDatum, QDate(1999, 1, 1)},
        {"SteuerfreiEUText", SteuerfreiEUText, QStringLiteral("Steuerfrei gemäß § 3 b Abs. 3 Satz 1 UStG")},
        {"RechStartNr", RechStartNr, 1},
        {"RechStartNrExakt", RechStartNrExakt, 100000},
        {"AltMwSt", AltMwSt, 16},
        {"GLZeit", GLZeit, 12},
        {"PortoText", PortoText, QStringLiteral("Porto / Papier")},
        {"BenzinMitProzent", BenzinMitProzent, true},
        {"StandardRechnungsart", StandardRechnungsart, 1},
        {"ZahlungszielNetto", ZahlungszielNetto, 10},
        {"OptVorgangDiff", OptVorgangDiff, true},
        {"SicherheitsFlags", SicherheitsFlags, 65535},
        {"MinimumVSNrReserve", MinimumVSNrReserve, 10},
        {"VolumenFaktor", VolumenFaktor, 6000},
        {"OptLieferzeitVon", OptLieferzeitVon, true},
        {"AuftragImportFlag", AuftragImportFlag, 3},
        {"KundenNrVon", KundenNrVon, 1},
        {"EmpfBis", EmpfBis, -1},
        {"OptPickupanzeige", OptPickupanzeige, true},
        {"ProxyFTPPort", ProxyFTPPort, QStringLiteral("21")},
        {"ProxyHTTPPort", ProxyHTTPPort, QStringLiteral("80")},
        {"ProxyTimeoutHTTP", ProxyTimeoutHTTP, 60},
        {"CallCenterExportPfad", CallCenterExportPfad, w + "Daten/CCExport"},
        {"CallCenterIntervall", CallCenterIntervall, 3600},
        {"DatenbankName", DatenbankName, w + "Daten"},
        {"FromServerDir", FromServerDir, w + "Daten/FrServer/"},
        {"ToServerDir", ToServerDir, w + "Daten/ToServer/"},
        {"ToServerHestrup", ToServerHestrup, w + "Daten/ToServerHsp/"},
        {"ToServerTrans", ToServerTrans, w + "Daten/ToServerTrans/"},
        {"ToServerILO", ToServerILO, w + "Daten/ToServerILO"},
        {"ToServerDeKu", ToServerDeKu, w + "Daten/ToServerDeKu"},
        {"VorgabeName", VorgabeName, w + "Vorgabe"},
        {"ImpSaveDir", ImpSaveDir, w + "Daten/ImpSave/"},
        {"DBKennwort", DBKennwort, QStringLiteral("Vask6183Lino")},
        {"SQLUsername", SQLUsername, QStringLiteral("QOVUser")},
        {"SQLUserPassword", SQLUserPassword, QStringLiteral("8263")},
        {"DatevFaNr", DatevFaNr, QStringLiteral("1")},
        {"DatevSammelKonto", DatevSammelKonto, true},
        {"DatevZahlDateiPfad", DatevZahlDateiPfad, w + "Daten/Datev/"},
        {"DatevExportPfad", DatevExportPfad, w + "Daten/Datev/"},
        {"DatevStammdatenpfad", DatevStammdatenpfad, w + "Daten/Datev"},
        {"PLZNatDatei", PLZNatDatei, w + "PLZNat.txt"},
        {"AutoImportPrivateDir", AutoImportPrivateDir, QStringLiteral("\\AutoImport")},
        {"ManifestInterval", ManifestInterval, 1000},
        {"KdModVersender", KdModVersender, 5},
        {"KdModAbsenderFeld", int(KdModAbsenderFeld.size()), 6},
        {"RgIBANFarbe", RgIBANFarbe, 0xFF},
        {"RgIBANGroesse", RgIBANGroesse, 7},
        {"RgRandOben", RgRandOben, -1},
        {"DeKuLetter", DeKuLetter, QStringLiteral("3,4")},
        {"DeKuDoxx", DeKuDoxx, QStringLiteral("5,6")},
        {"DeKuPack", DeKuPack, QStringLiteral("7,8")},
        {"VersicherungFreiBisEuro", VersicherungFreiBisEuro, 500.0},
        {"RegionalTarifListe", int(RegionalTarifListe.size()), 0},
        {"ExterneDokumente", ExterneDokumente, QString()},
    });
    EXPECT_TRUE(QFileInfo(ImpSaveDir).isDir());
    EXPECT_TRUE(DialogSeam::Shown().isEmpty());
    // the DeKu lines were written into a new file that only its owner may read
    TIniFile datei(ini());
    EXPECT_EQ(datei.ReadString("DerKurier", "PACK", ""), "7,8");
    struct stat st{};
    ASSERT_EQ(stat(QFile::encodeName(ini()).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(Einstellungen, GesetzteWerteUndKorrekturen)
{
    schreibe(ini(), {
        "[INI]", "EigeneDateien=0",
        "[NORV]", "Debug=1",
        "[System]", "EuroStart=01.01.2002", "Gutschrift=2", "Steuerfrei EU=Steuerfrei EU-Text",
        "Rechnung=1", "RechStartNr=4", "RechStartNrExakt=400017", "AltMwSt=7", "Skonto=2,5",
        "GLZeit=15", "Rechnungsart=3", "Zahlungsziel netto=14", "VorgangDiff=0", "Sicherheit=3",
        "VolumenFaktor Ausland=5000", "Synch=4", "Pellwig=1", "PellwigEnter=1", "DataTransfer=1",
        "EmpfVon=100", "EmpfBis=150000", "Produktprüfung =1",
        "[Replikation]", "Kennung=_B",
        "[Rechnung]", "Export=1", "Spaltennamen=1", "Ausgabe=C:\\Export\\Rg", "Eindruck1=Zeile eins",
        "Rand.Oben=20", "IBAN.Farbe=$00FF00", "IBAN.Größe=9",
        "[Auftrag]", "AutoScan1=0", "AutoScan2=1", "AutoLabel=1", "AutoVSchein=1", "Kundennummer=1",
        "[Kunden]", "Benzin in Position=1",
        "[NCL]", "NCLDirekt=1", "ODBC=NCLQuelle", "Benutzer=ncl",
        "[Proxy]", "Aktiv=1", "IP=10.0.0.1", "FTP-Port=2121", "UploadHttp=1", "Timeout-FTP=30",
        "[Datenbank]", "DatenbankName=D:\\Trambel\\Daten", "ToServerName=D:\\Trambel\\Daten\\ToServer",
        "ToServerILO=D:\\Trambel\\ILO", "DBUser=dbo.", "Kennwort=Geheim1", "SQLUserPassword=" + VerschluesseleSqlKennwort("Pässwort9"),
        "[Datev]", "FaNr=12", "ExportPfad=C:\\Datev", "Betragsformat=2",
        "[Manifest]", "Interval=5",
        "[KundenModul]", "Versender=40", "Aktiv=1", "Anzahl=3",
        "[DerKurier]", "Letter=1, 2", "DOXX= 9 ,10", "PACK=11",
        "[Regionaltarif]", "Anzahl=2", "RegioV1=10000", "RegioB1=10999", "RegioV2=50000", "RegioB2=50100",
        "[Versicherung]", "FreiBisEuro=250,5", "Intervall1=1000", "Betrag1=5",
        "[E-Mail]", "CAFile=/etc/trambel/mail-ca.pem",
    });
    ASSERT_TRUE(starte());
    const QString w = wendrel();
    const QString drives = pfad("data/drives/");
    pruefe({
        {"IniEigeneDateien", IniEigeneDateien, false},
        {"LokaleIniDatei", LokaleIniDatei, pfad("config/Trambelware.INI")},
        {"NorvDebug", NorvDebug, true},
        {"EuroStartDatum", EuroStartDatum, QDate(2002, 1, 1)},
        {"OptGutschrift", OptGutschrift, 2},
        {"SteuerfreiEUText", SteuerfreiEUText, QStringLiteral("Steuerfrei EU-Text")},
        {"RechnungsVariante", RechnungsVariante, 1},
        {"RechStartNrExakt", RechStartNrExakt, 400017},
        {"AltMwSt", AltMwSt, 16},
        {"StandardSkonto", StandardSkonto, 2.5},
        {"GLZeit", GLZeit, 17},
        {"StandardRechnungsart", StandardRechnungsart, 3},
        {"ZahlungszielNetto", ZahlungszielNetto, 14},
        {"OptVorgangDiff", OptVorgangDiff, false},
        {"SicherheitsFlags", SicherheitsFlags, 3},
        {"VolumenFaktorAusland", VolumenFaktorAusland, 5000},
        {"ReplKennung", ReplKennung, QStringLiteral("_B")},
        {"SynchFlags", SynchFlags, 4},
        {"RgExport", RgExport, true},
        {"RgExportSpaltennamen", RgExportSpaltennamen, true},
        {"RgExportAusgabe", RgExportAusgabe, drives + "c/Export/Rg"},
        {"RgEindruck1", RgEindruck1, QStringLiteral("Zeile eins")},
        {"RgRandOben", RgRandOben, 20},
        {"RgIBANFarbe", RgIBANFarbe, 0x00FF00},
        {"RgIBANGroesse", RgIBANGroesse, 9},
        // AutoLabel forces AutoScan1; AutoScan2 stays with Synch bit 4
        {"OptAutoLabel", OptAutoLabel, true},
        {"OptAutoScan1", OptAutoScan1, true},
        {"OptAutoScan2", OptAutoScan2, true},
        {"OptAutoVSchein", OptAutoVSchein, false},
        {"OptKundennummer", OptKundennummer, false},
        {"OptBenzinInPosition", OptBenzinInPosition, true},
        {"NCLDirekt", NCLDirekt, true},
        {"NCLODBC", NCLODBC, QStringLiteral("NCLQuelle")},
        {"NCLBenutzer", NCLBenutzer, QStringLiteral("ncl")},
        {"OptPellwig", OptPellwig, true},
        {"OptPellwigEnter", OptPellwigEnter, true},
        {"OptDataTransfer", OptDataTransfer, true},
        {"EmpfVon", EmpfVon, 100},
        {"EmpfBis", EmpfBis, 99000},
        {"OptProduktPruefung", OptProduktPruefung, true},
        {"ProxyAktiv", ProxyAktiv, true},
        {"ProxyIP", ProxyIP, QStringLiteral("10.0.0.1")},
        {"ProxyFTPPort", ProxyFTPPort, QStringLiteral("2121")},
        {"ProxyTimeoutFTP", ProxyTimeoutFTP, 30},
        {"IstUploadHttp", IstUploadHttp(), true},
        {"DatenbankName", DatenbankName, drives + "d/Trambel/Daten"},
        {"ToServerDir", ToServerDir, drives + "d/Trambel/Daten/ToServer/"},
        {"ToServerILO", ToServerILO, drives + "d/Trambel/ILO"},
        {"FromServerDir", FromServerDir, w + "Daten/FrServer/"},
        {"ImpSaveDir", ImpSaveDir, drives + "d/Trambel/Daten/ImpSave/"},
        {"DBUser", DBUser, QStringLiteral("dbo.")},
        {"DBKennwort", DBKennwort, QStringLiteral("Geheim1")},
        {"SQLUserPassword", SQLUserPassword, QStringLiteral("Pässwort9")},
        {"DatevFaNr", DatevFaNr, QStringLiteral("1")},
        {"DatevExportPfad", DatevExportPfad, drives + "c/Datev/"},
        {"DatevBetragsformat", DatevBetragsformat, 2},
        {"ManifestInterval", ManifestInterval, 5000},
        {"KdModVersender", KdModVersender, 15},
        {"KdModAbsenderFeld", int(KdModAbsenderFeld.size()), 16},
        {"KdModAnzahl", int(KdModAnzahl), 3},
        {"KundenModulAktiv", KundenModulAktiv, true},
        {"DeKuLetter", DeKuLetter, QStringLiteral("1,2")},
        {"DeKuDoxx", DeKuDoxx, QStringLiteral("9,10")},
        {"DeKuPack", DeKuPack, QStringLiteral("11")},
        {"RegionalTarifListe", int(RegionalTarifListe.size()), 2},
        {"IstRegionalPlz(50100)", IstRegionalPlz(50100), true},
        {"VersicherungFreiBisEuro", VersicherungFreiBisEuro, 250.5},
        {"BerechneVersicherung(1000)", BerechneVersicherung(1000), 5.0},
        {"EMailCaDatei", EMailCaDatei, QStringLiteral("/etc/trambel/mail-ca.pem")},
    });
    EMailCaDatei.clear();
    // station switches that read settings
    EigeneStatNr = 856;
    EXPECT_TRUE(IstStation403Synch());
    EXPECT_TRUE(IstBenzinInPosition(508));
    EXPECT_FALSE(IstBenzinInPosition(509));
    EXPECT_TRUE(IstStation330OderPellwig(1));
    EigeneStatNr = 0;
    EXPECT_TRUE(DialogSeam::Shown().isEmpty());
}

TEST_F(Einstellungen, AutoScan2OhneSynchBitWirdAus)
{
    schreibe(ini(), {"[System]", "Synch=3", "[Auftrag]", "AutoScan1=1", "AutoScan2=1"});
    ASSERT_TRUE(starte());
    EXPECT_TRUE(OptAutoScan1);
    EXPECT_FALSE(OptAutoScan2);
}

TEST_F(Einstellungen, TrambelIniNebenDemProgramm)
{
    const QString prog = pfad("prog/");
    schreibe(prog + "Trambel.ini", {"[System]", "GLZeit=17"});
    ASSERT_TRUE(starte(prog));
    EXPECT_EQ(DatenVerzeichnis, prog);
    EXPECT_EQ(IniDateiName, prog + "Trambel.ini");
    EXPECT_FALSE(IniEigeneDateienDefault);
    EXPECT_FALSE(IniEigeneDateien);
    EXPECT_EQ(LokaleIniDatei, pfad("config/Trambelware.INI"));
    EXPECT_EQ(GLZeit, 17);
    EXPECT_EQ(FromServerDir, prog + "Daten/FrServer/");
    EXPECT_FALSE(QFileInfo::exists(wendrel()));
}

TEST_F(Einstellungen, IniDateiErsetztTrambelIni)
{
    schreibe(ini(), {"[System]", "GLZeit=12"});
    schreibe(wendrel() + "Trambel.IniDatei", {"[System]", "GLZeit=17"});
    ASSERT_TRUE(starte());
    EXPECT_EQ(IniDateiName, wendrel() + "Trambel.IniDatei");
    EXPECT_EQ(GLZeit, 17);
}

TEST_F(Einstellungen, MigrationenSchreibenDieDateiUm)
{
    schreibe(ini(), {
        "[System]", "RechNrStart=3", "RechnungIBAN=IBAN DE12 3456", "RechnungIBANTop=700", "RechnungIBANLeft=40",
        "Rg_IBAN_BIC_Top=1", "Rg_IBAN_BIC_Left=2",
        "[Rechnung]", "IBAN.Left=55",
    });
    ASSERT_TRUE(starte());
    EXPECT_EQ(RechStartNr, 3);
    EXPECT_EQ(RechStartNrExakt, 300000);
    // migrated values, then [Rechnung] read on top (Left there already)
    EXPECT_EQ(RgIBANText, "IBAN DE12 3456");
    EXPECT_EQ(RgIBANTop, 700);
    EXPECT_EQ(RgIBANLeft, 40);
    EXPECT_EQ(RgIBANFarbe, 0xFF);

    TIniFile datei(ini());
    EXPECT_FALSE(datei.ValueExists("System", "RechNrStart"));
    EXPECT_EQ(datei.ReadInteger("System", "RechStartNr", 0), 3);
    EXPECT_EQ(datei.ReadString("System", "RechnungIBAN", ""), "Die IBAN steht jetzt in der Sektion [Rechnung]");
    EXPECT_FALSE(datei.ValueExists("System", "Rg_IBAN_BIC_Top"));
    EXPECT_FALSE(datei.ValueExists("System", "Rg_IBAN_BIC_Left"));
    EXPECT_FALSE(datei.ValueExists("System", "RechnungIBANFarbe"));
    EXPECT_EQ(datei.ReadString("Rechnung", "IBAN.Farbe", ""), "$0000FF");
    EXPECT_EQ(datei.ReadString("Rechnung", "IBAN.Größe", ""), "7");
    EXPECT_EQ(datei.ReadString("DerKurier", "Letter", ""), "3,4");
    EXPECT_EQ(datei.ReadString("DerKurier", "DOXX", ""), "5,6");
    // the file stays Windows-1252 with CR LF
    EXPECT_TRUE(lies(ini()).contains("IBAN.Gr\xF6\xDF" "e=7\r\n"));

    // a second start changes nothing more
    const QByteArray vorher = lies(ini());
    ASSERT_TRUE(starte());
    EXPECT_EQ(lies(ini()), vorher);
    EXPECT_EQ(RgIBANLeft, 40);
}

TEST_F(Einstellungen, FalschesEuroStartdatumWirdGemeldet)
{
    schreibe(ini(), {"[System]", "EuroStart=irgendwann"});
    ASSERT_TRUE(starte());
    EXPECT_EQ(EuroStartDatum, QDate(1999, 1, 1));
    ASSERT_EQ(DialogSeam::Shown().size(), 1);
    EXPECT_EQ(DialogSeam::Shown()[0].text, "Das Startdatum für den Euro ist der 01.01.1999");
}

TEST_F(Einstellungen, EuroStartNimmtDieKurzformenDesDatums)
{
    const int jahr = QDate::currentDate().year();
    struct { const char *text; QDate soll; } faelle[] = {
        {"1.1.99", QDate(1999, 1, 1)},
        {"15.3.02", QDate(2002, 3, 15)},
        {"1.7", QDate(jahr, 7, 1)},
        {" 01.01.2002 ", QDate(2002, 1, 1)},
    };
    for (const auto &f : faelle) {
        DialogSeam::ClearShown();
        schreibe(ini(), {"[System]", QStringLiteral("EuroStart=") + QString::fromLatin1(f.text)});
        ASSERT_TRUE(starte());
        EXPECT_EQ(EuroStartDatum, f.soll) << f.text;
        EXPECT_TRUE(DialogSeam::Shown().isEmpty()) << f.text;
    }
}

TEST_F(Einstellungen, RechnungsexportOhneAusgabeSchreibtInDenDatenordner)
{
    schreibe(ini(), {"[Rechnung]", "Export=1"});
    ASSERT_TRUE(starte());
    EXPECT_EQ(RgExportAusgabe, wendrel()); // not the read-only program folder
    EXPECT_NE(RgExportAusgabe, ExeVerzeichnis);
}

TEST_F(Einstellungen, FormateUndAutoImportPC)
{
    SetzeDatumsUndZeitFormate("yyyy-MM-dd", "h", "h");
    ASSERT_TRUE(starte());
    EXPECT_EQ(ShortDateFormat(), "dd.MM.yyyy");
    EXPECT_EQ(ShortTimeFormat(), "hh:mm");
    EXPECT_EQ(LongTimeFormat(), "hh:mm:ss");

    // the host name alone identifies the computer
    QString host, ip;
    GetLocalHostIP(host, ip);
    ASSERT_FALSE(host.isEmpty());
    schreibe(ini(), {"[AutoImport]", "PC=" + host.toUpper()});
    EXPECT_TRUE(IstAutoImportPC());
    schreibe(ini(), {"[AutoImport]", "PC=" + host.toLower() + "x"});
    EXPECT_FALSE(IstAutoImportPC());
    schreibe(ini(), {"[System]"});
    EXPECT_FALSE(IstAutoImportPC()); // a missing key matches no computer
}

TEST_F(Einstellungen, OrdnerDieNichtAngelegtWerdenKoennen)
{
    schreibe(pfad("blockiert"), {"x"}); // a file where folders should go
    const QString block = pfad("blockiert");
    // external documents: reported and emptied, reading goes on
    schreibe(ini(), {"[Kunden]", "Externe Dokumente=" + block + "/Dok", "[Datenbank]", "DatenbankName=" + block});
    ASSERT_TRUE(starte());
    EXPECT_EQ(ExterneDokumente, "");
    ASSERT_EQ(DialogSeam::Shown().size(), 2);
    EXPECT_EQ(DialogSeam::Shown()[0].text, "Der Pfad \"" + block + "/Dok\" konnte nicht angelegt werden!");
    EXPECT_EQ(DialogSeam::Shown()[1].text, "Das Verzeichnis " + block + "/ImpSavekonnte nicht angelegt werden !");

    // the call centre: the start fails
    DialogSeam::ClearShown();
    schreibe(ini(), {"[Call Center]", "Call Center=1", "ExportPfad=" + pfad("cc/Export"), "ImportPfad=" + block + "/Imp"});
    QString fehler;
    InitLokalIniDatei();
    InitDirectories(pfad("prog"));
    EXPECT_FALSE(ReadIniSettings());
    EXPECT_TRUE(QFileInfo(pfad("cc/Export")).isDir());
    ASSERT_EQ(DialogSeam::Shown().size(), 1);
    EXPECT_EQ(DialogSeam::Shown()[0].text,
              "Der Importpfad für das Call Center\n'" + block + "/Imp'\nkonnte nicht angelegt werden !");
    EXPECT_FALSE(LetzterEinstellungsFehler().isEmpty());
}

TEST_F(Einstellungen, UnlesbareDateiBeendetDenStart)
{
    QDir().mkpath(ini()); // a folder in place of the file cannot be read
    InitLokalIniDatei();
    InitDirectories(pfad("prog"));
    EXPECT_FALSE(ReadIniSettings());
    EXPECT_TRUE(LetzterEinstellungsFehler().contains("Trambel.ini"));
}

TEST_F(Einstellungen, SchreiberUndPickListen)
{
    ASSERT_TRUE(starte());
    EXPECT_TRUE(RASVerbindungVorhanden); // the system's connection, by default
    RASVerbindungVorhanden = false;
    ProxyAktiv = true;
    ProxyUser = "proxy";
    ProxyPasswort = "Gehe1m!";
    RASAktiv = true;
    RASName = "Wählverbindung";
    AlternativerDownload = true;
    AutoImportFlags = 5;
    AutoImportPC = "PC7";
    EXPECT_TRUE(WriteProxySettings());
    EXPECT_TRUE(WriteRasSettings());
    EXPECT_TRUE(WriteDTOptionen());
    EXPECT_TRUE(WriteAutoImportSettings());
    EXPECT_TRUE(WriteIniBools("Auftrag", {"AutoScan1", "AutoScan2", "AutoLabel"}, {true, false, true}));
    EXPECT_TRUE(WriteIniInts("KundenModul", {"Anzahl"}, {9}));
    EXPECT_FALSE(WriteIniInts("KundenModul", {"Anzahl", "Versender"}, {9}));

    const QString text = liesText(ini());
    EXPECT_FALSE(text.contains("Gehe1m!")); // the password is stored scrambled only
    TIniFile datei(ini());
    EXPECT_EQ(datei.ReadString("Proxy", "UIDC", "").length(), 100);
    EXPECT_EQ(datei.ReadString("RAS", "RASName", ""), "Wählverbindung");
    EXPECT_EQ(datei.ReadString("Auftrag", "AutoScan2", ""), "0");
    EXPECT_EQ(datei.ReadString("AutoImport", "PC", ""), "PC7");

    schreibe(ini() + ".tmp", {}); // a stray file does not disturb
    datei.WriteString("ProjektNr", "Anzahl", "5");
    datei.WriteString("ProjektNr", "P001", "Zebra");
    datei.WriteString("ProjektNr", "P003", "Apfel");
    datei.WriteString("ProjektNr", "P004", "banane");
    datei.WriteString("ProjektNr", "P005", "APFEL"); // the same entry, ignoring case
    ProxyPasswort.clear();
    ProxyUser.clear();
    ASSERT_TRUE(starte());
    EXPECT_EQ(ProxyPasswort, "Gehe1m!");
    EXPECT_EQ(ProxyUser, "proxy");
    EXPECT_TRUE(RASAktiv);
    EXPECT_FALSE(RASVerbindungVorhanden); // the RAS writer keeps it
    EXPECT_TRUE(OptAutoScan1 && OptAutoLabel && !OptAutoScan2);
    ReadProjektNrListe();
    EXPECT_EQ(ProjektNrListe, QStringList({"Apfel", "banane", "Zebra"}));
    ReadBemerkungenListe();
    EXPECT_TRUE(BemerkungenListe.isEmpty());

    // a writer whose file cannot be written reports it
    IniDateiName = pfad("blockiert/Trambel.ini");
    schreibe(pfad("blockiert"), {"x"});
    EXPECT_FALSE(WriteRasSettings());
    EXPECT_FALSE(WriteProxySettings());
    EXPECT_FALSE(WriteIniBools("Auftrag", {"AutoLabel"}, {false}));
}

TEST(SqlKennwort, KlarOderVerschluesselt)
{
    EXPECT_EQ(EntschluesseleSqlKennwort(""), "");
    EXPECT_EQ(EntschluesseleSqlKennwort("8263"), "8263");
    const QString v = VerschluesseleSqlKennwort("Ein langes Kennwort");
    EXPECT_TRUE(v.startsWith('='));
    EXPECT_EQ(v.length(), 1 + 2 * 19);
    EXPECT_EQ(EntschluesseleSqlKennwort(v), "Ein langes Kennwort");
    // a pair that is no hexadecimal byte is skipped
    const QString ab = VerschluesseleSqlKennwort("ab");
    EXPECT_EQ(EntschluesseleSqlKennwort(ab.left(3) + "ZZ"), "a");
}

TEST_F(Einstellungen, SchluesselSindEinstellungen)
{
    // the file names its own key for the SQL password
    const QString anders = "=" + QString::fromLatin1(QByteArray("Kennwort").toHex()).toUpper(); // key of zeros
    schreibe(ini(), {"[Schlüssel]", "SqlKennwort=000000000000000000", "[Datenbank]", "SQLUserPassword=" + anders});
    ASSERT_TRUE(starte());
    EXPECT_EQ(SQLUserPassword, "Kennwort");
}

// The refresh interval of the manifests stays a number of seconds that the
// milliseconds can hold, and at least one.
TEST_F(Einstellungen, ManifestIntervallBleibtImBereich)
{
    for (const auto &[Text, Erwartet] : std::vector<std::pair<const char *, int>>{
             {"3000000", 2147483000}, {"2147483", 2147483000}, {"7", 7000}, {"0", 1000}, {"-5", 1000}}) {
        schreibe(ini(), {"[Manifest]", QStringLiteral("Interval=%1").arg(Text)});
        ASSERT_TRUE(starte());
        EXPECT_EQ(ManifestInterval, Erwartet) << Text;
    }
}

// The table prefix and the network user go into statements as names: anything
// but a plain name is refused with a message and the default holds.
TEST_F(Einstellungen, DBUserUndSQLUsernameNurAlsEinfacheNamen)
{
    schreibe(ini(), {"[Datenbank]", "DBUser=dbo.; DROP TABLE Vorgang --", "SQLUsername=QOV' OR '1'='1"});
    DialogSeam::ClearShown();
    ASSERT_TRUE(starte());
    EXPECT_EQ(DBUser, "");
    EXPECT_EQ(SQLUsername, "QOVUser");
    ASSERT_EQ(DialogSeam::Shown().size(), 2);
    EXPECT_TRUE(DialogSeam::Shown()[0].text.contains("[Datenbank] DBUser ist kein gültiger Name"));
    EXPECT_TRUE(DialogSeam::Shown()[1].text.contains("[Datenbank] SQLUsername ist kein gültiger Name"));

    schreibe(ini(), {"[Datenbank]", "DBUser=dbo.", "SQLUsername=Station_7"});
    DialogSeam::ClearShown();
    ASSERT_TRUE(starte());
    EXPECT_EQ(DBUser, "dbo.");
    EXPECT_EQ(SQLUsername, "Station_7");
    EXPECT_TRUE(DialogSeam::Shown().isEmpty());
    SQLUsername = "QOVUser";
    DBUser.clear();
}
