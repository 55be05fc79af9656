#pragma once
// The product list loaded from table Produkte and the product functions built
// on the product table (names in lists and combo boxes, SQL lists, German
// Letter settings written back and compared).

#include "records/UProdukt.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <cstdint>

class QComboBox;
struct TVorgang;

// One product in one zone, as the product list holds it.
struct ProduktListenRec {
    int32_t KurierID = 0;
    int32_t ProduktID = 0;
    int32_t Zone = 0;
    double MaxGewicht = 0;
    int32_t MaxAnzahl = 0;
    int32_t MinTermin = 0;
    int32_t MaxTermin = 0;
    int32_t TerminVorgabe = 0;
    int32_t ZeitFenster = 0;
    int32_t SonderTage = 0;
    int32_t SonderLstg = 0;
    bool Inland = false;
    int32_t LaengeCM1 = 0, BreiteCM1 = 0, HoeheCM1 = 0;
    int32_t LaengeCM2 = 0, BreiteCM2 = 0, HoeheCM2 = 0;
    int32_t Optionen = 0;  // bit 0 pick-up, bit 1 earliest delivery hour may be chosen
    double Preis = 0;      // Linie + Clearing + Ausliefern of the zone
};
using TProduktRecListe = QVector<ProduktListenRec>;

// The product list (filled when the list is loaded; a product's first entry is
// its entry of the lowest zone).
extern TProduktRecListe ProduktRecListe;

// One product of a product import line.
struct MyProdRec {
    int32_t KurierID = 0;
    int32_t ProduktID = 0;
    QString ProduktName;
    QString Zonen;
    double MaxGewicht = 0;
    int32_t MaxAnzahl = 0, MaxTermin = 0, TerminVorgabe = 0, SonderTage = 0, SonderLstg = 0;
    bool Inland = false;
    int32_t LaengeCM1 = 0, BreiteCM1 = 0, HoeheCM1 = 0, LaengeCM2 = 0, BreiteCM2 = 0, HoeheCM2 = 0;
    double Unbenutzt = 0;  // read by the import, not stored
    int32_t MinTermin = 0, ZeitFenster = 0, Optionen = 0;
};

// The goods kinds.
struct QOVWarenTypRec {
    int32_t Nr;
    const char *Kuerzel;
    const char *Name;
};
extern const QOVWarenTypRec QOVWarenTyp[4];

void ClearProduktRecListe(TProduktRecListe &Liste);
// The first list entry of the number (unmasked compare); a zero record when none.
void GetProduktRec(int32_t Nr, ProduktListenRec &Rec);
bool IsProduktMinTermin(int32_t Nr);
bool IsProduktAbholung(int32_t Nr);
int32_t GetProduktZeitFenster(int32_t Nr);
bool CheckProduktZeitFenster(int32_t Nr, int32_t Von, int32_t Bis);

QString GetVorgangProduktName(const TVorgang &V);
int32_t GetProduktNrByName(const QString &Name);
void FillProduktItems(QStringList &Liste, const QVector<int32_t> &Nummern);
int GetProduktIndex(const QStringList &Liste, int32_t Nr);
void SelectProduktInComboBox(QComboBox *Box, int32_t Nr);
int32_t GetProduktFromComboBox(QComboBox *Box);
// "(5,9)"; with bit 15 in Austausch each number is followed by itself with bit 15.
QString MakeProduktSqlListe(const QVector<int32_t> &Nummern, int32_t Austausch);
// " (0, 5, 9, 15, ..., 28) ": the configured products, for use after IN.
QString GetKonfigProduktListe();

bool GermanLetterSettingGleich(const GermanLetterSettingRec &A, const GermanLetterSettingRec &B);
