// The product rule check against the limits of the product list.
#include "prices/UProduktRegeln.h"
#include "records/UProduktListe.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

class ProduktRegeln : public ::testing::Test {
protected:
    void SetUp() override
    {
        ClearProduktRecListe(ProduktRecListe);
        ProduktListenRec r;
        r.ProduktID = 27;
        r.MinTermin = 10;
        r.MaxTermin = 1200;
        r.MaxAnzahl = 1;
        r.MaxGewicht = 20;
        ProduktRecListe << r;
        ProduktListenRec w;
        w.ProduktID = 28;
        w.ZeitFenster = 4;
        ProduktRecListe << w;
    }
    void TearDown() override { ClearProduktRecListe(ProduktRecListe); }
};

TEST_F(ProduktRegeln, EachLimitAndItsSentence)
{
    const QString Nach = "\r\n";
    struct Fall {
        int Produkt, Von, Bis, Anzahl;
        double Gewicht;
        QString Text;
    } Faelle[] = {
        {27, 10, 12, 1, 20.0, ""}, // every limit kept, 20 kg exactly
        {27, 8, 12, 1, 1, "Lieferzeit frühestens ab 10:00"},
        {27, 0, 12, 1, 1, ""}, // no "from": the earliest time passes
        {27, 11, 1400, 1, 1, "Lieferzeit bis max. 12:00"},
        {27, 1000, 12, 1, 1, ""}, // 10:00 against 10 h, 12 h against 12:00: one unit
        {27, 8, 18, 1, 1, "Lieferzeit frühestens ab 10:00" + Nach + "Lieferzeit bis max. 12:00"},
        {27, 10, 12, 2, 1, "Max. 1 Paket(e) erlaubt"},
        {27, 10, 12, 1, 25.5, "Max. " + QLocale().toString(20.0, 'f', 1) + " gk erlaubt"},
        {28, 9, 12, 1, 1, "Zeitfenster für Lieferzeit mindestens 4h"},
        {28, 8, 12, 1, 1, ""},
        {28, 930, 1330, 1, 1, ""},
        {28, 930, 13, 1, 1, "Zeitfenster für Lieferzeit mindestens 4h"},
        {26, 9, 12, 5, 99, ""}, // not in the list: zero limits
        {26, 12, 9, 1, 1, "Zeitfenster für Lieferzeit mindestens 0h"},
    };
    for (const Fall &f : Faelle) {
        QString Text = "alt";
        const bool Ok = CheckProduktRegeln(f.Produkt, f.Von, f.Bis, f.Anzahl, f.Gewicht, Text);
        EXPECT_EQ(Text, f.Text) << f.Produkt << ": " << f.Von << "-" << f.Bis;
        EXPECT_EQ(Ok, f.Text.isEmpty());
    }
}

TEST_F(ProduktRegeln, WeightWithoutThousandsSeparator)
{
    const QLocale Vorher;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    ProduktRecListe[0].MaxGewicht = 1500;
    QString Text;
    EXPECT_FALSE(CheckProduktRegeln(27, 10, 12, 1, 2000, Text));
    QLocale::setDefault(Vorher);
    EXPECT_EQ(Text, "Max. 1500,0 gk erlaubt");
}

// Limits and order times in hours (below 24) and hhmm compare in minutes.
TEST(ProduktRegelnMinuten, HoursAndHhmmInOneUnit)
{
    ClearProduktRecListe(ProduktRecListe);
    ProduktListenRec r;
    r.ProduktID = 27;
    r.MinTermin = 1000;
    r.MaxTermin = 1430;
    ProduktRecListe << r;
    struct Fall {
        int Von, Bis;
        QString Text;
    } Faelle[] = {
        {11, 14, ""},                                 // 11:00 after 10:00, 14:00 before 14:30
        {10, 1430, ""},
        {1000, 1429, ""},
        {9, 14, "Lieferzeit frühestens ab 10:00"},
        {959, 14, "Lieferzeit frühestens ab 10:00"},
        {11, 15, "Lieferzeit bis max. 14:30"},
        {11, 1431, "Lieferzeit bis max. 14:30"},
    };
    for (const Fall &f : Faelle) {
        QString Text;
        EXPECT_EQ(CheckProduktRegeln(27, f.Von, f.Bis, 1, 1, Text), f.Text.isEmpty()) << f.Von << "-" << f.Bis;
        EXPECT_EQ(Text, f.Text) << f.Von << "-" << f.Bis;
    }
    ClearProduktRecListe(ProduktRecListe);
}

} // namespace
