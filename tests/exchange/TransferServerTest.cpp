// The hub's access values from the settings, and the file-name helpers of the
// transfer.

#include "SettingsFixture.h"
#include "TestHilfen.h"
#include "base/NV_Security.h"
#include "data/Globals.h"
#include "exchange/hub/TransferServer.h"

#include <QDateTime>

class TransferServerWerte : public SettingsTest {};

TEST_F(TransferServerWerte, EntschluesseltMitDemZugangsschluessel)
{
    EXPECT_EQ(EntschluesselWert(""), "");
    EXPECT_EQ(EntschluesselWert("hub.example"), "hub.example"); // plain stays
    const QString Verschluesselt = DecryptWithKey("Geheim#1ü", AccessScrambleKey());
    ASSERT_TRUE(Verschluesselt.startsWith('='));
    EXPECT_EQ(EntschluesselWert(Verschluesselt), "Geheim#1ü");
}

TEST_F(TransferServerWerte, AusAbschnittHubMitIhrenVorgaben)
{
    const QString Kennwort = DecryptWithKey("ftp-Kennwort", AccessScrambleKey());
    schreibe(pfad("Trambel.ini"), {"[Hub]", "Host=" + DecryptWithKey("https://hub.example:8443", AccessScrambleKey()),
                                   "FtpUser=stat0123", "FtpKennwort=" + Kennwort});
    IniDateiName = pfad("Trambel.ini");
    SetHubOrdnerEcht();
    SetTransferServerWerte();
    EXPECT_EQ(HubOrdner, "transfer.echt");
    EXPECT_EQ(ReplPfad, "/transfer.echt/replikation/");
    EXPECT_EQ(HubHost, "https://hub.example:8443");
    EXPECT_EQ(FtpUser, "stat0123");
    EXPECT_EQ(FtpKennwort, "ftp-Kennwort");
    EXPECT_EQ(FtpOrdner, "/ftp/incoming.echt/");
    EXPECT_EQ(FtpEingangOrdner, "../ftp/incoming.echt");
    // defaults: the same stored values
    EXPECT_EQ(ReplUser, "stat0123");
    EXPECT_EQ(ReplKennwort, "ftp-Kennwort");
    EXPECT_EQ(AbholHost, "https://hub.example:8443");
    EXPECT_EQ(AbholUser, "stat0123");
    EXPECT_EQ(AbholKennwort, "ftp-Kennwort");
    EXPECT_EQ(FtpHost, "hub.example:8443");
    EXPECT_EQ(PaketInfoHost, "https://hub.example:8443");

    schreibe(pfad("Trambel.ini"), {"[Hub]", "Host=hub.example", "AbholHost=abhol.example", "AbholUser=depot",
                                   "FtpHost=ftp.example:2121", "ReplUser=repl"});
    SetTransferServerWerte();
    EXPECT_EQ(AbholHost, "abhol.example");
    EXPECT_EQ(AbholUser, "depot");
    EXPECT_EQ(FtpHost, "ftp.example:2121");
    EXPECT_EQ(ReplUser, "repl");
    EXPECT_EQ(FtpUser, "");
}

TEST(TransferDateiNamen, CsvExportNameUndRoutenDateien)
{
    EXPECT_EQ(MakeCsvExportName(QDateTime(QDate(2026, 4, 3), QTime(7, 5, 9))), "2393020260403070509.csv");
    EXPECT_EQ(MakeCsvExportName(QDateTime(QDate(2026, 12, 31), QTime(23, 59, 58))), "2393020261231235958.csv");
    SetzeUhr(QDateTime(QDate(2025, 1, 2), QTime(3, 4, 5))); // the program's clock by default
    EXPECT_EQ(MakeCsvExportName(), "2393020250102030405.csv");
    SetzeUhr(QDateTime());

    const struct {
        const char *Name;
        bool Route;
    } Faelle[] = {
        {"route.csv", true},         {"ROUTE.CSV", true},           {"C:\\Update\\Route.csv.alt", true},
        {"/daten/update/route.zip", true}, {"route.ZIP", true},    {"xroute.csv", false},
        {"route.txt", false},        {"update/meine route.csv", false}, {"", false},
    };
    for (const auto &F : Faelle)
        EXPECT_EQ(IsRouteDatei(F.Name), F.Route) << F.Name;
}

TEST(TransferDateiNamen, HubAdressen)
{
    EXPECT_EQ(HubUrl("hub.example/transfer.echt/x.php"), "http://hub.example/transfer.echt/x.php");
    EXPECT_EQ(HubUrl("https://hub.example/x"), "https://hub.example/x");
    EXPECT_EQ(HubUrl("HTTP://hub.example/x"), "HTTP://hub.example/x");
    EXPECT_EQ(HostTeil("https://hub.example:8443/pfad"), "hub.example:8443");
    EXPECT_EQ(HostTeil("127.0.0.1:4711"), "127.0.0.1:4711");
}
