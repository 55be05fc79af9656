#pragma once
// The two prints of the customer window: the master sheet "Kunden-Stammblatt"
// (TReportKdStamm, one A4 page with everything kept about the customer and
// ruled lines for notes) and the check before the price conditions.

#include "platform/report/QuickRep.h"

#include <QString>

class TReportKdStamm {
public:
    TReportKdStamm();
    TQuickRep QuickRep1{"ReportKdStamm"};
    TQRBand *DetailBand1;
    TQRChildBand *ChildAdressen, *ChildBank, *ChildBemerkung, *ChildLinien;

    // Fills the labels for the customer (the trade as the window shows it).
    // Each lookup that fails leaves its places empty; any other failure is
    // shown and the sheet printed all the same.
    void Fuelle(int FaNr, const QString &Branche);
    // The text of a label by name (tests).
    QString Text(const QString &Name) const;

private:
    TQRLabel *Label(TQRBand *Band, const QString &Name, double X, double Y, const QString &Text = {},
                    bool Fett = false);
    void FuelleKontakte(int FaNr);
    void FuelleAdresse(int Block, int AdrNr);
};

// The master sheet of the customer in the preview on the report printer.
void PrintKdStamm(int FaNr, const QString &Branche);

// The price conditions: without discount rows the customer pays list prices
// (said so, nothing printed); otherwise the price report "Lieferkonditionen".
void PrintKundenPreise(int FaNr, const QString &FaName, const QString &Land);
