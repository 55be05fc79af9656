// The regional-tariff ranges and insurance intervals in their windows, and
// the printed price list read back from its PDF.

#include "FensterFixture.h"

#include "PdfText.h"

#include "data/Globals.h"
#include "data/Regionaltarif.h"
#include "data/SqlRun.h"
#include "data/TDM.h"
#include "data/exchange/ReplStempel.h"
#include "platform/controls/NumField.h"
#include "platform/ini/IniFile.h"
#include "prices/RepPreise.h"
#include "prices/UPreise.h"
#include "prices/URTPLZ.h"
#include "prices/UVsIntervall.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

class PreislisteTest : public PreisFensterTest {
protected:
    void SetUp() override
    {
        PreisFensterTest::SetUp();
        for (const QString &s : SchemaStatements({"LandKenn"}))
            Exec(s);
        Zeile("LandKenn", {{"LandKuerz", "A"}, {"Land", "Österreich"}});
        AltIni = IniDateiName;
        IniDateiName = Ordner.filePath("Trambel.ini");
        RegionalTarifListe.clear();
        VersicherungFreiBisEuro = 500;
        for (auto &I : VersicherungIntervalle)
            I = {};
        StatTyp = ' ';
    }
    void TearDown() override
    {
        IniDateiName = AltIni;
        RegionalTarifListe.clear();
        for (auto &I : VersicherungIntervalle)
            I = {};
        StatTyp = ' ';
        OptDataTransfer = false;
        PreisFensterTest::TearDown();
    }
    QTemporaryDir Ordner;
    QString AltIni;
};

// ---------------------------------------------------------------- regional ranges

TEST_P(PreislisteTest, RegionalRangesAreCheckedKeptSortedAndWritten)
{
    struct Fall {
        const char *Name, *Von, *Bis;
        bool Angenommen;
    } Faelle[] = {{"the last below the first", "50000", "49999", false},
                  {"a postcode of 0", "0", "100", false},
                  {"no number", "4a000", "40999", false},
                  {"one postcode", "40000", "40000", true},
                  {"leading zero dropped", "01067", "01099", true}};
    RegionalTarifListe = {{50000, 50999}};
    Antworten({Fenster<TFRtPLZ>([&Faelle](TFRtPLZ &W) {
                   EXPECT_FALSE(W.PLZEditBtn->isEnabled());
                   for (const Fall &F : Faelle) {
                       W.PLZVon->setText(F.Von);
                       W.PLZBis->setText(F.Bis);
                       const int Vorher = W.PLZListe->count();
                       W.PLZNeuBtn->click();
                       EXPECT_EQ(W.PLZListe->count(), Vorher + (F.Angenommen ? 1 : 0)) << F.Name;
                   }
                   QStringList L;
                   for (int i = 0; i < W.PLZListe->count(); ++i)
                       L << W.PLZListe->item(i)->text();
                   EXPECT_EQ(L, (QStringList{"1067-1099", "40000-40000", "50000-50999"}));
                   W.BitBtn8->click();
               }),
               Mit(mrCancel), Mit(mrCancel), Mit(mrCancel), Mit(mrYes)});
    EXPECT_TRUE(ShowRtPLZ());
    EXPECT_EQ(Gezeigt().count("Die PLZ-Eingabe ist ungültig !"), 3);
    ASSERT_EQ(RegionalTarifListe.size(), 3);
    EXPECT_TRUE(IstRegionalPlz(1080));
    {
        TIniFile Ini(IniDateiName);
        EXPECT_EQ(Ini.ReadInteger("Regionaltarif", "Anzahl", -1), 3);
        EXPECT_EQ(Ini.ReadInteger("Regionaltarif", "RegioV1", -1), 1067);
    }
    // deleting every range writes "Anzahl" 0; read again, no postcode is regional
    Antworten({Fenster<TFRtPLZ>([](TFRtPLZ &W) {
                   while (W.PLZListe->count() > 0) {
                       W.PLZListe->setCurrentRow(0);
                       W.PLZKillBtn->click();
                   }
                   W.BitBtn8->click();
               }),
               Mit(mrYes)});
    EXPECT_TRUE(ShowRtPLZ());
    TIniFile Ini(IniDateiName);
    EXPECT_EQ(Ini.ReadInteger("Regionaltarif", "Anzahl", -1), 0);
    RegionalTarifListe = {{1, 99999}};
    ReadRegionaltarif(Ini);
    EXPECT_FALSE(IstRegionalPlz(1080));
    // unchanged, "Beenden" is an OK; "Abbrechen" a Cancel
    Antworten({Fenster<TFRtPLZ>([](TFRtPLZ &W) { W.BitBtn8->click(); })});
    EXPECT_TRUE(ShowRtPLZ());
    Antworten({Fenster<TFRtPLZ>([](TFRtPLZ &W) { W.BitBtn7->click(); })});
    EXPECT_FALSE(ShowRtPLZ());
}

TEST_P(PreislisteTest, RegionalRangesAreBarredAtTheRGStationWithDataTransfer)
{
    OptDataTransfer = true;
    SetReplStation(-1, 'R', 0, 0);
    Antworten({Fenster<TFRtPLZ>([](TFRtPLZ &W) {
        EXPECT_FALSE(W.PLZNeuBtn->isEnabled());
        EXPECT_FALSE(W.PLZKillBtn->isEnabled());
        W.BitBtn8->click();
    })});
    EXPECT_TRUE(ShowRtPLZ());
    ResetReplStation();
}

// ---------------------------------------------------------------- insurance intervals

TEST_P(PreislisteTest, InsuranceIntervalsAreCheckedAndSaved)
{
    Antworten({Fenster<TFVsIntervall>([](TFVsIntervall &W) {
                   // a bound below the free limit is refused, the free limit itself passes
                   W.VsIntVall[0]->SetAsFloat(400);
                   W.VsIntVallExit(0);
                   W.VsIntVall[0]->SetAsFloat(500);
                   W.VsIntVallExit(0);
                   EXPECT_FALSE(W.VSBetrag[0]->isHidden());
                   W.VSBetrag[0]->SetAsFloat(1);
                   W.VSArt[0]->setCurrentIndex(1); // Prozent
                   W.VsIntVall[1]->SetAsFloat(2500);
                   W.VsIntVallExit(1);
                   W.VSBetrag[1]->SetAsFloat(15); // kind never chosen
                   W.BitBtn8->click();
               }),
               Mit(mrCancel), Mit(mrYes)});
    EXPECT_TRUE(ShowVsIntervall());
    EXPECT_EQ(Gezeigt().value(0), "Sie müssen einen Wert eingeben, der größer als 500,00 ist !");
    for (int Lesen = 0; Lesen < 2; ++Lesen) {
        SCOPED_TRACE(Lesen ? "after the file was read again" : "after saving");
        EXPECT_EQ(BerechneVersicherung(500), 0);
        EXPECT_DOUBLE_EQ(BerechneVersicherung(1000), 10.0);
        EXPECT_DOUBLE_EQ(BerechneVersicherung(3000), 15.0);
        for (auto &I : VersicherungIntervalle)
            I = {};
        TIniFile Ini(IniDateiName);
        ReadVersicherung(Ini);
        EXPECT_EQ(VersicherungIntervalle[1].Art, 1) << "a plain amount reads back as Festbetrag";
    }
    // a gap: with the free limit 0 the first bound is reset
    VersicherungFreiBisEuro = 0;
    Antworten({Fenster<TFVsIntervall>([](TFVsIntervall &W) {
                   W.VsIntVall[0]->SetAsFloat(1000);
                   W.VsIntVallExit(0);
                   EXPECT_EQ(W.VsIntVall[0]->AsFloat(), 0);
                   // clearing bound 2 clears bound 3 and hides row 2's amount
                   W.BitBtn8->click();
               }),
               Mit(mrCancel), Mit(mrNo)});
    EXPECT_FALSE(ShowVsIntervall());
    EXPECT_EQ(Gezeigt().value(0), "Die Intervalle müssen lückenlos sein !");
    // unchanged "Beenden" is a Cancel; a branch sees the tariff disabled
    StatTyp = 'Z';
    Antworten({Fenster<TFVsIntervall>([](TFVsIntervall &W) {
        EXPECT_FALSE(W.Panel1->isEnabled());
        W.BitBtn8->click();
    })});
    EXPECT_FALSE(ShowVsIntervall());
}

TEST_P(PreislisteTest, ClearingABoundClearsTheNextAndHidesItsRow)
{
    VersicherungIntervalle[0] = {500, 1, 2};
    VersicherungIntervalle[1] = {1000, 2, 2};
    VersicherungIntervalle[2] = {2000, 3, 1};
    TFVsIntervall W;
    W.FormShow();
    EXPECT_FALSE(W.Geaendert) << "filling is no change";
    W.VsIntVall[1]->SetAsFloat(0);
    W.ZeigeZeilen();
    EXPECT_EQ(W.VsIntVall[2]->AsFloat(), 0);
    EXPECT_TRUE(W.VSBetrag[1]->isHidden());
    EXPECT_TRUE(W.Geaendert);
}

// ---------------------------------------------------------------- the printed price list

TEST_P(PreislisteTest, ZoneLinesMerge)
{
    struct Fall {
        const char *Name;
        double Wert[8];
        QStringList Zeilen;
    } Faelle[] = {{"1-3 equal, 4 apart, 5-8 equal", {1, 1, 1, 2, 3, 3, 3, 3}, {"1 - 3", "4", "5 - 8", "", "", "", "", ""}},
                  {"1 and 3 equal, 2 apart", {1, 2, 1, 1, 1, 1, 1, 1}, {"1", "2", "3 - 8", "", "", "", "", ""}},
                  {"all apart", {1, 2, 3, 4, 5, 6, 7, 8}, {"1", "2", "3", "4", "5", "6", "7", "8"}}};
    for (const Fall &F : Faelle) {
        TZonenZeile Z[8];
        for (int z = 0; z < 8; ++z) {
            Z[z].Von = Z[z].Bis = z + 1;
            Z[z].Wert[2] = F.Wert[z];
        }
        FasseZonenZusammen(Z);
        QStringList L;
        for (const auto &Zz : Z)
            L << ZonenText(Zz);
        // a merged line leaves gaps; the order of the printed lines is what counts
        L.removeAll("");
        QStringList Soll = F.Zeilen;
        Soll.removeAll("");
        EXPECT_EQ(L, Soll) << F.Name;
    }
    EXPECT_EQ(ZonenWert(0), "-,--");
    EXPECT_EQ(ZonenWert(-2.5), "-2,50");
}

TEST_P(PreislisteTest, PriceListAndCustomerConditionsAsPdf)
{
    TerminJeZone = true;
    GermanLetterModus = 0;
    RegionalTarifListe = {{40000, 40999}, {50000, 50000}};
    VersicherungIntervalle[0] = {500, 1, 2};
    // a country price list: title, no customer line, no discount band
    Zeile("Preise", {{"Land", "D"}, {"Z1", 5.0}, {"TZ_11", 1.0}, {"TZ_12", 1.0}, {"TZ_13", 1.0}, {"TZ_14", 2.0},
                     {"Pr1", 4.5}, {"S10Bez", "Sonderzuschlag"}});
    {
        auto Q = SqlRun::EigeneQuery(*Dm);
        SqlRun::Oeffne(*Q, "SELECT * FROM Preise WHERE Land = :L", {{"L", "D"}});
        TFReportPreise Rep;
        Rep.SetTitel("Preisliste - Deutschland", false);
        PrepareReportPreise(Rep, "D", 0);
        Rep.SetPreisQuery(*Q);
        QString Fehler;
        const QString Datei = Ordner.filePath("liste.pdf");
        ASSERT_TRUE(Rep.QuickRep1.ExportToPdf(Datei, Fehler)) << Fehler.toStdString();
        const QString T = PdfText(Datei);
        // pdftotext closes the narrow blanks of "1 - 3"
        EXPECT_TRUE(T.contains(QRegularExpression("\\n1 ?- ?3 +EUR +1,00 +-,--")));
        EXPECT_TRUE(T.contains(QRegularExpression("\\n4 +EUR +2,00")));
        EXPECT_TRUE(T.contains(QRegularExpression("\\n5 ?- ?8 +EUR +-,--")));
        for (const char *S : {"Preisliste - Deutschland", "-,--", "German Letter", "4,50 EUR",
                              "40000\u201340999, 50000", "1 Prozent", "500,00 EUR"})
            EXPECT_TRUE(T.contains(QString::fromUtf8(S))) << S << "\n" << T.toStdString();
        for (const char *S : {"Kunde:", "Rabattierung:", "ab 0,00"})
            EXPECT_FALSE(T.contains(S)) << S;
        Q->Close();
    }
    // a customer's conditions: two rows, two pages; the discount schemes; the country by name or code
    Zeile("Rabatte", {{"FaNr", 4711}, {"Land", "A"}, {"RabattArt", 2}, {"W11", 10}, {"W12", 2.0}, {"W21", 50},
                      {"W22", 3.0}, {"S17", 5.0}});
    Zeile("Rabatte", {{"FaNr", 4711}, {"Land", "XY"}, {"RabattArt", 0}, {"W51", 5.0}});
    for (int Art : {2, 0}) {
        auto Q = SqlRun::EigeneQuery(*Dm);
        SqlRun::Oeffne(*Q, "SELECT * FROM Rabatte WHERE FaNr = 4711 AND RabattArt = :A", {{"A", Art}});
        TFReportPreise Rep;
        Rep.SetTitel("Lieferkonditionen", true);
        PrepareReportPreise(Rep, "A", Q->FieldByName("S17").AsFloat());
        Rep.SetKunde("Muster GmbH (Kd-Nr.: 4711)");
        Rep.SetPreisQuery(*Q);
        QString Fehler;
        const QString Datei = Ordner.filePath(QString("kunde%1.pdf").arg(Art));
        ASSERT_TRUE(Rep.QuickRep1.ExportToPdf(Datei, Fehler));
        const QString T = PdfText(Datei);
        EXPECT_TRUE(T.contains("Muster GmbH (Kd-Nr.: 4711)"));
        EXPECT_FALSE(T.contains("German Letter")) << "not for a country other than D";
        if (Art == 2) {
            for (const char *S : {"Mengenrabatt", "Sendungen", "Österreich", "2,00", "3,00",
                                  "Mengenrabatte werden nur in Verbindung mit Monatsrechnung berechnet und ausgegeben!",
                                  "5 % Rabatt auf Versicherungs-Tarife"})
                EXPECT_TRUE(T.contains(QString::fromUtf8(S))) << S << "\n" << T.toStdString();
        } else {
            EXPECT_TRUE(T.contains("Genereller Rabatt: 5,00 %")) << T.toStdString();
            EXPECT_TRUE(T.contains("XY")) << "a code missing in LandKenn is shown as the code";
            EXPECT_FALSE(T.contains("Sendungen"));
        }
        Q->Close();
    }
    // two records, two pages
    auto Q = SqlRun::EigeneQuery(*Dm);
    SqlRun::Oeffne(*Q, "SELECT * FROM Rabatte WHERE FaNr = 4711 ORDER BY Land");
    TFReportPreise Rep;
    Rep.SetTitel("Lieferkonditionen", true);
    PrepareReportPreise(Rep, "A", 0);
    Rep.SetPreisQuery(*Q);
    Rep.QuickRep1.Prepare();
    EXPECT_EQ(Rep.QuickRep1.QRPrinter()->PageCount(), 2);
    Q->Close();
}

INSTANTIATE_DB_TEST_SUITE(PreislisteTest);

} // namespace
