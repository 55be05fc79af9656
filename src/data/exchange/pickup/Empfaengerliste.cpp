#include "data/exchange/pickup/Empfaengerliste.h"

#include "base/NV_Div.h"
#include "data/SqlRun.h"
#include "data/TDM.h"
#include "platform/text/Codepage.h"
#include "records/UProdukt.h"

#include <QHash>
#include <QLocale>
#include <QSaveFile>
#include <cmath>

namespace {

QString AuswahlSql()
{
    return QStringLiteral(
               "SELECT V.AuftrNr, COALESCE(S.Paket_Nr, 0) AS PaketNr       ,V.SendArtNr, V.Anzahl, V.Gewicht       "
               ",V.LiefDatAv, V.LiefZeitVon, V.LiefZeitBis       ,V.AuftrStation, V.LiefStation, V.TxLiefStation   "
               "    ,V.LiefName, V.LiefAnsprech, V.LiefAdr       ,V.LiefLand, V.LiefPLZ, V.LiefOrt       "
               ",V.Bemerkung, V.ProjektNr       ,COALESCE(S.ScanArtNr, 0) AS Scan7       ,COALESCE(S.EName, \"\") "
               "AS EName       ,COALESCE(S.ScanDatumZeit, \"\") AS ScanZeit       ,V.FaNr       ,V.RechNr AS "
               "PartnerFaNr       ,V.LiefAnweisung       ,V.Liefname3       ,V.AuftrDat       ,V.RefAuftragNr    "
               "   ,A.DatumAV       ,A.ZeitVon       ,A.ZeitBis  FROM  Vorgang V        LEFT OUTER JOIN ScanDat S "
               "       ON (S.AuftrNr = V.AuftrNr AND            S.ScanArtNr >= ") +
           "7" + ")" + "       LEFT OUTER JOIN AbholAdr A " + "       ON (A.VScheinNr = V.AuftrNr) " +
           " WHERE V.AuftrDat >= :Von " + " AND V.AuftrDat <= :Bis " + " ORDER BY V.AuftrDat " +
           "         ,V.AuftrNr " + "         ,COALESCE(S.Paket_Nr, 0) " + "         ,COALESCE(S.ScanArtNr, 0) ";
}

// "0007 Berlin": each station's name read once per list.
class TStationsTexte {
public:
    explicit TStationsTexte(TDM &Dm) : FDm(Dm) {}
    QString Text(int Nr)
    {
        const auto it = FTexte.constFind(Nr);
        if (it != FTexte.constEnd())
            return *it;
        QString Name;
        FDm.GetStatName(Nr, Name);
        if (Name == QLatin1String("International"))
            Name = QStringLiteral("???");
        const QString T = QStringLiteral("%1").arg(Nr, 4, 10, QLatin1Char('0')) + QLatin1Char(' ') + Name;
        FTexte.insert(Nr, T);
        return T;
    }

private:
    TDM &FDm;
    QHash<int, QString> FTexte;
};

// "#0.0" with the comma, halves rounded away from zero.
QString Gewicht(double G)
{
    return QString::number(std::round(G * 10.0) / 10.0, 'f', 1).replace(QLatin1Char('.'), QLatin1Char(','));
}

QString Datum(const QDateTime &D) { return D.isValid() ? D.toString(QStringLiteral("dd.MM.yyyy")) : QString(); }

} // namespace

const QStringList &EmpfaengerlisteKopf()
{
    static const QStringList Kopf{
        "Auftrag", "Paket-Nr", "Produktcode", "Produktname", "Anzahl", "Gewicht", "Lieferdatum",
        "Lieferzeit bis", "Auftragstation", "Lieferstation", "Lieferstation 2", "Kundennummer", "Firma",
        "Ansprechpartner", "Adresse", "Land", "PLZ", "Ort", "Bemerkung", "Projekt", "Scan 7",
        QString::fromUtf8("Empfänger"), QString::fromUtf8("Übergabedatum"), "Lieferanweisung", "Liefername 2",
        "Auftragsdatum", "Abholdatum", "Abholzeit von", "Abholzeit bis", "Referenz-Auftrag", "Lieferzeit von"};
    return Kopf;
}

QString EmpfaengerlisteZeile(const QStringList &Werte, const QString &Trenner, bool Hochkomma)
{
    QStringList Teile;
    Teile.reserve(Werte.size());
    for (QString W : Werte) {
        if (Hochkomma) {
            W.replace(QLatin1Char('"'), QStringLiteral("\"\""));
            Teile << QLatin1Char('"') + W + QLatin1Char('"');
        } else {
            W.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
            W.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
            if (!Trenner.isEmpty())
                W.replace(Trenner, QStringLiteral(" "));
            Teile << W;
        }
    }
    return Teile.join(Trenner);
}

QString EmpfaengerlisteMeldung(int Zeilen)
{
    const QString Anzahl = Zeilen == 1 ? QStringLiteral("Ein Auftrag")
                                       : QLocale().toString(Zeilen) + QString::fromUtf8(" Aufträge");
    return Anzahl + QStringLiteral(" erfolgreich exportiert !");
}

QString EmpfaengerlisteDatumZeit(const QDateTime &Wert)
{
    if (!Wert.isValid() || Wert <= QDateTime(QDate(1900, 1, 2), QTime(0, 0)))
        return QString();
    if (Wert.time() == QTime(0, 0))
        return Wert.date().toString(ShortDateFormat());
    return Wert.toString(ShortDateFormat() + QLatin1Char(' ') + LongTimeFormat());
}

TEmpfaengerliste SchreibeEmpfaengerliste(TDM &Dm, const TEmpfaengerlisteWahl &W)
{
    TEmpfaengerliste E;
    if (!W.Von.isValid() || !W.Bis.isValid()) {
        E.Ergebnis = TEmpfaengerliste::FehlerSammeln;
        E.Fehler = QStringLiteral("Der Datumsbereich ist ungültig.");
        return E;
    }
    const auto Q = SqlRun::EigeneQuery(Dm);
    try {
        SqlRun::Oeffne(*Q, AuswahlSql(),
                       {{"Von", QDateTime(W.Von, QTime(0, 0))}, {"Bis", QDateTime(W.Bis, QTime(0, 0))}});
    } catch (const EDatabaseError &e) {
        E.Ergebnis = TEmpfaengerliste::FehlerSammeln;
        E.Fehler = e.Message();
        return E;
    }
    if (Q->IsEmpty()) {
        Q->Close();
        return E;
    }

    E.Ergebnis = TEmpfaengerliste::FehlerSchreiben;
    QSaveFile F(W.Datei);
    if (!F.open(QIODevice::WriteOnly)) {
        E.Fehler = QStringLiteral("Die Datei \"") + W.Datei + QStringLiteral("\" kann nicht angelegt werden: ") +
                   F.errorString();
        Q->Close();
        return E;
    }
    const auto Schreibe = [&](const QStringList &Werte) {
        return F.write(ToCp1252(EmpfaengerlisteZeile(Werte, W.Trenner, W.Hochkomma)) + "\r\n") >= 0;
    };
    bool Ok = !W.MitKopf || Schreibe(EmpfaengerlisteKopf());
    TStationsTexte Stationen(Dm);
    for (Q->First(); Ok && !Q->Eof(); Q->Next()) {
        const auto S = [&Q](const char *n) { return Q->FieldByName(n).AsString(); };
        const auto D = [&Q](const char *n) { return Q->FieldByName(n).AsDateTime(); };
        const int SendArt = Q->FieldByName("SendArtNr").AsInteger();
        Ok = Schreibe({S("AuftrNr"), S("PaketNr"), S("SendArtNr"), GetSendArtName(SendArt), S("Anzahl"),
                       Gewicht(Q->FieldByName("Gewicht").AsFloat()), Datum(D("LiefDatAv")), S("LiefZeitBis"),
                       Stationen.Text(Q->FieldByName("AuftrStation").AsInteger()),
                       Stationen.Text(Q->FieldByName("LiefStation").AsInteger()), S("TxLiefStation"), S("FaNr"),
                       S("LiefName"), S("LiefAnsprech"), S("LiefAdr"), S("LiefLand"), S("LiefPLZ"), S("LiefOrt"),
                       S("Bemerkung"), S("ProjektNr"), S("Scan7"), S("EName"),
                       EmpfaengerlisteDatumZeit(D("ScanZeit")), S("LiefAnweisung"), S("LiefName3"),
                       EmpfaengerlisteDatumZeit(D("AuftrDat")), EmpfaengerlisteDatumZeit(D("DatumAV")), S("ZeitVon"),
                       S("ZeitBis"), S("RefAuftragNr"), S("LiefZeitVon")});
        if (Ok)
            ++E.Zeilen;
    }
    Q->Close();
    if (!Ok || !F.commit()) {
        E.Fehler = QStringLiteral("Die Datei \"") + W.Datei + QStringLiteral("\" kann nicht geschrieben werden: ") +
                   F.errorString();
        E.Zeilen = 0;
        return E;
    }
    E.Ergebnis = TEmpfaengerliste::Geschrieben;
    return E;
}
