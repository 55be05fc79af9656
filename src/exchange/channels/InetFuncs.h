#pragma once
// The second way to fetch a file by HTTP: the size is asked with a HEAD
// request, then the file is read in chunks, optionally resuming a partial
// file, with progress shown in the given controls (each may be null).
// Host names are resolved and URLs split into host and path.

#include "platform/net/Curl.h"

#include <QString>

class QLabel;
class QProgressBar;

// The first IPv4 address of Host in dotted form; empty when it cannot be resolved.
QString HostNameToIp(const QString &Host);
// Without "http://" (any case) in front: the text up to the first "/", or all of it.
QString UrlHostPart(const QString &Url);
// The rest after the host part, beginning with "/"; empty when there is none.
QString UrlPathPart(const QString &Url);
// The size the server announces for Url (status 200 and Content-Length), else 0.
// The port of the URL is used (80 when it names none).
qint64 HttpHeadContentLength(const QString &Url, const Net::THttpOptionen &Opt = {});

// Downloads Url into LocalFile. True only when all announced bytes arrived: a
// read cut short, a status of 300 or more, or a resume that the server does
// not answer with 206 fails. Opt gives the proxy and the time-out.
bool InetDownloadDatei(const QString &Url, const QString &LocalFile, QProgressBar *ProgressBar, QLabel *PercentLabel,
                       QLabel *SpeedLabel, QLabel *TimeLabel, QLabel *BytesLabel, bool Resume,
                       const Net::THttpOptionen &Opt = {});

// The remaining time as the time label shows it ("1 Min. 30 Sek.").
QString RestzeitText(qint64 Millisekunden);
// "#.##0 KB/s" of bytes per second; "##0.00 %" of done of total.
QString GeschwindigkeitText(qint64 BytesJeSekunde);
QString ProzentText(qint64 Fertig, qint64 Gesamt);
