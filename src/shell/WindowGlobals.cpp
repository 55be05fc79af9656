#include "shell/WindowGlobals.h"

TFMain *FMain = nullptr;
TFSplash *FSplash = nullptr;
TFAnmeld *FAnmeld = nullptr;
TFManifest *FManifest = nullptr;
TFRechDruck *FRechDruck = nullptr;

TFMitarbeiter *FMitarbeiter = nullptr;
TFKKonto *FKKonto = nullptr;
TFAdress *FAdress = nullptr;
TFAbholz *FAbholz = nullptr;
TFMaLiefern *FMaLiefern = nullptr;
TFZahlEingang *FZahlEingang = nullptr;
TFMahnung *FMahnung = nullptr;
TFFinanz *FFinanz = nullptr;
TFSteuerkonten *FSteuerkonten = nullptr;
TFStKonto *FStKonto = nullptr;
TFKtoAuswahl *FKtoAuswahl = nullptr;
TFKunden *FKunden = nullptr;
TFMitarbeiWahl *FMitarbeiWahl = nullptr;
TFAkquisiteur *FAkquisiteur = nullptr;
TFRechWesen *FRechWesen = nullptr;
TFGutschrift *FGutschrift = nullptr;
TFSteuern *FSteuern = nullptr;
