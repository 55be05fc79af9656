// The pick-up order and the advice printed from the order window: the general
// form (TReportVersandNeu), filled by the window or from its query, and the
// ETL/ILO form with every label at its place, read back from PDF; the
// barcodes read back with zbarimg.

#include "AuftragFixture.h"
#include "PdfText.h"
#include "TestHilfen.h"

#include "base/DL_RPT.h"
#include "data/AllgFunktionen.h"
#include "data/SqlRun.h"
#include "data/exchange/pickup/RepVersandNeu.h"
#include "orders/AbholDruck.h"
#include "orders/AuftragsDienste.h"
#include "orders/RepVersandNeu_ETL.h"
#include "platform/report/QRPreview.h"
#include "platform/report/QuickRep.h"
#include "records/Adresse.h"

#include <QProcess>
#include <cstdio>
#include <QTemporaryDir>

namespace {

// The codes zbarimg reads on the first page of the PDF.
QStringList Barcodes(const QString &Pdf)
{
    // The page is first turned into an image at 300 dpi. With -singlefile the tool adds just .png
    // to the given name and no page number, which the name passed to zbarimg relies on.
    QProcess R;
    R.start("pdftoppm", {"-r", "300", "-png", "-singlefile", Pdf, Pdf + "-bild"});
    R.waitForFinished(60000);
    QProcess Z;
    // All kinds of codes are switched off before Code 128 is switched on, so the order of the two
    // options matters. --raw leaves the bare content, one code per line. If a tool fails, the list
    // is empty and the comparison in the test fails.
    Z.start("zbarimg", {"--quiet", "--raw", "-Sdisable", "-Scode128.enable", Pdf + "-bild.png"});
    Z.waitForFinished(60000);
    return QString::fromUtf8(Z.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}

// Converts report units, 96 to the inch, into millimetres: 96 units are 25.4 mm.
double Mm(double Einheiten) { return Einheiten * 25.4 / 96.0; }

// Checks the printed pick-up order and advice at three levels: the captions a fill function sets,
// the text and barcodes of the exported PDF, and the way from the order window to the preview.
// SetUp provides three carriers, fax and telephone numbers for the stations 100 and 200 and the
// ETL station setting, on top of the data of AuftragTest. Druckauftrag supplies one complete order
// that the tests change in the fields they are about. The PDFs go into a temporary directory of
// the fixture and are read back from there.
class AbholDruckTest : public AuftragTest {
protected:
    void SetUp() override
    {
        AuftragTest::SetUp();
        SettingName = "Kurierdienst Wendrel";
        SettingTel = "030 1234";
        KurierETL = 4;
        KurierILO = 128;
        KurierListe = {KurierRec{1, "Wendrel", "WND", 100, 0, false}, KurierRec{4, "ETL Express", "ETL", 0, 0, false},
                       KurierRec{128, "ILO Logistik", "ILO", 0, 0, false}};
        KurierAnzahl = 3;
        // The two stations get different numbers, so the fax number on a form tells which of them
        // was taken as addressee.
        Exec("UPDATE Station SET StatFax = :Fax, StatTelefon = :Tel WHERE StatNr = 100",
             {{"Fax", "030 9999"}, {"Tel", "030 8888"}});
        Exec("UPDATE Station SET StatFax = :Fax, StatTelefon = :Tel WHERE StatNr = 200",
             {{"Fax", "040 9999"}, {"Tel", "040 8888"}});
        // This setting is the station number expected on an ETL pick-up order whose own pick-up
        // station is 0.
        Zeile("SettingExt", {{"KurierID", 4}, {"AnzahlFelder", 1}, {"FeldName01", "Station"}, {"FeldWert01", "ETL-77"}});
        // with TRAMBEL_FORM_BILD set the PDFs stay, to be looked at
        if (qEnvironmentVariableIsSet("TRAMBEL_FORM_BILD")) {
            Dir.setAutoRemove(false);
            std::printf("Formulare in %s\n", qPrintable(Dir.path()));
        }
    }
    void TearDown() override
    {
        // Both ids are globals, as are the sender's name and telephone; they are emptied so that
        // the following tests do not inherit these carriers.
        KurierETL = KurierILO = 0;
        SettingName.clear();
        SettingTel.clear();
        AuftragTest::TearDown();
    }
    // The print copy of an order of customer 4711 picked up in Hamburg.
    TVorgang Druckauftrag()
    {
        TVorgang R = BeispielAuftrag();
        R.AbholName = "Absender AG";
        R.AbholName3 = "Halle 2";
        R.Ansprech = "Herr Kurz";
        R.Adresse = "Kai 4";
        R.Land = "D";
        R.PLZ = "20095";
        R.Ort = "Hamburg";
        R.AbholTel = "040 55";
        R.DatumAv = QDateTime(QDate(2025, 3, 5), QTime(0, 0));
        R.ZeitVon = 9;
        R.ZeitBis = 17;
        R.QOVStation = 200;
        R.AbholKurier = 1;
        R.LiefDatAv = QDateTime(QDate(2025, 3, 6), QTime(0, 0));
        R.LiefZeitBis = 12;
        R.LiefAnsprech = "Frau Sommer";
        // The blanks around both instructions are intended: the forms have to trim them and join
        // the two with a single blank.
        R.LiefAnweisung = " klingeln ";
        R.AbholAnweisung = " Rampe 3 ";
        R.ProjektNr = "P-17";
        // One parcel of 1.0 kg is the case in which the general form leaves both fields empty.
        // Tests that want to see a number have to set other values.
        R.Anzahl = 1;
        R.Gewicht = 1.0;
        return R;
    }
    QString Pdf(const QString &Name) { return Dir.filePath(Name); }
    // The X characters are replaced by a unique ending. The directory goes with the fixture unless
    // SetUp has switched the removal off.
    QTemporaryDir Dir{TestTempRoot() + "/abholdruck-XXXXXX"};
};

TEST_P(AbholDruckTest, TheEtlFormPutsEveryLabelAtItsPlace)
{
    TVorgang R = Druckauftrag();
    R.KurierId = 4;
    R.LiefStation = 200;
    // Both bits are set, with an amount for each, so that the cash-on-delivery and insurance
    // labels are filled. Empty labels are passed over below and would escape the check of the
    // places.
    R.Sonderleistung = 0x800 | 0x400;
    R.NNPreis = 12.5;
    R.WWPreis = 500;
    R.Anzahl = 2;
    R.Gewicht = 3.5;
    TReportVersandNeu_ETL Rep;
    FuelleVersandNeuETL(Rep, R, true, "0171 1");
    QString Fehler;
    ASSERT_TRUE(Rep.QuickRep1->ExportToPdf(Pdf("etl.pdf"), Fehler)) << Fehler.toStdString();
    const QList<PdfWort> W = PdfWoerter(Pdf("etl.pdf"));
    ASSERT_FALSE(W.isEmpty());
    int Geprueft = 0;
    // Goes through the labels of the report itself, so a label added to the band is checked
    // without a change here. Empty labels, the titles and very large fonts are left out.
    for (const auto &P : Rep.DetailBand1->Printables()) {
        auto *L = dynamic_cast<TQRLabel *>(P.get());
        if (!L || L->Caption.trimmed().isEmpty() || L->Name().startsWith("Titel") || L->Font.Size > 20)
            continue;
        const QString Erstes = L->Caption.trimmed().section(' ', 0, 0);
        // The place is checked by the edge that the alignment fixes: the left edge of the first
        // word, or the right edge of the last word if the label is right-aligned. The other edge
        // depends on the width of the text.
        const bool Rechts = L->Alignment == taRightJustify;
        const QString Letztes = L->Caption.trimmed().section(' ', -1);
        // Label positions count from the printable area, so the margin of 10 mm is added in report
        // units before converting. A left-aligned label at Left 96 is expected at about 10 + 25.4
        // = 35.4 mm.
        const double X = Mm(TQRPrinter::Mm(10) + L->Left + (Rechts ? L->Width : 0));
        const double Y = Mm(TQRPrinter::Mm(10) + L->Top);
        // The same word can stand in several places, so the nearest one counts. The distance is
        // the larger of the two deviations, so both must be within 1 mm. A word missing from the
        // PDF leaves the huge start value and fails.
        double Best = 1e9;
        for (const PdfWort &Wort : W)
            if (Wort.Text == (Rechts ? Letztes : Erstes))
                Best = std::min(Best, std::max(std::abs((Rechts ? Wort.Box.right() : Wort.Box.left()) - X),
                                               std::abs(Wort.Box.top() - Y)));
        EXPECT_LE(Best, 1.0) << L->Name().toStdString() << " \"" << L->Caption.toStdString() << "\"";
        ++Geprueft;
    }
    // Guards against a loop that skips nearly all labels and would pass without having checked
    // anything.
    EXPECT_GE(Geprueft, 25);
    // the barcode holds the digits of the number in the carrier's format
    EXPECT_EQ(Barcodes(Pdf("etl.pdf")), QStringList{FilterZiffern(Rep.QBCText->Caption, false)});
    const QString T = PdfText(Pdf("etl.pdf"));
    EXPECT_TRUE(T.contains("ABHOLAUFTRAG"));
    EXPECT_TRUE(T.contains("Versendet via ETL Express"));
}

TEST_P(AbholDruckTest, TheEtlFormsCases)
{
    struct Fall {
        const char *Was;
        int Kurier;          // the delivering carrier
        bool Abholauftrag;
        int QOVStation;
        int Sonderleistung;
        double WWPreis;
        QString Land;
        // expected
        QString Datum, Von, Fuss, Station, Wert, DM, EU, NN, NNBetrag, Versichert, Ausland, Anweisung;
    };
    // Date and start time appear only on the pick-up order. In the last case 0x800 | 0x400 brings
    // the COD and insurance marks, the value 250 goes out as 250,00, and the country A sets the
    // mark for abroad.
    const QList<Fall> Faelle = {
        {"an advice to ILO", 128, false, 200, 0, 0, "D", "", "", "A V I S", "", "", "", "", "", "", "", "", "klingeln Rampe 3"},
        {"a pick-up order with pick-up station 0", 4, true, 0, 0, 0, "D", "05.03.2025", "9:00", "ABHOLAUFTRAG",
         "ETL-77", "", "", "", "", "", "", "", "klingeln Rampe 3"},
        {"COD and insurance", 4, false, 200, 0x800 | 0x400, 250, "A", "", "", "A V I S", "", "250,00", "", "x", "x",
         "12,50", "x", "x", "klingeln Rampe 3"},
    };
    for (const Fall &C : Faelle) {
        SCOPED_TRACE(C.Was);
        TVorgang R = Druckauftrag();
        R.KurierId = C.Kurier;
        // A pick-up order is collected by carrier 4 itself, an advice concerns goods collected by
        // the own network.
        R.AbholKurier = C.Abholauftrag ? 4 : 1;
        R.LiefStation = 200;
        R.QOVStation = C.QOVStation;
        R.Sonderleistung = C.Sonderleistung;
        // The amount is set in all cases but may be printed only where the special service asks
        // for it, so the first two cases expect an empty field.
        R.NNPreis = 12.5;
        R.WWPreis = C.WWPreis;
        R.LiefLand = C.Land;
        TReportVersandNeu_ETL Rep;
        FuelleVersandNeuETL(Rep, R, C.Abholauftrag, QString());
        EXPECT_EQ(Rep.QDat_1->Caption, C.Datum);
        EXPECT_EQ(Rep.ZV->Caption, C.Von);
        EXPECT_EQ(Rep.QAuftragsbezeichnung->Caption, C.Fuss);
        // An empty station in the table means that this case does not check it, not that the label
        // must be empty.
        if (!C.Station.isEmpty())
            EXPECT_EQ(Rep.QStationNr->Caption, C.Station);
        EXPECT_EQ(Rep.Qww->Caption, C.Wert);
        EXPECT_EQ(Rep.QVersicherungDM->Caption, C.DM);
        EXPECT_EQ(Rep.QVersicherungEU->Caption, C.EU);
        EXPECT_EQ(Rep.QNachNahme->Caption, C.NN);
        EXPECT_EQ(Rep.QNachnahmeBetrag->Caption, C.NNBetrag);
        EXPECT_EQ(Rep.QVersichOK->Caption, C.Versichert);
        EXPECT_EQ(Rep.QI->Caption, C.Ausland);
        EXPECT_EQ(Rep.QBE->Caption, C.Anweisung);
    }
    // the instruction text of a delivery instruction alone has no trailing blank
    TVorgang R = Druckauftrag();
    // With the second instruction gone only the trimmed first one may remain, without the blank
    // that would have joined them.
    R.AbholAnweisung.clear();
    EXPECT_EQ(VerbindeAnweisungen(R), "klingeln");
}

TEST_P(AbholDruckTest, TheGeneralFormsBoxesAndFields)
{
    struct Fall {
        const char *Was;
        int Stunde;
        QString Kreuze; // QT1..QT5 as one text, "-" for an empty box
    };
    // The boxes are not in the order of the hours: 12 belongs to the first and 8 to the second.
    // Hours outside the boxes, such as 7 and 13, mark none.
    const QList<Fall> Termine = {{"12 o'clock marks the first box", 12, "x----"},
                                 {"8 the second", 8, "-x---"},
                                 {"11 the fifth", 11, "----x"},
                                 {"7 none", 7, "-----"},
                                 {"13 none", 13, "-----"}};
    for (const Fall &C : Termine) {
        // Each hour gets a new report, so a cross from the case before cannot hide a missing one.
        TReportVersandNeu Rep;
        Rep.SetTerminKreuz(C.Stunde);
        QString K;
        for (TQRLabel *L : {Rep.QT1, Rep.QT2, Rep.QT3, Rep.QT4, Rep.QT5})
            K += L->Caption.isEmpty() ? "-" : L->Caption;
        EXPECT_EQ(K, C.Kreuze) << C.Was;
    }
    struct Tag {
        const char *Was;
        int Art2;
        QDate Datum;
        QString SaSoFe;
    };
    // Kind 3 marks the holiday and suppresses the Saturday cross although 8 March 2025 is a
    // Saturday. With kind 0 the date alone decides, which is why the Wednesday stays without a
    // cross.
    for (const Tag &T : {Tag{"a Saturday", 0, QDate(2025, 3, 8), "X--"}, Tag{"a Sunday", 1, QDate(2025, 3, 9), "-X-"},
                         Tag{"a holiday kind on a Saturday", 3, QDate(2025, 3, 8), "--X"},
                         Tag{"a Wednesday", 0, QDate(2025, 3, 5), "---"}}) {
        TReportVersandNeu Rep;
        Rep.SetWochenendKreuz(T.Art2, T.Datum);
        QString K;
        for (TQRLabel *L : {Rep.QSamstag, Rep.QSonntag, Rep.QFeiertag})
            K += L->Caption.isEmpty() ? "-" : L->Caption;
        EXPECT_EQ(K, T.SaSoFe) << T.Was;
    }
    EXPECT_EQ(TReportVersandNeu::FmtSlashText("040 55"), " / 040 55");
    EXPECT_EQ(TReportVersandNeu::FmtSlashText(""), "");

    // an advice of the own network: the delivering station as addressee with a blank in front
    TVorgang R = Druckauftrag();
    // The address comes from a lambda called on the spot, which takes the place of a lookup of the
    // customer. The call turns the customer into the sender, and the pick-up station 200 of the
    // order becomes 0.
    SetzeKundeAlsAbsender(R, [] {
        TAdresse A;
        A.Name = "Kunde Viertausend";
        A.Strasse = "Hauptstr. 1";
        A.Land = "D";
        A.Plz = "10115";
        A.Ort = "Berlin";
        A.Telefon = "030 111";
        return A;
    }());
    EXPECT_EQ(R.QOVStation, 0);
    TReportVersandNeu Rep;
    FuelleVersandNeu(Rep, R, false, false, "0171 1");
    EXPECT_TRUE(Rep.IstAvis());
    EXPECT_EQ(Rep.Empf_Station->Caption, " Station 100 / Wendrel");
    // The number belongs to station 100, which shows that the advice goes to the delivering
    // station and not to the former pick-up station 200.
    EXPECT_EQ(Rep.Empf_Fax->Caption, "030 9999");
    EXPECT_EQ(Rep.QAnz->Caption, "") << "one parcel";
    EXPECT_EQ(Rep.QG->Caption, "") << "1,0 kg";
    // The telephone number passed to FuelleVersandNeu is joined to the contact at the delivery
    // address. The customer has no contact name, so the next field begins with the slash.
    EXPECT_EQ(Rep.QAA->Caption, "Frau Sommer / 0171 1");
    EXPECT_EQ(Rep.QAns->Caption, " / 030 111");
    QString Fehler;
    ASSERT_TRUE(Rep.ExportToPdf(Pdf("avis.pdf"), Fehler)) << Fehler.toStdString();
    // The captions alone do not show what is printed, since a part of the form can be switched
    // off. The fax lines, the pick-up block and the weighing note must therefore be missing from
    // the page text.
    const QStringList Seiten = PdfSeiten(Pdf("avis.pdf"));
    ASSERT_EQ(Seiten.size(), 1);
    const QString &S = Seiten.first();
    EXPECT_TRUE(S.contains("AVIS"));
    EXPECT_TRUE(S.contains("von Station Kurierdienst Wendrel"));
    EXPECT_FALSE(S.contains("Dieses Fax besteht aus 1 Seite")) << "no fax lines in an advice";
    EXPECT_FALSE(S.contains("Abholung bei:"));
    EXPECT_FALSE(S.contains("Weiterleitungen bitte wiegen"));
    for (const char *T : {"Station 100 / Wendrel", "Kunde Viertausend", "Hauptstr. 1", "D-10115 Berlin", "06.03.2025",
                          "Empfänger GmbH", "12345", "Musterstadt", "P-17", "klingeln"})
        EXPECT_TRUE(S.contains(QString::fromUtf8(T))) << T;
    EXPECT_EQ(Barcodes(Pdf("avis.pdf")), QStringList{"010000000150"});
}

TEST_P(AbholDruckTest, TheGeneralFormReadsItsQuery)
{
    // The row is made to trigger several marks at once: delivery abroad (A), by 9 o'clock, on
    // Saturday 8 March 2025 with kind 0. Three parcels and 7.25 kg are values that the form does
    // print.
    Zeile("Vorgang", {{"AuftrNr", "020000000008"}, {"FaNr", 99200}, {"SendArtNr", 8 | 0x8000}, {"KurierId", 1},
                      {"AuftrStation", 200}, {"Anzahl", 3}, {"Gewicht", 7.25}, {"LiefName", "Ziel KG"},
                      {"LiefLand", "A"}, {"LiefPlz", "1010"}, {"LiefOrt", "Wien"}, {"LiefZeitBis", 9}, {"Art2", 0},
                      {"LiefDatAv", QDateTime(QDate(2025, 3, 8), QTime(0, 0))}, {"WWPreis", 0.0}});
    Zeile("AbholAdr", {{"VScheinNr", "020000000008"}, {"Name", "Abholer"}, {"Adresse", "Weg 1"}, {"Land", "D"},
                       {"PLZ", "20095"}, {"Ort", "Hamburg"}, {"QOVStation", 200}, {"ZeitVon", 8}, {"ZeitBis", 16},
                       {"AbholTel", "040 1"}, {"Ansprech", "Frau A"},
                       {"DatumAv", QDateTime(QDate(2025, 3, 5), QTime(0, 0))}});
    struct Fall {
        const char *Was;
        int Produkt;
        QString Titel;
        bool Hinweis;
    };
    // Both cases use the same order and differ just in the product. 8 must be recognised as a
    // forwarding although the bit 0x8000 is set with it, and only a forwarding carries the note
    // about weighing.
    for (const Fall &C : {Fall{"a forwarding with the exchange bit", 8 | 0x8000, "Weiterleitung", true},
                          Fall{"a pick-up order", 1, "Abholauftrag", false}}) {
        SCOPED_TRACE(C.Was);
        Exec("UPDATE Vorgang SET SendArtNr = :P", {{"P", C.Produkt}});
        TReportVersandNeu Rep;
        // The query is opened on the report itself, so here the form takes its data from the row
        // and no fill function is called.
        SqlRun::Oeffne(Rep.Query1,
                       "SELECT V.AuftrNr, V.FaNr, V.SendArtNr, V.KurierId, V.AuftrStation, V.Anzahl, V.Gewicht, "
                       "V.LiefName, V.LiefLand, V.LiefPlz, V.LiefOrt, V.LiefZeitBis, V.Art2, V.LiefDatAv, V.WWPreis, "
                       "A.Name, A.Adresse, A.Land, A.PLZ, A.Ort, A.QOVStation, A.ZeitVon, A.ZeitBis, A.AbholTel, "
                       "A.Ansprech, A.DatumAv FROM Vorgang V, AbholAdr A WHERE V.AuftrNr = A.VScheinNr");
        QString Fehler;
        ASSERT_TRUE(Rep.ExportToPdf(Pdf("abholung.pdf"), Fehler));
        const QString S = PdfText(Pdf("abholung.pdf"));
        EXPECT_TRUE(S.contains(C.Titel));
        EXPECT_EQ(S.contains("Weiterleitungen bitte wiegen !"), C.Hinweis);
        for (const char *T : {"Dieses Fax besteht aus 1 Seite", "Abholung bei:", "Abholer", "D-20095 Hamburg",
                              "8:00", "16:00", "Frau A / 040 1", "Station 200"})
            EXPECT_TRUE(S.contains(T)) << T;
        // The labels get their values from the row during the export, so the captions can be
        // checked only after it. They still hold the values of the printed page.
        EXPECT_EQ(Rep.QAnz->Caption, "3");
        EXPECT_EQ(Rep.QG->Caption, "7,25");
        EXPECT_EQ(Rep.QI->Caption, "x");
        EXPECT_EQ(Rep.QSamstag->Caption, "X");
        // Hour 9 belongs to the third box, which the table of hours in the test above does not
        // cover.
        EXPECT_EQ(Rep.QT3->Caption, "x");
        // The addressee is now the pick-up station 200 from AbholAdr, whereas the advice above
        // went to the delivering station.
        EXPECT_EQ(Rep.Empf_Fax->Caption, "040 9999");
        EXPECT_EQ(Rep.Empf_Tel->Caption, "040 8888");
        EXPECT_EQ(Rep.Produkt, -1) << "the product goes back after the title";
    }
}

TEST_P(AbholDruckTest, TheWindowSendsAnOwnNetworkPickupBeforeThePreview)
{
    // a pick-up order of another station's customer, picked up by the own network
    Zeile("Vorgang", {{"AuftrNr", "010000000700"}, {"FaNr", 99200}, {"SendArtNr", 1}, {"KurierId", 1},
                      {"AuftrStation", 100}, {"Anzahl", 1}, {"Gewicht", 1.0}, {"LiefName", "Abholer Hamburg"},
                      {"LiefLand", "D"}, {"LiefPlz", "20095"}, {"LiefOrt", "Hamburg"}, {"LiefStation", 200},
                      {"LiefZeitBis", 12}, {"AuftrDat", QDateTime(Heute(), QTime(0, 0))},
                      {"LiefDatAv", QDateTime(Heute().addDays(1), QTime(0, 0))}, {"HandPreis", -1.0},
                      {"FestPreis", -1.0}});
    // Pick-up by carrier 1 at station 100 makes this a case for the upload. The delivery goes to
    // station 200, so the station on the form shows which of the two was used.
    Zeile("AbholAdr", {{"VScheinNr", "010000000700"}, {"Name", "Absender AG"}, {"Land", "D"}, {"PLZ", "12345"},
                       {"Ort", "Musterstadt"}, {"QOVStation", 100}, {"AbholKurier", 1}, {"ZeitVon", 9},
                       {"ZeitBis", 17}, {"DatumAv", QDateTime(Heute(), QTime(0, 0))}});
    QStringList Gesendet;
    // The sender is a global function, so it is replaced by one that notes the order number and
    // reports success. The old one is put back directly after the click, because the replacement
    // refers to the local list Gesendet.
    const auto Vorher = PickupAuftragXmlSenden;
    PickupAuftragXmlSenden = [&](const TVorgang &V) {
        Gesendet << V.AuftrNr;
        return true;
    };
    Zeigen();
    Tippe("010000000700");
    ASSERT_TRUE(F->AuftragOffen());
    ASSERT_EQ(F->BitBtnAbholDruck->text(), "Ab&holung");
    std::shared_ptr<TQRPrinter> Seiten;
    // The first dialog is the question about the upload and gets Yes, the second is the preview.
    // The shared pointer keeps the pages alive after the preview has closed, so they can be
    // exported below.
    Antworten({Mit(mrYes), [&](QDialog *D, DialogSeam::DialogRecord &) {
                   if (auto *V = qobject_cast<TFormRptView *>(D))
                       Seiten = V->QRPreview->QRPrinter();
                   return 0;
               }});
    F->BitBtnAbholDruckClick();
    PickupAuftragXmlSenden = Vorher;
    EXPECT_EQ(Gesendet, QStringList{"010000000700"});
    // The order of the two entries is the point of the test: the question, and with Yes the
    // upload, comes before the preview.
    EXPECT_EQ(Gezeigt(), (QStringList{QString::fromUtf8("Möchten Sie diese Abholung/Weiterleitung jetzt zum Server "
                                                        "hochladen ?"),
                                      "TFormRptView"}));
    ASSERT_TRUE(Seiten);
    QString Fehler;
    ASSERT_TRUE(Seiten->ExportToPdf(Pdf("fenster.pdf"), Fehler));
    const QString S = PdfText(Pdf("fenster.pdf"));
    EXPECT_TRUE(S.contains("Abholauftrag"));
    EXPECT_TRUE(S.contains("Absender AG"));
    EXPECT_TRUE(S.contains(" Station 100 / Wendrel")) << "the pick-up station, a blank before it";
}

// Supplies the databases as parameters; without this line none of the TEST_P cases above would
// run.
INSTANTIATE_DB_TEST_SUITE(AbholDruckTest);

} // namespace
