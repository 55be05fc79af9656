#pragma once
// "Suche externe Auftragsnummer": asks the hub's script "GetA_Nr.php" which
// carrier and which external order and parcel numbers belong to one
// consignment or to all orders of a day, shows the answer as tabbed text that
// can be printed ("Sendungsverfolgung"), and for DeKu consignments the parcel
// status of the DeKu status script ([Sendungsverfolgung] DeKu: its host;
// empty: no status). The courier name of number 4 is [Sendungsverfolgung]
// Kurier4 (default: the ETL carrier's name).

#include "platform/net/Curl.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPrinter;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTextEdit;
class QWidget;
class TRasKomponente;

// What the window needs of the hub transfer, handed over at start
// (shell/StartObjekte.cpp): the folder address of the hub scripts (base
// address + "/" + hub folder) and the HTTP options (proxy, certificates).
struct TAuftragsNrHub {
    std::function<QString()> SkriptAdresse;
    std::function<Net::THttpOptionen()> HttpOptionen;
};
extern TAuftragsNrHub AuftragsNrHub;

// One record of the hub's reply.
struct THubNummer {
    QString Paket, Auftrag, RefPaket, RefAuftrag, Kurier;
};
// The records of a reply: each ends with "<br>", five fields separated by ";".
QList<THubNummer> LiesHubAntwort(const QString &Antwort);
// The numbers joined for the hub, ten to a query: "-n-,-n-,...".
QStringList HubNummernListen(const QStringList &AuftrNr);

// One block "<paketdaten>" of the DeKu status script.
struct TDeKuStatus {
    QString Datum, Zeit, Memo, Text, Nr;
};
QList<TDeKuStatus> LiesDeKuStatus(const QString &Xml);

class TFGetAuftragsNr : public QDialog {
    Q_OBJECT
public:
    TFGetAuftragsNr(const QString &User, const QString &Passwort, int StatNr, QWidget *Owner = nullptr);
    ~TFGetAuftragsNr() override;

    QTabWidget *PageControl1;
    QWidget *PageAuftragsNr, *PageDatum, *PageRas;
    QLineEdit *EditAuftragsNr, *EditDatum;
    QPushButton *BtnKalender;
    QCheckBox *CheckRas;
    QListWidget *ListRas;
    QPushButton *BtnSuchen, *BtnDrucken, *BtnEnde;
    QLabel *LabelStatus;
    QProgressBar *ProgressBar1;
    QTextEdit *RichEdit1;

    QDate Datum() const;
    void SetzeDatum(const QDate &D);
    // The dial-up component (the machine's own connection; tests set another).
    void SetzeRas(std::unique_ptr<TRasKomponente> Ras);
    TRasKomponente *Ras() const { return FRas.get(); }
    // The number of hub requests made so far.
    int Abfragen() const { return FAbfragen; }

    void BtnSuchenClick();
    void BtnDruckenClick();
    void Drucke(QPrinter &Drucker);
    void DatumWaehlen();
    void reject() override;

protected:
    bool eventFilter(QObject *Obj, QEvent *Ev) override;

private:
    void BauePages();
    void SetzeEingaben(bool Aktiv);
    void Status(const QString &Text);
    // One hub query for the joined numbers; false when the search is to end.
    bool HubAbfrage(const QString &Liste);
    QString HubGet(const QString &Liste);
    void ZeigeDeKuStatus(const QString &Paket);
    void ZeigeSaetze(const QList<THubNummer> &Saetze);
    QString KurierName(const QString &Nummer) const;
    bool RasVorher();
    void RasNachher();
    void RasEinstellungenSpeichern();
    QString FUser, FPasswort;
    int FStatNr = 0;
    std::unique_ptr<TRasKomponente> FRas;
    bool FRasGeaendert = false;
    bool FSucht = false;
    int FAbfragen = 0;
};

// Reads the hub log-on (RasDB) and, unless the user is "XXXXXXXXXXXXX",
// opens the window; true when it was closed with "&Ende".
bool ShowGetAuftragsNr();
