/*
 * Small helpers for building, comparing and searching with the fields of the customer windows.
 */
#include "masterdata/StammHilfen.h"

#include "base/NV_Windows.h"
#include "base/WahlBausteine.h"

#include <QLineEdit>
#include <QPushButton>

namespace StammHilfen {

QPushButton *Knopf(QWidget *Eltern, const char *Name, const QString &Text)
{
    return WahlBausteine::NeuerKnopf(Eltern, Name, Text);
}

QLineEdit *Feld(QWidget *Eltern, const char *Name, int Laenge)
{
    auto *E = new QLineEdit(Eltern);
    E->setObjectName(Name);
    E->setMaxLength(Laenge);
    return E;
}

bool FeldGeaendert(const QLineEdit *Feld, const QString &Gespeichert)
{
    // With a length of 30, a stored text of 35 characters is compared by its first 30.
    return Feld->text() != Gespeichert.left(Feld->maxLength());
}

QString AnfangsMuster(const QString &Text)
{
    QString M = Text;
    // "!" goes first, or the escapes added for "%" and "_" would be doubled: "5%_" becomes
    // "5!%!_%".
    M.replace("!", "!!").replace("%", "!%").replace("_", "!_");
    return M + "%";
}

void SchreibeMail(const QString &Adresse)
{
    if (!Adresse.trimmed().isEmpty())
        ShellExecuteDatei("mailto:" + Adresse.trimmed());
}

} // namespace StammHilfen
