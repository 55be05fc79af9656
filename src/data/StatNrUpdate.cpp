/*
 * Moves the station database from one station number to another by running one UPDATE per listed
 * table column. Lauf opens an outer transaction, strips blanks from order numbers in Vorgang,
 * rewrites the number prefixes, then the plain station columns, and commits last. Each UPDATE goes
 * through Einzeln, which turns a database error into a text for the memo, so a failed table does
 * not stop the run. The statements share the one query FQ, so a result must be read out and closed
 * before the next statement starts.
 */
#include "data/StatNrUpdate.h"

#include "data/AllgFunktionen.h"
#include "data/SqlRun.h"
#include "data/TDM.h"
#include "platform/db/Database.h"

#include <memory>

using namespace SqlRun;

// The names go into the SQL text as they stand here, since a table or column name cannot be a
// bound value.
const QVector<StatNrTabRec> &StatNrVersandscheinSpalten()
{
    static const QVector<StatNrTabRec> Spalten = {
        {"AbholAdr", "VScheinNr"}, {"Abholen", "AuftrNr"}, {"Auslief", "AuftrNr"}, {"DeKuAuftrag", "AuftrNr"},
        {"Liefern", "AuftrNr"},    {"PaketInfo", "AuftrNr"}, {"ScanDat", "AuftrNr"}, {"Vorgang", "AuftrNr"},
        {"VorgDiff", "AuftrNr"},   {"VSonder", "AuftrNr"}};
    return Spalten;
}

// A table with two station columns stands here twice, because each entry is an UPDATE of its own:
// if AuftrStationNach of Auslief fails, the change to AuftrStationVon stays.
const QVector<StatNrTabRec> &StatNrStationsSpalten()
{
    static const QVector<StatNrTabRec> Spalten = {
        {"AbholAdr", "QOVStation"},       {"Abholen", "StationsNr"},        {"AbholZ", "StationsNr"},
        {"Adressen", "StationsNr"},       {"Auslief", "AuftrStationVon"},   {"Auslief", "AuftrStationNach"},
        {"Liefern", "AuftrStationVon"},   {"Liefern", "AuftrStationNach"},  {"ScanBemerkung", "StationsNr"},
        {"ScanDat", "ScanFiliale"},       {"VersandKdMod", "AuftragStation"}, {"Vorgang", "LiefStation"},
        {"Vorgang", "AuftrStation"}};
    return Spalten;
}

namespace {

class TLauf {
public:
    TLauf(TDM &Dm, int AltNr, int NeuNr, const TStatNrRueckrufe &R)
        : FDm(Dm), FR(R), FAlt(AltNr), FAltText(FmtZahl4(AltNr)), FNeuText(FmtZahl4(NeuNr)), FQ(EigeneQuery(Dm))
    {
    }

    TStatNrErgebnis Lauf()
    {
        // Held by pointer so that it can begin inside the try and still live until the commit
        // below. A return before that destroys it uncommitted, which undoes the tables already
        // rewritten.
        std::unique_ptr<TTransaction> Gesamt;
        try {
            Gesamt = std::make_unique<TTransaction>(FDm.DatabaseTWName);
        } catch (const EDatabaseError &e) {
            Memo(QStringLiteral("Fehler: ") + e.Message());
            return TStatNrErgebnis::Fehlschlag;
        }
        // Has to run before the range updates: " 001200000001" sorts below "001200000000" and
        // would be passed over.
        KorrigiereLeerzeichen();
        Memo(QStringLiteral(" "));
        Memo(QString::fromUtf8("Prüfe Versandscheinnummern... "));
        for (const StatNrTabRec &T : StatNrVersandscheinSpalten()) {
            Versandscheine(T);
            if (Abbruch())
                return TStatNrErgebnis::Abgebrochen;
        }
        Memo(QStringLiteral(" "));
        Memo(QString::fromUtf8("Prüfe Stationsnummern... "));
        for (const StatNrTabRec &T : StatNrStationsSpalten()) {
            Stationen(T);
            if (Abbruch())
                return TStatNrErgebnis::Abgebrochen;
        }
        // The commits in Einzeln only close savepoints; this one makes their changes permanent.
        try {
            Gesamt->Commit();
        } catch (const EDatabaseError &e) {
            Memo(QStringLiteral("Fehler: ") + e.Message());
            return TStatNrErgebnis::Fehlschlag;
        }
        // Reached even if single tables failed: Fertig means that the commit went through, and the
        // failures stand only in the memo.
        Memo(QStringLiteral("Fertig :-)"));
        return TStatNrErgebnis::Fertig;
    }

private:
    void Memo(const QString &Zeile, bool Rollen = false)
    {
        // Both callbacks are optional. Running the messages after each line lets the window show
        // it while the transaction is still open.
        if (FR.Memo)
            FR.Memo(Zeile, Rollen);
        if (FR.Nachrichten)
            FR.Nachrichten();
    }
    // After each table: the user's cancel ends the run (the caller's
    // transaction then rolls back).
    bool Abbruch()
    {
        // Pending messages run first, so that a click on cancel still waiting in the queue counts
        // for the question below.
        if (FR.Nachrichten)
            FR.Nachrichten();
        if (!FR.Abgebrochen || !FR.Abgebrochen())
            return false;
        Memo(QStringLiteral("Vorgang vom Benutzer abgebrochen"));
        return true;
    }
    // One statement in a savepoint of its own: a failure undoes only it; its
    // message is handed back, empty on success.
    QString Einzeln(const QString &Sql, const QVariantMap &Werte)
    {
        try {
            // Punkt is destroyed before the catch block is entered, so the statement is already
            // undone when the error text is returned.
            TTransaction Punkt(FDm.DatabaseTWName);
            Ausfuehren(*FQ, Sql, Werte);
            FQ->Close();
            Punkt.Commit();
            return QString();
        } catch (const EDatabaseError &e) {
            FQ->Close();
            // An empty text would read as success to the callers, so an error without a message
            // becomes "?".
            return e.Message().isEmpty() ? QStringLiteral("?") : e.Message();
        }
    }
    // The numbers read by Sql (column AuftrNr); false with the message in Fehler.
    bool LiesNummern(const QString &Sql, const QVariantMap &Werte, QStringList &Nummern, QString &Fehler)
    {
        try {
            Oeffne(*FQ, Sql, Werte);
            // Numbers are appended row by row, so after an error the list can hold those read so
            // far.
            for (; !FQ->Eof(); FQ->Next())
                Nummern << FQ->FieldByName(QStringLiteral("AuftrNr")).AsString();
            FQ->Close();
            return true;
        } catch (const EDatabaseError &e) {
            FQ->Close();
            Fehler = e.Message();
            return false;
        }
    }

    // Consignment numbers stored with a leading blank lose it, so that the
    // range conditions below find them.
    void KorrigiereLeerzeichen()
    {
        Memo(QStringLiteral("Korrigiere Versandscheinnummern..."), true);
        QStringList Nummern;
        QString Fehler;
        if (!LiesNummern(QStringLiteral("SELECT AuftrNr FROM Vorgang WHERE Auftrnr >= :Von AND Auftrnr <= :Bis"),
                         {{QStringLiteral("Von"), QStringLiteral(" 0")}, {QStringLiteral("Bis"), QStringLiteral(" 9")}},
                         Nummern, Fehler))
            Memo(QStringLiteral("Fehler bei Korrektur: ") + Fehler, true);
        // The numbers were collected first because Einzeln reuses FQ, which would end an open
        // result after the first row.
        for (const QString &Nr : Nummern) {
            const QString e = Einzeln(QStringLiteral("UPDATE Vorgang  SET AuftrNr = :Neu WHERE AuftrNr = :Alt"),
                                      {{QStringLiteral("Neu"), Nr.trimmed()}, {QStringLiteral("Alt"), Nr}});
            if (!e.isEmpty())
                Memo(QStringLiteral("Korrektur ") + Nr + QStringLiteral(": ") + e, true);
        }
        Memo(QStringLiteral("Versandscheinnummern korrigiert."), true);
    }

    QVariantMap Bereich() const
    {
        // The bounds compare as text: for old station text 0012 they are 001200000000 and
        // 001299999999. A longer number such as 0012123456789 lies between them too.
        return {{QStringLiteral("Neu"), FNeuText},
                {QStringLiteral("Von"), FAltText + QStringLiteral("00000000")},
                {QStringLiteral("Bis"), FAltText + QStringLiteral("99999999")}};
    }

    // The table's numbers of the old station get the new one in front of
    // their running part. All characters after the station stay, so that a
    // longer number keeps its end.
    void Versandscheine(const StatNrTabRec &T)
    {
        Memo(QStringLiteral("Tabelle ") + T.Tabelle + QStringLiteral(" wird bearbeitet..."));
        // SUBSTRING from position 5 drops the four station characters: with 0345 as the new text,
        // 001200001234 becomes 034500001234. A missing table gets a text here as well and is
        // reported like a failed UPDATE.
        const QString Fehler =
            TableExists(FDm.DatabaseTWName, T.Tabelle)
                ? Einzeln("UPDATE " + T.Tabelle + " SET " + T.Spalte + " = :Neu + SUBSTRING(" + T.Spalte +
                              ", 5, 255) WHERE " + T.Spalte + " >= :Von AND   " + T.Spalte + " <= :Bis",
                          Bereich())
                : QString::fromUtf8("Die Tabelle fehlt in dieser Datenbank.");
        if (Fehler.isEmpty()) {
            Memo(QStringLiteral("Tabelle ") + T.Tabelle + QStringLiteral(" erledigt."));
            return;
        }
        Memo(QStringLiteral("Fehler beim Update der Tabelle ") + T.Tabelle);
        Memo(Fehler);
        // One order that cannot be changed fails the UPDATE for all orders. For Vorgang the user
        // may therefore have them tried one by one.
        if (T.Tabelle == QLatin1String("Vorgang") && FR.EinzelnUeberarbeiten && FR.EinzelnUeberarbeiten())
            Einzelupdate();
    }

    void Einzelupdate()
    {
        Memo(QStringLiteral("Beginne Einzelupdate Vorgang"), true);
        QStringList Nummern;
        QString Fehler;
        if (!LiesNummern(QStringLiteral("SELECT AuftrNr FROM Vorgang WHERE AuftrNr >= :Von AND   AuftrNr <= :Bis"),
                         Bereich(), Nummern, Fehler)) {
            Memo(QStringLiteral("Fehler bei Einzelupdate: ") + Fehler, true);
            return;
        }
        // Each order has its own savepoint, so one that fails keeps its old number and is named in
        // the memo while the others change. Cancel is not asked in this loop, only after the
        // table.
        for (const QString &Nr : Nummern) {
            const QString e = Einzeln(QStringLiteral("UPDATE Vorgang  SET AuftrNr = :Neu + SUBSTRING(AuftrNr, 5, 255) "
                                                     " WHERE AuftrNr = :Alt"),
                                      {{QStringLiteral("Neu"), FNeuText}, {QStringLiteral("Alt"), Nr}});
            if (!e.isEmpty())
                Memo(QStringLiteral("Auftrag ") + Nr + QStringLiteral(": ") + e, true);
        }
    }

    void Stationen(const StatNrTabRec &T)
    {
        Memo(QStringLiteral("Tabelle ") + T.Tabelle + QStringLiteral(" wird bearbeitet..."));
        // These columns hold the bare station number, so both values are bound as integers: the
        // text 0345 goes in as 345.
        const QString Fehler =
            TableExists(FDm.DatabaseTWName, T.Tabelle)
                ? Einzeln("UPDATE " + T.Tabelle + " SET " + T.Spalte + " = :Neu WHERE " + T.Spalte + " = :Alt",
                          {{QStringLiteral("Neu"), FNeuText.toInt()}, {QStringLiteral("Alt"), FAlt}})
                : QString::fromUtf8("Die Tabelle fehlt in dieser Datenbank.");
        if (Fehler.isEmpty()) {
            Memo(QStringLiteral("Tabelle ") + T.Tabelle + QStringLiteral(" erledigt."));
        } else {
            Memo(QStringLiteral("Fehler beim Update der Tabelle ") + T.Tabelle);
            Memo(Fehler);
        }
    }

    TDM &FDm;
    // Only a reference is kept, so the callbacks must outlive the run; StatNrUmstellen meets this
    // by using TLauf as a local.
    const TStatNrRueckrufe &FR;
    int FAlt;
    QString FAltText, FNeuText;
    std::unique_ptr<TQuery> FQ;
};

} // namespace

TStatNrErgebnis StatNrUmstellen(TDM &Dm, int AltNr, int NeuNr, const TStatNrRueckrufe &R)
{
    TLauf L(Dm, AltNr, NeuNr, R);
    return L.Lauf();
}
