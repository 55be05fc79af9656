#pragma once
// The simple progress window with a description and a percentage bar.

#include <QDialog>

class QGroupBox;
class QLabel;
class QProgressBar;

class TFormDL_Bar : public QDialog {
    Q_OBJECT
public:
    explicit TFormDL_Bar(QWidget *Owner = nullptr);

    QGroupBox *GroupBox1 = nullptr;
    QLabel *LabelInfo = nullptr;
    QProgressBar *ProgressBar = nullptr;
};

// The single instance between ShowProgress and CloseProgress (else null).
extern TFormDL_Bar *FormDL_Bar;

void ShowProgress(const QString &Text);
void SetProgress(int Prozent);
void CloseProgress();
