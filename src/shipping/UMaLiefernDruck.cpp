// The manifests of the delivery board and the hand-scanner file.

#include "shipping/UMaLiefern.h"

#include "base/DL_RPT.h"
#include "base/Msgdlg.h"
#include "base/NV_Datum.h"
#include "data/Globals.h"
#include "data/LokaleIni.h"
#include "data/ReportKopf.h"
#include "data/SqlRun.h"
#include "data/TDM.h"
#include "platform/text/Codepage.h"
#include "shipping/RLiefFahrer.h"
#include "shipping/RepMaLiefern1.h"
#include "data/shipping/VersandEinstellungen.h"

#include <QDir>
#include <QLabel>
#include <QSaveFile>
#include <QTimer>

namespace {

// The columns of a hand-scanner line, in order.
const char *const HandscannerSpalten[] = {
    "Nr", "AuftrNr", "FaName", "FaAnsprech", "FaLand", "FaPLZ", "FaOrt", "FaAdr", "FahrerNr", "FahrerReiheNr",
    "Erledigt", "Flag", "Art1", "Art2", "AuftrDat", "AuftrStationVon", "AuftrStationNach", "AuftrSonderLstg",
    "AuftrNNPreis", "AuftrWWPreis", "AuftrZone", "AuftrLieferDat", "AuftrLieferZeit", "AuftrBemerkung", "PaketNr",
    "PaketAnzahl", "AuftrStatus1", "AuftrStatus2", "PaketGewicht", "EName", "EZeit", "EDatum", "SubModId", "KdModId",
    "SendArtNr", "NNZahlArt", "AuftrStation", "Tour", "Waehrung", "FaTel", "ReplId", "StationsNr", "QOVZone",
    "QOVWartezeit", "QOVSonderleistung", "QOVEndpreis", "QOVEndpreisManuell", "ScanExtraKosten", "LaengeCM",
    "BreiteCM", "HoeheCM", "AustauschVsNr", "RefAuftragNr", "AuftragStatus", "RefPaketNr", "AbholName",
    "AbholAnsprech", "AbholName3", "AbholStrasse", "AbholHausNr", "AbholLand", "AbholPLZ", "AbholOrt", "AbholZone",
    "AbholDatum", "AbholZeitVon", "AbholZeitBis", "LieferName3", "LieferHausNr", "LieferZeitVon", "VersionsInfo",
    "Bemerkung"};

// These lists choose the format by column name. The comparison is case-sensitive, so the spelling
// must match HandscannerSpalten; a column in neither list is written as plain text, apart from
// "Erledigt".
const QStringList DatumsSpalten{"AuftrDat", "AuftrLieferDat", "EDatum", "AbholDatum"};
const QStringList ZahlSpalten{"AuftrNNPreis", "AuftrWWPreis", "PaketGewicht", "QOVEndpreis", "QOVEndpreisManuell"};

} // namespace

// Builds one line with a fixed number of fields. A column that is missing in the dataset or NULL
// still gets its ";", so later fields keep their position; "Erledigt" becomes "0" in that case.
QString TFMaLiefern::HandscannerZeile(TQuery &Q)
{
    QString Zeile;
    for (const char *Spalte : HandscannerSpalten) {
        const TField *F = Q.FindField(Spalte);
        QString Wert;
        if (F && !F->IsNull()) {
            if (DatumsSpalten.contains(Spalte)) {
                const QDateTime D = F->AsDateTime();
                // A time of midnight is taken as a pure date and left out.
                Wert = D.time() == QTime(0, 0) ? D.toString("dd.MM.yyyy") : D.toString("dd.MM.yyyy hh:mm:ss");
            } else if (ZahlSpalten.contains(Spalte)) {
                // Shortest digits that give the same number, with a decimal comma: 2.5 becomes
                // "2,5".
                Wert = QString::number(F->AsFloat(), 'g', QLocale::FloatingPointShortest).replace('.', ',');
            } else if (QLatin1String(Spalte) == QLatin1String("Erledigt")) {
                Wert = F->AsBoolean() ? "1" : "0";
            } else {
                Wert = F->AsString();
            }
        } else if (QLatin1String(Spalte) == QLatin1String("Erledigt")) {
            Wert = "0";
        }
        // the scanner splits at ";" and at line ends
        Wert.replace(';', ',').replace("\r\n", " ").replace('\r', ' ').replace('\n', ' ');
        Zeile += Wert + ';';
    }
    return Zeile + "\r\n";
}

// The number is padded to three digits: driver 7 gives "ExpHS_007.TXT", a negative number
// "ExpHS_000.TXT". Longer numbers are not cut.
QString TFMaLiefern::HandscannerDatei() const
{
    const QString Name = "ExpHS_" + QString("%1").arg(std::max(0, FahrerNr), 3, 10, QLatin1Char('0')) + ".TXT";
    return QDir(HandscannerVerzeichnis).filePath(Name);
}

// Writes the rows of Auswahl, in their order, to the driver's file and puts the cursor back on the
// first one. It does nothing when HandscannerAktiv is off. An empty selection gives an empty file.
void TFMaLiefern::ExportHandscanner(TQuery &Auswahl)
{
    if (!HandscannerAktiv)
        return;
    const QString Pfad = HandscannerDatei();
    const QString Spaeter = "\r\nStarten Sie den Export zu einem späteren Zeitpunkt noch einmal.";
    // written under a temporary name, the file appears only when complete
    QSaveFile Datei(Pfad);
    if (!Datei.open(QIODevice::WriteOnly)) {
        ShowMessageBox("Die Exportdatei " + Pfad + " kann nicht geöffnet werden !" + Spaeter, mtError, mbOK);
        return;
    }
    bool Ok = true;
    // Stops at the first failed write. The commit is then skipped, so an earlier export under this
    // name stays as it was.
    for (Auswahl.First(); !Auswahl.Eof() && Ok; Auswahl.Next())
        Ok = Datei.write(ToCp1252(HandscannerZeile(Auswahl))) >= 0;
    Ok = Ok && Datei.commit();
    if (!Ok) {
        Datei.cancelWriting();
        ShowMessageBox("Die Exportdatei " + Pfad + " konnte nicht geschrieben werden !" + Spaeter, mtError, mbOK);
    }
    Auswahl.First();
}

// Zeigen opens the report in the preview; without it no report is shown, and just the hand-scanner
// file is written if that is enabled. A driver without rows ends the call at once.
void TFMaLiefern::DruckeManifest(bool Zeigen)
{
    if (FahrerModell->Zeilen.isEmpty())
        return;
    const QString Nr = QString::number(FahrerNr);
    if (EigeneStatNr != 423) {
        // The notices do not stop the manifest. With 8 rows in the list, a count of 8 brings the
        // first message, 3 the second and 0 neither.
        const int Angekuendigt = DM->GetAuslieferStatus1Anzahl(Nr, 0, -1);
        if (Angekuendigt == FahrerModell->Zeilen.size())
            ShowMessageBox("Die Sendungen wurden noch nicht in Ihrer Station eingescannt!", mtInformation, mbOK);
        else if (Angekuendigt > 0)
            ShowMessageBox("Es wurden noch nicht alle zugewiesenen Sendungen eingescannt!", mtInformation, mbOK);
        if (DM->GetAuslieferStatus1Anzahl(Nr, 0, 2) == 0)
            ShowMessageBox("Es wurde noch keine Sendung durch den Fahrer ausgescannt!", mtInformation, mbOK);
    }
    TTimerPause Pause(Timer);
    // The switch is turned on for this report and put back at the end, so that later reports find
    // their own setting.
    const bool AltKopf = KopfAlsSeitenkopf;
    KopfAlsSeitenkopf = true;
    {
        // A query of its own leaves the board's datasets and their positions untouched. The report
        // works on it and goes out of scope with the try block, before the query is closed.
        auto Q = SqlRun::EigeneQuery(*DM);
        try {
            OeffneManifestAuswahl(*Q, FahrerNr);
            TRepMaLiefern1 Rep(*Q);
            // isVisibleTo asks whether the label itself is hidden, even if the window is not on
            // screen. With a hidden label the manifest carries today's date.
            Rep.Setze(FahrerName, Nr, LabelDatum->isVisibleTo(this) ? ManifestDatum : Heute());
            Rep.QuickRep1.PrinterSettings.PrinterIndex = StandardDruckerNr;
            if (Zeigen) {
                SetzeRptView(Rep.QuickRep1);
                Rep.QuickRep1.Preview();
            } else if (HandscannerAktiv) {
                ExportHandscanner(*Q);
            }
        } catch (const EDatabaseError &e) {
            Fehler("Fehler beim Lesen der Aufträge:", e.Message());
        }
        Q->Close();
    }
    KopfAlsSeitenkopf = AltKopf;
}

void TFMaLiefern::BtnAlleFahrerClick()
{
    TTimerPause Pause(Timer);
    PrintLiefFahrer();
}
