// The data comparison's store: the differences listed with the values stored
// now, one difference applied (column checked, value converted and bound,
// weights kept consistent, the order priced again, all in one transaction)
// or discarded.

#include "data/SqlRun.h"
#include "data/orders/Datenabgleich.h"
#include "data/orders/SchreibHilfen.h"

#include "data/TDM.h"
#include "data/exchange/ReplStempel.h"
#include "records/VorgangRec.h"

#include <QHash>

using namespace SqlRun;

namespace {

enum TSpaltenArt { saUnbekannt, saGanz, saZahl, saDatum, saText };

const QStringList PaketSpalten = {"LaengeCM", "BreiteCM", "HoeheCM", "LaengeIst", "BreiteIst", "HoeheIst"};

TSpaltenArt ArtAusTyp(QString Typ)
{
    Typ = Typ.toUpper();
    if (Typ.contains("INT") || Typ.contains("BIT") || Typ.contains("BOOL"))
        return saGanz;
    if (Typ.contains("FLOAT") || Typ.contains("DOUBLE") || Typ.contains("REAL") || Typ.contains("DEC") ||
        Typ.contains("NUMERIC") || Typ.contains("MONEY"))
        return saZahl;
    if (Typ.contains("DATE") || Typ.contains("TIME"))
        return saDatum;
    return saText;
}

// The columns of Vorgang and their kinds, from the database itself.
QHash<QString, TSpaltenArt> VorgangSpalten(TQuery &Q)
{
    QHash<QString, TSpaltenArt> Spalten;
    if (Q.Backend() == TDbBackend::SQLite) {
        OeffneRoh(Q, "PRAGMA table_info(Vorgang)");
        for (; !Q.Eof(); Q.Next())
            Spalten.insert(Q.FieldByName("name").AsString().toUpper(), ArtAusTyp(Q.FieldByName("type").AsString()));
    } else {
        OeffneRoh(Q,
                  "SELECT COLUMN_NAME, DATA_TYPE FROM INFORMATION_SCHEMA.COLUMNS WHERE TABLE_NAME = :T"
                  " AND TABLE_SCHEMA = DATABASE()",
                  {{"T", "vorgang"}});
        if (Q.IsEmpty())
            OeffneRoh(Q,
                      "SELECT COLUMN_NAME, DATA_TYPE FROM INFORMATION_SCHEMA.COLUMNS WHERE TABLE_NAME = :T"
                      " AND TABLE_SCHEMA = DATABASE()",
                      {{"T", "Vorgang"}});
        for (; !Q.Eof(); Q.Next())
            Spalten.insert(Q.Fields(0).AsString().toUpper(), ArtAusTyp(Q.Fields(1).AsString()));
    }
    Q.Close();
    return Spalten;
}

// The imported text as a value of the column's kind; false when it does not fit.
bool Wandle(const QString &Text, TSpaltenArt Art, QVariant &Wert)
{
    const QString T = Text.trimmed();
    bool Ok = false;
    switch (Art) {
    case saGanz: Wert = T.toLongLong(&Ok); return Ok;
    case saZahl: Wert = T.toDouble(&Ok); return Ok && !T.contains(',');
    case saDatum: {
        QDateTime D = QDateTime::fromString(T, "dd.MM.yyyy hh:mm:ss");
        if (!D.isValid())
            D = QDateTime::fromString(T, "dd.MM.yyyy hh:mm");
        if (!D.isValid())
            D = QDateTime(QDate::fromString(T, "dd.MM.yyyy"), QTime(0, 0));
        Wert = D;
        return D.isValid();
    }
    case saText: Wert = Text; return true;
    default: return false;
    }
}

// a parcel's column by its name, in the table's spelling
QString PaketSpalte(const QString &Spalte)
{
    for (const QString &S : PaketSpalten)
        if (S.compare(Spalte, Qt::CaseInsensitive) == 0)
            return S;
    return Spalte.compare("Gewicht", Qt::CaseInsensitive) == 0 ? QStringLiteral("Gewicht") : QString();
}

} // namespace

bool TDM::IstPaketDiffFeld(const QString &Spalte, int PaketNr)
{
    for (const QString &S : PaketSpalten)
        if (S.compare(Spalte, Qt::CaseInsensitive) == 0)
            return true;
    return Spalte.compare("Gewicht", Qt::CaseInsensitive) == 0 && PaketNr >= 1;
}

bool TDM::LeseVorgDiffListe(QList<TVorgDiffZeile> &Liste)
{
    Liste.clear();
    auto Q = EigeneQuery(*this);
    try {
        Oeffne(*Q, "SELECT V.AuftrNr, V.FeldName, V.FeldWert  FROM VorgDiff V      ,Vorgang A  WHERE A.AuftrNr = "
                   "V.AuftrNr  ORDER BY A.AuftrDat, V.AuftrNr, V.FeldName");
        for (; !Q->Eof(); Q->Next()) {
            TVorgDiffZeile Z;
            Z.AuftrNr = Q->Fields(0).AsString();
            Z.FeldName = Q->Fields(1).AsString();
            Z.Nachher = Q->Fields(2).AsString();
            Liste << Z;
        }
        Q->Close();
    } catch (const EDatabaseError &E) {
        Q->Close();
        ZeigeFehler("Fehler beim Lesen in VorgangDiff:", E.Message(), false);
        return false;
    }
    QHash<QString, TSpaltenArt> Spalten;
    try {
        Spalten = VorgangSpalten(*Q);
    } catch (const EDatabaseError &E) {
        Q->Close();
        ZeigeFehler("Fehler beim Lesen der Abgleichdaten:", E.Message(), false);
        return false;
    }
    for (TVorgDiffZeile &Z : Liste) {
        QString c;
        int n = 0;
        SplitCodeText(Z.FeldName, c, n);
        const QVariantMap W{{"o", Z.AuftrNr}, {"n", n}};
        try {
            if (IstPaketDiffFeld(c, n)) {
                const QString Spalte = PaketSpalte(c);
                if (Spalte == "Gewicht")
                    Oeffne(*Q, "SELECT  COALESCE(P.Gewicht, V.Gewicht) AS Gewicht , V.AuftrDat  FROM Vorgang V LEFT OUTER "
                               "JOIN PaketInfo P ON (V.AuftrNr = P.AuftrNr AND P.PaketNr = :n)  WHERE V.AuftrNr = :o",
                           W);
                else
                    Oeffne(*Q, "SELECT  P." + Spalte + ", V.AuftrDat  FROM Vorgang V LEFT OUTER JOIN PaketInfo P ON "
                               "(V.AuftrNr = P.AuftrNr AND P.PaketNr = :n)  WHERE V.AuftrNr = :o",
                           W);
            } else {
                // a name no column of Vorgang has is read as nothing
                if (!Spalten.contains(c.toUpper())) {
                    Z.Gelesen = false;
                    continue;
                }
                Oeffne(*Q, "SELECT " + c + ", AuftrDat FROM Vorgang  WHERE AuftrNr = :o", W);
            }
            if (!Q->Eof()) {
                const TField &F = Q->Fields(0);
                Z.Vorher = F.DataType().id() == QMetaType::QDateTime && !F.IsNull()
                               ? F.AsDateTime().toString("dd.MM.yyyy")
                               : F.AsString();
                Z.Datum = Q->Fields(1).AsDate();
                Z.Gelesen = true;
            }
            Q->Close();
        } catch (const EDatabaseError &E) {
            Q->Close();
            ZeigeFehler("Fehler beim Lesen der Abgleichdaten:", E.Message(), false);
        }
    }
    return true;
}

bool TDM::LeseVolumenDiff(const QString &AuftrNr, int Anzahl, QList<TPaketMasse> &Alt, QList<TPaketMasse> &Neu)
{
    Alt = QList<TPaketMasse>(std::max(0, Anzahl));
    auto Q = EigeneQuery(*this);
    try {
        Oeffne(*Q, "SELECT PaketNr, LaengeCM, BreiteCM, HoeheCM FROM PaketInfo  WHERE AuftrNr = :o ORDER BY PaketNr",
               {{"o", AuftrNr}});
        for (; !Q->Eof(); Q->Next()) {
            // rows beyond the order's parcel count have no line in the window
            const int n = Q->Fields(0).AsInteger();
            if (n < 1 || n > Anzahl)
                continue;
            TPaketMasse &M = Alt[n - 1];
            M.Vorhanden = true;
            M.Laenge = Q->Fields(1).AsInteger();
            M.Breite = Q->Fields(2).AsInteger();
            M.Hoehe = Q->Fields(3).AsInteger();
        }
        Q->Close();
        Neu = Alt;
        Oeffne(*Q, "SELECT FeldName, FeldWert FROM VorgDiff  WHERE AuftrNr = :o", {{"o", AuftrNr}});
        for (; !Q->Eof(); Q->Next()) {
            QString Spalte;
            int n = 0;
            SplitCodeText(Q->Fields(0).AsString(), Spalte, n);
            bool Ok = false;
            const int Wert = Q->Fields(1).AsString().trimmed().toInt(&Ok);
            if (n < 1 || n > Anzahl || !Ok)
                continue;
            Spalte = Spalte.toUpper();
            TPaketMasse &M = Neu[n - 1];
            if (Spalte == "LAENGECM")
                M.Laenge = Wert;
            else if (Spalte == "BREITECM")
                M.Breite = Wert;
            else if (Spalte == "HOEHECM")
                M.Hoehe = Wert;
        }
        Q->Close();
        return true;
    } catch (const EDatabaseError &E) {
        Q->Close();
        ZeigeFehler("Fehler beim Lesen der Volumendaten:", E.Message(), false);
        return false;
    }
}

bool TDM::LoescheVorgDiff(const QString &AuftrNr, const QString &FeldName)
{
    auto Q = EigeneQuery(*this);
    try {
        Ausfuehren(*Q, "DELETE FROM VorgDiff  WHERE AuftrNr = :o AND FeldName = :f", {{"o", AuftrNr}, {"f", FeldName}});
        return true;
    } catch (const EDatabaseError &E) {
        ZeigeFehler("Fehler beim Aufräumen in VorgDiff:", E.Message(), false);
        return false;
    }
}

bool TDM::GleicheGewichtAn(const QString &AuftrNr, int PaketNr, bool PaketFeld)
{
    auto Q = EigeneQuery(*this);
    try {
        if (PaketFeld) {
            const double Summe = GetPaketGewichtSumme(AuftrNr);
            Ausfuehren(*Q, "UPDATE Vorgang SET Gewicht = :g WHERE AuftrNr = :o", {{"g", Summe}, {"o", AuftrNr}});
            return true;
        }
        Oeffne(*Q, "SELECT Anzahl, Gewicht FROM Vorgang  WHERE AuftrNr = :o", {{"o", AuftrNr}});
        const int Anzahl = Q->Eof() ? 0 : Q->Fields(0).AsInteger();
        const double Gewicht = Q->Eof() ? 0 : Q->Fields(1).AsFloat();
        Q->Close();
        if (Anzahl == 1) {
            PaketInfoRec Info;
            if (GetPaketInfo(Info, AuftrNr, PaketNr > 0 ? PaketNr : 1)) {
                Info.Gewicht = Gewicht;
                if (!SchreibePaketInfo(Info, true, true, false))
                    throw EDatabaseError(QStringLiteral("PaketInfo"));
            }
        }
        return true;
    } catch (const EDatabaseError &E) {
        Q->Close();
        ZeigeFehler("Fehler beim Aktualisieren des Auftraggewichts:", E.Message(), false);
        return false;
    }
}

bool TDM::UebernehmeVorgDiff(const QString &AuftrNr, const QString &FeldName, const QString &FeldWert)
{
    QString c;
    int n = 0;
    SplitCodeText(FeldName, c, n);
    const bool PaketFeld = IstPaketDiffFeld(c, n);
    const QString Fehler = "Fehler beim Aktualisieren des Feldes " + c + " in Vorgang/PaketInfo:";
    auto Q = EigeneQuery(*this);
    try {
        TSchreibTransaktion Tr(DatabaseTWName);
        if (PaketFeld) {
            const QString Spalte = PaketSpalte(c);
            QVariant Wert;
            if (!Wandle(FeldWert, Spalte == "Gewicht" ? saZahl : saGanz, Wert)) {
                ZeigeFehler(Fehler, "Der Wert \"" + FeldWert + "\" passt nicht zum Feld.", false);
                return false;
            }
            const QVariantMap W{{"o", AuftrNr}, {"n", n}, {"r", GetReplId(0)}, {"v", Wert}};
            if (ExistsPaketInfo(AuftrNr, n))
                Ausfuehren(*Q, "UPDATE PaketInfo SET " + Spalte + "=:v ,ReplID = :r WHERE AuftrNr = :o AND PaketNr = :n",
                           W);
            else
                Ausfuehren(*Q, "INSERT INTO PaketInfo (AuftrNr, PaketNr, ReplID, " + Spalte + ")  VALUES (:o, :n, :r, :v)",
                           W);
        } else {
            // the field names a column only after the check against Vorgang's columns
            const QHash<QString, TSpaltenArt> Spalten = VorgangSpalten(*Q);
            const TSpaltenArt Art = Spalten.value(c.toUpper(), saUnbekannt);
            if (Art == saUnbekannt) {
                ZeigeFehler(Fehler, "Der Auftrag hat kein Feld \"" + c + "\".", false);
                return false;
            }
            Oeffne(*Q, "SELECT AuftrNr FROM Vorgang  WHERE AuftrNr = :o", {{"o", AuftrNr}});
            const bool Da = !Q->Eof();
            Q->Close();
            if (!Da)
                return false;
            QVariant Wert;
            if (!Wandle(FeldWert, Art, Wert)) {
                ZeigeFehler(Fehler, "Der Wert \"" + FeldWert + "\" passt nicht zum Feld.", false);
                return false;
            }
            Ausfuehren(*Q, "UPDATE Vorgang SET " + c + "=:v ,ReplID = :r WHERE AuftrNr = :o",
                       {{"v", Wert}, {"r", GetReplId(0)}, {"o", AuftrNr}});
        }
        Ausfuehren(*Q, "DELETE FROM VorgDiff  WHERE AuftrNr = :o AND FeldName = :f", {{"o", AuftrNr}, {"f", FeldName}});
        if (c.compare("Gewicht", Qt::CaseInsensitive) == 0 && !GleicheGewichtAn(AuftrNr, n, PaketFeld))
            return false;
        TVorgang V;
        if (LoadTVorgang(AuftrNr, V))
            BerechneVorgangPreis(V, 1, false, false, true);
        Tr.Commit();
        return true;
    } catch (const EDatabaseError &E) {
        Q->Close();
        ZeigeFehler(Fehler, E.Message(), false);
        return false;
    }
}
