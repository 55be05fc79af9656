#include "shell/WindowGlobals.h"

TFMain *FMain = nullptr;
TFSplash *FSplash = nullptr;
TFAnmeld *FAnmeld = nullptr;
TFRechDruck *FRechDruck = nullptr;

TFKKonto *FKKonto = nullptr;
TFZahlEingang *FZahlEingang = nullptr;
TFMahnung *FMahnung = nullptr;
TFFinanz *FFinanz = nullptr;
TFStKonto *FStKonto = nullptr;
TFRechWesen *FRechWesen = nullptr;
TFGutschrift *FGutschrift = nullptr;
TFSteuern *FSteuern = nullptr;
