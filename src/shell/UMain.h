#pragma once
// The main window TFMain: banner, four group tiles with their button panels,
// the main menu, the status line with the logged-on employee, and the timers
// of the call-centre folder and the automatic import.

#include <QFrame>
#include <QHash>
#include <QMainWindow>
#include <QStringList>
#include <QTime>
#include <cstdint>
#include <functional>

class QAction;

class QLabel;
class QMenu;
class QPushButton;
class QTimer;
class QToolButton;
class TZeitdienst;

// A group tile: a coloured panel with a picture and a caption label; clicks on
// the picture or the caption count as clicks on the tile. With
// DoppelNurBildUndCaption a double click counts only on the picture or the caption.
class TTile : public QFrame {
    Q_OBJECT
public:
    TTile(const QString &Name, const QColor &Farbe, const QString &Caption, QWidget *Parent);
    QLabel *Bild;
    QLabel *Caption;
    bool DoppelNurBildUndCaption = false;
    // Whether Pos (tile coordinates) lies on the picture or the caption's text.
    bool AufBildOderCaption(const QPoint &Pos) const;
signals:
    void Clicked();
    void DoubleClicked();
    void MouseMoved();
protected:
    void mouseReleaseEvent(QMouseEvent *Ev) override;
    void mouseDoubleClickEvent(QMouseEvent *Ev) override;
    void mouseMoveEvent(QMouseEvent *Ev) override;
};

// Who is at the workstation when a rule of the rights table is evaluated.
struct TRechtKontext {
    bool L = false; // somebody is logged on
    int n = 0;      // his rights level
};

// One rule of the rights table: from which level on the item is visible or
// enabled (Nie: never; 0: always, also logged off; 1: logged on; 2 to 5: logged
// on with at least that rights level, or with OhneAnmeldung that level alone),
// and a condition (station switch, carrier) that must hold as well. An empty
// rule keeps the item's design state.
struct TRecht {
    static constexpr int Entwurf = 99, Nie = -1;
    int Ab = Entwurf;
    std::function<bool()> Bedingung;
    bool OhneAnmeldung = false;
    bool Leer() const { return Ab == Entwurf; }
    bool Gilt(const TRechtKontext &K) const;
};

enum class TMenuArt { Menu, Eintrag, Haken, Trenner, Aktion };

class TFMain;
// What an item or a control of the board does once its rights are checked;
// empty: nothing happens.
using TWirkung = std::function<void(TFMain &)>;

// One item of the main menu: where it sits, what it shows and who may see and
// use it. Haken: an item with a check mark; Aktion: an item of ActionList1,
// whose enabled state follows its rule whenever a menu opens.
struct TMenuEintrag {
    QString Name;          // component name
    QString Menu;          // the menu it sits in; empty: the menu bar
    TMenuArt Art = TMenuArt::Eintrag;
    QString Caption;
    QString Taste;         // shortcut, e.g. "Ctrl+A"
    QString Aktion;        // Art Aktion: the name of the action (acLaender)
    TRecht Sichtbar, Aktiv;
    int32_t *Kurier = nullptr;  // the caption becomes this carrier's name from table Kuriere
    bool EntwurfSichtbar = true, EntwurfAktiv = true;
    bool Standard = false;      // the default item of its menu
    TWirkung Wirkung;           // what choosing it does
};
// The main menu in menu order with its rights (shell/UMainRechte.cpp); the
// menu is built from it and every rights check reads it.
const QList<TMenuEintrag> &MenuTabelle();
// The entry of that component name; nullptr when there is none.
const TMenuEintrag *MenuEintrag(const QString &Name);

// A button of the board, or a control that acts like one (the logo, the
// automatic-import button): the group whose rights it needs (1 orders,
// 2 customers, 4 finance; 0: none) and what it does.
struct TBoardEintrag {
    QString Name;  // component name
    int Gruppe = 0;
    TWirkung Wirkung;
};
// The board's controls (shell/UMainRechte.cpp); the tiles' double clicks act
// as the button named in TileDoppelklick.
const QList<TBoardEintrag> &BoardTabelle();
// The entry of that component name; nullptr when there is none.
const TBoardEintrag *BoardEintrag(const QString &Name);
// The button that a double click on the tile of that name stands for.
QString TileDoppelklick(const QString &Tile);

extern bool AutoImportLaeuft;
// The program is to end instead of logging on (set by the version check of the log-on).
extern bool StartAbbruch;

class TFMain : public QMainWindow {
    Q_OBJECT
public:
    explicit TFMain(QWidget *Owner = nullptr);
    ~TFMain() override;

    // ---- components ----
    QWidget *Board;
    QFrame *Panel2;
    QLabel *ImageTWare;
    QLabel *LabelHinweis;
    TTile *PanAuftrag, *PanKunden, *PanFinanzen, *PanEnde;
    QLabel *laAuftrag, *laKunden, *laFinanzen, *laEnde;
    QFrame *PanelAuftrag, *PanelKunden, *PanelFinanzen, *PanelEnde;
    QPushButton *BitBtnAufErfass, *BitBtnAufMani1, *BitBtnaufMani2, *BitBtnAufMeld, *BitBtnAufSend, *BitBtnAufScan;
    QPushButton *BitBtnKunErfass, *BitBtnKunListe, *BitBtnKFinStat, *BitBtnKunVers, *BitBtnkunForm;
    QPushButton *BitBtnFinRDruck, *BitBtnFinRBearb, *BitBtnFinZahl, *BitBtnFinMahn, *BitBtnFinStat,
        *BitBtnFinRWesen;
    QList<QLabel *> EndeLabels;
    QPushButton *BtnClose;
    QFrame *BottomBar;
    QLabel *PanelAnmelden;
    QLabel *ImageLogo;
    QToolButton *sbtnAutoImport;
    QTimer *CCTimer, *TimerAutoImport, *TimerFirstRun;

    // Menu items and sub-menus by their component name (sub-menus: their menu action).
    QAction *Item(const QString &Name) const;
    QMenu *Menu(const QString &Name) const;
    QStringList ItemNames() const { return FItems.keys(); }
    // The item's own enabled state (Qt reports every hidden action as disabled).
    bool ItemEnabled(const QString &Name) const;
    void SetItemEnabled(const QString &Name, bool Aktiv);
    QAction *Anmelden1 = nullptr, *Abmelden1 = nullptr, *Beenden1 = nullptr;
    // ActionList1: actions that decide their own enabled state whenever a menu opens.
    QAction *acUPSTrackingNr = nullptr, *acLaender = nullptr, *acLeseDekuRouting = nullptr;
    QList<QAction *> ActionList1;
    void ActionList1Update();

    // ---- fields ----
    int Gruppenbits = 0;
    bool ErsteAktivierung = false;
    bool Angemeldet() const { return FAngemeldet; }
    // The application was told to end (log-on cancelled, version check failed).
    bool Terminiert() const { return FTerminiert; }

    // ---- life cycle ----
    void FormCreate();
    void FormShow();
    void FormActivate();
    bool FormCloseQuery();
    void FormClose();

    // ---- methods of the shell ----
    void SetMenuRights(int Stufe, bool Angemeldet);
    void ShowGroupPanel(int Bits);
    void SetLabelAktiv(QLabel *Label, bool Aktiv);
    void SetAutoImportTimer(bool An);
    void StartAutoImportTimer();
    void CheckForUpdates();
    void CheckLangDriver();
    void DeleteUnusedProgramFiles(const QString &Ordner);
    void SetStationButtons();
    void SetCarrierCaptions();
    void ShowExportdateien();

    // ---- log-on and log-off ----
    void Anmelden1Click();
    void Abmelden1Click();
    // The log-off with its questions at the given local time.
    void Abmelden(const QTime &Jetzt);
    void LogOff();

    // ---- handlers ----
    void PanAuftragClick() { ShowGroupPanel(1); }
    void PanKundenClick() { ShowGroupPanel(2); }
    void PanFinanzenClick() { ShowGroupPanel(4); }
    void PanEndeClick() { ShowGroupPanel(8); }
    void PanAuftragMouseMove();
    void PanKundenMouseMove();
    void PanFinanzenMouseMove();
    void PanEndeMouseMove() {}
    void BtnCloseClick();
    void CCTimerTimer();
    void TimerAutoImportTimer();
    void TimerFirstRunTimer();

    // ---- actions of the main window (UMainAktionen.cpp) ----
    void BitBtnAufMani1Click();
    void BitBtnaufMani2Click();
    void BitBtnAufScanClick();
    void meDruckerStatusanzeigenClick();
    void meDirektenZugrifferlaubenClick();
    void SetDirektZugriffMenu(bool Wert);
    void meAutoLabelClick();
    void meAutoScan1Click();
    void meAutoScan2Click();
    void meKundenNrClick();
    void SetAutoLabel(bool Wert);
    void SetAutoScan1(bool Wert);
    void SetAutoScan2(bool Wert);
    void SetKundenNrAbfrage(bool Wert);
    void ShowAuftragsoptionen();
    void mePreisinfosexportierenClick();
    void meAuftraegeabgleichenClick();
    void Import1Click();
    void meKEPStammdateneinspielenClick();
    void meMWSTSatzpruefenClick();
    void meFTPStatusClick();
    void ODBCKonfiguration1Click();
    void BDEKonfiguration1Click();
    void sbtnAutoImportClick();
    void ShowAutoImportHinweis(const QString &Text);
    void Grundkonfigurationsuchen1Click();
private:
    // The check mark of an option item, when the menu has it.
    void SetHaken(const QString &Name, bool Wert);
    // OpenDialog1 of "&Import": its initial folder (empty until first used) and file name.
    QString FImportOrdner, FImportDatei;
public:

    // Whether the item may run now: its rule and those of the menus above it,
    // evaluated against the logged-on employee (checked again when it runs).
    bool DarfAusfuehren(const QString &Name) const;
    // The same for the button panels: 1 orders, 2 customers, 4 finance, 8 end.
    bool PanelErlaubt(int Gruppe) const;

    // The time client of the session log (station 7); the window owns it.
    TZeitdienst *IdTime1 = nullptr;

    // Runs a handler that the message loop called: a start abort ends the process
    // with its exit code, another exception is shown as an error. Without a
    // running message loop (start-up, tests) both are passed on.
    static void ImLauf(const std::function<void()> &Handler);

protected:
    void showEvent(QShowEvent *Ev) override;
    void changeEvent(QEvent *Ev) override;
    void closeEvent(QCloseEvent *Ev) override;
    void resizeEvent(QResizeEvent *Ev) override;

private:
    void BaueMenu();
    void BaueBoard();
    QAction *AddItem(QMenu *Parent, const QString &Name, const QString &Caption, const QKeySequence &Key = {});
    QMenu *AddMenu(QMenu *Parent, const QString &Name, const QString &Caption);
    QAction *AddSeparator(QMenu *Parent, const QString &Name);
    void PlaneAktivierung();
    QPushButton *AddButton(QFrame *Panel, const QString &Name, const QString &Caption);
    void ItemClick(const QString &Name);
    // A control of the board by its component name: rights, then its effect.
    void ButtonClick(const QString &Name);
    // The drivers' boards: level 2 and at least one driver.
    static bool FahrerVorhanden();
    void StackTile();
    void LayoutButtonColumn(const QList<QPushButton *> &Spalte);
    void PlaceGroupPanel(QFrame *Panel, TTile *Tile);
    void LadeBanner();
    void Terminate();
    TRechtKontext Kontext() const;

    QHash<QString, QAction *> FItems;
    QHash<QString, QMenu *> FMenus;
    QHash<QString, QString> FParent; // item -> the menu it sits in
    bool FAngemeldet = false;
    bool FTerminiert = false;
    bool FAktivierungGeplant = false;
    bool FErsteLaeuft = false; // the one-time steps of the first activation are running
};
