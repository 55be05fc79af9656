// Delivery-day types and small order helpers.

#include "data/LieferTage.h"

#include "data/Globals.h"
#include "data/SqlRun.h"
#include "data/TDM.h"
#include "records/VorgangRec.h"

namespace {
struct PrSaTyp {
    int Id;
    const char *Text;
    int Position; // -1: not in the list
};
const PrSaTyp PrSaTypen[] = {
    {0, "Standard", 0},           {1, "Samstag Zustellung", 1}, {2, "Sonntag Zustellung", 2},
    {3, "Feiertag Zustellung", 3}, {4, "Direktfahrt", -1},        {5, "Bahn / Flieger", -1},
    {6, "Sa auf Mo (SaM)", 4},     {7, "So auf Mo (SoM)", 5},
};
} // namespace

void GetPrSaText(int Id, QString &Text)
{
    Text = "Standard";
    for (const PrSaTyp &t : PrSaTypen)
        if (t.Id == Id)
            Text = QString::fromUtf8(t.Text);
}

int GetPrSaIdFromItemIndex(int Position)
{
    if (Position < 1 || Position > 5)
        return 0;
    for (const PrSaTyp &t : PrSaTypen)
        if (t.Position == Position)
            return t.Id;
    return 0;
}

int GetPrSaId(const QString &Text)
{
    for (const PrSaTyp &t : PrSaTypen)
        if (Text == QString::fromUtf8(t.Text))
            return t.Id;
    return 0;
}

bool SendungAdressOK(const QString &LiefName, const QString &LiefAdr, int Anzahl, const QString &LiefOrt,
                     const QString &LiefPlz, const QString &LiefLand)
{
    return !LiefName.isEmpty() && !LiefAdr.isEmpty() && !LiefOrt.isEmpty() && !LiefPlz.isEmpty() &&
           !LiefLand.isEmpty() && Anzahl > 0;
}

bool TDM::Scan1Und2OK(const QString &AuftrNr, int &Status)
{
    using namespace SqlRun;
    Status = 1;
    Oeffne(QueryScanDat, "SELECT Paket_Nr FROM ScanDat WHERE AuftrNr = :AuftrNr AND ScanArtNr = 1 ORDER BY Paket_Nr DESC",
           {{"AuftrNr", AuftrNr}});
    if (QueryScanDat.IsEmpty()) {
        QueryScanDat.Close();
        return false;
    }
    const int Hoechste = QueryScanDat.FieldByName("Paket_Nr").AsInteger();
    QueryScanDat.Close();
    Status = 2;
    // Parcels with a line-haul scan: a parcel scanned twice counts once.
    Oeffne(QueryScanDat, "SELECT COUNT(DISTINCT Paket_Nr) AS Anzahl FROM ScanDat WHERE AuftrNr = :AuftrNr AND ScanArtNr = 2",
           {{"AuftrNr", AuftrNr}});
    const int Anzahl = QueryScanDat.IsEmpty() ? 0 : QueryScanDat.FieldByName("Anzahl").AsInteger();
    QueryScanDat.Close();
    if (Anzahl == Hoechste) {
        Status = -1;
        return true;
    }
    return false;
}

QString TDM::FmtCodeText(const QString &Text, int Nr)
{
    return QString::number(Nr).rightJustified(2, '0') + ":" + Text;
}

void TDM::SplitCodeText(const QString &Text, QString &Rest, int &Nr)
{
    if (Text.indexOf(':') == 2) {
        bool ok = false;
        Nr = Text.left(2).toInt(&ok);
        if (!ok)
            Nr = 0;
        Rest = Text.mid(3);
    } else {
        Nr = 0;
        Rest = Text;
    }
}

int TDM::GetVorgDiffAnzahl()
{
    if (!OptVorgangDiff)
        return 0;
    if (!ExecSQL("SELECT COUNT(*) AS Anzahl FROM VorgDiff", "Zähle VorgDiff", &TmpQuery, true))
        return 0;
    const int Res = TmpQuery.IsEmpty() ? 0 : TmpQuery.FieldByName("Anzahl").AsInteger();
    TmpQuery.Close();
    return Res;
}

void TDM::BerechneAbrechnungsGewicht(TVorgang &Vorgang)
{
    Vorgang.VolGew = GetAbrechnungsGewichtJePaket(Vorgang.AuftrNr, Vorgang.LiefLand, Vorgang.Anzahl);
}
