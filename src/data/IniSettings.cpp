#include "data/IniSettings.h"

#include "base/Msgdlg.h"
#include "base/NV_Dateien.h"
#include "base/NV_Datum.h"
#include "base/NV_Div.h"
#include "base/NV_EMail.h"
#include "base/NV_Security.h"
#include "base/NV_Windows.h"
#include "data/Funktionen.h"
#include "data/Globals.h"
#include "data/LokaleIni.h"
#include "data/Regionaltarif.h"
#include "data/finance/FinanzEinstellungen.h"
#include "data/masterdata/StammEinstellungen.h"
#include "platform/ini/IniFile.h"
#include "platform/sys/Folders.h"
#include "platform/zip/Zip.h"
#include "records/KdModAbsender.h"
#include "data/shipping/VersandEinstellungen.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <limits>
#include <climits>

namespace {

QString GEinstellungsFehler;

// The nine-byte key of the enciphered SQL password; a setting of [Schlüssel].
const QByteArray StandardSqlSchluessel = QByteArray::fromHex("5A17C3E8219B4D76F0");
QByteArray SqlSchluessel = StandardSqlSchluessel;

// The built-in password of the exchanged ZIP archives; a setting of [Schlüssel].
const QString StandardZipPasswort = QStringLiteral("kovel");

const QString IbanHinweis = QStringLiteral("Die IBAN steht jetzt in der Sektion [Rechnung]");
const QString KeinAutoImportPC = QStringLiteral("#kein Auto-Import-PC#");

// A folder or file value of the settings as a native path (case kept).
QString Pfad(const QString &Wert)
{
    return Wert.isEmpty() ? Wert : Folders::NativePath(Wert);
}

QString Daten(const QString &Rest)
{
    return DatenVerzeichnis + Rest;
}

// Section names used more than once.
const QString System = QStringLiteral("System");
const QString Datenbank = QStringLiteral("Datenbank");
const QString Rechnung = QStringLiteral("Rechnung");
const QString AutoImport = QStringLiteral("AutoImport");

void ReadSchluessel(TIniFile &Ini)
{
    const QString s = QStringLiteral("Schlüssel");
    const QByteArray k = QByteArray::fromHex(
        Ini.ReadString(s, QStringLiteral("SqlKennwort"), QString::fromLatin1(StandardSqlSchluessel.toHex())).toLatin1());
    SqlSchluessel = k.size() == 9 ? k : StandardSqlSchluessel;
    const int b = Ini.ReadInteger(s, QStringLiteral("Einstellungen"), ScrambleKey());
    if (b >= 0 && b <= 255)
        SetScrambleKey(uint8_t(b));
    const QString zugang = Ini.ReadString(s, QStringLiteral("Zugang"), AccessScrambleKey());
    if (!zugang.isEmpty())
        SetAccessScrambleKey(zugang);
    const QString archiv = Ini.ReadString(s, QStringLiteral("Archiv"), StandardZipPasswort);
    ZipPasswort = archiv.isEmpty() ? StandardZipPasswort : archiv;
}

// The limits of unpacking received archives: a size in MB and a ratio of
// unpacked to packed size; a value below 1 keeps the default.
void ReadArchivGrenzen(TIniFile &Ini)
{
    const QString s = QStringLiteral("Archiv");
    Zip::TEntpackGrenzen G;
    const int Mb = Ini.ReadInteger(s, QStringLiteral("MaxGroesseMB"), int(G.MaxBytes / (1024 * 1024)));
    if (Mb >= 1)
        G.MaxBytes = qint64(Mb) * 1024 * 1024;
    const int Verhaeltnis = Ini.ReadInteger(s, QStringLiteral("MaxVerhaeltnis"), int(G.MaxVerhaeltnis));
    if (Verhaeltnis >= 1)
        G.MaxVerhaeltnis = Verhaeltnis;
    Zip::SetzeEntpackGrenzen(G);
}

// The platform's date conversion: day.month.year, a two-digit year, or day.month of this year.
QDate TextAlsDatum(const QString &Text)
{
    const QString t = Text.trimmed();
    QDate d = QDate::fromString(t, QStringLiteral("d.M.yyyy"));
    if (d.isValid())
        return d;
    const QStringList teile = t.split(QLatin1Char('.'));
    bool ok1 = false, ok2 = false, ok3 = true;
    if (teile.size() == 2 || (teile.size() == 3 && teile[2].length() <= 2 && !teile[2].isEmpty())) {
        const int tag = teile[0].toInt(&ok1);
        const int monat = teile[1].toInt(&ok2);
        int jahr = Heute().year();
        if (teile.size() == 3) {
            jahr = teile[2].toInt(&ok3);
            jahr = jahr < 71 ? 2000 + jahr : 1900 + jahr;
        }
        if (ok1 && ok2 && ok3)
            d = QDate(jahr, monat, tag);
    }
    return d;
}

void ReadSystemErsterTeil(TIniFile &Ini)
{
    const QString euro = Ini.ReadString(System, QStringLiteral("EuroStart"), QStringLiteral("1.1.1999"));
    EuroStartDatum = TextAlsDatum(euro);
    if (!EuroStartDatum.isValid()) {
        EuroStartDatum = QDate(1999, 1, 1);
        ShowMessageBox(QStringLiteral("Das Startdatum für den Euro ist der ")
                           + EuroStartDatum.toString(QStringLiteral("dd.MM.yyyy")),
                       mtInformation, mbOK);
    }
    OptGutschrift = Ini.ReadInteger(System, QStringLiteral("Gutschrift"), 0);
    OptScanExport = Ini.ReadBool(System, QStringLiteral("ScanExport"), false);
    SteuerfreiEUText = Ini.ReadString(System, QStringLiteral("Steuerfrei EU"), SteuerfreiEUText);
    SteuerfreiAndereText = Ini.ReadString(System, QStringLiteral("Steuerfrei andere"), SteuerfreiAndereText);
    RechnungsVariante = Ini.ReadInteger(System, QStringLiteral("Rechnung"), 0);

    // Old key RechNrStart becomes RechStartNr.
    const int alt = Ini.ReadInteger(System, QStringLiteral("RechNrStart"), INT_MIN);
    if (alt != INT_MIN) {
        Ini.DeleteKey(System, QStringLiteral("RechNrStart"));
        Ini.WriteInteger(System, QStringLiteral("RechStartNr"), alt);
    }
    RechStartNr = Ini.ReadInteger(System, QStringLiteral("RechStartNr"), 1);
    RechStartNrExakt = Ini.ReadInteger(System, QStringLiteral("RechStartNrExakt"), RechStartNr * 100000);
    OptMahnung = Ini.ReadInteger(System, QStringLiteral("Mahnung"), 0);
    AltMwSt = Ini.ReadInteger(System, QStringLiteral("AltMwSt"), 0);
    if (AltMwSt < 15)
        AltMwSt = 16;
    StandardSkonto = Ini.ReadFloat(System, QStringLiteral("Skonto"), StandardSkonto);
    GLZeit = Ini.ReadInteger(System, QStringLiteral("GLZeit"), 12);
    OptPorto = Ini.ReadBool(System, QStringLiteral("Porto"), false);
    PortoText = Ini.ReadString(System, QStringLiteral("PortoText"), QStringLiteral("Porto / Papier"));
    OptBenzin = Ini.ReadBool(System, QStringLiteral("Benzin"), false);
    BenzinText = Ini.ReadString(System, QStringLiteral("BenzinText"), QStringLiteral("Benzinzuschlag"));
    BenzinMitProzent = Ini.ReadBool(System, QStringLiteral("BenzinMitProzent"), true);
    OptVirtuellerDrucker = Ini.ReadBool(System, QStringLiteral("VirtuellerDrucker"), false);
    OptRgUebersicht = Ini.ReadBool(System, QStringLiteral("RgUebersicht"), false);
    OptDruckVorschau = Ini.ReadBool(System, QStringLiteral("DruckVorschau"), false);
    DruckerIstTabu = Ini.ReadBool(System, QStringLiteral("DruckerIstTabu"), false);
    StandardRechnungsart = Ini.ReadInteger(System, QStringLiteral("Rechnungsart"), StandardRechnungsart);
    RechnungskopieText = Ini.ReadString(System, QStringLiteral("Rechnungskopie"), QStringLiteral("Zweitschrift"));
    RechnungEinzugText = Ini.ReadString(
        System, QStringLiteral("RechnungEinzug"),
        QStringLiteral("Der Betrag wird vereinbarungsgemäß in den nächsten Tagen von Ihrem Konto abgebucht."));

    // The IBAN print settings moved to [Rechnung].
    const QString iban = Ini.ReadString(System, QStringLiteral("RechnungIBAN"), QString());
    if (!iban.isEmpty() && iban != IbanHinweis) {
        const int top = Ini.ReadInteger(System, QStringLiteral("RechnungIBANTop"), 0);
        const int left = Ini.ReadInteger(System, QStringLiteral("RechnungIBANLeft"), 0);
        const QString farbe = Ini.ReadString(System, QStringLiteral("RechnungIBANFarbe"), QStringLiteral("$0000FF"));
        Ini.WriteString(Rechnung, QStringLiteral("IBAN.Text"), iban);
        Ini.WriteInteger(Rechnung, QStringLiteral("IBAN.Top"), top);
        Ini.WriteInteger(Rechnung, QStringLiteral("IBAN.Left"), left);
        Ini.WriteString(Rechnung, QStringLiteral("IBAN.Farbe"), farbe);
        Ini.WriteString(Rechnung, QStringLiteral("IBAN.Größe"), QStringLiteral("7"));
        Ini.WriteString(System, QStringLiteral("RechnungIBAN"), IbanHinweis);
        Ini.DeleteKey(System, QStringLiteral("Rg_IBAN_BIC_Top"));
        Ini.DeleteKey(System, QStringLiteral("Rg_IBAN_BIC_Left"));
        Ini.DeleteKey(System, QStringLiteral("RechnungIBANFarbe"));
        RgIBANText = iban;
        RgIBANTop = top;
        RgIBANLeft = left;
        int f = 0;
        RgIBANFarbe = TIniFile::ParseInteger(farbe, f) ? f : 0;
        RgIBANGroesse = 7;
    }

    ZahlungszielNetto = Ini.ReadInteger(System, QStringLiteral("Zahlungsziel netto"), ZahlungszielNetto);
    OptKurzeVS = Ini.ReadBool(System, QStringLiteral("KurzeVS"), false);
    OptVorgangDiff = Ini.ReadBool(System, QStringLiteral("VorgangDiff"), OptVorgangDiff);
    OptBinInUrlaub = Ini.ReadBool(System, QStringLiteral("BinInUrlaub"), OptBinInUrlaub);
    SicherheitsFlags = Ini.ReadInteger(System, QStringLiteral("Sicherheit"), 65535);
    OptPickup = Ini.ReadBool(System, QStringLiteral("Pickup"), false);
    MinimumVSNrReserve = Ini.ReadInteger(System, QStringLiteral("MinimumVSNrReserve"), MinimumVSNrReserve);
    VolumenFaktor = Ini.ReadInteger(System, QStringLiteral("VolumenFaktor"), VolumenFaktor);
    VolumenFaktorAusland = Ini.ReadInteger(System, QStringLiteral("VolumenFaktor Ausland"), VolumenFaktorAusland);
    ZeitServer = Ini.ReadString(System, QStringLiteral("ZeitServer"), ZeitServer);
}

void ReadRechnungSektion(TIniFile &Ini)
{
    RgEindruck1 = Ini.ReadString(Rechnung, QStringLiteral("Eindruck1"), RgEindruck1);
    RgEindruck2 = Ini.ReadString(Rechnung, QStringLiteral("Eindruck2"), RgEindruck2);
    RgEindruck3 = Ini.ReadString(Rechnung, QStringLiteral("Eindruck3"), RgEindruck3);
    RgRandOben = Ini.ReadInteger(Rechnung, QStringLiteral("Rand.Oben"), RgRandOben);
    RgRandUnten = Ini.ReadInteger(Rechnung, QStringLiteral("Rand.Unten"), RgRandUnten);
    RgRandLinks = Ini.ReadInteger(Rechnung, QStringLiteral("Rand.Links"), RgRandLinks);
    RgRandRechts = Ini.ReadInteger(Rechnung, QStringLiteral("Rand.Rechts"), RgRandRechts);
    RgDruckeBriefbogen = Ini.ReadBool(Rechnung, QStringLiteral("DruckeBriefbogen"), RgDruckeBriefbogen);
    RgIBANText = Ini.ReadString(Rechnung, QStringLiteral("IBAN.Text"), QString());
    RgIBANTop = Ini.ReadInteger(Rechnung, QStringLiteral("IBAN.Top"), 0);
    RgIBANLeft = Ini.ReadInteger(Rechnung, QStringLiteral("IBAN.Left"), 0);
    int farbe = 0;
    RgIBANFarbe = TIniFile::ParseInteger(Ini.ReadString(Rechnung, QStringLiteral("IBAN.Farbe"), QStringLiteral("$0000FF")),
                                         farbe)
                      ? farbe
                      : 0;
    RgIBANGroesse = Ini.ReadInteger(Rechnung, QStringLiteral("IBAN.Größe"), 7);
}

void ReadAuftrag(TIniFile &Ini)
{
    const QString s = QStringLiteral("Auftrag");
    OptAutoScan1 = Ini.ReadBool(s, QStringLiteral("AutoScan1"), OptAutoScan1);
    OptAutoScan2 = Ini.ReadBool(s, QStringLiteral("AutoScan2"), OptAutoScan2);
    AuftragImportFlag = Ini.ReadInteger(s, QStringLiteral("ImportFlag"), AuftragImportFlag);
    OptAutoLabel = Ini.ReadBool(s, QStringLiteral("AutoLabel"), OptAutoLabel);
    AutoVsVon = Ini.ReadString(s, QStringLiteral("AutoVsVon"), AutoVsVon);
    AutoVsBis = Ini.ReadString(s, QStringLiteral("AutoVsBis"), AutoVsBis);
    OptAutoVSchein = Ini.ReadBool(s, QStringLiteral("AutoVSchein"), false);
    OptAutoVSchein = false;
    OptKundennummer = false;
    if (OptAutoLabel)
        OptAutoScan1 = true;
    OptAutoScan2 = OptAutoScan2 && OptAutoScan1 && (SynchFlags & 4) != 0;
}

void ReadKunden(TIniFile &Ini)
{
    const QString s = QStringLiteral("Kunden");
    ExterneDokumente = Pfad(Ini.ReadString(s, QStringLiteral("Externe Dokumente"), QString()));
    if (!ExterneDokumente.isEmpty() && !CheckPfad(ExterneDokumente))
        ExterneDokumente.clear();
    ExterneDokumente = AddBackslash(ExterneDokumente);
    OptBenzinInPosition = Ini.ReadBool(s, QStringLiteral("Benzin in Position"), false);
}

void ReadNCL(TIniFile &Ini)
{
    const QString s = QStringLiteral("NCL");
    NCLDirekt = Ini.ReadBool(s, QStringLiteral("NCLDirekt"), false);
    if (!NCLDirekt)
        return;
    NCLDatenbank = Ini.ReadString(s, QStringLiteral("Datenbank"), QString());
    NCLODBC = Ini.ReadString(s, QStringLiteral("ODBC"), QString());
    NCLBenutzer = Ini.ReadString(s, QStringLiteral("Benutzer"), QString());
    NCLKennwort = Ini.ReadString(s, QStringLiteral("Kennwort"), QString());
}

void ReadSystemZweiterTeil(TIniFile &Ini)
{
    OptPellwig = Ini.ReadBool(System, QStringLiteral("Pellwig"), false);
    OptPellwigEnter = OptPellwig && Ini.ReadBool(System, QStringLiteral("PellwigEnter"), false);
    OptDataTransfer = Ini.ReadBool(System, QStringLiteral("DataTransfer"), false);
    KundenNrVon = Ini.ReadInteger(System, QStringLiteral("KundenNrVon"), 1);
    NummernkreisKunde = Ini.ReadInteger(System, QStringLiteral("Nummernkreis Kunde"), 0);
    EmpfVon = Ini.ReadInteger(System, QStringLiteral("EmpfVon"), 0);
    EmpfBis = Ini.ReadInteger(System, QStringLiteral("EmpfBis"), -1);
    if (EmpfBis > 99000)
        EmpfBis = 99000;
    OptImportArchiv = Ini.ReadBool(System, QStringLiteral("Import-Archiv"), false);
    OptPickupanzeige = Ini.ReadBool(System, QStringLiteral("Pickupanzeige"), OptPickupanzeige);
    OptProduktPruefung = Ini.ReadBool(System, QStringLiteral("Produktprüfung "), OptProduktPruefung);
    // further trusted certificates of the mail server
    EMailCaDatei = Ini.ReadString(QStringLiteral("E-Mail"), QStringLiteral("CAFile"), QString());
}

void ReadRasProxyDT(TIniFile &Ini)
{
    RASAktiv = Ini.ReadBool(QStringLiteral("RAS"), QStringLiteral("RASAktiv"), false);
    RASName = Ini.ReadString(QStringLiteral("RAS"), QStringLiteral("RASName"), QString());
    RASVerbindungVorhanden = Ini.ReadBool(QStringLiteral("RAS"), QStringLiteral("VerbindungVorhanden"), true);

    const QString p = QStringLiteral("Proxy");
    ProxyAktiv = Ini.ReadBool(p, QStringLiteral("Aktiv"), false);
    ProxyPassiv = Ini.ReadBool(p, QStringLiteral("Passiv"), false);
    ProxyIP = Ini.ReadString(p, QStringLiteral("IP"), QString());
    ProxyFTPPort = Ini.ReadString(p, QStringLiteral("FTP-Port"), ProxyFTPPort);
    ProxyHTTPPort = Ini.ReadString(p, QStringLiteral("HTTP-Port"), ProxyHTTPPort);
    ProxyFTPPortAktiv = Ini.ReadBool(p, QStringLiteral("FTP-Port-Aktiv"), false);
    ProxyAuthentifizierung = Ini.ReadBool(p, QStringLiteral("Authentifizierung"), false);
    ProxyUploadHttp = Ini.ReadBool(p, QStringLiteral("UploadHttp"), false);
    ProxyTimeoutHTTP = Ini.ReadInteger(p, QStringLiteral("Timeout-HTTP"), ProxyTimeoutHTTP);
    ProxyTimeoutFTP = Ini.ReadInteger(p, QStringLiteral("Timeout-FTP"), ProxyTimeoutFTP);
    ProxyUser = Ini.ReadString(p, QStringLiteral("User"), QString());
    const QString uidc = Ini.ReadString(p, QStringLiteral("UIDC"), QString());
    ProxyPasswort = uidc.isEmpty() ? QString() : DecryptString(uidc);

    AlternativerDownload = Ini.ReadBool(QStringLiteral("DT-Optionen"), QStringLiteral("Alternativer-Download"),
                                        AlternativerDownload);
}

bool ReadCallCenterHandscanner(TIniFile &Ini)
{
    const QString c = QStringLiteral("Call Center");
    CallCenterAktiv = Ini.ReadBool(c, QStringLiteral("Call Center"), false);
    CallCenterExportPfad = Pfad(Ini.ReadString(c, QStringLiteral("ExportPfad"), Daten(QStringLiteral("Daten\\CCExport"))));
    CallCenterImportPfad = Pfad(Ini.ReadString(c, QStringLiteral("ImportPfad"), Daten(QStringLiteral("Daten\\CCImport"))));
    CallCenterIntervall = Ini.ReadInteger(c, QStringLiteral("Intervall"), 3600);
    if (CallCenterAktiv && !CheckCallCenterPfade())
        return false;

    HandscannerAktiv = Ini.ReadBool(QStringLiteral("Handscanner"), QStringLiteral("Aktiv"), false);
    HandscannerVerzeichnis = Pfad(Ini.ReadString(QStringLiteral("Handscanner"), QStringLiteral("Verzeichnis"), QString()));
    if (HandscannerAktiv && !HandscannerVerzeichnis.isEmpty() && !QFileInfo(HandscannerVerzeichnis).isDir())
        QDir().mkpath(HandscannerVerzeichnis);
    return true;
}


// A name in [Datenbank] that would be written into SQL and is no plain name: reported,
// and the setting keeps its default.
void UngueltigerName(const QString &Schluessel, const QString &Wert)
{
    ShowMessageBox(QStringLiteral("Der Eintrag \"") + Wert + QStringLiteral("\" für [Datenbank] ") + Schluessel
                       + QStringLiteral(" ist kein gültiger Name und wird nicht verwendet.\r\n"
                                        "Erlaubt sind Buchstaben, Ziffern und der Unterstrich."),
                   mtError, mbCancel);
}

void ReadDatenbank(TIniFile &Ini)
{
    auto ordner = [&](const char *key, const char *rest) {
        return Pfad(Ini.ReadString(Datenbank, QString::fromUtf8(key), Daten(QString::fromUtf8(rest))));
    };
    DatenbankName = ordner("DatenbankName", "Daten");
    FromServerDir = ordner("FromServerName", "Daten\\FrServer");
    ToServerDir = ordner("ToServerName", "Daten\\ToServer");
    FromServerNameEL = ordner("FromServerNameEL", "Daten\\FrServerEL");
    ToServerNameEL = ordner("ToServerNameEL", "Daten\\ToServerEL");
    ToServerHestrup = ordner("ToServerHestrup", "Daten\\ToServerHsp");
    ToServerETL = ordner("ToServerETL", "Daten\\ToServerETL");
    ToServerILO = ordner("ToServerILO", "Daten\\ToServerILO");
    ToServerDeKu = ordner("ToServerDeKu", "Daten\\ToServerDeKu");
    ToServerNCL = ordner("ToServerNCL", "Daten\\ToServerNCL");
    ToServerKEP = ordner("ToServerKEP", "Daten\\ToServerKEP");
    ToServerTrans = ordner("ToServerTrans", "Daten\\ToServerTrans");
    VorgabeName = ordner("VorgabeName", "Vorgabe");
    PrivateDir = Pfad(Ini.ReadString(Datenbank, QStringLiteral("PrivateDir"), QString()));
    DBLangDriver = Ini.ReadString(Datenbank, QStringLiteral("DBLangDriver"), QString());
    DBKennwort = Ini.ReadString(Datenbank, QStringLiteral("Kennwort"), QStringLiteral("Vask6183Lino"));
    AliasName = Ini.ReadString(Datenbank, QStringLiteral("AliasName"), QString());
    DBDataBaseName = Ini.ReadString(Datenbank, QStringLiteral("DataBaseName"), QString());
    // both go into statements as names (table prefix, GRANT ... TO): plain names only
    const QString Praefix = Ini.ReadString(Datenbank, QStringLiteral("DBUser"), QString()).trimmed();
    static const QRegularExpression PraefixMuster(QStringLiteral("^([A-Za-z_][A-Za-z0-9_]*\\.?)?$"));
    if (PraefixMuster.match(Praefix).hasMatch()) {
        DBUser = Praefix;
    } else {
        DBUser.clear();
        UngueltigerName(QStringLiteral("DBUser"), Praefix);
    }
    DBInfo = Ini.ReadBool(Datenbank, QStringLiteral("DBInfo"), false);
    const QString Netzbenutzer = Ini.ReadString(Datenbank, QStringLiteral("SQLUsername"), SQLUsername).trimmed();
    static const QRegularExpression NameMuster(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (NameMuster.match(Netzbenutzer).hasMatch())
        SQLUsername = Netzbenutzer;
    else
        UngueltigerName(QStringLiteral("SQLUsername"), Netzbenutzer);
    SQLUserPassword = EntschluesseleSqlKennwort(Ini.ReadString(Datenbank, QStringLiteral("SQLUserPassword"), SQLUserPassword));
}

void ReadDatev(TIniFile &Ini)
{
    const QString d = QStringLiteral("Datev");
    DatevVerwendeFaNr = Ini.ReadBool(d, QStringLiteral("VerwendeFaNr"), false);
    DatevSammelKonto = Ini.ReadBool(d, QStringLiteral("SammelKonto"), true);
    DatevPickUpNr = Ini.ReadInteger(d, QStringLiteral("PickUpNr"), 0);
    DatevFaNr = Ini.ReadString(d, QStringLiteral("FaNr"), QStringLiteral("1"));
    DatevKtoStFrei = Ini.ReadString(d, QStringLiteral("KtoStFrei"), QStringLiteral("1234"));
    DatevStammDatei = Ini.ReadString(d, QStringLiteral("StammDatei"), QStringLiteral("Stamm.TXT"));
    DatevRechnDatei = Ini.ReadString(d, QStringLiteral("RechnDatei"), QStringLiteral("Rechn.TXT"));
    DatevKtoSteuer = Ini.ReadString(d, QStringLiteral("KtoSteuer"), QStringLiteral("4321"));
    DatevZahlDateiName = Ini.ReadString(d, QStringLiteral("ZahlDateiName"), QStringLiteral("Zahlung.TXT"));
    DatevZahlDateiPfad = Pfad(Ini.ReadString(d, QStringLiteral("ZahlDateiPfad"), Daten(QStringLiteral("Daten\\Datev\\"))));
    DatevStammDateiHeader = Ini.ReadBool(d, QStringLiteral("StammDateiHeader"), false);
    DatevRechnDateiHeader = Ini.ReadBool(d, QStringLiteral("RechnDateiHeader"), false);
    DatevZahlDateiHeader = Ini.ReadBool(d, QStringLiteral("ZahlDateiHeader"), false);
    DatevMitSkonto = Ini.ReadBool(d, QStringLiteral("MitSkonto"), false);
    DatevMitMwSt = Ini.ReadBool(d, QStringLiteral("MitMwSt"), false);
    DatevMitGegenKonto = Ini.ReadBool(d, QStringLiteral("MitGegenKonto"), false);
    DatevMitLand = Ini.ReadBool(d, QStringLiteral("MitLand"), false);
    DatevExportPfad = Pfad(Ini.ReadString(d, QStringLiteral("ExportPfad"), Daten(QStringLiteral("Daten\\Datev"))));
    DatevStammdatenpfad = Pfad(Ini.ReadString(d, QStringLiteral("Stammdatenpfad"), Daten(QStringLiteral("Daten\\Datev"))));
    DatevPositivPlus = Ini.ReadBool(d, QStringLiteral("PositivPlus"), DatevPositivPlus);
    DatevNegativPlus = Ini.ReadBool(d, QStringLiteral("NegativPlus"), DatevNegativPlus);
    DatevBetragsformat = Ini.ReadInteger(d, QStringLiteral("Betragsformat"), 0);
}

void ReadStammDatenExport(TIniFile &Ini)
{
    const QString s = QStringLiteral("StammDatenExport");
    PLZNatAutoExport = Ini.ReadBool(s, QStringLiteral("PLZNatAutoExport"), false);
    PLZNatSpezial = Ini.ReadInteger(s, QStringLiteral("PLZNatSpezial"), 0);
    PLZNatDatei = Pfad(Ini.ReadString(s, QStringLiteral("PLZNatDatei"), Daten(QStringLiteral("PLZNat.txt"))));
    PLZNatDateiSpezial = Pfad(Ini.ReadString(s, QStringLiteral("PLZNatDateiSpezial"), Daten(QStringLiteral("PLZNatSpezial.txt"))));
    PLZNatHeader = Ini.ReadBool(s, QStringLiteral("PLZNatHeader"), false);
    PLZIntAutoExport = Ini.ReadBool(s, QStringLiteral("PLZIntAutoExport"), false);
    PLZIntSpezial = Ini.ReadInteger(s, QStringLiteral("PLZIntSpezial"), 0);
    PLZIntDatei = Pfad(Ini.ReadString(s, QStringLiteral("PLZIntDatei"), Daten(QStringLiteral("PLZInt.txt"))));
    PLZIntDateiSpezial = Pfad(Ini.ReadString(s, QStringLiteral("PLZIntDateiSpezial"), Daten(QStringLiteral("PLZIntSpezial.txt"))));
    PLZIntHeader = Ini.ReadBool(s, QStringLiteral("PLZIntHeader"), false);
    DepotAutoExport = Ini.ReadBool(s, QStringLiteral("DepotAutoExport"), false);
    DepotDatei = Pfad(Ini.ReadString(s, QStringLiteral("DepotDatei"), Daten(QStringLiteral("Depots.txt"))));
    DepotHeader = Ini.ReadBool(s, QStringLiteral("DepotHeader"), false);
}

void ReadKundenModul(TIniFile &Ini)
{
    const QString k = QStringLiteral("KundenModul");
    KdModAnzahl = int16_t(Ini.ReadInteger(k, QStringLiteral("Anzahl"), 0));
    KdModVersender = qBound(0, Ini.ReadInteger(k, QStringLiteral("Versender"), 5), 15);
    SetKdModAbsenderAnzahl(KdModVersender);
    ClearKdModAbsenderFeld();
    KdModSerienbriefAusland = Ini.ReadBool(k, QStringLiteral("Serienbrief Ausland"), false);
    KdModKModID = Ini.ReadInteger(k, QStringLiteral("KModID"), 0);
    KdModProjektNr = Ini.ReadBool(k, QStringLiteral("ProjektNr"), false);
    KdModPartnerdepot = Ini.ReadBool(k, QStringLiteral("Partnerdepot"), false);
    if (Ini.ReadBool(k, QStringLiteral("Aktiv"), false))
        KundenModulAktiv = true;
    KdModAbholungInternational = Ini.ReadBool(k, QStringLiteral("Abholung International"), false);
    KdModAbholungHeute = Ini.ReadBool(k, QStringLiteral("Abholung heute"), false);
}

void ReadDerKurier(TIniFile &Ini)
{
    const QString d = QStringLiteral("DerKurier");
    QString letter = Ini.ReadString(d, QStringLiteral("Letter"), QString());
    if (letter.isEmpty()) {
        Ini.WriteString(d, QStringLiteral("Letter"), QStringLiteral("3,4"));
        Ini.WriteString(d, QStringLiteral("DOXX"), QStringLiteral("5,6"));
        Ini.WriteString(d, QStringLiteral("PACK"), QStringLiteral("7,8"));
        letter = QStringLiteral("3,4");
    }
    auto ohneLeer = [](QString s) { return s.remove(QLatin1Char(' ')); };
    DeKuLetter = ohneLeer(letter);
    DeKuDoxx = ohneLeer(Ini.ReadString(d, QStringLiteral("DOXX"), QString()));
    DeKuPack = ohneLeer(Ini.ReadString(d, QStringLiteral("PACK"), QString()));
    DeKuHubPlz = Ini.ReadString(d, QStringLiteral("HubPLZ"), QString()).trimmed();
    DeKuHubOrt = Ini.ReadString(d, QStringLiteral("HubOrt"), QString()).trimmed();
    DeKuHubDepot = Ini.ReadString(d, QStringLiteral("HubDepot"), QString()).trimmed();
}

void ReadListe(QStringList &Liste, const QString &Section, QChar Buchstabe)
{
    Liste.clear();
    TIniFile Ini(IniDateiName, true);
    const int n = Ini.ReadInteger(Section, QStringLiteral("Anzahl"), 0);
    for (int i = 1; i <= n; ++i) {
        const QString wert = Ini.ReadString(Section, Buchstabe + QString::number(i).rightJustified(3, QLatin1Char('0')),
                                            QString());
        // a sorted list: no duplicates, compared without regard to case
        if (!wert.isEmpty() && !Liste.contains(wert, Qt::CaseInsensitive))
            Liste << wert;
    }
    Liste.sort(Qt::CaseInsensitive);
}

} // namespace

// ---- start ----
void InitDirectories(const QString &ExeOrdner)
{
    ExeVerzeichnis = ExeOrdner.isEmpty() ? Folders::ProgramFolder() : AddBackslash(ExeOrdner);
    if (QFileInfo::exists(ExeVerzeichnis + QStringLiteral("Trambel.ini"))) {
        DatenVerzeichnis = ExeVerzeichnis;
        IniEigeneDateienDefault = false;
    } else {
        DatenVerzeichnis = Folders::CommonAppDataFolder() + QStringLiteral("Wendrel/");
        IniEigeneDateienDefault = true;
    }
    // the data folder holds the station database with its passwords: a new one is the owner's alone
    if (!QFileInfo::exists(DatenVerzeichnis) && QDir().mkpath(DatenVerzeichnis))
        QFile::setPermissions(DatenVerzeichnis, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    Folders::SetDataFolder(DatenVerzeichnis);
    const QString ini = QFileInfo(DatenVerzeichnis + QStringLiteral("Trambel.ini")).absoluteFilePath();
    const QString variante = QFileInfo(DatenVerzeichnis + QStringLiteral("Trambel.IniDatei")).absoluteFilePath();
    IniDateiName = QFileInfo::exists(variante) ? variante : ini;
}

QString LetzterEinstellungsFehler()
{
    return GEinstellungsFehler;
}

bool LeseEinstellungen(QString &Fehler)
{
    QString build;
    AppendBuildNr(build);
    if (!Versionstext.contains(QStringLiteral(" (Build "))) {
        Versionstext += build;
        HalvixVersionsText += build;
    }
    InitLokalIniDatei();
    InitDirectories();
    const bool ok = ReadIniSettings();
    Fehler = ok ? QString() : GEinstellungsFehler;
    return ok;
}

bool ReadIniSettings()
{
    GEinstellungsFehler.clear();
    // The file holds passwords: when it is created here, only its owner may read it.
    TIniFile Ini(IniDateiName, true);
    if (Ini.LesenFehlgeschlagen()) {
        GEinstellungsFehler = QStringLiteral("Die Einstellungsdatei %1 kann nicht gelesen werden.").arg(IniDateiName);
        return false;
    }
    ReadSchluessel(Ini);
    ReadArchivGrenzen(Ini);

    // where the workstation file lives
    IniEigeneDateien = Ini.ReadBool(QStringLiteral("INI"), QStringLiteral("EigeneDateien"), IniEigeneDateienDefault);
    if (IniEigeneDateien)
        SetLokalIniEigeneDateien();
    // the workstation settings
    ReadKonfiguration();
    LadeLokaleDruckerEinstellungen(IniDateiName);

    // the sections
    NorvDebug = Ini.ReadBool(QStringLiteral("NORV"), QStringLiteral("Debug"), false);
    ReadRechnungExport(Ini);
    ReadSystemErsterTeil(Ini);
    ReplKennung = Ini.ReadString(QStringLiteral("Replikation"), QStringLiteral("Kennung"), QString());
    SynchFlags = Ini.ReadInteger(System, QStringLiteral("Synch"), 0);
    OptLieferzeitVon = Ini.ReadBool(QStringLiteral("Export"), QStringLiteral("LieferzeitVon"), OptLieferzeitVon);
    ReadRechnungSektion(Ini);
    ReadAuftrag(Ini);
    ReadKunden(Ini);
    ReadNCL(Ini);
    ReadSystemZweiterTeil(Ini);
    ReadRasProxyDT(Ini);
    if (!ReadCallCenterHandscanner(Ini)) {
        GEinstellungsFehler = QStringLiteral("Die Verzeichnisse für das Call Center konnten nicht angelegt werden.");
        return false;
    }
    ReadDatenbank(Ini);
    ReadDatev(Ini);
    ReadStammDatenExport(Ini);
    ReadAutoImportSettings(&Ini);
    // seconds, kept in milliseconds: at least one, and no more than the milliseconds can hold
    const int Sekunden = Ini.ReadInteger(QStringLiteral("Manifest"), QStringLiteral("Interval"), 1);
    ManifestInterval = qBound(1, Sekunden, std::numeric_limits<int>::max() / 1000) * 1000;
    // the map of the drivers' boards
    KartenServer = Ini.ReadString(QStringLiteral("Manifest"), QStringLiteral("Karte"), KartenServer);
    ReadKundenModul(Ini);
    OptFreieFaNr = Ini.ReadBool(QStringLiteral("Optionen"), QStringLiteral("FreieFaNr"), false);
    ReadRegionaltarif(Ini);
    ReadVersicherung(Ini);
    ReadDerKurier(Ini);

    // the import save folder
    ImpSaveDir = AddBackslash(DatenbankName) + QStringLiteral("ImpSave");
    if (!QFileInfo(ImpSaveDir).isDir() && !QDir().mkpath(ImpSaveDir))
        ShowMessageBox(QStringLiteral("Das Verzeichnis ") + ImpSaveDir + QStringLiteral("konnte nicht angelegt werden !"),
                       mtError, mbOK);
    ImpSaveDir = AddBackslash(ImpSaveDir);

    // trailing separators (ToServerILO and ToServerDeKu stay as read)
    for (QString *o : {&FromServerDir, &ToServerDir, &FromServerNameEL, &ToServerNameEL, &ToServerHestrup,
                       &ToServerETL, &ToServerNCL, &ToServerKEP, &ToServerTrans, &DatevExportPfad})
        *o = AddBackslash(*o);

    // the program-wide date and time formats (NV_Div)
    SetzeDatumsUndZeitFormate(QStringLiteral("dd.MM.yyyy"), QStringLiteral("hh:mm"), QStringLiteral("hh:mm:ss"));

    // corrections
    if (GLZeit != 12 && GLZeit != 17)
        GLZeit = 17;
    if (DatevFaNr.length() != 1)
        DatevFaNr = QStringLiteral("1");
    return true;
}

void ReadRechnungExport(TIniFile &Ini)
{
    RgExport = Ini.ReadBool(Rechnung, QStringLiteral("Export"), RgExport);
    if (!RgExport)
        return;
    RgExportSpaltennamen = Ini.ReadBool(Rechnung, QStringLiteral("Spaltennamen"), RgExportSpaltennamen);
    // default: the data folder, which is the program folder whenever Trambel.ini lies there
    RgExportAusgabe = Pfad(Ini.ReadString(Rechnung, QStringLiteral("Ausgabe"), DatenVerzeichnis));
}

void ReadProjektNrListe()
{
    ReadListe(ProjektNrListe, QStringLiteral("ProjektNr"), QLatin1Char('P'));
}

void ReadBemerkungenListe()
{
    ReadListe(BemerkungenListe, QStringLiteral("Bemerkungen"), QLatin1Char('B'));
}

bool ReadAutoImportSettings(TIniFile *Ini)
{
    TIniFile eigene(Ini ? QString() : IniDateiName, true);
    TIniFile &I = Ini ? *Ini : eigene;
    if (I.LesenFehlgeschlagen())
        return false;
    AutoImportFlags = I.ReadInteger(AutoImport, QStringLiteral("Flags"), 0);
    AutoImportStationIntervall = I.ReadInteger(AutoImport, QStringLiteral("Intervall"), 0);
    AutoImportPC = I.ReadString(AutoImport, QStringLiteral("PC"), QString());
    AutoImportTourenplanung = I.ReadBool(AutoImport, QStringLiteral("Tourenplanung"), false);
    AutoImportPrivateDir = I.ReadString(AutoImport, QStringLiteral("PrivateDir"), QStringLiteral("\\AutoImport"));
    return true;
}

// ---- writers ----
bool WriteRasSettings()
{
    TIniFile Ini(IniDateiName, true);
    return Ini.EraseSection(QStringLiteral("RAS")) && Ini.WriteBool(QStringLiteral("RAS"), QStringLiteral("RASAktiv"), RASAktiv)
           && Ini.WriteString(QStringLiteral("RAS"), QStringLiteral("RASName"), RASName)
           && Ini.WriteBool(QStringLiteral("RAS"), QStringLiteral("VerbindungVorhanden"), RASVerbindungVorhanden);
}

bool WriteProxySettings()
{
    const QString p = QStringLiteral("Proxy");
    TIniFile Ini(IniDateiName, true);
    return Ini.EraseSection(p) && Ini.WriteBool(p, QStringLiteral("Aktiv"), ProxyAktiv)
           && Ini.WriteBool(p, QStringLiteral("Passiv"), ProxyPassiv)
           && Ini.WriteString(p, QStringLiteral("IP"), ProxyIP)
           && Ini.WriteString(p, QStringLiteral("FTP-Port"), ProxyFTPPort)
           && Ini.WriteString(p, QStringLiteral("HTTP-Port"), ProxyHTTPPort)
           && Ini.WriteBool(p, QStringLiteral("FTP-Port-Aktiv"), ProxyFTPPortAktiv)
           && Ini.WriteBool(p, QStringLiteral("Authentifizierung"), ProxyAuthentifizierung)
           && Ini.WriteBool(p, QStringLiteral("UploadHttp"), ProxyUploadHttp)
           && Ini.WriteString(p, QStringLiteral("User"), ProxyUser)
           && Ini.WriteString(p, QStringLiteral("UIDC"),
                              ProxyPasswort.trimmed().isEmpty() ? QString() : EncryptString(ProxyPasswort))
           && Ini.WriteInteger(p, QStringLiteral("Timeout-HTTP"), ProxyTimeoutHTTP)
           && Ini.WriteInteger(p, QStringLiteral("Timeout-FTP"), ProxyTimeoutFTP);
}

bool WriteHandscannerSettings()
{
    const QString h = QStringLiteral("Handscanner");
    TIniFile Ini(IniDateiName);
    return Ini.WriteBool(h, QStringLiteral("Aktiv"), HandscannerAktiv)
           && Ini.WriteString(h, QStringLiteral("Verzeichnis"), HandscannerVerzeichnis);
}

bool WriteDTOptionen()
{
    const QString d = QStringLiteral("DT-Optionen");
    TIniFile Ini(IniDateiName, true);
    return Ini.EraseSection(d) && Ini.WriteBool(d, QStringLiteral("Alternativer-Download"), AlternativerDownload);
}

bool WriteAutoImportSettings()
{
    TIniFile Ini(IniDateiName, true);
    return Ini.WriteInteger(AutoImport, QStringLiteral("Flags"), AutoImportFlags)
           && Ini.WriteInteger(AutoImport, QStringLiteral("Intervall"), AutoImportStationIntervall)
           && Ini.WriteString(AutoImport, QStringLiteral("PC"), AutoImportPC)
           && Ini.WriteBool(AutoImport, QStringLiteral("Tourenplanung"), AutoImportTourenplanung);
}

// Writes key i with value i into one section of the station file; stops at the first failure.
template <typename T, typename Schreiben>
static bool WriteIniWerte(const QString &Section, const QStringList &Keys, const QList<T> &Values, Schreiben Write)
{
    if (Keys.size() != Values.size())
        return false;
    TIniFile Ini(IniDateiName, true);
    for (int i = 0; i < Keys.size(); ++i)
        if (!(Ini.*Write)(Section, Keys[i], Values[i]))
            return false;
    return true;
}

bool WriteIniBools(const QString &Section, const QStringList &Keys, const QList<bool> &Values)
{
    return WriteIniWerte(Section, Keys, Values, &TIniFile::WriteBool);
}

bool WriteIniInts(const QString &Section, const QStringList &Keys, const QList<int> &Values)
{
    return WriteIniWerte(Section, Keys, Values, &TIniFile::WriteInteger);
}

bool ExistsAutoImportProgramm()
{
    return QFileInfo::exists(ExeVerzeichnis + QStringLiteral("TWAutoImportDemo.exe"))
           || QFileInfo::exists(ExeVerzeichnis + QStringLiteral("TWAutoImportDemo"));
}

bool IstAutoImportPC()
{
    TIniFile Ini(IniDateiName, true);
    const QString pc = Ini.ReadString(AutoImport, QStringLiteral("PC"), KeinAutoImportPC);
    QString host, ip;
    GetLocalHostIP(host, ip); // the host name counts also when there is no address
    return (!ip.isEmpty() && pc == ip) || (!host.isEmpty() && pc == host.toUpper());
}

// ---- SQL password ----
QString EntschluesseleSqlKennwort(const QString &Text)
{
    if (Text.isEmpty() || !Text.startsWith(QLatin1Char('=')))
        return Text;
    QString r;
    int n = 0;
    for (int i = 1; i + 1 < Text.length(); i += 2) {
        bool ok = false;
        const int b = Text.mid(i, 2).toInt(&ok, 16);
        if (!ok)
            continue;
        r += QChar(uchar(b ^ uchar(SqlSchluessel[n % 9])));
        ++n;
    }
    return r;
}

QString VerschluesseleSqlKennwort(const QString &Text)
{
    QString r = QStringLiteral("=");
    for (int n = 0; n < Text.length(); ++n)
        r += QStringLiteral("%1").arg(uchar(Text[n].unicode()) ^ uchar(SqlSchluessel[n % 9]), 2, 16, QLatin1Char('0')).toUpper();
    return r;
}
