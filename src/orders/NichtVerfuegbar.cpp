// Not in this version: see NichtVerfuegbar.h.

#include "orders/NichtVerfuegbar.h"

#include "records/VorgangRec.h"

#include "base/Msgdlg.h"
#include "base/NichtVerfuegbar.h"
#include "data/Globals.h"

// ---- order store operations and windows used while completing an order ----
