// The ZPL label object: its primitives byte for byte, and one raw job per
// object on a printer's raw port, on a CUPS raw queue and through CUPS to a
// raw port.

#include "RohDrucker.h"
#include "TestCups.h"
#include "TestHilfen.h"

#include "base/NORV_Printer.h"
#include "platform/dialogs/DialogSeam.h"
#include "platform/print/Spooler.h"
#include "records/Kuriere.h"
#include "shipping/UZebraLabel.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

QByteArray Lies(const QString &Datei)
{
    QFile F(Datei);
    return F.open(QIODevice::ReadOnly) ? F.readAll() : QByteArray();
}

class ZplPrimitive : public ::testing::Test {
protected:
    void SetUp() override
    {
        Z.RandRechtsDots = 8;
        Z.RandObenDots = 16;
        ZplErsterParameter().clear();
    }
    void TearDown() override { ZplErsterParameter().clear(); }
    TZebraLabel Z;
};

} // namespace

TEST_F(ZplPrimitive, ElementsByteForByte)
{
    struct Fall {
        const char *Was;
        QByteArray Ist, Soll;
    };
    const QList<Fall> Faelle = {
        {"origin", Z.ZplOrigin(100, 50), "^FO108,66"},
        {"text", Z.ZplText(10, 20, 30, 25, "Ab"), "^FO18,36^A0,30,25^FDAb^FS"},
        {"reversed text", Z.ZplTextInvers(0, 0, 150, 150, "0530"), "^FO8,16^A0,150,150^FR^FD0530^FS"},
        {"square text", Z.ZplTextQuadrat(768, 56, 25, "X"), "^FO776,72^A0,25,25^FDX^FS"},
        {"black block", Z.ZplBoxSchwarz(640, 880, 100, 336, 160), "^FO648,896^GB100,336,160,B^FS"},
        {"white block", Z.ZplBoxWeiss(1, 2, 3, 4, 5), "^FO9,18^GB3,4,5,W^FS"},
        {"frame", Z.ZplRahmen(640, 8, 1175, 0), "^FO648,24^GB0,1175,3^FS"},
        {"code 128", Z.ZplCode128(1, 1, "R", "12"), "^FO9,17^BY4,2.8,10^BCR,120,N,N,N^FD>;12^FS"},
        {"code 128 A", Z.ZplCode128A(0, 0, "R", "A1", 0, ""), "^FO8,16^BY3,3,10^BCR,60,N,N,N^FD>93317^FS"},
        {"code 128 A, module text", Z.ZplCode128A(24, 416, "R", "1", 130, "3, 2.5"),
         "^FO32,432^BY3, 2.5,10^BCR,130,N,N,N^FD>917^FS"},
        {"code 128 B", Z.ZplCode128B(0, 0, "N", "ab"), "^FO8,16^BY4,2.8,10^BCN,90,N,N,N^FD>:ab^FS"},
        {"code 128 C", Z.ZplCode128C(0, 0, "R", "0102", 0), "^FO8,16^BY4,2.8,10^BCR,60,N,N,N^FD>;0102^FS"},
        {"no subset", Z.ZplBarcode128(0, 0, 50, 0, true, false, "N", "x", ""), "^FO8,16^BY4,2.8,10^BCN,50,Y,N,N^FDx^FS"},
        {"2 of 5", Z.ZplI2of5(0, 0, "R", "1234", true), "^FO8,16^BY4,2.8,10^B2R,150,N,N,Y^FD>;1234^FS"},
        {"2 of 5 high", Z.ZplI2of5Hoch(0, 0, "N", "12"), "^FO8,16^BY3,2.8,10^B2N,280,N,N,N^FD>:12^FS"},
    };
    for (const Fall &F : Faelle)
        EXPECT_EQ(F.Ist, F.Soll) << F.Was;
    EXPECT_EQ(Code128Werte("a1-"), "3317-");
}

TEST_F(ZplPrimitive, UmlautsGoAsCodePage850)
{
    const QByteArray T = Z.ZplText(10, 20, 30, 25, QString::fromUtf8("Kö ß"));
    EXPECT_EQ(T, QByteArray("^FO18,36^A0,30,25^FDK\x94 \xe1^FS"));
    EXPECT_EQ(uchar(T.at(T.indexOf("K") + 1)), 148);
    EXPECT_EQ(uchar(T.at(T.indexOf("K") + 3)), 225);
}

TEST_F(ZplPrimitive, TheCommandLineReplacesTheModuleParameters)
{
    struct Fall {
        QString Parameter;
        QByteArray C, A; // the module parameters of a Code 128 C and of the line scan's Code 128 A
    };
    for (const Fall &F : QList<Fall>{{"//2,3.0", "^BY2,3.0,10", "^BY2,3.0,10"},
                                     {"//12,3.0,4567890123456789999", "^BY12,3.0,4567890123456,10",
                                      "^BY12,3.0,4567890123456,10"},
                                     {"//2;3", "^BY4,2.8,10", "^BY3, 2.5,10"},
                                     {"//", "^BY4,2.8,10", "^BY3, 2.5,10"},
                                     {"/2,3.0", "^BY4,2.8,10", "^BY3, 2.5,10"}}) {
        ZplErsterParameter() = F.Parameter;
        EXPECT_TRUE(Z.ZplCode128C(0, 0, "R", "01", 90).contains(F.C)) << F.Parameter.toStdString();
        EXPECT_TRUE(Z.ZplCode128A(0, 0, "R", "01", 90, "3, 2.5").contains(F.A)) << F.Parameter.toStdString();
    }
}

namespace {

class ZplDruck : public ::testing::Test {
protected:
    void SetUp() override
    {
        InitKurierGlobals();
        DialogSeam::ClearShown();
        DialogSeam::AnswerWith({1});
    }
    void TearDown() override
    {
        Printer()->Refresh();
        DialogSeam::SetScript(nullptr);
    }
    // Two labels into one object, then the object ends.
    static void ZweiLabel(TZebraLabel &Z, const QString &Drucker)
    {
        Z.Create(Drucker, 970, 1490, 0, 0, 0, 0, true, true);
        ASSERT_TRUE(Z.Bereit);
        EXPECT_TRUE(Z.SendZpl("^XA^CI6^FWR^FO1,1^A0,2,2^FDeins^FS^XZ"));
        EXPECT_TRUE(Z.SendZpl(QByteArray("^XA^CI6^FWR^FO1,1^A0,2,2^FDzw\x94lf^FS^XZ")));
        Z.Destroy();
        EXPECT_EQ(Z.Fehler, "");
    }
    static QByteArray Erwartet()
    {
        return QByteArray("^XA^CI6^FWR^FO1,1^A0,2,2^FDeins^FS^XZ^XA^CI6^FWR^FO1,1^A0,2,2^FDzw\x94lf^FS^XZ");
    }
};

} // namespace

TEST_F(ZplDruck, OneConnectionOfARawPortHoldsAllLabelsOfTheObject)
{
    RohDrucker D;
    ASSERT_TRUE(D.Starte());
    TZebraLabel Z;
    ZweiLabel(Z, D.Adresse());
    const QList<QByteArray> Jobs = D.WarteAufJobs(1);
    ASSERT_EQ(Jobs.size(), 1);
    EXPECT_EQ(Jobs[0], Erwartet());
    EXPECT_FALSE(Z.SendZpl("^XA^XZ")) << "the job is closed";
    EXPECT_TRUE(DialogSeam::Shown().isEmpty());
}

TEST_F(ZplDruck, APrinterThatCannotBeOpenedIsReportedAndPrintsNothing)
{
    RohDrucker D;
    ASSERT_TRUE(D.Starte());
    const QString Adresse = D.Adresse();
    D.Stoppe();
    TZebraLabel Z;
    Z.Create(Adresse, 970, 1490, 0, 0, 0, 0, true, true);
    EXPECT_FALSE(Z.Bereit);
    EXPECT_FALSE(Z.SendZpl("^XA^XZ"));
    Z.Destroy();
    ASSERT_EQ(DialogSeam::Shown().size(), 1);
    const auto &R = DialogSeam::Shown()[0];
    EXPECT_TRUE(R.text.startsWith("Fehler bei OpenPrinter ")) << R.text.toStdString();
    EXPECT_TRUE(R.text.endsWith("\n(Drucker=" + Adresse + ")")) << R.text.toStdString();
    EXPECT_EQ(R.dlgType, 1);
}

TEST_F(ZplDruck, ACupsRawQueueGetsOneJobAndThroughItARawPortTheSameBytes)
{
    TestCups Cups;
    ASSERT_TRUE(Cups.Start());
    RohDrucker D;
    ASSERT_TRUE(D.Starte());
    ASSERT_TRUE(Cups.AddQueue("Buero"));
    ASSERT_TRUE(Cups.AddQueue("Zebra-Datei"));
    ASSERT_TRUE(Cups.AddQueue("ZEBRA-Port", "socket://" + D.Adresse()));
    QString Fehler;
    ASSERT_TRUE(Spooler::SetzeStandardDrucker("Buero", Fehler));
    Printer()->Refresh();

    TZebraLabel Z1;
    ZweiLabel(Z1, "zebra-datei");
    const QStringList Dateien = Cups.WaitForJobs("Zebra-Datei", 1);
    ASSERT_EQ(Dateien.size(), 1);
    EXPECT_EQ(Lies(Dateien[0]), Erwartet());

    TZebraLabel Z2;
    ZweiLabel(Z2, "Zebra-Port");
    const QList<QByteArray> Jobs = D.WarteAufJobs(1, 20000);
    ASSERT_EQ(Jobs.size(), 1);
    EXPECT_EQ(Jobs[0], Erwartet());
    EXPECT_TRUE(Cups.Jobs("Buero").isEmpty());
}

TEST_F(ZplDruck, WithoutAnyPrinterTheOpenFailsWithTheNameAsGiven)
{
    TestCups Cups;
    ASSERT_TRUE(Cups.Start());
    Printer()->Refresh();
    TZebraLabel Z;
    Z.Create("Zebra", 970, 1490, 0, 0, 0, 0, true, true);
    EXPECT_FALSE(Z.Bereit);
    Z.Destroy();
    ASSERT_EQ(DialogSeam::Shown().size(), 1);
    EXPECT_TRUE(DialogSeam::Shown()[0].text.endsWith("(Drucker=Zebra)"));
}
