#include "data/exchange/asciiimport/ImportProtokoll.h"

#include "base/NV_Dateien.h"
#include "platform/db/Dataset.h"
#include "records/VorgangRec.h"

#include <algorithm>

QVector<ImportProtokollRec> ImportProtokoll;

namespace {

constexpr int ProduktAbholung = 7;

void Einfuegen(const ImportProtokollRec &E)
{
    const auto Hinter = std::find_if(ImportProtokoll.begin(), ImportProtokoll.end(),
                                     [&](const ImportProtokollRec &R) { return R.Gruppe > E.Gruppe; });
    ImportProtokoll.insert(Hinter, E);
}

QString Text(const TDataSet &Q, const QString &Name)
{
    const TField *F = Q.FindField(Name);
    return F ? F->AsString().trimmed() : QStringLiteral("??");
}

int Zahl(const TDataSet &Q, const QString &Name)
{
    const TField *F = Q.FindField(Name);
    return F ? F->AsInteger() : 0;
}

bool Inland(const QString &Land) { return Land.trimmed().isEmpty() || Land.trimmed() == QStringLiteral("D"); }

} // namespace

void ClearImportProtokoll() { ImportProtokoll.clear(); }

int ImportProtokollAnzahl() { return int(ImportProtokoll.size()); }

void AddImportProtokoll(const TVorgang &V, bool Neu, int Gruppe)
{
    ImportProtokollRec E;
    E.Gruppe = quint8(Gruppe);
    E.AuftrNr = V.AuftrNr.left(20);
    E.FaNr = V.FaNr;
    E.LiefName = V.LiefName.left(50);
    E.LiefAnsprech = V.LiefAnsprech.left(30);
    E.LiefAdr = V.LiefAdr.left(60);
    E.LiefLand = V.LiefLand.left(3);
    E.LiefPlz = V.LiefPlz.left(8);
    E.LiefOrt = V.LiefOrt.left(50);
    E.LiefDatAv = V.LiefDatAv;
    E.LiefZeitVon = V.LiefZeitVon;
    E.LiefZeitBis = V.LiefZeitBis;
    E.Anzahl = V.Anzahl;
    E.Gewicht = V.Gewicht;
    E.Alt = !Neu;
    Einfuegen(E);
}

void AddImportProtokollAusQuery(TDataSet &Q, bool Neu, int Gruppe)
{
    ImportProtokollRec E;
    try {
        if (!Q.Active())
            Q.Open();
        E.Gruppe = quint8(Gruppe);
        E.AuftrNr = Text(Q, QStringLiteral("AuftrNr")).left(20);
        E.FaNr = Zahl(Q, QStringLiteral("FaNr"));
        E.LiefName = Text(Q, QStringLiteral("LiefName")).left(50);
        E.LiefAnsprech = Text(Q, QStringLiteral("LiefAnsprech")).left(30);
        E.LiefAdr = Text(Q, QStringLiteral("LiefAdr")).left(60);
        E.LiefLand = Text(Q, QStringLiteral("LiefLand")).left(3);
        E.LiefPlz = Text(Q, QStringLiteral("LiefPlz")).left(8);
        E.LiefOrt = Text(Q, QStringLiteral("LiefOrt")).left(50);
        const TField *Datum = Q.FindField(QStringLiteral("LiefDatAv"));
        if (Datum && !Datum->IsNull())
            E.LiefDatAv = Datum->AsDateTime();
        E.LiefZeitVon = E.LiefZeitBis = Zahl(Q, QStringLiteral("LiefZeitBis"));
        E.Anzahl = Zahl(Q, QStringLiteral("Anzahl"));
        const TField *Gewicht = Q.FindField(QStringLiteral("Gewicht"));
        E.Gewicht = Gewicht ? Gewicht->AsFloat() : 0;
        E.Alt = !Neu;
    } catch (const EDatabaseError &e) {
        // the protocol goes without this row; the import goes on
        WriteLog(QStringLiteral("Import-Protokoll: gespeicherter Satz nicht gelesen: ") + e.Message());
        return;
    }
    Einfuegen(E);
}

bool CheckImportPLZ(const TVorgang &V, TDataSet *Q, bool MitGespeichert, bool &International)
{
    bool Ergebnis = true;
    International = false;
    const bool LiefGefunden = V.LiefStation != -1;
    const bool Abholung = (V.SendArtNr & 0x7FFF) == ProduktAbholung;
    const bool AbholGefunden = V.QOVStation != -1;
    if (LiefGefunden && (!Abholung || AbholGefunden))
        return true;
    if (!LiefGefunden) {
        int Gruppe = 7;
        if (Inland(V.LiefLand)) {
            Gruppe = 6;
            Ergebnis = false;
        } else {
            International = true;
        }
        if (MitGespeichert && Q)
            AddImportProtokollAusQuery(*Q, false, Gruppe);
        AddImportProtokoll(V, true, Gruppe);
    }
    if (Abholung && !AbholGefunden) {
        int Gruppe = 7;
        if (Inland(V.Land)) {
            Gruppe = 6;
            Ergebnis = false;
        } else {
            International = true;
        }
        TVorgang Abhol = V;
        Abhol.LiefName = V.AbholName;
        Abhol.LiefAnsprech = V.Ansprech;
        Abhol.LiefAdr = V.Adresse;
        Abhol.LiefLand = V.Land;
        Abhol.LiefPlz = V.PLZ;
        Abhol.LiefOrt = V.Ort;
        Abhol.LiefDatAv = V.DatumAv;
        Abhol.LiefZeitVon = Abhol.LiefZeitBis = V.ZeitBis;
        AddImportProtokoll(Abhol, true, Gruppe);
    }
    return Ergebnis;
}

QString ImportGruppenTitel(int Gruppe)
{
    switch (Gruppe) {
    case 1:
    case 2: return QStringLiteral("Erledigte Aufträge");
    case 3: return QStringLiteral("Löschungen");
    case 4: return QStringLiteral("Satz in Bearbeitung ");
    case 5: return QStringLiteral("Falsches Abhol- bzw. Empfängerland");
    case 6: return QStringLiteral("PLZ-Änderungen");
    case 7: return QStringLiteral("Internationale Sendung");
    case 8: return QStringLiteral("Datums-Änderungen");
    case 9: return QStringLiteral("Allgemeiner Fehler");
    case 10: return QStringLiteral("Änderungen");
    default: return QStringLiteral("Protokoll");
    }
}

QString ImportGruppenText(int Gruppe)
{
    switch (Gruppe) {
    case 1: return QStringLiteral("Auftrag wurde schon durchgeführt, daher kein Import zugelassen");
    case 2: return QStringLiteral("Auftrag schon durchgeführt, bitte wählen Sie eine andere VS-Nummer");
    case 3: return QStringLiteral("Bitte vernichten Sie die Router-Label der nachstehenden Aufträge");
    case 4: return QStringLiteral("Der Datensatz ist gesperrt. Dieser Auftrag muß erneut importiert werden !");
    case 5: return QStringLiteral("Das gewählte Produkt ist nur im Inland verfügbar");
    case 6: return QStringLiteral("Bitte korrigieren Sie die nachstehenden PLZ-Angaben");
    case 7: return QStringLiteral("Bitte geben Sie einen Handpreis ein");
    case 8: return QStringLiteral("Mindestens ein Datum des Auftrages wurde korrigiert");
    case 9: return QStringLiteral("Bitte kontrollieren Sie Lieferadresse und/oder Anzahl");
    case 10: return QStringLiteral("Bitte alte Router-Label vernichten und durch neue Router-Label ersetzen");
    default: return QStringLiteral("Bitte prüfen Sie die nachstehenden Änderungen");
    }
}
