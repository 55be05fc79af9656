/*
 * Reads a station list from a semicolon-separated file, replaces the rows of Station below
 * LokaleStationen with it and, on request, brings the matching accounts in Firmen into line; a
 * station's account number is its own number plus KontoBasis. Importiere drives the run: the file
 * is first read and checked in memory, then the delete, the inserts and the settings update share
 * one transaction, and each account step follows in its own. The SQL runs through the one query
 * behind Q(), so a result has to be read out before the next statement. Progress, messages and
 * stop requests go through the callbacks of TLauf.
 */
#include "data/masterdata/NetzStationen.h"

#include "base/Msgdlg.h"
#include "base/NV_Datum.h"
#include "base/NV_Div.h"
#include "data/Globals.h"
#include "data/Schema.h"
#include "data/SqlRun.h"
#include "data/TDM.h"
#include "data/exchange/ReplStempel.h"
#include "platform/db/Database.h"
#include "platform/report/QuickRep.h"
#include "platform/sys/Folders.h"
#include "platform/text/Codepage.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace NetzStationen {

namespace {

// Fields 14 to 22 hold numbers, field 1 the station number.
bool ZahlFeld(int i) { return i == 0 || (i >= 13 && i <= 21); }

// The format groups thousands and still prints a plain 0 for zero.
QString Zahl(int n) { return FormatFloat(QStringLiteral("#,##0"), n); }

// Passes a text to the listener, if there is one. Status stays true for headings and results of a
// step; lines about a single account and errors pass false, so the receiver can tell them apart.
void Melde(const TLauf &L, const QString &Text, bool Status = true)
{
    if (L.Meldung)
        L.Meldung(Text, Status);
}

// A missing callback counts as yes, so a run without a window goes through to its end. Weiter is
// asked once for each line or account, Laeuft only between the steps and at the end, to tell a
// stopped run from a failed one.
bool Weiter(const TLauf &L) { return !L.Weiter || L.Weiter(); }
bool Laeuft(const TLauf &L) { return !L.Laeuft || L.Laeuft(); }
void Schritt(const TLauf &L, TBalken B)
{
    if (L.Schritt)
        L.Schritt(B);
}
void Maximum(const TLauf &L, TBalken B, int M)
{
    if (L.Maximum)
        L.Maximum(B, M);
}

// Marks a step label bold for as long as the step runs.
class TAktiv {
public:
    TAktiv(const TLauf &L, TBalken B) : FL(L), FB(B)
    {
        if (FL.Aktiv)
            FL.Aktiv(FB, true);
    }
    ~TAktiv()
    {
        if (FL.Aktiv)
            FL.Aktiv(FB, false);
    }
    TAktiv(const TAktiv &) = delete;
    TAktiv &operator=(const TAktiv &) = delete;

private:
    // Only a reference is kept, so the TLauf has to outlive the object. Copying is barred because
    // each copy would send its own "off" when destroyed.
    const TLauf &FL;
    TBalken FB;
};

// An error of a step: shown as an error message and listed.
void Fehler(const TLauf &L, const QString &Text)
{
    ShowMessageBox(Text, mtError, mbOK);
    Melde(L, Text, false);
}

// One query object shared by the functions here. Opening or executing the next statement takes it
// over, which is why lists are copied out of it before a loop writes anything, and why the error
// paths close it.
TQuery &Q() { return DM->TmpQuery; }

// ---- preparation ----

// The station number of a line as the preparation counts it: the text before
// the first ";"; 0 without ";" or when it is no number.
int StationsNrDerZeile(const QString &Zeile)
{
    // The text goes through FeldWert, so quotes are handled as in the import: 12;Nord and
    // "12";Nord both give 12, while a heading such as Nr;Name gives 0.
    const qsizetype p = Zeile.indexOf(QLatin1Char(';'));
    if (p < 0)
        return 0;
    QVariant Wert;
    QString Fehler;
    if (!FeldWert(Zeile.left(p), true, Wert, Fehler) || Wert.isNull())
        return 0;
    return Wert.toInt();
}

// Sizes the progress bars before anything is changed: looks up the account of each line and counts
// it as new or existing. It only reads, and a database error is swallowed here, since a wrong bar
// length must not stop the import.
void ZaehleKonten(const TLauf &L, const QStringList &Zeilen, TZaehler &Z)
{
    int Konten = 0;
    try {
        SqlRun::Oeffne(Q(), QStringLiteral("SELECT COUNT(FaNr) AS Anzahl FROM Firmen WHERE FaNr >= :Basis"),
                       {{QStringLiteral("Basis"), KontoBasis}});
        Konten = Q().FieldByName(QStringLiteral("Anzahl")).AsInteger();
        Q().Close();
    } catch (const EDatabaseError &) {
        Q().Close(); // the counts only size the bars
    }
    for (const QString &Zeile : Zeilen) {
        Schritt(L, bVorbereitung);
        const int n = StationsNrDerZeile(Zeile);
        if (n <= 0)
            continue;
        try {
            SqlRun::Oeffne(Q(), QStringLiteral("SELECT FaNr FROM Firmen WHERE FaNr = :FaNr"),
                           {{QStringLiteral("FaNr"), n + KontoBasis}});
            if (Q().IsEmpty())
                ++Z.Neu;
            else
                ++Z.Vorhanden;
            Q().Close();
        } catch (const EDatabaseError &) {
            Q().Close(); // a failed lookup counts the line nowhere
        }
    }
    // Accounts from KontoBasis upwards that no line has claimed. With 120 such accounts and 100 of
    // them found through the list, 20 are left over.
    Z.Ueberfluessig = Konten - Z.Vorhanden;
}

// ---- import ----

QString EinfuegenSql()
{
    // Builds the column list and the placeholders side by side, so both have the same order: field
    // 0 becomes StatNr with :f0, field 1 StatName with :f1. The numbers in the placeholders are
    // field indexes and do not close up when index 20 is left out.
    QStringList Sp, Werte;
    for (int i = 0; i < FeldAnzahl; ++i) {
        if (i == 20 && !HatSpalteStationAbholLinie)
            continue; // the field is read and dropped
        Sp << Spalten().at(i);
        Werte << QStringLiteral(":f%1").arg(i);
    }
    Sp << QStringLiteral("UserName");
    Werte << QStringLiteral(":UserName");
    return QStringLiteral("INSERT INTO Station (") + Sp.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (")
        + Werte.join(QStringLiteral(", ")) + QStringLiteral(")");
}

// False when stopped (Grund empty) or when an insert failed (Grund set).
bool FuegeEin(const TLauf &L, const QList<TStationsSatz> &Saetze, const TZaehler &Z, QString &Grund)
{
    const QString Sql = EinfuegenSql();
    qsizetype k = 0;
    for (int Zeile = 1; Zeile <= Z.Zeilen; ++Zeile) {
        Schritt(L, bImport);
        Schritt(L, bGesamt);
        if (!Weiter(L))
            return false;
        if (k >= Saetze.size() || Saetze.at(k).Zeile != Zeile)
            continue; // a line of 10 characters or fewer
        const TStationsSatz &S = Saetze.at(k++);
        QVariantMap Werte;
        // The same condition as in EinfuegenSql, so that the bound values match the placeholders
        // in the statement exactly.
        for (int i = 0; i < FeldAnzahl; ++i)
            if (i != 20 || HatSpalteStationAbholLinie)
                Werte.insert(QStringLiteral("f%1").arg(i), S.Werte.at(i));
        Werte.insert(QStringLiteral("UserName"), QStringLiteral("HUB"));
        try {
            SqlRun::Ausfuehren(Q(), Sql, Werte);
        } catch (const EDatabaseError &E) {
            Grund = QStringLiteral("Fehler beim Schreiben der Stationsdaten:\r\nZeile ") + QString::number(Zeile)
                + QStringLiteral(": ") + E.Message();
            return false;
        }
    }
    Melde(L, Zahl(Z.Zeilen) + QStringLiteral(" Stationen importiert."));
    return true;
}

// The own station's settings row follows the new list: the columns whose
// upper-cased text differs. A failure gives its message; the import stands.
QString PruefeSettings(const TLauf &L)
{
    // Each pair names the column in Setting first and its source in Station second. The first name
    // also serves as the placeholder in the UPDATE.
    static const QList<std::pair<QString, QString>> Paare{
        {QStringLiteral("S_K"), QStringLiteral("StatKennung")},   {QStringLiteral("S_Name"), QStringLiteral("StatName")},
        {QStringLiteral("S_Adr"), QStringLiteral("StatStrasse")}, {QStringLiteral("S_PLZ"), QStringLiteral("StatPLZ")},
        {QStringLiteral("S_Ort"), QStringLiteral("StatOrt")},     {QStringLiteral("S_Tel"), QStringLiteral("StatTelefon")}};
    const QVariantMap Nr{{QStringLiteral("Nr"), EigeneStatNr}};
    TTransaction Sicherung(DM->DatabaseTWName); // a savepoint inside the import's transaction
    try {
        SqlRun::Oeffne(Q(), QStringLiteral("SELECT * FROM Station WHERE StatNr = :Nr"), Nr);
        if (Q().IsEmpty()) {
            Q().Close();
            return {};
        }
        // The station's values are copied out because the same query reads the settings row next.
        QMap<QString, QString> Station;
        for (const auto &P : Paare)
            Station.insert(P.second, Q().FieldByName(P.second).AsString());
        Q().Close();
        Melde(L, QStringLiteral("Prüfe Settings..."));
        SqlRun::Oeffne(Q(), QStringLiteral("SELECT * FROM Setting WHERE S_Nr = :Nr"), Nr);
        QStringList Aenderung;
        // Starts with Nr, which the WHERE clause of the UPDATE needs; the changed columns are
        // added to it.
        QVariantMap Werte = Nr;
        if (!Q().IsEmpty()) {
            for (const auto &P : Paare) {
                const QString Neu = Station.value(P.second);
                // Case alone is no change: "Nord" against "NORD" leaves the column as it is. When
                // a column does differ, the station's text is written in its own spelling, not in
                // upper case.
                if (Q().FieldByName(P.first).AsString().toUpper() != Neu.toUpper()) {
                    Aenderung << P.first + QStringLiteral(" = :") + P.first;
                    Werte.insert(P.first, Neu);
                }
            }
        }
        Q().Close();
        if (!Aenderung.isEmpty()) {
            Melde(L, QStringLiteral("Aktualisiere Settings..."));
            SqlRun::Ausfuehren(Q(), QStringLiteral("UPDATE SETTING SET ") + Aenderung.join(QStringLiteral(", "))
                                        + QStringLiteral(" WHERE S_Nr = :Nr"),
                               Werte);
        }
        Sicherung.Commit();
        return {};
    } catch (const EDatabaseError &E) {
        // The error ends here instead of reaching Importiere, whose handler would give up the
        // whole import. Sicherung was not committed, so only the work since the savepoint is
        // undone.
        Q().Close();
        return QStringLiteral("Fehler beim Update der Settings:\r\n") + E.Message();
    }
}

// ---- pick-up steps ----

struct TStationsDaten {
    int StatNr = 0;
    QString Name, Leiter, Strasse, Land, Plz, Ort, Telefon, Fax;
};

// Reads the whole result into memory before returning, because the callers run an UPDATE or INSERT
// for each station through the same query. KontoBasis is bound as Basis, so the statement passed
// in has to use :Basis.
QList<TStationsDaten> LeseStationen(const QString &Sql)
{
    QList<TStationsDaten> Liste;
    SqlRun::Oeffne(Q(), Sql, {{QStringLiteral("Basis"), KontoBasis}});
    while (!Q().Eof()) {
        TStationsDaten S;
        S.StatNr = Q().FieldByName(QStringLiteral("StatNr")).AsInteger();
        S.Name = Q().FieldByName(QStringLiteral("StatName")).AsString();
        S.Leiter = Q().FieldByName(QStringLiteral("StatStatLeiter")).AsString();
        S.Strasse = Q().FieldByName(QStringLiteral("StatStrasse")).AsString();
        S.Land = Q().FieldByName(QStringLiteral("StatLand")).AsString();
        S.Plz = Q().FieldByName(QStringLiteral("StatPLZ")).AsString();
        S.Ort = Q().FieldByName(QStringLiteral("StatOrt")).AsString();
        S.Telefon = Q().FieldByName(QStringLiteral("StatTelefon")).AsString();
        S.Fax = Q().FieldByName(QStringLiteral("StatFax")).AsString();
        Liste << S;
        Q().Next();
    }
    Q().Close();
    return Liste;
}

// The keys are the placeholder names shared by the UPDATE and the INSERT on Firmen; renaming one
// means changing both statements. The station manager goes into the second name line.
QVariantMap Adresswerte(const TStationsDaten &S)
{
    return {{QStringLiteral("FaNr"), S.StatNr + KontoBasis}, {QStringLiteral("Name"), S.Name},
            {QStringLiteral("Name2"), S.Leiter},              {QStringLiteral("Strasse"), S.Strasse},
            {QStringLiteral("Land"), S.Land},                 {QStringLiteral("Plz"), S.Plz},
            {QStringLiteral("Ort"), S.Ort},                   {QStringLiteral("Telefon"), S.Telefon},
            {QStringLiteral("Fax"), S.Fax}};
}

// One pick-up step in a transaction of its own: Zeile handles one row; a
// cleared running flag or an error undoes the step.
template <class Fn>
bool PickUpSchritt(const TLauf &L, TBalken B, const QString &Fehlertext, Fn &&Lauf)
{
    // Fett is created outside the try block and T inside it. After an exception T has therefore
    // already ended when the catch block runs, so the error box does not hold a transaction open
    // while it waits for the user, and the label stays bold until the box is closed.
    TAktiv Fett(L, B);
    try {
        TTransaction T(DM->DatabaseTWName);
        if (!Lauf())
            return false;
        T.Commit();
        return true;
    } catch (const EDatabaseError &E) {
        Q().Close();
        Fehler(L, Fehlertext + E.Message());
        return false;
    }
}

// Moves the bar of the step and the overall bar by one, then asks whether to go on. Every account
// loop calls it first, so accounts that are kept in the end are counted as well.
bool ZeileWeiter(const TLauf &L, TBalken B)
{
    Schritt(L, B);
    Schritt(L, bGesamt);
    return Weiter(L);
}

// Overwrites name and address of the accounts whose station is in the new list. It has to run
// before NeuePickUps: the accounts created there would also meet the EXISTS condition and be
// written a second time.
bool AktualisierePickUps(const TLauf &L, const TZaehler &Z)
{
    Melde(L, QStringLiteral("Aktualisiere Pick-Ups..."));
    const bool Ok = PickUpSchritt(L, bAktualisieren, QStringLiteral("Fehler beim Aktualisieren der Pick-Ups:\r\n"), [&] {
        const auto Stationen = LeseStationen(QStringLiteral(
            "SELECT * FROM Station WHERE EXISTS(SELECT FaNr FROM Firmen WHERE FaNr = StatNr + :Basis)"));
        for (const TStationsDaten &S : Stationen) {
            if (!ZeileWeiter(L, bAktualisieren))
                return false;
            // every account is written, changed or not
            SqlRun::Ausfuehren(Q(),
                               QStringLiteral("UPDATE Firmen SET FaName = :Name, FaName2 = :Name2, FaAdrStrasse = :Strasse, "
                                              "FaAdrLand = :Land, FaAdrPLZ = :Plz, FaAdrOrt = :Ort, FaTelefon = :Telefon, "
                                              "FaFax = :Fax WHERE FaNr = :FaNr"),
                               Adresswerte(S));
            Melde(L, QStringLiteral("Aktualisiere Satz in Firmen: ") + QString::number(S.StatNr + KontoBasis)
                         + QLatin1Char(' ') + S.Name,
                  false);
        }
        return true;
    });
    // The figure comes from the count in the preparation, not from this loop.
    if (Ok)
        Melde(L, TextAktualisiert(Z.Vorhanden));
    return Ok;
}

// Creates an account for each station that has none. A stop or an error in the middle leaves none
// of them behind, and a later run finds the same stations again through NOT EXISTS.
bool NeuePickUps(const TLauf &L, const TZaehler &Z)
{
    Melde(L, QStringLiteral("Neue Pick-Ups anlegen..."));
    const bool Ok = PickUpSchritt(L, bNeu, QStringLiteral("Fehler beim Anlegen neuer Pick-Ups:\r\n"), [&] {
        const auto Stationen = LeseStationen(QStringLiteral(
            "SELECT * FROM Station WHERE NOT EXISTS(SELECT FaNr FROM Firmen WHERE FaNr = StatNr + :Basis)"));
        for (const TStationsDaten &S : Stationen) {
            if (!ZeileWeiter(L, bNeu))
                return false;
            QVariantMap W = Adresswerte(S);
            W.insert(QStringLiteral("Erfasst"), QDateTime(Heute(), QTime(0, 0)));
            W.insert(QStringLiteral("SubModId"), GetSubModId());
            W.insert(QStringLiteral("KdModId"), GetKdModId());
            // This is the number of the own station, not that of the station the account stands
            // for; the latter is contained in FaNr.
            W.insert(QStringLiteral("StationsNr"), EigeneStatNr);
            SqlRun::Ausfuehren(
                Q(),
                QStringLiteral("INSERT INTO Firmen (FaNr, FaName, FaName2, ZahlArt, RechArtNr, FaAdrStrasse, FaAdrLand, "
                               "FaAdrPlz, FaTelefon, FaFax, FaAdrOrt, ErfasstDat, Rating, Waehrung, Status, ReplId, "
                               "Porto1, SubModId, KdModId, Benzin, StationsNr) VALUES (:FaNr, :Name, :Name2, 2, 1, "
                               ":Strasse, :Land, :Plz, :Telefon, :Fax, :Ort, :Erfasst, '1', 0, 0, 0, 1, :SubModId, "
                               ":KdModId, 1, :StationsNr)"),
                W);
            Melde(L, QStringLiteral("Neuer Satz in Firmen: ") + QString::number(S.StatNr + KontoBasis) + QLatin1Char(' ')
                         + S.Name,
                  false);
        }
        return true;
    });
    if (Ok)
        Melde(L, TextNeu(Z.Neu));
    return Ok;
}

// The statement has to name its result Anzahl. There is no check for an empty result because a
// COUNT without GROUP BY returns exactly one row.
int Anzahl(const QString &Sql, const QVariantMap &Werte)
{
    SqlRun::Oeffne(Q(), Sql, Werte);
    const int n = Q().FieldByName(QStringLiteral("Anzahl")).AsInteger();
    Q().Close();
    return n;
}

// Deletes accounts whose station is no longer in Station, unless open invoices or recent orders
// hold them. The lower limit Basis keeps accounts with smaller numbers out of the selection
// altogether.
bool EntfernePickUps(const TLauf &L, TZaehler &Z)
{
    Melde(L, QStringLiteral("Entferne überflüssige Pick-Ups..."));
    int Entfernt = 0;
    const bool Ok = PickUpSchritt(L, bLoeschen, QStringLiteral("Fehler beim Entfernen alter Pick-Ups:\r\n"), [&] {
        // The numbers are collected first, since the checks and the DELETE below reuse the query.
        QList<int> Konten;
        SqlRun::Oeffne(Q(),
                       QStringLiteral("SELECT * FROM Firmen WHERE FaNr >= :Basis AND NOT EXISTS(SELECT StatNr FROM Station "
                                      "WHERE StatNr = FaNr - :Basis)"),
                       {{QStringLiteral("Basis"), KontoBasis}});
        while (!Q().Eof()) {
            Konten << Q().FieldByName(QStringLiteral("FaNr")).AsInteger();
            Q().Next();
        }
        Q().Close();
        // orders of the last 40 days by the program's clock
        const QDateTime Grenze(Heute().addDays(-40), QTime(0, 0));
        for (int n : std::as_const(Konten)) {
            if (!ZeileWeiter(L, bLoeschen))
                return false;
            // Either check is enough to keep the account, and the loop then goes on with the next
            // one. Because of ABS an overpaid invoice counts as open too: Soll 50.00 with Ist NULL
            // differs by 50 and holds the account, 10.00 against 9.999 differs by 0.001 and does
            // not.
            const QString Nr = QString::number(n);
            // an invoice is open while Soll and Ist (NULL as 0) differ by half a cent or more
            if (Anzahl(QStringLiteral("SELECT COUNT(ReNr) AS Anzahl  FROM RDat WHERE FaNr = :FaNr AND "
                                      "ABS(COALESCE(Soll, 0) - COALESCE(Ist, 0)) >= 0.005"),
                       {{QStringLiteral("FaNr"), n}})
                > 0) {
                Melde(L, QStringLiteral("Pick-Up ") + Nr + QStringLiteral(" hat noch offene Rechnungen !"), false);
                continue;
            }
            // Only orders without an invoice number count, from midnight of the limit day on. On
            // 10 March of a year without a leap day the limit is 29 January; an older order
            // without an invoice does not hold the account.
            if (Anzahl(QStringLiteral("SELECT COUNT(AuftrNr) AS Anzahl  FROM Vorgang  WHERE FaNr = :FaNr AND AuftrDat >= "
                                      ":Grenze AND (RechNr IS NULL OR RechNr = '')"),
                       {{QStringLiteral("FaNr"), n}, {QStringLiteral("Grenze"), Grenze}})
                > 0) {
                Melde(L, QStringLiteral("Pick-Up ") + Nr + QStringLiteral(" hat noch laufende Aufträge !"), false);
                continue;
            }
            SqlRun::Ausfuehren(Q(), QStringLiteral("DELETE FROM Firmen WHERE FaNr = :FaNr"), {{QStringLiteral("FaNr"), n}});
            Melde(L, QStringLiteral("Pick-Up ") + Nr + QStringLiteral(" wurde entfernt !"), false);
            ++Entfernt;
        }
        return true;
    });
    if (Ok) {
        // Taken over only after the commit, so a step that was rolled back does not report
        // deletions.
        Z.Entfernt = Entfernt;
        Melde(L, TextEntfernt(Entfernt));
    }
    return Ok;
}

} // namespace

// The position in this list is the position of the field in the file. ZahlFeld (indexes 13 to 21,
// Art1 to Linie) and the special case of index 20 (AbholLinie) rely on it, so inserting or moving
// a name means adjusting them as well. StatPLZ is a text field, which keeps leading zeros.
const QStringList &Spalten()
{
    static const QStringList S{
        QStringLiteral("StatNr"),          QStringLiteral("StatName"),        QStringLiteral("StatKennung"),
        QStringLiteral("StatStatLeiter"),  QStringLiteral("StatStrasse"),     QStringLiteral("StatLand"),
        QStringLiteral("StatPLZ"),         QStringLiteral("StatOrt"),         QStringLiteral("StatTelefon"),
        QStringLiteral("StatFax"),         QStringLiteral("StatNotTelefon1"), QStringLiteral("StatNotTelefon2"),
        QStringLiteral("StatBemerkung"),   QStringLiteral("Art1"),            QStringLiteral("Art2"),
        QStringLiteral("Debitor"),         QStringLiteral("ReplID"),          QStringLiteral("SubModId"),
        QStringLiteral("KdModID"),         QStringLiteral("DepotStatus"),     QStringLiteral("AbholLinie"),
        QStringLiteral("Linie"),           QStringLiteral("eMail")};
    return S;
}

bool IstZahlFeld(int i) { return ZahlFeld(i); }

// Always returns FeldAnzahl fields, so callers may index without checking. A short line is filled
// up with empty fields: 7;Nord gives "7", "Nord" and then empty ones. The last field takes
// whatever is left, including further semicolons.
QStringList TeileZeile(const QString &Zeile)
{
    QStringList Felder;
    QString Rest = Zeile;
    for (int i = 0; i < FeldAnzahl - 1; ++i) {
        const qsizetype p = Rest.indexOf(QLatin1Char(';'));
        if (p < 0) {
            Felder << Rest;
            Rest.clear();
        } else {
            Felder << Rest.left(p);
            Rest.remove(0, p + 1);
        }
    }
    Felder << Rest;
    return Felder;
}

// Turns the raw text of a field into a value for the database. An empty field or an unquoted NULL
// in any case gives a null value and counts as success; false comes back only for a number column
// whose text is not a whole number, with the reason in Fehler.
bool FeldWert(const QString &Feld, bool Zahl, QVariant &Wert, QString &Fehler)
{
    Wert = QVariant();
    QString T = Feld.trimmed();
    if (T.isEmpty() || T.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0)
        return true;
    const QChar Q0 = T.front();
    // Quotes are removed only as a matching pair, and doubled ones inside become single: "Hotel
    // ""Post""" turns into Hotel "Post". A lone quote character stays as text. As the test for
    // NULL came earlier, a quoted "NULL" remains a word.
    if (T.size() >= 2 && (Q0 == QLatin1Char('"') || Q0 == QLatin1Char('\'')) && T.back() == Q0) {
        T = T.mid(1, T.size() - 2);
        T.replace(QString(2, Q0), QString(Q0));
    }
    if (!Zahl) {
        Wert = T;
        return true;
    }
    if (T.trimmed().isEmpty())
        return true; // an empty text in a number column is no number either: null
    // The pattern admits only an optional sign and the digits 0 to 9, and the range check makes
    // the later cast to int lossless. So "+12" gives 12, while 1.5 and 3000000000 are refused, the
    // latter for being above 2147483647.
    static const QRegularExpression Ganz(QStringLiteral("^[+-]?[0-9]+$"));
    bool Ok = false;
    const qint64 n = T.trimmed().toLongLong(&Ok);
    if (!Ganz.match(T.trimmed()).hasMatch() || !Ok || n < INT32_MIN || n > INT32_MAX) {
        Fehler = QStringLiteral("\"") + Feld + QStringLiteral("\" ist keine ganze Zahl");
        return false;
    }
    Wert = int(n);
    return true;
}

// Reads the file as bytes and splits it into decoded lines. Blank lines in between are kept, so
// that index plus one remains the line number used in messages. An empty file gives no lines and
// still returns true.
bool LeseDatei(const QString &Datei, QStringList &Zeilen, QString &Fehler)
{
    Zeilen.clear();
    QFile F(Folders::NativePath(Datei));
    if (!F.open(QIODevice::ReadOnly)) {
        Fehler = QStringLiteral("Die Datei \"") + Datei + QStringLiteral("\" kann nicht gelesen werden:\r\n") + F.errorString();
        return false;
    }
    const QByteArray Inhalt = F.readAll();
    // readAll cannot report a failure itself; without this check a file cut short by a read error
    // would pass as a complete list.
    if (F.error() != QFileDevice::NoError) {
        Fehler = QStringLiteral("Die Datei \"") + Datei + QStringLiteral("\" kann nicht gelesen werden:\r\n") + F.errorString();
        return false;
    }
    if (Inhalt.contains('\0')) {
        Fehler = QStringLiteral("Die Datei \"") + QFileInfo(Datei).fileName()
            + QStringLiteral("\" ist keine Stationsliste (keine Textdatei).");
        return false;
    }
    // Splitting at the line feed leaves an empty piece after a final line end: "a\r\nb\r\n" gives
    // "a\r", "b\r" and "", of which the last is dropped and the others lose their "\r".
    QList<QByteArray> Roh = Inhalt.split('\n');
    if (!Roh.isEmpty() && Roh.last().isEmpty())
        Roh.removeLast(); // the line end of the last line
    for (QByteArray &Z : Roh) {
        if (Z.endsWith('\r'))
            Z.chop(1);
        Zeilen << FromCp1252(DosToWinUmlaute(Z));
    }
    return true;
}

// Converts all lines into records and stops at the first bad field, naming line and field counted
// from 1. Lines of 10 characters or fewer are passed over without an error. After a failure Saetze
// may hold the records read so far and is not meant to be used.
bool LeseSaetze(const QStringList &Zeilen, QList<TStationsSatz> &Saetze, QString &Fehler)
{
    Saetze.clear();
    for (int z = 0; z < Zeilen.size(); ++z) {
        if (Zeilen.at(z).size() <= 10)
            continue;
        const QStringList Felder = TeileZeile(Zeilen.at(z));
        TStationsSatz S;
        S.Zeile = z + 1;
        for (int i = 0; i < FeldAnzahl; ++i) {
            if (i == 20 && !HatSpalteStationAbholLinie) {
                // The null keeps the place, so that an index into Werte still equals the field
                // index.
                S.Werte << QVariant(); // read and dropped
                continue;
            }
            QVariant Wert;
            QString Grund;
            if (!FeldWert(Felder.at(i), IstZahlFeld(i), Wert, Grund)) {
                Fehler = QStringLiteral("Zeile ") + QString::number(S.Zeile) + QStringLiteral(": Feld ")
                    + QString::number(i + 1) + QStringLiteral(" (") + Spalten().at(i) + QStringLiteral("): ") + Grund
                    + QStringLiteral(".");
                return false;
            }
            S.Werte << Wert;
        }
        // FeldWert accepts an empty field as null, so a missing station number has to be caught
        // here.
        if (S.Werte.at(0).isNull()) {
            Fehler = QStringLiteral("Zeile ") + QString::number(S.Zeile)
                + QStringLiteral(": Feld 1 (StatNr): die Stationsnummer fehlt.");
            return false;
        }
        Saetze << S;
    }
    return true;
}

// Runs the import from file to accounts. Each phase that is committed stays: when the run is
// stopped or fails during the account steps, the new station list remains, and so do the account
// steps finished before.
TErgebnis Importiere(const QString &Datei, const TLauf &L, TZaehler &Z)
{
    Z = TZaehler();
    QStringList Zeilen;
    QList<TStationsSatz> Saetze;
    {
        TAktiv Fett(L, bVorbereitung);
        Melde(L, QStringLiteral("Prüfe Importdatei..."));
        QString Grund;
        if (!LeseDatei(Datei, Zeilen, Grund)) {
            Fehler(L, Grund);
            return TErgebnis::Fehler;
        }
        // every field is checked before anything is deleted
        if (!LeseSaetze(Zeilen, Saetze, Grund)) {
            Fehler(L, QStringLiteral("Fehler beim Schreiben der Stationsdaten:\r\n") + Grund);
            return TErgebnis::Fehler;
        }
        Z.Zeilen = int(Zeilen.size());
        Maximum(L, bVorbereitung, Z.Zeilen);
        Maximum(L, bImport, Z.Zeilen);
        if (L.Pickup)
            ZaehleKonten(L, Zeilen, Z);
        // One step for each line during the import plus one for each account handled later. A list
        // of 100 lines with 5 new, 95 existing and 3 surplus accounts gives 203.
        Maximum(L, bGesamt, Z.Zeilen + Z.Neu + Z.Vorhanden + Z.Ueberfluessig);
        Maximum(L, bNeu, Z.Neu);
        Maximum(L, bAktualisieren, Z.Vorhanden);
        Maximum(L, bLoeschen, Z.Ueberfluessig);
    }
    // the station table changes in one transaction; messages are shown once it has ended
    QString Grund, SettingsFehler;
    bool Eingefuegt = false;
    try {
        TTransaction T(DM->DatabaseTWName);
        Melde(L, QStringLiteral("Lösche alte Daten....."));
        // Stations numbered LokaleStationen or higher are left alone. The delete shares the
        // transaction with the inserts, so without the commit below the old list is still there.
        SqlRun::Ausfuehren(Q(), QStringLiteral("DELETE FROM Station WHERE StatNr < :Grenze"),
                           {{QStringLiteral("Grenze"), LokaleStationen}});
        {
            TAktiv Fett(L, bImport);
            Melde(L, QStringLiteral("Daten werden importiert..."));
            Eingefuegt = FuegeEin(L, Saetze, Z, Grund);
        }
        // FuegeEin returns false for a stop as well as for a failed insert; in both cases T ends
        // without a commit. The settings are compared before the commit because they are read from
        // the new rows.
        if (Eingefuegt) {
            SettingsFehler = PruefeSettings(L);
            T.Commit();
        }
    } catch (const EDatabaseError &E) {
        // A failing commit also ends up here, when Eingefuegt is already true, so the flag is
        // taken back.
        Q().Close();
        Eingefuegt = false;
        Grund = QStringLiteral("Fehler beim Schreiben der Stationsdaten:\r\n") + E.Message();
    }
    // Has to be tested before Eingefuegt, which is false after an error as well: only an empty
    // Grund means that the user stopped the run.
    if (!Grund.isEmpty()) {
        Fehler(L, Grund);
        return TErgebnis::Fehler;
    }
    if (!Eingefuegt)
        return TErgebnis::Abgebrochen;
    if (!SettingsFehler.isEmpty())
        ShowMessageBox(SettingsFehler, mtError, mbOK);
    // A stop noticed at this point is reported as Abgebrochen although the station list has
    // already been committed.
    if (!L.Pickup || !Laeuft(L))
        return Laeuft(L) ? TErgebnis::Erfolg : TErgebnis::Abgebrochen;
    // The chain ends at the first step that returns false, so no account is removed unless
    // updating and creating went through.
    const bool Ok = AktualisierePickUps(L, Z) && NeuePickUps(L, Z) && EntfernePickUps(L, Z);
    // A stopped step returns false just like a failed one, so the running flag is asked first and
    // Ok decides only after that.
    if (!Laeuft(L))
        return TErgebnis::Abgebrochen;
    return Ok ? TErgebnis::Erfolg : TErgebnis::Fehler;
}

// Zero and one have sentences of their own here and in the two functions below, as the German
// wording changes with the number; only the plural prints it through Zahl.
QString TextAktualisiert(int n)
{
    if (n == 0)
        return QStringLiteral("Keine Aktualisierung notwendig.");
    if (n == 1)
        return QStringLiteral("1 Pick-Up wurde aktualisiert.");
    return Zahl(n) + QStringLiteral(" Pick-Ups wurden aktualisiert.");
}

QString TextNeu(int n)
{
    if (n == 0)
        return QStringLiteral("Keine neuen Pick-Ups gefunden.");
    if (n == 1)
        return QStringLiteral("1 neues Pick-Up wurde angelegt.");
    return Zahl(n) + QStringLiteral(" neue PickStationen wurden angelegt.");
}

QString TextEntfernt(int n)
{
    if (n == 0)
        return QStringLiteral("Keine überflüssigen Pick-Ups vorhanden.");
    if (n == 1)
        return QStringLiteral("1 altes Pick-Up wurde entfernt.");
    return Zahl(n) + QStringLiteral(" alte Pick-Ups wurden entfernt.");
}

} // namespace NetzStationen
