#pragma once
// The windows and imports of other subsystems that the transfer window starts.
// Their libraries may start the transfer themselves, so the program hands them
// over at start (shell/StartObjekte.cpp). While one is not handed over, the
// transfer window shows that it is not available (and counts no partner files).

#include <QString>
#include <functional>

struct TTransferDienste {
    // ShowKurierImport of shipping: the partner routing and station import window.
    std::function<void()> KurierImport;
    // RunPartnerImports of shipping (NurSuchen, Zaehlen, Ordner): the partner files found.
    std::function<int(bool NurSuchen, bool Zaehlen, const QString &Ordner)> PartnerImporte;
    // ImportNetzStationen of the master data (file, auto start, unattended).
    std::function<bool(const QString &Datei, bool AutoStart, bool Automatisch)> NetzStationenImport;
    // ShowDatenabgleich of the orders (report when there is nothing).
    std::function<bool(bool MitMeldung)> Datenabgleich;
    // In place of TDM.ImportProdukte, TDM.ImportPreisTab and TDM.LadeProduktListe
    // (tests); unset, the data module's methods run.
    std::function<bool(const QString &Datei)> ProdukteImport;
    std::function<bool(const QString &Datei)> PreisTabImport;
    std::function<void()> ProduktListeLaden;
    // The import of hub files: ShowTourZuweisen of the master data and
    // PrintLiefFahrer of shipping.
    std::function<bool()> TourZuweisen;
    std::function<void()> LiefFahrerDruck;
};
extern TTransferDienste TransferDienste;

// The calls as the transfer window makes them; each falls back to the
// not-available message (or 0 partner files), the product and price files to
// the data module.
void RufeKurierImport();
int RufePartnerImporte(bool NurSuchen, bool Zaehlen, const QString &Ordner);
bool RufeNetzStationenImport(const QString &Datei, bool AutoStart, bool Automatisch);
bool RufeDatenabgleich(bool MitMeldung);
// True when the file was read to its end (the data module reports its errors).
bool RufeProdukteImport(const QString &Datei);
bool RufePreisTabImport(const QString &Datei);
void RufeProduktListeLaden();
bool RufeTourZuweisen();
void RufeLiefFahrerDruck();
