#pragma once
// "Auswahl Franchisenehmer": one check box per sub-station of the own station,
// for the runs that work per sub-station.

#include <QDialog>
#include <QList>
#include <QVector>

class QCheckBox;
class QLabel;
class QPushButton;
class QToolButton;
class TEntryController;

using SubListenTyp = QVector<qint32>;

class TFSubAuswahl : public QDialog {
    Q_OBJECT
public:
    explicit TFSubAuswahl(QWidget *Owner = nullptr);

    QLabel *LabelFest, *LabelTitel;
    QToolButton *BtnUmkehren;
    QCheckBox *CheckBox1;       // the designed box, the first sub-station
    QList<QCheckBox *> Boxen;   // every box in creation order
    QPushButton *BitBtnOK, *BitBtnAbbruch;
    TEntryController *Controller;

    bool Zustand = true;
    QString Spalte;

    // One box per sub-station; the id column's value is the box's id.
    void Fuellen(const QString &IdSpalte);
    void BtnUmkehrenClick();
    // The ids of the boxes whose state is the wanted one, in box order.
    SubListenTyp Ergebnis() const;
    int ShowModal();
};

// The sub-stations for a run: without sub-databases, or at a replication
// branch, Liste becomes {-1} at once (no restriction) and the result is true.
// Else the window asks "Für welche Sub's möchten Sie" + Titel; OK fills Liste
// with the ids whose box state equals Zustand; cancel leaves Liste untouched.
bool SelectSubAuswahl(SubListenTyp &Liste, const QString &Titel, const QString &Spalte, bool Zustand);
