#pragma once
// The printed price list (TFReportPreise): the list prices of one country or
// the delivery conditions of one customer, one page per price row of the
// bound query (Preise or Rabatte): zones, weight surcharges, deadline
// surcharges by zone, special and delivery surcharges, products, insurance,
// German Letter, regional tariff and, for a customer, the discount scheme.

#include "platform/report/QuickRep.h"

#include <QString>

class TDataSet;
class TQuery;

// One line of the deadline surcharges: zones Von..Bis (0: merged into an earlier line).
struct TZonenZeile {
    int Von = 0, Bis = 0;
    double Wert[5] = {0, 0, 0, 0, 0};
};

// Merges neighbouring zones with exactly equal surcharges into one line.
void FasseZonenZusammen(TZonenZeile (&Zeilen)[8]);
// The label of a line: "1", "1 - 3"; empty when it does not print.
QString ZonenText(const TZonenZeile &Z);
// A deadline surcharge as printed: "-,--" for 0, else two decimals (with its sign).
QString ZonenWert(double Wert);

class TFReportPreise {
public:
    TFReportPreise();
    TFReportPreise(const TFReportPreise &) = delete;
    TFReportPreise &operator=(const TFReportPreise &) = delete;

    TQuickRep QuickRep1;
    bool OhneKunde = true;
    bool OhneRabatt = true;

    void SetTitel(const QString &Titel, bool MitKunde);
    void SetKunde(const QString &Text);
    void SetPreisQuery(TDataSet &Query);
    void SetDrucker(int Index) { QuickRep1.PrinterSettings.PrinterIndex = Index; }
    void BereiteRabattVor();
    void ReportPreisePreview();

    // A label or printable of the report by name (never null: an unknown name is a fault here).
    TQRLabel *Label(const QString &Name) const;
    TQRPrintable *Druckbar(const QString &Name) const;

private:
    void BaueKunde();
    void BaueZonen();
    void BaueTermine();
    void BaueZuschlaege();
    void BaueRabatt();
    void FuelleSatz();
    QString Titel;
    TDataSet *FQuery = nullptr;
    TZonenZeile FZeilen[8];
    TQRBand *BandKunde = nullptr, *QRBand2 = nullptr, *BandTerminKopf = nullptr, *BandZuschlaege = nullptr,
            *BandRabatt = nullptr;
    TQRBand *cbZone[8] = {};
    TQRBand *FLetztes = nullptr;
};

// The customer's conditions "Lieferkonditionen": the rows of Rabatte (open),
// the customer's insurance discount of country Land, the customer line Kunde.
void DruckeLieferkonditionen(TQuery &Rabatte, const QString &Land, const QString &Kunde);
