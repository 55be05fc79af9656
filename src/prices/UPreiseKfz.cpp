#include "prices/UPreiseKfz.h"

#include "base/Farben.h"
#include "base/Msgdlg.h"
#include "data/SqlRun.h"
#include "data/TDM.h"
#include "platform/controls/EntryController.h"
#include "platform/controls/NumField.h"
#include "platform/dialogs/DialogSeam.h"
#include "records/PreisInfo.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

enum { SpNr, SpFahrzeug, SpAnfahrt, SpKmPreis };

QString Betrag(double Wert) { return QLocale(QLocale::German, QLocale::Germany).toString(Wert, 'f', 2); }

QLabel *TitelLabel(QWidget *Parent, const char *Name, int Punkte)
{
    auto *L = new QLabel(Parent);
    L->setObjectName(Name);
    L->setAlignment(Qt::AlignCenter);
    QFont F = L->font();
    F.setBold(true);
    F.setPointSize(Punkte);
    L->setFont(F);
    SetzeSchriftFarbe(L, Farben::Weiss);
    return L;
}

QTableWidgetItem *Zelle(const QString &Text, Qt::Alignment Ausrichtung = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto *I = new QTableWidgetItem(Text);
    I->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    I->setTextAlignment(Ausrichtung);
    return I;
}

} // namespace

TFPreiseKfz::TFPreiseKfz(QWidget *Owner) : QDialog(Owner)
{
    setObjectName("FPreiseKfz");
    setWindowTitle("Fahrzeuge und Kosten");
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    resize(520, 430);

    auto *Titel = new QFrame(this);
    Titel->setObjectName("PanelTitel");
    SetzeHintergrund(Titel, Farben::Maroon);
    laTitel1 = TitelLabel(Titel, "laTitel1", 12);
    laTitel2 = TitelLabel(Titel, "laTitel2", 10);
    {
        auto *L = new QVBoxLayout(Titel);
        L->addWidget(laTitel1);
        L->addWidget(laTitel2);
    }

    DBGrid1 = new QTableWidget(0, 4, this);
    DBGrid1->setObjectName("DBGrid1");
    DBGrid1->setHorizontalHeaderLabels({"Nr", "Fahrzeug", "Anfahrt", "km-Preis"});
    DBGrid1->verticalHeader()->hide();
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->horizontalHeader()->setSectionResizeMode(SpFahrzeug, QHeaderView::Stretch);
    DBGrid1->setColumnWidth(SpNr, 40);
    DBGrid1->setColumnWidth(SpAnfahrt, 90);
    DBGrid1->setColumnWidth(SpKmPreis, 90);

    la_Fahrzeug = new QLabel(this);
    la_Fahrzeug->setObjectName("la_Fahrzeug");
    {
        QFont F = la_Fahrzeug->font();
        F.setBold(true);
        la_Fahrzeug->setFont(F);
    }
    EdAnfahrt = new TNumField("###.##", this);
    EdAnfahrt->setObjectName("EdAnfahrt");
    EdKmPreis = new TNumField("###.##", this);
    EdKmPreis->setObjectName("EdKmPreis");
    EdKm = new TNumField("##,###,###", this);
    EdKm->setObjectName("EdKm");
    laKm = new QLabel("Kilometer", this);
    laKm->setObjectName("laKm");
    laGesamtTitel = new QLabel("Gesamtbetrag", this);
    laGesamtTitel->setObjectName("laGesamtTitel");
    laGesamt = new QLabel(this);
    laGesamt->setObjectName("laGesamt");
    laGesamt->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    laGesamt->setMinimumWidth(90);
    {
        QFont F = laGesamt->font();
        F.setBold(true);
        laGesamt->setFont(F);
    }
    auto *Felder = new QGridLayout;
    Felder->addWidget(new QLabel("Fahrzeug", this), 0, 0);
    Felder->addWidget(la_Fahrzeug, 0, 1, 1, 2);
    Felder->addWidget(new QLabel("Anfahrt", this), 1, 0);
    Felder->addWidget(EdAnfahrt, 1, 1);
    Felder->addWidget(new QLabel("EUR", this), 1, 2);
    Felder->addWidget(new QLabel("Preis je km", this), 2, 0);
    Felder->addWidget(EdKmPreis, 2, 1);
    Felder->addWidget(new QLabel("EUR", this), 2, 2);
    Felder->addWidget(laKm, 3, 0);
    Felder->addWidget(EdKm, 3, 1);
    Felder->addWidget(laGesamtTitel, 4, 0);
    Felder->addWidget(laGesamt, 4, 1);
    Felder->setColumnStretch(3, 1);

    BtnSpeichern = new QPushButton("&Speichern", this);
    BtnSpeichern->setObjectName("BtnSpeichern");
    BtnEnde = new QPushButton("&Beenden", this);
    BtnEnde->setObjectName("BtnEnde");
    BtnKill = new QPushButton("&Löschen", this);
    BtnKill->setObjectName("BtnKill");
    BtnAbbruch = new QPushButton("&Abbruch", this);
    BtnAbbruch->setObjectName("BtnAbbruch");
    auto *Knoepfe = MakeButtonPanel(this);
    auto *KL = new QHBoxLayout(Knoepfe);
    for (QPushButton *B : {BtnSpeichern, BtnEnde, BtnKill, BtnAbbruch}) {
        B->setAutoDefault(false);
        KL->addWidget(B);
    }
    auto *Haupt = new QVBoxLayout(this);
    Haupt->setContentsMargins(0, 0, 0, 0);
    Haupt->addWidget(Titel);
    Haupt->addWidget(DBGrid1, 1);
    {
        auto *Innen = new QVBoxLayout;
        Innen->setContentsMargins(9, 4, 9, 4);
        Innen->addLayout(Felder);
        Haupt->addLayout(Innen);
    }
    Haupt->addWidget(Knoepfe);
    Controller = new TEntryController(this);
    Controller->SetAbbrechenButton(BtnAbbruch);
    Controller->EnterDrueckt = false;

    connect(DBGrid1, &QTableWidget::currentCellChanged, this, [this](int Zeile, int, int, int) {
        if (!FLaden)
            QuKfzAfterScroll(Zeile);
    });
    for (TNumField *F : {EdAnfahrt, EdKmPreis})
        connect(F, &QLineEdit::textEdited, this, [this] { Geaendert = true; });
    connect(EdKm, &TNumField::Change, this, &TFPreiseKfz::BerechneGesamt);
    connect(BtnSpeichern, &QPushButton::clicked, this, &TFPreiseKfz::BtnSpeichernClick);
    connect(BtnEnde, &QPushButton::clicked, this, &TFPreiseKfz::BtnEndeClick);
    connect(BtnAbbruch, &QPushButton::clicked, this, &TFPreiseKfz::BtnAbbruchClick);
    connect(BtnKill, &QPushButton::clicked, this, &TFPreiseKfz::BtnKillClick);

    // creating: the query on the station database, the fields cleared
    if (DM)
        QuKfz.SetDatabaseName(DM->DatabaseTWName);
    la_Fahrzeug->clear();
    EdAnfahrt->SetAsFloat(0);
    EdKmPreis->SetAsFloat(0);
    laGesamt->clear();
    Geaendert = false;
}

void TFPreiseKfz::Oeffne(int Kfz, int Km, int Kunde, bool Waehlmodus)
{
    KfzID = Kfz;
    EdKm->SetAsInteger(Km);
    FaNr = Kunde;
    Land = QStringLiteral("D");
    Waehlen = Waehlmodus;
    if (Waehlen) {
        EdAnfahrt->setReadOnly(true);
        EdKmPreis->setReadOnly(true);
        laTitel1->setText("Wählen Sie ein Fahrzeug");
        for (QWidget *W : std::initializer_list<QWidget *>{EdKm, laKm, laGesamt, laGesamtTitel})
            W->show();
        BtnEnde->hide();
        BtnKill->hide();
    } else {
        laTitel1->setText("Preise für Direktfahrten");
        for (QWidget *W : std::initializer_list<QWidget *>{EdKm, laKm, laGesamt, laGesamtTitel})
            W->hide();
        BtnEnde->show();
        BtnKill->setVisible(FaNr > 0);
    }
    if (FaNr > 0) {
        QString Name;
        laTitel2->setText("für Kunde " + DM->GetFaName(FaNr, Name) + " ");
        bool Hat = true;
        try {
            Hat = DM->HatKfzKundenPreise(FaNr, Land);
        } catch (const EDatabaseError &) {
            Hat = true; // an unreadable check makes no copy over rows that may exist
        }
        if (!Hat) {
            if (Waehlen) {
                FaNr = 0;
            } else {
                KopieGemacht = DM->KopiereKfzListenpreise(FaNr, Land);
            }
        }
    } else {
        laTitel2->clear();
    }
    laTitel2->setVisible(!laTitel2->text().isEmpty());
    Geaendert = false;
}

void TFPreiseKfz::FormShow()
{
    LadeGrid();
    if (Waehlen)
        EdKm->setFocus();
    else
        EdAnfahrt->setFocus();
}

void TFPreiseKfz::LadeGrid()
{
    const int Gemerkt = KfzID;
    FLaden = true;
    la_Fahrzeug->clear();
    EdAnfahrt->SetAsFloat(0);
    EdKmPreis->SetAsFloat(0);
    DBGrid1->setRowCount(0);
    int Ziel = -1;
    try {
        SqlRun::Oeffne(QuKfz,
                       "SELECT K.KfzID, K.Bezeichnung, COALESCE(C.Anfahrt, L.Anfahrt) AS Anfahrt, "
                       "COALESCE(C.kmPreis, L.kmPreis) AS KmPreis FROM KfzTab K "
                       "LEFT OUTER JOIN KfzPreise C ON C.KfzId = K.KfzID AND C.Land = :Land AND C.FaNr = :FaNr "
                       "LEFT OUTER JOIN KfzPreise L ON L.KfzId = K.KfzID AND L.Land = :Land AND L.FaNr = 0 "
                       "ORDER BY K.KfzID",
                       {{"Land", Land}, {"FaNr", FaNr}});
        for (int Z = 0; !QuKfz.Eof(); QuKfz.Next(), ++Z) {
            const int Nr = QuKfz.FieldByName("KfzID").AsInteger();
            DBGrid1->insertRow(Z);
            auto *Erste = Zelle(QString::number(Nr), Qt::AlignRight | Qt::AlignVCenter);
            Erste->setData(Qt::UserRole, Nr);
            DBGrid1->setItem(Z, SpNr, Erste);
            DBGrid1->setItem(Z, SpFahrzeug, Zelle(QuKfz.FieldByName("Bezeichnung").AsString()));
            for (auto [Spalte, Feld] : {std::pair{SpAnfahrt, "Anfahrt"}, {SpKmPreis, "KmPreis"}}) {
                const double Wert = QuKfz.FieldByName(Feld).AsFloat();
                auto *I = Zelle(Betrag(Wert), Qt::AlignRight | Qt::AlignVCenter);
                I->setData(Qt::UserRole, Wert);
                DBGrid1->setItem(Z, Spalte, I);
            }
            if (Ziel < 0 && Gemerkt > 0 && Nr >= Gemerkt)
                Ziel = Z;
        }
        QuKfz.Close();
    } catch (const EDatabaseError &e) {
        QuKfz.Close();
        SqlRun::ZeigeFehler("Fehler beim Lesen der KFz-Tabelle:", e.Message(), false);
    }
    if (Ziel < 0 && DBGrid1->rowCount() > 0)
        Ziel = 0;
    if (Ziel >= 0)
        DBGrid1->setCurrentCell(Ziel, SpFahrzeug);
    FLaden = false;
    ZeigeZeile(Ziel);
    BerechneGesamt();
}

void TFPreiseKfz::QuKfzAfterScroll(int Zeile)
{
    const bool Vorher = Geaendert;
    ZeigeZeile(Zeile);
    Geaendert = Vorher;
    BerechneGesamt();
}

void TFPreiseKfz::ZeigeZeile(int Zeile)
{
    if (Zeile < 0 || Zeile >= DBGrid1->rowCount()) {
        KfzID = 0;
        return;
    }
    KfzID = DBGrid1->item(Zeile, SpNr)->data(Qt::UserRole).toInt();
    la_Fahrzeug->setText(DBGrid1->item(Zeile, SpFahrzeug)->text());
    EdAnfahrt->SetAsFloat(DBGrid1->item(Zeile, SpAnfahrt)->data(Qt::UserRole).toDouble());
    EdKmPreis->SetAsFloat(DBGrid1->item(Zeile, SpKmPreis)->data(Qt::UserRole).toDouble());
}

void TFPreiseKfz::BerechneGesamt()
{
    if (!Waehlen)
        return;
    Gesamt = DirektFahrtPreis(EdKm->AsInteger(), EdKmPreis->AsFloat(), EdAnfahrt->AsFloat());
    laGesamt->setText(Betrag(Gesamt));
}

bool TFPreiseKfz::Speichern()
{
    const double Anfahrt = EdAnfahrt->AsFloat(), KmPreis = EdKmPreis->AsFloat();
    if (Anfahrt == 0 && KmPreis == 0) {
        ShowMessageBox("Bitte geben Sie einen Betrag ein !", mtInformation, mbOK, 0);
        return false;
    }
    const int Gemerkt = KfzID;
    if (Gemerkt <= 0)
        return true; // no vehicle in the list: nothing to store
    if (!DM->SpeichereKfzPreis(Gemerkt, Land, FaNr, Anfahrt, KmPreis))
        return false;
    Geaendert = false;
    if (FaNr == 0 && ShowMessageBox("Sollen die Preise jetzt für alle Rabattkunden aktualisiert werden ?",
                                    mtConfirmation, mbYes | mbNo, 0) == mrYes) {
        LadeGrid();
        QVector<TKfzPreis> Listenpreise;
        for (int Z = 0; Z < DBGrid1->rowCount(); ++Z) {
            TKfzPreis P;
            P.KfzId = DBGrid1->item(Z, SpNr)->data(Qt::UserRole).toInt();
            P.Anfahrt = DBGrid1->item(Z, SpAnfahrt)->data(Qt::UserRole).toDouble();
            P.kmPreis = DBGrid1->item(Z, SpKmPreis)->data(Qt::UserRole).toDouble();
            if (P.Anfahrt > 0)
                Listenpreise << P;
        }
        DM->AktualisiereKfzRabattKunden(Land, Listenpreise);
    }
    KfzID = Gemerkt;
    LadeGrid();
    return true;
}

void TFPreiseKfz::BtnSpeichernClick()
{
    if (Waehlen)
        done(mrOk);
    else
        Speichern();
}

void TFPreiseKfz::BtnEndeClick() { done(mrOk); }

void TFPreiseKfz::BtnAbbruchClick()
{
    if (!Waehlen && KopieGemacht) {
        BtnKillClick();
        if (FGeschlossen)
            return;
    }
    done(mrCancel);
}

void TFPreiseKfz::BtnKillClick()
{
    if (ShowMessageBox("Möchten Sie jetzt den Kfz-Rabatt für diesen Kunden komplett löschen ?", mtConfirmation,
                       mbYes | mbNo, 0) != mrYes)
        return;
    if (!DM->LoescheKfzKundenPreise(FaNr, Land))
        return; // the message was shown; the window stays
    KopieGemacht = false;
    Geaendert = true;
    done(mrCancel);
}

void TFPreiseKfz::done(int Ergebnis)
{
    if (FGeschlossen)
        return;
    if (!Waehlen && Geaendert) {
        const int Antwort =
            ShowMessageBox("Wollen Sie die geänderten Daten speichern ?", mtConfirmation, mbYes | mbNo | mbCancel, 0);
        if (Antwort == mrCancel)
            return;
        if (Antwort == mrYes && !Speichern())
            return;
    }
    FGeschlossen = true;
    QDialog::done(Ergebnis);
}

void TFPreiseKfz::reject() { done(mrCancel); }

// ---------------------------------------------------------------- openers

namespace {

int Zeige(TFPreiseKfz &F)
{
    DialogSeam::DialogRecord Rec;
    Rec.kind = "TFPreiseKfz";
    Rec.caption = F.windowTitle();
    Rec.text = F.laTitel1->text();
    return DialogSeam::Exec(&F, Rec);
}

} // namespace

bool ChooseKfzPreis(int &KfzID, int &Km, double &kmPreis, double &Gesamt, const QString &, int FaNr)
{
    TFPreiseKfz F;
    F.Oeffne(KfzID, Km, FaNr, true);
    F.FormShow();
    if (Zeige(F) != mrOk)
        return false;
    KfzID = F.KfzID;
    Km = F.EdKm->AsInteger();
    kmPreis = F.EdKmPreis->AsFloat();
    Gesamt = F.Gesamt;
    return true;
}

bool ShowPreiseKfz(const QString &, int FaNr)
{
    TFPreiseKfz F;
    F.Oeffne(0, 0, FaNr, false);
    F.FormShow();
    return Zeige(F) == mrOk;
}
