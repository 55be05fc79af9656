#pragma once
// The network carriers of the station (one bit each) and the delivery-status table.

#include <QString>
#include <QStringList>
#include <QVector>
#include <cstdint>

struct KurierRec {
    int32_t KuNr = 0;          // the carrier's bit
    QString Name;              // long name
    QString Kuerzel;           // short code
    int32_t EigeneNr = 0;      // own station number, or the station's customer number at the partner
    uint32_t Farbe = 0;        // background colour, blue-green-red byte order
    bool SchriftWeiss = false; // text on Farbe is white
};

extern QVector<KurierRec> KurierListe;
extern int32_t KurierAnzahl;
extern int32_t KurierMaske;

// One bit per known carrier; 0 = not loaded.
extern int32_t KurierQov;
extern int32_t KurierHsp;
extern int32_t KurierETL;
extern int32_t KurierNCL;
extern int32_t KurierKEP;
extern int32_t KurierTrans;
extern int32_t KurierEL;
extern int32_t KurierILO;
extern int32_t KurierDeKu;
extern int32_t KurierUPS;

extern QString EtlBelegPraefix;
extern QString IloBelegPraefix;

// Sets the carrier globals and the list back to their start values.
void InitKurierGlobals();

QString GetKurierName(int32_t KuNr, bool Lang);
QString GetKurierNamen(int32_t Maske, bool Lang);
void LadeKurierListe(QStringList &Liste, bool Lang);
int32_t GetKurierID(const QString &Text, bool MitName);
int GetKurierIndex(int32_t KuNr);
int GetKurierAnzahl(int32_t Maske);
int32_t GetErstenKurier(int32_t Maske);
int32_t GetKurierEigeneNr(int32_t KuNr);
QString MakeKurierFilter(const QString &FeldName, int32_t Maske);
bool IstGleicherKurier(int32_t Kurier1, int32_t Kurier2);

// The station number as the carrier writes it: 4 digits for the own network, 3 for partners.
QString FmtStatNr(int32_t StatNr, int32_t Kurier);

// Delivery states
struct Status7Rec {
    int32_t Nr;
    QString Text;
    uint8_t Gruppe; // 1: the state closes the consignment
};

extern const QVector<Status7Rec> Status7Tabelle;

int32_t GetStatus7Nr(const QString &Text);
QString GetStatus7Name(int32_t Nr);
uint8_t GetStatus7Gruppe(int32_t Nr);
QString MakeStatus7Filter(uint8_t Gruppe, bool MitErstem);
