#pragma once
// "Stationsliste": the stations of one carrier, the own network's from table
// Station, a partner carrier's from StationExt; a chooser of a station for the
// order window; printed with TReportStationen.

#include <QDialog>
#include <QVariantMap>

class QFrame;
class QLabel;
class QPushButton;
class QTableView;
class TDatenModell;

class TFStationsliste : public QDialog {
    Q_OBJECT
public:
    explicit TFStationsliste(QWidget *Owner = nullptr);
    ~TFStationsliste() override;

    QFrame *PanelTitel;
    QLabel *LabelTitel;
    QTableView *Grid;
    TDatenModell *Modell;
    QPushButton *BtnBeenden, *BtnDrucken, *BtnKurier, *BtnAbbrechen, *BtnOK, *BtnImport, *BtnInfo;

    // ---- state ----
    int Kurier;               // the carrier bit shown
    QString WhereText;        // the list's extra condition (:Name values in WhereWerte)
    QVariantMap WhereWerte;
    QString Position;         // the station number to stand on
    QString StatNr, StatName; // the station chosen with "&OK"

    // Sets the window up for the carrier with the preset station (SelectStation).
    void Init(int Kurier, const QString &Vorgabe, bool Auswahl);
    // Loads the list ordered by Sortierung (a field of the grid); false when it
    // cannot be read (said so) or nothing is loaded (UPS).
    bool LadeListe(const QString &Sortierung = QStringLiteral("StatNr"));
    void GridTitleClick(int Spalte);
    void BtnKurierClick();
    void BtnDruckenClick();
    void BtnImportClick();
    void BtnInfoClick();
    void BtnOKClick();
    void GridDblClick();
    int AktuelleZeile() const;
    // Modal through the dialog seam (kind "TFStationsliste").
    int ShowModal();

protected:
    void showEvent(QShowEvent *Ev) override;

private:
    bool FGezeigt = false;
};

// The web address of UPS's drop-off locator: the host of the setting
// [Sendungsverfolgung] UPSDepotsuche (default "https://www.ups.com"), path
// "/dropoff" and the query of the German page.
QString UPSDepotsucheAdresse();

// The station list of a carrier as a chooser or a list: StatNr is the preset
// station (with Auswahl: the station to stand on; without: the one station
// shown). True when the window closed with OK; StatNr and StatName then hold
// the station chosen with "&OK" (both empty without one).
bool SelectStation(QString &StatNr, QString &StatName, int Kurier, bool Auswahl);
// The station list of the carrier, restricted to Station when it is not empty.
// The first argument has no effect.
void ShowStationsliste(int Unbenutzt, int Kurier, const QString &Station);
