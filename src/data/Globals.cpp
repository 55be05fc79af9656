/*
 * Defines the station-wide variables with the values they hold until the settings are read, and
 * the small helpers that work on them. The station switches and the id list answer from these
 * globals, so their results change as soon as a global is set. The window helpers fit a form to
 * the screen, with OptSkalieren deciding whether scaling happens at all. The session log writes
 * the local time beside that of a time server, which it gets through the TZeitdienst interface. No
 * locking guards the shared variables.
 */
#include "data/Globals.h"

#include "base/NV_Datum.h"
#include "data/LokaleIni.h"
#include "platform/text/Codepage.h"
#include "records/UProdukt.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QScreen>
#include <QWidget>

#include <arpa/inet.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <cstring>

// ---- station and user ----
int EigeneStatNr = 0;
bool Station760 = false;
QString EigenerStatName;
int EigenerDepotStatus = 0;
int AktMaNr = 0;
QString AktMaName;
int AktMaStatus = 0;
QString SettingName, SettingStrasse, SettingPlz, SettingOrt, SettingTel;

// ---- order window ----
int AktFaNr = 0;

// ---- folders ----
QString ExeVerzeichnis;
QString DatenVerzeichnis;
QString IniDateiName;
bool IniEigeneDateienDefault = false;
bool IniEigeneDateien = false;

// ---- version texts ----
QString Versionstext = QStringLiteral("Trambel V8.0.18 vom 26.02.2015");
QString HalvixVersionsText = QStringLiteral("Trambel Halvix V8.0.18 vom 26.02.2015");

bool NorvDebug = false;

// ---- [System], first part ----
QDate EuroStartDatum(1999, 1, 1);
int OptGutschrift = 0;
bool OptScanExport = false;
QString SteuerfreiEUText = QStringLiteral("Steuerfrei gemäß § 3 b Abs. 3 Satz 1 UStG");
QString SteuerfreiAndereText =
    QStringLiteral("Steuerfrei gemäß § 3 b Abs. 1 Satz 2 in Zusammenhang mit § 4 Nr. 3 a UStG");
int RechnungsVariante = 0;
int RechStartNr = 1;
// Matches RechStartNr above: 1 in units of 100000 is 100000.
int RechStartNrExakt = 100000;
int OptMahnung = 0;
int AltMwSt = 16;
double StandardSkonto = 0;
int GLZeit = 12;
bool OptPorto = false;
QString PortoText = QStringLiteral("Porto / Papier");
bool OptBenzin = false;
QString BenzinText = QStringLiteral("Benzinzuschlag");
bool BenzinMitProzent = true;
bool OptVirtuellerDrucker = false;
bool OptRgUebersicht = false;
bool OptDruckVorschau = false;
bool DruckerIstTabu = false;
int StandardRechnungsart = 1;
QString RechnungskopieText = QStringLiteral("Zweitschrift");
QString RechnungEinzugText =
    QStringLiteral("Der Betrag wird vereinbarungsgemäß in den nächsten Tagen von Ihrem Konto abgebucht.");
int ZahlungszielNetto = 10;
bool OptKurzeVS = false;
bool OptVorgangDiff = true;
bool OptBinInUrlaub = false;
// 65535 has the sixteen low bits set, so each of those flags is on by default.
int SicherheitsFlags = 65535;
bool OptPickup = false;
int MinimumVSNrReserve = 10;
int VolumenFaktor = 6000;
int VolumenFaktorAusland = 6000;

QString ReplKennung;
int SynchFlags = 0;
bool OptLieferzeitVon = true;

// ---- [Auftrag] ----
bool OptAutoScan1 = false;
bool OptAutoScan2 = false;
int AuftragImportFlag = 3;
bool OptAutoLabel = false;
QString AutoVsVon, AutoVsBis;
bool OptAutoVSchein = false;
bool OptKundennummer = false;

bool OptBenzinInPosition = false;

bool NCLDirekt = false;
QString NCLDatenbank, NCLODBC, NCLBenutzer, NCLKennwort;

// ---- [System], second part ----
bool OptPellwig = false;
bool OptPellwigEnter = false;
bool OptDataTransfer = false;
int KundenNrVon = 1;
int NummernkreisKunde = 0;
int EmpfVon = 0;
int EmpfBis = -1;
bool OptImportArchiv = false;
bool OptPickupanzeige = true;
bool OptProduktPruefung = false;

bool RASAktiv = false;
QString RASName;
bool RASVerbindungVorhanden = true;

bool ProxyAktiv = false;
bool ProxyPassiv = false;
QString ProxyIP;
QString ProxyFTPPort = QStringLiteral("21");
QString ProxyHTTPPort = QStringLiteral("80");
bool ProxyFTPPortAktiv = false;
bool ProxyAuthentifizierung = false;
bool ProxyUploadHttp = false;
int ProxyTimeoutHTTP = 60;
int ProxyTimeoutFTP = 0;
QString ProxyUser;
QString ProxyPasswort;

bool AlternativerDownload = false;

QString ZipPasswort = QStringLiteral("kovel");

bool CallCenterAktiv = false;
QString CallCenterExportPfad;
QString CallCenterImportPfad;
int CallCenterIntervall = 3600;

bool HandscannerAktiv = false;
QString HandscannerVerzeichnis;

// ---- [Datenbank] ----
QString DatenbankName;
QString FromServerDir;
QString ToServerDir;
QString FromServerNameEL, ToServerNameEL;
QString ToServerHestrup, ToServerETL, ToServerILO, ToServerDeKu;
QString ToServerNCL, ToServerKEP, ToServerTrans;
QString VorgabeName;
QString PrivateDir;
QString DBLangDriver;
QString DBKennwort;
QString AliasName;
QString DBDataBaseName;
QString DBUser;
bool DBInfo = false;
QString SQLUsername = QStringLiteral("QOVUser");
QString SQLUserPassword = QStringLiteral("8263");
QString ImpSaveDir;

// ---- [StammDatenExport] ----
bool PLZNatAutoExport = false;
int PLZNatSpezial = 0;
QString PLZNatDatei, PLZNatDateiSpezial;
bool PLZNatHeader = false;
bool PLZIntAutoExport = false;
int PLZIntSpezial = 0;
QString PLZIntDatei, PLZIntDateiSpezial;
bool PLZIntHeader = false;
bool DepotAutoExport = false;
QString DepotDatei;
bool DepotHeader = false;

// ---- [AutoImport] ----
int AutoImportFlags = 0;
int AutoImportStationIntervall = 0;
QString AutoImportPC;
bool AutoImportTourenplanung = false;
QString AutoImportPrivateDir = QStringLiteral("\\AutoImport");

// ---- [KundenModul] ----
int16_t KdModAnzahl = 0;
int KdModVersender = 5;
bool KdModSerienbriefAusland = false;
int KdModKModID = 0;
bool KdModProjektNr = false;
bool KdModPartnerdepot = false;
bool KundenModulAktiv = false;
bool KdModAbholungInternational = false;
bool KdModAbholungHeute = false;

bool OptFreieFaNr = false;

QStringList ProjektNrListe;
QStringList BemerkungenListe;

QString ZeitServer = QStringLiteral("ptbtime1.ptb.de");

// ---- id list ----
QString IdListe;

// The sign on both sides keeps numbers apart in a text search: "&1&" is not found in "&12&",
// whereas a bare "1" would be.
static QString IdGlied(int n)
{
    return QLatin1Char('&') + QString::number(n) + QLatin1Char('&');
}

bool ExistsInIdListe(int n)
{
    return IdListe.contains(IdGlied(n));
}

// Skips a number that is already listed, so each stands once: adding 7 to "&12&" gives "&12&&7&",
// and adding 7 again changes nothing. DeleteFromIdListe relies on this, as it removes one
// occurrence only.
void AddToIdListe(int n)
{
    if (!ExistsInIdListe(n))
        IdListe += IdGlied(n);
}

void DeleteFromIdListe(int n)
{
    const int p = IdListe.indexOf(IdGlied(n));
    // Every entry brings its own two signs, so cutting one out leaves its neighbours whole:
    // "&12&&7&" without 12 is "&7&".
    if (p >= 0)
        IdListe.remove(p, IdGlied(n).length());
}

// ---- station switches ----
bool IstStation7Oder13Oder42() { return EigeneStatNr == 7 || EigeneStatNr == 13 || EigeneStatNr == 42; }
bool IstStation403() { return EigeneStatNr == 403; }
bool IstStation403Ex() { return EigeneStatNr == 403; }
// The limit on SynchFlags applies to both stations: with SynchFlags at 8 the answer is false for
// 403 as well as for 856.
bool IstStation403Synch() { return (EigeneStatNr == 403 || EigeneStatNr == 856) && SynchFlags <= 7; }
bool IstStation7(int StatNr) { return StatNr == 7; }
bool IstStation333Oder335(int StatNr) { return StatNr == 333 || StatNr == 335; }
bool IstStation280(int StatNr) { return StatNr == 280; }
bool IstStation7Oder13(int StatNr) { return StatNr == 7 || StatNr == 13; }
bool IstStation7OderTest(int StatNr) { return StatNr == 7; }
bool IstStation330OderTest(int StatNr) { return StatNr == 330; }
bool IstStation330OderTestEx(int StatNr) { return StatNr == 330; }

bool IstBenzinInPosition(int StatNr)
{
    // Both conditions are needed: the option has no effect at a station outside this list.
    return OptBenzinInPosition
           && (StatNr == 18 || StatNr == 110 || StatNr == 123 || StatNr == 142 || StatNr == 508);
}

// With OptPellwig on, the answer is true whatever station is passed.
bool IstStation330OderPellwig(int StatNr) { return StatNr == 7 || StatNr == 330 || OptPellwig; }
bool IstUploadHttp() { return ProxyUploadHttp; }
bool IstLieferImportSonderfall() { return false; }
bool IstAbholButtonAktiv() { return false; }
bool IstLiefName2Aktiv() { return false; }
bool IstWochenendPruefungAus() { return false; }

// ---- product tests ----
bool IstDayProdukt(int Produkt) { return IsProduktDay(Produkt); }
bool Ist2DaysProdukt(int Produkt) { return IsProdukt2Days(Produkt); }
// The first argument is ignored; the answer rests on the product alone.
bool Ist2DaysProduktEx(int, int Produkt) { return Ist2DaysProdukt(Produkt); }

// ---- helpers ----
static QFont ScaledFont(QFont f, int M, int D)
{
    // A QFont is sized either in points or in pixels, and the getter of the unit not in use
    // returns -1. Scaling the unit in use keeps the font's kind of sizing.
    if (f.pointSizeF() > 0)
        f.setPointSizeF(f.pointSizeF() * M / D);
    else if (f.pixelSize() > 0)
        f.setPixelSize(f.pixelSize() * M / D);
    return f;
}

void ScaleFormToScreen(QWidget *Form)
{
    if (!Form)
        return;
    // Prefers the screen the form is on; without any screen the form keeps its size.
    const QScreen *screen = Form->screen() ? Form->screen() : QGuiApplication::primaryScreen();
    if (screen)
        ScaleFormToScreen(Form, screen->size());
}

// Call it once per form: it scales from the current geometry and does not test the "Scaled"
// property, so a second call would enlarge the form again.
void ScaleFormToScreen(QWidget *Form, const QSize &Bildschirm)
{
    if (!Form || !OptSkalieren)
        return;
    // Set before the 800 x 600 exit, so a form that needs no change is marked too.
    Form->setProperty("Scaled", true);
    if (Bildschirm.width() == 800 && Bildschirm.height() == 600)
        return;
    // The layouts are based on a width of 800, and the width ratio serves for heights too, which
    // keeps the proportions. On a screen 1280 wide, x = 100 becomes 100 * 1280 / 800 = 160.
    // Multiplying first matters, since 1280 / 800 in integers would be 1.
    const int M = Bildschirm.width(), D = 800;
    // Fonts: the form's and those set on a control of its own (the others inherit).
    const auto kinder = Form->findChildren<QWidget *>();
    // All fonts are worked out before the first is set. A control with a font of its own may still
    // inherit the size from the form; read after the form's setFont, that size would be scaled
    // twice, for instance 8 to 16 to 32 points at a width of 1600.
    QList<QPair<QWidget *, QFont>> fonts{{Form, ScaledFont(Form->font(), M, D)}};
    for (QWidget *k : kinder)
        if (!k->isWindow() && k->testAttribute(Qt::WA_SetFont))
            fonts.append({k, ScaledFont(k->font(), M, D)});
    for (QWidget *k : kinder)
        if (!k->isWindow()) {
            // A child's geometry is relative to its parent, so scaling each one by the same ratio
            // also fits nested controls. Child windows are left out, because they have a place on
            // the screen of their own.
            const QRect g = k->geometry();
            k->setGeometry(g.x() * M / D, g.y() * M / D, g.width() * M / D, g.height() * M / D);
        }
    for (const auto &f : fonts)
        f.first->setFont(f.second);
    // Only the size changes; the form stays where it is.
    Form->resize(Form->width() * M / D, Form->height() * M / D);
}

void PlaceMainWindow(QWidget *MainWindow)
{
    if (!MainWindow)
        return;
    const QScreen *screen = QGuiApplication::primaryScreen();
    // Without a panel the whole screen is free: maximise; otherwise fill what the panels leave.
    if (!screen || screen->availableGeometry() == screen->geometry()) {
        MainWindow->setWindowState(Qt::WindowMaximized);
        return;
    }
    // The maximised state is taken off first, so that the geometry set next applies to a normal
    // window.
    MainWindow->setWindowState(Qt::WindowNoState);
    MainWindow->setGeometry(screen->availableGeometry());
}

QString FmtBitListe(int64_t Maske)
{
    QStringList nummern;
    for (int n = 1; n <= 63; ++n)
        if ((Maske & n) != 0)
            nummern << QString::number(n);
    return QStringLiteral(" (") + nummern.join(QStringLiteral(", ")) + QStringLiteral(") ");
}

// The first four of exactly twelve characters are the station: "040312345678" gives 403. Any other
// length, or a start that is not a number, gives -1.
int StationOfOrderNumber(const QString &AuftrNr)
{
    if (AuftrNr.length() != 12)
        return -1;
    bool ok = false;
    const int n = AuftrNr.left(4).toInt(&ok);
    return ok ? n : -1;
}

// The part that StationOfOrderNumber leaves over: "040312345678" gives "12345678". A text of four
// characters or fewer gives an empty result.
QString GetAuftrNrLaufNr(const QString &Text)
{
    return Text.rightJustified(4, QLatin1Char('0')).mid(4, 8);
}

void CopyStr(const QString &Quelle, QString &Ziel)
{
    Ziel = Quelle;
}

// Stops at the first name found; an empty list gives false.
bool ExistiertEineDatei(const QString &Ordner, const QStringList &Namen)
{
    const QDir dir(Ordner);
    for (const QString &name : Namen)
        if (QFile::exists(dir.filePath(name)))
            return true;
    return false;
}

// ---- session log ----
TSntpZeitdienst::TSntpZeitdienst(const QString &Server, int TimeoutMs)
    : FServer(Server), FTimeoutMs(TimeoutMs)
{
}

// Blocks the caller for the name lookup and then for up to FTimeoutMs while it waits for the
// answer. Zeit is written only on success and Fehler only on failure, so the caller has to go by
// the return value.
bool TSntpZeitdienst::HoleZeit(QDateTime &Zeit, QString &Fehler)
{
    addrinfo hints{};
    // Accepts IPv4 and IPv6; of the addresses found, the first one is tried.
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo *res = nullptr;
    if (FServer.isEmpty() || getaddrinfo(FServer.toUtf8().constData(), "123", &hints, &res) != 0 || !res) {
        Fehler = QStringLiteral("Der Zeitserver %1 ist nicht erreichbar.").arg(FServer);
        return false;
    }
    const int fd = socket(res->ai_family, res->ai_socktype, res->ai_protocol);
    // Stays false through every failing step below, so socket, send, time-out and short answer all
    // end in the one message after the clean-up.
    bool ok = false;
    if (fd >= 0) {
        unsigned char paket[48] = {0x1B}; // client request, version 3
        if (sendto(fd, paket, sizeof paket, 0, res->ai_addr, res->ai_addrlen) == sizeof paket) {
            pollfd p{fd, POLLIN, 0};
            // UDP does not report a lost packet, so recv alone could wait for ever; poll returns 0
            // once the time is up. The answer overwrites the request in the same buffer and must
            // fill all 48 bytes, or the timestamp bytes could still be those of the request.
            if (poll(&p, 1, FTimeoutMs) == 1 && recv(fd, paket, sizeof paket, 0) == sizeof paket) {
                // transmit timestamp: seconds since 1900 at bytes 40..43
                const quint32 sek = (quint32(paket[40]) << 24) | (quint32(paket[41]) << 16)
                                    | (quint32(paket[42]) << 8) | quint32(paket[43]);
                // The server counts from 1900 and Qt from 1970, 2208988800 seconds later:
                // 3913056000 becomes 1704067200, which is 1 January 2024, 00:00 UTC. The widening
                // to qint64 comes first, as the difference can be negative.
                Zeit = QDateTime::fromSecsSinceEpoch(qint64(sek) - 2208988800LL);
                ok = true;
            }
        }
        close(fd);
    }
    // Reached whether or not a socket was opened, so the address list is released on both paths.
    freeaddrinfo(res);
    if (!ok)
        Fehler = QStringLiteral("Keine Antwort vom Zeitserver %1.").arg(FServer);
    return ok;
}

// Appends one entry: server time, local time in brackets, then Text. A time server that fails does
// not stop the entry; false means that the file could not be opened or not fully written.
// Zeitdienst may be null and stays the caller's.
bool WriteSessionLog(TZeitdienst *Zeitdienst, const QString &Text)
{
    // Has the same width as the date format below, so the columns stay aligned when no server time
    // is at hand.
    QString Serverzeit = QStringLiteral("--.--.---- --.--.--");
    QString Fehler;
    if (Zeitdienst) {
        QDateTime t;
        if (Zeitdienst->HoleZeit(t, Fehler))
            Serverzeit = t.toString(QStringLiteral("dd.MM.yyyy hh.mm.ss"));
    }
    // Opening a file for appending creates the file but not its folder. If the folder cannot be
    // made, the open below fails and reports it.
    QDir().mkpath(VorgabeName);
    QFile f(QDir(VorgabeName).filePath(QStringLiteral("Rdruck1.PX0")));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    QString zeilen = Serverzeit + QStringLiteral(" (")
                     + Jetzt().toString(QStringLiteral("dd.MM.yyyy hh.mm.ss"))
                     + QStringLiteral(") ") + Text + QStringLiteral("\r\n");
    // The reason for a missing server time follows on a line of its own; without a time client
    // Fehler is empty and no such line appears.
    if (!Fehler.isEmpty())
        zeilen += Fehler + QStringLiteral("\r\n");
    const QByteArray daten = ToCp1252(zeilen);
    // Compares with the length of the converted bytes, as write counts bytes, not the characters
    // of the QString.
    return f.write(daten) == daten.size();
}
