// The spreadsheet export: the sheet and shared-strings XML of the written
// workbook against golden files, the footer's formulas and the file names.

#include "TestDb.h"
#include "base/NV_Excel.h"
#include "platform/db/Dataset.h"
#include "platform/dialogs/DialogSeam.h"
#include "platform/mappe/Mappe.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// One part of the workbook's ZIP.
QByteArray Teil(const QString &Datei, const QString &Name)
{
    QProcess P;
    P.start("unzip", {"-p", Datei, Name});
    P.waitForFinished(10000);
    return P.readAllStandardOutput();
}

QByteArray Golden(const QString &Name)
{
    QFile F(QStringLiteral(TRAMBEL_EXCEL_FIXTURES) + "/" + Name);
    return F.open(QIODevice::ReadOnly) ? F.readAll() : QByteArray("fehlt: " + Name.toUtf8());
}

class Geoeffnet : public QObject {
    Q_OBJECT
public:
    QList<QUrl> Urls;
public slots:
    void Oeffne(const QUrl &U) { Urls << U; }
};

} // namespace

class Excel : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        Exec("CREATE TABLE A (AuftrNr VARCHAR(20), Kunde VARCHAR(40), Betrag DOUBLE PRECISION, Pakete INTEGER)");
        QDesktopServices::setUrlHandler("file", &Offen, "Oeffne");
        DialogSeam::ClearShown();
        DialogSeam::AnswerWith({4, 4, 4});
    }
    void TearDown() override
    {
        QDesktopServices::unsetUrlHandler("file");
        DialogSeam::SetScript(nullptr);
        DbTest::TearDown();
    }
    void Zeilen(const QStringList &Werte)
    {
        for (const QString &W : Werte)
            Exec("INSERT INTO A VALUES (" + W + ")");
    }
    void Oeffne(TQuery &Q, const QString &Sql)
    {
        Q.SetDatabaseName(Dm->DatabaseTWName);
        Q.SQL().SetText(Sql);
        Q.Open();
    }
    QTemporaryDir Tmp;
    Geoeffnet Offen;
};


TEST_P(Excel, SheetAndStringsAsTheGoldenFiles)
{
    Zeilen({"'0123000001', 'Müller & Söhne', 1234.5, 2", "'0123000002', '<Hansen>', 10, 1",
            "'0123000003', NULL, NULL, 3"});
    TQuery Q;
    Oeffne(Q, "SELECT * FROM A ORDER BY AuftrNr");
    QString Datei;
    // more captions than fields; a format of 2 gives text
    ASSERT_TRUE(ExportToExcel("Unberechnete Aufträge", "Fehlende Rechungen",
                              {"Auftrag", "Kunde", "Betrag", "Pakete", "Bemerkung"}, Q, false, {2, 0, 4, 1},
                              {"Anzahl:", "", "ExFo2", "ExFo1"}, Tmp.filePath("Export"), &Datei));
    EXPECT_EQ(Datei, Tmp.filePath("Export/Fehlende Rechungen.xlsx"));
    EXPECT_TRUE(Q.Eof());
    ASSERT_EQ(DialogSeam::Shown().size(), 1);
    EXPECT_EQ(DialogSeam::Shown()[0].text, QString::fromUtf8("Excel-Mappe erstellt und gefüllt!"));
    ASSERT_EQ(Offen.Urls.size(), 1);
    EXPECT_EQ(Offen.Urls[0].toLocalFile(), Datei);
    EXPECT_EQ(Teil(Datei, "xl/worksheets/sheet1.xml"), Golden("sheet1.xml"));
    EXPECT_EQ(Teil(Datei, "xl/sharedStrings.xml"), Golden("sharedStrings.xml"));
    EXPECT_TRUE(Teil(Datei, "xl/workbook.xml").contains("name=\"Fehlende Rechungen\""));
    EXPECT_TRUE(Teil(Datei, "xl/styles.xml").contains(QString::fromUtf8("formatCode=\"#,##0.00 _€\"").toUtf8()));

    // the second export keeps the first file
    Q.First();
    ASSERT_TRUE(ExportToExcel("T", "Fehlende Rechungen", {"A"}, Q, true, {}, {}, Tmp.filePath("Export"), &Datei));
    EXPECT_EQ(Datei, Tmp.filePath("Export/Fehlende Rechungen (2).xlsx"));
    EXPECT_TRUE(QFile::exists(Tmp.filePath("Export/Fehlende Rechungen.xlsx")));
    // with the field names as headings
    EXPECT_TRUE(Teil(Datei, "xl/sharedStrings.xml").contains("<t>AuftrNr</t>"));
}

TEST_P(Excel, WithoutRowsTheFooterFollowsTheHeadingsWithZero)
{
    TQuery Q;
    Oeffne(Q, "SELECT * FROM A");
    QString Datei;
    ASSERT_TRUE(ExportToExcel("Leer", "Leer", {"Auftrag"}, Q, false, {1, 1, 4}, {"Anzahl:", "ExFo1", "ExFo2"},
                              Tmp.filePath("Export"), &Datei));
    const QByteArray Blatt = Teil(Datei, "xl/worksheets/sheet1.xml");
    EXPECT_TRUE(Blatt.contains("<row r=\"3\""));
    EXPECT_FALSE(Blatt.contains("<row r=\"4\""));
    EXPECT_FALSE(Blatt.contains("<f>"));
    EXPECT_TRUE(Blatt.contains("<c r=\"B3\" s=\"")) << Blatt.constData();
}

TEST_P(Excel, FailuresAreShownAndWriteNothing)
{
    TQuery Q;
    Oeffne(Q, "SELECT * FROM A");
    QFile(Tmp.filePath("Datei")).open(QIODevice::WriteOnly);
    EXPECT_FALSE(ExportToExcel("T", "Blatt", {"A"}, Q, false, {}, {}, Tmp.filePath("Datei/Export")));
    EXPECT_FALSE(ExportToExcel("T", "a/b", {"A"}, Q, false, {}, {}, Tmp.filePath("Export")));
    // what the spreadsheet refuses as a sheet's name: longer than 31 characters, apostrophes at its ends
    for (const QString &Name : {QString(32, QChar(0xe4)), QString("'Blatt"), QString("Blatt'")})
        EXPECT_FALSE(ExportToExcel("T", Name, {"A"}, Q, false, {}, {}, Tmp.filePath("Export"))) << Name.toStdString();
    ASSERT_EQ(DialogSeam::Shown().size(), 5);
    for (const auto &R : DialogSeam::Shown()) {
        EXPECT_TRUE(R.text.startsWith("Fehler beim Export nach Excel:\n")) << R.text.toStdString();
        EXPECT_EQ(R.buttons, QStringList({"Ab&bruch"}));
    }
    EXPECT_FALSE(QDir(Tmp.filePath("Export")).exists());
    EXPECT_TRUE(Offen.Urls.isEmpty());
    EXPECT_EQ(ExcelZahlformat(2), "@");
    EXPECT_EQ(ExcelZahlformat(5), QString::fromUtf8("#,##0.00 _€"));
    EXPECT_EQ(ExcelZahlformat(3), "0");

    // 31 characters are a sheet's name
    QString Datei;
    DialogSeam::ClearShown();
    ASSERT_TRUE(ExportToExcel("T", QString(31, QChar(0xe4)), {"A"}, Q, false, {}, {}, Tmp.filePath("Export"), &Datei));
    EXPECT_EQ(QFileInfo(Datei).fileName(), QString(31, QChar(0xe4)) + ".xlsx");
}

TEST(Mappe, WithoutReplacingAnExistingFileStays)
{
    QTemporaryDir Tmp;
    const QString Datei = Tmp.filePath("Blatt.xlsx");
    {
        QFile F(Datei);
        ASSERT_TRUE(F.open(QIODevice::WriteOnly));
        F.write("alt");
    }
    Mappe::TNeueMappe M("Blatt");
    M.Setze(1, 1, "neu");
    QString Fehler;
    bool Vorhanden = false;
    EXPECT_FALSE(M.Speichere(Datei, Fehler, false, &Vorhanden));
    EXPECT_TRUE(Vorhanden);
    QFile F(Datei);
    ASSERT_TRUE(F.open(QIODevice::ReadOnly));
    EXPECT_EQ(F.readAll(), "alt");
    F.close();
    // nothing of the attempt is left behind
    EXPECT_EQ(QDir(Tmp.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Blatt.xlsx"});

    EXPECT_TRUE(M.Speichere(Tmp.filePath("Neu.xlsx"), Fehler, false, &Vorhanden)) << Fehler.toStdString();
    EXPECT_FALSE(Vorhanden);
    EXPECT_EQ(QDir(Tmp.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"Blatt.xlsx", "Neu.xlsx"}));
    Mappe::TBlatt B;
    ASSERT_TRUE(Mappe::LiesErstesBlatt(Tmp.filePath("Neu.xlsx"), B, Fehler));
    EXPECT_EQ(B.Zelle(1, 1).toString(), "neu");
    // replacing is the default
    EXPECT_TRUE(M.Speichere(Datei, Fehler));
    ASSERT_TRUE(Mappe::LiesErstesBlatt(Datei, B, Fehler));
    EXPECT_EQ(B.Zelle(1, 1).toString(), "neu");
}

INSTANTIATE_DB_TEST_SUITE(Excel);

#include "ExcelTest.moc"
