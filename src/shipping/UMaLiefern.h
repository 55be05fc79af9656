#pragma once
// "Fahrermanifest - Liefern": the dispatcher's board of the day's deliveries.
// The parcels of the chosen driver in his driving order above, the queue below,
// both reloaded on a timer; parcels are given to drivers, ordered, taken back,
// edited, deleted; results, losses and done deliveries are booked, the
// manifests print and the hand-scanner file is written.
// One instance FMaLiefern, created on first use and kept.

#include "platform/db/Dataset.h"
#include "shipping/UMaLiefernListe.h"

#include <QDialog>
#include <functional>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListView;
class QMenu;
class QPushButton;
class QSplitter;
class QTimer;
class QToolButton;
class TEntryController;

class TFMaLiefern : public QDialog {
    Q_OBJECT
public:
    explicit TFMaLiefern(QWidget *Owner = nullptr);
    ~TFMaLiefern() override;

    // title
    QFrame *PanelTitel;
    QLabel *LabelTitel, *LabelDatum;
    // left button column, top to bottom
    QPushButton *BtnFahrerBearbeiten, *BtnDrucken, *BtnAlleFahrer, *BtnFahrerLoeschen, *BtnErledigt,
        *BtnVerfolgung, *BtnHandscanner, *BtnNeu, *BtnWarteBearbeiten, *BtnWarteLoeschen, *BitBtnRetour,
        *BitBtnDruck2, *BtnEigenesGebiet, *BtnBeenden;
    // driver bar
    QFrame *PanelFahrer;
    QLabel *LabelFahrer;
    QLineEdit *EditFahrer;
    QToolButton *BtnFahrerWahl, *BtnHoch, *BtnRunter;
    QToolButton *BtnFahrerErster, *BtnFahrerVoriger, *BtnFahrerNaechster, *BtnFahrerLetzter;
    QListView *FahrerGrid;
    // splitter bar and queue
    QFrame *PanelWarte;
    QLabel *LabelWarte;
    QToolButton *BtnEinfuegen, *BtnEntfernen;
    QToolButton *BtnWarteErster, *BtnWarteVoriger, *BtnWarteNaechster, *BtnWarteLetzter;
    QListView *WarteGrid;
    QSplitter *Splitter;
    QMenu *PopupMenu;
    QAction *ItemKarte, *ItemZurueck;
    QComboBox *ComboStatus7;    // the delivery results, hidden until a row's arrow is clicked
    QTimer *Timer, *TimerStatus7;
    TEntryController *Controller;

    TLiefernModell *FahrerModell, *WarteModell;
    TLiefernDelegate *FahrerDelegate, *WarteDelegate;
    TQuery QueryFahrer{"QueryFahrer"}, QueryWarte{"QueryWarte"};

    int FahrerNr = -1;
    QString FahrerName;
    double FahrerGewicht = 0, WarteGewicht = 0;
    bool Ladend = false, Verschiebend = false;
    QString KartenAdresse;      // the remembered address of a right click
    int Status7Zeile = -1;      // the row whose result is being chosen
    bool Status7Warte = false;  // in the queue
    QDate ManifestDatum;        // the date label's date
    TZeilenMass Mass;

    // ---- showing and loading ----
    void FormCreate();
    void FormShow();
    void FormClose();
    // Both lists, with the station codes read once.
    void LadeListen();
    // One list; keeps the current row by Nr (NeueNr when not 0) at its screen line.
    void LadeFahrerListe(int NeueNr = 0, const TLiefernNachschlag *N = nullptr);
    void LadeWarteListe(int NeueNr = 0, const TLiefernNachschlag *N = nullptr);
    TLiefernNachschlag LeseNachschlag(bool Fahrer, bool Warte) const;
    static QString ListenTitel(const QString &Name, int Anzahl, double Gewicht);
    void ZeigeErstesOffenes();
    void TimerTimer();

    // ---- the current rows ----
    int FahrerZeile() const;
    int WarteZeile() const;
    const TLiefernZeile *FahrerAktuell() const;
    const TLiefernZeile *WarteAktuell() const;
    // Positions the list's query on a row of its model.
    bool Positioniere(TQuery &Q, int Nr);
    void SetzeWarteZeile(int Zeile);
    void SetzeFahrerZeile(int Zeile);
    void ZeigeRetourKnopf();

    // ---- operations ----
    void BtnFahrerWahlClick();
    void BtnEinfuegenClick();      // queue row to the driver
    void BtnEntfernenClick();      // driver row back to the queue
    void BtnHochClick();
    void BtnRunterClick();
    void VerschiebeReihenfolge(bool Hoch);
    void SetFahrerReiheNr(int Nr, int Position);
    // The new positions when two consignments of the driver change places:
    // the (Nr, position) pairs of the current one and of its neighbour, each in
    // driving order; the result in the same order with the new positions.
    static QVector<QPair<int, int>> TauscheBloecke(const QVector<QPair<int, int>> &Aktuell,
                                                   const QVector<QPair<int, int>> &Nachbar, bool Hoch);
    void LoescheSendung(bool Fahrer);
    void BtnFahrerLoeschenClick() { LoescheSendung(FahrerNr >= 0); }
    void BtnWarteLoeschenClick() { LoescheSendung(false); }
    void BearbeiteZeile(bool Fahrer, bool Neu);
    void BtnFahrerBearbeitenClick() { BearbeiteZeile(true, false); }
    void BtnWarteBearbeitenClick();
    void BtnNeuClick() { BearbeiteZeile(false, true); }
    void BtnEigenesGebietClick();
    void BtnVerfolgungClick();
    void BitBtnRetourClick();
    void LabelDatumClick();
    // map
    static QString KodiereAdresse(const QString &Adresse);
    // The map service's search address, encoded as sent.
    QString KartenUrl(const QString &Adresse) const;
    QString ZeilenAdresse(bool Warte) const;
    void GridContextMenu(QListView *Grid, const QPoint &Pos);
    void ItemKarteClick();
    void ItemZurueckClick();

    // ---- results, losses, done deliveries ----
    void FuelleStatus7();
    void GridMausKlick(QListView *Grid, const QPoint &Pos, Qt::MouseButton Knopf);
    void ComboStatus7Select(int Index);
    void SpeichereStatus7(const QString &AuftrNr, int Fahrer, int PaketNr, const QString &AltName,
                          const QString &NeuName, int Status7Nr, bool Uebergeben);
    void BitBtnDruck2Click();      // "Verlust"
    void DruckeVerlustmeldung(TQuery &Q);
    void BtnErledigtClick();

    // ---- prints and the hand-scanner file ----
    void DruckeManifest(bool Zeigen);
    void ExportHandscanner(TQuery &Auswahl);
    // One line of the hand-scanner file from the current row, with its CR LF.
    static QString HandscannerZeile(TQuery &Q);
    QString HandscannerDatei() const;
    void BtnAlleFahrerClick();

    int ShowModal();

protected:
    bool eventFilter(QObject *Obj, QEvent *Ev) override;
    void resizeEvent(QResizeEvent *Ev) override;

private:
    void LadeListe(bool Fahrer, int NeueNr, const TLiefernNachschlag *N);
    void Fehler(const QString &Text, const QString &Meldung);
    bool FSplitterZieht = false;
};

// Stops the board's refresh while an action runs and starts it again after.
class TTimerPause {
public:
    explicit TTimerPause(QTimer *Timer);
    ~TTimerPause();
private:
    QTimer *FTimer;
    bool FLief;
};

extern TFMaLiefern *FMaLiefern;

// Opens the kept board: the delivery list is repaired and the done rows are
// archived first.
void ShowMaLiefern();

// Where the map address goes, as encoded text (tests read it); by default the
// desktop's browser.
extern std::function<bool(const QString &)> KartenOeffnen;
