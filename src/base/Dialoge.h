#pragma once
// The older dialog family: information, confirmation and error dialogs of our
// dialog pack with fixed German settings, the non-modal wait message and the
// small waiting procedures.

#include "base/Msgdlg.h"

#include <QString>

class QDialog;

void InfoBox(const QString &Text);
void ErrorBox(const QString &Text);
bool ConfirmBox(const QString &Text);
bool ConfirmQuestionBox(const QString &Description, const QString &Question);

// Shows a non-modal message window with " " + Text and no buttons; the caller
// keeps it in Form and hands it to HideWarteMeldung.
void ShowWarteMeldung(QDialog *&Form, const QString &Text, TMsgDlgType DlgType = mtInformation);
// Frees the window of ShowWarteMeldung and restores the cursor from before; Form becomes null.
void HideWarteMeldung(QDialog *&Form);

// Lets pending window messages run until Seconds have passed.
void Wait(double Seconds);
// Lets the application handle all pending window messages once.
void AppProcessMessages();
