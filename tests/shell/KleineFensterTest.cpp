// The presets, printer choice, Windows version, hand-scanner export, the
// information window and the version history.

#include "PdfText.h"
#include "ServerFixtures.h"
#include "SettingsFixture.h"
#include "TestCups.h"

#include "base/NV_Windows.h"
#include "data/Globals.h"
#include "data/LokaleIni.h"
#include "exchange/channels/NVIndyHttpForm.h"
#include "exchange/hub/TransferServer.h"
#include "platform/dialogs/DialogSeam.h"
#include "platform/ini/IniFile.h"
#include "platform/print/Spooler.h"
#include "shell/UInfo.h"
#include "shell/UVoreinstellungen.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

QByteArray Lies(const QString &Datei)
{
    QFile F(Datei);
    return F.open(QIODevice::ReadOnly) ? F.readAll() : QByteArray();
}

// The addresses handed to the desktop.
class Geoeffnet : public QObject {
    Q_OBJECT
public:
    QStringList Urls;
public slots:
    void Oeffne(const QUrl &U) { Urls << U.toString(); }
};

} // namespace

class KleineFenster : public SettingsTest {
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        LokaleIniDatei = pfad("Trambelware.INI");
        IniDateiName = pfad("Trambel.ini");
        OptSkalieren = false;
        OptMenueAnimieren = true;
        ManifestHighlight = 0x00FF0000; // blue as BGR
        StandardDruckerNr = 0;
        PDFDruckerNr = 0;
        HandscannerAktiv = false;
        HandscannerVerzeichnis.clear();
    }
    // Every window and message the script sees; Antwort gives each its result.
    void Skript(std::function<int(QDialog *, DialogSeam::DialogRecord &)> Antwort)
    {
        DialogSeam::ClearShown();
        DialogSeam::SetScript(Antwort);
    }
    QStringList Arten() const
    {
        QStringList A;
        for (const auto &R : DialogSeam::Shown())
            A << R.kind;
        return A;
    }
};

TEST_F(KleineFenster, VoreinstellungenWritesTheSectionOnlyWhenAValueChanged)
{
    // read-only: shown, disabled, nothing written
    bool Aus = false;
    Skript([&](QDialog *D, DialogSeam::DialogRecord &) {
        auto *F = qobject_cast<TFVoreinstellungen *>(D);
        Aus = F && !F->CbxVollbild->isEnabled() && !F->cbxMenuAnimieren->isEnabled()
              && !F->PanManifestHigh->isEnabled() && F->cbxMenuAnimieren->isChecked()
              && F->Farbe() == QColor(0, 0, 255);
        F->CbxVollbild->setChecked(true);
        F->BtnSpeichern->click();
        return D->result();
    });
    EXPECT_TRUE(ShowVoreinstellungen(true));
    EXPECT_TRUE(Aus);
    EXPECT_FALSE(OptSkalieren);
    EXPECT_FALSE(QFile::exists(LokaleIniDatei));

    // nothing changed: nothing written either
    Skript([](QDialog *D, DialogSeam::DialogRecord &) {
        qobject_cast<TFVoreinstellungen *>(D)->BtnSpeichern->click();
        return D->result();
    });
    EXPECT_TRUE(ShowVoreinstellungen(false));
    EXPECT_FALSE(QFile::exists(LokaleIniDatei));

    // only the colour: the whole section, the colour as BGR value
    Skript([](QDialog *D, DialogSeam::DialogRecord &R) {
        if (R.kind == "QColorDialog") {
            static_cast<QColorDialog *>(D)->setCurrentColor(QColor(0x12, 0x34, 0x56));
            return int(QDialog::Accepted);
        }
        auto *F = qobject_cast<TFVoreinstellungen *>(D);
        F->PanManifestHigh->click();
        F->BtnSpeichern->click();
        return D->result();
    });
    EXPECT_TRUE(ShowVoreinstellungen(false));
    // a dialog is recorded once it has closed
    EXPECT_EQ(Arten(), QStringList({"QColorDialog", "TFVoreinstellungen"}));
    EXPECT_EQ(ManifestHighlight, 0x563412);
    TIniFile Ini(LokaleIniDatei);
    EXPECT_EQ(Ini.ReadString("Konfiguration", "Manifest Highlight", ""), QString::number(0x563412));
    EXPECT_EQ(Ini.ReadString("Konfiguration", "Skalieren", ""), "0");
    EXPECT_EQ(Ini.ReadString("Konfiguration", QString::fromUtf8("Menü animieren"), ""), "1");

    // the colour dialog cancelled, then Abbrechen: nothing changes
    Skript([](QDialog *D, DialogSeam::DialogRecord &R) {
        if (R.kind == "QColorDialog")
            return int(QDialog::Rejected);
        auto *F = qobject_cast<TFVoreinstellungen *>(D);
        F->PanManifestHigh->click();
        F->CbxVollbild->setChecked(true);
        EXPECT_EQ(F->Farbe(), QColor(0x12, 0x34, 0x56));
        F->BtnAbbrechen->click();
        return D->result();
    });
    EXPECT_FALSE(ShowVoreinstellungen(false));
    EXPECT_FALSE(OptSkalieren);
}

TEST_F(KleineFenster, DruckerWahlStoresTheIndexOfItsMode)
{
    TestCups Cups;
    ASSERT_TRUE(Cups.Start());
    ASSERT_TRUE(Cups.AddQueue("Buero"));
    ASSERT_TRUE(Cups.AddQueue("Lager"));
    ASSERT_EQ(Spooler::Drucker(), QStringList({"Buero", "Lager"}));

    struct Fall {
        const char *Name;
        bool Standard;
        int Gespeichert; // the stored index before
        int Wahl;        // chosen in the list, -1: none
        int Erwartet;    // the global afterwards
        const char *Titel;
    };
    const Fall Faelle[] = {
        {"standard printer chosen", true, 0, 1, 1, "Standard-Drucker"},
        {"PDF printer chosen", false, 0, 1, 1, "PDF-Drucker"},
        {"stored index beyond the list, nothing chosen", true, 7, -1, 7, "Standard-Drucker"},
    };
    for (const Fall &C : Faelle) {
        SCOPED_TRACE(C.Name);
        QFile::remove(LokaleIniDatei);
        StandardDruckerNr = PDFDruckerNr = C.Gespeichert;
        int Angezeigt = -2;
        QString Titel;
        Skript([&](QDialog *D, DialogSeam::DialogRecord &) {
            auto *F = qobject_cast<TFDrucker *>(D);
            Angezeigt = F->ComboBoxStandard->currentIndex();
            Titel = F->laTitel->text();
            F->ComboBoxStandard->setCurrentIndex(C.Wahl);
            F->BtnSpeichern->click();
            return D->result();
        });
        EXPECT_TRUE(ShowDruckerWahl(C.Standard));
        EXPECT_EQ(Angezeigt, C.Gespeichert < 2 ? C.Gespeichert : -1);
        EXPECT_EQ(Titel, C.Titel);
        EXPECT_EQ(C.Standard ? StandardDruckerNr : PDFDruckerNr, C.Erwartet);
        EXPECT_EQ(C.Standard ? PDFDruckerNr : StandardDruckerNr, C.Gespeichert);
        if (C.Wahl < 0)
            EXPECT_FALSE(QFile::exists(LokaleIniDatei));
        else
            EXPECT_EQ(C.Standard ? ReadStandardDrucker() : ReadPDFDrucker(), C.Erwartet);
    }

    // the file cannot be written: the message, and the window closes with OK
    LokaleIniDatei = pfad("gibtsnicht/Trambelware.INI");
    QFile(pfad("gibtsnicht")).open(QIODevice::WriteOnly); // a file where the folder should be
    Skript([](QDialog *D, DialogSeam::DialogRecord &R) {
        if (R.kind == "TFDrucker") {
            auto *F = qobject_cast<TFDrucker *>(D);
            F->ComboBoxStandard->setCurrentIndex(0);
            F->BtnSpeichern->click();
            return D->result();
        }
        return 8;
    });
    EXPECT_TRUE(ShowDruckerWahl(true));
    ASSERT_EQ(DialogSeam::Shown().size(), 2);
    EXPECT_EQ(DialogSeam::Shown()[0].text, QString::fromUtf8("Kann die Änderung nicht speichern !"));
    EXPECT_EQ(DialogSeam::Shown()[0].buttons, QStringList({"Ab&bruch"}));
}

TEST_F(KleineFenster, WinVersionShowsTheSystemAndTheDataFolder)
{
    DatenVerzeichnis = pfad("daten/");
    const TWindowsVersion &V = WindowsVersion();
    QString Version, Ordner;
    Skript([&](QDialog *D, DialogSeam::DialogRecord &) {
        auto *F = qobject_cast<TFWinVersion *>(D);
        Version = F->laVersion->text();
        Ordner = F->laAppData->text();
        F->BtnOK->click();
        return D->result();
    });
    ShowWinVersion();
    EXPECT_EQ(Version, V.Name + " " + V.ServicePack + " (Build" + QString::number(V.Build) + ") [V"
                           + QString::number(V.Major) + "." + QString::number(V.Minor) + "]");
    EXPECT_EQ(Ordner, QDir::toNativeSeparators(pfad("daten/")));
}

TEST_F(KleineFenster, HandScannerCreatesTheFolderOrStaysOpen)
{
    HandscannerVerzeichnis = pfad("alt");
    QDir().mkpath(HandscannerVerzeichnis);
    QFile(pfad("datei")).open(QIODevice::WriteOnly);
    const QString Neu = pfad("scanner/export/neu");
    int Versuche = 0;
    QStringList Gezeigt;
    Skript([&](QDialog *D, DialogSeam::DialogRecord &R) {
        if (R.kind != "TFHandScannerKfg")
            return 8;
        auto *F = qobject_cast<TFHandScannerKfg *>(D);
        Gezeigt << F->EditPfad->text() << (F->CBAktiv->isChecked() ? "an" : "aus");
        // a folder below a file cannot be made: the window stays open
        F->EditPfad->setText(pfad("datei/unter"));
        F->BtnOK->click();
        Versuche += D->result() == QDialog::Accepted ? 0 : 1;
        F->EditPfad->setText(Neu);
        F->CBAktiv->setChecked(true);
        F->BtnOK->click();
        return D->result();
    });
    EXPECT_TRUE(ShowHandScannerKfg());
    EXPECT_EQ(Gezeigt, QStringList({QDir::toNativeSeparators(pfad("alt")), "aus"}));
    EXPECT_EQ(Versuche, 1);
    ASSERT_EQ(Arten(), QStringList({"MessageBox", "TFHandScannerKfg"}));
    EXPECT_EQ(DialogSeam::Shown()[0].text, QString::fromUtf8("Das angegebene Verzeichnis ist ungültig !"));
    EXPECT_TRUE(QFileInfo(Neu).isDir());
    EXPECT_TRUE(HandscannerAktiv);
    EXPECT_EQ(HandscannerVerzeichnis, Neu);
    TIniFile Ini(IniDateiName);
    EXPECT_TRUE(Ini.ReadBool("Handscanner", "Aktiv", false));
    EXPECT_EQ(Ini.ReadString("Handscanner", "Verzeichnis", ""), Neu);

    // Abbrechen writes nothing
    Skript([](QDialog *D, DialogSeam::DialogRecord &) {
        auto *F = qobject_cast<TFHandScannerKfg *>(D);
        F->CBAktiv->setChecked(false);
        F->BtnAbbrechen->click();
        return D->result();
    });
    EXPECT_FALSE(ShowHandScannerKfg());
    EXPECT_TRUE(HandscannerAktiv);
    EXPECT_TRUE(TIniFile(IniDateiName).ReadBool("Handscanner", "Aktiv", false));
}

TEST_F(KleineFenster, InfoShowsTheVersionAndOnlyTheMakersDataThatIsSet)
{
    {
        TIniFile Ini(IniDateiName);
        Ini.WriteString("Hersteller", "Name", QString::fromUtf8("Müller & Söhne Software"));
        Ini.WriteString("Hersteller", "EMail", "info@example.org");
        Ini.WriteString("Hersteller", "Telefon", "  ");
    }
    QStringList Texte;
    Skript([&](QDialog *D, DialogSeam::DialogRecord &) {
        auto *F = qobject_cast<TFInfo1 *>(D);
        for (QLabel *L : {F->Label1, F->Label2, F->laName, F->laTelefon, F->Label9, F->laHomepage})
            Texte << (L->isVisibleTo(F) ? L->text() : QString("-"));
        return 1;
    });
    ShowProgInfo();
    EXPECT_EQ(Texte, QStringList({"Stand: Februar 2015", "Version: 8.0.18", QString::fromUtf8("Müller & Söhne Software"),
                                  "-", "E-Mail: info@example.org", "-"}));
    ASSERT_EQ(DialogSeam::Shown().size(), 1);
    EXPECT_EQ(DialogSeam::Shown()[0].caption, QString::fromUtf8("Info über Trambelware 2000"));

    // a click on the e-mail line writes a mail, one on the web line opens the page
    TIniFile(IniDateiName).WriteString("Hersteller", "Internet", "www.example.org/trambel");
    Geoeffnet Offen;
    for (const char *Art : {"mailto", "http"})
        QDesktopServices::setUrlHandler(Art, &Offen, "Oeffne");
    {
        TFInfo1 F;
        F.show();
        QTest::mouseClick(F.Label9, Qt::LeftButton);
        QTest::mouseClick(F.laHomepage, Qt::LeftButton);
        EXPECT_EQ(F.laHomepage->text(), "Internet: www.example.org/trambel");
    }
    for (const char *Art : {"mailto", "http"})
        QDesktopServices::unsetUrlHandler(Art);
    EXPECT_EQ(Offen.Urls, QStringList({"mailto:info@example.org", "http://www.example.org/trambel"}));
}

TEST_F(KleineFenster, HistorieFromTheHubPrintedAsOneJob)
{
    QTemporaryDir Root;
    QDir().mkpath(Root.filePath("transfer.echt/historie"));
    {
        QFile F(Root.filePath("transfer.echt/historie/twver_voll.txt"));
        ASSERT_TRUE(F.open(QIODevice::WriteOnly));
        F.write("Version 8.0.18 vom 26.02.2015\r\n- Gr\xfc\xdf" "e aus K\xf6ln\r\n");
    }
    THubStandIn Hub(Root.path(), "KUNDE", "geheim", "0123");
    ASSERT_TRUE(Hub.Laeuft()) << Hub.Fehler().toStdString();
    HubHost = Hub.Host();
    HubOrdner = "Transfer.ECHT";
    ProxyAuthentifizierung = false;
    ProxyHTTPPort = "";
    ProxyTimeoutHTTP = 10;
    EXPECT_EQ(HistorienUrl(), "http://" + Hub.Host() + "/transfer.echt/historie/twver_voll.txt");

    TestCups Cups;
    ASSERT_TRUE(Cups.Start());
    ASSERT_TRUE(Cups.AddQueue("Buero"));
    StandardDruckerNr = 0;
    QString Gezeigt;
    Skript([&](QDialog *D, DialogSeam::DialogRecord &R) {
        if (R.kind == "TFIndyHttpForm")
            return static_cast<TFIndyHttpForm *>(D)->Timer1Timer();
        auto *F = qobject_cast<TFHistorie *>(D);
        Gezeigt = F->RichEdit1->toPlainText();
        F->BtnDrucken->click();
        F->BtnEnde->click();
        return D->result();
    });
    EXPECT_TRUE(ShowHistorie());
    EXPECT_EQ(Arten(), QStringList({"TFIndyHttpForm", "TFHistorie"}));
    EXPECT_EQ(DialogSeam::Shown()[0].text, "Lese Historie");
    EXPECT_TRUE(Gezeigt.contains(QString::fromUtf8("Grüße aus Köln"))) << Gezeigt.toStdString();
    const QStringList Jobs = Cups.WaitForJobs("Buero", 1);
    ASSERT_EQ(Jobs.size(), 1);
    EXPECT_TRUE(PdfText(Jobs.first()).contains(QString::fromUtf8("Grüße aus Köln")));
    // the job's title in the document's information
    const QByteArray Pdf = Lies(Jobs.first());
    QByteArray Utf16("\xfe\xff", 2);
    for (QChar Z : QStringLiteral("Trambelware Historie"))
        Utf16 += char(0), Utf16 += char(Z.unicode());
    EXPECT_TRUE(Pdf.contains("Trambelware Historie") || Pdf.contains(Utf16));

    // the proxy of the settings, on port 80 when its port is no number
    ProxyAuthentifizierung = true;
    ProxyIP = "127.0.0.1";
    for (const auto &[Port, Erwartet] : {std::pair<const char *, int>{"", 80}, {"acht", 80}, {" 3128", 3128}}) {
        ProxyHTTPPort = Port;
        Net::THttpOptionen Opt;
        Skript([&](QDialog *D, DialogSeam::DialogRecord &) {
            static_cast<TFIndyHttpForm *>(D)->ApplyProxy(Opt);
            return int(QDialog::Rejected);
        });
        EXPECT_FALSE(ShowHistorie());
        EXPECT_TRUE(Opt.Proxy.Aktiv);
        EXPECT_EQ(Opt.Proxy.Host, "127.0.0.1");
        EXPECT_EQ(Opt.Proxy.Port, Erwartet) << Port;
    }
    ProxyAuthentifizierung = false;
    ProxyIP.clear();
    Skript([](QDialog *D, DialogSeam::DialogRecord &) { return static_cast<TFIndyHttpForm *>(D)->Timer1Timer(); });

    // the file is missing: false and no window
    QFile::remove(Root.filePath("transfer.echt/historie/twver_voll.txt"));
    DialogSeam::ClearShown();
    EXPECT_FALSE(ShowHistorie());
    EXPECT_EQ(Arten(), QStringList({"TFIndyHttpForm"}));
}

#include "KleineFensterTest.moc"
