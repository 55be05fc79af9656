#pragma once
// Services of the customer-module import for each imported order.

#include <QFile>
#include <QString>
#include <stdexcept>

struct TAdresse;
struct TVorgang;

// A consignment counts as international: a delivery abroad of an exchange
// order or of an order of another station, or an order of another station
// picked up abroad. Only "D" is at home ("DE" is not).
bool KdImportIstInternational(const TVorgang &V);

// The DATEV account number of a customer ([Datev] PickUpNr, VerwendeFaNr and
// FaNr): the pseudo-customers 99000 and up of other stations are counted from
// PickUpNr; with VerwendeFaNr the first digit is FaNr.
QString DatevKontoFuerKunde(const QString &KundenNr);

// The scans and labels after an imported order: TDM::KdImportScansUndLabel.
// The second leg of an imported exchange order, number: the order's station
// (4 digits) + Nr; re-priced and stored when it exists, else inserted.
// Nothing for Nr 0 or -1. FremdAnzahl counts legs of other stations.
void KdImportMakeAustauschAuftrag(const TVorgang &V, const TAdresse &Adr, int Nr, int &FremdAnzahl);

// Ends an import ("Import wird abgebrochen !").
class EImportAbbruch : public std::runtime_error {
public:
    EImportAbbruch() : std::runtime_error("Import wird abgebrochen !") {}
};

// The error log of one import: the import file's name with ".err", opened
// for appending at the first error and kept open for the rest of the import.
// Each line: the import line, the layout's separator, "dd.mm.yyyy hh:nn:ss",
// the separator and the text (Windows-1252, CR LF).
class TKdImportFehlerProtokoll {
public:
    // A new import: no line written yet.
    void Beginne(const QString &ImportDatei);
    void SetzeZeile(const QString &Zeile) { FZeile = Zeile; }
    // A log that cannot be opened: the message, Anzahl -1, EImportAbbruch.
    void Schreibe(const QString &Text);
    int Anzahl() const { return FAnzahl; }
    QString Datei() const { return FDateiName; }

private:
    QString FDateiName;
    QString FZeile;
    int FAnzahl = 0;
    QFile FDatei;
};
