#pragma once
// The windows of the master data that this version does not have yet.

#include <QStringList>

class QColor;
class TQuery;

// ---- the customer window's seams ----
// "Rabatte": the discount window of the prices (URabatte) for customer FaNr
// and country Land, handed over at start as StammDienste.KundenRabatte
// (masterdata/StammDienste.h); until then: not in this version, says so.
void ShowKundenRabatte(int FaNr, const QString &Land);
// The print of "&Preise" for a customer with discount rows (Rabatte, open):
// the price report "Lieferkonditionen" of the prices, handed over at start as
// StammDienste.Lieferkonditionen; until then: not in this version, says so.
void PrintLieferkonditionen(TQuery &Rabatte, const QString &Land, const QString &Kunde);

// ---- postcode administration ----
// The price list editor of the prices on its page Seite (-1: the default
// page), handed over as StammDienste.Preise; unset, says it is not there.
void RufePreise(int Seite);
