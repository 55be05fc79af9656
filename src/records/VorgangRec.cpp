/*
 * Cuts record texts to their stored widths and keeps delivery records sorted by key. The sorted
 * container holds records and keys in arrival order in two parallel vectors, and a third vector of
 * indices gives the key order that at() and the iterators follow.
 */
#include "records/VorgangRec.h"

#include <algorithm>

void CutTVorgangTexte(TVorgang &V)
{
    namespace B = VorgangBreiten;
    V.AuftrNr.truncate(B::AuftrNr);
    V.RechNr.truncate(B::RechNr);
    V.FaName.truncate(B::FaName);
    V.LiefName.truncate(B::LiefName);
    V.LiefAnsprech.truncate(B::LiefAnsprech);
    V.LiefAdr.truncate(B::LiefAdr);
    V.LiefTel.truncate(B::LiefTel);
    V.ProjektNr.truncate(B::ProjektNr);
    V.CLZeit.truncate(B::CLZeit);
    V.Bemerkung.truncate(B::Bemerkung);
    V.LiefAnweisung.truncate(B::LiefAnweisung);
    V.AbholName.truncate(B::AbholName);
    V.Ansprech.truncate(B::Ansprech);
    V.Adresse.truncate(B::Adresse);
    V.AbholTel.truncate(B::AbholTel);
    V.AbholAnweisung.truncate(B::AbholAnweisung);
    V.NNWaehrung.truncate(B::NNWaehrung);
    V.UserName.truncate(B::UserName);
}

void CutTLieferRec1Texte(TLieferRec1 &L)
{
    namespace B = LieferRecBreiten;
    L.AuftrNr.truncate(B::AuftrNr);
    L.PaketNrText.truncate(B::PaketNrText);
    L.KundenName.truncate(B::KundenName);
    L.FaName.truncate(B::FaName);
    L.FaAnsprech.truncate(B::FaAnsprech);
    L.FaAdr.truncate(B::FaAdr);
    L.FaLand.truncate(B::FaLand);
    L.FaPlz.truncate(B::FaPlz);
    L.FaOrt.truncate(B::FaOrt);
    L.AuftrBemerkung.truncate(B::AuftrBemerkung);
    L.FaTel.truncate(B::FaTel);
    L.RetVersNr.truncate(B::RetVersNr);
    L.EName.truncate(B::EName);
}

// Both copies are made before the container is touched, so a failing copy leaves it unchanged.
void TourenFeldTyp::Einfuegen(const TLieferRec1 &Rec, const QByteArray &Schluessel)
{
    Einfuegen(TLieferRec1(Rec), QByteArray(Schluessel));
}

void TourenFeldTyp::Einfuegen(TLieferRec1 &&Rec, QByteArray &&Schluessel)
{
    // The size before the append is the new record's index.
    const int Nr = int(FSaetze.size());
    // upper_bound stops at the first greater key, which keeps equal keys in arrival order: keys B,
    // A, B give the index order 1, 0, 2. The search has to run before Schluessel is moved from.
    const auto Stelle = std::upper_bound(FReihe.begin(), FReihe.end(), Schluessel,
                                         [this](const QByteArray &S, int i) { return S < FSchluessel[size_t(i)]; });
    const qsizetype Platz = Stelle - FReihe.begin();
    // all three grow or none: a failed step takes back the ones before it
    FSaetze.push_back(std::move(Rec));
    try {
        FSchluessel.push_back(std::move(Schluessel));
        try {
            FReihe.insert(FReihe.begin() + Platz, Nr);
        } catch (...) {
            // Rethrowing reaches the outer handler, which removes the record as well.
            FSchluessel.pop_back();
            throw;
        }
    } catch (...) {
        FSaetze.pop_back();
        throw;
    }
}
