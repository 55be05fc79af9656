#pragma once
// The order window on a station database: station 100 with customer 4711 and
// the discount row of the price example, a zone-2 postcode, the number range
// 100 to 199 of 4711 with a recipient and 200 to 299 without one, the partner
// station 200 with its pick-up customer 99200, and an unknown station 300.
// Dialogs are answered in turn by the steps a test gives; every dialog is
// recorded.

#include "TestDb.h"

#include "base/Msgdlg.h"
#include "base/NV_Datum.h"
#include "base/Panel.h"
#include "base/UKalend.h"
#include "data/Globals.h"
#include "data/LokaleIni.h"
#include "data/Schema.h"
#include "data/SettingsTabelle.h"
#include "data/exchange/ReplStempel.h"
#include "orders/UAuftrag.h"
#include "platform/controls/NumField.h"
#include "platform/dialogs/DialogSeam.h"
#include "data/prices/PreisLauf.h"
#include "records/Kuriere.h"
#include "records/UProdukt.h"
#include "records/UProduktListe.h"
#include "records/VorgangRec.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <memory>

class AuftragTest : public DbTest {
protected:
    using Schritt = std::function<int(QDialog *, DialogSeam::DialogRecord &)>;

    void SetUp() override
    {
        DbTest::SetUp();
        // a Wednesday without holidays around it
        SetzeUhr(QDateTime(QDate(2025, 3, 5), QTime(10, 0)));
        for (const QString &S :
             SchemaStatements({"Vorgang", "AbholAdr", "PaketInfo", "ScanDat", "ScanBemerkung", "Deleted", "VSonder",
                               "VorgDiff", "VorgangInfo", "Firmen", "Mitarbei", "Station", "PLZStat", "PLZStatA",
                               "LandKenn", "Rabatte", "Preise", "SonderLstg", "RDat", "RDatPos", "VersandS",
                               "VersandB", "VersandKdMod", "Empfaenger", "EmpFa", "SettingExt", "TransPLZ"}))
            Exec(S);
        EigeneStatNr = 100;
        AktMaNr = 3;
        AktMaName = "Jürgen";
        AktMaStatus = 3;
        AktFaNr = 0;
        OptDataTransfer = false;
        OptAutoScan1 = OptAutoScan2 = OptAutoLabel = false;
        OptProduktPruefung = false;
        OptPellwig = OptPellwigEnter = false;
        OptBenzin = false;
        OptSkalieren = false;
        SettingBenzinKosten = 0;
        SettingPlz = "10115";
        HatSpalteVorgangFixed = HatSpalteVorgangHubProduktID = HatSpalteVorgangKepFeld = HatSpalteVorgangStatus =
            HatSpalteVersicherungsKosten = true;
        TerminJeZone = false;
        GermanLetterModus = 1;
        VolumenFaktor = VolumenFaktorAusland = 6000;
        ResetReplStation();
        InitKurierGlobals();
        KurierQov = 1;
        KurierMaske = 1;
        KurierListe = {KurierRec{1, "Wendrel", "WND", 100, 0, false}};
        KurierAnzahl = 1;
        ClearProduktRecListe(ProduktRecListe);
        InitProduktTabelle();
        Dm->LandKennListe = {"A", "CH", "D", "F"};
        Dm->HatSubDBs = false;
        Dm->SubDBListe.clear();

        for (auto [Nr, Kennung] : {std::pair{100, "BER"}, {200, "HAM"}, {300, "?XY"}})
            Zeile("Station", {{"StatNr", Nr}, {"StatName", QString("Station %1").arg(Nr)}, {"StatKennung", Kennung}});
        Zeile("Firmen", {{"FaNr", 4711}, {"FaName", "Kunde Viertausend"}, {"FaName2", "Einkauf"},
                         {"FaAdrStrasse", "Hauptstr. 1"}, {"FaAdrLand", "D"}, {"FaAdrPLZ", "10115"},
                         {"FaAdrOrt", "Berlin"}, {"FaTelefon", "030 111"}});
        Zeile("Firmen", {{"FaNr", 99200}, {"FaName", "Abholer Hamburg"}, {"FaAdrStrasse", "Hafen 2"},
                         {"FaAdrLand", "D"}, {"FaAdrPLZ", "20095"}, {"FaAdrOrt", "Hamburg"}});
        Zeile("Mitarbei", {{"MaNr", 3}, {"MaName", "Jürgen"}, {"MaAnmeld", "j"}, {"MaStatus", 3}});
        Zeile("Rabatte", {{"FaNr", 4711}, {"Land", "D"}, {"Z2", 8.00}, {"G1kg", 1}, {"G1", 0.50}, {"G2kg", 5},
                          {"G2", 0.40}, {"T3", 6.00}, {"TZ_32", 6.00}, {"S1", 5.00}, {"S9", 3.00}, {"S17", 0},
                          {"RabattArt", 0}, {"W51", 10}});
        Zeile("PLZStat", {{"PLZ", 12345}, {"Land", "D"}, {"Ort", "Musterstadt"}, {"Zone", 2}, {"Station", 100},
                          {"Tour", 7}, {"Laufzeit", 1}, {"Kuriere", 1}});
        Zeile("VersandS", {{"Nr", 1}, {"FaNr", 4711}, {"AuftrNr_Von", 100}, {"AuftrNr_Bis", 199},
                           {"LiefName", "Empfänger GmbH"}, {"LiefName2", "Lager 3"}, {"LiefAnsprech", "Frau Sommer"},
                           {"LiefAdr", "Weg 5"}, {"LiefLand", "D"}, {"LiefPLZ", "12345"},
                           {"LiefOrt", "Musterstadt"}, {"ProjektNr", "P-17"}, {"Bemerkung", "vorne"},
                           {"LiefAnweisung", "klingeln"}, {"LiefTel", "0123"}});
        Zeile("VersandS", {{"Nr", 2}, {"FaNr", 4711}, {"AuftrNr_Von", 200}, {"AuftrNr_Bis", 299}});

        Antworten({});
        F = std::make_unique<TFAuftrag>();
    }

    void TearDown() override
    {
        F.reset();
        SetzeUhr(QDateTime());
        DialogSeam::SetScript(nullptr);
        AktMaStatus = 0;
        SetzeUhr(QDateTime());
        DbTest::TearDown();
    }

    // Answers the dialogs in turn with the steps; after them every dialog gets 2.
    void Antworten(QList<Schritt> Schritte)
    {
        auto Rest = std::make_shared<QList<Schritt>>(std::move(Schritte));
        DialogSeam::ClearShown();
        DialogSeam::SetScript([Rest](QDialog *Dlg, DialogSeam::DialogRecord &Rec) {
            if (Rest->isEmpty())
                return 2;
            Schritt S = Rest->takeFirst();
            return S(Dlg, Rec);
        });
    }
    static Schritt Mit(int Ergebnis) { return [Ergebnis](QDialog *, DialogSeam::DialogRecord &) { return Ergebnis; }; }
    // The date picker confirmed on Datum.
    static Schritt Kalender(const QDate &Datum)
    {
        return [Datum](QDialog *Dlg, DialogSeam::DialogRecord &) {
            auto *K = qobject_cast<TFKalend *>(Dlg);
            if (!K)
                return 0;
            K->SetCalendarDate(Datum);
            K->BitBtnOKClick();
            return K->result();
        };
    }
    static Schritt Antwort(const QString &Reply)
    {
        return [Reply](QDialog *, DialogSeam::DialogRecord &R) {
            R.reply = Reply;
            return 1;
        };
    }

    // The order 010000000150 of customer 4711 to 12345 Musterstadt (station 100,
    // carrier 1), dated today for delivery tomorrow; not stored.
    TVorgang BeispielAuftrag(int FaNr = 4711)
    {
        TVorgang V;
        Dm->ClearTVorgang(V);
        V.AuftrNr = "010000000150";
        V.FaNr = FaNr;
        V.AuftrDat = QDateTime(Heute(), QTime(0, 0));
        V.LiefDatAv = QDateTime(Heute().addDays(1), QTime(0, 0));
        V.LiefName = "Empfänger GmbH";
        V.LiefAdr = "Weg 5";
        V.LiefLand = "D";
        V.LiefPlz = "12345";
        V.LiefOrt = "Musterstadt";
        V.LiefStation = 100;
        V.KurierId = 1;
        V.AuftrStation = 100;
        return V;
    }

    // Shows the window as its opener does, with the start of a showing run.
    void Zeigen()
    {
        F->show();
        QApplication::setActiveWindow(F.get());
        QApplication::processEvents();
    }
    // Types a consignment number character by character, as the user does.
    void Tippe(const QString &Nr)
    {
        F->EditVS->setFocus();
        F->TimerEditVS->stop(); // its selection on entering is the user's, not the test's
        F->EditVS->selectAll();
        QTest::keyClicks(F->EditVS, Nr);
    }

    // The texts (kind for windows) of every dialog shown since the last Antworten.
    QStringList Gezeigt() const
    {
        QStringList L;
        for (const auto &R : DialogSeam::Shown())
            L << (R.kind == "MessageBox" || R.kind.endsWith("Box") ? R.text : R.kind);
        return L;
    }
    int Anzahl(const QString &Sql, const QVariantMap &P = {}) { return Scalar(Sql, P).toInt(); }
    TVorgang Lade(const QString &Nr)
    {
        TVorgang V;
        Dm->LoadTVorgang(Nr, V);
        return V;
    }

    std::unique_ptr<TFAuftrag> F;
};
