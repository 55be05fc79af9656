#pragma once
// The network's product catalogue and the German Letter settings.

#include <QString>
#include <QVector>
#include <cstdint>

// One entry of the product table (29 entries, number = index).
struct ProduktTabRec {
    QString Kuerzel;
    QString Name;
    bool Aktiv = true;
    int32_t Nr = 0;
};

extern QVector<ProduktTabRec> ProduktTabelle;
void InitProduktTabelle();

QString GetSendArtName(int32_t Nr);
QString GetProduktTabName(int32_t Nr);
void SetProduktName(int32_t Nr, const QString &Name);

bool IsProduktLetter(int32_t Nr);
bool IsProduktPack(int32_t Nr);
bool IsProduktDay(int32_t Nr);
bool IsProdukt2Days(int32_t Nr);
bool IsProduktWert(int32_t Nr);
bool IsProduktKoffer(int32_t Nr);
bool IsProduktKonfig(int32_t Nr);

// German Letter settings of one price row.
struct GermanLetterSettingRec {
    QString GLNameZ1, GLNameZX;
    int32_t GLTerminZ1 = 0, GLTerminZX = 0;
    int32_t GLAnzahlZ1 = 0, GLAnzahlZX = 0;
    double GLGewichtZ1 = 0, GLGewichtZX = 0;
    double GLPreisZ1 = 0, GLPreisZX = 0;
    double glFreiKg = 0;
    double glKgPreis = 0;
    bool glUnfrei = false;
    bool glAlleSonderLstg = false;
};

// The list-price settings (the Preise row of "D").
extern GermanLetterSettingRec GermanLetterListenpreis;
// 0: German Letter products off; greater than 0: on.
extern int32_t GermanLetterModus;

void InitGermanLetterSetting(GermanLetterSettingRec &Rec);

// The station's DeKu depot number (carrier setting 1 of DeKu).
extern int32_t DeKuDepotNr;
