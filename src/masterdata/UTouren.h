#pragma once
// "Tourenverwaltung": the tours with their name, remark and one driver per
// weekday (table Touren). Tours below 2 are the queue and read-only.

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QFrame;
class TEntryController;

// "(Warteschlange)" followed by the names of every driver (MAStellung 2), by
// name; only the first entry when they cannot be read.
QStringList FahrerListe();

class TFTouren : public QDialog {
    Q_OBJECT
public:
    explicit TFTouren(QWidget *Owner = nullptr);

    QFrame *PanelTitel;
    QLineEdit *EdTour, *EdName, *EdBemerkung;
    QComboBox *CBFahrer[7]; // Montag .. Sonntag: Fahrer_1 .. Fahrer_7
    QPushButton *BtnSpeichern, *BtnAbbrechen, *BtnBeenden, *BtnSuchen, *BtnNeu, *BtnLoeschen;
    QToolButton *NavErster, *NavZurueck, *NavVor, *NavLetzter;
    TEntryController *Controller;

    bool Geaendert = false; // an edit of number, name, remark or a driver list

    void FormShow();
    void Leeren();
    void Sperren(bool Gesperrt);
    void ZeigeWarteschlange(int TourNr);
    void LadeTour(int TourNr);
    void EdTourExit();
    // Without changes true; else asks to save: false when the action is to stop.
    bool FrageSpeichern();
    bool BtnSpeichernClick();
    // The first, previous, next or last tour from the current number.
    enum TNavi { nErster, nZurueck, nVor, nLetzter };
    void Navigiere(TNavi Richtung);
    void BtnSuchenClick();
    void BtnNeuClick();
    void BtnAbbrechenClick();
    void BtnLoeschenClick();
    void BtnBeendenClick();
    // The driver number a day's list shows: 0 for "(Warteschlange)".
    int FahrerNr(int Tag) const;
    // Modal through the dialog seam (kind "TFTouren").
    int ShowModal();

protected:
    void showEvent(QShowEvent *Ev) override;
    void reject() override;

private:
    bool FLaedt = false; // the fields are being filled, which is no edit
    bool FGezeigt = false;
};

// Creates the tour window, shows it modally and frees it.
void ShowTouren();
