#pragma once
// The plain report preview "Report Vorschau": zoom, pages, printer set-up,
// print (after the system's print dialog) and save (PDF or report file) of a
// report's prepared pages.

#include "platform/report/QRPrinter.h"

#include <QDialog>
#include <memory>

class QLabel;
class QToolButton;
class TQRPreview;
class TQuickRep;

class TFormRptView : public QDialog {
    Q_OBJECT
public:
    explicit TFormRptView(std::shared_ptr<TQRPrinter> QRPrinter, QWidget *Owner = nullptr);

    QToolButton *SpeedButtonGanzeSeite, *SpeedButton100Proz, *SpeedButtonSeitenBreite;
    QToolButton *FirstBtn, *PrevBtn, *NextBtn, *LastBtn;
    QToolButton *SpeedButtonSetup, *SpeedButtonPrint, *SpeedButtonSave, *SpeedButtonExit;
    QLabel *PanelSeite;
    TQRPreview *QRPreview;

    void FormShow();
    void SpeedButtonGanzeSeiteClick();
    void SpeedButton100ProzClick();
    void SpeedButtonSeitenBreiteClick();
    void FirstBtnClick();
    void PrevBtnClick();
    void NextBtnClick();
    void LastBtnClick();
    void SpeedButtonSetupClick();
    void SpeedButtonPrintClick();
    void SpeedButtonSaveClick();
    void SpeedButtonExitClick();
    // Page Up/Down (with Ctrl: first/last), Home, End; true when handled.
    bool FormKeyDown(int Key, Qt::KeyboardModifiers Shift);
    // Runs the window modally through the dialog seam (kind "TFormRptView").
    int ShowModal();

protected:
    void keyPressEvent(QKeyEvent *E) override;
    void showEvent(QShowEvent *E) override;

private:
    void UpdateInfo();
    bool FGezeigt = false;
};

// A report's preview event: shows its prepared pages in TFormRptView, modal.
void ShowRptView(std::shared_ptr<TQRPrinter> QRPrinter);
// Makes the preview of Rep that window (sets OnPreview).
void SetzeRptView(TQuickRep &Rep);
