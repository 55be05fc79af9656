#pragma once
// The window "Rechungsart ändern": moves the customers of other invoice kinds
// to the new default kind.

#include <QDialog>
#include <array>

class QCheckBox;
class QLabel;
class QPushButton;

class TFRgArtChange : public QDialog {
    Q_OBJECT
public:
    explicit TFRgArtChange(int NeueArt, QWidget *Owner = nullptr);

    QLabel *Label1, *Label2;
    std::array<QCheckBox *, 5> Boxen{};  // kinds 1 to 5
    QPushButton *BtnAendern, *BtnBeenden;

    void BtnAendernClick();

private:
    int FNeueArt;
};

// The name of an invoice kind 1 to 5 as the window says it.
QString RgArtName(int Art);

// False without a window for kinds 0 or less; else true after "&Beenden".
bool ShowRgArtChange(int NeueArt);
