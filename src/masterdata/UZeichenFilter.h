#pragma once
// The keystroke filter of the master-data text fields: a typed character of
// the refused set is dropped with the warning beep. Typed values reach SQL
// bound, so a pasted text does no harm; the filter keeps the fields as users
// know them.

#include <QObject>
#include <QString>

class QWidget;

class TZeichenFilter : public QObject {
public:
    TZeichenFilter(const QString &Verboten, QObject *Owner);
    // Watches the field.
    void Beobachte(QWidget *Feld);

    // The double quote, apostrophe, asterisk, semicolon, grave accent, euro
    // sign and the accent sign.
    static QString SqlZeichen();

protected:
    bool eventFilter(QObject *Obj, QEvent *Ev) override;

private:
    QString FVerboten;
};
