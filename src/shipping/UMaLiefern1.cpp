/*
 * Edits one delivery row of a dataset that the caller passes in and owns. SetupLiefern must come
 * first; ShowModal then puts the row into edit state, fills gaps with defaults and copies the
 * fields into the inputs. OK checks the sending station and copies the inputs back, leaving the
 * row unposted for the caller, while Abbruch or closing the window cancels the edit. The volume
 * dialogs are the exception: they post while the window is still open. FLadend keeps the station
 * number and the station list from triggering each other, and PlzGeaendert remembers that the
 * postcode needs a check.
 */
#include "shipping/UMaLiefern1.h"

#include "base/Farben.h"
#include "base/Msgdlg.h"
#include "base/NV_Datum.h"
#include "data/AllgFunktionen.h"
#include "data/Globals.h"
#include "data/SqlAdapt.h"
#include "data/SqlRun.h"
#include "data/TDM.h"
#include "data/exchange/ReplStempel.h"
#include "masterdata/UPlzWahl.h"
#include "platform/controls/EntryController.h"
#include "platform/controls/NumField.h"
#include "platform/db/Dataset.h"
#include "platform/dialogs/DialogSeam.h"
#include "records/VorgangRec.h"
#include "shipping/USonderIntern.h"
#include "shipping/USucheLiefern.h"
#include "shipping/VersandEingabe.h"
#include "shipping/VersandFenster.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The hours offered by both time combos. LeseFelder finds an entry by its text and SchreibeFelder
// turns it back with toInt, so the entries must stay plain whole numbers.
const QStringList Stunden = {"8", "9", "10", "11", "12", "17"};

// A field set only when its value differs, so that an untouched row stays unchanged.
void Setze(TQuery &D, const char *Feld, const QVariant &Wert)
{
    TField &F = D.FieldByName(Feld);
    const QVariant Alt = F.Value();
    // Values are compared as text, so a stored number 12 and an entered "12" count as equal. Null
    // is compared separately: a null field and an entered 0 differ, and the 0 is written.
    if (Alt.isNull() != Wert.isNull() || Alt.toString() != Wert.toString())
        F.SetValue(Wert);
}

// Builds a named input that takes at most Laenge characters and hands it to SperreZeichen. The
// parent widget owns it, so nobody deletes it by hand.
QLineEdit *Feld(QWidget *Eltern, const char *Name, int Laenge)
{
    auto *E = new QLineEdit(Eltern);
    E->setObjectName(Name);
    E->setMaxLength(Laenge);
    SperreZeichen(E);
    return E;
}
} // namespace

TFMaLiefern1::TFMaLiefern1(QWidget *Owner) : QDialog(Owner)
{
    setObjectName("FMaLiefern1");
    setWindowTitle("Paketdaten");
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // Two narrow strips at the window's edges; SetupLiefern gives them the caller's colour.
    PanelLinks = new QFrame(this);
    PanelRechts = new QFrame(this);
    PanelLinks->setFixedWidth(12);
    PanelRechts->setFixedWidth(12);
    EditFaName = Feld(this, "EditFaName", 30);
    EditFaAdr = Feld(this, "EditFaAdr", 30);
    EditBemerkung = Feld(this, "EditBemerkung", 30);
    EditAnsprech = Feld(this, "EditAnsprech", 30);
    EditPLZ = new QLineEdit(this);
    EditPLZ->setObjectName("EditPLZ");
    EditPLZ->setMaxLength(8);
    EditOrt = Feld(this, "EditOrt", 30);
    EditAuftrNr = Feld(this, "EditAuftrNr", 12);
    ComboLand = new QComboBox(this);
    ComboLand->setObjectName("ComboLand");
    // With no country list loaded, "D" is still offered, the same country FormShow puts into a row
    // without one.
    ComboLand->addItems(DM->LandKennListe.isEmpty() ? QStringList{"D"} : DM->LandKennListe);
    ComboStation = new QComboBox(this);
    ComboStation->setObjectName("ComboStation");
    // This has to come before the next step, because a combo that isn't editable has no line edit
    // to pass on.
    ComboStation->setEditable(true);
    SperreZeichen(ComboStation->lineEdit());
    ComboZeitVon = new QComboBox(this);
    ComboZeitVon->setObjectName("ComboZeitVon");
    ComboZeitVon->addItems(Stunden);
    ComboZeitBis = new QComboBox(this);
    ComboZeitBis->setObjectName("ComboZeitBis");
    ComboZeitBis->addItems(Stunden);
    EditStationVon = new TNumField("####", this);
    EditStationVon->setObjectName("EditStationVon");
    EditGewicht = new TNumField("####.##", this);
    EditGewicht->setObjectName("EditGewicht");
    EditLieferDat = new QDateEdit(this);
    EditLieferDat->setObjectName("EditLieferDat");
    EditLieferDat->setDisplayFormat("dd.MM.yyyy");
    EditLieferDat->setCalendarPopup(true);
    BitBtnOK = new QPushButton("OK", this);
    BitBtnOK->setObjectName("BitBtnOK");
    BitBtnAbbruch = new QPushButton("Abbruch", this);
    BitBtnAbbruch->setObjectName("BitBtnAbbruch");
    BtnVolumen = new QPushButton("Volumen", this);
    BtnVolumen->setObjectName("BtnVolumen");
    BtnSuchen = new QPushButton("Suchen", this);
    BtnSuchen->setObjectName("BtnSuchen");
    BtnKosten = new QPushButton("Kosten", this);
    BtnKosten->setObjectName("BtnKosten");
    BtnUnerledigt = new QPushButton("Unerledigt", this);
    BtnUnerledigt->setObjectName("BtnUnerledigt");

    auto *Formular = new QFormLayout;
    Formular->addRow("Auftrag", EditAuftrNr);
    Formular->addRow("Liefername", EditFaName);
    Formular->addRow("Liefer-Adresse", EditFaAdr);
    Formular->addRow("Ansprechpartner", EditAnsprech);
    auto *Ziel = new QHBoxLayout;
    Ziel->addWidget(ComboLand);
    Ziel->addWidget(EditPLZ);
    Ziel->addWidget(EditOrt, 1);
    Formular->addRow("Destination", Ziel);
    Formular->addRow("Lieferanweisung", EditBemerkung);
    Formular->addRow("Liefer-Datum", EditLieferDat);
    auto *Termin = new QHBoxLayout;
    Termin->addWidget(ComboZeitVon);
    Termin->addWidget(new QLabel("bis", this));
    Termin->addWidget(ComboZeitBis);
    Termin->addWidget(new QLabel("Uhr", this));
    Termin->addStretch();
    Formular->addRow("Liefer-Termin", Termin);
    auto *Station = new QHBoxLayout;
    Station->addWidget(EditStationVon);
    Station->addWidget(ComboStation, 1);
    Formular->addRow("Absendestation", Station);
    auto *Gewicht = new QHBoxLayout;
    Gewicht->addWidget(EditGewicht);
    Gewicht->addWidget(new QLabel("kg", this));
    Gewicht->addStretch();
    Formular->addRow("Gewicht", Gewicht);
    auto *Knoepfe = new QHBoxLayout;
    for (QPushButton *B : {BtnSuchen, BtnKosten, BtnVolumen, BtnUnerledigt})
        Knoepfe->addWidget(B);
    Knoepfe->addStretch();
    Knoepfe->addWidget(BitBtnOK);
    Knoepfe->addWidget(BitBtnAbbruch);
    auto *Mitte = new QVBoxLayout;
    Mitte->addWidget(MakeTitelPanel("Paketdaten", this));
    Mitte->addLayout(Formular);
    Mitte->addLayout(Knoepfe);
    auto *Haupt = new QHBoxLayout(this);
    Haupt->addWidget(PanelLinks);
    Haupt->addLayout(Mitte, 1);
    Haupt->addWidget(PanelRechts);
    resize(560, 420);
    ScaleFormToScreen(this);

    // without the network columns there are no measures
    BtnVolumen->setVisible(DM->NetzSpaltenAktiv);
    // The controller is told which button stands for giving up the entry.
    Controller = new TEntryController(this);
    Controller->SetAbbrechenButton(BitBtnAbbruch);
    // The postcode is checked when its input loses the focus, which eventFilter can see only after
    // this registration.
    EditPLZ->installEventFilter(this);
    // This signal also fires when code changes the country, so LeseFelder clears the flag again as
    // its last step but one.
    connect(ComboLand, &QComboBox::currentTextChanged, this, [this] { PlzGeaendert = true; });
    // textEdited reports typing alone; the setText calls in EditPLZExit and LeseFelder don't raise
    // the flag.
    connect(EditPLZ, &QLineEdit::textEdited, this, [this] { PlzGeaendert = true; });
    connect(EditStationVon, &TNumField::Change, this, &TFMaLiefern1::EditStationVonChange);
    // activated comes from a choice by the user, not from code that moves the index.
    connect(ComboStation, &QComboBox::activated, this, &TFMaLiefern1::ComboStationChange);
    connect(BitBtnOK, &QPushButton::clicked, this, &TFMaLiefern1::BitBtnOKClick);
    connect(BitBtnAbbruch, &QPushButton::clicked, this, &TFMaLiefern1::BitBtnAbbruchClick);
    connect(BtnVolumen, &QPushButton::clicked, this, &TFMaLiefern1::BtnVolumenClick);
    connect(BtnUnerledigt, &QPushButton::clicked, this, &TFMaLiefern1::BtnUnerledigtClick);
    connect(BtnKosten, &QPushButton::clicked, this, &TFMaLiefern1::BtnKostenClick);
    connect(BtnSuchen, &QPushButton::clicked, this, &TFMaLiefern1::BtnSuchenClick);
}

TFMaLiefern1::~TFMaLiefern1() = default;

// Must run before ShowModal, since without a dataset the inputs stay unfilled. The pointer is
// merely stored, so the caller has to keep the dataset alive as long as the dialog uses it.
void TFMaLiefern1::SetupLiefern(TQuery *Dataset, bool AuftrNrEditierbar, const QColor &PanelFarbe,
                                bool MitAbbruchFokus, bool MitVolumenAlle, bool SuchenSichtbar, int ButtonMaske)
{
    Daten = Dataset;
    EditAuftrNr->setEnabled(AuftrNrEditierbar);
    Farbe = PanelFarbe;
    SetzeHintergrund(PanelLinks, PanelFarbe);
    SetzeHintergrund(PanelRechts, PanelFarbe);
    AbbruchFokus = MitAbbruchFokus;
    VolumenAlle = MitVolumenAlle;
    BtnSuchen->setVisible(SuchenSichtbar);
    Maske = ButtonMaske;
    // The mask enables the buttons bit by bit: 1 for Suchen, 2 for Kosten, 4 for Volumen. A mask
    // of 5 enables Suchen and Volumen and greys out Kosten. Visibility is separate, so a hidden
    // button stays hidden whatever the mask says.
    BtnSuchen->setEnabled(Maske & 1);
    BtnKosten->setEnabled(Maske & 2);
    BtnVolumen->setEnabled(Maske & 4);
}

// Prepares the row and then the inputs. The defaults are written into the row itself, so they are
// kept with OK and dropped again when the edit is cancelled.
void TFMaLiefern1::FormShow()
{
    if (!Daten || !Daten->Active())
        return;
    // The defaults below write to fields, which needs edit state; a row that is already being
    // edited or inserted is left in its state.
    if (Daten->State() != dsEdit && Daten->State() != dsInsert)
        Daten->Edit();
    TQuery &D = *Daten;
    if (D.FieldByName("FaLand").AsString().isEmpty())
        D.FieldByName("FaLand").SetAsString("D");
    // A missing delivery hour becomes 12, which is one of the entries in Stunden and can therefore
    // be shown.
    if (D.FieldByName("AuftrLieferZeit").AsInteger() == 0)
        D.FieldByName("AuftrLieferZeit").SetAsInteger(12);
    if (D.FieldByName("PaketGewicht").AsFloat() <= 0)
        D.FieldByName("PaketGewicht").SetAsFloat(0.1);
    const QDate Lief = D.FieldByName("AuftrLieferDat").AsDate();
    // Dates up to two days back are kept. On the 10th, a row dated the 8th stays as it is, while
    // one dated the 7th or without a valid date moves to the 10th.
    if (!Lief.isValid() || Lief < Heute().addDays(-2))
        D.FieldByName("AuftrLieferDat").SetAsDate(Heute());
    // The inputs must be filled before the stations load, because LadeStationen reads the order
    // number and the station number from them.
    LeseFelder();
    LadeStationen();
    // Abbruch gets the focus when the caller asked for it; otherwise it goes to the order number,
    // or to the name when the number is locked.
    if (AbbruchFokus)
        BitBtnAbbruch->setFocus();
    else if (!EditAuftrNr->isEnabled())
        EditFaName->setFocus();
    else
        EditAuftrNr->setFocus();
}

// Copies the row into the inputs. Besides FormShow, BtnVolumenClick uses it to show a weight that
// was changed in the volume dialog.
void TFMaLiefern1::LeseFelder()
{
    // While this is set, filling the station number doesn't reach for the station list, which on
    // the first call isn't loaded yet.
    FLadend = true;
    TQuery &D = *Daten;
    auto S = [&D](const char *F) { return D.FieldByName(F).AsString(); };
    EditAuftrNr->setText(S("AuftrNr"));
    EditFaName->setText(S("FaName"));
    EditFaAdr->setText(S("FaAdr"));
    EditBemerkung->setText(S("AuftrBemerkung").left(30));
    EditAnsprech->setText(S("FaAnsprech"));
    const QString Land = S("FaLand");
    // A combo that isn't editable ignores setCurrentText for a text it doesn't hold, so an
    // unlisted country is added first. Otherwise the row would get another country on OK.
    if (ComboLand->findText(Land) < 0)
        ComboLand->addItem(Land);
    ComboLand->setCurrentText(Land);
    EditPLZ->setText(S("FaPLZ"));
    EditOrt->setText(S("FaOrt"));
    EditOrt->setReadOnly(false);
    EditLieferDat->setDate(D.FieldByName("AuftrLieferDat").AsDate());
    const int Von = D.FieldByName("LieferZeitVon").AsInteger();
    // An hour of 10 selects index 2, and 17 selects index 5. An hour that isn't listed, such as
    // 13, gives -1 and an empty combo, and SchreibeFelder then leaves the stored value alone.
    ComboZeitVon->setCurrentIndex(Von > 0 ? Stunden.indexOf(QString::number(Von)) : -1);
    ComboZeitBis->setCurrentIndex(Stunden.indexOf(QString::number(D.FieldByName("AuftrLieferZeit").AsInteger())));
    EditStationVon->SetAsInteger(std::max(0, D.FieldByName("AuftrStationVon").AsInteger()));
    EditGewicht->SetAsFloat(D.FieldByName("PaketGewicht").AsFloat());
    // The button to reopen a delivery appears just for rows marked as done.
    BtnUnerledigt->setVisible(D.FieldByName("Erledigt").AsBoolean());
    // Setting the country above may have raised the flag; without this reset, merely leaving the
    // postcode would start a check on an untouched row.
    PlzGeaendert = false;
    FLadend = false;
}

// Reads the stations, sorted by name, into FStationen and from there into the combo. After a
// database error the message is shown and the dialog goes on with what was read so far.
void TFMaLiefern1::LadeStationen()
{
    FStationen.clear();
    ComboStation->clear();
    // The order number decides which stations are offered: a return number gets a different set of
    // DepotStatus values than an ordinary one.
    const int Bits = IstRetourenNr(EditAuftrNr->text()) ? 4 : 39;
    try {
        TQuery Q;
        Q.SetDatabaseName(DM->DatabaseTWName);
        SqlRun::Oeffne(Q, "SELECT StatNr, StatName  FROM Station  WHERE DepotStatus IN " + FmtBitListe(Bits) +
                              " ORDER BY StatName ");
        for (Q.First(); !Q.Eof(); Q.Next())
            FStationen << qMakePair(Q.FieldByName("StatNr").AsInteger(), Q.FieldByName("StatName").AsString());
        Q.Close();
    } catch (const EDatabaseError &e) {
        SqlRun::ZeigeFehler("Fehler beim Lesen der Stationen:", e.Message(), false);
    }
    FLadend = true;
    // The station number travels as item data; EditStationVonChange searches by it and
    // ComboStationChange reads it back.
    for (const auto &S : FStationen)
        ComboStation->addItem(S.second, S.first);
    FLadend = false;
    // Filling an empty combo makes its first entry current, so the selection is set back to the
    // station in the number input.
    EditStationVonChange();
}

// Follows the typed station number in the list. A number without an entry empties the combo's
// text, and BitBtnOKClick refuses an empty name.
void TFMaLiefern1::EditStationVonChange()
{
    if (FLadend)
        return;
    const int Nr = EditStationVon->AsInteger();
    FLadend = true;
    ComboStation->setCurrentIndex(ComboStation->findData(Nr));
    if (ComboStation->currentIndex() < 0)
        ComboStation->setEditText(QString());
    FLadend = false;
}

// The opposite direction: the chosen name sets the number. FLadend stops the number's change
// signal from coming back to the combo.
void TFMaLiefern1::ComboStationChange()
{
    if (FLadend || ComboStation->currentIndex() < 0)
        return;
    FLadend = true;
    EditStationVon->SetAsInteger(ComboStation->currentData().toInt());
    FLadend = false;
}

// Starts the postcode check on leaving the input, but just after a change. The event is still
// passed on, so the focus moves as usual.
bool TFMaLiefern1::eventFilter(QObject *Obj, QEvent *Ev)
{
    if (Obj == EditPLZ && Ev->type() == QEvent::FocusOut && PlzGeaendert)
        EditPLZExit();
    return QDialog::eventFilter(Obj, Ev);
}

// Looks up the town for the postcode. A known postcode fills in the town; for an unknown one the
// user may pick another.
void TFMaLiefern1::EditPLZExit()
{
    // Cleared before the lookup, so that leaving the input again without a new change doesn't
    // repeat the question.
    PlzGeaendert = false;
    const QString Land = ComboLand->currentText(), Plz = EditPLZ->text().trimmed();
    if (Plz.isEmpty())
        return;
    int Station = -1;
    QString Ort;
    DM->GetPlzInfo(Land, Plz, EditOrt->text(), Farbe, Station, Ort);
    if (!Ort.isEmpty()) {
        EditOrt->setText(Ort);
        return;
    }
    if (ShowMessageBox("Die PLZ \"" + Land + "-" + Plz + "\" existiert nicht.\r\nWollen sie eine andere PLZ wählen?",
                       mtConfirmation, mbYes | mbNo) == mrYes) {
        QString NeuPlz, NeuOrt;
        if (SelectPlzOrt(Farbe, Land, Plz, NeuPlz, NeuOrt)) {
            EditPLZ->setText(NeuPlz);
            EditOrt->setText(NeuOrt);
        } else {
            // Agreeing to choose and then leaving the selection without a result empties both
            // inputs.
            EditPLZ->clear();
            EditOrt->clear();
        }
    } else if (Land.compare("D", Qt::CaseInsensitive) == 0) {
        EditPLZ->clear();
    }
}

// Copies the inputs into the row without posting, so the dataset must be in edit or insert state.
// Fields are touched only where they differ, because BitBtnOKClick takes Modified as the sign for
// a new ReplId.
void TFMaLiefern1::SchreibeFelder()
{
    TQuery &D = *Daten;
    Setze(D, "AuftrNr", EditAuftrNr->text().trimmed());
    Setze(D, "FaName", EditFaName->text());
    Setze(D, "FaAdr", EditFaAdr->text());
    // the field holds 30 characters; a longer remark left alone stays whole
    if (EditBemerkung->text() != D.FieldByName("AuftrBemerkung").AsString().left(30))
        Setze(D, "AuftrBemerkung", EditBemerkung->text());
    Setze(D, "FaAnsprech", EditAnsprech->text());
    Setze(D, "FaLand", ComboLand->currentText());
    Setze(D, "FaPLZ", EditPLZ->text().trimmed());
    Setze(D, "FaOrt", EditOrt->text());
    // The date is compared including its time, with midnight as the target. A row holding the same
    // day at 14:30 therefore counts as different and is set to 00:00.
    const QDateTime Lief(EditLieferDat->date(), QTime(0, 0));
    if (D.FieldByName("AuftrLieferDat").AsDateTime() != Lief)
        D.FieldByName("AuftrLieferDat").SetAsDateTime(Lief);
    if (ComboZeitVon->currentIndex() >= 0)
        Setze(D, "LieferZeitVon", ComboZeitVon->currentText().toInt());
    if (ComboZeitBis->currentIndex() >= 0)
        Setze(D, "AuftrLieferZeit", ComboZeitBis->currentText().toInt());
    Setze(D, "AuftrStationVon", EditStationVon->AsInteger());
    // Weights are floating-point numbers, so a tiny rounding difference must not count as a
    // change.
    if (std::abs(D.FieldByName("PaketGewicht").AsFloat() - EditGewicht->AsFloat()) > 1e-9)
        D.FieldByName("PaketGewicht").SetAsFloat(EditGewicht->AsFloat());
}

// Accepts the entry only with a valid sending station, then closes with mrOk. The row stays in
// edit state, and posting it is up to the caller.
void TFMaLiefern1::BitBtnOKClick()
{
    if (!Daten)
        return;
    const int Station = EditStationVon->AsInteger();
    QString Name;
    if (Station > 0)
        DM->GetStatName(Station, Name);
    // The list's text can be typed freely, so number and name are checked against each other: the
    // number must exist and the text must be exactly the name GetStatName gives for it.
    if (Station <= 0 || !DM->ExistQOVStation(Station) || ComboStation->currentText().isEmpty() ||
        ComboStation->currentText() != Name) {
        ShowMessageBox("Sie haben keine gültige Absendestation eingegeben.\r\nWenn Sie keine Station eingeben, ist "
                       "eine Vergütung nicht gewährleistet !\r\n\r\nBitte wählen Sie jetzt die Absendestation aus.",
                       mtInformation, mbOK);
        EditStationVon->setFocus();
        return;
    }
    SchreibeFelder();
    // AuftrStation is filled from the sending station just when it has no value yet; an existing
    // one is kept.
    if (Daten->FieldByName("AuftrStation").AsInteger() <= 0)
        Daten->FieldByName("AuftrStation").SetAsInteger(Station);
    // Asked after SchreibeFelder, since its writes decide whether the row counts as modified and
    // gets a new ReplId.
    if (Daten->Modified())
        Daten->FieldByName("ReplId").SetAsInteger(GetReplId(0));
    done(mrOk);
}

void TFMaLiefern1::BitBtnAbbruchClick()
{
    if (Daten)
        Daten->Cancel();
    done(mrCancel);
}

// Opens the volume dialog for this parcel, or for the order's parcels one after another, and
// stores measures and weight at once. Afterwards the row is back in edit state and the inputs are
// read anew.
void TFMaLiefern1::BtnVolumenClick()
{
    if (!Daten)
        return;
    // The window stays disabled while the dataset moves between rows, so no button here can act on
    // the wrong one.
    setEnabled(false);
    TQuery &D = *Daten;
    // The entries go into the row first: the lambda reads number, country and weight from there,
    // and LeseFelder later overwrites the inputs with the row.
    SchreibeFelder();
    const QString AuftrNr = D.FieldByName("AuftrNr").AsString();
    // The key of the edited row, needed to find it again after the walk.
    const QVariant Nr = D.FieldByName("Nr").Value();
    // The walk needs both the caller's permission and more than one parcel; an order with
    // PaketAnzahl 1 gets a single dialog.
    const bool Alle = VolumenAlle && D.FieldByName("PaketAnzahl").AsInteger() > 1;
    // One parcel; false when its dialog was cancelled.
    auto Paket = [&D]() {
        const QString AuftrNr = D.FieldByName("AuftrNr").AsString();
        const int PaketNr = D.FieldByName("PaketNr").AsInteger();
        PaketInfoRec Info;
        DM->GetPaketInfo(Info, AuftrNr, PaketNr);
        Info.AuftrNr = AuftrNr;
        Info.PaketNr = PaketNr;
        int L = Info.LaengeIst, B = Info.BreiteIst, H = Info.HoeheIst;
        const double Alt = D.FieldByName("PaketGewicht").AsFloat();
        double Gewicht = Alt, VolGewicht = 0;
        const int Faktor = DM->GetVolumenDivisor(AuftrNr, D.FieldByName("FaLand").AsString(), 0);
        if (!Volumengewicht(L, B, H, VolGewicht, Gewicht, Faktor, AuftrNr, PaketNr))
            return false;
        Info.LaengeIst = L;
        Info.BreiteIst = B;
        Info.HoeheIst = H;
        Info.Gewicht = Gewicht;
        DM->SchreibePaketInfo(Info, false, true, false);
        // The row is posted just for a changed weight: 2.5 to 3.0 is written with a new ReplId, an
        // unchanged 2.5 is not. For a single parcel this post also stores the inputs copied in
        // before.
        if (std::abs(Gewicht - Alt) > 1e-9) {
            D.Edit();
            D.FieldByName("PaketGewicht").SetAsFloat(Gewicht);
            D.FieldByName("ReplId").SetAsInteger(GetReplId(0));
            D.Post();
        }
        return true;
    };
    try {
        if (!Alle) {
            Paket();
        } else {
            // the edited row goes in with the walk, as a move does
            D.Post();
            // Rows of other orders are passed over. Cancelling one parcel's dialog ends the walk,
            // while the parcels confirmed before it keep their new values.
            for (D.First(); !D.Eof(); D.Next())
                if (D.FieldByName("AuftrNr").AsString() == AuftrNr && !Paket())
                    break;
            // Walks back to the row the dialog was opened for; the empty body is intended, the
            // loop's condition does the work.
            for (D.First(); !D.Eof() && D.FieldByName("Nr").Value() != Nr; D.Next()) {
            }
        }
        // The posts above end the edit state, which the inputs and OK still need.
        D.Edit();
    } catch (const EDatabaseError &e) {
        ShowMessageBox("Fehler beim Speichern der Paketdaten:\r\n" + e.Message(), mtError, mbCancel);
    }
    if (D.State() == dsEdit || D.State() == dsInsert)
        LeseFelder();
    // LeseFelder sets the station number with FLadend raised, so the list has to be matched to it
    // separately.
    EditStationVonChange();
    setEnabled(true);
}

void TFMaLiefern1::BtnUnerledigtClick()
{
    if (!Daten)
        return;
    if (ShowMessageBox("Möchten Sie tatsächlich den Status auf 'unerledigt' zurücksetzen ?", mtConfirmation,
                       mbYes | mbNo) != mrYes)
        return;
    // The change is made in the row's edit buffer and becomes lasting once the row is posted;
    // Abbruch takes it back.
    Daten->FieldByName("Erledigt").SetAsBoolean(false);
    BtnUnerledigt->hide();
}

// Lets the user edit the internal special service and the final price, starting from the row's
// values. If that dialog is declined, the row stays untouched.
void TFMaLiefern1::BtnKostenClick()
{
    if (!Daten)
        return;
    TQuery &D = *Daten;
    int Intern = D.FieldByName("QOVSonderleistung").AsInteger();
    double Betrag = D.FieldByName("QOVEndpreis").AsFloat();
    if (!EditSonderIntern(Intern, D.FieldByName("AuftrSonderLstg").AsInteger(), Betrag,
                          D.FieldByName("AuftrStation").AsInteger(), D.FieldByName("AuftrNr").AsString()))
        return;
    // These values bypass the inputs and go straight into the row, and the price is marked as set
    // by hand in the same step.
    D.FieldByName("QOVSonderleistung").SetAsInteger(Intern);
    D.FieldByName("QOVEndpreis").SetAsFloat(Betrag);
    D.FieldByName("QOVEndpreisManuell").SetAsInteger(1);
    D.FieldByName("AuftrStatus2").SetAsInteger(3);
}

// Finds another delivery and edits it in a second window of this class. It runs on a query of its
// own, so the row open here keeps its position and its unposted changes.
void TFMaLiefern1::BtnSuchenClick()
{
    if (!Daten)
        return;
    FSuchQuery = SqlRun::EigeneQuery(*DM);
    FSuchQuery->SetUpdateMode(upWhereKeyOnly);
    if (!SucheLiefern(*FSuchQuery))
        return;
    // If the search finds the order that is already open here, no second window appears; the same
    // order would otherwise be edited through two datasets.
    if (FSuchQuery->FieldByName("AuftrNr").AsString() == Daten->FieldByName("AuftrNr").AsString()) {
        FSuchQuery->Close();
        return;
    }
    TFMaLiefern1 Zweit(this);
    // The second window is grey, has the focus on Abbruch and shows no Suchen button, so searches
    // can't be nested further.
    Zweit.SetupLiefern(FSuchQuery.get(), EditAuftrNr->isEnabled(), QColor(0x80, 0x80, 0x80), true, true, false,
                       Maske);
    Zweit.ShowModal();
    // the searched row is posted when it was changed
    try {
        // After OK the row is still in edit state and is posted here; after Abbruch the edit is
        // already cancelled and nothing is written.
        if (FSuchQuery->State() == dsEdit)
            FSuchQuery->Post();
    } catch (const EDatabaseError &e) {
        ShowMessageBox("Fehler beim Speichern der Lieferung:\r\n" + e.Message(), mtError, mbCancel);
        // A row that couldn't be saved is given up, so the query closes without a pending edit.
        FSuchQuery->Cancel();
    }
    FSuchQuery->Close();
}

// Fills the dialog before it is shown and returns its result; callers use this after SetupLiefern.
int TFMaLiefern1::ShowModal()
{
    FormShow();
    DialogSeam::DialogRecord Rec;
    Rec.kind = "TFMaLiefern1";
    Rec.caption = windowTitle();
    Rec.buttons = {"OK", "Abbruch"};
    const int Res = DialogSeam::Exec(this, Rec);
    // a window closed any other way leaves the row as it was
    if (Res != mrOk && Daten && (Daten->State() == dsEdit || Daten->State() == dsInsert) && result() != mrOk)
        Daten->Cancel();
    return Res;
}
