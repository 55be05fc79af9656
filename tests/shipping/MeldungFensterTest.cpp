// The daily export window offscreen: the check and its lamps, the check's
// edge cases, the export that only a lime check allows, the transfer question,
// the date range, printing, the check report as PDF, the total weight, "Alle"
// and closing while a run is on.

#include "../data/shipping/MeldungFixture.h"

#include "PdfText.h"
#include "base/Msgdlg.h"
#include "base/UKalend.h"
#include "data/QovDivTexte.h"
#include "data/TDM.h"
#include "platform/sys/Folders.h"
#include "shipping/RepPBericht.h"
#include "shipping/UMelden.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <map>

// Drives a real TFMeldung against database rows that each test writes first, then reads the
// outcome from lamps, labels, output files and the log. Dialogs run through one script installed
// in SetUp: it looks up the shown text in Antworten and takes calendar dates from Kalender, so a
// test has to set both before the action that opens the dialog. The usual order is data, window,
// check, then export or print, because the check fills the table and enables the buttons that the
// later steps rely on. Courier globals and hooks are shared state, so they have to be set before
// the window is built and cleared afterwards.
class MeldungFensterTest : public MeldungTest {
protected:
    void SetUp() override
    {
        MeldungTest::SetUp();
        KurierListe = {KurierRec{1, "Wendrel", "WND", 7, 0, false}, KurierRec{16, "KEP", "KEP", 0, 0, false},
                       KurierRec{256, "Der Kurier", "DeKu", 0, 0, false}, KurierRec{512, "UPS", "UPS", 0, 0, false}};
        KurierAnzahl = KurierListe.size();
        // One bit for each KurierId in the list above, 785 in sum; a test that appends a courier
        // has to add its bit here and refresh KurierAnzahl as well.
        KurierMaske = 1 + 16 + 256 + 512;
        KurierKEP = 16;
        // Replaces the real transfer: the three flags are kept as digits, so a call with all of
        // them false is recorded as "000".
        MeldungDatentransfer = [this](bool a, bool b, bool c) {
            Transfers << QString("%1%2%3").arg(a).arg(b).arg(c);
            return true;
        };
        // The script captures this and reads Kalender and Antworten when a dialog opens, so a test
        // can change its answers between two actions.
        DialogSeam::SetScript([this](QDialog *Dlg, DialogSeam::DialogRecord &Rec) {
            if (Rec.kind == "TFKalend") {
                auto *K = static_cast<TFKalend *>(Dlg);
                // Picks the date and presses OK as a user would, so WaehleDatum gets its value
                // through the real calendar dialog.
                K->SetCalendarDate(Kalender);
                K->BitBtnOKClick();
                return int(mrOk);
            }
            if (Rec.kind == "TFormRptView")
                return 0;
            // Matching is by the beginning of the text, so a short key can answer a long question.
            // A dialog that no key matches falls through to the 1 below.
            for (const auto &[Anfang, Ergebnis] : Antworten)
                if (Rec.text.startsWith(Anfang))
                    return Ergebnis;
            return 1;
        });
    }
    void TearDown() override
    {
        // The window goes first, while the hooks, the data folder and the database of the fixture
        // still exist; its destruction also removes the check table file.
        F.reset();
        // The hook captures this and must not outlive the test object.
        MeldungDatentransfer = nullptr;
        // Set by the print test with a lambda that refers to a local list, which is already gone
        // at this point.
        UebergabelisteDruck = nullptr;
        Folders::SetDataFolder(QString());
        MeldungTest::TearDown();
    }
    TFMeldung &Fenster()
    {
        // The new window is built before the assignment destroys the old one. References taken
        // from an earlier call are dangling afterwards.
        F = std::make_unique<TFMeldung>();
        return *F;
    }
    // Both scan kinds for every parcel of the orders of the fixture.
    void AlleGescannt()
    {
        // Arguments are row id, order, scan kind (1 pick-up, 2 line-haul), parcel and time. Only
        // gaps are filled: order 000700000002 gets kind 1 for parcels 1 and 3 and kind 2 for
        // parcels 2 and 3, so the rest has to come from Fixture().
        Scan(20, "000700000002", 1, 1, Tag(5, 9));
        Scan(21, "000700000002", 1, 3, Tag(5, 9));
        Scan(22, "000700000002", 2, 2, Tag(5, 17));
        Scan(23, "000700000002", 2, 3, Tag(5, 17));
        Scan(24, "000700000004", 1, 1, Tag(5, 9));
        Scan(25, "000700000004", 2, 1, Tag(5, 17));
    }
    // The status of each order of a category in the check table.
    std::map<QString, int> Pruefzeilen(TFMeldung &M, int Tag)
    {
        TQuery Q;
        // OeffneBereich wants the position of the category, not its tag, hence the conversion
        // through BereichIndex.
        M.PBericht.OeffneBereich(Q, M.BereichIndex(Tag));
        // Keyed by order number, so if an order had several rows, the last one read would decide
        // its status.
        std::map<QString, int> r;
        for (; !Q.Eof(); Q.Next())
            r[Q.FieldByName("AuftrNr").AsString()] = Q.FieldByName("Status").AsInteger();
        return r;
    }
    // Empties the tables a case may have filled, so that the next one can use the same order
    // number and scan ids again.
    void Leere()
    {
        for (const char *T : {"Vorgang", "ScanDat", "AbholAdr", "Retouren", "PaketInfo", "Liefern"})
            Exec(QString("DELETE FROM ") + T);
    }

    // Owned here and not by the test body, so that TearDown can destroy the window at a chosen
    // moment.
    std::unique_ptr<TFMeldung> F;
    QStringList Transfers;
    // The date that the script enters in the next calendar dialog.
    QDate Kalender;
    // Beginning of a dialog text and the result to return for it. Tests assign a whole new map,
    // which drops the earlier answers.
    std::map<QString, int> Antworten;
};

TEST_P(MeldungFensterTest, ExportWaitsForALimeCheckAndThenOffersTheTransfer)
{
    Fixture();
    TFMeldung &M = Fenster();
    auto &Hub = M.Bereich(1);
    // not checked: the export is refused
    M.ExportDispatcher(101);
    EXPECT_EQ(Hub.ShapeExport->Farbe(), Lampe::Silber);
    EXPECT_TRUE(Ausgang().isEmpty());

    M.BtnPruefenClick();
    // Four shipments with seven parcels were read. Two shipments are in order, and the other two
    // are the rows expected in the check table below.
    EXPECT_EQ(Hub.laSendungen->text(), "4 /");
    EXPECT_EQ(Hub.laPakete->text(), "7");
    EXPECT_EQ(Hub.laSendungenOK->text(), "2 /");
    EXPECT_EQ(Hub.laPaketeOK->text(), "3");
    EXPECT_EQ(Hub.ShapePruef->Farbe(), Lampe::Rot);
    EXPECT_TRUE(Hub.BtnDruck->isEnabled());
    EXPECT_FALSE(Hub.BtnExport->isEnabled());
    EXPECT_EQ(M.laStatus->text(), "Gesamt: 4 / 7");
    // Only faulty orders of this category are listed: status 2 for a missing line-haul scan, 1 for
    // a missing pick-up scan.
    EXPECT_EQ(Pruefzeilen(M, 1), (std::map<QString, int>{{"000700000002", 2}, {"000700000004", 1}}));
    // red can be printed, not exported
    M.ExportDispatcher(101);
    EXPECT_EQ(Hub.ShapeExport->Farbe(), Lampe::Silber);
    EXPECT_TRUE(Ausgang().isEmpty());

    // now by the buttons of the shown window
    AlleGescannt();
    M.show();
    QTest::mouseClick(M.BtnPruefen, Qt::LeftButton);
    EXPECT_EQ(Hub.ShapePruef->Farbe(), Lampe::Lime);
    EXPECT_TRUE(Hub.BtnExport->isEnabled());
    // Forgets the dialogs so far, so that Meldungen() below holds only what the export itself
    // asked.
    DialogSeam::ClearShown();
    Antworten = {{"Möchten Sie jetzt die Daten via Internet senden ?", mrYes}};
    QTest::mouseClick(Hub.BtnExport, Qt::LeftButton);
    EXPECT_EQ(Hub.ShapeExport->Farbe(), Lampe::Lime);
    EXPECT_EQ(M.laStatus->text(), "Exportiert nach HUB: 4 / 7");
    EXPECT_TRUE(M.ExpDateiDa);
    // The name joins the date and the station number: 050315 for 5 March 2015, then 0007.
    EXPECT_EQ(Ausgang(), QStringList{"0503150007.EXP"});
    EXPECT_EQ(Meldungen(), QStringList{"Möchten Sie jetzt die Daten via Internet senden ?"});
    EXPECT_EQ(Transfers, QStringList{"000"});
    // A flag left set would make FormCloseQuery ask about a run that is already over.
    EXPECT_FALSE(M.Laeuft);
}

// Each case puts one order or return into empty tables and states the expected row, lamp and
// export button. The rest of the data is kept in order, so the status can be traced to the one
// thing the case varies.
TEST_P(MeldungFensterTest, CheckEdgeCases)
{
    const QString A = "000700000001";
    struct {
        const char *Fall;
        std::function<void()> Daten;
        // The KurierId for a courier's category, or a negative tag for a category that belongs to
        // no courier, such as -5 for returns.
        int Tag;
        int Status;       // in the check table; -1: not listed
        QColor Lampe;
        // Whether the export button is enabled. This is separate from the lamp: the last case is
        // lime and still has nothing to export.
        bool Export;
    } Faelle[] = {
        {"three parcels, line-haul scans of two",
         [&] {
             // Line-haul scans exist for parcels 1, 2 and 2 again. Counting rows would give 3 of 3
             // and hide the fault; counting distinct parcels gives 2 of 3 and therefore status 2.
             Auftrag(A, {{"Anzahl", 3}});
             for (int p : {1, 2, 3})
                 Scan(p, A, 1, p, Tag(5, 9));
             Scan(4, A, 2, 1, Tag(5, 17));
             Scan(5, A, 2, 2, Tag(5, 17));
             Scan(6, A, 2, 2, Tag(5, 18)); // a parcel scanned twice counts once
         },
         1, 2, Lampe::Rot, false},
        {"address incomplete",
         [&] {
             // Both scans are present, so the empty town alone has to produce status 0, which is a
             // real fault and not "no status".
             Auftrag(A, {{"LiefOrt", ""}});
             Scan(1, A, 1, 1, Tag(5, 9));
             Scan(2, A, 2, 1, Tag(5, 17));
         },
         1, 0, Lampe::Rot, false},
        {"no pick-up scan", [&] { Auftrag(A, {}); }, 1, 1, Lampe::Rot, false},
        {"value shipment above the limit",
         [&] {
             // Both scans are present here too, so status 14 can only come from the combination of
             // shipment kind and value.
             Auftrag(A, {{"SendArtNr", 21}, {"GefahrDM", 3000.0}});
             Scan(1, A, 1, 1, Tag(5, 9));
             Scan(2, A, 2, 1, Tag(5, 17));
         },
         1, 14, Lampe::Rot, false},
        {"DeKu street of 51 characters",
         [&] {
             // The scans are complete, which leaves the length of the street as the only reason
             // for status 13.
             Auftrag(A, {{"KurierId", 256}, {"LiefAdr", QString(51, 'x')}});
             Scan(1, A, 1, 1, Tag(5, 9));
             Scan(2, A, 2, 1, Tag(5, 17));
         },
         256, 13, Lampe::Rot, false},
        {"KEP needs no line-haul scan",
         [&] {
             // Only the pick-up scan is written. The same data in category 1 would lack its
             // line-haul scan and turn red.
             Auftrag(A, {{"KurierId", 16}});
             Scan(1, A, 1, 1, Tag(5, 9));
         },
         16, -1, Lampe::Lime, true},
        {"day product of the own area without pick-up scan", [&] { Auftrag(A, {{"SendArtNr", 4}}); }, -2, -1,
         Lampe::Lime, true},
        {"international order without scans", [&] { Auftrag(A, {{"KurierId", 0}, {"LiefStation", -1}}); }, -1,
         -1, Lampe::Lime, true},
        {"pick-up order: listed and counted", [&] { Auftrag(A, {{"SendArtNr", 1}, {"LiefStation", 7}}); }, -3, 12,
         Lampe::Lime, true},
        {"return without second scan: listed, not a fault, not exportable",
         [&] { Retoure("R00700000011", 1, 1, Tag(5, 10), {{"RefVS", A}}); }, -5, 2, Lampe::Lime, false},
    };
    for (const auto &Fall : Faelle) {
        // Has to run before the data of each case, since rows of the previous case would otherwise
        // appear in the counts and the table.
        Leere();
        Fall.Daten();
        // A fresh window for each case, so no lamp or button state is carried over.
        TFMeldung &M = Fenster();
        M.BtnPruefenClick();
        const auto &B = M.Bereich(Fall.Tag);
        // The return is entered as R00700000011, but the check table lists it with a leading 0 in
        // place of the R.
        const QString Nr = Fall.Tag == TagRetouren ? "000700000011" : A;
        const auto Zeilen = Pruefzeilen(M, Fall.Tag);
        // With -1 the table must hold no row for the category; if it does, the message shows the
        // status of the first one.
        if (Fall.Status < 0)
            EXPECT_TRUE(Zeilen.empty()) << Fall.Fall << ": " << (Zeilen.empty() ? 0 : Zeilen.begin()->second);
        else
            EXPECT_EQ(Zeilen, (std::map<QString, int>{{Nr, Fall.Status}})) << Fall.Fall;
        // A listed row does not have to mean red: status 12 of a pick-up order and status 2 of a
        // return both leave the lamp lime.
        EXPECT_EQ(B.ShapePruef->Farbe(), Fall.Lampe) << Fall.Fall;
        EXPECT_EQ(B.BtnExport->isEnabled(), Fall.Export) << Fall.Fall;
        // Printing is open after every one of these checks, whether the lamp is red or lime and
        // whether a row is listed or not.
        EXPECT_TRUE(B.BtnDruck->isEnabled()) << Fall.Fall;
    }
}

TEST_P(MeldungFensterTest, CategoryWithoutItsToggleReadsNothing)
{
    Fixture();
    TFMeldung &M = Fenster();
    auto &Hub = M.Bereich(1);
    // Has to be switched off before the check, which looks at the toggle to decide whether the
    // category's query is opened at all.
    Hub.BtnGo->setChecked(false);
    M.BtnPruefenClick();
    EXPECT_EQ(Hub.laSendungen->text(), "0 /");
    EXPECT_EQ(Hub.laPakete->text(), "0");
    EXPECT_FALSE(Hub.Query->Active());
    // A category that was skipped must look neither passed nor failed, since lime would open the
    // export.
    EXPECT_NE(Hub.ShapePruef->Farbe(), Lampe::Lime);
    EXPECT_NE(Hub.ShapePruef->Farbe(), Lampe::Rot);
    EXPECT_TRUE(Pruefzeilen(M, 1).empty());
    // Nothing was read, so there is nothing to print; compare the red row of the first test, where
    // printing stays enabled.
    EXPECT_FALSE(Hub.BtnDruck->isEnabled());
}

TEST_P(MeldungFensterTest, ReturnsExportAsksForTheTransferAndStation330LogsIt)
{
    Fixture();
    Retouren();
    EigeneStatNr = 330;
    // The XXXXXX is replaced by Qt with random characters, and the directory is deleted when the
    // test body ends.
    QTemporaryDir Daten(TestTempRoot() + "/daten-XXXXXX");
    // QTemporaryDir::path() has no slash at its end, so it is added for the folder setting.
    Folders::SetDataFolder(Daten.path() + "/");
    TFMeldung &M = Fenster();
    M.SetzeZeitraum(QDate(2015, 3, 4), QDate(2015, 3, 5));
    M.BtnPruefenClick();
    auto &R = M.Bereich(TagRetouren);
    // the return without its second scan does not make the row red
    EXPECT_EQ(R.ShapePruef->Farbe(), Lampe::Lime);
    // The two returns that are complete; the one still waiting is not counted here although the
    // lamp is lime.
    EXPECT_EQ(R.SendungenOK, 2);
    DialogSeam::ClearShown();
    Antworten = {{"Möchten Sie jetzt", mrNo}};
    // Returns are dispatched with their plain tag, whereas a courier's export uses its id plus
    // 100.
    M.ExportDispatcher(TagRetouren);
    EXPECT_EQ(R.ShapeExport->Farbe(), Lampe::Lime);
    // Same pattern as the .EXP name: 050315 for the date, then station 330 padded to 0330.
    EXPECT_EQ(Ausgang(), QStringList{"0503150330.RET"});
    // Answering No leads to a second dialog, the reminder, and the order of the two is checked as
    // well.
    EXPECT_EQ(Meldungen(), (QStringList{"Möchten Sie jetzt die Daten via Internet senden ?",
                                        "Bitte denken Sie daran, den Export später zu starten !"}));
    EXPECT_TRUE(Transfers.isEmpty());
    // The log is stored in code page 1252 with CRLF line ends, so it has to be decoded before
    // umlauts can be compared.
    const QString Log = FromCp1252(Inhalt(ProtokollDateiName()));
    EXPECT_TRUE(Log.contains(": Datentransfer wurde nicht aufgerufen\r\n")) << Log.toStdString();
    // This entry belongs to the hub export, as the next test shows; the returns export must not
    // write it.
    EXPECT_FALSE(Log.contains("Exportschalter"));
}

TEST_P(MeldungFensterTest, HubExportWithoutLinesAsksNothing)
{
    EigeneStatNr = 330;
    QTemporaryDir Daten(TestTempRoot() + "/daten-XXXXXX");
    Folders::SetDataFolder(Daten.path() + "/");
    // The order has no scans, so the export finds no line to write for it.
    Auftrag("000700000004", {});
    TFMeldung &M = Fenster();
    auto &Hub = M.Bereich(1);
    // a category taken as checked without fault
    Hub.Query->Open();
    Hub.Pakete = Hub.PaketeOK = 1;
    Hub.Sendungen = 1;
    Hub.ShapePruef->SetFarbe(Lampe::Lime);
    M.ExportDispatcher(101);
    // An export that found nothing still counts as done, hence lime. Without a file, though, there
    // is nothing to send and the transfer question has to stay away.
    EXPECT_EQ(Hub.ShapeExport->Farbe(), Lampe::Lime);
    EXPECT_FALSE(M.ExpDateiDa);
    EXPECT_TRUE(Ausgang().isEmpty());
    EXPECT_TRUE(Meldungen().isEmpty()) << Meldungen().join(" | ").toStdString();
    // Built from Sendungen and Pakete as set above, not from the number of lines written.
    EXPECT_EQ(M.laStatus->text(), "Exportiert nach HUB: 1 / 1");
    const QString Log = FromCp1252(Inhalt(ProtokollDateiName()));
    EXPECT_TRUE(Log.contains(QString::fromUtf8(": Exportschalter betätigt von Jürgen\r\n"))) << Log.toStdString();
}

TEST_P(MeldungFensterTest, LeoTransferStartsOnlyAnExistingProgram)
{
    QTemporaryDir Dir(TestTempRoot() + "/leo-XXXXXX");
    const QString Programm = Dir.filePath("LeoTransfer.sh");
    // The script creates this file, which is the only visible proof that the program really ran.
    const QString Marke = Dir.filePath("gestartet");
    QFile f(Programm);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QString("#!/bin/sh\ntouch '%1'\n").arg(Marke).toUtf8());
    // Closed before use, so that the whole script is on disk when it is started.
    f.close();
    // The program path is read from the settings row of courier 256, field FeldWert07.
    Zeile("SettingExt", {{"KurierID", 256}, {"FeldWert07", Programm}});
    TFMeldung &M = Fenster();
    // not executable: only the reminder
    Antworten = {{"Möchten Sie jetzt die Daten via LeoTransfer senden ?", mrYes}};
    M.BieteLeoTransferAn();
    // Yes was ready as an answer, yet the question is not among the messages: a program that
    // cannot be run is not even offered.
    EXPECT_EQ(Meldungen(), QStringList{"Bitte denken Sie daran, den Export via LeoTransfer später zu starten !"});

    // From here on the same path counts as a program that can be started.
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    DialogSeam::ClearShown();
    Antworten = {{"Möchten Sie jetzt die Daten via LeoTransfer senden ?", mrNo}};
    M.BieteLeoTransferAn();
    EXPECT_EQ(Meldungen(), (QStringList{"Möchten Sie jetzt die Daten via LeoTransfer senden ?",
                                        "Bitte denken Sie daran, den Export via LeoTransfer später zu starten !"}));
    Antworten = {{"Möchten Sie jetzt die Daten via LeoTransfer senden ?", mrYes}};
    M.BieteLeoTransferAn();
    // The program is a process of its own, so its file appears some time after the call. The loop
    // waits at most 100 times 20 ms, about two seconds, and stops as soon as the file is there.
    for (int i = 0; i < 100 && !QFile::exists(Marke); ++i)
        QTest::qWait(20);
    EXPECT_TRUE(QFile::exists(Marke));
}

TEST_P(MeldungFensterTest, CategoriesWithoutExportRoutineSaySo)
{
    // EL is the one carrier without an export routine (the partners' exports: MeldungPartnerTest)
    KurierListe.append(KurierRec{64, "EL", "EL", 0, 0, false});
    // List, count and mask have to agree before Fenster() is called, since the window takes its
    // categories from them.
    KurierAnzahl = KurierListe.size();
    KurierMaske |= 64;
    Auftrag("000700000001", {{"KurierId", 64}});
    Scan(1, "000700000001", 1, 1, Tag(5, 9));
    Scan(2, "000700000001", 2, 1, Tag(5, 17));
    TFMeldung &M = Fenster();
    M.BtnPruefenClick();
    auto &El = M.Bereich(64);
    // The dispatcher refuses a category that is not lime, so without this the message below could
    // not be reached.
    ASSERT_EQ(El.ShapePruef->Farbe(), Lampe::Lime);
    DialogSeam::ClearShown();
    // 164 is the courier id 64 plus 100, the number an export button carries.
    M.ExportDispatcher(164);
    EXPECT_EQ(El.ShapeExport->Farbe(), Lampe::Rot);
    EXPECT_EQ(Meldungen(), QStringList{"Sorry, aber hier fehlt noch die ExportRoutine für:\nKurier: EL"});
    EXPECT_TRUE(Ausgang().isEmpty());
}

TEST_P(MeldungFensterTest, DateRangeNeverReachesTheFuture)
{
    TFMeldung &M = Fenster();
    // A range of one day is shown as a single date; "bis" appears only when both ends differ.
    EXPECT_EQ(M.PanelTitel->text(), "Export - 05.03.2015");
    // One day after the 5 March that the window starts with. The entry is refused, and the field
    // keeps its old date.
    Kalender = QDate(2015, 3, 6);
    // The flag tells which end is being edited: true for the start, false for the end.
    M.WaehleDatum(M.EditBis, false);
    EXPECT_EQ(Meldungen(), QStringList{"Sie können keinen Termin in der Zukunft eingeben !"});
    EXPECT_EQ(M.EditBis->text(), "05.03.2015");

    DialogSeam::ClearShown();
    Kalender = QDate(2015, 3, 3);
    M.WaehleDatum(M.EditVon, true);
    EXPECT_TRUE(Meldungen().isEmpty());
    EXPECT_EQ(M.PanelTitel->text(), "Export - 03.03.2015 bis 05.03.2015");
    EXPECT_EQ(M.VonDatum, QDate(2015, 3, 3));

    // The new end, 2 March, lies before the start, 3 March, so the start is pulled back to 2 March
    // and the range shrinks to one day.
    Kalender = QDate(2015, 3, 2);
    M.WaehleDatum(M.EditBis, false);
    EXPECT_EQ(Meldungen(), QStringList{"Von-Datum wird korrigiert !"});
    EXPECT_EQ(M.PanelTitel->text(), "Export - 02.03.2015");

    DialogSeam::ClearShown();
    // The mirror case: a start of 4 March after an end of 2 March moves the end forward to 4
    // March.
    Kalender = QDate(2015, 3, 4);
    M.WaehleDatum(M.EditVon, true);
    EXPECT_EQ(Meldungen(), QStringList{"Bis-Datum wird korrigiert !"});
    EXPECT_EQ(M.VonDatum, QDate(2015, 3, 4));
    EXPECT_EQ(M.BisDatum, QDate(2015, 3, 4));
    // The export object holds its own copy of the end date, which has to follow the correction
    // too.
    EXPECT_EQ(M.Export.BisDatum, QDate(2015, 3, 4));
}

TEST_P(MeldungFensterTest, PrintShowsTheCheckReportOrTheHandoverList)
{
    Fixture();
    Auftrag("000700000005", {{"SendArtNr", 4}});
    Auftrag("000700000006", {{"SendArtNr", 4}, {"EigenesGebiet", 1}});
    Auftrag("000700000007", {{"SendArtNr", 21}, {"GefahrDM", 100.0}, {"EigenesGebiet", 1}, {"LiefStation", 7}});
    Scan(30, "000700000007", 1, 1, Tag(5, 9));
    TFMeldung &M = Fenster();
    M.BtnPruefenClick();
    DialogSeam::ClearShown();
    M.BtnDruckClick(1); // red: the check report
    // The script answers the report window with 0, so it is recorded as shown without waiting for
    // anybody.
    ASSERT_EQ(DialogSeam::Shown().size(), 1);
    EXPECT_EQ(DialogSeam::Shown().first().kind, "TFormRptView");

    // lime: the handover list; without the order list handed over it says so
    DialogSeam::ClearShown();
    // UebergabelisteDruck is still empty here, which leads to the message instead of a list.
    M.BtnDruckClick(TagEigenesGebiet);
    EXPECT_EQ(Meldungen(), QStringList{"\"Übergabeliste\":\nDiese Funktion ist in dieser Version noch nicht verfügbar."});

    QStringList Listen;
    UebergabelisteDruck = [&Listen](TDataSet *D, const QString &Titel, int Wert, bool Ret, bool Fremd, bool Nur,
                                    int Kurier) {
        // Puts one call into one string. "Eigenes Gebiet 1 010 3 0" means Wert 1, Ret 0, Fremd 1,
        // Nur 0, three records and Kurier 0.
        Listen << QString("%1 %2 %3%4%5 %6 %7")
                      .arg(Titel)
                      .arg(Wert)
                      .arg(Ret)
                      .arg(Fremd)
                      .arg(Nur)
                      .arg(D->RecordCount())
                      .arg(Kurier);
    };
    M.BtnDruckClick(TagEigenesGebiet);
    // One click prints the list twice, with Wert 1 and then 2.
    EXPECT_EQ(Listen, (QStringList{"Eigenes Gebiet 1 010 3 0", "Eigenes Gebiet 2 010 3 0"}));

    // station 401 asks first whether only other stations' orders print
    EigeneStatNr = 401;
    Listen.clear();
    Antworten = {{"Möchten Sie die Übergabeliste nur für Fremdaufträge drucken?", mrCancel}};
    // Takes the position of the category and not its tag; 0 is the hub, as the titles below show.
    M.DruckeUebergabeliste(0);
    // Cancel ends the printing altogether; it does not fall back to the full list.
    EXPECT_TRUE(Listen.isEmpty());
    Antworten = {{"Möchten Sie die Übergabeliste nur für Fremdaufträge drucken?", mrYes}};
    M.DruckeUebergabeliste(0);
    // Yes reaches the list as the last of the three flags, Nur; in the own area's run above it was
    // 0.
    EXPECT_EQ(Listen, (QStringList{"HUB 1 001 4 1", "HUB 2 001 4 1"}));
}

TEST_P(MeldungFensterTest, CheckReportPrintsTheStatusGroupsOfACategory)
{
    Fixture();
    // another station's order without scans: listed with its pick-up address
    Auftrag("001200000008", {{"FaNr", 99012}, {"LiefStation", 7}});
    Zeile("AbholAdr", {{"VScheinNr", "001200000008"}, {"Name", QString::fromUtf8("Bäckerei Groß")},
                       {"Adresse", "Ringstraße 5"}, {"Land", "D"}, {"PLZ", "50667"}, {"Ort", QString::fromUtf8("Köln")},
                       {"DatumAv", Tag(5)}, {"QOVStation", 12}, {"AbholKurier", 1}});
    // The missing name gives this order status 0, so the report has an entry for each of the
    // statuses 0, 1 and 2.
    Auftrag("000700000009", {{"LiefName", ""}});
    TFMeldung &M = Fenster();
    M.BtnPruefenClick();
    TReportPBericht Rep;
    // The report reads the check table that BtnPruefenClick has just filled, so the check has to
    // come first.
    M.PBericht.OeffneBereich(Rep.Query, M.BereichIndex(1));
    // The report does not get the category's name from its query; it has to be set before the
    // export.
    Rep.Bereichsname = M.BereichName(M.BereichIndex(1));
    QTemporaryDir Dir(TestTempRoot() + "/pbericht-XXXXXX");
    const QString Pdf = Dir.path() + "/pbericht.pdf";
    QString Fehler;
    ASSERT_TRUE(Rep.QuickRep1.ExportToPdf(Pdf, Fehler)) << Fehler.toStdString();
    // TRAMBEL_BERICHT_PDF keeps a copy to look at
    if (const QString Kopie = qEnvironmentVariable("TRAMBEL_BERICHT_PDF"); !Kopie.isEmpty())
        QFile::copy(Pdf, Kopie);
    const QString Text = PdfText(Pdf);
    for (const char *Teil : {"Sendungs-Prüfbericht", "HUB", "Fehler in der Auftrag Erfassung / Bearbeitung!!!",
                             "Scan Eingang Abholer fehlt!!!", "Scan Ausgang Pendel fehlt!!!", "Abholdaten:",
                             "Auslieferdaten:", "Abholstation", "Bäckerei Groß", "Station Zwölf / 05.03.2015",
                             "Station Zwölf / 06.03.2015", "000700000002", "001200000008"})
        EXPECT_TRUE(Text.contains(QString::fromUtf8(Teil))) << Teil << "\n" << Text.toStdString();
    // headings in the order of the status
    EXPECT_LT(Text.indexOf("Fehler in der Auftrag"), Text.indexOf("Scan Eingang Abholer"));
    EXPECT_LT(Text.indexOf("Scan Eingang Abholer"), Text.indexOf("Scan Ausgang Pendel"));
    // A status without a text of its own is shown as its number, in black.
    EXPECT_EQ(TReportPBericht::StatusText(3), "3");
    EXPECT_EQ(TReportPBericht::StatusFarbe(3), QColor(Qt::black));
    // Status 12 marks a pick-up order that is listed without being a fault, and it is printed in
    // green.
    EXPECT_EQ(TReportPBericht::StatusFarbe(12), QColor(0, 128, 0));
}

TEST_P(MeldungFensterTest, TotalWeightOfACategory)
{
    Fixture();
    TFMeldung &M = Fenster();
    // No check has run before: the click gets the weight by itself and leaves the category's query
    // closed, so the row does not look checked.
    M.BtnKgClick(1);
    EXPECT_EQ(Meldungen(), QStringList{"Gesamtgewicht HUB\n23,50 kg"});
    EXPECT_FALSE(M.Bereich(1).Query->Active());
}

TEST_P(MeldungFensterTest, AlleAsksBeforeWritingExportedReturnsAgain)
{
    Fixture();
    Retouren();
    TFMeldung &M = Fenster();
    M.BtnPruefenClick();
    auto &R = M.Bereich(TagRetouren);
    EXPECT_EQ(R.Sendungen, 2); // R1 and the one waiting for its second scan
    Antworten = {{"Wenn Sie 'alle Retouren' markieren", mrNo}};
    // setChecked does not emit clicked, so the handler is called by hand on the next line.
    M.CBAlle->setChecked(true);
    M.CBAlleClick();
    EXPECT_FALSE(M.CBAlle->isChecked());
    ASSERT_EQ(Meldungen().size(), 1);
    EXPECT_EQ(Meldungen().first(),
              "Wenn Sie 'alle Retouren' markieren, werden alle Retouren \n vom 05.03.2015 exportiert,\n"
              "auch wenn sie vorher schon einmal exportiert wurden.\nSie sollten daher diese Option nur aktivieren,\n"
              "wenn der normale Export nicht funktioniert hat.\n\nSollen alle Retouren erneut exportiert werden ?");
    // Even after No the earlier result is dropped, so the lamp takes the plain window colour.
    EXPECT_EQ(R.ShapePruef->Farbe(), M.palette().color(QPalette::Window)); // reset: check again

    Antworten = {{"Wenn Sie 'alle Retouren' markieren", mrYes}};
    M.CBAlle->setChecked(true);
    M.CBAlleClick();
    EXPECT_TRUE(M.CBAlle->isChecked());
    M.BtnPruefenClick();
    // The two from before plus the return that had already been exported.
    EXPECT_EQ(R.Sendungen, 3);
}

TEST_P(MeldungFensterTest, ClosingWhileARunIsOnAsksAndStopsTheRun)
{
    TFMeldung &M = Fenster();
    // Stands for a running check or export, because FormCloseQuery looks only at this flag.
    M.Laeuft = true;
    Antworten = {{"Möchten Sie den laufenden Prozess wirklich abbrechen ?", mrNo}};
    EXPECT_FALSE(M.FormCloseQuery());
    EXPECT_TRUE(M.Laeuft);
    Antworten = {{"Möchten Sie den laufenden Prozess wirklich abbrechen ?", mrYes}};
    // Yes does not close the window yet. It clears the flag so that the run can stop, and only the
    // next attempt is allowed to close.
    EXPECT_FALSE(M.FormCloseQuery());
    EXPECT_FALSE(M.Laeuft);
    EXPECT_TRUE(M.FormCloseQuery());

    // the check table goes when the window closes
    Auftrag("000700000001", {});
    M.BtnPruefenClick();
    EXPECT_TRUE(QFile::exists(TPruefTabelle::Datei()));
    // Destroys the window, so M must not be used after this line.
    F.reset();
    EXPECT_FALSE(QFile::exists(TPruefTabelle::Datei()));
}

TEST_P(MeldungFensterTest, OpensFromTheMainWindowsOpener)
{
    Fixture();
    bool Gezeigt = false;
    // Replaces the script of the fixture for this test, because ShowMeldung builds its own window
    // and the checks can only run while that is open.
    DialogSeam::SetScript([&Gezeigt](QDialog *Dlg, DialogSeam::DialogRecord &Rec) {
        if (Rec.kind != "TFMeldung")
            return 1;
        auto *M = static_cast<TFMeldung *>(Dlg);
        Gezeigt = true;
        EXPECT_EQ(Rec.caption, "Exportdateien");
        // The four couriers of SetUp plus five categories that belong to no courier.
        EXPECT_EQ(M->BereichAnzahl(), 9);
        EXPECT_EQ(M->Bereich(1).laName->text(), "HUB");
        EXPECT_EQ(M->Bereich(512).laName->text(), "UPS");
        EXPECT_EQ(M->Bereich(TagAbholung).laName->text(), "Abholung / Weiterleitung");
        // Each button stores the number for the dispatcher: the plain tag for returns, the id plus
        // 100 for a courier.
        EXPECT_EQ(M->Bereich(TagRetouren).BtnExport->property("Tag").toInt(), TagRetouren);
        EXPECT_EQ(M->Bereich(1).BtnExport->property("Tag").toInt(), 101);
        M->show();
        QApplication::processEvents();
        EXPECT_TRUE(M->Bereich(1).laName->isVisible());
        // The category exists and can be addressed, but its row is hidden.
        EXPECT_FALSE(M->Bereich(TagOhneKurier).laName->isVisible());
        M->BtnPruefenClick();
        // a look at the window: TRAMBEL_BILDSCHIRMFOTO names the picture (run under Xvfb)
        const QString Foto = qEnvironmentVariable("TRAMBEL_BILDSCHIRMFOTO");
        if (!Foto.isEmpty())
            M->grab().save(Foto);
        return 0;
    });
    ShowMeldung();
    // The checks above sit in the script, so without this flag the test would pass even if the
    // window never opened.
    EXPECT_TRUE(Gezeigt);
    EXPECT_FALSE(QFile::exists(TPruefTabelle::Datei()));
}

// TEST_P only defines the cases; they run through this instantiation, which supplies their
// parameters.
INSTANTIATE_DB_TEST_SUITE(MeldungFensterTest);
