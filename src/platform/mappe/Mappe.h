#pragma once
// Workbooks in place of the spreadsheet program's automation: the first
// worksheet of an .xls (FreeXL) or .xlsx workbook (the ZIP's XML, read with
// QXmlStreamReader) is read into its cells; a new one-sheet .xlsx workbook is
// written with libxlsxwriter, under a temporary name and renamed when
// complete.

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

namespace Mappe {

// The cells of a worksheet, rows and columns from 1: a double for a number
// cell, a QString for a text (dates as their text), null when empty.
class TBlatt {
public:
    QVariant Zelle(int Zeile, int Spalte) const { return FZellen.value(Schluessel(Zeile, Spalte)); }
    void Setze(int Zeile, int Spalte, const QVariant &Wert);
    int Zeilen() const { return FZeilen; }

private:
    static qint64 Schluessel(int Zeile, int Spalte) { return qint64(Zeile) << 20 | Spalte; }
    QHash<qint64, QVariant> FZellen;
    int FZeilen = 0;
};

// The first worksheet of the workbook (.xls or .xlsx, told apart by the
// file's first bytes). False with a German message.
bool LiesErstesBlatt(const QString &Datei, TBlatt &Blatt, QString &Fehler);

// The look of a cell or a column.
struct TFormat {
    bool Fett = false;
    int Groesse = 0;     // font size in points; 0: the default
    QString Zahlformat;  // e.g. "@" (text) or "#,##0.00 _€"; empty: general
    bool Rechts = false; // right-aligned
    bool operator==(const TFormat &) const = default;
};

// A new workbook with one worksheet.
class TNeueMappe {
public:
    explicit TNeueMappe(const QString &BlattName) : FBlattName(BlattName) {}
    // Wert: a QString or a number.
    void Setze(int Zeile, int Spalte, const QVariant &Wert, const TFormat &Format = {});
    // A formula ("=SUM(A3:A5)") with the value it gives, for readers that do
    // not calculate.
    void SetzeFormel(int Zeile, int Spalte, const QString &Formel, double Wert, const TFormat &Format = {});
    // Cells Von to Bis of the row shown as one (the first cell's value).
    void Verbinde(int Zeile, int Von, int Bis) { FVerbunden.append({Zeile, Von, Bis}); }
    // The format of columns Von to Bis (from 1) where a cell brings none.
    void SpaltenFormat(int Von, int Bis, const TFormat &Format);
    // Every column as wide as its longest value.
    void BreitenNachInhalt() { FAutoBreite = true; }
    // Writes Datei (a file of that name is replaced); false with a German message.
    // Without Ersetzen an existing Datei stays as it is: false, and *Vorhanden
    // is set, also when the file appeared while the workbook was written.
    bool Speichere(const QString &Datei, QString &Fehler, bool Ersetzen = true, bool *Vorhanden = nullptr) const;
    // The spreadsheet's rule for a sheet name (at most 31 characters, none of
    // []:*?/\, not beginning or ending with an apostrophe).
    static bool GueltigerBlattname(const QString &Name);

private:
    struct TZelle {
        int Zeile, Spalte;
        QVariant Wert;
        TFormat Format;
        QString Formel;
    };
    struct TSpalten {
        int Von, Bis;
        TFormat Format;
    };
    QString FBlattName;
    QList<TZelle> FZellen;
    QList<TSpalten> FSpalten;
    struct TVerbund {
        int Zeile, Von, Bis;
    };
    QList<TVerbund> FVerbunden;
    bool FAutoBreite = false;
};

} // namespace Mappe
