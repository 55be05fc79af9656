// Not in this version: the manifest window that the start creates is left out.

#include "shipping/NichtVerfuegbar.h"

#include "base/NichtVerfuegbar.h"


