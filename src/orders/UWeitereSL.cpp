/*
 * Lets the user choose and price the further services of one order and writes the choice back.
 * Laden builds one list of candidates, first the active standard services, then the order's own
 * ones, and puts the chosen ones into the rows. Editing changes only the rows; Speichern reads
 * them again, tells by name which are standard, and replaces the order's VSonder rows in one
 * transaction. The dialog works on its own copy of the order, which WeitereSonderleistungen hands
 * back after a successful save. FLaden keeps the change handler still while code fills the rows.
 */
#include "orders/UWeitereSL.h"

#include "base/Farben.h"
#include "base/Msgdlg.h"
#include "data/Globals.h"
#include "data/SqlRun.h"
#include "data/TDM.h"
#include "data/exchange/ReplStempel.h"
#include "platform/controls/EntryController.h"
#include "platform/controls/NumField.h"
#include "platform/db/Database.h"
#include "platform/dialogs/DialogSeam.h"
#include "records/PreisInfo.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Shared by both queries in Laden: 15 standard services leave space for 5 of the order's own.
const int MaxEintraege = 20;

// Characters that would break the exchange files or the statements of others.
bool Gesperrt(const QString &Text)
{
    for (QChar C : Text)
        if (QStringLiteral("\"'*;`\u20AC\u00B4").contains(C))
            return true;
    return false;
}
} // namespace

// Bit positions count from 0 and serve directly as the index: SonderID 8 has 28 leading zeros, 31
// - 28 = 3, hence SoX[3]. SonderID 1024 gives 10 and so no price.
double ListenPreisDerSonderleistung(const double (&SoX)[10], int SonderID)
{
    // __builtin_clz is undefined for 0, and a negative ID would count its sign bit as the highest
    // one.
    if (SonderID <= 0)
        return 0;
    int Hoechstes = 31 - __builtin_clz(unsigned(SonderID));
    return Hoechstes < 10 ? SoX[Hoechstes] : 0;
}

TFWeitereSL::TFWeitereSL(QWidget *Owner) : QDialog(Owner)
{
    setObjectName("FWeitereSL");
    setWindowTitle("Weitere Sonderleistungen");
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto *G = new QGridLayout;
    for (int i = 0; i < Zeilen; ++i) {
        CBox[i] = new QComboBox(this);
        CBox[i]->setObjectName(QString("CBox%1").arg(i + 1));
        CBox[i]->setEditable(true);
        // Typed descriptions must not join the drop-down list, because ZeileChange expects only
        // standard services in it.
        CBox[i]->setInsertPolicy(QComboBox::NoInsert);
        CBox[i]->setMinimumWidth(280);
        CBox[i]->lineEdit()->installEventFilter(this);
        edBetrag[i] = new TNumField("#####.##", this);
        edBetrag[i]->setObjectName(QString("edBetrag%1").arg(i + 1));
        PngSpeedButton[i] = new QPushButton("X", this);
        PngSpeedButton[i]->setObjectName(QString("PngSpeedButton%1").arg(i + 1));
        PngSpeedButton[i]->setProperty("Tag", i + 1);
        PngSpeedButton[i]->setAutoDefault(false);
        PngSpeedButton[i]->setFixedWidth(28);
        G->addWidget(CBox[i], i, 0);
        G->addWidget(edBetrag[i], i, 1);
        G->addWidget(new QLabel("EUR", this), i, 2);
        G->addWidget(PngSpeedButton[i], i, 3);
        connect(CBox[i], &QComboBox::editTextChanged, this, [this, i] { ZeileChange(i); });
        connect(PngSpeedButton[i], &QPushButton::clicked, this, [this, i] { ZeileLoeschen(i); });
    }
    laLegende = new QLabel("Gelb = Standard-Sonderleistung ", this);
    laLegende->setObjectName("laLegende");
    BtnSpeichern = new QPushButton("&speichern", this);
    BtnSpeichern->setObjectName("BtnSpeichern");
    BtnAbbruch = new QPushButton("&Abbruch", this);
    BtnAbbruch->setObjectName("BtnAbbruch");
    auto *Knoepfe = MakeButtonPanel(this);
    auto *KL = new QHBoxLayout(Knoepfe);
    KL->addWidget(laLegende);
    KL->addStretch();
    for (QPushButton *B : {BtnSpeichern, BtnAbbruch}) {
        B->setAutoDefault(false);
        KL->addWidget(B);
    }
    SetzeSchriftFarbe(laLegende, Farben::Weiss);
    auto *Haupt = new QVBoxLayout(this);
    Haupt->setContentsMargins(0, 0, 0, 0);
    Haupt->addWidget(MakeTitelPanel("Weitere Sonderleistungen", this));
    Haupt->addLayout(G);
    Haupt->addWidget(Knoepfe);
    Controller = new TEntryController(this);
    Controller->SetAbbrechenButton(BtnAbbruch);
    // Enter on a button then acts as Tab and does not click it, so running through the rows with
    // Enter cannot save or clear one.
    Controller->EnterDrueckt = false;
    connect(BtnSpeichern, &QPushButton::clicked, this, &TFWeitereSL::BtnSpeichernClick);
    connect(BtnAbbruch, &QPushButton::clicked, this, [this] { done(mrCancel); });
}

void TFWeitereSL::Faerbe(int Zeile, bool Standard)
{
    SetzeHintergrund(CBox[Zeile], Standard ? Farben::Gelb : Farben::Weiss);
    CBox[Zeile]->setProperty("Standard", Standard);
}

// Compares exactly, case included, and returns the first match. Laden puts the standard services
// in front, so one of them wins over an own service of the same name. The pointer goes into
// Eintraege and holds only until that list changes.
const SLEintrag *TFWeitereSL::Finde(const QString &Name) const
{
    for (const SLEintrag &E : Eintraege)
        if (E.Bezeichnung == Name)
            return &E;
    return nullptr;
}

// Expects Vorgang and NurLesen to be set. A database error in either query is shown, and loading
// goes on with the entries read so far.
void TFWeitereSL::Laden()
{
    FLaden = true;
    Eintraege.clear();
    TPreisInfo Info;
    bool IstKunde = false;
    if (!DM->GetPreisInfo(Info, IstKunde, Vorgang.LiefLand, Vorgang.FaNr)) {
        ShowMessageBox("Keine Preisinformationen für die Sonderleistungen gefunden!", mtInformation, mbCancel, 0);
        Info = TPreisInfo();
    }
    auto Q = SqlRun::EigeneQuery(*DM);
    try {
        SqlRun::Oeffne(*Q,
                       "SELECT S.SonderID, S.Bezeichnung, V.Betrag  FROM SonderLstg S       LEFT OUTER JOIN VSonder V  "
                       "     ON (V.AuftrNr = :AuftrNr AND          V.Intern = 2 AND           V.SonderID = S.SonderID) "
                       " WHERE S.Aktiv = 1  ORDER BY S.SonderID",
                       {{"AuftrNr", Vorgang.AuftrNr}});
        for (; !Q->Eof() && Eintraege.size() < MaxEintraege; Q->Next()) {
            SLEintrag E;
            E.Art = 2;
            E.SonderID = Q->FieldByName("SonderID").AsInteger();
            // The bit in SonderExt decides whether a service is chosen, not the VSonder row, since
            // Speichern writes none for a service at its list price.
            E.Gewaehlt = (Vorgang.SonderExt & E.SonderID) != 0;
            E.Bezeichnung = Q->FieldByName("Bezeichnung").AsString();
            E.ListenPreis = ListenPreisDerSonderleistung(Info.SoX, E.SonderID);
            // The outer join gives NULL where no differing amount is stored. A stored 0 is not
            // NULL and stays: with a list price of 5.00 the row shows 0, not 5.00.
            E.Betrag = Q->FieldByName("Betrag").IsNull() ? E.ListenPreis : Q->FieldByName("Betrag").AsFloat();
            Eintraege << E;
        }
    } catch (const EDatabaseError &E) {
        SqlRun::ZeigeFehler("Fehler beim Einspielen der SLE:", E.Message(), false);
    }
    try {
        SqlRun::Oeffne(*Q,
                       "SELECT SonderID, Bezeichnung, Betrag  FROM VSonder  WHERE AuftrNr = :AuftrNr  AND   Intern = 3"
                       "  ORDER BY SonderID",
                       {{"AuftrNr", Vorgang.AuftrNr}});
        for (; !Q->Eof() && Eintraege.size() < MaxEintraege; Q->Next()) {
            SLEintrag E;
            E.Art = 3;
            E.Gewaehlt = true;
            E.SonderID = Q->FieldByName("SonderID").AsInteger();
            E.Bezeichnung = Q->FieldByName("Bezeichnung").AsString();
            E.Betrag = Q->FieldByName("Betrag").AsFloat();
            Eintraege << E;
        }
    } catch (const EDatabaseError &E) {
        SqlRun::ZeigeFehler("Fehler beim Einspielen der SLA:", E.Message(), false);
    }

    QStringList Namen;
    for (const SLEintrag &E : Eintraege)
        if (E.Art == 2 && E.SonderID > 0)
            Namen << E.Bezeichnung;
    for (int i = 0; i < Zeilen; ++i) {
        CBox[i]->clear();
        CBox[i]->addItems(Namen);
        // Filling an empty combo box makes its first item current, so the text has to be cleared
        // after addItems.
        CBox[i]->setEditText("");
        Faerbe(i, false);
        edBetrag[i]->SetAsFloat(0);
    }
    int Zeile = 0;
    for (const SLEintrag &E : Eintraege) {
        if (!E.Gewaehlt || Zeile >= Zeilen)
            continue;
        CBox[Zeile]->setEditText(E.Bezeichnung);
        edBetrag[Zeile]->SetAsFloat(E.Betrag);
        Faerbe(Zeile, E.Art == 2);
        ++Zeile;
    }
    for (int i = 0; i < Zeilen; ++i) {
        CBox[i]->setEnabled(!NurLesen);
        edBetrag[i]->setEnabled(!NurLesen);
        PngSpeedButton[i]->setEnabled(!NurLesen);
    }
    BtnSpeichern->setEnabled(!NurLesen);
    FLaden = false;
}

// Runs on each text change, so a name typed letter by letter takes effect once it matches in full.
// The match replaces the amount in the field; the amount stays when the text is no standard
// service or the price found is not above 0.
void TFWeitereSL::ZeileChange(int Zeile)
{
    if (FLaden)
        return;
    const QString Text = CBox[Zeile]->currentText();
    const SLEintrag *E = Finde(Text);
    if (E && E->Art == 2 && CBox[Zeile]->findText(Text) >= 0) {
        Faerbe(Zeile, true);
        // An amount stored for this order goes before the list price: 7.50 stored against 5.00
        // listed gives 7.50.
        const double Betrag = E->Betrag != 0 ? E->Betrag : E->ListenPreis;
        if (Betrag > 0)
            edBetrag[Zeile]->SetAsFloat(Betrag);
    } else {
        Faerbe(Zeile, false);
    }
}

// Clears the row in the window only; VSonder changes at the next Speichern. The rows below do not
// move up, since empty rows are skipped when saving.
void TFWeitereSL::ZeileLoeschen(int Zeile)
{
    FLaden = true;
    CBox[Zeile]->setEditText("");
    Faerbe(Zeile, false);
    edBetrag[Zeile]->SetAsFloat(0);
    FLaden = false;
}

bool TFWeitereSL::eventFilter(QObject *Obj, QEvent *Ev)
{
    if (Ev->type() == QEvent::KeyPress) {
        auto *K = static_cast<QKeyEvent *>(Ev);
        // Keys without text, such as the arrows, pass. Returning true ends the handling of the key
        // press.
        if (!K->text().isEmpty() && Gesperrt(K->text())) {
            QApplication::beep();
            return true;
        }
    }
    return QDialog::eventFilter(Obj, Ev);
}

// Returns false after a database error, with the message shown and Vorgang.SonderExt as before.
// Grund is set ahead of the steps so that the message can tell which one failed.
bool TFWeitereSL::Speichern()
{
    const QString Verbindung = DM->DatabaseTWName;
    auto Q = SqlRun::EigeneQuery(*DM);
    QString Grund;
    int SonderExt = 0;
    try {
        // the old rows stay unless every new one is written
        TTransaction Transaktion(Verbindung);
        Grund = "Das Speichern wird abgebrochen !";
        SqlRun::Ausfuehren(*Q, "DELETE FROM VSonder  WHERE AuftrNr = :AuftrNr  AND   Intern in (2, 3) ",
                           {{"AuftrNr", Vorgang.AuftrNr}});
        int Eigene = 1;
        for (int i = 0; i < Zeilen; ++i) {
            const QString Text = CBox[i]->currentText();
            // A row counts by its description; an amount without one is not saved.
            if (Text.trimmed().isEmpty())
                continue;
            const double Betrag = edBetrag[i]->AsFloat();
            QVariantMap W{{"AuftrNr", Vorgang.AuftrNr},
                          {"Betrag", Betrag},
                          {"ReplId", GetReplId(1)},
                          {"SubModId", GetSubModId()}};
            const SLEintrag *E = Finde(Text);
            if (E && E->Art == 2) {
                SonderExt |= E->SonderID;
                // With 5.00 listed, an amount of 5.00 writes no row and Laden falls back to the
                // list price; 5.01 differs by 0.01 and is stored. The tolerance of half a cent
                // absorbs floating-point rounding.
                if (qAbs(Betrag - E->ListenPreis) < 0.005) // at its list price the bit alone carries it
                    continue;
                Grund = "In VSonder(E) kann nicht geschrieben werden !";
                W.insert({{"Intern", 2}, {"SonderID", E->SonderID}});
                SqlRun::Ausfuehren(*Q,
                                   "INSERT INTO VSonder  (AuftrNr, Intern, SonderID, Betrag, ReplId, SubModId)  VALUES "
                                   "(:AuftrNr, :Intern, :SonderID, :Betrag, :ReplId, :SubModId)",
                                   W);
            } else {
                Grund = "In VSonder(A) kann nicht geschrieben werden !";
                W.insert({{"Intern", 3}, {"SonderID", Eigene}, {"Bezeichnung", Text}});
                SqlRun::Ausfuehren(*Q,
                                   "INSERT INTO VSonder  (AuftrNr, Intern, SonderID, Betrag, ReplId, SubModId, "
                                   "Bezeichnung)  VALUES (:AuftrNr, :Intern, :SonderID, :Betrag, :ReplId, :SubModId, "
                                   ":Bezeichnung)",
                                   W);
                // Own services are numbered 1, 2, 4 and so on in row order, afresh at each save;
                // these numbers do not enter SonderExt.
                Eigene *= 2;
            }
        }
        Grund = "Das Speichern wird abgebrochen !";
        Transaktion.Commit();
    } catch (const EDatabaseError &) {
        ShowMessageBox("Fehler beim Schreibe der SL:\r\n" + Grund, mtError, mbCancel, 0);
        return false;
    }
    // Taken over only after the commit, so a failed save cannot leave new bits beside old VSonder
    // rows.
    Vorgang.SonderExt = SonderExt;
    return true;
}

void TFWeitereSL::BtnSpeichernClick()
{
    if (!NurLesen && Speichern())
        done(mrOk);
}

bool WeitereSonderleistungen(TVorgang &Vorgang, bool NurLesen)
{
    TFWeitereSL F(QApplication::activeWindow());
    F.Vorgang = Vorgang;
    F.NurLesen = NurLesen;
    // Has to follow the two assignments, as Laden reads the order's data and NurLesen.
    F.Laden();
    DialogSeam::DialogRecord R;
    R.kind = "TFWeitereSL";
    R.caption = F.windowTitle();
    R.buttons = {"&speichern", "&Abbruch"};
    // Read-only use reports false however the window was closed, so the caller's order stays
    // untouched.
    if (DialogSeam::Exec(&F, R) != mrOk || NurLesen)
        return false;
    Vorgang = F.Vorgang;
    return true;
}
