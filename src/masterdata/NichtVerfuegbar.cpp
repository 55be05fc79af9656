#include "masterdata/NichtVerfuegbar.h"

#include "platform/dialogs/DialogSeam.h"

#include <QColor>
#include <QDialog>

bool ShowOrtWahl(const QStringList &Orte, int Vorwahl, const QColor &, int &Gewaehlt)
{
    Gewaehlt = -1;
    DialogSeam::DialogRecord Rec;
    Rec.kind = QStringLiteral("TFOrtWahl");
    Rec.caption = QStringLiteral("Ort auswählen");
    Rec.text = Orte.join(QLatin1Char('\n'));
    if (Vorwahl >= 0 && Vorwahl < Orte.size())
        Rec.reply = Orte[Vorwahl];
    QString Antwort;
    if (DialogSeam::ExecWithReply(nullptr, Rec, Antwort) != QDialog::Accepted)
        return false;
    Gewaehlt = int(Orte.indexOf(Antwort));
    return Gewaehlt >= 0;
}

// ---- postcode choice of a carrier ----

bool SelectPlzOrtKurier(int Kurier, const QColor &, const QString &Land, const QString &Plz, QString &NeuPlz,
                        QString &NeuOrt, QString &Zusatz)
{
    DialogSeam::DialogRecord Rec;
    Rec.kind = QStringLiteral("TFPlzWahl");
    Rec.caption = QStringLiteral("PLZ-Wahl");
    Rec.text = Land + "-" + Plz + " (" + QString::number(Kurier) + ")";
    QString Antwort;
    if (DialogSeam::ExecWithReply(nullptr, Rec, Antwort) != QDialog::Accepted || !Antwort.contains(QLatin1Char(';')))
        return false;
    NeuPlz = Antwort.section(QLatin1Char(';'), 0, 0).trimmed();
    NeuOrt = Antwort.section(QLatin1Char(';'), 1).trimmed();
    Zusatz.clear();
    return !NeuPlz.isEmpty();
}
