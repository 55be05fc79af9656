/*
 * Reads, unpacks, creates and extends ZIP archives through libzip. A TZipLeser opens an archive,
 * lists its entries and unpacks them one at a time; the Index from the list leads Entpacke back to
 * the entry, so both calls must meet the same open archive. ErstelleArchiv and FuegeZuArchiv build
 * their result in a ".tmp" file beside the archive and rename it at the end, so a failed packing
 * step leaves the old archive as it was. GGrenzen holds the limits that a reader copies when it is
 * constructed.
 */
#include "platform/zip/Zip.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <limits>
#include <zip.h>

namespace Zip {

namespace {
TEntpackGrenzen GGrenzen;

// Rounds up, so that a limit of 1 byte reads "1" and not "0"; 1024 * 1024 + 1 bytes read "2".
QString Megabyte(qint64 Bytes)
{
    return QString::number((Bytes + 1024 * 1024 - 1) / (1024 * 1024));
}
} // namespace

void SetzeEntpackGrenzen(const TEntpackGrenzen &Grenzen)
{
    GGrenzen = Grenzen;
}

TEntpackGrenzen EntpackGrenzen()
{
    return GGrenzen;
}

QString DateiNameOhneOrdner(const QString &EintragName)
{
    QString N = EintragName;
    // Backslashes go first because section() cuts at '/' alone: "a\b/c.txt" gives "c.txt". A
    // folder entry such as "a/b/" has nothing after its last '/', so its name comes out empty and
    // Entpacke refuses it.
    N.replace(QLatin1Char('\\'), QLatin1Char('/'));
    N = N.section(QLatin1Char('/'), -1);
    if (N.isEmpty() || N == QLatin1String(".") || N == QLatin1String(".."))
        return QString();
    return N;
}

// Keeps libzip's types out of the header. The destructor is defined in this file because
// unique_ptr needs the complete TImpl to delete it.
struct TZipLeser::TImpl {
    zip_t *Archiv = nullptr;
    QByteArray Passwort;
};

TZipLeser::TZipLeser() : F(std::make_unique<TImpl>()) {}

TZipLeser::~TZipLeser()
{
    Schliessen();
}

bool TZipLeser::Offen() const
{
    return F->Archiv != nullptr;
}

void TZipLeser::Schliessen()
{
    // Oeffnen and the destructor both come through here; the reset pointer makes a repeated call
    // do nothing.
    if (F->Archiv) {
        zip_discard(F->Archiv);
        F->Archiv = nullptr;
    }
}

bool TZipLeser::Oeffnen(const QString &Archiv, const QString &Passwort)
{
    Schliessen();
    FFehlerNr = 0;
    FFehler.clear();
    int Err = 0;
    F->Archiv = zip_open(QFile::encodeName(Archiv).constData(), ZIP_RDONLY, &Err);
    if (!F->Archiv) {
        zip_error_t E;
        zip_error_init_with_code(&E, Err);
        FFehlerNr = Err;
        FFehler = QStringLiteral("Das Archiv kann nicht geöffnet werden (") + QString::fromUtf8(zip_error_strerror(&E)) + ")";
        zip_error_fini(&E);
        return false;
    }
    // Latin-1 bytes, the same form in which ErstelleArchiv and FuegeZuArchiv encrypt, so one
    // password text fits both directions.
    F->Passwort = Passwort.toLatin1();
    if (!Passwort.isEmpty())
        zip_set_default_password(F->Archiv, F->Passwort.constData());
    return true;
}

QList<TEintrag> TZipLeser::Eintraege() const
{
    QList<TEintrag> L;
    if (!F->Archiv)
        return L;
    const zip_int64_t N = zip_get_num_entries(F->Archiv, 0);
    for (zip_int64_t i = 0; i < N; ++i) {
        zip_stat_t St;
        zip_stat_init(&St);
        // An entry libzip cannot describe is left out, so a place in the list may differ from
        // E.Index: if the second of three fails, the list holds the indexes 0 and 2.
        if (zip_stat_index(F->Archiv, zip_uint64_t(i), ZIP_FL_ENC_GUESS, &St) != 0)
            continue;
        TEintrag E;
        E.Index = int(i);
        E.Name = QString::fromUtf8(St.name ? St.name : "");
        E.Groesse = (St.valid & ZIP_STAT_SIZE) ? qint64(St.size) : 0;
        E.Gepackt = (St.valid & ZIP_STAT_COMP_SIZE) ? qint64(St.comp_size) : 0;
        E.IstOrdner = E.Name.endsWith(QLatin1Char('/'));
        E.Verschluesselt = (St.valid & ZIP_STAT_ENCRYPTION_METHOD) && St.encryption_method != ZIP_EM_NONE;
        L.append(E);
    }
    return L;
}

// Checks the name and the stated size, then copies block by block into a QSaveFile, which puts the
// file in place on commit(). Entries "a/x.txt" and "b/x.txt" share one target, where the later one
// replaces the earlier.
bool TZipLeser::Entpacke(const TEintrag &Eintrag, const QString &Ordner, QString *ZielDatei)
{
    FFehlerNr = 0;
    FFehler.clear();
    if (!F->Archiv) {
        FFehlerNr = ZIP_ER_INVAL;
        FFehler = QStringLiteral("Kein Archiv geöffnet");
        return false;
    }
    const QString Name = DateiNameOhneOrdner(Eintrag.Name);
    if (Name.isEmpty()) {
        FFehlerNr = ZIP_ER_INVAL;
        FFehler = QStringLiteral("Ungültiger Name im Archiv: ") + Eintrag.Name;
        return false;
    }
    const QString Ziel = QDir(Ordner).filePath(Name);
    // the sizes the archive states, checked before anything is written
    zip_stat_t St;
    zip_stat_init(&St);
    qint64 Gepackt = 0;
    // If the packed size is unknown, Gepackt stays 0 and ZuGross reckons with 1 byte instead.
    if (zip_stat_index(F->Archiv, zip_uint64_t(Eintrag.Index), 0, &St) == 0 && (St.valid & ZIP_STAT_COMP_SIZE))
        Gepackt = qint64(St.comp_size);
    // Sets the error itself and serves both the stated size and the running count. With the
    // default limits an entry packed to 50,000 bytes may reach 16,777,216 bytes, because the ratio
    // does not count before that; one packed to 100,000 bytes may reach 20,000,000.
    const auto ZuGross = [&](qint64 Bytes) {
        if (Bytes > FGrenzen.MaxBytes) {
            FFehlerNr = ZIP_ER_INCONS;
            FFehler = QStringLiteral("Die Datei ") + Name + QStringLiteral(" im Archiv ist zu groß (mehr als ")
                      + Megabyte(FGrenzen.MaxBytes) + QStringLiteral(" MB).");
            return true;
        }
        if (Bytes > FGrenzen.VerhaeltnisAb && double(Bytes) > FGrenzen.MaxVerhaeltnis * double(qMax<qint64>(Gepackt, 1))) {
            FFehlerNr = ZIP_ER_INCONS;
            FFehler = QStringLiteral("Die Datei ") + Name
                      + QStringLiteral(" im Archiv ist ungewöhnlich stark gepackt (mehr als %1 : 1).")
                            .arg(FGrenzen.MaxVerhaeltnis);
            return true;
        }
        return false;
    };
    // St.size is unsigned: without the cap a stated size beyond the qint64 range would turn
    // negative and pass both comparisons.
    if ((St.valid & ZIP_STAT_SIZE) && ZuGross(qint64(qMin<zip_uint64_t>(St.size, zip_uint64_t(std::numeric_limits<qint64>::max())))))
        return false;
    zip_file_t *Datei = zip_fopen_index(F->Archiv, zip_uint64_t(Eintrag.Index), 0);
    if (!Datei) {
        zip_error_t *E = zip_get_error(F->Archiv);
        FFehlerNr = zip_error_code_zip(E);
        FFehler = QString::fromUtf8(zip_error_strerror(E));
        zip_error_clear(F->Archiv);
        return false;
    }
    QSaveFile Aus(Ziel);
    bool Ok = Aus.open(QIODevice::WriteOnly);
    // QSaveFile takes over the rights of a file it replaces, so they are set afresh, before the
    // first byte is written.
    if (Ok)
        Aus.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    char Puffer[16384];
    qint64 Geschrieben = 0;
    while (Ok) {
        const zip_int64_t N = zip_fread(Datei, Puffer, sizeof Puffer);
        if (N < 0) {
            zip_error_t *E = zip_file_get_error(Datei);
            FFehlerNr = zip_error_code_zip(E);
            FFehler = QString::fromUtf8(zip_error_strerror(E));
            Ok = false;
            break;
        }
        if (N == 0)
            break;
        Geschrieben += N;
        if (ZuGross(Geschrieben)) {
            Ok = false;
            break;
        }
        if (Aus.write(Puffer, N) != N) {
            FFehlerNr = ZIP_ER_WRITE;
            FFehler = QStringLiteral("Die Datei kann nicht geschrieben werden: ") + Ziel;
            Ok = false;
        }
    }
    zip_fclose(Datei);
    if (Ok && !Aus.commit()) {
        FFehlerNr = ZIP_ER_WRITE;
        FFehler = QStringLiteral("Die Datei kann nicht geschrieben werden: ") + Ziel;
        Ok = false;
    }
    // cancelWriting drops the temporary file, and a file that was already at Ziel stays. FFehlerNr
    // is still 0 when Aus could not be opened, as no message was set for that case.
    if (!Ok) {
        Aus.cancelWriting();
        if (FFehlerNr == 0) {
            FFehlerNr = ZIP_ER_WRITE;
            FFehler = QStringLiteral("Die Datei kann nicht geschrieben werden: ") + Ziel;
        }
        return false;
    }
    if (ZielDatei)
        *ZielDatei = Ziel;
    return true;
}

bool ErstelleArchiv(const QString &Archiv, const QList<TQuelle> &Dateien, const QString &Passwort, QString &Fehler)
{
    Fehler.clear();
    const QString Temp = Archiv + QStringLiteral(".tmp");
    // A leftover from an earlier run has to go, since ZIP_EXCL refuses an existing file.
    QFile::remove(Temp);
    int Err = 0;
    zip_t *Z = zip_open(QFile::encodeName(Temp).constData(), ZIP_CREATE | ZIP_EXCL, &Err);
    if (!Z) {
        Fehler = QStringLiteral("Das Archiv kann nicht angelegt werden: ") + Archiv;
        return false;
    }
    const QByteArray Pw = Passwort.toLatin1();
    for (const TQuelle &Q : Dateien) {
        zip_source_t *S = zip_source_file(Z, QFile::encodeName(Q.Datei).constData(), 0, -1);
        const QByteArray Name = Q.Name.toUtf8();
        // If two sources carry the same Name, ZIP_FL_OVERWRITE lets the later one take the earlier
        // one's place.
        const zip_int64_t I = S ? zip_file_add(Z, Name.constData(), S, ZIP_FL_OVERWRITE | ZIP_FL_ENC_GUESS) : -1;
        if (I < 0) {
            // After a successful zip_file_add the source belongs to libzip; it must be freed here
            // only when adding failed.
            if (S)
                zip_source_free(S);
            Fehler = QStringLiteral("Die Datei kann nicht gepackt werden: ") + Q.Datei;
            zip_discard(Z);
            QFile::remove(Temp);
            return false;
        }
        if (!Passwort.isEmpty() && zip_file_set_encryption(Z, zip_uint64_t(I), ZIP_EM_TRAD_PKWARE, Pw.constData()) != 0) {
            Fehler = QStringLiteral("Die Datei kann nicht verschlüsselt werden: ") + Q.Datei;
            zip_discard(Z);
            QFile::remove(Temp);
            return false;
        }
    }
    // libzip reads the contents of the source files during this call, so they must stay in place
    // until here. After a failure Z is still open and zip_discard has to release it.
    if (zip_close(Z) != 0) {
        Fehler = QStringLiteral("Das Archiv kann nicht geschrieben werden: ") + Archiv;
        zip_discard(Z);
        QFile::remove(Temp);
        return false;
    }
    // archives hold station data: for the owner only
    QFile::setPermissions(Temp, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // QFile::rename does not overwrite, so the old archive is removed first.
    QFile::remove(Archiv);
    if (!QFile::rename(Temp, Archiv)) {
        Fehler = QStringLiteral("Das Archiv kann nicht geschrieben werden: ") + Archiv;
        QFile::remove(Temp);
        return false;
    }
    return true;
}

// Works on a copy of the archive, which keeps the entries already in it. Failures up to the
// encryption give zaHinzufuegen, those in writing or renaming give zaSchliessen.
TZipAnfuegen FuegeZuArchiv(const QString &Archiv, const QString &Name, const QByteArray &Daten,
                           const QString &Passwort, QString &Fehler)
{
    Fehler.clear();
    const QString Temp = Archiv + QStringLiteral(".tmp");
    QFile::remove(Temp);
    if (QFile::exists(Archiv) && !QFile::copy(Archiv, Temp)) {
        Fehler = QStringLiteral("Das Archiv kann nicht gelesen werden: ") + Archiv;
        return zaHinzufuegen;
    }
    int Err = 0;
    zip_t *Z = zip_open(QFile::encodeName(Temp).constData(), ZIP_CREATE, &Err);
    if (!Z) {
        Fehler = QStringLiteral("Das Archiv kann nicht geöffnet werden: ") + Archiv;
        QFile::remove(Temp);
        return zaHinzufuegen;
    }
    // libzip reads the data when the archive is closed
    const QByteArray Kopie = Daten;
    // The final 0 leaves the buffer with Kopie, which must therefore live until zip_close or
    // zip_discard.
    zip_source_t *S = zip_source_buffer(Z, Kopie.constData(), zip_uint64_t(Kopie.size()), 0);
    const QByteArray N = Name.toUtf8();
    const zip_int64_t I = S ? zip_file_add(Z, N.constData(), S, ZIP_FL_ENC_GUESS) : -1;
    if (I < 0) {
        if (S)
            zip_source_free(S);
        Fehler = QStringLiteral("Die Datei kann nicht ins Archiv aufgenommen werden: ") + Name;
        zip_discard(Z);
        QFile::remove(Temp);
        return zaHinzufuegen;
    }
    const QByteArray Pw = Passwort.toLatin1();
    if (!Passwort.isEmpty() && zip_file_set_encryption(Z, zip_uint64_t(I), ZIP_EM_TRAD_PKWARE, Pw.constData()) != 0) {
        Fehler = QStringLiteral("Die Datei kann nicht verschlüsselt werden: ") + Name;
        zip_discard(Z);
        QFile::remove(Temp);
        return zaHinzufuegen;
    }
    if (zip_close(Z) != 0) {
        Fehler = QStringLiteral("Das Archiv kann nicht geschrieben werden: ") + Archiv;
        zip_discard(Z);
        QFile::remove(Temp);
        return zaSchliessen;
    }
    // archives hold station data: for the owner only
    QFile::setPermissions(Temp, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QFile::remove(Archiv);
    if (!QFile::rename(Temp, Archiv)) {
        Fehler = QStringLiteral("Das Archiv kann nicht geschrieben werden: ") + Archiv;
        QFile::remove(Temp);
        return zaSchliessen;
    }
    return zaOk;
}

} // namespace Zip
