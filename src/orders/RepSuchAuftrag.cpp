#include "orders/RepSuchAuftrag.h"

#include "base/DL_RPT.h"
#include "data/Globals.h"
#include "data/KurierCodes.h"
#include "data/ReportKopf.h"
#include "data/SqlAdapt.h"
#include "data/SqlRun.h"
#include "data/TDM.h"
#include "data/Funktionen.h"
#include "records/Kuriere.h"
#include "records/UProdukt.h"

#include "platform/db/Dataset.h"

namespace {

TQRLabel *Label(TQRBand *B, const QString &Name, const QString &Text, double X, double Y, double W,
                TAlignment A = taLeftJustify, bool Fett = false)
{
    auto *L = B->Add<TQRLabel>(Name, X, Y, W, 14);
    L->Caption = Text;
    L->Font = Arial(8, Fett);
    L->AutoSize = false;
    L->Alignment = A;
    return L;
}

TQRDBText *Text(TQRBand *B, const QString &Name, double X, double Y, double W, TAlignment A = taLeftJustify)
{
    auto *T = B->Add<TQRDBText>(Name, X, Y, W, 14);
    T->DataField = Name;
    T->Font = Arial(8);
    T->AutoSize = false;
    T->Alignment = A;
    return T;
}

// the tops of the two lines of an order
constexpr double Z1 = 1, Z2 = 17;

} // namespace

QString TFRepSuchAuftrag::SqlVorgabe()
{
    return QStringLiteral(
        "SELECT V.AuftrNR, V.SendArtNr, V.AuftrDat, V.FaNr, V.FaName, V.LiefName, V.LiefAdr, V.LiefLand, "
        "V.LiefPLZ, V.LiefOrt, V.LiefDatAv, V.LiefZeitBis, V.Gewicht, V.Anzahl, V.ProjektNr, V.Bemerkung AS Bemerk, "
        "V.LiefAnweisung, V.LiefStation, V.KdModId, S.StatName, A.QOVStation, A.DatumAv, "
        "CASE WHEN A.Land IS NULL THEN \"\" ELSE A.Land + \"-\" + A.PLZ + \" \" + A.Ort END AS AbholOrt "
        "FROM Vorgang V LEFT OUTER JOIN Station S ON (S.StatNr = V.LiefStation) "
        "LEFT OUTER JOIN AbholAdr A ON (V.AuftrNr = A.VScheinNr)");
}

QString TFRepSuchAuftrag::AuftragsText(int Anzahl)
{
    return FormatFloat(QStringLiteral("#,##0"), Anzahl) +
           (Anzahl == 1 ? QStringLiteral(" Auftrag") : QString::fromUtf8(" Aufträge"));
}

TFRepSuchAuftrag::TFRepSuchAuftrag(QObject *Owner) : QObject(Owner), QuickRep1(QStringLiteral("QuickRep1"))
{
    if (DM) {
        TmpQuery = SqlRun::EigeneQuery(*DM);
        KdModQuery = SqlRun::EigeneQuery(*DM);
    }
    QuickRep1.Font = Arial(8);

    // column header, two lines
    QRBand1 = QuickRep1.CreateBand(rbColumnHeader, QStringLiteral("QRBand1"), 34);
    QRBand1->Frame.DrawBottom = true;
    Label(QRBand1, "laVSchein", "V-Schein", 0, Z1, 78, taLeftJustify, true);
    Label(QRBand1, "laProdukt", "Produkt", 80, Z1, 92, taLeftJustify, true);
    laKunde = Label(QRBand1, "laKunde", "Kunde", 174, Z1, 170, taLeftJustify, true);
    laProjekt = Label(QRBand1, "laProjekt", "Projekt", 346, Z1, 70, taLeftJustify, true);
    laBemerkung = Label(QRBand1, "laBemerkung", "Bemerkung", 418, Z1, 128, taLeftJustify, true);
    Label(QRBand1, "laAnzahl", "Anzahl", 548, Z1, 36, taRightJustify, true);
    Label(QRBand1, "laGewicht", "Gewicht", 586, Z1, 52, taRightJustify, true);
    Label(QRBand1, "laStation", "Station", 642, Z1, 76, taLeftJustify, true);
    Label(QRBand1, "laReferenz", "Referenz", 0, Z2, 78, taLeftJustify, true);
    Label(QRBand1, "laEmpfaenger", QString::fromUtf8("Empfänger"), 80, Z2, 134, taLeftJustify, true);
    Label(QRBand1, "laLandPlzOrt", "Land / PLZ / Ort", 216, Z2, 128, taLeftJustify, true);
    Label(QRBand1, "laAdresse", "Adresse", 346, Z2, 128, taLeftJustify, true);
    Label(QRBand1, "laDatum", "Datum", 476, Z2, 62, taLeftJustify, true);
    Label(QRBand1, "laTermin", "Termin", 540, Z2, 40, taLeftJustify, true);
    Label(QRBand1, "laLiefAnweisung", "Lieferanweisung", 582, Z2, 136, taLeftJustify, true);

    // group header and footer of the customer module's senders
    GruppenHeader = QuickRep1.CreateGroup(QStringLiteral("GruppenHeader"), 1);
    GruppenHeader->ExpressionField = QStringLiteral("KdModId");
    GruppenHeader->ReprintOnNewPage = true;
    QRLabel17 = Label(GruppenHeader, "QRLabel17", QString(), 0, 0, 400, taLeftJustify, true);
    QRLabel17->Enabled = false;

    // one order
    DetailBand = QuickRep1.CreateBand(rbDetail, QStringLiteral("DetailBand"), 36);
    AuftrNR = Text(DetailBand, "AuftrNR", 0, Z1, 78);
    SendArtNr = Text(DetailBand, "SendArtNr", 80, Z1, 92);
    FaNr = Text(DetailBand, "FaNr", 174, Z1, 40);
    FaName = Text(DetailBand, "FaName", 216, Z1, 128);
    ProjektNr = Text(DetailBand, "ProjektNr", 346, Z1, 70);
    Bemerk = Text(DetailBand, "Bemerk", 418, Z1, 128);
    Anzahl = Text(DetailBand, "Anzahl", 548, Z1, 36, taRightJustify);
    Gewicht = Text(DetailBand, "Gewicht", 586, Z1, 52, taRightJustify);
    Gewicht->Mask = QStringLiteral("#,##0.0");
    StatName = Text(DetailBand, "StatName", 642, Z1, 76);
    QRLabel2 = Text(DetailBand, "QRLabel2", 0, Z2, 78);
    QRLabel2->DataField = QStringLiteral("RefAuftragNr");
    LiefName = Text(DetailBand, "LiefName", 80, Z2, 134);
    LiefOrt = Text(DetailBand, "LiefOrt", 216, Z2, 128);
    LiefAdr = Text(DetailBand, "LiefAdr", 346, Z2, 128);
    LiefDatAv = Text(DetailBand, "LiefDatAv", 476, Z2, 62);
    LiefZeitBis = Text(DetailBand, "LiefZeitBis", 540, Z2, 40);
    LiefAnweisung = Text(DetailBand, "LiefAnweisung", 582, Z2, 136);
    laDeKuSendung = Label(DetailBand, "laDeKuSendung", QString(), 346, Z1, 70);
    laDeKuRefNr = Label(DetailBand, "laDeKuRefNr", QString(), 418, Z1, 128);
    laDeKuRefNr->AutoSize = true; // two references run into the parcels' column, whose numbers stand right

    // the pick-up line and the thin line after each order
    AbholBand = QuickRep1.CreateChildBand(DetailBand, QStringLiteral("AbholBand"), 16);
    Label(AbholBand, "laAbholdaten", "Abholdaten:", 80, 1, 134);
    AbholOrt = Text(AbholBand, "AbholOrt", 216, 1, 258);
    DatumAv = Text(AbholBand, "DatumAv", 476, 1, 104);
    QOVStation = Text(AbholBand, "QOVStation", 582, 1, 136);
    Linienband = QuickRep1.CreateChildBand(DetailBand, QStringLiteral("Linienband"), 3);
    auto *Linie = Linienband->Add<TQRShape>(QStringLiteral("Linie"), 0, 0, 718, 3);
    Linie->Shape = qrsHorLine;
    Linie->PenColor = Qt::gray;
    Linienband->BeforePrint = [this](bool &P) { P = FGedruckt; };

    GruppenFuss = QuickRep1.CreateBand(rbGroupFooter, QStringLiteral("GruppenFuss"), 20);
    GruppenHeader->FooterBand = GruppenFuss;
    laGrpAuftrag = Label(GruppenFuss, "laGrpAuftrag", QString(), 0, 3, 200, taLeftJustify, true);
    laGrpPaket = Label(GruppenFuss, "laGrpPaket", QString(), 520, 3, 64, taRightJustify, true);
    laGrpGewicht = Label(GruppenFuss, "laGrpGewicht", QString(), 586, 3, 52, taRightJustify, true);

    SummenBand = QuickRep1.CreateBand(rbSummary, QStringLiteral("SummenBand"), 20);
    SummenBand->Frame.DrawTop = true;
    laSumAuftrag = Label(SummenBand, "laSumAuftrag", QString(), 0, 3, 200, taLeftJustify, true);
    laSumPaket = Label(SummenBand, "laSumPaket", QString(), 520, 3, 64, taRightJustify, true);
    laSumGewicht = Label(SummenBand, "laSumGewicht", QString(), 586, 3, 52, taRightJustify, true);

    // the handlers
    QuickRep1.BeforePrint = [this](bool &P) { QuickRep1BeforePrint(P); };
    QuickRep1.OnPreview = [this] { QuickRep1Preview(); };
    QuickRep1.OnStartPage = [this] { QuickRep1StartPage(); };
    DetailBand->BeforePrint = [this](bool &P) { DetailBandBeforePrint(P); };
    AbholBand->BeforePrint = [this](bool &P) { AbholBandBeforePrint(P); };
    GruppenHeader->BeforePrint = [this](bool &P) { GruppenHeaderBeforePrint(P); };
    GruppenFuss->BeforePrint = [this](bool &P) { GruppenFussBeforePrint(P); };
    GruppenFuss->AfterPrint = [this](bool P) { GruppenFussAfterPrint(P); };
    SummenBand->BeforePrint = [this](bool &P) { SummenBandBeforePrint(P); };

    AuftrNR->OnPrint = [this](QString &V) {
        if (IstRetourenNr(V))
            V = RetoureToAuftrNr(V);
        ++SumAuftraege;
        ++GrpAuftraege;
    };
    SendArtNr->OnPrint = [this](QString &V) {
        V = IstRetourenNr(Feld("AuftrNR")) ? QStringLiteral("Retoure") : GetSendArtName(V.toInt());
    };
    FaNr->OnPrint = [this](QString &V) {
        if (OhneKunde)
            V.clear();
    };
    FaName->OnPrint = FaNr->OnPrint;
    LiefOrt->OnPrint = [this](QString &V) { V = Feld("LiefLand") + "-" + Feld("LiefPLZ") + " " + V; };
    AbholOrt->OnPrint = [this](QString &V) {
        if (HatFeld("Land") && HatFeld("PLZ")) {
            const QString Land = Feld("Land").trimmed();
            V = (Land.isEmpty() ? QStringLiteral("D") : Land) + "-" + Feld("PLZ") + " " + V;
        }
    };
    QOVStation->OnPrint = [](QString &V) {
        QString Name;
        if (DM && !V.isEmpty())
            DM->GetStatName(V.toInt(), Name);
        V = Name;
    };
    Anzahl->OnPrint = [this](QString &V) {
        bool Ok = false;
        const int N = Feld("Anzahl").toInt(&Ok);
        if (Ok) {
            SumPakete += N;
            GrpPakete += N;
        }
        Q_UNUSED(V);
    };
    Gewicht->OnPrint = [this](QString &) {
        bool Ok = false;
        const double G = Feld("Gewicht").toDouble(&Ok);
        if (Ok) {
            SumGewicht += G;
            GrpGewicht += G;
        }
    };
    ProjektNr->OnPrint = [this](QString &V) {
        if (!MitInfo)
            return;
        if (V == "1")
            V = QStringLiteral("Vertrag");
        else if (V == "2")
            V = QStringLiteral("Reklamation");
    };
}

TFRepSuchAuftrag::~TFRepSuchAuftrag() = default;

bool TFRepSuchAuftrag::HatFeld(const QString &Name) const { return FDaten && FDaten->FindField(Name); }

QString TFRepSuchAuftrag::Feld(const QString &Name) const
{
    if (!FDaten || !FDaten->Active() || FDaten->Eof())
        return QString();
    const TField *F = FDaten->FindField(Name);
    return F ? F->AsString() : QString();
}

void TFRepSuchAuftrag::SetzeReportDataSet(TDataSet *D)
{
    FDaten = D;
    QuickRep1.DataSet = D;
    for (const auto &B : QuickRep1.Bands())
        for (const auto &P : B->Printables())
            if (auto *T = dynamic_cast<TQRDBText *>(P.get()))
                T->DataSet = D;
}

void TFRepSuchAuftrag::PrepareReport(bool pMitAbholDaten, bool pNurFremdStationen, TDataSet *DataSet,
                                     const QString &pUntertitel, int pKurier, bool MitAbholOrt, bool pOhneKunde,
                                     uint8_t pWertsendungen, bool pMitInfo, bool pKdModGruppen)
{
    MitAbholDaten = pMitAbholDaten;
    NurFremdStationen = pNurFremdStationen;
    Untertitel = pUntertitel;
    Kurier = pKurier;
    OhneKunde = pOhneKunde;
    Wertsendungen = pWertsendungen;
    MitInfo = pMitInfo;
    KdModGruppen = pKdModGruppen;
    laKunde->Caption = OhneKunde ? QString() : QStringLiteral("Kunde");

    // the two variable columns
    if (MitInfo) {
        laProjekt->Caption = QStringLiteral("Inhalt");
        ProjektNr->DataField = QStringLiteral("Status");
        Bemerk->DataField = QStringLiteral("EName");
    } else if (MitAbholOrt) {
        Bemerk->DataField = QStringLiteral("Bemerk");
        AbholOrt->DataField = QStringLiteral("AbholOrt");
    } else {
        Bemerk->DataField = QStringLiteral("Bemerkung");
        AbholOrt->DataField = QStringLiteral("Ort");
    }
    SetzeReportDataSet(KdModGruppen ? static_cast<TDataSet *>(KdModQuery.get()) : DataSet);

    FDeKu = Kurier != 0 && Kurier == KurierDeKu;
    ProjektNr->Enabled = !FDeKu;
    Bemerk->Enabled = !FDeKu;
    laDeKuSendung->Enabled = FDeKu;
    laDeKuRefNr->Enabled = FDeKu;
}

void TFRepSuchAuftrag::QuickRep1BeforePrint(bool &)
{
    SumAuftraege = SumPakete = GrpAuftraege = GrpPakete = 0;
    SumGewicht = GrpGewicht = 0;
    const QString Zusatz = MitAbholDaten ? QString() : QStringLiteral("  ") + SettingName;
    const QString Titel = (Wertsendungen == 1 ? QStringLiteral("Wertsendungen") : QStringLiteral("Auftragsliste")) + Zusatz;
    QuickRep1.ReportTitle = Titel;
    const bool Vorher = KopfAlsSeitenkopf;
    KopfAlsSeitenkopf = true;
    SetReportKopf(&QuickRep1, Titel, Untertitel);
    KopfAlsSeitenkopf = Vorher;
    if (KdModGruppen) {
        for (const char *Name : {"AutoMaticInstalledTitelLabel", "AutoMaticInstalledFooterLabel"})
            if (auto *L = QuickRep1.Find<TQRLabel>(QString::fromLatin1(Name)))
                L->OnPrint = [this](QString &V) { QRTitelLabelPrint(V); };
    }
    AbholBand->Enabled = MitAbholDaten;
    if (FDeKu) {
        laProjekt->Caption = QStringLiteral("Sendung");
        laBemerkung->Caption = QStringLiteral("Referenznummern");
    }
    GruppenHeader->Enabled = KdModGruppen;
    GruppenFuss->Enabled = KdModGruppen;
}

void TFRepSuchAuftrag::QRTitelLabelPrint(QString &Value) { Value = DruckVersender; }

void TFRepSuchAuftrag::QuickRep1Preview() { ShowRptView(QuickRep1.QRPrinter()); }

void TFRepSuchAuftrag::QuickRep1StartPage()
{
    if (KdModGruppen && DruckVersender != AktVersender)
        DruckVersender = AktVersender;
}

void TFRepSuchAuftrag::DetailBandBeforePrint(bool &PrintBand)
{
    const int Produkt = Feld("SendArtNr").toInt();
    switch (Wertsendungen) {
    case 1: FGedruckt = IsProduktWert(Produkt); break;
    case 2: FGedruckt = !IsProduktWert(Produkt); break;
    default: FGedruckt = true; break;
    }
    if (FGedruckt && NurFremdStationen && Feld("AuftrStation").toInt() == EigeneStatNr)
        FGedruckt = false;
    if (FGedruckt && MitInfo) {
        const TField *F = FDaten ? FDaten->FindField("Scan2") : nullptr;
        if (F && F->AsBoolean())
            FGedruckt = false;
    }
    if (FGedruckt && FDeKu) {
        const QString AuftrNr = Feld("AuftrNR");
        laDeKuSendung->Caption = FmtDeKuAuftrNr(DeKuDepotNr, AuftrNr);
        laDeKuRefNr->Caption.clear();
        const int Pakete = Feld("Anzahl").toInt();
        if (Pakete > 1 && DM) {
            // the references are read, never drawn anew for a list
            QString Ref;
            DM->GetDeKuPaketRef(AuftrNr, QString(), Ref, 2);
            if (Pakete > 2) {
                QString Letzte;
                DM->GetDeKuPaketRef(AuftrNr, QString(), Letzte, Pakete);
                Ref += QStringLiteral(" - ") + Letzte;
            }
            laDeKuRefNr->Caption = Ref;
        }
    }
    PrintBand = FGedruckt;
}

void TFRepSuchAuftrag::AbholBandBeforePrint(bool &PrintBand)
{
    const QDateTime Datum = FDaten && FDaten->FindField("DatumAv") ? FDaten->FieldByName("DatumAv").AsDateTime()
                                                                    : QDateTime();
    const bool HatDatum = Datum.isValid() && Datum.date() != GetNullDatum();
    const bool HatStation = Feld("QOVStation").toInt() > 0;
    const bool HatOrt = !Feld(AbholOrt->DataField).trimmed().isEmpty();
    PrintBand = FGedruckt && (HatStation || HatDatum || HatOrt);
}

void TFRepSuchAuftrag::GruppenHeaderBeforePrint(bool &)
{
    int Id = 1;
    if (const TField *F = FDaten ? FDaten->FindField("KdModID") : nullptr; F && !F->IsNull())
        Id = F->AsInteger();
    AktVersender.clear();
    for (const TKdModAbsenderRec &A : KdModAbsenderFeld)
        if (A.KdModId == Id) {
            AktVersender = A.Name;
            break;
        }
    GruppenHeader->Height = 1;
}

void TFRepSuchAuftrag::GruppenFussBeforePrint(bool &PrintBand)
{
    laGrpAuftrag->Caption = AuftragsText(GrpAuftraege);
    laGrpPaket->Caption = FormatFloat(QStringLiteral("#,##0"), GrpPakete);
    laGrpGewicht->Caption = FormatFloat(QStringLiteral("#,##0.0"), GrpGewicht);
    PrintBand = KdModGruppen;
}

void TFRepSuchAuftrag::GruppenFussAfterPrint(bool)
{
    GrpAuftraege = GrpPakete = 0;
    GrpGewicht = 0;
}

void TFRepSuchAuftrag::SummenBandBeforePrint(bool &PrintBand)
{
    laSumAuftrag->Caption = AuftragsText(SumAuftraege);
    laSumPaket->Caption = FormatFloat(QStringLiteral("#,##0"), SumPakete);
    laSumGewicht->Caption = FormatFloat(QStringLiteral("#,##0.0"), SumGewicht);
    PrintBand = !KdModGruppen;
}
