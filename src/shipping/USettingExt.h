#pragma once
// The partner carrier settings "Fremdkuriere": one carrier's up to 13 named
// values in SettingExt and, for DeKu, the consignment-number pool DeKuPool
// kept in step with the configured range.

#include "data/shipping/SettingExtDaten.h"

#include <QDialog>
#include <array>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

class TFSettingExt : public QDialog {
    Q_OBJECT
public:
    explicit TFSettingExt(QWidget *Owner = nullptr);

    QPushButton *BtnAbbrechen, *BtnSpeichern, *BtnKurier, *BtnFeldnamen, *BtnEnde;
    QLabel *LabelTitel, *PanelKurier, *LabelSchluessel, *LabelKurierNr;
    QFrame *PanelFeldnamen;
    QLineEdit *EditAnzahl;
    std::array<QLineEdit *, 13> EditNamen{};  // tags 1..13
    std::array<QLabel *, 13> LabelWerte{};    // tags 1..13
    std::array<QLineEdit *, 13> EditWerte{};  // tags 1..13

    int Kurier() const { return FKurier; }
    bool Geaendert() const { return FGeaendert; }

    // "&Kurier": after the question on pending changes, the carrier choice
    // and the load of the chosen carrier; false when nothing was chosen.
    bool BtnKurierClick();
    // Loads the carrier's row into the form.
    void LadeKurier(int Kurier);
    // Checks the count (1 to 13, else the message) and shows the fields up to it.
    bool AnzahlAnwenden();
    // "&Speichern": true when saved.
    bool BtnSpeichernClick();
    void BtnAbbrechenClick();
    void BtnFeldnamenClick();
    // The question "Möchten Sie Ihre Änderungen jetzt speichern ?" when
    // modified: true when the caller may go on (saved or discarded).
    bool FrageSpeichern();

protected:
    void showEvent(QShowEvent *Ev) override;
public:
    void reject() override;

private:
    void BaueKnoepfe();
    void BaueFelder();
    void SetzeGeaendert(bool Geaendert);
    bool PruefeDeKuPool(TDeKuPool &Pool);
    int FKurier = 0;
    bool FGeaendert = false;
    bool FLaden = false;
    bool FGezeigt = false;
};

// Creates the window, shows it modally and frees it.
void ShowSettingExt();
