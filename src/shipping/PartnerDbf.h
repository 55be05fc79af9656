#pragma once
// A partner's dBase table written anew: the rows go into a table of the
// same name in the hidden folder ".neu" of the outbound folder, which
// replaces the partner's table only when the run is complete; a failed run
// leaves the partner's table empty (its fields kept). The partner's
// transfer never sees half a table.

#include "platform/dbf/Dbf.h"

#include <QString>
#include <QVector>

class TPartnerDbf {
public:
    TPartnerDbf(const QString &Ordner, const QString &Name);
    ~TPartnerDbf(); // a run neither taken nor emptied leaves the partner's table as it was

    // The new table with the fields of the partner's table, which must exist.
    bool BeginneMitVorlage();
    // The new table with these fields; the partner's table need not exist.
    bool BeginneMitFeldern(const QVector<TDbfFeld> &Felder);
    TDbfTabelle &Tabelle() { return FNeu; }
    // The written table replaces the partner's.
    bool Uebernimm();
    // The partner's table is replaced by an empty one with its fields.
    void Leere();
    const QString &Fehler() const { return FFehler; }
    const QString &Datei() const { return FZiel; }

private:
    bool Ersetze();
    QString FZiel, FTemp, FFehler;
    QVector<TDbfFeld> FFelder;
    bool FVorlage = false;
    TDbfTabelle FNeu;
};
