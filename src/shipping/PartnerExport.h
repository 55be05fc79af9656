#pragma once
// What the partner exports of the daily export window share: the window's
// export counts, its progress step and running flag, and the services of the
// data exchange that the start hands over (FTP upload, mail).
//
// Each export is a plain function over the category's query and a TPartnerLauf;
// the window wires the run to its counts, progress bar and running flag.

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

struct TPartnerLauf {
    int Sendungen = 0;                 // exported shipments, as the window shows them
    int Pakete = 0;                    // exported parcels
    QDate BisDatum;                    // the window's to-date (file names)
    bool KepAlle = false;              // the KEP row's "Alles": parcels exported before go again
    std::function<void()> Schritt;     // one step of the progress bar
    std::function<bool()> Laeuft;      // the running flag; unset: always running
    // Before each record of a text file is written, with its number in the
    // run (from 1); false makes that write fail (tests).
    std::function<bool(int)> ZeilenPruefung;

    void Zaehle(int Anzahl)
    {
        ++Sendungen;
        Pakete += Anzahl;
    }
    void Schritte() const
    {
        if (Schritt)
            Schritt();
    }
    bool Weiter() const { return !Laeuft || Laeuft(); }
};

// The services of the data exchange that the partner exports use; the start
// hands them over (shell/StartObjekte.cpp). Unset, an export that needs one
// fails with a message.
struct TPartnerDienste {
    // FtpUploadDatei: the file by FTP through the window "FTP Transfer"; true
    // when it arrived (then deleted when Loeschen).
    std::function<bool(const QString &Datei, bool Loeschen, const QString &Titel, const QString &Name,
                       const QString &Host, const QString &Verzeichnis, const QString &Zielname,
                       const QString &Benutzer, const QString &Passwort, bool Passiv, bool Details, bool Ras,
                       const QString &RasEintrag, const QString &RasPasswort)>
        FtpUpload;
    // SendMail: one mail after the POP3 log-on; true when it was sent.
    std::function<bool(const QString &User, const QString &Password, const QString &SmtpServer,
                       const QString &PopServer, const QString &FromAddress, const QString &FromName,
                       const QString &ToAddress, const QString &RecipientText, const QString &RasEntry,
                       bool MessageBoxes, const QString &Body, const QString &Subject, const QString &Attachment,
                       const QStringList &Attachments)>
        SendMail;
};
extern TPartnerDienste PartnerDienste;

// A text of an order for a fixed-width partner file: line breaks become
// blanks, so that a value never splits its record.
QString PartnerText(const QString &Text);
