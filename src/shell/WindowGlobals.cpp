#include "shell/WindowGlobals.h"

TFMain *FMain = nullptr;
TFSplash *FSplash = nullptr;
TFAnmeld *FAnmeld = nullptr;
TFRechDruck *FRechDruck = nullptr;

TFKKonto *FKKonto = nullptr;
TFAdress *FAdress = nullptr;
TFAbholz *FAbholz = nullptr;
TFZahlEingang *FZahlEingang = nullptr;
TFMahnung *FMahnung = nullptr;
TFFinanz *FFinanz = nullptr;
TFSteuerkonten *FSteuerkonten = nullptr;
TFStKonto *FStKonto = nullptr;
TFKunden *FKunden = nullptr;
TFAkquisiteur *FAkquisiteur = nullptr;
TFRechWesen *FRechWesen = nullptr;
TFGutschrift *FGutschrift = nullptr;
TFSteuern *FSteuern = nullptr;
