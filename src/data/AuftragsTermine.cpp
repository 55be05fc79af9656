#include "data/AuftragsTermine.h"

#include "base/Msgdlg.h"
#include "base/NV_Feiertage.h"
#include "data/SqlAdapt.h"

#include <exception>

namespace {

bool IstSamstag(const QDateTime &d) { return d.date().dayOfWeek() == Qt::Saturday; }
bool IstSonntag(const QDateTime &d) { return d.date().dayOfWeek() == Qt::Sunday; }
bool IstSamstag(const QDate &d) { return d.dayOfWeek() == Qt::Saturday; }
bool IstSonntag(const QDate &d) { return d.dayOfWeek() == Qt::Sunday; }

// Dates compare by their day; a date moved on keeps its time of day.
void Mindestens(QDateTime &Datum, const QDate &Tag)
{
    if (!Datum.isValid())
        Datum = QDateTime(Tag, QTime(0, 0));
    else if (Datum.date() < Tag)
        Datum.setDate(Tag);
}

// The product of the return leg: pick-ups and deliveries turned round.
int UmgedrehtesProdukt(int Produkt)
{
    switch (Produkt) {
    case 0: return 1;
    case 1: return 0;
    case 2: return 3;
    case 3: return 2;
    case 7: return 0;
    case 8: return 2;
    default: return Produkt;
    }
}

} // namespace

bool CheckWochenendTermine(QDateTime &AuftrDat, QDateTime &DatumAv, QDateTime &LiefDatAv,
                           const QDateTime &Fruehestens, int &Art2, bool Verschieben, int Produkt, int KundenNr)
{
    const QDateTime AltAuftrDat = AuftrDat, AltDatumAv = DatumAv, AltLiefDatAv = LiefDatAv;
    const int AltArt2 = Art2;

    if (Fruehestens.isValid())
        Mindestens(AuftrDat, Fruehestens.date());

    // The pick-up day: that of the pick-up address for a foreign order or a
    // pick-up, else the order date.
    Produkt &= ~AustauschBit;
    QDateTime *Abholtag = &AuftrDat;
    if (IstFremdAuftrag(Produkt, KundenNr)) {
        if (AuftrDat.isValid())
            Mindestens(DatumAv, AuftrDat.date());
        Abholtag = &DatumAv;
    }
    QDateTime &P = *Abholtag;
    if (Verschieben && P.isValid()) {
        if (IstSamstag(P) && Art2 != 6)
            P = P.addDays(1);
        if (IstSonntag(P) && Art2 != 7)
            P = P.addDays(1);
    }

    if (P.isValid())
        Mindestens(LiefDatAv, P.date().addDays(1));
    if (Verschieben) {
        if (IstSamstag(LiefDatAv) && Art2 != 1)
            LiefDatAv = LiefDatAv.addDays(1);
        if (IstSonntag(LiefDatAv) && Art2 != 2)
            LiefDatAv = LiefDatAv.addDays(1);
    }
    if (IstSonntag(LiefDatAv) && P.isValid() && IstSamstag(P))
        LiefDatAv = LiefDatAv.addDays(1);

    // The weekend code follows the days; later rules win.
    if (P.isValid() || LiefDatAv.isValid()) {
        const bool PSa = P.isValid() && IstSamstag(P), PSo = P.isValid() && IstSonntag(P);
        const bool LSa = LiefDatAv.isValid() && IstSamstag(LiefDatAv);
        const bool LSo = LiefDatAv.isValid() && IstSonntag(LiefDatAv);
        if (PSa || LSa)
            Art2 = 1;
        if (PSo || LSo)
            Art2 = 2;
        if (PSa)
            Art2 = 6;
        if (PSo)
            Art2 = 7;
    }

    return AuftrDat == AltAuftrDat && DatumAv == AltDatumAv && LiefDatAv == AltLiefDatAv && Art2 == AltArt2;
}

QDate GetNaechsterLiefertag(bool SamstagErlaubt, bool SonntagErlaubt, const QDate &Datum)
{
    QDate D = Datum.addDays(1);
    if (IstSamstag(D)) {
        if (!SamstagErlaubt && !SonntagErlaubt)
            D = D.addDays(2);
    } else {
        while (IstSonntag(D) && !SonntagErlaubt)
            D = D.addDays(1);
    }
    return D;
}

QDateTime GetNaechsterLiefertag(bool SamstagErlaubt, bool SonntagErlaubt, const QDateTime &Datum)
{
    if (!Datum.isValid())
        return Datum;
    QDateTime D = Datum;
    D.setDate(GetNaechsterLiefertag(SamstagErlaubt, SonntagErlaubt, Datum.date()));
    return D;
}

QDate AddArbeitstage(int n, const QDate &Datum)
{
    // Region -1: the holidays of every region, asked without switching the
    // calendar that the rest of the program shares.
    QDate D = Datum;
    for (int i = 0; i < n && D.isValid(); ++i) {
        D = D.addDays(1);
        while (IstSamstag(D) || IstSonntag(D) || IsFeiertagInRegion(D, -1))
            D = D.addDays(1);
    }
    return D;
}

QDateTime AddArbeitstage(int n, const QDateTime &Datum)
{
    if (!Datum.isValid())
        return Datum;
    QDateTime D = Datum;
    D.setDate(AddArbeitstage(n, Datum.date()));
    return D;
}

void TauscheVorgangAdressen(TVorgang &V)
{
    namespace B = VorgangBreiten;
    const auto Tausche = [](QString &a, QString &b, int BreiteA, int BreiteB) {
        std::swap(a, b);
        if (BreiteA > 0)
            a.truncate(BreiteA);
        if (BreiteB > 0)
            b.truncate(BreiteB);
    };
    Tausche(V.LiefName, V.AbholName, B::LiefName, B::AbholName);
    Tausche(V.LiefAnsprech, V.Ansprech, B::LiefAnsprech, B::Ansprech);
    Tausche(V.LiefAdr, V.Adresse, B::LiefAdr, B::Adresse);
    Tausche(V.LiefLand, V.Land, 0, 0);
    Tausche(V.LiefPlz, V.PLZ, 0, 0);
    Tausche(V.LiefOrt, V.Ort, 0, 0);
    std::swap(V.LiefStation, V.QOVStation);
    Tausche(V.TxLiefStation, V.TxAbholStation, 0, 0);
    Tausche(V.LiefTel, V.AbholTel, B::LiefTel, B::AbholTel);
}

void MakeAustauschVorgang(TVorgang &Ergebnis, const TVorgang &O, const TAdresse &Adr, const QString &NeueNr)
{
    const TVorgang Quelle = O; // Ergebnis and O may be the same record
    TVorgang &E = Ergebnis;
    try {
        E = Quelle;
        E.AuftrNr = NeueNr.left(VorgangBreiten::AuftrNr);
        E.SonderDM = 0;
        E.Sonderleistung = 0;
        E.WarteDM = 0;
        E.EigenesGebiet = false;

        // The return leg is picked up where the order is delivered.
        E.AbholName = Quelle.LiefName.left(VorgangBreiten::AbholName);
        E.AbholName3 = Quelle.LiefName3;
        E.Ansprech = Quelle.LiefAnsprech.left(VorgangBreiten::Ansprech);
        E.Adresse = Quelle.LiefAdr.left(VorgangBreiten::Adresse);
        E.Land = Quelle.LiefLand;
        E.PLZ = Quelle.LiefPlz;
        E.Ort = Quelle.LiefOrt;
        E.DatumAv = Quelle.LiefDatAv;
        E.AuftrDat = Quelle.LiefDatAv;
        E.ZeitVon = Quelle.LiefZeitVon;
        E.ZeitBis = Quelle.LiefZeitBis;
        E.AbholTel = Quelle.LiefTel.left(VorgangBreiten::AbholTel);
        E.QOVStation = Quelle.LiefStation;
        E.TxAbholStation = Quelle.TxLiefStation;
        E.LiefTel = Quelle.AbholTel.left(VorgangBreiten::LiefTel);
        if (E.ZeitVon < 8)
            E.ZeitVon = 8;
        if (E.ZeitVon >= E.ZeitBis)
            E.ZeitBis = E.ZeitVon + 2;

        // ... and delivered to the order's sender, or to the given address.
        if (!Quelle.AbholName.trimmed().isEmpty()) {
            E.LiefName = Quelle.AbholName.left(VorgangBreiten::LiefName);
            E.LiefAnsprech = Quelle.Ansprech.left(VorgangBreiten::LiefAnsprech);
            E.LiefAdr = Quelle.Adresse.left(VorgangBreiten::LiefAdr);
            E.LiefLand = Quelle.Land;
            E.LiefPlz = Quelle.PLZ;
            E.LiefOrt = Quelle.Ort;
            E.LiefStation = Quelle.QOVStation;
            E.TxLiefStation = Quelle.TxAbholStation;
            E.LiefName3 = Quelle.AbholName3;
        } else {
            E.LiefName = Adr.Name.left(VorgangBreiten::LiefName);
            E.LiefAnsprech = Adr.Name2.left(VorgangBreiten::LiefAnsprech);
            E.LiefAdr = Adr.Strasse.left(VorgangBreiten::LiefAdr);
            E.LiefLand = Adr.Land;
            E.LiefPlz = Adr.Plz;
            E.LiefOrt = Adr.Ort;
            E.LiefName3.clear();
        }
        E.LiefDatAv = GetNaechsterLiefertag(false, false, Quelle.LiefDatAv);
        E.LiefZeitVon = 9;
        E.LiefZeitBis = 12;

        E.SendArtNr = UmgedrehtesProdukt(Quelle.SendArtNr & ~AustauschBit) | AustauschBit;
        E.HubProduktID = E.SendArtNr;

        E.AuftragStatus = (Quelle.AuftragStatus & ~1) | 2;
        E.AustauschVsNr = Quelle.AuftrNr;
        E.HandPreis = -1;

        E.KurierId = Quelle.AbholKurier > 0 ? Quelle.AbholKurier : Quelle.KurierId;
        E.AbholKurier = Quelle.KurierId;
    } catch (const std::exception &e) {
        ShowMessageBox("Fehler beim Erzeugen des Austauschauftrages:\r\n" + QString::fromUtf8(e.what()), mtError,
                       mbCancel);
    }
}
