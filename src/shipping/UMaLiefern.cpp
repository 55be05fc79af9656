#include "shipping/UMaLiefern.h"
#include "shipping/BoardBausteine.h"

#include "base/Dialoge.h"
#include "base/Farben.h"
#include "base/Msgdlg.h"
#include "base/NV_Dateien.h"
#include "base/NV_Datum.h"
#include "base/UKalend.h"
#include "data/AllgFunktionen.h"
#include "data/Globals.h"
#include "data/LokaleIni.h"
#include "data/SqlRun.h"
#include "data/TDM.h"
#include "data/exchange/ReplStempel.h"
#include "data/orders/SchreibHilfen.h"
#include "data/orders/VorgangStore.h"
#include "platform/controls/EntryController.h"
#include "platform/dialogs/DialogSeam.h"
#include "platform/report/QuickRep.h"
#include "shipping/UMaLiefFahrerWahl.h"
#include "shipping/UMaLiefern1.h"
#include "shipping/USubAuswahl.h"
#include "data/shipping/VersandEinstellungen.h"
#include "shipping/VersandFenster.h"

#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSplitter>
#include <QSplitterHandle>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

TFMaLiefern *FMaLiefern = nullptr;

std::function<bool(const QString &)> KartenOeffnen = [](const QString &Url) {
    return QDesktopServices::openUrl(QUrl::fromEncoded(Url.toLatin1(), QUrl::TolerantMode));
};

TTimerPause::TTimerPause(QTimer *Timer) : FTimer(Timer), FLief(Timer && Timer->isActive())
{
    if (FTimer)
        FTimer->stop();
}

TTimerPause::~TTimerPause()
{
    if (FTimer && FLief)
        FTimer->start();
}

namespace {

const QColor TitelFarbe(0, 0, 0);

using Board::Knopf;
using Board::Werkzeug;

} // namespace

TFMaLiefern::TFMaLiefern(QWidget *Owner) : QDialog(Owner)
{
    setObjectName("FMaLiefern");
    setWindowTitle("Fahrermanifest - Liefern");
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    for (TQuery *Q : {&QueryFahrer, &QueryWarte}) {
        Q->SetDatabaseName(DM->DatabaseTWName);
        Q->SetUpdateTable("Liefern");
        Q->SetKeyFields({"Nr"});
        // rows go by their number: the last writer wins
        Q->SetUpdateMode(upWhereKeyOnly);
    }

    PanelTitel = new QFrame(this);
    SetzeHintergrund(PanelTitel, TitelFarbe);
    LabelTitel = new QLabel("Fahrermanifest - Liefern", PanelTitel);
    QFont TF = LabelTitel->font();
    TF.setBold(true);
    TF.setPointSize(12);
    LabelTitel->setFont(TF);
    SetzeSchriftFarbe(LabelTitel, Farben::Weiss);
    LabelDatum = new QLabel(PanelTitel);
    LabelDatum->setObjectName("LabelDatum");
    SetzeSchriftFarbe(LabelDatum, Farben::Weiss);
    LabelDatum->installEventFilter(this);
    auto *TitelLayout = new QHBoxLayout(PanelTitel);
    TitelLayout->addWidget(LabelTitel, 1, Qt::AlignCenter);
    TitelLayout->addWidget(LabelDatum);
    TitelLayout->addSpacing(20);

    BtnFahrerBearbeiten = Knopf(this, "BtnFahrerBearbeiten", "Bearbeiten");
    BtnDrucken = Knopf(this, "BtnDrucken", "Drucken");
    BtnAlleFahrer = Knopf(this, "BtnAlleFahrer", "Alle Fahrer");
    BtnFahrerLoeschen = Knopf(this, "BtnFahrerLoeschen", "Löschen");
    BtnErledigt = Knopf(this, "BtnErledigt", "Erledigt");
    BtnVerfolgung = Knopf(this, "BtnVerfolgung", "S-Verfolgung");
    BtnHandscanner = Knopf(this, "BtnHandscanner", "Handscanner");
    BtnNeu = Knopf(this, "BtnNeu", "Neu");
    BtnWarteBearbeiten = Knopf(this, "BtnWarteBearbeiten", "Bearbeiten");
    BtnWarteLoeschen = Knopf(this, "BtnWarteLoeschen", "Löschen");
    BitBtnRetour = Knopf(this, "BitBtnRetour", "Retoure");
    BitBtnDruck2 = Knopf(this, "BitBtnDruck2", "Verlust");
    BtnEigenesGebiet = Knopf(this, "BtnEigenesGebiet", "eigenes Gebiet");
    BtnBeenden = Knopf(this, "BtnBeenden", "Beenden");

    PanelFahrer = new QFrame(this);
    PanelFahrer->setObjectName("PanelFahrer");
    PanelFahrer->setFrameShape(QFrame::StyledPanel);
    LabelFahrer = new QLabel("Fahrer (...)", PanelFahrer);
    LabelFahrer->setObjectName("LabelFahrer");
    EditFahrer = new QLineEdit(PanelFahrer);
    EditFahrer->setObjectName("EditFahrer");
    EditFahrer->setReadOnly(true);
    BtnFahrerWahl = Werkzeug(PanelFahrer, "BtnFahrerWahl", "...", "Fahrer auswählen");
    BtnHoch = Werkzeug(PanelFahrer, "BtnHoch", "▲");
    BtnRunter = Werkzeug(PanelFahrer, "BtnRunter", "▼");
    Board::Blaetterknoepfe(PanelFahrer, "BtnFahrer", BtnFahrerErster, BtnFahrerVoriger, BtnFahrerNaechster,
                           BtnFahrerLetzter);
    auto *FahrerLayout = new QHBoxLayout(PanelFahrer);
    FahrerLayout->setContentsMargins(4, 2, 4, 2);
    FahrerLayout->addWidget(LabelFahrer);
    FahrerLayout->addWidget(EditFahrer, 1);
    FahrerLayout->addWidget(BtnFahrerWahl);
    FahrerLayout->addWidget(BtnHoch);
    FahrerLayout->addWidget(BtnRunter);
    for (QToolButton *B : {BtnFahrerErster, BtnFahrerVoriger, BtnFahrerNaechster, BtnFahrerLetzter})
        FahrerLayout->addWidget(B);
    FahrerGrid = Board::Liste(this, "FahrerGrid", true);

    PanelWarte = new QFrame(this);
    PanelWarte->setObjectName("PanelWarte");
    PanelWarte->setFrameShape(QFrame::StyledPanel);
    PanelWarte->setCursor(Qt::SplitVCursor);
    LabelWarte = new QLabel("Warteschlange (...)", PanelWarte);
    LabelWarte->setObjectName("LabelWarte");
    BtnEinfuegen = Werkzeug(PanelWarte, "BtnEinfuegen", "▲", "Paket dem Fahrer zuweisen");
    BtnEntfernen = Werkzeug(PanelWarte, "BtnEntfernen", "▼", "Paket in die Warteschlange");
    Board::Blaetterknoepfe(PanelWarte, "BtnWarte", BtnWarteErster, BtnWarteVoriger, BtnWarteNaechster,
                           BtnWarteLetzter);
    auto *WarteLayout = new QHBoxLayout(PanelWarte);
    WarteLayout->setContentsMargins(4, 2, 4, 2);
    WarteLayout->addWidget(LabelWarte, 1);
    WarteLayout->addWidget(BtnEinfuegen);
    WarteLayout->addWidget(BtnEntfernen);
    for (QToolButton *B : {BtnWarteErster, BtnWarteVoriger, BtnWarteNaechster, BtnWarteLetzter})
        WarteLayout->addWidget(B);
    WarteGrid = Board::Liste(this, "WarteGrid", true);

    QWidget *Oben = Board::Haelfte(this, PanelFahrer, FahrerGrid);
    QWidget *Unten = Board::Haelfte(this, PanelWarte, WarteGrid);
    Splitter = new QSplitter(Qt::Vertical, this);
    Splitter->setObjectName("Splitter");
    Splitter->addWidget(Oben);
    Splitter->addWidget(Unten);
    Splitter->setChildrenCollapsible(false);
    Splitter->handle(1)->installEventFilter(this);

    PopupMenu = new QMenu(this);
    ItemKarte = PopupMenu->addAction("Ort auf Karte zeigen");
    PopupMenu->setDefaultAction(ItemKarte);
    ItemZurueck = PopupMenu->addAction("&zurück");

    ComboStatus7 = new QComboBox(this);
    ComboStatus7->setObjectName("ComboStatus7");
    ComboStatus7->hide();
    Timer = new QTimer(this);
    TimerStatus7 = new QTimer(this);
    TimerStatus7->setInterval(250);

    auto *Spalte = new QVBoxLayout;
    for (QPushButton *B : {BtnFahrerBearbeiten, BtnDrucken, BtnAlleFahrer, BtnFahrerLoeschen, BtnErledigt,
                           BtnVerfolgung, BtnHandscanner})
        Spalte->addWidget(B);
    Spalte->addStretch();
    for (QPushButton *B : {BtnNeu, BtnWarteBearbeiten, BtnWarteLoeschen, BitBtnRetour, BitBtnDruck2,
                           BtnEigenesGebiet})
        Spalte->addWidget(B);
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

    FahrerModell = new TLiefernModell(false, this);
    WarteModell = new TLiefernModell(true, this);
    FormCreate();
    FahrerDelegate = new TLiefernDelegate(FahrerModell, Mass, this);
    WarteDelegate = new TLiefernDelegate(WarteModell, Mass, this);
    if (ManifestHighlight != 0)
        FahrerDelegate->Highlight = WarteDelegate->Highlight =
            QColor(ManifestHighlight & 0xFF, (ManifestHighlight >> 8) & 0xFF, (ManifestHighlight >> 16) & 0xFF);
    FahrerGrid->setModel(FahrerModell);
    FahrerGrid->setItemDelegate(FahrerDelegate);
    WarteGrid->setModel(WarteModell);
    WarteGrid->setItemDelegate(WarteDelegate);
    FahrerGrid->viewport()->installEventFilter(this);
    WarteGrid->viewport()->installEventFilter(this);

    Controller = new TEntryController(this);
    Controller->EnterDrueckt = false;

    connect(Timer, &QTimer::timeout, this, &TFMaLiefern::TimerTimer);
    connect(BtnFahrerWahl, &QToolButton::clicked, this, &TFMaLiefern::BtnFahrerWahlClick);
    connect(BtnEinfuegen, &QToolButton::clicked, this, &TFMaLiefern::BtnEinfuegenClick);
    connect(BtnEntfernen, &QToolButton::clicked, this, &TFMaLiefern::BtnEntfernenClick);
    connect(WarteGrid, &QListView::doubleClicked, this, &TFMaLiefern::BtnEinfuegenClick);
    connect(FahrerGrid, &QListView::doubleClicked, this, &TFMaLiefern::BtnEntfernenClick);
    connect(BtnHoch, &QToolButton::clicked, this, &TFMaLiefern::BtnHochClick);
    connect(BtnRunter, &QToolButton::clicked, this, &TFMaLiefern::BtnRunterClick);
    connect(BtnFahrerBearbeiten, &QPushButton::clicked, this, &TFMaLiefern::BtnFahrerBearbeitenClick);
    connect(BtnWarteBearbeiten, &QPushButton::clicked, this, &TFMaLiefern::BtnWarteBearbeitenClick);
    connect(BtnNeu, &QPushButton::clicked, this, &TFMaLiefern::BtnNeuClick);
    connect(BtnFahrerLoeschen, &QPushButton::clicked, this, &TFMaLiefern::BtnFahrerLoeschenClick);
    connect(BtnWarteLoeschen, &QPushButton::clicked, this, &TFMaLiefern::BtnWarteLoeschenClick);
    connect(BtnEigenesGebiet, &QPushButton::clicked, this, &TFMaLiefern::BtnEigenesGebietClick);
    connect(BtnVerfolgung, &QPushButton::clicked, this, &TFMaLiefern::BtnVerfolgungClick);
    connect(BitBtnRetour, &QPushButton::clicked, this, &TFMaLiefern::BitBtnRetourClick);
    connect(BitBtnDruck2, &QPushButton::clicked, this, &TFMaLiefern::BitBtnDruck2Click);
    connect(BtnErledigt, &QPushButton::clicked, this, &TFMaLiefern::BtnErledigtClick);
    connect(BtnDrucken, &QPushButton::clicked, this, [this] { DruckeManifest(true); });
    connect(BtnHandscanner, &QPushButton::clicked, this, [this] { DruckeManifest(false); });
    connect(BtnAlleFahrer, &QPushButton::clicked, this, &TFMaLiefern::BtnAlleFahrerClick);
    connect(BtnBeenden, &QPushButton::clicked, this, [this] { done(mrCancel); });
    connect(ItemKarte, &QAction::triggered, this, &TFMaLiefern::ItemKarteClick);
    connect(ItemZurueck, &QAction::triggered, this, &TFMaLiefern::ItemZurueckClick);
    connect(FahrerGrid, &QListView::customContextMenuRequested, this,
            [this](const QPoint &P) { GridContextMenu(FahrerGrid, P); });
    connect(WarteGrid, &QListView::customContextMenuRequested, this,
            [this](const QPoint &P) { GridContextMenu(WarteGrid, P); });
    connect(WarteGrid->selectionModel(), &QItemSelectionModel::currentChanged, this, &TFMaLiefern::ZeigeRetourKnopf);
    connect(WarteModell, &QAbstractItemModel::modelReset, this, &TFMaLiefern::ZeigeRetourKnopf);
    Board::Blaettere(this, FahrerGrid, {BtnFahrerErster, BtnFahrerVoriger, BtnFahrerNaechster, BtnFahrerLetzter});
    Board::Blaettere(this, WarteGrid, {BtnWarteErster, BtnWarteVoriger, BtnWarteNaechster, BtnWarteLetzter});
    connect(ComboStatus7, &QComboBox::activated, this, &TFMaLiefern::ComboStatus7Select);
    connect(TimerStatus7, &QTimer::timeout, this, [this] {
        if (!ComboStatus7->view()->isVisible()) {
            TimerStatus7->stop();
            ComboStatus7->hide();
        }
    });
}

TFMaLiefern::~TFMaLiefern()
{
    if (FMaLiefern == this)
        FMaLiefern = nullptr;
}

// ---------------------------------------------------------------- creating and showing

void TFMaLiefern::FormCreate()
{
    ManifestDatum = Heute();
    LabelDatum->setText(FmtDatum(ManifestDatum));
    LabelDatum->setVisible(EigeneStatNr == 330);
    const QScreen *S = screen() ? screen() : QGuiApplication::primaryScreen();
    const QSize Bild = S ? S->size() : QSize(1024, 768);
    const int Standard = QFontMetrics(font()).height() + 4;
    if (Bild.width() <= 800) {
        Mass.Hoehe = Standard * 240 / 100;
        Mass.Zeile1 = 1;
        Mass.Zeile2 = 18;
        Mass.Zeile3 = 31;
        PanelTitel->setFixedHeight(32);
        PanelFahrer->setFixedHeight(26);
        PanelWarte->setFixedHeight(26);
    } else {
        Mass.Hoehe = Standard * 200 / 100;
        Mass.Zeile1 = 1;
        Mass.Zeile2 = 16;
        Mass.Zeile3 = 27;
        if (OptSkalieren) {
            Mass.Zeile2 = 17;
            Mass.Zeile3 = 29;
            setWindowState(windowState() | Qt::WindowMaximized);
        }
        if (Bild.height() >= 1900)
            Mass.Zeile3 = 29;
    }
    Mass.Hoehe = std::max(Mass.Hoehe, Mass.Zeile3 + 12);
    Mass.Schrift1 = 10;
    Mass.Schrift23 = 7;
    FuelleStatus7();
}

void TFMaLiefern::FormShow()
{
    const int Halb = std::max(1, Splitter->height() / 2);
    Splitter->setSizes({Halb, Halb});
    // the own area is read once a day
    bool Gelesen = false;
    try {
        SqlRun::Oeffne(DM->TmpQuery, "SELECT Liefern FROM Setting");
        Gelesen = !DM->TmpQuery.IsEmpty() && DM->TmpQuery.FieldByName("Liefern").AsDate() == Heute();
        DM->TmpQuery.Close();
    } catch (const EDatabaseError &) {
        DM->TmpQuery.Close();
    }
    BtnEigenesGebiet->setVisible(!Gelesen);
    BtnHandscanner->setVisible(HandscannerAktiv);
    // the first driver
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
    LadeListen();
    ZeigeErstesOffenes();
    Timer->setInterval(std::max(1, ManifestInterval));
    Timer->start();
}

void TFMaLiefern::FormClose()
{
    Timer->stop();
    TimerStatus7->stop();
    ComboStatus7->hide();
    QueryFahrer.Close();
    QueryWarte.Close();
}

int TFMaLiefern::ShowModal()
{
    FormShow();
    DialogSeam::DialogRecord Rec;
    Rec.kind = "TFMaLiefern";
    Rec.caption = windowTitle();
    const int Res = DialogSeam::Exec(this, Rec);
    FormClose();
    return Res;
}

void ShowMaLiefern()
{
    if (!FMaLiefern)
        FMaLiefern = new TFMaLiefern(nullptr);
    DM->RepairLiefern();
    try {
        DM->MoveLiefern();
    } catch (const EDatabaseError &) {
        // the rows stay on the list until the next opening
    }
    FMaLiefern->ShowModal();
}

// ---------------------------------------------------------------- loading

QString TFMaLiefern::ListenTitel(const QString &Name, int Anzahl, double Gewicht)
{
    const QString Pakete = Anzahl == 1 ? QStringLiteral(" (1 Paket") : " (" + FormatFloat("#,##0", Anzahl) + " Pakete";
    return Name + Pakete + ", " + FormatFloat("#,##0.0", Gewicht) + " kg" + ")";
}

TLiefernNachschlag TFMaLiefern::LeseNachschlag(bool Fahrer, bool Warte) const
{
    TLiefernNachschlag N;
    auto Q = SqlRun::EigeneQuery(*DM);
    try {
        SqlRun::Oeffne(*Q, "SELECT StatNr, StatKennung FROM Station");
        for (Q->First(); !Q->Eof(); Q->Next())
            N.StationsKennung.insert(Q->Fields(0).AsInteger(), Q->Fields(1).AsString());
        Q->Close();
        if (!OptBinInUrlaub && (Fahrer || Warte)) {
            QString Wo = "L.FahrerNr = :Fahrer";
            if (Fahrer && Warte)
                Wo = "(L.FahrerNr = :Fahrer OR L.FahrerNr = 0)";
            else if (Warte)
                Wo = "L.FahrerNr = 0";
            SqlRun::Oeffne(*Q, "SELECT P.AuftrNr, P.PaketNr, P.LaengeCM, P.BreiteCM, P.HoeheCM, P.LaengeIst, "
                               "P.BreiteIst, P.HoeheIst FROM PaketInfo P INNER JOIN Liefern L ON L.AuftrNr = "
                               "P.AuftrNr AND L.PaketNr = P.PaketNr WHERE " + Wo,
                           Fahrer ? QVariantMap{{"Fahrer", FahrerNr}} : QVariantMap{});
            for (Q->First(); !Q->Eof(); Q->Next())
                N.PaketMasse.insert(Q->Fields(0).AsString() + "/" + Q->Fields(1).AsString(),
                                    {Q->Fields(2).AsInteger(), Q->Fields(3).AsInteger(), Q->Fields(4).AsInteger(),
                                     Q->Fields(5).AsInteger(), Q->Fields(6).AsInteger(), Q->Fields(7).AsInteger()});
            Q->Close();
        }
    } catch (const EDatabaseError &e) {
        WriteLog("Fahrermanifest - Liefern: " + e.Message());
    }
    return N;
}

void TFMaLiefern::LadeListen()
{
    const TLiefernNachschlag N = LeseNachschlag(true, true);
    LadeFahrerListe(0, &N);
    LadeWarteListe(0, &N);
}

void TFMaLiefern::LadeFahrerListe(int NeueNr, const TLiefernNachschlag *N) { LadeListe(true, NeueNr, N); }

void TFMaLiefern::LadeWarteListe(int NeueNr, const TLiefernNachschlag *N) { LadeListe(false, NeueNr, N); }

void TFMaLiefern::Fehler(const QString &Text, const QString &Meldung)
{
    ShowMessageBox(Text + "\r\n" + Meldung, mtError, mbCancel);
}

void TFMaLiefern::LadeListe(bool Fahrer, int NeueNr, const TLiefernNachschlag *N)
{
    QListView *Grid = Fahrer ? FahrerGrid : WarteGrid;
    TLiefernModell *Modell = Fahrer ? FahrerModell : WarteModell;
    TQuery &Q = Fahrer ? QueryFahrer : QueryWarte;
    const int Nummer = Fahrer ? FahrerNr : 0;
    // the current row and its screen line
    int Nr = NeueNr, Versatz = 0;
    const QModelIndex Alt = Grid->currentIndex();
    if (Alt.isValid() && Alt.row() < Modell->Zeilen.size()) {
        if (Nr == 0)
            Nr = Modell->Zeilen[Alt.row()].Nr;
        Versatz = Grid->visualRect(Alt).top();
    }
    TLiefernNachschlag Eigener;
    if (!N) {
        Eigener = LeseNachschlag(Fahrer, !Fahrer);
        N = &Eigener;
    }
    Ladend = true;
    double Gewicht = 0;
    try {
        if (Q.State() == dsEdit || Q.State() == dsInsert)
            Q.Cancel();
        if (Fahrer)
            SqlRun::Oeffne(Q, "SELECT *  FROM  Liefern  WHERE FahrerNr = :Fahrer ORDER BY FahrerReiheNr ",
                           {{"Fahrer", Nummer}});
        else
            SqlRun::Oeffne(Q, "Select * From Liefern \nWhere FahrerNr = 0\n"
                              "Order By FaLand, FaPlz, FaAdr, AuftrLieferZeit, PaketNr");
        Modell->Setze(Q, *N);
        SqlRun::Oeffne(DM->TmpQuery, "SELECT SUM(PaketGewicht) AS Summe FROM Liefern  WHERE FahrerNr = :Fahrer",
                       {{"Fahrer", Nummer}});
        Gewicht = DM->TmpQuery.IsEmpty() ? 0 : DM->TmpQuery.FieldByName("Summe").AsFloat();
        DM->TmpQuery.Close();
    } catch (const EDatabaseError &e) {
        DM->TmpQuery.Close();
        Ladend = false;
        if (Fahrer)
            Fehler("Fehler beim Lesen der Aufträge:", e.Message());
        else
            WriteLog("Fehler beim Lesen der Warteschlange: " + e.Message());
        return;
    }
    int Zeile = Nr != 0 ? Modell->ZeileVonNr(Nr) : -1;
    if (Zeile < 0 && !Modell->Zeilen.isEmpty())
        Zeile = 0;
    if (Zeile >= 0) {
        Grid->setCurrentIndex(Modell->index(Zeile, 0));
        if (QScrollBar *S = Grid->verticalScrollBar())
            S->setValue(std::clamp(Zeile * Mass.Hoehe - Versatz, 0, std::max(0, S->maximum())));
    }
    (Fahrer ? FahrerGewicht : WarteGewicht) = Gewicht;
    (Fahrer ? LabelFahrer : LabelWarte)
        ->setText(ListenTitel(Fahrer ? "Fahrer" : "Warteschlange", Modell->Zeilen.size(), Gewicht));
    Ladend = false;
}

void TFMaLiefern::ZeigeErstesOffenes()
{
    const auto &Z = FahrerModell->Zeilen;
    if (Z.isEmpty())
        return;
    int i = std::max(0, FahrerZeile());
    while (i < Z.size() && Z[i].Erledigt)
        ++i;
    if (i >= Z.size()) {
        SetzeFahrerZeile(Z.size() - 1);
        return;
    }
    // up to six rows after the first open one in view
    FahrerGrid->scrollTo(FahrerModell->index(std::min<int>(i + 6, Z.size() - 1), 0));
    SetzeFahrerZeile(i);
}

void TFMaLiefern::TimerTimer()
{
    if (Ladend || Verschiebend)
        return;
    try {
        LadeListen();
    } catch (const std::exception &e) {
        WriteLog(QString("Fahrermanifest - Liefern: ") + e.what());
    }
}

// ---------------------------------------------------------------- current rows

int TFMaLiefern::FahrerZeile() const
{
    const QModelIndex I = FahrerGrid->currentIndex();
    return I.isValid() && I.row() < FahrerModell->Zeilen.size() ? I.row() : -1;
}

int TFMaLiefern::WarteZeile() const
{
    const QModelIndex I = WarteGrid->currentIndex();
    return I.isValid() && I.row() < WarteModell->Zeilen.size() ? I.row() : -1;
}

const TLiefernZeile *TFMaLiefern::FahrerAktuell() const
{
    const int Z = FahrerZeile();
    return Z < 0 ? nullptr : &FahrerModell->Zeilen[Z];
}

const TLiefernZeile *TFMaLiefern::WarteAktuell() const
{
    const int Z = WarteZeile();
    return Z < 0 ? nullptr : &WarteModell->Zeilen[Z];
}

void TFMaLiefern::SetzeWarteZeile(int Zeile)
{
    if (Zeile >= 0 && Zeile < WarteModell->Zeilen.size())
        WarteGrid->setCurrentIndex(WarteModell->index(Zeile, 0));
}

void TFMaLiefern::SetzeFahrerZeile(int Zeile)
{
    if (Zeile >= 0 && Zeile < FahrerModell->Zeilen.size())
        FahrerGrid->setCurrentIndex(FahrerModell->index(Zeile, 0));
}

bool TFMaLiefern::Positioniere(TQuery &Q, int Nr)
{
    if (!Q.Active())
        return false;
    for (Q.First(); !Q.Eof(); Q.Next())
        if (Q.FieldByName("Nr").AsInteger() == Nr)
            return true;
    return false;
}

void TFMaLiefern::ZeigeRetourKnopf()
{
    const TLiefernZeile *Z = WarteAktuell();
    BitBtnRetour->setVisible(Z && Z->HatStatus() && !Z->Erledigt);
}

// ---------------------------------------------------------------- drivers and moves

void TFMaLiefern::BtnFahrerWahlClick()
{
    TTimerPause Pause(Timer);
    int Nr = FahrerNr;
    QString Name = FahrerName;
    if (!SelectLieferFahrer(Nr, Name))
        return;
    FahrerNr = Nr;
    FahrerName = Name;
    EditFahrer->setText(FahrerName);
    FahrerGrid->setCurrentIndex(QModelIndex());
    LadeListen();
    ZeigeErstesOffenes();
}

void TFMaLiefern::BtnEinfuegenClick()
{
    const TLiefernZeile *Z = WarteAktuell();
    if (!Z || !Z->HatStatus())
        return;
    TTimerPause Pause(Timer);
    if (Z->Status1() == 100) {
        ShowMessageBox("Für dieses Paket wurde schon eine Verlustmeldung geschrieben!", mtInformation, mbOK);
        return;
    }
    if (Z->Status1() == 101) {
        ShowMessageBox("Dieses Paket ist eine Retoure und darf keinem Fahrer zugewiesen werden !", mtInformation, mbOK);
        return;
    }
    if (Z->Erledigt) {
        ShowMessageBox("Dieses Paket wurde bereits erfolgreich übergeben !", mtInformation, mbOK);
        return;
    }
    if (FahrerNr <= 0) {
        ShowMessageBox("Es ist kein Fahrer ausgewählt !", mtInformation, mbOK);
        return;
    }
    Verschiebend = true;
    const QString AuftrNr = Z->AuftrNr;
    const int Zeile = WarteZeile();
    QVector<int> Bewegt;
    try {
        TSchreibTransaktion Tr(DM->DatabaseTWName);
        SqlRun::Oeffne(DM->TmpQuery, "SELECT MAX(FahrerReiheNr) AS Letzte FROM Liefern WHERE FahrerNr = :Fahrer",
                       {{"Fahrer", FahrerNr}});
        int Position = (DM->TmpQuery.IsEmpty() ? 0 : DM->TmpQuery.FieldByName("Letzte").AsInteger()) + 1;
        SqlRun::Oeffne(DM->TmpQuery, "SELECT * FROM Liefern WHERE AuftrNr = :AuftrNr AND FahrerNr = 0 AND "
                                     "AuftrStatus1 IS NOT NULL  AND AuftrStatus1 <> 100 AND AuftrStatus1 <> 101 "
                                     "ORDER BY PaketNr",
                       {{"AuftrNr", AuftrNr}});
        for (DM->TmpQuery.First(); !DM->TmpQuery.Eof(); DM->TmpQuery.Next())
            Bewegt << DM->TmpQuery.FieldByName("Nr").AsInteger();
        DM->TmpQuery.Close();
        for (int Nr : Bewegt)
            SqlRun::Ausfuehren(DM->TmpQuery,
                               "UPDATE Liefern\nSET FahrerReiheNr = :Position,\nFahrerNr = :Fahrer,\n"
                               "ReplId = :ReplId\nWHERE Nr = :Nr",
                               {{"Position", Position++}, {"Fahrer", FahrerNr}, {"ReplId", GetReplId(0)}, {"Nr", Nr}});
        Tr.Commit();
    } catch (const EDatabaseError &e) {
        DM->TmpQuery.Close();
        Verschiebend = false;
        Fehler("Fehler beim Zuweisen der Pakete:", e.Message());
        return;
    }
    // the queue goes on with the next consignment, else with its last row
    int Ziel = 0;
    const auto &W = WarteModell->Zeilen;
    for (int i = Zeile + 1; i < W.size() && Ziel == 0; ++i)
        if (W[i].AuftrNr != AuftrNr && !Bewegt.contains(W[i].Nr))
            Ziel = W[i].Nr;
    for (int i = W.size() - 1; i >= 0 && Ziel == 0; --i)
        if (!Bewegt.contains(W[i].Nr))
            Ziel = W[i].Nr;
    const TLiefernNachschlag N = LeseNachschlag(true, true);
    LadeWarteListe(Ziel, &N);
    LadeFahrerListe(0, &N);
    SetzeFahrerZeile(FahrerModell->Zeilen.size() - 1);
    FahrerGrid->scrollToBottom();
    Verschiebend = false;
}

void TFMaLiefern::BtnEntfernenClick()
{
    const TLiefernZeile *Z = FahrerAktuell();
    if (!Z)
        return;
    TTimerPause Pause(Timer);
    if (Z->Erledigt) {
        ShowMessageBox("Wie, das Paket wurde doch schon ausgeliefert... oder?", mtError, mbOK);
        return;
    }
    struct TZiel {
        int Nr;
        QString AuftrNr;
        int PaketNr;
    };
    QVector<TZiel> Zeilen{{Z->Nr, Z->AuftrNr, Z->PaketNr}};
    if (Z->PaketAnzahl > 1) {
        const int Antwort = ShowMessageBox("Gleich alle Pakete dieses Auftrages\r\nin die Warteschlange schieben ?",
                                           mtConfirmation, mbYes | mbNo | mbCancel);
        if (Antwort == mrCancel)
            return;
        if (Antwort == mrYes) {
            Zeilen.clear();
            try {
                // parcels already handed over stay with the driver
                SqlRun::Oeffne(DM->TmpQuery, "SELECT Nr, AuftrNr, PaketNr FROM Liefern  WHERE AuftrNr = :AuftrNr "
                                             "AND FahrerNr = :Fahrer AND (Erledigt = False OR Erledigt IS NULL)",
                               {{"AuftrNr", Z->AuftrNr}, {"Fahrer", FahrerNr}});
                for (DM->TmpQuery.First(); !DM->TmpQuery.Eof(); DM->TmpQuery.Next())
                    Zeilen.push_back({DM->TmpQuery.FieldByName("Nr").AsInteger(),
                                      DM->TmpQuery.FieldByName("AuftrNr").AsString(),
                                      DM->TmpQuery.FieldByName("PaketNr").AsInteger()});
                DM->TmpQuery.Close();
            } catch (const EDatabaseError &e) {
                DM->TmpQuery.Close();
                Fehler("Fehler beim Lesen der Aufträge:", e.Message());
                return;
            }
        }
    }
    Verschiebend = true;
    const int Zeile = FahrerZeile();
    QVector<int> Bewegt;
    try {
        TSchreibTransaktion Tr(DM->DatabaseTWName);
        for (const TZiel &R : Zeilen) {
            int ScanId = -1;
            const bool Scan6 = DM->ScanExists(ScanId, 6, R.AuftrNr, R.PaketNr);
            if (Scan6)
                DM->DelScanDat(6, R.AuftrNr, R.PaketNr);
            SqlRun::Ausfuehren(DM->TmpQuery,
                               QString("UpDate Liefern\nSet FahrerReiheNr = 0,\nFahrerNr = 0,\n") +
                                   (Scan6 ? "AuftrStatus1 = 1,\n" : "") +
                                   "Erledigt = :Erledigt,\nReplId = :ReplId\nWhere Nr = :Nr",
                               {{"Erledigt", false}, {"ReplId", GetReplId(0)}, {"Nr", R.Nr}});
            Bewegt << R.Nr;
        }
        Tr.Commit();
    } catch (const EDatabaseError &e) {
        DM->TmpQuery.Close();
        Verschiebend = false;
        Fehler("Fehler beim Verschieben in die Warteschlange:", e.Message());
        return;
    }
    // the driver list stands on the first row after the removed position
    int Ziel = 0;
    const auto &F = FahrerModell->Zeilen;
    for (int i = Zeile + 1; i < F.size() && Ziel == 0; ++i)
        if (!Bewegt.contains(F[i].Nr))
            Ziel = F[i].Nr;
    for (int i = Zeile - 1; i >= 0 && Ziel == 0; --i)
        if (!Bewegt.contains(F[i].Nr))
            Ziel = F[i].Nr;
    const TLiefernNachschlag N = LeseNachschlag(true, true);
    LadeFahrerListe(Ziel, &N);
    LadeWarteListe(0, &N);
    Verschiebend = false;
}

QVector<QPair<int, int>> TFMaLiefern::TauscheBloecke(const QVector<QPair<int, int>> &Aktuell,
                                                   const QVector<QPair<int, int>> &Nachbar, bool Hoch)
{
    QVector<QPair<int, int>> Alle = Aktuell + Nachbar;
    const int c = Aktuell.size(), b = Nachbar.size(), n = c + b;
    const int s = Hoch ? b : c;
    QVector<QPair<int, int>> Neu;
    for (int i = 0; i < n; ++i)
        Neu << qMakePair(Alle[i].first, Alle[((i - s) % n + n) % n].second);
    return Neu;
}

void TFMaLiefern::SetFahrerReiheNr(int Nr, int Position)
{
    SqlRun::Ausfuehren(DM->TmpQuery, "UpDate Liefern\nSet FahrerReiheNr = :Position\n, ReplId = :ReplId\nWhere Nr = :Nr",
                       {{"Position", Position}, {"ReplId", GetReplId(0)}, {"Nr", Nr}});
}

void TFMaLiefern::BtnHochClick() { VerschiebeReihenfolge(true); }

void TFMaLiefern::BtnRunterClick() { VerschiebeReihenfolge(false); }

void TFMaLiefern::VerschiebeReihenfolge(bool Hoch)
{
    const int Zeile = FahrerZeile();
    if (Zeile < 0)
        return;
    const int Nachbar = Hoch ? Zeile - 1 : Zeile + 1;
    const auto &F = FahrerModell->Zeilen;
    if (Nachbar < 0 || Nachbar >= F.size())
        return;
    TTimerPause Pause(Timer);
    Verschiebend = true;
    const TLiefernZeile A = F[Zeile], B = F[Nachbar];
    try {
        TSchreibTransaktion Tr(DM->DatabaseTWName);
        if (A.AuftrNr == B.AuftrNr) {
            SetFahrerReiheNr(A.Nr, B.FahrerReiheNr);
            SetFahrerReiheNr(B.Nr, A.FahrerReiheNr);
        } else {
            auto Block = [this](const QString &AuftrNr) {
                QVector<QPair<int, int>> R;
                SqlRun::Oeffne(DM->TmpQuery, "SELECT Nr, FahrerReiheNr FROM LIEFERN  WHERE FahrerNr = :Fahrer AND "
                                             "AuftrNr = :AuftrNr ORDER BY FahrerReiheNr",
                               {{"Fahrer", FahrerNr}, {"AuftrNr", AuftrNr}});
                for (DM->TmpQuery.First(); !DM->TmpQuery.Eof(); DM->TmpQuery.Next())
                    R << qMakePair(DM->TmpQuery.Fields(0).AsInteger(), DM->TmpQuery.Fields(1).AsInteger());
                DM->TmpQuery.Close();
                return R;
            };
            const auto Eigene = Block(A.AuftrNr), Andere = Block(B.AuftrNr);
            const auto Alt = Eigene + Andere;
            const auto Neu = TauscheBloecke(Eigene, Andere, Hoch);
            for (int i = 0; i < Neu.size(); ++i)
                if (Neu[i].second != Alt[i].second)
                    SetFahrerReiheNr(Neu[i].first, Neu[i].second);
        }
        Tr.Commit();
    } catch (const EDatabaseError &e) {
        DM->TmpQuery.Close();
        Verschiebend = false;
        Fehler("Fehler beim Ändern der Reihenfolge:", e.Message());
        return;
    }
    LadeFahrerListe(A.Nr);
    Verschiebend = false;
}

// ---------------------------------------------------------------- deleting and editing

void TFMaLiefern::LoescheSendung(bool Fahrer)
{
    const TLiefernZeile *Z = Fahrer ? FahrerAktuell() : WarteAktuell();
    if (!Z)
        return;
    TTimerPause Pause(Timer);
    const QString AuftrNr = Z->AuftrNr;
    const int PaketNr = Z->PaketNr;
    if (ShowMessageBox(QString("Möchten Sie wirklich diese Sendung ") +
                           (Fahrer ? "des Fahrers" : "aus der Warteschlange") + " löschen ?",
                       mtConfirmation, mbYes | mbNo) != mrYes)
        return;
    if (SicherheitsFlags & 4) {
        QString MaName;
        if (!Legitimation(MaName, "Bereinigen Fahrermanifest-Liefern"))
            return;
    }
    const bool Fremd = StationOfOrderNumber(AuftrNr) != EigeneStatNr;
    const QVariantMap Paket{{"AuftrNr", AuftrNr}, {"PaketNr", PaketNr}};
    // the row and the scans of a foreign parcel go together
    bool Gemeldet = false;
    try {
        TSchreibTransaktion Tr(DM->DatabaseTWName);
        try {
            SqlRun::Ausfuehren(DM->TmpQuery, "DELETE FROM Liefern  WHERE AuftrNr = :AuftrNr  AND   PaketNr = :PaketNr",
                               Paket);
            InsertDeleted(&DM->QueryDeleted, "Liefern",
                          "WHERE AuftrNr = " + VorgangStore::Literal(AuftrNr) + " AND PaketNr = " +
                              QString::number(PaketNr));
        } catch (const EDatabaseError &e) {
            DM->TmpQuery.Close();
            Fehler("Fehler beim Löschen einer Lieferung", e.Message());
            Gemeldet = true;
            throw;
        }
        if (Fremd) {
            try {
                SqlRun::Ausfuehren(DM->TmpQuery,
                                   "DELETE FROM Scandat  WHERE AuftrNr = :AuftrNr  AND Paket_Nr = :PaketNr", Paket);
                InsertDeleted(&DM->QueryDeleted, "ScanDat",
                              "WHERE AuftrNr = " + VorgangStore::Literal(AuftrNr) + " AND Paket_Nr = " +
                                  QString::number(PaketNr));
            } catch (const EDatabaseError &e) {
                DM->TmpQuery.Close();
                Fehler("Fehler beim Löschen der Scans", e.Message());
                Gemeldet = true;
                throw;
            }
        }
        Tr.Commit();
    } catch (const EDatabaseError &e) {
        // nothing is deleted; the failing delete has shown its message already
        if (!Gemeldet)
            Fehler("Fehler beim Löschen einer Lieferung", e.Message());
    }
    LadeListen();
}

void TFMaLiefern::BtnWarteBearbeitenClick()
{
    const TLiefernZeile *Z = WarteAktuell();
    if (Z && Z->Status1() == 100) {
        ShowMessageBox("Ein Verlust kann nicht weiter bearbeitet werden !", mtInformation, mbOK);
        return;
    }
    BearbeiteZeile(false, false);
}

void TFMaLiefern::BearbeiteZeile(bool Fahrer, bool Neu)
{
    TQuery &Q = Fahrer ? QueryFahrer : QueryWarte;
    TTimerPause Pause(Timer);
    int Nr = 0;
    if (Neu) {
        if (!Q.Active())
            return;
        Q.Append();
        Nr = DM->GetNewLiefernNr();
        Q.FieldByName("Nr").SetAsInteger(Nr);
        Q.FieldByName("PaketNr").SetAsInteger(1);
        Q.FieldByName("PaketAnzahl").SetAsInteger(1);
        Q.FieldByName("FahrerNr").SetAsInteger(0);
        Q.FieldByName("FahrerReiheNr").SetAsInteger(0);
        Q.FieldByName("Flag").SetAsInteger(0);
        Q.FieldByName("Erledigt").SetAsBoolean(false);
        Q.FieldByName("AuftrStatus1").SetAsInteger(0);
        Q.FieldByName("AuftrDat").SetAsDate(Heute());
        Q.FieldByName("ReplId").SetAsInteger(GetReplId(1));
        Q.FieldByName("SubModId").SetAsInteger(GetSubModId());
        Q.FieldByName("KdModId").SetAsInteger(GetKdModId());
    } else {
        const TLiefernZeile *Z = Fahrer ? FahrerAktuell() : WarteAktuell();
        if (!Z || !Z->HatStatus() || !Positioniere(Q, Z->Nr))
            return;
        Nr = Z->Nr;
    }
    TFMaLiefern1 F(this);
    F.SetupLiefern(&Q, Neu, TitelFarbe, false, !Neu, !Neu, 0xFFFF);
    if (F.ShowModal() != mrOk) {
        Q.Cancel();
        LadeListen();
        return;
    }
    try {
        TSchreibTransaktion Tr(DM->DatabaseTWName);
        if (Q.FieldByName("AuftrStatus1").IsNull() || Q.FieldByName("AuftrStatus1").AsInteger() == 0)
            Q.FieldByName("AuftrStatus1").SetAsInteger(1);
        const QString AuftrNr = Q.FieldByName("AuftrNr").AsString();
        const int Anzahl = Q.FieldByName("PaketAnzahl").AsInteger();
        const QVariantMap Adresse{{"FaName", Q.FieldByName("FaName").Value()},
                                  {"FaAnsprech", Q.FieldByName("FaAnsprech").Value()},
                                  {"FaAdr", Q.FieldByName("FaAdr").Value()},
                                  {"FaLand", Q.FieldByName("FaLand").Value()},
                                  {"FaPLZ", Q.FieldByName("FaPLZ").Value()},
                                  {"FaOrt", Q.FieldByName("FaOrt").Value()},
                                  {"AuftrBemerkung", Q.FieldByName("AuftrBemerkung").Value()},
                                  {"AuftrLieferDat", Q.FieldByName("AuftrLieferDat").Value()}};
        if (Neu) {
            // a number taken meanwhile by another workstation: the next one
            for (int Versuch = 0;; ++Versuch) {
                try {
                    Q.Post();
                    break;
                } catch (const EDatabaseError &e) {
                    if (!e.IsUniqueViolation() || Versuch >= 20)
                        throw;
                    Q.FieldByName("Nr").SetAsInteger(DM->GetNewLiefernNr());
                }
            }
        } else if (Q.Modified()) {
            Q.Post();
        } else {
            Q.Cancel();
        }
        Nr = Q.FieldByName("Nr").AsInteger();
        if (Anzahl > 1) {
            const TLiefernModell *M = Fahrer ? FahrerModell : WarteModell;
            for (const TLiefernZeile &Z : M->Zeilen) {
                if (Z.AuftrNr != AuftrNr || Z.Nr == Nr || Z.Erledigt || Z.Status1() == 100)
                    continue;
                QVariantMap W = Adresse;
                W.insert("ReplId", GetReplId(0));
                W.insert("Nr", Z.Nr);
                SqlRun::Ausfuehren(DM->TmpQuery,
                                   QString("UPDATE Liefern SET FaName = :FaName, FaAnsprech = :FaAnsprech, FaAdr = :FaAdr, "
                                           "FaLand = :FaLand, FaPLZ = :FaPLZ, FaOrt = :FaOrt, AuftrBemerkung = "
                                           ":AuftrBemerkung, AuftrLieferDat = :AuftrLieferDat, ") +
                                       (Z.Status1() == 0 ? "AuftrStatus1 = 1, " : "") +
                                       "ReplId = :ReplId WHERE Nr = :Nr",
                                   W);
            }
        }
        Tr.Commit();
    } catch (const EDatabaseError &e) {
        Q.Cancel();
        Fehler("Fehler beim Speichern der Lieferung:", e.Message());
    }
    const TLiefernNachschlag N = LeseNachschlag(true, true);
    LadeFahrerListe(Fahrer ? Nr : 0, &N);
    LadeWarteListe(Fahrer ? 0 : Nr, &N);
}

// ---------------------------------------------------------------- own area, tracking, returns

void TFMaLiefern::BtnEigenesGebietClick()
{
    TTimerPause Pause(Timer);
    SubListenTyp Liste;
    if (SelectSubAuswahl(Liste, "das eigene Gebiet einlesen ?", "PLZIndex", true)) {
        QDialog *Warten = nullptr;
        ShowWarteMeldung(Warten, "Aufträge für das \"eigene Gebiet\" werden eingelesen...");
        try {
            DM->MoveEigenesGebiet(Liste);
            BtnEigenesGebiet->hide();
            SqlRun::Ausfuehren(DM->TmpQuery, "Update Setting\nSet Liefern = :Heute",
                               {{"Heute", QDateTime(Heute(), QTime(0, 0))}});
        } catch (const EDatabaseError &e) {
            HideWarteMeldung(Warten);
            Fehler("Fehler beim Einlesen des eigenen Gebiets:", e.Message());
            Warten = nullptr;
        }
        HideWarteMeldung(Warten);
    }
    LadeListen();
}

void TFMaLiefern::BtnVerfolgungClick()
{
    const TLiefernZeile *Z = FahrerAktuell();
    // a row without a consignment number has nothing to track
    if (!Z || Z->AuftrNr.trimmed().isEmpty())
        return;
    TTimerPause Pause(Timer);
    SendungsVerfolgung(Z->AuftrNr);
}

void TFMaLiefern::LabelDatumClick()
{
    TTimerPause Pause(Timer);
    TFKalend *K = FKalend;
    std::unique_ptr<TFKalend> Eigener;
    if (!K) {
        Eigener = std::make_unique<TFKalend>(this);
        K = Eigener.get();
    }
    K->SetCalendarDate(ManifestDatum);
    if (K->ShowModal() != mrOk)
        return;
    if (K->Datum.isValid())
        ManifestDatum = K->Datum.date();
    LabelDatum->setText(FmtDatum(ManifestDatum));
}

// ---------------------------------------------------------------- map

QString TFMaLiefern::KodiereAdresse(const QString &Adresse)
{
    QString Ergebnis;
    for (const char c : Adresse.toUtf8()) {
        const unsigned char b = static_cast<unsigned char>(c);
        if (b == ' ')
            Ergebnis += '+';
        else if (b == '*' || b == '-' || b == '.' || b == '@' || b == '_' || (b >= 'A' && b <= 'Z') ||
                 (b >= 'a' && b <= 'z'))
            Ergebnis += QChar(b);
        else
            Ergebnis += QString("%%1").arg(b, 2, 16, QLatin1Char('0'));
    }
    return Ergebnis;
}

QString TFMaLiefern::KartenUrl(const QString &Adresse) const
{
    QString Server = KartenServer.trimmed();
    const QString Art = QUrl(Server).scheme().toLower();
    if ((Art != "https" && Art != "http") || QUrl(Server).host().isEmpty())
        Server = QStringLiteral("https://www.google.de");
    while (Server.endsWith('/'))
        Server.chop(1);
    // the quotes around the address travel encoded
    return Server + "/maps?f=q&source=s_q&hl=de&geocode=&q=%22" + KodiereAdresse(Adresse) + "%22";
}

QString TFMaLiefern::ZeilenAdresse(bool Warte) const
{
    const TLiefernZeile *Z = Warte ? WarteAktuell() : FahrerAktuell();
    if (!Z)
        return QString();
    return Z->FaAdr + "," + Z->FaPLZ + " " + Z->FaOrt;
}

void TFMaLiefern::GridContextMenu(QListView *Grid, const QPoint &Pos)
{
    const QModelIndex I = Grid->indexAt(Pos);
    if (I.isValid())
        Grid->setCurrentIndex(I);
    KartenAdresse = ZeilenAdresse(WarteGrid->hasFocus() || Grid == WarteGrid);
    ItemKarte->setText(KartenAdresse.isEmpty() ? QStringLiteral("Ort auf Karte zeigen")
                                               : KartenAdresse + " auf Karte zeigen");
    if (!DialogSeam::HasScript())
        PopupMenu->popup(Grid->viewport()->mapToGlobal(Pos));
}

void TFMaLiefern::ItemKarteClick()
{
    const QString Adresse = KartenAdresse.isEmpty() ? ZeilenAdresse(WarteGrid->hasFocus()) : KartenAdresse;
    if (Adresse.trimmed().isEmpty() || Adresse.trimmed() == ",") {
        ShowMessageBox("Kann Adresse nicht ermitteln", mtError, mbOK);
        return;
    }
    KartenOeffnen(KartenUrl(Adresse));
}

void TFMaLiefern::ItemZurueckClick()
{
    KartenAdresse.clear();
    ItemKarte->setText("Ort auf Karte zeigen");
}

// ---------------------------------------------------------------- events

bool TFMaLiefern::eventFilter(QObject *Obj, QEvent *Ev)
{
    if (Obj == LabelDatum && Ev->type() == QEvent::MouseButtonRelease) {
        LabelDatumClick();
        return true;
    }
    if ((Obj == FahrerGrid->viewport() || Obj == WarteGrid->viewport()) && Ev->type() == QEvent::MouseButtonPress) {
        auto *M = static_cast<QMouseEvent *>(Ev);
        GridMausKlick(Obj == FahrerGrid->viewport() ? FahrerGrid : WarteGrid, M->position().toPoint(), M->button());
    }
    if (Obj == Splitter->handle(1)) {
        // while the bar is dragged the lists and their bars step aside
        if (Ev->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent *>(Ev)->button() == Qt::LeftButton &&
            static_cast<QMouseEvent *>(Ev)->modifiers() == Qt::NoModifier) {
            FSplitterZieht = true;
            for (QWidget *W : std::initializer_list<QWidget *>{PanelFahrer, FahrerGrid, LabelWarte, BtnEinfuegen,
                                                               BtnEntfernen})
                W->setVisible(false);
        } else if (Ev->type() == QEvent::MouseButtonRelease && FSplitterZieht) {
            FSplitterZieht = false;
            for (QWidget *W : std::initializer_list<QWidget *>{PanelFahrer, FahrerGrid, LabelWarte, BtnEinfuegen,
                                                               BtnEntfernen})
                W->setVisible(true);
            // whole rows fill the upper part
            QList<int> Groessen = Splitter->sizes();
            const int Kopf = PanelFahrer->sizeHint().height();
            const int Minimum = 2 * Kopf + 2 * Mass.Hoehe + 7;
            int Oben = std::max(Minimum, Groessen[0]);
            const int Reihe = Mass.Hoehe + 2;
            Oben = Kopf + ((Oben - Kopf + Reihe - 1) / Reihe) * Reihe;
            const int Summe = Groessen[0] + Groessen[1];
            Splitter->setSizes({std::min(Oben, Summe - Kopf), std::max(Kopf, Summe - Oben)});
        }
    }
    return QDialog::eventFilter(Obj, Ev);
}

void TFMaLiefern::resizeEvent(QResizeEvent *Ev)
{
    QDialog::resizeEvent(Ev);
    if (auto *W = Splitter ? Splitter->widget(0) : nullptr)
        W->setMinimumHeight(2 * PanelFahrer->sizeHint().height() + 2 * Mass.Hoehe + 7);
}
