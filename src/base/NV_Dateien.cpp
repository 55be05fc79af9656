/*
 * Gives the program its file handling: existence tests, sizes, packed time stamps, copying,
 * deletion by mask, the log and the file dialog. Paths go through Nativ before they reach Qt, and
 * masks go through TrenneMaske and Treffer, which turn a path with a mask into a folder and sorted
 * bare names. CopyDateien feeds those names to CopyDatei one by one, while LoescheDateien hands
 * them to LoescheDatei. The older functions report trouble through Meldung, false, 0 or -1 and
 * never throw on their own. The shared state is the temp sub-folder, which SetTempUnterverzeichnis
 * must set before GetTempPfad can include it, and the log name, fixed on first use.
 */
#include "base/NV_Dateien.h"

#include "base/NV_Datum.h"
#include "base/NV_Div.h"
#include "platform/dialogs/DialogSeam.h"
#include "platform/sys/Folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <sys/file.h>

namespace {

// Kept with its trailing separator so that a file name can be appended to GetTempPfad directly.
// While it is empty, GetTempPfad yields the temp folder itself.
QString g_tempUnterverzeichnis;

QString Nativ(const QString &Pfad)
{
    return Folders::NativePath(Pfad);
}

bool EndetMitTrenner(const QString &Pfad)
{
    return Pfad.endsWith(QLatin1Char('/')) || Pfad.endsWith(QLatin1Char('\\'));
}

// Windows masks: "*.*" means every file.
QString QtMaske(const QString &Maske)
{
    return Maske == QLatin1String("*.*") ? QStringLiteral("*") : Maske;
}

// Splits "folder/mask" into the folder and the mask.
void TrenneMaske(const QString &PfadMaske, QString &Ordner, QString &Maske)
{
    const QString p = Nativ(PfadMaske);
    const qsizetype pos = p.lastIndexOf(QLatin1Char('/'));
    Ordner = pos >= 0 ? p.left(pos + 1) : QStringLiteral("./");
    Maske = QtMaske(p.mid(pos + 1));
}

QStringList Treffer(const QString &Ordner, const QString &Maske, QDir::Filters Filter)
{
    QDir dir(Ordner);
    if (!dir.exists())
        return {};
    // The result holds names without the folder, so callers must put Ordner in front. Hidden
    // entries count as matches, and without QDir::CaseSensitive a mask "*.txt" also finds "A.TXT".
    // Leaving out "." and ".." keeps the delete loops from meeting the folder itself.
    return dir.entryList(QStringList{Maske}, Filter | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                         QDir::Name);
}

// Packs a local date-time into 32 bits: 7 bits year since 1980, 4 month, 5 day, then 5 hour, 6
// minute, 5 for seconds halved. 15.03.2024 10:30:20 gives (44 << 9) + (3 << 5) + 15 = 22639 for
// the date and 20480 + 960 + 10 = 21450 for the time. Odd seconds are rounded down.
int PackeDatum(const QDateTime &dt)
{
    const QDate d = dt.date();
    const QTime t = dt.time();
    // Seven bits hold 0 to 127, so years outside 1980 to 2107 are clamped rather than spilling
    // into other fields. From 2044 on the top bit is set and the packed int is negative, so
    // callers must compare with -1 and not test for "less than 0".
    const int jahr = std::clamp(d.year(), 1980, 2107) - 1980;
    const unsigned datum = (unsigned(jahr) << 9) | (unsigned(d.month()) << 5) | unsigned(d.day());
    const unsigned zeit = (unsigned(t.hour()) << 11) | (unsigned(t.minute()) << 5) | unsigned(t.second() / 2);
    return static_cast<int>((datum << 16) | zeit);
}

QDateTime EntpackeDatum(int Alter)
{
    // Shifting as unsigned keeps the sign bit of a negative value out of the year. The missing
    // marker -1 unpacks to month 15, which makes an invalid date, so it cannot be mistaken for a
    // real one.
    const unsigned u = static_cast<unsigned>(Alter);
    const unsigned datum = u >> 16, zeit = u & 0xFFFF;
    const QDate d(int(datum >> 9) + 1980, int((datum >> 5) & 0x0F), int(datum & 0x1F));
    const QTime t(int(zeit >> 11), int((zeit >> 5) & 0x3F), int((zeit & 0x1F) * 2));
    return QDateTime(d, t);
}

} // namespace

// ---- older family ---------------------------------------------------------

void DateiAlter(const QString &Name, int &Alter)
{
    const QFileInfo info(Nativ(Name));
    // A folder counts as missing here, just like a name that does not exist.
    Alter = (info.exists() && info.isFile()) ? PackeDatum(info.lastModified()) : -1;
}

void SetzeDateiAlter(const QString &Name, int Alter)
{
    QFile f(Nativ(Name));
    const QDateTime dt = EntpackeDatum(Alter);
    // An Alter of -1 or 0 unpacks to no valid date and is dropped before the file is opened.
    // setFileTime works on an open file only, hence the open for a mere change of date.
    if (!dt.isValid() || !f.open(QIODevice::ReadWrite))
        return;
    f.setFileTime(dt, QFileDevice::FileModificationTime);
}

// Cuts at the last separator of either kind; the stem ends at the first dot and the extension
// starts, dot included, at the last one. "a/b.tar.gz" gives "a/", "b" and ".gz". The outputs must
// be other strings than Name, because Pfad is assigned before Name is read again.
void SplitDateiName(const QString &Name, QString &Pfad, QString &Stamm, QString &Ext)
{
    // Without a separator both searches give -1, so the path becomes left(0), which is empty, and
    // the name starts at 0.
    const qsizetype pos = std::max(Name.lastIndexOf(QLatin1Char('/')), Name.lastIndexOf(QLatin1Char('\\')));
    Pfad = Name.left(pos + 1);
    const QString name = Name.mid(pos + 1);
    const qsizetype erster = name.indexOf(QLatin1Char('.'));
    const qsizetype letzter = name.lastIndexOf(QLatin1Char('.'));
    Stamm = erster >= 0 ? name.left(erster) : name;
    Ext = letzter >= 0 ? name.mid(letzter) : QString();
}

QString DateiStammUpper(const QString &Name)
{
    QString p, s, e;
    SplitDateiName(Name, p, s, e);
    return s.toUpper();
}

QString DateiNameUpper(const QString &Name)
{
    QString p, s, e;
    SplitDateiName(Name, p, s, e);
    return (s + e).toUpper();
}

QString ProgrammPfad()
{
    return Folders::ProgramFolder();
}

QString AddBackslash(const QString &Pfad)
{
    // An empty path stays empty, since adding '/' would turn "current folder" into the root. A
    // trailing '\' is accepted as it is, and the rest of the path is not converted.
    if (Pfad.isEmpty() || EndetMitTrenner(Pfad))
        return Pfad;
    return Pfad + QLatin1Char('/');
}

bool DateiVorhanden(const QString &Name)
{
    if (Name.isEmpty())
        return false;
    QFile f(Nativ(Name));
    if (!QFileInfo(f).isFile())
        return false;
    // Opening the file is part of the test: one that exists but cannot be read counts as not
    // present, and LoescheDatei and CopyDatei follow that answer.
    return f.open(QIODevice::ReadOnly);
}

bool VerzeichnisVorhanden(const QString &Pfad)
{
    if (Pfad.isEmpty())
        return false;
    QString p = Nativ(Pfad);
    // The size test keeps the root "/" from being chopped to an empty path.
    if (p.size() > 1 && p.endsWith(QLatin1Char('/')))
        p.chop(1);
    const QFileInfo info(p);
    // For a folder the execute permission means it may be entered, so a folder closed to the user
    // is reported as missing.
    return info.isDir() && info.isExecutable();
}

bool LoescheDatei(const QString &Name)
{
    if (!DateiVorhanden(Name))
        return false;
    return QFile::remove(Nativ(Name));
}

bool LoescheDateien(const QString &Pfad, const QString &Maske)
{
    QString ordner, maske;
    // Both parts are simply strung together, so Pfad must already end in a separator; "a/b" with
    // "*.txt" would search "a/" for "b*.txt".
    TrenneMaske(Pfad + Maske, ordner, maske);
    // The folder is listed again after each deletion and the first name is taken until nothing
    // matches, so an empty or missing folder gives true. Returning on the first failure is what
    // ends the loop when an entry cannot be removed. A matching folder is such an entry, because
    // LoescheDatei accepts files only. Files removed before that stay removed.
    for (;;) {
        const QStringList gefunden = Treffer(ordner, maske, QDir::AllEntries);
        if (gefunden.isEmpty())
            return true;
        if (!LoescheDatei(ordner + gefunden.first()))
            return false;
    }
}

void CopyDatei(QString QuellVerz, QString ZielVerz, const QString &Datei, QString &Meldung)
{
    Meldung.clear();
    // With an empty Datei the two folder arguments are taken as complete file names, so they must
    // not get a separator.
    if (!Datei.isEmpty()) {
        QuellVerz = AddBackslash(QuellVerz);
        ZielVerz = AddBackslash(ZielVerz);
    }
    const QString quelle = QuellVerz + Datei;
    const QString ziel = ZielVerz + Datei;
    if (!DateiVorhanden(quelle)) {
        Meldung = QStringLiteral("Die Datei ") + quelle + QStringLiteral(" ist nicht vorhanden!");
        return;
    }
    // Read before copying and applied at the very end, because writing the target gives it the
    // current time.
    const QDateTime alter = QFileInfo(Nativ(quelle)).lastModified();
    QFile q(Nativ(quelle));
    if (!q.open(QIODevice::ReadOnly)) {
        Meldung = QStringLiteral("Die Datei ") + quelle + QStringLiteral(" kann nicht geöffnet werden!");
        return;
    }
    // The target is written under a temporary name beside it and renamed when complete.
    QSaveFile z(Nativ(ziel));
    if (!z.open(QIODevice::WriteOnly)) {
        Meldung = QStringLiteral("Die Datei ") + ziel + QStringLiteral(" kann nicht angelegt werden!");
        return;
    }
    // blocks of 4096 bytes, then the rest
    constexpr qint64 Block = 4096;
    // The size is fixed here: 10000 bytes make 2 blocks and a rest of 1808. A source that shrinks
    // meanwhile ends in the read error below, and bytes appended later are not copied.
    const qint64 groesse = q.size();
    const qint64 bloecke = groesse / Block;
    const qint64 rest = groesse % Block;
    QByteArray puffer;
    auto kopiere = [&](qint64 n) {
        puffer = q.read(n);
        if (puffer.size() != n) {
            Meldung = QStringLiteral("Die Datei ") + quelle + QStringLiteral(" kann nicht gelesen werden!");
            return false;
        }
        if (z.write(puffer) != n) {
            Meldung = QStringLiteral("Die Datei ") + ziel + QStringLiteral(" kann nicht geschrieben werden!");
            return false;
        }
        return true;
    };
    for (qint64 i = 0; i < bloecke; ++i) {
        if (!kopiere(Block)) {
            // Dropping the temporary file leaves an already existing target with its former
            // content.
            z.cancelWriting();
            return;
        }
    }
    if (rest > 0 && !kopiere(rest)) {
        z.cancelWriting();
        return;
    }
    q.close();
    // Buffered data is flushed and the rename done here, so a full disk may show up only now;
    // success must not be assumed before this point.
    if (!z.commit()) {
        Meldung = QStringLiteral("Die Datei ") + ziel + QStringLiteral(" kann nicht geschrieben werden!");
        return;
    }
    QFile fertig(Nativ(ziel));
    // A time stamp that cannot be set leaves Meldung empty, since the content has been copied
    // completely.
    if (alter.isValid() && fertig.open(QIODevice::ReadWrite))
        fertig.setFileTime(alter, QFileDevice::FileModificationTime);
}

void CopyDateien(const QString &QuellVerz, const QString &ZielVerz, const QString &Maske, QString &Meldung)
{
    Meldung.clear();
    QString ordner, maske;
    // As in LoescheDateien, QuellVerz must bring its own trailing separator for the mask search,
    // although CopyDatei would add one.
    TrenneMaske(QuellVerz + Maske, ordner, maske);
    const QStringList gefunden = Treffer(ordner, maske, QDir::AllEntries);
    if (gefunden.isEmpty()) {
        Meldung = (QStringLiteral("Die Datei ") + QuellVerz + Maske + QStringLiteral(" ist nicht vorhanden!")).left(80);
        return;
    }
    for (const QString &name : gefunden) {
        // Sub-folders are passed over, so a mask that matches nothing but folders copies nothing
        // and leaves Meldung empty.
        if (QFileInfo(ordner + name).isDir())
            continue;
        // CopyDatei clears Meldung at its start, so text found afterwards belongs to this file.
        // The first failure ends the run, and files copied earlier stay in the target.
        CopyDatei(QuellVerz, ZielVerz, name, Meldung);
        if (!Meldung.isEmpty())
            return;
    }
}

int DateiGroesse(const QString &Name)
{
    QFile f(Nativ(Name));
    // A missing or unreadable file gives 0, the same as an empty one; ReadFileSize tells them
    // apart with -1.
    if (!QFileInfo(f).isFile() || !f.open(QIODevice::ReadOnly))
        return 0;
    return static_cast<int>(f.size());
}

QString GetTempPfad()
{
    return TempVerzeichnis() + g_tempUnterverzeichnis;
}

void SetTempUnterverzeichnis(const QString &Name)
{
    g_tempUnterverzeichnis = AddBackslash(Nativ(Name));
}

QString LogDateiName()
{
    // Worked out once, on the first call, and kept. If that call comes before the application
    // object exists, the fallback name stays for the whole run.
    static const QString name = [] {
        QString programm = QCoreApplication::instance()
            ? QFileInfo(QCoreApplication::applicationFilePath()).fileName()
            : QString();
        if (programm.isEmpty())
            programm = QStringLiteral("Trambel");
        // The limit of 20 characters includes ".LOG", which leaves 16 for the stem.
        return (DateiStammUpper(programm) + QStringLiteral(".LOG")).left(20);
    }();
    return name;
}

QString LogDateiPfad()
{
    QString ordner = Folders::DataFolder();
    if (ordner.isEmpty())
        ordner = Folders::TempFolder();
    return AddBackslash(ordner) + LogDateiName();
}

bool WriteLog(const QString &Text)
{
    // A log that cannot be written must not disturb the caller.
    QFile f(LogDateiPfad());
    // Append mode puts each write at the current end of the file, and the exclusive lock that
    // follows waits for other processes using the same lock, so their lines do not mix.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    ::flock(f.handle(), LOCK_EX);
    // The time comes from Jetzt, so a clock fixed with SetzeUhr shows in the log too. With the
    // German formats a line reads "15.03.2024 10:30:20: Text".
    const QString zeile = Jetzt().toString(ShortDateFormat() + QLatin1Char(' ') + LongTimeFormat())
        + QStringLiteral(": ") + Text + QStringLiteral("\r\n");
    const QByteArray bytes = zeile.toUtf8();
    // The flush has to happen before the lock is released; otherwise the line could leave the
    // buffer after another process has begun writing.
    const bool ok = f.write(bytes) == bytes.size() && f.flush();
    ::flock(f.handle(), LOCK_UN);
    return ok;
}

// ---- newer family ---------------------------------------------------------

void ReadFileSize(const QString &Name, int &Size)
{
    QFile f(Nativ(Name));
    if (!QFileInfo(f).isFile() || !f.open(QIODevice::ReadOnly)) {
        Size = -1;
        return;
    }
    Size = static_cast<int>(f.size());
}

int FileSizeOfName(const QString &Name)
{
    int size = -1;
    ReadFileSize(Name, size);
    return size;
}

bool SetFileDates(const QString &Name, const QDateTime &Created, const QDateTime &Accessed,
                  const QDateTime &Modified)
{
    QFile f(Nativ(Name));
    if (!f.open(QIODevice::ReadWrite))
        return false;
    bool ok = true;
    // Linux file systems keep no settable creation time; it is left as it is.
    Q_UNUSED(Created);
    // An invalid date means "leave this time alone". The call stands left of "&& ok" so that the
    // second time is still set when the first one failed.
    if (Accessed.isValid())
        ok = f.setFileTime(Accessed, QFileDevice::FileAccessTime) && ok;
    if (Modified.isValid())
        ok = f.setFileTime(Modified, QFileDevice::FileModificationTime) && ok;
    return ok;
}

bool DeleteFilesMask(const QString &PfadMaske)
{
    QString ordner, maske;
    TrenneMaske(PfadMaske, ordner, maske);
    bool ok = true;
    // Unlike LoescheDateien this lists once, ignores folders and carries on after a failure, so as
    // many files as possible go. No match gives true.
    for (const QString &name : Treffer(ordner, maske, QDir::Files))
        ok = QFile::remove(ordner + name) && ok;
    return ok;
}

// Removes a tree of empty folders only, deepest first. If a/c holds a file, an empty a/b is
// already gone when a/c refuses, and a itself stays. A folder that does not exist gives false.
bool DeleteDirTree(const QString &Pfad)
{
    const QString p = Nativ(Pfad);
    QDir dir(p);
    if (!dir.exists())
        return false;
    // Links to folders are not followed, so the recursion cannot leave the tree; a link counts as
    // content and keeps its folder from being removed.
    const QStringList unter = dir.entryList(QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot
                                            | QDir::NoSymLinks);
    for (const QString &u : unter)
        if (!DeleteDirTree(p + QLatin1Char('/') + u))
            return false;
    // rmdir refuses a folder that still holds files.
    return QDir().rmdir(p);
}

// ---- file dialog ------------------------------------------------------------

QString ReplaceChar(const QString &S, QChar Von, QChar Nach)
{
    QString out = S;
    out.replace(Von, Nach);
    return out;
}

QStringList DialogFilterListe(const QString &Filter)
{
    QStringList liste;
    const QStringList teile = Filter.split(QLatin1Char('|'));
    // Parts are read in pairs, and a description without a mask at the end is ignored, so an empty
    // filter gives an empty list. "Texte|*.txt;*.log|Alle|*.*" becomes "Texte (*.txt *.log)" and
    // "Alle (*)".
    for (qsizetype i = 0; i + 1 < teile.size(); i += 2) {
        QStringList masken = teile.at(i + 1).split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString &m : masken)
            m = QtMaske(m.trimmed());
        liste << teile.at(i) + QStringLiteral(" (") + masken.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    return liste;
}

// FileName is both the suggestion and the result, and it keeps its value whenever false is
// returned. With MultiSelect it receives the chosen paths separated by line feeds, so callers must
// split it.
bool OpenSaveFileDlg(QWidget *Owner, const QString &DefExt, const QString &Filter,
                     const QString &InitialDir, const QString &Title, QString &FileName,
                     bool Open, bool FileMustExist, bool PathMustExist, bool HideReadOnly,
                     bool NoRecent, bool MultiSelect)
{
    Q_UNUSED(PathMustExist); // the dialog only offers existing folders
    Q_UNUSED(HideReadOnly);
    Q_UNUSED(NoRecent);
    QFileDialog dlg(Owner);
    dlg.setAcceptMode(Open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    if (Open)
        dlg.setFileMode(MultiSelect ? QFileDialog::ExistingFiles
                                    : (FileMustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile));
    else
        dlg.setFileMode(QFileDialog::AnyFile);
    const QStringList filter = DialogFilterListe(Filter);
    if (!filter.isEmpty())
        dlg.setNameFilters(filter);
    if (!Title.isEmpty())
        dlg.setWindowTitle(Title);
    if (!InitialDir.isEmpty())
        dlg.setDirectory(Nativ(InitialDir));
    if (!DefExt.isEmpty())
        dlg.setDefaultSuffix(DefExt.startsWith(QLatin1Char('.')) ? DefExt.mid(1) : DefExt);
    // Selected after the start folder has been set, so that a full path in FileName takes
    // precedence over InitialDir.
    const QString start = Nativ(FileName.left(260));
    if (!start.isEmpty())
        dlg.selectFile(start);

    DialogSeam::DialogRecord rec;
    rec.kind = QStringLiteral("OpenSaveFileDlg");
    rec.caption = Title;
    rec.text = filter.join(QLatin1Char('\n'));
    QString antwort;
    const int result = DialogSeam::ExecWithReply(&dlg, rec, antwort);
    if (result != QDialog::Accepted)
        return false;
    // A reply delivered by ExecWithReply takes precedence; the dialog's own selection is read only
    // when there is none. Accepting without any selection counts as a cancel.
    if (antwort.isEmpty()) {
        const QStringList gewaehlt = dlg.selectedFiles();
        if (gewaehlt.isEmpty())
            return false;
        antwort = MultiSelect ? gewaehlt.join(QLatin1Char('\n')) : gewaehlt.first();
    }
    FileName = antwort;
    return true;
}
