#pragma once
// The richer report preview "Druck-Vorschau": zoom steps, pages, printer
// set-up, print, save to and load from report files and export as PDF.
// Non-modal; it frees itself when closed.

#include "platform/report/QRPrinter.h"

#include <QDialog>
#include <memory>

class QLabel;
class QToolButton;
class TQRPreview;

class TNORVPreview : public QDialog {
    Q_OBJECT
public:
    explicit TNORVPreview(QWidget *Owner = nullptr);

    QToolButton *ZoomToFit, *ZoomTo100, *ZoomToWidth;
    QToolButton *FirstPage, *PrevPage, *NextPage, *LastPage;
    QToolButton *PrintSetup, *Print, *Save, *Load, *Exit;
    QToolButton *ZoomInBtn, *ZoomOutBtn;
    QLabel *Status;
    TQRPreview *QRPreview;

    void SetQRPrinter(std::shared_ptr<TQRPrinter> P);
    void SetReportDir(const QString &Pfad);
    void SetReportDatei(bool SpeichernNachDruck, bool LadenBeimStart, const QString &Datei);

    bool SpeichernNachDruck() const { return FSpeichernNachDruck; }
    bool LadenBeimStart() const { return FLadenBeimStart; }
    bool LadenAnstehend() const { return FLadenAnstehend; }
    const QString &ReportPfad() const { return FReportPfad; }
    // The filter of the save and open dialogs: report file first, then PDF.
    static QString DateiFilter();

    void ZoomToFitClick();
    void ZoomTo100Click();
    void ZoomToWidthClick();
    void ZoomInBtnClick();   // 25 points smaller
    void ZoomOutBtnClick();  // 25 points larger
    void FirstPageClick();
    void PrevPageClick();
    void NextPageClick();
    void LastPageClick();
    void PrintSetupClick();
    void PrintClick();
    void SaveClick();
    void LoadClick();
    void ExitClick();
    // The first page is there: a pending automatic load runs.
    void FirstPageAvailable();
    bool FormKeyDown(int Key, Qt::KeyboardModifiers Shift);

protected:
    void keyPressEvent(QKeyEvent *E) override;
    void showEvent(QShowEvent *E) override;

private:
    void UpdateStatus();
    void LadeDatei(const QString &Datei);
    bool FSpeichernNachDruck = false;
    bool FLadenBeimStart = false;
    bool FLadenAnstehend = false;
    bool FErsteSeiteGemeldet = false;
    QString FReportPfad;
};

// Asks for a file (report file ".QRP" or PDF, by the chosen name's suffix) in
// Ordner and saves the pages there; no printer is needed. False when cancelled
// or, after the error message, when the file could not be written.
bool SpeichereReportDatei(QWidget *Owner, const TQRPrinter &Printer, const QString &Ordner);

// Creates the preview for a report's pages (owner: the application), sets
// caption and help context, shows it non-modally and returns it.
TNORVPreview *CreateReportPreview(std::shared_ptr<TQRPrinter> QRPrinter, const QString &Caption, int HelpContext);
void ShowReportPreview(std::shared_ptr<TQRPrinter> QRPrinter, const QString &Caption, int HelpContext);
