// Remarks of scans: at most one row per station and scan in ScanBemerkung.

#include "data/SqlRun.h"

#include "base/Msgdlg.h"
#include "data/TDM.h"
#include "data/orders/LieferVorschau.h"
#include "data/exchange/ReplStempel.h"

using namespace SqlRun;

QString TDM::GetScanBemerkung(int ScanDatId, int StationsNr)
{
    if (ScanDatId <= 0)
        return {};
    try {
        Oeffne(TmpQuery, "SELECT Bemerkung FROM ScanBemerkung  WHERE StationsNr = :StationsNr AND   ScanDatId = :ScanDatId",
               {{"StationsNr", StationsNr}, {"ScanDatId", ScanDatId}});
        const QString Res = TmpQuery.IsEmpty() ? QString() : TmpQuery.FieldByName("Bemerkung").AsString();
        TmpQuery.Close();
        return Res;
    } catch (const EDatabaseError &e) {
        TmpQuery.Close();
        ShowMessageBox("Fehler beim Auslesen der Scanbemerkungen: " + e.Message(), mtError, mbCancel);
        return {};
    }
}

void TDM::UpdateScanBemerkung(int ScanDatId, int StationsNr, const QString &Bemerkung)
{
    if (ScanDatId <= 0)
        return;
    const QVariantMap Schluessel{{"StationsNr", StationsNr}, {"ScanDatId", ScanDatId}};
    try {
        // a scan just made by a running booking has no remark yet
        const bool Ohne = LieferVorschau::OhneBemerkung(DatabaseTWName, ScanDatId);
        if (Bemerkung.trimmed().isEmpty()) {
            if (Ohne)
                return;
            Ausfuehren(TmpQuery, "DELETE FROM ScanBemerkung  WHERE StationsNr = :StationsNr AND   ScanDatId = :ScanDatId",
                       Schluessel);
            return;
        }
        bool Da = false;
        if (!Ohne) {
            try {
                Oeffne(TmpQuery, "SELECT ScanDatId FROM ScanBemerkung  WHERE StationsNr = :StationsNr AND   ScanDatId = "
                                 ":ScanDatId",
                       Schluessel);
                Da = !TmpQuery.IsEmpty();
            } catch (const EDatabaseError &) {
                // taken as absent: the insert below then reports a row that exists
            }
            TmpQuery.Close();
        }
        QVariantMap W = Schluessel;
        W.insert({{"Bemerkung", Bemerkung.left(255)}, {"ReplId", GetReplId(0)}});
        if (Da) {
            Ausfuehren(TmpQuery, "UPDATE ScanBemerkung  SET Bemerkung = :Bemerkung,      ReplId    = :ReplId "
                                 "WHERE StationsNr = :StationsNr AND   ScanDatId = :ScanDatId",
                       W);
        } else {
            W.insert("SubModId", GetSubModId());
            Ausfuehren(TmpQuery, "INSERT INTO ScanBemerkung  (StationsNr, ScanDatId, Bemerkung,   ReplId, SubModId, "
                                 "KdModId)  VALUES (:StationsNr, :ScanDatId, :Bemerkung, :ReplId, :SubModId, 0)",
                       W);
        }
    } catch (const EDatabaseError &e) {
        TmpQuery.Close();
        ShowMessageBox("Fehler beim Update der Scanbemerkungen: " + e.Message(), mtError, mbCancel);
    }
}
