/*
 * Builds one SQL search over the orders from two pages of criteria and shows the hits page by page
 * in a grid. BtnStartClick turns the filled fields into conditions, collected in SqlWhere with
 * their values in Werte, and SucheAusfuehren runs the joined parts. SqlSelect, SqlFrom, SqlWhere,
 * SqlOrder and Werte outlive the run, so refreshing, sorting, printing and recalculating repeat
 * the same search. The grid reads through TSuchAnzeige from FModell, while printing and
 * recalculating walk a separate query that Query1 opens when first needed. Both are dropped
 * together when the results close.
 */
#include "orders/USucheAuftrag.h"

#include "base/Msgdlg.h"
#include "base/NV_Datum.h"
#include "base/NV_Div.h"
#include "base/UKalend.h"
#include "data/AllgFunktionen.h"
#include "data/Globals.h"
#include "data/SqlRun.h"
#include "data/TDM.h"
#include "orders/UAuftrag.h"
#include "orders/RepSuchAuftrag.h"
#include "platform/db/SeitenModell.h"
#include "platform/dialogs/DialogSeam.h"
#include "records/Kuriere.h"
#include "records/UProdukt.h"
#include "records/VorgangRec.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QFontMetrics>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

// Column, caption, value type and table alias of the fields offered in the extended search. The
// caption is also the key by which AddErweitertesKriterium finds the entry again, so no two may be
// equal. The alias has to be one that the FROM part in BtnStartClick declares.
const TabRec SuchFelder[14] = {
    {"FaName", "Firma", stText, "V"},
    {"RechDat", "Rechnungsdatum", stDatum, "V"},
    {"RechNr", "Rechnungsnummer", stText, "V"},
    {"Gewicht", "Gewicht", stZahl, "V"},
    {"VolGew", "Volumengewicht", stZahl, "V"},
    {"Anzahl", "Anzahl Pakete", stZahl, "V"},
    {"LaengeCM", "Länge", stZahl, "V"},
    {"BreiteCM", "Breite", stZahl, "V"},
    {"HoeheCM", "Höhe", stZahl, "V"},
    {"WarenDM", "Warenwert", stZahl, "V"},
    {"TierWW", "Tierhandelswert", stZahl, "V"},
    {"DirektKfz", "Kfz Direktfahrt", stZahl, "V"},
    {"km", "Km Direktfahrt", stZahl, "V"},
    {"EKPreis", "EK-Preis", stZahl, "V"},
};

namespace {

// The first entry of each field box. The code recognises an unused row by index 0 or below, not by
// this text, so it has to stay in front.
const QString Nichts = QStringLiteral("Nichts...");
// The text goes into the SQL as it stands, and the position in this list is the index in the
// operator boxes. A further operator would also need its own case in TagBedingung, which turns
// operators on dates into day limits.
const QStringList Operatoren{QStringLiteral("="), QStringLiteral("<="), QStringLiteral(">="), QStringLiteral("<>")};

// The grid's columns: field and caption.
const QList<QPair<QString, QString>> &GridSpalten()
{
    // The names must match the column names or aliases of the SELECT in BtnStartClick, such as
    // Bemerk and AbholOrt. A selected column that is not listed here, such as LiefStation or
    // AuftrStation, is loaded but hidden in the grid.
    static const QList<QPair<QString, QString>> S{
        {"AuftrNR", "Versandschein"},
        {"RefAuftragNr", "Ref.-Auftrag"},
        {"SendArtNr", "Produkt"},
        {"AuftrDat", "Auftragsdatum"},
        {"FaNr", "Kd-Nr."},
        {"FaName", "Kunde"},
        {"LiefName", QString::fromUtf8("Empfängername")},
        {"LiefAdr", QString::fromUtf8("Straße")},
        {"LiefLand", "Land"},
        {"LiefPLZ", "PLZ"},
        {"LiefOrt", "Ort"},
        {"LiefDatAv", "Datum"},
        {"LiefZeitBis", "Termin"},
        {"Gewicht", "Gewicht"},
        {"Anzahl", "Anzahl"},
        {"ProjektNr", "Projekt Nr."},
        {"Bemerk", "Bemerk"},
        {"LiefAnweisung", "Lieferanweisung"},
        {"StatName", "Auslieferstation"},
        {"DatumAv", "Abholen am"},
        {"QOVStation", "Abholstation"},
        {"AbholOrt", "Abholadresse"},
    };
    return S;
}

// Compares without regard to case, since the same column is written AuftrNR here and AuftrNr
// elsewhere. An empty result is the sign for ZeigeErgebnisse to hide the column.
QString Caption(const QString &Feld)
{
    for (const auto &S : GridSpalten())
        if (S.first.compare(Feld, Qt::CaseInsensitive) == 0)
            return S.second;
    return QString();
}

void Meldung(const QString &Text) { ShowMessageBox(Text, mtError, mbCancel, 0); }

// A date typed in any of the usual ways; invalid when it is none.
QDate LeseDatum(const QString &Text)
{
    QString S = Text;
    // The short forms are first brought to day.month.year and then read strictly. What fails there
    // gets a second try with StrToDatumZeit, so callers have to test the result with isValid().
    if (NormDatumString(S, false)) {
        const QDate D = QDate::fromString(S, QStringLiteral("dd.MM.yyyy"));
        if (D.isValid())
            return D;
    }
    return StrToDatumZeit(Text).date();
}

// Buttons of one row: 138 wide, the first at the left edge, the last 139 from
// the right edge, the others in equal slots between them.
void LegeKnoepfe(QWidget *Panel, const QList<QPushButton *> &Knoepfe, int Links = 0)
{
    // Hidden buttons take no slot, so the rest of the row is spread anew without them.
    QList<QPushButton *> Sichtbar;
    for (QPushButton *B : Knoepfe)
        if (!B->isHidden())
            Sichtbar << B;
    const int n = int(Sichtbar.size());
    if (n == 0)
        return;
    const int W = Panel->width() - Links;
    const int H = Sichtbar.first()->sizeHint().height();
    const int Y = qMax(0, (Panel->height() - H) / 2);
    for (int i = 0; i < n; ++i) {
        int X = 1;
        if (n > 1 && i == n - 1)
            X = W - 139;
        else if (i > 0) {
            // Reached only with three or more buttons, so n - 2 is at least 1. With a panel 690
            // wide and three buttons the slot is 690 - 278 = 412, the middle button starts at 139
            // + (412 - 138) / 2 = 276 and the last one at 551.
            const double Slot = double(W - 139 - 139) / (n - 2);
            X = int(139 + Slot * (i - 1) + (Slot - 138) / 2);
        }
        Sichtbar.at(i)->setGeometry(Links + X, Y, 138, H);
    }
}

} // namespace

// What the grid shows of a hit: product and station names, German dates.
class TSuchAnzeige : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    // Works by field name instead of column number, so the order of the SELECT columns can change
    // without touching this method. The name comes from headerData with the UserRole.
    QVariant data(const QModelIndex &Index, int Role) const override
    {
        const QString Feld = headerData(Index.column(), Qt::Horizontal, Qt::UserRole).toString();
        if (Role == Qt::TextAlignmentRole) {
            const QVariant V = QIdentityProxyModel::data(Index, Qt::DisplayRole);
            // Numbers stand on the right. SendArtNr and QOVStation are numbers in the database
            // too, but the grid shows a name for them, so they stay on the left like text.
            const bool Zahl = V.typeId() == QMetaType::Int || V.typeId() == QMetaType::LongLong ||
                              V.typeId() == QMetaType::Double;
            return int((Zahl && Feld != "SendArtNr" && Feld != "QOVStation" ? Qt::AlignRight : Qt::AlignLeft) |
                       Qt::AlignVCenter);
        }
        if (Role != Qt::DisplayRole)
            return QIdentityProxyModel::data(Index, Role);
        const QVariant V = QIdentityProxyModel::data(Index, Qt::DisplayRole);
        if (V.isNull())
            return QString();
        if (Feld.compare("SendArtNr", Qt::CaseInsensitive) == 0)
            return GetSendArtName(V.toInt());
        // The grid asks for its cells again at each repaint, so a station name is looked up once
        // per number and then kept. A number without a name is kept as an empty text, which also
        // spares the repeated lookup.
        if (Feld.compare("QOVStation", Qt::CaseInsensitive) == 0) {
            const int Nr = V.toInt();
            auto It = FStationen.constFind(Nr);
            if (It != FStationen.constEnd())
                return *It;
            QString Name;
            if (DM)
                DM->GetStatName(Nr, Name);
            FStationen.insert(Nr, Name);
            return Name;
        }
        if (V.typeId() == QMetaType::QDateTime || V.typeId() == QMetaType::QDate)
            return V.toDate().toString(QStringLiteral("dd.MM.yyyy"));
        if (V.typeId() == QMetaType::QString) {
            // dates of SQLite come as text
            static const QRegularExpression Iso(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}( 00:00:00)?$"));
            // A text is turned round only if it is a bare day or a day at midnight; the first ten
            // characters hold the day. A text with another time of day, or any other text, passes
            // unchanged.
            if (Iso.match(V.toString()).hasMatch())
                return QDate::fromString(V.toString().left(10), Qt::ISODate).toString(QStringLiteral("dd.MM.yyyy"));
        }
        // Two decimals in German notation: 1234.5 becomes 1.234,50.
        if (V.typeId() == QMetaType::Double)
            return QLocale(QLocale::German).toString(V.toDouble(), 'f', 2);
        return V.toString();
    }
    // The UserRole gives the plain field name and the DisplayRole the German caption, or the field
    // name where no caption exists. data() depends on the first, so the two roles must stay apart.
    QVariant headerData(int Section, Qt::Orientation O, int Role) const override
    {
        const QVariant Feld = sourceModel() ? sourceModel()->headerData(Section, O, Qt::DisplayRole) : QVariant();
        if (O == Qt::Horizontal && Role == Qt::UserRole)
            return Feld;
        if (O == Qt::Horizontal && Role == Qt::DisplayRole) {
            const QString C = Caption(Feld.toString());
            return C.isEmpty() ? Feld : QVariant(C);
        }
        return QIdentityProxyModel::headerData(Section, O, Role);
    }

private:
    // Mutable because data() is const and still fills it. It lives as long as this proxy, so a new
    // search starts with fresh names.
    mutable QHash<int, QString> FStationen;
};

// Creates the widgets of the three pages, wires them and calls FormCreate last, because that fills
// boxes which must exist by then. The helpers create each widget with the dialog as parent; the
// layouts or the setParent calls below move it to its page or panel.
TFSucheAuftrag::TFSucheAuftrag(QWidget *Owner) : QDialog(Owner)
{
    setObjectName(QStringLiteral("FSucheAuftrag"));
    setWindowTitle(QString::fromUtf8("Suche nach Aufträgen"));
    PageControl1 = new QTabWidget(this);
    TabSheet1 = new QWidget;
    TabSheet1_2 = new QWidget;
    TabSheet2 = new QWidget;
    PageControl1->addTab(TabSheet1, QStringLiteral("Suchen nach..."));
    PageControl1->addTab(TabSheet1_2, QStringLiteral("Erweiterte Suche"));
    PageControl1->addTab(TabSheet2, QStringLiteral("Ergebnisse"));

    auto Edit = [this](const char *Name) {
        auto *E = new QLineEdit(this);
        E->setObjectName(QString::fromLatin1(Name));
        return E;
    };
    auto Box = [this](const char *Name, bool Editierbar) {
        auto *B = new QComboBox(this);
        B->setObjectName(QString::fromLatin1(Name));
        B->setEditable(Editierbar);
        // Text typed into an editable box serves as a criterion and must not become a new list
        // entry when Enter is pressed.
        B->setInsertPolicy(QComboBox::NoInsert);
        return B;
    };
    auto Knopf = [this](const char *Name, const QString &Text) {
        auto *B = new QPushButton(Text, this);
        B->setObjectName(QString::fromLatin1(Name));
        // Keeps Enter from pressing a button, because keyPressEvent uses that key to move to the
        // next field.
        B->setAutoDefault(false);
        return B;
    };

    // the first page
    EditVSNR = Edit("EditVSNR");
    edAuftragRef = Edit("edAuftragRef");
    EditDatum = Edit("EditDatum");
    EditDatumBis = Edit("EditDatumBis");
    BtnDate = Knopf("BtnDate", QStringLiteral("..."));
    BitBtn2 = Knopf("BitBtn2", QStringLiteral("..."));
    EdKdNr = Edit("EdKdNr");
    EdKunde = Edit("EdKunde");
    EditEmpf = Edit("EditEmpf");
    CBLiefLand = Box("CBLiefLand", true);
    EdLiefPLZ = Edit("EdLiefPLZ");
    EdLiefOrt = Edit("EdLiefOrt");
    CBLiefStat = Box("CBLiefStat", true);
    EditBem = Edit("EditBem");
    EdAnweisung = Edit("EdAnweisung");
    EditProjekt = Edit("EditProjekt");
    CBKuriere = Box("CBKuriere", false);
    CBAbholLand = Box("CBAbholLand", true);
    EdAbholPLZ = Edit("EdAbholPLZ");
    EdAbholOrt = Edit("EdAbholOrt");
    EdAbholDat = Edit("EdAbholDat");
    BitBtn1 = Knopf("BitBtn1", QStringLiteral("..."));
    CBAbholStat = Box("CBAbholStat", true);
    EditAuftragInfo = Edit("EditAuftragInfo");
    CBoxFixed = Box("CBoxFixed", false);
    CBoxFixed->addItems({QString(), QStringLiteral("Ja"), QStringLiteral("Nein")});

    // Takes up to four widgets and skips the null ones, so short rows can leave out the rest.
    auto Zeile = [](QWidget *A, QWidget *B = nullptr, QWidget *C = nullptr, QWidget *D = nullptr) {
        auto *L = new QHBoxLayout;
        for (QWidget *W : {A, B, C, D})
            if (W)
                L->addWidget(W);
        return L;
    };
    auto *Liefer = new QGroupBox(QStringLiteral("Auftrag / Lieferdaten"), TabSheet1);
    auto *F1 = new QFormLayout(Liefer);
    F1->addRow(QStringLiteral("Auftrag / Ref-Nr:"), Zeile(EditVSNR, edAuftragRef));
    F1->addRow(QStringLiteral("Auftragsdatum:"), Zeile(EditDatum, BtnDate, new QLabel(QStringLiteral("bis")), EditDatumBis));
    // The date row needs five widgets and Zeile takes four, so the second calendar button is
    // appended to the finished layout. The 1 is the row's position in F1; a row inserted above it
    // would have to raise this number.
    F1->itemAt(1, QFormLayout::FieldRole)->layout()->addWidget(BitBtn2);
    F1->addRow(QStringLiteral("Kd.-Nr / -Name"), Zeile(EdKdNr, EdKunde));
    F1->addRow(QString::fromUtf8("Empfänger:"), EditEmpf);
    F1->addRow(QStringLiteral("Land / PLZ:"), Zeile(CBLiefLand, EdLiefPLZ));
    F1->addRow(QStringLiteral("Ort:"), EdLiefOrt);
    F1->addRow(QStringLiteral("Lieferstation:"), CBLiefStat);
    F1->addRow(QStringLiteral("Bemerkung"), EditBem);
    F1->addRow(QStringLiteral("Anweisung:"), EdAnweisung);
    F1->addRow(QStringLiteral("Projekt-Nr.:"), EditProjekt);
    F1->addRow(QStringLiteral("Kurier"), CBKuriere);
    F1->addRow(QStringLiteral("Auftrag-Info"), EditAuftragInfo);
    F1->addRow(QString::fromUtf8("Geschützt"), CBoxFixed);
    auto *Abhol = new QGroupBox(QStringLiteral("Abholdaten"), TabSheet1);
    auto *F2 = new QFormLayout(Abhol);
    F2->addRow(QStringLiteral("Land / PLZ:"), Zeile(CBAbholLand, EdAbholPLZ));
    F2->addRow(QStringLiteral("Ort:"), EdAbholOrt);
    F2->addRow(QStringLiteral("Abholdatum:"), Zeile(EdAbholDat, BitBtn1));
    F2->addRow(QStringLiteral("Abholstation:"), CBAbholStat);
    auto *L1 = new QVBoxLayout(TabSheet1);
    L1->addWidget(Liefer);
    L1->addWidget(Abhol);
    auto *Teiltext = new QLabel(QString::fromUtf8("Texte werden auch als Teil gefunden: Wer \"reis\" sucht, findet "
                                                  "auch \"Reistorte\" und \"preiswert\"."),
                                TabSheet1);
    Teiltext->setObjectName(QStringLiteral("LabelTeiltext"));
    Teiltext->setWordWrap(true);
    L1->addWidget(Teiltext);
    L1->addStretch();

    // the extended search
    auto *G = new QGridLayout(TabSheet1_2);
    for (int i = 0; i < 5; ++i) {
        // The object names count from 1, the arrays from 0: cbFeld[0] is called cbFeld1.
        cbFeld[i] = Box(QStringLiteral("cbFeld%1").arg(i + 1).toLatin1().constData(), false);
        cbOper[i] = Box(QStringLiteral("cbOper%1").arg(i + 1).toLatin1().constData(), false);
        cbOper[i]->addItems(Operatoren);
        edSuch[i] = Edit(QStringLiteral("edSuch%1").arg(i + 1).toLatin1().constData());
        G->addWidget(cbFeld[i], i, 0);
        G->addWidget(cbOper[i], i, 1);
        G->addWidget(edSuch[i], i, 2);
        // The signal activated comes from a choice by the user, not from setCurrentIndex.
        // ResetErweiterteSuche can therefore reset the boxes without moving the focus.
        connect(cbFeld[i], &QComboBox::activated, this, [this, i] { cbFeldChange(i); });
    }
    auto *Hinweis = new QLabel(QStringLiteral("Wenn Sie bei Inhalt 'NULL' eingeben,\n"
                                              "können Sie in der Tabelle auf  ungesetzte\n"
                                              "Felder prüfen"),
                               TabSheet1_2);
    G->addWidget(Hinweis, 5, 0, 1, 3);
    G->setRowStretch(6, 1);

    // the results
    DBGrid1 = new QTableView(TabSheet2);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectItems);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setStyleSheet(QStringLiteral("QTableView { background: white; color: black; }"
                                          "QTableView::item:selected { background: yellow; color: black; }"));
    DBGrid1->horizontalHeader()->setSectionsClickable(true);
    // This panel has no layout; LegePanels sets the position of each button. Without the minimum
    // height the outer layout would have no size to go by and could squeeze the row flat.
    ResultPanel = new QWidget(TabSheet2);
    ResultPanel->setMinimumHeight(36);
    auto Nav = [this](const char *Name, const QString &Text) {
        auto *B = new QToolButton(ResultPanel);
        B->setObjectName(QString::fromLatin1(Name));
        B->setText(Text);
        return B;
    };
    NavFirst = Nav("NavFirst", QStringLiteral("|<"));
    NavPrior = Nav("NavPrior", QStringLiteral("<"));
    NavNext = Nav("NavNext", QStringLiteral(">"));
    NavLast = Nav("NavLast", QStringLiteral(">|"));
    BtnEdit = Knopf("BtnEdit", QStringLiteral("&Details"));
    BtnRefresh = Knopf("BtnRefresh", QStringLiteral("&Aktualisieren"));
    BtnDruck = Knopf("BtnDruck", QStringLiteral("Dr&ucken"));
    BtnClose = Knopf("BtnClose", QStringLiteral("&Ende"));
    BtnCalc = Knopf("BtnCalc", QStringLiteral("Neu berechnen"));
    // Knopf made these buttons children of the dialog. They have to become children of the panel
    // because LegePanels gives positions relative to it.
    for (QWidget *W : std::initializer_list<QWidget *>{BtnEdit, BtnRefresh, BtnDruck, BtnClose, BtnCalc})
        W->setParent(ResultPanel);
    auto *L2 = new QVBoxLayout(TabSheet2);
    L2->addWidget(DBGrid1, 1);
    L2->addWidget(ResultPanel);

    BottomPanel = new QWidget(this);
    BottomPanel->setMinimumHeight(36);
    BtnClear = Knopf("BtnClear", QStringLiteral("&Zurücksetzen"));
    BtnStart = Knopf("BtnStart", QStringLiteral("&Suche starten"));
    BtnClose2 = Knopf("BtnClose2", QStringLiteral("&Ende"));
    for (QWidget *W : {BtnClear, BtnStart, BtnClose2})
        W->setParent(BottomPanel);
    auto *L = new QVBoxLayout(this);
    L->addWidget(PageControl1, 1);
    L->addWidget(BottomPanel);

    connect(BtnStart, &QPushButton::clicked, this, [this] { BtnStartClick(); });
    connect(BtnClear, &QPushButton::clicked, this, [this] { BtnClearClick(); });
    connect(BtnClose2, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnClose, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnRefresh, &QPushButton::clicked, this, [this] { BtnRefreshClick(); });
    connect(BtnDruck, &QPushButton::clicked, this, [this] { BtnDruckClick(); });
    connect(BtnCalc, &QPushButton::clicked, this, [this] { BtnCalcClick(); });
    connect(BtnEdit, &QPushButton::clicked, this, [this] { DBGrid1DblClick(); });
    connect(BtnDate, &QPushButton::clicked, this, [this] { BtnDateClick(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(DBGrid1, &QTableView::doubleClicked, this, [this] { DBGrid1DblClick(); });
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int Spalte) { DBGrid1TitleClick(Spalte); });
    // The results use the whole width of the screen and the criteria pages a fixed one, so each
    // change of page adjusts the window.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] { FormResize(); });
    // Moves the current row: -2 is the first, -1 the previous, 1 the next and 2 the last hit. The
    // column is kept, and both ends stop the movement. Without a current cell the row counts as 0,
    // so 1 then leads to row 1.
    auto Gehe = [this](int Wohin) {
        if (!DBGrid1->model() || DBGrid1->model()->rowCount() == 0)
            return;
        QAbstractItemModel *M = DBGrid1->model();
        // Has to come before the row count is taken, since the model counts the rows read so far.
        // Without it the last row would be the end of the current page.
        if (Wohin == 2 && FModell)
            FModell->LeseRest(); // the rest in one read, not page by page
        const int Letzte = M->rowCount() - 1;
        const int Jetzt = qMax(0, DBGrid1->currentIndex().row());
        const int Ziel = Wohin == -2 ? 0 : Wohin == -1 ? qMax(0, Jetzt - 1) : Wohin == 1 ? qMin(Letzte, Jetzt + 1) : Letzte;
        DBGrid1->setCurrentIndex(M->index(Ziel, qMax(0, DBGrid1->currentIndex().column())));
    };
    connect(NavFirst, &QToolButton::clicked, this, [Gehe] { Gehe(-2); });
    connect(NavPrior, &QToolButton::clicked, this, [Gehe] { Gehe(-1); });
    connect(NavNext, &QToolButton::clicked, this, [Gehe] { Gehe(1); });
    connect(NavLast, &QToolButton::clicked, this, [Gehe] { Gehe(2); });
    // End and Ctrl+End go to the last hit, not to the last row read so far
    DBGrid1->installEventFilter(this);
    // The End key in eventFilter shares this function with the NavLast button.
    FZumEnde = Gehe;
    // The filter notices when a date field loses the focus and has it checked then. On the two
    // panels it reports a change of size.
    EditDatum->installEventFilter(this);
    EditDatumBis->installEventFilter(this);
    BottomPanel->installEventFilter(this);
    ResultPanel->installEventFilter(this);
    FormCreate();
}

TFSucheAuftrag::~TFSucheAuftrag()
{
    // FormDestroy: the query goes
    DBGrid1->setModel(nullptr);
    // The proxy goes while its source FModell still exists, since members are destroyed after this
    // body. The grid has been detached before, so it holds no pointer to the deleted proxy.
    delete FAnzeige;
}

// Puts the window into its starting state: no results, empty criteria and lists read from the
// database. The constructor calls it once. Without DM the country and station lists stay empty,
// but the window still opens.
void TFSucheAuftrag::FormCreate()
{
    ResetErweiterteSuche();
    ZeigeErgebnisse(false);
    CBKuriere->clear();
    // The empty first entry means no restriction by carrier; BtnStartClick adds the condition from
    // index 1 on.
    CBKuriere->addItem(QString());
    // Offers only carriers whose number shares a bit with KurierMaske. The number travels as item
    // data, so the search does not depend on the text shown.
    for (const KurierRec &K : KurierListe)
        if (K.KuNr & KurierMaske)
            CBKuriere->addItem(K.Kuerzel, K.KuNr);
    CBKuriere->setMaxVisibleItems(qMax(1, CBKuriere->count()));
    CBKuriere->setCurrentIndex(0);
    EditVSNR->setMaxLength(12);
    // BtnCalcClick tests the same condition again before it works; a change has to be made in both
    // places. LegePanels leaves no gap where the button is hidden.
    BtnCalc->setVisible(EigeneStatNr == 7 && AktMaStatus >= 5);
    SortFeld.clear();
    SortAbsteigend = false;
    PageControl1->setCurrentWidget(TabSheet1);
    if (DM) {
        CBLiefLand->addItems(DM->LandKennListe);
        CBAbholLand->addItems(DM->LandKennListe);
        auto Q = SqlRun::EigeneQuery(*DM);
        QStringList Stationen;
        if (DM->ExecSQL(QStringLiteral("SELECT StatName FROM Station ORDER BY StatName"),
                        QStringLiteral("Fehler beim Lesen der Stationen:"), Q.get(), true)) {
            for (Q->First(); !Q->Eof(); Q->Next())
                Stationen << Q->Fields(0).AsString();
            Q->Close();
        }
        CBLiefStat->addItems(Stationen);
        CBAbholStat->addItems(Stationen);
    }
    // A combo box selects its first entry as soon as an empty list is filled. Without this reset
    // the first country and station would count as criteria of a search the user never filled in.
    for (QComboBox *B : {CBLiefLand, CBAbholLand, CBLiefStat, CBAbholStat}) {
        B->setCurrentIndex(-1);
        B->clearEditText();
    }
    EditAuftragInfo->setEnabled(true);
}

// Used at the start and by BtnClearClick. The field lists are built anew from SuchFelder, with the
// unused entry in front, and the operator starts unselected.
void TFSucheAuftrag::ResetErweiterteSuche()
{
    QStringList Felder{Nichts};
    for (const TabRec &T : SuchFelder)
        Felder << QString::fromUtf8(T.Anzeige);
    for (int i = 0; i < 5; ++i) {
        cbFeld[i]->clear();
        cbFeld[i]->addItems(Felder);
        cbFeld[i]->setCurrentIndex(0);
        cbOper[i]->setCurrentIndex(-1);
        edSuch[i]->clear();
    }
    // Returns to the empty carrier entry. At the first call from FormCreate the box has no entries
    // yet, so the index has to be -1 then.
    CBKuriere->setCurrentIndex(CBKuriere->count() > 0 ? 0 : -1);
}

// Choosing the unused entry also drops the value, so no text stays behind in a row that no longer
// counts. The focus then moves on in tab order.
void TFSucheAuftrag::cbFeldChange(int Zeile)
{
    if (cbFeld[Zeile]->currentIndex() <= 0)
        edSuch[Zeile]->clear();
    cbFeld[Zeile]->nextInFocusChain()->setFocus();
}

// Keeps a value for the query and returns its placeholder, so typed text does not become part of
// the SQL. The first value is stored as p1 and returned as :p1. Name and value are stored as a
// pair, so it does not matter in which order a long expression evaluates several calls. The
// counter and Werte have to be reset together.
QString TFSucheAuftrag::Param(const QVariant &Wert)
{
    const QString Name = QStringLiteral("p%1").arg(++FParamNr);
    Werte.insert(Name, Wert);
    return QLatin1Char(':') + Name;
}

// The first condition gets WHERE, later ones AND. Empty text is ignored, so the results of the
// builders can be passed on untested. A condition with OR has to bring its own brackets, since AND
// binds more tightly.
void TFSucheAuftrag::AddBedingung(const QString &Bedingung)
{
    if (Bedingung.isEmpty())
        return;
    SqlWhere += (SqlWhere.isEmpty() ? QStringLiteral("WHERE ") : QStringLiteral(" AND ")) + Bedingung;
}

// Returns the condition without adding it, despite its name; the caller passes it to AddBedingung
// or builds it into a subquery. For LiefName and "reis" it gives UPPER (LiefName) LIKE :p1 with p1
// = %REIS%. Both sides are in capitals, so case plays no part.
QString TFSucheAuftrag::AddLikeBedingungen(const QString &Spalte, const QString &Wert)
{
    if (Wert.trimmed().isEmpty())
        return QString();
    // any part of the text matches; blanks around the value belong to the pattern
    return QStringLiteral("UPPER (") + Spalte + QStringLiteral(") LIKE ") +
           Param(QLatin1Char('%') + Wert.toUpper() + QLatin1Char('%'));
}

// An empty or unreadable entry gives no condition. A readable one is also written back to the
// field in the usual form, so the user sees which day was understood.
QString TFSucheAuftrag::MakeDatumBedingung(const QString &Spalte, const QString &Operator, QLineEdit *Edit)
{
    if (Edit->text().trimmed().isEmpty())
        return QString();
    const QDate D = LeseDatum(Edit->text());
    if (!D.isValid())
        return QString();
    Edit->setText(FmtDatum(D));
    return TagBedingung(Spalte, Operator, D);
}

QString TFSucheAuftrag::TagBedingung(const QString &Spalte, const QString &Operator, const QDate &D)
{
    // a day is the whole day, whatever time the column carries
    const QDateTime Beginn(D, QTime(0, 0)), Danach(D.addDays(1), QTime(0, 0));
    // The limit is midnight of the following day and is itself excluded. Up to the 5th thus means
    // before the 6th at 0:00, and an order from the 5th at 15:30 is still found.
    if (Operator == QLatin1String("<="))
        return Spalte + QStringLiteral(" < ") + Param(Danach);
    if (Operator == QLatin1String("="))
        return QLatin1Char('(') + Spalte + QStringLiteral(" >= ") + Param(Beginn) + QStringLiteral(" AND ") + Spalte +
               QStringLiteral(" < ") + Param(Danach) + QLatin1Char(')');
    // The brackets are needed because this text is later joined to others with AND, which would
    // otherwise take hold of only one half of the OR.
    if (Operator == QLatin1String("<>"))
        return QLatin1Char('(') + Spalte + QStringLiteral(" < ") + Param(Beginn) + QStringLiteral(" OR ") + Spalte +
               QStringLiteral(" >= ") + Param(Danach) + QLatin1Char(')');
    // Here the start of the day is the right limit as it stands: from the 5th on includes the 5th
    // at 0:00. With the operators in use this is the case for >=.
    return Spalte + QLatin1Char(' ') + Operator + QLatin1Char(' ') + Param(Beginn);
}

// Accepts a station number or a name. Digits are taken as the number without a lookup; other text
// must equal a StatName exactly. An empty box, an unknown name or a failed lookup gives no
// condition.
QString TFSucheAuftrag::MakeStationBedingung(const QString &Spalte, QComboBox *Box)
{
    const QString Text = Box->currentText().trimmed();
    if (Text.isEmpty())
        return QString();
    static const QRegularExpression Ziffern(QStringLiteral("^\\d+$"));
    if (Ziffern.match(Text).hasMatch())
        return Spalte + QStringLiteral(" = ") + Param(Text.toInt());
    if (!DM)
        return QString();
    auto Q = SqlRun::EigeneQuery(*DM);
    if (!DM->ExecSQL(QStringLiteral("SELECT StatNr FROM Station WHERE StatName = :Name"), QString(), Q.get(), true,
                     {{QStringLiteral("Name"), Text}}) ||
        Q->Eof())
        return QString();
    const int Nr = Q->Fields(0).AsInteger();
    Q->Close();
    return Spalte + QStringLiteral(" = ") + Param(Nr);
}

// Returns false after an error message, which stops the whole search. True with an empty Kriterium
// means that the row is not in use; a row needs both a field and an operator to count.
bool TFSucheAuftrag::AddErweitertesKriterium(int Zeile, QString &Kriterium)
{
    Kriterium.clear();
    if (cbFeld[Zeile]->currentIndex() <= 0 || cbOper[Zeile]->currentIndex() < 0)
        return true;
    QString Wert = edSuch[Zeile]->text();
    // Switches to the extended page before setting the focus, because the search can be started
    // from the first page, where the empty field would not be visible.
    if (Wert.trimmed().isEmpty()) {
        PageControl1->setCurrentWidget(TabSheet1_2);
        edSuch[Zeile]->setFocus();
        Meldung(QStringLiteral("Sie müssen ein Suchkriterium eingeben."));
        return false;
    }
    const TabRec *Eintrag = nullptr;
    // The box holds captions, so the entry is found by its caption again. It supplies the column,
    // the alias and the type that decides how the value is read.
    for (const TabRec &T : SuchFelder)
        if (QString::fromUtf8(T.Anzeige) == cbFeld[Zeile]->currentText())
            Eintrag = &T;
    if (!Eintrag)
        return true;
    const QString Spalte = QString::fromLatin1(Eintrag->Tabelle) + QLatin1Char('.') + QString::fromLatin1(Eintrag->Feld);
    const QString Operator = Operatoren.at(cbOper[Zeile]->currentIndex());
    // NULL cannot be found with a comparison operator, so the word becomes an SQL test of its own.
    // With = it looks for unset fields, with each of the other three operators for set ones. It
    // works for all field types because it comes before the value is converted.
    if (Wert.trimmed().toUpper() == QLatin1String("NULL")) {
        Kriterium = Spalte + (Operator == QLatin1String("=") ? QStringLiteral(" IS ") : QStringLiteral(" IS NOT ")) +
                    QStringLiteral(" NULL ");
        return true;
    }
    QVariant Gebunden;
    switch (Eintrag->Typ) {
    case stDatum: {
        const QDate D = LeseDatum(Wert);
        if (!D.isValid()) {
            Meldung(QString::fromUtf8("'%1' ist kein gültiges Datum").arg(Wert));
            return false;
        }
        // TagBedingung stores its values itself, so the shared line after the switch must not be
        // reached from here.
        Kriterium = TagBedingung(Spalte, Operator, D);
        return true;
    }
    case stZahl: {
        // Turns the German decimal comma into a point: 12,5 is read as 12.5. A thousands point is
        // not understood: 1.234,5 becomes 1.234.5 and is refused with the message.
        Wert.replace(QLatin1Char(','), QLatin1Char('.'));
        edSuch[Zeile]->setText(Wert);
        bool Ok = false;
        const double Zahl = Wert.trimmed().toDouble(&Ok);
        if (!Ok) {
            Meldung(QString::fromUtf8("'%1' ist kein gültiger Gleitkommawert").arg(Wert));
            return false;
        }
        Gebunden = Zahl;
        break;
    }
    // Compared as a whole with the chosen operator, unlike the texts on the first page, which are
    // also found as a part.
    case stText: Gebunden = Wert; break;
    }
    Kriterium = Spalte + QLatin1Char(' ') + Operator + QLatin1Char(' ') + Param(Gebunden);
    return true;
}

// Joins the used rows with AND and stops at the first invalid one, so a single message appears.
// The rows store their values in Werte through Param, so Werte has to be emptied before this call
// and not after it.
bool TFSucheAuftrag::BaueErweiterteSuche(QString &Kriterien)
{
    Kriterien.clear();
    for (int i = 0; i < 5; ++i) {
        QString K;
        if (!AddErweitertesKriterium(i, K))
            return false;
        if (!K.isEmpty())
            Kriterien += (Kriterien.isEmpty() ? QString() : QStringLiteral(" AND ")) + K;
    }
    return true;
}

// Checks the input, builds the parts of the query and runs it. The extended rows and the customer
// number come first, so a typing error ends the search while the old results are still on show.
void TFSucheAuftrag::BtnStartClick()
{
    Werte.clear();
    FParamNr = 0;
    QString Erweitert;
    if (!BaueErweiterteSuche(Erweitert))
        return;
    // the customer number must be one
    QVariant KdNr;
    if (!EdKdNr->text().trimmed().isEmpty()) {
        bool Ok = false;
        const int Nr = EdKdNr->text().trimmed().toInt(&Ok);
        if (!Ok) {
            Meldung(QString::fromUtf8("'%1' ist kein gültiger Integerwert").arg(EdKdNr->text()));
            return;
        }
        KdNr = Nr;
    }
    // A new search starts in the order of the order numbers. With SortFeld empty, the first click
    // on any column sorts upwards.
    SortFeld.clear();
    SortAbsteigend = false;
    SqlSelect = QStringLiteral(
        "SELECT V.AuftrNR, V.RefAuftragNr, V.SendArtNr, V.AuftrDat, V.FaNr, V.FaName, V.LiefName, V.LiefAdr, "
        "V.LiefLand, V.LiefPLZ, V.LiefOrt, V.LiefDatAv, V.LiefZeitBis, V.Gewicht, V.Anzahl, V.ProjektNr, "
        "V.Bemerkung AS Bemerk, V.LiefAnweisung, V.LiefStation, S.StatName, A.QOVStation, A.DatumAv, "
        "V.AuftrStation,  CASE A.Land    WHEN NULL THEN \"\"    ELSE A.Land + \"-\" + A.PLZ + \" \" + A.Ort  END "
        "AS AbholOrt ");
    // pick-up criteria: only orders with a pick-up address
    const bool Abhol = !EdAbholDat->text().trimmed().isEmpty() || !CBAbholLand->currentText().trimmed().isEmpty() ||
                       !EdAbholPLZ->text().trimmed().isEmpty() || !EdAbholOrt->text().trimmed().isEmpty() ||
                       !CBAbholStat->currentText().trimmed().isEmpty();
    // LEFT OUTER keeps orders without a station or a pick-up address and leaves those columns
    // null. The aliases V, S and A are used by the SELECT, by SuchFelder and by the conditions
    // below.
    SqlFrom = QStringLiteral("FROM Vorgang V LEFT OUTER JOIN Station S ON (StatNr = LiefStation)") +
              (Abhol ? QStringLiteral(" INNER ") : QStringLiteral(" LEFT OUTER ")) +
              QStringLiteral(" JOIN AbholAdr A ON (V.AuftrNr = A.VScheinNr) ");
    SqlWhere.clear();
    SqlOrder = QStringLiteral("ORDER BY V.AuftrNr");
    // The old hits are closed before the conditions change. Query1 builds its query from the same
    // strings, so an open result must not stay beside new ones. The results also remain closed if
    // the user answers no below.
    ZeigeErgebnisse(false);

    AddBedingung(MakeDatumBedingung(QStringLiteral("AuftrDat"), QStringLiteral(">="), EditDatum));
    AddBedingung(MakeDatumBedingung(QStringLiteral("AuftrDat"), QStringLiteral("<="), EditDatumBis));
    AddBedingung(MakeDatumBedingung(QStringLiteral("DatumAv"), QStringLiteral("="), EdAbholDat));
    if (KdNr.isValid())
        AddBedingung(QStringLiteral("FaNr = ") + Param(KdNr));
    AddBedingung(MakeStationBedingung(QStringLiteral("LiefStation"), CBLiefStat));
    AddBedingung(MakeStationBedingung(QStringLiteral("QOVStation"), CBAbholStat));
    if (CBKuriere->currentIndex() > 0)
        AddBedingung(QStringLiteral(" KurierID = ") + Param(CBKuriere->currentData().toInt()));
    // The rows are already joined with AND, so the text goes in as one condition. If no row is
    // used it is empty and is skipped.
    AddBedingung(Erweitert);
    AddBedingung(AddLikeBedingungen(QStringLiteral("V.AuftrNr"), EditVSNR->text()));
    AddBedingung(AddLikeBedingungen(QStringLiteral("RefAuftragNr"), edAuftragRef->text()));
    AddBedingung(AddLikeBedingungen(QStringLiteral("FaName"), EdKunde->text()));
    AddBedingung(AddLikeBedingungen(QStringLiteral("LiefName"), EditEmpf->text()));
    AddBedingung(AddLikeBedingungen(QStringLiteral("LiefLand"), CBLiefLand->currentText()));
    AddBedingung(AddLikeBedingungen(QStringLiteral("LiefPLZ"), EdLiefPLZ->text()));
    AddBedingung(AddLikeBedingungen(QStringLiteral("LiefOrt"), EdLiefOrt->text()));
    AddBedingung(AddLikeBedingungen(QStringLiteral("V.Bemerkung"), EditBem->text()));
    AddBedingung(AddLikeBedingungen(QStringLiteral("LiefAnweisung"), EdAnweisung->text()));
    AddBedingung(AddLikeBedingungen(QStringLiteral("ProjektNr"), EditProjekt->text()));
    AddBedingung(AddLikeBedingungen(QStringLiteral("Land"), CBAbholLand->currentText()));
    AddBedingung(AddLikeBedingungen(QStringLiteral("PLZ"), EdAbholPLZ->text()));
    AddBedingung(AddLikeBedingungen(QStringLiteral("Ort"), EdAbholOrt->text()));
    // With the empty entry neither branch applies, and both kinds of order are found.
    if (CBoxFixed->currentText() == QLatin1String("Ja"))
        AddBedingung(AddLikeBedingungen(QStringLiteral("Fixed"), QStringLiteral("1")));
    else if (CBoxFixed->currentText() == QLatin1String("Nein"))
        AddBedingung(AddLikeBedingungen(QStringLiteral("Fixed"), QStringLiteral("0")));
    // the order notes: an order with several notes is still one hit
    const QString Info = AddLikeBedingungen(QStringLiteral("I.Bemerkung"), EditAuftragInfo->text());
    if (!Info.isEmpty())
        AddBedingung(QStringLiteral("EXISTS (SELECT 1 FROM VorgangInfo I WHERE I.AuftrNr = V.AuftrNr AND ") + Info +
                     QLatin1Char(')'));

    // The question comes only if no criterion led to a condition; the first operand keeps the
    // message box from opening otherwise.
    if (SqlWhere.isEmpty() &&
        ShowMessageBox(QString::fromUtf8("Möchten Sie wirklich den gesamten Auftragsbestand durchsuchen ?"),
                       mtConfirmation, mbYes | mbNo, 0) != mrYes)
        return;
    SucheAusfuehren();
}

// Runs the stored strings with the stored values and replaces the results. It builds no conditions
// itself, so refreshing and sorting repeat the last search even if the fields have been changed
// since.
void TFSucheAuftrag::SucheAusfuehren()
{
    DBGrid1->setVisible(false);
    // Lets the hidden grid take effect on screen before the query blocks the window.
    QApplication::processEvents();
    ZeigeErgebnisse(false);
    FQuery1.reset();
    const QString Sql = SqlSelect + QLatin1Char('\n') + SqlFrom + QLatin1Char('\n') + SqlWhere + QLatin1Char('\n') + SqlOrder;
    try {
        // Thrown inside the try so that a missing database is reported in the same way as a failed
        // query.
        if (!DM)
            throw EDatabaseError(QStringLiteral("Keine Datenbank"));
        std::unique_ptr<TSeitenModell> M = SqlRun::OeffneSeiten(*DM, Sql, Werte);
        // Without hits the results page stays hidden and the user remains with the criteria.
        if (M->Leer()) {
            ShowMessageBox(QString::fromUtf8("Keine Übereinstimmung mit den gewählten Daten gefunden !"),
                           mtInformation, mbOK, 0);
        } else {
            // The model has to be stored first, because ZeigeErgebnisse reads FModell to set up
            // the grid.
            FModell = std::move(M);
            ZeigeErgebnisse(true);
        }
    } catch (const EDatabaseError &E) {
        SqlRun::ZeigeFehler(QStringLiteral("Fehler bei der Suche:"), E.Message(), false);
    }
    DBGrid1->setVisible(true);
}

// Opens or closes the results page. Closing works from the outside in: first the grid lets go of
// the proxy, then the proxy is deleted, then the model it reads from. It may be called when
// nothing is open, as FormCreate does.
void TFSucheAuftrag::ZeigeErgebnisse(bool Ja)
{
    if (!Ja) {
        DBGrid1->setModel(nullptr);
        delete FAnzeige;
        FAnzeige = nullptr;
        FModell.reset();
        FQuery1.reset();
        PageControl1->setTabVisible(PageControl1->indexOf(TabSheet2), false);
        return;
    }
    FAnzeige = new TSuchAnzeige(this);
    FAnzeige->setSourceModel(FModell.get());
    DBGrid1->setModel(FAnzeige);
    // every caption fits its column, also in bold while the column holds the current cell
    QFont Fett = DBGrid1->horizontalHeader()->font();
    Fett.setBold(true);
    const QFontMetrics Titel(Fett);
    for (int c = 0; c < FModell->columnCount(); ++c) {
        const QString Feld = FModell->FieldNames().at(c);
        // The order number of the station and similar columns without a caption stay available to
        // the code but out of sight.
        DBGrid1->setColumnHidden(c, Caption(Feld).isEmpty());
        // The width never shrinks. A caption that measures 90 in bold asks for 114; a column
        // already 120 wide keeps its 120.
        DBGrid1->setColumnWidth(c, std::max(DBGrid1->columnWidth(c), Titel.horizontalAdvance(Caption(Feld)) + 24));
    }
    DBGrid1->setCurrentIndex(FAnzeige->index(0, 0));
    // The page has to be visible before it can become the current one. The change of page then
    // widens the window through FormResize.
    PageControl1->setTabVisible(PageControl1->indexOf(TabSheet2), true);
    PageControl1->setCurrentWidget(TabSheet2);
}

// Opens a full query over the same hits for printing and recalculating, as these walk through a
// TQuery and not through the paged model. It is opened once and kept until the results close. The
// result is null without open results, without a database or after an error; the caller does not
// own it.
TQuery *TFSucheAuftrag::Query1()
{
    if (!ErgebnisOffen() || !DM)
        return nullptr;
    if (!FQuery1) {
        FQuery1 = SqlRun::EigeneQuery(*DM);
        const QString Sql =
            SqlSelect + QLatin1Char('\n') + SqlFrom + QLatin1Char('\n') + SqlWhere + QLatin1Char('\n') + SqlOrder;
        if (!DM->ExecSQL(Sql, QStringLiteral("Fehler bei der Suche:"), FQuery1.get(), true, Werte)) {
            FQuery1.reset();
            return nullptr;
        }
    }
    return FQuery1.get();
}

void TFSucheAuftrag::BtnRefreshClick()
{
    // Before the first search there is no stored query, and the button does nothing.
    if (!SqlSelect.isEmpty())
        SucheAusfuehren();
}

// An index outside the columns, or a missing model, gives an empty name, which DBGrid1TitleClick
// takes as nothing to sort.
QString TFSucheAuftrag::SpaltenFeld(int Spalte) const
{
    return FModell && Spalte >= 0 && Spalte < FModell->FieldNames().size() ? FModell->FieldNames().at(Spalte)
                                                                           : QString();
}

void TFSucheAuftrag::DBGrid1TitleClick(int Spalte)
{
    QString Feld = SpaltenFeld(Spalte);
    if (Feld.isEmpty())
        return;
    // The qualified name is also what SortFeld keeps, so a second click on the column compares
    // equal and reverses the order.
    if (Feld.compare(QLatin1String("AuftrNr"), Qt::CaseInsensitive) == 0)
        Feld = QStringLiteral("V.AuftrNr");
    // The same column again turns the direction, another column starts upwards. For Gewicht the
    // first click gives ORDER BY Gewicht, the second ORDER BY Gewicht DESC, the third upwards
    // again.
    if (Feld.compare(SortFeld, Qt::CaseInsensitive) == 0)
        SortAbsteigend = !SortAbsteigend;
    else {
        SortFeld = Feld;
        SortAbsteigend = false;
    }
    SqlOrder = QStringLiteral(" ORDER BY ") + SortFeld + (SortAbsteigend ? QStringLiteral(" DESC") : QString());
    const QString Merke = SortFeld;
    const bool Ab = SortAbsteigend;
    SucheAusfuehren();
    SortFeld = Merke;
    SortAbsteigend = Ab;
}

void TFSucheAuftrag::DBGrid1DblClick()
{
    if (!FModell || !DBGrid1->currentIndex().isValid())
        return;
    // The current index belongs to the proxy, but the row can be used on FModell directly because
    // an identity proxy keeps the rows in place.
    const QString AuftrNr = FModell->Value(DBGrid1->currentIndex().row(), QStringLiteral("AuftrNR")).toString();
    try {
        // the kept order window, with the hit as its preset
        if (!FAuftrag)
            FAuftrag = new TFAuftrag(nullptr);
        FAuftrag->VorgabeAuftrNr = AuftrNr;
        FAuftrag->ShowModal();
    } catch (const std::exception &E) {
        Meldung(QString::fromUtf8(E.what()));
    }
    BtnRefresh->setFocus();
}

void TFSucheAuftrag::BtnDruckClick()
{
    TQuery *Q = Query1();
    if (!Q)
        return;
    // The report lives on the stack of this method and is given the query, which stays the
    // property of this window.
    TFRepSuchAuftrag Rep;
    Rep.PrepareReport(true, false, Q, QString(), 0, true, false, 0, false, false);
    Rep.QuickRep1.Preview();
}

void TFSucheAuftrag::BtnCalcClick()
{
    // Tests the right once more, so the method does not rely on the button being hidden.
    if (!(EigeneStatNr == 7 && AktMaStatus >= 5)) {
        ShowMessageBox(QStringLiteral("Sie haben nicht die erforderliche Berechtigung !"), mtInformation, mbCancel, 0);
        return;
    }
    if (ShowMessageBox(QStringLiteral("Jetzt alle Aufträge neu berechnen ?"), mtConfirmation, mbYes | mbNo, 0) != mrYes)
        return;
    TQuery *Q = Query1();
    if (!Q || !DM)
        return;
    for (Q->First(); !Q->Eof(); Q->Next()) {
        TVorgang V;
        // An order that can no longer be loaded is passed over, and the run goes on with the next
        // one.
        if (!DM->LoadTVorgang(Q->FieldByName(QStringLiteral("AuftrNR")).AsString(), V))
            continue;
        // Orders whose invoice is already printed keep their price.
        if (!V.Rech_Gedruckt)
            DM->BerechneVorgangPreis(V, 1, true, false, true);
    }
    Q->First();
    if (FAnzeige)
        DBGrid1->setCurrentIndex(FAnzeige->index(0, 0));
}

// An empty field is valid, since the date is optional. An unreadable date brings the focus back
// and returns false; a readable one is rewritten in the usual form.
bool TFSucheAuftrag::PruefeDatumEdit(QLineEdit *Edit)
{
    if (Edit->text().trimmed().isEmpty())
        return true;
    const QDate D = LeseDatum(Edit->text());
    if (!D.isValid()) {
        ShowMessageBox(QStringLiteral("Ungültiges Datum !"), mtInformation, mbOK, 0);
        Edit->setFocus();
        return false;
    }
    Edit->setText(FmtDatum(D));
    return true;
}

// Leaving a filled start date sets the end date to the same day, so the search covers that single
// day until the user enters a later end. A range is therefore entered from left to right.
bool TFSucheAuftrag::EditDatumExit()
{
    if (!PruefeDatumEdit(EditDatum))
        return false;
    if (!EditDatum->text().isEmpty())
        EditDatumBis->setText(EditDatum->text());
    return true;
}

bool TFSucheAuftrag::EditDatumBisExit() { return PruefeDatumEdit(EditDatumBis); }

void TFSucheAuftrag::Kalender(QLineEdit *Edit, bool VonDatum)
{
    // Uses the shared calendar if there is one. Otherwise a temporary one is created, and this
    // pointer removes it at the end of the method, whichever way that is left.
    std::unique_ptr<TFKalend> Eigenes;
    TFKalend *K = FKalend;
    if (!K) {
        Eigenes = std::make_unique<TFKalend>(this);
        K = Eigenes.get();
    }
    const QDate D = LeseDatum(Edit->text());
    K->SetCalendarDate(D.isValid() ? D : Heute());
    if (K->ShowModal() != QDialog::Accepted)
        return;
    Edit->setText(FmtDatum(K->Datum.date()));
    // The end date follows only if it is missing or would lie before the start. With the 10th
    // chosen, an end on the 5th moves to the 10th, while one on the 20th stays.
    if (VonDatum) {
        const QDate Bis = LeseDatum(EditDatumBis->text());
        if (!Bis.isValid() || Bis < K->Datum.date())
            EditDatumBis->setText(Edit->text());
    }
}

void TFSucheAuftrag::BtnDateClick() { Kalender(EditDatum, true); }
void TFSucheAuftrag::BitBtn2Click() { Kalender(EditDatumBis, false); }
void TFSucheAuftrag::BitBtn1Click() { Kalender(EdAbholDat, false); }

// Clears all fields and boxes of the window by type, so a new criterion field needs no entry here.
// ResetErweiterteSuche has to come afterwards, because the general loop also takes away the
// selected first entries of the field boxes and of the carrier box.
void TFSucheAuftrag::BtnClearClick()
{
    for (QLineEdit *E : findChildren<QLineEdit *>())
        E->clear();
    for (QComboBox *B : findChildren<QComboBox *>()) {
        B->setCurrentIndex(-1);
        if (B->isEditable())
            B->clearEditText();
    }
    ResetErweiterteSuche();
    if (PageControl1->currentWidget() == TabSheet2) {
        PageControl1->setCurrentWidget(TabSheet1);
        EditVSNR->setFocus();
    }
}

// Collects what the window needs to know from its children: panel sizes, the End key in the grid
// and the leaving of the date fields.
bool TFSucheAuftrag::eventFilter(QObject *O, QEvent *E)
{
    if (E->type() == QEvent::Resize && (O == BottomPanel || O == ResultPanel))
        LegePanels();
    if (O == DBGrid1 && E->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(E)->key() == Qt::Key_End &&
        FZumEnde) {
        // Returning true keeps the grid from handling the key as well, which would go to the end
        // of its row or of the rows read so far.
        FZumEnde(2);
        return true;
    }
    // The event is passed on afterwards, since the line edit itself has to learn that it lost the
    // focus.
    if (E->type() == QEvent::FocusOut) {
        if (O == EditDatum)
            EditDatumExit();
        else if (O == EditDatumBis)
            EditDatumBisExit();
    }
    return QDialog::eventFilter(O, E);
}

// Enter moves to the next field, as in the other direction of a form filled by keyboard, and is
// not passed to QDialog. Other keys go on, so Escape still closes the window.
void TFSucheAuftrag::keyPressEvent(QKeyEvent *E)
{
    if (E->key() == Qt::Key_Return || E->key() == Qt::Key_Enter) {
        focusNextChild();
        E->accept();
        return;
    }
    QDialog::keyPressEvent(E);
}

void TFSucheAuftrag::resizeEvent(QResizeEvent *E)
{
    QDialog::resizeEvent(E);
    LegePanels();
}

// Places the buttons of both rows by hand, since the panels have no layouts. It runs again
// whenever the window or one of the panels changes its size.
void TFSucheAuftrag::LegePanels()
{
    LegeKnoepfe(BottomPanel, {BtnClear, BtnStart, BtnClose2});
    // the navigator at the left of the results' row, BtnCalc to its right, then the buttons
    int X = 1;
    // The four buttons end at 1 + 4 * 28 = 113. With BtnCalc, which starts at 117, X becomes 217
    // and the other buttons share the space from 221 on; without it they start from 117.
    for (QToolButton *B : {NavFirst, NavPrior, NavNext, NavLast}) {
        B->setGeometry(X, 4, 28, 26);
        X += 28;
    }
    if (!BtnCalc->isHidden()) {
        BtnCalc->setGeometry(X + 4, 4, 100, 26);
        X += 104;
    }
    LegeKnoepfe(ResultPanel, {BtnEdit, BtnRefresh, BtnDruck, BtnClose}, X + 4);
}

// Sets the width and horizontal position for the current page and keeps the height and the
// vertical position. The results row has its own close button, so the bottom row can go there.
void TFSucheAuftrag::FormResize()
{
    const QScreen *S = screen() ? screen() : QGuiApplication::primaryScreen();
    const QRect Frei = S ? S->availableGeometry() : QRect(0, 0, 1024, 768);
    if (PageControl1->currentWidget() == TabSheet2) {
        BottomPanel->hide();
        setGeometry(Frei.left(), y(), Frei.width(), height());
    } else {
        BottomPanel->show();
        const int B = 690;
        // Centres the window in the free area of the screen: with 1920 free it starts 615 from the
        // left edge.
        setGeometry(Frei.left() + (Frei.width() - B) / 2, y(), B, height());
    }
}

int TFSucheAuftrag::ShowModal()
{
    // Sets the height first, at most 700, because FormResize takes over whatever height it finds.
    resize(690, qMin(700, sizeHint().height() + 40));
    FormResize();
    DialogSeam::DialogRecord Rec;
    Rec.kind = QStringLiteral("TFSucheAuftrag");
    Rec.caption = windowTitle();
    return DialogSeam::Exec(this, Rec);
}

// The window exists for one call only, so each opening starts with empty criteria and the current
// lists.
void ShowSucheAuftrag()
{
    TFSucheAuftrag F;
    F.ShowModal();
}
