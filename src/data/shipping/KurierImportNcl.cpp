// The partner files of NCL, trans-o-flex and DeKu.

#include "data/shipping/KurierImport.h"
#include "data/shipping/KurierImportIntern.h"

#include "base/Msgdlg.h"
#include "data/AllgFunktionen.h"
#include "data/SqlRun.h"
#include "data/TDM.h"
#include "data/exchange/ReplStempel.h"
#include "platform/db/Database.h"
#include "records/Kuriere.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QXmlStreamReader>

namespace KurierImport {

using namespace Intern;

int NclZonenNummer(const QString &ZonenText)
{
    const QChar c = ZonenText.isEmpty() ? QChar() : ZonenText.at(0).toUpper();
    if (c == QLatin1Char('A'))
        return 1;
    if (c >= QLatin1Char('B') && c <= QLatin1Char('E'))
        return 2;
    if (c == QLatin1Char('H'))
        return 3;
    return 2;
}

namespace {

const QString NclPlzFehler = QStringLiteral("Fehler beim Einspielen der NCL-PLZ:\r\n");
const QString NclStationenFehler = QStringLiteral("Fehler beim Einspielen der NCL-Stationen:\r\n");

// A fixed-width field: cut, trimmed (the DOS umlauts are converted with the line).
QString Fest(const QString &Zeile, int Von, int Bis) { return Teil(Zeile, Von, Bis).trimmed(); }

// The prefix of the NCL file names (NCL setting 3); none when it would name
// another folder.
bool NclPraefix(QString &Praefix)
{
    Praefix = DM->GetSettingExtWert(Bit(KurierNCL, 8), 3).trimmed();
    return !Praefix.contains(QLatin1Char('/')) && !Praefix.contains(QLatin1Char('\\'))
        && !Praefix.contains(QStringLiteral(".."));
}

bool NclSuche(const QString &Ordner, const QString &Name, bool Ausfuehren, QString &Datei, QString &Praefix)
{
    Datei.clear();
    if (!NclPraefix(Praefix))
        return false;
    return Suche(Ordner, {Praefix + Name}, Ausfuehren, Datei);
}

// The auxiliary file beside the main file; a missing one is reported.
bool NclHilfsdatei(const QString &Hauptdatei, const QString &Praefix, const QString &Name, const QString &Art,
                   QString &Datei)
{
    Datei = FindeDatei(QFileInfo(Hauptdatei).absolutePath(), Praefix + Name);
    if (!Datei.isEmpty())
        return true;
    ShowMessageBox(QStringLiteral("Für die ") + Art + QStringLiteral(" von NCL benötigen wir auch die Datei '") + Praefix
                       + Name + QStringLiteral("' !"),
                   mtInformation, mbOK);
    return false;
}

// The row (Land, Von, Bis) replaces an equal one; inserted when the route is
// a whole number other than 0. Eingefuegt holds the keys inserted so far
// (the table starts empty): only a key that may be there is looked up, so a
// long file takes no full scan per line. Keys are held in upper case without
// trailing blanks, and a key with other than plain ASCII is always looked up,
// so the server's own comparison still decides.
void NclRoutingZeile(const QString &Land, const QString &Von, const QString &Bis, const QString &Route,
                     QSet<QString> &Eingefuegt)
{
    const QVariantMap Schluessel{{QStringLiteral("Land"), Land}, {QStringLiteral("Von"), Von}, {QStringLiteral("Bis"), Bis}};
    const QString Text = (OhneEnde(Land) + QChar(1) + OhneEnde(Von) + QChar(1) + OhneEnde(Bis)).toUpper();
    bool Ascii = true;
    for (const QChar C : Text)
        Ascii = Ascii && C.unicode() < 128;
    if ((!Ascii || Eingefuegt.contains(Text))
        && Anzahl(QStringLiteral("SELECT COUNT(Land) AS Anzahl FROM NCLPLZ  WHERE Land = :Land AND   PLZVon = :Von "
                                 "AND   PLZBis= :Bis"),
                  Schluessel)
            > 0)
        Sql(QStringLiteral("DELETE FROM NCLPLZ  WHERE Land = :Land AND   PLZVon = :Von AND   PLZBis= :Bis"), Schluessel);
    bool Ganz = false;
    const int Routing = Route.toInt(&Ganz);
    if (!Ganz || Routing == 0)
        return;
    QVariantMap W = Schluessel;
    W.insert(QStringLiteral("Routing"), Routing);
    Sql(QStringLiteral("INSERT INTO NCLPLZ  (Land, PLZVon, PLZBis, Routing, Zone, NCLZone)  VALUES (:Land, :Von, :Bis, "
                       ":Routing, 0, \" \")"),
        W);
    Eingefuegt.insert(Text);
}

// The zones of "gebie.DAT"; failing updates are counted. False (with its
// message) when the file cannot be read.
bool NclZonen(const QString &Datei)
{
    QList<TZeile> Liste;
    QString Fehler;
    if (!LiesZeilen(Datei, TKodierung::Dos, Liste, Fehler)) {
        ShowMessageBox(QStringLiteral("Fehler beim Aktualisieren der NCL-Zonen:\r\n") + Fehler, mtError, mbOK);
        return false;
    }
    int Fehlerzahl = 0;
    QString Von;
    for (const TZeile &Z : Liste) {
        const QString Zone = Fest(Z.Text, 9, 13);
        if (Zone.isEmpty()) {
            Von = Fest(Z.Text, 4, 8);
            continue;
        }
        const QString Bis = Fest(Z.Text, 4, 8);
        if (Von.isEmpty())
            Von = Bis;
        try {
            TTransaction Sicherung(DM->DatabaseTWName);
            Sql(QStringLiteral("UPDATE NCLPLZ  SET Zone = :Zone,      NCLZone = :NCLZone WHERE Land = :Land AND "
                               "PLZVon <= :Von AND PLZBis >= :Bis"),
                {{QStringLiteral("Zone"), NclZonenNummer(Zone)},
                 {QStringLiteral("NCLZone"), Zone},
                 {QStringLiteral("Land"), Fest(Z.Text, 1, 3)},
                 {QStringLiteral("Von"), Von},
                 {QStringLiteral("Bis"), Bis}});
            Sicherung.Commit();
        } catch (const EDatabaseError &) {
            ++Fehlerzahl; // reported as a count after the file
        }
        Von.clear();
    }
    if (Fehlerzahl >= 1)
        ShowMessageBox(QString::number(Fehlerzahl) + QStringLiteral(" Fehler beim Update der Zonen aufgetreten !"),
                       mtInformation, mbOK);
    return true;
}

} // namespace

bool NclRouting(const QString &Ordner, bool Ausfuehren, QString &Datei)
{
    QString Praefix;
    if (!NclSuche(Ordner, QStringLiteral("stplz.DAT"), Ausfuehren, Datei, Praefix))
        return true;
    QString Zuste, Gebie;
    if (!NclHilfsdatei(Datei, Praefix, QStringLiteral("zuste.DAT"), QStringLiteral("Routing-Daten"), Zuste)
        || !NclHilfsdatei(Datei, Praefix, QStringLiteral("gebie.DAT"), QStringLiteral("Routing-Daten"), Gebie))
        return false;
    TFortschritt F({QStringLiteral("Die Routing-Daten von"), QStringLiteral("N C L"), QStringLiteral("werden importiert...")},
                   GetDateiGroesse(Datei));
    QList<TZeile> Zustellung, Liste;
    QString Fehler;
    if (!LiesZeilen(Zuste, TKodierung::Dos, Zustellung, Fehler) || !LiesZeilen(Datei, TKodierung::Dos, Liste, Fehler)) {
        ZeigeImportFehler(NclPlzFehler, Fehler);
        return false;
    }
    bool ZonenOk = true;
    const bool Ok = InEinerTransaktion(NclPlzFehler, false, [&] {
        Sql(QStringLiteral("DELETE FROM NCLPLZ"));
        QSet<QString> Eingefuegt;
        QString Vorige = QStringLiteral(" ");
        for (int i = 0; i < Liste.size(); ++i) {
            TFortschritt::Nachrichten();
            F.Schritt(Liste.at(i).Laenge + 2);
            const QString &Z = Liste.at(i).Text;
            if (Z.size() < 8)
                continue;
            const QString Plz = Fest(Z, 4, 8);
            try {
                NclRoutingZeile(Fest(Z, 1, 3), Vorige, Plz, Fest(Z, 9, 11), Eingefuegt);
            } catch (const EDatabaseError &E) {
                throw EImportFehler(i + 1, Z, E.Message());
            }
            Vorige = Plz;
        }
        static const QList<std::pair<QString, QString>> Ausland{
            {QStringLiteral("CH"), QStringLiteral("Schweiz")},     {QStringLiteral("A"), QStringLiteral("sterreich")},
            {QStringLiteral("B"), QStringLiteral("Belgien")},      {QStringLiteral("NL"), QStringLiteral("Niederlande")},
            {QStringLiteral("GB"), QStringLiteral("GreatBritain")}, {QStringLiteral("PL"), QStringLiteral("Polen")},
            {QStringLiteral("I"), QStringLiteral("Italien")}};
        for (const auto &[Land, Name] : Ausland) {
            for (const TZeile &Z : std::as_const(Zustellung)) {
                if (!Z.Text.toUpper().contains(Name.toUpper()))
                    continue;
                QString Route = Teil(Z.Text, 1, 10).trimmed();
                bool Ganz = false;
                Route.toInt(&Ganz);
                if (!Ganz)
                    Route = QStringLiteral("0");
                NclRoutingZeile(Land, QStringLiteral("0"), QStringLiteral("zzzzzzz"), Route, Eingefuegt);
                break;
            }
        }
        if (!NclZonen(Gebie)) {
            ZonenOk = false;
            throw EGemeldet{};
        }
    });
    if (Ok)
        LoescheImportDatei(Datei);
    return Ok && ZonenOk;
}

bool NclStationen(const QString &Ordner, bool Ausfuehren, QString &Datei)
{
    QString Praefix;
    if (!NclSuche(Ordner, QStringLiteral("depot.DAT"), Ausfuehren, Datei, Praefix))
        return true;
    QString Zuste;
    if (!NclHilfsdatei(Datei, Praefix, QStringLiteral("zuste.DAT"), QStringLiteral("Stations-Daten"), Zuste))
        return false;
    TFortschritt F({QStringLiteral("Die Stations-Daten von"), QStringLiteral("N C L"), QStringLiteral("werden importiert...")},
                   GetDateiGroesse(Datei));
    QList<TZeile> Zustellung, Liste;
    QString Fehler;
    if (!LiesZeilen(Zuste, TKodierung::Dos, Zustellung, Fehler) || !LiesZeilen(Datei, TKodierung::Dos, Liste, Fehler)) {
        ZeigeImportFehler(NclStationenFehler, Fehler);
        return false;
    }
    const int Kurier = Bit(KurierNCL, 8);
    const bool Ok = InEinerTransaktion(NclStationenFehler, true, [&] {
        Sql(QStringLiteral("DELETE FROM StationExt WHERE KurierID = :Kurier"), {{QStringLiteral("Kurier"), Kurier}});
        JedeZeile(Liste, F, false, [&](int Nr, const QString &Z) {
            if (Teil(Z, 602, 602) != QLatin1String("J"))
                return;
            const QString StatNr = Fest(Z, 8, 10);
            QString Kennung = QStringLiteral("0");
            for (const TZeile &Zu : std::as_const(Zustellung))
                if (Fest(Zu.Text, 38, 40) == StatNr) {
                    Kennung = Fest(Zu.Text, 8, 10);
                    break;
                }
            bool Zahl = false;
            if (Kennung.toInt(&Zahl) == 0 && Zahl)
                return;
            try {
                Sql(QStringLiteral("INSERT INTO StationExt (KurierID, StatNr, StatKennung, StatName, StatStatLeiter, "
                                   "StatStrasse, StatLand, StatPLZ, StatOrt, StatTelefon, StatFax, StatNotTelefon1, "
                                   "StatNotTelefon2, ReplId, SubModId) VALUES (:Kurier, :StatNr, :Kennung, :Name, "
                                   ":Leiter, :Strasse, :Land, :Plz, :Ort, :Telefon, :Fax, :Not1, :Not2, 0, :SubModId)"),
                    {{QStringLiteral("Kurier"), Kurier},
                     {QStringLiteral("StatNr"), StatNr},
                     {QStringLiteral("Kennung"), Kennung},
                     {QStringLiteral("Name"), Fest(Z, 51, 75)},
                     {QStringLiteral("Leiter"), Fest(Z, 86, 115)},
                     {QStringLiteral("Strasse"), Fest(Z, 121, 150)},
                     {QStringLiteral("Land"), Fest(Z, 156, 158)},
                     {QStringLiteral("Plz"), Fest(Z, 159, 163)},
                     {QStringLiteral("Ort"), Fest(Z, 164, 193)},
                     {QStringLiteral("Telefon"), Fest(Z, 347, 366)},
                     {QStringLiteral("Fax"), Fest(Z, 387, 406)},
                     {QStringLiteral("Not1"), Fest(Z, 407, 426)},
                     {QStringLiteral("Not2"), Fest(Z, 427, 446)},
                     {QStringLiteral("SubModId"), GetSubModId()}});
            } catch (const EDatabaseError &E) {
                throw EImportFehler(Nr, Fest(Z, 1, 200), E.Message());
            }
        });
    });
    if (Ok)
        LoescheImportDatei(Datei);
    return Ok;
}

// ---- trans-o-flex ----

bool TofRouting(const QString &Ordner, bool Ausfuehren, QString &Datei)
{
    if (!Suche(Ordner, {QStringLiteral("TOF.LE")}, Ausfuehren, Datei))
        return true;
    const QString Ueberschrift = QStringLiteral("Fehler beim Einspielen der trans-o-flex Routinginformationen:\r\n");
    TFortschritt F({QStringLiteral("Die Routing-Daten von"), QStringLiteral("Trans-o-flex"),
                    QStringLiteral("werden importiert...")},
                   GetDateiGroesse(Datei));
    QList<TZeile> Liste;
    QString Fehler;
    if (!LiesZeilen(Datei, TKodierung::Dos, Liste, Fehler)) {
        ZeigeImportFehler(Ueberschrift, Fehler);
        return false;
    }
    const int Kurier = Bit(KurierTrans, 32);
    const bool Ok = InEinerTransaktion(Ueberschrift, false, [&] {
        Sql(QStringLiteral("DELETE FROM TransPLZ  WHERE Land >= \"\""));
        QList<std::pair<QString, QString>> Stationen;
        JedeZeile(Liste, F, false, [&](int Nr, const QString &Z) {
            const QString Land = Fest(Z, 1, 3);
            const QString Station = Fest(Z, 21, 22);
            if (Land == QLatin1String("D")
                && std::none_of(Stationen.cbegin(), Stationen.cend(), [&](const auto &S) { return S.first == Station; }))
                Stationen.append({Station, Fest(Z, 23, 42)});
            const QVariantMap W{{QStringLiteral("Land"), Land},
                                {QStringLiteral("Von"), Fest(Z, 4, 9)},
                                {QStringLiteral("Bis"), Fest(Z, 10, 15)},
                                {QStringLiteral("Routing"), Station},
                                {QStringLiteral("LandNr"), GanzeZahl(Fest(Z, 46, 47), QStringLiteral("LandNr"), Nr, Z)},
                                {QStringLiteral("StatID"), GanzeZahl(Fest(Z, 17, 18), QStringLiteral("StatID"), Nr, Z)},
                                {QStringLiteral("SubModId"), GetSubModId()}};
            try {
                Sql(QStringLiteral("INSERT INTO TransPLZ  (Land, PLZVon, PLZBis, Routing, LandNr, StatID, ReplId, "
                                   "SubModId)   VALUES (:Land, :Von, :Bis, :Routing, :LandNr, :StatID, 0, :SubModId)"),
                    W);
            } catch (const EDatabaseError &E) {
                throw EImportFehler(Nr, Z, E.Message());
            }
        });
        Sql(QStringLiteral("DELETE FROM StationExt  WHERE KurierID = :Kurier"), {{QStringLiteral("Kurier"), Kurier}});
        for (const auto &[Station, Name] : std::as_const(Stationen))
            Sql(QStringLiteral("INSERT INTO StationExt  (KurierID, StatNr, StatName, StatKennung)  VALUES (:Kurier, "
                               ":StatNr, :Name, :Kennung)"),
                {{QStringLiteral("Kurier"), Kurier},
                 {QStringLiteral("StatNr"), Station},
                 {QStringLiteral("Name"), Name},
                 {QStringLiteral("Kennung"), Station}});
    });
    if (Ok)
        LoescheImportDatei(Datei);
    return Ok;
}

bool TofStationen(const QString &Ordner, bool Ausfuehren, QString &Datei)
{
    // trans-o-flex stations come with "TOF.LE": the file shows the progress and stays
    if (!Suche(Ordner, {QStringLiteral("gibbnochnich")}, Ausfuehren, Datei))
        return true;
    TFortschritt F({QStringLiteral("Die Stations-Daten von"), QStringLiteral("Trans-o-flex"),
                    QStringLiteral("werden importiert...")},
                   0);
    TFortschritt::Nachrichten();
    return true;
}

// ---- DeKu ----

namespace {

struct TDepot {
    QHash<QString, QString> Werte; // element name in lower case -> its text
    QString Wert(const char *Name) const { return Werte.value(QString::fromLatin1(Name).toLower()); }
};

// The depots of the file: every child "Depots" of the root. False with the
// reader's message when the file is no readable XML.
bool LiesDepots(const QString &Datei, bool &RootMitKindern, QList<TDepot> &Depots, QString &Fehler)
{
    QFile F(Datei);
    if (!F.open(QIODevice::ReadOnly)) {
        Fehler = QStringLiteral("Die Datei kann nicht gelesen werden.");
        return false;
    }
    QXmlStreamReader X(&F);
    RootMitKindern = false;
    int Tiefe = 0;
    TDepot *Aktuell = nullptr;
    QString Element;
    QString Text;
    while (!X.atEnd()) {
        X.readNext();
        if (X.isStartElement()) {
            ++Tiefe;
            if (Tiefe == 2) {
                RootMitKindern = true;
                if (X.name().compare(QLatin1String("Depots"), Qt::CaseInsensitive) == 0) {
                    Depots.append(TDepot());
                    Aktuell = &Depots.last();
                }
            } else if (Tiefe == 3 && Aktuell) {
                Element = X.name().toString().toLower();
                Text.clear();
            }
        } else if (X.isCharacters() && Tiefe == 3 && Aktuell) {
            Text += X.text();
        } else if (X.isEndElement()) {
            if (Tiefe == 3 && Aktuell && !Aktuell->Werte.contains(Element))
                Aktuell->Werte.insert(Element, Text.remove(QLatin1Char('"')));
            if (Tiefe == 2)
                Aktuell = nullptr;
            --Tiefe;
        }
    }
    if (X.hasError()) {
        Fehler = QStringLiteral("Zeile ") + QString::number(X.lineNumber()) + QStringLiteral(", Spalte ")
            + QString::number(X.columnNumber()) + QStringLiteral(": ") + X.errorString();
        return false;
    }
    return true;
}

} // namespace

bool DekuStationen(const QString &Ordner, bool Ausfuehren, QString &Datei)
{
    if (!Suche(Ordner, {QStringLiteral("Depots.xml")}, Ausfuehren, Datei))
        return true;
    const QString Ueberschrift = QStringLiteral("Fehler beim Einspielen der DeKu-Stationen:\r\n");
    TFortschritt F({QStringLiteral("Die Stations-Daten von"), QStringLiteral("DerKurier"),
                    QStringLiteral("werden importiert...")},
                   GetDateiGroesse(Datei));
    bool MitKindern = false;
    QList<TDepot> Depots;
    QString Fehler;
    if (!LiesDepots(Datei, MitKindern, Depots, Fehler)) {
        ZeigeImportFehler(Ueberschrift, Fehler);
        return false;
    }
    const int Kurier = Bit(KurierDeKu, 256);
    const bool MitEMail = DM->SpalteExistiert(QStringLiteral("StationExt"), QStringLiteral("EMail"));
    const QString Insert = QStringLiteral("INSERT INTO StationExt  (KurierID, StatNr, StatName, StatKennung   ,StatStrasse, "
                                          "StatLand, StatPLZ, StatOrt   ,StatStatLeiter, StatTelefon, StatFax, "
                                          "StatNotTelefon1   ,ReplId, SubModId")
        + (MitEMail ? QStringLiteral(", EMail ") : QString())
        + QStringLiteral(")  VALUES (:Kurier, :StatNr, :Name, :Kennung, :Strasse, :Land, :Plz, :Ort, :Leiter, "
                         ":Telefon, :Fax, :Not1, 0, :SubModId")
        + (MitEMail ? QStringLiteral(", :EMail") : QString()) + QStringLiteral(")");
    const bool Ok = InEinerTransaktion(Ueberschrift, false, [&] {
        if (MitKindern)
            Sql(QStringLiteral("DELETE FROM StationExt WHERE KurierID = :Kurier"), {{QStringLiteral("Kurier"), Kurier}});
        for (const TDepot &D : std::as_const(Depots)) {
            TFortschritt::Nachrichten();
            bool Ganz = false;
            const int Nr = D.Wert("depotnr").trimmed().toInt(&Ganz);
            if (!Ganz || Nr < 1)
                continue;
            const QString StatNr = Drei(Nr);
            QVariantMap W{{QStringLiteral("Kurier"), Kurier},
                          {QStringLiteral("StatNr"), StatNr},
                          {QStringLiteral("Name"), OhneEnde(D.Wert("adress_1"))},
                          {QStringLiteral("Kennung"), StatNr},
                          {QStringLiteral("Strasse"), OhneEnde(D.Wert("street") + QLatin1Char(' ') + D.Wert("house_nr"))},
                          {QStringLiteral("Land"), OhneEnde(D.Wert("country"))},
                          {QStringLiteral("Plz"), OhneEnde(D.Wert("zip_codes"))},
                          {QStringLiteral("Ort"), OhneEnde(D.Wert("city"))},
                          {QStringLiteral("Leiter"), OhneEnde(D.Wert("contact_person1"))},
                          {QStringLiteral("Telefon"), OhneEnde(D.Wert("phone_nr1"))},
                          {QStringLiteral("Fax"), OhneEnde(D.Wert("Telefax"))},
                          {QStringLiteral("Not1"), OhneEnde(D.Wert("service_phone1"))},
                          {QStringLiteral("SubModId"), GetSubModId()}};
            if (MitEMail)
                W.insert(QStringLiteral("EMail"), OhneEnde(D.Wert("Email")));
            try {
                TTransaction Sicherung(DM->DatabaseTWName);
                Sql(Insert, W);
                Sicherung.Commit();
            } catch (const EDatabaseError &E) {
                Q().Close();
                SqlRun::ZeigeFehler(QStringLiteral("Aktualisiere DeKu-Depot"), E.Message(), false);
            }
        }
    });
    if (Ok)
        LoescheImportDatei(Datei);
    return Ok;
}

} // namespace KurierImport
