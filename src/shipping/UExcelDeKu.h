#pragma once
// "Auswertung DerKurier": the partner DerKurier's invoice workbook (one line
// per consignment: the reference in column AL, the amount in column N) is
// compared with the orders' own prices; the result "DeKu Controlling" is
// written next to the workbook as "<Name>_Controlling.xlsx" and opened.

#include <QString>
#include <QVariant>
#include <QVector>
#include <functional>

struct DatenRec {
    QString AuftrNr;   // the reference from its fifth character on
    double Betrag = 0; // the partner's amount
};
using DatenArray = QVector<DatenRec>;

// The partner's amount of a cell: a number as it is; a text in the German
// number format without its thousands points; anything else 0.
double DeKuBetrag(const QVariant &Zelle);
// The order number of a reference cell: its text from the fifth character on.
QString DeKuAuftragsNr(const QVariant &Zelle);
// The lines of the first worksheet from line 2 down to the first line whose
// column AL is empty. False with a German message when it cannot be read.
bool LiesDeKuMappe(const QString &Datei, DatenArray &Daten, QString &Fehler);
// "rechnung.xls" gives "rechnung_Controlling.xlsx" in the same folder.
QString ControllingDatei(const QString &Quelle);

// The whole run, started from the main window's menu.
void CompareDeKuRechnung();

// Opens the result with the desktop's program (tests replace it).
extern std::function<bool(const QString &Datei)> ControllingOeffnen;
