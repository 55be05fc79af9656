// The order window for a pick-up order of the pick-up board and its trip
// window.

#include "orders/UAuftrag.h"

#include "records/UProduktListe.h"

#include <QComboBox>
#include <QPushButton>

void ShowAbholAuftrag(const QString &VorgabeAuftrNr, bool OhneKundeAendern)
{
    if (!FAuftrag)
        FAuftrag = new TFAuftrag(nullptr);
    TFAuftrag &F = *FAuftrag;
    QStringList Produkte;
    for (int i = 0; i < F.ComboBoxProdukt->count(); ++i)
        Produkte << F.ComboBoxProdukt->itemText(i);
    const int Sichtbar = F.ComboBoxProdukt->maxVisibleItems();
    const bool Modus = F.ScanLoeschErlaubt;
    const QList<QWidget *> Vorher = F.Ausgeblendet;
    // products, mode and buttons as before afterwards, also after an exception
    struct TZurueck {
        TFAuftrag &F;
        const QStringList &Produkte;
        int Sichtbar;
        bool Modus;
        const QList<QWidget *> &Vorher;
        ~TZurueck()
        {
            const bool Alt = F.ComboBoxProdukt->blockSignals(true);
            F.ComboBoxProdukt->clear();
            F.ComboBoxProdukt->addItems(Produkte);
            F.ComboBoxProdukt->setMaxVisibleItems(Sichtbar);
            F.ComboBoxProdukt->blockSignals(Alt);
            F.ScanLoeschErlaubt = Modus;
            for (QWidget *W : F.Ausgeblendet)
                if (!Vorher.contains(W))
                    W->show();
            F.Ausgeblendet = Vorher;
            F.SetzeRechte();
            F.VorgabeAuftrNr.clear();
        }
    } Zurueck{F, Produkte, Sichtbar, Modus, Vorher};
    QStringList Abhol;
    FillProduktItems(Abhol, {1, 3, 7, 8});
    const bool Alt = F.ComboBoxProdukt->blockSignals(true);
    F.ComboBoxProdukt->clear();
    F.ComboBoxProdukt->addItems(Abhol);
    F.ComboBoxProdukt->setMaxVisibleItems(qMax(1, int(Abhol.size())));
    F.ComboBoxProdukt->blockSignals(Alt);
    F.ScanLoeschErlaubt = true;
    F.Ausgeblendet = Vorher;
    F.Ausgeblendet << F.BitBtnAuftrag << F.BitBtnAuftrDat1;
    if (OhneKundeAendern)
        F.Ausgeblendet << F.BitBtnKundeChange;
    for (QWidget *W : F.Ausgeblendet)
        W->hide();
    F.VorgabeAuftrNr = VorgabeAuftrNr;
    F.ShowModal();
}
