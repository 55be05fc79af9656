#pragma once
// A station 7 with the orders of one evening (5 March 2015): the tables of the
// daily export, the carriers own network and UPS, the outbound folder in the
// test's temp folder, and the orders, scans and returns of the golden files.

#include "TestDb.h"

#include "base/NV_Datum.h"
#include "data/Globals.h"
#include "data/Schema.h"
#include "data/SettingsTabelle.h"
#include "data/exchange/ReplStempel.h"
#include "platform/dialogs/DialogSeam.h"
#include "platform/text/Codepage.h"
#include "records/Kuriere.h"
#include "records/UProduktListe.h"

#include <QDir>
#include <QFile>

class MeldungTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        for (const QString &b : SchemaStatements({"Vorgang", "AbholAdr", "PaketInfo", "ScanDat", "ScanBemerkung",
                                                  "Retouren", "Liefern", "Auslief", "PaketUPS", "Station", "PLZStat",
                                                  "PLZStatA", "LandKenn", "SettingExt", "VorgDiff", "RetourenLauf"}))
            Exec(b);
        SetzeUhr(QDateTime(QDate(2015, 3, 5), QTime(20, 0)));
        EigeneStatNr = 7;
        AktMaName = QString::fromUtf8("Jürgen");
        Dm->NetzSpaltenAktiv = true;
        Dm->NCLAktiv = false;
        Dm->SubStationListe.clear();
        HatSpalteVorgangFixed = HatSpalteVorgangHubProduktID = HatSpalteVorgangKepFeld = HatSpalteVorgangStatus =
            HatSpalteVersicherungsKosten = true;
        HatTabellePaketUPS = true;
        HatTabelleRetourenLauf = true;
        HatSpalteStationLinie = HatSpalteStationAbholLinie = true;
        AltVersionsZusatz = VersionsZusatz;
        VersionsZusatz.clear();
        OptScanExport = false;
        KundenModulAktiv = false;
        AltReplKennung = ReplKennung;
        ReplKennung.clear();
        SubPlzIndexGueltig = true;
        SettingPlz = "10115";
        SettingOrt = "Berlin";
        ResetReplStation();
        InitKurierGlobals();
        KurierListe = {KurierRec{1, "Wendrel", "WND", 7, 0, false}, KurierRec{512, "UPS", "UPS", 0, 0, false}};
        KurierAnzahl = KurierListe.size();
        KurierMaske = 513;
        ClearProduktRecListe(ProduktRecListe);
        AltToServerDir = ToServerDir;
        ToServerDir = Db->TempPath() + "/ToServer/";
        QDir().mkpath(ToServerDir);
    }
    void TearDown() override
    {
        SetzeUhr(QDateTime());
        ToServerDir = AltToServerDir;
        VersionsZusatz = AltVersionsZusatz;
        ReplKennung = AltReplKennung;
        KundenModulAktiv = false;
        OptScanExport = false;
        HatTabelleRetourenLauf = false;
        InitKurierGlobals();
        DbTest::TearDown();
    }

    static QDateTime Tag(int d, int h = 0, int m = 0) { return QDateTime(QDate(2015, 3, d), QTime(h, m)); }

    // An order of the own network with the given columns over a plain default.
    void Auftrag(const QString &AuftrNr, const QVariantMap &Extra)
    {
        QVariantMap W{{"AuftrNr", AuftrNr},   {"AuftrDat", Tag(5)},   {"FaNr", 12},          {"FaName", "Kunde"},
                      {"LiefName", "Empf"},   {"LiefAdr", "Weg 1"},   {"LiefLand", "D"},     {"LiefPlz", "12345"},
                      {"LiefOrt", "Ort"},     {"LiefDatAv", Tag(6)},  {"LiefZeitBis", 12},   {"LiefStation", 12},
                      {"SendArtNr", 5},       {"HubProduktID", -1},   {"KurierId", 1},       {"Anzahl", 1},
                      {"Gewicht", 1.0},       {"EigenesGebiet", 0},   {"Status", 0},         {"Art1", 1},
                      {"Art2", 0},            {"Sonderleistung", 0},  {"NNPreis", 0.0},      {"WWPreis", 0.0},
                      {"GefahrDM", 0.0},      {"NNZahlArt", 0},       {"Waehrung", 978},     {"AuftrStation", 7},
                      {"Tour", 1},            {"AuftragStatus", 0},   {"LiefZeitVon", 0}};
        for (auto it = Extra.constBegin(); it != Extra.constEnd(); ++it)
            W.insert(it.key(), it.value());
        Zeile("Vorgang", W);
    }
    void Scan(int Id, const QString &AuftrNr, int Art, int Paket, const QDateTime &Zeit, const QVariantMap &Extra = {})
    {
        QVariantMap W{{"ScanDatId", Id},        {"AuftrNr", AuftrNr}, {"ScanArtNr", Art},     {"Paket_Nr", Paket},
                      {"ScanDatumZeit", Zeit},  {"ScanDatum", QDateTime(Zeit.date(), QTime(0, 0))},
                      {"Paket_ZustandNr", 0},   {"ScanFiliale", 7},   {"Scan_MaNr", 3},       {"Scan_BeNr", 4},
                      {"Status", 0},            {"Status7", 0},       {"ScanReady", 0}};
        for (auto it = Extra.constBegin(); it != Extra.constEnd(); ++it)
            W.insert(it.key(), it.value());
        Zeile("ScanDat", W);
    }
    void Retoure(const QString &AuftrNr, int Paket, int Art, const QDateTime &Zeit, const QVariantMap &Extra)
    {
        QVariantMap W{{"AuftrNr", AuftrNr}, {"Paket_Nr", Paket},   {"ScanArtNr", Art},  {"ScanDatumZeit", Zeit},
                      {"Paket_ZustandNr", 0}, {"ScanFiliale", 7}, {"Scan_MaNr", 3},    {"Scan_BeNr", 4},
                      {"Status", 0},         {"ScanReady", 1},    {"EName", ""},       {"Art1", 1},
                      {"Art2", 0}};
        for (auto it = Extra.constBegin(); it != Extra.constEnd(); ++it)
            W.insert(it.key(), it.value());
        Zeile("Retouren", W);
    }

    // The evening of the golden files.
    void Fixture()
    {
        Zeile("Station", {{"StatNr", 7}, {"StatName", "Station Sieben"}, {"Linie", 17}, {"AbholLinie", 27}});
        Zeile("Station", {{"StatNr", 12}, {"StatName", QString::fromUtf8("Station Zwölf")}, {"Linie", 112},
                          {"AbholLinie", 212}});
        Zeile("PLZStat", {{"PLZ", 10115}, {"Land", "D"}, {"Ort", "Berlin"}, {"QOVZone", 3}, {"Zone", 1}});
        Zeile("PLZStat", {{"PLZ", 80331}, {"Land", "D"}, {"Ort", QString::fromUtf8("München")}, {"QOVZone", 0},
                          {"Zone", 4}});
        Zeile("PLZStat", {{"PLZ", 50667}, {"Land", "D"}, {"Ort", QString::fromUtf8("Köln")}, {"QOVZone", 5}});

        // two parcels with both scan kinds, a street with umlauts and ";"
        const QString A = "000700000001";
        Auftrag(A, {{"FaName", QString::fromUtf8("Müller & Söhne")}, {"LiefName", QString::fromUtf8("Jürgen Weiß")},
                    {"LiefAnsprech", QString::fromUtf8("Frau Öztürk")},
                    {"LiefAdr", QString::fromUtf8("Hauptstraße 1; Hinterhof")}, {"LiefPlz", "10115"},
                    {"LiefOrt", "Berlin"}, {"LiefAnweisung", "Bitte klingeln"}, {"Anzahl", 2}, {"Gewicht", 10.0},
                    {"HubProduktID", 9}, {"LiefTel", "030 123;45"}, {"Tour", 3}, {"ProjektNr", "P-1"},
                    {"Bemerkung", "Zerbrechlich"}, {"LiefName3", "2. OG"}, {"LiefHausNr", "1a"},
                    {"LiefZeitVon", 8}});
        Zeile("PaketInfo", {{"AuftrNr", A}, {"PaketNr", 1}, {"Gewicht", 4.0}, {"LaengeCM", 40}, {"BreiteCM", 30},
                            {"HoeheCM", 20}, {"RefPaketNr", "RP1"}});
        Scan(1, A, 1, 1, Tag(5, 9, 15));
        Scan(2, A, 2, 1, Tag(5, 17, 0), {{"Scan_MaNr", 5}});
        Scan(3, A, 2, 1, Tag(5, 18, 0), {{"Scan_MaNr", 6}, {"Paket_ZustandNr", 1}});
        Zeile("ScanBemerkung", {{"StationsNr", 7}, {"ScanDatId", 3}, {"Bemerkung", "Palette; oben"}});
        Scan(4, A, 1, 2, Tag(5, 9, 16), {{"ScanFiliale", 0}});
        Scan(5, A, 2, 2, Tag(5, 17, 1), {{"Scan_MaNr", 5}});

        // three parcels of 10 kg, parcel 1 with the whole weight: only a
        // line-haul scan, only a pick-up scan, no scan
        const QString B = "000700000002";
        Auftrag(B, {{"FaNr", QVariant()}, {"FaName", "Kunde ohne Nummer"}, {"LiefName", "Max Mustermann"},
                    {"LiefAdr", "Marienplatz 1"}, {"LiefPlz", "80331"}, {"LiefOrt", QString::fromUtf8("München")},
                    {"Anzahl", 3}, {"Gewicht", 10.0}, {"LiefZeitBis", 17}, {"WWPreis", 250.0}, {"Tour", QVariant()},
                    {"RefAuftragNr", "REF-9"}});
        Zeile("PaketInfo", {{"AuftrNr", B}, {"PaketNr", 1}, {"Gewicht", 10.0}});
        Scan(6, B, 2, 1, Tag(5, 18, 30), {{"Scan_MaNr", 4}, {"Scan_BeNr", 1}});
        Zeile("ScanBemerkung", {{"StationsNr", 7}, {"ScanDatId", 6}, {"Bemerkung", "Nachts gescannt"}});
        Scan(7, B, 1, 2, Tag(5, 10, 0));

        // another station's value shipment with its pick-up address
        const QString C = "001200000003";
        Auftrag(C, {{"FaNr", 99012}, {"FaName", QString::fromUtf8("Station Zwölf")},
                    {"LiefName", QString::fromUtf8("Weinhandel Ähre")}, {"LiefAdr", "Unter den Linden 5"},
                    {"LiefPlz", "10117"}, {"LiefOrt", "Berlin"}, {"SendArtNr", 21}, {"GefahrDM", 500.0},
                    {"WWPreis", 100.0}, {"Gewicht", 2.5}, {"LiefZeitBis", 10}, {"LiefStation", 7},
                    {"AuftrStation", 12}, {"Tour", 5}, {"Bemerkung", "Eilt"}, {"LiefZeitVon", 9}});
        Zeile("AbholAdr", {{"VScheinNr", C}, {"Name", QString::fromUtf8("Bäckerei Groß")},
                           {"Ansprech", QString::fromUtf8("Herr Maß")}, {"Adresse", QString::fromUtf8("Ringstraße 5")},
                           {"Land", "D"}, {"PLZ", "50667"}, {"Ort", QString::fromUtf8("Köln")}, {"DatumAv", Tag(5)},
                           {"ZeitVon", 8}, {"ZeitBis", 12}, {"QOVStation", 12}, {"AbholTel", "0221;99"},
                           {"AbholAnweisung", "Tor 2; klingeln"}, {"Name3", "Hinterhaus"}, {"HausNr", "5a"},
                           {"AbholKurier", 1}, {"Bemerkung", "Abholbemerkung"}});
        Scan(8, C, 1, 1, Tag(5, 11, 0), {{"ScanFiliale", 12}, {"Scan_MaNr", 9}, {"Scan_BeNr", 2}});
        Scan(9, C, 2, 1, Tag(5, 19, 0), {{"RetVersNr", "R1234567"}});

        // an order without scans: counted, no line
        Auftrag("000700000004", {{"LiefPlz", "99999"}});
    }

    // The returns of the golden file and their delivery rows.
    void Retouren()
    {
        for (int p : {1, 2})
            Zeile("Liefern", {{"Nr", p}, {"AuftrNr", "000700000001"}, {"PaketNr", p}, {"PaketAnzahl", 2},
                              {"FaName", QString::fromUtf8("Jürgen Weiß")}, {"FaAdr", "Hauptstr. 1; HH"},
                              {"FaLand", "D"}, {"FaPLZ", "10115"}, {"FaOrt", "Berlin"},
                              {"AuftrLieferDat", Tag(6)}, {"AuftrStation", 7}, {"PaketGewicht", p * 4.0},
                              {"AuftrLieferZeit", 12}, {"AuftrBemerkung", "x"}});
        const QString R1 = "R00700000011";
        Retoure(R1, 1, 1, Tag(5, 10, 0), {{"RefVS", "000700000001"}});
        Retoure(R1, 1, 2, Tag(5, 16, 0),
                {{"RefVS", "000700000001"}, {"Paket_ZustandNr", 1}, {"ScanFiliale", 12}, {"Scan_MaNr", 5},
                 {"Scan_BeNr", 6}, {"Status", 3}, {"EName", QString::fromUtf8("Frau Weiß")}, {"Art1", 2},
                 {"Art2", 1}});
        // no second scan yet
        Retoure("R00700000012", 1, 1, Tag(5, 10, 30), {{"RefVS", "000700000001"}});
        // the original has no delivery row; scanned the day before
        const QString R3 = "R00700000013";
        Retoure(R3, 2, 1, Tag(4, 11, 0), {{"RefVS", "000700000099"}, {"ScanFiliale", 12}, {"Scan_MaNr", 8},
                                          {"Scan_BeNr", 2}});
        Retoure(R3, 2, 2, Tag(4, 12, 0), {{"RefVS", "000700000099"}, {"Paket_ZustandNr", 2}, {"ScanFiliale", 12},
                                          {"Scan_MaNr", 9}, {"Scan_BeNr", 3}, {"Status", 1},
                                          {"EName", "Hinz; Kunz"}});
        // exported before
        Retoure("R00700000014", 1, 1, Tag(5, 13, 0), {{"RefVS", "000700000001"}, {"ScanReady", 2}});
        Retoure("R00700000014", 1, 2, Tag(5, 14, 0), {{"RefVS", "000700000001"}, {"ScanReady", 2}});
        // outside the range
        Retoure("R00700000015", 1, 1, Tag(3, 9, 0), {{"RefVS", "000700000001"}});
        Retoure("R00700000015", 1, 2, Tag(3, 10, 0), {{"RefVS", "000700000001"}});
    }

    static QByteArray Golden(const QString &Name)
    {
        QFile f(QStringLiteral(TRAMBEL_TEST_GOLDEN_DIR) + "/" + Name);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(fehlt)");
    }
    static QByteArray Inhalt(const QString &Datei)
    {
        QFile f(Datei);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The files of the outbound folder.
    QStringList Ausgang() const { return QDir(ToServerDir).entryList(QDir::Files, QDir::Name); }
    // Texts of the messages shown so far (windows left out).
    static QStringList Meldungen()
    {
        QStringList r;
        for (const auto &d : DialogSeam::Shown())
            if (!d.kind.startsWith("TF"))
                r << d.text;
        return r;
    }

    QString AltToServerDir, AltVersionsZusatz, AltReplKennung;
};
