#pragma once
// Deleting a customer with everything that belongs only to it (TDM::LoescheKunde):
// the checks, the table steps, the recipients, the notes, the detaching of
// invoices and orders and the customer row, all in one transaction. The run
// reports through callbacks, so the window only shows what it hears.

#include <QString>
#include <functional>

// What the deletion window read of the customer when it opened.
struct TKundeLoeschenDaten {
    int FaNr = 0;
    QString FaName;
    int FaAbhol1 = 0, FaAbhol2 = 0, FaAdrRech = 0, KontoNr = 0;
};

enum class TKundeLoeschenErgebnis : int {
    Geloescht,  // every step ran and was committed
    Abgelehnt,  // open orders, open items or customer modules: nothing deleted
    Fehler      // a check or a step failed: rolled back, nothing deleted
};

struct TKundeLoeschenRueckrufe {
    // A status text; the window shows it and appends it to its log.
    std::function<void(const QString &Text)> Status;
    // A further line of the log.
    std::function<void(const QString &Zeile)> Log;
    // An error box: the title text (ending in ":") and the database message.
    std::function<void(const QString &Text, const QString &Meldung)> Fehler;
    // After every table step (tests use it to act meanwhile).
    std::function<void(const QString &Tabelle)> NachSchritt;
};
