// The delivery results, losses and done deliveries of the delivery board.

#include "shipping/UMaLiefern.h"

#include "base/Msgdlg.h"
#include "base/NV_Datum.h"
#include "data/Globals.h"
#include "data/SqlRun.h"
#include "data/TDM.h"
#include "data/exchange/ReplStempel.h"
#include "platform/dialogs/DialogSeam.h"
#include "records/Kuriere.h"
#include "shipping/RepMaLiefern2.h"
#include "shipping/UMaLiefern2.h"
#include "shipping/VersandFenster.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QListView>
#include <QTimer>

namespace {
const QString Trenner = QStringLiteral("-----------");
const QString Verlust = QStringLiteral("Verlustsendung!!!");
} // namespace

void TFMaLiefern::FuelleStatus7()
{
    ComboStatus7->clear();
    ComboStatus7->addItem("Abbrechen");
    ComboStatus7->addItem(Trenner);
    for (int Nr : {1, 4})
        ComboStatus7->addItem(GetStatus7Name(Nr));
    ComboStatus7->addItem(Trenner);
    for (int Nr : {3, 5, 6, 7, 8})
        ComboStatus7->addItem(GetStatus7Name(Nr));
    ComboStatus7->hide();
}

void TFMaLiefern::GridMausKlick(QListView *Grid, const QPoint &Pos, Qt::MouseButton Knopf)
{
    if (Knopf == Qt::RightButton)
        return;
    const QModelIndex I = Grid->indexAt(Pos);
    const TLiefernModell *M = Grid == WarteGrid ? WarteModell : FahrerModell;
    if (!I.isValid() || I.row() >= M->Zeilen.size() || M->Zeilen[I.row()].Erledigt)
        return;
    if (!TLiefernDelegate::PfeilBereich(Grid->visualRect(I)).contains(Pos))
        return;
    Grid->setCurrentIndex(I);
    Status7Zeile = M->Zeilen[I.row()].Nr;
    Status7Warte = Grid == WarteGrid;
    const int Vorwahl = ComboStatus7->findText(M->Zeilen[I.row()].EName);
    ComboStatus7->setCurrentIndex(Vorwahl > 0 ? Vorwahl : 0);
    ComboStatus7->move(mapFromGlobal(Grid->viewport()->mapToGlobal(Pos)));
    ComboStatus7->resize(220, ComboStatus7->sizeHint().height());
    ComboStatus7->show();
    ComboStatus7->raise();
    if (!DialogSeam::HasScript())
        ComboStatus7->showPopup();
    TimerStatus7->start();
}

void TFMaLiefern::ComboStatus7Select(int Index)
{
    TimerStatus7->stop();
    ComboStatus7->hide();
    const TLiefernModell *M = Status7Warte ? WarteModell : FahrerModell;
    const int Zeile = M->ZeileVonNr(Status7Zeile);
    if (Zeile < 0 || Index < 0)
        return;
    const TLiefernZeile Z = M->Zeilen[Zeile];
    const QString Text = ComboStatus7->itemText(Index);
    const int Nr = GetStatus7Nr(Text);
    if (Nr < 0 || Text == Z.EName)
        return;
    TTimerPause Pause(Timer);
    const bool Uebergeben = GetStatus7Gruppe(Nr) == 1;
    if (Uebergeben &&
        ShowMessageBox("ACHTUNG !\r\n\r\nDiese Sendung wird jetzt als erledigt gespeichert\r\nund kann anschließend "
                       "nicht mehr bearbeiteit werden !\r\nWollen Sie fortfahren?",
                       mtConfirmation, mbYes | mbNo) != mrYes)
        return;
    SpeichereStatus7(Z.AuftrNr, Z.FahrerNr, Z.PaketNr, Z.EName, Text, Nr, Uebergeben);
    if (Z.FahrerNr < 1)
        LadeWarteListe(Z.Nr);
    else
        LadeFahrerListe(Z.Nr);
}

void TFMaLiefern::SpeichereStatus7(const QString &AuftrNr, int Fahrer, int PaketNr, const QString &AltName,
                                   const QString &NeuName, int Status7Nr, bool Uebergeben)
{
    const int ScanArt = Uebergeben ? 7 : 6;
    const QDateTime Zeit = Jetzt();
    const QDateTime Tag(Zeit.date(), QTime(0, 0));
    QString Wo = "FROM Liefern WHERE AuftrNr = :AuftrNr AND FahrerNr = :Fahrer AND ";
    Wo += AltName.isEmpty() ? "(EName IS NULL OR EName = '')" : "EName = :Alt";
    QVariantMap W{{"AuftrNr", AuftrNr}, {"Fahrer", Fahrer}};
    if (!AltName.isEmpty())
        W.insert("Alt", AltName);
    auto Q = SqlRun::EigeneQuery(*DM);
    Q->SetUpdateTable("Liefern");
    Q->SetKeyFields({"Nr"});
    Q->SetUpdateMode(upWhereKeyOnly);
    try {
        SqlRun::Oeffne(*Q, "SELECT COUNT(AuftrNr) AS Anzahl " + Wo, W);
        const int Anzahl = Q->IsEmpty() ? 0 : Q->FieldByName("Anzahl").AsInteger();
        Q->Close();
        if (Anzahl == 0)
            return;
        bool Alle = false;
        if (Anzahl > 1)
            Alle = ShowMessageBox("Möchten Sie alle Packstücke dieses Auftrages bearbeiten ?", mtConfirmation,
                                  mbYes | mbNo) == mrYes;
        if (!Alle) {
            Wo += " AND PaketNr = :PaketNr";
            W.insert("PaketNr", PaketNr);
        }
        SqlRun::Oeffne(*Q, "SELECT * " + Wo, W);
        for (Q->First(); !Q->Eof(); Q->Next()) {
            const int Paket = Q->FieldByName("PaketNr").AsInteger();
            const int Flag = Q->FieldByName("Flag").AsInteger();
            if (Uebergeben)
                DM->DupliziereScan5Auf6(AuftrNr, Paket, Fahrer);
            Q->Edit();
            Q->FieldByName("EName").SetAsString(NeuName);
            Q->FieldByName("EZeit").SetAsString(Zeit.toString("hh:mm"));
            Q->FieldByName("EDatum").SetAsDateTime(Zeit);
            if (Uebergeben)
                Q->FieldByName("Erledigt").SetAsBoolean(true);
            Q->FieldByName("ReplId").SetAsInteger(GetReplId(0));
            Q->Post();
            int ScanId = -1;
            if (DM->ScanExists(ScanId, ScanArt, AuftrNr, Paket)) {
                SqlRun::Ausfuehren(DM->TmpQuery,
                                   "UPDATE Scandat SET EName = :EName, ScanDatumZeit = :Zeit, ScanDatum = :Tag, "
                                   "ReplId = :ReplId, Status7 = :Status7, RetVersNr = '', Status = 0 "
                                   "WHERE AuftrNr = :AuftrNr AND ScanArtNr = :Art AND Paket_Nr = :Paket",
                                   {{"EName", NeuName.left(50)}, {"Zeit", Zeit}, {"Tag", Tag}, {"ReplId", GetReplId(0)},
                                    {"Status7", Status7Nr}, {"AuftrNr", AuftrNr}, {"Art", ScanArt}, {"Paket", Paket}});
                DM->ExportEmpfangsScanAusScanDat(ScanId);
            } else {
                DM->MakeNewScanDat(AuftrNr, ScanArt, Paket, 1, EigeneStatNr, AktMaNr, AktMaNr, Zeit, Tag, Flag,
                                   NeuName, GetSubModId(), Status7Nr, QString(), 0, QString(), 0, 0, 0, true);
            }
        }
        Q->Close();
    } catch (const EDatabaseError &e) {
        if (Q->State() == dsEdit)
            Q->Cancel();
        Q->Close();
        ShowMessageBox("Fehler beim Speichern von Status 7: \r\n" + e.Message(), mtError, mbOK);
    }
}

void TFMaLiefern::BitBtnDruck2Click()
{
    const TLiefernZeile *Z = WarteAktuell();
    if (!Z || !Z->HatStatus())
        return;
    TTimerPause Pause(Timer);
    const TLiefernZeile Zeile = *Z;
    if (Zeile.Erledigt) {
        ShowMessageBox("Dieses Paket wurde bereits erfolgreich übergeben !", mtInformation, mbOK);
        return;
    }
    const int Status = Zeile.Status1();
    if (Status != 100 && Status != -1)
        return;
    const QDateTime Zeit = Jetzt();
    const QDateTime Tag(Zeit.date(), QTime(0, 0));
    // the kind-5 scan of the parcel takes the loss or its undoing
    auto Scan5 = [&](const QString &EName, int Zustand) {
        int ScanId = -1;
        if (!DM->ScanExists(ScanId, 5, Zeile.AuftrNr, Zeile.PaketNr))
            return false;
        SqlRun::Ausfuehren(DM->TmpQuery,
                           "UPDATE Scandat SET EName = :EName, Paket_ZustandNr = :Zustand, ScanDatumZeit = :Zeit, "
                           "ScanDatum = :Tag, ReplId = :ReplId, Status7 = 0, RetVersNr = '', Status = 0 "
                           "WHERE ScanDatID = :Id",
                           {{"EName", EName}, {"Zustand", Zustand}, {"Zeit", Zeit}, {"Tag", Tag},
                            {"ReplId", GetReplId(0)}, {"Id", ScanId}});
        DM->ExportEmpfangsScanAusScanDat(ScanId);
        return true;
    };
    try {
        if (Status == 100) {
            if (ShowMessageBox("Soll die Verlustmeldung rückgängig gemacht werden?", mtConfirmation, mbYes | mbNo) !=
                mrYes)
                return;
            SqlRun::Ausfuehren(DM->TmpQuery,
                               "UPDATE Liefern SET AuftrStatus1 = -1, AuftrBemerkung = '', ReplId = :ReplId "
                               "WHERE Nr = :Nr",
                               {{"ReplId", GetReplId(0)}, {"Nr", Zeile.Nr}});
            Scan5("V-Storno", 1);
        } else {
            if (Positioniere(QueryWarte, Zeile.Nr))
                DruckeVerlustmeldung(QueryWarte);
            SqlRun::Ausfuehren(DM->TmpQuery, "UPDATE Liefern SET AuftrStatus1 = 100, ReplId = :ReplId WHERE Nr = :Nr",
                               {{"ReplId", GetReplId(0)}, {"Nr", Zeile.Nr}});
            if (!Scan5(Verlust, 4))
                DM->MakeNewScanDat(Zeile.AuftrNr, 5, Zeile.PaketNr, 4, EigeneStatNr, AktMaNr, AktMaNr, Zeit, Tag,
                                   Zeile.Flag, Verlust, GetSubModId(), 0, QString(), 0, QString(), 0, 0, 0, true);
        }
    } catch (const EDatabaseError &e) {
        DM->TmpQuery.Close();
        Fehler("Fehler beim Speichern der Verlustmeldung:", e.Message());
    }
    LadeWarteListe(Zeile.Nr);
}

void TFMaLiefern::DruckeVerlustmeldung(TQuery &Q) { PrintVerlustmeldung(Q); }

void TFMaLiefern::BtnErledigtClick()
{
    TTimerPause Pause(Timer);
    if (SicherheitsFlags & 4) {
        QString MaName;
        if (!Legitimation(MaName, "Fahrermanifest-Liefern: Erledigen"))
            return;
    }
    {
        TFMaLiefern2 F(FahrerNr, this);
        F.OpenQuery();
        F.ShowModal();
    }
    LadeListen();
}
