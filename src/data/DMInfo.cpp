#include "data/DMInfo.h"

#include "data/TDM.h"
#include "platform/dialogs/DialogSeam.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TFormDBInfo1::TFormDBInfo1(QWidget *Owner) : QDialog(Owner)
{
    setObjectName(QStringLiteral("FormDBInfo1"));
    setWindowTitle(QStringLiteral("Datenbank Info"));
    auto *Layout = new QVBoxLayout(this);
    GroupBoxTable = new QGroupBox(QStringLiteral("Tabellen"), this);
    auto *GLayout = new QVBoxLayout(GroupBoxTable);
    ListBoxTable = new QListWidget(GroupBoxTable);
    ListBoxTable->setSortingEnabled(true);
    GLayout->addWidget(ListBoxTable);
    Layout->addWidget(GroupBoxTable);
    auto *Buttons = new QHBoxLayout;
    ButtonClose = new QPushButton(QStringLiteral("DB schließen"), this);
    ButtonExit = new QPushButton(QStringLiteral("Beenden"), this);
    Buttons->addStretch();
    Buttons->addWidget(ButtonClose);
    Buttons->addWidget(ButtonExit);
    Layout->addLayout(Buttons);
    connect(ButtonClose, &QPushButton::clicked, this, &TFormDBInfo1::ButtonCloseClick);
    connect(ButtonExit, &QPushButton::clicked, this, &TFormDBInfo1::ButtonExitClick);
}

void TFormDBInfo1::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    FormShow();
}

void TFormDBInfo1::MakeDBList()
{
    ListBoxTable->clear();
    if (!DM)
        return;
    const QString Owner = DM->objectName();
    auto Zeile = [&](const TDataSet &d) {
        ListBoxTable->addItem((d.Active() ? QStringLiteral("Open -> ") : QStringLiteral("Close -> ")) + Owner
                              + QStringLiteral(" -> ") + d.Name());
    };
    for (TQuery *q : DM->Queries())
        Zeile(*q);
    Zeile(DM->AdminQuery);
    for (TTable *t : DM->Tables())
        Zeile(*t);
    ListBoxTable->sortItems();
}

void TFormDBInfo1::FormShow()
{
    MakeDBList();
}

void TFormDBInfo1::ButtonCloseClick()
{
    if (DM) {
        DM->CloseQuerys();
        DM->CloseTables();
    }
    MakeDBList();
}

void TFormDBInfo1::ButtonExitClick()
{
    close();
}

void ShowDBInfo()
{
    TFormDBInfo1 Form(QApplication::activeWindow());
    Form.MakeDBList();
    DialogSeam::DialogRecord Rec;
    Rec.kind = QStringLiteral("TFormDBInfo1");
    Rec.caption = Form.windowTitle();
    Rec.buttons = {QStringLiteral("DB schließen"), QStringLiteral("Beenden")};
    DialogSeam::Exec(&Form, Rec);
}
