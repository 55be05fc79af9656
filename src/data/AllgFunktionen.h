#pragma once
// Small shared functions of the data layer: messages, number and date texts,
// postcode and consignment texts, file checks, special-service names,
// SQL fragments, exchange file names and script placeholders.

#include "records/VorgangRec.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTime>
#include <cstdint>
#include <functional>

class QTableWidget;
class QTableView;
class TQuery;

// Messages
void ShowInfoMeldung(const QString &Text);
void ShowInfo(const QString &Text);
void ShowFehlerMeldung(const QString &Text);
void ShowFehler(const QString &Text);

// Numbers, amounts and dates
QString FmtEuro(double x);
QString GetWaehrungText();
QString FmtNNEuro(double x);
QString StripNNEuro(const QString &Text, double x);
QString FmtZahl2(double x);
QString FmtZahl5(double x);
QString FmtZahl3(int n);
QString FmtZahl4(int n);
QString FmtZahl8(int n);
QString NormIntStr(const QString &Text);
int ZiffernToInt(const QString &Text);
double RoundBetrag(double x);
double NullBeiCentRest(double x);
QString GetWaehrung(const QDate &Datum);
QString GetWaehrungHeute();
QDate GetNullDatum();
QString FmtDatum(const QDate &Datum);
QString FmtDatumZeit(const QDateTime &DatumZeit);
QString FmtDatumUhrzeit(const QDate &Datum, const QTime &Zeit);
QString FmtDatumUhrzeit(const QDateTime &Datum, const QDateTime &Zeit);
QDateTime StrToDatumZeit(const QString &Text); // invalid when the text is no date
QString DatumZeitToStr(const QDateTime &DatumZeit);
QString DatumToStr(const QDate &Datum);
QString BoolToText(bool Flag);
bool IsTrue(uint8_t Wert);
bool IsAssigned(int64_t Wert);

// Texts
QString ReplaceSemikolon(const QString &Text);
QString EntferneLeerzeichen(const QString &Text);
QString RightStrTrim(const QString &Text, int n);
QString FilterZiffern(const QString &Text, bool MitBuchstaben);
QString DoppelAmpersand(const QString &Text);
QByteArray StrToOem(const QString &Text);
QByteArray OemUmlauteToAnsi(const QByteArray &Text);
QString OemUmlauteToAnsi(const QString &Text);
QString HtmlToText(const QString &Text);
void FillStrings(QStringList &Liste, const QStringList &Texte);

// Postcodes and consignment texts
QString FmtPlz5(const QString &Plz);
QString FmtPlzLand(const QString &Plz, const QString &Land);
void SplitPlz(const QString &Plz, const QString &Ort, QString &Ziffern, QString &Rest);
QString GetPlzZiffernTeil(const QString &Plz, const QString &Ort);
QString GetPlzOrtTeil(const QString &Plz, const QString &Ort);
QString MakePaketNr(const QString &AuftrNr, int PaketNr, int PaketAnzahl);
// The most parcels one consignment can have: the parcel barcode holds number
// and count in two digits each.
constexpr int MaxPaketAnzahl = 99;
double BerechneVolumenGewicht(double Laenge, double Breite, double Hoehe, double Divisor);

// Files and folders
// CheckPfad for each folder in turn, stopping at the first failure.
bool CheckPfade(const QStringList &Ordner);
// The base library has a SplitDateiName that cuts the name at its first dot;
// this one cuts it at the first occurrence of the extension.
namespace UFunktionen {
void SplitDateiName(const QString &Pfad, QString &Ordner, QString &Name, QString &Ext);
}
qint64 GetDateiGroesse(const QString &Datei);
int GetDateienGroesse(const QString &Ordner, const QString &Maske, qint64 &Gesamt, int &Anzahl);
void AutoSizeGridSpalten(QTableWidget *Grid);
void ScaleGridSpalten(QTableView *Grid);

// Special services by service bit
QString GetSonderLstgName(int64_t Bit);   // German long name
QString GetSonderLstgNameFR(int64_t Bit); // French long name when the invoice variant is 1
QString GetSonderLstgKurz(int64_t Bit);

// Exchange file names
bool IstStationsReportDatei(const QString &Datei, int Station);
bool IstStationsDatei(const QString &Datei);
int GetStationAusDatei(const QString &Datei);
bool IstNewsDatei(const QString &Datei);
int GetNewsNr(const QString &Datei);
QString MakeNewsDateiName(int Nr);

// SQL fragments
QString MakeSqlConvert(const QString &Ausdruck, const QString &Typ);
QString MakeSqlConcat(const QStringList &Spalten);

// Script placeholders "@@NAME"
int GetSkriptStation(TQuery &Query);
QString ErsetzePlatzhalterZeile(const QString &Zeile, int Station,
                                const std::function<QString(const QString &)> &Spaltenwert);
bool ReplacePlatzhalter(TQuery &Query, QStringList &Zeilen);

// Empties the customer-module sender list.
void FreeKdModAbsenderFeld();

// Empties a list of parcels.
void ClearPackStueckArray(PackStueckArray &Liste);
