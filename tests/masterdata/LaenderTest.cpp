// Countries on SQLite and MariaDB: the choice by code and by name, the list
// sorted by its titles and positioned after a save, and the record editor.

#include "TestDb.h"

#include "base/Msgdlg.h"
#include "masterdata/ULandKenn.h"
#include "masterdata/ULandWahl.h"
#include "platform/dialogs/DialogSeam.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QTimer>

namespace {

// Tests three country windows, the choice, the list and the record editor, on five countries that
// SetUp inserts. The choice searches from two fields with a timer for each, and selecting a row
// fills the fields in turn. The list window opens the editor to add, change or delete a country
// and stands on the saved one afterwards, so its test takes these steps in that order with the
// same country F. Scripts set before a button handler is called act inside the editor.
class Laender : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        for (const QString &S : SchemaStatements({"LandKenn"}))
            Exec(S);
        const QList<QStringList> Zeilen = {{"D", "Deutschland", "DE", "1"},
                                           {"DK", QString::fromUtf8("Dänemark"), "DK", "1"},
                                           {"A", QString::fromUtf8("Österreich"), "AT", "1"},
                                           {"CH", "Schweiz", "CH", "0"},
                                           {"DZ", "Algerien", "DZ", "0"}};
        for (const QStringList &Z : Zeilen)
            Zeile("LandKenn", {{"LandKuerz", Z[0]}, {"Land", Z[1]}, {"ISO2", Z[2]}, {"EU", Z[3].toInt()}});
    }
    static QStringList Spalte(QStandardItemModel *M, int S)
    {
        QStringList L;
        for (int i = 0; i < M->rowCount(); ++i)
            L << M->item(i, S)->text();
        return L;
    }
};

} // namespace

TEST_P(Laender, ChoiceByCodeAndByName)
{
    TFLandWahl F;
    // The second argument chooses the field: true searches by code, false by name, as SelectLand
    // shows with "Sch" below.
    F.Lade("", true);
    EXPECT_EQ(Spalte(F.Modell, 0), (QStringList{"A", "CH", "D", "DK", "DZ"})) << "an empty preset: all by code";
    F.show();
    F.EdLand->setFocus();
    QTest::keyClicks(F.EdLand, "d");
    EXPECT_EQ(F.EdKuerzel->text(), "") << "typing the name empties the code";
    QTest::qWait(300);
    QTest::keyClicks(F.EdLand, "e");
    // Without a restart the timer would have lost the 300 ms of the wait by now. Unlike the
    // customer choice, this search waits for a pause in typing.
    EXPECT_GT(F.TimerLand->remainingTime(), 850) << "restarted by every keystroke";
    F.EdLand->setText("D");
    F.TimerLandTimer();
    QStringList Namen = Spalte(F.Modell, 1);
    // Where ä is sorted depends on the collation of the database, so the names are sorted here
    // before comparing. QStringList::sort goes by character code, which puts e before ä.
    Namen.sort();
    EXPECT_EQ(Namen, (QStringList{"Deutschland", QString::fromUtf8("Dänemark")}));
    EXPECT_EQ(F.EdLand->text(), "D") << "a fresh list keeps what was typed";
    F.Grid->selectRow(1);
    EXPECT_EQ(F.EdKuerzel->text(), F.Modell->item(1, 0)->text()) << "the fields follow the list";
    EXPECT_EQ(F.EdLand->text(), F.Modell->item(1, 1)->text());
    // Filling the fields from the row must not count as typing, or a search would replace the list
    // just used.
    EXPECT_FALSE(F.TimerKuerzel->isActive() || F.TimerLand->isActive()) << "without a search";

    F.EdKuerzel->setText("d'\";%");
    F.TimerKuerzelTimer();
    EXPECT_TRUE(DialogSeam::Shown().isEmpty()) << "a pasted quote is a value, not SQL";
}

TEST_P(Laender, SelectLandGivesTheCodeOrNothing)
{
    DialogSeam::SetScript([](QDialog *Dlg, DialogSeam::DialogRecord &) {
        auto *F = qobject_cast<TFLandWahl *>(Dlg);
        EXPECT_EQ(F->EdLand->text(), "Sch");
        // The preset has already filled the list when the script starts; no timer handler is run
        // here.
        EXPECT_EQ(Spalte(F->Modell, 0), QStringList{"CH"});
        F->BtnOK->click();
        return F->result();
    });
    QString Ergebnis = "x";
    SelectLand("Sch", false, Qt::red, Ergebnis);
    EXPECT_EQ(Ergebnis, "CH");
    DialogSeam::AnswerWith({mrCancel});
    SelectLand("", true, Qt::red, Ergebnis);
    EXPECT_EQ(Ergebnis, "");
}

TEST_P(Laender, ListSortsByItsTitlesAndFindsTheSavedCountry)
{
    TFLandKenn F;
    F.Lade();
    EXPECT_EQ(Spalte(F.Modell, 0), (QStringList{"A", "CH", "D", "DK", "DZ"}));
    // Lade has already sorted by column 0, so the first click on its title turns the order round.
    F.GridTitleClick(0);
    EXPECT_EQ(Spalte(F.Modell, 0), (QStringList{"DZ", "DK", "D", "CH", "A"})) << "the same title again: reversed";
    F.GridTitleClick(4);
    EXPECT_EQ(Spalte(F.Modell, 0).first(), "DZ") << "by name: Algerien first";

    // a new country "F": the list stands on it afterwards
    DialogSeam::SetScript([](QDialog *Dlg, DialogSeam::DialogRecord &Rec) {
        auto *E = qobject_cast<TFEditLandKenn *>(Dlg);
        EXPECT_EQ(Rec.caption, "Neues Land anlegen");
        EXPECT_FALSE(E->BtnSpeichern->isEnabled()) << "no code, no save";
        E->EdKuerzel->setText("F");
        E->EdLand->setText("Frankreich");
        E->EdISO2->setText("FR");
        E->CBEU->setChecked(true);
        E->BtnSpeichern->click();
        return E->result();
    });
    F.BtnNeuClick();
    EXPECT_EQ(F.AktuellesKuerzel(), "F");
    EXPECT_EQ(Scalar("SELECT EU FROM LandKenn WHERE LandKuerz = 'F'").toInt(), 1);

    // edited: the code cannot change
    DialogSeam::SetScript([](QDialog *Dlg, DialogSeam::DialogRecord &Rec) {
        auto *E = qobject_cast<TFEditLandKenn *>(Dlg);
        EXPECT_EQ(Rec.caption, "Land bearbeiten");
        EXPECT_TRUE(E->EdKuerzel->isReadOnly());
        EXPECT_EQ(E->EdLand->text(), "Frankreich");
        E->EdLand->setText("Frankreich \"la France\"");
        E->BtnSpeichern->click();
        return E->result();
    });
    // Works on the current row, which is F because the save before left the list standing there.
    F.BtnBearbeitenClick();
    EXPECT_EQ(Scalar("SELECT Land FROM LandKenn WHERE LandKuerz = 'F'").toString(), "Frankreich \"la France\"");

    // deleted after the question
    DialogSeam::SetScript([](QDialog *Dlg, DialogSeam::DialogRecord &) {
        auto *E = qobject_cast<TFEditLandKenn *>(Dlg);
        // The editor asks back through a dialog of its own, which is not a TFEditLandKenn and gets
        // Yes.
        if (!E)
            return int(mrYes);
        EXPECT_FALSE(E->BtnSpeichern->isVisible());
        EXPECT_FALSE(E->PanelDaten->isEnabled());
        E->BtnLoeschen->click();
        return E->result();
    });
    F.BtnLoeschenClick();
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM LandKenn WHERE LandKuerz = 'F'").toInt(), 0);
    // The question is recorded before the editor that asked it, which puts it last but one.
    EXPECT_EQ(DialogSeam::Shown()[DialogSeam::Shown().size() - 2].text,
              QString::fromUtf8("Soll dieses Land unwiderruflich gelöscht werden?"));
}

TEST_P(Laender, ADuplicateCodeIsReportedAndTheEditorStaysOpen)
{
    TFEditLandKenn E;
    E.Init("", false);
    // D is already in the table from SetUp, so saving it as a new country is refused.
    E.EdKuerzel->setText("D");
    E.EdLand->setText("Noch einmal");
    E.BtnSpeichernClick();
    // A dialog's result stays 0 until it is accepted or rejected.
    EXPECT_EQ(E.result(), 0) << "still open";
    ASSERT_EQ(DialogSeam::Shown().size(), 1);
    EXPECT_TRUE(DialogSeam::Shown()[0].text.startsWith(QString::fromUtf8("Speichere Länderinformation...")));
}

INSTANTIATE_DB_TEST_SUITE(Laender);
