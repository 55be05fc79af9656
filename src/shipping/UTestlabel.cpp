/*
 * Prints a single label from fixed sample values. ShowTestlabel gets a carrier from SelectKurier:
 * KurierQov opens TFTestlabel, whose three product buttons call PrintTestLabel, while another
 * carrier goes there directly with product 0. PrintTestLabel fills one parcel record and one label
 * record and hands them to PrintPaketLabels. The printer name is taken from
 * LabelDruckerEinstellung at the moment of printing.
 */
#include "shipping/UTestlabel.h"

#include "base/Farben.h"
#include "base/Msgdlg.h"
#include "base/NV_Datum.h"
#include "data/AllgFunktionen.h"
#include "data/KurierCodes.h"
#include "data/LokaleIni.h"
#include "masterdata/UAuswahlKurier.h"
#include "platform/controls/EntryController.h"
#include "platform/dialogs/DialogSeam.h"
#include "records/Kuriere.h"
#include "shipping/UCfgLabelDrucker.h"
#include "shipping/UPaketLabel.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Sample texts of our own choice.
const QString MusterOrt = QStringLiteral("Musterstadt");
// Station name for carriers without a value of their own in PrintTestLabel, and for KurierQov with
// a product other than 21.
const QString MusterStation = QStringLiteral("4711");

} // namespace

// Works in two steps: first the parcel text and station name, which depend on the carrier, then
// the label record that takes both over.
bool PrintTestLabel(const QString &PrinterName, int Kurier, int Produkt)
{
    auto Ist = [&](int32_t Global) { return IstGleicherKurier(Kurier, Global); };
    PackStueckRec P;
    P.Nr = 1;
    P.Gewicht = 22.23;
    P.PaketInfo.LaengeCM = 123;
    P.PaketInfo.BreiteCM = 87;
    P.PaketInfo.HoeheCM = 55;
    // Default parcel text from the sample number 12345678; the branches below replace or extend
    // it.
    P.Text = GetKurierAuftrNr(Kurier, 123, QStringLiteral("12345678"));
    QString StatName = MusterStation;
    // Replaces the whole text with five groups parted by dashes. Without the dashes they have 24
    // characters, the width ExportTof gives the parcel text in its record 14.
    if (Ist(KurierTrans)) {
        P.Text = QStringLiteral("12345-033203-000020-49-79822");
        StatName = QStringLiteral("DS");
    } else if (Ist(KurierETL) || Ist(KurierILO)) {
        StatName = QStringLiteral("WWW/987");
        // Appended, so the text from GetKurierAuftrNr stays in front of the 99.
        P.Text += QStringLiteral("99");
    } else if (Ist(KurierQov)) {
        P.Text = QStringLiteral("CCC22306237C49");
        // Only 21, the product of BtnWertClick, changes the station name; 22 and 19 keep 4711.
        if (Produkt == 21)
            StatName = QStringLiteral("987");
    }

    TPaketLabelDaten D;
    D.PrinterName = PrinterName;
    D.Kurier = Kurier;
    // Has to agree with D.Pakete, which gets exactly one entry below.
    D.PaketAnzahl = 1;
    D.AuftrNr = QStringLiteral("123412345678");
    D.KdNr = QStringLiteral("9999");
    D.Druckdatum = FmtDatum(Heute());
    // Counted from today, so the delivery date on the label is tomorrow on whatever day it is
    // printed.
    D.LiefDatum = FmtDatum(Heute().addDays(1));
    D.LiefZeitVon = QStringLiteral("08");
    D.LiefZeitBis = QStringLiteral("12");
    D.LiefLand = QStringLiteral("D");
    D.LiefPlz = QStringLiteral("12345");
    D.LiefOrt = MusterOrt;
    D.LiefTagText = QStringLiteral("Feiertag");
    D.LiefAnweisung = QStringLiteral("Besondere Lieferanweisung");
    D.LiefTel = QStringLiteral("1234 / 56 78 90-1");
    D.AbsName = QStringLiteral("Dingenskirchen Kurierdienste");
    D.AbsTel = QStringLiteral("01234 / 12345");
    D.ZielStatName = QString::fromUtf8("Übernacht Auslieferservice Kurier");
    D.ZielStatTel = QStringLiteral("01234 / 1 23 45 67-0");
    D.StationsCode = QStringLiteral("7");
    D.Tour = 69;
    D.KurierKundenNr = QStringLiteral("007");
    D.PartnerStation = 555;
    D.KurierStatName = StatName;
    // P is copied here, so its text has to be final by now; a later change to P would not reach
    // the label.
    D.Pakete = {P};
    D.LiefName = QString::fromUtf8("Empfänger Name");
    D.LiefAnsprech = QStringLiteral("Ansprechpartner");
    D.LiefName3 = QString::fromUtf8("Empfänger Name 2");
    D.LiefAdr = QString::fromUtf8("Empfänger Str");
    D.AbsStrasse = QStringLiteral("Absender Str");
    D.AbsPlzOrt = QStringLiteral("Absender PLZ-Ort");
    D.StatKennung = QStringLiteral("Spezieller Text");
    // 22, 21 or 19 from the window's buttons, 0 for a carrier other than KurierQov.
    D.HubProduktID = Produkt;
    D.AuftrStation = 123;
    D.QOVStation = 321;
    D.LiefStation = 987;
    D.AuftragStatus = 0;
    D.Linie = QStringLiteral("9933");
    return PrintPaketLabels(D);
}

TFTestlabel::TFTestlabel(QWidget *Owner) : QDialog(Owner)
{
    setObjectName("FTestlabel");
    setWindowTitle("Testlabel");
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setMinimumWidth(320);

    BtnStandard = new QPushButton("&Standard", this);
    BtnStandard->setObjectName("BtnStandard");
    BtnWert = new QPushButton(" &Wertsendung", this);
    BtnWert->setObjectName("BtnWert");
    Btn2Day = new QPushButton("&2 Day", this);
    Btn2Day->setObjectName("Btn2Day");
    BtnDrucker = new QPushButton("&Drucker einstellen", this);
    BtnDrucker->setObjectName("BtnDrucker");
    BtnEnde = new QPushButton("&Ende", this);
    BtnEnde->setObjectName("BtnEnde");

    auto *Produkte = new QVBoxLayout;
    Produkte->setContentsMargins(40, 12, 40, 12);
    for (QPushButton *B : {BtnStandard, BtnWert, Btn2Day}) {
        // QDialog makes its push buttons auto default; left that way, Enter could set off a print.
        B->setAutoDefault(false);
        B->setMinimumWidth(220);
        Produkte->addWidget(B);
    }
    auto *Knoepfe = MakeButtonPanel(this);
    auto *KnopfLayout = new QHBoxLayout(Knoepfe);
    for (QPushButton *B : {BtnDrucker, BtnEnde}) {
        B->setAutoDefault(false);
        KnopfLayout->addWidget(B);
    }
    // Index 1 lies between the two buttons just added, so BtnEnde moves to the right edge.
    KnopfLayout->insertStretch(1);
    auto *Haupt = new QVBoxLayout(this);
    Haupt->addWidget(MakeTitelPanel("Testlabel", this));
    Haupt->addLayout(Produkte);
    Haupt->addStretch();
    Haupt->addWidget(Knoepfe);

    Controller = new TEntryController(this);
    Controller->SetAbbrechenButton(BtnEnde);

    connect(BtnStandard, &QPushButton::clicked, this, &TFTestlabel::BtnStandardClick);
    connect(BtnWert, &QPushButton::clicked, this, &TFTestlabel::BtnWertClick);
    connect(Btn2Day, &QPushButton::clicked, this, &TFTestlabel::Btn2DayClick);
    connect(BtnDrucker, &QPushButton::clicked, this, &TFTestlabel::BtnDruckerClick);
    connect(BtnEnde, &QPushButton::clicked, this, [this] { done(mrCancel); });
}

// The print result is not used: the window stays open either way, ready for another label.
void TFTestlabel::BtnStandardClick() { PrintTestLabel(LabelDruckerEinstellung.Drucker, KurierQov, 22); }

void TFTestlabel::BtnWertClick() { PrintTestLabel(LabelDruckerEinstellung.Drucker, KurierQov, 21); }

void TFTestlabel::Btn2DayClick() { PrintTestLabel(LabelDruckerEinstellung.Drucker, KurierQov, 19); }

// The product buttons read the printer name at each click, so a changed setting counts for the
// next label without reopening the window.
void TFTestlabel::BtnDruckerClick() { ShowCfgLabelDrucker(true); }

bool ShowTestlabel()
{
    const int Kurier = SelectKurier(0, KurierMaske, true, true, QString::fromUtf8("für den Testdruck"));
    // With no carrier chosen nothing is printed, yet the result is true as on the other paths.
    if (Kurier == 0)
        return true;
    if (IstGleicherKurier(Kurier, KurierQov)) {
        TFTestlabel F(QApplication::activeWindow());
        DialogSeam::DialogRecord Rec;
        Rec.kind = "TFTestlabel";
        Rec.caption = F.windowTitle();
        Rec.buttons = {"&Standard", " &Wertsendung", "&2 Day", "&Drucker einstellen", "&Ende"};
        // The printing happens in the button handlers while the window runs, so the result of Exec
        // is not needed.
        DialogSeam::Exec(&F, Rec);
        return true;
    }
    PrintTestLabel(LabelDruckerEinstellung.Drucker, Kurier, 0);
    return true;
}
