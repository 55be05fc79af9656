#include "data/orders/KdImport.h"

#include "base/Msgdlg.h"
#include "base/NV_Datum.h"
#include "data/SqlAdapt.h"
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
