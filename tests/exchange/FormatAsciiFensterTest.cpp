// The window of the ASCII order layout offscreen: moving and dragging columns,
// the save checks, [Ascii-Import] and [AutoImport] as written, the preview
// with the values shown in the window.

#include "TestHilfen.h"

#include "base/Msgdlg.h"
#include "data/Globals.h"
#include "data/LokaleIni.h"
#include "data/exchange/AsciiFelder.h"
#include "data/exchange/asciiimport/AsciiFormat.h"
#include "exchange/asciiimport/UFormatASCII.h"
#include "platform/dialogs/DialogSeam.h"
#include "platform/ini/IniFile.h"
#include "platform/text/Codepage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

class FormatAsciiFenster : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Dir.isValid());
        FIni = IniDateiName;
        FLokal = LokaleIniDatei;
        FDaten = DatenVerzeichnis;
        IniDateiName = Dir.filePath("Trambel.ini");
        LokaleIniDatei = Dir.filePath("Trambelware.INI");
        DatenVerzeichnis = Dir.path() + "/";
        AutoImportAktiv = false;
        AutoImportIntervall = 10;
        AutoImportScan1 = AutoImportScan2 = AutoImportLabel = false;
        AsciiFeldTrenner = u';';
        AsciiFeldAnfuehrungszeichen = false;
        DialogSeam::ClearShown();
        DialogSeam::AnswerWith({mrOk});
    }
    void TearDown() override
    {
        F.reset();
        DialogSeam::SetScript(nullptr);
        IniDateiName = FIni;
        LokaleIniDatei = FLokal;
        DatenVerzeichnis = FDaten;
        AutoImportAktiv = false;
        AsciiTrennzeichenText.clear();
    }
    void Station(const QStringList &Zeilen) { SchreibeTestDatei(IniDateiName, ToCp1252(Zeilen.join("\r\n") + "\r\n")); }
    TFFormatASCII &Fenster()
    {
        F = std::make_unique<TFFormatASCII>();
        return *F;
    }
    static QStringList Texte()
    {
        QStringList L;
        for (const auto &R : DialogSeam::Shown())
            L << R.text;
        return L;
    }
    static void Waehle(QListWidget *L, const QString &Name, int Nummer = 0)
    {
        const auto Treffer = L->findItems(Name, Qt::MatchExactly);
        ASSERT_GT(Treffer.size(), Nummer) << Name.toStdString();
        L->setCurrentItem(Treffer.at(Nummer));
    }

    QTemporaryDir Dir;
    QString FIni, FLokal, FDaten;
    std::unique_ptr<TFFormatASCII> F;
};

const QStringList Gespeichert = {"[Ascii-Import]", "DateiName=/kunde/auftraege.txt", "Trennzeichen=|",
                                 "Datumsformat=JJJJ/MM/TT", "Anführungszeichen=1", "Überschrift=1", "Spalten=4",
                                 "Spalte 1=Versandscheinnr", "Spalte 2=Filler", "Spalte 3=Kundennr",
                                 "Spalte 4=Lieferzeit"};

} // namespace

TEST_F(FormatAsciiFenster, OpensWithTheStoredLayoutAndTheWorkstationsAutoImport)
{
    Station(Gespeichert);
    SchreibeTestDatei(LokaleIniDatei, "[AutoImport]\r\nAktiv=1\r\nAutoScan2=1\r\n");
    TFFormatASCII &W = Fenster();
    EXPECT_EQ(W.Aufbau(), QStringList({"Versandscheinnr", "Filler", "Kundennr", "Lieferzeit bis"}));
    const QStringList V = W.Variablen();
    EXPECT_EQ(V.size(), 41 - 3);
    EXPECT_EQ(V.first(), "Filler");
    EXPECT_FALSE(V.contains("Kundennr"));
    EXPECT_FALSE(V.contains("Lieferzeit bis"));
    QStringList Sortiert = V.mid(1);
    std::sort(Sortiert.begin(), Sortiert.end(), [](const QString &a, const QString &b) {
        return QString::localeAwareCompare(a, b) < 0;
    });
    EXPECT_EQ(V.mid(1), Sortiert);
    EXPECT_EQ(W.EditDateiName->text(), "/kunde/auftraege.txt");
    EXPECT_EQ(W.EditTrennzeichen->text(), "|");
    EXPECT_EQ(W.CBoxDatumsformat->currentText(), "JJJJ/MM/TT");
    EXPECT_TRUE(W.CBoxAnfuehrungszeichen->isChecked());
    EXPECT_TRUE(W.CBoxUeberschrift->isChecked());
    // "Aktiv" without an interval: 10
    EXPECT_TRUE(W.CBoxAutoImport->isChecked());
    EXPECT_EQ(W.EditIntervall->text(), "10");
    EXPECT_TRUE(W.CBoxAutoScan2->isChecked());
    EXPECT_FALSE(W.CBoxAutoScan1->isChecked());
    EXPECT_EQ(W.PageControl1->currentWidget(), W.TabDateiname);
    const QStringList Konstanten = W.MemoKonstanten->toPlainText().split('\n');
    ASSERT_EQ(Konstanten.size(), 29);
    EXPECT_TRUE(Konstanten.first().startsWith("0 = "));
    EXPECT_TRUE(Konstanten.last().startsWith("28 = "));
}

TEST_F(FormatAsciiFenster, PagesShowTheirButtonsAndAutoImportItsControls)
{
    TFFormatASCII &W = Fenster();
    W.show();
    struct Fall {
        QWidget *Seite;
        bool Speichern, Aktualisieren;
    };
    for (const Fall &S : {Fall{W.TabDateiname, true, false}, Fall{W.TabSpalten, true, false},
                          Fall{W.TabVorschau, true, true}, Fall{W.TabKonstanten, false, false}}) {
        W.PageControl1->setCurrentWidget(S.Seite);
        EXPECT_EQ(W.BtnSpeichern->isVisible(), S.Speichern);
        EXPECT_EQ(W.BtnAktualisieren->isVisible(), S.Aktualisieren);
        EXPECT_TRUE(W.BtnEnde->isVisible());
    }
    W.PageControl1->setCurrentWidget(W.TabDateiname);
    EXPECT_FALSE(W.EditIntervall->isVisible());
    W.CBoxAutoImport->click();
    EXPECT_TRUE(W.EditIntervall->isVisible());
    EXPECT_TRUE(W.CBoxAutoLabel->isVisible());
    // typed masks are upper-cased
    W.CBoxDatumsformat->setCurrentText("");
    QTest::keyClicks(W.CBoxDatumsformat, "tt.mm.jj");
    EXPECT_EQ(W.CBoxDatumsformat->currentText(), "TT.MM.JJ");
}

TEST_F(FormatAsciiFenster, MovingColumnsBetweenTheLists)
{
    TFFormatASCII &W = Fenster();
    const QStringList Anfang = W.Variablen();
    ASSERT_TRUE(W.Aufbau().isEmpty());

    // "<<" then ">>": back to the start
    W.BtnAlleLinks->click();
    EXPECT_EQ(W.Aufbau(), Anfang);
    EXPECT_EQ(W.Variablen(), QStringList({"Filler"}));
    DialogSeam::AnswerWith({mrNo});
    W.BtnAlleRechts->click();
    EXPECT_EQ(W.Aufbau().size(), 41) << "No keeps the layout";
    DialogSeam::ClearShown();
    DialogSeam::AnswerWith({mrYes});
    W.BtnAlleRechts->click();
    ASSERT_EQ(DialogSeam::Shown().size(), 1);
    EXPECT_EQ(DialogSeam::Shown()[0].text, "Möchten Sie jetzt die Schnittstelle komplett leeren ?");
    EXPECT_TRUE(W.Aufbau().isEmpty());
    EXPECT_EQ(W.Variablen(), Anfang);

    // "<", "<-- Filler" and double clicks append; the variable leaves its list
    Waehle(W.ListVariablen, "Kundennr");
    W.BtnLinks->click();
    W.BtnFiller->click();
    Waehle(W.ListVariablen, "Produkt");
    emit W.ListVariablen->itemDoubleClicked(W.ListVariablen->currentItem());
    W.BtnFiller->click();
    Waehle(W.ListVariablen, "Filler");
    W.BtnLinks->click();
    EXPECT_EQ(W.Aufbau(), QStringList({"Kundennr", "Filler", "Produkt", "Filler", "Filler"}));
    EXPECT_EQ(W.ListAufbau->currentRow(), 4);
    EXPECT_EQ(W.Variablen().count("Filler"), 1);
    EXPECT_FALSE(W.Variablen().contains("Produkt"));

    // ">" on the second "Filler" removes that very one and adds no "Filler"
    QListWidgetItem *Erster = W.ListAufbau->item(1), *Letzter = W.ListAufbau->item(4);
    W.ListAufbau->setCurrentRow(3);
    W.BtnRechts->click();
    EXPECT_EQ(W.Aufbau(), QStringList({"Kundennr", "Filler", "Produkt", "Filler"}));
    EXPECT_EQ(W.ListAufbau->item(1), Erster);
    EXPECT_EQ(W.ListAufbau->item(3), Letzter);
    EXPECT_EQ(W.Variablen().count("Filler"), 1);
    EXPECT_EQ(W.ListAufbau->currentRow(), 0);
    // ">" on a field puts it back in its sorted place
    W.ListAufbau->setCurrentRow(2);
    emit W.ListAufbau->itemDoubleClicked(W.ListAufbau->currentItem());
    EXPECT_EQ(W.Aufbau(), QStringList({"Kundennr", "Filler", "Filler"}));
    EXPECT_EQ(W.Variablen(), Anfang.mid(0, Anfang.indexOf("Kundennr")) + Anfang.mid(Anfang.indexOf("Kundennr") + 1));
    EXPECT_EQ(W.ListVariablen->currentItem()->text(), "Produkt");
}

TEST_F(FormatAsciiFenster, DraggingColumns)
{
    Station(Gespeichert);
    TFFormatASCII &W = Fenster();
    W.show();
    W.PageControl1->setCurrentWidget(W.TabSpalten);
    // which drops are taken
    EXPECT_TRUE(W.ListAufbauDragOver(W.ListAufbau));
    EXPECT_TRUE(W.ListAufbauDragOver(W.ListVariablen));
    EXPECT_TRUE(W.ListVariablenDragOver(W.ListAufbau));
    EXPECT_FALSE(W.ListVariablenDragOver(W.ListVariablen)) << "a variable onto the variables is refused";
    EXPECT_FALSE(W.ListAufbauDragOver(W.EditDateiName));

    const int Hoehe = W.ListAufbau->sizeHintForRow(0);
    ASSERT_GT(Hoehe, 0);
    // a variable dropped onto the second row of the layout
    Waehle(W.ListVariablen, "Produkt");
    W.ListAufbauDragDrop(W.ListVariablen, Hoehe + Hoehe / 2);
    EXPECT_EQ(W.Aufbau(), QStringList({"Versandscheinnr", "Produkt", "Filler", "Kundennr", "Lieferzeit bis"}));
    EXPECT_EQ(W.ListAufbau->currentRow(), 1);
    EXPECT_FALSE(W.Variablen().contains("Produkt"));
    // reordering within the layout: the last column to the top
    W.ListAufbau->setCurrentRow(4);
    W.ListAufbauDragDrop(W.ListAufbau, 1);
    EXPECT_EQ(W.Aufbau(), QStringList({"Lieferzeit bis", "Versandscheinnr", "Produkt", "Filler", "Kundennr"}));
    // below the last row: appended
    W.ListAufbau->setCurrentRow(0);
    W.ListAufbauDragDrop(W.ListAufbau, Hoehe * 30);
    EXPECT_EQ(W.Aufbau(), QStringList({"Versandscheinnr", "Produkt", "Filler", "Kundennr", "Lieferzeit bis"}));
    // a column dropped onto the variables leaves the layout
    W.ListAufbau->setCurrentRow(1);
    W.ListVariablenDragDrop(W.ListAufbau, 5);
    EXPECT_EQ(W.Aufbau(), QStringList({"Versandscheinnr", "Filler", "Kundennr", "Lieferzeit bis"}));
    EXPECT_TRUE(W.Variablen().contains("Produkt"));
    // a "Filler" dropped there leaves the layout and stays once in the variables
    W.ListAufbau->setCurrentRow(1);
    W.ListVariablenDragDrop(W.ListAufbau, 5);
    EXPECT_EQ(W.Aufbau(), QStringList({"Versandscheinnr", "Kundennr", "Lieferzeit bis"}));
    EXPECT_EQ(W.Variablen().count("Filler"), 1);
}

TEST_F(FormatAsciiFenster, SavingChecksInItsOrder)
{
    struct Fall {
        const char *Name;
        QStringList Spalten;
        QString Trenner;
        bool Auto;
        QString Intervall;
        QString Meldung;
    };
    const QString Intervall = "Sie müssen ein Intervall für den automatischen Import eingeben !";
    const Fall Faelle[] = {
        {"only Kundennr", {"Kundennr"}, "", true, "", "Folgende Spalten müssen unbedingt in der Schnittstelle "
                                                      "stehen:\nVersandscheinnr"},
        {"neither mandatory field", {"Produkt"}, ";", false, "",
         "Folgende Spalten müssen unbedingt in der Schnittstelle stehen:\nVersandscheinnr\nKundennr"},
        {"no separator", {"Kundennr", "Versandscheinnr"}, "", false, "", "Sie müssen ein Trennzeichen angeben !"},
        {"a blank as separator", {"Kundennr", "Versandscheinnr"}, " ", false, "",
         "Sie müssen ein Trennzeichen angeben !"},
        {"interval 0", {"Kundennr", "Versandscheinnr"}, ";", true, "0", Intervall},
        {"interval empty", {"Kundennr", "Versandscheinnr"}, ";", true, "", Intervall},
        {"interval no number", {"Kundennr", "Versandscheinnr"}, ";", true, "x", Intervall},
    };
    for (const Fall &C : Faelle) {
        SCOPED_TRACE(C.Name);
        TFFormatASCII &W = Fenster();
        for (const QString &S : C.Spalten) {
            Waehle(W.ListVariablen, S);
            W.BtnLinks->click();
        }
        W.EditTrennzeichen->setText(C.Trenner);
        W.CBoxAutoImport->setChecked(C.Auto);
        W.EditIntervall->setText(C.Intervall);
        DialogSeam::ClearShown();
        EXPECT_FALSE(W.BtnSpeichernClick());
        EXPECT_EQ(Texte(), QStringList({C.Meldung}));
        EXPECT_FALSE(QFile::exists(IniDateiName)) << "nothing saved";
        EXPECT_FALSE(QFile::exists(LokaleIniDatei));
    }
}

TEST_F(FormatAsciiFenster, SavingWritesBothSectionsAndStaysOpen)
{
    Station({"[Station]", "Nr=7", "", "[Ascii-Import]", "Spalten=1", "Spalte 1=Produkt", "Veraltet=1"});
    SchreibeTestDatei(LokaleIniDatei, "[Konfiguration]\r\nSkalieren=0\r\n");
    TFFormatASCII &W = Fenster();
    W.show();
    EXPECT_EQ(W.EditDateiName->text(), Dir.path() + "/Import.txt") << "the default lies in the data folder";
    DialogSeam::AnswerWith({mrYes});
    W.BtnAlleRechts->click();
    for (const char *S : {"Kundennr", "Versandscheinnr"}) {
        Waehle(W.ListVariablen, S);
        W.BtnLinks->click();
    }
    W.BtnFiller->click();
    W.EditDateiName->setText("/kunde/neu.csv");
    W.EditTrennzeichen->setText(",");
    W.CBoxDatumsformat->setCurrentText("TT.MM.JJ");
    W.CBoxUeberschrift->setChecked(true);
    W.CBoxAutoImport->setChecked(true);
    W.EditIntervall->setText("15");
    W.CBoxAutoScan1->setChecked(true);
    W.CBoxAutoLabel->setChecked(true);
    DialogSeam::ClearShown();
    W.BtnSpeichern->click();
    EXPECT_TRUE(DialogSeam::Shown().isEmpty()) << Texte().join(" | ").toStdString();
    EXPECT_TRUE(W.isVisible()) << "the window stays open";

    const TIniFile Ini(IniDateiName);
    QStringList Abschnitt = Ini.ReadSectionValues("Ascii-Import");
    EXPECT_EQ(Abschnitt, QStringList({"DateiName=/kunde/neu.csv", "Trennzeichen=,", "Datumsformat=TT.MM.JJ",
                                      "Anführungszeichen=0", "Überschrift=1", "Spalten=3", "Spalte 1=Kundennr",
                                      "Spalte 2=Versandscheinnr", "Spalte 3=Filler"}));
    EXPECT_EQ(Ini.ReadString("Station", "Nr", ""), "7");
    const TIniFile Lokal(LokaleIniDatei);
    EXPECT_EQ(Lokal.ReadString("AutoImport", "Aktiv", ""), "1");
    EXPECT_EQ(Lokal.ReadString("AutoImport", "Intervall", ""), "15");
    EXPECT_EQ(Lokal.ReadString("AutoImport", "AutoScan1", ""), "1");
    EXPECT_EQ(Lokal.ReadString("AutoImport", "AutoScan2", ""), "0");
    EXPECT_EQ(Lokal.ReadString("AutoImport", "AutoLabel", ""), "1");
    EXPECT_TRUE(AutoImportAktiv);
    EXPECT_EQ(AutoImportIntervall, 15);
    // the program's layout is the saved one
    EXPECT_EQ(GetAsciiDateiName(), "/kunde/neu.csv");
    EXPECT_EQ(AsciiSpalte[2], 1);
    EXPECT_EQ(AsciiSpalte[1], 2);
    EXPECT_EQ(GetAsciiTrennzeichen(), u',');

    // the automatic import off: an interval that is no number is 5
    W.CBoxAutoImport->setChecked(false);
    W.EditIntervall->setText("x");
    EXPECT_TRUE(W.BtnSpeichernClick());
    EXPECT_FALSE(AutoImportAktiv);
    EXPECT_EQ(AutoImportIntervall, 5);
}

TEST_F(FormatAsciiFenster, EveryBadIntervalIsShownAsTyped)
{
    TFFormatASCII &W = Fenster();
    W.show();
    W.CBoxAutoImport->setChecked(true);
    W.EditIntervall->clear();
    DialogSeam::ClearShown();
    QTest::keyClicks(W.EditIntervall, "-5");
    QTest::keyClick(W.EditIntervall, Qt::Key_Backspace);
    QTest::keyClick(W.EditIntervall, Qt::Key_Backspace);
    QTest::keyClicks(W.EditIntervall, "1a");
    QTest::keyClick(W.EditIntervall, Qt::Key_Backspace);
    QTest::keyClicks(W.EditIntervall, "20");
    EXPECT_EQ(W.EditIntervall->text(), "120");
    const QString M = "Bitte geben Sie einen Wert zwischen 0 und 999 ein";
    // "-", "-5", "-" again, the emptied field, "1a": each change to a bad value
    EXPECT_EQ(Texte(), QStringList({M, M, M, M, M}));
    QTest::keyClicks(W.EditIntervall, "9");
    EXPECT_EQ(W.EditIntervall->text(), "120") << "three characters at most";
}

TEST_F(FormatAsciiFenster, PreviewCutsWithTheWindowsUnsavedValues)
{
    const QString Datei = Dir.filePath("kunde.txt");
    QStringList Zeilen = {"Nr|Kunde|Name"};
    for (int i = 1; i <= 25; ++i)
        Zeilen << QString("%1|\"K|%1\"|Müller %1").arg(i);
    SchreibeTestDatei(Datei, ToCp1252(Zeilen.join("\r\n") + "\r\n"));
    Station(Gespeichert); // saved: "|" with quotes; the window changes both
    TFFormatASCII &W = Fenster();
    W.EditDateiName->setText(Datei);
    W.PageControl1->setCurrentWidget(W.TabVorschau);
    struct Fall {
        const char *Name;
        QString Trenner;
        bool Quote;
        QString Zelle22, Zelle23; // the second file line, columns 2 and 3
    };
    for (const Fall &C : {Fall{"the unsaved separator ;", ";", false, "", ""},
                          Fall{"| without quotes splits the quoted value", "|", false, "´K", "1´"},
                          Fall{"| with quotes", "|", true, "K|1", "Müller 1"},
                          Fall{"an empty separator keeps the reader's", "", true, "", ""}}) {
        SCOPED_TRACE(C.Name);
        W.EditTrennzeichen->setText(C.Trenner);
        W.CBoxAnfuehrungszeichen->setChecked(C.Quote);
        AsciiFeldTrenner = u';';
        AsciiFeldAnfuehrungszeichen = false;
        W.BtnAktualisieren->click();
        EXPECT_EQ(AsciiFeldTrenner, u';');
        EXPECT_FALSE(AsciiFeldAnfuehrungszeichen);
        ASSERT_EQ(W.GridVorschau->rowCount(), 21);
        ASSERT_EQ(W.GridVorschau->columnCount(), 5);
        EXPECT_EQ(W.GridVorschau->item(0, 1)->text(), "Versandscheinnr");
        EXPECT_EQ(W.GridVorschau->item(0, 4)->text(), "Lieferzeit bis");
        EXPECT_EQ(W.GridVorschau->item(20, 0)->text(), "20");
        // the header line is not skipped
        if (C.Trenner == "|") {
            EXPECT_EQ(W.GridVorschau->item(1, 1)->text(), "Nr");
        }
        EXPECT_EQ(W.GridVorschau->item(2, 2)->text(), C.Zelle22);
        EXPECT_EQ(W.GridVorschau->item(2, 3)->text(), C.Zelle23);
        if (C.Trenner == ";") {
            EXPECT_EQ(W.GridVorschau->item(2, 1)->text(), "1|\u00B4K|1\u00B4|Müller 1");
        }
        EXPECT_EQ(W.GridVorschau->item(20, 1)->text().left(2), "19");
    }
    // nothing of it was saved
    EXPECT_EQ(TIniFile(IniDateiName).ReadString("Ascii-Import", "Trennzeichen", ""), "|");

    DialogSeam::ClearShown();
    W.EditDateiName->setText(Dir.filePath("fehlt.txt"));
    W.BtnAktualisieren->click();
    EXPECT_EQ(Texte(), QStringList({"Kann die Datei nicht öffnen !"}));
}

TEST_F(FormatAsciiFenster, ShowFormatAsciiIsTrueAfterEnde)
{
    DialogSeam::SetScript([](QDialog *Dlg, DialogSeam::DialogRecord &) {
        auto *W = qobject_cast<TFFormatASCII *>(Dlg);
        if (!W)
            return int(mrCancel);
        W->BtnEnde->click();
        return W->result();
    });
    AsciiFeldAnfuehrungszeichen = true;
    EXPECT_TRUE(ShowFormatASCII());
    EXPECT_TRUE(AsciiFeldAnfuehrungszeichen) << "put back when the window closes";
    DialogSeam::AnswerWith({mrCancel});
    EXPECT_FALSE(ShowFormatASCII());
    AsciiFeldAnfuehrungszeichen = false;
}

TEST_F(FormatAsciiFenster, TheFileButtonStartsInTheFolderOfTheFileAndTakesTheChoice)
{
    QDir().mkpath(Dir.filePath("kunde"));
    TFFormatASCII &W = Fenster();
    W.EditDateiName->setText(Dir.filePath("kunde/alt.txt"));
    QString Ordner, Filter, Titel;
    int Antwort = mrOk;
    DialogSeam::SetScript([&](QDialog *Dlg, DialogSeam::DialogRecord &R) {
        if (auto *D = qobject_cast<QFileDialog *>(Dlg))
            Ordner = D->directory().absolutePath();
        Titel = R.caption;
        Filter = R.text;
        R.reply = Dir.filePath("kunde/neu.csv");
        return Antwort;
    });
    W.BtnDatei->click();
    EXPECT_EQ(Titel, "Schnittstellendatei");
    EXPECT_EQ(Ordner, QDir(Dir.filePath("kunde")).absolutePath());
    EXPECT_EQ(Filter.split('\n').size(), 3);
    EXPECT_TRUE(Filter.startsWith("Textdateien")) << Filter.toStdString();
    EXPECT_EQ(W.EditDateiName->text(), Dir.filePath("kunde/neu.csv"));
    Antwort = mrCancel;
    W.EditDateiName->setText("x");
    W.BtnDatei->click();
    EXPECT_EQ(W.EditDateiName->text(), "x") << "cancelled: the field stays";
}
