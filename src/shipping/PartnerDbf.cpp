/*
 * Builds a table under a temporary name and renames it over the target in one step. One of the
 * Beginne methods has to come first: it creates the file and keeps the fields, which Leere checks
 * before it replaces anything.
 */
#include "shipping/PartnerDbf.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

TPartnerDbf::TPartnerDbf(const QString &Ordner, const QString &Name)
{
    FZiel = TDbfTabelle::DateiIn(Ordner, Name);
    // The folder lies below the target's own, as a rename works only within one file system.
    const QString Neu = QDir(Ordner).filePath(QStringLiteral(".neu"));
    QDir().mkpath(Neu);
    FTemp = QDir(Neu).filePath(QFileInfo(FZiel).fileName());
}

TPartnerDbf::~TPartnerDbf()
{
    // Closed before the removal; after a successful rename nothing is left under this name.
    FNeu.Schliesse();
    QFile::remove(FTemp);
}

bool TPartnerDbf::BeginneMitVorlage()
{
    if (!FNeu.KloneLeer(FZiel, FTemp)) {
        FFehler = FNeu.Fehler();
        return false;
    }
    FFelder = FNeu.Felder();
    FVorlage = true;
    return true;
}

bool TPartnerDbf::BeginneMitFeldern(const QVector<TDbfFeld> &Felder)
{
    FFelder = Felder;
    if (!FNeu.Erstelle(FTemp, Felder)) {
        FFehler = FNeu.Fehler();
        return false;
    }
    return true;
}

bool TPartnerDbf::Ersetze()
{
    // Closing first ensures that the renamed file is written out completely.
    FNeu.Schliesse();
    if (std::rename(QFile::encodeName(FTemp).constData(), QFile::encodeName(FZiel).constData()) != 0) {
        FFehler = QStringLiteral("Die Tabelle ") + FZiel + QStringLiteral(" kann nicht ersetzt werden.");
        return false;
    }
    return true;
}

bool TPartnerDbf::Uebernimm() { return Ersetze(); }

void TPartnerDbf::Leere()
{
    FNeu.Schliesse();
    // The empty table is made the way the full one was begun.
    const bool Leer = FVorlage ? FNeu.KloneLeer(FZiel, FTemp) : FNeu.Erstelle(FTemp, FFelder);
    if (FFelder.isEmpty() || !Leer || !Ersetze())
        qWarning("Die Tabelle %s konnte nicht geleert werden", qPrintable(FZiel));
}
