// The pick-up board's operations on its trips: moving them between queue and
// driver, the driver's trip order, the done flag, changing, creating and
// deleting trips, the driver's print, the pick-up order and the web map.

#include "shipping/UManifest.h"

#include "base/DL_RPT.h"
#include "base/Farben.h"
#include "base/Msgdlg.h"
#include "base/NV_Datum.h"
#include "data/Globals.h"
#include "data/QovDivTexte.h"
#include "data/SqlRun.h"
#include "data/TDM.h"
#include "data/shipping/VersandEinstellungen.h"
#include "masterdata/UKundenWahl.h"
#include "platform/dialogs/DialogSeam.h"
#include "shipping/RepManifest3.h"
#include "shipping/UMaLiefern.h"
#include "shipping/UVorgang.h"
#include "shipping/VersandFenster.h"

#include <QListView>
#include <QMenu>
#include <QRadioButton>
#include <QUrl>

namespace {

// Runs a handler's work; an exception is shown.
template <class F> void Sicher(F &&Arbeit)
{
    try {
        Arbeit();
    } catch (const std::exception &e) {
        ShowMessageBox(QString::fromUtf8(e.what()), mtError, mbOK);
    }
}

void Waehle(QListView *Grid, const TAbholModell *M, int Nr)
{
    for (int i = 0; i < M->Abholungen.size(); ++i)
        if (M->Abholungen[i].Nr == Nr)
            Grid->setCurrentIndex(M->index(i, 0));
}

TAbholVorgang AlsVorgang(const TManAbholRec &R, const QDate &Datum)
{
    TAbholVorgang V;
    V.FaNr = R.FaNr;
    V.AbholAdrNr = R.AbholAdrNr;
    V.AuftrNr = R.AuftrNr;
    V.Datum = Datum;
    V.Name = R.FaName;
    V.Strasse = R.FaAdr;
    V.Land = R.FaLand;
    V.Plz = R.FaPLZ;
    V.Ort = R.FaOrt;
    V.Telefon = R.FaTel;
    V.Bemerkung = R.Bemerkung;
    V.Kontakt = R.Ansprech;
    V.ZuArtId = R.ZuArtId;
    V.ZeitVon = R.ZeitVon;
    V.ZeitBis = R.ZeitBis;
    return V;
}

void AusVorgang(const TAbholVorgang &V, TManAbholRec &R)
{
    R.FaNr = V.FaNr;
    R.AbholAdrNr = V.AbholAdrNr;
    R.AuftrNr = V.AuftrNr;
    R.FaName = V.Name;
    R.FaAdr = V.Strasse;
    R.FaLand = V.Land;
    R.FaPLZ = V.Plz;
    R.FaOrt = V.Ort;
    R.FaTel = V.Telefon;
    R.Bemerkung = V.Bemerkung;
    R.Ansprech = V.Kontakt;
    R.ZuArtId = V.ZuArtId;
    R.ZeitVon = V.ZeitVon;
    R.ZeitBis = V.ZeitBis;
}

QString Adresse(const TManAbholRec &R) { return R.FaAdr + "," + R.FaPLZ + " " + R.FaOrt; }

} // namespace

void TFManifest::Inzwischen()
{
    ShowMessageBox("Die Anfahrt wurde inzwischen an einem anderen Arbeitsplatz geändert !", mtInformation, mbOK);
    LadeBeide();
}

// ---------------------------------------------------------------- queue and driver

void TFManifest::ZuweiseAbholung(bool ZumFahrer)
{
    TManifestAktiv A(this, 'Z');
    Sicher([&] {
        const int Zeile = ZumFahrer ? WarteZeile() : FahrerZeile();
        if (Zeile < 0 || (ZumFahrer && FahrerNr < 0))
            return;
        const TManAbholRec R = (ZumFahrer ? WarteModell : FahrerModell)->Abholungen[Zeile];
        if (R.Nr <= 0)
            return;
        if (R.Erledigt) {
            ShowMessageBox("Eine als 'erledigt' markierte Anfahrt kann nicht mehr bearbeitet werden!", mtInformation,
                           mbCancel);
            return;
        }
        switch (DM->ZuweiseAbholung(R, ZumFahrer ? FahrerNr : 0)) {
        case TDM::TAbholSchreiben::Ok:
            LadeBeide();
            if (ZumFahrer)
                Waehle(FahrerGrid, FahrerModell, R.Nr);
            else
                Waehle(WarteGrid, WarteModell, R.Nr);
            FahrerGridClick();
            break;
        case TDM::TAbholSchreiben::Inzwischen: Inzwischen(); break;
        default: break;
        }
    });
}

void TFManifest::RadioErledigtClick(bool Erledigt)
{
    TManifestAktiv A(this, 'E');
    Sicher([&] {
        const int Zeile = FahrerZeile();
        if (Zeile < 0)
            return;
        const TManAbholRec R = FahrerModell->Abholungen[Zeile];
        if (R.Erledigt == Erledigt)
            return;
        try {
            if (DM->SetzeAbholErledigt(R, Erledigt) == TDM::TAbholSchreiben::Inzwischen) {
                Inzwischen();
                return;
            }
        } catch (const std::exception &e) {
            ShowMessageBox("Fehler beim Ändern des Status:\r\n" + QString::fromUtf8(e.what()), mtError, mbOK);
        }
        LadeAbholungen(true);
        FahrerGridClick();
    });
}

void TFManifest::VerschiebeReihenfolge(bool Hoch)
{
    TManifestAktiv A(this, 'Z');
    const int Zeile = FahrerZeile();
    if (Zeile < 0 || Arbeitsdatum != Heute())
        return;
    const TManAbholRec R = FahrerModell->Abholungen[Zeile];
    if (R.Nr <= 0)
        return;
    try {
        switch (DM->TauscheAbholReihenfolge(R, Hoch, Heute())) {
        case TDM::TAbholSchreiben::Ok: LadeAbholungen(true); break;
        case TDM::TAbholSchreiben::Inzwischen: Inzwischen(); break;
        default: break;
        }
    } catch (const std::exception &e) {
        ShowMessageBox("Fehler beim Sortieren:\r\n" + QString::fromUtf8(e.what()), mtError, mbOK);
    }
}

// ---------------------------------------------------------------- changing, new, deleting

void TFManifest::AendereAnfahrt(bool Fahrer)
{
    TManifestAktiv A(this, 'E');
    Sicher([&] {
        const int Zeile = Fahrer ? FahrerZeile() : WarteZeile();
        if (Zeile < 0)
            return;
        const TManAbholRec Alt = (Fahrer ? FahrerModell : WarteModell)->Abholungen[Zeile];
        TAbholVorgang V = AlsVorgang(Alt, Arbeitsdatum);
        if (!EditAbholVorgang(V) || V.FaNr <= 0)
            return;
        TManAbholRec Neu = Alt;
        AusVorgang(V, Neu);
        Neu.Dat = QDateTime(Arbeitsdatum, QTime(0, 0));
        if (DM->AendereAbholung(Alt, Neu) == TDM::TAbholSchreiben::Inzwischen)
            Inzwischen();
        else
            LadeAbholungen(Fahrer);
    });
}

void TFManifest::BtnNeuClick()
{
    TManifestAktiv A(this, 'N');
    Sicher([&] {
        const int Kunde = SelectKunde(0, Farben::Maroon);
        if (Kunde < 1)
            return;
        AktKundenNr = 0;
        TAbholVorgang V;
        V.Neu = true;
        V.FaNr = Kunde;
        V.Datum = Arbeitsdatum;
        if (!EditAbholVorgang(V) || V.FaNr <= 0)
            return;
        TManAbholRec R;
        AusVorgang(V, R);
        R.Dat = QDateTime(Arbeitsdatum, QTime(0, 0));
        try {
            DM->NeueAbholung(R, false);
        } catch (const EDatabaseError &e) {
            SqlRun::ZeigeFehler("Neue Anfahrt eintragen", e.Message(), false);
            return;
        }
        LadeAbholungen(false);
    });
}

void TFManifest::BtnLoeschenClick()
{
    TManifestAktiv A(this, 'L');
    Sicher([&] {
        const int Zeile = WarteZeile();
        if (Zeile < 0)
            return;
        const TManAbholRec R = WarteModell->Abholungen[Zeile];
        const bool MitAuftrag = !R.AuftrNr.trimmed().isEmpty();
        const QString Frage = "Wollen Sie die Anfahrt " + R.FaName + " " +
                              (MitAuftrag ? " und den Auftrag " + R.AuftrNr + " " : QString()) + "wirklich löschen ?";
        if (ShowMessageBox(Frage, mtConfirmation, mbYes | mbNo) != mrYes)
            return;
        if (EigeneStatNr == 330)
            WriteProtokoll("Gelöscht von " + AktMaName + " im Manifest Abholen: " + R.FaName + " " + R.AuftrNr + " " +
                           R.FaAdr + " " + R.FaPLZ + " " + R.FaOrt);
        const TDM::TAbholSchreiben Res = DM->LoescheAbholung(R);
        if (Res == TDM::TAbholSchreiben::Inzwischen) {
            Inzwischen();
            return;
        }
        if (Res != TDM::TAbholSchreiben::Ok)
            return;
        LadeAbholungen(false);
        if (MitAuftrag) {
            ShowMessageBox("Lösche jetzt den Auftrag und eventuell vorhandene Scandaten...", mtInformation, mbOK);
            DM->LoescheVorgang(R.AuftrNr.trimmed(), true);
        }
    });
}

// ---------------------------------------------------------------- print and order

void TFManifest::BtnDruckenClick()
{
    TManifestAktiv A(this, 'D');
    if (Arbeitsdatum != Heute() || FahrerModell->Abholungen.isEmpty())
        return;
    Sicher([&] {
        auto Q = SqlRun::EigeneQuery(*DM);
        if (!DM->SucheAbholDruck(*Q, FahrerNr, Arbeitsdatum)) {
            Q->Close();
            return;
        }
        TReportManifest3 Rep(*Q);
        Rep.FahrerName = FahrerName;
        Rep.Vorbereiten();
        SetzeRptView(Rep.QuickRep1);
        Rep.QuickRep1.Preview();
        Q->Close();
    });
}

void TFManifest::BtnAbholungClick()
{
    TManifestAktiv A(this, 'E');
    Sicher([&] { AbholAuftragBearbeitung(QString(), false); });
    LadeBeide();
}

// ---------------------------------------------------------------- the web map

QString TFManifest::BuildMapQuery(const QString &Adresse) { return TFMaLiefern::KodiereAdresse(Adresse); }

QString TFManifest::KartenDienst()
{
    QString Server = KartenServer.trimmed();
    const QUrl Url(Server);
    if ((Url.scheme().toLower() != "https" && Url.scheme().toLower() != "http") || Url.host().isEmpty())
        Server = QStringLiteral("https://www.google.de");
    while (Server.endsWith('/'))
        Server.chop(1);
    return Server;
}

QString TFManifest::KartenUrl(const QString &Adresse)
{
    // the quotes around the address travel encoded
    return KartenDienst() + "/maps?f=q&source=s_q&hl=de&geocode=&q=%22" + BuildMapQuery(Adresse) + "%22";
}

QString TFManifest::RoutenUrl(const TManAbholung &Liste)
{
    QStringList Ziele;
    for (const TManAbholRec &R : Liste)
        if (!R.Erledigt)
            Ziele << BuildMapQuery(R.FaPLZ) + ",+" + BuildMapQuery(R.FaOrt) + "," + BuildMapQuery(R.FaAdr);
    if (Ziele.size() < 2)
        return QString();
    QString Url = KartenDienst() + "/maps?saddr=" + Ziele[0] + "&daddr=" + Ziele[1];
    for (int i = 2; i < Ziele.size(); ++i)
        Url += "+to:" + Ziele[i];
    return Url;
}

void TFManifest::GridKontextMenue(QListView *Grid, const QPoint &Pos)
{
    KarteWarte = Grid == WarteGrid;
    const TAbholModell *M = KarteWarte ? WarteModell : FahrerModell;
    const QModelIndex I = Grid->indexAt(Pos);
    KartenAdresse = I.isValid() && I.row() < M->Abholungen.size() ? Adresse(M->Abholungen[I.row()]) : QString();
    ItemKarte->setText(KartenAdresse.isEmpty() ? QStringLiteral("Ort auf Karte zeigen")
                                               : KartenAdresse + " auf Karte zeigen");
    if (!DialogSeam::HasScript())
        PopupMenu->popup(Grid->viewport()->mapToGlobal(Pos));
}

void TFManifest::ItemKarteClick()
{
    TManifestAktiv A(this, 'K');
    QString Ort = KartenAdresse;
    if (Ort.isEmpty()) {
        const bool Warte = KarteWarte || WarteGrid->hasFocus();
        const int Zeile = Warte ? WarteZeile() : FahrerZeile();
        if (Zeile >= 0)
            Ort = Adresse((Warte ? WarteModell : FahrerModell)->Abholungen[Zeile]);
    }
    if (Ort.trimmed().isEmpty() || Ort.trimmed() == ",") {
        ShowMessageBox("Kann Adresse nicht ermitteln", mtError, mbOK);
        return;
    }
    KartenOeffnen(KartenUrl(Ort));
}

void TFManifest::ItemRouteClick()
{
    TManifestAktiv A(this, 'K');
    const bool Warte = KarteWarte || WarteGrid->hasFocus();
    const QString Url = RoutenUrl((Warte ? WarteModell : FahrerModell)->Abholungen);
    if (Url.isEmpty()) {
        ShowMessageBox("Für eine Route brauche ich mindestens 2 unerledigte Fahrten!", mtInformation, mbCancel);
        return;
    }
    KartenOeffnen(Url);
}

void TFManifest::ItemZurueckClick()
{
    KartenAdresse.clear();
    ItemKarte->setText("Ort auf Karte zeigen");
}
