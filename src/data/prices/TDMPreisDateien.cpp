// The product and price-table files of the hub: the product import, the
// price-table export and import, and the zones of the German postcodes from
// the zone ranges of PLZZonen.
//
// Files are Windows-1252 with CR LF. Every line is read into its fields and
// checked before anything is written; each import runs in one transaction, so
// a bad line leaves the tables as they were.

#include "data/TDM.h"

#include "base/Msgdlg.h"
#include "base/UMsgForm.h"
#include "data/SqlAdapt.h"
#include "data/exchange/ReplStempel.h"
#include "platform/text/Codepage.h"
#include "records/Kuriere.h"
#include "records/UProduktListe.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <memory>

namespace {

// The columns of PreisTab in the order of the file.
const QStringList PreisTabSpalten = {
    "KurierID", "Land",      "Produkt",  "Zone",         "VonKg",    "BisKg",        "PreisKg",
    "Pauschale", "Linie",    "Clearing", "Ausliefern",   "Samstag",  "Sonntag",      "Feiertag",
    "Termin1",  "TerminPreis1", "Termin2", "TerminPreis2", "ReplId", "SubModId",     "Termin3",
    "TerminPreis3", "Termin4", "TerminPreis4", "Termin5", "TerminPreis5"};
// Decides how a column of PreisTab is quoted on export and parsed on import, so both directions
// must take it from PreisTabFeld.
enum class TFeld { Ganzzahl, Zahl, Text };

// Gives the kind of the column at position i of PreisTabSpalten. A column named in neither test
// counts as Zahl, so a new text or whole-number column must be added here as well as to the list.
TFeld PreisTabFeld(int i)
{
    const QString &s = PreisTabSpalten.at(i);
    if (s == "Land" || s == "Zone" || s == "Linie" || s == "Clearing" || s == "Ausliefern")
        return TFeld::Text;
    // "TerminPreis1" also begins with "Termin", hence the second test: Termin1 is a whole number,
    // while TerminPreis1 falls through to Zahl.
    if (s == "KurierID" || s == "Produkt" || (s.startsWith("Termin") && !s.startsWith("TerminPreis")) ||
        s == "ReplId" || s == "SubModId")
        return TFeld::Ganzzahl;
    return TFeld::Zahl;
}

// The lines of a file without their line ends.
QStringList Zeilen(const QByteArray &Inhalt)
{
    // Splitting at LF and dropping the CR afterwards takes files with either line end. Empty lines
    // stay in the list, so index + 1 is the line number shown in messages. A file that ends with a
    // line end yields one empty last entry, which the importers skip.
    QStringList l = FromCp1252(Inhalt).split(QLatin1Char('\n'));
    for (QString &z : l)
        if (z.endsWith(QLatin1Char('\r')))
            z.chop(1);
    return l;
}

// Splits at the separator outside double quotes. False on an open quote.
bool Zerlege(const QString &Zeile, QChar Trenner, QStringList &Felder)
{
    Felder.clear();
    QString Feld;
    bool InText = false;
    for (const QChar c : Zeile) {
        // The quote only switches the state and stays in the field; OhneQuotes takes it off later.
        // With a comma as separator, 1,"a,b",2 gives the three fields 1, "a,b" and 2.
        if (c == QLatin1Char('"'))
            InText = !InText;
        if (c == Trenner && !InText) {
            Felder << Feld;
            Feld.clear();
        } else {
            Feld += c;
        }
    }
    // The last field has no separator behind it and is added here, so n separators always give n +
    // 1 fields, and an empty line gives one empty field.
    Felder << Feld;
    return !InText;
}

// A field without its quotes, trimmed.
QString OhneQuotes(QString Feld)
{
    // Trimmed twice: blanks outside must go first or the quotes would not be at the ends, and
    // blanks inside are exposed only once the quotes are gone. At most one quote is removed from
    // each end.
    Feld = Feld.trimmed();
    if (Feld.startsWith(QLatin1Char('"')))
        Feld.remove(0, 1);
    if (Feld.endsWith(QLatin1Char('"')))
        Feld.chop(1);
    return Feld.trimmed();
}

// Reads a decimal whole number. Empty text, a fraction such as "3.0" or a value beyond 64 bits
// returns false and leaves 0 in Wert.
bool LeseGanzzahl(const QString &Text, qint64 &Wert)
{
    bool Ok = false;
    Wert = Text.toLongLong(&Ok);
    return Ok;
}

// Takes a decimal comma or point: "1,5" and "1.5" both give 1.5. Thousands separators do not pass,
// since "1.234,5" becomes "1.234.5". Empty text is an error, not 0.
bool LeseZahl(QString Text, double &Wert)
{
    Text.replace(QLatin1Char(','), QLatin1Char('.'));
    bool Ok = false;
    Wert = Text.toDouble(&Ok);
    return Ok;
}

// Nr counts from 1, so callers pass their list index plus one.
QString ZeilenFehler(int Nr, const QString &Text) { return "Zeile " + QString::number(Nr) + ": " + Text; }

// The 25 fields of a product line into a record; false with the reason.
bool LeseProduktZeile(const QString &Zeile, MyProdRec &P, QString &Fehler)
{
    QStringList Roh;
    if (!Zerlege(Zeile, QLatin1Char(','), Roh)) {
        Fehler = "ein Text ist nicht abgeschlossen";
        return false;
    }
    // Fields beyond the 25th are accepted and ignored. The check must precede the reads below,
    // which index the list without testing its size.
    if (Roh.size() < 25) {
        Fehler = QString("nur %1 von 25 Feldern").arg(Roh.size());
        return false;
    }
    QStringList f;
    for (const QString &r : Roh)
        f << OhneQuotes(r);
    bool Ok = true;
    // Nr is the field number counted from 1, as it appears in the message. A bad field yields 0
    // and reading goes on, but only the first failure sets the reason, so the message names the
    // leftmost bad number among those read.
    auto I = [&](int Nr) {
        qint64 w = 0;
        if (!LeseGanzzahl(f[Nr - 1], w)) {
            if (Ok)
                Fehler = QString("Feld %1 (\"%2\") ist keine Zahl").arg(Nr).arg(f[Nr - 1]);
            Ok = false;
        }
        return int32_t(w);
    };
    auto D = [&](int Nr) {
        double w = 0;
        if (!LeseZahl(f[Nr - 1], w)) {
            if (Ok)
                Fehler = QString("Feld %1 (\"%2\") ist keine Zahl").arg(Nr).arg(f[Nr - 1]);
            Ok = false;
        }
        return w;
    };
    P.KurierID = I(1);
    P.ProduktID = I(2);
    P.Zonen = f[2];
    P.ProduktName = f[3];
    P.MaxAnzahl = I(5);
    P.MaxGewicht = D(6);
    P.MaxTermin = I(7);
    P.TerminVorgabe = I(8);
    P.SonderTage = I(9);
    P.SonderLstg = I(10);
    // Only the value 1 means true; any other whole number is false.
    P.Inland = I(11) == 1;
    P.LaengeCM1 = I(12);
    P.BreiteCM1 = I(13);
    P.HoeheCM1 = I(14);
    P.LaengeCM2 = I(15);
    P.BreiteCM2 = I(16);
    P.HoeheCM2 = I(17);
    // Fields 18 to 20 and 22 are not read, so their content is not checked. Field 21 must still be
    // a number, although the import does not store it.
    P.Unbenutzt = D(21);
    P.MinTermin = I(23);
    P.ZeitFenster = I(24);
    P.Optionen = I(25);
    return Ok;
}

// The same product: every field but the zone digits and the unused number.
bool GleichesProdukt(const MyProdRec &a, const MyProdRec &b)
{
    // The zones are left out because they are what differs between the lines of one product, and
    // because the record being collected already holds the digits of earlier lines. A new field of
    // MyProdRec has to be added here, or lines that differ only in it would be merged.
    return a.KurierID == b.KurierID && a.ProduktID == b.ProduktID && a.ProduktName == b.ProduktName &&
           a.MaxAnzahl == b.MaxAnzahl && a.MaxGewicht == b.MaxGewicht && a.MaxTermin == b.MaxTermin &&
           a.TerminVorgabe == b.TerminVorgabe && a.SonderTage == b.SonderTage && a.SonderLstg == b.SonderLstg &&
           a.Inland == b.Inland && a.LaengeCM1 == b.LaengeCM1 && a.BreiteCM1 == b.BreiteCM1 &&
           a.HoeheCM1 == b.HoeheCM1 && a.LaengeCM2 == b.LaengeCM2 && a.BreiteCM2 == b.BreiteCM2 &&
           a.HoeheCM2 == b.HoeheCM2 && a.MinTermin == b.MinTermin && a.ZeitFenster == b.ZeitFenster &&
           a.Optionen == b.Optionen;
}

} // namespace

// Looks up the product number by courier and exact name. The result is 1 both when no row matches
// and when the database fails, so a caller cannot tell these cases from a real product 1. TmpQuery
// is reused, which ends any result still being read from it.
int TDM::GetProduktIdByName(int Kurier, const QString &Name)
{
    int Id = 1;
    TQuery &Q = TmpQuery;
    try {
        Bereite(Q, {"SELECT ProduktID FROM Produkte", " WHERE KurierID = :Kurier AND ProduktName = :Name"});
        Q.ParamByName("Kurier").SetAsInteger(Kurier);
        Q.ParamByName("Name").SetAsString(Name);
        Q.Open();
        if (!Q.Eof())
            Id = Q.FieldByName("ProduktID").AsInteger();
        Q.Close();
    } catch (const EDatabaseError &) {
        Q.Close();
        Id = 1;
    }
    return Id;
}

// Works in two passes: all lines are parsed and merged into Produkte, then the rows are replaced
// in one transaction. Datei is not opened here, so the caller has to pass it ready for reading.
bool TDM::ImportProdukte(QIODevice &Datei)
{
    // read and check every line first
    const QStringList Text = Zeilen(Datei.readAll());
    QVector<MyProdRec> Produkte;
    bool HatAktuelles = false;
    MyProdRec Aktuell;
    for (int i = 0; i < Text.size(); ++i) {
        const QString &z = Text.at(i);
        // A complete line needs at least 24 commas, so one this short can only be an empty or
        // leftover line. It is skipped without a message.
        if (z.length() <= 10)
            continue;
        MyProdRec P;
        QString Fehler;
        if (!LeseProduktZeile(z, P, Fehler)) {
            ShowMessageBox("Fehler beim Einlesen der Produktinfos:\r\n" + ZeilenFehler(i + 1, Fehler) +
                               "\r\nDie Produkte wurden nicht geändert.",
                           mtError, mbCancel);
            return false;
        }
        // Consecutive lines that differ only in their zones become one product: zones "1" and "2"
        // are stored as "12". Only neighbours are compared, so lines of the same product must
        // follow each other in the file.
        if (HatAktuelles && GleichesProdukt(Aktuell, P)) {
            Aktuell.Zonen += P.Zonen;
            continue;
        }
        if (HatAktuelles)
            Produkte << Aktuell;
        Aktuell = P;
        HatAktuelles = true;
    }
    // The loop stores a product only when a different one follows, so the last one is still
    // pending here.
    if (HatAktuelles)
        Produkte << Aktuell;

    try {
        TTransaction Transaktion(DatabaseTWName);
        // Clears courier 0 as well as KurierQov, but only for the products of the configured list.
        // Returning false from here on leaves without Commit, so the old rows stay.
        if (!ExecSQL("DELETE FROM Produkte  WHERE KurierID IN (0, :Kurier)  AND ProduktID IN " +
                         GetKonfigProduktListe(),
                     QStringLiteral("Vorbereitung Produktinfo"), &TmpQuery, false, {{"Kurier", KurierQov}}))
            return false;
        // Taken by value because the zones may be extended below. Product 0 is given zone 4 when
        // the file lacks it, so "123" is stored as "1234".
        for (MyProdRec P : Produkte) {
            if (P.ProduktID == 0 && !P.Zonen.contains(QLatin1Char('4')))
                P.Zonen += QLatin1Char('4');
            if (!ExecSQL("INSERT INTO Produkte (KurierID, ProduktID, Zonen  ,ProduktName, MaxAnzahl, MaxGewicht, "
                         "MaxTermin, TerminVorgabe  ,SonderTage, SonderLstg, Inland  ,LaengeCM1, BreiteCM1, "
                         "HoeheCM1  ,LaengeCM2, BreiteCM2, HoeheCM2  ,MinTermin, ZeitFenster, Optionen  ,Locks, "
                         "ReplId, SubModId)  VALUES (:KurierID, :ProduktID, :Zonen, :ProduktName, :MaxAnzahl, "
                         ":MaxGewicht, :MaxTermin, :TerminVorgabe, :SonderTage, :SonderLstg, :Inland, :LaengeCM1, "
                         ":BreiteCM1, :HoeheCM1, :LaengeCM2, :BreiteCM2, :HoeheCM2, :MinTermin, :ZeitFenster, "
                         ":Optionen, 0, :ReplId, :SubModId)",
                         QStringLiteral("Aktualisiere Produkt"), &TmpQuery, false,
                         {{"KurierID", P.KurierID},
                          {"ProduktID", P.ProduktID},
                          {"Zonen", P.Zonen},
                          {"ProduktName", P.ProduktName},
                          {"MaxAnzahl", P.MaxAnzahl},
                          {"MaxGewicht", P.MaxGewicht},
                          {"MaxTermin", P.MaxTermin},
                          {"TerminVorgabe", P.TerminVorgabe},
                          {"SonderTage", P.SonderTage},
                          {"SonderLstg", P.SonderLstg},
                          {"Inland", P.Inland ? 1 : 0},
                          {"LaengeCM1", P.LaengeCM1},
                          {"BreiteCM1", P.BreiteCM1},
                          {"HoeheCM1", P.HoeheCM1},
                          {"LaengeCM2", P.LaengeCM2},
                          {"BreiteCM2", P.BreiteCM2},
                          {"HoeheCM2", P.HoeheCM2},
                          {"MinTermin", P.MinTermin},
                          {"ZeitFenster", P.ZeitFenster},
                          {"Optionen", P.Optionen},
                          {"ReplId", GetReplId(1)},
                          {"SubModId", GetSubModId()}}))
                return false;
        }
        Transaktion.Commit();
    } catch (const EDatabaseError &e) {
        ShowMessageBox("Fehler beim Einlesen der Produktinfos:\r\n" + e.Message(), mtError, mbCancel);
        return false;
    }
    return true;
}

// Writes the German price rows of KurierQov for the configured products. QSaveFile collects the
// data in a temporary file and replaces the target only on commit, so a failed export leaves an
// existing file untouched.
bool TDM::ExportPreisTab(const QString &DateiName)
{
    QSaveFile Datei(DateiName);
    if (!Datei.open(QIODevice::WriteOnly)) {
        ShowMessageBox("Fehler beim Export in Datei\r\n" + DateiName + ":\r\n" + Datei.errorString(), mtError, mbCancel);
        return false;
    }
    if (!ExecSQL("SELECT * FROM PreisTab  WHERE KurierID = :Kurier AND Produkt IN " + GetKonfigProduktListe() +
                     " AND   Land = :Land ORDER BY Produkt, Zone, VonKg",
                 QStringLiteral("Lese PreisTab"), &TmpQuery, true, {{"Kurier", KurierQov}, {"Land", "D"}})) {
        Datei.cancelWriting();
        return false;
    }
    // The whole text is built in memory first, so a database error halfway through the rows
    // happens before anything is written.
    QByteArray Inhalt;
    try {
        for (; !TmpQuery.Eof(); TmpQuery.Next()) {
            QStringList Werte;
            for (int i = 0; i < PreisTabSpalten.size(); ++i) {
                const QString &Spalte = PreisTabSpalten.at(i);
                // A column the table does not have gives empty text rather than an exception. It
                // is exported as "" or 0, which keeps the 26 positions that ImportPreisTab insists
                // on.
                const TField *F = TmpQuery.FindField(Spalte);
                QString Wert = F ? F->AsString() : QString();
                // Land and Zone are exported with their blanks as stored; the other columns are
                // trimmed.
                if (Spalte != "Land" && Spalte != "Zone")
                    Wert = Wert.trimmed();
                // Both columns are written as 0 whatever the table holds. An empty number also
                // becomes 0, because LeseGanzzahl and LeseZahl would reject an empty field on
                // import.
                if (Spalte == "ReplId" || Spalte == "SubModId")
                    Wert = QStringLiteral("0");
                else if (PreisTabFeld(i) == TFeld::Text)
                    Wert = "\"" + Wert + "\"";
                else if (Wert.isEmpty())
                    Wert = QStringLiteral("0");
                Werte << Wert;
            }
            Inhalt += ToCp1252(Werte.join(QLatin1Char(';'))) + "\r\n";
        }
        TmpQuery.Close();
    } catch (const EDatabaseError &e) {
        TmpQuery.Close();
        Datei.cancelWriting();
        ShowMessageBox("Fehler beim Export in Schnittstelle:\r\n" + e.Message(), mtError, mbCancel);
        return false;
    }
    // A short write and a failed commit are both caught here; until commit succeeds the target
    // file has not changed.
    if (Datei.write(Inhalt) != Inhalt.size() || !Datei.commit()) {
        ShowMessageBox("Fehler beim Export in Schnittstelle:\r\n" + Datei.errorString(), mtError, mbCancel);
        return false;
    }
    return true;
}

// Counterpart of ExportPreisTab: parses the whole file, then replaces the German rows of KurierQov
// for the configured products, and deletes the file after success.
bool TDM::ImportPreisTab(const QString &DateiName)
{
    // The pointer owns the progress window, so it goes away on every return path, including the
    // early ones through Abbruch.
    std::unique_ptr<TMsgForm> Fortschritt(
        ShowMsgForm("Importiere Preisinfos", {"Die aktuellen Preisinformationen", "werden nun eingespielt..."}, 0, 0));
    // Returns false so that each failing step can report and leave in one statement.
    auto Abbruch = [](const QString &Text) {
        ShowMessageBox("Fehler beim Import der PreisInfos:\r\n" + Text, mtError, mbCancel);
        return false;
    };
    QFile Datei(DateiName);
    if (!Datei.open(QIODevice::ReadOnly))
        return Abbruch("Die Datei " + DateiName + " kann nicht gelesen werden: " + Datei.errorString());
    const QStringList Text = Zeilen(Datei.readAll());
    // The content is already in Text. Closing now also matters for the removal at the end, since
    // Windows does not delete a file that is still open.
    Datei.close();

    // every line into its 26 values before anything is deleted
    QVector<QVariantMap> Zeilenwerte;
    for (int i = 0; i < Text.size(); ++i) {
        // Keeps the window responsive during long files without paying for event handling on every
        // line.
        if (i % 500 == 0)
            QCoreApplication::processEvents();
        const QString &z = Text.at(i);
        if (z.trimmed().isEmpty())
            continue;
        QStringList Felder;
        QString Fehler;
        // Unlike the product import, the number of fields must match exactly, because each value
        // is assigned to its column purely by position.
        if (!Zerlege(z, QLatin1Char(';'), Felder))
            Fehler = "ein Text ist nicht abgeschlossen";
        else if (Felder.size() != PreisTabSpalten.size())
            Fehler = QString("%1 statt %2 Felder").arg(Felder.size()).arg(PreisTabSpalten.size());
        // The keys are the column names, which are also the parameter names of the INSERT below.
        QVariantMap Werte;
        // Ends at the first field with an error. A value inserted after a failed read does no
        // harm, since the line is then rejected as a whole.
        for (int f = 0; Fehler.isEmpty() && f < Felder.size(); ++f) {
            const QString Wert = OhneQuotes(Felder.at(f));
            const QString &Spalte = PreisTabSpalten.at(f);
            qint64 g = 0;
            double d = 0;
            switch (PreisTabFeld(f)) {
            case TFeld::Text:
                Werte.insert(Spalte, Wert);
                break;
            case TFeld::Ganzzahl:
                if (!LeseGanzzahl(Wert, g))
                    Fehler = QString("%1 (\"%2\") ist keine ganze Zahl").arg(Spalte, Wert);
                Werte.insert(Spalte, g);
                break;
            case TFeld::Zahl:
                if (!LeseZahl(Wert, d))
                    Fehler = QString("%1 (\"%2\") ist keine Zahl").arg(Spalte, Wert);
                Werte.insert(Spalte, d);
                break;
            }
        }
        if (!Fehler.isEmpty())
            return Abbruch(ZeilenFehler(i + 1, Fehler) + "\r\nImport wegen Fehler abgebrochen");
        Zeilenwerte << Werte;
    }

    // Columns and parameters come from the same list, giving "KurierID, Land, ..." beside
    // ":KurierID, :Land, ...", so the statement stays in step with the file layout.
    QStringList Parameter;
    for (const QString &s : PreisTabSpalten)
        Parameter << ":" + s;
    const QString Insert = "INSERT INTO PreisTab (" + PreisTabSpalten.join(", ") + ") VALUES(" + Parameter.join(", ") + ")";
    try {
        TTransaction Transaktion(DatabaseTWName);
        // Uses the same courier, product list and country as the export, so an exported file
        // replaces just the rows it was made from.
        if (!ExecSQL("DELETE FROM PreisTab  WHERE KurierID = :Kurier AND Produkt IN " + GetKonfigProduktListe() +
                         " AND   Land = :Land",
                     QStringLiteral("Lösche alte Preisinfos"), &TmpQuery, false, {{"Kurier", KurierQov}, {"Land", "D"}}))
            return Abbruch("Import wurde abgebrochen");
        for (int i = 0; i < Zeilenwerte.size(); ++i) {
            if (i % 200 == 0)
                QCoreApplication::processEvents();
            if (!ExecSQL(Insert, QStringLiteral("Speichere PreisInfo"), &TmpQuery, false, Zeilenwerte.at(i)))
                return Abbruch("Import wegen Fehler abgebrochen");
        }
        Transaktion.Commit();
    } catch (const EDatabaseError &e) {
        return Abbruch(e.Message() + "\r\nImport wurde abgebrochen");
    }
    // Reached only after the commit. After any failure the file is kept, so the import can be
    // repeated.
    QFile::remove(DateiName);
    return true;
}

// Reads all ranges of PLZZonen into memory, then runs one UPDATE on PLZStat per range within a
// single transaction. Postcodes that lie in no range keep their zone.
bool TDM::AktualisierePlzZonen()
{
    auto Fehler = [](const QString &Text) {
        ShowMessageBox("Fehler beim Einspielen der Zonen:\r\n" + Text, mtError, mbCancel);
        return false;
    };
    TQuery &Q = TmpQuery;
    // The number of ranges is needed up front as the end value of the progress window, which
    // advances one step per range.
    int Anzahl = 0;
    try {
        Bereite(Q, {"SELECT COUNT(*) AS Anzahl FROM PLZZonen"});
        Q.Open();
        Anzahl = Q.FieldByName("Anzahl").AsInteger();
        Q.Close();
    } catch (const EDatabaseError &e) {
        Q.Close();
        return Fehler(e.Message());
    }
    std::unique_ptr<TMsgForm> Fortschritt(
        ShowMsgForm("Aktualisiere Zonen",
                    {"Die Zoneninformationen werden aktualisiert.", "Dieser Vorgang kann ein paar Minuten dauern..."}, 0,
                    Anzahl));
    struct Bereich {
        QVariant Zone, Von, Bis;
    };
    // The values stay QVariants and are bound as they were read, so no conversion can alter a
    // bound or a zone.
    QVector<Bereich> Bereiche;
    try {
        // The order decides overlaps, because a later UPDATE overwrites an earlier one. With 10000
        // to 19999 in zone 2 and 12000 to 12999 in zone 3, postcode 12500 ends in zone 3.
        Bereite(Q, {"SELECT * FROM PLZZonen ORDER BY PLZVon"});
        Q.Open();
        for (; !Q.Eof(); Q.Next())
            Bereiche.append({Q.FieldByName("Zone").Value(), Q.FieldByName("PLZVon").Value(),
                             Q.FieldByName("PLZBis").Value()});
        Q.Close();
    } catch (const EDatabaseError &e) {
        Q.Close();
        return Fehler(e.Message());
    }
    try {
        TTransaction Transaktion(DatabaseTWName);
        TQuery &U = LocalQuery;
        // PLZStat holds the German postcodes: with the country the key serves the range
        Bereite(U, {"UPDATE PLZStat  SET Zone = :Zone WHERE Land = :Land AND PLZ >= :Von AND   PLZ <= :Bis"});
        // Set once before the loop, as the country is the same for each range; only zone and
        // bounds change between executions.
        U.ParamByName("Land").SetAsString(QStringLiteral("D"));
        for (const Bereich &b : Bereiche) {
            if (Fortschritt)
                Fortschritt->StepIt();
            QCoreApplication::processEvents();
            U.ParamByName("Zone").SetValue(b.Zone);
            U.ParamByName("Von").SetValue(b.Von);
            U.ParamByName("Bis").SetValue(b.Bis);
            U.ExecSQL();
        }
        // All ranges take effect together: an exception in the loop skips this line, and the zones
        // stay as they were.
        Transaktion.Commit();
    } catch (const EDatabaseError &e) {
        return Fehler(e.Message() + "\r\nUpdate wurde abgebrochen !");
    }
    return true;
}
