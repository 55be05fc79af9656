// The customer window's satellites: the deletion window (its log, refusing to
// close while it runs), deleting from the customer window, the extra
// addresses written into the row, and the DATEV accounts.

#include "KundenFixture.h"

#include "masterdata/StammDienste.h"
#include "masterdata/UAdress.h"
#include "masterdata/UKunden.h"
#include "masterdata/UKundenKill.h"
#include "masterdata/UKundenWahl.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {
// Also clears what these tests leave in globals: the address window, the DATEV hook and the
// current customer.
class Satelliten : public KundenTest {
protected:
    void TearDown() override
    {
        delete FAdress;
        // Set to null after the delete, so that nothing uses the old window in the next test. The
        // hook below refers to locals of its test and would dangle as well.
        FAdress = nullptr;
        StammDienste.DatevKonten = nullptr;
        AktKundenNr = 0;
        KundenTest::TearDown();
    }
};
} // namespace

TEST_P(Satelliten, TheDeletionWindowLogsAndCannotBeClosedWhileItRuns)
{
    Kunde(100, "Meier");
    Zeile("Kontakt", {{"KontPersNr", 1}, {"FaNr", 100}, {"KonName", "Anna"}});
    QStringList Memo;
    bool SchliessenVersucht = false;
    // DeleteKunde opens the deletion window and this script plays its user. BtnLoeschenClick asks
    // "Sind Sie sicher ?" from inside, which enters the script again and ends at the Yes at the
    // bottom.
    DialogSeam::SetScript([&](QDialog *D, DialogSeam::DialogRecord &R) {
        if (R.kind == "TFKundenKill") {
            auto *F = qobject_cast<TFKundenKill *>(D);
            EXPECT_EQ(F->LabelKunde->text(), QString("Meier (100)"));
            EXPECT_TRUE(F->Memo->toPlainText().startsWith("Bitte beachten Sie:"));
            // Called between the steps of the running deletion, the one moment at which closing
            // can be tried. The flag limits this to the first step and later proves that the hook
            // ran at all.
            F->NachSchritt = [&, F](const QString &) {
                if (SchliessenVersucht)
                    return;
                SchliessenVersucht = true;
                EXPECT_TRUE(F->Beschaeftigt());
                F->reject();
                F->close();
                EXPECT_EQ(F->result(), 0) << "still running";
            };
            F->BtnLoeschenClick();
            // Copied while the script still has the window; the checks after DeleteKunde work on
            // this copy.
            Memo = F->Memo->toPlainText().split('\n');
            EXPECT_FALSE(F->BtnBeenden->isHidden());
            EXPECT_TRUE(F->BtnAbbrechen->isHidden());
            return int(mrOk);
        }
        return int(mrYes); // "Sind Sie sicher ?"
    });
    EXPECT_TRUE(DeleteKunde(100));
    EXPECT_TRUE(SchliessenVersucht);
    EXPECT_EQ(Anzahl("Firmen"), 0);
    EXPECT_EQ(Memo.value(0), QString("Prüfe offene Aufträge..."));
    EXPECT_TRUE(Memo.contains("  OK !"));
    EXPECT_TRUE(Memo.contains("1 Eintrag gefunden"));
    EXPECT_EQ(Memo.last(), QString("Kunde erfolgreich entfernt !"));
    // a customer that is not there
    Antworten({Mit(mrOk)});
    // The same number a second time, now without a row. Texte holds the message alone, so no
    // deletion window was opened.
    EXPECT_FALSE(DeleteKunde(100));
    EXPECT_EQ(Texte, QStringList{"Fehler beim Lesen des Kunden:\nKann Kunden nicht finden !"});
    // refused by an unbilled order: nothing ran, the window stays as it was
    Kunde(101, "Schulze");
    // Rech_Gedruckt 0 makes this an order not yet billed, which is enough to refuse the deletion.
    Zeile("Vorgang", {{"AuftrNr", "000700000001"}, {"FaNr", 101}, {"Rech_Gedruckt", 0}});
    DialogSeam::SetScript([&](QDialog *D, DialogSeam::DialogRecord &R) {
        if (R.kind == "TFKundenKill") {
            auto *F = qobject_cast<TFKundenKill *>(D);
            F->BtnLoeschenClick();
            Memo = F->Memo->toPlainText().split('\n');
            // The reverse of the finished state above: "Löschen" and "Abbrechen" remain and
            // "Beenden" stays away. isHidden reports the button's own state, whereas isVisible
            // would also depend on the window being on screen.
            EXPECT_FALSE(F->BtnLoeschen->isHidden());
            EXPECT_TRUE(F->BtnBeenden->isHidden());
            EXPECT_FALSE(F->BtnAbbrechen->isHidden());
            return int(mrCancel);
        }
        return int(mrYes);
    });
    EXPECT_FALSE(DeleteKunde(101));
    EXPECT_TRUE(Memo.contains("Noch nicht abgerechnete Aufträge: 1"));
    EXPECT_EQ(Anzahl("Firmen", "FaNr = 101"), 1);
}

TEST_P(Satelliten, DeletingFromTheCustomerWindowShowsTheNextCustomer)
{
    Kunde(100, "Meier");
    Kunde(200, "Schulze");
    AktMaStatus = 3;
    AktKundenNr = 100;
    TFKunden F;
    F.FormShow();
    DialogSeam::SetScript([](QDialog *D, DialogSeam::DialogRecord &R) {
        if (auto *K = qobject_cast<TFKundenKill *>(D)) {
            K->BtnLoeschenClick();
            return int(mrOk);
        }
        return R.kind == "TFKundenKill" ? int(mrCancel) : int(mrYes);
    });
    F.BtnLoeschenClick();
    EXPECT_EQ(Anzahl("Firmen"), 1);
    EXPECT_EQ(F.LabelFaNr->text(), QString("200"));
    F.FormClose();
    AktMaStatus = 2;
    // A second window, because the rights level is looked at while the window is built; FormShow
    // is not even needed for the button to be hidden.
    TFKunden G;
    EXPECT_TRUE(G.BtnLoeschen->isHidden()) << "the delete button needs rights level 3";
}

TEST_P(Satelliten, ExtraAddressesGoIntoTheRow)
{
    Kunde(100, "Meier", {{"FaTelefon", "030 1"}});
    Kunde(99123, "Station Kiel");
    // Occupies the address number equal to the customer number 99123, which the last part of this
    // test runs into.
    Zeile("Adressen", {{"AdrNr", 99123}, {"Name", "belegt"}});
    AktKundenNr = 100;
    TFKunden F;
    F.FormShow();
    DialogSeam::SetScript([](QDialog *D, DialogSeam::DialogRecord &R) {
        if (auto *A = qobject_cast<TFAdress *>(D)) {
            EXPECT_EQ(R.caption, QString("Kundenverwaltung - Abholadresse 1"));
            A->EditTel->setText("030 77");
            A->BtnOKClick();
            return A->result();
        }
        return int(mrOk);
    });
    F.BtnAdresseClick(1);
    // The new address number is read from the stored customer without "&Speichern" having been
    // pressed: the address button writes it into the row itself. The next query follows that
    // number to the address.
    const int Nr = Scalar("SELECT FaAbhol1 FROM Firmen WHERE FaNr = 100").toInt();
    EXPECT_GT(Nr, 0);
    EXPECT_EQ(Scalar("SELECT Tel FROM Adressen WHERE AdrNr = :n", {{"n", Nr}}).toString(), QString("030 77"));
    // a station account whose number is taken as an address: nothing opens
    AktKundenNr = 99123;
    // Moves the open window to the number just set; without it the button would still act on
    // customer 100.
    F.Positioniere();
    Antworten({Mit(mrOk)});
    F.BtnAdresseClick(3);
    // Antworten has replaced the script and records each dialog, so a single text proves that no
    // address window came up.
    EXPECT_EQ(Texte, QStringList{"Die neue Adressnummer kann nicht zugewiesen werden !\nDie Adress-Eingabe wird jetzt "
                                 "beendet."});
    F.FormClose();
}

TEST_P(Satelliten, DatevAccountsPutTheRowIntoEdit)
{
    Kunde(100, "Meier", {{"SteuerKtoNr", 1}, {"KontoNr", 0}});
    QString Titel;
    // Stands in for the accounts window: the two numbers go back through the references, and true
    // means they were accepted.
    StammDienste.DatevKonten = [&](int &Sammel, int &Debitor, const QString &Caption) {
        Titel = Caption;
        Sammel = 3;
        Debitor = 10100;
        return true;
    };
    AktKundenNr = 100;
    TFKunden F;
    F.FormShow();
    F.BtnDebitorenkontoClick();
    EXPECT_EQ(Titel, QString("Meier"));
    // So far the accounts are a pending change of the row; they reach the table with the save
    // below.
    EXPECT_TRUE(F.Geaendert());
    F.BtnSpeichernClick();
    EXPECT_EQ(Scalar("SELECT SteuerKtoNr FROM Firmen WHERE FaNr = 100").toInt(), 3);
    EXPECT_EQ(Scalar("SELECT KontoNr FROM Firmen WHERE FaNr = 100").toInt(), 10100);
    // Kunde sets no Status, so the 1 found here was written on the way through the window.
    EXPECT_EQ(Scalar("SELECT Status FROM Firmen WHERE FaNr = 100").toInt(), 1) << "marked for the DATEV export";
    F.FormClose();
}

INSTANTIATE_DB_TEST_SUITE(Satelliten);
