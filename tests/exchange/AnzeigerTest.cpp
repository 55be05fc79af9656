// The clearing and news viewers: list texts, the windows offscreen, the rich
// text reader, and printing on the standard printer of a CUPS server of the
// test's own without touching the default printer.

#include "PdfText.h"
#include "TestCups.h"
#include "TransferFensterHilfen.h"
#include "base/NVPrev.h"
#include "data/LokaleIni.h"
#include "data/QovDivTexte.h"
#include "exchange/channels/RtfLeser.h"
#include "exchange/channels/UClearingAnzeiger.h"
#include "exchange/channels/UNewsAnzeiger.h"
#include "exchange/hub/UPreview.h"
#include "platform/dialogs/DialogSeam.h"
#include "platform/print/Spooler.h"
#include "platform/report/QRPreview.h"
#include "platform/report/QuickRep.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

namespace {

// A saved report file of Seiten pages.
void Bericht(const QString &Datei, int Seiten, const QString &Text)
{
    TQRPrinter P;
    for (int i = 0; i < Seiten; ++i) {
        TQRPage S;
        TQRItem I;
        I.Rect = QRectF(50, 50, 400, 20);
        I.Text = Text + " " + QString::number(i + 1);
        S.Items << I;
        P.Pages << S;
    }
    QString Fehler;
    ASSERT_TRUE(P.Save(Datei, Fehler)) << Fehler.toStdString();
}

TNORVPreview *OffeneVorschau()
{
    for (QWidget *W : QApplication::topLevelWidgets())
        if (auto *V = qobject_cast<TNORVPreview *>(W); V && V->isVisible())
            return V;
    return nullptr;
}

const QByteArray Rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red255\\green0\\blue0;}"
                       "{\\*\\generator Hub;}\\f0\\fs20 Gr\\'fc\\'dfe aus K\\'f6ln \\{1\\}\\par"
                       "\\b Wichtig:\\b0  Ma\\'dfe \\u8364? 5\\line zweite\\tab Zeile\\par}";

} // namespace

TEST(Anzeiger, ListenTexte)
{
    EXPECT_EQ(ClearingAnzeigeName("01230703A.QRP", 123), "2007-03-A.QRP");
    EXPECT_EQ(ClearingDateiName("2007-03-A.QRP", 123), "01230703A.QRP");
    EXPECT_EQ(ClearingAnzeigeName("07770703A.QRP", 123), "");
    EXPECT_EQ(ClearingAnzeigeName("01230.QRP", 123), ""); // shorter than 10
    EXPECT_EQ(NewsAnzeigeName("News_512.RTF"), "News_0512.RTF");
    EXPECT_EQ(NewsAnzeigeName("News_912.RTF"), "News_0912.RTF");
    EXPECT_EQ(NewsAnzeigeName("News_112.RTF"), "News_112.RTF");
    EXPECT_EQ(NewsAnzeigeName("News_1012.RTF"), "News_1012.RTF");
}

TEST(Anzeiger, RtfLeserZeigtTextUndAuszeichnungen)
{
    const QString Html = RtfNachHtml(Rtf);
    QTextDocument D;
    D.setHtml(Html);
    const QString Text = D.toPlainText();
    EXPECT_TRUE(Text.startsWith("Grüße aus Köln {1}")) << Text.toStdString();
    EXPECT_TRUE(Text.contains("Wichtig: Maße € 5")) << Text.toStdString();
    EXPECT_TRUE(Text.contains("zweite")) << Text.toStdString();
    EXPECT_FALSE(Text.contains("Arial"));
    EXPECT_FALSE(Text.contains("Hub"));
    EXPECT_FALSE(Text.contains("?"));
    EXPECT_TRUE(Html.contains("font-weight:bold\">Wichtig:</span>")) << Html.toStdString();
    EXPECT_FALSE(Html.contains("<img"));
    EXPECT_EQ(RtfNachHtml("{\\rtf1 <script>&</script>}").contains("&lt;script&gt;&amp;"), true);
}

class AnzeigerFenster : public TransferFensterTest {
protected:
    void SetUp() override
    {
        TransferFensterTest::SetUp();
        Starte({});
        DialogSeam::ClearShown();
        DialogSeam::ClearShownWindows();
    }
    void TearDown() override
    {
        for (QWidget *W : QApplication::topLevelWidgets())
            if (qobject_cast<TNORVPreview *>(W))
                W->close();
        QApplication::processEvents();
        TransferFensterTest::TearDown();
    }
};

TEST_F(AnzeigerFenster, ClearingListeUndVorschauDesBerichts)
{
    QDir().mkpath(ClearingVerzeichnis());
    Bericht(ClearingVerzeichnis() + "01230703A.QRP", 2, "März");
    Bericht(ClearingVerzeichnis() + "01230612B.QRP", 1, "Dezember");
    Bericht(ClearingVerzeichnis() + "07770703A.QRP", 1, "fremd");
    Bericht(ClearingVerzeichnis() + "0123.QRP", 1, "kurz");
    schreibe(ClearingVerzeichnis() + "01230703A.txt", {"keine"});

    TFClearingAnzeiger F(false, 123, ClearingVerzeichnis());
    F.show();
    QApplication::processEvents();
    QStringList Liste;
    for (int i = 0; i < F.CBClearing->count(); ++i)
        Liste << F.CBClearing->itemText(i);
    EXPECT_EQ(Liste, QStringList({"2006-12-B.QRP", "2007-03-A.QRP"}));
    EXPECT_EQ(F.CBClearing->currentText(), "2007-03-A.QRP"); // the newest run

    F.BtnDruck->click();
    QApplication::processEvents();
    ASSERT_FALSE(DialogSeam::ShownWindows().isEmpty());
    EXPECT_EQ(DialogSeam::ShownWindows().last().caption, "Clearing-Informationen");
    TNORVPreview *V = OffeneVorschau();
    ASSERT_TRUE(V);
    ASSERT_TRUE(V->QRPreview->QRPrinter());
    EXPECT_EQ(V->QRPreview->QRPrinter()->PageCount(), 2);
    EXPECT_EQ(V->QRPreview->QRPrinter()->PageTexts(1), QStringList({"März 2"}));
    V->close();

    // a missing file opens nothing
    DialogSeam::ClearShownWindows();
    EXPECT_FALSE(PrintQrpDatei(ClearingVerzeichnis() + "01239999X.QRP"));
    EXPECT_TRUE(DialogSeam::ShownWindows().isEmpty());

    TFClearingAnzeiger Tabu(true, 123, ClearingVerzeichnis());
    Tabu.show();
    QApplication::processEvents();
    EXPECT_EQ(Tabu.lbDrucker->text(), "Der Windows-Standarddrucker wird *nicht* geändert !");
}

TEST_F(AnzeigerFenster, NachrichtenListeUndAnzeige)
{
    QDir().mkpath(NeuigkeitenVerzeichnis());
    for (const QString &N : QStringList{"News_512.RTF", "News_612.RTF", "News_1023.RTF", "News_112.RTF"}) {
        QFile F(NeuigkeitenVerzeichnis() + N);
        ASSERT_TRUE(F.open(QIODevice::WriteOnly));
        F.write("{\\rtf1 Nachricht " + N.toLatin1() + "\\par}");
    }
    TFNewsAnzeiger F;
    QStringList Liste;
    for (int i = 0; i < F.CBNews->count(); ++i)
        Liste << F.CBNews->itemText(i);
    EXPECT_EQ(Liste, QStringList({"News_0512.RTF", "News_0612.RTF", "News_1023.RTF", "News_112.RTF"}));
    EXPECT_EQ(F.CBNews->currentText(), "News_112.RTF");
    F.CBNews->setCurrentIndex(0);
    DialogSeam::AnswerWith({1});
    F.BtnDruck->click();
    ASSERT_EQ(DialogSeam::Shown().size(), 1);
    EXPECT_EQ(DialogSeam::Shown()[0].kind, "TFShowNews");
    EXPECT_EQ(DialogSeam::Shown()[0].caption, "Nachricht ");
    EXPECT_EQ(DialogSeam::Shown()[0].text.trimmed(), "Nachricht News_512.RTF"); // opened under its own name
}

TEST_F(AnzeigerFenster, TextVorschauZeilenweise)
{
    schreibe(pfad("text.txt"), {"Erste Zeile", "Zweite mit Ümlaut", "Dritte"});
    TFPreview P;
    P.SetDateiName(pfad("text.txt"));
    auto Seiten = P.QuickRep1->Prepare();
    ASSERT_EQ(Seiten->PageCount(), 1);
    EXPECT_EQ(Seiten->PageTexts(0), QStringList({"Erste Zeile", "Zweite mit Ümlaut", "Dritte"}));
    P.SetDateiName(pfad("fehlt.txt"));
    EXPECT_EQ(P.QuickRep1->Prepare()->PageCount(), 0);
}

TEST_F(AnzeigerFenster, DruckenAufDemStandarddruckerOhneDenVorgabedruckerZuAendern)
{
    TestCups Cups;
    ASSERT_TRUE(Cups.Start());
    ASSERT_TRUE(Cups.AddQueue("Buero"));
    ASSERT_TRUE(Cups.AddQueue("Lager"));
    QString Fehler;
    ASSERT_TRUE(Spooler::SetzeStandardDrucker("Buero", Fehler)) << Fehler.toStdString();
    StandardDruckerNr = int(TQRPrinter::PrinterNames().indexOf("Lager"));
    ASSERT_GE(StandardDruckerNr, 0);

    // a news document
    QFile N(pfad("News_7.RTF"));
    ASSERT_TRUE(N.open(QIODevice::WriteOnly));
    N.write(Rtf);
    N.close();
    TFShowNews F;
    ASSERT_TRUE(F.LadeDatei(pfad("News_7.RTF")));
    F.BtnDruck->click();
    const QStringList Jobs = Cups.WaitForJobs("Lager", 1);
    ASSERT_EQ(Jobs.size(), 1);
    const QString Text = PdfText(Jobs.first());
    EXPECT_TRUE(Text.contains("Grüße aus Köln")) << Text.toStdString();
    EXPECT_TRUE(Text.contains("Maße")) << Text.toStdString();

    // a clearing report from its preview
    QDir().mkpath(ClearingVerzeichnis());
    Bericht(ClearingVerzeichnis() + "01230703A.QRP", 1, "Rechnungslauf März");
    ASSERT_FALSE(PrintQrpDatei(ClearingVerzeichnis() + "01230703A.QRP"));
    QApplication::processEvents();
    TNORVPreview *V = OffeneVorschau();
    ASSERT_TRUE(V);
    V->PrintClick();
    const QStringList Berichte = Cups.WaitForJobs("Lager", 2);
    ASSERT_EQ(Berichte.size(), 2);
    EXPECT_TRUE(PdfText(Berichte.last()).contains("Rechnungslauf März 1"));
    EXPECT_TRUE(Cups.Jobs("Buero").isEmpty());
    EXPECT_EQ(Spooler::StandardDrucker(), "Buero"); // the default printer stayed
}
