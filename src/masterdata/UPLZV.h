#pragma once
// The postcode administration "Postleitzahlen-Verwaltung": the postcode table
// of each country listed by place, postcode range, station, zone, tour or
// carrier; one postcode edited, added or deleted, or a range of postcodes
// updated in the ticked fields or in their carriers.

#include <QAbstractTableModel>
#include <QDialog>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <QVector>
#include <vector>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabBar;
class QTabWidget;
class QTableView;
class QToolButton;
class QWidget;
class TNumField;
class TQuery;

// The listed rows of a postcode table as the grid shows them.
class TPlzModell : public QAbstractTableModel {
public:
    explicit TPlzModell(QObject *Owner) : QAbstractTableModel(Owner) {}
    // The grid's columns in their order, with their titles.
    static const QList<std::pair<QString, QString>> &Spalten();

    void Setze(const QStringList &Felder, std::vector<QVector<QVariant>> Zeilen, bool Deutsch);
    void Leere();
    bool HatFeld(const QString &Feld) const { return FFelder.contains(Feld, Qt::CaseInsensitive); }
    QVariant Wert(int Zeile, const QString &Feld) const;
    // The text a cell shows.
    QString Text(int Zeile, int Spalte) const;

    int rowCount(const QModelIndex &P = {}) const override { return P.isValid() ? 0 : int(FZeilen.size()); }
    int columnCount(const QModelIndex &P = {}) const override { return P.isValid() ? 0 : int(Spalten().size()); }
    QVariant data(const QModelIndex &I, int Rolle) const override;
    QVariant headerData(int S, Qt::Orientation O, int Rolle) const override;

private:
    QStringList FFelder;
    std::vector<QVector<QVariant>> FZeilen;
    bool FDeutsch = true;
};

class TFPLZVerwaltung : public QDialog {
    Q_OBJECT
public:
    explicit TFPLZVerwaltung(QWidget *Owner = nullptr);
    ~TFPLZVerwaltung() override;

    // The fields of the edit panel that a range update can tick.
    enum TFeld {
        fOrt, fStation, fTour, fZone, fLiefernAb, fAnfahrt, fSoKoFrueh, fSoKoIntern, fSoKoAbhol, fSoKoAbholIntern,
        fAbhol1, fAbhol2, fLaufzeit, fBemerkung, fAnzahl
    };
    // The search pages by their tag.
    enum TSuche { sOrt = 1, sPlz = 2, sStation = 3, sZone = 4, sTour = 5, sKurier = 6, sAlle = 9 };

    // ---- controls ----
    QFrame *PanelTitel;
    QLabel *LabelTitel;
    QLineEdit *EdLand;
    QPushButton *BtnLand, *BtnNeu, *BtnLoeschen, *BtnDrucken, *BtnPruefen, *BtnPreise, *BtnInvertieren, *BtnBereich,
        *BtnKuriere, *BtnSpeichern, *BtnBeenden, *BtnSuchen;
    QTabWidget *PageSuche;
    QLineEdit *EdSuchOrt, *EdSuchVon, *EdSuchBis, *EdSuchStation, *EdSuchZone, *EdSuchTour;
    QComboBox *CBSuchStation, *CBSuchKurier;
    QToolButton *NavErster, *NavZurueck, *NavVor, *NavLetzter;
    QTableView *Grid;
    TPlzModell *Modell;
    QWidget *PanelEdit;
    QLineEdit *EdPlz, *EdPlzBis, *EdOrt, *EdStation, *EdTour, *EdZone, *EdAnfahrt, *EdBemerkung;
    QLabel *LblBis, *LblHubZone, *LblHinweis1, *LblHinweis2, *LblLaufzeit, *LblIntern1, *LblIntern2;
    QComboBox *CBStation, *CBLiefernAb, *CBAbholMin1, *CBAbholMax1, *CBAbholMin2, *CBAbholMax2, *CBLaufzeit,
        *CBLaufzeitMax;
    TNumField *EdSoKoFrueh, *EdSoKoIntern, *EdSoKoAbhol, *EdSoKoAbholIntern;
    QToolButton *Haken[fAnzahl];
    QWidget *PanelKuriere;
    QTabBar *TabKuriere;
    QLabel *LblKurierTitel, *LblWarnung;
    QListWidget *CLBKuriere;
    QCheckBox *CBUeberschreiben;

    // ---- state ----
    QString Land, LandName, Tabelle;
    bool InsertModus = false, BereichModus = false;
    QVector<qint32> EigenesGebiet;

    // ---- what the window does ----
    void FormShow();
    void LadeLand(const QString &Kuerzel); // selects and lists a country
    void WaehleLand(const QString &Kuerzel); // selects it without listing
    // Lists the rows of the country with the condition (SQL with :Name values).
    bool Liste(const QString &Bedingung = {}, const QVariantMap &Werte = {}, const QString &Ordnung = {});
    void Suche(int Tag);
    void BtnSuchenClick();
    void BtnLandClick();
    void BtnNeuClick();
    void BtnLoeschenClick();
    void BtnBereichClick();
    void BtnInvertierenClick();
    void BtnKurierClick();
    void BtnSpeichernClick();
    void BtnPruefenClick();
    void BtnDruckenClick();
    void BtnPreiseClick();
    void BtnBeendenClick();
    void EdPlzBisExit();
    void ZeigeZeile();
    void AktualisiereFelder(); // which fields may be edited
    void AktualisiereButtons();
    void SetzeBereichModus(bool An);
    bool IstEigenesGebiet(const QVariant &Station) const;
    int AktuelleZeile() const;
    // The postcode as SQL takes it: a number for "D", else the text.
    QVariant PlzWert(const QString &Plz) const;
    bool Deutsch() const { return Land.compare("D", Qt::CaseInsensitive) == 0; }
    bool KurierPanelSichtbar() const;
    int Gesetzt() const; // the number of pressed ticks
    // The time lists: "anfragen" and the quarter hours; hhmm to the entry and back.
    static void SetzeZeit(QComboBox *CB, int HHMM);
    static int LeseZeit(const QComboBox *CB);

protected:
    void showEvent(QShowEvent *Ev) override;
    void reject() override;
    bool eventFilter(QObject *Obj, QEvent *Ev) override;

private:
    void StationNrZuListe(QLineEdit *Ed, QComboBox *CB);
    void StationListeZuNr(QComboBox *CB, QLineEdit *Ed);
    void SetzeInsertModus(bool An);
    bool NeueEingabeAbbrechen(); // true when the new postcode was dropped (or none was being entered)
    bool FeldFrei(TFeld F) const; // the field is written
    bool SchreibeZeile(TQuery &Q, bool Neu, int NeueKuriere);
    QString LiteralPlz(const QString &Plz) const;
    QWidget *FeldWidget(TFeld F) const;
    QString FLetzteBedingung, FLetzteOrdnung;
    QVariantMap FLetzteWerte;
    QString FLetzterBereich;
    bool FFuellt = false;
    bool FStationHinweisGezeigt = false;
    bool FAktiviert = false;
    bool FKuriereGesetzt = false; // carriers were set while writing the current row
};

// Creates the window, shows it modally and frees it.
void ShowPLZVerwaltung();
