#include "data/exchange/replication/ReplFehler.h"

namespace {

ReplFehlerListeTyp &Liste()
{
    static ReplFehlerListeTyp L;
    return L;
}

QString SortKey(const ReplFehlerRec &R)
{
    return QStringLiteral("%1").arg(R.Art, 2, 10, QLatin1Char('0')) + R.Tabelle + R.SchluesselWert;
}

} // namespace

const ReplFehlerListeTyp &ReplFehlerListe()
{
    return Liste();
}

void ClearReplFehler()
{
    Liste().clear();
}

void AddReplFehler(int Art, const QString &Tabelle, const QString &SchluesselBez, const QString &SchluesselWert)
{
    const ReplFehlerRec Neu{Art, Tabelle, SchluesselBez, SchluesselWert};
    const QString Key = SortKey(Neu);
    ReplFehlerListeTyp &L = Liste();
    qsizetype i = 0;
    while (i < L.size() && QString::compare(SortKey(L.at(i)), Key) <= 0)
        ++i;
    L.insert(i, Neu);
}

QString ReplFehlerStatusText(int Art)
{
    switch (Art) {
    case 1: return QStringLiteral("Änderung");
    case 2: return QStringLiteral("Löschen");
    default: return QString();
    }
}
