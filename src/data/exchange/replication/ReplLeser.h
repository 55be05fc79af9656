#pragma once
// The common steps of a replication reader: select the local row by the
// line's key (values bound, so a key holding a double quote works), keep a
// row changed here and not yet exported (listed as not imported), else edit it
// or start a new one, and store the remaining tokens one by one with their
// conversion. The imported row gets ReplId 0, so it is not exported again.
//
//   TReplLeser L(Q, Zeile);
//   const QString Name = L.Token();              // the key token
//   switch (L.Oeffne("TabDB", {{"TabName", Name}}, true, "TabName", Name)) { ... }
//   L.Setze("TabName", Name); L.Int("Zugriff"); ... L.ReplIdNull(); L.SubModId(SubModId);
//   L.Speichere();

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

#include <memory>

class TQuery;
struct TReplNeueZeile;

enum class TReplZeilenZiel {
    Neu,        // no local row: the query is in insert state
    Bearbeiten, // the local row is in edit state
    Behalten,   // the local row was changed here: listed, the query closed
    Fehlt,      // no local row and none may be added: the query closed
};

class TReplLeser {
public:
    TReplLeser(TQuery &Q, QString &Zeile);
    ~TReplLeser();
    TReplLeser(const TReplLeser &) = delete;
    TReplLeser &operator=(const TReplLeser &) = delete;

    // The next token (trimmed); Roh: without trimming.
    QString Token();
    QString TokenRoh();

    // Selects "SELECT * FROM Tabelle WHERE <k1> = :k1 AND ..." with the values
    // bound and decides, as above. A row whose ReplId is not 0 is listed under
    // the table, SchluesselBez and SchluesselText. Database errors pass on.
    TReplZeilenZiel Oeffne(const QString &Tabelle, const QList<QPair<QString, QVariant>> &Schluessel, bool Anlegen,
                           const QString &SchluesselBez, const QString &SchluesselText);
    // The same with Anlegen, for a table with a ReplId column: the key is looked
    // up by that column alone, and a new row is kept in the reader (not in the
    // query) and written by Speichere as the dataset would write it, so that
    // no row of all the table's columns is read for it. A row that exists is
    // edited in the query as by Oeffne.
    TReplZeilenZiel OeffneSchlank(const QString &Tabelle, const QList<QPair<QString, QVariant>> &Schluessel,
                                  const QString &SchluesselBez, const QString &SchluesselText);

    // Each takes the next token and stores it in Spalte with its conversion.
    void Text(const QString &Spalte);
    void TextRoh(const QString &Spalte);
    void Int(const QString &Spalte);
    void Float(const QString &Spalte);
    void Bool(const QString &Spalte);
    void DatumZeit(const QString &Spalte);
    // Takes a token and stores nothing.
    void Weg();
    // Stores a value of the reader's own.
    void Setze(const QString &Spalte, const QVariant &Wert);
    // Takes the ReplId token and stores 0.
    void ReplIdNull();
    // Takes the SubModId token, stores it and hands it back.
    void SubModId(int &Wert, const QString &Spalte = QStringLiteral("SubModId"));
    // Posts the row and closes the query.
    void Speichere();

    TQuery &Query() { return FQ; }
    QString &Rest() { return FZeile; }

private:
    TQuery &FQ;
    QString &FZeile;
    std::unique_ptr<TReplNeueZeile> FNeu; // a new row of OeffneSchlank
};

// While one lives (one transfer file applied on this thread and connection),
// OeffneSchlank reads each table's columns once, not once per line.
class TReplDateiSpalten {
public:
    explicit TReplDateiSpalten(const QString &Verbindung);
    ~TReplDateiSpalten();
    TReplDateiSpalten(const TReplDateiSpalten &) = delete;
    TReplDateiSpalten &operator=(const TReplDateiSpalten &) = delete;

private:
    struct TDaten;
    std::unique_ptr<TDaten> FDaten;
    TReplDateiSpalten *FVorher;
    friend struct TReplNeueZeile;
};
