#pragma once
// The hub access of a transfer run and the entries of a hub folder listing.

#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>

// The hub access of a run: Basis = hub host + "/" + HubOrdner, the log-on
// (query keys usr, ken) and the own station number in 4 digits (unr).
struct THostInfo {
    QString Basis;
    QString Usr;
    QString Ken;
    QString Unr;
};

// One entry of a folder listing; Groesse 0 marks an entry not to be loaded.
struct TUpdateRec {
    QString DateiName;
    QDateTime Datum;
    qint32 Groesse = 0;
};
using TUpdateArr = QList<TUpdateRec>;

// The fetch kinds (a call names one; kind 5 combines 4 and 1).
enum HolArt : int {
    haAuftragsdaten = 1,   // "frserver"
    haPickups = 2,         // "pickup/depot"
    haWeitere = 4,         // with 1: "doppel"
    haUpdates = 8,         // "updates"
    haPreise = 0x80,       // "updates/preise" (preise.php)
    haPickupXml = 0x200,   // "outgoing" of the pick-up server (listdirfilter.php)
    haRoutings = 0x400,    // "updates/routings"
};

// A name from a listing that may become a local path: not empty and not ".",
// no "/", "\", ".." or control character (a NUL byte among them).
bool IstSichererDateiName(const QString &Name);

// Reads a listing: entries "date time size name;" one after another. Annehmen
// decides each readable entry; an entry that cannot be read (date, time or a
// size that is no number or negative) or whose name is not safe is left out and
// counted in Fehlerhaft.
TUpdateArr ParseHubListe(const QString &Antwort, const std::function<bool(const QString &Name)> &Annehmen,
                         int *Fehlerhaft = nullptr);
