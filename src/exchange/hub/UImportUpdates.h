#pragma once
// Update packages of the hub: the kinds of update files by name, the search of
// the inbound folder's "Update/" folder (archives unpacked first), program
// updates and the window "Import von Updates", which imports the chosen files
// one by one (scripts, the station list, news, postcode and routing tables).
//
// Program updates are Windows programs: ".EXE" files are never run or copied;
// they are moved to "Update/Abgelegt/". What the hub meant for the program
// folder (routing infos, the map picture) goes into the data folder.

#include <QDialog>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTimer;
class QWidget;
class TEntryController;
class TUpdateTabellen;

// Update file kinds (one bit each).
enum : int {
    ukPlzNational = 1,
    ukPlzBereiche = 2,
    ukProgramm = 4,
    ukStationen = 8,
    ukSqlScript = 16,
    ukFillTable = 32,
    ukNachricht = 64,
    ukProdPreisInfo = 0x4000,
    ukPreisInfo = 0x8000,
    ukLieferKonditionen = 0x10000,
    ukWertRoutings = 0x20000,
    ukWertSendungen = 0x40000,
    ukRoutingInfos = 0x100000,
};

// The kind of an update file by its name (any case; the first rule wins).
int ClassifyUpdateFile(const QString &Name);
// The label of a kind ("PLZ national", "SQL-Script", ...); Name decides the
// postcode tables.
QString UpdateLabel(int Art, const QString &Name);
// The upper-cased extension is ".EXE".
bool IstProgrammDatei(const QString &Name);
// FromServerDir + "Update/".
QString UpdateVerzeichnis();

// Unpacks every ".ZIP" directly in FromServerDir (a window per archive) and
// deletes each archive afterwards, unpacked or not. True.
bool EntpackeUpdateArchive();
// Unpacks the archives, moves the own station reports into "Clearing" and the
// map picture into the data folder, and collects the waiting files of the
// requested kinds (into Liste when given, which is emptied first). True when
// at least one waits.
bool SucheUpdates(int &Gefunden, bool &AutoImportProgramm, int Arten, QStringList *Liste = nullptr);
// The button "Installieren" of the program updates: the ".EXE" files found
// are named and moved to "Update/Abgelegt/"; the program goes on. True.
bool InstalliereProgrammUpdate();
// The window "Import von Updates" for the kinds Arten; true when it closed with OK.
bool ShowImportUpdates(int Arten);

class TFImportUpdates : public QDialog {
    Q_OBJECT
public:
    explicit TFImportUpdates(QWidget *Owner = nullptr);
    ~TFImportUpdates() override;

    QListWidget *CheckListBox1;
    QPushButton *BtnImportieren, *BtnAbbruch, *BtnAlle, *BtnNichts, *BtnUmdrehen;
    QLabel *laStatus;
    QProgressBar *ProgressBar1, *ZipProgress;
    QWidget *PanelListe, *PanelEntpacken;
    QTimer *tiEntpacken, *tiAutoStart;

    // The requested kinds, list mode (true) or the archive to unpack.
    void Setup(int Arten, bool ListenModus, const QString &Archiv = QString());
    // On show: the search fills the list (list mode) and the automatic start
    // is armed, or the unpack timer starts.
    void FormShow();
    void tiEntpackenTimer();
    void tiAutoStartTimer();
    void BtnImportierenClick();
    void BtnAbbruchClick();
    void reject() override;

    // Unpacks the archive into the update folder (own station reports into
    // "Clearing"); false when it held nothing or an entry failed.
    bool Entpacken();
    // Imports one file of the update folder; true when it was imported and removed.
    bool ImportiereDatei(const QString &Name);

    bool AutoStart() const { return FAutoStart; }
    bool Laeuft() const { return FLaeuft; }
    int Gefunden() const { return FGefunden; }
    int RoutingModus() const;
    // The master-data export that a finished table file or station list
    // requests (lists: 1 PLZ national, 2 PLZ international, 4 depots);
    // ShowExportStammDaten unless a test sets another.
    std::function<bool(int Listen)> ExportStammDaten;
    // Runs the window through the dialog seam.
    int ShowModal();

protected:
    void showEvent(QShowEvent *E) override;
    void closeEvent(QCloseEvent *E) override;

private:
    void BaueFenster();
    void PruefeStart();
    bool Vorbereiten(int Art, const QString &Name);
    bool Aktion(int Art, const QString &Name);
    bool Abschliessen(int Art, const QString &Name);
    void Status(const QString &Text);

    int FArten = 0;
    int FGefunden = 0;
    bool FListenModus = true;
    QString FArchiv;
    bool FAutoStart = false;
    bool FLaeuft = false;
    bool FGezeigt = false;
    int FArt = 0;
    QString FLabel;
    int FScriptNr = 0;
    QString FUpdateOrdner;
    std::unique_ptr<TUpdateTabellen> FTabellen;
    TEntryController *FTasten = nullptr;
};
