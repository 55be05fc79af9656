#pragma once
#include <QWidget>

class QLabel;

// Borderless white start-up window with the station's name and address.
class TFSplash : public QWidget
{
    Q_OBJECT
public:
    explicit TFSplash(QWidget *parent = nullptr);
    void SetStationInfo(const QString &Name, const QString &Strasse, const QString &PlzOrt);
    void FormCreate();
    void Zentrieren();

    QLabel *LabelStarte = nullptr;
    QLabel *ImageTWare = nullptr;
    QLabel *LabelCaption = nullptr;
    QLabel *LStName = nullptr;
    QLabel *LStAdr = nullptr;
    QLabel *LStPLZOrt = nullptr;
};
