/*
 * Holds the one PartnerDienste object and the text clean-up for partner records.
 */
#include "shipping/PartnerExport.h"

TPartnerDienste PartnerDienste;

QString PartnerText(const QString &Text)
{
    QString t = Text;
    // The pair goes first, so that CR LF gives one blank, not two.
    t.replace(QLatin1String("\r\n"), QLatin1String(" "));
    t.replace(QLatin1Char('\r'), QLatin1Char(' '));
    t.replace(QLatin1Char('\n'), QLatin1Char(' '));
    t.replace(QLatin1Char('\t'), QLatin1Char(' '));
    return t;
}
