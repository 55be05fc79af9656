// The KEP plug-in binding against a stand-in library built by the tests
// (result codes 0 to 4, 99 and -1; a missing library says so once and is not
// loaded again), the parcel window "Pakete für KEP" offscreen in both modes,
// and the KEP export files against golden files written by hand from the
// record tables: a second run writes nothing without "Alles", a failed
// order writes nothing and scans nothing.

#include "PartnerFixture.h"

#include "base/Msgdlg.h"
#include "data/TDM.h"
#include "platform/controls/NumField.h"
#include "shipping/UKepExport.h"
#include "shipping/UKepKunden.h"
#include "shipping/UPaketeKep.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>

class KepTest : public PartnerTest {
protected:
    void SetUp() override
    {
        PartnerTest::SetUp();
        KepBibliothekName = "_KepKunden.so";
        KepBibliothekZuruecksetzen();
        Einstellungen(KurierKEP, {"KPX", "x", Ordner + "KEP"});
        Zeile("KepPLZ", {{"Land", "D"}, {"PLZVon", "10000"}, {"PLZBis", "19999"}, {"Linie", "B1"}, {"Preis", 1.0},
                         {"Normal", "18"}});
        // the window's answers: the weights typed per parcel, then OK
        DialogSeam::SetScript([this](QDialog *Dlg, DialogSeam::DialogRecord &Rec) {
            if (Rec.kind == "TFPaketeKep") {
                auto *F = static_cast<TFPaketeKep *>(Dlg);
                ++Fenster;
                FensterFehler = F->laFehler->isVisibleTo(F);
                if (!F->Geladen)
                    return int(mrCancel);
                for (int i = 0; i < F->GewichtFelder.size() && i < Gewichte.size(); ++i)
                    F->GewichtFelder[i]->SetAsFloat(Gewichte[i]);
                F->EdGewicht1Exit();
                GewichtTexte = {F->laGewicht->text(), F->laAktGewicht->text()};
                Foto(F, "TFPaketeKep");
                F->BitBtnOKClick();
                return F->result();
            }
            return 1;
        });
    }
    void TearDown() override
    {
        KepBibliothekZuruecksetzen();
        KepBibliothekName = "_KepKunden.so";
        PartnerTest::TearDown();
    }
    QList<double> Gewichte;
    QStringList GewichtTexte;
    int Fenster = 0;
    bool FensterFehler = false;
};

TEST_P(KepTest, TheLibrarysResultCodes)
{
    struct {
        const char *Plz;
        bool Ergebnis;
        const char *Meldung;
    } Faelle[] = {
        {"10115", true, nullptr},
        {"ERG=1", true, nullptr},
        {"ERG=2", false, nullptr},
        {"ERG=3", false, "Fehler beim Erstellen der Packstücke:\nAuftrag bereits übertragen !"},
        {"ERG=4", false, "Fehler beim Erstellen der Packstücke:\nsonstiger Fehler !"},
        {"ERG=99", false, "Fehler beim Erstellen der Packstücke:\nUnbekannter Fehler !"},
        {"ERG=-1", false, "Fehler beim Erstellen der Packstücke:\nUnbekannter Fehler !"},
    };
    for (const auto &F : Faelle) {
        DialogSeam::ClearShown();
        QString Nummern;
        EXPECT_EQ(CreateKepParcels(nullptr, "000700000021", "D", F.Plz, 2, Nummern), F.Ergebnis) << F.Plz;
        EXPECT_EQ(Meldungen(), F.Meldung ? QStringList{QString::fromUtf8(F.Meldung)} : QStringList()) << F.Plz;
        // each 16-character number in its slot of 17, also when it ends in blanks
        const QString Erste = QString(F.Plz) == "ERG=1" ? "KEP-1           " : "KEP0070000002101";
        EXPECT_EQ(Nummern.mid(0, 16), Erste) << F.Plz;
        EXPECT_EQ(Nummern.mid(17, 16), QString(Erste).replace("01", "02").replace("-1", "-2")) << F.Plz;
    }
    EXPECT_EQ(KepBibliothekZustand(), 1);
}

TEST_P(KepTest, AMissingLibraryIsSaidOnceAndNotLoadedAgain)
{
    KepBibliothekName = "_KepFehlt.so";
    QString Nummern;
    EXPECT_FALSE(CreateKepParcels(nullptr, "000700000021", "D", "10115", 1, Nummern));
    EXPECT_EQ(Meldungen(), QStringList{QString::fromUtf8("Sie benötigen die Datei '_KepKunden.so' im \n"
                                                         "Bibliothekssuchpfad oder im Programmverzeichnis!")});
    KepBibliothekName = "_KepKunden.so"; // even when it would be there now
    EXPECT_FALSE(CreateKepParcels(nullptr, "000700000021", "D", "10115", 1, Nummern));
    EXPECT_FALSE(LoadKepLibrary());
    EXPECT_EQ(Meldungen().size(), 1);
    // the parcel window then offers only "Abbrechen"
    double G = 5;
    EXPECT_FALSE(EnterNewKepPakete("000700000021", "D", "10115", 1, G, Tag(6), 12, 5, 0, 0, 0));
    EXPECT_TRUE(FensterFehler);
    EXPECT_EQ(Meldungen().size(), 1);
}

TEST_P(KepTest, NewParcelsAreNumberedAndWeighed)
{
    Gewichte = {2.0, 3.0, 4.1};
    double G = 9.0;
    // 9.1 against 9.0: exactly 0.1 kg more gives no notice
    ASSERT_TRUE(EnterNewKepPakete(Eigen, "D", "10115", 3, G, Tag(6), 12, 5, 0, 0, 0));
    EXPECT_DOUBLE_EQ(G, 9.1); // the parcels' sum goes back to the order window
    EXPECT_TRUE(Meldungen().isEmpty()) << Meldungen().join(" | ").toStdString();
    QStringList Nr;
    QVector<double> W;
    ASSERT_TRUE(Dm->LeseKepTalons(Eigen, Nr, W));
    EXPECT_EQ(Nr, (QStringList{"KEP0070000002101", "KEP0070000002102", "KEP0070000002103"}));
    EXPECT_EQ(W, (QVector<double>{2.0, 3.0, 4.1}));
    EXPECT_TRUE(ExistsKepPakete(Eigen));

    // 0.11 kg off: the notice, and saved all the same; the stored rows replaced
    Gewichte = {2.0, 3.0, 4.1};
    DialogSeam::ClearShown();
    G = 8.99;
    ASSERT_TRUE(EditKepPakete(Eigen, "D", "10115", 3, G, Tag(6), 12, 5, 0, 0, 0));
    ASSERT_EQ(Meldungen().size(), 1);
    EXPECT_TRUE(Meldungen()[0].startsWith("Das an KEP gemeldete Gesamtgewicht unterscheidet"));
    EXPECT_EQ(Dm->CountKepPakete(Eigen), 3);

    // a weight of 0 blocks saving
    Gewichte = {2.0, 0.0, 4.0};
    DialogSeam::ClearShown();
    EXPECT_FALSE(EditKepPakete(Eigen, "D", "10115", 3, G, Tag(6), 12, 5, 0, 0, 0));
    EXPECT_TRUE(Meldungen().contains("Dieses Feld ist nicht korrekt gefüllt !"));

    // the weights without thousands separator
    Gewichte = {600.0, 600.0, 35.0};
    DialogSeam::ClearShown();
    G = 1235.0;
    ASSERT_TRUE(EditKepPakete(Eigen, "D", "10115", 3, G, Tag(6), 12, 5, 0, 0, 0));
    EXPECT_EQ(GewichtTexte, (QStringList{"1235,0 kg", "Gewicht (1235,0 kg)"}));
}

TEST_P(KepTest, StoredParcelsThatDoNotMatchTheCount)
{
    for (int i = 1; i <= 3; ++i)
        Zeile("KepTalon", {{"AuftrNr", Eigen}, {"PaketNr", i}, {"Packstueck", QString("P%1").arg(i)}, {"Gewicht", 1.0}});
    double G = 2.0;
    EXPECT_FALSE(EditKepPakete(Eigen, "D", "10115", 2, G, Tag(6), 12, 5, 0, 0, 0));
    EXPECT_EQ(Meldungen(), QStringList{QString::fromUtf8("Es sollten 2 Pakete gespeichert sein,\ngefunden wurden aber 3 "
                                                         "Pakete !\nSie müssen die Sendung erneut scannen !")});
    EXPECT_TRUE(FensterFehler);
    // without rows the window fails silently
    DialogSeam::ClearShown();
    EXPECT_FALSE(EditKepPakete("000700000099", "D", "10115", 2, G, Tag(6), 12, 5, 0, 0, 0));
    EXPECT_TRUE(Meldungen().isEmpty());
}

TEST_P(KepTest, ExportFilesAndTheirScans)
{
    Auftraege(KurierKEP);
    // the own order's parcels are numbered already; the other one's go through the window
    for (int i = 1; i <= 3; ++i)
        Zeile("KepTalon", {{"AuftrNr", Eigen}, {"PaketNr", i}, {"Packstueck", QString("KEPNR00000000%1").arg(i)},
                           {"Gewicht", 3.0}});
    Gewichte = {0.4};
    AktMaNr = 5;
    TPartnerLauf L = Lauf();
    ExportKep(L, *Kategorie(KurierKEP));
    EXPECT_EQ(Fenster, 1);
    EXPECT_EQ(L.Sendungen, 2);
    EXPECT_EQ(L.Pakete, 4);
    EXPECT_EQ(Ausgabe("IMPORT.ASC", Inhalt(Ordner + "KEP/IMPORT.ASC")), Golden("IMPORT.ASC"));
    EXPECT_EQ(Ausgabe("PACKIMP.ASC", Inhalt(Ordner + "KEP/PACKIMP.ASC")), Golden("PACKIMP.ASC"));
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM ScanDat WHERE ScanArtNr = 2 AND Scan_MaNr = 5 AND ScanFiliale = 7").toInt(), 4);
    EXPECT_TRUE(Meldungen().isEmpty()) << Meldungen().join(" | ").toStdString();

    // again: every parcel has its scan, nothing is written
    TPartnerLauf L2 = Lauf();
    ExportKep(L2, *Kategorie(KurierKEP));
    EXPECT_EQ(L2.Sendungen, 0);
    EXPECT_EQ(Inhalt(Ordner + "KEP/IMPORT.ASC"), Golden("IMPORT.ASC"));
    // with "Alles" both orders go again
    TPartnerLauf L3 = Lauf();
    L3.KepAlle = true;
    ExportKep(L3, *Kategorie(KurierKEP));
    EXPECT_EQ(Inhalt(Ordner + "KEP/IMPORT.ASC"), Golden("IMPORT.ASC") + Golden("IMPORT.ASC"));
}

TEST_P(KepTest, AFailedOrderWritesAndScansNothing)
{
    Auftraege(KurierKEP);
    for (int i = 1; i <= 3; ++i)
        Zeile("KepTalon", {{"AuftrNr", Eigen}, {"PaketNr", i}, {"Packstueck", QString("KEPNR00000000%1").arg(i)},
                           {"Gewicht", 3.0}});
    Gewichte = {0.4};
    TPartnerLauf L = Lauf();
    // the own order's third parcel line fails; the other order goes
    L.ZeilenPruefung = [](int n) { return n != 3; };
    ExportKep(L, *Kategorie(KurierKEP));
    EXPECT_EQ(L.Sendungen, 1);
    ASSERT_EQ(Meldungen().size(), 1);
    EXPECT_TRUE(Meldungen()[0].startsWith("Fehler beim Export von Auftrag 000700000021:"));
    EXPECT_TRUE(Meldungen()[0].endsWith("Dieser Auftrag wird nicht exportiert !"));
    EXPECT_EQ(Inhalt(Ordner + "KEP/IMPORT.ASC").count('\n'), 1);
    EXPECT_EQ(Inhalt(Ordner + "KEP/PACKIMP.ASC").count('\n'), 1);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM ScanDat WHERE AuftrNr = :A", {{"A", Eigen}}).toInt(), 0);
    // a value too wide for its field refuses the order
    EXPECT_THROW(KepNum(12345.5, 7, 2), EKepFeld);
    EXPECT_EQ(KepNum(12.5, 10, 2), "0000012.50");
    EXPECT_EQ(KepNum(7, 3, 0), "007");
}

TEST_P(KepTest, WithoutFolderNothingIsExported)
{
    Exec("DELETE FROM SettingExt");
    Einstellungen(KurierKEP, {"KPX", "x", ""});
    Auftraege(KurierKEP);
    TPartnerLauf L = Lauf();
    ExportKep(L, *Kategorie(KurierKEP));
    EXPECT_EQ(L.Sendungen, 0);
    ASSERT_EQ(Meldungen().size(), 1);
    EXPECT_TRUE(Meldungen()[0].startsWith("Sie müssen in den Grundeinstellungen das Importverzeichnis"));
}

INSTANTIATE_DB_TEST_SUITE(KepTest);
