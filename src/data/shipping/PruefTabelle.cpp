#include "data/shipping/PruefTabelle.h"

#include "base/NV_Dateien.h"
#include "data/DBImport.h"
#include "data/SqlRun.h"
#include "platform/db/Database.h"
#include "platform/sys/Folders.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

using namespace SqlRun;

namespace {

// The CREATE statement of the table from the script of the local work tables.
QString CreateStatement(QString &Meldung)
{
    QFile f(Folders::ResourceFolder() + QStringLiteral("LokaleTabellen.sql"));
    if (!f.open(QIODevice::ReadOnly)) {
        Meldung = QStringLiteral("Die Datei \"LokaleTabellen.sql\" wurde nicht gefunden!");
        return {};
    }
    QStringList Zeilen;
    for (const QString &z : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n')))
        if (!z.trimmed().startsWith(QLatin1String("--")))
            Zeilen << z;
    static const QRegularExpression Kopf(QStringLiteral("^\\s*CREATE\\s+TABLE\\s+PBERICHT\\b"),
                                         QRegularExpression::CaseInsensitiveOption);
    for (const QString &Batch : SetupBatches(Zeilen)) {
        if (Kopf.match(Batch.trimmed()).hasMatch()) {
            QString s = Batch.trimmed();
            if (s.endsWith(QLatin1Char(';')))
                s.chop(1);
            return s;
        }
    }
    Meldung = QStringLiteral("Die Tabelle PBERICHT fehlt in \"LokaleTabellen.sql\".");
    return {};
}

} // namespace

TPruefTabelle::~TPruefTabelle() { Schliesse(); }

QString TPruefTabelle::Datei() { return GetTempPfad() + QStringLiteral("PBERICHT.db"); }

bool TPruefTabelle::LoescheDateien() { return ::LoescheDateien(GetTempPfad(), QStringLiteral("PBERICHT.*")); }

bool TPruefTabelle::Erstelle(QString &Meldung)
{
    Schliesse();
    const QString Sql = CreateStatement(Meldung);
    if (Sql.isEmpty())
        return false;
    if (!QDir().mkpath(GetTempPfad()) || !LoescheDateien()) {
        Meldung = QStringLiteral("Die Datei \"") + Datei() + QStringLiteral("\" kann nicht neu angelegt werden!");
        return false;
    }
    const QString Name = UniqueConnectionName(QStringLiteral("PBericht"));
    try {
        TDbConnectParams P;
        P.Backend = TDbBackend::SQLite;
        P.FilePath = Datei();
        OpenDatabase(Name, P);
        FVerbindung = Name;
        FQuery = std::make_unique<TQuery>(QStringLiteral("TablePBericht"));
        FQuery->SetDatabaseName(Name);
        AusfuehrenRoh(*FQuery, Sql);
        return true;
    } catch (const EDatabaseError &e) {
        Meldung = e.Message();
        Schliesse();
        return false;
    }
}

void TPruefTabelle::Schreibe(const TPruefZeile &Z)
{
    try {
        Ausfuehren(*FQuery,
                   "INSERT INTO PBERICHT (Bereich, AuftrNr, LiefName, LiefAdr, LiefLand, LiefPlz, LiefOrt, LiefDatAv,"
                   " FaName, FaNr, Anzahl, LiefStation, Status, MitAbholAdr) VALUES (:Bereich, :AuftrNr, :LiefName,"
                   " :LiefAdr, :LiefLand, :LiefPlz, :LiefOrt, :LiefDatAv, :FaName, :FaNr, :Anzahl, :LiefStation,"
                   " :Status, :MitAbholAdr)",
                   {{"Bereich", Z.Bereich},
                    {"AuftrNr", Z.AuftrNr.left(20)},
                    {"LiefName", Z.LiefName.left(60)},
                    {"LiefAdr", Z.LiefAdr.left(60)},
                    {"LiefLand", Z.LiefLand.left(10)},
                    {"LiefPlz", Z.LiefPlz.left(10)},
                    {"LiefOrt", Z.LiefOrt.left(60)},
                    {"LiefDatAv", Z.LiefDatAv.isValid() ? QVariant(Z.LiefDatAv) : QVariant()},
                    {"FaName", Z.FaName.left(60)},
                    {"FaNr", Z.FaNr},
                    {"Anzahl", Z.Anzahl},
                    {"LiefStation", Z.LiefStation},
                    {"Status", Z.Status},
                    {"MitAbholAdr", Z.MitAbholAdr}});
    } catch (const EDatabaseError &e) {
        if (!e.IsUniqueViolation())
            throw;
    }
}

void TPruefTabelle::OeffneBereich(TQuery &Query, int Bereich)
{
    Query.SetDatabaseName(FVerbindung);
    Oeffne(Query, "SELECT * FROM PBERICHT WHERE Bereich = :Bereich ORDER BY Bereich, Status, AuftrNr",
           {{"Bereich", Bereich}});
}

void TPruefTabelle::Schliesse()
{
    FQuery.reset();
    if (!FVerbindung.isEmpty())
        CloseDatabase(FVerbindung);
    FVerbindung.clear();
}
