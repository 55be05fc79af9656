#pragma once
// The day's order list "Auftragsliste" (A4 landscape) and the field texts that
// the order selection's grid and this report share.

#include "platform/report/QuickRep.h"

#include <QObject>
#include <QSet>
#include <QString>
#include <QVariant>
#include <functional>

class TDataSet;

// The value of a field of the current selection row by its name (any case).
using TAuswahlWert = std::function<QVariant(const QString &Feld)>;

// The display text of one field of a row of the order selection.
QString FormatAuswahlFeld(const TAuswahlWert &Wert, const QString &Feld);
// The same for the current row of Q.
QString FormatAuswahlFeld(const TDataSet &Q, const QString &Feld);

class TFRepAuftragAuswahl : public QObject {
    Q_OBJECT
public:
    explicit TFRepAuftragAuswahl(QObject *Owner = nullptr);

    TQuickRep QuickRep1;
    TQRBand *KopfBand, *DetailBand, *SummenBand;
    // the eighteen columns in the grid's order: title and detail element
    QList<TQRLabel *> Titel;
    QList<TQRDBText *> Elemente;
    TQRLabel *laSumme;

    // Binds the report to Query; Sichtbar: the grid's column visibility by
    // position; Markiert: the rows (0-based) that print when not Alle.
    void Vorbereiten(TDataSet *Query, const QList<bool> &Sichtbar, const QSet<int> &Markiert, bool Alle);

private:
    TDataSet *FDaten = nullptr;
    QSet<int> FMarkiert;
    bool FAlle = true;
    int FGedruckt = 0;
};
