#pragma once
// "Kundenliste": all customers (station accounts included) in one of six
// orders or selections, counted, printed (TReportKundenliste) and written as
// a mail-merge file of their invoice addresses. It works on the data
// module's customer query.

#include <QAbstractTableModel>
#include <QDialog>
#include <QVector>
#include <array>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTableView;
class TDataSet;

// The statement of "Rabattkunden" for the discount kinds: -1 any discount
// row, 0 none, else the sum of the kinds' bits (every checked kind must be there).
QString RabattKundenSql(int Bits);

// The mail-merge file of the customers of Liste (its FaNr, in list order):
// a header line and one line per customer with the invoice address
// (TDM::GetRechAdresse), ";" inside a value as ",", a line break as a blank;
// Windows-1252 with CR LF, written through a temporary file so that a failed
// write keeps the former file. The number of customers written; -1 with
// Fehler when the file cannot be written.
int SchreibeSerienbrief(TDataSet &Liste, const QString &Datei, QString &Fehler);

// The grid's rows, copied from the customer query.
class TKundenListeModell : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;
    static constexpr int Spalten = 8;
    void Lade(TDataSet &Daten);
    void Leere();
    int rowCount(const QModelIndex &Eltern = {}) const override { return Eltern.isValid() ? 0 : FZeilen.size(); }
    int columnCount(const QModelIndex &Eltern = {}) const override { return Eltern.isValid() ? 0 : Spalten; }
    QVariant data(const QModelIndex &Index, int Rolle) const override;
    QVariant headerData(int Abschnitt, Qt::Orientation Richtung, int Rolle) const override;

private:
    QVector<std::array<QString, Spalten>> FZeilen;
};

// The parameters of two buttons: the postcode range, the discount kinds.
class TFKdListParam : public QDialog {
    Q_OBJECT
public:
    explicit TFKdListParam(QWidget *Owner = nullptr);
    QStackedWidget *Seiten;
    QLineEdit *EditVon, *EditBis;
    QCheckBox *CheckBeliebig;
    QCheckBox *CheckArt[8];
    QPushButton *BtnAlle, *BtnInvers, *BtnOK, *BtnAbbruch;
    // The page: 0 postcodes, 1 discount kinds.
    void ZeigeSeite(int Seite);
    bool EditVonExit();
    void CheckBeliebigClick();
    // -1 any discount, else the sum of the checked bits.
    int RabattBits() const;
    void BtnOKClick();

protected:
    bool eventFilter(QObject *Obj, QEvent *Ev) override;
};

// The postcode range; false when cancelled.
bool WaehlePlzBereich(QString &Von, QString &Bis);
// The discount kinds; false when cancelled.
bool WaehleRabattArten(int &Bits);

class TFKundenliste : public QDialog {
    Q_OBJECT
public:
    explicit TFKundenliste(QWidget *Owner = nullptr);

    QButtonGroup *Sortierung;
    QPushButton *BtnKundennummer, *BtnName, *BtnPlz, *BtnLetzter, *BtnRabatt, *BtnErfasst;
    QPushButton *BtnSerienbrief, *BtnDrucken, *BtnBeenden;
    QTableView *Grid;
    TKundenListeModell *Modell;
    QLabel *LabelAnzahl;

    enum TListe { lsNummer, lsName, lsPlz, lsLetzter, lsRabatt, lsErfasst };
    TListe Liste() const { return FListe; }
    // Loads the statement into the customer query; false after the message.
    bool LadeListe(const QString &Sql, const QVariantMap &Werte = {});
    void FormShow();
    void SortierungClick(int Knopf);
    // The print's title: "Kundenliste (<button>)", the discount list "Rabattkunden".
    QString DruckTitel() const;
    void BtnDruckenClick();
    void BtnSerienbriefClick();
    void FormClose();
    int ShowModal();

    // The mail-merge file chosen last in this run (empty at start).
    static QString LetzteSerienbriefDatei;

protected:
    void resizeEvent(QResizeEvent *Ev) override;

private:
    void SetzeBreiten();
    TListe FListe = lsNummer;
};

// The main window's "Kundenliste": the window modally.
void ShowKundenliste();
