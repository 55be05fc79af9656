// The pick-up board's previous-day check before it opens, and the day's
// regular pick-ups ("Tägliche Abholung").

#include "shipping/UManifest.h"

#include "base/DL_RPT.h"
#include "base/Dialoge.h"
#include "base/Msgdlg.h"
#include "base/NV_Dateien.h"
#include "base/NV_Datum.h"
#include "data/Globals.h"
#include "data/SqlRun.h"
#include "data/TDM.h"
#include "shipping/RepManifest.h"
#include "shipping/RepManifest2.h"
#include "shipping/USubAuswahl.h"

#include <QPushButton>

namespace {

// One list of earlier days in its report's preview, when it has rows.
template <class TReport> void DruckeVortag(bool Warteschlange, const QString &Fehlertext)
{
    // The report reads straight from this query, so it has to stay open until Preview has returned
    // and the report is gone.
    auto Q = SqlRun::EigeneQuery(*DM);
    try {
        SqlRun::Oeffne(*Q, TDM::ManifestListSql(Warteschlange), {{"Heute", QDateTime(Heute(), QTime(0, 0))}});
        if (!Q->IsEmpty()) {
            TReport Rep(*Q);
            Rep.Vorbereiten();
            SetzeRptView(Rep.QuickRep1);
            Rep.QuickRep1.Preview();
        }
        Q->Close();
    } catch (const EDatabaseError &e) {
        // An error ends here and is not passed on, so when the first list fails the second one is
        // still tried.
        Q->Close();
        SqlRun::ZeigeFehler(Fehlertext, e.Message(), false);
    }
}

} // namespace

bool CheckManifestVortag()
{
    // the board opens also when the old trips cannot be counted
    if (DM->ZaehleAlteAbholungen() <= 0)
        return true;
    // The reprint is offered ahead of the deletion, since the lists are read from the database at
    // this point and need the old rows.
    if (ShowMessageBox("Wollen Sie die komplette Liste vom Vortag noch einmal ausdrucken ?", mtConfirmation,
                       mbYes | mbNo) == mrYes) {
        DruckeVortag<TReportManifest>(false, "Suche zugewiesene Fahrten");
        DruckeVortag<TReportManifest2>(true, "Suche in Warteschlange");
    }
    // With Yes the success of the deletion decides. With No the board stays shut except at station
    // 7, which may go on with the old rows still there.
    bool Erledigt = false;
    if (ShowMessageBox("Wollen Sie die Daten vom Vortag löschen ?", mtConfirmation, mbYes | mbNo) == mrYes)
        Erledigt = DM->LoescheAlteAbholungen();
    else
        Erledigt = EigeneStatNr == 7;
    if (!Erledigt) {
        ShowMessageBox("Das Fahrermanifest kann erst gestartet werden, wenn die Daten vom Vortag gelöscht werden !",
                       mtError, mbOK);
        return false;
    }
    return true;
}

bool TFManifest::AddAbholRec(const TManAbholRec &R)
{
    // R is const, so the date is set on a copy. Whatever date the caller filled in is replaced by
    // today at midnight.
    TManAbholRec Neu = R;
    Neu.Dat = QDateTime(Heute(), QTime(0, 0));
    try {
        DM->NeueAbholung(Neu, true);
        return true;
    } catch (const EDatabaseError &e) {
        SqlRun::ZeigeFehler("Neue Anfahrt eintragen", e.Message(), false);
        return false;
    }
}

void TFManifest::BitBtnTglAbholClick()
{
    TManifestAktiv A(this, 'W');
    SubListenTyp Liste;
    if (!SelectSubAuswahl(Liste, "tägliche Abholungen erstellen ?", "SubID", false))
        return;
    // dayOfWeek counts from 1 for Monday to 7 for Sunday, so a value from 1 to 6 goes on to
    // LeseTaeglicheAbholungen.
    const int Wochentag = Heute().dayOfWeek();
    if (Wochentag == Qt::Sunday) {
        ShowMessageBox("Sonntags können keine Abholungen erstellt werden", mtError, mbOK);
        return;
    }
    // first everything is read and said, then written at once
    QDialog *Warten = nullptr;
    ShowWarteMeldung(Warten, "&Tägliche Abholungen werden erstellt...");
    TTaeglicheAbholungen Fahrten;
    const bool Gelesen = DM->LeseTaeglicheAbholungen(Wochentag, Liste, Fahrten);
    // The wait message is taken down before the boxes that need an answer and put up again for the
    // writing.
    HideWarteMeldung(Warten);
    if (!Gelesen)
        return;
    // The user is told here before anything is written. Customers whose entry could not be removed
    // come back in NichtGeloescht and are named further down.
    for (const auto &V : Fahrten.Verschwunden)
        ShowMessageBox("Der Kunde " + QString::number(V.first) +
                           " existiert nicht mehr !\r\nIch entferne jetzt die tägliche Abholung für diese Nummer",
                       mtInformation, mbOK);
    ShowWarteMeldung(Warten, "&Tägliche Abholungen werden erstellt...");
    QStringList Fehler;
    QVector<int> NichtGeloescht;
    QString SettingFehler;
    const TDM::TTaeglichErgebnis Res = DM->ErstelleTaeglicheAbholungen(Fahrten, Fehler, NichtGeloescht, SettingFehler);
    HideWarteMeldung(Warten);
    // The button goes after all three results. A failed read has returned before this line and
    // leaves it visible for another try.
    BitBtnTglAbhol->hide();
    switch (Res) {
    case TDM::TTaeglichErgebnis::SchonErstellt:
        ShowMessageBox("Die täglichen Abholungen wurden heute bereits erstellt !", mtInformation, mbOK);
        break;
    case TDM::TTaeglichErgebnis::Fehler:
        ShowMessageBox("Fehler bei Update Setting:" + SettingFehler, mtError, mbOK);
        WriteLog("Fehler bei Update Setting:" + SettingFehler);
        break;
    // Even this result can carry single failures: a trip that was not entered or an entry that was
    // not deleted gets its own message, and the others stand.
    case TDM::TTaeglichErgebnis::Erstellt:
        for (const QString &F : Fehler)
            SqlRun::ZeigeFehler("Neue Anfahrt eintragen", F, false);
        for (const int Nr : NichtGeloescht)
            ShowMessageBox("Die tägliche Abholung für Kunde " + QString::number(Nr) +
                               " konnte nicht gelöscht werden !\r\nSie sollten den Eintrag von Ihrem Adminsitrator "
                               "entfernen lassen.",
                           mtInformation, mbOK);
        break;
    }
    // The board is read again whatever the result was, so that it shows what the database now
    // holds.
    LadeAbholungen(false);
}
