#include "finance/NichtVerfuegbar.h"

QWidget *CreateRechDruckWindow() { return nullptr; }
