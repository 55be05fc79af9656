#pragma once
// Small building blocks of the customer windows: buttons and fields with
// their component names, the changed-field rule of bound fields, the search
// pattern of a typed text and the e-mail button.

#include <QString>

class QLineEdit;
class QPushButton;
class QWidget;

namespace StammHilfen {

// A push button that Enter does not press by default.
QPushButton *Knopf(QWidget *Eltern, const char *Name, const QString &Text);
// A text field of at most Laenge characters.
QLineEdit *Feld(QWidget *Eltern, const char *Name, int Laenge);
// Whether the field holds something else than the stored text. A stored
// text longer than the field is shown cut and counts as unchanged while the
// field shows its beginning, so it is written back only when typed anew.
bool FeldGeaendert(const QLineEdit *Feld, const QString &Gespeichert);
// The LIKE pattern of a typed beginning, for "LIKE :Muster ESCAPE '!'": "%",
// "_" and "!" match themselves, a "%" is appended.
QString AnfangsMuster(const QString &Text);
// Opens "mailto:" and the address through the desktop; nothing for an empty one.
void SchreibeMail(const QString &Adresse);

} // namespace StammHilfen
