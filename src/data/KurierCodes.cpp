// Per-carrier consignment numbers, zones and service codes.

#include "data/KurierCodes.h"

#include "data/AllgFunktionen.h"
#include "records/Kuriere.h"

namespace {

constexpr int AustauschProdukt = 32768; // bit 15 of the product

// The carrier bit matches a known carrier (a global of 0 is no carrier).
bool IstKurier(int32_t Kurier, int32_t Global) { return Global != 0 && Kurier == Global; }

bool IstSamstag(const QDate &Datum) { return Datum.dayOfWeek() == Qt::Saturday; }
bool IstSonntag(const QDate &Datum) { return Datum.dayOfWeek() == Qt::Sunday; }
bool IstWerktag(const QDate &Datum) { return Datum.dayOfWeek() >= Qt::Monday && Datum.dayOfWeek() <= Qt::Friday; }
bool IstWochenende(const QDate &Datum) { return IstSamstag(Datum) || IstSonntag(Datum); }

QString Ziffern(int N, int Breite)
{
    if (N < 0)
        return QString::number(N);
    return QStringLiteral("%1").arg(N, Breite, 10, QChar('0'));
}

// Characters Von..Bis (1-based) of a text; what lies beyond its end is left out.
QString Zeichen(const QString &Text, int Von, int Bis) { return Text.mid(Von - 1, Bis - Von + 1); }

// The ETL and ILO code of an order from product, weight, delivery hour, zone-1
// flag, date, country and parcel count.
int EtlIloCode(int Produkt, double Gewicht, int &Stunde, bool z1, const QDate &Datum, const QString &Land,
               int Anzahl)
{
    if (Land != QLatin1String("D"))
        return 3;
    if (Gewicht <= 2 && Stunde >= 12 && z1 && Anzahl == 1 && !IstWochenende(Datum)) {
        Stunde = 12;
        return 8;
    }
    if (Gewicht > 10 || Stunde < 15)
        return Produkt >= AustauschProdukt ? 13 : 3;
    return 4;
}

} // namespace

// ---- consignment numbers ----

int ZeichenWert(QChar Zeichen)
{
    // only 0 to 9 are digits here; any other character counts with its code
    return Zeichen >= u'0' && Zeichen <= u'9' ? Zeichen.unicode() - u'0' : Zeichen.unicode();
}

int BerechnePruefziffer(const QString &Text, int n, int m)
{
    if (n < 1 || m < 1 || Text.length() < n)
        return -1;
    const QString t = Text.left(n);
    int Summe = 0;
    for (int Pos = 1; Pos <= n; ++Pos) { // position 1 is the n-th character
        const int Gewicht = (Pos % 2 == 1) ? 3 : 1;
        Summe += Gewicht * ZeichenWert(t.at(n - Pos));
    }
    return (m - (Summe % m)) % m;
}

int HspPruefziffer(const QString &Text) { return BerechnePruefziffer(Text, 11, 10); }

QString HspAuftrNr(int N, const QString &S)
{
    const QString Nr = Ziffern(N, 3) + QLatin1Char('8') + RightStrTrim(S, 7);
    return Nr + QString::number(HspPruefziffer(Nr));
}

QString EtlAuftrNr(const QString &S) { return EtlBelegPraefix + RightStrTrim(S, 8).rightJustified(9, QChar('0')); }

QString IloAuftrNr(const QString &S) { return IloBelegPraefix + RightStrTrim(S, 8).rightJustified(9, QChar('0')); }

QString NclAuftrNr(const QString &S) { return RightStrTrim(S, 8); }

QString KepAuftrNr(const QString &S) { return RightStrTrim(S, 8); }

QString TransAuftrNr(const QString &S) { return Zeichen(RightStrTrim(S, 8), 3, 8); }

QString FmtDeKuAuftrNr(int N, const QString &S)
{
    // the number padded to twelve first, then its characters 5 to 12
    return Ziffern(N, 3) + Zeichen(S.rightJustified(12, QChar('0')), 5, 12);
}

QString UpsAuftrNr(int N, const QString &S)
{
    return QString::number(N) + Zeichen(S, 1, 8).rightJustified(12, QChar('0'));
}

QString GetKurierAuftrNr(int32_t Kurier, int N, const QString &S)
{
    if (IstKurier(Kurier, KurierQov))
        return S;
    if (IstKurier(Kurier, KurierHsp))
        return HspAuftrNr(N, S);
    if (IstKurier(Kurier, KurierETL))
        return EtlAuftrNr(S);
    if (IstKurier(Kurier, KurierILO))
        return IloAuftrNr(S);
    if (IstKurier(Kurier, KurierNCL))
        return NclAuftrNr(S);
    if (IstKurier(Kurier, KurierKEP))
        return KepAuftrNr(S);
    if (IstKurier(Kurier, KurierTrans))
        return TransAuftrNr(S);
    if (IstKurier(Kurier, KurierDeKu))
        return FmtDeKuAuftrNr(N, S);
    if (IstKurier(Kurier, KurierUPS))
        return UpsAuftrNr(N, S);
    return S;
}

// ---- zones ----

QString GetHspZone(const QString &, double) { return QStringLiteral("1"); }

QString GetTransZone(const QString &, double) { return QStringLiteral("1"); }

QString GetETLZone(const QString &Land, double Wert)
{
    return (Land == QLatin1String("D") && Wert < 8) ? QStringLiteral("1") : QStringLiteral("2");
}

QString GetILOZone(const QString &Land, double Wert)
{
    if (Land != QLatin1String("D"))
        return QStringLiteral("2");
    if (Wert < 3.1)
        return QStringLiteral("1");
    if (Wert < 6.1)
        return QStringLiteral("2");
    return QStringLiteral("3");
}

QString GetKEPZone(const QString &Land, double Wert)
{
    if (Land == QLatin1String("D") && Wert < 6)
        return QStringLiteral("1");
    if (Land == QLatin1String("D") && Wert >= 8 && Wert <= 13)
        return QStringLiteral("2");
    return QStringLiteral("9");
}

// ---- service codes ----

int EtlProduktCode(int Produkt, double &Gewicht, int &Stunde, double Wert, const QDate &Datum,
                   const QString &Land, int Anzahl)
{
    if (Gewicht > 2)
        Gewicht -= 0.4;
    const bool z1 = GetETLZone(Land, Wert) == QLatin1String("1");
    const int Code = EtlIloCode(Produkt, Gewicht, Stunde, z1, Datum, Land, Anzahl);
    if (z1 && Stunde > 10 && Land == QLatin1String("D") && Code == 3)
        Stunde = 10;
    return Code;
}

int IloProduktCode(int Produkt, double Gewicht, int &Stunde, double Wert, const QDate &Datum,
                   const QString &Land, int Anzahl)
{
    const bool z1 = GetILOZone(Land, Wert) == QLatin1String("1");
    return EtlIloCode(Produkt, Gewicht, Stunde, z1, Datum, Land, Anzahl);
}

int NclProduktCode(int &Stunde, const QString &Land)
{
    if (Stunde > 10 && Land == QLatin1String("D"))
        Stunde = 10;
    return 0;
}

QString TransProduktCode(int Stunde)
{
    switch (Stunde) {
    case 8: return QStringLiteral("S");
    case 10: return QStringLiteral("F");
    case 12: return QStringLiteral("V");
    default: return QStringLiteral("N");
    }
}

QString UpsServiceCode(const QString &Land, int Stunde)
{
    const int Zeit = Stunde <= 23 ? Stunde * 100 : Stunde;
    const bool Inland = Land == QLatin1String("D");
    if (Zeit <= 900)
        return QStringLiteral("EP");
    if (Zeit <= 1030)
        return QStringLiteral("ES");
    if (Zeit <= 1200 && Inland)
        return QStringLiteral("SV");
    if (Zeit <= 1700 && !Inland)
        return QStringLiteral("SV");
    return QStringLiteral("ST");
}

int KepProduktCode(double Gewicht, int &Stunde, double Wert, const QDate &Datum, const QString &Land,
                   int Anzahl, double LaengeCM, double BreiteCM, double HoeheCM)
{
    double A = LaengeCM, B = BreiteCM, C = HoeheCM;
    SortiereAbsteigend3(A, B, C);
    const QString Zone = GetKEPZone(Land, Wert);
    const bool Zone1 = Zone == QLatin1String("1"), Zone2 = Zone == QLatin1String("2");
    const bool Inland = Land == QLatin1String("D");
    const bool InlandEinzeln = Anzahl == 1 && Inland;

    if (InlandEinzeln && (Zone1 || Zone2) && Stunde == 17 && Gewicht <= 0.755 && IstWerktag(Datum))
        return 6;
    if (InlandEinzeln && (Zone1 || Zone2) && Gewicht <= 1.05
        && ((IstSamstag(Datum) && Stunde == 12) || (IstWerktag(Datum) && Stunde == 10)))
        return 5;
    const bool Termin = InlandEinzeln && ((Zone1 && Stunde > 11) || (Zone2 && Stunde > 13)) && !IstWochenende(Datum);
    const auto Verschiebe = [&] { Stunde = Zone1 ? 12 : 14; };
    if (Termin && Gewicht <= 5
        && (CheckMassLimits(A, B, C, 40, 40, 8) || CheckMassLimits(A, B, C, 80, 8, 8))) {
        Verschiebe();
        return 2;
    }
    if (Termin && Gewicht <= 10
        && (CheckMassLimits(A, B, C, 60, 40, 10) || CheckMassLimits(A, B, C, 120, 12, 12))) {
        Verschiebe();
        return 3;
    }
    if (Anzahl <= 3 && Inland && Stunde == 17 && Zone2 && !IstWochenende(Datum) && Gewicht <= 30)
        return 4;
    if (Inland && Stunde > 10 && Stunde != 12)
        Stunde = 10;
    return 1;
}

QString GetKurierProduktCode(int32_t Kurier, int Produkt, double &Gewicht, int &Stunde, double &Wert,
                             const QDate &Datum, const QString &Land, int Anzahl, int /*Zone*/, double LaengeCM,
                             double BreiteCM, double HoeheCM)
{
    if (IstKurier(Kurier, KurierETL))
        return QString::number(EtlProduktCode(Produkt, Gewicht, Stunde, Wert, Datum, Land, Anzahl));
    if (IstKurier(Kurier, KurierNCL))
        return QString::number(NclProduktCode(Stunde, Land));
    if (IstKurier(Kurier, KurierKEP))
        return QString::number(
            KepProduktCode(Gewicht, Stunde, Wert, Datum, Land, Anzahl, LaengeCM, BreiteCM, HoeheCM));
    if (IstKurier(Kurier, KurierTrans))
        return TransProduktCode(Stunde);
    if (IstKurier(Kurier, KurierILO))
        return QString::number(IloProduktCode(Produkt, Gewicht, Stunde, Wert, Datum, Land, Anzahl));
    if (IstKurier(Kurier, KurierUPS))
        return UpsServiceCode(Land, Stunde);
    return QString::number(Produkt);
}

// ---- parcel sizes ----

void TauscheAbsteigend(double &A, double &B)
{
    if (A < B)
        std::swap(A, B);
}

void SortiereAbsteigend3(double &A, double &B, double &C)
{
    while (A < B || B < C) {
        TauscheAbsteigend(A, B);
        TauscheAbsteigend(B, C);
    }
}

bool CheckMassLimits(double L, double B, double H, double LimitL, double LimitB, double LimitH)
{
    SortiereAbsteigend3(L, B, H);
    SortiereAbsteigend3(LimitL, LimitB, LimitH);
    const auto Passt = [](double Mass, double Limit) { return Mass == 0 || Limit == 0 || Mass <= Limit; };
    return Passt(L, LimitL) && Passt(B, LimitB) && Passt(H, LimitH);
}
