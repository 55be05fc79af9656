#include "exchange/pickup/UPickupDatei.h"

#include "base/Msgdlg.h"
#include "base/NV_Datum.h"
#include "data/AllgFunktionen.h"
#include "data/Globals.h"
#include "data/PickupZeile.h"
#include "data/SettingsTabelle.h"
#include "data/TDM.h"
#include "exchange/pickup/UAbholAuftrag.h"
#include "exchange/channels/NVIndyHttpForm.h"
#include "exchange/channels/UFtpTransfer.h"
#include "exchange/channels/UNVFtpTransfer.h"
#include "exchange/hub/TransferServer.h"
#include "platform/ini/IniFile.h"
#include "platform/text/Codepage.h"
#include "records/VorgangRec.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>
#include <cmath>

namespace {

// The fields of one line, each ended by ";".
class TFelder {
public:
    void Text(const QString &T)
    {
        QString t = T;
        t.replace(QLatin1Char(';'), QLatin1Char(','));
        t.replace(QLatin1String("\r\n"), QLatin1String(" "));
        t.replace(QLatin1Char('\r'), QLatin1Char(' '));
        t.replace(QLatin1Char('\n'), QLatin1Char(' '));
        Roh(t);
    }
    void Int(qint64 n) { Roh(QString::number(n)); }
    void Flag(bool b) { Roh(b ? QStringLiteral("1") : QStringLiteral("0")); }
    // the shortest form with a decimal comma, "19" for a whole number
    void Dec(double d)
    {
        QString t = QString::number(d, 'g', QLocale::FloatingPointShortest);
        t.replace(QLatin1Char('.'), QLatin1Char(','));
        Roh(t);
    }
    void Datum(const QDateTime &d) { Roh(d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString()); }
    void DatumZeit(const QDateTime &d)
    {
        Roh(d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")) : QString());
    }
    void Roh(const QString &t) { FZeile += t + QLatin1Char(';'); }
    const QString &Zeile() const { return FZeile; }

private:
    QString FZeile;
};

QString Wert(const QString &W)
{
    return QString::fromLatin1(ToCp1252(W).toPercentEncoding());
}

QString Gewicht1(double g)
{
    return QLocale(QLocale::German).toString(g, 'f', 1);
}

} // namespace

QString PickupZeile(const TVorgang &V, bool AusKundenmodul)
{
    TFelder F;
    F.Text(V.AuftrNr);
    F.Text(V.RechNr);
    F.Int(AusKundenmodul ? V.FaNr : 99000 + V.AuftrStation);
    F.Text(SettingName);
    F.Datum(V.AuftrDat);
    F.Datum(V.RechDat);
    F.Flag(V.RechEmpf);
    F.Int(V.MaNr);
    F.Int(V.MaNr1);
    F.Text(V.LiefName);
    F.Text(V.LiefAnsprech);
    F.Text(V.LiefAdr);
    F.Text(V.LiefLand);
    F.Text(V.LiefPlz);
    F.Text(V.LiefOrt);
    F.Datum(V.LiefDatAv);
    F.Int(V.LiefZeitVon);
    F.Int(V.LiefZeitBis);
    F.Text(V.LiefTel);
    F.Datum(V.ZahlEing);
    F.Int(V.SendArtNr & ~0x8000);
    F.Roh(QStringLiteral("-1")); // no manual price: the receiving station prices the order
    F.Int(V.Sonderleistung);
    F.Roh(QStringLiteral("0"));
    F.Flag(V.Rech_Gedruckt);
    F.Int(V.Waehrung);
    F.Int(V.U_Faktor);
    for (int i = 0; i < 7; ++i) // GrundDM to RabattDM
        F.Roh(QStringLiteral("0"));
    F.Dec(V.MwSatz);
    F.Text(V.ProjektNr);
    F.Dec(V.Gewicht);
    F.Int(V.Anzahl);
    F.Flag(V.Einzel);
    F.Flag(V.EigenesGebiet);
    F.Text(V.CLZeit);
    F.Text(V.Bemerkung);
    F.Text(V.LiefAnweisung);
    F.Int(V.LiefStation);
    F.Text(V.TxLiefStation);
    F.Int(V.SonderZ1);
    F.Int(V.SonderZ2);
    F.Int(V.Art1);
    F.Int(V.Art2);
    F.Roh(QStringLiteral("0")); // WWPreis
    F.Roh(QStringLiteral("0")); // NNPreis
    F.Int(V.AuftrStation);
    F.Int(V.Tour);
    F.Int(V.Zusatz1);
    F.DatumZeit(V.Zusatz2);
    F.Int(V.LieferKundenNr);
    F.Int(V.Zusatz3);
    F.Text(V.AbholName);
    F.Text(V.Ansprech);
    F.Text(V.Adresse);
    F.Text(V.Land);
    F.Text(V.PLZ);
    F.Text(V.Ort);
    F.Datum(V.DatumAv);
    F.Int(V.ZeitVon);
    F.Int(V.ZeitBis);
    F.Int(V.QOVStation);
    F.Text(V.TxAbholStation);
    F.Text(V.AbholTel);
    F.Text(V.AbholAnweisung);
    F.Int(V.ReplId);
    F.Int(V.SubModId);
    F.Int(V.KdModId);
    F.Int(V.NNErhalten);
    F.Dec(V.VolGew);
    F.Int(V.LaengeCM);
    F.Int(V.BreiteCM);
    F.Int(V.HoeheCM);
    F.Roh(QStringLiteral("0")); // GefahrDM
    F.Roh(QStringLiteral("0")); // WarenDM
    F.Text(V.NNWaehrung);
    F.Int(V.NNZahlArt);
    F.Text(V.UserName);
    F.DatumZeit(V.UserTime);
    F.Int(V.Storno);
    F.Int(V.KurierId);
    F.Int(V.AbholKurier);
    F.Roh(QStringLiteral("0")); // Art2DM
    F.Roh(QStringLiteral("0")); // TierWW
    F.Int(V.SonderExt);
    F.Int(V.km);
    F.Dec(V.kmPreis);
    F.Dec(V.DirektPreis);
    F.Int(V.DirektKfz);
    F.Dec(V.EKPreis);
    F.Text(V.AustauschVsNr);
    F.Int(V.AuftragStatus);
    F.Text(V.RefAuftragNr);
    F.Text(V.AbholName3);
    F.Text(V.AbholHausNr);
    F.Text(V.LiefName3);
    F.Text(V.LiefHausNr);
    F.Text(V.VersionsInfo);
    F.Int(V.Zusatz4);
    // one group per parcel that has a parcel row
    for (int n = 1; n <= V.Anzahl; ++n) {
        PaketInfoRec P;
        if (!DM->GetPaketInfo(P, V.AuftrNr, n))
            continue;
        F.Int(n);
        F.Text(P.RefPaketNr);
        F.Dec(P.Gewicht);
        for (int m : {P.LaengeCM, P.BreiteCM, P.HoeheCM, P.LaengeIst, P.BreiteIst, P.HoeheIst})
            F.Int(m);
    }
    return F.Zeile();
}

bool WritePickupDatei(const TVorgang &V, const QString &Datei, bool AusKundenmodul)
{
    QString Fehler;
    try {
        QSaveFile F(Datei);
        if (!F.open(QIODevice::WriteOnly))
            Fehler = F.errorString();
        else {
            F.write(ToCp1252(PickupZeile(V, AusKundenmodul) + QStringLiteral("\r\n")));
            if (!F.commit())
                Fehler = F.errorString();
        }
    } catch (const std::exception &E) {
        Fehler = QString::fromUtf8(E.what());
    }
    if (Fehler.isEmpty())
        return true;
    ShowMessageBox(QStringLiteral("Fehler beim Erstellen der Schnittstellendatei:\r\n") + Fehler, mtError, mbCancel);
    return false;
}

bool CallAbholerScript(const QString &Dateiname)
{
    const QString Url = HubUrl(HubHost + QStringLiteral("/") + HubOrdner) + QStringLiteral("/abholer.php?pfad=")
                        + Wert(FtpEingangOrdner + QStringLiteral("/")) + QStringLiteral("&abholer=") + Wert(Dateiname);
    QString Antwort;
    if (ProxyAuthentifizierung) {
        if (!HttpGetText(Url, QStringLiteral("Pickup wird verarbeitet"), Antwort, true, ProxyUser, ProxyPasswort,
                         ProxyIP, ProxyHttpPortZahl(ProxyHTTPPort)))
            return false;
    } else if (!HttpGetPlain(Url, Antwort)) {
        return false;
    }
    return Antwort.contains(QLatin1String("Erfolgreich"));
}

bool SendPickupAuftrag(const TVorgang &Vorgang)
{
    TVorgang V = Vorgang;
    V.SendArtNr &= ~0x8000;
    QString RasEintrag;
    {
        TIniFile Ini(IniDateiName);
        if (Ini.ReadBool(QStringLiteral("Ras"), QStringLiteral("RASAktiv"), false))
            RasEintrag = Ini.ReadString(QStringLiteral("Ras"), QStringLiteral("RasName"), QString());
    }
    const QString Name = MakePickupDateiName(V.AuftrNr, V.QOVStation, 2, false);
    const QString Datei = DatenVerzeichnis + Name;
    if (!WritePickupDatei(V, Datei, false)) {
        ShowMessageBox(QStringLiteral("Fehler beim Erstellen der Schnittstellendatei"), mtError, mbCancel);
        return false;
    }
    bool Hochgeladen;
    if (IstUploadHttp())
        Hochgeladen = FtpUploadDatei(Datei, true, QStringLiteral("Upload Pickup"), QStringLiteral("Wendrel Server"),
                                     FtpHost, FtpOrdner, Name, FtpUser, FtpKennwort, true, true, false, QString(),
                                     QString(), QString(), false, ProxyAktiv ? ProxyIP : QString(),
                                     ProxyAktiv ? ProxyUser : QString(), ProxyAktiv ? ProxyPasswort : QString(),
                                     ProxyFTPPort.trimmed().toInt());
    else
        Hochgeladen = FtpTransferDatei(Datei, true, QStringLiteral("Pickup-Auftrag wird übertragen"),
                                       QStringLiteral("HUB-Server"), RasEintrag, QString(), QString(), FtpHost,
                                       FtpOrdner, FtpUser, FtpKennwort, false);
    // a new send writes a new file
    QFile::remove(Datei);
    if (!Hochgeladen) {
        ShowMessageBox(QStringLiteral("Fehler beim Upload der Schnittstellendatei"), mtError, mbCancel);
        return false;
    }
    if (!CallAbholerScript(Name)) {
        ShowMessageBox(QStringLiteral("Fehler beim Aufruf des PHP-Scripts"), mtError, mbCancel);
        return false;
    }
    return true;
}

bool PickupDatenGeaendert(const TVorgang &Neu, const TVorgang &Alt)
{
    return Neu.AbholName != Alt.AbholName || Neu.Ansprech != Alt.Ansprech || Neu.Adresse != Alt.Adresse
           || Neu.Land != Alt.Land || Neu.PLZ != Alt.PLZ || Neu.Ort != Alt.Ort || Neu.DatumAv != Alt.DatumAv
           || Neu.ZeitVon != Alt.ZeitVon || Neu.ZeitBis != Alt.ZeitBis || Neu.AbholTel != Alt.AbholTel
           || Neu.AbholAnweisung != Alt.AbholAnweisung || Neu.LiefDatAv != Alt.LiefDatAv
           || Neu.LiefZeitVon != Alt.LiefZeitVon || Neu.LiefZeitBis != Alt.LiefZeitBis;
}

bool ImportPickupZeile(const QString &Zeile, int Version, bool AusKundenmodul)
{
    try {
        // the quote characters and the euro sign of a received line become "_"
        QString Rest = Zeile;
        for (QChar &c : Rest) {
            const char16_t u = c.unicode();
            if (u == 0x60 || u == 0xB4 || u == u'"' || u == u'\'' || u == u'*' || u == 0x20AC || u == 0x80)
                c = QLatin1Char('_');
        }
        TVorgang V;
        DM->ClearTVorgang(V);
        if (!ParsePickupVorgang(V, Rest, AusKundenmodul))
            throw std::runtime_error("Die Zeile kann nicht gelesen werden.");
        // no order, parcel row or label beyond what the parcel barcode can number
        if (V.Anzahl > MaxPaketAnzahl)
            throw std::runtime_error(QStringLiteral("Der Auftrag %1 nennt %2 Pakete; ein Auftrag kann höchstens %3 "
                                                    "Pakete haben.")
                                         .arg(V.AuftrNr)
                                         .arg(V.Anzahl)
                                         .arg(MaxPaketAnzahl)
                                         .toStdString());
        if (V.MwSatz != SettingMWST)
            V.MwSatz = SettingMWST;
        if (V.LiefStation == V.QOVStation) {
            ShowMessageBox(QStringLiteral("Achtung !\r\nBitte prüfen Sie die Lieferstation !!"), mtInformation, mbOK);
            int Tour = 0;
            V.LiefStation = DM->GetLiefStation(V.LiefLand, V.LiefPlz, Tour);
        }
        if (!AusKundenmodul) {
            V.FaNr = 99000 + V.AuftrStation;
            V.AuftrDat = V.DatumAv;
        }
        TVorgang Alt;
        const bool Vorhanden = DM->LoadTVorgang(V.AuftrNr, Alt);
        bool Geaendert = false;
        if (Vorhanden) {
            Geaendert = PickupDatenGeaendert(V, Alt);
            QStringList Aenderungen;
            if (V.Gewicht != Alt.Gewicht)
                Aenderungen << QStringLiteral("Das Gewicht hat sich von ") + Gewicht1(Alt.Gewicht)
                                   + QStringLiteral(" auf ") + Gewicht1(V.Gewicht) + QStringLiteral(" geändert.");
            if (V.Anzahl != Alt.Anzahl)
                Aenderungen << QStringLiteral("Aus ") + QString::number(Alt.Anzahl) + QStringLiteral(" Paket(en) wurde(n) ")
                                   + QString::number(V.Anzahl) + QStringLiteral(" Paket(e).");
            if (V.LiefLand != Alt.LiefLand || V.LiefPlz != Alt.LiefPlz)
                Aenderungen << QStringLiteral("Die Destination hat sich von ") + Alt.LiefLand + QStringLiteral("-")
                                   + Alt.LiefPlz + QStringLiteral(" auf ") + V.LiefLand + QStringLiteral("-")
                                   + V.LiefPlz + QStringLiteral(" geändert.");
            ShowMessageBox(QStringLiteral("Der Auftrag ") + V.AuftrNr + QStringLiteral(" ist bereits vorhanden.\r\n")
                               + Aenderungen.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")
                               + QStringLiteral("Bitte prüfen Sie die Angaben dazu !"),
                           mtInformation, mbOK);
            if (DM->ThisScanExists(1, V.AuftrNr))
                ShowMessageBox(QStringLiteral("Bitte drucken Sie gegebenenfalls ein neues Label"), mtInformation, mbOK);
            DM->BerechneVorgangPreis(V, 1, true, false, true);
        } else {
            if (V.DatumAv.isValid() && Heute() > V.DatumAv.date()
                && ShowMessageBox(QStringLiteral("Dieser Auftrag sollte schon am ")
                                      + V.DatumAv.toString(QStringLiteral("dd.MM.yyyy"))
                                      + QStringLiteral(" abgeholt werden.\r\nMöchten Sie ihn trotzdem einlesen ?"),
                                  mtConfirmation, mbYes | mbNo | mbCancel)
                       != mrYes)
                return true;
            DM->LetzterAuftragAngelegt = false;
            DM->BerechneVorgangPreis(V, 2, true, false, true);
            if (!DM->LetzterAuftragAngelegt)
                throw std::runtime_error("Der Auftrag konnte nicht angelegt werden.");
        }
        // the parcels of the order
        while (Rest.size() >= 5) {
            PaketInfoRec P;
            P.AuftrNr = V.AuftrNr;
            P.PaketNr = NextInt(Rest);
            P.RefPaketNr = NextFeld(Rest);
            if (Version >= 2)
                P.Gewicht = NextFloat(Rest);
            P.LaengeCM = NextInt(Rest);
            P.BreiteCM = NextInt(Rest);
            P.HoeheCM = NextInt(Rest);
            P.LaengeIst = NextInt(Rest);
            P.BreiteIst = NextInt(Rest);
            P.HoeheIst = NextInt(Rest);
            if (P.PaketNr >= 1)
                DM->SchreibePaketInfo(P, true, false, false);
        }
        if (!Vorhanden) {
            if (!(AusKundenmodul && V.EigenesGebiet))
                DM->MakeAbholAnfahrt(V);
        } else if (Geaendert && OptPickupanzeige) {
            DruckeAbholAuftrag(V.AuftrNr, true);
        }
        return true;
    } catch (const EDatabaseError &E) {
        ShowMessageBox(QStringLiteral("Fehler beim Import des Pickups:") + E.Message(), mtError, mbCancel);
    } catch (const std::exception &E) {
        ShowMessageBox(QStringLiteral("Fehler beim Import des Pickups:") + QString::fromUtf8(E.what()), mtError,
                       mbCancel);
    }
    return false;
}
