// The settings row and the start-up lists of the data module.

#include "data/TDM.h"

#include "base/Dialoge.h"
#include "base/Msgdlg.h"
#include "base/NV_Dateien.h"
#include "data/Funktionen.h"
#include "data/Globals.h"
#include "data/IniSettings.h"
#include "data/SettingsTabelle.h"
#include "data/SqlAdapt.h"
#include "data/StartAbbruch.h"
#include "data/exchange/ReplStempel.h"
#include "platform/sys/Folders.h"
#include "platform/text/Codepage.h"
#include "data/prices/UProduktDaten.h"
#include "records/Kuriere.h"
#include "records/UProdukt.h"

#include <QDialog>
#include <QFile>
#include <stdexcept>

// These globals mirror columns of the single row in Setting. LoadSettings fills them, and until
// then the initial values below apply.
QString SettingMWSTKonto;
double SettingMWST = 0;
QString SettingKuerzel;
int SettingMSInterval = 0;
int SettingMSAnzahl = 0;
// Kept one above SettingMSAnzahl; LoadSettings recomputes it, so a stored 3 gives 4 here.
int SettingMSAnzahl1 = 1;
double SettingMS1DM = 0;
double SettingMSnDM = 0;
double SettingPortoKosten = 0;
double SettingBenzinKosten = 0;
// The 5 remains in force when the column Art1 holds 0 or less, except on station 687.
int SettingArt1 = 5;
// The two rates are kept separately, and neither is computed from the other. The initial values
// are also the fallbacks in LoadSettings.
double SettingDM2EU = 0.5;
double SettingEU2DM = 2.0;
QString SettingSteuerNr;
// Tells whether the table Setting has the column SteuerNr at all, as opposed to an empty value in
// it.
bool HatSpalteSteuerNr = false;

// LadeIntStation replaces both values with those of station 335, if that row exists.
QString IntStationName = QStringLiteral("International");
QString IntStationKennung = QStringLiteral("???");
// Stays true until PruefeBankKonten finds the accounts moved out of the table Konten or has moved
// them itself.
bool KontenAltAktiv = true;
bool SubPlzIndexGueltig = true;

// These three are filled by LoadDeKuSettings, and only if the carrier already exists.
QString DeKuKuerzel;
QString DeKuDepotName;
QString DeKuUploadOrdner;

// Reads the settings row into the globals and then does the follow-up work for certain stations.
// It has to run before the loaders that use EigeneStatNr or SettingName, such as
// LadeEigenenDepotStatus, LadeKuriere and LoadSubDBListe. A failure that is not handled inside
// leads to ending the program.
void TDM::LoadSettings()
{
    TQuery &Q = LocalQuery;
    try {
        // exactly one row
        Bereite(Q, {"SELECT COUNT(*) AS Anzahl FROM Setting"});
        Q.Open();
        const int Anzahl = Q.FieldByName("Anzahl").AsInteger();
        Q.Close();
        // No row and several rows are both refused. With two rows, the SELECT below would take
        // whichever came first.
        if (Anzahl != 1)
            throw std::runtime_error("Ungültige Settings!");

        // the columns into the globals
        Bereite(Q, {"SELECT * FROM Setting"});
        Q.Open();
        SettingMWSTKonto = Q.FieldByName("MWSTKonto").AsString();
        SettingMWST = Q.FieldByName("MWST").AsFloat();
        EigeneStatNr = Q.FieldByName("S_Nr").AsInteger();
        Station760 = EigeneStatNr == 760;
        SettingKuerzel = Q.FieldByName("S_K").AsString();
        SettingName = Q.FieldByName("S_Name").AsString();
        SettingStrasse = Q.FieldByName("S_Adr").AsString();
        SettingPlz = Q.FieldByName("S_PLZ").AsString();
        SettingOrt = Q.FieldByName("S_Ort").AsString();
        SettingTel = Q.FieldByName("S_Tel").AsString();
        SettingMSInterval = Q.FieldByName("MSInterval").AsInteger();
        SettingMSAnzahl = Q.FieldByName("MSAnzahl").AsInteger();
        SettingMSAnzahl1 = SettingMSAnzahl + 1;
        SettingMS1DM = Q.FieldByName("MS1DM").AsFloat();
        SettingMSnDM = Q.FieldByName("MSnDM").AsFloat();
        SettingPortoKosten = Q.FieldByName("PortoKosten").AsFloat();
        SettingBenzinKosten = Q.FieldByName("BenzinKosten").AsFloat();
        const int Art1 = Q.FieldByName("Art1").AsInteger();
        // A zero or negative value is ignored in favour of the default, but station 687 takes over
        // its value as stored, even 0.
        if (Art1 > 0 || EigeneStatNr == 687)
            SettingArt1 = Art1;
        // Each rate has its own try block, so a column that cannot be read falls back to a fixed
        // rate instead of ending the program through the outer handler.
        try {
            SettingDM2EU = Q.FieldByName("DM2EU").AsFloat();
        } catch (const EDatabaseError &) {
            SettingDM2EU = 0.5;
        }
        try {
            SettingEU2DM = Q.FieldByName("EU2DM").AsFloat();
        } catch (const EDatabaseError &) {
            SettingEU2DM = 2.0;
        }
        // FindField is asked first because the column may be missing, and that must not count as a
        // read error.
        HatSpalteSteuerNr = Q.FindField("SteuerNr") != nullptr;
        if (HatSpalteSteuerNr)
            SettingSteuerNr = Q.FieldByName("SteuerNr").AsString();
        // The row is no longer needed; the calls below depend only on EigeneStatNr and the other
        // globals already set.
        Q.Close();

        // the test station gets its station row
        if (EigeneStatNr == 6789)
            LegeTestStationAn();

        // pick lists of station 403
        if (IstStation403())
            ReadProjektNrListe();
        if (IstStation403Ex())
            ReadBemerkungenListe();
    } catch (const std::exception &e) {
        Q.Close();
        const QString Text = "Fehler : " + QString::fromUtf8(e.what()) + "\r\n" + Versionstext +
                             " kann nicht initialisiert werden!";
        ShowMessageBox(Text, mtError, mbCancel);
        ProgrammBeenden(Text, 1);
    }
}

// Inserts a row for station 6789 unless one is there, so repeated starts do not add a second one.
// The existence check runs on the shared query Station, which is closed again before the insert.
void TDM::LegeTestStationAn()
{
    try {
        // errors are ignored: no message of the station lookup here
        Bereite(Station, {"SELECT StatNr FROM Station WHERE StatNr = :StatNr"});
        Station.ParamByName("StatNr").SetAsInteger(6789);
        Station.Open();
        const bool Vorhanden = !Station.Eof();
        Station.Close();
        if (Vorhanden)
            return;
        ExecBound(DatabaseTWName,
                  "INSERT INTO Station (StatNr, StatName, StatKennung, StatStrasse, StatLand, StatPLZ, StatOrt, "
                  "StatTelefon, StatFax, DepotStatus) VALUES (:Nr, :Name, :Kennung, :Strasse, :Land, :Plz, :Ort, "
                  ":Tel, :Fax, :Status)",
                  {{"Nr", 6789}, {"Name", "Test-Depot"}, {"Kennung", "XXX"}, {"Strasse", "Teststraße 1"},
                   {"Land", "D"}, {"Plz", "00000"}, {"Ort", "Testort"}, {"Tel", "0000/000000"},
                   {"Fax", "0000/000000"}, {"Status", 1}});
    } catch (const std::exception &) {
        Station.Close(); // the test station is a convenience only
    }
}

// Depends on EigeneStatNr and so on LoadSettings. The status is 0 if the own station has no row or
// cannot be read.
void TDM::LadeEigenenDepotStatus() { EigenerDepotStatus = GetStatDepotStatus(EigeneStatNr); }

// Fills the list in alphabetical order of the codes. An error is not reported, and codes read
// before it stay in the list.
void TDM::LadeLandKennListe()
{
    LandKennListe.clear();
    TQuery &Q = TmpQuery;
    try {
        Bereite(Q, {"SELECT LandKuerz FROM LandKenn ORDER BY LandKuerz"});
        Q.Open();
        while (!Q.Eof()) {
            LandKennListe << Q.FieldByName("LandKuerz").AsString();
            Q.Next();
        }
        Q.Close();
    } catch (const EDatabaseError &) {
        Q.Close();
    }
}

namespace {

// Account number and bank code of an old account row; throws when there is none.
void GetKontoAusKonten(const QString &Verbindung, int KtoNr, QString &KtoNummer, QString &KtoBLZ)
{
    // A query of its own, because the caller is in the middle of a loop over its result set and
    // would lose its position.
    TQuery K("KontoAusKonten");
    K.SetDatabaseName(Verbindung);
    K.SQL().Add("SELECT KtoNummer, KtoBLZ FROM Konten WHERE KtoNr = :KtoNr");
    K.ParamByName("KtoNr").SetAsInteger(KtoNr);
    K.Open();
    // A reference to a missing account stops the move: VerschiebeKonten catches the exception,
    // reports it and returns false.
    if (K.Eof())
        throw EDatabaseError(QString("Konto %1 fehlt in der Tabelle Konten.").arg(KtoNr));
    KtoNummer = K.FieldByName("KtoNummer").AsString();
    KtoBLZ = K.FieldByName("KtoBLZ").AsString();
    K.Close();
}

// Moves the accounts of one table out of Konten; false after an error (reported).
bool VerschiebeKonten(TQuery &Q, const QString &Verbindung, const QString &Tabelle, const QString &Schluessel,
                      const QString &KeyFeld)
{
    // Copies account number and bank code from Konten into each row that still refers to an
    // account there, and then clears the reference. The table and column names are put into the
    // SQL text, so they must be fixed names from the code.
    try {
        Q.Close();
        Q.SQL().Clear();
        Q.SQL().Add("SELECT * FROM " + Tabelle + " WHERE " + Schluessel + " > 0");
        // Edit and Post need to know the table and its key. With upWhereKeyOnly the row is found
        // by the key alone, whatever the other columns hold.
        Q.SetUpdateTable(Tabelle);
        Q.SetKeyFields({KeyFeld});
        Q.SetUpdateMode(upWhereKeyOnly);
        Q.Open();
        while (!Q.Eof()) {
            const QString Blz = Q.FieldByName("BLZ").AsString().trimmed();
            // A row that already has a bank code keeps its data and also its reference; only an
            // empty or "0" code is filled.
            if (Blz.isEmpty() || Blz == "0") {
                QString KtoNummer, KtoBLZ;
                // The account is fetched before Edit, so a missing one does not leave the row in
                // edit mode.
                GetKontoAusKonten(Verbindung, Q.FieldByName(Schluessel).AsInteger(), KtoNummer, KtoBLZ);
                Q.Edit();
                Q.FieldByName("BankKonto").SetAsString(KtoNummer);
                bool IstZahl = false;
                // "10020030" is stored as a number. Text such as "100 200 30" does not convert and
                // is written as it stands.
                const qint64 BlzZahl = KtoBLZ.trimmed().toLongLong(&IstZahl);
                if (IstZahl)
                    Q.FieldByName("BLZ").SetAsInteger(BlzZahl);
                else
                    Q.FieldByName("BLZ").SetAsString(KtoBLZ);
                Q.FieldByName("ReplId").SetAsInteger(GetReplId(0));
                // A reference of 0 means that the row no longer points into Konten.
                Q.FieldByName(Schluessel).SetAsInteger(0);
                Q.Post();
            }
            Q.Next();
        }
        Q.Close();
        // TmpQuery is shared, so the settings for editing are taken back here and again in the
        // error path. Otherwise the next user of the query would inherit this table and key.
        Q.SetUpdateTable(QString());
        Q.SetKeyFields({});
        Q.SetUpdateMode(upWhereChanged);
        return true;
    } catch (const EDatabaseError &e) {
        // An open edit is cancelled first, so the half-filled row is not written.
        if (Q.State() == dsEdit)
            Q.Cancel();
        Q.Close();
        Q.SetUpdateTable(QString());
        Q.SetKeyFields({});
        Q.SetUpdateMode(upWhereChanged);
        ShowMessageBox("Fehler beim Kontozugriff:\r\n" + e.Message(), mtError, mbOK);
        return false;
    }
}

} // namespace

// Moves bank accounts from the table Konten into the rows of employees and companies, once.
// KontenAltAktiv records the result and stays true when the move fails.
void TDM::PruefeBankKonten()
{
    try {
        TQuery &Q = TmpQuery;
        // A single employee with a bank code is enough to count the move as done.
        Bereite(Q, {"SELECT COUNT(*) AS Anzahl FROM Mitarbei WHERE BLZ > 0"});
        Q.Open();
        const int MitBLZ = Q.FieldByName("Anzahl").AsInteger();
        Q.Close();
        if (MitBLZ > 0) { // 3. the move was done before
            KontenAltAktiv = false;
            return;
        }
        QDialog *Warte = nullptr;
        ShowWarteMeldung(Warte, "Konten werden aktualisiert...");
        bool Verschoben = VerschiebeKonten(Q, DatabaseTWName, "Mitarbei", "MAKtoNr", "MaNr");
        // The companies follow only if the employees went through. After a failure the remaining
        // steps are skipped.
        if (Verschoben)
            Verschoben = VerschiebeKonten(Q, DatabaseTWName, "Firmen", "KontoNr", "FaNr");
        HideWarteMeldung(Warte);
        // Konten is the source for both moves and is emptied only after both have succeeded.
        if (Verschoben)
            ExecSQL("DELETE FROM Konten", "Fehler beim Kontozugriff:");
        KontenAltAktiv = !Verschoben;
    } catch (const std::exception &) {
        TmpQuery.Close();
        KontenAltAktiv = true;
    }
}

// Takes the vehicle types from the first source that works: the table KfzTab, the file
// TRANSART.TXT, or a fixed list. The fallbacks are for a table that cannot be read; an existing
// but empty table gives an empty list.
void TDM::LadeKfzTab()
{
    KfzListe.clear();
    TQuery &Q = TmpQuery;
    try {
        Bereite(Q, {"SELECT Bezeichnung FROM KfzTab ORDER BY KfzID"});
        Q.Open();
        while (!Q.Eof()) {
            KfzListe << Q.FieldByName("Bezeichnung").AsString();
            Q.Next();
        }
        Q.Close();
        return;
    } catch (const EDatabaseError &) {
        Q.Close();
        // Entries read before the error are dropped, so they do not mix with those of the next
        // source.
        KfzListe.clear();
    }
    QFile Datei(Folders::ResourceFolder() + "TRANSART.TXT");
    if (Datei.exists() && Datei.open(QIODevice::ReadOnly)) {
        QString Text = FromCp1252(Datei.readAll());
        // Windows line ends are reduced to "\n" first, so no carriage return sticks to the names
        // after the split.
        Text.replace("\r\n", "\n");
        KfzListe = Text.split('\n');
        // A final line end makes an empty last entry: "PKW\nBiker\n" splits into three parts, and
        // the third is removed. Empty lines in the middle stay.
        while (!KfzListe.isEmpty() && KfzListe.last().isEmpty())
            KfzListe.removeLast();
        return;
    }
    KfzListe = QStringList{"PKW", "Biker", "Caddy", "Transporter"};
}

// Returns -1 for an unknown name and after an error, which keeps both apart from a stored ID of 0.
int TDM::GetKfzID(const QString &Bezeichnung)
{
    TQuery &Q = TmpQuery;
    try {
        Bereite(Q, {"SELECT KfzID FROM KfzTab WHERE Bezeichnung = :Bezeichnung"});
        Q.ParamByName("Bezeichnung").SetAsString(Bezeichnung);
        Q.Open();
        const int Id = Q.Eof() ? -1 : Q.FieldByName("KfzID").AsInteger();
        Q.Close();
        return Id;
    } catch (const EDatabaseError &) {
        Q.Close();
        return -1;
    }
}

// Bezeichnung is not cleared: without a row or after an error it keeps what the caller passed in.
// Callers that need an empty result must clear it before.
void TDM::GetKfzBezeichnung(int KfzID, QString &Bezeichnung)
{
    TQuery &Q = TmpQuery;
    try {
        Bereite(Q, {"SELECT Bezeichnung FROM KfzTab WHERE KfzID = :KfzID"});
        Q.ParamByName("KfzID").SetAsInteger(KfzID);
        Q.Open();
        if (!Q.Eof())
            Bezeichnung = Q.FieldByName("Bezeichnung").AsString();
        Q.Close();
    } catch (const EDatabaseError &) {
        Q.Close();
    }
}

// Loads the German Letter prices from the row for "D" in Preise and names the products 5 and 9
// after them. Nothing is read while GermanLetterModus is 0 or less.
void TDM::LadeGermanLetterSettings()
{
    if (GermanLetterModus <= 0)
        return;
    TQuery &Q = LocalQuery;
    QString Fehler;
    bool Ok = false;
    try {
        Bereite(Q, {"SELECT * FROM Preise WHERE Land = :Land"});
        Q.ParamByName("Land").SetAsString("D");
        Q.Open();
        Ok = ReadGermanLetterSetting(Q, GermanLetterListenpreis, false, &Fehler);
        Q.Close();
    } catch (const EDatabaseError &e) {
        Q.Close();
        Fehler = e.Message();
    }
    // A failed query and unusable settings end up in the same message, each with its text in
    // Fehler.
    if (!Ok) {
        ShowMessageBox("Fehler beim Einlesen der German Letter Konfiguration:" + Fehler, mtError, mbCancel);
        // The mode is switched off, so the program goes on without the feature and the product
        // names stay as they were.
        GermanLetterModus = 0;
        return;
    }
    SetProduktName(5, GermanLetterListenpreis.GLNameZ1);
    // Product 9 is renamed only when a second name is configured; product 5 takes its name in any
    // case.
    if (!GermanLetterListenpreis.GLNameZX.isEmpty())
        SetProduktName(9, GermanLetterListenpreis.GLNameZX);
}

// Fills the table SonderLstg up to ten rows, whose IDs are the powers of two from 1 to 512. New
// rows start inactive.
void TDM::PruefeSonderLstgIds()
{
    try {
        TQuery &Q = TmpQuery;
        Bereite(Q, {"SELECT COUNT(*) AS Anzahl FROM SonderLstg"});
        Q.Open();
        const int n = Q.FieldByName("Anzahl").AsInteger();
        Q.Close();
        // The row count is the first missing bit position: with 8 rows, i runs over 8 and 9 and
        // adds 256 and 512. This presumes that the existing rows hold the lowest IDs without gaps.
        // Ten or more rows add nothing.
        for (int i = n; i < 10; ++i)
            ExecBound(DatabaseTWName, "INSERT INTO SonderLstg (SonderId, Aktiv) VALUES (:SonderId, 0)",
                      {{"SonderId", 1 << i}});
    } catch (const std::exception &) {
        TmpQuery.Close();
    }
}

void TDM::LadeIntStation()
{
    GetStatName(335, IntStationName);
    GetStatKennung(335, IntStationKennung);
}

// The first setting of the carrier must be a whole number; outer blanks are allowed. Empty text or
// letters give 0 and a message, but the program goes on. A stored "0" is accepted without one.
void TDM::LadeDeKuDepotNr()
{
    bool IstZahl = false;
    DeKuDepotNr = GetSettingExtWert(KurierDeKu, 1).trimmed().toInt(&IstZahl);
    if (!IstZahl) {
        DeKuDepotNr = 0;
        ShowMessageBox("Problem bei der Konfiguration für DeKu: Depotnummer ungültig !\r\n"
                       "Bitte starten Sie das Programm neu.",
                       mtError, mbCancel);
    }
}

// Creates the DeKu carrier if it is absent, otherwise reads its settings. LadeKuriere must have
// run before, since it sets KurierDeKu to 0 when the table has no such row.
void TDM::LoadDeKuSettings()
{
    // Without the DeKu carrier: create it with its settings row.
    if (KurierDeKu <= 0) {
        try {
            // 256 is a single bit, as the carrier mask in LadeKuriere needs it. The code "DeKu" is
            // recognised there after upper-casing.
            ExecBound(DatabaseTWName,
                      "INSERT INTO Kuriere (KuNr, Kuerzel, Name, ReplId, SubModId) "
                      "VALUES (:KuNr, :Kuerzel, :Name, :ReplId, :SubModId)",
                      {{"KuNr", 256}, {"Kuerzel", "DeKu"}, {"Name", "Der Kurier"}, {"ReplId", GetReplId(1)},
                       {"SubModId", GetSubModId()}});
        } catch (const std::exception &e) {
            // a carrier row that exists already; its settings row follows on its own
            WriteLog(QStringLiteral("DeKu-Kurier nicht angelegt: ") + QString::fromUtf8(e.what()));
        }
        try {
            // The row starts with six named fields. A later run, when the carrier is found, adds
            // the seventh below.
            ExecBound(DatabaseTWName,
                      "INSERT INTO SettingExt (KurierID, AnzahlFelder, FeldName01, FeldName02, FeldName03, "
                      "FeldName04, FeldName05, FeldName06, ReplId, SubModId, KdModId) VALUES (:KurierID, 6, :F1, :F2, :F3, "
                      ":F4, :F5, :F6, :ReplId, :SubModId, :KdModId)",
                      {{"KurierID", 256}, {"F1", "DepotNr"}, {"F2", "Kürzel"}, {"F3", "DepotName"},
                       {"F4", "Uploadordner"}, {"F5", "Startwert VS-Nr"}, {"F6", "Endwert VS-Nr"},
                       {"ReplId", GetReplId(1)}, {"SubModId", GetSubModId()}, {"KdModId", GetKdModId()}});
        } catch (const std::exception &e) {
            WriteLog(QStringLiteral("Einstellungen des DeKu-Kuriers nicht angelegt: ") + QString::fromUtf8(e.what()));
        }
        // KurierDeKu is still 0 at this point. The new carrier takes effect only when the carriers
        // are loaded again.
        return;
    }

    // Read its settings 1 to 4.
    LadeDeKuDepotNr();
    DeKuKuerzel = GetSettingExtWert(KurierDeKu, 2);
    DeKuDepotName = GetSettingExtWert(KurierDeKu, 3);
    DeKuUploadOrdner = GetSettingExtWert(KurierDeKu, 4);
    if (!DeKuUploadOrdner.isEmpty()) {
        DeKuUploadOrdner = Folders::NativePath(DeKuUploadOrdner);
        // The upload folder must end in a slash so that file names can be appended directly. An
        // empty setting stays empty and skips the folder check.
        if (!DeKuUploadOrdner.endsWith('/'))
            DeKuUploadOrdner += '/';
        CheckPfade({DeKuUploadOrdner}); // reports a failure itself
    }
    TQuery &Q = TmpQuery;
    try {
        Bereite(Q, {"SELECT AnzahlFelder FROM SettingExt WHERE KurierID = :KurierID"});
        Q.ParamByName("KurierID").SetAsInteger(KurierDeKu);
        Q.Open();
        // Only rows with fewer than seven fields are extended, so a count of 7 or more is never
        // lowered. A missing settings row is left alone.
        const bool Erweitern = !Q.Eof() && Q.FieldByName("AnzahlFelder").AsInteger() < 7;
        // Closed before the UPDATE, which runs on the same TmpQuery.
        Q.Close();
        if (Erweitern)
            ExecSQL("UPDATE SettingExt SET AnzahlFelder = 7, FeldName07 = :Name, ReplId = :ReplId "
                    "WHERE KurierID = :KurierID",
                    "Fehler beim Schreiben in SettingExt:", &TmpQuery, false,
                    {{"Name", "Transferprogramm"}, {"ReplId", GetReplId(0)}, {"KurierID", KurierDeKu}});
    } catch (const EDatabaseError &e) {
        Q.Close();
        ShowMessageBox("Fehler beim Stöbern in SettingExt:\r\n" + e.Message(), mtError, mbCancel);
    }
}
