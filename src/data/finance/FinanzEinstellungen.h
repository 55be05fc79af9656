#pragma once
// Invoice layout, invoice export and DATEV settings of the station settings
// file ([Rechnung], [Datev]); filled by the settings reader at start.

#include <QString>

// ---- [Rechnung] ----
extern bool RgExport;              // Export: invoice export on
extern bool RgExportSpaltennamen;  // Spaltennamen
extern QString RgExportAusgabe;    // Ausgabe: export folder
extern QString RgEindruck1, RgEindruck2, RgEindruck3;
extern int RgRandOben, RgRandUnten, RgRandLinks, RgRandRechts; // -1: layout default
extern bool RgDruckeBriefbogen;
extern QString RgIBANText;         // IBAN.Text
extern int RgIBANTop, RgIBANLeft;  // IBAN.Top, IBAN.Left
extern int RgIBANFarbe;            // IBAN.Farbe ("$0000FF"), 0 when no number
extern int RgIBANGroesse;          // IBAN.Größe

// ---- [Datev] ----
extern bool DatevVerwendeFaNr;
extern bool DatevSammelKonto;
extern int DatevPickUpNr;
extern QString DatevFaNr;          // one character
extern QString DatevKtoStFrei;
extern QString DatevStammDatei;
extern QString DatevRechnDatei;
extern QString DatevKtoSteuer;
extern QString DatevZahlDateiName;
extern QString DatevZahlDateiPfad;
extern bool DatevStammDateiHeader, DatevRechnDateiHeader, DatevZahlDateiHeader;
extern bool DatevMitSkonto, DatevMitMwSt, DatevMitGegenKonto, DatevMitLand;
extern QString DatevExportPfad;    // ends with '/'
extern QString DatevStammdatenpfad;
extern bool DatevPositivPlus;
extern bool DatevNegativPlus;
extern int DatevBetragsformat;
