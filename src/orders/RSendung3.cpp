#include "orders/RSendung3.h"

#include "base/DL_RPT.h"
#include "base/NV_Datum.h"
#include "data/ReportKopf.h"

#include <QTime>

QVector<RecTyp> ScanListe;

QString SortSchluessel(int Fehler, int ScanArt, int Paket)
{
    return QString::number(Fehler) + QString::number(ScanArt) +
           QStringLiteral("%1").arg(Fehler == 0 ? 99 : Paket, 2, 10, QLatin1Char('0'));
}

void TReportSendung3::ClearScans() { ScanListe.clear(); }

void TReportSendung3::AddScan(int Fehler, int ScanArt, int Paket, const QDateTime &Zeitpunkt, const QString &Station,
                              int Zustand, const QString &EName)
{
    RecTyp Neu{Fehler, ScanArt, Paket, Zeitpunkt, Station, Zustand, EName};
    // a new normal line of a kind above 1 counts itself
    if (Fehler == 0 && ScanArt > 1)
        Neu.Paket = 1;
    if (ScanListe.isEmpty()) {
        ScanListe.append(Neu);
        return;
    }
    const QString Schluessel = SortSchluessel(Fehler, ScanArt, Paket);
    for (int i = 0; i < ScanListe.size(); ++i) {
        RecTyp &E = ScanListe[i];
        const int Vergleich = Schluessel.compare(SortSchluessel(E.Fehler, E.ScanArt, E.Paket));
        if (Vergleich < 0) {
            ScanListe.insert(i, Neu);
            return;
        }
        if (Vergleich == 0) {
            if (Fehler != 0)
                break; // an error line or the no-scan line goes to the end
            if (!E.Zeitpunkt.isValid() || (Zeitpunkt.isValid() && Zeitpunkt < E.Zeitpunkt))
                E.Zeitpunkt = Zeitpunkt;
            E.Zustand = std::max(E.Zustand, Zustand);
            if (EName > E.EName)
                E.EName = EName;
            ++E.Paket;
            return;
        }
    }
    ScanListe.append(Neu);
}

namespace {

TQRLabel *Label(TQRBand *B, const QString &Name, const QString &Text, double X, double Y, bool Fett = false,
                double Groesse = 9)
{
    auto *L = B->Add<TQRLabel>(Name, X, Y, 0, 15);
    L->Caption = Text;
    L->Font = Arial(Groesse, Fett);
    L->AutoSize = true;
    return L;
}

QString ZustandText(int Zustand)
{
    switch (Zustand) {
    case 0: return QStringLiteral("Fehlt");
    case 1: return QStringLiteral("unversehrt");
    case 2: return QString::fromUtf8("beschädigt/nass");
    case 3: return QStringLiteral("offen");
    case 4: return QStringLiteral("Verlust");
    case 5: return QStringLiteral("R");
    default: return QString();
    }
}

} // namespace

TReportSendung3::TReportSendung3() : QuickRep1(QStringLiteral("QuickRep1"))
{
    QuickRep1.ReportTitle = QStringLiteral("Sendungsverfolgung");
    QuickRep1.Font = Arial(9);
    QRBandKopf = QuickRep1.CreateBand(rbPageHeader, QStringLiteral("QRBandKopf"), 90);
    QRBandKopf->Frame.DrawBottom = true;

    BandAuftrNr = QuickRep1.CreateChildBand(QRBandKopf, QStringLiteral("BandAuftrNr"), 26);
    Label(BandAuftrNr, "laVersandschein", "Versandschein-Nr.:", 0, 6, true, 10);
    QRLabelAuftrNr = Label(BandAuftrNr, "QRLabelAuftrNr", QString(), 140, 6, true, 10);
    QRLabelAuftrDat = Label(BandAuftrNr, "QRLabelAuftrDat", QString(), 480, 6, false, 10);

    BandKunde = QuickRep1.CreateChildBand(QRBandKopf, QStringLiteral("BandKunde"), 84);
    Label(BandKunde, "laAuftraggeber", "Auftraggeber:", 0, 4, true);
    QRLabelFaName = Label(BandKunde, "QRLabelFaName", QString(), 140, 4);
    QRLabelFaName2 = Label(BandKunde, "QRLabelFaName2", QString(), 140, 20);
    QRLabelFaAdrStrasse = Label(BandKunde, "QRLabelFaAdrStrasse", QString(), 140, 36);
    QRLabelLandPlzOrt = Label(BandKunde, "QRLabelLandPlzOrt", QString(), 140, 52);
    Label(BandKunde, "laTelefon", "Telefon:", 420, 4);
    QRLabelFaTelefon = Label(BandKunde, "QRLabelFaTelefon", QString(), 490, 4);
    Label(BandKunde, "laFax", "Fax:", 420, 20);
    QRLabelFaFax = Label(BandKunde, "QRLabelFaFax", QString(), 490, 20);

    BandAbholung = QuickRep1.CreateChildBand(QRBandKopf, QStringLiteral("BandAbholung"), 74);
    Label(BandAbholung, "laAbholung", "Abholung:", 0, 4, true);
    qrAbholName = Label(BandAbholung, "qrAbholName", QString(), 140, 4);
    qrAbholAnsprech = Label(BandAbholung, "qrAbholAnsprech", QString(), 140, 20);
    qrAbholAdr = Label(BandAbholung, "qrAbholAdr", QString(), 140, 36);
    qrAbholPLZOrt = Label(BandAbholung, "qrAbholPLZOrt", QString(), 140, 52);

    BandEmpfaenger = QuickRep1.CreateChildBand(QRBandKopf, QStringLiteral("BandEmpfaenger"), 120);
    Label(BandEmpfaenger, "laEmpfaenger", QString::fromUtf8("Empfänger:"), 0, 4, true);
    QRLabelLiefName = Label(BandEmpfaenger, "QRLabelLiefName", QString(), 140, 4);
    QRLabelLiefName2 = Label(BandEmpfaenger, "QRLabelLiefName2", QString(), 140, 20);
    QRLabelLiefAdr = Label(BandEmpfaenger, "QRLabelLiefAdr", QString(), 140, 36);
    QRLabelLiefLandPlzOrt = Label(BandEmpfaenger, "QRLabelLiefLandPlzOrt", QString(), 140, 52);
    QRLabelLiefAnsprech = Label(BandEmpfaenger, "QRLabelLiefAnsprech", QString(), 140, 68);
    Label(BandEmpfaenger, "laTelefonLief", "Telefon:", 420, 4);
    laLiefTel = Label(BandEmpfaenger, "laLiefTel", QString(), 490, 4);
    Label(BandEmpfaenger, "laBemerkung", "Bemerkung:", 0, 84);
    QRLabelBemerkung2 = Label(BandEmpfaenger, "QRLabelBemerkung2", QString(), 140, 84);
    Label(BandEmpfaenger, "laAnweisung", "Anweisung:", 0, 100);
    QRLabelLiefAnweisung2 = Label(BandEmpfaenger, "QRLabelLiefAnweisung2", QString(), 140, 100);

    BandPaket = QuickRep1.CreateChildBand(QRBandKopf, QStringLiteral("BandPaket"), 92);
    BandPaket->Frame.DrawBottom = true;
    Label(BandPaket, "laPaketInfo", "PaketInfo:", 0, 4, true);
    Label(BandPaket, "laAnzahl", "Anzahl:", 140, 4);
    QRLabelAnzahl = Label(BandPaket, "QRLabelAnzahl", QString(), 230, 4);
    Label(BandPaket, "laGewicht", "Gewicht:", 140, 20);
    QRLabelGewicht = Label(BandPaket, "QRLabelGewicht", QString(), 230, 20);
    Label(BandPaket, "laLieferdatum", "Lieferdatum:", 420, 4);
    QRLabelLiefDatAv = Label(BandPaket, "QRLabelLiefDatAv", QString(), 520, 4);
    Label(BandPaket, "laZeitfenster", "Zeitfenster:", 420, 20);
    QRLabelLiefZeitBis = Label(BandPaket, "QRLabelLiefZeitBis", QString(), 520, 20);
    Label(BandPaket, "laAnweisungPaket", "Anweisung:", 140, 36);
    QRLabelLiefAnweisung = Label(BandPaket, "QRLabelLiefAnweisung", QString(), 230, 36);
    Label(BandPaket, "laStation", "Station:", 140, 52);
    QRLabelLiefStation = Label(BandPaket, "QRLabelLiefStation", QString(), 230, 52);
    qrLabelArt2 = Label(BandPaket, "qrLabelArt2", QString(), 230, 68);

    BandFehlend = QuickRep1.CreateChildBand(QRBandKopf, QStringLiteral("BandFehlend"), 26);
    Label(BandFehlend, "laFehlend", QString::fromUtf8("Fehlende Scans / Beschädigungen"), 0, 6, true, 12);

    DetailBand = QuickRep1.CreateBand(rbDetail, QStringLiteral("DetailBand"), 18);
    QRLabelScan = Label(DetailBand, "QRLabelScan", QString(), 0, 1);
    QRLabelZeit = Label(DetailBand, "QRLabelZeit", QString(), 70, 1);
    QRLabelPaketTitel = Label(DetailBand, "QRLabelPaketTitel", QString(), 230, 1);
    QRLabelPaket = Label(DetailBand, "QRLabelPaket", QString(), 300, 1);
    QRLabelStationTitel = Label(DetailBand, "QRLabelStationTitel", QStringLiteral("Station"), 350, 1);
    QRLabelStation = Label(DetailBand, "QRLabelStation", QString(), 410, 1);
    QRLabelZustandTitel = Label(DetailBand, "QRLabelZustandTitel", QStringLiteral("Zustand"), 580, 1);
    QRLabelZustand = Label(DetailBand, "QRLabelZustand", QString(), 640, 1);
    BandEName = QuickRep1.CreateChildBand(DetailBand, QStringLiteral("BandEName"), 16);
    QRLabelUebergeben = Label(BandEName, "QRLabelUebergeben", QString::fromUtf8("Übergeben an"), 230, 0);
    QRLabelEName = Label(BandEName, "QRLabelEName", QString(), 320, 0);

    SummenBand = QuickRep1.CreateBand(rbSummary, QStringLiteral("SummenBand"), 20);
    QRMemo1 = SummenBand->Add<TQRMemo>(QStringLiteral("QRMemo1"), 0, 8, 718, 16);
    QRMemo1->Font = Arial(9);
    QRMemo1->AutoStretch = true;

    QuickRep1.BeforePrint = [this](bool &P) { QuickRep1BeforePrint(P); };
    QuickRep1.OnNeedData = [this](bool &M) { QuickRep1NeedData(M); };
    QuickRep1.OnPreview = [this] { ShowRptView(QuickRep1.QRPrinter()); };
    DetailBand->BeforePrint = [this](bool &P) { DetailBandBeforePrint(P); };
    BandKunde->BeforePrint = [this](bool &P) { P = NormalTeil; };
    BandAbholung->BeforePrint = [this](bool &P) { P = NormalTeil && MitAbholung; };
    BandEmpfaenger->BeforePrint = [this](bool &P) { P = NormalTeil; };
    BandFehlend->BeforePrint = [this](bool &P) { P = !NormalTeil; };
    BandEName->BeforePrint = [this](bool &P) {
        P = DetailBand->Enabled && FZeile.Fehler != -1 && !FZeile.EName.trimmed().isEmpty();
        QRLabelUebergeben->Enabled = FZeile.ScanArt > 6;
        QRLabelEName->Caption = FZeile.EName;
    };
    SummenBand->BeforePrint = [this](bool &P) { P = !QRMemo1->Lines.isEmpty(); };
}

void TReportSendung3::QuickRep1BeforePrint(bool &)
{
    if (!QuickRep1.FindComponent(QStringLiteral("AutoMaticInstalledTitelLabel"))) {
        SetReportKopfBand(&QuickRep1, QRBandKopf, QStringLiteral("Sendungsverfolgung"), StationsName);
        if (auto *Datum = QuickRep1.Find<TQRSysData>(QStringLiteral("AutoMaticInstalledQRSysData")))
            Datum->OnPrint = [this](QString &V) {
                // the same moment as the date before it
                const QTime T = (QuickRep1.RunTime().isValid() ? QuickRep1.RunTime() : Jetzt()).time();
                V += QStringLiteral(", %1:%2h").arg(T.hour(), 2, 10, QLatin1Char('0')).arg(T.minute(), 2, 10, QLatin1Char('0'));
            };
    }
    Index = 0;
    NormalTeil = true;
}

void TReportSendung3::QuickRep1NeedData(bool &MoreData)
{
    MoreData = Index <= int(ScanListe.size()) - 1;
    if (!MoreData)
        return;
    if (NormalTeil && ScanListe.at(Index).Fehler == 1) {
        NormalTeil = false;
        QuickRep1.NewPage();
    }
    ++Index;
    FZeile = ScanListe.at(Index - 1);
}

void TReportSendung3::DetailBandBeforePrint(bool &PrintBand)
{
    const RecTyp &Z = FZeile;
    if (Z.Fehler == -1) {
        PrintBand = false;
        return;
    }
    QRLabelScan->Caption = QStringLiteral("Scan: %1").arg(Z.ScanArt);
    QRLabelZeit->Caption = Z.Zeitpunkt.isValid() && Z.Zeitpunkt.date().year() > 1900
                               ? Z.Zeitpunkt.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(", ") +
                                     Z.Zeitpunkt.toString(QStringLiteral("hh:mm"))
                               : QString();
    QRLabelZeit->Font.Bold = Z.Fehler == 0 && Z.ScanArt == 7;
    const bool Normal = Z.Fehler == 0;
    QRLabelPaketTitel->Caption = Normal ? QStringLiteral("Anzahl") : QStringLiteral("Paket-Nr.");
    QRLabelPaket->Caption = QString::number(Normal && Z.ScanArt == 1 ? PaketAnzahl : Z.Paket);
    QRLabelStation->Caption = Z.Station;
    const QString Zustand = ZustandText(Z.Zustand);
    QRLabelZustand->Enabled = !Normal;
    QRLabelZustand->Caption = Zustand;
    QRLabelZustandTitel->Enabled = !Normal && Z.Zustand != 0 && !Zustand.isEmpty();
}
