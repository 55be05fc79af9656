// "Adresse": a new pick-up address prefilled from the customer, one that
// adds nothing, cancelling, a station account's invoice address and a
// used-up number range.

#include "KundenFixture.h"

#include "masterdata/UAdress.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace {
// Drives the address window TFAdress against a database that holds customers and a contact, and
// reads the outcome back from the tables Adressen and Deleted and from AdrNr. A test first fills
// the tables with Kunden and then puts the shared query K on one customer with Oeffne, because the
// window is handed K as its source for that customer. From there the order is Init, FormShow,
// edits in the fields, a button handler and FormClose. Message boxes are answered from a list
// queued beforehand with Antworten, and their texts end up in Texte.
class Adressen : public KundenTest {
protected:
    // K gets its database here, so Kunden has to run before Oeffne. No town is given, so the
    // "Berlin" expected later comes from the defaults of Kunde.
    void Kunden()
    {
        Kunde(200, "Meier", {{"FaName2", "Bau GmbH"}, {"FaAdrStrasse", "Weg 1"}, {"FaTelefon", "030 1"}});
        Kunde(99123, "Station Kiel", {{"FaAdrStrasse", "Hafen 2"}});
        Zeile("Kontakt", {{"KontPersNr", 1}, {"FaNr", 200}, {"KonName", "Anna"}});
        K.SetDatabaseName(Dm->DatabaseTWName);
    }
    // Close and Clear come first so that the method can be called again for another customer; Add
    // would otherwise append to the old statement.
    void Oeffne(int FaNr)
    {
        K.Close();
        K.SQL().Clear();
        K.SQL().Add("SELECT * FROM Firmen WHERE FaNr = :n");
        K.ParamByName("n").SetAsInteger(FaNr);
        K.Open();
    }
    TQuery K;
};
} // namespace

TEST_P(Adressen, ANewAddressIsPrefilledAndGoesWhenItAddsNothing)
{
    Kunden();
    Oeffne(200);
    // Zeilen and Deleted are the rows expected in those two tables afterwards; Ergebnis true
    // stands for mrOk, false for mrCancel.
    struct {
        const char *Fall;
        std::function<void(TFAdress &)> Aendere; // null: cancel
        int Zeilen, Deleted;
        bool Ergebnis;
        bool Escape = false; // cancelled by Escape or the close button
    } Faelle[] = {
        {"OK without a change", [](TFAdress &) {}, 0, 1, true},
        {"another telephone keeps it", [](TFAdress &F) { F.EditTel->setText("030 99"); }, 1, 0, true},
        {"cancelled", nullptr, 0, 1, false},
        {"closed with Escape", nullptr, 0, 1, false, true},
    };
    for (const auto &Fall : Faelle) {
        SCOPED_TRACE(Fall.Fall);
        // The case with the other telephone leaves a row behind, which would spoil the counts of
        // the next case. Emptying both tables also lets each case expect number 100 again.
        Exec("DELETE FROM Adressen");
        Exec("DELETE FROM Deleted");
        TFAdress F;
        F.Init(0, "Kundenverwaltung - Abholadresse 1", false, 200, &K, true);
        F.FormShow();
        EXPECT_EQ(F.windowTitle(), QString("Kundenverwaltung - Abholadresse 1"));
        EXPECT_EQ(F.EditName->text(), QString("Meier"));
        EXPECT_EQ(F.EditKontakt->text(), QString("Anna"));
        EXPECT_EQ(F.EditStrasse->text(), QString("Weg 1"));
        EXPECT_EQ(F.EditOrt->text(), QString("Berlin"));
        EXPECT_EQ(F.EditTel->text(), QString("030 1"));
        // Kept in a variable because OK may set AdrNr back to 0 when the address adds nothing.
        const int Nr = F.AdrNr;
        EXPECT_EQ(Nr, 100);
        if (Fall.Aendere) {
            Fall.Aendere(F);
            F.BtnOKClick();
        } else if (Fall.Escape) {
            F.reject();
        } else {
            F.BtnAbbrechenClick();
        }
        EXPECT_EQ(F.result(), Fall.Ergebnis ? int(mrOk) : int(mrCancel));
        EXPECT_EQ(Anzahl("Adressen"), Fall.Zeilen);
        // Cancelling is recorded as well: number 100 was given out when the window opened, so its
        // removal leaves an entry just like OK without a change.
        EXPECT_EQ(Anzahl("Deleted", "TabName = 'Adressen' AND SQLText = 'WHERE AdrNr = 100'"), Fall.Deleted);
        // After OK, AdrNr tells the caller what to store: 100 for the kept address, 0 for none.
        if (Fall.Ergebnis)
            EXPECT_EQ(F.AdrNr, Fall.Zeilen ? Nr : 0);
        F.FormClose();
    }
    EXPECT_EQ(Scalar("SELECT Tel FROM Adressen").toString(), QString()) << "nothing left over";
}

TEST_P(Adressen, TheInvoiceAddressOfAStationAccountTakesItsNumber)
{
    Kunden();
    Oeffne(99123);
    TFAdress F;
    // With the third argument true, a new address (0) takes the customer's own number 99123
    // instead of one such as 100.
    F.Init(0, "Kundenverwaltung - Rechnungsanschrift", true, 99123, &K, false);
    F.FormShow();
    EXPECT_EQ(F.AdrNr, 99123);
    EXPECT_EQ(F.EditKontakt->text(), QString()) << "the invoice address takes FaName2";
    F.EditName->setText("Buchhaltung Kiel");
    F.BtnOKClick();
    EXPECT_EQ(F.AdrNr, 99123);
    EXPECT_EQ(Scalar("SELECT Name FROM Adressen WHERE AdrNr = 99123").toString(), QString("Buchhaltung Kiel"));
    F.FormClose();

    // taken: only "Abbrechen" remains, nothing is stored
    Exec("UPDATE Adressen SET AdrNr = 99123");
    TFAdress G;
    // Asks for a new address once more while number 99123 is occupied, so the window opens without
    // a number and the single row must stay alone.
    G.Init(0, "Kundenverwaltung - Rechnungsanschrift", true, 99123, &K, false);
    G.FormShow();
    EXPECT_TRUE(G.OhneNummer());
    EXPECT_FALSE(G.BtnOK->isVisibleTo(&G));
    EXPECT_FALSE(G.BtnLoeschen->isVisibleTo(&G));
    EXPECT_TRUE(G.BtnAbbrechen->isVisibleTo(&G));
    EXPECT_EQ(Anzahl("Adressen"), 1);
    G.FormClose();
}

TEST_P(Adressen, AUsedUpRangeOpensNoWindowAndStoresNothing)
{
    Kunden();
    Oeffne(200);
    // One row at 98999 is enough to use up the range; the numbers below it being free does not
    // help.
    Zeile("Adressen", {{"AdrNr", 98999}});
    Antworten({Mit(mrOk)});
    int AdrNr = 0;
    EXPECT_FALSE(EditKundenAdresse(AdrNr, "Kundenverwaltung - Abholadresse 2", false, 200, K, true));
    EXPECT_EQ(Texte.size(), 1) << "the range message, no window";
    EXPECT_TRUE(Texte.value(0).startsWith("Der zugewiesene Nummernkreis ist aufgebraucht !"));
    // AdrNr is handed over as a variable and must keep its 0, so the caller does not store a
    // number without an address.
    EXPECT_EQ(AdrNr, 0);
    EXPECT_EQ(Anzahl("Adressen"), 1);
    // EditKundenAdresse works with the global window FAdress. Resetting the pointer after the
    // delete keeps the next test from meeting a dead object.
    delete FAdress;
    FAdress = nullptr;
}

TEST_P(Adressen, DeletingAsksAndRecords)
{
    Kunden();
    Oeffne(200);
    Zeile("Adressen", {{"AdrNr", 300}, {"Name", "Lager"}});
    TFAdress F;
    // Number 300 exists, so the stored "Lager" is shown rather than the customer's name "Meier" as
    // for a new address.
    F.Init(300, "Kundenverwaltung - Abholadresse 1", false, 200, &K, true);
    F.FormShow();
    EXPECT_EQ(F.EditName->text(), QString("Lager"));
    // The answer has to be queued before the click, since the question comes up inside the
    // handler.
    Antworten({Mit(mrYes)});
    F.BtnLoeschenClick();
    EXPECT_EQ(Texte, QStringList{"Möchten Sie diese Adresse tatsächlich löschen ?"});
    EXPECT_EQ(F.AdrNr, 0);
    EXPECT_EQ(Anzahl("Adressen"), 0);
    EXPECT_EQ(Anzahl("Deleted", "SQLText = 'WHERE AdrNr = 300'"), 1);
    F.FormClose();
}

INSTANTIATE_DB_TEST_SUITE(Adressen);
