#pragma once
// The recipient list ("Qualitätsbericht"): the orders of a range of order
// dates with their recipients and delivery scans as a delimited text file,
// one line per delivery scan (kind 7 or higher) of an order's parcels, or one
// line with parcel 0 and scan kind 0 when it has none. Windows-1252, CR LF,
// written under a temporary name and renamed when complete.

#include <QDate>
#include <QString>
#include <QStringList>

class TDM;

struct TEmpfaengerlisteWahl {
    QDate Von, Bis;              // order dates, both included
    QString Datei;               // the file, replaced when it exists
    QString Trenner = QStringLiteral(";");
    bool MitKopf = false;        // a header line of the 31 column names first
    bool Hochkomma = false;      // every value between double quotes
};

struct TEmpfaengerliste {
    enum TErgebnis {
        Geschrieben,     // Zeilen lines written (the header not counted)
        Keine,           // no order in the range, no file written
        FehlerSammeln,   // a date that does not convert, or the selection failed (Fehler)
        FehlerSchreiben, // the file could not be created or written (Fehler)
    };
    TErgebnis Ergebnis = Keine;
    int Zeilen = 0;
    QString Fehler;
};

TEmpfaengerliste SchreibeEmpfaengerliste(TDM &Dm, const TEmpfaengerlisteWahl &W);

// The 31 column names of the header line.
const QStringList &EmpfaengerlisteKopf();

// One line without its CR LF: each value between quotes (a quote inside doubled)
// or, without quotes, with every separator and line break in it made a blank;
// joined by Trenner.
QString EmpfaengerlisteZeile(const QStringList &Werte, const QString &Trenner, bool Hochkomma);

// "Ein Auftrag" or the count as "#,##0" and " Aufträge", then " erfolgreich exportiert !".
QString EmpfaengerlisteMeldung(int Zeilen);

// A date-time value as the list writes it: empty up to the second day of 1900
// (or when it does not convert), else date and time in the program's formats,
// the date alone at midnight.
QString EmpfaengerlisteDatumZeit(const QDateTime &Wert);
