#include "data/DataSave.h"

#include "platform/report/QuickRep.h"
#include "data/SqlRun.h"
#include "data/TDM.h"
#include "data/exchange/ReplStempel.h"
#include "platform/db/Database.h"

#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSet>
#include <map>
#include <memory>

using namespace SqlRun;

const QVector<TArchivTabelle> &ArchivTabellen()
{
    static const QVector<TArchivTabelle> T = {
        {"KBeweg", "Datum", true, {}, {}},
        {"DeKuAuftrag", "AuftrNr", false, "Vorgang", {}},
        {"PaketInfo", "AuftrNr", false, "Vorgang", {"AuftrNr", "PaketNr"}},
        {"VorgDiff", "AuftrNr", false, "Vorgang", {"AuftrNr", "FeldName"}},
        {"Vorgang", "AuftrDat", true, {}, {"AuftrNr"}},
        {"AbholAdr", "DatumAV", true, {}, {"VScheinNr"}},
        {"ScanBemerkung", "ScanDatID", false, "ScanDat", {"StationsNr", "ScanDatId"}},
        {"ScanDat", "ScanDatum", true, {}, {"ScanDatId"}},
        {"Auslief", "AuftrDat", true, {}, {"Nr"}},
        {"RDat", "ReDat", true, {}, {"ReNr"}},
    };
    return T;
}

QString ArchivTabellenName(bool Kopie, int Jahr, const QString &Tabelle)
{
    return (Kopie ? QStringLiteral("Kopie") : QStringLiteral("Archiv")) + QStringLiteral("%1").arg(Jahr, 4, 10, QChar('0'))
           + Tabelle;
}

int AktuellesGeschaeftsjahr(const QDate &Heute)
{
    return Heute.month() <= 3 ? Heute.year() - 1 : Heute.year();
}

QDateTime ArchivBis(int Jahr)
{
    return QDateTime(QDate(Jahr + 1, 1, 1), QTime(0, 0));
}

QString OffenePostenSql()
{
    return QStringLiteral("SELECT R.FaNr, R.ReNr, R.ReDat, Soll, Ist,  R.Mahnstufe, R.FaName, F.ZahlArt,  R.FaNr AS OpFa, "
                          "0 AS OP  FROM RDat R LEFT OUTER JOIN Firmen F ON (R.FaNr = F.FaNr) WHERE ReDat < :Bis"
                          " AND R.ReNr < 90000000 AND R.Soll > R.Ist ORDER BY R.ReDat, R.FaName, R.ReNr");
}

int ZaehleOffenePosten(TDM &Dm, int Jahr)
{
    auto Q = EigeneQuery(Dm);
    Oeffne(*Q, "SELECT COUNT(ReNr) AS Anzahl FROM RDat WHERE ReDat < :Bis AND ReNr < 90000000 AND Soll > Ist",
           {{"Bis", ArchivBis(Jahr)}});
    const int n = Q->IsEmpty() ? 0 : Q->Fields(0).AsInteger();
    Q->Close();
    return n;
}

namespace {

// The columns of a table in their order.
QStringList Spalten(TDM &Dm, TQuery &Q, const QString &Tabelle)
{
    QStringList S;
    if (Dm.Backend() == TDbBackend::SQLite) {
        OeffneRoh(Q, QStringLiteral("PRAGMA table_info(") + Tabelle + QStringLiteral(")"));
        for (; !Q.Eof(); Q.Next())
            S << Q.FieldByName(QStringLiteral("name")).AsString();
    } else {
        OeffneRoh(Q, QStringLiteral("SHOW COLUMNS FROM ") + Tabelle);
        for (; !Q.Eof(); Q.Next())
            S << Q.FieldByName(QStringLiteral("Field")).AsString();
    }
    Q.Close();
    return S;
}

// The table definition of Ziel with the columns, types and key of Quelle.
QString TabelleWie(TDM &Dm, TQuery &Q, const QString &Ziel, const QString &Quelle)
{
    if (Dm.Backend() == TDbBackend::MariaDB)
        return QStringLiteral("CREATE TABLE IF NOT EXISTS ") + Ziel + QStringLiteral(" LIKE ") + Quelle;
    if (Dm.Backend() == TDbBackend::MSSQL)
        return QStringLiteral("SELECT * INTO ") + Ziel + QStringLiteral(" FROM ") + Quelle + QStringLiteral(" WHERE 1 = 0");
    OeffneRoh(Q, QStringLiteral("PRAGMA table_info(") + Quelle + QStringLiteral(")"));
    QStringList Defs;
    std::map<int, QString> Schluessel;
    for (; !Q.Eof(); Q.Next()) {
        QString D = Q.FieldByName("name").AsString() + ' ' + Q.FieldByName("type").AsString();
        if (Q.FieldByName("notnull").AsInteger() != 0)
            D += QStringLiteral(" NOT NULL");
        Defs << D;
        if (const int Pk = Q.FieldByName("pk").AsInteger(); Pk > 0)
            Schluessel[Pk] = Q.FieldByName("name").AsString();
    }
    Q.Close();
    if (!Schluessel.empty()) {
        QStringList K;
        for (const auto &E : Schluessel)
            K << E.second;
        Defs << QStringLiteral("PRIMARY KEY (") + K.join(", ") + ')';
    }
    return QStringLiteral("CREATE TABLE IF NOT EXISTS ") + Ziel + QStringLiteral(" (") + Defs.join(", ") + ')';
}

bool Existiert(TDM &Dm, const QString &Tabelle)
{
    return TableExists(Dm.DatabaseTWName, Tabelle);
}

class TLauf {
public:
    TLauf(TDM &Dm, const TArchivRueckrufe &R) : FDm(Dm), FR(R), FQ(EigeneQuery(Dm)),
          FSperre(Dm.Backend() == TDbBackend::SQLite ? QString() : QStringLiteral(" FOR UPDATE"))
    {
    }

    TArchivErgebnis Auslagern(const TArchivDaten &D);
    TArchivErgebnis Wiederherstellen(int Jahr);

private:
    void Status(const QString &T)
    {
        if (FR.Status)
            FR.Status(T);
        if (FR.Nachrichten)
            FR.Nachrichten();
    }
    void Meldung(const QString &T)
    {
        if (FR.Meldung)
            FR.Meldung(T);
    }
    void Fortschritt(int Pos, int Max)
    {
        if (FR.Fortschritt)
            FR.Fortschritt(Pos, Max);
    }
    bool Abbruch()
    {
        if (FR.Nachrichten)
            FR.Nachrichten();
        return FR.Abgebrochen && FR.Abgebrochen();
    }
    void Fehler(const QString &Text, const QString &Meldung_)
    {
        Meldung(QStringLiteral("Fehler: ") + Meldung_);
        if (FR.Fehler)
            FR.Fehler(Text, Meldung_);
    }
    int Zahl(const QString &Sql, const QVariantMap &W)
    {
        Oeffne(*FQ, Sql, W);
        const int n = FQ->IsEmpty() ? 0 : FQ->Fields(0).AsInteger();
        FQ->Close();
        return n;
    }
    QString Wo(const TArchivTabelle &T) const
    {
        if (T.IdAuswahl == "Vorgang")
            return QStringLiteral(" WHERE AuftrNr IN (SELECT AuftrNr FROM Vorgang WHERE AuftrDat < :Bis) ");
        if (T.IdAuswahl == "ScanDat")
            return QStringLiteral(" WHERE ScanDatID IN (SELECT ScanDatID FROM ScanDat WHERE ScanDatum < :Bis) ");
        return QStringLiteral(" WHERE ") + T.Schluessel + QStringLiteral(" < :Bis ");
    }
    // The years of a table's rows up to Jahr that its run writes.
    QList<int> Jahre(const TArchivTabelle &T, int Jahr);
    void Vorbereiten(const TArchivDaten &D, std::map<QString, QList<int>> &JahreJeTabelle);
    bool Tabelle(const TArchivTabelle &T, const TArchivDaten &D, const QList<int> &Jahre);
    bool Kasse(const TArchivDaten &D, double &Saldo);

    TDM &FDm;
    const TArchivRueckrufe &FR;
    std::unique_ptr<TQuery> FQ;
    const QString FSperre;
};

QList<int> TLauf::Jahre(const TArchivTabelle &T, int Jahr)
{
    if (!T.NachJahr)
        return {Jahr};
    Oeffne(*FQ, QStringLiteral("SELECT MIN(") + T.Schluessel + QStringLiteral(") AS Erstes FROM ") + T.Tabelle + Wo(T),
           {{"Bis", ArchivBis(Jahr)}});
    const QDateTime Erstes = FQ->IsEmpty() ? QDateTime() : FQ->Fields(0).AsDateTime();
    FQ->Close();
    QList<int> J;
    if (!Erstes.isValid())
        return J;
    for (int y = Erstes.date().year(); y <= Jahr; ++y)
        if (Zahl(QStringLiteral("SELECT COUNT(*) FROM ") + T.Tabelle + QStringLiteral(" WHERE ") + T.Schluessel
                     + QStringLiteral(" >= :Von AND ") + T.Schluessel + QStringLiteral(" < :Bis"),
                 {{"Von", ArchivBis(y - 1)}, {"Bis", ArchivBis(y)}})
            > 0)
            J << y;
    return J;
}

// Before the transaction: the tables of the run exist (the copies of the run
// before are dropped first).
void TLauf::Vorbereiten(const TArchivDaten &D, std::map<QString, QList<int>> &JahreJeTabelle)
{
    if (D.NurKopie) {
        static const QRegularExpression Kopie(QStringLiteral("^Kopie\\d{4}(.+)$"), QRegularExpression::CaseInsensitiveOption);
        QSet<QString> Namen;
        for (const TArchivTabelle &T : ArchivTabellen())
            Namen << T.Tabelle.toLower();
        for (const QString &N : FDm.DatabaseTW().tables(QSql::Tables)) {
            const auto M = Kopie.match(N);
            if (M.hasMatch() && Namen.contains(M.captured(1).toLower()))
                AusfuehrenRoh(*FQ, QStringLiteral("DROP TABLE ") + N);
        }
    }
    for (const TArchivTabelle &T : ArchivTabellen()) {
        const QList<int> J = Jahre(T, D.Jahr);
        for (int y : J)
            if (!Existiert(FDm, ArchivTabellenName(D.NurKopie, y, T.Tabelle)))
                AusfuehrenRoh(*FQ, TabelleWie(FDm, *FQ, ArchivTabellenName(D.NurKopie, y, T.Tabelle), T.Tabelle));
        JahreJeTabelle[T.Tabelle] = J;
    }
}

bool TLauf::Kasse(const TArchivDaten &D, double &Saldo)
{
    Status(QStringLiteral("Ermittle Kassenbestand..."));
    Meldung(QStringLiteral("Ermittle Kassenbestand"));
    try {
        Oeffne(*FQ, QStringLiteral("SELECT SUM(BetragE) - SUM(BetragA) AS Uebertrag FROM KBeweg WHERE Datum < :Bis "
                                   "AND Einnahme = :Ja"),
               {{"Bis", ArchivBis(D.Jahr)}, {"Ja", 1}});
        Saldo = FQ->IsEmpty() ? 0.0 : FQ->Fields(0).AsFloat();
        FQ->Close();
        if (!D.NurKopie && Saldo != 0.0) {
            Status(QString::fromUtf8("Erstelle Ausgleichbuchung für Kasse..."));
            Meldung(QString::fromUtf8("Ausgleichsbuchung über ") + FormatFloat(QStringLiteral("#,##0.00"), Saldo) + QStringLiteral(" OK"));
            Ausfuehren(*FQ,
                       QStringLiteral("INSERT INTO KBeweg (Datum, KategorieNr, BuchungsText, BelegNr, Einnahme, BetragE, "
                                      "BetragA, StSatz, ReplID, SubModId, KdModId) VALUES (:Datum, :Konto, :Text, :Beleg, "
                                      ":Ja, :Saldo, 0, 0, :ReplId, :SubModId, :KdModId)"),
                       {{"Datum", ArchivBis(D.Jahr)}, {"Konto", D.KontoNr}, {"Text", QString::fromUtf8("Übertrag Vorjahr")},
                        {"Beleg", QStringLiteral("Auslagerung Alt-Daten")}, {"Ja", 1}, {"Saldo", Saldo},
                        {"ReplId", GetReplId(1)}, {"SubModId", GetSubModId()}, {"KdModId", GetKdModId()}});
        }
        return true;
    } catch (const EDatabaseError &e) {
        FQ->Close();
        Fehler(QStringLiteral("Fehler beim Ermitteln des Kassenbestands:"), e.Message());
        return false;
    }
}

bool TLauf::Tabelle(const TArchivTabelle &T, const TArchivDaten &D, const QList<int> &Jahre)
{
    Fortschritt(0, 1);
    Meldung(QString());
    double Saldo = 0.0;
    if (T.Tabelle == "KBeweg" && !Kasse(D, Saldo))
        return false;
    Meldung(QStringLiteral("Tabelle: ") + T.Tabelle);
    const QVariantMap Bis{{"Bis", ArchivBis(D.Jahr)}};
    const QString Wo_ = Wo(T);
    enum { Zaehlen, Kopieren, Loeschen } Schritt = Zaehlen;
    try {
        Status(QStringLiteral("Suche ") + T.Tabelle + QStringLiteral("..."));
        const int Anzahl = Zahl(QStringLiteral("SELECT COUNT(") + T.Schluessel + QStringLiteral(") AS Anzahl FROM ")
                                    + T.Tabelle + Wo_ + FSperre,
                                Bis);
        if (Anzahl < 1) {
            Meldung(QStringLiteral("Keine passenden Daten gefunden"));
            return true;
        }
        Fortschritt(0, Anzahl);
        Meldung(FormatFloat(QStringLiteral("#,##0"), Anzahl) + QString::fromUtf8(" Datensätze werden ausgelagert"));
        Status(QStringLiteral("Lese ") + T.Tabelle + QStringLiteral("..."));
        Schritt = Kopieren;
        Status(QStringLiteral("Bearbeite ") + T.Tabelle);
        QStringList S = Spalten(FDm, *FQ, T.Tabelle);
        const QString Ziel = S.join(", ");
        QStringList Quelle = S;
        if (T.Tabelle == "Auslief")
            for (QString &Sp : Quelle)
                for (const char *Leer : {"FaAdr", "FaLand", "FaPLZ", "FaOrt"})
                    if (Sp.compare(QLatin1String(Leer), Qt::CaseInsensitive) == 0)
                        Sp = QStringLiteral("\"\" AS ") + Sp;
        int Kopiert = 0;
        for (int y : Jahre) {
            if (Abbruch())
                return false;
            QString Auswahl = Wo_;
            QVariantMap W = Bis;
            if (T.NachJahr) {
                Auswahl = QStringLiteral(" WHERE ") + T.Schluessel + QStringLiteral(" >= :Von AND ") + T.Schluessel
                          + QStringLiteral(" < :Bis ");
                W = {{"Von", ArchivBis(y - 1)}, {"Bis", ArchivBis(y)}};
            }
            Ausfuehren(*FQ, QStringLiteral("INSERT INTO ") + ArchivTabellenName(D.NurKopie, y, T.Tabelle) + " (" + Ziel
                                + QStringLiteral(") SELECT ") + Quelle.join(", ") + QStringLiteral(" FROM ") + T.Tabelle
                                + Auswahl,
                       W);
            Kopiert += FQ->RowsAffected();
            FQ->Close();
            Fortschritt(Kopiert, Anzahl);
        }
        if (Kopiert != Anzahl) {
            // rows of a year that had no archive table when the run began
            Status(QStringLiteral("Fehler beim Schreiben von ") + T.Tabelle + QStringLiteral("!"));
            Meldung(QStringLiteral("Fehler beim Auslagern"));
            return false;
        }
        if (T.Tabelle == "KBeweg")
            Ausfuehren(*FQ,
                       QStringLiteral("INSERT INTO ") + ArchivTabellenName(D.NurKopie, Jahre.last(), T.Tabelle)
                           + QStringLiteral(" (Datum, KategorieNr, BuchungsText, BelegNr, Einnahme, BetragE, BetragA, "
                                            "StSatz, ReplID, SubModId, KdModId) VALUES (:Datum, :Konto, :Text, :Beleg, "
                                            ":Ja, 0, :Saldo, 0, :ReplId, :SubModId, 0)"),
                       {{"Datum", ArchivBis(D.Jahr)}, {"Konto", D.KontoNr}, {"Text", QString::fromUtf8("Übertrag Vorjahr")},
                        {"Beleg", QStringLiteral("Auslagerung Alt-Daten")}, {"Ja", 1}, {"Saldo", Saldo},
                        {"ReplId", GetReplId(1)}, {"SubModId", GetSubModId()}});
        if (D.NurKopie) {
            Meldung(QStringLiteral("Daten wurden nicht gelöscht"));
            return true;
        }
        Meldung(QStringLiteral("Daten werden ausgelagert..."));
        Status(QString::fromUtf8("Lösche ") + T.Tabelle + QStringLiteral("..."));
        Schritt = Loeschen;
        Ausfuehren(*FQ, QStringLiteral("DELETE FROM ") + T.Tabelle + Wo_, Bis);
        FQ->Close();
        Meldung(QStringLiteral("Daten wurden ausgelagert !"));
        return true;
    } catch (const EDatabaseError &e) {
        FQ->Close();
        if (Schritt == Kopieren) {
            Status(QStringLiteral("Fehler beim Schreiben von ") + T.Tabelle + QStringLiteral("!"));
            Meldung(QStringLiteral("Fehler beim Auslagern"));
        } else if (Schritt == Loeschen) {
            Status(QStringLiteral("Daten in ") + T.Tabelle + QString::fromUtf8(" konnten nicht gelöscht werden !"));
        }
        Fehler(QStringLiteral("Fehler beim Auslagern von ") + T.Tabelle + QStringLiteral(":"), e.Message());
        return false;
    }
}

TArchivErgebnis TLauf::Auslagern(const TArchivDaten &D)
{
    std::map<QString, QList<int>> JahreJe;
    try {
        Status(QStringLiteral("Lege Archivtabellen an..."));
        Vorbereiten(D, JahreJe);
    } catch (const EDatabaseError &e) {
        FQ->Close();
        Fehler(QStringLiteral("Die Archivtabellen konnten nicht angelegt werden:"), e.Message());
        return TArchivErgebnis::Fehlschlag;
    }
    Meldung(QStringLiteral("Auslagern bis einschließlich %1 gestartet").arg(D.Jahr));
    try {
        TTransaction Tr(FDm.DatabaseTWName, TTransaction::Schreibend);
        for (const TArchivTabelle &T : ArchivTabellen()) {
            if (Abbruch()) {
                Meldung(QStringLiteral("Vorgang vom Benutzer abgebrochen, es wurde nichts ausgelagert"));
                return TArchivErgebnis::Abgebrochen;
            }
            if (!Tabelle(T, D, JahreJe[T.Tabelle])) {
                Meldung(Abbruch() ? QStringLiteral("Vorgang vom Benutzer abgebrochen, es wurde nichts ausgelagert")
                                  : QStringLiteral("Abbruch bei ") + T.Tabelle + QStringLiteral(", es wurde nichts ausgelagert"));
                return Abbruch() ? TArchivErgebnis::Abgebrochen : TArchivErgebnis::Fehlschlag;
            }
        }
        Tr.Commit();
    } catch (const EDatabaseError &e) {
        FQ->Close();
        Fehler(QStringLiteral("Die Auslagerung konnte nicht abgeschlossen werden:"), e.Message());
        return TArchivErgebnis::Fehlschlag;
    }
    Status(QStringLiteral("Fertig !"));
    return TArchivErgebnis::Fertig;
}

TArchivErgebnis TLauf::Wiederherstellen(int Jahr)
{
    const bool SQLite = FDm.Backend() == TDbBackend::SQLite;
    try {
        TTransaction Tr(FDm.DatabaseTWName, TTransaction::Schreibend);
        for (const TArchivTabelle &T : ArchivTabellen()) {
            const QString Archiv = ArchivTabellenName(false, Jahr, T.Tabelle);
            if (!Existiert(FDm, Archiv))
                continue;
            if (Abbruch()) {
                Meldung(QStringLiteral("Vorgang vom Benutzer abgebrochen, es wurde nichts wiederhergestellt"));
                return TArchivErgebnis::Abgebrochen;
            }
            Fortschritt(0, 1);
            Meldung(QStringLiteral(" "));
            Status(QStringLiteral("Starte Re-Import von ") + T.Tabelle + QStringLiteral("..."));
            Meldung(QStringLiteral("Re-Import ") + T.Tabelle);
            const int Anzahl = Zahl(QStringLiteral("SELECT COUNT(*) FROM ") + Archiv + FSperre, {});
            Meldung(QString::fromUtf8("Anzahl Datensätze: ") + FormatFloat(QStringLiteral("#,##0"), Anzahl));
            Fortschritt(0, std::max(Anzahl, 1));
            const QStringList Live = Spalten(FDm, *FQ, T.Tabelle);
            QStringList S;
            for (const QString &Sp : Spalten(FDm, *FQ, Archiv))
                if (Live.contains(Sp, Qt::CaseInsensitive))
                    S << Sp;
            const QStringList Gleich = T.Zeilenschluessel.isEmpty() ? S : T.Zeilenschluessel;
            QStringList Bed;
            for (const QString &Sp : Gleich)
                Bed << QStringLiteral("L.") + Sp + (SQLite ? QStringLiteral(" IS A.") : QStringLiteral(" <=> A.")) + Sp;
            OeffneRoh(*FQ, QStringLiteral("SELECT COUNT(*) FROM ") + Archiv + QStringLiteral(" A WHERE EXISTS (SELECT 1 FROM ")
                               + T.Tabelle + QStringLiteral(" L WHERE ") + Bed.join(QStringLiteral(" AND ")) + ')');
            const int Doppelt = FQ->IsEmpty() ? 0 : FQ->Fields(0).AsInteger();
            FQ->Close();
            if (Doppelt > 0) {
                Status(QStringLiteral("Fehler bei ") + T.Tabelle + QStringLiteral(" !"));
                Meldung(QString::fromUtf8("%1 Datensätze des Jahrgangs %2 sind in der Tabelle %3 schon vorhanden.")
                            .arg(Doppelt).arg(Jahr).arg(T.Tabelle));
                Meldung(QStringLiteral("Es wurde nichts wiederhergestellt"));
                return TArchivErgebnis::Fehlschlag;
            }
            AusfuehrenRoh(*FQ, QStringLiteral("INSERT INTO ") + T.Tabelle + " (" + S.join(", ") + QStringLiteral(") SELECT ")
                                   + S.join(", ") + QStringLiteral(" FROM ") + Archiv);
            FQ->Close();
            AusfuehrenRoh(*FQ, QStringLiteral("DELETE FROM ") + Archiv);
            FQ->Close();
            Fortschritt(Anzahl, std::max(Anzahl, 1));
            Meldung(FormatFloat(QStringLiteral("#,##0"), Anzahl) + QString::fromUtf8(" Datensätze importiert."));
        }
        Tr.Commit();
    } catch (const EDatabaseError &e) {
        FQ->Close();
        Fehler(QStringLiteral("Die Wiederherstellung ist fehlgeschlagen, es wurde nichts wiederhergestellt:"), e.Message());
        return TArchivErgebnis::Fehlschlag;
    }
    Status(QStringLiteral("Fertig !"));
    return TArchivErgebnis::Fertig;
}

} // namespace

TArchivErgebnis DatenAuslagern(TDM &Dm, const TArchivDaten &D, const TArchivRueckrufe &R)
{
    TLauf L(Dm, R);
    return L.Auslagern(D);
}

TArchivErgebnis DatenWiederherstellen(TDM &Dm, int Jahr, const TArchivRueckrufe &R)
{
    TLauf L(Dm, R);
    return L.Wiederherstellen(Jahr);
}

QList<int> ArchivJahre(TDM &Dm)
{
    static const QRegularExpression Archiv(QStringLiteral("^Archiv(\\d{4})(.+)$"), QRegularExpression::CaseInsensitiveOption);
    QSet<QString> Namen;
    for (const TArchivTabelle &T : ArchivTabellen())
        Namen << T.Tabelle.toLower();
    QSet<int> Jahre;
    auto Q = EigeneQuery(Dm);
    for (const QString &N : Dm.DatabaseTW().tables(QSql::Tables)) {
        const auto M = Archiv.match(N);
        if (!M.hasMatch() || !Namen.contains(M.captured(2).toLower()) || Jahre.contains(M.captured(1).toInt()))
            continue;
        try {
            OeffneRoh(*Q, QStringLiteral("SELECT COUNT(*) FROM ") + N);
            if (!Q->IsEmpty() && Q->Fields(0).AsInteger() > 0)
                Jahre << M.captured(1).toInt();
            Q->Close();
        } catch (const EDatabaseError &e) {
            Q->Close();
            qWarning("Archivtabelle nicht lesbar: %s", qPrintable(e.Message()));
        }
    }
    QList<int> L(Jahre.begin(), Jahre.end());
    std::sort(L.begin(), L.end());
    return L;
}
