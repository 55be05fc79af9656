#pragma once
// The note asked for before the tracking report prints:
// "Sendungsverfolgung - Bemerkungen".

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

class TFSendNotiz : public QDialog {
    Q_OBJECT
public:
    explicit TFSendNotiz(QWidget *Owner = nullptr);
    QPlainTextEdit *Memo1;
    QPushButton *BtnDrucken, *BtnAbbruch, *BtnNeu;
    void BtnNeuClick();
    QStringList Zeilen() const; // the note's lines, none when it is empty
    // Runs modally through the dialog seam (kind "TFSendNotiz").
    int ShowModal();

protected:
    void showEvent(QShowEvent *E) override;
};
