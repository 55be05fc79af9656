// "Auswertung DerKurier" on SQLite and MariaDB, with invoice workbooks the
// test writes (.xls by python3-xlwt, .xlsx by libxlsxwriter) and the result
// read back with xlsx2csv: references and amounts, own prices, the order of
// the rows, and a second run that asks before it replaces the result.

#include "PartnerFensterFixture.h"

#include "platform/mappe/Mappe.h"
#include "shipping/UExcelDeKu.h"

#include <QFileInfo>
#include <QProcess>

namespace {

// One invoice line: the reference (column AL) and the amount (column N), each
// a text or a number.
struct TRechnungsZeile {
    QVariant Referenz, Betrag;
};

class ExcelDeKuTest : public PartnerTest {
protected:
    void SetUp() override
    {
        PartnerTest::SetUp();
        AltOeffnen = ControllingOeffnen;
        ControllingOeffnen = [this](const QString &Datei) {
            Geoeffnet << Datei;
            return true;
        };
    }
    void TearDown() override
    {
        ControllingOeffnen = AltOeffnen;
        PartnerTest::TearDown();
    }
    void Auftrag(int FaNr, const QString &Nr, double Hand, const QVariantMap &Betraege = {})
    {
        QVariantMap W{{"AuftrNr", Nr}, {"FaNr", FaNr}, {"HandPreis", Hand}};
        for (const char *F : {"GrundDM", "SonderDM", "GewichtDM", "TerminDM", "VSummeDM", "WarteDM", "SpaetDM", "RabattDM"})
            W.insert(F, Betraege.value(F, 0.0));
        Zeile("Vorgang", W);
    }
    // The workbook as the partner sends it: a heading in line 1, then the lines.
    QString Xls(const QString &Name, const QList<TRechnungsZeile> &Zeilen)
    {
        QString Py = "import xlwt, sys\nwb = xlwt.Workbook()\nws = wb.add_sheet('Rechnung')\n"
                     "ws.write(0, 13, 'Betrag')\nws.write(0, 37, 'Referenz')\n";
        auto Wert = [](const QVariant &V) {
            return V.typeId() == QMetaType::QString ? "'" + V.toString() + "'" : QString::number(V.toDouble());
        };
        for (int i = 0; i < Zeilen.size(); ++i) {
            if (!Zeilen[i].Referenz.isNull())
                Py += QString("ws.write(%1, 37, %2)\n").arg(i + 1).arg(Wert(Zeilen[i].Referenz));
            if (!Zeilen[i].Betrag.isNull())
                Py += QString("ws.write(%1, 13, %2)\n").arg(i + 1).arg(Wert(Zeilen[i].Betrag));
        }
        const QString Datei = Db->TempPath() + "/" + Name;
        Py += "wb.save(sys.argv[1])\n";
        QProcess P;
        P.start("/usr/bin/python3", {"-c", Py, Datei});
        EXPECT_TRUE(P.waitForFinished(30000));
        EXPECT_EQ(P.exitCode(), 0) << P.readAllStandardError().toStdString();
        return Datei;
    }
    QString Xlsx(const QString &Name, const QList<TRechnungsZeile> &Zeilen)
    {
        Mappe::TNeueMappe M("Tabelle1");
        M.Setze(1, 14, QString("Betrag"));
        M.Setze(1, 38, QString("Referenz"));
        for (int i = 0; i < Zeilen.size(); ++i) {
            if (!Zeilen[i].Referenz.isNull())
                M.Setze(i + 2, 38, Zeilen[i].Referenz);
            if (!Zeilen[i].Betrag.isNull())
                M.Setze(i + 2, 14, Zeilen[i].Betrag);
        }
        const QString Datei = Db->TempPath() + "/" + Name;
        QString Fehler;
        EXPECT_TRUE(M.Speichere(Datei, Fehler)) << Fehler.toStdString();
        return Datei;
    }
    // Runs the comparison on Datei, answering every question with Antwort.
    void Lauf(const QString &Datei, int Antwort = mrOk)
    {
        DialogSeam::SetScript([=](QDialog *, DialogSeam::DialogRecord &R) {
            if (R.kind == "OpenSaveFileDlg") {
                R.reply = Datei;
                return int(QDialog::Accepted);
            }
            return Antwort;
        });
        CompareDeKuRechnung();
    }
    // The result's sheets as xlsx2csv gives them.
    static QStringList Csv(const QString &Datei)
    {
        QProcess P;
        P.start("xlsx2csv", {"-a", Datei});
        EXPECT_TRUE(P.waitForFinished(30000));
        EXPECT_EQ(P.exitCode(), 0) << P.readAllStandardError().toStdString();
        return QString::fromUtf8(P.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    }
    QStringList Geoeffnet;
    std::function<bool(const QString &)> AltOeffnen;
};

const QList<TRechnungsZeile> Rechnung = {
    {QString("DE011234567890"), QString("1.234,56")}, // a text amount in the German format
    {QString("DE01500"), 17.5},                       // a number cell
    {QString("DE01400"), QString("abc")},             // no number: 0
    {QString("DE01500"), 99.0},                       // listed twice: the first line's amount
    {QString("DE01777"), 5.0},                        // no such order
    {QString("ABCD"), 1.0},                           // four characters: an empty number
    {QString("DE01300"), QString("12,5")},
    {QVariant(), 3.0},                                // column AL empty: the reading stops
    {QString("DE01301"), 1.0},
};

} // namespace

TEST(DeKuMappe, AmountsAndReferences)
{
    EXPECT_DOUBLE_EQ(DeKuBetrag(QString("1.234,56")), 1234.56);
    EXPECT_DOUBLE_EQ(DeKuBetrag(12.25), 12.25);
    EXPECT_DOUBLE_EQ(DeKuBetrag(QString("x")), 0);
    EXPECT_DOUBLE_EQ(DeKuBetrag(QVariant()), 0);
    EXPECT_EQ(DeKuAuftragsNr(QString("DE011234567890")), "1234567890");
    EXPECT_EQ(DeKuAuftragsNr(QString("ABCD")), "");
    EXPECT_EQ(DeKuAuftragsNr(1234567.0), "567");
    EXPECT_EQ(ControllingDatei("/daten/Jan.xls"), "/daten/Jan_Controlling.xlsx");
}

TEST_P(ExcelDeKuTest, TheComparisonListsEachOrderWithBothPrices)
{
    Auftrag(20, "1234567890", 25, {{"GrundDM", 99.0}});
    Auftrag(10, "500", -1, {{"GrundDM", 10.0}, {"SonderDM", 2.0}, {"RabattDM", 1.0}});
    Auftrag(10, "400", -1, {{"GrundDM", 3.0}, {"GewichtDM", 1.5}, {"TerminDM", 0.5}, {"VSummeDM", 1.0},
                            {"WarteDM", 0.25}, {"SpaetDM", 0.25}});
    Auftrag(10, "300", 7.5);
    Auftrag(10, "301", 1);
    for (const QString &Art : {QString("xls"), QString("xlsx")}) {
        SCOPED_TRACE(Art.toStdString());
        Geoeffnet.clear();
        const QString Datei = Art == "xls" ? Xls("rechnung.xls", Rechnung) : Xlsx("rechnung.xlsx", Rechnung);
        const QString Ziel = Db->TempPath() + "/rechnung_Controlling.xlsx";
        QFile::remove(Ziel);
        Lauf(Datei);
        ASSERT_EQ(Geoeffnet, QStringList({Ziel})) << Meldungen().join("\n").toStdString();
        EXPECT_EQ(Csv(Ziel), QStringList({"-------- 1 - DeKu Controlling", "Kunde,Auftrag,Preis DeKu,Preis TW",
                                          "10,300,12.5,7.5", "10,400,0,6.5", "10,500,17.5,11",
                                          "20,1234567890,1234.56,25"}))
            << "sorted by customer and order; the line after the empty reference is not read";
        QProcess Stile;
        Stile.start("unzip", {"-p", Ziel, "xl/styles.xml"});
        ASSERT_TRUE(Stile.waitForFinished(30000));
        EXPECT_TRUE(QString::fromUtf8(Stile.readAllStandardOutput()).contains("formatCode=\"#,##0.00 _€\""));
    }
}

TEST_P(ExcelDeKuTest, ASecondRunAsksBeforeItReplaces)
{
    Auftrag(10, "500", 4);
    const QString Datei = Xls("Jan.xls", {{QString("DE01500"), 1.0}});
    const QString Ziel = Db->TempPath() + "/Jan_Controlling.xlsx";
    Lauf(Datei);
    ASSERT_TRUE(QFileInfo::exists(Ziel));
    const QByteArray Erste = LiesTestDatei(Ziel);
    Exec("UPDATE Vorgang SET HandPreis = 8");
    DialogSeam::ClearShown();
    Geoeffnet.clear();
    Lauf(Datei, mrNo);
    EXPECT_EQ(Meldungen(), QStringList({"Die Datei " + Ziel + " ist bereits vorhanden.\nMöchten Sie sie ersetzen ?"}));
    EXPECT_EQ(LiesTestDatei(Ziel), Erste) << "refused: the result stays as it was";
    EXPECT_TRUE(Geoeffnet.isEmpty());
    Lauf(Datei, mrYes);
    EXPECT_EQ(Csv(Ziel).last(), QString("10,500,1,8"));
    EXPECT_EQ(Geoeffnet, QStringList({Ziel}));
    EXPECT_EQ(QDir(Db->TempPath()).entryList({".Jan_Controlling*"}, QDir::Files | QDir::Hidden).size(), 0)
        << "no temporary file is left";
}

TEST_P(ExcelDeKuTest, NothingToCompareWritesNothing)
{
    struct Fall {
        const char *Name;
        QList<TRechnungsZeile> Zeilen;
    } Faelle[] = {
        {"line 2 has no reference", {{QVariant(), 1.0}, {QString("DE01500"), 1.0}}},
        {"no order matches", {{QString("DE01999"), 1.0}}},
    };
    Auftrag(10, "500", 4);
    for (const Fall &F : Faelle) {
        SCOPED_TRACE(F.Name);
        DialogSeam::ClearShown();
        Lauf(Xls("leer.xls", F.Zeilen));
        EXPECT_FALSE(QFileInfo::exists(Db->TempPath() + "/leer_Controlling.xlsx"));
        EXPECT_TRUE(Meldungen().isEmpty());
        EXPECT_TRUE(Geoeffnet.isEmpty());
    }
}

TEST_P(ExcelDeKuTest, AFileThatIsNoWorkbookIsReported)
{
    SchreibeTestDatei(Db->TempPath() + "/kaputt.xls", "keine Mappe\r\n");
    Lauf(Db->TempPath() + "/kaputt.xls");
    ASSERT_EQ(Meldungen().size(), 1);
    EXPECT_TRUE(Meldungen().first().startsWith("Fehler beim Auslesen der Excel-Mappe:\nDie Mappe "));
    EXPECT_TRUE(Geoeffnet.isEmpty());
}

INSTANTIATE_DB_TEST_SUITE(ExcelDeKuTest);
