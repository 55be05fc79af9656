#pragma once
// The weight-class prices of the carriers' products (table PreisTab): the
// window "Preisverwaltung" (TFPreisverwaltung) edits one class of a
// carrier, country, product and zone at a time. The classes of a group form a
// staircase from 0 kg; a new class starts where the heaviest one ends.

#include "platform/db/Dataset.h"

#include <QDialog>
#include <QString>

class QCheckBox;
class QComboBox;
class QFrame;
class QLineEdit;
class QPushButton;
class TEntryController;
class TNumField;

class TFPreisverwaltung : public QDialog {
    Q_OBJECT
public:
    explicit TFPreisverwaltung(QWidget *Owner = nullptr);

    QComboBox *CBKurier, *cbLand, *CBProdukt, *CBZone, *CBGewichte;
    QFrame *PanelDaten;
    TNumField *EdVon, *EdBis, *EdPreisKg, *EdPauschale, *EdSamstag, *EdSonntag, *EdFeiertag;
    QLineEdit *EdKosten[3];   // Linie, Clearing, Ausliefern
    QCheckBox *CBProzent[3];  // "Angabe ist prozentual"
    QComboBox *CBTermin[5];
    TNumField *EdTerminPreis[5];
    QPushButton *BtnKill, *BtnAbbrechen, *BtnSpeichern, *BtnEnde;
    TEntryController *Controller;
    TQuery QuPreis{"QuPreis"};

    int Kurier = 0;
    int Produkt = -1;
    QString Zone = QStringLiteral("0");
    double Von = 0, Bis = 0;
    bool NeueKlasse = false;
    bool TexteGeaendert = false;
    bool FeldGeaendert = false; // an edit of the row's fields

    QString Land() const;
    void FuelleZonen(const QString &Land);
    void CBKurierChange();
    void CBProduktChange();
    void CBZoneChange();
    void cbLandChange();
    void LadeGewichtsklassen();
    void CBGewichteChange();
    bool LeseGewichtsklasse(int Index);
    void LadePreisSatz();
    void UebernehmeLetztenSatz();
    void LeereDaten();
    bool Speichere();
    bool FrageSpeichern();
    void PruefeGewichtsStaffel();
    void PruefeProzentFelder();
    void BtnKillClick();
    void BtnEndeClick();
    void BtnAbbrechenClick();
    void reject() override;
    bool eventFilter(QObject *Obj, QEvent *Ev) override; // leaving the class choice reloads a hidden row

private:
    // Where of the group, and of the class with its bounds bound as numbers.
    QString BaueWhere(bool MitKlasse, QVariantMap &Werte) const;
    void ZeigeKnoepfe();
    bool FLaden = false;
    bool FImProzent = false;
};

void ShowPreisverwaltung();
