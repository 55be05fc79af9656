#pragma once
// The country list "Länder" (table LandKenn) with its record editor: code,
// name, ISO codes and EU membership; sorted by a column title.

#include "platform/db/Dataset.h"

#include <QDialog>
#include <QString>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;
class QToolButton;

class TFLandKenn : public QDialog {
    Q_OBJECT
public:
    explicit TFLandKenn(QWidget *Owner = nullptr);
    QTableView *Grid;
    QStandardItemModel *Modell;
    QToolButton *NavErster, *NavZurueck, *NavVor, *NavLetzter, *NavAktualisieren;
    QPushButton *BtnEnde, *BtnNeu, *BtnBearbeiten, *BtnLoeschen;
    TQuery QueryLand{"QueryLand"};

    QString SortSpalte = QStringLiteral("LandKuerz");
    bool Absteigend = false;
    QString Gemerkt; // the code the list moves to after loading

    // The columns of the grid: field and title.
    static const QList<std::pair<QString, QString>> &Spalten();
    void Lade();
    QString AktuellesKuerzel() const;
    void GridTitleClick(int Spalte);
    void BtnNeuClick();
    void BtnBearbeitenClick();
    void BtnLoeschenClick();
};

class TFEditLandKenn : public QDialog {
    Q_OBJECT
public:
    explicit TFEditLandKenn(QWidget *Owner = nullptr);
    QGroupBox *PanelDaten;
    QLineEdit *EdKuerzel, *EdLand, *EdISO2, *EdISO3;
    QCheckBox *CBEU;
    QPushButton *BtnSpeichern, *BtnLoeschen, *BtnAbbruch;

    // An existing code is read; empty: a new country. Loeschen offers deletion only.
    void Init(const QString &Kuerzel, bool Loeschen);
    QString Kuerzel() const;
    void BtnSpeichernClick();
    void BtnLoeschenClick();

private:
    bool FNeu = true;
};

// Shows the country list modally; always true.
bool ShowLandKenn();
// The editor for Kuerzel (empty: a new country); true when the user saved or
// deleted, Kuerzel then holds the saved country's code.
bool EditLandKenn(QString &Kuerzel, bool Loeschen);
