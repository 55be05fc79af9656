// "Kundeninformationen": the numbers of new notes, also from two
// workstations, the buttons by rights level, the colours and the length.

#include "KundenFixture.h"
#include "TestVerbindung.h"

#include "masterdata/UFirmenInfo.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>

namespace {
// Exercises the customer notes window TFFirmenInfo on the table FirmenInfo, where a note is
// identified by customer (FaID) and a running ID. A window is set up with Init and then LadeInfos,
// after which the tests press its handlers and compare the grid, the buttons and the stored rows.
// Neu runs the whole path of adding a note, and Ids reads the numbers from the table itself, so a
// stale grid cannot hide a wrong one. The global AktMaStatus holds the rights level that decides
// which buttons work.
class Notizen : public KundenTest {
protected:
    // BtnNeuClick has to come first: status and text then belong to the new note instead of
    // changing the one selected before.
    void Neu(TFFirmenInfo &F, const QString &Text, int Status = 0)
    {
        F.BtnNeuClick();
        F.ComboStatus->setCurrentIndex(Status);
        F.Memo->setPlainText(Text);
        F.BtnSpeichernClick();
    }
    // Works for customer 200 and sorts by ID, so gaps and the newest number can be compared
    // directly.
    QList<int> Ids()
    {
        QList<int> L;
        TQuery Q;
        Q.SetDatabaseName(Dm->DatabaseTWName);
        Q.SQL().Add("SELECT ID FROM FirmenInfo WHERE FaID = 200 ORDER BY ID");
        Q.Open();
        for (Q.First(); !Q.Eof(); Q.Next())
            L << Q.Fields(0).AsInteger();
        return L;
    }
};
} // namespace

TEST_P(Notizen, NewNotesTakeTheHighestNumberPlusOne)
{
    Kunde(200, "Meier");
    TFFirmenInfo F;
    F.Init(200, "Meier");
    F.LadeInfos(0);
    EXPECT_EQ(F.windowTitle(), QString("Infos zu Kunde Meier"));
    EXPECT_EQ(F.Grid->rowCount(), 0);
    EXPECT_FALSE(F.BtnLoeschen->isEnabled());
    Neu(F, "eins");
    EXPECT_EQ(Ids(), QList<int>{1});
    Neu(F, "zwei");
    Neu(F, "drei");
    // note 2 goes, the next one is 4
    for (int i = 0; i < F.Grid->rowCount(); ++i)
        if (F.Grid->item(i, 2)->text() == "zwei")
            F.Grid->setCurrentCell(i, 2);
    // The loop above made "zwei" the current row, which is the one BtnLoeschenClick removes after
    // the Yes.
    Antworten({Mit(mrYes)});
    F.BtnLoeschenClick();
    EXPECT_EQ(Ids(), (QList<int>{1, 3}));
    Neu(F, "vier");
    // The gap at 2 is not filled: with 1 and 3 left, the highest plus one is 4.
    EXPECT_EQ(Ids(), (QList<int>{1, 3, 4}));
    // another workstation adds one meanwhile: this one gets 6
    TestVerbindung Andere(Db->Params(), "Arbeitsplatz2");
    // Written through a second connection, it gets MAX 4 + 1 = 5. The window is not reloaded and
    // still knows 4 as the highest, so it ends at 6 only if the number is found when saving.
    Andere.Exec("INSERT INTO FirmenInfo (FaID, ID, ZeitStempel, Status, Bemerkung) SELECT 200, COALESCE(MAX(ID), 0) + 1, "
                "NULL, 0, 'dort' FROM FirmenInfo WHERE FaID = 200");
    Neu(F, "hier");
    EXPECT_EQ(Ids(), (QList<int>{1, 3, 4, 5, 6}));
    EXPECT_EQ(Scalar("SELECT Bemerkung FROM FirmenInfo WHERE FaID = 200 AND ID = 6").toString(), QString("hier"));
}

TEST_P(Notizen, RightsLevelsDecideTheButtons)
{
    Kunde(200, "Meier");
    Zeile("FirmenInfo", {{"FaID", 200}, {"ID", 1}, {"Status", 0}, {"Bemerkung", "alt"}});
    // Adding needs level 2 or higher, deleting level 4; levels 2 and 3 lie on both sides of
    // nothing and behave alike.
    struct {
        int Stufe;
        bool Neu, Loeschen;
    } Faelle[] = {{1, false, false}, {2, true, false}, {3, true, false}, {4, true, true}};
    for (const auto &Fall : Faelle) {
        SCOPED_TRACE(Fall.Stufe);
        // Set before the window is created, so its buttons are decided with the level of this
        // case.
        AktMaStatus = Fall.Stufe;
        TFFirmenInfo F;
        F.Init(200, "Meier");
        F.LadeInfos(0);
        EXPECT_EQ(F.BtnNeu->isEnabled(), Fall.Neu);
        EXPECT_EQ(F.BtnLoeschen->isEnabled(), Fall.Loeschen);
        EXPECT_FALSE(F.BtnSpeichern->isEnabled());
        // Calls the handler even where the button is disabled, so at level 1 the handler itself
        // must refuse to start a note.
        F.BtnNeuClick();
        EXPECT_EQ(F.NeueNotiz(), Fall.Neu);
        EXPECT_EQ(F.BtnSpeichern->isEnabled(), Fall.Neu);
    }
    // level 1 adds nothing but edits a note that is there
    AktMaStatus = 1;
    TFFirmenInfo F;
    F.Init(200, "Meier");
    F.LadeInfos(0);
    EXPECT_FALSE(F.Memo->isReadOnly());
    // Changing the text is what makes saving possible; right after loading, the button was still
    // disabled.
    F.Memo->setPlainText("geändert");
    F.ComboStatus->setCurrentIndex(2);
    ASSERT_TRUE(F.BtnSpeichern->isEnabled());
    F.BtnSpeichernClick();
    EXPECT_EQ(Scalar("SELECT Bemerkung FROM FirmenInfo WHERE FaID = 200 AND ID = 1").toString(), QString("geändert"));
    EXPECT_EQ(Scalar("SELECT Status FROM FirmenInfo WHERE FaID = 200 AND ID = 1").toInt(), 2);
}

TEST_P(Notizen, StatusColoursAndTheLengthOfANote)
{
    Kunde(200, "Meier");
    // The times fall from note 1 to note 3, so "newest first" puts them in rows 0, 1 and 2 and the
    // colours can be checked by row.
    Zeile("FirmenInfo", {{"FaID", 200}, {"ID", 1}, {"Status", 1}, {"Bemerkung", "wichtig"},
                         {"ZeitStempel", QDateTime(QDate(2025, 1, 2), QTime(8, 5))}});
    Zeile("FirmenInfo", {{"FaID", 200}, {"ID", 2}, {"Status", 2}, {"Bemerkung", "erledigt"},
                         {"ZeitStempel", QDateTime(QDate(2025, 1, 1), QTime(8, 5))}});
    // Status 7 is not one the window knows; it must show "---" and still list the note.
    Zeile("FirmenInfo", {{"FaID", 200}, {"ID", 3}, {"Status", 7}, {"Bemerkung", "seltsam"},
                         {"ZeitStempel", QDateTime(QDate(2024, 1, 1), QTime(8, 5))}});
    TFFirmenInfo F;
    F.Init(200, "Meier");
    F.LadeInfos(0);
    ASSERT_EQ(F.Grid->rowCount(), 3);
    EXPECT_EQ(F.Grid->item(0, 0)->text(), QString("02.01.2025 08:05")) << "newest first";
    EXPECT_EQ(F.Grid->item(0, 1)->data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::yellow));
    EXPECT_EQ(F.Grid->item(1, 1)->data(Qt::BackgroundRole).value<QColor>(), QColor(0, 255, 0));
    EXPECT_EQ(F.Grid->item(2, 1)->text(), QString("---"));
    // longer than the column holds: cut while typing, so nothing is lost on saving
    F.BtnNeuClick();
    F.Memo->setPlainText(QString(300, 'x'));
    // The limit applies to text set by the program too: 300 characters become MaxLaenge at once,
    // and the 255 stored below match what was visible.
    EXPECT_EQ(F.Memo->toPlainText().size(), TFFirmenInfo::MaxLaenge);
    F.BtnSpeichernClick();
    EXPECT_EQ(Scalar("SELECT Bemerkung FROM FirmenInfo WHERE ID = 4").toString(), QString(255, 'x'));
    // an unsaved change asks before the row changes; No keeps it
    F.Memo->setPlainText("geändert");
    // No refuses to discard, so the attempted move to another row must leave the edited text in
    // the memo.
    Antworten({Mit(mrNo)});
    F.Grid->setCurrentCell(2, 2);
    EXPECT_EQ(Texte, QStringList{"Möchten Sie die Änderungen verwerfen?"});
    EXPECT_EQ(F.Memo->toPlainText(), QString("geändert"));
}

INSTANTIATE_DB_TEST_SUITE(Notizen);
