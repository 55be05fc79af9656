/*
 * Writes small Paradox tables to disk for the import and reader tests. Columns are described by
 * PdxFeld and cells built with Leer, Txt and Num; SchreibePdx turns them into pxlib records, and
 * SchreibeNetzStation uses it for one fixed table. Cells are matched to fields by position, so a
 * row needs as many cells as there are fields.
 */
#pragma once
// Paradox table files written with pxlib for the tests of the station-table import.

#include "platform/text/Codepage.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <cstring>
#include <gtest/gtest.h>
#include <vector>

extern "C" {
#include <paradox.h>
}

namespace PdxTest {

struct PdxFeld {
    const char *Name;
    char Typ;
    int Laenge;
};

// A value to write: null, a text (already in the file's code page), a number.
struct PdxZelle {
    bool Leer = false;
    QByteArray Text;
    double Zahl = 0;
};
inline PdxZelle Leer() { return {true, {}, 0}; }
inline PdxZelle Txt(const QByteArray &t) { return {false, t, 0}; }
inline PdxZelle Num(double z) { return {false, {}, z}; }

// Has to return void, because the ASSERT macros leave the function with a plain return.
inline void SchreibePdx(const QString &Datei, int CodePage, const std::vector<PdxFeld> &Felder,
                 const std::vector<std::vector<PdxZelle>> &Zeilen)
{
    PX_boot();
    pxdoc_t *Px = PX_new();
    ASSERT_NE(Px, nullptr);
    // pxlib takes over the field list and frees it with the document
    auto *f = static_cast<pxfield_t *>(Px->malloc(Px, Felder.size() * sizeof(pxfield_t), "test"));
    // Cleared first, so that field members not set below are zero.
    std::memset(f, 0, Felder.size() * sizeof(pxfield_t));
    for (size_t i = 0; i < Felder.size(); ++i) {
        f[i].px_fname = PX_strdup(Px, Felder[i].Name);
        f[i].px_ftype = Felder[i].Typ;
        f[i].px_flen = Felder[i].Laenge;
    }
    ASSERT_EQ(PX_create_file(Px, f, int(Felder.size()), QFile::encodeName(Datei).constData(), pxfFileTypNonIndexDB), 0);
    PX_set_value(Px, "codepage", float(CodePage));
    for (const auto &Zeile : Zeilen) {
        // Created at full size because Zeiger keeps addresses of the elements; growing the vector
        // later could move them.
        std::vector<pxval_t> Werte(Felder.size());
        std::vector<pxval_t *> Zeiger;
        for (size_t i = 0; i < Felder.size(); ++i) {
            pxval_t &w = Werte[i];
            std::memset(&w, 0, sizeof w);
            const PdxZelle &z = Zeile[i];
            w.isnull = z.Leer;
            if (Felder[i].Typ == pxfAlpha) {
                // Points into the caller's cell without copying, so Zeilen must stay alive until
                // the record is inserted.
                w.value.str.val = const_cast<char *>(z.Text.constData());
                w.value.str.len = int(z.Text.size());
            } else if (Felder[i].Typ == pxfNumber || Felder[i].Typ == pxfTimestamp) {
                w.value.dval = z.Zahl;
            } else {
                // The remaining kinds used here, short, long, date and logical, travel as whole
                // numbers; a fraction would be cut off.
                w.value.lval = long(z.Zahl);
            }
            Zeiger.push_back(&w);
        }
        ASSERT_GE(PX_insert_record(Px, Zeiger.data()), 0);
    }
    PX_close(Px);
    PX_delete(Px);
}

// Turns a calendar date into a Paradox day number, in which 1 January of year 1 is day 1: its
// serial day 1721426 less 1721425.
inline double PdxDatum(int j, int m, int t) { return double(PX_GregorianToSdn(j, m, t) - 1721425); }

// NETZSTATION with three rows: umlauts, an empty name, a number, a date, a logical value.
inline void SchreibeNetzStation(const QString &Datei, int CodePage)
{
    auto Kodiere = [CodePage](const QString &s) { return CodePage == 850 ? ToCp850(s) : ToCp1252(s); };
    SchreibePdx(Datei, CodePage,
                {{"StatNr", pxfShort, 2},
                 {"Name", pxfAlpha, 30},
                 {"PLZ-Von", pxfAlpha, 10},
                 {"Gewicht", pxfNumber, 8},
                 {"Gueltig", pxfDate, 4},
                 {"Aktiv", pxfLogical, 1},
                 {"Unbekannt", pxfLong, 4}},
                {{Num(1), Txt(Kodiere("Müller Straße")), Txt("01067"), Num(12.5), Num(PdxDatum(2024, 2, 29)), Num(1), Num(7)},
                 {Num(2), Leer(), Txt("80331"), Num(-3), Num(PdxDatum(1999, 12, 31)), Num(0), Leer()},
                 {Num(3), Txt(Kodiere("Öhringen-Süd")), Leer(), Leer(), Leer(), Leer(), Num(9)}});
}

} // namespace PdxTest

using namespace PdxTest;
