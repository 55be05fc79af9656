#pragma once
// The hub files of the daily export: the orders of the hub category as the
// ".EXP" file (two lines per parcel, one per scan kind 1 and 2), the returns
// as lines appended to the ".RET" file, and the daily close preparation that
// hands the delivery scans of other stations' orders to the ".EX3" scan file.
// The export window runs them; they read its category queries from the first
// row and count what they export.

#include "platform/db/Dataset.h"
#include "records/VorgangRec.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <memory>

class TMeldungExport {
public:
    TMeldungExport();
    ~TMeldungExport();

    QDate BisDatum;                  // the window's to-date: file names, returns field 3
    int ExportierteSendungen = 0;    // added to by every export
    int ExportiertePakete = 0;
    std::function<void()> Schritt;   // once per order or returns row
    std::function<bool()> Laeuft;    // the window's running flag; a cleared flag stops the run
    // Called before each line is written, with its number in the run (from 1);
    // false makes the write fail (tests).
    std::function<bool(int Zeile)> ZeilenPruefung;
    // Called at the steps of writing the returns (see HaengeAnDateiEinmal; tests).
    std::function<void(const char *Stelle)> Stelle;

    // The ".EXP" file of the station (0: the own one) for the rows of Query.
    // True when every line was written; Exportiert tells whether the file
    // exists afterwards (an export without lines leaves none). A failed run
    // leaves the outbound folder as it was.
    bool ErstelleExpDatei(int Station, TQuery &Query, bool &Exportiert);
    // With [System] ScanExport: the delivery scans of the last ten days of
    // other stations' delivery rows into the day's ".EX3" file.
    void BereiteTagesabschlussVor();
    // Appends the returns of Query that have their second scan to the ".RET"
    // file of the station (0: the own one) and marks them exported, each
    // return once: the marks and the lines go together, and what a run that
    // died left is finished or removed first. True when every return was
    // written and marked.
    bool ExportRetouren(int Station, TQuery &Query);

    // The weight of each parcel 1..Anzahl (W[0] unused) and the parcel rows
    // read for it: a parcel without a weight of its own, or one carrying the
    // whole weight, gets the even share.
    void VerteilePaketGewichte(const QString &AuftrNr, int Anzahl, double Gesamt, QVector<double> &W,
                               QVector<PaketInfoRec> &Infos);
    // The fields of the hub line of scan kind Art (1 or 2) of the current rows
    // of the category query and of the scan pivot.
    QStringList ExpFelder(int Art, TQuery &Query, TQuery &Pivot, const TVorgang &V, const PaketInfoRec &Info,
                          double Gewicht, int AbholZone);
    // The fields of the returns line of the first or the second scan.
    QStringList RetFelder(bool ZweiterScan, TQuery &Query);
    // A scan time as the database gives it ("2015-03-05 18:30:00") as
    // "05.03.2015 18:30:00"; a text without "-" stays.
    static QString ScanZeitText(const QString &Text);

    // The queries to the database of one run (tests and the benchmark).
    int ZonenAbfragen() const { return FZonenAbfragen; }

private:
    void NeuerLauf();
    void VollendeRetourenLaeufe(const QString &Ausgang);
    int Zone(const QString &Land, const QString &Plz);
    QString LieferLinie(int Station);
    bool SchreibeZeile(class TNeueExportDatei &Datei, const QByteArray &Zeile, int &Nr, int &Fehlercode);
    bool Weiter() const { return !Laeuft || Laeuft(); }
    void Schritte() const
    {
        if (Schritt)
            Schritt();
    }

    std::unique_ptr<TQuery> FScanQuery;
    QHash<QString, int> FZonen;
    QHash<int, QString> FLinien;
    QString FVersion;
    QString FAbholLinie;
    int FZonenAbfragen = 0;
};

// The error of the hub file ("Erstellen der Exportdatei", "Schreiben in die
// Exportdatei"): action, error code, the file, its value-shipment file and the folder.
QString FehlerExpDateiText(const QString &Aktion, int Fehlercode, const QString &Datei);
// The same for the returns file.
QString FehlerRetDateiText(const QString &Aktion, int Fehlercode, const QString &Datei);
