#pragma once
// One key filter per window: Enter moves the focus to the next control (on a
// button it presses the button; multi-line text fields keep their Enter) and
// Escape presses the window's cancel button when it has one. Controls added
// to the window later are watched too.

#include <QObject>
#include <QAbstractButton>
#include <QPointer>

class QWidget;

class TEntryController : public QObject {
    Q_OBJECT
public:
    explicit TEntryController(QWidget *Fenster);
    void SetAbbrechenButton(QAbstractButton *Button) { FAbbrechen = Button; }
    // false: Enter on a button moves on like elsewhere
    bool EnterDrueckt = true;

protected:
    bool eventFilter(QObject *Obj, QEvent *Ev) override;

private:
    void Beobachte(QObject *Obj);
    QWidget *FFenster;
    QPointer<QAbstractButton> FAbbrechen;
};
