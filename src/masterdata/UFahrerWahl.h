#pragma once
// "Fahrer wählen": one entry out of a list of names the caller hands in, with
// a header text above the list. Created and freed by the caller.

#include <QDialog>
#include <QStringList>

class QLabel;
class QListWidget;
class QPushButton;
class TEntryController;

class TFFahrerWahl : public QDialog {
    Q_OBJECT
public:
    explicit TFFahrerWahl(QWidget *Owner = nullptr);

    QLabel *LabelHeader;
    QListWidget *ListBox;
    QPushButton *BitBtnOK, *BitBtnAbbrechen;
    TEntryController *Controller;

    // The entries, the preset (the first entry when it is not listed) and the header.
    void Init(const QStringList &Eintraege, const QString &Vorgabe, const QString &Header);
    // The selected entry's text.
    QString Eintrag() const;
    // Modal through the dialog seam (kind "TFFahrerWahl").
    int ShowModal();
};
