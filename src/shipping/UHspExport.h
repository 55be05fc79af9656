#pragma once
// The Hestrup export: one fixed-width record of 41 ";"-terminated fields per
// parcel in the file yyyymmdd.<extension> of the Hestrup outbound folder,
// Windows-1252 with CR LF, written under a temporary name; then mailed to
// Hestrup with the mail values of its SettingExt row and deleted once the
// mail went out. A failed mail keeps the file.

#include <QDate>
#include <QString>
#include <QStringList>

class TQuery;
struct TPartnerLauf;
struct PackStueckRec;

// The field formats.
QString HspNum(const QString &Text, int Breite);
QString HspAlpha(const QString &Text, int Breite);
// The file of the to-date with the extension (letters and digits of FeldWert12).
QString HspDateiName(const QDate &BisDatum, const QString &Erweiterung);

// The Hestrup category of the daily export; true only when the mail was sent.
bool ExportHsp(TPartnerLauf &Lauf, TQuery &Query);
