// Replication lines of the partners (SubDB), the table catalogue (TabDB) and
// the settings row (Setting).
#include "data/exchange/ReplStempel.h"
#include "data/exchange/replication/ReplFehler.h"
#include "data/exchange/replication/ReplFelder.h"
#include "data/exchange/replication/ReplKoepfe.h"
#include "data/exchange/replication/ReplLeser.h"
#include "data/exchange/replication/ReplZeile.h"
#include "platform/db/Dataset.h"

#include <QRegularExpression>
#include <stdexcept>

namespace {

// Writes and reads lines whose columns are spelled out call by call instead of in one shared list.
// The values are taken by position, so each reader has to repeat the order of its writer exactly,
// and the arrays here keep the longer runs of SubDB columns the same in both directions. Each
// reader first decides whether the line concerns this database at all. A line that does not is
// passed over with the result true, and only a row that was opened is filled and then saved with
// Speichere.
const char *const SubDBTexte[] = {"Name1", "Name2", "Adr", "Land", "PLZ", "Ort", "Tel", "Fax", "NotTel1", "NotTel2"};
const char *const SubDBNummernkreise[] = {"KdNrVon", "KdNrBis", "EmpfNrVon", "EmpfNrBis"};
const char *const SubDBZugang[] = {"RasEintrag",      "RasBenutzerName", "RasPasswort", "RasDomain",
                                   "FtpComputername", "FtpBenutzerName", "FtpPasswort", "FtpServerPfad"};

// A folder of a partner line: refused when a part of it is "..".
QString PartnerOrdner(const QString &Ordner)
{
    // Both kinds of slash split the text, so "a/../b" and "a\..\b" each yield a part ".." and are
    // refused. "a..b" stays one part and passes.
    const QStringList Teile = Ordner.split(QRegularExpression(QStringLiteral("[/\\\\]")));
    if (Teile.contains(QStringLiteral("..")))
        throw std::runtime_error(QStringLiteral("Der Ordner \"%1\" ist ungültig.").arg(Ordner).toStdString());
    return Ordner;
}

} // namespace

void WriteSubDB(const TDataSet &Q, QString &Zeile)
{
    TReplZeilenBau B(QStringLiteral("SubDB"));
    // ReadSubDB counts on these first three places: it skips SortId and needs StationsId and SubId
    // before it can open the row.
    B.Feld(Q, "SortId").Feld(Q, "StationsId").Feld(Q, "SubId").Feld(Q, "StatTyp");
    for (const char *S : SubDBTexte)
        B.Feld(Q, S);
    B.BoolText(Q, "Datev");
    for (const char *S : SubDBNummernkreise)
        B.Feld(Q, S);
    B.BoolText(Q, "Export").Feld(Q, "ExportPfad").BoolText(Q, "Import").Feld(Q, "ImportPfad").Feld(Q, "PLZIndex");
    for (const char *S : SubDBZugang)
        B.Feld(Q, S);
    B.Feld(Q, "ReplId").Feld(Q, "SubModId").Feld(Q, "KdModId");
    Zeile = B.Zeile();
}

bool ReadSubDB(int &SubModId, TQuery &Q, QString &Zeile)
{
    TReplLeser L(Q, Zeile);
    L.Weg(); // the local order stays
    // StationsId stands before SubId in the line, so it is taken now and kept until the row is
    // open.
    const int StationsId = ReplStrToInt(L.Token());
    const int SubId = ReplStrToInt(L.Token());
    // each database takes only the line of its own row
    if (SubId != GetSubModId())
        return true;
    // With false a missing row is not added, so a partner line can only change a row that is
    // already there.
    if (L.Oeffne(QStringLiteral("SubDB"), {{QStringLiteral("SubId"), SubId}}, false, QStringLiteral("SubId"),
                 QString::number(SubId)) != TReplZeilenZiel::Bearbeiten)
        return true;
    L.Setze(QStringLiteral("StationsId"), StationsId);
    L.Text(QStringLiteral("StatTyp"));
    for (const char *S : SubDBTexte)
        L.Text(S);
    L.Bool(QStringLiteral("Datev"));
    for (const char *S : SubDBNummernkreise)
        L.Int(S);
    L.Bool(QStringLiteral("Export"));
    // An exception from PartnerOrdner leaves the method before Speichere is reached. ImportPfad
    // below goes through the same check.
    L.Setze(QStringLiteral("ExportPfad"), PartnerOrdner(L.Token()));
    L.Bool(QStringLiteral("Import"));
    L.Setze(QStringLiteral("ImportPfad"), PartnerOrdner(L.Token()));
    L.Int(QStringLiteral("PLZIndex"));
    for (const char *S : SubDBZugang)
        L.Text(S);
    // This call stands at the place of ReplId in the line. Without it the next two calls would
    // take the wrong values.
    L.ReplIdNull();
    L.SubModId(SubModId);
    L.Int(QStringLiteral("KdModId"));
    L.Speichere();
    return true;
}

void WriteTabDB(const TDataSet &Q, QString &Zeile)
{
    TReplZeilenBau B(QStringLiteral("TabDB"));
    B.Feld(Q, "TabName").Feld(Q, "Zugriff").Feld(Q, "Route").Feld(Q, "FilterExport").Feld(Q, "FilterImport");
    B.Feld(Q, "Prozedur").BoolText(Q, "NrKreis").Feld(Q, "ReplId").Feld(Q, "SubModId");
    Zeile = B.Zeile();
}

bool ReadTabDB(int &SubModId, TQuery &Q, QString &Zeile)
{
    TReplLeser L(Q, Zeile);
    // Taking the name here uses up the first value, so the column calls below begin with Zugriff
    // and TabName is set by hand.
    const QString Name = L.Token();
    // only tables that can travel enter the catalogue
    const TReplKopf *K = FindeReplKopf(Name);
    // An unknown name and a table without a writer are treated alike: the name goes into the error
    // list and no row is opened.
    if (!K || !K->Schreiber) {
        AddReplFehler(1, QStringLiteral("TabDB"), QStringLiteral("TabName"), Name);
        return true;
    }
    if (L.Oeffne(QStringLiteral("TabDB"), {{QStringLiteral("TabName"), Name}}, true, QStringLiteral("TabName"), Name)
        == TReplZeilenZiel::Behalten)
        return true;
    L.Setze(QStringLiteral("TabName"), Name);
    L.Int(QStringLiteral("Zugriff"));
    L.Text(QStringLiteral("Route"));
    L.Int(QStringLiteral("FilterExport"));
    L.Int(QStringLiteral("FilterImport"));
    L.Int(QStringLiteral("Prozedur"));
    L.Bool(QStringLiteral("NrKreis"));
    L.ReplIdNull();
    L.SubModId(SubModId);
    L.Speichere();
    return true;
}

void WriteSetting(const TDataSet &Q, QString &Zeile)
{
    // The order at the end differs from the other two tables: SubModId and KdModId come before
    // BenzinKosten, and ReplId is last. ReadSetting follows the same order.
    TReplZeilenBau B(QStringLiteral("Setting"));
    B.Feld(Q, "MwSt").Feld(Q, "MSAnzahl").Feld(Q, "MSInterval").Feld(Q, "MS1DM").Feld(Q, "MSnDM");
    B.BoolText(Q, "Datev").DatumZeit(Q, "Mahnlauf").Feld(Q, "MwStKonto").Feld(Q, "Dm2Eu").Feld(Q, "Eu2Dm");
    B.Feld(Q, "PortoKosten").Feld(Q, "SubModId").Feld(Q, "KdModId").Feld(Q, "BenzinKosten").Feld(Q, "ReplId");
    Zeile = B.Zeile();
}

bool ReadSetting(int &SubModId, TQuery &Q, QString &Zeile)
{
    TReplLeser L(Q, Zeile);
    // The key list is empty because no value of the line picks a row. Reading therefore starts
    // directly with MwSt, and no settings row is added when there is none.
    if (L.Oeffne(QStringLiteral("Setting"), {}, false, QStringLiteral("S_Nr"), QStringLiteral("Station"))
        != TReplZeilenZiel::Bearbeiten)
        return true;
    L.Float(QStringLiteral("MwSt"));
    L.Int(QStringLiteral("MSAnzahl"));
    L.Int(QStringLiteral("MSInterval"));
    L.Float(QStringLiteral("MS1DM"));
    L.Float(QStringLiteral("MSnDM"));
    L.Bool(QStringLiteral("Datev"));
    L.DatumZeit(QStringLiteral("Mahnlauf"));
    L.Text(QStringLiteral("MwStKonto"));
    L.Float(QStringLiteral("Dm2Eu"));
    L.Float(QStringLiteral("Eu2Dm"));
    L.Float(QStringLiteral("PortoKosten"));
    L.SubModId(SubModId);
    L.Int(QStringLiteral("KdModId"));
    L.Float(QStringLiteral("BenzinKosten"));
    L.ReplIdNull();
    L.Speichere();
    return true;
}
