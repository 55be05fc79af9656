// The list prices and a customer's discounts in their windows: a row left,
// saved unchanged or typed back keeps every stored value and the price of an
// order; the save questions, the invoice surcharges, the copy to the
// customers, and the confirmation of a discount change.

#include "FensterFixture.h"

#include "base/NV_Datum.h"
#include "data/Globals.h"
#include "data/Regionaltarif.h"
#include "data/SqlRun.h"
#include "data/exchange/ReplStempel.h"
#include "data/TDM.h"
#include "data/prices/UProduktDaten.h"
#include "platform/controls/NumField.h"
#include "platform/ini/IniFile.h"
#include "prices/PreisDienste.h"
#include "prices/UPreise.h"
#include "prices/URabatte.h"

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>

namespace {

class PreiseFensterTest : public PreisFensterTest {
protected:
    void SetUp() override
    {
        PreisFensterTest::SetUp();
        for (const QString &s : SchemaStatements({"Setting", "LandKenn"}))
            Exec(s);
        Exec("INSERT INTO Setting (PortoKosten, BenzinKosten) VALUES (0, 0)");
        Zeile("LandKenn", {{"LandKuerz", "D"}, {"Land", "Deutschland"}});
        Zeile("LandKenn", {{"LandKuerz", "A"}, {"Land", "Österreich"}});
        Zeile("Firmen", {{"FaNr", 4711}, {"FaName", "Muster GmbH"}});
        Zeile("Firmen", {{"FaNr", 4712}, {"FaName", "Zweite KG"}});
        SicherheitsFlags = 0;
        PreisDienste = {};
        OptPorto = OptBenzin = false;
        // the customer row of the worked example, with values a window does not show
        Zeile("Rabatte", {{"FaNr", 4711}, {"Land", "D"}, {"Z2", 8.00}, {"G1kg", 1}, {"G1", 0.50}, {"G2kg", 5},
                          {"G2", 0.40}, {"T3", 6.00}, {"S1", 5.00}, {"S9", 3.00}, {"S17", 0}, {"RabattArt", 0},
                          {"W51", 10}, {"S12", 4.00}, {"PR5", 1.50}, {"PR3", 2.00}, {"TZ_32", 6.0},
                          {"Z3", 1.005}, {"Z4", 123456.78}, {"Z5", -2.5}, {"ZS1", 7.25}, {"T6", 1.5}, {"Sox1", 2.125},
                          {"W61", 3}, {"Plz6V", "10000"}, {"Plz6Betrag", 4.5}, {"PLZ1V", "0"}, {"PLZ1B", "0"},
                          {"GLNameZ1", "Brief"}, {"GLTerminZ1", 12}, {"GLPreisZ1", 3.333}});
        // the list prices of "D", with the same kinds of values
        Zeile("Preise", {{"Land", "D"}, {"Z1", 5.0}, {"Z2", 9.0}, {"Z3", 2.125}, {"Z4", 123456.78}, {"Z5", -1.0},
                         {"G1kg", 1}, {"G1", 0.6}, {"T3", 7.0}, {"TZ_32", 7.0}, {"S10Bez", "Sonderzuschlag"},
                         {"Pr1", 4.5}, {"S17", 0}, {"ZS1", 3.5}, {"T6", 2.0}, {"S20", 9.99}, {"Sox1", 1.5},
                         {"CityLetter", 1.75}, {"GLNameZ1", "Brief"}, {"GLPreisZ1", 4.0}});
        Plz(12345, 2, 100, 7);
        // the list's German Letter settings, as the program reads them at start
        auto Q = SqlRun::EigeneQuery(*Dm);
        SqlRun::Oeffne(*Q, "SELECT * FROM Preise WHERE Land = :L", {{"L", "D"}});
        ReadGermanLetterSetting(*Q, GermanLetterListenpreis, false);
        Q->Close();
    }
    void TearDown() override
    {
        PreisDienste = {};
        SicherheitsFlags = 0;
        OptPorto = OptBenzin = false;
        StatTyp = ' ';
        ResetReplStation();
        PreisFensterTest::TearDown();
    }

    // The whole row, without the stamps a save sets.
    QVariantMap Row(const QString &Tabelle, const QString &Wo, const QVariantMap &P)
    {
        auto Q = SqlRun::EigeneQuery(*Dm);
        SqlRun::Oeffne(*Q, "SELECT * FROM " + Tabelle + " WHERE " + Wo, P);
        QVariantMap M;
        if (!Q->IsEmpty())
            for (int i = 0; i < Q->FieldCount(); ++i) {
                const QString N = Q->Fields(i).FieldName().toUpper();
                if (N != "REPLID" && N != "SUBMODID" && N != "STATIONSNR")
                    M.insert(N, Q->Fields(i).Value());
            }
        Q->Close();
        return M;
    }
    QVariantMap Kunde() { return Row("Rabatte", "FaNr = :F AND Land = :L", {{"F", 4711}, {"L", "D"}}); }
    QVariantMap Liste(const QString &L = "D") { return Row("Preise", "Land = :L", {{"L", L}}); }
    static void GleicheZeile(const QVariantMap &A, const QVariantMap &B)
    {
        ASSERT_EQ(A.keys(), B.keys());
        for (auto It = A.begin(); It != A.end(); ++It) {
            const QVariant &W = B.value(It.key());
            EXPECT_EQ(It->isNull(), W.isNull()) << It.key().toStdString();
            if (!It->isNull() && !W.isNull())
                EXPECT_EQ(It->toString(), W.toString()) << It.key().toStdString();
        }
    }
    double Netto()
    {
        TVorgang V = Auftrag();
        V.Gewicht = 6.4;
        V.LiefZeitBis = 10;
        V.Sonderleistung = 1 | 512;
        DM->BerechneVorgangPreis(V, 0, false, true, false);
        return GetVorgangNetto(V);
    }
    static void Tippe(QLineEdit *E, const QString &T)
    {
        E->setText(T);
        emit E->textEdited(T);
    }
    using R = TFRabatte;
    using P = TFPreise;
};

// ---------------------------------------------------------------- the price engine keeps its results

TEST_P(PreiseFensterTest, RowsLeftSavedOrTypedBackKeepEveryValueAndThePrice)
{
    struct Fall {
        const char *Name;
        bool JeZone;
        int GL;
    };
    for (const Fall &F : {Fall{"deadlines by list, German Letter on", false, 1}, Fall{"by zone, GL off", true, 0},
                          Fall{"by zone, GL on", true, 1}, Fall{"by list, GL off", false, 0}}) {
        SCOPED_TRACE(F.Name);
        TerminJeZone = F.JeZone;
        GermanLetterModus = F.GL;
        const QVariantMap KundeVorher = Kunde(), ListeVorher = Liste();
        ASSERT_NEAR(Netto(), 22.32, 1e-9);

        // the discount window: left with "&Ende", saved unchanged, typed in and back and saved
        Antworten({Fenster<R>([](R &W) { W.BitBtnEndeClick(); })});
        EXPECT_TRUE(ShowRabatte(4711, "D"));
        Antworten({Fenster<R>([](R &W) {
            W.BtnSave->click();
            W.BitBtnEndeClick();
        })});
        EXPECT_TRUE(ShowRabatte(4711, "D"));
        Antworten({Fenster<R>([](R &W) {
            Tippe(W.Seiten.Feld("Z2"), "9,99");
            Tippe(W.Seiten.Feld("Z2"), "8,00");
            Tippe(W.Seiten.Feld("Z4"), "1,00");
            Tippe(W.Seiten.Feld("Z4"), "123456,78");
            EXPECT_TRUE(W.Geaendert);
            W.BtnSave->click();
            EXPECT_FALSE(W.Geaendert);
            W.BitBtnEndeClick();
        })});
        EXPECT_TRUE(ShowRabatte(4711, "D"));
        GleicheZeile(KundeVorher, Kunde());

        // the list prices: left, and saved after a change typed back (with confirmation)
        Antworten({Fenster<P>([](P &W) { W.BitBtn8->click(); })});
        EXPECT_TRUE(ShowPreise(0));
        EXPECT_EQ(Gezeigt(), QStringList{"TFPreise"}) << "nothing changed, nothing asked";
        Antworten({Fenster<P>([](P &W) {
                       Tippe(W.Seiten.Feld("Z1"), "6,00");
                       Tippe(W.Seiten.Feld("Z1"), "5,00");
                       W.EPorto->SetAsFloat(0); // no change of the amount
                       W.TextGeaendert = true;  // a text asks the question
                       W.BitBtn8->click();
                   }),
                   Mit(mrYes)});
        EXPECT_TRUE(ShowPreise(0));
        GleicheZeile(ListeVorher, Liste());
        EXPECT_NEAR(Netto(), 22.32, 1e-9);
        {
            TPreisLauf Lauf;
            EXPECT_NEAR(Netto(), 22.32, 1e-9);
        }
    }
}

TEST_P(PreiseFensterTest, ARealChangeIsUsedByTheNextPriceAndARun)
{
    ASSERT_NEAR(Netto(), 22.32, 1e-9); // the rows read are kept
    Antworten({Fenster<R>([](R &W) {
        Tippe(W.Seiten.Feld("Z2"), "9,00");
        W.BtnSave->click();
        W.BitBtnEndeClick();
    })});
    EXPECT_TRUE(ShowRabatte(4711, "D"));
    EXPECT_DOUBLE_EQ(Scalar("SELECT Z2 FROM Rabatte WHERE FaNr = 4711").toDouble(), 9.0);
    // one euro more before the 10 % discount
    EXPECT_NEAR(Netto(), 22.32 + 0.9, 1e-9);
    TPreisLauf Lauf;
    EXPECT_NEAR(Netto(), 22.32 + 0.9, 1e-9);
}

TEST_P(PreiseFensterTest, TheWorkedExampleWithInsuranceAndADiscountSavedInTheWindow)
{
    VersicherungFreiBisEuro = 500;
    for (auto &I : VersicherungIntervalle)
        I = {};
    VersicherungIntervalle[0] = {500, 1, 2}; // 1 % of the declared value
    Antworten({Fenster<R>([](R &W) {
        Tippe(W.Edit75, "50,00");
        W.BtnSave->click();
        W.BitBtnEndeClick();
    })});
    EXPECT_TRUE(ShowRabatte(4711, "D"));
    EXPECT_DOUBLE_EQ(Scalar("SELECT S17 FROM Rabatte WHERE FaNr = 4711").toDouble(), 50.0);
    TVorgang V = Auftrag();
    V.Gewicht = 6.4;
    V.LiefZeitBis = 10;
    V.Sonderleistung = 1 | 512 | 1024;
    V.WWPreis = 1000;
    DM->BerechneVorgangPreis(V, 0, false, true, false);
    EXPECT_DOUBLE_EQ(V.VSummeDM, 5.0) << "10,00 insurance less the 50 % of the customer";
    EXPECT_NEAR(V.GrundDM + V.GewichtDM + V.TerminDM + V.SonderDM + V.SpaetDM, 24.80, 1e-9);
    for (auto &I : VersicherungIntervalle)
        I = {};
}

// ---------------------------------------------------------------- the list price editor

TEST_P(PreiseFensterTest, ListPriceEditorCases)
{
    // a new country gets its row at opening
    Antworten({Fenster<P>([](P &W) {
        W.EditLandKuerz->setText("A");
        W.LadeLand();
        W.ZeigeLandFelder();
        EXPECT_TRUE(W.Seiten.NumFieldRT->isHidden());
        EXPECT_TRUE(W.BitBtnRTPLZ->isHidden());
        EXPECT_TRUE(W.Seiten.NumFieldGL->isHidden());
        EXPECT_TRUE(W.Seiten.BtnGL->isHidden());
        EXPECT_EQ(W.Seiten.Edit48->text(), "Sonderzuschlag");
        W.BitBtn8->click();
    })});
    EXPECT_TRUE(ShowPreise(-1));
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Preise WHERE Land = 'A'").toInt(), 1);
    EXPECT_TRUE(Scalar("SELECT CityLetter FROM Preise WHERE Land = 'A'").isNull());

    // "Beenden" after a change asks; "Nein" closes without saving
    Antworten({Fenster<P>([](P &W) {
                   Tippe(W.Seiten.Feld("Z1"), "6,00");
                   W.BitBtn8->click();
               }),
               Mit(mrNo)});
    EXPECT_TRUE(ShowPreise(0));
    EXPECT_EQ(Gezeigt(), (QStringList{"Wollen Sie die Änderungen speichern ?", "TFPreise"}));
    EXPECT_DOUBLE_EQ(Scalar("SELECT Z1 FROM Preise WHERE Land = 'D'").toDouble(), 5.0);

    // "Drucken" with "Nein" prints nothing
    Antworten({Fenster<P>([](P &W) {
                   Tippe(W.Seiten.Feld("Z1"), "6,00");
                   W.BitBtn1->click();
                   W.BitBtn7->click(); // back to the stored prices
                   EXPECT_EQ(W.Seiten.Feld("Z1")->text(), "5,00");
                   W.BitBtn8->click();
               }),
               Mit(mrNo)});
    EXPECT_TRUE(ShowPreise(0));
    EXPECT_FALSE(Gezeigt().contains("TFormRptView"));

    // postage 0 -> 2,50 asks "JA"; Cancel keeps Setting and every customer, no fuel question
    OptPorto = OptBenzin = true;
    Exec("UPDATE Firmen SET Porto1 = 0");
    Antworten({Fenster<P>([](P &W) {
                   W.EPorto->SetAsFloat(2.5);
                   W.eBenzin->SetAsFloat(3);
                   W.BitBtn8->click();
               }),
               Mit(mrYes), Mit(mrCancel)});
    EXPECT_TRUE(ShowPreise(7));
    EXPECT_EQ(Gezeigt().value(1), "Sollen jetzt alle Kunden auf Porto/Papier = JA gesetzt werden ?");
    EXPECT_EQ(Gezeigt().size(), 3);
    EXPECT_DOUBLE_EQ(Scalar("SELECT PortoKosten FROM Setting").toDouble(), 2.5);
    EXPECT_DOUBLE_EQ(SettingPortoKosten, 2.5);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Firmen WHERE Porto1 = 1").toInt(), 0);
    // 2,50 -> 3,00 asks nothing about customers
    Antworten({Fenster<P>([](P &W) {
                   W.EPorto->SetAsFloat(3);
                   W.BitBtn8->click();
               }),
               Mit(mrYes)});
    EXPECT_TRUE(ShowPreise(7));
    EXPECT_EQ(Gezeigt(), (QStringList{"Wollen Sie die Änderungen speichern ?", "TFPreise"}));
    EXPECT_DOUBLE_EQ(SettingPortoKosten, 3.0);

    // German Letter price: 0 is taken, a negative one refused
    GermanLetterModus = 0;
    Antworten({Fenster<P>([](P &W) {
                   W.Seiten.NumFieldGL->setText("-1,00");
                   W.NumFieldGLExit();
                   EXPECT_EQ(W.Seiten.NumFieldGL->WertAlsZahl(), 0.0);
                   W.BitBtn8->click();
               }),
               Mit(mrCancel), Mit(mrNo)});
    EXPECT_TRUE(ShowPreise(6));
    EXPECT_EQ(Gezeigt().value(0), "Der German Letter Tarif muß wenigstens 0,00 betragen !");

    // "Rabatte updaten" writes the unsaved values into the customers' rows of the country only
    Zeile("Rabatte", {{"FaNr", 4712}, {"Land", "A"}, {"Pr3", 1.0}});
    Zeile("Rabatte", {{"FaNr", 0}, {"Land", "D"}, {"Pr3", 1.0}});
    Antworten({Fenster<P>([](P &W) {
                   EXPECT_FALSE(W.BtnRabatte->isHidden());
                   Tippe(W.Seiten.Feld("Pr3"), "7,25");
                   W.BtnRabatte->click();
                   W.BitBtn7->click();
                   W.BitBtn8->click();
               }),
               Mit(mrYes), Mit(mrOk)});
    EXPECT_TRUE(ShowPreise(6));
    EXPECT_EQ(Gezeigt().value(0), "Sollen auch die Konditionen der Rabattkunden für die Rubrik Produkte aktualisiert werden ?");
    EXPECT_DOUBLE_EQ(Scalar("SELECT Pr3 FROM Rabatte WHERE FaNr = 4711").toDouble(), 7.25);
    EXPECT_DOUBLE_EQ(Scalar("SELECT Pr3 FROM Rabatte WHERE FaNr = 4712").toDouble(), 1.0);
    EXPECT_DOUBLE_EQ(Scalar("SELECT Pr3 FROM Rabatte WHERE FaNr = 0").toDouble(), 1.0);
    EXPECT_TRUE(Scalar("SELECT Pr3 FROM Preise WHERE Land = 'D'").isNull());
    // on another page the button is hidden
    Antworten({Fenster<P>([](P &W) {
        EXPECT_TRUE(W.BtnRabatte->isHidden());
        W.BitBtn8->click();
    })});
    EXPECT_TRUE(ShowPreise(0));
}

TEST_P(PreiseFensterTest, TheInvoiceSurchargePageAndTheFaxMessages)
{
    struct Fall {
        const char *Name;
        bool Porto, Benzin;
        bool Seite;        // the page "Rg-Zuschläge" is offered
        int Geoeffnet;     // the page ShowPreise(7) opens on
    };
    for (const Fall &C : {Fall{"neither surcharge: no page, page 7 opens the zones", false, false, false, 0},
                          Fall{"postage only: its controls alone", true, false, true, 7},
                          Fall{"fuel only: its controls alone", false, true, true, 7}}) {
        SCOPED_TRACE(C.Name);
        OptPorto = C.Porto;
        OptBenzin = C.Benzin;
        Antworten({Fenster<P>([&C](P &W) {
            EXPECT_EQ(W.PageControl1->isTabVisible(P::SRgZuschlaege), C.Seite);
            EXPECT_EQ(W.PageControl1->currentIndex(), C.Geoeffnet);
            EXPECT_EQ(W.EPorto->isVisibleTo(W.TabRgZuschlaege), C.Porto);
            EXPECT_EQ(W.EdPortoText->isVisibleTo(W.TabRgZuschlaege), C.Porto);
            EXPECT_EQ(W.eBenzin->isVisibleTo(W.TabRgZuschlaege), C.Benzin);
            EXPECT_EQ(W.CBBenzinProz->isVisibleTo(W.TabRgZuschlaege), C.Benzin);
            W.BitBtn8->click();
        })});
        EXPECT_TRUE(ShowPreise(7));
        EXPECT_EQ(Gezeigt(), QStringList{"TFPreise"}) << "nothing changed, nothing asked";
    }

    // a text of the page alone asks the save question and goes into the settings
    OptPorto = true;
    const QString AlterText = PortoText, AlteIni = IniDateiName;
    QTemporaryDir Ordner;
    IniDateiName = Ordner.filePath("Trambel.ini");
    Antworten({Fenster<P>([](P &W) {
                   Tippe(W.EdPortoText, "Porto und Papier");
                   W.BitBtn8->click();
               }),
               Mit(mrYes)});
    EXPECT_TRUE(ShowPreise(7));
    EXPECT_EQ(Gezeigt(), (QStringList{"Wollen Sie die Änderungen speichern ?", "TFPreise"}));
    EXPECT_EQ(PortoText, QString("Porto und Papier"));
    EXPECT_EQ(TIniFile(IniDateiName).ReadString("System", "PortoText", QString()), QString("Porto und Papier"));
    PortoText = AlterText;
    IniDateiName = AlteIni;

    // the RG station after an OK of the insurance window and a branch after one of the
    // regional ranges: both messages, one print, and the next "Beenden" closes
    SetReplStation(-1, 'R', 0, 0);
    StatTyp = 'Z';
    int Klicks = 0;
    Antworten({Fenster<P>([&Klicks](P &W) {
        W.VersicherungOK = W.RegionalOK = true;
        W.BitBtn8->click();
        ++Klicks;
        EXPECT_EQ(W.result(), 0) << "the first close is refused";
        W.BitBtn8->click();
        ++Klicks;
    })});
    EXPECT_TRUE(ShowPreise(0));
    EXPECT_EQ(Klicks, 2);
    const QStringList G = Gezeigt();
    EXPECT_EQ(G.count("Die Versicherungsbedingungen haben sich geändert.\n"
                      "Bitte faxen Sie den nun folgenden Ausdruck an Ihre Zeigstelle(n) !"),
              1)
        << G.join(" | ").toStdString();
    EXPECT_EQ(G.count("Die Regionalbereiche haben sich geändert.\n"
                      "Bitte faxen Sie den nun folgenden Ausdruck an Ihr Rechenzentrum !"),
              1);
    EXPECT_EQ(G.count("TFormRptView"), 1) << "the price list printed once";
}

// ---------------------------------------------------------------- the customer discounts

TEST_P(PreiseFensterTest, EnteringTheCountryCodeChoosesACountry)
{
    int Gewaehlt = 0;
    PreisDienste.LandWahl = [&Gewaehlt](const QString &, const QColor &) {
        ++Gewaehlt;
        return QString("A");
    };
    Antworten({Fenster<R>([](R &W) {
        // the focus given back after a dialog chooses nothing
        QFocusEvent Zurueck(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
        QApplication::sendEvent(W.EditLandKuerz, &Zurueck);
        QCoreApplication::processEvents();
        EXPECT_EQ(W.EditLandKuerz->text(), "D");
        // tabbed into: the country choice, the window on its answer
        QFocusEvent Tab(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(W.EditLandKuerz, &Tab);
        QCoreApplication::processEvents();
        EXPECT_EQ(W.EditLandKuerz->text(), "A");
        EXPECT_FALSE(W.PageControl1->isTabVisible(W.PageControl1->indexOf(W.TabRabattierung)));
        W.BitBtnEndeClick();
    })});
    EXPECT_TRUE(ShowRabatte(4711, "D"));
    EXPECT_EQ(Gewaehlt, 1);
}

TEST_P(PreiseFensterTest, CustomerDiscountCases)
{
    for (int Bit : {0, 1}) {
        SCOPED_TRACE(Bit ? "Sicherheit bit 0 set" : "bit 0 clear");
        SicherheitsFlags = Bit;
        int Gefragt = 0;
        PreisDienste.Legitimation = [&Gefragt](QString &Name, const QString &Text, int, const QColor &) {
            ++Gefragt;
            EXPECT_EQ(Text, "Rabattvergabe");
            Name = "Meier \"M\"";
            return true;
        };
        Exec("DELETE FROM Rabatte WHERE FaNr = 4712");
        Exec("UPDATE Firmen SET RabattUser = NULL, RabattZeit = NULL");
        // a customer without a row shows the list prices; saving them stores nothing and closes
        Antworten({Fenster<R>([](R &W) {
                       EXPECT_FALSE(W.BitBtnDelete->isEnabled());
                       EXPECT_EQ(W.Seiten.Feld("Z1")->text(), "5,00");
                       W.BtnSave->click();
                   }),
                   Mit(mrOk)});
        EXPECT_TRUE(ShowRabatte(4712, "D"));
        EXPECT_EQ(Gezeigt().value(0),
                  "Die Tarife entsprechen den Listenpreisen,\ndaher werden keine Rabattkonditionen hinterlegt.");
        EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Rabatte WHERE FaNr = 4712").toInt(), 0);
        // a general discount of 5 % alone makes a row; a postcode range with amount 0 as well
        Antworten({Fenster<R>([](R &W) {
            Tippe(W.EditStufe[4], "5,00");
            W.EditPlzVon[0]->setText("01000");
            W.EditPlzBis[0]->setText("01999");
            W.BtnSave->click();
            EXPECT_TRUE(W.BitBtnDelete->isEnabled());
            W.BitBtnEndeClick();
        })});
        EXPECT_TRUE(ShowRabatte(4712, "D"));
        EXPECT_EQ(Scalar("SELECT RabattArt FROM Rabatte WHERE FaNr = 4712").toInt(), 0);
        EXPECT_DOUBLE_EQ(Scalar("SELECT W51 FROM Rabatte WHERE FaNr = 4712").toDouble(), 5.0);
        EXPECT_EQ(Scalar("SELECT PLZ1V FROM Rabatte WHERE FaNr = 4712").toString(), "01000");
        EXPECT_DOUBLE_EQ(Scalar("SELECT Z3 FROM Rabatte WHERE FaNr = 4712").toDouble(), 2.125) << "list value held";
        EXPECT_EQ(Gefragt, 2 * Bit) << "each save asks";
        EXPECT_EQ(Scalar("SELECT RabattUser FROM Firmen WHERE FaNr = 4712").toString(), Bit ? "Meier \"M\"" : "");
        EXPECT_EQ(Scalar("SELECT RabattZeit FROM Firmen WHERE FaNr = 4712").isNull(), !Bit);
    }

    // a refused confirmation writes nothing; "&Ende" then still asks before dropping the change
    SicherheitsFlags = 1;
    PreisDienste.Legitimation = [](QString &, const QString &, int, const QColor &) { return false; };
    Antworten({Fenster<R>([](R &W) {
                   Tippe(W.Seiten.Feld("Z1"), "1,00");
                   W.BtnSave->click();
                   EXPECT_TRUE(W.Geaendert);
                   W.BitBtnEndeClick();
               }),
               Mit(mrYes)});
    EXPECT_TRUE(ShowRabatte(4712, "D"));
    EXPECT_EQ(Gezeigt(), (QStringList{"Möchten Sie Ihre Änderungen tatsächlich verwerfen ?", "TFRabatte"}));
    EXPECT_DOUBLE_EQ(Scalar("SELECT Z1 FROM Rabatte WHERE FaNr = 4712").toDouble(), 5.0);
    SicherheitsFlags = 0;

    // German Letter below the list price of "D"
    GermanLetterModus = 0;
    Antworten({Fenster<R>([](R &W) {
                   W.Seiten.NumFieldGL->setText("3,00");
                   W.NumFieldGLExit();
                   EXPECT_EQ(W.Seiten.NumFieldGL->WertAlsZahl(), 0.0);
                   W.BitBtnEndeClick();
               }),
               Mit(mrCancel), Mit(mrYes)});
    ShowRabatte(4712, "D");
    EXPECT_EQ(Gezeigt().value(0), "Der Preis für das Produkt \"German Letter\" darf nicht unter 4,50 Euro liegen !");

    // "Weitere Sonderleistungen" before the first save
    Antworten({Fenster<R>([](R &W) {
                   W.SetLand("A");
                   EXPECT_FALSE(W.PageControl1->isTabVisible(W.PageControl1->indexOf(W.TabRabattierung)));
                   EXPECT_FALSE(W.Seiten.NumFieldRT->isEnabled());
                   W.Seiten.BtnSonderTab->click();
                   // the steps are not looked at abroad: a row differing only there counts as the list prices
                   Tippe(W.EditStufe[0], "100,00");
                   W.BtnSave->click();
               }),
               Mit(mrOk), Mit(mrOk)});
    ShowRabatte(4712, "D");
    EXPECT_EQ(Gezeigt().value(0), "Bitte speichern Sie zuerst die aktuellen Rabatte !");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Rabatte WHERE FaNr = 4712 AND Land = 'A'").toInt(), 0);

    // deleting the row of "A" switches to "D"; deleting "D" closes
    Zeile("Rabatte", {{"FaNr", 4712}, {"Land", "A"}, {"Z1", 99.0}});
    Antworten({Fenster<R>([](R &W) {
                   W.SetLand("A");
                   W.BitBtnDelete->click();
                   EXPECT_EQ(W.Land, "D");
                   W.BitBtnDelete->click();
               }),
               Mit(mrYes), Mit(mrYes)});
    EXPECT_TRUE(ShowRabatte(4712, "D"));
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Rabatte WHERE FaNr = 4712").toInt(), 0);
}

INSTANTIATE_DB_TEST_SUITE(PreiseFensterTest);

} // namespace
