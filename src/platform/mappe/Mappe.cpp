#include "platform/mappe/Mappe.h"

#include <algorithm>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryFile>
#include <QXmlStreamReader>

#include <cerrno>
#include <cstdio>
#include <unistd.h>
#include <freexl.h>
#include <xlsxwriter.h>
#include <zip.h>

namespace Mappe {

void TBlatt::Setze(int Zeile, int Spalte, const QVariant &Wert)
{
    if (Wert.isNull())
        return;
    FZellen.insert(Schluessel(Zeile, Spalte), Wert);
    FZeilen = qMax(FZeilen, Zeile);
}

namespace {

QString Lesefehler(const QString &Datei, const QString &Grund)
{
    return QStringLiteral("Die Mappe ") + QDir::toNativeSeparators(Datei) + QStringLiteral(" kann nicht gelesen werden")
        + (Grund.isEmpty() ? QString() : QStringLiteral(": ") + Grund) + QStringLiteral(".");
}

// ---- .xls ----

bool LiesXls(const QString &Datei, TBlatt &Blatt, QString &Fehler)
{
    const void *H = nullptr;
    if (freexl_open(QFile::encodeName(Datei).constData(), &H) != FREEXL_OK) {
        if (H)
            freexl_close(H);
        Fehler = Lesefehler(Datei, QStringLiteral("keine Excel-Mappe"));
        return false;
    }
    unsigned int Zeilen = 0;
    unsigned short Spalten = 0;
    bool Ok = freexl_select_active_worksheet(H, 0) == FREEXL_OK
        && freexl_worksheet_dimensions(H, &Zeilen, &Spalten) == FREEXL_OK;
    for (unsigned int z = 0; Ok && z < Zeilen; ++z)
        for (unsigned short s = 0; s < Spalten; ++s) {
            FreeXL_CellValue W;
            if (freexl_get_cell_value(H, z, s, &W) != FREEXL_OK) {
                Ok = false;
                break;
            }
            QVariant Wert;
            switch (W.type) {
            case FREEXL_CELL_INT:
                Wert = double(W.value.int_value);
                break;
            case FREEXL_CELL_DOUBLE:
                Wert = W.value.double_value;
                break;
            case FREEXL_CELL_TEXT:
            case FREEXL_CELL_SST_TEXT:
            case FREEXL_CELL_DATE:
            case FREEXL_CELL_DATETIME:
            case FREEXL_CELL_TIME:
                Wert = QString::fromUtf8(W.value.text_value);
                break;
            default:
                break;
            }
            Blatt.Setze(int(z) + 1, int(s) + 1, Wert);
        }
    freexl_close(H);
    if (!Ok)
        Fehler = Lesefehler(Datei, QStringLiteral("das erste Blatt ist nicht lesbar"));
    return Ok;
}

// ---- .xlsx ----

class TZip {
public:
    explicit TZip(const QString &Datei)
    {
        int Fehler = 0;
        FZip = zip_open(QFile::encodeName(Datei).constData(), ZIP_RDONLY, &Fehler);
    }
    ~TZip()
    {
        if (FZip)
            zip_discard(FZip);
    }
    TZip(const TZip &) = delete;
    TZip &operator=(const TZip &) = delete;
    bool Offen() const { return FZip != nullptr; }
    bool Lies(const QString &Name, QByteArray &Inhalt) const
    {
        const zip_int64_t i = zip_name_locate(FZip, Name.toUtf8().constData(), ZIP_FL_NOCASE);
        if (i < 0)
            return false;
        zip_stat_t St;
        if (zip_stat_index(FZip, zip_uint64_t(i), 0, &St) != 0 || !(St.valid & ZIP_STAT_SIZE) || St.size > (1u << 30))
            return false;
        zip_file_t *F = zip_fopen_index(FZip, zip_uint64_t(i), 0);
        if (!F)
            return false;
        Inhalt.resize(qsizetype(St.size));
        const zip_int64_t n = St.size > 0 ? zip_fread(F, Inhalt.data(), St.size) : 0;
        zip_fclose(F);
        return n == zip_int64_t(St.size);
    }

private:
    zip_t *FZip = nullptr;
};

// "AL12" -> column 38.
int SpalteAus(QStringView Ref)
{
    int Spalte = 0;
    for (QChar c : Ref) {
        if (c < QLatin1Char('A') || c > QLatin1Char('Z'))
            break;
        Spalte = Spalte * 26 + (c.unicode() - 'A' + 1);
    }
    return Spalte;
}

int ZeileAus(QStringView Ref)
{
    qsizetype i = 0;
    while (i < Ref.size() && Ref.at(i).isLetter())
        ++i;
    return Ref.mid(i).toInt();
}

QString ErstesBlattPfad(const TZip &Z)
{
    QByteArray Mappe, Bezuege;
    if (!Z.Lies(QStringLiteral("xl/workbook.xml"), Mappe) || !Z.Lies(QStringLiteral("xl/_rels/workbook.xml.rels"), Bezuege))
        return QStringLiteral("xl/worksheets/sheet1.xml");
    QString Id;
    QXmlStreamReader X(Mappe);
    while (!X.atEnd() && Id.isEmpty())
        if (X.readNext() == QXmlStreamReader::StartElement && X.name() == QLatin1String("sheet"))
            for (const QXmlStreamAttribute &A : X.attributes())
                if (A.name() == QLatin1String("id"))
                    Id = A.value().toString();
    QXmlStreamReader R(Bezuege);
    while (!R.atEnd())
        if (R.readNext() == QXmlStreamReader::StartElement && R.name() == QLatin1String("Relationship")
            && R.attributes().value(QLatin1String("Id")) == Id) {
            QString Ziel = R.attributes().value(QLatin1String("Target")).toString();
            if (Ziel.startsWith(QLatin1Char('/')))
                return Ziel.mid(1);
            return QStringLiteral("xl/") + Ziel;
        }
    return QStringLiteral("xl/worksheets/sheet1.xml");
}

QStringList GeteilteTexte(const TZip &Z)
{
    QStringList Texte;
    QByteArray Inhalt;
    if (!Z.Lies(QStringLiteral("xl/sharedStrings.xml"), Inhalt))
        return Texte;
    QXmlStreamReader X(Inhalt);
    QString Aktuell;
    bool InSi = false, InT = false, InPhonetik = false;
    while (!X.atEnd()) {
        X.readNext();
        if (X.isStartElement()) {
            if (X.name() == QLatin1String("si")) {
                InSi = true;
                Aktuell.clear();
            } else if (X.name() == QLatin1String("rPh")) {
                InPhonetik = true;
            } else if (X.name() == QLatin1String("t")) {
                InT = true;
            }
        } else if (X.isCharacters() && InSi && InT && !InPhonetik) {
            Aktuell += X.text();
        } else if (X.isEndElement()) {
            if (X.name() == QLatin1String("si")) {
                Texte << Aktuell;
                InSi = false;
            } else if (X.name() == QLatin1String("rPh")) {
                InPhonetik = false;
            } else if (X.name() == QLatin1String("t")) {
                InT = false;
            }
        }
    }
    return Texte;
}

bool LiesXlsx(const QString &Datei, TBlatt &Blatt, QString &Fehler)
{
    TZip Z(Datei);
    if (!Z.Offen()) {
        Fehler = Lesefehler(Datei, QStringLiteral("keine Excel-Mappe"));
        return false;
    }
    const QStringList Texte = GeteilteTexte(Z);
    QByteArray Inhalt;
    if (!Z.Lies(ErstesBlattPfad(Z), Inhalt)) {
        Fehler = Lesefehler(Datei, QStringLiteral("das erste Blatt fehlt"));
        return false;
    }
    QXmlStreamReader X(Inhalt);
    int Zeile = 0, Spalte = 0;
    QString Typ, Wert;
    bool InWert = false;
    while (!X.atEnd()) {
        X.readNext();
        if (X.isStartElement()) {
            if (X.name() == QLatin1String("c")) {
                const QString Ref = X.attributes().value(QLatin1String("r")).toString();
                Spalte = SpalteAus(Ref);
                Zeile = ZeileAus(Ref);
                Typ = X.attributes().value(QLatin1String("t")).toString();
                Wert.clear();
            } else if (X.name() == QLatin1String("v") || X.name() == QLatin1String("t")) {
                InWert = true;
            }
        } else if (X.isCharacters() && InWert) {
            Wert += X.text();
        } else if (X.isEndElement()) {
            if (X.name() == QLatin1String("v") || X.name() == QLatin1String("t")) {
                InWert = false;
            } else if (X.name() == QLatin1String("c") && Zeile > 0 && Spalte > 0) {
                QVariant V;
                if (Typ == QLatin1String("s")) {
                    const int i = Wert.toInt();
                    if (i >= 0 && i < Texte.size())
                        V = Texte.at(i);
                } else if (Typ == QLatin1String("str") || Typ == QLatin1String("inlineStr") || Typ == QLatin1String("d")
                           || Typ == QLatin1String("e")) {
                    V = Wert;
                } else if (Typ == QLatin1String("b")) {
                    V = Wert.toDouble();
                } else if (!Wert.isEmpty()) {
                    bool Ok = false;
                    const double D = Wert.toDouble(&Ok);
                    V = Ok ? QVariant(D) : QVariant(Wert);
                }
                if (!V.isNull() && !(V.typeId() == QMetaType::QString && V.toString().isEmpty()))
                    Blatt.Setze(Zeile, Spalte, V);
            }
        }
    }
    if (X.hasError()) {
        Fehler = Lesefehler(Datei, X.errorString());
        return false;
    }
    return true;
}

} // namespace

bool LiesErstesBlatt(const QString &Datei, TBlatt &Blatt, QString &Fehler)
{
    Blatt = TBlatt();
    QFile F(Datei);
    if (!F.open(QIODevice::ReadOnly)) {
        Fehler = Lesefehler(Datei, QString());
        return false;
    }
    const QByteArray Anfang = F.read(8);
    F.close();
    if (Anfang.startsWith("PK\x03\x04"))
        return LiesXlsx(Datei, Blatt, Fehler);
    if (Anfang.startsWith(QByteArray::fromHex("D0CF11E0A1B11AE1")))
        return LiesXls(Datei, Blatt, Fehler);
    Fehler = Lesefehler(Datei, QStringLiteral("keine Excel-Mappe"));
    return false;
}

// ---- writing ----

void TNeueMappe::Setze(int Zeile, int Spalte, const QVariant &Wert, const TFormat &Format)
{
    FZellen.append({Zeile, Spalte, Wert, Format});
}

void TNeueMappe::SetzeFormel(int Zeile, int Spalte, const QString &Formel, double Wert, const TFormat &Format)
{
    FZellen.append({Zeile, Spalte, Wert, Format, Formel});
}

void TNeueMappe::SpaltenFormat(int Von, int Bis, const TFormat &Format) { FSpalten.append({Von, Bis, Format}); }

namespace {

lxw_format *FormatFuer(lxw_workbook *M, QList<std::pair<TFormat, lxw_format *>> &Formate, const TFormat &F)
{
    if (F == TFormat())
        return nullptr;
    for (const auto &[Vorhanden, Zeiger] : Formate)
        if (Vorhanden == F)
            return Zeiger;
    lxw_format *Neu = workbook_add_format(M);
    if (F.Fett)
        format_set_bold(Neu);
    if (F.Groesse > 0)
        format_set_font_size(Neu, F.Groesse);
    if (!F.Zahlformat.isEmpty())
        format_set_num_format(Neu, F.Zahlformat.toUtf8().constData());
    if (F.Rechts)
        format_set_align(Neu, LXW_ALIGN_RIGHT);
    Formate.append({F, Neu});
    return Neu;
}

// The width a value takes as the spreadsheet shows it, in characters.
int Breite(const QVariant &Wert, const TFormat &F)
{
    if (Wert.typeId() == QMetaType::QString)
        return int(Wert.toString().size());
    const QString Text = F.Zahlformat.contains(QLatin1String("0.00"))
        ? QLocale(QLocale::German).toString(Wert.toDouble(), 'f', 2) + QStringLiteral(" €")
        : QString::number(Wert.toDouble());
    return int(Text.size());
}

} // namespace

bool TNeueMappe::GueltigerBlattname(const QString &Name)
{
    static const QString Verboten = QStringLiteral("[]:*?/\\");
    if (Name.isEmpty() || Name.toUcs4().size() > LXW_SHEETNAME_MAX || Name.startsWith(QLatin1Char('\''))
        || Name.endsWith(QLatin1Char('\'')))
        return false;
    return std::none_of(Name.begin(), Name.end(), [](QChar c) { return Verboten.contains(c); });
}

namespace {

// Puts the finished temporary file under Datei's name; an existing Datei stays
// unless Ersetzen. A link cannot replace; where the file system has none, the
// check and the rename follow each other as closely as they can.
bool Veroeffentliche(const QString &TempName, const QString &Datei, bool Ersetzen, bool &Vorhanden)
{
    const QByteArray Von = QFile::encodeName(TempName), Nach = QFile::encodeName(Datei);
    Vorhanden = false;
    if (Ersetzen)
        return std::rename(Von.constData(), Nach.constData()) == 0;
    if (::link(Von.constData(), Nach.constData()) == 0) {
        ::unlink(Von.constData());
        return true;
    }
    if (errno == EEXIST) {
        Vorhanden = true;
        return false;
    }
    if (QFileInfo::exists(Datei)) {
        Vorhanden = true;
        return false;
    }
    return std::rename(Von.constData(), Nach.constData()) == 0;
}

} // namespace

bool TNeueMappe::Speichere(const QString &Datei, QString &Fehler, bool Ersetzen, bool *Vorhanden) const
{
    if (Vorhanden)
        *Vorhanden = false;
    if (!GueltigerBlattname(FBlattName)) {
        Fehler = QStringLiteral("Ungültiger Blattname: ") + FBlattName;
        return false;
    }
    const QFileInfo Ziel(Datei);
    if (!Ersetzen && Ziel.exists()) {
        if (Vorhanden)
            *Vorhanden = true;
        Fehler = QStringLiteral("Die Datei ") + QDir::toNativeSeparators(Datei) + QStringLiteral(" gibt es schon.");
        return false;
    }
    QTemporaryFile Temp(Ziel.absolutePath() + QStringLiteral("/.") + Ziel.fileName() + QStringLiteral(".XXXXXX"));
    if (!Temp.open()) {
        Fehler = QStringLiteral("Die Datei ") + QDir::toNativeSeparators(Datei) + QStringLiteral(" kann nicht angelegt werden.");
        return false;
    }
    const QString TempName = Temp.fileName();
    Temp.close();
    lxw_workbook *M = workbook_new(QFile::encodeName(TempName).constData());
    if (!M) {
        Fehler = QStringLiteral("Die Datei ") + QDir::toNativeSeparators(Datei) + QStringLiteral(" kann nicht angelegt werden.");
        return false;
    }
    lxw_worksheet *B = workbook_add_worksheet(M, FBlattName.toUtf8().constData());
    if (!B) {
        workbook_close(M);
        QFile::remove(TempName);
        Fehler = QStringLiteral("Ungültiger Blattname: ") + FBlattName;
        return false;
    }
    QList<std::pair<TFormat, lxw_format *>> Formate;
    QHash<int, int> Breiten;
    QHash<int, TFormat> SpaltenFormate;
    for (const TSpalten &S : FSpalten)
        for (int c = S.Von; c <= S.Bis; ++c)
            SpaltenFormate.insert(c, S.Format);
    // merged first, so that the cells written below keep their values
    for (const TVerbund &V : FVerbunden) {
        TFormat F;
        for (const TZelle &Z : FZellen)
            if (Z.Zeile == V.Zeile && Z.Spalte == V.Von)
                F = Z.Format;
        worksheet_merge_range(B, lxw_row_t(V.Zeile - 1), lxw_col_t(V.Von - 1), lxw_row_t(V.Zeile - 1),
                              lxw_col_t(V.Bis - 1), "", FormatFuer(M, Formate, F));
    }
    for (const TZelle &Z : FZellen) {
        TFormat F = Z.Format;
        if (F.Zahlformat.isEmpty() && SpaltenFormate.contains(Z.Spalte))
            F.Zahlformat = SpaltenFormate.value(Z.Spalte).Zahlformat;
        if (!F.Rechts && SpaltenFormate.contains(Z.Spalte))
            F.Rechts = SpaltenFormate.value(Z.Spalte).Rechts;
        lxw_format *LF = FormatFuer(M, Formate, F);
        const lxw_row_t r = lxw_row_t(Z.Zeile - 1);
        const lxw_col_t c = lxw_col_t(Z.Spalte - 1);
        if (!Z.Formel.isEmpty())
            worksheet_write_formula_num(B, r, c, Z.Formel.toUtf8().constData(), LF, Z.Wert.toDouble());
        else if (Z.Wert.typeId() == QMetaType::QString)
            worksheet_write_string(B, r, c, Z.Wert.toString().toUtf8().constData(), LF);
        else
            worksheet_write_number(B, r, c, Z.Wert.toDouble(), LF);
        const bool InVerbund = std::any_of(FVerbunden.begin(), FVerbunden.end(), [&](const TVerbund &V) {
            return V.Zeile == Z.Zeile && Z.Spalte >= V.Von && Z.Spalte <= V.Bis;
        });
        if (!InVerbund) // fitting ignores merged cells, as the spreadsheet does
            Breiten[Z.Spalte] = qMax(Breiten.value(Z.Spalte), Breite(Z.Wert, F));
    }
    int Letzte = 0;
    for (auto it = Breiten.constBegin(); it != Breiten.constEnd(); ++it)
        Letzte = qMax(Letzte, it.key());
    for (auto it = SpaltenFormate.constBegin(); it != SpaltenFormate.constEnd(); ++it)
        Letzte = qMax(Letzte, it.key());
    for (int c = 1; c <= Letzte; ++c) {
        const double W = FAutoBreite && Breiten.contains(c) ? Breiten.value(c) + 2 : LXW_DEF_COL_WIDTH;
        worksheet_set_column(B, lxw_col_t(c - 1), lxw_col_t(c - 1), W,
                             SpaltenFormate.contains(c) ? FormatFuer(M, Formate, SpaltenFormate.value(c)) : nullptr);
    }
    const lxw_error E = workbook_close(M);
    if (E != LXW_NO_ERROR) {
        QFile::remove(TempName);
        Fehler = QStringLiteral("Die Datei ") + QDir::toNativeSeparators(Datei) + QStringLiteral(" kann nicht geschrieben werden: ")
            + QString::fromUtf8(lxw_strerror(E));
        return false;
    }
    bool Da = false;
    if (!Veroeffentliche(TempName, Datei, Ersetzen, Da)) {
        QFile::remove(TempName);
        if (Vorhanden)
            *Vorhanden = Da;
        Fehler = QStringLiteral("Die Datei ") + QDir::toNativeSeparators(Datei)
            + (Da ? QStringLiteral(" gibt es schon.") : QStringLiteral(" kann nicht ersetzt werden."));
        return false;
    }
    return true;
}

} // namespace Mappe
