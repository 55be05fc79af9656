#include "BenchmarkHilfen.h"

#include <QFile>
#include <QRegularExpression>

namespace Bench {

QStringList SchemaStatements(const QStringList &Tabellen)
{
    QFile f(QStringLiteral(TRAMBEL_RESOURCE_DIR) + "/Fuelle_DB.sql");
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList Ergebnis, Aktuell;
    bool Sammeln = false;
    static const QRegularExpression Kopf(QStringLiteral("^CREATE (UNIQUE )?(TABLE|INDEX) (\\w+)( ON (\\w+))?"),
                                         QRegularExpression::CaseInsensitiveOption);
    for (const QString &z : QString::fromUtf8(f.readAll()).split('\n')) {
        const QString t = z.trimmed();
        if (!Sammeln) {
            const auto m = Kopf.match(t);
            if (!m.hasMatch())
                continue;
            const QString Tabelle = m.captured(2).compare("TABLE", Qt::CaseInsensitive) == 0 ? m.captured(3)
                                                                                               : m.captured(5);
            if (!Tabellen.contains(Tabelle, Qt::CaseInsensitive))
                continue;
            Sammeln = true;
        }
        Aktuell << z;
        if (t.endsWith(';')) {
            Ergebnis << Aktuell.join('\n').chopped(1);
            Aktuell.clear();
            Sammeln = false;
        }
    }
    return Ergebnis;
}

} // namespace Bench
