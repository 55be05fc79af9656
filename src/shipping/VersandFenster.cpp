/*
 * Gives every window hook a default lambda, so that a call through it works before another
 * function is assigned. The text handed over is held in a local Antwort, which leaves the caller's
 * constant string alone. Legitimation and VsNrEingabe read it again afterwards, and only on the
 * result 1; the others drop it.
 */
#include "shipping/VersandFenster.h"

#include "base/NichtVerfuegbar.h"

std::function<void(const QString &)> SendungsVerfolgung = [](const QString &AuftrNr) {
    QString Antwort = AuftrNr;
    NichtVerfuegbaresFenster("TFSendung", "Sendungsverfolgung", Antwort);
};

std::function<void()> AuftragsBearbeitung = [] {
    QString Antwort;
    NichtVerfuegbaresFenster("TFAuftrag", "Auftragsbearbeitung", Antwort);
};

std::function<void(const QString &)> AuftragAnzeigen = [](const QString &AuftrNr) {
    QString Antwort = AuftrNr;
    NichtVerfuegbaresFenster("TFAuftrag", "Auftragsbearbeitung", Antwort);
};

// The flag has no name and no effect here: both values open the same window.
std::function<void(const QString &, bool)> AbholAuftragBearbeitung = [](const QString &AuftrNr, bool) {
    QString Antwort = AuftrNr;
    NichtVerfuegbaresFenster("TFAuftrag", "Auftragsbearbeitung", Antwort);
};

std::function<void()> PreisInformation = [] {
    QString Antwort;
    NichtVerfuegbaresFenster("TFPreisinfo", "Preisinformation", Antwort);
};

std::function<bool(QString &, const QString &)> Legitimation = [](QString &MaName, const QString &Modul) {
    QString Antwort = Modul;
    const bool Ok = NichtVerfuegbaresFenster("TFAnmeld", "Anmeldung", Antwort) == 1;
    // On any other result MaName keeps what the caller had in it.
    if (Ok)
        MaName = Antwort;
    return Ok;
};

std::function<bool(int &, int &, int &, double &, double &, int, const QString &, int)> Volumengewicht =
    [](int &, int &, int &, double &, double &, int, const QString &AuftrNr, int) {
        QString Antwort = AuftrNr;
        NichtVerfuegbaresFenster("TFVolumengewicht", "Volumengewicht", Antwort);
        // False even if the dialog returned 1, since the dimensions and weights passed by
        // reference were never filled.
        return false;
    };

std::function<QString(int, const QString &)> VsNrEingabe = [](int, const QString &Vorgabe) {
    QString Antwort = Vorgabe;
    if (NichtVerfuegbaresFenster("TFInputVsNr", "Versandschein-Nr.", Antwort) != 1)
        return QString();
    // Blanks around the number go, so an input of blanks alone comes back as empty as a cancelled
    // one.
    return Antwort.trimmed();
};

std::function<void()> DatenTransfer = [] {
    QString Antwort;
    NichtVerfuegbaresFenster("TFDatentransfer", "Datentransfer", Antwort);
};
