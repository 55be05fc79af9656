#include "platform/dbf/Dbf.h"

#include "platform/text/Codepage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <shapefil.h>

namespace {
DBFHandle H(void *p) { return static_cast<DBFHandle>(p); }
QByteArray Pfad(const QString &Datei) { return QFile::encodeName(QDir::toNativeSeparators(Datei)); }
} // namespace

TDbfTabelle::~TDbfTabelle() { Schliesse(); }

bool TDbfTabelle::Melde(const QString &Text)
{
    FFehler = Text;
    return false;
}

QString TDbfTabelle::DateiIn(const QString &Ordner, const QString &Name)
{
    const QDir D(Ordner);
    const QString Gesucht = Name + QStringLiteral(".dbf");
    for (const QString &f : D.entryList(QDir::Files))
        if (f.compare(Gesucht, Qt::CaseInsensitive) == 0)
            return D.filePath(f);
    return D.filePath(Gesucht);
}

bool TDbfTabelle::Oeffne(const QString &Datei, bool Schreiben)
{
    Schliesse();
    FDatei = Datei;
    if (!QFileInfo::exists(Datei))
        return Melde(QStringLiteral("Die Tabelle ") + Datei + QStringLiteral(" ist nicht vorhanden."));
    FHandle = DBFOpen(Pfad(Datei).constData(), Schreiben ? "rb+" : "rb");
    if (!FHandle)
        return Melde(QStringLiteral("Die Tabelle ") + Datei + QStringLiteral(" kann nicht geöffnet werden."));
    MerkeFelder();
    return true;
}

bool TDbfTabelle::Erstelle(const QString &Datei, const QVector<TDbfFeld> &Felder)
{
    Schliesse();
    FDatei = Datei;
    QFile::remove(Datei);
    // language driver 87: Windows ANSI
    DBFHandle h = DBFCreateEx(Pfad(Datei).constData(), "LDID/87");
    if (!h)
        return Melde(QStringLiteral("Die Tabelle ") + Datei + QStringLiteral(" kann nicht angelegt werden."));
    FHandle = h;
    for (const TDbfFeld &F : Felder) {
        if (DBFAddNativeFieldType(h, F.Name.toLatin1().constData(), F.Typ, F.Breite, F.Dezimalen) < 0) {
            Schliesse();
            QFile::remove(Datei);
            return Melde(QStringLiteral("Das Feld ") + F.Name + QStringLiteral(" kann nicht angelegt werden."));
        }
    }
    MerkeFelder();
    return true;
}

bool TDbfTabelle::KloneLeer(const QString &Quelle, const QString &Ziel)
{
    Schliesse();
    TDbfTabelle Q;
    if (!Q.Oeffne(Quelle, false))
        return Melde(Q.Fehler());
    QFile::remove(Ziel);
    DBFHandle h = DBFCloneEmpty(H(Q.FHandle), Pfad(Ziel).constData());
    if (!h)
        return Melde(QStringLiteral("Die Tabelle ") + Ziel + QStringLiteral(" kann nicht angelegt werden."));
    FHandle = h;
    FDatei = Ziel;
    MerkeFelder();
    return true;
}

void TDbfTabelle::Schliesse()
{
    if (FHandle)
        DBFClose(H(FHandle));
    FHandle = nullptr;
    FFelder.clear();
}

void TDbfTabelle::MerkeFelder()
{
    FFelder.clear();
    if (!FHandle)
        return;
    for (int i = 0; i < DBFGetFieldCount(H(FHandle)); ++i) {
        char Name[XBASE_FLDNAME_LEN_READ + 1] = {};
        int Breite = 0, Dez = 0;
        DBFGetFieldInfo(H(FHandle), i, Name, &Breite, &Dez);
        FFelder.append({QString::fromLatin1(Name), DBFGetNativeFieldType(H(FHandle), i), Breite, Dez});
    }
}

int TDbfTabelle::FeldIndex(const QString &Name) const
{
    for (int i = 0; i < FFelder.size(); ++i)
        if (FFelder[i].Name.compare(Name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int TDbfTabelle::Anzahl() const { return FHandle ? DBFGetRecordCount(H(FHandle)) : 0; }

int TDbfTabelle::Anhaengen()
{
    if (!FHandle) {
        Melde(QStringLiteral("Die Tabelle ist nicht geöffnet."));
        return -1;
    }
    const int n = Anzahl();
    // an empty record: every field blank, as the partners' engines leave it
    for (int i = 0; i < FFelder.size(); ++i)
        if (!DBFWriteAttributeDirectly(H(FHandle), n, i, const_cast<char *>(""))) {
            Melde(QStringLiteral("Der Satz kann nicht angefügt werden."));
            return -1;
        }
    return n;
}

bool TDbfTabelle::Setze(int Satz, const QString &Feld, const QVariant &Wert)
{
    const int i = FeldIndex(Feld);
    if (i < 0)
        return Melde(QStringLiteral("Feld '") + Feld + QStringLiteral("' nicht gefunden"));
    const TDbfFeld &F = FFelder[i];
    DBFHandle h = H(FHandle);
    const auto Schreibfehler = [&] {
        return Melde(QStringLiteral("Das Feld '") + F.Name + QStringLiteral("' kann nicht geschrieben werden."));
    };
    if (Wert.isNull() || (Wert.metaType().id() == QMetaType::QDate && !Wert.toDate().isValid()))
        return DBFWriteAttributeDirectly(h, Satz, i, const_cast<char *>("")) ? true : Schreibfehler();
    switch (F.Typ) {
    case 'C': {
        const QByteArray b = ToCp1252(Wert.toString()).left(F.Breite);
        return DBFWriteStringAttribute(h, Satz, i, b.constData()) ? true : Schreibfehler();
    }
    case 'N':
    case 'F': {
        bool Zahl = false;
        const double v = Wert.toDouble(&Zahl);
        if (!Zahl)
            return Melde(QStringLiteral("'") + Wert.toString() + QStringLiteral("' ist keine Zahl für das Feld '") +
                         F.Name + QStringLiteral("'."));
        const QString t = QString::number(v, 'f', F.Dezimalen);
        if (t.size() > F.Breite)
            return Melde(QStringLiteral("Der Wert ") + t + QStringLiteral(" ist zu groß für das Feld '") + F.Name +
                         QStringLiteral("'."));
        return DBFWriteDoubleAttribute(h, Satz, i, v) ? true : Schreibfehler();
    }
    case 'D': {
        const QDate d = Wert.toDate();
        return DBFWriteIntegerAttribute(h, Satz, i, d.year() * 10000 + d.month() * 100 + d.day()) ? true
                                                                                                  : Schreibfehler();
    }
    case 'L':
        return DBFWriteLogicalAttribute(h, Satz, i, Wert.toBool() ? 'T' : 'F') ? true : Schreibfehler();
    default:
        return Melde(QStringLiteral("Das Feld '") + F.Name + QStringLiteral("' hat einen unbekannten Typ."));
    }
}

QVariant TDbfTabelle::Lies(int Satz, const QString &Feld) const
{
    const int i = FeldIndex(Feld);
    if (i < 0 || Satz < 0 || Satz >= Anzahl() || DBFIsAttributeNULL(H(FHandle), Satz, i))
        return {};
    const char Typ = DBFGetNativeFieldType(H(FHandle), i);
    switch (Typ) {
    case 'N':
    case 'F':
        return DBFReadDoubleAttribute(H(FHandle), Satz, i);
    case 'D':
        return QDate::fromString(QString::fromLatin1(DBFReadStringAttribute(H(FHandle), Satz, i)),
                                 QStringLiteral("yyyyMMdd"));
    case 'L': {
        const char *s = DBFReadLogicalAttribute(H(FHandle), Satz, i);
        return s && (*s == 'T' || *s == 't' || *s == 'Y' || *s == 'y');
    }
    default:
        return FromCp1252(QByteArray(DBFReadStringAttribute(H(FHandle), Satz, i))).trimmed();
    }
}
