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

protected:
    void keyPressEvent(QKeyEvent *E) override;
};

extern TFKalend *FKalend;
