// The carrier loader of the data module.

#include "data/TDM.h"

#include "base/Msgdlg.h"
#include "data/AllgFunktionen.h"
#include "data/Funktionen.h"
#include "data/Globals.h"
#include "data/SqlAdapt.h"
#include "data/StartAbbruch.h"
#include "platform/sys/Folders.h"
#include "records/Kuriere.h"

namespace {

// An empty folder stays empty, because a lone "/" would point to the root instead of meaning "no
// folder". Both separators count as an ending: "C:/Out" becomes "C:/Out/", while "C:\Out\" comes
// back unchanged.
QString MitSchraegstrich(const QString &Ordner)
{
    if (Ordner.isEmpty() || Ordner.endsWith('/') || Ordner.endsWith('\\'))
        return Ordner;
    return Ordner + '/';
}

// The outbound folder of a partner carrier must exist; throws when it cannot be created.
void PruefeAusgangsOrdner(const QString &Ordner)
{
    // An empty path means that no outbound folder is configured, and the carrier is accepted
    // without one.
    if (Ordner.isEmpty())
        return;
    // the failure is reported once, as an error of the carrier loader
    if (!PfadVorhanden(Ordner))
        throw std::runtime_error(QString("Der Pfad \"" + Ordner + "\" konnte nicht angelegt werden!").toStdString());
}

} // namespace

// Reads the table Kuriere into KurierListe and assigns the carrier numbers to their globals by
// short code. The steps build on each other: the rows give KurierMaske, the mask decides which
// globals fall to 0, and only then are prefixes, own numbers and colours worked out from those
// globals. EigeneStatNr must be loaded before, since the own network's entry takes it over.
void TDM::LadeKuriere()
{
    KurierGeladen = true;

    // ETL may name its own outbound folder.
    const QString EtlOrdner = GetSettingExtWert(KurierETL, 3);
    // This comes before the loop, because the ETL branch there already checks ToServerETL. Without
    // a setting the folder keeps its previous value.
    if (!EtlOrdner.isEmpty())
        ToServerETL = MitSchraegstrich(Folders::NativePath(EtlOrdner));

    bool QovGefunden = false;
    try {
        TQuery &Q = TmpQuery;
        Q.Close();
        Q.SQL().Clear();
        Q.SQL().Add("SELECT KuNr, Kuerzel, Name FROM Kuriere ORDER BY KuNr");
        AdaptQuerySql(Q);
        Q.Open();
        // The old list is dropped only after the query has opened, so a failing Open leaves the
        // previous list and mask in place.
        KurierListe.clear();
        KurierAnzahl = 0;
        KurierMaske = 0;
        while (!Q.Eof()) {
            KurierRec k;
            k.KuNr = Q.FieldByName("KuNr").AsInteger();
            k.Name = Q.FieldByName("Name").AsString();
            k.Kuerzel = Q.FieldByName("Kuerzel").AsString();
            // Carrier numbers are used as bits: rows 1, 4 and 256 give the mask 261. The absence
            // tests below only work while each carrier has a bit of its own; a row numbered 3
            // would also make 1 and 2 look present.
            KurierMaske |= k.KuNr;
            // The comparison ignores case and outer blanks, so "DeKu" matches "DEKU". The list
            // entry keeps the code as it was read, except for the own network.
            const QString K = k.Kuerzel.trimmed().toUpper();
            // Three codes lead to the own network. The entry is renamed in memory here, while the
            // table row is updated only after the loop, when TmpQuery is free again.
            if (K == "QOV" || K == "WZR" || K == "WX") {
                KurierQov = k.KuNr;
                k.Kuerzel = "WXN";
                k.Name = "Wendrel Nachtexpress";
                QovGefunden = true;
            } else if (K == "HSP") {
                KurierHsp = k.KuNr;
                // An exception from the folder check leaves the loop and ends in the handler
                // below, just like a failed read.
                PruefeAusgangsOrdner(ToServerHestrup);
            } else if (K == "ETL") {
                KurierETL = k.KuNr;
                PruefeAusgangsOrdner(ToServerETL);
            } else if (K == "NCL") {
                KurierNCL = k.KuNr;
                PruefeAusgangsOrdner(ToServerNCL);
            } else if (K == "KEP") {
                KurierKEP = k.KuNr;
                PruefeAusgangsOrdner(ToServerKEP);
            } else if (K == "TRANS") {
                KurierTrans = k.KuNr;
                PruefeAusgangsOrdner(ToServerTrans);
            } else if (K == "EL") {
                KurierEL = k.KuNr;
                PruefeAusgangsOrdner(ToServerNameEL);
            } else if (K == "ILO") {
                KurierILO = k.KuNr;
                PruefeAusgangsOrdner(ToServerILO);
            } else if (K == "DER" || K == "DEKU") {
                KurierDeKu = k.KuNr;
                PruefeAusgangsOrdner(ToServerDeKu);
            } else if (K == "UPS") {
                KurierUPS = k.KuNr;
            }
            KurierListe.append(k);
            ++KurierAnzahl;
            Q.Next();
        }
        Q.Close();
    } catch (const std::exception &e) {
        TmpQuery.Close();
        const QString Text = "Fehler beim Einlesen der Kuriere:" + QString::fromUtf8(e.what());
        ShowMessageBox(Text, mtError, mbCancel);
        ProgrammBeenden(Text, 1);
    }

    // Carriers without a row count as absent.
    if ((KurierMaske & KurierNCL) == 0) {
        NCLDirekt = false;
        KurierNCL = 0;
    }
    // A number survives when its bit is in the mask, even if no code matched in this run. With
    // mask 261 a global of 8 becomes 0, and one of 256 stays.
    for (int32_t *Global : {&KurierQov, &KurierHsp, &KurierETL, &KurierKEP, &KurierTrans, &KurierEL,
                            &KurierILO, &KurierDeKu, &KurierUPS})
        if ((KurierMaske & *Global) == 0)
            *Global = 0;

    // The own network's row gets its current name.
    if (QovGefunden)
        ExecSQL("UPDATE Kuriere  SET Kuerzel = :Kuerzel, Name = :Name  WHERE KuNr = :KuNr", QString(), &TmpQuery,
                false, {{"Kuerzel", "WXN"}, {"Name", "Wendrel Nachtexpress"}, {"KuNr", KurierQov}});

    // Consignment prefixes of ETL and ILO.
    auto Praefix = [this](int32_t Kurier) {
        QString p = GetSettingExtWert(Kurier, 1);
        // A value of seven characters carries the prefix in its last three: "1234567" gives "567".
        // Values of other lengths are used whole.
        if (p.length() == 7)
            p = p.mid(4, 3);
        return p;
    };
    if (KurierETL > 0)
        EtlBelegPraefix = Praefix(KurierETL);
    if (KurierILO > 0)
        IloBelegPraefix = Praefix(KurierILO);

    // Own number, colour and text colour of every entry.
    for (KurierRec &k : KurierListe) {
        // The test for > 0 keeps absent carriers, whose global is 0, from matching an entry
        // numbered 0.
        auto Ist = [&k](int32_t Global) { return Global > 0 && k.KuNr == Global; };
        auto Nr1 = [this, &k]() { return ZiffernToInt(GetSettingExtWert(k.KuNr, 1)); };
        // Only the first three characters count here: "1234567" is reduced to "123" before the
        // conversion.
        auto Nr3 = [this, &k]() { return ZiffernToInt(GetSettingExtWert(k.KuNr, 1).left(3)); };
        if (Ist(KurierQov)) {
            k.EigeneNr = EigeneStatNr; k.Farbe = 0xC080FF; k.SchriftWeiss = false;
        } else if (Ist(KurierHsp)) {
            k.EigeneNr = Nr1(); k.Farbe = 0x00FFFF; k.SchriftWeiss = false;
        } else if (Ist(KurierETL)) {
            k.EigeneNr = Nr3(); k.Farbe = 0xFF0000; k.SchriftWeiss = true;
        } else if (Ist(KurierNCL)) {
            k.EigeneNr = Nr1(); k.Farbe = 0x000000; k.SchriftWeiss = true;
        } else if (Ist(KurierKEP)) {
            k.EigeneNr = Nr1(); k.Farbe = 0x6666B3; k.SchriftWeiss = false;
        } else if (Ist(KurierTrans)) {
            k.EigeneNr = Nr1(); k.Farbe = 0x2D96FF; k.SchriftWeiss = false;
        } else if (Ist(KurierEL)) {
            k.EigeneNr = Nr1(); k.Farbe = 0xC53089; k.SchriftWeiss = true;
        } else if (Ist(KurierILO)) {
            k.EigeneNr = Nr3(); k.Farbe = 0x008000; k.SchriftWeiss = true;
        } else if (Ist(KurierDeKu)) {
            k.EigeneNr = Nr3(); k.Farbe = 0x800000; k.SchriftWeiss = true;
        } else if (Ist(KurierUPS)) {
            k.EigeneNr = Nr1(); k.Farbe = 0x000080; k.SchriftWeiss = true;
        } else {
            // A carrier without a matching global stays in the list, with own number 0.
            k.EigeneNr = 0; k.Farbe = 0; k.SchriftWeiss = false;
        }
    }
}
