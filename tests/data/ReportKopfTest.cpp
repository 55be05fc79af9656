// The standard report head: its printables, the second call that adds
// nothing, the logo box and the head as printed.

#include "PdfText.h"
#include "TestHilfen.h"

#include "data/Globals.h"
#include "data/ReportKopf.h"
#include "platform/report/QuickRep.h"
#include "platform/sys/Folders.h"

#include <QDate>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

int Printables(const TQuickRep &R)
{
    int n = 0;
    for (const auto &B : R.Bands())
        n += int(B->Printables().size());
    return n;
}

// A report of Zeilen detail lines fed from code.
void Zeilen(TQuickRep &Rep, int Anzahl, int &I)
{
    auto *D = Rep.CreateBand(rbDetail, "Detail", 40);
    auto *T = D->Add<TQRLabel>("laZeile", 0, 0, 200, 16);
    D->BeforePrint = [T, &I](bool &) { T->Caption = QString("Zeile %1").arg(I); };
    Rep.OnNeedData = [&I, Anzahl](bool &Mehr) { Mehr = ++I <= Anzahl; };
}

class ReportKopf : public ::testing::Test {
protected:
    void SetUp() override
    {
        Folders::SetDataFolder(Dir.path() + "/");
        SettingName = QString::fromUtf8("Kurierdienst Müller");
    }
    void TearDown() override
    {
        Folders::SetDataFolder(QString());
        KopfAlsSeitenkopf = false;
        KopfSchriftgroesse = 14;
    }
    QTemporaryDir Dir{TestTempRoot() + "/kopf-XXXXXX"};
};

} // namespace

TEST_F(ReportKopf, InstallsOnceAndLeavesOutEmptyTexts)
{
    TQuickRep Rep;
    InstallAutoHeaderBand(&Rep, "Auftragsliste", "", "", false, 14);
    const size_t Baender = Rep.Bands().size();
    const int Teile = Printables(Rep);
    InstallAutoHeaderBand(&Rep, "Noch einmal", "Unter", "Fuss", true, 10);
    EXPECT_EQ(Rep.Bands().size(), Baender);
    EXPECT_EQ(Printables(Rep), Teile);
    auto *Band = Rep.Find<TQRBand>("AutoMaticInstalledHeaderBand");
    ASSERT_NE(Band, nullptr);
    EXPECT_EQ(Band->BandType, rbTitle);
    EXPECT_EQ(Band->Height, 90);
    EXPECT_TRUE(Band->Frame.DrawBottom);
    EXPECT_EQ(Rep.Find<TQRLabel>("AutoMaticInstalledTitelLabel")->Caption, "Auftragsliste");
    EXPECT_EQ(Rep.FindComponent("AutoMaticInstalledSubTitelLabel"), nullptr);
    EXPECT_EQ(Rep.FindComponent("AutoMaticInstalledFooterLabel"), nullptr);
    EXPECT_NE(Rep.FindComponent("AutoMaticInstalledQRSysData"), nullptr);
    EXPECT_NE(Rep.FindComponent("AutoMaticInstalledPageNumber"), nullptr);
    InstallAutoHeaderBand(nullptr, "x", "", "", false, 14); // no report: nothing happens
}

TEST_F(ReportKopf, WideLogoKeepsTheWidthAndLowersTheBox)
{
    struct Fall {
        int Breite, Hoehe;
        double BoxBreite, BoxHoehe;
    };
    // 227 / 88 is the ratio of the box; wider pictures keep 293, narrower ones 88
    for (const Fall &F : {Fall{1000, 100, 293, 29}, Fall{300, 200, 132, 88}}) {
        QImage Bild(F.Breite, F.Hoehe, QImage::Format_RGB32);
        Bild.fill(Qt::blue);
        ASSERT_TRUE(Bild.save(Dir.filePath("TrambelLogo.JPG"), "JPG"));
        TQuickRep Rep;
        InstallAutoHeaderBand(&Rep, "T", "", "", false, 14);
        auto *Logo = Rep.Find<TQRImage>("AutoMaticInstalledLogo");
        ASSERT_NE(Logo, nullptr);
        EXPECT_EQ(Logo->Width, F.BoxBreite) << F.Breite << "x" << F.Hoehe;
        EXPECT_EQ(Logo->Height, F.BoxHoehe);
        EXPECT_TRUE(Logo->Stretch);
    }
}

TEST_F(ReportKopf, PrintsTitleDatePageAndStationOnEveryPage)
{
    KopfAlsSeitenkopf = true;
    TQuickRep Rep;
    int I = 0;
    Zeilen(Rep, 40, I);
    SetReportKopf(&Rep, "Auftragsliste", QString::fromUtf8("Übersicht"));
    const QString Datei = Dir.filePath("kopf.pdf");
    QString Fehler;
    ASSERT_TRUE(Rep.ExportToPdf(Datei, Fehler)) << Fehler.toStdString();
    const QStringList Seiten = PdfSeiten(Datei);
    ASSERT_GE(Seiten.size(), 2);
    const QString Stand = "Stand: " + QDate::currentDate().toString("dd.MM.yyyy");
    for (int i = 0; i < Seiten.size(); ++i) {
        const QString &S = Seiten.at(i);
        EXPECT_TRUE(S.contains("Auftragsliste")) << i;
        EXPECT_TRUE(S.contains(QString::fromUtf8("Übersicht"))) << i;
        EXPECT_TRUE(S.contains(Stand)) << S.toStdString();
        EXPECT_TRUE(S.contains(QString("Seite: %1").arg(i + 1))) << S.toStdString();
        EXPECT_TRUE(S.contains(QString::fromUtf8("Kurierdienst Müller"))) << i;
    }
    // the title stands at the right edge of the band: 10 mm from the paper's edge
    for (const PdfWort &W : PdfWoerter(Datei))
        if (W.Text == "Auftragsliste" && W.Seite == 1) {
            EXPECT_NEAR(W.Box.right(), 210 - 38 * 25.4 / 96, 1.0);
        }
}
