/*
 * Turns a picture into digit counts and reads, checks and formats number texts by them. Typed text
 * passes the validator, which judges it with Lese; what gets through reaches TextGeaendert, which
 * keeps the last usable value in FLetzterWert. AsFloat falls back on that value, and leaving the
 * field rewrites the text from it. The limits are held twice, in the field and in its validator,
 * and must change together.
 */
#include "platform/controls/NumField.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLocale>
#include <QRegularExpression>
#include <QTimer>
#include <cmath>

// ---- picture ----

TNumPicture TNumPicture::Parse(const QString &Picture)
{
    TNumPicture P;
    bool NachPunkt = false;
    for (const QChar c : Picture) {
        if (c == '.')
            NachPunkt = true;
        else if (c == ',' && !NachPunkt)
            P.Tausender = true;
        else if (c == '#' || c == '9')
            ++(NachPunkt ? P.Dezimalen : P.Stellen);
    }
    return P;
}

// For "##.##" this is 10^2 - 10^-2 = 99.99, for "99" it is 100 - 1 = 99.
double TNumPicture::MaxWert() const { return std::pow(10.0, Stellen) - std::pow(10.0, -Dezimalen); }

QString TNumPicture::Format(double Wert) const
{
    QLocale De(QLocale::German, QLocale::Germany);
    if (!Tausender)
        De.setNumberOptions(QLocale::OmitGroupSeparator);
    return De.toString(Wert, 'f', Dezimalen);
}

bool TNumPicture::Lese(const QString &Text, double &Wert) const
{
    QString T = Text.trimmed();
    Wert = 0;
    if (T.isEmpty())
        return true;
    bool Negativ = false;
    if (T.startsWith('-')) {
        Negativ = true;
        T = T.mid(1);
    }
    if (Tausender)
        T.remove('.');
    QString Ganz = T, Bruch;
    const int Sep = Tausender ? int(T.indexOf(',')) : int(T.indexOf(QRegularExpression("[,.]")));
    if (Sep >= 0) {
        if (Dezimalen == 0)
            return false;
        Ganz = T.left(Sep);
        Bruch = T.mid(Sep + 1);
    }
    for (const QString &Teil : {Ganz, Bruch})
        for (const QChar c : Teil)
            if (!c.isDigit())
                return false;
    if (Bruch.size() > Dezimalen)
        return false;
    // Leading zeros do not count as digits: "007" still fits a picture with one digit.
    QString Ohne = Ganz;
    while (Ohne.size() > 1 && Ohne.startsWith('0'))
        Ohne.remove(0, 1);
    if (Ohne.size() > Stellen)
        return false;
    if (Ganz.isEmpty() && Bruch.isEmpty())
        return Negativ ? false : true;
    // "12,05" gives 12 + 5 / 10^2 = 12.05, and ",5" gives 0.5.
    Wert = (Ganz.isEmpty() ? QString("0") : Ganz).toDouble() +
           (Bruch.isEmpty() ? 0.0 : Bruch.toDouble() / std::pow(10.0, Bruch.size()));
    if (Negativ)
        Wert = -Wert;
    return true;
}

// ---- validator ----

TNumValidator::TNumValidator(const TNumPicture &Picture, double Min, double Max, QObject *Parent)
    : QValidator(Parent), FPicture(Picture), FMin(Min), FMax(Max)
{
}

void TNumValidator::SetPicture(const TNumPicture &Picture) { FPicture = Picture; }

void TNumValidator::SetBereich(double Min, double Max)
{
    FMin = Min;
    FMax = Max;
}

QValidator::State TNumValidator::validate(QString &Input, int &) const
{
    const QString T = Input.trimmed();
    if (T.startsWith('-') && FMin >= 0)
        return Invalid;
    if (T == "-")
        return Intermediate;
    double Wert;
    if (!FPicture.Lese(T, Wert))
        return Invalid;
    // Out of range is not refused while typing: with a range of 10 to 50 the "1" on the way to
    // "15" must be let in.
    if (Wert < FMin || Wert > FMax)
        return Intermediate;
    return Acceptable;
}

// ---- field ----

TNumField::TNumField(const QString &Picture, QWidget *Parent) : QLineEdit(Parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    SetPicture(Picture);
    connect(this, &QLineEdit::textChanged, this, &TNumField::TextGeaendert);
}

void TNumField::SetPicture(const QString &Picture)
{
    FPictureText = Picture;
    FPicture = TNumPicture::Parse(Picture);
    // A new picture resets the range, so SetBereich has to be called after SetPicture.
    FMin = 0;
    FMax = FPicture.MaxWert();
    if (!FValidator) {
        FValidator = new TNumValidator(FPicture, FMin, FMax, this);
        setValidator(FValidator);
    }
    FValidator->SetPicture(FPicture);
    FValidator->SetBereich(FMin, FMax);
    setMaxLength(FPicture.Stellen + FPicture.Dezimalen + FPicture.Stellen / 3 + 3);
}

void TNumField::SetBereich(double Min, double Max)
{
    FMin = Min;
    FMax = Max;
    FValidator->SetBereich(Min, Max);
}

bool TNumField::IstGueltig() const
{
    double Wert;
    return FPicture.Lese(text(), Wert) && Wert >= FMin && Wert <= FMax;
}

double TNumField::AsFloat() const
{
    double Wert;
    if (FPicture.Lese(text(), Wert) && Wert >= FMin && Wert <= FMax)
        return Wert;
    return FLetzterWert;
}

int TNumField::AsInteger() const { return int(std::lround(AsFloat())); }

void TNumField::SetAsFloat(double Wert)
{
    const QString T = FPicture.Format(Wert);
    if (T != text())
        setText(T);
    // The value kept is the one read back from the shown text: 6.404 in "####.##" is shown and
    // kept as 6.40.
    double Gelesen;
    if (FPicture.Lese(T, Gelesen))
        FLetzterWert = Gelesen;
}

void TNumField::TextGeaendert(const QString &Text)
{
    double Wert;
    if (!FPicture.Lese(Text, Wert) || Wert < FMin || Wert > FMax)
        return;
    // "6,4" turned into "6,40" is the same value and emits nothing.
    if (Wert != FLetzterWert) {
        FLetzterWert = Wert;
        emit Change();
    }
}

void TNumField::focusInEvent(QFocusEvent *Ev)
{
    QLineEdit::focusInEvent(Ev);
    // Deferred, because the mouse press that gave the focus would otherwise clear the selection
    // again; the focus may be gone by then.
    QTimer::singleShot(0, this, [this] {
        if (hasFocus())
            selectAll();
    });
}

void TNumField::focusOutEvent(QFocusEvent *Ev)
{
    if (!IstGueltig())
        QApplication::beep();
    // Comes before the base class, whose handler emits editingFinished: listeners then find the
    // formatted text.
    SetAsFloat(AsFloat());
    QLineEdit::focusOutEvent(Ev);
}
