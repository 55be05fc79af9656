#pragma once
// TTabEdit: a one-line edit that knows the kind of value it holds. On leaving
// it checks and normalises dates, times and date-times typed in short forms
// ("Ungültige Eingabe !" and the focus back when it fails), translates between
// a lookup value and the text shown through two handlers, and offers its value
// as an integer or a time of day as hhmm.

#include <QLineEdit>
#include <QString>
#include <functional>

class QObject;

// The field types of the data layer in their numbering, and ftUhrzeit.
enum TTabFieldType {
    ftUnknown, ftString, ftSmallint, ftInteger, ftWord, ftBoolean, ftFloat, ftCurrency, ftBCD, ftDate, ftTime,
    ftDateTime, ftBytes, ftVarBytes, ftAutoInc, ftBlob, ftMemo, ftGraphic, ftFmtMemo, ftParadoxOle, ftDBaseOle,
    ftTypedBinary, ftCursor, ftFixedChar, ftWideString, ftLargeint, ftADT, ftArray, ftReference, ftDataSet,
    ftOraBlob, ftOraClob, ftVariant, ftInterface, ftIDispatch, ftGuid,
    ftUhrzeit // a time of day
};

class TTabEdit : public QLineEdit {
    Q_OBJECT
public:
    // Suchwert -> Klartext, and back.
    using TGetTextEvent = std::function<void(QObject *Sender, const QString &Suchwert, QString &Klartext)>;
    using TSetTextEvent = std::function<void(QObject *Sender, const QString &Klartext, QString &Suchwert)>;

    explicit TTabEdit(QWidget *Parent = nullptr);

    int AsInteger() const;
    void SetAsInteger(int Wert);
    int AsUhrzeit() const;
    void SetAsUhrzeit(int Wert);

    // Kept for the owning window; no behaviour here.
    QString StartWert;
    QString DataField;
    QObject *DataSet = nullptr;
    bool ZeigeSekunden = false;

    QString NullDatum;
    TTabFieldType DataType = ftUnknown;
    std::function<void(QObject *Sender)> OnExit;
    TGetTextEvent OnGetText;
    TSetTextEvent OnSetText;

    // The check on leaving: true when the text passes (it is then normalised).
    bool Pruefe();
    // The lookup value of the shown text.
    QString Suchwert() const;
    // What leaving the control does: OnExit, then the check with its message.
    void Verlassen();

protected:
    void focusOutEvent(QFocusEvent *E) override;
};
