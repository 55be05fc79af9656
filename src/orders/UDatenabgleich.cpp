#include "orders/UDatenabgleich.h"
#include "orders/RepVorgangDiff.h"
#include "orders/UAuftrag.h"

#include "base/Farben.h"
#include "base/Msgdlg.h"
#include "base/UMsgForm.h"
#include "data/Globals.h"
#include "data/TDM.h"
#include "data/orders/Datenabgleich.h"
#include "platform/controls/EntryController.h"
#include "platform/dialogs/DialogSeam.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Decision column green, red or yellow; the order number only on an order's first row.
class TAbgleichDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *P, const QStyleOptionViewItem &O, const QModelIndex &I) const override
    {
        QColor Farbe = Qt::white;
        if (I.column() == 5) {
            const QString E = I.data().toString();
            Farbe = E == "JA" ? QColor(0, 255, 0) : E == "--" ? QColor(255, 0, 0) : QColor(255, 255, 0);
        }
        const bool Markiert = I.column() != 5 && (O.state & (QStyle::State_Selected | QStyle::State_HasFocus));
        P->save();
        P->fillRect(O.rect, Markiert ? QColor(0, 0, 0) : Farbe);
        P->setPen(Markiert ? Farbe : QColor(0, 0, 0));
        QFont F = O.font;
        F.setBold(Markiert);
        P->setFont(F);
        QString Text = I.data().toString();
        if (I.column() == 0 && I.row() > 0 &&
            Text == I.model()->index(I.row() - 1, 0).data().toString())
            Text.clear();
        P->drawText(O.rect.adjusted(3, 0, -3, 0), (I.column() == 5 ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter,
                    Text);
        P->restore();
    }
};

} // namespace

TFDatenabgleich::TFDatenabgleich(QWidget *Owner) : QDialog(Owner)
{
    setObjectName("FDatenabgleich");
    setWindowTitle("Datenabgleich");
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    MyGrid = new QTableWidget(0, 6, this);
    MyGrid->setObjectName("MyGrid");
    MyGrid->setHorizontalHeaderLabels({"Auftrag", "Datum", "Datenfeld", "vorher", "nachher", "ändern"});
    MyGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MyGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    MyGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    MyGrid->verticalHeader()->hide();
    MyGrid->setItemDelegate(new TAbgleichDelegate(MyGrid));
    MyGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    MyGrid->horizontalHeader()->setStretchLastSection(false);
    // at least the widths of the old window, wide enough for a number and a date in this font
    const int Nummer = MyGrid->fontMetrics().horizontalAdvance("000000000000") + 12;
    const int Datum = MyGrid->fontMetrics().horizontalAdvance("00.00.0000") + 12;
    for (int c = 0; c < 6; ++c)
        MyGrid->setColumnWidth(c, c == 0 ? std::max(90, Nummer) : c == 1 ? std::max(70, Datum) : c == 5 ? 64 : 70);
    MyGrid->horizontalHeader()->setSectionResizeMode(3, QHeaderView::Stretch);
    MyGrid->horizontalHeader()->setSectionResizeMode(4, QHeaderView::Stretch);

    BtnAlle = new QPushButton("Alle", this);
    BtnKeiner = new QPushButton("keiner", this);
    BtnInvers = new QPushButton("invers", this);
    BtnDetails = new QPushButton("&Details", this);
    BtnDruck = new QPushButton("Druck", this);
    BtnUebernehmen = new QPushButton("&übernehmen", this);
    BtnEnde = new QPushButton("&Ende", this);
    auto *Knoepfe = MakeButtonPanel(this);
    auto *KL = new QHBoxLayout(Knoepfe);
    for (QPushButton *B : {BtnAlle, BtnKeiner, BtnInvers, BtnDetails, BtnDruck}) {
        B->setAutoDefault(false);
        KL->addWidget(B);
    }
    KL->addStretch();
    for (QPushButton *B : {BtnUebernehmen, BtnEnde}) {
        B->setAutoDefault(false);
        KL->addWidget(B);
    }
    auto *Haupt = new QVBoxLayout(this);
    Haupt->setContentsMargins(0, 0, 0, 0);
    Haupt->addWidget(MakeTitelPanel("Datenabgleich", this));
    Haupt->addWidget(MyGrid, 1);
    Haupt->addWidget(Knoepfe);
    resize(760, 480);

    Controller = new TEntryController(this);
    Controller->SetAbbrechenButton(BtnEnde);
    connect(BtnAlle, &QPushButton::clicked, this, &TFDatenabgleich::BtnAlleClick);
    connect(BtnKeiner, &QPushButton::clicked, this, &TFDatenabgleich::BtnKeinerClick);
    connect(BtnInvers, &QPushButton::clicked, this, &TFDatenabgleich::BtnInversClick);
    connect(BtnDetails, &QPushButton::clicked, this, &TFDatenabgleich::BtnDetailsClick);
    connect(BtnDruck, &QPushButton::clicked, this, &TFDatenabgleich::BtnDruckClick);
    connect(BtnUebernehmen, &QPushButton::clicked, this, [this] { BtnUebernehmenClick(); });
    connect(BtnEnde, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(MyGrid, &QTableWidget::cellDoubleClicked, this, [this](int r, int) { MyGridDblClick(r + 1); });
    connect(MyGrid, &QWidget::customContextMenuRequested, this, [this](const QPoint &P) {
        const int r = MyGrid->rowAt(P.y());
        if (r < 0)
            return;
        QMenu M(this);
        QAction *Speichern = M.addAction("&speichern");
        QAction *Loeschen = M.addAction("l&öschen");
        M.addAction("&zurück");
        QAction *A = M.exec(MyGrid->viewport()->mapToGlobal(P));
        if (A == Speichern)
            SetzeEntscheidung(r + 1, "JA");
        else if (A == Loeschen)
            SetzeEntscheidung(r + 1, "--");
    });
}

bool TFDatenabgleich::LadeDifferenzen()
{
    MyGrid->setRowCount(0);
    QList<TVorgDiffZeile> Liste;
    if (!DM || !DM->LeseVorgDiffListe(Liste))
        return false;
    for (const TVorgDiffZeile &Z : Liste) {
        const int r = MyGrid->rowCount();
        MyGrid->insertRow(r);
        const QStringList Texte = {Z.AuftrNr, Z.Gelesen ? Z.Datum.toString("dd.MM.yyyy") : QString(), Z.FeldName,
                                   Z.Gelesen ? Z.Vorher : QString(), Z.Nachher, QStringLiteral(" ")};
        for (int c = 0; c < 6; ++c)
            MyGrid->setItem(r, c, new QTableWidgetItem(Texte[c]));
    }
    return true;
}

QString TFDatenabgleich::Entscheidung(int Zeile) const
{
    const QTableWidgetItem *I = MyGrid->item(Zeile - 1, 5);
    return I ? I->text() : QString();
}

void TFDatenabgleich::SetzeEntscheidung(int Zeile, const QString &Wert)
{
    if (QTableWidgetItem *I = MyGrid->item(Zeile - 1, 5))
        I->setText(Wert);
}

void TFDatenabgleich::MyGridDblClick(int Zeile)
{
    SetzeEntscheidung(Zeile, Entscheidung(Zeile) == "--" ? "JA" : "--");
}

void TFDatenabgleich::BtnAlleClick()
{
    for (int r = 1; r <= MyGrid->rowCount(); ++r)
        SetzeEntscheidung(r, "JA");
}

void TFDatenabgleich::BtnKeinerClick()
{
    for (int r = 1; r <= MyGrid->rowCount(); ++r)
        SetzeEntscheidung(r, "--");
}

void TFDatenabgleich::BtnInversClick()
{
    for (int r = 1; r <= MyGrid->rowCount(); ++r) {
        const QString E = Entscheidung(r);
        if (E == "JA")
            SetzeEntscheidung(r, "--");
        else if (E == "--")
            SetzeEntscheidung(r, "JA");
    }
}

bool TFDatenabgleich::BtnUebernehmenClick()
{
    if (!DM)
        return false;
    std::unique_ptr<TMsgForm> Fortschritt(ShowMsgForm("Aktualisiere Aufträge", {}, 0, MyGrid->rowCount()));
    BtnUebernehmen->hide();
    for (int r = 1; r <= MyGrid->rowCount(); ++r) {
        Fortschritt->StepBy(1);
        QApplication::processEvents();
        const QString AuftrNr = MyGrid->item(r - 1, 0)->text();
        const QString Feld = MyGrid->item(r - 1, 2)->text();
        const QString E = Entscheidung(r);
        if (E == "JA") {
            if (!DM->UebernehmeVorgDiff(AuftrNr, Feld, MyGrid->item(r - 1, 4)->text())) {
                Fortschritt.reset();
                BtnUebernehmen->show();
                return false;
            }
        } else if (E == "--")
            DM->LoescheVorgDiff(AuftrNr, Feld);
    }
    Fortschritt.reset();
    BtnUebernehmen->show();
    LadeDifferenzen();
    return true;
}

void TFDatenabgleich::BtnDetailsClick()
{
    const int Aktuell = MyGrid->currentRow();
    if (Aktuell < 0 || !MyGrid->item(Aktuell, 0))
        return;
    const QString AuftrNr = MyGrid->item(Aktuell, 0)->text();
    TFAuftrag Alt(this), Neu(this);
    for (TFAuftrag *F : {&Alt, &Neu})
        F->VorgabeAuftrNr = AuftrNr;
    Alt.EnterDiffModus(0);
    Neu.EnterDiffModus(1);
    for (int r = 0; r < MyGrid->rowCount(); ++r)
        if (MyGrid->item(r, 0)->text() == AuftrNr)
            Neu.MarkDiffFeld(MyGrid->item(r, 2)->text());
    // the imported values first; "Alt" and "Neu" switch until one window decides
    TFAuftrag *Zeigen = &Neu;
    int Ergebnis = mrNone;
    for (;;) {
        Ergebnis = Zeigen->ShowModal();
        if (Ergebnis == mrNo)
            Zeigen = &Alt;
        else if (Ergebnis == mrYes)
            Zeigen = &Neu;
        else
            break;
    }
    if (Ergebnis != mrOk || !DM)
        return;
    for (int r = MyGrid->rowCount() - 1; r >= 0; --r) {
        if (MyGrid->item(r, 0)->text() != AuftrNr)
            continue;
        if (DM->UebernehmeVorgDiff(AuftrNr, MyGrid->item(r, 2)->text(), MyGrid->item(r, 4)->text()))
            MyGrid->removeRow(r);
    }
}

void TFDatenabgleich::BtnDruckClick() { DruckeVorgangDiff(MyGrid); }

bool ShowDatenabgleich(bool MitMeldung)
{
    if (AktMaStatus <= 2 || !DM)
        return false;
    int Anzahl = 0;
    if (DM->ExecSQL("SELECT COUNT(*) AS Anzahl FROM VorgDiff", "Zähle VorgDiff", &DM->TmpQuery, true)) {
        Anzahl = DM->TmpQuery.IsEmpty() ? 0 : DM->TmpQuery.FieldByName("Anzahl").AsInteger();
        DM->TmpQuery.Close();
    }
    if (Anzahl <= 0) {
        if (MitMeldung)
            ShowMessageBox("Keine Differenzen zwischen Aufträgen und Datenimporten gefunden !", mtInformation, mbOK, 0);
        return false;
    }
    TFDatenabgleich F(QApplication::activeWindow());
    F.LadeDifferenzen();
    DialogSeam::DialogRecord Rec;
    Rec.kind = "TFDatenabgleich";
    Rec.caption = F.windowTitle();
    Rec.buttons = {"Alle", "keiner", "invers", "&Details", "Druck", "&übernehmen", "&Ende"};
    return DialogSeam::Exec(&F, Rec) == mrOk;
}
