#include "shipping/UManifest.h"
#include "shipping/BoardBausteine.h"

#include "base/Dialoge.h"
#include "base/Farben.h"
#include "base/Msgdlg.h"
#include "base/NV_Datum.h"
#include "base/UKalend.h"
#include "data/AllgFunktionen.h"
#include "data/Globals.h"
#include "data/LokaleIni.h"
#include "data/SqlRun.h"
#include "data/TDM.h"
#include "platform/controls/EntryController.h"
#include "platform/dialogs/DialogSeam.h"
#include "platform/report/QuickRep.h"
#include "shipping/GefahrGut1.h"
#include "shipping/UMaLiefFahrerWahl.h"
#include "data/shipping/VersandEinstellungen.h"
#include "shipping/VersandFenster.h"

#include <QApplication>
#include <QButtonGroup>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSplitter>
#include <QSplitterHandle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

TFManifest *FManifest = nullptr;

namespace {

const QColor Maroon(128, 0, 0);
const QColor Hervorgehoben(234, 59, 174);

using Board::Knopf;
using Board::Werkzeug;

} // namespace

// ---------------------------------------------------------------- model and drawing

QVariant TAbholModell::data(const QModelIndex &Index, int Role) const
{
    if (!Index.isValid() || Index.row() >= Abholungen.size())
        return {};
    if (Role == Qt::DisplayRole || Role == Qt::AccessibleTextRole)
        return Abholungen[Index.row()].FaName;
    return {};
}

QString TAbholDelegate::Zeitfenster(const TManAbholRec &R)
{
    return R.ZeitVon.time().toString("hh:mm") + " - " + R.ZeitBis.time().toString("hh:mm");
}

QSize TAbholDelegate::sizeHint(const QStyleOptionViewItem &Opt, const QModelIndex &) const
{
    return QSize(Opt.rect.width() > 0 ? Opt.rect.width() : 700, 46);
}

void TAbholDelegate::paint(QPainter *P, const QStyleOptionViewItem &Opt, const QModelIndex &Index) const
{
    if (Index.row() >= FModell->Abholungen.size())
        return;
    if (BeimZeichnen)
        BeimZeichnen();
    const TManAbholRec &R = FModell->Abholungen[Index.row()];
    const bool Gewaehlt = Opt.state & (QStyle::State_Selected | QStyle::State_HasFocus);
    const bool Markiert = R.Art2 & 16;
    QColor Schrift = FModell->Warteschlange ? Qt::black : (R.Erledigt ? QColor(0, 128, 0) : (Markiert ? Qt::white : Qt::red));
    QColor Grund = Markiert ? Hervorgehoben : Qt::white;
    if (Gewaehlt) {
        Grund = Highlight.isValid() ? Highlight : Opt.palette.highlight().color();
        Schrift = Markiert ? Hervorgehoben : Opt.palette.highlightedText().color();
    }
    const QRect Z = Opt.rect;
    P->save();
    P->fillRect(Z, Grund);
    P->setPen(Schrift);
    auto Text = [&](int x, int y, int Groesse, bool Fett, const QString &T) {
        QFont F = Opt.font;
        F.setPointSize(Groesse);
        F.setBold(Fett);
        P->setFont(F);
        P->drawText(QPoint(Z.left() + x, Z.top() + y + QFontMetrics(F).ascent()), T);
    };
    const int *M = Mass.Wert;
    Text(1, M[5], M[9], true, R.FaName);
    Text(200, M[5], M[9], true, R.FaAdr);
    Text(450, M[5], M[8], true, Zeitfenster(R));
    const bool Fett = Gewaehlt;
    Text(480, M[6], M[10], Fett, R.Fahrzeug.isEmpty() ? QStringLiteral("PKW") : R.Fahrzeug);
    if (!R.FaTel.isEmpty())
        Text(570, M[5], M[11], Fett, R.FaTel);
    Text(1, M[6], M[10], Fett, R.Ansprech);
    Text(1, M[7], M[10], Fett, R.Bemerkung);
    Text(200, M[6], M[10], Fett, R.FaLand + "-" + R.FaPLZ + " " + R.FaOrt);
    if (R.Angelegt.isValid())
        Text(570, M[6], M[10], Fett, R.Angelegt.time().toString("hh:mm:ss"));
    if (R.FaNr > 98999)
        Text(450, M[7], M[10], Fett, "Pickup " + R.PickupName);
    Text(200, M[7], M[10], Fett, R.KdBestell);
    P->setPen(QColor(192, 192, 192));
    P->drawLine(Z.bottomLeft(), Z.bottomRight());
    P->restore();
}

// ---------------------------------------------------------------- the window

TFManifest::TFManifest(QWidget *Owner) : QDialog(Owner)
{
    setObjectName("FManifest");
    setWindowTitle("Fahrermanifest - Abholen");
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);

    PanelTitel = new QFrame(this);
    SetzeHintergrund(PanelTitel, Maroon);
    LabelTitel = new QLabel("Fahrermanifest - Abholen", PanelTitel);
    QFont TF = LabelTitel->font();
    TF.setBold(true);
    TF.setPointSize(12);
    LabelTitel->setFont(TF);
    SetzeSchriftFarbe(LabelTitel, Farben::Weiss);
    LabelAktiv = new QLabel(PanelTitel);
    LabelAktiv->setObjectName("LabelAktiv");
    SetzeSchriftFarbe(LabelAktiv, Farben::Weiss);
    auto *TitelLayout = new QHBoxLayout(PanelTitel);
    TitelLayout->addWidget(LabelTitel, 1, Qt::AlignCenter);
    TitelLayout->addWidget(LabelAktiv);

    BtnDrucken = Knopf(this, "BtnDrucken", "Drucken");
    BtnEdit = Knopf(this, "BtnEdit", "Ändern");
    RadioErledigt = new QGroupBox("Erledigt", this);
    RadioErledigt->setObjectName("RadioErledigt");
    RadioJa = new QRadioButton("Ja", RadioErledigt);
    RadioNein = new QRadioButton("Nein", RadioErledigt);
    RadioNein->setChecked(true);
    auto *RadioLayout = new QHBoxLayout(RadioErledigt);
    RadioLayout->addWidget(RadioJa);
    RadioLayout->addWidget(RadioNein);
    BtnAuftrag = Knopf(this, "BtnAuftrag", "Auftragsbear.");
    BtnGefahrgut = Knopf(this, "BtnGefahrgut", "Gefahrgut");
    BtnAbholung = Knopf(this, "BtnAbholung", "Abholung");
    BtnNeu = Knopf(this, "BtnNeu", "Neu");
    BitBtnChange = Knopf(this, "BitBtnChange", "Ändern");
    BtnLoeschen = Knopf(this, "BtnLoeschen", "Löschen");
    BitBtnTglAbhol = Knopf(this, "BitBtnTglAbhol", "Tägliche Abholung");
    SetzeSchriftFarbe(BitBtnTglAbhol, QColor(Qt::red));
    BtnBeenden = Knopf(this, "BtnBeenden", "Beenden");

    PanelFahrer = new QFrame(this);
    PanelFahrer->setFrameShape(QFrame::StyledPanel);
    LabelFahrer = new QLabel("Fahrer", PanelFahrer);
    LabelFahrer->setObjectName("LabelFahrer");
    EditFahrer = new QLineEdit(PanelFahrer);
    EditFahrer->setObjectName("EditFahrer");
    EditFahrer->setReadOnly(true);
    BtnFahrerWahl = Werkzeug(PanelFahrer, "BtnFahrerWahl", "...", "Fahrer auswählen");
    EditDatum = new QLineEdit(PanelFahrer);
    EditDatum->setObjectName("EditDatum");
    EditDatum->setReadOnly(true);
    EditDatum->setMaximumWidth(100);
    BtnDatum = Werkzeug(PanelFahrer, "BtnDatum", "...", "Datum auswählen");
    BtnRunter = Werkzeug(PanelFahrer, "BtnRunter", "▼");
    BtnHoch = Werkzeug(PanelFahrer, "BtnHoch", "▲");
    Board::Blaetterknoepfe(PanelFahrer, "BtnFahrer", BtnFahrerErster, BtnFahrerVoriger, BtnFahrerNaechster,
                           BtnFahrerLetzter);
    auto *FahrerLayout = new QHBoxLayout(PanelFahrer);
    FahrerLayout->setContentsMargins(4, 2, 4, 2);
    FahrerLayout->addWidget(LabelFahrer);
    FahrerLayout->addWidget(EditFahrer, 1);
    for (QWidget *W : std::initializer_list<QWidget *>{BtnFahrerWahl, EditDatum, BtnDatum, BtnRunter, BtnHoch,
                                                       BtnFahrerErster, BtnFahrerVoriger, BtnFahrerNaechster,
                                                       BtnFahrerLetzter})
        FahrerLayout->addWidget(W);
    FahrerGrid = Board::Liste(this, "FahrerGrid");

    PanelWarte = new QFrame(this);
    PanelWarte->setFrameShape(QFrame::StyledPanel);
    PanelWarte->setCursor(Qt::SplitVCursor);
    LabelWarte = new QLabel("Warteschlange", PanelWarte);
    LabelWarte->setObjectName("LabelWarte");
    BtnEinfuegen = Werkzeug(PanelWarte, "BtnEinfuegen", "▲", "Abholung dem Fahrer zuweisen");
    BtnEntfernen = Werkzeug(PanelWarte, "BtnEntfernen", "▼", "Abholung in die Warteschlange");
    BtnPreis = Werkzeug(PanelWarte, "BtnPreis", "Preis");
    Board::Blaetterknoepfe(PanelWarte, "BtnWarte", BtnWarteErster, BtnWarteVoriger, BtnWarteNaechster,
                           BtnWarteLetzter);
    auto *WarteLayout = new QHBoxLayout(PanelWarte);
    WarteLayout->setContentsMargins(4, 2, 4, 2);
    WarteLayout->addWidget(LabelWarte, 1);
    for (QWidget *W : std::initializer_list<QWidget *>{BtnEinfuegen, BtnEntfernen, BtnPreis, BtnWarteErster,
                                                       BtnWarteVoriger, BtnWarteNaechster, BtnWarteLetzter})
        WarteLayout->addWidget(W);
    WarteGrid = Board::Liste(this, "WarteGrid");

    QWidget *Oben = Board::Haelfte(this, PanelFahrer, FahrerGrid);
    QWidget *Unten = Board::Haelfte(this, PanelWarte, WarteGrid);
    Splitter = new QSplitter(Qt::Vertical, this);
    Splitter->addWidget(Oben);
    Splitter->addWidget(Unten);
    Splitter->setChildrenCollapsible(false);
    Splitter->handle(1)->installEventFilter(this);

    PopupMenu = new QMenu(this);
    ItemKarte = PopupMenu->addAction("Ort auf Karte zeigen ");
    PopupMenu->setDefaultAction(ItemKarte);
    auto *Route = PopupMenu->addAction("Route erstellen");
    PopupMenu->addSeparator();
    auto *Zurueck = PopupMenu->addAction("&zurück");
    connect(ItemKarte, &QAction::triggered, this, &TFManifest::ItemKarteClick);
    connect(Route, &QAction::triggered, this, &TFManifest::ItemRouteClick);
    connect(Zurueck, &QAction::triggered, this, &TFManifest::ItemZurueckClick);

    auto *Spalte = new QVBoxLayout;
    for (QWidget *W : std::initializer_list<QWidget *>{BtnDrucken, BtnEdit, RadioErledigt, BtnAuftrag, BtnGefahrgut,
                                                       BtnAbholung})
        Spalte->addWidget(W);
    Spalte->addStretch();
    for (QWidget *W : std::initializer_list<QWidget *>{BtnNeu, BitBtnChange, BtnLoeschen, BitBtnTglAbhol})
        Spalte->addWidget(W);
    Spalte->addStretch();
    Spalte->addWidget(BtnBeenden);
    auto *Mitte = new QHBoxLayout;
    Mitte->addLayout(Spalte);
    Mitte->addWidget(Splitter, 1);
    auto *Haupt = new QVBoxLayout(this);
    Haupt->setContentsMargins(2, 2, 2, 2);
    Haupt->addWidget(PanelTitel);
    Haupt->addLayout(Mitte, 1);
    resize(1000, 700);

    Timer = new QTimer(this);
    TimerStart = new QTimer(this);
    TimerStart->setSingleShot(true);
    TimerStart->setInterval(100);
    FahrerModell = new TAbholModell(false, this);
    WarteModell = new TAbholModell(true, this);
    FormCreate();
    FahrerDelegate = new TAbholDelegate(FahrerModell, Mass, this);
    WarteDelegate = new TAbholDelegate(WarteModell, Mass, this);
    if (ManifestHighlight != 0)
        FahrerDelegate->Highlight = WarteDelegate->Highlight =
            QColor(ManifestHighlight & 0xFF, (ManifestHighlight >> 8) & 0xFF, (ManifestHighlight >> 16) & 0xFF);
    FahrerDelegate->BeimZeichnen = WarteDelegate->BeimZeichnen = [this] { Leerlauf = false; };
    FahrerGrid->setModel(FahrerModell);
    FahrerGrid->setItemDelegate(FahrerDelegate);
    WarteGrid->setModel(WarteModell);
    WarteGrid->setItemDelegate(WarteDelegate);
    Controller = new TEntryController(this);
    Controller->EnterDrueckt = false;

    connect(Timer, &QTimer::timeout, this, &TFManifest::TimerTimer);
    connect(TimerStart, &QTimer::timeout, this, [this] {
        if (OptSkalieren)
            setWindowState(windowState() | Qt::WindowMaximized);
    });
    connect(BtnFahrerWahl, &QToolButton::clicked, this, &TFManifest::BtnFahrerWahlClick);
    connect(BtnDatum, &QToolButton::clicked, this, &TFManifest::BtnDatumClick);
    connect(BtnAuftrag, &QPushButton::clicked, this, &TFManifest::BtnAuftragClick);
    connect(BtnGefahrgut, &QPushButton::clicked, this, &TFManifest::BtnGefahrgutClick);
    connect(BtnPreis, &QToolButton::clicked, this, &TFManifest::BtnPreisClick);
    connect(FahrerGrid, &QListView::clicked, this, &TFManifest::FahrerGridClick);
    connect(BtnDrucken, &QPushButton::clicked, this, &TFManifest::BtnDruckenClick);
    connect(BtnEdit, &QPushButton::clicked, this, [this] { AendereAnfahrt(true); });
    connect(BitBtnChange, &QPushButton::clicked, this, [this] { AendereAnfahrt(false); });
    connect(BtnNeu, &QPushButton::clicked, this, &TFManifest::BtnNeuClick);
    connect(BtnLoeschen, &QPushButton::clicked, this, &TFManifest::BtnLoeschenClick);
    connect(BtnAbholung, &QPushButton::clicked, this, &TFManifest::BtnAbholungClick);
    connect(BitBtnTglAbhol, &QPushButton::clicked, this, &TFManifest::BitBtnTglAbholClick);
    connect(BtnEinfuegen, &QToolButton::clicked, this, [this] { ZuweiseAbholung(true); });
    connect(BtnEntfernen, &QToolButton::clicked, this, [this] { ZuweiseAbholung(false); });
    connect(WarteGrid, &QListView::doubleClicked, this, [this] { ZuweiseAbholung(true); });
    connect(FahrerGrid, &QListView::doubleClicked, this, [this] { ZuweiseAbholung(false); });
    connect(BtnHoch, &QToolButton::clicked, this, [this] { VerschiebeReihenfolge(true); });
    connect(BtnRunter, &QToolButton::clicked, this, [this] { VerschiebeReihenfolge(false); });
    connect(RadioJa, &QRadioButton::clicked, this, [this] { RadioErledigtClick(true); });
    connect(RadioNein, &QRadioButton::clicked, this, [this] { RadioErledigtClick(false); });
    connect(BtnBeenden, &QPushButton::clicked, this, [this] { done(mrCancel); });
    for (QListView *G : {FahrerGrid, WarteGrid})
        connect(G, &QListView::customContextMenuRequested, this,
                [this, G](const QPoint &P) { GridKontextMenue(G, P); });
    Board::Blaettere(this, FahrerGrid, {BtnFahrerErster, BtnFahrerVoriger, BtnFahrerNaechster, BtnFahrerLetzter});
    Board::Blaettere(this, WarteGrid, {BtnWarteErster, BtnWarteVoriger, BtnWarteNaechster, BtnWarteLetzter});
}

void TFManifest::FormCreate()
{
    ScaleFormToScreen(this);
    const QScreen *S = screen() ? screen() : QGuiApplication::primaryScreen();
    const int Breite = S ? S->size().width() : 1024;
    int *M = Mass.Wert;
    if (Breite > 800) {
        M[6] = 17;
        M[7] = 29;
        M[9] = 11;
        M[10] = 8;
    } else {
        M[5] = 1;
        M[6] = 18;
        M[7] = 31;
        M[9] = 11;
        M[10] = 8;
        PanelTitel->setFixedHeight(32);
        PanelFahrer->setFixedHeight(26);
        PanelWarte->setFixedHeight(26);
        for (QWidget *W : std::initializer_list<QWidget *>{BtnHoch, BtnRunter, BtnDatum, BtnFahrerWahl, EditDatum,
                                                           EditFahrer})
            W->setFixedHeight(24);
    }
    if (OptSkalieren) {
        M[6] = 17;
        M[7] = 29;
        M[9] = 10;
        M[10] = 7;
    }
    Leerlauf = true;
    Ladend = false;
}

void TFManifest::FormShow()
{
    Aktivitaet.clear();
    LabelAktiv->clear();
    const int Halb = std::max(1, Splitter->height() / 2);
    Splitter->setSizes({Halb, Halb});
    FahrerGrid->setFocus();
    Arbeitsdatum = Heute();
    EditDatum->setText(FmtDatum(Arbeitsdatum));
    for (QWidget *W : std::initializer_list<QWidget *>{BtnHoch, BtnRunter, BtnEinfuegen, BtnEntfernen, BtnDrucken})
        W->setVisible(true);
    // placeholder trips of a single question mark
    DM->ExecSQL("Delete From Abholen Where FaName = :Platzhalter", "Fehler beim Löschen der Platzhalter:",
                &DM->TmpQuery, false, {{"Platzhalter", "?"}});
    PruefeTglAbholung();
    TimerStart->start();
    FahrerNr = -1;
    FahrerName.clear();
    if (DM->ExecSQL("SELECT MaNr, MaName  FROM Mitarbei  WHERE MaStellung = 2  ORDER BY MaName", "Suche Fahrer",
                    &DM->TmpQuery, true)) {
        if (!DM->TmpQuery.IsEmpty()) {
            FahrerNr = DM->TmpQuery.FieldByName("MaNr").AsInteger();
            FahrerName = DM->TmpQuery.FieldByName("MaName").AsString();
        }
        DM->TmpQuery.Close();
    }
    EditFahrer->setText(FahrerName);
    LadeBeide();
    WaehleErsteOffene();
    Timer->setInterval(std::max(1, ManifestInterval));
    Timer->start();
}

void TFManifest::FormClose()
{
    Timer->stop();
    TimerStart->stop();
    FahrerModell->Setze({});
    WarteModell->Setze({});
}

int TFManifest::ShowModal()
{
    FormShow();
    DialogSeam::DialogRecord Rec;
    Rec.kind = "TFManifest";
    Rec.caption = windowTitle();
    const int Res = DialogSeam::Exec(this, Rec);
    FormClose();
    return Res;
}

void TFManifest::PruefeTglAbholung()
{
    BitBtnTglAbhol->hide();
    QDate Datum = Heute().addDays(-1);
    try {
        SqlRun::Oeffne(DM->TmpQuery, "SELECT Abhol FROM Setting");
        if (!DM->TmpQuery.IsEmpty())
            Datum = DM->TmpQuery.FieldByName("Abhol").AsDateTime().date();
        DM->TmpQuery.Close();
    } catch (const EDatabaseError &) {
        DM->TmpQuery.Close();
    }
    BitBtnTglAbhol->setVisible(Datum != Heute());
}

// ---------------------------------------------------------------- loading

QString TFManifest::ListenTitel(const QString &Name, int Anzahl)
{
    return Name + " " + (Anzahl == 1 ? QStringLiteral("(Eine Anfahrt)") : "(" + FormatFloat("#,##0", Anzahl) + ")");
}

void TFManifest::ZeigeNavigation(bool Fahrer, int Anzahl)
{
    // a list of its own per branch: an initializer_list picked with ?: would
    // point into an array that dies with the expression
    const QList<QWidget *> Knoepfe = Fahrer ? QList<QWidget *>{BtnFahrerErster, BtnFahrerVoriger, BtnFahrerNaechster,
                                                               BtnFahrerLetzter, RadioErledigt}
                                            : QList<QWidget *>{BtnWarteErster, BtnWarteVoriger, BtnWarteNaechster,
                                                               BtnWarteLetzter};
    for (QWidget *W : Knoepfe)
        W->setVisible(Anzahl > 0);
}

void TFManifest::LadeAbholungen(bool Fahrer)
{
    QListView *Grid = Fahrer ? FahrerGrid : WarteGrid;
    TAbholModell *Modell = Fahrer ? FahrerModell : WarteModell;
    const int Nummer = Fahrer ? FahrerNr : 0;
    // the selected trip and a neighbour
    int Gewaehlt = 0, Nachbar = 0;
    const int Zeile = Grid->currentIndex().isValid() ? Grid->currentIndex().row() : -1;
    const auto &Alt = Modell->Abholungen;
    if (Zeile >= 0 && Zeile < Alt.size()) {
        Gewaehlt = Alt[Zeile].Nr;
        if (Zeile + 1 < Alt.size())
            Nachbar = Alt[Zeile + 1].Nr;
        else if (Zeile >= 2)
            Nachbar = Alt[Zeile - 1].Nr;
    }
    Ladend = true;
    TManAbholung Neu;
    const QVariantMap W{{"Fahrer", Nummer},
                        {"Von", QDateTime(Arbeitsdatum, QTime(0, 0))},
                        {"Bis", QDateTime(Arbeitsdatum.addDays(1), QTime(0, 0))}};
    const QString Wo = " FROM Abholen  WHERE FahrerNr = :Fahrer AND   Dat >= :Von AND Dat < :Bis";
    QHash<int, QString> Fahrzeuge, Stationen;
    auto Q = SqlRun::EigeneQuery(*DM);
    try {
        SqlRun::Oeffne(*Q, "SELECT COUNT(*) AS Res " + Wo, W);
        const int Anzahl = Q->IsEmpty() ? 0 : Q->FieldByName("Res").AsInteger();
        Neu.reserve(Anzahl);
        SqlRun::Oeffne(*Q, "SELECT * " + Wo + (Nummer != 0 ? " ORDER BY FahrerReiheNr" : " ORDER BY ZeitBis, FaName"),
                       W);
        for (Q->First(); !Q->Eof(); Q->Next()) {
            auto S = [&Q](const char *F) { return Q->FieldByName(F).AsString(); };
            auto I = [&Q](const char *F) { return Q->FieldByName(F).AsInteger(); };
            auto D = [&Q](const char *F) { return Q->FieldByName(F).AsDateTime(); };
            TManAbholRec R;
            R.Nr = I("Nr");
            R.AuftrNr = S("AuftrNr");
            R.Dat = D("Dat");
            R.FaNr = I("FaNr");
            R.FaName = S("FaName");
            R.FaLand = S("FaLand");
            R.FaPLZ = S("FaPLZ");
            R.FaOrt = S("FaOrt");
            R.FaAdr = S("FaAdr");
            R.FaTel = S("FaTel");
            R.AbholAdrNr = I("AbholAdrNr");
            R.FahrerNr = I("FahrerNr");
            R.FahrerReiheNr = I("FahrerReiheNr");
            R.ZeitVon = D("ZeitVon");
            R.ZeitBis = D("ZeitBis");
            R.Erledigt = Q->FieldByName("Erledigt").AsBoolean();
            R.Ansprech = S("Ansprech");
            R.ZuArtId = I("ZuArtId");
            R.Bemerkung = S("Bemerkung");
            R.Angelegt = D("Angelegt");
            R.KdBestell = S("KdBestell");
            R.Art2 = I("Art2");
            Neu.push_back(R);
        }
        Q->Close();
        for (TManAbholRec &R : Neu) {
            if (!Fahrzeuge.contains(R.ZuArtId)) {
                QString Bez;
                DM->GetKfzBezeichnung(R.ZuArtId, Bez);
                Fahrzeuge.insert(R.ZuArtId, Bez);
            }
            R.Fahrzeug = Fahrzeuge.value(R.ZuArtId);
            if (R.FaNr > 98999) {
                if (!Stationen.contains(R.FaNr)) {
                    QString Name;
                    DM->GetFaName(R.FaNr, Name);
                    Stationen.insert(R.FaNr, Name);
                }
                R.PickupName = Stationen.value(R.FaNr);
            }
        }
    } catch (const EDatabaseError &e) {
        Q->Close();
        Ladend = false;
        Modell->Setze({});
        ShowMessageBox("Fehler beim Öffnen der Abholungen:\r\n" + e.Message(), mtError, mbOK);
        (Fahrer ? LabelFahrer : LabelWarte)->setText(ListenTitel(Fahrer ? "Fahrer" : "Warteschlange", 0));
        ZeigeNavigation(Fahrer, 0);
        return;
    }
    Modell->Setze(Neu);
    int Ziel = -1;
    for (int i = 0; i < Neu.size() && Ziel < 0; ++i)
        if (Gewaehlt != 0 && Neu[i].Nr == Gewaehlt)
            Ziel = i;
    for (int i = 0; i < Neu.size() && Ziel < 0; ++i)
        if (Nachbar != 0 && Neu[i].Nr == Nachbar)
            Ziel = i;
    if (Ziel >= 0)
        Grid->setCurrentIndex(Modell->index(Ziel, 0));
    Ladend = false;
    (Fahrer ? LabelFahrer : LabelWarte)->setText(ListenTitel(Fahrer ? "Fahrer" : "Warteschlange", Neu.size()));
    ZeigeNavigation(Fahrer, Neu.size());
}

void TFManifest::LadeBeide()
{
    LadeAbholungen(true);
    LadeAbholungen(false);
}

void TFManifest::WaehleErsteOffene()
{
    const auto &A = FahrerModell->Abholungen;
    int i = 0;
    while (i < A.size() && A[i].Erledigt)
        ++i;
    if (i < A.size())
        FahrerGrid->setCurrentIndex(FahrerModell->index(i, 0));
    FahrerGridClick();
}

void TFManifest::TimerTimer()
{
    Timer->stop();
    if (Leerlauf && !Ladend) {
        TManifestAktiv A(this, 'T');
        try {
            LadeBeide();
        } catch (const std::exception &e) {
            ShowMessageBox(QString::fromUtf8(e.what()), mtError, mbOK);
        }
    }
    Leerlauf = true;
    Timer->start();
}

void TFManifest::Push(QChar Buchstabe)
{
    Aktivitaet.prepend(Buchstabe);
    LabelAktiv->setText(Aktivitaet.left(1));
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TFManifest::Pop()
{
    if (Aktivitaet.size() < 2) {
        Aktivitaet.clear();
        LabelAktiv->clear();
    } else {
        Aktivitaet.remove(0, 1);
        LabelAktiv->setText(Aktivitaet.left(1));
    }
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

int TFManifest::FahrerZeile() const
{
    const QModelIndex I = FahrerGrid->currentIndex();
    return I.isValid() && I.row() < FahrerModell->Abholungen.size() ? I.row() : -1;
}

int TFManifest::WarteZeile() const
{
    const QModelIndex I = WarteGrid->currentIndex();
    return I.isValid() && I.row() < WarteModell->Abholungen.size() ? I.row() : -1;
}

// ---------------------------------------------------------------- driver and date

void TFManifest::BtnFahrerWahlClick()
{
    TManifestAktiv A(this, 'M');
    int Nr = FahrerNr;
    QString Name = FahrerName;
    if (!SelectAbholFahrer(Nr, Name))
        return;
    FahrerNr = Nr;
    FahrerName = Name;
    EditFahrer->setText(FahrerName);
    FahrerGrid->setCurrentIndex(QModelIndex());
    LadeBeide();
    WaehleErsteOffene();
}

void TFManifest::BtnDatumClick()
{
    TManifestAktiv A(this, 'M');
    QDate Gezeigt = QDate::fromString(EditDatum->text(), "dd.MM.yyyy");
    if (!Gezeigt.isValid())
        Gezeigt = Heute();
    TFKalend *K = FKalend;
    std::unique_ptr<TFKalend> Eigener;
    if (!K) {
        Eigener = std::make_unique<TFKalend>(this);
        K = Eigener.get();
    }
    K->SetCalendarDate(Gezeigt);
    if (K->ShowModal() == mrOk && K->Datum.isValid())
        EditDatum->setText(FmtDatum(K->Datum.date()));
    EditDatumExit();
}

void TFManifest::EditDatumExit()
{
    QDate D = QDate::fromString(EditDatum->text(), "dd.MM.yyyy");
    if (!D.isValid())
        D = Heute();
    if (D < Heute()) {
        ShowMessageBox("Das ausgewählte Datum darf nicht in der Vergangenheit liegen!", mtError, mbOK);
        D = Heute();
    }
    SetzeDatum(D);
}

void TFManifest::SetzeDatum(const QDate &D)
{
    Arbeitsdatum = D;
    EditDatum->setText(FmtDatum(D));
    const bool HeuteGezeigt = D == Heute();
    for (QWidget *W : std::initializer_list<QWidget *>{BtnHoch, BtnRunter, BtnEinfuegen, BtnEntfernen, BtnDrucken})
        W->setVisible(HeuteGezeigt);
    LadeBeide();
    WaehleErsteOffene();
}

void TFManifest::FahrerGridClick()
{
    const int Z = FahrerZeile();
    const bool Erledigt = Z >= 0 && FahrerModell->Abholungen[Z].Erledigt;
    (Erledigt ? RadioJa : RadioNein)->setChecked(true);
}

// ---------------------------------------------------------------- other windows

void TFManifest::BtnAuftragClick()
{
    TManifestAktiv A(this, 'E');
    AuftragsBearbeitung();
}

void TFManifest::BtnGefahrgutClick()
{
    TManifestAktiv A(this, 'E');
    ShowGefahrGut();
}

void TFManifest::BtnPreisClick()
{
    TManifestAktiv A(this, 'E');
    PreisInformation();
}

// ---------------------------------------------------------------- splitter

bool TFManifest::eventFilter(QObject *Obj, QEvent *Ev)
{
    if (Obj == Splitter->handle(1)) {
        const auto Teile = {static_cast<QWidget *>(PanelFahrer), static_cast<QWidget *>(LabelWarte),
                            static_cast<QWidget *>(BtnEinfuegen), static_cast<QWidget *>(BtnEntfernen),
                            static_cast<QWidget *>(BtnPreis)};
        if (Ev->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent *>(Ev)->buttons() == Qt::LeftButton &&
            static_cast<QMouseEvent *>(Ev)->modifiers() == Qt::NoModifier) {
            FSplitterZieht = true;
            for (QWidget *W : Teile)
                W->setVisible(false);
        } else if (Ev->type() == QEvent::MouseButtonRelease && FSplitterZieht) {
            FSplitterZieht = false;
            for (QWidget *W : Teile)
                W->setVisible(true);
            // whole rows fill the upper part
            QList<int> Groessen = Splitter->sizes();
            const int Kopf = PanelFahrer->sizeHint().height();
            const int Reihe = 46 + 2;
            const int Minimum = 2 * Kopf + 2 * 46 + Mass.Wert[12];
            int Oben = std::max(Minimum, Groessen[0]);
            Oben = Kopf + ((Oben - Kopf + Reihe - 1) / Reihe) * Reihe;
            const int Summe = Groessen[0] + Groessen[1];
            Splitter->setSizes({std::min(Oben, Summe - Kopf), std::max(Kopf, Summe - Oben)});
        }
    }
    return QDialog::eventFilter(Obj, Ev);
}

// ---------------------------------------------------------------- opening

QWidget *CreateManifestWindow()
{
    FManifest = new TFManifest(nullptr);
    return FManifest;
}
