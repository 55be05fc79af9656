#pragma once
// Window instances of the main program. The ones created at start live for the
// whole run; the kept ones start empty and are filled by their first user.
// The date picker FKalend, the order window FAuftrag and the tracking window
// FSendung are declared with their windows (base/UKalend.h, orders/UAuftrag.h,
// orders/USendung.h), as is the special-services window FSonder
// (orders/USonder.h): the order desk's windows open them too.

class TFMain;
class TFSplash;
class TFAnmeld;
class TFManifest;
class TFRechDruck;

class TFMitarbeiter;
class TFKKonto;
class TFAdress;
class TFAbholz;
class TFMaLiefern;
class TFZahlEingang;
class TFMahnung;
class TFFinanz;
class TFSteuerkonten;
class TFStKonto;
class TFKtoAuswahl;
class TFKunden;
class TFMitarbeiWahl;
class TFAkquisiteur;
class TFRechWesen;
class TFGutschrift;
class TFSteuern;

extern TFMain *FMain;
extern TFSplash *FSplash;
extern TFAnmeld *FAnmeld;
extern TFManifest *FManifest;
extern TFRechDruck *FRechDruck;

extern TFMitarbeiter *FMitarbeiter;
extern TFKKonto *FKKonto;
extern TFAdress *FAdress;
extern TFAbholz *FAbholz;
extern TFMaLiefern *FMaLiefern;
extern TFZahlEingang *FZahlEingang;
extern TFMahnung *FMahnung;
extern TFFinanz *FFinanz;
extern TFSteuerkonten *FSteuerkonten;
extern TFStKonto *FStKonto;
extern TFKtoAuswahl *FKtoAuswahl;
extern TFKunden *FKunden;
extern TFMitarbeiWahl *FMitarbeiWahl;
extern TFAkquisiteur *FAkquisiteur;
extern TFRechWesen *FRechWesen;
extern TFGutschrift *FGutschrift;
extern TFSteuern *FSteuern;
