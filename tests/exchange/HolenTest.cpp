// Fetching order data and pick-ups from the hub stand-in: own-station files
// are loaded and deleted there, others stay; refusals, files of size 0,
// downloads cut short and the further order data of "doppel".

#include "TransferLaufHilfen.h"
#include "base/Msgdlg.h"

#include <QFileInfo>

class Holen : public TransferLaufTest {};

TEST_F(Holen, EigeneDateienWerdenGeholtUndDortGeloescht)
{
    Datei(Hubdatei("transfer.echt/frserver/ABCDEF0123_1.EXP"), "Auftrag\n");
    Datei(Hubdatei("transfer.echt/frserver/ABCDEF0777_1.EXP"), "fremd\n");
    Datei(Hubdatei("transfer.echt/pickup/depot/0123_20260101.pickup"), "abhol\n");
    Datei(Hubdatei("transfer.echt/pickup/depot/0777_20260101.pickup"), "fremd\n");
    Datei(Hubdatei("outgoing/Abh_X0123_1.xml"), "<EXPDatenSendung/>");
    Datei(Hubdatei("outgoing/Abh_X0777_1.xml"), "<EXPDatenSendung/>");
    Fenster->HoleAuftragsdaten();

    EXPECT_EQ(SettingsTest::lies(Ein() + "ABCDEF0123_1.EXP"), "Auftrag\r\n"); // text mode
    EXPECT_EQ(SettingsTest::lies(Ein() + "0123_20260101.pickup"), "abhol\n"); // binary
    EXPECT_EQ(SettingsTest::lies(Ein() + "Abh_X0123_1.xml"), "<EXPDatenSendung/>");
    EXPECT_FALSE(QFile::exists(Hubdatei("transfer.echt/frserver/ABCDEF0123_1.EXP")));
    EXPECT_FALSE(QFile::exists(Hubdatei("transfer.echt/pickup/depot/0123_20260101.pickup")));
    EXPECT_FALSE(QFile::exists(Hubdatei("outgoing/Abh_X0123_1.xml")));
    // other stations' files are neither loaded nor deleted
    EXPECT_TRUE(QFile::exists(Hubdatei("transfer.echt/frserver/ABCDEF0777_1.EXP")));
    EXPECT_TRUE(QFile::exists(Hubdatei("transfer.echt/pickup/depot/0777_20260101.pickup")));
    EXPECT_TRUE(QFile::exists(Hubdatei("outgoing/Abh_X0777_1.xml")));
    EXPECT_FALSE(QFile::exists(Ein() + "ABCDEF0777_1.EXP"));
    EXPECT_TRUE(Log().contains("Lade Datei 1/1: ABCDEF0123_1.EXP..."));
    EXPECT_TRUE(Log().contains("Suche nach Pick-Ups (XML)..."));
    // the pick-up server needs no log-on
    const QList<QJsonObject> Filter = Hub->Anfragen("/listdirfilter.php");
    ASSERT_EQ(Filter.size(), 1);
    EXPECT_EQ(Filter[0]["raw"].toString(), "folder=outgoing&depotstr=0123&depotpos=6&depotlen=4");
}

// A text file larger than a script's answer goes into its file as it arrives,
// each line ending CR LF also across the pieces; a listing over that limit is
// refused and nothing is fetched.
TEST_F(Holen, GrosseTextdateiKommtGanzUndZuGrosseListeWirdAbgelehnt)
{
    QByteArray Roh, Erwartet;
    for (int i = 0; Roh.size() < 6 * 1024 * 1024; ++i) {
        const QByteArray Zeile = "Auftrag " + QByteArray::number(i);
        Roh += Zeile + (i % 3 == 0 ? "\r\n" : "\n");
        Erwartet += Zeile + "\r\n";
    }
    Datei(Hubdatei("transfer.echt/frserver/ABCDEF0123_1.EXP"), Roh);
    Fenster->HoleAuftragsdaten();
    EXPECT_EQ(SettingsTest::lies(Ein() + "ABCDEF0123_1.EXP"), Erwartet);

    Datei(Hubdatei("transfer.echt/frserver/ABCDEF0123_2.EXP"), "Auftrag\n");
    Hub->SetzeKonfiguration(
        {{"riesig", QJsonObject{{"listdir.php", QJsonObject{{"bytes", qint64(1024) * 1024 * 1024}, {"laenge", false}}}}}});
    Fenster->HoleAuftragsdaten();
    EXPECT_TRUE(Log().contains(QString::fromUtf8("Die Antwort des Servers ist zu groß."))) << Log().toStdString();
    EXPECT_FALSE(QFile::exists(Ein() + "ABCDEF0123_2.EXP"));
}

TEST_F(Holen, LoginFehlerSperrtAlleWeiterenAbrufe)
{
    Fenster->Host.Ken = "falsch";
    Datei(Hubdatei("transfer.echt/frserver/ABCDEF0123_1.EXP"), "Auftrag\n");
    DialogSeam::AnswerWith({mrCancel});
    Fenster->HoleAuftragsdaten();
    EXPECT_EQ(Log().count("Login gescheitert :-("), 3);
    EXPECT_EQ(Hub->Anfragen("/transfer.echt/listdir.php").size(), 1); // the later kinds ask no more
    EXPECT_TRUE(QFile::exists(Hubdatei("transfer.echt/frserver/ABCDEF0123_1.EXP")));
    EXPECT_FALSE(QFile::exists(Ein() + "ABCDEF0123_1.EXP"));
}

TEST_F(Holen, LeereDateiZaehltUndAbgebrocheneBleibtAufDemHub)
{
    Datei(Hubdatei("transfer.echt/pickup/depot/0123_a.pickup"), "");
    Datei(Hubdatei("transfer.echt/pickup/depot/0123_b.pickup"), QByteArray(2000, 'b'));
    Datei(Hubdatei("transfer.echt/pickup/depot/0123_c.pickup"), QByteArray(2000, 'c'));
    Hub->SetzeKonfiguration({{"abbrechen", QJsonObject{{"0123_c.pickup", 500}}}});
    EXPECT_EQ(Fenster->HoleDateien(Fenster->Host, "pickup/depot", haPickups), 3);
    EXPECT_TRUE(Log().contains("Lade Datei 1/3: 0123_b.pickup..."));
    EXPECT_TRUE(Log().contains("Lade Datei 2/3: 0123_c.pickup..."));
    EXPECT_FALSE(QFile::exists(Ein() + "0123_a.pickup"));
    EXPECT_TRUE(QFile::exists(Hubdatei("transfer.echt/pickup/depot/0123_a.pickup")));
    EXPECT_FALSE(QFile::exists(Hubdatei("transfer.echt/pickup/depot/0123_b.pickup")));
    // cut short: not here, still there
    EXPECT_FALSE(QFile::exists(Ein() + "0123_c.pickup"));
    EXPECT_TRUE(QFile::exists(Hubdatei("transfer.echt/pickup/depot/0123_c.pickup")));

    Fenster->meStatus->clear();
    EXPECT_EQ(Fenster->HoleDateien(Fenster->Host, "frserver", haAuftragsdaten), 0);
    EXPECT_FALSE(Log().contains("Keine Dateien für Sie vorhanden."));
    EXPECT_EQ(Fenster->HoleDateien(Fenster->Host, "outgoing", haPickupXml), 0);
    EXPECT_TRUE(Log().contains("Keine Dateien für Sie vorhanden."));
}

TEST_F(Holen, WeitereAuftragsdatenBleibenOhneSynchBitAufDemHub)
{
    KundenModulAktiv = true; // the station counts as one of the test stations
    SynchFlags = 2;
    const QDateTime Gestern = QDateTime::currentDateTime().addDays(-1);
    Datei(Hubdatei("transfer.echt/doppel/ABCDEF0123_9.EXP"), "doppelt\n", Gestern);
    Fenster->HoleAuftragsdaten();
    EXPECT_EQ(SettingsTest::lies(Ein() + "Replik/ABCDEF0123_9.EXP"), "doppelt\r\n");
    EXPECT_TRUE(QFile::exists(Hubdatei("transfer.echt/doppel/ABCDEF0123_9.EXP")));
    EXPECT_TRUE(Log().contains("Suche nach weiteren Auftragsdaten..."));

    // the next run skips the newer local copy by its date; with bit 8 the file goes on the hub
    SynchFlags = 2 | 8;
    const QDateTime Jetzt = QDateTime::currentDateTime();
    SetFileDates(Ein() + "Replik/ABCDEF0123_9.EXP", Jetzt, Jetzt, Jetzt);
    Fenster->meStatus->clear();
    Fenster->HoleDateien(Fenster->Host, "doppel", haAuftragsdaten | haWeitere);
    EXPECT_TRUE(Log().contains("Überspringe Datei "));
    EXPECT_FALSE(QFile::exists(Hubdatei("transfer.echt/doppel/ABCDEF0123_9.EXP")));
    KundenModulAktiv = false;
    SynchFlags = 0;
}
