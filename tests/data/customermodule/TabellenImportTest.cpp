// The table import of the files waiting in the inbound folder from the hub:
// archives first, then the table files; station lists to the station import,
// other tables to the Paradox import; the first failing file ends the run.

#include "../PdxDateien.h"
#include "../masterdata/NetzStationenFixture.h"
#include "data/DMFenster.h"
#include "platform/zip/Zip.h"

#include <QDir>

using namespace NetzStationenTest;

namespace {

class TabellenImportTest : public NetzStationenFixture {
protected:
    void SetUp() override
    {
        NetzStationenFixture::SetUp();
        Exec("CREATE TABLE NETZSTATION (StatNr INTEGER, Name VARCHAR(40), PLZVon VARCHAR(10), Gewicht DOUBLE PRECISION, "
             "Gueltig DATETIME, Aktiv SMALLINT, ReplId INTEGER, SubModId INTEGER, KdModId INTEGER)");
        AltOrdner = FromServerDir;
        FromServerDir = Db->TempPath() + "/FromServer/";
        ASSERT_TRUE(QDir().mkpath(FromServerDir));
    }
    void TearDown() override
    {
        NetzStationenImport = nullptr;
        FromServerDir = AltOrdner;
        NetzStationenFixture::TearDown();
    }
    void Liste(const QString &Pfad, const QList<QByteArray> &Zeilen)
    {
        QFile F(Pfad);
        ASSERT_TRUE(F.open(QIODevice::WriteOnly));
        for (const QByteArray &Z : Zeilen)
            F.write(Z + "\r\n");
    }
    QStringList Dateien() const { return QDir(FromServerDir).entryList(QDir::Files, QDir::Name); }
    QString AltOrdner;
};

TEST_P(TabellenImportTest, ArchivesFirstThenTablesAndTheFirstFailureEndsTheRun)
{
    // an archive with a station list, a Paradox table and two station lists
    const QString Packen = Db->TempPath() + "/STATION.DB";
    Liste(Packen, {ZeileAus(Felder(12, "Zwoelf")), ZeileAus(Felder(13, "Dreizehn"))});
    QString Fehler;
    ASSERT_TRUE(Zip::ErstelleArchiv(FromServerDir + "Station.zip", {{Packen, "STATION.DB"}}, ZipPasswort, Fehler))
        << Fehler.toStdString();
    SchreibeNetzStation(FromServerDir + "NETZSTATION.DB", 1252);
    Liste(FromServerDir + "STATION_B.DB", {ZeileAus(Felder(20, "Zwanzig"))});
    Liste(FromServerDir + "STATION_C.DB", {ZeileAus(Felder(30, "Dreissig"))});

    QStringList Aufrufe;
    NetzStationenImport = [&](const QString &Datei, bool AutoStart, bool Automatisch) {
        EXPECT_FALSE(AutoStart);
        EXPECT_FALSE(Automatisch);
        const QString Name = QFileInfo(Datei).fileName();
        Aufrufe << Name + (QFile::exists(FromServerDir + "NETZSTATION.DB") ? " vor NETZSTATION" : "");
        if (Name == "STATION_B.DB")
            return false;
        this->Datei = Datei;
        return Importiere() == NetzStationen::TErgebnis::Erfolg;
    };
    EXPECT_FALSE(Dm->TabellenImport1());
    EXPECT_EQ(Aufrufe, (QStringList{"STATION.DB vor NETZSTATION", "STATION_B.DB"}));
    EXPECT_EQ(Dateien(), (QStringList{"STATION_B.DB", "STATION_C.DB"}));
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Station").toInt(), 2);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM NETZSTATION").toInt(), 3);

    // once the failing file is gone, the rest goes in
    ASSERT_TRUE(QFile::remove(FromServerDir + "STATION_B.DB"));
    EXPECT_TRUE(Dm->TabellenImport1());
    EXPECT_TRUE(Dateien().isEmpty());
    EXPECT_EQ(Scalar("SELECT StatNr FROM Station").toInt(), 30);
}

TEST_P(TabellenImportTest, AnArchiveThatCannotBeOpenedStaysAndEndsTheRun)
{
    SchreibeTestDatei(FromServerDir + "KAPUTT.ZIP", "kein Archiv");
    SchreibeNetzStation(FromServerDir + "NETZSTATION.DB", 1252);
    EXPECT_FALSE(Dm->TabellenImport1());
    EXPECT_EQ(Dateien(), (QStringList{"KAPUTT.ZIP", "NETZSTATION.DB"}));
    ASSERT_EQ(DialogSeam::Shown().size(), 1);
    EXPECT_TRUE(DialogSeam::Shown()[0].text.startsWith("Das Archiv \"KAPUTT.ZIP\" kann nicht entpackt werden"));
    // unset, a station list is refused with a message and stays
    ASSERT_TRUE(QFile::remove(FromServerDir + "KAPUTT.ZIP"));
    Liste(FromServerDir + "STATION.DB", {ZeileAus(Felder(12, "Zwoelf"))});
    EXPECT_FALSE(Dm->TabellenImport1());
    EXPECT_EQ(Dateien(), QStringList{"STATION.DB"});
    EXPECT_TRUE(DialogSeam::Shown().last().text.contains(QString::fromUtf8("nicht verfügbar")));
}

INSTANTIATE_DB_TEST_SUITE(TabellenImportTest);

} // namespace
