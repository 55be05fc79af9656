#include "shipping/ExportDatei.h"

#include "data/AllgFunktionen.h"
#include "platform/text/Codepage.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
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

bool HaengeAnDatei(const QString &Pfad, const QByteArray &Daten, int &Fehlercode)
{
    const QByteArray p = QFile::encodeName(Pfad);
    Fehlercode = EWOULDBLOCK;
    for (int Versuch = 0; Versuch < 50; ++Versuch) {
        if (Versuch > 0) {
            QCoreApplication::processEvents();
            QThread::msleep(20);
        }
        bool Angelegt = false;
        int fd = ::open(p.constData(), O_RDWR | O_CLOEXEC);
        if (fd < 0 && errno == ENOENT) {
            fd = ::open(p.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
            if (fd < 0 && errno == EEXIST)
                continue; // another workstation was quicker
            Angelegt = fd >= 0;
        }
        if (fd < 0) {
            Fehlercode = errno;
            return false;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            Fehlercode = errno;
            ::close(fd);
            continue;
        }
        // the name must still lead to the locked file: a workstation that held
        // the lock before may have replaced it
        struct stat Offen {}, Name {};
        if (::fstat(fd, &Offen) != 0 || ::stat(p.constData(), &Name) != 0 || Offen.st_ino != Name.st_ino ||
            Offen.st_dev != Name.st_dev) {
            ::close(fd);
            continue;
        }
        QByteArray Alt;
        bool Ok = true;
        {
            QFile f;
            Ok = f.open(fd, QIODevice::ReadOnly, QFileDevice::DontCloseHandle);
            if (Ok)
                Alt = f.readAll();
            Ok = Ok && Alt.size() == Offen.st_size;
        }
        if (Ok) {
            // not committed, the new file is discarded
            QSaveFile Neu(Pfad);
            Neu.setDirectWriteFallback(false);
            errno = 0;
            Ok = Neu.open(QIODevice::WriteOnly) && Neu.write(Alt) == Alt.size() && Neu.write(Daten) == Daten.size() &&
                 Neu.commit();
        }
        if (!Ok)
            Fehlercode = Fehlernummer(SchreibFehler);
        if (!Ok && Angelegt)
            ::unlink(p.constData());
        ::close(fd); // the lock goes with the file
        return Ok;
    }
    return false;
}

// ---- a file appended to during a run ----

TAnhaengeDatei::TAnhaengeDatei(QString Pfad) : FPfad(std::move(Pfad)) {}

TAnhaengeDatei::~TAnhaengeDatei()
{
    if (FFd >= 0)
        ::close(FFd); // the lock goes with the file
}

bool TAnhaengeDatei::Oeffne(int &Fehlercode)
{
    const QByteArray p = QFile::encodeName(FPfad);
    Fehlercode = EWOULDBLOCK;
    for (int Versuch = 0; Versuch < 50; ++Versuch) {
        if (Versuch > 0) {
            QCoreApplication::processEvents();
            QThread::msleep(20);
        }
        const int fd = ::open(p.constData(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
        if (fd < 0) {
            Fehlercode = errno;
            return false;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            Fehlercode = errno;
            ::close(fd);
            continue;
        }
        // a workstation appending the whole file anew may have replaced it meanwhile
        struct stat Offen {}, Name {};
        if (::fstat(fd, &Offen) != 0 || ::stat(p.constData(), &Name) != 0 || Offen.st_ino != Name.st_ino ||
            Offen.st_dev != Name.st_dev) {
            ::close(fd);
            continue;
        }
        FFd = fd;
        FGroesse = qint64(Offen.st_size);
        return true;
    }
    return false;
}

bool TAnhaengeDatei::Haenge(const QByteArray &Daten, int &Fehlercode)
{
    if (FFd < 0) {
        Fehlercode = EBADF;
        return false;
    }
    const ssize_t n = ::write(FFd, Daten.constData(), size_t(Daten.size()));
    if (n != ssize_t(Daten.size())) {
        Fehlercode = n < 0 ? errno : ENOSPC;
        Kuerze(FGroesse);
        return false;
    }
    FGroesse += n;
    return true;
}

bool TAnhaengeDatei::Kuerze(qint64 Groesse)
{
    if (FFd < 0 || ::ftruncate(FFd, off_t(Groesse)) != 0)
        return false;
    FGroesse = Groesse;
    return true;
}
