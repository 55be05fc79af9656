// The partner importers' common pieces and the files of Hestrup, ETL and ILO.

#include "data/shipping/KurierImport.h"
#include "data/shipping/KurierImportIntern.h"

#include "base/Msgdlg.h"
#include "base/NV_Dateien.h"
#include "base/UMsgForm.h"
#include "data/AllgFunktionen.h"
#include "data/Globals.h"
#include "data/QovDivTexte.h"
#include "data/SqlRun.h"
#include "data/TDM.h"
#include "data/exchange/ReplStempel.h"
#include "platform/db/Database.h"
#include "platform/sys/Folders.h"
#include "platform/text/Codepage.h"
#include "records/Kuriere.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <climits>

namespace KurierImport {
namespace Intern {

// ---- progress ----

TFortschritt::TFortschritt(const QStringList &Zeilen, qint64 Maximum)
{
    FForm = ShowMsgForm(QStringLiteral("Import"), Zeilen, 0, 0);
    SetRange(Maximum);
    FForm->SetStatusVisible(false);
}

TFortschritt::~TFortschritt() { delete FForm; }

void TFortschritt::SetRange(qint64 Maximum)
{
    FMax = qMax<qint64>(0, Maximum);
    FPos = 0;
    FSkaliert = FMax > INT_MAX;
    FForm->SetRange(0, FSkaliert ? INT_MAX : int(FMax));
    FForm->SetStatusVisible(false);
}

void TFortschritt::Schritt(qint64 n)
{
    if (!FSkaliert) {
        FForm->StepBy(int(qMin<qint64>(n, INT_MAX)));
        return;
    }
    const qint64 Alt = FPos * INT_MAX / FMax;
    FPos = qMin(FMax, FPos + n);
    FForm->StepBy(int(FPos * INT_MAX / FMax - Alt));
}

void TFortschritt::Nachrichten() { QCoreApplication::processEvents(); }

// ---- files ----

bool LiesBytes(const QString &Datei, QByteArray &Inhalt, QString &Fehler)
{
    QFile F(Datei);
    if (!F.open(QIODevice::ReadOnly)) {
        Fehler = QStringLiteral("Die Datei ") + QDir::toNativeSeparators(Datei)
            + QStringLiteral(" kann nicht gelesen werden.");
        return false;
    }
    Inhalt = F.readAll();
    if (F.error() != QFileDevice::NoError) {
        Fehler = QStringLiteral("Die Datei ") + QDir::toNativeSeparators(Datei)
            + QStringLiteral(" kann nicht gelesen werden.");
        return false;
    }
    return true;
}

QList<TZeile> ZerlegeZeilen(const QByteArray &Inhalt, TKodierung Kodierung)
{
    QList<TZeile> Zeilen;
    qsizetype Anfang = 0;
    while (Anfang < Inhalt.size()) {
        qsizetype Ende = Inhalt.indexOf('\n', Anfang);
        if (Ende < 0)
            Ende = Inhalt.size();
        QByteArray Roh = Inhalt.mid(Anfang, Ende - Anfang);
        if (Roh.endsWith('\r'))
            Roh.chop(1);
        if (Kodierung == TKodierung::Dos)
            Roh = OemUmlauteToAnsi(Roh);
        Zeilen.append({FromCp1252(Roh), int(Roh.size())});
        Anfang = Ende + 1;
    }
    return Zeilen;
}

bool LiesZeilen(const QString &Datei, TKodierung Kodierung, QList<TZeile> &Zeilen, QString &Fehler)
{
    Zeilen.clear();
    QByteArray Inhalt;
    if (!LiesBytes(Datei, Inhalt, Fehler))
        return false;
    Zeilen = ZerlegeZeilen(Inhalt, Kodierung);
    return true;
}

// ---- values ----

QString OhneEnde(const QString &Text)
{
    qsizetype n = Text.size();
    while (n > 0 && Text.at(n - 1) == QLatin1Char(' '))
        --n;
    return Text.left(n);
}

namespace {
[[noreturn]] void Keine(const QString &Art, const QString &Text, const QString &Feld, int Zeile,
                        const QString &ZeilenText)
{
    throw EImportFehler(Zeile, ZeilenText,
                        QStringLiteral("\"") + Text + QStringLiteral("\" im Feld ") + Feld + QStringLiteral(" ist ")
                            + Art + QStringLiteral("."));
}
} // namespace

double Zahl(const QString &Text, const QString &Feld, int Zeile, const QString &ZeilenText)
{
    QString T = Text.trimmed();
    if (T.isEmpty())
        return 0;
    const qsizetype Komma = T.indexOf(QLatin1Char(','));
    if (Komma >= 0)
        T[Komma] = QLatin1Char('.');
    bool Ok = false;
    const double Wert = T.toDouble(&Ok);
    if (!Ok)
        Keine(QStringLiteral("keine Zahl"), Text, Feld, Zeile, ZeilenText);
    return Wert;
}

int GanzeZahl(const QString &Text, const QString &Feld, int Zeile, const QString &ZeilenText)
{
    bool Ok = false;
    const int Wert = Text.trimmed().toInt(&Ok);
    if (!Ok)
        Keine(QStringLiteral("keine ganze Zahl"), Text, Feld, Zeile, ZeilenText);
    return Wert;
}

QDateTime Uhrzeit(const QString &Text, const QString &Feld, int Zeile, const QString &ZeilenText)
{
    const QString T = Text.trimmed();
    QTime Zeit(0, 0);
    if (!T.isEmpty()) {
        Zeit = QTime::fromString(T, QStringLiteral("h:mm"));
        if (!Zeit.isValid())
            Keine(QStringLiteral("keine Uhrzeit"), Text, Feld, Zeile, ZeilenText);
    }
    return QDateTime(QDate(2000, 1, 1), Zeit);
}

QString Drei(int Nr)
{
    const QString Ziffern = QStringLiteral("%1").arg(qAbs(qint64(Nr)), 3, 10, QLatin1Char('0'));
    return Nr < 0 ? QStringLiteral("-") + Ziffern : Ziffern;
}

int Bit(int Geladen, int Fest) { return Geladen > 0 ? Geladen : Fest; }

// ---- statements ----

TQuery &Q() { return DM->TmpQuery; }

void Sql(const QString &Text, const QVariantMap &Werte) { SqlRun::Ausfuehren(Q(), Text, Werte); }

int Anzahl(const QString &Text, const QVariantMap &Werte)
{
    SqlRun::Oeffne(Q(), Text, Werte);
    const int n = Q().IsEmpty() ? 0 : Q().Fields(0).AsInteger();
    Q().Close();
    return n;
}

void ZeigeImportFehler(const QString &Ueberschrift, const QString &Meldung)
{
    ShowMessageBox(Ueberschrift + Meldung, mtError, mbOK);
}

bool InEinerTransaktion(const QString &Ueberschrift, bool MitZeilentext, const std::function<void()> &Lauf)
{
    QString Meldung;
    try {
        TTransaction T(DM->DatabaseTWName);
        Lauf();
        T.Commit();
        return true;
    } catch (const EImportFehler &E) {
        if (E.Zeile > 0)
            Meldung = QStringLiteral("Zeile ") + QString::number(E.Zeile)
                + (MitZeilentext ? QStringLiteral(": ") + E.ZeilenText : QString()) + QStringLiteral("\r\n");
        Meldung += E.Meldung;
    } catch (const EDatabaseError &E) {
        Meldung = E.Message();
    } catch (const EGemeldet &) {
        Q().Close();
        return false;
    }
    Q().Close();
    ZeigeImportFehler(Ueberschrift, Meldung);
    return false;
}

void LoescheImportDatei(const QString &Datei)
{
    if (QFile::exists(Datei) && !QFile::remove(Datei))
        ShowMessageBox(QStringLiteral("Die Datei ") + QDir::toNativeSeparators(Datei)
                           + QStringLiteral(" konnte nicht gelöscht werden !"),
                       mtWarning, mbOK);
}

void JedeZeile(const QList<TZeile> &Zeilen, TFortschritt &F, bool OhneKopf,
               const std::function<void(int Nr, const QString &Text)> &Zeile)
{
    for (int i = 0; i < Zeilen.size(); ++i) {
        TFortschritt::Nachrichten();
        F.Schritt(Zeilen.at(i).Laenge + 2);
        if (OhneKopf && i == 0)
            continue;
        if (Zeilen.at(i).Text.size() > 33)
            Zeile(i + 1, Zeilen.at(i).Text);
    }
}

bool Suche(const QString &Ordner, const QStringList &Namen, bool Ausfuehren, QString &Datei)
{
    Datei.clear();
    for (const QString &Name : Namen) {
        Datei = FindeDatei(Ordner, Name);
        if (!Datei.isEmpty())
            break;
    }
    return Ausfuehren && !Datei.isEmpty();
}

} // namespace Intern

using namespace Intern;

// ---- shared pieces ----

QString FindeDatei(const QString &Ordner, const QString &Name)
{
    if (Ordner.trimmed().isEmpty() || Name.isEmpty())
        return {};
    const QDir Verzeichnis(Folders::NativePath(Ordner));
    const QString Genau = Verzeichnis.filePath(Name);
    if (QFileInfo(Genau).isFile())
        return Genau;
    const QStringList Alle = Verzeichnis.entryList(QDir::Files | QDir::Hidden);
    for (const QString &Eintrag : Alle)
        if (Eintrag.compare(Name, Qt::CaseInsensitive) == 0)
            return Verzeichnis.filePath(Eintrag);
    return {};
}

QString Teil(const QString &Zeile, int Von, int Bis) { return Zeile.mid(Von - 1, Bis - Von + 1); }

QStringList EtlFelder(const QString &Zeile)
{
    QStringList Felder;
    QString Rest = Zeile;
    for (;;) {
        const qsizetype p = Rest.indexOf(QLatin1Char(';'));
        QString Feld = p < 0 ? Rest : Rest.left(p);
        if (Feld.size() >= 2 && Feld.startsWith(QLatin1Char('"')) && Feld.endsWith(QLatin1Char('"')))
            Feld = Feld.mid(1, Feld.size() - 2);
        Felder << FilterZeichen(Feld.trimmed());
        if (p < 0)
            break;
        Rest = Rest.mid(p + 1);
    }
    return Felder;
}

QStringList CsvFelder(const QString &Zeile)
{
    QStringList Felder;
    QString Rest = Zeile;
    while (!Rest.isEmpty()) {
        QString Feld;
        if (Rest.startsWith(QLatin1Char('"'))) {
            Rest.remove(0, 1);
            const qsizetype p = Rest.indexOf(QLatin1Char('"'));
            if (p < 0) {
                Feld = Rest;
                Rest.clear();
            } else {
                Feld = Rest.left(p);
                Rest = Rest.mid(p + 2);
            }
        } else {
            const qsizetype p = Rest.indexOf(QLatin1Char(';'));
            if (p < 0) {
                Feld = Rest;
                Rest.clear();
            } else {
                Feld = Rest.left(p);
                Rest = Rest.mid(p + 1);
            }
        }
        Felder << Feld.trimmed();
    }
    return Felder;
}

namespace {

QString Feld(const QStringList &Felder, int n) { return n >= 1 && n <= Felder.size() ? Felder.at(n - 1) : QString(); }

QStringList Fortschrittszeilen(const QString &Was, const QString &Wer)
{
    return {Was, Wer, QStringLiteral("werden importiert...")};
}

const QString RoutingDaten = QStringLiteral("Die Routing-Daten von");
const QString StationsDaten = QStringLiteral("Die Stations-Daten von");
const QString Bestaetigungen = QStringLiteral("Die Empfangsbestätigungen von");

// Reads the lines of a text file for an import; a file that cannot be read
// gives the heading with the reason.
bool Zeilen(const QString &Datei, TKodierung K, const QString &Ueberschrift, QList<TZeile> &Liste)
{
    QString Fehler;
    if (LiesZeilen(Datei, K, Liste, Fehler))
        return true;
    ZeigeImportFehler(Ueberschrift, Fehler);
    return false;
}

// ---- Hestrup ----

bool HestrupZeilenendenOk(const QByteArray &Inhalt)
{
    const qsizetype Lf = Inhalt.left(32767).indexOf('\n');
    return Lf > 0;
}

} // namespace

bool HestrupRouting(const QString &Ordner, bool Ausfuehren, QString &Datei)
{
    if (!Suche(Ordner, {QStringLiteral("900NLTNR.DAT")}, Ausfuehren, Datei))
        return true;
    const QString Ueberschrift = QStringLiteral("Fehler beim Einspielen der Hestrup-PLZ:\r\n");
    TFortschritt F(Fortschrittszeilen(RoutingDaten, QStringLiteral("Hestrup")), GetDateiGroesse(Datei));
    QByteArray Inhalt;
    QString Fehler;
    if (!LiesBytes(Datei, Inhalt, Fehler)) {
        ZeigeImportFehler(Ueberschrift, Fehler);
        return false;
    }
    if (!HestrupZeilenendenOk(Inhalt)) {
        ZeigeImportFehler(Ueberschrift, QStringLiteral("Kann die Importdatei nicht korrigieren !"));
        return false;
    }
    const QList<TZeile> Liste = ZerlegeZeilen(Inhalt, TKodierung::Ansi);
    const bool Ok = InEinerTransaktion(Ueberschrift, false, [&] {
        Sql(QStringLiteral("DELETE FROM HspPLZ"));
        JedeZeile(Liste, F, false, [&](int Nr, const QString &Z) {
            if (Z.startsWith(QLatin1Char('#')))
                return;
            const QVariantMap W{
                {QStringLiteral("Land"), OhneEnde(Teil(Z, 4, 6))},
                {QStringLiteral("PLZVon"), OhneEnde(Teil(Z, 7, 11))},
                {QStringLiteral("PLZBis"), OhneEnde(Teil(Z, 14, 18))},
                {QStringLiteral("HspStation"), GanzeZahl(Teil(Z, 1, 3), QStringLiteral("HspStation"), Nr, Z)},
                {QStringLiteral("ZielKurier"), GanzeZahl(Teil(Z, 25, 27), QStringLiteral("ZielKurier"), Nr, Z)},
                {QStringLiteral("ZonenSektor"), OhneEnde(Teil(Z, 33, 34))}};
            try {
                Sql(QStringLiteral("INSERT INTO HspPLZ  (Land, PLZVon, PLZBis, HspStation, ZielKurier,   ZonenSektor, "
                                   "ReplId, SubModId) VALUES (:Land, :PLZVon, :PLZBis, :HspStation, :ZielKurier, "
                                   ":ZonenSektor, 0, 0)"),
                    W);
            } catch (const EDatabaseError &E) {
                throw EImportFehler(Nr, Z, E.Message());
            }
        });
    });
    if (Ok)
        LoescheImportDatei(Datei);
    return Ok;
}

bool HestrupStationen(const QString &Ordner, bool Ausfuehren, QString &Datei)
{
    if (!Suche(Ordner, {QStringLiteral("DHList.csv")}, Ausfuehren, Datei))
        return true;
    const QString Ueberschrift = QStringLiteral("Fehler beim Einspielen der Hestrup-Stationen:\r\n");
    TFortschritt F(Fortschrittszeilen(StationsDaten, QStringLiteral("Hestrup")), GetDateiGroesse(Datei));
    QList<TZeile> Liste;
    if (!Zeilen(Datei, TKodierung::Ansi, Ueberschrift, Liste))
        return false;
    const int Kurier = Bit(KurierHsp, 2);
    const bool Ok = InEinerTransaktion(Ueberschrift, true, [&] {
        Sql(QStringLiteral("DELETE FROM StationExt WHERE KurierID = :Kurier"), {{QStringLiteral("Kurier"), Kurier}});
        JedeZeile(Liste, F, true, [&](int Nr, const QString &Z) {
            const QStringList Felder = CsvFelder(Z);
            QString StatNr = Feld(Felder, 2);
            bool Ganz = false;
            const int n = StatNr.toInt(&Ganz);
            if (Ganz)
                StatNr = Drei(n);
            try {
                if (Anzahl(QStringLiteral("SELECT COUNT(StatNr) AS Anzahl  FROM StationExt  WHERE KurierID = :Kurier "
                                          "AND StatNr = :StatNr"),
                           {{QStringLiteral("Kurier"), Kurier}, {QStringLiteral("StatNr"), StatNr}})
                    > 0)
                    return;
                const QString Mail = Feld(Felder, 11);
                Sql(QStringLiteral("INSERT INTO StationExt (KurierID, StatNr, StatKennung, StatName, StatStatLeiter, "
                                   "StatStrasse, StatLand, StatPLZ, StatOrt, StatTelefon, StatFax, StatBemerkung, "
                                   "StatNotTelefon1, ReplId, SubModId) VALUES (:Kurier, :StatNr, :StatKennung, :F3, "
                                   ":F4, :F5, :F6, :F7, :F8, :F9, :F10, :Bemerkung, :F12, 0, :SubModId)"),
                    {{QStringLiteral("Kurier"), Kurier},
                     {QStringLiteral("StatNr"), OhneEnde(StatNr)},
                     {QStringLiteral("StatKennung"), QStringLiteral("HSP")},
                     {QStringLiteral("F3"), Feld(Felder, 3)},
                     {QStringLiteral("F4"), Feld(Felder, 4)},
                     {QStringLiteral("F5"), Feld(Felder, 5)},
                     {QStringLiteral("F6"), Feld(Felder, 6)},
                     {QStringLiteral("F7"), Feld(Felder, 7)},
                     {QStringLiteral("F8"), Feld(Felder, 8)},
                     {QStringLiteral("F9"), Feld(Felder, 9)},
                     {QStringLiteral("F10"), Feld(Felder, 10)},
                     {QStringLiteral("Bemerkung"), Mail.isEmpty() ? QString() : QStringLiteral("eMail: ") + Mail},
                     {QStringLiteral("F12"), Feld(Felder, 12)},
                     {QStringLiteral("SubModId"), GetSubModId()}});
            } catch (const EDatabaseError &E) {
                throw EImportFehler(Nr, Z, E.Message());
            }
        });
    });
    if (Ok)
        LoescheImportDatei(Datei);
    return Ok;
}

// ---- ETL and ILO ----

namespace {

struct TPartner {
    QString Name;        // "ETL", "ILO": in the headings
    QString Fortschritt; // "E T L", "I L O"
    QString Tabelle;     // EtlPLZ, ILOPLZ: from this list only
    int Kurier = 0;
};

TPartner Etl() { return {QStringLiteral("ETL"), QStringLiteral("E T L"), QStringLiteral("EtlPLZ"), Bit(KurierETL, 4)}; }
TPartner Ilo() { return {QStringLiteral("ILO"), QStringLiteral("I L O"), QStringLiteral("ILOPLZ"), Bit(KurierILO, 128)}; }

QString Landeskennung(const QString &Land)
{
    const QString L = Land.toUpper();
    if (L == QLatin1String("AT"))
        return QStringLiteral("A");
    if (L == QLatin1String("BE"))
        return QStringLiteral("B");
    if (L == QLatin1String("DE"))
        return QStringLiteral("D");
    return L;
}

bool PartnerRouting(const TPartner &P, const QString &Datei)
{
    const QString Ueberschrift = QStringLiteral("Fehler beim Einspielen der ") + P.Name + QStringLiteral("-PLZ:\r\n");
    TFortschritt F(Fortschrittszeilen(RoutingDaten, P.Fortschritt), GetDateiGroesse(Datei));
    QList<TZeile> Liste;
    if (!Zeilen(Datei, TKodierung::Ansi, Ueberschrift, Liste))
        return false;
    const QString Insert = QStringLiteral("INSERT INTO ") + P.Tabelle
        + QStringLiteral("  (Routing, Land, PLZVon, PLZBis, Preis, BisKg, ProKg, PreisKg,   LiefZeitBis1, LiefPreis1, "
                         "LiefZeitBis2, LiefPreis2, Wochenende) VALUES (:Routing, :Land, :PLZVon, :PLZBis, :Preis, "
                         ":BisKg, :ProKg, :PreisKg, :LiefZeitBis1, :LiefPreis1, :LiefZeitBis2, :LiefPreis2, "
                         ":Wochenende)");
    const bool Ok = InEinerTransaktion(Ueberschrift, false, [&] {
        Sql(QStringLiteral("DELETE FROM ") + P.Tabelle);
        JedeZeile(Liste, F, true, [&](int Nr, const QString &Z) {
            const QStringList Fe = EtlFelder(Z);
            if (Feld(Fe, 14) != QLatin1String("ON"))
                return;
            auto N = [&](int i, const char *Name) { return Zahl(Feld(Fe, i), QLatin1String(Name), Nr, Z); };
            const QVariantMap W{{QStringLiteral("Routing"), OhneEnde(Feld(Fe, 1))},
                                {QStringLiteral("Land"), OhneEnde(Landeskennung(Feld(Fe, 2)))},
                                {QStringLiteral("PLZVon"), OhneEnde(Feld(Fe, 3))},
                                {QStringLiteral("PLZBis"), OhneEnde(Feld(Fe, 4))},
                                {QStringLiteral("Preis"), N(5, "Preis")},
                                {QStringLiteral("BisKg"), N(6, "BisKg")},
                                {QStringLiteral("ProKg"), N(7, "ProKg")},
                                {QStringLiteral("PreisKg"), N(8, "PreisKg")},
                                {QStringLiteral("LiefZeitBis1"),
                                 Uhrzeit(Feld(Fe, 9), QStringLiteral("LiefZeitBis1"), Nr, Z)},
                                {QStringLiteral("LiefPreis1"), N(10, "LiefPreis1")},
                                {QStringLiteral("LiefZeitBis2"),
                                 Uhrzeit(Feld(Fe, 11), QStringLiteral("LiefZeitBis2"), Nr, Z)},
                                {QStringLiteral("LiefPreis2"), N(12, "LiefPreis2")},
                                {QStringLiteral("Wochenende"), N(13, "Wochenende")}};
            try {
                Sql(Insert, W);
            } catch (const EDatabaseError &E) {
                throw EImportFehler(Nr, Z, E.Message());
            }
        });
    });
    if (Ok)
        LoescheImportDatei(Datei);
    return Ok;
}

bool PartnerStationen(const TPartner &P, const QString &Datei)
{
    const QString Ueberschrift =
        QStringLiteral("Fehler beim Einspielen der ") + P.Name + QStringLiteral("-Stationen:\r\n");
    TFortschritt F(Fortschrittszeilen(StationsDaten, P.Fortschritt), GetDateiGroesse(Datei));
    QList<TZeile> Liste;
    if (!Zeilen(Datei, TKodierung::Ansi, Ueberschrift, Liste))
        return false;
    const QVariantMap Kurier{{QStringLiteral("Kurier"), P.Kurier}};
    const bool Ok = InEinerTransaktion(Ueberschrift, true, [&] {
        Sql(QStringLiteral("DELETE FROM StationExt WHERE KurierID = :Kurier"), Kurier);
        JedeZeile(Liste, F, true, [&](int Nr, const QString &Z) {
            const QStringList Fe = EtlFelder(Z);
            const QString StatNr = OhneEnde(Feld(Fe, 1));
            try {
                Sql(QStringLiteral("DELETE FROM StationExt  WHERE KurierID = :Kurier AND StatNr = :StatNr"),
                    {{QStringLiteral("Kurier"), P.Kurier}, {QStringLiteral("StatNr"), StatNr}});
                Sql(QStringLiteral("INSERT INTO StationExt (KurierID, StatNr, StatName, StatStrasse, StatLand, StatPLZ, "
                                   "StatOrt, StatTelefon, StatFax, StatNotTelefon1, ReplId, SubModId) VALUES (:Kurier, "
                                   ":StatNr, :F2, :F3, :Land, :F4, :F5, :F6, :F7, :F8, 0, :SubModId)"),
                    {{QStringLiteral("Kurier"), P.Kurier},
                     {QStringLiteral("StatNr"), StatNr},
                     {QStringLiteral("F2"), OhneEnde(Feld(Fe, 2))},
                     {QStringLiteral("F3"), OhneEnde(Feld(Fe, 3))},
                     {QStringLiteral("Land"), QStringLiteral("D")},
                     {QStringLiteral("F4"), OhneEnde(Feld(Fe, 4))},
                     {QStringLiteral("F5"), OhneEnde(Feld(Fe, 5))},
                     {QStringLiteral("F6"), OhneEnde(Feld(Fe, 6))},
                     {QStringLiteral("F7"), OhneEnde(Feld(Fe, 7))},
                     {QStringLiteral("F8"), OhneEnde(Feld(Fe, 8))},
                     {QStringLiteral("SubModId"), GetSubModId()}});
            } catch (const EDatabaseError &E) {
                throw EImportFehler(Nr, Z, E.Message());
            }
        });
        Sql(QStringLiteral("UPDATE StationExt SET StatKennung = StatNr  WHERE KurierID = :Kurier"), Kurier);
    });
    if (Ok)
        LoescheImportDatei(Datei);
    return Ok;
}

// "%" and "_" of a number stand for themselves in a LIKE pattern ("!" escapes).
QString LikeText(const QString &Text)
{
    QString T = Text;
    return T.replace(QLatin1Char('!'), QStringLiteral("!!"))
        .replace(QLatin1Char('%'), QStringLiteral("!%"))
        .replace(QLatin1Char('_'), QStringLiteral("!_"));
}

// The confirmation's time (characters 1-5, unreadable: 00:00) and date
// (characters 7-16); an invalid date when the date cannot be read.
QDateTime Bestaetigungszeit(const QString &Text)
{
    QTime Zeit = QTime::fromString(Text.left(5).trimmed(), QStringLiteral("h:mm"));
    if (!Zeit.isValid())
        Zeit = QTime(0, 0);
    const QDate Datum = QDate::fromString(Teil(Text, 7, 16).trimmed(), QStringLiteral("d.M.yyyy"));
    return Datum.isValid() ? QDateTime(Datum, Zeit) : QDateTime();
}

bool PartnerScan7(const TPartner &P, bool IstIlo, const QString &Datei)
{
    const QString Ueberschrift = QStringLiteral("Fehler beim Einspielen der ") + P.Name + QStringLiteral("-Scan 7:\r\n");
    TFortschritt F(Fortschrittszeilen(Bestaetigungen, IstIlo ? QStringLiteral("Ilonexs") : P.Fortschritt),
                   GetDateiGroesse(Datei));
    QList<TZeile> Liste;
    if (!Zeilen(Datei, TKodierung::Ansi, Ueberschrift, Liste))
        return false;
    int OhneDatum = 0;
    const bool Ok = InEinerTransaktion(Ueberschrift, false, [&] {
        JedeZeile(Liste, F, true, [&](int Nr, const QString &Z) {
            const QStringList Fe = EtlFelder(Z);
            const QString Empfaenger = Feld(Fe, 5);
            bool Ganz = false;
            int Pakete = Feld(Fe, 22).toInt(&Ganz);
            if (!Ganz)
                Pakete = 1;
            QString Bemerkung = Feld(Fe, 24);
            if (IstIlo)
                Bemerkung += Empfaenger;
            else if (!Empfaenger.isEmpty())
                Bemerkung += QStringLiteral(" via ETL ") + Empfaenger;
            QString Nummer = Feld(Fe, 1);
            Nummer = Nummer.mid(Nummer.lastIndexOf(QLatin1Char('-')) + 1);
            const QString Muster = IstIlo ? LikeText(FmtZahl4(EigeneStatNr)) + QStringLiteral("%") + LikeText(Nummer)
                                          : QStringLiteral("_") + LikeText(Nummer);
            try {
                SqlRun::Oeffne(Q(),
                               QStringLiteral("SELECT AuftrNr, SubModId FROM Vorgang WHERE AuftrNr LIKE :Muster "
                                              "ESCAPE \"!\" AND KurierID = :Kurier"),
                               {{QStringLiteral("Muster"), Muster}, {QStringLiteral("Kurier"), P.Kurier}});
                QString AuftrNr;
                int SubModId = 0;
                if (Q().RecordCount() == 1) {
                    AuftrNr = Q().FieldByName(QStringLiteral("AuftrNr")).AsString();
                    SubModId = Q().FieldByName(QStringLiteral("SubModId")).AsInteger();
                }
                Q().Close();
                if (Bemerkung.isEmpty() || AuftrNr.isEmpty())
                    return;
                const QDateTime Zeit = Bestaetigungszeit(Feld(Fe, 25));
                if (!Zeit.isValid()) {
                    ++OhneDatum;
                    return;
                }
                for (int Paket = 1; Paket <= Pakete; ++Paket) {
                    int ScanDatId = -1;
                    if (DM->ScanExists(ScanDatId, 7, AuftrNr, Paket)) {
                        DM->NewUpdateScanDat(ScanDatId, AuftrNr, 7, Paket, 1, 0, 0, 0, Zeit, Zeit, 0, Bemerkung, 0, 1,
                                             QString());
                    } else if (DM->NewMakeNewScanDat(AuftrNr, 7, Paket, 1, 0, 0, 0, Zeit, Zeit, 0, Bemerkung, SubModId,
                                                     0, 1, QString())
                               <= 0) {
                        throw EImportFehler(Nr, Z, QStringLiteral("Der Scan konnte nicht angelegt werden !"));
                    }
                }
            } catch (const EDatabaseError &E) {
                throw EImportFehler(Nr, Z, E.Message());
            }
        });
    });
    if (Ok && OhneDatum > 0)
        ShowMessageBox(QString::number(OhneDatum)
                           + QStringLiteral(" Empfangsbestätigung(en) ohne gültiges Datum wurden übergangen."),
                       mtInformation, mbOK);
    if (Ok)
        LoescheImportDatei(Datei);
    return Ok;
}

} // namespace

bool EtlRouting(const QString &Ordner, bool Ausfuehren, QString &Datei)
{
    if (!Suche(Ordner, {QStringLiteral("Routing.ETL"), QStringLiteral("Routing.TXT")}, Ausfuehren, Datei))
        return true;
    return PartnerRouting(Etl(), Datei);
}

bool EtlStationen(const QString &Ordner, bool Ausfuehren, QString &Datei)
{
    if (!Suche(Ordner, {QStringLiteral("Partner.TXT")}, Ausfuehren, Datei))
        return true;
    return PartnerStationen(Etl(), Datei);
}

bool EtlScan7(const QString &Ordner, bool Ausfuehren, QString &Datei)
{
    if (!Suche(Ordner, {QStringLiteral("ETLScan7.TXT")}, Ausfuehren, Datei))
        return true;
    return PartnerScan7(Etl(), false, Datei);
}

bool IloRouting(const QString &Ordner, bool Ausfuehren, QString &Datei)
{
    if (!Suche(Ordner, {QStringLiteral("Routing.ILO"), QStringLiteral("ILORouting.TXT")}, Ausfuehren, Datei))
        return true;
    return PartnerRouting(Ilo(), Datei);
}

bool IloStationen(const QString &Ordner, bool Ausfuehren, QString &Datei)
{
    if (!Suche(Ordner, {QStringLiteral("ILOPartner.TXT")}, Ausfuehren, Datei))
        return true;
    return PartnerStationen(Ilo(), Datei);
}

bool IloScan7(const QString &Ordner, bool Ausfuehren, QString &Datei)
{
    if (!Suche(Ordner, {QStringLiteral("ILOScan7.TXT")}, Ausfuehren, Datei))
        return true;
    return PartnerScan7(Ilo(), true, Datei);
}

// ---- the list of kinds ----

const QVector<TArt> &Arten()
{
    static const QVector<TArt> Liste{
        {QStringLiteral("Hestrup Routing"), HestrupRouting, false},
        {QStringLiteral("Hestrup Stationen"), HestrupStationen, false},
        {QStringLiteral("ETL Routing"), EtlRouting, true},
        {QStringLiteral("ETL Stationen"), EtlStationen, true},
        {QStringLiteral("ETL Scan 7"), EtlScan7, true},
        {QStringLiteral("NCL Routing"), NclRouting, false},
        {QStringLiteral("NCL Stationen"), NclStationen, false},
        {QStringLiteral("KEP Routing"), KepRouting, false},
        {QStringLiteral("KEP Stationen"), KepStationen, false},
        {QStringLiteral("t-o-f Routing"), TofRouting, false},
        {QStringLiteral("t-o-f Stationen"), TofStationen, false},
        {QStringLiteral("ILO Routing"), IloRouting, false},
        {QStringLiteral("ILO Stationen"), IloStationen, false},
        {QStringLiteral("ILO Scan 7"), IloScan7, false},
        {QStringLiteral("DeKu Stationen"), DekuStationen, false}};
    return Liste;
}

QString EtlOrdner(const QString &Ordner)
{
    QString Etl = DM->GetSettingExtWert(Bit(KurierETL, 4), 2).trimmed();
    if (Etl.isEmpty())
        Etl = Ordner;
    return AddBackslash(Folders::NativePath(Etl));
}

} // namespace KurierImport
