// Order price calculation: base price, weight, deadline and special-service
// surcharges, late pick-up, insurance and customer discount of one order.

#include "data/prices/PreisIntern.h"
#include "data/prices/PreisLauf.h"
#include "records/PreisInfo.h"

#include "base/Msgdlg.h"
#include "base/NV_Div.h"
#include "data/Regionaltarif.h"
#include "data/SqlAdapt.h"
#include "data/TDM.h"
#include "platform/dialogs/ScreenCursor.h"
#include "records/Kuriere.h"
#include "records/VorgangRec.h"

#include <cmath>

namespace {

constexpr int AustauschBit = 32768;
constexpr int BitSpaetAbholung = 512;
constexpr int BitVersicherung = 1024;

// Rounds to cents, a half cent to the even neighbour.
double CentGerade(double x) { return std::nearbyint(x * 100.0) / 100.0; }

} // namespace

double TDM::GetAustauschMehrgewicht(const TVorgang &V, double &HauptGewichtDM)
{
    HauptGewichtDM = 0;
    const Qt::CursorShape Vorher = ScreenCursor::Get();
    ScreenCursor::Set(Qt::WaitCursor);
    struct CursorZurueck {
        Qt::CursorShape c;
        ~CursorZurueck() { ScreenCursor::Set(c); }
    } Zurueck{Vorher};

    // The main order of the same day (the order date may carry a time).
    const QDate Tag = V.AuftrDat.date();
    TQuery &Q = TmpQuery;
    Q.Close();
    Q.SQL().Clear();
    Q.SQL().Add("SELECT AuftrNr, Bemerkung, VolGew, Gewicht, GewichtDM, Anzahl       ,AustauschVSNr, AuftragStatus "
                " FROM Vorgang  WHERE AustauschVsNr = :AuftrNr");
    Q.SQL().Add(" AND   AuftrDat >= :TagVon AND AuftrDat < :TagBis");
    AdaptQuerySql(Q);
    Q.ParamByName("AuftrNr").SetAsString(V.AuftrNr);
    Q.ParamByName("TagVon").SetAsDateTime(QDateTime(Tag, QTime(0, 0)));
    Q.ParamByName("TagBis").SetAsDateTime(QDateTime(Tag.addDays(1), QTime(0, 0)));
    bool Gefunden = false;
    QString HauptNr;
    double HauptGewicht = 0, HauptDM = 0;
    try {
        Q.Open();
        for (; !Q.Eof(); Q.Next()) {
            if (Q.FieldByName("AuftragStatus").AsInteger() & 1) {
                Gefunden = true;
                HauptNr = Q.FieldByName("AuftrNr").AsString();
                HauptGewicht = Q.FieldByName("Gewicht").AsFloat();
                HauptDM = Q.FieldByName("GewichtDM").AsFloat();
                break;
            }
        }
        Q.Close();
    } catch (...) {
        Q.Close();
        throw;
    }
    if (!Gefunden) {
        ShowMessageBox("Konnte den Hauptauftrag zu Austausch " + V.AuftrNr + " für Gewichtsvergleich nicht ermitteln !",
                       mtError, mbCancel);
        return 0;
    }
    double HauptWert, EigenWert;
    if (V.SonderZ1 == 1) {
        TVorgang Kopie = V;
        Kopie.AuftrNr = HauptNr;
        BerechneAbrechnungsGewicht(Kopie);
        HauptWert = std::max(HauptGewicht, Kopie.VolGew);
        EigenWert = std::max(V.Gewicht, V.VolGew);
    } else {
        HauptWert = HauptGewicht;
        EigenWert = V.Gewicht;
    }
    if (EigenWert > HauptWert) {
        HauptGewichtDM = HauptDM;
        return EigenWert;
    }
    return 0;
}

void TDM::BerechneVorgangPreisAlt(TVorgang &V, int Modus, bool Gebiet, bool Melden, bool Stempel)
{
    // a blank country is Germany
    if (V.LiefLand.trimmed().isEmpty())
        V.LiefLand = QStringLiteral("D");

    {
        // chargeable weight
        double Gewicht = V.Gewicht;
        if (V.SonderZ1 == 1) {
            BerechneAbrechnungsGewicht(V);
            Gewicht = std::max(V.Gewicht, V.VolGew);
        }
        // exchange leg priced by reference
        const bool AustauschBezug =
            (V.SendArtNr & AustauschBit) && CheckBezugPreis(V.AustauschVsNr, uint8_t(V.AuftragStatus & 0xFF));

        // delivering station, tour and own area
        if (!V.Rech_Gedruckt) {
            if (V.LiefStation == -1 && V.KurierId == KurierQov && KurierQov > 0) {
                try {
                    int Tour = V.Tour;
                    const int Station = PreisIntern::LiefStation(V.LiefLand, V.LiefPlz, Tour);
                    V.LiefStation = Station;
                    V.Tour = Tour;
                } catch (const EDatabaseError &e) {
                    ShowMessageBox(e.Message(), mtError, mbCancel);
                }
            }
            if (Gebiet)
                V.EigenesGebiet = IstEigeneNetzStation(V.LiefStation, V.KurierId);
        }

        // tariff steps
        if (V.FaNr > 0 && !V.Rech_Gedruckt) {
            TPreisInfo P;
            bool IstKunde = false;
            if (!GetPreisInfo(P, IstKunde, V.LiefLand, V.FaNr)) {
                if (Melden)
                    ShowMessageBox("Die Preis-/Rabattinformationen wurden nicht gefunden!", mtError, mbCancel);
            } else if (FestPreisAktiv() && V.FestPreis >= 0) {
                // fixed price: base and insurance as fixed, nothing else recomputed
                V.GrundDM = V.FestPreis;
                V.VSummeDM = V.VersicherungsKosten;
            } else {
                // the zone of the destination, looked up once when needed
                int Zone = -2;
                const auto ZoneVon = [&] {
                    if (Zone == -2)
                        Zone = PreisIntern::Zone(V.LiefLand, V.LiefPlz);
                    return Zone;
                };
                // base price
                if (IsProduktDay(V.SendArtNr))
                    V.GrundDM = V.DirektPreis;
                else
                    V.GrundDM = PreisIntern::GrundPreis(P, V.LiefLand, V.LiefPlz, V.SendArtNr, V.Art2, AustauschBezug,
                                                        ZoneVon);
                // weight surcharge
                if (AustauschBezug) {
                    V.GewichtDM = 0;
                    double HauptGewichtDM = 0;
                    const double Mehrgewicht = GetAustauschMehrgewicht(V, HauptGewichtDM);
                    if (Mehrgewicht > 0) {
                        const double z = GetGewichtZuschlag(P, V.SendArtNr, RundeGewicht(P, V.SendArtNr, Mehrgewicht, V.LiefLand),
                                                            V.LiefLand) - HauptGewichtDM;
                        V.GewichtDM = z < 0 ? 0 : z;
                    }
                } else {
                    V.GewichtDM = GetGewichtZuschlag(P, V.SendArtNr, RundeGewicht(P, V.SendArtNr, Gewicht, V.LiefLand),
                                                     V.LiefLand);
                }
                // deadline and special services
                V.TerminDM = PreisIntern::TerminZuschlag(P, V, ZoneVon);
                V.SonderDM = GetSonderLeistung(P, V);
                // late pick-up: an amount entered by hand stays
                if (!(V.Sonderleistung & BitSpaetAbholung))
                    V.SpaetDM = 0;
                else if (V.SpaetDM == 0)
                    V.SpaetDM = P.S[8]; // S9
                // insurance
                if (!(V.Sonderleistung & BitVersicherung)) {
                    V.VSummeDM = 0;
                } else {
                    V.VSummeDM = BerechneVersicherung(V.WWPreis);
                    if (P.IstKunde && P.S[16] != 0) // S17: discount on the insurance in percent
                        V.VSummeDM = CentGerade(V.VSummeDM - V.VSummeDM * P.S[16] / 100.0);
                }
                // discount
                if (P.IstKunde && P.RabattArt == 0 && !IsProduktLetter(V.SendArtNr) && !V.RechEmpf)
                    V.RabattDM = (V.GrundDM + V.TerminDM + V.GewichtDM + V.SonderDM + V.WarteDM + V.VSummeDM +
                                  V.SpaetDM) * P.W1[4] / 100.0; // W51
                else
                    V.RabattDM = 0;
            }
        }
    }

    // store
    if (Modus == 1)
        UpdateVorgang(V, Stempel);
    else if (Modus == 2)
        MakeNewVorgang(V, Stempel);
}

void TDM::BerechneVorgangPreis(TVorgang &V, int Modus, bool Flag1, bool Flag2, bool Stempel)
{
    const bool Gebiet = Flag1, Melden = Flag2;
    // the lookups of the calculation read in one go; the group ends before the order is stored
    TReadGroup Lesen(DatabaseTWName);
    if (IstFremdAuftrag(V.SendArtNr, V.FaNr)) {
        // priced to the delivery address
        TVorgang Kopie = V;
        BerechneVorgangPreisAlt(V, 0, Gebiet, Melden, Stempel);
        // the copy priced to the pick-up address
        Kopie.LiefLand = V.Land;
        Kopie.LiefPlz = V.PLZ;
        Kopie.LiefOrt = V.Ort;
        Kopie.LiefStation = V.QOVStation;
        Kopie.TxLiefStation = V.TxAbholStation;
        BerechneVorgangPreisAlt(Kopie, 0, Gebiet, false, Stempel);
        // discount shares: the discount over the net total
        const auto Anteil = [](const TVorgang &W) {
            const double Netto = GetVorgangNetto(W);
            return (W.RabattDM == 0 || Netto == 0) ? 0.0 : W.RabattDM / Netto;
        };
        const double q1 = Anteil(V), q2 = Anteil(Kopie);
        // the dearer base price and weight surcharge after discount
        const auto Nimm = [&](double TVorgang::*Feld) {
            const double x = V.*Feld, y = Kopie.*Feld;
            if (y - y * q2 > x - x * q1) {
                V.*Feld = y;
                if (V.RabattDM > 0) {
                    V.RabattDM -= x * q1;
                    if (Kopie.RabattDM > 0)
                        V.RabattDM += y * q2;
                }
            }
        };
        Nimm(&TVorgang::GrundDM);
        Nimm(&TVorgang::GewichtDM);
    } else {
        BerechneVorgangPreisAlt(V, 0, Gebiet, Melden, Stempel);
    }
    Lesen.End();
    if (Modus == 1)
        UpdateVorgang(V, Stempel);
    else if (Modus == 2)
        MakeNewVorgang(V, Stempel);
}
