// The pick-up order file: the line as written, read back and imported, and the
// send through the FTP inbox and the hub script.

#include "ImportFixture.h"

#include "ServerFixtures.h"
#include "TransferFensterHilfen.h"

#include "data/PickupZeile.h"
#include "exchange/channels/UFtpTransfer.h"
#include "exchange/hub/TransferServer.h"
#include "exchange/pickup/UPickupDatei.h"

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

class PickupDateiTest : public ImportTest {
protected:
    void SetUp() override
    {
        ImportTest::SetUp();
        Dm->ClearTVorgang(V);
        V.AuftrNr = "001300000042";
        V.RechNr = "R-17";
        V.FaNr = 4711;
        V.FaName = "Absender";
        V.AuftrDat = Tag(2025, 3, 4);
        V.MaNr = 3;
        V.MaNr1 = 0;
        V.LiefName = QString::fromUtf8("Empfänger; GmbH");
        V.LiefAnsprech = "Frau Weiß";
        V.LiefAdr = "Domstr. 1";
        V.LiefLand = "D";
        V.LiefPlz = "50667";
        V.LiefOrt = QString::fromUtf8("Köln");
        V.LiefDatAv = Tag(2025, 3, 7);
        V.LiefZeitVon = 8;
        V.LiefZeitBis = 12;
        V.LiefTel = "0221 1";
        V.ZahlEing = Tag(2025, 3, 4);
        V.SendArtNr = 0x8000 | 2;
        V.HandPreis = 99.5;
        V.Sonderleistung = 4;
        V.WarteDM = 3;
        V.Waehrung = 1;
        V.U_Faktor = 1;
        V.GrundDM = 12.5;
        V.MwSatz = 19;
        V.ProjektNr = "P-1";
        V.Gewicht = 7.25;
        V.Anzahl = 3;
        V.Bemerkung = "Tor 2";
        V.LiefAnweisung = "klingeln";
        V.LiefStation = 42;
        V.TxLiefStation = "Köln";
        V.SonderZ1 = 1;
        V.SonderZ2 = 2;
        V.Art1 = 2;
        V.WWPreis = 5;
        V.NNPreis = 6;
        V.AuftrStation = 13;
        V.Tour = 4;
        V.Zusatz1 = 5;
        V.Zusatz2 = Zeit(2025, 3, 5, 9, 30, 15);
        V.LieferKundenNr = 6;
        V.Zusatz3 = 8;
        V.AbholName = "Lager Nord";
        V.Ansprech = "Herr Maß";
        V.Adresse = "Ring 2";
        V.Land = "D";
        V.PLZ = "10115";
        V.Ort = "Berlin";
        V.DatumAv = Tag(2025, 3, 6);
        V.ZeitVon = 9;
        V.ZeitBis = 17;
        V.QOVStation = 7;
        V.TxAbholStation = "Berlin";
        V.AbholTel = "030 1";
        V.AbholAnweisung = "Rampe";
        V.VolGew = 10.5;
        V.LaengeCM = 40;
        V.BreiteCM = 30;
        V.HoeheCM = 20;
        V.NNWaehrung = "EUR";
        V.UserName = "Jürgen";
        V.UserTime = Zeit(2025, 3, 4, 14, 5, 9);
        V.KurierId = 1;
        V.km = 12;
        V.kmPreis = 0.75;
        V.RefAuftragNr = "REF-1";
        V.AbholHausNr = "2a";
        V.VersionsInfo = "V/8.0.18";
        V.Zusatz4 = 9;
        SetzeUhr(Zeit(2025, 3, 5, 10, 0, 0));
        Paket(1, 2.5, "R-1");
        Paket(3, 3.0, "R;3");
    }
    void Paket(int Nr, double Gewicht, const QString &Ref)
    {
        Zeile("PaketInfo", {{"AuftrNr", V.AuftrNr}, {"PaketNr", Nr}, {"Gewicht", Gewicht}, {"RefPaketNr", Ref},
                            {"LaengeCM", 40}, {"BreiteCM", 30}, {"HoeheCM", 20 + Nr}, {"LaengeIst", 41},
                            {"BreiteIst", 31}, {"HoeheIst", 0}, {"ReplId", 0}, {"SubModId", 0}});
    }
    // The line of the golden file without its CR LF.
    static QString GoldeneZeile()
    {
        QByteArray B = Lies(Golden + "/Pickup3Pakete.pickup");
        B.chop(2);
        return FromCp1252(B);
    }
    TVorgang V;
};

TEST_P(PickupDateiTest, TheFileOfThreeParcelsAndTheLineReadBack)
{
    const QString Name = MakePickupDateiName(V.AuftrNr, V.QOVStation, 2, false);
    EXPECT_EQ(Name, "000700130000004220250305100000V0002.pickup");
    const QString Datei = Db->TempPath() + "/" + Name;
    ASSERT_TRUE(WritePickupDatei(V, Datei, false));
    const QByteArray Inhalt = Lies(Datei);
    if (qEnvironmentVariableIsSet("TRAMBEL_GOLDEN_NEU"))
        Schreibe(Golden + "/Pickup3Pakete.pickup", Inhalt);
    EXPECT_EQ(Inhalt, Lies(Golden + "/Pickup3Pakete.pickup"));
    ASSERT_TRUE(Inhalt.endsWith("\r\n"));
    EXPECT_EQ(Inhalt.count("\r\n"), 1);
    EXPECT_EQ(Inhalt.count(';'), 104 + 2 * 9);

    // read back: the same order as the receiving side sees it
    QString Zeile = GoldeneZeile();
    TVorgang R;
    ASSERT_TRUE(ParsePickupVorgang(R, Zeile, false));
    TVorgang E = V;
    E.FaNr = 99013;
    E.FaName = QString::fromUtf8("Kurierdienst Müller, Söhne");
    E.LiefName = QString::fromUtf8("Empfänger, GmbH");
    E.SendArtNr = 2;
    E.HubProduktID = 2;
    E.SonderZ2 = 0;
    E.HandPreis = -1;
    E.WarteDM = E.GrundDM = E.WWPreis = E.NNPreis = 0;
    E.Fixed = false;
    E.KepFeld.clear();
    E.Status = 0;
    E.TrackingInfo.clear();
    E.FestPreis = E.VersicherungsKosten = 0;
    EXPECT_EQ(Unterschiede(R, E), QStringList());
    EXPECT_EQ(Zeile, "1;R-1;2,5;40;30;21;41;31;0;3;R,3;3;40;30;23;41;31;0;");

    // a name of version 1 or none
    EXPECT_EQ(GetPickupDateiVersion("/ein/" + Name), 2);
    EXPECT_EQ(GetPickupDateiVersion("0007001320250305100000V0001.pickup"), 1);
    EXPECT_EQ(GetPickupDateiVersion("0007001320250305100000.pickup"), 0);
    EXPECT_EQ(GetPickupDateiVersion("0007Vabcd.pickup"), 0);
}

TEST_P(PickupDateiTest, ShortLinesAndFieldsThatAreNoValues)
{
    QString Zeile = "001300000043;;4711;" + QString(35, 'x') + ";31.02.2015;01.02.2025;1;zwei;";
    TVorgang R;
    ASSERT_TRUE(ParsePickupVorgang(R, Zeile, true));
    EXPECT_EQ(R.FaNr, 4711);
    EXPECT_EQ(R.SonderZ2, 1);
    EXPECT_EQ(R.FaName, QString(30, 'x'));
    EXPECT_FALSE(R.AuftrDat.isValid());
    EXPECT_EQ(R.RechDat, Tag(2025, 2, 1));
    EXPECT_TRUE(R.RechEmpf);
    EXPECT_EQ(R.MaNr, 0);
    EXPECT_TRUE(R.AbholName.isEmpty());
    EXPECT_TRUE(Zeile.isEmpty());
    QString Rest = "3,5;1.25;x;";
    EXPECT_DOUBLE_EQ(NextFloat(Rest), 3.5);
    EXPECT_DOUBLE_EQ(NextFloat(Rest), 1.25);
    EXPECT_DOUBLE_EQ(NextFloat(Rest), 0);

    // date-and-time fields: a date alone is midnight, a broken time gives the zero date
    struct {
        const char *Feld;
        QDateTime Wert;
    } Zeiten[] = {
        {"03.05.2015 14:05:09", QDateTime(QDate(2015, 5, 3), QTime(14, 5, 9))},
        {"03.05.2015", QDateTime(QDate(2015, 5, 3), QTime(0, 0))},
        {"03.05.2015 25:00:00", QDateTime()},
        {"03.05.2015 abc", QDateTime()},
        {"31.02.2015 10:00:00", QDateTime()},
        {"", QDateTime()},
    };
    for (const auto &F : Zeiten) {
        QString Z = QString::fromLatin1(F.Feld) + ";weiter";
        EXPECT_EQ(NextDatum(Z, true), F.Wert) << F.Feld;
        EXPECT_EQ(Z, "weiter");
    }
}

TEST_P(PickupDateiTest, AReceivedLineBecomesAnOrderWithItsParcelsAndAPickUpStop)
{
    Exec("DELETE FROM PaketInfo");
    EigeneStatNr = 7;
    ASSERT_TRUE(ImportPickupZeile(GoldeneZeile(), 2, false)) << Meldungen().join("\n").toStdString();
    EXPECT_EQ(Zahl("SELECT COUNT(*) FROM Vorgang"), 1);
    TVorgang R;
    ASSERT_TRUE(Dm->LoadTVorgang(V.AuftrNr, R));
    EXPECT_EQ(R.FaNr, 99013);
    EXPECT_EQ(R.AuftrDat, V.DatumAv);
    EXPECT_EQ(R.SendArtNr, 2);
    EXPECT_EQ(R.LiefName, QString::fromUtf8("Empfänger, GmbH"));
    EXPECT_EQ(R.AbholName, "Lager Nord");
    EXPECT_DOUBLE_EQ(R.MwSatz, 19);
    EXPECT_EQ(Zahl("SELECT COUNT(*) FROM PaketInfo"), 2);
    EXPECT_DOUBLE_EQ(Scalar("SELECT Gewicht FROM PaketInfo WHERE PaketNr = 3").toDouble(), 3.0);
    EXPECT_EQ(Scalar("SELECT RefPaketNr FROM PaketInfo WHERE PaketNr = 3").toString(), "R,3");
    EXPECT_EQ(Zahl("SELECT HoeheCM FROM PaketInfo WHERE PaketNr = 1"), 21);
    EXPECT_TRUE(Meldungen().contains("Soll jetzt eine Anfahrt im Fahrermanifest Abholen erstellt werden ?"));
    EXPECT_EQ(Zahl("SELECT COUNT(*) FROM Abholen WHERE FaNr = 99013"), 1);

    // the same line again: updated, reported with no change lines, no second stop
    DialogSeam::ClearShown();
    ASSERT_TRUE(ImportPickupZeile(GoldeneZeile(), 2, false));
    EXPECT_EQ(Zahl("SELECT COUNT(*) FROM Vorgang"), 1);
    EXPECT_TRUE(Meldungen().contains("Der Auftrag 001300000042 ist bereits vorhanden.\n\nBitte prüfen Sie die Angaben dazu !"))
        << Meldungen().join("|").toStdString();
    EXPECT_EQ(Zahl("SELECT COUNT(*) FROM Abholen"), 1);

    // changed weight, count and destination are named; a changed pick-up shows the document
    QString Geaendert = GoldeneZeile();
    Geaendert.replace(";7,25;3;", ";8;4;").replace(";D;50667;", ";A;1010;").replace(";Ring 2;", ";Ring 3;");
    DialogSeam::ClearShown();
    ASSERT_TRUE(ImportPickupZeile(Geaendert, 2, false));
    const QString Text = Meldungen().value(0);
    EXPECT_TRUE(Text.contains("Das Gewicht hat sich von 7,3 auf 8,0 geändert.")) << Text.toStdString();
    EXPECT_TRUE(Text.contains("Aus 3 Paket(en) wurde(n) 4 Paket(e)."));
    EXPECT_TRUE(Text.contains("Die Destination hat sich von D-50667 auf A-1010 geändert."));
    QStringList Arten;
    for (const auto &R : DialogSeam::Shown())
        Arten << R.kind;
    EXPECT_TRUE(Arten.contains("TFormRptView")) << "the pick-up document in the preview";
}

// A parcel count beyond what the parcel barcode can number refuses the line
// before anything is stored or priced; an order already there keeps its count.
TEST_P(PickupDateiTest, AParcelCountBeyondNinetyNineRefusesTheLine)
{
    Exec("DELETE FROM PaketInfo");
    EigeneStatNr = 7;
    const auto MitAnzahl = [](const QString &Anzahl) {
        QString Z = GoldeneZeile();
        Z.replace(";7,25;3;", ";7,25;" + Anzahl + ";");
        return Z;
    };
    for (const char *Anzahl : {"100", "100000", "2147483647"}) {
        SCOPED_TRACE(Anzahl);
        DialogSeam::ClearShown();
        EXPECT_FALSE(ImportPickupZeile(MitAnzahl(QString::fromLatin1(Anzahl)), 2, false));
        EXPECT_EQ(Meldungen().join("\n"),
                  QStringLiteral("Fehler beim Import des Pickups:Der Auftrag 001300000042 nennt %1 Pakete; ein Auftrag "
                                 "kann höchstens 99 Pakete haben.")
                      .arg(QString::fromLatin1(Anzahl)));
        EXPECT_EQ(Zahl("SELECT COUNT(*) FROM Vorgang"), 0);
        EXPECT_EQ(Zahl("SELECT COUNT(*) FROM PaketInfo"), 0);
        EXPECT_EQ(Zahl("SELECT COUNT(*) FROM Abholen"), 0);
    }

    ASSERT_TRUE(ImportPickupZeile(MitAnzahl("99"), 2, false)) << Meldungen().join("\n").toStdString();
    EXPECT_EQ(Zahl("SELECT Anzahl FROM Vorgang"), 99);
    EXPECT_FALSE(ImportPickupZeile(MitAnzahl("100000"), 2, false));
    EXPECT_EQ(Zahl("SELECT Anzahl FROM Vorgang"), 99);
}

TEST_P(PickupDateiTest, VersionOneGroupsCarryNoWeightAndQuotesArriveAsUnderscores)
{
    Exec("DELETE FROM PaketInfo");
    QString Z = GoldeneZeile();
    const qsizetype Teile = Z.indexOf("1;R-1;");
    Z = Z.left(Teile) + "1;R-1;40;30;21;41;31;5;2;R\"2;50;40;30;0;0;0;";
    Z.replace("Lager Nord", "Lager \"Nord\" 'A'");
    ASSERT_TRUE(ImportPickupZeile(Z, 1, false));
    EXPECT_EQ(Zahl("SELECT COUNT(*) FROM PaketInfo"), 2);
    EXPECT_DOUBLE_EQ(Scalar("SELECT Gewicht FROM PaketInfo WHERE PaketNr = 1").toDouble(), 0);
    EXPECT_EQ(Zahl("SELECT HoeheCM FROM PaketInfo WHERE PaketNr = 1"), 21);
    EXPECT_EQ(Scalar("SELECT RefPaketNr FROM PaketInfo WHERE PaketNr = 2").toString(), "R_2");
    TVorgang R;
    ASSERT_TRUE(Dm->LoadTVorgang(V.AuftrNr, R));
    EXPECT_EQ(R.AbholName, "Lager _Nord_ _A_");
}

TEST_P(PickupDateiTest, ALatePickUpDeclinedStoresNothingAndTheDeliveringStationIsCheckedAgain)
{
    Exec("DELETE FROM PaketInfo");
    SetzeUhr(Zeit(2025, 3, 10, 8));
    Antwort = [](QDialog *, DialogSeam::DialogRecord &R) {
        return R.text.startsWith("Dieser Auftrag sollte schon am") ? 7 : 1;
    };
    EXPECT_TRUE(ImportPickupZeile(GoldeneZeile(), 2, false));
    EXPECT_TRUE(Meldungen().contains("Dieser Auftrag sollte schon am 06.03.2025 abgeholt werden.\nMöchten Sie ihn trotzdem "
                                     "einlesen ?"));
    EXPECT_EQ(Zahl("SELECT COUNT(*) FROM Vorgang"), 0);
    EXPECT_EQ(Zahl("SELECT COUNT(*) FROM PaketInfo"), 0);

    // delivering station = pick-up station: recomputed from the postcode tables
    SetzeUhr(Zeit(2025, 3, 5, 8));
    Antwort = nullptr;
    Zeile("PLZStat", {{"PLZ", 50667}, {"Land", "D"}, {"Ort", "Köln"}, {"Station", 55}, {"Tour", 3}});
    QString Z = GoldeneZeile();
    Z.replace(";42;K", ";7;K");
    DialogSeam::ClearShown();
    ASSERT_TRUE(ImportPickupZeile(Z, 2, false));
    EXPECT_EQ(Meldungen().value(0), "Achtung !\nBitte prüfen Sie die Lieferstation !!");
    EXPECT_EQ(Zahl("SELECT LiefStation FROM Vorgang"), 55);
}

class PickupSendenTest : public PickupDateiTest {
protected:
    void SetUp() override
    {
        PickupDateiTest::SetUp();
        QDir().mkpath(Root.filePath("ftp/incoming.echt"));
        Hub = std::make_unique<THubStandIn>(Root.path(), "stat0007", "k", "0007");
        Ftp = std::make_unique<TFtpTestServer>(Root.path(), "stat0007", "ftp-Geheim9");
        ASSERT_TRUE(Hub->Laeuft() && Ftp->Laeuft());
        HubHost = Hub->Host();
        HubOrdner = "transfer.echt";
        FtpHost = Ftp->Host();
        FtpOrdner = "/ftp/incoming.echt/";
        FtpUser = "stat0007";
        FtpKennwort = "ftp-Geheim9";
        IniDateiName = Db->TempPath() + "/Trambel.ini";
        DatenVerzeichnis = Db->TempPath() + "/";
        ProxyUploadHttp = ProxyAuthentifizierung = ProxyAktiv = false;
        // the FTP window runs its transfer at once
        Antwort = [](QDialog *Dlg, DialogSeam::DialogRecord &R) {
            if (R.kind != "TFFtpTransfer")
                return 1;
            auto *F = static_cast<TFFtpTransfer *>(Dlg);
            F->SetRasKomponente(std::make_unique<TTestRas>());
            F->Timer1Timer();
            return F->Erfolgreich() ? 1 : 0;
        };
    }
    QString Name() const { return MakePickupDateiName(V.AuftrNr, V.QOVStation, 2, false); }
    QTemporaryDir Root;
    std::unique_ptr<THubStandIn> Hub;
    std::unique_ptr<TFtpTestServer> Ftp;
};

TEST_P(PickupSendenTest, TheFileReachesTheInboxAndTheHubRoutesIt)
{
    ASSERT_TRUE(SendPickupAuftrag(V)) << Meldungen().join("\n").toStdString();
    EXPECT_EQ(Lies(Root.filePath("ftp/incoming.echt/" + Name())), Lies(Golden + "/Pickup3Pakete.pickup"));
    EXPECT_FALSE(QFile::exists(DatenVerzeichnis + Name()));
    const auto A = Hub->Anfragen("/transfer.echt/abholer.php");
    ASSERT_EQ(A.size(), 1);
    EXPECT_EQ(A[0]["query"].toObject()["abholer"].toString(), Name());
    EXPECT_EQ(A[0]["query"].toObject()["pfad"].toString(), "../ftp/incoming.echt/");
}

TEST_P(PickupSendenTest, AnAnswerWithoutSuccessAndAFailedUploadAreReported)
{
    Hub->SetzeKonfiguration({{"abholer_antwort", "Fehler: keine Route"}});
    EXPECT_FALSE(SendPickupAuftrag(V));
    EXPECT_EQ(Meldungen().last(), "Fehler beim Aufruf des PHP-Scripts");
    EXPECT_FALSE(QFile::exists(DatenVerzeichnis + Name()));

    DialogSeam::ClearShown();
    SetzeUhr(Zeit(2025, 3, 5, 10, 0, 1));
    FtpKennwort = "falsch";
    EXPECT_FALSE(SendPickupAuftrag(V));
    EXPECT_EQ(Meldungen().last(), "Fehler beim Upload der Schnittstellendatei");
    EXPECT_FALSE(QFile::exists(DatenVerzeichnis + Name()));
    EXPECT_EQ(Hub->Anfragen("/transfer.echt/abholer.php").size(), 1);
}

INSTANTIATE_DB_TEST_SUITE(PickupDateiTest);
INSTANTIATE_DB_TEST_SUITE(PickupSendenTest);
