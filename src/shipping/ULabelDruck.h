#pragma once
// The labels of the orders of a customer-module import: their automatic scans,
// their labels and the mark that they are done.

#include <QDate>
#include <QString>
#include <functional>

struct TVorgang;

// The automatic scans of an imported order: kind 1 with ImportFlag bit 2, kind
// 2 with bit 4, each only when the order has none of that kind yet.
void MakeLabelScans(const TVorgang &Vorgang);

// Asks, then prints the labels of every imported order from Ab on whose labels
// are not printed yet, sends its pick-up orders to the hub and shows the counts.
// An order is marked done only when its labels printed (a pick-up order: when
// its transfer succeeded).
void PrintImportLabels(const QString &PrinterName, const QDate &Ab);

// The pick-up order transfer of the data exchange (TransferAbholAuftrag),
// handed over at start; true when the order needed no transfer or was sent.
// Unset, nothing is sent and the order stays open.
using TAbholAuftragTransfer = std::function<bool(const QString &AuftrNr, bool Vorschau)>;
extern TAbholAuftragTransfer AbholAuftragTransfer;
