#pragma once
// The windows and the data module that the start-up block creates. Each function
// creates its object with the application as owner and sets its global; a window
// that is not part of this build yet returns nullptr and is skipped.

#include <QString>

class QWidget;

QWidget *CreateMainWindow();      // TFMain into FMain
bool CreateDataModule();          // TDM into DM; throws EStartAbbruch on a fatal error
void DestroyDataModule();         // closes the data module's datasets at the end of the run
void GetStationInfo(QString &name, QString &strasse, QString &plzOrt); // from the settings row
QWidget *CreateAnmeldWindow();    // TFAnmeld into FAnmeld
QWidget *CreateKalendWindow();    // TFKalend into FKalend
QWidget *CreateManifestWindow();  // TFManifest into FManifest
QWidget *CreateRechDruckWindow(); // TFRechDruck into FRechDruck
