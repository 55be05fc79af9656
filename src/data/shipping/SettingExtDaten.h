#pragma once
// The per-carrier settings (table SettingExt: up to 13 named text values per
// carrier bit) and the DeKu consignment-number pool (table DeKuPool, one row)
// as the settings window reads and saves them.

#include <QString>
#include <array>

struct TSettingExtSatz {
    int KurierID = 0;
    int AnzahlFelder = 13;
    std::array<QString, 13> Namen;  // FeldName01 .. FeldName13
    std::array<QString, 13> Werte;  // FeldWert01 .. FeldWert13
};

struct TDeKuPool {
    qint64 Start = 0;
    qint64 Ende = 0;
    qint64 Aktuell = 0;
};

namespace SettingExtDaten {

// The carrier's row; false when it has none. Throws EDatabaseError.
bool Lies(int Kurier, TSettingExtSatz &Satz);

// The pool row; false (and 0, 0, 0) after the message "Lese Pool..." or when
// the table holds no row.
bool LiesDeKuPool(TDeKuPool &Pool);

// Where a save failed.
enum class TFehlerOrt {
    Keiner,
    PoolLoeschen,  // "DELETE FROM DeKuPool"
    PoolSchreiben, // the new pool row
    Settings,      // the SettingExt row
};

// Saves the row (an update when the carrier has one, else an insert, all 13
// names and values, those above the count empty in an update) with the
// replication stamps and, with Pool, the pool row anew, in one transaction.
// False with the place and the database message; nothing is changed then.
bool Speichere(const TSettingExtSatz &Satz, const TDeKuPool *Pool, TFehlerOrt &Ort, QString &Meldung);

} // namespace SettingExtDaten
