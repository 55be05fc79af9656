#pragma once
// The manual-price window "Handpreiseingabe". The order window keeps one
// instance (FHandpreis) and fills and reads its field itself.

#include <QDialog>

class QLabel;
class QPushButton;
class TNumField;
class TEntryController;

class TFHandpreis : public QDialog {
    Q_OBJECT
public:
    explicit TFHandpreis(QWidget *Owner = nullptr);

    TNumField *NumFieldPreis;
    QLabel *LabelHinweis;
    QPushButton *BtnOK, *BtnAbbrechen;
    TEntryController *Controller;

    // Shows the window modally (through the dialog seam); the modal result.
    int ShowModal();

protected:
    void showEvent(QShowEvent *Ev) override;
};

// The one instance of the program, created by the order window on first use.
extern TFHandpreis *FHandpreis;
