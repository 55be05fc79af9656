#pragma once
// The pick-up and forwarding notices (TFDruckAbholWL, kind 1) and the
// cash-on-delivery advices (TFDruckNN, kind 2) of one order date: the orders
// grouped by receiving station (or by customer and station) in a check list,
// printed one group after the other as a previewed report.

#include <QDate>
#include <QDialog>
#include <QString>
#include <QVariantMap>
#include <memory>

class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QGroupBox;
class TEntryController;
class TQuery;

class TFDruckAbholWL : public QDialog {
    Q_OBJECT
public:
    explicit TFDruckAbholWL(QWidget *Owner = nullptr);
    ~TFDruckAbholWL() override;

    QDate Datum;
    int Art = 0;
    QString Titel, StationSpalte, PartnerSpalte;
    int KundenNr = 0;
    bool Druckt = false;
    // the groups printed (their list texts), for the log and the tests
    QStringList Gedruckt;

    QLabel *LaTitel;
    QListWidget *Liste;
    QGroupBox *GBSortiert;
    QRadioButton *RBStation, *RBAlleKunden, *RBEinKunde;
    QPushButton *BtnWeiter, *BtnUeberspringen, *BtnNeu, *BtnEnde;
    TEntryController *Controller;
    std::unique_ptr<TQuery> Query1;

    void SetzeArt(int NeueArt);
    // the base statement of the kind; values bound through Werte
    QString BasisSql(QVariantMap &Werte) const;
    void LadeListe();
    void DruckeGruppe(const QString &Text);
    void Weiterschalten(bool Drucken);
    void BtnWeiterClick();
    void BtnUeberspringenClick();
    void BtnNeuClick();
    void BtnEndeClick();

protected:
    void closeEvent(QCloseEvent *E) override;

private:
    void DruckEnde();
};

class TFDruckNN : public TFDruckAbholWL {
    Q_OBJECT
public:
    explicit TFDruckNN(QWidget *Owner = nullptr);
    virtual void FormCreate();
};

// Creates the window of Art (1 notices, 2 advices) for the order date, shows it modally and frees it.
void ShowDruckAbholWL(const QDate &Datum, int Art);
