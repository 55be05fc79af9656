// Creation and destruction of the data module: the start-up sequence of the
// station database.

#include "data/TDM.h"

#include "base/Dialoge.h"
#include "base/Msgdlg.h"
#include "base/NV_Dateien.h"
#include "data/AllgFunktionen.h"
#include "data/DBImport.h"
#include "data/DBVerbindung.h"
#include "data/Globals.h"
#include "data/Schema.h"
#include "data/SqlAdapt.h"
#include "data/StartAbbruch.h"
#include "exchange/ReplStempel.h"
#include "platform/sys/Folders.h"
#include "records/Kuriere.h"
#include "records/UProdukt.h"
#include "records/UProduktListe.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>

QString SessionPrivateDir;   // the session's private folder
QString SessionNetFileDir;   // the session's network file folder

namespace {

const QString CRLF = QStringLiteral("\r\n");

// A new station: its template folder gets the local work tables, empty SQLite
// files that the start-up checks for and copies.
void LegeVorgabeOrdnerAn(const QString &Ordner)
{
    if (QDir(Ordner).exists())
        return;
    if (!QDir().mkpath(Ordner))
        return; // the check of the template folder reports it
    for (const QString &Datei : {QStringLiteral("RDruck1.DB"), QStringLiteral("Buchung.DB")}) {
        const QString Name = UniqueConnectionName(QStringLiteral("Vorgabe"));
        {
            QSqlDatabase Db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), Name);
            Db.setDatabaseName(QDir(Ordner).filePath(Datei));
            if (Db.open())
                Db.close();
        }
        QSqlDatabase::removeDatabase(Name);
    }
}

// The template file must exist; then every file of its mask goes into the temp work folder.
void KopiereVorgabe(const QString &Datei, const QString &Maske, bool MitShowMessageBox)
{
    const QString Pfad = AddBackslash(VorgabeName) + Datei;
    if (!QFileInfo::exists(Pfad)) {
        const QString Text = QStringLiteral("Die Datei \"") + Pfad + QStringLiteral("\" ist nicht vorhanden!");
        if (MitShowMessageBox)
            ShowMessageBox(Text, mtError, mbCancel);
        else
            ErrorBox(Text);
        ProgrammBeenden(Text, 1);
    }
    QString Meldung;
    CopyDateien(AddBackslash(VorgabeName), GetTempPfad(), Maske, Meldung);
    if (!Meldung.isEmpty()) {
        ErrorBox(Meldung);
        ProgrammBeenden(Meldung, 1);
    }
}

// Files of a folder whose names match ignoring case.
QStringList DateienIgnoriereGross(const QString &Ordner, const QStringList &Muster)
{
    QDir d(Ordner);
    d.setNameFilters(Muster);
    d.setFilter(QDir::Files);
    d.setSorting(QDir::Name);
    QStringList Liste;
    for (const QString &n : d.entryList())
        Liste << d.filePath(n);
    return Liste;
}

void LoescheFremdeReports()
{
    const QString Eigene = QString::number(EigeneStatNr).rightJustified(4, QLatin1Char('0'));
    for (const QString &Ordner : {AddBackslash(DatenVerzeichnis) + QStringLiteral("Clearing/"),
                                  AddBackslash(FromServerDir) + QStringLiteral("Update/")}) {
        for (const QString &Datei : DateienIgnoriereGross(Ordner, {QStringLiteral("*.QRP"), QStringLiteral("*.qrp")})) {
            if (!QFileInfo(Datei).fileName().startsWith(Eigene))
                QFile::remove(Datei);
        }
    }
}

// Files that updates brought into the inbound folder and that this installation does not use.
void LoescheFremdeProgrammDateien()
{
    static const QStringList Programme = {QStringLiteral("trambel.exe"), QStringLiteral("halvix.exe"),
                                          QStringLiteral("halvix.exe")};
    static const QStringList Skripte = {
        QStringLiteral("080 #MySQL PaketInfo erweitern.SQL"), QStringLiteral("080 #PaketInfo erweitern.SQL"),
        QStringLiteral("084 #Vorgang fix.SQL"),               QStringLiteral("084 #MySQL Vorgang fix.SQL"),
        QStringLiteral("085 #MySQL VersandS LiefAnw.SQL"),    QStringLiteral("085 #VersandS LiefAnw.SQL")};
    auto Entferne = [](const QString &Ordner, const QStringList &Namen) {
        const QDir d(Ordner);
        if (!d.exists())
            return;
        const QStringList Vorhanden = d.entryList(QDir::Files);
        for (const QString &v : Vorhanden)
            for (const QString &n : Namen)
                if (v.compare(n, Qt::CaseInsensitive) == 0)
                    QFile::remove(d.filePath(v)); // errors ignored
    };
    if (FromServerDir.isEmpty())
        return;
    Entferne(AddBackslash(FromServerDir), Programme);
    Entferne(AddBackslash(FromServerDir) + QStringLiteral("Update/"), Skripte);
}

// After the set-up: the settings row of the new station gets its number.
void NeueStationEinrichten(TDM &M)
{
    if (DBNeueStationsNr <= 0)
        return;
    M.ExecSQL(QStringLiteral("UPDATE Setting SET S_Nr = :Nr WHERE S_Nr IS NULL OR S_Nr = 0"),
              QStringLiteral("Fehler beim Speichern der Stationsnummer:"), &M.TmpQuery, false,
              {{QStringLiteral("Nr"), DBNeueStationsNr}});
}

// Does the database hold any table at all?
bool HatTabellen(const QString &Verbindung)
{
    const QSqlDatabase Db = QSqlDatabase::database(Verbindung, false);
    return Db.isOpen() && !Db.tables(QSql::Tables).isEmpty();
}

} // namespace

bool TDM::DMCreate(const QStringList &Parameter)
{
    LeseDBVerbindung(Parameter);

    DefaultUser = DBBenutzer;
    DefaultPassword = DBKennwort;
    LoginUser = DefaultUser;
    LoginPassword = DefaultPassword;

    NetzSpaltenAktiv = true;
    NCLAktiv = false;
    for (const QString &p : Parameter) {
        if (p == QLatin1String("/-47"))
            NetzSpaltenAktiv = false;
        else if (p == QLatin1String("/NCL"))
            NCLAktiv = true;
    }
    SetTempUnterverzeichnis(ScanProgramm ? QStringLiteral("HALVIX\\") : QStringLiteral("TRAMBEL\\"));

    // session folders; the temp work folder is needed whatever the private folder is
    SessionPrivateDir = PrivateDir.isEmpty() ? GetTempPfad() : PrivateDir;
    for (const QString &Ordner : {GetTempPfad(), SessionPrivateDir}) {
        if (!QDir().mkpath(Ordner)) {
            const QString Text = QStringLiteral("Das Verzeichnis \"") + Ordner
                + QStringLiteral("\" kann nicht angelegt werden!");
            ShowFehler(Text);
            ProgrammBeenden(Text, 1);
        }
    }
    SessionNetFileDir = DatenbankName;

    // the local work tables of the template folder
    if (!ScanProgramm) {
        LegeVorgabeOrdnerAn(VorgabeName);
        KopiereVorgabe(QStringLiteral("RDruck1.DB"), QStringLiteral("RDruck1.*"), true);
    }

    // connection test; an empty database gets the set-up
    try {
        bool Offen = false;
        bool Lesbar = false;
        QString Meldung;
        try {
            OpenStationDatabase(DBVerbindungsParameter(DefaultUser, DefaultPassword));
            Offen = StationDatabaseOpen();
            TmpQuery.Close();
            TmpQuery.SQL().Clear();
            TmpQuery.SQL().Add(QStringLiteral("SELECT COUNT(*) AS Anzahl FROM AbholZ"));
            TmpQuery.Open();
            Lesbar = true;
        } catch (const EDatabaseError &e) {
            Meldung = e.Message();
        }
        TmpQuery.Close();
        if (Offen && !Lesbar) {
            if (HatTabellen(DatabaseTWName)) {
                // a filled database that cannot be read is not set up again
                const QString Text = QStringLiteral("Die Datenbank kann nicht gelesen werden:") + CRLF + Meldung;
                CloseStationDatabase();
                ShowMessageBox(Text, mtError, mbCancel);
                ProgrammBeenden(Text, 1);
            }
            CloseStationDatabase();
            if (RunDBImport())
                NeueStationAngelegt = true;
            else
                ApplicationTerminate();
        }
    } catch (const EDatabaseError &) {
        // the set-up window could not connect: the log-on that follows reports it
    }
    TmpQuery.Close();
    CloseStationDatabase();
    if (ApplicationTerminated())
        return false;

    SetQueryDataBaseName();
    if (NeueStationAngelegt)
        NeueStationEinrichten(*this);
    LoadSettings();
    LadeEigenenDepotStatus();
    OpenTables();
    GetStatName(EigeneStatNr, EigenerStatName);
    LadeLandKennListe();
    LadeKuriere();
    if (KurierDeKu > 0)
        LadeDeKuDepotNr(); // the DeKu depot number is needed from the start
    const int NclBit = KurierNCL > 0 ? KurierNCL : 8;
    if (NCLAktiv && GetKurierIndex(NclBit) < 0) {
        KurierRec r;
        r.KuNr = NclBit;
        r.Name = QStringLiteral("NCL");
        r.Kuerzel = QStringLiteral("NCL");
        KurierListe.append(r);
        KurierAnzahl = int(KurierListe.size());
    }
    SubDBListe.clear();
    HatSubDBs = false;
    LoadSubDBListe();
    LoadSubStationListe();
    LadeProduktListe();
    PruefeBankKonten();
    LadeKfzTab();
    if (GermanLetterModus > 0)
        LadeGermanLetterSettings();
    PruefeSonderLstgIds();
    NeuereVersionRegistriert = !PruefeVersion(QString::fromLatin1(ProgrammVersionsNr));
    if (ScanProgramm && NeuereVersionRegistriert) {
        ApplicationTerminate();
        AppProcessMessages();
        return false;
    }
    PruefeSchema();
    if (ApplicationTerminated())
        return false;
    // (the fixed-price switch FestPreisAktiv follows HatSpalteVersicherungsKosten)
    if (NetzUserModus) {
        LoginUser = SQLUsername;
        LoginPassword = SQLUserPassword;
    }
    HatDeKuRouting = ExistsDeKuRouting();
    LadeIntStation();
    PruefeVersandKdMod();
    for (const QString &Ordner : {QStringLiteral("DATEN"), QStringLiteral("Neuigkeiten"), QStringLiteral("Clearing")})
        if (!FromServerDir.isEmpty() && QDir(AddBackslash(FromServerDir) + Ordner).exists())
            DeleteDirTree(AddBackslash(FromServerDir) + Ordner);
    LoescheFremdeReports();
    LoescheFremdeProgrammDateien();
    Station760Labels = EigeneStatNr == 760;
    return true;
}

void TDM::SetQueryDataBaseName()
{
    CloseStationDatabase();
    // The language driver of the old engine has no counterpart here.
    try {
        OpenStationDatabase(DBVerbindungsParameter(DefaultUser, DefaultPassword));
    } catch (const EDatabaseError &e) {
        ErrorBox(e.Message());
        ProgrammBeenden(e.Message(), 1);
    }
    // every query is bound to the station connection by OpenStationDatabase
}

void TDM::OpenTables()
{
    const QList<QPair<TTable *, QString>> Tabellen = {
        {&TableRahmen, QStringLiteral("Rahmen")},     {&TableMitarbeiter, QStringLiteral("Mitarbei")},
        {&TableStation, QStringLiteral("Station")},   {&TablePreise, QStringLiteral("Preise")},
        {&TablePlzStat, QStringLiteral("PlzStat")},   {&TablePlzStatA, QStringLiteral("PlzStatA")},
        {&TableRabatte, QStringLiteral("Rabatte")},   {&TableKontakt, QStringLiteral("Kontakt")},
        {&TableVersandB, QStringLiteral("VersandB")}, {&TableVersandS, QStringLiteral("VersandS")},
        {&TableVorgang, QStringLiteral("Vorgang")},   {&TableAbholen, QStringLiteral("Abholen")},
        {&TableFirmen, QStringLiteral("Firmen")},     {&TableAdressen, QStringLiteral("Adressen")},
        {&TableRDat, QStringLiteral("RDat")},         {&TableScanDat, QStringLiteral("ScanDat")}};
    try {
        for (const auto &t : Tabellen) {
            t.first->Close();
            t.first->Bind(DatabaseTWName, DBUser, t.second);
        }
    } catch (const EDatabaseError &e) {
        ErrorBox(e.Message());
        ProgrammBeenden(e.Message(), 1);
    }
}

void TDM::CloseQuerys()
{
    for (TQuery *q : Queries()) {
        try {
            if (q->Modified())
                q->Post();
        } catch (const EDatabaseError &) {
        }
        if (q->Active())
            q->Close();
    }
}

void TDM::CloseTables()
{
    for (TTable *t : Tables()) {
        try {
            if (t->Modified())
                t->Post();
        } catch (const EDatabaseError &) {
        }
        if (t->Active())
            t->Close();
    }
}

void TDM::CloseDataSets(const QList<TDataSet *> &DataSets)
{
    for (TDataSet *d : DataSets) {
        if (!d)
            continue;
        try {
            if (d->Modified())
                d->Post();
        } catch (const EDatabaseError &) {
        }
        if (d->Active())
            d->Close();
    }
}

void TDM::CopyBuchungFiles()
{
    KopiereVorgabe(QStringLiteral("Buchung.DB"), QStringLiteral("Buchung.*"), false);
}

void TDM::DMDestroy()
{
    CloseQuerys();
    CloseTables();
    AdminQuery.Close();
    if (!ScanProgramm)
        LoescheDateien(GetTempPfad(), QStringLiteral("RDruck1.*"));
    CloseStationDatabase();
    if (!DataBaseNCLName.isEmpty())
        CloseDatabase(DataBaseNCLName);
    if (!DBAdminName.isEmpty())
        CloseDatabase(DBAdminName);
    LandKennListe.clear();
    SubDBListe.clear();
    ClearProduktRecListe(ProduktRecListe);
}
