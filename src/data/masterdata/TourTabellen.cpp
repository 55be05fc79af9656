/*
 * Keeps two program-wide tables in memory: delivery records placed by a byte key, and the drivers
 * of each tour. The driver lookup can also count assignments in the rows it reads, so clearing
 * that table drops the counts too.
 */
#include "data/masterdata/TourTabellen.h"

#include "base/NV_Datum.h"
#include "platform/text/Codepage.h"

#include <algorithm>

TourenFeldTyp TourenFeld;
QVector<TourFahrerRec> TourFahrerTab;

QString TourenFeldSchluessel(const TLieferRec1 &Rec)
{
    QString Schluessel;
    Schluessel.reserve(40);
    Schluessel += Rec.FaPlz;
    Schluessel += Rec.AuftrNr;
    // The cut comes before the parcel number is added, so parcels of one consignment keep
    // different keys.
    Schluessel.truncate(28);
    Schluessel += QString::number(Rec.PaketNr);
    return Schluessel;
}

bool InsertTourenFeld(const TLieferRec1 &Rec)
{
    return InsertTourenFeld(TLieferRec1(Rec));
}

bool InsertTourenFeld(TLieferRec1 &&Rec)
{
    try {
        // keys compare as the bytes of the file's code page
        QByteArray Schluessel = ToCp1252(TourenFeldSchluessel(Rec));
        // The key has to exist before this call, because Rec is moved away here.
        TourenFeld.Einfuegen(std::move(Rec), std::move(Schluessel));
        return true;
    } catch (const std::exception &) {
        return false; // no memory for one more record: the caller lists the line as not taken
    }
}

void ClearTourenFeld()
{
    TourenFeld.clear();
}

int GetTourFahrer(int Tour, bool Zaehlen, const QDateTime &LiefDatum)
{
    const QDate HeuteTag = Heute();
    QDate Tag = LiefDatum.isValid() ? LiefDatum.date() : HeuteTag;
    if (Tag < HeuteTag)
        Tag = HeuteTag;
    // Today gives 0, the day after tomorrow 2; from 7 on the index would leave Fahrer.
    const qint64 d = HeuteTag.daysTo(Tag);
    if (d >= 7)
        return -1;
    for (TourFahrerRec &T : TourFahrerTab) {
        if (T.Tour != Tour)
            continue;
        if (Zaehlen)
            ++T.Zaehler;
        return T.Fahrer[d];
    }
    return -1;
}

void ClearTourFahrer()
{
    TourFahrerTab.clear();
}

int GetTourZuweisungen()
{
    int n = 0;
    for (const TourFahrerRec &T : TourFahrerTab)
        n += T.Zaehler;
    return n;
}
