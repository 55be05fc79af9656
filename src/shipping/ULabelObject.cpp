/*
 * Runs a label job from setup to cleanup and supplies the text, barcode and drawing helpers its
 * layouts share. Create stores the settings and lets BeginDruck select the printer and paper;
 * SetLabelDaten then fills the fields for one parcel and PrintLabel picks the layout by carrier. A
 * drawn label is a print document of its own, opened by BeginneSeite and closed by BeendeSeite or
 * dropped by BrichSeiteAb. Printer failures during the job are collected by NotiereFehler instead
 * of stopping it. Destroy ends the job and puts back the default printer that Create remembered.
 */
#include "shipping/ULabelObject.h"

#include "base/Msgdlg.h"
#include "base/NV_Dateien.h"
#include "base/NORV_Printer.h"
#include "data/LokaleIni.h"
#include "data/QovDivTexte.h"
#include "platform/barcode/Barcode.h"
#include "platform/print/Canvas.h"
#include "platform/text/Codepage.h"
#include "records/Kuriere.h"

#include <QLocale>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QSizeF>

#include <cmath>

int LabelRandRechts = 0;
int LabelRandOben = 0;

// ---------------------------------------------------------------- text functions

QString Fmt0000(int N)
{
    // Widening to 64 bits first lets abs work on the smallest int too. The sign goes in front of
    // the padding, so -7 gives -0007; 12345 keeps its five digits.
    const QString Ziffern = QString::number(std::abs(qint64(N))).rightJustified(4, QLatin1Char('0'));
    return N < 0 ? QLatin1Char('-') + Ziffern : Ziffern;
}

// Parcel 3 of 12 gives 0312. Padding does not shorten, so a number above 99 makes the result
// longer than four characters.
QString FmtPaketNrAnzahl(int PaketNr, int Anzahl)
{
    return QString::number(PaketNr).rightJustified(2, QLatin1Char('0')) +
           QString::number(Anzahl).rightJustified(2, QLatin1Char('0'));
}

// Order 4711, parcel 1 of 2, gives 0000000047110102: twelve digits for the order and four for the
// parcel. FmtGruppen16 relies on this length of 16.
QString FmtPaketBarcode(int PaketNr, int Anzahl, int64_t AuftrNr)
{
    return QString::number(AuftrNr).rightJustified(12, QLatin1Char('0')) + FmtPaketNrAnzahl(PaketNr, Anzahl);
}

QString FmtDepotNr(int Station)
{
    return QString::number(GetLabelDepotNr(Station)).rightJustified(3, QLatin1Char('0'));
}

// The 16 characters of the parcel barcode plus three for the depot make the 19 that FmtGruppen19
// expects.
QString FmtLinienBarcode(int PaketNr, int Anzahl, int64_t AuftrNr, int Station)
{
    return FmtPaketBarcode(PaketNr, Anzahl, AuftrNr) + FmtDepotNr(Station);
}

QString FmtGruppen16(const QString &T)
{
    // Text of another length has no known group borders and is returned unchanged.
    // 0000000047110102 becomes 0000 00004711 01 02.
    if (T.size() != 16)
        return T;
    return T.mid(0, 4) + ' ' + T.mid(4, 8) + ' ' + T.mid(12, 2) + ' ' + T.mid(14, 2);
}

QString FmtGruppen19(const QString &T)
{
    if (T.size() != 19)
        return T;
    return FmtGruppen16(T.left(16)) + ' ' + T.mid(16, 3);
}

QString FmtVolumen(const PaketInfoRec &P)
{
    const QLocale De(QLocale::German, QLocale::Germany);
    auto Masse = [&](int L, int B, int H) {
        return De.toString(L) + " x " + De.toString(B) + " x " + De.toString(H) + " cm";
    };
    // The Ist dimensions take precedence over the CM ones. The length alone decides which set is
    // used, and with both lengths below 1 the result is empty.
    if (P.LaengeIst >= 1)
        return Masse(P.LaengeIst, P.BreiteIst, P.HoeheIst);
    if (P.LaengeCM >= 1)
        return Masse(P.LaengeCM, P.BreiteCM, P.HoeheCM);
    return QString();
}

// Von 8 and Bis 12 with both switches on and the suffix " Uhr" give 08:00-12:00 Uhr.
QString FmtTermin(const QString &Von, const QString &Bis, const QString &Suffix, bool MitMinuten, bool MitNull)
{
    const QString M = MitMinuten ? QStringLiteral(":00") : QString();
    auto Fuelle = [&](const QString &P) {
        // The length tells what is missing: one or two characters are a bare hour, three an hour
        // lacking its leading zero. Longer or empty text passes unchanged. A one-digit hour gets
        // its minutes only together with the zero.
        switch (P.size()) {
        case 1: return MitNull ? "0" + P + M : P;
        case 2: return P + M;
        case 3: return MitNull ? "0" + P : P;
        default: return P;
        }
    };
    // A Von that is empty, zero or not a plain whole number drops the start and its dash, leaving
    // just the end of the time span.
    bool Zahl = false;
    const int VonWert = Von.trimmed().toInt(&Zahl);
    const QString Anfang = Zahl && VonWert != 0 ? Fuelle(Von) + "-" : QString();
    return Anfang + Fuelle(Bis) + Suffix;
}

QString FmtLandISO(const QString &Land)
{
    // Answered here directly; every other country code goes through the LandKennzToISO lookup.
    if (Land == QLatin1String("D"))
        return QStringLiteral("DE");
    return LandKennzToISO(Land);
}

QString FmtPartnerNr(int32_t Kurier, const QString &T)
{
    // Groups of 3, 3 and 6, then a space and the rest: 123456789012345 becomes 123-456-789012 345.
    if ((IstGleicherKurier(Kurier, KurierETL) || IstGleicherKurier(Kurier, KurierILO)) && T.size() > 11)
        return T.mid(0, 3) + "-" + T.mid(3, 3) + "-" + T.mid(6, 6) + " " + T.mid(12);
    // Groups of 3, 8 and 1: 123456789012 becomes 123-45678901-2.
    if (IstGleicherKurier(Kurier, KurierHsp) && T.size() == 12)
        return T.mid(0, 3) + "-" + T.mid(3, 8) + "-" + T.mid(11, 1);
    return T;
}

QString FmtZielstation(const QString &KurierStatName)
{
    bool Zahl = false;
    const int Nr = KurierStatName.trimmed().toInt(&Zahl);
    // Going through the number drops blanks and surplus zeros before padding: 7 gives 007, 0012
    // gives 012, and 1234 stays as it is.
    return Zahl ? QString::number(Nr).rightJustified(3, QLatin1Char('0')) : KurierStatName;
}

QString FmtPruefziffer(const QString &T)
{
    int Summe = 0;
    for (int i = 0; i < T.size(); ++i) {
        // A character that is no digit adds nothing but still takes up a position, so the weights
        // of the digits after it shift.
        const int Ziffer = T.at(i).isDigit() ? T.at(i).digitValue() : 0;
        Summe += Ziffer * (i % 2 == 0 ? 3 : 1);
    }
    // For 1234 the sum is 3 + 2 + 9 + 4 = 18, and 10 - 8 gives 2. The outer modulo turns the 10 of
    // a sum such as 20 into 0, keeping the result to one digit.
    return QString::number((10 - Summe % 10) % 10);
}

QByteArray UmlauteToOem(const QString &T)
{
    QByteArray B;
    B.reserve(T.size());
    for (const QChar C : T) {
        // These seven letters have different bytes in the two code pages: ä is 228 in Windows-1252
        // but 132 here. The rest is converted one UTF-16 unit at a time.
        switch (C.unicode()) {
        case 0xC4: B.append(char(142)); break; // Ä
        case 0xD6: B.append(char(153)); break; // Ö
        case 0xDC: B.append(char(154)); break; // Ü
        case 0xDF: B.append(char(225)); break; // ß
        case 0xE4: B.append(char(132)); break; // ä
        case 0xF6: B.append(char(148)); break; // ö
        case 0xFC: B.append(char(129)); break; // ü
        default: B.append(ToCp1252(QString(C))); break;
        }
    }
    return B;
}

// ---------------------------------------------------------------- life of the object

TGenericLabel::~TGenericLabel()
{
    // Destroy belongs to the owner; a job left open is at least not left running
    if (FErstellt && !FZerstoert && Printer()->Printing())
        try {
            // Destructors are noexcept by default, so an EPrinter that got out of here would end
            // the program; it is logged instead.
            Printer()->Abort();
        } catch (const EPrinter &E) {
            WriteLog(QStringLiteral("Labeldruck nicht abgebrochen: ") + E.Message());
        }
}

// The order matters: the default printer is read before a printer is selected, and sizes, margins
// and orientation are set before BeginDruck, which reads and exchanges them.
void TGenericLabel::Create(const QString &PrinterName, int32_t Breite_, int32_t Laenge_, int32_t RandRechts_,
                           int32_t RandOben_, int32_t RandBarcodeRechts_, int32_t RandBarcodeOben_,
                           bool Querformat_, bool StandardLabel_)
{
    FErstellt = true;
    // the workstation switch "Standard ändern" into the printer unit
    StandardDruckerSetzen = OptStandardAendern;
    // the default printer as it is now
    try {
        Printer()->GetDefaultPrinter(StandardDrucker);
    } catch (const EPrinter &) {
        StandardDrucker.clear();
    }
    // size; the small layouts take at most 70 mm each way
    Breite = Breite_;
    Laenge = Laenge_;
    if (!StandardLabel_) {
        Breite = std::min(Breite, 700);
        Laenge = std::min(Laenge, 700);
    }
    // margins, also in printer dots (8 dots per mm)
    RandRechts = RandRechts_;
    RandOben = RandOben_;
    RandBarcodeRechts = RandBarcodeRechts_;
    RandBarcodeOben = RandBarcodeOben_;
    // 8 dots per mm are 0.8 dots per unit of 0.1 mm, so a margin of 25 (2.5 mm) gives 20 dots.
    // Dividing by 10.0 keeps the fraction for the rounding.
    RandRechtsDots = int32_t(std::lround(RandRechts * 8 / 10.0));
    RandObenDots = int32_t(std::lround(RandOben * 8 / 10.0));
    // Copied before BeginDruck exchanges the two margins, so these keep the configured assignment.
    RandRechtsDotsKonfig = RandRechtsDots;
    RandObenDotsKonfig = RandObenDots;
    LabelRandRechts = RandRechts;
    LabelRandOben = RandOben;
    // orientation, layout size, the job
    Querformat = Querformat_;
    StandardLabel = StandardLabel_;
    // Virtual, so a derived class prepares its own kind of job here. The version in this class
    // returns true even without a printer; that shows when a label's document cannot start.
    Bereit = BeginDruck(PrinterName);
    // Reset after BeginDruck, so a scale set in there would be lost.
    XFaktor = 1.0;
    YFaktor = 1.0;
}

void TGenericLabel::Destroy()
{
    // A second call does nothing. Create does not clear this flag, so an object serves for one
    // pair of Create and Destroy.
    if (FZerstoert)
        return;
    FZerstoert = true;
    // The job is closed before the default printer is touched.
    EndDruck();
    // the printer unit may have made the label printer the default
    try {
        QString Jetzt;
        Printer()->GetDefaultPrinter(Jetzt);
        if (Jetzt != StandardDrucker)
            Printer()->SetDefaultPrinter(StandardDrucker);
    } catch (const EPrinter &E) {
        WriteLog(QStringLiteral("Standarddrucker nicht zurückgesetzt: ") + E.Message());
    }
}

// Call this before each PrintLabel; the layouts read these fields, and a value not renewed would
// be that of the parcel before.
void TGenericLabel::SetLabelDaten(int32_t Kurier_, int32_t PaketNr_, int64_t AuftrNr_, int32_t PaketAnzahl_,
                                  int32_t Tour_, int32_t PartnerStation_, const QString &KurierKundenNr_,
                                  const QString &KurierStatName_, const QString &KdNr_, const QString &Druckdatum_,
                                  const QString &LiefDatum_, const QString &LiefZeitVon_,
                                  const QString &LiefZeitBis_, double Gewicht_, const QString &LiefLand_,
                                  const QString &LiefPlz_, const QString &LiefOrt_, const QString &StationsCode_,
                                  const QString &LiefTagText_, const QString &LiefAnweisung_,
                                  const QString &LiefTel_, const QString &AbsName_, const QString &AbsTel_,
                                  const QString &ZielStatName_, const QString &ZielStatTel_,
                                  const QString &PaketBarcode_, const QString &LiefName_,
                                  const QString &LiefAnsprech_, const QString &LiefName3_, const QString &LiefAdr_,
                                  const QString &AbsStrasse_, const QString &AbsPlzOrt_,
                                  const QString &StatKennung_, int32_t HubProduktID_,
                                  const PaketInfoRec &PaketInfo_, int32_t AuftrStation_, int32_t QOVStation_,
                                  int32_t LiefStation_, int32_t AuftragStatus_, const QString &Linie_)
{
    Kurier = Kurier_;
    PaketNr = PaketNr_;
    AuftrNr = AuftrNr_;
    PaketAnzahl = PaketAnzahl_;
    Tour = Tour_;
    PartnerStation = PartnerStation_;
    KurierKundenNr = KurierKundenNr_;
    KurierStatName = KurierStatName_;
    KdNr = KdNr_;
    Druckdatum = Druckdatum_;
    LiefDatum = LiefDatum_;
    LiefZeitVon = LiefZeitVon_;
    LiefZeitBis = LiefZeitBis_;
    // the small label of the own network shows one decimal; written with the decimal comma
    const int Stellen = IstGleicherKurier(Kurier, KurierQov) && !StandardLabel ? 1 : 2;
    // Kurier must already hold the new carrier, as it decides the decimals. A weight of 2.5
    // becomes 2,5 on the small label of the own network and 2,50 elsewhere.
    Gewicht = QString::number(Gewicht_, 'f', Stellen).replace(QLatin1Char('.'), QLatin1Char(','));
    LiefLand = LiefLand_;
    LiefPlz = LiefPlz_;
    LiefOrt = LiefOrt_;
    StationsCode = StationsCode_;
    LiefTagText = LiefTagText_;
    LiefAnweisung = LiefAnweisung_;
    LiefTel = LiefTel_;
    AbsName = AbsName_;
    AbsTel = AbsTel_;
    ZielStatName = ZielStatName_;
    ZielStatTel = ZielStatTel_;
    PaketBarcode = PaketBarcode_;
    LiefName = LiefName_;
    LiefAnsprech = LiefAnsprech_;
    LiefName3 = LiefName3_;
    LiefAdr = LiefAdr_;
    AbsStrasse = AbsStrasse_;
    AbsPlzOrt = AbsPlzOrt_;
    StatKennung = StatKennung_;
    HubProduktID = HubProduktID_;
    PaketInfo = PaketInfo_;
    AuftrStation = AuftrStation_;
    QOVStation = QOVStation_;
    LiefStation = LiefStation_;
    AuftragStatus = AuftragStatus_;
    Linie = Linie_;
}

// The first matching carrier wins, so the order of the branches counts.
void TGenericLabel::PrintLabel()
{
    // a carrier global of 0 (carrier not loaded) matches nothing
    auto Ist = [this](int32_t Global) { return IstGleicherKurier(Kurier, Global); };
    // LinienLabelModus is a compile-time false, so orders of this carrier go to the next branch.
    // Switched on, each parcel would get two labels from one call.
    if (Ist(KurierQov) && LinienLabelModus) {
        PrintZustellLabel();
        if (StandardLabel)
            PrintLinienLabel();
        else
            PrintDepotLabel();
    } else if (Ist(KurierQov)) {
        if (StandardLabel)
            PrintRoutingLabel();
        else
            PrintRoutingLabel2();
    } else if (Ist(KurierHsp)) {
        PrintHspLabel();
    } else if (Ist(KurierETL) || Ist(KurierILO)) {
        PrintEtlIloLabel();
    } else if (Ist(KurierNCL)) {
        PrintNclLabel();
    } else if (Ist(KurierTrans)) {
        PrintTofLabel();
    } else if (Ist(KurierDeKu)) {
        if (DeKuScanLabel)
            PrintDeKuLabel();
        else
            PrintAbholLabel();
    } else if (Ist(KurierUPS)) {
        // UPS prints its own labels
    } else {
        // Takes every carrier not matched above. UPS has its empty branch so that it does not end
        // up here.
        PrintRoutingLabel();
    }
}

// ---------------------------------------------------------------- the job

void TGenericLabel::WaehleDrucker(const QString &PrinterName)
{
    TPrinter *P = Printer();
    try {
        // The default printer is chosen first and stays selected when no entry matches the name.
        P->SetPrinterIndex(-1);
    } catch (const EPrinter &) {
        // no default printer: a matching entry may still be found
    }
    const QString Gesucht = PrinterName.trimmed().toUpper();
    // Needed because an empty string is contained in every name: without this return the first
    // printer in the list would replace the default.
    if (Gesucht.isEmpty())
        return;
    const QStringList Liste = P->GetPrinters();
    for (int i = 0; i < Liste.size(); ++i)
        if (Liste.at(i).toUpper().contains(Gesucht)) {
            // A matching printer that cannot be selected is noted and the search ends; later
            // matches are not tried.
            try {
                P->SetPrinterIndex(i);
            } catch (const EPrinter &E) {
                NotiereFehler(E.Message());
            }
            return;
        }
}

bool TGenericLabel::BeginDruck(const QString &PrinterName)
{
    // the drawn layouts read the configured length across and the width down
    std::swap(Breite, Laenge);
    // The margins change places along with the sizes. A second call on the same object would swap
    // everything back.
    std::swap(RandRechtsDots, RandObenDots);
    std::swap(RandRechts, RandOben);
    TPrinter *P = Printer();
    WaehleDrucker(PrinterName);
    // Because of the swap, Laenge now holds the configured width. A label configured as 1000 by
    // 1500 gets paper of 105 by 155 mm, 5 mm more each way.
    try {
        // the paper: the label, with room for the origin the layouts draw from
        P->SetPageSizeMM(QSizeF(Laenge / 10.0 + 5, Breite / 10.0 + 5));
        P->SetOrientation(Querformat ? poLandscape : poPortrait);
    } catch (const EPrinter &) {
        // no printer at all: each label reports it when its document cannot start
    }
    P->Title = QStringLiteral("Labeldruck");
    return true;
}

// Each drawn label closes its own document, so at the end of the run there is at most an
// unfinished one to abort.
void TGenericLabel::EndDruck() { AbortDruck(); }

void TGenericLabel::AbortDruck()
{
    TPrinter *P = Printer();
    if (P->Printing())
        try {
            P->Abort();
        } catch (const EPrinter &E) {
            NotiereFehler(E.Message());
        }
    Bereit = false;
}

void TGenericLabel::NotiereFehler(const QString &Text)
{
    // Every failure is counted but only the first text is kept. An empty text is replaced, because
    // an empty Fehler means that all went well.
    ++FehlerAnzahl;
    if (Fehler.isEmpty())
        Fehler = Text.isEmpty() ? QStringLiteral("Unbekannter Fehler") : Text;
}

TCanvas *TGenericLabel::Canvas() const { return Printer()->GetCanvas(); }

bool TGenericLabel::BeginneSeite(int WindowX, int WindowY, int ViewportX, int ViewportY)
{
    TPrinter *P = Printer();
    try {
        // On failure the caller gets false and must neither draw nor call BeendeSeite;
        // ZeichneSeite keeps to this.
        P->BeginDoc();
    } catch (const EPrinter &E) {
        NotiereFehler(E.Message());
        return false;
    }
    TCanvas *C = Canvas();
    C->SetMapMode(MM_LOMETRIC);
    // With this alignment the Y of a text is its bottom edge, which the drawing helpers and
    // DrawTextRechts count on.
    C->SetTextAlign(TA_BOTTOM);
    C->Pen.Width = 2;
    C->SetWindowOrg(WindowX, WindowY);
    C->SetViewportOrg(ViewportX, ViewportY);
    // Fresh font and brush objects keep bold, underline or a fill of the previous label from
    // carrying over.
    C->Font = TCanvasFont();
    C->Font.Name = QStringLiteral("Arial");
    C->Font.Color = Qt::black;
    C->Brush = TCanvasBrush();
    return true;
}

void TGenericLabel::BeendeSeite()
{
    try {
        Printer()->EndDoc();
    } catch (const EPrinter &E) {
        NotiereFehler(E.Message());
    }
}

void TGenericLabel::BrichSeiteAb(const QString &Text)
{
    // The cause is noted before the abort, so Fehler keeps it even when Abort fails as well.
    NotiereFehler(Text);
    TPrinter *P = Printer();
    if (P->Printing())
        try {
            P->Abort();
        } catch (const EPrinter &E) {
            NotiereFehler(E.Message());
        }
}

// Sets all three attributes, so leaving out Unterstrichen turns underlining off. The style holds
// until the next call or the next page.
void TGenericLabel::SetzeSchrift(bool Fett, bool Kursiv, bool Unterstrichen)
{
    TCanvas *C = Canvas();
    C->Font.Bold = Fett;
    C->Font.Italic = Kursiv;
    C->Font.Underline = Unterstrichen;
}

// ---------------------------------------------------------------- drawing

void TGenericLabel::DrawText(int X, int Y, int Height, const QString &Text)
{
    TCanvas *C = Canvas();
    // The minus sign asks for the height of the characters rather than of the whole text cell, as
    // in GDI. The height stays set on the canvas afterwards.
    C->Font.Height = -Height;
    C->TextOut(X, -Y, Text);
}

void TGenericLabel::DrawTextScaled(int X, int Y, int Height, const QString &Text)
{
    // Only the position is scaled, not the font height: with XFaktor 0.5, X 101 becomes 50.5 and
    // is rounded to 51.
    DrawText(int(std::lround(X * XFaktor)), int(std::lround(Y * YFaktor)), Height, Text);
}

void TGenericLabel::DrawTextClipped(int X, int Y, int Height, int XRight, const QString &Text)
{
    TCanvas *C = Canvas();
    // The height must be set before TextWidth measures, or the text would be cut for the previous
    // font size.
    C->Font.Height = -Height;
    QString T = Text;
    // Characters are dropped from the end until the text fits, down to an empty text if need be.
    // An XRight not beyond X switches clipping off.
    while (!T.isEmpty() && XRight - X > 0 && XRight - X < C->TextWidth(T))
        T.chop(1);
    DrawText(X, Y, Height, T);
}

void TGenericLabel::DrawTextClippedScaled(int X, int Y, int Height, int XRight, const QString &Text)
{
    DrawTextClipped(int(std::lround(X * XFaktor)), int(std::lround(Y * YFaktor)), Height,
                    int(std::lround(XRight * XFaktor)), Text);
}

void TGenericLabel::DrawLine(int X1, int Y1, int X2, int Y2)
{
    TCanvas *C = Canvas();
    C->MoveTo(X1, -Y1);
    C->LineTo(X2, -Y2);
}

void TGenericLabel::DrawLineScaled(int X1, int Y1, int X2, int Y2)
{
    // Ends in the virtual DrawLine, so a derived class that replaces it receives coordinates
    // already scaled.
    DrawLine(int(std::lround(X1 * XFaktor)), int(std::lround(Y1 * YFaktor)), int(std::lround(X2 * XFaktor)),
             int(std::lround(Y2 * YFaktor)));
}

int TGenericLabel::BarcodeVersatz(int Value, bool Flag)
{
    // A value of 200 gives 115 with the flag set and 285 without it.
    return int(std::lround(Value * (Flag ? 0.575 : 1.425)));
}

void TGenericLabel::DrawTextFarbig(int X, int Y, int Height, const QString &Text, const QColor &Hinter,
                                   const QColor &Schrift)
{
    TCanvas *C = Canvas();
    C->Font.Height = -Height;
    if (!Text.isEmpty()) {
        // the text's cell, its bottom edge on Y
        const double W = C->TextWidth(Text);
        const double H = C->TextHeight(Text);
        // Upward is positive on the canvas, so the top edge is -Y plus the height. X 100, Y 200
        // and a cell of 300 by 40 fill from (100, -160) to (400, -200).
        C->FillRect(X, -Y + int(std::lround(H)), X + int(std::lround(W)), -Y, Hinter);
    }
    // Put back after the text, since the other text helpers draw in whatever colour the font has.
    const QColor Vorher = C->Font.Color;
    C->Font.Color = Schrift;
    C->TextOut(X, -Y, Text);
    C->Font.Color = Vorher;
}

void TGenericLabel::DrawTextRechts(int X, int Y, int Height, const QString &Text)
{
    TCanvas *C = Canvas();
    C->SetTextAlign(TA_BOTTOM | TA_RIGHT);
    DrawText(X, Y, Height, Text);
    // Back to the alignment of BeginneSeite; otherwise all later text would be placed by its right
    // edge.
    C->SetTextAlign(TA_BOTTOM);
}

void TGenericLabel::DrawRahmen(int X1, int Y1, int X2, int Y2)
{
    TCanvas *C = Canvas();
    const TCanvasBrush Vorher = C->Brush;
    // An unfilled brush keeps the rectangle from covering what is already drawn inside it.
    C->Brush.Clear = true;
    C->Rectangle(X1, -Y1, X2, -Y2);
    C->Brush = Vorher;
}

void TGenericLabel::DrawSchwarz(int X1, int Y1, int X2, int Y2) { Canvas()->FillRect(X1, -Y1, X2, -Y2, Qt::black); }

void TGenericLabel::DrawBild(const QImage &Bild, int X1, int Y1, int X2, int Y2)
{
    TCanvas *C = Canvas();
    // The painter works in device pixels, hence ToDevice. Normalizing gives the rectangle a
    // positive size whichever corner comes first.
    if (QPainter *P = C->Painter())
        P->drawImage(QRectF(C->ToDevice(X1, -Y1), C->ToDevice(X2, -Y2)).normalized(), Bild);
}

void TGenericLabel::DrawCode128(const QString &Daten, int X, int Y, int Modul, int HoeheProzent, bool Klartext,
                                bool Gedreht)
{
    DrawCode(false, Daten, X, Y, Modul, HoeheProzent, Klartext, Gedreht);
}

void TGenericLabel::DrawI2of5(const QString &Daten, int X, int Y, int Modul, int HoeheProzent)
{
    DrawCode(true, Daten, X, Y, Modul, HoeheProzent, false, false);
}

void TGenericLabel::DrawCode(bool I2of5, const QString &Daten, int X, int Y, int Modul, int HoeheProzent,
                             bool Klartext, bool Gedreht)
{
    const Barcode::TCode Code = I2of5 ? Barcode::Interleaved2of5(Daten) : Barcode::Code128(Daten);
    // Data that cannot be encoded ends the layout with an exception, so no label goes on with its
    // barcode left out.
    if (!Code.Ok())
        throw EPrinter(Code.Fehler);
    TCanvas *C = Canvas();
    QPainter *P = C->Painter();
    if (!P)
        return;
    // module width 0: the narrowest width that still reads
    const int ModulBreite = Modul > 0 ? Modul : 2;
    // 200 modules of width 3 take 600 units, or 60 mm. With X 100 and Breite 600 only 500 remain,
    // so a module shrinks to 2.5 units. Below one unit per module the code is not narrowed and
    // keeps its full length.
    double Laenge_ = Code.Module * ModulBreite;
    // a code that would run past the label's right edge is narrowed to end there
    if (!Gedreht && X < Breite && Laenge_ > Breite - X && (Breite - X) >= Code.Module)
        Laenge_ = Breite - X;
    // the text line, when there is one, stands within the height
    const int KlartextHoehe = 30;
    // 100 percent is 150 units (15 mm). With text, 30 for the line and 5 for the gap come off,
    // leaving 115 for the bars, so a code with text needs at least 24 percent.
    const double Hoehe = 150.0 * HoeheProzent / 100.0 - (Klartext ? KlartextHoehe + 5 : 0);
    // Pixels per layout unit: from here on everything goes straight to the painter, which does not
    // know the canvas mapping.
    const double S = 1.0 / C->UnitsPerPixel();
    P->save();
    // Y is passed on without the minus of the text helpers, so callers give it negative. Moving
    // the origin here lets the rotation turn the code around its own corner.
    P->translate(C->ToDevice(X, Y));
    // turned: the code runs upward from the origin, its text on the left
    if (Gedreht)
        P->rotate(-90);
    Barcode::Zeichne(*P, Code, QRectF(0, 0, Laenge_ * S, Hoehe * S));
    if (Klartext) {
        // Saved and put back so that the layout's next text keeps its own style.
        TCanvasFont Vorher = C->Font;
        C->Font.Height = -KlartextHoehe;
        C->Font.Bold = false;
        C->Font.Italic = false;
        C->Font.Underline = false;
        // Taken after the changes above, because it has to reflect them.
        const QFont F = C->DeviceFont();
        P->setFont(F);
        P->setPen(Qt::black);
        const QFontMetricsF M(F, P->device());
        // Centres the text on the bars. A text wider than the code gives a negative start and
        // sticks out equally on both sides.
        const double Mitte = (Laenge_ * S - M.horizontalAdvance(Daten)) / 2;
        if (Gedreht)
            P->drawText(QPointF(Mitte, -5 * S - M.descent()), Daten);
        else
            P->drawText(QPointF(Mitte, (Hoehe + 5) * S + M.ascent()), Daten);
        C->Font = Vorher;
    }
    // Undoes the shift, rotation, font and pen set since save; without it the next barcode would
    // start from this one's origin.
    P->restore();
}

// ---------------------------------------------------------------- layouts

// Nothing calls the full label; it has no design of its own here.
void TGenericLabel::PrintVollLabel() {}

// trans-o-flex labels exist only as ZPL.
void TGenericLabel::PrintTofLabel()
{
    // Counted apart from FehlerAnzahl, and Fehler stays untouched, so such a label does not make
    // the run look failed.
    ++NichtGedruckt;
    // the plain message box: the program title, no picture, one OK button
    StandardMessageDlg(QStringLiteral("Noch nicht implementiert!"), mtCustom, mbOK);
}
