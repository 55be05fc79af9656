/*
 * Takes the orders of an import through one batch: after a confirmation it reads them, checks the
 * carrier of each, writes its automatic scans, then transfers the pick-up or prints the label, and
 * last marks the order in the database. The bits of AuftragImportFlag decide which of these steps
 * an ordinary order gets. Pick-ups go out through the AbholAuftragTransfer callback, which must be
 * set before the batch runs if they are to be sent.
 */
#include "shipping/ULabelDruck.h"

#include "base/Msgdlg.h"
#include "base/NV_Datum.h"
#include "base/UMsgForm.h"
#include "data/Globals.h"
#include "data/LokaleIni.h"
#include "data/SqlAdapt.h"
#include "data/TDM.h"
#include "data/exchange/ReplStempel.h"
#include "records/Kuriere.h"
#include "records/VorgangRec.h"
#include "shipping/UPaketLabel.h"

#include <QLocale>

#include <bit>
#include <exception>
#include <memory>

TAbholAuftragTransfer AbholAuftragTransfer;

void MakeLabelScans(const TVorgang &V)
{
    // Each pair is a flag bit and its scan kind: a flag of 6 holds bits 2 and 4 and so asks for
    // kinds 1 and 2, a flag of 2 for kind 1 alone.
    for (const auto &[Bit, Art] : {std::pair{2, 1}, std::pair{4, 2}}) {
        if (!(AuftragImportFlag & Bit))
            continue;
        // Asked once per order and kind, ahead of the parcel loop. Inside the loop, the scan of
        // parcel 1 would keep parcels 2 and up from getting theirs.
        if (DM->ThisScanExists(Art, V.AuftrNr))
            continue;
        for (int i = 1; i <= V.Anzahl; ++i) {
            PaketInfoRec Info;
            DM->GetPaketInfo(Info, V.AuftrNr, i);
            DM->MakeNewScanDat(V.AuftrNr, Art, i, 1, EigeneStatNr, AktMaNr, AktMaNr, Jetzt(),
                               QDateTime(Heute(), QTime(0, 0)), 0, QString(), GetSubModId(), 0, QString(), 0,
                               V.Bemerkung, Info.LaengeCM, Info.BreiteCM, Info.HoeheCM, false);
        }
    }
}

namespace {

// The German locale groups thousands with a dot: 1234 becomes 1.234.
QString Anzahl(int n) { return QLocale(QLocale::German, QLocale::Germany).toString(n); }

} // namespace

void PrintImportLabels(const QString &PrinterName, const QDate &Ab)
{
    if (ShowMessageBox(QString::fromUtf8("Möchten Sie Label / Abholaufträge für alle importierten Pakete drucken ?"),
                       mtConfirmation, mbYes | mbNo) != mrYes)
        return;
    const QString FehlerText = QStringLiteral("Fehler beim Labeldruck der Importe:\r\n");
    int Gedruckt = 0, OhneKurier = 0;
    QVector<TVorgang> Auftraege;
    QString Fehler;
    // After a failed read the closing message still follows, with both counts at 0.
    if (!DM->LeseImportLabelAuftraege(Ab, Auftraege, Fehler)) {
        ShowMessageBox(FehlerText + Fehler, mtError, mbCancel);
    } else {
        std::unique_ptr<TMsgForm> Fortschritt(ShowMsgForm(
            QStringLiteral("Labeldruck"),
            {QStringLiteral("Für alle importierten Sendungen"), QStringLiteral("wird jetzt ein Label gedruckt."),
             QStringLiteral("Abholungen und Weiterleitungen"), QStringLiteral("werden zum Server hochgeladen"),
             QStringLiteral("und ausgedruckt."), QStringLiteral("Voraussetzung ist die eindeutige Zuweisung"),
             QStringLiteral("eines Kurieres")},
            0, int(Auftraege.size()) + 1));
        bool KepGemeldet = false;
        try {
            for (const TVorgang &V : Auftraege) {
                Fortschritt->StepIt();
                // exactly one carrier
                if (V.KurierId < 1 || std::popcount(uint32_t(V.KurierId)) != 1) {
                    // KurierId is a bit mask: 4 names one carrier and passes, 6 (2 + 4) names two
                    // and 0 none. Such orders are counted but not marked.
                    ++OhneKurier;
                    continue;
                }
                // These orders enter neither count and stay unmarked; KepGemeldet limits the
                // message to one per batch.
                if (IstGleicherKurier(V.KurierId, KurierKEP)) {
                    if (!KepGemeldet)
                        ShowMessageBox(QString::fromUtf8("Label für KEP AG können nur durch das Einscannen gedruckt "
                                                         "werden !"),
                                       mtInformation, mbOK);
                    KepGemeldet = true;
                    continue;
                }
                // Scans (mask 6 is bits 2 and 4) are written before the label prints. If the print
                // fails they remain, and the next run finds them through ThisScanExists.
                const bool Abholung = IstAbholOderWeiterleitung(V.SendArtNr);
                if ((AuftragImportFlag & 6) && !Abholung)
                    MakeLabelScans(V);
                // Stays true when bit 1 is off and the order is no pick-up: with no label wanted,
                // the order is still marked and counted.
                bool Erledigt = true;
                if (Abholung) {
                    // a preview everywhere but at station 401, which prints at once
                    Erledigt = AbholAuftragTransfer && AbholAuftragTransfer(V.AuftrNr, EigeneStatNr != 401);
                } else if (AuftragImportFlag & 1) {
                    Erledigt = PrintVorgangLabels(V.KurierId, V.AuftrNr, V.SendArtNr, V.HubProduktID,
                                                  QString::number(V.FaNr), V.LiefLand, V.LiefPlz, V.LiefOrt,
                                                  V.LiefAnweisung, V.LiefTel, false, V.LiefDatAv, V.LiefZeitVon,
                                                  V.LiefZeitBis, V.LiefStation, V.TxLiefStation, V.AuftrStation,
                                                  V.Anzahl, V.Gewicht, V.LaengeCM, V.BreiteCM, V.HoeheCM,
                                                  PrinterName, V.RefAuftragNr, V.AuftragStatus, EigeneStatNr);
                }
                // The && keeps a failed order from being marked, and the count rises only when the
                // marking reports success.
                if (Erledigt && DM->MarkVorgangGedruckt(V.AuftrNr))
                    ++Gedruckt;
            }
        } catch (const EDatabaseError &e) {
            // The try block encloses the whole loop, so an exception ends the batch: later orders
            // are not tried, and the closing message shows the counts reached so far.
            ShowMessageBox(FehlerText + e.Message(), mtError, mbCancel);
        } catch (const std::exception &e) {
            ShowMessageBox(FehlerText + QString::fromUtf8(e.what()), mtError, mbCancel);
        }
    }
    ShowMessageBox("Gedruckte Label / Abholer : " + Anzahl(Gedruckt) + "\r\nFehlende Kuriere: " + Anzahl(OhneKurier),
                   mtInformation, mbOK);
}
