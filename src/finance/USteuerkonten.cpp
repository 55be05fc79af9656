#include "finance/USteuerkonten.h"

#include "base/WahlBausteine.h"
#include "base/Farben.h"
#include "base/Msgdlg.h"
#include "data/Globals.h"
#include "data/SqlRun.h"
#include "data/TDM.h"
#include "data/exchange/ReplStempel.h"
#include "platform/controls/EntryController.h"
#include "platform/dialogs/DialogSeam.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

int AktSteuerKtoNr = 0;
TFSteuerkonten *FSteuerkonten = nullptr;

namespace {

constexpr auto Knopf = WahlBausteine::NeuerKnopf;

QLineEdit *Feld(QWidget *Eltern, const char *Name, int Laenge)
{
    auto *E = new QLineEdit(Eltern);
    E->setObjectName(Name);
    E->setMaxLength(Laenge);
    return E;
}

} // namespace

TFSteuerkonten::TFSteuerkonten(QWidget *Owner) : QDialog(Owner)
{
    setObjectName("FSteuerkonten");
    setWindowTitle("Debitorensammelkonten");
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    Grid = new QTableWidget(0, 4, this);
    Grid->setObjectName("Grid");
    Grid->setHorizontalHeaderLabels({"Nr.", "Bezeichnung", "Kurzbez.", "Konto-Nr."});
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->verticalHeader()->hide();
    Grid->horizontalHeader()->setStretchLastSection(true);
    Grid->setColumnWidth(0, 50);
    Grid->setColumnWidth(1, 220);
    Grid->setColumnWidth(2, 90);
    Grid->setMinimumWidth(480);

    EditBezeichnung = Feld(this, "EditBezeichnung", 50);
    EditKurzBez = Feld(this, "EditKurzBez", 20);
    EditKtoNummer = Feld(this, "EditKtoNummer", 20);
    auto *Felder = new QFormLayout;
    Felder->addRow("Bezeichnung:", EditBezeichnung);
    Felder->addRow("Kurzbezeichnung:", EditKurzBez);
    Felder->addRow("Kontonummer:", EditKtoNummer);

    BtnNeu = Knopf(this, "BtnNeu", "&Neu");
    BtnSpeichern = Knopf(this, "BtnSpeichern", "&Speichern");
    BtnLoeschen = Knopf(this, "BtnLoeschen", "&Löschen");
    BtnOK = Knopf(this, "BtnOK", "OK");
    BtnAbbrechen = Knopf(this, "BtnAbbrechen", "Abbrechen");
    auto *Knoepfe = MakeButtonPanel(this);
    auto *KnopfLayout = new QHBoxLayout(Knoepfe);
    for (QPushButton *B : {BtnNeu, BtnSpeichern, BtnLoeschen})
        KnopfLayout->addWidget(B);
    KnopfLayout->addStretch();
    KnopfLayout->addWidget(BtnOK);
    KnopfLayout->addWidget(BtnAbbrechen);

    auto *Haupt = new QVBoxLayout(this);
    Haupt->addWidget(MakeTitelPanel("Debitorensammelkonten", this));
    Haupt->addWidget(Grid, 1);
    Haupt->addLayout(Felder);
    Haupt->addWidget(Knoepfe);
    Controller = new TEntryController(this);
    Controller->SetAbbrechenButton(BtnAbbrechen);
    ScaleFormToScreen(this);

    connect(Grid, &QTableWidget::currentCellChanged, this, [this] { GridRowChange(); });
    connect(Grid, &QTableWidget::cellDoubleClicked, this, [this] { BtnOKClick(); });
    connect(BtnNeu, &QPushButton::clicked, this, &TFSteuerkonten::BtnNeuClick);
    connect(BtnSpeichern, &QPushButton::clicked, this, &TFSteuerkonten::BtnSpeichernClick);
    connect(BtnLoeschen, &QPushButton::clicked, this, &TFSteuerkonten::BtnLoeschenClick);
    connect(BtnOK, &QPushButton::clicked, this, &TFSteuerkonten::BtnOKClick);
    connect(BtnAbbrechen, &QPushButton::clicked, this, [this] { done(mrCancel); });
}

void TFSteuerkonten::LadeKonten(int Nr)
{
    const QSignalBlocker Sperre(Grid);
    Grid->setRowCount(0);
    const std::unique_ptr<TQuery> Q = SqlRun::EigeneQuery(*DM);
    try {
        SqlRun::Oeffne(*Q, "SELECT * FROM Rahmen ORDER BY SteuerKtoNr");
        for (Q->First(); !Q->Eof(); Q->Next()) {
            const int Zeile = Grid->rowCount();
            Grid->insertRow(Zeile);
            int Spalte = 0;
            for (const char *F : {"SteuerKtoNr", "KtoBezeichnung", "KtoKurzBez", "KtoNummer"})
                Grid->setItem(Zeile, Spalte++, new QTableWidgetItem(Q->FieldByName(F).AsString()));
        }
        Q->Close();
    } catch (const EDatabaseError &e) {
        Q->Close();
        ShowMessageBox("Fehler beim Lesen der Sammelkonten:\r\n" + e.Message(), mtError, mbOK);
    }
    int Zeile = 0;
    for (int i = 0; i < Grid->rowCount(); ++i)
        if (Grid->item(i, 0)->text().toInt() == Nr)
            Zeile = i;
    if (Grid->rowCount() > 0)
        Grid->setCurrentCell(Zeile, 0);
    GridRowChange();
}

int TFSteuerkonten::GewaehltesKonto() const
{
    const int Zeile = Grid->currentRow();
    return Zeile >= 0 && Zeile < Grid->rowCount() ? Grid->item(Zeile, 0)->text().toInt() : 0;
}

void TFSteuerkonten::FormShow()
{
    const bool Darf = AktMaStatus >= 4;
    for (QPushButton *B : {BtnNeu, BtnSpeichern, BtnLoeschen})
        B->setEnabled(Darf);
    for (QLineEdit *E : {EditBezeichnung, EditKurzBez, EditKtoNummer})
        E->setReadOnly(!Darf);
    LadeKonten(AktSteuerKtoNr);
}

void TFSteuerkonten::GridRowChange()
{
    const int Zeile = Grid->currentRow();
    const bool Da = Zeile >= 0 && Zeile < Grid->rowCount();
    EditBezeichnung->setText(Da ? Grid->item(Zeile, 1)->text() : QString());
    EditKurzBez->setText(Da ? Grid->item(Zeile, 2)->text() : QString());
    EditKtoNummer->setText(Da ? Grid->item(Zeile, 3)->text() : QString());
}

void TFSteuerkonten::BtnNeuClick()
{
    if (AktMaStatus < 4)
        return;
    qint64 Nr = 0;
    try {
        Nr = InsertWithNextNumber(
            [] { return NextNumberOf(DM->DatabaseTWName, "Rahmen", "SteuerKtoNr"); },
            [](qint64 n) {
                SqlRun::Ausfuehren(DM->TmpQuery,
                                   "INSERT INTO Rahmen (SteuerKtoNr, KtoBezeichnung, ReplId, SubModId, KdModId) "
                                   "VALUES (:Nr, :Text, :ReplId, :SubModId, :KdModId)",
                                   {{"Nr", n}, {"Text", "Neues Konto"}, {"ReplId", GetReplId(1)},
                                    {"SubModId", GetSubModId()}, {"KdModId", GetKdModId()}});
            });
    } catch (const EDatabaseError &e) {
        DM->TmpQuery.Close();
        ShowMessageBox("Fehler beim Anlegen des Kontos:\r\n" + e.Message(), mtError, mbOK);
        return;
    }
    LadeKonten(int(Nr));
    EditBezeichnung->setFocus();
    EditBezeichnung->selectAll();
}

void TFSteuerkonten::BtnSpeichernClick()
{
    const int Nr = GewaehltesKonto();
    if (AktMaStatus < 4 || Nr == 0)
        return;
    try {
        SqlRun::Ausfuehren(DM->TmpQuery,
                           "UPDATE Rahmen SET KtoBezeichnung = :Bez, KtoKurzBez = :Kurz, KtoNummer = :Nummer, "
                           "ReplId = :ReplId WHERE SteuerKtoNr = :Nr",
                           {{"Bez", EditBezeichnung->text()}, {"Kurz", EditKurzBez->text()},
                            {"Nummer", EditKtoNummer->text()}, {"ReplId", GetReplId(0)}, {"Nr", Nr}});
    } catch (const EDatabaseError &e) {
        DM->TmpQuery.Close();
        ShowMessageBox("Fehler beim Speichern des Kontos:\r\n" + e.Message(), mtError, mbOK);
    }
    LadeKonten(Nr);
}

void TFSteuerkonten::BtnLoeschenClick()
{
    const int Nr = GewaehltesKonto();
    if (AktMaStatus < 4 || Nr == 0)
        return;
    if (ShowMessageBox("Möchten Sie dieses Sammelkonto wirklich löschen ?", mtConfirmation, mbYes | mbNo) != mrYes)
        return;
    try {
        // an account that customers still use stays
        SqlRun::Oeffne(DM->TmpQuery, "SELECT COUNT(*) AS Anzahl FROM Firmen WHERE SteuerKtoNr = :Nr", {{"Nr", Nr}});
        const int Kunden = DM->TmpQuery.FieldByName("Anzahl").AsInteger();
        DM->TmpQuery.Close();
        if (Kunden > 0) {
            ShowMessageBox(QString("Das Sammelkonto ist noch %1 Kunde(n) zugewiesen\r\nund kann nicht gelöscht werden !")
                               .arg(Kunden),
                           mtInformation, mbOK);
            return;
        }
        // recipients keep their debtor account here too
        SqlRun::Oeffne(DM->TmpQuery, "SELECT COUNT(*) AS Anzahl FROM Empfaenger WHERE DebKonto = :Nr", {{"Nr", Nr}});
        const int Empfaenger = DM->TmpQuery.FieldByName("Anzahl").AsInteger();
        DM->TmpQuery.Close();
        if (Empfaenger > 0) {
            ShowMessageBox(
                QString("Das Sammelkonto ist noch %1 Empfänger(n) zugewiesen\r\nund kann nicht gelöscht werden !")
                    .arg(Empfaenger),
                mtInformation, mbOK);
            return;
        }
        TTransaction T(DM->DatabaseTWName);
        SqlRun::Ausfuehren(DM->TmpQuery, "DELETE FROM Rahmen WHERE SteuerKtoNr = :Nr", {{"Nr", Nr}});
        SchreibeDeletedSubModId(DM->QueryDeleted, "Rahmen", "WHERE SteuerKtoNr = " + QString::number(Nr),
                                GetSubModId());
        T.Commit();
    } catch (const EDatabaseError &e) {
        DM->TmpQuery.Close();
        ShowMessageBox("Fehler beim Löschen des Kontos:\r\n" + e.Message(), mtError, mbOK);
    }
    LadeKonten(0);
}

void TFSteuerkonten::BtnOKClick()
{
    if (GewaehltesKonto() != 0)
        AktSteuerKtoNr = GewaehltesKonto();
    done(mrOk);
}

int TFSteuerkonten::ShowModal()
{
    FormShow();
    DialogSeam::DialogRecord Rec;
    Rec.kind = "TFSteuerkonten";
    Rec.caption = windowTitle();
    Rec.text = QString::number(AktSteuerKtoNr);
    Rec.buttons = {"OK", "Abbrechen"};
    return DialogSeam::Exec(this, Rec);
}

bool WaehleSteuerkonto(int &Konto)
{
    if (!FSteuerkonten)
        FSteuerkonten = new TFSteuerkonten(nullptr);
    const int Vorher = AktSteuerKtoNr;
    AktSteuerKtoNr = Konto;
    const bool Ok = FSteuerkonten->ShowModal() == mrOk;
    if (Ok)
        Konto = AktSteuerKtoNr;
    AktSteuerKtoNr = Vorher;
    return Ok;
}
