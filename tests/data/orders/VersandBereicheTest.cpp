// The consignment-number ranges of the station and of its customers: the
// question, the collision with recorded ranges, the running numbers, the
// covering range, deletion with its record and the printed mark.

#include "OrdersFixture.h"

#include "base/Msgdlg.h"
#include "base/NV_Datum.h"
#include "data/TDM.h"
#include "data/orders/VersandBereiche.h"

#include <QProcess>

namespace {

// Checks how consignment-number ranges are assigned, looked up, deleted and marked as printed, and
// judges the result by the rows left in the tables as well as by the return value. The fixture
// creates the two range tables and sets the program's clock to a known day, which the stored dates
// are compared with. The tests call Dm, answer its questions through DialogSeam and then read back
// the ranges and the dialogs shown as lists of short strings. The last test leaves this process:
// two helper programs write to the same database, and only the finished table is examined.
class VersandBereicheTest : public OrdersTest {
protected:
    void SetUp() override
    {
        OrdersTest::SetUp();
        for (const QString &S : SchemaStatements({"VersandB", "VersandS"}))
            Exec(S);
        SetzeUhr(QDateTime(QDate(2025, 3, 5), QTime(9, 0)));
    }
    void TearDown() override
    {
        SetzeUhr(QDateTime());
        OrdersTest::TearDown();
    }
    // Gives each row as "Nr:from-to/SubModId" in the order of Nr, so one list comparison checks
    // number, bounds and sub-database together. The fields are read by position, which is why both
    // statements must select them in the same order.
    QStringList Bereiche(const QString &Tabelle)
    {
        const bool B = Tabelle == "VersandB";
        QStringList r;
        TQuery q;
        q.SetDatabaseName(Dm->DatabaseTWName);
        q.SQL().Add(B ? "SELECT Nr, Nr_Von AS V, Nr_Bis AS B, SubModId FROM VersandB ORDER BY Nr"
                      : "SELECT Nr, AuftrNr_Von AS V, AuftrNr_Bis AS B, SubModId FROM VersandS ORDER BY Nr");
        q.Open();
        for (; !q.Eof(); q.Next())
            r << QString("%1:%2-%3/%4").arg(q.Fields(0).AsString(), q.Fields(1).AsString(), q.Fields(2).AsString(),
                                           q.Fields(3).AsString());
        q.Close();
        return r;
    }
    QStringList Texte()
    {
        QStringList r;
        for (const auto &D : DialogSeam::Shown())
            r << D.kind + ": " + QString(D.text).replace("\r\n", "\n");
        return r;
    }
};

TEST_P(VersandBereicheTest, NewRangesAreAskedForAndRefusedWhereTheyMeetARecordedOne)
{
    // The cases run in this order on one table and build on each other: the range 150 to 300
    // stored by the first is the one that refuses the three overlapping ones.
    struct Fall {
        const char *Name;
        int G1, G2;
        bool Ja;          // the answer to the question
        bool Ergebnis;
        const char *Zweite; // the message after the question; empty when none
    };
    const Fall Faelle[] = {
        {"the first range of an empty table gets Nr 1, bounds ordered", 300, 150, true, true, ""},
        {"No to the question writes nothing", 500, 600, false, false, ""},
        {"the upper bound inside", 100, 200, true, false,
         "ErrorBox: Der Bereich \"150\" bis \"300\" ist schon vergeben\n(200)"},
        {"the lower bound inside", 300, 350, true, false,
         "ErrorBox: Der Bereich \"150\" bis \"300\" ist schon vergeben\n(300)"},
        {"a range around it is refused too, naming the enclosed range's first number", 50, 400, true, false,
         "ErrorBox: Der Bereich \"150\" bis \"300\" ist schon vergeben\n(150)"},
        {"next to it", 301, 400, true, true, ""},
    };
    // Grows only by the cases that succeed, so comparing it after each case also proves that a
    // refusal or a "No" left the table unchanged.
    QStringList Soll;
    for (const Fall &F : Faelle) {
        SCOPED_TRACE(F.Name);
        DialogSeam::ClearShown();
        // The first answer is for the question, the second for the error box that follows a
        // refusal.
        DialogSeam::AnswerWith({F.Ja ? mrYes : mrNo, mrCancel});
        EXPECT_EQ(Dm->VersandBOKAndAppend(F.G1, F.G2, 4), F.Ergebnis);
        const QStringList T = Texte();
        ASSERT_GE(T.size(), 1);
        // Both bounds count: 300 and 150 give 150 + 1 = 151 numbers, whichever comes first. The
        // blank before "Wollen" belongs to the station's question; the customer's question below
        // has none.
        EXPECT_EQ(T[0], QString(" Wollen Sie wirklich \"%1\" Versandscheine zuweisen?").arg(std::abs(F.G2 - F.G1) + 1)
                            .prepend("ConfirmBox: "));
        EXPECT_EQ(T.mid(1), *F.Zweite ? QStringList{QString::fromUtf8(F.Zweite)} : QStringList{});
        // The expected Nr is the count of stored ranges plus one. Refused attempts use up no
        // number, so 301 to 400 gets Nr 2.
        if (F.Ergebnis)
            Soll << QString("%1:%2-%3/4").arg(Soll.size() + 1).arg(std::min(F.G1, F.G2)).arg(std::max(F.G1, F.G2));
        EXPECT_EQ(Bereiche("VersandB"), Soll);
    }
    EXPECT_EQ(Scalar("SELECT Erhalten FROM VersandB WHERE Nr = 1").toDateTime().date(), QDate(2025, 3, 5));
    EXPECT_EQ(Anzahl("SELECT ReplId FROM VersandB WHERE Nr = 1"), GetReplId(1));

    // customer ranges alike, with their preset and without the leading blank
    TVersandSVorgabe V;
    V.LiefName = "Empfänger";
    V.LiefOrt = "Köln";
    V.LiefAnweisung = "Hintereingang";
    DialogSeam::ClearShown();
    DialogSeam::AnswerWith({mrYes, mrCancel});
    // The range 160 to 180 lies inside the station range 150 to 300 and is accepted all the same:
    // customer ranges collide only with other customer ranges.
    EXPECT_TRUE(Dm->VersandSOKAndAppend(4711, 3, 180, 160, V));
    EXPECT_EQ(Texte(), QStringList{"ConfirmBox: Wollen Sie wirklich \"21\" Versandscheine zuweisen?"});
    DialogSeam::ClearShown();
    DialogSeam::AnswerWith({mrYes, mrCancel});
    // Another customer, but the same numbers: the collision is looked for across customers. 150 to
    // 250 encloses 160 to 180, so the message names 160.
    EXPECT_FALSE(Dm->VersandSOKAndAppend(4712, 3, 150, 250, V));
    EXPECT_EQ(Texte().value(1), "ErrorBox: Der Bereich \"160\" bis \"180\" ist schon vergeben\n(160)");
    EXPECT_EQ(Bereiche("VersandS"), QStringList{"1:160-180/3"});
    EXPECT_EQ(Scalar("SELECT LiefOrt FROM VersandS").toString(), QString("Köln"));
    EXPECT_EQ(Scalar("SELECT LiefAnweisung FROM VersandS").toString(), QString("Hintereingang"));
    EXPECT_EQ(Anzahl("SELECT gedruckt FROM VersandS"), 0);
    EXPECT_EQ(Anzahl("SELECT FaNr FROM VersandS"), 4711);
}

TEST_P(VersandBereicheTest, CoveringRangesDeletionAndThePrintedMark)
{
    Zeile("VersandB", {{"Nr", 1}, {"Nr_Von", 100}, {"Nr_Bis", 199}, {"SubModId", 2}});
    Zeile("VersandB", {{"Nr", 2}, {"Nr_Von", 200}, {"Nr_Bis", 299}});
    // Lies across both station ranges: it ends in the second and begins in the first, which
    // decides the deletion questions below.
    Zeile("VersandS", {{"Nr", 1}, {"FaNr", 12}, {"AuftrNr_Von", 150}, {"AuftrNr_Bis", 210}, {"SubModId", 2},
                       {"gedruckt", 0}, {"ReplId", 0}});
    SetReplStation(5, 'S', 7, 0); // a branch: sub-database 5, ReplId 1
    // A range is covered only when one recorded range holds both bounds, in either order. 190 to
    // 210 fails although the two rows adjoin without a gap. The second row has no SubModId, so 210
    // to 250 yields the station's own 5.
    struct {
        int G1, G2;
        bool Ok;
        int SubModId;
    } Deckung[] = {{120, 199, true, 2}, {199, 120, true, 2}, {210, 250, true, 5}, {190, 210, false, -7}, {50, 60, false, -7}};
    for (const auto &D : Deckung) {
        // No row holds -7, so finding it again shows that a failed lookup leaves the output
        // argument alone.
        int Sub = -7;
        EXPECT_EQ(Dm->VersandBOK(D.G1, D.G2, Sub), D.Ok) << D.G1 << "-" << D.G2;
        EXPECT_EQ(Sub, D.SubModId) << D.G1 << "-" << D.G2;
    }
    // a customer range that only begins or ends inside keeps the station range
    EXPECT_FALSE(Dm->VersandBCanDelete(100, 199));
    EXPECT_FALSE(Dm->VersandBCanDelete(299, 200));
    // 211 is the first number after the customer range's end at 210, so nothing overlaps.
    EXPECT_TRUE(Dm->VersandBCanDelete(211, 299));

    // The lower bound alone identifies the range. The deletion does not repeat the question of
    // VersandBCanDelete: 200 goes although the customer range still reaches to 210, so the caller
    // has to ask first.
    EXPECT_TRUE(Dm->VersandBDelete(200));
    EXPECT_TRUE(Dm->VersandSDelete(150));
    EXPECT_TRUE(Dm->VersandBDelete(999)) << "no such range: nothing happens";
    EXPECT_EQ(Bereiche("VersandB"), QStringList{"1:100-199/2"});
    EXPECT_TRUE(Bereiche("VersandS").isEmpty());
    QStringList Protokoll;
    TQuery q;
    q.SetDatabaseName(Dm->DatabaseTWName);
    // "AuftrNr_Von" sorts before "Nr_Von", which fixes the order of the two records whatever the
    // order of deletion.
    q.SQL().Add("SELECT TabName, SQLText, SubModId FROM Deleted ORDER BY SQLText");
    q.Open();
    for (; !q.Eof(); q.Next())
        Protokoll << q.Fields(0).AsString() + " " + q.Fields(1).AsString() + " /" + q.Fields(2).AsString();
    q.Close();
    EXPECT_EQ(Protokoll, QStringList({"VersandS WHERE AuftrNr_Von = 150 /2", "VersandB WHERE Nr_Von = 200 /0"}));

    Zeile("VersandS", {{"Nr", 2}, {"FaNr", 12}, {"AuftrNr_Von", 120}, {"AuftrNr_Bis", 130}, {"gedruckt", 0},
                       {"ReplId", 0}, {"Erhalten", QDateTime(QDate(2025, 1, 2), QTime(0, 0))}});
    // The mark also renews the date, from 2 January to the clock's 5 March, and the ReplId, from 0
    // to the branch's 1.
    EXPECT_TRUE(Dm->SetVersandSGedruckt(120));
    EXPECT_EQ(Anzahl("SELECT gedruckt FROM VersandS WHERE Nr = 2"), 1);
    EXPECT_EQ(Scalar("SELECT Erhalten FROM VersandS WHERE Nr = 2").toDateTime().date(), QDate(2025, 3, 5));
    EXPECT_EQ(Anzahl("SELECT ReplId FROM VersandS WHERE Nr = 2"), 1);
    EXPECT_TRUE(DialogSeam::Shown().isEmpty());
    ResetReplStation();
}

// Two workstations that append station ranges at the same moment: every row
// is stored and each has a number of its own.
TEST_P(VersandBereicheTest, TwoWorkstationsAppendingAtOnceGetDistinctNumbers)
{
    const TDbConnectParams &P = Db->Params();
    const QString Ziel = P.Backend == TDbBackend::SQLite
                             ? P.FilePath
                             : QString("%1:%2/%3").arg(P.Host).arg(P.Port).arg(P.DatabaseName);
    QProcessEnvironment Env = QProcessEnvironment::systemEnvironment();
    // The helper's command line has no place for user and password, so they travel in the
    // environment.
    Env.insert("TRAMBEL_SCHREIBER_BENUTZER", P.User);
    Env.insert("TRAMBEL_SCHREIBER_PASSWORT", P.Password);
    const int N = 40;
    std::vector<std::unique_ptr<QProcess>> Laeufe;
    // Both programs are started before either is waited for; otherwise they would run one after
    // the other and never compete.
    for (int k = 0; k < 2; ++k) {
        Laeufe.push_back(std::make_unique<QProcess>());
        Laeufe.back()->setProcessEnvironment(Env);
        // The runs begin at 10000000 and 20000000 and use 400 numbers each, so their ranges cannot
        // collide and only the running Nr is contended.
        Laeufe.back()->start(TRAMBEL_VERSAND_SCHREIBER, {P.Backend == TDbBackend::SQLite ? "sqlite" : "mariadb", Ziel,
                                                         QString::number(10000000 * (k + 1)), QString::number(N)});
    }
    for (auto &p : Laeufe) {
        ASSERT_TRUE(p->waitForFinished(120000));
        EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
    }
    EXPECT_EQ(Anzahl("SELECT COUNT(*) FROM VersandB"), 2 * N);
    EXPECT_EQ(Anzahl("SELECT COUNT(DISTINCT Nr) FROM VersandB"), 2 * N);
    // 80 rows, 80 distinct numbers and a highest number of 80 mean that the count from 1 has no
    // gap either.
    EXPECT_EQ(Anzahl("SELECT MAX(Nr) FROM VersandB"), 2 * N);
}

} // namespace

INSTANTIATE_DB_TEST_SUITE(VersandBereicheTest);
