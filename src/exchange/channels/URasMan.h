#pragma once
// "RAS-Verbindung": fetching the files of a transfer procedure of table RasDB
// from its FTP server, or sending the station's waiting export files to it,
// over a dial-up line (RasDial.h). Three pages: the choice of the procedure,
// the route with "&Start", and the log of the transfer.

#include "data/TDM.h"

#include <QDialog>
#include <QStringList>
#include <memory>

class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class QTabWidget;
class QTextEdit;
class QToolButton;
class QWidget;
class TRasKomponente;
namespace Net { class TFtpSitzung; }

class TFRasMan : public QDialog {
    Q_OBJECT
public:
    explicit TFRasMan(QWidget *Owner = nullptr);
    ~TFRasMan() override;

    QTabWidget *Pagecontrol1;
    QWidget *Stationssheet, *StartSheet, *MeldeSheet;
    QTableWidget *DBGrid1;
    QToolButton *NavErster, *NavVoriger, *NavNaechster, *NavLetzter;
    QTextEdit *Memo2;
    QPlainTextEdit *Memo1;
    QPushButton *BtnClose, *BtnWeiter, *BtnSave;

    // 0 fetch ("Daten &abholen"), 1 send ("Daten &senden").
    void SetRichtung(int Richtung) { FRichtung = Richtung; }
    int Richtung() const { return FRichtung; }
    // The procedures of the direction (on show).
    void LadeProzeduren();
    void BtnWeiterClick();
    void BtnSaveClick();
    // The transfer of the chosen procedure.
    void Transfer();
    // A line of the log ("PRG: " in front unless it is one of RAS or FTP).
    void Log(const QString &Text);
    // A message of the FTP client as "FTP: " + text.
    void FtpMeldung(const QString &Text);
    bool Laeuft() const { return FLaeuft; }
    QString Maske() const { return FMaske; }
    // The page shown, and a page made visible and current.
    QWidget *Seite() const;
    void ZeigeSeite(QWidget *Seite);
    // Tests hand in a dial-up component of their own.
    void SetRasKomponente(std::unique_ptr<TRasKomponente> Ras);
    // Runs the window through the dialog seam; the modal result.
    int ShowModal();

    // The folder part of a RasDB FtpServerPfad (up to its last "\", sent with
    // "/"), and its mask (the rest).
    static QString FtpOrdner(const QString &ServerPfad);
    static QString FtpMaske(const QString &ServerPfad);

    // "&Abbruch" and closing: during a transfer the question, and the window stays.
    void reject() override;

protected:
    void showEvent(QShowEvent *E) override;

private:
    void SeiteGezeigt(int Index);
    void ZeigeStartSeite();
    bool FtpAustausch();
    bool Senden(Net::TFtpSitzung &Ftp, const QString &Ordner);
    bool Holen(Net::TFtpSitzung &Ftp, const QString &Ordner);
    void SetzeSeiteSichtbar(QWidget *Seite, bool Sichtbar);

    int FRichtung = 1;
    bool FLaeuft = false;     // the running mark
    bool FImTransfer = false; // a transfer is under way
    bool FGeladen = false;
    QList<TDM::TRasProzedur> FProzeduren;
    TDM::TRasProzedur FWahl;  // the chosen row
    TDM::TRasProzedur FZeile; // its whole row
    bool FZeileDa = false;
    QString FZielName, FBeschreibung, FMaske;
    QStringList FDateien;
    QString FLetzteFtpMeldung;
    std::unique_ptr<TRasKomponente> FRas;
};

// Opens "RAS-Verbindung" modally for the direction (0 fetch, 1 send).
void ShowRasMan(int Direction);
