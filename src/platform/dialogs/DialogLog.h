#pragma once
// For runs without a person (process tests): when TRAMBEL_DIALOG_LOG names a file,
// every dialog is appended to it as one line "kind<TAB>caption<TAB>text" (line breaks
// as "\n") and answered from TRAMBEL_DIALOG_ANSWERS, a comma list of results whose
// last entry repeats (default 2, as if the window were closed).
namespace DialogSeam {
bool InstallDialogLogFromEnvironment();
}
