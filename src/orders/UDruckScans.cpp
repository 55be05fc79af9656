/*
 * Asks for a first and a last consignment number and hands both to PrintDruckScan at each press of
 * the print button, so several ranges can be printed before the window is closed. The numbers live
 * only in the two edit fields and are parsed when asked for. Leaving the first field raises a
 * smaller last number to it, and Enter moves on through the controls instead of closing the
 * window.
 */
#include "orders/UDruckScans.h"

#include "data/AllgFunktionen.h"
#include "data/Globals.h"
#include "orders/RepDruckScan.h"
#include "platform/dialogs/DialogSeam.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

TFDruckScans::TFDruckScans(QWidget *Owner) : QDialog(Owner)
{
    setObjectName(QStringLiteral("FDruckScans"));
    setWindowTitle(QStringLiteral("Druck Versandschein aus Scan"));
    // Eight digits at most keep the value below 100,000,000, so the conversion to int cannot
    // overflow.
    auto *Ziffern = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,8}")), this);
    laDepot1 = new QLabel(FmtZahl4(EigeneStatNr), this);
    laDepot2 = new QLabel(FmtZahl4(EigeneStatNr), this);
    edVon = new QLineEdit(this);
    edVon->setObjectName(QStringLiteral("edVon"));
    edBis = new QLineEdit(this);
    edBis->setObjectName(QStringLiteral("edBis"));
    for (QLineEdit *E : {edVon, edBis}) {
        E->setValidator(Ziffern);
        E->setMaxLength(8);
    }
    BtnDruck = new QPushButton(QStringLiteral("&Druck"), this);
    BtnEnde = new QPushButton(QStringLiteral("&Ende"), this);
    // Without auto-default a focused button leaves Enter to keyPressEvent, which moves the focus
    // on instead of pressing it.
    for (QPushButton *B : {BtnDruck, BtnEnde})
        B->setAutoDefault(false);
    auto *G = new QGridLayout;
    G->addWidget(new QLabel(QStringLiteral("Druck von VS-Nr"), this), 0, 0);
    G->addWidget(laDepot1, 0, 1);
    G->addWidget(edVon, 0, 2);
    G->addWidget(new QLabel(QStringLiteral("Druck bis VS-Nr"), this), 1, 0);
    G->addWidget(laDepot2, 1, 1);
    G->addWidget(edBis, 1, 2);
    auto *K = new QHBoxLayout;
    K->addStretch();
    K->addWidget(BtnDruck);
    K->addWidget(BtnEnde);
    auto *L = new QVBoxLayout(this);
    L->addLayout(G);
    L->addLayout(K);
    connect(BtnDruck, &QPushButton::clicked, this, [this] { BtnDruckClick(); });
    connect(BtnEnde, &QPushButton::clicked, this, &QDialog::reject);
    edVon->installEventFilter(this);
}

// An empty field counts as 0.
int TFDruckScans::Von() const { return edVon->text().toInt(); }
int TFDruckScans::Bis() const { return edBis->text().toInt(); }

// With 500 in the first field and the second still empty, Bis() is 0 and becomes 500, a range of
// one number; a 700 entered there stays.
void TFDruckScans::edVonExit()
{
    if (Bis() < Von())
        edBis->setText(edVon->text());
}

void TFDruckScans::BtnDruckClick() { PrintDruckScan(Von(), Bis()); }

bool TFDruckScans::eventFilter(QObject *O, QEvent *E)
{
    if (O == edVon && E->type() == QEvent::FocusOut)
        edVonExit();
    return QDialog::eventFilter(O, E);
}

void TFDruckScans::keyPressEvent(QKeyEvent *E)
{
    if (E->key() == Qt::Key_Return || E->key() == Qt::Key_Enter) {
        focusNextChild();
        E->accept();
        return;
    }
    QDialog::keyPressEvent(E);
}

int TFDruckScans::ShowModal()
{
    DialogSeam::DialogRecord Rec;
    Rec.kind = QStringLiteral("TFDruckScans");
    Rec.caption = windowTitle();
    Rec.buttons = {QStringLiteral("&Druck"), QStringLiteral("&Ende")};
    return DialogSeam::Exec(this, Rec);
}

bool ShowDruckScans()
{
    TFDruckScans F;
    F.ShowModal();
    return true;
}
