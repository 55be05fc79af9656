#include "base/DL_RPT.h"

#include "base/Dialoge.h"
#include "base/NVPrev.h"
#include "platform/dialogs/DialogSeam.h"
#include "platform/report/QRPreview.h"
#include "platform/report/QRPrinterSetup.h"
#include "platform/report/QuickRep.h"
#include "platform/sys/Folders.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QToolButton *Knopf(QWidget *Owner, QLayout *Leiste, const QString &Name, const QString &Hinweis,
                   QStyle::StandardPixmap Bild)
{
    auto *B = new QToolButton(Owner);
    B->setObjectName(Name);
    B->setToolTip(Hinweis);
    B->setText(Hinweis);
    B->setIcon(Owner->style()->standardIcon(Bild));
    B->setToolButtonStyle(Qt::ToolButtonIconOnly);
    B->setAutoRaise(true);
    Leiste->addWidget(B);
    return B;
}

} // namespace

TFormRptView::TFormRptView(std::shared_ptr<TQRPrinter> QRPrinter, QWidget *Owner) : QDialog(Owner)
{
    setObjectName(QStringLiteral("FormRptView"));
    setWindowTitle(QStringLiteral("Report Vorschau"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    setAttribute(Qt::WA_AlwaysShowToolTips); // also while another window is active
    QFont F = font();
    F.setBold(true);
    F.setPointSize(8);
    setFont(F);
    auto *Leiste = new QHBoxLayout;
    SpeedButtonGanzeSeite = Knopf(this, Leiste, "SpeedButtonGanzeSeite", "ganze Seite", QStyle::SP_TitleBarMaxButton);
    SpeedButton100Proz = Knopf(this, Leiste, "SpeedButton100Proz", "100 %", QStyle::SP_TitleBarNormalButton);
    SpeedButtonSeitenBreite =
        Knopf(this, Leiste, "SpeedButtonSeitenBreite", "Seitenbreite", QStyle::SP_ToolBarHorizontalExtensionButton);
    auto *Gruppe = new QButtonGroup(this);
    for (QToolButton *B : {SpeedButtonGanzeSeite, SpeedButton100Proz, SpeedButtonSeitenBreite}) {
        B->setCheckable(true);
        Gruppe->addButton(B);
    }
    SpeedButtonSeitenBreite->setChecked(true);
    FirstBtn = Knopf(this, Leiste, "FirstBtn", "erste Seite", QStyle::SP_MediaSkipBackward);
    PrevBtn = Knopf(this, Leiste, "PrevBtn", "Seite zurück", QStyle::SP_MediaSeekBackward);
    PanelSeite = new QLabel(this);
    PanelSeite->setObjectName(QStringLiteral("PanelSeite"));
    PanelSeite->setMinimumWidth(110);
    PanelSeite->setAlignment(Qt::AlignCenter);
    Leiste->addWidget(PanelSeite);
    NextBtn = Knopf(this, Leiste, "NextBtn", "nächste Seite", QStyle::SP_MediaSeekForward);
    LastBtn = Knopf(this, Leiste, "LastBtn", "letzte Seite", QStyle::SP_MediaSkipForward);
    SpeedButtonSetup = Knopf(this, Leiste, "SpeedButtonSetup", "Drucker einstellen", QStyle::SP_FileDialogDetailedView);
    SpeedButtonPrint = Knopf(this, Leiste, "SpeedButtonPrint", "Bericht drucken", QStyle::SP_DialogSaveButton);
    SpeedButtonPrint->setIcon(DruckerSymbol());
    SpeedButtonSave = Knopf(this, Leiste, "SpeedButtonSave", "Bericht speichern (PDF oder Report-Datei)",
                            QStyle::SP_DialogSaveButton);
    SpeedButtonExit = Knopf(this, Leiste, "SpeedButtonExit", "zurück zum Programm", QStyle::SP_DialogCloseButton);
    Leiste->addStretch();
    QRPreview = new TQRPreview(this);
    auto *L = new QVBoxLayout(this);
    L->setContentsMargins(2, 2, 2, 2);
    L->addLayout(Leiste);
    L->addWidget(QRPreview, 1);

    QRPreview->SetQRPrinter(std::move(QRPrinter));
    connect(QRPreview, &TQRPreview::PageChanged, this, [this] { UpdateInfo(); });
    connect(SpeedButtonGanzeSeite, &QToolButton::clicked, this, [this] { SpeedButtonGanzeSeiteClick(); });
    connect(SpeedButton100Proz, &QToolButton::clicked, this, [this] { SpeedButton100ProzClick(); });
    connect(SpeedButtonSeitenBreite, &QToolButton::clicked, this, [this] { SpeedButtonSeitenBreiteClick(); });
    connect(FirstBtn, &QToolButton::clicked, this, [this] { FirstBtnClick(); });
    connect(PrevBtn, &QToolButton::clicked, this, [this] { PrevBtnClick(); });
    connect(NextBtn, &QToolButton::clicked, this, [this] { NextBtnClick(); });
    connect(LastBtn, &QToolButton::clicked, this, [this] { LastBtnClick(); });
    connect(SpeedButtonSetup, &QToolButton::clicked, this, [this] { SpeedButtonSetupClick(); });
    connect(SpeedButtonPrint, &QToolButton::clicked, this, [this] { SpeedButtonPrintClick(); });
    connect(SpeedButtonSave, &QToolButton::clicked, this, [this] { SpeedButtonSaveClick(); });
    connect(SpeedButtonExit, &QToolButton::clicked, this, [this] { SpeedButtonExitClick(); });
    UpdateInfo();
}

void TFormRptView::showEvent(QShowEvent *E)
{
    QDialog::showEvent(E);
    if (!FGezeigt) {
        FGezeigt = true;
        FormShow();
    }
}

void TFormRptView::FormShow()
{
    QRPreview->SetPageNumber(1);
    QRPreview->ZoomToWidth();
    SpeedButtonSeitenBreite->setChecked(true);
    UpdateInfo();
}

void TFormRptView::UpdateInfo()
{
    const int Seite = QRPreview->PageNumber();
    const int Anzahl = QRPreview->PageCount();
    PanelSeite->setText(QStringLiteral("Seite %1 von %2").arg(Seite).arg(Anzahl));
    FirstBtn->setEnabled(Seite > 1);
    PrevBtn->setEnabled(Seite > 1);
    NextBtn->setEnabled(Seite < Anzahl);
    LastBtn->setEnabled(Seite < Anzahl);
}

void TFormRptView::SpeedButtonGanzeSeiteClick() { QRPreview->ZoomToFit(); }
void TFormRptView::SpeedButton100ProzClick() { QRPreview->SetZoom(100); }
void TFormRptView::SpeedButtonSeitenBreiteClick() { QRPreview->ZoomToWidth(); }

void TFormRptView::FirstBtnClick()
{
    QRPreview->SetPageNumber(1);
    UpdateInfo();
}

void TFormRptView::PrevBtnClick()
{
    if (QRPreview->PageNumber() > 1)
        QRPreview->SetPageNumber(QRPreview->PageNumber() - 1);
    UpdateInfo();
}

void TFormRptView::NextBtnClick()
{
    if (QRPreview->PageNumber() < QRPreview->PageCount())
        QRPreview->SetPageNumber(QRPreview->PageNumber() + 1);
    UpdateInfo();
}

void TFormRptView::LastBtnClick()
{
    QRPreview->SetPageNumber(QRPreview->PageCount());
    UpdateInfo();
}

void TFormRptView::SpeedButtonSetupClick()
{
    if (auto P = QRPreview->QRPrinter())
        QRPrinterSetup(*P, this);
}

void TFormRptView::SpeedButtonPrintClick()
{
    auto P = QRPreview->QRPrinter();
    if (!P)
        return;
    // the print dialog names the printer, also on a station without a default printer
    QString Fehler;
    if (!QRPrintMitDialog(*P, this, Fehler) && !Fehler.isEmpty())
        ErrorBox(Fehler);
}

void TFormRptView::SpeedButtonSaveClick()
{
    if (auto P = QRPreview->QRPrinter())
        SpeichereReportDatei(this, *P, Folders::DataFolder());
}

void TFormRptView::SpeedButtonExitClick() { close(); }

bool TFormRptView::FormKeyDown(int Key, Qt::KeyboardModifiers Shift)
{
    const bool Strg = Shift & Qt::ControlModifier;
    switch (Key) {
    case Qt::Key_PageUp: Strg ? FirstBtnClick() : PrevBtnClick(); return true;
    case Qt::Key_PageDown: Strg ? LastBtnClick() : NextBtnClick(); return true;
    case Qt::Key_Home: FirstBtnClick(); return true;
    case Qt::Key_End: LastBtnClick(); return true;
    default: return false;
    }
}

void TFormRptView::keyPressEvent(QKeyEvent *E)
{
    if (!FormKeyDown(E->key(), E->modifiers()))
        QDialog::keyPressEvent(E);
}

int TFormRptView::ShowModal()
{
    setWindowState(windowState() | Qt::WindowMaximized);
    DialogSeam::DialogRecord Rec;
    Rec.kind = QStringLiteral("TFormRptView");
    Rec.caption = windowTitle();
    if (auto P = QRPreview->QRPrinter())
        Rec.text = P->Title;
    return DialogSeam::Exec(this, Rec);
}

void ShowRptView(std::shared_ptr<TQRPrinter> QRPrinter)
{
    TFormRptView Fenster(std::move(QRPrinter));
    Fenster.ShowModal();
}

void SetzeRptView(TQuickRep &Rep)
{
    TQuickRep *R = &Rep;
    Rep.OnPreview = [R] { ShowRptView(R->QRPrinter()); };
}
