/*
 * Answers questions about carriers and delivery states by linear search over two tables.
 * KurierListe and the carrier bits are shared globals: InitKurierGlobals puts them back to start
 * values, and the lookups see only what the list holds at the time of the call. A carrier number
 * is a single bit, so functions taking a Maske test with & and can match several rows, while those
 * taking a KuNr compare for equality. Status7Tabelle is constant and serves the state lookups and
 * the SQL filter.
 */
#include "records/Kuriere.h"

QVector<KurierRec> KurierListe;
int32_t KurierAnzahl = 0;
int32_t KurierMaske = 0;

int32_t KurierQov = 1;
int32_t KurierHsp = 2;
int32_t KurierETL = 4;
int32_t KurierNCL = 8;
int32_t KurierKEP = 0;   // absent until the loader finds its row
int32_t KurierTrans = 0; // likewise
int32_t KurierEL = 64;
int32_t KurierILO = 128;
int32_t KurierDeKu = 256;
int32_t KurierUPS = 512;

QString EtlBelegPraefix = QStringLiteral("???");
QString IloBelegPraefix = QStringLiteral("???");

void InitKurierGlobals()
{
    KurierListe.clear();
    KurierAnzahl = 0;
    KurierMaske = 0;
    KurierQov = 1;
    KurierHsp = 2;
    KurierETL = 4;
    KurierNCL = 8;
    KurierKEP = 0;
    KurierTrans = 0;
    KurierEL = 64;
    KurierILO = 128;
    KurierDeKu = 256;
    KurierUPS = 512;
    EtlBelegPraefix = QStringLiteral("???");
    IloBelegPraefix = QStringLiteral("???");
}

QString GetKurierName(int32_t KuNr, bool Lang)
{
    for (const KurierRec &k : KurierListe)
        if (k.KuNr == KuNr)
            return Lang ? k.Name : k.Kuerzel;
    return QStringLiteral("???");
}

QString GetKurierNamen(int32_t Maske, bool Lang)
{
    QStringList Namen;
    for (const KurierRec &k : KurierListe)
        if (k.KuNr & Maske)
            Namen << GetKurierName(k.KuNr, Lang);
    return Namen.join(", ");
}

void LadeKurierListe(QStringList &Liste, bool Lang)
{
    Liste.clear();
    for (const KurierRec &k : KurierListe)
        Liste << (Lang ? k.Name : k.Kuerzel);
}

// Both comparisons ignore case, and the short code is tried even when MitName is set. The first
// matching row in list order decides; 0 means no match.
int32_t GetKurierID(const QString &Text, bool MitName)
{
    for (const KurierRec &k : KurierListe) {
        if (MitName && k.Name.compare(Text, Qt::CaseInsensitive) == 0)
            return k.KuNr;
        if (k.Kuerzel.compare(Text, Qt::CaseInsensitive) == 0)
            return k.KuNr;
    }
    return 0;
}

int GetKurierIndex(int32_t KuNr)
{
    for (int i = 0; i < KurierListe.size(); ++i)
        if (KurierListe[i].KuNr == KuNr)
            return i;
    return -1;
}

int GetKurierAnzahl(int32_t Maske)
{
    int n = 0;
    for (const KurierRec &k : KurierListe)
        if (k.KuNr & Maske)
            ++n;
    return n;
}

// Reduces a mask to one carrier only when at least two listed carriers match. With the list 1, 2,
// 4, mask 6 gives 2; with fewer matches the mask comes back unchanged.
int32_t GetErstenKurier(int32_t Maske)
{
    if (GetKurierAnzahl(Maske) < 2)
        return Maske;
    for (const KurierRec &k : KurierListe)
        if (k.KuNr & Maske)
            return k.KuNr;
    return Maske;
}

int32_t GetKurierEigeneNr(int32_t KuNr)
{
    const int i = GetKurierIndex(KuNr);
    return i >= 0 ? KurierListe[i].EigeneNr : 0;
}

// Lists each number up to the OR of all loaded bits that shares a bit with Maske, so field values
// combining several carriers match too. With carriers 1, 2 and 4 loaded, A is 7 and mask 2 yields
// the numbers 2, 3, 6 and 7.
QString MakeKurierFilter(const QString &FeldName, int32_t Maske)
{
    int32_t A = 0;
    for (const KurierRec &k : KurierListe)
        A |= k.KuNr;
    QStringList Terme;
    for (int32_t n = 1; n <= A; ++n)
        if (n & Maske)
            Terme << FeldName + " = " + QString::number(n);
    return "(" + Terme.join(" OR ") + ")";
}

// Two zeros do not count as the same carrier, since 0 means none.
bool IstGleicherKurier(int32_t Kurier1, int32_t Kurier2) { return Kurier1 == Kurier2 && Kurier1 > 0; }

QString FmtStatNr(int32_t StatNr, int32_t Kurier)
{
    // The width is a minimum: 7 becomes "0007" or "007", and longer numbers are not cut.
    const int Breite = (Kurier == KurierQov) ? 4 : 3;
    return QStringLiteral("%1").arg(StatNr, Breite, 10, QChar('0'));
}

// ---- delivery states ----

const QVector<Status7Rec> Status7Tabelle = {
    {0, QStringLiteral("Sendung in Auslieferung"), 1},
    {1, QStringLiteral("Übergabe erfolgt"), 1},
    {2, QStringLiteral("Unter Vorbehalt"), 0},
    {3, QStringLiteral("Empfänger nicht angetroffen"), 0},
    {4, QStringLiteral("Übergabe an Nachbarn"), 1},
    {5, QStringLiteral("Zahlungsunfähig"), 0},
    {6, QStringLiteral("Annahme verweigert"), 0},
    {7, QStringLiteral("Empfänger verzogen"), 0},
    {8, QStringLiteral("Adresse unbekannt"), 0},
    {9, QStringLiteral("Austausch nicht erhalten"), 1},
    {99, QStringLiteral("Retoure"), 0},
};

int32_t GetStatus7Nr(const QString &Text)
{
    for (const Status7Rec &s : Status7Tabelle)
        if (s.Text.compare(Text, Qt::CaseInsensitive) == 0)
            return s.Nr;
    return -1;
}

QString GetStatus7Name(int32_t Nr)
{
    for (const Status7Rec &s : Status7Tabelle)
        if (s.Nr == Nr)
            return s.Text;
    return QString();
}

// An unknown number yields 0, the same value as the states of group 0.
uint8_t GetStatus7Gruppe(int32_t Nr)
{
    for (const Status7Rec &s : Status7Tabelle)
        if (s.Nr == Nr)
            return s.Gruppe;
    return 0;
}

// MitErstem decides whether the table's first row, state 0, may appear. Group 1 without it gives
// 1, 4, 9; with it 0, 1, 4, 9.
QString MakeStatus7Filter(uint8_t Gruppe, bool MitErstem)
{
    QStringList Nummern;
    for (int i = 0; i < Status7Tabelle.size(); ++i) {
        if (i == 0 && !MitErstem)
            continue;
        if (Status7Tabelle[i].Gruppe == Gruppe)
            Nummern << QString::number(Status7Tabelle[i].Nr);
    }
    return " (Status7 IN (" + Nummern.join(", ") + ")) ";
}
