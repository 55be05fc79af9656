// The partner carrier settings "Fremdkuriere" with the DeKu pool, offscreen on
// SQLite and MariaDB: rows inserted and updated as typed, the count of
// fields, the pool's checks and questions, one transaction for both tables.

#include "PartnerFensterFixture.h"

#include "masterdata/UAuswahlKurier.h"
#include "shipping/USettingExt.h"

#include <QAbstractButton>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Drives the settings window TFSettingExt the way a user would and checks what reaches the tables
// SettingExt and DeKuPool. A test writes its rows first, loads a carrier with LadeKurier(), types
// with Tippe(), queues the dialog answers and then saves, since the questions come up during the
// save. Meldungen() gives the messages shown, while Scalar(), Anzahl() and PoolZeile() read the
// database back. DeKu() and Pool() set up the two tables that have to agree on the number range.
class SettingExtTest : public PartnerTest {
protected:
    void DeKu(const QString &Start, const QString &Ende)
    {
        // The range sits in fields 5 and 6. The window's arrays count from 0, so the tests type it
        // into EditWerte[4] and EditWerte[5].
        Zeile("SettingExt", {{"KurierID", 256}, {"AnzahlFelder", 7}, {"FeldName01", "DepotNr"}, {"FeldWert01", "751"},
                             {"FeldName05", "Startwert VS-Nr"},
                             {"FeldWert05", Start}, {"FeldName06", "Endwert VS-Nr"}, {"FeldWert06", Ende}});
    }
    void Pool(qint64 Start, qint64 Ende, qint64 Aktuell)
    {
        Zeile("DeKuPool", {{"Start", Start}, {"Ende", Ende}, {"Aktuell", Aktuell}});
    }
    // Gives each pool row as "Start-Ende-Aktuell", for example "1000-1999-1500", joined by commas.
    // A row added instead of updated would therefore show up in the comparison, and an empty table
    // gives an empty string.
    QString PoolZeile()
    {
        TQuery &Q = Dm->TmpQuery;
        SqlRun::Oeffne(Q, "SELECT Start, Ende, Aktuell FROM DeKuPool");
        QStringList Z;
        for (; !Q.Eof(); Q.Next())
            Z << QString("%1-%2-%3").arg(Q.Fields(0).AsLargeInt()).arg(Q.Fields(1).AsLargeInt()).arg(Q.Fields(2).AsLargeInt());
        Q.Close();
        return Z.join(',');
    }
    // Types into a field as the user does.
    static void Tippe(QLineEdit *E, const QString &Text)
    {
        // insert() replaces the selected text and counts as an edit, whereas setText() would clear
        // the field's modified flag.
        E->setFocus();
        E->selectAll();
        E->insert(Text);
    }
};

} // namespace

TEST_P(SettingExtTest, TheCarrierIsChosenAtTheFirstShowingAndByKurier)
{
    Zeile("SettingExt", {{"KurierID", 4}, {"AnzahlFelder", 2}, {"FeldName01", "Kundennummer"}, {"FeldWert01", "4711"},
                         {"FeldName02", "Importordner"}, {"FeldWert02", "C:\\ETL"}});
    // The answers to the carrier choice in order: 4 for the first showing, 8 for the click on
    // BtnKurier. An empty list at the end proves that both were asked for.
    QList<int> Wahl = {4, 8};
    int Fenster = 0;
    // One script serves both windows and is entered again while it runs: BtnKurier->click() in the
    // TFSettingExt branch opens the carrier choice, which lands in the branch above it.
    DialogSeam::SetScript([&](QDialog *Dlg, DialogSeam::DialogRecord &) {
        if (auto *K = qobject_cast<TFAuswahlKurier *>(Dlg)) {
            const int Kurier = Wahl.takeFirst();
            for (QAbstractButton *B : K->Links.Eintraege)
                if (B->property("Kurier").toInt() == Kurier)
                    B->click();
            K->BtnOKClick();
            return K->result();
        }
        if (auto *F = qobject_cast<TFSettingExt *>(Dlg)) {
            ++Fenster;
            F->show();
            // Events are processed here so that the choice of carrier 4 is done before Kurier() is
            // read.
            QApplication::processEvents();
            EXPECT_EQ(F->Kurier(), 4);
            EXPECT_EQ(F->PanelKurier->text(), "ETL Express");
            EXPECT_EQ(F->LabelWerte[1]->text(), "Importordner");
            EXPECT_EQ(F->EditWerte[1]->text(), "C:\\ETL");
            // Index 2 is the third field, the first one above the row's AnzahlFelder of 2.
            EXPECT_FALSE(F->EditWerte[2]->isVisibleTo(F)) << "fields above the count are hidden";
            EXPECT_FALSE(F->BtnSpeichern->isVisibleTo(F));
            Foto(F);
            F->BtnKurier->click();
            EXPECT_EQ(F->Kurier(), 8);
            EXPECT_TRUE(F->PanelFeldnamen->isVisibleTo(F)) << "NCL has no row: the captions are asked";
            EXPECT_EQ(F->EditAnzahl->text(), "13");
            F->BtnEnde->click();
            return F->result();
        }
        // Any other dialog is confirmed, so that it can't hold up the test.
        return int(mrOk);
    });
    ShowSettingExt();
    EXPECT_EQ(Fenster, 1);
    EXPECT_TRUE(Wahl.isEmpty()) << "asked at the first showing and by \"&Kurier\"";
}

TEST_P(SettingExtTest, ACarrierWithoutRowGetsAllThirteenFieldsAsTyped)
{
    TFSettingExt F;
    F.LadeKurier(8);
    // The window itself is never shown here. isVisibleTo(&F) tells whether the panel would be
    // visible if it were; isVisible() would be false in any case.
    EXPECT_TRUE(F.PanelFeldnamen->isVisibleTo(&F));
    Tippe(F.EditNamen[0], "Kundennr. \"NCL\"");
    EXPECT_EQ(F.LabelWerte[0]->text(), "Kundennr. \"NCL\"") << "a name also names its value";
    EXPECT_TRUE(F.Geaendert());
    EXPECT_TRUE(F.BtnSpeichern->isVisibleTo(&F));
    // The apostrophe, the ampersand and the umlaut must come back from the database unchanged,
    // like the quotes in the name above.
    Tippe(F.EditWerte[0], "O'Brien & Söhne");
    Tippe(F.EditWerte[12], "Wert 13");
    ASSERT_TRUE(F.BtnSpeichernClick()) << Meldungen().join("\n").toStdString();
    EXPECT_FALSE(F.Geaendert());
    EXPECT_EQ(Scalar("SELECT AnzahlFelder FROM SettingExt WHERE KurierID = 8").toInt(), 13);
    EXPECT_EQ(Scalar("SELECT FeldName01 FROM SettingExt WHERE KurierID = 8").toString(), "Kundennr. \"NCL\"");
    EXPECT_EQ(Scalar("SELECT FeldWert01 FROM SettingExt WHERE KurierID = 8").toString(), "O'Brien & Söhne");
    EXPECT_EQ(Scalar("SELECT FeldWert13 FROM SettingExt WHERE KurierID = 8").toString(), "Wert 13");
}

TEST_P(SettingExtTest, AnUpdateWritesTheFieldsAboveTheCountEmpty)
{
    // Fields 3, 4 and 13 are filled to cover the last one kept, the first one cleared and the end
    // of the row once the count drops to 3.
    Zeile("SettingExt", {{"KurierID", 4}, {"AnzahlFelder", 13}, {"FeldName03", "Drei"}, {"FeldWert03", "3"},
                         {"FeldName04", "Vier"}, {"FeldWert04", "4"}, {"FeldWert13", "13"}});
    TFSettingExt F;
    F.LadeKurier(4);
    F.BtnFeldnamenClick();
    Tippe(F.EditAnzahl, "3");
    ASSERT_TRUE(F.BtnSpeichernClick());
    EXPECT_EQ(Scalar("SELECT AnzahlFelder FROM SettingExt WHERE KurierID = 4").toInt(), 3);
    EXPECT_EQ(Scalar("SELECT FeldWert03 FROM SettingExt WHERE KurierID = 4").toString(), "3");
    EXPECT_EQ(Scalar("SELECT FeldWert04 FROM SettingExt WHERE KurierID = 4").toString(), "");
    EXPECT_EQ(Scalar("SELECT FeldName04 FROM SettingExt WHERE KurierID = 4").toString(), "");
    EXPECT_EQ(Scalar("SELECT FeldWert13 FROM SettingExt WHERE KurierID = 4").toString(), "");
    // The existing row was updated; no second one was inserted for the carrier.
    EXPECT_EQ(Anzahl("SELECT COUNT(*) FROM SettingExt"), 1);
}

TEST_P(SettingExtTest, ACountOutsideOneToThirteenIsRefused)
{
    TFSettingExt F;
    F.LadeKurier(4);
    // 0 and 14 lie just outside the limits and "x" is no number. All three go through the same
    // window, so a refusal must leave it usable.
    for (const char *Wert : {"0", "14", "x"}) {
        SCOPED_TRACE(Wert);
        DialogSeam::ClearShown();
        Tippe(F.EditAnzahl, Wert);
        EXPECT_FALSE(F.BtnSpeichernClick());
        EXPECT_EQ(Meldungen(),
                  QStringList({"Bitte geben Sie bei 'Anzahl Felder' einen gültigen Wert von 1 bis 13 ein !"}));
        EXPECT_TRUE(F.Geaendert()) << "the typed values stay";
    }
    // Carrier 4 had no row, so an insert made before the check would be found here.
    EXPECT_EQ(Anzahl("SELECT COUNT(*) FROM SettingExt"), 0);
}

TEST_P(SettingExtTest, TheDekuPoolFollowsTheRange)
{
    // One save attempt: the range typed, the answers in the order the questions come, and what
    // must follow. Fragen lists the messages in full, so a question too many or too few fails the
    // case as well.
    struct Fall {
        const char *Name;
        const char *Start, *Ende;
        QList<int> Antworten;
        bool Gespeichert;
        QStringList Fragen;
        const char *Pool;
    };
    const QString Ueberschreiben = "Möchten Sie das alte Intervall (1000 bis 1999)\nmit den neuen Werten (3000 bis "
                                   "3999)\njetzt überschreiben ?";
    const QString Neu = "Die folgenden Versandscheinnummern starten dann mit dem Wert 3000.\n\nMöchten Sie diese "
                        "Änderung nun unwiderruflich speichern ?";
    const Fall Faelle[] = {
        {"an unchanged range asks nothing", "1000", "1999", {}, true, {}, "1000-1999-1500"},
        {"a new range asks both questions", "3000", "3999", {mrYes, mrYes}, true, {Ueberschreiben, Neu}, "3000-3999-3000"},
        {"No to overwriting keeps the pool", "3000", "3999", {mrNo}, false, {Ueberschreiben}, "1000-1999-1500"},
        {"Cancel to the new start keeps the pool", "3000", "3999", {mrYes, mrCancel}, false, {Ueberschreiben, Neu},
         "1000-1999-1500"},
        {"an end below the start", "1000", "999", {}, false,
         {"Problem beim Aktualisieren der Tabelle DeKuPool:\nDer Endwert muss über dem Startwert liegen !"},
         "1000-1999-1500"},
        {"a start of 0", "0", "999", {}, false, {"Problem beim Aktualisieren der Tabelle DeKuPool:\nUngültiger Startwert"},
         "1000-1999-1500"},
        {"an end that is no number", "1000", "viel", {}, false,
         {"Problem beim Aktualisieren der Tabelle DeKuPool:\nUngültiger Endwert"}, "1000-1999-1500"},
    };
    for (const Fall &C : Faelle) {
        SCOPED_TRACE(C.Name);
        Exec("DELETE FROM SettingExt");
        Exec("DELETE FROM DeKuPool");
        DeKu("1000", "1999");
        // Aktuell starts at 1500, away from the range's start, so a pool left alone (1500) can be
        // told from one set to its new start (3000).
        Pool(1000, 1999, 1500);
        TFSettingExt F;
        F.LadeKurier(256);
        Tippe(F.EditWerte[4], C.Start);
        Tippe(F.EditWerte[5], C.Ende);
        // Cleared after loading and typing, so that Meldungen() holds only what the save shows.
        DialogSeam::ClearShown();
        // Cases without answers of their own still need mrOk to close the error message some of
        // them bring up.
        DialogSeam::AnswerWith(C.Antworten.isEmpty() ? QList<int>{int(mrOk)} : C.Antworten);
        EXPECT_EQ(F.BtnSpeichernClick(), C.Gespeichert);
        EXPECT_EQ(Meldungen(), C.Fragen);
        EXPECT_EQ(PoolZeile(), C.Pool);
        // The settings row follows the pool: a refused range leaves the old start 1000 here too,
        // even though the window holds the typed one.
        EXPECT_EQ(Scalar("SELECT FeldWert05 FROM SettingExt WHERE KurierID = 256").toString(),
                  C.Gespeichert ? C.Start : "1000");
    }
}

TEST_P(SettingExtTest, AFailedSettingsWriteLeavesThePoolAsItWas)
{
    DeKu("1000", "1999");
    Pool(1000, 1999, 1500);
    TFSettingExt F;
    F.LadeKurier(256);
    Tippe(F.EditWerte[4], "3000");
    Tippe(F.EditWerte[5], "3999");
    // Dropped only after the carrier is loaded, so that the range check and both questions still
    // pass and the write to SettingExt is what fails.
    Exec("DROP TABLE SettingExt");
    // The two mrYes accept the new range; mrOk closes the error message.
    DialogSeam::AnswerWith({mrYes, mrYes, mrOk});
    EXPECT_FALSE(F.BtnSpeichernClick());
    ASSERT_FALSE(Meldungen().isEmpty());
    EXPECT_TRUE(Meldungen().last().startsWith("Fehler beim Update der externen Settings:\n"));
    // With both questions accepted the pool would now read 3000-3999-3000; the old values show
    // that nothing of the save remained.
    EXPECT_EQ(PoolZeile(), "1000-1999-1500") << "pool and settings stand or fall together";
    EXPECT_TRUE(F.Geaendert());
}

TEST_P(SettingExtTest, PendingChangesAreAskedForBeforeAnotherCarrier)
{
    Zeile("SettingExt", {{"KurierID", 4}, {"AnzahlFelder", 1}, {"FeldName01", "Nr"}, {"FeldWert01", "1"}});
    TFSettingExt F;
    F.LadeKurier(4);
    Tippe(F.EditWerte[0], "2");
    DialogSeam::AnswerWith({mrCancel});
    // false means the user cancelled, so the caller must stay with this carrier; the typed 2 is
    // still pending and the next call asks again.
    EXPECT_FALSE(F.FrageSpeichern());
    EXPECT_TRUE(F.Geaendert());
    DialogSeam::AnswerWith({mrYes});
    EXPECT_TRUE(F.FrageSpeichern());
    EXPECT_EQ(Scalar("SELECT FeldWert01 FROM SettingExt WHERE KurierID = 4").toString(), "2");
    Tippe(F.EditWerte[0], "3");
    // BtnAbbrechenClick() asks about pending changes as well. With mrYes it stores the 3 and
    // reloads the row, with mrNo it reloads without storing, so the 4 typed below gives way to the
    // stored 3.
    DialogSeam::AnswerWith({mrYes});
    F.BtnAbbrechenClick();
    EXPECT_EQ(F.EditWerte[0]->text(), "3") << "saved, then loaded again";
    Tippe(F.EditWerte[0], "4");
    DialogSeam::AnswerWith({mrNo});
    F.BtnAbbrechenClick();
    EXPECT_EQ(F.EditWerte[0]->text(), "3") << "discarded";
}

// TEST_P only defines the tests; they run once the suite is instantiated.
INSTANTIATE_DB_TEST_SUITE(SettingExtTest);
