#pragma once
// The order selection "Auftragsauswahl": every order of one order date with
// its pick-up address, coloured by kind; sorting by any column, the column
// choice, the printed list and, from rights level 3, the pick-up notices and
// COD advices of the same date.

#include <QAbstractTableModel>
#include <QColor>
#include <QDate>
#include <QDialog>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <memory>
#include <vector>

class QLabel;
class QPushButton;
class QTableView;
class QToolButton;
class TEntryController;
class TQuery;

// The kinds of a selection row, in the order in which they win.
enum TAuswahlArt { azDayDirekt = 0, azAbholWL = 1, azStandard = 2, azAbholKMod = 3, azStdKMod = 4,
                   azInternet = 5, azStorno = 6 };

// The kind of a row from its fields Storno, SonderZ2, IstDayDirekt and IstAbholWL.
TAuswahlArt AuswahlZeilenArt(int Storno, int SonderZ2, int IstDayDirekt, int IstAbholWL, bool InternetSichtbar);
// The colours of a kind, plain or marked (marked, selected or focused).
void AuswahlFarben(TAuswahlArt Art, bool Markiert, QColor &Hintergrund, QColor &Text);

// The grid's columns in their order: field name and title.
struct TAuswahlSpalte {
    const char *Feld;
    const char *Titel;
    bool Fett;
};
extern const TAuswahlSpalte AuswahlSpalten[18];

// The selection's rows as the grid shows them.
class TAuswahlModell : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;
    void Setze(std::vector<QVariantMap> Zeilen);
    QVariant Wert(int Zeile, const QString &Feld) const; // any case
    int rowCount(const QModelIndex &P = {}) const override;
    int columnCount(const QModelIndex &P = {}) const override;
    QVariant data(const QModelIndex &I, int Rolle) const override;
    QVariant headerData(int S, Qt::Orientation O, int Rolle) const override;
    bool InternetSichtbar = false;

private:
    std::vector<QVariantMap> FZeilen; // keys in capitals
};

class TFAuftragWahl : public QDialog {
    Q_OBJECT
public:
    explicit TFAuftragWahl(QWidget *Owner = nullptr);
    ~TFAuftragWahl() override;

    QDate Datum;           // the order date, set before showing
    QString AuftrNr;       // the chosen order number
    QString SortFeld;      // the current sort column
    bool Aufsteigend = true;

    QLabel *LaTitel, *LaAnzahl;
    QTableView *DBGridFirmen;
    TAuswahlModell *Modell;
    QToolButton *NavFirst, *NavPrior, *NavNext, *NavLast;
    QPushButton *BtnOK, *BtnAbbrechen, *BtnSpalten, *BtnDrucken, *BtnAbholWL, *BtnNNAvis;
    QList<QLabel *> Legende, LegendeFeld; // captions and colour squares by kind
    TEntryController *Controller;
    std::unique_ptr<TQuery> QueryVorgang;

    void FormCreate();
    void FormShow();
    void LadeAuswahl(const QString &SortSpalte);
    void DBGridFirmenTitleClick(int Spalte);
    void BtnOKClick();
    void BtnSpaltenClick();
    void BtnDruckenClick();
    void BtnAbholWLClick();
    void BtnNNAvisClick();
    int ShowModal();
    // the statement of the selection (bound values :Von and :Bis)
    QString AuswahlSql(const QString &OrderBy) const;

private:
    void closeEvent(QCloseEvent *E) override;
};

// The orders of the day Datum; the chosen number (12 characters), empty without a choice.
QString SelectTagesAuftrag(const QDate &Datum);
