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
#include <exception>

class QColor;
class QImage;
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
// The partner's station of the drawn partner labels: a number with at least
// three digits, any other text unchanged.
QString FmtZielstation(const QString &KurierStatName);
// The check digit of the digits of T (any other character counts as 0),
// weighted 3, 1, 3, ... from the first: 1234 gives 2.
QString FmtPruefziffer(const QString &T);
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
    // Labels of this run that this printer cannot print (the user was told
    // at each one).
    int NichtGedruckt = 0;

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
    // The page of a drawn layout: document, mapping mode, alignment, pen,
    // origins and font; false (and the failure noted) when the document
    // cannot be started.
    bool BeginneSeite(int WindowX, int WindowY, int ViewportX, int ViewportY);
    void BeendeSeite();
    void BrichSeiteAb(const QString &Text);
    // One drawn label: its page with these origins, Zeichne, the end of the
    // document; a failure while drawing drops the label and is noted.
    template <class F> void ZeichneSeite(int WindowX, int WindowY, int ViewportX, int ViewportY, F &&Zeichne);
    void SetzeSchrift(bool Fett, bool Kursiv, bool Unterstrichen = false);
    // Barcodes at (X, Y) of the layout (Y negative downward): module width in
    // layout units (0: the narrowest a label printer prints readably, 2),
    // height in percent of 15 mm (the room every layout leaves). Code 128
    // chooses its character set itself.
    // Klartext: the data as text under the bars; Gedreht: turned by 90
    // degrees, the code running upward from (X, Y). A code that would run
    // past the label's right edge is narrowed to end there.
    void DrawCode128(const QString &Daten, int X, int Y, int Modul, int HoeheProzent, bool Klartext = false,
                     bool Gedreht = false);
    void DrawI2of5(const QString &Daten, int X, int Y, int Modul, int HoeheProzent);
    // Right-aligned text (its right and bottom edge on X, Y).
    void DrawTextRechts(int X, int Y, int Height, const QString &Text);
    // The frame of a rectangle, and a filled black one (layout units, Y downward).
    void DrawRahmen(int X1, int Y1, int X2, int Y2);
    void DrawSchwarz(int X1, int Y1, int X2, int Y2);
    // A picture stretched into a rectangle (layout units, Y downward).
    void DrawBild(const QImage &Bild, int X1, int Y1, int X2, int Y2);
    // A text on a background of its own (the cell of the text filled first).
    void DrawTextFarbig(int X, int Y, int Height, const QString &Text, const QColor &Hinter, const QColor &Schrift);
    TCanvas *Canvas() const;

    // The margins in printer dots as configured, before the drawn labels
    // exchanged them.
    int32_t RandRechtsDotsKonfig = 0;
    int32_t RandObenDotsKonfig = 0;

private:
    void DrawCode(bool I2of5, const QString &Daten, int X, int Y, int Modul, int HoeheProzent, bool Klartext,
                  bool Gedreht);
    bool FZerstoert = false;
    bool FErstellt = false;
};

template <class F>
void TGenericLabel::ZeichneSeite(int WindowX, int WindowY, int ViewportX, int ViewportY, F &&Zeichne)
{
    if (!BeginneSeite(WindowX, WindowY, ViewportX, ViewportY))
        return;
    try {
        Zeichne();
    } catch (const std::exception &E) {
        BrichSeiteAb(QString::fromUtf8(E.what()));
        return;
    }
    BeendeSeite();
}
