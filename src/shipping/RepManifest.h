#pragma once
// "Fahrermanifest" "(zugewiesen)": the assigned pick-up trips of earlier days,
// one row per trip with its driver and a circle marked "X" when done. Fed by
// the caller with the list of earlier days (TDM::ManifestListSql).
// The pieces the three pick-up manifests share stand here too.

#include "platform/report/QuickRep.h"

#include <QImage>

class TDataSet;
class TField;

namespace ManifestDruck {
// A time of day as the manifests print it: "hh:mm"; empty without one.
QString Zeit(const TField &F);
// The circle of the done column.
QImage Kreis();
// A bold column-header label.
TQRLabel *Kopf(TQRBand *Band, const QString &Name, double x, double y, const QString &Text);
// A detail label of a fixed width that its text does not pass.
TQRLabel *Feld(TQRBand *Band, const QString &Name, double x, double y, double Breite, bool Fett = false,
               double Groesse = 10);
} // namespace ManifestDruck

class TReportManifest {
public:
    explicit TReportManifest(TDataSet &Daten);
    TQuickRep QuickRep1;
    TQRBand *ColumnHeader, *DetailBand1;
    // Before printing: the standard head and the workstation's report printer.
    void Vorbereiten();

private:
    TDataSet &FDaten;
};
