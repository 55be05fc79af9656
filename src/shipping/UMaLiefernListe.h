#pragma once
// The two lists of the delivery board: one row per parcel of table Liefern,
// drawn as a three-line block. A reload reads the rows, the station codes and
// the parcel rows once and prepares every text that the drawing shows.

#include <QAbstractListModel>
#include <QColor>
#include <QHash>
#include <QStyledItemDelegate>
#include <QVariant>
#include <QVector>

class TQuery;

// One row as the lists use it.
struct TLiefernZeile {
    int Nr = 0;
    QString AuftrNr;
    int PaketNr = 0, PaketAnzahl = 0;
    int FahrerNr = 0, FahrerReiheNr = 0;
    bool Erledigt = false;
    QVariant AuftrStatus1;      // NULL: no state at all
    int Flag = 0;
    int AuftragStatus = 0;
    QString FaAdr, FaPLZ, FaOrt;
    // the texts of the three lines
    QString FaName, Zeitfenster, LieferDat, StationText;
    QString PaketText, Gewicht, FaAnsprech, LandPlzOrt, Hinweis;
    QString VolGewicht, Produkt, Art2Text, EName, Service;
    bool HinweisCityLetter = false;
    bool DayProdukt = false;

    int Status1() const { return AuftrStatus1.isNull() ? 0 : AuftrStatus1.toInt(); }
    bool HatStatus() const { return !AuftrStatus1.isNull(); }
};

// The things a reload reads once for all its rows.
struct TLiefernNachschlag {
    QHash<int, QString> StationsKennung;                 // StatNr -> StatKennung
    QHash<QString, QVector<int>> PaketMasse;             // "AuftrNr/PaketNr" -> L, B, H, LIst, BIst, HIst
};

class TLiefernModell : public QAbstractListModel {
    Q_OBJECT
public:
    TLiefernModell(bool Warteschlange, QObject *Parent = nullptr);
    int rowCount(const QModelIndex &Parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &Index, int Role) const override;

    bool Warteschlange;
    QVector<TLiefernZeile> Zeilen;

    // The rows of an opened query, in its order.
    void Setze(TQuery &Q, const TLiefernNachschlag &N);
    int ZeileVonNr(int Nr) const;
    // The texts of one row.
    static TLiefernZeile Lese(TQuery &Q, const TLiefernNachschlag &N);
    // The service text of the third line.
    static QString ServiceText(int Sonder, double NNPreis);
    // The text colour of a row in this list.
    QColor Schrift(const TLiefernZeile &Z) const;
};

// The geometry of the rows (pixels inside a row block).
struct TZeilenMass {
    int Hoehe = 42;
    int Zeile1 = 1, Zeile2 = 16, Zeile3 = 27;
    int Schrift1 = 10, Schrift23 = 7;
};

class TLiefernDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    TLiefernDelegate(TLiefernModell *Modell, const TZeilenMass &Mass, QObject *Parent);
    void paint(QPainter *P, const QStyleOptionViewItem &Opt, const QModelIndex &Index) const override;
    QSize sizeHint(const QStyleOptionViewItem &Opt, const QModelIndex &Index) const override;
    TZeilenMass Mass;
    QColor Highlight;            // the selected row's colour; invalid: the style's
    static QRect PfeilBereich(const QRect &Zelle);
    // The left edges of the columns at 1, 200, 400, 480, 535 and 640 pixels,
    // widened evenly where the font of line 1 needs more room for the date and
    // the bold consignment number, so that no column runs into the next.
    static QVector<int> Spalten(const QFont &Zeile1);

private:
    TLiefernModell *FModell;
};
