#include "data/PickupZeile.h"

#include "base/NV_Datum.h"
#include "data/AllgFunktionen.h"
#include "records/VorgangRec.h"

#include <QFileInfo>
#include <QTime>

QString NextFeld(QString &Zeile)
{
    const qsizetype i = Zeile.indexOf(QLatin1Char(';'));
    QString Feld;
    if (i < 0) {
        Feld = Zeile;
        Zeile.clear();
    } else {
        Feld = Zeile.left(i);
        Zeile.remove(0, i + 1);
    }
    return Feld;
}

int NextInt(QString &Zeile)
{
    bool Ok = false;
    const int Wert = NextFeld(Zeile).trimmed().toInt(&Ok);
    return Ok ? Wert : 0;
}

double NextFloat(QString &Zeile)
{
    QString t = NextFeld(Zeile).trimmed();
    // the sender writes a comma; a point reads as well
    if (t.count(QLatin1Char(',')) + t.count(QLatin1Char('.')) > 1)
        return 0;
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool Ok = false;
    const double Wert = t.toDouble(&Ok);
    return Ok && std::isfinite(Wert) ? Wert : 0;
}

QDateTime NextDatum(QString &Zeile, bool MitZeit)
{
    const QString t = NextFeld(Zeile).trimmed();
    const QString DatumText = t.section(QLatin1Char(' '), 0, 0);
    QDate d = QDate::fromString(DatumText, QStringLiteral("dd.MM.yyyy"));
    if (!d.isValid())
        d = QDate::fromString(DatumText, QStringLiteral("d.M.yyyy"));
    if (!d.isValid())
        return QDateTime();
    QTime z(0, 0);
    const QString ZeitText = t.section(QLatin1Char(' '), 1).trimmed();
    if (MitZeit && !ZeitText.isEmpty()) {
        // a date alone is midnight; a time that is none spoils the field
        z = QTime::fromString(ZeitText, QStringLiteral("h:m:s"));
        if (!z.isValid())
            z = QTime::fromString(ZeitText, QStringLiteral("h:m"));
        if (!z.isValid())
            return QDateTime();
    }
    return QDateTime(d, z);
}

namespace {

QString Text(QString &Zeile, int Max = -1)
{
    const QString t = NextFeld(Zeile);
    return Max < 0 ? t : t.left(Max);
}

bool Flag(QString &Zeile)
{
    return NextInt(Zeile) != 0;
}

} // namespace

bool ParsePickupVorgang(TVorgang &V, QString &Zeile, bool AusKundenmodul)
{
    namespace B = VorgangBreiten;
    V = TVorgang();
    QString &z = Zeile;
    V.AuftrNr = Text(z, B::AuftrNr);
    V.RechNr = Text(z, B::RechNr);
    if (AusKundenmodul)
        V.FaNr = NextInt(z);
    else
        NextFeld(z);
    V.FaName = Text(z, B::FaName);
    V.AuftrDat = NextDatum(z, false);
    V.RechDat = NextDatum(z, false);
    V.RechEmpf = Flag(z);
    V.MaNr = NextInt(z);
    V.MaNr1 = NextInt(z);
    V.LiefName = Text(z, B::LiefName);
    V.LiefAnsprech = Text(z, B::LiefAnsprech);
    V.LiefAdr = Text(z, B::LiefAdr);
    V.LiefLand = Text(z);
    V.LiefPlz = Text(z);
    V.LiefOrt = Text(z);
    V.LiefDatAv = NextDatum(z, false);
    V.LiefZeitVon = NextInt(z);
    V.LiefZeitBis = NextInt(z);
    V.LiefTel = Text(z, B::LiefTel);
    V.ZahlEing = NextDatum(z, false);
    V.SendArtNr = NextInt(z);
    V.HandPreis = NextFloat(z);
    V.Sonderleistung = NextInt(z);
    V.WarteDM = NextFloat(z);
    V.Rech_Gedruckt = Flag(z);
    V.Waehrung = NextInt(z);
    V.U_Faktor = NextInt(z);
    V.GrundDM = NextFloat(z);
    V.GewichtDM = NextFloat(z);
    V.TerminDM = NextFloat(z);
    V.SonderDM = NextFloat(z);
    V.SpaetDM = NextFloat(z);
    V.VSummeDM = NextFloat(z);
    V.RabattDM = NextFloat(z);
    V.MwSatz = NextFloat(z);
    V.ProjektNr = Text(z, B::ProjektNr);
    V.Gewicht = NextFloat(z);
    V.Anzahl = NextInt(z);
    V.Einzel = Flag(z);
    V.EigenesGebiet = Flag(z);
    V.CLZeit = Text(z, B::CLZeit);
    V.Bemerkung = Text(z, B::Bemerkung);
    V.LiefAnweisung = Text(z, B::LiefAnweisung);
    V.LiefStation = NextInt(z);
    V.TxLiefStation = Text(z);
    V.SonderZ1 = NextInt(z);
    V.SonderZ2 = NextInt(z);
    V.Art1 = NextInt(z);
    V.Art2 = NextInt(z);
    V.WWPreis = NextFloat(z);
    V.NNPreis = NextFloat(z);
    V.AuftrStation = NextInt(z);
    V.Tour = NextInt(z);
    V.Zusatz1 = NextInt(z);
    V.Zusatz2 = NextDatum(z, true);
    V.LieferKundenNr = NextInt(z);
    V.Zusatz3 = NextInt(z);
    V.AbholName = Text(z, B::AbholName);
    V.Ansprech = Text(z, B::Ansprech);
    V.Adresse = Text(z, B::Adresse);
    V.Land = Text(z);
    V.PLZ = Text(z);
    V.Ort = Text(z);
    V.DatumAv = NextDatum(z, false);
    V.ZeitVon = NextInt(z);
    V.ZeitBis = NextInt(z);
    V.QOVStation = NextInt(z);
    V.TxAbholStation = Text(z);
    V.AbholTel = Text(z, B::AbholTel);
    V.AbholAnweisung = Text(z, B::AbholAnweisung);
    V.ReplId = NextInt(z);
    V.SubModId = NextInt(z);
    V.KdModId = NextInt(z);
    V.NNErhalten = NextInt(z);
    V.VolGew = NextFloat(z);
    V.LaengeCM = NextInt(z);
    V.BreiteCM = NextInt(z);
    V.HoeheCM = NextInt(z);
    V.GefahrDM = NextFloat(z);
    V.WarenDM = NextFloat(z);
    V.NNWaehrung = Text(z, B::NNWaehrung);
    V.NNZahlArt = NextInt(z);
    V.UserName = Text(z, B::UserName);
    V.UserTime = NextDatum(z, true);
    V.Storno = NextInt(z);
    V.KurierId = NextInt(z);
    V.AbholKurier = NextInt(z);
    V.Art2DM = NextFloat(z);
    V.TierWW = NextFloat(z);
    V.SonderExt = NextInt(z);
    V.km = NextInt(z);
    V.kmPreis = NextFloat(z);
    V.DirektPreis = NextFloat(z);
    V.DirektKfz = NextInt(z);
    V.EKPreis = NextFloat(z);
    V.AustauschVsNr = Text(z);
    V.AuftragStatus = NextInt(z);
    V.RefAuftragNr = Text(z);
    V.AbholName3 = Text(z);
    V.AbholHausNr = Text(z);
    V.LiefName3 = Text(z);
    V.LiefHausNr = Text(z);
    V.VersionsInfo = Text(z);
    V.Zusatz4 = NextInt(z);

    V.HubProduktID = V.SendArtNr;
    if (AusKundenmodul) {
        V.SonderZ2 = 1;
    } else {
        V.FaNr = 99000 + V.AuftrStation;
        V.SonderZ2 = 0;
    }
    return true;
}

QString MakePickupDateiName(const QString &AuftrNr, int Station, int Version, bool AusKundenmodul)
{
    QString Name = FmtZahl4(Station) + AuftrNr + Jetzt().toString(QStringLiteral("yyyyMMddhhmmss"));
    if (Version > 0)
        Name += QStringLiteral("V") + QStringLiteral("%1").arg(Version, 4, 10, QLatin1Char('0'));
    return Name + (AusKundenmodul ? QStringLiteral(".pickupkmod") : QStringLiteral(".pickup"));
}

int GetPickupDateiVersion(const QString &Datei)
{
    const QString Name = QFileInfo(Datei).fileName();
    const qsizetype V = Name.indexOf(QLatin1Char('V'));
    if (V < 0)
        return 0;
    bool Ok = false;
    const int Wert = Name.mid(V + 1, 4).toInt(&Ok);
    return Ok ? Wert : 0;
}

int GetStationAusPickupDatei(const QString &Datei)
{
    return GetPickupDateiVersion(Datei);
}
