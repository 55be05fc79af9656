#include "data/AllgFunktionen.h"

#include "base/Msgdlg.h"
#include "base/NV_Datum.h"
#include "data/Funktionen.h"
#include "data/Globals.h"
#include "platform/db/Dataset.h"
#include "platform/text/Codepage.h"
#include "records/KdModAbsender.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QTableView>
#include <QStyle>
#include <QTableWidget>
#include <QFontMetrics>
#include <QLocale>
#include <cmath>

// ---- messages ----

void ShowInfoMeldung(const QString &Text) { ShowMessageBox(Text, mtInformation, mbOK); }
void ShowInfo(const QString &Text) { ShowInfoMeldung(Text); }
void ShowFehlerMeldung(const QString &Text) { ShowMessageBox(Text, mtError, mbCancel); }
void ShowFehler(const QString &Text) { ShowFehlerMeldung(Text); }

// ---- numbers, amounts and dates ----

namespace {

// German number with thousands separators and the given decimals.
QString DeutscheZahl(double x, int Nachkomma)
{
    static const QLocale de(QLocale::German, QLocale::Germany);
    return de.toString(x, 'f', Nachkomma);
}

// x rounded to n significant digits.
double Signifikant(double x, int n)
{
    if (x == 0.0 || !std::isfinite(x))
        return x;
    const int Stellen = n - 1 - static_cast<int>(std::floor(std::log10(std::fabs(x))));
    const double Faktor = std::pow(10.0, Stellen);
    return std::round(x * Faktor) / Faktor;
}

} // namespace

QString FmtEuro(double x) { return DeutscheZahl(Signifikant(x, 7), 2) + " EUR"; }

QString GetWaehrungText() { return QStringLiteral(" EUR"); }

QString FmtNNEuro(double x) { return "NN " + DeutscheZahl(x, 2) + " EUR "; }

QString StripNNEuro(const QString &Text, double x)
{
    const QString Mit = FmtNNEuro(x);
    const QString Ohne = Mit.left(Mit.length() - 1);
    if (Text.startsWith(Mit))
        return Text.mid(Mit.length()).left(255);
    if (Text.startsWith(Ohne))
        return Text.mid(Ohne.length()).left(255);
    return Text;
}

QString FmtZahl2(double x) { return QString::number(x, 'f', 2); }
QString FmtZahl5(double x) { return QString::number(x, 'f', 5); }

namespace {
QString Nullen(int n, int Breite)
{
    if (n < 0)
        return QString::number(n);
    return QStringLiteral("%1").arg(n, Breite, 10, QChar('0'));
}
} // namespace

QString FmtZahl3(int n) { return Nullen(n, 3); }
QString FmtZahl4(int n) { return Nullen(n, 4); }
QString FmtZahl8(int n) { return Nullen(n, 8); }

QString NormIntStr(const QString &Text)
{
    bool ok = false;
    const int n = Text.trimmed().toInt(&ok);
    return ok ? QString::number(n) : QStringLiteral("-1");
}

int ZiffernToInt(const QString &Text)
{
    QString Ziffern;
    for (QChar c : Text)
        if (c >= '0' && c <= '9')
            Ziffern += c;
    bool ok = false;
    const int n = Ziffern.toInt(&ok);
    return ok ? n : 0;
}

double RoundBetrag(double x)
{
    const double Cent = x * 100.0;
    const double Ganz = std::trunc(Cent);
    const double Rest = Cent - Ganz;
    return (Rest >= 0.5 ? Ganz + 1.0 : Ganz) / 100.0;
}

double NullBeiCentRest(double x) { return x <= 0.02 ? 0.0 : x; }

QString GetWaehrung(const QDate &Datum) { return Datum < QDate(2002, 1, 1) ? "DM" : "EUR"; }
QString GetWaehrungHeute() { return GetWaehrung(Heute()); }

QDate GetNullDatum() { return QDate(1990, 1, 1); }

QString FmtDatum(const QDate &Datum) { return Datum.toString("dd.MM.yyyy"); }

QString FmtDatumZeit(const QDateTime &DatumZeit) { return DatumZeit.toString("dd.MM.yyyy hh:mm:ss"); }

QString FmtDatumUhrzeit(const QDate &Datum, const QTime &Zeit)
{
    return FmtDatumZeit(QDateTime(Datum, Zeit));
}

QString FmtDatumUhrzeit(const QDateTime &Datum, const QDateTime &Zeit)
{
    return FmtDatumUhrzeit(Datum.date(), Zeit.time());
}

QDateTime StrToDatumZeit(const QString &Text)
{
    const QString t = Text.trimmed();
    for (const char *Format : {"dd.MM.yyyy hh:mm:ss", "d.M.yyyy h:m:s", "dd.MM.yyyy hh:mm", "d.M.yyyy h:m"}) {
        const QDateTime dt = QDateTime::fromString(t, Format);
        if (dt.isValid())
            return dt;
    }
    for (const char *Format : {"dd.MM.yyyy", "d.M.yyyy"}) {
        const QDate d = QDate::fromString(t, Format);
        if (d.isValid())
            return QDateTime(d, QTime(0, 0));
    }
    return QDateTime();
}

QString DatumZeitToStr(const QDateTime &DatumZeit) { return FmtDatumZeit(DatumZeit); }
QString DatumToStr(const QDate &Datum) { return FmtDatum(Datum); }

QString BoolToText(bool Flag) { return Flag ? "True" : "False"; }
bool IsTrue(uint8_t Wert) { return Wert != 0; }
bool IsAssigned(int64_t Wert) { return Wert != 0; }

// ---- texts ----

QString ReplaceSemikolon(const QString &Text) { return QString(Text).replace(';', ','); }

QString EntferneLeerzeichen(const QString &Text) { return QString(Text).remove(' '); }

QString RightStrTrim(const QString &Text, int n)
{
    const QString t = Text.trimmed();
    return n >= t.length() ? t : t.right(qMax(0, n));
}

QString FilterZiffern(const QString &Text, bool MitBuchstaben)
{
    QString Ergebnis;
    for (QChar c : Text.toUpper())
        if ((c >= '0' && c <= '9') || (MitBuchstaben && c >= 'A' && c <= 'Z'))
            Ergebnis += c;
    return Ergebnis;
}

QString DoppelAmpersand(const QString &Text) { return QString(Text).replace("&", "&&"); }

QByteArray StrToOem(const QString &Text)
{
    return ToCp850(Text.left(254));
}

namespace {
// OEM code -> ANSI code of the seven umlauts.
const struct { unsigned char Oem, Ansi; } UmlautTabelle[] = {
    {142, 196}, {153, 214}, {154, 220}, {132, 228}, {148, 246}, {129, 252}, {225, 223}};
} // namespace

QByteArray OemUmlauteToAnsi(const QByteArray &Text)
{
    QByteArray Ergebnis = Text;
    for (char &c : Ergebnis)
        for (const auto &u : UmlautTabelle)
            if (static_cast<unsigned char>(c) == u.Oem) {
                c = static_cast<char>(u.Ansi);
                break;
            }
    return Ergebnis;
}

QString OemUmlauteToAnsi(const QString &Text)
{
    // A text read as Windows-1252 carries the OEM codes as their 1252 characters;
    // one read as Latin-1 as the control characters of the same codes.
    static const struct { char16_t Von1252, VonLatin1, Nach; } Tabelle[] = {
        {0x017D, 0x008E, 0x00C4}, {0x2122, 0x0099, 0x00D6}, {0x0161, 0x009A, 0x00DC},
        {0x201E, 0x0084, 0x00E4}, {0x201D, 0x0094, 0x00F6}, {0x0081, 0x0081, 0x00FC},
        {0x00E1, 0x00E1, 0x00DF}};
    QString Ergebnis = Text;
    for (QChar &c : Ergebnis)
        for (const auto &u : Tabelle)
            if (c.unicode() == u.Von1252 || c.unicode() == u.VonLatin1) {
                c = QChar(u.Nach);
                break;
            }
    return Ergebnis;
}

QString HtmlToText(const QString &Text)
{
    QString Ergebnis;
    int i = 0;
    while (i < Text.length()) {
        const QChar c = Text.at(i);
        if (c != '<') {
            Ergebnis += c;
            ++i;
            continue;
        }
        const int Ende = Text.indexOf('>', i + 1);
        if (Ende < 0) { // no closing bracket: keep the rest as it is
            Ergebnis += Text.mid(i);
            break;
        }
        if (Text.mid(i, Ende - i + 1).compare("<BR>", Qt::CaseInsensitive) == 0)
            Ergebnis += '\n';
        i = Ende + 1;
    }
    return Ergebnis;
}

void FillStrings(QStringList &Liste, const QStringList &Texte)
{
    Liste.clear();
    Liste << Texte;
}

// ---- postcodes and consignment texts ----

QString FmtPlz5(const QString &Plz) { return Plz.rightJustified(5, '0'); }

QString FmtPlzLand(const QString &Plz, const QString &Land)
{
    return Land.trimmed().toUpper() == "D" ? FmtPlz5(Plz) : Plz;
}

void SplitPlz(const QString &Plz, const QString &Ort, QString &Ziffern, QString &Rest)
{
    const QString p = EntferneLeerzeichen(Plz);
    int Ende = p.length();
    while (Ende > 0 && !p.at(Ende - 1).isDigit())
        --Ende;
    Ziffern = FmtPlz5(p.left(Ende));
    const QString Zusatz = p.mid(Ende);
    Rest = Zusatz.isEmpty() ? Ort : Zusatz + " " + Ort;
}

QString GetPlzZiffernTeil(const QString &Plz, const QString &Ort)
{
    QString z, r;
    SplitPlz(Plz, Ort, z, r);
    return z;
}

QString GetPlzOrtTeil(const QString &Plz, const QString &Ort)
{
    QString z, r;
    SplitPlz(Plz, Ort, z, r);
    return r;
}

QString MakePaketNr(const QString &AuftrNr, int PaketNr, int PaketAnzahl)
{
    return AuftrNr.rightJustified(12, '0') + Nullen(PaketNr, 2) + Nullen(PaketAnzahl, 2);
}

double BerechneVolumenGewicht(double Laenge, double Breite, double Hoehe, double Divisor)
{
    if (Divisor <= 0)
        Divisor = VolumenFaktor;
    if (Divisor <= 0)
        Divisor = 6000;
    return Laenge * Breite * Hoehe / Divisor;
}

// ---- files and folders ----

bool CheckPfade(const QStringList &Ordner)
{
    for (const QString &o : Ordner)
        if (!CheckPfad(o))
            return false;
    return true;
}

void UFunktionen::SplitDateiName(const QString &Pfad, QString &Ordner, QString &Name, QString &Ext)
{
    const int Trenner = qMax(Pfad.lastIndexOf('/'), Pfad.lastIndexOf('\\'));
    Ordner = Pfad.left(Trenner + 1);
    const QString Datei = Pfad.mid(Trenner + 1);
    const int Punkt = Datei.lastIndexOf('.');
    Ext = Punkt >= 0 ? Datei.mid(Punkt) : QString();
    Name = Ext.isEmpty() ? Datei : Datei.left(Datei.indexOf(Ext));
}

qint64 GetDateiGroesse(const QString &Datei)
{
    QFile f(Datei);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    return f.size();
}

int GetDateienGroesse(const QString &Ordner, const QString &Maske, qint64 &Gesamt, int &Anzahl)
{
    Gesamt = 0;
    Anzahl = 0;
    QDir d(Ordner);
    const QFileInfoList Dateien =
        d.entryInfoList(QStringList{Maske}, QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QFileInfo &fi : Dateien) {
        ++Anzahl;
        Gesamt += GetDateiGroesse(fi.absoluteFilePath());
    }
    return Anzahl;
}

void AutoSizeGridSpalten(QTableWidget *Grid)
{
    if (!Grid)
        return;
    // the text in each cell's own font, with the margins the view draws around it
    const int Rand = 2 * (Grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, Grid) + 1);
    for (int c = 0; c < Grid->columnCount(); ++c) {
        int Breite = 0;
        for (int r = 0; r < Grid->rowCount(); ++r)
            if (const QTableWidgetItem *it = Grid->item(r, c))
                Breite = qMax(Breite, QFontMetrics(it->data(Qt::FontRole).isValid() ? it->font() : Grid->font())
                                          .horizontalAdvance(it->text()));
        Grid->setColumnWidth(c, Breite + Rand + 4);
    }
}

void ScaleGridSpalten(QTableView *Grid)
{
    if (!Grid)
        return;
    const QScreen *s = QGuiApplication::primaryScreen();
    const int Bildschirm = s ? s->geometry().width() : 800;
    for (int c = 0; c < Grid->horizontalHeader()->count(); ++c)
        Grid->setColumnWidth(c, qRound(Grid->columnWidth(c) * double(Bildschirm) / 800.0));
}

// ---- special services ----

namespace {
struct SonderLstgName { int64_t Bit; const char *De, *Fr, *Kurz; };
const SonderLstgName SonderLstgNamen[] = {
    {1, "Messeservice", "Service foire", "Messeservice"},
    {2, "Adressenservice", "Service adresse", "Adressservice"},
    {4, "Verpackungsservice", "Service d´emballage", "Verpackung"},
    {8, "Persönliche Übergabe", "Remise personnel", "Pers.Übergabe"},
    {16, "Neuer Rg.-Empfänger", "Neuer Rg.-Empfänger", "Neuer Rg.-Empf."},
    {32, "Rechnungsbearbeitung", "Rechnungsbearbeitung", "Rg.bearbeitung"},
    {64, "Tiertransport", "Transport d´animaux", "Tiertransport"},
    {128, "Fehlanfahrt", "Course erronnée", "Fehlanfahrt"},
    {256, "Freie definiert", "Freie definiert", "Frei definiert"},
    {512, "Spätabholung", "Enlèvement tardi", "Spätabholung"},
    {1024, "Versicherung", "Assurance", "Versicherung"},
    {2048, "Nachnahme", "Contre remboursement", "Nachnahme"},
    {4096, "Keine altern. Zustellung", "Keine altern. Zustellung", "KaZ"},
    {8192, "Briefkasten erlaubt", "Briefkasten erlaubt", "BK"},
    {16384, "Wartezeit", "Heuve d´attende", "Wartezeit"},
    {32768, "Retoure", "Retoure", "Retoure"},
    {65536, "Nachbearbeitung", "Nachbearbeitung", "Nachbearbeitung"},
    {131072, "Fehl-Avis", "Fehl-Avis", "Fehl-Avis"},
    {262144, "Day Direkt", "Day Direkt", "Day Direkt"},
    {524288, "WarenHandel", "WarenHandel", "WarenHandel"},
};

const SonderLstgName *FindeSonderLstg(int64_t Bit)
{
    for (const auto &s : SonderLstgNamen)
        if (s.Bit == Bit)
            return &s;
    return nullptr;
}
} // namespace

QString GetSonderLstgName(int64_t Bit)
{
    const SonderLstgName *s = FindeSonderLstg(Bit);
    return s ? QString::fromUtf8(s->De) : QString();
}

QString GetSonderLstgNameFR(int64_t Bit)
{
    const SonderLstgName *s = FindeSonderLstg(Bit);
    if (!s)
        return QString();
    return QString::fromUtf8(RechnungsVariante == 1 ? s->Fr : s->De);
}

QString GetSonderLstgKurz(int64_t Bit)
{
    const SonderLstgName *s = FindeSonderLstg(Bit);
    return s ? QString::fromUtf8(s->Kurz) : QString();
}

// ---- exchange file names ----

namespace {
QString NurDateiName(const QString &Datei)
{
    const int Trenner = qMax(Datei.lastIndexOf('/'), Datei.lastIndexOf('\\'));
    return Datei.mid(Trenner + 1).toUpper();
}

bool NurZiffern(const QString &t)
{
    if (t.isEmpty())
        return false;
    for (QChar c : t)
        if (c < '0' || c > '9')
            return false;
    return true;
}
} // namespace

bool IstStationsReportDatei(const QString &Datei, int Station)
{
    const QString n = NurDateiName(Datei);
    if (n.length() < 8 || !NurZiffern(n.left(8)) || n.left(4) != FmtZahl4(Station))
        return false;
    const int Punkt = n.lastIndexOf('.');
    const QString Ext = Punkt >= 0 ? n.mid(Punkt) : QString();
    return Ext == ".QRP" || Ext == ".ZIP";
}

bool IstStationsDatei(const QString &Datei)
{
    const QString n = NurDateiName(Datei);
    return n.length() >= 5 && NurZiffern(n.left(3)) && n.mid(3, 2) == " #";
}

int GetStationAusDatei(const QString &Datei)
{
    return IstStationsDatei(Datei) ? NurDateiName(Datei).left(3).toInt() : -1;
}

bool IstNewsDatei(const QString &Datei)
{
    const QString n = NurDateiName(Datei);
    if (!n.startsWith("NEWS_") || n.length() < 8)
        return false;
    bool ok = false;
    const int Nr = n.mid(5, 3).toInt(&ok);
    return ok && Nr > 0;
}

int GetNewsNr(const QString &Datei)
{
    if (!IstNewsDatei(Datei))
        return -1;
    QString t = NurDateiName(Datei).mid(5);
    while (!t.isEmpty() && !NurZiffern(t))
        t.chop(1);
    bool ok = false;
    const int Nr = t.toInt(&ok);
    return ok ? Nr : -1;
}

QString MakeNewsDateiName(int Nr) { return "News_" + FmtZahl3(Nr) + ".RTF"; }

// ---- SQL fragments ----

QString MakeSqlConvert(const QString &Ausdruck, const QString &Typ)
{
    return "CONVERT(" + Typ + ", " + Ausdruck + ")";
}

QString MakeSqlConcat(const QStringList &Spalten)
{
    QStringList Teile;
    for (const QString &s : Spalten)
        Teile << "RTRIM(" + s + ")";
    return Teile.join(" + ");
}

// ---- script placeholders ----

QString ErsetzePlatzhalterZeile(const QString &Zeile, int Station,
                                const std::function<QString(const QString &)> &Spaltenwert)
{
    QString Ergebnis = Zeile;
    int Start = 0;
    for (;;) {
        const int p = Ergebnis.indexOf("@@", Start);
        if (p < 0)
            break;
        int e = p + 2;
        while (e < Ergebnis.length() && (Ergebnis.at(e).isLetterOrNumber() || Ergebnis.at(e) == '_'))
            ++e;
        const QString Name = Ergebnis.mid(p + 2, e - p - 2).toUpper();
        QString Wert;
        if (Name == "_4_STATION") {
            Wert = FmtZahl4(Station);
            if (Wert.startsWith("00"))
                Wert = Wert.mid(2);
        } else if (Name == "_STATION") {
            Wert = FmtZahl4(Station);
        } else {
            Wert = Spaltenwert(Name); // throws when the column is missing
        }
        Ergebnis.replace(p, e - p, Wert);
        // go on behind the value, so a value holding "@@" is not read again
        Start = p + Wert.length();
    }
    return Ergebnis;
}

int GetSkriptStation(TQuery &Query) { return Query.FieldByName("StNr").AsInteger(); }

bool ReplacePlatzhalter(TQuery &Query, QStringList &Zeilen)
{
    try {
        const int Station = GetSkriptStation(Query);
        QStringList Neu;
        for (const QString &z : Zeilen)
            Neu << ErsetzePlatzhalterZeile(z, Station, [&Query](const QString &Name) {
                return Query.FieldByName(Name).AsString();
            });
        Zeilen = Neu;
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

void FreeKdModAbsenderFeld()
{
    KdModAbsenderFeld.clear();
    KdModAbsenderAnzahl = 0;
}

void ClearPackStueckArray(PackStueckArray &Liste) { Liste.clear(); }
