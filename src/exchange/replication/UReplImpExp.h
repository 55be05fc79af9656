#pragma once
// "Replikationsmodul": one replication job per window. Mode 0 applies the
// files the partners sent, mode 1 writes the rows changed here into the
// transfer files of the targets, mode 2 packs and sends them by FTP and
// fetches what waits. Pages: "Stationen", "Tabellen", "Fortschritt", "Meldungen".

#include <QDialog>
#include <QFile>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTableWidget;
class QTabWidget;
class QTextEdit;
class TDataSet;
namespace Net { class TFtpSitzung; }

struct ReplDateiRec {
    int Ziel = 0;           // sub-database id; -1 takes no part
    std::unique_ptr<QFile> Datei;
    QString Pfad;
    qint64 Groesse = 0;
    int SubDB = 0;          // the id as set up
    bool AlleSaetze = false;
    int Art = 1;            // 1 partner, 2 call centre
};
using ReplDateiArrayTyp = std::vector<ReplDateiRec>;

class TFReplImpExp : public QDialog {
    Q_OBJECT
public:
    explicit TFReplImpExp(QWidget *Owner = nullptr);
    ~TFReplImpExp() override;

    QLabel *TopPanel = nullptr, *laTabelle = nullptr, *laDelete = nullptr;
    QTabWidget *PageControl = nullptr;
    QWidget *TabStationen = nullptr, *TabTabellen = nullptr, *TabFortschritt = nullptr, *TabMeldungen = nullptr;
    QTextEdit *Memo1 = nullptr;
    QTableWidget *TabGrid = nullptr;
    QProgressBar *PBTabelle = nullptr, *PBGesamt = nullptr, *PBDelete = nullptr;
    QListWidget *ListBox1 = nullptr;
    QPushButton *BtnWeiter = nullptr, *BtnSave = nullptr, *BtnClose = nullptr;

    void SetModus(int Modus);
    int Modus() const { return FModus; }
    bool Partner() const { return FPartner; }
    bool CallCenter() const { return FCallCenter; }
    bool Laeuft() const { return FLaeuft; }
    void SetLaeuft(bool L) { FLaeuft = L; }
    ReplDateiArrayTyp &Ziele() { return FZiele; }

    void Meldung(const QString &Text);
    void MeldeAnzahl(int Anzahl, const QString &Einzahl, const QString &Zeile, const QString &Mehrzahl);
    static QString AnzahlText(int Anzahl, const QString &Einzahl, const QString &Zeile, const QString &Mehrzahl);

    // Builds the targets (see the header); also for ReplImportDateienVorhanden.
    static void BaueZiele(ReplDateiArrayTyp &Ziele, bool Partner, bool CallCenter);
    bool OeffneReplDateien(ReplDateiArrayTyp &Ziele, bool Anhaengen, bool ExportOrdner);
    static void SchliesseReplDateien(ReplDateiArrayTyp &Ziele);

    // The run of the mode; BtnWeiter on the last page closes with OK.
    void Starte();
    void BtnWeiterClick();
    void BtnSaveClick();
    void BtnCloseClick();

    // ---- export ----
    int TabellenAuswahl(int Zeile) const;
    bool SchreibeCallCenter(const QString &Zeile, int Auswahl);
    bool SchreibeAlleSubs(const QString &Zeile, int Auswahl);
    bool SchreibeZeile(const QString &Zeile, int SubId, int Auswahl);
    bool SchreibeNachProzedur(const TDataSet &Q, int Prozedur, const QString &Zeile, bool Pickup, int Auswahl);
    void Exportiere();
    // The own-area pass (orders of other databases delivered in a sub's area)
    // and the pick-up recipients pass of a centre.
    void ExportiereEigenesGebiet(int Auswahl);
    void ExportierePickupEmpfaenger(const QString &Tabelle, int Auswahl);

    // ---- import and transfer ----
    static int ReplZielAusName(const QString &Name);
    static QString ReplPartnerOrdner();
    QString ReplArchivName(const QString &Ordner, int Ziel);
    void Importiere();
    void Uebertrage();
    bool HoleReplDateien();
    bool SammleReplArchive(const QString &Ordner, int Art);
    void SichereFehlerDatei(const QString &Datei, int Fehler, int Ziel);
    int SendeAlteArchive(const QString &Ordner, int Art);
    bool SendeReplDatei(const QString &Archiv, int Ziel);
    bool SendeReplDateiFtp(const QString &Archiv);

protected:
    void showEvent(QShowEvent *E) override;
    void closeEvent(QCloseEvent *E) override;

private:
    void FuelleTabGrid();
    void FuelleMemo();
    bool PruefeOrdner();
    void SeiteGewechselt(int Index);
    void SchreibeInDatei(ReplDateiRec &R, const QString &Zeile, QStringList &Geschrieben);
    bool ExportiereTabellen();
    bool VerbindeReplFtp();
    void TrenneReplFtp();
    bool PackeReplDatei(ReplDateiRec &R, const QString &RasOrdner);

    int FModus = 0;
    bool FPartner = false, FCallCenter = false, FLaeuft = false, FGezeigt = false, FGelaufen = false;
    ReplDateiArrayTyp FZiele;
    QStringList FListing;
    QStringList FGeschrieben; // files the current line already went to
    std::unique_ptr<Net::TFtpSitzung> FFtp;
};

// Opens the window of the mode; true when it closed with OK. Without
// replication it opens nothing and gives true.
bool RunReplication(int Modus);
// The export, then the question whether to send at once.
bool AskSendExportData();
// Whether an archive waits in an import folder.
bool ReplImportDateienVorhanden();
