// The column patch of Vorgang.KepFeld and the import of delivered station
// tables (Paradox files).

#include "data/StationsImport.h"

#include "base/Dialoge.h"
#include "base/Msgdlg.h"
#include "data/Globals.h"
#include "data/SqlAdapt.h"
#include "data/TDM.h"
#include "exchange/ReplStempel.h"
#include "platform/sys/Folders.h"
#include "platform/text/Codepage.h"

extern "C" {
#include <paradox.h>
}

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>

// ---- column patch ----

void TDM::PatchVorgangKepFeld()
{
    if (!SpalteExistiert(QStringLiteral("Vorgang"), QStringLiteral("KepFeld")))
        SpalteAnlegen(QStringLiteral("Vorgang"), QStringLiteral("KepFeld"), true, QStringLiteral("VARCHAR(50)"));
}

// ---- import of station tables ----

namespace {

// pxlib's own (English) messages stay off the console; the caller reports in German.
extern "C" void PdxFehler(pxdoc_t *, int, const char *, void *) {}

// Texts of the file in its code page: DOS code pages as 850, Windows ones as 1252.
QString PdxText(int CodePage, const char *Text, int Laenge)
{
    const QByteArray b(Text, Laenge);
    return CodePage >= 1250 ? FromCp1252(b) : FromCp850(b);
}

// Paradox dates count days from 1 January of year 1 (day 1); Julian day numbers
// lie 1721425 days further.
constexpr qint64 PdxTagNull = 1721425;

// One field of the current record; an empty field gives a null value. False on a read error.
bool PdxWert(pxdoc_t *Px, const pxfield_t &Feld, char *Daten, int CodePage, QVariant &Wert)
{
    Wert = QVariant();
    // an empty field of the fixed-size kinds is all zero bytes
    if (Feld.px_ftype != pxfAlpha && Feld.px_ftype != pxfBCD && Feld.px_ftype != pxfBytes
        && QByteArray::fromRawData(Daten, Feld.px_flen).count('\0') == Feld.px_flen)
        return true;
    int r = 0;
    switch (Feld.px_ftype) {
    case pxfAlpha: {
        char *v = nullptr;
        r = PX_get_data_alpha(Px, Daten, Feld.px_flen, &v);
        if (r > 0 && v)
            Wert = PdxText(CodePage, v, int(qstrlen(v)));
        if (v)
            Px->free(Px, v);
        break;
    }
    case pxfShort: {
        short v = 0;
        if ((r = PX_get_data_short(Px, Daten, Feld.px_flen, &v)) > 0)
            Wert = int(v);
        break;
    }
    case pxfLong:
    case pxfAutoInc: {
        long v = 0;
        if ((r = PX_get_data_long(Px, Daten, Feld.px_flen, &v)) > 0)
            Wert = qint64(v);
        break;
    }
    case pxfNumber:
    case pxfCurrency: {
        double v = 0;
        if ((r = PX_get_data_double(Px, Daten, Feld.px_flen, &v)) > 0)
            Wert = v;
        break;
    }
    case pxfBCD: {
        char *v = nullptr;
        r = PX_get_data_bcd(Px, reinterpret_cast<unsigned char *>(Daten), Feld.px_fdc, &v);
        if (r > 0 && v)
            Wert = QString::fromLatin1(v);
        if (v)
            Px->free(Px, v);
        break;
    }
    case pxfLogical: {
        char v = 0;
        if ((r = PX_get_data_byte(Px, Daten, Feld.px_flen, &v)) > 0)
            Wert = v != 0;
        break;
    }
    case pxfDate: {
        long v = 0;
        if ((r = PX_get_data_long(Px, Daten, Feld.px_flen, &v)) > 0)
            Wert = QDateTime(QDate::fromJulianDay(qint64(v) + PdxTagNull), QTime(0, 0));
        break;
    }
    case pxfTime: {
        long v = 0; // milliseconds since midnight
        if ((r = PX_get_data_long(Px, Daten, Feld.px_flen, &v)) > 0)
            Wert = QDateTime(QDate(1899, 12, 30), QTime::fromMSecsSinceStartOfDay(int(v % 86400000)));
        break;
    }
    case pxfTimestamp: {
        double v = 0; // milliseconds since the day before 1 January of year 1
        if ((r = PX_get_data_double(Px, Daten, Feld.px_flen, &v)) > 0) {
            const qint64 ms = qint64(v);
            Wert = QDateTime(QDate::fromJulianDay(ms / 86400000 + PdxTagNull),
                             QTime::fromMSecsSinceStartOfDay(int(ms % 86400000)));
        }
        break;
    }
    case pxfMemoBLOb:
    case pxfFmtMemoBLOb: {
        if (!PX_has_blob_file(Px)) // without the .MB file only an empty memo can be read
            return false;
        int Mod = 0, Groesse = 0;
        char *v = nullptr;
        r = PX_get_data_blob(Px, Daten, Feld.px_flen, &Mod, &Groesse, &v);
        if (r > 0 && v)
            Wert = PdxText(CodePage, v, int(qstrnlen(v, uint(qMax(Groesse, 0)))));
        if (v)
            Px->free(Px, v);
        break;
    }
    default: { // bytes, blobs, graphics: the raw bytes held in the record
        Wert = QByteArray(Daten, Feld.px_flen);
        return true;
    }
    }
    return r >= 0;
}

} // namespace

bool LesePdxTabelle(const QString &Datei, TImportTabelle &Tabelle, QString &Fehler)
{
    Tabelle = TImportTabelle();
    const QFileInfo Info(Datei);
    const QString Titel = QStringLiteral("\"") + Info.fileName() + QStringLiteral("\"");
    if (!Info.isFile()) {
        Fehler = QStringLiteral("Die Datei ") + Titel + QStringLiteral(" wurde nicht gefunden.");
        return false;
    }
    static const bool Gestartet = (PX_boot(), true);
    Q_UNUSED(Gestartet);
    pxdoc_t *Px = PX_new2(PdxFehler, nullptr, nullptr, nullptr);
    if (!Px) {
        Fehler = QStringLiteral("Die Paradox-Tabelle ") + Titel + QStringLiteral(" kann nicht geöffnet werden.");
        return false;
    }
    const auto Schliessen = qScopeGuard([Px] {
        PX_close(Px);
        PX_delete(Px);
    });
    PX_set_parameter(Px, "warning", "false");
    if (PX_open_file(Px, QFile::encodeName(Datei).constData()) < 0 || !Px->px_head) {
        Fehler = QStringLiteral("Die Datei ") + Titel + QStringLiteral(" ist keine Paradox-Tabelle.");
        return false;
    }
    const pxhead_t &Kopf = *Px->px_head;
    // a file shorter than its header says is cut off: the records would be garbage
    const qint64 Soll = qint64(Kopf.px_headersize) + qint64(Kopf.px_fileblocks) * Kopf.px_maxtablesize * 0x400;
    if (Info.size() < Soll || Kopf.px_numfields <= 0 || Kopf.px_recordsize <= 0) {
        Fehler = QStringLiteral("Die Paradox-Tabelle ") + Titel
            + QStringLiteral(" ist unvollständig oder beschädigt und wurde nicht importiert.");
        return false;
    }
    const int CodePage = Kopf.px_doscodepage;
    // memo fields keep their texts in the companion file of the same name (.MB)
    for (const QFileInfo &f : Info.dir().entryInfoList({Info.completeBaseName() + QStringLiteral(".MB")}, QDir::Files))
        if (f.completeBaseName().compare(Info.completeBaseName(), Qt::CaseInsensitive) == 0) {
            PX_set_blob_file(Px, QFile::encodeName(f.filePath()).constData());
            break;
        }
    for (int i = 0; i < Kopf.px_numfields; ++i) {
        const char *n = Kopf.px_fields[i].px_fname;
        Tabelle.Felder << (n ? PdxText(CodePage, n, int(qstrlen(n))) : QString());
    }
    QByteArray Satz(Kopf.px_recordsize, '\0');
    for (int z = 0; z < Kopf.px_numrecords; ++z) {
        if (!PX_get_record(Px, z, Satz.data())) {
            Fehler = QStringLiteral("Der Datensatz %1 der Paradox-Tabelle ").arg(z + 1) + Titel
                + QStringLiteral(" kann nicht gelesen werden.");
            Tabelle = TImportTabelle();
            return false;
        }
        QVariantList Zeile;
        int Offset = 0;
        for (int i = 0; i < Kopf.px_numfields; ++i) {
            const pxfield_t &Feld = Kopf.px_fields[i];
            QVariant Wert;
            if (Offset + Feld.px_flen > Satz.size() || !PdxWert(Px, Feld, Satz.data() + Offset, CodePage, Wert)) {
                Fehler = QStringLiteral("Das Feld \"") + Tabelle.Felder.at(i) + QStringLiteral("\" im Datensatz %1 der Paradox-Tabelle ").arg(z + 1)
                    + Titel + QStringLiteral(" kann nicht gelesen werden.");
                Tabelle = TImportTabelle();
                return false;
            }
            Zeile << Wert;
            Offset += Feld.px_flen;
        }
        Tabelle.Zeilen << Zeile;
    }
    return true;
}

bool IstImportierbareStationsTabelle(const QString &Tabelle)
{
    static const QRegularExpression re(QStringLiteral("^[A-Z_][A-Z0-9_]*$"));
    return Tabelle.contains(QLatin1String("STATION")) && re.match(Tabelle).hasMatch();
}

namespace {

// Copies the rows into the SQL table: every field whose name without "-" is a
// column of the table; the replication columns for the receiving station.
// Empties the table first; all in one transaction.
void FuelleStationsTabelle(TDM &M, const QString &Name, const TImportTabelle &Daten)
{
    // the columns of the SQL table
    TQuery Spalten;
    Spalten.SetDatabaseName(M.DatabaseTWName);
    Spalten.SQL().Add(QStringLiteral("SELECT * FROM ") + DBUser.toUpper() + Name + QStringLiteral(" WHERE 1 = 0"));
    Spalten.Open();
    QStringList Ziel;
    for (const QString &f : Spalten.FieldNames())
        Ziel << f;
    Spalten.Close();
    auto ZielSpalte = [&Ziel](const QString &Feld) -> QString {
        for (const QString &z : Ziel)
            if (z.compare(Feld, Qt::CaseInsensitive) == 0)
                return z;
        return QString();
    };
    QList<int> Quelle;    // field index per copied column
    QStringList Spalte;   // column names
    for (int i = 0; i < Daten.Felder.size(); ++i) {
        QString f = Daten.Felder.at(i);
        f.remove(QLatin1Char('-'));
        const QString z = ZielSpalte(f);
        if (!z.isEmpty() && !Spalte.contains(z, Qt::CaseInsensitive)) {
            Quelle << i;
            Spalte << z;
        }
    }
    const QString ReplId = ZielSpalte(QStringLiteral("ReplId"));
    const QString SubModId = ZielSpalte(QStringLiteral("SubModId"));
    const QString KdModId = ZielSpalte(QStringLiteral("KdModId"));
    QStringList AlleSpalten = Spalte;
    for (const QString &r : {ReplId, SubModId, KdModId})
        if (!r.isEmpty() && !AlleSpalten.contains(r, Qt::CaseInsensitive))
            AlleSpalten << r;
    QStringList Platz;
    for (int i = 0; i < AlleSpalten.size(); ++i)
        Platz << QStringLiteral(":p%1").arg(i);

    TTransaction Transaktion(M.DatabaseTWName);
    TQuery Q;
    Q.SetDatabaseName(M.DatabaseTWName);
    Q.SQL().Add(QStringLiteral("Delete From ") + Name);
    AdaptQuerySql(Q);
    Q.ExecSQL();
    for (const QVariantList &Zeile : Daten.Zeilen) {
        Q.Close();
        Q.SQL().Clear();
        Q.SQL().Add(QStringLiteral("INSERT INTO ") + DBUser.toUpper() + Name + QStringLiteral(" (") + AlleSpalten.join(QStringLiteral(", "))
                    + QStringLiteral(") VALUES (") + Platz.join(QStringLiteral(", ")) + QStringLiteral(")"));
        for (int i = 0; i < AlleSpalten.size(); ++i) {
            QVariant Wert;
            if (i < Quelle.size()) {
                const int q = Quelle.at(i);
                Wert = q < Zeile.size() ? Zeile.at(q) : QVariant();
            }
            const QString &s = AlleSpalten.at(i);
            if (s.compare(ReplId, Qt::CaseInsensitive) == 0 && !ReplId.isEmpty())
                Wert = 0;
            else if (!SubModId.isEmpty() && s.compare(SubModId, Qt::CaseInsensitive) == 0)
                Wert = GetSubModId();
            else if (!KdModId.isEmpty() && s.compare(KdModId, Qt::CaseInsensitive) == 0)
                Wert = 0;
            Q.ParamByName(QStringLiteral("p%1").arg(i)).SetValue(Wert);
        }
        Q.ExecSQL();
    }
    Q.Close();
    Transaktion.Commit();
}

} // namespace

bool ImportStationsTabelle(TDM &M, const QString &Name, const TImportTabelle &Daten, QString &Fehler)
{
    if (!IstImportierbareStationsTabelle(Name) || !M.TabelleExistiert(Name)) {
        Fehler = QStringLiteral("Die Tabelle \"") + Name + QStringLiteral("\" darf nicht importiert werden.");
        return false;
    }
    try {
        FuelleStationsTabelle(M, Name, Daten);
        return true;
    } catch (const EDatabaseError &e) {
        Fehler = e.Message();
        return false;
    }
}

bool TDM::ImportPdxTabelle(const QString &Ordner, const QString &DateiName)
{
    const QString Name = QFileInfo(DateiName).completeBaseName().toUpper();
    if (!Name.contains(QLatin1String("STATION")))
        return true;
    QDialog *Warte = nullptr;
    ShowWarteMeldung(Warte, QStringLiteral("Die Tabelle \"") + Name + QStringLiteral("\" wird importiert..."));
    // the file is read first, so that a file that cannot be read leaves the table as it is
    TImportTabelle Daten;
    QString Fehler;
    bool Ok = LesePdxTabelle(Folders::NativePath(Ordner) + DateiName, Daten, Fehler);
    // 3., 4., 6. empty and refill the table in one transaction
    if (Ok)
        Ok = ImportStationsTabelle(*this, Name, Daten, Fehler);
    HideWarteMeldung(Warte);
    if (!Ok)
        ErrorBox(Fehler);
    return Ok;
}
