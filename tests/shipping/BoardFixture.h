/*
 * Builds a known starting state on top of DbTest: the boards' tables, a fixed clock and set values
 * for process-wide variables such as EigeneStatNr. SetUp saves the station number and the window
 * variables, and TearDown puts them back, so a derived fixture calls the base SetUp first and the
 * base TearDown last. Tests then add rows through Fahrer and Lieferung and read counts back
 * through Anzahl.
 */
#pragma once
// The tables of the drivers' boards on a fresh station database, the program
// clock on Wednesday 5 March 2025, 10:00, station 7 with employee 3 logged on.

#include "TestDb.h"

#include "base/NV_Datum.h"
#include "data/Globals.h"
#include "data/exchange/ReplStempel.h"
#include "platform/dialogs/DialogSeam.h"
#include "shipping/VersandFenster.h"

class BoardTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        for (const QString &S : SchemaStatements({"Mitarbei", "Liefern", "Auslief", "Abholen", "ScanDat", "Deleted",
                                                  "Station", "PaketInfo", "Setting", "SubDB", "Firmen", "Vorgang",
                                                  "LandKenn", "MaStell", "Konten", "BLZ", "Gefahren", "ScanBemerkung"}))
            Exec(S);
        SetzeUhr(QDateTime(QDate(2025, 3, 5), QTime(10, 0)));
        AltStation = EigeneStatNr;
        EigeneStatNr = 7;
        AktMaNr = 3;
        ResetReplStation();
        // Filled by position, so the order here must match the members of AltFenster.
        AltFenster = {SendungsVerfolgung, AuftragsBearbeitung, PreisInformation, Legitimation, Volumengewicht,
                      VsNrEingabe};
    }
    void TearDown() override
    {
        SetzeUhr(QDateTime());
        EigeneStatNr = AltStation;
        SendungsVerfolgung = AltFenster.SendungsVerfolgung;
        AuftragsBearbeitung = AltFenster.AuftragsBearbeitung;
        PreisInformation = AltFenster.PreisInformation;
        Legitimation = AltFenster.Legitimation;
        Volumengewicht = AltFenster.Volumengewicht;
        VsNrEingabe = AltFenster.VsNrEingabe;
        DbTest::TearDown();
    }
    // Midnight, so that the value equals a date column stored without a time of day, as in a query
    // with Dat = :Heute.
    static QDateTime Tag(int y, int m, int d) { return QDateTime(QDate(y, m, d), QTime(0, 0)); }
    void Fahrer(int MaNr, const QString &Name, int Stellung = 2)
    {
        Zeile("Mitarbei", {{"MaNr", MaNr}, {"MaName", Name}, {"MaStellung", Stellung}, {"MAStatus", 1}});
    }
    // A delivery row; Extra adds or overrides columns.
    void Lieferung(int Nr, const QString &AuftrNr, int PaketNr, const QVariantMap &Extra = {})
    {
        // The recipient's name carries the last three characters of the order number: "12345678"
        // gives "Empf 678".
        QVariantMap W{{"Nr", Nr},          {"AuftrNr", AuftrNr}, {"PaketNr", PaketNr},  {"PaketAnzahl", 1},
                      {"Erledigt", 0},     {"FahrerNr", 0},      {"FahrerReiheNr", 0},  {"AuftrStatus1", 1},
                      {"AuftrLieferDat", Tag(2025, 3, 5)},       {"Flag", 0},           {"FaLand", "D"},
                      {"FaName", "Empf " + AuftrNr.right(3)},   {"FaPLZ", "10115"},    {"FaOrt", "Berlin"},
                      {"FaAdr", "Weg 1"},  {"PaketGewicht", 1.5}};
        // insert replaces a key that is already there, so {"FahrerNr", 5} in Extra wins over the 0
        // above, and a new key adds a column.
        for (auto it = Extra.constBegin(); it != Extra.constEnd(); ++it)
            W.insert(it.key(), it.value());
        Zeile("Liefern", W);
    }
    // toInt turns a NULL result into 0.
    int Anzahl(const QString &Sql, const QVariantMap &P = {}) { return Scalar(Sql, P).toInt(); }
    int AltStation = 0;
    // the windows of other subsystems as the test found them
    struct {
        // The :: reaches the global variable behind the member of the same name, and decltype
        // keeps both types in step.
        decltype(::SendungsVerfolgung) SendungsVerfolgung;
        decltype(::AuftragsBearbeitung) AuftragsBearbeitung;
        decltype(::PreisInformation) PreisInformation;
        decltype(::Legitimation) Legitimation;
        decltype(::Volumengewicht) Volumengewicht;
        decltype(::VsNrEingabe) VsNrEingabe;
    } AltFenster;
};
