// Returns: a parcel of the delivery queue sent on as a return with its scan,
// notice and return order, and undone; the returns window for the numbers
// customers send back.

#include "AbholFixture.h"

#include "data/Globals.h"
#include "data/shipping/VersandEinstellungen.h"
#include "records/VorgangRec.h"
#include "shipping/UMaLiefern.h"
#include "shipping/UMaLiefern1.h"
#include "shipping/URetoure1.h"
#include "shipping/URetourenBearbeitung.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>

namespace {

// The number being returned, and the one the return travels under. In the window for customer
// returns the first character becomes "R": R00800000001 stands for the order 000800000001, which
// is Alt.
const QString Alt = "000800000001", Neu = "000700000901";

// Drives the delivery window as a user would: Pakete fills the queue, Retoure selects a row and
// presses the button, and a list of answers serves the dialogs in the order they open. Results are
// then read from the tables, the printed notice and the scan file.
class Retouren : public AbholTest {
protected:
    // The base class comes first because the schema statements and rows below need its open
    // database.
    void SetUp() override
    {
        AbholTest::SetUp();
        for (const QString &S : SchemaStatements({"Retouren"}))
            Exec(S);
        // Name, phone and fax of station 8 reappear word for word in the notice that the first
        // test expects.
        Zeile("Station", {{"StatNr", 8}, {"StatName", "Station Acht"}, {"StatTelefon", "0351 1"}, {"StatFax", "0351 2"},
                          {"DepotStatus", 4}});
        Zeile("Station", {{"StatNr", 7}, {"StatName", "Station Sieben"}, {"DepotStatus", 0}});
        // 10115 is the only postcode entered here. The test for an address no courier serves
        // relies on 99999 having no row.
        Zeile("PLZStat", {{"Land", "D"}, {"PLZ", 10115}, {"Ort", "Berlin"}, {"Station", 7}, {"Kuriere", 1}});
        // These settings are globals that outlive a test, so each former value is kept before it
        // is overwritten and put back in TearDown.
        AltName = SettingName;
        SettingName = "Station Sieben";
        AltScanExport = OptScanExport;
        AltToServer = ToServerDir;
        OptScanExport = true;
        // A folder below the database's temp path keeps the scan lines of one test out of the
        // next; Scanzeilen counts on starting without a file.
        ToServerDir = Db->TempPath() + "/ToServer/";
        QDir().mkpath(ToServerDir);
    }
    // Also runs after a failed ASSERT, so the globals are restored even when a test stops early.
    void TearDown() override
    {
        OptScanExport = AltScanExport;
        ToServerDir = AltToServer;
        SettingName = AltName;
        AbholTest::TearDown();
    }
    // Parcels 1 .. Anzahl of the consignment Alt on the queue.
    void Pakete(int Anzahl, const QVariantMap &Extra = {})
    {
        // p is passed both as row number and as parcel number. The tests depend on the two being
        // equal: Liefer(2, ...) reads the row of parcel 2.
        for (int p = 1; p <= Anzahl; ++p) {
            QVariantMap W{{"PaketAnzahl", Anzahl}, {"AuftrStationVon", 8}, {"FaAnsprech", "Herr Bach"},
                          {"AuftrStatus1", 2}, {"PaketGewicht", 2.5}};
            // Inserted last, so a value in Extra replaces the default of the same column.
            W.insert(Extra);
            Lieferung(p, Alt, p, W);
        }
    }
    // The return dialog filled for Nr and Plz, confirmed.
    static TAntwort Dialog(const QString &Nr, const QString &Plz = "10115")
    {
        // Captures by value, since the answer runs long after this function has returned.
        return [Nr, Plz](QDialog *D, DialogSeam::DialogRecord &) {
            auto *F = qobject_cast<TFormRetoure1 *>(D);
            // If another dialog turns up where the return dialog was expected, it is cancelled and
            // the checks after it fail, instead of a null pointer being used.
            if (!F)
                return int(mrCancel);
            F->EditVersandschein->setText(Nr);
            F->EditStation->setText("8");
            // Setting the text from code does not move the focus, so the exit handler is called by
            // hand. It has to run before the name and address are set, so that the values below
            // are the ones that stay.
            F->EditStationExit();
            F->EditName->setText("Rücklager");
            F->EditAdresse->setText("Hof 1");
            F->EditPlz->setText(Plz);
            F->EditOrt->setText("Berlin");
            F->EditTel->setText("030 5");
            Foto(*F, "Retoure");
            F->BtnOKClick();
            // Hands back the result the window set itself, so an OK that the window refuses does
            // not pass for a confirmation.
            return F->result();
        };
    }
    // Presses "Retoure" on the queue row of parcel PaketNr.
    QStringList Retoure(int PaketNr, QList<TAntwort> Antworten_)
    {
        TFMaLiefern F;
        F.FormShow();
        // Keeps the window's timer from firing while the test works on the selected row.
        F.Timer->stop();
        const int Zeile = F.WarteModell->ZeileVonNr(PaketNr);
        F.WarteGrid->setCurrentIndex(F.WarteModell->index(Zeile, 0));
        QStringList Drucke;
        // The remaining answers sit behind a shared pointer so that every copy of this function
        // object takes from the same list. Only dialogs that carry a text are noted in Meldungen,
        // which is why the return dialog is absent from the expected lists.
        FAntwort = [this, Rest = std::make_shared<QList<TAntwort>>(std::move(Antworten_))](
                       QDialog *D, DialogSeam::DialogRecord &R) {
            if (!R.text.isEmpty())
                Meldungen << R.text;
            // takeFirst removes the answer before running it, so a question raised while that
            // answer is still at work gets the next one. Once the list is used up, every further
            // dialog is cancelled.
            return Rest->isEmpty() ? int(mrCancel) : Rest->takeFirst()(D, R);
        };
        // Cleared only after the window is open, so that the list holds just what the button press
        // brings up.
        Meldungen.clear();
        Drucke = Vorschauen([&F] { F.BitBtnRetourClick(); });
        FAntwort = nullptr;
        F.FormClose();
        return Drucke;
    }
    QVariant Liefer(int Nr, const QString &Spalte)
    {
        // A column name cannot be a bound parameter, so it is joined into the statement; the row
        // number is bound.
        return Scalar("SELECT " + Spalte + " FROM Liefern WHERE Nr = :Nr", {{"Nr", Nr}});
    }
    // The lines of the day's scan file of kind 7.
    QStringList Scanzeilen()
    {
        // A file that cannot be opened yields an empty list. The failure test uses this to show
        // that no scan line was written.
        QFile f(Dm->GetExpFileName(".EX3"));
        QStringList Z;
        if (f.open(QIODevice::ReadOnly))
            for (const QByteArray &z : f.readAll().split('\n'))
                if (z.startsWith("7;"))
                    Z << QString::fromLatin1(z.split(';').value(4));
        return Z;
    }
    bool AltScanExport = false;
    QString AltToServer, AltName;
};

TEST_P(Retouren, OneParcelOfThreeGoesOnAsAReturnWithItsNoticeAndOrder)
{
    Pakete(3);
    // Answers in order: no to "all parcels", the filled return dialog, yes to "printed
    // successfully".
    const QStringList Drucke = Retoure(2, {Mit(mrNo), Dialog(Neu), Mit(mrYes)});
    EXPECT_EQ(Meldungen, (QStringList{"Retoure gleich für alle Pakete dieses Auftrages bearbeiten ?",
                                      "Wurde die Retoure erfolgreich gedruckt?"}));
    EXPECT_EQ(Liefer(2, "AuftrStatus1").toInt(), 101);
    EXPECT_EQ(Liefer(2, "AuftrBemerkung").toString(), Neu + " RETOURE!!!");
    EXPECT_EQ(Liefer(2, "AuftrLieferDat").toDateTime().date(), QDate(2025, 3, 5));
    // Parcels 1 and 3 must keep state 2, because the question about the whole consignment was
    // answered with no.
    EXPECT_EQ(Liefer(1, "AuftrStatus1").toInt(), 2);
    EXPECT_EQ(Liefer(3, "AuftrStatus1").toInt(), 2);
    EXPECT_EQ(Anzahl("SELECT COUNT(*) FROM ScanDat WHERE AuftrNr = :A AND ScanArtNr = 7 AND Paket_Nr = 2 AND Status7 = "
                     "99 AND Paket_ZustandNr = 5 AND RetVersNr = '00070000'",
                     {{"A", Alt}}),
              1);
    EXPECT_EQ(Anzahl("SELECT COUNT(*) FROM ScanDat"), 1);
    EXPECT_EQ(Scanzeilen(), QStringList{"2"}) << "the return scan's line, once";

    TVorgang V;
    ASSERT_TRUE(Dm->LoadTVorgang(Neu, V));
    EXPECT_EQ(V.FaNr, 99008);
    EXPECT_EQ(V.AuftrStation, 8);
    EXPECT_EQ(V.SendArtNr, 7);
    // Only this one bit is tested, so other special services may be set beside it.
    EXPECT_NE(V.Sonderleistung & 0x8000, 0);
    EXPECT_EQ(V.Bemerkung.trimmed(), "RETOURE VS.-Nr.: " + Alt);
    EXPECT_EQ(V.LiefName, QString("Rücklager"));
    EXPECT_EQ(V.LiefZeitBis, 12);
    EXPECT_DOUBLE_EQ(V.Gewicht, 2.5);
    EXPECT_EQ(V.AbholName, QString("Station Sieben"));
    EXPECT_EQ(V.KurierId, 1);
    EXPECT_TRUE(V.Rech_Gedruckt);

    ASSERT_EQ(Drucke.size(), 1);
    QStringList Zeilen;
    // Lines are trimmed and blank ones dropped, so the comparison depends on wording and order but
    // not on the layout of the page.
    for (const QString &Z : Drucke[0].split('\n', Qt::SkipEmptyParts))
        Zeilen << Z.trimmed();
    const QStringList Erwartet{"An Station Station Acht",
                               "Tel.: 0351 1",
                               "Fax: 0351 2",
                               "Packstück: 02/03, zur Versandscheinnummer " + Alt,
                               "mit dem Empfängerdaten:",
                               "Empf 001",
                               "Herr Bach",
                               "Weg 1",
                               "D - 10115 Berlin",
                               "konnte von Station Sieben, am 05.03.2025",
                               "nicht ausgeliefert werden!",
                               "Die Sendung wird mit der VS.-Nr " + Neu + " weitergeleitet nach:",
                               "Rücklager",
                               "Hof 1",
                               "D-10115 Berlin",
                               "Tel.: 030 5",
                               "Fax:",
                               "Mit freundlichen Grüßen",
                               "Station Sieben"};
    // Each search starts behind the previous hit, which checks the order while allowing other
    // lines in between. Whole lines are compared, so the bare "Fax:" of the new address cannot
    // match "Fax: 0351 2" further up. After a miss Ab stays put and the remaining lines are still
    // checked.
    int Ab = 0;
    for (const QString &E : Erwartet) {
        const int i = Zeilen.indexOf(E, Ab);
        EXPECT_GE(i, 0) << E.toStdString() << "\n" << Drucke[0].toStdString();
        if (i >= 0)
            Ab = i + 1;
    }
}

TEST_P(Retouren, AllParcelsOfAConsignmentOneOfThemReturnedAlready)
{
    Pakete(3);
    // Parcel 2 has already gone out under another number, 000700000800. It shares state 101 with
    // the rows booked next and differs from them in the remark, so it shows whether booking and
    // undoing "all parcels" leave a foreign return alone.
    Exec("UPDATE Liefern SET AuftrStatus1 = 101, AuftrBemerkung = '000700000800 RETOURE!!!' WHERE Nr = 2");
    const QStringList Drucke = Retoure(1, {Mit(mrYes), Dialog(Neu), Mit(mrYes)});
    EXPECT_EQ(Liefer(1, "AuftrStatus1").toInt(), 101);
    EXPECT_EQ(Liefer(3, "AuftrStatus1").toInt(), 101);
    EXPECT_EQ(Liefer(2, "AuftrBemerkung").toString(), QString("000700000800 RETOURE!!!"));
    EXPECT_EQ(Scanzeilen(), (QStringList{"1", "3"}));
    ASSERT_EQ(Drucke.size(), 1);
    // The pattern accepts a line break with any spaces around it, as the longer list of parcels
    // pushes the number onto the next line.
    EXPECT_TRUE(Drucke[0].contains(QRegularExpression("Packstücke: 01, 03 von 03\\s*\n\\s*zur Versandscheinnummer " + Alt)))
        << Drucke[0].toStdString();
    TVorgang V;
    ASSERT_TRUE(Dm->LoadTVorgang(Neu, V));
    // The order is expected to carry 3, the parcel count of the consignment, although only parcels
    // 1 and 3 are booked in this run.
    EXPECT_EQ(V.Anzahl, 3);

    // undone: only the rows of this return go back, with their scans and order
    Retoure(1, {Mit(mrYes), Mit(mrYes)});
    // On a row already in state 101 the same button offers the undo, so neither the return dialog
    // nor the print question appears.
    EXPECT_EQ(Meldungen, (QStringList{"Retoure gleich für alle Pakete dieses Auftrages bearbeiten ?",
                                      "Soll die Retoure rückgängig gemacht werden?"}));
    EXPECT_EQ(Liefer(1, "AuftrStatus1").toInt(), 2);
    EXPECT_EQ(Liefer(3, "AuftrStatus1").toInt(), 2);
    EXPECT_EQ(Liefer(1, "AuftrBemerkung").toString(), QString(""));
    EXPECT_EQ(Liefer(2, "AuftrStatus1").toInt(), 101);
    EXPECT_EQ(Anzahl("SELECT COUNT(*) FROM ScanDat"), 0);
    EXPECT_FALSE(Dm->ExistsVorgang(Neu));
}

TEST_P(Retouren, AnOrderOlderThanTheReturnStaysThroughReturnAndUndo)
{
    Pakete(1);
    // Has the number the return will use but a different SendArtNr, 1 instead of the 7 of a return
    // order. Booking must not overwrite it and undoing must not delete it.
    Zeile("Vorgang", {{"AuftrNr", Neu}, {"FaNr", 100}, {"SendArtNr", 1}, {"Bemerkung", "eigener Auftrag"}});
    // With a single parcel there is no question about the whole consignment, so the list starts
    // with the return dialog. The first yes accepts the existing order, the second confirms the
    // print.
    Retoure(1, {Dialog(Neu), Mit(mrYes), Mit(mrYes)});
    EXPECT_EQ(Meldungen.first(), QString("Zu dieser VS.-Nr. existiert schon ein Auftrag !\nMöchten Sie trotzdem "
                                         "fortfahren ?"));
    EXPECT_EQ(Liefer(1, "AuftrStatus1").toInt(), 101);
    EXPECT_EQ(Scalar("SELECT Bemerkung FROM Vorgang WHERE AuftrNr = :A", {{"A", Neu}}).toString(),
              QString("eigener Auftrag"));
    Retoure(1, {Mit(mrYes)});
    EXPECT_EQ(Liefer(1, "AuftrStatus1").toInt(), 2);
    EXPECT_TRUE(Dm->ExistsVorgang(Neu)) << "not a return order: it stays";
}

TEST_P(Retouren, NoPrintNoCourierAndAFailureChangeNothing)
{
    Pakete(2);
    // the notice not printed: nothing written
    Retoure(1, {Mit(mrNo), Dialog(Neu), Mit(mrNo)});
    EXPECT_EQ(Liefer(1, "AuftrStatus1").toInt(), 2);
    EXPECT_EQ(Anzahl("SELECT COUNT(*) FROM ScanDat"), 0);
    EXPECT_FALSE(Dm->ExistsVorgang(Neu));

    // marking fails on the second parcel: rows, scans, order and scan file as they were
    Sperre("UPDATE", "Liefern", "NEW.PaketNr = 2");
    Retoure(1, {Mit(mrYes), Dialog(Neu), Mit(mrYes), Mit(mrOk)});
    EXPECT_TRUE(Meldungen.last().startsWith("Fehler beim Buchen der Retoure:")) << Meldungen.last().toStdString();
    // Parcel 1 comes before the blocked parcel 2, so its state 2 shows that a booking which fails
    // halfway is taken back as a whole.
    EXPECT_EQ(Liefer(1, "AuftrStatus1").toInt(), 2);
    EXPECT_EQ(Anzahl("SELECT COUNT(*) FROM ScanDat"), 0);
    EXPECT_FALSE(Dm->ExistsVorgang(Neu));
    EXPECT_TRUE(Scanzeilen().isEmpty());
    Exec("DROP TRIGGER Gesperrt");

    // an address no courier serves: marked, no notice and no order, the couriers said
    const QStringList Drucke = Retoure(1, {Mit(mrNo), Dialog(Neu, "99999"), Mit(mrOk), Mit(mrOk)});
    EXPECT_TRUE(Drucke.isEmpty());
    EXPECT_EQ(Liefer(1, "AuftrStatus1").toInt(), 101);
    EXPECT_FALSE(Dm->ExistsVorgang(Neu));
    // The text ends at the colon because there is no courier to name for this postcode.
    EXPECT_EQ(Meldungen.last(), QString("Bitte geben Sie den Retourenauftrag direkt\nin die Software des gewünschten "
                                        "Kurierdienstes ein.\nDie Destination wird beliefert durch:"));
}

// ---------------------------------------------------------------- the returns window

class RetourenFenster : public Retouren {
protected:
    // The window on Nr; Aktion works in it.
    QStringList Fenster(const QString &Nr, const std::function<void(TFRetourenBearbeitung &)> &Aktion,
                        QList<TAntwort> Weitere = {})
    {
        Meldungen.clear();
        // Answers for the dialogs that open on top of the returns window. Unlike in Retoure, an
        // exhausted list answers OK, so plain messages need no entry.
        auto Rest = std::make_shared<QList<TAntwort>>(std::move(Weitere));
        // Capturing the locals by reference is fine because the script is removed below before
        // they go out of scope.
        DialogSeam::SetScript([&, Rest](QDialog *D, DialogSeam::DialogRecord &R) {
            if (auto *F = qobject_cast<TFRetourenBearbeitung *>(D)) {
                // Runs the check of the number inside the script. Messages it raises enter this
                // same function again with a different dialog and end up in the lower part.
                F->EditVersandscheinChange();
                Foto(*F, "RetourenBearbeiten");
                Aktion(*F);
                return int(mrCancel);
            }
            // Notes every other dialog, even one without a text, so tests that open the record
            // window look only at the first entry.
            Meldungen << R.text;
            return Rest->isEmpty() ? int(mrOk) : Rest->takeFirst()(D, R);
        });
        ShowRetourenBearbeitung(Nr);
        DialogSeam::SetScript(nullptr);
        return Meldungen;
    }
};

TEST_P(RetourenFenster, NumbersRefusedBeforeAnyTable)
{
    EXPECT_EQ(Fenster("X00800000001", [](TFRetourenBearbeitung &F) { EXPECT_FALSE(F.BtnOK->isEnabled()); }),
              QStringList{"Die Versandscheinnummer der Retoure muss mit 'R' beginnen !"});
    // The three digits after the "R" are the station: 007 is refused here, while the numbers with
    // 008 in the tests below are accepted.
    EXPECT_EQ(Fenster("R00700000001", [](TFRetourenBearbeitung &F) { EXPECT_FALSE(F.BtnOK->isEnabled()); }),
              QStringList{"Die Auftragstation 007 ist für diese Art der Retouren nicht vorgesehen !"});
}

TEST_P(RetourenFenster, AReturnIsWrittenOnceAndReplacedWhole)
{
    // The delivery row of Alt is what R00800000001 refers to; without it the window would ask
    // whether to create a return with no order.
    Pakete(1);
    const QString R = "R00800000001";
    const auto Speichere = [](bool Handy, int Zustand, const QString &Bemerkung, bool Gelingt = true) {
        return [=](TFRetourenBearbeitung &F) {
            // ASSERT leaves only this lambda, so the checks on the tables still run after the
            // window closes.
            ASSERT_TRUE(F.BtnOK->isEnabled());
            (Handy ? F.RadioHandy : F.RadioVertrag)->setChecked(true);
            // Zustand counts from 1 and the list index from 0: state 2 selects index 1 and is
            // stored as Paket_ZustandNr 2.
            F.ComboZustand->setCurrentIndex(Zustand - 1);
            F.ComboBemerkung->setCurrentText(Bemerkung);
            F.BtnOKClick();
            EXPECT_EQ(F.EditVersandschein->text().isEmpty(), Gelingt) << "ready for the next only after a write";
        };
    };
    Fenster(R, Speichere(false, 1, "Vertrag abgelehnt"));
    // Opening the number again has to bring back the stored return, and only then is it changed
    // and saved a second time.
    Fenster(R, [&](TFRetourenBearbeitung &F) {
        EXPECT_TRUE(F.BtnLoeschen->isEnabled());
        EXPECT_EQ(F.ComboBemerkung->currentText(), QString("Vertrag abgelehnt"));
        Speichere(true, 2, "Gerät defekt")(F);
    });
    // Still one row after two saves: the second replaced the first. The text of the remark box is
    // stored in the column EName.
    EXPECT_EQ(Anzahl("SELECT COUNT(*) FROM Retouren"), 1);
    EXPECT_EQ(Scalar("SELECT Status FROM Retouren").toInt(), 2);
    EXPECT_EQ(Scalar("SELECT Paket_ZustandNr FROM Retouren").toInt(), 2);
    EXPECT_EQ(Scalar("SELECT EName FROM Retouren").toString(), QString("Gerät defekt"));
    EXPECT_EQ(Scalar("SELECT RefVS FROM Retouren").toString(), Alt);
    EXPECT_EQ(Scalar("SELECT ScanFiliale FROM Retouren").toInt(), 7);

    // a failing insert keeps the former row
    Sperre("INSERT", "Retouren", "NEW.AuftrNr = 'R00800000001'");
    // The last argument expects the number to stay in its field, since nothing was written.
    const QStringList M = Fenster(R, Speichere(false, 3, "offen", false));
    ASSERT_EQ(M.size(), 1);
    EXPECT_TRUE(M[0].startsWith("Problem beim Anlegen einer Retoure")) << M[0].toStdString();
    EXPECT_EQ(Scalar("SELECT EName FROM Retouren").toString(), QString("Gerät defekt"));
    Exec("DROP TRIGGER Gesperrt");

    // "Löschen" takes every row of the number with parcel 1
    Zeile("Retouren", {{"AuftrNr", R}, {"Paket_Nr", 1}, {"ScanArtNr", 5}});
    Fenster(R, [](TFRetourenBearbeitung &F) { F.BtnLoeschenClick(); }, {Mit(mrYes)});
    // Zero rows means that the extra one with ScanArtNr 5 went as well, not just the return
    // written by the window.
    EXPECT_EQ(Anzahl("SELECT COUNT(*) FROM Retouren"), 0);
}

TEST_P(RetourenFenster, AReturnWithoutOrderGetsADeliveryRowOnlyWhenConfirmed)
{
    const QString R = "R00800000077";
    // Builds the answer for the delivery record window. It returns the given result directly, so
    // the same steps serve for both cancelling and confirming.
    const auto Satz = [](int Ergebnis) {
        return [Ergebnis](QDialog *D, DialogSeam::DialogRecord &) {
            auto *F = qobject_cast<TFMaLiefern1 *>(D);
            if (!F)
                return int(mrCancel);
            // The number comes from the return and must not be editable here, or the new row would
            // no longer belong to it.
            EXPECT_FALSE(F->EditAuftrNr->isEnabled());
            F->EditFaName->setText("Kundin");
            return Ergebnis;
        };
    };
    // cancelled in the record window: no row stays, the window stays closed
    Fenster(R, [](TFRetourenBearbeitung &F) { EXPECT_FALSE(F.BtnOK->isEnabled()); }, {Mit(mrYes), Satz(mrCancel)});
    EXPECT_EQ(Meldungen.first(), QString("Ich finde keinen passenden Auftrag !\nMöchten Sie jetzt tatsächlich eine "
                                         "Retoure anlegen ?"));
    // The yes to the first question alone must leave nothing behind; a row may remain only once
    // the record window is confirmed too.
    EXPECT_EQ(Anzahl("SELECT COUNT(*) FROM Liefern"), 0);
    // confirmed: the row is kept with state 1 and the return can be written
    Fenster(R, [](TFRetourenBearbeitung &F) {
        ASSERT_TRUE(F.BtnOK->isEnabled());
        F.BtnOKClick();
    }, {Mit(mrYes), Satz(mrOk)});
    EXPECT_EQ(Anzahl("SELECT COUNT(*) FROM Liefern WHERE AuftrNr = '000800000077' AND AuftrStatus1 = 1"), 1);
    EXPECT_EQ(Anzahl("SELECT COUNT(*) FROM Retouren WHERE AuftrNr = :R", {{"R", R}}), 1);
}

// Parameterised tests belong to the suite named in TEST_P and run only if that suite is
// instantiated. The window class therefore needs its own line and does not repeat the tests of its
// base class.
INSTANTIATE_DB_TEST_SUITE(Retouren);
INSTANTIATE_DB_TEST_SUITE(RetourenFenster);

} // namespace
