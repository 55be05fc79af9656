#pragma once
// What the helper programs that write as a workstation of their own share:
// the database from the command line and opening it in the data module.

#include "data/TDM.h"

#include <QString>
#include <cstdio>

// "sqlite" with a file, else MariaDB as <host>:<port>/<database>; the user and
// password come from TRAMBEL_SCHREIBER_BENUTZER and TRAMBEL_SCHREIBER_PASSWORT.
inline TDbConnectParams SchreiberDatenbank(const QString &Art, const QString &Ziel)
{
    TDbConnectParams P;
    if (Art == "sqlite") {
        P.Backend = TDbBackend::SQLite;
        P.FilePath = Ziel;
    } else {
        P.Backend = TDbBackend::MariaDB;
        const QString HostPort = Ziel.section('/', 0, 0);
        P.Host = HostPort.section(':', 0, 0);
        P.Port = HostPort.section(':', 1, 1).toInt();
        P.DatabaseName = Ziel.section('/', 1, 1);
        P.User = qEnvironmentVariable("TRAMBEL_SCHREIBER_BENUTZER");
        P.Password = qEnvironmentVariable("TRAMBEL_SCHREIBER_PASSWORT");
    }
    return P;
}

// Opens P in Dm; false with the message on stderr.
inline bool SchreiberOeffnen(TDM &Dm, const TDbConnectParams &P)
{
    try {
        Dm.OpenStationDatabase(P);
    } catch (const EDatabaseError &e) {
        std::fprintf(stderr, "%s\n", e.Message().toUtf8().constData());
        return false;
    }
    return true;
}
