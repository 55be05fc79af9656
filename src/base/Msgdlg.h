#pragma once
// The program-wide message box.

#include <QString>
#include <cstdint>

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
