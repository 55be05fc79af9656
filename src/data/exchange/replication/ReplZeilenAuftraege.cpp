// Replication lines of the orders (Vorgang) and their pick-up addresses (AbholAdr).
#include "data/TDM.h"
#include "data/exchange/replication/ReplKoepfe.h"
#include "data/exchange/replication/ReplSpalten.h"
#include "data/exchange/replication/ReplZeile.h"
#include "platform/db/Dataset.h"

#include <span>

namespace {

const TReplSpalte VorgangSpalten[] = {
    {"AuftrNr", RW::Feld, RL::Text}, // 1 // key, text
    {"RechNr", RW::Feld, RL::Text}, // 2
    {"FaNr", RW::Feld, RL::Int}, // 3
    {"FaName", RW::Feld, RL::Text}, // 4
    {"AuftrDat", RW::DatumZeit, RL::DatumStreng}, // 5 // date-time, strict (see below)
    {"RechDat", RW::DatumZeit, RL::DatumZeit}, // 6
    {"RechEmpf", RW::Bool, RL::Bool}, // 7
    {"MaNr", RW::Feld, RL::Int}, // 8
    {"MaNr1", RW::Feld, RL::Int}, // 9
    {"LiefName", RW::Feld, RL::Text}, // 10
    {"LiefAnsprech", RW::Feld, RL::Text}, // 11
    {"LiefAdr", RW::Feld, RL::Text}, // 12
    {"LiefLand", RW::Feld, RL::Text}, // 13
    {"LiefPlz", RW::Feld, RL::Text}, // 14
    {"LiefOrt", RW::Feld, RL::Text}, // 15
    {"LiefDatAv", RW::DatumZeit, RL::DatumZeit}, // 16
    {"LiefZeitBis", RW::Feld, RL::Int}, // 17
    {"ZahlEing", RW::DatumZeit, RL::DatumZeit}, // 18
    {"SendArtNr", RW::Feld, RL::Int}, // 19
    {"HandPreis", RW::Feld, RL::Float}, // 20
    {"Sonderleistung", RW::Feld, RL::Int}, // 21
    {"WarteDM", RW::Feld, RL::Float}, // 22
    {"Rech_Gedruckt", RW::Bool, RL::Bool}, // 23
    {"Waehrung", RW::Feld, RL::Int}, // 24
    {"U_Faktor", RW::Feld, RL::Int}, // 25
    {"GrundDM", RW::Feld, RL::Float}, // 26
    {"GewichtDM", RW::Feld, RL::Float}, // 27
    {"TerminDM", RW::Feld, RL::Float}, // 28
    {"SonderDM", RW::Feld, RL::Float}, // 29
    {"SpaetDM", RW::Feld, RL::Float}, // 30
    {"VSummeDM", RW::Feld, RL::Float}, // 31
    {"RabattDM", RW::Feld, RL::Float}, // 32
    {"MwSatz", RW::Feld, RL::Float}, // 33
    {"ProjektNr", RW::Feld, RL::Text}, // 34
    {"Gewicht", RW::Feld, RL::Float}, // 35
    {"Anzahl", RW::Feld, RL::Int}, // 36
    {"Einzel", RW::Bool, RL::Bool}, // 37
    {"EigenesGebiet", RW::Bool, RL::Bool}, // 38
    {"CLZeit", RW::Feld, RL::Text}, // 39
    {"Bemerkung", RW::Feld, RL::Roh}, // 40
    {"LiefAnweisung", RW::Feld, RL::Text}, // 41
    {"LiefStation", RW::Feld, RL::Int}, // 42
    {"SonderZ1", RW::Feld, RL::Int}, // 43
    {"SonderZ2", RW::Feld, RL::Int}, // 44
    {"Art1", RW::Feld, RL::Int}, // 45
    {"Art2", RW::Feld, RL::Int}, // 46
    {"WWPreis", RW::Feld, RL::Float}, // 47
    {"NNPreis", RW::Feld, RL::Float}, // 48
    {"ReplId", RW::Feld, RL::ReplId}, // 49
    {"SubModId", RW::Feld, RL::SubModId}, // 50
    {"KdModId", RW::Feld, RL::Int}, // 51
    {"LiefTel", RW::Feld, RL::Text}, // 52
    {"AuftrStation", RW::Feld, RL::Int}, // 53
    {"Tour", RW::Feld, RL::Int}, // 54
    {"NNErhalten", RW::Feld, RL::Int}, // 55
    {"VolGew", RW::Feld, RL::Float}, // 56
    {"LaengeCM", RW::Feld, RL::Int}, // 57
    {"BreiteCM", RW::Feld, RL::Int}, // 58
    {"HoeheCM", RW::Feld, RL::Int}, // 59
    {"GefahrDM", RW::Feld, RL::Float}, // 60
    {"WarenDM", RW::Feld, RL::Float}, // 61
    {"NNWaehrung", RW::Feld, RL::Text}, // 62
    {"NNZahlart", RW::Feld, RL::Int}, // 63
    {"Username", RW::Feld, RL::Text}, // 64
    {"UserTime", RW::DatumZeit, RL::DatumZeit}, // 65
    {"Storno", RW::Feld, RL::Int}, // 66
    {"KurierId", RW::Feld, RL::Int}, // 67
};
// values 68 to 83: written when the table has them
const TReplSpalte VorgangZusatz[] = {
    {"TxLiefStation", RW::Feld, RL::Text}, // 68
    {"Art2DM", RW::Feld, RL::Float}, // 69
    {"TierWW", RW::Feld, RL::Float}, // 70
    {"SonderExt", RW::Feld, RL::Int}, // 71
    {"km", RW::Feld, RL::Int}, // 72
    {"kmPreis", RW::Feld, RL::Float}, // 73
    {"DirektPreis", RW::Feld, RL::Float}, // 74
    {"DirektKfz", RW::Feld, RL::Int}, // 75
    {"EKPreis", RW::Feld, RL::Float}, // 76
    {"Fixed", RW::Feld, RL::Int}, // 77
    {"HubProduktID", RW::Feld, RL::Int}, // 78
    {"TransferTag", RW::Feld, RL::Int}, // 79
    {"AustauschVsNr", RW::Feld, RL::Text}, // 80
    {"RefAuftragNr", RW::Feld, RL::Text}, // 81
    {"AuftragStatus", RW::Feld, RL::Int}, // 82
    {"SonderExtVorgang", RW::Feld, RL::Int}, // 83
};

const TReplSpalte AbholAdrSpalten[] = {
    {"VScheinNr", RW::Feld, RL::Text}, // 1 // key, text
    {"AdressArt", RW::Bool, RL::Bool}, // 2
    {"Name", RW::Feld, RL::Text}, // 3
    {"Ansprech", RW::Feld, RL::Text}, // 4
    {"Adresse", RW::Feld, RL::Text}, // 5
    {"Land", RW::Feld, RL::Text}, // 6
    {"PLZ", RW::Feld, RL::Text}, // 7
    {"Ort", RW::Feld, RL::Text}, // 8
    {"DatumAv", RW::DatumZeit, RL::DatumZeit}, // 9
    {"ZeitVon", RW::Feld, RL::Int}, // 10
    {"ZeitBis", RW::Feld, RL::Int}, // 11
    {"QOVStation", RW::Feld, RL::Int}, // 12
    {"TxAbholStation", RW::Feld, RL::Text}, // 13
    {"Bemerkung", RW::Feld, RL::Text}, // 14
    {"SubModId", RW::Feld, RL::SubModId}, // 15
    {"KdModId", RW::Feld, RL::Int}, // 16
    {"ReplId", RW::Feld, RL::ReplId}, // 17
    {"AbholAnweisung", RW::Feld, RL::Text}, // 18
    {"AbholTel", RW::Feld, RL::Text}, // 19
    {"Username", RW::Feld, RL::Text}, // 20
    {"UserTime", RW::DatumZeit, RL::DatumZeit}, // 21
    {"AbholKurier", RW::Feld, RL::Int}, // 22
};

} // namespace

void WriteVorgang(const TDataSet &Q, QString &Zeile)
{
    TReplZeilenBau B(QStringLiteral("Vorgang"));
    SchreibeSpalten(B, Q, VorgangSpalten);
    if (HatSpalten(Q, VorgangZusatz))
        SchreibeSpalten(B, Q, VorgangZusatz);
    Zeile = B.Zeile();
}

bool ReadVorgang(int &SubModId, TQuery &Q, QString &Zeile)
{
    const int Werte = int(Zeile.count(ReplTrennzeichen)) + 1;
    TReplLeser L(Q, Zeile);
    const QString AuftrNr = L.Token();
    const TReplZeilenZiel Ziel =
        L.OeffneSchlank(QStringLiteral("Vorgang"), {{QStringLiteral("AuftrNr"), AuftrNr}}, QStringLiteral("Auftrag"), AuftrNr);
    if (Ziel == TReplZeilenZiel::Behalten)
        return true;
    L.Setze(QStringLiteral("AuftrNr"), AuftrNr);
    LiesSpalten(L, std::span(VorgangSpalten).subspan(1), SubModId);
    // a sender without values 68 to 83 leaves them of an existing row alone
    if (Werte > int(std::size(VorgangSpalten)) || Ziel == TReplZeilenZiel::Neu)
        LiesSpaltenGeschuetzt(L, VorgangZusatz, SubModId);
    L.Speichere();
    if (Ziel == TReplZeilenZiel::Neu && DM)
        DM->SetScanDatSubModId(AuftrNr, SubModId);
    return true;
}

void WriteAbholAdr(const TDataSet &Q, QString &Zeile)
{
    TReplZeilenBau B(QStringLiteral("AbholAdr"));
    SchreibeSpalten(B, Q, AbholAdrSpalten);
    Zeile = B.Zeile();
}

bool ReadAbholAdr(int &SubModId, TQuery &Q, QString &Zeile)
{
    TReplLeser L(Q, Zeile);
    const QString VScheinNr = L.Token();
    if (L.OeffneSchlank(QStringLiteral("AbholAdr"), {{QStringLiteral("VScheinNr"), VScheinNr}}, QStringLiteral("Auftrag"),
                        VScheinNr)
        == TReplZeilenZiel::Behalten)
        return true;
    L.Setze(QStringLiteral("VScheinNr"), VScheinNr);
    LiesSpalten(L, std::span(AbholAdrSpalten).subspan(1), SubModId);
    L.Speichere();
    return true;
}
