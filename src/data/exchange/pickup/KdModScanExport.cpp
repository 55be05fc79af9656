#include "data/exchange/pickup/KdModScanExport.h"

#include "base/NV_Datum.h"
#include "base/NV_Div.h"
#include "data/Globals.h"
#include "data/SqlRun.h"
#include "data/TDM.h"
#include "platform/text/Codepage.h"
#include "records/VorgangRec.h"

#include <QLocale>
#include <QSaveFile>
#include <memory>

namespace {

QString AuswahlSql()
{
    return QStringLiteral("SELECT V.FaNr, S.*  FROM ScanDat S      ,Vorgang V  WHERE S.AuftrNr = V.AuftrNr  "
                          "AND   V.SonderZ2 IN (") +
           "1" + ", " + "2" + ") " + " AND   S.ScanDatum >= :Von " + " AND   S.ScanDatum <= :Bis " +
           " AND   S.ScanArtNr >= " + "2" + " AND   V.FaNr < " + "99000" + " ORDER BY V.FaNr " +
           "      ,V.AuftrNr " + "      ,S.ScanArtNr " + "      ,S.ScanDatId ";
}

// One customer's file, open under its temporary name until Schliesse.
class TKundenDatei {
public:
    bool Oeffne(const QString &Name, QString &Fehler)
    {
        F = std::make_unique<QSaveFile>(Name);
        if (F->open(QIODevice::WriteOnly))
            return true;
        Fehler = QStringLiteral("Die Datei \"") + Name + QStringLiteral("\" kann nicht angelegt werden: ") +
                 F->errorString();
        F.reset();
        return false;
    }
    bool Offen() const { return F != nullptr; }
    bool Schreibe(const QString &Zeile, QString &Fehler)
    {
        if (F->write(ToCp1252(Zeile) + "\r\n") >= 0)
            return true;
        Fehler = QStringLiteral("Die Datei \"") + F->fileName() + QStringLiteral("\" kann nicht geschrieben werden: ") +
                 F->errorString();
        return false;
    }
    bool Schliesse(QStringList &Dateien, QString &Fehler)
    {
        const QString Name = F->fileName();
        const bool Ok = F->commit();
        if (!Ok)
            Fehler = QStringLiteral("Die Datei \"") + Name + QStringLiteral("\" kann nicht geschrieben werden: ") +
                     F->errorString();
        else
            Dateien << Name;
        F.reset();
        return Ok;
    }

private:
    std::unique_ptr<QSaveFile> F; // dropped unfinished: the temporary file goes
};

} // namespace

TKdModScanExport ExportiereKdModScans(TDM &Dm, const QDate &Von, const QDate &Bis)
{
    TKdModScanExport E;
    if (!Von.isValid() || !Bis.isValid()) {
        E.Ergebnis = TKdModScanExport::FehlerSammeln;
        E.Fehler = QStringLiteral("Der Datumsbereich ist ungültig.");
        return E;
    }
    const auto Q = SqlRun::EigeneQuery(Dm);
    try {
        SqlRun::Oeffne(*Q, AuswahlSql(),
                       {{"Von", QDateTime(Von, QTime(0, 0))}, {"Bis", QDateTime(Bis, QTime(0, 0))}});
    } catch (const EDatabaseError &e) {
        E.Ergebnis = TKdModScanExport::FehlerSammeln;
        E.Fehler = e.Message();
        return E;
    }
    if (Q->IsEmpty()) {
        Q->Close();
        return E;
    }

    TKundenDatei Datei;
    int Kunde = 0;
    TLieferRec1 L;
    bool HatSatz = false;
    QString SatzAuftrNr;
    int SatzPaketNr = 0;
    const QDate Tag = Heute();
    try {
        for (Q->First(); !Q->Eof(); Q->Next()) {
            const auto I = [&Q](const char *n) { return Q->FieldByName(n).AsInteger(); };
            const int FaNr = I("FaNr");
            if (!Datei.Offen() || FaNr != Kunde) {
                if (Datei.Offen() && !Datei.Schliesse(E.Dateien, E.Fehler))
                    break;
                if (!Datei.Oeffne(Dm.GetScanExpDateiName(EigeneStatNr, FaNr, ".EXS", Tag), E.Fehler))
                    break;
                Kunde = FaNr;
            }
            // the scans of one parcel follow each other: its record is read once
            const QString AuftrNr = Q->FieldByName("AuftrNr").AsString();
            const int PaketNr = I("Paket_Nr");
            if (!HatSatz || AuftrNr != SatzAuftrNr || PaketNr != SatzPaketNr) {
                Dm.GetLieferRecAusVorgang(AuftrNr, PaketNr, L);
                HatSatz = true;
                SatzAuftrNr = AuftrNr;
                SatzPaketNr = PaketNr;
            }
            QString Zeile;
            Dm.ErstelleZeileEX3(L, I("ScanDatID"), I("ScanArtNr"), I("Paket_ZustandNr"), I("ScanFiliale"),
                                I("Scan_MaNr"), I("Scan_BeNr"), Q->FieldByName("ScanDatumZeit").AsDateTime(),
                                Q->FieldByName("ScanDatum").AsDateTime(), I("ScanReady"),
                                Q->FieldByName("EName").AsString(), Zeile);
            if (!Datei.Schreibe(Zeile, E.Fehler))
                break;
            ++E.Zeilen;
        }
        if (E.Fehler.isEmpty() && Datei.Offen())
            Datei.Schliesse(E.Dateien, E.Fehler);
    } catch (const EDatabaseError &e) {
        E.Fehler = e.Message();
    }
    Q->Close();
    E.Ergebnis = E.Fehler.isEmpty() ? TKdModScanExport::Geschrieben : TKdModScanExport::FehlerExport;
    return E;
}

QString KdModScanMeldung(int Zeilen)
{
    const QString Anzahl =
        Zeilen == 1 ? QStringLiteral("Ein Scan wurde") : QLocale().toString(Zeilen) + QStringLiteral(" Scans wurden");
    return Anzahl + QStringLiteral(" erfolgreich in die Schnittstelle geschrieben");
}

QDate KdModScanVonDatum(const QDate &Heute)
{
    Word Tag = static_cast<Word>(Heute.day()), Monat = static_cast<Word>(Heute.month()),
         Jahr = static_cast<Word>(Heute.year());
    for (int i = 0; i < 3; ++i)
        SkipToArbeitstag(Tag, Monat, Jahr, -1);
    return QDate(Jahr, Monat, Tag);
}
