#pragma once
// Plain routines beside the parcel operations of TDM (data/TDM.h).

#include <QString>

// The number in its shortest general form with "." as the decimal separator.
QString FloatToStrPunkt(double Wert);
