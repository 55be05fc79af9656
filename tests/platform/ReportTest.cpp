// The band report layer: page layout, groups, child bands, page breaks,
// report files and PDF.

#include "PdfText.h"
#include "TestHilfen.h"

#include "platform/barcode/Barcode.h"
#include "platform/report/QRPrinter.h"
#include "platform/report/QuickRep.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A report of N records fed from code: page header, title, column header,
// detail with a child band, summary and page footer with the page number.
struct Liste {
    // A fixed report for several tests. The handlers set below capture this, so a Liste has to
    // stay where it was built: a copy would go on counting in the old object.
    TQuickRep Rep;
    int N = 0, I = 0;
    QStringList Namen;
    TQRLabel *Name = nullptr;
    explicit Liste(int Anzahl) : N(Anzahl)
    {
        Rep.ReportTitle = "Liste";
        auto *Kopf = Rep.CreateBand(rbPageHeader, "Kopf", 20);
        Kopf->Add<TQRLabel>("laKopf", 0, 2, 100, 16)->Caption = "Seitenkopf";
        Rep.CreateBand(rbTitle, "Titel", 20)->Add<TQRLabel>("laTitel", 0, 2, 100, 16)->Caption = "Nur einmal";
        Rep.CreateBand(rbColumnHeader, "Spalten", 20)->Add<TQRLabel>("laSpalte", 0, 2, 100, 16)->Caption = "Name";
        auto *Detail = Rep.CreateBand(rbDetail, "Detail", 100);
        // The label is kept in a member because its caption is set anew for each record before the
        // band prints.
        Name = Detail->Add<TQRLabel>("laName", 0, 2, 200, 16);
        // The child band follows its detail and adds 10 units to the 100, so a full record takes
        // 110.
        auto *Kind = Rep.CreateChildBand(Detail, "Kind", 10);
        Kind->Add<TQRLabel>("laKind", 10, 0, 100, 10)->Caption = "unter";
        Detail->BeforePrint = [this](bool &Drucken) {
            Name->Caption = QString::fromUtf8("Müller %1").arg(I);
            Drucken = I != 2; // record 2 is left out, its child is not
        };
        auto *Summe = Rep.CreateBand(rbSummary, "Summe", 20);
        Summe->Add<TQRLabel>("laSumme", 0, 2, 100, 16)->Caption = "Ende";
        auto *Fuss = Rep.CreateBand(rbPageFooter, "Fuss", 20);
        auto *Seite = Fuss->Add<TQRSysData>("Seite", 0, 2, 100, 16);
        Seite->Data = qrsPageNumber;
        Seite->Text = "Seite: ";
        // Counts on and answers in one step: with N = 26 the calls 1 to 26 give true and the 27th
        // ends the data. The counter then stands at N + 1, so a report object cannot be prepared a
        // second time from the start.
        Rep.OnNeedData = [this](bool &Mehr) { Mehr = ++I <= N; };
    }
};

// Counts whole entries and not parts of them, so "Müller 2" does not match "Müller 26".
int Zaehle(const QStringList &Texte, const QString &T) { return int(Texte.count(T)); }

} // namespace

TEST(Report, BandsPrintInTheirOrderAndBreakPages)
{
    // 26 records of 110 units (record 2 without its detail): 8 on the first
    // page, 9 on the second (the child of the last one moves on), the rest on the third
    Liste L(26);
    auto P = L.Rep.Prepare();
    ASSERT_EQ(P->PageCount(), 3);
    const QStringList S1 = P->PageTexts(0), S2 = P->PageTexts(1), S4 = P->PageTexts(2);
    EXPECT_EQ(S1.mid(0, 3), (QStringList{"Seitenkopf", "Nur einmal", "Name"}));
    EXPECT_EQ(S2.mid(0, 2), (QStringList{"Seitenkopf", "Name"})) << "the title prints once";
    EXPECT_EQ(S1.last(), "Seite: 1");
    EXPECT_EQ(S4.last(), "Seite: 3");
    EXPECT_TRUE(S4.contains("Ende"));
    // The texts of all pages are put together because a detail and its child may lie on different
    // pages.
    QStringList Alle;
    for (int i = 0; i < P->PageCount(); ++i)
        Alle << P->PageTexts(i);
    EXPECT_FALSE(Alle.contains(QString::fromUtf8("Müller 2")));
    EXPECT_EQ(Zaehle(Alle, "unter"), 26) << "a child band decides for itself";
    EXPECT_EQ(Zaehle(Alle, QString::fromUtf8("Müller 26")), 1);
    // nothing runs into the page footer
    for (const TQRPage &Seite : P->Pages) {
        for (const TQRItem &I : Seite.Items) {
            if (I.Text.startsWith(QString::fromUtf8("Müller"))) {
                // The footer band is 20 units high and stands 38 above the paper's lower edge, so
                // a name line has to end above both.
                EXPECT_LE(I.Rect.bottom(), P->PaperSize.height() - 38 - 20);
            }
        }
    }
}

TEST(Report, GroupsCloseAndOpenOnEachChangeOfTheirKey)
{
    TQuickRep Rep;
    const QStringList Daten{"A", "A", "B", "C", "C", "C"};
    int I = -1, Summe = 0;
    QStringList Fuesse;
    auto *Gruppe = Rep.CreateGroup("Gruppe", 20);
    auto *Kopf = Gruppe->Add<TQRLabel>("laGruppe", 0, 0, 100, 16);
    Gruppe->Expression = [&] { return QVariant(Daten.at(I)); };
    Gruppe->BeforePrint = [&](bool &) { Kopf->Caption = "Gruppe " + Daten.at(I); };
    auto *Fuss = Rep.CreateBand(rbGroupFooter, "Fuss", 20);
    Gruppe->FooterBand = Fuss;
    auto *Anzahl = Fuss->Add<TQRLabel>("laAnzahl", 0, 0, 100, 16);
    Fuss->BeforePrint = [&](bool &) { Anzahl->Caption = QString::number(Summe); };
    Fuss->AfterPrint = [&](bool) {
        Fuesse << Anzahl->Caption;
        // The reset has to wait until the footer is printed and has to come before the next
        // detail. So A, A gives 2, B gives 1 and C, C, C gives 3; the last group closes by the end
        // of the data, without a change of key.
        Summe = 0;
    };
    auto *Detail = Rep.CreateBand(rbDetail, "Detail", 20);
    Detail->AfterPrint = [&](bool) { ++Summe; };
    Rep.OnNeedData = [&](bool &Mehr) { Mehr = ++I < Daten.size(); };
    auto P = Rep.Prepare();
    EXPECT_EQ(Fuesse, (QStringList{"2", "1", "3"}));
    const QStringList T = P->PageTexts(0);
    // The detail band has no labels, so the page texts consist of group heads and footers alone
    // and show their order directly.
    EXPECT_EQ(T, (QStringList{"Gruppe A", "2", "Gruppe B", "1", "Gruppe C", "3"}));
}

TEST(Report, NewPageFromTheDataEventStartsTheNextRecordOnAFreshPage)
{
    TQuickRep Rep;
    int I = 0;
    bool ZweiterTeil = false;
    auto *Kopf = Rep.CreateBand(rbPageHeader, "Kopf", 20);
    auto *KopfText = Kopf->Add<TQRLabel>("laKopf", 0, 0, 200, 16);
    Kopf->BeforePrint = [&](bool &) { KopfText->Caption = ZweiterTeil ? "Fehlende Scans" : "Scans"; };
    auto *Detail = Rep.CreateBand(rbDetail, "Detail", 20);
    auto *Text = Detail->Add<TQRLabel>("laText", 0, 0, 200, 16);
    Detail->BeforePrint = [&](bool &) { Text->Caption = QString::number(I); };
    Rep.OnNeedData = [&](bool &Mehr) {
        Mehr = ++I <= 4;
        if (Mehr && I == 3 && !ZweiterTeil) {
            // The flag is set before NewPage(), so the header of the new page already finds it and
            // prints "Fehlende Scans". It also keeps the break from being asked for twice.
            ZweiterTeil = true;
            Rep.NewPage();
        }
    };
    auto P = Rep.Prepare();
    ASSERT_EQ(P->PageCount(), 2);
    // Record 3 was already current when the break came. It has to appear once, on the new page,
    // and not at the foot of the old one.
    EXPECT_EQ(P->PageTexts(0), (QStringList{"Scans", "1", "2"}));
    EXPECT_EQ(P->PageTexts(1), (QStringList{"Fehlende Scans", "3", "4"}));
}

TEST(Report, LabelsAlignAndMemosStretchTheirBand)
{
    TQuickRep Rep;
    auto *Band = Rep.CreateBand(rbDetail, "Detail", 20);
    auto *R = Band->Add<TQRLabel>("laRechts", 600, 0, 50, 16);
    R->Caption = "rechts";
    R->Alignment = taRightJustify;
    // With AlignToBand the text goes to the right edge of the band and not of the label, which
    // would end at 600 + 50 = 650 within the band. The expected edge is the left margin of 38 plus
    // the content width.
    R->AlignToBand = true;
    // The memo begins at 20, just where the band of height 20 ends, so none of its three lines
    // fits unless the band grows.
    auto *Memo = Band->Add<TQRMemo>("Memo", 0, 20, 200, 16);
    Memo->AutoStretch = true;
    Memo->Lines = QStringList{"eins", "zwei", "drei"};
    auto *Danach = Rep.CreateBand(rbSummary, "Danach", 20);
    Danach->Add<TQRLabel>("laDanach", 0, 0, 100, 16)->Caption = "danach";
    auto P = Rep.Prepare();
    const QList<TQRItem> &I = P->Pages.at(0).Items;
    // Finds the first item with exactly this text. When there is none it gives an empty rectangle
    // at 0, so a missing "rechts" fails the comparison of the edge.
    auto Finde = [&](const QString &T) {
        for (const TQRItem &X : I)
            if (X.Text == T)
                return X.Rect;
        return QRectF();
    };
    EXPECT_NEAR(Finde("rechts").right(), 38 + Rep.ContentWidth(), 0.01);
    // Each line of the memo becomes an item of its own, so the lines can be looked up and compared
    // one by one.
    EXPECT_GT(Finde("drei").top(), Finde("zwei").top());
    EXPECT_GE(Finde("danach").top(), Finde("drei").bottom() - 0.01) << "the band grew to hold the memo";
}

TEST(Report, ReportFileLoadsBackTheSamePages)
{
    QTemporaryDir Dir(TestTempRoot() + "/qrp-XXXXXX");
    Liste L(12);
    QImage Bild(20, 10, QImage::Format_RGB32);
    Bild.fill(Qt::red);
    // The picture makes the comparison of the pages cover image data as well as text and
    // positions. It has to be added before Prepare(), which builds the pages.
    L.Rep.Bands().front()->Add<TQRImage>("Bild", 300, 0, 20, 10)->Picture = Bild;
    auto P = L.Rep.Prepare();
    const QString Datei = Dir.filePath("liste.QRP");
    QString Fehler;
    ASSERT_TRUE(P->Save(Datei, Fehler)) << Fehler.toStdString();
    TQRPrinter Neu;
    ASSERT_TRUE(Neu.Load(Datei, Fehler)) << Fehler.toStdString();
    EXPECT_EQ(Neu.PageCount(), P->PageCount());
    EXPECT_EQ(Neu.Pages, P->Pages);
    EXPECT_EQ(Neu.Title, "Liste");
    // a file that is no report file leaves the pages alone
    QFile Falsch(Dir.filePath("falsch.QRP"));
    ASSERT_TRUE(Falsch.open(QIODevice::WriteOnly));
    Falsch.write("kein Bericht");
    // Closing writes the buffered bytes out, so Load() meets the wrong content and not an empty
    // file.
    Falsch.close();
    EXPECT_FALSE(Neu.Load(Falsch.fileName(), Fehler));
    EXPECT_TRUE(Fehler.contains("keine Report-Datei"));
    // Load() must recognise a foreign file before it gives up the pages it holds, so a failed
    // attempt does not cost the user the report on display.
    EXPECT_EQ(Neu.PageCount(), P->PageCount());
}

TEST(Report, PdfHoldsEveryPageWithItsTexts)
{
    QTemporaryDir Dir(TestTempRoot() + "/pdf-XXXXXX");
    Liste L(12);
    const QString Datei = Dir.filePath("liste.pdf");
    QString Fehler;
    ASSERT_TRUE(L.Rep.ExportToPdf(Datei, Fehler)) << Fehler.toStdString();
    // The texts are read back out of the written PDF, one entry per page, so this checks the file
    // and not the prepared pages.
    const QStringList Seiten = PdfSeiten(Datei);
    ASSERT_EQ(Seiten.size(), 2);
    EXPECT_TRUE(Seiten.at(0).contains(QString::fromUtf8("Müller 1"))) << Seiten.at(0).toStdString();
    EXPECT_TRUE(Seiten.at(1).contains("Seite: 2"));
    EXPECT_TRUE(Seiten.at(1).contains("Ende"));
    // positions: the first name line lies 38 units (10.05 mm) from the left edge
    for (const PdfWort &W : PdfWoerter(Datei))
        if (W.Text == QString::fromUtf8("Müller")) {
            // One unit is 1/96 inch, hence the factor 25.4 / 96 to millimetres. Only the first hit
            // is measured.
            EXPECT_NEAR(W.Box.left(), 38 * 25.4 / 96, 0.5);
            break;
        }
}

TEST(Report, NumbersPrintWithGermanSeparators)
{
    struct Fall {
        const char *Maske;
        double Wert;
        const char *Text;
    };
    // The masks use the comma for grouping and the point for decimals; the output swaps them.
    // -2.005 has to give "-2,01" although the nearest double lies slightly closer to zero, so
    // simply rounding the binary value would give "-2,00". A "0" prints a digit in any case, which
    // pads 1234567 to eight places, while a "#" after the point drops unused ones: 2.5 gives
    // "2,5".
    const Fall Faelle[] = {
        {"#,##0", 1234, "1.234"},    {"#,##0", 0, "0"},          {"#,##0.0", 1234.56, "1.234,6"},
        {"#,##0.00", -2.005, "-2,01"}, {"0.00", 0.5, "0,50"},      {"00000000", 1234567, "01234567"},
        {"#,##0", 1234567, "1.234.567"}, {"#,##0.##", 2.5, "2,5"},
    };
    for (const Fall &F : Faelle)
        EXPECT_EQ(FormatFloat(F.Maske, F.Wert), QString::fromUtf8(F.Text)) << F.Maske << " " << F.Wert;
}

TEST(Report, Code128OfEightDigitsUsesCharacterSetC)
{
    // start C, four pairs, check character: 11 modules each; stop 13
    const Barcode::TCode C = Barcode::Code128("01234567");
    ASSERT_TRUE(C.Ok()) << C.Fehler.toStdString();
    // Set C packs two digits into one symbol: 01, 23, 45, 67. With start and check character that
    // makes 6 symbols and 66 + 13 = 79 modules. One symbol per digit would need 10 symbols and 123
    // modules, so the width alone proves the choice of the set.
    EXPECT_DOUBLE_EQ(C.Module, 6 * 11 + 13);
}
