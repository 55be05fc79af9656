#pragma once
// The windows and printouts of shipping that this version does not have yet.

#include <QDateTime>
#include <QString>

class QWidget;

// The daily hub export window TFMeldung ("Exportdateien"): shows that it is not available.
void ShowMeldung();

// The parcel labels of one order: nothing is printed.
void PrintVorgangLabels(int KurierId, const QString &AuftrNr, int SendArtNr, int HubProduktID, const QString &KundenNr,
                        const QString &LiefLand, const QString &LiefPlz, const QString &LiefOrt,
                        const QString &LiefAnweisung, const QString &LiefTel, bool Flag, const QDateTime &LiefDatAv,
                        int LiefZeitVon, int LiefZeitBis, int LiefStation, const QString &TxLiefStation,
                        int AuftrStation, int Anzahl, double Gewicht, int LaengeCM, int BreiteCM, int HoeheCM,
                        const QString &LabelDrucker, const QString &RefAuftragNr, int AuftragStatus, int QOVStation);

// The partner routing and station import window TFKurierImport: shows that it
// is not available.
void ShowKurierImport();
// The partner-network importers over the files of Ordner (NurSuchen: list
// only; Zaehlen: count only): none exists in this version, so 0 files.
int RunPartnerImports(bool NurSuchen, bool Zaehlen, const QString &Ordner);

// The pick-up manifest window TFManifest that the start creates: no window,
// the start goes on without it.
QWidget *CreateManifestWindow();
