/*
 * Holds the product table and classifies product numbers. The table fills itself during static
 * initialization and can be renamed entry by entry afterwards. Bit 15 of an order's product number
 * marks an exchange, so most classifiers strip it before comparing, while the table lookups expect
 * the bare number.
 */
#include "records/UProdukt.h"

QVector<ProduktTabRec> ProduktTabelle;
GermanLetterSettingRec GermanLetterListenpreis = {
    QStringLiteral("German Letter"), QStringLiteral("German Letter"), 12, 17, 1, 1, 0.75, 0.75, 4.50, 4.50,
    0, 0, false, false};
int32_t GermanLetterModus = 1;
int32_t DeKuDepotNr = 0;

namespace {
constexpr int32_t AustauschBit = 32768;
// Drops bit 15 and everything above it: 32773 becomes 5.
int32_t Maskiert(int32_t Nr) { return Nr & 32767; }

// Its constructor fills the table before main runs. It must stay below ProduktTabelle, because
// objects of one source file are constructed in order of definition.
struct Init {
    Init() { InitProduktTabelle(); }
} ProduktTabelleInit;
} // namespace

void InitProduktTabelle()
{
    // The position in this array becomes the product number, so entries must not be reordered or
    // removed. Short codes repeat (ABH, ON) and cannot identify a product.
    static const struct { const char *Kuerzel, *Name; bool Aktiv; } Start[29] = {
        {"ON", "Standard", true},          {"ABH", "Abholung", true},
        {"INT", "International", true},    {"ABH", "Int. Abholung", true},
        {"DAY", "Day Direkt", true},       {"WLZ", "Wendrel Letter WZ", true},
        {"REGT", "Regional Tarif", false}, {"ABH", "Weiterleitung", true},
        {"ABH", "Int. Weiterleitung", true}, {"WLF", "Wendrel Letter FL", true},
        {"IC", "Day / IC", true},          {"AIR", "Day / Flieger", true},
        {"PAZ", "Wendrel Pack WZ", true},  {"PAF", "Wendrel Pack FL", true},
        {"PAP", "Wendrel Pack Prärie", true}, {"WLP", "Wendrel Letter PR", true},
        {"WSL", "Smart Letter", true},     {"W5P", "Wendrel 5Pack", true},
        {"W10P", "Wendrel 10Pack", true},  {"2D5", "Wendrel 2Days 5kg", true},
        {"2D10", "Wendrel 2Days 10kg", true}, {"WERT", "Wertsendung", true},
        {"ON", "Overnight", true},         {"VSAB", "Wert Pickup", true},
        {"VSWL", "Wert WL", true},         {"W30P", "Economy Heavy", true},
        {"CL", "City Letter", true},       {"TRV", "Koffer Overnight", true},
        {"TRVB", "Koffer Abholung", true}};
    // Clearing first keeps a repeated call at 29 entries; it also discards names set through
    // SetProduktName.
    ProduktTabelle.clear();
    for (int i = 0; i < 29; ++i)
        ProduktTabelle.append({QString::fromUtf8(Start[i].Kuerzel), QString::fromUtf8(Start[i].Name),
                               Start[i].Aktiv, i});
}

QString GetProduktTabName(int32_t Nr)
{
    for (const ProduktTabRec &p : ProduktTabelle)
        if (p.Nr == Nr)
            return p.Name;
    return QString();
}

// For 32773 the masked number 5 supplies the table name and the set bit appends " (Austausch)".
// Masked numbers above 28 have no table entry and get the fixed text.
QString GetSendArtName(int32_t Nr)
{
    const int32_t m = Maskiert(Nr);
    QString Name = (m > 28) ? QStringLiteral("Unbekannt !") : GetProduktTabName(m);
    if (Nr & AustauschBit)
        Name += QStringLiteral(" (Austausch)");
    return Name;
}

void SetProduktName(int32_t Nr, const QString &Name)
{
    for (ProduktTabRec &p : ProduktTabelle)
        if (p.Nr == Nr)
            p.Name = Name;
}

bool IsProduktLetter(int32_t Nr)
{
    const int32_t m = Maskiert(Nr);
    return m == 5 || ((m == 9 || m == 15) && GermanLetterModus >= 0);
}
bool IsProduktPack(int32_t Nr) { const int32_t m = Maskiert(Nr); return m >= 12 && m <= 14; }
bool IsProduktDay(int32_t Nr) { const int32_t m = Maskiert(Nr); return m == 4 || m == 10 || m == 11; }
bool IsProdukt2Days(int32_t Nr) { const int32_t m = Maskiert(Nr); return m == 19 || m == 20; }
bool IsProduktWert(int32_t Nr) { return Maskiert(Nr) == 21; }
bool IsProduktKoffer(int32_t Nr) { const int32_t m = Maskiert(Nr); return m == 27 || m == 28; }
// Compares the number unmasked, so 32773 is not a configured product although 5 is. Callers
// holding an exchange number have to strip the bit first.
bool IsProduktKonfig(int32_t Nr) { return Nr == 0 || Nr == 5 || Nr == 9 || (Nr >= 15 && Nr <= 28); }

// These defaults differ from the start values of GermanLetterListenpreis: GLTerminZX is 12 instead
// of 17, and both prices are 7.00 instead of 4.50.
void InitGermanLetterSetting(GermanLetterSettingRec &Rec)
{
    Rec = GermanLetterSettingRec{QStringLiteral("German Letter"), QStringLiteral("German Letter"), 12, 12, 1, 1,
                                 0.75, 0.75, 7.00, 7.00, 0, 0, false, false};
}
