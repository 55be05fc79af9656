#include "orders/UVolumenDiff.h"

#include "base/Farben.h"
#include "base/Msgdlg.h"
#include "data/TDM.h"
#include "data/orders/Datenabgleich.h"
#include "platform/controls/EntryController.h"
#include "platform/dialogs/DialogSeam.h"
#include "platform/report/QuickRep.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

QString MassText(const TPaketMasse &M)
{
    // length, width, height: the order of the column titles
    return FormatFloat("#,##0", M.Laenge) + " x " + FormatFloat("#,##0", M.Breite) + " x " +
           FormatFloat("#,##0", M.Hoehe);
}

// Yellow rows where old and new differ, a selected row in bold.
class TVolumenDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *P, const QStyleOptionViewItem &O, const QModelIndex &I) const override
    {
        const QAbstractItemModel *M = I.model();
        const bool Anders = M->index(I.row(), 1).data().toString() != M->index(I.row(), 2).data().toString();
        P->save();
        P->fillRect(O.rect, Anders ? QColor(255, 255, 0) : QColor(255, 255, 255));
        P->setPen(QColor(0, 0, 0));
        QFont F = O.font;
        F.setBold((O.state & QStyle::State_Selected) != 0);
        P->setFont(F);
        P->drawText(O.rect.adjusted(3, 0, -3, 0), (I.column() == 0 ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter,
                    I.data().toString());
        P->restore();
    }
};

} // namespace

TFVolumenDiff::TFVolumenDiff(QWidget *Owner) : QDialog(Owner)
{
    setObjectName("FVolumenDiff");
    setWindowTitle("Abweichungen beim Volumen ");
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    Grid = new QTableWidget(0, 3, this);
    Grid->setObjectName("Grid");
    Grid->setHorizontalHeaderLabels({"Paket", "Alt: L x B x H", "Neu: L x B x H"});
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->verticalHeader()->hide();
    Grid->setItemDelegate(new TVolumenDelegate(Grid));
    Grid->horizontalHeader()->setStretchLastSection(false);
    Grid->setColumnWidth(0, 100);
    // wide enough for "1.234 x 1.234 x 1.234" and the titles
    const int Mass = std::max(Grid->fontMetrics().horizontalAdvance("Neu: L x B x H"),
                              Grid->fontMetrics().horizontalAdvance("1.234 x 1.234 x 1.234")) + 16;
    Grid->setColumnWidth(1, Mass);
    Grid->setColumnWidth(2, Mass);

    BtnBeenden = new QPushButton("&Beenden", this);
    BtnBeenden->setAutoDefault(false);
    auto *Knoepfe = MakeButtonPanel(this);
    auto *KL = new QHBoxLayout(Knoepfe);
    KL->addStretch();
    KL->addWidget(BtnBeenden);
    auto *Haupt = new QVBoxLayout(this);
    Haupt->setContentsMargins(0, 0, 0, 0);
    Haupt->addWidget(MakeTitelPanel("Auftrag ", this, &laAuftrag));
    Haupt->addWidget(Grid, 1);
    Haupt->addWidget(Knoepfe);
    resize(100 + 2 * Mass + 40, 300);

    Controller = new TEntryController(this);
    Controller->SetAbbrechenButton(BtnBeenden);
    connect(BtnBeenden, &QPushButton::clicked, this, [this] { done(mrOk); });
}

bool TFVolumenDiff::Lade(const QString &AuftrNr, int Anzahl)
{
    laAuftrag->setText("Auftrag " + AuftrNr);
    Grid->setRowCount(0);
    const int n = std::max(0, Anzahl);
    for (int p = 1; p <= n; ++p) {
        Grid->insertRow(p - 1);
        const QStringList Texte{QString::number(p), "--", "--"};
        for (int c = 0; c < 3; ++c)
            Grid->setItem(p - 1, c, new QTableWidgetItem(Texte[c]));
    }
    QList<TPaketMasse> Alt, Neu;
    if (!DM || !DM->LeseVolumenDiff(AuftrNr, n, Alt, Neu))
        return false;
    for (int p = 1; p <= n; ++p) {
        if (Alt[p - 1].Vorhanden)
            Grid->item(p - 1, 1)->setText(MassText(Alt[p - 1]));
        Grid->item(p - 1, 2)->setText(MassText(Neu[p - 1]));
    }
    VerteileBreite();
    return true;
}

bool TFVolumenDiff::Abweichend(int Paket) const
{
    const QTableWidgetItem *A = Grid->item(Paket - 1, 1), *N = Grid->item(Paket - 1, 2);
    return A && N && A->text() != N->text();
}

void TFVolumenDiff::resizeEvent(QResizeEvent *E)
{
    QDialog::resizeEvent(E);
    VerteileBreite();
}

void TFVolumenDiff::VerteileBreite()
{
    // what the grid has left over goes to the two dimension columns in turn
    int Rest = Grid->viewport()->width() - 3 - Grid->columnWidth(0) - Grid->columnWidth(1) - Grid->columnWidth(2);
    if (Rest <= 0)
        return;
    Grid->setColumnWidth(1, Grid->columnWidth(1) + (Rest + 1) / 2);
    Grid->setColumnWidth(2, Grid->columnWidth(2) + Rest / 2);
}

bool ShowVolumenDiff(const QString &AuftrNr, int Anzahl)
{
    TFVolumenDiff F(QApplication::activeWindow());
    F.Lade(AuftrNr, Anzahl);
    DialogSeam::DialogRecord Rec;
    Rec.kind = "TFVolumenDiff";
    Rec.caption = F.windowTitle();
    Rec.buttons = {"&Beenden"};
    return DialogSeam::Exec(&F, Rec) == mrOk;
}
