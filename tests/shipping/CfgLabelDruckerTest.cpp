// The printer settings window in both modes, offscreen through the dialog
// seam, against a workstation file of the test's own; the test labels of the
// window "Testlabel" and of the partner carriers on the tests' printers.

#include "PdfText.h"
#include "RohDrucker.h"
#include "TestCups.h"
#include "TestHilfen.h"

#include "base/Msgdlg.h"
#include "base/NORV_Printer.h"
#include "base/NV_Datum.h"
#include "data/LokaleIni.h"
#include "platform/dialogs/DialogSeam.h"
#include "platform/ini/IniFile.h"
#include "platform/print/Spooler.h"
#include "records/Kuriere.h"
#include "shipping/UCfgLabelDrucker.h"
#include "shipping/UTestlabel.h"
#include "shipping/UZebraLabel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The settings window works on the file named by LokaleIniDatei and on two global structs. The
// fixture therefore points the file into a temporary folder and resets the structs before and
// after each test, so that no test sees another's settings.
class CfgLabelDrucker : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Ordner.isValid());
        AlteDatei = LokaleIniDatei;
        LokaleIniDatei = Ordner.filePath("Trambelware.INI");
        ASSERT_TRUE(Cups.Start());
        // These two queues are the whole printer list, which is why the window tests expect two
        // entries and use the indexes 0 and 1.
        for (const char *N : {"Buero", "Zebra-Lager"})
            ASSERT_TRUE(Cups.AddQueue(N));
        QString Fehler;
        ASSERT_TRUE(Spooler::SetzeStandardDrucker("Buero", Fehler));
        // The shared printer object has to read the list again, as the queues and the default
        // printer were set up just now.
        Printer()->Refresh();
        LabelDruckerEinstellung = TLabelDruckerEinstellung();
        VersandscheinDruckerEinstellung = TVersandscheinDruckerEinstellung();
        InitKurierGlobals();
        // Comes after InitKurierGlobals, so that the reset does not undo it.
        KurierTrans = 32;
        DialogSeam::ClearShown();
        ZplErsterParameter().clear();
        // The test label prints the day after this date, so the label test looks for 27.12.2026.
        SetzeUhr(QDateTime(QDate(2026, 12, 26), QTime(10, 0)));
    }
    void TearDown() override
    {
        DialogSeam::SetScript(nullptr);
        LokaleIniDatei = AlteDatei;
        LabelDruckerEinstellung = TLabelDruckerEinstellung();
        VersandscheinDruckerEinstellung = TVersandscheinDruckerEinstellung();
        InitKurierGlobals();
        SetzeUhr(QDateTime());
        Printer()->Refresh();
        // An empty size takes back a page size that a label may have set on the shared printer
        // object.
        Printer()->SetPageSizeMM(QSizeF());
    }
    // Runs Aktion on the settings window when it shows; message boxes get OK.
    static void Fenster(std::function<void(TFCfgLabelDrucker *)> Aktion)
    {
        // Aktion is captured by copy because the script runs after Fenster has returned. What
        // Aktion itself captures by reference must live until the window has closed.
        DialogSeam::SetScript([=](QDialog *Dlg, DialogSeam::DialogRecord &) {
            if (auto *F = qobject_cast<TFCfgLabelDrucker *>(Dlg)) {
                F->show();
                Aktion(F);
                // A result of 0 means that Aktion left the window without a button, which counts
                // as Cancel. Otherwise the result of the clicked button is passed on.
                return F->result() == 0 ? int(mrCancel) : F->result();
            }
            return int(mrOk);
        });
    }
    static QStringList Texte()
    {
        QStringList T;
        for (const auto &R : DialogSeam::Shown())
            T << R.kind + ": " + R.text;
        return T;
    }
    QString Ini() const
    {
        QFile F(LokaleIniDatei);
        return F.open(QIODevice::ReadOnly) ? QString::fromLatin1(F.readAll()) : QString();
    }
    QTemporaryDir Ordner;
    QString AlteDatei;
    TestCups Cups;
};

} // namespace

TEST_F(CfgLabelDrucker, LabelModeWritesTheWholeSectionWithStandardLabelOn)
{
    TLabelDruckerEinstellung &E = LabelDruckerEinstellung;
    E.Drucker = "Zebra-Lager", E.Breite = 1010, E.Laenge = 540, E.RandRechts = -12, E.RandOben = 7;
    // StandardLabel and ZPL start as false, so that finding them true afterwards shows that the
    // window wrote them.
    E.RandBarcodeRechts = 3, E.RandBarcodeOben = 4, E.Querformat = true, E.StandardLabel = false, E.ZPL = false;
    Fenster([](TFCfgLabelDrucker *F) {
        EXPECT_EQ(F->windowTitle(), QString::fromUtf8("Einstellungen für Labeldrucker"));
        EXPECT_EQ(F->PanelTitel->text(), "Labeldrucker");
        EXPECT_EQ(F->size(), QSize(454, 444));
        EXPECT_EQ(F->CBoxDrucker->currentText(), "Zebra-Lager");
        EXPECT_EQ(F->CBoxDrucker->count(), 2) << "the printer unit's queues";
        EXPECT_EQ(F->EdBreite->value(), 1010);
        EXPECT_EQ(F->EdLaenge->value(), 540);
        EXPECT_EQ(F->EdRandRechts->value(), -12) << "margins may be negative";
        EXPECT_EQ(F->EdRandBarcodeOben->value(), 4);
        EXPECT_TRUE(F->EdRandBarcodeRechts->isVisible());
        EXPECT_TRUE(F->CBoxZPL->isVisible());
        EXPECT_EQ(F->CBoxQuerformat->text(), "Querformat");
        EXPECT_EQ(F->EdBreite->maximum(), 9999);
        EXPECT_EQ(F->EdRandOben->minimum(), -9999);
        // Enter moves on, it does not close the window
        F->EdBreite->setFocus();
        QTest::keyClick(F->EdBreite, Qt::Key_Return);
        EXPECT_TRUE(F->isVisible());
        EXPECT_EQ(F->focusWidget(), F->EdLaenge);
        // Selects the 540 so that typing replaces it; otherwise the new digits would be added to
        // the old ones.
        F->EdLaenge->selectAll();
        QTest::keyClicks(F->EdLaenge, "600");
        // A click by the user brings up the ZPL hint. That box opens while the window's own script
        // is still running and gets mrOk from the last line of Fenster.
        QTest::mouseClick(F->CBoxZPL, Qt::LeftButton);
        EXPECT_TRUE(F->CBoxZPL->isChecked());
        F->BtnOK->click();
    });
    EXPECT_TRUE(ShowCfgLabelDrucker(true));
    const QStringList T = Texte();
    // The hint stands first although the window opened earlier: the box was finished inside the
    // window, and the window's entry follows it.
    ASSERT_EQ(T.size(), 2) << T.join("|").toStdString();
    EXPECT_EQ(T[0], QString::fromUtf8("MessageBox: Hinweis:\nVerwenden Sie diese Option nur, wenn Sie einen "
                                      "Zebradrucker\nangeschlossen haben, der ZPL unterstützt.\n\nBei anderen "
                                      "Druckern kann dies zu unerwünschten Resultaten führen !"));
    EXPECT_TRUE(T[1].startsWith("TFCfgLabelDrucker"));

    TIniFile Ini(LokaleIniDatei);
    const QString S = "Label-Drucker";
    EXPECT_EQ(Ini.ReadString(S, "Drucker", ""), "Zebra-Lager");
    EXPECT_EQ(Ini.ReadInteger(S, QString::fromUtf8("Länge"), 0), 600);
    EXPECT_EQ(Ini.ReadInteger(S, "Rand rechts", 0), -12);
    EXPECT_EQ(Ini.ReadInteger(S, "Rand Barcode rechts", 0), 3);
    // The default passed here is false, so only a stored true can pass.
    EXPECT_TRUE(Ini.ReadBool(S, "StandardLabel", false)) << "always stored as on";
    EXPECT_TRUE(Ini.ReadBool(S, "ZPL", false));
    EXPECT_FALSE(Ini.SectionExists("Versandschein"));
    EXPECT_EQ(E.Laenge, 600) << "the globals hold the new values";
    EXPECT_TRUE(E.StandardLabel);
}

TEST_F(CfgLabelDrucker, ARawPrintersAddressIsKeptAndAGoneQueueLeavesNoChoice)
{
    // Host and port are not among the queues. The box must still show them as text, and OK must
    // store them unchanged.
    LabelDruckerEinstellung.Drucker = "127.0.0.1:9100";
    Fenster([](TFCfgLabelDrucker *F) {
        EXPECT_EQ(F->CBoxDrucker->currentText(), "127.0.0.1:9100");
        F->BtnOK->click();
    });
    EXPECT_TRUE(ShowCfgLabelDrucker(true));
    EXPECT_EQ(TIniFile(LokaleIniDatei).ReadString("Label-Drucker", "Drucker", ""), "127.0.0.1:9100");

    // This is neither a queue nor an address, so nothing is selected; the window does not fall
    // back to the first printer.
    LabelDruckerEinstellung.Drucker = "Laengst-Entfernt";
    Fenster([](TFCfgLabelDrucker *F) {
        EXPECT_EQ(F->CBoxDrucker->currentIndex(), -1);
        EXPECT_EQ(F->CBoxDrucker->currentText(), "");
        // ticking by the window itself gives no hint
        EXPECT_FALSE(F->CBoxZPL->isChecked());
        F->BtnAbbruch->click();
    });
    EXPECT_FALSE(ShowCfgLabelDrucker(true));
    // The file still holds the address saved in the first half of the test.
    EXPECT_EQ(TIniFile(LokaleIniDatei).ReadString("Label-Drucker", "Drucker", ""), "127.0.0.1:9100")
        << "Abbruch saves nothing";
}

TEST_F(CfgLabelDrucker, ConsignmentNoteModeWritesOnlyItsSectionAndKeepsRand)
{
    {
        // The block ends this TIniFile before the window works on the same file.
        TIniFile Ini(LokaleIniDatei);
        ASSERT_TRUE(Ini.WriteInteger("Versandschein", "Rand", 123));
    }
    TVersandscheinDruckerEinstellung &V = VersandscheinDruckerEinstellung;
    V.Drucker = 1, V.Breite = 2100, V.Laenge = 1500, V.Rand = 123, V.RandRechts = 50, V.RandOben = 40;
    V.Rahmen = false;
    Fenster([](TFCfgLabelDrucker *F) {
        EXPECT_EQ(F->windowTitle(), QString::fromUtf8("Einstellungen für Versandscheindrucker"));
        EXPECT_EQ(F->PanelTitel->text(), "Versandscheindrucker");
        // In this mode Drucker is a position in the list and not a name, so 1 selects the second
        // entry.
        EXPECT_EQ(F->CBoxDrucker->currentIndex(), 1);
        EXPECT_FALSE(F->CBoxDrucker->isEditable()) << "the setting is the printer's place in the list";
        // Both modes share this check box: it is Querformat for labels and Rahmen here. The click
        // further down turns it from false to true.
        EXPECT_EQ(F->CBoxQuerformat->text(), "Rahmen");
        EXPECT_FALSE(F->CBoxQuerformat->isChecked());
        EXPECT_FALSE(F->EdRandBarcodeRechts->isVisible());
        EXPECT_FALSE(F->CBoxZPL->isVisible());
        EXPECT_EQ(F->EdBreite->value(), 2100);
        F->CBoxDrucker->setCurrentIndex(0);
        F->EdRandOben->setValue(-30);
        F->CBoxQuerformat->click();
        F->BtnOK->click();
    });
    EXPECT_TRUE(ShowCfgLabelDrucker(false));
    TIniFile Ini(LokaleIniDatei);
    // The default is -1, so a 0 can only come from the file.
    EXPECT_EQ(Ini.ReadInteger("Versandschein", "Drucker", -1), 0);
    EXPECT_EQ(Ini.ReadInteger("Versandschein", "Rand oben", 0), -30);
    EXPECT_EQ(Ini.ReadInteger("Versandschein", "Rand", 0), 123) << "kept";
    EXPECT_TRUE(Ini.ReadBool("Versandschein", "Rahmen", false));
    EXPECT_FALSE(Ini.SectionExists("Label-Drucker"));

    // a stored index the list no longer has: the first entry
    V.Drucker = 7;
    Fenster([](TFCfgLabelDrucker *F) {
        // A position of 7 in a list of two falls back to the first entry, unlike label mode, where
        // an unknown name leaves index -1.
        EXPECT_EQ(F->CBoxDrucker->currentIndex(), 0);
        F->BtnAbbruch->click();
    });
    EXPECT_FALSE(ShowCfgLabelDrucker(false));
}

TEST_F(CfgLabelDrucker, AFileThatCannotBeWrittenKeepsTheWindowOpen)
{
    // the workstation file below a plain file: no folder can hold it
    QFile Sperre(Ordner.filePath("Sperre"));
    ASSERT_TRUE(Sperre.open(QIODevice::WriteOnly));
    Sperre.close();
    LokaleIniDatei = Ordner.filePath("Sperre/Trambelware.INI");
    bool NachOkOffen = false;
    Fenster([&](TFCfgLabelDrucker *F) {
        F->EdBreite->setValue(800);
        F->BtnOK->click();
        // Must be read before the click on Abbruch, which closes the window. A visible window with
        // result 0 shows that OK did not close it.
        NachOkOffen = F->isVisible() && F->result() == 0;
        F->BtnAbbruch->click();
    });
    EXPECT_FALSE(ShowCfgLabelDrucker(true));
    EXPECT_TRUE(NachOkOffen);
    const QStringList T = Texte();
    // Two message boxes come from the failed save, and the third entry is the window itself.
    ASSERT_EQ(T.size(), 3) << T.join("|").toStdString();
    EXPECT_TRUE(T[0].startsWith("MessageBox: ")) << "the writer's own error";
    EXPECT_EQ(T[1], "MessageBox: Problem beim Speichern der Druckereinstellungen !");
    EXPECT_EQ(DialogSeam::Shown()[1].buttons, QStringList{"Ab&bruch"}) << "the Cancel button";
    // OK fills the globals before it saves, and Abbruch does not take them back.
    EXPECT_EQ(LabelDruckerEinstellung.Breite, 800) << "the globals already hold the new values";
}

namespace {

// The window "Testlabel", its buttons clicked in turn.
void TestlabelFenster(std::function<void(TFTestlabel *)> Aktion)
{
    // Shown directly and not run through the dialog seam, so this window never appears in
    // DialogSeam::Shown().
    TFTestlabel F;
    F.show();
    Aktion(&F);
}

} // namespace

TEST_F(CfgLabelDrucker, OwnNetworkTestLabelsOfTheThreeProducts)
{
    // Part of a queue name is enough: "Zebra" finds the queue Zebra-Lager, where the jobs are
    // expected below.
    LabelDruckerEinstellung.Drucker = "Zebra";
    DialogSeam::AnswerWith({mrOk});
    TestlabelFenster([](TFTestlabel *F) {
        EXPECT_EQ(F->windowTitle(), "Testlabel");
        EXPECT_EQ(F->BtnWert->text(), " &Wertsendung");
        F->BtnStandard->click();
        F->BtnWert->click();
        F->Btn2Day->click();
    });
    // The jobs come in the order of the clicks: standard, Wertsendung, then 2Day.
    const QStringList Pdfs = Cups.WaitForJobs("Zebra-Lager", 3);
    ASSERT_EQ(Pdfs.size(), 3);
    const QString Standard = PdfText(Pdfs[0]);
    for (const char *Soll :
         {"WendrelDepotScan", "1234 12345678 01 01", "CCC22306237C49", "9933", "Empfänger Name", "Empfänger Name 2",
          "Ansprechpartner", "1234 / 56 78 90-1", "Empfänger Str", "D -12345", "Musterstadt", "Versenderdepot: 0321",
          "01234 / 12345", "22,23 kg", "123 x 87 x 55", "Übernacht Auslieferservice", "Zustelldepot: 0987",
          "01234 / 1 23 45 67-0", "01/01", "27.12.2026", "08:00-12:00h", "Feiertag", "Besondere Lieferanweisung"})
        EXPECT_TRUE(Standard.contains(QString::fromUtf8(Soll))) << Soll << "\n" << Standard.toStdString();
    EXPECT_TRUE(PdfText(Pdfs[1]).contains("VS"));
    // The value label goes without the parcel count that the standard label prints as 01/01.
    EXPECT_FALSE(PdfText(Pdfs[1]).contains("01/01"));
    EXPECT_TRUE(PdfText(Pdfs[2]).contains("48h"));
    // The default printer gets nothing, so the labels did go to the printer named in the settings.
    EXPECT_TRUE(Cups.Jobs("Buero").isEmpty());
    EXPECT_TRUE(DialogSeam::Shown().isEmpty());

    // "&Drucker einstellen" opens the label printer's settings
    DialogSeam::ClearShown();
    TestlabelFenster([](TFTestlabel *F) { F->BtnDrucker->click(); });
    // The one entry is the settings window, opened through the seam by the button.
    ASSERT_EQ(DialogSeam::Shown().size(), 1);
    EXPECT_EQ(DialogSeam::Shown()[0].caption, QString::fromUtf8("Einstellungen für Labeldrucker"));
}

TEST_F(CfgLabelDrucker, PartnerTestLabelsAndNoneForUps)
{
    KurierListe = {{4, "Euro Transport Logistik", "ETL", 0, 0, false}};
    DialogSeam::AnswerWith({mrOk});
    EXPECT_TRUE(PrintTestLabel("Zebra", KurierETL, 0));
    const QStringList Pdfs = Cups.WaitForJobs("Zebra-Lager", 1);
    ASSERT_EQ(Pdfs.size(), 1);
    const QString Etl = PdfText(Pdfs[0]);
    for (const char *Soll : {"WWW/987", "Dingenskirchen Kurierdienste", "Absender PLZ-Ort", "D-12345 Musterstadt",
                             "01 von 01", "ETL", "Exportstation:", "007"})
        EXPECT_TRUE(Etl.contains(QString::fromUtf8(Soll))) << Soll << "\n" << Etl.toStdString();

    // This printer takes the raw bytes, so the ZPL commands can be compared directly and not
    // through the text of a PDF.
    RohDrucker R;
    ASSERT_TRUE(R.Starte());
    LabelDruckerEinstellung.ZPL = true;
    EXPECT_TRUE(PrintTestLabel(R.Adresse(), KurierTrans, 0));
    const QList<QByteArray> Jobs = R.WarteAufJobs(1);
    ASSERT_EQ(Jobs.size(), 1);
    // The readable number and the barcode hold the same digits: 12345-033203-000020-49-79822
    // without its hyphens is 123450332030000204979822. The >: in front is the ZPL start code of
    // the barcode data.
    for (const QByteArray &Soll :
         {QByteArray("^FD12345-033203-000020-49-79822^FS"), QByteArray("^FD>:123450332030000204979822^FS"),
          QByteArray("^A0,200,200^FDDS^FS"), QByteArray("^FD341234^FS"), QByteArray("^FD000001^FS"),
          QByteArray("^FDtrans-o-flex^FS"), QByteArray("^FD12345 Musterstadt^FS")})
        EXPECT_TRUE(Jobs[0].contains(Soll)) << Soll.toStdString();

    EXPECT_TRUE(PrintTestLabel(R.Adresse(), KurierUPS, 0));
    // WarteAufJobs counts from the start of the printer, so the trans-o-flex job is still entry 0
    // and the UPS job is entry 1.
    const QList<QByteArray> Danach = R.WarteAufJobs(2, 1500);
    ASSERT_EQ(Danach.size(), 2) << "the label object still opens its job";
    EXPECT_TRUE(Danach[1].isEmpty()) << "but UPS prints nothing";
    EXPECT_TRUE(DialogSeam::Shown().isEmpty());
}
