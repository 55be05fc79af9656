#pragma once
// The date picker "Datum auswählen": a month calendar with month and year
// steps; the picked date is Datum after OK. The start creates one instance,
// FKalend, that most windows use; whoever creates one scales it to the screen.

#include <QDateTime>
#include <QDialog>
#include <QStringList>

class QCalendarWidget;
class QLabel;
class QPushButton;
class QTimer;

class TFKalend : public QDialog {
    Q_OBJECT
public:
    explicit TFKalend(QWidget *Owner = nullptr);

    QLabel *PanelTitel;
    QCalendarWidget *Calendar1;
    QLabel *PanelMonth;
    QPushButton *BitBtnPrevMnth, *BitBtnNextMnth, *ButtonPrevYr, *ButtonNextYr;
    QPushButton *BitBtnOK, *BitBtnCancel, *ButtonToday;

    QDateTime Datum; // the picked date, written on OK

    // The calendar's date and setting it (a caller's start date).
    QDate CalendarDate() const;
    void SetCalendarDate(const QDate &D);

    void FormCreate();
    void Calendar1Change();
    void BitBtnPrevMnthClick();
    void BitBtnNextMnthClick();
    void ButtonPrevYrClick();
    void ButtonNextYrClick();
    void ButtonTodayClick();
    void BitBtnOKClick();
    // Runs the window modally through the dialog seam (kind "TFKalend").
    int ShowModal();

    // "Januar" ... "Dezember".
    static const QStringList &MonatsNamen();
    // Month name, blank, day, ", ", year.
    static QString MonatsText(const QDate &D);

    // A date typed into the calendar ("15.06.2023", "15.6.23", "15062023"):
    // shown as typed in a tool tip and taken after a pause, on Enter or when
    // complete; a date that does not exist leaves the calendar as it was.
    static QDate LeseGetipptesDatum(const QString &Text);
    const QString &GetipptesDatum() const { return FGetippt; }
    void UebernimmGetipptesDatum();

protected:
    void keyPressEvent(QKeyEvent *E) override;
    bool eventFilter(QObject *Obj, QEvent *E) override;

private:
    bool TippeDatum(QKeyEvent *E);
    QString FGetippt;
    QTimer *FTippPause;
};

extern TFKalend *FKalend;
