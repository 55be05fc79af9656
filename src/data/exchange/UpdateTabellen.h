#pragma once
// The tables that update files of the hub replace or amend: postcode rows and
// ranges (PLZStat, PLZStatA), the DeKu routing, the value routing (DexRouting)
// and the value-shipment prices (PreisWertS).
//
// One file is prepared, read line by line and finished in one transaction:
// the questions of the preparation come first, then the transaction begins
// (marks of the postcode table or the emptied table), and only the finishing
// commits it. A file that fails anywhere leaves its table as it was.

#include <QString>
#include <functional>
#include <memory>

class TDM;
class TQuery;
class TTransaction;

// The update file kinds that are tables.
enum : int {
    uaPlzZeilen = 1,       // "PLZSTAT...": postcode rows
    uaPlzBereiche = 2,     // "D_PLZSTAT...": postcode ranges
    uaDeKuRouting = 0x10000,
    uaDexRouting = 0x20000,
    uaPreisWertS = 0x40000,
};

// What reading a file reports to its window.
struct TUpdateRueckrufe {
    std::function<void(const QString &)> Status;   // the status line
    std::function<void(qint64)> Fortschritt;       // bytes read so far
    std::function<bool()> Weiter;                  // runs pending messages; false: the run was stopped
};

class TUpdateTabellen {
public:
    explicit TUpdateTabellen(TDM &Dm);
    ~TUpdateTabellen();
    TUpdateTabellen(const TUpdateTabellen &) = delete;
    TUpdateTabellen &operator=(const TUpdateTabellen &) = delete;

    static bool IstTabellenArt(int Art);
    // The international postcode table: the name without a leading "D_"
    // begins with "PLZSTATA" (any case).
    static bool IstInternational(const QString &DateiName);

    // Asked once per window: 1 route completely through the own network,
    // 2 carrier chosen by hand (0: not asked yet).
    int RoutingModus = 0;
    bool Frankreich = false;  // "F" is stored as "FR" (asked per international file)
    QString Tabelle;          // the table of the current file
    QString Label;            // "PLZ national", "PLZ international", ...

    // Preparation of the file DateiName (its name without folder) of kind Art:
    // the questions, the transaction, the marks or the emptied table. False:
    // the message was shown and nothing changed.
    bool Vorbereiten(int Art, const QString &DateiName, const TUpdateRueckrufe &R = {});
    // One line of the file (the transaction runs); false: the message was shown.
    bool Zeile(int Art, const QString &Zeile);
    // Reads the file Ordner + DateiName line by line (Windows-1252).
    bool LiesDatei(int Art, const QString &Ordner, const QString &DateiName, const TUpdateRueckrufe &R = {});
    // Finishing and commit. Listen gets the master-data lists to export
    // (1 PLZ national, 2 PLZ international; 0 none).
    bool Abschliessen(int Art, const QString &DateiName, int &Listen, const TUpdateRueckrufe &R = {});
    // Rolls back what the current file changed (also done when the next
    // preparation begins or the object goes).
    void Verwerfen();

private:
    bool PlzVorbereiten(const QString &DateiName, const TUpdateRueckrufe &R);
    void FrankreichFrage();
    bool PlzZeile(const QString &Zeile);
    bool PlzBereich(const QString &Zeile);
    bool DeKuZeile(const QString &Zeile);
    bool DexZeile(const QString &Zeile);
    bool PreisWertSZeile(const QString &Zeile);
    // One writing statement; a database error shows Fehlertext with its message.
    bool Schreibe(const QString &Sql, const QVariantMap &Werte, const QString &Fehlertext);
    bool PlzAbschliessen(const QString &DateiName, int &Listen, const TUpdateRueckrufe &R);
    bool International() const;

    TDM &FDm;
    std::unique_ptr<TQuery> FQ;
    std::unique_ptr<TTransaction> FTransaktion;
    bool FDexDa = false;
    bool FPreisWertSDa = false;
};

