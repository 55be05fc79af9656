// The column patch of Vorgang.KepFeld and the import of delivered station
// tables (Paradox files).

#include "data/StationsImport.h"

#include "base/Dialoge.h"
#include "base/Msgdlg.h"
#include "data/Globals.h"
#include "data/SqlAdapt.h"
#include "data/SqlRun.h"
#include "data/TDM.h"
#include "data/exchange/ReplStempel.h"
#include "platform/sys/Folders.h"
#include "platform/text/Codepage.h"

extern "C" {
#include <paradox.h>
}

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSet>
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

namespace {

enum class TPdxBefund { Stimmig, KeinParadox, Beschaedigt, Verschluesselt };

quint32 Klein(const QByteArray &b, qint64 Stelle, int Bytes)
{
    quint32 v = 0;
    for (int i = Bytes - 1; i >= 0; --i)
        v = (v << 8) | quint8(b.at(Stelle + i));
    return v;
}

// What pxlib takes from a file before it reads a record, checked against the
// file itself: the header's fields, the field list and names inside the header,
// and the chain of data blocks inside the file, each block once. pxlib trusts
// these values and would seek past the end of a damaged file.
TPdxBefund PruefePdxDatei(QFile &F)
{
    const qint64 Groesse = F.size();
    if (Groesse < 0x58)
        return TPdxBefund::KeinParadox;
    const QByteArray K = F.read(0x58);
    if (K.size() != 0x58)
        return TPdxBefund::KeinParadox;
    const int SatzLaenge = int(Klein(K, 0x00, 2));
    const qint64 KopfLaenge = Klein(K, 0x02, 2);
    const int DateiArt = quint8(K.at(0x04));
    const int BlockKB = quint8(K.at(0x05));
    const qint64 Saetze = Klein(K, 0x06, 4);
    const qint64 Bloecke = Klein(K, 0x0C, 2);
    const qint64 ErsterBlock = Klein(K, 0x0E, 2);
    const int Felder = qint16(Klein(K, 0x21, 2));
    const quint32 Schluessel = Klein(K, 0x25, 4);
    const int Version = quint8(K.at(0x39));
    // data tables only, in the block sizes and versions Paradox writes
    if ((DateiArt != 0 && DateiArt != 2) || !QList<int>{1, 2, 3, 4, 8, 16, 32}.contains(BlockKB) || Version < 3
        || Version > 15 || SatzLaenge <= 0)
        return TPdxBefund::KeinParadox;
    if (KopfLaenge < 0x58 || KopfLaenge > Groesse || Felder <= 0 || Felder > 255)
        return TPdxBefund::Beschaedigt;
    const QByteArray Kopf = K + F.read(KopfLaenge - 0x58);
    if (Kopf.size() != KopfLaenge)
        return TPdxBefund::Beschaedigt;
    // the field list, the name pointers, the table name and the field names
    const bool MitDatenkopf = Version >= 5 && Version <= 12; // as pxlib reads the versions
    const qint64 Basis = MitDatenkopf ? 0x78 : 0x58;
    const qint64 Tabellenname = Version == 12 ? 261 : 79;
    qint64 Stelle = Basis + 2 * Felder + 4 + 4 * Felder + Tabellenname;
    if (Stelle > KopfLaenge)
        return TPdxBefund::Beschaedigt;
    if (MitDatenkopf) {
        const quint32 Schluessel2 = Klein(Kopf, 0x5C, 4);
        if ((Schluessel != 0 && Schluessel != 0xFF00FF00u) || (Schluessel == 0xFF00FF00u && Schluessel2 != 0))
            return TPdxBefund::Verschluesselt;
    } else if (Schluessel != 0) {
        return TPdxBefund::Verschluesselt;
    }
    int Summe = 0;
    for (int i = 0; i < Felder; ++i) {
        const int Art = quint8(Kopf.at(Basis + 2 * i));
        const int Laenge = quint8(Kopf.at(Basis + 2 * i + 1));
        Summe += Art == pxfBCD ? 17 : Laenge;
    }
    if (Summe != SatzLaenge)
        return TPdxBefund::Beschaedigt;
    for (int i = 0; i < Felder; ++i) {
        const qint64 Ende = Kopf.indexOf('\0', Stelle);
        if (Ende < 0 || Ende >= KopfLaenge)
            return TPdxBefund::Beschaedigt;
        Stelle = Ende + 1;
    }
    // the blocks lie inside the file; the chain visits each at most once and
    // holds the records the header counts
    const qint64 BlockLaenge = qint64(BlockKB) * 0x400;
    if (KopfLaenge + Bloecke * BlockLaenge > Groesse)
        return TPdxBefund::Beschaedigt;
    if (Saetze == 0 && ErsterBlock == 0)
        return TPdxBefund::Stimmig;
    if (ErsterBlock < 1 || ErsterBlock > Bloecke)
        return TPdxBefund::Beschaedigt;
    QSet<qint64> Gesehen;
    qint64 Gezaehlt = 0;
    for (qint64 Block = ErsterBlock; Block != 0;) {
        if (Block < 1 || Block > Bloecke || Gesehen.contains(Block))
            return TPdxBefund::Beschaedigt;
        Gesehen.insert(Block);
        if (!F.seek(KopfLaenge + (Block - 1) * BlockLaenge))
            return TPdxBefund::Beschaedigt;
        const QByteArray B = F.read(6);
        if (B.size() != 6)
            return TPdxBefund::Beschaedigt;
        const int Zusatz = qint16(Klein(B, 4, 2)); // (records in the block - 1) x record size
        if (Zusatz + SatzLaenge < 0 || Zusatz % SatzLaenge != 0 || 6 + Zusatz + SatzLaenge > BlockLaenge)
            return TPdxBefund::Beschaedigt;
        Gezaehlt += Zusatz / SatzLaenge + 1;
        Block = Klein(B, 0, 2);
    }
    return Gezaehlt == Saetze ? TPdxBefund::Stimmig : TPdxBefund::Beschaedigt;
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
    {
        // checked before pxlib sees the file: a damaged one would send it astray
        QFile F(Datei);
        const TPdxBefund Befund = F.open(QIODevice::ReadOnly) ? PruefePdxDatei(F) : TPdxBefund::KeinParadox;
        switch (Befund) {
        case TPdxBefund::Stimmig:
            break;
        case TPdxBefund::KeinParadox:
            Fehler = QStringLiteral("Die Datei ") + Titel + QStringLiteral(" ist keine Paradox-Tabelle.");
            return false;
        case TPdxBefund::Verschluesselt:
            Fehler = QStringLiteral("Die Paradox-Tabelle ") + Titel
                + QStringLiteral(" ist verschlüsselt und wurde nicht importiert.");
            return false;
        case TPdxBefund::Beschaedigt:
            Fehler = QStringLiteral("Die Paradox-Tabelle ") + Titel
                + QStringLiteral(" ist unvollständig oder beschädigt und wurde nicht importiert.");
            return false;
        }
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
    const QString Einfuegen = QStringLiteral("INSERT INTO ") + DBUser.toUpper() + Name + QStringLiteral(" (")
        + AlleSpalten.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") + Platz.join(QStringLiteral(", "))
        + QStringLiteral(")");
    for (const QVariantList &Zeile : Daten.Zeilen) {
        QVariantMap Werte;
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
            Werte.insert(QStringLiteral("p%1").arg(i), Wert);
        }
        // the delivered texts as wide as the station's columns allow
        SqlRun::AusfuehrenRoh(Q, Einfuegen, Werte);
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
