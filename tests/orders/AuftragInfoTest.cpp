// The notes of an order in "Infos zu Auftrag …": numbering, order and
// statuses of the list, the read-only mode, the questions before changes are
// dropped, texts stored as typed or pasted, and two workstations adding notes
// at once.

#include "AuftragFixture.h"

#include "data/SqlRun.h"
#include "orders/UAuftragInfo.h"

#include <QPlainTextEdit>
#include <QTableWidget>
#include <atomic>
#include <set>
#include <thread>

namespace {

// Gezeigt() returns the dialog texts and the tests compare them as whole strings, so both
// constants must match the window's questions character by character.
const QString Verwerfen = QString::fromUtf8("Möchten Sie die Änderungen verwerfen?");
const QString LoeschFrage = QString::fromUtf8("Möchten Sie diese Information unwiderruflich löschen?");

// Drives the notes window through its button handlers and grid, then compares two views of the
// result: Liste() shows what the window lists, Gespeichert() what the table holds.
class AuftragInfoTest : public AuftragTest {
protected:
    void SetUp() override
    {
        AuftragTest::SetUp();
        // This has to follow the base SetUp, which sets the status to 3. Deleting needs 4, so with
        // 3 the delete steps of the tests would find the button disabled.
        AktMaStatus = 4;
    }
    // The notes of the order as "ID:status:text", as the window lists them.
    static QStringList Liste(const TFAuftragInfo &W)
    {
        QStringList L;
        // Column 3 holds the number and column 1 the status as a word. The note itself is read
        // from the user data of column 2, not from its display text. The rows keep the window's
        // order, so a comparison also checks the sorting.
        for (int z = 0; z < W.Grid->rowCount(); ++z)
            L << W.Grid->item(z, 3)->text() + ":" + W.Grid->item(z, 1)->text() + ":" +
                     W.Grid->item(z, 2)->data(Qt::UserRole).toString();
        return L;
    }
    // Reads the table past the window, ordered by number and with the status as a number: a note
    // listed as "2:Wichtig:zweite" is "2:1:zweite" here.
    QStringList Gespeichert(const QString &Nr = "010000000150")
    {
        QStringList L;
        auto Q = SqlRun::EigeneQuery(*Dm);
        SqlRun::Oeffne(*Q, "SELECT ID, Status, Bemerkung FROM VorgangInfo WHERE AuftrNr = :Nr ORDER BY ID",
                       {{"Nr", Nr}});
        for (; !Q->Eof(); Q->Next())
            L << Q->FieldByName("ID").AsString() + ":" + Q->FieldByName("Status").AsString() + ":" +
                     Q->FieldByName("Bemerkung").AsString();
        Q->Close();
        return L;
    }
    static void Schreibe(TFAuftragInfo &W, const QString &Text, int Status = 0)
    {
        // Without this click the text would go into the note selected at that moment instead of a
        // new one. Status is the index in the combo box: 0 Normal, 1 Wichtig, 2 Erledigt.
        W.BtnNeuClick();
        W.Memo1->setPlainText(Text);
        W.cboxStatus->setCurrentIndex(Status);
        W.BtnSpeichernClick();
    }
};

TEST_P(AuftragInfoTest, NotesAreNumberedPerOrderAndListedNewestFirst)
{
    TFAuftragInfo W("010000000150", false);
    EXPECT_EQ(W.Grid->rowCount(), 0) << "an order without notes shows only the titles";
    EXPECT_FALSE(W.BtnLoeschen->isEnabled());
    EXPECT_EQ(W.windowTitle(), "Infos zu Auftrag 010000000150");
    W.BtnNeuClick();
    EXPECT_FALSE(W.BtnLoeschen->isEnabled()) << "a new note not yet saved is no note to delete";
    Antworten({Mit(mrYes)});
    W.BtnAbbruchClick();
    EXPECT_EQ(W.Grid->rowCount(), 0);

    Schreibe(W, "erste");
    // Five minutes later, so that the two notes differ in time and the newer one has to come
    // first.
    SetzeUhr(QDateTime(QDate(2025, 3, 5), QTime(10, 5)));
    Schreibe(W, "zweite", 1);
    EXPECT_EQ(Gespeichert(), (QStringList{"1:0:erste", "2:1:zweite"}));
    EXPECT_EQ(Liste(W), (QStringList{"2:Wichtig:zweite", "1:Normal:erste"}));
    EXPECT_EQ(W.AktZeile, 0) << "the saved new note stays selected";
    EXPECT_EQ(W.Grid->item(0, 0)->text(), "05.03.2025 10:05");

    // delete note 1: the next one gets 3
    Antworten({Mit(mrYes)});
    // Row 1 is note 1, as the newest is on top. Note 2 remains, so a number taken from the count
    // of notes would be 2 again; the expected 3 follows the highest number.
    W.Grid->setCurrentCell(1, 2);
    W.BtnLoeschenClick();
    EXPECT_EQ(Gezeigt(), QStringList{LoeschFrage});
    // The clock still stands at 10:05, so notes 2 and 3 share their time and only the number
    // decides their order.
    Schreibe(W, "dritte", 2);
    EXPECT_EQ(Gespeichert(), (QStringList{"2:1:zweite", "3:2:dritte"}));
    // at the same time, the higher number first
    EXPECT_EQ(Liste(W), (QStringList{"3:Erledigt:dritte", "2:Wichtig:zweite"}));
    EXPECT_EQ(W.Grid->currentRow(), 0);

    // another order's notes count on their own; a status nobody knows reads "---"
    Zeile("VorgangInfo", {{"AuftrNr", "010000000151"}, {"ID", 1}, {"Status", 5}, {"Bemerkung", "alt"},
                          {"ZeitStempel", QDateTime(QDate(2025, 1, 1), QTime(8, 0))}});
    TFAuftragInfo A("010000000151", false);
    EXPECT_EQ(Liste(A), QStringList{"1:---:alt"});
    // The number continues from this order's own note 1 and gives 2, although the other order has
    // already reached 3. The unknown status 5 stays stored as it was.
    Schreibe(A, "neu");
    EXPECT_EQ(Gespeichert("010000000151"), (QStringList{"1:5:alt", "2:0:neu"}));
}

TEST_P(AuftragInfoTest, ReadOnlyWritesNewNotesOnly)
{
    Zeile("VorgangInfo", {{"AuftrNr", "010000000150"}, {"ID", 1}, {"Status", 0}, {"Bemerkung", "vorhanden"},
                          {"ZeitStempel", QDateTime(QDate(2025, 1, 1), QTime(8, 0))}});
    TFAuftragInfo W("010000000150", true);
    EXPECT_FALSE(W.BtnLoeschen->isEnabled());
    EXPECT_TRUE(W.Memo1->isReadOnly()) << "an existing note cannot be changed";
    EXPECT_TRUE(W.BtnNeu->isEnabled());
    Schreibe(W, "nachgetragen");
    EXPECT_EQ(Gespeichert(), (QStringList{"1:0:vorhanden", "2:0:nachgetragen"}));
    // the rights levels: below 2 no new notes, below 4 no deleting
    AktMaStatus = 1;
    TFAuftragInfo N("010000000150", false);
    EXPECT_FALSE(N.BtnNeu->isEnabled());
    AktMaStatus = 3;
    // Two notes exist by now and the window is not read-only, so the disabled delete button comes
    // from the rights level alone.
    TFAuftragInfo L("010000000150", false);
    EXPECT_TRUE(L.BtnNeu->isEnabled());
    EXPECT_FALSE(L.BtnLoeschen->isEnabled());
}

TEST_P(AuftragInfoTest, TextsAreStoredAsTypedOrPasted)
{
    TFAuftragInfo W("010000000150", false);
    W.BtnNeuClick();
    // typed quotes are refused, pasted ones stay
    QTest::keyClicks(W.Memo1, "ab\"c'd");
    EXPECT_EQ(W.Memo1->toPlainText(), "abcd");
    // Inserted at the cursor, which stands behind the typed "abcd", and without key events, so the
    // refusal of typed quotes does not apply.
    W.Memo1->insertPlainText(QString::fromUtf8(" Er sagte \"ja\" und 'nein'; 100% Müller"));
    W.BtnSpeichernClick();
    EXPECT_EQ(Gespeichert(), QStringList{QString::fromUtf8("1:0:abcd Er sagte \"ja\" und 'nein'; 100% Müller")});
    // a change of the text is written back
    W.Memo1->setPlainText("zweite\nZeile");
    // Saved without a click on new, so note 1 is overwritten and keeps its number; the line break
    // is stored with it.
    W.BtnSpeichernClick();
    EXPECT_EQ(Gespeichert(), QStringList{"1:0:zweite\nZeile"});
}

TEST_P(AuftragInfoTest, ChangesAreAskedForBeforeTheyAreDropped)
{
    Zeile("VorgangInfo", {{"AuftrNr", "010000000150"}, {"ID", 1}, {"Status", 0}, {"Bemerkung", "eins"},
                          {"ZeitStempel", QDateTime(QDate(2025, 1, 1), QTime(8, 0))}});
    Zeile("VorgangInfo", {{"AuftrNr", "010000000150"}, {"ID", 2}, {"Status", 0}, {"Bemerkung", "zwei"},
                          {"ZeitStempel", QDateTime(QDate(2025, 1, 2), QTime(8, 0))}});
    TFAuftragInfo W("010000000150", false);
    ASSERT_EQ(Liste(W), (QStringList{"2:Normal:zwei", "1:Normal:eins"}));
    // another row with an unsaved change: No and Cancel keep the row
    W.Memo1->setPlainText("zwei geaendert");
    for (int Antwort : {int(mrNo), int(mrCancel)}) {
        Antworten({Mit(Antwort)});
        W.Grid->setCurrentCell(1, 2);
        // Exactly one question: putting the selection back on row 0 must not ask a second time.
        EXPECT_EQ(Gezeigt(), QStringList{Verwerfen});
        EXPECT_EQ(W.AktZeile, 0);
        EXPECT_EQ(W.Grid->currentRow(), 0);
        EXPECT_EQ(W.Memo1->toPlainText(), "zwei geaendert");
    }
    Antworten({Mit(mrYes)});
    W.Grid->setCurrentCell(1, 2);
    EXPECT_EQ(W.Memo1->toPlainText(), "eins");
    EXPECT_FALSE(W.Geaendert);

    // "&Abbruch" of a new note asks first: No keeps it, Yes removes it
    W.BtnNeuClick();
    W.Memo1->setPlainText("noch nicht gespeichert");
    Antworten({Mit(mrNo)});
    W.BtnAbbruchClick();
    // Two stored notes and the unsaved one.
    EXPECT_EQ(W.Grid->rowCount(), 3);
    EXPECT_TRUE(W.NeueZeile);
    EXPECT_EQ(W.Memo1->toPlainText(), "noch nicht gespeichert");
    Antworten({Mit(mrYes)});
    W.BtnAbbruchClick();
    EXPECT_EQ(Gezeigt(), QStringList{Verwerfen});
    EXPECT_EQ(W.Grid->rowCount(), 2);
    EXPECT_FALSE(W.NeueZeile);
    EXPECT_EQ(W.Memo1->toPlainText(), "eins") << "the last remaining note shows";
    // a changed existing note: "&Abbruch" shows it again as stored
    W.Memo1->setPlainText("verschrieben");
    // The prepared answers are used up here, so the stored text must come back without a Yes.
    W.BtnAbbruchClick();
    EXPECT_EQ(W.Memo1->toPlainText(), "eins");
    EXPECT_FALSE(W.BtnAbbruch->isEnabled());
    EXPECT_EQ(Gespeichert(), (QStringList{"1:0:eins", "2:0:zwei"}));

    // "&Ende" asks too; closed with it the window answers true
    W.Memo1->setPlainText("offen");
    Antworten({Mit(mrNo)});
    W.BtnEndeClick();
    EXPECT_NE(W.result(), int(mrOk));
    Antworten({Mit(mrYes)});
    W.BtnEndeClick();
    // Nothing was saved in this window, yet it ends with mrOk.
    EXPECT_EQ(W.result(), int(mrOk));
}

TEST_P(AuftragInfoTest, TwoWorkstationsAddNotesAtOnce)
{
    constexpr int N = 30;
    std::atomic<int> Fehler{0};
    std::set<int> Ids2;
    std::thread Zweiter([&] {
        // The second workstation has its own data module and connection, opened and closed within
        // its thread.
        TDM Zweit;
        Zweit.OpenStationDatabase(Db->Params());
        for (int i = 0; i < N; ++i) {
            // Returns the number given to the note; zero or less counts as a failure. Both threads
            // raise the counter, hence the atomic.
            const int Id = Zweit.NeueVorgangInfo("010000000150", 0, QString("zweite %1").arg(i));
            if (Id <= 0)
                ++Fehler;
            Ids2.insert(Id);
        }
        Zweit.CloseStationDatabase();
    });
    std::set<int> Ids1;
    for (int i = 0; i < N; ++i) {
        const int Id = Dm->NeueVorgangInfo("010000000150", 1, QString("erste %1").arg(i));
        if (Id <= 0)
            ++Fehler;
        Ids1.insert(Id);
    }
    // Ids2 belongs to the other thread until this join and may be read only afterwards.
    Zweiter.join();
    EXPECT_EQ(Fehler.load(), 0);
    std::set<int> Alle = Ids1;
    Alle.insert(Ids2.begin(), Ids2.end());
    // 60 different numbers with 1 as the lowest and 60 as the highest leave neither a gap nor a
    // duplicate.
    EXPECT_EQ(Alle.size(), size_t(2 * N));
    EXPECT_EQ(*Alle.begin(), 1);
    EXPECT_EQ(*Alle.rbegin(), 2 * N);
    EXPECT_EQ(Anzahl("SELECT COUNT(*) FROM VorgangInfo"), 2 * N);
}

INSTANTIATE_DB_TEST_SUITE(AuftragInfoTest);

} // namespace
