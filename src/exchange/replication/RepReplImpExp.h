#pragma once
// "Replikation - Import / Nicht importierte Daten": the records that an import
// kept back (ReplFehler.h), one line each with status, table, key and value,
// on A4 landscape under the program's standard head. Printed also when empty.

#include <memory>

class TQuickRep;
class TQRBand;
class TQRLabel;

class TFRepReplImpExp {
public:
    TFRepReplImpExp();
    ~TFRepReplImpExp();
    TFRepReplImpExp(const TFRepReplImpExp &) = delete;
    TFRepReplImpExp &operator=(const TFRepReplImpExp &) = delete;

    std::unique_ptr<TQuickRep> QuickRep1;
    TQRBand *ColumnHeaderBand1 = nullptr, *DetailBand1 = nullptr;
    TQRLabel *QRLabelStatus = nullptr, *QRLabelTabelle = nullptr, *QRLabelSchluessel = nullptr,
             *QRLabelWert = nullptr;

    void QuickRep1BeforePrint(bool &Drucken);
    void QuickRep1NeedData(bool &MoreData);

private:
    int FZeile = 0;
};

// Shows the report of the list in the report preview; the list is emptied
// when the preview closes.
void ZeigeNichtImportierteDaten();
