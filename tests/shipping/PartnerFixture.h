/*
 * Gives tests of the partner exports a filled station database, carrier settings and an output
 * folder for each partner. Auftraege writes the two orders for one carrier, Kategorie then opens
 * the query that selects them, and Lauf supplies the matching run with a step counter. Dateien,
 * DbfText and GoldenText serve to compare what was written. Carrier list, station names and target
 * folders are globals, so SetUp must run before an export, and TearDown puts the target folders
 * and PartnerDienste back.
 */
#pragma once
// The partner exports' evening at station 7 (5 March 2015): an own order of
// three parcels (umlauts, ";" and "&" in its texts, one parcel without
// weight, one without a parcel row) and another station's order of one light
// parcel with cash on delivery and a pick-up address abroad, handed to the
// carrier of each test; the partners' tables, settings and folders.

#include "../data/shipping/MeldungFixture.h"

#include "data/SettingsTabelle.h"
#include "data/shipping/VersandEinstellungen.h"
#include "records/UProdukt.h"
#include "shipping/PartnerExport.h"

#include <QProcess>
#include <QWidget>

class PartnerTest : public MeldungTest {
protected:
    void SetUp() override
    {
        MeldungTest::SetUp();
        for (const QString &b : SchemaStatements({"KepTalon", "HspTalon", "TransTalon", "EtlPLZ", "IloPLZ", "KepPLZ",
                                                  "NCLPLZ", "DeKuRouting", "DeKuAuftrag", "StationExt"}))
            Exec(b);
        // Each carrier number is a single bit, so that KurierMaske can hold them all: the sum is
        // 959, which is 1023 without the unused 64. A carrier added here must also go into the
        // mask, and KurierKEP and KurierTrans must match their entries.
        KurierListe = {KurierRec{1, "Wendrel", "WND", 7, 0, false},      KurierRec{2, "Hestrup", "HSP", 315, 0, false},
                       KurierRec{4, "ETL", "ETL", 0, 0, false},          KurierRec{8, "NCL", "NCL", 0, 0, false},
                       KurierRec{16, "KEP", "KEP", 0, 0, false},         KurierRec{32, "trans-o-flex", "TOF", 0, 0, false},
                       KurierRec{128, "ILO", "ILO", 0, 0, false},        KurierRec{256, "Der Kurier", "DeKu", 0, 0, false},
                       KurierRec{512, "UPS", "UPS", 0, 0, false}};
        KurierAnzahl = KurierListe.size();
        KurierMaske = 1 + 2 + 4 + 8 + 16 + 32 + 128 + 256 + 512;
        KurierKEP = 16;
        KurierTrans = 32;
        EtlBelegPraefix = "ETL";
        IloBelegPraefix = "ILO";
        SettingName = "Station Sieben";
        SettingStrasse = "Hauptweg 7";
        SettingTel = "030 777";
        EigenerStatName = "Station Sieben";
        // Maps the carrier plate code to the two-letter code, D to DE. CH is the one country
        // outside the EU, for tests that deliver there.
        Zeile("LandKenn", {{"LandKuerz", "D"}, {"ISO2", "DE"}, {"EU", 1}});
        Zeile("LandKenn", {{"LandKuerz", "A"}, {"ISO2", "AT"}, {"EU", 1}});
        Zeile("LandKenn", {{"LandKuerz", "CH"}, {"ISO2", "CH"}, {"EU", 0}});
        Zeile("LandKenn", {{"LandKuerz", "F"}, {"ISO2", "FR"}, {"EU", 1}});
        Ordner = Db->TempPath() + "/partner/";
        // mkpath also creates the parent folder, so "partner/" itself needs no call.
        for (const char *o : {"HSP", "ETL", "ILO", "NCL", "KEP", "TOF", "UPS", "DEKU"})
            QDir().mkpath(Ordner + o);
        // Must be read before the assignments below overwrite the globals. TearDown restores by
        // position, so the order here and there has to stay the same.
        AltOrdner = {ToServerHestrup, ToServerETL, ToServerILO, ToServerNCL, ToServerTrans};
        ToServerHestrup = Ordner + "HSP/";
        ToServerETL = Ordner + "ETL/";
        ToServerILO = Ordner + "ILO/";
        ToServerNCL = Ordner + "NCL/";
        ToServerTrans = Ordner + "TOF/";
        PartnerDienste = TPartnerDienste();
    }
    void TearDown() override
    {
        // Drops whatever services a test has put in, so that they do not reach the next test.
        PartnerDienste = TPartnerDienste();
        // value() gives an empty string where the list is too short, so TearDown does not fail
        // when SetUp stopped before filling it.
        ToServerHestrup = AltOrdner.value(0);
        ToServerETL = AltOrdner.value(1);
        ToServerILO = AltOrdner.value(2);
        ToServerNCL = AltOrdner.value(3);
        ToServerTrans = AltOrdner.value(4);
        MeldungTest::TearDown();
    }

    // The carrier's SettingExt row with values 1..n.
    void Einstellungen(int Kurier, const QStringList &Werte)
    {
        QVariantMap W{{"KurierID", Kurier}, {"AnzahlFelder", Werte.size()}};
        // Column numbers start at 1 and have two digits: the first value goes to FeldWert01, the
        // tenth to FeldWert10.
        for (int i = 0; i < Werte.size(); ++i)
            W.insert(QString("FeldWert%1").arg(i + 1, 2, 10, QChar('0')), Werte[i]);
        Zeile("SettingExt", W);
    }

    // The first four digits match the stations: 0007 for the own order, 0012 for the one with
    // AuftrStation 12.
    static inline const QString Eigen = "000700000021", Fremd = "001200000022";
    // The two orders of the evening for the carrier, delivered to LandEigen / LandFremd.
    void Auftraege(int Kurier, const QString &LandEigen = "D", const QString &PlzEigen = "10115",
                   const QString &LandFremd = "D", const QString &PlzFremd = "10117")
    {
        // Three parcels are announced but only two get a PaketInfo row below. The volume weight
        // 12.0 is above the weight 9.0, so the two cannot be mixed up unnoticed.
        Auftrag(Eigen, {{"KurierId", Kurier}, {"LiefName", QString::fromUtf8("Müller & Söhne")},
                        {"LiefAnsprech", ""}, {"LiefAdr", QString::fromUtf8("Hauptstraße 1; Hof")},
                        {"LiefLand", LandEigen}, {"LiefPlz", PlzEigen}, {"LiefOrt", "Frankfurt am Main"},
                        {"LiefTel", ""}, {"LiefAnweisung", "Bitte klingeln"}, {"Anzahl", 3}, {"Gewicht", 9.0},
                        {"VolGew", 12.0}, {"LiefZeitVon", 8}, {"LiefZeitBis", 12}, {"RefAuftragNr", "REF-1"},
                        {"LiefName3", "2. OG"}, {"TxLiefStation", "BER"}, {"HubProduktID", 3},
                        {"Bemerkung", "Zerbrechlich"}, {"LiefStation", 12}});
        Zeile("PaketInfo", {{"AuftrNr", Eigen}, {"PaketNr", 1}, {"Gewicht", 0.0}, {"LaengeCM", 40}, {"BreiteCM", 30},
                            {"HoeheCM", 20}, {"RefPaketNr", "RP1"}});
        // The reverse of parcel 1: it has a weight, but LaengeCM is 0 and its size stands in the
        // Ist columns.
        Zeile("PaketInfo", {{"AuftrNr", Eigen}, {"PaketNr", 2}, {"Gewicht", 2.5}, {"LaengeCM", 0}, {"LaengeIst", 25},
                            {"BreiteIst", 15}, {"HoeheIst", 10}});
        // Sonderleistung 2048 is 0x800, the cash on delivery bit, and goes with the amount in
        // NNPreis. The ";" in the telephone number would split a field in a semicolon-separated
        // file.
        Auftrag(Fremd, {{"KurierId", Kurier}, {"FaNr", 99012}, {"FaName", QString::fromUtf8("Station Zwölf")},
                        {"LiefName", QString::fromUtf8("Weinhandel Ähre")}, {"LiefAnsprech", QString::fromUtf8("Herr Maß")},
                        {"LiefAdr", "Unter den Linden 5"}, {"LiefLand", LandFremd}, {"LiefPlz", PlzFremd},
                        {"LiefOrt", "Hamburg Postfach 12"}, {"LiefTel", "030;123"}, {"Anzahl", 1},
                        {"Gewicht", 0.4}, {"NNPreis", 12.5}, {"Sonderleistung", 2048}, {"LiefZeitBis", 10},
                        {"AuftrStation", 12}, {"Art2", 1}, {"HubProduktID", 10}, {"LiefStation", 7}});
        // Tied to the order by VScheinNr. The pick-up country stays F, whatever LandFremd says.
        Zeile("AbholAdr", {{"VScheinNr", Fremd}, {"Name", QString::fromUtf8("Bäckerei Groß")}, {"Ansprech", ""},
                           {"Adresse", QString::fromUtf8("Ringstraße 5")}, {"Land", "F"}, {"PLZ", "75001"},
                           {"Ort", "Paris/Cedex 01"}, {"DatumAv", Tag(5)}, {"ZeitVon", 8}, {"ZeitBis", 12},
                           {"QOVStation", 12}, {"AbholTel", "0033 1"}, {"AbholAnweisung", "Tor 2"},
                           {"Name3", "Hinterhaus"}, {"AbholKurier", 1}});
    }

    // The category query of the carrier for 5 March, open.
    std::unique_ptr<TQuery> Kategorie(int Kurier)
    {
        // The query reads its rows on Open, so the orders must be written first. The caller owns
        // it and must let it go before the database is torn down.
        auto Q = std::make_unique<TQuery>();
        Q->SetDatabaseName(Dm->DatabaseTWName);
        Dm->SetzeMeldungBereichSql(*Q, Kurier, QDate(2015, 3, 5), QDate(2015, 3, 5));
        Q->Open();
        return Q;
    }
    TPartnerLauf Lauf()
    {
        TPartnerLauf L;
        L.BisDatum = QDate(2015, 3, 5);
        // The callback holds this fixture, so a run must not outlive the test. Schritte starts at
        // 0 for each test, as gtest creates a new fixture object every time.
        L.Schritt = [this] { ++Schritte; };
        return L;
    }
    QStringList Dateien(const QString &Unterordner) const
    {
        // Hidden files are listed too, so a left-over dot file shows up; sorting by name makes the
        // list comparable.
        return QDir(Ordner + Unterordner).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
    // A dBase table read back by dbfread: its fields, then one line per row.
    static QString DbfText(const QString &Datei)
    {
        QProcess P;
        P.start("/usr/bin/python3", {QStringLiteral(TRAMBEL_SHIPPING_FIXTURES) + "/dbf_text.py", Datei});
        P.waitForFinished(30000);
        // Error output is appended, so a failing script shows its message in the comparison. If
        // python3 cannot be started, the text is empty.
        return QString::fromUtf8(P.readAllStandardOutput()) + QString::fromUtf8(P.readAllStandardError());
    }
    static QString GoldenText(const QString &Name) { return QString::fromUtf8(Golden(Name)); }
    // What a run wrote, beside its golden file: with $TRAMBEL_AUSGABE_ORDNER
    // set, a copy goes there to be looked at.
    static QByteArray Ausgabe(const QString &Name, const QByteArray &Ist)
    {
        const QString Ziel = qEnvironmentVariable("TRAMBEL_AUSGABE_ORDNER");
        if (!Ziel.isEmpty()) {
            QFile F(Ziel + "/" + Name);
            if (F.open(QIODevice::WriteOnly))
                F.write(Ist);
        }
        // Returned unchanged, so the call can stand inside a comparison whether or not the
        // variable is set.
        return Ist;
    }
    // A look at a window: with $TRAMBEL_BILDSCHIRMFOTO naming a folder (run
    // under Xvfb), the window's picture goes there as <Name>.png.
    static void Foto(QWidget *Fenster, const QString &Name)
    {
        const QString Ziel = qEnvironmentVariable("TRAMBEL_BILDSCHIRMFOTO");
        // grab() renders the widget into a picture itself; without the variable nothing is drawn
        // or written.
        if (!Ziel.isEmpty())
            Fenster->grab().save(Ziel + "/" + Name + ".png");
    }

    // Ends in "/", since folder names are appended directly.
    QString Ordner;
    QStringList AltOrdner;
    int Schritte = 0;
};
