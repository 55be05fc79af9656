/*
 * Turns the rows of an export query into one LeoTransfer XML document and saves it in the upload
 * folder. ExportLeoTransfer loads each consignment and writes an Order element that stays open
 * while one OrderColli per parcel, each with its ColliStatus, is nested in it. The document grows
 * in memory and is saved only after the last row, so a stop or an error on the way leaves no file.
 * Depot, hub, sender and product lists come from global settings, which must be loaded before the
 * export starts.
 */
#include "shipping/UDeKuXMLExport.h"

#include "base/Msgdlg.h"
#include "base/NV_Datum.h"
#include "base/NV_Round.h"
#include "data/AllgFunktionen.h"
#include "data/Globals.h"
#include "data/KurierCodes.h"
#include "data/QovDivTexte.h"
#include "data/SettingsTabelle.h"
#include "data/TDM.h"
#include "data/shipping/VersandEinstellungen.h"
#include "platform/db/Dataset.h"
#include "platform/sys/Folders.h"
#include "records/UProdukt.h"
#include "shipping/PartnerExport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <stdexcept>

namespace {

// Carries a message for the user up to the catch in ExportLeoTransfer. toStdString encodes it as
// UTF-8, and the catch decodes it the same way, which keeps the umlauts.
struct ELeo : std::runtime_error {
    explicit ELeo(const QString &Text) : std::runtime_error(Text.toStdString()) {}
};

// Formats with a decimal comma, two places and no thousands separator: 1234.5 becomes "1234,50",
// not "1.234,50".
QString Betrag(double Wert)
{
    QLocale L(QLocale::German);
    L.setNumberOptions(QLocale::OmitGroupSeparator);
    return L.toString(RoundDezimal(Wert, 2), 'f', 2);
}

QString Datum(const QDateTime &D) { return D.isValid() ? D.toString(QStringLiteral("dd.MM.yyyy")) : QString(); }
QString Stunde(int h) { return QString::asprintf("%02d:00", h); }

// The value of an hour column of the row; Vorgabe when it is no number.
int StundeAus(TQuery &Q, const char *Spalte, int Vorgabe)
{
    bool Zahl = false;
    const int h = Q.FieldByName(Spalte).Value().toString().trimmed().toInt(&Zahl);
    return Zahl ? h : Vorgabe;
}

// Collects the services of a consignment as bits of one number. Example: an end hour of 9, Art2 of
// 1 and bit 1024 in Sonderleistung give 1 + 4 + 256 = 261.
int ServLeo(const TVorgang &V, int Bis)
{
    int s = 0;
    int Sonder = V.Sonderleistung;
    // Changes only the local copy: for this station every consignment counts as having bit 8 and
    // so gets 536870912 below.
    if (EigeneStatNr == 280)
        Sonder |= 8;
    if (Bis <= 10)
        s |= 1;
    if (V.Art2 == 1 || V.Art2 == 2)
        s |= 4;
    else if (V.Art2 == 3)
        s |= 8;
    // WriteLeoOrder tests this 256 again before it writes the insured value, so both places must
    // use the same bit.
    if (Sonder & 1024)
        s |= 256;
    if (Sonder & 1)
        s |= 16777216;
    if ((Sonder & 8) || (Sonder & 4096))
        s |= 536870912;
    if (Sonder & 8192)
        s |= 268435456;
    return s;
}

// Gives the delivery window as texts, either from the real hours or from a fixed table by end
// hour. For 10 to 14 the first way gives "10:00" and "14:00", the table "09:00" and "17:00".
void LeoZeiten(int Von, int Bis, QString &Ab, QString &An)
{
    if (OptLieferzeitVon || EigeneStatNr == 751) {
        // The window from 7 to 8 starts at half past, so that this branch and the table agree for
        // an end hour of 8.
        Ab = (Von == 7 && Bis == 8) ? QStringLiteral("07:30") : Stunde(Von);
        An = Stunde(Bis);
        return;
    }
    switch (Bis) {
    case 8: Ab = "07:30"; An = "08:00"; break;
    case 9: Ab = "08:00"; An = "09:00"; break;
    case 10: Ab = "08:00"; An = "10:00"; break;
    case 11:
    case 12: Ab = "09:00"; An = "12:00"; break;
    default: Ab = "09:00"; An = "17:00"; break;
    }
}

// Writes the head of a consignment and leaves the Order element open, so that the caller can nest
// the parcels and close it. The exception for a missing hub is thrown before OpenTag, so no
// half-written order arises.
void WriteLeoOrder(TNVXmlWriter &X, const TVorgang &V, const QString &DeKuNr, int Von, int Bis)
{
    const int Depot = DeKuDepotNr;
    const QString Iso = [&] {
        const QString l = LandKennzToISO(V.LiefLand);
        // The conversion can return the plain "D"; the document uses "DE", as the sender's country
        // below does.
        return l == QLatin1String("D") ? QStringLiteral("DE") : l;
    }();
    QString DepotText, Tour;
    const bool Geroutet = DM->GetDeKuTourDepot(DepotText, Tour, V.LiefPlz, V.LiefLand);
    QString ZielDepot, Land = Iso, Plz = V.LiefPlz, Ort = V.LiefOrt, Adresse2 = V.LiefName3,
                       Adresse3 = V.LiefAnsprech, Strasse = V.LiefAdr;
    if (Geroutet) {
        if (!DepotText.trimmed().isEmpty())
            ZielDepot = DepotText.trimmed();
    } else {
        // no DeKu routing: to the network's hub, the real destination in the address lines
        if (DeKuHubPlz.isEmpty() || DeKuHubOrt.isEmpty() || DeKuHubDepot.isEmpty())
            throw ELeo(QString::fromUtf8("Für %1 gibt es kein DeKu-Routing, und der Ersatz-Hub ist nicht eingestellt"
                                         "\r\n([DerKurier] HubPLZ, HubOrt und HubDepot).")
                           .arg(V.LiefLand.trimmed() + "-" + V.LiefPlz.trimmed()));
        ZielDepot = DeKuHubDepot;
        Land = QStringLiteral("DE");
        Plz = DeKuHubPlz;
        Ort = DeKuHubOrt;
        // The hub takes the place of the recipient's country, postcode and city, so the real
        // address moves: the street goes to the third address line, and the street line becomes
        // for example "FR-75001 Paris". The additional name and the contact person are not sent in
        // this case.
        Adresse2.clear();
        Adresse3 = V.LiefAdr;
        Strasse = Iso + "-" + V.LiefPlz.trimmed() + " " + V.LiefOrt.trimmed();
    }
    QString Ab, An;
    LeoZeiten(Von, Bis, Ab, An);
    const int Serv = ServLeo(V, Bis);

    X.OpenTag("Order");
    X.WriteElement("ex_orderid", FmtZahl3(Depot) + "_" + V.AuftrNr);
    X.WriteElement("ex_cust_nr", QString::number(V.AuftrStation));
    // The same padded number appears as hwb_nr in each parcel and ties the parcels to this order;
    // both must be formed alike.
    X.WriteElement("hwb_number", PadLeo(DeKuNr, 11, true));
    X.WriteElement("send_depot", QString::number(Depot));
    // Same depot as above but with at least three digits: 20 is sent as "20" in send_depot and
    // "020" here.
    X.WriteElement("debitor", PadLeo(QString::number(Depot), 3, true));
    X.WriteElement("dest_depot", ZielDepot);
    X.WriteElement("del_time_from", Ab);
    X.WriteElement("del_time_to", An);
    X.WriteElement("est_date", Datum(V.LiefDatAv));
    X.WriteElement("send_adress_1", SettingName);
    X.WriteElement("send_country", "DE");
    X.WriteElement("send_zipcodes", SettingPlz);
    X.WriteElement("send_city", SettingOrt);
    X.WriteElement("send_street", SettingStrasse);
    X.WriteElement("cons_adress_1", V.LiefName);
    X.WriteElement("cons_adress_2", Adresse2);
    X.WriteElement("cons_adress_3", Adresse3);
    X.WriteElement("cons_country", Land);
    X.WriteElement("cons_zipcodes", Plz);
    X.WriteElement("cons_city", Ort);
    X.WriteElement("cons_street", Strasse);
    // "+49 30/123" becomes "4930123". Without any digit the element is left out rather than
    // written empty.
    const QString Tel = NurZiffern(V.LiefTel);
    if (!Tel.isEmpty())
        X.WriteElement("cons_phone_nr", Tel);
    if (V.NNPreis > 0)
        for (const char *E : {"amount_nn", "cash_nn", "value"})
            X.WriteElement(E, Betrag(V.NNPreis));
    // An amount alone is not enough: it is sent only if the insurance bit also went into serv_leo.
    if (V.WWPreis > 0 && (Serv & 256))
        X.WriteElement("insur_value", Betrag(V.WWPreis));
    X.WriteElement("send_date", Datum(V.AuftrDat));
    X.WriteElement("car_id", EigeneStatNr == 690 ? QStringLiteral("3") : QStringLiteral("2"));
    X.WriteElement("product_id", "1");
    // The mask keeps the low 15 bits as the product number and drops flags above them: 0x800A
    // gives 10.
    X.WriteElement("product_spec", LeoProduktSpec(V.HubProduktID & 0x7FFF));
    const QString Anweisung = V.LiefAnweisung.trimmed();
    if (!Anweisung.isEmpty())
        for (const char *E : {"inform_1", "del_list_nr", "int_info"})
            X.WriteElement(E, Anweisung);
    X.WriteElement("timecode", "1");
    X.WriteElement("serv_leo", QString::number(Serv));
    X.WriteElement("ship_typ", "S");
    X.WriteElement("ship_stat", "S");
    X.WriteElement("ex_soft_time", LeoHeute() + " " + LeoJetzt(true));
}

void WriteLeoColliStatus(TNVXmlWriter &X, const QString &Ref)
{
    X.OpenTag("ColliStatus");
    X.WriteElement("coll_nr", PadLeo(Ref, 11, true));
    X.WriteElement("stat_source", QString::number(DeKuDepotNr));
    X.WriteElement("stat_date", LeoHeute());
    X.WriteElement("stat_time", LeoJetzt(false));
    X.WriteElement("stat_code", "100");
    X.WriteElement("err_code", "0");
    X.CloseTag();
}

// Writes one parcel into the open Order element; i counts from 1. Ref identifies the parcel,
// DeKuNr the consignment.
void WriteLeoColli(TNVXmlWriter &X, const TVorgang &V, const QString &DeKuNr, const QString &Ref, int i, int Anzahl)
{
    PaketInfoRec P;
    const bool Info = DM->GetPaketInfo(P, V.AuftrNr, i);
    X.OpenTag("OrderColli");
    X.WriteElement("hwb_nr", PadLeo(DeKuNr, 11, true));
    X.WriteElement("coll_hwb_nr", PadLeo(Ref, 11, true));
    X.WriteElement("coll_order_pos", QString::number(i));
    // A length below 1 means no measurements, and then width and height are left out too.
    if (Info && P.LaengeCM >= 1) {
        X.WriteElement("coll_length", QString::number(P.LaengeCM));
        X.WriteElement("coll_width", QString::number(P.BreiteCM));
        X.WriteElement("coll_height", QString::number(P.HoeheCM));
    }
    // Without parcel data the consignment's weight is shared out evenly: 10 kg in 3 parcels gives
    // "3,33" for each. The test on Anzahl avoids a division by zero.
    X.WriteElement("coll_real_weight",
                   Betrag(Info ? P.Gewicht : RoundDezimal(Anzahl > 0 ? V.Gewicht / Anzahl : V.Gewicht, 2)));
    X.WriteElement("coll_pack", "1");
    WriteLeoColliStatus(X, Ref);
    X.CloseTag();
}

} // namespace

// Brings a text to exactly Laenge characters: numbers get zeros in front, other texts blanks
// behind. "123" at length 5 gives "00123"; a longer text loses its end.
QString PadLeo(const QString &Text, int Laenge, bool Ziffern)
{
    const QString t = Ziffern ? Text.rightJustified(Laenge, QLatin1Char('0'))
                              : Text.leftJustified(Laenge, QLatin1Char(' '));
    return t.left(Laenge);
}

QString LeoHeute() { return Heute().toString(QStringLiteral("dd.MM.yyyy")); }

QString LeoJetzt(bool MitSekunden)
{
    return Jetzt().time().toString(MitSekunden ? QStringLiteral("hh:mm:ss") : QStringLiteral("hh:mm"));
}

// Looks for a number in a comma-separated list; blanks around an entry don't matter. Zahl must be
// tested too, because toInt returns 0 for a word, which would otherwise match a Wert of 0.
bool IstInListe(const QString &Liste, int Wert)
{
    for (const QString &t : Liste.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool Zahl = false;
        if (t.trimmed().toInt(&Zahl) == Wert && Zahl)
            return true;
    }
    return false;
}

// The first match wins, and the configured lists come before the fixed numbers: product 10 gives
// "2B", but "P" once it is in DeKuPack. What matches nowhere gives "1".
QString LeoProduktSpec(int Produkt)
{
    if (IstInListe(DeKuLetter, Produkt))
        return QStringLiteral("L");
    if (IstInListe(DeKuDoxx, Produkt))
        return QStringLiteral("X");
    if (IstInListe(DeKuPack, Produkt))
        return QStringLiteral("P");
    if (Produkt == 4 || Produkt == 10 || Produkt == 11)
        return QStringLiteral("2B");
    return QStringLiteral("1");
}

QString NurZiffern(const QString &Text)
{
    QString r;
    // Compares with '0' to '9' on purpose: QChar::isDigit would also accept digits of other
    // scripts.
    for (QChar c : Text)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            r += c;
    return r;
}

// The depot has at least four digits, so 20 starts the name with "DE0020". The time goes down to
// the second, which is why two files of one second would share a name.
QString LeoDateiName(int Depot, const QDateTime &Zeit)
{
    return QStringLiteral("DE") + QString::asprintf("%04d", Depot) + Zeit.toString(QStringLiteral("yyyyMMddhhmmss")) +
           QStringLiteral(".XML");
}

// Returns true when the file was saved, and also when the query has no rows, in which case no file
// is made. A stop, a failed load, an error or a missing folder gives false.
bool ExportLeoTransfer(TPartnerLauf &L, TQuery &Q)
{
    TNVXmlWriter X(TNVXmlWriter::TZeichensatz::Ascii);
    X.WriteXmlHeader("1.0", "iso-8859-1");
    X.RueckeEin();
    X.OpenTag("LeoTransfer");
    bool Leer = true;
    try {
        for (Q.First(); !Q.Eof() && L.Weiter(); Q.Next()) {
            Leer = false;
            const int Anzahl = Q.FieldByName("Anzahl").AsInteger();
            L.Zaehle(Anzahl);
            // A new record for every row, so that no value of the previous consignment can remain
            // in it.
            TVorgang V;
            if (!DM->GetTVorgang(Q, V))
                return false;
            // Keeps the window responsive during a long run, so that a stop can reach L before the
            // loop asks Weiter again.
            QCoreApplication::processEvents();
            const QString DeKuNr = FmtDeKuAuftrNr(DeKuDepotNr, V.AuftrNr);
            const int Von = StundeAus(Q, "LiefZeitVon", 0);
            const int Bis = StundeAus(Q, "LiefZeitBis", 12);
            for (int i = 1; i <= Anzahl; ++i) {
                QString Ref;
                DM->GetDeKuPaketRef(V.AuftrNr, DeKuNr, Ref, i);
                // The head is written with the first parcel. A row with Anzahl 0 therefore writes
                // nothing, and the CloseTag after the loop has the matching condition.
                if (i == 1)
                    WriteLeoOrder(X, V, DeKuNr, Von, Bis);
                WriteLeoColli(X, V, DeKuNr, Ref, i, Anzahl);
            }
            if (Anzahl >= 1)
                X.CloseTag();
            L.Schritte();
        }
    } catch (const std::exception &e) {
        ShowMessageBox(QString::fromUtf8("Fehler beim Erstellen der LeoTransfer-Datei:\r\n") + QString::fromUtf8(e.what()),
                       mtError, mbCancel);
        return false;
    }
    // The loop also ends on a stop; the partly filled document is then dropped here instead of
    // being saved.
    if (!L.Weiter())
        return false;
    if (Leer)
        return true;
    while (X.Ebene() > 1)
        X.CloseTag();
    const QString Ordner = Folders::NativePath(DeKuUploadOrdner);
    if (Ordner.trimmed().isEmpty() || !QFileInfo(Ordner).isDir()) {
        ShowMessageBox(QString::fromUtf8("Der Upload-Ordner für LeoTransfer \"") + Ordner +
                           QString::fromUtf8("\" ist nicht vorhanden !"),
                       mtError, mbCancel);
        return false;
    }
    // a file of this second exists: the next free second
    QDateTime Zeit = Jetzt();
    QString Datei = QDir(Ordner).filePath(LeoDateiName(DeKuDepotNr, Zeit));
    // Moves the time in the name on by one second per try, from 10:00:05 to 10:00:06 for example.
    // The limit of 3600 tries makes sure that the search ends.
    for (int i = 0; QFileInfo::exists(Datei) && i < 3600; ++i) {
        Zeit = Zeit.addSecs(1);
        Datei = QDir(Ordner).filePath(LeoDateiName(DeKuDepotNr, Zeit));
    }
    return X.SaveToFile(Datei);
}
