// The network's price list: fetched from the hub stand-in (directly and
// through an authenticating proxy), shown as rich text without pictures or
// links, printed on a CUPS queue of the test's own; the rich-text reader's
// tables, alignment, sizes, page breaks and symbols.

#include "KanalHilfen.h"
#include "PdfText.h"
#include "TestCups.h"

#include "data/LokaleIni.h"
#include "exchange/channels/RtfLeser.h"
#include "exchange/channels/UClearingAnzeiger.h"
#include "exchange/channels/UNewsAnzeiger.h"
#include "exchange/channels/UPreisListe.h"
#include "platform/report/QuickRep.h"

#include <QProcess>
#include <QPushButton>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <gtest/gtest.h>

namespace {

const QByteArray Preisliste =
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red255\\green0\\blue0;}\r\n"
    "{\\pard\\qc\\b\\fs32 Preisliste Depot\\par}\r\n"
    "\\pard Betr\\'e4ge in \\u8364? je Sendung\\par\r\n"
    "\\trowd\\cellx2000\\cellx4000\\cellx6000\\intbl Zone\\cell Gewicht\\cell Preis\\cell\\row\r\n"
    "\\trowd\\cellx2000\\cellx4000\\cellx6000\\intbl 1\\cell bis 5 kg\\cell 8,00\\cell\\row\r\n"
    "\\trowd\\cellx2000\\cellx4000\\cellx6000\\intbl 2\\cell bis 10 kg\\cell 9,50\\cell\\row\r\n"
    "\\trowd\\cellx2000\\cellx4000\\cellx6000\\intbl 3\\cell \\'fcber 10 kg\\cell 12,00\\cell\\row\r\n"
    "\\pard {\\pict\\pngblip\\picw10\\pich10 89504e470d0a1a0a}\\par\r\n"
    "{\\field{\\*\\fldinst HYPERLINK \"http://boese.example/x\"}{\\fldrslt Hinweise}}\\par\r\n"
    "}";

QTextTable *ErsteTabelle(QTextDocument &D)
{
    for (QTextFrame *F : D.rootFrame()->childFrames())
        if (auto *T = qobject_cast<QTextTable *>(F))
            return T;
    return nullptr;
}

// Every fragment's character format of the document.
QList<QTextCharFormat> Formate(const QTextDocument &D)
{
    QList<QTextCharFormat> L;
    for (QTextBlock B = D.begin(); B.isValid(); B = B.next())
        for (auto It = B.begin(); !It.atEnd(); ++It)
            L << It.fragment().charFormat();
    return L;
}

class PreisListeTest : public KanalTest {
protected:
    void SetUp() override
    {
        KanalTest::SetUp();
        QDir().mkpath(Root.filePath("transfer.echt/preislisten"));
        QFile F(Root.filePath("transfer.echt/preislisten/depot.rtf"));
        ASSERT_TRUE(F.open(QIODevice::WriteOnly));
        F.write(Preisliste);
        F.close();
        // the price list window: its document kept, then closed with "&Ende"
        Antwort = [this](QDialog *Dlg, DialogSeam::DialogRecord &) {
            if (auto *P = qobject_cast<TFPreisListe *>(Dlg)) {
                Gezeigt.setHtml(P->RichEdit1->toHtml());
                ++Fenster;
                P->BtnEnde->click();
                return P->result();
            }
            return int(QDialog::Accepted);
        };
    }
    QTextDocument Gezeigt;
    int Fenster = 0;
};

TEST_F(PreisListeTest, TheDepotListIsFetchedInLowerCaseAndShownWithoutPictureOrLink)
{
    ASSERT_TRUE(ShowPreisListe("Depot.RTF"));
    ASSERT_EQ(Hub->Anfragen("/transfer.echt/preislisten/depot.rtf").size(), 1);
    ASSERT_EQ(Fenster, 1);
    EXPECT_EQ(DialogSeam::Shown().first().text, "Lese Preisliste");

    QTextTable *T = ErsteTabelle(Gezeigt);
    ASSERT_TRUE(T);
    EXPECT_EQ(T->rows(), 4);
    EXPECT_EQ(T->columns(), 3);
    const QStringList Erwartet{"Zone", "Gewicht", "Preis", "1", "bis 5 kg", "8,00",
                               "2",    "bis 10 kg", "9,50", "3", "über 10 kg", "12,00"};
    for (int i = 0; i < Erwartet.size(); ++i) {
        const QTextTableCell C = T->cellAt(i / 3, i % 3);
        QTextCursor Cur = C.firstCursorPosition();
        Cur.setPosition(C.lastCursorPosition().position(), QTextCursor::KeepAnchor);
        EXPECT_EQ(Cur.selectedText().trimmed(), Erwartet[i]) << i;
    }
    // the title centred and bold
    const QTextBlock Titel = Gezeigt.begin();
    EXPECT_EQ(Titel.text(), "Preisliste Depot");
    EXPECT_TRUE(Titel.blockFormat().alignment() & Qt::AlignHCenter);
    EXPECT_EQ(Titel.begin().fragment().charFormat().fontWeight(), QFont::Bold);
    EXPECT_DOUBLE_EQ(Titel.begin().fragment().charFormat().fontPointSize(), 16.0);
    const QString Text = Gezeigt.toPlainText();
    EXPECT_TRUE(Text.contains("Beträge in € je Sendung")) << Text.toStdString();
    EXPECT_TRUE(Text.contains("Hinweise"));
    EXPECT_FALSE(Text.contains("HYPERLINK"));
    EXPECT_FALSE(Text.contains("89504e47"));
    for (const QTextCharFormat &F : Formate(Gezeigt)) {
        EXPECT_FALSE(F.isImageFormat());
        EXPECT_FALSE(F.isAnchor());
    }
}

TEST_F(PreisListeTest, ThroughTheProxyWithItsLogOnOnTheProxyPort)
{
    TTinyProxy Proxy("proxyuser", "Geheim42");
    ASSERT_TRUE(Proxy.Laeuft()) << Proxy.Fehler().toStdString();
    ProxyIP = "127.0.0.1";
    ProxyHTTPPort = QString::number(Proxy.Port());
    ProxyUser = "proxyuser";
    ProxyPasswort = "Geheim42";
    ProxyAuthentifizierung = true;
    ASSERT_TRUE(ShowPreisListe("depot.rtf"));
    EXPECT_TRUE(Proxy.Log().contains("/transfer.echt/preislisten/depot.rtf")) << Proxy.Log().toStdString();
    EXPECT_EQ(Fenster, 1);
    ProxyPasswort = "falsch";
    EXPECT_FALSE(ShowPreisListe("depot.rtf"));
    EXPECT_EQ(Fenster, 1);
    ProxyAuthentifizierung = false;
}

TEST_F(PreisListeTest, AFailedFetchOrARefusedNameShowsAMessageAndNoWindow)
{
    // the coloader list is not on the server
    EXPECT_EQ(PreisListenDatei(2), "coloader.rtf");
    EXPECT_EQ(PreisListenDatei(1), "depot.rtf");
    EXPECT_EQ(PreisListenDatei(3), "coloader.rtf") << "a depot that is also a coloader";
    EXPECT_EQ(PreisListenDatei(16), "depot.rtf");
    EXPECT_FALSE(ShowPreisListe(PreisListenDatei(2)));
    EXPECT_EQ(Fenster, 0);
    ASSERT_EQ(DialogSeam::Shown().size(), 2);
    EXPECT_EQ(QString(DialogSeam::Shown().last().text).remove(QLatin1Char(0x0d)),
              "Die Preisliste konnte nicht geladen werden:\nHTTP/1.1 404 Not Found");

    for (const char *Name : {"../depot.rtf", "a/depot.rtf", "a\\depot.rtf", ""}) {
        SCOPED_TRACE(Name);
        Skript();
        EXPECT_EQ(PreisListenAdresse(Name), "");
        EXPECT_FALSE(ShowPreisListe(Name));
        ASSERT_EQ(DialogSeam::Shown().size(), 1);
        EXPECT_TRUE(DialogSeam::Shown().first().text.startsWith("Der Name der Preisliste ist ungültig:"));
    }
    EXPECT_EQ(Hub->Anfragen().size(), 1);
    // an https hub keeps its scheme
    HubHost = "https://hub.example";
    EXPECT_EQ(PreisListenAdresse("Coloader.RTF"), "https://hub.example/transfer.echt/preislisten/coloader.rtf");
}

TEST_F(PreisListeTest, ABodyThatIsNoRichTextShowsAsPlainText)
{
    TFPreisListe F;
    F.ZeigeText("<b>Preise</b> f\xc3\xbcr 2027");
    EXPECT_EQ(F.RichEdit1->toPlainText(), "<b>Preise</b> für 2027");
    F.ZeigeText("Stra\xdf" "e");
    EXPECT_EQ(F.RichEdit1->toPlainText(), "Straße");
}

TEST_F(PreisListeTest, PrintingGivesOneJobWithTheTextsAndTheTitle)
{
    TestCups Cups;
    ASSERT_TRUE(Cups.Start());
    ASSERT_TRUE(Cups.AddQueue("Preise"));
    StandardDruckerNr = int(TQRPrinter::PrinterNames().indexOf("Preise"));
    ASSERT_GE(StandardDruckerNr, 0);
    TFPreisListe F;
    F.ZeigeText(Preisliste);
    F.BtnDrucken->click();
    const QStringList Jobs = Cups.WaitForJobs("Preise", 1);
    StandardDruckerNr = -1;
    ASSERT_EQ(Jobs.size(), 1);
    const QString Text = PdfText(Jobs.first());
    for (const char *S : {"Preisliste Depot", "Beträge in € je Sendung", "bis 10 kg", "über 10 kg", "12,00"})
        EXPECT_TRUE(Text.contains(QString::fromUtf8(S))) << S << "\n" << Text.toStdString();
    QProcess Info;
    Info.start("pdfinfo", {Jobs.first()});
    ASSERT_TRUE(Info.waitForFinished(10000));
    EXPECT_TRUE(QString::fromUtf8(Info.readAllStandardOutput()).contains("Wendrel Preisliste"));
}

TEST(RtfLeser, TablesAlignmentSizesPagesAndSymbols)
{
    struct Fall {
        const char *Name;
        QByteArray Rtf;
        QStringList Enthaelt;
        QStringList Nicht;
    };
    const QList<Fall> Faelle{
        {"\\pard resets the alignment", "{\\rtf1\\qr rechts\\par\\pard links\\par\\qj bündig\\par}",
         {"<p align=\"right\"><span>rechts</span></p>", "<p><span>links</span></p>", "<p align=\"justify\">"},
         {}},
        {"alignment stays to the next paragraph without \\pard", "{\\rtf1\\qc eins\\par zwei\\par}",
         {"<p align=\"center\"><span>zwei</span></p>"}, {}},
        {"sizes in half points, \\plain back to 12 pt", "{\\rtf1\\fs20 klein\\fs48 gross\\plain normal\\par}",
         {"font-size:10pt\">klein", "font-size:24pt\">gross", "<span>normal"}, {}},
        {"a page break begins the next block on a new page", "{\\rtf1 eins\\page zwei\\par}",
         {"<p><span>eins</span></p><p style=\"page-break-before:always\"><span>zwei"}, {}},
        {"quote and dash symbols",
         "{\\rtf1 \\lquote a\\rquote  \\ldblquote b\\rdblquote  c\\endash d\\emdash e\\bullet\\par}",
         {QString::fromUtf8("‘a’ “b” c–d—e•")}, {"lquote", "emdash"}},
        {"binary picture data and instructions stay out",
         "{\\rtf1 {\\pict\\bin4 {}}x}{\\field{\\fldinst HYPERLINK x}{\\fldrslt Ziel}}\\par}",
         {"<span>Ziel</span>"}, {"HYPERLINK", "<img", "href", "{}}x"}},
        {"a group's end ends the stand-in characters of \\u",
         "{\\rtf1 {\\b \\u8364}X {\\u228}y\\u252?z\\par}", {QString::fromUtf8("€</span><span>X äyüz")}, {}},
        {"text that looks like markup stays text", "{\\rtf1 <img src=\"x\"> <a href=\"y\">z</a> &amp;\\par}",
         {"&lt;img src=&quot;x&quot;&gt;", "&amp;amp;"}, {"<img", "<a "}},
        {"two cells of a row", "{\\rtf1\\trowd\\intbl\\qc A\\cell B\\cell\\row\\pard danach\\par}",
         {"<tr><td><p align=\"center\"><span>A</span></p></td><td><p align=\"center\"><span>B</span></p></td></tr>"
          "</table><p><span>danach</span></p>"},
         {}},
    };
    for (const Fall &C : Faelle) {
        SCOPED_TRACE(C.Name);
        const QString Html = RtfNachHtml(C.Rtf);
        for (const QString &S : C.Enthaelt)
            EXPECT_TRUE(Html.contains(S)) << S.toStdString() << "\n" << Html.toStdString();
        for (const QString &S : C.Nicht)
            EXPECT_FALSE(Html.contains(S)) << S.toStdString() << "\n" << Html.toStdString();
    }
}

} // namespace
