#include "data/exchange/StammDatenListen.h"

#include "data/Globals.h"
#include "data/SqlRun.h"
#include "data/TDM.h"
#include "platform/db/Dataset.h"
#include "platform/ini/IniFile.h"

namespace {

QString Tabelle(int Liste)
{
    return Liste == slPlzNational ? QStringLiteral("PLZStat") : QStringLiteral("PLZStatA");
}

QString ZaehlSql(int Liste)
{
    if (Liste == slDepots)
        return QStringLiteral("SELECT COUNT(*) AS Anzahl FROM Station  WHERE DepotStatus IN (1, 2)");
    return QStringLiteral("SELECT COUNT(*) AS Anzahl FROM ") + Tabelle(Liste);
}

// The domestic postcode is an integer column: the rows sort by its value and
// the text is made five digits wide below.
QString LeseSql(int Liste)
{
    if (Liste == slDepots)
        return QStringLiteral("SELECT StatNr, StatName, StatKennung, StatStatLeiter, StatStrasse, StatLand, StatPLZ, "
                              "StatOrt, StatTelefon, StatFax, StatNotTelefon1, StatNotTelefon2, StatBemerkung, "
                              "DepotStatus, eMail FROM Station WHERE DepotStatus IN (1, 2) ORDER BY StatNr");
    return QStringLiteral("SELECT Land, PLZ, Ort, Station, Laufzeit, LaufzeitMax, QOVZone, AbholZeitMin1, "
                          "AbholZeitMax1, AbholZeitMin2, AbholZeitMax2 FROM ")
           + Tabelle(Liste) + QStringLiteral(" ORDER BY Land, PLZ, Ort");
}

QString Fuenfstellig(const TField &F)
{
    return QStringLiteral("%1").arg(F.AsInteger(), 5, 10, QLatin1Char('0'));
}

} // namespace

QStringList StammListenKopf(int Liste)
{
    if (Liste == slDepots)
        return {"Stations-Nr", "Name", "Kennung", "Leiter", QString::fromUtf8("Straße"), "Land", "PLZ", "Ort",
                "Telefon", "Fax", "Nottelefon 1", "Nottelefon 2", "Bemerkung", "Status", "E-Mail"};
    return {"Land", "PLZ", "Ort", "Depot-Nr", "Laufzeit", "max. Laufzeit", "Zone", "min. Abholzeit 1",
            "max. Abholzeit 1", "min. Abholzeit 2", "max. Abholzeit 2"};
}

int ZaehleStammListe(int Liste)
{
    auto Q = SqlRun::EigeneQuery(*DM);
    if (!DM->ExecSQL(ZaehlSql(Liste), QString::fromUtf8("Zähle Datensätze"), Q.get(), true))
        return 0;
    const int Anzahl = Q->IsEmpty() ? 0 : Q->Fields(0).AsInteger();
    Q->Close();
    return Anzahl;
}

bool LeseStammListe(int Liste, const std::function<bool(const QStringList &Felder)> &Zeile, int &Anzahl)
{
    Anzahl = 0;
    auto Q = SqlRun::EigeneQuery(*DM);
    if (!DM->ExecSQL(LeseSql(Liste), Liste == slDepots ? QStringLiteral("Lese Depots") : QStringLiteral("Lese PLZ"),
                     Q.get(), true))
        return false;
    const int Spalten = Q->FieldCount();
    QStringList Felder;
    for (Q->First(); !Q->Eof(); Q->Next()) {
        Felder.clear();
        for (int i = 0; i < Spalten; ++i)
            Felder << ((Liste == slPlzNational && i == 1) ? Fuenfstellig(Q->Fields(i)) : Q->Fields(i).AsString());
        ++Anzahl;
        if (!Zeile(Felder))
            break;
    }
    Q->Close();
    return true;
}

TAbholZonen LadeAbholZonen()
{
    TAbholZonen Zonen;
    const TIniFile Ini(IniDateiName);
    for (int n = 1; n <= 8; ++n) {
        const QString S = QStringLiteral("XZone") + QString::number(n);
        TAbholZone &Z = Zonen[size_t(n - 1)];
        Z.MinAbhol = Ini.ReadInteger(S, QStringLiteral("MinAbhol"), 0);
        Z.MaxAbhol = Ini.ReadInteger(S, QStringLiteral("MaxAbhol"), 0);
        Z.AbholIntervall = Ini.ReadInteger(S, QStringLiteral("AbholIntervall"), 0);
        Z.AvisFenster = Ini.ReadInteger(S, QStringLiteral("AvisFenster"), 0);
    }
    return Zonen;
}

bool SchreibeStammDatenExport()
{
    const QString S = QStringLiteral("StammDatenExport");
    TIniFile Ini(IniDateiName);
    return Ini.WriteBool(S, QStringLiteral("PLZNatAutoExport"), PLZNatAutoExport)
           && Ini.WriteString(S, QStringLiteral("PLZNatDatei"), PLZNatDatei)
           && Ini.WriteBool(S, QStringLiteral("PLZNatHeader"), PLZNatHeader)
           && Ini.WriteBool(S, QStringLiteral("PLZIntAutoExport"), PLZIntAutoExport)
           && Ini.WriteString(S, QStringLiteral("PLZIntDatei"), PLZIntDatei)
           && Ini.WriteBool(S, QStringLiteral("PLZIntHeader"), PLZIntHeader)
           && Ini.WriteBool(S, QStringLiteral("DepotAutoExport"), DepotAutoExport)
           && Ini.WriteString(S, QStringLiteral("DepotDatei"), DepotDatei)
           && Ini.WriteBool(S, QStringLiteral("DepotHeader"), DepotHeader);
}
