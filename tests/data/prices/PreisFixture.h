#pragma once
// A station database with the price tables of the set-up script and a few
// helpers to put price rows, postcodes and orders into it.

#include "TestDb.h"

#include "data/DMFenster.h"
#include "data/Globals.h"
#include "data/Schema.h"
#include "data/SettingsTabelle.h"
#include "platform/dialogs/DialogSeam.h"
#include "data/prices/PreisLauf.h"
#include "records/Kuriere.h"
#include "records/PreisInfo.h"
#include "records/UProduktListe.h"
#include "records/VorgangRec.h"

#include <QColor>
#include <QDialog>
#include <QFile>
#include <QRegularExpression>

// The place choice of the master data as a window would answer it, through
// the dialog seam: the record lists the places one a line, its reply starts as
// the preselected place and names the chosen one on confirm.
inline bool OrtWahlDurchDieNaht(const QStringList &Orte, int Vorwahl, const QColor &, int &Gewaehlt)
{
    Gewaehlt = -1;
    DialogSeam::DialogRecord Rec;
    Rec.kind = QStringLiteral("TFOrtWahl");
    Rec.caption = QStringLiteral("Ort auswählen");
    Rec.text = Orte.join(QLatin1Char('\n'));
    if (Vorwahl >= 0 && Vorwahl < Orte.size())
        Rec.reply = Orte[Vorwahl];
    QString Antwort;
    if (DialogSeam::ExecWithReply(nullptr, Rec, Antwort) != QDialog::Accepted)
        return false;
    Gewaehlt = int(Orte.indexOf(Antwort));
    return Gewaehlt >= 0;
}

class PreisTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        for (const QString &s : SchemaStatements({"Preise", "Rabatte", "PLZStat", "PLZStatA", "SonderLstg", "VSonder",
                                                  "Vorgang", "AbholAdr", "PaketInfo", "Deleted", "Firmen", "RDat",
                                                  "RDatPos"}))
            Exec(s);
        KurierQov = 1;
        EigeneStatNr = 100;
        GermanLetterModus = 1;
        TerminJeZone = false;
        HatSpalteVersicherungsKosten = false;
        HatSpalteVorgangHubProduktID = true;
        OptBenzin = false;
        OptBenzinInPosition = false;
        SettingBenzinKosten = 0;
        SettingPortoKosten = 0;
        ClearProduktRecListe(ProduktRecListe);
        OrtWahlFenster = OrtWahlDurchDieNaht;
    }

    void TearDown() override
    {
        OrtWahlFenster = nullptr;
        DbTest::TearDown();
    }

    void Plz(int Plz, int Zone, int Station = 100, int Tour = 7, const QString &Ort = "Berlin")
    {
        Zeile("PLZStat", {{"PLZ", Plz}, {"Land", "D"}, {"Ort", Ort}, {"Zone", Zone}, {"Station", Station},
                          {"Tour", Tour}, {"Laufzeit", 1}});
    }

    // An order of customer 4711, product 0, to 12345 in Germany.
    static TVorgang Auftrag()
    {
        TVorgang V;
        V.AuftrNr = "010012345678";
        V.FaNr = 4711;
        V.AuftrDat = QDateTime(QDate(2024, 3, 5), QTime(0, 0));
        V.LiefLand = "D";
        V.LiefPlz = "12345";
        V.LiefStation = -1;
        V.KurierId = 1;
        V.Gewicht = 1;
        V.Anzahl = 1;
        V.LiefZeitVon = 8;
        V.LiefZeitBis = 17;
        V.HandPreis = -1;
        V.FestPreis = -1;
        V.VersicherungsKosten = -1;
        V.Land = "D";
        return V;
    }

    QStringList Meldungen() const
    {
        QStringList l;
        for (const auto &r : DialogSeam::Shown())
            l << r.text;
        return l;
    }
};
