// "Kontaktpersonen": the first contact of a customer, one left unfilled,
// saving, deleting with its record and a used-up number range.

#include "KundenFixture.h"

#include "masterdata/UKontakt.h"

#include <QLineEdit>
#include <QTableWidget>

namespace {
// Adds nothing to KundenTest; the type exists to give these tests a suite name of their own.
class Kontakte : public KundenTest {};
} // namespace

TEST_P(Kontakte, TheFirstContactIsAQuestionMarkThatGoesWhenLeftUnfilled)
{
    Kunde(200, "Meier");
    TFKontakt F;
    F.Init(200);
    // Showing the window is what writes the "?" row, so the count below already finds it in the
    // database although nothing was saved. Init has to come first, because it carries the customer
    // number the row gets.
    F.FormShow();
    EXPECT_EQ(Anzahl("Kontakt", "FaNr = 200 AND KonName = '?' AND KontPersNr = 100"), 1);
    EXPECT_EQ(F.EditName->text(), QString("?"));
    F.FormClose();
    EXPECT_EQ(Anzahl("Kontakt"), 0) << "an unfilled \"?\" of this showing does not stay";
    EXPECT_EQ(Anzahl("Deleted", "TabName = 'Kontakt' AND SQLText = 'WHERE KontPersNr = 100'"), 1);

    // filled in, it stays
    F.FormShow();
    F.EditName->setText("Anna");
    F.EditTel1->setText("030 123");
    F.BtnSpeichernClick();
    F.FormClose();
    EXPECT_EQ(Scalar("SELECT KonTel1 FROM Kontakt WHERE KonName = 'Anna'").toString(), QString("030 123"));
    // Compares with GetReplId(0) instead of a fixed number, so the check follows whatever station
    // the fixture has set.
    EXPECT_EQ(Scalar("SELECT ReplId FROM Kontakt WHERE KonName = 'Anna'").toInt(), GetReplId(0));
}

TEST_P(Kontakte, ListInNameOrderAndDeletingRecordsTheCondition)
{
    Kunde(200, "Meier");
    Zeile("Kontakt", {{"KontPersNr", 101}, {"FaNr", 200}, {"KonName", "Zoe"}});
    Zeile("Kontakt", {{"KontPersNr", 102}, {"FaNr", 200}, {"KonName", "Bert"}});
    // Belongs to customer 201 and must not show up, hence the two grid rows expected below. Zoe is
    // stored before Bert and has the lower number, so name order differs from both insertion and
    // number order.
    Zeile("Kontakt", {{"KontPersNr", 103}, {"FaNr", 201}, {"KonName", "Fremd"}});
    TFKontakt F;
    F.Init(200);
    F.FormShow();
    ASSERT_EQ(F.Grid->rowCount(), 2);
    EXPECT_EQ(F.Grid->item(0, 0)->text(), QString("Bert"));
    EXPECT_EQ(F.EditName->text(), QString("Bert"));
    // a change, then another row: saved on Yes
    F.EditFax->setText("030 9");
    // Has to be in place before the cell changes, because the question comes up inside
    // setCurrentCell. The fax then belongs to Bert (102), while the fields already show Zoe.
    Antworten({Mit(mrYes)});
    F.Grid->setCurrentCell(1, 0);
    EXPECT_EQ(Scalar("SELECT KonFax FROM Kontakt WHERE KontPersNr = 102").toString(), QString("030 9"));
    EXPECT_EQ(F.EditName->text(), QString("Zoe"));
    F.BtnLoeschenClick();
    EXPECT_EQ(Anzahl("Kontakt", "KontPersNr = 101"), 0);
    EXPECT_EQ(Anzahl("Deleted", "TabName = 'Kontakt' AND SQLText = 'WHERE KontPersNr = 101'"), 1);
    EXPECT_EQ(F.Grid->rowCount(), 1);
    // a change, then "&Neu": saved on Yes before the list is read again
    F.EditTel2->setText("0171 5");
    Antworten({Mit(mrYes)});
    F.BtnNeuClick();
    EXPECT_EQ(Texte, QStringList{"Wollen Sie die Änderungen speichern ?"});
    EXPECT_EQ(Scalar("SELECT KonTel2 FROM Kontakt WHERE KontPersNr = 102").toString(), QString("0171 5"));
    EXPECT_EQ(F.EditName->text(), QString("?"));
    F.FormClose();
}

TEST_P(Kontakte, AUsedUpRangeCreatesNoContact)
{
    Kunde(200, "Meier");
    // The highest number in use sits at another customer: numbers are shared across customers, and
    // after 98999 none is left for customer 200.
    Zeile("Kontakt", {{"KontPersNr", 98999}, {"FaNr", 1}, {"KonName", "Letzter"}});
    Antworten({Mit(mrOk)});
    TFKontakt F;
    F.Init(200);
    F.FormShow();
    // An ASSERT, since Texte[0] on an empty list would be out of range.
    ASSERT_FALSE(Texte.isEmpty());
    EXPECT_TRUE(Texte[0].startsWith("Der zugewiesene Nummernkreis ist aufgebraucht !"));
    EXPECT_EQ(Anzahl("Kontakt", "FaNr = 200"), 0);
    F.FormClose();
}

INSTANTIATE_DB_TEST_SUITE(Kontakte);
