#include "prices/UVolumengewicht.h"

#include "base/Farben.h"
#include "base/Msgdlg.h"
#include "data/AllgFunktionen.h"
#include "data/Globals.h"
#include "data/TDM.h"
#include "platform/controls/EntryController.h"
#include "platform/controls/NumField.h"
#include "platform/dialogs/DialogSeam.h"
#include "records/VorgangRec.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QLocale Deutsch(QLocale::German, QLocale::Germany);

QString Zahl2(double Wert) { return Deutsch.toString(Wert, 'f', 2); } // "#,##0.00"

// Length times width times height in cm³, without overflow.
qint64 Volumen(int L, int B, int H) { return qint64(L) * B * H; }

double VolGewicht(int L, int B, int H, int Faktor) { return BerechneVolumenGewicht(double(Volumen(L, B, H)), 1, 1, Faktor); }

QLabel *Wert(QWidget *Parent, const char *Name)
{
    auto *L = new QLabel(Parent);
    L->setObjectName(Name);
    L->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    L->setAutoFillBackground(true);
    return L;
}

TNumField *Mass(QWidget *Parent, const char *Name)
{
    auto *F = new TNumField("99999999999", Parent);
    F->setObjectName(Name);
    F->setMaxLength(11);
    F->SetBereich(0, 2147483647.0);
    return F;
}

} // namespace

TFVolumengewicht::TFVolumengewicht(QWidget *Owner) : QDialog(Owner)
{
    setObjectName("FVolumengewicht");
    setWindowTitle("Volumengewicht");
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    QFont Gross = font();
    Gross.setBold(true);
    Gross.setPointSize(12);
    setFont(Gross);

    PanelTitel = new QWidget(this);
    PanelTitel->setObjectName("PanelTitel");
    SetzeHintergrund(PanelTitel, Farben::Grau);
    {
        auto *H = new QHBoxLayout(PanelTitel);
        auto *T = new QLabel("Volumengewicht", PanelTitel);
        SetzeSchriftFarbe(T, Farben::Weiss);
        H->addWidget(T);
    }
    PanelLinks = new QWidget(this);
    PanelLinks->setObjectName("PanelLinks");
    SetzeHintergrund(PanelLinks, Farben::Grau);
    BtnOK = new QPushButton("&OK", PanelLinks);
    BtnOK->setObjectName("BtnOK");
    BtnZurueck = new QPushButton("&Paket", PanelLinks);
    BtnZurueck->setObjectName("BtnZurueck");
    BtnKill = new QPushButton("Löschen", PanelLinks);
    BtnKill->setObjectName("BtnKill");
    BtnAbbrechen = new QPushButton("Abbrechen", PanelLinks);
    BtnAbbrechen->setObjectName("BtnAbbrechen");
    {
        auto *V = new QVBoxLayout(PanelLinks);
        for (QPushButton *B : {BtnOK, BtnZurueck, BtnKill})
            V->addWidget(B);
        V->addStretch();
        V->addWidget(BtnAbbrechen);
    }

    PanelAuftrag = new QWidget(this);
    PanelAuftrag->setObjectName("PanelAuftrag");
    laAuftrag = new QLabel(PanelAuftrag);
    laAuftrag->setObjectName("laAuftrag");
    laPaket = new QLabel(PanelAuftrag);
    laPaket->setObjectName("laPaket");
    {
        auto *G = new QGridLayout(PanelAuftrag);
        G->addWidget(new QLabel("Auftrag:", PanelAuftrag), 0, 0);
        G->addWidget(laAuftrag, 0, 1);
        G->addWidget(new QLabel("Paket:", PanelAuftrag), 1, 0);
        G->addWidget(laPaket, 1, 1);
        for (QLabel *L : {laAuftrag, laPaket})
            L->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }

    PanelMasse = new QWidget(this);
    PanelMasse->setObjectName("PanelMasse");
    EdLaenge = Mass(PanelMasse, "EdLaenge");
    EdBreite = Mass(PanelMasse, "EdBreite");
    EdHoehe = Mass(PanelMasse, "EdHoehe");
    EdGewicht = new TNumField("####.##", PanelMasse);
    EdGewicht->setObjectName("EdGewicht");
    laVolumen = Wert(this, "laVolumen");
    laErgebnis = Wert(this, "laErgebnis");
    laFaktor = new QLabel(this);
    laFaktor->setObjectName("laFaktor");
    CBBerechnen = new QCheckBox("Volumen in Rechnung stellen", this);
    CBBerechnen->setObjectName("CBBerechnen");

    PanelIst = new QWidget(this);
    PanelIst->setObjectName("PanelIst");
    BbtnIstWerte = new QPushButton("Ist-Werte", PanelIst);
    BbtnIstWerte->setObjectName("BbtnIstWerte");
    laLaengeIst = Wert(PanelIst, "laLaengeIst");
    laBreiteIst = Wert(PanelIst, "laBreiteIst");
    laHoeheIst = Wert(PanelIst, "laHoeheIst");
    laVolumenIst = Wert(PanelIst, "laVolumenIst");
    laErgebnisIst = Wert(PanelIst, "laErgebnisIst");
    {
        auto *G = new QGridLayout(PanelMasse);
        const auto Zeile = [&](int Z, const QString &Titel, QWidget *Feld, const QString &Einheit) {
            G->addWidget(new QLabel(Titel, PanelMasse), Z, 0);
            G->addWidget(Feld, Z, 1);
            G->addWidget(new QLabel(Einheit, PanelMasse), Z, 2);
        };
        Zeile(0, "Länge:", EdLaenge, "cm");
        Zeile(1, "Breite:", EdBreite, "cm");
        Zeile(2, "Höhe:", EdHoehe, "cm");
        Zeile(3, "Gewicht:", EdGewicht, "kg");
        auto *I = new QGridLayout(PanelIst);
        I->addWidget(new QLabel("Ist-Werte:", PanelIst), 0, 0);
        I->addWidget(laLaengeIst, 1, 0);
        I->addWidget(laBreiteIst, 2, 0);
        I->addWidget(laHoeheIst, 3, 0);
        I->addWidget(BbtnIstWerte, 4, 0);
    }
    auto *Ergebnis = new QGridLayout;
    Ergebnis->addWidget(new QLabel("Volumen:", this), 0, 0);
    Ergebnis->addWidget(laVolumen, 0, 1);
    Ergebnis->addWidget(new QLabel("m³", this), 0, 2);
    Ergebnis->addWidget(laVolumenIst, 0, 3);
    Ergebnis->addWidget(new QLabel("Volumengewicht:", this), 1, 0);
    Ergebnis->addWidget(laErgebnis, 1, 1);
    Ergebnis->addWidget(new QLabel("kg", this), 1, 2);
    Ergebnis->addWidget(laErgebnisIst, 1, 3);
    Ergebnis->addWidget(laFaktor, 2, 0, 1, 4);
    Ergebnis->addWidget(CBBerechnen, 3, 0, 1, 4);

    auto *Mitte = new QVBoxLayout;
    Mitte->addWidget(PanelAuftrag);
    auto *Felder = new QHBoxLayout;
    Felder->addWidget(PanelMasse, 1);
    Felder->addWidget(PanelIst);
    Mitte->addLayout(Felder);
    Mitte->addLayout(Ergebnis);
    Mitte->addStretch();
    auto *Unten = new QHBoxLayout;
    Unten->setContentsMargins(0, 0, 0, 0);
    Unten->addWidget(PanelLinks);
    Unten->addLayout(Mitte, 1);
    auto *Haupt = new QVBoxLayout(this);
    Haupt->setContentsMargins(0, 0, 0, 0);
    Haupt->addWidget(PanelTitel);
    Haupt->addLayout(Unten, 1);

    for (QPushButton *B : {BtnOK, BtnZurueck, BtnKill, BtnAbbrechen, BbtnIstWerte})
        B->setAutoDefault(false);
    Controller = new TEntryController(this);
    Controller->SetAbbrechenButton(BtnAbbrechen);
    Controller->EnterDrueckt = false; // Enter never closes the dialog

    for (TNumField *F : {EdLaenge, EdBreite, EdHoehe})
        connect(F, &TNumField::Change, this, &TFVolumengewicht::Berechne);
    connect(BtnOK, &QPushButton::clicked, this, &TFVolumengewicht::BtnOKClick);
    connect(BtnZurueck, &QPushButton::clicked, this, &TFVolumengewicht::BtnZurueckClick);
    connect(BtnKill, &QPushButton::clicked, this, &TFVolumengewicht::BtnKillClick);
    connect(BtnAbbrechen, &QPushButton::clicked, this, [this] { done(mrCancel); });
    connect(BbtnIstWerte, &QPushButton::clicked, this, &TFVolumengewicht::BbtnIstWerteClick);
    ScaleFormToScreen(this);
}

void TFVolumengewicht::SetzeWerte(const QString &AuftrNr, int PaketNr, int PaketAnzahl, int Faktor, int Laenge,
                                  int Breite, int Hoehe, double Gewicht, bool ZeigeBerechnen, bool Berechnen,
                                  bool NurAnzeigen, bool IstSpalte)
{
    FAuftrNr = AuftrNr;
    FPaketNr = PaketNr;
    FFaktor = Faktor;
    FZeigeBerechnen = ZeigeBerechnen;
    EdLaenge->SetAsInteger(Laenge);
    EdBreite->SetAsInteger(Breite);
    EdHoehe->SetAsInteger(Hoehe);
    EdGewicht->SetAsFloat(Gewicht);
    laFaktor->setText("(Volumengewicht bei Faktor " + Deutsch.toString(Faktor) + ")");

    if (!AuftrNr.isEmpty()) {
        PanelAuftrag->show();
        laAuftrag->setText(AuftrNr);
        if (PaketNr < 1)
            laPaket->clear();
        else if (PaketAnzahl >= 1)
            laPaket->setText(QString::number(PaketNr) + " von " + QString::number(PaketAnzahl));
        else
            laPaket->setText(QString::number(PaketNr));
        if (AuftrNr.size() > 8)
            for (QLabel *L : {laAuftrag, laPaket})
                L->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    } else {
        PanelAuftrag->hide();
    }

    BtnZurueck->setText("&Paket " + QString::number(PaketNr - 1));
    BtnZurueck->setVisible(PaketAnzahl > 1 && PaketNr > 1);
    CBBerechnen->setVisible(ZeigeBerechnen);
    CBBerechnen->setChecked(Berechnen);
    PanelMasse->setEnabled(!NurAnzeigen);
    BtnKill->setEnabled(!NurAnzeigen);

    const bool Ist = IstSpalte && !NurAnzeigen;
    for (QWidget *W : std::initializer_list<QWidget *>{PanelIst, laVolumenIst, laErgebnisIst})
        W->setVisible(Ist);
    setFixedWidth(Ist ? 591 : 491);
    adjustSize();
    if (Ist)
        ZeigeIstWerte();
    Berechne();
}

void TFVolumengewicht::Berechne()
{
    const int L = EdLaenge->AsInteger(), B = EdBreite->AsInteger(), H = EdHoehe->AsInteger();
    FVolGewicht = VolGewicht(L, B, H, FFaktor);
    laErgebnis->setText(Zahl2(FVolGewicht));
    laVolumen->setText(Zahl2(double(Volumen(L, B, H)) * 0.000001));
}

void TFVolumengewicht::ZeigeIstWerte()
{
    if (!DM)
        return;
    PaketInfoRec Info;
    DM->GetPaketInfo(Info, FAuftrNr, FPaketNr);
    const struct {
        QLabel *Label;
        int Ist;
        TNumField *Feld;
    } Masse[] = {{laLaengeIst, Info.LaengeIst, EdLaenge},
                 {laBreiteIst, Info.BreiteIst, EdBreite},
                 {laHoeheIst, Info.HoeheIst, EdHoehe}};
    for (const auto &M : Masse) {
        M.Label->setText(QString::number(M.Ist) + " cm");
        SetzeHintergrund(M.Label, M.Ist > M.Feld->AsInteger() ? Farben::Rot : palette().color(QPalette::Window));
    }
    laVolumenIst->setText(Zahl2(double(Volumen(Info.LaengeIst, Info.BreiteIst, Info.HoeheIst)) * 0.000001) + " m³");
    laErgebnisIst->setText(Zahl2(VolGewicht(Info.LaengeIst, Info.BreiteIst, Info.HoeheIst, FFaktor)));
}

bool TFVolumengewicht::WerteGueltig()
{
    if (EdLaenge->AsInteger() == 0 && EdBreite->AsInteger() == 0 && EdHoehe->AsInteger() == 0)
        return true;
    for (TNumField *F : {EdLaenge, EdBreite, EdHoehe})
        if (F->AsInteger() <= 0) {
            ShowMessageBox("Sie müssen hier einen gültigen Wert größer Null eingeben !", mtInformation, mbOK, 0);
            F->setFocus();
            return false;
        }
    return true;
}

void TFVolumengewicht::BtnOKClick()
{
    if (!WerteGueltig())
        return;
    FZurueck = false;
    done(mrOk);
}

void TFVolumengewicht::BtnZurueckClick()
{
    if (!WerteGueltig())
        return;
    FZurueck = true;
    done(mrOk);
}

void TFVolumengewicht::BtnKillClick()
{
    for (TNumField *F : {EdLaenge, EdBreite, EdHoehe})
        F->SetAsInteger(0);
    Berechne();
    FZurueck = false;
    done(mrOk);
}

void TFVolumengewicht::BbtnIstWerteClick()
{
    PaketInfoRec Info;
    DM->GetPaketInfo(Info, FAuftrNr, FPaketNr);
    int L = Info.LaengeIst, B = Info.BreiteIst, H = Info.HoeheIst;
    double VG = 0, G = Info.Gewicht;
    if (EditVolumengewicht(L, B, H, VG, G, FFaktor, FAuftrNr, FPaketNr)) {
        Info.LaengeIst = L;
        Info.BreiteIst = B;
        Info.HoeheIst = H;
        Info.Gewicht = G;
        DM->SchreibePaketInfo(Info, false, true, false);
    }
    ZeigeIstWerte();
}

void TFVolumengewicht::HoleWerte(int &Laenge, int &Breite, int &Hoehe, double &VolGew, double &Gewicht,
                                 bool &Zurueck, bool &Berechnen) const
{
    Laenge = EdLaenge->AsInteger();
    Breite = EdBreite->AsInteger();
    Hoehe = EdHoehe->AsInteger();
    VolGew = FVolGewicht;
    Gewicht = EdGewicht->AsFloat();
    Zurueck = FZurueck;
    Berechnen = CBBerechnen->isChecked() && FZeigeBerechnen;
}

int TFVolumengewicht::ShowModal()
{
    DialogSeam::DialogRecord Rec;
    Rec.kind = "TFVolumengewicht";
    Rec.caption = windowTitle();
    Rec.text = laAuftrag->text() + " " + laPaket->text();
    return DialogSeam::Exec(this, Rec);
}

// ---------------------------------------------------------------- openers

bool ShowVolumengewicht(int &Laenge, int &Breite, int &Hoehe, double &VolGewicht, double &Gewicht, int Faktor,
                        bool &Zurueck, bool ZeigeBerechnen, bool NurAnzeigen, bool &Berechnen, bool ZeigeIstWerte,
                        const QString &AuftrNr, int PaketNr, int PaketAnzahl)
{
    TFVolumengewicht F(nullptr);
    F.SetzeWerte(AuftrNr, PaketNr, PaketAnzahl, Faktor, Laenge, Breite, Hoehe, Gewicht, ZeigeBerechnen, Berechnen,
                 NurAnzeigen, ZeigeIstWerte);
    if (F.ShowModal() != mrOk)
        return false;
    F.HoleWerte(Laenge, Breite, Hoehe, VolGewicht, Gewicht, Zurueck, Berechnen);
    return true;
}

bool EditVolumengewicht(int &Laenge, int &Breite, int &Hoehe, double &VolGewicht, double &Gewicht, int Faktor,
                        const QString &AuftrNr, int PaketNr)
{
    bool Zurueck = false, Berechnen = false;
    return ShowVolumengewicht(Laenge, Breite, Hoehe, VolGewicht, Gewicht, Faktor, Zurueck, false, false, Berechnen,
                              false, AuftrNr, PaketNr, 0);
}

bool EditVolumengewichtOhneAuftrag(int &Laenge, int &Breite, int &Hoehe, double &VolGewicht, double &Gewicht,
                                   int Faktor)
{
    return EditVolumengewicht(Laenge, Breite, Hoehe, VolGewicht, Gewicht, Faktor, QString(), 0);
}

bool EditVorgangVolumen(TVorgang &Vorgang, bool IstWerte, bool NurAnzeigen)
{
    const int Anzahl = Vorgang.Anzahl;
    if (Anzahl <= 0)
        return false;
    const TVorgang Kopie = Vorgang;
    QVector<double> Liste(Anzahl, 0.0);
    const int Divisor = DM->GetVolumenDivisor(Vorgang.AuftrNr, Vorgang.LiefLand, Vorgang.KurierId);

    bool Ok = false;
    int i = 1;
    do {
        PaketInfoRec Info;
        DM->GetPaketInfo(Info, Vorgang.AuftrNr, i);
        int L = IstWerte ? Info.LaengeIst : Info.LaengeCM;
        int B = IstWerte ? Info.BreiteIst : Info.BreiteCM;
        int H = IstWerte ? Info.HoeheIst : Info.HoeheCM;
        double VG = 0, G = Info.Gewicht;
        bool Zurueck = false, Berechnen = Vorgang.SonderZ1 == 1;
        Ok = ShowVolumengewicht(L, B, H, VG, G, Divisor, Zurueck, true, NurAnzeigen, Berechnen, !IstWerte,
                                Vorgang.AuftrNr, i, Anzahl);
        if (!Ok)
            break;
        Liste[i - 1] = VG;
        if (!NurAnzeigen) {
            if (IstWerte) {
                Info.LaengeIst = L;
                Info.BreiteIst = B;
                Info.HoeheIst = H;
            } else {
                Info.LaengeCM = L;
                Info.BreiteCM = B;
                Info.HoeheCM = H;
            }
            Info.Gewicht = G;
            DM->SchreibePaketInfo(Info, !IstWerte, IstWerte, false);
        }
        Vorgang.LaengeCM = L;
        Vorgang.BreiteCM = B;
        Vorgang.HoeheCM = H;
        Vorgang.SonderZ1 = Berechnen ? 1 : 0;
        i = Zurueck && i > 1 ? i - 1 : i + 1;
    } while (Ok && i <= Anzahl);

    if (Ok) {
        double Summe = 0;
        for (double v : Liste)
            Summe += v;
        Vorgang.VolGew = Summe;
        const double Gewichte = DM->GetPaketGewichtSumme(Vorgang.AuftrNr);
        if (Gewichte > 0)
            Vorgang.Gewicht = Gewichte;
    }
    if (NurAnzeigen)
        Vorgang = Kopie;
    return Ok;
}
