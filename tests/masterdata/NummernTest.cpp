// New customer and recipient numbers on SQLite and MariaDB: the first gap of a
// sub-database's range, downwards at the RG station, a used-up range, the
// standard numbering above the highest number and the second customer range,
// and the question for the range or the sub-station.

#include "TestDb.h"

#include "base/Msgdlg.h"
#include "data/Globals.h"
#include "data/exchange/ReplStempel.h"
#include "masterdata/UKdEmpfNeuNr.h"
#include "platform/dialogs/DialogSeam.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace {

// Checks how a free number is found, first through Dm->GetNextFreeNr and then through the dialogs
// of GetNeueKdEmpfNr and SelectSubStation that choose the range. Which rule applies depends on
// shared state: ReplSubId, NummernkreisKunde and the sub-database flag and list in Dm. SetUp
// therefore puts all of it back to the plain case, and a test changes only what it needs before it
// asks for a number. The result is always a number or 0, where 0 stands for none available or
// cancelled.
class Nummern : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        for (const QString &S : SchemaStatements({"Firmen", "Empfaenger", "SubDB", "Kontakt"}))
            Exec(S);
        // Standard numbering is to begin at 1, and 0 switches the second customer range off.
        KundenNrVon = 1;
        NummernkreisKunde = 0;
        Dm->HatSubDBs = false;
        Dm->SubDBListe.clear();
        ResetReplStation();
    }
    void TearDown() override
    {
        // The numbering globals outlive the test, so they are put back here as well as in SetUp.
        NummernkreisKunde = 0;
        KundenNrVon = 1;
        ResetReplStation();
        DbTest::TearDown();
    }
    // Adds one Firmen row for each number. Repeated calls add to the earlier rows, which the tests
    // use to fill a range step by step.
    void Kunden(const QList<int> &Nummern)
    {
        for (int N : Nummern)
            Zeile("Firmen", {{"FaNr", N}, {"FaName", "K" + QString::number(N)}});
    }
    // Adds a sub-database with its customer range and, if given, its recipient range, both with
    // inclusive ends. It also sets HatSubDBs, so a test that never calls it stays with the
    // standard numbering.
    void Bereich(int SubId, int Von, int Bis, int EmpfVon = 0, int EmpfBis = 0)
    {
        Zeile("SubDB", {{"StationsId", 100}, {"SubId", SubId}, {"KdNrVon", Von}, {"KdNrBis", Bis},
                        {"EmpfNrVon", EmpfVon}, {"EmpfNrBis", EmpfBis}, {"Name1", "Sub"}});
        Dm->HatSubDBs = true;
    }
    // Gives an empty string when nothing was shown, so a missing message fails the comparison and
    // last() is not called on an empty list.
    QString LetzteMeldung() const { return DialogSeam::Shown().isEmpty() ? QString() : DialogSeam::Shown().last().text; }
};

const QString Aufgebraucht =
    QString::fromUtf8("Der zugewiesene Nummernkreis ist aufgebraucht !\nBitte lassen Sie sich weitere Nummern zuweisen.");

} // namespace

TEST_P(Nummern, RangesOfSubDatabases)
{
    // In range 3 this leaves 5002 as the first gap from below and, since 5999 is taken, 5998 as
    // the first from above.
    Kunden({5000, 5001, 5003, 5999, 98998});
    Bereich(3, 5000, 5999);
    Bereich(4, 98990, 120000);
    Bereich(5, 0, 0, 0, 50);
    Bereich(0, 1, 4999);
    // ReplSub is the station that asks, SubId the sub-database whose range is used. The two
    // together decide whether the search runs upwards or downwards.
    struct Fall {
        const char *Was;
        int ReplSub, SubId;
        bool Kunde;
        int Ergebnis;
        bool Meldung;
    };
    // Range 3 is searched from both sides: a branch gets 5002, the RG station and the franchise
    // centre get 5998. For its own range 0 the centre counts upwards again and gets 1. The
    // recipient range 0 to 50 gives 1, because 0 is the sign for no number.
    const QList<Fall> Faelle = {
        {"first gap, not the end", 3, 3, true, 5002, false},
        {"cut below the station accounts", 3, 4, true, 98990, false},
        {"a recipient range from 0 starts at 1", 3, 5, false, 1, false},
        {"RG station: downwards", -1, 3, true, 5998, false},
        {"franchise centre, sub-station: downwards", 0, 3, true, 5998, false},
        {"franchise centre, own range: upwards", 0, 0, true, 1, false},
    };
    for (const Fall &F : Faelle) {
        DialogSeam::ClearShown();
        ReplSubId = F.ReplSub; // -1 RG station, 0 franchise centre, above 0 a branch
        // The flag picks table, column and kind of range together; a mixed call would search one
        // table with the range of the other.
        EXPECT_EQ(Dm->GetNextFreeNr(F.Kunde ? "Firmen" : "Empfaenger", F.Kunde ? "FaNr" : "EmpfId", F.SubId, F.Kunde,
                                    0),
                  F.Ergebnis)
            << F.Was;
        EXPECT_EQ(!DialogSeam::Shown().isEmpty(), F.Meldung) << F.Was;
    }
}

TEST_P(Nummern, AUsedUpRangeGivesZeroAndNeverAStationAccount)
{
    Kunden({7, 8, 9, 98998, 98999});
    Bereich(3, 7, 9);
    // The range reaches up to 99500, but station accounts start at 99000, so only 98998 and 98999
    // can be used and both are taken.
    Bereich(4, 98998, 99500);
    ReplSubId = 3;
    EXPECT_EQ(Dm->GetNextFreeNr("Firmen", "FaNr", 3, true, 0), 0);
    EXPECT_EQ(LetzteMeldung(), Aufgebraucht);
    // Without this the message of the first call would still be the last one and hide a missing
    // second message.
    DialogSeam::ClearShown();
    EXPECT_EQ(Dm->GetNextFreeNr("Firmen", "FaNr", 4, true, 0), 0) << "99000 is a station account";
    EXPECT_EQ(LetzteMeldung(), Aufgebraucht);
}

TEST_P(Nummern, StandardNumberingAboveTheHighestNumber)
{
    EXPECT_EQ(Dm->GetNextFreeNr("Firmen", "FaNr", 0, true, 0), 1) << "empty Firmen";
    EXPECT_EQ(Dm->GetNextFreeNr("Empfaenger", "EmpfId", 0, false, 0), 1) << "empty Empfaenger";
    // The highest number below the station accounts is 7, so the next is 8; 99012 would otherwise
    // lead to 99013.
    Kunden({1, 2, 3, 4, 5, 6, 7, 99012});
    EXPECT_EQ(Dm->GetNextFreeNr("Firmen", "FaNr", 0, true, 0), 8) << "the station account does not count";
    // The next number would be 99000, a station account. The result is 0 although 8 to 98998 are
    // free, because this numbering does not look for gaps.
    Kunden({98999});
    EXPECT_EQ(Dm->GetNextFreeNr("Firmen", "FaNr", 0, true, 0), 0);
    EXPECT_EQ(LetzteMeldung(), Aufgebraucht);
}

TEST_P(Nummern, TheSecondCustomerRange)
{
    NummernkreisKunde = 50000;
    // With nobody in the second range its first number is given out as it stands, not one above
    // it.
    EXPECT_EQ(Dm->GetNextFreeNr("Firmen", "FaNr", 0, true, 50000), 50000) << "nobody in the second range yet";
    Kunden({10, 11, 50000});
    // Each range has its own highest number: 11 leads to 12 below the limit, 50000 to 50001 above
    // it.
    EXPECT_EQ(Dm->GetNextFreeNr("Firmen", "FaNr", 0, true, 0), 12);
    EXPECT_EQ(Dm->GetNextFreeNr("Firmen", "FaNr", 0, true, 50000), 50001);
    // 49999 plus 1 would be the first number of the second range, so the standard range counts as
    // full.
    Kunden({49999});
    EXPECT_EQ(Dm->GetNextFreeNr("Firmen", "FaNr", 0, true, 0), 0) << "standard numbers stay below the second range";
    // contacts take the customer range without the second range's rule
    Zeile("Kontakt", {{"KontPersNr", 60000}, {"FaNr", 10}});
    // The highest contact number, 60000, lies above the limit of 50000 and still counts, so the
    // next is 60001.
    EXPECT_EQ(Dm->GetNextFreeNr("Kontakt", "KontPersNr", 0, true, 0), 60001);
}

TEST_P(Nummern, TheQuestionForTheRangeAndForTheSubStation)
{
    NummernkreisKunde = 50000;
    Kunden({10, 50000});
    // 9 belongs to no sub-database here, so a changed value shows that the call has written to it.
    int SubId = 9;
    // range mode: the second entry
    DialogSeam::SetScript([&](QDialog *Dlg, DialogSeam::DialogRecord &Rec) {
        auto *F = qobject_cast<TFKdEmpfNeuNr *>(Dlg);
        EXPECT_EQ(Rec.text, QString::fromUtf8("Wählen Sie die Nummernkreis aus"));
        EXPECT_EQ(F->CBox->itemText(1), "Nummernkreis ab 50.000");
        F->CBox->setCurrentIndex(1);
        // The real button is clicked, so the result comes from the dialog's own handler and not
        // from the script.
        F->BtnOK->click();
        return F->result();
    });
    // The highest number from 50000 on is 50000 itself, so the chosen range gives 50001.
    EXPECT_EQ(GetNeueKdEmpfNr(true, SubId), 50001);
    EXPECT_EQ(SubId, 9) << "the caller's sub-database stays";

    // station mode, cancelled after the confirmation question
    NummernkreisKunde = 0;
    // With sub-databases present the question is for the station, no longer for the number range.
    Dm->HatSubDBs = true;
    // The first entry stands for the own station. The number in brackets of the second is the
    // sub-database that the caller gets back, 3.
    Dm->SubDBListe = {"Kassel", "Filiale Nord (Sub 3)"};
    Bereich(3, 5000, 5999, 100, 199);
    QStringList Gezeigt;
    DialogSeam::SetScript([&](QDialog *Dlg, DialogSeam::DialogRecord &Rec) {
        Gezeigt << Rec.caption + ": " + Rec.text;
        if (auto *F = qobject_cast<TFKdEmpfNeuNr *>(Dlg)) {
            F->BtnAbbruch->click();
            // A rejected QDialog has the result 0; the script hands on mrCancel so that the caller
            // sees a cancel.
            return F->result() == 0 ? int(mrCancel) : F->result();
        }
        // The other dialog is the confirmation, and Yes confirms the cancelling. That makes
        // exactly two dialogs, with no second round of the station question.
        return int(mrYes);
    });
    SubId = 9;
    EXPECT_EQ(GetNeueKdEmpfNr(true, SubId), 0);
    ASSERT_EQ(Gezeigt.size(), 2);
    EXPECT_EQ(Gezeigt[0], QString::fromUtf8("Neuen Kunden anlegen: Wählen Sie die Station aus, für die Sie den neuen "
                                            "Kunden anlegen möchten:"));
    EXPECT_TRUE(Gezeigt[1].contains(QString::fromUtf8("Möchten Sie trotzdem abbrechen ?")));

    // station mode, the sub-station chosen: a recipient from its range
    DialogSeam::SetScript([&](QDialog *Dlg, DialogSeam::DialogRecord &Rec) {
        auto *F = qobject_cast<TFKdEmpfNeuNr *>(Dlg);
        EXPECT_EQ(Rec.caption, QString::fromUtf8("Neuen Empfänger anlegen"));
        F->CBox->setCurrentIndex(1);
        F->BtnOK->click();
        return F->result();
    });
    // As a branch the search runs upwards and the empty recipient table gives 100; a downward
    // search would give 199.
    ReplSubId = 3;
    EXPECT_EQ(GetNeueKdEmpfNr(false, SubId), 100);
    EXPECT_EQ(SubId, 3);

    // the question of other callers
    DialogSeam::SetScript([&](QDialog *Dlg, DialogSeam::DialogRecord &Rec) {
        auto *F = qobject_cast<TFKdEmpfNeuNr *>(Dlg);
        EXPECT_EQ(Rec.caption, "Versandscheine");
        // OK without touching the list takes the preselected first entry, whose sub-database is 0.
        F->BtnOK->click();
        return F->result();
    });
    EXPECT_EQ(SelectSubStation("Versandscheine", "Station?"), 0) << "the own station's entry";
    Dm->SubDBListe = {"Kassel"};
    EXPECT_EQ(SelectSubStation("Versandscheine", "Station?"), GetSubModId()) << "nothing to choose";
}

INSTANTIATE_DB_TEST_SUITE(Nummern);
