/*
 * Prepares known globals and tables for a test, then lets it write customers, script dialogs and
 * count rows. SetUp keeps the old globals in Alt and AltKonten before it sets its own, and
 * TearDown writes them back. A derived fixture therefore calls the base SetUp first and the base
 * TearDown last. In a test, Kunde stores the rows, Antworten is called before the action that
 * opens a dialog, and Texte and Anzahl are read afterwards.
 */
#pragma once
// The customer windows' tests: a station database with the customer tables,
// replication on (so deletions leave their records), the rights level, the
// number ranges and the dialog answers put back after each test.

#include "TestDb.h"

#include "base/Msgdlg.h"
#include "data/Globals.h"
#include "data/SettingsTabelle.h"
#include "data/exchange/ReplStempel.h"
#include "platform/dialogs/DialogSeam.h"

#include <QDialog>
#include <functional>

class KundenTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        for (const QString &S :
             SchemaStatements({"Firmen", "Adressen", "Kontakt", "Empfaenger", "EmpFa", "FirmenInfo", "Branchen",
                               "Deleted", "LandKenn", "PLZStat", "PLZStatA", "KdModSettings", "Mitarbei", "Rahmen",
                               "Rabatte", "AbholZ", "Vorgang", "RDat", "Konten", "VersandS", "BLZ", "SubDB"}))
            Exec(S);
        // Must run before the assignments below, and in the same order as the std::tie in
        // TearDown. Four of the values are ints, so swapping two of them would compile and restore
        // the wrong globals.
        Alt = {AktMaStatus, KundenNrVon, EmpfVon, EmpfBis, OptDataTransfer, EigeneStatNr};
        AltKonten = KontenAltAktiv;
        KontenAltAktiv = false;
        AktMaStatus = 5;
        KundenNrVon = 100;
        OptDataTransfer = true;
        EigeneStatNr = 7;
        ResetReplStation();
        Dm->LandKennListe = QStringList{"A", "D"};
        Zeile("LandKenn", {{"LandKuerz", "D"}});
        Zeile("LandKenn", {{"LandKuerz", "A"}});
        // Matches the postcode and town that Kunde gives its customers.
        Zeile("PLZStat", {{"Land", "D"}, {"PLZ", 10115}, {"Ort", "Berlin"}, {"Station", 7}});
    }
    void TearDown() override
    {
        std::tie(AktMaStatus, KundenNrVon, EmpfVon, EmpfBis, OptDataTransfer, EigeneStatNr) = Alt;
        KontenAltAktiv = AltKonten;
        ResetReplStation();
        // A script set by Antworten holds a pointer to this fixture, so it has to go before the
        // object does.
        DialogSeam::SetScript(nullptr);
        DbTest::TearDown();
    }
    void Kunde(int Nr, const QString &Name, const QVariantMap &Mehr = {})
    {
        QVariantMap W{{"FaNr", Nr}, {"FaName", Name}, {"FaAdrLand", "D"}, {"FaAdrPLZ", "10115"}, {"FaAdrOrt", "Berlin"},
                      {"FaAbhol1", 0}, {"FaAbhol2", 0}, {"FaAdrRech", 0}, {"ZahlArt", 2}, {"RechArtNr", 1},
                      {"SteuerKtoNr", 1}, {"Benzin", 1}, {"Porto1", 1}, {"KontoNr", 0}, {"Aquisiteur", 0}};
        // Inserting a map replaces keys that already exist, so Mehr wins over the defaults:
        // {"SteuerKtoNr", 3} would give 3 and not 1.
        W.insert(Mehr);
        Zeile("Firmen", W);
    }
    // The condition becomes part of the SQL text as it stands; values can be bound through Werte
    // instead. Without a condition, "1 = 1" counts the whole table.
    int Anzahl(const QString &Tabelle, const QString &Bedingung = "1 = 1", const QVariantMap &Werte = {})
    {
        return Scalar("SELECT COUNT(*) FROM " + Tabelle + " WHERE " + Bedingung, Werte).toInt();
    }
    // Answers the dialogs in turn: each function gets the dialog (null for
    // message boxes) and its record; the texts shown are kept in Texte.
    using TAntwort = std::function<int(QDialog *, DialogSeam::DialogRecord &)>;
    void Antworten(QList<TAntwort> Liste)
    {
        Texte.clear();
        // std::function copies its callable. Through the shared pointer every copy takes from the
        // same list, so no answer is given twice.
        auto Rest = std::make_shared<QList<TAntwort>>(std::move(Liste));
        DialogSeam::SetScript([this, Rest](QDialog *D, DialogSeam::DialogRecord &R) {
            // A dialog without a text is recorded by its kind, so a window that opens unexpectedly
            // still shows up in Texte.
            Texte << (R.text.isEmpty() ? R.kind : R.text);
            // With the answers used up, any further dialog is cancelled, so the test goes on and
            // its check of Texte shows the extra entry.
            if (Rest->isEmpty())
                return int(mrCancel);
            // Taken off the list before it is called: if the answer itself opens another dialog,
            // that one gets the next entry.
            const TAntwort A = Rest->takeFirst();
            return A(D, R);
        });
    }
    static TAntwort Mit(int Ergebnis)
    {
        return [Ergebnis](QDialog *, DialogSeam::DialogRecord &) { return Ergebnis; };
    }
    static TAntwort MitText(int Ergebnis, const QString &Antwort)
    {
        return [Ergebnis, Antwort](QDialog *, DialogSeam::DialogRecord &R) {
            // The reply stands for what the user typed; the return value is just the button.
            R.reply = Antwort;
            return Ergebnis;
        };
    }
    QStringList Texte;
    std::tuple<int, int, int, int, bool, int> Alt;
    bool AltKonten = true;
};
