#pragma once
// The label object: one label print run of one consignment. Created with the
// workstation's label-printer settings, fed one parcel at a time
// (SetLabelDaten) and told to print (PrintLabel), which picks the layout of
// the consignment's carrier. TGenericLabel draws the layouts on the printer
// object of the printer unit, one document "Labeldruck" per label;
// TZebraLabel (UZebraLabel.h) sends them as ZPL.
//
//   TGenericLabel L;
//   L.Create(Drucker, Breite, Laenge, ...);
//   if (L.Bereit) { L.SetLabelDaten(...); L.PrintLabel(); }
//   L.Destroy();
//
// Units: drawn layouts use 0.1 mm with Y counted downward from the label's top
// edge (the canvas works in MM_LOMETRIC, so Y values are negated when drawn);
// every setting is kept in 0.1 mm.

#include "records/VorgangRec.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>

class QColor;
class TCanvas;

// ---- text functions of the layouts ----
QString Fmt0000(int N);
QString FmtPaketNrAnzahl(int PaketNr, int Anzahl);
QString FmtPaketBarcode(int PaketNr, int Anzahl, int64_t AuftrNr);
QString FmtDepotNr(int Station);
QString FmtLinienBarcode(int PaketNr, int Anzahl, int64_t AuftrNr, int Station);
QString FmtGruppen16(const QString &T);
QString FmtGruppen19(const QString &T);
QString FmtVolumen(const PaketInfoRec &PaketInfo);
QString FmtTermin(const QString &Von, const QString &Bis, const QString &Suffix, bool MitMinuten, bool MitNull);
QString FmtLandISO(const QString &Land);
QString FmtPartnerNr(int32_t Kurier, const QString &T);
// Ä Ö Ü ß ä ö ü as their code page 850 bytes, every other character as its
// Windows-1252 byte: the text as a ZPL printer reads it under ^CI6.
QByteArray UmlauteToOem(const QString &T);

// The configured right and top margins (0.1 mm, never exchanged) of the label
// object created last.
extern int LabelRandRechts;
extern int LabelRandOben;

// Layout switches of the program, all off.
inline constexpr bool LinienLabelModus = false;
inline constexpr bool DeKuScanLabel = false;
inline constexpr bool DeKuAbholLabelVariante = false;

class TGenericLabel {
public:
    TGenericLabel() = default;
    virtual ~TGenericLabel();
    TGenericLabel(const TGenericLabel &) = delete;
    TGenericLabel &operator=(const TGenericLabel &) = delete;

    // Sets the object up from the settings and prepares the job (BeginDruck);
    // Bereit tells whether it could.
    void Create(const QString &PrinterName, int32_t Breite, int32_t Laenge, int32_t RandRechts, int32_t RandOben,
                int32_t RandBarcodeRechts, int32_t RandBarcodeOben, bool Querformat, bool StandardLabel);
    // Ends the job and gives the user back his default printer.
    void Destroy();

    void SetLabelDaten(int32_t Kurier, int32_t PaketNr, int64_t AuftrNr, int32_t PaketAnzahl, int32_t Tour,
                       int32_t PartnerStation, const QString &KurierKundenNr, const QString &KurierStatName,
                       const QString &KdNr, const QString &Druckdatum, const QString &LiefDatum,
                       const QString &LiefZeitVon, const QString &LiefZeitBis, double Gewicht,
                       const QString &LiefLand, const QString &LiefPlz, const QString &LiefOrt,
                       const QString &StationsCode, const QString &LiefTagText, const QString &LiefAnweisung,
                       const QString &LiefTel, const QString &AbsName, const QString &AbsTel,
                       const QString &ZielStatName, const QString &ZielStatTel, const QString &PaketBarcode,
                       const QString &LiefName, const QString &LiefAnsprech, const QString &LiefName3,
                       const QString &LiefAdr, const QString &AbsStrasse, const QString &AbsPlzOrt,
                       const QString &StatKennung, int32_t HubProduktID, const PaketInfoRec &PaketInfo,
                       int32_t AuftrStation, int32_t QOVStation, int32_t LiefStation, int32_t AuftragStatus,
                       const QString &Linie);
    // Prints the current data with the layout of the carrier.
    void PrintLabel();

    // ---- the layouts and the job ----
    virtual bool BeginDruck(const QString &PrinterName);
    virtual void EndDruck();
    virtual void AbortDruck();
    virtual void PrintVollLabel();
    virtual void PrintRoutingLabel();
    virtual void PrintZustellLabel();
    virtual void PrintRoutingLabel2();
    virtual void PrintDeKuLabel();
    virtual void PrintWertLabel();
    virtual void PrintHspLabel();
    virtual void PrintEtlIloLabel();
    virtual void PrintTofLabel();
    virtual void PrintLinienLabel();
    virtual void PrintDepotLabel();
    virtual void PrintNclLabel();
    virtual void PrintAbholLabel();
    virtual void DrawLine(int X1, int Y1, int X2, int Y2);
    virtual void DrawLineScaled(int X1, int Y1, int X2, int Y2);

    // ---- drawing on the printer canvas (layout units, Y downward) ----
    void DrawText(int X, int Y, int Height, const QString &Text);
    void DrawTextScaled(int X, int Y, int Height, const QString &Text);
    void DrawTextClipped(int X, int Y, int Height, int XRight, const QString &Text);
    void DrawTextClippedScaled(int X, int Y, int Height, int XRight, const QString &Text);
    static int BarcodeVersatz(int Value, bool Flag);

    // The first failure of this run (a label that could not be drawn or sent,
    // a printer that could not be opened); empty while all went well.
    QString Fehler;
    // Labels that failed in this run.
    int FehlerAnzahl = 0;
    // Layouts of this run that this version does not have, named once each.
    QStringList FehlendeLayouts;

    // ---- fields ----
    double XFaktor = 1.0;
    double YFaktor = 1.0;
    QString StandardDrucker;
    struct TDocInfo {
        QString DocName, OutputFile, DataType;
    } DocInfo;
    int32_t Breite = 0;
    int32_t Laenge = 0;
    int32_t RandRechtsDots = 0;
    int32_t RandObenDots = 0;
    int32_t RandRechts = 0;
    int32_t RandOben = 0;
    int32_t RandBarcodeRechts = 0;
    int32_t RandBarcodeOben = 0;
    bool Querformat = false;
    bool StandardLabel = false;
    bool Bereit = false;
    int64_t AuftrNr = 0;
    int32_t Kurier = 0;
    int32_t PaketNr = 0;
    int32_t PaketAnzahl = 0;
    int32_t Tour = 0;
    int32_t PartnerStation = 0;
    QString KurierKundenNr, KurierStatName, KdNr, Druckdatum, LiefDatum, LiefZeitVon, LiefZeitBis, Gewicht;
    QString LiefLand, LiefPlz, LiefOrt, StationsCode, LiefTagText, LiefAnweisung, LiefTel, AbsName, AbsTel;
    QString ZielStatName, ZielStatTel, PaketBarcode, LiefName, LiefAnsprech, LiefName3, LiefAdr, AbsStrasse,
        AbsPlzOrt, StatKennung;
    int32_t HubProduktID = 0;
    PaketInfoRec PaketInfo;
    int32_t AuftrStation = 0;
    int32_t QOVStation = 0;
    int32_t LiefStation = 0;
    int32_t AuftragStatus = 0;
    QString Linie;

protected:
    // Selects the printer as the label printing does: the default printer,
    // then the first entry that contains the name (any case).
    void WaehleDrucker(const QString &PrinterName);
    // Notes a failure of this run.
    void NotiereFehler(const QString &Text);
    // A layout this version does not have: named once per run.
    void LayoutFehlt(const QString &Name);
    // The page of a drawn layout: document, mapping mode, alignment, pen,
    // origins and font; false (and the failure noted) when the document
    // cannot be started.
    bool BeginneSeite(int WindowX, int WindowY, int ViewportX, int ViewportY);
    void BeendeSeite();
    void BrichSeiteAb(const QString &Text);
    void SetzeSchrift(bool Fett, bool Kursiv);
    // A Code 128 barcode at (X, Y) of the layout (Y negative downward):
    // module width in layout units, height in percent of 20 mm.
    void DrawCode128(const QString &Daten, int X, int Y, int Modul, int HoeheProzent);
    // A text on a background of its own (the cell of the text filled first).
    void DrawTextFarbig(int X, int Y, int Height, const QString &Text, const QColor &Hinter, const QColor &Schrift);
    TCanvas *Canvas() const;

private:
    bool FZerstoert = false;
    bool FErstellt = false;
};
