#pragma once
// "Import von der Zentrale": the waiting hub files of one kind read line by
// line into the database, optionally by tour, each file in one transaction.
// A line that fails is counted, kept in a copy under "Fehler" and named in
// one German message; the other lines of its file are in. A file leaves the
// inbound folder only after its transaction is committed, so a run that
// stops in mid-file leaves no row of it and the file for the next run.

#include "data/exchange/StatusReport.h"
#include "records/VorgangRec.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QMultiHash>
#include <QString>
#include <QStringList>
#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

// The kinds of files received from the hub, one bit each.
enum ImportDateiArt {
    idaLieferungen = 1,   // "*.EX2": delivery data
    idaScans = 2,         // "*.EX4": scan data
    idaKundenmodul = 4,   // "*.EXP" in Replik: order data of the customer module
    idaPickup = 8,        // "*.pickup*": pick-up orders
    idaKdModScans = 16,   // "*.EXS": customer-module scans
    idaAbgleich = 32,     // "*.EX4" in Save_Exx: scans kept for the data comparison
    idaPickupXml = 64     // "*.xml*": pick-up XML (only counted)
};

// The file mask of a kind; empty for any other value.
QString GetImportDateiMaske(int Art);
// The folder of a kind: FromServerDir, with "Replik/" for kind 4 and "Save_Exx/" for kind 32.
QString GetImportOrdner(int Art);
// Whether files of the kind wait; a lone "Depots.xml" is no pick-up XML.
bool ImportDateienVorhanden(int Art);
// The window for the waiting files of the kind; nothing when none waits.
void ShowImportZentrale(int Art, const QString &Beschreibung, bool Automatisch);

// In the unattended run the status texts of opening and closing a file go to
// the main window through this (when it is set).
extern std::function<void(const QString &Text)> ImportZentraleStatus;

class TFImportZentrale : public QDialog {
    Q_OBJECT
public:
    explicit TFImportZentrale(QWidget *Owner = nullptr);
    ~TFImportZentrale() override;

    QLabel *laBeschreibung, *laDatei, *laZaehler, *laStatus;
    QProgressBar *PBarDatei, *PBarGesamt;
    QPushButton *BtnStart, *BtnAbbruch;
    QTimer *StartTimer, *EndTimer;

    void Setup(const QString &Ordner, const QString &Maske, const QString &Beschreibung, int Art, bool Automatisch);
    // Counts the files and starts the import 10 ms later; closes at once for kind 0.
    void FormShow();
    void BtnStartClick();
    void StartTimerTimer();
    void EndTimerTimer();
    void BtnAbbruchClick();
    void reject() override;
    // Reads one file into the database; true when it was read to its end and committed.
    bool LeseDatei(const QString &Datei);

    int DateiAnzahl() const { return FAnzahl; }
    int EingeleseneSaetze() const { return FSaetze; }
    bool Beschaeftigt() const { return FBusy; }
    bool Tourenplanung() const { return FTourenplanung; }
    // The lines of the last run that could not be read, "Zeile n: why" per file.
    const QStringList &Fehlermeldungen() const { return FFehlermeldungen; }
    // Runs the window through the dialog seam.
    int ShowModal();

protected:
    void showEvent(QShowEvent *E) override;
    void closeEvent(QCloseEvent *E) override;

private:
    struct TFehlZeile {
        int Nr = 0;
        QByteArray Roh;
        QString Grund;
    };
    // One line by kind; the reason when it was not taken.
    QString VerarbeiteZeile(const QString &Zeile, int Nr, const QByteArray &Roh);
    QString VerarbeiteKundenmodul(const QString &Zeile);
    void GewichtSchritt();
    void AbholungAnlegen(TLieferRec1 Rec);
    void SchreibeTourenListe(QList<TFehlZeile> &Fehler);
    void Archiviere(const QString &Datei);
    void BewahreFehlzeilen(const QString &Datei, const QList<TFehlZeile> &Fehler);
    void MeldeStatus(const QString &Text);
    // Knoepfe 0: OK for information, Cancel otherwise
    void Meldung(const QString &Text, int Typ, int Knoepfe = 0);
    int Frage(const QString &Text, int Knoepfe, int Vorgabe, int AutoAntwort);
    // The bars move by the steps, shown with the window's events a few times
    // a second; ZeigeFortschritt shows the steps so far at once.
    void Fortschritt(qint64 Datei, qint64 Gesamt);
    void ZeigeFortschritt(bool Ereignisse);

    QString FOrdner, FMaske, FBeschreibung;
    int FArt = 0;
    bool FAutomatisch = false;
    int FAnzahl = 0;
    qint64 FGesamt = 0;
    int FSaetze = 0;
    bool FBusy = false;
    bool FTourenplanung = false;
    bool FKeineFragen = false;
    bool FGezeigt = false;
    // per file
    bool FKdMod = false;
    int FVersion = 0;
    MyStatusArray FStatus;
    QString FLetzteAuftrNr;
    double FSumme1 = 0, FSumme2 = 0;
    QMultiHash<QString, QPair<int, QByteArray>> FTourZeilen; // the lines of the tour list's records
    QStringList FFehlermeldungen;
    QElapsedTimer FFortschrittUhr; // since the bars were last shown
    qint64 FOffenDatei = 0, FOffenGesamt = 0; // steps not yet shown
};
