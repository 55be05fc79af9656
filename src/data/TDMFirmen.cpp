// Company, address and turnover lookups of the data module: read-only, each
// sets its own SQL text, takes the first row and closes its query again.

#include "data/TDM.h"

#include "base/Dialoge.h"
#include "data/AllgFunktionen.h"
#include "data/Globals.h"
#include "data/Schema.h"
#include "data/SqlAdapt.h"
#include "data/StartAbbruch.h"
#include "data/prices/PreisLauf.h"
#include "records/Adresse.h"
#include "records/PreisInfo.h"

#include <QCoreApplication>
#include <cstdlib>

namespace {

// Opens "Select <Spalten> From Firmen Where FaNr = :FaNr" on Q.
void OeffneFirma(TQuery &Q, const QString &Spalten, int FaNr)
{
    // Column names cannot be bound as parameters, so Spalten becomes part of the statement text;
    // the callers pass fixed lists such as "*" or "ZahlArt". FaNr is bound. Q is left open on the
    // first row, or at Eof when the number is unknown, and the caller has to close it.
    Bereite(Q, {"Select " + Spalten + " From Firmen", "Where FaNr = :FaNr"});
    Q.ParamByName("FaNr").SetAsInteger(FaNr);
    Q.Open();
}

// Shorter text comes back whole; only text beyond Breite characters is cut off.
QString Feld(const TQuery &Q, const QString &Name, int Breite) { return Q.FieldByName(Name).AsString().left(Breite); }

// Name, street, place, phone and fax of the customer row.
void LeseFirmenAdresse(const TQuery &Q, TAdresse &Adr)
{
    Adr.Name = Feld(Q, "FaName", 50);
    Adr.Name2 = Feld(Q, "FaName2", 50);
    Adr.Strasse = Feld(Q, "FaAdrStrasse", 50);
    Adr.Land = Feld(Q, "FaAdrLand", 50);
    Adr.Plz = Feld(Q, "FaAdrPlz", 50);
    Adr.Ort = Feld(Q, "FaAdrOrt", 50);
    // Has to follow the assignments of Land, Plz and Ort, since it works on the record filled so
    // far.
    BildeLandPlzOrt(Adr);
    Adr.Telefon = Feld(Q, "FaTelefon", 50);
    Adr.Fax = Feld(Q, "FaFax", 50);
}

// Firmen.Letzter; the empty date when the column is missing or not set.
QDateTime LeseLetzter(const TQuery &Q)
{
    // FindField yields null for a column the table lacks, so an older table ends in the same
    // fallback as an unset date.
    const TField *f = Q.FindField("Letzter");
    const QDateTime d = f ? f->AsDateTime() : QDateTime();
    return d.isValid() ? d : QDateTime(GetNullDatum(), QTime(0, 0));
}

// The value of the discount step that v reaches; 0 when none.
double RabattStufe(const TPreisInfo &Info, double v)
{
    // W1 holds the lower bounds in ascending order, W2 the value of each step. A next bound of 0
    // marks the current step as the last one, open upwards, and i = 4 is treated the same way.
    // With W1 = 100, 500, 0, 0, 0 and W2 = 2, 5, 0, 0, 0, a v of 250 lies between 100 and 500 and
    // gives 2, 700 reaches the open step and gives 5, and 50 gives 0.
    for (int i = 0; i < 5; ++i) {
        const double Naechste = i < 4 ? Info.W1[i + 1] : 0;
        if (!(Naechste > 0))
            return v >= Info.W1[i] ? Info.W2[i] : 0;
        if (v >= Info.W1[i] && v < Naechste)
            return Info.W2[i];
    }
    return 0;
}

QDateTime Tagesbeginn(const QDate &Datum) { return QDateTime(Datum, QTime(0, 0)); }

} // namespace

// Adr is cleared and given the placeholder name before the query, so an unknown number returns
// false with a record that can still be displayed. Nr stays cleared in that case, whereas
// GetRechAdresse fills it regardless.
bool TDM::GetAdresse(int FaNr, TAdresse &Adr)
{
    ClearTAdresse(Adr);
    Adr.Name = QStringLiteral("Kunde gelöscht");
    TQuery &Q = QueryFirmen;
    OeffneFirma(Q, "*", FaNr);
    if (Q.Eof()) {
        Q.Close();
        return false;
    }
    Adr.Nr = QString::number(FaNr).left(10);
    LeseFirmenAdresse(Q, Adr);
    Adr.RechArtNr = Q.FieldByName("RechArtNr").AsInteger();
    // Older databases lack Letzter or Bemerkung: both then stay empty.
    const TField *Bem = Q.FindField("Bemerkung");
    // Both columns must exist before either is read; a table with only Letzter still gets the null
    // date.
    if (Q.FindField("Letzter") && Bem) {
        Adr.Letzter = LeseLetzter(Q);
        Adr.Bemerkung = Bem->AsString();
    } else {
        Adr.Letzter = QDateTime(GetNullDatum(), QTime(0, 0));
        Adr.Bemerkung.clear();
    }
    Q.Close();
    return true;
}

// The company's own address is filled in first and then overwritten by the row in Adressen that
// FaAdrRech points to. If that row is missing, the company address stands. The result only says
// whether the company exists, not which address was used.
bool TDM::GetRechAdresse(int FaNr, TAdresse &Adr)
{
    ClearTAdresse(Adr);
    Adr.Nr = QString::number(FaNr).left(10);
    Adr.Name = QStringLiteral("Kunde gelöscht");
    TQuery &Q = QueryFirmen;
    OeffneFirma(Q, "*", FaNr);
    const bool Gefunden = !Q.Eof();
    int RechAdrNr = 0;
    if (Gefunden) {
        RechAdrNr = Q.FieldByName("FaAdrRech").AsInteger();
        Adr.RechArtNr = Q.FieldByName("RechArtNr").AsInteger();
        Adr.Letzter = LeseLetzter(Q);
        LeseFirmenAdresse(Q, Adr);
    }
    // Gefunden and RechAdrNr were copied out beforehand because the company row can no longer be
    // read after this.
    Q.Close();
    // A FaAdrRech of 0 or less means there is no separate billing address.
    if (Gefunden && RechAdrNr > 0) {
        TQuery &A = QueryAdressen;
        Bereite(A, {"Select * From Adressen", "Where AdrNr = :AdrNr"});
        A.ParamByName("AdrNr").SetAsInteger(RechAdrNr);
        A.Open();
        if (!A.Eof()) {
            // Telefon, Fax, Letzter and RechArtNr are not touched here and keep the values of the
            // company row.
            Adr.Name = Feld(A, "Name", 50);
            Adr.Name2 = Feld(A, "Kontakt", 50);
            Adr.Strasse = Feld(A, "AdrStrasse", 50);
            Adr.Land = Feld(A, "Land", 50);
            Adr.Plz = Feld(A, "Plz", 50);
            Adr.Ort = Feld(A, "Ort", 50);
            BildeLandPlzOrt(Adr);
        }
        A.Close();
    }
    return Gefunden;
}

// The name is delivered twice, in Name and as the result, and is not cut to 50 characters as in
// the address records. Both are empty for an unknown number.
QString TDM::GetFaName(int FaNr, QString &Name)
{
    Name.clear();
    TQuery &Q = QueryFirmen;
    OeffneFirma(Q, "FaName", FaNr);
    if (!Q.Eof())
        Name = Q.FieldByName("FaName").AsString();
    Q.Close();
    return Name;
}

QString TDM::GetFaPDFMail(int FaNr, QString &Adresse)
{
    Adresse.clear();
    // Up to script number 106 the result is empty and the column is not queried.
    if (AktScriptNr <= 106)
        return Adresse;
    if (ExecSQL("SELECT PDFMail FROM Firmen WHERE FaNr = :FaNr", QStringLiteral("Lese E-Mailadresse für PDF"),
                &LocalQuery, true, {{"FaNr", FaNr}})) {
        if (!LocalQuery.Eof())
            Adresse = LocalQuery.FieldByName("PDFMail").AsString();
        LocalQuery.Close();
    }
    return Adresse;
}

double TDM::GetFaBenzinFaktor(int FaNr)
{
    // Other stations get 0 without a query, the same value as for an unknown company.
    if (!IstBenzinInPosition(EigeneStatNr))
        return 0;
    TQuery &Q = QueryFirmen;
    Bereite(Q, {"SELECT BenzinFaktor  FROM Firmen  WHERE FaNr = :FaNr"});
    Q.ParamByName("FaNr").SetAsInteger(FaNr);
    Q.Open();
    const double Faktor = Q.Eof() ? 0 : Q.FieldByName("BenzinFaktor").AsFloat();
    Q.Close();
    return Faktor;
}

int TDM::GetFaSteuerKto(int FaNr)
{
    TQuery &Q = QueryFirmen;
    OeffneFirma(Q, "SteuerKtoNr", FaNr);
    const int Kto = Q.Eof() ? 0 : Q.FieldByName("SteuerKtoNr").AsInteger();
    Q.Close();
    return Kto;
}

double TDM::GetFaSkonto(int FaNr)
{
    TQuery &Q = TmpQuery;
    Bereite(Q, {"SELECT Skonto FROM Firmen WHERE FaNr = :FaNr"});
    Q.ParamByName("FaNr").SetAsInteger(FaNr);
    Q.Open();
    // The default applies only when the company is missing; a stored Skonto of 0 is returned as 0.
    const double Skonto = Q.Eof() ? StandardSkonto : Q.FieldByName("Skonto").AsFloat();
    Q.Close();
    return Skonto;
}

int TDM::GetZahlArt(int FaNr)
{
    TQuery &Q = QueryFirmen;
    OeffneFirma(Q, "ZahlArt", FaNr);
    // An unknown company gets payment type 2, not 0; the stored value is passed on unchecked.
    const int Art = Q.Eof() ? 2 : Q.FieldByName("ZahlArt").AsInteger();
    Q.Close();
    return Art;
}

int TDM::GetWahrung(int FaNr)
{
    TQuery &Q = QueryFirmen;
    OeffneFirma(Q, "Waehrung", FaNr);
    const int Waehrung = Q.Eof() ? 0 : Q.FieldByName("Waehrung").AsInteger();
    Q.Close();
    return Waehrung;
}

// With a start number of 5000 and a highest invoice of 4200, stations 710 and 690 get 4999, so
// that adding one gives 5000; other stations get 4200. With a highest invoice of 6000 all get
// 6000. Without any invoice, other stations get the start number itself.
int TDM::GetLastRechNr()
{
    const int Start = RechStartNrExakt;
    int Ergebnis = Start;
    bool Gefunden = false;
    // Numbers from 90000000 on are another range.
    TQuery &Q = TmpQuery;
    try {
        Bereite(Q, {"SELECT MAX(ReNr) AS Nummer FROM RDat WHERE ReNr < 90000000"}, false);
        Q.Open();
        // MAX without grouping returns a row even when no invoice matches, with NULL in it. The
        // row alone therefore proves nothing; the value must be above 0.
        if (!Q.Eof() && Q.FieldByName("Nummer").AsInteger() > 0) {
            Ergebnis = Q.FieldByName("Nummer").AsInteger();
            Gefunden = true;
        }
        Q.Close();
    } catch (const EDatabaseError &E) {
        // Invoice numbering must not go on without a known last number.
        Q.Close();
        const QString Text = QStringLiteral("Fehler R-Nr: ") + E.Message();
        ErrorBox(Text);
        // the application's event dispatch ends the process when this happens in a handler
        ProgrammBeenden(Text, 1);
    }
    // These stations' next invoice is exactly the start number.
    if ((EigeneStatNr == 710 || EigeneStatNr == 690) && (!Gefunden || Start > Ergebnis))
        Ergebnis = Start - 1;
    return Ergebnis;
}

int TDM::GetSendungen(int Monat, int Jahr, int FaNr)
{
    // A month such as 13 makes the date invalid and gives 0 without a query. For 12/2023 the range
    // runs from 1 December up to, but not including, 1 January 2024.
    const QDate Von(Jahr, Monat, 1);
    if (!Von.isValid())
        return 0;
    // The whole last day counts, whatever time an order carries.
    const QDate NachBis = Von.addMonths(1);
    TQuery &Q = TmpQuery;
    try {
        Bereite(Q, {"SELECT COUNT(FaNr) AS Anzahl FROM VORGANG WHERE FaNr = :FaNr AND AuftrDat >= :Von"
                    " AND AuftrDat < :NachBis AND RechEmpf = False"});
        Q.ParamByName("FaNr").SetAsInteger(FaNr);
        Q.ParamByName("Von").SetAsDateTime(Tagesbeginn(Von));
        Q.ParamByName("NachBis").SetAsDateTime(Tagesbeginn(NachBis));
        Q.Open();
        const int Anzahl = Q.Eof() ? 0 : Q.FieldByName("Anzahl").AsInteger();
        Q.Close();
        return Anzahl;
    } catch (const EDatabaseError &E) {
        // After a database error the caller receives 0, just as for a month without orders; only
        // the message box tells them apart.
        Q.Close();
        ErrorBox(E.Message());
        return 0;
    }
}

// Each order counts with exactly one price: the fixed price if active and not negative, else the
// manual price, else the components less discount. Bis is included, as the query runs up to
// midnight of the following day.
double TDM::GetNettoUmsatz(int FaNr, const QDate &Von, const QDate &Bis)
{
    TQuery &Q = QueryVorgang;
    Bereite(Q, {"Select * From Vorgang", "Where (FaNr = :FaNr) And", "(AuftrDat >= :Von) And",
                "(AuftrDat < :NachBis) And", "(RechEmpf = False)"});
    Q.ParamByName("FaNr").SetAsInteger(FaNr);
    Q.ParamByName("Von").SetAsDateTime(Tagesbeginn(Von));
    Q.ParamByName("NachBis").SetAsDateTime(Tagesbeginn(Bis.addDays(1)));
    Q.Open();
    const bool MitFestPreis = FestPreisAktiv();
    const auto Wert = [&Q](const char *Name) { return Q.FieldByName(Name).AsFloat(); };
    double Summe = 0;
    try {
        for (; !Q.Eof(); Q.Next()) {
            // A fixed price (0 or more), with its insurance costs.
            if (MitFestPreis) {
                const double Fest = Wert("FestPreis");
                if (Fest >= 0) {
                    Summe += Fest;
                    // Added to a fixed price only: 100 with costs of 5 counts as 105, while
                    // negative costs do not lower the sum.
                    if (Wert("Versicherungskosten") > 0)
                        Summe += Wert("Versicherungskosten");
                    continue;
                }
            }
            // A manual price (a negative one means none).
            const double Hand = Wert("HandPreis");
            if (Hand >= 0) {
                Summe += Hand;
                continue;
            }
            // The price components.
            Summe += Wert("GrundDM") + Wert("SonderDM") + Wert("GewichtDM") + Wert("TerminDM") + Wert("SpaetDM")
                     + Wert("VSummeDM") + Wert("WarteDM") - Wert("RabattDM");
        }
    } catch (...) {
        // The shared query is closed before the error travels on; unlike GetSendungen, this method
        // leaves reporting it to the caller.
        Q.Close();
        throw;
    }
    Q.Close();
    return Summe;
}

double TDM::GetNettoUmsatzRabatt(int FaNr, const QDate &Von, const QDate &Bis)
{
    TPreisInfo Info;
    // Without price information the turnover query is skipped altogether.
    if (!GetKundenPreisInfo(FaNr, QStringLiteral("D"), Info))
        return 0;
    return RabattStufe(Info, GetNettoUmsatz(FaNr, Von, Bis));
}

double TDM::GetSendungenRabatt(int Monat, int Jahr, int FaNr)
{
    TPreisInfo Info;
    if (!GetKundenPreisInfo(FaNr, QStringLiteral("D"), Info))
        return 0;
    // Uses the same steps as GetNettoUmsatzRabatt, but here the bounds in W1 are compared with a
    // number of orders instead of an amount.
    return RabattStufe(Info, GetSendungen(Monat, Jahr, FaNr));
}

int TDM::GetRabattArt(int FaNr)
{
    TPreisInfo Info;
    // -1 marks missing price information, which keeps it apart from a stored RabattArt of 0.
    if (!GetKundenPreisInfo(FaNr, QStringLiteral("D"), Info))
        return -1;
    return Info.RabattArt;
}

bool TDM::GetRabatteS10Bez(int FaNr, const QString &Land, QString &Name)
{
    TQuery &Q = QueryRabatte;
    Bereite(Q, {"SELECT S10Bez FROM Rabatte WHERE FaNr = :FaNr AND Land = :Land"});
    Q.ParamByName("FaNr").SetAsInteger(FaNr);
    Q.ParamByName("Land").SetAsString(Land);
    Q.Open();
    const bool Gefunden = !Q.Eof();
    // Without a matching row Name keeps what the caller put in, so the result must be checked
    // before Name is used.
    if (Gefunden)
        Name = Q.FieldByName("S10Bez").AsString();
    Q.Close();
    return Gefunden;
}
