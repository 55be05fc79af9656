// Delivery confirmations typed by hand in "Empfangsbestätigung erfassen":
// the number entry, the parcel choice, the scans written (all parcels in one
// transaction, a second save updating), the time field and no scan line.

#include "AuftragFixture.h"

#include "data/SqlRun.h"
#include "orders/UEditScan7.h"

#include <QDir>
#include <QFile>

namespace {

class EditScan7Test : public AuftragTest {
protected:
    void SetUp() override
    {
        AuftragTest::SetUp();
        for (const QString &S : SchemaStatements({"Liefern", "Auslief"}))
            Exec(S);
        AltToServerDir = ToServerDir;
        ToServerDir = Db->TempPath() + "/ToServer/";
        QDir().mkpath(ToServerDir);
        OptScanExport = true; // the station writes scan lines: this window writes none
        Auftrag("010000000150", 1);
        Auftrag("010000000160", 3);
    }
    void TearDown() override
    {
        OptScanExport = false;
        ToServerDir = AltToServerDir;
        AuftragTest::TearDown();
    }
    void Auftrag(const QString &Nr, int Anzahl)
    {
        Zeile("Vorgang", {{"AuftrNr", Nr}, {"FaNr", 4711}, {"Anzahl", Anzahl}, {"AuftrStation", 12}});
        for (int p = 1; p <= Anzahl; ++p)
            Zeile("Liefern", {{"Nr", Anzahl * 10 + p}, {"AuftrNr", Nr}, {"PaketNr", p}, {"AuftrStation", 12}});
    }
    // The kind-7 scans as "parcel:state:recipient:time:employee:station".
    QStringList Scans(const QString &Nr)
    {
        QStringList L;
        auto Q = SqlRun::EigeneQuery(*Dm);
        SqlRun::Oeffne(*Q, "SELECT * FROM ScanDat WHERE AuftrNr = :Nr AND ScanArtNr = 7 ORDER BY Paket_Nr", {{"Nr", Nr}});
        for (; !Q->Eof(); Q->Next())
            L << QString("%1:%2:%3:%4:%5:%6")
                     .arg(Q->FieldByName("Paket_Nr").AsInteger())
                     .arg(Q->FieldByName("Paket_ZustandNr").AsInteger())
                     .arg(Q->FieldByName("EName").AsString())
                     .arg(Q->FieldByName("ScanDatumZeit").AsDateTime().toString("dd.MM.yyyy hh:mm"))
                     .arg(Q->FieldByName("Scan_MaNr").AsInteger())
                     .arg(Q->FieldByName("ScanFiliale").AsInteger());
        Q->Close();
        return L;
    }
    static QStringList Pakete(const TFEditScan7 &W)
    {
        QStringList L;
        for (int i = 0; i < W.cbPaket->count(); ++i)
            L << W.cbPaket->itemText(i);
        return L;
    }
    static void Eingabe(TFEditScan7 &W, int Paket, int Zustand, const QString &Name, const QString &Datum,
                        const QString &Zeit)
    {
        W.cbPaket->setCurrentIndex(Paket);
        W.cbZustand->setCurrentIndex(Zustand);
        W.EdEmpfaenger->setText(Name);
        W.EdDatum->setText(Datum);
        W.EdUhrzeit->setText(Zeit);
    }
    QString AltToServerDir;
};

TEST_P(EditScan7Test, TheNumberLoadsItsOrderAndItsParcels)
{
    TFEditScan7 W;
    EXPECT_FALSE(W.PanelEingabe->isEnabled());
    EXPECT_EQ(W.cbZustand->currentIndex(), -1);
    QTest::keyClicks(W.EdAuftrag, "01000000015");
    EXPECT_FALSE(W.PanelEingabe->isEnabled()) << "eleven digits";
    EXPECT_FALSE(W.bbtnSave->isEnabled());
    QTest::keyClicks(W.EdAuftrag, "0");
    EXPECT_TRUE(W.PanelEingabe->isEnabled()) << "the twelfth loads the order";
    EXPECT_EQ(Pakete(W), QStringList{"Paket 1"});
    EXPECT_EQ(W.cbZustand->currentText(), "1 : unversehrt");
    W.EdAuftrag->setText("010000000160");
    EXPECT_EQ(Pakete(W), (QStringList{"- alle -", "Paket 1", "Paket 2", "Paket 3"}));
    EXPECT_EQ(W.cbZustand->count(), 5);
    EXPECT_EQ(W.cbZustand->itemText(2), "3 : offen ");

    Antworten({Mit(mrOk)});
    W.EdAuftrag->setText("010000000999");
    EXPECT_EQ(Gezeigt(), QStringList{"Diesen Versandschein finde ich nicht !"});
    EXPECT_FALSE(W.PanelEingabe->isEnabled());
    EXPECT_TRUE(Pakete(W).isEmpty());
}

TEST_P(EditScan7Test, AllParcelsGetTheSameConfirmationAndASecondSaveUpdatesIt)
{
    TFEditScan7 W;
    W.EdAuftrag->setText("010000000160");
    Eingabe(W, 0, 1, QString::fromUtf8("Frau Weiß"), "04.03.2025", "14:30");
    W.bbtnSaveClick();
    EXPECT_EQ(Scans("010000000160"),
              (QStringList{QString::fromUtf8("1:2:Frau Weiß:04.03.2025 14:30:3:100"),
                           QString::fromUtf8("2:2:Frau Weiß:04.03.2025 14:30:3:100"),
                           QString::fromUtf8("3:2:Frau Weiß:04.03.2025 14:30:3:100")}));
    // one parcel again: its scan is rewritten, not doubled
    Eingabe(W, 2, 3, "Nachbar", "05.03.2025", "9:05");
    W.bbtnSaveClick();
    EXPECT_EQ(Scans("010000000160"),
              (QStringList{QString::fromUtf8("1:2:Frau Weiß:04.03.2025 14:30:3:100"), "2:4:Nachbar:05.03.2025 09:05:3:100",
                           QString::fromUtf8("3:2:Frau Weiß:04.03.2025 14:30:3:100")}));
    EXPECT_EQ(W.EdAuftrag->selectedText(), "010000000160") << "the number is selected for the next one";
    // no line for these scans goes into the day's scan file
    EXPECT_TRUE(QDir(ToServerDir).entryList(QDir::Files).isEmpty());
    // (a delivery scan written the ordinary way would make one)
    Dm->MakeNewScanDat("010000000150", 7, 1, 1, 100, 3, 3, Jetzt(), Jetzt(), 0, "", 0, 0, "", 0, "", 0, 0, 0, false);
    EXPECT_EQ(QDir(ToServerDir).entryList(QDir::Files).size(), 1);

    // opened again: the confirmation of the lowest parcel
    TFEditScan7 Neu;
    Neu.EdAuftrag->setText("010000000160");
    EXPECT_EQ(Neu.EdEmpfaenger->text(), QString::fromUtf8("Frau Weiß"));
    EXPECT_EQ(Neu.EdDatum->text(), "04.03.2025");
    EXPECT_EQ(Neu.EdUhrzeit->text(), "14:30");
    EXPECT_EQ(Neu.cbZustand->currentIndex(), 1);
}

TEST_P(EditScan7Test, AnInvalidDateOrAFailedScanWritesNothing)
{
    TFEditScan7 W;
    W.EdAuftrag->setText("010000000160");
    for (auto [Datum, Zeit] : {std::pair{"31.02.2025", "12:00"}, {"04.03.2025", "25:00"}, {"", "12:00"}}) {
        Antworten({Mit(mrCancel)});
        Eingabe(W, 0, 0, "X", Datum, Zeit);
        W.bbtnSaveClick();
        EXPECT_EQ(Gezeigt(), QStringList{"Ungültige Kombination Datum - Uhrzeit !"}) << Datum << " " << Zeit;
    }
    EXPECT_TRUE(Scans("010000000160").isEmpty());

    // the third parcel cannot be written: none of the three is
    Exec(Backend() == TDbBackend::SQLite
             ? "CREATE TRIGGER Gesperrt BEFORE INSERT ON ScanDat WHEN NEW.Paket_Nr = 3 BEGIN SELECT RAISE(ABORT, "
               "'gesperrt'); END"
             : "CREATE TRIGGER Gesperrt BEFORE INSERT ON ScanDat FOR EACH ROW IF NEW.Paket_Nr = 3 THEN SIGNAL "
               "SQLSTATE '45000' SET MESSAGE_TEXT = 'gesperrt'; END IF");
    Antworten({Mit(mrCancel)});
    Eingabe(W, 0, 0, "X", "04.03.2025", "12:00");
    W.bbtnSaveClick();
    ASSERT_EQ(Gezeigt().size(), 1);
    EXPECT_TRUE(Gezeigt().first().startsWith("Der Scan konnte nicht angelegt werden !\n"));
    EXPECT_TRUE(Gezeigt().first().contains("gesperrt"));
    EXPECT_TRUE(Scans("010000000160").isEmpty());
    Exec("DROP TRIGGER Gesperrt");
}

TEST_P(EditScan7Test, TheTimeField)
{
    TFEditScan7 W;
    W.EdAuftrag->setText("010000000150");
    W.EdUhrzeit->clear();
    W.EdUhrzeitEnter();
    EXPECT_EQ(W.EdUhrzeit->text(), "12:00") << "an empty field gets noon";
    EXPECT_EQ(W.EdUhrzeit->selectedText(), "12:00");
    W.EdUhrzeit->clear();
    QTest::keyClicks(W.EdUhrzeit, "14");
    EXPECT_EQ(W.EdUhrzeit->text(), "14:");
    EXPECT_EQ(W.EdUhrzeit->cursorPosition(), 3);
    QTest::keyClicks(W.EdUhrzeit, "45");
    EXPECT_EQ(W.EdUhrzeit->text(), "14:45");
    EXPECT_TRUE(W.EdUhrzeitExit());
    // the colon typed after the one put in stays single
    for (const auto &[Getippt, Feld] : {std::pair{"10:30", "10:30"}, {"1030", "10:30"}, {"9:15", "9:15"}}) {
        W.EdUhrzeit->clear();
        QTest::keyClicks(W.EdUhrzeit, Getippt);
        EXPECT_EQ(W.EdUhrzeit->text(), QString(Feld)) << Getippt;
        EXPECT_TRUE(W.EdUhrzeitExit()) << Getippt;
    }
    W.EdUhrzeit->setText("14:75");
    Antworten({Mit(mrCancel)});
    EXPECT_FALSE(W.EdUhrzeitExit());
    EXPECT_EQ(Gezeigt(), QStringList{QString::fromUtf8("Die Auslieferzeit ist ungültig !")});
    EXPECT_EQ(W.EdUhrzeit->text(), "12:00");
}

INSTANTIATE_DB_TEST_SUITE(EditScan7Test);

} // namespace
