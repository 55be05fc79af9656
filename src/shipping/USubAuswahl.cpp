/*
 * Asks which sub-stations a run should cover and returns their ids. SelectSubAuswahl either
 * answers {-1} at once or builds the window, for which Fuellen reads SubDB and sets up one check
 * box per row, with the id in the box's property "Tag". Ergebnis reads these properties back from
 * Boxen and compares the boxes with Zustand. The window is laid out for one box and Fuellen
 * enlarges it, so Fuellen has to run once per window, before ShowModal.
 */
#include "shipping/USubAuswahl.h"

#include "base/Msgdlg.h"
#include "data/Globals.h"
#include "data/SqlRun.h"
#include "data/TDM.h"
#include "data/exchange/ReplStempel.h"
#include "platform/controls/EntryController.h"
#include "platform/dialogs/DialogSeam.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolButton>

namespace {
// Distance in pixels from one box to the next, and so the height the window gains per extra box.
const int Abstand = 20;
}

TFSubAuswahl::TFSubAuswahl(QWidget *Owner) : QDialog(Owner)
{
    setObjectName("FSubAuswahl");
    setWindowTitle("Auswahl Franchisenehmer");
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    LabelFest = new QLabel("Für welche Sub's möchten Sie", this);
    LabelFest->setGeometry(12, 8, 260, 18);
    LabelTitel = new QLabel(this);
    LabelTitel->setObjectName("LabelTitel");
    LabelTitel->setGeometry(12, 26, 260, 18);
    BtnUmkehren = new QToolButton(this);
    BtnUmkehren->setObjectName("BtnUmkehren");
    BtnUmkehren->setAutoRaise(true);
    BtnUmkehren->setText("±");
    BtnUmkehren->setGeometry(276, 14, 24, 24);
    CheckBox1 = new QCheckBox(this);
    CheckBox1->setObjectName("CheckBox1");
    CheckBox1->setGeometry(24, 56, 260, 18);
    BitBtnOK = new QPushButton("&OK", this);
    BitBtnOK->setObjectName("BitBtnOK");
    BitBtnOK->setDefault(true);
    BitBtnAbbruch = new QPushButton("&Abbruch", this);
    BitBtnAbbruch->setObjectName("BitBtnAbbruch");
    // Sized for CheckBox1 alone; Fuellen moves the buttons and adds height from this state.
    resize(312, 124);
    BitBtnOK->setGeometry(120, 88, 84, 26);
    BitBtnAbbruch->setGeometry(212, 88, 84, 26);
    Controller = new TEntryController(this);
    Controller->SetAbbrechenButton(BitBtnAbbruch);
    connect(BtnUmkehren, &QToolButton::clicked, this, &TFSubAuswahl::BtnUmkehrenClick);
    connect(BitBtnOK, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(BitBtnAbbruch, &QPushButton::clicked, this, [this] { done(mrCancel); });
}

void TFSubAuswahl::Fuellen(const QString &IdSpalte)
{
    Spalte = IdSpalte;
    // the id column is one of the table's own names
    static const QRegularExpression Name(QStringLiteral("^[A-Za-z][A-Za-z0-9_]*$"));
    QList<QPair<int, QString>> Subs;
    // A column name cannot be a bound parameter, so it is joined into the SQL text and has to
    // match the pattern first. A name that does not match leaves Subs empty, with no query and no
    // message.
    if (Name.match(IdSpalte).hasMatch()) {
        try {
            SqlRun::Oeffne(DM->TmpQuery, "SELECT " + IdSpalte + ", Name1 FROM SubDB WHERE StationsId = :Station "
                                          "AND SubId > 0 ORDER BY Name1",
                           {{"Station", EigeneStatNr}});
            for (DM->TmpQuery.First(); !DM->TmpQuery.Eof(); DM->TmpQuery.Next())
                Subs << qMakePair(DM->TmpQuery.Fields(0).AsInteger(), DM->TmpQuery.FieldByName("Name1").AsString());
            DM->TmpQuery.Close();
        } catch (const EDatabaseError &e) {
            // TmpQuery belongs to DM and outlives this window, so it is closed on the error path
            // too.
            DM->TmpQuery.Close();
            SqlRun::ZeigeFehler("Fehler beim Lesen der Sub-Stationen:", e.Message(), false);
        }
    }
    Boxen.clear();
    if (Subs.isEmpty()) {
        // Boxen stays empty here, so OK then yields an empty list.
        CheckBox1->hide();
        return;
    }
    QWidget *Vorher = CheckBox1;
    for (int i = 0; i < Subs.size(); ++i) {
        // The first row reuses CheckBox1; later rows get new boxes with its geometry, shifted
        // down.
        QCheckBox *B = CheckBox1;
        if (i > 0) {
            B = new QCheckBox(this);
            B->setObjectName(QString("CheckBox%1").arg(i + 1));
            const QRect G = CheckBox1->geometry();
            B->setGeometry(G.left(), G.top() + i * Abstand, G.width(), G.height());
            // The new boxes are created after the buttons and would otherwise come behind them in
            // the tab order.
            setTabOrder(Vorher, B);
            Vorher = B;
        }
        B->setText(Subs[i].second);
        B->setProperty("Tag", Subs[i].first);
        B->setChecked(false);
        B->show();
        Boxen << B;
    }
    if (Boxen.size() > 1) {
        // Three boxes give (3 - 1) * 20 = 40: the buttons move from y 88 to 128 and the height
        // grows from 124 to 164.
        const int Mehr = (Boxen.size() - 1) * Abstand;
        for (QPushButton *K : {BitBtnOK, BitBtnAbbruch})
            K->move(K->x(), K->y() + Mehr);
        resize(width(), height() + Mehr);
    }
    CheckBox1->setFocus();
}

void TFSubAuswahl::BtnUmkehrenClick()
{
    for (QCheckBox *B : Boxen)
        B->setChecked(!B->isChecked());
}

SubListenTyp TFSubAuswahl::Ergebnis() const
{
    SubListenTyp Liste;
    // With boxes for 5, 6 and 7 and only 6 checked, Zustand true gives {6} and Zustand false gives
    // {5, 7}.
    for (const QCheckBox *B : Boxen)
        if (B->isChecked() == Zustand)
            Liste << B->property("Tag").toInt();
    return Liste;
}

int TFSubAuswahl::ShowModal()
{
    DialogSeam::DialogRecord Rec;
    Rec.kind = "TFSubAuswahl";
    Rec.caption = windowTitle();
    Rec.text = LabelFest->text() + "\n" + LabelTitel->text();
    Rec.buttons = {"&OK", "&Abbruch"};
    return DialogSeam::Exec(this, Rec);
}

bool SelectSubAuswahl(SubListenTyp &Liste, const QString &Titel, const QString &Spalte, bool Zustand)
{
    if (!DM->HatSubDBs || IsReplAussenstelle()) {
        Liste = {-1};
        return true;
    }
    TFSubAuswahl F(QApplication::activeWindow());
    F.Zustand = Zustand;
    F.LabelTitel->setText(Titel);
    F.Fuellen(Spalte);
    if (F.ShowModal() != mrOk)
        return false;
    // An empty list differs from {-1}: it means OK was pressed with no box in the wanted state.
    Liste = F.Ergebnis();
    return true;
}
