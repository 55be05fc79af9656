// New numbers of customers, contacts, extra addresses and recipients: the next
// free number of a key column inside the range of a sub-database, or above the
// highest one in use.

#include "data/TDM.h"

#include "base/Msgdlg.h"
#include "data/Globals.h"
#include "data/SqlRun.h"
#include "data/exchange/ReplStempel.h"

#include <QRegularExpression>

namespace {

// Station accounts begin here (99000 + station number).
constexpr int StationsKonten = 99000;

const QString Aufgebraucht = QString::fromUtf8(
    "Der zugewiesene Nummernkreis ist aufgebraucht !\r\nBitte lassen Sie sich weitere Nummern zuweisen.");

// Table and column names are joined into the SQL text, since a parameter can stand only for a
// value. The form asks for a letter first, then at most 63 letters, digits or underscores.
bool IstName(const QString &Name)
{
    static const QRegularExpression Form(QStringLiteral("^[A-Za-z][A-Za-z0-9_]{0,63}$"));
    return Form.match(Name).hasMatch();
}

} // namespace

// Returns 0 when no number can be given: a name of the wrong form, a used-up range or a database
// error. The number is only read, not reserved, so two callers can get the same one until a row is
// stored.
int TDM::GetNextFreeNr(const QString &Tabelle, const QString &Feld, int SubId, bool KundenKreis, int Ab)
{
    if (!IstName(Tabelle) || !IstName(Feld))
        return 0;
    const std::unique_ptr<TQuery> Q = SqlRun::EigeneQuery(*this);
    try {
        if (HatSubDBs && NummernkreisKunde <= 0) {
            // the range of the sub-database
            int Von = 0, Bis = 0;
            GetSubDBNummernkreis(Von, Bis, KundenKreis, SubId);
            // Customer numbers stop at 98999, below the station accounts; other numbers start at 1
            // at the lowest.
            if (KundenKreis)
                Bis = std::min(Bis, StationsKonten - 1);
            else if (Von < 1)
                Von = 1;
            // Counting down starts at Bis, counting up at Von; the query sorts the same way, so
            // its first row is the one nearest the start.
            const bool Abwaerts = IsReplRGStation() || (IsReplFranchiseCenter() && SubId > 0);
            const int Schritt = Abwaerts ? -1 : 1;
            if (Abwaerts)
                SqlRun::Oeffne(*Q, "SELECT " + Feld + " FROM " + Tabelle + " WHERE " + Feld + " <= :Bis ORDER BY " +
                                       Feld + " DESC",
                               {{"Bis", Bis}});
            else
                SqlRun::Oeffne(*Q, "SELECT " + Feld + " FROM " + Tabelle + " WHERE " + Feld + " >= :Von ORDER BY " +
                                       Feld,
                               {{"Von", Von}});
            // The candidate moves on while the rows match it without a gap. From 100 upwards with
            // 100, 101 and 103 in use it stops at 102; if the first row is already past the start,
            // the start itself is free.
            int Kandidat = Abwaerts ? Bis : Von;
            if (Q->Eof()) {
                Q->Close();
                if (KundenKreis && Kandidat >= StationsKonten) {
                    ShowMessageBox(Aufgebraucht, mtError, mbCancel);
                    return 0;
                }
                return Kandidat;
            }
            // the first gap from the range's start
            for (Q->First(); !Q->Eof() && Q->Fields(0).AsInteger() == Kandidat; Q->Next())
                Kandidat += Schritt;
            Q->Close();
            if (Kandidat < Von || Kandidat > Bis) {
                ShowMessageBox(Aufgebraucht, mtError, mbCancel);
                return 0;
            }
            return Kandidat;
        }

        // above the highest number in use
        QString Bedingung;
        QVariantMap Werte;
        // Only table Firmen has a second customer range, from NummernkreisKunde on. Ab above 0
        // searches from Ab upwards, otherwise the search stays below NummernkreisKunde.
        const bool ZweiterKreis = KundenKreis && Tabelle.compare("Firmen", Qt::CaseInsensitive) == 0 &&
                                  NummernkreisKunde > 0;
        if (KundenKreis) {
            Bedingung = " WHERE " + Feld + " >= :KundenNrVon AND " + Feld + " < 99000";
            Werte["KundenNrVon"] = KundenNrVon;
            if (ZweiterKreis) {
                if (Ab > 0) {
                    Bedingung += " AND " + Feld + " >= :Ab";
                    Werte["Ab"] = Ab;
                } else {
                    Bedingung += " AND " + Feld + " < :N";
                    Werte["N"] = NummernkreisKunde;
                }
            }
        }
        // Sorted downwards, the first row is the highest number: 1250 gives 1251, and gaps below
        // it stay unused.
        SqlRun::Oeffne(*Q, "SELECT " + Feld + " FROM " + Tabelle + Bedingung + " ORDER BY " + Feld + " DESC", Werte);
        int Ergebnis;
        if (!Q->Eof()) {
            Ergebnis = Q->Fields(0).AsInteger() + 1;
        } else if (KundenKreis) {
            // With no number in use the range begins at Ab or KundenNrVon, and a start of 0
            // becomes 1.
            Ergebnis = Ab > 0 ? Ab : KundenNrVon;
            if (Ergebnis == 0)
                Ergebnis = 1;
        } else {
            Ergebnis = 1;
        }
        Q->Close();
        // a customer number never runs into the station accounts, a standard
        // number never into the second range
        if (KundenKreis &&
            (Ergebnis >= StationsKonten || (ZweiterKreis && Ab <= 0 && Ergebnis >= NummernkreisKunde))) {
            ShowMessageBox(Aufgebraucht, mtError, mbCancel);
            return 0;
        }
        return Ergebnis;
    } catch (const EDatabaseError &e) {
        Q->Close();
        ShowMessageBox("Fehler bei Bestimmung der freien Nummer: \r\n" + e.Message(), mtError, mbCancel);
        return 0;
    }
}
