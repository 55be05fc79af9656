// The order window's dates and hours: the delivery interval corrected, the
// delivery date and the delivery-day type following the pick-up date and the
// calendar, the date buttons and the pick-up hours.

#include "AuftragFixture.h"

namespace {

const QDate Mittwoch(2025, 3, 5);

class AuftragTermineTest : public AuftragTest {
protected:
    // An order of customer 4711 dated Datum, stored and opened; Produkt 1 shows the pick-up page.
    void Oeffne(int Produkt, const QDate &Datum = Mittwoch)
    {
        TVorgang V;
        Dm->ClearTVorgang(V);
        V.AuftrNr = "010000000150";
        V.FaNr = 4711;
        V.AuftrDat = QDateTime(Datum, QTime(0, 0));
        V.LiefDatAv = QDateTime(Datum.addDays(1), QTime(0, 0));
        V.LiefName = "Empfänger GmbH";
        V.LiefLand = "D";
        V.LiefPlz = "12345";
        V.LiefOrt = "Musterstadt";
        V.LiefStation = 100;
        V.KurierId = 1;
        V.AuftrStation = 100;
        V.SendArtNr = Produkt;
        V.Art2 = 0;
        ASSERT_TRUE(Dm->MakeNewVorgang(V, true));
        Zeigen();
        Antworten({});
        Tippe(V.AuftrNr);
        ASSERT_TRUE(F->AuftragOffen());
        Antworten({});
    }
    static QString Text(const QDate &D) { return D.toString("dd.MM.yyyy"); }
    QString SendeArt() const { return F->ComboBoxSendeArt->currentText(); }
    // Types Text into the box as the user does and leaves it.
    void Tippe(QComboBox *Box, const QString &Text)
    {
        Box->setFocus();
        Box->setEditText(Text);
        F->EditLiefAnweisung->setFocus();
    }
    using AuftragTest::Tippe;
};

TEST_P(AuftragTermineTest, TheDeliveryIntervalIsCorrected)
{
    // product 0 asks for a window of 3 hours in the own network
    ProduktListenRec P;
    P.KurierID = 1;
    P.ProduktID = 0;
    P.ZeitFenster = 3;
    ProduktRecListe = {P};
    Oeffne(0);
    // the message box records its lines joined by line feeds
    const QString Zeit = "Ungültige Zustellzeit!\nDas Lieferintervall wird korrigiert !";
    const QString Fenster = "Ungültiges Zeitfenster!\nDas Lieferintervall wird korrigiert !";
    struct Fall {
        int Kurier, Von, Bis, NeuVon, NeuBis;
        QString Meldung;
    };
    const QList<Fall> Faelle = {
        {2, 15, 10, 15, 16, Zeit},  {2, 15, 14, 13, 14, Zeit},   {1, 9, 10, 9, 12, Fenster},
        {1, 14, 15, 12, 15, Fenster}, {1, 0, 5, 0, 5, {}},        {2, 9, 10, 9, 10, {}},
        {1, 9, 12, 9, 12, {}},        {2, 23, 10, 22, 23, Zeit}, // a corrected hour stays within the day
    };
    for (const Fall &C : Faelle) {
        TVorgang V = F->VRec;
        V.KurierId = C.Kurier;
        V.SendArtNr = 0;
        V.LiefZeitVon = C.Von;
        V.LiefZeitBis = C.Bis;
        Antworten({});
        EXPECT_EQ(F->PruefeLieferintervall(V), C.Meldung.isEmpty()) << C.Von << "-" << C.Bis;
        EXPECT_EQ(V.LiefZeitVon, C.NeuVon) << C.Von << "-" << C.Bis;
        EXPECT_EQ(V.LiefZeitBis, C.NeuBis) << C.Von << "-" << C.Bis;
        EXPECT_EQ(Gezeigt(), C.Meldung.isEmpty() ? QStringList() : QStringList{C.Meldung}) << C.Von << "-" << C.Bis;
        if (!C.Meldung.isEmpty()) {
            EXPECT_EQ(F->ComboBoxTerminBis->currentText(), QString::number(C.NeuBis));
            EXPECT_EQ(F->ComboBoxTerminBis->currentIndex(), F->ComboBoxTerminBis->findText(QString::number(C.NeuBis)));
        }
    }

    // leaving the earliest hour corrects the record and the boxes
    F->VRec.KurierId = 2;
    F->ComboBoxTerminVon->setCurrentIndex(F->ComboBoxTerminVon->findText("8"));
    Antworten({});
    Tippe(F->ComboBoxTerminBis, "10");
    Tippe(F->ComboBoxTerminVon, "15");
    EXPECT_EQ(Gezeigt(), QStringList{Zeit});
    EXPECT_EQ(F->VRec.LiefZeitVon, 15);
    EXPECT_EQ(F->VRec.LiefZeitBis, 16);
    EXPECT_EQ(F->ComboBoxTerminBis->currentText(), QString("16"));
    EXPECT_TRUE(F->Geaendert);

    // a non-standard hour needs a yes, a text that is no hour is refused
    Antworten({Mit(mrNo)});
    Tippe(F->ComboBoxTerminBis, "19");
    ASSERT_EQ(Gezeigt().size(), 1);
    EXPECT_TRUE(Gezeigt()[0].startsWith("Der eingegebene Termin von 19h gehört nicht zu den Standardzeiten."));
    EXPECT_EQ(F->ComboBoxTerminBis->currentText(), QString("16"));
    EXPECT_EQ(F->VRec.LiefZeitBis, 16);
    Antworten({Mit(1)});
    Tippe(F->ComboBoxTerminVon, "abc");
    EXPECT_EQ(Gezeigt(), QStringList{"Sie dürfen nur ganze Stunden eingeben !"});
    EXPECT_EQ(F->ComboBoxTerminVon->currentText(), QString("15"));
    Antworten({Mit(mrYes)});
    Tippe(F->ComboBoxTerminBis, "19");
    EXPECT_EQ(F->VRec.LiefZeitBis, 19);
}

TEST_P(AuftragTermineTest, DeliveryDateAndDeliveryDayType)
{
    const QString Geaendert = "Das Lieferdatum wurde auf den %1 geändert !";
    const QString Korrigiert = "Die Sendeart wurde korrigiert !";
    struct Fall {
        const char *Was;
        int Produkt;
        QDate AuftrDat, Abhol, Liefer;
        bool Feiertag;
        QDate NeuLiefer;
        QString NeuArt;
        bool ArtMeldung;
    };
    const QDate Fr(2025, 3, 7), Sa(2025, 3, 8), So(2025, 3, 9), Mo(2025, 3, 10);
    const QDate ErsterMai(2025, 5, 1);
    const QList<Fall> Faelle = {
        {"Saturday pick-up, Sunday delivery", 1, Fr, Sa, So, false, Mo, "Sa auf Mo (SaM)", true},
        {"Sunday pick-up, Monday delivery", 1, Fr, So, Mo, false, Mo, "So auf Mo (SoM)", true},
        {"delivery on the pick-up day", 1, Mittwoch, Mittwoch, Mittwoch, false, Mittwoch.addDays(1), "Standard", false},
        {"a plain Saturday delivery", 0, Fr, {}, Sa, false, Sa, "Samstag Zustellung", true},
        {"a Day product on its pick-up day", 10, Mittwoch, {}, Mittwoch, false, Mittwoch, "Standard", false},
        {"a holiday from the date button", 0, Mittwoch, {}, ErsterMai, true, ErsterMai, "Feiertag Zustellung", true},
        {"a holiday of a type change", 0, Mittwoch, {}, ErsterMai, false, ErsterMai, "Standard", false},
    };
    for (const Fall &C : Faelle) {
        Exec("DELETE FROM Vorgang");
        Exec("DELETE FROM AbholAdr");
        F->ClearAuftrag(true);
        Oeffne(C.Produkt, C.AuftrDat);
        if (C.Abhol.isValid()) {
            ASSERT_TRUE(F->AbholSeiteSichtbar()) << C.Was;
            F->AbDatum->setText(Text(C.Abhol));
        }
        F->LiefDatum->setText(Text(C.Liefer));
        F->ComboBoxSendeArt->setCurrentIndex(0);
        Antworten({});
        F->Geaendert = false;
        F->PruefeTermine(C.Feiertag);
        EXPECT_EQ(F->LiefDatum->text(), Text(C.NeuLiefer)) << C.Was;
        EXPECT_EQ(SendeArt(), C.NeuArt) << C.Was;
        QStringList Erwartet;
        if (C.NeuLiefer != C.Liefer)
            Erwartet << Geaendert.arg(Text(C.NeuLiefer));
        if (C.ArtMeldung)
            Erwartet << Korrigiert;
        EXPECT_EQ(Gezeigt(), Erwartet) << C.Was;
        EXPECT_EQ(F->Geaendert, !Erwartet.isEmpty()) << C.Was;
    }

    // a pick-up date before the order date is raised to it
    Exec("DELETE FROM Vorgang");
    F->ClearAuftrag(true);
    Oeffne(1);
    F->AbDatum->setText(Text(Mittwoch.addDays(-5)));
    F->LiefDatum->setText(Text(Mittwoch.addDays(1)));
    F->PruefeTermine(false);
    EXPECT_EQ(F->AbDatum->text(), Text(Mittwoch));
    EXPECT_EQ(Gezeigt(), QStringList{"Das Abholdatum wurde auf den 05.03.2025 geändert !"});
}

TEST_P(AuftragTermineTest, DateButtons)
{
    Oeffne(1);
    // a pick-up date before the order date is refused
    Antworten({Kalender(Mittwoch.addDays(-1)), Mit(1)});
    F->AbBitBtnDatum->click();
    EXPECT_EQ(Gezeigt(), QStringList({"TFKalend", "Ungültiges Datum !"}));
    EXPECT_EQ(F->AbDatum->text(), Text(Mittwoch));
    // a later one moves the delivery date to the next delivery day after it
    Antworten({Kalender(QDate(2025, 3, 6))});
    F->AbBitBtnDatum->click();
    EXPECT_EQ(F->AbDatum->text(), QString("06.03.2025"));
    EXPECT_EQ(F->LiefDatum->text(), QString("07.03.2025"));
    EXPECT_EQ(Gezeigt(), QStringList({"TFKalend", "Das Lieferdatum wurde auf den 07.03.2025 geändert !"}));
    EXPECT_TRUE(F->Geaendert);
    // a holiday picked as delivery date selects the holiday delivery
    Antworten({Kalender(QDate(2025, 5, 1))});
    F->BitBtnLiefDatum->click();
    EXPECT_EQ(F->LiefDatum->text(), QString("01.05.2025"));
    EXPECT_EQ(SendeArt(), QString("Feiertag Zustellung"));
    // cancelled, nothing changes
    Antworten({Mit(mrCancel)});
    F->BitBtnLiefDatum->click();
    EXPECT_EQ(F->LiefDatum->text(), QString("01.05.2025"));
}

TEST_P(AuftragTermineTest, PickupHours)
{
    Oeffne(1);
    struct Fall {
        QComboBox *Box;
        const char *Von, *Bis, *NeuBis;
        bool Fehler;
    };
    const QList<Fall> Faelle = {
        {F->AbZeitVon, "20", "18", "22", false}, // two hours later
        {F->AbZeitVon, "21", "18", "22", false}, // the last hour of the list
        {F->AbZeitBis, "12", "10", "12", true},  // the latest hour left before the earliest
        {F->AbZeitVon, "9", "17", "17", false},
    };
    for (const Fall &C : Faelle) {
        F->AbZeitVon->setCurrentIndex(F->AbZeitVon->findText(C.Von));
        F->AbZeitBis->setCurrentIndex(F->AbZeitBis->findText(C.Bis));
        Antworten({Mit(1)});
        F->AbZeitVonExit(C.Box);
        EXPECT_EQ(F->AbZeitBis->currentText(), QString(C.NeuBis)) << C.Von << "-" << C.Bis;
        EXPECT_EQ(Gezeigt(), C.Fehler ? QStringList{"Die eingegebene Zeitspanne ist ungültig !"} : QStringList())
            << C.Von << "-" << C.Bis;
    }
}

} // namespace

INSTANTIATE_DB_TEST_SUITE(AuftragTermineTest);
