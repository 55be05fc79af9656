// The order window in difference mode (the stored and the imported values of
// an order side by side, view-only), the data comparison's "&Details" and the
// volume differences window.

#include "AuftragFixture.h"

#include "base/Farben.h"
#include "orders/UDatenabgleich.h"
#include "orders/UVolumenDiff.h"

#include <QHeaderView>
#include <QTableWidget>

namespace {

class AuftragDiffTest : public AuftragTest {
protected:
    // The example order with two parcels, stored.
    TVorgang Speichere()
    {
        TVorgang V = BeispielAuftrag();
        V.Anzahl = 2;
        V.Gewicht = 5;
        EXPECT_TRUE(Dm->MakeNewVorgang(V, true));
        return V;
    }
    void Diff(const QString &Nr, const QString &Feld, const QString &Wert)
    {
        Zeile("VorgDiff", {{"AuftrNr", Nr}, {"FeldName", Feld}, {"FeldWert", Wert}});
    }
    static bool Rot(QWidget *W)
    {
        return W->autoFillBackground() && W->palette().color(QPalette::Window) == Farben::Rot;
    }
    static bool SchriftRot(QWidget *W) { return W->palette().color(QPalette::ButtonText) == Farben::Rot; }
};

} // namespace

TEST_P(AuftragDiffTest, BothRolesShowTheirPanelAndEachButtonItsResult)
{
    struct Rolle {
        int Nr;
        bool NeuSichtbar, AltSichtbar;
        const char *Status;
    };
    for (const Rolle &R : {Rolle{0, true, false, "Alt"}, Rolle{1, false, true, "Neu"}}) {
        TFAuftrag W;
        W.EnterDiffModus(R.Nr);
        EXPECT_TRUE(W.DiffModus);
        EXPECT_EQ(W.DiffNeu, R.Nr == 1);
        EXPECT_FALSE(W.PanelLeft->isVisibleTo(&W)) << R.Nr;
        EXPECT_TRUE(W.PanelDiff->isVisibleTo(&W)) << R.Nr;
        EXPECT_EQ(W.BtnDiffNeu->isVisibleTo(&W), R.NeuSichtbar) << R.Nr;
        EXPECT_EQ(W.BtnDiffAlt->isVisibleTo(&W), R.AltSichtbar) << R.Nr;
        EXPECT_EQ(W.laDiffStatus->text(), R.Status);
        EXPECT_FALSE(W.EditVS->isEnabled()) << "the comparison gives the order";
        W.SetDiffModus(false, false);
        EXPECT_TRUE(W.PanelLeft->isVisibleTo(&W));
        EXPECT_FALSE(W.PanelDiff->isVisibleTo(&W));
    }
    struct Knopf {
        QPushButton *TFAuftrag::*Button;
        int Ergebnis;
    };
    for (const Knopf &K : {Knopf{&TFAuftrag::BtnDiffOK, mrOk}, Knopf{&TFAuftrag::BtnDiffAbbruch, mrCancel},
                           Knopf{&TFAuftrag::BtnDiffNeu, mrYes}, Knopf{&TFAuftrag::BtnDiffAlt, mrNo}}) {
        TFAuftrag W;
        W.EnterDiffModus(K.Button == &TFAuftrag::BtnDiffAlt ? 1 : 0);
        W.setResult(-1);
        (W.*K.Button)->click();
        EXPECT_EQ(W.result(), K.Ergebnis) << (W.*K.Button)->text().toStdString();
    }
}

TEST_P(AuftragDiffTest, MarkDiffFeldMarksTheFieldsControl)
{
    struct Fall {
        const char *Feld;
        const char *Ziel; // the control's name; empty: nothing marked
    };
    const QList<Fall> Faelle = {
        {"Gewicht", "Label45"},       {"AuftrDat", "laAuftrDat"},     {"SENDARTNR", "Label30"},
        {"Sonderleistung", "ButtonSonder"}, {"Wartezeit", "ButtonSonder"}, {"NNZahlArt", "ButtonSonder"},
        {"Art2", "laSendeArt"},       {"01:LaengeCM", "laVolGew"},    {"BreiteIst", "laVolGew"},
        {"Hoehecm", "laVolGew"},      {"Laenge2", "laVolGew"},        {"VolGew", "laVolGew"},
        {"VolGew2", ""},              {"LiefDatAv", "Label44"},       {"LiefZeitBis", "Label44"},
        {"LiefName", "Label28"},      {"LiefAdr", "Label47"},         {"LiefPlz", "Label43"},
        {"LIEFLAND", "Label43"},      {"liefort", "Label43"},         {"Foo", ""},
        {"02:Gewicht", ""},
    };
    const QStringList Kandidaten = {"Label45", "laAuftrDat", "Label30", "laSendeArt", "laVolGew",
                                    "Label44", "Label28",    "Label47", "Label43"};
    for (const Fall &C : Faelle) {
        TFAuftrag A;
        A.EnterDiffModus(1);
        A.MarkDiffFeld(QString::fromUtf8(C.Feld));
        const QString Ziel = QString::fromUtf8(C.Ziel);
        EXPECT_EQ(SchriftRot(A.ButtonSonder), Ziel == "ButtonSonder") << C.Feld;
        EXPECT_FALSE(Rot(A.ButtonSonder)) << C.Feld << ": the button keeps its face";
        for (const QString &K : Kandidaten) {
            auto *W = A.findChild<QWidget *>(K);
            ASSERT_TRUE(W) << K.toStdString();
            EXPECT_EQ(Rot(W), K == Ziel) << C.Feld << " " << K.toStdString();
        }
    }
}

TEST_P(AuftragDiffTest, TheWindowsShowBothVersionsAndStoreNothing)
{
    const TVorgang V = Speichere();
    Diff(V.AuftrNr, "LiefName", "Neu GmbH");
    Diff(V.AuftrNr, "Gewicht", "9.5");
    Diff(V.AuftrNr, "02:LaengeCM", "40");
    F->VorgabeAuftrNr = V.AuftrNr;
    F->EnterDiffModus(1);
    F->MarkDiffFeld("LiefName");
    Zeigen();
    QTRY_COMPARE_WITH_TIMEOUT(F->VRec.AuftrNr, V.AuftrNr, 2000);
    EXPECT_EQ(F->EditLiefName->currentText(), "Neu GmbH");
    EXPECT_DOUBLE_EQ(F->NumFieldGewicht->AsFloat(), 9.5);
    EXPECT_TRUE(Rot(F->Label28)) << "the mark stays after the order is shown";
    EXPECT_TRUE(F->EditLiefAdr->isReadOnly());
    EXPECT_TRUE(F->NumFieldGewicht->isReadOnly());
    EXPECT_TRUE(F->IstGesperrt()) << "notes only to read";
    EXPECT_FALSE(F->sbtnEScan->isEnabled());
    EXPECT_FALSE(F->btnKeinExport->isEnabled());
    EXPECT_FALSE(F->sbtnLock->isEnabled());

    // the volume label opens the volume differences
    Antworten({Mit(mrOk)});
    F->laVolGewClick();
    EXPECT_EQ(Gezeigt(), QStringList({"TFVolumenDiff"}));

    // the stored values in the other window
    TFAuftrag A;
    A.VorgabeAuftrNr = V.AuftrNr;
    A.EnterDiffModus(0);
    A.show();
    QTRY_COMPARE_WITH_TIMEOUT(A.VRec.AuftrNr, V.AuftrNr, 2000);
    EXPECT_EQ(A.EditLiefName->currentText(), QString::fromUtf8("Empfänger GmbH"));
    EXPECT_DOUBLE_EQ(A.NumFieldGewicht->AsFloat(), 5);

    // closing by the frame or Escape is "Abbrechen": no question, nothing stored
    Antworten({});
    F->Geaendert = true;
    F->close();
    EXPECT_EQ(F->result(), mrCancel);
    EXPECT_FALSE(F->isVisible());
    A.Geaendert = true;
    QTest::keyClick(&A, Qt::Key_Escape);
    EXPECT_EQ(A.result(), mrCancel);
    EXPECT_TRUE(Gezeigt().isEmpty()) << Gezeigt().join("|").toStdString();
    const TVorgang Danach = Lade(V.AuftrNr);
    EXPECT_EQ(Danach.LiefName, QString::fromUtf8("Empfänger GmbH"));
    EXPECT_DOUBLE_EQ(Danach.Gewicht, 5);
    EXPECT_EQ(Anzahl("SELECT COUNT(*) FROM VorgDiff"), 3);
    EXPECT_EQ(Anzahl("SELECT COUNT(*) FROM PaketInfo"), 0);
}

TEST_P(AuftragDiffTest, DetailsAlternatesTheWindowsAndAppliesTheOrderOnUebernehmen)
{
    const TVorgang V = Speichere();
    TVorgang W = BeispielAuftrag();
    W.AuftrNr = "010000000151";
    ASSERT_TRUE(Dm->MakeNewVorgang(W, true));
    Diff(V.AuftrNr, "LiefName", "Neu GmbH");
    Diff(V.AuftrNr, "SendArtNr", "3");
    Diff(V.AuftrNr, "Foo", "1");
    Diff(W.AuftrNr, "LiefName", "Anderer");

    struct Lauf {
        QList<int> Antworten;
        bool Angewandt;
    };
    for (const Lauf &L : {Lauf{{mrCancel}, false}, Lauf{{mrNo, mrYes, mrNo, mrOk}, true}}) {
        TFDatenabgleich D;
        ASSERT_TRUE(D.LadeDifferenzen());
        ASSERT_EQ(D.MyGrid->rowCount(), 4);
        int Zeile = 0;
        while (D.MyGrid->item(Zeile, 0)->text() != V.AuftrNr)
            ++Zeile;
        D.MyGrid->setCurrentCell(Zeile, 2);
        QList<bool> Rollen;
        QStringList Markiert;
        int Schritt = 0;
        DialogSeam::ClearShown();
        DialogSeam::SetScript([&](QDialog *Dlg, DialogSeam::DialogRecord &R) {
            if (auto *A = qobject_cast<TFAuftrag *>(Dlg)) {
                Rollen << A->DiffNeu;
                EXPECT_EQ(A->VorgabeAuftrNr, V.AuftrNr);
                for (QLabel *M : {A->Label28, A->Label30})
                    if (Rot(M))
                        Markiert << M->objectName();
                return L.Antworten.value(Schritt++, mrCancel);
            }
            return R.kind.endsWith("Box") ? int(mrOk) : 0;
        });
        D.BtnDetailsClick();
        ASSERT_FALSE(Rollen.isEmpty());
        EXPECT_EQ(Rollen.first(), true) << "the imported values first";
        for (int i = 1; i < Rollen.size(); ++i)
            EXPECT_NE(Rollen[i], Rollen[i - 1]) << "Alt and Neu switch the windows";
        EXPECT_EQ(Rollen.size(), L.Antworten.size());
        EXPECT_TRUE(Markiert.contains("Label28"));
        EXPECT_TRUE(Markiert.contains("Label30"));
        if (!L.Angewandt) {
            EXPECT_EQ(D.MyGrid->rowCount(), 4);
            EXPECT_EQ(Anzahl("SELECT COUNT(*) FROM VorgDiff"), 4);
            continue;
        }
        // both fields taken whatever their decision; "Foo" fails and stays
        const TVorgang N = Lade(V.AuftrNr);
        EXPECT_EQ(N.LiefName, "Neu GmbH");
        EXPECT_EQ(N.SendArtNr, 3);
        EXPECT_EQ(Lade(W.AuftrNr).LiefName, QString::fromUtf8("Empfänger GmbH"));
        QStringList Rest;
        for (int r = 0; r < D.MyGrid->rowCount(); ++r)
            Rest << D.MyGrid->item(r, 0)->text().right(3) + ":" + D.MyGrid->item(r, 2)->text();
        Rest.sort();
        EXPECT_EQ(Rest, QStringList({"150:Foo", "151:LiefName"}));
        EXPECT_EQ(Anzahl("SELECT COUNT(*) FROM VorgDiff"), 2);
        bool FooGemeldet = false;
        for (const auto &R : DialogSeam::Shown())
            FooGemeldet |= R.text.startsWith("Fehler beim Aktualisieren des Feldes Foo");
        EXPECT_TRUE(FooGemeldet);
    }
}

TEST_P(AuftragDiffTest, VolumeDifferencesOfEachParcel)
{
    const QString Nr = "010000000150";
    Zeile("PaketInfo", {{"AuftrNr", Nr}, {"PaketNr", 1}, {"LaengeCM", 40}, {"BreiteCM", 30}, {"HoeheCM", 20}});
    Zeile("PaketInfo", {{"AuftrNr", Nr}, {"PaketNr", 2}, {"LaengeCM", 1234}, {"BreiteCM", 30}, {"HoeheCM", 20}});
    Zeile("PaketInfo", {{"AuftrNr", Nr}, {"PaketNr", 5}, {"LaengeCM", 9}, {"BreiteCM", 9}, {"HoeheCM", 9}});
    Diff(Nr, "01:LaengeCM", "40");
    Diff(Nr, "02:laengecm", "55");
    Diff(Nr, "02:BreiteCM", "abc");
    Diff(Nr, "03:HoeheCM", "12");
    Diff(Nr, "09:HoeheCM", "12");
    Diff(Nr, "LiefName", "x");
    struct Fall {
        int Paket;
        const char *Alt, *Neu;
        bool Gelb;
    };
    const QList<Fall> Faelle = {
        {1, "40 x 30 x 20", "40 x 30 x 20", false},
        {2, "1.234 x 30 x 20", "55 x 30 x 20", true},
        {3, "--", "0 x 0 x 12", true},
        {4, "--", "0 x 0 x 0", true},
    };
    TFVolumenDiff W;
    ASSERT_TRUE(W.Lade(Nr, 4));
    EXPECT_EQ(W.windowTitle(), "Abweichungen beim Volumen ");
    EXPECT_EQ(W.laAuftrag->text(), "Auftrag " + Nr);
    EXPECT_EQ(W.Grid->horizontalHeaderItem(1)->text(), "Alt: L x B x H");
    EXPECT_EQ(W.Grid->horizontalHeaderItem(2)->text(), "Neu: L x B x H");
    ASSERT_EQ(W.Grid->rowCount(), 4) << "parcels beyond the count have no row";
    for (const Fall &C : Faelle) {
        EXPECT_EQ(W.Grid->item(C.Paket - 1, 0)->text(), QString::number(C.Paket));
        EXPECT_EQ(W.Grid->item(C.Paket - 1, 1)->text(), C.Alt) << C.Paket;
        EXPECT_EQ(W.Grid->item(C.Paket - 1, 2)->text(), C.Neu) << C.Paket;
        EXPECT_EQ(W.Abweichend(C.Paket), C.Gelb) << C.Paket;
    }
    // yellow where old and new differ, white where they agree
    W.resize(420, 300);
    W.show();
    QApplication::processEvents();
    W.Grid->clearSelection();
    const QImage Bild = W.Grid->viewport()->grab().toImage();
    for (const Fall &C : Faelle) {
        const QRect Z = W.Grid->visualRect(W.Grid->model()->index(C.Paket - 1, 1));
        EXPECT_EQ(Bild.pixelColor(Z.right() - 2, Z.center().y()), C.Gelb ? QColor(255, 255, 0) : QColor(Qt::white))
            << C.Paket;
    }

    // the opener's result: "&Beenden" true, anything else false
    for (bool Beenden : {true, false}) {
        DialogSeam::SetScript([Beenden](QDialog *D, DialogSeam::DialogRecord &) {
            auto *V = qobject_cast<TFVolumenDiff *>(D);
            if (V && Beenden)
                V->BtnBeenden->click();
            return D ? D->result() : 0;
        });
        EXPECT_EQ(ShowVolumenDiff(Nr, 2), Beenden);
    }
}

INSTANTIATE_DB_TEST_SUITE(AuftragDiffTest);
