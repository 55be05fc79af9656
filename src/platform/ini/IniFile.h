#pragma once
// INI files as the Windows profile functions keep them: sections and keys match
// ignoring case, values are read and written as they stand (trimmed, no quoting
// or escaping). Text is Windows-1252; a file that is valid UTF-8 (with or
// without a BOM) is read as UTF-8, one with a UTF-16 BOM as UTF-16, and each is
// written back as it was read. A new file is Windows-1252. Either line end is
// read; CR LF is written.
//
// The file is read when the object is made. Every write takes an exclusive
// lock on the file's folder, re-reads the file, applies the change and writes the whole file
// to a temporary name in the same folder that is then renamed over it, all
// under the lock, so that writers of several processes lose nothing of each
// other; a write that fails returns false and changes nothing. A missing file
// or key reads as the default.

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class TIniFile {
public:
    // Geheim: the file holds a secret; when this object creates it, only its
    // owner may read it.
    explicit TIniFile(const QString &FileName, bool Geheim = false);

    const QString &FileName() const { return FFileName; }
    // The file exists but could not be read.
    bool LesenFehlgeschlagen() const { return FLeseFehler; }
    // Text of the last failed write (empty when none).
    const QString &LetzterFehler() const { return FFehler; }

    QString ReadString(const QString &Section, const QString &Ident, const QString &Default) const;
    int ReadInteger(const QString &Section, const QString &Ident, int Default) const;
    bool ReadBool(const QString &Section, const QString &Ident, bool Default) const;
    // Either "," or "." as the decimal separator.
    double ReadFloat(const QString &Section, const QString &Ident, double Default) const;
    // "dd.mm.yyyy" (single-digit day and month allowed).
    QDate ReadDate(const QString &Section, const QString &Ident, const QDate &Default) const;

    bool WriteString(const QString &Section, const QString &Ident, const QString &Value);
    bool WriteInteger(const QString &Section, const QString &Ident, int Value);
    bool WriteBool(const QString &Section, const QString &Ident, bool Value); // 1 and 0
    bool WriteFloat(const QString &Section, const QString &Ident, double Value); // "," as separator
    bool WriteDate(const QString &Section, const QString &Ident, const QDate &Value);

    QStringList ReadSections() const;
    QStringList ReadSection(const QString &Section) const;       // the keys
    QStringList ReadSectionValues(const QString &Section) const; // "key=value"
    bool SectionExists(const QString &Section) const;
    bool ValueExists(const QString &Section, const QString &Ident) const;
    bool EraseSection(const QString &Section);
    // Erases the section and writes it anew with these keys and values, in
    // this order, in one write under the lock.
    bool ReplaceSection(const QString &Section, const QList<QPair<QString, QString>> &Werte);
    bool DeleteKey(const QString &Section, const QString &Ident);
    // Writes are made at once; this only reports whether the file can be written.
    bool UpdateFile();

    // Number texts as the settings files hold them.
    static bool ParseInteger(const QString &Text, int &Value); // decimal, "$hex" or "0xhex"
    static bool ParseFloat(const QString &Text, double &Value);
    static QString FormatFloat(double Value);

private:
    struct Bereich { int Kopf; int Ende; }; // header line, one past the last line
    bool Laden();
    bool Speichern(const QStringList &Zeilen, bool Neu);
    bool Bereich_(const QStringList &Zeilen, const QString &Section, Bereich &b) const;
    int Schluessel(const QStringList &Zeilen, const Bereich &b, const QString &Ident) const;
    bool Wert(const QString &Section, const QString &Ident, QString &Ergebnis) const;
    template <class F> bool Aendern(F f);
    enum TKodierung { Cp1252, Utf8, Utf8Bom, Utf16LE, Utf16BE };
    static TKodierung Erkenne(const QByteArray &Daten, QString &Text);
    QByteArray Kodiere(const QString &Text) const;

    QString FFileName;
    bool FGeheim;
    TKodierung FKodierung = Cp1252;
    bool FLeseFehler = false;
    QString FFehler;
    QStringList FZeilen;
};
