// The field readers against their edge cases, the deviation report and the
// list of unmatched receipt scans as printed.

#include "PdfText.h"
#include "TestHilfen.h"

#include "base/DL_RPT.h"
#include "base/NV_Datum.h"
#include "data/exchange/AsciiFelder.h"
#include "data/exchange/StatusReport.h"
#include "data/exchange/asciiimport/URepErrScanImp.h"
#include "exchange/asciiimport/UStatusReport.h"
#include "data/ReportKopf.h"
#include "platform/report/QuickRep.h"
#include "platform/dialogs/DialogSeam.h"
#include "platform/report/QRPreview.h"

#include <QLocale>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

QString Text(double d) { return QString::number(d, 'g', 10); }
QString Text(const QDateTime &d) { return d.toString("dd.MM.yyyy hh:mm"); }
QString Text(bool b) { return b ? "wahr" : "falsch"; }

// The previews that the dialog seam is asked to show, each written as a PDF.
class Vorschauen {
public:
    explicit Vorschauen(const QString &Ordner) : FOrdner(Ordner)
    {
        DialogSeam::SetScript([this](QDialog *Dlg, DialogSeam::DialogRecord &R) {
            if (R.kind == "TFormRptView") {
                auto *F = dynamic_cast<TFormRptView *>(Dlg);
                const QString Datei = FOrdner + QString("/vorschau%1.pdf").arg(Dateien.size());
                QString Fehler;
                if (F && F->QRPreview->QRPrinter()->ExportToPdf(Datei, Fehler))
                    Dateien << Datei;
            }
            return 1;
        });
    }
    ~Vorschauen() { DialogSeam::SetScript(nullptr); }
    QStringList Dateien;

private:
    QString FOrdner;
};

} // namespace

TEST(ImportFeldleser, EdgeCases)
{
    SetzeUhr(QDateTime(QDate(2025, 3, 5), QTime(10, 0)));
    const QLocale Vorher;
    const QString Akzent(QChar(0x00B4));
    struct Fall {
        const char *Name;
        bool Quote;
        std::function<QString()> Ist;
        QString Soll;
    };
    const QString Quoted = "\"x;y\";z";
    const Fall Faelle[] = {
        {"field 3 of a;b;c", false, [] { return GetAsciiFeld(3, "a;b;c"); }, "c"},
        {"field 4 of a;b;c", false, [] { return GetAsciiFeld(4, "a;b;c"); }, ""},
        {"field 0 of a;b;c", false, [] { return GetAsciiFeld(0, "a;b;c"); }, ""},
        {"a line of blanks", false, [] { return GetAsciiFeld(2, "     "); }, ""},
        {"separator inside quotes", true, [&] { return GetAsciiFeld(1, Quoted); }, "x,y"},
        {"the field after it", true, [&] { return GetAsciiFeld(2, Quoted); }, "z"},
        {"doubled quotes", true, [] { return GetAsciiFeld(1, "\"say\"\"hi\"\"\""); }, "say" + Akzent + "hi" + Akzent},
        {"text after the closing quote", true, [] { return GetAsciiFeld(1, "  'abc'def;1"); }, "abcdef"},
        {"a quote at the very end", true, [] { return GetAsciiFeld(2, "a;\""); }, Akzent},
        {"asterisk and backquote", false, [] { return GetAsciiFeld(1, "5*3`x"); }, "5x3_x"},
        {"1.234,50", false, [] { return Text(GetAsciiFloat(1, "1.234,50")); }, "0"},
        {",75", false, [] { return Text(GetAsciiFloat(1, ",75")); }, "0.75"},
        {"12.5 and 12,5", false, [] { return Text(GetAsciiFloat(1, "12.5") + GetAsciiFloat(2, "x;12,5")); }, "25"},
        {"the empty date", false, [] { return Text(GetAsciiDate(1, "01.01.1990")); }, "05.03.2025 00:00"},
        {"a date with a time", false, [] { return Text(GetAsciiDate(1, "31.12.2024 14:30")); }, "31.12.2024 00:00"},
        {"no date", false, [] { return Text(GetAsciiDate(1, "morgen")); }, "05.03.2025 00:00"},
        {"date and time", false, [] { return Text(GetAsciiDateTime(1, "31.12.2024 14:30")); }, "31.12.2024 14:30"},
        {"date alone", false, [] { return Text(GetAsciiDateTime(1, "31.12.2024")); }, "31.12.2024 00:00"},
        {"a time that is none", false, [] { return Text(GetAsciiDateTime(1, "31.12.2024 99:99")); }, "31.12.2024 00:00"},
        {"wahr", false, [] { return Text(GetAsciiBool(1, "wahr")); }, "wahr"},
        {"True with blanks", false, [] { return Text(GetAsciiBool(1, "  True ;x")); }, "wahr"},
        {"1, JA and YES", false,
         [] { return Text(GetAsciiBool(1, "1") || GetAsciiBool(1, "JA") || GetAsciiBool(1, "YES")); }, "falsch"},
    };
    for (const Fall &f : Faelle) {
        AsciiFeldAnfuehrungszeichen = f.Quote;
        EXPECT_EQ(f.Ist(), f.Soll) << f.Name;
    }
    AsciiFeldAnfuehrungszeichen = false;
    // no reader changes the program's number format
    EXPECT_EQ(QLocale().decimalPoint(), Vorher.decimalPoint());
    EXPECT_EQ(QLocale().name(), Vorher.name());
    SetzeUhr(QDateTime());
}

class ImportBerichte : public ::testing::Test {
protected:
    void TearDown() override
    {
        ClearErrScanImp();
        DialogSeam::ClearShown();
    }
    QTemporaryDir Dir{TestTempRoot() + "/berichte-XXXXXX"};
};

TEST_F(ImportBerichte, DeviationsPrintByOrderWithTheNumberOnlyOnTheFirstLine)
{
    MyStatusArray A;
    AddStatusReportRec(A, "001200000002", "Gewicht", "4,0", "5", QDateTime(QDate(2025, 3, 2), QTime(0, 0)));
    AddStatusReportRec(A, "001200000001", "Anzahl", "1", "2", QDateTime(QDate(2025, 3, 1), QTime(0, 0)));
    AddStatusReportRec(A, "001200000002", "Plz", "50667", "50668", QDateTime(QDate(2025, 3, 2), QTime(0, 0)));
    AddStatusReportRec(A, "001200000002", "Gewicht", "4,0", "12", QDateTime(QDate(2025, 3, 3), QTime(0, 0)));

    Vorschauen V(Dir.path());
    ZeigeStatusReport(A);
    ASSERT_EQ(V.Dateien.size(), 1);
    const QString T = PdfText(V.Dateien[0]);
    for (const char *s : {"Datenimport", "Abweichungen", "Auftragsnummer", "Auftragsdatum", "Bezeichnung",
                          "alter Wert", "neuer Wert"})
        EXPECT_TRUE(T.contains(s)) << s;
    // A first, then B with its two lines; the weight kept "5" ("12" sorts before it)
    const qsizetype a = T.indexOf("001200000001"), b = T.indexOf("001200000002");
    ASSERT_GE(a, 0);
    EXPECT_GT(b, a);
    EXPECT_EQ(T.count("001200000002"), 1);
    EXPECT_EQ(T.count("02.03.2025"), 1);
    EXPECT_FALSE(T.contains("03.03.2025"));
    EXPECT_TRUE(T.contains(QRegularExpression("Gewicht\\s+4,0\\s+5\\s")));
    EXPECT_GT(T.indexOf("Plz"), T.indexOf("Gewicht"));

    // one separator line, between A and the first B line
    TFStatusReport Rep;
    Rep.SetStatusDaten(A);
    int Linien = 0;
    Rep.TrennBand->AfterPrint = [&](bool Gedruckt) { Linien += Gedruckt; };
    Rep.QuickRep1->Prepare();
    EXPECT_EQ(Linien, 1);

    DialogSeam::ClearShown();
    ZeigeStatusReport(MyStatusArray());
    EXPECT_TRUE(DialogSeam::Shown().isEmpty());
}

TEST_F(ImportBerichte, UnmatchedReceiptScansPrintOneLineEachAndTheListEmpties)
{
    Vorschauen V(Dir.path());
    ClearErrScanImp();
    EXPECT_EQ(ErrScanImpAnzahl, -1);
    PrintErrScanImp();
    EXPECT_TRUE(V.Dateien.isEmpty());

    AddErrScanImp("001200000042", 2, QDateTime(QDate(2025, 3, 4), QTime(14, 5, 9)));
    EXPECT_EQ(ErrScanImpAnzahl, 1);
    AddErrScanImp("001200000042", 2, QDateTime(QDate(2025, 3, 4), QTime(15, 0)));
    EXPECT_EQ(ErrScanImpAnzahl, 2);
    PrintErrScanImp();
    ASSERT_EQ(V.Dateien.size(), 1);
    const QString T = PdfText(V.Dateien[0]);
    EXPECT_TRUE(T.contains("Folgende Pakete mit der Scanart"));
    EXPECT_TRUE(T.contains(QString::fromUtf8("\"Empfangsbestätigung\" sind nicht zugeordnet!")));
    for (const char *s : {"V.-Nr.", "Paket Nr.", "Datum", "Uhrzeit", "14:05:09", "15:00:00"})
        EXPECT_TRUE(T.contains(s)) << s;
    EXPECT_EQ(T.count("001200000042"), 2);
    EXPECT_EQ(ErrScanImpAnzahl, -1);
    EXPECT_TRUE(ErrScanImpListe.isEmpty());

    // the head's title in 12 points, the setting put back
    TRRepErrScanImp Rep;
    EXPECT_EQ(Rep.QuickRep1->Find<TQRLabel>("AutoMaticInstalledTitelLabel")->Font.Size, 12);
    EXPECT_EQ(KopfSchriftgroesse, 14);
}
