// "Kundenverwaltung": a new customer on an empty table, taken numbers before
// and while saving, station accounts, the customer-module question, leaving
// a changed row, a stored text longer than its field, positioning, trades,
// and the document folder.

#include "KundenFixture.h"
#include "TestVerbindung.h"

#include "base/NV_Datum.h"
#include "base/Panel.h"
#include "masterdata/KundenOrdner.h"
#include "masterdata/UKunden.h"
#include "masterdata/UKundenWahl.h"
#include "masterdata/UNeu.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QUrl>

namespace {

class UrlFaenger : public QObject {
    Q_OBJECT
public:
    QList<QUrl> Urls;
public slots:
    void Oeffne(const QUrl &U) { Urls << U; }
};

// Adds a fixed clock and a cleared AktKundenNr to the fixture. Both are global, so TearDown resets
// them as well, before the base class takes its own state down.
class Kunden : public KundenTest {
protected:
    void SetUp() override
    {
        KundenTest::SetUp();
        // The window reads this number to find its first row and writes the shown customer back in
        // FormClose; a leftover value would make the next test start on another row.
        AktKundenNr = 0;
        SetzeUhr(QDateTime(QDate(2025, 3, 4), QTime(9, 0)));
    }
    void TearDown() override
    {
        SetzeUhr(QDateTime());
        AktKundenNr = 0;
        KundenTest::TearDown();
    }
};

} // namespace

TEST_P(Kunden, AnEmptyTableStartsANewCustomerAtOnce)
{
    // Must be set before FormShow, because on an empty table the number dialog already opens in
    // there. The proposal 100 is the KundenNrVon of the fixture.
    Antworten({MitText(mrOk, "100")});
    TFKunden F;
    F.FormShow();
    EXPECT_EQ(Texte, QStringList{"100"}) << "the proposal in \"Kundennummer eingeben\"";
    ASSERT_TRUE(F.NeuerKunde());
    EXPECT_EQ(F.LabelFaNr->text(), QString("100"));
    // The counter includes the new row although it is not saved yet.
    EXPECT_EQ(F.PanelZaehler->Caption(), QString("1/1"));
    F.EditFaName->setText("Neu GmbH");
    F.BtnSpeichernClick();
    EXPECT_FALSE(F.NeuerKunde());
    // Reads the row with a query of its own, so the checks see what reached the database and not
    // what the window holds.
    TQuery Q;
    Q.SetDatabaseName(Dm->DatabaseTWName);
    Q.SQL().Add("SELECT * FROM Firmen WHERE FaNr = 100");
    Q.Open();
    ASSERT_FALSE(Q.IsEmpty());
    auto I = [&](const char *F) { return Q.FieldByName(F).AsInteger(); };
    EXPECT_EQ(Q.FieldByName("FaName").AsString(), QString("Neu GmbH"));
    EXPECT_EQ(Q.FieldByName("ErfasstDat").AsDate(), QDate(2025, 3, 4));
    EXPECT_EQ(Q.FieldByName("FaAdrLand").AsString(), QString("D"));
    // Values a new customer gets without anyone touching the fields. The first entry is written as
    // std::pair to fix the element type; the others are plain braces converted to it.
    for (const auto &[Spalte, Wert] : {std::pair{"ZahlArt", 2}, {"RechArtNr", StandardRechnungsart}, {"SteuerKtoNr", 1},
                                       {"Porto1", 1}, {"Benzin", 1}, {"Waehrung", 1}, {"Status", 1}, {"FaAbhol1", 0},
                                       {"FaAdrRech", 0}, {"Aquisiteur", 0}})
        EXPECT_EQ(I(Spalte), Wert) << Spalte;
    EXPECT_TRUE(Q.FieldByName("Prov_Bis").IsNull());
    EXPECT_EQ(F.PanelZaehler->Caption(), QString("1/1"));
    F.FormClose();
    EXPECT_EQ(AktKundenNr, 100);
}

TEST_P(Kunden, TakenNumbersAreNamedAndNothingIsLost)
{
    Kunde(100, "Meier");
    AktKundenNr = 100;
    TFKunden F;
    F.FormShow();
    // the proposal 101, typed 100 is taken: the dialog comes again with it
    Antworten({MitText(mrOk, "100"), Mit(mrOk), MitText(mrOk, "101")});
    F.BtnNeuClick();
    EXPECT_EQ(Texte, (QStringList{"101", "Die Nummer 100 ist bereits vergeben !\n(Meier)", "100"}));
    ASSERT_TRUE(F.NeuerKunde());
    EXPECT_EQ(F.PanelZaehler->Caption(), QString("2/2"));
    // another workstation takes 101 before "&Speichern": said so, the new row stays
    ExecEinmal(Db->Params(), "INSERT INTO Firmen (FaNr, FaName) VALUES (101, 'Schneller')");
    F.EditFaName->setText("Langsam");
    Antworten({Mit(mrOk)});
    F.BtnSpeichernClick();
    EXPECT_EQ(Texte, QStringList{"Die Nummer 101 ist bereits vergeben !"});
    EXPECT_TRUE(F.NeuerKunde());
    // Still in insert state, so the typed row can be saved later under another number.
    EXPECT_EQ(F.Tabelle.State(), dsInsert);
    EXPECT_EQ(F.EditFaName->text(), QString("Langsam"));
    EXPECT_EQ(Scalar("SELECT FaName FROM Firmen WHERE FaNr = 101").toString(), QString("Schneller"));
    F.FormClose();
}

TEST_P(Kunden, StationAccountsAreGreyAndAtABranchTheirSatellitesLocked)
{
    Kunde(99007, "Station Dresden");
    AktKundenNr = 99007;
    TFKunden F;
    F.FormShow();
    EXPECT_EQ(F.ModusFarbe(), QColor(128, 128, 128));
    // The account is grey already, but the station is no branch yet, so the satellites stay open.
    // Both conditions are needed for the lock.
    EXPECT_TRUE(F.BtnKontakte->isEnabled());
    SetReplStation(3, 'S', 7, 0);
    ASSERT_TRUE(IsReplAussenstelle());
    // The station changed while the window was open; showing the row again is what makes the
    // buttons follow.
    F.ZeigeZeile();
    for (QPushButton *B : {F.BtnAnfahrt, F.BtnRgAdresse, F.BtnKontakte, F.BtnDebitorenkonto, F.BtnEmpfaenger,
                           F.BtnKontodaten, F.BtnRabatte, F.BtnAkquisiteur})
        EXPECT_FALSE(B->isEnabled()) << B->text().toStdString();
    EXPECT_TRUE(F.BtnAbhol1->isEnabled());
    F.FormClose();
}

TEST_P(Kunden, SavingAsksAboutTheCustomerModules)
{
    Kunde(100, "Meier");
    // Three equal rows give the "3-mal" of the question. The row of customer 101 below has to keep
    // its name.
    for (int i = 0; i < 3; ++i)
        Zeile("KdModSettings", {{"SubFaNr", 100}, {"Name1", "alt"}});
    Zeile("KdModSettings", {{"SubFaNr", 101}, {"Name1", "fremd"}});
    AktKundenNr = 100;
    TFKunden F;
    F.FormShow();
    F.EditFaName->setText("Meier & Co");
    Antworten({Mit(mrYes)});
    F.BtnSpeichernClick();
    EXPECT_EQ(Texte, QStringList{"Dieser Kunde ist 3-mal bei den Kundenmodulen gelistet.\nMöchten Sie diese Änderung "
                                 "jetzt auch im Kundenmodul durchführen ?"});
    // Berlin comes from the address Kunde fills in. The module rows were created without a town,
    // so this shows that the address is carried over along with the name.
    EXPECT_EQ(Anzahl("KdModSettings", "Name1 = 'Meier & Co' AND Ort = 'Berlin'"), 3);
    EXPECT_EQ(Anzahl("KdModSettings", "Name1 = 'fremd'"), 1);
    F.FormClose();
}

TEST_P(Kunden, MovingAsksOnlyAfterAChangeAndAnEmptyNameIsDiscarded)
{
    // The text has exactly 45 characters, while the edit field shows the first 30. Writing the
    // field back unchanged would cut the street, which the save below must not do.
    const QString Strasse = QString("Lange Strasse mit vielen Worten und Nummer 45").left(45);
    Kunde(100, "Meier", {{"FaAdrStrasse", Strasse}, {"FaTelefon", "030 1"}});
    Kunde(200, "Schulze");
    Kunde(300, "Zeller");
    AktKundenNr = 200;
    TFKunden F;
    F.FormShow();
    EXPECT_EQ(F.PanelZaehler->Caption(), QString("2/3"));
    Antworten({});
    F.Bewege(-1);
    EXPECT_TRUE(Texte.isEmpty()) << "no change, no question";
    EXPECT_EQ(F.EditStrasse->text(), Strasse.left(30));
    EXPECT_EQ(F.PanelZaehler->Caption(), QString("1/3"));
    // another field changed: the long street stays whole
    F.EditTelefon->setText("030 2");
    F.BtnSpeichernClick();
    EXPECT_EQ(Scalar("SELECT FaAdrStrasse FROM Firmen WHERE FaNr = 100").toString(), Strasse);
    EXPECT_EQ(Scalar("SELECT FaTelefon FROM Firmen WHERE FaNr = 100").toString(), QString("030 2"));
    // an empty name: the name message, then the change is gone
    F.EditFaName->clear();
    // Yes leads to the save, which fails on the empty name and shows the second message. The move
    // still goes ahead to customer 200, and the stored name stays Meier.
    Antworten({Mit(mrYes), Mit(mrOk)});
    F.Bewege(1);
    EXPECT_EQ(Texte, (QStringList{"Wollen Sie die Änderungen speichern ?", "Sie müssen wenigstens einen Namen eingeben !"}));
    EXPECT_EQ(Scalar("SELECT FaName FROM Firmen WHERE FaNr = 100").toString(), QString("Meier"));
    EXPECT_EQ(F.LabelFaNr->text(), QString("200"));
    // "&Abbrechen" without a name asks nothing and keeps what was typed
    F.EditStrasse->setText("Neuer Weg 2");
    F.EditFaName->clear();
    Antworten({});
    F.BtnAbbrechenClick();
    EXPECT_TRUE(Texte.isEmpty());
    EXPECT_EQ(F.EditStrasse->text(), QString("Neuer Weg 2"));
    EXPECT_EQ(F.EditFaName->text(), QString());
    EXPECT_TRUE(F.Geaendert());
    // Unlike "&Abbrechen" with an empty name, this really drops the typed values and brings back
    // those of the row.
    F.Verwerfe();
    EXPECT_EQ(F.EditFaName->text(), QString("Schulze"));
    // a customer that is missing: the last row
    AktKundenNr = 250;
    F.Positioniere();
    EXPECT_EQ(F.PanelZaehler->Caption(), QString("3/3"));
    F.FormClose();
    // Closing writes the number of the row shown, so the missing 250 is replaced.
    EXPECT_EQ(AktKundenNr, 300);
}

TEST_P(Kunden, TradesAreAddedAndRenamedByNumber)
{
    Kunde(100, "Meier", {{"BrancheNr", 5}});
    Zeile("Branchen", {{"BrancheNr", 5}, {"Branche", "Handel"}});
    Zeile("Branchen", {{"BrancheNr", 2}, {"Branche", "Bau"}});
    AktKundenNr = 100;
    TFKunden F;
    F.FormShow();
    EXPECT_EQ(F.ComboBranche->currentText(), QString("Handel"));
    // Builds an answer that types into the TFNeu window. The text is captured by value because the
    // answer runs long after Tippe has returned.
    auto Tippe = [](const QString &Text) {
        return [Text](QDialog *D, DialogSeam::DialogRecord &) {
            qobject_cast<TFNeu *>(D)->EditText->setText(Text);
            return int(mrOk);
        };
    };
    Antworten({Tippe("Logistik")});
    F.BtnBrancheNeuClick();
    // The number is the highest one plus one: 5 and 2 are taken, so 6, although 2 was stored last
    // and there are just two rows.
    EXPECT_EQ(Scalar("SELECT Branche FROM Branchen WHERE BrancheNr = 6").toString(), QString("Logistik"));
    Antworten({Tippe("Großhandel")});
    // Works on the trade selected in the list. It is still 5, so adding Logistik before has not
    // moved the selection.
    F.BtnBrancheAendernClick();
    EXPECT_EQ(Scalar("SELECT Branche FROM Branchen WHERE BrancheNr = 5").toString(), QString("Großhandel"));
    EXPECT_EQ(F.ComboBranche->currentText(), QString("Großhandel"));
    // The customer refers to its trade by number, so renaming the trade leaves the customer row
    // unchanged.
    EXPECT_FALSE(F.Geaendert());
    F.FormClose();
}

TEST_P(Kunden, TheLastOrder)
{
    Kunde(100, "Meier");
    AktKundenNr = 100;
    TFKunden F;
    F.FormShow();
    // One answer for two messages: the second falls back to mrCancel, which makes no difference
    // for a plain notice. As Antworten is not called again, Texte collects both texts.
    Antworten({Mit(mrOk)});
    F.BtnLetzterAuftragClick();
    Zeile("Vorgang", {{"AuftrNr", "1"}, {"FaNr", 100}, {"AuftrDat", QDateTime(QDate(2025, 2, 1), QTime(0, 0))}});
    // The later of the two dates, 9 February, is the one the second message must name.
    Zeile("Vorgang", {{"AuftrNr", "2"}, {"FaNr", 100}, {"AuftrDat", QDateTime(QDate(2025, 2, 9), QTime(0, 0))}});
    F.BtnLetzterAuftragClick();
    EXPECT_EQ(Texte, (QStringList{"Der Kunde hat noch keinen Auftrag erteilt!", "Letzter Auftrag: 09.02.2025"}));
    F.FormClose();
}

// Folder names need no database, so these are plain tests. In the cases "*" turns into "°", while
// ">", "/", "?", "|" and "\" turn into "_". The number is padded to five digits, 7 giving 00007,
// and a longer one such as 123456 stays whole.
TEST(KundenOrdner, NamesAndEndings)
{
    struct {
        const char *Name;
        int Nr;
        const char *Ordner;
    } Faelle[] = {{"Meier*Sohn>Co", 7, "Meier°Sohn_Co [00007]"},
                  {"Gross", 123456, "Gross [123456]"},
                  {"A/B Bau", 8, "A_B Bau [00008]"},
                  {"Wer?|Wo\\", 42, "Wer__Wo_ [00042]"}};
    for (const auto &F : Faelle)
        EXPECT_EQ(KundenOrdnerName(QString::fromUtf8(F.Name), F.Nr), QString::fromUtf8(F.Ordner)) << F.Name;
}

TEST(KundenOrdner, ARenamedCustomerFindsItsFolderAndItOpensInTheFileManager)
{
    QTemporaryDir Wurzel;
    UrlFaenger Faenger;
    QDesktopServices::setUrlHandler("file", &Faenger, "Oeffne");
    // In order: Yes to creating the folder, OK to the notice that it exists, Yes to renaming it.
    // After that the list is empty and the last message gets mrCancel.
    QList<int> Antworten{mrYes, mrOk, mrYes};
    QStringList Texte;
    DialogSeam::SetScript([&](QDialog *, DialogSeam::DialogRecord &R) {
        Texte << R.text;
        return Antworten.isEmpty() ? int(mrCancel) : Antworten.takeFirst();
    });
    // none yet: created on request
    ZeigeKundenOrdner(Wurzel.path(), "Meier*Sohn>Co", 7);
    EXPECT_TRUE(QDir(Wurzel.filePath(QString::fromUtf8("Meier°Sohn_Co [00007]"))).exists());
    ASSERT_EQ(Texte.size(), 2);
    EXPECT_TRUE(Texte[0].startsWith("Für diesen Kunden existiert noch kein persönlicher Ordner."));
    EXPECT_EQ(Texte[1], QString("Der Ordner wurde angelegt und kann nun gefüllt werden."));
    // Creating the folder does not open it; the first URL arrives after the renaming.
    EXPECT_TRUE(Faenger.Urls.isEmpty());
    // renamed customer: the folder of its number, renamed on Yes and opened
    QDir(Wurzel.path()).mkdir("Anderer [00008]");
    ZeigeKundenOrdner(Wurzel.path(), "Meier und Sohn", 7);
    ASSERT_EQ(Texte.size(), 3);
    EXPECT_TRUE(Texte[2].contains(QString::fromUtf8("Meier°Sohn_Co [00007]")));
    EXPECT_TRUE(Texte[2].endsWith("Soll ich diese Änderung jetzt vornehmen ?"));
    const QString Neu = Wurzel.filePath("Meier und Sohn [00007]");
    EXPECT_TRUE(QDir(Neu).exists());
    ASSERT_EQ(Faenger.Urls.size(), 1);
    // The opened folder carries the new name, so the renaming comes before the opening.
    EXPECT_EQ(Faenger.Urls[0], QUrl::fromLocalFile(Neu));
    // without a root folder
    ZeigeKundenOrdner(QString(), "Meier", 7);
    EXPECT_EQ(Texte.last(), QString("Sie müssen zuerst einen gültigen Eintrag in die INI-Datei schreiben !"));
    // The handler points to Faenger and the script refers to local lists. Both have to be taken
    // out before these go out of scope, or later tests would call into dead objects.
    QDesktopServices::unsetUrlHandler("file");
    DialogSeam::SetScript(nullptr);
}

INSTANTIATE_DB_TEST_SUITE(Kunden);

#include "KundenFensterTest.moc"
