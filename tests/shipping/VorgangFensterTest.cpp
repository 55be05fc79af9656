// "Vorgänge": the address choices of a customer, typed times, the fax of a
// new trip, a station account's free address and its order ("Auftrag !"),
// and a 12-digit order number that stays with a changed trip.

#include "AbholFixture.h"

#include "shipping/UManifest.h"
#include "shipping/UVorgang.h"
#include "records/VorgangRec.h"
#include "shipping/VersandFenster.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>

namespace {

// Fixture that replaces the global hook for opening an order with a recorder, so tests can check
// which order would be opened, and in what mode, without its window.
class VorgangFenster : public AbholTest {
protected:
    void SetUp() override
    {
        AbholTest::SetUp();
        AltAuftrag = AbholAuftragBearbeitung;
        // The lambda holds this, so the hook must be put back before the fixture is destroyed;
        // TearDown does that.
        AbholAuftragBearbeitung = [this](const QString &Nr, bool OhneKunde) {
            Geoeffnet << Nr + (OhneKunde ? " ohne Kunde ändern" : "");
        };
        Zeile("PLZStat", {{"Land", "D"}, {"PLZ", 10115}, {"Ort", "Berlin"}, {"Station", 7}, {"Kuriere", 1}});
        // The postcode is a number here, so Dresden's 01067 is stored as 1067, while the customer
        // row below keeps it as text with its leading zero.
        Zeile("PLZStat", {{"Land", "D"}, {"PLZ", 1067}, {"Ort", "Dresden"}, {"Station", 8}, {"Kuriere", 1}});
        Kunde(99008, "Station Acht", {{"FaName2", "Disposition"}, {"FaAdrPLZ", "01067"}, {"FaAdrOrt", "Dresden"}});
    }
    void TearDown() override
    {
        AbholAuftragBearbeitung = AltAuftrag;
        // One test points this hook at a list local to its body, which is gone by now; leaving the
        // hook in place would let a later call use a dead reference.
        VsNrEingabe = AltFenster.VsNrEingabe;
        AbholTest::TearDown();
    }
    // A new trip with only customer and date set; the window supplies the default times, 12:00 to
    // 18:00, when it is opened with it.
    TAbholVorgang Neu(int FaNr)
    {
        TAbholVorgang V;
        V.Neu = true;
        V.FaNr = FaNr;
        V.Datum = QDate(2025, 3, 5);
        return V;
    }
    QStringList Geoeffnet;
    decltype(::AbholAuftragBearbeitung) AltAuftrag;
};

TEST_P(VorgangFenster, TheAddressChoicesAreThoseTheCustomerHas)
{
    // FaAbhol1 is 0, meaning no such address, and FaAbhol2 points to address 301, so only "Stamm"
    // and "Abhol 2" are offered.
    Kunde(200, "Lager", {{"FaAbhol1", 0}, {"FaAbhol2", 301}});
    Zeile("Adressen", {{"AdrNr", 301}, {"Name", "Lager Süd"}, {"AdrStrasse", "Südring 3"}, {"Land", "D"},
                       {"PLZ", "10117"}, {"Ort", "Berlin"}, {"Tel", "030 9"}});
    Zeile("Kontakt", {{"KontPersNr", 1}, {"FaNr", 200}, {"KonName", "Zoe"}});
    // Anna has the higher contact number but is expected as the preselected contact, so the first
    // entry goes by name and not by key.
    Zeile("Kontakt", {{"KontPersNr", 2}, {"FaNr", 200}, {"KonName", "Anna"}});
    TFVorgang F;
    F.InitVorgang(Neu(200));
    EXPECT_EQ(F.AdressWahlen(), (QStringList{"Stamm", "Abhol 2"}));
    EXPECT_TRUE(F.RadioGroupAdresse->isVisibleTo(&F));
    EXPECT_EQ(F.LabelKundenZeile->text(), QString("Lager   (200)"));
    EXPECT_EQ(F.ComboKontakt->currentText(), QString("Anna"));
    EXPECT_EQ(F.ComboVon->currentText(), QString("12:00"));
    EXPECT_EQ(F.ComboBis->currentText(), QString("18:00"));
    F.WaehleAdresse("Abhol 2");
    EXPECT_EQ(F.AdressWahl, 2);
    EXPECT_EQ(F.LabelName->text(), QString("Lager Süd"));
    EXPECT_EQ(F.LabelLandPlz->text(), QString("D-10117"));
    TAbholVorgang V;
    F.GetVorgangDaten(V);
    // The trip stores the choice, 2, and not the address key 301; street and phone are copied into
    // the trip as text.
    EXPECT_EQ(V.AbholAdrNr, 2);
    EXPECT_EQ(V.Strasse, QString("Südring 3"));
    EXPECT_EQ(V.Telefon, QString("030 9"));
    // a new trip shows the fax, an existing one does not
    EXPECT_TRUE(F.LabelFax->isVisibleTo(&F));
    Foto(F, "Vorgaenge");
    // The data read from the first window, marked as existing, goes into a second window to show
    // that a stored choice is found again.
    TAbholVorgang Alt = V;
    Alt.Neu = false;
    TFVorgang G;
    G.InitVorgang(Alt);
    EXPECT_FALSE(G.LabelFax->isVisibleTo(&G));
    EXPECT_FALSE(G.BtnAuftrag->isVisibleTo(&G));
    EXPECT_EQ(G.AdressWahl, 2) << "the stored choice by its place among those offered";
    EXPECT_EQ(G.LabelName->text(), QString("Lager Süd"));
}

TEST_P(VorgangFenster, TypedTimesAndTheListOfValidOnes)
{
    // One or two digits are hours, three are one hour digit and two minute digits, four are two of
    // each: 845 becomes 08:45 and 1715 becomes 17:15. A time that can't be read, such as 9:3,
    // gives an empty string. 17:10 passes unchanged because this step does not check the list of
    // valid times.
    struct Fall {
        const char *Getippt, *Ergebnis;
    } Faelle[] = {{"8", "08:00"},    {"845", "08:45"}, {"1715", "17:15"}, {"930", "09:30"},
                  {"12", "12:00"},   {"9:3", ""},      {"", ""},          {"17:10", "17:10"}};
    for (const Fall &C : Faelle)
        EXPECT_EQ(TFVorgang::NormiereZeit(C.Getippt), QString(C.Ergebnis)) << C.Getippt;

    TFVorgang F;
    F.InitVorgang(Neu(100));
    // Well formed and between 06:00 and 22:00, but not among the valid times, so OK shows the
    // message and the window does not finish with mrOk.
    F.ComboVon->setCurrentText("17:10");
    Antworten({Mit(mrOk)});
    F.BtnOKClick();
    EXPECT_EQ(Meldungen, QStringList{"Bitte geben Sie eine gültige Zeit im Bereich\nvon 06:00 bis 22:00 h ein!"});
    EXPECT_NE(F.result(), int(mrOk));
    // Typed without a colon; OK normalises it before checking, and it arrives in the trip as
    // 17:15.
    F.ComboVon->setCurrentText("1715");
    F.ComboBis->setCurrentText("");
    F.BtnOKClick();
    EXPECT_EQ(F.result(), int(mrOk));
    TAbholVorgang V;
    F.GetVorgangDaten(V);
    EXPECT_EQ(V.ZeitVon, Uhr(17, 15));
    EXPECT_EQ(V.ZeitBis, Uhr(0, 0)) << "an empty box is midnight";

    // a stored time off the list shows as it is and is asked for again on OK
    TAbholVorgang Alt = Neu(100);
    Alt.Neu = false;
    // Only this time is off the list; 12:00 is the usual start of a new trip. Opening the window
    // must not alter the stored value, so the refusal comes only on OK.
    Alt.ZeitVon = Uhr(7, 10);
    Alt.ZeitBis = Uhr(12, 0);
    TFVorgang G;
    G.InitVorgang(Alt);
    EXPECT_EQ(G.ComboVon->currentText(), QString("07:10"));
    Antworten({Mit(mrOk)});
    G.BtnOKClick();
    EXPECT_NE(G.result(), int(mrOk));
    EXPECT_EQ(Meldungen.size(), 1);
}

TEST_P(VorgangFenster, AStationAccountsTripMakesItsOrderOnce)
{
    TFVorgang F;
    // An account of this kind gets editable address fields in place of the customer's stored
    // addresses, because the pickup is at somebody else's place.
    F.InitVorgang(Neu(99008));
    EXPECT_TRUE(F.FreieAdresse);
    EXPECT_EQ(F.LabelKunde->text(), QString("Firma:"));
    EXPECT_TRUE(F.BtnAuftrag->isVisibleTo(&F));
    EXPECT_TRUE(F.EditName->isVisibleTo(&F));
    F.EditName->setText("Absender GmbH");
    F.EditStrasse->setText("Werkstr. 4");
    F.EditPlz->setText("10115");
    F.EditOrt->setText("Berlin");
    F.EditTelefon->setText("030 77");
    F.EditBemerkung->setText("Rampe 2");
    F.ComboVon->setCurrentText("09:00");
    F.ComboBis->setCurrentText("16:30");
    // The first number is taken by the row inserted below, so the button reports it and asks
    // again; the second one is free and becomes the order.
    QStringList Nummern{"000700000601", "000700000602"};
    Zeile("Vorgang", {{"AuftrNr", "000700000601"}, {"FaNr", 100}});
    // Hands out the numbers in turn. It returns an empty string once they run out, since takeFirst
    // must not be called on an empty list.
    VsNrEingabe = [&Nummern](int, const QString &) { return Nummern.isEmpty() ? QString() : Nummern.takeFirst(); };
    Antworten({Mit(mrOk)});
    F.BtnAuftragClick();
    EXPECT_EQ(Meldungen, QStringList{"Diese Auftragsnummer ist bereits vergeben !"});
    EXPECT_EQ(Geoeffnet, QStringList{"000700000602 ohne Kunde ändern"});
    EXPECT_EQ(F.LabelAuftrag->text(), QString("Auftrag: 000700000602"));
    // Disabled once the order exists, so the same window can't make a second one for this trip.
    EXPECT_FALSE(F.BtnAuftrag->isEnabled());
    TVorgang V;
    ASSERT_TRUE(Dm->LoadTVorgang("000700000602", V));
    EXPECT_EQ(V.FaNr, 99008);
    EXPECT_EQ(V.SendArtNr, 1);
    EXPECT_EQ(V.AuftrStation, 8);
    EXPECT_EQ(V.LiefStation, 8);
    // The station account becomes the recipient, with its second name line as the contact, while
    // the address typed into the window becomes the pickup side.
    EXPECT_EQ(V.LiefName, QString("Station Acht"));
    EXPECT_EQ(V.LiefAnsprech, QString("Disposition"));
    EXPECT_EQ(V.AbholName, QString("Absender GmbH"));
    EXPECT_EQ(V.Adresse, QString("Werkstr. 4"));
    EXPECT_EQ(V.ZeitVon, 9);
    // The order keeps whole hours only, so 16:30 is cut to 16.
    EXPECT_EQ(V.ZeitBis, 16);
    EXPECT_EQ(V.AbholAnweisung, QString("Rampe 2"));
    EXPECT_EQ(V.KurierId, 1);
    EXPECT_EQ(V.QOVStation, 7);

    // the trip with its order: the next press opens it without asking
    TAbholVorgang D;
    // The new order number travels back with the trip data; this is how a window opened later
    // knows that the order exists.
    F.GetVorgangDaten(D);
    EXPECT_EQ(D.AuftrNr, QString("000700000602"));
    D.Neu = false;
    TFVorgang G;
    G.InitVorgang(D);
    EXPECT_EQ(G.EditName->text(), QString("Absender GmbH"));
    Geoeffnet.clear();
    // The hook still refers to this list, so a number left in it after the press proves that none
    // was asked for.
    Nummern = {"000700000603"};
    G.BtnAuftragClick();
    EXPECT_EQ(Geoeffnet, QStringList{"000700000602 ohne Kunde ändern"});
    EXPECT_EQ(Nummern.size(), 1) << "no number asked for";
}

TEST_P(VorgangFenster, ATwelveDigitOrderNumberStaysWithAChangedTrip)
{
    Fahrt(1, 0, Tag(2025, 3, 5), {{"FaNr", 99008}, {"AuftrNr", "000700000601"}, {"FaName", "Absender"}});
    TFManifest B;
    B.FormShow();
    // Stopped so that no tick falls between selecting the row and changing the trip.
    B.Timer->stop();
    // AendereAnfahrt is called without naming a trip, so the row to change has to be made current
    // first.
    B.WarteGrid->setCurrentIndex(B.WarteModell->index(0, 0));
    Antworten({[](QDialog *D, DialogSeam::DialogRecord &) {
        auto *V = qobject_cast<TFVorgang *>(D);
        EXPECT_EQ(V->LabelAuftrag->text(), QString("Auftrag: 000700000601"));
        V->EditBemerkung->setText("geändert");
        V->BtnOKClick();
        // Returns the window's own result and not a fixed mrOk, so if OK were refused the change
        // would not pass for a confirmed one.
        return V->result();
    }});
    B.AendereAnfahrt(false);
    EXPECT_EQ(Wert(1, "AuftrNr").toString(), QString("000700000601"));
    EXPECT_EQ(Wert(1, "Bemerkung").toString(), QString("geändert"));
    // The name stored with the trip must survive the edit and not be overwritten by the account's
    // name, "Station Acht".
    EXPECT_EQ(Wert(1, "FaName").toString(), QString("Absender"));
    B.FormClose();
}

INSTANTIATE_DB_TEST_SUITE(VorgangFenster);

} // namespace
