// The postcode administration on SQLite and MariaDB: searches with numbers for
// Germany and texts elsewhere, the grid's texts, saving one row, a new postcode
// with its carriers, range updates with ticks and in call-centre mode, the
// carrier panel, deleting and the station check.

#include "TestDb.h"

#include "base/Msgdlg.h"
#include "data/Globals.h"
#include "masterdata/UAuswahlKurier.h"
#include "masterdata/UPLZV.h"
#include "platform/controls/NumField.h"
#include "platform/dialogs/DialogSeam.h"
#include "records/Kuriere.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>

namespace {

// Works the postcode window like a user: a search fills the grid, a selected row fills the panel,
// and a button writes the panel back to PLZStat, after which grid and table are compared. Two
// carriers and four German rows are enough to cover own, foreign and missing stations. The window
// reads the own station, the carrier list and the call-centre flag from globals, so SetUp fills
// them before a window is created. Questions are answered Yes unless a test sets another answer or
// script.
class PlzVerwaltung : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        for (const QString &S : SchemaStatements({"PLZStat", "PLZStatA", "LandKenn", "Station", "Deleted"}))
            Exec(S);
        InitKurierGlobals();
        KurierListe = {{1, "Wendrel Nachtexpress", "WXN", 100, 0x00FF00, false},
                       {2, "Hestrup", "HSP", 0, 0x0000FF, true}};
        // Each carrier is one bit, 1 for the first and 2 for the second, so the mask 3 means both.
        // The column Kuriere holds the same bits.
        KurierMaske = 3;
        KurierAnzahl = 2;
        // Keeps the real own station for TearDown, as the tests run as station 7.
        FStation = EigeneStatNr;
        EigeneStatNr = 7;
        AktMaStatus = 4;
        CallCenterAktiv = false;
        DialogSeam::AnswerWith({mrYes}); // the window's questions are answered Yes
        Zeile("LandKenn", {{"LandKuerz", "D"}, {"Land", "Deutschland"}});
        Zeile("LandKenn", {{"LandKuerz", "A"}, {"Land", QString::fromUtf8("Österreich")}});
        Zeile("Station", {{"StatNr", 7}, {"StatName", "Dresden"}});
        Zeile("Station", {{"StatNr", 100}, {"StatName", "Berlin"}});
        // The rows differ on purpose: 1067 is complete, 1099 has NULL carriers, 10115 belongs to
        // station 100, and 20095 has only the second carrier and therefore station -99.
        D(1067, "Dresden", 7, 1, {{"Tour", 3}, {"AbholZeitMin1", 800}, {"AbholZeitMax1", 1200}, {"AbholZeitMin2", 1400}});
        D(1099, "Dresden", 7, QVariant(), {{"Tour", 5}});
        D(10115, "Berlin", 100, 1, {{"Tour", 3}});
        D(20095, "Hamburg", -99, 2, {});
        // These postcodes are texts. "10115" exists here as well as in Germany, so a search shows
        // whether it compares texts or numbers.
        for (const auto &[Plz, Ort] : std::initializer_list<std::pair<const char *, const char *>>{
                 {"1010", "Wien"}, {"10115", "Nirgendwo"}, {"9020", "Klagenfurt"}})
            Zeile("PLZStatA", {{"PLZ", Plz}, {"Land", "A"}, {"Ort", Ort}, {"Station", -1}, {"Zone", 5}});
    }
    void TearDown() override
    {
        EigeneStatNr = FStation;
        CallCenterAktiv = false;
        // The carrier list is global too and is set back, so that later tests do not see these two
        // carriers.
        InitKurierGlobals();
        DbTest::TearDown();
    }
    // Adds a German row. Station and Kuriere are QVariants so that NULL can be stored, which is
    // not the same as 0. Zone is fixed to 2 and replaces a zone given in Mehr.
    void D(int Plz, const QString &Ort, const QVariant &Station, const QVariant &Kuriere, QVariantMap Mehr)
    {
        Mehr["PLZ"] = Plz, Mehr["Land"] = "D", Mehr["Ort"] = Ort, Mehr["Station"] = Station,
        Mehr["Kuriere"] = Kuriere, Mehr["Zone"] = 2;
        Zeile("PLZStat", Mehr);
    }
    // Reads a column as the grid shows it, so expected postcodes have their leading zero.
    static QStringList Spalte(const TFPLZVerwaltung &F, int S)
    {
        QStringList L;
        for (int i = 0; i < F.Modell->rowCount(); ++i)
            L << F.Modell->Text(i, S);
        return L;
    }
    static void Seite(TFPLZVerwaltung &F, int Tag)
    {
        for (int i = 0; i < F.PageSuche->count(); ++i)
            if (F.PageSuche->widget(i)->property("Tag").toInt() == Tag)
                F.PageSuche->setCurrentIndex(i);
    }
    // Selects the row by its displayed postcode, "01099" and not "1099"; this also fills the
    // panel. If the postcode is not in the current list, the selection stays as it was, so the
    // right search has to come first.
    static void ZeigeZeile(TFPLZVerwaltung &F, const QString &Plz)
    {
        for (int i = 0; i < F.Modell->rowCount(); ++i)
            if (F.Modell->Text(i, 1) == Plz)
                F.Grid->selectRow(i);
    }
    QStringList Texte() const
    {
        QStringList T;
        for (const auto &R : DialogSeam::Shown())
            T << R.text;
        return T;
    }
    int FStation = 0;
};

} // namespace

TEST_P(PlzVerwaltung, FitsAScreen1280WideWithItsWholeTabRowAndCaptions)
{
    TFPLZVerwaltung F;
    F.show();
    // Positions and widths are final only after the pending layout events have been handled.
    QApplication::processEvents();
    EXPECT_LE(F.minimumSizeHint().width(), 1280);
    EXPECT_LE(F.width(), 1280);
    const QTabBar *Reiter = F.PageSuche->tabBar();
    for (int i = 0; i < Reiter->count(); ++i) {
        // A tab that ends beyond the bar would have to be scrolled to, and one narrower than its
        // text would be cut.
        EXPECT_LE(Reiter->tabRect(i).right(), Reiter->width()) << Reiter->tabText(i).toStdString();
        EXPECT_GE(Reiter->tabRect(i).width(), Reiter->fontMetrics().horizontalAdvance(Reiter->tabText(i)))
            << Reiter->tabText(i).toStdString();
    }
    // Measured in bold, the wider form, so the captions also fit when the header draws them that
    // way.
    QFont Fett = F.Grid->horizontalHeader()->font();
    Fett.setBold(true);
    const QFontMetrics Titel(Fett);
    for (int c = 0; c < F.Modell->columnCount(); ++c) {
        // A hidden column has the width 0 and would fail the check.
        if (F.Grid->isColumnHidden(c))
            continue;
        const QString Text = F.Modell->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        EXPECT_GE(F.Grid->columnWidth(c), Titel.horizontalAdvance(Text) + 8) << Text.toStdString();
    }
    // Saves a picture of the window only if the variable names a folder; a normal run writes
    // nothing.
    if (const QString Bilder = qEnvironmentVariable("TRAMBEL_DIALOG_BILDER"); !Bilder.isEmpty())
        F.grab().save(Bilder + "/PlzVerwaltung.png");
}

TEST_P(PlzVerwaltung, OpensOnTheOwnStationAndSearchesNumbersForGermanyTextsElsewhere)
{
    TFPLZVerwaltung F;
    F.show();
    EXPECT_EQ(Spalte(F, 1), (QStringList{"01067", "01099"})) << "the own station's postcodes";
    EXPECT_EQ(F.PageSuche->currentWidget()->property("Tag").toInt(), int(TFPLZVerwaltung::sStation));
    EXPECT_EQ(F.LabelTitel->text(), QString::fromUtf8("Postleitzahlen-Verwaltung für Deutschland"));

    // numbers: 10115 is not between 1000 and 1099
    F.EdSuchVon->setText("1000");
    // Both ends belong to the range, so 1099 itself is found.
    F.EdSuchBis->setText("1099");
    F.Suche(TFPLZVerwaltung::sPlz);
    EXPECT_EQ(Spalte(F, 1), (QStringList{"01067", "01099"}));
    // an empty "bis" takes "von"
    F.EdSuchVon->setText("10115");
    F.EdSuchBis->clear();
    F.Suche(TFPLZVerwaltung::sPlz);
    EXPECT_EQ(Spalte(F, 3), QStringList{"Berlin"});
    // "von" above "bis" lists nothing new
    F.EdSuchVon->setText("2000");
    F.EdSuchBis->setText("1000");
    F.Suche(TFPLZVerwaltung::sPlz);
    ASSERT_EQ(DialogSeam::Shown().size(), 1);
    EXPECT_TRUE(DialogSeam::Shown()[0].text.startsWith(QString::fromUtf8("Die Postleitzahlen sind ungültig !")));
    // The refused search leaves the earlier result in the grid.
    EXPECT_EQ(Spalte(F, 3), QStringList{"Berlin"});

    // the tour only in the own area; the place with a pasted quote is a value
    F.EdSuchTour->setText("3");
    // 10115 has tour 3 as well, but it belongs to station 100 and is left out.
    F.Suche(TFPLZVerwaltung::sTour);
    EXPECT_EQ(Spalte(F, 1), QStringList{"01067"});
    F.EdSuchOrt->setText("Dr'\"%;");
    F.Suche(TFPLZVerwaltung::sOrt);
    EXPECT_EQ(F.Modell->rowCount(), 0);
    // Still only the one message from the invalid range, so the quote has not broken the
    // statement.
    EXPECT_EQ(DialogSeam::Shown().size(), 1) << "no SQL error";
    // Entry 1 is the second carrier, bit 2, which only 20095 has.
    F.CBSuchKurier->setCurrentIndex(1);
    F.Suche(TFPLZVerwaltung::sKurier);
    EXPECT_EQ(Spalte(F, 1), QStringList{"20095"});

    // texts for Austria: "10115" lies between "1000" and "1099"
    F.LadeLand("A");
    EXPECT_EQ(F.Tabelle, "PLZStatA");
    // The order is that of texts as well: "10115" comes before "9020", although it is the larger
    // number.
    EXPECT_EQ(Spalte(F, 1), (QStringList{"1010", "10115", "9020"}));
    F.EdSuchVon->setText("1000");
    F.EdSuchBis->setText("1099");
    F.Suche(TFPLZVerwaltung::sPlz);
    // Compared sign by sign, "10115" is above "1000" and, at its third digit, below "1099".
    EXPECT_EQ(Spalte(F, 1), (QStringList{"1010", "10115"}));

    // an unknown country leaves the list closed and the title without a name
    F.LadeLand("XY");
    EXPECT_EQ(F.Modell->rowCount(), 0);
    EXPECT_EQ(F.LabelTitel->text(), "Postleitzahlen-Verwaltung");
}

TEST_P(PlzVerwaltung, TheGridAndThePanelShowTheRow)
{
    TFPLZVerwaltung F;
    F.show();
    F.Suche(TFPLZVerwaltung::sAlle);
    // The rows are in the order of the postcodes, so indices 0 to 3 below are 1067, 1099, 10115
    // and 20095.
    ASSERT_EQ(F.Modell->rowCount(), 4);
    EXPECT_EQ(F.Modell->Text(0, 1), "01067");
    // The stored values 800 and 1200 are hours times 100 plus minutes.
    EXPECT_EQ(F.Modell->Text(0, 14), "08:00 - 12:00");
    EXPECT_EQ(F.Modell->Text(0, 15), "14:00") << "the minimum alone without a maximum";
    EXPECT_EQ(F.Modell->Text(1, 14), "");
    EXPECT_EQ(F.Modell->Text(0, 0), "WXN");
    EXPECT_EQ(F.Modell->Text(3, 4), "") << "carriers without the own network: no station";
    EXPECT_EQ(F.Modell->Text(0, 4), "7");
    EXPECT_FALSE(F.Grid->isColumnHidden(0)) << "the table has carriers";
    EXPECT_TRUE(F.Grid->isColumnHidden(2)) << "no country column for Germany";
    EXPECT_TRUE(F.CBLaufzeit->isHidden());

    F.Grid->selectRow(0);
    EXPECT_EQ(F.EdPlz->text(), "01067");
    EXPECT_EQ(F.CBStation->currentText(), "Dresden");
    EXPECT_EQ(F.CBAbholMin1->currentText(), "08:00");
    // A missing time is not left empty in the panel but shown as "anfragen", while the grid shows
    // only the minimum.
    EXPECT_EQ(F.CBAbholMax2->currentText(), "anfragen");
    EXPECT_EQ(F.CBAbholMin1->count(), 97);
    F.Grid->selectRow(3);
    EXPECT_TRUE(F.EdStation->isHidden()) << "the row's carriers lack the own network";
    // Row 1 has NULL carriers; that counts as nothing entered, not as a missing own network, so
    // the station stays visible.
    F.Grid->selectRow(1);
    EXPECT_FALSE(F.EdStation->isHidden());
    // the station fields pair up
    F.EdStation->setText("100");
    // setText does not emit textEdited, which only typing does, so the signal is sent by hand. The
    // same holds for activated after setCurrentIndex.
    F.EdStation->textEdited("100");
    EXPECT_EQ(F.CBStation->currentText(), "Berlin");
    F.CBStation->setCurrentIndex(0);
    F.CBStation->activated(0);
    // The first entry of the list is no real station and puts -1 into the number field.
    EXPECT_EQ(F.EdStation->text(), "-1");

    F.LadeLand("A");
    EXPECT_FALSE(F.Grid->isColumnHidden(2));
    EXPECT_FALSE(F.CBLaufzeit->isHidden());
}

TEST_P(PlzVerwaltung, SavesOneRowAndANewPostcodeWithItsCarrier)
{
    TFPLZVerwaltung F;
    F.show();
    ZeigeZeile(F, "01099");
    F.EdTour->setText("12");
    F.CBLiefernAb->setCurrentText("09:30");
    // 10 against an internal price of 12 has to be refused; with 4 further down the same save goes
    // through.
    F.EdSoKoFrueh->SetAsFloat(10);
    F.EdSoKoIntern->SetAsFloat(12);
    F.BtnSpeichernClick();
    ASSERT_EQ(DialogSeam::Shown().size(), 1);
    EXPECT_EQ(DialogSeam::Shown()[0].text,
              QString::fromUtf8("Der Preis für Sonderanlieferung muß größer\nals der interne Preis sein !"));
    F.EdSoKoIntern->SetAsFloat(4);
    F.BtnSpeichernClick();
    EXPECT_EQ(Scalar("SELECT Tour FROM PLZStat WHERE PLZ = 1099").toInt(), 12);
    EXPECT_DOUBLE_EQ(Scalar("SELECT SoKoQOVIntern FROM PLZStat WHERE PLZ = 1099").toDouble(), 4);
    // The grid has to show the new value without a further search by the user.
    EXPECT_EQ(F.Modell->Text(F.Grid->currentIndex().row(), 8), "09:30");
    EXPECT_EQ(F.EdPlz->text(), "01099") << "the list stands on the saved row";

    // a new German postcode must be a number of at least 1
    for (const char *Falsch : {"0", "abc"}) {
        DialogSeam::ClearShown();
        F.BtnNeuClick();
        ASSERT_TRUE(F.InsertModus);
        // In insert mode the delete button serves as cancel, which is why BtnLoeschenClick ends
        // the mode below and deletes nothing.
        EXPECT_EQ(F.BtnLoeschen->text(), "Abbrechen");
        EXPECT_EQ(F.CBAbholMin1->currentText(), "08:00");
        EXPECT_EQ(F.CBAbholMax1->currentText(), "12:00");
        F.EdPlz->setText(Falsch);
        F.EdOrt->setText("Pirna");
        F.BtnSpeichernClick();
        EXPECT_EQ(DialogSeam::Shown().last().text, QString::fromUtf8("Bitte prüfen Sie die Postleitzahl !")) << Falsch;
        // After a refused save the input stays open, so the user can correct it.
        EXPECT_TRUE(F.InsertModus);
        F.BtnLoeschenClick(); // cancelling asks
        EXPECT_FALSE(F.InsertModus);
    }
    // with the partner alone: station -99, tour 0
    F.BtnNeuClick();
    F.EdPlz->setText("1796");
    F.EdOrt->setText("Pirna");
    // A tour is typed although the chosen carrier has none, to show that saving replaces 4 with 0.
    F.EdTour->setText("4");
    DialogSeam::SetScript([](QDialog *Dlg, DialogSeam::DialogRecord &Rec) {
        auto *K = qobject_cast<TFAuswahlKurier *>(Dlg);
        // Any dialog other than the carrier choice is a question and gets Yes.
        if (!K)
            return int(mrYes);
        EXPECT_EQ(Rec.text, QString::fromUtf8("Wählen Sie einen Kurier\nfür den neuen Ort"));
        K->show();
        // Entry 1 is the second carrier, so Kuriere becomes 2 and the station -99, because the own
        // network is not among the carriers.
        K->Links.Eintraege[1]->click();
        K->BtnOK->click();
        return K->result();
    });
    F.BtnSpeichernClick();
    EXPECT_FALSE(F.InsertModus);
    EXPECT_EQ(Scalar("SELECT Kuriere FROM PLZStat WHERE PLZ = 1796").toInt(), 2);
    EXPECT_EQ(Scalar("SELECT Station FROM PLZStat WHERE PLZ = 1796").toInt(), -99);
    EXPECT_EQ(Scalar("SELECT Tour FROM PLZStat WHERE PLZ = 1796").toInt(), 0);
}

TEST_P(PlzVerwaltung, RangeUpdatesTheTickedFieldsAndSkipsForeignStationsInCallCentreMode)
{
    TFPLZVerwaltung F;
    F.show();
    // Opening lists only the own station, so the search for all rows is needed to have the foreign
    // ones in view.
    F.Suche(TFPLZVerwaltung::sAlle);
    ZeigeZeile(F, "01067");
    F.BtnBereichClick();
    ASSERT_TRUE(F.BereichModus);
    EXPECT_EQ(F.BtnBereich->text(), "Eine PLZ");
    EXPECT_FALSE(F.EdTour->isEnabled()) << "no tick, no field";
    // The range 1067 to 10115 holds three rows, one of them from station 100.
    F.EdPlzBis->setText("10115");
    F.BtnSpeichernClick();
    EXPECT_EQ(DialogSeam::Shown().last().text,
              QString::fromUtf8("Sie müssen mindestens ein Feld für die Aktualisierung freischalten !"));

    // A tick both enables the field and includes it in the update, so these three give the "3
    // Felder" of the question.
    for (auto Feld : {TFPLZVerwaltung::fTour, TFPLZVerwaltung::fZone, TFPLZVerwaltung::fBemerkung})
        F.Haken[Feld]->setChecked(true);
    EXPECT_TRUE(F.EdTour->isEnabled());
    F.EdTour->setText("9");
    F.EdZone->setText("8");
    F.EdBemerkung->setText("neu");
    // Set from code although the field has no tick, to show that the update goes by the ticks and
    // not by the contents.
    F.EdOrt->setText("nicht geschrieben");
    CallCenterAktiv = true;
    DialogSeam::ClearShown();
    F.BtnSpeichernClick();
    ASSERT_FALSE(DialogSeam::Shown().isEmpty());
    EXPECT_EQ(DialogSeam::Shown()[0].text,
              QString::fromUtf8("Möchten Sie den PLZ-Bereich von 01067 bis 10115 für 3 Felder jetzt aktualisieren ?"));
    // Two of the three rows are written, 1067 and 1099, which belong to station 7.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM PLZStat WHERE Tour = 9 AND Zone = 8 AND Bemerkung = 'neu'").toInt(), 2);
    EXPECT_EQ(Scalar("SELECT Tour FROM PLZStat WHERE PLZ = 10115").toInt(), 3) << "a foreign station, skipped";
    EXPECT_EQ(Scalar("SELECT Ort FROM PLZStat WHERE PLZ = 1067").toString(), "Dresden") << "not ticked";
    EXPECT_EQ(Scalar("SELECT Tour FROM PLZStat WHERE PLZ = 20095").toInt(), 0) << "outside the range";
    EXPECT_FALSE(F.BereichModus);
    // The new list covers the whole range, including the row that was skipped.
    EXPECT_EQ(Spalte(F, 1), (QStringList{"01067", "01099", "10115"})) << "the range listed again";
}

TEST_P(PlzVerwaltung, LeavingTheBisFieldListsOnlyAChangedRange)
{
    TFPLZVerwaltung F;
    F.show();
    ZeigeZeile(F, "01067");
    F.BtnBereichClick();
    // The exit handler is called directly. Without a change it must not search, which would
    // replace the list the user is working with.
    F.EdPlzBisExit();
    EXPECT_EQ(Spalte(F, 1), (QStringList{"01067", "01099"})) << "unchanged: not listed again";
    // The range is now 1067 to 1070, so 1099 drops out of the list.
    F.EdPlzBis->setText("01070");
    F.EdPlzBisExit();
    EXPECT_EQ(Spalte(F, 1), QStringList{"01067"});
    // The search page changes with the list, so the tab matches what the grid shows.
    EXPECT_EQ(F.PageSuche->currentWidget()->property("Tag").toInt(), int(TFPLZVerwaltung::sPlz));
}

TEST_P(PlzVerwaltung, TheCarrierPanelAddsRemovesAndOverwrites)
{
    TFPLZVerwaltung F;
    F.show();
    F.Suche(TFPLZVerwaltung::sAlle);
    ZeigeZeile(F, "01067");
    F.BtnKurierClick();
    ASSERT_TRUE(F.KurierPanelSichtbar());
    // Carriers are set for ranges only, so the panel switches range mode on and locks the button
    // that would leave it.
    EXPECT_TRUE(F.BereichModus);
    EXPECT_FALSE(F.BtnBereich->isEnabled());
    F.EdPlzBis->setText("1099");
    // Starts from no ticks whatever the row had, so that the empty choice can be refused.
    for (int i = 0; i < F.CLBKuriere->count(); ++i)
        F.CLBKuriere->item(i)->setCheckState(Qt::Unchecked);
    F.BtnSpeichernClick();
    EXPECT_EQ(DialogSeam::Shown().last().text, "Sie müssen mindestens einen Kurier angeben !");

    // Hestrup added to both
    F.CLBKuriere->item(1)->setCheckState(Qt::Checked);
    F.BtnSpeichernClick();
    // Adding joins the bits: 1 and 2 give 3. For 1099 NULL counts as 0 and the result is 2.
    EXPECT_EQ(Scalar("SELECT Kuriere FROM PLZStat WHERE PLZ = 1067").toInt(), 3);
    EXPECT_EQ(Scalar("SELECT Kuriere FROM PLZStat WHERE PLZ = 1099").toInt(), 2) << "NULL plus Hestrup";
    EXPECT_EQ(Scalar("SELECT Station FROM PLZStat WHERE PLZ = 1099").toInt(), -99) << "the own network is not there";
    // The tour 5 is cleared together with the station, since both belong to the own network.
    EXPECT_EQ(Scalar("SELECT Tour FROM PLZStat WHERE PLZ = 1099").toInt(), 0);

    // the own network overwritten onto 1099: no valid station, the hint once
    ZeigeZeile(F, "01099");
    // The panel is opened again for a new start postcode; the range is then 1099 to 1099, a single
    // row.
    F.BtnKurierClick();
    F.EdPlzBis->setText("1099");
    for (int i = 0; i < F.CLBKuriere->count(); ++i)
        F.CLBKuriere->item(i)->setCheckState(i == 0 ? Qt::Checked : Qt::Unchecked);
    // Overwriting replaces the carriers: 2 becomes 1, where adding would have given 3.
    F.CBUeberschreiben->setChecked(true);
    DialogSeam::ClearShown();
    F.BtnSpeichernClick();
    EXPECT_EQ(Scalar("SELECT Kuriere FROM PLZStat WHERE PLZ = 1099").toInt(), 1);
    // The row still has station -99 from the step before, which does not fit the own network, so
    // the user is told to look after it.
    EXPECT_TRUE(Texte().join("|").contains("keine gültige Station")) << Texte().join("|").toStdString();

    // removed: the second tab unchecks all
    F.Suche(TFPLZVerwaltung::sAlle);
    ZeigeZeile(F, "01067");
    F.BtnKurierClick();
    F.TabKuriere->setCurrentIndex(1);
    // On the remove tab a tick means take away, so the row's own carriers must not be ticked in
    // advance.
    EXPECT_EQ(F.CLBKuriere->item(0)->checkState(), Qt::Unchecked);
    F.EdPlzBis->setText("1067");
    F.CLBKuriere->item(0)->setCheckState(Qt::Checked);
    F.BtnSpeichernClick();
    // 3 without bit 1 leaves 2. The own network is gone, so the station is set to -99.
    EXPECT_EQ(Scalar("SELECT Kuriere FROM PLZStat WHERE PLZ = 1067").toInt(), 2);
    EXPECT_EQ(Scalar("SELECT Station FROM PLZStat WHERE PLZ = 1067").toInt(), -99);
}

TEST_P(PlzVerwaltung, DeletesAfterTheQuestionAndChecksStations)
{
    TFPLZVerwaltung F;
    F.show();
    // 1099 (no carriers entered) and 20095 (station -99 but the partner alone): only 1099 counts
    Exec("UPDATE PLZStat SET Station = NULL WHERE PLZ = 1099");
    // With no carriers entered, -99 counts as a missing station. Together with 1099 that makes two
    // hits, whereas 20095 is left out because its only carrier needs no station.
    Exec("UPDATE PLZStat SET Kuriere = 0, Station = -99 WHERE PLZ = 10115");
    F.BtnPruefenClick();
    ASSERT_FALSE(DialogSeam::Shown().isEmpty());
    EXPECT_EQ(DialogSeam::Shown()[0].text, "Station fehlt bei PLZ 01099\n(Dies ist PLZ 1 von 2)");
    // The check lists the first hit alone, so the delete button below works on 1099 without a
    // selection by the test.
    EXPECT_EQ(Spalte(F, 1), QStringList{"01099"});

    DialogSeam::ClearShown();
    DialogSeam::AnswerWith({mrNo});
    F.BtnLoeschenClick();
    // No leaves the row in place, and nothing is shown after the question.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM PLZStat WHERE PLZ = 1099").toInt(), 1);
    ASSERT_EQ(DialogSeam::Shown().size(), 1);
    EXPECT_EQ(DialogSeam::Shown()[0].text,
              QString::fromUtf8("Wollen Sie den Ort D-01099 Dresden wirklich löschen ?\nSämtliche Preise, die mit "
                                "diesem Ort als Destination\nberechnet werden, werden 0,00 DM anzeigen !"));
    DialogSeam::AnswerWith({mrYes});
    F.BtnLoeschenClick();
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM PLZStat WHERE PLZ = 1099").toInt(), 0);
    // The deleted row was the only one listed, so the grid is empty afterwards.
    EXPECT_EQ(F.Modell->rowCount(), 0);

    // call-centre mode: a foreign station's row stays
    Exec("UPDATE PLZStat SET Station = 100 WHERE PLZ = 10115");
    CallCenterAktiv = true;
    // Searched again, because the list is empty and 10115 has a new station in the table.
    F.Suche(TFPLZVerwaltung::sAlle);
    ZeigeZeile(F, "10115");
    DialogSeam::ClearShown();
    F.BtnLoeschenClick();
    // The answer is still Yes from above, so it is the station, not the reply, that keeps the row.
    EXPECT_EQ(DialogSeam::Shown().last().text, QString::fromUtf8("Bitte löschen Sie nur Sätze im eigenen Gebiet !"));
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM PLZStat WHERE PLZ = 10115").toInt(), 1);

    CallCenterAktiv = false;
    // Every remaining row gets the own station, so the check finds nothing and says so.
    Exec("UPDATE PLZStat SET Station = 7");
    DialogSeam::ClearShown();
    F.BtnPruefenClick();
    EXPECT_EQ(DialogSeam::Shown().last().text, "Alle Stationen sind OK !");
}

INSTANTIATE_DB_TEST_SUITE(PlzVerwaltung);
