#pragma once
// The windows of other subsystems that the drivers' boards open. The order
// desk and the shell build on shipping, so the program hands their windows
// over at start (shell/StartObjekte.cpp). Until then each one passes the
// dialog seam, says that it is not in this version and counts as cancelled.

#include <QString>
#include <functional>

// The shipment tracking window on a consignment number, modal.
extern std::function<void(const QString &AuftrNr)> SendungsVerfolgung;
// The order window TFAuftrag, modal.
extern std::function<void()> AuftragsBearbeitung;
// The order window TFAuftrag on a consignment number, modal.
extern std::function<void(const QString &AuftrNr)> AuftragAnzeigen;
// The order window for a pick-up order, modal: opened on VorgabeAuftrNr
// (empty: none), with only the products 1, 3, 7 and 8, in pick-up mode,
// "&Aufträge" and "&Datum ändern" hidden, with OhneKundeAendern "&Kunde
// ändern" too; all of it restored afterwards, also after an exception.
extern std::function<void(const QString &VorgabeAuftrNr, bool OhneKundeAendern)> AbholAuftragBearbeitung;
// The price information "Preisinformation", modal.
extern std::function<void()> PreisInformation;
// The confirmation of an action by name and password (no minimum level);
// true with the employee's name.
extern std::function<bool(QString &MaName, const QString &Modul)> Legitimation;
// The volume-weight dialog of one parcel: dimensions, volume weight and weight
// in and out, the divisor; true on OK.
extern std::function<bool(int &Laenge, int &Breite, int &Hoehe, double &VolGewicht, double &Gewicht, int Faktor,
                          const QString &AuftrNr, int PaketNr)>
    Volumengewicht;
// The consignment-number input of the order desk in a mode; the number, empty
// when cancelled.
extern std::function<QString(int Modus, const QString &Vorgabe)> VsNrEingabe;
// The data transfer with the hub, modal.
extern std::function<void()> DatenTransfer;
