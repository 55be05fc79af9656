// The replication partners window "Grundeinstellungen Replikation" on SQLite
// and MariaDB, through the dialog seam.

#include "TestDb.h"
#include "data/Globals.h"
#include "data/exchange/ReplStempel.h"
#include "exchange/replication/ReplDienste.h"
#include "exchange/replication/UEditSubDB.h"
#include "platform/controls/NumField.h"
#include "platform/dialogs/DialogSeam.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

QVariantMap Partner(int SortId, int StationsId, int SubId, const QString &Typ, const QString &Name, int PLZIndex = 0)
{
    return {{"SortId", SortId}, {"StationsId", StationsId}, {"SubId", SubId}, {"StatTyp", Typ}, {"Name1", Name},
            {"Land", "D"},      {"KdNrVon", 1000},          {"KdNrBis", 5000}, {"PLZIndex", PLZIndex},
            {"RasPasswort", "ras-geheim"}, {"FtpPasswort", "ftp-geheim"}, {"ReplId", 0}, {"SubModId", SubId}};
}

} // namespace

class EditSubDBTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        for (const QString &s : SchemaStatements({"SubDB", "Station", "PLZStat"}))
            Exec(s);
        FAlt = {OptDataTransfer, CallCenterAktiv};
        FStatus = AktMaStatus;
        FKundenNrVon = KundenNrVon;
        OptDataTransfer = true;
        EigeneStatNr = 7;
        AktMaStatus = 5;
        KundenNrVon = 1000;
        ResetReplStation();
        Dm->LandKennListe = {"A", "D", "F"};
        Zeile("SubDB", Partner(1, 7, 0, "F", "Zentrale"));
        Zeile("SubDB", Partner(2, 7, 3, "S", "Sub Drei", 12));
        Zeile("Station", {{"StatNr", 44}, {"StatName", "Station Vierundvierzig"}, {"StatStatLeiter", "Frau Leiter"},
                          {"StatStrasse", "Hauptstr. 1"}, {"StatLand", "A"}, {"StatPLZ", "1010"}, {"StatOrt", "Wien"},
                          {"StatTelefon", "01-1"}, {"StatFax", "01-2"}});
        Dm->LoadSubDBListe();
    }
    void TearDown() override
    {
        OptDataTransfer = FAlt.first;
        CallCenterAktiv = FAlt.second;
        AktMaStatus = FStatus;
        KundenNrVon = FKundenNrVon;
        ResetReplStation();
        ReplDienste = {};
        DbTest::TearDown();
    }
    // The texts of the message boxes shown since the last call.
    QStringList Meldungen()
    {
        QStringList L;
        for (const auto &R : DialogSeam::Shown())
            L << QString(R.text).replace("\n", "\r\n"); // the seam shows line breaks as "\n"
        DialogSeam::ClearShown();
        return L;
    }
    std::pair<bool, bool> FAlt;
    int FStatus = 0, FKundenNrVon = 1;
};

TEST_P(EditSubDBTest, LoadsTheFirstEntryAndHidesPasswords)
{
    TFEditSubDB F;
    ASSERT_EQ(F.CBSubDB->count(), 2);
    EXPECT_EQ(F.CBSubDB->itemText(1), "Sub Drei (Sub 3)");
    F.FormShow();
    EXPECT_EQ(F.EdName1->text(), "Zentrale");
    EXPECT_EQ(F.CBStatTyp->currentText(), "Franchise Center");
    // a franchise centre has no dial-up panel
    EXPECT_TRUE(F.PanelRasFtp->isHidden());
    EXPECT_FALSE(F.laKeineRas->isHidden());
    F.CBSubDBChange(1);
    EXPECT_EQ(F.EdSubId->AsInteger(), 3);
    EXPECT_EQ(F.EdPLZIndex->text(), "12");
    EXPECT_FALSE(F.PanelRasFtp->isHidden());
    EXPECT_TRUE(F.EdRasPasswort->text().isEmpty());
    EXPECT_TRUE(F.EdFtpPasswort->text().isEmpty());
    EXPECT_FALSE(F.IstGeaendert());

    // saving without typing a password keeps both; a typed one replaces it
    F.EdName2->setText("Filiale");
    F.EdFtpPasswort->setText("neu");
    EXPECT_TRUE(F.IstGeaendert());
    EXPECT_TRUE(F.SpeichereSubDB());
    EXPECT_EQ(Scalar("SELECT RasPasswort FROM SubDB WHERE SubId = 3").toString(), "ras-geheim");
    EXPECT_EQ(Scalar("SELECT FtpPasswort FROM SubDB WHERE SubId = 3").toString(), "neu");
    EXPECT_EQ(Scalar("SELECT Name2 FROM SubDB WHERE SubId = 3").toString(), "Filiale");
    EXPECT_EQ(Scalar("SELECT ReplId FROM SubDB WHERE SubId = 3").toInt(), 2);
    EXPECT_EQ(Scalar("SELECT SubModId FROM SubDB WHERE SubId = 3").toInt(), 3);
    for (const QString &t : Meldungen())
        EXPECT_FALSE(t.contains("geheim") || t.contains("neu"));
    EXPECT_TRUE(F.EdFtpPasswort->text().isEmpty());
}

TEST_P(EditSubDBTest, SaveChecksAsATable)
{
    struct Fall {
        const char *Name;
        std::function<void(TFEditSubDB &)> Aendern;
        QString Meldung;            // the first message expected; empty: saved without one
        bool Ergebnis;
        QString Pruefung;           // a statement whose first value is expected
        QVariant Wert;
    };
    const QList<Fall> Faelle{
        {"new row of an existing pair",
         [](TFEditSubDB &F) { F.BtnNeuClick(); F.EdStationsId->SetAsInteger(7); F.EdSubId->SetAsInteger(3);
                              F.EdKdNrVon->SetAsInteger(1000); },
         "Den Datensatz mit diesen Werten für Station und Sub-ID gibt es schon  !", false,
         "SELECT COUNT(*) FROM SubDB", 2},
        {"changed Sub-ID inserts a new row, the old stays",
         [](TFEditSubDB &F) { F.CBSubDBChange(1); F.EdSubId->SetAsInteger(5); F.EdPLZIndex->clear(); },
         "", true, "SELECT COUNT(*) FROM SubDB WHERE SubId IN (3, 5)", 2},
        {"insert on a taken order takes the next",
         [](TFEditSubDB &F) { F.BtnNeuClick(); F.EdSortId->SetAsInteger(1); F.EdSubId->SetAsInteger(9);
                              F.EdName1->setText("Neu \"neun\""); F.CBStatTyp->setCurrentIndex(4); },
         "", true, "SELECT SortId FROM SubDB WHERE SubId = 9", 3},
        {"update on a taken order is refused",
         [](TFEditSubDB &F) { F.CBSubDBChange(1); F.EdSortId->SetAsInteger(1); },
         "Für diese Sort-ID gibt es schon einen Datensatz !", false, "SELECT SortId FROM SubDB WHERE SubId = 3", 2},
        {"postcode index of another row of the station",
         [](TFEditSubDB &F) { F.CBSubDBChange(0); F.EdPLZIndex->setText("12"); },
         "Der PLZ-Index ist schon vergeben !", false, "SELECT PLZIndex FROM SubDB WHERE SubId = 0", 0},
        {"the same index at another station",
         [](TFEditSubDB &F) { F.BtnNeuClick(); F.EdStationsId->SetAsInteger(8); F.EdSubId->SetAsInteger(4);
                              F.EdPLZIndex->setText("12"); },
         "", true, "SELECT PLZIndex FROM SubDB WHERE StationsId = 8", 12},
        {"own row below the customer minimum",
         [](TFEditSubDB &F) { KundenNrVon = 12000; F.CBSubDBChange(0); F.EdKdNrVon->SetAsInteger(500); },
         "Der Mindestwert für den Nummerkreis bei Kunden\r\nliegt bei 12.000 !\r\n\r\n"
         "Für einen niedrigeren Startwert muß Ihre Systemkonfiguration geändert werden.",
         false, "SELECT KdNrVon FROM SubDB WHERE SubId = 0", 1000},
        {"another sub's row is not held to the minimum",
         [](TFEditSubDB &F) { KundenNrVon = 12000; F.CBSubDBChange(1); F.EdKdNrVon->SetAsInteger(500); },
         "", true, "SELECT KdNrVon FROM SubDB WHERE SubId = 3", 500},
        {"below rights level 5 nothing is saved",
         [](TFEditSubDB &F) { AktMaStatus = 4; F.CBSubDBChange(1); F.EdName2->setText("x"); },
         "Sie haben nicht die erforderliche Berechtigung !", false, "SELECT COUNT(*) FROM SubDB WHERE Name2 = 'x'", 0},
        {"no station type is stored as a question mark",
         [](TFEditSubDB &F) { F.BtnNeuClick(); F.EdSubId->SetAsInteger(6); F.CBStatTyp->setCurrentIndex(-1); },
         "", true, "SELECT StatTyp FROM SubDB WHERE SubId = 6", "?"},
    };
    for (const Fall &f : Faelle) {
        SCOPED_TRACE(f.Name);
        Exec("DELETE FROM SubDB");
        Zeile("SubDB", Partner(1, 7, 0, "F", "Zentrale"));
        Zeile("SubDB", Partner(2, 7, 3, "S", "Sub Drei", 12));
        Dm->LoadSubDBListe();
        AktMaStatus = 5;
        KundenNrVon = 1000;
        TFEditSubDB F;
        DialogSeam::ClearShown();
        f.Aendern(F);
        EXPECT_EQ(F.SpeichereSubDB(), f.Ergebnis);
        const QStringList M = Meldungen();
        if (f.Meldung.isEmpty())
            EXPECT_TRUE(M.isEmpty()) << M.join("|").toStdString();
        else
            EXPECT_TRUE(!M.isEmpty() && M.first() == f.Meldung) << M.join("|").toStdString();
        EXPECT_EQ(Scalar(f.Pruefung).toString(), f.Wert.toString());
    }
    EXPECT_EQ(Scalar("SELECT Name1 FROM SubDB WHERE SubId = 0").toString(), "Zentrale");
}

TEST_P(EditSubDBTest, FieldExitsAsATable)
{
    TFEditSubDB F;
    // number ranges: each message once, both together on one box
    struct Bereich { int Von, Bis; QString Meldung; };
    const QString Ungueltig = "Der Nummernkreis für Kunden ist ungültig.";
    const QString Grenze = "Der Nummernkreis für Kunden darf die Grenze von 99000 nicht überschreiten.";
    for (const Bereich &b : {Bereich{500, 100, Ungueltig}, Bereich{500, 0, ""}, Bereich{98999, 0, ""},
                             Bereich{99000, 0, Grenze}, Bereich{99500, 99100, Ungueltig + "\r\n" + Grenze}}) {
        F.EdKdNrVon->SetAsInteger(b.Von);
        F.EdKdNrBis->SetAsInteger(b.Bis);
        DialogSeam::ClearShown();
        F.NummernkreisExit(F.EdKdNrBis);
        const QStringList M = Meldungen();
        EXPECT_EQ(M.isEmpty() ? QString() : M.first(), b.Meldung) << b.Von << " " << b.Bis;
    }
    F.EdEmpfNrVon->SetAsInteger(500);
    F.EdEmpfNrBis->SetAsInteger(100);
    F.NummernkreisExit(F.EdEmpfNrVon);
    EXPECT_EQ(Meldungen(), QStringList{"Der Nummernkreis für Empfänger ist ungültig."});

    // postcode index: empty and 0 stay empty, a text is refused
    for (const char *Text : {"", "0", "12a"}) {
        F.EdPLZIndex->setText(Text);
        F.EdPLZIndexExit();
        const QStringList M = Meldungen();
        if (QString(Text) == "12a")
            EXPECT_EQ(M, QStringList{"Sie müssen einen gültigen PLZ-Index eingeben\r\noder das Feld komplett leeren !"});
        else
            EXPECT_TRUE(M.isEmpty() && F.EdPLZIndex->text().isEmpty()) << Text;
    }

    // Sub-ID of an existing station fills only the empty fields
    F.ClearFelder();
    F.EdName1->setText("Getippt");
    F.CBLand->setEditText("");
    F.EdSubId->SetAsInteger(44);
    F.EdSubIdExit();
    EXPECT_EQ(F.EdName1->text(), "Getippt");
    EXPECT_EQ(F.EdName2->text(), "Frau Leiter");
    EXPECT_EQ(F.EdAdr->text(), "Hauptstr. 1");
    EXPECT_EQ(F.CBLand->currentText(), "A");
    EXPECT_EQ(F.EdOrt->text(), "Wien");
    EXPECT_TRUE(Meldungen().isEmpty());
    // an unknown station asks
    F.EdSubId->SetAsInteger(45);
    DialogSeam::AnswerWith({7});
    F.EdSubIdExit();
    EXPECT_EQ(Meldungen(), QStringList{"Der Eintrag 'Sub-ID' enthält keine gültige Station.\r\n"
                                       "Möchten Sie den Eintrag jetzt ändern ?"});

    // an unknown postcode asks; No clears it in Germany, the choice fills postcode and place
    F.CBLand->setEditText("D");
    F.EdPLZ->setText("99999");
    DialogSeam::AnswerWith({7});
    F.EdPLZExit();
    EXPECT_EQ(Meldungen(), QStringList{"Die PLZ \"D-99999\" existiert nicht.\r\nWollen sie eine andere PLZ wählen?"});
    EXPECT_TRUE(F.EdPLZ->text().isEmpty());
    ReplDienste.PlzOrtWahl = [](const QColor &, const QString &Land, const QString &, QString &Ort, QString &Plz) {
        Ort = "Köln";
        Plz = "50667";
        return Land == "D";
    };
    F.EdPLZ->setText("99999");
    DialogSeam::AnswerWith({6});
    F.EdPLZExit();
    EXPECT_EQ(F.EdPLZ->text(), "50667");
    EXPECT_EQ(F.EdOrt->text(), "Köln");
    Zeile("PLZStat", {{"Land", "D"}, {"PLZ", 50667}, {"Ort", "Köln"}, {"Station", 7}});
    F.EdOrt->setText("Falsch");
    DialogSeam::ClearShown();
    F.EdPLZExit();
    EXPECT_EQ(F.EdOrt->text(), "Köln");
    EXPECT_TRUE(Meldungen().isEmpty());

    // the folder buttons take the chosen folder
    ReplDienste.Verzeichniswahl = [](QString &Pfad, const QString &Titel) {
        Pfad = Titel == "Export-Verzeichnis" ? "/daten/export" : "/daten/import";
        return true;
    };
    F.BtnExportPfadClick();
    F.BtnImportPfadClick();
    EXPECT_EQ(F.EdExportPfad->text(), "/daten/export");
    EXPECT_EQ(F.EdImportPfad->text(), "/daten/import");
}

TEST_P(EditSubDBTest, AskingBeforeChangesAreDropped)
{
    TFEditSubDB F;
    F.FormShow();
    EXPECT_TRUE(F.FrageSpeichern()); // nothing changed: no question
    EXPECT_TRUE(Meldungen().isEmpty());
    F.EdName2->setText("Neu");
    DialogSeam::AnswerWith({2}); // Cancel
    EXPECT_FALSE(F.FrageSpeichern());
    EXPECT_EQ(Meldungen(), QStringList{"Möchten Sie die Änderungen jetzt speichern ?"});
    DialogSeam::AnswerWith({7}); // No: dropped
    EXPECT_TRUE(F.FrageSpeichern());
    EXPECT_TRUE(Scalar("SELECT Name2 FROM SubDB WHERE SubId = 0").isNull());
    DialogSeam::AnswerWith({6}); // Yes: saved
    EXPECT_TRUE(F.FrageSpeichern());
    EXPECT_EQ(Scalar("SELECT Name2 FROM SubDB WHERE SubId = 0").toString(), "Neu");
    // "&Neu" starts a row with the next order number
    DialogSeam::ClearShown();
    F.BtnNeuClick();
    EXPECT_TRUE(F.NeuerSatz());
    EXPECT_EQ(F.EdSortId->AsInteger(), 3);
    EXPECT_EQ(F.EdStationsId->AsInteger(), 7);
    EXPECT_EQ(F.CBLand->currentText(), "D");
}

TEST_P(EditSubDBTest, ABranchEditsOnlyItsAddress)
{
    SetReplStation(3, 'S', 7, 12); // the running database is sub 3
    TFEditSubDB F;
    EXPECT_TRUE(F.BtnNeu->isHidden());
    for (QLineEdit *E : {static_cast<QLineEdit *>(F.EdSortId), static_cast<QLineEdit *>(F.EdStationsId),
                         static_cast<QLineEdit *>(F.EdSubId), static_cast<QLineEdit *>(F.EdKdNrVon),
                         static_cast<QLineEdit *>(F.EdKdNrBis), static_cast<QLineEdit *>(F.EdEmpfNrVon),
                         static_cast<QLineEdit *>(F.EdEmpfNrBis), F.EdName1})
        EXPECT_TRUE(E->isReadOnly()) << E->objectName().toStdString();
    for (QWidget *W : QList<QWidget *>{F.CBStatTyp, F.EdPLZIndex, F.CbDatev, F.CbExport, F.EdExportPfad, F.CbImport,
                                       F.EdImportPfad, F.EdRasEintrag, F.EdRasPasswort, F.EdFtpComputername,
                                       F.EdFtpPasswort, F.EdFtpServerPfad})
        EXPECT_FALSE(W->isEnabled()) << W->objectName().toStdString();
    EXPECT_TRUE(F.BtnExportPfad->isHidden());
    EXPECT_TRUE(F.BtnImportPfad->isHidden());
    for (QWidget *W : QList<QWidget *>{F.EdName2, F.EdAdr, F.CBLand, F.EdPLZ, F.EdOrt, F.EdTel, F.EdFax, F.EdNotTel1,
                                       F.EdNotTel2})
        EXPECT_TRUE(W->isEnabled() && !(qobject_cast<QLineEdit *>(W) && qobject_cast<QLineEdit *>(W)->isReadOnly()))
            << W->objectName().toStdString();
    EXPECT_EQ(F.EdName1->palette().color(QPalette::Base), F.palette().color(QPalette::Window));
}

INSTANTIATE_DB_TEST_SUITE(EditSubDBTest);
