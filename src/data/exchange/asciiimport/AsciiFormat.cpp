#include "data/exchange/asciiimport/AsciiFormat.h"

#include "data/AllgFunktionen.h"
#include "data/Globals.h"
#include "data/exchange/AsciiFelder.h"
#include "platform/ini/IniFile.h"

const std::array<FmtRecTyp, AsciiFeldAnzahl> AsciiFeldKatalog = {{
    {1, true, "Versandscheinnr"},
    {2, true, "Kundennr"},
    {3, false, "Kundenname"},
    {4, false, "Auftragsdatum"},
    {5, false, "Unfrei"},
    {6, false, "Empfängername 1"},
    {7, false, "Empfängername 2"},
    {8, false, "Empfänger Str."},
    {9, false, "Empfänger Land"},
    {10, false, "Empfänger PLZ"},
    {11, false, "Empfänger Ort"},
    {12, false, "Lieferdatum"},
    {13, false, "Lieferzeit bis"},
    {14, false, "Produkt"},
    {15, false, "Sonderleistung"},
    {16, false, "Bemerkung"},
    {17, false, "Lieferanweisung"},
    {18, false, "Projekt"},
    {19, false, "Gewicht"},
    {20, false, "Anzahl"},
    {21, false, "Art 1"},
    {22, false, "Art 2"},
    {23, false, "Warenwert"},
    {24, false, "Nachnahmebetrag"},
    {25, false, "LiefTel"},
    {26, false, "Abholname 1"},
    {27, false, "Abholname 2"},
    {28, false, "Abhol Str."},
    {29, false, "Abhol Land"},
    {30, false, "Abhol PLZ"},
    {31, false, "Abhol Ort"},
    {32, false, "Abholdatum"},
    {33, false, "Abholzeit von"},
    {34, false, "Abholzeit bis"},
    {35, false, "Handpreis"},
    {36, false, "Auftrag Referenz"},
    {37, false, "Abholanweisung"},
    {38, false, "Empfängername 1 Zusatz"},
    {39, false, "Lieferzeit von"},
    {40, false, "Empfänger Hausnummer"},
}};

QString AsciiDateiName;
QString AsciiTrennzeichenText;
QString AsciiDatumsformat;
bool AsciiAnfuehrungszeichen = false;
bool AsciiUeberschrift = false;
std::array<int, AsciiFeldAnzahl + 1> AsciiSpalte{};

namespace {

const QString Sektion = QStringLiteral("Ascii-Import");
const QString KeySpalte = QStringLiteral("Spalte ");

QString StandardDateiName() { return DatenVerzeichnis + QStringLiteral("Import.txt"); }

// How a field's text is turned into its position's value.
enum TUmwandlung { uKeine, uDatum, uBool, uStunde, uStrasse };

struct TZiel {
    int Position; // in the converted line; 0: none of its own
    TUmwandlung Umwandlung;
};

// By catalogue number; the house number goes with the street.
const std::array<TZiel, AsciiFeldAnzahl + 1> Ziele = {{
    {0, uKeine},
    {1, uKeine},   {3, uKeine},   {4, uKeine},   {5, uDatum},   {7, uBool},
    {10, uKeine},  {11, uKeine},  {12, uStrasse}, {13, uKeine}, {14, uKeine},
    {15, uKeine},  {16, uDatum},  {17, uStunde}, {19, uKeine},  {21, uKeine},
    {40, uKeine},  {41, uKeine},  {34, uKeine},  {35, uKeine},  {36, uKeine},
    {45, uKeine},  {46, uKeine},  {47, uKeine},  {48, uKeine},  {59, uKeine},
    {50, uKeine},  {51, uKeine},  {52, uKeine},  {53, uKeine},  {54, uKeine},
    {55, uKeine},  {56, uDatum},  {57, uStunde}, {58, uStunde}, {20, uKeine},
    {60, uKeine},  {61, uKeine},  {62, uKeine},  {63, uStunde}, {0, uKeine},
}};
constexpr int NrVersandschein = 1, NrHausnummer = 40;
constexpr int Positionen = 63;

// The part of Text where the mask holds Gruppe, as wide as the group; zeros
// when the mask does not hold it.
QString Teil(const QString &Text, const QString &Maske, const QString &Gruppe)
{
    const qsizetype i = Maske.indexOf(Gruppe);
    return i < 0 ? QString(Gruppe.size(), u'0') : Text.mid(i, Gruppe.size());
}

QString Datum(const QString &Text)
{
    if (Text.isEmpty())
        return QString();
    const QString &M = AsciiDatumsformat;
    const QString Jahr = M.contains(QStringLiteral("JJJJ")) ? Teil(Text, M, QStringLiteral("JJJJ"))
                                                             : Teil(Text, M, QStringLiteral("JJ"));
    return Teil(Text, M, QStringLiteral("TT")) + u'.' + Teil(Text, M, QStringLiteral("MM")) + u'.' + Jahr;
}

QString Wahrheit(const QString &Text)
{
    static const QStringList Wahr = {QStringLiteral("WAHR"), QStringLiteral("TRUE"), QStringLiteral("JA"),
                                     QStringLiteral("YES"), QStringLiteral("1")};
    return Wahr.contains(Text.toUpper().trimmed()) ? QStringLiteral("Wahr") : QStringLiteral("Falsch");
}

QString Stunde(const QString &Text)
{
    const qsizetype i = Text.indexOf(u':');
    return i < 0 ? Text : Text.left(i);
}

// The field readers' separator and quote mode, put back when it goes.
class TLeserEinstellung {
public:
    TLeserEinstellung() : FTrenner(AsciiFeldTrenner), FQuote(AsciiFeldAnfuehrungszeichen) {}
    ~TLeserEinstellung()
    {
        AsciiFeldTrenner = FTrenner;
        AsciiFeldAnfuehrungszeichen = FQuote;
    }
    TLeserEinstellung(const TLeserEinstellung &) = delete;
    TLeserEinstellung &operator=(const TLeserEinstellung &) = delete;

private:
    QChar FTrenner;
    bool FQuote;
};

} // namespace

int FindAsciiFeld(const QString &Name)
{
    for (const FmtRecTyp &F : AsciiFeldKatalog)
        if (Name == QString::fromUtf8(F.Name))
            return F.Nr;
    return -1;
}

void LoadAsciiFormat(QStringList *Variablen, QStringList *Aufbau)
{
    AsciiSpalte.fill(0);
    const TIniFile Ini(IniDateiName);
    AsciiDateiName = Ini.ReadString(Sektion, QStringLiteral("DateiName"), StandardDateiName());
    AsciiTrennzeichenText = Ini.ReadString(Sektion, QStringLiteral("Trennzeichen"), QStringLiteral(";"));
    AsciiDatumsformat = Ini.ReadString(Sektion, QStringLiteral("Datumsformat"), QStringLiteral("TT.MM.JJJJ"));
    AsciiAnfuehrungszeichen = Ini.ReadBool(Sektion, QStringLiteral("Anführungszeichen"), false);
    AsciiUeberschrift = Ini.ReadBool(Sektion, QStringLiteral("Überschrift"), false);
    if (Aufbau)
        Aufbau->clear();
    const int Anzahl = Ini.ReadInteger(Sektion, QStringLiteral("Spalten"), 0);
    for (int i = 1; i <= Anzahl; ++i) {
        QString Name = Ini.ReadString(Sektion, KeySpalte + QString::number(i), QString());
        if (Name == QStringLiteral("Lieferzeit")) // the name of older files
            Name = QStringLiteral("Lieferzeit bis");
        const int Nr = FindAsciiFeld(Name);
        if (Nr > 0)
            AsciiSpalte[size_t(Nr)] = i;
        if (Aufbau)
            Aufbau->append(Name);
        if (Variablen && Name != AsciiFiller)
            Variablen->removeOne(Name);
    }
}

QString GetAsciiDateiName() { return AsciiDateiName; }

QChar GetAsciiTrennzeichen()
{
    const QString t = AsciiTrennzeichenText.trimmed();
    return t.isEmpty() ? QChar(u';') : t.at(0);
}

bool GetAsciiUeberschrift() { return AsciiUeberschrift; }

QString AsciiToKdVorgangZeile(const QString &Zeile)
{
    if (AsciiTrennzeichenText.isEmpty())
        LoadAsciiFormat();
    const TLeserEinstellung Vorher;
    AsciiFeldAnfuehrungszeichen = AsciiAnfuehrungszeichen;
    if (!AsciiTrennzeichenText.isEmpty())
        AsciiFeldTrenner = AsciiTrennzeichenText.at(0);

    const TAsciiZeile Felder(Zeile);
    const auto Feld = [&](int Nr) { return Felder.Feld(AsciiSpalte[size_t(Nr)]); };

    std::array<QString, Positionen + 1> Pos;
    for (int Nr = 1; Nr <= AsciiFeldAnzahl; ++Nr) {
        const TZiel &Z = Ziele[size_t(Nr)];
        if (Z.Position == 0)
            continue;
        const QString Text = Feld(Nr);
        QString &Wert = Pos[size_t(Z.Position)];
        switch (Z.Umwandlung) {
        case uKeine:
            Wert = Text;
            break;
        case uDatum:
            Wert = Datum(Text);
            break;
        case uBool:
            Wert = Wahrheit(Text);
            break;
        case uStunde:
            Wert = Stunde(Text);
            break;
        case uStrasse: {
            Wert = Text;
            const QString Hausnummer = Feld(NrHausnummer).trimmed();
            if (!Hausnummer.isEmpty())
                Wert += u' ' + Hausnummer;
            break;
        }
        }
    }
    QString &VsNr = Pos[NrVersandschein];
    VsNr = VsNr.trimmed();
    if (VsNr.size() == 8)
        VsNr.prepend(FmtZahl4(EigeneStatNr));
    Pos[8] = QString::number(AktMaNr);
    Pos[44] = QStringLiteral("1");

    // A separator inside a value would move every later value by one
    // position when the line is cut again. The line is joined with the
    // separator the order import cuts it with: a stored separator that is
    // empty (the settings file keeps no blanks) would otherwise give a line
    // without any.
    const QChar Trenner = GetAsciiTrennzeichen();
    const QChar Ersatz = Trenner == u',' ? QChar(u' ') : QChar(u',');
    QString Ergebnis;
    for (int p = 1; p <= Positionen; ++p) {
        QString Wert = Pos[size_t(p)];
        Wert.replace(Trenner, Ersatz);
        if (!AsciiTrennzeichenText.isEmpty() && AsciiTrennzeichenText.at(0) != Trenner)
            Wert.replace(AsciiTrennzeichenText.at(0), Ersatz);
        Ergebnis += Wert + Trenner;
    }
    return Ergebnis;
}

bool SchreibeAsciiFormat(const TAsciiFormatDaten &Daten, QString &Fehler)
{
    QList<QPair<QString, QString>> Werte = {
        {QStringLiteral("DateiName"), Daten.DateiName},
        {QStringLiteral("Trennzeichen"), Daten.Trennzeichen},
        {QStringLiteral("Datumsformat"), Daten.Datumsformat},
        {QStringLiteral("Anführungszeichen"), Daten.Anfuehrungszeichen ? QStringLiteral("1") : QStringLiteral("0")},
        {QStringLiteral("Überschrift"), Daten.Ueberschrift ? QStringLiteral("1") : QStringLiteral("0")},
        {QStringLiteral("Spalten"), QString::number(Daten.Spalten.size())},
    };
    for (int i = 0; i < Daten.Spalten.size(); ++i)
        Werte.append({KeySpalte + QString::number(i + 1), Daten.Spalten.at(i)});
    TIniFile Ini(IniDateiName);
    const bool ok = Ini.ReplaceSection(Sektion, Werte);
    Fehler = ok ? QString() : Ini.LetzterFehler();
    LoadAsciiFormat();
    return ok;
}
