// The own-area pass of the export: the orders that other databases hold and
// that will be delivered in a sub-database's own postcode area, sent to that
// sub as EigenesGebiet lines at every export.
#include "exchange/replication/UReplImpExp.h"

#include "base/Dialoge.h"
#include "data/exchange/replication/ReplLaufDaten.h"
#include "platform/db/Dataset.h"

#include <QLabel>
#include <QProgressBar>

void TFReplImpExp::ExportiereEigenesGebiet(int Auswahl)
{
    laTabelle->setText(QStringLiteral("Eigenes Gebiet"));
    Meldung(QStringLiteral("Suche Aufträge für eigenes Gebiet bei Sub..."));
    QList<int> Subs;
    for (const ReplDateiRec &R : FZiele)
        if (R.Ziel > 0 && !Subs.contains(R.Ziel))
            Subs << R.Ziel;
    for (int Sub : Subs) {
        PBTabelle->setValue(0);
        AppProcessMessages();
        if (!FLaeuft)
            return;
        const int PlzIndex = ReplGebietsIndex(Sub);
        if (PlzIndex == 0)
            continue;
        TReplGebietsLauf Lauf;
        Lauf.Schreibe = [&](const QString &Zeile) { return SchreibeZeile(Zeile, Sub, Auswahl); };
        Lauf.Weiter = [this] {
            AppProcessMessages();
            return FLaeuft;
        };
        Lauf.Gezaehlt = [this](int n) { PBTabelle->setRange(0, n); };
        Lauf.Auftrag = [this] { PBTabelle->setValue(PBTabelle->value() + 1); };
        try {
            const int Anzahl = ExportiereGebietsAuftraege(Sub, PlzIndex, Lauf);
            MeldeAnzahl(Anzahl, QStringLiteral("%s Auftrag"), QStringLiteral("%s für eigenes Gebiet bei Sub"),
                        QStringLiteral("%s Aufträge"));
        } catch (const EDatabaseError &e) {
            Meldung(QStringLiteral("EG: ") + e.Message());
            return;
        }
    }
}
