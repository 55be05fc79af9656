#pragma once
// The print spooler: the CUPS destinations of this user, the user's default
// destination and print jobs handed to a destination by its name.
//
// The server is the one libcups is set to (CUPS_SERVER, the user's client.conf
// or SetzeServer); the user's default is kept in $HOME/.cups/lpoptions.

#include <QString>
#include <QStringList>

namespace Spooler {

// Talks to this server from now on ("host:port"); empty: libcups' own choice.
void SetzeServer(const QString &Server);

// The names of the destinations, in libcups' order (sorted by name).
QStringList Drucker();
// The user's default destination, empty when there is none.
QString StandardDrucker();
// Makes Name the user's default destination (empty: no default). False with
// Fehler when the name is unknown or the user's options cannot be written.
bool SetzeStandardDrucker(const QString &Name, QString &Fehler);

// Hands the file to the destination as one job; returns the job id, 0 with
// Fehler when the destination refuses it. Format "application/pdf" or
// "application/vnd.cups-raw".
int DruckeDatei(const QString &Drucker, const QString &Datei, const QString &Titel, int Kopien,
                const QString &Format, QString &Fehler);

} // namespace Spooler
