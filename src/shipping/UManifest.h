#pragma once
// "Fahrermanifest - Abholen": the dispatcher's board of one day's pick-ups.
// The trips of the chosen driver above, the queue of that day below, both
// reloaded on a timer while nobody works in the window. The program's start
// creates the one instance FManifest and keeps it.

#include "records/AbholRec.h"

#include <QAbstractListModel>
#include <QDateTime>
#include <QDialog>
#include <QStyledItemDelegate>
#include <QVector>

class QButtonGroup;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListView;
class QAction;
class QMenu;
class QPushButton;
class QRadioButton;
class QSplitter;
class QTimer;
class QToolButton;
class TEntryController;
class TQuery;


// The layout numbers of the list cells, indexes 5 to 12.
struct TManifestMass {
    int Wert[13] = {0, 0, 0, 0, 0, 1, 16, 26, 13, 10, 7, 9, 7};
};

class TAbholModell : public QAbstractListModel {
    Q_OBJECT
public:
    TAbholModell(bool Warteschlange, QObject *Parent) : QAbstractListModel(Parent), Warteschlange(Warteschlange) {}
    int rowCount(const QModelIndex &Parent = QModelIndex()) const override
    {
        return Parent.isValid() ? 0 : int(Abholungen.size());
    }
    QVariant data(const QModelIndex &Index, int Role) const override;
    void Setze(const TManAbholung &A)
    {
        beginResetModel();
        Abholungen = A;
        endResetModel();
    }
    bool Warteschlange;
    TManAbholung Abholungen;
};

class TAbholDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    TAbholDelegate(TAbholModell *Modell, const TManifestMass &Mass, QObject *Parent)
        : QStyledItemDelegate(Parent), Mass(Mass), FModell(Modell)
    {
    }
    void paint(QPainter *P, const QStyleOptionViewItem &Opt, const QModelIndex &Index) const override;
    QSize sizeHint(const QStyleOptionViewItem &Opt, const QModelIndex &Index) const override;
    const TManifestMass &Mass;
    QColor Highlight;
    // drawing a cell clears the window's idle flag
    std::function<void()> BeimZeichnen;
    // The time window "hh:mm - hh:mm".
    static QString Zeitfenster(const TManAbholRec &R);

private:
    TAbholModell *FModell;
};

class TFManifest : public QDialog {
    Q_OBJECT
public:
    explicit TFManifest(QWidget *Owner = nullptr);

    QFrame *PanelTitel;
    QLabel *LabelTitel, *LabelAktiv;
    // left button column
    QPushButton *BtnDrucken, *BtnEdit, *BtnAuftrag, *BtnGefahrgut, *BtnAbholung, *BtnNeu, *BitBtnChange,
        *BtnLoeschen, *BitBtnTglAbhol, *BtnBeenden;
    QGroupBox *RadioErledigt;
    QRadioButton *RadioJa, *RadioNein;
    // driver bar
    QFrame *PanelFahrer;
    QLabel *LabelFahrer;
    QLineEdit *EditFahrer, *EditDatum;
    QToolButton *BtnFahrerWahl, *BtnDatum, *BtnRunter, *BtnHoch;
    QToolButton *BtnFahrerErster, *BtnFahrerVoriger, *BtnFahrerNaechster, *BtnFahrerLetzter;
    QListView *FahrerGrid;
    // splitter bar and queue
    QFrame *PanelWarte;
    QLabel *LabelWarte;
    QToolButton *BtnEinfuegen, *BtnEntfernen, *BtnPreis;
    QToolButton *BtnWarteErster, *BtnWarteVoriger, *BtnWarteNaechster, *BtnWarteLetzter;
    QListView *WarteGrid;
    QSplitter *Splitter;
    QMenu *PopupMenu;
    QTimer *Timer, *TimerStart;
    TEntryController *Controller;

    TAbholModell *FahrerModell, *WarteModell;
    TAbholDelegate *FahrerDelegate, *WarteDelegate;
    TManifestMass Mass;

    int FahrerNr = -1;
    QString FahrerName;
    QDate Arbeitsdatum;
    bool Ladend = false;
    bool Leerlauf = true;          // the refresh timer obeys it
    QString Aktivitaet;            // one letter per running handler
    QString KartenAdresse;         // the address of the row under the mouse
    bool KarteWarte = false;       // the map functions work on the queue
    QAction *ItemKarte = nullptr;

    void FormCreate();
    void FormShow();
    void FormClose();
    // Loads the driver list (Fahrer) or the queue of the working date.
    void LadeAbholungen(bool Fahrer);
    void LadeBeide();
    static QString ListenTitel(const QString &Name, int Anzahl);
    void WaehleErsteOffene();
    void PruefeTglAbholung();
    void TimerTimer();
    // Activity letters: pushed on entry of a handler, popped when done.
    void Push(QChar Buchstabe);
    void Pop();

    void BtnFahrerWahlClick();
    void BtnDatumClick();
    // The date check of the field: a past date is refused and today taken again.
    void EditDatumExit();
    void SetzeDatum(const QDate &D);
    void FahrerGridClick();
    void BtnAuftragClick();
    void BtnGefahrgutClick();
    void BtnPreisClick();
    // ---- the operations on trips (UManifestFahrten.cpp) ----
    // Insert (the queue's trip to the driver) or remove (the driver's trip to the queue).
    void ZuweiseAbholung(bool ZumFahrer);
    // A user's click on "Ja" or "Nein" of "Erledigt".
    void RadioErledigtClick(bool Erledigt);
    // "Ändern" of the driver list (Fahrer) or of the queue.
    void AendereAnfahrt(bool Fahrer);
    void BtnNeuClick();
    void BtnDruckenClick();
    void BtnLoeschenClick();
    void VerschiebeReihenfolge(bool Hoch);
    void BtnAbholungClick();
    // What another workstation changed meanwhile: the message, both lists anew.
    void Inzwischen();
    // the map functions
    void GridKontextMenue(QListView *Grid, const QPoint &Pos);
    void ItemKarteClick();
    void ItemRouteClick();
    void ItemZurueckClick();
    static QString BuildMapQuery(const QString &Adresse);
    // The map service's address: the setting when it names a web host, else the default.
    static QString KartenDienst();
    static QString KartenUrl(const QString &Adresse);
    // The route over the trips not done of a list; empty with fewer than two.
    static QString RoutenUrl(const TManAbholung &Liste);

    // ---- the previous days and the daily pick-ups (UManifestTaeglich.cpp) ----
    void BitBtnTglAbholClick();
    // Inserts R as a new trip of today; false after the message.
    bool AddAbholRec(const TManAbholRec &R);

    int FahrerZeile() const;
    int WarteZeile() const;
    int ShowModal();

protected:
    bool eventFilter(QObject *Obj, QEvent *Ev) override;

private:
    void ZeigeNavigation(bool Fahrer, int Anzahl);
    bool FSplitterZieht = false;
};

// Working in a handler: the window is not idle and its letter shows; both
// end with the handler, also after an exception.
class TManifestAktiv {
public:
    TManifestAktiv(TFManifest *F, QChar Buchstabe) : FF(F), FLeerlauf(F->Leerlauf)
    {
        FF->Leerlauf = false;
        FF->Push(Buchstabe);
    }
    ~TManifestAktiv()
    {
        FF->Pop();
        FF->Leerlauf = FLeerlauf;
    }
    TManifestAktiv(const TManifestAktiv &) = delete;
    TManifestAktiv &operator=(const TManifestAktiv &) = delete;

private:
    TFManifest *FF;
    bool FLeerlauf;
};

// The one instance, made at start.
extern TFManifest *FManifest;
QWidget *CreateManifestWindow();

// The previous-day check before the board opens: the trips of earlier days
// printed once more on request, and deleted; true when the board may open.
bool CheckManifestVortag();
