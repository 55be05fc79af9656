// The KEP partner's tables "route.dbf" (dBase) and "station.dbf" (FoxPro),
// read with shapelib's DBF functions and never written.

#include "data/shipping/KurierImport.h"
#include "data/shipping/KurierImportIntern.h"

#include "base/Msgdlg.h"
#include "data/AllgFunktionen.h"
#include "data/Globals.h"
#include "data/exchange/ReplStempel.h"
#include "data/TDM.h"
#include "platform/db/Database.h"
#include "platform/text/Codepage.h"
#include "records/Kuriere.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <shapefil.h>

namespace KurierImport {

using namespace Intern;

namespace {

// One table opened read-only: a copy under a name shapelib accepts (it
// looks only for ".dbf" or ".DBF"), so the delivered file stays untouched.
class TDbfTabelle {
public:
    ~TDbfTabelle()
    {
        if (FDbf)
            DBFClose(FDbf);
    }
    // False when the header's byte 28 is neither 0 nor 1 or the table cannot be read.
    bool Oeffne(const QString &Datei)
    {
        QFile F(Datei);
        if (!F.open(QIODevice::ReadOnly))
            return false;
        const QByteArray Kopf = F.read(32);
        F.close();
        if (Kopf.size() < 32 || (Kopf.at(28) != 0 && Kopf.at(28) != 1) || !FOrdner.isValid())
            return false;
        const QString Kopie = FOrdner.path() + QStringLiteral("/tabelle.dbf");
        if (!QFile::copy(Datei, Kopie))
            return false;
        FDbf = DBFOpen(QFile::encodeName(Kopie).constData(), "rb");
        return FDbf != nullptr;
    }
    int Anzahl() const { return DBFGetRecordCount(FDbf); }
    bool Geloescht(int Satz) const { return DBFIsRecordDeleted(FDbf, Satz) != 0; }
    // The field's text as stored (Windows-1252, or DOS with Dos), trimmed at
    // the end; a field the table lacks is empty.
    QString Text(int Satz, const char *Feld, bool Dos = false) const
    {
        const int i = DBFGetFieldIndex(FDbf, Feld);
        if (i < 0 || DBFIsAttributeNULL(FDbf, Satz, i))
            return QStringLiteral("");
        const char *Wert = DBFReadStringAttribute(FDbf, Satz, i);
        QByteArray Roh = Wert ? QByteArray(Wert) : QByteArray();
        if (Dos)
            Roh = OemUmlauteToAnsi(Roh);
        return OhneEnde(FromCp1252(Roh));
    }

private:
    QTemporaryDir FOrdner;
    DBFHandle FDbf = nullptr;
};

// Runs Satz for every record of the table in one transaction, each record
// under a savepoint of its own. A failing record asks whether to go on
// ("Ignorieren") or to stop ("Abbrechen": the whole import is rolled back);
// the count of failing records is shown at the end.
bool JederSatz(const QString &Datei, const QString &Ueberschrift, const QString &Firma,
               const std::function<void()> &Vorher, const std::function<void(const TDbfTabelle &, int)> &Satz)
{
    TFortschritt F({QStringLiteral("Die ") + Firma + QStringLiteral("-Daten von"), QStringLiteral("KEP AG"),
                    QStringLiteral("werden importiert...")},
                   0);
    TDbfTabelle Tabelle;
    if (!Tabelle.Oeffne(Datei)) {
        ZeigeImportFehler(Ueberschrift, QStringLiteral("Die Datei ") + QDir::toNativeSeparators(Datei)
                                            + QStringLiteral(" kann nicht gelesen werden."));
        return false;
    }
    const int Saetze = Tabelle.Anzahl();
    F.SetRange(Saetze);
    int Fehler = 0;
    const bool Ok = InEinerTransaktion(Ueberschrift, false, [&] {
        Vorher();
        for (int i = 0; i < Saetze; ++i) {
            TFortschritt::Nachrichten();
            F.Schritt(1);
            if (Tabelle.Geloescht(i))
                continue;
            QString Meldung;
            try {
                TTransaction Sicherung(DM->DatabaseTWName);
                Satz(Tabelle, i);
                Sicherung.Commit();
                continue;
            } catch (const EDatabaseError &E) {
                Meldung = E.Message();
            } catch (const EImportFehler &E) {
                Meldung = E.Meldung;
            }
            Q().Close();
            ++Fehler;
            if (ShowMessageBox(Ueberschrift + Meldung + QStringLiteral("\r\n\r\n")
                                   + QStringLiteral("Möchten Sie den Fehler ignorieren und fortfahren oder abbrechen ?"),
                               mtConfirmation, mbCancel | mbIgnore)
                != mrIgnore)
                throw EImportFehler(0, {}, QStringLiteral("Import abgebrochen !"));
        }
    });
    if (Fehler > 0)
        ShowMessageBox(QLocale(QLocale::German).toString(Fehler) + QStringLiteral(" beim Import aufgetreten !"),
                       mtInformation, mbOK);
    if (Ok)
        LoescheImportDatei(Datei);
    return Ok;
}

} // namespace

bool KepRouting(const QString &Ordner, bool Ausfuehren, QString &Datei)
{
    if (!Suche(Ordner, {QStringLiteral("route.dbf")}, Ausfuehren, Datei))
        return true;
    return JederSatz(
        Datei, QStringLiteral("Fehler beim Einspielen der KEP-PLZ:\r\n"), QStringLiteral("Routing"),
        [] { Sql(QStringLiteral("DELETE FROM KepPLZ  WHERE Land >= \"\"")); },
        [](const TDbfTabelle &T, int i) {
            const QVariantMap Schluessel{{QStringLiteral("Land"), T.Text(i, "VonLand")},
                                         {QStringLiteral("Von"), T.Text(i, "VonPLZ")},
                                         {QStringLiteral("Bis"), T.Text(i, "NachPLZ")}};
            Sql(QStringLiteral("DELETE FROM KEPPLZ  WHERE Land = :Land AND PLZVon = :Von AND PLZBis = :Bis"),
                Schluessel);
            QVariantMap W = Schluessel;
            W.insert(QStringLiteral("Station"), T.Text(i, "Station"));
            W.insert(QStringLiteral("Preis"), Zahl(T.Text(i, "Preis"), QStringLiteral("Preis"), i + 1, {}));
            W.insert(QStringLiteral("Linie"), T.Text(i, "Linie").trimmed());
            W.insert(QStringLiteral("HolZeit"), T.Text(i, "HolZeit"));
            W.insert(QStringLiteral("LiefZeit"), T.Text(i, "LiefZeit"));
            W.insert(QStringLiteral("Normal"), T.Text(i, "Normal"));
            W.insert(QStringLiteral("SubModId"), GetSubModId());
            Sql(QStringLiteral("INSERT INTO KEPPLZ  (Land, PLZVon, PLZBis, Station, Preis, Linie,   HolZeit, "
                               "Lieferzeit, Normal, ReplId, SubModId) VALUES (:Land, :Von, :Bis, :Station, :Preis, "
                               ":Linie, :HolZeit, :LiefZeit, :Normal, 0, :SubModId)"),
                W);
        });
}

bool KepStationen(const QString &Ordner, bool Ausfuehren, QString &Datei)
{
    if (!Suche(Ordner, {QStringLiteral("station.dbf")}, Ausfuehren, Datei))
        return true;
    const int Kurier = Bit(KurierKEP, 16);
    return JederSatz(
        Datei, QStringLiteral("Fehler beim Einspielen der KEP-Stationen:\r\n"), QStringLiteral("Stations"),
        [Kurier] {
            Sql(QStringLiteral("DELETE FROM StationExt WHERE KurierID = :Kurier"), {{QStringLiteral("Kurier"), Kurier}});
        },
        [Kurier](const TDbfTabelle &T, int i) {
            const QString Station = T.Text(i, "Station");
            Sql(QStringLiteral("INSERT INTO StationExt  (KurierID, StatNr, StatKennung, StatName,   ReplId, SubModId)  "
                               "VALUES (:Kurier, :Nr, :Kennung, :Name, 0, :SubModId)"),
                {{QStringLiteral("Kurier"), Kurier},
                 {QStringLiteral("Nr"), Station},
                 {QStringLiteral("Kennung"), Station},
                 {QStringLiteral("Name"), T.Text(i, "Name1", true)},
                 {QStringLiteral("SubModId"), GetSubModId()}});
        });
}

} // namespace KurierImport
