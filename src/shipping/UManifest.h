#pragma once
// "Fahrermanifest - Abholen": the dispatcher's board of one day's pick-ups.
// The trips of the chosen driver above, the queue of that day below, both
// reloaded on a timer while nobody works in the window. The program's start
// creates the one instance FManifest and keeps it.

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
class QMenu;
class QPushButton;
class QRadioButton;
class QSplitter;
class QTimer;
class QToolButton;
class TEntryController;
class TQuery;

// One loaded trip.
struct TManAbholRec {
    int32_t Nr = 0;
    QString AuftrNr;
    QDateTime Dat;
    int32_t FaNr = 0;
    QString FaName, FaLand, FaPLZ, FaOrt, FaAdr, FaTel;
    int32_t AbholAdrNr = 0, FahrerNr = 0, FahrerReiheNr = 0;
    QDateTime ZeitVon, ZeitBis;
    bool Erledigt = false;
    QString Ansprech;
    int32_t ZuArtId = 0;
    QString Bemerkung;
    QDateTime Angelegt;
    QString KdBestell;
    int32_t Art2 = 0;
    // looked up once per load for the drawing
    QString Fahrzeug, PickupName;
};
using TManAbholung = QVector<TManAbholRec>;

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
    QString KartenAdresse;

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
    // The operations on trips, the prints and the daily pick-ups.
    void Operation(QChar Buchstabe, const QString &Name);

    int FahrerZeile() const;
    int WarteZeile() const;
    int ShowModal();

protected:
    bool eventFilter(QObject *Obj, QEvent *Ev) override;

private:
    void ZeigeNavigation(bool Fahrer, int Anzahl);
    bool FSplitterZieht = false;
};

// The one instance, made at start.
extern TFManifest *FManifest;
QWidget *CreateManifestWindow();

// The main window's opener: for dispatchers only, with at least one driver and
// the previous day's trips cleared.
void ShowManifest();

// The previous-day check before the board opens.
bool CheckManifestVortag();
