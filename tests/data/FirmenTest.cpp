// Company, address and turnover lookups of the data module, on SQLite and MariaDB.

#include "TestDb.h"

#include "data/Globals.h"
#include "data/Schema.h"
#include "data/StartAbbruch.h"
#include "platform/dialogs/DialogSeam.h"
#include "records/Adresse.h"

#include "base/Msgdlg.h"

#include <QEventLoop>
#include <QTimer>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

// Fixture for customer lookups through DM. It creates the tables they read except Firmen, which a
// test must add itself before calling an address or customer function. It also fixes the global
// settings that these functions consult besides their arguments, so an expected value depends on
// both the rows and these globals.
class Firmen : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // Firmen is left out because two tests create their own reduced version of it, and a
        // second CREATE TABLE for the same name would fail.
        for (const QString &s : SchemaStatements({"Adressen", "RDat", "Vorgang", "Rabatte"}))
            Exec(s);
        // These globals outlive a test, so they are set anew before each one. Station 100 is the
        // ordinary case: it uses no fixed prices and counts invoice numbers from the start number
        // itself. Script number 200 lies above 107, from which on the PDFMail column is read.
        EigeneStatNr = 100;
        RechStartNrExakt = 100000;
        StandardSkonto = 0;
        AktScriptNr = 200;
        OptBenzinInPosition = false;
        HatSpalteVersicherungsKosten = false;
        // Several tests compare the number of recorded dialogs, so the record has to start empty.
        DialogSeam::ClearShown();
    }
    void TearDown() override
    {
        // Station and column switch are process-wide. NettoUmsatz leaves them at 123 and true,
        // which would change the price rule for whatever runs next.
        EigeneStatNr = 0;
        HatSpalteVersicherungsKosten = false;
        DbTest::TearDown();
    }
    // To be called before the first row goes into Firmen. Tests that check an older or smaller
    // table run their own CREATE TABLE instead.
    void FirmenAusSchema()
    {
        for (const QString &s : SchemaStatements({"Firmen"}))
            Exec(s);
    }
    // An order of FaNr on Datum; price columns as given, the others 0, no manual or fixed price.
    void Auftrag(const QString &AuftrNr, int FaNr, const QDateTime &Datum, QVariantMap Werte = {})
    {
        // Defaults describe an order paid by the customer. HandPreis and FestPreis must be -1
        // here, because 0 counts as an agreed price and would hide the sum of the single price
        // columns.
        QVariantMap m = {{"AuftrNr", AuftrNr}, {"FaNr", FaNr},  {"AuftrDat", Datum}, {"RechEmpf", 0},
                         {"HandPreis", -1},    {"FestPreis", -1}, {"VersicherungsKosten", 0}};
        for (const char *Spalte : {"GrundDM", "SonderDM", "GewichtDM", "TerminDM", "SpaetDM", "VSummeDM", "WarteDM",
                                   "RabattDM"})
            m.insert(Spalte, 0.0);
        // Inserting under an existing key overwrites it, so the caller's values win over the
        // defaults. An empty QVariant also replaces the -1 and leaves the column unset, which the
        // orders N1 and N2 in NettoUmsatz rely on.
        for (auto it = Werte.constBegin(); it != Werte.constEnd(); ++it)
            m.insert(it.key(), it.value());
        Zeile("Vorgang", m);
    }
    static QDateTime Tag(int J, int M, int T, int h = 0) { return QDateTime(QDate(J, M, T), QTime(h, 0)); }
};

} // namespace

// Covers the three ways to an invoice address: FaAdrRech 0 uses the customer's own address, 9
// finds a row in Adressen, and 55 points to no row. One TAdresse is reused for the whole test, so
// a field that a lookup failed to reset would still show the previous customer's value.
TEST_P(Firmen, AdresseUndRechnungsadresse)
{
    FirmenAusSchema();
    Zeile("Firmen", {{"FaNr", 4711}, {"FaName", "Muster & Söhne"}, {"FaName2", "Einkauf"},
                     {"FaAdrStrasse", "Hauptstr. 1"}, {"FaAdrLand", "D"}, {"FaAdrPLZ", "12345"},
                     {"FaAdrOrt", "Musterstadt"}, {"FaTelefon", "0221/1"}, {"FaFax", "0221/2"}, {"RechArtNr", 3},
                     {"FaAdrRech", 0}, {"Letzter", Tag(2024, 2, 1)}, {"Bemerkung", QString(300, 'x')}});
    // No country, postal code or place is set here, so the place line of the invoice address can
    // come only from Adressen row 9.
    Zeile("Firmen", {{"FaNr", 4712}, {"FaName", "Filiale"}, {"FaTelefon", "089/1"}, {"FaAdrRech", 9},
                     {"Bemerkung", "nur intern"}});
    Zeile("Firmen", {{"FaNr", 4713}, {"FaName", "Ohne Rechnungsadresse"}, {"FaAdrOrt", "Bonn"}, {"FaAdrRech", 55}});
    // The name has 55 characters, five more than the invoice address returns.
    Zeile("Adressen", {{"AdrNr", 9}, {"Name", QString(55, 'N')}, {"Kontakt", "Buchhaltung"}, {"AdrStrasse", "Postfach 7"},
                       {"Land", "A"}, {"PLZ", "1010"}, {"Ort", "Wien"}});

    TAdresse a;
    EXPECT_FALSE(DM->GetAdresse(999, a));
    EXPECT_EQ(a.Name, "Kunde gelöscht");
    // For an unknown customer both lookups return false and fill in the same substitute name, but
    // only GetRechAdresse also returns the requested number.
    EXPECT_EQ(a.Nr, "");
    EXPECT_FALSE(DM->GetRechAdresse(999, a));
    EXPECT_EQ(a.Name, "Kunde gelöscht");
    EXPECT_EQ(a.Nr, "999");

    ASSERT_TRUE(DM->GetAdresse(4711, a));
    EXPECT_EQ(a.Nr, "4711");
    EXPECT_EQ(a.Name, "Muster & Söhne");
    EXPECT_EQ(a.Name2, "Einkauf");
    EXPECT_EQ(a.Strasse, "Hauptstr. 1");
    EXPECT_EQ(a.LandPlzOrt, "D-12345 Musterstadt");
    EXPECT_EQ(a.Telefon, "0221/1");
    EXPECT_EQ(a.Fax, "0221/2");
    EXPECT_EQ(a.RechArtNr, 3);
    EXPECT_EQ(a.Letzter, Tag(2024, 2, 1));
    EXPECT_EQ(a.Bemerkung, QString(300, 'x')); // any length

    // Own address when the invoice address is 0.
    ASSERT_TRUE(DM->GetRechAdresse(4711, a));
    EXPECT_EQ(a.Name, "Muster & Söhne");
    EXPECT_EQ(a.LandPlzOrt, "D-12345 Musterstadt");
    // The preceding GetAdresse put 300 characters into this field, so an empty text shows that
    // GetRechAdresse clears the remark instead of leaving it alone.
    EXPECT_EQ(a.Bemerkung, "");

    // The Adressen row replaces name to place; phone stays the customer's.
    ASSERT_TRUE(DM->GetRechAdresse(4712, a));
    EXPECT_EQ(a.Name, QString(50, 'N'));
    // Kontakt of the Adressen row takes the place of the second name line.
    EXPECT_EQ(a.Name2, "Buchhaltung");
    EXPECT_EQ(a.Strasse, "Postfach 7");
    EXPECT_EQ(a.LandPlzOrt, "A-1010 Wien");
    EXPECT_EQ(a.Telefon, "089/1");
    EXPECT_EQ(a.Bemerkung, "");
    // The same object held 1 February 2024 from customer 4711. An unset date therefore has to be
    // written as 1 January 1990, not skipped.
    EXPECT_EQ(a.Letzter, Tag(1990, 1, 1)); // not set

    // A missing Adressen row keeps the own address; empty place fields give "- ".
    ASSERT_TRUE(DM->GetRechAdresse(4713, a));
    EXPECT_EQ(a.Name, "Ohne Rechnungsadresse");
    // The line is country, hyphen, postal code, blank and place. With only the place filled,
    // hyphen and blank remain in front of it.
    EXPECT_EQ(a.LandPlzOrt, "- Bonn");
    ASSERT_TRUE(DM->GetAdresse(4712, a));
    EXPECT_EQ(a.LandPlzOrt, "- ");
    EXPECT_TRUE(DialogSeam::Shown().isEmpty());
}

// A table without the columns Letzter and Bemerkung must still give a valid address. The missing
// fields get the values of unset ones, 1 January 1990 and an empty text.
TEST_P(Firmen, AlteDatenbankOhneLetzterUndBemerkung)
{
    Exec("CREATE TABLE Firmen (FaNr INTEGER NOT NULL PRIMARY KEY, FaName VARCHAR(50), FaName2 VARCHAR(50), "
         "FaAdrStrasse VARCHAR(50), FaAdrLand VARCHAR(50), FaAdrPLZ VARCHAR(50), FaAdrOrt VARCHAR(50), "
         "FaTelefon VARCHAR(50), FaFax VARCHAR(50), RechArtNr INTEGER, FaAdrRech INTEGER)");
    Zeile("Firmen", {{"FaNr", 1}, {"FaName", "Alt"}, {"FaAdrRech", 0}});
    TAdresse a;
    ASSERT_TRUE(DM->GetAdresse(1, a));
    EXPECT_EQ(a.Name, "Alt");
    EXPECT_EQ(a.Letzter, Tag(1990, 1, 1));
    EXPECT_EQ(a.Bemerkung, "");
    ASSERT_TRUE(DM->GetRechAdresse(1, a));
    EXPECT_EQ(a.Letzter, Tag(1990, 1, 1));
}

// Customer 5 exists and customer 6 does not, so each pair of calls shows the stored value and then
// the fallback. The fallbacks differ: 0 for tax account and currency, 2 for the payment type, and
// StandardSkonto for the cash discount.
TEST_P(Firmen, EinzelneWerteUndIhreVorgaben)
{
    FirmenAusSchema();
    Zeile("Firmen", {{"FaNr", 5}, {"FaName", "Kunde 5"}, {"SteuerKtoNr", 8400}, {"Skonto", 2.5}, {"ZahlArt", 1},
                     {"Waehrung", 3}, {"PDFMail", "rechnung@kunde5.de"}, {"BenzinFaktor", 1.25}});
    StandardSkonto = 3;
    // Starts with old text to show that the output parameter is overwritten, also when there is no
    // such customer. The functions return the same text that they store in it.
    QString s = "alt";
    EXPECT_EQ(DM->GetFaName(5, s), "Kunde 5");
    EXPECT_EQ(s, "Kunde 5");
    EXPECT_EQ(DM->GetFaName(6, s), "");
    EXPECT_EQ(s, "");
    EXPECT_EQ(DM->GetFaSteuerKto(5), 8400);
    EXPECT_EQ(DM->GetFaSteuerKto(6), 0);
    EXPECT_DOUBLE_EQ(DM->GetFaSkonto(5), 2.5);
    EXPECT_DOUBLE_EQ(DM->GetFaSkonto(6), 3);
    EXPECT_EQ(DM->GetZahlArt(5), 1);
    EXPECT_EQ(DM->GetZahlArt(6), 2);
    EXPECT_EQ(DM->GetWahrung(5), 3);
    EXPECT_EQ(DM->GetWahrung(6), 0);

    EXPECT_EQ(DM->GetFaPDFMail(5, s), "rechnung@kunde5.de");
    EXPECT_EQ(DM->GetFaPDFMail(6, s), "");
    // The column does exist in this table, so the empty result comes from the script number alone.
    AktScriptNr = 106;
    EXPECT_EQ(DM->GetFaPDFMail(5, s), ""); // column not there before script 107
    EXPECT_EQ(s, "");

    EXPECT_DOUBLE_EQ(DM->GetFaBenzinFaktor(5), 0); // fuel factor not per position
    OptBenzinInPosition = true;
    // The factor 1.25 was stored all along; the call above gave 0 because the option was off.
    // Station and option are set together before it is read again.
    EigeneStatNr = 18;
    EXPECT_DOUBLE_EQ(DM->GetFaBenzinFaktor(5), 1.25);
    EXPECT_DOUBLE_EQ(DM->GetFaBenzinFaktor(6), 0);
    EXPECT_TRUE(DialogSeam::Shown().isEmpty());
}

// Each case is a station, a configured start number, the invoice numbers present and the expected
// last number. With an empty table station 100 returns the start number itself, while 690 and 710
// return one less, so that adding 1 gives exactly 100000. The number 90000001 is left out of the
// maximum, which gives 100005 in the fourth case.
TEST_P(Firmen, LetzteRechnungsnummer)
{
    struct Fall { int Station; int Start; QList<int> Nummern; int Erwartet; };
    const Fall Faelle[] = {
        {100, 100000, {}, 100000},
        {710, 100000, {}, 99999},
        {690, 100000, {}, 99999},
        {100, 100000, {100005, 90000001}, 100005},
        {100, 200000, {100005}, 100005},    // found maximum below the start number is kept
        {710, 200000, {100005}, 199999},    // these stations start exactly at the start number
        {710, 100000, {100005}, 100005},
    };
    for (const Fall &f : Faelle) {
        // Rows of the previous case would otherwise take part in the maximum.
        Exec("DELETE FROM RDat");
        for (int n : f.Nummern)
            Zeile("RDat", {{"ReNr", n}, {"FaNr", 1}});
        EigeneStatNr = f.Station;
        RechStartNrExakt = f.Start;
        EXPECT_EQ(DM->GetLastRechNr(), f.Erwartet) << f.Station << " " << f.Start;
    }
    EXPECT_TRUE(DialogSeam::Shown().isEmpty());

    Exec("DROP TABLE RDat");
    // Without a readable last number the lookup does not fall back to the start number. It shows
    // one message and then throws EStartAbbruch.
    EXPECT_THROW(DM->GetLastRechNr(), EStartAbbruch);
    ASSERT_EQ(DialogSeam::Shown().size(), 1);
    EXPECT_TRUE(DialogSeam::Shown().first().text.startsWith("Fehler R-Nr: "));
}

// A month runs from its first day to the end of its last. January 2024 counts A1 and A2 for
// customer 4711; A3, A6 and A7 lie in other months, A4 is paid by the recipient and A5 belongs to
// another customer.
TEST_P(Firmen, SendungenImMonat)
{
    Auftrag("A1", 4711, Tag(2024, 1, 1));
    Auftrag("A2", 4711, Tag(2024, 1, 31, 15)); // the whole last day counts
    Auftrag("A3", 4711, Tag(2024, 2, 1));
    Auftrag("A4", 4711, Tag(2024, 1, 15), {{"RechEmpf", 1}}); // recipient pays
    Auftrag("A5", 4712, Tag(2024, 1, 15));
    Auftrag("A6", 4711, Tag(2024, 2, 29));
    Auftrag("A7", 4711, Tag(2023, 12, 31));
    EXPECT_EQ(DM->GetSendungen(1, 2024, 4711), 2);
    EXPECT_EQ(DM->GetSendungen(2, 2024, 4711), 2); // leap year
    // December is the month whose end borders on the next year.
    EXPECT_EQ(DM->GetSendungen(12, 2023, 4711), 1);
    EXPECT_EQ(DM->GetSendungen(3, 2024, 4711), 0);
    EXPECT_TRUE(DialogSeam::Shown().isEmpty());

    Exec("DROP TABLE Vorgang");
    // A database error gives 0 plus one message, so the return value alone cannot be told from a
    // month without orders. GetNettoUmsatz behaves differently and throws.
    EXPECT_EQ(DM->GetSendungen(1, 2024, 4711), 0);
    EXPECT_EQ(DialogSeam::Shown().size(), 1);
}

// An order counts with its manual price if that is 0 or more, otherwise with the sum of its price
// columns less the discount. K1 gives 10+1+2+3+4+5+6-7 = 24. R1, X1 and X2 carry 1000 each, so a
// wrong filter on payer, period or customer shows up clearly in the total.
TEST_P(Firmen, NettoUmsatz)
{
    Auftrag("H0", 4711, Tag(2024, 3, 1), {{"HandPreis", 0}, {"GrundDM", 99.0}}); // a manual price of 0 is a price
    Auftrag("H1", 4711, Tag(2024, 3, 2), {{"HandPreis", 50.0}, {"GrundDM", 99.0}});
    Auftrag("K1", 4711, Tag(2024, 3, 31, 18),
            {{"GrundDM", 10.0}, {"SonderDM", 1.0}, {"GewichtDM", 2.0}, {"TerminDM", 3.0}, {"SpaetDM", 4.0},
             {"VSummeDM", 5.0}, {"WarteDM", 6.0}, {"RabattDM", 7.0}}); // 24
    // an unset manual or fixed price reads as 0, and 0 is a price
    Auftrag("N1", 4711, Tag(2024, 3, 3), {{"HandPreis", QVariant()}, {"GrundDM", 8.0}});
    Auftrag("N2", 4711, Tag(2024, 3, 3), {{"FestPreis", QVariant()}, {"HandPreis", 9.0}});
    Auftrag("F1", 4711, Tag(2024, 3, 4), {{"FestPreis", 30.0}, {"VersicherungsKosten", 5.0}, {"HandPreis", 70.0}});
    Auftrag("R1", 4711, Tag(2024, 3, 5), {{"HandPreis", 1000.0}, {"RechEmpf", 1}});
    Auftrag("X1", 4711, Tag(2024, 4, 1), {{"HandPreis", 1000.0}});
    Auftrag("X2", 4712, Tag(2024, 3, 5), {{"HandPreis", 1000.0}});

    const QDate Von(2024, 3, 1), Bis(2024, 3, 31);
    // Fixed prices play no part at station 100: F1 counts with its manual price 70 and N2 with 9.
    // K1 at 18:00 on the last day is included.
    EXPECT_DOUBLE_EQ(DM->GetNettoUmsatz(4711, Von, Bis), 0 + 50 + 24 + 0 + 9 + 70);

    // Fixed prices at stations 123 and 142 (with insurance costs above 0).
    EigeneStatNr = 123;
    // The switch belongs to the station change, since the insurance costs are added to the fixed
    // price. F1 now gives 30+5 = 35 instead of 70, and N2 gives 0 because its unset fixed price
    // reads as 0 and goes before the manual 9.
    HatSpalteVersicherungsKosten = true;
    EXPECT_DOUBLE_EQ(DM->GetNettoUmsatz(4711, Von, Bis), 0 + 50 + 24 + 0 + 0 + 35);
    EXPECT_DOUBLE_EQ(DM->GetNettoUmsatz(4711, QDate(2024, 5, 1), QDate(2024, 5, 31)), 0);

    // database errors reach the caller, without a message
    Exec("DROP TABLE Vorgang");
    EXPECT_THROW(DM->GetNettoUmsatz(4711, Von, Bis), EDatabaseError);
    EXPECT_TRUE(DialogSeam::Shown().isEmpty());
}

// The script number promises the column but the table lacks it, so the query fails. The error is
// shown once, and the output text is still emptied.
TEST_P(Firmen, PdfMailMeldetFehlerUndBleibtLeer)
{
    // Firmen without the column PDFMail
    Exec("CREATE TABLE Firmen (FaNr INTEGER, FaName VARCHAR(50))");
    Zeile("Firmen", {{"FaNr", 5}, {"FaName", "Kunde 5"}});
    QString s = "alt";
    EXPECT_EQ(DM->GetFaPDFMail(5, s), "");
    EXPECT_EQ(s, "");
    ASSERT_EQ(DialogSeam::Shown().size(), 1);
    EXPECT_TRUE(DialogSeam::Shown().first().text.contains("Lese E-Mailadresse für PDF"));
}

// In each pair of columns the first holds the value from which a step applies and the second its
// discount. The highest step reached wins. A start of 0 is valid for the first step but marks a
// later one as unused, so 80000 stays at 3 although W42 is filled.
TEST_P(Firmen, RabattStufen)
{
    // Steps from 0, 1000 and 5000 (no fourth) for customer 1; first step from 100 for customer 2.
    Zeile("Rabatte", {{"FaNr", 1}, {"Land", "D"}, {"RabattArt", 1}, {"W11", 0.0}, {"W12", 1.0}, {"W21", 1000.0},
                      {"W22", 2.0}, {"W31", 5000.0}, {"W32", 3.0}, {"W41", 0.0}, {"W42", 4.0}, {"W51", 0.0},
                      {"S10Bez", "Etagenzustellung"}});
    Zeile("Rabatte", {{"FaNr", 2}, {"Land", "D"}, {"RabattArt", 2}, {"W11", 100.0}, {"W12", 5.0}, {"W21", 0.0},
                      {"W31", 0.0}, {"W41", 0.0}, {"W51", 0.0}});
    Zeile("Rabatte", {{"FaNr", 3}, {"Land", "D"}, {"RabattArt", 2}, {"W11", 1.0}, {"W12", 1.5}, {"W21", 3.0},
                      {"W22", 2.5}, {"W31", 0.0}, {"W41", 0.0}, {"W51", 0.0}});
    // Country A makes this a foreign row, and the lookups by customer number alone must treat
    // customer 4 as having none.
    Zeile("Rabatte", {{"FaNr", 4}, {"Land", "A"}, {"RabattArt", 1}});

    struct Fall { int FaNr; double Umsatz; double Erwartet; };
    const Fall Faelle[] = {
        {1, 999.99, 1}, {1, 1000, 2}, {1, 4999.99, 2}, {1, 5000, 3}, {1, 80000, 3}, {2, 50, 0}, {2, 100, 5},
    };
    // Each case gets a month of its own in 2023. Customer 1 has five cases, and in a shared month
    // their turnovers would add up and reach a higher step.
    int Monat = 1;
    for (const Fall &f : Faelle) {
        const QDate Von(2023, Monat, 1);
        Auftrag(QString("U%1").arg(Monat), f.FaNr, QDateTime(Von, QTime(0, 0)), {{"HandPreis", f.Umsatz}});
        // First day of the next month less one day is the last day of this month, whatever its
        // length.
        EXPECT_DOUBLE_EQ(DM->GetNettoUmsatzRabatt(f.FaNr, Von, Von.addMonths(1).addDays(-1)), f.Erwartet)
            << f.FaNr << " " << f.Umsatz;
        ++Monat;
    }
    // A customer without a domestic discount row gets 0 (its foreign row does not count).
    Auftrag("U99", 4, Tag(2024, 1, 2), {{"HandPreis", 5000.0}});
    EXPECT_DOUBLE_EQ(DM->GetNettoUmsatzRabatt(4, QDate(2024, 1, 1), QDate(2024, 1, 31)), 0);

    // Consignment counts: 2 orders reach the first step, 3 the second.
    Auftrag("S1", 3, Tag(2024, 6, 3));
    Auftrag("S2", 3, Tag(2024, 6, 4));
    EXPECT_DOUBLE_EQ(DM->GetSendungenRabatt(6, 2024, 3), 1.5);
    Auftrag("S3", 3, Tag(2024, 6, 5));
    EXPECT_DOUBLE_EQ(DM->GetSendungenRabatt(6, 2024, 3), 2.5);
    // July has no orders, and 0 lies below the first step, which starts at 1.
    EXPECT_DOUBLE_EQ(DM->GetSendungenRabatt(7, 2024, 3), 0);

    EXPECT_EQ(DM->GetRabattArt(1), 1);
    EXPECT_EQ(DM->GetRabattArt(2), 2);
    // The result -1 stands both for a customer with only a foreign row and for one without a row.
    EXPECT_EQ(DM->GetRabattArt(4), -1);
    EXPECT_EQ(DM->GetRabattArt(9), -1);

    QString Name;
    EXPECT_TRUE(DM->GetRabatteS10Bez(1, "D", Name));
    EXPECT_EQ(Name, "Etagenzustellung");
    EXPECT_FALSE(DM->GetRabatteS10Bez(1, "A", Name));
    EXPECT_FALSE(DM->GetRabatteS10Bez(1, "x\" OR \"1\" = \"1", Name)); // the country is bound
    EXPECT_TRUE(DialogSeam::Shown().isEmpty());
}

// Supplies the database parameter for the TEST_P cases above; without it they would not run.
INSTANTIATE_DB_TEST_SUITE(Firmen);
