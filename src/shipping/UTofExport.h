#pragma once
// The trans-o-flex export: the orders as records of 128 characters in
// TOF.DFU (11 name, 12 address, 13 consignment, one 14 per parcel, 99 at the
// end), Windows-1252 with CR LF, written under a temporary name; then TOF.DFU
// and the end marker ENDE.DAT (one form feed) go to the partner's FTP server.

#include <QDate>
#include <QString>
#include <stdexcept>

class TQuery;
struct TPartnerLauf;

struct ETofFeld : std::runtime_error {
    explicit ETofFeld(const QString &Text) : std::runtime_error(Text.toStdString()) {}
};

QString TofN(qint64 Zahl, int Breite);
QString TofC(double Betrag, int Breite);   // hundredths, halves to the even neighbour
QString TofA(const QString &Text, int Breite);
QString TofDatum(const QDate &Datum);      // yymmdd
// The customer number of a setting: "0" appended up to 9 characters; a
// longer one throws ETofFeld (every position after it would move).
QString TofKundenNr(const QString &Einstellung);

// Writes TOF.DFU; true when it is complete (then sent by TransferTof unless
// Senden is false).
bool ExportTof(TPartnerLauf &Lauf, TQuery &Query, bool Senden = true);
// Sends the file, then ENDE.DAT (only after the first arrived); true when both arrived.
bool TransferTof(const QString &Datei);
