/*
 * Defines the global invoice and DATEV settings with the values that hold until something assigns
 * others. They are plain variables without locking or change notice, so readers see whatever was
 * assigned last.
 */
#include "data/finance/FinanzEinstellungen.h"

bool RgExport = false;
bool RgExportSpaltennamen = false;
QString RgExportAusgabe;
QString RgEindruck1, RgEindruck2, RgEindruck3;
// Starts at -1 and not 0, because 0 is itself a possible margin.
int RgRandOben = -1, RgRandUnten = -1, RgRandLinks = -1, RgRandRechts = -1;
bool RgDruckeBriefbogen = false;
QString RgIBANText;
int RgIBANTop = 0, RgIBANLeft = 0;
int RgIBANFarbe = 0x0000FF;
int RgIBANGroesse = 7;

bool DatevVerwendeFaNr = false;
// Unlike most flags here, this one starts switched on, so a missing assignment leaves it true.
bool DatevSammelKonto = true;
int DatevPickUpNr = 0;
QString DatevFaNr = QStringLiteral("1");
QString DatevKtoStFrei = QStringLiteral("1234");
QString DatevStammDatei = QStringLiteral("Stamm.TXT");
QString DatevRechnDatei = QStringLiteral("Rechn.TXT");
QString DatevKtoSteuer = QStringLiteral("4321");
QString DatevZahlDateiName = QStringLiteral("Zahlung.TXT");
QString DatevZahlDateiPfad;
bool DatevStammDateiHeader = false, DatevRechnDateiHeader = false, DatevZahlDateiHeader = false;
bool DatevMitSkonto = false, DatevMitMwSt = false, DatevMitGegenKonto = false, DatevMitLand = false;
QString DatevExportPfad;
QString DatevStammdatenpfad;
bool DatevPositivPlus = true;
bool DatevNegativPlus = false;
int DatevBetragsformat = 0;
