// The export files: fields and lines in Windows-1252, a file written anew that
// replaces its predecessor only when complete, and appends of several writers
// at once that lose nothing.

#include "TestHilfen.h"

#include "shipping/ExportDatei.h"
#include "shipping/MeldungExport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace {

// A file that cannot be opened gives empty bytes, so a missing file and an empty one look alike
// here. Tests that care about the difference also look at the folder listing or at QFile::exists.
QByteArray Inhalt(const QString &Datei)
{
    QFile f(Datei);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// An existing file is emptied first. The data is on disk when the helper returns, because the
// destructor of f closes the file. A failed ASSERT leaves only this helper, not the test that
// called it.
void Schreibe(const QString &Datei, const QByteArray &Daten)
{
    QFile f(Datei);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(Daten);
}

// Each test gets a fresh folder that is removed with the fixture, so comparing the whole listing
// with one expected name also shows a leftover file.
class ExportDateiTest : public ::testing::Test {
protected:
    QTemporaryDir Dir{TestTempRoot() + "/export-XXXXXX"};
    QString Pfad(const QString &Name) const { return Dir.path() + "/" + Name; }
    QStringList Dateien() const { return QDir(Dir.path()).entryList(QDir::Files, QDir::Name); }
};

} // namespace

TEST(ExportZeile, FieldsKeepTheirRecordTogether)
{
    // The semicolon separates fields and a line break ends the record, so neither may survive
    // inside a field. CR LF counts as one break and gives one blank, as does a lone LF or CR, even
    // at the end of the text.
    EXPECT_EQ(ExpFeld("Hauptstraße 1; Hof"), "Hauptstraße 1, Hof");
    EXPECT_EQ(ExpFeld("Zeile 1\r\nZeile 2\nZeile 3\r"), "Zeile 1 Zeile 2 Zeile 3 ");
    // The raw variant folds line breaks in the same way but keeps the semicolon.
    EXPECT_EQ(ExpFeldRoh("Tor 2; klingeln\r\nhinten"), "Tor 2; klingeln hinten");
    // Windows-1252 with CR LF; what the code page lacks becomes "?"
    EXPECT_EQ(ExpZeile({"Müller", "€ 5", "Ł"}, false), QByteArray("M\xFCller;\x80 5;?\r\n"));
    // With true a separator also follows the last field: "a" and the empty field give "a;", then
    // one more ";" closes the record.
    EXPECT_EQ(ExpZeile({"a", ""}, true), QByteArray("a;;\r\n"));
    // A time in ISO order is turned into day, month, year. One that already has that order passes
    // unchanged, and an empty one stays empty.
    EXPECT_EQ(TMeldungExport::ScanZeitText("2015-03-05 18:30:00"), "05.03.2015 18:30:00");
    EXPECT_EQ(TMeldungExport::ScanZeitText("05.03.2015 18:30:00"), "05.03.2015 18:30:00");
    EXPECT_EQ(TMeldungExport::ScanZeitText(""), "");
}

TEST_F(ExportDateiTest, ANewFileReplacesItsPredecessorOnlyWhenComplete)
{
    const QString Datei = Pfad("0503150007.EXP");
    Schreibe(Datei, "alt\r\n");
    int Code = 0;
    {
        // not taken over: the earlier file stays and no temporary file is left
        TNeueExportDatei D(Datei);
        // The inner block matters: D is destroyed at its end without Uebernimm, and that is what
        // has to discard the new lines.
        ASSERT_TRUE(D.Oeffne(Code));
        ASSERT_TRUE(D.Schreibe("neu\r\n", Code));
        // Even after a successful Schreibe the target name still holds the old content, so a
        // reader never meets a half-written file.
        EXPECT_EQ(Inhalt(Datei), "alt\r\n");
    }
    EXPECT_EQ(Inhalt(Datei), "alt\r\n");
    EXPECT_EQ(Dateien(), QStringList{"0503150007.EXP"});
    {
        TNeueExportDatei D(Datei);
        ASSERT_TRUE(D.Oeffne(Code));
        ASSERT_TRUE(D.Schreibe("neu\r\n", Code));
        ASSERT_TRUE(D.Uebernimm(Code));
    }
    EXPECT_EQ(Inhalt(Datei), "neu\r\n");
    {
        // without a line no file of that name is left
        TNeueExportDatei D(Datei);
        ASSERT_TRUE(D.Oeffne(Code));
        // Uebernimm succeeds though nothing was written, and it removes the "neu" file of the
        // block before instead of leaving outdated lines to be sent.
        ASSERT_TRUE(D.Uebernimm(Code));
    }
    EXPECT_TRUE(Dateien().isEmpty());

    // The folder does not exist, so the failure already shows in Oeffne and the reason comes back
    // in Code.
    TNeueExportDatei Fehlt(Pfad("fehlt/0503150007.EXP"));
    EXPECT_FALSE(Fehlt.Oeffne(Code));
    EXPECT_NE(Code, 0);
}

TEST_F(ExportDateiTest, AppendsAddToTheFileWholeOrNotAtAll)
{
    const QString Datei = Pfad("0503150007.RET");
    int Code = 0;
    // The first append creates the file; the second must keep the line that is already there.
    ASSERT_TRUE(HaengeAnDatei(Datei, "1\r\n", Code));
    ASSERT_TRUE(HaengeAnDatei(Datei, "2\r\n", Code));
    EXPECT_EQ(Inhalt(Datei), "1\r\n2\r\n");
    EXPECT_EQ(Dateien(), QStringList{"0503150007.RET"});
    EXPECT_FALSE(HaengeAnDatei(Pfad("fehlt/0503150007.RET"), "x\r\n", Code));
    EXPECT_NE(Code, 0);
    EXPECT_FALSE(QFile::exists(Pfad("fehlt/0503150007.RET")));
}

// The files hold customers' names and addresses: readable by their owner only,
// also where an earlier file of that name was readable by all.
TEST_F(ExportDateiTest, FilesAreReadableByTheirOwnerOnly)
{
    const auto NurEigentuemer = [](const QString &Datei) {
        const QFileDevice::Permissions Andere = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                                QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                                QFileDevice::WriteOther | QFileDevice::ExeOther;
        // Existence is asked first because a missing file reports no permissions at all and would
        // pass the mask test.
        return QFile::exists(Datei) && (QFileInfo(Datei).permissions() & Andere) == QFileDevice::Permissions();
    };
    const auto FuerAlle = [](const QString &Datei) {
        Schreibe(Datei, "alt\r\n");
        QFile::setPermissions(Datei, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                         QFileDevice::ReadOther);
    };
    int Code = 0;
    // Both files are removed at the start of each round, so the second does not begin with the
    // owner-only files of the first.
    for (const bool Vorher : {false, true}) {
        SCOPED_TRACE(Vorher ? "an earlier file readable by all" : "a new file");
        const QString Exp = Pfad("0503150007.EXP"), Ret = Pfad("0503150007.RET");
        QFile::remove(Exp);
        QFile::remove(Ret);
        if (Vorher) {
            FuerAlle(Exp);
            FuerAlle(Ret);
        }
        TNeueExportDatei D(Exp);
        ASSERT_TRUE(D.Oeffne(Code));
        ASSERT_TRUE(D.Schreibe("neu\r\n", Code));
        ASSERT_TRUE(D.Uebernimm(Code));
        EXPECT_TRUE(NurEigentuemer(Exp));
        // In the second round this appends to a file that group and others could read, so the
        // append has to narrow the rights of existing content too.
        ASSERT_TRUE(HaengeAnDatei(Ret, "1\r\n", Code));
        EXPECT_TRUE(NurEigentuemer(Ret));
    }
}

TEST_F(ExportDateiTest, WritersAppendingAtOnceLoseNoLine)
{
    const QString Datei = Pfad("0503150007.RET");
    constexpr int Schreiber = 6, Zeilen = 25;
    std::vector<std::thread> T;
    // Each thread counts failures in its own slot, so no lock is needed. The slots are read only
    // after all threads have been joined.
    std::vector<int> Fehler(Schreiber, 0);
    for (int s = 0; s < Schreiber; ++s)
        T.emplace_back([&, s] {
            for (int z = 0; z < Zeilen; ++z) {
                int Code = 0;
                // The line names writer and counter, for example "3;17", so all 6 * 25 = 150 lines
                // differ and any lost one can be noticed.
                if (!HaengeAnDatei(Datei, QStringLiteral("%1;%2\r\n").arg(s).arg(z).toLatin1(), Code))
                    ++Fehler[size_t(s)];
            }
        });
    for (auto &t : T)
        t.join();
    for (int f : Fehler)
        EXPECT_EQ(f, 0);
    QList<QByteArray> Liste = Inhalt(Datei).split('\n');
    // Every line ends with LF, so the split leaves an empty piece at the end. Anything else there
    // would be a line cut short.
    ASSERT_EQ(Liste.takeLast(), QByteArray());
    QSet<QByteArray> Gesehen;
    for (const QByteArray &z : Liste) {
        EXPECT_TRUE(z.endsWith('\r'));
        Gesehen.insert(z);
    }
    // The list size shows lost or additional lines. The set size shows a line written twice that
    // would make up for a lost one in the plain count.
    EXPECT_EQ(Liste.size(), Schreiber * Zeilen);
    EXPECT_EQ(Gesehen.size(), Schreiber * Zeilen);
    EXPECT_EQ(Dateien(), QStringList{"0503150007.RET"});
}
