// The delivery board: captions, giving parcels to a driver, the driving order,
// taking parcels back, deleting with and without scans, editing a consignment
// of several parcels, the own area, the map address and the refresh that shows
// another workstation's moves.

#include "BoardFixture.h"
#include "TestVerbindung.h"
#include "base/Msgdlg.h"
#include "data/SqlRun.h"
#include "shipping/UMaLiefern.h"
#include "shipping/UMaLiefern1.h"
#include "shipping/UMaLiefernListe.h"
#include "data/shipping/VersandEinstellungen.h"
#include "platform/controls/NumField.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// Drives the delivery board against a database: a test writes rows to Liefern, selects one in a
// list, calls a click handler and compares columns, lists and messages. A row with FahrerNr 0
// stands in the queue (WarteModell); any driver number here moves it to that driver's list
// (FahrerModell), ordered by FahrerReiheNr. Dialogs are modal, so DialogSeam gets its answer or
// script before the click that opens them. SicherheitsFlags is global and is therefore saved in
// SetUp and put back in TearDown.
class LieferBoardTest : public BoardTest {
protected:
    void SetUp() override
    {
        BoardTest::SetUp();
        Fahrer(5, "Erwin");
        Fahrer(6, "Franz");
        // One day before 5 March 2025, the date that the own-area test expects to be stored, so
        // the board opens with the area still unread.
        Zeile("Setting", {{"Liefern", Tag(2025, 3, 4)}});
        AltSicherheit = SicherheitsFlags;
        // Without security bits a deletion needs no confirmation of identity; the deletion test
        // sets the bit itself.
        SicherheitsFlags = 0;
    }
    void TearDown() override
    {
        SicherheitsFlags = AltSicherheit;
        BoardTest::TearDown();
    }
    int Wert(const QString &Spalte, int Nr)
    {
        // The column name is joined into the text because SQL binds values, not names. A NULL
        // column reads as 0, so an expected 0 does not tell the two apart.
        return Scalar("SELECT " + Spalte + " FROM Liefern WHERE Nr = :Nr", {{"Nr", Nr}}).toInt();
    }
    static int ZeileVon(const TLiefernModell *M, int Nr) { return M->ZeileVonNr(Nr); }
    int Scans(const QString &AuftrNr, int Art)
    {
        // Counts over all parcels of the consignment, not over a single one.
        return Anzahl("SELECT COUNT(*) FROM ScanDat WHERE AuftrNr = :A AND ScanArtNr = :K", {{"A", AuftrNr}, {"K", Art}});
    }
    void Scan(int Id, const QString &AuftrNr, int PaketNr, int Art)
    {
        Zeile("ScanDat", {{"ScanDatId", Id}, {"AuftrNr", AuftrNr}, {"Paket_Nr", PaketNr}, {"ScanArtNr", Art}});
    }
    int AltSicherheit = 0;
};

TEST_P(LieferBoardTest, CaptionsCountParcelsAndWeight)
{
    EXPECT_EQ(TFMaLiefern::ListenTitel("Fahrer", 0, 0), QString("Fahrer (0 Pakete, 0,0 kg)"));
    // Exactly one parcel takes the singular, and 2.25 is rounded up to 2,3.
    EXPECT_EQ(TFMaLiefern::ListenTitel("Fahrer", 1, 2.25), QString("Fahrer (1 Paket, 2,3 kg)"));
    EXPECT_EQ(TFMaLiefern::ListenTitel("Warteschlange", 1234, 5678.5),
              QString("Warteschlange (1.234 Pakete, 5.678,5 kg)"));
    // No FahrerNr is given, so the row starts in the queue.
    Lieferung(1, "000700000001", 1, {{"PaketGewicht", 1.5}});
    TFMaLiefern F;
    F.FormShow();
    EXPECT_EQ(F.FahrerNr, 5); // the first driver by name
    EXPECT_EQ(F.EditFahrer->text(), QString("Erwin"));
    EXPECT_EQ(F.LabelFahrer->text(), QString("Fahrer (0 Pakete, 0,0 kg)"));
    EXPECT_EQ(F.LabelWarte->text(), QString("Warteschlange (1 Paket, 1,5 kg)"));
    // the own area was last read yesterday
    EXPECT_TRUE(F.BtnEigenesGebiet->isVisibleTo(&F));
    EXPECT_TRUE(F.Timer->isActive());
    F.FormClose();
    // Closing must stop the refresh timer, or a closed board would go on reading the database.
    EXPECT_FALSE(F.Timer->isActive());
}

TEST_P(LieferBoardTest, TrackingOpensOnlyForARowWithAConsignmentNumber)
{
    QStringList Verfolgt;
    // Takes the place of the tracking window and notes which consignment numbers reach it.
    SendungsVerfolgung = [&Verfolgt](const QString &AuftrNr) { Verfolgt << AuftrNr; };
    Lieferung(1, "", 1, {{"FahrerNr", 5}, {"FahrerReiheNr", 1}});
    // A number made of blanks counts as missing, just like the empty one in row 1.
    Lieferung(2, "   ", 1, {{"FahrerNr", 5}, {"FahrerReiheNr", 2}});
    Lieferung(3, "000700000003", 1, {{"FahrerNr", 5}, {"FahrerReiheNr", 3}});
    TFMaLiefern F;
    F.FormShow();
    ASSERT_EQ(F.FahrerModell->Zeilen.size(), 3);
    for (int Nr : {1, 2, 3}) {
        F.SetzeFahrerZeile(F.FahrerModell->ZeileVonNr(Nr));
        F.BtnVerfolgung->click();
    }
    EXPECT_EQ(Verfolgt, QStringList{"000700000003"});
    F.FormClose();
}

TEST_P(LieferBoardTest, DateNumberAndStationDoNotRunIntoEachOther)
{
    TFMaLiefern F;
    F.FormShow();
    QFont Gross = F.FahrerGrid->font();
    Gross.setPointSize(10); // line 1
    QFont Fett = Gross;
    Fett.setBold(true);
    const QVector<int> X = TLiefernDelegate::Spalten(Gross);
    ASSERT_EQ(X.size(), 6);
    // Column 3 holds the date in the normal font and column 4 the consignment number in bold, so
    // the widths are measured with different fonts. Two pixels must remain between the texts.
    EXPECT_GE(X[4] - X[3], QFontMetrics(Gross).horizontalAdvance("28.12.26") + 2);
    EXPECT_GE(X[5] - X[4], QFontMetrics(Fett).horizontalAdvance("010000000250") + 2);
    // Moving one column must push the later ones along, otherwise they would overlap further
    // right.
    for (int i = 1; i < X.size(); ++i)
        EXPECT_GT(X[i], X[i - 1]);
    // a font small enough keeps the positions as they are
    QFont Klein = Gross;
    Klein.setPixelSize(6);
    // These positions leave 55 pixels for the date and 105 for the number. With the two spare
    // pixels, a date wider than 53 or a number wider than 103 forces the columns apart.
    EXPECT_EQ(TLiefernDelegate::Spalten(Klein), (QVector<int>{1, 200, 400, 480, 535, 640}));
    F.FormClose();
}

TEST_P(LieferBoardTest, InsertingMovesTheOpenParcelsOfTheConsignment)
{
    // The driver already has a parcel at place 4, so the inserted ones have to start at 5.
    Lieferung(1, "000700000009", 1, {{"FahrerNr", 5}, {"FahrerReiheNr", 4}});
    // States 1, 2 and -1 move. Lost (100), returned (101) and parcels without a state stay in the
    // queue although they belong to the same consignment.
    struct {
        int Nr, PaketNr;
        QVariant Status;
        bool Bewegt;
    } Faelle[] = {{10, 1, 1, true},  {11, 2, 100, false}, {12, 3, 2, true},
                  {13, 4, 101, false}, {14, 5, QVariant(), false}, {15, 6, -1, true}};
    for (const auto &Fall : Faelle)
        Lieferung(Fall.Nr, "000700000001", Fall.PaketNr, {{"PaketAnzahl", 6}, {"AuftrStatus1", Fall.Status}});
    Lieferung(20, "000700000002", 1, {{"FaLand", "E"}});
    TFMaLiefern F;
    F.FormShow();
    // Only parcel 10 is selected; the handler has to find the others by their consignment number.
    F.SetzeWarteZeile(ZeileVon(F.WarteModell, 10));
    F.BtnEinfuegenClick();
    int Position = 5;
    for (const auto &Fall : Faelle) {
        EXPECT_EQ(Wert("FahrerNr", Fall.Nr), Fall.Bewegt ? 5 : 0) << Fall.Nr;
        if (Fall.Bewegt) {
            // The position counts up only for moved parcels, so the places have no gaps: Nr 10, 12
            // and 15 get 5, 6 and 7.
            EXPECT_EQ(Wert("FahrerReiheNr", Fall.Nr), Position++) << Fall.Nr;
        }
    }
    EXPECT_EQ(F.FahrerModell->Zeilen.size(), 4);
    EXPECT_EQ(F.FahrerZeile(), 3);       // the driver list on its last row
    ASSERT_NE(F.WarteAktuell(), nullptr); // the queue on the next consignment
    EXPECT_EQ(F.WarteAktuell()->Nr, 20);
    EXPECT_GT(Scalar("SELECT ReplId FROM Liefern WHERE Nr = 10").toInt(), -1);
    F.FormClose();
}

TEST_P(LieferBoardTest, InsertingIsRefusedForLostReturnedAndDoneParcels)
{
    // Three cases are refused with their own message. The fourth, a parcel without a state, is
    // refused silently.
    struct {
        int Nr;
        QVariant Status;
        bool Erledigt;
        const char *Meldung;
    } Faelle[] = {{1, 100, false, "Für dieses Paket wurde schon eine Verlustmeldung geschrieben!"},
                  {2, 101, false, "Dieses Paket ist eine Retoure und darf keinem Fahrer zugewiesen werden !"},
                  {3, 1, true, "Dieses Paket wurde bereits erfolgreich übergeben !"},
                  {4, QVariant(), false, ""}};
    for (const auto &Fall : Faelle)
        Lieferung(Fall.Nr, "00070000000" + QString::number(Fall.Nr), 1,
                  {{"AuftrStatus1", Fall.Status}, {"Erledigt", Fall.Erledigt ? 1 : 0}});
    TFMaLiefern F;
    F.FormShow();
    for (const auto &Fall : Faelle) {
        // Clears the messages of the previous case; otherwise the silent fourth case would find
        // the text of the third.
        DialogSeam::ClearShown();
        F.SetzeWarteZeile(ZeileVon(F.WarteModell, Fall.Nr));
        F.BtnEinfuegenClick();
        EXPECT_EQ(Wert("FahrerNr", Fall.Nr), 0) << Fall.Nr;
        EXPECT_EQ(DialogSeam::Shown().isEmpty() ? QString() : DialogSeam::Shown().last().text, QString(Fall.Meldung));
    }
    F.FormClose();
}

TEST_P(LieferBoardTest, ConsignmentsChangePlacesAsBlocks)
{
    // A (two parcels) at 1 and 2, B (three) at 3 to 5, C (one) at 6
    Lieferung(1, "000700000001", 1, {{"FahrerNr", 5}, {"FahrerReiheNr", 1}, {"PaketAnzahl", 2}});
    Lieferung(2, "000700000001", 2, {{"FahrerNr", 5}, {"FahrerReiheNr", 2}, {"PaketAnzahl", 2}});
    for (int p = 1; p <= 3; ++p)
        Lieferung(2 + p, "000700000002", p, {{"FahrerNr", 5}, {"FahrerReiheNr", 2 + p}, {"PaketAnzahl", 3}});
    Lieferung(6, "000700000003", 1, {{"FahrerNr", 5}, {"FahrerReiheNr", 6}});
    TFMaLiefern F;
    F.FormShow();
    // The list is indexed by row number and holds the places: the first entry is the place of Nr
    // 1, whatever the order on screen.
    auto Positionen = [this] {
        QList<int> R;
        for (int Nr = 1; Nr <= 6; ++Nr)
            R << Wert("FahrerReiheNr", Nr);
        return R;
    };
    // Nr 2 is the last parcel of A, so its lower neighbour belongs to another consignment. That
    // makes whole blocks change places, including Nr 1, which is not selected.
    F.SetzeFahrerZeile(ZeileVon(F.FahrerModell, 2));
    F.BtnRunterClick();
    // A down past B: B takes the first three places, A the last two
    EXPECT_EQ(Positionen(), QList<int>({4, 5, 1, 2, 3, 6}));
    EXPECT_EQ(F.FahrerAktuell()->Nr, 2); // the list stays on the row
    // A down past C: C takes A's first place, A follows as a block
    F.BtnRunterClick();
    // A stood at 4 and 5 and C at 6. The blocks differ in length, so this is no plain exchange: C
    // gets 4, and A moves by one to 5 and 6.
    EXPECT_EQ(Positionen(), QList<int>({5, 6, 1, 2, 3, 4}));
    // C up past B: C first, B behind it
    F.SetzeFahrerZeile(ZeileVon(F.FahrerModell, 6));
    F.BtnHochClick();
    EXPECT_EQ(Positionen(), QList<int>({5, 6, 2, 3, 4, 1}));
    // two parcels of one consignment exchange their places
    F.SetzeFahrerZeile(ZeileVon(F.FahrerModell, 3));
    // Nr 3 stands at 2 and its lower neighbour Nr 4 at 3. Both belong to B, so only these two rows
    // swap and Nr 5 keeps place 4.
    F.BtnRunterClick();
    EXPECT_EQ(Positionen(), QList<int>({5, 6, 3, 2, 4, 1}));
    // at the top nothing happens
    F.SetzeFahrerZeile(0);
    // Taken after the selection and before the click, so the comparison covers all six rows.
    const QList<int> Vorher = Positionen();
    F.BtnHochClick();
    EXPECT_EQ(Positionen(), Vorher);
    // the rule itself, up and down
    const QVector<QPair<int, int>> A{{1, 4}, {2, 5}}, B{{3, 1}, {4, 2}, {5, 3}};
    // A pair is row number and place. Moving up, A takes the lowest places of both blocks, 1 and
    // 2, and B continues with 3 to 5; the order inside a block is kept. A's pairs come first in
    // the result.
    EXPECT_EQ(TFMaLiefern::TauscheBloecke(A, B, true),
              (QVector<QPair<int, int>>{{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}}));
    F.FormClose();
}

TEST_P(LieferBoardTest, TakingBackRemovesTheOutboundScan)
{
    // State 2 falls back to 1 when the parcel is taken back, whereas -1 in the next row stays as
    // it is.
    Lieferung(1, "000700000001", 1, {{"FahrerNr", 5}, {"FahrerReiheNr", 1}, {"AuftrStatus1", 2}});
    Lieferung(2, "000700000002", 1, {{"FahrerNr", 5}, {"FahrerReiheNr", 2}, {"AuftrStatus1", -1}});
    Lieferung(3, "000700000003", 1, {{"FahrerNr", 5}, {"FahrerReiheNr", 3}, {"Erledigt", 1}});
    // Two scans of the same parcel, of kinds 5 and 6; only the second may disappear.
    Scan(1, "000700000001", 1, 5);
    Scan(2, "000700000001", 1, 6);
    struct {
        int Nr;
        int Fahrer, Status, Scans6;
    } Faelle[] = {{1, 0, 1, 0}, {2, 0, -1, 0}, {3, 5, 1, 0}};
    TFMaLiefern F;
    F.FormShow();
    for (const auto &Fall : Faelle) {
        F.SetzeFahrerZeile(ZeileVon(F.FahrerModell, Fall.Nr));
        F.BtnEntfernenClick();
        EXPECT_EQ(Wert("FahrerNr", Fall.Nr), Fall.Fahrer) << Fall.Nr;
        EXPECT_EQ(Wert("AuftrStatus1", Fall.Nr), Fall.Status) << Fall.Nr;
        // A parcel taken back loses its place and gets 0. The refused Nr 3 keeps both its driver
        // and place 3.
        EXPECT_EQ(Wert("FahrerReiheNr", Fall.Nr), Fall.Fahrer == 0 ? 0 : 3) << Fall.Nr;
    }
    // The message comes from the last case, the parcel already handed over.
    EXPECT_EQ(DialogSeam::Shown().last().text, QString("Wie, das Paket wurde doch schon ausgeliefert... oder?"));
    EXPECT_EQ(Scans("000700000001", 6), 0);
    // The earlier scan must survive, because the parcel is still in the house when it returns to
    // the queue.
    EXPECT_EQ(Scans("000700000001", 5), 1);
    F.FormClose();
}

TEST_P(LieferBoardTest, TakingBackAllParcelsOfAConsignment)
{
    // Parcel 3 is already handed over and may not be taken back with the rest.
    for (int p = 1; p <= 3; ++p)
        Lieferung(p, "000700000001", p,
                  {{"FahrerNr", 5}, {"FahrerReiheNr", p}, {"PaketAnzahl", 3}, {"Erledigt", p == 3 ? 1 : 0}});
    TFMaLiefern F;
    F.FormShow();
    // The cases build on one another. Cancel changes nothing, No takes back only the selected
    // parcel, and Yes takes back those of the consignment that are still open.
    struct {
        int Antwort;
        QList<int> Fahrer;
    } Faelle[] = {{mrCancel, {5, 5, 5}}, {mrNo, {0, 5, 5}}, {mrYes, {0, 0, 5}}};
    for (const auto &Fall : Faelle) {
        DialogSeam::AnswerWith({Fall.Antwort});
        // Row 0 is Nr 1 for the first two cases. After No has removed it from the list, row 0 is
        // Nr 2, and the Yes applies to that.
        F.SetzeFahrerZeile(0);
        F.BtnEntfernenClick();
        QList<int> Ist;
        for (int Nr = 1; Nr <= 3; ++Nr)
            Ist << Wert("FahrerNr", Nr);
        EXPECT_EQ(Ist, Fall.Fahrer) << Fall.Antwort;
    }
    // the handed-over parcel stays done with its driver
    EXPECT_EQ(Wert("Erledigt", 3), 1);
    F.FormClose();
}

TEST_P(LieferBoardTest, DeletingKeepsTheScansOfOwnConsignments)
{
    // The scans of this number are kept on deletion; those of the numbers starting with 0330 go
    // with their parcel.
    Lieferung(1, "000700000001", 1);
    Lieferung(2, "033000000001", 1);
    Lieferung(3, "033000000001", 2, {{"PaketAnzahl", 2}});
    // Gives parcel 1 of both consignments two scans, kinds 5 and 6. ScanDatId runs 1 and 2 for the
    // first and 3 and 4 for the second, which leaves 5 for the scan below.
    for (int i = 0; i < 2; ++i) {
        Scan(1 + i, "000700000001", 1, 5 + i);
        Scan(3 + i, "033000000001", 1, 5 + i);
    }
    Scan(5, "033000000001", 2, 5);
    TFMaLiefern F;
    F.FormShow();
    // Nr 1 comes twice: No leaves the row, Yes deletes it, and its two scans remain either way.
    // Deleting Nr 2 removes two of three scans, leaving the one of parcel 2.
    struct {
        int Nr;
        int Antwort;
        bool Geloescht;
        const char *AuftrNr;
        int ScansDanach;
    } Faelle[] = {{1, mrNo, false, "000700000001", 2}, {1, mrYes, true, "000700000001", 2},
                  {2, mrYes, true, "033000000001", 1}};
    for (const auto &Fall : Faelle) {
        DialogSeam::AnswerWith({Fall.Antwort});
        F.SetzeWarteZeile(ZeileVon(F.WarteModell, Fall.Nr));
        F.BtnWarteLoeschenClick();
        EXPECT_EQ(Anzahl("SELECT COUNT(*) FROM Liefern WHERE Nr = :Nr", {{"Nr", Fall.Nr}}), Fall.Geloescht ? 0 : 1);
        EXPECT_EQ(Anzahl("SELECT COUNT(*) FROM ScanDat WHERE AuftrNr = :A", {{"A", Fall.AuftrNr}}), Fall.ScansDanach);
    }
    EXPECT_EQ(DialogSeam::Shown().first().text, QString("Möchten Sie wirklich diese Sendung aus der Warteschlange löschen ?"));
    // the other parcel's scan stays
    EXPECT_EQ(Anzahl("SELECT COUNT(*) FROM ScanDat WHERE AuftrNr = '033000000001' AND Paket_Nr = 2"), 1);
    // with the security bit a failed confirmation deletes nothing
    SicherheitsFlags = 4;
    QString Modul;
    // Stands in for the identity check: it notes the module name it is asked about and refuses.
    Legitimation = [&Modul](QString &, const QString &M) {
        Modul = M;
        return false;
    };
    // The question itself is answered with Yes, so only the refused check can keep the row.
    DialogSeam::AnswerWith({mrYes});
    F.SetzeWarteZeile(ZeileVon(F.WarteModell, 3));
    F.BtnWarteLoeschenClick();
    EXPECT_EQ(Modul, QString("Bereinigen Fahrermanifest-Liefern"));
    EXPECT_EQ(Anzahl("SELECT COUNT(*) FROM Liefern WHERE Nr = 3"), 1);
    F.FormClose();
}

TEST_P(LieferBoardTest, EditingCopiesTheAddressToTheOtherOpenParcels)
{
    Zeile("Station", {{"StatNr", 7}, {"StatName", "Eigene Station"}, {"DepotStatus", 1}, {"StatKennung", "EIG"}});
    struct {
        int Nr;
        QVariant Status;
        bool Erledigt;
        bool Kopiert;
        int StatusDanach;
    } Faelle[] = {{1, 1, false, true, 1},    // edited
                  {2, 0, false, true, 1},    // no state: gets 1
                  {3, 100, false, false, 100}, // lost
                  {4, 2, true, false, 2}};   // done
    // The row number doubles as the parcel number, which makes the four rows one consignment.
    for (const auto &Fall : Faelle)
        Lieferung(Fall.Nr, "000700000001", Fall.Nr,
                  {{"PaketAnzahl", 4}, {"AuftrStatus1", Fall.Status}, {"Erledigt", Fall.Erledigt ? 1 : 0},
                   {"AuftrStationVon", 7}, {"FaName", "Alt"}});
    TFMaLiefern F;
    F.FormShow();
    // The script runs while the dialog is open and acts as the user. The cast picks out the edit
    // dialog; other dialogs fall through to the plain answer 1.
    DialogSeam::SetScript([](QDialog *D, DialogSeam::DialogRecord &) {
        if (auto *P = qobject_cast<TFMaLiefern1 *>(D)) {
            // The consignment number ties the parcels together, so it is locked while an existing
            // one is edited.
            EXPECT_FALSE(P->EditAuftrNr->isEnabled());
            P->EditFaName->setText("Neu GmbH");
            P->BitBtnOKClick();
            // BitBtnOKClick sets the result of the dialog, which is passed on so that the board
            // sees the same outcome as after a real click.
            return int(P->result());
        }
        return 1;
    });
    F.SetzeWarteZeile(ZeileVon(F.WarteModell, 1));
    F.BtnWarteBearbeitenClick();
    for (const auto &Fall : Faelle) {
        // Only the open parcels get the new name. The lost and the done one keep "Alt", although
        // they share the consignment number.
        EXPECT_EQ(Scalar("SELECT FaName FROM Liefern WHERE Nr = :Nr", {{"Nr", Fall.Nr}}).toString(),
                  QString(Fall.Kopiert ? "Neu GmbH" : "Alt"))
            << Fall.Nr;
        EXPECT_EQ(Wert("AuftrStatus1", Fall.Nr), Fall.StatusDanach) << Fall.Nr;
    }
    // a lost parcel is not edited
    DialogSeam::ClearShown();
    F.SetzeWarteZeile(ZeileVon(F.WarteModell, 3));
    F.BtnWarteBearbeitenClick();
    EXPECT_EQ(DialogSeam::Shown().last().text, QString("Ein Verlust kann nicht weiter bearbeitet werden !"));
    F.FormClose();
}

TEST_P(LieferBoardTest, NewQueueRowGetsTheNextNumberAndState1)
{
    Zeile("Station", {{"StatNr", 7}, {"StatName", "Eigene Station"}, {"DepotStatus", 1}});
    // The highest number is in Auslief, not in Liefern. The new row has to get 42, one above both
    // tables; counting Liefern alone would give 4 and could reuse a number later.
    Zeile("Auslief", {{"Nr", 41}, {"AuftrNr", "000700000040"}, {"PaketNr", 1}});
    Lieferung(3, "000700000003", 1);
    TFMaLiefern F;
    F.FormShow();
    DialogSeam::SetScript([](QDialog *D, DialogSeam::DialogRecord &) {
        if (auto *P = qobject_cast<TFMaLiefern1 *>(D)) {
            // Unlike in editing, the number can be typed in here, and the search button is hidden.
            EXPECT_TRUE(P->EditAuftrNr->isEnabled());
            EXPECT_FALSE(P->BtnSuchen->isVisibleTo(P));
            P->EditAuftrNr->setText("000700000050");
            P->EditFaName->setText("Neukunde");
            P->EditStationVon->setText("7");
            P->BitBtnOKClick();
            return int(P->result());
        }
        return 1;
    });
    F.BtnNeuClick();
    // The script fills in only number, name and station. State 1, driver 0 and parcel 1 of 1 must
    // come from the board.
    EXPECT_EQ(Anzahl("SELECT COUNT(*) FROM Liefern WHERE Nr = 42 AND AuftrNr = '000700000050' AND AuftrStatus1 = 1 "
                     "AND FahrerNr = 0 AND PaketNr = 1 AND PaketAnzahl = 1"),
              1);
    ASSERT_NE(F.WarteAktuell(), nullptr);
    EXPECT_EQ(F.WarteAktuell()->Nr, 42);
    // cancelled: no row
    DialogSeam::AnswerWith({mrCancel});
    F.BtnNeuClick();
    // The two rows are Nr 3 and the new Nr 42.
    EXPECT_EQ(Anzahl("SELECT COUNT(*) FROM Liefern"), 2);
    F.FormClose();
}

TEST_P(LieferBoardTest, OwnAreaIsReadOnceADay)
{
    // Adds three tables for reading the own area and leaves them empty; the test is about the date
    // and the button, not about imported rows.
    for (const QString &S : SchemaStatements({"AbholAdr", "PLZStat", "VorgDiff"}))
        Exec(S);
    Dm->HatSubDBs = false;
    TFMaLiefern F;
    F.FormShow();
    ASSERT_TRUE(F.BtnEigenesGebiet->isVisibleTo(&F));
    F.BtnEigenesGebietClick();
    EXPECT_FALSE(F.BtnEigenesGebiet->isVisibleTo(&F));
    // The click replaces the stored 4 March with the current day of the test. That date is what
    // keeps the button hidden for the rest of the day.
    EXPECT_EQ(Scalar("SELECT Liefern FROM Setting").toDateTime().date(), QDate(2025, 3, 5));
    // The wait window need not be the last one shown, so all recorded windows are searched.
    bool Gewartet = false;
    for (const auto &W : DialogSeam::ShownWindows())
        Gewartet |= W.text.contains("Aufträge für das \"eigene Gebiet\" werden eingelesen...");
    EXPECT_TRUE(Gewartet);
    F.FormClose();
    // Showing the board again on the same day must not offer the reading a second time.
    F.FormShow();
    EXPECT_FALSE(F.BtnEigenesGebiet->isVisibleTo(&F));
    F.FormClose();
}

TEST_P(LieferBoardTest, MapAddressIsEncodedByteByByte)
{
    // Digits are encoded as well, 1 as %31, and a blank becomes a plus sign. Letters and the full
    // stop stay, and the hex digits are lower case.
    EXPECT_EQ(TFMaLiefern::KodiereAdresse("Bahnhofstr. 12,10115 Berlin"),
              QString("Bahnhofstr.+%31%32%2c%31%30%31%31%35+Berlin"));
    // Characters outside ASCII are encoded by their UTF-8 bytes, so ü gives the two groups %c3%bc.
    // The hyphen stays.
    EXPECT_EQ(TFMaLiefern::KodiereAdresse(QString::fromUtf8("Müllerweg 3-5,Köln")),
              QString("M%c3%bcllerweg+%33-%35%2cK%c3%b6ln"));
    // Asterisk, underscore and @ pass unchanged, but & and / must be encoded, since they would
    // otherwise act as separators in the address.
    EXPECT_EQ(TFMaLiefern::KodiereAdresse("a*b_c@d&e/f"), QString("a*b_c@d%26e%2ff"));
    Lieferung(1, "000700000001", 1, {{"FaAdr", QString::fromUtf8("Hauptstraße 1")}, {"FaPLZ", "10115"}});
    TFMaLiefern F;
    F.FormShow();
    QStringList Geoeffnet;
    // The opener is a global function, saved here and put back at the end, because the replacement
    // refers to a list local to this test.
    const auto AltOeffnen = KartenOeffnen;
    KartenOeffnen = [&Geoeffnet](const QString &U) {
        Geoeffnet << U;
        return true;
    };
    F.SetzeWarteZeile(0);
    // Opening the context menu writes the address of the current row into the menu item, so it has
    // to come before the click.
    F.GridContextMenu(F.WarteGrid, QPoint(5, 5));
    EXPECT_EQ(F.ItemKarte->text(), QString::fromUtf8("Hauptstraße 1,10115 Berlin auf Karte zeigen"));
    F.ItemKarteClick();
    ASSERT_EQ(Geoeffnet.size(), 1);
    // The address is wrapped in encoded quotation marks, %22, and its comma is encoded too.
    EXPECT_EQ(Geoeffnet[0],
              QString("https://www.google.de/maps?f=q&source=s_q&hl=de&geocode=&q=%22Hauptstra%c3%9fe+%31%2c%31%30%31%31%35+Berlin%22"));
    F.ItemZurueckClick();
    EXPECT_EQ(F.ItemKarte->text(), QString("Ort auf Karte zeigen"));
    // no row: no address
    F.SetzeWarteZeile(-1);
    // Clears the grid's own current index as well, so that neither the board nor the grid still
    // points to a row.
    F.WarteGrid->setCurrentIndex(QModelIndex());
    F.ItemKarteClick();
    EXPECT_EQ(DialogSeam::Shown().last().text, QString("Kann Adresse nicht ermitteln"));
    KartenOeffnen = AltOeffnen;
    F.FormClose();
}

TEST_P(LieferBoardTest, AnotherWorkstationsMoveShowsAfterTheNextTick)
{
    Lieferung(1, "000700000001", 1);
    const int AltIntervall = ManifestInterval;
    // Set before FormShow, which starts the timer with this interval; 100 ms keeps the wait short.
    ManifestInterval = 100;
    TFMaLiefern F;
    F.FormShow();
    EXPECT_EQ(F.Timer->interval(), 100);
    ASSERT_EQ(F.WarteModell->Zeilen.size(), 1);
    EXPECT_TRUE(F.FahrerModell->Zeilen.isEmpty());
    // A second connection to the same database makes the change behind the board's back, so the
    // board can learn of it only by reading again.
    TestVerbindung Andere(Db->Params(), "Zweiter");
    Andere.Exec("UPDATE Liefern SET FahrerNr = 5, FahrerReiheNr = 1 WHERE Nr = 1");
    // The macro keeps the event loop running while it waits, which lets the timer fire. It gives
    // up after 5 seconds.
    QTRY_COMPARE_WITH_TIMEOUT(F.FahrerModell->Zeilen.size(), 1, 5000);
    // Checked without a further wait: the refresh that fills the driver list must also have
    // emptied the queue.
    EXPECT_TRUE(F.WarteModell->Zeilen.isEmpty());
    EXPECT_EQ(F.LabelFahrer->text(), QString("Fahrer (1 Paket, 1,5 kg)"));
    F.FormClose();
    // The interval is global and would otherwise stay at 100 ms for the tests that follow.
    ManifestInterval = AltIntervall;
}

INSTANTIATE_DB_TEST_SUITE(LieferBoardTest);

} // namespace
