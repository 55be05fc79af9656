#include "exchange/hub/UZeigeScriptsUpdates.h"

#include "base/Farben.h"
#include "base/Msgdlg.h"
#include "data/TDM.h"
#include "data/exchange/SystemInfo.h"
#include "platform/controls/EntryController.h"
#include "platform/dialogs/DialogSeam.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

TFZeigeScriptsUpdates::TFZeigeScriptsUpdates(QWidget *Owner) : QDialog(Owner)
{
    setObjectName(QStringLiteral("FZeigeScriptsUpdates"));
    setWindowTitle(QStringLiteral("System-Informationen"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    PageControl->setDocumentMode(true); // the flat tabs
    const auto Memo = [this](const char *Name) {
        auto *M = new QPlainTextEdit(this);
        M->setObjectName(QLatin1String(Name));
        M->setReadOnly(true);
        M->setLineWrapMode(QPlainTextEdit::NoWrap);
        return M;
    };
    MemoScripte = Memo("MemoScripte");
    MemoUpdates = Memo("MemoUpdates");
    PageControl->addTab(MemoScripte, QStringLiteral("SQL-Scripte"));
    PageControl->addTab(MemoUpdates, QStringLiteral("Updates"));
    PageControl->setCurrentIndex(0);

    BtnSpeichern = new QPushButton(QStringLiteral("&Speichern"), this);
    BtnSpeichern->setObjectName(QStringLiteral("BtnSpeichern"));
    BtnSpeichern->setEnabled(false);
    BtnSpeichern->hide();
    BtnEnde = new QPushButton(QStringLiteral("&Ende"), this);
    BtnEnde->setObjectName(QStringLiteral("BtnEnde"));
    for (QPushButton *B : {BtnSpeichern, BtnEnde})
        B->setAutoDefault(false);

    auto *Knoepfe = MakeButtonPanel(this);
    auto *KnopfLayout = new QHBoxLayout(Knoepfe);
    KnopfLayout->addStretch();
    KnopfLayout->addWidget(BtnSpeichern);
    KnopfLayout->addWidget(BtnEnde);
    auto *Haupt = new QVBoxLayout(this);
    Haupt->addWidget(PageControl, 1);
    Haupt->addWidget(Knoepfe);
    resize(460, 380);

    Controller = new TEntryController(this);
    connect(BtnEnde, &QPushButton::clicked, this, [this] { done(mrOk); });
}

void TFZeigeScriptsUpdates::FuelleListen()
{
    MemoScripte->setPlainText(LeseScriptZeilen(*DM).join(QLatin1Char('\n')));
    MemoUpdates->setPlainText(LeseUpdateZeilen(*DM).join(QLatin1Char('\n')));
}

bool ShowScriptsUpdates()
{
    TFZeigeScriptsUpdates F(QApplication::activeWindow());
    F.FuelleListen();
    DialogSeam::DialogRecord Rec;
    Rec.kind = QStringLiteral("TFZeigeScriptsUpdates");
    Rec.caption = F.windowTitle();
    Rec.buttons = {QStringLiteral("&Ende")};
    DialogSeam::Exec(&F, Rec);
    return true;
}
