#pragma once
// The non-modal progress window of long steps: heading, explanation,
// optional progress bar and a status line.

#include <QDialog>
#include <QString>
#include <QStringList>

class QLabel;
class QTextEdit;
class QProgressBar;
class QWidget;

class TMsgForm : public QDialog {
    Q_OBJECT
public:
    explicit TMsgForm(QWidget *Owner = nullptr);

    QLabel *laHeader = nullptr;
    QTextEdit *Memo1 = nullptr;
    QWidget *PBarPanel = nullptr;
    QProgressBar *PBar = nullptr;
    QWidget *StatusPanel = nullptr;
    QLabel *laStatus = nullptr;

    void SetRange(int Min, int Max);
    void SetStatus(const QString &Text);
    void SetStatusVisible(bool Visible);
    void StepIt();
    void StepBy(int N);

    int RangeMin() const { return FMin; }
    int RangeMax() const { return FMax; }
    int StepCount() const { return FStepCount; }
    bool CounterMode() const { return FCounter; }
    bool StatusVisible() const;

    // Fills the window as ShowMsgForm does.
    void Fill(const QString &Header, const QStringList &Lines, int Min, int Max);

private:
    void WriteStatus();

    int FMin = 0;
    int FMax = 0;
    int FStepCount = 0;
    bool FCounter = false;
    bool FStatusVisible = true;
    bool FBarShown = true;
};

// Creates, fills and shows the window non-modally; the caller frees it.
TMsgForm *ShowMsgForm(const QString &Header, const QStringList &Lines, int Min, int Max);
