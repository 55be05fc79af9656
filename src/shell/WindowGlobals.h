#pragma once
// Window instances of the main program. The ones created at start live for the
// whole run; the kept ones start empty and are filled by their first user.
// The date picker FKalend, the order window FAuftrag and the tracking window
// FSendung are declared with their windows (base/UKalend.h, orders/UAuftrag.h,
// orders/USendung.h), as is the special-services window FSonder
// (orders/USonder.h): the order desk's windows open them too.
// The employee picker FMitarbeiWahl and the delivery board FMaLiefern too
// (masterdata/UMitarbeiWahl.h, shipping/UMaLiefern.h), and the bank choice
// FKtoAuswahl and the employees FMitarbeiter (masterdata/UKontoNeu.h,
// masterdata/UMitarbeiter.h), and the pick-up board FManifest
// (shipping/UManifest.h). The customer window FKunden, its addresses FAdress
// and sales agent FAkquisiteur (masterdata/UKunden.h, UAdress.h,
// UAkquisiteur.h) and the collective accounts FSteuerkonten
// (finance/USteuerkonten.h) too, and the pick-up times FAbholz
// (masterdata/UAbholz.h).

class TFMain;
class TFSplash;
class TFAnmeld;
class TFRechDruck;

class TFKKonto;
class TFZahlEingang;
class TFMahnung;
class TFFinanz;
class TFStKonto;
class TFRechWesen;
class TFGutschrift;
class TFSteuern;

extern TFMain *FMain;
extern TFSplash *FSplash;
extern TFAnmeld *FAnmeld;
extern TFRechDruck *FRechDruck;

extern TFKKonto *FKKonto;
extern TFZahlEingang *FZahlEingang;
extern TFMahnung *FMahnung;
extern TFFinanz *FFinanz;
extern TFStKonto *FStKonto;
extern TFRechWesen *FRechWesen;
extern TFGutschrift *FGutschrift;
extern TFSteuern *FSteuern;
