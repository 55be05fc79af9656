#include "exchange/pickup/UPickupXml.h"

#include "base/Msgdlg.h"
#include "base/NV_Datum.h"
#include "base/NV_Div.h"
#include "data/Globals.h"
#include "data/QovDivTexte.h"
#include "data/TDM.h"
#include "data/exchange/pickup/SqlFelder.h"
#include "exchange/channels/UNVFtpTransfer.h"
#include "exchange/hub/TransferServer.h"
#include "records/VorgangRec.h"

#include <QFile>
#include <QLocale>
#include <QXmlStreamReader>
#include <QStringList>
#include <exception>
#include <stdexcept>

namespace {

QString Vier(int Nr) { return QStringLiteral("%1").arg(Nr, 4, 10, QLatin1Char('0')); }

QString Betrag(double Wert) { return QString::number(Wert, 'f', 2); }

QString DatumText(const QDateTime &D) { return D.isValid() ? D.toString(QStringLiteral("dd.MM.yyyy")) : QString(); }

class Schreiber {
public:
    void Oeffne(const QString &Name, const QString &Attribute = {})
    {
        Zeile(QStringLiteral("<") + Name + Attribute + QStringLiteral(">"));
        ++Tiefe;
    }
    void Schliesse(const QString &Name)
    {
        --Tiefe;
        Zeile(QStringLiteral("</") + Name + QStringLiteral(">"));
    }
    void Element(const QString &Name, const QString &Wert)
    {
        if (Wert.isEmpty())
            Zeile(QStringLiteral("<") + Name + QStringLiteral("/>"));
        else
            Zeile(QStringLiteral("<") + Name + QStringLiteral(">") + XmlEscape(Wert) + QStringLiteral("</") + Name +
                  QStringLiteral(">"));
    }
    void Element(const QString &Name, int Wert) { Element(Name, QString::number(Wert)); }
    static QString Attribut(const QString &Name, const QString &Wert)
    {
        return QStringLiteral(" ") + Name + QStringLiteral("=\"") + XmlEscape(Wert) + QStringLiteral("\"");
    }
    void Zeile(const QString &Text) { Inhalt += QString(Tiefe * 2, QLatin1Char(' ')) + Text + QStringLiteral("\r\n"); }

    QString Inhalt;
    int Tiefe = 0;
};

void Adresse(Schreiber &S, int Kennung, const QString &Name1, const QString &Ansprech, const QString &Name2,
             const QString &Strasse, const QString &HausNr, const QString &Land, const QString &Plz,
             const QString &Ort, const QString &Telefon, const QString &Anweisung)
{
    S.Oeffne(QStringLiteral("Adresse"), Schreiber::Attribut(QStringLiteral("Kennung"), QString::number(Kennung)));
    S.Element(QStringLiteral("NAME1"), Name1);
    S.Element(QStringLiteral("ANSPRECHPARTNER"), Ansprech);
    S.Element(QStringLiteral("NAME2"), Name2);
    S.Element(QStringLiteral("STRASSE"), Strasse);
    S.Element(QStringLiteral("HAUSNR"), HausNr);
    S.Element(QStringLiteral("LAND"), Land);
    S.Element(QStringLiteral("PLZ"), Plz);
    S.Element(QStringLiteral("ORT"), Ort);
    S.Element(QStringLiteral("TELEFON"), Telefon);
    S.Element(QStringLiteral("ANWEISUNG"), Anweisung);
    S.Schliesse(QStringLiteral("Adresse"));
}

void Waehrungsbetrag(Schreiber &S, const QString &Name, double Wert)
{
    if (Wert == 0)
        return;
    S.Element(Name + QStringLiteral("BETRAG"), Betrag(Wert));
    S.Element(Name + QStringLiteral("WAEHRUNG"), QStringLiteral("EUR"));
}

} // namespace

QByteArray PickupXml(const TVorgang &V)
{
    Schreiber S;
    S.Zeile(QStringLiteral("<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>"));
    S.Oeffne(QStringLiteral("EXPDatenSendung"), Schreiber::Attribut(QStringLiteral("version"), QStringLiteral("1.0")) +
                                                    Schreiber::Attribut(QStringLiteral("Typ"), QStringLiteral("APS")));
    S.Element(QStringLiteral("Kennung"), Heute().toString(QStringLiteral("ddMMyy")) + Vier(EigeneStatNr));
    S.Oeffne(QStringLiteral("Auftrag"), Schreiber::Attribut(QStringLiteral("AuftragNr"), V.AuftrNr));
    S.Element(QStringLiteral("SYSTEMID"), 1);
    S.Element(QStringLiteral("PRODUKTID"), GetPickupProduktID(V.SendArtNr));
    S.Element(QStringLiteral("PAKETANZAHL"), V.Anzahl);
    S.Element(QStringLiteral("GEWICHT"), Betrag(V.Gewicht));
    S.Element(QStringLiteral("AUFTRAGREF"), V.AuftrNr);
    S.Element(QStringLiteral("TOURID"), V.Tour);
    S.Element(QStringLiteral("AUFTRAGDEPOT"), V.AuftrStation);
    S.Element(QStringLiteral("AUFTRAGDATUM"), DatumText(V.AuftrDat));
    S.Element(QStringLiteral("ABHOLDEPOT"), V.QOVStation);
    S.Element(QStringLiteral("ABHOLLINIENID"), DM->GetAbholLinie(V.QOVStation));
    S.Element(QStringLiteral("ABHOLDATUM"), DatumText(V.DatumAv));
    S.Element(QStringLiteral("ABHOLZEITVON"), V.ZeitVon);
    S.Element(QStringLiteral("ABHOLZEITBIS"), V.ZeitBis);
    S.Element(QStringLiteral("ABHOLZONE"), DM->GetQOVZone(V.Land, V.PLZ));
    S.Element(QStringLiteral("LIEFERDEPOT"), V.LiefStation);
    S.Element(QStringLiteral("LIEFERLINIENID"), DM->GetAbholLinie(V.LiefStation));
    S.Element(QStringLiteral("LIEFERDATUM"), DatumText(V.LiefDatAv));
    S.Element(QStringLiteral("LIEFERZEITVON"), V.LiefZeitVon);
    S.Element(QStringLiteral("LIEFERZEITBIS"), V.LiefZeitBis);
    S.Element(QStringLiteral("LIEFERZONE"), DM->GetQOVZone(V.LiefLand, V.LiefPlz));
    S.Element(QStringLiteral("LIEFERANWEISUNG1"), V.LiefAnweisung.left(35));
    if (V.LiefAnweisung.length() > 35)
        S.Element(QStringLiteral("LIEFERANWEISUNG2"), V.LiefAnweisung.mid(35, 35));
    S.Element(QStringLiteral("SENDEART"), V.Art2);
    S.Element(QStringLiteral("BEMERKUNG"), V.Bemerkung);
    S.Element(QStringLiteral("SONDERLEISTUNG"), V.Sonderleistung);
    Waehrungsbetrag(S, QStringLiteral("NN"), V.NNPreis);
    Waehrungsbetrag(S, QStringLiteral("VS"), V.VSummeDM);
    Waehrungsbetrag(S, QStringLiteral("WERT"), V.WWPreis);
    S.Element(QStringLiteral("MWSTSATZ"), Betrag(V.MwSatz));
    Adresse(S, 1, V.AbholName, V.Ansprech, V.AbholName3, V.Adresse, V.AbholHausNr, V.Land, V.PLZ, V.Ort, V.AbholTel,
            V.AbholAnweisung);
    Adresse(S, 2, V.LiefName, V.LiefAnsprech, V.LiefName3, V.LiefAdr, V.LiefHausNr, V.LiefLand, V.LiefPlz,
            V.LiefOrt, V.LiefTel, V.LiefAnweisung);
    for (int Nr = 1; Nr <= V.Anzahl; ++Nr) {
        S.Oeffne(QStringLiteral("Paket"), Schreiber::Attribut(QStringLiteral("ID"), QString::number(Nr)));
        PaketInfoRec P;
        if (DM->GetPaketInfo(P, V.AuftrNr, Nr)) {
            if (!P.RefPaketNr.isEmpty())
                S.Element(QStringLiteral("PaketRef"), P.RefPaketNr);
            S.Element(QStringLiteral("Gewicht"), Betrag(P.Gewicht));
            if (P.LaengeCM > 0) {
                S.Element(QStringLiteral("LAENGE"), P.LaengeCM);
                S.Element(QStringLiteral("BREITE"), P.BreiteCM);
                S.Element(QStringLiteral("HOEHE"), P.HoeheCM);
            }
        } else {
            S.Element(QStringLiteral("Gewicht"), Betrag(0));
        }
        S.Schliesse(QStringLiteral("Paket"));
    }
    S.Schliesse(QStringLiteral("Auftrag"));
    S.Schliesse(QStringLiteral("EXPDatenSendung"));
    return S.Inhalt.toLatin1();
}

QString PickupXmlDateiname(const TVorgang &V)
{
    const QDateTime Jetzt_ = Jetzt();
    return Jetzt_.toString(QStringLiteral("ddMMyy")) + Vier(V.QOVStation) + QStringLiteral("_") +
           Jetzt_.toString(QStringLiteral("hhmmss")) + QStringLiteral("_FROM_") + Vier(V.AuftrStation) +
           QStringLiteral("_001.xml");
}

bool WritePickupXml(const TVorgang &V)
{
    QString Datei;
    bool Ok = false;
    try {
        const QByteArray Xml = PickupXml(V);
        const QString Name = PickupXmlDateiname(V);
        Datei = TempVerzeichnis() + Name;
        QFile F(Datei);
        if (!F.open(QIODevice::WriteOnly | QIODevice::Truncate) || F.write(Xml) != Xml.size() || !F.flush())
            throw std::runtime_error(QStringLiteral("%1: %2").arg(Datei, F.errorString()).toStdString());
        F.close();
        QString User = AbholUser, Passwort = AbholKennwort;
        if (IstUploadHttp())
            DM->GetFtpZugang(User, Passwort, 2);
        const auto Hoch = [&](const QString &Ziel, const QString &Ordner) {
            return FtpUploadDatei(Datei, false, QStringLiteral("Sende Pickup nach ") + Ziel, Ziel, AbholHost, Ordner,
                                  Name, User, Passwort, false, false, false, QString(), QString(), QString(), false,
                                  QString(), QString(), QString(), 0);
        };
        Ok = Hoch(QStringLiteral("Abholdepot"), QStringLiteral("outgoing"));
        if (Ok)
            Hoch(QStringLiteral("Hub"), QStringLiteral("incoming"));
    } catch (const std::exception &E) {
        Ok = false;
        ShowMessageBox(QStringLiteral("Fehler beim Erstellen der XML-Daten:\r\n") + QString::fromUtf8(E.what()),
                       mtError, mbOK, 0);
    }
    if (!Datei.isEmpty())
        QFile::remove(Datei);
    return Ok;
}

// ---------------------------------------------------------------- reading

const TPickupXmlKnoten *TPickupXmlKnoten::Kind(const QString &Gesucht) const
{
    for (const TPickupXmlKnoten &K : Kinder)
        if (K.Name.compare(Gesucht, Qt::CaseInsensitive) == 0)
            return &K;
    return nullptr;
}

bool LiesPickupXml(const QByteArray &Xml, TPickupXmlKnoten &Wurzel, QString &Fehler)
{
    Wurzel = TPickupXmlKnoten();
    QXmlStreamReader R(Xml);
    QList<TPickupXmlKnoten *> Pfad;
    bool HatWurzel = false;
    while (!R.atEnd()) {
        R.readNext();
        if (R.isStartElement()) {
            TPickupXmlKnoten *K;
            if (Pfad.isEmpty()) {
                K = &Wurzel;
                HatWurzel = true;
            } else {
                Pfad.last()->Kinder.append(TPickupXmlKnoten());
                K = &Pfad.last()->Kinder.last();
            }
            K->Name = R.name().toString();
            for (const QXmlStreamAttribute &A : R.attributes())
                K->Attribute.insert(A.name().toString().toLower(), A.value().toString());
            Pfad.append(K);
        } else if (R.isEndElement()) {
            Pfad.removeLast();
        } else if (R.isCharacters() && !Pfad.isEmpty()) {
            Pfad.last()->Text += R.text();
        }
    }
    if (R.hasError() || !HatWurzel) {
        Fehler = R.hasError() ? QStringLiteral("%1 (Zeile %2, Spalte %3)")
                                    .arg(R.errorString())
                                    .arg(R.lineNumber())
                                    .arg(R.columnNumber())
                              : QStringLiteral("Das Dokument ist leer.");
        return false;
    }
    return true;
}

QList<const TPickupXmlKnoten *> PickupXmlAuftraege(const TPickupXmlKnoten &Wurzel)
{
    QList<const TPickupXmlKnoten *> L;
    for (const TPickupXmlKnoten &K : Wurzel.Kinder)
        if (K.Kind(QStringLiteral("AUFTRAGREF")))
            L << &K;
    return L;
}

namespace {

QString TextVon(const TPickupXmlKnoten &E, const char *Name)
{
    const TPickupXmlKnoten *K = E.Kind(QString::fromLatin1(Name));
    return K ? K->Text.trimmed() : QString();
}

// Digits and "-" only, else 0.
int ZahlVon(const TPickupXmlKnoten &E, const char *Name, int Vorgabe = 0)
{
    const QString T = TextVon(E, Name);
    if (T.isEmpty())
        return Vorgabe;
    for (const QChar C : T)
        if (!C.isDigit() && C != QLatin1Char('-'))
            return 0;
    bool Ok = false;
    const int N = T.toInt(&Ok);
    return Ok ? N : 0;
}

double BetragVon(const TPickupXmlKnoten &E, const char *Name, double Vorgabe = 0)
{
    const TPickupXmlKnoten *K = E.Kind(QString::fromLatin1(Name));
    if (!K)
        return Vorgabe;
    // a decimal point only: the C locale would take "2,500" for 2500
    QLocale C = QLocale::c();
    C.setNumberOptions(QLocale::RejectGroupSeparator);
    bool Ok = false;
    const double D = C.toDouble(K->Text.trimmed(), &Ok);
    return Ok ? D : 0;
}

QDateTime DatumVon(const TPickupXmlKnoten &E, const char *Name, const QDate &Vorgabe, bool &KonvFehler)
{
    const QString T = TextVon(E, Name);
    if (T.isEmpty())
        return QDateTime(Vorgabe, QTime(0, 0));
    const QDate D = QDate::fromString(T, QStringLiteral("dd.MM.yyyy"));
    if (!D.isValid()) {
        KonvFehler = true;
        return QDateTime(Vorgabe, QTime(0, 0));
    }
    return QDateTime(D, QTime(0, 0));
}

QString StrasseMitNr(const QString &Strasse, const QString &HausNr)
{
    if (Strasse.contains(HausNr) && !HausNr.isEmpty())
        return Strasse.left(60);
    return (Strasse + QStringLiteral(" ") + HausNr).left(60);
}

} // namespace

void UebernehmePickupXml(const TPickupXmlKnoten &A, TVorgang &V, QList<PaketInfoRec> &Pakete, bool &KonvFehler)
{
    V.AuftrNr = TextVon(A, "AUFTRAGREF").left(20);
    V.SendArtNr = ZahlVon(A, "PRODUKTID");
    V.Anzahl = ZahlVon(A, "PAKETANZAHL");
    V.Gewicht = BetragVon(A, "GEWICHT");
    V.Tour = ZahlVon(A, "TOURID");
    V.AuftrStation = ZahlVon(A, "AUFTRAGDEPOT");
    V.AuftrDat = DatumVon(A, "AUFTRAGDATUM", Heute(), KonvFehler);
    V.QOVStation = ZahlVon(A, "ABHOLDEPOT");
    V.DatumAv = DatumVon(A, "ABHOLDATUM", Heute(), KonvFehler);
    V.ZeitVon = ZahlVon(A, "ABHOLZEITVON");
    V.ZeitBis = ZahlVon(A, "ABHOLZEITBIS");
    V.LiefStation = ZahlVon(A, "LIEFERDEPOT");
    V.LiefDatAv = DatumVon(A, "LIEFERDATUM", Heute().addDays(1), KonvFehler);
    V.LiefZeitVon = ZahlVon(A, "LIEFERZEITVON");
    V.LiefZeitBis = ZahlVon(A, "LIEFERZEITBIS");
    V.LiefAnweisung =
        (TextVon(A, "LIEFERANWEISUNG1") + QStringLiteral(" ") + TextVon(A, "LIEFERANWEISUNG2")).trimmed().left(40);
    V.Art2 = ZahlVon(A, "SENDEART");
    V.Bemerkung = TextVon(A, "BEMERKUNG").left(30);
    V.Sonderleistung = ZahlVon(A, "SONDERLEISTUNG");
    V.NNPreis = BetragVon(A, "NNBETRAG");
    V.VSummeDM = BetragVon(A, "VSBETRAG");
    V.WWPreis = BetragVon(A, "WERTBETRAG");
    for (const TPickupXmlKnoten &K : A.Kinder) {
        if (K.Name.compare(QStringLiteral("Adresse"), Qt::CaseInsensitive) != 0)
            continue;
        bool Ok = false;
        const int Kennung = K.Attribute.value(QStringLiteral("kennung")).toInt(&Ok);
        const QString HausNr = TextVon(K, "HAUSNR");
        const QString Strasse = StrasseMitNr(TextVon(K, "STRASSE").left(60), HausNr);
        if (Ok && Kennung == 1) {
            V.AbholName = TextVon(K, "Name1").left(50);
            V.Ansprech = TextVon(K, "ANSPRECHPARTNER").left(30);
            V.AbholName3 = TextVon(K, "NAME2");
            V.Adresse = Strasse;
            V.AbholHausNr = HausNr;
            V.Land = TextVon(K, "LAND");
            V.PLZ = TextVon(K, "PLZ");
            V.Ort = TextVon(K, "ORT");
            V.AbholTel = TextVon(K, "TELEFON").left(20);
            V.AbholAnweisung = TextVon(K, "ANWEISUNG").left(40);
        } else if (Ok && Kennung == 2) {
            V.LiefName = TextVon(K, "Name1").left(50);
            V.LiefAnsprech = TextVon(K, "ANSPRECHPARTNER").left(30);
            V.LiefName3 = TextVon(K, "NAME2");
            V.LiefAdr = Strasse;
            V.LiefHausNr = HausNr;
            V.LiefLand = TextVon(K, "LAND");
            V.LiefPlz = TextVon(K, "PLZ");
            V.LiefOrt = TextVon(K, "ORT");
            V.LiefTel = TextVon(K, "TELEFON").left(20);
        }
    }
    Pakete.clear();
    for (const TPickupXmlKnoten &K : A.Kinder) {
        if (K.Name.compare(QStringLiteral("PAKET"), Qt::CaseInsensitive) != 0)
            continue;
        const int Id = K.Attribute.value(QStringLiteral("id")).toInt();
        if (Id <= 0)
            continue;
        PaketInfoRec P;
        P.PaketNr = Id;
        P.AuftrNr = V.AuftrNr;
        P.RefPaketNr = TextVon(K, "PaketRef");
        P.Gewicht = BetragVon(K, "Gewicht", 1);
        P.LaengeCM = ZahlVon(K, "Laenge");
        P.BreiteCM = ZahlVon(K, "Breite");
        P.HoeheCM = ZahlVon(K, "Hoehe");
        Pakete << P;
    }
}
