#pragma once
// The program-wide message box.

#include <QDialog>
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

class QLabel;
class QToolButton;
class QWidget;
class TMessageBox;

enum TMsgDlgType : uint8_t { mtWarning = 0, mtError = 1, mtInformation = 2, mtConfirmation = 3, mtCustom = 4 };

// Button set bits, in left-to-right order.
enum TMsgDlgBtn : uint16_t {
    mbYes = 1, mbNo = 2, mbOK = 4, mbCancel = 8, mbAbort = 16, mbRetry = 32,
    mbIgnore = 64, mbAll = 128, mbNoToAll = 256, mbYesToAll = 512, mbHelp = 1024
};
using TMsgDlgButtons = uint16_t;

// Modal results.
enum TModalResult : int {
    mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5,
    mrYes = 6, mrNo = 7, mrAll = 8, mrNoToAll = 9, mrYesToAll = 10
};

int ShowMessageBox(const QString &Text, TMsgDlgType DlgType, TMsgDlgButtons Buttons,
                   int HelpCtx = 0, int EnterResult = 0);

// The platform's standard message dialog (caption "Fehler", "Information", ...; buttons
// "OK", "Abbrechen", ...): the fallback of ShowMessageBox and the few places that use it directly.
int StandardMessageDlg(const QString &Text, TMsgDlgType DlgType, TMsgDlgButtons Buttons);

// Builds the box without showing it (the caller runs and frees it).
TMessageBox *CreateMessageBox(const QString &Text, TMsgDlgType DlgType, TMsgDlgButtons Buttons,
                              QWidget *Owner, int HelpCtx = 0);

// The constant tables of the box: one row per button bit (0..10).
constexpr int MsgBtnCount = 11;
QString MsgBtnName(int row);    // "Yes", "No", "OK", ...
QString MsgBtnCaption(int row); // "&Ja", "&Nein", "&OK", "Ab&bruch", ...
int MsgBtnResult(int row);      // 6, 7, 1, 2, ...; Help 0
QString MsgDlgCaptionSuffix(TMsgDlgType DlgType); // "Warnung", ..., "" for custom
QSize MsgDlgAnimationSize(TMsgDlgType DlgType);   // 40x42, 38x38, 40x40, 65x66; empty for custom

// The computed layout of a box, in pixels.
struct TMessageBoxLayout {
    struct Line {
        QString text;
        QRect rect;
    };
    struct Button {
        int row = 0; // row of the button table
        QRect rect;
    };
    QString caption;
    bool centred = true;
    int lineHeight = 0;
    int top = 0;
    int leftMargin = 0;
    int buttonLeft = 0;
    int textWidth = 0;
    int buttonCount = 0; // N
    int singleResult = 0;
    QList<Line> lines;
    QList<Button> buttons;
    QRect animation; // empty for the custom type
    int width = 0;
    int height = 0;
};

// The layout rules of the box for a text (line breaks already as "^M"), measured
// by the given text-width function and line height.
TMessageBoxLayout ComputeMessageBoxLayout(const QString &Text, TMsgDlgType DlgType,
                                          TMsgDlgButtons Buttons, int HelpCtx,
                                          const std::function<int(const QString &)> &TextWidth,
                                          int LineHeight, const QString &AppTitle);

class TMessageBox : public QDialog {
    Q_OBJECT
public:
    explicit TMessageBox(QWidget *Owner);

    // Animation controls (still pictures of the kind), hidden unless used.
    QLabel *AniError = nullptr;
    QLabel *AniFrage = nullptr;
    QLabel *aniInfo = nullptr;
    QLabel *aniWarnung = nullptr;

    int ButtonCount = 0;
    int SingleResult = 0;
    int EnterResult = 0;
    int HelpContext = 0;
    TMessageBoxLayout Layout; // what the box was built from

    QList<QLabel *> MessageLabels() const;
    QList<QToolButton *> Buttons() const;

    void FormClose();
    void BtnClick(QToolButton *Btn);
    void GetHelp();
    // Returns true when the key was handled (and consumed).
    bool FormKeyDown(int Key, Qt::KeyboardModifiers Shift);

    void reject() override; // the close box gives 2

protected:
    void keyPressEvent(QKeyEvent *e) override;
};
