// The consignment-number input in its four modes, driven through the real
// dialog: the form of the number, the free-number check and cancelling.

#include "../data/orders/OrdersFixture.h"

#include "base/Msgdlg.h"
#include "base/Panel.h"
#include "orders/UZweiteVsNr.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

class ZweiteVsNrTest : public OrdersTest {
protected:
    // Types each text in turn into the shown dialog and presses OK (Abbrechen
    // for the last when Abbrechen is set); the messages in between are answered
    // with Cancel and collected.
    QString Eingabe(int Modus, const QStringList &Texte, bool Abbrechen = false, const QString &Vorgabe = {})
    {
        Meldungen.clear();
        Fenster = {};
        DialogSeam::SetScript([&, Texte, Abbrechen](QDialog *D, DialogSeam::DialogRecord &R) -> int {
            auto *F = qobject_cast<TFZweiteVsNr *>(D);
            if (!F) {
                Meldungen << R.text;
                return mrCancel;
            }
            Fenster = R;
            F->setResult(0);
            F->show();
            QApplication::setActiveWindow(F);
            Vorgabe_ = F->EditVsNr->text() + "|" + F->EditVsNr->selectedText();
            Kopf = F->Panel1->Caption();
            Zeilen = F->Label1->text() + " " + F->Label2->text();
            Schwarz = F->Panel1->Farbe() == QColor(Qt::black) && F->PanelSeite->Farbe() == QColor(Qt::black);
            for (int i = 0; i < Texte.size(); ++i) {
                F->EditVsNr->selectAll();
                QTest::keyClicks(F->EditVsNr, Texte[i]);
                if (i + 1 == Texte.size() && Abbrechen)
                    F->BtnAbbrechen->click();
                else
                    F->BtnOK->click();
                if (F->result() != 0)
                    break;
                Fokus &= F->focusWidget() == F->EditVsNr;
            }
            const int Res = F->result();
            F->hide();
            return Res;
        });
        const QString Res = InputVsNr(Modus, Vorgabe);
        DialogSeam::SetScript(nullptr);
        return Res;
    }
    QStringList Meldungen;
    DialogSeam::DialogRecord Fenster;
    QString Vorgabe_, Kopf, Zeilen;
    bool Schwarz = false, Fokus = true;
};

const QString Ungueltig = QString::fromUtf8("Die Versandschein-Nummer ist ungültig !");
const QString Vergeben = QString::fromUtf8("Diese Versandschein-Nummer ist bereits vergeben !");

TEST_P(ZweiteVsNrTest, EachModeChecksTheNumberAndNewNumbersMustBeFree)
{
    Zeile("Vorgang", {{"AuftrNr", "000700000150"}, {"FaNr", 12}});
    Zeile("Vorgang", {{"AuftrNr", "40001234567828"}, {"FaNr", 12}});
    struct Fall {
        int Modus;
        const char *Caption, *Panel, *Text;
    };
    const Fall Modi[] = {
        {0, "Versandnummer für Pickup", "Versandnummer", "Geben Sie die neue Nummer für den Pickup-Auftrag an:"},
        {1, "Versandnummer für Austausch", "2. Versandnummer", "Geben Sie die neue Nummer für den Austauschauftrag an:"},
        {2, "Versandnummer für Kopie", "Versandnummer", "Geben Sie die neue Nummer für die Auftragskopie an:"},
        {4, "Suche Auftrag", "Versandnummer", "Welchen Auftrag möchten Sie bearbeiten:"},
    };
    for (const Fall &M : Modi) {
        SCOPED_TRACE(M.Modus);
        const bool Neu = M.Modus != 4;
        // an 11-digit number, letters, a 4000 number with a wrong check code, then the existing order
        Fokus = true;
        const QString Res = Eingabe(M.Modus, {"00070000015", "0007ABCD0150", "40001234567830", "000700000150",
                                              "000700000151"});
        EXPECT_EQ(Fenster.caption, QString::fromUtf8(M.Caption));
        EXPECT_EQ(Kopf, QString::fromUtf8(M.Panel));
        EXPECT_EQ(Zeilen, QString::fromUtf8(M.Text));
        EXPECT_EQ(Schwarz, M.Modus == 4);
        QStringList Soll{Ungueltig, Ungueltig, Ungueltig};
        if (Neu)
            Soll << Vergeben;
        EXPECT_EQ(Meldungen, Soll);
        EXPECT_TRUE(Fokus) << "the focus goes back to the number";
        EXPECT_EQ(Res, Neu ? "000700000151" : "000700000150") << "search takes the existing order";
        // the right check code is accepted although longer than twelve; free only for a search
        EXPECT_EQ(Eingabe(M.Modus, {"40001234567828"}), Neu ? QString() : QString("40001234567828"));
        EXPECT_EQ(Eingabe(M.Modus, {"40000000000004"}), "40000000000004");
        EXPECT_TRUE(Meldungen.isEmpty());
    }
}

TEST_P(ZweiteVsNrTest, CancelGivesNothingAndAPresetIsSelected)
{
    EXPECT_EQ(Eingabe(1, {"000700000151"}, true), QString());
    EXPECT_EQ(Eingabe(2, {"abc"}, true), QString());
    EXPECT_TRUE(Meldungen.isEmpty());
    EXPECT_EQ(Eingabe(0, {}, true, "000700000777"), QString());
    EXPECT_EQ(Vorgabe_, "000700000777|000700000777");
    // typed letters stand in upper case
    Eingabe(4, {"x"}, true);
    DialogSeam::SetScript([](QDialog *D, DialogSeam::DialogRecord &) -> int {
        if (auto *F = qobject_cast<TFZweiteVsNr *>(D)) {
            QTest::keyClicks(F->EditVsNr, "ab4");
            EXPECT_EQ(F->EditVsNr->text(), "AB4");
        }
        return mrOk; // a window closed with OK by other means: the number is checked all the same
    });
    EXPECT_EQ(InputVsNr(4, QString()), QString());
    DialogSeam::SetScript(nullptr);
}

} // namespace

INSTANTIATE_DB_TEST_SUITE(ZweiteVsNrTest);
