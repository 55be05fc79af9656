#pragma once
// The price columns that a country's list-price row (Preise) and a customer's
// discount row (Rabatte) share, as the pages of their two windows show them:
// zones, weight classes, deadline surcharges (by list or by zone), special
// surcharges, delivery-day surcharges and products.
//
// A price field holds the value it read exactly (three decimals, a value
// beyond its picture, a negative one, NULL) and shows it rounded to its
// picture; only once the user types another text does it give the typed
// value. Saving writes the held values, so a row saved unchanged stays as it
// was stored.

#include "platform/controls/NumField.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QWidget;
class TDataSet;

class TPreisFeld : public TNumField {
    Q_OBJECT
public:
    explicit TPreisFeld(const QString &Picture, QWidget *Parent = nullptr);
    // Holds V exactly and shows it rounded (NULL shows as 0).
    void SetzeWert(const QVariant &V);
    // The held value while the text is the one SetzeWert showed, else the typed one.
    QVariant Wert() const;
    double WertAlsZahl() const { return Wert().toDouble(); }

private:
    QVariant FGelesen;
    QString FGezeigt;
};

// Equal as a price field compares: the numbers exactly, NULL as 0.
bool GleicherPreis(const QVariant &A, const QVariant &B);

// The pictures of the field groups (the two windows differ a little).
struct TPreisBilder {
    QString Zone, Gewicht, GewichtKg, Termin, TerminZone, Sonder, S7, Sendeart, Produkt;
};

// The price pages of one window.
class TPreisSeiten {
public:
    // Builds the pages into PageControl in the order "Zonen",
    // "Gewichtszuschläge", "Terminzuschläge" (list), "Terminzuschläge" (zone),
    // "Sonderzuschläge", "Sendearten", "Produkte". S11Feld names the field of
    // "Nachnahme" (Edit49 in the list prices, Edit74 in a customer's row).
    void Baue(QTabWidget *PageControl, const TPreisBilder &Bilder, const QString &S11Feld);

    QTabWidget *PageControl1 = nullptr;
    QWidget *TabZonen = nullptr, *TabGewichte = nullptr, *TabTermine = nullptr, *TabTermineZone = nullptr,
            *TabSonder = nullptr, *TabSendearten = nullptr, *TabProdukte = nullptr;
    // The grids of "Sonderzuschläge" and "Produkte", for the window's own rows.
    QGridLayout *GridSonder = nullptr, *GridProdukte = nullptr;
    QLineEdit *Edit48 = nullptr; // S10Bez
    TPreisFeld *NumFieldGL = nullptr, *NumFieldRT = nullptr;
    QLabel *laGL = nullptr, *laGLEUR = nullptr, *laRT = nullptr, *laRTEUR = nullptr;
    QPushButton *BtnGL = nullptr;        // "&GL konfigurieren"
    QPushButton *BtnSonderTab = nullptr; // "Weitere Sonderleistungen"
    QPushButton *BitBtn2 = nullptr;      // "Tarif" beside "Day / Direkt"

    // Field of a column (nullptr when none).
    TPreisFeld *Feld(const QString &Spalte) const { return FFelder.value(Spalte.toUpper(), nullptr); }
    // Every field, for change signals.
    QList<TPreisFeld *> AlleFelder() const { return FFelder.values(); }

    // The number columns of the form in use: Z1..Z8, G1..G16, G1kg..G16kg,
    // the deadline surcharges (TZ_11..TZ_58 with TerminJeZone, else T1..T5),
    // S1..S16, Pr1..Pr5.
    static QStringList Spalten();
    static QStringList TerminSpalten();

    // Shows the page of the deadline form in use and hides the other.
    void ZeigeTerminSeite();
    // Fills every field of Spalten() and Edit48 from the current row.
    void Lade(const TDataSet &Q);
    // Sets every field of Spalten() to 0 and Edit48 empty.
    void Leere();
    // Writes every field whose value differs from the row (edit mode of Q).
    void Schreibe(TDataSet &Q) const;
    // The fields of Spalten() equal the row (GleicherPreis), Edit48 equals
    // S10Bez (trimmed); Ohne names columns left out.
    bool Gleich(const TDataSet &Q, const QStringList &Ohne = {}) const;

    TPreisFeld *NeuesFeld(QWidget *Seite, const QString &Spalte, const QString &Name, const QString &Bild);

private:
    QMap<QString, TPreisFeld *> FFelder;
};
