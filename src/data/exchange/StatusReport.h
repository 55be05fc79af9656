#pragma once
// The deviation list of a hub import: per order, the fields whose values an
// imported delivery record changed, with the old and the new value. The
// caller owns the list (one per import run); it stays sorted by order number
// in text order, the lines of one order in the order they were added.

#include <QDateTime>
#include <QString>
#include <QVector>

struct MyStatusReportRec {
    QString AuftrNr; // consignment number, the sort key
    QDateTime Datum; // the order date of the delivery record
    QString Feld;    // display name of the changed field
    QString Alt;     // the stored value
    QString Neu;     // the imported value
};

using MyStatusArray = QVector<MyStatusReportRec>;

void ClearStatusReport(MyStatusArray &A);
// A line of the same order and field keeps its old value and date and takes
// Neu only when Neu sorts after its new value; otherwise a new line goes in
// before the first line of a greater order number.
void AddStatusReportRec(MyStatusArray &A, const QString &AuftrNr, const QString &Feld, const QString &Alt,
                        const QString &Neu, const QDateTime &Datum);
