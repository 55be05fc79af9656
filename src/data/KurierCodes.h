#pragma once
// What a partner carrier wants of a consignment in its own terms: its
// consignment number, its zone and its service code, one small function per
// carrier, with the two dispatchers by carrier bit.
//
// Hours are whole hours 0..23 unless said otherwise; weights in kg; the
// distance value is column Preis of the partner's postcode table, looked up
// by the caller. A product at or above 32768 (bit 15) is an exchange order.

#include <QDate>
#include <QString>
#include <cstdint>

// ---- consignment numbers ----
// The consignment number S in the carrier's format; N is the station's number
// at the partner where the format needs one. Unknown carriers get S unchanged.
QString GetKurierAuftrNr(int32_t Kurier, int N, const QString &S);

QString HspAuftrNr(int N, const QString &S);
QString EtlAuftrNr(const QString &S);
QString IloAuftrNr(const QString &S);
QString NclAuftrNr(const QString &S);
QString KepAuftrNr(const QString &S);
QString TransAuftrNr(const QString &S);
QString FmtDeKuAuftrNr(int N, const QString &S);
QString UpsAuftrNr(int N, const QString &S);

// Value of one character in a check digit: its digit, or its character code.
int ZeichenWert(QChar Zeichen);
// Check digit over the first n characters, weights 3 and 1 from the n-th
// character backwards, modulus m; -1 when the text is too short or n, m < 1.
int BerechnePruefziffer(const QString &Text, int n, int m);
int HspPruefziffer(const QString &Text); // n = 11, m = 10

// ---- zones ----
QString GetHspZone(const QString &Land, double Wert);
QString GetTransZone(const QString &Land, double Wert);
QString GetETLZone(const QString &Land, double Wert);
QString GetILOZone(const QString &Land, double Wert);
QString GetKEPZone(const QString &Land, double Wert);

// ---- service codes ----
// The carrier's service code. Gewicht, Stunde and Wert may be changed by the
// carrier's rule (ETL lowers the weight, several rules move the hour). Zone is
// the own-network zone; no rule uses it. Unknown carriers and the own network
// get the product number as text.
QString GetKurierProduktCode(int32_t Kurier, int Produkt, double &Gewicht, int &Stunde, double &Wert,
                             const QDate &Datum, const QString &Land, int Anzahl, int Zone, double LaengeCM,
                             double BreiteCM, double HoeheCM);

int EtlProduktCode(int Produkt, double &Gewicht, int &Stunde, double Wert, const QDate &Datum,
                   const QString &Land, int Anzahl);
int IloProduktCode(int Produkt, double Gewicht, int &Stunde, double Wert, const QDate &Datum,
                   const QString &Land, int Anzahl);
int NclProduktCode(int &Stunde, const QString &Land);
QString TransProduktCode(int Stunde);
QString UpsServiceCode(const QString &Land, int Stunde); // Stunde: an hour, or a time hhmm from 24 on
int KepProduktCode(double Gewicht, int &Stunde, double Wert, const QDate &Datum, const QString &Land,
                   int Anzahl, double LaengeCM, double BreiteCM, double HoeheCM);

// ---- parcel sizes ----
// Swaps A and B when A < B.
void TauscheAbsteigend(double &A, double &B);
// Sorts the three values so that A >= B >= C.
void SortiereAbsteigend3(double &A, double &B, double &C);
// The parcel fits the box: both sorted descending, each dimension at most its
// limit; a limit or dimension of 0 always fits.
bool CheckMassLimits(double L, double B, double H, double LimitL, double LimitB, double LimitH);
