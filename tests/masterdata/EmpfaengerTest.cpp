// The recipient choice and "Empfängerverwaltung": searching one customer's
// or all recipients (typed "%", "_", "'" match themselves), the number
// range, shared recipients when changed and deleted, and the dates.

#include "KundenFixture.h"

#include "masterdata/UEmpfWahl.h"
#include "masterdata/UEmpfaenger.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTimer>

namespace {

// Covers the recipient choice TFEmpfWahl and the recipient window TFEmpfaenger. Recipients are
// rows in Empfaenger, tied to customers by rows in EmpFa, so one recipient can belong to several
// customers; much of what is tested follows from that sharing. Tests insert both kinds of rows
// with Empf, call SetKunde, then work the window through its handlers and compare lists, messages
// and row counts. EmpfVon and EmpfBis are globals that bound the numbers for new recipients and
// are set before the window needs them.
class Empfaenger : public KundenTest {
protected:
    // Writes the recipient and one link for each customer in Kunden. Values in Mehr replace
    // defaults of the same name, for instance a LastLief or a longer Ansprech.
    void Empf(int Id, const QString &Name, QList<int> Kunden, const QVariantMap &Mehr = {})
    {
        QVariantMap W{{"EmpfId", Id}, {"Name1", Name}, {"Land", "D"}, {"PLZ", "10115"}, {"Ort", "Berlin"},
                      {"Branche", 0}, {"DebKonto", 0}, {"BLZ", 0}};
        W.insert(Mehr);
        Zeile("Empfaenger", W);
        for (int K : Kunden)
            Zeile("EmpFa", {{"EmpId", Id}, {"FaNr", K}});
    }
    // Takes the first column in the order shown, so comparisons check sorting as well as content.
    static QStringList Namen(const TFEmpfWahl &F)
    {
        QStringList L;
        for (int i = 0; i < F.Modell->rowCount(); ++i)
            L << F.Modell->item(i, 0)->text();
        return L;
    }
};

} // namespace

TEST_P(Empfaenger, TheChoiceSearchesOneCustomerOrAll)
{
    Kunde(17, "Siebzehn");
    Empf(1, "Berger", {17});
    // Linked to customer 18 alone, so Bernd must be missing from the search for 17 and appear
    // after BtnAlle.
    Empf(2, "Bernd", {18});
    Empf(3, "Albers", {17});
    Empf(4, "50% Rabatt", {17});
    Empf(5, "A_B Bau", {17});
    Empf(6, "AxB Bau", {17});
    Empf(7, "O'Neil", {17});
    Empf(8, "500 Rabatt", {17});
    TFEmpfWahl F;
    F.EdName->setText("Ber");
    F.SetKunde(17);
    EXPECT_TRUE(F.TimerName->isActive()) << "the search waits a second";
    EXPECT_EQ(F.TimerName->interval(), 1000);
    // Called directly instead of waiting for the timer.
    F.SucheName();
    EXPECT_EQ(F.windowTitle(), QString("Empfänger für Siebzehn"));
    EXPECT_EQ(Namen(F), QStringList{"Berger"});
    EXPECT_FALSE(F.BtnAlle->isHidden());
    F.BtnAlleClick();
    EXPECT_EQ(Namen(F), (QStringList{"Berger", "Bernd"}));
    EXPECT_TRUE(F.BtnAlle->isHidden());
    EXPECT_EQ(F.windowTitle(), QString("Empfängerauswahl (Alle Kunden)"));
    // typed characters of the LIKE pattern match themselves
    for (const auto &[Text, Treffer] : {std::pair{"50%", "50% Rabatt"}, {"A_B", "A_B Bau"}, {"O'N", "O'Neil"}}) {
        // Each text has a near miss among the rows: "50%" taken as a pattern would also find "500
        // Rabatt", and "A_B" would find "AxB Bau". In "O'N" the quote would end an SQL literal too
        // early.
        F.EdName->setText(QString::fromUtf8(Text));
        F.SucheName();
        EXPECT_EQ(Namen(F), QStringList{QString::fromUtf8(Treffer)}) << Text;
    }
    // a number lists exactly that recipient and empties the name
    F.EdNummer->setText("3");
    // The name is emptied as soon as a number is typed, before any search runs, so the two
    // conditions are not mixed.
    EXPECT_TRUE(F.EdName->text().isEmpty());
    F.SucheNummer();
    EXPECT_EQ(Namen(F), QStringList{"Albers"});
    F.BtnOKClick();
    EXPECT_EQ(F.Gewaehlt, 3);
    // an empty list confirms 0
    TFEmpfWahl G;
    G.SetKunde(17);
    // No recipient has number 99, so there is no row for OK to take.
    G.EdNummer->setText("99");
    G.SucheNummer();
    G.BtnOKClick();
    EXPECT_EQ(G.Gewaehlt, 0);
}

TEST_P(Empfaenger, NumbersComeFromTheRange)
{
    Kunde(17, "Siebzehn");
    EmpfVon = 5000;
    EmpfBis = -1;
    // With no recipients stored yet, the start of the range is the first number, and an end of -1
    // does not prevent that.
    EXPECT_EQ(TFEmpfaenger::NaechsteBereichsNr(), 5000);
    EmpfBis = 5999;
    // Sits on the last number of the range: the next one would be 6000, beyond 5999, so saving
    // must fail although 5000 to 5998 are free.
    Empf(5999, "Letzter", {17});
    TFEmpfaenger F;
    F.SetKunde(17);
    F.FormShow();
    F.BtnNeuClick();
    F.EditName1->setText("Neu");
    F.EditPLZ->setText("10115");
    F.EditOrt->setText("Berlin");
    Antworten({Mit(mrOk)});
    EXPECT_FALSE(F.Speichere());
    EXPECT_EQ(Texte, QStringList{"Der Nummernkreis für Empfänger ist ausgeschöpft !\nSie können keine weiteren "
                                 "Empfänger anlegen !"});
    // The one row is "Letzter"; the refused recipient must not be stored.
    EXPECT_EQ(Anzahl("Empfaenger"), 1);
    // without a range "&Neu" says so
    EmpfVon = 0;
    Antworten({Mit(mrOk)});
    F.BtnNeuClick();
    EXPECT_TRUE(Texte.value(0).startsWith("Für die Empfängeradressen benötigen Sie einen Nummernkreis."));
}

TEST_P(Empfaenger, ANewRecipientIsStoredWithItsLink)
{
    Kunde(17, "Siebzehn");
    EmpfVon = 5000;
    TFEmpfaenger F;
    F.SetKunde(17);
    F.FormShow();
    // The counter shows position and stored total: 0/0 when empty, 1/0 while the new one is
    // unsaved, 1/1 after saving.
    EXPECT_EQ(F.LabelZaehler->text(), QString("0/0"));
    F.BtnNeuClick();
    EXPECT_EQ(F.LabelNummer->text(), QString("Neu"));
    EXPECT_EQ(F.LabelZaehler->text(), QString("1/0"));
    F.EditName1->setText("Neuer Empfänger");
    F.EditPLZ->setText("10115");
    F.EditOrt->setText("Berlin");
    // An emptied bank code must be stored as 0, while the delivery date never entered stays null.
    F.EditBLZ->clear();
    ASSERT_TRUE(F.Speichere());
    EXPECT_EQ(Scalar("SELECT Name1 FROM Empfaenger WHERE EmpfId = 5000").toString(), QString("Neuer Empfänger"));
    EXPECT_EQ(Scalar("SELECT BLZ FROM Empfaenger WHERE EmpfId = 5000").toInt(), 0);
    EXPECT_TRUE(Scalar("SELECT LastLief FROM Empfaenger WHERE EmpfId = 5000").isNull());
    // Saving a new recipient has to write the link too, or customer 17 would not find it again.
    EXPECT_EQ(Anzahl("EmpFa", "EmpId = 5000 AND FaNr = 17"), 1);
    EXPECT_EQ(F.LabelZaehler->text(), QString("1/1"));
    // a postcode without a place is refused
    F.EditPLZ->setText("99999");
    Antworten({Mit(mrOk)});
    EXPECT_FALSE(F.Speichere());
    EXPECT_EQ(Texte, QStringList{"Bitte geben Sie eine gültige Postleitzahl ein !"});
}

TEST_P(Empfaenger, ASharedRecipientChangedForThisCustomerOnlyGetsANewNumber)
{
    for (int K : {17, 18, 19})
        Kunde(K, QString("Kunde %1").arg(K));
    EmpfVon = 5000;
    // Three links, so two other customers remain when 17 is working on it, which is the number in
    // the question. Ansprech has 60 characters against 50 in the field, to show whether saving
    // writes back the cut text.
    Empf(5000, "Geteilt", {17, 18, 19}, {{"Tel", "alt"}, {"Ansprech", QString(60, 'a')}});
    TFEmpfaenger F;
    F.SetKunde(17);
    F.FormShow();
    EXPECT_EQ(F.EditAnsprech->text().size(), 50) << "shown cut";
    F.EditTel->setText("neu");
    // No means that the change is for customer 17 alone: the window must copy the recipient to the
    // next number, 5001, and move the link of 17 there.
    Antworten({Mit(mrNo)});
    ASSERT_TRUE(F.Speichere());
    EXPECT_EQ(Texte, QStringList{"Dieser Empfänger ist noch 2 Kunde(n) zugewiesen.\nSollen die Änderungen auch für die "
                                 "anderen Kunden gelten ?"});
    EXPECT_EQ(Scalar("SELECT Tel FROM Empfaenger WHERE EmpfId = 5000").toString(), QString("alt"));
    // Customers 18 and 19 keep the old recipient with its old telephone.
    EXPECT_EQ(Anzahl("EmpFa", "EmpId = 5000"), 2);
    EXPECT_EQ(Anzahl("EmpFa", "EmpId = 5001 AND FaNr = 17"), 1);
    EXPECT_EQ(Scalar("SELECT Tel FROM Empfaenger WHERE EmpfId = 5001").toString(), QString("neu"));
    EXPECT_EQ(Scalar("SELECT Ansprech FROM Empfaenger WHERE EmpfId = 5001").toString(), QString(60, 'a'))
        << "a text longer than its field stays whole";
    // The link that 17 gave up is recorded with both keys, since EmpId alone would also match the
    // links of 18 and 19.
    EXPECT_EQ(Anzahl("Deleted", "TabName = 'EmpFa' AND SQLText = 'WHERE FaNr = 17 AND EmpId = 5000'"), 1);
    // Yes changes the shared row for everyone
    TFEmpfaenger G;
    // Customer 18 still shares 5000 with 19, so the question comes again; this time the row is
    // changed in place.
    G.SetKunde(18);
    G.FormShow();
    G.EditTel->setText("alle");
    Antworten({Mit(mrYes)});
    ASSERT_TRUE(G.Speichere());
    EXPECT_EQ(Scalar("SELECT Tel FROM Empfaenger WHERE EmpfId = 5000").toString(), QString("alle"));
    EXPECT_EQ(Scalar("SELECT Ansprech FROM Empfaenger WHERE EmpfId = 5000").toString(), QString(60, 'a'));
}

TEST_P(Empfaenger, DeletingASharedRecipientTakesOnlyTheLink)
{
    for (int K : {17, 18})
        Kunde(K, QString("Kunde %1").arg(K));
    Empf(1, "Geteilt", {17, 18});
    Empf(2, "Allein", {17});
    Empf(3, "Ueberall", {17, 18});
    // The cases build on each other, starting from 3 recipients and 5 links. Customer 17 drops
    // shared recipient 1: 3 and 4. Recipient 2 has no other customer and goes with its link: 2 and
    // 3. With customer 0, meaning all recipients, number 3 goes with both links: 1 and 1.
    struct {
        int Kunde, Id, Zeilen, Links;
    } Faelle[] = {{17, 1, 3, 4}, {17, 2, 2, 3}, {0, 3, 1, 1}};
    for (const auto &Fall : Faelle) {
        SCOPED_TRACE(Fall.Id);
        TFEmpfaenger F;
        F.SetKunde(Fall.Kunde);
        F.FormShow();
        // Steps forward until the wanted number is shown; the loop relies on that recipient being
        // in the window's list and would not end otherwise.
        while (F.LabelNummer->text().toInt() != Fall.Id)
            F.Bewege(1);
        Antworten({Mit(mrYes)});
        F.BtnLoeschenClick();
        EXPECT_EQ(Anzahl("Empfaenger"), Fall.Zeilen);
        EXPECT_EQ(Anzahl("EmpFa"), Fall.Links);
    }
    EXPECT_EQ(Anzahl("EmpFa", "EmpId = 1 AND FaNr = 18"), 1);
    EXPECT_EQ(Anzahl("Deleted", "TabName = 'Empfaenger' AND SQLText = 'WHERE EmpfId = 2'"), 1);
    // Recipient 1 lost a link but still exists, so no deletion of the recipient itself may be
    // recorded.
    EXPECT_EQ(Anzahl("Deleted", "TabName = 'Empfaenger' AND SQLText = 'WHERE EmpfId = 1'"), 0);
}

TEST_P(Empfaenger, LastDeliveryAndInvoiceDates)
{
    // Null, 30.12.1899 (day zero of a TDateTime) and even 31.12.1949 count as no date; a real day
    // is written as dd.mm.yyyy.
    const struct {
        QVariant Datum;
        const char *Text;
    } Faelle[] = {{QDateTime(QDate(1899, 12, 30), QTime(0, 0)), "Kein Eintrag"},
                  {QVariant(), "Kein Eintrag"},
                  {QDateTime(QDate(1949, 12, 31), QTime(0, 0)), "Kein Eintrag"},
                  {QDateTime(QDate(2024, 5, 3), QTime(0, 0)), "03.05.2024"}};
    for (const auto &Fall : Faelle)
        EXPECT_EQ(TFEmpfaenger::DatumText(Fall.Datum), QString(Fall.Text)) << Fall.Text;
    Kunde(17, "Siebzehn");
    Empf(1, "Berger", {17}, {{"LastLief", QDateTime(QDate(1899, 12, 30), QTime(0, 0))}});
    TFEmpfaenger F;
    F.SetKunde(17);
    F.FormShow();
    Antworten({Mit(mrOk)});
    F.BtnLetzteLieferungClick();
    EXPECT_EQ(Texte, QStringList{"Letzte Lieferung: Kein Eintrag"});
    // moving asks only after a change
    Antworten({});
    // With no answers queued and nothing edited, the step must go through without a question.
    F.Bewege(1);
    EXPECT_TRUE(Texte.isEmpty());
}

INSTANTIATE_DB_TEST_SUITE(Empfaenger);
