#pragma once
// A customer's own conditions for one country: the window "Rabatte"
// (TFRabatte) on the customer's row of table Rabatte, with the price columns
// of the list prices, the kind of discount and its steps, five postcode
// ranges with a price of their own and the discount on the insurance charge.
// A row equal to the list prices is not kept. Saving may need an employee's
// confirmation, stamped into the customer's row of Firmen.

#include "prices/PreisFelder.h"

#include "platform/db/Dataset.h"
#include "records/UProdukt.h"

#include <QDialog>
#include <QString>

class QButtonGroup;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class TEntryController;

class TFRabatte : public QDialog {
    Q_OBJECT
public:
    explicit TFRabatte(QWidget *Owner = nullptr);

    QFrame *PanelTitel;
    QLabel *laTitel;
    QTabWidget *PageControl1;
    TPreisSeiten Seiten;
    QWidget *TabRabattierung, *TabPlzRabatt;
    TPreisFeld *Edit75; // S17, the discount on the insurance charge in percent
    QGroupBox *DBRadioGroupRabattArt;
    QButtonGroup *RabattArtGruppe;
    QRadioButton *RBArt[3];
    TPreisFeld *EditStufe[10];   // Edit49..Edit53 thresholds (W11..W51), Edit54..Edit58 percent (W12..W52)
    QLabel *laAb, *laEinheit, *laEinheit2, *laHinweis1, *laHinweis2;
    QLineEdit *EditPlzVon[5], *EditPlzBis[5];
    TPreisFeld *EditPlzBetrag[5];
    QLineEdit *EditLandKuerz;
    QPushButton *BitBtnLand, *BitBtnEnde, *BitBtnDelete, *BitBtnCancel, *BtnSave;
    TEntryController *Controller;
    TQuery QueryRabatte{"QueryRabatte"};
    TQuery QueryListe{"QueryListe"};

    int FaNr = 0;
    QString Land = QStringLiteral("D");
    bool Geaendert = false;
    GermanLetterSettingRec GLSetting;

    void SetKunde(int Kunde, const QString &Code);
    void SetLand(const QString &Code);
    void FormShow();
    void LadeRabatte();
    bool LadeLandPreise();
    void ZeigePreiszeile(const TDataSet &Q, bool MitRabatt);
    void LeereFelder();
    void ZeigeRabattArt();
    int RabattArt() const;
    bool IstListenpreis();
    // True when the save went through (also when the row was dropped as equal to the list prices).
    bool SpeichereRabatte();
    bool VerwerfenErlaubt();

    void BtnSaveClick() { SpeichereRabatte(); }
    void BitBtnEndeClick();
    void BitBtnCancelClick();
    void BitBtnDeleteClick();
    void BitBtnLandClick();
    void DBRadioGroupRabattArtClick();
    void BtnSonderTabClick();
    void BtnGLClick();
    void BitBtn2Click();
    void NumFieldGLExit();
    void done(int Ergebnis) override;
    bool eventFilter(QObject *Obj, QEvent *Ev) override; // entering the country code chooses a country
    void reject() override { BitBtnCancelClick(); }

private:
    static QStringList StufenSpalten();
    void Edit1Change();
    // The statement of the deletion log for the shown row.
    QString DeletedText() const;
    bool FLaden = false;
};

// Opens the window for customer FaNr and country Land; true when it closed with OK.
bool ShowRabatte(int FaNr, const QString &Land);
