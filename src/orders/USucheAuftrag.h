#pragma once
// The order search "Suche nach Aufträgen": orders of table Vorgang by any
// combination of delivery data, pick-up data, dates, customer, stations,
// carrier, free text and up to five field conditions; the hits in a grid that
// reads its rows as they are shown, opened, printed and, at one station,
// recalculated.
//
// Every value typed goes into the statement as a bound value; field and
// operator of an extended row come only from the fixed lists.

#include <QDialog>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class QToolButton;
class QWidget;
class TQuery;
class TSeitenModell;
class TSuchAnzeige;

enum TSuchTyp { stText, stDatum, stZahl };

struct TabRec {
    const char *Feld;
    const char *Anzeige;
    TSuchTyp Typ;
    const char *Tabelle;
};

// The fields of the extended search, all of Vorgang.
extern const TabRec SuchFelder[14];

class TFSucheAuftrag : public QDialog {
    Q_OBJECT
public:
    explicit TFSucheAuftrag(QWidget *Owner = nullptr);
    ~TFSucheAuftrag() override;

    QTabWidget *PageControl1;
    QWidget *TabSheet1, *TabSheet1_2, *TabSheet2, *BottomPanel, *ResultPanel;
    QPushButton *BtnClear, *BtnStart, *BtnClose2;
    QToolButton *NavFirst, *NavPrior, *NavNext, *NavLast;
    QPushButton *BtnEdit, *BtnRefresh, *BtnDruck, *BtnClose, *BtnCalc;
    QLineEdit *EditVSNR, *edAuftragRef, *EditDatum, *EditDatumBis, *EdKdNr, *EdKunde, *EditEmpf;
    QComboBox *CBLiefLand, *CBLiefStat, *CBKuriere, *CBAbholLand, *CBAbholStat, *CBoxFixed;
    QLineEdit *EdLiefPLZ, *EdLiefOrt, *EditBem, *EdAnweisung, *EditProjekt, *EdAbholPLZ, *EdAbholOrt, *EdAbholDat;
    QLineEdit *EditAuftragInfo;
    QPushButton *BtnDate, *BitBtn2, *BitBtn1;
    QComboBox *cbFeld[5], *cbOper[5];
    QLineEdit *edSuch[5];
    QTableView *DBGrid1;

    // The statement in its four parts, its bound values and the sort state.
    QString SqlSelect, SqlFrom, SqlWhere, SqlOrder;
    QVariantMap Werte;
    QString SortFeld;
    bool SortAbsteigend = false;
    // The hits: the grid's rows, read as they are shown.
    TSeitenModell *Ergebnis() const { return FModell.get(); }
    bool ErgebnisOffen() const { return FModell != nullptr; }

    void FormCreate();
    void ResetErweiterteSuche();
    void cbFeldChange(int Zeile);
    void BtnStartClick();
    void BtnClearClick();
    void BtnRefreshClick();
    void BtnDruckClick();
    void BtnCalcClick();
    void BtnDateClick();
    void BitBtn1Click();
    void BitBtn2Click();
    bool EditDatumExit();
    bool EditDatumBisExit();
    void DBGrid1DblClick();
    void DBGrid1TitleClick(int Spalte);
    void FormResize();
    int ShowModal();

    // The parts of the conditions; each appends to SqlWhere and Werte.
    bool BaueErweiterteSuche(QString &Kriterien);
    void AddBedingung(const QString &Bedingung);
    QString AddLikeBedingungen(const QString &Spalte, const QString &Wert);
    QString MakeDatumBedingung(const QString &Spalte, const QString &Operator, QLineEdit *Edit);
    // A condition on whole days: "<=" takes the day itself, "=" all of it.
    QString TagBedingung(const QString &Spalte, const QString &Operator, const QDate &D);
    QString MakeStationBedingung(const QString &Spalte, QComboBox *Box);
    bool AddErweitertesKriterium(int Zeile, QString &Kriterium);
    void SucheAusfuehren();
    // The full result as a dataset (printing, recalculating); null after an error.
    TQuery *Query1();

protected:
    void keyPressEvent(QKeyEvent *E) override;
    void resizeEvent(QResizeEvent *E) override;
    bool eventFilter(QObject *O, QEvent *E) override;

private:
    QString Param(const QVariant &Wert);
    bool PruefeDatumEdit(QLineEdit *Edit);
    void ZeigeErgebnisse(bool Ja);
    void LegePanels();
    void Kalender(QLineEdit *Edit, bool VonDatum);
    QString SpaltenFeld(int Spalte) const;
    std::unique_ptr<TSeitenModell> FModell;
    std::function<void(int)> FZumEnde; // the navigator's move, 2 = the last hit
    std::unique_ptr<TQuery> FQuery1;
    TSuchAnzeige *FAnzeige = nullptr;
    int FParamNr = 0;
};

// Creates the order search with the application as owner, shows it modally and frees it.
void ShowSucheAuftrag();
