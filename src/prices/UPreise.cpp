#include "prices/UPreise.h"

#include "base/Dialoge.h"
#include "base/Farben.h"
#include "base/Msgdlg.h"
#include "base/NichtVerfuegbar.h"
#include "data/Globals.h"
#include "data/LokaleIni.h"
#include "data/Regionaltarif.h"
#include "data/SettingsTabelle.h"
#include "data/SqlRun.h"
#include "data/TDM.h"
#include "data/exchange/ReplStempel.h"
#include "data/prices/PreisLauf.h"
#include "data/prices/UProduktDaten.h"
#include "platform/controls/EntryController.h"
#include "platform/dialogs/DialogSeam.h"
#include "platform/dialogs/ScreenCursor.h"
#include "platform/ini/IniFile.h"
#include "platform/report/QuickRep.h"
#include "prices/PreisDienste.h"
#include "prices/RepPreise.h"
#include "prices/UGLKonfig.h"
#include "prices/UPreisSonder.h"
#include "prices/UPreiseKfz.h"
#include "prices/URTPLZ.h"
#include "prices/UVsIntervall.h"
#include "records/UProduktListe.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

TPreisDienste PreisDienste;

namespace {

QString Fmt2(double Wert) { return QLocale(QLocale::German, QLocale::Germany).toString(Wert, 'f', 2); }

const char *SqlZeile = "Select * From Preise\nWhere Land = :Land";

// The country lookup "Landauswahl" over LandKenn: code and name of the chosen
// row; false when nothing was chosen.
bool LookupDialogLand(const QString &Vorgabe, QString &Kuerz, QString &Name)
{
    QDialog D(QApplication::activeWindow());
    D.setObjectName("LookupDialogLand");
    D.setWindowTitle("Landauswahl");
    auto *T = new QTableWidget(0, 2, &D);
    T->setObjectName("Grid");
    T->setHorizontalHeaderLabels({"Kürzel", "Land"});
    T->verticalHeader()->hide();
    T->setSelectionBehavior(QAbstractItemView::SelectRows);
    T->setSelectionMode(QAbstractItemView::SingleSelection);
    T->setEditTriggers(QAbstractItemView::NoEditTriggers);
    T->horizontalHeader()->setStretchLastSection(true);
    T->setColumnWidth(0, 60);
    auto Q = SqlRun::EigeneQuery(*DM);
    try {
        SqlRun::Oeffne(*Q, "SELECT LandKuerz, Land FROM " + DBUser + "LandKenn ORDER BY LandKuerz");
        for (; !Q->Eof(); Q->Next()) {
            const int r = T->rowCount();
            T->insertRow(r);
            T->setItem(r, 0, new QTableWidgetItem(Q->FieldByName("LandKuerz").AsString()));
            T->setItem(r, 1, new QTableWidgetItem(Q->FieldByName("Land").AsString()));
            if (Q->FieldByName("LandKuerz").AsString().trimmed() == Vorgabe.trimmed())
                T->selectRow(r);
        }
        Q->Close();
    } catch (const EDatabaseError &E) {
        Q->Close();
        SqlRun::ZeigeFehler("Fehler beim Lesen der Länder:", E.Message(), false);
        return false;
    }
    auto *Ok = new QPushButton("OK", &D);
    auto *Abbruch = new QPushButton("Abbrechen", &D);
    QObject::connect(Ok, &QPushButton::clicked, &D, &QDialog::accept);
    QObject::connect(Abbruch, &QPushButton::clicked, &D, &QDialog::reject);
    QObject::connect(T, &QTableWidget::cellDoubleClicked, &D, &QDialog::accept);
    auto *V = new QVBoxLayout(&D);
    V->addWidget(T);
    auto *H = new QHBoxLayout;
    H->addStretch(1);
    H->addWidget(Ok);
    H->addWidget(Abbruch);
    V->addLayout(H);
    D.resize(360, 420);
    DialogSeam::DialogRecord Rec;
    Rec.kind = "LookupDialogLand";
    Rec.caption = D.windowTitle();
    Rec.reply = Vorgabe;
    QString Antwort;
    const int Erg = DialogSeam::ExecWithReply(&D, Rec, Antwort);
    if (Erg != mrOk)
        return false;
    if (DialogSeam::HasScript()) {
        // a script names the code it chose
        for (int r = 0; r < T->rowCount(); ++r)
            if (T->item(r, 0)->text().trimmed() == Antwort.trimmed())
                T->selectRow(r);
    }
    const auto Rows = T->selectionModel()->selectedRows();
    if (Rows.isEmpty())
        return false;
    Kuerz = T->item(Rows.first().row(), 0)->text().trimmed();
    Name = T->item(Rows.first().row(), 1)->text();
    return true;
}

QString LandName(const QString &Code)
{
    auto Q = SqlRun::EigeneQuery(*DM);
    try {
        SqlRun::Oeffne(*Q, "SELECT Land FROM " + DBUser + "LandKenn WHERE LandKuerz = :Land", {{"Land", Code}});
        const QString N = Q->IsEmpty() ? QString() : Q->FieldByName("Land").AsString();
        Q->Close();
        return N;
    } catch (const EDatabaseError &) {
        Q->Close(); // the name is only shown
        return QString();
    }
}

} // namespace

// ================================================================ window

TFPreise::TFPreise(QWidget *Owner) : QDialog(Owner)
{
    setObjectName("FPreise");
    setWindowTitle("Preise");
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    resize(820, 520);

    QLabel *laTitel = nullptr;
    PanelTitel = MakeTitelPanel("Preise", this, &laTitel);
    PanelTitel->setObjectName("PanelTitel");

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName("PageControl1");
    TPreisBilder B;
    B.Zone = "#####.##";
    B.Gewicht = "####.##";
    B.GewichtKg = "###.#";
    B.Termin = "####.##";
    B.TerminZone = "#,###.##";
    B.Sonder = "####.##";
    B.S7 = "####.##";
    B.Sendeart = "####.##";
    B.Produkt = "####.##";
    Seiten.Baue(PageControl1, B, "Edit49");

    // insurance tariff beside the special surcharges
    BitBtnVersicherung = new QPushButton("Tarife", Seiten.TabSonder);
    BitBtnVersicherung->setObjectName("BitBtnVersicherung");
    BitBtnVersicherung->setAutoDefault(false);
    Seiten.GridSonder->addWidget(new QLabel("Versicherung", Seiten.TabSonder), 11, 0);
    Seiten.GridSonder->addWidget(BitBtnVersicherung, 11, 1);
    // regional postcodes beside the regional tariff; the hidden City Letter price
    BitBtnRTPLZ = new QPushButton("Regional PLZ", Seiten.TabProdukte);
    BitBtnRTPLZ->setObjectName("BitBtnRTPLZ");
    BitBtnRTPLZ->setAutoDefault(false);
    Seiten.GridProdukte->addWidget(BitBtnRTPLZ, 1, 3);
    NumFieldCL = new TPreisFeld("####.##", Seiten.TabProdukte);
    NumFieldCL->setObjectName("NumFieldCL");
    NumFieldCL->hide();
    Seiten.NumFieldGL->SetBereich(-9999.99, 9999.99);

    // ---- Rg-Zuschläge ----
    TabRgZuschlaege = new QWidget(PageControl1);
    {
        auto *G = new QGridLayout;
        EPorto = new TNumField("##.##", TabRgZuschlaege);
        EPorto->setObjectName("EPorto");
        eBenzin = new TNumField("##.##", TabRgZuschlaege);
        eBenzin->setObjectName("eBenzin");
        EdPortoText = new QLineEdit(TabRgZuschlaege);
        EdPortoText->setObjectName("EdPortoText");
        EdBenzinText = new QLineEdit(TabRgZuschlaege);
        EdBenzinText->setObjectName("EdBenzinText");
        CBBenzinProz = new QCheckBox("Prozentangabe auf Rechnung ausgeben", TabRgZuschlaege);
        CBBenzinProz->setObjectName("CBBenzinProz");
        laRgBezeichnung = new QLabel("Bezeichnung für Rechnungsdruck", TabRgZuschlaege);
        auto *laPorto = new QLabel("Porto && Papier", TabRgZuschlaege);
        auto *laPortoEUR = new QLabel("EUR", TabRgZuschlaege);
        auto *laBenzin = new QLabel("Benzinkosten", TabRgZuschlaege);
        auto *laBenzinProz = new QLabel("%", TabRgZuschlaege);
        PortoTeile = {laPorto, laPortoEUR, EPorto, EdPortoText};
        BenzinTeile = {laBenzin, laBenzinProz, eBenzin, EdBenzinText, CBBenzinProz};
        G->addWidget(laRgBezeichnung, 0, 3);
        G->addWidget(laPorto, 1, 0);
        G->addWidget(EPorto, 1, 1);
        G->addWidget(laPortoEUR, 1, 2);
        G->addWidget(EdPortoText, 1, 3);
        G->addWidget(laBenzin, 2, 0);
        G->addWidget(eBenzin, 2, 1);
        G->addWidget(laBenzinProz, 2, 2);
        G->addWidget(EdBenzinText, 2, 3);
        G->addWidget(CBBenzinProz, 3, 3);
        G->setColumnStretch(4, 1);
        auto *V = new QVBoxLayout(TabRgZuschlaege);
        V->addLayout(G);
        V->addStretch(1);
    }
    PageControl1->addTab(TabRgZuschlaege, "Rg-Zuschläge");

    // ---- country ----
    EditLandKuerz = new QLineEdit("D", this);
    EditLandKuerz->setObjectName("EditLandKuerz");
    EditLandKuerz->setReadOnly(true);
    EditLandKuerz->setMaximumWidth(50);
    EditLand = new QLineEdit(this);
    EditLand->setObjectName("EditLand");
    EditLand->setReadOnly(true);
    BitBtnLand = new QPushButton("...", this);
    BitBtnLand->setObjectName("BitBtnLand");
    BitBtnLand->setToolTip("Land auswählen");
    BitBtnLand->setAutoDefault(false);
    BitBtnLand->setMaximumWidth(32);
    auto *LandZeile = new QHBoxLayout;
    LandZeile->setContentsMargins(8, 4, 8, 0);
    LandZeile->addWidget(new QLabel("Land", this));
    LandZeile->addWidget(EditLandKuerz);
    LandZeile->addWidget(BitBtnLand);
    LandZeile->addWidget(EditLand, 1);

    // ---- buttons ----
    BtnRabatte = new QPushButton("Rabatte updaten", this);
    BtnRabatte->setObjectName("BtnRabatte");
    BitBtn1 = new QPushButton("Drucken", this);
    BitBtn1->setObjectName("BitBtn1");
    BitBtn8 = new QPushButton("Beenden", this);
    BitBtn8->setObjectName("BitBtn8");
    BitBtn7 = new QPushButton("Abbrechen", this);
    BitBtn7->setObjectName("BitBtn7");
    QFrame *Knoepfe = MakeButtonPanel(this);
    auto *KL = new QHBoxLayout(Knoepfe);
    KL->addWidget(BtnRabatte);
    KL->addStretch(1);
    for (QPushButton *Bt : {BtnRabatte, BitBtn1, BitBtn8, BitBtn7}) {
        Bt->setAutoDefault(false);
        if (Bt != BtnRabatte)
            KL->addWidget(Bt);
    }

    auto *Haupt = new QVBoxLayout(this);
    Haupt->setContentsMargins(0, 0, 0, 0);
    Haupt->addWidget(PanelTitel);
    Haupt->addLayout(LandZeile);
    Haupt->addWidget(PageControl1, 1);
    Haupt->addWidget(Knoepfe);

    Controller = new TEntryController(this);
    Controller->SetAbbrechenButton(BitBtn7);
    QueryPreise.SetDatabaseName(DM->DatabaseTWName);

    connect(BitBtn8, &QPushButton::clicked, this, [this] { BitBtn8Click(); });
    connect(BitBtn7, &QPushButton::clicked, this, [this] { BitBtn7Click(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtnLand, &QPushButton::clicked, this, [this] { BitBtnLandClick(); });
    connect(BitBtnRTPLZ, &QPushButton::clicked, this, [this] { BitBtnRTPLZClick(); });
    connect(BitBtnVersicherung, &QPushButton::clicked, this, [this] { BitBtnVersicherungClick(); });
    connect(Seiten.BtnSonderTab, &QPushButton::clicked, this, [this] { BtnSonderTabClick(); });
    connect(Seiten.BtnGL, &QPushButton::clicked, this, [this] { BtnGLClick(); });
    connect(Seiten.BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    connect(BtnRabatte, &QPushButton::clicked, this, [this] { BtnRabatteClick(); });
    connect(Seiten.NumFieldGL, &QLineEdit::editingFinished, this, [this] { NumFieldGLExit(); });
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] { PageControl1Change(); });
    connect(EPorto, &TNumField::Change, this, [this] { BetragGeaendert = true; });
    connect(eBenzin, &TNumField::Change, this, [this] { BetragGeaendert = true; });
    connect(EdPortoText, &QLineEdit::textEdited, this, [this] { TextGeaendert = true; });
    connect(EdBenzinText, &QLineEdit::textEdited, this, [this] { TextGeaendert = true; });
    connect(CBBenzinProz, &QCheckBox::clicked, this, [this] { TextGeaendert = true; });

    // FormCreate
    Seiten.ZeigeTerminSeite();
    ZeigeRgZuschlaege();
    ScaleFormToScreen(this);
    BtnRabatte->setVisible(false);
}

void TFPreise::ZeigeRgZuschlaege()
{
    // the page only where postage or fuel is charged, each with its own controls
    PageControl1->setTabVisible(PageControl1->indexOf(TabRgZuschlaege), OptPorto || OptBenzin);
    for (QWidget *W : PortoTeile)
        W->setVisible(OptPorto);
    for (QWidget *W : BenzinTeile)
        W->setVisible(OptBenzin);
    laRgBezeichnung->setVisible(OptPorto || OptBenzin);
}

QString TFPreise::Land() const { return EditLandKuerz->text().trimmed(); }

void TFPreise::FormShow()
{
    EditLand->setText(LandName(Land()));
    ZeigeRgZuschlaege();
    if (OptPorto || OptBenzin) {
        LadeRgZuschlaege();
        EdPortoText->setText(PortoText);
        EdBenzinText->setText(BenzinText);
        CBBenzinProz->setChecked(BenzinMitProzent);
    }
    TextGeaendert = false;
    LadeLand();
    ZeigeLandFelder();
    PageControl1Change();
}

bool TFPreise::OeffneZeile(const QString &Code)
{
    QueryPreise.Close();
    SqlRun::Oeffne(QueryPreise, SqlZeile, {{"Land", Code}});
    return !QueryPreise.IsEmpty();
}

void TFPreise::ZeigeLandFelder()
{
    const bool D = Land() == "D";
    Seiten.BtnGL->setVisible(D && GermanLetterAktiv());
    Seiten.NumFieldGL->setVisible(D && !GermanLetterAktiv());
    Seiten.laGLEUR->setVisible(D && !GermanLetterAktiv());
    Seiten.laGL->setVisible(D);
    Seiten.laRT->setVisible(D);
    Seiten.laRTEUR->setVisible(D);
    Seiten.NumFieldRT->setVisible(D);
    BitBtnRTPLZ->setVisible(D);
}

void TFPreise::LadeLand()
{
    try {
        if (!OeffneZeile(Land())) {
            QueryPreise.Close();
            DM->MakeEmptyPreise(Land());
        }
        QueryPreise.Close();
    } catch (const EDatabaseError &E) {
        QueryPreise.Close();
        ErrorBox(E.Message().left(255));
        return;
    }
    ZeigePreise(Land());
}

void TFPreise::ZeigePreise(const QString &Code)
{
    try {
        if (OeffneZeile(Code)) {
            Seiten.Lade(QueryPreise);
            NumFieldCL->SetzeWert(Code == "D" ? QueryPreise.FieldByName("CityLetter").Value() : QVariant(0.0));
            if (GermanLetterAktiv())
                ReadGermanLetterSetting(QueryPreise, GLSetting, true);
        }
        QueryPreise.Close();
    } catch (const EDatabaseError &E) {
        QueryPreise.Close();
        ErrorBox(E.Message().left(255));
    }
}

bool TFPreise::IstUnveraendert(const QString &Code)
{
    try {
        if (!OeffneZeile(Code)) {
            QueryPreise.Close();
            return true;
        }
        bool Gleich = Seiten.Gleich(QueryPreise);
        if (Gleich && GermanLetterAktiv()) {
            GermanLetterSettingRec Gespeichert;
            if (ReadGermanLetterSetting(QueryPreise, Gespeichert, false))
                Gleich = GermanLetterSettingGleich(Gespeichert, GLSetting);
        }
        QueryPreise.Close();
        return Gleich;
    } catch (const EDatabaseError &E) {
        QueryPreise.Close();
        ErrorBox(E.Message().left(255));
        return true;
    }
}

bool TFPreise::SpeicherePreise(const QString &Code)
{
    if (ShowMessageBox("Wollen Sie die Änderungen speichern ?", mtConfirmation, mbYes | mbNo) != mrYes)
        return false;
    if (BetragGeaendert && !SpeichereRgZuschlaege())
        return false;
    if (TextGeaendert)
        SpeichereRgTexte();
    bool Ok = true;
    try {
        QueryPreise.SetUpdateTable("Preise");
        QueryPreise.SetKeyFields({"Land"});
        if (OeffneZeile(Code)) {
            QueryPreise.Edit();
            Seiten.Schreibe(QueryPreise);
            if (Code == "D") {
                TField &CL = QueryPreise.FieldByName("CityLetter");
                if (!GleicherPreis(CL.Value(), NumFieldCL->Wert()))
                    CL.SetValue(NumFieldCL->Wert());
            }
            if (GermanLetterAktiv()) {
                GermanLetterSettingRec Gespeichert;
                const bool Gelesen = ReadGermanLetterSetting(QueryPreise, Gespeichert, false);
                if (!Gelesen || !GermanLetterSettingGleich(Gespeichert, GLSetting))
                    WriteGermanLetterSetting(QueryPreise, GLSetting);
                if (Code == "D") {
                    GermanLetterListenpreis = GLSetting;
                    SetProduktName(5, GLSetting.GLNameZ1);
                    SetProduktName(9, GLSetting.GLNameZX.isEmpty() ? QStringLiteral("GL Fläche") : GLSetting.GLNameZX);
                }
            }
            QueryPreise.FieldByName("ReplId").SetAsInteger(GetReplId(0));
            QueryPreise.Post();
        }
    } catch (const EDatabaseError &E) {
        if (QueryPreise.State() == dsEdit)
            QueryPreise.Cancel();
        ErrorBox(E.Message().left(255));
        Ok = false;
    }
    QueryPreise.Close();
    QueryPreise.SetUpdateTable(QString());
    return Ok;
}

// ---------------------------------------------------------------- invoice surcharges

void TFPreise::LadeRgZuschlaege()
{
    TQuery &Q = DM->TmpQuery;
    double Porto = 0, Benzin = 0;
    try {
        SqlRun::Oeffne(Q, "Select * From Setting");
        Q.First();
        if (!Q.IsEmpty()) {
            if (TField *F = Q.FindField("PortoKosten"))
                Porto = F->AsFloat();
            if (TField *F = Q.FindField("BenzinKosten"))
                Benzin = F->AsFloat();
        }
    } catch (const EDatabaseError &) {
        // an unreadable value is shown as 0
    }
    Q.Close();
    EPorto->SetAsFloat(Porto);
    eBenzin->SetAsFloat(Benzin);
    BetragGeaendert = false;
}

bool TFPreise::SpeichereRgZuschlaege()
{
    const double Porto = EPorto->AsFloat(), Benzin = eBenzin->AsFloat();
    const bool PortoUm = (Porto > 0 && SettingPortoKosten == 0) || (Porto == 0 && SettingPortoKosten > 0);
    const bool BenzinUm = (Benzin > 0 && SettingBenzinKosten == 0) || (Benzin == 0 && SettingBenzinKosten > 0);
    try {
        SqlRun::Ausfuehren(DM->TmpQuery, "Update Setting\nSET PortoKosten = :Porto\n, BenzinKosten = :Benzin",
                           {{"Porto", Porto}, {"Benzin", Benzin}});
        DM->TmpQuery.Close();
    } catch (const EDatabaseError &E) {
        DM->TmpQuery.Close();
        // the save ends before the price row is written
        SqlRun::ZeigeFehler("Fehler beim Speichern der Rechnungszuschläge:", E.Message(), false);
        return false;
    }
    DM->LoadSettings();
    BetragGeaendert = false;
    bool PortoSetzen = false, BenzinSetzen = false;
    if (PortoUm) {
        const int A = ShowMessageBox(QString("Sollen jetzt alle Kunden auf Porto/Papier = ") +
                                         (Porto > 0 ? "JA" : "NEIN") + " gesetzt werden ?",
                                     mtConfirmation, mbYes | mbNo | mbCancel);
        if (A != mrYes && A != mrNo)
            return true;
        PortoSetzen = A == mrYes;
    }
    if (BenzinUm) {
        const int A = ShowMessageBox(QString("Sollen jetzt alle Kunden auf Benzinzuschlag = ") +
                                         (Benzin > 0 ? "JA" : "NEIN") + " gesetzt werden ?",
                                     mtConfirmation, mbYes | mbNo | mbCancel);
        if (A != mrYes && A != mrNo)
            return true;
        BenzinSetzen = A == mrYes;
    }
    if (!PortoSetzen && !BenzinSetzen)
        return true;
    ScreenCursor::Set(Qt::WaitCursor);
    QStringList Liste;
    QVariantMap W;
    if (PortoSetzen) {
        Liste << "Porto1 = :Porto1";
        W.insert("Porto1", Porto > 0 ? 1 : 0);
    }
    if (BenzinSetzen) {
        Liste << "Benzin = :Benzin";
        W.insert("Benzin", Benzin > 0 ? 1 : 0);
    }
    Liste << " ReplId = :ReplId";
    W.insert("ReplId", GetReplId(0));
    try {
        SqlRun::Ausfuehren(DM->QueryFirmen, "Update Firmen SET\n" + Liste.join(", "), W);
    } catch (const EDatabaseError &E) {
        ErrorBox(E.Message().left(255));
    }
    DM->QueryFirmen.Close();
    ScreenCursor::Set(Qt::ArrowCursor);
    return true;
}

void TFPreise::SpeichereRgTexte()
{
    TIniFile Ini(IniDateiName);
    bool Ok = true;
    if (OptPorto)
        Ok = Ini.WriteString("System", "PortoText", EdPortoText->text()) && Ok;
    if (OptBenzin)
        Ok = Ini.WriteString("System", "BenzinText", EdBenzinText->text()) && Ok;
    Ok = Ini.WriteBool("System", "BenzinMitProzent", CBBenzinProz->isChecked()) && Ok;
    if (!Ok)
        ErrorBox("Die Einstellungsdatei " + IniDateiName + " kann nicht geschrieben werden.\n" + Ini.LetzterFehler());
    PortoText = EdPortoText->text();
    BenzinText = EdBenzinText->text();
    BenzinMitProzent = CBBenzinProz->isChecked();
    TextGeaendert = false;
}

// ---------------------------------------------------------------- customers' rows

namespace {

TRabattUpdate BaueUpdate(const TPreisSeiten &S, const QString &Rubrik, const QStringList &Spalten, bool MitBez,
                         const QString &Land)
{
    TRabattUpdate U;
    U.Rubrik = Rubrik;
    QStringList Teile;
    for (const QString &Sp : Spalten) {
        Teile << " " + Sp + " = :" + Sp;
        U.Werte.insert(Sp, S.Feld(Sp)->WertAlsZahl());
    }
    if (MitBez) {
        Teile << " S10Bez = :S10Bez";
        U.Werte.insert("S10Bez", S.Edit48->text());
    }
    U.Sql = "UPDATE Rabatte  SET " + Teile.join(", ") + "  WHERE FaNr > 0 AND Land = :Land";
    U.Werte.insert("Land", Land);
    return U;
}

} // namespace

TRabattUpdate TFPreise::RabattSqlSonder() const
{
    QStringList Sp;
    for (int i = 1; i <= 11; ++i)
        Sp << QString("S%1").arg(i);
    return BaueUpdate(Seiten, "Sonderzuschläge", Sp, true, Land());
}

TRabattUpdate TFPreise::RabattSqlSendearten() const
{
    return BaueUpdate(Seiten, "Sendearten", {"S12", "S13", "S14", "S15", "S16"}, false, Land());
}

TRabattUpdate TFPreise::RabattSqlProdukte() const
{
    return BaueUpdate(Seiten, "Produkte", {"Pr1", "Pr2", "Pr3", "Pr4", "Pr5"}, false, Land());
}

void TFPreise::BtnRabatteClick()
{
    QWidget *S = PageControl1->currentWidget();
    TRabattUpdate U;
    if (S == Seiten.TabSonder)
        U = RabattSqlSonder();
    else if (S == Seiten.TabSendearten)
        U = RabattSqlSendearten();
    else if (S == Seiten.TabProdukte)
        U = RabattSqlProdukte();
    else
        return;
    if (ShowMessageBox("Sollen auch die Konditionen der Rabattkunden für die Rubrik " + U.Rubrik +
                           " aktualisiert werden ?",
                       mtConfirmation, mbYes | mbNo) == mrYes)
        AktualisiereRabatte(U.Sql, U.Werte);
}

// ---------------------------------------------------------------- buttons

void TFPreise::PageControl1Change()
{
    QWidget *S = PageControl1->currentWidget();
    BtnRabatte->setVisible(S == Seiten.TabSonder || S == Seiten.TabSendearten || S == Seiten.TabProdukte);
}

void TFPreise::BitBtn8Click()
{
    if (BetragGeaendert || TextGeaendert || !IstUnveraendert(Land()))
        SpeicherePreise(Land());
    done(mrOk);
}

void TFPreise::BitBtn7Click() { ZeigePreise(Land()); }

void TFPreise::BitBtn1Click()
{
    if (!IstUnveraendert(Land()))
        SpeicherePreise(Land());
    if (!IstUnveraendert(Land()))
        return;
    TFReportPreise Report;
    Report.SetTitel("Preisliste - " + EditLand->text(), false);
    PrepareReportPreise(Report, Land(), 0);
    Report.SetDrucker(StandardDruckerNr);
    try {
        OeffneZeile(Land());
    } catch (const EDatabaseError &) {
        QueryPreise.Close(); // an unreadable row prints an empty list
    }
    Report.SetPreisQuery(QueryPreise);
    Report.ReportPreisePreview();
    QueryPreise.Close();
}

void TFPreise::BitBtnLandClick()
{
    QString Kuerz, Name;
    if (LookupDialogLand(Land(), Kuerz, Name)) {
        if (!IstUnveraendert(Land()))
            SpeicherePreise(Land());
        EditLand->setText(Name);
        EditLandKuerz->setText(Kuerz);
        LadeLand();
    }
    ZeigeLandFelder();
}

void TFPreise::BitBtnRTPLZClick()
{
    if (ShowRtPLZ())
        RegionalOK = true;
}

void TFPreise::BitBtnVersicherungClick()
{
    if (ShowVsIntervall())
        VersicherungOK = true;
}

void TFPreise::BtnSonderTabClick()
{
    EditPreisSonder(QueryPreise, 0, Land(), Farben::Maroon);
    QueryPreise.Close();
}

void TFPreise::BtnGLClick() { EditGermanLetterSetting(GLSetting, Farben::Maroon, false); }

void TFPreise::BitBtn2Click() { ShowPreiseKfz(Land(), 0); }

void TFPreise::NumFieldGLExit()
{
    if (Seiten.NumFieldGL->AsFloat() < 0) {
        ErrorBox("Der German Letter Tarif muß wenigstens " + Fmt2(0) + " betragen !");
        Seiten.NumFieldGL->SetzeWert(0.0);
        Seiten.NumFieldGL->setFocus();
    }
}

bool TFPreise::FormCloseQuery()
{
    bool Gemeldet = false;
    if (IsReplRGStation() && VersicherungOK) {
        ShowMessageBox("Die Versicherungsbedingungen haben sich geändert.\r\n"
                       "Bitte faxen Sie den nun folgenden Ausdruck an Ihre Zeigstelle(n) !",
                       mtInformation, mbOK);
        Gemeldet = true;
    }
    if (StatTyp == QChar('Z') && RegionalOK) {
        ShowMessageBox("Die Regionalbereiche haben sich geändert.\r\n"
                       "Bitte faxen Sie den nun folgenden Ausdruck an Ihr Rechenzentrum !",
                       mtInformation, mbOK);
        Gemeldet = true;
    }
    if (!Gemeldet)
        return true;
    VersicherungOK = RegionalOK = false;
    BitBtn1Click();
    return false;
}

void TFPreise::done(int Ergebnis)
{
    if (!FormCloseQuery())
        return;
    QueryPreise.Close();
    QDialog::done(Ergebnis);
}

// ================================================================ opener and report parts

bool ShowPreise(int Seite)
{
    TFPreise F(QApplication::activeWindow());
    if (Seite == TFPreise::SRgZuschlaege && !F.PageControl1->isTabVisible(Seite))
        Seite = TFPreise::SZonen;
    if (Seite >= 0 && Seite < F.PageControl1->count() && F.PageControl1->isTabVisible(Seite))
        F.PageControl1->setCurrentIndex(Seite);
    F.FormShow();
    DialogSeam::DialogRecord Rec;
    Rec.kind = "TFPreise";
    Rec.caption = F.windowTitle();
    Rec.text = F.PageControl1->tabText(F.PageControl1->currentIndex());
    return DialogSeam::Exec(&F, Rec) == mrOk;
}

void PrepareReportPreise(TFReportPreise &Report, const QString &Code, double Rabatt)
{
    const QLocale De(QLocale::German, QLocale::Germany);
    Report.Label("QRLabel54")->Caption = Fmt2(VersicherungFreiBisEuro) + " EUR";
    const char *Zeilen[5][3] = {{"QRLabel32", "QRLabel38", "QRLabel56"},
                                {"QRLabel33", "QRLabel41", "QRLabel58"},
                                {"QRLabel34", "QRLabel43", "QRLabel60"},
                                {"QRLabel35", "QRLabel45", "QRLabel62"},
                                {"QRLabel36", "QRLabel48", "QRLabel63"}};
    for (int n = 0; n < 5; ++n) {
        const VersicherungIntervallRec &I = VersicherungIntervalle[n];
        TQRLabel *Ab = Report.Label(Zeilen[n][0]), *Betrag = Report.Label(Zeilen[n][1]),
                 *Grenze = Report.Label(Zeilen[n][2]);
        if (I.Intervall > 0) {
            Grenze->Caption = Fmt2(I.Intervall) + " EUR";
            if (I.Art == 2)
                Betrag->Caption = De.toString(I.Betrag) + " Prozent";
            else if (I.Art == 3)
                Betrag->Caption = De.toString(I.Betrag) + " Promill";
            else
                Betrag->Caption = Fmt2(I.Betrag) + " EUR";
        } else {
            Ab->Enabled = Betrag->Enabled = Grenze->Enabled = false;
        }
    }
    TQRLabel *VsRabatt = Report.Label("QrVSRabatt");
    if (Rabatt > 0)
        VsRabatt->Caption = De.toString(Rabatt) + " % Rabatt auf Versicherungs-Tarife";
    else
        VsRabatt->Enabled = false;
    if (Code.trimmed() != "D") {
        for (const char *N : {"laGermanLetter", "QrDBGL", "laGermanLetter2", "QrDBGL2", "QRLabel24", "QRDBText38",
                              "QRLabel50", "QRLabel51", "QRLabel52"})
            Report.Druckbar(N)->Enabled = false;
    } else {
        QStringList Bereiche;
        for (const TRegionalTarifBereich &B : RegionalTarifListe)
            Bereiche << (B.Von == B.Bis ? QString::number(B.Von)
                                        : QString::number(B.Von) + QChar(0x2013) + QString::number(B.Bis));
        Report.Label("QRLabel52")->Caption = Bereiche.join(", ");
    }
}
