/*
 * Lays out a pick-up manifest with one detail row per record, and supplies the label, time and
 * circle helpers that the sibling manifests reuse. The constructor creates all controls once; the
 * detail band's BeforePrint handler then refills the captions from the dataset's current record
 * for each row. The dataset belongs to the caller and must outlive the report. Vorbereiten has to
 * run before printing, because the constructor sets neither the head nor the printer.
 */
#include "shipping/RepManifest.h"

#include "data/LokaleIni.h"
#include "data/ReportKopf.h"
#include "platform/db/Dataset.h"

#include <QPainter>

namespace ManifestDruck {

QString Zeit(const TField &F) { return F.IsNull() ? QString() : F.AsDateTime().time().toString("hh:mm"); }

QImage Kreis()
{
    QImage Bild(96, 96, QImage::Format_ARGB32);
    // A new QImage has undefined pixels, so it is cleared before drawing.
    Bild.fill(Qt::transparent);
    QPainter P(&Bild);
    P.setRenderHint(QPainter::Antialiasing);
    P.setPen(QPen(Qt::black, 4));
    // The 4-pixel pen reaches 2 pixels beyond the outline, from 1 to 95, so the stroke is not cut
    // off at the edge of the 96-pixel image.
    P.drawEllipse(QRectF(3, 3, 90, 90));
    return Bild;
}

TQRLabel *Kopf(TQRBand *Band, const QString &Name, double x, double y, const QString &Text)
{
    auto *L = Band->Add<TQRLabel>(Name, x, y, 100, 18);
    L->Caption = Text;
    L->Font.Bold = true;
    return L;
}

// With AutoSize off, a long text cannot widen the label into the neighbouring column.
TQRLabel *Feld(TQRBand *Band, const QString &Name, double x, double y, double Breite, bool Fett, double Groesse)
{
    auto *L = Band->Add<TQRLabel>(Name, x, y, Breite, 18);
    L->AutoSize = false;
    L->Font.Bold = Fett;
    L->Font.Size = Groesse;
    return L;
}

} // namespace ManifestDruck

using namespace ManifestDruck;

TReportManifest::TReportManifest(TDataSet &Daten) : QuickRep1(QStringLiteral("RepManifest")), FDaten(Daten)
{
    QuickRep1.ReportTitle = "Fahrermanifest";
    QuickRep1.DataSet = &FDaten;
    ColumnHeader = QuickRep1.CreateBand(rbColumnHeader, "ColumnHeader", 40);
    ColumnHeader->Frame.DrawBottom = true;
    Kopf(ColumnHeader, "laKunde", 0, 1, "Kunde");
    Kopf(ColumnHeader, "laKontakt", 0, 21, "Kontakt");
    Kopf(ColumnHeader, "laAdresse", 184, 1, "Adresse");
    Kopf(ColumnHeader, "laZeit", 432, 1, "Zeit von - bis");
    Kopf(ColumnHeader, "laAngelegt", 432, 21, "Angelegt");
    Kopf(ColumnHeader, "laFahrer", 522, 2, "Fahrer");
    Kopf(ColumnHeader, "laErl", 694, 3, "Erl.");

    DetailBand1 = QuickRep1.CreateBand(rbDetail, "DetailBand1", 46);
    DetailBand1->Frame.DrawBottom = true;
    Feld(DetailBand1, "QRFaName", 0, 8, 180);
    Feld(DetailBand1, "QRAnsprech", 0, 26, 180);
    Feld(DetailBand1, "QRFaAdr", 184, 8, 244);
    Feld(DetailBand1, "QRPLZOrt", 184, 26, 244);
    // The time pair joins without gaps: 432 + 40 is the dash at 472, and 8 more is the end time at
    // 480.
    Feld(DetailBand1, "QRZeitVon", 432, 8, 40);
    Feld(DetailBand1, "QRStrich", 472, 8, 8)->Caption = "-";
    Feld(DetailBand1, "QRZeitBis", 480, 8, 40);
    Feld(DetailBand1, "QRAngelegt", 432, 26, 32, false, 7);
    Feld(DetailBand1, "QRFlag", 464, 26, 16, false, 7);
    Feld(DetailBand1, "QRBemerkung", 480, 26, 206, false, 7);
    Feld(DetailBand1, "QRMAAnmeld", 522, 8, 164, true);
    auto *K = DetailBand1->Add<TQRImage>("QRKreis", 690, 8, 24, 24);
    K->Picture = Kreis();
    K->Stretch = true;
    // Shares the circle's position and width, so the centred "X" falls inside it.
    auto *X = Feld(DetailBand1, "QRErledigt", 690, 8, 24, true, 14);
    X->Alignment = taCenter;
    DetailBand1->BeforePrint = [this](bool &Drucken) {
        const auto S = [this](const char *F) { return FDaten.FieldByName(F).AsString(); };
        // The names must match those given to Feld above, since the result of Find is used without
        // a check.
        const auto Setze = [this](const char *Name, const QString &T) { QuickRep1.Find<TQRLabel>(Name)->Caption = T; };
        Setze("QRFaName", S("FaName"));
        Setze("QRAnsprech", S("Ansprech"));
        Setze("QRFaAdr", S("FaAdr"));
        Setze("QRPLZOrt", S("PLZOrt"));
        Setze("QRZeitVon", Zeit(FDaten.FieldByName("ZeitVon")));
        Setze("QRZeitBis", Zeit(FDaten.FieldByName("ZeitBis")));
        const QString Angelegt = Zeit(FDaten.FieldByName("Angelegt"));
        // The "h" is added only to an existing time: "08:15h", but nothing for a null field.
        Setze("QRAngelegt", Angelegt.isEmpty() ? QString() : Angelegt + "h");
        Setze("QRFlag", S("Flag"));
        Setze("QRBemerkung", S("Bemerkung"));
        Setze("QRMAAnmeld", S("MAAnmeld"));
        // Open trips need the empty string, or the "X" of an earlier row would remain.
        Setze("QRErledigt", FDaten.FieldByName("Erledigt").AsBoolean() ? QStringLiteral("X") : QString());
        Drucken = true;
    };
}

void TReportManifest::Vorbereiten()
{
    SetReportKopf(&QuickRep1, "Fahrermanifest", "(zugewiesen)");
    QuickRep1.PrinterSettings.PrinterIndex = StandardDruckerNr;
}
