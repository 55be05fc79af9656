// The handover list of the daily export, as the start hands it over: the order
// list report of a category's orders, one list for the value shipments and one
// for the others, previewed.

#include "DiensteSicherung.h"
#include "PdfText.h"
#include "TestDb.h"

#include "base/DL_RPT.h"
#include "base/NV_Datum.h"
#include "data/DMFenster.h"
#include "data/Globals.h"
#include "data/Schema.h"
#include "platform/dialogs/DialogSeam.h"
#include "platform/report/QRPreview.h"
#include "records/Kuriere.h"
#include "shell/StartObjekte.h"
#include "shipping/UMelden.h"

#include <QTemporaryDir>

class UebergabelisteTest : public DbTest {};

TEST_P(UebergabelisteTest, PrintsTheCategorysOrdersAsTheOrderList)
{
    for (const QString &b : SchemaStatements({"Vorgang", "AbholAdr", "ScanDat", "PaketUPS", "Station"}))
        Exec(b);
    EigeneStatNr = 7;
    SettingName = "Kurierdienst Sieben";
    InitKurierGlobals();
    KurierListe = {KurierRec{1, "Wendrel", "WND", 7, 0, false}};
    KurierAnzahl = 1;
    HatSpalteVorgangStatus = HatSpalteVorgangHubProduktID = true;
    HatTabellePaketUPS = true;
    const QDateTime Tag(QDate(2015, 3, 5), QTime(0, 0));
    for (const auto &[Nr, Produkt] : {std::pair{"000700000001", 5}, {"000700000002", 21}})
        Zeile("Vorgang", {{"AuftrNr", Nr}, {"AuftrDat", Tag}, {"FaNr", 12}, {"FaName", QString::fromUtf8("Müller")},
                          {"LiefName", "Empf"}, {"LiefAdr", "Weg 1"}, {"LiefLand", "D"}, {"LiefPlz", "10115"},
                          {"LiefOrt", "Berlin"}, {"LiefDatAv", Tag}, {"LiefStation", 12}, {"SendArtNr", Produkt},
                          {"KurierId", 1}, {"Anzahl", 1}, {"Gewicht", 2.5}, {"EigenesGebiet", 0}, {"Status", 0}});
    TQuery Q;
    Q.SetDatabaseName(Dm->DatabaseTWName);
    Dm->SetzeMeldungBereichSql(Q, 1, Tag.date(), Tag.date());
    Q.Open();

    const ShellTest::DiensteSicherung Sicherung; // put back at the end
    VerbindeDMFenster();
    ASSERT_TRUE(UebergabelisteDruck);
    QTemporaryDir Dir(TestTempRoot() + "/liste-XXXXXX");
    QStringList Texte;
    DialogSeam::SetScript([&](QDialog *Dlg, DialogSeam::DialogRecord &Rec) {
        if (Rec.kind == "TFormRptView") {
            const QString Pdf = Dir.filePath(QString("liste%1.pdf").arg(Texte.size()));
            QString Fehler;
            EXPECT_TRUE(static_cast<TFormRptView *>(Dlg)->QRPreview->QRPrinter()->ExportToPdf(Pdf, Fehler));
            Texte << PdfText(Pdf);
        }
        return 0;
    });
    UebergabelisteDruck(&Q, "HUB", 1, false, false, false, 1);
    UebergabelisteDruck(&Q, "HUB", 2, false, false, false, 1);
    ASSERT_EQ(Texte.size(), 2);
    EXPECT_TRUE(Texte[0].contains("Wertsendungen")) << Texte[0].toStdString();
    EXPECT_TRUE(Texte[0].contains("000700000002"));
    EXPECT_FALSE(Texte[0].contains("000700000001"));
    EXPECT_TRUE(Texte[1].contains("Auftragsliste")) << Texte[1].toStdString();
    EXPECT_TRUE(Texte[1].contains("HUB"));
    EXPECT_TRUE(Texte[1].contains("000700000001"));
    EXPECT_FALSE(Texte[1].contains("000700000002"));
    InitKurierGlobals();
}

INSTANTIATE_DB_TEST_SUITE(UebergabelisteTest);
