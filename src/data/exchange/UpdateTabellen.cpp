// The postcode, routing and value-shipment tables from update files.

#include "data/exchange/UpdateTabellen.h"

#include "base/Msgdlg.h"
#include "data/Globals.h"
#include "data/PickupZeile.h"
#include "data/SqlAdapt.h"
#include "data/SqlRun.h"
#include "data/TDM.h"
#include "platform/db/Database.h"
#include "platform/text/Codepage.h"
#include "records/Kuriere.h"

#include <QApplication>
#include <QFile>
#include <QLocale>

namespace {

const QString CRLF = QStringLiteral("\r\n");

// Amounts are written with a decimal point; anything else counts as 0.
double Betrag(const QString &Text)
{
    bool Ok = false;
    const double d = QLocale::c().toDouble(Text.trimmed(), &Ok);
    return Ok ? d : 0;
}

QString PlzText(const QString &Text) { return Text.trimmed(); }

// A time of the DeKu routing: blanks become "0", at least four digits.
QString Termin(const QString &Text)
{
    QString t = Text.trimmed();
    t.replace(QLatin1Char(' '), QLatin1Char('0'));
    return t.rightJustified(4, QLatin1Char('0'));
}

QString Spalten(const QString &Zeile, int Von, int Bis) { return Zeile.mid(Von - 1, Bis - Von + 1).trimmed(); }

} // namespace

TUpdateTabellen::TUpdateTabellen(TDM &Dm) : FDm(Dm), FQ(SqlRun::EigeneQuery(Dm)) {}

TUpdateTabellen::~TUpdateTabellen()
{
    Verwerfen();
}

bool TUpdateTabellen::IstTabellenArt(int Art)
{
    return Art == uaPlzZeilen || Art == uaPlzBereiche || Art == uaDeKuRouting || Art == uaDexRouting || Art == uaPreisWertS;
}

bool TUpdateTabellen::IstInternational(const QString &DateiName)
{
    QString N = DateiName.toUpper();
    if (N.startsWith(QLatin1String("D_")))
        N.remove(0, 2);
    return N.startsWith(QLatin1String("PLZSTATA"));
}

bool TUpdateTabellen::International() const { return Tabelle == QLatin1String("PLZStatA"); }

void TUpdateTabellen::Verwerfen()
{
    if (FQ)
        FQ->Close();
    FTransaktion.reset();
}

// ---------------------------------------------------------------- preparation

bool TUpdateTabellen::Vorbereiten(int Art, const QString &DateiName, const TUpdateRueckrufe &R)
{
    Verwerfen();
    switch (Art) {
    case uaPlzZeilen:
    case uaPlzBereiche:
        return PlzVorbereiten(DateiName, R);
    case uaDeKuRouting:
        Label = QStringLiteral("Lieferkonditionen");
        Tabelle = QStringLiteral("DeKuRouting");
        break;
    case uaDexRouting:
        Label = QStringLiteral("Wert-Routings");
        Tabelle = QStringLiteral("DexRouting");
        break;
    case uaPreisWertS:
        Label = QStringLiteral("Wertsendungen");
        Tabelle = QStringLiteral("PreisWertS");
        break;
    default:
        return false;
    }
    const bool Da = FDm.TabelleExistiert(Tabelle);
    if (Art == uaDexRouting)
        FDexDa = Da;
    if (Art == uaPreisWertS)
        FPreisWertSDa = Da;
    try {
        FTransaktion = std::make_unique<TTransaction>(FDm.DatabaseTWName);
        if (Da)
            SqlRun::Ausfuehren(*FQ, QStringLiteral("DELETE FROM ") + Tabelle);
        FQ->Close();
        return true;
    } catch (const EDatabaseError &e) {
        Verwerfen();
        ShowMessageBox(QStringLiteral("Fehler bei der Vorbereitung für ") + Label + QStringLiteral(":") + CRLF + e.Message(),
                       mtError, mbOK);
        return false;
    }
}

bool TUpdateTabellen::PlzVorbereiten(const QString &DateiName, const TUpdateRueckrufe &R)
{
    while (RoutingModus == 0) {
        const int Antwort = ShowMessageBox(
            QStringLiteral("Wie sollen Stationen im Bereich von Wendrel behandelt werden ?\r\n\r\n"
                           "Klicken Sie auf 'JA', um Sendungen komplett über Wendrel zu routen\r\n"
                           "oder klicken Sie auf 'Nein', um den Kurier manuell zu bestimmen."),
            mtConfirmation, mbYes | mbNo);
        if (Antwort == mrYes)
            RoutingModus = 1;
        else if (Antwort == mrNo)
            RoutingModus = 2;
        else
            QApplication::beep();
    }
    if (IstInternational(DateiName)) {
        FrankreichFrage();
        Tabelle = QStringLiteral("PLZStatA");
        Label = QStringLiteral("PLZ international");
    } else {
        Tabelle = QStringLiteral("PLZStat");
        Label = QStringLiteral("PLZ national");
    }
    if (R.Status)
        R.Status(QStringLiteral("Vorbereitung der Tabelle ") + Tabelle + QStringLiteral("..."));
    try {
        FTransaktion = std::make_unique<TTransaction>(FDm.DatabaseTWName);
        SqlRun::Ausfuehren(*FQ, QStringLiteral("UPDATE ") + Tabelle + QStringLiteral(" SET Station = -99"));
        FQ->Close();
        return true;
    } catch (const EDatabaseError &e) {
        Verwerfen();
        ShowMessageBox(QStringLiteral("Fehler beim Vorbereiten der PLZ-Tabelle:") + CRLF + e.Message(), mtError, mbOK);
        return false;
    }
}

void TUpdateTabellen::FrankreichFrage()
{
    Frankreich = false;
    int Anzahl = 0;
    try {
        SqlRun::Oeffne(*FQ,
                       QStringLiteral("SELECT COUNT(*) AS Anzahl FROM LandKenn WHERE (Land IS NULL OR Land <> :Faeroeer) "
                                      "AND (LandKuerz = :F OR LandKuerz = :FR)"),
                       {{QStringLiteral("Faeroeer"), QStringLiteral("Färöer")},
                        {QStringLiteral("F"), QStringLiteral("F")},
                        {QStringLiteral("FR"), QStringLiteral("FR")}});
        Anzahl = FQ->FieldByName(QStringLiteral("Anzahl")).AsInteger();
        FQ->Close();
    } catch (const EDatabaseError &e) {
        FQ->Close();
        ShowMessageBox(QStringLiteral("Fehler beim Lesen der Länder:") + CRLF + e.Message(), mtError, mbOK);
        return;
    }
    if (Anzahl < 2)
        return;
    for (;;) {
        const int Antwort = ShowMessageBox(
            QStringLiteral("In Ihrer Datenbank ist Frankreich sowohl unter 'F' als auch unter 'FR' zu finden.\r\n"
                           "Sollen die französischen Routinginformationen unter 'FR' gespeichert werden ?"),
            mtConfirmation, mbYes | mbNo);
        if (Antwort == mrYes) {
            Frankreich = true;
            return;
        }
        if (Antwort == mrNo)
            return;
    }
}

// ---------------------------------------------------------------- lines

bool TUpdateTabellen::LiesDatei(int Art, const QString &Ordner, const QString &DateiName, const TUpdateRueckrufe &R)
{
    QFile F(Ordner + DateiName);
    if (!F.open(QIODevice::ReadOnly)) {
        ShowMessageBox(QStringLiteral("Fehler beim Öffnen der Datei") + CRLF + Ordner + DateiName + QStringLiteral(":") + CRLF
                           + QStringLiteral("Fehler ") + QString::number(int(F.error())) + QStringLiteral(" bei Reset !"),
                       mtError, mbOK);
        return false;
    }
    if (R.Status)
        R.Status(QStringLiteral("Bearbeite ") + Label + QStringLiteral("..."));
    qint64 Gelesen = 0;
    while (!F.atEnd()) {
        QByteArray Bytes = F.readLine();
        Gelesen += Bytes.size();
        while (Bytes.endsWith('\n') || Bytes.endsWith('\r'))
            Bytes.chop(1);
        if (R.Fortschritt)
            R.Fortschritt(Gelesen);
        if (R.Weiter && !R.Weiter())
            return false;
        const QString Text = FromCp1252(Bytes);
        if (Text.trimmed().isEmpty())
            continue;
        if (!Zeile(Art, Text))
            return false;
    }
    return true;
}

bool TUpdateTabellen::Zeile(int Art, const QString &Text)
{
    switch (Art) {
    case uaPlzZeilen: return PlzZeile(Text);
    case uaPlzBereiche: return PlzBereich(Text);
    case uaDeKuRouting: return DeKuZeile(Text);
    case uaDexRouting: return DexZeile(Text);
    case uaPreisWertS: return PreisWertSZeile(Text);
    default: return true;
    }
}

bool TUpdateTabellen::Schreibe(const QString &Sql, const QVariantMap &Werte, const QString &Fehlertext)
{
    try {
        SqlRun::Ausfuehren(*FQ, Sql, Werte);
        FQ->Close();
        return true;
    } catch (const EDatabaseError &e) {
        FQ->Close();
        ShowMessageBox(Fehlertext + CRLF + e.Message(), mtError, mbOK);
        return false;
    }
}

bool TUpdateTabellen::PlzZeile(const QString &Text)
{
    QString z = Text;
    QString Land = NextFeld(z).trimmed();
    const QString Plz = PlzText(NextFeld(z));
    const QString Ort = NextFeld(z).trimmed();
    const int QovZone = NextInt(z);
    const int Station = NextInt(z);
    const int Laufzeit = NextInt(z);
    const int MaxAnfahrt = NextInt(z);
    if (Frankreich && Land == QLatin1String("F"))
        Land = QStringLiteral("FR");

    QVariant PlzWert = Plz;
    if (!International()) {
        bool Ok = false;
        PlzWert = Plz.toInt(&Ok);
        if (!Ok) {
            ShowMessageBox(QStringLiteral("Fehler beim Einfügen in die PLZ-Tabelle:") + CRLF + QStringLiteral("Die Postleitzahl \"")
                               + Plz + QStringLiteral("\" ist keine Zahl."),
                           mtError, mbOK);
            return false;
        }
    }
    const QVariantMap Schluessel{{QStringLiteral("Land"), Land}, {QStringLiteral("PLZ"), PlzWert}, {QStringLiteral("Ort"), Ort}};

    bool Gefunden = false;
    int Kuriere = 0;
    try {
        SqlRun::Oeffne(*FQ, QStringLiteral("SELECT Kuriere FROM ") + Tabelle + QStringLiteral(" WHERE Land = :Land AND PLZ = :PLZ AND Ort = :Ort"),
                       Schluessel);
        Gefunden = !FQ->IsEmpty();
        if (Gefunden)
            Kuriere = FQ->FieldByName(QStringLiteral("Kuriere")).AsInteger();
        FQ->Close();
    } catch (const EDatabaseError &e) {
        FQ->Close();
        ShowMessageBox(QStringLiteral("Fehler beim Suchen nach einem Ort:") + CRLF + e.Message(), mtError, mbOK);
        Gefunden = false;
        Kuriere = 0;
    }

    if (IstEchteStation(Station))
        Kuriere = RoutingModus == 1 ? KurierQov : (KurierQov | Kuriere);
    else
        Kuriere &= ~KurierQov;

    QVariantMap Werte = Schluessel;
    Werte.insert(QStringLiteral("QOVZone"), QovZone);
    Werte.insert(QStringLiteral("Station"), Station);
    Werte.insert(QStringLiteral("Laufzeit"), Laufzeit);
    Werte.insert(QStringLiteral("MaxAnfahrtZeit"), MaxAnfahrt);
    Werte.insert(QStringLiteral("Kuriere"), Kuriere);
    try {
        if (Gefunden)
            SqlRun::Ausfuehren(*FQ,
                               QStringLiteral("UPDATE ") + Tabelle
                                   + QStringLiteral(" SET Ort = :Ort, Land = :Land, QOVZone = :QOVZone, Station = :Station, "
                                                    "Laufzeit = :Laufzeit, MaxAnfahrtZeit = :MaxAnfahrtZeit, Kuriere = :Kuriere "
                                                    "WHERE Land = :Land AND PLZ = :PLZ AND Ort = :Ort"),
                               Werte);
        else
            SqlRun::Ausfuehren(*FQ,
                               QStringLiteral("INSERT INTO ") + Tabelle
                                   + QStringLiteral(" (Land, PLZ, Ort, Station, QOVZone, Laufzeit, MaxAnfahrtZeit, Kuriere, Zone) "
                                                    "VALUES (:Land, :PLZ, :Ort, :Station, :QOVZone, :Laufzeit, :MaxAnfahrtZeit, :Kuriere, 0)"),
                               Werte);
        FQ->Close();
        return true;
    } catch (const EDatabaseError &e) {
        FQ->Close();
        ShowMessageBox((Gefunden ? QStringLiteral("Fehler beim Update der PLZ-Tabelle:") : QStringLiteral("Fehler beim Einfügen in die PLZ-Tabelle:"))
                           + CRLF + e.Message(),
                       mtError, mbOK);
        return false;
    }
}

bool TUpdateTabellen::PlzBereich(const QString &Text)
{
    QString z = Text;
    const QString Land = NextFeld(z).trimmed();
    const QString Von = PlzText(NextFeld(z));
    const QString Bis = PlzText(NextFeld(z));
    const int QovZone = NextInt(z);
    const int Station = NextInt(z);
    const int Laufzeit = NextInt(z);
    const int MaxAnfahrt = NextInt(z);
    const QString LandNeu = Frankreich && Land == QLatin1String("F") ? QStringLiteral("FR") : Land;
    if (!IstEchteStation(Station))
        return true;

    QVariantMap Werte{{QStringLiteral("Land"), Land},         {QStringLiteral("LandNeu"), LandNeu},
                      {QStringLiteral("QOVZone"), QovZone},   {QStringLiteral("Station"), Station},
                      {QStringLiteral("Laufzeit"), Laufzeit}, {QStringLiteral("MaxAnfahrtZeit"), MaxAnfahrt},
                      {QStringLiteral("Qov"), KurierQov}};
    if (International()) {
        Werte.insert(QStringLiteral("Von"), Von);
        Werte.insert(QStringLiteral("Bis"), Bis);
    } else {
        bool Ok1 = false, Ok2 = false;
        Werte.insert(QStringLiteral("Von"), Von.toInt(&Ok1));
        Werte.insert(QStringLiteral("Bis"), Bis.toInt(&Ok2));
        if (!Ok1 || !Ok2) {
            ShowMessageBox(QStringLiteral("Fehler beim Update der PLZ-Tabelle:") + CRLF + QStringLiteral("Der Postleitzahlbereich \"")
                               + Von + QStringLiteral("\" bis \"") + Bis + QStringLiteral("\" besteht nicht aus Zahlen."),
                           mtError, mbOK);
            return false;
        }
    }
    // mode 1: the own network alone; mode 2: the other carriers keep their bits
    const QString Kuriere = RoutingModus == 1 ? QStringLiteral(":Qov") : QStringLiteral("(COALESCE(Kuriere, 0) | :Qov)");
    return Schreibe(QStringLiteral("UPDATE ") + Tabelle
                        + QStringLiteral(" SET QOVZone = :QOVZone, Land = :LandNeu, Station = :Station, Laufzeit = :Laufzeit, "
                                         "MaxAnfahrtZeit = :MaxAnfahrtZeit, Kuriere = ")
                        + Kuriere + QStringLiteral(" WHERE Land = :Land AND PLZ >= :Von AND PLZ <= :Bis"),
                    Werte,
                    QStringLiteral("Fehler beim Update der PLZ-Tabelle:"));
}

bool TUpdateTabellen::DeKuZeile(const QString &Text)
{
    QString Land = Spalten(Text, 2, 4);
    if (Land == QLatin1String("DE"))
        Land = QStringLiteral("D");
    const QString Insel = Spalten(Text, 39, 39).toUpper();
    return Schreibe(QStringLiteral("INSERT INTO DeKuRouting  (Land, PLZ, Depot, Tour, NormTermin, MinTermin, Routing, Insel, Zone)  "
                                   "VALUES (:Land, :PLZ, :Depot, :Tour, :NormTermin, :MinTermin, :Routing, :Insel, :Zone)"),
                    {{QStringLiteral("Land"), Land},
                     {QStringLiteral("PLZ"), Spalten(Text, 5, 9)},
                     {QStringLiteral("Depot"), Spalten(Text, 15, 17)},
                     {QStringLiteral("Tour"), Spalten(Text, 18, 21)},
                     {QStringLiteral("NormTermin"), Termin(Text.mid(21, 4))},
                     {QStringLiteral("MinTermin"), Termin(Text.mid(25, 4))},
                     {QStringLiteral("Routing"), Spalten(Text, 30, 38)},
                     {QStringLiteral("Insel"), Insel == QLatin1String("J") || Insel == QLatin1String("1") ? 1 : 0},
                     {QStringLiteral("Zone"), Spalten(Text, 57, 57)}},
                    QStringLiteral("Fehler beim Import:"));
}

bool TUpdateTabellen::DexZeile(const QString &Text)
{
    if (!FDexDa)
        return true;
    QString z = Text;
    const QString Plz = NextFeld(z).trimmed();
    const int Depot = NextInt(z);
    const QString Linie = NextFeld(z).trimmed();
    return Schreibe(QStringLiteral("INSERT INTO DexRouting  (Land, PLZ, Depot, Linie)  VALUES (:Land, :PLZ, :Depot, :Linie)"),
                    {{QStringLiteral("Land"), QStringLiteral("D")},
                     {QStringLiteral("PLZ"), Plz},
                     {QStringLiteral("Depot"), Depot},
                     {QStringLiteral("Linie"), Linie}},
                    QStringLiteral("Fehler beim Import:"));
}

bool TUpdateTabellen::PreisWertSZeile(const QString &Text)
{
    if (!FPreisWertSDa)
        return true;
    QString z = Text;
    const QString Land = NextFeld(z).trimmed();
    const double Staffel1 = Betrag(NextFeld(z));
    const double Staffel2 = Betrag(NextFeld(z));
    const double Staffel3 = Betrag(NextFeld(z));
    const double KgZuschlag = Betrag(NextFeld(z));
    const int Laufzeit = NextInt(z);
    const int Flags = NextInt(z);
    const double AbholPreis = Betrag(NextFeld(z));
    return Schreibe(QStringLiteral("INSERT INTO PreisWertS  (Land, Staffel1, Staffel2, Staffel3, KgZuschlag, Laufzeit   ,Flags, "
                                   "AbholPreis)  VALUES (:Land, :Staffel1, :Staffel2, :Staffel3, :KgZuschlag, :Laufzeit, :Flags, "
                                   ":AbholPreis)"),
                    {{QStringLiteral("Land"), Land},
                     {QStringLiteral("Staffel1"), Staffel1},
                     {QStringLiteral("Staffel2"), Staffel2},
                     {QStringLiteral("Staffel3"), Staffel3},
                     {QStringLiteral("KgZuschlag"), KgZuschlag},
                     {QStringLiteral("Laufzeit"), Laufzeit},
                     {QStringLiteral("Flags"), Flags},
                     {QStringLiteral("AbholPreis"), AbholPreis}},
                    QStringLiteral("Fehler beim Import:"));
}

// ---------------------------------------------------------------- finishing

bool TUpdateTabellen::Abschliessen(int Art, const QString &DateiName, int &Listen, const TUpdateRueckrufe &R)
{
    Listen = 0;
    if (!FTransaktion)
        return false;
    if (Art == uaPlzZeilen || Art == uaPlzBereiche) {
        if (!PlzAbschliessen(DateiName, Listen, R)) {
            Verwerfen();
            return false;
        }
    }
    try {
        FTransaktion->Commit();
        FTransaktion.reset();
    } catch (const EDatabaseError &e) {
        Verwerfen();
        Listen = 0;
        ShowMessageBox(QStringLiteral("Fehler beim Abschluss der Tabelle ") + Tabelle + QStringLiteral(":") + CRLF + e.Message(),
                       mtError, mbOK);
        return false;
    }
    NoteTableWrite(Tabelle);
    return true;
}

bool TUpdateTabellen::PlzAbschliessen(const QString &DateiName, int &Listen, const TUpdateRueckrufe &R)
{
    if (IstInternational(DateiName)) {
        Tabelle = QStringLiteral("PLZStatA");
        Label = QStringLiteral("PLZ international");
        if (PLZIntAutoExport)
            Listen = 2;
    } else {
        Tabelle = QStringLiteral("PLZStat");
        Label = QStringLiteral("PLZ national");
        if (PLZNatAutoExport)
            Listen = 1;
    }
    if (R.Status)
        R.Status(QStringLiteral("Abschlussarbeiten an der Tabelle ") + Tabelle + QStringLiteral("..."));
    // the places the file did not mention lose the own network (and keep -99)
    try {
        SqlRun::Ausfuehren(*FQ,
                           QStringLiteral("UPDATE ") + Tabelle
                               + QStringLiteral(" SET Kuriere = COALESCE(Kuriere, 0) - (COALESCE(Kuriere, 0) & :Qov) "
                                                "WHERE Station < 0 OR Station IS NULL"),
                           {{QStringLiteral("Qov"), KurierQov}});
        FQ->Close();
        if (R.Weiter)
            R.Weiter();
        return true;
    } catch (const EDatabaseError &e) {
        FQ->Close();
        Listen = 0;
        ShowMessageBox(QStringLiteral("Fehler beim Abschluss der PLZ-Tabelle:") + CRLF + e.Message(), mtError, mbOK);
        return false;
    }
}
