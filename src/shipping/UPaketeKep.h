#pragma once
// "Pakete für KEP": the KEP parcel numbers of an order with a weight field per
// parcel. Mode 1 (new parcels) numbers them through the KEP plug-in library,
// mode 0 (edit) shows the stored KepTalon rows. OK checks the weights and
// replaces the order's KepTalon rows in one transaction.

#include <QDateTime>
#include <QDialog>
#include <QStringList>
#include <QVector>

class QLabel;
class QProgressBar;
class QPushButton;
class QScrollArea;
class QWidget;
class TNumField;
class TEntryController;

class TFPaketeKep : public QDialog {
    Q_OBJECT
public:
    explicit TFPaketeKep(QWidget *Owner = nullptr);

    QLabel *Panel1, *laAuftrag, *laAnzahl, *laProdukt, *laGewicht;
    QLabel *Label4, *Label3, *laAktGewicht;
    QScrollArea *ScrollBox1;
    QWidget *ScrollInhalt;
    QLabel *laNr1, *laPack1;
    TNumField *EdGewicht1;
    QLabel *laFehler;
    QWidget *SQLPanel;
    QLabel *Label1;
    QProgressBar *PBar1;
    QPushButton *BitBtnOK, *BitBtnCancel;

    // The parcels' weight fields, parcel 1 first.
    QVector<TNumField *> GewichtFelder;
    QStringList Packstuecke;
    QVector<double> Gewichte;      // stored weights (mode 0)
    QString AuftrNr;
    double Gewicht = 0.0;          // handed in
    double AktGewicht = 0.0;       // sum of the fields
    int Anzahl = 0;
    bool DarfSchliessen = false;
    bool Geladen = false;

    // Sets the window up; false when the parcels could not be loaded (then
    // only "Abbrechen" is offered).
    bool Setup(bool Modus, const QString &AuftrNr, const QString &Land, const QString &Plz, int Anzahl,
               double Gewicht, const QDateTime &LiefDatum, int LiefStunde, int Produkt, int Laenge, int Breite,
               int Hoehe);
    void BitBtnOKClick();
    void BitBtnCancelClick();
    void EdGewicht1Exit();
    bool FormCloseQuery();
    int ShowModal();
    void reject() override;

protected:
    void closeEvent(QCloseEvent *E) override;

private:
    bool LadePakete(bool Modus, const QString &Land, const QString &Plz);
    void ZeigeProdukt(const QString &Land, const QString &Plz, const QDateTime &LiefDatum, int LiefStunde,
                      int Produkt, int Laenge, int Breite, int Hoehe);
    void ErstelleZeilen(bool Modus, const QString &Land);
    TEntryController *FTasten = nullptr;
};

// Creates the window, sets it up, shows it modally and frees it; true after
// OK. Gewicht comes back as the sum of the parcels' weights after OK.
bool ShowPaketeKep(bool Modus, const QString &AuftrNr, const QString &Land, const QString &Plz, int Anzahl,
                   double &Gewicht, const QDateTime &LiefDatum, int LiefStunde, int Produkt, int Laenge, int Breite,
                   int Hoehe);
bool EditKepPakete(const QString &AuftrNr, const QString &Land, const QString &Plz, int Anzahl, double &Gewicht,
                   const QDateTime &LiefDatum, int LiefStunde, int Produkt, int Laenge, int Breite, int Hoehe);
bool EnterNewKepPakete(const QString &AuftrNr, const QString &Land, const QString &Plz, int Anzahl, double &Gewicht,
                       const QDateTime &LiefDatum, int LiefStunde, int Produkt, int Laenge, int Breite, int Hoehe);

int CountKepPakete(const QString &AuftrNr);
bool ExistsKepPakete(const QString &AuftrNr);
