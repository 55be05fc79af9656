#pragma once
// The hub's news documents (".RTF" in the news folder): "Nachrichten ansehen"
// chooses one, "Nachricht " shows it and prints it on the standard printer.
// The rich text is shown by a reader of our own; nothing is loaded from
// outside.

#include <QDialog>
#include <QString>
#include <QTextBrowser>

class QComboBox;
class QLabel;
class QPushButton;
class QPrinter;

// The list text of a news file: a name of exactly 12 characters with "_" as
// 5th and a digit 4 to 9 as 6th character gets a "0" before the 6th.
QString NewsAnzeigeName(const QString &DateiName);

// A rich-text view that loads nothing (no pictures, no links followed).
class TNachrichtenText : public QTextBrowser {
    Q_OBJECT
public:
    explicit TNachrichtenText(QWidget *Owner = nullptr);
    QVariant loadResource(int Type, const QUrl &Name) override;
};

class TFNewsAnzeiger : public QDialog {
    Q_OBJECT
public:
    explicit TFNewsAnzeiger(QWidget *Owner = nullptr);
    QLabel *Label1 = nullptr;
    QComboBox *CBNews = nullptr;
    QPushButton *BtnDruck = nullptr, *BtnEnde = nullptr;
    void FormCreate();
    void BtnDruckClick();

protected:
    void keyPressEvent(QKeyEvent *E) override;
};

class TFShowNews : public QDialog {
    Q_OBJECT
public:
    explicit TFShowNews(QWidget *Owner = nullptr);
    TNachrichtenText *RichEdit1 = nullptr;
    QPushButton *BtnDruck = nullptr, *btnClose = nullptr;
    // Loads an RTF file; false when it cannot be read.
    bool LadeDatei(const QString &Datei);
    void BtnDruckClick();
    // Prints the document on Drucker (title "Neuigkeiten von Wendrel").
    void Drucke(QPrinter &Drucker);
};

// Shows "Nachrichten ansehen" modally; always true.
bool ShowNewsAnzeiger();
// Shows one news document modally; false (after a message) when it cannot be read.
bool ShowNewsDatei(const QString &Datei);
