#include "data/orders/KdImport.h"

#include "base/Msgdlg.h"
#include "base/NV_Datum.h"
#include "data/AllgFunktionen.h"
#include "data/AuftragsTermine.h"
#include "data/DMFenster.h"
#include "data/Globals.h"
#include "data/LokaleIni.h"
#include "data/SqlAdapt.h"
#include "data/exchange/ReplStempel.h"
#include "platform/db/Dataset.h"
#include "records/Kuriere.h"
#include "data/exchange/asciiimport/AsciiFormat.h"
#include "platform/text/Codepage.h"

#include <QDir>
#include <QFileInfo>
#include "data/TDM.h"
#include "data/finance/FinanzEinstellungen.h"
#include "records/VorgangRec.h"

bool KdImportIstInternational(const TVorgang &V)
{
    const bool Fremd = IstFremdAuftrag(V.SendArtNr, V.FaNr);
    bool International = false;
    if (V.LiefLand != QLatin1String("D"))
        International = (V.SendArtNr & 0x8000) != 0 || Fremd;
    if (Fremd && V.Land != QLatin1String("D"))
        International = true;
    return International;
}

QString TDM::MakeDatevFaNr(const QString &KundenNr) const { return DatevKontoFuerKunde(KundenNr); }

QString DatevKontoFuerKunde(const QString &KundenNr)
{
    bool IstZahl = false;
    const qint64 n = KundenNr.trimmed().toLongLong(&IstZahl);
    if (DatevPickUpNr > 0 && IstZahl && n >= 99000)
        return QString::number(n - 99000 + DatevPickUpNr);
    if (!DatevVerwendeFaNr)
        return KundenNr;
    if (IstZahl && n >= 99000)
        return QString::number(n);
    const QString FaNr = DatevFaNr.left(1);
    if (KundenNr.size() >= 5)
        return FaNr + KundenNr.mid(1);
    return FaNr + KundenNr.rightJustified(4, QLatin1Char('0'));
}

void TKdImportFehlerProtokoll::Beginne(const QString &ImportDatei)
{
    FDatei.close();
    const QFileInfo I(ImportDatei);
    FDateiName = I.path() + "/" + I.completeBaseName() + ".err";
    FZeile.clear();
    FAnzahl = 0;
}

void TKdImportFehlerProtokoll::Schreibe(const QString &Text)
{
    if (FAnzahl <= 0 || !FDatei.isOpen()) {
        FDatei.close();
        FDatei.setFileName(FDateiName);
        if (!FDatei.open(QIODevice::WriteOnly | QIODevice::Append)
            && !FDatei.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            FAnzahl = -1;
            ShowMessageBox("Kann Fehlerprotokoll\n" + QDir::toNativeSeparators(FDateiName) + "\nnicht erstellen !",
                           mtError, mbCancel, 0);
            throw EImportAbbruch();
        }
    }
    const QString T = GetAsciiTrennzeichen();
    const QString Zeile = FZeile + T + Jetzt().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")) + T + Text;
    FDatei.write(ToCp1252(Zeile) + "\r\n");
    FDatei.flush();
    ++FAnzahl;
}

namespace {

// Creates or refreshes the scan of kind ScanArtNr of parcel PaketNr.
void KdImportScan(const TVorgang &V, int ScanArtNr, int PaketNr)
{
    TQuery &Q = DM->TmpQuery;
    Q.Close();
    if (!DM->ExecSQL(QStringLiteral("SELECT ScanDatID FROM Scandat  WHERE AuftrNr = :AuftrNr"
                                    "  AND   ScanArtNr = :ScanArtNr AND   Paket_Nr  = :PaketNr"),
                     QStringLiteral("Suche Scans"), nullptr, true,
                     {{QStringLiteral("AuftrNr"), V.AuftrNr}, {QStringLiteral("ScanArtNr"), ScanArtNr},
                      {QStringLiteral("PaketNr"), PaketNr}}))
        return;
    const int Nr = Q.Eof() ? 0 : int(Q.Fields(0).AsInteger());
    Q.Close();
    const QDateTime Zeit = Jetzt();
    const QDateTime Tag(Heute(), QTime(0, 0));
    if (Nr > 0)
        DM->UpdateScanDat(Nr, V.AuftrNr, ScanArtNr, PaketNr, 1, EigeneStatNr, AktMaNr, AktMaNr, Zeit, Tag, 0,
                          QString(), 0, QString(), 0);
    else
        DM->MakeNewScanDat(V.AuftrNr, ScanArtNr, PaketNr, 1, EigeneStatNr, AktMaNr, AktMaNr, Zeit, Tag, 0, QString(),
                           GetSubModId(), 0, QString(), 0, QString(), 0, 0, 0, false);
}

} // namespace

void TDM::KdImportScansUndLabel(const TVorgang &V)
{
    for (int i = 1; i <= V.Anzahl; ++i) {
        if (AutoImportScan1)
            KdImportScan(V, 1, i);
        if (AutoImportScan2)
            KdImportScan(V, 2, i);
    }
    if (AutoImportLabel && VorgangLabelsDruck)
        VorgangLabelsDruck(KurierQov, V.AuftrNr, V.SendArtNr, V.HubProduktID, QString::number(V.FaNr), V.LiefLand,
                           V.LiefPlz, V.LiefOrt, V.LiefAnweisung, V.LiefTel, V.Art2 == 3, V.LiefDatAv, V.LiefZeitVon,
                           V.LiefZeitBis, V.LiefStation, V.TxLiefStation, V.AuftrStation, V.Anzahl, V.Gewicht,
                           V.LaengeCM, V.BreiteCM, V.HoeheCM, LabelDruckerEinstellung.Drucker, V.RefAuftragNr,
                           V.AuftragStatus, V.QOVStation);
}

void KdImportMakeAustauschAuftrag(const TVorgang &V, const TAdresse &Adr, int Nr, int &FremdAnzahl)
{
    if (Nr == 0 || Nr == -1)
        return;
    const QString Nummer = FmtZahl4(V.AuftrStation) + QString::number(Nr);
    TVorgang W;
    MakeAustauschVorgang(W, V, Adr, Nummer);
    DM->BerechneVorgangPreis(W, DM->ExistsVorgang(Nummer) ? 1 : 2, true, false, true);
    if (IstFremdAuftrag(W.SendArtNr, W.FaNr))
        ++FremdAnzahl;
}
