#include "data/exchange/asciiimport/URepVAltNeu.h"

#include "base/DL_RPT.h"
#include "base/NV_Datum.h"
#include "data/ReportKopf.h"
#include "data/exchange/asciiimport/ImportProtokoll.h"
#include "platform/report/QuickRep.h"

namespace {

TQRFontSpec Schrift(double Groesse, bool Fett = false)
{
    TQRFontSpec F;
    F.Name = QStringLiteral("Arial");
    F.Size = Groesse;
    F.Bold = Fett;
    return F;
}

TQRLabel *Feld(TQRBand *Band, const QString &Name, double Links, double Oben, double Breite,
               const QString &Text = QString(), bool Fett = false, TAlignment Ausrichtung = taLeftJustify)
{
    auto *L = Band->Add<TQRLabel>(Name, Links, Oben, Breite, 15);
    L->Font = Schrift(8, Fett);
    L->AutoSize = false;
    L->Alignment = Ausrichtung;
    L->Caption = Text;
    return L;
}

// Columns of the two lines of a row.
constexpr double xStatus = 0, xKdId = 42, xName = 110, xStrasse = 345, xLand = 345, xPlz = 375, xOrt = 425,
                 xAnzahl = 575, xDatum = 640, bDatum = 78,
                 xGeloescht = 170;

QString Zahl(int n) { return FormatFloat(QStringLiteral("#,##0"), n); }

} // namespace

TRepVAltNeu::TRepVAltNeu() : QuickRep1(std::make_unique<TQuickRep>(QStringLiteral("RepVAltNeu")))
{
    QuickRep1->ReportTitle = QStringLiteral("Import-Protokoll");
    QuickRep1->Font = Schrift(8);
    SetReportKopf(QuickRep1.get(), QStringLiteral("Import-Protokoll"), QString());
    if (auto *Fuss = QuickRep1->Find<TQRBand>(QStringLiteral("AutoMaticInstalledFooterBand"))) {
        auto *Zeit = Fuss->Add<TQRLabel>(QStringLiteral("QRLErstellt"), 280, 4, 160, 15);
        Zeit->Font = Schrift(8);
        Zeit->AutoSize = false;
        Zeit->Alignment = taCenter;
        Zeit->OnPrint = [](QString &Wert) {
            Wert = QStringLiteral("Erstellt um ") + Jetzt().toString(QStringLiteral("hh:mm")) + QStringLiteral(" h");
        };
    }

    TQRBand *Kopf = QuickRep1->CreateBand(rbColumnHeader, QStringLiteral("ColumnHeaderBand1"), 34);
    Kopf->Frame.DrawBottom = true;
    Feld(Kopf, "QRLabel1", xStatus, 1, 40, "Status", true);
    Feld(Kopf, "QRLabel2", xKdId, 1, 60, "Kd.-Id", true);
    Feld(Kopf, "QRLabel3", xName, 1, 230, "Firma/Name", true);
    Feld(Kopf, "QRLabel4", xStrasse, 1, 225, "Straße", true);
    Feld(Kopf, "QRLabel5", xAnzahl, 1, 60, "Anzahl", true, taRightJustify);
    Feld(Kopf, "QRLabel6", xDatum, 1, bDatum, "Lieferdatum", true);
    Feld(Kopf, "QRLabel7", xStatus, 17, 105, "VS-Nummer", true);
    Feld(Kopf, "QRLabel8", xName, 17, 230, "Ansprechpartner", true);
    Feld(Kopf, "QRLabel9", xLand, 17, 28, "Land", true);
    Feld(Kopf, "QRLabel10", xPlz, 17, 48, "PLZ", true);
    Feld(Kopf, "QRLabel11", xOrt, 17, 145, "Ort", true);
    Feld(Kopf, "QRLabel12", xAnzahl, 17, 60, "Gewicht", true, taRightJustify);
    Feld(Kopf, "QRLabel13", xDatum, 17, bDatum, "Termin", true);

    GroupFooterBand1 = QuickRep1->CreateBand(rbDetail, QStringLiteral("GroupFooterBand1"), 22);
    QRLGruppeFuss = Feld(GroupFooterBand1, "QRLGruppeFuss", 0, 4, 500, {}, true);
    GroupFooterBand1->BeforePrint = [this](bool &Drucken) { Drucken = FFussDrucken; };

    GroupHeaderBand1 = QuickRep1->CreateBand(rbDetail, QStringLiteral("GroupHeaderBand1"), 38);
    GroupHeaderBand1->Frame.DrawTop = true;
    QRLGruppeTitel = Feld(GroupHeaderBand1, "QRLGruppeTitel", 0, 4, 500, {}, true);
    QRLGruppeTitel->Font = Schrift(10, true);
    QRLGruppeTitel->Height = 17;
    QRLGruppeText = Feld(GroupHeaderBand1, "QRLGruppeText", 0, 21, 600);
    GroupHeaderBand1->BeforePrint = [this](bool &Drucken) { Drucken = FKopfDrucken; };

    DetailBand1 = QuickRep1->CreateBand(rbDetail, QStringLiteral("DetailBand1"), 33);
    QRLStatus = Feld(DetailBand1, "QRLStatus", xStatus, 1, 40);
    QRLFaNr = Feld(DetailBand1, "QRLFaNr", xKdId, 1, 60);
    QRLLiefName = Feld(DetailBand1, "QRLLiefName", xName, 1, 230);
    QRLLiefAdr = Feld(DetailBand1, "QRLLiefAdr", xStrasse, 1, 225);
    QRLAnzahl = Feld(DetailBand1, "QRLAnzahl", xAnzahl, 1, 60, {}, false, taRightJustify);
    QRLLiefDatAv = Feld(DetailBand1, "QRLLiefDatAv", xDatum, 1, bDatum);
    QRLAuftrNr = Feld(DetailBand1, "QRLAuftrNr", xStatus, 16, 105);
    QRLLiefAnsprech = Feld(DetailBand1, "QRLLiefAnsprech", xName, 16, 230);
    QRLLiefLand = Feld(DetailBand1, "QRLLiefLand", xLand, 16, 28);
    QRLLiefPlz = Feld(DetailBand1, "QRLLiefPlz", xPlz, 16, 48);
    QRLLiefOrt = Feld(DetailBand1, "QRLLiefOrt", xOrt, 16, 145);
    QRLGewicht = Feld(DetailBand1, "QRLGewicht", xAnzahl, 16, 60, {}, false, taRightJustify);
    QRLTermin = Feld(DetailBand1, "QRLTermin", xDatum, 16, bDatum);

    DetailBandGeloescht = QuickRep1->CreateBand(rbDetail, QStringLiteral("DetailBandGeloescht"), 17);
    QRLStatusG = Feld(DetailBandGeloescht, "QRLStatusG", xStatus, 1, 40);
    QRLAuftrNrG = Feld(DetailBandGeloescht, "QRLAuftrNrG", xKdId, 1, 110);
    Feld(DetailBandGeloescht, "QRLGeloescht", xGeloescht, 1, 180, "GELÖSCHT !!!", true);

    const auto Zeile = [this](bool Geloescht) {
        return [this, Geloescht](bool &Drucken) {
            const ImportProtokollRec &E = ImportProtokoll.at(FIndex);
            Drucken = (E.FaNr == 0) == Geloescht;
        };
    };
    DetailBand1->BeforePrint = Zeile(false);
    DetailBandGeloescht->BeforePrint = Zeile(true);

    SummaryBand1 = QuickRep1->CreateBand(rbSummary, QStringLiteral("SummaryBand1"), 40);
    QRLLetzteGruppe = Feld(SummaryBand1, "QRLLetzteGruppe", 0, 4, 500, {}, true);
    QRLGesamt = Feld(SummaryBand1, "QRLGesamt", 0, 22, 500, {}, true);
    SummaryBand1->BeforePrint = [this](bool &) {
        QRLLetzteGruppe->Caption.clear();
        if (FLetzteGruppe != -1) {
            QRLLetzteGruppe->Caption = QStringLiteral("Anzahl ") + ImportGruppenTitel(FLetzteGruppe)
                                       + QStringLiteral(": ") + Zahl(FGruppenAnzahl);
            FGesamt += FGruppenAnzahl;
        }
        QRLGesamt->Caption = QStringLiteral("Aufträge in diesem Protokoll: ") + Zahl(FGesamt);
    };

    QuickRep1->BeforePrint = [this](bool &) {
        FIndex = -1;
        FGruppenAnzahl = 0;
        FGesamt = 0;
        FLetzteGruppe = -1;
    };
    QuickRep1->OnNeedData = [this](bool &Mehr) {
        Mehr = FIndex + 1 < ImportProtokoll.size();
        if (Mehr)
            FuelleZeile(++FIndex);
    };
    SetzeRptView(*QuickRep1);
}

TRepVAltNeu::~TRepVAltNeu() = default;

void TRepVAltNeu::FuelleZeile(int Index)
{
    const ImportProtokollRec &E = ImportProtokoll.at(Index);
    const int Gruppe = E.Gruppe;
    FFussDrucken = FLetzteGruppe != -1 && Gruppe != FLetzteGruppe;
    if (FFussDrucken) {
        QRLGruppeFuss->Caption = QStringLiteral("Anzahl ") + ImportGruppenTitel(FLetzteGruppe) + QStringLiteral(": ")
                                 + Zahl(FGruppenAnzahl);
        FGesamt += FGruppenAnzahl;
    }
    FKopfDrucken = Gruppe != FLetzteGruppe;
    if (FKopfDrucken) {
        FGruppenAnzahl = 0;
        FLetzteGruppe = Gruppe;
        QRLGruppeTitel->Caption = ImportGruppenTitel(Gruppe);
        QRLGruppeText->Caption = ImportGruppenText(Gruppe);
    }
    if (!E.Alt)
        ++FGruppenAnzahl;

    const QString Status = E.Alt ? QStringLiteral("Alt") : QStringLiteral("Neu");
    const QColor Farbe = E.Alt ? QColor(Qt::white) : QColor(Qt::yellow);
    DetailBand1->Color = Farbe;
    DetailBandGeloescht->Color = Farbe;
    QRLStatus->Caption = QRLStatusG->Caption = Status;
    QRLAuftrNr->Caption = QRLAuftrNrG->Caption = E.AuftrNr;
    QRLFaNr->Caption = QString::number(E.FaNr);
    QRLLiefName->Caption = E.LiefName;
    QRLLiefAdr->Caption = E.LiefAdr;
    QRLAnzahl->Caption = QString::number(E.Anzahl);
    QRLLiefDatAv->Caption = E.LiefDatAv.isValid() ? E.LiefDatAv.date().toString(QStringLiteral("dd.MM.yyyy")) : QString();
    QRLLiefAnsprech->Caption = E.LiefAnsprech;
    QRLLiefLand->Caption = E.LiefLand;
    QRLLiefPlz->Caption = E.LiefPlz;
    QRLLiefOrt->Caption = E.LiefOrt;
    QRLGewicht->Caption = FormatFloat(QStringLiteral("#,##0.00"), E.Gewicht);
    QString Termin = QString::number(E.LiefZeitBis) + QStringLiteral(" h");
    if (E.LiefZeitVon != E.LiefZeitBis)
        Termin.prepend(QString::number(E.LiefZeitVon) + QStringLiteral(" - "));
    QRLTermin->Caption = Termin;
}

void TRepVAltNeu::Preview() { QuickRep1->Preview(); }
