#pragma once
// The routing lookup over the network's postcode map: which station delivers
// a German postcode and in which network zone it lies; the map, the saved
// routing list and the economic-centre list print from here. The window
// exists only where the picture "PLZ_West_Hub.jpg" is installed.

#include <QDialog>
#include <QImage>
#include <QList>
#include <QRect>
#include <QString>
#include <memory>

class QFrame;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class TQuickRep;
class TQRImage;

// The picture and the saved routing list: in the data folder, then in the
// resource folder; empty when neither has it.
QString PlzWestHubBildDatei();
QString RoutingInfoDatei();

// The place of a picture of size Bild in the free area Frei: its aspect kept,
// no wider and no higher than the area, centred in it.
QRect BildRechteck(const QSize &Bild, const QSize &Frei);

// The answer of "&Abfragen" for a German postcode (an information message).
QString RoutingAuskunft(const QString &Plz);

// ---- economic centres ----
// One row of the postcode table as the list reads it.
struct TWZZeile {
    QString Land, Ort, Plz, Zone;
};
// One economic centre: a run of zone-1 postcodes of one place.
struct TWZEintrag {
    QString Land, Ort, PlzVon, PlzBis;
    bool operator==(const TWZEintrag &) const = default;
};
// The place up to the first "/", trimmed, then up to the first blank, trimmed.
QString WZBasisOrt(const QString &Ort);
// The entries of the rows (in the order Land, PLZ), sorted by country + place
// + first postcode as text; equal keys keep their order of arrival.
QList<TWZEintrag> BildeWirtschaftszentren(const QList<TWZZeile> &Zeilen);
// The rows of PlzStat; false after a message when they cannot be read.
bool LeseWZZeilen(QList<TWZZeile> &Zeilen);

// "Wirtschaftszentren NATIONAL": the entries in two columns per page.
class TRWirtschaftszentren {
public:
    TRWirtschaftszentren();
    ~TRWirtschaftszentren();
    TRWirtschaftszentren(const TRWirtschaftszentren &) = delete;
    TRWirtschaftszentren &operator=(const TRWirtschaftszentren &) = delete;

    std::unique_ptr<TQuickRep> QuickRep1;
    QList<TWZEintrag> Eintraege;
    // Entries per column of a page.
    int ZeilenJeSpalte() const;

private:
    int FZeile = 0;
};

// "Wendrel    PLZ-Übersicht" and the postcode map on one page.
class TRDruckePLZKarte {
public:
    explicit TRDruckePLZKarte(const QImage &Bild);
    ~TRDruckePLZKarte();
    TRDruckePLZKarte(const TRDruckePLZKarte &) = delete;
    TRDruckePLZKarte &operator=(const TRDruckePLZKarte &) = delete;
    std::unique_ptr<TQuickRep> QuickRep1;
};

// Builds and previews the economic-centre list.
void PrintWirtschaftszentren();

class TFPlzWestHubBild : public QDialog {
    Q_OBJECT
public:
    explicit TFPlzWestHubBild(QWidget *Owner = nullptr);

    QLabel *Image;
    QFrame *PanelRechts;
    QLineEdit *EdPlz;
    QPushButton *BtnAbfragen, *BtnRoutingliste, *BtnKarteDrucken, *BtnWZDrucken, *BtnEnde;
    QProgressBar *Animation;
    QImage Bild;

    // Loads the picture; false after the message when it cannot be read.
    bool LadeBild(const QString &Datei);
    void PlaziereBild();
    void BtnAbfragenClick();
    void BtnRoutinglisteClick();
    void BtnKarteDruckenClick();
    void BtnWZDruckenClick();
    // Modal through the dialog seam (kind "TFPlzWestHubBild").
    int ShowModal();

protected:
    void resizeEvent(QResizeEvent *Ev) override;
};

// Without the picture false and no window; else the window, true when it
// closed with "&Ende".
bool ShowPlzWestHubBild();
