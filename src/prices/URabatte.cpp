#include "prices/URabatte.h"

#include "base/Dialoge.h"
#include "base/Farben.h"
#include "base/Msgdlg.h"
#include "base/NV_Datum.h"
#include "data/AllgFunktionen.h"
#include "data/Globals.h"
#include "data/SqlRun.h"
#include "data/SqlTools.h"
#include "data/TDM.h"
#include "data/exchange/ReplStempel.h"
#include "data/prices/PreisLauf.h"
#include "data/prices/UProduktDaten.h"
#include "platform/controls/EntryController.h"
#include "platform/db/Database.h"
#include "platform/dialogs/DialogSeam.h"
#include "prices/PreisDienste.h"
#include "prices/UGLKonfig.h"
#include "prices/UPreisSonder.h"
#include "prices/UPreiseKfz.h"
#include "records/UProduktListe.h"

#include <QApplication>
#include <QButtonGroup>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {
const char *SqlRabatt = "Select * From Rabatte  Where FaNr = :FaNr AND Land = :Land";
const char *SqlListe = "Select * From Preise Where Land = :Land";
// A postcode of a range not in use: "0", or empty after the fields were cleared.
bool Unbenutzt(const QString &Plz) { return Plz == "0" || Plz.isEmpty(); }
} // namespace

QStringList TFRabatte::StufenSpalten() { return {"W11", "W21", "W31", "W41", "W51", "W12", "W22", "W32", "W42", "W52"}; }

TFRabatte::TFRabatte(QWidget *Owner) : QDialog(Owner)
{
    setObjectName("FRabatte");
    setWindowTitle("Rabatte");
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    resize(1010, 520);

    PanelTitel = MakeTitelPanel("Rabatte", this, &laTitel);
    PanelTitel->setObjectName("PanelTitel");
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName("PageControl1");
    TPreisBilder B;
    B.Zone = "#####.##";
    B.Gewicht = "#####.##";
    B.GewichtKg = "####.#";
    B.Termin = "#####.##";
    B.TerminZone = "#,###.##";
    B.Sonder = "#####.##";
    B.S7 = "####.##";
    B.Sendeart = "####.##";
    B.Produkt = "####.##";
    Seiten.Baue(PageControl1, B, "Edit74");

    // the discount on the insurance charge
    Edit75 = Seiten.NeuesFeld(Seiten.TabSonder, "S17", "Edit75", "#####.##");
    Seiten.GridSonder->addWidget(new QLabel("Versicherung", Seiten.TabSonder), 11, 0);
    Seiten.GridSonder->addWidget(Edit75, 11, 1);
    Seiten.GridSonder->addWidget(new QLabel("%", Seiten.TabSonder), 11, 2);

    // ---- Rabattierung ----
    TabRabattierung = new QWidget(PageControl1);
    {
        DBRadioGroupRabattArt = new QGroupBox("Rabattart", TabRabattierung);
        DBRadioGroupRabattArt->setObjectName("DBRadioGroupRabattArt");
        RabattArtGruppe = new QButtonGroup(this);
        auto *RL = new QVBoxLayout(DBRadioGroupRabattArt);
        const char *Arten[] = {"Genereller Rabatt", "Umsatzrabatt (ab EUR Umsatz / % Rabatt)",
                               "Mengenrabatt (ab Anzahl Sendungen / % Rabatt)"};
        for (int i = 0; i < 3; ++i) {
            RBArt[i] = new QRadioButton(Arten[i], DBRadioGroupRabattArt);
            RabattArtGruppe->addButton(RBArt[i], i);
            RL->addWidget(RBArt[i]);
        }
        auto *G = new QGridLayout;
        laAb = new QLabel("ab", TabRabattierung);
        laEinheit = new QLabel(TabRabattierung);
        laEinheit2 = new QLabel("% Rabatt", TabRabattierung);
        G->addWidget(laAb, 0, 0);
        for (int i = 0; i < 10; ++i) {
            EditStufe[i] = Seiten.NeuesFeld(TabRabattierung, QString(), QString("Edit%1").arg(49 + i), "###,###.##");
            G->addWidget(EditStufe[i], i / 5, 1 + i % 5);
        }
        G->addWidget(laEinheit, 0, 6);
        G->addWidget(new QLabel("EUR / %", TabRabattierung), 1, 0);
        G->addWidget(laEinheit2, 1, 6);
        laHinweis1 = new QLabel("Mengen- und Umsatzrabatte werden nur in Verbindung", TabRabattierung);
        laHinweis2 = new QLabel("mit Monatsrechnung berechnet und ausgegeben!", TabRabattierung);
        auto *V = new QVBoxLayout(TabRabattierung);
        V->addWidget(DBRadioGroupRabattArt);
        V->addLayout(G);
        V->addWidget(laHinweis1);
        V->addWidget(laHinweis2);
        V->addStretch(1);
    }
    // ---- PLZ-Rabatt ----
    TabPlzRabatt = new QWidget(PageControl1);
    {
        auto *G = new QGridLayout;
        for (int i = 0; i < 5; ++i) {
            G->addWidget(new QLabel(QString("PLZ %1").arg(i + 1), TabPlzRabatt), i, 0);
            EditPlzVon[i] = new QLineEdit(TabPlzRabatt);
            EditPlzVon[i]->setObjectName(QString("Edit%1").arg(59 + 3 * i));
            EditPlzBis[i] = new QLineEdit(TabPlzRabatt);
            EditPlzBis[i]->setObjectName(QString("Edit%1").arg(60 + 3 * i));
            for (QLineEdit *E : {EditPlzVon[i], EditPlzBis[i]}) {
                E->setMaxLength(5);
                E->setMaximumWidth(70);
            }
            EditPlzBetrag[i] = Seiten.NeuesFeld(TabPlzRabatt, QString(), QString("Edit%1").arg(61 + 3 * i), "#####.##");
            G->addWidget(EditPlzVon[i], i, 1);
            G->addWidget(new QLabel("-", TabPlzRabatt), i, 2);
            G->addWidget(EditPlzBis[i], i, 3);
            G->addWidget(new QLabel("für", TabPlzRabatt), i, 4);
            G->addWidget(EditPlzBetrag[i], i, 5);
            G->addWidget(new QLabel("EUR", TabPlzRabatt), i, 6);
        }
        G->setColumnStretch(7, 1);
        auto *V = new QVBoxLayout(TabPlzRabatt);
        V->addLayout(G);
        V->addStretch(1);
    }
    const int NachSonder = PageControl1->indexOf(Seiten.TabSonder) + 1;
    PageControl1->insertTab(NachSonder, TabRabattierung, "Rabattierung");
    PageControl1->insertTab(NachSonder + 1, TabPlzRabatt, "PLZ-Rabatt");

    // ---- side buttons ----
    BitBtnEnde = new QPushButton("&Ende", this);
    BitBtnEnde->setObjectName("BitBtnEnde");
    BitBtnDelete = new QPushButton("Löschen", this);
    BitBtnDelete->setObjectName("BitBtnDelete");
    BitBtnCancel = new QPushButton("Abbrechen", this);
    BitBtnCancel->setObjectName("BitBtnCancel");
    BtnSave = new QPushButton("&Speichern", this);
    BtnSave->setObjectName("BtnSave");
    EditLandKuerz = new QLineEdit("D", this);
    EditLandKuerz->setObjectName("EditLandKuerz");
    EditLandKuerz->setReadOnly(true);
    EditLandKuerz->setMaximumWidth(50);
    EditLandKuerz->installEventFilter(this);
    {
        QPalette Pal = EditLandKuerz->palette();
        Pal.setColor(QPalette::Base, Farben::Weiss);
        Pal.setColor(QPalette::Text, Farben::Schwarz);
        EditLandKuerz->setPalette(Pal);
        EditLandKuerz->setAutoFillBackground(true);
    }
    BitBtnLand = new QPushButton("...", this);
    BitBtnLand->setObjectName("BitBtnLand");
    BitBtnLand->setToolTip("Land auswählen");
    BitBtnLand->setMaximumWidth(32);
    QFrame *Knoepfe = MakeButtonPanel(this);
    auto *KL = new QVBoxLayout(Knoepfe);
    for (QPushButton *Bt : {BitBtnEnde, BitBtnDelete, BitBtnCancel, BtnSave}) {
        Bt->setAutoDefault(false);
        KL->addWidget(Bt);
    }
    BitBtnLand->setAutoDefault(false);
    KL->addSpacing(12);
    auto *LandZeile = new QHBoxLayout;
    LandZeile->addWidget(EditLandKuerz);
    LandZeile->addWidget(BitBtnLand);
    KL->addLayout(LandZeile);
    KL->addStretch(1);

    auto *Mitte = new QHBoxLayout;
    Mitte->addWidget(PageControl1, 1);
    Mitte->addWidget(Knoepfe);
    auto *Haupt = new QVBoxLayout(this);
    Haupt->setContentsMargins(0, 0, 0, 0);
    Haupt->addWidget(PanelTitel);
    Haupt->addLayout(Mitte, 1);

    Controller = new TEntryController(this);
    Controller->SetAbbrechenButton(BitBtnCancel);
    QueryRabatte.SetDatabaseName(DM->DatabaseTWName);
    QueryListe.SetDatabaseName(DM->DatabaseTWName);

    for (TPreisFeld *F : Seiten.AlleFelder())
        connect(F, &TNumField::Change, this, [this] { Edit1Change(); });
    for (TPreisFeld *F : EditStufe)
        connect(F, &TNumField::Change, this, [this] { Edit1Change(); });
    for (int i = 0; i < 5; ++i) {
        connect(EditPlzBetrag[i], &TNumField::Change, this, [this] { Edit1Change(); });
        connect(EditPlzVon[i], &QLineEdit::textChanged, this, [this] { Edit1Change(); });
        connect(EditPlzBis[i], &QLineEdit::textChanged, this, [this] { Edit1Change(); });
    }
    connect(Seiten.Edit48, &QLineEdit::textChanged, this, [this] { Edit1Change(); });
    connect(RabattArtGruppe, &QButtonGroup::idClicked, this, [this] { DBRadioGroupRabattArtClick(); });
    connect(BtnSave, &QPushButton::clicked, this, [this] { BtnSaveClick(); });
    connect(BitBtnEnde, &QPushButton::clicked, this, [this] { BitBtnEndeClick(); });
    connect(BitBtnCancel, &QPushButton::clicked, this, [this] { BitBtnCancelClick(); });
    connect(BitBtnDelete, &QPushButton::clicked, this, [this] { BitBtnDeleteClick(); });
    connect(BitBtnLand, &QPushButton::clicked, this, [this] { BitBtnLandClick(); });
    connect(Seiten.BtnSonderTab, &QPushButton::clicked, this, [this] { BtnSonderTabClick(); });
    connect(Seiten.BtnGL, &QPushButton::clicked, this, [this] { BtnGLClick(); });
    connect(Seiten.BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    connect(Seiten.NumFieldGL, &QLineEdit::editingFinished, this, [this] { NumFieldGLExit(); });

    // FormCreate
    Seiten.ZeigeTerminSeite();
    ScaleFormToScreen(this);
    Seiten.BtnGL->setVisible(GermanLetterAktiv());
    Seiten.NumFieldGL->setVisible(!GermanLetterAktiv());
    Seiten.laGLEUR->setVisible(!GermanLetterAktiv());
    Geaendert = false;
}

void TFRabatte::Edit1Change()
{
    if (!FLaden)
        Geaendert = true;
}

void TFRabatte::SetKunde(int Kunde, const QString &Code)
{
    FaNr = Kunde;
    Land = Code.trimmed();
    EditLandKuerz->setText(Land);
    laTitel->setText("Rabatte für Kunde " + QString::number(FaNr));
}

void TFRabatte::FormShow()
{
    BitBtnDelete->setEnabled(false);
    LadeRabatte();
    PageControl1->setCurrentWidget(Seiten.TabZonen);
    Seiten.Feld("Z1")->setFocus();
}

void TFRabatte::SetLand(const QString &Code)
{
    Land = Code.trimmed();
    EditLandKuerz->setText(Land);
    LadeRabatte();
    const bool D = Land == "D";
    Seiten.BtnGL->setEnabled(D);
    Seiten.NumFieldGL->setEnabled(D);
    Seiten.NumFieldRT->setEnabled(D);
    Seiten.NumFieldRT->setReadOnly(!D);
}

void TFRabatte::LadeRabatte()
{
    FLaden = true;
    PageControl1->setTabVisible(PageControl1->indexOf(TabRabattierung), Land == "D");
    BitBtnDelete->setEnabled(false);
    bool Zeile = false;
    try {
        SqlRun::Oeffne(QueryRabatte, SqlRabatt, {{"FaNr", FaNr}, {"Land", Land}});
        Zeile = !QueryRabatte.IsEmpty();
    } catch (const EDatabaseError &E) {
        QueryRabatte.Close();
        SqlRun::ZeigeFehler("Fehler beim Lesen der Rabatte:", E.Message(), false);
    }
    if (!Zeile) {
        if (LadeLandPreise())
            ZeigePreiszeile(QueryListe, false);
        else
            LeereFelder();
        QueryListe.Close();
        QueryRabatte.Close();
    } else {
        ZeigePreiszeile(QueryRabatte, true);
        BitBtnDelete->setEnabled(true);
        FLaden = false;
        if (IstListenpreis())
            ShowMessageBox("Zu Ihrer Information:\r\nDie Tarife entsprechen den Listenpreisen und sollten entfernt werden.",
                           mtInformation, mbOK);
    }
    ZeigeRabattArt();
    FLaden = false;
    Geaendert = false;
}

bool TFRabatte::LadeLandPreise()
{
    QueryListe.Close();
    try {
        SqlRun::Oeffne(QueryListe, SqlListe, {{"Land", Land}});
    } catch (const EDatabaseError &) {
        QueryListe.Close(); // a row that cannot be read counts as missing
        return false;
    }
    return !QueryListe.IsEmpty();
}

void TFRabatte::ZeigePreiszeile(const TDataSet &Q, bool MitRabatt)
{
    if (Q.IsEmpty())
        return;
    const bool Alt = FLaden;
    FLaden = true;
    Seiten.Lade(Q);
    const QStringList Stufen = StufenSpalten();
    for (int i = 0; i < 10; ++i) {
        TField *F = MitRabatt ? Q.FindField(Stufen[i]) : nullptr;
        EditStufe[i]->SetzeWert(F ? F->Value() : QVariant(0.0));
    }
    for (int i = 0; i < 5; ++i) {
        TField *V = MitRabatt ? Q.FindField(QString("PLZ%1V").arg(i + 1)) : nullptr;
        TField *Bs = MitRabatt ? Q.FindField(QString("PLZ%1B").arg(i + 1)) : nullptr;
        TField *Bt = MitRabatt ? Q.FindField(QString("PLZ%1Betrag").arg(i + 1)) : nullptr;
        EditPlzVon[i]->setText(V ? V->AsString() : QString("0"));
        EditPlzBis[i]->setText(Bs ? Bs->AsString() : QString("0"));
        EditPlzBetrag[i]->SetzeWert(Bt ? Bt->Value() : QVariant(0.0));
    }
    TField *Art = MitRabatt ? Q.FindField("RabattArt") : nullptr;
    const int k = Art ? Art->AsInteger() : 0;
    if (k >= 0 && k <= 2)
        RBArt[k]->setChecked(true);
    else
        RBArt[0]->setChecked(true);
    TField *S17 = Q.FindField("S17");
    Edit75->SetzeWert(S17 ? S17->Value() : QVariant());
    if (GermanLetterAktiv()) {
        ReadGermanLetterSetting(const_cast<TDataSet &>(Q), GLSetting, false);
        if (GLSetting.GLNameZ1.isEmpty())
            GLSetting = GermanLetterListenpreis;
    }
    ZeigeRabattArt();
    FLaden = Alt;
}

void TFRabatte::LeereFelder()
{
    Seiten.Leere();
    Edit75->SetzeWert(0.0);
    for (TPreisFeld *F : EditStufe)
        F->SetzeWert(0.0);
    for (int i = 0; i < 5; ++i) {
        EditPlzVon[i]->clear();
        EditPlzBis[i]->clear();
        EditPlzBetrag[i]->SetzeWert(0.0);
    }
    RBArt[0]->setChecked(true);
    if (GermanLetterAktiv())
        InitGermanLetterSetting(GLSetting);
}

int TFRabatte::RabattArt() const { return qMax(0, RabattArtGruppe->checkedId()); }

void TFRabatte::ZeigeRabattArt()
{
    const int k = RabattArt();
    for (int i = 0; i < 10; ++i)
        if (i != 4)
            EditStufe[i]->setVisible(k > 0);
    for (QWidget *W : {static_cast<QWidget *>(laAb), static_cast<QWidget *>(laEinheit2),
                       static_cast<QWidget *>(laHinweis1), static_cast<QWidget *>(laHinweis2)})
        W->setVisible(k > 0);
    // the pictures change the shown texts only; the held values stay
    auto Bild = [](TPreisFeld *F, const QString &P, double Max) {
        const QVariant W = F->Wert();
        F->SetPicture(P);
        F->SetBereich(0, Max);
        F->SetzeWert(W);
    };
    const bool Alt = FLaden;
    FLaden = true;
    if (k == 0) {
        laEinheit->setText("% Rabatt");
        Bild(EditStufe[4], "##.##", 99);
    } else {
        laEinheit->setText(k == 1 ? "EUR Umsatz" : "Sendungen");
        laEinheit2->setText("% Rabatt");
        for (int i = 0; i < 5; ++i)
            Bild(EditStufe[i], k == 1 ? "###,###.##" : "###,###", 1000000);
        for (int i = 5; i < 10; ++i)
            Bild(EditStufe[i], "##.##", 99);
    }
    FLaden = Alt;
}

void TFRabatte::DBRadioGroupRabattArtClick()
{
    ZeigeRabattArt();
    Geaendert = true;
}

bool TFRabatte::IstListenpreis()
{
    const bool Liste = LadeLandPreise();
    // a country without list prices has list prices of 0
    bool Gleich = true;
    if (Land == "D") {
        for (TPreisFeld *F : EditStufe)
            Gleich = Gleich && F->WertAlsZahl() == 0;
        Gleich = Gleich && RabattArt() == 0;
    }
    if (Gleich)
        Gleich = Seiten.Gleich(QueryListe);
    if (Gleich) {
        for (int i = 0; i < 5; ++i)
            Gleich = Gleich && EditPlzBetrag[i]->WertAlsZahl() == 0 && Unbenutzt(EditPlzVon[i]->text()) &&
                     Unbenutzt(EditPlzBis[i]->text());
    }
    if (Gleich) {
        TField *S17 = Liste ? QueryListe.FindField("S17") : nullptr;
        Gleich = GleicherPreis(Edit75->Wert(), S17 ? S17->Value() : QVariant());
    }
    if (Gleich && GermanLetterAktiv() && Land == "D" && Liste) {
        GermanLetterSettingRec L;
        ReadGermanLetterSetting(QueryListe, L, true);
        Gleich = GermanLetterSettingGleich(L, GLSetting);
    }
    QueryListe.Close();
    return Gleich;
}

QString TFRabatte::DeletedText() const
{
    return "WHERE FaNr = " + QString::number(FaNr) + " AND Land = " + QuoteSqlStr(Land);
}

bool TFRabatte::SpeichereRabatte()
{
    QString MaName;
    const bool Bestaetigen = SicherheitsFlags & 1;
    if (Bestaetigen) {
        if (!PreisDienste.Legitimation || !PreisDienste.Legitimation(MaName, "Rabattvergabe", 0, Farben::Navy))
            return false;
    }
    const bool Liste = IstListenpreis();
    if (Liste)
        ShowMessageBox("Die Tarife entsprechen den Listenpreisen,\r\ndaher werden keine Rabattkonditionen hinterlegt.",
                       mtInformation, mbOK);
    auto Q = SqlRun::EigeneQuery(*DM);
    try {
        TTransaction T(DM->DatabaseTWName);
        if (Bestaetigen)
            SqlRun::Ausfuehren(*Q,
                               "UPDATE Firmen  SET RabattUser = :MaName, RabattZeit = :Zeit, ReplId = :ReplId "
                               "WHERE FaNr = :FaNr",
                               {{"MaName", MaName},
                                {"Zeit", DatumZeitToStr(Jetzt())},
                                {"ReplId", GetReplId(0)},
                                {"FaNr", FaNr}});
        QueryRabatte.Close();
        QueryRabatte.SetUpdateTable("Rabatte");
        QueryRabatte.SetKeyFields({"FaNr", "Land"});
        SqlRun::Oeffne(QueryRabatte, SqlRabatt, {{"FaNr", FaNr}, {"Land", Land}});
        if (Liste) {
            if (!QueryRabatte.IsEmpty()) {
                QueryRabatte.Delete();
                SchreibeDeletedSubModId(*Q, "Rabatte", DeletedText(), GetSubModId());
            }
        } else {
            const bool Neu = QueryRabatte.IsEmpty();
            if (Neu) {
                QueryRabatte.Append();
                QueryRabatte.FieldByName("FaNr").SetAsInteger(FaNr);
                QueryRabatte.FieldByName("Land").SetAsString(Land);
                QueryRabatte.FieldByName("KdModId").SetAsInteger(GetKdModId());
            } else {
                QueryRabatte.Edit();
            }
            Seiten.Schreibe(QueryRabatte);
            auto Setze = [this, Neu](const QString &Spalte, const QString &W) {
                TField &F = QueryRabatte.FieldByName(Spalte);
                if (Neu || F.AsString() != W)
                    F.SetAsString(W);
            };
            auto SetzeZahl = [this, Neu](const QString &Spalte, const QVariant &W) {
                TField &F = QueryRabatte.FieldByName(Spalte);
                if (Neu || W.isNull() != F.IsNull() || !GleicherPreis(F.Value(), W))
                    F.SetValue(W);
            };
            SetzeZahl("S17", Edit75->Wert());
            const QStringList Stufen = StufenSpalten();
            for (int i = 0; i < 10; ++i)
                SetzeZahl(Stufen[i], EditStufe[i]->Wert());
            for (int i = 0; i < 5; ++i) {
                Setze(QString("PLZ%1V").arg(i + 1), EditPlzVon[i]->text());
                Setze(QString("PLZ%1B").arg(i + 1), EditPlzBis[i]->text());
                SetzeZahl(QString("PLZ%1Betrag").arg(i + 1), EditPlzBetrag[i]->Wert());
            }
            SetzeZahl("RabattArt", RabattArt());
            QueryRabatte.FieldByName("ReplId").SetAsInteger(GetReplId(0));
            const int Sub = DM->GetSubIdFuerKunde(FaNr, QString());
            QueryRabatte.FieldByName("SubModId").SetAsInteger(Sub);
            QueryRabatte.FieldByName("StationsNr").SetAsInteger(Sub);
            if (GermanLetterAktiv()) {
                GermanLetterSettingRec Gespeichert;
                if (Neu || !ReadGermanLetterSetting(QueryRabatte, Gespeichert, false) ||
                    !GermanLetterSettingGleich(Gespeichert, GLSetting))
                    WriteGermanLetterSetting(QueryRabatte, GLSetting);
            }
            QueryRabatte.Post();
        }
        T.Commit();
    } catch (const EDatabaseError &E) {
        if (QueryRabatte.State() == dsEdit || QueryRabatte.State() == dsInsert)
            QueryRabatte.Cancel();
        QueryRabatte.Close();
        QueryRabatte.SetUpdateTable(QString());
        ShowMessageBox("Kann Rabatte nicht aktualisieren !\r\nFehler: " + E.Message(), mtError, mbCancel);
        return false;
    }
    Geaendert = false;
    if (Liste) {
        QueryRabatte.Close();
        QDialog::done(mrOk);
        return true;
    }
    // the window stays on the saved row
    SqlRun::Oeffne(QueryRabatte, SqlRabatt, {{"FaNr", FaNr}, {"Land", Land}});
    BitBtnDelete->setEnabled(true);
    ZeigeRabattArt();
    return true;
}

bool TFRabatte::VerwerfenErlaubt()
{
    return !Geaendert ||
           ShowMessageBox("Möchten Sie Ihre Änderungen tatsächlich verwerfen ?", mtConfirmation, mbYes | mbNo) == mrYes;
}

void TFRabatte::BitBtnEndeClick()
{
    if (VerwerfenErlaubt())
        QDialog::done(mrOk);
}

void TFRabatte::BitBtnCancelClick()
{
    if (VerwerfenErlaubt())
        QDialog::done(mrCancel);
}

void TFRabatte::BitBtnDeleteClick()
{
    if (ShowMessageBox("Wollen Sie die Rabatte dieses Kunden wirklich löschen ?", mtConfirmation, mbYes | mbNo) != mrYes)
        return;
    auto Q = SqlRun::EigeneQuery(*DM);
    try {
        TTransaction T(DM->DatabaseTWName);
        SqlRun::Ausfuehren(*Q, "DELETE FROM Rabatte WHERE FaNr = :FaNr AND Land = :Land", {{"FaNr", FaNr}, {"Land", Land}});
        SchreibeDeletedSubModId(*Q, "Rabatte", DeletedText(), GetSubModId());
        T.Commit();
    } catch (const EDatabaseError &E) {
        ShowMessageBox("Kann Rabatte nicht löschen !\r\nFehler: " + E.Message(), mtError, mbCancel);
        return;
    }
    QueryRabatte.Close();
    Geaendert = false;
    if (Land != "D")
        SetLand("D");
    else
        QDialog::done(mrOk);
}

void TFRabatte::BitBtnLandClick()
{
    if (!VerwerfenErlaubt())
        return;
    const QString Code = PreisDienste.LandWahl ? PreisDienste.LandWahl(QString(), Farben::Maroon) : QString();
    if (!Code.trimmed().isEmpty())
        SetLand(Code);
}

bool TFRabatte::eventFilter(QObject *Obj, QEvent *Ev)
{
    // entered by the user, not given back after a dialog
    if (Obj == EditLandKuerz && Ev->type() == QEvent::FocusIn) {
        const Qt::FocusReason Grund = static_cast<QFocusEvent *>(Ev)->reason();
        if (Grund == Qt::TabFocusReason || Grund == Qt::BacktabFocusReason || Grund == Qt::MouseFocusReason ||
            Grund == Qt::ShortcutFocusReason)
            QTimer::singleShot(0, this, [this] { BitBtnLandClick(); });
    }
    return QDialog::eventFilter(Obj, Ev);
}

void TFRabatte::BtnSonderTabClick()
{
    if (QueryRabatte.Active() && !QueryRabatte.IsEmpty())
        EditPreisSonder(QueryRabatte, FaNr, Land, Farben::Maroon);
    else
        ShowMessageBox("Bitte speichern Sie zuerst die aktuellen Rabatte !", mtInformation, mbOK);
}

void TFRabatte::BtnGLClick() { EditGermanLetterSetting(GLSetting, Farben::Maroon, true); }

void TFRabatte::BitBtn2Click() { ShowPreiseKfz("D", FaNr); }

void TFRabatte::NumFieldGLExit()
{
    const double Wert = Seiten.NumFieldGL->AsFloat();
    if (Wert == 0)
        return;
    double Liste = 0;
    auto Q = SqlRun::EigeneQuery(*DM);
    try {
        SqlRun::Oeffne(*Q, "Select Pr1 From Preise Where Land = :Land", {{"Land", "D"}});
        Liste = Q->IsEmpty() ? 0 : Q->FieldByName("Pr1").AsFloat();
    } catch (const EDatabaseError &) {
        Liste = 0; // no list price to hold against
    }
    Q->Close();
    if (!(Wert < Liste))
        return;
    if (Liste > 0)
        ErrorBox("Der Preis für das Produkt \"German Letter\" darf nicht unter " +
                 QLocale(QLocale::German, QLocale::Germany).toString(Liste, 'f', 2) + " Euro liegen !");
    else
        ErrorBox("Der Preis für das Produkt \"German Letter\" ist nicht rabattierbar!");
    Seiten.NumFieldGL->SetzeWert(0.0);
}

void TFRabatte::done(int Ergebnis)
{
    QueryRabatte.Close();
    QueryListe.Close();
    QDialog::done(Ergebnis);
}

bool ShowRabatte(int FaNr, const QString &Land)
{
    TFRabatte F(QApplication::activeWindow());
    F.SetKunde(FaNr, Land);
    F.FormShow();
    DialogSeam::DialogRecord Rec;
    Rec.kind = "TFRabatte";
    Rec.caption = F.windowTitle();
    Rec.text = F.laTitel->text();
    return DialogSeam::Exec(&F, Rec) == mrOk;
}
