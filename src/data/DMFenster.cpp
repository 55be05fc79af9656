#include "data/DMFenster.h"

TOrtWahlFenster OrtWahlFenster;
TVorgangLabelsDruck VorgangLabelsDruck;
TAdminAnmeldung AdminAnmeldung;
TNetzStationenImport NetzStationenImport;
