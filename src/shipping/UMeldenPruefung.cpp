// The check of the daily export window: every included category is read and
// checked order by order; faulty orders and the orders of the categories that
// are only listed go into the check table, which the check report prints.

#include "shipping/UMelden.h"

#include "base/DL_RPT.h"
#include "base/Dialoge.h"
#include "base/Msgdlg.h"
#include "data/Globals.h"
#include "data/LieferTage.h"
#include "data/LokaleIni.h"
#include "data/SqlAdapt.h"
#include "data/TDM.h"
#include "platform/report/QuickRep.h"
#include "data/prices/UWertSendungen.h"
#include "records/Kuriere.h"
#include "records/UProdukt.h"
#include "shipping/RepPBericht.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>

namespace {
QString Zaehler(int n) { return FormatFloat(QStringLiteral("#,##0"), n); }
} // namespace

// Reads and then checks one category after the other. Laeuft doubles as the stop signal: message
// handling inside the loop lets the user clear it, and the loop tests it before each category and
// again between reading and checking.
void TFMeldung::BtnPruefenClick()
{
    ResetAlle();
    ZaehleSendungen();
    if (!ErstellePruefTabelle())
        return;
    ZeigeStatus(QStringLiteral("Prüfen"), BereichAnzahl());
    Laeuft = true;
    try {
        for (int i = 0; i < BereichAnzahl() && Laeuft; ++i) {
            AppProcessMessages();
            LeseBereich(i, BereichTag(i));
            // Reading handles messages after every row, so a stop may have arrived meanwhile; a
            // half-wanted category is then not checked.
            if (!Laeuft)
                break;
            AppProcessMessages();
            // An excluded category and one whose reading failed both leave their query closed and
            // are skipped here.
            if (Bereiche[size_t(i)].Query->Active())
                PruefeBereichAnzeigen(i, BereichTag(i));
        }
    } catch (const std::exception &e) {
        ErrorBox(QString::fromUtf8(e.what()));
    }
    VerbergeFortschritt();
    // Laeuft still tells a full run from a stopped one, so it may be cleared only after this text
    // is chosen. The total comes from ZaehleSendungen, not from adding up the categories.
    laStatus->setText(Laeuft ? "Gesamt: " + QString::number(Export.ExportierteSendungen) + " / " +
                                   QString::number(Export.ExportiertePakete)
                             : QStringLiteral("ABBRUCH"));
    Laeuft = false;
}

// Fills the same counters the exports add to, hence the zeroing first. A database error is only
// reported; the check goes on.
void TFMeldung::ZaehleSendungen()
{
    laStatus->setText(QStringLiteral("Zähle Sendungen..."));
    AppProcessMessages();
    Export.ExportierteSendungen = Export.ExportiertePakete = 0;
    try {
        DM->ZaehleMeldungSendungen(VonDatum, BisDatum, Export.ExportierteSendungen, Export.ExportiertePakete);
    } catch (const EDatabaseError &e) {
        ShowMessageBox("Fehler beim Ermitteln der Sendungsinfos:\r\n" + e.Message(), mtError, mbOK);
    }
}

// False ends the check before any category is read, because faulty orders would have no table to
// go into.
bool TFMeldung::ErstellePruefTabelle()
{
    QString Meldung;
    if (PBericht.Erstelle(Meldung))
        return true;
    ShowMessageBox("Fehler beim Erstellen der Prüftabelle:\r\n" + Meldung, mtError, mbOK);
    return false;
}

// Opens the category's query and walks through it once, since the packages have to be summed from
// Anzahl. On success the query stays open on its first row, ready for PruefeBereich.
void TFMeldung::LeseBereich(int Index, int)
{
    ProgressBar->setRange(0, BereichAnzahl());
    ProgressBar->setValue(Index + 1);
    ProgressBar->show();
    TBereich &B = Bereiche[size_t(Index)];
    TQuery &Q = *B.Query;
    B.Sendungen = B.Pakete = 0;
    // Closing the query of an excluded category keeps an earlier result from being checked again.
    if (!B.BtnGo->isChecked()) {
        Q.Close();
        B.laSendungen->setText(QStringLiteral("0 /"));
        B.laPakete->setText(QStringLiteral("0"));
        return;
    }
    laStatus->setText(QStringLiteral("Lese Daten..."));
    B.ShapePruef->SetFarbe(Lampe::Gelb);
    try {
        Q.Close();
        Q.Open();
        B.laSendungen->setText(QStringLiteral("0 /"));
        B.laPakete->setText(QStringLiteral("0"));
        int Summe = 0;
        for (Q.First(); !Q.Eof(); Q.Next()) {
            Summe += Q.FieldByName("Anzahl").AsInteger();
            B.laSendungen->setText(Zaehler(Q.RecNo()) + " /");
            B.laPakete->setText(Zaehler(Summe));
            AppProcessMessages();
        }
        Q.First();
        // Set only after a complete pass: three orders with Anzahl 2, 1 and 4 give 3 Sendungen and
        // 7 Pakete, while a failed read leaves both at 0.
        B.Sendungen = Q.RecordCount();
        B.Pakete = Summe;
    } catch (const EDatabaseError &e) {
        // The closed query is what makes BtnPruefenClick pass over this category.
        Q.Close();
        ShowMessageBox("Fehler beim Lesen der Aufträge:\r\n" + e.Message(), mtError, mbOK);
        B.laSendungen->setText(QStringLiteral("XX /"));
        B.laPakete->setText(QStringLiteral("XX"));
        B.ShapePruef->SetFarbe(Lampe::Rot);
    }
}

// Picks the checks that apply to the category from its tag, runs them, and turns the result into
// lamp colour and enabled buttons.
void TFMeldung::PruefeBereichAnzeigen(int Index, int Tag)
{
    TBereich &B = Bereiche[size_t(Index)];
    ZeigeStatus("Prüfe " + B.laName->text() + "...", B.Query->RecordCount());
    const bool NurListe = Tag == TagAbholung || Tag == TagOhneKurier;
    // Relies on the category order: carriers first, then International and Eigenes Gebiet. With
    // three carriers, indexes 0 to 4 get the address check and the last three categories do not.
    const bool PruefeAdresse = Index <= BereichIndex(TagEigenesGebiet);
    bool PruefeScans = (Tag > 0 && Tag != KurierKEP) || Tag == TagRetouren;
    if (Tag > 0 && Tag == KurierDeKu && EigeneStatNr == 751)
        PruefeScans = false;
    // Also true for the two list-only categories, but without effect there, because their status
    // is set before the scan checks.
    const bool PruefeAbholScan = Tag != TagInternational && Tag != TagRetouren;
    const int Fehler = PruefeBereich(Index, Tag, PruefeAbholScan, PruefeScans, PruefeAdresse, NurListe);
    // Orders without a carrier are only listed and never count as faults, so Fehler would be 0
    // even for a full list. The packages read decide instead: a single one turns the lamp red.
    const bool Gut = Tag == TagOhneKurier ? B.Pakete == 0 : Fehler == 0;
    B.ShapePruef->SetFarbe(Gut ? Lampe::Lime : Lampe::Rot);
    // PaketeOK matters for the returns: if all of them lack the second scan, Fehler is 0 and the
    // query is not empty, yet there is nothing to export.
    B.BtnExport->setEnabled(Fehler == 0 && !B.Query->IsEmpty() && B.PaketeOK > 0);
    B.BtnDruck->setEnabled(!B.Query->IsEmpty());
    VerbergeFortschritt();
}

// Checks each order and returns the number of faults. Status -1 means no fault so far, and each
// later check runs only while it is still -1, so the table shows the first fault found. The codes
// set here are 0 address, 1 scan missing, 2 return without second scan, 12 listed only, 13 address
// too long, 14 value shipment refused.
int TFMeldung::PruefeBereich(int Index, int Tag, bool PruefeAbholScan, bool PruefeScans, bool PruefeAdresse,
                             bool NurListe)
{
    TBereich &B = Bereiche[size_t(Index)];
    TQuery &Q = *B.Query;
    int Fehler = 0, Gut = 0, GutPakete = 0;
    const auto S = [&Q](const char *n) { return Q.FieldByName(n).AsString(); };
    for (Q.First(); !Q.Eof(); Q.Next()) {
        QString AuftrNr = S("AuftrNr");
        const int Anzahl = Q.FieldByName("Anzahl").AsInteger();
        if (Tag == TagRetouren)
            AuftrNr = RetoureToAuftrNr(AuftrNr);
        const int Produkt = Q.FieldByName("SendArtNr").AsInteger();
        int Status = -1;
        if (NurListe) {
            // Set at the start, this code makes all later checks skip the order.
            Status = 12;
        } else if (PruefeAdresse) {
            Status = SendungAdressOK(S("LiefName"), S("LiefAdr"), Anzahl, S("LiefOrt"), S("LiefPlz"), S("LiefLand"))
                         ? -1
                         : 0;
            // Applies to this one carrier, and only if the address passed: 50 characters are
            // accepted, 51 give status 13.
            if (Status == -1 && Tag > 0 && Tag == KurierDeKu && S("LiefAdr").length() > 50)
                Status = 13;
        }
        if (Status == -1 && IsProduktWert(Produkt)) {
            QString Meldungen;
            double Gebuehr = 0;
            // Only the verdict is used; the message and the fee are discarded.
            if (!CheckWertSendung(Q.FieldByName("GefahrDM").AsFloat(), S("LiefLand"), Anzahl, Meldungen, Gebuehr))
                Status = 14;
        }
        if (Tag == TagRetouren) {
            // a return without its second scan is not complete yet
            if (Status == -1 && PruefeScans && Q.FieldByName("Scan2").IsNull())
                Status = 2;
        } else {
            // In the own area, day products are exempt from the pick-up scan.
            if (Status == -1 && PruefeAbholScan && (Tag != TagEigenesGebiet || !IsProduktDay(Produkt)) &&
                !DM->HatAbholScan(QueryScan, AuftrNr))
                Status = 1;
            if (Status == -1 && PruefeScans) {
                try {
                    DM->Scan1Und2OK(AuftrNr, Status);
                } catch (const EDatabaseError &) {
                    Status = 1; // an unreadable scan counts as missing
                }
            }
        }
        if (Status != -1 || NurListe)
            SchreibePruefZeile(Q, AuftrNr, Index, Status);
        // A return with status 2 is neither good nor a fault. Of four returns with one lacking its
        // second scan, Gut is 3 and Fehler 0, so the export stays possible while the fourth
        // appears in the check table.
        if (Status == -1 || NurListe) {
            ++Gut;
            GutPakete += Anzahl;
        } else if (!(Tag == TagRetouren && Status == 2)) {
            ++Fehler;
        }
        B.laSendungenOK->setText(Zaehler(Gut) + " /");
        B.laPaketeOK->setText(Zaehler(GutPakete));
        Schritt();
    }
    // The print and export buttons work on this same query, so it is left on its first row.
    Q.First();
    B.SendungenOK = Gut;
    B.PaketeOK = GutPakete;
    B.laSendungenOK->setText(Zaehler(Gut) + " /");
    B.laPaketeOK->setText(Zaehler(GutPakete));
    return Fehler;
}

// Copies the row on which the query currently stands into the check table. The address comes from
// one of three sources: none for a return, the pick-up address for another station's order,
// otherwise the delivery address, which also serves when no pick-up address is found.
void TFMeldung::SchreibePruefZeile(TQuery &Q, const QString &AuftrNr, int Index, int Status)
{
    const auto S = [&Q](const char *n) { return Q.FieldByName(n).AsString(); };
    const auto I = [&Q](const char *n) { return Q.FieldByName(n).AsInteger(); };
    TPruefZeile Z;
    Z.Bereich = Index;
    Z.AuftrNr = AuftrNr;
    Z.FaName = S("FaName");
    Z.FaNr = I("FaNr");
    Z.Anzahl = I("Anzahl");
    Z.Status = Status;
    // A return gets only a fixed name and the date; its address fields and station keep the
    // defaults of TPruefZeile.
    if (BereichTag(Index) == TagRetouren) {
        Z.LiefName = QStringLiteral("RETOURE");
        Z.LiefDatAv = Q.FieldByName("LiefDatAv").AsDateTime();
    } else if (IstFremdAuftrag(I("SendArtNr"), Z.FaNr) && DM->LeseMeldungAbholAdr(QueryAbhol, AuftrNr)) {
        // an order of another station is listed with its pick-up address
        const auto A = [this](const char *n) { return QueryAbhol.FieldByName(n).AsString(); };
        Z.MitAbholAdr = true;
        Z.LiefName = A("Name");
        Z.LiefAdr = A("Adresse");
        Z.LiefLand = A("Land");
        Z.LiefPlz = A("Plz");
        Z.LiefOrt = A("Ort");
        Z.LiefDatAv = QueryAbhol.FieldByName("DatumAv").AsDateTime();
        Z.LiefStation = QueryAbhol.FieldByName("QOVStation").AsInteger();
        // One query object serves all rows, so it is released as soon as its values are copied.
        QueryAbhol.Close();
    } else {
        Z.LiefName = S("LiefName");
        Z.LiefAdr = S("LiefAdr");
        Z.LiefLand = S("LiefLand");
        Z.LiefPlz = S("LiefPlz");
        Z.LiefOrt = S("LiefOrt");
        Z.LiefDatAv = Q.FieldByName("LiefDatAv").AsDateTime();
        Z.LiefStation = I("LiefStation");
    }
    PBericht.Schreibe(Z);
}

// Shows the preview for one category's rows of the check table; does nothing before a check has
// created the table.
void TFMeldung::DruckePruefbericht(int Index)
{
    if (!PBericht.Offen())
        return;
    TReportPBericht Rep;
    try {
        PBericht.OeffneBereich(Rep.Query, Index);
    } catch (const EDatabaseError &e) {
        ShowMessageBox("Fehler beim Lesen der Prüftabelle:\r\n" + e.Message(), mtError, mbOK);
        return;
    }
    Rep.Bereichsname = BereichName(Index);
    Rep.QuickRep1.PrinterSettings.PrinterIndex = StandardDruckerNr;
    SetzeRptView(Rep.QuickRep1);
    Rep.QuickRep1.Preview();
    // The report draws its rows from this query, so it is closed only after the preview.
    Rep.Query.Close();
}
