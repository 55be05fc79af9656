#pragma once
// The windows and the data module that the start-up block creates. Each function
// creates its object with the application as owner and sets its global; the
// windows that are not in this version come from the placeholders of their
// subsystems (NichtVerfuegbar.h) and return nullptr.

#include <QString>

class QWidget;

QWidget *CreateMainWindow();      // TFMain into FMain
// TDM into DM, with the windows of the higher subsystems that its methods open
// (data/DMFenster.h); throws EStartAbbruch on a fatal error.
bool CreateDataModule();
void DestroyDataModule();         // closes the data module's datasets at the end of the run
void GetStationInfo(QString &name, QString &strasse, QString &plzOrt); // from the settings row
QWidget *CreateAnmeldWindow();    // TFAnmeld into FAnmeld
QWidget *CreateKalendWindow();    // TFKalend into FKalend, scaled to the screen
// Hands the windows and printouts of the subsystems to the data module.
void VerbindeDMFenster();
// The windows of the order desk and the shell that the drivers' boards open
// (shipping/VersandFenster.h); VerbindeDMFenster calls it.
void VerbindeVersandFenster();
// Hands the windows and imports of the subsystems to the transfer window.
void VerbindeTransferDienste();
// The folder picker and the postcode choice of the replication windows.
void VerbindeReplDienste();
// The finance windows that the customer windows open; VerbindeDMFenster calls it.
void VerbindeStammDienste();
