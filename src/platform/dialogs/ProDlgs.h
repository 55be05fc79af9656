#pragma once
// Our small dialog pack: an information, a stop (error) and a confirmation
// dialog with German texts. Each component is filled by its properties and
// run modally with Execute() through the dialog seam.

#include <QFont>
#include <QString>

class QDialog;

enum TProDlgLanguage { dlEnglish, dlGerman };

class TProDialog {
public:
    virtual ~TProDialog() = default;

    QString Caption;
    Qt::Alignment Alignment = Qt::AlignHCenter;
    QFont Font;
    TProDlgLanguage Language = dlGerman;
    int HelpContext = 0;
    QString SeamKind; // kind recorded by the dialog seam; empty: the class name

    // Builds the dialog, runs it modally and returns the modal result
    // (mrOk, mrYes, mrNo, mrCancel of base/Msgdlg.h).
    int Execute();

    // The dialog as Execute() would show it (caller owns it); for tests.
    QDialog *Build() const;

protected:
    virtual QString ClassName() const = 0;
    virtual QString MessageText() const = 0;
    virtual QString SecondText() const { return {}; }
    virtual int IconKind() const = 0;          // QStyle::StandardPixmap
    virtual QList<int> ButtonResults() const = 0; // left to right
};

class TProInfoDialog : public TProDialog {
public:
    QString InfoMessage;
protected:
    QString ClassName() const override { return QStringLiteral("TProInfoDialog"); }
    QString MessageText() const override { return InfoMessage; }
    int IconKind() const override;
    QList<int> ButtonResults() const override;
};

class TProStopDialog : public TProDialog {
public:
    QString StopMessage;
protected:
    QString ClassName() const override { return QStringLiteral("TProStopDialog"); }
    QString MessageText() const override { return StopMessage; }
    int IconKind() const override;
    QList<int> ButtonResults() const override;
};

// Offers Yes, No and Cancel; Execute() returns mrYes, mrNo or mrCancel
// (closing the window gives mrCancel).
class TProConfirmDialog : public TProDialog {
public:
    QString Description;
    QString Question;
protected:
    QString ClassName() const override { return QStringLiteral("TProConfirmDialog"); }
    QString MessageText() const override { return Description; }
    QString SecondText() const override { return Question; }
    int IconKind() const override;
    QList<int> ButtonResults() const override;
};

// German caption of a pack button for a modal result ("OK", "&Ja", "&Nein", "Abbrechen").
QString ProDlgButtonCaption(int modalResult, TProDlgLanguage language = dlGerman);
