// Golden lines: for a fixed row of each table the exact line its writer must
// give, written by hand value by value in line order, compared byte for byte
// on SQLite and MariaDB.

#include "ReplRundreise.h"
#include "data/Globals.h"
#include "data/TDM.h"
#include "data/exchange/replication/ReplKoepfe.h"
#include "records/VorgangRec.h"

namespace {

// One value of the line: the column it comes from (nullptr: a fixed value),
// what the row holds there (invalid: NULL) and the text the line carries.
struct W {
    const char *Spalte;
    // Fuelle leaves an invalid value out of the insert, so the column gets no value from the test.
    QVariant Wert;
    QString Text;
};

// For text the writer must pass on unchanged.
W T(const char *s, const QString &v) { return {s, v, v}; }
// For text the writer changes, such as "Hauptstr. 1; Hof", which must arrive as "Hauptstr. 1,
// Hof".
W T(const char *s, const QString &v, const QString &Text) { return {s, v, Text}; }
W I(const char *s, int n) { return {s, n, QString::number(n)}; }
// For a number the writer replaces: a StationsNr of 0 has to appear as the own station, "7".
W I(const char *s, int n, const QString &Text) { return {s, n, Text}; }
// The text is given by hand and not formed from d, so the expected line does not lean on the
// conversion it checks.
W F(const char *s, double d, const QString &Text) { return {s, d, Text}; }
W D(const char *s, const QDateTime &d, const QString &Text) { return {s, d, Text}; }
// Stored as 1 or 0, but spelled out as a word in the line.
W B(const char *s, bool b) { return {s, b ? 1 : 0, b ? "True" : "False"}; }
// What a NULL looks like depends on the kind of value, so the caller names it: the zero date for
// dates, "False" for a flag, the own station for StationsNr. Without a text the field is empty.
W Leer(const char *s, const QString &Text = QString()) { return {s, QVariant(), Text}; }
// Has a place in the line but no column: Fuelle and Spalten skip it because of the nullptr, while
// Erwartet still adds its text.
W Fest(const QString &Text) { return {nullptr, QVariant(), Text}; }

// The seconds are not zero, so a writer that dropped them would be noticed.
const QDateTime Mittag(QDate(2004, 12, 24), QTime(13, 5, 7));
// At midnight the line carries the date alone.
const QDateTime Mitternacht(QDate(2004, 12, 1), QTime(0, 0));
// A time of day on the zero date. The line must keep both parts, "30.12.1899 08:30:00", and not
// take the value for an empty date.
const QDateTime NurZeit(QDate(1899, 12, 30), QTime(8, 30));

struct Golden {
    // The name used in SQL and handed to Schreibe.
    const char *Tabelle;
    // The word the line begins with. It is kept apart from the table because the two can differ in
    // case: table Mitarbei writes "MitArbei".
    const char *Kopf;
    // In the order of the line, which need not be the order of the columns in the table.
    QList<W> Werte;
};

// Values 1 to 67 of Vorgang
QList<W> VorgangKern()
{
    // Most values carry their place in the line, as 3 for FaNr or 26.25 for GrundDM, so two
    // swapped fields show at once. The blanks around " ab " must survive, the line break in
    // LiefAnweisung becomes a blank, and the NULL in Rech_Gedruckt reads "False".
    return {T("AuftrNr", "A-1"), T("RechNr", "R2"), I("FaNr", 3), T("FaName", "Müller"),
            D("AuftrDat", Mittag, "24.12.2004 13:05:07"), Leer("RechDat", "30.12.1899"), B("RechEmpf", true),
            I("MaNr", -8), I("MaNr1", 9), T("LiefName", "Böhm"), T("LiefAnsprech", "Frau Weiß"),
            T("LiefAdr", "Hauptstr. 1; Hof", "Hauptstr. 1, Hof"), T("LiefLand", "D"), T("LiefPlz", "04109"),
            T("LiefOrt", "Leipzig"), D("LiefDatAv", Mitternacht, "01.12.2004"), I("LiefZeitBis", 1700),
            Leer("ZahlEing", "30.12.1899"), I("SendArtNr", 19), F("HandPreis", -12.5, "-12,5"), I("Sonderleistung", 21),
            F("WarteDM", 3, "3"), Leer("Rech_Gedruckt", "False"), I("Waehrung", 24), I("U_Faktor", 25),
            F("GrundDM", 26.25, "26,25"), F("GewichtDM", 27.5, "27,5"), F("TerminDM", 0.1, "0,1"),
            F("SonderDM", 29, "29"), F("SpaetDM", 30.75, "30,75"), F("VSummeDM", 1234.5, "1234,5"),
            F("RabattDM", -32.5, "-32,5"), F("MwSatz", 16, "16"), T("ProjektNr", "P34"),
            F("Gewicht", 35.125, "35,125"), I("Anzahl", 36), B("Einzel", false), B("EigenesGebiet", true),
            T("CLZeit", "12:00"), T("Bemerkung", " ab "), T("LiefAnweisung", "Zeile 1\nZeile 2", "Zeile 1 Zeile 2"),
            I("LiefStation", 42), I("SonderZ1", 43), I("SonderZ2", 44), I("Art1", 45), I("Art2", 46),
            F("WWPreis", 47.5, "47,5"), F("NNPreis", 48.5, "48,5"), I("ReplId", 1), I("SubModId", 50),
            I("KdModId", 51), T("LiefTel", "0341 52"), I("AuftrStation", 53), I("Tour", 54), I("NNErhalten", 55),
            F("VolGew", 56.5, "56,5"), I("LaengeCM", 57), I("BreiteCM", 58), I("HoeheCM", 59),
            F("GefahrDM", 60.5, "60,5"), F("WarenDM", 61.5, "61,5"), T("NNWaehrung", "EUR"), I("NNZahlart", 63),
            T("Username", "Ärger"), T("UserTime", "24.12.2004 13:05:07"), I("Storno", 66), I("KurierId", 67)};
}

// Values 68 to 83
QList<W> VorgangBlock()
{
    // Kept apart from the core because a database may lack these columns. Their order matters to
    // the reader as well: km is value 72, and the test with long lines removes just that column to
    // see where storing stops.
    return {T("TxLiefStation", "TX68"), F("Art2DM", 69.5, "69,5"), F("TierWW", 70.5, "70,5"), I("SonderExt", 71),
            I("km", 72), F("kmPreis", 73.5, "73,5"), F("DirektPreis", 74.5, "74,5"), I("DirektKfz", 75),
            F("EKPreis", 76.5, "76,5"), I("Fixed", 77), I("HubProduktID", 78), I("TransferTag", 79),
            T("AustauschVsNr", "AV80"), T("RefAuftragNr", "RA81"), I("AuftragStatus", 82), I("SonderExtVorgang", 83)};
}

// Values 1 to 42 of Liefern and Auslief
QList<W> LieferKern()
{
    // Both tables share one layout, so one list serves for both. The last value, StationsNr, is
    // stored as 0 and must be written as the own station 7.
    return {I("Nr", 1), T("AuftrNr", "L-2"), T("FaName", "Größe"), T("FaAnsprech", "Herr Öz"), T("FaLand", "D"),
            T("FaPlz", "01067"), T("FaOrt", "Dresden"), T("FaAdr", "Weg 8"), I("FahrerNr", 9), I("FahrerReiheNr", -10),
            B("Erledigt", true), I("Flag", 12), I("Art1", 13), I("Art2", 14), D("AuftrDat", Mitternacht, "01.12.2004"),
            I("AuftrStationVon", 16), I("AuftrStationNach", 17), I("AuftrSonderLstg", 18),
            F("AuftrNNPreis", 19.5, "19,5"), F("AuftrWWPreis", -20.25, "-20,25"), I("AuftrZone", 21),
            D("AuftrLieferDat", Mittag, "24.12.2004 13:05:07"), I("AuftrLieferZeit", 23),
            T("AuftrBemerkung", "Bem 24"), I("PaketNr", 25), I("PaketAnzahl", 26), I("AuftrStatus1", 27),
            I("AuftrStatus2", 28), F("PaketGewicht", 29.5, "29,5"), T("EName", "Empf 30"), T("EZeit", "13:05"),
            Leer("EDatum", "30.12.1899"), I("SubModId", 33), I("KdModId", 34), I("SendArtNr", 35),
            I("NNZahlArt", 36), I("AuftrStation", 37), I("Tour", 38), I("Waehrung", 39), T("FaTel", "0351 40"),
            I("ReplId", 1), I("StationsNr", 0, "7")};
}

QList<W> LieferNetz()
{
    // These follow the 42 core values while NetzSpaltenAktiv is set. The last three places hold 0
    // without Fuelle storing anything for them, which brings the line to 51 values.
    return {I("QOVZone", 43), I("QOVWartezeit", 44), I("QOVSonderleistung", 45), F("QOVEndpreis", 46.5, "46,5"),
            F("QOVEndpreisManuell", 47.5, "47,5"), I("ScanExtraKosten", 48), Fest("0"), Fest("0"), Fest("0")};
}

QList<W> FirmenKern()
{
    // RabattZeit is given as text, yet the line shows it in the date form: "01.12.2004 00:00:00"
    // loses its midnight. StationsNr is NULL here and still becomes 7. Skonto is not in the list;
    // callers that want the long line add it as value 39.
    return {I("FaNr", 1), T("FaName", "Bäckerei"), T("FaName2", "& Söhne"), I("BrancheNr", 4), I("ZahlArt", 5),
            I("RechArtNr", 6), T("FaAdrStrasse", "Gasse 7"), T("FaAdrLand", "D"), T("FaAdrPlz", "09"),
            T("FaTelefon", "T10"), T("FaFax", "F11"), T("FaAdrOrt", "Ort 12"), I("FaAdrRech", 13), I("FaAbhol1", 14),
            I("FaAbhol2", 15), I("KontoNr", 16), I("SteuerKtoNr", 17), D("ErfasstDat", Mittag, "24.12.2004 13:05:07"),
            T("Bemerkung", "a;b\r\nc", "a,b c"), I("Aquisiteur", 20), Leer("Prov_Bis", "30.12.1899"),
            F("Prov_Proz", 2.5, "2,5"), T("Rating", "A"), I("Waehrung", 24), D("Letzter", Mitternacht, "01.12.2004"),
            I("Status", -26), I("ReplId", 1), I("Porto1", 28), I("Porto2", 29), I("SubModId", 30), I("KdModId", 31),
            I("Benzin", 32), T("EMail", "a@b.de"), T("RabattUser", "Ü34"), T("RabattZeit", "01.12.2004 00:00:00", "01.12.2004"),
            I("BLZ", 86010090), T("BankKonto", "K37"), Leer("StationsNr", "7")};
}

QList<W> RDatKern()
{
    // Ends with value 29. Skonto and SkontoBetrag are added by the callers as values 30 and 31, so
    // the same list also serves for the short line.
    return {I("ReNr", 1), I("FaNr", 2), D("ReDat", Mittag, "24.12.2004 13:05:07"), D("AuftrDat", Mitternacht, "01.12.2004"),
            T("FaName", "Ärzte"), T("FaName2", "N6"), T("FaAdr", "A7"), T("FaPlzOrt", "04109 Leipzig"),
            F("Soll", 9.5, "9,5"), F("MwBetrag", 10.25, "10,25"), Leer("ZDat", "30.12.1899"), F("Ist", -12.5, "-12,5"),
            I("Mahnstufe", 13), B("RechEmpf", false), I("RabattArt", 15), F("Rabatt", 16, "16"), I("RechArtNr", 17),
            D("RechDa1", Mittag, "24.12.2004 13:05:07"), D("RechDa2", Mitternacht, "01.12.2004"), I("Art1", 20),
            I("Art2", 21), I("Status", 22), I("ReplId", 1), F("Porto", 24.5, "24,5"), I("RechTyp", 25),
            I("SubModId", 26), I("KdModId", 27), F("BenzinKosten", 28.5, "28,5"), F("BenzinFaktor", 1.05, "1,05")};
}

QList<W> AbholZWerte()
{
    // The line has 39 values: FaNr, then eight groups of four, then six closing values. That is
    // why SubModId, the first after the groups, holds 34.
    QList<W> L = {I("FaNr", 1)};
    // Each row names the columns of one group in line order: flag, from, to and number.
    const char *Tage[][4] = {{"MoTag", "MoVon", "MoBis", "Moa"}, {"DiTag", "DiVon", "DiBis", "Dia"},
                             {"MiTag", "MiVon", "MiBis", "Mia"}, {"DoTag", "DoVon", "DoBis", "Doa"},
                             {"FrTag", "FrVon", "FrBis", "Fra"}, {"SaTag", "SaVon", "SaBis", "Saa"},
                             {"SoTag", "SoVon", "SoBis", "Soa"}, {"FeTag", "FeVon", "FeBis", "Fea"}};
    int n = 0;
    for (const auto &Tag : Tage) {
        ++n;
        // The flag alternates, True for group 1 and False for group 2, and the number is that of
        // the group, so groups in the wrong order are noticed. In the eighth the end time is NULL,
        // to cover the zero date there too.
        L << B(Tag[0], n % 2) << D(Tag[1], NurZeit, "30.12.1899 08:30:00")
          << (n == 8 ? Leer(Tag[2], "30.12.1899") : D(Tag[2], Mittag, "24.12.2004 13:05:07")) << I(Tag[3], n);
    }
    // StationsNr is a real number here, 27, and must be kept and not replaced by the own station
    // 7.
    L << I("SubModId", 34) << I("KdModId", 35) << I("ReplId", 1) << I("StationsNr", 27) << T("Username", "U38")
      << T("UserTime", "24.12.2004 13:05:07");
    return L;
}

// SetUp takes the table names from this list and the first test takes rows and lines from it, so a
// new entry is created, filled and checked without further code.
const QList<Golden> &GoldenListe()
{
    // Built on the first call and kept, so the returned reference stays good. The rows differ on
    // purpose in their empty values: StationsNr is NULL, 0 or -1 in some tables and must become 7
    // in each of these cases, while a NULL Gewicht in HspTalon gives an empty field and not 0. A
    // postcode kept as a number, 4109 in PLZStat, has no leading zero; the text in PLZStatA keeps
    // it.
    static const QList<Golden> Liste = {
        {"Vorgang", "Vorgang", VorgangKern() + VorgangBlock()},
        {"AbholAdr", "AbholAdr",
         {T("VScheinNr", "V1"), B("AdressArt", true), T("Name", "Müller"), T("Ansprech", "A4"), T("Adresse", "Str 5"),
          T("Land", "D"), T("PLZ", "04109"), T("Ort", "Leipzig"), D("DatumAv", Mittag, "24.12.2004 13:05:07"),
          I("ZeitVon", 800), I("ZeitBis", 1700), I("QOVStation", -12), T("TxAbholStation", "TX13"),
          T("Bemerkung", "B14"), I("SubModId", 15), I("KdModId", 16), I("ReplId", 1), T("AbholAnweisung", "AA18"),
          T("AbholTel", "T19"), T("Username", "U20"), T("UserTime", "01.12.2004 00:00:00", "01.12.2004"),
          I("AbholKurier", 22)}},
        {"ScanDat", "ScanDat",
         {I("ScanDatId", 99), T("AuftrNr", "S-2"), I("Paket_Nr", 3), I("ScanArtNr", 4), I("Paket_ZustandNr", 5),
          I("ScanFiliale", 6), I("Scan_MaNr", 7), I("Scan_BeNr", 8), D("ScanDatumZeit", Mittag, "24.12.2004 13:05:07"),
          D("ScanDatum", Mitternacht, "01.12.2004"), I("ScanReady", 11), I("Art1", 12), I("Art2", 13),
          T("EName", "Jürgen"), I("Status", 15), I("ReplId", 1), I("SubModId", 17), I("KdModId", 18), I("Status7", 19),
          T("RetVersNr", "RV20"), I("StationsNr", -1, "7")}},
        {"Liefern", "Liefern", LieferKern() + LieferNetz()},
        {"Auslief", "Auslief", LieferKern() + LieferNetz()},
        {"Firmen", "Firmen", FirmenKern() + QList<W>{F("Skonto", 2, "2")}},
        {"Empfaenger", "Empfaenger",
         {I("EmpfId", 1), T("Name1", "Näher"), T("Name2", "N3"), T("Ansprech", "A4"), T("Adresse", "Str 5"),
          T("Land", "A"), T("PLZ", "1010"), T("Ort", "Wien"), T("Tel", "T9"), T("Fax", "F10"), T("EMail", "e@f.at"),
          I("Branche", 12), I("Status", 13), I("DebKonto", 14), T("KontoNr", "K15"), I("BLZ", 16),
          D("Erstellt", Mittag, "24.12.2004 13:05:07"), D("LastLief", Mitternacht, "01.12.2004"),
          Leer("LastRech", "30.12.1899"), I("ReplId", 1), I("SubModId", 21), I("KdModId", 22)}},
        {"EmpFa", "EmpFa", {I("EmpId", 1), I("FaNr", 2), I("SubModId", 3), I("KdModId", 4), I("ReplId", 1)}},
        {"Adressen", "Adressen",
         {I("AdrNr", 1), T("Name", "Grün"), T("Kontakt", "K3"), T("AdrStrasse", "Str 4"), T("Land", "D"),
          T("Plz", "06"), T("Ort", "O7"), T("Tel", "T8"), T("Fax", "F9"), I("Status", 10), I("ReplId", 1),
          I("SubModId", 12), I("KdModId", 13), I("StationsNr", 14), T("Username", "U15"),
          T("UserTime", "24.12.2004 13:05:07")}},
        {"Kontakt", "Kontakt",
         {I("KontPersNr", 1), I("FaNr", 2), T("KonName", "Kühn"), I("KonAnr", 4), T("KonTel1", "T5"),
          T("KonTel2", "T6"), T("KonFax", "F7"), T("Bemerkung", "B8"), I("ReplId", 1), I("SubModId", 10),
          I("KdModId", 11), T("EMail", "k@l.de"), Leer("StationsNr", "7"), T("Username", "U14"),
          Leer("UserTime", "30.12.1899")}},
        {"Branchen", "Branchen",
         {I("BrancheNr", 1), T("Branche", "Spedition & Lager"), I("ReplId", 1), I("SubModId", 4), I("KdModId", 5)}},
        {"BLZ", "BLZ", {I("BLZ", 86010090), T("Bank", "Postbank Leipzig"), I("SubModId", 3), I("KdModId", 4), I("ReplId", 1)}},
        {"VersandB", "VersandB",
         {I("Nr", 1), I("Nr_von", 1000), I("Nr_bis", 1999), D("Erhalten", Mitternacht, "01.12.2004"), I("SubModId", 5),
          I("KdModId", 6), I("ReplId", 1)}},
        {"VersandS", "VersandS",
         {I("Nr", 1), I("FaNr", 2), I("AuftrNr_von", 3000), I("AuftrNr_bis", 3999), B("Gedruckt", true),
          D("Erhalten", Mittag, "24.12.2004 13:05:07"), I("SubModId", 7), I("KdModId", 8), T("LiefName", "Löwe"),
          T("LiefAnsprech", "A10"), T("LiefAdr", "Str 11"), T("LiefLand", "D"), T("LiefPLZ", "13"),
          T("LiefOrt", "O14"), T("ProjektNr", "P15"), T("Bemerkung", "B16"), T("LiefName2", "N17"),
          T("LiefTel", "T18"), I("ReplId", 1), T("LiefAnweisung", "W20")}},
        {"CLVersB", "CLVersB",
         {I("Nr", 1), I("Nr_von", 5000), I("Nr_bis", 5999), Leer("Erhalten", "30.12.1899"), I("SubModId", 5),
          I("KdModId", 6), I("ReplId", 1)}},
        {"CLVersS", "CLVersS",
         {I("Nr", 1), I("FaNr", 2), I("AuftrNr_von", 7000), I("AuftrNr_bis", 7999),
          D("Erhalten", Mittag, "24.12.2004 13:05:07"), I("SubModId", 6), I("KdModId", 7), I("ReplId", 1)}},
        {"Station", "Station",
         {I("StatNr", 1), T("StatName", "Süd"), T("StatKennung", "K3"), T("StatStatLeiter", "L4"),
          T("StatStrasse", "Str 5"), T("StatLand", "D"), T("StatPLZ", "07"), T("StatOrt", "O8"),
          T("StatTelefon", "T9"), T("StatFax", "F10"), T("StatNotTelefon1", "N11"), T("StatNotTelefon2", "N12"),
          T("StatBemerkung", "B13"), I("Art1", 14), I("Art2", 15), I("Debitor", 16), I("ReplId", 1),
          I("SubModId", 18), I("KdModId", 19), T("Username", "U20"), T("UserTime", "24.12.2004 13:05:07")}},
        {"PLZStat", "PLZStat",
         {I("PLZ", 4109), T("Land", "D"), T("Ort", "Leipzig"), I("Station", 4), I("Zone", 5), I("Laufzeit", 6),
          I("LaufZeitMax", 7), T("Bemerkung", "B8"), I("Tour", 9), I("ReplId", 1), I("SubModId", 11),
          I("KdModId", 12), Leer("AbholZeitMin1", "30.12.1899"), Leer("AbholZeitMax1", "30.12.1899"),
          Leer("AbholZeitMin2", "30.12.1899"), Leer("AbholZeitMax2", "30.12.1899"), F("KostenFrueh", 17.5, "17,5"),
          D("LiefernAb", NurZeit, "30.12.1899 08:30:00"), I("QOVZone", 19), I("MaxAnfahrtZeit", 20),
          F("SoKoEinzelAbhol", 21.5, "21,5"), F("SoKoQOVIntern", 22.5, "22,5"), F("SoKoQOVAbhol", 23.5, "23,5"),
          I("Kuriere", 24)}},
        {"PLZStatA", "PLZStatA",
         {T("PLZ", "04109"), T("Land", "D"), T("Ort", "Leipzig"), I("Station", 4), I("Zone", 5), I("Laufzeit", 6),
          I("LaufZeitMax", 7), T("Bemerkung", "B8"), I("Tour", 9), I("ReplId", 1), I("MwStArt", 11),
          I("SubModId", 12), I("KdModId", 13), Leer("AbholZeitMin1", "30.12.1899"),
          Leer("AbholZeitMax1", "30.12.1899"), Leer("AbholZeitMin2", "30.12.1899"),
          Leer("AbholZeitMax2", "30.12.1899"), F("KostenFrueh", 18.5, "18,5"),
          D("LiefernAb", Mitternacht, "01.12.2004"), I("QOVZone", 20), I("MaxAnfahrtZeit", 21),
          F("SoKoEinzelAbhol", 22.5, "22,5"), F("SoKoQOVIntern", 23.5, "23,5"), F("SoKoQOVAbhol", 24.5, "24,5"),
          I("Kuriere", 25)}},
        {"LandKenn", "LandKenn",
         {T("LandKuerz", "A"), T("Land", "Österreich"), I("SubModId", 3), I("KdModId", 4), I("ReplId", 1),
          F("Waren", 1, "1"), F("VolGewFaktor", 250, "250"), T("PLZTab", "A"), I("VersandDoks", 1)}},
        {"Mitarbei", "MitArbei",
         {I("MaNr", 1), T("MaName", "Jörg"), T("MaAnmeld", "joerg"), T("MaPasswort", "gEheim4"), T("MaAdresse", "Str 5"),
          T("MaLand", "D"), T("MaPlz", "07"), T("MaOrt", "O8"), T("MaTel1", "T9"), T("MaTel2", "T10"),
          I("MaKtoNr", 11), I("MaStatus", 12), I("MaStellung", 13), T("MaSozialVNr", "S14"),
          T("MaKrankenK", "AOK"), T("MaKrankenKNr", "K16"), I("ReplId", 1), I("SubModId", 18), I("KdModId", 19),
          I("BLZ", 20), T("BankKonto", "B21"), Leer("StationsNr", "7"), T("Username", "U23"),
          T("UserTime", "24.12.2004 13:05:07")}},
        {"MAStell", "MAStell",
         {I("MaStellung", 1), T("MaStellungText", "Fahrer/Kurier"), I("ReplId", 1), I("SubModId", 4), I("KdModId", 5),
          I("StationsNr", 6), T("Username", "U7"), T("UserTime", "01.12.2004 00:00:00", "01.12.2004")}},
        {"Gefahren", "Gefahren",
         {I("GefId", 1), I("UNNr", 1203), T("StoffBez", "Benzin"), T("Klasse", "3"), T("Ziffer", "Z5"),
          T("Buchstabe", "b"), T("VerpCode", "V7"), T("IVerpMax1", "I8"), T("AVerpMax1", "A9"),
          T("IVerpMax2", "I10"), T("AVerpMax2", "A11"), T("VerpInfo", "VI12"), T("Kennung", "K13"), I("BefKat", 14),
          I("Grenze", 15), T("Einheit", "l"), I("Faktor", 17), T("Kennzeichnung", "KZ18"), T("Bestimmung", "B19"),
          T("Sonstiges", "S20"), T("Gefahren", "G21"), I("SubModId", 22), I("KdModId", 23), I("ReplId", 1)}},
        {"RDat", "RDat", RDatKern() + QList<W>{F("Skonto", 3, "3"), F("SkontoBetrag", -0.5, "-0,5")}},
        {"Rahmen", "Rahmen",
         {I("SteuerKtoNr", 1), T("KtoBezeichnung", "Erlöse"), T("KtoKurzBez", "K3"), T("KtoNummer", "8400"),
          I("ReplId", 1), I("SubModId", 6), I("KdModId", 7)}},
        {"Abholen", "Abholen",
         {I("Nr", 1), D("Dat", Mitternacht, "01.12.2004"), I("FaNr", 3), T("FaName", "Fürst"), T("FaLand", "D"),
          T("FaPlz", "06"), T("FaOrt", "O7"), T("FaAdr", "Str 8"), T("FaTel", "T9"), I("AbholAdrNr", 10),
          I("FahrerNr", 11), I("FahrerReiheNr", 12), D("ZeitVon", NurZeit, "30.12.1899 08:30:00"),
          D("ZeitBis", Mittag, "24.12.2004 13:05:07"), B("Erledigt", false), T("Ansprech", "A16"), I("Flag", 17),
          T("Bemerkung", "B18"), D("Angelegt", Mittag, "24.12.2004 13:05:07"), I("ZuArtId", 20), I("Art1", 21),
          I("Art2", 22), I("SubModId", 23), I("KdModId", 24), I("ReplId", 1), T("AuftrNr", "A26"),
          I("StationsNr", 0, "7"), I("Storno", 28), T("Username", "U29"), T("UserTime", "24.12.2004 13:05:07"),
          T("KdBestell", "KB31")}},
        {"AbholZ", "AbholZ", AbholZWerte()},
        {"KBeweg", "KBeweg",
         {D("Datum", Mittag, "24.12.2004 13:05:07"), T("KategorieNr", "5"), T("BuchungsText", "Porto"),
          T("BelegNr", "B4"), B("Einnahme", true), F("BetragE", 6.5, "6,5"), F("BetragA", 0, "0"),
          F("StSatz", 19, "19"), I("ReplId", 1), I("SubModId", 10), I("KdModId", 11)}},
        {"KKonten", "KKonten", {T("Nr", "5"), T("Kategorie", "Bürobedarf"), I("ReplId", 1), I("SubModId", 4), I("KdModId", 5)}},
        {"EAKonten", "EAKonten",
         {T("KategorieNr", "E1"), T("Kategorie", "Einnahmen"), I("ReplId", 1), I("SubModId", 4), I("KdModId", 5)}},
        {"PaketInfo", "PaketInfo",
         {T("AuftrNr", "P-1"), I("PaketNr", 2), I("LaengeCM", 3), I("BreiteCM", 4), I("HoeheCM", 5),
          I("LaengeIst", 6), I("BreiteIst", 7), I("HoeheIst", 8), I("ReplId", 1), I("SubModId", 10),
          F("Gewicht", 11.5, "11,5"), T("RefPaketNr", "R12")}},
        {"VSonder", "VSonder",
         {T("AuftrNr", "A1"), I("Intern", 1), I("SonderID", 12), F("Betrag", 4.5, "4,5"), I("ReplId", 1),
          I("SubModId", 6)}},
        {"HspTalon", "HspTalon",
         {T("AuftrNr", "A13"), I("PaketNr", 3), T("TalonNr", "T3"), Leer("Gewicht"), I("ReplId", 1),
          I("SubModId", 6)}},
        {"Deleted", "Deleted",
         {T("TabName", "Vorgang"), T("SQLText", "WHERE AuftrNr = |X1|"), I("ReplId", 1), I("SubModId", 4),
          I("KdModId", 5)}},
    };
    return Liste;
}

// Puts a semicolon before each value and none at the end, so the number of semicolons equals the
// number of values. VSonder gives "VSonder;A1;1;12;4,5;1;6": six values, six semicolons. The tests
// that count semicolons rely on this.
QString Erwartet(const char *Kopf, const QList<W> &Werte)
{
    QString L = QString::fromUtf8(Kopf);
    for (const W &w : Werte)
        L += ';' + w.Text;
    return L;
}

// Names the columns for a SELECT. Columns holding NULL are included, unlike in Fuelle, because the
// writer has to find them in the result; fixed values have no column and are left out.
QStringList Spalten(const QList<W> &Werte)
{
    QStringList L;
    for (const W &w : Werte)
        if (w.Spalte)
            L << w.Spalte;
    return L;
}

} // namespace

class ReplGoldeneZeilenTest : public ReplZeilenTest {
protected:
    // The base is set up first, because Dm and the tables are used right after it.
    void SetUp() override
    {
        ReplZeilenTest::SetUp();
        QStringList Namen;
        for (const Golden &G : GoldenListe())
            Namen << G.Tabelle;
        Tabellen(Namen);
        // Each "7" expected for a StationsNr of NULL, 0 or -1 comes from here.
        EigeneStatNr = 7;
        // Two tests switch the flag off, so the value found is kept for TearDown.
        FNetz = Dm->NetzSpaltenAktiv;
        // The golden lines of Liefern and Auslief include the network values and need the flag on.
        Dm->NetzSpaltenAktiv = true;
    }
    // The flag is put back while the base is still set up, the reverse of the order in SetUp.
    void TearDown() override
    {
        Dm->NetzSpaltenAktiv = FNetz;
        ReplZeilenTest::TearDown();
    }
    // Adds one row and removes none. The tests read without a WHERE or by a fixed key, so a table
    // should be filled once, or made anew before it is filled again.
    void Fuelle(const char *Tabelle, const QList<W> &Werte)
    {
        QVariantMap Zeilenwerte;
        // A fixed value has no column to go to, and a NULL is made by not naming the column at
        // all.
        for (const W &w : Werte)
            if (w.Spalte && w.Wert.isValid())
                Zeilenwerte.insert(w.Spalte, w.Wert);
        Zeile(Tabelle, Zeilenwerte);
    }
    // The table made again without the columns Weg.
    void OhneSpalten(const QString &Tabelle, const QStringList &Weg)
    {
        // The rows go with the table. A line read afterwards must therefore insert its row, and
        // what the test then finds can come from that line alone.
        Exec("DROP TABLE " + Tabelle);
        for (const QString &s : SchemaStatements({Tabelle})) {
            QStringList Zeilen;
            // Works on the text of the schema and needs each column on a line of its own with its
            // name first. The whole first word is compared, so removing Skonto leaves SkontoBetrag
            // in place. Lines that begin with another word, such as CREATE, stay; commas are not
            // adjusted.
            for (const QString &z : s.split('\n'))
                if (!Weg.contains(z.trimmed().section(' ', 0, 0), Qt::CaseInsensitive))
                    Zeilen << z;
            Exec(Zeilen.join('\n'));
        }
    }
    bool FNetz = true;
};

TEST_P(ReplGoldeneZeilenTest, EveryWriterGivesItsLineByteForByte)
{
    for (const Golden &G : GoldenListe()) {
        // Names the table in a failure message, since all tables pass through the same EXPECT.
        SCOPED_TRACE(G.Tabelle);
        // The row must be there before the SELECT, which has no WHERE and so counts on this being
        // the table's one row.
        Fuelle(G.Tabelle, G.Werte);
        // EXPECT and not ASSERT: a wrong line in one table does not keep the others from being
        // checked.
        EXPECT_EQ(Schreibe(G.Tabelle, QStringLiteral("SELECT * FROM ") + G.Tabelle), Erwartet(G.Kopf, G.Werte));
    }
}

TEST_P(ReplGoldeneZeilenTest, ShortLinesWithoutTheOptionalColumns)
{
    // a database without the optional columns: the same row without them
    struct Fall {
        const char *Tabelle;
        QList<W> Werte;
        // The number of values the line must have, written out and not taken from the list. A
        // value added to or lost from the list would change the expected line too, and only this
        // number would tell.
        int Anzahl;
    };
    const QList<Fall> Faelle = {
        {"Vorgang", VorgangKern(), 67},
        {"Firmen", FirmenKern(), 38},
        {"RDat", RDatKern(), 29},
    };
    for (const Fall &F : Faelle) {
        SCOPED_TRACE(F.Tabelle);
        Fuelle(F.Tabelle, F.Werte);
        // The table still has the optional columns; they are missing from the result set because
        // the SELECT names just the others. The writer must end the line by what the query
        // delivers.
        const QString L =
            Schreibe(F.Tabelle, "SELECT " + Spalten(F.Werte).join(", ") + QStringLiteral(" FROM ") + F.Tabelle);
        // The table name can serve as the first word here because both are spelled alike for these
        // three.
        EXPECT_EQ(L, Erwartet(F.Tabelle, F.Werte));
        EXPECT_EQ(L.count(';'), F.Anzahl);
    }
    // without the network columns: 42 values
    Dm->NetzSpaltenAktiv = false;
    Fuelle("Liefern", LieferKern());
    EXPECT_EQ(Schreibe("Liefern", "SELECT * FROM Liefern"), Erwartet("Liefern", LieferKern()));
}

TEST_P(ReplGoldeneZeilenTest, LongLinesOntoADatabaseWithoutTheOptionalColumns)
{
    // the guard stores what the table has and posts the row
    Fuelle("Firmen", FirmenKern() + QList<W>{F("Skonto", 2, "2")});
    // The line has to be written while the table still has Skonto; only then does it carry value
    // 39.
    const QString Firma = Schreibe("Firmen", "SELECT * FROM Firmen");
    OhneSpalten("Firmen", {"Skonto"});
    // Without a stored row the queries below would say nothing, so the test ends here if reading
    // fails.
    ASSERT_TRUE(Lies(Firma));
    EXPECT_EQ(Scalar("SELECT FaName FROM Firmen WHERE FaNr = 1").toString(), "Bäckerei");
    // The row held NULL, the writer made it 7 and the reader stored that. As the last value before
    // Skonto it also shows that everything up to the missing column arrived.
    EXPECT_EQ(Scalar("SELECT StationsNr FROM Firmen WHERE FaNr = 1").toInt(), 7);

    Fuelle("RDat", RDatKern() + QList<W>{F("Skonto", 3, "3"), F("SkontoBetrag", -0.5, "-0,5")});
    const QString Rechnung = Schreibe("RDat", "SELECT * FROM RDat");
    // Only the last of the two optional columns is missing, so value 30 must still be stored and
    // value 31 passed over.
    OhneSpalten("RDat", {"SkontoBetrag"});
    ASSERT_TRUE(Lies(Rechnung));
    EXPECT_DOUBLE_EQ(Scalar("SELECT Skonto FROM RDat WHERE ReNr = 1").toDouble(), 3);
    // Makes the table anew, which also clears the row of the first reading; the same line is then
    // read with neither column present.
    OhneSpalten("RDat", {"Skonto", "SkontoBetrag"});
    ASSERT_TRUE(Lies(Rechnung));
    EXPECT_EQ(Scalar("SELECT FaPlzOrt FROM RDat WHERE ReNr = 1").toString(), "04109 Leipzig");

    // the order block: stored up to the first column the table lacks
    Fuelle("Vorgang", VorgangKern() + VorgangBlock());
    const QString Auftrag = Schreibe("Vorgang", "SELECT * FROM Vorgang");
    // Takes away a column from the middle of the block, value 72 of 83, with columns before and
    // after it still there.
    OhneSpalten("Vorgang", {"km"});
    ASSERT_TRUE(Lies(Auftrag));
    EXPECT_EQ(Scalar("SELECT LiefOrt FROM Vorgang").toString(), "Leipzig");
    // Value 70 lies before the gap and is stored.
    EXPECT_DOUBLE_EQ(Scalar("SELECT TierWW FROM Vorgang").toDouble(), 70.5);
    // The table has kmPreis and the line carries 73,5 for it, yet it stays NULL: storing ends at
    // the gap and does not skip over it.
    EXPECT_TRUE(Scalar("SELECT kmPreis FROM Vorgang").isNull());
    // A missing column is no reason for a message to the user; none of the readings above may show
    // one.
    EXPECT_TRUE(DialogSeam::Shown().isEmpty());
}

TEST_P(ReplGoldeneZeilenTest, EigenesGebietLineFromTheDeliveryRecord)
{
    // Filled so that most numbers match their place in the line, 8 for AuftrStationVon or 46 for
    // ScanExtraKosten. Place 5 is not in the record: it is the number passed to
    // WriteEigenesGebiet.
    TLieferRec1 R;
    R.ScanArtNr = 1;
    R.ScanDatumZeit = Mittag;
    R.ScanFiliale = 3;
    R.Scan_BeNr = 4;
    R.AuftrNr = "E-123456789012345678901"; // cut to 20
    R.AuftrDat = Mittag;                   // the date only
    R.AuftrStationVon = 8;
    R.AuftrStationNach = 9;
    R.Art1 = 10;
    R.Art2 = 11;
    R.AuftrSonderlstg = 12;
    R.AuftrNNPreis = 13.5;
    R.AuftrWWPreis = -14.25;
    R.AuftrZone = 15;
    R.AuftrLieferDat = QDateTime(); // empty: the zero date
    R.AuftrLieferZeit = 17;
    // The semicolon must reach the line as a comma, or all later values would move by one place.
    R.AuftrBemerkung = "Bemerkung; mit Strichpunkt";
    // Thirteen characters, of which the line keeps twelve.
    R.PaketNrText = "1234567890123";
    R.PaketNr = 20;
    R.PaketAnzahl = 21;
    R.PaketGewicht = 22.5;
    R.Paket_ZustandNr = 23;
    R.KundenNr = 24;
    // Cut after 30 characters, in the middle of the last word.
    R.KundenName = "Kunde mit einem recht langen Namen";
    R.FaName = "Größe";
    R.FaAnsprech = "Herr Öz";
    R.FaAdr = "Weg 8";
    R.FaLand = "DEU";
    // Nine characters, cut to eight; the leading zero stays because it is text.
    R.FaPlz = "012345678";
    R.FaOrt = "Dresden";
    R.NNZahlArt = 32;
    R.Waehrung = 33;
    R.AuftrStation = 34;
    R.FaTel = "0351 35";
    R.Status7 = 36;
    R.RetVersNr = "RV37";
    R.Tour = 38;
    R.AuftrStatus2 = 39;
    R.QOVZone = 40;
    R.QOVWarteZeit = 41;
    R.QOVSonderleistung = 42;
    R.QOVEndpreis = 43.5;
    // Written as 1 and not as "True", unlike the flags in the table lines.
    R.QOVEndpreisManuell = true;
    R.Scanbemerkung = "Scan 45";
    R.ScanExtraKosten = 46;
    R.PaketInfo.LaengeCM = 47;
    R.PaketInfo.BreiteCM = 48;
    R.PaketInfo.HoeheCM = 49;
    // The measured set differs from the declared one by ten in each value, so the end of the line
    // shows which set was taken.
    R.PaketInfo.LaengeIst = 57;
    R.PaketInfo.BreiteIst = 58;
    R.PaketInfo.HoeheIst = 59;

    // The first 39 values, which do not depend on the network columns. The three parts are joined
    // by the compiler, so each must end with its semicolon where a new value follows.
    const QString Kern = "EigenesGebiet;1;24.12.2004 13:05:07;3;4;5;E-123456789012345678;24.12.2004;8;9;10;11;12;"
                         "13,5;-14,25;15;30.12.1899;17;Bemerkung, mit Strichpunkt;123456789012;20;21;22,5;23;24;"
                         "Kunde mit einem recht langen N;Größe;Herr Öz;Weg 8;DEU;01234567;Dresden;32;33;34;0351 35;"
                         "36;RV37;38;39";
    QString L;
    // Puts 5 at place 5 of the line.
    WriteEigenesGebiet(R, 5, L);
    // a pick-up scan carries the declared dimensions
    EXPECT_EQ(L, Kern + ";40;41;42;43,5;1;Scan 45;46;47;48;49");
    // 39 core values and ten network values.
    EXPECT_EQ(L.count(';'), 49);
    // a delivery scan the measured ones
    R.ScanArtNr = 10;
    // Writes into the same L again. The line must replace the old text and not be added to it,
    // which the check of its beginning covers.
    WriteEigenesGebiet(R, 5, L);
    EXPECT_TRUE(L.startsWith("EigenesGebiet;10;")) << L.toStdString();
    EXPECT_TRUE(L.endsWith(";1;Scan 45;46;57;58;59")) << L.toStdString();

    // Kern begins with scan kind 1, so the kind has to be set back before the comparison.
    R.ScanArtNr = 1;
    Dm->NetzSpaltenAktiv = false;
    WriteEigenesGebiet(R, 5, L);
    // With the flag off all ten values at the end fall away, even though the record still holds
    // them.
    EXPECT_EQ(L, Kern);
    EXPECT_EQ(L.count(';'), 39);
}

INSTANTIATE_DB_TEST_SUITE(ReplGoldeneZeilenTest);

// The own-area line read at a sub-database: the record booked as the hub's
// delivery lines are, with and without the network columns.
class ReplEigenesGebietTest : public ReplZeilenTest {
protected:
    void SetUp() override
    {
        ReplZeilenTest::SetUp();
        // More than the two tables queried below: the tables that reading and booking may look
        // into have to exist, even if they are empty.
        Tabellen({"Vorgang", "AbholAdr", "PaketInfo", "ScanDat", "ScanBemerkung", "Deleted", "Liefern", "Auslief",
                  "Station", "PLZStat", "PLZStatA", "LandKenn", "Setting"});
        // The same number as AuftrStationNach in Satz, so the delivery is addressed to this
        // station.
        EigeneStatNr = 7;
        // The tests set the flag themselves, once on and once off; here it is only kept for
        // TearDown.
        FNetz = Dm->NetzSpaltenAktiv;
    }
    void TearDown() override
    {
        Dm->NetzSpaltenAktiv = FNetz;
        ReplZeilenTest::TearDown();
    }
    // Everything but the package number is the same in each record, so two calls give two packages
    // of one order and a query can tell their rows apart by PaketNr.
    static TLieferRec1 Satz(int PaketNr)
    {
        TLieferRec1 R;
        R.ScanArtNr = 1;
        R.ScanDatumZeit = Mittag;
        R.ScanFiliale = 12;
        R.Scan_BeNr = 4;
        // Lf and the ScanDat queries look for this number.
        R.AuftrNr = "EG-1";
        R.AuftrDat = Mitternacht;
        R.AuftrStationVon = 12;
        // Matches EigeneStatNr from SetUp.
        R.AuftrStationNach = 7;
        R.PaketNr = PaketNr;
        R.PaketAnzahl = 2;
        R.PaketGewicht = 3.5;
        R.Paket_ZustandNr = 1;
        R.FaName = "Größe";
        R.FaLand = "D";
        R.FaPlz = "53111";
        R.FaOrt = "Bonn";
        R.AuftrBemerkung = "vom Zweig";
        // Set in each record, also in the one written without network columns; only so can the
        // test see that the value was not carried over.
        R.QOVZone = 4;
        R.Scanbemerkung = "Scan";
        // The declared dimensions, which a scan of kind 1 writes. The measured ones are not set.
        R.PaketInfo.LaengeCM = 50;
        R.PaketInfo.BreiteCM = 40;
        R.PaketInfo.HoeheCM = 30;
        return R;
    }
    // Reads the line through the dispatch; the sub-database number stays as it was.
    void LiesGebiet(const QString &Zeile)
    {
        TQuery Q;
        Q.SetDatabaseName(Dm->DatabaseTWName);
        // Differs from the 9 the tests write into the line. If the reader took that number over
        // into the variable, the check after the call would show it.
        int SubModId = 77;
        // Drops messages left from earlier, so the last check speaks of this reading alone.
        DialogSeam::ClearShown();
        EXPECT_TRUE(ReadReplZeile(SubModId, Q, nullptr, nullptr, Zeile)) << Zeile.toStdString();
        EXPECT_EQ(SubModId, 77);
        EXPECT_TRUE(DialogSeam::Shown().isEmpty());
    }
    // Spalte is put into the SQL text as it is, so it may be an expression, as COALESCE(QOVZone,
    // 0) below. The package number is bound as a parameter.
    QVariant Lf(const QString &Spalte, int PaketNr)
    {
        return Scalar("SELECT " + Spalte + " FROM Liefern WHERE AuftrNr = 'EG-1' AND PaketNr = :P", {{"P", PaketNr}});
    }
    bool FNetz = true;
};

TEST_P(ReplEigenesGebietTest, TheLineBooksScanAndDeliveryRow)
{
    // Must be set before writing and stay set for reading: it decides how many values the writer
    // gives, and the reader works under the same flag.
    Dm->NetzSpaltenAktiv = true;
    QString L;
    WriteEigenesGebiet(Satz(1), 9, L);
    // Makes sure the long form is really the one being read; with a short line the network checks
    // below would have no ground.
    ASSERT_EQ(L.count(';'), 49);
    LiesGebiet(L);
    // One line must give one scan, found under order, scan kind and package.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM ScanDat WHERE AuftrNr = 'EG-1' AND ScanArtNr = 1 AND Paket_Nr = 1").toInt(), 1);
    // Needs no package number, because the second package is booked only later.
    EXPECT_EQ(Scalar("SELECT ScanFiliale FROM ScanDat WHERE AuftrNr = 'EG-1'").toInt(), 12);
    // Compared with its seconds, so the time must come through writing, reading and the database
    // in full.
    EXPECT_EQ(Scalar("SELECT ScanDatumZeit FROM ScanDat WHERE AuftrNr = 'EG-1'").toDateTime(), Mittag);
    EXPECT_EQ(Lf("FaName", 1).toString(), "Größe");
    EXPECT_EQ(Lf("FaOrt", 1).toString(), "Bonn");
    EXPECT_DOUBLE_EQ(Lf("PaketGewicht", 1).toDouble(), 3.5);
    // Value 40 of the line, the first of the network values.
    EXPECT_EQ(Lf("QOVZone", 1).toInt(), 4);
    // The record held 50 as declared length, and that set is the one written for kind 1.
    EXPECT_EQ(Lf("LaengeCM", 1).toInt(), 50);

    // without the network columns on both sides: 39 values, the network columns untouched
    Dm->NetzSpaltenAktiv = false;
    // A new package number, so this booking gets its own row and cannot pass by finding the values
    // of the first.
    WriteEigenesGebiet(Satz(2), 9, L);
    ASSERT_EQ(L.count(';'), 39);
    LiesGebiet(L);
    EXPECT_EQ(Lf("FaName", 2).toString(), "Größe");
    // The record had 4. COALESCE lets both NULL and 0 count as untouched.
    EXPECT_EQ(Lf("COALESCE(QOVZone, 0)", 2).toInt(), 0);
    // One scan for each package: the second booking adds its own and leaves the first in place.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM ScanDat WHERE AuftrNr = 'EG-1'").toInt(), 2);
}

INSTANTIATE_DB_TEST_SUITE(ReplEigenesGebietTest);
