#pragma once
// The workstation settings file Trambelware.INI: screen scaling, menu drawing,
// the automatic import of this workstation, standard and PDF printer, the
// consignment-note and label printers, grid columns and window positions.
// Every function opens the file at LokaleIniDatei, does its work and closes it.

#include <QString>

class QTableView;

extern QString LokaleIniDatei;     // path of the workstation file

// [Konfiguration]
extern bool OptSkalieren;          // "Skalieren"
extern bool OptMenueAnimieren;     // "Menü animieren"
extern int ManifestHighlight;      // "Manifest Highlight"
// [AutoImport] of the workstation
extern bool AutoImportAktiv;
extern int AutoImportIntervall;    // minutes
extern bool AutoImportScan1, AutoImportScan2, AutoImportLabel;
// [Kontrolle] "Standard ändern"
extern bool OptStandardAendern;
// [Drucker]
extern int StandardDruckerNr;
extern int PDFDruckerNr;

// [Versandschein]: the consignment-note printer.
struct TVersandscheinDruckerEinstellung {
    int Drucker = 0;     // printer index
    int Breite = 970;
    int Laenge = 1490;   // "Länge"
    int Rand = 0;
    int RandRechts = 0;  // "Rand rechts"
    int RandOben = 0;    // "Rand oben"
    bool Rahmen = true;
};

// [Label-Drucker]: the label printer.
struct TLabelDruckerEinstellung {
    QString Drucker = QStringLiteral("Zebra"); // printer name
    int Breite = 970;
    int Laenge = 1490;          // "Länge"
    int RandRechts = 0;         // "Rand rechts"
    int RandOben = 0;           // "Rand oben"
    int RandBarcodeRechts = 0;  // "Rand Barcode rechts"
    int RandBarcodeOben = 0;    // "Rand Barcode oben"
    bool Querformat = true;
    bool StandardLabel = true;
    bool ZPL = false;           // with StandardLabel: labels go out as ZPL
};

extern TVersandscheinDruckerEinstellung VersandscheinDruckerEinstellung;
extern TLabelDruckerEinstellung LabelDruckerEinstellung;

// Location
void InitLokalIniDatei();          // Windows folder + "Trambelware.INI" (or its ".IniDatei" variant)
void SetLokalIniEigeneDateien();   // user settings folder ($XDG_CONFIG_HOME) + "Wendrel/Trambelware.INI"

// Konfiguration and AutoImport sections
bool ReadKonfiguration();
bool WriteKonfiguration();

bool ReadStandardAendern();
bool WriteStandardAendern(bool Wert);
bool ReadLokalInteger(int &Wert, const QString &Section, const QString &Key, int Default);
bool WriteLokalInteger(int Wert, const QString &Section, const QString &Key);
int ReadStandardDrucker();
bool WriteStandardDrucker(int Nr);
int ReadPDFDrucker();
bool WritePDFDrucker(int Nr);

// Printers. The Write functions erase their section first; a write that fails
// shows the error and returns false.
bool ReadVersandscheinDrucker(TVersandscheinDruckerEinstellung &E);
bool WriteVersandscheinDrucker(const TVersandscheinDruckerEinstellung &E);
bool ReadLabelDrucker(TLabelDruckerEinstellung &E, const QString &StationsIniDatei);
bool WriteLabelDrucker(const TLabelDruckerEinstellung &E);
// One-time import of the printer files of an older installation.
bool ImportAlteDruckerDateien(const QString &StationsIniDatei);
bool LadeLokaleDruckerEinstellungen(const QString &StationsIniDatei);

// Grid column widths in a section of their own ("Anzahl", "Spalte1" ...).
void LoadGridSpalten(QTableView *Grid, const QString &Section);
bool SaveGridSpalten(QTableView *Grid, const QString &Section);

bool IstZebraDrucker(const QString &Name);
