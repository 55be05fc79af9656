// The order selection of a day: the statement on both backends, sorting, row
// kinds and colours, field texts, the column section, the printed list; the
// pick-up notices and COD advices grouped and printed per station.

#include "../data/orders/OrdersFixture.h"
#include "PdfText.h"

#include "base/DL_RPT.h"
#include "base/Msgdlg.h"
#include "data/LokaleIni.h"
#include "orders/RepAuftragAuswahl.h"
#include "orders/UAufWahlDrParam.h"
#include "orders/UAuftragWahl.h"
#include "orders/UDruckAbholWL.h"
#include "platform/ini/IniFile.h"
#include "platform/report/QRPreview.h"
#include "records/Kuriere.h"
#include "records/UProdukt.h"

#include <QGroupBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>

namespace {

const QDate Tag(2026, 3, 4);

class AuftragWahlTest : public OrdersTest {
protected:
    void SetUp() override
    {
        OrdersTest::SetUp();
        AktMaStatus = 3;
        InitProduktTabelle();
        LokaleIniDatei = Dir.filePath("Trambelware.INI");
        Zeile("Station", {{"StatNr", 13}, {"StatName", QString::fromUtf8("Köln")}, {"StatFax", "0221-1"}});
        Zeile("Station", {{"StatNr", 42}, {"StatName", "Hamburg"}, {"StatFax", "040-2"}});
        DialogSeam::ClearShown();
    }
    void TearDown() override
    {
        DialogSeam::SetScript(nullptr);
        OrdersTest::TearDown();
    }
    void Auftrag(const QString &Nr, const QString &Kunde, int FaNr, QVariantMap Mehr = {}, const QDate &D = Tag)
    {
        QVariantMap W{{"AuftrNr", Nr},       {"FaNr", FaNr},        {"FaName", Kunde},
                      {"SendArtNr", 2},      {"Anzahl", 1},         {"Gewicht", 2.5},
                      {"LiefName", "Schulz"}, {"LiefAdr", "Weg 1"}, {"LiefLand", "D"},
                      {"LiefPlz", "50667"},  {"LiefOrt", QString::fromUtf8("Köln")},
                      {"LiefStation", 13},   {"KurierId", 0},       {"AuftrStation", 7},
                      {"HandPreis", -1},     {"GrundDM", 10},       {"RabattDM", 1},
                      {"AuftrDat", QDateTime(D, QTime(0, 0))}};
        for (auto I = Mehr.begin(); I != Mehr.end(); ++I)
            W.insert(I.key(), I.value());
        Zeile("Vorgang", W);
    }
    void Abholung(const QString &Nr, int Station, const QString &Tx = {})
    {
        Zeile("AbholAdr", {{"VScheinNr", Nr},      {"Name", "Abholer"},  {"Adresse", "Hafen 2"},
                           {"Land", "D"},          {"PLZ", "20095"},     {"Ort", "Hamburg"},
                           {"QOVStation", Station}, {"TxAbholStation", Tx}, {"AbholKurier", 0}});
    }
    static QStringList Nummern(const TFAuftragWahl &F)
    {
        QStringList T;
        for (int r = 0; r < F.Modell->rowCount(); ++r)
            T << F.Modell->Wert(r, "AuftrNr").toString();
        return T;
    }
    std::unique_ptr<TFAuftragWahl> Fenster()
    {
        auto F = std::make_unique<TFAuftragWahl>();
        F->Datum = Tag;
        F->FormShow();
        return F;
    }
    // The pages of the next report preview.
    DialogSeam::Script Vorschau(std::shared_ptr<TQRPrinter> &Seiten)
    {
        return [&Seiten](QDialog *D, DialogSeam::DialogRecord &) {
            if (auto *V = qobject_cast<TFormRptView *>(D))
                Seiten = V->QRPreview->QRPrinter();
            return 0;
        };
    }
    QString AlsText(const std::shared_ptr<TQRPrinter> &Seiten, const QString &Name)
    {
        QString Fehler;
        const QString Datei = Dir.filePath(Name);
        EXPECT_TRUE(Seiten && Seiten->ExportToPdf(Datei, Fehler)) << Fehler.toStdString();
        return PdfText(Datei);
    }
    QTemporaryDir Dir{TestTempRoot() + "/wahl-XXXXXX"};
};

} // namespace

TEST_P(AuftragWahlTest, SelectsTheDayAndSortsByTitleClicks)
{
    Auftrag("000700000001", "Berta", 300);
    Auftrag("000700000002", "Anton", 200);
    Auftrag("000700000003", "Zeta Fremd", 99001); // pick-up customer of another station
    Auftrag("000700000004", "Cäsar", 100, {{"SendArtNr", 100}});
    Auftrag("000700000005", "Dora", 50, {}, Tag.addDays(1));
    Auftrag("000700000006", "Emil", 150);
    Abholung("000700000006", 42);
    auto F = Fenster();
    EXPECT_EQ(F->LaTitel->text(), QString::fromUtf8("Auftragsauswahl für den 04.03.2026"));
    EXPECT_EQ(Nummern(*F), QStringList({"000700000003", "000700000002", "000700000001", "000700000006"}))
        << "other stations' customers first, then by name";
    EXPECT_EQ(F->LaAnzahl->text(), QString::fromUtf8("insgesamt 4 Aufträge"));
    // the pick-up row's name, address, destination and station
    const int r = 3;
    EXPECT_EQ(F->Modell->Wert(r, "LiefName").toString(), "Abholer");
    EXPECT_EQ(F->Modell->Wert(r, "LiefAdr").toString(), "Hafen 2");
    EXPECT_EQ(F->Modell->Wert(r, "Destination").toString(), "D-20095 Hamburg");
    EXPECT_EQ(F->Modell->Wert(r, "LiefStat").toInt(), 42);
    EXPECT_EQ(F->Modell->Wert(r, "Kurier").toString(), "000 042");
    EXPECT_EQ(F->Modell->Wert(0, "Destination").toString(), QString::fromUtf8("D-50667 Köln"));
    EXPECT_DOUBLE_EQ(F->Modell->Wert(0, "Handpreis").toDouble(), 9.0) << "no manual price: the net amount";
    EXPECT_EQ(F->Modell->Wert(0, "HilfsSort").toString(), "A");

    struct Klick {
        const char *Name;
        int Spalte;
        QStringList Erwartet;
    };
    const QList<Klick> Klicks = {
        {"Kundenname right after opening: descending", 5,
         {"000700000003", "000700000006", "000700000001", "000700000002"}},
        {"Kundenname again: ascending", 5, {"000700000003", "000700000002", "000700000001", "000700000006"}},
        {"Kd.-Nr.: by FaNr alone", 4, {"000700000006", "000700000002", "000700000001", "000700000003"}},
        {"Kd.-Nr. again: descending", 4, {"000700000003", "000700000001", "000700000002", "000700000006"}},
        {"VS-Nr.", 0, {"000700000003", "000700000001", "000700000002", "000700000006"}},
    };
    for (const Klick &K : Klicks) {
        F->DBGridFirmenTitleClick(K.Spalte);
        EXPECT_EQ(Nummern(*F), K.Erwartet) << K.Name;
    }
    // every column title sorts both ways without an error
    for (int c = 0; c < 18; ++c) {
        F->DBGridFirmenTitleClick(c);
        F->DBGridFirmenTitleClick(c);
        EXPECT_EQ(F->Modell->rowCount(), 4) << AuswahlSpalten[c].Feld;
    }
    EXPECT_TRUE(DialogSeam::Shown().isEmpty());
}

TEST_P(AuftragWahlTest, ASelectionThatCannotBeReadShowsTheError)
{
    Auftrag("000700000001", "Berta", 300);
    Exec("DROP TABLE AbholAdr");
    DialogSeam::ClearShown();
    DialogSeam::AnswerWith({mrCancel});
    auto F = Fenster();
    ASSERT_EQ(DialogSeam::Shown().size(), 1);
    EXPECT_TRUE(DialogSeam::Shown()[0].text.startsWith(QString::fromUtf8("Fehler beim Lesen der Auftragsauswahl:")))
        << DialogSeam::Shown()[0].text.toStdString();
    EXPECT_EQ(F->Modell->rowCount(), 0);
    EXPECT_EQ(F->LaAnzahl->text(), "KEIN Auftrag");
    for (QPushButton *B : {F->BtnAbholWL, F->BtnNNAvis, F->BtnDrucken})
        EXPECT_FALSE(B->isEnabled()) << B->text().toStdString();
}

TEST_P(AuftragWahlTest, EmptyDayAndChosenNumbers)
{
    auto F = Fenster();
    EXPECT_EQ(F->LaAnzahl->text(), "KEIN Auftrag");
    for (QPushButton *B : {F->BtnAbholWL, F->BtnNNAvis, F->BtnDrucken})
        EXPECT_FALSE(B->isEnabled()) << B->text().toStdString();
    F->BtnOKClick();
    EXPECT_EQ(F->AuftrNr, QString());

    Auftrag("523", "Kurz", 1);
    F->LadeAuswahl("FaName");
    EXPECT_EQ(F->LaAnzahl->text(), "Ein einziger Auftrag");
    F->BtnOKClick();
    EXPECT_EQ(F->AuftrNr, QString("000000000523"));
    EXPECT_EQ(F->result(), int(mrOk));

    // rights below 3: no notices
    AktMaStatus = 2;
    F->FormShow();
    EXPECT_TRUE(F->BtnAbholWL->isHidden());
    EXPECT_TRUE(F->BtnNNAvis->isHidden());
    // through the opener
    DialogSeam::SetScript([](QDialog *D, DialogSeam::DialogRecord &) {
        auto *W = qobject_cast<TFAuftragWahl *>(D);
        if (W)
            W->BtnOKClick();
        return W ? W->result() : 0;
    });
    EXPECT_EQ(SelectTagesAuftrag(Tag), QString("000000000523"));
    DialogSeam::AnswerWith({mrCancel});
    EXPECT_EQ(SelectTagesAuftrag(Tag), QString());
}

TEST(AuftragWahlArten, KindsWinInOrderAndHaveTheirColours)
{
    struct Fall {
        const char *Name;
        int Storno, SonderZ2, DayDirekt, AbholWL;
        bool Internet;
        TAuswahlArt Art;
        QColor Grund, MarkGrund;
    };
    const QList<Fall> Faelle = {
        {"a cancelled internet order at station 7 is cancelled", 1, 8, 0, 0, true, azStorno, {240, 130, 253},
         {255, 0, 0}},
        {"internet order at station 7", 0, 8, 0, 0, true, azInternet, {234, 59, 174}, {0, 0, 0}},
        {"the same elsewhere: by its other attributes", 0, 8, 0, 0, false, azStandard, {255, 255, 255}, {0, 0, 128}},
        {"Day Direkt", 0, 1, 1, 1, false, azDayDirekt, {0, 255, 0}, {0, 0, 128}},
        {"pick-up of the customer module", 0, 1, 0, 1, false, azAbholKMod, {255, 0, 0}, {0, 0, 128}},
        {"pick-up", 0, 0, 0, 1, false, azAbholWL, {255, 255, 0}, {0, 0, 128}},
        {"standard of the customer module", 0, 3, 0, 0, false, azStdKMod, {0, 255, 255}, {0, 0, 0}},
        {"standard", 0, 0, 0, 0, false, azStandard, {255, 255, 255}, {0, 0, 128}},
    };
    for (const Fall &F : Faelle) {
        const TAuswahlArt A = AuswahlZeilenArt(F.Storno, F.SonderZ2, F.DayDirekt, F.AbholWL, F.Internet);
        EXPECT_EQ(A, F.Art) << F.Name;
        QColor H, T;
        AuswahlFarben(A, false, H, T);
        EXPECT_EQ(H, F.Grund) << F.Name;
        EXPECT_EQ(T, QColor(0, 0, 0)) << F.Name;
        AuswahlFarben(A, true, H, T);
        EXPECT_EQ(H, F.MarkGrund) << F.Name;
        EXPECT_EQ(T, F.Grund) << F.Name << ": the marked text has the plain background's colour";
    }
    // the window draws internet orders, and shows their legend, at stations 7 and 13 only
    const int Vorher = EigeneStatNr;
    for (const int Station : {7, 13, 12}) {
        EigeneStatNr = Station;
        TFAuftragWahl W;
        const bool Internet = Station != 12;
        EXPECT_EQ(W.Modell->InternetSichtbar, Internet) << Station;
        EXPECT_EQ(!W.Legende[azInternet]->isHidden(), Internet) << Station;
        EXPECT_FALSE(W.Legende[azStorno]->isHidden());
    }
    EigeneStatNr = Vorher;
}

TEST(AuftragWahlFelder, FieldTexts)
{
    const QVariantMap Zeile{{"HANDPREIS", -1.0}, {"GRUNDDM", 10.0},      {"TERMINDM", 1.0}, {"GEWICHTDM", 2.0},
                            {"SONDERDM", 0.5},   {"WARTEDM", 0.25},      {"SPAETDM", 3.0},  {"VSUMMEDM", 4.0},
                            {"RABATTDM", 1.0},   {"SONDERLEISTUNG", 512}, {"GEWICHT", 1234.5}, {"VOLGEW", 0.0},
                            {"LIEFZEITBIS", 9},  {"ART2", 6},            {"RECHEMPF", 1},   {"BEMERKUNG", "a & b"},
                            {"FANAME", "X"}};
    auto Wert = [&Zeile](const QString &F) { return Zeile.value(F.toUpper()); };
    struct Fall {
        const char *Feld, *Text;
    };
    const QList<Fall> Faelle = {
        {"Handpreis", "15,75"}, // late pick-up counts with bit 512, insurance not without 1024
        {"Gewicht", "1.234,50"}, {"VolGew", ""}, {"LiefZeitBis", "09:00"}, {"Art2", "SaMo"},
        {"RechEmpf", "JA"},      {"Bemerkung", "a & b"}, {"FaName", "X"},
    };
    for (const Fall &F : Faelle)
        EXPECT_EQ(FormatAuswahlFeld(Wert, F.Feld), QString::fromUtf8(F.Text)) << F.Feld;
    QVariantMap Z2 = Zeile;
    Z2["ART2"] = 9;
    Z2["RECHEMPF"] = 0;
    Z2["HANDPREIS"] = 12.0;
    Z2["VOLGEW"] = 3.0;
    auto W2 = [&Z2](const QString &F) { return Z2.value(F.toUpper()); };
    EXPECT_EQ(FormatAuswahlFeld(W2, "Art2"), QString());
    EXPECT_EQ(FormatAuswahlFeld(W2, "RechEmpf"), "Nein");
    EXPECT_EQ(FormatAuswahlFeld(W2, "Handpreis"), "12,00");
    EXPECT_EQ(FormatAuswahlFeld(W2, "VolGew"), "3,00");
}

TEST_P(AuftragWahlTest, StoredColumnSectionAndColumnDialog)
{
    {
        TIniFile Ini(LokaleIniDatei);
        Ini.WriteString("FAufWahlDrParam:Spalten", "VS-Nr.", "1");
        Ini.WriteString("FAufWahlDrParam:Spalten", "Kundenname", "1");
    }
    auto F = Fenster();
    QStringList Sichtbar;
    for (int c = 0; c < 18; ++c)
        if (!F->DBGridFirmen->isColumnHidden(c))
            Sichtbar << AuswahlSpalten[c].Feld;
    EXPECT_EQ(Sichtbar, QStringList({"AuftrNr", "FaName"}));

    // the dialog: "Umdrehen" and "Spalten merken", then OK
    DialogSeam::SetScript([](QDialog *D, DialogSeam::DialogRecord &) {
        auto *P = qobject_cast<TFAufWahlDrParam *>(D);
        if (!P)
            return 0;
        EXPECT_EQ(P->Spalten->item(0)->text(), "  VS-Nr.");
        P->BtnUmdrehenClick();
        P->Spalten->item(0)->setCheckState(Qt::Checked);
        P->BtnMerkenClick();
        return int(mrOk);
    });
    F->BtnSpaltenClick();
    EXPECT_FALSE(F->DBGridFirmen->isColumnHidden(0));
    EXPECT_TRUE(F->DBGridFirmen->isColumnHidden(5));
    EXPECT_FALSE(F->DBGridFirmen->isColumnHidden(6));
    TIniFile Ini(LokaleIniDatei);
    EXPECT_EQ(Ini.ReadSection("FAufWahlDrParam:Spalten").size(), 17);
    EXPECT_EQ(Ini.ReadString("FAufWahlDrParam:Spalten", QString::fromUtf8("Empfänger"), ""), "1");
    EXPECT_EQ(Ini.ReadString("FAufWahlDrParam:Spalten", "Kundenname", ""), "");
    EXPECT_TRUE(Ini.SectionExists("FAuftragWahl:DBGridFirmen")) << "the widths were saved first";
}

TEST_P(AuftragWahlTest, PrintsAllOrOnlyTheMarkedOrders)
{
    Auftrag("000700000001", "Berta", 300, {{"LiefZeitBis", 10}});
    Auftrag("000700000002", "Anton", 200, {{"HandPreis", 25.5}});
    Auftrag("000700000003", "Cäsar", 400);
    auto F = Fenster();
    std::shared_ptr<TQRPrinter> Seiten;
    // no marks: everything at once
    DialogSeam::ClearShown();
    DialogSeam::SetScript(Vorschau(Seiten));
    F->BtnDruckenClick();
    QString T = AlsText(Seiten, "alle.pdf");
    EXPECT_TRUE(T.contains("Auftragsliste")) << T.toStdString();
    EXPECT_TRUE(T.contains(QString::fromUtf8("Summe der Aufträge: 3")));
    EXPECT_TRUE(T.contains(QString::fromUtf8("25,50 €")));
    EXPECT_TRUE(T.contains(QString::fromUtf8("9,00 €")));
    EXPECT_TRUE(T.contains("10:00h"));
    EXPECT_TRUE(T.contains("2,50 kg"));
    EXPECT_TRUE(T.contains("Kundenname") == false && T.contains("Kunde"));

    // two marks, "Markierte Aufträge drucken", one column hidden
    F->DBGridFirmen->setColumnHidden(7, true);
    F->DBGridFirmen->selectionModel()->select(F->Modell->index(0, 0),
                                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
    F->DBGridFirmen->selectionModel()->select(F->Modell->index(2, 0),
                                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
    Seiten.reset();
    int Schritt = 0;
    DialogSeam::SetScript([&](QDialog *D, DialogSeam::DialogRecord &R) {
        if (Schritt++ == 0) {
            auto *M = qobject_cast<TFMarkierungWahl *>(D);
            EXPECT_TRUE(M && M->RBMarkierte->isChecked());
            EXPECT_EQ(R.caption, "Druckauswahl");
            return int(mrOk);
        }
        return Vorschau(Seiten)(D, R);
    });
    F->BtnDruckenClick();
    T = AlsText(Seiten, "markiert.pdf");
    EXPECT_TRUE(T.contains("000700000002")) << T.toStdString();
    EXPECT_TRUE(T.contains("000700000003"));
    EXPECT_FALSE(T.contains("000700000001"));
    EXPECT_TRUE(T.contains(QString::fromUtf8("Summe der Aufträge: 2"))) << "the printed orders are counted";
    EXPECT_FALSE(T.contains("Weg 1")) << "the hidden address column";
    EXPECT_FALSE(T.contains("Adresse"));
    EXPECT_TRUE(F->DBGridFirmen->selectionModel()->selectedRows().isEmpty()) << "no row stays marked";

    // the choice cancelled: nothing prints
    F->DBGridFirmen->selectRow(1);
    DialogSeam::ClearShown();
    DialogSeam::AnswerWith({mrCancel});
    F->BtnDruckenClick();
    ASSERT_EQ(DialogSeam::Shown().size(), 1);
}

INSTANTIATE_DB_TEST_SUITE(AuftragWahlTest);

// ---- the notices and advices ----

namespace {

class DruckAbholWLTest : public AuftragWahlTest {
protected:
    void SetUp() override
    {
        AuftragWahlTest::SetUp();
        KurierETL = 4;
        KurierILO = 8;
    }
    void TearDown() override
    {
        KurierETL = KurierILO = 0;
        AuftragWahlTest::TearDown();
    }
    static QStringList Eintraege(const TFDruckAbholWL &F)
    {
        QStringList T;
        for (int i = 0; i < F.Liste->count(); ++i)
            T << F.Liste->item(i)->text();
        return T;
    }
    std::unique_ptr<TFDruckAbholWL> Fenster(int Art)
    {
        std::unique_ptr<TFDruckAbholWL> F;
        if (Art == 2)
            F = std::make_unique<TFDruckNN>();
        else
            F = std::make_unique<TFDruckAbholWL>();
        F->Datum = Tag;
        return F;
    }
    // Answers every report preview with its pages' text, in turn.
    void SammleVorschauen(QStringList &Texte)
    {
        DialogSeam::ClearShown();
        DialogSeam::SetScript([this, &Texte](QDialog *D, DialogSeam::DialogRecord &) {
            if (auto *V = qobject_cast<TFormRptView *>(D))
                Texte << AlsText(V->QRPreview->QRPrinter(), QStringLiteral("v%1.pdf").arg(Texte.size()));
            return int(mrYes);
        });
    }
};

} // namespace

TEST_P(DruckAbholWLTest, KindsListTheirOrdersOnly)
{
    Auftrag("000700000001", "Abholkunde", 10, {{"SendArtNr", 1}, {"NNPreis", 50}});
    Abholung("000700000001", 42);
    Auftrag("000700000002", "Ohne Adresse", 11, {{"SendArtNr", 7}});   // forwarding without pick-up row
    Auftrag("000700000003", "NN-Kunde", 12, {{"NNPreis", 99.5}});
    Auftrag("000700000004", "Tausch", 13, {{"SendArtNr", 32769}, {"NNPreis", 5}});
    Abholung("000700000004", 13);
    auto F = Fenster(1);
    EXPECT_EQ(F->windowTitle(), "Abholungen / Weiterleitungen drucken");
    F->BtnWeiterClick();
    EXPECT_EQ(Eintraege(*F), QStringList({"Hamburg [42]", QString::fromUtf8("Köln [13]")}));
    EXPECT_TRUE(F->Druckt);
    EXPECT_FALSE(F->GBSortiert->isEnabled());
    // one preview per group, each with its own orders only
    QStringList Texte;
    SammleVorschauen(Texte);
    while (F->Druckt)
        F->BtnWeiterClick();
    ASSERT_EQ(Texte.size(), 2);
    EXPECT_TRUE(Texte[0].contains("000700000001"));
    EXPECT_FALSE(Texte[0].contains("000700000004"));
    EXPECT_TRUE(Texte[1].contains("000700000004"));
    EXPECT_FALSE(Texte[1].contains("000700000001"));
    EXPECT_TRUE(F->GBSortiert->isEnabled());

    auto N = Fenster(2);
    EXPECT_EQ(N->windowTitle(), "Nachnahme-Avis drucken");
    N->BtnWeiterClick();
    EXPECT_EQ(Eintraege(*N), QStringList({QString::fromUtf8("Köln [13]")})) << "no pick-up order, whatever its amount";

    // a date without orders
    auto L = Fenster(2);
    L->Datum = Tag.addDays(3);
    DialogSeam::ClearShown();
    DialogSeam::AnswerWith({mrOk});
    L->BtnWeiterClick();
    ASSERT_EQ(DialogSeam::Shown().size(), 1);
    EXPECT_EQ(DialogSeam::Shown()[0].text, "Keine Nachnahme-Avis gefunden !");
    EXPECT_FALSE(L->Druckt);
}

TEST_P(DruckAbholWLTest, SkipNewAndEndAskFirst)
{
    Auftrag("000700000041", "NN-Kunde", 12, {{"NNPreis", 10}});
    Auftrag("000700000042", "NN-Kunde", 12, {{"NNPreis", 20}, {"LiefStation", 42}});
    auto F = Fenster(2);
    F->BtnWeiterClick();
    ASSERT_EQ(F->Liste->count(), 2);
    QStringList Texte;
    SammleVorschauen(Texte);
    F->BtnUeberspringenClick();
    EXPECT_TRUE(Texte.isEmpty()) << "skipped, not printed";
    EXPECT_EQ(F->Liste->count(), 1);

    DialogSeam::ClearShown();
    DialogSeam::AnswerWith({mrNo});
    F->BtnNeuClick();
    ASSERT_EQ(DialogSeam::Shown().size(), 1);
    EXPECT_EQ(DialogSeam::Shown()[0].text, QString::fromUtf8("Ausdruck abbrechen und Liste löschen ?"));
    EXPECT_TRUE(F->Druckt);
    EXPECT_EQ(F->Liste->count(), 1);
    DialogSeam::AnswerWith({mrYes});
    F->BtnNeuClick();
    EXPECT_FALSE(F->Druckt);
    EXPECT_EQ(F->Liste->count(), 0);
    EXPECT_TRUE(F->GBSortiert->isEnabled());
    EXPECT_FALSE(F->BtnNeu->isEnabled());
    EXPECT_FALSE(F->BtnUeberspringen->isEnabled());

    F->BtnWeiterClick();
    ASSERT_TRUE(F->Druckt);
    DialogSeam::ClearShown();
    DialogSeam::AnswerWith({mrNo});
    F->BtnEndeClick();
    ASSERT_EQ(DialogSeam::Shown().size(), 1);
    EXPECT_EQ(DialogSeam::Shown()[0].text, "Ausdruck Nachnahme-Avis ganz abbrechen ?");
    EXPECT_TRUE(F->Druckt) << "No keeps the window open";
    DialogSeam::AnswerWith({mrYes});
    F->BtnEndeClick();
    EXPECT_EQ(F->result(), int(mrCancel));
}

TEST_P(DruckAbholWLTest, PartnerStationWithoutDigitsAndCustomerGroups)
{
    Auftrag("000700000011", "Etl-Kunde", 20, {{"SendArtNr", 1}, {"KurierId", 4}});
    Abholung("000700000011", 0, "ABC");
    Auftrag("000700000012", "Ilo-Kunde", 21, {{"SendArtNr", 1}, {"KurierId", 8}});
    Abholung("000700000012", 0, "ABC");
    Auftrag("000700000013", "Stationslos", 22, {{"SendArtNr", 1}});
    Abholung("000700000013", 0);
    Auftrag("000700000014", "Zweiter", 21, {{"SendArtNr", 3}, {"KurierId", 8}});
    Abholung("000700000014", 0, "ABC");
    auto F = Fenster(1);
    F->BtnWeiterClick();
    const QStringList E = Eintraege(*F);
    EXPECT_EQ(E.filter("[ABC]").size(), 1) << E.join(" | ").toStdString();
    QStringList Texte;
    SammleVorschauen(Texte);
    // print the ABC group only
    for (int i = 0; i < F->Liste->count(); ++i)
        if (!F->Liste->item(i)->text().contains("[ABC]"))
            F->Liste->item(i)->setCheckState(Qt::Unchecked);
    F->Liste->sortItems();
    while (F->Druckt)
        F->BtnWeiterClick();
    ASSERT_EQ(F->Gedruckt.size(), 1) << "unchecked heads dropped unprinted";
    ASSERT_EQ(Texte.size(), 1);
    EXPECT_TRUE(Texte[0].contains("000700000011"));
    EXPECT_TRUE(Texte[0].contains("000700000012"));
    EXPECT_TRUE(Texte[0].contains("000700000014"));
    EXPECT_FALSE(Texte[0].contains("000700000013")) << "no digits: no order of station 0";

    // all customers: the station once per customer
    auto K = Fenster(1);
    K->RBAlleKunden->setChecked(true);
    K->BtnWeiterClick();
    const QStringList KE = Eintraege(*K);
    EXPECT_EQ(KE.filter("[21|ABC]").size(), 1) << KE.join(" | ").toStdString();
    EXPECT_EQ(KE.filter("[20|ABC]").size(), 1);
    EXPECT_TRUE(KE.filter("[20|ABC]").value(0).startsWith(QString::fromUtf8("Etl-Kunde über ")));
    Texte.clear();
    SammleVorschauen(Texte);
    for (int i = 0; i < K->Liste->count(); ++i)
        K->Liste->item(i)->setCheckState(K->Liste->item(i)->text().contains("[21|ABC]") ? Qt::Checked : Qt::Unchecked);
    while (K->Druckt)
        K->BtnWeiterClick();
    ASSERT_EQ(Texte.size(), 1);
    EXPECT_TRUE(Texte[0].contains("000700000012"));
    EXPECT_TRUE(Texte[0].contains("000700000014"));
    EXPECT_FALSE(Texte[0].contains("000700000011"));

    // one customer, the choice cancelled: nothing loaded, nothing said
    auto Eins = Fenster(1);
    Eins->RBEinKunde->setChecked(true);
    DialogSeam::ClearShown();
    DialogSeam::AnswerWith({mrCancel});
    Eins->BtnWeiterClick();
    EXPECT_EQ(Eins->Liste->count(), 0);
    EXPECT_FALSE(Eins->Druckt);
    for (const auto &R : DialogSeam::Shown())
        EXPECT_NE(R.kind, "InfoBox") << R.text.toStdString();

    // one customer chosen: only its groups; the number handed between windows stays
    AktFaNr = 77;
    DialogSeam::ClearShown();
    DialogSeam::SetScript([](QDialog *, DialogSeam::DialogRecord &R) {
        if (R.kind == "TFKundenWahl")
            R.reply = "21";
        return int(mrOk);
    });
    Eins->BtnWeiterClick();
    const QStringList EE = Eintraege(*Eins);
    ASSERT_FALSE(EE.isEmpty());
    for (const QString &T : EE)
        EXPECT_TRUE(T.contains("[21|")) << T.toStdString();
    EXPECT_EQ(Eins->KundenNr, 21);
    EXPECT_EQ(AktFaNr, 77);
    EXPECT_TRUE(Eins->Druckt);
    AktFaNr = 0;
}

TEST_P(DruckAbholWLTest, AdviceWithoutContactPutsTheStreetBelowTheName)
{
    EigenerStatName = "Wendrel Mitte";
    Auftrag("000700000021", "NN-Kunde", 12, {{"NNPreis", 1234.5}, {"LiefName", "Frau Meier"}, {"LiefAdr", "Lindenweg 7"}});
    auto N = Fenster(2);
    N->BtnWeiterClick();
    ASSERT_EQ(N->Liste->count(), 1);
    QStringList Texte;
    SammleVorschauen(Texte);
    N->BtnWeiterClick();
    ASSERT_EQ(Texte.size(), 1);
    const QString &T = Texte[0];
    EXPECT_TRUE(T.contains("Nachnahme-AVIS zum Versandauftrag:")) << T.toStdString();
    EXPECT_TRUE(T.contains("1.234,50 EUR"));
    EXPECT_TRUE(T.contains(QString::fromUtf8("Köln")));
    EXPECT_TRUE(T.contains("0221-1"));
    EXPECT_TRUE(T.contains("Wendrel Mitte"));
    const QString Datei = Dir.filePath("v0.pdf");
    double YName = -1, YStrasse = -1;
    for (const PdfWort &W : PdfWoerter(Datei)) {
        if (W.Text == "Meier")
            YName = W.Box.top();
        if (W.Text == "Lindenweg")
            YStrasse = W.Box.top();
    }
    ASSERT_GT(YName, 0);
    EXPECT_NEAR(YStrasse - YName, 26 * 25.4 / 96, 1.0) << "the street one line below the name";
    EXPECT_FALSE(N->Druckt) << "the list ran empty";
}

INSTANTIATE_DB_TEST_SUITE(DruckAbholWLTest);

TEST_P(DruckAbholWLTest, TheSelectionOpensBothWindowsWithItsDate)
{
    Auftrag("000700000031", "NN-Kunde", 12, {{"NNPreis", 10}});
    auto F = AuftragWahlTest::Fenster();
    QStringList Titel;
    QList<QDate> Daten;
    DialogSeam::ClearShown();
    DialogSeam::SetScript([&](QDialog *D, DialogSeam::DialogRecord &R) {
        if (auto *W = qobject_cast<TFDruckAbholWL *>(D)) {
            Titel << R.caption;
            Daten << W->Datum;
        }
        return int(mrCancel);
    });
    F->BtnAbholWLClick();
    F->BtnNNAvisClick();
    EXPECT_EQ(Titel, QStringList({"Abholungen / Weiterleitungen drucken", "Nachnahme-Avis drucken"}));
    EXPECT_EQ(Daten, QList<QDate>({Tag, Tag}));
}
