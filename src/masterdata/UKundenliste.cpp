/*
 * Lets the user view, print and export the customer table in six orders or selections. A click on
 * a sort button leads to a statement that is loaded into DM->Firmen, the one query shared by grid,
 * print and mail-merge export. The grid shows a text copy held by the model, while print and
 * export walk the query itself, so the query has to stay open as long as the window is in use. Two
 * of the buttons first ask for parameters in a small dialog. ShowModal brackets the run: it loads
 * the first list before the window appears and closes the query afterwards.
 */
#include "masterdata/UKundenliste.h"

#include "base/DL_RPT.h"
#include "base/Dialoge.h"
#include "base/Farben.h"
#include "base/Msgdlg.h"
#include "base/NV_Dateien.h"
#include "data/Globals.h"
#include "data/LokaleIni.h"
#include "data/ReportKopf.h"
#include "data/SqlRun.h"
#include "data/TDM.h"
#include "masterdata/StammHilfen.h"
#include "platform/controls/EntryController.h"
#include "platform/dialogs/DialogSeam.h"
#include "platform/dialogs/ScreenCursor.h"
#include "platform/report/QuickRep.h"
#include "platform/text/Codepage.h"
#include "records/Adresse.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QStackedWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

using namespace StammHilfen;

// Static because ShowKundenliste builds a new window for each call; the folder chosen last thus
// survives from one window to the next.
QString TFKundenliste::LetzteSerienbriefDatei;

// ---------------------------------------------------------------- statements

QString RabattKundenSql(int Bits)
{
    // The special values come first: -1 has every bit set, so it would otherwise pass all the
    // tests below and demand all eight kinds at once. EXISTS returns a customer once, however many
    // discount rows there are.
    if (Bits == -1)
        return "SELECT * FROM Firmen F WHERE EXISTS (SELECT R.FaNr FROM Rabatte R                WHERE R.FaNr = "
               "F.FaNR) ORDER BY F.FaName";
    // Zero is what the dialog delivers when nothing is ticked. It selects the customers without a
    // row in Rabatte, not those whose discount values are zero.
    if (Bits == 0)
        return "SELECT * FROM Firmen F WHERE NOT EXISTS (SELECT R.FaNr FROM Rabatte R                    WHERE "
               "R.FaNr = F.FaNR) ORDER BY F.FaName";
    // Turns column names into one condition: {"Z1", "Z2"} gives " AND (A.Z1 > 0 OR A.Z2 > 0)". One
    // positive column satisfies a kind, while the leading AND makes several kinds add up. The text
    // can only follow a statement that already has its WHERE, and A must be the alias of Rabatte.
    auto Oder = [](const QStringList &Spalten) {
        QStringList T;
        for (const QString &S : Spalten)
            T << "A." + S + " > 0";
        return " AND (" + T.join(" OR ") + ")";
    };
    // Both ends are included: Reihe("S", 8, 11) gives S8, S9, S10 and S11.
    auto Reihe = [](const QString &Praefix, int Von, int Bis) {
        QStringList L;
        for (int i = Von; i <= Bis; ++i)
            L << Praefix + QString::number(i);
        return L;
    };
    // From here on the kinds narrow the join. Bits = 5, for example, is 1 + 4 and demands a
    // positive Z column as well as a positive TZ_ column.
    QString Sql = "SELECT A.FaNr, B.* FROM Rabatte A, Firmen B WHERE A.FaNr = B.FaNr ";
    if (Bits & 1)
        Sql += Oder(Reihe("Z", 1, 8));
    if (Bits & 2)
        Sql += Oder(Reihe("G", 1, 16));
    // The names carry two digits, first z and then the number Reihe appends: z = 2 and i = 3 give
    // TZ_23. That makes 5 x 8 = 40 columns in one OR group.
    if (Bits & 4) {
        QStringList L;
        for (int z = 1; z <= 5; ++z)
            L << Reihe(QString("TZ_%1").arg(z), 1, 8);
        Sql += Oder(L);
    }
    // S12 to S16 are left out here because they form the kind of bit 64 below; S17 belongs to this
    // one again.
    if (Bits & 8)
        Sql += Oder(Reihe("S", 1, 6) + Reihe("S", 8, 11) + QStringList{"S17"});
    // W51 counts just for rows with RabattArt 0, W12 whatever the RabattArt is. The outer brackets
    // keep the OR from swallowing the conditions before it.
    if (Bits & 16)
        Sql += " AND ((A.RabattArt = 0 AND A.W51 > 0) OR      (A.W12 > 0))";
    if (Bits & 32) {
        QStringList L;
        for (int i = 1; i <= 5; ++i)
            L << QString("PLZ%1Betrag").arg(i);
        Sql += Oder(L);
    }
    if (Bits & 64)
        Sql += Oder(Reihe("S", 12, 16));
    if (Bits & 128)
        Sql += Oder(Reihe("PR", 1, 5));
    return Sql + " ORDER BY B.FaName";
}

// ---------------------------------------------------------------- the mail-merge file

namespace {

// A value of a line: ";" becomes ",", a line break a blank.
QString Wert(const QString &Text)
{
    // The pair CR LF has to be replaced first, so that it becomes one blank; the later steps then
    // catch single LF and CR characters. Without the replaced ";" a value would split into two
    // fields and shift the rest of the line.
    QString T = Text;
    T.replace("\r\n", " ").replace('\n', ' ').replace('\r', ' ').replace(';', ',');
    return T;
}

} // namespace

int SchreibeSerienbrief(TDataSet &Liste, const QString &Datei, QString &Fehler)
{
    // Runs through Liste from the first record, collects the lines in memory and writes them in
    // portions. A customer for whom GetRechAdresse returns false is skipped and not counted, so
    // the result can be smaller than the number of rows in the grid. An empty list still produces
    // a file with the header line and returns 0, which is not an error.
    QSaveFile F(Datei);
    if (!F.open(QIODevice::WriteOnly)) {
        Fehler = F.errorString();
        return -1;
    }
    // The eight names stand in the order of Felder below; a change to one list needs the same
    // change in the other.
    QByteArray Inhalt = ToCp1252("KdNr; Name1; Name2; Strasse; LandPlzOrt; Land; Plz; Ort") + "\r\n";
    int Anzahl = 0;
    for (Liste.First(); !Liste.Eof(); Liste.Next()) {
        TAdresse A;
        if (!DM->GetRechAdresse(Liste.FieldByName("FaNr").AsInteger(), A))
            continue;
        // LandPlzOrt is cut to 100 characters, the other values go out in full length.
        const QStringList Felder{A.Nr,         A.Name,           A.Name2, A.Strasse, A.LandPlzOrt.left(100),
                                 A.Land,       A.Plz,            A.Ort};
        QStringList Werte;
        for (const QString &W : Felder)
            Werte << Wert(W);
        // The values are cleaned before they are joined, because Wert would otherwise also replace
        // the separators.
        Inhalt += ToCp1252(Werte.join(';')) + "\r\n";
        ++Anzahl;
        // Once more than 1 MiB (1 << 20 = 1048576 bytes) has gathered, the buffer is written and
        // emptied, which bounds the memory for long lists. The flush brings a write error to light
        // here instead of at the end.
        if (Inhalt.size() > (1 << 20)) {
            if (F.write(Inhalt) != Inhalt.size() || !F.flush()) {
                Fehler = F.errorString();
                F.cancelWriting();
                return -1;
            }
            Inhalt.clear();
        }
    }
    // Sets the list back to its first record, since the loop has left it at the end.
    Liste.First();
    // a short write (a full disk) shows only in the flush: commit alone would
    // put the cut file in place of the former one
    if (F.write(Inhalt) != Inhalt.size() || !F.flush() || !F.commit()) {
        // A short write need not set an error code, so a fixed text stands in where errorString
        // would have nothing to tell.
        Fehler = F.error() != QFileDevice::NoError ? F.errorString() : QString("Die Datei ist unvollständig.");
        F.cancelWriting();
        return -1;
    }
    return Anzahl;
}

// ---------------------------------------------------------------- the grid model

void TKundenListeModell::Lade(TDataSet &Daten)
{
    // Copies the query into strings, so the grid no longer depends on the record position that
    // print and export move. A closed query gives an empty model, which is how LadeListe clears
    // the grid after an error. The reset pair tells the view to drop its old rows and must enclose
    // the whole change.
    beginResetModel();
    FZeilen.clear();
    // The order fixes the meaning of the column numbers: it has to agree with Titel in headerData,
    // with Breite in SetzeBreiten and with the index 6 tested below.
    const char *Spalte[Spalten] = {"FaNr", "FaName", "FaAdrLand", "FaAdrPLZ", "FaAdrOrt", "FaTelefon", "Letzter", "Rating"};
    if (Daten.Active()) {
        // The fields are looked up once before the loop, not again for each record. One that
        // FindField does not find stays null here and leaves its column empty.
        QVector<TField *> Felder;
        for (const char *S : Spalte)
            Felder << Daten.FindField(S);
        FZeilen.reserve(Daten.RecordCount());
        for (Daten.First(); !Daten.Eof(); Daten.Next()) {
            std::array<QString, Spalten> Z;
            // Column 6, Letzter, is a date and gets its own format: 5 March 2024 becomes
            // "05.03.2024". A null date becomes an empty cell, not a formatted default date.
            for (int i = 0; i < Spalten; ++i)
                if (Felder[i])
                    Z[i] = i == 6 ? (Felder[i]->IsNull() ? QString() : Felder[i]->AsDateTime().toString("dd.MM.yyyy"))
                                  : Felder[i]->AsString();
            FZeilen << Z;
        }
        // Leaves the query on its first record after the walk.
        Daten.First();
    }
    endResetModel();
}

void TKundenListeModell::Leere()
{
    // Used where the query is closed without a new load, so that the grid does not go on showing
    // rows of a closed list.
    beginResetModel();
    FZeilen.clear();
    endResetModel();
}

QVariant TKundenListeModell::data(const QModelIndex &Index, int Rolle) const
{
    // Guards against an invalid index and a row beyond the copy. The column needs no test, as
    // valid indexes of this model stay below Spalten.
    if (!Index.isValid() || Index.row() >= FZeilen.size())
        return QVariant();
    if (Rolle == Qt::DisplayRole)
        return FZeilen[Index.row()][size_t(Index.column())];
    // Customer numbers are strings here, so right alignment has to be requested; the other columns
    // keep the view's default.
    if (Rolle == Qt::TextAlignmentRole && Index.column() == 0)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    return QVariant();
}

QVariant TKundenListeModell::headerData(int Abschnitt, Qt::Orientation Richtung, int Rolle) const
{
    static const QStringList Titel{"Kd.-Nr.", "Kunde", "Land", "PLZ", "Ort", "Telefon", "Letzter", "Rating"};
    // Row headers and the other roles go to the base class; the range test keeps Titel from being
    // read outside its eight entries.
    if (Richtung == Qt::Horizontal && Rolle == Qt::DisplayRole && Abschnitt >= 0 && Abschnitt < Titel.size())
        return Titel[Abschnitt];
    return QAbstractTableModel::headerData(Abschnitt, Richtung, Rolle);
}

// ---------------------------------------------------------------- the parameter dialog

TFKdListParam::TFKdListParam(QWidget *Owner) : QDialog(Owner)
{
    // Both pages are built whichever one is wanted; ZeigeSeite picks the page before the dialog is
    // shown.
    setObjectName("FKdListParam");
    setWindowTitle("Kundenliste");
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    Seiten = new QStackedWidget(this);

    auto *Plz = new QWidget(Seiten);
    EditVon = Feld(Plz, "EditVon", 5);
    // The preset range runs from 00000 to 99999, so plain OK covers the five-digit postcodes.
    EditVon->setText("00000");
    EditBis = Feld(Plz, "EditBis", 5);
    EditBis->setText("99999");
    auto *PL = new QGridLayout(Plz);
    PL->addWidget(new QLabel("Wählen Sie den PLZ-Bereich für die Kunden", Plz), 0, 0, 1, 2);
    PL->addWidget(new QLabel("von PLZ", Plz), 1, 0);
    PL->addWidget(EditVon, 1, 1);
    PL->addWidget(new QLabel("bis PLZ", Plz), 2, 0);
    PL->addWidget(EditBis, 2, 1);
    Seiten->addWidget(Plz);

    auto *Rabatt = new QWidget(Seiten);
    auto *RL = new QGridLayout(Rabatt);
    RL->addWidget(new QLabel("Nach welchen Rabattierungen suchen Sie ?", Rabatt), 0, 0, 1, 2);
    CheckBeliebig = new QCheckBox("Beliebiger Rabatt", Rabatt);
    CheckBeliebig->setObjectName("CheckBeliebig");
    RL->addWidget(CheckBeliebig, 1, 0, 1, 2);
    const char *Arten[8] = {"Zonen",       "Gewichtszuschläge", "Terminzuschläge", "Sonderzuschläge",
                            "Rabattierung", "PLZ-Rabatt",        "Sendearten",      "Produkte"};
    // The position i is also the bit number in RabattBits, so the order of Arten must match the
    // bit tests in RabattKundenSql. The object name carries the bit value: i = 5, the PLZ-Rabatt,
    // is CheckArt32. It sits in grid row 2 + 5 / 2 = 4, column 5 % 2 = 1.
    for (int i = 0; i < 8; ++i) {
        CheckArt[i] = new QCheckBox(QString::fromUtf8(Arten[i]), Rabatt);
        CheckArt[i]->setObjectName(QString("CheckArt%1").arg(1 << i));
        RL->addWidget(CheckArt[i], 2 + i / 2, i % 2);
    }
    BtnAlle = Knopf(Rabatt, "BtnAlle", "&Alle");
    BtnInvers = Knopf(Rabatt, "BtnInvers", "&Invers");
    RL->addWidget(BtnAlle, 6, 0);
    RL->addWidget(BtnInvers, 6, 1);
    Seiten->addWidget(Rabatt);

    BtnOK = Knopf(this, "BtnOK", "&OK");
    BtnAbbruch = Knopf(this, "BtnAbbruch", "&Abbruch");
    auto *Knoepfe = new QHBoxLayout;
    Knoepfe->addStretch();
    Knoepfe->addWidget(BtnOK);
    Knoepfe->addWidget(BtnAbbruch);
    auto *Haupt = new QVBoxLayout(this);
    Haupt->addWidget(MakeTitelPanel("Kundenliste", this));
    Haupt->addWidget(Seiten);
    Haupt->addLayout(Knoepfe);
    auto *Controller = new TEntryController(this);
    Controller->SetAbbrechenButton(BtnAbbruch);
    // Lets eventFilter notice when the focus leaves the lower postcode.
    EditVon->installEventFilter(this);

    // The signal clicked comes from the user alone, not from setChecked; ZeigeSeite therefore
    // calls the handler itself.
    connect(CheckBeliebig, &QCheckBox::clicked, this, &TFKdListParam::CheckBeliebigClick);
    connect(BtnAlle, &QPushButton::clicked, this, [this] {
        for (QCheckBox *C : CheckArt)
            C->setChecked(true);
    });
    connect(BtnInvers, &QPushButton::clicked, this, [this] {
        for (QCheckBox *C : CheckArt)
            C->setChecked(!C->isChecked());
    });
    connect(BtnOK, &QPushButton::clicked, this, &TFKdListParam::BtnOKClick);
    connect(BtnAbbruch, &QPushButton::clicked, this, [this] { done(mrCancel); });
}

// A stacked widget normally asks for the size of its largest page. Pages with the policy Ignored
// do not count in that, so the policies must be set before adjustSize. Page 1 also starts with
// "Beliebiger Rabatt" ticked and the single kinds locked.
void TFKdListParam::ZeigeSeite(int Seite)
{
    // the dialog takes the size of the page it shows
    for (int i = 0; i < Seiten->count(); ++i)
        Seiten->widget(i)->setSizePolicy(i == Seite ? QSizePolicy::Preferred : QSizePolicy::Ignored,
                                         i == Seite ? QSizePolicy::Preferred : QSizePolicy::Ignored);
    Seiten->setCurrentIndex(Seite);
    if (Seite == 1) {
        CheckBeliebig->setChecked(true);
        CheckBeliebigClick();
    }
    adjustSize();
}

void TFKdListParam::CheckBeliebigClick()
{
    // Locking the boxes leaves their ticks in place, so they reappear when the user unticks
    // "Beliebiger Rabatt". RabattBits therefore looks at that box first.
    const bool Frei = !CheckBeliebig->isChecked();
    for (QCheckBox *C : CheckArt)
        C->setEnabled(Frei);
    BtnAlle->setEnabled(Frei);
    BtnInvers->setEnabled(Frei);
}

int TFKdListParam::RabattBits() const
{
    // This test takes precedence over the single boxes, which may still be ticked though disabled.
    // Otherwise box i adds 1 << i: the first and third box give 1 + 4 = 5. No tick at all gives 0,
    // the customers without a discount row.
    if (CheckBeliebig->isChecked())
        return -1;
    int Bits = 0;
    for (int i = 0; i < 8; ++i)
        if (CheckArt[i]->isChecked())
            Bits |= 1 << i;
    return Bits;
}

bool TFKdListParam::EditVonExit()
{
    // Just the ability to read the text as a number counts; the number itself is dropped and the
    // caller takes the text. "01067" passes, an empty field or "abc" does not.
    bool Zahl = false;
    EditVon->text().trimmed().toInt(&Zahl);
    if (Zahl)
        return true;
    ShowMessageBox("Bitte geben Sie eine gültige PLZ ein !", mtError, mbOK);
    // The focus change is still under way when this runs from the event filter, so setting the
    // focus back waits until control returns to the event loop.
    QTimer::singleShot(0, EditVon, [this] { EditVon->setFocus(); });
    return false;
}

bool TFKdListParam::eventFilter(QObject *Obj, QEvent *Ev)
{
    // The page test keeps the postcode message away from the discount page, the visibility test
    // from a dialog that is already hidden. The event itself is passed on to the base class either
    // way, so the field handles its loss of focus normally.
    if (Obj == EditVon && Ev->type() == QEvent::FocusOut && Seiten->currentIndex() == 0 && isVisible())
        EditVonExit();
    return QDialog::eventFilter(Obj, Ev);
}

void TFKdListParam::BtnOKClick()
{
    // Checked again here because the message on leaving the field does not stop the user from
    // pressing OK with the bad value still in it.
    if (Seiten->currentIndex() == 0 && !EditVonExit())
        return;
    done(mrOk);
}

namespace {
int ZeigeParam(TFKdListParam &F)
{
    // Both pages share kind and caption, so the page index goes into the record's text to tell
    // them apart.
    DialogSeam::DialogRecord Rec;
    Rec.kind = "TFKdListParam";
    Rec.caption = F.windowTitle();
    Rec.text = QString::number(F.Seiten->currentIndex());
    Rec.buttons = {"&OK", "&Abbruch"};
    return DialogSeam::Exec(&F, Rec);
}
} // namespace

bool WaehlePlzBereich(QString &Von, QString &Bis)
{
    // On cancel Von and Bis stay as the caller passed them. The values come back as text, which
    // keeps leading zeros: "01067" does not turn into 1067.
    TFKdListParam F(QApplication::activeWindow());
    F.ZeigeSeite(0);
    if (ZeigeParam(F) != mrOk)
        return false;
    Von = F.EditVon->text().trimmed();
    Bis = F.EditBis->text().trimmed();
    return true;
}

bool WaehleRabattArten(int &Bits)
{
    // Bits is written after OK alone; the value then goes straight into RabattKundenSql.
    TFKdListParam F(QApplication::activeWindow());
    F.ZeigeSeite(1);
    if (ZeigeParam(F) != mrOk)
        return false;
    Bits = F.RabattBits();
    return true;
}

// ---------------------------------------------------------------- the print

namespace {

// Builds the print layout in its constructor, two text lines per customer under a two-line
// heading. The report keeps a pointer to the dataset, so that dataset must outlive this object and
// stay open during the preview.
class TReportKundenliste {
public:
    TReportKundenliste(TDataSet &Daten, const QString &Titel, bool Erfasst) : QuickRep1("ReportKundenliste")
    {
        QuickRep1.DataSet = &Daten;
        QuickRep1.ReportTitle = Titel;
        QuickRep1.Font.Name = "Arial";
        QuickRep1.Font.Size = 9;
        auto *Kopf = QuickRep1.CreateBand(rbColumnHeader, "ColumnHeaderBand1", 42);
        Kopf->Frame.DrawBottom = true;
        // Positions follow the field table below: headings at Y 2 belong to the first line of a
        // customer, those at Y 22 to the second.
        const struct {
            const char *Text;
            double X, Y;
        } Titel1[] = {{"Kd.-Nr.", 0, 2}, {"Kunde", 60, 2}, {"Telefon", 60, 22}, {"Anschrift", 302, 2},
                      {"Letzter Umsatz", 603, 2}};
        for (const auto &T : Titel1) {
            auto *L = Kopf->Add<TQRLabel>(QString("Titel") + T.Text, T.X, T.Y, 0, 16);
            L->Caption = T.Text;
            L->Font = QuickRep1.Font;
            L->Font.Bold = true;
        }
        // The second line of the last column changes with the list. Its caption and the last entry
        // of Felder depend on the same flag and must be changed together.
        auto *Letzte = Kopf->Add<TQRLabel>("TitelLetzte", 603, 22, 0, 16);
        Letzte->Caption = Erfasst ? "Erfasst am" : "Rating";
        Letzte->Font = QuickRep1.Font;
        Letzte->Font.Bold = true;

        auto *Detail = QuickRep1.CreateBand(rbDetail, "DetailBand1", 40);
        // X plus W has to stay left of the next field on the same line: the country ends at 303 +
        // 25 = 328 and the postcode begins at 330. Switching AutoSize off below holds the fields
        // to these widths.
        const struct {
            const char *Feld;
            double X, Y, W;
            bool Fett;
        } Felder[] = {{"FaNr", 0, 2, 55, true},          {"FaName", 60, 2, 235, false},
                      {"FaTelefon", 60, 20, 235, false},  {"FaAdrStrasse", 301, 2, 295, false},
                      {"FaAdrLand", 303, 20, 25, false}, {"FaAdrPLZ", 330, 20, 40, false},
                      {"FaAdrOrt", 371, 20, 225, false}, {"Letzter", 603, 2, 110, false},
                      {Erfasst ? "ErfasstDat" : "Rating", 603, 20, 110, false}};
        for (const auto &F : Felder) {
            auto *T = Detail->Add<TQRDBText>(QString("QR") + F.Feld, F.X, F.Y, F.W, 16);
            T->DataSet = &Daten;
            T->DataField = F.Feld;
            T->AutoSize = false;
            T->Font = QuickRep1.Font;
            T->Font.Bold = F.Fett;
        }
        SetReportKopf(&QuickRep1, Titel, QString());
        QuickRep1.PrinterSettings.PrinterIndex = StandardDruckerNr;
        SetzeRptView(QuickRep1);
    }
    TQuickRep QuickRep1;
};

} // namespace

// ---------------------------------------------------------------- the window

TFKundenliste::TFKundenliste(QWidget *Owner) : QDialog(Owner)
{
    setObjectName("FKundenliste");
    setWindowTitle("Kundenliste");
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto *Links = MakeButtonPanel(this);
    Links->setFixedWidth(140);
    auto *LL = new QVBoxLayout(Links);
    auto *Heading = new QLabel("Sortierung", Links);
    SetzeSchriftFarbe(Heading, Farben::Weiss);
    QFont HF = Heading->font();
    HF.setBold(true);
    Heading->setFont(HF);
    LL->addWidget(Heading);
    Sortierung = new QButtonGroup(this);
    Sortierung->setExclusive(true);
    // The button's id is its TListe value. The group hands it to SortierungClick on a click, and
    // DruckTitel finds the button again through it.
    auto Sort = [&](const char *Name, const QString &Text, int Id) {
        QPushButton *B = Knopf(Links, Name, Text);
        B->setCheckable(true);
        Sortierung->addButton(B, Id);
        LL->addWidget(B);
        return B;
    };
    BtnKundennummer = Sort("BtnKundennummer", "Kundennummer", lsNummer);
    BtnName = Sort("BtnName", "Name", lsName);
    BtnPlz = Sort("BtnPlz", "Postleitzahlen", lsPlz);
    BtnLetzter = Sort("BtnLetzter", "Letzter Umsatz", lsLetzter);
    BtnRabatt = Sort("BtnRabatt", "Rabattkunden", lsRabatt);
    BtnErfasst = Sort("BtnErfasst", "Erfasst am..", lsErfasst);
    LL->addStretch();
    BtnSerienbrief = Knopf(Links, "BtnSerienbrief", "Serienbrief");
    BtnDrucken = Knopf(Links, "BtnDrucken", "Drucken");
    BtnBeenden = Knopf(Links, "BtnBeenden", "Beenden");
    for (QPushButton *B : {BtnSerienbrief, BtnDrucken, BtnBeenden})
        LL->addWidget(B);

    Modell = new TKundenListeModell(this);
    Grid = new QTableView(this);
    Grid->setObjectName("Grid");
    Grid->setModel(Modell);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->verticalHeader()->hide();
    Grid->verticalHeader()->setDefaultSectionSize(20);
    LabelAnzahl = new QLabel(this);
    LabelAnzahl->setObjectName("LabelAnzahl");
    auto *Fuss = new QHBoxLayout;
    Fuss->addWidget(new QLabel("Anzahl Kunden", this));
    Fuss->addWidget(LabelAnzahl);
    Fuss->addStretch();
    auto *Rechts = new QVBoxLayout;
    Rechts->addWidget(Grid, 1);
    Rechts->addLayout(Fuss);
    auto *Haupt = new QHBoxLayout(this);
    Haupt->setContentsMargins(0, 0, 4, 4);
    Haupt->addWidget(Links);
    Haupt->addLayout(Rechts, 1);
    resize(860, 520);
    SetzeBreiten();
    ScaleFormToScreen(this);
    if (OptSkalieren)
        setWindowState(windowState() | Qt::WindowMaximized);

    // idClicked reports user clicks and not setChecked, so FormShow and the cancelled discount
    // dialog can move the mark without starting a load. A click on the button already chosen does
    // load again, and for postcodes and discounts asks again.
    connect(Sortierung, &QButtonGroup::idClicked, this, &TFKundenliste::SortierungClick);
    connect(BtnDrucken, &QPushButton::clicked, this, &TFKundenliste::BtnDruckenClick);
    connect(BtnSerienbrief, &QPushButton::clicked, this, &TFKundenliste::BtnSerienbriefClick);
    connect(BtnBeenden, &QPushButton::clicked, this, [this] { done(mrOk); });
}

void TFKundenliste::resizeEvent(QResizeEvent *Ev)
{
    // With OptSkalieren set, the window goes back to maximized as soon as a resize finds it in
    // another state.
    QDialog::resizeEvent(Ev);
    if (OptSkalieren && !(windowState() & Qt::WindowMaximized))
        setWindowState(windowState() | Qt::WindowMaximized);
}

void TFKundenliste::SetzeBreiten()
{
    // One width per model column, in the model's order. As LadeListe calls this too, widths the
    // user has dragged last until the next load.
    const int Breite[] = {54, 225, 33, 47, 108, 90, 64, 41};
    for (int i = 0; i < 8; ++i)
        Grid->setColumnWidth(i, Breite[i]);
}

bool TFKundenliste::LadeListe(const QString &Sql, const QVariantMap &Werte)
{
    // Opens the statement, then copies the result into the grid and counts the copied rows. After
    // a failure the same path runs on with the closed query, which empties the grid and shows
    // "keiner", so no rows of the former list remain.
    ScreenCursor::Set(Qt::WaitCursor);
    bool Ok = true;
    try {
        SqlRun::Oeffne(DM->Firmen, Sql, Werte);
    } catch (const EDatabaseError &e) {
        // Closing the query matters beyond this method: print and export test Active() and do
        // nothing after a failed load.
        DM->Firmen.Close();
        Ok = false;
        // The wait cursor is taken back before the message, since the user has to answer it.
        ScreenCursor::Set(Qt::ArrowCursor);
        ShowMessageBox("Fehler in der Kundenliste:\r\n" + e.Message(), mtError, mbOK);
    }
    Modell->Lade(DM->Firmen);
    const int Anzahl = Modell->rowCount();
    LabelAnzahl->setText(Anzahl == 0 ? QString("keiner") : FormatFloat("#,##0", Anzahl));
    SetzeBreiten();
    ScreenCursor::Set(Qt::ArrowCursor);
    return Ok;
}

void TFKundenliste::FormShow()
{
    // Print is offered to a status above 3. Marking the button does not trigger a load, so the
    // first list is loaded here explicitly.
    BtnDrucken->setVisible(AktMaStatus > 3);
    BtnKundennummer->setChecked(true);
    FListe = lsNummer;
    LadeListe("SELECT * FROM Firmen ORDER BY FaNr");
}

void TFKundenliste::SortierungClick(int Knopf)
{
    // Cases that leave by break record the button in FListe, which title and print later read.
    // Those that return leave FListe alone.
    switch (Knopf) {
    case lsNummer:
        LadeListe("SELECT * FROM Firmen ORDER BY FaNr");
        break;
    case lsName:
        LadeListe("SELECT * FROM Firmen ORDER BY FaName");
        break;
    // Cancelling here differs from the discount case: the list is emptied, the query closed and
    // the postcode button stays chosen.
    case lsPlz: {
        QString Von, Bis;
        if (!WaehlePlzBereich(Von, Bis)) {
            DM->Firmen.Close();
            Modell->Leere();
            LabelAnzahl->setText("keiner");
            break;
        }
        // Both limits are included, and they are bound as text just as they were typed.
        LadeListe("SELECT * FROM Firmen WHERE FaAdrPLZ >= :Von AND FaAdrPLZ <= :Bis ORDER BY FaAdrPLZ",
                  {{"Von", Von}, {"Bis", Bis}});
        break;
    }
    // Latest turnover first; customers with the same date follow by name.
    case lsLetzter:
        LadeListe("SELECT * FROM Firmen ORDER BY Letzter DESC, FaName ASC");
        break;
    case lsRabatt: {
        int Bits = -1;
        if (!WaehleRabattArten(Bits)) {
            // nothing changes, the former button stays chosen
            if (QAbstractButton *B = Sortierung->button(FListe))
                B->setChecked(true);
            return;
        }
        LadeListe(RabattKundenSql(Bits));
        break;
    }
    case lsErfasst:
        LadeListe("SELECT * FROM Firmen ORDER BY ErfasstDat DESC, FaName ASC");
        break;
    default:
        return;
    }
    FListe = TListe(Knopf);
}

QString TFKundenliste::DruckTitel() const
{
    // The caption of the chosen button becomes part of the title, for instance "Kundenliste
    // (Postleitzahlen)", so renaming a button also changes the print.
    if (FListe == lsRabatt)
        return "Rabattkunden";
    const QAbstractButton *B = Sortierung->button(FListe);
    return "Kundenliste (" + (B ? B->text() : QString()) + ")";
}

void TFKundenliste::BtnDruckenClick()
{
    // The status is tested here as well, independently of the hidden button. The query may also be
    // closed, after a cancelled postcode choice or a failed load.
    if (AktMaStatus <= 3 || !DM->Firmen.Active())
        return;
    TReportKundenliste Rep(DM->Firmen, DruckTitel(), FListe == lsErfasst);
    Rep.QuickRep1.Preview();
    // Puts the query back on its first record after the preview.
    DM->Firmen.First();
}

void TFKundenliste::BtnSerienbriefClick()
{
    // The export takes the records of the open query, so it covers the selection and order shown
    // in the grid.
    if (!DM->Firmen.Active())
        return;
    // Starts in the folder used last; before the first export of the run it is the data directory.
    // The file name is suggested afresh in either case.
    const QString Ordner =
        LetzteSerienbriefDatei.isEmpty() ? DatenVerzeichnis : QFileInfo(LetzteSerienbriefDatei).absolutePath();
    QString Datei = QDir(Ordner).filePath("TRAMBEL.TXT");
    if (!OpenSaveFileDlg(this, "txt", "Txt-Dateien|*.txt|Alle Dateien|*.*", Ordner, "Serienbrief", Datei, false, false,
                         true, true, false, false))
        return;
    if (ShowMessageBox("Die angezeigten Kunden werden nun in der Serienbriefdatei gespeichert.\r\n\r\n(" + Datei + ")",
                       mtConfirmation, mbYes | mbNo) != mrYes)
        return;
    // Remembered after the confirmation but before writing, so the folder is kept even if the
    // export fails.
    LetzteSerienbriefDatei = Datei;
    QDialog *Warte = nullptr;
    ShowWarteMeldung(Warte, "Serienbriefdatei wird erstellt...");
    QString Fehler;
    const int Anzahl = SchreibeSerienbrief(DM->Firmen, Datei, Fehler);
    // The wait window has to go before either of the messages below appears.
    HideWarteMeldung(Warte);
    // Just a negative value means failure; 0 is reported as a normal export without addresses.
    if (Anzahl < 0) {
        ShowMessageBox("Die Serienbriefdatei kann nicht geschrieben werden:\r\n" + Fehler, mtError, mbOK);
        return;
    }
    ShowMessageBox("Es wurden " + FormatFloat("#,##0", Anzahl) + " Kundenadressen\r\nin die Serienbriefdatei exportiert!",
                   mtInformation, mbOK);
}

void TFKundenliste::FormClose()
{
    // The query belongs to the data module and outlives this window, so it has to be closed here;
    // the model is emptied with it.
    DM->Firmen.Close();
    Modell->Leere();
}

int TFKundenliste::ShowModal()
{
    // The order is fixed: the list is loaded before the dialog opens and released after it has
    // closed. Running the dialog without this method would show an empty grid.
    FormShow();
    DialogSeam::DialogRecord Rec;
    Rec.kind = "TFKundenliste";
    Rec.caption = windowTitle();
    const int Res = DialogSeam::Exec(this, Rec);
    FormClose();
    return Res;
}

void ShowKundenliste()
{
    TFKundenliste F(QApplication::activeWindow());
    F.ShowModal();
}
