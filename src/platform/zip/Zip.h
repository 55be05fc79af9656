#pragma once
// ZIP archives over libzip, with an optional password (traditional PKWARE
// encryption, which every unzip program reads).
//
// Unpacking writes each entry under its own file name only: folders in entry
// names are dropped, and names that are empty, "." or ".." after that are
// refused, so nothing lands outside the target folder.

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
    bool IstOrdner = false;
    bool Verschluesselt = false;
};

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
