#pragma once
// The ETL and ILO exports: the orders as rows of the partner's dBase table
// "toptrans" in the network's outbound folder. The table keeps the partner's
// field list; a complete run replaces it, a failed one leaves it empty.

#include <QString>

class TQuery;
struct TPartnerLauf;

// Street and house number: the text before its first digit, and the rest.
void SplitStrasseHausNr(const QString &Text, QString &Strasse, QString &HausNr);
// The town cut at the first blank or "/" from position 7 on and at "POSTF" beyond position 6.
QString BereinigeOrt(const QString &Ort);
// "D" DE, "A" AT, "B" BE; others unchanged.
QString LandZweistellig(const QString &Land);

// Kurier: KurierETL or KurierILO.
bool ExportEtlIlo(TPartnerLauf &Lauf, TQuery &Query, int Kurier);
