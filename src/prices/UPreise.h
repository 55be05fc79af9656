#pragma once
// The list prices of the station: the window "Preise" (TFPreise) with one row
// of table Preise per country on its pages, the invoice surcharges of the
// station (postage and paper, fuel) with their invoice texts, the price list
// printout, and the copy of three pages onto the customers' discount rows.

#include "prices/PreisFelder.h"

#include "platform/db/Dataset.h"
#include "records/UProdukt.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <QVariantMap>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class TEntryController;
class TFReportPreise;
class TNumField;

// A statement that changes the customers' rows, with its bound values.
struct TRabattUpdate {
    QString Rubrik;
    QString Sql;
    QVariantMap Werte;
};

class TFPreise : public QDialog {
    Q_OBJECT
public:
    explicit TFPreise(QWidget *Owner = nullptr);

    QFrame *PanelTitel;
    QLineEdit *EditLandKuerz, *EditLand;
    QPushButton *BitBtnLand;
    QTabWidget *PageControl1;
    TPreisSeiten Seiten;
    QWidget *TabRgZuschlaege;
    TNumField *EPorto, *eBenzin;
    QLineEdit *EdPortoText, *EdBenzinText;
    QCheckBox *CBBenzinProz;
    QLabel *laRgBezeichnung;
    QList<QWidget *> PortoTeile, BenzinTeile; // shown only where the surcharge is in use
    TPreisFeld *NumFieldCL; // City Letter: kept hidden, carried unchanged
    QPushButton *BitBtnRTPLZ, *BitBtnVersicherung, *BtnRabatte;
    QPushButton *BitBtn1, *BitBtn8, *BitBtn7; // "Drucken", "Beenden", "Abbrechen"
    TEntryController *Controller;
    TQuery QueryPreise{"QueryPreise"};

    enum Seite { SZonen, SGewichte, STermine, STermineZone, SSonder, SSendearten, SProdukte, SRgZuschlaege };

    // The four marks of the window.
    bool BetragGeaendert = false;   // EPorto or eBenzin
    bool TextGeaendert = false;     // EdPortoText, EdBenzinText or CBBenzinProz
    bool VersicherungOK = false;    // the insurance intervals were confirmed
    bool RegionalOK = false;        // the regional ranges were confirmed
    GermanLetterSettingRec GLSetting;

    QString Land() const;
    void FormShow();
    void LadeLand();
    void ZeigePreise(const QString &Code);
    bool IstUnveraendert(const QString &Code);
    // False when the user declined or the save failed.
    bool SpeicherePreise(const QString &Code);
    void ZeigeLandFelder();
    void ZeigeRgZuschlaege();
    void LadeRgZuschlaege();
    bool SpeichereRgZuschlaege();
    void SpeichereRgTexte();
    TRabattUpdate RabattSqlSonder() const;
    TRabattUpdate RabattSqlSendearten() const;
    TRabattUpdate RabattSqlProdukte() const;

    void BitBtn8Click();
    void BitBtn7Click();
    void BitBtn1Click();
    void BitBtnLandClick();
    void BitBtnRTPLZClick();
    void BitBtnVersicherungClick();
    void BtnSonderTabClick();
    void BtnGLClick();
    void BitBtn2Click();
    void BtnRabatteClick();
    void NumFieldGLExit();
    void PageControl1Change();
    // The fax messages of a changed insurance or regional tariff: true when the close may go on.
    bool FormCloseQuery();
    void done(int Ergebnis) override;
    void reject() override { done(mrCancelWert); }

private:
    static constexpr int mrCancelWert = 2;
    bool OeffneZeile(const QString &Code);
};

// Opens the window on page Seite (-1: none chosen); true when it closed with OK.
bool ShowPreise(int Seite);

// Fills the insurance lines, the insurance discount, the German Letter lines
// and the regional-tariff postcodes of a price list for country Code.
void PrepareReportPreise(TFReportPreise &Report, const QString &Code, double Rabatt);
