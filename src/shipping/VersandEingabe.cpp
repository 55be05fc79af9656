/*
 * Keeps seven characters, among them quotes, semicolon and euro sign, out of a line edit.
 */
#include "shipping/VersandEingabe.h"

#include <QApplication>
#include <QLineEdit>

bool IstGesperrtesZeichen(QChar c)
{
    return c == QLatin1Char('"') || c == QLatin1Char('\'') || c == QLatin1Char('*') || c == QLatin1Char(';') ||
           c == QLatin1Char('`') || c == QChar(0x20AC) || c == QChar(0x00B4);
}

QValidator::State TZeichenSperre::validate(QString &Input, int &) const
{
    for (const QChar c : Input)
        if (IstGesperrtesZeichen(c)) {
            QApplication::beep();
            // Invalid makes the line edit refuse the whole change, so one barred character rejects
            // a complete paste.
            return Invalid;
        }
    return Acceptable;
}

void SperreZeichen(QLineEdit *Feld) { Feld->setValidator(new TZeichenSperre(Feld)); }
