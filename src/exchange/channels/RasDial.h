#pragma once
// Dial-and-run: dial a phone-book entry with retries and questions, run a job
// while the line is up, hang up. The FTP transfer windows and the RAS transfer
// window use it in the same way, each with its log, status line and component.

#include <QString>
#include <QStringList>
#include <functional>

class TRasKomponente;

// The windows that dial, with their small differences.
enum TRasVariante {
    rvFtpTransfer,   // TFFtpTransfer: status line, error box with a heading, password only when given
    rvNVFtpTransfer, // TFNVFtpTransfer: the same
    rvRasMan,        // TFRasMan: no status line, the bare error text, password always, waits end when stopped
};

struct TRasKontext {
    TRasVariante Variante = rvFtpTransfer;
    TRasKomponente *Ras = nullptr;
    std::function<void(const QString &)> Protokoll;   // the window's log
    std::function<void(const QString &)> Status;      // its status line (none for TFRasMan)
    std::function<bool()> Laeuft;                     // TFRasMan: false ends the waits early
    // Lets pending window messages run for Ms milliseconds; tests replace it.
    std::function<void(int Ms)> Warte;
};

// Target names the other side in messages; Job runs while connected. True
// when a dial series brought the line up and the job succeeded.
bool RasDialAndRun(TRasKontext &Kontext, const QString &Target, const QString &Entry, const QString &Password,
                   const std::function<bool()> &Job);

// Logs a status text of the component as "RAS: " + text, unless it is the
// last one logged by any window of that kind.
void RasStatusProtokollieren(TRasKontext &Kontext, const QString &Text);

// The phone book of the system's connection: the entry of [RAS] RASName and
// the entries of table RasDB.
QStringList SystemTelefonbuch();
