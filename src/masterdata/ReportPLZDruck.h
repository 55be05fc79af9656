#pragma once
// "PLZ-Liste": the postcodes the postcode administration lists, in its order,
// one line each (A4 landscape, the standard head on every page).

#include <QString>
#include <memory>

class TPlzModell;
class TQuickRep;
class TQRBand;
class TQRLabel;

class TRepPLZDruck {
public:
    TRepPLZDruck();
    ~TRepPLZDruck();
    TRepPLZDruck(const TRepPLZDruck &) = delete;
    TRepPLZDruck &operator=(const TRepPLZDruck &) = delete;

    static constexpr int SpaltenAnzahl = 16;

    std::unique_ptr<TQuickRep> QuickRep1;
    TQRBand *ColumnHeaderBand1 = nullptr, *DetailBand1 = nullptr;
    TQRLabel *Titel[SpaltenAnzahl][2] = {};
    TQRLabel *Feld[SpaltenAnzahl] = {};
    const TPlzModell *Modell = nullptr; // the rows printed
    QString Land;                       // the current row's country
    bool IstDeutschland = false;

    void QuickRep1BeforePrint(bool &Drucken);
    void QuickRep1NeedData(bool &MoreData);
    // The texts of row Zeile of the model as the detail line prints them.
    QStringList ZeilenTexte(int Zeile);

private:
    int FZeile = 0;
};

// Previews the rows of the postcode administration's grid.
void PrintPlzListe(const TPlzModell &Modell);
