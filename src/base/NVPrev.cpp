#include "base/NVPrev.h"

#include "base/Dialoge.h"
#include "base/Msgdlg.h"
#include "base/NV_Dateien.h"
#include "platform/dialogs/DialogSeam.h"
#include "platform/report/QRPreview.h"
#include "platform/report/QRPrinterSetup.h"
#include "platform/sys/Folders.h"

#include <QApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QToolButton *Knopf(QWidget *Owner, QLayout *Leiste, const QString &Name, const QString &Text, const QString &Hinweis,
                   QStyle::StandardPixmap Bild)
{
    auto *B = new QToolButton(Owner);
    B->setObjectName(Name);
    B->setText(Text);
    B->setToolTip(Hinweis);
    B->setIcon(Owner->style()->standardIcon(Bild));
    B->setToolButtonStyle(Text == Hinweis ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon);
    B->setAutoRaise(true);
    Leiste->addWidget(B);
    return B;
}

// The folder of the report path (which may name a file).
QString OrdnerVon(const QString &Pfad)
{
    const QFileInfo I(Folders::NativePath(Pfad));
    return I.isFile() ? I.absolutePath() : Pfad;
}

} // namespace

QString TNORVPreview::DateiFilter()
{
    return QStringLiteral("Report-Datei (*.QRP)|*.QRP|PDF-Datei (*.pdf)|*.pdf");
}

TNORVPreview::TNORVPreview(QWidget *Owner) : QDialog(Owner)
{
    setObjectName(QStringLiteral("NORVPreview"));
    setWindowTitle(QStringLiteral("Druck-Vorschau"));
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_AlwaysShowToolTips); // also while another window is active
    auto *Leiste = new QHBoxLayout;
    ZoomToFit = Knopf(this, Leiste, "ZoomToFit", "Ganze Seite", "Ganze Seite", QStyle::SP_TitleBarMaxButton);
    ZoomTo100 = Knopf(this, Leiste, "ZoomTo100", "100 %", "100 %", QStyle::SP_TitleBarNormalButton);
    ZoomToWidth = Knopf(this, Leiste, "ZoomToWidth", "Maximale Breite", "Maximale Breite",
                        QStyle::SP_ToolBarHorizontalExtensionButton);
    ZoomInBtn = Knopf(this, Leiste, "ZoomInBtn", "Verkleinern", "Verkleinern", QStyle::SP_ArrowDown);
    ZoomOutBtn = Knopf(this, Leiste, "ZoomOutBtn", "Zoom", "Zoom", QStyle::SP_ArrowUp);
    for (QToolButton *B : {ZoomToFit, ZoomTo100, ZoomToWidth, ZoomInBtn, ZoomOutBtn})
        B->setCheckable(true);
    FirstPage = Knopf(this, Leiste, "FirstPage", "erste Seite", "erste Seite", QStyle::SP_MediaSkipBackward);
    PrevPage = Knopf(this, Leiste, "PrevPage", "Seite zurück", "Seite zurück", QStyle::SP_MediaSeekBackward);
    NextPage = Knopf(this, Leiste, "NextPage", "nächste Seite", "nächste Seite", QStyle::SP_MediaSeekForward);
    LastPage = Knopf(this, Leiste, "LastPage", "letzte Seite", "letzte Seite", QStyle::SP_MediaSkipForward);
    PrintSetup = Knopf(this, Leiste, "PrintSetup", "Drucker einrichten", "Drucker einrichten",
                       QStyle::SP_FileDialogDetailedView);
    Print = Knopf(this, Leiste, "Print", "&Drucken", "Drucken", QStyle::SP_DialogSaveButton);
    Print->setIcon(DruckerSymbol());
    Save = Knopf(this, Leiste, "Save", "Speichern", "Speichern als PDF oder Report-Datei", QStyle::SP_DialogSaveButton);
    Load = Knopf(this, Leiste, "Load", "Laden", "Laden", QStyle::SP_DialogOpenButton);
    Exit = Knopf(this, Leiste, "Exit", "&Ende", "Ende", QStyle::SP_DialogCloseButton);
    Leiste->addStretch();
    Status = new QLabel(QStringLiteral("Arbeite...."), this);
    Status->setObjectName(QStringLiteral("Status"));
    QRPreview = new TQRPreview(this);
    auto *L = new QVBoxLayout(this);
    L->setContentsMargins(2, 2, 2, 2);
    L->addLayout(Leiste);
    L->addWidget(QRPreview, 1);
    L->addWidget(Status);

    FReportPfad = Folders::DataFolder();

    connect(QRPreview, &TQRPreview::PageChanged, this, [this] { UpdateStatus(); });
    connect(ZoomToFit, &QToolButton::clicked, this, [this] { ZoomToFitClick(); });
    connect(ZoomTo100, &QToolButton::clicked, this, [this] { ZoomTo100Click(); });
    connect(ZoomToWidth, &QToolButton::clicked, this, [this] { ZoomToWidthClick(); });
    connect(ZoomInBtn, &QToolButton::clicked, this, [this] { ZoomInBtnClick(); });
    connect(ZoomOutBtn, &QToolButton::clicked, this, [this] { ZoomOutBtnClick(); });
    connect(FirstPage, &QToolButton::clicked, this, [this] { FirstPageClick(); });
    connect(PrevPage, &QToolButton::clicked, this, [this] { PrevPageClick(); });
    connect(NextPage, &QToolButton::clicked, this, [this] { NextPageClick(); });
    connect(LastPage, &QToolButton::clicked, this, [this] { LastPageClick(); });
    connect(PrintSetup, &QToolButton::clicked, this, [this] { PrintSetupClick(); });
    connect(Print, &QToolButton::clicked, this, [this] { PrintClick(); });
    connect(Save, &QToolButton::clicked, this, [this] { SaveClick(); });
    connect(Load, &QToolButton::clicked, this, [this] { LoadClick(); });
    connect(Exit, &QToolButton::clicked, this, [this] { ExitClick(); });
}

void TNORVPreview::SetQRPrinter(std::shared_ptr<TQRPrinter> P)
{
    QRPreview->SetQRPrinter(std::move(P));
    UpdateStatus();
}

void TNORVPreview::SetReportDir(const QString &Pfad)
{
    if (!Pfad.isEmpty())
        FReportPfad = Pfad;
}

void TNORVPreview::SetReportDatei(bool SpeichernNachDruck, bool LadenBeimStart, const QString &Datei)
{
    FSpeichernNachDruck = SpeichernNachDruck;
    FLadenBeimStart = LadenBeimStart;
    FLadenAnstehend = LadenBeimStart && QFileInfo::exists(Folders::NativePath(Datei));
    SetReportDir(Datei);
}

void TNORVPreview::showEvent(QShowEvent *E)
{
    QDialog::showEvent(E);
    if (!FErsteSeiteGemeldet) {
        FErsteSeiteGemeldet = true;
        QTimer::singleShot(0, this, [this] { FirstPageAvailable(); });
    }
}

void TNORVPreview::FirstPageAvailable()
{
    UpdateStatus();
    if (FLadenBeimStart) {
        FLadenBeimStart = false;
        LoadClick();
    }
}

void TNORVPreview::UpdateStatus()
{
    if (QRPreview->PageCount() > 0)
        Status->setText(QStringLiteral("Seite %1 von %2").arg(QRPreview->PageNumber()).arg(QRPreview->PageCount()));
}

void TNORVPreview::ZoomToFitClick()
{
    QApplication::processEvents();
    QRPreview->ZoomToFit();
}

void TNORVPreview::ZoomTo100Click()
{
    QApplication::processEvents();
    QRPreview->SetZoom(100);
}

void TNORVPreview::ZoomToWidthClick()
{
    QApplication::processEvents();
    QRPreview->ZoomToWidth();
}

void TNORVPreview::ZoomInBtnClick()
{
    QApplication::processEvents();
    QRPreview->SetZoom(QRPreview->Zoom() - 25);
}

void TNORVPreview::ZoomOutBtnClick()
{
    QApplication::processEvents();
    QRPreview->SetZoom(QRPreview->Zoom() + 25);
}

void TNORVPreview::FirstPageClick()
{
    QRPreview->SetPageNumber(1);
    UpdateStatus();
}

void TNORVPreview::PrevPageClick()
{
    QRPreview->SetPageNumber(QRPreview->PageNumber() - 1);
    UpdateStatus();
}

void TNORVPreview::NextPageClick()
{
    QRPreview->SetPageNumber(QRPreview->PageNumber() + 1);
    UpdateStatus();
}

void TNORVPreview::LastPageClick()
{
    QRPreview->SetPageNumber(QRPreview->PageCount());
    UpdateStatus();
}

void TNORVPreview::PrintSetupClick()
{
    if (auto P = QRPreview->QRPrinter())
        QRPrinterSetup(*P, this);
}

void TNORVPreview::PrintClick()
{
    auto P = QRPreview->QRPrinter();
    if (!P)
        return;
    QString Fehler;
    if (!QRPrintMitDialog(*P, this, Fehler)) {
        if (!Fehler.isEmpty())
            StandardMessageDlg(QStringLiteral("Fehler: ") + Fehler, mtError, mbCancel);
        return;
    }
    if (FSpeichernNachDruck)
        SaveClick();
}

bool SpeichereReportDatei(QWidget *Owner, const TQRPrinter &Printer, const QString &Ordner)
{
    QString Datei;
    if (!OpenSaveFileDlg(Owner, QStringLiteral("QRP"), TNORVPreview::DateiFilter(), Ordner, QStringLiteral("Speichern"),
                         Datei, false, false, true, true, true, false))
        return false;
    QString Fehler;
    const bool Pdf = QFileInfo(Datei).suffix().compare(QLatin1String("pdf"), Qt::CaseInsensitive) == 0;
    const bool Ok = Pdf ? Printer.ExportToPdf(Datei, Fehler) : Printer.Save(Datei, Fehler);
    if (!Ok)
        StandardMessageDlg(QStringLiteral("Fehler: ") + Fehler, mtError, mbCancel);
    return Ok;
}

void TNORVPreview::SaveClick()
{
    if (auto P = QRPreview->QRPrinter())
        SpeichereReportDatei(this, *P, OrdnerVon(FReportPfad));
}

void TNORVPreview::LoadClick()
{
    if (FLadenAnstehend) {
        FLadenAnstehend = false;
        LadeDatei(FReportPfad);
        return;
    }
    QString Datei;
    if (!OpenSaveFileDlg(this, QStringLiteral("QRP"), DateiFilter(), OrdnerVon(FReportPfad), QStringLiteral("Laden"), Datei,
                         true, true, true, true, true, false))
        return;
    LadeDatei(Datei);
}

void TNORVPreview::LadeDatei(const QString &Datei)
{
    const QString Pfad = Folders::NativePath(Datei);
    if (!QFileInfo(Pfad).isFile()) {
        StandardMessageDlg(QStringLiteral("Datei nicht gefunden !"), mtCustom, mbOK);
        return;
    }
    auto Neu = std::make_shared<TQRPrinter>();
    if (auto Alt = QRPreview->QRPrinter()) {
        Neu->PrinterIndex = Alt->PrinterIndex;
        Neu->Copies = Alt->Copies;
    }
    QString Fehler;
    if (!Neu->Load(Pfad, Fehler)) {
        StandardMessageDlg(QStringLiteral("Fehler: ") + Fehler, mtError, mbCancel);
        return;
    }
    QRPreview->SetQRPrinter(Neu);
    QRPreview->SetPageNumber(1);
    UpdateStatus();
}

void TNORVPreview::ExitClick() { close(); }

bool TNORVPreview::FormKeyDown(int Key, Qt::KeyboardModifiers Shift)
{
    const bool Strg = Shift & Qt::ControlModifier;
    switch (Key) {
    case Qt::Key_PageUp: Strg ? FirstPageClick() : PrevPageClick(); return true;
    case Qt::Key_PageDown: Strg ? LastPageClick() : NextPageClick(); return true;
    case Qt::Key_Home: FirstPageClick(); return true;
    case Qt::Key_End: LastPageClick(); return true;
    case Qt::Key_Plus:
        ZoomOutBtn->setChecked(true);
        ZoomOutBtnClick();
        return true;
    case Qt::Key_Minus:
        ZoomInBtn->setChecked(true);
        ZoomInBtnClick();
        return true;
    case Qt::Key_Left: QRPreview->ScrollBy(-50, 0); return true;
    case Qt::Key_Right: QRPreview->ScrollBy(50, 0); return true;
    case Qt::Key_Up: QRPreview->ScrollBy(0, -50); return true;
    case Qt::Key_Down: QRPreview->ScrollBy(0, 50); return true;
    default: return false;
    }
}

void TNORVPreview::keyPressEvent(QKeyEvent *E)
{
    if (!FormKeyDown(E->key(), E->modifiers()))
        QDialog::keyPressEvent(E);
}

TNORVPreview *CreateReportPreview(std::shared_ptr<TQRPrinter> QRPrinter, const QString &Caption, int HelpContext)
{
    auto *F = new TNORVPreview(nullptr);
    F->SetQRPrinter(std::move(QRPrinter));
    F->setWindowTitle(Caption);
    F->setProperty("HelpContext", HelpContext);
    F->setWindowState(F->windowState() | Qt::WindowMaximized);
    F->show();
    DialogSeam::DialogRecord Rec;
    Rec.kind = QStringLiteral("TNORVPreview");
    Rec.caption = Caption;
    DialogSeam::NoteWindow(Rec);
    return F;
}

void ShowReportPreview(std::shared_ptr<TQRPrinter> QRPrinter, const QString &Caption, int HelpContext)
{
    CreateReportPreview(std::move(QRPrinter), Caption, HelpContext);
}
