#pragma once
// The parcel labels of one order: PrintVorgangLabels gathers what a label
// needs from the order, the routing tables and the carrier settings and calls
// PrintPaketLabels, which creates the label object of the workstation's label
// printer and prints one label per parcel. A run that went wrong is reported
// once, after its last label.

#include "records/VorgangRec.h"

#include <QDateTime>
#include <QString>
#include <functional>
#include <memory>

class TGenericLabel;

// What every label of one order carries (the parcel's own values come from
// Pakete, element i - 1 for parcel i, the first when the array is shorter).
struct TPaketLabelDaten {
    QString PrinterName;
    int32_t Kurier = 0;
    int32_t PaketAnzahl = 0;
    QString AuftrNr, KdNr, Druckdatum, LiefDatum, LiefZeitVon, LiefZeitBis, LiefLand, LiefPlz, LiefOrt,
        LiefTagText, LiefAnweisung, LiefTel, AbsName, AbsTel, ZielStatName, ZielStatTel, StationsCode;
    int32_t Tour = 0;
    QString KurierKundenNr;
    int32_t PartnerStation = 0;
    QString KurierStatName;
    PackStueckArray Pakete;
    QString LiefName, LiefAnsprech, LiefName3, LiefAdr, AbsStrasse, AbsPlzOrt, StatKennung;
    int32_t HubProduktID = 0, AuftrStation = 0, QOVStation = 0, LiefStation = 0, AuftragStatus = 0;
    QString Linie;
};

// Prints one label per parcel; true when every label went to the printer.
bool PrintPaketLabels(const TPaketLabelDaten &D);

// The labels of a saved or imported order. SendArtNr carries bit 15 for
// exchange orders; Flag: the delivery day is a holiday. True when every label
// went to the printer.
bool PrintVorgangLabels(int KurierId, const QString &AuftrNr, int SendArtNr, int HubProduktID,
                        const QString &KundenNr, const QString &LiefLand, const QString &LiefPlz,
                        const QString &LiefOrt, const QString &LiefAnweisung, const QString &LiefTel, bool Flag,
                        const QDateTime &LiefDatAv, int LiefZeitVon, int LiefZeitBis, int LiefStation,
                        const QString &TxLiefStation, int AuftrStation, int Anzahl, double Gewicht, int LaengeCM,
                        int BreiteCM, int HoeheCM, const QString &LabelDrucker, const QString &RefAuftragNr,
                        int AuftragStatus, int QOVStation);

// The DeKu configuration message: an error box with the wrong value; printing goes on.
void DeKuKonfigMeldung(const QString &Wert);

// Makes the label object of a run: a ZPL one when Zpl is set. Tests replace it
// to see what the labels were given.
using TLabelFabrik = std::function<std::unique_ptr<TGenericLabel>(bool Zpl)>;
extern TLabelFabrik LabelFabrik;
