#pragma once
// ZIP archives over libzip, with an optional password (traditional PKWARE
// encryption, which every unzip program reads).
//
// Unpacking writes each entry under its own file name only: folders in entry
// names are dropped, and names that are empty, "." or ".." after that are
// refused, so nothing lands outside the target folder. An entry that unpacks
// to more than the size limit, or past a few megabytes to more than the ratio
// limit times its packed size, is refused while it is written (the sizes the
// archive states are not trusted) and leaves nothing behind. Archives written
// and files unpacked are readable by their owner only.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace Zip {

struct TEintrag {
    int Index = -1;
    QString Name;          // as stored (folders included)
    qint64 Groesse = 0;    // uncompressed size recorded in the archive
    qint64 Gepackt = 0;    // compressed size recorded in the archive
    bool IstOrdner = false;
    bool Verschluesselt = false;
};

// The limits of unpacking one entry (the settings [Archiv] MaxGroesseMB and
// MaxVerhaeltnis); the ratio counts once an entry has unpacked VerhaeltnisAb bytes.
struct TEntpackGrenzen {
    qint64 MaxBytes = qint64(1024) * 1024 * 1024;
    double MaxVerhaeltnis = 200;
    qint64 VerhaeltnisAb = qint64(16) * 1024 * 1024;
};
// The limits every reader starts with.
void SetzeEntpackGrenzen(const TEntpackGrenzen &Grenzen);
TEntpackGrenzen EntpackGrenzen();

// The file-name part of an entry name ("/" or "\" separate); empty when it is
// "." or ".." or nothing.
QString DateiNameOhneOrdner(const QString &EintragName);

class TZipLeser {
public:
    TZipLeser();
    ~TZipLeser();
    TZipLeser(const TZipLeser &) = delete;
    TZipLeser &operator=(const TZipLeser &) = delete;

    // Opens the archive read-only; false with Fehler() set.
    bool Oeffnen(const QString &Archiv, const QString &Passwort = QString());
    void Schliessen();
    bool Offen() const;

    QList<TEintrag> Eintraege() const;
    // The limits of this reader (at first those of EntpackGrenzen()).
    void SetGrenzen(const TEntpackGrenzen &Grenzen) { FGrenzen = Grenzen; }
    // Writes the entry as Ordner + its file name (see above); false with
    // FehlerNr() and Fehler() set. ZielDatei gets the written path.
    bool Entpacke(const TEintrag &Eintrag, const QString &Ordner, QString *ZielDatei = nullptr);

    int FehlerNr() const { return FFehlerNr; }
    const QString &Fehler() const { return FFehler; }

private:
    struct TImpl;
    std::unique_ptr<TImpl> F;
    int FFehlerNr = 0;
    QString FFehler;
    TEntpackGrenzen FGrenzen = EntpackGrenzen();
};

struct TQuelle {
    QString Datei;         // file on disk
    QString Name;          // name in the archive
};

// Writes a new archive (replacing Archiv when complete); every entry encrypted
// with Passwort when it is not empty. False with Fehler set.
bool ErstelleArchiv(const QString &Archiv, const QList<TQuelle> &Dateien, const QString &Passwort, QString &Fehler);

// Adds Daten as the entry Name to Archiv (created when missing); the archive
// is replaced only when complete. An entry of that name already there is an
// error. The result: zaOk, or the step that failed, with Fehler set.
enum TZipAnfuegen { zaOk, zaHinzufuegen, zaSchliessen };
TZipAnfuegen FuegeZuArchiv(const QString &Archiv, const QString &Name, const QByteArray &Daten,
                           const QString &Passwort, QString &Fehler);

} // namespace Zip
