#pragma once
// The window "Definition der Schnittstelle": the layout of customers' ASCII
// order files (file, separator, date mask, quote and header switches, the
// columns in order), a preview of the file cut by it, the product numbers the
// "Produkt" column takes, and this workstation's automatic import.

#include <QDialog>
#include <QListWidget>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QWidget;
class TEntryController;

// A list whose entries are dragged onto the other list or within itself; the
// window decides what a drop does.
class TSchnittstellenListe : public QListWidget {
    Q_OBJECT
public:
    explicit TSchnittstellenListe(QWidget *Parent);
    // Whether an entry of Quelle may be dropped here.
    std::function<bool(QObject *Quelle)> DragOver;
    // An entry of Quelle dropped at the height Y of the visible rows.
    std::function<void(QObject *Quelle, int Y)> DragDrop;

protected:
    void dragEnterEvent(QDragEnterEvent *e) override;
    void dragMoveEvent(QDragMoveEvent *e) override;
    void dropEvent(QDropEvent *e) override;
};

class TFFormatASCII : public QDialog {
    Q_OBJECT
public:
    explicit TFFormatASCII(QWidget *Owner = nullptr);
    ~TFFormatASCII() override;

    QTabWidget *PageControl1;
    QWidget *TabDateiname, *TabSpalten, *TabVorschau, *TabKonstanten;
    // "Dateiname"
    QLineEdit *EditDateiName, *EditTrennzeichen, *EditIntervall;
    QPushButton *BtnDatei;
    QComboBox *CBoxDatumsformat;
    QCheckBox *CBoxAnfuehrungszeichen, *CBoxUeberschrift;
    QCheckBox *CBoxAutoImport, *CBoxAutoScan1, *CBoxAutoScan2, *CBoxAutoLabel;
    QLabel *LabelIntervall;
    // "Spalten"
    TSchnittstellenListe *ListAufbau, *ListVariablen;
    QPushButton *BtnLinks, *BtnRechts, *BtnFiller, *BtnAlleLinks, *BtnAlleRechts;
    // "Vorschau" and "Konstanten"
    QTableWidget *GridVorschau;
    QPlainTextEdit *MemoKonstanten;
    // the buttons at the bottom
    QPushButton *BtnSpeichern, *BtnAktualisieren, *BtnEnde;
    TEntryController *Controller;

    // Moves the entry Name from Quelle to Ziel: removes it from Quelle when
    // Entfernen (never a "Filler" from the variables), adds it to Ziel (no
    // second "Filler" there) at the row DropY points to, or at the end when
    // DropY is below 0 or past the last row.
    void Verschiebe(QListWidget *Quelle, QListWidget *Ziel, const QString &Name, bool Entfernen, int DropY = -1);

    void PageControl1Change();
    void BtnDateiClick();
    void CBoxDatumsformatChange();
    void EditIntervallChange();
    void CBoxAutoImportClick();
    void BtnLinksClick();      // "<": the selected variable to the layout
    void BtnRechtsClick();     // ">": the selected column back to the variables
    void BtnFillerClick();     // "<-- &Filler"
    void BtnAlleLinksClick();  // "<<"
    void BtnAlleRechtsClick(); // ">>"
    bool ListAufbauDragOver(QObject *Quelle);
    void ListAufbauDragDrop(QObject *Quelle, int Y);
    bool ListVariablenDragOver(QObject *Quelle);
    void ListVariablenDragDrop(QObject *Quelle, int Y);
    void BtnAktualisierenClick();
    // The checks of "&Speichern", then SaveAsciiFormat; false when one failed.
    bool BtnSpeichernClick();

    QStringList Aufbau() const;
    QStringList Variablen() const;

private:
    QWidget *BaueDateiname();
    QWidget *BaueSpalten();
    QWidget *BaueVorschau();
    QWidget *BaueKonstanten();
    void FormCreate();
    bool FAlteAnfuehrungszeichen = false;
};

// Shows the window modally; true when it was closed with "&Ende".
bool ShowFormatASCII();
// Writes the window's layout to [Ascii-Import] of the station settings file
// and its automatic import to [AutoImport] of the workstation file.
bool SaveAsciiFormat(TFFormatASCII *F);
