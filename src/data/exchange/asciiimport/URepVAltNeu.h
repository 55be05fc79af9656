#pragma once
// The import protocol as printed ("Import-Protokoll"): one row per entry of
// ImportProtokoll, grouped by reason with each group's count of imported rows
// and the total at the end.

#include <memory>

class TQuickRep;
class TQRBand;
class TQRLabel;

class TRepVAltNeu {
public:
    TRepVAltNeu();
    ~TRepVAltNeu();
    TRepVAltNeu(const TRepVAltNeu &) = delete;
    TRepVAltNeu &operator=(const TRepVAltNeu &) = delete;

    std::unique_ptr<TQuickRep> QuickRep1;
    // Bands of one entry, in the order they print.
    TQRBand *GroupFooterBand1 = nullptr, *GroupHeaderBand1 = nullptr, *DetailBand1 = nullptr,
            *DetailBandGeloescht = nullptr, *SummaryBand1 = nullptr;
    TQRLabel *QRLGruppeFuss = nullptr, *QRLGruppeTitel = nullptr, *QRLGruppeText = nullptr;
    TQRLabel *QRLStatus = nullptr, *QRLFaNr = nullptr, *QRLLiefName = nullptr, *QRLLiefAdr = nullptr,
             *QRLAnzahl = nullptr, *QRLLiefDatAv = nullptr, *QRLAuftrNr = nullptr, *QRLLiefAnsprech = nullptr,
             *QRLLiefLand = nullptr, *QRLLiefPlz = nullptr, *QRLLiefOrt = nullptr, *QRLGewicht = nullptr,
             *QRLTermin = nullptr;
    TQRLabel *QRLStatusG = nullptr, *QRLAuftrNrG = nullptr;
    TQRLabel *QRLLetzteGruppe = nullptr, *QRLGesamt = nullptr;

    void Preview();

private:
    void FuelleZeile(int Index);
    int FIndex = -1;
    int FGruppenAnzahl = 0;
    int FGesamt = 0;
    int FLetzteGruppe = -1;
    bool FFussDrucken = false, FKopfDrucken = false;
};
