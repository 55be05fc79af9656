/*
 * Takes in returns one after the other: a typed or handed-in number is checked, loaded and
 * released for input, then stored or deleted. EditVersandscheinChange drives this: it locks the
 * fields, loads an existing row through LadeRetoure, lets PruefeAuftrag decide and unlocks on
 * success. RetoureVorhanden is the shared state, set by LadeRetoure and read by PruefeAuftrag,
 * Eingaben and BtnOKClick, so loading has to come first. After OK or a deletion Zuruecksetzen
 * empties the form for the next number and the dialog stays open.
 */
#include "shipping/URetourenBearbeitung.h"

#include "base/Farben.h"
#include "base/Msgdlg.h"
#include "data/Globals.h"
#include "data/SqlAdapt.h"
#include "data/SqlRun.h"
#include "data/TDM.h"
#include "platform/controls/EntryController.h"
#include "platform/dialogs/DialogSeam.h"
#include "shipping/UMaLiefern1.h"
#include "shipping/VersandEingabe.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Buttons in a QDialog are auto-default unless told otherwise, and Enter in a line edit would then
// click one of them.
QPushButton *Knopf(QWidget *Eltern, const char *Name, const QString &Text)
{
    auto *B = new QPushButton(Text, Eltern);
    B->setObjectName(Name);
    B->setAutoDefault(false);
    return B;
}

const QColor Dunkelrot(128, 0, 0);

} // namespace

// Builds the form locked: Eingaben(false) comes last because it touches the widgets made before
// it, and the fields open once a number has passed its check.
TFRetourenBearbeitung::TFRetourenBearbeitung(QWidget *Owner) : QDialog(Owner)
{
    setObjectName("FRetourenBearbeitung");
    setWindowTitle("Retouren bearbeiten");
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    EditVersandschein = new QLineEdit(this);
    EditVersandschein->setObjectName("EditVersandschein");
    EditVersandschein->setMaxLength(12);
    GroupArt = new QGroupBox("Was wird zurückgeschickt ?", this);
    RadioVertrag = new QRadioButton("&Vertrag", GroupArt);
    RadioHandy = new QRadioButton("&Handy", GroupArt);
    RadioVertrag->setChecked(true);
    auto *Art = new QHBoxLayout(GroupArt);
    Art->addWidget(RadioVertrag);
    Art->addWidget(RadioHandy);
    ComboBemerkung = new QComboBox(this);
    ComboBemerkung->setObjectName("ComboBemerkung");
    ComboBemerkung->setEditable(true);
    ComboBemerkung->setInsertPolicy(QComboBox::NoInsert);
    ComboBemerkung->addItems({"Anderer Hersteller", "Falsches Modell / Farbe", "Gerät defekt", "Vertrag abgelehnt"});
    // Filling an empty combo box selects its first entry; without this line a return would start
    // with that remark filled in.
    ComboBemerkung->setCurrentText(QString());
    ComboBemerkung->lineEdit()->setMaxLength(50);
    SperreZeichen(ComboBemerkung->lineEdit());
    ComboBemerkung->setMinimumWidth(260);
    ComboZustand = new QComboBox(this);
    ComboZustand->setObjectName("ComboZustand");
    ComboZustand->addItems({"1 = Unversehrt", "2 = beschädigt/naß", "3 = offen"});
    auto *Form = new QFormLayout;
    auto *Nummer = new QHBoxLayout;
    Nummer->addWidget(EditVersandschein);
    Nummer->addWidget(new QLabel("für die Retoure", this));
    Form->addRow("Versandschein", Nummer);
    Form->addRow(GroupArt);
    Form->addRow("Bemerkung", ComboBemerkung);
    Form->addRow("Zustand", ComboZustand);
    BtnOK = Knopf(this, "BtnOK", "&OK");
    BtnBeenden = Knopf(this, "BtnBeenden", "&Beenden");
    BtnLoeschen = Knopf(this, "BtnLoeschen", "Löschen");
    auto *Knoepfe = new QHBoxLayout;
    Knoepfe->addWidget(BtnLoeschen);
    Knoepfe->addStretch();
    Knoepfe->addWidget(BtnOK);
    Knoepfe->addWidget(BtnBeenden);
    auto *Haupt = new QVBoxLayout(this);
    Haupt->addLayout(Form);
    Haupt->addLayout(Knoepfe);
    TimerPruefen = new QTimer(this);
    TimerPruefen->setSingleShot(true);
    TimerPruefen->setInterval(100);
    Controller = new TEntryController(this);
    ScaleFormToScreen(this);
    connect(EditVersandschein, &QLineEdit::textChanged, this, &TFRetourenBearbeitung::EditVersandscheinChange);
    connect(TimerPruefen, &QTimer::timeout, this, &TFRetourenBearbeitung::EditVersandscheinChange);
    connect(BtnOK, &QPushButton::clicked, this, &TFRetourenBearbeitung::BtnOKClick);
    connect(BtnLoeschen, &QPushButton::clicked, this, &TFRetourenBearbeitung::BtnLoeschenClick);
    connect(BtnBeenden, &QPushButton::clicked, this, [this] { done(mrCancel); });
    Eingaben(false);
}

// Deleting needs an existing row besides the release, so RetoureVorhanden must be up to date
// before this is called.
void TFRetourenBearbeitung::Eingaben(bool Frei)
{
    for (QWidget *W : std::initializer_list<QWidget *>{GroupArt, ComboBemerkung, ComboZustand, BtnOK})
        W->setEnabled(Frei);
    BtnLoeschen->setEnabled(Frei && RetoureVorhanden);
}

// Judges the number as early as it can: a wrong first letter is refused at once, a short number
// waits silently, and at 12 characters, the field's maximum, the full check follows. Trimming and
// capitals come first, so a small "r" passes.
void TFRetourenBearbeitung::EditVersandscheinChange()
{
    const QString Nr = EditVersandschein->text().trimmed().toUpper();
    if (Nr.isEmpty())
        return;
    // Locked ahead of the checks, so that the returns below leave no input open for a number that
    // has not passed.
    Eingaben(false);
    if (!Nr.startsWith('R')) {
        ShowMessageBox("Die Versandscheinnummer der Retoure muss mit 'R' beginnen !", mtInformation, mbOK);
        EditVersandschein->selectAll();
        return;
    }
    if (Nr.size() < 12)
        return;
    if (!IstAuftrNrOderRetoure(Nr)) {
        ShowMessageBox("Bitte geben Sie eine gültige Versandscheinnummer für Retouren ein !", mtInformation, mbOK);
        EditVersandschein->selectAll();
        return;
    }
    // Has to run before PruefeAuftrag, where a return row already on file is enough even without a
    // delivery row.
    LadeRetoure(Nr);
    if (PruefeAuftrag(Nr)) {
        Eingaben(true);
        RadioVertrag->setFocus();
    } else {
        EditVersandschein->selectAll();
        EditVersandschein->setFocus();
        const bool Alt = EditVersandschein->blockSignals(true);
        EditVersandschein->clear();
        EditVersandschein->blockSignals(Alt);
    }
}

// Without a row only RetoureVorhanden changes; the fields keep what they show.
void TFRetourenBearbeitung::LadeRetoure(const QString &RetNr)
{
    int Status = 0, Zustand = 0;
    QString EName;
    RetoureVorhanden = DM->LeseRetoure(RetNr, Status, EName, Zustand);
    if (!RetoureVorhanden)
        return;
    (Status == 2 ? RadioHandy : RadioVertrag)->setChecked(true);
    ComboBemerkung->setCurrentText(EName);
    // Conditions count from 1, the list from 0: 3 selects index 2, "3 = offen". A value outside 1
    // to 3 leaves the selection alone.
    if (Zustand >= 1 && Zustand <= ComboZustand->count())
        ComboZustand->setCurrentIndex(Zustand - 1);
}

// Decides in steps: the ordering station must have bit 4 in its depot status, then a delivery row
// or a return row is enough. With neither, the user may have a delivery row created, which is
// completed in the record window and removed again if that window is cancelled.
bool TFRetourenBearbeitung::PruefeAuftrag(const QString &RetNr)
{
    const QString AuftrNr = RetoureToAuftrNr(RetNr);
    if ((DM->GetStatDepotStatus(AuftrNr.left(4).toInt()) & 4) == 0) {
        ShowMessageBox("Die Auftragstation " + AuftrNr.mid(1, 3) + " ist für diese Art der Retouren nicht vorgesehen !",
                       mtInformation, mbOK);
        return false;
    }
    const int Zeilen = DM->ZaehleLieferZeilen(AuftrNr);
    if (Zeilen < 0)
        return false;
    if (Zeilen > 0 || RetoureVorhanden)
        return true;
    if (ShowMessageBox("Ich finde keinen passenden Auftrag !\r\nMöchten Sie jetzt tatsächlich eine Retoure anlegen ?",
                       mtConfirmation, mbYes | mbNo) != mrYes)
        return false;
    // a delivery row of its own for the return, filled in the record window
    auto Q = SqlRun::EigeneQuery(*DM);
    try {
        DM->MakeNewEmptyLiefern(AuftrNr, 1, 1, false);
        Q->SetUpdateTable("Liefern");
        Q->SetKeyFields({"Nr"});
        // Of several rows for package 1 the one with the highest Nr comes first and is the one
        // edited.
        SqlRun::Oeffne(*Q, "SELECT * FROM Liefern WHERE AuftrNr = :AuftrNr AND PaketNr = 1 ORDER BY Nr DESC",
                       {{"AuftrNr", AuftrNr}});
        if (Q->IsEmpty()) {
            Q->Close();
            return false;
        }
        // Read while the query is open; the deletion after a cancelled window runs when it is
        // already closed.
        const int Nr = Q->FieldByName("Nr").AsInteger();
        TFMaLiefern1 F(this);
        F.SetupLiefern(Q.get(), false, Dunkelrot, false, false, false, 0);
        if (F.ShowModal() != mrOk) {
            Q->Cancel();
            Q->Close();
            DM->ExecSQL("DELETE FROM Liefern WHERE Nr = :Nr", "Fehler beim Löschen der Lieferzeile:", &DM->TmpQuery,
                        false, {{"Nr", Nr}});
            return false;
        }
        try {
            Q->FieldByName("AuftrStatus1").SetAsInteger(1);
            Q->Post();
        } catch (const EDatabaseError &e) {
            if (Q->State() == dsEdit)
                Q->Cancel();
            ShowMessageBox("Fehler bei Adressvervollständigung (Aktion = POST):\r\n" + e.Message(), mtError, mbOK);
        }
        // Both readers need the open query, hence the Close after the call that uses them.
        const auto S = [&Q](const char *Feld) { return Q->FieldByName(Feld).AsString(); };
        const auto I = [&Q](const char *Feld) { return Q->FieldByName(Feld).AsInteger(); };
        DM->FuelleLieferAdressen(AuftrNr, S("FaName"), S("FaAnsprech"), S("FaAdr"), S("FaLand"), S("FaPLZ"),
                                 S("FaOrt"), S("AuftrBemerkung"), S("AuftrLieferDat"), I("AuftrLieferZeit"),
                                 I("AuftrStationVon"), I("AuftrStation"));
        Q->Close();
        return true;
    } catch (const EDatabaseError &e) {
        Q->Close();
        ShowMessageBox(e.Message(), mtError, mbOK);
        return false;
    }
}

// Reads and checks the number once more before writing, because the change handler returns on an
// empty field without locking OK.
void TFRetourenBearbeitung::BtnOKClick()
{
    const QString Nr = EditVersandschein->text().trimmed().toUpper();
    if (!IstAuftrNrOderRetoure(Nr) || !IstRetourenNr(Nr)) {
        ShowMessageBox("Bitte geben Sie eine gültige Retourennummer ein !", mtInformation, mbOK);
        return;
    }
    bool Zahl = false;
    // The entry's leading digit is the value: "2 = beschädigt/naß" gives 2. Without a digit or a
    // selection 1 is stored.
    int Zustand = ComboZustand->currentText().left(1).toInt(&Zahl);
    if (!Zahl || ComboZustand->currentIndex() < 0)
        Zustand = 1;
    const int Status = RadioHandy->isChecked() ? 2 : 1;
    if (!DM->ErsetzeRetoure(Nr, Zustand, Status, ComboBemerkung->currentText(), RetoureVorhanden))
        return;
    RetoureVorhanden = true;
    Zuruecksetzen();
}

// RetoureVorhanden is cleared before Eingaben, which derives the delete button from it. The choice
// between Vertrag and Handy is kept for the next return.
void TFRetourenBearbeitung::Zuruecksetzen()
{
    ComboBemerkung->setCurrentText(QString());
    const bool Alt = EditVersandschein->blockSignals(true);
    EditVersandschein->clear();
    EditVersandschein->blockSignals(Alt);
    RetoureVorhanden = false;
    Eingaben(false);
    ComboZustand->setCurrentIndex(0);
    EditVersandschein->setFocus();
}

// The form is reset only after a successful deletion; otherwise the return stays on screen.
void TFRetourenBearbeitung::BtnLoeschenClick()
{
    const QString Nr = EditVersandschein->text().trimmed().toUpper();
    if (ShowMessageBox("Sind Sie sicher, dass Sie diese Retoure jetzt löschen möchten ?", mtConfirmation,
                       mbYes | mbNo) != mrYes)
        return;
    if (DM->LoescheRetoure(Nr))
        Zuruecksetzen();
}

int TFRetourenBearbeitung::ShowModal()
{
    DialogSeam::DialogRecord Rec;
    Rec.kind = "TFRetourenBearbeitung";
    Rec.caption = windowTitle();
    Rec.text = EditVersandschein->text();
    return DialogSeam::Exec(this, Rec);
}

// The number is set with signals blocked, as its check could otherwise bring up messages before
// the window itself. The timer runs the same check once the event loop is going; an empty number
// starts none.
bool ShowRetourenBearbeitung(const QString &RetNr)
{
    TFRetourenBearbeitung F;
    const bool Alt = F.EditVersandschein->blockSignals(true);
    F.EditVersandschein->setText(RetNr);
    F.EditVersandschein->blockSignals(Alt);
    if (!RetNr.isEmpty())
        F.TimerPruefen->start();
    return F.ShowModal() == mrOk;
}
