#pragma once
// Pick-up orders as XML (root element EXPDatenSendung): the document of one
// order as written for the pick-up depots' server and the hub, and its file
// name.

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

struct TVorgang;

// The document of the order: ISO-8859-1, one element per line ended by CR LF,
// values escaped once; amounts with a decimal point whatever the locale.
// Reads the pick-up lines, network zones and parcel rows through DM.
QByteArray PickupXml(const TVorgang &V);
// "ddmmyy" + pick-up station (4 digits) + "_hhnnss_FROM_" + ordering station
// (4 digits) + "_001.xml", by Jetzt().
QString PickupXmlDateiname(const TVorgang &V);
// Writes the document into the temporary folder and uploads it into "outgoing"
// of the pick-up XML server and, only when that succeeded, into "incoming"
// (the hub's copy); the local file is deleted afterwards. The result of the
// first upload; false after the message "Fehler beim Erstellen der XML-Daten:".
bool WritePickupXml(const TVorgang &V);

// ---- reading ----
struct PaketInfoRec;

// One element of a read document with its attributes, text and children.
struct TPickupXmlKnoten {
    QString Name;
    QMap<QString, QString> Attribute;
    QString Text;
    QList<TPickupXmlKnoten> Kinder;
    // The first child of that name, any case; nullptr when there is none.
    const TPickupXmlKnoten *Kind(const QString &Name) const;
};
// Reads a document (any encoding its declaration names); false with the
// reader's message and position in Fehler when it is not well-formed.
bool LiesPickupXml(const QByteArray &Xml, TPickupXmlKnoten &Wurzel, QString &Fehler);
// The orders of a document: the children of the document element that have
// an AUFTRAGREF child.
QList<const TPickupXmlKnoten *> PickupXmlAuftraege(const TPickupXmlKnoten &Wurzel);
// Sets the order's fields from its element (missing or unconvertible values
// take their defaults; a date that does not convert sets KonvFehler), its
// addresses and its parcels. FaNr, FaName and MwSatz are the caller's.
void UebernehmePickupXml(const TPickupXmlKnoten &Auftrag, TVorgang &V, QList<PaketInfoRec> &Pakete,
                         bool &KonvFehler);
