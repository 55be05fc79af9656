#pragma once
// "Paketdaten": one row of the delivery list on a dataset its caller has
// positioned: address, remark, date and time window, sending station, weight
// and measures; the search of another row, the internal services and the
// reset of a done row. The caller posts or discards after the window closes.

#include <QColor>
#include <QDialog>
#include <memory>

class QComboBox;
class QDateEdit;
class QFrame;
class QLineEdit;
class QPushButton;
class TEntryController;
class TNumField;
class TQuery;

class TFMaLiefern1 : public QDialog {
    Q_OBJECT
public:
    explicit TFMaLiefern1(QWidget *Owner = nullptr);
    ~TFMaLiefern1() override;

    QFrame *PanelLinks, *PanelRechts;
    QLineEdit *EditFaName, *EditFaAdr, *EditBemerkung, *EditAnsprech, *EditPLZ, *EditOrt, *EditAuftrNr;
    QComboBox *ComboLand, *ComboStation, *ComboZeitVon, *ComboZeitBis;
    TNumField *EditStationVon, *EditGewicht;
    QDateEdit *EditLieferDat;
    QPushButton *BitBtnOK, *BitBtnAbbruch, *BtnVolumen, *BtnSuchen, *BtnKosten, *BtnUnerledigt;
    TEntryController *Controller;

    // Switches of the opener.
    TQuery *Daten = nullptr;
    bool AbbruchFokus = false;
    bool VolumenAlle = false;
    int Maske = 0xFFFF;           // 1 "Suchen", 2 "Kosten", 4 "Volumen"
    QColor Farbe;

    void SetupLiefern(TQuery *Dataset, bool AuftrNrEditierbar, const QColor &PanelFarbe, bool MitAbbruchFokus,
                      bool MitVolumenAlle, bool SuchenSichtbar, int ButtonMaske);
    void FormShow();
    // The station lookup of the row's kind of number.
    void LadeStationen();
    void EditStationVonChange();
    void ComboStationChange();
    void EditPLZExit();
    void BitBtnOKClick();
    void BitBtnAbbruchClick();
    void BtnVolumenClick();
    void BtnUnerledigtClick();
    void BtnKostenClick();
    void BtnSuchenClick();
    // The fields into the dataset (only what differs).
    void SchreibeFelder();
    int ShowModal();

    bool PlzGeaendert = false;

protected:
    bool eventFilter(QObject *Obj, QEvent *Ev) override;

private:
    void LeseFelder();
    std::unique_ptr<TQuery> FSuchQuery;
    QList<QPair<int, QString>> FStationen;
    bool FLadend = false;
};
