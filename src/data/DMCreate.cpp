// Creation and destruction of the data module: the start-up sequence of the
// station database.

#include "data/TDM.h"

#include "base/Dialoge.h"
#include "base/Msgdlg.h"
#include "base/NV_Dateien.h"
#include "data/AllgFunktionen.h"
#include "data/DBImport.h"
#include "data/DBVerbindung.h"
#include "data/Einrichtung.h"
#include "data/Globals.h"
#include "data/Schema.h"
#include "data/SqlAdapt.h"
#include "data/StartAbbruch.h"
#include "data/exchange/ReplStempel.h"
#include "platform/sys/Folders.h"
#include "records/Kuriere.h"
#include "records/UProdukt.h"
#include "records/UProduktListe.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QThread>

QString SessionPrivateDir;   // the session's private folder
QString SessionNetFileDir;   // the session's network file folder

namespace {

const QString CRLF = QStringLiteral("\r\n");

// A new station: its template folder gets the local work tables, empty SQLite
// files that the start-up checks for and copies. The folder is made under a
// name of its own and takes its name when complete, so that a start cut off
// here leaves no template folder without its files.
void LegeVorgabeOrdnerAn(const QString &Ordner)
{
    const QString Ziel = QDir::cleanPath(Ordner);
    if (QDir(Ziel).exists())
        return;
    const QString Neu = Ziel + QStringLiteral(".neu");
    QDir(Neu).removeRecursively();
    if (!QDir().mkpath(Neu))
        return; // the check of the template folder reports it
    for (const QString &Datei : {QStringLiteral("RDruck1.DB"), QStringLiteral("Buchung.DB")}) {
        const QString Name = UniqueConnectionName(QStringLiteral("Vorgabe"));
        {
            QSqlDatabase Db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), Name);
            Db.setDatabaseName(QDir(Neu).filePath(Datei));
            if (Db.open())
                Db.close();
        }
        QSqlDatabase::removeDatabase(Name);
    }
    QDir().rename(Neu, Ziel);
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

// The settings row of a new station gets its number (also when a start was cut
// off right after the set-up).
void NeueStationEinrichten(TDM &M)
{
    if (DBNeueStationsNr <= 0)
        return;
    M.ExecSQL(QStringLiteral("UPDATE Setting SET S_Nr = :Nr WHERE S_Nr IS NULL OR S_Nr = 0"),
              QStringLiteral("Fehler beim Speichern der Stationsnummer:"), &M.TmpQuery, false,
              {{QStringLiteral("Nr"), DBNeueStationsNr}});
}

} // namespace

bool TDM::DMCreate(const QStringList &Parameter)
{
    if (QString Fehler; !LeseDBVerbindung(Parameter, &Fehler)) {
        ShowMessageBox(Fehler, mtError, mbCancel);
        ProgrammBeenden(Fehler, 1);
    }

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

    // connection test; a database without a complete set-up gets the set-up
    const QString StationsDatei = DBSQLiteDatei;
    const bool SQLite = DBBackend == TDbBackend::SQLite;
    if (SQLite)
        EntferneSQLiteDatei(EinrichtungsDatei(StationsDatei)); // left by a set-up that was cut off
    bool Einrichten = SQLite && !QFileInfo::exists(StationsDatei);
    bool Ersetzen = false; // tables of a set-up that did not complete go first
    QStringList Vorhanden;
    if (!Einrichten) {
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
        if (Offen) {
            Vorhanden = DatenbankTabellen(DatabaseTWName);
            const bool Abgeschlossen = EinrichtungAbgeschlossen(DatabaseTWName);
            CloseStationDatabase();
            if (Vorhanden.isEmpty()) {
                Einrichten = true;
            } else if (!Abgeschlossen) {
                if (FrageNeuEinrichtung(Vorhanden)) {
                    Einrichten = true;
                    Ersetzen = true;
                } else {
                    ApplicationTerminate();
                }
            } else if (!Lesbar) {
                // a station database that was set up and cannot be read is not set up again
                const QString Text = QStringLiteral("Die Datenbank kann nicht gelesen werden:") + CRLF + Meldung;
                ShowMessageBox(Text, mtError, mbCancel);
                ProgrammBeenden(Text, 1);
            }
        }
    }
    TmpQuery.Close();
    CloseStationDatabase();
    if (Einrichten && !ApplicationTerminated()) {
        if (SQLite)
            DBSQLiteDatei = EinrichtungsDatei(StationsDatei); // the station file only when complete
        try {
            QString Fehler;
            if (Ersetzen && !SQLite) {
                OpenStationDatabase(DBVerbindungsParameter(DefaultUser, DefaultPassword));
                // a statement of the cut-off run may still be finishing on the server: until none is left
                bool Geloescht = true;
                for (int Runde = 0; Geloescht && !Vorhanden.isEmpty() && Runde < 10; ++Runde) {
                    if (Runde > 0)
                        QThread::msleep(100);
                    Geloescht = LoescheTabellen(DatabaseTWName, Vorhanden, Fehler);
                    Vorhanden = DatenbankTabellen(DatabaseTWName);
                }
                CloseStationDatabase();
                if (!Geloescht) {
                    ShowMessageBox(Fehler, mtError, mbCancel);
                    ProgrammBeenden(Fehler, 1);
                }
            }
            if (RunDBImport())
                NeueStationAngelegt = true;
            else
                ApplicationTerminate();
        } catch (const EDatabaseError &) {
            // the set-up window could not connect: the log-on that follows reports it
        }
        if (SQLite && !NeueStationAngelegt) {
            EntferneSQLiteDatei(DBSQLiteDatei);
            DBSQLiteDatei = StationsDatei;
        }
    }
    if (ApplicationTerminated())
        return false;

    SetQueryDataBaseName();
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
    // a new SQLite station takes its file's name now that script and patches are through
    if (DBSQLiteDatei != StationsDatei)
        UebernimmNeueStationsDatei(StationsDatei);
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

void TDM::UebernimmNeueStationsDatei(const QString &Datei)
{
    EinrichtungsHalt(QStringLiteral("umbenennen"));
    CloseStationDatabase();
    if (!DBAdminName.isEmpty())
        CloseDatabase(DBAdminName);
    QString Fehler;
    if (!UebernimmEinrichtungsDatei(DBSQLiteDatei, Datei, Fehler)) {
        ShowMessageBox(Fehler, mtError, mbCancel);
        ProgrammBeenden(Fehler, 1);
    }
    DBSQLiteDatei = Datei;
    SetQueryDataBaseName();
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
        } catch (const EDatabaseError &e) {
            ErrorBox(QStringLiteral("Eine Änderung wurde nicht gespeichert:\r\n") + e.Message());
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
        } catch (const EDatabaseError &e) {
            ErrorBox(QStringLiteral("Eine Änderung wurde nicht gespeichert:\r\n") + e.Message());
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
        } catch (const EDatabaseError &e) {
            ErrorBox(QStringLiteral("Eine Änderung wurde nicht gespeichert:\r\n") + e.Message());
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
