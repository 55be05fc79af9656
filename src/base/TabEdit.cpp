#include "base/TabEdit.h"

#include "base/Msgdlg.h"
#include "base/NV_Div.h"

#include <QApplication>
#include <QFocusEvent>

TTabEdit::TTabEdit(QWidget *Parent) : QLineEdit(Parent) {}

bool TTabEdit::Pruefe()
{
    QString S = text();
    if (S.trimmed().isEmpty())
        return true;
    switch (DataType) {
    case ftDate:
        if (S == NullDatum)
            return true;
        if (!NormDatumString(S, false))
            return false;
        setText(S);
        return true;
    case ftTime:
    case ftUhrzeit:
        if (!NormZeitString(S))
            return false;
        setText(S);
        return true;
    case ftDateTime: {
        const int Blank = S.indexOf(QLatin1Char(' '));
        QString Datum = Blank < 0 ? S : S.left(Blank);
        QString Zeit = Blank < 0 ? QString() : S.mid(Blank + 1);
        if (!NormDatumString(Datum, false) || !NormZeitString(Zeit))
            return false;
        setText(Datum + " " + Zeit);
        return true;
    }
    default:
        return true;
    }
}

QString TTabEdit::Suchwert() const
{
    QString Wert = text();
    if (OnSetText) {
        QString Gesucht;
        OnSetText(const_cast<TTabEdit *>(this), text(), Gesucht);
        Wert = Gesucht;
    }
    return Wert;
}

int TTabEdit::AsInteger() const
{
    QString Ziffern;
    for (QChar C : Suchwert())
        if (C >= QLatin1Char('0') && C <= QLatin1Char('9'))
            Ziffern += C;
    bool Ok = false;
    const int Wert = Ziffern.toInt(&Ok);
    return Ok ? Wert : 0;
}

void TTabEdit::SetAsInteger(int Wert)
{
    switch (DataType) {
    case ftSmallint: case ftInteger: case ftWord: case ftFloat: case ftCurrency: case ftBCD: case ftBytes:
    case ftAutoInc: case ftLargeint: {
        QString Text = QString::number(Wert);
        if (OnGetText) {
            QString Klartext;
            OnGetText(this, QString::number(Wert), Klartext);
            Text = Klartext;
        }
        setText(Text);
        break;
    }
    default:
        break;
    }
}

int TTabEdit::AsUhrzeit() const { return DataType == ftTime || DataType == ftUhrzeit ? AsInteger() : 0; }

void TTabEdit::SetAsUhrzeit(int Wert)
{
    if (DataType != ftTime && DataType != ftUhrzeit)
        return;
    QString S = QString::number(Wert);
    if (NormZeitString(S))
        setText(S);
}

void TTabEdit::Verlassen()
{
    if (OnExit)
        OnExit(this);
    if (Pruefe())
        return;
    QApplication::beep();
    ShowMessageBox(QString::fromUtf8("Ungültige Eingabe !"), mtInformation, mbOK);
    setFocus();
}

void TTabEdit::focusOutEvent(QFocusEvent *E)
{
    QLineEdit::focusOutEvent(E);
    // a window that closes or a popup takes no check
    if (E->reason() == Qt::PopupFocusReason || E->reason() == Qt::ActiveWindowFocusReason)
        return;
    Verlassen();
}
