#pragma once
// The transfer with the hub: the window "Datentransfer". One click on
// "&Transfer" dials up when configured, sends the export files of the
// outbound folder, fetches what the hub holds for the station and its
// clearing reports; the status rows then offer the imports of what arrived,
// from top to bottom. The pages "RAS-Verbindung", "Proxy", "Optionen" and
// "Automatischer Import" hold the connection settings.
//
// The methods are grouped by topic over several files:
//   uDatentransfer.cpp            window, job plan, status rows, the run
//   DatentransferEinstellungen.cpp settings pages, dial-up, proxy, script maintenance
//   DatentransferProtokoll.cpp    hub scripts: GET, download, listing, delete, inbox check
//   DatentransferSenden.cpp       sending the export files (HTTP in pieces, three FTP ways)
//   DatentransferHolen.cpp        fetch kinds, update filters, waiting imports
//   DatentransferClearing.cpp     clearing reports and the parcel information sync

#include "exchange/hub/HubListe.h"
#include "platform/net/Curl.h"

#include <QDateTime>
#include <QDialog>
#include <QList>
#include <QString>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTimer;
class TRasKomponente;

class TFDatentransfer : public QDialog {
    Q_OBJECT
public:
    explicit TFDatentransfer(QWidget *Owner = nullptr);
    ~TFDatentransfer() override;

    // ---- components ----
    QTabWidget *PageControl = nullptr;
    QWidget *tsTransfer = nullptr, *tsMeldungen = nullptr, *tsRAS = nullptr, *tsProxy = nullptr,
            *tsOptionen = nullptr, *tsAutoImport = nullptr;
    QPlainTextEdit *meStatus = nullptr;
    QLabel *laAktDownload = nullptr;
    QProgressBar *pbArchiv = nullptr;
    QProgressBar *pbStatus = nullptr;
    QPushButton *btntransfer = nullptr, *bbtnSave = nullptr, *btnClose = nullptr;
    QCheckBox *cbDetails = nullptr;
    QTimer *tiAutoImport = nullptr;

    // One status row of the page "Transfer": square, caption, button.
    struct TStatusZeile {
        QString Titel;
        int Maske = 0;    // bits of WartendeImporte
        int AutoBit = 0;  // bit of AutoImportFlags, 0: none
        QLabel *Quadrat = nullptr;
        QLabel *Text = nullptr;
        QPushButton *Knopf = nullptr;
    };
    QList<TStatusZeile> StatusZeilen;
    QPushButton *btnProgrammUpdates = nullptr, *btnDatenbankUpdates = nullptr, *btnAuslieferdaten = nullptr,
                *btnEmpfaengerdaten = nullptr, *btnKundenmodul = nullptr, *btnPickUps = nullptr,
                *btnRoutings = nullptr, *btnPartner = nullptr, *btnProdukte = nullptr, *btnFremdkuriere = nullptr,
                *btnNachrichten = nullptr, *btnClearings = nullptr;
    // The export rows below "Datenexport" (no buttons).
    struct TExportZeile {
        QString Titel;
        int Art = 0;      // bit of GetExportDateiArten
        QLabel *Quadrat = nullptr;
        QLabel *Text = nullptr;
    };
    QList<TExportZeile> ExportZeilen;

    // page "RAS-Verbindung"
    QCheckBox *cbRasVerbindung = nullptr;
    QComboBox *cbRasEintrag = nullptr;
    // the hub log-on (table RasDB, direction 1, procedure 0): without it no transfer runs
    QLineEdit *edHubBenutzer = nullptr, *edHubKennwort = nullptr;
    QPushButton *btnHubZugang = nullptr;
    QLabel *laKeinZugang = nullptr; // on the page "Transfer": why "&Transfer" is missing
    // page "Proxy"
    QCheckBox *cbProxy = nullptr, *cbFtpPassiv = nullptr, *cbFtpPortAktiv = nullptr, *cbUploadHttp = nullptr,
              *cbAuthentifizierung = nullptr;
    QLineEdit *edProxyIP = nullptr, *edFtpPort = nullptr, *edHttpPort = nullptr, *edProxyUser = nullptr,
              *edProxyKennwort = nullptr, *edTimeoutHttp = nullptr, *edTimeoutFtp = nullptr;
    // page "Optionen"
    QCheckBox *cbProgrammUpdates = nullptr, *cbRoutings = nullptr, *cbPartner = nullptr, *cbClearings = nullptr,
              *cbProdukte = nullptr, *cbAlternativerDownload = nullptr, *cbErweitertesProtokoll = nullptr,
              *cbDatenbankUpdates = nullptr, *cbPaketInfo = nullptr, *cbAlternativerServer = nullptr;
    QLabel *laScriptNr = nullptr;
    QLineEdit *edScriptNr = nullptr;
    // page "Automatischer Import"
    struct TModulZeile {
        QString Titel;
        int Bit = 0;      // bit of AutoImportFlags; 0: not yet available
        QPushButton *Knopf = nullptr;
    };
    QList<TModulZeile> ModulZeilen;
    QLabel *laTourenplanung = nullptr;
    QPushButton *btnTourenplanung = nullptr;
    QLineEdit *edIntervall = nullptr, *edAutoImportPC = nullptr;
    QPushButton *btnPCName = nullptr, *btnPCIP = nullptr;

    // ---- state of one run ----
    THostInfo Host;
    int JobPlan = 0;
    int WartendeImporte = 0;
    bool Automatisch = false;
    bool AutoSenden = false;
    int AbgelehnteUploads = 0;
    bool ClearingsGefunden = false;
    bool Abgelehnt = false;          // a hub script refused the log-on or answered an error page
    bool AbbruchGewuenscht = false;  // the close button was pressed during the run
    bool UseIndy = false;            // proxy with authentication
    bool ProxyInUse = false;
    bool Laeuft = false;             // a run is under way
    qint64 ByteTotal = 0;
    bool OkMark = true;
    bool UploadFertig = true;
    QString UploadDatei;
    QString PCName, PCAdresse;
    int HttpTimeoutMs = 60000;
    bool DownloadLaeuft = false;
    int DownloadFehler = 0;          // failed downloads of this window

    // ---- the window and the run ----
    void Vorbereiten(const QString &User, const QString &Kennwort, int Wartend, int Job, int Station, bool Automatisch);
    void SetWartendeImporte(int Wartend);
    void Protokoll(const QString &Text, bool AnHauptfenster = false);
    void btnTransferClick();
    bool ReihenfolgeOk(int Maske);
    void btnCloseClick();
    void tiAutoImportTimer();
    // the import buttons, top to bottom
    void btnProgrammUpdatesClick();
    void btnDatenbankUpdatesClick();
    void btnAuslieferdatenClick();
    void btnEmpfaengerdatenClick();
    void btnKundenmodulClick();
    void btnPickUpsClick();
    void btnRoutingsClick();
    void btnPartnerClick();
    void btnProdukteClick();
    void btnFremdkuriereClick();
    void btnNachrichtenClick();
    void btnClearingsClick();

    // ---- connection settings and options ----
    void SpeichereEinstellungen();
    bool RasVerbinden();
    void SetzeProxy();
    void ScriptWartung();
    void LadeAutoImportSeite();
    void SpeichereAutoImportSeite();
    void SpeichereProtokoll();
    void cbProxyClick();
    void cbAuthentifizierungClick();
    void cbFtpPortAktivClick();
    void edProxyKennwortExit();
    void edIntervallExit();
    void ModulKnopfClick(int Zeile);
    // Stores the typed hub log-on (a row of RasDB is made when there is none);
    // with a user the transfer can run.
    void btnHubZugangClick();
    void ZeigeHubZugang();
    // The component that dials; tests hand in their own.
    void SetRasKomponente(std::unique_ptr<TRasKomponente> Ras);
    TRasKomponente *Ras() const { return FRas.get(); }
    // The options of an HTTP request of this run (time-out, proxy, certificates, progress).
    Net::THttpOptionen HttpOptionen() const;

    // ---- hub scripts ----
    QString HttpGetURL(const QString &URL, bool *Erfolg = nullptr);
    bool HttpDownload(const QString &URL, const QString &Datei);
    void ListServerOrdner(const QString &Basis, const QString &Ordner, TUpdateArr &Liste, int Art, const QString &Unr,
                          const QString &Ken, const QString &Usr);
    void LadeServerDatei(const QString &URL, const QString &DateiName, const QString &Zielordner,
                         const QDateTime &Datum, bool AlsText);
    void LoescheServerDatei(const QString &DateiName, const QString &Ordner, const THostInfo &HostInfo);
    void LoescheAbholDatei(const QString &DateiName, const QString &Ordner);
    bool DateiImEingang(const QString &Basis, const QString &Ordner, const QString &DateiName, const QString &Unr,
                        const QString &Ken, const QString &Usr);

    // ---- sending the export files ----
    void SendeExportDateien(const THostInfo &HostInfo, bool Neuverbinden = false);
    bool UploadTeilweise(const THostInfo &HostInfo, bool Neuverbinden);
    bool UploadIndyFtp(const THostInfo &HostInfo, bool Neuverbinden);
    bool UploadProxyFtp(const THostInfo &HostInfo, bool Neuverbinden);
    bool UploadFtp(const THostInfo &HostInfo, bool Neuverbinden);

    // ---- fetching ----
    void HoleAuftragsdaten();
    int HoleDateien(const THostInfo &HostInfo, const QString &Ordner, int Art);
    // Whether a listing entry of the fetch kind Art is taken.
    bool ListenFilter(int Art, const QString &Name);
    bool UpdateGewuenscht(const QString &Name);
    bool UpdateUeberspringen(const QString &Name, const QDateTime &Datum);
    bool ScriptGewuenscht(const QString &Name);

    // ---- clearing reports and parcel information ----
    void HoleClearings(const QString &Usr, const QString &Ken, const QString &Unr, const QString &Ordner);
    bool EntpackeClearing(const QString &Datei);
    void cbPaketInfoClick();

    // Every way of closing saves the changed connection settings.
    void done(int Ergebnis) override;

protected:
    void showEvent(QShowEvent *Event) override;
    void closeEvent(QCloseEvent *Event) override;
    void reject() override;

private:
    void BaueTransferSeite();
    void BaueEinstellungsSeiten();
    void FuelleEinstellungen();
    void SeiteGewechselt(int Index);
    void NachImport(int Maske);
    void ProdukteUndPreise();
    void Nachrichten();
    bool IstClearingErlaubt() const;
    bool WarteAufUpload();
    // The FTP ways' common steps: a new session on Z, connected and logged; and
    // one file put into the hub's folder unless its inbox already has it.
    void OeffneFtpSitzung(std::unique_ptr<Net::TFtpSitzung> &Ftp, const Net::TFtpZugang &Z);
    bool SendeFtpDatei(Net::TFtpSitzung &Ftp, const THostInfo &HostInfo, const QString &ZielName,
                       bool Antwort226Genuegt);
    bool FortschrittMelden(qint64 Bytes, qint64 Gesamt) const;
    void ProxyFelderFreigeben();

    std::unique_ptr<TRasKomponente> FRas;
    // the FTP sessions of the three FTP ways; each keeps its connection
    std::unique_ptr<Net::TFtpSitzung> FIndyFtp, FProxyFtp, FIcsFtp;
    Net::TProxy FIndyProxy;
    bool FKennwortGeaendert = false;
    QString FRasEintragAnfang; // the entry the dial-up page showed first
    QString FKennwortBestaetigt;
    bool FErsterShow = true;
    int FSchliessenNachLauf = -1; // a close asked for during the run: its result
    QString FLetzterFtpStatus;
};

// Opens the transfer window for a run: with NurWennImporte only when imports
// wait, with NurUpdates for the update fetch alone. True when it closed with OK.
bool RunDatentransfer(bool NurWennImporte, bool NurUpdates, bool Automatisch);

// The imports waiting (bits of the status rows): the import kinds of the hub
// files, the update packages and the partner files of the inbound folder.
int GetWartendeImporte();
