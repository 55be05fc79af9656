// The pick-up order as XML: the document of a fixture order byte for byte.

#include "ImportFixture.h"

#include "ServerFixtures.h"
#include "TransferFensterHilfen.h"

#include "base/Msgdlg.h"
#include "base/NV_Datum.h"
#include "base/NV_Div.h"
#include "data/Globals.h"
#include "exchange/channels/FtpFenster.h"
#include "exchange/channels/UFtpTransfer.h"
#include "data/PickupZeile.h"
#include "exchange/hub/TransferServer.h"
#include "exchange/pickup/UPickupTransfer.h"
#include "exchange/pickup/UPickupXml.h"
#include "records/VorgangRec.h"

#include <QApplication>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTimer>
#include <QTemporaryDir>

namespace {

const QString Golden = QStringLiteral(TRAMBEL_TEST_EXCHANGE_GOLDEN_DIR);

QDateTime Zeit(int y, int m, int d, int h = 0, int n = 0, int s = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, n, s));
}

// The fields that differ between two orders, by name.
QStringList Unterschiede(const TVorgang &A, const TVorgang &B)
{
    QStringList L;
#define FELD(f)                                                                                                        \
    if (!(A.f == B.f))                                                                                                 \
        L << #f;
    FELD(AuftrNr) FELD(RechNr) FELD(FaNr) FELD(FaName) FELD(AuftrDat) FELD(RechDat) FELD(RechEmpf) FELD(MaNr)
    FELD(MaNr1) FELD(LiefName) FELD(LiefAnsprech) FELD(LiefAdr) FELD(LiefLand) FELD(LiefPlz) FELD(LiefOrt)
    FELD(LiefDatAv) FELD(LiefZeitVon) FELD(LiefZeitBis) FELD(LiefTel) FELD(ZahlEing) FELD(SendArtNr) FELD(HandPreis)
    FELD(Sonderleistung) FELD(WarteDM) FELD(Rech_Gedruckt) FELD(Waehrung) FELD(U_Faktor) FELD(GrundDM) FELD(MwSatz)
    FELD(ProjektNr) FELD(Gewicht) FELD(Anzahl) FELD(Einzel) FELD(EigenesGebiet) FELD(CLZeit) FELD(Bemerkung)
    FELD(LiefAnweisung) FELD(LiefStation) FELD(TxLiefStation) FELD(SonderZ1) FELD(SonderZ2) FELD(Art1) FELD(Art2)
    FELD(AuftrStation) FELD(Tour) FELD(Zusatz1) FELD(Zusatz2) FELD(LieferKundenNr) FELD(Zusatz3) FELD(AbholName)
    FELD(Ansprech) FELD(Adresse) FELD(Land) FELD(PLZ) FELD(Ort) FELD(DatumAv) FELD(ZeitVon) FELD(ZeitBis)
    FELD(QOVStation) FELD(TxAbholStation) FELD(AbholTel) FELD(AbholAnweisung) FELD(ReplId) FELD(SubModId)
    FELD(KdModId) FELD(NNErhalten) FELD(VolGew) FELD(LaengeCM) FELD(BreiteCM) FELD(HoeheCM) FELD(NNWaehrung)
    FELD(NNZahlArt) FELD(UserName) FELD(UserTime) FELD(Storno) FELD(KurierId) FELD(AbholKurier) FELD(SonderExt)
    FELD(Zusatz4) FELD(km) FELD(kmPreis) FELD(DirektPreis) FELD(DirektKfz) FELD(EKPreis) FELD(HubProduktID)
    FELD(AustauschVsNr) FELD(RefAuftragNr) FELD(AuftragStatus) FELD(AbholName3) FELD(AbholHausNr) FELD(LiefName3)
    FELD(LiefHausNr) FELD(VersionsInfo)
#undef FELD
    if (!(A == B) && L.isEmpty())
        L << "(ein Feld außerhalb der Zeile)";
    return L;
}

} // namespace

class PickupXmlTest : public ImportTest {
protected:
    void SetUp() override
    {
        ImportTest::SetUp();
        Dm->ClearTVorgang(V);
        V.AuftrNr = "000700000042";
        V.FaNr = 99013;
        V.AuftrDat = Zeit(2025, 3, 4);
        V.SendArtNr = 0;
        V.Anzahl = 2;
        V.Gewicht = 7.25;
        V.Tour = 4;
        V.AuftrStation = 7;
        V.QOVStation = 13;
        V.DatumAv = Zeit(2025, 3, 6);
        V.ZeitVon = 9;
        V.ZeitBis = 17;
        V.AbholName = QString::fromUtf8("Müller & Söhne");
        V.Ansprech = QString::fromUtf8("Herr Maß");
        V.Adresse = "Ring 2a";
        V.AbholHausNr = "2a";
        V.Land = "D";
        V.PLZ = "10115";
        V.Ort = "Berlin";
        V.AbholTel = "030 1";
        V.AbholAnweisung = "Rampe <3>";
        V.LiefStation = 42;
        V.LiefDatAv = Zeit(2025, 3, 7);
        V.LiefZeitVon = 8;
        V.LiefZeitBis = 12;
        V.LiefName = QString::fromUtf8("Empfänger GmbH");
        V.LiefAnsprech = QString::fromUtf8("Frau Weiß");
        V.LiefAdr = "Domstr. 1";
        V.LiefLand = "D";
        V.LiefPlz = "50667";
        V.LiefOrt = QString::fromUtf8("Köln");
        V.LiefTel = "0221 1";
        V.LiefAnweisung = QString::fromUtf8("Wert 5 € – bitte beim Nachbarn abgeben !").left(40);
        V.Art2 = 2;
        V.Bemerkung = "Tor \"2\"";
        V.Sonderleistung = 4;
        V.NNPreis = 12.5;
        V.WWPreis = 100;
        V.MwSatz = 19;
        SetzeUhr(Zeit(2025, 3, 5, 10, 11, 12));
        Zeile("PaketInfo", {{"AuftrNr", V.AuftrNr}, {"PaketNr", 1}, {"Gewicht", 2.5}, {"RefPaketNr", "R&1"},
                            {"LaengeCM", 40}, {"BreiteCM", 30}, {"HoeheCM", 20}, {"ReplId", 0}, {"SubModId", 0}});
    }
    void TearDown() override
    {
        SetzeUhr(QDateTime());
        QLocale::setDefault(QLocale::c());
        ImportTest::TearDown();
    }
    TVorgang V;
};

TEST_P(PickupXmlTest, TheDocumentOfAnOrderByteForByte)
{
    ASSERT_EQ(V.LiefAnweisung.length(), 40);
    // a comma locale leaves the amounts with their decimal point
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QByteArray Xml = PickupXml(V);
    if (qEnvironmentVariableIsSet("TRAMBEL_GOLDEN_NEU"))
        Schreibe(Golden + "/Pickup2Pakete.xml", Xml);
    EXPECT_EQ(Xml, Lies(Golden + "/Pickup2Pakete.xml"));
    EXPECT_EQ(PickupXmlDateiname(V), "0503250013_101112_FROM_0007_001.xml");

    // without amounts: no cash on delivery, insured or goods value elements
    V.NNPreis = V.WWPreis = V.VSummeDM = 0;
    const QByteArray Ohne = PickupXml(V);
    for (const char *E : {"NNBETRAG", "NNWAEHRUNG", "VSBETRAG", "WERTBETRAG", "WERTWAEHRUNG"})
        EXPECT_FALSE(Ohne.contains(E)) << E;
    // an instruction of at most 35 characters has no second part
    V.LiefAnweisung = QString(35, 'x');
    EXPECT_FALSE(PickupXml(V).contains("LIEFERANWEISUNG2"));
}

TEST_P(PickupXmlTest, TheDocumentReadsBackToTheSameOrder)
{
    TPickupXmlKnoten Wurzel;
    QString Fehler;
    ASSERT_TRUE(LiesPickupXml(PickupXml(V), Wurzel, Fehler)) << Fehler.toStdString();
    const auto Auftraege = PickupXmlAuftraege(Wurzel);
    ASSERT_EQ(Auftraege.size(), 1);
    TVorgang R;
    Dm->ClearTVorgang(R);
    QList<PaketInfoRec> Pakete;
    bool KonvFehler = false;
    UebernehmePickupXml(*Auftraege[0], R, Pakete, KonvFehler);
    EXPECT_FALSE(KonvFehler);
    R.FaNr = V.FaNr;
    R.MwSatz = V.MwSatz;
    TVorgang E = V;
    // 35 characters, a blank and four of the rest; an empty house number adds a blank
    E.LiefAnweisung = V.LiefAnweisung.left(35) + " " + V.LiefAnweisung.mid(35, 4);
    E.LiefAdr = "Domstr. 1 ";
    E.SendArtNr = 22; // product 0 travels as 22
    EXPECT_EQ(R.AbholName, E.AbholName);
    EXPECT_EQ(R.Adresse, E.Adresse) << "the street holds its house number";
    EXPECT_EQ(R.LiefAdr, E.LiefAdr);
    EXPECT_EQ(R.LiefAnweisung, E.LiefAnweisung);
    EXPECT_EQ(R.Bemerkung, E.Bemerkung);
    EXPECT_EQ(R.DatumAv, E.DatumAv);
    EXPECT_DOUBLE_EQ(R.NNPreis, 12.5);
    EXPECT_EQ(Unterschiede(R, E), QStringList());
    ASSERT_EQ(Pakete.size(), 2);
    EXPECT_EQ(Pakete[0].RefPaketNr, "R&1");
    EXPECT_DOUBLE_EQ(Pakete[0].Gewicht, 2.5);
    EXPECT_EQ(Pakete[0].HoeheCM, 20);
    EXPECT_EQ(Pakete[1].PaketNr, 2);
    EXPECT_DOUBLE_EQ(Pakete[1].Gewicht, 0);
}

TEST_P(PickupXmlTest, TheReadersDefaultsAndNamesInAnyCase)
{
    const QByteArray Xml = "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\r\n"
                           "<EXPDatenSendung><kennung>x</kennung>"
                           "<Auftrag><auftragref>000700000077</auftragref><PaketAnzahl>2x</PaketAnzahl>"
                           "<TOURID>-3</TOURID><LIEFERDATUM>31.02.2025</LIEFERDATUM><GEWICHT>1,5</GEWICHT>"
                           "<adresse Kennung=\"2\"><name1>Ziel</name1><Strasse>Weg</Strasse><HausNr>4</HausNr></adresse>"
                           "<ADRESSE><NAME1>ohne Kennung</NAME1></ADRESSE>"
                           "<paket id=\"1\"><laenge>10</laenge></paket><Paket><Gewicht>3.00</Gewicht></Paket>"
                           "<PAKET ID=\"3\"><GEWICHT>2,500</GEWICHT></PAKET>"
                           "</Auftrag><Sonst/></EXPDatenSendung>";
    TPickupXmlKnoten Wurzel;
    QString Fehler;
    ASSERT_TRUE(LiesPickupXml(Xml, Wurzel, Fehler)) << Fehler.toStdString();
    const auto Auftraege = PickupXmlAuftraege(Wurzel);
    ASSERT_EQ(Auftraege.size(), 1);
    TVorgang R;
    Dm->ClearTVorgang(R);
    QList<PaketInfoRec> Pakete;
    bool KonvFehler = false;
    UebernehmePickupXml(*Auftraege[0], R, Pakete, KonvFehler);
    EXPECT_EQ(R.AuftrNr, "000700000077");
    EXPECT_EQ(R.Anzahl, 0);
    EXPECT_EQ(R.Tour, -3);
    EXPECT_DOUBLE_EQ(R.Gewicht, 0) << "amounts with a decimal point only";
    EXPECT_TRUE(KonvFehler);
    EXPECT_EQ(R.LiefDatAv.date(), QDate(2025, 3, 6)) << "tomorrow";
    EXPECT_EQ(R.DatumAv.date(), QDate(2025, 3, 5)) << "today";
    EXPECT_EQ(R.LiefName, "Ziel");
    EXPECT_EQ(R.LiefAdr, "Weg 4");
    EXPECT_TRUE(R.AbholName.isEmpty());
    ASSERT_EQ(Pakete.size(), 2) << "a parcel without ID is skipped";
    EXPECT_DOUBLE_EQ(Pakete[0].Gewicht, 1) << "weight 1 when missing";
    EXPECT_EQ(Pakete[0].LaengeCM, 10);
    EXPECT_EQ(Pakete[1].PaketNr, 3);
    EXPECT_DOUBLE_EQ(Pakete[1].Gewicht, 0) << "a comma is no decimal point, nor a thousands separator";

    EXPECT_FALSE(LiesPickupXml("<EXPDatenSendung><Auftrag></EXPDatenSendung>", Wurzel, Fehler));
    EXPECT_FALSE(Fehler.isEmpty());
}

class PickupXmlSendenTest : public PickupXmlTest {
protected:
    void SetUp() override
    {
        PickupXmlTest::SetUp();
        for (const char *O : {"outgoing", "incoming"})
            QDir().mkpath(Root.filePath(O));
        Ftp = std::make_unique<TFtpTestServer>(Root.path(), "abhol13", "abhol-Geheim");
        ASSERT_TRUE(Ftp->Laeuft()) << Ftp->Fehler().toStdString();
        AltHost = AbholHost;
        AbholHost = Ftp->Host();
        AbholUser = "abhol13";
        AbholKennwort = "abhol-Geheim";
        ProxyUploadHttp = false;
        // the FTP window runs its transfer at once
        Antwort = [this](QDialog *Dlg, DialogSeam::DialogRecord &) {
            auto *F = qobject_cast<TFtpFenster *>(Dlg);
            if (!F)
                return 1;
            Titel << F->windowTitle();
            F->SetRasKomponente(std::make_unique<TTestRas>());
            F->Timer1Timer();
            return F->Erfolgreich() ? 1 : 0;
        };
    }
    void TearDown() override
    {
        AbholHost = AltHost;
        AbholUser.clear();
        AbholKennwort.clear();
        PickupXmlTest::TearDown();
    }
    QTemporaryDir Root;
    std::unique_ptr<TFtpTestServer> Ftp;
    QString AltHost;
    QStringList Titel;
};

TEST_P(PickupXmlSendenTest, BothCopiesGoUpTheHubsAfterTheDepots)
{
    const QString Name = PickupXmlDateiname(V);
    ASSERT_TRUE(WritePickupXml(V)) << Meldungen().join("\n").toStdString();
    EXPECT_EQ(Lies(Root.filePath("outgoing/" + Name)), Lies(Golden + "/Pickup2Pakete.xml"));
    EXPECT_EQ(Lies(Root.filePath("incoming/" + Name)), Lies(Golden + "/Pickup2Pakete.xml"));
    const QString Log = Ftp->Log();
    EXPECT_LT(Log.indexOf("outgoing"), Log.lastIndexOf("incoming")) << Log.toStdString();
    EXPECT_FALSE(QFile::exists(TempVerzeichnis() + Name));
}

TEST_P(PickupXmlSendenTest, AFailedFirstUploadSendsNoHubCopy)
{
    const QString Name = PickupXmlDateiname(V);
    AbholKennwort = "falsch";
    EXPECT_FALSE(WritePickupXml(V));
    EXPECT_FALSE(QFile::exists(Root.filePath("incoming/" + Name)));
    EXPECT_FALSE(QFile::exists(TempVerzeichnis() + Name));
}

// The transfer window run through its steps at once, the closing timer too.
class PickupFensterTest : public PickupXmlSendenTest {
protected:
    void SetUp() override
    {
        PickupXmlSendenTest::SetUp();
        const auto Ftp_ = Antwort;
        Antwort = [this, Ftp_](QDialog *Dlg, DialogSeam::DialogRecord &R) {
            auto *F = qobject_cast<TFPickupTransfer *>(Dlg);
            if (!F)
                return Ftp_(Dlg, R);
            F->Timer1Timer();
            for (int i = 0; i < 3; ++i)
                Stati << F->laStatus[i]->text();
            OkFrei = F->btnOK->isEnabled();
            Schliesst = F->Timer1->isActive() && F->Timer1->interval() == 1500;
            Konv = F->laKonvFehler->isVisibleTo(F);
            if (Schliesst)
                F->Timer1Timer();
            return F->result();
        };
    }
    QStringList Stati;
    bool OkFrei = false, Schliesst = false, Konv = false;
};

TEST_P(PickupFensterTest, TheUploadStepAndAPickupStationThatTakesNoXml)
{
    TFPickupTransfer F;
    F.Schritte = TFPickupTransfer::sXmlHoch;
    F.Vorgang = V;
    EXPECT_EQ(F.ShowModal(), QDialog::Accepted);
    EXPECT_EQ(Stati, (QStringList{" ", "OK !", " "}));
    EXPECT_TRUE(QFile::exists(Root.filePath("incoming/" + PickupXmlDateiname(V))));

    Stati.clear();
    TFPickupTransfer G;
    G.Schritte = TFPickupTransfer::sXmlHoch;
    G.Vorgang = V;
    G.Vorgang.QOVStation = 333;
    EXPECT_EQ(G.ShowModal(), QDialog::Accepted);
    EXPECT_EQ(Stati, (QStringList{" ", "jetzt nicht", " "}));
    EXPECT_TRUE(Schliesst);

    // a failed upload: "noch mal" shows, OK is off, the window stays
    Stati.clear();
    AbholKennwort = "falsch";
    TFPickupTransfer H;
    H.Schritte = TFPickupTransfer::sXmlHoch;
    H.Vorgang = V;
    EXPECT_NE(H.ShowModal(), QDialog::Accepted);
    EXPECT_EQ(Stati, (QStringList{" ", "Fehler :-(", " "}));
    EXPECT_FALSE(OkFrei);
    EXPECT_FALSE(Schliesst);
    EXPECT_TRUE(H.btnNochMal[1]->isVisibleTo(&H));
    // TRAMBEL_SCREENSHOT_DIR keeps the picture for a look
    H.show();
    QApplication::processEvents();
    EXPECT_TRUE(H.grab().save(qEnvironmentVariable("TRAMBEL_SCREENSHOT_DIR", Db->TempPath()) + "/PickupTransfer.png"));
    H.Timer1->stop();
    H.hide();
}

TEST_P(PickupFensterTest, ReceivedFilesBecomeOrdersABrokenOneGoesToFehler)
{
    const QByteArray Xml = Lies(Golden + "/Pickup2Pakete.xml");
    Schreibe(FromServerDir + "a.xml", Xml);
    Schreibe(FromServerDir + "Depots.xml", Xml);
    Exec("DELETE FROM PaketInfo");
    EXPECT_FALSE(ImportPickupXml(FromServerDir + "*.xml")) << "the download alone leaves the window open";
    EXPECT_EQ(Stati, (QStringList{" ", " ", "OK !"}));
    EXPECT_FALSE(Schliesst);
    EXPECT_FALSE(QFile::exists(FromServerDir + "a.xml"));
    EXPECT_TRUE(QFile::exists(FromServerDir + "Depots.xml"));
    EXPECT_EQ(Zahl("SELECT COUNT(*) FROM Vorgang WHERE AuftrNr = '000700000042'"), 1);
    EXPECT_EQ(Scalar("SELECT LiefOrt FROM Vorgang WHERE AuftrNr = '000700000042'").toString(), QString::fromUtf8("Köln"));
    EXPECT_EQ(Zahl("SELECT FaNr FROM Vorgang WHERE AuftrNr = '000700000042'"), 99007);
    EXPECT_EQ(Scalar("SELECT Name FROM AbholAdr WHERE VScheinNr = '000700000042'").toString(),
              QString::fromUtf8("Müller & Söhne"));
    EXPECT_EQ(Scalar("SELECT RefPaketNr FROM PaketInfo WHERE AuftrNr = '000700000042' AND PaketNr = 1").toString(),
              "R&1");

    // not well-formed: into "Fehler/", named in the message
    Stati.clear();
    DialogSeam::ClearShown();
    Schreibe(FromServerDir + "b.xml", "<EXPDatenSendung><Auftrag>");
    EXPECT_FALSE(ImportPickupXml(FromServerDir + "*.xml"));
    EXPECT_EQ(Stati.value(2), "Fehler :-(");
    EXPECT_FALSE(QFile::exists(FromServerDir + "b.xml"));
    EXPECT_TRUE(QFile::exists(FromServerDir + "Fehler/b.xml"));
    EXPECT_TRUE(Meldungen().join('|').contains("b.xml")) << Meldungen().join('|').toStdString();
}

namespace {

// The Auftrag element of a written document, with its lines.
QByteArray AuftragsElement(const QByteArray &Xml)
{
    const qsizetype Von = Xml.indexOf("  <Auftrag ");
    const QByteArray Ende = "  </Auftrag>\r\n";
    return Xml.mid(Von, Xml.indexOf(Ende) + Ende.size() - Von);
}

// One document of the orders' Auftrag elements.
QByteArray Dokument(const QList<QByteArray> &Auftraege)
{
    QByteArray Xml = "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\r\n<EXPDatenSendung version=\"1.0\" Typ=\"APS\">\r\n";
    for (const QByteArray &A : Auftraege)
        Xml += A;
    return Xml + "</EXPDatenSendung>\r\n";
}

} // namespace

TEST_P(PickupFensterTest, ALatePickUpDeclinedEndsTheFileWithTheOrdersBeforeItStored)
{
    Exec("DELETE FROM PaketInfo");
    auto Auftrag = [this](const char *Nr, QDate Abholung) {
        TVorgang A = V;
        A.AuftrNr = Nr;
        A.DatumAv = QDateTime(Abholung, QTime(0, 0));
        A.Anzahl = 0;
        return AuftragsElement(PickupXml(A));
    };
    // today is 5 March: the second order should have gone on the 4th
    const QByteArray Xml = Dokument({Auftrag("000700000051", QDate(2025, 3, 6)),
                                     Auftrag("000700000052", QDate(2025, 3, 4)),
                                     Auftrag("000700000053", QDate(2025, 3, 6))});
    QStringList Fragen;
    int Antwortknopf = mrNo;
    const auto Vorher = Antwort;
    Antwort = [&](QDialog *Dlg, DialogSeam::DialogRecord &R) {
        if (!R.text.startsWith("Dieser Auftrag"))
            return Vorher(Dlg, R);
        Fragen << R.text;
        return Antwortknopf;
    };
    auto Gelesen = [this] {
        QStringList L;
        for (const char *Nr : {"000700000051", "000700000052", "000700000053"})
            if (Zahl("SELECT COUNT(*) FROM Vorgang WHERE AuftrNr = :Nr", {{"Nr", Nr}}) == 1)
                L << Nr;
        return L;
    };
    for (int Knopf : {int(mrNo), int(mrCancel)}) {
        SCOPED_TRACE(Knopf);
        Exec("DELETE FROM Vorgang");
        Exec("DELETE FROM AbholAdr");
        Fragen.clear();
        Stati.clear();
        Antwortknopf = Knopf;
        Schreibe(FromServerDir + "spaet.xml", Xml);
        ImportPickupXml(FromServerDir + "*.xml");
        EXPECT_EQ(Fragen, QStringList{QString::fromUtf8("Dieser Auftrag sollte schon am 04.03.2025 abgeholt werden.\n"
                                                        "Möchten Sie ihn trotzdem einlesen ?")});
        EXPECT_EQ(Gelesen(), QStringList{"000700000051"}) << "the reading of the file ends at the question";
        EXPECT_EQ(Stati.value(2), "OK !");
        EXPECT_FALSE(QFile::exists(FromServerDir + "spaet.xml"));
        EXPECT_FALSE(QFile::exists(FromServerDir + "Fehler/spaet.xml"));
    }

    // Yes reads it and goes on
    Exec("DELETE FROM Vorgang");
    Exec("DELETE FROM AbholAdr");
    Fragen.clear();
    Antwortknopf = mrYes;
    Schreibe(FromServerDir + "spaet.xml", Xml);
    ImportPickupXml(FromServerDir + "*.xml");
    EXPECT_EQ(Fragen.size(), 1);
    EXPECT_EQ(Gelesen(), (QStringList{"000700000051", "000700000052", "000700000053"}));

    // an order already here is updated without the question
    Fragen.clear();
    Schreibe(FromServerDir + "spaet.xml", Xml);
    ImportPickupXml(FromServerDir + "*.xml");
    EXPECT_TRUE(Fragen.isEmpty());
    EXPECT_EQ(Zahl("SELECT COUNT(*) FROM Vorgang"), 3);
}

TEST_P(PickupFensterTest, AnOrderWithoutNumberFailsTheFileTheNextOrderIsStillRead)
{
    TVorgang Ohne = V;
    Ohne.AuftrNr.clear();
    Ohne.Anzahl = 0;
    TVorgang Mit = V;
    Mit.AuftrNr = "000700000061";
    Mit.Anzahl = 0;
    Schreibe(FromServerDir + "ohne.xml", Dokument({AuftragsElement(PickupXml(Ohne)), AuftragsElement(PickupXml(Mit))}));
    ImportPickupXml(FromServerDir + "*.xml");
    EXPECT_EQ(Stati.value(2), "Fehler :-(");
    EXPECT_EQ(Zahl("SELECT COUNT(*) FROM Vorgang"), 1);
    EXPECT_EQ(Zahl("SELECT COUNT(*) FROM Vorgang WHERE AuftrNr = '000700000061'"), 1);
    EXPECT_TRUE(QFile::exists(FromServerDir + "Fehler/ohne.xml"));
    EXPECT_TRUE(Meldungen().contains("Ein Pickup-Auftrag der Datei hat keine Auftragsnummer (AUFTRAGREF)."))
        << Meldungen().join('|').toStdString();
}

TEST_P(PickupFensterTest, AnOrderReceivedTwiceIsUpdatedAndItsChangedDocumentShown)
{
    Exec("DELETE FROM PaketInfo");
    QStringList Fenster;
    const auto Vorher = Antwort;
    Antwort = [&](QDialog *Dlg, DialogSeam::DialogRecord &R) {
        Fenster << R.kind;
        return Vorher(Dlg, R);
    };
    auto Empfange = [&](const QByteArray &Xml) {
        Fenster.clear();
        Stati.clear();
        Schreibe(FromServerDir + "auftrag.xml", Xml);
        ImportPickupXml(FromServerDir + "*.xml");
        EXPECT_EQ(Stati.value(2), "OK !");
        Fenster.removeAll("TFPickupTransfer");
        return Fenster;
    };
    auto Vorschauen = [](const QStringList &L) { return L.count("TFormRptView") + L.count("TNORVPreview"); };
    const QByteArray Erstes = Lies(Golden + "/Pickup2Pakete.xml");
    EXPECT_EQ(Vorschauen(Empfange(Erstes)), 0) << "a new order shows no document";

    // the same document again: one order, its address and parcel once, nothing shown
    // (the second parcel is empty and has no row)
    EXPECT_EQ(Vorschauen(Empfange(Erstes)), 0) << Fenster.join(",").toStdString();
    EXPECT_EQ(Zahl("SELECT COUNT(*) FROM Vorgang WHERE AuftrNr = '000700000042'"), 1);
    EXPECT_EQ(Zahl("SELECT COUNT(*) FROM AbholAdr WHERE VScheinNr = '000700000042'"), 1);
    EXPECT_EQ(Zahl("SELECT COUNT(*) FROM PaketInfo WHERE AuftrNr = '000700000042'"), 1);

    // a new pick-up time: the order is updated and its document shown
    TVorgang Spaeter = V;
    Spaeter.ZeitVon = 11;
    Spaeter.AbholName = "Neuer Name";
    EXPECT_EQ(Vorschauen(Empfange(PickupXml(Spaeter))), 1) << Fenster.join(",").toStdString();
    EXPECT_EQ(Zahl("SELECT COUNT(*) FROM Vorgang WHERE AuftrNr = '000700000042'"), 1);
    EXPECT_EQ(Zahl("SELECT ZeitVon FROM AbholAdr WHERE VScheinNr = '000700000042'"), 11);
    EXPECT_EQ(Scalar("SELECT Name FROM AbholAdr WHERE VScheinNr = '000700000042'").toString(), "Neuer Name");
    EXPECT_EQ(Zahl("SELECT COUNT(*) FROM AbholAdr WHERE VScheinNr = '000700000042'"), 1);
    EXPECT_EQ(Zahl("SELECT COUNT(*) FROM PaketInfo WHERE AuftrNr = '000700000042'"), 1);

    // without the switch "Pickupanzeige" a change shows nothing
    OptPickupanzeige = false;
    Spaeter.ZeitVon = 12;
    EXPECT_EQ(Vorschauen(Empfange(PickupXml(Spaeter))), 0);
    EXPECT_EQ(Zahl("SELECT ZeitVon FROM AbholAdr WHERE VScheinNr = '000700000042'"), 12);
}

// Both steps of the order window's send: the pick-up file to the hub's FTP
// inbox and its script, then the XML document.
class PickupBeideSchritteTest : public PickupFensterTest {
protected:
    void SetUp() override
    {
        PickupFensterTest::SetUp();
        QDir().mkpath(Root.filePath("ftp/incoming.echt"));
        Hub = std::make_unique<THubStandIn>(Root.path(), "stat0007", "k", "0007");
        ASSERT_TRUE(Hub->Laeuft()) << Hub->Fehler().toStdString();
        Alt = {HubHost, HubOrdner, FtpHost, FtpOrdner, FtpUser, FtpKennwort, IniDateiName, DatenVerzeichnis};
        HubHost = Hub->Host();
        HubOrdner = "transfer.echt";
        FtpHost = Ftp->Host();
        FtpOrdner = "/ftp/incoming.echt/";
        FtpUser = "abhol13";
        FtpKennwort = "abhol-Geheim";
        IniDateiName = Db->TempPath() + "/Trambel.ini";
        DatenVerzeichnis = Db->TempPath() + "/";
        ProxyAuthentifizierung = ProxyAktiv = false;
        // the pick-up file goes through the other FTP window
        const auto Vorher = Antwort;
        Antwort = [Vorher](QDialog *Dlg, DialogSeam::DialogRecord &R) {
            if (R.kind != "TFFtpTransfer")
                return Vorher(Dlg, R);
            auto *F = static_cast<TFFtpTransfer *>(Dlg);
            F->SetRasKomponente(std::make_unique<TTestRas>());
            F->Timer1Timer();
            return F->Erfolgreich() ? 1 : 0;
        };
    }
    void TearDown() override
    {
        HubHost = Alt[0], HubOrdner = Alt[1], FtpHost = Alt[2], FtpOrdner = Alt[3], FtpUser = Alt[4];
        FtpKennwort = Alt[5], IniDateiName = Alt[6], DatenVerzeichnis = Alt[7];
        PickupFensterTest::TearDown();
    }
    QString PickupName() const { return MakePickupDateiName(V.AuftrNr, V.QOVStation, 2, false); }
    std::unique_ptr<THubStandIn> Hub;
    QStringList Alt;
};

TEST_P(PickupBeideSchritteTest, TheOrderWindowsSendPutsUpBothAndClosesWithOk)
{
    const QString Xml = PickupXmlDateiname(V);
    EXPECT_TRUE(SendPickupAuftragXml(V)) << Meldungen().join("\n").toStdString();
    EXPECT_EQ(Stati, (QStringList{"OK !", "OK !", " "}));
    EXPECT_TRUE(OkFrei);
    EXPECT_TRUE(Schliesst) << "closes itself after 1.5 s";
    EXPECT_TRUE(QFile::exists(Root.filePath("ftp/incoming.echt/" + PickupName())));
    EXPECT_EQ(Hub->Anfragen("/transfer.echt/abholer.php").size(), 1);
    EXPECT_EQ(Lies(Root.filePath("outgoing/" + Xml)), Lies(Golden + "/Pickup2Pakete.xml"));
    EXPECT_EQ(Lies(Root.filePath("incoming/" + Xml)), Lies(Golden + "/Pickup2Pakete.xml"));
    EXPECT_FALSE(QFile::exists(TempVerzeichnis() + Xml)) << "the local document is gone";
    EXPECT_FALSE(QFile::exists(DatenVerzeichnis + PickupName()));
}

TEST_P(PickupBeideSchritteTest, PickUpStation333TakesNoXmlAndTheWindowStillClosesWithOk)
{
    V.QOVStation = 333;
    EXPECT_TRUE(SendPickupAuftragXml(V)) << Meldungen().join("\n").toStdString();
    EXPECT_EQ(Stati, (QStringList{"OK !", "jetzt nicht", " "}));
    EXPECT_TRUE(Schliesst);
    EXPECT_TRUE(QFile::exists(Root.filePath("ftp/incoming.echt/" + PickupName())));
    EXPECT_TRUE(QDir(Root.filePath("outgoing")).isEmpty());
    EXPECT_TRUE(QDir(Root.filePath("incoming")).isEmpty());
}

TEST_P(PickupBeideSchritteTest, AFailedPickUpFileKeepsTheWindowOpenThoughTheXmlWentUp)
{
    Hub->SetzeKonfiguration({{"abholer_antwort", "Fehler: keine Route"}});
    EXPECT_FALSE(SendPickupAuftragXml(V));
    EXPECT_EQ(Stati, (QStringList{"Fehler :-(", "OK !", " "}));
    EXPECT_FALSE(OkFrei);
    EXPECT_FALSE(Schliesst);
    EXPECT_TRUE(QFile::exists(Root.filePath("incoming/" + PickupXmlDateiname(V))));
}

INSTANTIATE_DB_TEST_SUITE(PickupXmlTest);
INSTANTIATE_DB_TEST_SUITE(PickupFensterTest);
INSTANTIATE_DB_TEST_SUITE(PickupXmlSendenTest);
INSTANTIATE_DB_TEST_SUITE(PickupBeideSchritteTest);
