/*
 * Shows everything known about one consignment number: order data, prices and scans, with ways to
 * web tracking, the station list and a printed report. A change in EditVsNr drives the window:
 * EditVsNrChange either empties the form or calls LadeSendung, which fills Vorgang and sets
 * IstVorgang and Gefunden before the Fill methods show the result. Printing and the other buttons
 * work from that loaded state, partly from the label texts themselves. The scan query
 * DM->Scandaten stays open after loading because the report reads it again.
 */
#include "orders/USendung.h"

#include "base/Dialoge.h"
#include "base/Msgdlg.h"
#include "base/NV_Datum.h"
#include "base/NV_Strings.h"
#include "base/NV_Windows.h"
#include "data/AllgFunktionen.h"
#include "data/Globals.h"
#include "data/KurierCodes.h"
#include "data/LokaleIni.h"
#include "data/QovDivTexte.h"
#include "data/SqlAdapt.h"
#include "data/SqlRun.h"
#include "data/TDM.h"
#include "masterdata/NichtVerfuegbar.h"
#include "masterdata/UStationsliste.h"
#include "orders/RSendung3.h"
#include "orders/UOnlineSV.h"
#include "orders/USendNotiz.h"
#include "orders/USucheAuftrag.h"
#include "platform/dialogs/DialogSeam.h"
#include "data/prices/UProduktDaten.h"
#include "records/Adresse.h"
#include "records/Kuriere.h"
#include "records/UProdukt.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

TFSendung *FSendung = nullptr;

namespace {

QString Betrag(double Wert) { return FormatFloat(QStringLiteral("#,##0.00"), Wert); }

// An invalid date and the program's null date both show as empty text.
QString Datum(const QDateTime &D)
{
    return D.isValid() && D.date() != GetNullDatum() ? D.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

// Other codes, 0 included, give an empty text. The numbers are also tested directly elsewhere:
// FillScan singles out 4, and UebergebeScans treats everything except 1 as an error.
QString ZustandText(int Zustand)
{
    switch (Zustand) {
    case 1: return QStringLiteral("unversehrt");
    case 2: return QString::fromUtf8("beschädigt/nass");
    case 3: return QStringLiteral("offen");
    case 4: return QStringLiteral("Verlust!!!");
    case 5: return QStringLiteral("Retoure!!!");
    default: return QString();
    }
}

QString StatName(int Nr)
{
    QString Name;
    if (DM)
        DM->GetStatName(Nr, Name);
    return Name;
}

} // namespace

TFSendung::TFSendung(QWidget *Owner) : QDialog(Owner)
{
    setObjectName(QStringLiteral("FSendung"));
    setWindowTitle(QStringLiteral("Sendungsverfolgung"));
    // The labels start as children of the dialog and move under a tab page or group box when they
    // are added to its layout. Their text can be selected with the mouse, so that values can be
    // copied.
    auto L = [this](const char *Name) {
        auto *X = new QLabel(this);
        X->setObjectName(QString::fromLatin1(Name));
        X->setTextInteractionFlags(Qt::TextSelectableByMouse);
        return X;
    };
    // Without auto-default, Enter in the number field does not press a button; keyPressEvent moves
    // the focus on instead.
    auto Knopf = [this](const char *Name, const QString &Text) {
        auto *B = new QPushButton(Text, this);
        B->setObjectName(QString::fromLatin1(Name));
        B->setAutoDefault(false);
        return B;
    };
    EditVsNr = new QLineEdit(this);
    EditVsNr->setObjectName(QStringLiteral("EditVsNr"));
    LabelAuftrDat = L("LabelAuftrDat");
    LabelFaName = L("LabelFaName");
    LabelRechNr = L("LabelRechNr");
    laKurier = L("laKurier");
    laArt2 = L("laArt2");
    laLiefAnweisung = L("laLiefAnweisung");
    laLiefTel = L("laLiefTel");
    laDirekt = L("laDirekt");
    QFont Gross = laDirekt->font();
    Gross.setPointSize(20);
    Gross.setBold(true);
    laDirekt->setFont(Gross);

    PageControl1 = new QTabWidget(this);
    // Created without a parent, because addTab hands the pages to the tab widget, which then owns
    // them.
    PageAbhol = new QWidget;
    PageLiefer = new QWidget;
    PageControl1->addTab(PageAbhol, QStringLiteral("Abholinfo"));
    PageControl1->addTab(PageLiefer, QStringLiteral("Lieferinfo"));
    laAbholName = L("laAbholName");
    laAbholAnsprech = L("laAbholAnsprech");
    laAbholAdr = L("laAbholAdr");
    laAbholPLZOrt = L("laAbholPLZOrt");
    auto *A = new QVBoxLayout(PageAbhol);
    for (QLabel *X : {laAbholName, laAbholAnsprech, laAbholAdr, laAbholPLZOrt})
        A->addWidget(X);
    A->addStretch();
    LabelLiefName = L("LabelLiefName");
    LabelLiefName2 = L("LabelLiefName2");
    LabelLiefAnsprech = L("LabelLiefAnsprech");
    LabelLiefAdr = L("LabelLiefAdr");
    LabelLandPlzOrt = L("LabelLandPlzOrt");
    auto *Lf = new QVBoxLayout(PageLiefer);
    for (QLabel *X : {LabelLiefName, LabelLiefName2, LabelLiefAnsprech, LabelLiefAdr, LabelLandPlzOrt})
        Lf->addWidget(X);
    Lf->addStretch();

    GroupPaketinfo = new QGroupBox(QStringLiteral("Paketinfo"), this);
    LabelAnzahl = L("LabelAnzahl");
    LabelGewicht = L("LabelGewicht");
    LabelTermin = L("LabelTermin");
    LabelLiefStat = L("LabelLiefStat");
    laNN = L("laNN");
    laVS = L("laVS");
    auto *P = new QFormLayout(GroupPaketinfo);
    P->addRow(QStringLiteral("Anzahl:"), LabelAnzahl);
    P->addRow(QStringLiteral("Gewicht:"), LabelGewicht);
    P->addRow(QStringLiteral("Termin:"), LabelTermin);
    P->addRow(QStringLiteral("Station:"), LabelLiefStat);
    P->addRow(QStringLiteral("NN:"), laNN);
    P->addRow(QStringLiteral("Warenwert:"), laVS);

    GroupPreisinfo = new QGroupBox(QStringLiteral("Preisinfo"), this);
    auto *Pr = new QGridLayout(GroupPreisinfo);
    // The order of this list is fixed by the index assignments after the loop: entry 0 becomes
    // LGrund and entry 8 LBrutto. A new row in the middle shifts the labels that follow.
    const QList<QPair<const char *, QString>> Preise{
        {"LGrund", QStringLiteral("Grundpreis")}, {"LTermin", QStringLiteral("Termin")},
        {"LGewicht", QStringLiteral("Gewicht")},  {"LSonder", QStringLiteral("Sonderleistung")},
        {"LSumme", QStringLiteral("Summe")},      {"LRabatt", QStringLiteral("Rabatt")},
        {"LNetto", QStringLiteral("Netto")},      {"LMWSt", QStringLiteral("MwSt.")},
        {"LBrutto", QStringLiteral("Brutto")}};
    QList<QLabel *> PreisLabels;
    for (int i = 0; i < Preise.size(); ++i) {
        QLabel *X = L(Preise.at(i).first);
        X->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        Pr->addWidget(new QLabel(Preise.at(i).second, GroupPreisinfo), i, 0);
        Pr->addWidget(X, i, 1);
        Pr->addWidget(new QLabel(QStringLiteral("EUR"), GroupPreisinfo), i, 2);
        PreisLabels << X;
    }
    LGrund = PreisLabels[0];
    LTermin = PreisLabels[1];
    LGewicht = PreisLabels[2];
    LSonder = PreisLabels[3];
    LSumme = PreisLabels[4];
    LRabatt = PreisLabels[5];
    LNetto = PreisLabels[6];
    LMWSt = PreisLabels[7];
    LBrutto = PreisLabels[8];

    GroupScaninfo = new QGroupBox(QStringLiteral("Scaninfo"), this);
    lb = new QListWidget(GroupScaninfo);
    lb->setObjectName(QStringLiteral("lb"));
    // FillScan builds its columns from texts of fixed length, so list and heading need the same
    // monospaced font to line up.
    QFont Fest(QStringLiteral("DejaVu Sans Mono"));
    Fest.setStyleHint(QFont::Monospace);
    lb->setFont(Fest);
    auto *Kopf = new QLabel(
        QStringLiteral("Scan Datum               Zeit        Stat.   Fahrer                Bediener    Paket    Paketzustand"),
        GroupScaninfo);
    Kopf->setFont(Fest);
    auto *S = new QVBoxLayout(GroupScaninfo);
    S->addWidget(Kopf);
    S->addWidget(lb, 1);

    bbtnInternet = Knopf("bbtnInternet", QStringLiteral("Internet"));
    BtnSucheAuftrag = Knopf("BtnSucheAuftrag", QString::fromUtf8("Aufträge"));
    BtnOld = Knopf("BtnOld", QString::fromUtf8("&Alte Aufträge"));
    BtnStation = Knopf("BtnStation", QStringLiteral("Station"));
    BitBtnPrint = Knopf("BitBtnPrint", QStringLiteral("Drucken"));
    BitBtnClose = Knopf("BitBtnClose", QStringLiteral("&Beenden"));

    auto *Oben = new QGridLayout;
    Oben->addWidget(new QLabel(QStringLiteral("Versandschein-Nr.:"), this), 0, 0);
    Oben->addWidget(EditVsNr, 0, 1);
    Oben->addWidget(laKurier, 0, 2);
    Oben->addWidget(new QLabel(QStringLiteral("Auftragsdatum:"), this), 1, 0);
    Oben->addWidget(LabelAuftrDat, 1, 1);
    Oben->addWidget(new QLabel(QStringLiteral("Kunde:"), this), 2, 0);
    Oben->addWidget(LabelFaName, 2, 1);
    Oben->addWidget(new QLabel(QStringLiteral("Rechnung:"), this), 3, 0);
    Oben->addWidget(LabelRechNr, 3, 1);
    Oben->addWidget(laArt2, 1, 2);
    Oben->addWidget(laLiefAnweisung, 2, 2);
    Oben->addWidget(laLiefTel, 3, 2);
    auto *Mitte = new QHBoxLayout;
    Mitte->addWidget(PageControl1, 2);
    Mitte->addWidget(GroupPaketinfo, 1);
    Mitte->addWidget(GroupPreisinfo, 1);
    auto *Links = new QVBoxLayout;
    Links->addLayout(Oben);
    Links->addLayout(Mitte);
    Links->addWidget(laDirekt);
    Links->addWidget(GroupScaninfo, 1);
    auto *Seite = new QVBoxLayout;
    for (QPushButton *B : {bbtnInternet, BtnSucheAuftrag, BtnOld, BtnStation})
        Seite->addWidget(B);
    Seite->addStretch();
    // print and close at the bottom of the side panel, 2 pixels apart
    Seite->addWidget(BitBtnPrint);
    Seite->addSpacing(2);
    Seite->addWidget(BitBtnClose);
    Seite->addSpacing(2);
    auto *Haupt = new QHBoxLayout(this);
    Haupt->addLayout(Links, 1);
    Haupt->addLayout(Seite);

    // Typed letters are turned into capitals first. For "ab1", setText("AB1") triggers this
    // handler again, and that inner call runs EditVsNrChange. The outer call only restores the
    // cursor and returns; without the return the same number would be processed twice, the second
    // time in lower case.
    connect(EditVsNr, &QLineEdit::textChanged, this, [this](const QString &T) {
        const QString Gross = T.toUpper();
        if (Gross != T) {
            const int Pos = EditVsNr->cursorPosition();
            EditVsNr->setText(Gross);
            EditVsNr->setCursorPosition(Pos);
            return;
        }
        EditVsNrChange(T);
    });
    connect(bbtnInternet, &QPushButton::clicked, this, [this] { bbtnInternetClick(); });
    connect(BtnSucheAuftrag, &QPushButton::clicked, this, [this] { BtnSucheAuftragClick(); });
    connect(BtnOld, &QPushButton::clicked, this, [this] { BtnOldClick(); });
    connect(BtnStation, &QPushButton::clicked, this, [this] { BtnStationClick(); });
    connect(BitBtnPrint, &QPushButton::clicked, this, [this] { BitBtnPrintClick(); });
    connect(BitBtnClose, &QPushButton::clicked, this, [this] { BitBtnCloseClick(); });
    // Comes last because FormCreate works on the finished widgets.
    FormCreate();
}

TFSendung::~TFSendung() = default;

void TFSendung::FormCreate()
{
    for (QWidget *W : std::initializer_list<QWidget *>{BtnSucheAuftrag, BtnOld, BtnStation, BitBtnPrint, LabelRechNr,
                                                       laNN, LabelLiefStat, GroupPreisinfo})
        W->setVisible(true);
    laDirekt->setVisible(false);
    // QLineEdit applies the limit to setText as well, so a preset number is also cut to 14
    // characters.
    EditVsNr->setMaxLength(14);
    EditVsNr->setMinimumWidth(171);
    // The order query belongs to this window, so it does not compete with the queries shared
    // through DM. Without DM at this point QueryVorgang stays empty, and LadeSendung then returns
    // at once.
    if (DM)
        QueryVorgang = SqlRun::EigeneQuery(*DM);
    ScaleFormToScreen(this);
    if (OptSkalieren)
        setWindowState(windowState() | Qt::WindowMaximized);
}

// Resets the window for each showing, since ShowSendung reuses one instance. clear() sends
// textChanged only when there was text, so the form is also emptied explicitly. The preset number
// has to come last: setting it starts the loading through textChanged, and a later reset would
// wipe the result.
void TFSendung::FormShow()
{
    ZeigeAbholInfo(false);
    EditVsNr->clear();
    IstVorgang = false;
    Gefunden = false;
    ClearAuftrag();
    ClearForm();
    if (!VorgabeVsNr.isEmpty())
        EditVsNr->setText(VorgabeVsNr);
}

// Country and postcode bring their own separators, so a missing part leaves no stray character:
// "D", "12345", "Ort" gives "D-12345 Ort", and without a country "12345 Ort". Only country and
// postcode are trimmed.
QString TFSendung::FmtLandPlzOrt(const QString &Land, const QString &Plz, const QString &Ort)
{
    QString T;
    if (!Land.trimmed().isEmpty())
        T = Land.trimmed() + QLatin1Char('-');
    if (!Plz.trimmed().isEmpty())
        T += Plz.trimmed() + QLatin1Char(' ');
    return T + Ort;
}

// The pick-up tab is made visible before it is selected, and the delivery page is selected before
// the pick-up tab is hidden, so the current page is not a hidden one. The tab's visibility is also
// state: BitBtnPrintClick reads it to decide whether the report includes the pick-up part.
void TFSendung::ZeigeAbholInfo(bool Abholung)
{
    try {
        const int Abhol = PageControl1->indexOf(PageAbhol);
        if (Abholung) {
            PageControl1->setTabVisible(Abhol, true);
            PageControl1->setCurrentWidget(PageAbhol);
        } else {
            PageControl1->setCurrentWidget(PageLiefer);
            PageControl1->setTabVisible(Abhol, false);
        }
    } catch (...) {
        InfoBox(QStringLiteral("Darstellung Abhol-/Lieferinfo möglicherweise nicht korrekt !"));
    }
}

// Runs on each change of the number. As long as the text does not pass its check, the form is kept
// empty, so changing a loaded number into an incomplete one removes the old data from view.
void TFSendung::EditVsNrChange(const QString &Text)
{
    lb->clear();
    GroupScaninfo->setVisible(true);
    laDirekt->setVisible(false);
    // Numbers starting with "4000" have to pass the check-digit test; all others go through the
    // general test for order and return numbers.
    const bool Laden = Text.startsWith(QLatin1String("4000")) ? CheckAuftrNrPruefziffer(Text)
                                                              : IstAuftrNrOderRetoure(Text);
    if (Laden) {
        LadeSendung(Text);
        return;
    }
    ZeigeAbholInfo(false);
    ClearAuftrag();
    ClearForm();
}

// Loads the text as it stands, without the checks in EditVsNrChange, so a number they turn down
// can still be looked up.
void TFSendung::BtnOldClick() { LadeSendung(EditVsNr->text()); }

// Looks for the number in up to three places: the table Vorgang, then the delivery data through
// GetLiefernTVorgang, and for return numbers at last the table Retouren. Gefunden means that one
// of them had it; IstVorgang means that it was the full order record. Printing depends on both
// flags.
void TFSendung::LadeSendung(const QString &Nummer)
{
    if (!DM || !QueryVorgang)
        return;
    // Nr is the order number behind a return number, while Nummer stays as entered. Both are
    // needed: orders are searched with Nr, the Retouren table with Nummer.
    const QString Nr = IstRetourenNr(Nummer) ? RetoureToAuftrNr(Nummer) : Nummer;
    IstVorgang = false;
    Gefunden = false;
    const bool Gelesen = DM->ExecSQL(QStringLiteral("SELECT * FROM Vorgang WHERE AuftrNr = :AuftrNr"), QString(),
                                     QueryVorgang.get(), true, {{QStringLiteral("AuftrNr"), Nr}});
    if (Gelesen && !QueryVorgang->IsEmpty()) {
        DM->GetTVorgang(*QueryVorgang, Vorgang);
        // For these products the large product name takes the place of the scan list;
        // EditVsNrChange and ClearForm switch back.
        if (IstDayProdukt(Vorgang.SendArtNr)) {
            GroupScaninfo->setVisible(false);
            laDirekt->setVisible(true);
            laDirekt->setText(GetSendArtName(Vorgang.SendArtNr) + QLatin1Char(' '));
        }
        IstVorgang = true;
        Gefunden = true;
        ZeigeAbholInfo(IstFremdAuftrag(Vorgang.SendArtNr, Vorgang.FaNr));
        laKurier->setText(GetKurierName(Vorgang.KurierId, true));
    } else {
        ZeigeAbholInfo(false);
        // Clearing removes the previous consignment. The number is then put back, because the
        // record is the only thing GetLiefernTVorgang receives to search with.
        DM->ClearTVorgang(Vorgang);
        Vorgang.AuftrNr = Nr;
        if (DM->GetLiefernTVorgang(Vorgang)) {
            // In this branch U_Faktor is used as the number of the sending station;
            // BitBtnPrintClick uses it again for telephone and fax. For a return, the station
            // comes from the first four digits of the order number instead.
            const int Absender = Vorgang.U_Faktor;
            QString Text;
            if (Absender == 99)
                Text = QStringLiteral("Auslieferung für ???");
            else if (IstRetourenNr(Nummer))
                Text = QStringLiteral("Retoure für ") + StatName(Nr.left(4).toInt());
            else {
                const QString Name = StatName(Absender);
                Text = Name.compare(QLatin1String("International"), Qt::CaseInsensitive) == 0
                           ? QStringLiteral("Keine verfügbaren Angaben")
                           : QString::fromUtf8("Auslieferung für ") + Name;
            }
            // With no customer record at hand, the customer name carries this description. The 30
            // characters include the wording: "Auslieferung für " takes 17 and leaves 13 for the
            // station name.
            Vorgang.FaName = Text.left(30);
            Gefunden = true;
            // what the station may still show of an old delivery
            if (Vorgang.LiefDatAv.isValid() && Vorgang.LiefDatAv.date().daysTo(Heute()) > 183) {
                // A delivery 183 days old still shows its address; from 184 days on it is
                // replaced. The overwriting happens in Vorgang itself, so the screen and the
                // printed report both get the replaced address.
                Vorgang.LiefAdr = QStringLiteral("** DATENSCHUTZ **");
                Vorgang.LiefOrt = QStringLiteral("** DATENSCHUTZ **");
                Vorgang.LiefLand.clear();
                Vorgang.LiefPlz.clear();
            }
        } else if (IstRetourenNr(Nummer)) {
            // From here on the record carries the return number itself, since Retouren is searched
            // by that and not by the order number.
            Vorgang.AuftrNr = Nummer;
            int Zeilen = 0;
            auto Q = SqlRun::EigeneQuery(*DM);
            if (DM->ExecSQL(QStringLiteral("SELECT COUNT(*) AS Anzahl FROM Retouren WHERE AuftrNr = :AuftrNr"),
                            QString(), Q.get(), true, {{QStringLiteral("AuftrNr"), Nummer}}) &&
                !Q->Eof())
                Zeilen = Q->Fields(0).AsInteger();
            // COUNT(*) returns a row even when nothing matches, so the value decides and not the
            // presence of a row.
            Gefunden = Zeilen > 0;
            Vorgang.FaName = Gefunden ? (QStringLiteral("Retoure für ") + StatName(Nr.left(4).toInt())).left(30)
                                      : QStringLiteral("Retourenauftrag");
        }
    }
    // The fields were already copied into Vorgang, so the query is no longer needed.
    QueryVorgang->Close();
    if (Gefunden) {
        FillAuftrag(Vorgang);
    } else {
        ClearAuftrag();
        ErrorBox(QStringLiteral("Für diese Versandscheinnummer ist kein Auftrag vorhanden!"));
    }
    // Uses the number as entered, because scans of a return are stored under the return number. It
    // also runs when no order was found, so scans that exist for the number still appear.
    FillScan(EditVsNr->text());
    FillPreis(Vorgang);
    EditVsNr->setFocus();
}

// Copies the record into the labels and enables the actions that ClearForm disables. Some of the
// texts are read back later: the station label by BtnStationClick, and several labels by the
// report.
void TFSendung::FillAuftrag(const TVorgang &V)
{
    LabelTermin->setText(Datum(V.LiefDatAv) + QStringLiteral(", ") + FmtZeitfenster(V.LiefZeitVon, V.LiefZeitBis, false));
    QString Station;
    // Kept as a member because only the report shows the telephone and fax text; it is emptied
    // first so that nothing remains from the previous consignment.
    LiefStatTelFax.clear();
    if (DM) {
        DM->GetKurierStatName(V.KurierId, V.LiefStation, V.TxLiefStation, true, Station);
        DM->GetKurierStatTelFax(V.KurierId, V.LiefStation, V.TxLiefStation, QStringLiteral("Tel:"),
                                QStringLiteral("Fax:"), LiefStatTelFax);
    }
    // BtnStationClick takes the first word of this text as the key of the station, so the trimming
    // matters: a leading space would make that word empty.
    LabelLiefStat->setText(Station.trimmed());
    LabelAuftrDat->setText(Datum(V.AuftrDat));
    LabelFaName->setText(V.FaName);
    LabelRechNr->setText(V.RechNr);
    LabelLiefName->setText(V.LiefName);
    LabelLiefName2->setText(V.LiefName3);
    LabelLiefAnsprech->setText(V.LiefAnsprech);
    LabelLiefAdr->setText(V.LiefAdr);
    LabelLandPlzOrt->setText(FmtLandPlzOrt(V.LiefLand, V.LiefPlz, V.LiefOrt));
    laLiefAnweisung->setText(V.LiefAnweisung);
    laLiefTel->setText(V.LiefTel);
    LabelAnzahl->setText(QString::number(V.Anzahl));
    LabelGewicht->setText(Betrag(V.Gewicht) + QStringLiteral(" kg"));
    laNN->setText(Betrag(V.NNPreis) + QStringLiteral(" EUR"));
    laVS->setText(Betrag(V.WWPreis) + QStringLiteral(" EUR"));
    laAbholName->setText(V.AbholName);
    laAbholAnsprech->setText(V.Ansprech);
    laAbholAdr->setText(V.Adresse);
    laAbholPLZOrt->setText(V.Land + QStringLiteral(" - ") + V.PLZ + QLatin1Char(' ') + V.Ort);
    QString Art2 = V.Art2 > 0 ? GetSendeArtText(V.Art2, false) : QString();
    // Either of the two lowest status bits is enough: status 2 marks an exchange, status 4 does
    // not. An existing second service type gets the short suffix, otherwise the full word stands
    // alone.
    if (V.AuftragStatus & 3)
        Art2 = Art2.isEmpty() ? QStringLiteral("Austausch") : Art2 + QStringLiteral(" Aus");
    laArt2->setText(Art2);
    BtnStation->setEnabled(true);
    BtnSucheAuftrag->setEnabled(true);
    BitBtnPrint->setEnabled(true);
    // The web tracking button appears just for the two couriers that bbtnInternetClick handles.
    // The test against 0 keeps an order without a courier from matching.
    bbtnInternet->setVisible(V.KurierId != 0 && (V.KurierId == KurierILO || V.KurierId == KurierUPS));
}

// Reads the scans for the number into the list. The query is DM->Scandaten and is left open on
// purpose of use: UebergebeScans walks through the same rows again for the report, and closeEvent
// or ShowModal closes it. The sorting by scan type and parcel is also what UebergebeScans builds
// its groups on.
void TFSendung::FillScan(const QString &Nummer)
{
    lb->clear();
    if (!DM)
        return;
    const QString Tabelle = IstRetourenNr(Nummer) ? QStringLiteral("Retouren") : QStringLiteral("ScanDat");
    TQuery &Q = DM->Scandaten;
    if (!DM->ExecSQL(QStringLiteral("SELECT * FROM ") + Tabelle +
                         QStringLiteral(" WHERE AuftrNr = :AuftrNr ORDER BY ScanArtNr, Paket_Nr"),
                     QStringLiteral("Fehler beim Lesen der Scans:"), &Q, true, {{QStringLiteral("AuftrNr"), Nummer}}))
        return;
    for (Q.First(); !Q.Eof(); Q.Next()) {
        const int Art = Q.FieldByName(QStringLiteral("ScanArtNr")).AsInteger();
        const int Filiale = Q.FieldByName(QStringLiteral("ScanFiliale")).AsInteger();
        const int Zustand = Q.FieldByName(QStringLiteral("Paket_ZustandNr")).AsInteger();
        const QString EName = Q.FieldByName(QStringLiteral("EName")).AsString();
        QString Fahrer = Q.FieldByName(QStringLiteral("Scan_MaNr")).AsString();
        QString Bediener = Q.FieldByName(QStringLiteral("Scan_BeNr")).AsString();
        // Staff numbers are looked up as names only for scans of the own station; for other
        // stations the stored number stays in the column.
        if (Filiale == EigeneStatNr) {
            DM->GetMaName(Q.FieldByName(QStringLiteral("Scan_MaNr")).AsInteger(), Fahrer);
            DM->GetMaName(Q.FieldByName(QStringLiteral("Scan_BeNr")).AsInteger(), Bediener);
        }
        const QDateTime Zeit = Q.FieldByName(QStringLiteral("ScanDatumZeit")).AsDateTime();
        // The fixed lengths have to match the column heading set in the constructor.
        lb->addItem(QLatin1Char(' ') + StrFixLen(QString::number(Art), 3) +
                    Zeit.toString(QStringLiteral("dd.MM.yyyy hh:mm")) + QStringLiteral("  ") +
                    StrFixLen(QString::number(Filiale), 3) + QLatin1Char(' ') + StrFixLen(Fahrer, 9) +
                    QLatin1Char(' ') + StrFixLen(Bediener, 9) + QLatin1Char(' ') +
                    StrFixLen(Q.FieldByName(QStringLiteral("Paket_Nr")).AsString(), 3) + QLatin1Char(' ') +
                    ZustandText(Zustand));
        // Types 6 and 7 can add a second line with the name, so the list may hold more lines than
        // there are scans. For type 7 the line is left out when the state is 4, "Verlust!!!".
        if (Art == 6 && !EName.isEmpty())
            lb->addItem(QLatin1Char(' ') + EName);
        if (Art == 7 && Zustand != 4)
            lb->addItem(QString::fromUtf8(" Übergeben an: ") + EName);
    }
}

// A HandPreis of 0 or more replaces the calculated price, so 0 is a valid manual price and a
// negative value means there is none. MwSatz is a percentage. Manual price 50 at 19: tax 9.50,
// gross 59.50. Calculated: 40 + 5 + 3 + 2 = 50, less a discount of 5 is 45 net, tax 8.55, gross
// 53.55.
void TFSendung::FillPreis(const TVorgang &V)
{
    const double Sonder = V.SonderDM + V.SpaetDM + V.VSummeDM + V.WarteDM;
    LGrund->setText(Betrag(V.GrundDM));
    LTermin->setText(Betrag(V.TerminDM));
    LGewicht->setText(Betrag(V.GewichtDM));
    LSonder->setText(Betrag(Sonder));
    if (V.HandPreis >= 0) {
        // Red marks a manual price. The single items above keep their calculated amounts, so they
        // need not add up to the sum shown.
        LNetto->setStyleSheet(QStringLiteral("color: red;"));
        LSumme->setText(Betrag(V.HandPreis));
        LNetto->setText(Betrag(V.HandPreis));
        LRabatt->setText(QStringLiteral("0,00"));
        const double MwSt = V.HandPreis * V.MwSatz / 100;
        LMWSt->setText(Betrag(MwSt));
        LBrutto->setText(Betrag(MwSt + V.HandPreis));
    } else {
        // Has to be set back explicitly, because the label keeps the red style from an earlier
        // consignment.
        LNetto->setStyleSheet(QStringLiteral("color: black;"));
        const double Summe = V.GrundDM + V.TerminDM + V.GewichtDM + Sonder;
        const double Netto = Summe - V.RabattDM;
        const double MwSt = Netto * V.MwSatz / 100;
        LSumme->setText(Betrag(Summe));
        LRabatt->setText(Betrag(V.RabattDM));
        LNetto->setText(Betrag(Netto));
        LMWSt->setText(Betrag(MwSt));
        LBrutto->setText(Betrag(MwSt + Netto));
    }
}

// Empties the display only; the record in Vorgang keeps its contents. Prices, courier, scan list
// and buttons are the part of ClearForm.
void TFSendung::ClearAuftrag()
{
    for (QLabel *X : {LabelTermin, LabelLiefStat, LabelAuftrDat, LabelFaName, LabelRechNr, LabelLiefName, LabelLiefName2,
                      LabelLiefAnsprech, LabelLiefAdr, LabelLandPlzOrt, laLiefAnweisung, laLiefTel, LabelAnzahl,
                      LabelGewicht, laNN, laVS, laArt2, laAbholName, laAbholAnsprech, laAbholAdr, laAbholPLZOrt})
        X->clear();
    LiefStatTelFax.clear();
    bbtnInternet->setVisible(false);
}

void TFSendung::ClearForm()
{
    GroupScaninfo->setVisible(true);
    laDirekt->setVisible(false);
    for (QLabel *X : {LGrund, LTermin, LGewicht, LSonder, LSumme, LRabatt, LNetto, LMWSt, LBrutto})
        X->setText(QStringLiteral("0,00"));
    LNetto->setStyleSheet(QStringLiteral("color: black;"));
    laKurier->clear();
    lb->clear();
    // Station list, order search and printing stay disabled until FillAuftrag has shown a
    // consignment.
    BtnStation->setEnabled(false);
    BtnSucheAuftrag->setEnabled(false);
    BitBtnPrint->setEnabled(false);
    EditVsNr->setFocus();
}

void TFSendung::BtnSucheAuftragClick() { ShowSucheAuftrag(); }

void TFSendung::BtnStationClick()
{
    // The key is the part of the label before the first blank: "ABC Ort" gives "ABC".
    QString Station = LabelLiefStat->text().section(QLatin1Char(' '), 0, 0);
    // For this courier the list is opened with the number that GetKurierStatNr supplies for the
    // key; the other couriers use the key from the label directly.
    if (Vorgang.KurierId != 0 && Vorgang.KurierId == KurierNCL && DM) {
        QString Nr;
        DM->GetKurierStatNr(Station, Nr);
        Station = Nr;
    }
    ShowStationsliste(1, Vorgang.KurierId, Station);
}

void TFSendung::bbtnInternetClick()
{
    if (Vorgang.KurierId == 0)
        return;
    if (Vorgang.KurierId == KurierUPS) {
        ShowOnlineSV(Vorgang);
        return;
    }
    if (Vorgang.KurierId == KurierILO) {
        const QString Beleg = GetKurierAuftrNr(KurierILO, 0, Vorgang.AuftrNr);
        // The document number is cut by position into three characters of country, three of
        // station and the rest: "ABCDEF12345" becomes "ABC", "DEF" and "12345".
        const QString Adresse = ILOTrackingAdresse(Beleg.left(3), Beleg.mid(3, 3), Beleg.mid(6));
        // The address is empty when no host is configured, and the user is told so instead of an
        // empty address being opened.
        if (Adresse.isEmpty())
            InfoBox(QStringLiteral("Für ILO ist keine Adresse der Sendungsverfolgung eingerichtet."));
        else
            ShellExecuteDatei(Adresse);
    }
}

// Prints the loaded consignment in a fixed sequence: ask for the note, fill the report's fields,
// hand over the scans, show the preview. Cancelling the note ends it before a report is created.
// The values come partly from Vorgang and partly from the labels, so both have to belong to the
// same consignment.
void TFSendung::BitBtnPrintClick()
{
    if (!Gefunden) {
        InfoBox(QStringLiteral("Die Versandscheinnummer ist ungültig!"));
        EditVsNr->setFocus();
        return;
    }
    TFSendNotiz Notiz(this);
    if (Notiz.ShowModal() != QDialog::Accepted)
        return;
    TReportSendung3 Rep;
    Rep.MitAbholung = PageControl1->isTabVisible(PageControl1->indexOf(PageAbhol));
    Rep.QRMemo1->Lines = Notiz.Zeilen();
    // Only a full order record leads to a customer address through FaNr. Otherwise the heading is
    // the description that LadeSendung put into the name, with telephone and fax of the station in
    // U_Faktor, and the address fields are not set.
    if (IstVorgang && DM) {
        TAdresse Adr;
        DM->GetAdresse(Vorgang.FaNr, Adr);
        Rep.QRLabelFaName->Caption = Adr.Name;
        Rep.QRLabelFaName2->Caption = Adr.Name2;
        Rep.QRLabelFaAdrStrasse->Caption = Adr.Strasse;
        Rep.QRLabelLandPlzOrt->Caption = Adr.LandPlzOrt;
        Rep.QRLabelFaTelefon->Caption = Adr.Telefon;
        Rep.QRLabelFaFax->Caption = Adr.Fax;
    } else {
        Rep.QRLabelFaName->Caption = LabelFaName->text();
        QString Tel, Fax;
        if (DM) {
            DM->GetStatTelefon(Vorgang.U_Faktor, Tel);
            DM->GetStatFax(Vorgang.U_Faktor, Fax);
        }
        Rep.QRLabelFaTelefon->Caption = Tel;
        Rep.QRLabelFaFax->Caption = Fax;
    }
    Rep.QRLabelLiefName->Caption = Vorgang.LiefName;
    Rep.QRLabelLiefName2->Caption = Vorgang.LiefName3;
    Rep.QRLabelLiefAdr->Caption = Vorgang.LiefAdr;
    Rep.QRLabelLiefLandPlzOrt->Caption = FmtLandPlzOrt(Vorgang.LiefLand, Vorgang.LiefPlz, Vorgang.LiefOrt);
    Rep.QRLabelLiefAnsprech->Caption = Vorgang.LiefAnsprech;
    Rep.QRLabelBemerkung2->Caption = Vorgang.Bemerkung;
    Rep.laLiefTel->Caption = Vorgang.LiefTel;
    Rep.QRLabelLiefAnweisung2->Caption = Vorgang.LiefAnweisung;
    Rep.QRLabelAuftrNr->Caption =
        EditVsNr->text() +
        (IstDayProdukt(Vorgang.SendArtNr) ? QStringLiteral("  ") + GetSendArtName(Vorgang.SendArtNr) : QString());
    Rep.QRLabelAuftrDat->Caption = QStringLiteral("Auftragsdatum: ") + Datum(Vorgang.AuftrDat);
    Rep.QRLabelLiefDatAv->Caption = LabelTermin->text();
    Rep.QRLabelLiefZeitBis->Caption = FmtZeitfenster(Vorgang.LiefZeitVon, Vorgang.LiefZeitBis, false);
    Rep.QRLabelLiefAnweisung->Caption = Vorgang.LiefAnweisung;
    // Joins the station shown on screen with the telephone and fax text FillAuftrag kept; trimming
    // removes the separating blank when one side is empty.
    Rep.QRLabelLiefStation->Caption = (LabelLiefStat->text() + QLatin1Char(' ') + LiefStatTelFax).trimmed();
    Rep.qrLabelArt2->Caption = laArt2->text();
    Rep.QRLabelAnzahl->Caption = QString::number(Vorgang.Anzahl);
    Rep.QRLabelGewicht->Caption = FormatFloat(QStringLiteral("0.00"), Vorgang.Gewicht) + QStringLiteral(" kg");
    Rep.qrAbholName->Caption = Vorgang.AbholName;
    Rep.qrAbholAnsprech->Caption = Vorgang.Ansprech;
    Rep.qrAbholAdr->Caption = Vorgang.Adresse;
    Rep.qrAbholPLZOrt->Caption = Vorgang.Land + QStringLiteral(" - ") + Vorgang.PLZ + QLatin1Char(' ') + Vorgang.Ort;
    Rep.StationsName = SettingName;
    Rep.PaketAnzahl = Vorgang.Anzahl;
    // Has to run before the preview, which prints the scans collected here.
    UebergebeScans(Rep);
    Rep.QuickRep1.PrinterSettings.PrinterIndex = StandardDruckerNr;
    // The on-screen list decides whether the detail band prints, although the rows themselves come
    // from UebergebeScans.
    Rep.DetailBand->Enabled = lb->count() > 0;
    Rep.QuickRep1.Preview();
    // The collected scans belong to the report class and not to Rep, so they would outlive this
    // report if they were not cleared.
    TReportSendung3::ClearScans();
    if (QueryVorgang)
        QueryVorgang->Close();
    EditVsNr->setFocus();
}

// Turns the open scan query into report lines and adds a line for each parcel that lacks a scan of
// a given type. It relies on the order set in FillScan, since a new group starts whenever the scan
// type changes. With three parcels and type 7 scans for parcels 1 and 3, an extra error line for
// parcel 2 follows them. DM must exist; LadeSendung already needed it to set Gefunden.
void TFSendung::UebergebeScans(TReportSendung3 &Report)
{
    Q_UNUSED(Report);
    TQuery &Q = DM->Scandaten;
    TReportSendung3::ClearScans();
    if (!Q.Active() || Q.IsEmpty()) {
        // Without scans the report still gets one entry, marked by -1 in the first argument.
        TReportSendung3::AddScan(-1, 0, 0, QDateTime(), QString(), 0, QString());
        return;
    }
    struct Paket {
        bool Gesehen = false;
        int Zustand = 1;
    };
    // One entry per parcel, with parcel 1 at index 0. A negative count is treated as 0, because a
    // vector cannot have a negative size.
    QVector<Paket> Pakete(qMax(0, Vorgang.Anzahl));
    // Starting at 0 makes the first row open a group, while SchliesseArt returns without adding
    // lines for the group 0 that never existed.
    int Art = 0;
    auto SchliesseArt = [&] {
        // pick-up inbound is one scan per consignment: no missing lines there
        if (Art <= 1)
            return;
        for (int p = 1; p <= Pakete.size(); ++p)
            if (!Pakete.at(p - 1).Gesehen)
                TReportSendung3::AddScan(1, Art, p, QDateTime(), QString(), 0, QString());
    };
    for (Q.First(); !Q.Eof(); Q.Next()) {
        const int ScanArt = Q.FieldByName(QStringLiteral("ScanArtNr")).AsInteger();
        if (ScanArt != Art) {
            // The finished group has to be closed first: SchliesseArt reads both the marks and the
            // old Art, which the next two lines overwrite.
            SchliesseArt();
            Pakete.fill(Paket());
            Art = ScanArt;
        }
        const int Zustand = Q.FieldByName(QStringLiteral("Paket_ZustandNr")).AsInteger();
        const int PaketNr = Q.FieldByName(QStringLiteral("Paket_Nr")).AsInteger();
        // State 1 gives error 0 and field 1, whatever the parcel number; every other state gives
        // error 1 and the parcel's own number. Parcel 3 in state 2 is therefore passed on as 1 and
        // 3.
        const int Fehler = Zustand == 1 ? 0 : 1;
        const int Feld = Zustand == 1 ? 1 : PaketNr;
        // A parcel number outside 1 to Anzahl marks nothing, but its scan still gets a line below.
        if (PaketNr >= 1 && PaketNr <= Pakete.size())
            Pakete[PaketNr - 1] = {true, Zustand};
        const int Filiale = Q.FieldByName(QStringLiteral("ScanFiliale")).AsInteger();
        // A type 7 scan of the own station shows the delivery station from the label; other scans
        // show the name of the station that scanned.
        const QString Station = ScanArt == 7 && Filiale == EigeneStatNr ? LabelLiefStat->text() : StatName(Filiale);
        TReportSendung3::AddScan(Fehler, ScanArt, Feld, Q.FieldByName(QStringLiteral("ScanDatumZeit")).AsDateTime(),
                                 Station, Zustand, Q.FieldByName(QStringLiteral("EName")).AsString());
    }
    // No change of type follows the last group, so its missing parcels are added here.
    SchliesseArt();
    // Puts the query back on its first row; it stays open, so the same consignment can be printed
    // again.
    Q.First();
}

void TFSendung::BitBtnCloseClick()
{
    // Clearing a filled field also runs EditVsNrChange through textChanged, so this comes before
    // the dialog ends.
    EditVsNr->clear();
    accept();
}

void TFSendung::closeEvent(QCloseEvent *E)
{
    if (DM)
        DM->Scandaten.Close();
    QDialog::closeEvent(E);
}

// Enter works like Tab here and does not reach QDialog's default-button handling. The line edit
// passes the key on, so this also applies to the number field.
void TFSendung::keyPressEvent(QKeyEvent *E)
{
    if (E->key() == Qt::Key_Return || E->key() == Qt::Key_Enter) {
        focusNextChild();
        E->accept();
        return;
    }
    QDialog::keyPressEvent(E);
}

int TFSendung::ShowModal()
{
    // Called directly and before the dialog runs, so a preset number is already loaded when the
    // window appears.
    FormShow();
    DialogSeam::DialogRecord Rec;
    Rec.kind = QStringLiteral("TFSendung");
    Rec.caption = windowTitle();
    Rec.text = VorgabeVsNr;
    const int R = DialogSeam::Exec(this, Rec);
    // accept() and reject() end a dialog without a close event, so closeEvent alone would leave
    // the scan query open.
    if (DM)
        DM->Scandaten.Close();
    return R;
}

// The window is created on first use and kept for later calls. The preset has to be stored before
// ShowModal, because FormShow reads it there, and it is removed afterwards so that it does not
// carry over to a later showing.
void ShowSendung(const QString &VorgabeVsNr)
{
    if (!FSendung)
        FSendung = new TFSendung(nullptr);
    FSendung->VorgabeVsNr = VorgabeVsNr;
    FSendung->ShowModal();
    FSendung->VorgabeVsNr.clear();
}
