#pragma once
// The windows and printouts of the subsystems above the data module that its
// methods open. Their libraries build on the data module, so the program hands
// them over when it creates the data module (shell/StartObjekte.cpp). Unset,
// the place choice and the administrator prompt count as cancelled and no
// label is printed.

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>

class QColor;

// The place choice "Ort auswählen" of the master data (ShowOrtWahl).
using TOrtWahlFenster = std::function<bool(const QStringList &Orte, int Vorwahl, const QColor &Farbe, int &Gewaehlt)>;
extern TOrtWahlFenster OrtWahlFenster;

// The parcel labels of one order (PrintVorgangLabels of shipping).
using TVorgangLabelsDruck = std::function<void(
    int KurierId, const QString &AuftrNr, int SendArtNr, int HubProduktID, const QString &KundenNr,
    const QString &LiefLand, const QString &LiefPlz, const QString &LiefOrt, const QString &LiefAnweisung,
    const QString &LiefTel, bool Flag, const QDateTime &LiefDatAv, int LiefZeitVon, int LiefZeitBis,
    int LiefStation, const QString &TxLiefStation, int AuftrStation, int Anzahl, double Gewicht, int LaengeCM,
    int BreiteCM, int HoeheCM, const QString &LabelDrucker, const QString &RefAuftragNr, int AuftragStatus,
    int QOVStation)>;
extern TVorgangLabelsDruck VorgangLabelsDruck;

// The administrator prompt of the system scripts and the NCL connection: the
// shell's log-on window with the module text (e.g. "SQL-Admin"). True on OK,
// with the typed name and password.
using TAdminAnmeldung = std::function<bool(QString &Benutzer, QString &Passwort, const QString &Modul)>;
extern TAdminAnmeldung AdminAnmeldung;

// The import of the network's station list "Import Stationen" of the master
// data (ImportNetzStationen: file, auto start, unattended); true when the
// import ran without error and without a stop. Unset, a station list is not
// imported (false after a message).
using TNetzStationenImport = std::function<bool(const QString &Datei, bool AutoStart, bool Automatisch)>;
extern TNetzStationenImport NetzStationenImport;
