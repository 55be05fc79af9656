#pragma once
// "System-Informationen": the database scripts applied to the station
// database and the update files that arrived, newest first (read-only).

#include <QDialog>

class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class TEntryController;

class TFZeigeScriptsUpdates : public QDialog {
    Q_OBJECT
public:
    explicit TFZeigeScriptsUpdates(QWidget *Owner = nullptr);

    QTabWidget *PageControl; // "SQL-Scripte" first, then "Updates"
    QPlainTextEdit *MemoScripte, *MemoUpdates;
    QPushButton *BtnSpeichern, *BtnEnde; // BtnSpeichern hidden and disabled
    TEntryController *Controller;

    // Fills both memos from the tables Scripte and Updates.
    void FuelleListen();
};

// Creates the window, fills both lists, shows it modally; true.
bool ShowScriptsUpdates();
