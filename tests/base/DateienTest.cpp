/*
 * Runs the file helpers against real files and folders: copying, deleting, sizes and dates, names,
 * the log and the file dialog. Each test gets its own temporary folder with quelle and ziel in it,
 * fills it through Schreibe and compares bytes through Lies. The copy helpers report through a
 * message string that is empty on success. The data folder and the temp subfolder outlive a test,
 * so the tests that set them reset them at their end.
 */
#include "base/NV_Dateien.h"
#include "base/NV_Div.h"
#include "platform/dialogs/DialogSeam.h"
#include "platform/sys/Folders.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

void Schreibe(const QString &pfad, const QByteArray &inhalt)
{
    QFile f(pfad);
    // A failed ASSERT leaves only this function; the calling test runs on. The file is closed when
    // f goes out of scope, so the content can be read back right after the call.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(inhalt);
}

// A missing file and an empty one both give an empty array, so a test that must tell them apart
// also has to check existence.
QByteArray Lies(const QString &pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class Dateien : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        // Both paths end in a slash because the tests append file names directly.
        quelle = tmp.path() + "/quelle/";
        ziel = tmp.path() + "/ziel/";
        QDir().mkpath(quelle);
        QDir().mkpath(ziel);
    }
    void TearDown() override
    {
        // The scripts capture locals of the test body by reference, so none may stay installed
        // once the body has ended. TearDown also runs after a failed ASSERT in the body.
        DialogSeam::SetScript(nullptr);
        DialogSeam::ClearShown();
    }
    QTemporaryDir tmp;
    QString quelle, ziel;
};

} // namespace

TEST_F(Dateien, CopyDateiSizesAndDate)
{
    const QDateTime alt(QDate(2021, 3, 4), QTime(10, 20, 30));
    // An empty file, exactly 4096 bytes, and 8199 bytes, which is two full blocks and a rest of 7.
    struct { const char *name; int groesse; } faelle[] = {{"leer.txt", 0}, {"block.bin", 4096}, {"mehr.bin", 2 * 4096 + 7}};
    for (const auto &f : faelle) {
        QByteArray inhalt(f.groesse, '\0');
        // Only the low byte of i * 7 is kept: 36 gives 252, 37 gives 259 and so 3. All 256 byte
        // values occur in the larger files, line ends and zeros included.
        for (int i = 0; i < f.groesse; ++i)
            inhalt[i] = char(i * 7);
        Schreibe(quelle + f.name, inhalt);
        ASSERT_TRUE(SetFileDates(quelle + f.name, alt, alt, alt));
        // Filled beforehand, so the check for an empty message proves that a successful copy
        // clears it.
        QString meldung = "alt";
        // The folders come without a closing slash here and with one in the other tests; both
        // forms must work.
        CopyDatei(tmp.path() + "/quelle", tmp.path() + "/ziel", f.name, meldung);
        EXPECT_EQ(meldung, QString()) << f.name;
        EXPECT_EQ(Lies(ziel + f.name), inhalt) << f.name;
        EXPECT_EQ(QFileInfo(ziel + f.name).lastModified(), alt) << f.name;
    }
    // Nothing but the targets is left in the target folder.
    EXPECT_EQ(QDir(ziel).entryList(QDir::Files | QDir::Hidden).size(), 3);
}

TEST_F(Dateien, CopyDateiFailuresLeaveNoPartialTarget)
{
    QString meldung;
    CopyDatei(quelle, ziel, "fehlt.txt", meldung);
    EXPECT_EQ(meldung, "Die Datei " + quelle + "fehlt.txt ist nicht vorhanden!");

    Schreibe(quelle + "a.txt", "neu");
    const QString keinOrdner = tmp.path() + "/gibtsnicht/";
    CopyDatei(quelle, keinOrdner, "a.txt", meldung);
    EXPECT_EQ(meldung, "Die Datei " + keinOrdner + "a.txt kann nicht angelegt werden!");
    EXPECT_FALSE(QFileInfo::exists(keinOrdner));

    // An existing target survives a copy that cannot be written.
    Schreibe(ziel + "a.txt", "bisher");
    // Only the folder loses its write permission, a.txt itself stays writable. A copy that wrote
    // straight into the old target would therefore succeed and break the checks below.
    QFile::setPermissions(ziel, QFile::ReadOwner | QFile::ExeOwner);
    if (!QFileInfo(ziel).isWritable()) { // root ignores the permission
        CopyDatei(quelle, ziel, "a.txt", meldung);
        EXPECT_EQ(meldung, "Die Datei " + ziel + "a.txt kann nicht angelegt werden!");
        EXPECT_EQ(Lies(ziel + "a.txt"), QByteArray("bisher"));
    }
    // Needed for the copy that follows, and for removing the temporary folder at the end.
    QFile::setPermissions(ziel, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    CopyDatei(quelle, ziel, "a.txt", meldung);
    EXPECT_EQ(meldung, QString());
    EXPECT_EQ(Lies(ziel + "a.txt"), QByteArray("neu"));
}

TEST_F(Dateien, CopyDateienAndMasks)
{
    QString meldung;
    // With 60 letters in the folder name the message has at least 97 characters, however short the
    // temporary path is, so the cut at 80 is certain to take effect.
    const QString langerOrdner = quelle + QString(60, 'x') + "/";
    QDir().mkpath(langerOrdner);
    CopyDateien(langerOrdner, ziel, "*.EXP", meldung);
    EXPECT_EQ(meldung, ("Die Datei " + langerOrdner + "*.EXP ist nicht vorhanden!").left(80));
    EXPECT_EQ(meldung.size(), 80);

    Schreibe(quelle + "eins.exp", "1");
    Schreibe(quelle + "ZWEI.EXP", "2");
    Schreibe(quelle + "drei.txt", "3");
    QDir().mkpath(quelle + "ordner.exp");
    CopyDateien(quelle, ziel, "*.EXP", meldung); // masks match ignoring case; folders are skipped
    EXPECT_EQ(meldung, QString());
    // QDir::Name without IgnoreCase sorts capitals first, hence ZWEI before eins.
    EXPECT_EQ(QDir(ziel).entryList(QDir::Files, QDir::Name), QStringList({"ZWEI.EXP", "eins.exp"}));

    // A folder among the matches stops LoescheDateien with false.
    EXPECT_FALSE(LoescheDateien(quelle, "*.exp"));
    EXPECT_TRUE(QFileInfo::exists(quelle + "ordner.exp"));
    EXPECT_TRUE(LoescheDateien(ziel, "*.*"));
    EXPECT_TRUE(QDir(ziel).isEmpty());
    // This one takes folder and mask as a single string.
    EXPECT_TRUE(DeleteFilesMask(quelle + "*.TXT"));
    EXPECT_FALSE(QFileInfo::exists(quelle + "drei.txt"));
    EXPECT_TRUE(QFileInfo::exists(quelle + "ordner.exp"));
}

TEST_F(Dateien, ExistenceSizesAndDates)
{
    Schreibe(quelle + "x.dat", "12345");
    EXPECT_TRUE(DateiVorhanden(quelle + "x.dat"));
    EXPECT_FALSE(DateiVorhanden(quelle));            // a folder is no file
    EXPECT_TRUE(VerzeichnisVorhanden(quelle));
    EXPECT_FALSE(VerzeichnisVorhanden(QString()));
    EXPECT_FALSE(VerzeichnisVorhanden(quelle + "x.dat"));
    EXPECT_EQ(DateiGroesse(quelle + "x.dat"), 5);
    // DateiGroesse gives 0 for a missing file, just as for an empty one; FileSizeOfName tells them
    // apart with -1.
    EXPECT_EQ(DateiGroesse(quelle + "fehlt"), 0);
    EXPECT_EQ(FileSizeOfName(quelle + "fehlt"), -1);
    EXPECT_EQ(FileSizeOfName(quelle + "x.dat"), 5);

    int alter = 0;
    DateiAlter(quelle + "fehlt", alter);
    EXPECT_EQ(alter, -1);
    const QDateTime dt(QDate(2020, 2, 29), QTime(23, 58, 44));
    // An age of 0 must not make an existing file look like a missing one, which is reported as -1.
    SetzeDateiAlter(quelle + "x.dat", 0);
    DateiAlter(quelle + "x.dat", alter);
    EXPECT_NE(alter, -1);
    ASSERT_TRUE(SetFileDates(quelle + "x.dat", QDateTime(), dt, dt));
    // The age read from x.dat is set on y.dat below; the date found there must equal dt, so the
    // way through the int loses nothing for this time.
    DateiAlter(quelle + "x.dat", alter);
    SetzeDateiAlter(quelle + "y", alter); // missing file: nothing happens
    Schreibe(quelle + "y.dat", "");
    SetzeDateiAlter(quelle + "y.dat", alter);
    EXPECT_EQ(QFileInfo(quelle + "y.dat").lastModified(), dt);

    EXPECT_TRUE(LoescheDatei(quelle + "x.dat"));
    EXPECT_FALSE(LoescheDatei(quelle + "x.dat"));
}

TEST_F(Dateien, NamesAndPaths)
{
    QString pfad, stamm, ext;
    // The stem ends at the first dot and the extension starts at the last one. The "tar" between
    // them is in neither part, so joining the three parts does not give the name back.
    SplitDateiName("C:\\Daten\\abc.tar.gz", pfad, stamm, ext);
    EXPECT_EQ(pfad, "C:\\Daten\\");
    EXPECT_EQ(stamm, "abc");
    EXPECT_EQ(ext, ".gz");
    SplitDateiName("/srv/x/Liste", pfad, stamm, ext);
    EXPECT_EQ(pfad, "/srv/x/");
    EXPECT_EQ(stamm, "Liste");
    EXPECT_EQ(ext, QString());
    EXPECT_EQ(DateiStammUpper("/a/trambel.exe"), "TRAMBEL");
    EXPECT_EQ(DateiNameUpper("/a/b.c.exe"), "B.EXE");
    // An empty path stays empty; a slash added to it would name the root folder.
    EXPECT_EQ(AddBackslash(QString()), QString());
    EXPECT_EQ(AddBackslash("/a"), "/a/");
    EXPECT_EQ(AddBackslash("/a/"), "/a/");
    EXPECT_EQ(ReplaceChar("a;b;c", ';', ','), "a,b,c");
    EXPECT_TRUE(ProgrammPfad().endsWith('/'));

    EXPECT_EQ(GetTempPfad(), TempVerzeichnis());
    // The closing backslash has to come out as a slash in the path.
    SetTempUnterverzeichnis("TRAMBEL\\");
    EXPECT_EQ(GetTempPfad(), TempVerzeichnis() + "TRAMBEL/");
    SetTempUnterverzeichnis(QString());
}

TEST_F(Dateien, DeleteDirTreeKeepsTreesWithFiles)
{
    QDir().mkpath(quelle + "a/b/c");
    QDir().mkpath(quelle + "a/d");
    Schreibe(quelle + "a/d/datei", "x");
    // One file deep in the tree is enough for false. The same call succeeds once only folders are
    // left, and fails again when the tree is gone.
    EXPECT_FALSE(DeleteDirTree(quelle + "a"));
    EXPECT_TRUE(QFileInfo::exists(quelle + "a/d/datei"));
    QFile::remove(quelle + "a/d/datei");
    EXPECT_TRUE(DeleteDirTree(quelle + "a"));
    EXPECT_FALSE(QFileInfo::exists(quelle + "a"));
    EXPECT_FALSE(DeleteDirTree(quelle + "a"));
}

TEST_F(Dateien, WriteLogAppendsLinesInOrder)
{
    Folders::SetDataFolder(tmp.path());
    const QString log = LogDateiPfad();
    EXPECT_EQ(QFileInfo(log).fileName(), LogDateiName());
    EXPECT_TRUE(LogDateiName().endsWith(".LOG"));
    EXPECT_TRUE(WriteLog("Anmeldung von Müller"));
    EXPECT_TRUE(WriteLog("zweite"));
    // Both lines end in CR LF, so splitting at LF leaves the CR on each and an empty third part.
    // The text is expected as UTF-8, with two bytes for the umlaut.
    const QList<QByteArray> zeilen = Lies(log).split('\n');
    ASSERT_EQ(zeilen.size(), 3);
    EXPECT_TRUE(zeilen[0].endsWith(": Anmeldung von M\xC3\xBCller\r"));
    EXPECT_TRUE(zeilen[1].endsWith(": zweite\r"));
    EXPECT_EQ(zeilen[2], QByteArray());
    // "dd.mm.yyyy hh:nn:ss: "
    EXPECT_TRUE(QDateTime::fromString(QString::fromLatin1(zeilen[1].left(19)), "dd.MM.yyyy hh:mm:ss").isValid());

    // A data folder that cannot be written: no exception, just false.
    Folders::SetDataFolder(tmp.path() + "/gibtsnicht/");
    EXPECT_FALSE(WriteLog("geht verloren"));
    Folders::SetDataFolder(QString());
    // Without a data folder the log path falls back to the temp folder.
    EXPECT_EQ(LogDateiPfad(), Folders::TempFolder() + LogDateiName());
}

TEST_F(Dateien, OpenSaveFileDlg)
{
    QStringList filter;
    bool warSpeichern = false;
    // The script answers in place of a user: it notes how the dialog was set up and then cancels,
    // which must leave name unchanged.
    DialogSeam::SetScript([&](QDialog *dlg, DialogSeam::DialogRecord &) {
        auto *fd = qobject_cast<QFileDialog *>(dlg);
        filter = fd->nameFilters();
        warSpeichern = fd->acceptMode() == QFileDialog::AcceptSave;
        return int(QDialog::Rejected);
    });
    QString name = "vorher.txt";
    EXPECT_FALSE(OpenSaveFileDlg(nullptr, "txt", "Textdateien|*.txt|Alle Dateien|*.*", tmp.path(), "Titel",
                                 name, false, false, true, true, true, false));
    EXPECT_EQ(name, "vorher.txt");
    EXPECT_TRUE(warSpeichern);
    // The mask *.* becomes a plain * for Qt, which also matches names without a dot.
    EXPECT_EQ(filter, QStringList({"Textdateien (*.txt)", "Alle Dateien (*)"}));
    ASSERT_FALSE(DialogSeam::Shown().isEmpty());
    EXPECT_EQ(DialogSeam::Shown().last().caption, "Titel");

    DialogSeam::SetScript([&](QDialog *, DialogSeam::DialogRecord &rec) {
        // The reply carries the chosen file, which must arrive in name once the dialog is
        // accepted.
        rec.reply = quelle + "gewaehlt.xls";
        return int(QDialog::Accepted);
    });
    EXPECT_TRUE(OpenSaveFileDlg(nullptr, "xls", "Excel Mappen|*.xls;*.xlsx", QString(), QString(), name,
                                true, true, true, true, true, false));
    EXPECT_EQ(name, quelle + "gewaehlt.xls");
    // Qt separates several masks of one filter by blanks, so the semicolon is replaced.
    EXPECT_EQ(DialogFilterListe("Excel Mappen|*.xls;*.xlsx"), QStringList({"Excel Mappen (*.xls *.xlsx)"}));
}
