// Order record and store, pick-up addresses, creating and saving orders.

#include "OrdersFixture.h"
#include "data/Globals.h"
#include "data/SettingsTabelle.h"
#include "base/NV_Datum.h"

#include "data/SqlAdapt.h"
#include "records/Kuriere.h"

namespace {

// Checks that an order survives its way into the database and back: saved, loaded, changed,
// deleted, or built from a delivery record. Most tests start from the fully set order below,
// change a few fields, pass it to Dm and compare the loaded record or the bare columns. An order
// and its pick-up address, or its parcel row, must be stored together or not at all, which is
// provoked by dropped tables and a refusing trigger. Some tests change program-wide settings such
// as the clock, the carrier number or the column flags, on which the store's results depend.
QDateTime Tag(int j, int m, int t) { return QDateTime(QDate(j, m, t), QTime(0, 0)); }

// An order of another station's pick-up customer with every stored field set.
TVorgang VollerVorgang()
{
    TVorgang V;
    // Defaults come first because the fields the store fills in itself, such as UserName and
    // UserTime, are not set below.
    DM->ClearTVorgang(V);
    V.AuftrNr = "000712345678";
    V.RechNr = "R-4711";
    // With product 2 this customer number makes IstFremdAuftrag true, so a pick-up address row is
    // stored. Tests that need the opposite use customer 100.
    V.FaNr = 99012;
    V.FaName = QString::fromUtf8("Müller & \"Söhne\" 'GmbH'");
    V.AuftrDat = Tag(2015, 3, 3);
    V.RechDat = Tag(2015, 3, 31);
    V.RechEmpf = true;
    V.MaNr = 3;
    V.MaNr1 = 4;
    // Reads like a piece of SQL and has to come back as plain text. The quotes and apostrophes in
    // the other fields serve the same end.
    V.LiefName = QString::fromUtf8("Bäckerei Größe; DROP TABLE Vorgang --");
    V.LiefAnsprech = QString::fromUtf8("Frau Öztürk");
    V.LiefAdr = QString::fromUtf8("Hauptstraße 5 \"Hinterhof\"");
    V.LiefLand = "A";
    V.LiefPlz = "1010";
    V.LiefOrt = "Wien";
    V.LiefDatAv = Tag(2015, 3, 4);
    V.LiefZeitVon = 9;
    V.LiefZeitBis = 13;
    V.LiefTel = "0043 \"1\" 234";
    V.ZahlEing = Tag(2015, 4, 10);
    V.SendArtNr = 2;
    V.HandPreis = 12.5;
    V.Sonderleistung = 5;
    V.WarteDM = 1.25;
    V.Rech_Gedruckt = true;
    V.Waehrung = 2;
    V.U_Faktor = 3;
    V.GrundDM = 10.1;
    V.GewichtDM = 2.2;
    V.TerminDM = 3.3;
    V.SonderDM = 4.4;
    V.SpaetDM = 5.5;
    V.VSummeDM = 6.6;
    V.RabattDM = 0.7;
    V.MwSatz = 19;
    V.ProjektNr = "P'12";
    V.Gewicht = 12.75;
    V.Anzahl = 3;
    V.Einzel = true;
    V.EigenesGebiet = true;
    V.CLZeit = "10:30";
    V.Bemerkung = QString::fromUtf8("Vorsicht \"Glas\" ä");
    V.LiefAnweisung = QString::fromUtf8("Hintertür benutzen");
    V.LiefStation = 335;
    V.TxLiefStation = QString::fromUtf8("Köln");
    V.SonderZ1 = 2;
    V.SonderZ2 = 3;
    V.Art1 = 4;
    V.Art2 = 1;
    V.WWPreis = 500;
    V.NNPreis = 99.99;
    V.AuftrStation = 7;
    V.Tour = 12;
    V.AbholName = QString::fromUtf8("Absender \"Süd\"");
    V.Ansprech = "Herr O'Neill";
    V.Adresse = QString::fromUtf8("Weg 1");
    V.Land = "D";
    V.PLZ = "80331";
    V.Ort = QString::fromUtf8("München");
    V.DatumAv = Tag(2015, 3, 3);
    V.ZeitVon = 10;
    V.ZeitBis = 15;
    V.QOVStation = 12;
    V.TxAbholStation = QString::fromUtf8("München Süd");
    V.AbholTel = "089 1234";
    V.AbholAnweisung = "Rampe 3";
    V.NNErhalten = 1;
    V.VolGew = 4.5;
    V.LaengeCM = 60;
    V.BreiteCM = 40;
    V.HoeheCM = 30;
    V.GefahrDM = 7.5;
    V.WarenDM = 250;
    V.NNWaehrung = "EUR";
    V.NNZahlArt = 2;
    V.Storno = 1;
    V.KurierId = 1;
    V.AbholKurier = 1;
    V.Art2DM = 1.5;
    V.TierWW = 2.5;
    V.SonderExt = 8;
    V.km = 42;
    V.kmPreis = 0.75;
    V.DirektPreis = 80;
    V.DirektKfz = 2;
    V.EKPreis = 33.3;
    V.Fixed = true;
    V.HubProduktID = 9;
    V.AustauschVsNr = "000799999999";
    V.RefAuftragNr = "REF-\"1\"";
    V.AuftragStatus = 0;
    V.AbholName3 = "c/o Lager";
    V.AbholHausNr = "7a";
    V.LiefName3 = QString::fromUtf8("2. Stock");
    V.LiefHausNr = "5b";
    V.VersionsInfo = "V8";
    V.KepFeld = "KEP;1";
    V.Status = 4;
    V.TrackingInfo = "1Z\"99";
    V.FestPreis = 20;
    V.VersicherungsKosten = 1.5;
    return V;
}

} // namespace

// Needs no set-up of its own, as the tables of OrdersTest suffice.
class VorgangStoreTest : public OrdersTest {};

TEST_P(VorgangStoreTest, ClearTVorgangGivesTheDefaultsOfANewOrder)
{
    TVorgang V;
    // A value other than the default, so that a field merely left alone by ClearTVorgang would be
    // noticed.
    V.Gewicht = 99;
    Dm->ClearTVorgang(V);
    EXPECT_EQ(V.FaNr, -1);
    EXPECT_EQ(V.LiefStation, -1);
    EXPECT_EQ(V.HandPreis, -1.0);
    EXPECT_EQ(V.FestPreis, -1.0);
    EXPECT_EQ(V.Gewicht, 1.0);
    EXPECT_EQ(V.Anzahl, 1);
    EXPECT_EQ(V.LiefZeitVon, 8);
    EXPECT_EQ(V.LiefZeitBis, 12);
    EXPECT_EQ(V.ZeitVon, 9);
    EXPECT_EQ(V.ZeitBis, 17);
    EXPECT_EQ(V.AuftrDat, Tag(1990, 1, 1));
    EXPECT_EQ(V.DatumAv, Tag(1990, 1, 1));
    EXPECT_EQ(V.LiefLand, "D");
    EXPECT_EQ(V.MaNr, 3);
    // the VAT rate of the program's day, not of the machine's
    const double Satz = SettingMWST;
    const int Alt = AltMwSt;
    // Two rates that can be told apart: with the clock in June 2006 a new order gets AltMwSt, 15,
    // and in March 2025 SettingMWST, 19. Both are globals and are put back at the end.
    SettingMWST = 19;
    AltMwSt = 15;
    SetzeUhr(QDateTime(QDate(2006, 6, 1), QTime(9, 0)));
    Dm->ClearTVorgang(V);
    EXPECT_EQ(V.MwSatz, 15.0);
    SetzeUhr(QDateTime(QDate(2025, 3, 5), QTime(9, 0)));
    Dm->ClearTVorgang(V);
    EXPECT_EQ(V.MwSatz, 19.0);
    SetzeUhr(QDateTime());
    SettingMWST = Satz;
    AltMwSt = Alt;
}

// A new order saved and loaded again gives the same record, field for field;
// an update of every field likewise.
TEST_P(VorgangStoreTest, NewOrderRoundTripsWithPickUpAddressAndStamps)
{
    const TVorgang V = VollerVorgang();
    // Precondition of the comparison below: for an own customer the pick-up fields would be
    // neither stored nor loaded.
    ASSERT_TRUE(IstFremdAuftrag(V.SendArtNr, V.FaNr));
    ASSERT_TRUE(Dm->SaveVorgang(V, false, false));
    EXPECT_EQ(Anzahl("SELECT COUNT(*) FROM AbholAdr WHERE VScheinNr = \"000712345678\""), 1);

    // The expected record is the saved one plus what the store decides for itself: user,
    // replication number, sub-database and customer module.
    TVorgang Erwartet = V;
    Erwartet.CLZeit = "??:??";          // never taken from the record on insert
    Erwartet.UserName = AktMaName;
    Erwartet.ReplId = GetReplId(1);
    Erwartet.SubModId = Dm->GetSubIdFuerKunde(V.FaNr, V.AuftrNr);
    Erwartet.KdModId = GetKdModId();

    TVorgang G;
    ASSERT_TRUE(Dm->LoadTVorgang(V.AuftrNr, G));
    // The stamp comes from the machine's clock, so it is checked with five seconds' tolerance. It
    // is then copied into the expected record, because the comparison with == covers all fields.
    EXPECT_LE(qAbs(G.UserTime.secsTo(QDateTime::currentDateTime())), 5);
    Erwartet.UserTime = G.UserTime;
    EXPECT_TRUE(G == Erwartet) << "FaName " << G.FaName.toStdString() << " LiefName " << G.LiefName.toStdString()
                               << " Bemerkung " << G.Bemerkung.toStdString() << " LiefTel " << G.LiefTel.toStdString();

    // Update with other values, dates with a time part.
    TVorgang U = G;
    U.LiefName = QString::fromUtf8("Neuer \"Empfänger\"");
    U.LiefLand = "CH";
    // The order date keeps its time of day through an update, unlike the pick-up date, which is
    // stored without one.
    U.AuftrDat = QDateTime(QDate(2015, 3, 5), QTime(14, 30, 5));
    U.CLZeit = "11:00";
    U.Gewicht = 3.5;
    U.AbholName3 = "Tor 2";
    U.AbholHausNr = "9";
    ASSERT_TRUE(Dm->SaveVorgang(U, false, false));
    TVorgang G2;
    ASSERT_TRUE(Dm->LoadTVorgang(V.AuftrNr, G2));
    U.UserTime = G2.UserTime;
    // An insert stamps the row with GetReplId(1), an update with GetReplId(0).
    U.ReplId = GetReplId(0);
    EXPECT_TRUE(G2 == U) << G2.LiefName.toStdString() << " " << G2.AuftrDat.toString().toStdString();
    // The pick-up address was changed in place; a second row for the same order would be counted
    // here.
    EXPECT_EQ(Anzahl("SELECT COUNT(*) FROM AbholAdr"), 1);
}

TEST_P(VorgangStoreTest, InsertCutsToItsWidthsAndUpdateWritesWhole)
{
    TVorgang V;
    Dm->ClearTVorgang(V);
    V.AuftrNr = "000700000001";
    V.FaNr = 100;
    V.LiefLand = "ABCDE";
    V.LiefPlz = "123456789012";
    V.CLZeit = "09:00";
    ASSERT_TRUE(Dm->MakeNewVorgang(V, true));
    TVorgang G;
    ASSERT_TRUE(Dm->LoadTVorgang(V.AuftrNr, G));
    // The insert cuts more tightly than the columns require: the country to 3 characters and the
    // postcode to 8, while an update lets 5 and 10 through.
    EXPECT_EQ(G.LiefLand, "ABC");
    EXPECT_EQ(G.LiefPlz, "12345678");
    EXPECT_EQ(G.CLZeit, "??:??");
    G.LiefLand = "ABCDE";
    ASSERT_TRUE(Dm->UpdateVorgang(G, true));
    ASSERT_TRUE(Dm->LoadTVorgang(V.AuftrNr, G));
    EXPECT_EQ(G.LiefLand, "ABCDE");

    // An order numbered "0" is never inserted; an existing number is reported.
    V.AuftrNr = "0";
    // Refused by the return value alone; the check of the table confirms that no row was written
    // under "0".
    EXPECT_FALSE(Dm->AuftragAngelegt(V, true, true));
    EXPECT_EQ(Anzahl("SELECT COUNT(*) FROM Vorgang WHERE AuftrNr = \"0\""), 0);
    DialogSeam::ClearShown();
    V.AuftrNr = "000700000001";
    EXPECT_FALSE(Dm->AuftragAngelegt(V, true, true));
    ASSERT_EQ(DialogSeam::Shown().size(), 1);
    EXPECT_TRUE(DialogSeam::Shown().first().text.startsWith("Fehler bei Anlegen eines neuen Auftrages:"));
}

TEST_P(VorgangStoreTest, OwnCustomerLoadsWithoutPickUpBlockAndSavingDeletesTheRow)
{
    TVorgang V = VollerVorgang();
    ASSERT_TRUE(Dm->SaveVorgang(V, false, false));
    V.FaNr = 100; // an own customer, product 2 is no pick-up product
    ASSERT_FALSE(IstFremdAuftrag(V.SendArtNr, V.FaNr));
    // Changed directly in the table, so that the pick-up row stays behind although the order now
    // belongs to an own customer.
    Exec("UPDATE Vorgang SET FaNr = 100");
    TVorgang G;
    ASSERT_TRUE(Dm->LoadTVorgang(V.AuftrNr, G));
    // The row still exists but is not read: the name is empty and ZeitVon is the default 9, not
    // the stored 10.
    EXPECT_TRUE(G.AbholName.isEmpty());
    EXPECT_EQ(G.ZeitVon, 9);
    // Saving as an own customer's order clears away the leftover row and records its deletion for
    // replication.
    ASSERT_TRUE(Dm->SaveVorgang(G, false, false));
    EXPECT_EQ(Anzahl("SELECT COUNT(*) FROM AbholAdr"), 0);
    EXPECT_EQ(DeletedTexte("AbholAdr"), QStringList{"WHERE VScheinNr = \"000712345678\""});
}

TEST_P(VorgangStoreTest, PickUpAddressCarrierAndExistence)
{
    TVorgang V = VollerVorgang();
    V.AuftrNr = "   ";
    // A blank number counts as nothing to do, not as a failure: the result is true and no row is
    // written.
    EXPECT_TRUE(Dm->SchreibeAbholAdresseAusVRec(V, true));
    EXPECT_EQ(Anzahl("SELECT COUNT(*) FROM AbholAdr"), 0);
    V = VollerVorgang();
    ASSERT_TRUE(Dm->SchreibeAbholAdresseAusVRec(V, true));
    EXPECT_TRUE(Dm->AbholAdrExists(V.AuftrNr));
    Exec("UPDATE AbholAdr SET AbholKurier = -1, QOVStation = 335");
    TVorgang G;
    Dm->GetTVorgangAbholAdr(V.AuftrNr, G);
    // A stored carrier of -1 is not passed on; loading puts the program's own carrier number in
    // its place.
    EXPECT_EQ(G.AbholKurier, KurierQov);
    EXPECT_EQ(G.AbholName3, "c/o Lager");
    TAbholAdr A;
    EXPECT_TRUE(Dm->GetTAbholAdr(V.AuftrNr, A));
    EXPECT_EQ(A.Name, V.AbholName);
    EXPECT_EQ(A.UserName, AktMaName);
    EXPECT_FALSE(Dm->GetTAbholAdr("000700000099", A));
    // The lookup that found nothing reset the record: ZeitBis is the default 17, not the 15 left
    // from the address read before.
    EXPECT_EQ(A.ZeitBis, 17);
}

TEST_P(VorgangStoreTest, ExchangeOrderRaisesThePairedWeightButNeverLowersIt)
{
    TVorgang Paar;
    Dm->ClearTVorgang(Paar);
    Paar.AuftrNr = "000700000002";
    Paar.FaNr = 100;
    Paar.Gewicht = 5;
    Paar.Anzahl = 1;
    ASSERT_TRUE(Dm->MakeNewVorgang(Paar, true));

    TVorgang V;
    Dm->ClearTVorgang(V);
    V.AuftrNr = "000700000003";
    V.FaNr = 100;
    V.SendArtNr = 0x8000;
    V.AuftragStatus = 1;
    // The number that ties the two orders together. Updating this order carries its weight over to
    // the order named here.
    V.AustauschVsNr = Paar.AuftrNr;
    V.Gewicht = 8;
    V.Anzahl = 1;
    ASSERT_TRUE(Dm->MakeNewVorgang(V, true));
    ASSERT_TRUE(Dm->UpdateVorgang(V, true));
    TVorgang G;
    ASSERT_TRUE(Dm->LoadTVorgang(Paar.AuftrNr, G));
    // Raised from 5 to the 8 of the other order, without the paired order having been saved
    // itself.
    EXPECT_EQ(G.Gewicht, 8);

    V.Gewicht = 2; // lower: kept
    ASSERT_TRUE(Dm->UpdateVorgang(V, true));
    ASSERT_TRUE(Dm->LoadTVorgang(Paar.AuftrNr, G));
    EXPECT_EQ(G.Gewicht, 8);

    // A manual price keeps the weight unless the count changed.
    Exec("UPDATE Vorgang SET HandPreis = 10 WHERE AuftrNr = \"000700000002\"");
    V.Gewicht = 20;
    ASSERT_TRUE(Dm->UpdateVorgang(V, true));
    ASSERT_TRUE(Dm->LoadTVorgang(Paar.AuftrNr, G));
    EXPECT_EQ(G.Gewicht, 8);
    V.Anzahl = 2;
    ASSERT_TRUE(Dm->UpdateVorgang(V, true));
    ASSERT_TRUE(Dm->LoadTVorgang(Paar.AuftrNr, G));
    EXPECT_EQ(G.Gewicht, 20);
    EXPECT_EQ(G.Anzahl, 2);
}

TEST_P(VorgangStoreTest, ExchangePickUpWindowNeverStartsBeforeMidnight)
{
    TVorgang V = VollerVorgang();
    ASSERT_TRUE(Dm->SchreibeAbholAdresseAusVRec(V, true));
    // The window ends at the given hour and starts three hours earlier: 18 gives 15 to 18. For 2
    // the start would be -1 and is held at 0.
    Dm->UpdateAustauschAbholZeit(V.AuftrNr, 2);
    EXPECT_EQ(Anzahl("SELECT ZeitVon FROM AbholAdr"), 0);
    EXPECT_EQ(Anzahl("SELECT ZeitBis FROM AbholAdr"), 2);
    Dm->UpdateAustauschAbholZeit(V.AuftrNr, 18);
    EXPECT_EQ(Anzahl("SELECT ZeitVon FROM AbholAdr"), 15);
}

TEST_P(VorgangStoreTest, DifferencesOverlayTheLoadedOrder)
{
    TVorgang V = VollerVorgang();
    ASSERT_TRUE(Dm->SaveVorgang(V, false, false));
    Exec("INSERT INTO VorgDiff (AuftrNr, FeldName, FeldWert) VALUES (\"000712345678\", \"Gewicht\", \"7.25\")");
    Exec("INSERT INTO VorgDiff (AuftrNr, FeldName, FeldWert) VALUES (\"000712345678\", \"LiefDatAv\", \"06.03.2015\")");
    Exec("INSERT INTO VorgDiff (AuftrNr, FeldName, FeldWert) VALUES (\"000712345678\", \"Anzahl\", \"9\")");
    Exec("INSERT INTO VorgDiff (AuftrNr, FeldName, FeldWert) VALUES (\"000712345678\", \"SendArtNr\", \"x\")");
    // In the German locale the point is no decimal sign, so this shows that "7.25" is read as 7.25
    // whatever the program's locale. The date is written day first.
    QLocale::setDefault(QLocale(QLocale::German));
    Dm->Vorgang.SQL().SetText("SELECT * FROM Vorgang");
    Dm->Vorgang.Open();
    TVorgang G;
    // Reads the current row of the open query and then lays the VorgDiff values over it. An
    // unusable value such as "x" leaves the field as loaded.
    ASSERT_TRUE(Dm->GetTVorgangMitDiff(Dm->Vorgang, G));
    QLocale::setDefault(QLocale::c());
    EXPECT_EQ(G.Gewicht, 7.25);
    EXPECT_EQ(G.LiefDatAv, Tag(2015, 3, 6));
    EXPECT_EQ(G.Anzahl, V.Anzahl);      // not an overlaid field
    EXPECT_EQ(G.SendArtNr, V.SendArtNr); // no number: unchanged
}

TEST_P(VorgangStoreTest, DeleteVSRemovesOrderAndPickUpAddress)
{
    TVorgang V = VollerVorgang();
    ASSERT_TRUE(Dm->SaveVorgang(V, false, false));
    ASSERT_EQ(Anzahl("SELECT COUNT(*) FROM AbholAdr"), 1);

    // A pick-up address that cannot be deleted keeps the order too, and says so.
    Exec(Backend() == TDbBackend::SQLite
             ? "CREATE TRIGGER Gesperrt BEFORE DELETE ON AbholAdr BEGIN SELECT RAISE(ABORT, 'gesperrt'); END"
             : "CREATE TRIGGER Gesperrt BEFORE DELETE ON AbholAdr FOR EACH ROW SIGNAL SQLSTATE '45000' SET "
               "MESSAGE_TEXT = 'gesperrt'");
    DialogSeam::ClearShown();
    // The refused address keeps the order, and no deletion is recorded either; a record without
    // the deletion would make the other databases drop an order that still exists here.
    EXPECT_FALSE(Dm->DeleteVS(V.AuftrNr));
    EXPECT_TRUE(Dm->ExistsVorgang(V.AuftrNr));
    EXPECT_EQ(Anzahl("SELECT COUNT(*) FROM AbholAdr"), 1);
    EXPECT_TRUE(DeletedTexte("Vorgang").isEmpty());
    ASSERT_EQ(DialogSeam::Shown().size(), 1);
    EXPECT_TRUE(DialogSeam::Shown()[0].text.contains("gesperrt")) << DialogSeam::Shown()[0].text.toStdString();
    // The same call must succeed once the lock is gone, so the failure left nothing behind that
    // blocks a second attempt.
    Exec("DROP TRIGGER Gesperrt");

    EXPECT_TRUE(Dm->DeleteVS(V.AuftrNr));
    EXPECT_FALSE(Dm->ExistsVorgang(V.AuftrNr));
    EXPECT_EQ(Anzahl("SELECT COUNT(*) FROM AbholAdr"), 0);
    EXPECT_EQ(DeletedTexte("Vorgang"), QStringList{"WHERE AuftrNr = \"000712345678\""});
}

// The order from a delivery record is stored with its parcel row, or nothing.
TEST_P(VorgangStoreTest, OrderFromDeliveryRecordIsStoredWithItsParcelOrNotAtAll)
{
    TLieferRec1 L;
    L.AuftrNr = "001212345678";
    L.KundenNr = 99012;
    L.KundenName = "Station 12";
    L.FaName = QString::fromUtf8("Empfänger");
    L.FaLand = "D";
    L.FaPlz = "50667";
    L.FaOrt = QString::fromUtf8("Köln");
    L.Art1 = 1;
    L.PaketAnzahl = 2;
    L.PaketGewicht = 4;
    L.PaketNr = 1;
    L.AuftrStationVon = 12;
    L.AbholName = "Absender";
    // The record's remark becomes the delivery instruction and is cut from 50 to 40 characters.
    L.AuftrBemerkung = QString(50, 'x');
    L.PaketInfo.Gewicht = 2.5;
    L.PaketInfo.LaengeCM = 10;
    ASSERT_TRUE(Dm->MakeNewVorgangAusLieferRec(L, true));
    TVorgang G;
    ASSERT_TRUE(Dm->LoadTVorgang(L.AuftrNr, G));
    EXPECT_EQ(G.FaNr, 99012);
    EXPECT_EQ(G.LiefAnweisung, QString(40, 'x'));
    EXPECT_EQ(G.HubProduktID, 1);
    EXPECT_EQ(G.AbholName, "Absender");
    // The pick-up station is taken from AuftrStationVon of the delivery record.
    EXPECT_EQ(G.QOVStation, 12);
    PaketInfoRec P;
    EXPECT_TRUE(Dm->GetPaketInfo(P, L.AuftrNr, 1));
    EXPECT_EQ(P.Gewicht, 2.5);

    // A second record with the same number: the insert fails, and its parcel row
    // is not left behind.
    DialogSeam::ClearShown();
    // Parcel 2 does not exist yet, so its own row could be written. Only the order's number
    // clashes, and the missing parcel row proves that the two are undone together.
    L.PaketNr = 2;
    L.PaketInfo = PaketInfoRec();
    L.PaketInfo.Gewicht = 1.5;
    EXPECT_FALSE(Dm->MakeNewVorgangAusLieferRec(L, true));
    // Only the insert reports (it always does); the builder adds nothing.
    ASSERT_EQ(DialogSeam::Shown().size(), 1);
    EXPECT_TRUE(DialogSeam::Shown()[0].text.startsWith("Fehler bei Anlegen eines neuen Auftrages:"));
    EXPECT_FALSE(Dm->ExistsPaketInfo(L.AuftrNr, 2));

    // A parcel row that cannot be written stops the order (stored together or
    // not at all); only the parcel writer reports.
    DialogSeam::ClearShown();
    Exec("DROP TABLE PaketInfo");
    // An unused number, so that the order itself could be inserted and only the missing parcel
    // table stands in the way.
    L.AuftrNr = "001212345679";
    EXPECT_FALSE(Dm->MakeNewVorgangAusLieferRec(L, true));
    EXPECT_FALSE(Dm->ExistsVorgang(L.AuftrNr));
    for (const auto &m : DialogSeam::Shown())
        EXPECT_TRUE(m.text.contains("Paketinfos")) << m.text.toStdString();
}

// The carriers of an order from a delivery record come from the destinations.
TEST_P(VorgangStoreTest, OrderFromDeliveryRecordChoosesItsCarriers)
{
    const int AltQov = KurierQov;
    // Makes carrier 1 the own one, which is what the entry for 50667 names; 80331 belongs to
    // carrier 4. The old value is restored at the end.
    KurierQov = 1;
    Exec("INSERT INTO Station (StatNr, StatName) VALUES (7, \"Köln\")");
    Exec("INSERT INTO PLZStat (PLZ, Land, Ort, Station, Tour, Kuriere) VALUES (50667, \"D\", \"Köln\", 7, 3, 1)");
    Exec("INSERT INTO PLZStat (PLZ, Land, Ort, Station, Tour, Kuriere) VALUES (80331, \"D\", \"München\", 12, 1, 4)");
    TLieferRec1 L;
    L.AuftrNr = "001212345678";
    L.KundenNr = 99012; // another station's customer: the pick-up side counts
    L.FaName = QString(40, 'n');
    L.FaAdr = QString(40, 'a');
    L.FaLand = "D";
    L.FaPlz = "50667";
    L.Art1 = 1;
    L.PaketAnzahl = 1;
    L.PaketGewicht = 1;
    // Overruled for a known postcode: 50667 leads to station 7. With the unknown 10115 further
    // down, this 55 stays.
    L.AuftrStationNach = 55;
    L.AuftrStationVon = 12;
    L.AbholName = "Absender";
    L.AbholLand = "D";
    L.AbholPLZ = "80331";
    ASSERT_TRUE(Dm->MakeNewVorgangAusLieferRec(L, true));
    TVorgang G;
    ASSERT_TRUE(Dm->LoadTVorgang(L.AuftrNr, G));
    EXPECT_EQ(G.KurierId, 1);
    EXPECT_EQ(G.LiefStation, 7);
    EXPECT_EQ(G.TxLiefStation, QString::fromUtf8("Köln"));
    EXPECT_TRUE(G.EigenesGebiet);
    EXPECT_EQ(G.AbholKurier, 4); // a partner carrier without routed station
    // Neither the record's station 12 nor the same number in the postcode table is used: a partner
    // carrier's pick-up gets 99 here.
    EXPECT_EQ(G.QOVStation, 99);
    EXPECT_EQ(G.LiefName, QString(30, 'n')); // the record's widths
    EXPECT_EQ(G.LiefAdr, QString(30, 'a'));

    // An own customer's order has no pick-up carrier; an unknown postcode keeps the record's station.
    L.AuftrNr = "001212345679";
    L.KundenNr = 100;
    L.Art1 = 0; // no pick-up product
    L.FaPlz = "10115";
    ASSERT_TRUE(Dm->MakeNewVorgangAusLieferRec(L, true));
    ASSERT_TRUE(Dm->LoadTVorgang(L.AuftrNr, G));
    EXPECT_EQ(G.KurierId, 1);
    EXPECT_EQ(G.LiefStation, 55);
    EXPECT_FALSE(G.EigenesGebiet);
    TVorgang V = G;
    // A carrier is set on purpose, so that the 0 expected below must come from
    // BestimmeKuriereFuerImport and not from the loaded order.
    V.AbholKurier = 8;
    Dm->BestimmeKuriereFuerImport(V);
    EXPECT_EQ(V.AbholKurier, 0);
    KurierQov = AltQov;
}

// An order and its pick-up address are stored together or not at all: a
// pick-up address that cannot be written makes the save fail and leaves no
// order row, no scans and an unchanged row behind.
TEST_P(VorgangStoreTest, FailedPickUpAddressStoresNothing)
{
    TVorgang V = VollerVorgang();
    V.AuftrNr = "001200000001";
    V.Anzahl = 1;
    ASSERT_TRUE(IstFremdAuftrag(V.SendArtNr, V.FaNr));
    // Stored while the address table still exists, because the update further down needs an order
    // already in the database.
    TVorgang Alt = V;
    Alt.AuftrNr = "001200000002";
    ASSERT_TRUE(Dm->SaveVorgang(Alt, false, false));

    Exec("DROP TABLE AbholAdr");
    // With automatic scans switched on the save may also write scans, so their absence afterwards
    // says something about the roll-back.
    OptAutoScan1 = true;
    DialogSeam::ClearShown();
    EXPECT_FALSE(Dm->SaveVorgang(V, true, false));
    EXPECT_FALSE(Dm->LetzterAuftragAngelegt);
    EXPECT_FALSE(Dm->ExistsVorgang(V.AuftrNr));
    EXPECT_EQ(Dm->GetScanDatCount(V.AuftrNr), 0);
    EXPECT_FALSE(DialogSeam::Shown().isEmpty()); // the writer's own error box

    // an update of an existing order is not half made either
    DialogSeam::ClearShown();
    TVorgang Neu = Alt;
    Neu.LiefName = "Geändert";
    EXPECT_FALSE(Dm->UpdateVorgang(Neu, true));
    EXPECT_FALSE(DialogSeam::Shown().isEmpty());
    // The old name is still there: the order row is not changed when its pick-up address cannot be
    // written.
    EXPECT_EQ(Scalar("SELECT LiefName FROM Vorgang WHERE AuftrNr = '001200000002'").toString(), Alt.LiefName);

    // nor is the order of a delivery record
    TLieferRec1 L;
    L.AuftrNr = "001212345670";
    L.KundenNr = 99012;
    L.Art1 = 1;
    L.PaketAnzahl = 1;
    L.PaketGewicht = 1;
    // Customer 99012 makes this an order with a pick-up address as well, so the missing table
    // stops this way of creating orders too.
    EXPECT_FALSE(Dm->MakeNewVorgangAusLieferRec(L, true));
    EXPECT_FALSE(Dm->ExistsVorgang(L.AuftrNr));
}

// Amounts are stored with two decimals on insert and update; the pick-up date
// without its time.
TEST_P(VorgangStoreTest, AmountsAreStoredWithTwoDecimals)
{
    TVorgang V = VollerVorgang();
    V.VolGew = 10.0 / 3;
    // Rounds up to 2.01. The small excess is needed because 2.005 as a double lies just below the
    // half and could go either way.
    V.Gewicht = 2.005001;
    V.NNPreis = 9.999;
    V.DatumAv = QDateTime(QDate(2015, 3, 3), QTime(14, 45));
    ASSERT_TRUE(Dm->SaveVorgang(V, false, false));
    TVorgang G;
    ASSERT_TRUE(Dm->LoadTVorgang(V.AuftrNr, G));
    EXPECT_DOUBLE_EQ(G.VolGew, 3.33);
    EXPECT_DOUBLE_EQ(G.Gewicht, 2.01);
    EXPECT_DOUBLE_EQ(G.NNPreis, 10.0);
    EXPECT_EQ(G.DatumAv, Tag(2015, 3, 3));
    // These two fields check the update, as the three amounts above checked the insert: 1/3
    // becomes 0.33 and 7.777 becomes 7.78.
    G.EKPreis = 1.0 / 3;
    G.MwSatz = 7.777;
    ASSERT_TRUE(Dm->UpdateVorgang(G, true));
    ASSERT_TRUE(Dm->LoadTVorgang(V.AuftrNr, G));
    EXPECT_DOUBLE_EQ(G.EKPreis, 0.33);
    EXPECT_DOUBLE_EQ(G.MwSatz, 7.78);
    // Asks the table itself, since a value rounded only while loading would pass the checks above.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Vorgang WHERE VolGew = 3.33").toInt(), 1);
}

// An empty order row, and an address completed from the customer master data.
TEST_P(VorgangStoreTest, EmptyOrderAndAddressFromCustomer)
{
    Dm->MakeNewEmptyVorgang("000700000070", 100);
    TVorgang G;
    ASSERT_TRUE(Dm->LoadTVorgang("000700000070", G));
    EXPECT_EQ(G.FaNr, 100);
    EXPECT_FALSE(G.RechEmpf);

    Exec("INSERT INTO Firmen (FaNr, FaName, FaName2, FaAdrStrasse, FaAdrLand, FaAdrPLZ, FaAdrOrt, FaTelefon) "
         "VALUES (99012, \"Kunde\", \"Frau K\", \"Gasse 1\", \"D\", \"50667\", \"Köln\", \"0221\")");
    TVorgang V;
    Dm->ClearTVorgang(V);
    V.FaNr = 99012;
    V.FaName = "Schon da";
    V.LiefName = "Auch da";
    TVorgang Vorher = V;
    // With true the delivery side is meant. Its name is already filled, so the whole record must
    // stay as it was.
    Dm->SchreibeLiefAdrOderAbholAdrAusFirmen(V, true);
    EXPECT_TRUE(V == Vorher);

    V.SendArtNr = 2;
    // Emptied so that the "D" expected below can only come from the customer's master data.
    V.Land.clear();
    V.AbholKurier = 8;
    // With false the pick-up side is filled from Firmen. FaName already has a value and keeps it,
    // while the empty address fields take theirs from the customer.
    Dm->SchreibeLiefAdrOderAbholAdrAusFirmen(V, false);
    EXPECT_EQ(V.FaName, "Schon da");
    EXPECT_EQ(V.AbholName, "Kunde");
    EXPECT_EQ(V.Ansprech, "Frau K");
    EXPECT_EQ(V.Adresse, "Gasse 1");
    EXPECT_EQ(V.Land, "D");
    EXPECT_EQ(V.PLZ, "50667");
    EXPECT_EQ(V.AbholTel, "0221");
    EXPECT_EQ(V.AbholKurier, 0); // no carrier entry for the postcode
}

// Texts wider than their columns are cut to the column's width, on insert and
// update, of the order and of its pick-up address: both backends store the same.
TEST_P(VorgangStoreTest, TextsAreCutToTheirColumnsWidth)
{
    TVorgang V = VollerVorgang();
    ASSERT_TRUE(IstFremdAuftrag(V.SendArtNr, V.FaNr));
    V.AbholName3 = QString(45, QLatin1Char('n'));   // AbholAdr.Name3: 40
    V.AbholHausNr = QStringLiteral("12a");
    ASSERT_TRUE(Dm->SaveVorgang(V, false, false));
    EXPECT_EQ(Scalar("SELECT Name3 FROM AbholAdr WHERE VScheinNr = :Nr", {{"Nr", V.AuftrNr}}).toString(), QString(40, 'n'));

    // The second save finds the order and updates it, so these widths are those of the update. The
    // country keeps 5 characters here, where an insert would leave 3.
    V.LiefName3 = QString(60, QLatin1Char('x'));        // Vorgang.LiefName3: 50
    V.LiefLand = QStringLiteral("ABCDEFG");             // 5
    V.LiefPlz = QStringLiteral("123456789012");         // 10
    V.KepFeld = QString(70, QLatin1Char('k'));          // 50
    V.AbholName3 = QString(41, QLatin1Char('m'));
    ASSERT_TRUE(Dm->SaveVorgang(V, false, false));
    TVorgang G;
    ASSERT_TRUE(Dm->LoadTVorgang(V.AuftrNr, G));
    EXPECT_EQ(G.LiefName3, QString(50, 'x'));
    EXPECT_EQ(G.LiefLand, "ABCDE");
    EXPECT_EQ(G.LiefPlz, "1234567890");
    EXPECT_EQ(G.KepFeld, QString(50, 'k'));
    EXPECT_EQ(G.AbholName3, QString(40, 'm'));
    EXPECT_EQ(G.AbholHausNr, "12a");
}

// A station whose Vorgang table lacks the optional column groups (an older
// station) stores and loads orders, with the record's defaults for the
// columns it does not have.
TEST_P(VorgangStoreTest, OrdersOfATableWithoutTheOptionalColumns)
{
    if (Backend() == TDbBackend::SQLite) {
        // SQLite drops no column that an index names: the station's own indexes go first
        TQuery q;
        q.SetDatabaseName(Dm->DatabaseTWName);
        // Indexes without SQL text are those SQLite makes itself for keys and unique columns; they
        // cannot be dropped by name and are left out.
        q.SQL().Add("SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = 'Vorgang' AND sql IS NOT NULL");
        q.Open();
        QStringList Indizes;
        // The names are collected first and the indexes dropped after the query is closed, so the
        // schema does not change under an open cursor.
        for (; !q.Eof(); q.Next())
            Indizes << q.Fields(0).AsString();
        q.Close();
        for (const QString &i : Indizes)
            Exec("DROP INDEX " + i);
    }
    for (const char *Spalte : {"HubProduktID", "AustauschVsNr", "RefAuftragNr", "AuftragStatus", "LiefName3",
                               "LiefHausNr", "LiefZeitVon", "VersionsInfo", "Fixed", "KepFeld", "Status",
                               "TrackingInfo", "FestPreis", "VersicherungsKosten"})
        Exec(QStringLiteral("ALTER TABLE Vorgang DROP COLUMN ") + Spalte);
    // These flags tell the store which columns it may name in its statements. They are
    // program-wide and must agree with the columns just dropped.
    HatSpalteVorgangFixed = HatSpalteVorgangHubProduktID = HatSpalteVorgangKepFeld = HatSpalteVorgangStatus =
        HatSpalteVersicherungsKosten = false;
    TVorgang V = VollerVorgang();
    // Values other than the defaults, so that the defaults found after loading cannot have come
    // from the saved record.
    V.AustauschVsNr = "000700000009";
    V.AuftragStatus = 1;
    V.Fixed = true;
    ASSERT_TRUE(Dm->SaveVorgang(V, false, false));
    ASSERT_TRUE(Dm->SaveVorgang(V, false, false)); // and once more as an update
    TVorgang G;
    EXPECT_TRUE(Dm->LoadTVorgang(V.AuftrNr, G)) << (DialogSeam::Shown().isEmpty() ? "" : DialogSeam::Shown().last().text.toStdString());
    EXPECT_EQ(G.AuftrNr, V.AuftrNr);
    EXPECT_EQ(G.LiefName, V.LiefName.left(50));
    // Without its column the product follows SendArtNr: 2 is loaded, not the 9 that was saved.
    EXPECT_EQ(G.HubProduktID, G.SendArtNr);
    EXPECT_EQ(G.AustauschVsNr, "");
    EXPECT_EQ(G.AuftragStatus, 0);
    EXPECT_FALSE(G.Fixed);
    EXPECT_EQ(G.LiefZeitVon, 8);
    // A missing price column loads as 0, not as the -1 that ClearTVorgang gives a new order.
    EXPECT_DOUBLE_EQ(G.FestPreis, 0.0);
    EXPECT_DOUBLE_EQ(G.VersicherungsKosten, 0.0);
}

INSTANTIATE_DB_TEST_SUITE(VorgangStoreTest);
