#include "orders/UVscheinDruck.h"

#include "base/Msgdlg.h"
#include "base/NV_Dateien.h"
#include "base/NORV_Printer.h"
#include "base/UMsgForm.h"
#include "data/Globals.h"
#include "data/LokaleIni.h"

#include <QLocale>

#include <memory>

QString GetDruckerName(int Index) { return Printer()->GetPrinters().value(Index); }

void LeereNullwert(QString &Text)
{
    bool Ok = false;
    double Wert = QLocale(QLocale::German).toDouble(Text.trimmed(), &Ok);
    if (!Ok)
        Wert = Text.trimmed().toDouble(&Ok);
    if (!Ok || Wert == 0)
        Text.clear();
}

int TerminCode(int Stunde)
{
    switch (Stunde) {
    case 8: return 1;
    case 9: return 2;
    case 10: return 3;
    case 11: return 4;
    case 12: return 0;
    default: return -1;
    }
}

TVersandscheinLayout VersandscheinLayout(int Station)
{
    switch (Station) {
    case 307: return vlB;
    case 715: return vlC;
    case 120: return vlD;
    default: return vlA;
    }
}

namespace {

void Schrift(TCanvas &C, int Hoehe, bool Fett = false)
{
    C.Font.Name = QStringLiteral("Arial");
    C.Font.Height = -Hoehe;
    C.Font.Bold = Fett;
    C.Font.Color = Qt::black;
}

void LayoutA(TCanvas &C, const TVersandscheinDaten &D, int Code, bool Rahmen, int Breite, int Hoehe)
{
    if (Rahmen)
        C.Rectangle(0, 0, Breite, -Hoehe);
    Schrift(C, 35);
    C.TextOut(680, -580, D.KdNr);
    C.TextOut(1280, -580, D.Bemerkung);
    if (!D.StationName.isEmpty())
        C.TextOut(60, -290, D.StationName);
    if (!D.StationTel.isEmpty())
        C.TextOut(680, -290, D.StationTel);
    C.TextOut(60, -740, D.Name1);
    C.TextOut(60, -825, D.Name2);
    C.TextOut(60, -910, D.VonAnsprech + QLatin1Char(' ') + D.VonTelefon);
    C.TextOut(60, -985, D.Strasse);
    C.TextOut(680, -1300, D.Betrag);
    if (D.LandPlzOrt.size() > 1)
        C.TextOut(60, -1070, D.LandPlzOrt);
    C.TextOut(60, -1300, D.Projekt);
    C.TextOut(1000, -210, D.LieferDatum);
    if (EigeneStatNr == 330) {
        // three filled squares
        const TCanvasFont Vorher = C.Font;
        C.Font.Name = QStringLiteral("WingDings");
        C.Font.Height = -45;
        C.Font.Bold = true;
        C.TextOut(1090, -510, QStringLiteral("nnn"));
        C.Font = Vorher;
    }
    Schrift(C, 35);
    if (Code == 4)
        C.TextOut(1125, -485, QStringLiteral("X"));
    else if (Code >= 0 && Code <= 3)
        C.TextOut(970, -350 - 45 * Code, QStringLiteral("X"));
    Schrift(C, 45);
    C.TextOut(970, -740, D.LieferName1);
    C.TextOut(970, -825, D.LieferName2);
    C.TextOut(970, -910, D.LieferAnsprech + QLatin1Char(' ') + D.LieferTelefon);
    C.TextOut(970, -995, D.LieferAdresse);
    C.TextOut(970, -1080, D.Land);
    Schrift(C, 55);
    C.TextOut(970, -1195, D.Plz);
    C.TextOut(1250, -1195, D.Ort);
    Schrift(C, 45);
    C.TextOut(1700, -160, D.PaketAnzahl);
    C.TextOut(1700, -260, D.Gewicht);
    Schrift(C, 35);
    if (D.KreuzSonderzustellung)
        C.TextOut(1280, -180, QStringLiteral("X"));
    if (D.KreuzProdukt)
        C.TextOut(1000, -580, QStringLiteral("X"));
}

void LayoutB(TCanvas &C, const TVersandscheinDaten &D, int Stunde)
{
    Schrift(C, 35, true);
    C.TextOut(180, -970, D.Projekt);
    C.TextOut(180, -450, D.KdNr);
    C.TextOut(1050, -1410, D.Bemerkung);
    C.TextOut(180, -550, D.Name1);
    C.TextOut(180, -630, D.Name2);
    C.TextOut(180, -710, D.Strasse);
    if (D.LandPlzOrt.size() > 1)
        C.TextOut(180, -800, D.LandPlzOrt);
    Schrift(C, 35);
    C.TextOut(800, -450, D.LieferDatum);
    if (Stunde > 0)
        C.TextOut(1100, -450, QString::number(Stunde) + QStringLiteral(":00"));
    C.TextOut(1120, -550, D.LieferName1);
    C.TextOut(1120, -630, D.LieferName2);
    C.TextOut(1120, -970, D.LieferAnsprech + QLatin1Char(' ') + D.LieferTelefon);
    C.TextOut(1120, -710, D.LieferAdresse);
    C.TextOut(1120, -800, D.Land + QLatin1Char(' ') + D.Plz + QLatin1Char(' ') + D.Ort);
    C.TextOut(1850, -450, D.PaketAnzahl);
    C.TextOut(1850, -550, D.Gewicht);
    C.TextOut(2020, -1210, QStringLiteral("EUR"));
    if (D.KreuzSonderzustellung)
        C.TextOut(1400, -450, QStringLiteral("X"));
}

void LayoutC(TCanvas &C, const TVersandscheinDaten &D)
{
    Schrift(C, 35, true);
    C.TextOut(20, -165, D.KdNr);
    C.TextOut(20, -1460, D.Bemerkung);
    C.TextOut(230, -290, D.Name1);
    C.TextOut(350, -350, D.VonAnsprech);
    C.TextOut(240, -410, D.VonTelefon);
    C.TextOut(190, -460, D.Strasse);
    if (D.LandPlzOrt.size() > 1)
        C.TextOut(170, -520, D.LandPlzOrt);
    Schrift(C, 35);
    C.TextOut(380, -1260, D.LieferDatum);
    if (D.Termin > 0)
        C.TextOut(120, -1260, QString::number(D.Termin) + QStringLiteral(":00"));
    C.TextOut(1220, -290, D.LieferName1);
    C.TextOut(1320, -350, D.LieferAnsprech);
    C.TextOut(1250, -410, D.LieferTelefon);
    C.TextOut(1190, -460, D.LieferAdresse);
    C.TextOut(1150, -520, D.Plz + QLatin1Char(' ') + D.Ort);
    C.TextOut(1190, -580, D.Land);
    C.TextOut(20, -1030, D.PaketAnzahl);
    C.TextOut(490, -1030, D.Gewicht);
    if (D.KreuzSonderzustellung)
        C.TextOut(285, -1220, QStringLiteral("X"));
    if (D.KreuzProdukt)
        C.TextOut(990, -1150, QStringLiteral("X"));
    C.TextOut(1270, -1270, D.Projekt);
}

void LayoutD(TCanvas &C, const TVersandscheinDaten &D, int Code, bool Rahmen, int Breite, int Hoehe)
{
    if (Rahmen)
        C.Rectangle(0, 0, Breite, -Hoehe);
    Schrift(C, 35);
    C.TextOut(320, -300, D.KdNr);
    C.TextOut(50, -1100, D.Bemerkung);
    C.TextOut(50, -410, D.Name1);
    C.TextOut(50, -460, D.Name2);
    C.TextOut(50, -510, D.Strasse);
    C.TextOut(50, -580, D.LandPlzOrt);
    C.TextOut(50, -675, D.VonAnsprech + QLatin1Char(' ') + D.VonTelefon);
    C.TextOut(970, -410, D.LieferName1);
    C.TextOut(970, -460, D.LieferName2);
    C.TextOut(970, -510, D.LieferAdresse);
    C.TextOut(970, -580, D.Land + QLatin1Char('-') + D.Plz + QLatin1Char(' ') + D.Ort);
    C.TextOut(970, -675, D.LieferAnsprech + QLatin1Char(' ') + D.LieferTelefon);
    C.TextOut(80, -810, D.Betrag);
    C.TextOut(80, -920, D.Projekt);
    C.TextOut(1350, -810, D.LieferDatum);
    switch (Code) {
    case 1: C.TextOut(1360, -910, QStringLiteral("X")); break;
    case 2: C.TextOut(1440, -910, QStringLiteral("X")); break;
    case 3: C.TextOut(1520, -910, QStringLiteral("X")); break;
    default:
        // the hour itself; a missing deadline leaves the box empty
        if (D.Termin > 0)
            C.TextOut(1650, -910, QString::number(D.Termin));
        break;
    }
    Schrift(C, 45);
    C.TextOut(1200, -1050, D.PaketAnzahl);
    C.TextOut(1200, -1130, D.Gewicht);
    Schrift(C, 35);
    if (D.KreuzSonderzustellung)
        C.TextOut(1410, -980, QStringLiteral("X"));
}

} // namespace

void ZeichneVersandschein(TCanvas &C, TVersandscheinLayout Layout, const TVersandscheinDaten &D, int Code,
                          bool Rahmen, int Breite, int Hoehe)
{
    switch (Layout) {
    case vlA: LayoutA(C, D, Code, Rahmen, Breite, Hoehe); break;
    case vlB: LayoutB(C, D, D.Termin); break;
    case vlC: LayoutC(C, D); break;
    case vlD: LayoutD(C, D, Code, Rahmen, Breite, Hoehe); break;
    }
}

bool PrintVersandschein(TVersandscheinDaten D)
{
    if (D.Anzahl < 1)
        return false;
    StandardDruckerSetzen = OptStandardAendern;
    LeereNullwert(D.KdNr);
    LeereNullwert(D.PaketAnzahl);
    LeereNullwert(D.Gewicht);
    LeereNullwert(D.Betrag);
    const int Code = TerminCode(D.Termin);
    QString Status = D.Anzahl == 1 ? QStringLiteral("Versandschein wird") : QStringLiteral("Versandscheine werden");
    if (D.Drucker > 0)
        Status += QStringLiteral(" auf \"") + GetDruckerName(D.Drucker) + QStringLiteral("\" gedruckt...");
    else
        Status += QStringLiteral(" gedruckt...");
    TPrinter *P = Printer();
    QString AlterStandard;
    P->GetDefaultPrinter(AlterStandard);
    std::unique_ptr<TMsgForm> Fortschritt(ShowMsgForm(QStringLiteral("Versandscheine"), {Status}, 0, 0));
    const TVersandscheinDruckerEinstellung &E = VersandscheinDruckerEinstellung;
    const int Breite = E.Breite - E.Rand;
    const int Hoehe = E.Laenge - E.Rand;
    bool Gedruckt = true;
    try {
        P->SetPrinterIndex(D.Drucker);
        P->Title = QStringLiteral("Versandscheindruck");
        for (int Kopie = 0; Kopie < D.Anzahl; ++Kopie) {
            P->BeginDoc();
            TCanvas &C = *P->GetCanvas();
            C.SetMapMode(MM_LOMETRIC);
            C.SetTextAlign(TA_BOTTOM);
            C.Pen.Width = 2;
            C.SetWindowOrg(-E.RandRechts, E.RandOben);
            C.SetViewportOrg(0, 0);
            C.Font = TCanvasFont();
            C.Font.Name = QStringLiteral("Arial");
            C.Font.Color = Qt::black;
            ZeichneVersandschein(C, VersandscheinLayout(EigeneStatNr), D, Code, E.Rahmen, Breite, Hoehe);
            P->EndDoc();
        }
    } catch (const EPrinter &F) {
        Gedruckt = false;
        if (P->Printing())
            P->Abort();
        Fortschritt.reset();
        ShowMessageBox(F.Message(), mtError, mbCancel, 0);
    }
    Fortschritt.reset();
    if (OptStandardAendern) {
        try {
            P->SetDefaultPrinter(AlterStandard);
        } catch (const EPrinter &F) {
            WriteLog(QStringLiteral("Standarddrucker nicht zurückgesetzt: ") + F.Message());
        }
    }
    return Gedruckt;
}

void PrintVersandschein(int Drucker, int Anzahl, const QString &KdNr, const QString &StationName,
                        const QString &StationTel, const QString &Name1, const QString &Name2, const QString &Strasse,
                        const QString &LandPlzOrt, const QString &VonAnsprech, const QString &VonTelefon,
                        const QString &LieferName1, const QString &LieferName2, const QString &LieferAdresse,
                        const QString &Land, const QString &Plz, const QString &Ort, const QString &LieferAnsprech,
                        const QString &LieferTelefon, const QString &LieferDatum, int Termin, const QString &Projekt,
                        const QString &Bemerkung, const QString &PaketAnzahl, const QString &Gewicht,
                        const QString &Betrag, bool KreuzSonderzustellung, bool KreuzProdukt)
{
    TVersandscheinDaten D;
    D.Drucker = Drucker;
    D.Anzahl = Anzahl;
    D.KdNr = KdNr;
    D.StationName = StationName;
    D.StationTel = StationTel;
    D.Name1 = Name1;
    D.Name2 = Name2;
    D.Strasse = Strasse;
    D.LandPlzOrt = LandPlzOrt;
    D.VonAnsprech = VonAnsprech;
    D.VonTelefon = VonTelefon;
    D.LieferName1 = LieferName1;
    D.LieferName2 = LieferName2;
    D.LieferAdresse = LieferAdresse;
    D.Land = Land;
    D.Plz = Plz;
    D.Ort = Ort;
    D.LieferAnsprech = LieferAnsprech;
    D.LieferTelefon = LieferTelefon;
    D.LieferDatum = LieferDatum;
    D.Termin = Termin;
    D.Projekt = Projekt;
    D.Bemerkung = Bemerkung;
    D.PaketAnzahl = PaketAnzahl;
    D.Gewicht = Gewicht;
    D.Betrag = Betrag;
    D.KreuzSonderzustellung = KreuzSonderzustellung;
    D.KreuzProdukt = KreuzProdukt;
    PrintVersandschein(D);
}

void PrintVersandscheinMuster()
{
    PrintVersandschein(VersandscheinDruckerEinstellung.Drucker, 1, QStringLiteral("12345"),
                       QStringLiteral("StationName"), QStringLiteral("StationTel"), QStringLiteral("Name1"),
                       QStringLiteral("Name2"), QString::fromUtf8("Straße"), QStringLiteral("LandPlzOrt"),
                       QStringLiteral("VonAnsprech"), QStringLiteral("VonTelefon"), QStringLiteral("LieferName1"),
                       QStringLiteral("LieferName2"), QStringLiteral("LieferAdresse"), QStringLiteral("Land"),
                       QStringLiteral("Plz"), QStringLiteral("Ort"), QStringLiteral("LieferAnsprech"),
                       QStringLiteral("LieferTelefon"), QStringLiteral("LieferDatum"), 12, QStringLiteral("Projekt"),
                       QStringLiteral("Bemerkung"), QStringLiteral("999"), QStringLiteral("999,99"),
                       QStringLiteral("1234,99"), true, true);
}
