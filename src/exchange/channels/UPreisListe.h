#pragma once
// The network's price lists: rich-text documents on the hub's web server,
// fetched by HTTP (through the station's proxy when it asks for log-on) and
// shown read-only and printable in "Preisliste" (TFPreisListe). Nothing is
// stored locally.

#include <QByteArray>
#include <QDialog>
#include <QString>

class QPrinter;
class QPushButton;
class TNachrichtenText;

// The document's address on the hub: its web server, the transfer folder,
// "preislisten" and the name in lower case. Empty when the name holds "/",
// "\" or "..".
QString PreisListenAdresse(const QString &DateiName);

// The price list of a station of this depot status: "coloader.rtf" when its
// coloader bit (2) is set, else "depot.rtf".
QString PreisListenDatei(int DepotStatus);

class TFPreisListe : public QDialog {
    Q_OBJECT
public:
    explicit TFPreisListe(QWidget *Owner = nullptr);
    TNachrichtenText *RichEdit1 = nullptr;
    QPushButton *BtnDrucken = nullptr, *BtnEnde = nullptr;
    // Replaces the content by the fetched document: rich text when it begins
    // "{\rtf", else plain text.
    void ZeigeText(const QByteArray &Text);
    void BtnDruckenClick();
    // Prints the content on Drucker (job title "Wendrel Preisliste").
    void Drucke(QPrinter &Drucker);
};

// Fetches the document and shows it modally; false (after a message) when it
// could not be fetched, and nothing is shown then.
bool ShowPreisListe(const QString &DateiName);
