// The line dispatch: heads in any case, unknown heads, tables without a line yet.

#include "TestDb.h"
#include "data/exchange/replication/ReplZeile.h"
#include "base/Msgdlg.h"
#include "platform/dialogs/DialogSeam.h"

#include <QLabel>
#include <QListWidget>
#include <QSet>
#include <gtest/gtest.h>

class ReplZeileTest : public DbTest {};

TEST_P(ReplZeileTest, ListHoldsEveryHeadOnceWithItsWriterAndReader)
{
    QSet<QString> Namen;
    for (const TReplKopf &K : ReplKoepfe()) {
        EXPECT_FALSE(Namen.contains(K.Name)) << K.Name;
        Namen.insert(K.Name);
        EXPECT_EQ(QString(K.Name), QString(K.Name).toUpper());
        EXPECT_NE(K.Leser, nullptr) << K.Name;
        EXPECT_EQ(K.Schreiber == nullptr, QString(K.Name) == "EIGENESGEBIET") << K.Name;
    }
    EXPECT_EQ(Namen.size(), 45);
    const TReplKopf *L = FindeReplKopf("Liefern"), *A = FindeReplKopf("AUSLIEF");
    ASSERT_TRUE(L && A);
    EXPECT_EQ(L->Leser, A->Leser);
    EXPECT_NE(L->Schreiber, A->Schreiber);
    EXPECT_EQ(FindeReplKopf("vorgang"), FindeReplKopf("Vorgang"));
    EXPECT_EQ(FindeReplKopf("Unbekannt"), nullptr);
}

TEST_P(ReplZeileTest, HeadsWithoutLineGiveEmptyTextOrFalseSilently)
{
    Exec("CREATE TABLE Leer (Nr INTEGER)");
    Zeile("Leer", {{"Nr", 1}});
    TQuery Q;
    Q.SetDatabaseName(Dm->DatabaseTWName);
    Q.SQL().Add("SELECT * FROM Leer");
    Q.Open();
    bool Ohne = true;
    EXPECT_EQ(WriteReplZeile("EigenesGebiet", Q, &Ohne), "");
    EXPECT_FALSE(Ohne); // written by the own-area pass, not missing
    EXPECT_EQ(WriteReplZeile("Unbekannt", Q, &Ohne), "");
    EXPECT_FALSE(Ohne);

    DialogSeam::AnswerWith({mrCancel});
    DialogSeam::ClearShown();
    QLabel Label;
    QListWidget Liste;
    int SubModId = 77;
    EXPECT_FALSE(ReadReplZeile(SubModId, Q, &Label, &Liste, "Unbekannt;1;2"));
    EXPECT_EQ(Label.text(), "Ziel: UNBEKANNT");
    EXPECT_EQ(SubModId, 77);
    EXPECT_EQ(Liste.count(), 0);
    EXPECT_TRUE(DialogSeam::Shown().isEmpty());
    DialogSeam::SetScript(nullptr);
}

INSTANTIATE_DB_TEST_SUITE(ReplZeileTest);
