#pragma once
// The volume weight of a parcel: the dialog "Volumengewicht" (TFVolumengewicht)
// in which the outer dimensions of one parcel are typed in whole centimetres,
// and the walk through every parcel of an order (EditVorgangVolumen) that
// stores each parcel's measures in PaketInfo and sums the volume weights into
// the order.

#include "records/VorgangRec.h"

#include <QDialog>
#include <QString>

class QCheckBox;
class QLabel;
class QPushButton;
class QWidget;
class TEntryController;
class TNumField;

class TFVolumengewicht : public QDialog {
    Q_OBJECT
public:
    explicit TFVolumengewicht(QWidget *Owner = nullptr);

    QWidget *PanelTitel, *PanelLinks, *PanelAuftrag, *PanelMasse, *PanelIst;
    QLabel *laAuftrag, *laPaket, *laFaktor, *laVolumen, *laErgebnis;
    TNumField *EdLaenge, *EdBreite, *EdHoehe, *EdGewicht;
    QCheckBox *CBBerechnen;
    QPushButton *BtnOK, *BtnZurueck, *BtnKill, *BtnAbbrechen, *BbtnIstWerte;
    QLabel *laLaengeIst, *laBreiteIst, *laHoeheIst, *laVolumenIst, *laErgebnisIst;
    TEntryController *Controller;

    void SetzeWerte(const QString &AuftrNr, int PaketNr, int PaketAnzahl, int Faktor, int Laenge, int Breite,
                    int Hoehe, double Gewicht, bool ZeigeBerechnen, bool Berechnen, bool NurAnzeigen,
                    bool IstSpalte);
    void HoleWerte(int &Laenge, int &Breite, int &Hoehe, double &VolGewicht, double &Gewicht, bool &Zurueck,
                   bool &Berechnen) const;
    void Berechne();
    void ZeigeIstWerte();
    bool WerteGueltig();
    double VolumenGewicht() const { return FVolGewicht; }

    void BtnOKClick();
    void BtnZurueckClick();
    void BtnKillClick();
    void BbtnIstWerteClick();

    int ShowModal(); // through the dialog seam

private:
    QString FAuftrNr;
    int FPaketNr = 0;
    int FFaktor = 0;
    double FVolGewicht = 0;
    bool FZurueck = false;
    bool FZeigeBerechnen = false;
};

// The dialog of one parcel; true only when it closed with OK, and then every
// out value is written.
bool ShowVolumengewicht(int &Laenge, int &Breite, int &Hoehe, double &VolGewicht, double &Gewicht, int Faktor,
                        bool &Zurueck, bool ZeigeBerechnen, bool NurAnzeigen, bool &Berechnen, bool ZeigeIstWerte,
                        const QString &AuftrNr, int PaketNr, int PaketAnzahl);
// One parcel without checkbox, parcel count and actual values.
bool EditVolumengewicht(int &Laenge, int &Breite, int &Hoehe, double &VolGewicht, double &Gewicht, int Faktor,
                        const QString &AuftrNr, int PaketNr);
// The same without an order.
bool EditVolumengewichtOhneAuftrag(int &Laenge, int &Breite, int &Hoehe, double &VolGewicht, double &Gewicht,
                                   int Faktor);
// Every parcel of the order in turn (IstWerte: the measured dimensions);
// true when the last dialog shown was confirmed. An order without parcels
// shows nothing and gives false.
bool EditVorgangVolumen(TVorgang &Vorgang, bool IstWerte, bool NurAnzeigen);
