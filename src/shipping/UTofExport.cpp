/*
 * Writes the orders of a query to TOF.DFU as fixed-width text and uploads the file on request.
 * ExportTof writes records 11, 12 and 13 per order, then one record 14 per parcel, and ends with a
 * record 99. The Tof functions bring values to their widths, and TTofDatei writes and counts the
 * lines. Failures inside the loop are thrown, so one catch block discards the file; it is taken
 * over only after record 99. TransferTof sends it, followed by ENDE.DAT.
 */
#include "shipping/UTofExport.h"

#include "base/Msgdlg.h"
#include "base/NV_Dateien.h"
#include "base/NV_Datum.h"
#include "data/AllgFunktionen.h"
#include "data/Globals.h"
#include "data/KurierCodes.h"
#include "data/SqlAdapt.h"
#include "data/TDM.h"
#include "platform/db/Dataset.h"
#include "platform/text/Codepage.h"
#include "records/Kuriere.h"
#include "records/VorgangRec.h"
#include "shipping/ExportDatei.h"
#include "shipping/PartnerExport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cmath>

// Zeros go on the left: 7 in width 3 gives "007". A longer number loses its last digits, 1234
// gives "123", so the columns behind it do not shift.
QString TofN(qint64 Zahl, int Breite)
{
    const QString t = QString::number(Zahl);
    return t.size() >= Breite ? t.left(Breite) : t.rightJustified(Breite, QLatin1Char('0'));
}

// Two decimals without a point: 22.23 in width 7 gives "0002223". It rounds first because the cast
// to qint64 cuts off, and a double need not hold 22.23 * 100 as exactly 2223.
QString TofC(double Betrag, int Breite) { return TofN(qint64(std::nearbyint(Betrag * 100.0)), Breite); }

QString TofA(const QString &Text, int Breite)
{
    // PartnerText runs first, so the width applies to its result; the true cuts what is too long.
    return PartnerText(Text).leftJustified(Breite, QLatin1Char(' '), true);
}

QString TofDatum(const QDate &Datum)
{
    // 5 March 2031 becomes "310305".
    return QString::asprintf("%02d%02d%02d", Datum.year() % 100, Datum.month(), Datum.day());
}

// Zeros go on the right here: "1234" becomes "123400000" and an empty setting nine zeros. A longer
// number throws, since cutting it would give a different customer number.
QString TofKundenNr(const QString &Einstellung)
{
    const QString t = Einstellung.trimmed();
    if (t.size() > 9)
        throw ETofFeld(QString::fromUtf8("Die trans-o-flex Kundennummer \"%1\" hat mehr als 9 Zeichen.").arg(t));
    return t.leftJustified(9, QLatin1Char('0'));
}

namespace {

QString Leer(int n) { return QString(n, QLatin1Char(' ')); }

// Refers to the caller's file and run, so it must not outlive them.
struct TTofDatei {
    TNeueExportDatei &Datei;
    TPartnerLauf &Lauf;
    int Zeilen = 0;
    void Schreibe(const QString &Satz)
    {
        int Fehlercode = 0;
        // ZeilenPruefung is optional and gets the number of the coming line, starting at 1. When
        // it refuses, nothing is written and the message shows code 0.
        if ((Lauf.ZeilenPruefung && !Lauf.ZeilenPruefung(Zeilen + 1)) ||
            !Datei.Schreibe(ToCp1252(Satz) + "\r\n", Fehlercode))
            throw ETofFeld(QString::fromUtf8("Fehler beim Schreiben (trans-o-flex).\r\nFehler Code : ") +
                           QString::number(Fehlercode));
        ++Zeilen;
    }
};

} // namespace

bool ExportTof(TPartnerLauf &L, TQuery &Q, bool Senden)
{
    const QString Pfad = QDir(ToServerTrans).filePath(QStringLiteral("TOF.DFU"));
    const QString Fehlerkopf = QString::fromUtf8("Probleme beim Erstellen der Schnittstellendatei für Trans-o-flex:\r\n");
    QDir().mkpath(ToServerTrans);
    TNeueExportDatei F(Pfad);
    int Fehlercode = 0;
    if (!F.Oeffne(Fehlercode)) {
        ShowMessageBox(Fehlerkopf + QString::fromUtf8("Fehler beim Zugriff\r\nFehler Code : ") +
                           QString::number(Fehlercode),
                       mtError, mbCancel);
        return false;
    }
    const QString Datum = TofDatum(Heute());
    const QDate Morgen = Heute().addDays(1);
    TTofDatei D{F, L};
    bool Erfolg = false;
    try {
        // Read inside the try block, so that a customer number that is too long also discards the
        // opened file.
        const QString Kunde1 = TofKundenNr(DM->GetSettingExtWert(KurierTrans, 1));
        QString Kunde10;
        // Declared outside the loop because record 99 uses it too; an empty query leaves it blank.
        QChar Marke = QLatin1Char(' ');
        for (Q.First(); !Q.Eof(); Q.Next()) {
            // Handles waiting window events, so that a cancel can arrive before Weiter is asked.
            QCoreApplication::processEvents();
            if (!L.Weiter())
                throw ETofFeld(QStringLiteral("Operation abgebrochen"));
            L.Zaehle(Q.FieldByName("Anzahl").AsInteger());
            TVorgang V;
            if (!DM->GetTVorgang(Q, V))
                throw ETofFeld(QStringLiteral("Operation abgebrochen"));
            const bool Fremd = IstFremdAuftrag(V.SendArtNr, V.FaNr);
            const bool Inland = V.LiefLand.trimmed() == QLatin1String("D");
            QString Kunde = Kunde1;
            if (!Inland) {
                // Read at the first delivery outside D and then kept; a run with inland deliveries
                // only never needs setting 10.
                if (Kunde10.isEmpty())
                    Kunde10 = TofKundenNr(DM->GetSettingExtWert(KurierTrans, 10));
                Kunde = Kunde10;
                Marke = QLatin1Char('E');
            } else if (Fremd && V.Land.trimmed() != QLatin1String("D")) {
                Marke = QLatin1Char('I');
            } else {
                Marke = QLatin1Char(' ');
            }
            const QString KurzNr = RightStrTrim(V.AuftrNr, 8);
            // 24 characters: customer number 9, date 6, two blanks, mark 1 and six of KurzNr from
            // its third on, 345678 of 12345678. With the two digits from Satz that makes 26, and
            // the records below fill up to 128, so a changed width must be balanced within its
            // record.
            const QString Kopf12 = Kunde + Datum + "  " + Marke + KurzNr.mid(2, 6).leftJustified(6, QLatin1Char(' '), true);
            const auto Satz = [&](int Art) { return TofN(Art, 2) + Kopf12; };

            // For a Fremd order, records 11 and 12 carry the pick-up side instead of the delivery
            // side.
            D.Schreibe(Satz(11) + "1" + TofA(Fremd ? V.AbholName : V.LiefName, 30) +
                       TofA(Fremd ? V.Ansprech : V.LiefAnsprech, 30) + Leer(30) + Leer(11));
            const QString Plz = Fremd ? V.PLZ : V.LiefPlz, Ort = Fremd ? V.Ort : V.LiefOrt;
            D.Schreibe(Satz(12) + TofA(Fremd ? V.AbholAnweisung : V.LiefAnweisung, 30) +
                       TofA(Fremd ? V.Adresse : V.LiefAdr, 30) + Leer(5) + TofA(Fremd ? V.Land : V.LiefLand, 3) +
                       TofA(GetPlzZiffernTeil(Plz, Ort), 5) + TofA(GetPlzOrtTeil(Plz, Ort), 25) + Leer(4));

            double Gewicht = V.Gewicht, Wert = 0.0;
            int Stunde = V.LiefZeitBis;
            // One character wide: the first of the product code, or N when the code is empty.
            const QString Produkt = GetKurierProduktCode(KurierTrans, V.SendArtNr, Gewicht, Stunde, Wert,
                                                         V.LiefDatAv.date(), V.LiefLand, V.Anzahl, 0, V.LaengeCM,
                                                         V.BreiteCM, V.HoeheCM)
                                        .left(1)
                                        .leftJustified(1, QLatin1Char('N'));
            const QChar Samstag = V.Art2 == 1 ? QLatin1Char('S')
                                  : (V.Art2 == 6 || V.Art2 == 7) ? QLatin1Char('W') : QLatin1Char(' ');
            // The order of the tests counts: RechEmpf gives 4 even abroad, then inland 0, an EU
            // country 5 and the rest 1.
            const QChar Fracht = V.RechEmpf ? QLatin1Char('4')
                                 : Inland ? QLatin1Char('0')
                                 : DM->IstEULand(V.LiefLand) ? QLatin1Char('5') : QLatin1Char('1');
            // a delivery day after tomorrow is written, today and tomorrow are "000000"
            const QString Termin = V.LiefDatAv.isValid() && V.LiefDatAv.date() > Morgen ? TofDatum(V.LiefDatAv.date())
                                                                                        : QStringLiteral("000000");
            // Two parcels with a weight of 12.5 give "002" and "0001250". Bit 2048 of
            // Sonderleistung sets the 3 behind NNPreis.
            D.Schreibe(Satz(13) + "00" + " " + " " + TofN(V.Anzahl, 3) + TofC(V.Gewicht, 7) +
                       (Fremd ? QStringLiteral("A") : QStringLiteral(" ")) + "N" + Produkt + "N" + Samstag + Fracht +
                       Termin + "0000" + TofC(V.NNPreis, 9) + ((V.Sonderleistung & 2048) ? "3" : "0") + Leer(3) +
                       Leer(1) + "0" + "00" + "0" + "00" + "0" + "00" + TofA(KurzNr, 15) + Leer(11) + "000000000" +
                       Leer(3) + Leer(11));

            PackStueckArray Talons;
            DM->GetTalons(Talons, KurierTrans, V.AuftrNr, GetKurierAuftrNr(KurierTrans, 0, V.AuftrNr), V.LiefLand,
                          V.LiefPlz, V.Anzahl, V.Gewicht);
            for (int i = 1; i <= V.Anzahl; ++i) {
                // One missing entry stops the whole export, not just this order.
                if (i > Talons.size())
                    throw ETofFeld(QString::fromUtf8("Für Paket %1 des Auftrags %2 gibt es keinen Talon.")
                                       .arg(i)
                                       .arg(V.AuftrNr));
                const PackStueckRec &P = Talons[i - 1];
                // The dashes go before the width is applied: 12345-033203-000020-49-79822 then
                // fills the 24 places exactly.
                D.Schreibe(Satz(14) + " " + "0" + TofA(QString(P.Text).remove(QLatin1Char('-')), 24) + " " +
                           Leer(16) + "000000000000" + Leer(39) + "0" + TofC(P.Gewicht, 7));
            }
            L.Schritte();
        }
        const QString Ende = (TofN(99, 2) + Kunde1 + Datum + "  " + Marke).left(20);
        // The line count includes this record: after one order with two parcels 5 lines are
        // written and "000006" is reported.
        D.Schreibe(Ende + "000000" + TofN(D.Zeilen + 1, 6) + TofN(L.Sendungen, 6) + Leer(90));
        if (!F.Uebernimm(Fehlercode))
            throw ETofFeld(QString::fromUtf8("Fehler beim Schreiben (trans-o-flex).\r\nFehler Code : ") +
                           QString::number(Fehlercode));
        Erfolg = true;
    } catch (const std::exception &e) {
        F.Verwirf();
        ShowMessageBox(Fehlerkopf + QString::fromUtf8(e.what()), mtError, mbCancel);
    }
    if (!Erfolg)
        return false;
    // A failed upload makes the result false, but the finished TOF.DFU is not removed here.
    return Senden ? TransferTof(Pfad) : true;
}

bool TransferTof(const QString &Datei)
{
    const QString Ende = QDir(GetTempPfad()).filePath(QStringLiteral("ENDE.DAT"));
    {
        // The inner block closes the file, so its single form feed is written out before the
        // upload reads it.
        QFile F(Ende);
        if (F.open(QIODevice::WriteOnly | QIODevice::Truncate))
            F.write("\f");
    }
    bool Ok = false;
    try {
        if (!PartnerDienste.FtpUpload)
            throw ETofFeld(QString::fromUtf8("Die FTP-Übertragung ist nicht verfügbar."));
        const auto S = [](int n) { return DM->GetSettingExtWert(KurierTrans, n); };
        const QString RasEintrag = S(2).trimmed(), RasPasswort = S(4), Host = S(5), Ordner = S(6), User = S(7),
                      Passwort = S(8);
        const auto Senden = [&](const QString &Pfad) {
            return PartnerDienste.FtpUpload(Pfad, true, QString::fromUtf8("Sendungen werden nach trans-o-flex exportiert"),
                                            QStringLiteral("trans-o-flex"), Host, Ordner, QFileInfo(Pfad).fileName(),
                                            User, Passwort, false, false, !RasEintrag.isEmpty(), RasEintrag,
                                            RasPasswort);
        };
        // ENDE.DAT goes second and is not sent when the data file failed.
        Ok = Senden(Datei) && Senden(Ende);
    } catch (const std::exception &e) {
        ShowMessageBox(QString::fromUtf8("Fehler beim Transfer zu trans-o-flex:\r\n") + QString::fromUtf8(e.what()),
                       mtError, mbCancel);
        Ok = false;
    }
    // Reached after success, failure and a caught exception alike, so the temporary file does not
    // stay behind.
    QFile::remove(Ende);
    return Ok;
}
