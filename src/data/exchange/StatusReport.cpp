#include "data/exchange/StatusReport.h"

void ClearStatusReport(MyStatusArray &A) { A.clear(); }

void AddStatusReportRec(MyStatusArray &A, const QString &AuftrNr, const QString &Feld, const QString &Alt,
                        const QString &Neu, const QDateTime &Datum)
{
    for (MyStatusReportRec &r : A) {
        if (r.AuftrNr == AuftrNr && r.Feld == Feld) {
            if (QString::compare(Neu, r.Neu) > 0)
                r.Neu = Neu;
            return;
        }
    }
    qsizetype i = 0;
    while (i < A.size() && QString::compare(A[i].AuftrNr, AuftrNr) <= 0)
        ++i;
    A.insert(i, MyStatusReportRec{AuftrNr, Datum, Feld, Alt, Neu});
}
