#include "orders/RepVScheinZuweisung.h"

#include "base/DL_RPT.h"
#include "data/Globals.h"
#include "data/ReportKopf.h"
#include "data/TDM.h"
#include "platform/ini/IniFile.h"
#include "records/Kuriere.h"

void AddVSIntervall(VSIntervallListe &Liste, int Station, const QString &Von, const QString &Bis)
{
    int i = 0;
    while (i < Liste.size() && Liste[i].Station >= Station) {
        if (Liste[i].Station == Station && Liste[i].Von > Von)
            break;
        ++i;
    }
    Liste.insert(i, TVSIntervall{Station, Von, Bis});
}

void ClearVSIntervalle(VSIntervallListe &Liste) { Liste.clear(); }

namespace {

TQRLabel *Label(TQRBand *Band, const char *Name, const QString &Text, double Left, double Top, double Groesse = 11,
                bool Fett = false)
{
    auto *L = Band->Add<TQRLabel>(QString::fromLatin1(Name), Left, Top, 300, 20);
    L->Caption = Text;
    L->Font = Arial(Groesse, Fett);
    return L;
}

QString Einstellung(const QString &Schluessel)
{
    if (IniDateiName.isEmpty())
        return QString();
    TIniFile Ini(IniDateiName);
    return Ini.ReadString(QStringLiteral("Versandscheine"), Schluessel, QString()).trimmed();
}

} // namespace

QString TFRepVScheinZuweisung::Satz(int Anzahl)
{
    return QStringLiteral("Nachfolgende") + (Anzahl == 1 ? QStringLiteral("r") : QString()) +
           QStringLiteral(" Versandnummernbereich") + (Anzahl > 1 ? QStringLiteral("e") : QString()) +
           QStringLiteral(" wurde") + (Anzahl > 1 ? QStringLiteral("n") : QString()) +
           QStringLiteral(" uns soeben zugewiesen:");
}

QString TFRepVScheinZuweisung::Empfaenger(int Art)
{
    return GetKurierName(Art == vfNetz ? KurierQov : KurierHsp, true);
}

QString TFRepVScheinZuweisung::FaxNummer(int Art)
{
    return Einstellung(Art == vfNetz ? QStringLiteral("FaxNetz") : QStringLiteral("FaxHestrup"));
}

TFRepVScheinZuweisung::TFRepVScheinZuweisung(int Art, const VSIntervallListe &Liste)
    : QuickRep1(QStringLiteral("QuickRep1")), FArt(Art), FListe(Liste)
{
    QuickRep1.ReportTitle = QStringLiteral("Versandschein-Zuweisung");
    SetReportKopf(&QuickRep1, QStringLiteral("Faxmitteilung"), QStringLiteral("von ") + SettingName);
    TitleBand1 = QuickRep1.CreateBand(rbTitle, QStringLiteral("TitleBand1"), 300);
    Label(TitleBand1, "QRLabelAnTitel", QStringLiteral("An:"), 0, 10, 11, true);
    QRLabelAn = Label(TitleBand1, "QRLabelAn", Empfaenger(Art), 120, 10);
    QRLabelAn2 = Label(TitleBand1, "QRLabelAn2", QStringLiteral("Service Center"), 120, 30);
    QRLabelAn2->Enabled = Art == vfHestrup;
    Label(TitleBand1, "QRLabelFaxTitel", QStringLiteral("Faxnummer:"), 0, 55, 11, true);
    QRLabelFax = Label(TitleBand1, "QRLabelFax", FaxNummer(Art), 120, 55);
    Label(TitleBand1, "QRLabelBetreffTitel", QStringLiteral("Betreff:"), 0, 85, 11, true);
    QRLabelBetreff =
        Label(TitleBand1, "QRLabelBetreff", QString::fromUtf8("Vergabe eines Versandnummernbereiches für"), 120, 85);
    QRLabelStation = Label(TitleBand1, "QRLabelStation", SettingName, 120, 105);
    QRLabelTel = Label(TitleBand1, "QRLabelTel", QStringLiteral("Tel.: ") + SettingTel, 120, 125);
    QString Fax;
    if (DM)
        DM->GetStatFax(EigeneStatNr, Fax);
    QRLabelStatFax = Label(TitleBand1, "QRLabelStatFax", QStringLiteral("Fax: ") + Fax, 120, 145);
    Label(TitleBand1, "QRLabelAnrede", QStringLiteral("Sehr geehrte Damen und Herren,"), 0, 190);
    QRLabelSatz = Label(TitleBand1, "QRLabelSatz", Satz(int(Liste.size())), 0, 225);

    ColumnHeaderBand1 = QuickRep1.CreateBand(rbColumnHeader, QStringLiteral("ColumnHeaderBand1"), 26);
    Label(ColumnHeaderBand1, "QRLabelErste", QStringLiteral("Erste Versand-Nr.:"), 40, 4, 11, true);
    Label(ColumnHeaderBand1, "QRLabelLetzte", QStringLiteral("Letzte Versand-Nr.:"), 220, 4, 11, true);

    DetailBand1 = QuickRep1.CreateBand(rbDetail, QStringLiteral("DetailBand1"), 22);
    QRLabelVon = Label(DetailBand1, "QRLabelVon", QString(), 40, 2);
    QRLabelBis = Label(DetailBand1, "QRLabelBis", QString(), 220, 2);
    QRLabelStatName = Label(DetailBand1, "QRLabelStatName", QString(), 400, 2);

    SummaryBand1 = QuickRep1.CreateBand(rbSummary, QStringLiteral("SummaryBand1"), 110);
    QRLabelBitte = Label(SummaryBand1, "QRLabelBitte", QString::fromUtf8("Wir bitten um Kenntnisnahme und kurze Bestätigung"),
                         0, 30);
    QRLabelBitte->Enabled = Art == vfHestrup;
    QRLabelGruss = Label(SummaryBand1, "QRLabelGruss", QString::fromUtf8("Mit freundlichen Grüßen"), 0, 70);

    QuickRep1.BeforePrint = [this](bool &) { FIndex = -1; };
    QuickRep1.OnNeedData = [this](bool &Mehr) {
        ++FIndex;
        Mehr = FIndex < FListe.size();
    };
    DetailBand1->BeforePrint = [this](bool &) {
        const TVSIntervall &E = FListe.at(FIndex);
        QRLabelVon->Caption = E.Von;
        QRLabelBis->Caption = E.Bis;
        QString Name;
        if (E.Station != EigeneStatNr && DM)
            DM->GetStatName(E.Station, Name);
        QRLabelStatName->Caption = E.Station != EigeneStatNr ? QStringLiteral("(") + Name + QStringLiteral(")") : QString();
    };
    QuickRep1.OnPreview = [this] { ShowRptView(QuickRep1.QRPrinter()); };
}

void ShowVScheinFax(int Art, const VSIntervallListe &Liste)
{
    TFRepVScheinZuweisung Rep(Art, Liste);
    Rep.QuickRep1.Preview();
}
