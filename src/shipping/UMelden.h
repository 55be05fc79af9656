#pragma once
// The daily export window "Exportdateien": the orders of a date range sorted
// into categories (one per carrier of the station, International, Eigenes
// Gebiet, Abholung / Weiterleitung, Ohne Kurierzuweisung, Retouren), counted
// and checked per category, printed as handover list or check report, and
// exported: the hub category as ".EXP", the returns as ".RET".

#include "platform/db/Dataset.h"
#include "shipping/MeldungExport.h"
#include "data/shipping/PruefTabelle.h"

#include <QColor>
#include <QDate>
#include <QDialog>
#include <QFrame>
#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QToolButton;
class QGridLayout;
class TDataSet;
class TEntryController;
struct TPartnerLauf;

// What the export window opens of other subsystems; the start hands them over.
// The data transfer with the hub (RunDatentransfer); unset it is not available.
using TMeldungDatentransfer = std::function<bool(bool NurWennImporte, bool NurUpdates, bool Automatisch)>;
extern TMeldungDatentransfer MeldungDatentransfer;
// The handover list of a category: the order list with the category's orders
// of value products (Wertsendungen 1) or of the others (2), the category name
// as title, whether it is the returns category, whether it is not the own
// network, whether only other stations' orders print, and the category's
// carrier (0 for the fixed categories). Unset it is not available.
using TUebergabelisteDruck =
    std::function<void(TDataSet *Daten, const QString &Titel, int Wertsendungen, bool Retouren,
                       bool NichtEigenesNetz, bool NurFremdauftraege, int Kurier)>;
extern TUebergabelisteDruck UebergabelisteDruck;

// A state lamp of a category row.
class TShape : public QFrame {
    Q_OBJECT
public:
    explicit TShape(QWidget *Parent = nullptr);
    QColor Farbe() const { return FFarbe; }
    void SetFarbe(const QColor &Farbe);

protected:
    void paintEvent(QPaintEvent *E) override;

private:
    QColor FFarbe;
};

// Category tags of the fixed categories (carriers are tagged by their bit).
enum : int {
    TagInternational = -1,
    TagEigenesGebiet = -2,
    TagAbholung = -3,
    TagOhneKurier = -4,
    TagRetouren = -5,
};

class TFMeldung : public QDialog {
    Q_OBJECT
public:
    explicit TFMeldung(QWidget *Owner = nullptr);
    ~TFMeldung() override;

    // One category row.
    struct TBereich {
        int Tag = 0;
        std::unique_ptr<TQuery> Query;
        int Sendungen = 0, Pakete = 0;      // found when read
        int SendungenOK = 0, PaketeOK = 0;  // checked without fault
        QLabel *laName = nullptr, *laSendungen = nullptr, *laPakete = nullptr;
        QLabel *laSendungenOK = nullptr, *laPaketeOK = nullptr;
        QToolButton *BtnKg = nullptr, *BtnGo = nullptr;
        TShape *ShapePruef = nullptr, *ShapeExport = nullptr;
        QPushButton *BtnDruck = nullptr, *BtnExport = nullptr;
    };

    QLabel *PanelTitel = nullptr;
    QLabel *laStatus = nullptr;
    QProgressBar *ProgressBar = nullptr;
    QPushButton *BtnPruefen = nullptr, *BtnEnde = nullptr;
    QLineEdit *EditVon = nullptr, *EditBis = nullptr;
    QToolButton *BtnVon = nullptr, *BtnBis = nullptr;
    QCheckBox *CBAlle = nullptr;     // returns: every return of the range again
    QCheckBox *CBKepAlle = nullptr;  // KEP: "Alles"
    std::vector<TBereich> Bereiche;  // by category index

    QDate VonDatum, BisDatum;
    bool Laeuft = false;             // a check or an export runs; cleared to stop it
    bool ExpDateiDa = false;         // the last hub export left its ".EXP" file
    TMeldungExport Export;           // the hub and returns files, with the export counts
    TPruefTabelle PBericht;          // the check table
    TQuery QueryScan{QStringLiteral("QueryScan")};   // the check's scan lookups
    TQuery QueryAbhol{QStringLiteral("QueryAbhol")}; // pick-up addresses of the check rows

    // Category tags and indexes: the carriers of KurierListe, then
    // International, Eigenes Gebiet, Abholung / Weiterleitung, Ohne
    // Kurierzuweisung and Retouren.
    int BereichIndex(int Tag) const;
    int BereichTag(int Index) const;
    int BereichAnzahl() const { return int(Bereiche.size()); }
    TBereich &Bereich(int Tag) { return Bereiche[size_t(BereichIndex(Tag))]; }
    QString BereichName(int Index) const;

    void FormCreate();
    void SetzeZeitraum(const QDate &Von, const QDate &Bis);
    void BaueBereichSql();
    void BaueRetourenSql();
    void WaehleDatum(QLineEdit *Feld, bool IstVon);
    void ResetAnzeige(int Index);
    void ResetAlle();

    // The check (UMeldenPruefung.cpp).
    void BtnPruefenClick();
    void ZaehleSendungen();
    bool ErstellePruefTabelle();
    void LeseBereich(int Index, int Tag);
    void PruefeBereichAnzeigen(int Index, int Tag);
    int PruefeBereich(int Index, int Tag, bool PruefeAbholScan, bool PruefeScans, bool PruefeAdresse, bool NurListe);
    void SchreibePruefZeile(TQuery &Query, const QString &AuftrNr, int Index, int Status);
    void DruckePruefbericht(int Index);

    // Export and print.
    void ExportDispatcher(int ButtonTag);
    bool ExportHub(TQuery &Query, bool &Exportiert);
    bool ErstelleExpDatei(int Station, TQuery &Query, bool &Exportiert);
    void BereiteTagesabschlussVor();
    bool ExportRetouren(int Station, TQuery &Query);
    void BieteLeoTransferAn();
    // The partner exports (UMeldenPartner.cpp): each runs its carrier's
    // routine with the window's counts, progress and running flag.
    bool ExportHsp(TQuery &Query);
    bool ExportUps(TQuery &Query);
    void ExportKep(TQuery &Query);
    bool KepAlleGewaehlt() const;
    bool ExportEtl(TQuery &Query);
    bool ExportIlo(TQuery &Query);
    bool ExportLeoTransfer(TQuery &Query);
    bool ExportNcl(TQuery &Query);
    bool ExportTof(TQuery &Query);
    bool TransferTof(const QString &Datei);
    // The export of the category Tag; false when it failed or it has no routine.
    bool ExportPartner(int Tag, TQuery &Query, const QString &Name);
    void BtnDruckClick(int Tag);
    void DruckeUebergabeliste(int Index);
    void BtnKgClick(int Tag);
    void BtnGoClick();
    void CBAlleClick();
    bool FormCloseQuery();
    void FormClose();

    // Runs the window modally through the dialog seam (kind "TFMeldung").
    int ShowModal();
    void done(int r) override;

protected:
    void closeEvent(QCloseEvent *E) override;
    bool eventFilter(QObject *Obj, QEvent *E) override;

private:
    TPartnerLauf PartnerLauf();
    void UebernimmZaehler(const TPartnerLauf &L);
    bool LaufePartner(const std::function<bool(TPartnerLauf &)> &Routine);
    void ErstelleZeile(QGridLayout *Raster, int Zeile, int Index);
    void ZeigeStatus(const QString &Text, int Maximum);
    void VerbergeFortschritt();
    void Schritt();
    TEntryController *FTasten = nullptr;
    bool FGeschlossen = false;
};

// The opener of the main window: creates the window, shows it modally, frees it.
void ShowMeldung();

// The colours of the lamps: lime is a check without fault or a done export.
namespace Lampe {
inline const QColor Silber(192, 192, 192), Gelb(255, 255, 0), Lime(0, 255, 0), Rot(255, 0, 0);
}
