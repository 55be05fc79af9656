/*
 * Takes a free-text note before a report prints. ShowModal returns accepted for "&Drucken" and
 * rejected for "Abbruch"; "&Neu" only empties the text and leaves the dialog open. The caller
 * reads the text through Zeilen() while the dialog object still exists. Each time it is shown, the
 * window docks to the bottom left of the screen.
 */
#include "orders/USendNotiz.h"

#include "base/Msgdlg.h"
#include "data/Globals.h"
#include "data/LokaleIni.h"
#include "platform/dialogs/DialogSeam.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

TFSendNotiz::TFSendNotiz(QWidget *Owner) : QDialog(Owner)
{
    setObjectName(QStringLiteral("FSendNotiz"));
    setWindowTitle(QStringLiteral("Sendungsverfolgung - Bemerkungen"));
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    BtnDrucken = new QPushButton(QStringLiteral("&Drucken"), this);
    BtnAbbruch = new QPushButton(QStringLiteral("Abbruch"), this);
    BtnNeu = new QPushButton(QStringLiteral("&Neu"), this);
    for (QPushButton *B : {BtnDrucken, BtnAbbruch, BtnNeu})
        B->setAutoDefault(false);
    auto *Seite = new QVBoxLayout;
    Seite->addWidget(BtnNeu);
    Seite->addStretch();
    // the two lower buttons stacked 2 pixels apart at the bottom
    Seite->addWidget(BtnDrucken);
    Seite->addSpacing(2);
    Seite->addWidget(BtnAbbruch);
    auto *Links = new QVBoxLayout;
    Links->addWidget(new QLabel(QString::fromUtf8("Hier können Sie noch einige Bemerkungen eingeben:"), this));
    Links->addWidget(Memo1, 1);
    auto *L = new QHBoxLayout(this);
    L->addLayout(Links, 1);
    L->addLayout(Seite);
    connect(BtnDrucken, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnAbbruch, &QPushButton::clicked, this, &QDialog::reject);
    connect(BtnNeu, &QPushButton::clicked, this, [this] { BtnNeuClick(); });
    ScaleFormToScreen(this);
}

void TFSendNotiz::BtnNeuClick()
{
    // The text is erased only after an explicit yes; every other answer keeps it.
    if (ShowMessageBox(QString::fromUtf8("Möchten Sie den gesamten Text löschen ?"), mtConfirmation, mbYes | mbNo, 0) ==
        mrYes)
        Memo1->clear();
}

QStringList TFSendNotiz::Zeilen() const
{
    const QString T = Memo1->toPlainText();
    // Splitting an empty string would give one empty line, hence the separate case. Blank lines
    // inside the note are kept: "A", a blank line and "B" give three entries.
    return T.isEmpty() ? QStringList() : T.split(QLatin1Char('\n'));
}

void TFSendNotiz::showEvent(QShowEvent *E)
{
    QDialog::showEvent(E);
    // at the left edge, at the bottom of the screen; full width when scaling
    if (const QScreen *S = screen() ? screen() : QGuiApplication::primaryScreen()) {
        // The available area leaves out space reserved by the desktop, such as a task bar.
        const QRect Frei = S->availableGeometry();
        if (OptSkalieren)
            resize(Frei.width(), height());
        // QRect::bottom() is the last row inside the area, therefore the + 1. With an area of rows
        // 0 to 1039 and a frame 300 high, the top is 1039 - 300 + 1 = 740 and the window covers
        // rows 740 to 1039. The frame height includes the title bar.
        move(Frei.left(), Frei.bottom() - frameGeometry().height() + 1);
    }
}

int TFSendNotiz::ShowModal()
{
    DialogSeam::DialogRecord Rec;
    Rec.kind = QStringLiteral("TFSendNotiz");
    Rec.caption = windowTitle();
    Rec.buttons = {QStringLiteral("&Drucken"), QStringLiteral("Abbruch"), QStringLiteral("&Neu")};
    return DialogSeam::Exec(this, Rec);
}
