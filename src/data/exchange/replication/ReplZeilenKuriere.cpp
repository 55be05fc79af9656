// Replication lines of the network carriers (Kuriere), their settings
// (SettingExt), price steps (PreisTab) and products (Produkte), and of the
// special services (SonderLstg, head "Sonderlstg").
#include "data/exchange/replication/ReplKoepfe.h"
#include "data/exchange/replication/ReplSpalten.h"
#include "data/exchange/replication/ReplZeile.h"
#include "platform/db/Dataset.h"

namespace {

// Carries the carrier tables over the replication lines, each through one column list that its
// Write and Read function share, so that field n of a line is entry n of the list. Four of the
// tables are read by LiesTabelle, which gets the key as positions in the list. ReadPreisTab does
// the steps itself: it takes the six key fields from a copy of the line, opens the row with them,
// then reads all columns from the start of the line and saves. The lists have no KdModId, unlike
// those of the customer tables.
const TReplSpalte KuriereSpalten[] = {
    {"KuNr", RW::Feld, RL::Int}, // 1 // key
    {"Kuerzel", RW::Feld, RL::Text},
    {"Name", RW::Feld, RL::Text},
    {"Name2", RW::Feld, RL::Text},
    {"Adr", RW::Feld, RL::Text},
    {"Land", RW::Feld, RL::Text},
    {"PLZ", RW::Feld, RL::Text},
    {"Ort", RW::Feld, RL::Text},
    {"Tel", RW::Feld, RL::Text},
    {"Fax", RW::Feld, RL::Text},
    {"Mail", RW::Feld, RL::Text}, // 11
    {"ReplId", RW::Feld, RL::ReplId},
    {"SubModId", RW::Feld, RL::SubModId},
};

// The twelve name and value pairs are listed in full, whatever AnzahlFelder holds, which keeps the
// fields behind them in place. Pair n takes fields 2n+1 and 2n+2: pair 1 is 3 and 4, pair 12 is 25
// and 26, then ReplId is 27 and SubModId 28.
const TReplSpalte SettingExtSpalten[] = {
    {"KurierID", RW::Feld, RL::Int}, // 1 // key
    {"AnzahlFelder", RW::Feld, RL::Int},
    {"FeldName01", RW::Feld, RL::Text}, {"FeldWert01", RW::Feld, RL::Text},
    {"FeldName02", RW::Feld, RL::Text}, {"FeldWert02", RW::Feld, RL::Text},
    {"FeldName03", RW::Feld, RL::Text}, {"FeldWert03", RW::Feld, RL::Text},
    {"FeldName04", RW::Feld, RL::Text}, {"FeldWert04", RW::Feld, RL::Text},
    {"FeldName05", RW::Feld, RL::Text}, {"FeldWert05", RW::Feld, RL::Text},
    {"FeldName06", RW::Feld, RL::Text}, {"FeldWert06", RW::Feld, RL::Text},
    {"FeldName07", RW::Feld, RL::Text}, {"FeldWert07", RW::Feld, RL::Text},
    {"FeldName08", RW::Feld, RL::Text}, {"FeldWert08", RW::Feld, RL::Text},
    {"FeldName09", RW::Feld, RL::Text}, {"FeldWert09", RW::Feld, RL::Text},
    {"FeldName10", RW::Feld, RL::Text}, {"FeldWert10", RW::Feld, RL::Text},
    {"FeldName11", RW::Feld, RL::Text}, {"FeldWert11", RW::Feld, RL::Text},
    {"FeldName12", RW::Feld, RL::Text}, {"FeldWert12", RW::Feld, RL::Text}, // 26
    {"ReplId", RW::Feld, RL::ReplId},
    {"SubModId", RW::Feld, RL::SubModId},
};

// The first six columns are the key. ReadPreisTab takes them from the line by hand in this order
// and with these types, so a change here must be made there as well.
const TReplSpalte PreisTabSpalten[] = {
    {"KurierId", RW::Feld, RL::Int}, // 1-6 // key
    {"Land", RW::Feld, RL::Text},
    {"Produkt", RW::Feld, RL::Int},
    {"Zone", RW::Feld, RL::Text},
    {"VonKg", RW::Feld, RL::Float},
    {"BisKg", RW::Feld, RL::Float},
    {"PreisKg", RW::Feld, RL::Float}, // 7
    {"Pauschale", RW::Feld, RL::Float},
    {"Linie", RW::Feld, RL::Text},
    {"Clearing", RW::Feld, RL::Text},
    {"Ausliefern", RW::Feld, RL::Text},
    {"Samstag", RW::Feld, RL::Float},
    {"Sonntag", RW::Feld, RL::Float},
    {"Feiertag", RW::Feld, RL::Float},
    {"Termin1", RW::Feld, RL::Int}, // 15
    {"TerminPreis1", RW::Feld, RL::Float},
    {"Termin2", RW::Feld, RL::Int},
    {"TerminPreis2", RW::Feld, RL::Float},
    {"ReplId", RW::Feld, RL::ReplId},
    {"SubModId", RW::Feld, RL::SubModId},
};

// SonderLstg is an integer column of this table and has nothing to do with the list
// SonderLstgSpalten below. The key columns come as carrier, product, zones, while ReadProdukte
// uses them in another order.
const TReplSpalte ProdukteSpalten[] = {
    {"KurierId", RW::Feld, RL::Int}, // 1-3 // key
    {"ProduktId", RW::Feld, RL::Int},
    {"Zonen", RW::Feld, RL::Text},
    {"ProduktName", RW::Feld, RL::Text}, // 4
    {"MaxAnzahl", RW::Feld, RL::Int},
    {"MaxGewicht", RW::Feld, RL::Float},
    {"MaxTermin", RW::Feld, RL::Int},
    {"TerminVorgabe", RW::Feld, RL::Int},
    {"SonderTage", RW::Feld, RL::Int},
    {"SonderLstg", RW::Feld, RL::Int},
    {"Inland", RW::Bool, RL::Bool}, // 11
    {"LaengeCM1", RW::Feld, RL::Int},
    {"BreiteCM1", RW::Feld, RL::Int},
    {"HoeheCM1", RW::Feld, RL::Int},
    {"LaengeCM2", RW::Feld, RL::Int},
    {"BreiteCM2", RW::Feld, RL::Int},
    {"HoeheCM2", RW::Feld, RL::Int},
    {"Locks", RW::Feld, RL::Int}, // 18
    {"ReplId", RW::Feld, RL::ReplId},
    {"SubModId", RW::Feld, RL::SubModId},
};

// the table has no SubModId
const TReplSpalte SonderLstgSpalten[] = {
    {"SonderID", RW::Feld, RL::Int}, // key
    {"Aktiv", RW::Feld, RL::Int},
    {"Bezeichnung", RW::Feld, RL::Text},
    {"Kurztext", RW::Feld, RL::Text},
    {"ReplID", RW::Feld, RL::ReplId},
};

} // namespace

void WriteKuriere(const TDataSet &Q, QString &Zeile)
{
    Zeile = SchreibeTabelle(QStringLiteral("Kuriere"), Q, KuriereSpalten);
}

bool ReadKuriere(int &SubModId, TQuery &Q, QString &Zeile)
{
    // the carrier list in memory stays as loaded at start
    return LiesTabelle(SubModId, Q, Zeile, QStringLiteral("Kuriere"), KuriereSpalten, {0}, QStringLiteral("KuNr"));
}

void WriteSettingExt(const TDataSet &Q, QString &Zeile)
{
    Zeile = SchreibeTabelle(QStringLiteral("SettingExt"), Q, SettingExtSpalten);
}

bool ReadSettingExt(int &SubModId, TQuery &Q, QString &Zeile)
{
    return LiesTabelle(SubModId, Q, Zeile, QStringLiteral("SettingExt"), SettingExtSpalten, {0}, QStringLiteral("KurierID"));
}

void WritePreisTab(const TDataSet &Q, QString &Zeile)
{
    Zeile = SchreibeTabelle(QStringLiteral("PreisTab"), Q, PreisTabSpalten);
}

// A price step has no number of its own: carrier, country, product, zone and both weight limits
// together identify it. A step whose limits differ from the local ones is thus looked up as a
// different row.
bool ReadPreisTab(int &SubModId, TQuery &Q, QString &Zeile)
{
    // NextReplFeldTrim takes the field off the string it is given. The key is cut from a copy
    // because the reader below needs the whole line, key fields included.
    QString Kopie = Zeile;
    const int KurierId = ReplStrToInt(NextReplFeldTrim(Kopie));
    const QString Land = NextReplFeldTrim(Kopie);
    const int Produkt = ReplStrToInt(NextReplFeldTrim(Kopie));
    const QString Zone = NextReplFeldTrim(Kopie);
    const double VonKg = ReplStrToFloat(NextReplFeldTrim(Kopie));
    const double BisKg = ReplStrToFloat(NextReplFeldTrim(Kopie));
    // the weights are bound as numbers; the listed key shows them as the line does
    const QString Text = QString::number(KurierId) + Land + QString::number(Produkt) + Zone + ReplZahlText(VonKg)
                         + QStringLiteral("-") + ReplZahlText(BisKg);
    TReplLeser L(Q, Zeile);
    // Behalten means that the local row stays as it is: nothing is saved, SubModId is not set, and
    // true reports the line as dealt with. The listed text runs the key parts together, so carrier
    // 3, country DE, product 5 and zone A give "3DE5A", followed by the two weights with a hyphen
    // between them.
    if (L.Oeffne(QStringLiteral("PreisTab"),
                 {{QStringLiteral("KurierId"), KurierId},
                  {QStringLiteral("Land"), Land},
                  {QStringLiteral("Produkt"), Produkt},
                  {QStringLiteral("Zone"), Zone},
                  {QStringLiteral("VonKg"), VonKg},
                  {QStringLiteral("BisKg"), BisKg}},
                 true, QStringLiteral("Kurier/Land/Prod/WZ/Gewicht"), Text)
        == TReplZeilenZiel::Behalten)
        return true;
    // Starts again at the first field, since PreisTabSpalten begins with the key columns. This is
    // also the step that fills SubModId, and it must come before the row is saved.
    LiesSpalten(L, PreisTabSpalten, SubModId);
    L.Speichere();
    return true;
}

void WriteProdukte(const TDataSet &Q, QString &Zeile)
{
    Zeile = SchreibeTabelle(QStringLiteral("Produkte"), Q, ProdukteSpalten);
}

// Positions {0, 2, 1} pick KurierId, Zonen and ProduktId. The line itself keeps the order of the
// list, so the key "1/123/5" comes from a line that starts with 1, 5, 123.
bool ReadProdukte(int &SubModId, TQuery &Q, QString &Zeile)
{
    // selected and listed as carrier, zones, product ("1/123/5")
    return LiesTabelle(SubModId, Q, Zeile, QStringLiteral("Produkte"), ProdukteSpalten, {0, 2, 1},
                       QStringLiteral("Kurier/Zonen/Prod"), QStringLiteral("/"));
}

// The head written here has a small l, while ReadSonderlstg names the table "SonderLstg". The two
// spellings are not interchangeable where names are compared with case.
void WriteSonderlstg(const TDataSet &Q, QString &Zeile)
{
    Zeile = SchreibeTabelle(QStringLiteral("Sonderlstg"), Q, SonderLstgSpalten);
}

bool ReadSonderlstg(int &SubModId, TQuery &Q, QString &Zeile)
{
    // SonderLstgSpalten has no entry of the kind RL::SubModId, so no field of the line can supply
    // the value. Without this the caller could go on with the one from an earlier line.
    SubModId = 0;
    return LiesTabelle(SubModId, Q, Zeile, QStringLiteral("SonderLstg"), SonderLstgSpalten, {0}, QStringLiteral("SonderId"));
}
