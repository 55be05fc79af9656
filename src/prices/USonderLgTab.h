#pragma once
// The station's further special services (table SonderLstg): the window
// "Sonderleistungen" (TFSonderLgTab) that switches them on and off and keeps
// their codes and names.

#include <QDialog>

class QLabel;
class QPushButton;
class QTableWidget;
class TEntryController;

class TFSonderLgTab : public QDialog {
    Q_OBJECT
public:
    explicit TFSonderLgTab(QWidget *Owner = nullptr);

    QLabel *laHinweis;
    QTableWidget *Grid;
    QPushButton *BtnSpeichern, *BtnBeenden, *BtnAbbrechen;
    TEntryController *Controller;
    bool Geaendert = false;

    void LadeTabelle();
    bool SpeichereTabelle();
    bool FrageSpeichern();
    void SchalteAktiv(int Zeile);
    void BtnBeendenClick();
    void BtnAbbrechenClick();
    void reject() override; // Escape and the window's close button

protected:
    bool eventFilter(QObject *Obj, QEvent *Ev) override;
    void resizeEvent(QResizeEvent *E) override;

private:
    void Spaltenbreiten();
    bool FLaden = false;
};

// Shows the window modally; true when it was left with "&Beenden".
bool ShowSonderLgTab();
