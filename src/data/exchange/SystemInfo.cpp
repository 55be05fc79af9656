#include "data/exchange/SystemInfo.h"

#include "data/SqlRun.h"
#include "data/TDM.h"

#include <QDebug>
#include <functional>

namespace {

// Reads the rows of Sql into lines; a failure keeps the lines read before it.
QStringList LeseZeilen(TDM &Dm, const QString &Sql, const std::function<QString(TQuery &)> &Eintrag)
{
    QStringList Zeilen;
    const auto Q = SqlRun::EigeneQuery(Dm);
    try {
        SqlRun::Oeffne(*Q, Sql);
        for (Q->First(); !Q->Eof(); Q->Next())
            Zeilen << SystemInfoZeile(Eintrag(*Q), Q->FieldByName("Datum").AsDateTime());
    } catch (const EDatabaseError &e) {
        qWarning().noquote() << "System-Informationen:" << e.Message(); // the window shows what was read
    }
    Q->Close();
    return Zeilen;
}

} // namespace

QString SystemInfoZeile(const QString &Eintrag, const QDateTime &Datum)
{
    const QString Text = Datum.isValid() ? Datum.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")) : QString();
    if (Text.trimmed().isEmpty())
        return Eintrag;
    return Eintrag + QStringLiteral(" am ") + Text;
}

QStringList LeseScriptZeilen(TDM &Dm)
{
    // The number is formatted here: the statement stays the same on every backend.
    return LeseZeilen(Dm, QStringLiteral("SELECT ScriptNr  ,Datum  FROM Scripte ORDER BY Datum DESC"),
                      [](TQuery &Q) {
                          return QStringLiteral("Script-Nr ") + QString::number(Q.FieldByName("ScriptNr").AsInteger());
                      });
}

QStringList LeseUpdateZeilen(TDM &Dm)
{
    return LeseZeilen(Dm, QStringLiteral("SELECT DateiName AS Eintrag, ErstellDat AS Datum  FROM Updates ORDER BY "
                                         "ErstellDat DESC"),
                      [](TQuery &Q) { return Q.FieldByName("Eintrag").AsString(); });
}
