#pragma once
// The windows of the master data that this version does not have yet.

#include <QStringList>

class QColor;

// ---- the customer window of the order window ----
// The customer administration TFKunden, shown modally on the customer AktFaNr:
// not in this version, says so.
void ShowKundenStamm();

// ---- postcode administration ----
// The price list editor on its page Seite (-1: the default page): not in this
// version, says so.
void ShowPreise(int Seite);
