#pragma once
// The postcode and place choice "PLZ-Wahl": the country's postcode table
// searched by postcode or place one second after the last keystroke, with the
// routing check of a carrier; and the place choice "Ort auswählen" among the
// places of one postcode.

#include <QColor>
#include <QDialog>
#include <QString>
#include <QStringList>
#include <QVariantMap>

class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStandardItemModel;
class QTableView;
class QTimer;

class TFPlzWahl : public QDialog {
    Q_OBJECT
public:
    explicit TFPlzWahl(QWidget *Owner = nullptr);

    QFrame *PanelTitel, *PanelUnten;
    QLabel *LabelTitel;
    QPushButton *BtnOK, *BtnAbbrechen;
    QLineEdit *EdPlz, *EdOrt;
    QTableView *Grid;
    QStandardItemModel *Modell;
    QTimer *TimerPlz, *TimerOrt;

    // Carrier mask (-1 or 0: no check), country, preset postcode, the caller's colour.
    void Init(int Kurier, const QColor &Farbe, const QString &Land, const QString &Plz);
    void FormShow();
    void EdPlzChange();
    void EdOrtChange();
    void TimerPlzTimer();
    void TimerOrtTimer();
    void BtnOKClick();

    int Kurier = -1;
    QString Land, Tabelle;
    bool NCL = false;
    int Breite = 100; // width of the postcode search
    QString GewaehltPlz, GewaehltOrt;
    QString Drittes; // never filled
    // The last search (for the tests): its condition and values.
    QString LetzteBedingung;
    QVariantMap LetzteWerte;

protected:
    void showEvent(QShowEvent *Ev) override;

private:
    bool Oeffne(const QString &Bedingung, const QVariantMap &Werte, const QString &Ordnung);
    bool Deutsch() const { return Land.compare("D", Qt::CaseInsensitive) == 0; }
    bool FFuellt = false;
    bool FGezeigt = false;
    QString FPlzVorgabe;
};

class TFOrtWahl : public QDialog {
    Q_OBJECT
public:
    explicit TFOrtWahl(QWidget *Owner = nullptr);
    QFrame *PanelTitel, *PanelUnten;
    QListWidget *LBOrte;
    QPushButton *BtnOK;
    void SetzeFarbe(const QColor &Farbe);
    void BtnOKClick();
};

// True when the user confirmed a row: its postcode (for "D" five digits) and
// place. Kurier -1 or 0: no carrier check. Drittes comes back empty.
bool SelectPlzOrtKurier(int Kurier, const QColor &Farbe, const QString &Land, const QString &Plz, QString &PlzAus,
                        QString &OrtAus, QString &Drittes);
bool SelectPlzOrtEx(const QColor &Farbe, const QString &Land, const QString &Plz, QString &PlzAus, QString &OrtAus,
                    QString &Drittes);
bool SelectPlzOrt(const QColor &Farbe, const QString &Land, const QString &Plz, QString &PlzAus, QString &OrtAus);

// The place choice among Orte with the entry Vorwahl preselected and both
// panels in Farbe; true on OK with the index of the chosen place in Gewaehlt.
bool ShowOrtWahl(const QStringList &Orte, int Vorwahl, const QColor &Farbe, int &Gewaehlt);
