// The import protocol: its order by group, the postcode check that files
// orders under groups 6 and 7, and the report as printed.

#include "PdfText.h"
#include "TestHilfen.h"

#include "base/NV_Datum.h"
#include "data/exchange/asciiimport/ImportProtokoll.h"
#include "data/exchange/asciiimport/URepVAltNeu.h"
#include "platform/report/QuickRep.h"
#include "records/VorgangRec.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class ImportProtokollTest : public ::testing::Test {
protected:
    void SetUp() override { ClearImportProtokoll(); }
    void TearDown() override
    {
        ClearImportProtokoll();
        SetzeUhr(QDateTime());
    }
    QTemporaryDir Dir{TestTempRoot() + "/protokoll-XXXXXX"};
};

TVorgang Auftrag(const QString &Nr, const QString &Land = "D")
{
    TVorgang V;
    V.AuftrNr = Nr;
    V.FaNr = 4711;
    V.LiefName = "Empfänger " + Nr;
    V.LiefLand = Land;
    V.LiefPlz = "10115";
    V.LiefOrt = "Berlin";
    V.LiefStation = 12;
    V.QOVStation = 12;
    V.SendArtNr = 1;
    V.AbholName = "Abholer";
    V.Ansprech = "Herr Klein";
    V.Adresse = "Weg 1";
    V.Land = "D";
    V.PLZ = "80331";
    V.Ort = "München";
    V.DatumAv = QDateTime(QDate(2025, 3, 4), QTime(0, 0));
    V.ZeitBis = 16;
    V.LiefZeitVon = 8;
    V.LiefZeitBis = 17;
    return V;
}

QString Gruppen()
{
    QString s;
    for (const ImportProtokollRec &E : ImportProtokoll)
        s += QString::number(E.Gruppe) + ":" + E.AuftrNr + " ";
    return s.trimmed();
}

} // namespace

TEST_F(ImportProtokollTest, SortedByGroupInTheOrderAdded)
{
    AddImportProtokoll(Auftrag("a"), true, 7);
    AddImportProtokoll(Auftrag("b"), true, 6);
    AddImportProtokoll(Auftrag("c"), false, 7);
    AddImportProtokoll(Auftrag("d"), true, 1);
    EXPECT_EQ(Gruppen(), "1:d 6:b 7:a 7:c");
    EXPECT_EQ(ImportProtokollAnzahl(), 4);
    EXPECT_TRUE(ImportProtokoll[3].Alt);
    EXPECT_FALSE(ImportProtokoll[2].Alt);

    // texts cut to their widths
    TVorgang V = Auftrag(QString(25, u'1'));
    V.LiefName = QString(60, u'n');
    V.LiefAnsprech = QString(40, u'a');
    V.LiefAdr = QString(70, u's');
    V.LiefLand = "DEUT";
    V.LiefPlz = "1234567890";
    V.LiefOrt = QString(55, u'o');
    AddImportProtokoll(V, true, 3);
    const ImportProtokollRec &E = ImportProtokoll[1];
    EXPECT_EQ(E.AuftrNr.size(), 20);
    EXPECT_EQ(E.LiefName.size(), 50);
    EXPECT_EQ(E.LiefAnsprech.size(), 30);
    EXPECT_EQ(E.LiefAdr.size(), 60);
    EXPECT_EQ(E.LiefLand, "DEU");
    EXPECT_EQ(E.LiefPlz, "12345678");
    EXPECT_EQ(E.LiefOrt.size(), 50);
    ClearImportProtokoll();
    EXPECT_EQ(ImportProtokollAnzahl(), 0);
}

TEST_F(ImportProtokollTest, CheckImportPLZAsATable)
{
    struct Fall {
        const char *Name;
        int LiefStation, QOVStation, Produkt;
        const char *LiefLand, *AbholLand;
        bool Soll, International;
        const char *Eintraege; // group and name of each entry
    };
    const Fall Faelle[] = {
        {"both stations found", 12, -1, 1, "D", "D", true, false, ""},
        {"product 7 with both found", 12, 14, 7, "D", "D", true, false, ""},
        {"no delivery station in Germany", -1, 12, 1, "D", "D", false, false, "6:Empfänger x"},
        {"no delivery station, empty country", -1, 12, 1, "", "D", false, false, "6:Empfänger x"},
        {"no delivery station abroad", -1, 12, 1, "A", "D", true, true, "7:Empfänger x"},
        {"product 7 without pick-up station in Germany", 12, -1, 7, "D", "D", false, false, "6:Abholer"},
        {"product 7 without pick-up station abroad", 12, -1, 0x8007, "D", "CH", true, true, "7:Abholer"},
        {"product 7, both missing, delivery abroad, pick-up in Germany", -1, -1, 7, "A", "D", false, true,
         "6:Abholer 7:Empfänger x"},
        {"other products ignore the pick-up station", 12, -1, 3, "D", "D", true, false, ""},
    };
    for (const Fall &F : Faelle) {
        SCOPED_TRACE(F.Name);
        ClearImportProtokoll();
        TVorgang V = Auftrag("x", F.LiefLand);
        V.LiefStation = F.LiefStation;
        V.QOVStation = F.QOVStation;
        V.SendArtNr = F.Produkt;
        V.Land = F.AbholLand;
        bool International = !F.International;
        EXPECT_EQ(CheckImportPLZ(V, nullptr, false, International), F.Soll);
        EXPECT_EQ(International, F.International);
        QString Ist;
        for (const ImportProtokollRec &E : ImportProtokoll) {
            Ist += QString::number(E.Gruppe) + ":" + E.LiefName + " ";
            EXPECT_FALSE(E.Alt);
        }
        EXPECT_EQ(Ist.trimmed(), QString(F.Eintraege));
    }
    // the pick-up address in the delivery columns, both hours from ZeitBis
    ClearImportProtokoll();
    TVorgang V = Auftrag("y");
    V.SendArtNr = 7;
    V.QOVStation = -1;
    bool International = false;
    CheckImportPLZ(V, nullptr, false, International);
    ASSERT_EQ(ImportProtokoll.size(), 1);
    const ImportProtokollRec &E = ImportProtokoll[0];
    EXPECT_EQ(E.LiefAnsprech, "Herr Klein");
    EXPECT_EQ(E.LiefAdr, "Weg 1");
    EXPECT_EQ(E.LiefPlz, "80331");
    EXPECT_EQ(E.LiefOrt, "München");
    EXPECT_EQ(E.LiefDatAv.date(), QDate(2025, 3, 4));
    EXPECT_EQ(E.LiefZeitVon, 16);
    EXPECT_EQ(E.LiefZeitBis, 16);
    EXPECT_EQ(E.AuftrNr, "y");
}

TEST_F(ImportProtokollTest, TheReportAsPrinted)
{
    SetzeUhr(QDateTime(QDate(2025, 3, 5), QTime(14, 7)));
    // group 10: stored and imported; group 3: a deletion; group 6: only a
    // stored row; group 12: unknown; group 7: the appointment of one hour
    TVorgang Neu = Auftrag("001200000001");
    Neu.LiefDatAv = QDateTime(QDate(2025, 3, 6), QTime(0, 0));
    Neu.Anzahl = 2;
    Neu.Gewicht = 1234.5;
    AddImportProtokoll(Neu, false, 10);
    AddImportProtokoll(Neu, true, 10);
    TVorgang Geloescht = Auftrag("001200000002");
    Geloescht.FaNr = 0;
    AddImportProtokoll(Geloescht, true, 3);
    AddImportProtokoll(Auftrag("001200000003"), false, 6);
    AddImportProtokoll(Auftrag("001200000004"), true, 12);
    TVorgang Eine = Auftrag("001200000005", "A");
    Eine.LiefZeitVon = Eine.LiefZeitBis = 17;
    AddImportProtokoll(Eine, true, 7);

    TRepVAltNeu Rep;
    const QString Datei = Dir.filePath("protokoll.pdf");
    QString Fehler;
    ASSERT_TRUE(Rep.QuickRep1->ExportToPdf(Datei, Fehler)) << Fehler.toStdString();
    const QString T = PdfText(Datei).simplified();

    for (const char *s : {"Import-Protokoll", "Status", "Kd.-Id", "Firma/Name", "Straße", "Anzahl", "Lieferdatum",
                          "VS-Nummer", "Ansprechpartner", "Land", "PLZ", "Ort", "Gewicht", "Termin",
                          "Erstellt um 14:07 h"})
        EXPECT_TRUE(T.contains(s)) << s;
    // groups in list order with their second lines and counts
    const QStringList Folge = {"Löschungen", "Bitte vernichten Sie die Router-Label", "GELÖSCHT !!!",
                               "Anzahl Löschungen: 1", "PLZ-Änderungen", "Anzahl PLZ-Änderungen: 0",
                               "Internationale Sendung", "Bitte geben Sie einen Handpreis ein", "17 h",
                               "Anzahl Internationale Sendung: 1", "Änderungen", "Alt", "Neu", "8 - 17 h",
                               "Anzahl Änderungen: 1", "Protokoll", "Bitte prüfen Sie die nachstehenden Änderungen",
                               "Anzahl Protokoll: 1", "Aufträge in diesem Protokoll: 4"};
    qsizetype Pos = 0;
    for (const QString &s : Folge) {
        const qsizetype i = T.indexOf(s, Pos);
        EXPECT_GE(i, 0) << s.toStdString() << " after position " << Pos;
        if (i >= 0)
            Pos = i + s.size();
    }
    // the deletion is the short row: no customer number, name or weight
    const qsizetype g = T.indexOf("GELÖSCHT !!!");
    const QString Kurz = T.mid(T.lastIndexOf("Neu", g), g - T.lastIndexOf("Neu", g));
    EXPECT_EQ(Kurz.simplified(), "Neu 001200000002");
    EXPECT_TRUE(T.contains("1.234,50"));
    EXPECT_TRUE(T.contains("06.03.2025"));
    EXPECT_EQ(T.count("Empfänger 001200000001"), 2);
}
