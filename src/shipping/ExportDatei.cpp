#include "shipping/ExportDatei.h"

#include "data/AllgFunktionen.h"
#include "platform/text/Codepage.h"

#include <QCoreApplication>
#include <QFile>
#include <QDir>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>
#include <QThread>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString OhneUmbruch(const QString &Text)
{
    QString t = Text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    t.replace(QLatin1Char('\r'), QLatin1Char(' '));
    t.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return t;
}

// The error number of the last failing call, or Ersatz when it left none.
int Fehlernummer(int Ersatz) { return errno != 0 ? errno : Ersatz; }

// Pascal's "disk write error", for a write that failed without an error number.
constexpr int SchreibFehler = 101;

} // namespace

QString ExpFeld(const QString &Text) { return ReplaceSemikolon(OhneUmbruch(Text)); }

QString ExpFeldRoh(const QString &Text) { return OhneUmbruch(Text); }

QByteArray ExpZeile(const QStringList &Felder, bool SemikolonAmEnde)
{
    QString z = Felder.join(QLatin1Char(';'));
    if (SemikolonAmEnde)
        z += QLatin1Char(';');
    return ToCp1252(z) + "\r\n";
}

// ---- a file written anew ----

TNeueExportDatei::TNeueExportDatei(QString Pfad) : FPfad(std::move(Pfad)) {}

TNeueExportDatei::~TNeueExportDatei() { Verwirf(); }

bool TNeueExportDatei::Oeffne(int &Fehlercode)
{
    FDatei = std::make_unique<QSaveFile>(FPfad);
    // never write into the file itself: it stays as it was until the new one is complete
    FDatei->setDirectWriteFallback(false);
    FGroesse = 0;
    errno = 0;
    if (!FDatei->open(QIODevice::WriteOnly)) {
        Fehlercode = Fehlernummer(int(FDatei->error()));
        FDatei.reset();
        return false;
    }
    // customers' names and addresses: for the owner only
    FDatei->setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return true;
}

bool TNeueExportDatei::Schreibe(const QByteArray &Zeile, int &Fehlercode)
{
    if (!FDatei) {
        Fehlercode = SchreibFehler;
        return false;
    }
    errno = 0;
    if (FDatei->write(Zeile) != Zeile.size()) {
        Fehlercode = Fehlernummer(SchreibFehler);
        return false;
    }
    FGroesse += Zeile.size();
    return true;
}

bool TNeueExportDatei::Uebernimm(int &Fehlercode)
{
    if (!FDatei) {
        Fehlercode = SchreibFehler;
        return false;
    }
    errno = 0;
    if (FGroesse == 0) {
        // an export without lines leaves no file of its name
        FDatei.reset();
        if (QFile::exists(FPfad) && !QFile::remove(FPfad)) {
            Fehlercode = Fehlernummer(SchreibFehler);
            return false;
        }
        return true;
    }
    const bool Ok = FDatei->commit();
    if (!Ok)
        Fehlercode = Fehlernummer(SchreibFehler);
    FDatei.reset();
    return Ok;
}

void TNeueExportDatei::Verwirf()
{
    FDatei.reset(); // not committed: discarded
}

// ---- a file appended to ----

namespace {

// The exclusive lock of a file that every appending workstation takes: the file
// opened (created when missing) and locked, while its name still leads to it.
class TDateiSperre {
public:
    explicit TDateiSperre(QString Pfad) : FPfad(std::move(Pfad)), FName(QFile::encodeName(FPfad)) {}
    ~TDateiSperre() { Gib(); }
    TDateiSperre(const TDateiSperre &) = delete;
    TDateiSperre &operator=(const TDateiSperre &) = delete;

    // False with Fehlercode when the file cannot be opened or stays locked.
    bool Nimm(int &Fehlercode)
    {
        Fehlercode = EWOULDBLOCK;
        for (int Versuch = 0; Versuch < 50; ++Versuch) {
            if (Versuch > 0) {
                QCoreApplication::processEvents();
                QThread::msleep(20);
            }
            FAngelegt = false;
            FFd = ::open(FName.constData(), O_RDWR | O_CLOEXEC);
            if (FFd < 0 && errno == ENOENT) {
                FFd = ::open(FName.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
                if (FFd < 0 && errno == EEXIST)
                    continue; // another workstation was quicker
                FAngelegt = FFd >= 0;
            }
            if (FFd < 0) {
                Fehlercode = errno;
                return false;
            }
            if (::flock(FFd, LOCK_EX | LOCK_NB) != 0) {
                Fehlercode = errno;
                Gib();
                continue;
            }
            // the name must still lead to the locked file: a workstation that held
            // the lock before may have replaced it
            struct stat Name {};
            if (::fstat(FFd, &FOffen) != 0 || ::stat(FName.constData(), &Name) != 0 || FOffen.st_ino != Name.st_ino ||
                FOffen.st_dev != Name.st_dev) {
                Gib();
                continue;
            }
            Fehlercode = 0;
            return true;
        }
        return false;
    }
    // The whole content of the locked file; false when it cannot be read.
    bool Lies(QByteArray &Inhalt) const
    {
        QFile f;
        if (!f.open(FFd, QIODevice::ReadOnly, QFileDevice::DontCloseHandle))
            return false;
        Inhalt = f.readAll();
        return Inhalt.size() == FOffen.st_size;
    }
    // Removes the file this lock created (nothing was added to it).
    void Zuruecknehmen()
    {
        if (FAngelegt)
            ::unlink(FName.constData());
    }
    void Gib()
    {
        if (FFd >= 0)
            ::close(FFd); // the lock goes with the file
        FFd = -1;
    }

private:
    QString FPfad;
    QByteArray FName;
    int FFd = -1;
    bool FAngelegt = false;
    struct stat FOffen {};
};

// Writes Inhalt to the new file Pfad (replaced when there), owner-only and on
// the disk before it returns; false with Fehlercode, nothing left.
bool SchreibeAufPlatte(const QString &Pfad, const QByteArray &Inhalt, int &Fehlercode)
{
    const QByteArray p = QFile::encodeName(Pfad);
    errno = 0;
    const int fd = ::open(p.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        Fehlercode = Fehlernummer(SchreibFehler);
        return false;
    }
    qsizetype Rest = Inhalt.size();
    const char *d = Inhalt.constData();
    bool Ok = true;
    while (Ok && Rest > 0) {
        const ssize_t n = ::write(fd, d, size_t(Rest));
        if (n < 0 && errno == EINTR)
            continue;
        Ok = n > 0;
        if (Ok) {
            d += n;
            Rest -= n;
        }
    }
    Ok = Ok && ::fsync(fd) == 0;
    if (!Ok)
        Fehlercode = Fehlernummer(SchreibFehler);
    Ok = ::close(fd) == 0 && Ok;
    if (!Ok) {
        if (Fehlercode == 0)
            Fehlercode = Fehlernummer(SchreibFehler);
        ::unlink(p.constData());
    }
    return Ok;
}

bool Umbenennen(const QString &Von, const QString &Nach, int &Fehlercode)
{
    errno = 0;
    if (::rename(QFile::encodeName(Von).constData(), QFile::encodeName(Nach).constData()) == 0)
        return true;
    Fehlercode = Fehlernummer(SchreibFehler);
    return false;
}

void Stelle(const std::function<void(const char *)> &Haken, const char *Name)
{
    if (Haken)
        Haken(Name);
}

} // namespace

bool HaengeAnDatei(const QString &Pfad, const QByteArray &Daten, int &Fehlercode)
{
    TDateiSperre Sperre(Pfad);
    if (!Sperre.Nimm(Fehlercode))
        return false;
    QByteArray Alt;
    bool Ok = Sperre.Lies(Alt);
    if (Ok) {
        // not committed, the new file is discarded
        QSaveFile Neu(Pfad);
        Neu.setDirectWriteFallback(false);
        errno = 0;
        Ok = Neu.open(QIODevice::WriteOnly) &&
             Neu.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) &&
             Neu.write(Alt) == Alt.size() && Neu.write(Daten) == Daten.size() && Neu.commit();
    }
    if (!Ok) {
        Fehlercode = Fehlernummer(SchreibFehler);
        Sperre.Zuruecknehmen();
    }
    return Ok;
}

QString AnhangTempName(const QString &Pfad, const QString &Marke)
{
    return Pfad + QLatin1Char('.') + Marke + QStringLiteral(".neu");
}

bool HaengeAnDateiEinmal(const QString &Pfad, const QByteArray &Daten, const QString &Marke,
                         const std::function<bool()> &Merke, const std::function<void()> &Erledigt, int &Fehlercode,
                         const std::function<void(const char *)> &Haken)
{
    TDateiSperre Sperre(Pfad);
    if (!Sperre.Nimm(Fehlercode))
        return false;
    QByteArray Alt;
    const QString Temp = AnhangTempName(Pfad, Marke);
    if (!Sperre.Lies(Alt)) {
        Fehlercode = Fehlernummer(SchreibFehler);
        Sperre.Zuruecknehmen();
        return false;
    }
    if (!SchreibeAufPlatte(Temp, Alt + Daten, Fehlercode)) {
        Sperre.Zuruecknehmen();
        return false;
    }
    Stelle(Haken, "geschrieben");
    if (!Merke()) {
        Fehlercode = 0;
        ::unlink(QFile::encodeName(Temp).constData());
        Sperre.Zuruecknehmen();
        return false;
    }
    Stelle(Haken, "gemerkt");
    // the record stays with its temporary file when the name cannot be taken
    if (!Umbenennen(Temp, Pfad, Fehlercode))
        return false;
    Stelle(Haken, "umbenannt");
    Erledigt();
    return true;
}

bool VollendeAnhang(const QString &Pfad, const QString &Marke, qint64 Laenge, const std::function<void()> &Erledigt,
                    int &Fehlercode)
{
    const QString Temp = AnhangTempName(Pfad, Marke);
    TDateiSperre Sperre(Pfad);
    if (!Sperre.Nimm(Fehlercode))
        return false;
    QFile T(Temp);
    if (T.exists()) {
        QByteArray Alt, Geschrieben;
        if (!Sperre.Lies(Alt) || !T.open(QIODevice::ReadOnly)) {
            Fehlercode = Fehlernummer(SchreibFehler);
            return false;
        }
        Geschrieben = T.readAll();
        T.close();
        // the lines of the run at the end of the temporary file; the file before
        // them may have changed since (sent, or other lines appended)
        const QByteArray Neu = Alt + Geschrieben.right(qMin<qint64>(Laenge, Geschrieben.size()));
        if (Neu != Geschrieben) {
            const QString Zweite = Temp + QStringLiteral(".2");
            if (!SchreibeAufPlatte(Zweite, Neu, Fehlercode))
                return false;
            if (!Umbenennen(Zweite, Temp, Fehlercode)) {
                ::unlink(QFile::encodeName(Zweite).constData());
                return false;
            }
        }
        if (!Umbenennen(Temp, Pfad, Fehlercode))
            return false;
    } else {
        // the run's lines took the name before it died
        QByteArray Alt;
        if (Sperre.Lies(Alt) && Alt.isEmpty())
            Sperre.Zuruecknehmen();
    }
    Erledigt();
    return true;
}

void RaeumeAnhaengeAuf(const QString &Ordner, const QString &Endung, const QStringList &OffeneMarken)
{
    QDir D(Ordner);
    QSet<QString> Dateien;
    for (const QString &Name : D.entryList(QDir::Files | QDir::Hidden)) {
        const qsizetype Pos = Name.indexOf(Endung, 0, Qt::CaseInsensitive);
        if (Pos > 0)
            Dateien.insert(Name.left(Pos + Endung.size()));
    }
    for (const QString &Datei : Dateien) {
        const QString Pfad = D.filePath(Datei);
        TDateiSperre Sperre(Pfad);
        int Fehlercode = 0;
        if (!Sperre.Nimm(Fehlercode))
            continue; // in use: the next run
        // the temporary files of this program: a run's ("<file>.<mark>.neu", and
        // ".neu.2" while it is finished) and those of a whole-file write ("<file>.XXXXXX")
        static const QRegularExpression Temporaer(QStringLiteral("^\\.([A-Za-z0-9]{6}|[A-Za-z0-9]+\\.neu(\\.2)?)$"));
        for (const QString &Name : D.entryList({Datei + QStringLiteral(".*")}, QDir::Files | QDir::Hidden)) {
            if (!Temporaer.match(Name.mid(Datei.size())).hasMatch())
                continue;
            bool Offen = false;
            for (const QString &Marke : OffeneMarken)
                Offen = Offen || D.filePath(Name) == AnhangTempName(Pfad, Marke);
            if (!Offen)
                QFile::remove(D.filePath(Name));
        }
        QByteArray Inhalt;
        if (Sperre.Lies(Inhalt) && Inhalt.isEmpty())
            QFile::remove(Pfad);
    }
}
