#pragma once
// Consignment notes: the order data printed into the boxes of the pre-printed
// form, drawn directly on the consignment-note printer at fixed positions in
// one of four layouts chosen by the own station number, one print job per copy.

#include <QString>

class TCanvas;

// The inputs of one note, in the order of PrintVersandschein.
struct TVersandscheinDaten {
    int Drucker = 0;
    int Anzahl = 0;
    QString KdNr, StationName, StationTel;
    QString Name1, Name2, Strasse, LandPlzOrt, VonAnsprech, VonTelefon;
    QString LieferName1, LieferName2, LieferAdresse, Land, Plz, Ort, LieferAnsprech, LieferTelefon, LieferDatum;
    int Termin = -1;
    QString Projekt, Bemerkung, PaketAnzahl, Gewicht, Betrag;
    bool KreuzSonderzustellung = false;
    bool KreuzProdukt = false;
};

void PrintVersandschein(int Drucker, int Anzahl, const QString &KdNr, const QString &StationName,
                        const QString &StationTel, const QString &Name1, const QString &Name2, const QString &Strasse,
                        const QString &LandPlzOrt, const QString &VonAnsprech, const QString &VonTelefon,
                        const QString &LieferName1, const QString &LieferName2, const QString &LieferAdresse,
                        const QString &Land, const QString &Plz, const QString &Ort, const QString &LieferAnsprech,
                        const QString &LieferTelefon, const QString &LieferDatum, int Termin, const QString &Projekt,
                        const QString &Bemerkung, const QString &PaketAnzahl, const QString &Gewicht,
                        const QString &Betrag, bool KreuzSonderzustellung, bool KreuzProdukt);
// True when every copy was printed.
bool PrintVersandschein(TVersandscheinDaten D);
// The test print with placeholder values on the consignment-note printer.
void PrintVersandscheinMuster();

// The name of the printer at that index of the printer list; empty beyond it.
QString GetDruckerName(int Index);
// Empties a text that is no number or whose value is 0.
void LeereNullwert(QString &Text);
// The tick of a deadline hour: 8 -> 1, 9 -> 2, 10 -> 3, 11 -> 4, 12 -> 0, any other -> -1.
int TerminCode(int Stunde);

enum TVersandscheinLayout { vlA, vlB, vlC, vlD };
TVersandscheinLayout VersandscheinLayout(int Station);
// Draws one note on a canvas already set to tenths of a millimetre; Breite
// and Hoehe give the frame.
void ZeichneVersandschein(TCanvas &C, TVersandscheinLayout Layout, const TVersandscheinDaten &D, int Code,
                          bool Rahmen, int Breite, int Hoehe);
