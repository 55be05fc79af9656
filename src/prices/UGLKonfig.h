#pragma once
// The German Letter settings of one price row: the window "German Letter"
// (TFGLKonfig) with the one or two letter products and their extras, and the
// copy of changed list-price settings into the customers' discount rows.

#include "records/UProdukt.h"

#include <QColor>
#include <QDialog>
#include <QString>
#include <QVariantMap>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QWidget;
class TEntryController;
class TNumField;

class TFGLKonfig : public QDialog {
    Q_OBJECT
public:
    explicit TFGLKonfig(QWidget *Owner = nullptr);

    QFrame *Panel1;
    QLabel *laTitel;
    QTabWidget *PageControl1;
    QWidget *SheetAllgemein, *SheetExtras;
    QLineEdit *EdName1, *EdNameX;
    QComboBox *CBTermin1, *CBTerminX;
    TNumField *EdAnzahl1, *EdAnzahlX, *EdGewicht1, *EdGewichtX, *EdPreis1, *EdPreisX;
    QCheckBox *CBBeide;
    QLabel *laSpalte1, *laSpalteX;
    QCheckBox *CBGewicht;
    TNumField *EdGlFrei, *EdGlPreis;
    QLabel *laGlFrei, *laGlPreis;
    QCheckBox *CBUnfrei, *CBAlleExtras;
    QPushButton *BtnOK, *BitBtn7;
    TEntryController *Controller;

    bool Geaendert = false;
    bool Kunde = false;

    void SetDaten(const GermanLetterSettingRec &Rec, const QColor &Farbe, bool IstKunde);
    void GetDaten(GermanLetterSettingRec &Rec) const;
    void ZeigeFelder();
    bool Pruefen();
    void BtnOKClick();
    void RabatteAktualisieren();
    void done(int Ergebnis) override; // asks before changes are dropped

private:
    void FeldChange();
};

// Edits Rec in the window; true after "Beenden" with Rec read back, else
// false with Rec unchanged.
bool EditGermanLetterSetting(GermanLetterSettingRec &Rec, const QColor &Farbe, bool Kunde);
// Runs one statement that changes customer rows of Rabatte (values bound) on
// the data module's scratch query and reports the outcome; true when it ran.
bool AktualisiereRabatte(const QString &Sql, const QVariantMap &Werte = {});
