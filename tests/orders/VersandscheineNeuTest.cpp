// The consignment-note ranges window offscreen: its list lines, the ranges of
// the station and of a customer entered and refused, printing notes on a
// printer of the test's CUPS server, and the fax of new station ranges.

#include "../data/orders/OrdersFixture.h"
#include "PdfText.h"
#include "TestCups.h"

#include "base/DL_RPT.h"
#include "base/Msgdlg.h"
#include "base/NORV_Printer.h"
#include "base/Panel.h"
#include "base/NV_Datum.h"
#include "data/LokaleIni.h"
#include "masterdata/UKdEmpfNeuNr.h"
#include "orders/UVersandscheineNeu.h"
#include "platform/controls/NumField.h"
#include "platform/print/Spooler.h"
#include "platform/report/QRPreview.h"
#include "records/Kuriere.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <deque>

namespace {

// Works through the window for consignment-note ranges with its dialogs answered by a script. A
// test fills the queues Antworten, Bereiche, Kunden and Stationen, clicks a button, and then
// checks the list lines, the stored rows, the collected messages and the captured faxes. The
// queues must be filled before the click, because the dialogs are answered while it runs. Rows,
// rights and station are set before Fenster opens the window. VersandscheineDruckTest adds a real
// print queue to this, and the last tests check the sorting of ranges and the list text without a
// window.
class VersandscheineNeuTest : public OrdersTest {
protected:
    void SetUp() override
    {
        OrdersTest::SetUp();
        for (const QString &S : SchemaStatements({"VersandB", "VersandS", "Kontakt", "Empfaenger", "EmpFa", "SubDB",
                                                  "Adressen"}))
            Exec(S);
        // Fixes today as 5 March 2025, the date expected for notes that are printed during a test.
        SetzeUhr(QDateTime(QDate(2025, 3, 5), QTime(9, 0)));
        EigeneStatNr = 13;
        // Level 3 is enough to see the ranges; with 2 they are hidden.
        AktMaStatus = 3;
        SettingName = "Kurierdienst Wendrel";
        SettingTel = "0221 100";
        OptKurzeVS = false;
        InitKurierGlobals();
        KurierListe = {KurierRec{1, "Wendrel Nachtexpress", "WXN", 13, 0, false},
                       KurierRec{2, "Hestrup Logistik", "HSP", 0, 0, false}};
        // One bit for each courier: 1 covers the first entry of the list, and the fax test sets 1
        // | 2 to reach both.
        KurierMaske = 1;
        Dm->HatSubDBs = false;
        Dm->SubDBListe.clear();
        Zeile("Station", {{"StatNr", 13}, {"StatName", "Köln"}, {"StatFax", "0221 199"}});
        Zeile("Station", {{"StatNr", 14}, {"StatName", "Bonn"}});
        Zeile("Station", {{"StatNr", 21}, {"StatName", "Aachen"}});
        // This customer has a contact and, further down, a recipient; 4712 has neither. Its number
        // also lies in 4000 to 4999, the span that a later test gives to a sub-database.
        Zeile("Firmen", {{"FaNr", 4711}, {"FaName", "Kunde Viertausend"}, {"FaName2", "Einkauf"},
                         {"FaAdrStrasse", "Hauptstr. 1"}, {"FaAdrLand", "D"}, {"FaAdrPLZ", "10115"},
                         {"FaAdrOrt", "Berlin"}, {"FaTelefon", "030 111"}, {"FaAbhol1", 0}, {"FaAbhol2", 0}});
        Zeile("Kontakt", {{"KontPersNr", 1}, {"FaNr", 4711}, {"KonName", "Herr Eins"}});
        Zeile("Firmen", {{"FaNr", 4712}, {"FaName", "Kunde ohne Empfänger"}});
        Zeile("Empfaenger", {{"EmpfId", 9}, {"Name1", "Empfänger GmbH"}, {"Name2", "Lager"}, {"Adresse", "Weg 5"},
                             {"Land", "D"}, {"PLZ", "12345"}, {"Ort", "Musterstadt"}, {"Ansprech", "Frau Sommer"},
                             {"Tel", "0123"}});
        // Ties the recipient to customer 4711, which is why 4712 offers none in the printing test.
        Zeile("EmpFa", {{"EmpId", 9}, {"FaNr", 4711}});
        Skript();
    }
    void TearDown() override
    {
        // The script holds a pointer to this fixture, so it has to go before the fixture does.
        DialogSeam::SetScript(nullptr);
        SetzeUhr(QDateTime());
        InitKurierGlobals();
        OptKurzeVS = false;
        AktMaStatus = 0;
        EigeneStatNr = 0;
        // The fax test points this at a file in its temporary folder, which disappears with the
        // fixture.
        IniDateiName.clear();
        OrdersTest::TearDown();
    }
    // Every dialog through one script: the range input takes the next pair,
    // the customer choice the next number, the station choice the next
    // sub-database, a preview hands over its pages, and messages take the next
    // answer (Cancel when none is left) and are collected.
    void Skript()
    {
        Meldungen.clear();
        DialogSeam::SetScript([this](QDialog *D, DialogSeam::DialogRecord &R) -> int {
            if (auto *E = qobject_cast<TFVScheineNeu *>(D)) {
                // Noted before the queue is looked at, so an input that is cancelled is recorded
                // as well.
                Eingaben << R.caption + "|" + E->Panel1->Caption() + "|" + E->LFirma->text();
                if (Bereiche.empty())
                    return mrCancel;
                // A double holds numbers of this size exactly, so the conversion loses no digit.
                E->NumFieldVon->SetAsFloat(double(Bereiche.front().first));
                E->NumFieldBis->SetAsFloat(double(Bereiche.front().second));
                Bereiche.pop_front();
                return mrOk;
            }
            // This dialog is known by its kind and answered by a text. With no number queued it
            // still returns OK, with customer 0.
            if (R.kind == "TFKundenWahl") {
                R.reply = QString::number(Kunden.empty() ? 0 : Kunden.front());
                if (!Kunden.empty())
                    Kunden.pop_front();
                return mrOk;
            }
            if (auto *S = qobject_cast<TFKdEmpfNeuNr *>(D)) {
                // With no station queued, sub-database 0 is chosen.
                S->SubId = Stationen.empty() ? 0 : Stationen.front();
                if (!Stationen.empty())
                    Stationen.pop_front();
                return mrOk;
            }
            if (auto *V = qobject_cast<TFormRptView *>(D)) {
                // Keeps a shared hold on the pages, so they can be exported after the preview has
                // closed.
                Faxe.push_back(V->QRPreview->QRPrinter());
                return 0;
            }
            // Whatever was not recognised above counts as a message. Line ends are made uniform so
            // the expected texts can use a plain \n.
            Meldungen << QString(R.text).replace("\r\n", "\n");
            if (Antworten.empty())
                return mrCancel;
            const int a = Antworten.front();
            Antworten.pop_front();
            return a;
        });
    }
    void Fenster()
    {
        // The assignment builds the new window before it deletes the old one. Tests that open a
        // second window therefore call F.reset() first, so the two never exist side by side.
        F = std::make_unique<TFVersandscheineNeu>();
        F->show();
    }
    QStringList Zeilen() const
    {
        QStringList r;
        for (int i = 0; i < F->LB->count(); ++i)
            r << F->LB->item(i)->text();
        return r;
    }
    // Writes the pages into a file of the given name and returns its lines without the empty ones.
    // Different names keep the faxes of one test apart. A null pointer fails the check before it
    // is used.
    QStringList PdfVon(const std::shared_ptr<TQRPrinter> &Seiten, const QString &Name)
    {
        const QString Pdf = Dir.filePath(Name);
        QString Fehler;
        EXPECT_TRUE(Seiten && Seiten->ExportToPdf(Pdf, Fehler)) << Fehler.toStdString();
        return PdfText(Pdf).split('\n', Qt::SkipEmptyParts);
    }
    std::unique_ptr<TFVersandscheineNeu> F;
    QStringList Meldungen, Eingaben;
    std::deque<int> Antworten, Kunden, Stationen;
    std::deque<std::pair<qint64, qint64>> Bereiche;
    std::vector<std::shared_ptr<TQRPrinter>> Faxe;
    QTemporaryDir Dir{TestTempRoot() + "/vscheine-XXXXXX"};
};

TEST_P(VersandscheineNeuTest, ListLinesShowRangesDatesPrintStateAndSubDatabase)
{
    // With 5 as the own sub-database, the three station ranges show the three marks: none for 5,
    // "(FC)" for 0 and "(Sub 3)" for 3.
    SetReplStation(5, 'S', 13, 0); // a branch: the own sub-database is 5
    const QDateTime T1(QDate(2025, 3, 1), QTime(0, 0)), T2(QDate(2025, 3, 2), QTime(0, 0));
    Zeile("VersandB", {{"Nr", 1}, {"Nr_Von", 12345678}, {"Nr_Bis", 12345999}, {"Erhalten", T1}, {"SubModId", 5}});
    Zeile("VersandB", {{"Nr", 2}, {"Nr_Von", 20000000}, {"Nr_Bis", 20000999}, {"Erhalten", T2}, {"SubModId", 0}});
    Zeile("VersandB", {{"Nr", 3}, {"Nr_Von", 30000000}, {"Nr_Bis", 30000999}, {"Erhalten", T2}, {"SubModId", 3}});
    // The first customer range is printed and has no sub-database; the second is unprinted and
    // belongs to 0. Together they show both print states, with and without a mark.
    Zeile("VersandS", {{"Nr", 1}, {"FaNr", 4711}, {"AuftrNr_Von", 12345700}, {"AuftrNr_Bis", 12345799},
                       {"gedruckt", 1}, {"Erhalten", T2}});
    Zeile("VersandS", {{"Nr", 2}, {"FaNr", 4711}, {"AuftrNr_Von", 12345800}, {"AuftrNr_Bis", 12345809},
                       {"gedruckt", 0}, {"Erhalten", T2}, {"SubModId", 0}});
    Fenster();
    // Until a station or customer is chosen there is nothing to list, and the buttons that act on
    // ranges stay hidden.
    EXPECT_TRUE(Zeilen().isEmpty());
    for (QPushButton *B : {F->BitBtnNeuStation, F->BitBtnLoeschenStation, F->BitBtnZuweisen, F->BitBtnLoeschenKunde,
                           F->BitBtnPrint1})
        EXPECT_FALSE(B->isVisible()) << B->objectName().toStdString();
    EXPECT_EQ(F->RadioEigeneStation->text(), "eigene Station    (Kurierdienst Wendrel)");
    F->RadioEigeneStation->click();
    EXPECT_EQ(Zeilen(), QStringList({"12345678  - 12345999  Erhalten: 01.03.2025",
                                     "20000000  - 20000999  Erhalten: 02.03.2025 (FC)",
                                     "30000000  - 30000999  Erhalten: 02.03.2025 (Sub 3)"}));
    // The first number is padded to 10 characters and followed by "- ", so the second starts at
    // position 12. Code that cuts the numbers out of a line depends on these places.
    EXPECT_EQ(Zeilen()[1].mid(0, 8), "20000000");
    EXPECT_EQ(Zeilen()[1].mid(12, 8), "20000999");
    EXPECT_EQ(F->LB->currentRow(), 2) << "the last line is selected";
    EXPECT_TRUE(F->BitBtnNeuStation->isVisible());
    EXPECT_FALSE(F->BitBtnZuweisen->isVisible());
    EXPECT_FALSE(F->BitBtnPrint1->isVisible());

    // Queued for the dialog that the next click opens. The choice also fills in the sender, loads
    // the contacts and lists the customer's ranges.
    Kunden = {4711};
    F->BitBtnFirma->click();
    EXPECT_TRUE(F->RadioGewaehlteFirma->isChecked());
    EXPECT_EQ(F->EditFirma->text(), "Kunde Viertausend");
    EXPECT_EQ(F->EditAdrVon1->text(), "Kunde Viertausend");
    EXPECT_EQ(F->CBKontakt->currentText(), "Herr Eins");
    EXPECT_EQ(Zeilen(), QStringList({"12345700  - 12345799  gedruckt am 02.03.2025",
                                     "12345800  - 12345809  NICHT gedruckt!!! (FC)"}));
    // The two sets of buttons exclude each other: choosing a customer brings up assigning and
    // printing and takes away the station's button.
    EXPECT_TRUE(F->BitBtnZuweisen->isVisible());
    EXPECT_TRUE(F->BitBtnPrint1->isVisible());
    EXPECT_FALSE(F->BitBtnNeuStation->isVisible());
    EXPECT_TRUE(Meldungen.isEmpty()) << Meldungen.join('|').toStdString();

    // below rights level 3 the ranges are not shown
    F.reset();
    // The level is changed while no window is open, so the new one is built with it.
    AktMaStatus = 2;
    Fenster();
    EXPECT_FALSE(F->GroupBox1->isVisible());
    ResetReplStation();
}

TEST_P(VersandscheineNeuTest, StationAndCustomerRangesAreEnteredAndRefused)
{
    Fenster();
    F->RadioEigeneStation->click();
    // seven digits only with [System] KurzeVS
    Bereiche = {{1234567, 1234600}};
    F->BitBtnNeuStation->click();
    EXPECT_EQ(Meldungen, QStringList{"Es werden nur 8-stellige Versandscheinnummern akzeptiert!"});
    EXPECT_EQ(Eingaben, QStringList{"Neue Versandscheine erfassen|Neue Versandscheine erfassen|Station: Kurierdienst Wendrel"});
    OptKurzeVS = true;
    Meldungen.clear();
    // Each click takes one pair: first the short range from above, now allowed, then one with its
    // ends swapped.
    Bereiche = {{1234567, 1234600}, {20000999, 20000000}};
    // One Yes is enough, as the swapped range must be refused before the question about the count.
    Antworten = {mrYes};
    F->BitBtnNeuStation->click();
    // Both ends count: 1234600 - 1234567 + 1 = 34.
    EXPECT_EQ(Meldungen, QStringList{" Wollen Sie wirklich \"34\" Versandscheine zuweisen?"});
    Meldungen.clear();
    F->BitBtnNeuStation->click();
    EXPECT_EQ(Meldungen, QStringList{QString::fromUtf8("Die 1. Versandscheinnummer ist größer als die 2. "
                                                       "Versandscheinnummer!")});
    // Of the three entries so far, only the accepted one was stored.
    EXPECT_EQ(Zeilen().size(), 1);
    // Written straight to the table, because this range is to belong to sub-database 4 and the
    // next one to 0, without going through the station choice.
    Exec("INSERT INTO VersandB (Nr, Nr_Von, Nr_Bis, Erhalten, SubModId) VALUES (2, 20000000, 20000999, :T, 4)",
         {{"T", QDateTime(QDate(2025, 3, 4), QTime(0, 0))}});
    Exec("INSERT INTO VersandB (Nr, Nr_Von, Nr_Bis, Erhalten, SubModId) VALUES (3, 30000000, 30000999, :T, 0)",
         {{"T", QDateTime(QDate(2025, 3, 4), QTime(0, 0))}});

    // customer ranges
    Meldungen.clear();
    F->RadioGewaehlteFirma->click();
    // No customer has been chosen yet, so the button has to stop with a message before it asks for
    // a range.
    F->BitBtnZuweisen->click();
    EXPECT_EQ(Meldungen, QStringList{QString::fromUtf8("Bitte wählen Sie eine Firma aus!")});
    Kunden = {4711};
    F->BitBtnFirma->click();
    // Typed in and not picked from the list; the checks below show that such a recipient is stored
    // together with the range.
    F->EANa1->setEditText("Empfänger Nord");
    F->EAOrt->setText("Kiel");
    F->EdLiefAnweisung->setText("Rampe 2");
    struct Fall {
        const char *Name;
        qint64 Von, Bis;
        QStringList Meldungen;
    };
    // The three cases are a range outside every station range, one inside the range of
    // sub-database 4, and one inside the range entered above. Only the last gets as far as the
    // question, with 1234570 - 1234567 + 1 = 4 notes.
    const QList<Fall> Faelle = {
        {"not within a station range", 40000000, 40000010, {"Zahlenbereich ist nicht vorhanden!"}},
        {"a franchisee's range is named", 20000100, 20000200,
         {"Diese Versandscheine wurden Franchisenehmer 4 zugewiesen !"}},
        {"the franchise centre's range, for an own customer", 1234567, 1234570,
         {"Wollen Sie wirklich \"4\" Versandscheine zuweisen?"}},
    };
    for (const Fall &C : Faelle) {
        SCOPED_TRACE(C.Name);
        Meldungen.clear();
        Eingaben.clear();
        // Assigning the queues anew also drops what an earlier case may have left in them.
        Bereiche = {{C.Von, C.Bis}};
        Antworten = {mrYes};
        F->BitBtnZuweisen->click();
        EXPECT_EQ(Meldungen, C.Meldungen);
        EXPECT_EQ(Eingaben, QStringList{"Versandscheine zuweisen|Versandscheine zuweisen|Kunde Viertausend"});
    }
    // One line: the two refused cases left nothing behind. Seven-digit numbers are padded, so the
    // columns stay in place.
    EXPECT_EQ(Zeilen(), QStringList{"1234567   - 1234570   NICHT gedruckt!!!"});
    EXPECT_EQ(Scalar("SELECT LiefName FROM VersandS").toString(), QString("Empfänger Nord"));
    EXPECT_EQ(Scalar("SELECT LiefOrt FROM VersandS").toString(), QString("Kiel"));
    EXPECT_EQ(Scalar("SELECT LiefAnweisung FROM VersandS").toString(), QString("Rampe 2"));
    // a customer of a sub-database is refused the franchise centre's numbers
    Dm->HatSubDBs = true;
    // Customer 4711 now falls into the number span of sub-database 4, while 30000100 to 30000200
    // lies in a range of sub-database 0. It is this mismatch that is refused.
    Zeile("SubDB", {{"StationsId", 13}, {"SubId", 4}, {"SortId", 1}, {"KdNrVon", 4000}, {"KdNrBis", 4999}});
    Meldungen.clear();
    Bereiche = {{30000100, 30000200}};
    F->BitBtnZuweisen->click();
    EXPECT_EQ(Meldungen, QStringList{QString::fromUtf8("Die Versandscheine dürfen nur eigenen Kunden zugwiesen werden !")});

    // deleting: a station range holding a customer range stays
    F->RadioEigeneStation->click();
    ASSERT_EQ(Zeilen().size(), 3);
    // The two ranges dated 4 March stand before the one entered today.
    F->LB->setCurrentRow(2); // 1234567 to 1234600, recorded today
    Meldungen.clear();
    F->BitBtnLoeschenStation->click();
    // The customer range 1234567 to 1234570 lies inside it. The deletion is refused at once,
    // without asking for confirmation.
    EXPECT_EQ(Meldungen, QStringList{"Einige Versandscheinnummern wurden schon Firmen zugewiesen!"});
    F->LB->setCurrentRow(1); // 30000000 to 30000999
    Meldungen.clear();
    Antworten = {mrYes};
    F->BitBtnLoeschenStation->click();
    EXPECT_EQ(Meldungen, QStringList{QString::fromUtf8("Soll dieser Eintrag wirklich gelöscht werden?")});
    // Counted in the table itself, so a line that merely vanished from the list would not be
    // enough.
    EXPECT_EQ(Anzahl("SELECT COUNT(*) FROM VersandB WHERE Nr_Von = 30000000"), 0);
    F->RadioGewaehlteFirma->click();
    Antworten = {mrYes};
    F->BitBtnLoeschenKunde->click();
    EXPECT_EQ(Anzahl("SELECT COUNT(*) FROM VersandS"), 0);
    EXPECT_TRUE(Zeilen().isEmpty());
}

// Adds a print queue to the window tests. The base fixture is set up first and the printer
// settings are put back to their defaults on both sides, because they are global and the next test
// would otherwise print with them.
class VersandscheineDruckTest : public VersandscheineNeuTest {
protected:
    void SetUp() override
    {
        VersandscheineNeuTest::SetUp();
        ASSERT_TRUE(Cups.Start());
        ASSERT_TRUE(Cups.AddQueue("Versand"));
        Printer()->Refresh();
        VersandscheinDruckerEinstellung = TVersandscheinDruckerEinstellung();
    }
    void TearDown() override
    {
        VersandscheinDruckerEinstellung = TVersandscheinDruckerEinstellung();
        VersandscheineNeuTest::TearDown();
        Printer()->Refresh();
    }
    TestCups Cups;
};

TEST_P(VersandscheineDruckTest, NotesPrintWithSenderAndRecipientAndAPrintedRangeAsksTwice)
{
    Zeile("VersandB", {{"Nr", 1}, {"Nr_Von", 12345600}, {"Nr_Bis", 12345999}, {"SubModId", 0}});
    // Marked as printed on an earlier date, so that printing asks again and the new date in the
    // list can be told from the old one.
    Zeile("VersandS", {{"Nr", 1}, {"FaNr", 4711}, {"AuftrNr_Von", 12345700}, {"AuftrNr_Bis", 12345701},
                       {"gedruckt", 1}, {"Erhalten", QDateTime(QDate(2025, 1, 2), QTime(0, 0))}});
    Fenster();
    // a sender without recipients shows no drop-down button
    Kunden = {4712};
    F->BitBtnAdrVon->click();
    EXPECT_TRUE(F->BlindBtn->isVisible());
    Kunden = {4711};
    F->BitBtnAdrVon->click();
    EXPECT_FALSE(F->BlindBtn->isVisible());
    ASSERT_EQ(F->EANa1->count(), 1);
    F->EANa1->setCurrentIndex(0);
    // The handler is called directly, which fills the address fields whichever signal the box is
    // connected to.
    F->EANa1Change(0);
    EXPECT_EQ(F->EAOrt->text(), "Musterstadt");
    EXPECT_EQ(F->EAA->text(), "Frau Sommer");
    EXPECT_EQ(F->ComboBoxTermin->currentText(), "--");

    // the printed range: asked twice, two notes, marked printed today
    ASSERT_EQ(Zeilen().size(), 1);
    Meldungen.clear();
    // One answer for printing again and one for the number of notes, in that order.
    Antworten = {mrYes, mrYes};
    F->BitBtnPrint1->click();
    EXPECT_EQ(Meldungen, QStringList({"Sollen diese Versandscheine wirklich nochmal gedruckt werden?",
                                      "Sollen jetzt 2 Versandscheine gedruckt werden?"}));
    // Each note is a job of its own, so the range 12345700 to 12345701 makes two.
    const QStringList Jobs = Cups.WaitForJobs("Versand", 2);
    ASSERT_EQ(Jobs.size(), 2);
    const QString Text = PdfText(Jobs.last());
    for (const char *T : {"Kunde Viertausend", "Hauptstr. 1", "D-10115 Berlin", "Empfänger GmbH", "Weg 5",
                          "Musterstadt", "Frau Sommer", "4711", "Kurierdienst Wendrel"})
        EXPECT_TRUE(Text.contains(QString::fromUtf8(T))) << T << "\n" << Text.toStdString();
    // The line now carries today's date from the fixed clock instead of 02.01.2025.
    EXPECT_EQ(Zeilen(), QStringList{"12345700  - 12345701  gedruckt am 05.03.2025"});
    // No to the first question: nothing more
    Meldungen.clear();
    Antworten = {mrNo};
    F->BitBtnPrint1->click();
    // One message alone: after No, the question about the number must not follow.
    EXPECT_EQ(Meldungen.size(), 1);

    // the side panel: none, one, and the 11 o'clock deadline at station 330
    Meldungen.clear();
    // The panel words its question by the number: 0 gives a message and no print, 1 the singular
    // and 2 the plural.
    F->NumFieldAnzahl->setValue(0);
    F->BitBtnPrint2->click();
    EXPECT_EQ(Meldungen, QStringList{"Wie, 0 Versandscheine sollen gedruckt werden?"});
    F->NumFieldAnzahl->setValue(1);
    Meldungen.clear();
    Antworten = {mrYes};
    F->BitBtnPrint2->click();
    EXPECT_EQ(Meldungen, QStringList{"Soll der Versandschein jetzt gedruckt werden?"});
    // Two jobs from the range and one from the panel.
    EXPECT_EQ(Cups.WaitForJobs("Versand", 3).size(), 3);
    EigeneStatNr = 330;
    F->ComboBoxTermin->setCurrentText("11");
    F->NumFieldAnzahl->setValue(2);
    Meldungen.clear();
    // Yes to the question, then OK to the refusal. The deadline is turned down after the question,
    // not before it.
    Antworten = {mrYes, mrOk};
    F->BitBtnPrint2->click();
    EXPECT_EQ(Meldungen, QStringList({"Sollen die Versandscheine jetzt gedruckt werden?",
                                      "Der 11-Uhr Termin darf nicht mehr genutzt werden !"}));
    // Waits for a fourth job and must still find the three from before.
    EXPECT_EQ(Cups.WaitForJobs("Versand", 4, 1500).size(), 3) << "nothing printed";
}

// A customer range whose notes were not printed stays marked unprinted.
TEST_P(VersandscheineDruckTest, ARangeThatWasNotPrintedStaysUnprinted)
{
    // Starts as unprinted, so there is one question before printing and not two.
    Zeile("VersandS", {{"Nr", 1}, {"FaNr", 4711}, {"AuftrNr_Von", 12345700}, {"AuftrNr_Bis", 12345701},
                       {"gedruckt", 0}, {"Erhalten", QDateTime(QDate(2025, 1, 2), QTime(0, 0))}});
    struct Fall {
        const char *Name;
        int Station, Drucker;
        QString Termin, Meldung;
    };
    // Two ways in which printing comes to nothing: the deadline is refused, or the selected
    // printer, number 99, does not exist. After both, the range must look untouched.
    const QList<Fall> Faelle = {
        {"the 11 o'clock deadline at station 330", 330, 0, "11", "Der 11-Uhr Termin darf nicht mehr genutzt werden !"},
        {"a printer that is not there", 13, 99, "--", ""},
    };
    for (const Fall &C : Faelle) {
        SCOPED_TRACE(C.Name);
        // Station and printer are set before the window is opened, so each case runs from the
        // start with its own values.
        EigeneStatNr = C.Station;
        VersandscheinDruckerEinstellung.Drucker = C.Drucker;
        Fenster();
        Kunden = {4711};
        F->BitBtnFirma->click();
        F->ComboBoxTermin->setCurrentText(C.Termin);
        ASSERT_EQ(Zeilen().size(), 1);
        Meldungen.clear();
        Antworten = {mrYes, mrOk};
        F->BitBtnPrint1->click();
        // The question about the number and the notice of the failure. Stopping here keeps the
        // checks below from reaching past the end of the list.
        ASSERT_EQ(Meldungen.size(), 2) << Meldungen.join('|').toStdString();
        EXPECT_EQ(Meldungen[0], "Sollen jetzt 2 Versandscheine gedruckt werden?");
        // An empty text means that the wording is not compared; that a second message came has
        // been checked above.
        if (!C.Meldung.isEmpty()) {
            EXPECT_EQ(Meldungen[1], C.Meldung);
        }
        EXPECT_EQ(Zeilen(), QStringList{"12345700  - 12345701  NICHT gedruckt!!!"});
        // The list line could be out of date, so the stored mark is checked too.
        EXPECT_EQ(Anzahl("SELECT gedruckt FROM VersandS"), 0);
        F.reset();
    }
    // Covers both cases together: not a single job has reached the queue.
    EXPECT_TRUE(Cups.WaitForJobs("Versand", 1, 1000).isEmpty());
}

TEST_P(VersandscheineNeuTest, NewStationRangesAreFaxedOnClosingTheHigherStationFirst)
{
    QFile Ini(Dir.filePath("Trambel.ini"));
    ASSERT_TRUE(Ini.open(QIODevice::WriteOnly));
    // The fax numbers come from this section. Each one has to turn up on the fax of its own
    // courier.
    Ini.write("[Versandscheine]\r\nFaxNetz=0221 555\r\nFaxHestrup=040 777\r\n");
    // Closing writes the buffered text to disk before the file is read through IniDateiName.
    Ini.close();
    IniDateiName = Ini.fileName();
    Dm->HatSubDBs = true;
    Dm->SubDBListe = {"Köln", "Bonn (Sub 14)", "Aachen (Sub 21)"};
    KurierMaske = 1 | 2;
    Fenster();
    F->RadioEigeneStation->click();
    // Station 14 is entered first and 21 second, so the order on the fax cannot simply be the
    // order of entry.
    Stationen = {14, 21};
    Bereiche = {{10000000, 10000099}, {11000000, 11000099}};
    Antworten = {mrYes, mrYes};
    F->BitBtnNeuStation->click();
    F->BitBtnNeuStation->click();
    // New ranges are gathered here until the window closes, which is when they are faxed.
    EXPECT_EQ(F->VSListe.size(), 2);
    // The station picked in the dialog is stored as the sub-database of the range.
    EXPECT_EQ(Anzahl("SELECT SubModId FROM VersandB WHERE Nr_Von = 11000000"), 21);
    // minimised and restored, the window keeps its ranges for the fax and what was typed
    F->EditAdrVon1->setText("Absender Eins");
    F->showMinimized();
    F->showNormal();
    EXPECT_EQ(F->VSListe.size(), 2);
    EXPECT_EQ(F->EditAdrVon1->text(), "Absender Eins");
    F->BitBtnClose->click();
    EXPECT_EQ(F->result(), int(mrOk));
    // One fax for each courier in KurierMaske, each holding both ranges.
    ASSERT_EQ(Faxe.size(), 2u) << "to the network and to Hestrup";
    const QStringList Netz = PdfVon(Faxe[0], "netz.pdf");
    const QString N = Netz.join('\n');
    for (const char *T : {"Faxmitteilung", "von Kurierdienst Wendrel", "Wendrel Nachtexpress", "0221 555",
                          "Vergabe eines Versandnummernbereiches für", "Sehr geehrte Damen und Herren,",
                          "Nachfolgende Versandnummernbereiche wurden uns soeben zugewiesen:", "Erste Versand-Nr.:",
                          "Letzte Versand-Nr.:", "Mit freundlichen Grüßen", "0221 199"})
        EXPECT_TRUE(N.contains(QString::fromUtf8(T))) << T << "\n" << N.toStdString();
    // These lines belong to the other courier's fax and must not appear on this one.
    EXPECT_FALSE(N.contains("Service Center"));
    EXPECT_FALSE(N.contains("Wir bitten um Kenntnisnahme"));
    // A name that is not found gives -1. With the first required to be at least 0 and the second
    // greater than it, both have to be there.
    const int Aachen = N.indexOf("(Aachen)"), Bonn = N.indexOf("(Bonn)");
    EXPECT_GE(Aachen, 0);
    EXPECT_GT(Bonn, Aachen) << "station 21 before station 14";
    EXPECT_LT(N.indexOf("11000000"), N.indexOf("10000000"));
    const QString H = PdfVon(Faxe[1], "hestrup.pdf").join('\n');
    for (const char *T : {"Hestrup Logistik", "Service Center", "040 777", "Wir bitten um Kenntnisnahme und kurze "
                                                                             "Bestätigung"})
        EXPECT_TRUE(H.contains(QString::fromUtf8(T))) << T << "\n" << H.toStdString();

    // one range: the singular sentence; the own station is not named
    VSIntervallListe Eine;
    AddVSIntervall(Eine, 13, "12000000", "12000099");
    // Drops the two earlier faxes, so that index 0 is the new one.
    Faxe.clear();
    ShowVScheinFax(vfNetz, Eine);
    ASSERT_EQ(Faxe.size(), 1u);
    const QString E = PdfVon(Faxe[0], "eine.pdf").join('\n');
    EXPECT_TRUE(E.contains("Nachfolgender Versandnummernbereich wurde uns soeben zugewiesen:")) << E.toStdString();
    EXPECT_FALSE(E.contains("(Köln)"));
}

// Every insertion puts the range in its sorted place. Stations run from 21 down to 7. Within
// station 14 the first numbers are compared as text, so "100" comes before "20" and "20" before
// "3".
TEST(VSIntervalle, SortedByStationDescendingThenByFirstNumberAsText)
{
    VSIntervallListe L;
    AddVSIntervall(L, 14, "20", "29");
    AddVSIntervall(L, 21, "50", "59");
    AddVSIntervall(L, 14, "100", "199");
    AddVSIntervall(L, 14, "3", "9");
    AddVSIntervall(L, 7, "1", "2");
    QStringList r;
    for (const TVSIntervall &E : L)
        r << QString("%1:%2").arg(E.Station).arg(E.Von);
    EXPECT_EQ(r, QStringList({"21:50", "14:100", "14:20", "14:3", "7:1"}));
    ClearVSIntervalle(L);
    EXPECT_TRUE(L.isEmpty());
}

TEST(VSListenZeilen, MarksAndNumbersReadBack)
{
    // The first number is padded to 10 characters and the second to 9, so the text after them
    // starts in the same column for short and long numbers.
    EXPECT_EQ(BereichsText(12345678, 12345999), "12345678  - 12345999 ");
    EXPECT_EQ(BereichsText(1, 2), "1         - 2        ");
    int Von = 0, Bis = 0;
    // Reads the two numbers back from a whole list line; the padding and the print state behind
    // them do not matter.
    EXPECT_TRUE(BereichAusZeile("1234567   - 1234570    NICHT gedruckt!!!", Von, Bis));
    EXPECT_EQ(Von, 1234567);
    EXPECT_EQ(Bis, 1234570);
    // A null value and a text that is no number give no mark, so such rows are listed without a
    // note about their origin.
    EXPECT_EQ(SubDBMarke(QVariant()), "");
    EXPECT_EQ(SubDBMarke(QVariant("x")), "");
    EXPECT_EQ(SubDBMarke(QVariant(0)), ""); // the own one while replication is off
    EXPECT_EQ(SubDBMarke(QVariant(7)), " (Sub 7)");
}

} // namespace

INSTANTIATE_DB_TEST_SUITE(VersandscheineNeuTest);
// The derived fixture counts as a test suite of its own, so the line above does not cover its
// tests.
INSTANTIATE_DB_TEST_SUITE(VersandscheineDruckTest);
