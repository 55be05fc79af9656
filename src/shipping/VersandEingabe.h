#pragma once
// Text fields whose content goes into SQL text or ";"-separated files: the
// double quote, the apostrophe, the asterisk, the semicolon, the backquote,
// the euro sign and the spacing accent are refused with the warning beep.

#include <QValidator>

class QLineEdit;

bool IstGesperrtesZeichen(QChar c);

class TZeichenSperre : public QValidator {
    Q_OBJECT
public:
    using QValidator::QValidator;
    State validate(QString &Input, int &Pos) const override;
};

// Installs the refusal (and keeps an existing length limit).
void SperreZeichen(QLineEdit *Feld);
