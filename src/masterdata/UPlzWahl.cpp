/*
 * Lets a user pick a postcode with its place from a country's table, or one place from a given
 * list, and hands the choice back through plain functions. Typing in the postcode or place field
 * restarts a timer; when it fires, a query fills the grid, and OK checks the current row before
 * storing it as the result. The two search fields exclude each other, and FFuellt marks texts set
 * by the code so that they start no search. Init has to run before the window is shown, because
 * the search relies on the country, table and carrier it sets. The calling functions also accept a
 * scripted answer in place of the window and return false when nothing was chosen.
 */
#include "masterdata/UPlzWahl.h"

#include "base/Farben.h"
#include "base/Msgdlg.h"
#include "base/WahlBausteine.h"
#include "data/AllgFunktionen.h"
#include "data/SqlRun.h"
#include "data/TDM.h"
#include "platform/controls/EntryController.h"
#include "platform/dialogs/DialogSeam.h"
#include "records/Kuriere.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

// ---------------------------------------------------------------- postcode choice

TFPlzWahl::TFPlzWahl(QWidget *Owner) : QDialog(Owner)
{
    setObjectName("FPlzWahl");
    setWindowTitle("PLZ-Wahl");
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    PanelTitel = MakeTitelPanel("PLZ-Wahl", this, &LabelTitel);
    PanelUnten = MakeButtonPanel(this);
    BtnOK = new QPushButton("OK", PanelUnten);
    BtnOK->setObjectName("BtnOK");
    BtnOK->setToolTip(QString::fromUtf8("PLZ übernehmen"));
    BtnOK->setDefault(true);
    BtnAbbrechen = new QPushButton("Abbrechen", PanelUnten);
    BtnAbbrechen->setObjectName("BtnAbbrechen");
    BtnAbbrechen->setToolTip("Suche abbrechen");
    EdPlz = new QLineEdit(this);
    EdPlz->setObjectName("EdPlz");
    EdPlz->setToolTip("Suchen nach PLZ");
    EdPlz->setFixedWidth(70);
    EdOrt = new QLineEdit(this);
    EdOrt->setObjectName("EdOrt");
    EdOrt->setToolTip("Suchen nach Ort");
    Modell = new QStandardItemModel(0, 2, this);
    Modell->setHorizontalHeaderLabels({"PLZ", "Ort"});
    Grid = WahlBausteine::NeueWahlTabelle(this, Modell);
    Grid->verticalHeader()->setDefaultSectionSize(20);
    Grid->setColumnWidth(0, 70);
    Grid->setColumnWidth(1, 280);
    TimerPlz = WahlBausteine::NeuerSuchTimer(this, "TimerPlz");
    TimerOrt = WahlBausteine::NeuerSuchTimer(this, "TimerOrt");

    auto *Felder = new QHBoxLayout;
    Felder->addWidget(EdPlz);
    Felder->addWidget(EdOrt, 1);
    auto *Knoepfe = new QHBoxLayout(PanelUnten);
    Knoepfe->addStretch();
    Knoepfe->addWidget(BtnOK);
    Knoepfe->addWidget(BtnAbbrechen);
    auto *L = new QVBoxLayout(this);
    L->addWidget(PanelTitel);
    L->addLayout(Felder);
    L->addWidget(Grid, 1);
    L->addWidget(PanelUnten);
    resize(400, 440);

    auto *Controller = new TEntryController(this);
    Controller->EnterDrueckt = false;
    Controller->SetAbbrechenButton(BtnAbbrechen);
    connect(EdPlz, &QLineEdit::textChanged, this, &TFPlzWahl::EdPlzChange);
    connect(EdOrt, &QLineEdit::textChanged, this, &TFPlzWahl::EdOrtChange);
    connect(TimerPlz, &QTimer::timeout, this, &TFPlzWahl::TimerPlzTimer);
    connect(TimerOrt, &QTimer::timeout, this, &TFPlzWahl::TimerOrtTimer);
    connect(Grid, &QTableView::doubleClicked, this, &TFPlzWahl::BtnOKClick);
    connect(BtnOK, &QPushButton::clicked, this, &TFPlzWahl::BtnOKClick);
    connect(BtnAbbrechen, &QPushButton::clicked, this, [this] { done(mrCancel); });
}

// Prepares the window without searching; the search starts from FormShow, which reads the values
// stored here. Land is trimmed and upper-cased because it goes into the query as the value of the
// Land column.
void TFPlzWahl::Init(int Kurier_, const QColor &Farbe, const QString &Land_, const QString &Plz)
{
    Kurier = Kurier_;
    Land = Land_.trimmed().toUpper();
    FPlzVorgabe = Plz;
    DM->GetPlzTabelle(Land, Tabelle);
    // Without the test against 0, a Kurier of 0 would count as NCL whenever KurierNCL itself is 0,
    // and the post-office boxes would drop out of the list.
    NCL = KurierNCL != 0 && Kurier == KurierNCL;
    for (QFrame *P : {PanelTitel, PanelUnten})
        SetzeHintergrund(P, Farbe);
}

void TFPlzWahl::showEvent(QShowEvent *Ev)
{
    QDialog::showEvent(Ev);
    // Qt sends a show event each time the window is shown again, so the flag keeps FormShow from
    // overwriting what the user has typed since.
    if (!FGezeigt) {
        FGezeigt = true;
        FormShow();
    }
}

void TFPlzWahl::FormShow()
{
    QString Titel = QString::fromUtf8("PLZ-Wahl für \"") + Land + "\"";
    if (Kurier > KurierQov)
        Titel += " (" + GetKurierName(Kurier, false) + ")";
    LabelTitel->setText(Titel);
    // The preset texts are written with the change handlers muted. Otherwise clearing EdOrt would
    // run EdOrtChange, which empties EdPlz again and loses the preset postcode.
    FFuellt = true;
    EdPlz->setText(FPlzVorgabe);
    EdOrt->clear();
    FFuellt = false;
    EdPlz->setFocus();
    // as if the postcode had been typed
    EdPlzChange();
}

// Starts the delayed postcode search and gives up a pending place search. Each keystroke restarts
// the timer, so the query runs only after typing pauses.
void TFPlzWahl::EdPlzChange()
{
    if (FFuellt)
        return;
    // clear() emits textChanged at once; without the flag EdOrtChange would answer by wiping the
    // postcode just typed.
    FFuellt = true;
    EdOrt->clear();
    FFuellt = false;
    TimerOrt->stop();
    TimerPlz->start();
}

// Mirror of EdPlzChange: the place takes over, the postcode is emptied silently and its timer
// stopped, which also ends a widening search still under way.
void TFPlzWahl::EdOrtChange()
{
    if (FFuellt)
        return;
    FFuellt = true;
    EdPlz->clear();
    FFuellt = false;
    TimerPlz->stop();
    TimerOrt->start();
}

void TFPlzWahl::TimerPlzTimer()
{
    // Stopped first so that the timer runs on only if the widening at the end starts it again.
    TimerPlz->stop();
    const QString Text = EdPlz->text().trimmed();
    // An emptied field leaves the last list standing.
    if (Text.isEmpty())
        return;
    bool Ok;
    if (!Deutsch()) {
        QString Bis = Text;
        // Postcodes outside "D" are compared as text, so the upper bound comes from raising the
        // first character: "SW1" searches from "SW1" up to and including "TW1". The check for
        // empty text above guarantees that there is a first character.
        Bis[0] = QChar(Bis[0].unicode() + 1);
        Ok = Oeffne("PLZ >= :Von AND PLZ <= :Bis", {{"Von", Text}, {"Bis", Bis}}, "Plz");
    } else {
        bool Zahl = false;
        // German postcodes are compared as numbers: "01067" becomes 1067 and the range runs from
        // 1067 to 1067 + Breite.
        int Nr = Text.toInt(&Zahl);
        if (!Zahl) {
            // Text that is no number is replaced by "0" and searched from 0. The flag prevents the
            // replacement from counting as typing and restarting the timer.
            FFuellt = true;
            EdPlz->setText("0");
            FFuellt = false;
            Nr = 0;
        }
        Ok = Oeffne("PLZ >= :Von AND PLZ <= :Bis", {{"Von", Nr}, {"Bis", Nr + Breite}}, "Plz");
    }
    // nothing found: the range widens by 1000 each second
    if (Ok && Modell->rowCount() == 0 && !EdPlz->text().isEmpty() && Deutsch() && Breite < 30000) {
        Breite += 1000;
        TimerPlz->start();
    }
}

void TFPlzWahl::TimerOrtTimer()
{
    TimerOrt->stop();
    // without regard to case on every backend
    Oeffne("UPPER(Ort) LIKE :Ort", {{"Ort", EdOrt->text().toUpper() + "%"}}, "Ort");
}

// Runs one search and refills the grid. Bedingung and Ordnung become part of the SQL text and must
// come from the code; typed text belongs in Werte, which is bound by name. Returns true for an
// empty result too, and false only without a table or after a database error.
bool TFPlzWahl::Oeffne(const QString &Bedingung, const QVariantMap &Werte, const QString &Ordnung)
{
    LetzteBedingung = Bedingung;
    LetzteWerte = Werte;
    // Emptied before anything can fail, so rows of an earlier search never remain beside a new
    // search text.
    Modell->removeRows(0, Modell->rowCount());
    if (Tabelle.isEmpty())
        return false;
    QString Sql = "SELECT * FROM " + Tabelle + " WHERE Land = :Land AND " + Bedingung;
    if (NCL)
        Sql += " AND NOT (UPPER(Ort) LIKE :Postfach) "; // post-office boxes
    // The callers without a carrier pass -1, which leaves this filter out.
    if (Kurier > 0)
        Sql += " AND (" + MakeKurierFilter("Kuriere", Kurier) + ") ";
    Sql += " ORDER BY " + Ordnung;
    QVariantMap W = Werte;
    // Land and Postfach are added here, so a caller's condition must not use these two names for
    // values of its own.
    W["Land"] = Land;
    if (NCL)
        W["Postfach"] = "%POSTF%";
    const std::unique_ptr<TQuery> Q = SqlRun::EigeneQuery(*DM);
    try {
        SqlRun::Oeffne(*Q, Sql, W);
        for (Q->First(); !Q->Eof(); Q->Next()) {
            const QString Plz = Q->FieldByName("Plz").AsString();
            // BtnOKClick reads the postcode back from this cell, so the carrier checks and the
            // result get the text as displayed.
            Modell->appendRow({new QStandardItem(Deutsch() ? FmtPlz5(Plz) : Plz),
                               new QStandardItem(Q->FieldByName("Ort").AsString())});
        }
        Q->Close();
    } catch (const EDatabaseError &e) {
        Q->Close();
        SqlRun::ZeigeFehler(QString::fromUtf8("Fehler beim Öffnen der PLZ-Tabelle:"), e.Message(), false);
        return false;
    }
    // Selecting the first hit lets the user confirm it without clicking in the grid; after a
    // postcode search it is the lowest postcode in the range.
    if (Modell->rowCount() > 0)
        Grid->selectRow(0);
    return true;
}

// Accepts the current row, also on a double click in the grid. Each failed check shows its message
// and returns without done(), so the window stays open for another choice.
void TFPlzWahl::BtnOKClick()
{
    const QModelIndex I = Grid->currentIndex();
    const QString Plz = I.isValid() ? Modell->item(I.row(), 0)->text() : QString();
    if (Plz.isEmpty()) {
        ShowMessageBox(QString::fromUtf8("Wählen Sie eine gültige PLZ oder beenden Sie den Dialog mit Abbrechen"),
                       mtInformation, mbOK);
        return;
    }
    const QString Ort = Modell->item(I.row(), 1)->text();
    if (Kurier > KurierQov) {
        const QString Ziel = "\r\n" + Land + "-" + Plz + " " + Ort + " !" + "\r\n";
        const int Kuriere = DM->GetKuriereFuerPlz(Land, Plz);
        // Carriers are bits of one number: with Kuriere at 5, a Kurier of 4 gives 4 and passes,
        // while 2 gives 0 and is refused.
        if ((Kuriere & Kurier) == 0) {
            ShowMessageBox("Der Kurier " + GetKurierName(Kurier, true) + "\r\n" +
                               QString::fromUtf8("ist in der PLZ-Tabelle für die Destination:") + Ziel +
                               "nicht hinterlegt worden !",
                           mtInformation, mbOK);
            return;
        }
        // Being entered for the postcode is not enough; the carrier also needs a routing there. A
        // station still at 0 after the call counts as none.
        int Station = 0;
        QString Linie;
        DM->GetZielKurierRouting(Station, Linie, Plz, Land, Kurier);
        if (Station == 0) {
            ShowMessageBox("Der Kurier " + GetKurierName(Kurier, true) + "\r\n" +
                               QString::fromUtf8("hat keine Routing-Informationen für die Destination:") + Ziel +
                               "\r\n" + QString::fromUtf8("Bitte wählen Sie eine andere Postleitzahl !"),
                           mtInformation, mbOK);
            return;
        }
    }
    // Set only after all checks have passed, just before the window closes with mrOk.
    GewaehltPlz = Plz;
    GewaehltOrt = Ort;
    done(mrOk);
}

// Runs the postcode window and fills the output values only when it returns true; after a cancel
// they keep what the caller had in them.
bool SelectPlzOrtKurier(int Kurier, const QColor &Farbe, const QString &Land, const QString &Plz, QString &PlzAus,
                        QString &OrtAus, QString &Drittes)
{
    TFPlzWahl F(QApplication::activeWindow());
    F.Init(Kurier, Farbe, Land, Plz);
    DialogSeam::DialogRecord Rec;
    Rec.kind = "TFPlzWahl";
    Rec.caption = F.windowTitle();
    Rec.buttons = {"OK", "Abbrechen"};
    // a script that answers without the window names "Postleitzahl;Ort"
    Rec.reply = Plz;
    QString Antwort;
    if (DialogSeam::ExecWithReply(&F, Rec, Antwort) != mrOk)
        return false;
    QString NeuPlz = F.GewaehltPlz, NeuOrt = F.GewaehltOrt;
    // The dialog counts as accepted although its own result is not mrOk, so the answer came from a
    // script. Without a semicolon it is treated as a cancel.
    if (F.result() != mrOk) {
        if (!Antwort.contains(';'))
            return false;
        NeuPlz = Antwort.section(';', 0, 0).trimmed();
        // Everything after the first semicolon belongs to the place, so "1067;Halle; Saale" gives
        // the place "Halle; Saale".
        NeuOrt = Antwort.section(';', 1).trimmed();
    }
    // A scripted postcode thereby gets the same form as one taken from the grid.
    if (Land.trimmed().compare("D", Qt::CaseInsensitive) == 0 && !NeuPlz.isEmpty())
        NeuPlz = FmtPlz5(NeuPlz);
    PlzAus = NeuPlz;
    OrtAus = NeuOrt;
    Drittes = F.Drittes;
    return true;
}

bool SelectPlzOrtEx(const QColor &Farbe, const QString &Land, const QString &Plz, QString &PlzAus, QString &OrtAus,
                    QString &Drittes)
{
    // -1 stands for no particular carrier.
    return SelectPlzOrtKurier(-1, Farbe, Land, Plz, PlzAus, OrtAus, Drittes);
}

bool SelectPlzOrt(const QColor &Farbe, const QString &Land, const QString &Plz, QString &PlzAus, QString &OrtAus)
{
    QString Drittes;
    return SelectPlzOrtKurier(-1, Farbe, Land, Plz, PlzAus, OrtAus, Drittes);
}

// ---------------------------------------------------------------- place choice

TFOrtWahl::TFOrtWahl(QWidget *Owner) : QDialog(Owner)
{
    setObjectName("FOrtWahl");
    setWindowTitle(QString::fromUtf8("Ort auswählen"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    PanelTitel = MakeTitelPanel(QString::fromUtf8("Ort auswählen"), this);
    PanelUnten = MakeButtonPanel(this);
    LBOrte = new QListWidget(this);
    LBOrte->setObjectName("LBOrte");
    BtnOK = new QPushButton("OK", PanelUnten);
    BtnOK->setObjectName("BtnOK");
    auto *Knoepfe = new QHBoxLayout(PanelUnten);
    Knoepfe->addStretch();
    Knoepfe->addWidget(BtnOK);
    auto *L = new QVBoxLayout(this);
    L->addWidget(PanelTitel);
    L->addWidget(LBOrte, 1);
    L->addWidget(PanelUnten);
    resize(320, 300);
    auto *Controller = new TEntryController(this);
    Controller->EnterDrueckt = false;
    connect(BtnOK, &QPushButton::clicked, this, &TFOrtWahl::BtnOKClick);
    connect(LBOrte, &QListWidget::itemDoubleClicked, this, &TFOrtWahl::BtnOKClick);
}

void TFOrtWahl::SetzeFarbe(const QColor &Farbe)
{
    for (QFrame *P : {PanelTitel, PanelUnten})
        SetzeHintergrund(P, Farbe);
}

void TFOrtWahl::BtnOKClick()
{
    // A list can have a current row that is not selected, so both are checked. The row test comes
    // first because currentItem() is null when there is no current row.
    if (LBOrte->currentRow() < 0 || !LBOrte->currentItem()->isSelected()) {
        ShowMessageBox(QString::fromUtf8("Bitte wählen Sie zuerst einen Ort aus !"), mtError, mbOK);
        return;
    }
    done(mrOk);
}

// Gewaehlt receives the index into Orte, or -1 whenever the function returns false. A Vorwahl
// outside the list simply preselects nothing.
bool ShowOrtWahl(const QStringList &Orte, int Vorwahl, const QColor &Farbe, int &Gewaehlt)
{
    Gewaehlt = -1;
    TFOrtWahl F(QApplication::activeWindow());
    F.LBOrte->addItems(Orte);
    F.SetzeFarbe(Farbe);
    if (Vorwahl >= 0 && Vorwahl < Orte.size())
        F.LBOrte->setCurrentRow(Vorwahl);
    DialogSeam::DialogRecord Rec;
    Rec.kind = "TFOrtWahl";
    Rec.caption = F.windowTitle();
    Rec.text = Orte.join('\n');
    Rec.buttons = {"OK"};
    // a script that answers without the window names the place
    Rec.reply = Vorwahl >= 0 && Vorwahl < Orte.size() ? Orte[Vorwahl] : QString();
    QString Antwort;
    if (DialogSeam::ExecWithReply(&F, Rec, Antwort) != mrOk)
        return false;
    // The window yields the row itself, which tells places of the same name apart. A scripted name
    // yields its first match, and an unknown one gives -1 and so false.
    Gewaehlt = F.result() == mrOk ? F.LBOrte->currentRow() : int(Orte.indexOf(Antwort));
    return Gewaehlt >= 0;
}
