// The hub scripts of the transfer window: a GET as text, a download into a
// file, the folder listings, the download of one listed file, the delete
// requests and the inbox check. Every value in a URL is percent-encoded; a
// password never reaches the log.

#include "exchange/hub/uDatentransfer.h"

#include "base/Msgdlg.h"
#include "base/NV_Dateien.h"
#include "data/AllgFunktionen.h"
#include "data/Globals.h"
#include "exchange/channels/InetFuncs.h"
#include "exchange/hub/TransferServer.h"
#include "platform/text/Codepage.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QSaveFile>

namespace {

// The hub reads its URLs in Windows-1252: values are percent-encoded from those bytes.
QString Wert(const QString &W)
{
    return QString::fromLatin1(ToCp1252(W).toPercentEncoding());
}

QString Pfad(const QString &P)
{
    return QString::fromLatin1(ToCp1252(P).toPercentEncoding("/"));
}

// The log-on part of a script request.
QString Anmeldung(const QString &Usr, const QString &Ken, const QString &Unr)
{
    return QStringLiteral("&usr=") + Wert(Usr) + QStringLiteral("&ken=") + Wert(Ken) + QStringLiteral("&unr=") + Wert(Unr);
}

// A download URL with its path percent-encoded (a blank as %20, "#" as %23).
QString EscapeDownloadUrl(const QString &Url)
{
    const QString Voll = HubUrl(Url);
    const qsizetype Schema = Voll.indexOf(QLatin1String("://")) + 3;
    const qsizetype Pos = Voll.indexOf(QLatin1Char('/'), Schema);
    if (Pos < 0)
        return Voll;
    return Voll.left(Pos) + Pfad(Voll.mid(Pos));
}

// Writes what it is given to Ziel with every lone LF as CR LF, also across
// the pieces of a download.
class TCrLfZiel : public QIODevice {
public:
    explicit TCrLfZiel(QIODevice &Ziel) : FZiel(Ziel) { open(QIODevice::WriteOnly); }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *Daten, qint64 Laenge) override
    {
        QByteArray Aus;
        Aus.reserve(Laenge + Laenge / 20 + 1);
        for (qint64 i = 0; i < Laenge; ++i) {
            if (Daten[i] == '\n' && FLetztes != '\r')
                Aus.append('\r');
            Aus.append(Daten[i]);
            FLetztes = Daten[i];
        }
        return FZiel.write(Aus) == Aus.size() ? Laenge : -1;
    }

private:
    QIODevice &FZiel;
    char FLetztes = 0;
};

} // namespace

QString TFDatentransfer::HttpGetURL(const QString &URL, bool *Erfolg)
{
    QByteArray Body;
    const Net::TErgebnis E = Net::HttpGet(HubUrl(URL), Body, HttpOptionen());
    const bool Ok = E.Ok && E.Status < 300;
    if (Erfolg)
        *Erfolg = Ok;
    QString Antwort;
    if (!Ok) {
        const int Code = E.Ok ? E.Status : E.CurlCode;
        const QString Text = E.Ok ? QStringLiteral("Der Server antwortet mit %1.").arg(E.Status) : E.Fehler;
        Protokoll(QStringLiteral("HttpGetURL(") + QString::number(Code) + QStringLiteral("): ") + Text, true);
    } else {
        Antwort = FromCp1252(Body);
    }
    if (cbDetails->isChecked()) {
        Protokoll(QStringLiteral("<<<< BEGINN DUMP <<<<"));
        Protokoll(Antwort);
        Protokoll(QStringLiteral("<<<< ENDE DUMP <<<<"));
    }
    return Antwort;
}

bool TFDatentransfer::HttpDownload(const QString &URL, const QString &Datei)
{
    // written under a temporary name and renamed when complete: a failed
    // download leaves no part of the file
    const auto Laden = [&]() -> std::pair<bool, QString> {
        if (!UseIndy && cbAlternativerDownload->isChecked()) {
            const QString Teil = Datei + QStringLiteral(".teil");
            QFile::remove(Teil);
            const bool Ok = InetDownloadDatei(URL, Teil, nullptr, nullptr, nullptr, nullptr, nullptr, false, HttpOptionen());
            if (Ok) {
                QFile::remove(Datei);
                if (QFile::rename(Teil, Datei))
                    return {true, QString()};
            }
            QFile::remove(Teil);
            return {false, QStringLiteral("Die Datei wurde nicht vollständig geladen.")};
        }
        QSaveFile Ziel(Datei);
        if (!Ziel.open(QIODevice::WriteOnly))
            return {false, QStringLiteral("Die Datei kann nicht angelegt werden: ") + Datei};
        const Net::TErgebnis E = Net::HttpGetDatei(URL, Ziel, HttpOptionen());
        if (!E.Ok || E.Status >= 300) {
            Ziel.cancelWriting();
            return {false, E.Ok ? QStringLiteral("Der Server antwortet mit %1.").arg(E.Status) : E.Fehler};
        }
        if (!Ziel.commit())
            return {false, QStringLiteral("Die Datei kann nicht geschrieben werden: ") + Datei};
        return {true, QString()};
    };

    auto [Ok, Grund] = Laden();
    if (!Ok && !UseIndy) {
        if (DownloadFehler++ == 0) {
            Protokoll(QStringLiteral("Unerwartete Antwort. Starte Aufruf erneut..."), true);
            std::tie(Ok, Grund) = Laden();
            if (!Ok)
                Protokoll(QStringLiteral("Fehler beim Datentransfer"), true);
        } else {
            Protokoll(QStringLiteral("Fehler beim Datentransfer"), true);
        }
    }
    if (!Ok)
        Protokoll(QStringLiteral("  ") + Grund);
    else if (!UseIndy && DownloadLaeuft)
        Protokoll(QStringLiteral("Datentransfer erfolgreich!"), true);
    OkMark = Ok;
    return Ok;
}

void TFDatentransfer::ListServerOrdner(const QString &Basis, const QString &Ordner, TUpdateArr &Liste, int Art,
                                       const QString &Unr, const QString &Ken, const QString &Usr)
{
    Liste.clear();
    QString URL;
    if (Art == haPreise)
        URL = Basis + QStringLiteral("/preise.php?usr=") + Wert(Usr) + QStringLiteral("&ken=") + Wert(Ken)
              + QStringLiteral("&unr=") + Wert(Unr) + QStringLiteral("&isco=")
              + ((EigenerDepotStatus & 0x10) ? QStringLiteral("1") : QStringLiteral("0"));
    else if (Art == haPickupXml)
        URL = AbholHost + QStringLiteral("/listdirfilter.php?folder=outgoing&depotstr=") + Wert(FmtZahl4(EigeneStatNr))
              + QStringLiteral("&depotpos=6&depotlen=4");
    else
        URL = Basis + QStringLiteral("/listdir.php?folder=") + Wert(Ordner + QStringLiteral("/")) + Anmeldung(Usr, Ken, Unr);

    QString Antwort = HttpGetURL(URL);
    if (Antwort.contains(QLatin1String("Login Fehler"))) {
        ShowMessageBox(QStringLiteral("Login ist fehlgeschlagen"), mtError, mbCancel);
        Abgelehnt = true;
        return;
    }
    const auto Dump = [this](const QString &Text) {
        Protokoll(QStringLiteral("Beginn Dump:"), true);
        Protokoll(Text, true);
        Protokoll(QStringLiteral("Ende Dump"), true);
    };
    if (cbErweitertesProtokoll->isChecked())
        Dump(Antwort);
    if (Antwort.contains(QLatin1Char('<'))) {
        // an error page: asked once more
        Antwort = HttpGetURL(URL);
        const bool Fehlerseite = Antwort.contains(QLatin1Char('<')) || Antwort.contains(QLatin1String("Login Fehler"));
        if (Fehlerseite || cbErweitertesProtokoll->isChecked())
            Dump(Antwort);
        if (Fehlerseite) {
            Abgelehnt = true;
            return;
        }
    }
    Liste = ParseHubListe(Antwort, [this, Art](const QString &Name) { return ListenFilter(Art, Name); });
}

void TFDatentransfer::LadeServerDatei(const QString &URL, const QString &DateiName, const QString &Zielordner,
                                      const QDateTime &Datum, bool AlsText)
{
    DownloadLaeuft = true;
    OkMark = true;
    const QString Url = EscapeDownloadUrl(URL);
    laAktDownload->setText(QStringLiteral("Lade ") + DateiName + QStringLiteral("..."));
    QCoreApplication::processEvents();
    if (!IstSichererDateiName(DateiName)) {
        Protokoll(QStringLiteral("Ungültiger Dateiname vom Server: ") + DateiName, true);
        OkMark = false;
        laAktDownload->clear();
        DownloadLaeuft = false;
        return;
    }
    QString Ordner = Zielordner;
    if (!Ordner.endsWith(QLatin1Char('/')))
        Ordner += QLatin1Char('/');
    QDir().mkpath(Ordner);
    const QString Lokal = Ordner + DateiName;

    const QFileInfo Vorhanden(Lokal);
    if (Vorhanden.exists() && Vorhanden.lastModified() > Datum) {
        Protokoll(QStringLiteral("Überspringe Datei ") + Lokal + QStringLiteral(" (Alt/Neu = ")
                  + Vorhanden.lastModified().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")) + QStringLiteral("/")
                  + Datum.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")) + QStringLiteral(")"));
        laAktDownload->clear();
        DownloadLaeuft = false;
        return;
    }

    if (AlsText) {
        // into the file as it arrives, with CR LF; a failed request is no empty
        // file: the file stays on the hub
        QSaveFile Ziel(Lokal);
        Net::TErgebnis E;
        if (Ziel.open(QIODevice::WriteOnly)) {
            TCrLfZiel MitCrLfZiel(Ziel);
            E = Net::HttpGetDatei(Url, MitCrLfZiel, HttpOptionen());
        } else {
            E.Fehler = QStringLiteral("Die Datei kann nicht angelegt werden: ") + Lokal;
        }
        OkMark = E.Ok && E.Status < 300;
        if (OkMark) {
            OkMark = Ziel.commit();
        } else {
            Ziel.cancelWriting();
            Protokoll(QStringLiteral("HttpGetURL(") + QString::number(E.Ok ? E.Status : E.CurlCode)
                          + QStringLiteral("): ")
                          + (E.Ok ? QStringLiteral("Der Server antwortet mit %1.").arg(E.Status) : E.Fehler),
                      true);
        }
        QFile Geladen(Lokal);
        if (OkMark && cbDetails->isChecked() && Geladen.size() <= Net::MaxAntwortImSpeicher
            && Geladen.open(QIODevice::ReadOnly)) {
            Protokoll(QStringLiteral("<<<< BEGINN DUMP <<<<"));
            Protokoll(FromCp1252(Geladen.readAll()));
            Protokoll(QStringLiteral("<<<< ENDE DUMP <<<<"));
        }
    } else {
        OkMark = HttpDownload(Url, Lokal);
    }
    if (QFileInfo::exists(Lokal) && OkMark)
        SetFileDates(Lokal, Datum, Datum, Datum);
    laAktDownload->clear();
    DownloadLaeuft = false;
}

void TFDatentransfer::LoescheServerDatei(const QString &DateiName, const QString &Ordner, const THostInfo &HostInfo)
{
    HttpGetURL(HostInfo.Basis + QStringLiteral("/delwhp.php?folder=") + Wert(Ordner.toLower() + QStringLiteral("/"))
               + Anmeldung(HostInfo.Usr, HostInfo.Ken, HostInfo.Unr) + QStringLiteral("&dati=") + Wert(DateiName));
}

void TFDatentransfer::LoescheAbholDatei(const QString &DateiName, const QString &Ordner)
{
    HttpGetURL(AbholHost + QStringLiteral("/delep.php?folder=") + Wert(Ordner) + QStringLiteral("&datei=")
               + Wert(DateiName));
}

bool TFDatentransfer::DateiImEingang(const QString &Basis, const QString &Ordner, const QString &DateiName,
                                     const QString &Unr, const QString &Ken, const QString &Usr)
{
    QString Antwort = HttpGetURL(Basis + QStringLiteral("/listdir.php?folder=") + Wert(Ordner + QStringLiteral("/"))
                                 + Anmeldung(Usr, Ken, Unr));
    if (!Antwort.contains(QLatin1Char(';')))
        return false;
    for (;;) {
        const qsizetype P = Antwort.indexOf(QLatin1Char(';'));
        if (P < 0)
            return false;
        const QString Eintrag = Antwort.left(P).trimmed();
        Antwort.remove(0, P + 1);
        // date, blank, time, blank: 20 characters; then size, blank, name
        const QString Rest = Eintrag.mid(20);
        const qsizetype Blank = Rest.indexOf(QLatin1Char(' '));
        const QString Name = Blank >= 0 ? Rest.mid(Blank + 1) : QString();
        if (!Name.isEmpty() && Name.compare(DateiName, Qt::CaseInsensitive) == 0) {
            Protokoll(QStringLiteral("Eine gleichnamige Datei steht noch im Eingangsordner!"), true);
            return true;
        }
    }
}
