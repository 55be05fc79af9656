// "Stationsliste" and the station information: which stations the own network
// lists, the preset station as a filter or as the row to stand on, the
// partner carriers' stations, UPS, the carrier switch, the print read back
// from its PDF and the names of the depot status.

#include "PdfText.h"
#include "TestDb.h"
#include "base/DL_RPT.h"
#include "base/Msgdlg.h"
#include "data/Globals.h"
#include "data/Schema.h"
#include "masterdata/DatenModell.h"
#include "masterdata/RepStationen.h"
#include "masterdata/StammDienste.h"
#include "masterdata/UAuswahlKurier.h"
#include "masterdata/UStationsInfo.h"
#include "masterdata/UStationsliste.h"
#include "platform/dialogs/DialogSeam.h"
#include "platform/report/QRPreview.h"
#include "platform/report/QuickRep.h"
#include "records/Kuriere.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

namespace {

// Runs the station list, its use as a chooser and the station information against a small set of
// stations built afresh for each test. SetUp fills the Station and StationExt tables and the
// global carrier list, and replaces the hook that opens web pages by one that records the address;
// TearDown puts the hook back. The list windows are driven without being shown: a test calls Init,
// then LadeListe, and reads the model, the buttons and the title. Dialogs opened on the way are
// answered through DialogSeam, by a script or a prepared answer.
class StationslisteTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        for (const QString &S : SchemaStatements({"Station", "StationExt"}))
            Exec(S);
        InitKurierGlobals();
        KurierListe = {{1, "Wendrel Nachtexpress", "WXN", 7, 0x000080, true},
                       {128, "Ilonexs", "ILO", 0, 0x00FFFF, false},
                       {512, "UPS", "UPS", 0, 0x004080, true}};
        // The mask joins the three carrier ids and the count is the length of KurierListe, so a
        // carrier added to the list above has to be entered in both.
        KurierMaske = 1 | 128 | 512;
        KurierAnzahl = 3;
        HatSpalteStationLinie = HatSpalteStationEMail = true;
        // The status in the last argument decides who is listed for the own network: 1, 2, 3 and
        // 37 are, while 8, 0 and the missing status of station 131 are not. 37 is 1 + 4 + 32, a
        // station with several bits at once.
        Station(7, "Köln", "KOE", 1);
        Station(12, "Zwölf", "ZWO", 2);
        Station(120, "Hundertzwanzig", "HZW", 3);
        Station(121, "Nur MAC", "MAC", 8);
        Station(122, "Ohne Status", "OS", 0);
        Station(130, "Viele", "VIE", 37);
        Zeile("Station", {{"StatNr", 131}, {"StatName", "Ohne Wert"}});
        // Partner stations belong to a carrier and have text numbers. The row of carrier 512 must
        // not turn up among the two of carrier 128.
        Zeile("StationExt", {{"KurierId", 128}, {"StatNr", "A12"}, {"StatName", "Wien"}});
        Zeile("StationExt", {{"KurierId", 128}, {"StatNr", "B07"}, {"StatName", "Graz"}});
        Zeile("StationExt", {{"KurierId", 512}, {"StatNr", "1"}, {"StatName", "UPS-Depot"}});
        // The old hook is kept because the replacement captures this and must not stay installed
        // when the test object is gone.
        AltWeb = StammDienste.WebseiteOeffnen;
        StammDienste.WebseiteOeffnen = [this](const QString &Url) {
            Adressen << Url;
            return true;
        };
    }
    void TearDown() override
    {
        StammDienste.WebseiteOeffnen = AltWeb;
        InitKurierGlobals();
        DbTest::TearDown();
    }
    void Station(int Nr, const QString &Name, const QString &Kennung, int Status)
    {
        Zeile("Station", {{"StatNr", Nr}, {"StatName", Name}, {"StatKennung", Kennung}, {"DepotStatus", Status},
                          {"StatLand", "D"}, {"StatPLZ", "50667"}, {"StatOrt", "Köln"}, {"StatTelefon", "0221"}});
    }
    // Reads the numbers in row order, so that a comparison checks the sorting together with the
    // selection.
    static QStringList Nummern(const TFStationsliste &F)
    {
        QStringList N;
        for (int r = 0; r < F.Modell->rowCount(); ++r)
            N << F.Modell->Wert(r, "StatNr").toString();
        return N;
    }
    // Gives the captions in the order of this list, not of the screen. isHidden is asked because
    // the window is never shown: isVisible would be false for every button, isHidden is true only
    // for those hidden on purpose.
    static QStringList Knoepfe(const TFStationsliste &F)
    {
        QStringList K;
        for (QPushButton *B : {F.BtnBeenden, F.BtnDrucken, F.BtnKurier, F.BtnAbbrechen, F.BtnOK, F.BtnImport, F.BtnInfo})
            if (!B->isHidden())
                K << B->text();
        return K;
    }
    QStringList Adressen;
    std::function<bool(const QString &)> AltWeb;
};

TEST_P(StationslisteTest, TheOwnNetworkListsNoMacOnlyStationAndStandsOnThePreset)
{
    // Without Auswahl a preset filters the list down to that station; with it the full list stays
    // and the preset only picks the current row. The preset has to match the whole number, so 12
    // does not stop at 120, and text that is no number leaves the first row current.
    struct {
        const char *Name;
        QString Vorgabe;
        bool Auswahl;
        QStringList Nummern;
        QString Aktuell;
        QStringList Knoepfe;
    } Faelle[] = {
        {"the whole list", "", false, {"7", "12", "120", "130"}, "7", {"Beenden", "Drucken", "Kurier", "Import"}},
        {"one station", "12", false, {"12"}, "12", {"Beenden", "Drucken", "Import", "&Info"}},
        {"a station not listed", "121", false, {}, "", {"Beenden", "Drucken", "Import"}},
        {"a chooser stands on 12, not on 120", "12", true, {"7", "12", "120", "130"}, "12", {"Abbrechen", "Import"}},
        {"a chooser with no number", "abc", true, {"7", "12", "120", "130"}, "7", {"Abbrechen", "Import"}},
    };
    for (const auto &Fall : Faelle) {
        SCOPED_TRACE(Fall.Name);
        TFStationsliste F;
        F.Init(KurierQov, Fall.Vorgabe, Fall.Auswahl);
        // True means that a list could be loaded, not that it has rows: station 121 has status 8,
        // so its list is empty and the call still succeeds.
        ASSERT_TRUE(F.LadeListe());
        EXPECT_EQ(Nummern(F), Fall.Nummern);
        const int r = F.AktuelleZeile();
        // An empty list has no current row; the negative index is turned into an empty text to fit
        // the table of cases.
        EXPECT_EQ(r >= 0 ? F.Modell->Wert(r, "StatNr").toString() : QString(), Fall.Aktuell);
        QStringList Erwartet = Fall.Knoepfe;
        // The information button needs a row, so it is expected for each case with stations.
        // Knoepfe lists it last, therefore it is appended at the end.
        if (!Fall.Nummern.isEmpty() && !Erwartet.contains("&Info"))
            Erwartet << "&Info";
        EXPECT_EQ(Knoepfe(F), Erwartet);
        EXPECT_EQ(F.LabelTitel->text(), "Stationsliste Wendrel Nachtexpress");
    }
    // the grid's titles and a click on one orders by its field
    TFStationsliste F;
    F.Init(KurierQov, "", false);
    F.LadeListe();
    EXPECT_EQ(F.Modell->headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), QString::fromUtf8("Kürzel"));
    // Column 2 holds StatKennung. In its order HZW, KOE, VIE, ZWO the stations are 120, 7, 130,
    // 12, which differs from the order by number.
    F.GridTitleClick(2);
    EXPECT_EQ(Nummern(F), (QStringList{"120", "7", "130", "12"}));
}

TEST_P(StationslisteTest, PartnerStationsChooseWithOkAndUpsOffersItsWebPage)
{
    // Nr goes in as the preset and comes back as the choice; the preset row differs from the
    // chosen one, so an unchanged value would be noticed.
    QString Nr = "A12", Name;
    DialogSeam::SetScript([](QDialog *D, DialogSeam::DialogRecord &R) -> int {
        auto *F = static_cast<TFStationsliste *>(D);
        EXPECT_EQ(R.kind, "TFStationsliste");
        F->LadeListe();
        EXPECT_EQ(F->Modell->rowCount(), 2) << "a chooser shows all, unfiltered";
        EXPECT_FALSE(F->BtnOK->isHidden()) << "OK for ILO";
        EXPECT_TRUE(F->BtnInfo->isHidden()) << "no information on partner stations";
        // The rows are A12 and B07, so row 1 is Graz. The double click closes the chooser as OK
        // does, and its result is handed on as the answer of the dialog.
        F->Grid->selectRow(1);
        F->GridDblClick();
        return F->result();
    });
    ASSERT_TRUE(SelectStation(Nr, Name, 128, true));
    EXPECT_EQ(Nr, "B07");
    EXPECT_EQ(Name, "Graz");
    // UPS: no list; Yes opens the drop-off locator, No leaves the window empty
    for (int Antwort : {int(mrYes), int(mrNo)}) {
        // Shown is emptied for each answer, so that exactly one question is counted per pass.
        // Adressen is not emptied: after both passes it must hold a single address, the one opened
        // by Yes.
        DialogSeam::ClearShown();
        DialogSeam::AnswerWith({Antwort});
        TFStationsliste F;
        F.Init(KurierUPS, "", false);
        EXPECT_FALSE(F.LadeListe());
        EXPECT_EQ(F.Modell->rowCount(), 0);
        ASSERT_EQ(DialogSeam::Shown().size(), 1);
        EXPECT_EQ(DialogSeam::Shown()[0].text,
                  QString::fromUtf8("Leider kann UPS zur Zeit keine Depotliste anbieten.\nMöchten Sie im jetzt Internet ein "
                                    "Depot über die PLZ suchen ?"));
    }
    EXPECT_EQ(Adressen, QStringList{"https://www.ups.com/dropoff?loc=de_DE&WT.svl=PriNav"});

    // after the own network's list, UPS loads none: its print is empty
    TFStationsliste F;
    F.Init(KurierQov, "", false);
    ASSERT_TRUE(F.LadeListe());
    // The carrier is changed on a window that still holds the own network's rows. The refused load
    // has to drop them, or the print would show KOE, the code of station 7.
    F.Kurier = KurierUPS;
    DialogSeam::AnswerWith({mrNo});
    EXPECT_FALSE(F.LadeListe());
    QStringList Seite;
    // The page text is fetched while the preview is open. The script holds a reference to the
    // local Seite and is therefore removed right after the click.
    DialogSeam::SetScript([&Seite](QDialog *D, DialogSeam::DialogRecord &) -> int {
        if (auto *V = qobject_cast<TFormRptView *>(D))
            if (auto P = V->QRPreview->QRPrinter())
                Seite = P->PageTexts(0);
        return mrOk;
    });
    F.BtnDruckenClick();
    DialogSeam::SetScript(nullptr);
    EXPECT_TRUE(Seite.contains("Stationsliste")) << Seite.join("|").toStdString();
    EXPECT_FALSE(Seite.join("|").contains("KOE")) << Seite.join("|").toStdString();
}

TEST_P(StationslisteTest, TheCarrierButtonSwitchesToThePartnersStations)
{
    TFStationsliste F;
    F.Init(KurierQov, "", false);
    F.LadeListe();
    DialogSeam::SetScript([](QDialog *D, DialogSeam::DialogRecord &) -> int {
        auto *K = qobject_cast<TFAuswahlKurier *>(D);
        if (!K)
            return mrOk;
        // The carrier is picked by its caption, as a user would do it; the list, its title and
        // Kurier must then all follow the choice.
        for (QAbstractButton *B : K->Links.Eintraege)
            if (B->text() == "Ilonexs")
                B->click();
        return mrOk;
    });
    F.BtnKurierClick();
    EXPECT_EQ(F.Kurier, 128);
    EXPECT_EQ(Nummern(F), (QStringList{"A12", "B07"}));
    EXPECT_EQ(F.LabelTitel->text(), "Stationsliste Ilonexs");
}

TEST_P(StationslisteTest, ThePrintShowsNumbersAndDepotStatusAndTheInformationItsNames)
{
    TFStationsliste F;
    F.Init(KurierQov, "", false);
    F.LadeListe();
    // every station, those of status 0, 8 and none among them
    TQuery Alle;
    Alle.SetDatabaseName(Dm->DatabaseTWName);
    Alle.SQL().Add("SELECT * FROM Station ORDER BY StatNr");
    Alle.Open();
    // The report reads from Alle through a pointer. Alle is declared before it and so is destroyed
    // after it.
    TReportStationen Rep;
    Rep.QuickRep1->DataSet = &Alle;
    const QString Pdf = Db->TempPath() + "/stationen.pdf";
    QString Fehler;
    ASSERT_TRUE(Rep.QuickRep1->ExportToPdf(Pdf, Fehler)) << Fehler.toStdString();
    const QString Text = PdfText(Pdf);
    // Station numbers are printed with three digits, 7 as 007 and 12 as 012.
    for (const char *T : {"Stationsliste", "Stat.-Nr.", "Stationsleiter", "Not Telefon 2", "007", "012", "Depot",
                          "Co-Loader", "D-50667 Köln", "Zwölf", "KOE"})
        EXPECT_TRUE(Text.contains(QString::fromUtf8(T))) << T << "\n" << Text.toStdString();
    QStringList Woerter;
    for (const PdfWort &W : PdfWoerter(Pdf))
        Woerter << W.Text;
    for (const char *T : {"3", "37", "8", "0", "???"})
        EXPECT_TRUE(Woerter.contains(T)) << T;
    EXPECT_EQ(DepotStatusDruck("3"), "3");
    EXPECT_EQ(DepotStatusDruck("37"), "37");
    EXPECT_EQ(DepotStatusDruck(""), "???");
    EXPECT_EQ(DepotStatusDruck("x"), "???");
    // the preview through the seam, and the list back on its first row
    DialogSeam::ClearShown();
    // Row 2 is selected first, so that the return to row 0 after printing can be seen.
    F.Grid->selectRow(2);
    F.BtnDruckenClick();
    ASSERT_FALSE(DialogSeam::Shown().isEmpty());
    EXPECT_EQ(DialogSeam::Shown().last().kind, "TFormRptView");
    EXPECT_EQ(F.AktuelleZeile(), 0);

    // The names follow the bits: 37 is 1 + 4 + 32 and gives three names, 18 is 2 + 16 and gives
    // two. 0 gives an empty text here, whereas the print shows the digit.
    struct {
        int DepotStatus;
        const char *Text;
    } Namen[] = {{37, "Depot, PL, Ohne Linie"}, {0, ""}, {8, "MAC"}, {18, "Coloader, Coloader (Rg)"}};
    for (const auto &N : Namen)
        EXPECT_EQ(DepotStatusText(N.DepotStatus), QString::fromUtf8(N.Text));
    TFStationsInfo I;
    I.LadeStation(130);
    EXPECT_EQ(I.EdName->text(), "Viele");
    EXPECT_EQ(I.EdDepotstatus->text(), "Depot, PL, Ohne Linie");
    EXPECT_EQ(I.windowTitle(), "FStationsInfo");
    // The flag has to be cleared before the window is built and loaded. Only the e-mail field
    // depends on it; the status field is hidden because station 131 has none. SetUp sets the flag
    // again for the next test.
    HatSpalteStationEMail = false;
    TFStationsInfo OhneEMail;
    OhneEMail.LadeStation(131);
    EXPECT_TRUE(OhneEMail.EdEMail->isHidden());
    EXPECT_TRUE(OhneEMail.EdDepotstatus->isHidden());
    EXPECT_FALSE(OhneEMail.EdLinie->isHidden());
    EXPECT_EQ(OhneEMail.EdName->text(), "Ohne Wert");
}

INSTANTIATE_DB_TEST_SUITE(StationslisteTest);

} // namespace
