#pragma once
// The products of every carrier (table Produkte): the window
// "Produktverwaltung" (TFProduktVerwaltung) edits one row of a carrier,
// product and zone group at a time, with its limits, delivery-time rules,
// days, special services and measures. The row shown is locked (Locks = 1)
// while it is open here.

#include <QDialog>
#include <QString>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class TEntryController;
class TNumField;

class TFProduktVerwaltung : public QDialog {
    Q_OBJECT
public:
    explicit TFProduktVerwaltung(QWidget *Owner = nullptr);
    ~TFProduktVerwaltung() override;

    QComboBox *CBKurier, *CBProdukt, *CBZone;
    QFrame *PanelDaten;
    QLineEdit *EdNr, *EdName, *EdSonder;
    QLabel *laGesperrt;
    QPushButton *BtnSperre; // "Sperre aufheben" of a row locked by someone else
    QCheckBox *CBZentrum, *CBFlaeche, *CBPraerie, *CBInsel, *CBSonstige;
    TNumField *EdAnzahl, *EdGewicht;
    QComboBox *CBVon, *CBBis, *CBFenster, *CBVorgabe, *CBInland;
    QCheckBox *CBWerktag, *CBSamstag, *CBSonntag, *CBFeiertag, *CBAbholung, *CBMindest;
    QPushButton *BtnSonder, *BtnMass1, *BtnMass2;
    TNumField *EdMass[6]; // LaengeCM1, BreiteCM1, HoeheCM1, LaengeCM2, BreiteCM2, HoeheCM2
    QPushButton *BtnKill, *BtnAbbrechen, *BtnSpeichern, *BtnEnde;
    TEntryController *Controller;

    // Window state.
    int Kurier = 0;
    int ProduktNr = 0;
    QString ProduktName;
    QString FreieZonen;
    bool Geaendert = false;
    // The key of the loaded row and whether this window holds its lock.
    int SatzKurier = 0, SatzNr = 0;
    QString SatzZonen;
    bool GesperrtVonMir = false;

    void CBKurierChange();
    void CBProduktChange();
    void CBZoneChange() { LadeSatz(); }
    void LadeProdukte();
    void LeseProduktAuswahl();
    void LadeZonen();
    void LadeSatz();
    void ZeigeZonen(const QString &Zonen);
    void LeereFelder();
    void SetGeaendert(bool Flag);
    void SetSperre(int Flag);
    bool FrageSpeichern();
    bool Speichere();
    void AktualisiereProdukt();
    void BtnKillClick();
    void BtnAbbrechenClick();
    void BtnEndeClick();
    void BtnSonderClick();
    void BtnSperreClick();
    void reject() override; // the close box: releases the lock, asks nothing

    // The zone digits of the ticked boxes in the order 1, 2, 3, 4, 9.
    QString GetickteZonen() const;
    int Tage() const;

private:
    QComboBox *NeueStundenListe(const char *Name, int Bis, int Ab);
    void Aenderung();
    void PruefeTermin(QComboBox *Liste);
    bool FLaden = false;
};

void ShowProduktVerwaltung();
