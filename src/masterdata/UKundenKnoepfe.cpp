// The customer window's satellites: bank and debtor accounts, the extra
// addresses, contacts, pick-up times, discounts, sales agent, recipients,
// the document folder and the two prints.

#include "masterdata/UKunden.h"

#include "base/Msgdlg.h"
#include "data/Globals.h"
#include "data/SettingsTabelle.h"
#include "data/SqlRun.h"
#include "data/TDM.h"
#include "data/exchange/ReplStempel.h"
#include "data/masterdata/StammEinstellungen.h"
#include "masterdata/KundenOrdner.h"
#include "masterdata/NichtVerfuegbar.h"
#include "masterdata/StammDienste.h"
#include "masterdata/UAbholz.h"
#include "masterdata/UAdress.h"
#include "masterdata/UAkquisiteur.h"
#include "masterdata/UEmpfaenger.h"
#include "masterdata/UKdStamm.h"
#include "masterdata/UKontakt.h"
#include "masterdata/UKontoNeu.h"
#include "masterdata/UKundenWahl.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

// Pending changes go into the row first, so that what a satellite writes
// into it and posts keeps them.
void Uebernimm(TFKunden &F)
{
    // Without pending changes the row is left as it is.
    if (F.Geaendert())
        F.SchreibeFelder();
}

} // namespace

// The prints get the customer's number, so pending edits are posted first. An empty name or a
// failed post does not stop the print: the callers carry on either way.
void TFKunden::SpeichereVorDruck()
{
    if (Geaendert() && !EditFaName->text().trimmed().isEmpty() && PostFirmen())
        ZeigeZeile();
}

void TFKunden::BtnKontodatenClick()
{
    // Status 3 and below ends here without a message; 4 is the first that gets through.
    if (!HatZeile() || AktMaStatus <= 3)
        return;
    // With KontenAltAktiv the row refers to an account by KontoNr, picked in TFKonto. Otherwise
    // the bank details are edited directly in the row's BLZ and BankKonto.
    if (KontenAltAktiv) {
        TFKonto F;
        F.Init(Tabelle.FieldByName("KontoNr").AsInteger(), FFarbe);
        if (F.ShowModal() != mrOk)
            return;
        // Comes after the OK, so a cancelled choice leaves the row untouched.
        Uebernimm(*this);
        Tabelle.Edit();
        Tabelle.FieldByName("KontoNr").SetAsInteger(F.KtoNr);
        if (PostFirmen())
            ZeigeZeile();
        return;
    }
    // Read before the dialog, because a post in there ends the insert state. A new customer
    // confirmed there then counts as stored, and FNeu and FPosition follow.
    const bool Neu = Tabelle.State() == dsInsert;
    Uebernimm(*this);
    if (EditBankverbindung(Tabelle, "BLZ", "BankKonto", FFarbe) && Neu) {
        FNeu = false;
        FPosition = Tabelle.RecNo();
    }
    ZeigeZeile();
}

void TFKunden::BtnDebitorenkontoClick()
{
    if (!HatZeile())
        return;
    const int Sammel = Tabelle.FieldByName("SteuerKtoNr").AsInteger();
    const int Debitor = Tabelle.FieldByName("KontoNr").AsInteger();
    // The dialogs work on copies. Cancelling or confirming the same numbers returns before
    // anything is written to the row.
    int NeuSammel = Sammel, NeuDebitor = Debitor;
    const bool Ok = KontenAltAktiv ? RufeSammelkonto(NeuSammel)
                                   : RufeDatevKonten(NeuSammel, NeuDebitor, EditFaName->text());
    if (!Ok || (NeuSammel == Sammel && NeuDebitor == Debitor))
        return;
    // The new numbers stay pending in the open row; nothing is posted here.
    Uebernimm(*this);
    Tabelle.Edit();
    Tabelle.FieldByName("SteuerKtoNr").SetAsInteger(NeuSammel);
    // RufeSammelkonto does not get NeuDebitor, so with KontenAltAktiv KontoNr keeps its value.
    if (NeuDebitor != Debitor)
        Tabelle.FieldByName("KontoNr").SetAsInteger(NeuDebitor);
}

// Welche 1 and 2 are the pick-up addresses, 3 the invoice address. It selects the column, the
// title and the two flags for EditKundenAdresse.
void TFKunden::BtnAdresseClick(int Welche)
{
    if (!HatZeile())
        return;
    const char *Spalte = Welche == 1 ? "FaAbhol1" : Welche == 2 ? "FaAbhol2" : "FaAdrRech";
    const QString Titel = QString("Kundenverwaltung - ") +
                          (Welche == 1 ? "Abholadresse 1" : Welche == 2 ? "Abholadresse 2" : "Rechnungsanschrift");
    const int FaNr = AktuelleNr();
    int AdrNr = Tabelle.FieldByName(Spalte).AsInteger();
    // Checked only while no invoice address is linked (AdrNr 0). If the account's number already
    // exists in Adressen, the input ends before the row is touched.
    if (Welche == 3 && FaNr >= KundenStationsKonten && AdrNr == 0) {
        // a station account's invoice address shares the account's number
        bool Belegt = true;
        try {
            SqlRun::Oeffne(DM->TmpQuery, "SELECT AdrNr FROM Adressen WHERE AdrNr = :Nr", {{"Nr", FaNr}});
            Belegt = !DM->TmpQuery.IsEmpty();
            DM->TmpQuery.Close();
        } catch (const EDatabaseError &) {
            DM->TmpQuery.Close(); // unreadable: the number counts as taken
        }
        if (Belegt) {
            ShowMessageBox("Die neue Adressnummer kann nicht zugewiesen werden !\r\nDie Adress-Eingabe wird jetzt "
                           "beendet.",
                           mtError, mbOK);
            return;
        }
    }
    Uebernimm(*this);
    // EditKundenAdresse can change AdrNr. A difference, such as 0 before and 57 after, means
    // another address is to be linked; an edit of the same address leaves the column alone.
    const int Vorher = AdrNr;
    if (!EditKundenAdresse(AdrNr, Titel, Welche == 3, FaNr, Tabelle, Welche != 3))
        return;
    if (AdrNr != Vorher) {
        Tabelle.Edit();
        Tabelle.FieldByName(Spalte).SetAsInteger(AdrNr);
    }
    if (Geaendert() && PostFirmen())
        ZeigeZeile();
}

namespace {

// A new customer is stored before satellites are linked to its number.
bool Gespeichert(TFKunden &F)
{
    // An existing customer passes without a post; for a new one a failed post keeps the satellite
    // closed.
    return !F.NeuerKunde() || F.PostFirmen();
}

} // namespace

void TFKunden::BtnKontakteClick()
{
    if (!HatZeile() || !Gespeichert(*this))
        return;
    AktKundenNr = AktuelleNr();
    ShowKontakte(AktKundenNr);
    // The contacts may have changed while their window was open, so the counters are shown again.
    ZeigeZaehler();
}

void TFKunden::BtnAnfahrtClick()
{
    if (!HatZeile() || !Gespeichert(*this))
        return;
    // ShowAbholzeiten takes no argument, so the number is put into the global first.
    AktKundenNr = AktuelleNr();
    ShowAbholzeiten();
}

void TFKunden::BtnRabatteClick()
{
    // The status is tested before Gespeichert, so a refused user does not cause a new customer to
    // be stored.
    if (!HatZeile() || AktMaStatus <= 3 || !Gespeichert(*this))
        return;
    ShowKundenRabatte(AktuelleNr(), "D");
}

void TFKunden::BtnAkquisiteurClick()
{
    if (!HatZeile() || AktMaStatus <= 3)
        return;
    // Remembered because the window may post the row. Insert before and browse after means the new
    // customer is now stored.
    const bool Neu = Tabelle.State() == dsInsert;
    Uebernimm(*this);
    ShowAkquisiteur();
    if (Neu && Tabelle.State() == dsBrowse) {
        FNeu = false;
        FPosition = Tabelle.RecNo();
    }
    // A row still being edited or inserted is not redisplayed.
    if (Tabelle.State() == dsBrowse)
        ZeigeZeile();
}

void TFKunden::BtnEmpfaengerClick()
{
    if (!HatZeile() || !Gespeichert(*this))
        return;
    ShowEmpfaenger(AktuelleNr());
}

void TFKunden::BtnDokumenteClick()
{
    if (!HatZeile())
        return;
    ZeigeKundenOrdner(ExterneDokumente, Tabelle.FieldByName("FaName").AsString(), AktuelleNr());
}

void TFKunden::BtnStammblattClick()
{
    if (!HatZeile())
        return;
    SpeichereVorDruck();
    PrintKdStamm(AktuelleNr(), ComboBranche->currentText());
}

void TFKunden::BtnPreiseClick()
{
    if (!HatZeile())
        return;
    SpeichereVorDruck();
    PrintKundenPreise(AktuelleNr(), Tabelle.FieldByName("FaName").AsString(), ComboLand->currentText());
}

void ShowKundenStamm()
{
    // ShowKunden takes no argument either; the current customer is handed over in AktKundenNr.
    AktKundenNr = AktFaNr;
    ShowKunden();
}
