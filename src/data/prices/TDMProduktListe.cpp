// The product list of the own network: the products of table Produkte with the
// zones and price parts of table PreisTab for Germany.

#include "data/TDM.h"

#include "base/NV_Dateien.h"
#include "records/Kuriere.h"
#include "records/UProdukt.h"
#include "records/UProduktListe.h"

#include <algorithm>

namespace {

bool IstZweiTageProdukt(int32_t Nr) { return Nr == 19 || Nr == 20; }

// Linie + Clearing + Ausliefern, each a text; any part that is no number makes the price 0.
double PreisDerZeile(TQuery &Q)
{
    double Summe = 0;
    for (const char *Spalte : {"Linie", "Clearing", "Ausliefern"}) {
        QString Text = Q.FieldByName(Spalte).AsString().trimmed();
        Text.replace(QLatin1Char(','), QLatin1Char('.'));
        bool Ok = false;
        const double Wert = Text.toDouble(&Ok);
        if (!Ok)
            return 0;
        Summe += Wert;
    }
    return Summe;
}

void FuegeZeileAn(TQuery &Q)
{
    ProduktListenRec Rec;
    Rec.KurierID = Q.FieldByName("KurierID").AsInteger();
    Rec.ProduktID = Q.FieldByName("ProduktID").AsInteger();
    Rec.MaxGewicht = Q.FieldByName("MaxGewicht").AsFloat();
    Rec.MaxAnzahl = Q.FieldByName("MaxAnzahl").AsInteger();
    Rec.MinTermin = Q.FieldByName("MinTermin").AsInteger();
    Rec.MaxTermin = Q.FieldByName("MaxTermin").AsInteger();
    Rec.TerminVorgabe = Q.FieldByName("TerminVorgabe").AsInteger();
    Rec.ZeitFenster = Q.FieldByName("ZeitFenster").AsInteger();
    Rec.SonderTage = Q.FieldByName("SonderTage").AsInteger();
    Rec.SonderLstg = Q.FieldByName("SonderLstg").AsInteger();
    Rec.Inland = Q.FieldByName("Inland").AsInteger() != 0;
    Rec.LaengeCM1 = Q.FieldByName("LaengeCM1").AsInteger();
    Rec.BreiteCM1 = Q.FieldByName("BreiteCM1").AsInteger();
    Rec.HoeheCM1 = Q.FieldByName("HoeheCM1").AsInteger();
    Rec.LaengeCM2 = Q.FieldByName("LaengeCM2").AsInteger();
    Rec.BreiteCM2 = Q.FieldByName("BreiteCM2").AsInteger();
    Rec.HoeheCM2 = Q.FieldByName("HoeheCM2").AsInteger();
    Rec.Optionen = Q.FieldByName("Optionen").AsInteger();
    Rec.Preis = PreisDerZeile(Q);
    const QString Name = Q.FieldByName("ProduktName").AsString();
    // one entry per zone digit 1..4, each naming its product
    for (const QChar c : Q.FieldByName("Zonen").AsString()) {
        if (c < QLatin1Char('1') || c > QLatin1Char('4'))
            continue;
        Rec.Zone = c.digitValue();
        ProduktRecListe.append(Rec);
        SetProduktName(Rec.ProduktID, Name);
    }
}

QString SortierSchluessel(const ProduktListenRec &r)
{
    return (IstZweiTageProdukt(r.ProduktID) ? QStringLiteral("1") : QStringLiteral("0")) + QString::number(r.Zone)
        + QString::number(r.Preis, 'f', 2).rightJustified(6, QLatin1Char('0'));
}

} // namespace

void TDM::LadeProduktListe()
{
    ClearProduktRecListe(ProduktRecListe);
    if (!ExecSQL(QStringLiteral("SELECT P.KurierID       ,P.ProduktID       ,P.ProduktName       ,T.Zone AS Zonen      "
                                ",P.MaxGewicht       ,P.MaxAnzahl       ,P.MaxTermin       ,P.TerminVorgabe       "
                                ",P.SonderTage       ,P.SonderLstg       ,P.Inland       ,P.LaengeCM1       ,P.BreiteCM1       "
                                ",P.HoeheCM1       ,P.LaengeCM2       ,P.BreiteCM2       ,P.HoeheCM2       ,P.MinTermin       "
                                ",P.ZeitFenster       ,P.Optionen       ,T.Linie       ,T.Clearing       ,T.Ausliefern       "
                                ",0 AS Preis  FROM Produkte P      ,PreisTab T  WHERE P.KurierID = T.KurierID  "
                                "AND P.ProduktID = T.Produkt  AND P.KurierID = :KurierID AND T.Land = :Land "
                                " ORDER BY T.Zone "),
                 QStringLiteral("Lese Produktliste"), &TmpQuery, true,
                 {{QStringLiteral("KurierID"), KurierQov}, {QStringLiteral("Land"), QStringLiteral("D")}}))
        return;
    // first the products that are not two-day products, then those that are
    try {
        for (const bool ZweiTage : {false, true}) {
            TmpQuery.First();
            while (!TmpQuery.Eof()) {
                if (IstZweiTageProdukt(TmpQuery.FieldByName("ProduktID").AsInteger()) == ZweiTage)
                    FuegeZeileAn(TmpQuery);
                TmpQuery.Next();
            }
        }
    } catch (const EDatabaseError &e) {
        // the list keeps the products read so far
        WriteLog(QStringLiteral("Produktliste nicht ganz gelesen: ") + e.Message());
    }
    TmpQuery.Close();
    // ascending by two-day flag, zone and price; equal keys keep their order
    std::stable_sort(ProduktRecListe.begin(), ProduktRecListe.end(),
                     [](const ProduktListenRec &a, const ProduktListenRec &b) {
                         return SortierSchluessel(a) < SortierSchluessel(b);
                     });
}

double TDM::GetProduktPreis(int Produkt, int Zone)
{
    for (const ProduktListenRec &r : ProduktRecListe)
        if (r.ProduktID == Produkt && r.Zone == Zone)
            return r.Preis;
    return 0;
}
