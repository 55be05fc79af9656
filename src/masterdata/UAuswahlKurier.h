#pragma once
// The carrier choice "Kurier auswählen": one carrier or several out of a set,
// optionally with an entry "International", or the pick-up and the delivery
// carrier of one consignment side by side, each entry with the zone that
// carrier gives the consignment's address.

#include "records/VorgangRec.h"

#include <QDialog>
#include <QList>

class QAbstractButton;
class QLabel;
class QPushButton;
class QWidget;

// The value of the entry "International".
inline constexpr int KurierInternational = 9999;

class TFAuswahlKurier : public QDialog {
    Q_OBJECT
public:
    explicit TFAuswahlKurier(QWidget *Owner = nullptr);

    // One side of the window.
    struct TSeite {
        QWidget *Panel = nullptr;
        QLabel *Ueberschrift = nullptr;
        QList<QAbstractButton *> Eintraege; // in list order, "International" last
        int Maske = 0;
        bool International = false;
    };
    TSeite Links, Rechts;
    QPushButton *BtnOK, *BtnAbbrechen, *BtnUmdrehen;
    QLabel *LabelTitel, *LabelZweck;

    // Builds the window. Einzeln: radio buttons (one carrier), else check
    // boxes; ZweiSeiten: pick-up (left) and delivery (right) with zones.
    void Aufbau(bool Einzeln, bool ZweiSeiten, bool MitZonen, const TVorgang &Vorgang, int LinksVerfuegbar,
                int LinksVorgabe, int RechtsVerfuegbar, int RechtsVorgabe, bool International,
                bool InternationalGewaehlt, bool AbbrechenErlaubt, const QString &Zweck);
    bool Einzeln() const { return FEinzeln; }
    bool ZweiSeiten() const { return FZweiSeiten; }

    void BtnOKClick();
    void BtnUmdrehenClick();
    void FormActivate();

protected:
    void showEvent(QShowEvent *Ev) override;

private:
    void BaueSeite(TSeite &S, bool IstLinks, int Verfuegbar, int Vorgabe, bool International,
                   bool InternationalGewaehlt);
    void EintragGeklickt(TSeite &S, QAbstractButton *B);
    bool FEinzeln = true, FZweiSeiten = false, FMitZonen = false;
    TVorgang FVorgang;
    bool FAktiviert = false;
};

// Mask Verfuegbar offered, Vorgabe checked at the start; Einzeln: exactly one.
// The chosen mask (0 when nothing is checked), 0 when cancelled.
int SelectKurier(int Vorgabe, int Verfuegbar, bool Einzeln, bool AbbrechenErlaubt, const QString &Zweck);
// The same with the entry "International" when International is set;
// InternationalGewaehlt starts it checked and says whether it was chosen.
int SelectKuriere(bool International, int Vorgabe, int Verfuegbar, bool Einzeln, bool AbbrechenErlaubt,
                  const QString &Zweck, bool &InternationalGewaehlt);
// The pick-up and the delivery carrier side by side with zones; true when
// confirmed, with the chosen masks (0 for a side on which "International" was
// chosen). Mehrere: check boxes. The incoming values only decide whether
// "International" starts checked.
bool SelectAbholLieferKurier(int &AbholKurier, int AbholVerfuegbar, int AbholVorgabe, int &LieferKurier,
                             int LieferVerfuegbar, int LieferVorgabe, bool Mehrere, int Unbenutzt,
                             bool International, const TVorgang &Vorgang, const QString &Zweck);
