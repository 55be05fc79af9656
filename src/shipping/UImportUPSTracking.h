#pragma once
// "Import UPS Tracking-Nummern": the result files that the UPS shipping
// software leaves in the export folder ("Export_<number>.OUT" accepted with
// the parcels' tracking numbers, ".XXX" refused) are read into PaketUPS (one
// transaction per file, the file deleted after the commit); then a worker
// thread lists the UPS orders of the chosen day that still lack tracking
// numbers. The worker reads on a connection of its own, hands each number to
// the window thread and is stopped and waited for when the window closes.

#include <QDate>
#include <QDialog>
#include <QPointer>
#include <QStringList>
#include <QThread>
#include <functional>

class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QToolButton;
class TEntryController;

class TPruefeUPSTracking : public QThread {
    Q_OBJECT
public:
    explicit TPruefeUPSTracking(const QDate &Datum, QObject *Parent = nullptr);
    // Called in the worker before each row (tests slow it down with it).
    static std::function<void()> VorJederZeile;

signals:
    void Gefunden(const QString &Text);

protected:
    void run() override;

private:
    QDate FDatum;
};

class TFImpUPSTrack : public QDialog {
    Q_OBJECT
public:
    explicit TFImpUPSTrack(QWidget *Owner = nullptr);
    ~TFImpUPSTrack() override;

    QListWidget *CheckListBox1;   // "Aufträge im UPS-Ordner"
    QListWidget *ListBox1;        // "Aufträge ohne Tracking-Nr"
    QLineEdit *EditDatum;
    QToolButton *BtnKalender;
    QPushButton *BtnStart, *BtnEnde;
    QLabel *laHinweis1, *laHinweis2, *laHinweis3;

    QString Suchmaske, Ordner;
    bool Laeuft = false;
    QPointer<TPruefeUPSTracking> Worker;

    void FormActivate();
    void BtnStartClick();
    // Reads one ".OUT" file into PaketUPS; throws with the message on failure.
    void ImportiereDatei(const QString &Datei, const QString &AuftrNr);
    void ListeClick(QListWidgetItem *Item);
    void BtnKalenderClick();
    // Stops the worker and waits for it.
    void StoppeWorker();
    int ShowModal();

protected:
    void done(int r) override;

private:
    void ZeigeHinweise(bool Sichtbar);
    TEntryController *FTasten = nullptr;
    bool FSetzeHaken = false;
};

// The tracking numbers of a result file, parcel 1 first; false when the file
// is no readable XML.
bool LeseUpsTrackingDatei(const QString &Datei, QStringList &Nummern, QString &Fehler);

void ShowImpUPSTrack();
