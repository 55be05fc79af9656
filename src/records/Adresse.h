#pragma once
// One customer address as the order, invoice and export windows take it.
// Texts are cut to the widths of the old fixed-width record.

#include <QDateTime>
#include <QString>
#include <cstdint>

struct TAdresse {
    QString Nr;          // 10: the customer number FaNr as text
    QString Name;        // 50: FaName / Adressen.Name; "Kunde gelöscht" without a customer row
    QString Name2;       // 50: FaName2 / Adressen.Kontakt
    QString Strasse;     // 50
    QString Land;        // 50: country code
    QString Plz;         // 50
    QString Ort;         // 50
    QString Telefon;     // 50
    QString Fax;         // 50
    QString LandPlzOrt;  // 100: Land + "-" + Plz + " " + Ort
    QString CLZeit;      // 10: deadline time of an order (delivery-address reader only)
    QDateTime LiefDatAv; // delivery date of an order (delivery-address reader only)
    QDateTime Letzter;   // Firmen.Letzter; the empty date when it cannot be read
    int32_t RechArtNr = 0;
    QString Bemerkung;   // any length
};

// Empties every field.
void ClearTAdresse(TAdresse &Adr);
// Builds LandPlzOrt from Land, Plz and Ort, each step cut to 100 characters.
void BildeLandPlzOrt(TAdresse &Adr);

// One recipient of the customers (table Empfaenger) as the order window
// reads and stores it.
struct TEmpfaenger {
    int32_t EmpfId = 0;
    QString Name1, Name2, Ansprech, Adresse, Land, PLZ, Ort, Tel;
};
