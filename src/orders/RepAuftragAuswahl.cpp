#include "orders/RepAuftragAuswahl.h"

#include "base/DL_RPT.h"
#include "data/AllgFunktionen.h"
#include "data/ReportKopf.h"
#include "data/TDM.h"
#include "platform/db/Dataset.h"
#include "records/Kuriere.h"

namespace {

QString Zahl2(const QVariant &V) { return FormatFloat(QStringLiteral("#,##0.00"), V.toDouble()); }

// left position and width of the eighteen columns on A4 landscape (content 1047 wide)
struct TSpalte {
    const char *Feld, *Titel;
    double X, W;
    TAlignment A;
};
const TSpalte RepSpalten[18] = {
    {"AuftrNr", "Auftrag", 0, 70, taLeftJustify},       {"RefAuftragNr", "Ref-Auftrag", 72, 58, taLeftJustify},
    {"Kurier", "Kurier", 132, 52, taLeftJustify},       {"Fixed", "Fix", 186, 16, taLeftJustify},
    {"FaNr", "Kunde", 204, 32, taRightJustify},         {"FaName", "Name", 240, 84, taLeftJustify},
    {"LiefName", "Empfänger", 326, 84, taLeftJustify},
    {"LiefAdr", "Adresse", 412, 84, taLeftJustify},     {"Destination", "Destination", 498, 84, taLeftJustify},
    {"LiefZeitBis", "Termin", 584, 34, taLeftJustify},  {"Gewicht", "Gewicht", 620, 50, taRightJustify},
    {"VolGew", "Vol.Gew.", 672, 50, taRightJustify},    {"Anzahl", "Anzahl", 724, 32, taRightJustify},
    {"Handpreis", "Preis", 758, 54, taRightJustify},    {"Art2", "S-Art", 816, 28, taLeftJustify},
    {"RechEmpf", "R-Empf.", 846, 32, taLeftJustify},    {"ProjektNr", "Projekt", 880, 50, taLeftJustify},
    {"Bemerkung", "Bemerkung", 932, 115, taLeftJustify},
};

} // namespace

QString FormatAuswahlFeld(const TAuswahlWert &Wert, const QString &Feld)
{
    const QString F = Feld.toUpper();
    if (F == QLatin1String("BEMERKUNG"))
        return Wert(QStringLiteral("Bemerkung")).toString();
    if (F == QLatin1String("HANDPREIS")) {
        double v = Wert(QStringLiteral("Handpreis")).toDouble();
        if (v < 0) {
            const int Sl = Wert(QStringLiteral("Sonderleistung")).toInt();
            v = Wert("GrundDM").toDouble() + Wert("TerminDM").toDouble() + Wert("GewichtDM").toDouble() +
                Wert("SonderDM").toDouble() + Wert("WarteDM").toDouble();
            if (Sl & 512)
                v += Wert("SpaetDM").toDouble();
            if (Sl & 1024)
                v += Wert("VSummeDM").toDouble();
            v -= Wert("RabattDM").toDouble();
        }
        return FormatFloat(QStringLiteral("#,##0.00"), v);
    }
    if (F == QLatin1String("GEWICHT"))
        return Zahl2(Wert(QStringLiteral("Gewicht")));
    if (F == QLatin1String("KURIER")) {
        int c = Wert(QStringLiteral("KurierIndex")).toInt();
        const int s = Wert(QStringLiteral("LiefStat")).toInt();
        if (c == 0 && s == 335)
            c = KurierQov;
        QString StatText;
        if (DM)
            DM->GetKurierStatName(c, s, Wert(QStringLiteral("TxLiefStat")).toString(), false, StatText);
        return GetKurierName(c, false) + " " + StatText;
    }
    if (F == QLatin1String("VOLGEW")) {
        const double v = Wert(QStringLiteral("VolGew")).toDouble();
        return v > 0 ? FormatFloat(QStringLiteral("#,##0.00"), v) : QString();
    }
    if (F == QLatin1String("LIEFZEITBIS"))
        return QStringLiteral("%1:00").arg(Wert(QStringLiteral("LiefZeitBis")).toInt(), 2, 10, QLatin1Char('0'));
    if (F == QLatin1String("ART2")) {
        static const char *Arten[] = {"", "Sam", "Son", "Fei", "Dir", "Bahn", "SaMo", "SoMo"};
        const int a = Wert(QStringLiteral("Art2")).toInt();
        return a >= 0 && a < 8 ? QString::fromLatin1(Arten[a]) : QString();
    }
    if (F == QLatin1String("RECHEMPF")) {
        const QVariant V = Wert(QStringLiteral("RechEmpf"));
        const bool Ja = V.typeId() == QMetaType::QString
                            ? QStringList{"1", "TRUE", "T", "J", "Y"}.contains(V.toString().trimmed().toUpper())
                            : V.toInt() != 0;
        return Ja ? QStringLiteral("JA") : QStringLiteral("Nein");
    }
    const QVariant V = Wert(Feld);
    return V.isNull() ? QString() : V.toString();
}

QString FormatAuswahlFeld(const TDataSet &Q, const QString &Feld)
{
    return FormatAuswahlFeld(
        [&Q](const QString &Name) {
            const TField *F = Q.FindField(Name);
            return F && !Q.Eof() ? F->Value() : QVariant();
        },
        Feld);
}

TFRepAuftragAuswahl::TFRepAuftragAuswahl(QObject *Owner) : QObject(Owner), QuickRep1(QStringLiteral("QuickRep1"))
{
    QuickRep1.Font = Arial(7);
    QuickRep1.Page.Paper = QSizeF(TQRPrinter::A4Hoehe, TQRPrinter::A4Breite);
    QuickRep1.Page.LeftMargin = QuickRep1.Page.RightMargin = QuickRep1.Page.TopMargin =
        QuickRep1.Page.BottomMargin = TQRPrinter::Mm(10);

    KopfBand = QuickRep1.CreateBand(rbColumnHeader, QStringLiteral("KopfBand"), 16);
    KopfBand->Frame.DrawBottom = true;
    DetailBand = QuickRep1.CreateBand(rbDetail, QStringLiteral("DetailBand"), 14);
    for (const TSpalte &S : RepSpalten) {
        auto *L = KopfBand->Add<TQRLabel>(QStringLiteral("la") + S.Feld, S.X, 1, S.W, 14);
        L->Caption = QString::fromUtf8(S.Titel);
        L->Font = Arial(7, true);
        L->AutoSize = false;
        L->Alignment = S.A;
        Titel << L;
        auto *T = DetailBand->Add<TQRDBText>(QString::fromLatin1(S.Feld), S.X, 1, S.W, 12);
        T->DataField = QString::fromLatin1(S.Feld);
        T->Font = Arial(7);
        T->AutoSize = false;
        T->Alignment = S.A;
        Elemente << T;
    }
    SummenBand = QuickRep1.CreateBand(rbSummary, QStringLiteral("SummenBand"), 20);
    SummenBand->Frame.DrawTop = true;
    laSumme = SummenBand->Add<TQRLabel>(QStringLiteral("laSumme"), 0, 4, 300, 14);
    laSumme->Font = Arial(8, true);
    laSumme->AutoSize = false;

    // the texts of the columns that need formatting; a failure prints empty
    auto Formatiert = [this](const QString &Feld, const QString &Anhang, bool NurWennNichtLeer) {
        return [this, Feld, Anhang, NurWennNichtLeer](QString &V) {
            V = FDaten ? FormatAuswahlFeld(*FDaten, Feld) : QString();
            if (!NurWennNichtLeer || !V.isEmpty())
                V += Anhang;
        };
    };
    Elemente[0]->OnPrint = [this](QString &V) {
        if (V.size() < 12 && FDaten && FDaten->FindField("AuftrStation"))
            V = FmtZahl4(FDaten->FieldByName("AuftrStation").AsInteger()) + V;
    };
    for (int i : {2, 14, 15, 17})
        Elemente[i]->OnPrint = Formatiert(Elemente[i]->DataField, QString(), false);
    Elemente[9]->OnPrint = Formatiert("LiefZeitBis", "h", false);
    Elemente[10]->OnPrint = Formatiert("Gewicht", " kg", false);
    Elemente[11]->OnPrint = Formatiert("VolGew", " kg", true);
    Elemente[13]->OnPrint = Formatiert("Handpreis", QString::fromUtf8(" €"), false);

    QuickRep1.BeforePrint = [this](bool &) {
        FGedruckt = 0;
        QuickRep1.ReportTitle = QStringLiteral("Auftragsliste");
        SetReportKopf(&QuickRep1, QStringLiteral("Auftragsliste"), QString());
    };
    DetailBand->BeforePrint = [this](bool &P) {
        P = FAlle || (FDaten && FMarkiert.contains(FDaten->RecNo() - 1));
        if (P)
            ++FGedruckt;
    };
    // the printed orders are counted, not every row of the selection
    SummenBand->BeforePrint = [this](bool &) {
        laSumme->Caption = QStringLiteral("Summe der Aufträge: ") + FormatFloat(QStringLiteral("#,##0"), FGedruckt);
    };
    SetzeRptView(QuickRep1);
}

void TFRepAuftragAuswahl::Vorbereiten(TDataSet *Query, const QList<bool> &Sichtbar, const QSet<int> &Markiert,
                                      bool Alle)
{
    FDaten = Query;
    FMarkiert = Markiert;
    FAlle = Alle;
    QuickRep1.DataSet = Query;
    for (TQRDBText *T : Elemente)
        T->DataSet = Query;
    for (int i = 0; i < Elemente.size(); ++i) {
        const bool An = i >= Sichtbar.size() || Sichtbar[i];
        Elemente[i]->Enabled = An;
        Titel[i]->Enabled = An;
    }
}
