#include "data/Einrichtung.h"

#include "base/Msgdlg.h"
#include "platform/db/Database.h"
#include "platform/db/Dataset.h"

#include <QFile>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <cerrno>
#include <cstdio>
#include <cstring>

QString EinrichtungsDatei(const QString &Datei)
{
    return Datei + QStringLiteral(".neu");
}

void EntferneSQLiteDatei(const QString &Datei)
{
    for (const char *Endung : {"", "-journal", "-wal", "-shm"})
        QFile::remove(Datei + QLatin1String(Endung));
}

bool UebernimmEinrichtungsDatei(const QString &Neu, const QString &Datei, QString &Fehler)
{
    // rename() replaces an existing station file in one step
    if (std::rename(QFile::encodeName(Neu).constData(), QFile::encodeName(Datei).constData()) != 0) {
        Fehler = QStringLiteral("Die Datenbank \"") + Datei + QStringLiteral("\" kann nicht angelegt werden: ")
            + QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    return true;
}

QStringList DatenbankTabellen(const QString &Verbindung)
{
    const QSqlDatabase Db = QSqlDatabase::database(Verbindung, false);
    QStringList Tabellen = Db.isOpen() ? Db.tables(QSql::Tables) : QStringList();
    Tabellen.sort(Qt::CaseInsensitive);
    return Tabellen;
}

bool EinrichtungAbgeschlossen(const QString &Verbindung)
{
    if (!TableExists(Verbindung, QStringLiteral("Setting")))
        return false;
    try {
        TQuery Q;
        Q.SetDatabaseName(Verbindung);
        Q.SQL().Add(QStringLiteral("SELECT COUNT(*) AS Anzahl FROM Setting"));
        Q.Open();
        const bool Ja = !Q.IsEmpty() && Q.FieldByName(QStringLiteral("Anzahl")).AsInteger() > 0;
        Q.Close();
        return Ja;
    } catch (const EDatabaseError &) {
        return false;
    }
}

bool FrageNeuEinrichtung(const QStringList &Tabellen)
{
    QStringList Zeilen;
    for (int i = 0; i < Tabellen.size(); i += 8)
        Zeilen << Tabellen.mid(i, 8).join(QStringLiteral(", "));
    const QString Text = QStringLiteral("Die Einrichtung der Datenbank wurde nicht abgeschlossen.\r\n"
                                        "Sie enthält schon diese Tabellen:\r\n")
        + Zeilen.join(QStringLiteral("\r\n"))
        + QStringLiteral("\r\n\r\nSollen diese Tabellen gelöscht und die Datenbank neu eingerichtet werden?");
    return ShowMessageBox(Text, mtConfirmation, mbYes | mbNo, 0, mrNo) == mrYes;
}

bool LoescheTabellen(const QString &Verbindung, const QStringList &Tabellen, QString &Fehler)
{
    static const QRegularExpression Name(QStringLiteral("^[A-Za-z0-9_$]+$"));
    for (const QString &t : Tabellen) {
        if (!Name.match(t).hasMatch()) {
            Fehler = QStringLiteral("Die Tabelle \"") + t + QStringLiteral("\" hat keinen gültigen Namen.");
            return false;
        }
    }
    QSqlDatabase Db = QSqlDatabase::database(Verbindung, false);
    const TDbBackend B = BackendOf(Db);
    QSqlQuery Q(Db);
    if (B == TDbBackend::MariaDB)
        Q.exec(QStringLiteral("SET FOREIGN_KEY_CHECKS = 0"));
    bool Ok = true;
    for (const QString &t : Tabellen) {
        const QString Bezeichner = B == TDbBackend::MariaDB ? QLatin1Char('`') + t + QLatin1Char('`')
            : B == TDbBackend::MSSQL                          ? QLatin1Char('[') + t + QLatin1Char(']')
                                                              : QLatin1Char('"') + t + QLatin1Char('"');
        if (!Q.exec(QStringLiteral("DROP TABLE ") + Bezeichner)) {
            Fehler = QStringLiteral("Die Tabelle \"") + t + QStringLiteral("\" kann nicht gelöscht werden: ")
                + Q.lastError().text();
            Ok = false;
            break;
        }
    }
    if (B == TDbBackend::MariaDB)
        Q.exec(QStringLiteral("SET FOREIGN_KEY_CHECKS = 1"));
    return Ok;
}
