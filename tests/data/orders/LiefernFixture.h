#pragma once
// The order store's tables plus the delivery list's archive, pick-up stops and
// returns; the program clock fixed on a Wednesday (5 March 2025, 10:00) and the
// scan export folder in the test's temp folder.

#include "OrdersFixture.h"

#include "base/NV_Datum.h"
#include "data/Schema.h"

#include <QDir>

class LiefernTest : public OrdersTest {
protected:
    void SetUp() override
    {
        OrdersTest::SetUp();
        for (const QString &b : SchemaStatements({"Auslief", "Abholen", "Retouren", "Setting", "ZustellExport"}))
            Exec(b);
        SetzeUhr(QDateTime(QDate(2025, 3, 5), QTime(10, 0)));
        Dm->NetzSpaltenAktiv = true;
        AltScriptNr = AktScriptNr;
        AktScriptNr = 120;
        OptScanExport = false;
        OptVorgangDiff = false;
        HatTabelleVorgDiff = true;
        HatTabelleZustellExport = true;
        AltToServerDir = ToServerDir;
        ToServerDir = Db->TempPath() + "/ToServer/";
        QDir().mkpath(ToServerDir);
    }
    void TearDown() override
    {
        SetzeUhr(QDateTime());
        AktScriptNr = AltScriptNr;
        ToServerDir = AltToServerDir;
        OptScanExport = false;
        OptVorgangDiff = false;
        HatTabelleZustellExport = false;
        OrdersTest::TearDown();
    }
    static QDateTime Tag(int y, int m, int d) { return QDateTime(QDate(y, m, d), QTime(0, 0)); }
    // A Liefern (or Auslief) row with the columns the tests look at; Extra adds or overrides.
    void LiefernZeile(const QString &Tabelle, int Nr, const QString &AuftrNr, int PaketNr, const QVariantMap &Extra = {})
    {
        QVariantMap W{{"Nr", Nr},          {"AuftrNr", AuftrNr},     {"PaketNr", PaketNr},
                      {"PaketAnzahl", 1},  {"Erledigt", 0},          {"FahrerNr", 0},
                      {"FahrerReiheNr", -1}, {"AuftrStatus1", 1},     {"AuftrLieferDat", Tag(2025, 3, 5)},
                      {"Flag", 0}};
        for (auto it = Extra.constBegin(); it != Extra.constEnd(); ++it)
            W.insert(it.key(), it.value());
        Zeile(Tabelle, W);
    }
    int ScanZahl(const QString &Bedingung = "1 = 1", const QVariantMap &P = {})
    {
        return Anzahl("SELECT COUNT(*) FROM ScanDat WHERE " + Bedingung, P);
    }

    int AltScriptNr = 0;
    QString AltToServerDir;
};
