// Shared country, time and amount texts, payment terms, the event log and
// the program folders.

#include "data/QovDivTexte.h"

#include "base/NV_Datum.h"
#include "base/NV_Div.h"
#include "platform/sys/Folders.h"
#include "platform/text/Codepage.h"

#include <QDateTime>
#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QLocale>
#include <QScreen>

#include <sys/file.h>

namespace {

QString Zwei(int n) { return QStringLiteral("%1").arg(n, 2, 10, QChar('0')); }

const QLocale &Deutsch()
{
    static const QLocale L(QLocale::German, QLocale::Germany);
    return L;
}

} // namespace

// ---- country and place texts ----

QString FmtPlzDE(const QString &Land, const QString &Plz)
{
    if (Land != QLatin1String("D") && Land != QLatin1String("DE"))
        return Plz;
    QString Ergebnis = Plz;
    while (Ergebnis.length() <= 4)
        Ergebnis.prepend(QLatin1Char('0'));
    return Ergebnis;
}

QString LandKennzToISO(const QString &Land)
{
    static const QHash<QString, QString> Tabelle = {
        {"A", "AT"},   {"AFG", "AF"}, {"B", "BE"},   {"F", "FR"},   {"L", "LU"},  {"AUS", "AU"}, {"BRU", "BN"},
        {"VRC", "CN"}, {"E", "ES"},   {"H", "HU"},   {"IND", "IN"}, {"I", "IT"},  {"J", "JP"},   {"K", "KH"},
        {"ROK", "KR"}, {"LAO", "LA"}, {"CL", "LK"},  {"MAL", "MY"}, {"NEP", "NP"}, {"RP", "PH"}, {"P", "PT"},
        {"SGP", "SG"}, {"SLO", "SI"}, {"T", "TH"},   {"ROC", "TW"},
    };
    const QString Code = Land.toUpper().trimmed();
    return Tabelle.value(Code, Code);
}

QString FmtLabelStation(const QString &Station)
{
    const QString t = Station.trimmed();
    if (t.isEmpty())
        return QStringLiteral("L__?");
    for (const QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return t;
    return t.rightJustified(4, QChar('0'));
}

int GetLabelDepotNr(int StatNr)
{
    switch (StatNr) {
    case 7: return 530;
    case 11: return 911;
    case 13: return 471;
    case 15: return 615;
    case 17: return 317;
    case 62: return 962;
    case 67: return 967;
    case 75: return 755;
    case 90: return 91;
    case 92: return 992;
    case 115: return 815;
    case 126: return 926;
    default: return StatNr;
    }
}

int GetPickupProduktID(int ProduktID) { return ProduktID == 0 ? 22 : ProduktID; }

// ---- time texts ----

QString FmtStundeVoll(int Stunde) { return Zwei(Stunde) + QStringLiteral(":00"); }

QString FmtStundeVollEx(int Stunde) { return FmtStundeVoll(Stunde); }

QString FmtUhrzeit(int Zeit, bool NullZeigen)
{
    if (Zeit == 0 && !NullZeigen)
        return {};
    if (Zeit <= 23)
        return FmtStundeVoll(Zeit);
    return Zwei(Zeit / 100) + QLatin1Char(':') + Zwei(Zeit % 100);
}

QString FmtZeitfenster(int Von, int Bis, bool NullZeigen)
{
    const bool MitVon = Von >= 0 && (NullZeigen || Von != 0);
    const bool MitBis = Bis >= 0 && (NullZeigen || Bis != 0);
    QString Ergebnis;
    if (MitVon)
        Ergebnis = FmtUhrzeit(Von, true) + QLatin1Char('-');
    if (MitBis)
        Ergebnis += FmtUhrzeit(Bis, true);
    return Ergebnis;
}

QString FmtZeitfensterStr(const QString &Von, const QString &Bis, bool NullZeigen)
{
    const auto Zahl = [](const QString &Text) {
        bool ok = false;
        const int n = Text.trimmed().toInt(&ok);
        return ok ? n : -1;
    };
    return FmtZeitfenster(Zahl(Von), Zahl(Bis), NullZeigen);
}

QString FmtUhrzeit4(int Zeit)
{
    const QString t = QString::number(Zeit);
    switch (t.length()) {
    case 1: return QLatin1Char('0') + t + QStringLiteral("00");
    case 2: return t + QStringLiteral("00");
    case 3: return QLatin1Char('0') + t;
    default: return t;
    }
}

int StundeZuHHMM(int Zeit) { return Zeit <= 23 ? Zeit * 100 : Zeit; }

// ---- amount and marker texts ----

namespace {
const QString BestMarke = QStringLiteral("_BEST_=");
}

QString FmtBestWert(double Betrag) { return BestMarke + QString::number(Betrag, 'f', 2); }

bool IstBestWert(const QString &Text) { return Text.startsWith(BestMarke); }

bool ParseBestWert(const QString &Text, bool &Marker, double &Betrag)
{
    Betrag = 0;
    Marker = IstBestWert(Text);
    if (!Marker)
        return false;
    QString Rest = Text.mid(BestMarke.length());
    Rest.replace(QLatin1Char('.'), QLatin1Char(','));
    bool ok = false;
    const double Wert = Deutsch().toDouble(Rest.trimmed(), &ok);
    if (ok)
        Betrag = Wert;
    return ok;
}

QString FilterZeichen(const QString &Text)
{
    QString Ergebnis = Text;
    for (QChar &c : Ergebnis) {
        switch (c.unicode()) {
        case '"':
        case '\'':
        case '*':
        case ';':
        case 96:     // grave accent
        case 0x20AC: // euro sign (code 128 of Windows-1252)
        case 0x0080:
        case 0x00B4: // spacing acute accent (code 180)
            c = QLatin1Char(' ');
            break;
        default:
            break;
        }
    }
    return Ergebnis;
}

QString StripQuotes(const QString &Text)
{
    if (!Text.startsWith(QLatin1Char('"')))
        return Text;
    QString Rest = Text.mid(1);
    if (!Rest.isEmpty() && Rest.endsWith(QLatin1Char('"')))
        Rest.chop(1);
    return Rest;
}

QString MakeVersionsKennung(const QString &Erster, const QString &Zweiter)
{
    return Erster + QLatin1Char('/') + QLatin1Char('4') + QLatin1Char('/') + Zweiter;
}

QDate GetZahlungszielDatum(int Tage, const QDate &ReDatum)
{
    Word Tag = static_cast<Word>(ReDatum.day()), Monat = static_cast<Word>(ReDatum.month()),
         Jahr = static_cast<Word>(ReDatum.year());
    SkipToArbeitstag(Tag, Monat, Jahr, Tage);
    return QDate(Jahr, Monat, Tag);
}

QString FmtZahlungsziel(int Tage, const QDate &ReDatum, double SkontoProzent, double SkontoBetrag)
{
    QString Ergebnis = QStringLiteral("Zahlbar bis zum ") + GetZahlungszielDatum(Tage, ReDatum).toString("dd.MM.yyyy");
    if (SkontoProzent > 0.1) {
        // "0.#": at most one decimal, none when it is 0.
        QString Prozent = Deutsch().toString(SkontoProzent, 'f', 1);
        if (Prozent.endsWith(QStringLiteral(",0")))
            Prozent.chop(2);
        Ergebnis += QStringLiteral(" abzgl. ") + Prozent + QStringLiteral(" % Skonto (")
                    + Deutsch().toString(SkontoBetrag, 'f', 2) + QStringLiteral(" €).");
    } else {
        Ergebnis += QStringLiteral(" rein netto.");
    }
    return Ergebnis;
}

// ---- log and folders ----

QString ProtokollDateiName()
{
    const QString Ordner = Folders::DataFolder();
    if (Ordner.isEmpty())
        return {};
    return Ordner + (Ordner.endsWith(QLatin1Char('/')) ? QString() : QStringLiteral("/"))
           + QStringLiteral("Trambelware.Log");
}

void WriteProtokoll(const QString &Text)
{
    const QString Datei = ProtokollDateiName();
    if (Datei.isEmpty())
        return;
    QFile f(Datei);
    // Append creates a missing file; when that fails too the line is lost.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    ::flock(f.handle(), LOCK_EX);
    const QString Zeile = Jetzt().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"))
                          + QStringLiteral(": ") + Text + QStringLiteral("\r\n");
    f.write(ToCp1252(Zeile));
    f.flush();
    ::flock(f.handle(), LOCK_UN);
}

namespace {
QString DatenUnterordner(const QString &Name)
{
    QString Ordner = Folders::DataFolder();
    if (!Ordner.isEmpty() && !Ordner.endsWith(QLatin1Char('/')))
        Ordner += QLatin1Char('/');
    return Ordner + Name + QLatin1Char('/');
}
} // namespace

QString ClearingVerzeichnis() { return DatenUnterordner(QStringLiteral("Clearing")); }

QString NeuigkeitenVerzeichnis() { return DatenUnterordner(QStringLiteral("Neuigkeiten")); }

double BildschirmFaktor()
{
    const QScreen *s = QGuiApplication::primaryScreen();
    return (s ? s->geometry().width() : 800) / 800.0;
}
