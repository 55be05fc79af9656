#pragma once
// One price row as the price operations read it: a customer's Rabatte row or a
// country's Preise row. Arrays are 0-based: Z[0] is column Z1, TZ[0][1] is TZ_12.

#include "records/UProdukt.h"

#include <QString>
#include <QVector>
#include <cstdint>

struct TPreisInfo {
    double Z[8] = {};        // Z1..Z8: base price of zone 1..8
    double G[16] = {};       // G1..G16: price per kg of weight class 1..16
    double GKg[16] = {};     // G1kg..G16kg: lower bound of the class (0 = no class)
    double T[8] = {};        // T1..T8: deadline surcharge of deadline class 1..8
    double TZ[5][8] = {};    // TZ_11..TZ_58: deadline class 1..5, zone 1..8
    double S[32] = {};       // S1..S32: special services and surcharges
    double PR[5] = {};       // PR1..PR5: product prices and surcharges
    bool IstKunde = false;   // a Rabatte row
    int32_t RabattArt = 0;   // 0 general, 1 turnover, 2 quantity discount
    int32_t PlzVon[5] = {};  // PLZ1V..PLZ5V (-1 when no number)
    int32_t PlzBis[5] = {};  // PLZ1B..PLZ5B (-1 when no number)
    double PlzBetrag[5] = {};// PLZ1Betrag..PLZ5Betrag
    double W1[5] = {};       // W11, W21, W31, W41, W51 (W51: general discount in percent)
    double W2[5] = {};       // W12, W22, W32, W42, W52
    GermanLetterSettingRec GermanLetter;
    double SoX[10] = {};     // SoX1..SoX10: further special services 1..10
    QString S10Bez;          // name of the freely named special service S10
};

// Zeroes the whole row (German Letter settings included).
void ClearPreisInfo(TPreisInfo &Info);

struct TVorgang;
// Net total of an order: base + weight + deadline + services + late + insurance - discount.
double GetVorgangNetto(const TVorgang &V);

// One price alternative of an order: a carrier's product that fits the
// consignment and its purchase price (0 = none found). KuNr is 0 in the two
// head rows of a foreign consignment.
struct PreisInfoRec {
    int32_t KuNr = 0;
    uint8_t Waehlbar = 0;    // 1: the row may be chosen
    int32_t ProduktId = 0;   // the carrier's product id; the product number 0..28 for the own network
    QString Zone;
    int32_t Termin = 0;      // delivery hour
    double Preis = 0;
};
using PreisInfoArray = QVector<PreisInfoRec>;

// One vehicle's direct-trip price: approach plus price per kilometre.
struct TKfzPreis {
    int32_t KfzId = 0;
    double Anfahrt = 0;
    double kmPreis = 0;
};
// The price of a direct trip of Km whole kilometres.
inline double DirektFahrtPreis(int Km, double kmPreis, double Anfahrt) { return Km * kmPreis + Anfahrt; }
