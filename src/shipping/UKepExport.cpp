#include "shipping/UKepExport.h"

#include "base/Dialoge.h"
#include "base/Msgdlg.h"
#include "base/NV_Dateien.h"
#include "base/NV_Datum.h"
#include "base/NV_Round.h"
#include "data/AllgFunktionen.h"
#include "data/Globals.h"
#include "data/KurierCodes.h"
#include "data/QovDivTexte.h"
#include "data/SqlAdapt.h"
#include "data/TDM.h"
#include "data/exchange/ReplStempel.h"
#include "platform/db/Database.h"
#include "platform/sys/Folders.h"
#include "platform/text/Codepage.h"
#include "records/Kuriere.h"
#include "shipping/ExportDatei.h"
#include "shipping/PartnerExport.h"
#include "shipping/UPaketeKep.h"

#include <QApplication>
#include <QDir>

namespace {

QString Leer(int n) { return QString(n, QLatin1Char(' ')); }

// Order letter and parcel letter of a KEP product code.
void ProduktBuchstaben(int Code, QChar &Auftrag, QChar &Paket)
{
    static const char Auftraege[] = "NMODLB";
    static const char Pakete[] = "ABBBBB";
    if (Code >= 1 && Code <= 6) {
        Auftrag = QLatin1Char(Auftraege[Code - 1]);
        Paket = QLatin1Char(Pakete[Code - 1]);
    } else {
        Auftrag = QLatin1Char('N');
        Paket = QLatin1Char('A');
    }
}

QByteArray Zeile(const QString &Satz) { return ToCp1252(Satz) + "\r\n"; }

} // namespace

QString KepText(const QString &Text, int Breite)
{
    QString t = PartnerText(Text).trimmed();
    t.replace(QString::fromUtf8("Ä"), QStringLiteral("AE"));
    t.replace(QString::fromUtf8("Ö"), QStringLiteral("OE"));
    t.replace(QString::fromUtf8("Ü"), QStringLiteral("UE"));
    t.replace(QString::fromUtf8("ä"), QStringLiteral("ae"));
    t.replace(QString::fromUtf8("ö"), QStringLiteral("oe"));
    t.replace(QString::fromUtf8("ü"), QStringLiteral("ue"));
    t.replace(QString::fromUtf8("ß"), QStringLiteral("ss"));
    return t.leftJustified(Breite, QLatin1Char(' '), true);
}

QString KepNum(double Wert, int Breite, int Dezimalen)
{
    const QString t = QString::asprintf("%0*.*f", Breite, Dezimalen, RoundDezimal(Wert, Dezimalen));
    // the module reads fixed positions: a longer value would shift every field after it
    if (t.size() > Breite)
        throw EKepFeld(QString::fromUtf8("Der Wert %1 passt nicht in ein Feld von %2 Stellen.").arg(t).arg(Breite));
    return t;
}

QString KepDatum(const QDateTime &Datum)
{
    return Datum.isValid() ? Datum.date().toString(QStringLiteral("yyyyMMdd")) : QStringLiteral("18991230");
}

QString KepStunde(int Stunde) { return QString::asprintf("%02d:00", Stunde); }

TKepAuftrag KepAuftragssatz(const TVorgang &V, const QString &Kuerzel)
{
    const bool Fremd = IstFremdAuftrag(V.SendArtNr, V.FaNr);
    const QString KurzNr = RightStrTrim(V.AuftrNr, 8);

    // the product: from the pick-up side for another station's order
    double Gewicht = V.Gewicht;
    const QString Land = Fremd ? V.Land : V.LiefLand;
    const QString Plz = Fremd ? V.PLZ : V.LiefPlz;
    const QDateTime Datum = Fremd ? V.DatumAv : V.LiefDatAv;
    int Stunde = Fremd ? V.ZeitVon : V.LiefZeitBis;
    double Preis = DM->GetPartnerPreis(KurierKEP, Land, Plz, Datum, Stunde, V.SendArtNr);
    const int Code = GetKurierProduktCode(KurierKEP, V.SendArtNr, Gewicht, Stunde, Preis, Datum.date(), Land,
                                          V.Anzahl, 99, V.LaengeCM, V.HoeheCM, V.BreiteCM)
                         .toInt();
    if (TDM::IstAusland(V.LiefLand)) {
        int Normal = 0, Spaet = 0;
        if (DM->GetKurierLieferZeitFenster(Normal, Spaet, KurierKEP, V.LiefLand, V.LiefPlz) && Normal < Stunde)
            Stunde = Normal;
    }
    QChar AuftragBuchstabe, PaketBuchstabe;
    ProduktBuchstaben(Code, AuftragBuchstabe, PaketBuchstabe);

    TKepAuftrag A;
    A.PaketBuchstabe = PaketBuchstabe;
    A.Schluessel = KepDatum(V.AuftrDat) + KepText(KurzNr, 16) + KepText(Kuerzel, 3) + KepNum(V.LiefStation, 3, 0) +
                   KepText(Kuerzel, 3);
    QString Linie;
    DM->GetKepLinie(V.LiefLand, V.LiefPlz, Linie);
    bool Best = false;
    double BestWert = 0.0;
    const bool Gelesen = ParseBestWert(V.KepFeld, Best, BestWert);
    if (!Best || !Gelesen)
        BestWert = 0.0;

    QString &S = A.Auftragszeile;
    S = A.Schluessel + A.Schluessel + KepText(Kuerzel, 3) + "T" + AuftragBuchstabe;
    S += KepText(V.LiefName, 30) + KepText(V.LiefName3, 30) + KepText(V.LiefAdr, 30) + KepText(V.LiefLand, 3) +
         KepText(V.LiefPlz, 8) + KepText(V.LiefOrt, 30);
    if (Fremd)
        S += KepText(V.AbholName, 30) + KepText(V.Ansprech, 30) + KepText(V.Adresse, 30) + KepText(V.Land, 3) +
             KepText(V.PLZ, 8) + KepText(V.Ort, 30);
    else
        S += Leer(131);
    S += KepText(Linie, 2) + Leer(4) + KepNum(V.Anzahl, 3, 0) + KepNum(V.Gewicht, 7, 2) + KepNum(BestWert, 10, 2) +
         KepNum(V.NNPreis, 10, 2) + "B" + KepDatum(V.LiefDatAv) + KepStunde(V.LiefZeitVon) + KepStunde(Stunde) +
         KepText(V.LiefAnweisung, 30) + KepText(V.Bemerkung, 30) + KepDatum(V.LiefDatAv) + "00:00" + Leer(60) + "FF" +
         "B" + Leer(1) + KepNum(0, 10, 2) + KepText(Kuerzel, 10) + KepText(QString::number(V.LiefStation), 10) +
         Leer(2) + "F" + KepNum(0, 10, 2) + (Best ? "T" : "F") + Leer(30) + KepText(V.LiefAnsprech, 30) +
         KepText(V.LiefTel, 30) + Leer(150) + "FFF" + "0" + "F" + "T" + Leer(50) + KepNum(0, 10, 2) + Leer(30) +
         "F" + Leer(4) + Leer(31) + "F";
    return A;
}

QString KepPaketsatz(const TKepAuftrag &A, const TVorgang &V, const QString &Packstueck, double Gewicht,
                     const PaketInfoRec &Info)
{
    return A.Schluessel + KepText(Packstueck, 16) + KepNum(Gewicht, 7, 1) + KepDatum(V.AuftrDat) + "A" + Leer(39) +
           "TFFFFFFF" + Leer(54) + KepNum(Info.LaengeCM, 3, 0) + KepNum(Info.BreiteCM, 3, 0) +
           KepNum(Info.HoeheCM, 3, 0) + A.PaketBuchstabe + "F";
}

namespace {

// One order: its records when every parcel could go (false otherwise, after
// the message), then appended and its scans written.
bool SchreibeKepAuftrag(TPartnerLauf &L, const TVorgang &V, const QString &Kuerzel, bool Alle,
                        TAnhaengeDatei &ImportDatei, TAnhaengeDatei &PackimpDatei, int &ZeilenNr)
{
    try {
        const TKepAuftrag A = KepAuftragssatz(V, Kuerzel);
        if (V.Sonderleistung & 1024) {
            QApplication::beep();
            ShowMessageBox(QString::fromUtf8("Achtung: Warenwert wird nicht übergeben !\r\nMöchten Sie über die KEP "
                                             "AG versichern,\r\navisieren Sie die Sendung bitte per Fax !"),
                           mtInformation, mbOK);
        }
        QByteArray Pakete;
        QVector<int> Geschrieben;
        QVector<PaketInfoRec> Infos;
        for (int i = 1; i <= V.Anzahl; ++i) {
            int ScanId = 0;
            if (!Alle && DM->ScanExists(ScanId, 2, V.AuftrNr, i))
                continue;
            QString Packstueck;
            double Gewicht = 0.0;
            bool Da = false;
            if (!DM->LeseKepPackstueck(V.AuftrNr, i, Packstueck, Gewicht, Da))
                throw EKepFeld(QString::fromUtf8("Die Packstücke können nicht gelesen werden."));
            PaketInfoRec Info;
            if (!DM->GetPaketInfo(Info, V.AuftrNr, i))
                Info.Gewicht = V.Gewicht;
            if (!Da) {
                double PaketGewicht = Info.Gewicht;
                if (EnterNewKepPakete(V.AuftrNr, V.LiefLand, V.LiefPlz, V.Anzahl, PaketGewicht, V.LiefDatAv,
                                      V.LiefZeitBis, 0, Info.LaengeCM, Info.BreiteCM, Info.HoeheCM) &&
                    !DM->LeseKepPackstueck(V.AuftrNr, i, Packstueck, Gewicht, Da))
                    Da = false;
            }
            if (!Da)
                throw EKepFeld(QString::fromUtf8("Packstück %1 für Auftrag %2 kann nicht erstellt werden !")
                                   .arg(i)
                                   .arg(V.AuftrNr));
            if (L.ZeilenPruefung && !L.ZeilenPruefung(++ZeilenNr))
                throw EKepFeld(QStringLiteral("Fehler beim Schreiben der Datei ") + PackimpDatei.Pfad());
            Pakete += Zeile(KepPaketsatz(A, V, Packstueck, Gewicht, Info));
            Geschrieben << i;
            Infos << Info;
        }
        if (Geschrieben.isEmpty())
            return false;
        if (L.ZeilenPruefung && !L.ZeilenPruefung(++ZeilenNr))
            throw EKepFeld(QStringLiteral("Fehler beim Schreiben der Datei ") + ImportDatei.Pfad());

        // the scans and both files together: the scans stand only when both appends did
        TTransaction T(DM->DatabaseTWName);
        const QDateTime Jetzt_ = Jetzt();
        for (int k = 0; k < Geschrieben.size(); ++k)
            if (DM->MakeNewScanDat(V.AuftrNr, 2, Geschrieben[k], 0, EigeneStatNr, AktMaNr, 0, Jetzt_,
                                   QDateTime(Jetzt_.date(), QTime(0, 0)), 0, QString(), GetSubModId(), 0, QString(),
                                   0, QString(), Infos[k].LaengeCM, Infos[k].BreiteCM, Infos[k].HoeheCM, false) <= 0)
                throw EKepFeld(QStringLiteral("Der Scan kann nicht geschrieben werden."));
        int Fehlercode = 0;
        const qint64 PaketeVorher = PackimpDatei.Groesse(), AuftraegeVorher = ImportDatei.Groesse();
        if (!PackimpDatei.Haenge(Pakete, Fehlercode))
            throw EKepFeld(QStringLiteral("Pakete ") + PackimpDatei.Pfad() + QStringLiteral("\r\nFehler Code : ") +
                           QString::number(Fehlercode));
        if (!ImportDatei.Haenge(Zeile(A.Auftragszeile), Fehlercode)) {
            PackimpDatei.Kuerze(PaketeVorher);
            throw EKepFeld(QStringLiteral("Sendung ") + ImportDatei.Pfad() + QStringLiteral("\r\nFehler Code : ") +
                           QString::number(Fehlercode));
        }
        try {
            T.Commit();
        } catch (const EDatabaseError &) {
            // without their scans the records would go again next time: take them back
            PackimpDatei.Kuerze(PaketeVorher);
            ImportDatei.Kuerze(AuftraegeVorher);
            throw;
        }
        L.Pakete += Geschrieben.size();
        ++L.Sendungen;
        return true;
    } catch (const std::exception &e) {
        ShowMessageBox(QString::fromUtf8("Fehler beim Export von Auftrag %1:\r\n%2\r\n\r\nDieser Auftrag wird nicht "
                                         "exportiert !")
                           .arg(V.AuftrNr, QString::fromUtf8(e.what())),
                       mtError, mbCancel);
        return false;
    }
}

} // namespace

void ExportKep(TPartnerLauf &L, TQuery &Q)
{
    const bool Alle = L.KepAlle;
    QString Ordner = DM->GetSettingExtWert(KurierKEP, 3).trimmed();
    if (Ordner.isEmpty()) {
        ShowMessageBox(QString::fromUtf8("Sie müssen in den Grundeinstellungen das Importverzeichnis für das "
                                         "KEP-Modul eingeben !\r\n(Dieser Wert muß in der 3. Spalte stehen)"),
                       mtError, mbCancel);
        return;
    }
    Ordner = AddBackslash(Folders::NativePath(Ordner));
    // both files open and locked for the run before anything is exported
    TAnhaengeDatei ImportDatei(Ordner + "IMPORT.ASC"), PackimpDatei(Ordner + "PACKIMP.ASC");
    for (const auto &[Datei, Art] : {std::pair{&ImportDatei, QStringLiteral("Sendung ")},
                                     std::pair{&PackimpDatei, QStringLiteral("Pakete ")}}) {
        int Fehlercode = 0;
        if (!Datei->Oeffne(Fehlercode)) {
            ShowMessageBox(QString::fromUtf8("Probleme beim Erstellen der Schnittstellendatei für KEP:\r\n") + Art +
                               Datei->Pfad() + QStringLiteral("\r\nFehler Code : ") + QString::number(Fehlercode),
                           mtError, mbCancel);
            return;
        }
    }
    const QString Kuerzel = DM->GetSettingExtWert(KurierKEP, 1);
    int ZeilenNr = 0;
    for (Q.First(); !Q.Eof() && L.Weiter(); Q.Next()) {
        QCoreApplication::processEvents();
        TVorgang V;
        if (!DM->GetTVorgang(Q, V)) {
            const QString Nr = Q.FindField("AuftrNr") ? Q.FieldByName("AuftrNr").AsString() : QString();
            ShowMessageBox(Nr.isEmpty() ? QString::fromUtf8("Kann einen unbekannten Auftrag nicht lesen !")
                                        : QString::fromUtf8("Kann Auftrag %1 nicht lesen !").arg(Nr),
                           mtError, mbOK);
        } else {
            SchreibeKepAuftrag(L, V, Kuerzel, Alle, ImportDatei, PackimpDatei, ZeilenNr);
        }
        L.Schritte();
    }
}
