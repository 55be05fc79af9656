#pragma once
// The check list of an order's special services (TFSonderLstg, "Sonderleistungen"):
// sixteen services of the order's bit set, used to say which services a
// product allows and to choose services for a price enquiry.

#include <QDialog>
#include <QList>
#include <QString>
#include <cstdint>

class QCheckBox;
class QPushButton;
class TEntryController;

class TFSonderLstg : public QDialog {
    Q_OBJECT
public:
    explicit TFSonderLstg(QWidget *Owner = nullptr);

    QList<QCheckBox *> Boxen; // the left column top to bottom, then the right one
    QPushButton *BtnOK, *BtnUmdrehen, *BtnAbbrechen;
    TEntryController *Controller;

    void SetMaske(int32_t Maske);
    int32_t GetMaske() const { return FMaske; }
    void BtnOKClick();
    void BtnUmdrehenClick();

private:
    int32_t FMaske = 0;
};

// Every service at once.
inline constexpr int32_t AlleSonderLstg = 2147483647;

// On OK writes the chosen set back and gives true; else false, Maske unchanged.
bool ShowSonderLstg(int32_t &Maske);
// The set as decimal text (0 when it is no number), always written back.
bool ShowSonderLstgText(QString &Maske);
