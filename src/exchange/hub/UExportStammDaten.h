#pragma once
// The master-data export "Export Stammdaten": the domestic and international
// postcode lists and the depot list as text files for other programs, with the
// page where each list's file and its automatic export after imports are set.
// A list goes to a temporary name beside its file and replaces it only when
// complete (Windows-1252, CR LF); a list without rows writes no file.

#include "data/exchange/StammDatenListen.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTimer;

enum class TStammExportErgebnis {
    Geschrieben, // the file holds the list
    KeineZeilen, // the table has no rows: no file was written
    Fehler,      // the query or the file failed (its message went out); an older file stays
    Abgebrochen, // cancelled between rows; an older file stays
};

// One list to write: Liste of TStammListe; Spezial the special form of a
// postcode list (station 7) with the pick-up zone values of Zonen.
struct TStammListenAuftrag {
    int Liste = slPlzNational;
    QString Datei;
    bool Kopf = false;
    bool Spezial = false;
    TAbholZonen Zonen{};
};

struct TStammExportLauf {
    std::function<void(int Anzahl)> Gezaehlt; // once the rows are counted
    std::function<void()> Zeile;              // after each row written
    std::function<bool()> Weiter;             // false: cancelled
};

// A row of a list as its line (";" between fields, ";" inside a field becomes
// ","); in the special form Land;PLZ;Ort;Laufzeit;max. Laufzeit;Zone and the
// zone's four values, "0;0;0;0" for a zone outside 1 to 8.
QString StammListenZeile(const QStringList &Felder, bool Spezial, const TAbholZonen &Zonen);
// The column-name line of a list.
QString StammListenKopfZeile(int Liste, bool Spezial);
// Writes one list; a file that cannot be written shows
// "Die Datei ... kann nicht erstellt werden !".
TStammExportErgebnis SchreibeStammListe(const TStammListenAuftrag &Auftrag, const TStammExportLauf &Lauf);

class TFExportStammDaten : public QDialog {
    Q_OBJECT
public:
    explicit TFExportStammDaten(QWidget *Owner = nullptr);

    // Bits 0: the configuration page with all three lists ticked; otherwise
    // the export page with exactly those lists ticked, started after 100 ms.
    void Setup(int Listen);
    // The settings checked and saved (true), or the message of the first bad file name.
    bool SpeichereEinstellungen();
    // Runs the ticked lists in order; the first failure ends the run.
    bool ExportLauf();
    bool Laeuft() const { return FLaeuft; }

    QTabWidget *PageControl;
    QWidget *TabKonfiguration, *TabExport;
    QCheckBox *CBAutoNat, *CBAutoInt, *CBAutoDepot;
    QLineEdit *EdDateiNat, *EdDateiInt, *EdDateiDepot;
    QPushButton *BtnDateiNat, *BtnDateiInt, *BtnDateiDepot;
    QCheckBox *CBHeaderNat, *CBHeaderInt, *CBHeaderDepot;
    QLabel *LblSpezialNat, *LblSpezialInt;
    QCheckBox *CBExportNat, *CBExportInt, *CBExportDepot;
    QProgressBar *PBNat, *PBInt, *PBDepot, *PBNatSpezial, *PBIntSpezial;
    QLabel *LblPBNatSpezial, *LblPBIntSpezial;
    QLabel *LblStatus;
    QPushButton *BtnOK, *BtnAbbruch;
    QTimer *StartTimer;

    void BtnOKClick();
    void BtnAbbruchClick();
    void BtnDateiClick(QLineEdit *Ed);
    void StartTimerTimer();

protected:
    void closeEvent(QCloseEvent *E) override;
    void keyPressEvent(QKeyEvent *E) override;
    void reject() override;

private:
    QWidget *BaueKonfiguration();
    QWidget *BaueExport();
    bool AbbruchBestaetigt();
    TStammExportErgebnis Schreibe(const TStammListenAuftrag &A, QProgressBar *PB);

    int FListen = 0;
    bool FGeaendert = false;
    bool FLaeuft = false;
    bool FAbgebrochen = false;
    TAbholZonen FZonen{};
};

// Opens the window for the list bits (TStammListe) and returns true when it
// closed with OK.
bool ShowExportStammDaten(int Listen);
