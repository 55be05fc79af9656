#pragma once
// What the master data windows use of other subsystems and of the desktop.
// Those subsystems stand beside the master data, so the program sets the
// services at start (shell/StartObjekte.cpp); tests replace them. While a
// window of another subsystem is not handed over, its call says that it is
// not in this version and counts as cancelled.

#include <QString>
#include <functional>

class TQuery;

struct TStammDienste {
    // Prints a saved report file (PrintQrpDatei of the data exchange); false
    // when it is missing. Unset, nothing is printed.
    std::function<bool(const QString &Datei)> QrpDateiDruck;
    // Opens a web address in the desktop's browser (set to the desktop's by default).
    std::function<bool(const QString &Url)> WebseiteOeffnen;
    // EditDatevKonten of the finance: collective account, debtor account, caption; true on OK.
    std::function<bool(int &SammelKonto, int &DebitorKonto, const QString &Caption)> DatevKonten;
    // The collective debtor accounts "Debitorensammelkonten" on Konto; true on
    // OK with the chosen account in Konto.
    std::function<bool(int &Konto)> Sammelkonto;
    // The discount window of the prices (URabatte) for customer FaNr and country Land.
    std::function<void(int FaNr, const QString &Land)> KundenRabatte;
    // The price conditions "Lieferkonditionen" of the prices: the customer's
    // discount rows in Rabatte (open, on their first row), the country of the
    // customer window and the caption "<FaName> (Kd-Nr.: <FaNr>)".
    std::function<void(TQuery &Rabatte, const QString &Land, const QString &Kunde)> Lieferkonditionen;
    // The price list editor of the prices (ShowPreise) on page Seite (-1: none chosen).
    std::function<void(int Seite)> Preise;
};
extern TStammDienste StammDienste;

// The calls as the customer windows make them.
bool RufeDatevKonten(int &SammelKonto, int &DebitorKonto, const QString &Caption);
bool RufeSammelkonto(int &Konto);
