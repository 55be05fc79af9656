// "Formulare": the seven forms as PDFs, the direct debit form blank, with a
// customer and with a customer without bank data, and the window forgetting
// its customers.

#include "KundenFixture.h"
#include "PdfText.h"

#include "masterdata/UFormulare.h"
#include "platform/report/QuickRep.h"

#include <QLineEdit>
#include <QTabWidget>
#include <QTemporaryDir>

namespace {
// Builds paper forms with BaueFormular, exports them to PDF and searches the text read back from
// the file, so that layout and output are tested together. Pdf does this for one form and one
// customer, with -1 for a blank form. The last test turns to the window TFFormulare, which keeps a
// chosen customer for each form that takes one.
class Formulare : public KundenTest {
protected:
    // The file is named after the form's number, so a second call for the same form replaces the
    // first PDF; that does no harm because the text is read before returning. A report of more or
    // less than one page fails here.
    QString Pdf(TFormular F, int FaNr)
    {
        const std::unique_ptr<TQuickRep> Rep = BaueFormular(F, FaNr);
        const QString Datei = Dir.filePath(QString("f%1.pdf").arg(int(F)));
        QString Fehler;
        EXPECT_TRUE(Rep->ExportToPdf(Datei, Fehler)) << Fehler.toStdString();
        const QStringList Seiten = PdfSeiten(Datei);
        EXPECT_EQ(Seiten.size(), 1) << "one page";
        return Seiten.join("\n");
    }
    // The XXXXXX is replaced by random characters, and the directory with its PDFs is removed
    // together with the fixture.
    QTemporaryDir Dir{TestTempRoot() + "/formulare-XXXXXX"};
};
} // namespace

TEST_P(Formulare, EveryFormPrintsItsTexts)
{
    // SettingName is global and appears on the direct debit form. It is put back at the end so
    // that later tests see the old name; failed EXPECTs do not leave the function early.
    const QString AltName = SettingName;
    SettingName = "Kurier Sieben";
    const struct {
        TFormular F;
        QStringList Texte;
    } Faelle[] = {
        {fmPersonalbogen, {"Personalbogen", "Führerschein-Klassen (seit):", "Unterschrift Bewerber(in)", "Bemerkungen:"}},
        {fmAbholmanifest, {"Abholmanifest", "Courier:", "Auftraggeber / Anschrift", "Abholzeiten", "Stück"}},
        {fmKundenerfassung, {"Kundenerfassung", "Kontaktpersonen:", "Besuch zugesagt für:", "Preisliste, etc. zugeschickt am:"}},
        {fmKAnfrage, {"Kundenanfrage", "Absender", "Empfänger", "Frachtbrief-Nummer:", "Niemanden angetroffen (NA)", "Kommentar:"}},
        {fmRDeklaration, {"Rechnungsdeklaration", "Invoice Declaration", "description of goods", "TOTAL",
                          "Conditions of", "Carriage.", "place and date"}},
        {fmPendel, {"Pendelverkehr", "von / nach Zentrale", "Pendelfahrer", "Stückzahl - Mitnahmen für Station",
                    "Empfangsbestätigung Zentrale"}},
        {fmEinzug, {"Einzugsermächtigung", "Ermächtigung zum Einzug", "Lastschrift", "Kurier Sieben",
                    "keine Verpflichtung zur Einlösung.", "Unterschrift des Kontoinhabers"}},
    };
    for (const auto &Fall : Faelle) {
        // Blank forms need no customer row, which is why none is created in this test.
        const QString Text = Pdf(Fall.F, -1);
        for (const QString &T : Fall.Texte)
            EXPECT_TRUE(Text.contains(T)) << int(Fall.F) << " " << T.toStdString() << "\n" << Text.toStdString();
    }
    SettingName = AltName;
}

TEST_P(Formulare, TheDirectDebitFormTakesCustomerAndBank)
{
    Kunde(100, "Meier GmbH", {{"FaName2", "Abteilung 2"}, {"FaAdrStrasse", "Weg 1"}, {"BLZ", 10010010},
                              {"BankKonto", "4711"}});
    // Code 0 and an empty account count as missing, so neither a "0" nor an empty gap may replace
    // the lines to write on.
    Kunde(101, "Ohne Bank", {{"BLZ", 0}, {"BankKonto", ""}});
    // The customer stores just the bank code; the name "Postbank" has to be looked up here.
    Zeile("BLZ", {{"BLZ", 10010010}, {"Bank", "Postbank"}});
    const QString Leer = Pdf(fmEinzug, -1);
    EXPECT_GE(Leer.count("________"), 3) << "blank lines for bank, account and code";
    const QString Mit = Pdf(fmEinzug, 100);
    for (const char *T : {"Meier GmbH", "Abteilung 2", "Weg 1", "D - 10115 Berlin", "Postbank", "4711", "10010010"})
        EXPECT_TRUE(Mit.contains(T)) << T;
    const QString Ohne = Pdf(fmEinzug, 101);
    EXPECT_TRUE(Ohne.contains("Ohne Bank"));
    EXPECT_GE(Ohne.count("________"), 3) << "empty bank data keep their blanks";
    // the inquiry and the declaration take the customer as sender
    EXPECT_TRUE(Pdf(fmKAnfrage, 100).contains("Meier GmbH"));
    EXPECT_TRUE(Pdf(fmRDeklaration, 100).contains("D - 10115 Berlin"));
}

TEST_P(Formulare, TheWindowForgetsItsCustomers)
{
    Kunde(100, "Meier");
    TFFormulare F;
    F.FormShow();
    EXPECT_EQ(F.Seiten->currentIndex(), int(fmPersonalbogen));
    EXPECT_FALSE(F.Seiten->isTabVisible(fmCityLetter));
    // Answers the customer choice with "100" and OK, as if the number had been typed.
    Antworten({MitText(mrOk, "100")});
    F.BtnKundeClick(fmEinzug);
    EXPECT_EQ(F.Kunde[fmEinzug], 100);
    EXPECT_EQ(F.EditKunde[fmEinzug]->text(), QString("Meier"));
    // The pointer is null for a form without a customer, so code going through EditKunde has to
    // check it.
    EXPECT_FALSE(F.EditKunde[fmPersonalbogen]) << "blank forms take no customer";
    // Showing the same window again must reset the number to -1 as well as the name, or the next
    // print would silently use customer 100.
    F.FormShow();
    EXPECT_EQ(F.Kunde[fmEinzug], -1);
    EXPECT_TRUE(F.EditKunde[fmEinzug]->text().isEmpty());
}

INSTANTIATE_DB_TEST_SUITE(Formulare);
