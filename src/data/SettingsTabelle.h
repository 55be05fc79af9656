#pragma once
// Globals of the station's own row in table Setting and of the start-up lists
// (TDM::LoadSettings and its neighbours).

#include <QString>

extern QString SettingMWSTKonto;   // MWSTKonto: VAT account (DATEV)
extern double SettingMWST;         // MWST: VAT rate in percent
extern QString SettingKuerzel;     // S_K: short code of the station firm
extern int SettingMSInterval;      // days between dunning levels
extern int SettingMSAnzahl;        // number of dunning levels
extern int SettingMSAnzahl1;       // SettingMSAnzahl + 1
extern double SettingMS1DM;        // dunning fee of the first level
extern double SettingMSnDM;        // dunning fee of each further level
extern double SettingPortoKosten;  // postage charge
extern double SettingBenzinKosten; // fuel surcharge
extern int SettingArt1;            // invoice setting Art1; initially 5
extern double SettingDM2EU;        // 0.5 when unreadable
extern double SettingEU2DM;        // 2.0 when unreadable
extern QString SettingSteuerNr;    // tax number
extern bool HatSpalteSteuerNr;     // table Setting has the column SteuerNr

extern QString IntStationName;     // name of station 335; "International" without a row
extern QString IntStationKennung;  // its code; "???" without a row
extern bool KontenAltAktiv;        // the old account table Konten is still in use
extern bool SubPlzIndexGueltig;    // false: own sub-database id > 0 but its PLZIndex below 1

// DeKu settings (TDM::LoadDeKuSettings; the depot number is DeKuDepotNr, records/UProdukt.h)
extern QString DeKuKuerzel;
extern QString DeKuDepotName;
extern QString DeKuUploadOrdner;
