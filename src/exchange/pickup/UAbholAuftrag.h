#pragma once
// The pick-up and forwarding order document of an order (printed or
// previewed), and the send of a pick-up order to the station that collects it.

#include <QString>

struct TVorgang;

// Prints (Vorschau false) or previews and waits (Vorschau true) the document
// of the order AuftrNr; an order without pick-up address prints nothing. False
// after the message "Fehler beim Ausdruck der Abholung/WL:".
bool DruckeAbholAuftrag(const QString &AuftrNr, bool Vorschau);
// Sends a pick-up or forwarding order (or another station's order) that the
// own network collects, as XML or as a pick-up file. True when it needs no
// send or was sent; false for an order numbered in another station's range
// (silently) and for an undefined pick-up station (with a message).
bool PruefeUndSendeAbholAuftrag(const TVorgang &V, bool Xml);
// Loads the order, sends it as XML when it has to go and prints its document
// whatever the send gave; the result of the send (false when not found).
bool TransferAbholAuftrag(const QString &AuftrNr, bool Vorschau);
