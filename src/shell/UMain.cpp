#include "shell/UMain.h"

#include "base/Dialoge.h"
#include "base/FormPlacement.h"
#include "base/Msgdlg.h"
#include "base/NV_Dateien.h"
#include "base/NV_Datum.h"
#include "customermodule/NichtVerfuegbar.h"
#include "customermodule/UKdModLabel.h"
#include "data/AllgFunktionen.h"
#include "data/ExpDateiNamen.h"
#include "data/Funktionen.h"
#include "data/Globals.h"
#include "data/IniSettings.h"
#include "data/LokaleIni.h"
#include "data/QovDivTexte.h"
#include "data/Schema.h"
#include "data/SettingsTabelle.h"
#include "data/SqlAdapt.h"
#include "data/StartAbbruch.h"
#include "data/TDM.h"
#include "data/UStatNr_Update.h"
#include "data/UDataSave.h"
#include "exchange/ExportDateien.h"
#include "exchange/hub/UExportStammDaten.h"
#include "exchange/asciiimport/UFormatASCII.h"
#include "data/exchange/asciiimport/AsciiFormat.h"
#include "exchange/channels/URasMan.h"
#include "data/exchange/ReplStempel.h"
#include "exchange/replication/UEditSubDB.h"
#include "exchange/replication/UReplImpExp.h"
#include "exchange/channels/UClearingAnzeiger.h"
#include "exchange/channels/UNewsAnzeiger.h"
#include "exchange/hub/uDatentransfer.h"
#include "exchange/hub/UImportZentrale.h"
#include "exchange/hub/UZeigeScriptsUpdates.h"
#include "exchange/pickup/UExpNachLDat.h"
#include "exchange/pickup/UExportEmpfDaten.h"
#include "masterdata/ULandKenn.h"
#include "masterdata/UPLZV.h"
#include "masterdata/UPlzWestHubBild.h"
#include "masterdata/UStationsliste.h"
#include "masterdata/UTouren.h"
#include "orders/UAuftrag.h"
#include "orders/UDatenabgleich.h"
#include "orders/UEditScan7.h"
#include "orders/USendung.h"
#include "orders/USucheAuftrag.h"
#include "orders/UVscheinDruck.h"
#include "orders/UVersandscheineNeu.h"
#include "prices/USonderLgTab.h"
#include "prices/UEditKfzTab.h"
#include "prices/UPreiseKfz.h"
#include "prices/UPreise.h"
#include "prices/UProduktVerwaltung.h"
#include "prices/UPreisverwaltung.h"
#include "prices/UPreisinfo.h"
#include "exchange/channels/UPreisListe.h"
#include "data/prices/PreisLauf.h"
#include "platform/dialogs/DialogSeam.h"
#include "platform/sys/Folders.h"
#include "records/Kuriere.h"
#include "shell/ErsterMitarbeiter.h"
#include "shell/UAnmeld.h"
#include "shell/UGrundEinstellungen.h"
#include "shell/WindowGlobals.h"
#include "shell/UInfo.h"
#include "shell/UVoreinstellungen.h"
#include "masterdata/UMitarbeiter.h"
#include "shipping/GefahrGut1.h"
#include "shipping/UMaLiefern.h"
#include "shipping/UManifest.h"
#include "shipping/UMelden.h"
#include "shipping/UCfgLabelDrucker.h"
#include "shipping/UTestlabel.h"
#include "shipping/UImportUPSTracking.h"
#include "shipping/UNCLDirekt.h"
#include "shipping/UDeKuZonen.h"
#include "shipping/UExcelDeKu.h"
#include "shipping/UGetAuftragsNr.h"
#include "shipping/UKurierImport.h"
#include "shipping/USettingExt.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QThread>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <functional>
#include <limits>

bool AutoImportLaeuft = false;
bool StartAbbruch = false;

namespace {
// A click on a label (the logo) runs Klick.
class TLabelKlick : public QObject {
public:
    TLabelKlick(QObject *Owner, std::function<void()> Klick) : QObject(Owner), FKlick(std::move(Klick)) {}

protected:
    bool eventFilter(QObject *Obj, QEvent *Ev) override
    {
        if (Ev->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent *>(Ev)->button() == Qt::LeftButton)
            FKlick();
        return QObject::eventFilter(Obj, Ev);
    }

private:
    std::function<void()> FKlick;
};
} // namespace

namespace {
const QColor clMaroon(128, 0, 0), clBlue(0, 0, 255), clTeal(0, 128, 128), clWhite(255, 255, 255);

// Design sizes of the board.
constexpr int BannerHoehe = 120, TileLinks = 8, TileBreite = 200, TileHoehe = 100, BottomHoehe = 40;
constexpr int ButtonBreite = 280, ButtonHoehe = 46, ButtonAbstand = 56;

void SetzeFarbe(QWidget *W, QPalette::ColorRole Rolle, const QColor &Farbe)
{
    QPalette P = W->palette();
    P.setColor(Rolle, Farbe);
    W->setPalette(P);
}

// The pictures that the window carries itself: banner, small logo, tile pictures.
QPixmap ErzeugeBanner(int Breite, int Hoehe)
{
    QPixmap Bild(Breite, Hoehe);
    QPainter P(&Bild);
    QLinearGradient Verlauf(0, 0, Breite, 0);
    Verlauf.setColorAt(0, QColor(0, 40, 110));
    Verlauf.setColorAt(1, QColor(0, 110, 160));
    P.fillRect(Bild.rect(), Verlauf);
    QFont F("DejaVu Sans", 30, QFont::Bold);
    P.setFont(F);
    P.setPen(Qt::white);
    P.drawText(Bild.rect().adjusted(0, 0, 0, -24), Qt::AlignCenter, "Trambel");
    QFont K("DejaVu Sans", 10);
    P.setFont(K);
    P.drawText(Bild.rect().adjusted(0, 50, 0, 0), Qt::AlignCenter, "Die Software für Ihre Station");
    return Bild;
}

QPixmap ErzeugeLogo()
{
    QPixmap Bild(32, 24);
    Bild.fill(QColor(0, 40, 110));
    QPainter P(&Bild);
    P.setPen(Qt::white);
    P.setFont(QFont("DejaVu Sans", 9, QFont::Bold));
    P.drawText(Bild.rect(), Qt::AlignCenter, "TW");
    return Bild;
}

QPixmap ErzeugeTileBild(const QString &Zeichen)
{
    QPixmap Bild(48, 48);
    Bild.fill(Qt::transparent);
    QPainter P(&Bild);
    P.setRenderHint(QPainter::Antialiasing);
    P.setBrush(QColor(255, 255, 255, 70));
    P.setPen(QPen(Qt::white, 2));
    P.drawRoundedRect(QRectF(3, 3, 42, 42), 8, 8);
    P.setFont(QFont("DejaVu Sans", 18, QFont::Bold));
    P.drawText(Bild.rect(), Qt::AlignCenter, Zeichen);
    return Bild;
}

QString OrdnerIn(const QString &Basis, const QString &Unter)
{
    return Folders::NativePath(AddBackslash(Folders::NativePath(Basis)) + Unter);
}
} // namespace

// ---------------------------------------------------------------- TTile

TTile::TTile(const QString &Name, const QColor &Farbe, const QString &CaptionText, QWidget *Parent) : QFrame(Parent)
{
    setObjectName(Name);
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);
    SetzeFarbe(this, QPalette::Window, Farbe);
    setMouseTracking(true);
    setCursor(Qt::PointingHandCursor);
    Bild = new QLabel(this);
    Bild->setPixmap(ErzeugeTileBild(CaptionText.left(1)));
    Bild->setGeometry(10, (TileHoehe - 48) / 2, 48, 48);
    Caption = new QLabel(CaptionText, this);
    QFont F("DejaVu Sans", 14, QFont::Bold);
    Caption->setFont(F);
    Caption->setGeometry(66, 0, TileBreite - 70, TileHoehe);
    auto *Schatten = new QGraphicsDropShadowEffect(Caption);
    Schatten->setBlurRadius(2);
    Schatten->setOffset(1, 1);
    Schatten->setColor(QColor(0, 0, 0, 200));
    Caption->setGraphicsEffect(Schatten);
    for (QLabel *L : {Bild, Caption})
        L->setAttribute(Qt::WA_TransparentForMouseEvents);
}

bool TTile::AufBildOderCaption(const QPoint &Pos) const
{
    if (Bild->geometry().contains(Pos))
        return true;
    // the caption's text, centred in its label
    const QSize Text = Caption->sizeHint();
    const QRect Feld(Caption->x(), Caption->y() + (Caption->height() - Text.height()) / 2, Text.width(),
                     Text.height());
    return Feld.contains(Pos);
}

void TTile::mouseReleaseEvent(QMouseEvent *Ev)
{
    // a click counts when the button is let go over the tile
    if (Ev->button() == Qt::LeftButton && rect().contains(Ev->position().toPoint()))
        emit Clicked();
    QFrame::mouseReleaseEvent(Ev);
}

void TTile::mouseDoubleClickEvent(QMouseEvent *Ev)
{
    if (Ev->button() == Qt::LeftButton
        && (!DoppelNurBildUndCaption || AufBildOderCaption(Ev->position().toPoint())))
        emit DoubleClicked();
    QFrame::mouseDoubleClickEvent(Ev);
}

void TTile::mouseMoveEvent(QMouseEvent *Ev)
{
    emit MouseMoved();
    QFrame::mouseMoveEvent(Ev);
}

// ---------------------------------------------------------------- construction

TFMain::TFMain(QWidget *Owner) : QMainWindow(Owner)
{
    setObjectName("FMain");
    SetApplicationMainForm(this);
    CCTimer = new QTimer(this);
    TimerAutoImport = new QTimer(this);
    TimerFirstRun = new QTimer(this);
    TimerFirstRun->setInterval(10);
    connect(CCTimer, &QTimer::timeout, this, [this] { ImLauf([this] { CCTimerTimer(); }); });
    connect(TimerAutoImport, &QTimer::timeout, this, [this] { ImLauf([this] { TimerAutoImportTimer(); }); });
    connect(TimerFirstRun, &QTimer::timeout, this, &TFMain::TimerFirstRunTimer);
    IdTime1 = new TSntpZeitdienst(ZeitServer, 1500);

    BaueMenu();
    BaueBoard();
    resize(880, 700);
    FormCreate();
}

TFMain::~TFMain()
{
    if (ApplicationMainForm() == this)
        SetApplicationMainForm(nullptr);
    delete IdTime1;
}

QAction *TFMain::Item(const QString &Name) const { return FItems.value(Name); }
QMenu *TFMain::Menu(const QString &Name) const { return FMenus.value(Name); }

bool TFMain::ItemEnabled(const QString &Name) const
{
    QAction *A = Item(Name);
    if (!A)
        return false;
    const QVariant V = A->property("Enabled");
    return V.isValid() ? V.toBool() : A->isEnabled();
}

void TFMain::SetItemEnabled(const QString &Name, bool Aktiv)
{
    if (QAction *A = Item(Name)) {
        A->setProperty("Enabled", Aktiv);
        A->setEnabled(Aktiv);
    }
}

QAction *TFMain::AddItem(QMenu *Parent, const QString &Name, const QString &Caption, const QKeySequence &Key)
{
    QAction *A = Parent->addAction(Caption);
    A->setObjectName(Name);
    if (!Key.isEmpty())
        A->setShortcut(Key);
    FItems.insert(Name, A);
    FParent.insert(Name, Parent->objectName());
    connect(A, &QAction::triggered, this, [this, Name] { ImLauf([&] { ItemClick(Name); }); });
    return A;
}

QMenu *TFMain::AddMenu(QMenu *Parent, const QString &Name, const QString &Caption)
{
    QMenu *M = Parent ? Parent->addMenu(Caption) : menuBar()->addMenu(Caption);
    M->setObjectName(Name);
    M->menuAction()->setObjectName(Name);
    FMenus.insert(Name, M);
    FItems.insert(Name, M->menuAction());
    if (Parent)
        FParent.insert(Name, Parent->objectName());
    return M;
}

void TFMain::ActionList1Update()
{
    const TRechtKontext K = Kontext();
    for (QAction *A : ActionList1)
        if (const TMenuEintrag *E = MenuEintrag(A->objectName()); E && !E->Aktiv.Leer())
            SetItemEnabled(E->Name, E->Aktiv.Gilt(K));
}

QAction *TFMain::AddSeparator(QMenu *Parent, const QString &Name)
{
    QAction *A = Parent->addSeparator();
    A->setObjectName(Name);
    FItems.insert(Name, A);
    FParent.insert(Name, Parent->objectName());
    return A;
}

void TFMain::BaueMenu()
{
    for (const TMenuEintrag &E : MenuTabelle()) {
        QMenu *Parent = E.Menu.isEmpty() ? nullptr : Menu(E.Menu);
        QAction *A = nullptr;
        switch (E.Art) {
        case TMenuArt::Menu:
            A = AddMenu(Parent, E.Name, E.Caption)->menuAction();
            break;
        case TMenuArt::Trenner:
            A = AddSeparator(Parent, E.Name);
            break;
        case TMenuArt::Eintrag:
        case TMenuArt::Haken:
        case TMenuArt::Aktion:
            A = AddItem(Parent, E.Name, E.Caption, QKeySequence(E.Taste));
            A->setCheckable(E.Art == TMenuArt::Haken);
            if (E.Art == TMenuArt::Aktion) {
                A->setProperty("Aktion", E.Aktion);
                ActionList1 << A;
            }
            break;
        }
        if (!E.EntwurfSichtbar)
            A->setVisible(false);
        if (!E.EntwurfAktiv)
            SetItemEnabled(E.Name, false);
        if (E.Standard)
            Parent->setDefaultAction(A);
    }
    Anmelden1 = Item("Anmelden1");
    Abmelden1 = Item("Abmelden1");
    Beenden1 = Item("Beenden1");
    for (QAction *A : std::as_const(ActionList1)) {
        const QString Aktion = A->property("Aktion").toString();
        if (Aktion == "acLaender")
            acLaender = A;
        else if (Aktion == "acLeseDekuRouting")
            acLeseDekuRouting = A;
        else if (Aktion == "acUPSTrackingNr")
            acUPSTrackingNr = A;
    }

    // the self-updating actions ask again whenever a menu opens
    for (QMenu *M : std::as_const(FMenus))
        connect(M, &QMenu::aboutToShow, this, &TFMain::ActionList1Update);
}

QPushButton *TFMain::AddButton(QFrame *Panel, const QString &Name, const QString &Caption)
{
    auto *B = new QPushButton(Caption, Panel);
    B->setObjectName(Name);
    B->setGeometry(24, 12, ButtonBreite, ButtonHoehe);
    QFont F = B->font();
    F.setPointSize(F.pointSize() + 2);
    F.setBold(true);
    B->setFont(F);
    return B;
}

void TFMain::BaueBoard()
{
    Board = new QWidget(this);
    Board->setObjectName("Board");
    setCentralWidget(Board);

    Panel2 = new QFrame(Board);
    Panel2->setObjectName("Panel2");
    Panel2->setAutoFillBackground(true);
    Panel2->setGeometry(0, 0, 880, BannerHoehe);
    SetzeFarbe(Panel2, QPalette::Window, QColor(0, 40, 110));
    ImageTWare = new QLabel(Panel2);
    ImageTWare->setObjectName("ImageTWare");
    ImageTWare->setAlignment(Qt::AlignCenter);
    LabelHinweis = new QLabel(Panel2);
    LabelHinweis->setObjectName("LabelHinweis");
    LabelHinweis->setAlignment(Qt::AlignCenter);
    QFont HF("DejaVu Sans", 12, QFont::Bold);
    LabelHinweis->setFont(HF);
    SetzeFarbe(LabelHinweis, QPalette::WindowText, Qt::red);

    PanAuftrag = new TTile("PanAuftrag", clMaroon, "Aufträge", Board);
    PanKunden = new TTile("PanKunden", clBlue, "Kunden", Board);
    PanFinanzen = new TTile("PanFinanzen", clTeal, "Finanzen", Board);
    PanEnde = new TTile("PanEnde", QColor(clSilver), "Ende", Board);
    laAuftrag = PanAuftrag->Caption;
    laKunden = PanKunden->Caption;
    laFinanzen = PanFinanzen->Caption;
    laEnde = PanEnde->Caption;
    laAuftrag->setObjectName("laAuftrag");
    laKunden->setObjectName("laKunden");
    laFinanzen->setObjectName("laFinanzen");
    laEnde->setObjectName("laEnde");
    for (TTile *T : {PanAuftrag, PanKunden, PanFinanzen, PanEnde}) {
        T->setGeometry(TileLinks, 0, TileBreite, TileHoehe);
        T->hide();
    }

    auto Panel = [this](const QString &Name, const QColor &Farbe) {
        auto *P = new QFrame(Board);
        P->setObjectName(Name);
        P->setFrameShape(QFrame::Panel);
        P->setFrameShadow(QFrame::Sunken);
        P->setAutoFillBackground(true);
        SetzeFarbe(P, QPalette::Window, Farbe);
        return P;
    };
    PanelAuftrag = Panel("PanelAuftrag", clMaroon);
    PanelKunden = Panel("PanelKunden", clBlue);
    PanelFinanzen = Panel("PanelFinanzen", clTeal);
    PanelEnde = Panel("PanelEnde", QColor(clSilver));

    BitBtnAufErfass = AddButton(PanelAuftrag, "BitBtnAufErfass", "Erfassung / Bearbeitung");
    BitBtnAufMani1 = AddButton(PanelAuftrag, "BitBtnAufMani1", "Fahrermanifest - Ausliefern");
    BitBtnAufMani1->move(24, 12 + ButtonAbstand);
    BitBtnaufMani2 = AddButton(PanelAuftrag, "BitBtnaufMani2", "Fahrermanifest - Abholen");
    BitBtnAufMeld = AddButton(PanelAuftrag, "BitBtnAufMeld", "Exportdateien");
    BitBtnAufSend = AddButton(PanelAuftrag, "BitBtnAufSend", "Sendungsverfolgung");
    BitBtnAufScan = AddButton(PanelAuftrag, "BitBtnAufScan", "Halvix");

    BitBtnKunErfass = AddButton(PanelKunden, "BitBtnKunErfass", "Erfassung / Bearbeitung");
    BitBtnKunListe = AddButton(PanelKunden, "BitBtnKunListe", "Kundenliste");
    BitBtnKFinStat = AddButton(PanelKunden, "BitBtnKFinStat", "Kundenstatistik");
    BitBtnKunVers = AddButton(PanelKunden, "BitBtnKunVers", "Versandscheine");
    BitBtnkunForm = AddButton(PanelKunden, "BitBtnkunForm", "Formulare");

    // The finance column keeps its design positions: two columns of three.
    BitBtnFinRDruck = AddButton(PanelFinanzen, "BitBtnFinRDruck", "Rechnungsdruck");
    BitBtnFinRBearb = AddButton(PanelFinanzen, "BitBtnFinRBearb", "Rechnungsbearbeitung");
    BitBtnFinZahl = AddButton(PanelFinanzen, "BitBtnFinZahl", "Zahlungseingänge");
    BitBtnFinMahn = AddButton(PanelFinanzen, "BitBtnFinMahn", "Mahnungen");
    BitBtnFinStat = AddButton(PanelFinanzen, "BitBtnFinStat", "Finanzstatistik");
    BitBtnFinRWesen = AddButton(PanelFinanzen, "BitBtnFinRWesen", "Rechnungswesen");
    {
        const QList<QPushButton *> Fin = {BitBtnFinRDruck, BitBtnFinRBearb, BitBtnFinZahl,
                                          BitBtnFinMahn,   BitBtnFinStat,   BitBtnFinRWesen};
        for (int i = 0; i < Fin.size(); ++i)
            Fin[i]->move(24, 12 + i * ButtonAbstand);
    }

    const QStringList Erinnerung = {"Aufträge exportiert", "Auslieferdaten erfasst", "Pickups hochgeladen",
                                    "Datentransfer durchgeführt", "Scandaten für Kundenmodule"};
    QFont EF("DejaVu Sans", 12, QFont::Bold);
    QFont FF("DejaVu Sans", 18, QFont::Bold);
    for (int i = 0; i < Erinnerung.size(); ++i) {
        auto *L = new QLabel(Erinnerung[i], PanelEnde);
        L->setFont(EF);
        L->setGeometry(24, 16 + i * 50, 300, 32);
        L->hide();
        auto *F = new QLabel("?", PanelEnde);
        F->setFont(FF);
        SetzeFarbe(F, QPalette::WindowText, Qt::red);
        F->setGeometry(330, 12 + i * 50, 30, 36);
        F->hide();
        EndeLabels << L << F;
    }
    BtnClose = AddButton(PanelEnde, "BtnClose", "Ende");
    BtnClose->setGeometry(24, 16 + 5 * 50 + 10, 160, ButtonHoehe);

    BottomBar = new QFrame(Board);
    BottomBar->setObjectName("BottomBar");
    auto *Unten = new QHBoxLayout(BottomBar);
    Unten->setContentsMargins(8, 2, 8, 2);
    ImageLogo = new QLabel(BottomBar);
    ImageLogo->setObjectName("ImageLogo");
    sbtnAutoImport = new QToolButton(BottomBar);
    sbtnAutoImport->setObjectName("sbtnAutoImport");
    sbtnAutoImport->setText("Automatischer  Import");
    sbtnAutoImport->setAutoRaise(true);
    sbtnAutoImport->hide();
    PanelAnmelden = new QLabel(BottomBar);
    PanelAnmelden->setObjectName("PanelAnmelden");
    PanelAnmelden->setFont(HF);
    SetzeFarbe(PanelAnmelden, QPalette::WindowText, Qt::red);
    Unten->addWidget(ImageLogo);
    Unten->addWidget(sbtnAutoImport);
    Unten->addStretch();
    Unten->addWidget(PanelAnmelden);

    // tiles and buttons
    connect(PanAuftrag, &TTile::Clicked, this, &TFMain::PanAuftragClick);
    connect(PanKunden, &TTile::Clicked, this, &TFMain::PanKundenClick);
    connect(PanFinanzen, &TTile::Clicked, this, &TFMain::PanFinanzenClick);
    connect(PanEnde, &TTile::Clicked, this, &TFMain::PanEndeClick);
    connect(PanAuftrag, &TTile::MouseMoved, this, &TFMain::PanAuftragMouseMove);
    connect(PanKunden, &TTile::MouseMoved, this, &TFMain::PanKundenMouseMove);
    connect(PanFinanzen, &TTile::MouseMoved, this, &TFMain::PanFinanzenMouseMove);
    connect(PanEnde, &TTile::MouseMoved, this, &TFMain::PanEndeMouseMove);
    PanKunden->DoppelNurBildUndCaption = true;
    PanFinanzen->DoppelNurBildUndCaption = true;
    // the double clicks on the tiles act as their first button
    for (TTile *T : {PanAuftrag, PanKunden, PanFinanzen, PanEnde}) {
        const QString Knopf = TileDoppelklick(T->objectName());
        connect(T, &TTile::DoubleClicked, this, [this, Knopf] { ImLauf([&] { ButtonClick(Knopf); }); });
    }
    for (QFrame *Panel : {PanelAuftrag, PanelKunden, PanelFinanzen, PanelEnde})
        for (QPushButton *B : Panel->findChildren<QPushButton *>()) {
            const QString Name = B->objectName();
            connect(B, &QPushButton::clicked, this, [this, Name] { ImLauf([&] { ButtonClick(Name); }); });
        }
    connect(sbtnAutoImport, &QToolButton::clicked, this, [this] { ImLauf([this] { ButtonClick("sbtnAutoImport"); }); });
    ImageLogo->installEventFilter(
        new TLabelKlick(ImageLogo, [this] { ImLauf([this] { ButtonClick("ImageLogo"); }); }));
}

void TFMain::LadeBanner()
{
    // "TrambelBanner.GIF" of the data folder or the resource folder, else the built-in one.
    for (const QString &Ordner : {DatenVerzeichnis, Folders::ResourceFolder(), ExeVerzeichnis}) {
        if (Ordner.isEmpty())
            continue;
        const QString Datei = QDir(Folders::NativePath(Ordner)).filePath("TrambelBanner.GIF");
        QPixmap Bild;
        if (QFileInfo::exists(Datei) && Bild.load(Datei)) {
            ImageTWare->setPixmap(Bild);
            ImageTWare->setProperty("BannerDatei", Datei);
            return;
        }
    }
    ImageTWare->setPixmap(ErzeugeBanner(560, BannerHoehe - 28));
    ImageTWare->setProperty("BannerDatei", QString());
}

// ---------------------------------------------------------------- layout

void TFMain::StackTile()
{
    int Wert = Panel2->y() + Panel2->height() - PanAuftrag->height();
    for (TTile *T : {PanAuftrag, PanKunden, PanFinanzen, PanEnde}) {
        T->setVisible(true);
        Wert = Wert + T->height() + 1;
        T->move(T->x(), Wert);
    }
}

void TFMain::LayoutButtonColumn(const QList<QPushButton *> &Spalte)
{
    const int Abstand = BitBtnAufMani1->y() - BitBtnAufErfass->y();
    int Top = 12;
    for (QPushButton *B : Spalte) {
        if (B->isHidden())
            continue;
        B->move(B->x(), Top);
        Top += Abstand;
    }
}

void TFMain::PlaceGroupPanel(QFrame *Panel, TTile *Tile)
{
    Panel->setGeometry(Tile->x() + Tile->width() + 1, PanAuftrag->y(), Panel->width(),
                       PanEnde->y() + PanEnde->height() - PanAuftrag->y());
}

void TFMain::resizeEvent(QResizeEvent *Ev)
{
    QMainWindow::resizeEvent(Ev);
    const int W = Board->width();
    Panel2->setGeometry(Panel2->x(), Panel2->y(), W, Panel2->height());
    ImageTWare->setGeometry(0, 0, W, Panel2->height() - 26);
    LabelHinweis->setGeometry(0, Panel2->height() - 28, W, 26);
    for (QFrame *P : {PanelAuftrag, PanelKunden, PanelFinanzen, PanelEnde})
        P->resize(std::max(ButtonBreite + 48, W - P->x() - TileLinks), P->height());
    const int Unten = std::max(PanEnde->y() + PanEnde->height() + 4, Board->height() - BottomHoehe);
    BottomBar->setGeometry(0, Unten, W, BottomHoehe);
}

// ---------------------------------------------------------------- life cycle

void TFMain::FormCreate()
{
    TimerFirstRun->stop();
    TimerAutoImport->stop();
    AutoImportLaeuft = false;
    Item("Stationsliste1")->setText("&Wendrel");
    ImageLogo->setPixmap(ErzeugeLogo());
    LadeBanner();
    laKunden->setText("Kunden");
    const int BannerBreite = ImageTWare->width();
    ScaleFormToScreen(this);
    StackTile();
    LayoutButtonColumn({BitBtnAufErfass, BitBtnAufMani1, BitBtnaufMani2, BitBtnAufMeld, BitBtnAufSend, BitBtnAufScan});
    LayoutButtonColumn({BitBtnKunErfass, BitBtnKunListe, BitBtnKFinStat, BitBtnKunVers, BitBtnkunForm});
    for (QLabel *L : EndeLabels)
        L->setVisible(true);
    PlaceGroupPanel(PanelAuftrag, PanAuftrag);
    PlaceGroupPanel(PanelKunden, PanKunden);
    PlaceGroupPanel(PanelFinanzen, PanFinanzen);
    PlaceGroupPanel(PanelEnde, PanEnde);
    ImageTWare->resize(BannerBreite, ImageTWare->height());
    ErsteAktivierung = true;
    setMinimumSize(TileLinks + TileBreite + 1 + ButtonBreite + 60,
                   menuBar()->sizeHint().height() + PanEnde->y() + PanEnde->height() + BottomHoehe + 8);
    try {
        setWindowTitle(Versionstext);
        QStringList Ordner;
        // An unset folder setting is left out: it would create the folders
        // relative to whatever the working directory is.
        if (!FromServerDir.trimmed().isEmpty())
            Ordner << Folders::NativePath(FromServerDir) << OrdnerIn(FromServerDir, "Update")
                   << OrdnerIn(FromServerDir, "Save_Exx") << OrdnerIn(FromServerDir, "Replik");
        if (!ToServerDir.trimmed().isEmpty())
            Ordner << Folders::NativePath(ToServerDir);
        if (!DatenVerzeichnis.isEmpty())
            Ordner << OrdnerIn(DatenVerzeichnis, "Clearing") << OrdnerIn(DatenVerzeichnis, "Neuigkeiten");
        Ordner << OrdnerIn(GetTempPfad(), "TRAMBEL");
        CheckPfade(Ordner);
        if (OptImportArchiv && !FromServerDir.trimmed().isEmpty())
            CheckPfad(OrdnerIn(FromServerDir, "Archive"));
        SetMenuRights(0, false);
        if (OptSkalieren)
            setWindowState(Qt::WindowMaximized);
        else
            LoadFormPlacement(this, LokaleIniDatei, "Main");
    } catch (const std::exception &E) {
        ShowFehler(QString::fromUtf8(E.what()));
        std::exit(1);
    }
    if (OptSkalieren)
        PlaceMainWindow(this);
    Item("meDirektenZugrifferlauben")->setChecked(OptStandardAendern);
    Item("meAutoScan1")->setChecked(OptAutoScan1);
    Item("meAutoLabel")->setChecked(OptAutoLabel);
    Item("meKundenNr")->setChecked(OptKundennummer);
    ShowGroupPanel(0);
}

void TFMain::showEvent(QShowEvent *Ev)
{
    QMainWindow::showEvent(Ev);
    if (!Ev->spontaneous())
        ImLauf([this] { FormShow(); });
    // Some platforms never activate the window: run the first activation anyway.
    if (ErsteAktivierung)
        PlaneAktivierung();
}

void TFMain::changeEvent(QEvent *Ev)
{
    QMainWindow::changeEvent(Ev);
    if (Ev->type() == QEvent::ActivationChange && isActiveWindow())
        PlaneAktivierung();
}

void TFMain::PlaneAktivierung()
{
    // FormActivate opens modal boxes: it runs from the message loop itself, not
    // inside the show or activation event that announced it.
    if (FAktivierungGeplant)
        return;
    FAktivierungGeplant = true;
    QTimer::singleShot(0, this, [this] {
        FAktivierungGeplant = false;
        ImLauf([this] { FormActivate(); });
    });
}

void TFMain::FormShow()
{
    if (!DM)
        return;
    DM->CreateUpdateTabellen();
    for (const char *Name : {"ODBCKonfiguration1", "BDEKonfiguration1", "LeerZeile1", "DBInfo1"})
        Item(Name)->setVisible(DBInfo);
    if (CallCenterAktiv) {
        const qint64 Ms = qint64(CallCenterIntervall) * 60000;
        CCTimer->setInterval(Ms > 0 && Ms <= std::numeric_limits<int>::max() ? int(Ms) : 600000);
        CCTimer->start();
    }
    OptAutoScan2 = OptAutoScan2 && IstStation403OderTest(EigeneStatNr);
    Item("meAutoScan2")->setChecked(OptAutoScan2);
    SetStationButtons();
    SetItemEnabled("meLabelKdImport", KurierMaske != KurierKEP || KurierKEP == 0);
    SetCarrierCaptions();
    ActionList1Update();
}

void TFMain::FormActivate()
{
    // An activation inside a box of the first activation does not start it again.
    if (ErsteAktivierung && !FErsteLaeuft) {
        FErsteLaeuft = true;
        struct Ende {
            bool &Flag;
            ~Ende() { Flag = false; }
        } Danach{FErsteLaeuft};
        CheckLangDriver();
        if (NorvDebug)
            SetzeFarbe(Panel2, QPalette::Window, Qt::yellow);
        if (ReplKennung.toUpper().contains("_KMOD") && EigeneStatNr != 401)
            ShowMessageBox("Die Kennung Ihrer Exportdateien ist ungültig !\r\n"
                           "Die Zeichenfolge _KMOD darf darin nicht enthalten sein !\r\n"
                           "Bitte ändern Sie den Eintrag in der Konfigurationsdatei",
                           mtError, mbOK, 0);
        if (OptSkalieren && y() > 0)
            move(x(), 0);
        ErsteAktivierung = false;
        if (SettingKuerzel.isEmpty()) {
            LabelHinweis->setText("Bitte Stammdaten aus HUB holen !");
            ShowMessageBox("Bevor Sie mit dem Programm arbeiten können,\r\n"
                           "müssen Sie sich im HUB einwählen und Ihre Konfigurationsdaten anfordern.",
                           mtInformation, mbOK, 0);
        }
        Anmelden1Click();
        if (!FTerminiert && Abmelden1->isEnabled()) {
            CheckForUpdates();
            StartAutoImportTimer();
        }
    }
    sbtnAutoImport->setVisible(ExistsAutoImportProgramm());
}

bool TFMain::FormCloseQuery()
{
    if (GetExportDateiArten() > 0) {
        const int Antwort = ShowMessageBox("Es sind noch Daten vorhanden, die zum HUB geschickt werden sollten.\r\n"
                                           "Möchten Sie die Daten vor dem Programmende noch versenden?",
                                           mtConfirmation, mbYes | mbNo | mbCancel, 0, mrYes);
        if (Antwort == mrNo)
            return true;
        if (Antwort == mrYes)
            RunDatentransfer(false, false, false);
        return false;
    }
    return true;
}

void TFMain::FormClose()
{
    if (IstStation7(EigeneStatNr)) {
        try {
            WriteSessionLog(IdTime1, "Programm beendet");
        } catch (const std::exception &e) {
            WriteLog(QStringLiteral("Sitzungsprotokoll nicht geschrieben: ") + QString::fromUtf8(e.what()));
        }
    }
    SaveFormPlacement(this, LokaleIniDatei, "Main");
}

void TFMain::closeEvent(QCloseEvent *Ev)
{
    bool Schliessen = true;
    ImLauf([&] { Schliessen = FormCloseQuery(); });
    if (!Schliessen) {
        Ev->ignore();
        return;
    }
    ImLauf([this] { FormClose(); });
    Ev->accept();
}

void TFMain::ImLauf(const std::function<void()> &Handler)
{
    const bool SchleifeLaeuft = QCoreApplication::instance() && QThread::currentThread()->loopLevel() > 0;
    try {
        Handler();
    } catch (const EStartAbbruch &E) {
        // its message has been shown; nothing may unwind through the message loop
        if (!SchleifeLaeuft)
            throw;
        std::fflush(nullptr);
        std::exit(E.ExitCode());
    } catch (const std::exception &E) {
        if (!SchleifeLaeuft)
            throw;
        ShowMessageBox(QString::fromUtf8(E.what()), mtError, mbOK, 0);
    }
}

void TFMain::BtnCloseClick() { close(); }

void TFMain::Terminate()
{
    FTerminiert = true;
    ApplicationTerminate();
    TimerAutoImport->stop();
    CCTimer->stop();
    QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
}

// ---------------------------------------------------------------- tiles

void TFMain::ShowGroupPanel(int Bits)
{
    Gruppenbits = Bits;
    PanelAuftrag->setVisible(Bits & 1);
    PanelKunden->setVisible(Bits & 2);
    PanelFinanzen->setVisible(Bits & 4);
    PanelEnde->setVisible(Bits & 8);
}

void TFMain::SetLabelAktiv(QLabel *Label, bool Aktiv)
{
    SetzeFarbe(Label, QPalette::WindowText, Aktiv ? clWhite : QColor(clSilver));
}

void TFMain::PanAuftragMouseMove()
{
    if (OptMenueAnimieren && Gruppenbits != 1)
        ShowGroupPanel(1);
}

void TFMain::PanKundenMouseMove()
{
    if (OptMenueAnimieren && Gruppenbits != 2)
        ShowGroupPanel(2);
}

void TFMain::PanFinanzenMouseMove()
{
    if (OptMenueAnimieren && Gruppenbits != 4)
        ShowGroupPanel(4);
}

// ---------------------------------------------------------------- rights

TRechtKontext TFMain::Kontext() const
{
    TRechtKontext K;
    K.L = FAngemeldet;
    K.n = FAngemeldet ? AktMaStatus : 0;
    return K;
}

void TFMain::SetMenuRights(int Stufe, bool Angemeldet)
{
    TRechtKontext K{Angemeldet, Stufe};
    PanelAnmelden->setText(Angemeldet ? "Angemeldet: " + AktMaName : QString("Bitte melden Sie sich an !"));
    for (const TMenuEintrag &E : MenuTabelle()) {
        QAction *A = Item(E.Name);
        if (!A)
            continue;
        if (!E.Sichtbar.Leer())
            A->setVisible(E.Sichtbar.Gilt(K));
        if (!E.Aktiv.Leer())
            SetItemEnabled(E.Name, E.Aktiv.Gilt(K));
    }
    const bool L = Angemeldet;
    const int n = Stufe;
    PanelAuftrag->setVisible(L && (Gruppenbits & 1) && n >= 2);
    PanelAuftrag->setEnabled(L && n >= 2);
    PanelKunden->setVisible(L && (Gruppenbits & 2) && n >= 3);
    PanelKunden->setEnabled(L);
    PanelFinanzen->setVisible(L && (Gruppenbits & 4) && n >= 4);
    PanelFinanzen->setEnabled(L && n >= 4);
    PanelEnde->setVisible(L && (Gruppenbits & 8));
    for (QPushButton *B : {BitBtnKunErfass, BitBtnKunListe, BitBtnKFinStat, BitBtnKunVers, BitBtnkunForm})
        B->setEnabled(true);
    BitBtnAufScan->setVisible(true);
    SetLabelAktiv(laAuftrag, PanelAuftrag->isEnabled());
    SetLabelAktiv(laKunden, PanelKunden->isEnabled());
    SetLabelAktiv(laFinanzen, PanelFinanzen->isEnabled());
    SetLabelAktiv(laEnde, PanelEnde->isEnabled());
    ActionList1Update();
}

bool TFMain::DarfAusfuehren(const QString &Name) const
{
    const TRechtKontext K = Kontext();
    QString Akt = Name;
    while (!Akt.isEmpty()) {
        QAction *A = Item(Akt);
        if (!A)
            return false;
        const TMenuEintrag *E = MenuEintrag(Akt);
        const bool Sichtbar = E && !E->Sichtbar.Leer() ? E->Sichtbar.Gilt(K) : A->isVisible();
        const bool Aktiv = E && !E->Aktiv.Leer() ? E->Aktiv.Gilt(K) : ItemEnabled(Akt);
        if (!Sichtbar || !Aktiv)
            return false;
        Akt = FParent.value(Akt);
    }
    return true;
}

bool TFMain::PanelErlaubt(int Gruppe) const
{
    const TRechtKontext K = Kontext();
    switch (Gruppe) {
    case 1: return K.L && K.n >= 2;
    case 2: return K.L;
    case 4: return K.L && K.n >= 4;
    default: return true;
    }
}

void TFMain::ItemClick(const QString &Name)
{
    QAction *A = Item(Name);
    const TMenuEintrag *E = MenuEintrag(Name);
    if (!A || !E)
        return;
    // the items with a check mark set it themselves
    if (A->isCheckable())
        A->setChecked(!A->isChecked());
    // log-on and log-off: whoever sits at the workstation
    if (A == Anmelden1 || A == Abmelden1) {
        if (FAngemeldet == (A == Abmelden1) && E->Wirkung)
            E->Wirkung(*this);
        return;
    }
    if (A != Beenden1 && !DarfAusfuehren(Name)) {
        ShowMessageBox("Sie haben nicht die erforderliche Berechtigung !", mtInformation, mbCancel, 0);
        return;
    }
    if (E->Wirkung)
        E->Wirkung(*this);
}

void TFMain::ButtonClick(const QString &Name)
{
    const TBoardEintrag *E = BoardEintrag(Name);
    if (!E)
        return;
    if (E->Gruppe != 0) {
        const auto *Button = Board->findChild<QPushButton *>(Name);
        if (!PanelErlaubt(E->Gruppe) || (Button && !Button->isEnabled())) {
            ShowMessageBox("Sie haben nicht die erforderliche Berechtigung !", mtInformation, mbCancel, 0);
            return;
        }
    }
    if (E->Wirkung)
        E->Wirkung(*this);
}

// ---------------------------------------------------------------- the drivers' boards

bool TFMain::FahrerVorhanden()
{
    TQuery &Q = DM->Mitarbeiter;
    bool Da = false;
    if (DM->ExecSQL("Select * From Mitarbei Where MAStellung = 2", "Fehler beim Lesen der Fahrer:", &Q, true))
        Da = !Q.IsEmpty();
    Q.Close();
    return Da;
}

// ---------------------------------------------------------------- log-on and log-off

void TFMain::Anmelden1Click()
{
    SetAutoImportTimer(false);
    if (NeuereVersionRegistriert) {
        if (RunDatentransfer(false, true, false))
            StartAbbruch = DM && !DM->PruefeVersion(ProgrammVersionsNr);
        else
            StartAbbruch = true;
    }
    if (StartAbbruch) {
        Terminate();
        return;
    }
    // A new station without employees: its first one is asked for once.
    if (DM)
        PruefeErstenMitarbeiter();
    FAnmeld->InitAnmeldung(QString(), QString(), QString(), clSilver);
    if (FAnmeld->ShowModal() != mrOk) {
        Terminate();
        return;
    }
    QString Benutzer, Passwort;
    FAnmeld->GetAnmeldung(Benutzer, Passwort);
    FAnmeld->EditPasswort->clear();
    if (!DM)
        return;
    // the rows of that log-on name only; the database may compare without case
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    TQuery &Q = DM->Mitarbeiter;
    const bool Geladen = DM->ExecSQL("Select * From Mitarbei Where MAAnmeld = :Benutzer",
                                     "Fehler beim Lesen der Mitarbeiter:", &Q, true, {{"Benutzer", Benutzer}});
    if (Geladen) {
        // the first row with exactly that name
        Q.First();
        while (!Q.Eof() && Q.FieldByName("MAAnmeld").AsString() != Benutzer)
            Q.Next();
        if (!Q.Eof() && Q.FieldByName("MAPasswort").AsString() == Passwort) {
            AktMaName = Q.FieldByName("MAName").AsString();
            WriteLog(QString("Anmeldung von " + AktMaName).left(255));
            if (IstStation7(EigeneStatNr)) {
                try {
                    WriteSessionLog(IdTime1, "Anmeldung " + AktMaName);
                } catch (const std::exception &E) {
                    ShowMessageBox(QString::fromUtf8(E.what()), mtError, mbCancel, 0);
                }
            }
            AktMaStatus = Q.FieldByName("MAStatus").AsInteger();
            AktMaNr = Q.FieldByName("MANr").AsInteger();
            Anmelden1->setEnabled(false);
            Abmelden1->setEnabled(true);
            FAngemeldet = true;
            SetMenuRights(AktMaStatus, true);
        }
    }
    Q.Close();
    QGuiApplication::restoreOverrideCursor();
    activateWindow();
}

void TFMain::Abmelden1Click() { Abmelden(Jetzt().time()); }

void TFMain::Abmelden(const QTime &Jetzt)
{
    if (AktMaStatus > 2 && Jetzt.hour() >= 19) {
        if (ConfirmBox("Möchten Sie noch den Datenexport durchführen?"))
            ShowExportdateien();
    }
    if (!ConfirmBox("Wollen Sie sich wirklich abmelden?"))
        return;
    LogOff();
    Anmelden1Click();
}

void TFMain::LogOff()
{
    // The employee and his level are cleared, so that nothing checks against them any more.
    FAngemeldet = false;
    AktMaNr = 0;
    AktMaName.clear();
    AktMaStatus = 0;
    SetMenuRights(0, false);
    if (DM)
        DM->CloseQuerys();
    if (IstStation7(EigeneStatNr))
        WriteSessionLog(IdTime1, "Abmeldung");
    Anmelden1->setEnabled(true);
    Abmelden1->setEnabled(false);
}

// ---------------------------------------------------------------- checks at start

void TFMain::CheckLangDriver()
{
    if (!DM || !DM->StationDatabaseOpen())
        return;
    const QString Probe = QStringLiteral("ÄÖÜäöüß");
    QString Zurueck;
    if (DM->PruefeZeichensatz(Probe, Zurueck))
        return;
    ShowMessageBox("Vorsicht:\r\nDie Verbindung zur Datenbank " + AliasName +
                       " gibt Umlaute nicht unverändert zurück ('" + Probe + "' wird zu '" + Zurueck +
                       "'),\r\nwir empfehlen Ihnen allerdings, den Zeichensatz 'UTF-8' zu verwenden !",
                   mtWarning, mbOK, 0);
}

void TFMain::CheckForUpdates()
{
    DeleteUnusedProgramFiles(OrdnerIn(FromServerDir, "Update"));
    DeleteUnusedProgramFiles(ExeVerzeichnis);
    RunDatentransfer(true, false, false);
}

void TFMain::DeleteUnusedProgramFiles(const QString &Ordner)
{
    if (Ordner.trimmed().isEmpty())
        return;
    const QDir Verz(Folders::NativePath(Ordner));
    const QString Eigene = QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath();
    const QFileInfoList Dateien =
        Verz.entryInfoList({"*.EXE"}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo &Datei : Dateien) {
        if (Datei.canonicalFilePath() == Eigene)
            continue;
        if (IsProgramFile(Datei.fileName()) && !ProgramFileAppliesHere(Datei.fileName()))
            QFile::remove(Datei.filePath());
    }
}

void TFMain::SetStationButtons()
{
    const bool Zentrale = !IsReplAussenstelle();
    for (QPushButton *B : {BitBtnFinRDruck, BitBtnFinRBearb, BitBtnFinZahl, BitBtnFinMahn})
        B->setEnabled(Zentrale);
    SetItemEnabled("meDatev", Zentrale);
    BitBtnFinRWesen->setEnabled(true);
    BitBtnFinStat->setEnabled(true);
    const bool KeinRG = ReplStatTyp != QChar('R');
    for (QPushButton *B : {BitBtnAufMani1, BitBtnaufMani2, BitBtnAufMeld, BitBtnAufScan})
        B->setEnabled(KeinRG);
    Anmelden1->setVisible(true);
    Abmelden1->setVisible(true);
    Item("N9")->setVisible(EigeneStatNr == 307);
    Item("TestdruckRechnung1")->setVisible(EigeneStatNr == 307);
}

void TFMain::SetCarrierCaptions()
{
    if (!DM || !DM->ExecSQL("SELECT KuNr, Name AS Name FROM Kuriere ORDER BY KuNr", QString(), &DM->TmpQuery, true))
        return;
    TQuery &Q = DM->TmpQuery;
    try {
        for (Q.First(); !Q.Eof(); Q.Next()) {
            const int KuNr = Q.FieldByName("KuNr").AsInteger();
            for (const TMenuEintrag &E : MenuTabelle())
                if (E.Kurier && *E.Kurier != 0 && KuNr == *E.Kurier)
                    Item(E.Name)->setText(Q.FieldByName("Name").AsString());
        }
    } catch (const EDatabaseError &e) {
        // the entries keep their built-in names
        WriteLog(QStringLiteral("Kuriernamen des Menüs nicht gelesen: ") + e.Message());
    }
    Q.Close();
}

void TFMain::ShowExportdateien() { ShowMeldung(); }

// ---------------------------------------------------------------- timers

void TFMain::SetAutoImportTimer(bool An)
{
    // an interval of 0 never fires
    if (An && TimerAutoImport->interval() > 0)
        TimerAutoImport->start();
    else
        TimerAutoImport->stop();
}

void TFMain::StartAutoImportTimer()
{
    while (AutoImportLaeuft) {
        if (FTerminiert || QCoreApplication::closingDown())
            return;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    }
    const qint64 Ms = qint64(AutoImportIntervall) * 60000;
    TimerAutoImport->setInterval(int(std::clamp<qint64>(Ms, 0, std::numeric_limits<int>::max())));
    SetAutoImportTimer(AutoImportAktiv);
}

void TFMain::CCTimerTimer()
{
    CCTimer->stop();
    const QDir Ordner(Folders::NativePath(CallCenterImportPfad));
    const int Anzahl = CallCenterImportPfad.trimmed().isEmpty() ? 0 : int(Ordner.entryList(QDir::Files).size());
    if (Anzahl > 0)
        ShowMessageBox(QString::number(Anzahl) + " Datei(en) aus Call Center eingetroffen !", mtInformation, mbOK, 0);
    else
        CCTimer->start();
}

void TFMain::TimerAutoImportTimer()
{
    TimerAutoImport->stop();
    AutoImportLaeuft = true;
    struct Immer {
        TFMain *F;
        ~Immer()
        {
            F->TimerAutoImport->start();
            AutoImportLaeuft = false;
        }
    } Danach{this};
    LoadAsciiFormat();
    const QString Datei = Folders::NativePath(GetAsciiDateiName());
    const QFileInfo Info(Datei);
    if (Info.exists())
        KdImportVorgangTxt(AddBackslash(Info.absolutePath()), Info.fileName(), true);
}

void TFMain::TimerFirstRunTimer() { TimerFirstRun->stop(); }
