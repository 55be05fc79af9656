#pragma once
// "Kundeninformationen": time-stamped notes about a customer (table
// FirmenInfo), each "Normal", "Wichtig" or "Erledigt", newest first.

#include <QColor>
#include <QDialog>

class QComboBox;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

class TFFirmenInfo : public QDialog {
    Q_OBJECT
public:
    explicit TFFirmenInfo(QWidget *Owner = nullptr);

    QTableWidget *Grid;
    QComboBox *ComboStatus;
    QPlainTextEdit *Memo;
    QPushButton *BtnNeu, *BtnSpeichern, *BtnAbbruch, *BtnLoeschen, *BtnEnde;

    // The longest note the column holds.
    static constexpr int MaxLaenge = 255;
    // The status names and the colour of a note row by its status number.
    static QString StatusName(int Status);
    static QColor StatusFarbe(int Status);

    void Init(int FaNr, const QString &FaName);
    // Loads the notes and selects row Zeile (1-based; 0 or less the first,
    // beyond the end the last).
    void LadeInfos(int Zeile);
    bool Ungespeichert() const { return FNeu || FGeaendert; }
    bool NeueNotiz() const { return FNeu; }
    void PruefeKnoepfe();
    void BtnNeuClick();
    void BtnSpeichernClick();
    void BtnAbbruchClick();
    void BtnLoeschenClick();
    void BtnEndeClick();
    int ShowModal();

protected:
    void reject() override;

private:
    void ZeigeDetail(int Zeile);
    bool DarfWeiter();
    void ZeileGewechselt(int Zeile, int Vorher);
    int FFaNr = 0;
    bool FNeu = false, FGeaendert = false, FFuellt = false;
    int FZeile = -1;
};

// Shows the notes of the customer modally; true when closed with "&Ende".
bool ShowFirmenInfo(int FaNr, const QString &FaName);
