#pragma once
// Numeric entry fields in German number format ("1.234,56"), shaped by a
// picture: '#' or '9' is a digit, '.' the decimal point and ',' the thousands
// separator of the shown text ("####.##", "99", "##,###", "###.##").
// Typing is limited to what the picture allows; "," and, where the picture has
// no thousands separator, "." are read as the decimal separator.

#include <QLineEdit>
#include <QString>
#include <QValidator>

// The layout a picture describes.
struct TNumPicture {
    int Stellen = 0;        // digits before the decimal separator
    int Dezimalen = 0;      // digits after it
    bool Tausender = false; // the shown text groups thousands with "."

    static TNumPicture Parse(const QString &Picture);
    double MaxWert() const; // the largest value the digits hold
    // The value as shown: "6,40" for "####.##", "2.500" for "##,###".
    QString Format(double Wert) const;
    // The value of a typed text; false when it is no number of this picture.
    // An empty text is 0.
    bool Lese(const QString &Text, double &Wert) const;
};

class TNumValidator : public QValidator {
    Q_OBJECT
public:
    TNumValidator(const TNumPicture &Picture, double Min, double Max, QObject *Parent);
    State validate(QString &Input, int &Pos) const override;
    void SetPicture(const TNumPicture &Picture);
    void SetBereich(double Min, double Max);

private:
    TNumPicture FPicture;
    double FMin, FMax;
};

class TNumField : public QLineEdit {
    Q_OBJECT
public:
    explicit TNumField(const QString &Picture, QWidget *Parent = nullptr);

    QString Picture() const { return FPictureText; }
    const TNumPicture &PictureInfo() const { return FPicture; }
    void SetPicture(const QString &Picture);
    // Allowed values; by default 0 up to what the picture's digits hold.
    void SetBereich(double Min, double Max);
    double Minimum() const { return FMin; }
    double Maximum() const { return FMax; }

    // The value of the text; the last valid value while the text is none.
    double AsFloat() const;
    int AsInteger() const;
    void SetAsFloat(double Wert);
    void SetAsInteger(int Wert) { SetAsFloat(Wert); }
    // The text is a number of the picture within the allowed values.
    bool IstGueltig() const;

signals:
    // The value changed, by typing or by SetAsFloat.
    void Change();

protected:
    void focusInEvent(QFocusEvent *Ev) override;
    void focusOutEvent(QFocusEvent *Ev) override;

private:
    void TextGeaendert(const QString &Text);

    QString FPictureText;
    TNumPicture FPicture;
    double FMin = 0, FMax = 0;
    double FLetzterWert = 0;
    TNumValidator *FValidator = nullptr;
};
