#pragma once
// The transfer server values: the hub's host, folders and log-ons, the pick-up
// XML server and the replication log-on, set once at program start
// (SetHubOrdnerEcht, then SetTransferServerWerte) and read by the transfer
// windows. Host, log-ons and passwords are settings of section [Hub] of the
// station settings file, stored as "=" + hex pairs (deciphered with the key
// [Schlüssel] Zugang) or plain:
//   Host            the hub's web server, "name[:port]", or with "https://" in
//                   front for a connection with certificate and host checks
//   FtpUser, FtpKennwort      FTP log-on of the hub upload
//   ReplUser, ReplKennwort    the replication log-on (default: the FTP log-on)
//   AbholHost, AbholUser, AbholKennwort   the pick-up XML server (default: Host
//                   and the FTP log-on)
//   FtpHost         the hub's FTP server (default: the host of Host)
//   PaketInfoHost   the public web address of the parcel information (default Host)
//   ClearingAlternativ   the alternative clearing address of station 631
//   Zertifikate     further trusted certificates (PEM file) for https
//   UploadUser, UploadKennwort   log-on of the HTTP upload line by line
//                   (upload.php; defaults "KUNDE" and "RxWelPirest")
// The passwords are never written to a log or shown.

#include "base/NV_Datum.h"

#include <QDateTime>
#include <QString>

extern QString HubOrdner;          // "transfer.echt": folder of the hub scripts
extern QString HubHost;
extern int HubModus;               // 0 = online
extern QString ReplPfad;           // "/" + HubOrdner + "/replikation/"
extern QString ReplUser, ReplKennwort;
extern QString FtpUser, FtpKennwort;
extern QString FtpOrdner;          // "/ftp/incoming.echt/": FTP folder of the hub upload
extern QString FtpEingangOrdner;   // "../ftp/incoming.echt": the hub inbox as listdir.php sees it
extern QString AbholHost, AbholUser, AbholKennwort;
extern QString FtpHost;
extern QString PaketInfoHost;
extern QString ClearingAlternativ;
extern QString HubZertifikate;
extern const QString OrdnerFrServer;    // "frserver"
extern const QString OrdnerPickupDepot; // "pickup/depot"
extern const QString OrdnerDoppel;      // "doppel"
// The log-on of the HTTP upload line by line.
extern QString UploadHttpUser, UploadHttpKennwort;

// A value beginning with "=" deciphered with the access key; any other as it is.
QString EntschluesselWert(const QString &Wert);
void SetHubOrdnerEcht();
void SetReplPfad();
// Reads section [Hub] of the station settings file (IniDateiName).
void SetTransferServerWerte();

// "http://" + Adresse, unless Adresse names its scheme ("http://", "https://").
QString HubUrl(const QString &Adresse);
// The host of an address: without scheme and path, with its port.
QString HostTeil(const QString &Adresse);

// "23930" + the date and time as yyyyMMddhhmmss + ".csv".
QString MakeCsvExportName(const QDateTime &Zeit = Jetzt());
// The file-name part of Name begins (ignoring case) with "route.csv" or "route.zip".
bool IsRouteDatei(const QString &Name);
