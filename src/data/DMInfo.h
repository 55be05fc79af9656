#pragma once
// The data module information window "Datenbank Info": every table and query
// of the data module with its open or closed state.

#include <QDialog>

class QGroupBox;
class QListWidget;
class QPushButton;

class TFormDBInfo1 : public QDialog {
    Q_OBJECT
public:
    explicit TFormDBInfo1(QWidget *Owner = nullptr);

    QGroupBox *GroupBoxTable = nullptr;
    QListWidget *ListBoxTable = nullptr; // sorted
    QPushButton *ButtonClose = nullptr;
    QPushButton *ButtonExit = nullptr;

    void MakeDBList();
    void FormShow();
    void ButtonCloseClick();
    void ButtonExitClick();

protected:
    void showEvent(QShowEvent *e) override;
};

void ShowDBInfo();
