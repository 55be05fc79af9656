/*
 * Prepares a database and the global carrier state for tests that ask DM about partner carriers.
 * SetUp runs the base fixture, creates the extra tables, loads ten carriers into the globals and
 * then inserts the rows, so a test starts with both sides filled. The tables and globals belong
 * together: a carrier bit such as 4 is the KurierId in the station rows and also part of
 * KurierMaske. A test may take a carrier away with OhneKurier, and because that changes globals
 * rather than the fixture object, TearDown initialises them again before the base cleans up.
 */
#pragma once
// The price fixture with the partner carriers: every carrier of the network in
// the carrier list and the partner postcode tables, station and setting tables
// of the set-up script, filled with one small destination per carrier.

#include "PreisFixture.h"

#include "data/TDM.h"
#include "records/Kuriere.h"

class PartnerTest : public PreisTest {
protected:
    void SetUp() override
    {
        // Has to come first: the rows below also go into PLZStat and PLZStatA, which are not among
        // the tables created here.
        PreisTest::SetUp();
        for (const QString &s :
             SchemaStatements({"HspPLZ", "EtlPLZ", "IloPLZ", "NCLPLZ", "KepPLZ", "TransPLZ", "DeKuRouting",
                               "StationExt", "SettingExt", "Station", "LandKenn", "ScanDat", "DeKuPool",
                               "DeKuAuftrag", "HspTalon", "TransTalon", "Produkte", "PreisTab", "PLZZonen"}))
            Exec(s);
        AlleKuriere();
        // Germany, postcode 01234 (stored as the number 1234 in PLZStat)
        Zeile("PLZStat", {{"PLZ", 1234}, {"Land", "D"}, {"Ort", "Dresden"}, {"Zone", 1}, {"Station", 120},
                          {"Tour", 3}, {"Kuriere", 5}});
        // A known postcode with no carrier at all, which is a different case from a postcode
        // without a row: the first brings up a message, the second does not.
        Zeile("PLZStat", {{"PLZ", 23456}, {"Land", "D"}, {"Ort", "Kiel"}, {"Zone", 2}, {"Station", 230},
                          {"Kuriere", 0}});
        Zeile("PLZStatA", {{"PLZ", "1010"}, {"Land", "A"}, {"Ort", "Wien"}, {"Zone", 1}, {"Station", 0},
                           {"Kuriere", 2}});
        // The range bounds are five-digit texts, so an unpadded "1234" sorts after "01999" and
        // falls outside the range.
        Zeile("HspPLZ", {{"Land", "D"}, {"PLZVon", "01000"}, {"PLZBis", "01999"}, {"ZielKurier", 210},
                         {"HspStation", 77}});
        // 30 December 1899 is the zero date of time-only values; only the hours 12 and 10 matter.
        Zeile("EtlPLZ", {{"Land", "D"}, {"PLZVon", "01000"}, {"PLZBis", "01999"}, {"Routing", "123 ABC"},
                         {"Preis", 5.0}, {"LiefZeitBis1", QDateTime(QDate(1899, 12, 30), QTime(12, 0))},
                         {"LiefZeitBis2", QDateTime(QDate(1899, 12, 30), QTime(10, 0))}});
        Zeile("EtlPLZ", {{"Land", "D"}, {"PLZVon", "20000"}, {"PLZBis", "20999"}, {"Routing", "1X3"}, {"Preis", 9.0}});
        Zeile("IloPLZ", {{"Land", "D"}, {"PLZVon", "01000"}, {"PLZBis", "01999"}, {"Routing", "A5B-77"},
                         {"Preis", 2.5}});
        Zeile("NCLPLZ", {{"Land", "D"}, {"PLZVon", "01000"}, {"PLZBis", "01999"}, {"Routing", 44}, {"Zone", 2}});
        Zeile("NCLPLZ", {{"Land", "D"}, {"PLZVon", "20000"}, {"PLZBis", "20999"}, {"Routing", 45}, {"Zone", 5}});
        // "0900" stands for hour 9, and the empty Lieferzeit makes the second hour 9 as well.
        Zeile("KepPLZ", {{"Land", "D"}, {"PLZVon", "01000"}, {"PLZBis", "01999"}, {"Station", " 17 "},
                         {"Linie", "L9"}, {"Preis", 5.5}, {"Normal", "0900"}, {"Lieferzeit", ""}});
        Zeile("KepPLZ", {{"Land", "D"}, {"PLZVon", "20000"}, {"PLZBis", "20999"}, {"Station", "x"}, {"Preis", 9.0},
                         {"Normal", ""}, {"Lieferzeit", "1130"}});
        Zeile("TransPLZ", {{"Land", "D"}, {"PLZVon", "01000"}, {"PLZBis", "01999"}, {"StatID", 66},
                           {"Routing", "T66"}, {"LandNr", 49}});
        Zeile("DeKuRouting", {{"Land", "D"}, {"PLZ", "01234"}, {"Depot", "150"}, {"Tour", "0815"}, {"Routing", "R150"},
                              {"Zone", "B"}, {"Insel", 0}, {"NormTermin", "1200"}, {"MinTermin", "1601"}});
        // This table holds the ISO code AT where PLZStatA has A, so a lookup for Austria must
        // translate the country first.
        Zeile("DeKuRouting", {{"Land", "AT"}, {"PLZ", "1010"}, {"Depot", "7"}, {"Tour", "12"}, {"Routing", "RW"},
                              {"Zone", "C"}, {"Insel", 0}});
        Zeile("DeKuRouting", {{"Land", "AT"}, {"PLZ", "2000"}, {"Depot", "8"}, {"Tour", "13"}, {"Zone", "A"},
                              {"Insel", 1}});
        Zeile("Station", {{"StatNr", 42}, {"StatName", "Kassel"}, {"StatTelefon", "0561 1"}, {"StatFax", ""}});
        Zeile("Station", {{"StatNr", 100}, {"StatName", "Eigene Station"}, {"StatTelefon", "030 1"},
                          {"StatFax", "030 2"}});
        Zeile("Station", {{"StatNr", 120}, {"StatName", "Dresden"}, {"StatTelefon", ""}, {"StatFax", "0351 9"}});
        Zeile("StationExt", {{"KurierId", 4}, {"StatNr", "123"}, {"StatName", "Leipzig ETL"},
                             {"StatTelefon", "0341 5"}, {"StatFax", "0341 6"}});
        // StatKennung and StatNr differ on purpose: code 044 leads to station 144 and back.
        Zeile("StationExt", {{"KurierId", 8}, {"StatNr", "144"}, {"StatKennung", "044"}, {"StatName", "NCL Nord"}});
        Zeile("StationExt", {{"KurierId", 32}, {"StatNr", "T66"}, {"StatName", "TOF Sachsen"}});
        // The two values differ so that reading the wrong column shows: carrier 2 takes its
        // customer number from FeldWert02, padded to "007".
        Zeile("SettingExt", {{"KurierID", 2}, {"FeldWert01", "x"}, {"FeldWert02", "7"}});
        Zeile("SettingExt", {{"KurierID", 4}, {"FeldWert01", "12345"}});
    }

    void TearDown() override
    {
        InitKurierGlobals();
        PreisTest::TearDown();
    }

    // The full carrier list of the network, bits 1 to 512.
    static void AlleKuriere()
    {
        InitKurierGlobals();
        // Assigned after InitKurierGlobals, so that call cannot overwrite them.
        KurierKEP = 16;
        KurierTrans = 32;
        const QList<KurierRec> Liste = {
            {1, "Wendrel Nachtexpress", "WXN", 100, 0x00FF00, false}, {2, "Hestrup", "HSP", 0, 0xFF0000, true},
            {4, "ETL Express", "ETL", 0, 0x00FFFF, false},            {8, "NCL", "NCL", 0, 0xFF00FF, true},
            {16, "KEP Kurier", "KEP", 0, 0x808080, false},            {32, "trans-o-flex", "TOF", 0, 0x0000FF, true},
            {64, "EL", "EL", 0, 0x404040, true},                      {128, "ILO", "ILO", 0, 0x800000, true},
            {256, "DeKu", "DKU", 0, 0x008000, true},                  {512, "UPS", "UPS", 0, 0x004080, true}};
        KurierListe.clear();
        // The loop only adds bits, so the mask must start at zero; the ten carriers then give
        // 1023.
        KurierMaske = 0;
        for (const KurierRec &k : Liste) {
            KurierListe.append(k);
            KurierMaske |= k.KuNr;
        }
        KurierAnzahl = KurierListe.size();
    }

    // Drops a carrier from the list and its global.
    static void OhneKurier(int32_t &Global)
    {
        // Removing an entry moves the next one into its place, so i steps back to check that index
        // again.
        for (int i = 0; i < KurierListe.size(); ++i)
            if (KurierListe[i].KuNr == Global)
                KurierListe.removeAt(i--);
        KurierMaske &= ~Global;
        KurierAnzahl = KurierListe.size();
        // Cleared last, because Global is a reference and the loop and the mask still need its
        // value. For KurierKEP the mask goes from 1023 to 1007 and the count from 10 to 9.
        Global = 0;
    }
};
