#include "shipping/UNclExport.h"

#include "base/Msgdlg.h"
#include "base/NV_Datum.h"
#include "base/NV_Round.h"
#include "data/AllgFunktionen.h"
#include "data/Globals.h"
#include "data/KurierCodes.h"
#include "data/SqlAdapt.h"
#include "data/TDM.h"
#include "platform/db/Dataset.h"
#include "records/Kuriere.h"
#include "records/VorgangRec.h"
#include "shipping/PartnerDbf.h"
#include "shipping/PartnerExport.h"
#include "shipping/UEtlIloExport.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

TDbfFeld Text(const char *Name, int n) { return {QString::fromLatin1(Name), 'C', n, 0}; }
TDbfFeld Float(const char *Name) { return {QString::fromLatin1(Name), 'N', 20, 4}; }
TDbfFeld Bcd(const char *Name) { return {QString::fromLatin1(Name), 'N', 15, 2}; }

QString Datum(const QDateTime &D) { return D.isValid() ? D.toString(QStringLiteral("dd.MM.yyyy")) : QString(); }

bool Setze(TDbfTabelle &T, int Satz, const QList<QPair<const char *, QVariant>> &Werte, QString &Fehler)
{
    for (const auto &[Feld, Wert] : Werte) {
        const QVariant v = Wert.typeId() == QMetaType::QString ? QVariant(PartnerText(Wert.toString())) : Wert;
        if (!T.Setze(Satz, QString::fromLatin1(Feld), v)) {
            Fehler = T.Fehler();
            return false;
        }
    }
    return true;
}

} // namespace

QVector<TDbfFeld> NclSendungFelder()
{
    return {Text("NR", 20),     Text("REF", 20),    Text("VDAT", 10),   Text("LDAT", 10),   Text("LZEIT", 5),
            Float("DEBIT"),     Float("APL"),       Text("EPL", 5),     Float("MELDER"),    Text("ZONE", 3),
            Text("ANAME1", 50), Text("ANAME2", 50), Text("ASTR", 50),   Text("ALKZ", 50),   Text("APLZ", 50),
            Text("AORT", 50),   Text("ENAME1", 50), Text("ENAME2", 50), Text("ESTR", 50),   Text("ELKZ", 50),
            Text("EPLZ", 50),   Text("EORT", 50),   Text("INFO", 254),  Float("ANZ"),       Bcd("PREIS"),
            Bcd("SVDM"),        Bcd("GEW"),         Float("LADLST"),    Text("LABEL", 1),   Text("DFUE", 1),
            Text("EINGANG", 1), Text("AUSGANG", 1), Float("GEWPREIS"),  Float("TERMPREIS"), Text("LKZ", 3),
            Float("SONDERFALL"), Text("LZEITVON", 5), Text("ENAME3", 50)};
}

QVector<TDbfFeld> NclPaketFelder()
{
    return {Text("SNR", 20), {QStringLiteral("LFD"), 'N', 11, 0}, Text("BARCODE", 20), Text("BCDATUM", 10),
            Bcd("GEW"), Text("DFUE", 1)};
}

bool ExportNcl(TPartnerLauf &L, TQuery &Q)
{
    TPartnerDbf Sendung(ToServerNCL, QStringLiteral("Sendung")), Paket(ToServerNCL, QStringLiteral("Paket"));
    for (auto [T, Felder] : {std::pair{&Sendung, NclSendungFelder()}, std::pair{&Paket, NclPaketFelder()}})
        if (!T->BeginneMitFeldern(Felder)) {
            ShowMessageBox(QStringLiteral("Probleme beim Erstellen Schnittstellendatei ") +
                               QFileInfo(T->Datei()).completeBaseName() + QString::fromUtf8(" für NCL:\r\n") +
                               T->Fehler(),
                           mtError, mbCancel);
            return false;
        }
    const QString S1 = DM->GetSettingExtWert(KurierNCL, 1).trimmed();
    const QString S2 = DM->GetSettingExtWert(KurierNCL, 2).trimmed();
    const auto Misslungen = [&] {
        Sendung.Leere();
        Paket.Leere();
        return false;
    };
    for (Q.First(); !Q.Eof() && L.Weiter(); Q.Next()) {
        QCoreApplication::processEvents();
        L.Zaehle(Q.FieldByName("Anzahl").AsInteger());
        TVorgang V;
        if (!DM->GetTVorgang(Q, V))
            return Misslungen();
        const QString KurzNr = RightStrTrim(V.AuftrNr, 8);
        const bool Fremd = IstFremdAuftrag(V.SendArtNr, V.FaNr);
        QString Nr;
        const QString CLZeit = Q.FieldByName("CLZeit").AsString().trimmed();
        if (CLZeit.isEmpty() || CLZeit == QLatin1String("??:??")) {
            DM->NextNCLNummer(true, Nr);
            // a consignment without number would be lost at NCL
            if (Nr.isEmpty()) {
                ShowMessageBox(QString::fromUtf8("Für Auftrag %1 gibt es keine NCL-Sendungsnummer.\r\n"
                                                 "Der Export nach NCL wird abgebrochen !")
                                   .arg(V.AuftrNr),
                               mtError, mbCancel);
                return Misslungen();
            }
        } else {
            Nr = S1 + CLZeit;
        }

        double Volumen = DM->GetVolumenGewichtSumme(V.AuftrNr, V.LiefLand, V.Anzahl);
        if (Volumen < V.Gewicht)
            Volumen = V.Gewicht;
        const double PaketGewicht = V.Anzahl > 0 ? RoundDezimal(Volumen / V.Anzahl, 1) : 0.0;
        QString Zone;
        DM->GetNCLZone(V.LiefLand, V.LiefPlz, Zone);
        const double Zuschlag = (V.Art2 >= 1 && V.Art2 <= 3) ? DM->GetNCLWochenendZuschlag(V.Art2) : 0.0;

        QString Fehler;
        TDbfTabelle &TS = Sendung.Tabelle();
        const int Satz = TS.Anhaengen();
        bool Ok = Satz >= 0 &&
                  Setze(TS, Satz,
                        {{"NR", Nr},
                         {"REF", GetKurierAuftrNr(KurierNCL, 0, V.AuftrNr)},
                         {"VDAT", Datum(V.AuftrDat)},
                         {"LDAT", Datum(V.LiefDatAv)},
                         {"LZEIT", QString::asprintf("%02d:00", V.LiefZeitBis)},
                         {"DEBIT", S2.toInt()},
                         {"APL", S1.toInt()},
                         {"EPL", QString::number(V.LiefStation).left(3)},
                         {"ZONE", Zone},
                         {"MELDER", Fremd ? V.AuftrStation : S1.toInt()},
                         {"ANAME1", Fremd ? V.AbholName : SettingName},
                         {"ANAME2", Fremd ? V.Ansprech : QString()},
                         {"ASTR", Fremd ? V.Adresse : SettingStrasse},
                         {"ALKZ", Fremd ? V.Land : QStringLiteral("D")},
                         {"APLZ", Fremd ? V.PLZ : SettingPlz},
                         {"AORT", BereinigeOrt(Fremd ? V.Ort : SettingOrt)},
                         {"ENAME1", V.LiefName},
                         {"ENAME2", V.LiefAnsprech},
                         {"ESTR", V.LiefAdr},
                         {"ELKZ", V.LiefLand},
                         {"EPLZ", V.LiefPlz},
                         {"EORT", BereinigeOrt(V.LiefOrt)},
                         {"INFO", V.LiefAnweisung},
                         {"ANZ", V.Anzahl},
                         {"SVDM", Zuschlag},
                         {"GEW", V.Gewicht},
                         {"LKZ", V.LiefLand},
                         {"SONDERFALL", 0},
                         {"LZEITVON", QStringLiteral("00:00")},
                         {"ENAME3", QString()}},
                        Fehler);
        if (Satz < 0)
            Fehler = TS.Fehler();
        for (int i = 1; Ok && i <= V.Anzahl; ++i) {
            TDbfTabelle &TP = Paket.Tabelle();
            const int P = TP.Anhaengen();
            Ok = P >= 0 && Setze(TP, P,
                                 {{"SNR", Nr},
                                  {"LFD", i},
                                  {"BARCODE", KurzNr + QString::asprintf("%02d%02d", i, V.Anzahl)},
                                  {"BCDATUM", Heute().toString(QStringLiteral("dd.MM.yyyy"))},
                                  {"GEW", PaketGewicht},
                                  {"DFUE", QString()}},
                                 Fehler);
            if (P < 0)
                Fehler = TP.Fehler();
        }
        if (!Ok) {
            ShowMessageBox(QString::fromUtf8("Probleme beim Schreiben der Schnittstellendatei für NCL:\r\n") + Fehler,
                           mtError, mbCancel);
            return Misslungen();
        }
        L.Schritte();
    }
    if (!L.Weiter())
        return Misslungen();
    if (!Sendung.Uebernimm() || !Paket.Uebernimm()) {
        ShowMessageBox(QString::fromUtf8("Probleme beim Schreiben der Schnittstellendatei für NCL:\r\n") +
                           (Sendung.Fehler().isEmpty() ? Paket.Fehler() : Sendung.Fehler()),
                       mtError, mbCancel);
        return Misslungen();
    }
    return true;
}
