#pragma once
// "Info über Trambelware 2000" with the version and the maker's contact data
// ([Hersteller] of the station settings file; empty lines stay hidden), and
// the version history "Historie" fetched from the hub's web server.

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;
class QTextEdit;
class QTimer;

class TFInfo1 : public QDialog {
    Q_OBJECT
public:
    explicit TFInfo1(QWidget *Owner = nullptr);

    QLabel *Label1 = nullptr; // "Stand: ..."
    QLabel *Label2 = nullptr; // "Version: ..."
    QLabel *laName = nullptr, *laTelefon = nullptr;
    QLabel *Label9 = nullptr;     // e-mail line
    QLabel *laHomepage = nullptr; // web line
    QPushButton *BtnOK = nullptr;
    QString Homepage; // the full address laHomepage opens
    QString EMail;

    // Hands Datei (a web or "mailto:" address) to the desktop.
    void OeffneDokument(const QString &Datei);
    void HomepageClick();
    void EMailClick();

protected:
    bool eventFilter(QObject *Obj, QEvent *Ev) override;
};

void ShowProgInfo();

class TFHistorie : public QDialog {
    Q_OBJECT
public:
    explicit TFHistorie(QWidget *Owner = nullptr);

    QTextEdit *RichEdit1 = nullptr;
    QPushButton *BtnEnde = nullptr, *BtnDrucken = nullptr;
    QTimer *Timer1 = nullptr;

    // One job "Trambelware Historie" on the standard printer.
    void BtnDruckenClick();

protected:
    void showEvent(QShowEvent *E) override;
};

// "http://" + hub host + "/" + transfer folder + "/historie/twver_voll.txt",
// in lower case.
QString HistorienUrl();
// Fetches the history and shows it; false (and no window) when the fetch fails.
bool ShowHistorie();
