// DATEV account numbers of customers, the international test of imported
// orders and the import's error log.

#include "data/finance/FinanzEinstellungen.h"
#include "data/orders/KdImport.h"
#include "records/VorgangRec.h"

#include "base/NV_Datum.h"
#include "platform/dialogs/DialogSeam.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(KdImport, DatevKontoFuerKunde)
{
    struct Fall {
        int PickUpNr;
        bool VerwendeFaNr;
        const char *KundenNr, *Konto;
    };
    const Fall Faelle[] = {
        {0, true, "45", "10045"},      {0, true, "2345", "12345"},   {0, true, "52345", "12345"},
        {0, true, "99005", "99005"},   {500, true, "99005", "505"},  {500, false, "99005", "505"},
        {500, false, "98999", "98999"}, {0, false, "45", "45"},      {0, false, "ABC", "ABC"},
        {0, true, "", "10000"},        {0, true, "X12", "10X12"},
    };
    const int AltPickUp = DatevPickUpNr;
    const bool AltVerwende = DatevVerwendeFaNr;
    const QString AltFaNr = DatevFaNr;
    DatevFaNr = "1";
    for (const Fall &F : Faelle) {
        DatevPickUpNr = F.PickUpNr;
        DatevVerwendeFaNr = F.VerwendeFaNr;
        EXPECT_EQ(DatevKontoFuerKunde(F.KundenNr), F.Konto)
            << F.PickUpNr << " " << F.VerwendeFaNr << " " << F.KundenNr;
    }
    DatevPickUpNr = AltPickUp;
    DatevVerwendeFaNr = AltVerwende;
    DatevFaNr = AltFaNr;
}

TEST(KdImport, IstInternational)
{
    struct Fall {
        const char *Fall;
        const char *LiefLand, *Land;
        int SendArtNr, FaNr;
        bool International;
    };
    const Fall Faelle[] = {
        {"domestic, own customer", "D", "D", 2, 100, false},
        {"delivered abroad, own customer", "A", "D", 2, 100, false},
        {"delivered abroad, exchange order", "A", "D", 2 | 0x8000, 100, true},
        {"delivered abroad, other station", "A", "D", 2, 99005, true},
        {"DE counts as abroad", "DE", "D", 2, 99005, true},
        {"other station picked up abroad", "D", "CH", 2, 99005, true},
        {"own customer picked up abroad", "D", "CH", 2, 100, false},
        {"exchange order at home", "D", "D", 2 | 0x8000, 100, false},
        {"a pick-up is an order of another station", "A", "D", 1, 100, true},
    };
    for (const Fall &F : Faelle) {
        TVorgang V;
        V.LiefLand = F.LiefLand;
        V.Land = F.Land;
        V.SendArtNr = F.SendArtNr;
        V.FaNr = F.FaNr;
        EXPECT_EQ(KdImportIstInternational(V), F.International) << F.Fall;
    }
}

TEST(KdImport, FehlerProtokollAppendsToTheOpenLog)
{
    QTemporaryDir T;
    SetzeUhr(QDateTime(QDate(2024, 2, 1), QTime(9, 30, 5)));
    {
        QFile Alt(T.filePath("auftraege.err"));
        ASSERT_TRUE(Alt.open(QIODevice::WriteOnly));
        Alt.write("alt\r\n");
    }
    TKdImportFehlerProtokoll P;
    P.Beginne(T.filePath("auftraege.txt"));
    EXPECT_EQ(P.Datei(), T.filePath("auftraege.err"));
    P.SetzeZeile(QString::fromUtf8("4711;Müller"));
    P.Schreibe(QString::fromUtf8("Kunde unbekannt"));
    EXPECT_EQ(P.Anzahl(), 1);
    // the second error goes into the file already open
    ASSERT_TRUE(QFile::rename(T.filePath("auftraege.err"), T.filePath("weg.err")));
    P.SetzeZeile("4712;Schulz");
    P.Schreibe("PLZ fehlt");
    EXPECT_EQ(P.Anzahl(), 2);
    EXPECT_FALSE(QFile::exists(T.filePath("auftraege.err")));
    QFile F(T.filePath("weg.err"));
    ASSERT_TRUE(F.open(QIODevice::ReadOnly));
    EXPECT_EQ(F.readAll(), QByteArray("alt\r\n4711;M\xfcller;01.02.2024 09:30:05;Kunde unbekannt\r\n"
                                      "4712;Schulz;01.02.2024 09:30:05;PLZ fehlt\r\n"));

    // a log that cannot be made ends the import
    DialogSeam::ClearShown();
    DialogSeam::AnswerWith({8});
    P.Beginne(T.filePath("fehlt/auftraege.txt"));
    EXPECT_THROW(P.Schreibe("x"), EImportAbbruch);
    EXPECT_EQ(P.Anzahl(), -1);
    ASSERT_EQ(DialogSeam::Shown().size(), 1);
    EXPECT_EQ(DialogSeam::Shown()[0].text, "Kann Fehlerprotokoll\n" + QDir::toNativeSeparators(T.filePath("fehlt/auftraege.err"))
                                              + "\nnicht erstellen !");
    DialogSeam::SetScript(nullptr);
    SetzeUhr(QDateTime());
}
