/*
 * Builds and runs one settings window that serves two printers, each with its own global settings
 * record. The constructor only creates the widgets; SetModus must follow before the window is
 * shown, since it fills the printer list, loads the values and hides what consignment notes don't
 * use. The mode it keeps in FForLabel later tells Speichern which record to change and write.
 * Until OK is pressed the records are only read, so cancelling leaves them as they were.
 * ShowCfgLabelDrucker runs these steps in the right order and reports whether the settings were
 * saved.
 */
#include "shipping/UCfgLabelDrucker.h"

#include "base/Farben.h"
#include "base/Msgdlg.h"
#include "base/NORV_Printer.h"
#include "data/LokaleIni.h"
#include "platform/controls/EntryController.h"
#include "platform/dialogs/DialogSeam.h"
#include "platform/print/RawJob.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// The common start of both window titles; SetModus appends the kind of printer.
const QString TitelAnfang = QString::fromUtf8("Einstellungen für ");

// Makes one number field for the sizes and margins. Owner becomes its Qt parent and deletes it, so
// the caller must not.
QSpinBox *Zahlenfeld(const QString &Name, QWidget *Owner)
{
    auto *F = new QSpinBox(Owner);
    F->setObjectName(Name);
    // whole numbers of at most 4 digits; the margins may be negative
    F->setRange(-9999, 9999);
    F->setSingleStep(1);
    F->setAlignment(Qt::AlignRight);
    return F;
}

} // namespace

// Every widget gets this window or a box in it as parent and is deleted with it. The printer list
// stays empty and the title is provisional until SetModus runs.
TFCfgLabelDrucker::TFCfgLabelDrucker(QWidget *Owner) : QDialog(Owner)
{
    setObjectName("FCfgLabelDrucker");
    setWindowTitle(TitelAnfang + "Labeldrucker");
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    resize(454, 444);

    // PanelTitel is set through the pointer passed here; SetModus needs it to change the heading.
    QFrame *Titel = MakeTitelPanel("Labeldrucker", this, &PanelTitel);

    // ---- the printer ----
    auto *DruckerBox = new QGroupBox(QString::fromUtf8("Drucker wählen"), this);
    CBoxDrucker = new QComboBox(DruckerBox);
    CBoxDrucker->setObjectName("CBoxDrucker");
    // Text typed into the editable box stays in its edit line; without this, Enter would add it to
    // the list of installed printers.
    CBoxDrucker->setInsertPolicy(QComboBox::NoInsert);
    auto *DruckerLayout = new QGridLayout(DruckerBox);
    DruckerLayout->addWidget(new QLabel("Druckername", DruckerBox), 0, 0);
    DruckerLayout->addWidget(CBoxDrucker, 0, 1);
    DruckerLayout->setColumnStretch(1, 1);

    // ---- paper and margins ----
    auto *MassBox = new QGroupBox("Alle Angaben in 1/10 mm", this);
    EdBreite = Zahlenfeld("EdBreite", MassBox);
    EdLaenge = Zahlenfeld("EdLaenge", MassBox);
    EdRandRechts = Zahlenfeld("EdRandRechts", MassBox);
    EdRandOben = Zahlenfeld("EdRandOben", MassBox);
    EdRandBarcodeRechts = Zahlenfeld("EdRandBarcodeRechts", MassBox);
    EdRandBarcodeOben = Zahlenfeld("EdRandBarcodeOben", MassBox);
    // These two captions are members, unlike the others, because SetModus hides them together with
    // their fields.
    LblRandBarcodeRechts = new QLabel("Rand Barcode links", MassBox);
    LblRandBarcodeOben = new QLabel("Rand Barcode oben", MassBox);
    auto *Masse = new QGridLayout(MassBox);
    Masse->addWidget(new QLabel("Papierbreite", MassBox), 0, 0);
    Masse->addWidget(EdBreite, 0, 1);
    Masse->addWidget(new QLabel(QString::fromUtf8("Papierlänge"), MassBox), 1, 0);
    Masse->addWidget(EdLaenge, 1, 1);
    // The caption says left although the field is named EdRandRechts, and the barcode offset below
    // is built the same way. Go by the caption when linking a field to what the user sees.
    Masse->addWidget(new QLabel("Rand links", MassBox), 2, 0);
    Masse->addWidget(EdRandRechts, 2, 1);
    Masse->addWidget(new QLabel("Rand oben", MassBox), 3, 0);
    Masse->addWidget(EdRandOben, 3, 1);
    Masse->addWidget(LblRandBarcodeRechts, 4, 0);
    Masse->addWidget(EdRandBarcodeRechts, 4, 1);
    Masse->addWidget(LblRandBarcodeOben, 5, 0);
    Masse->addWidget(EdRandBarcodeOben, 5, 1);
    auto *Hinweis = new QLabel(QString::fromUtf8("Linker und oberer Rand \nkönnen auch negativ sein"), MassBox);
    Hinweis->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Masse->addWidget(Hinweis, 0, 2, 3, 1);
    Masse->setColumnStretch(2, 1);

    // ---- switches ----
    CBoxQuerformat = new QCheckBox("Querformat", this);
    CBoxQuerformat->setObjectName("CBoxQuerformat");
    CBoxZPL = new QCheckBox("Zebra ZPL nutzen", this);
    CBoxZPL->setObjectName("CBoxZPL");
    auto *Schalter = new QHBoxLayout;
    Schalter->addWidget(CBoxQuerformat);
    Schalter->addWidget(CBoxZPL);
    Schalter->addStretch();

    // ---- buttons ----
    BtnOK = new QPushButton("&OK", this);
    BtnOK->setObjectName("BtnOK");
    BtnAbbruch = new QPushButton("&Abbruch", this);
    BtnAbbruch->setObjectName("BtnAbbruch");
    // Push buttons in a QDialog are auto-default, so without this Enter in a number field could
    // press OK and save.
    for (QPushButton *B : {BtnOK, BtnAbbruch})
        B->setAutoDefault(false);
    auto *Knoepfe = MakeButtonPanel(this);
    auto *KnopfLayout = new QHBoxLayout(Knoepfe);
    KnopfLayout->addStretch();
    KnopfLayout->addWidget(BtnOK);
    KnopfLayout->addWidget(BtnAbbruch);

    auto *Haupt = new QVBoxLayout(this);
    Haupt->addWidget(Titel);
    Haupt->addWidget(DruckerBox);
    Haupt->addWidget(MassBox);
    Haupt->addLayout(Schalter);
    Haupt->addStretch();
    Haupt->addWidget(Knoepfe);

    Controller = new TEntryController(this);
    Controller->SetAbbrechenButton(BtnAbbruch);

    // clicked: only a tick by hand, not one set by the window
    connect(CBoxZPL, &QCheckBox::clicked, this, [this] { CBoxZPLClick(); });
    // OK closes the window only through BtnOKClick, after saving has worked. The cancel button
    // closes at once and stores nothing.
    connect(BtnOK, &QPushButton::clicked, this, &TFCfgLabelDrucker::BtnOKClick);
    connect(BtnAbbruch, &QPushButton::clicked, this, [this] { done(mrCancel); });
}

// Switches the window to one of the two printers and loads its values. It can be called again,
// because the list is cleared first and each mode sets the editable state, captions and visibility
// anew.
void TFCfgLabelDrucker::SetModus(bool ForLabel)
{
    FForLabel = ForLabel;
    CBoxDrucker->clear();
    CBoxDrucker->addItems(Printer()->GetPrinters());
    const QString Art = ForLabel ? QStringLiteral("Labeldrucker") : QStringLiteral("Versandscheindrucker");
    setWindowTitle(TitelAnfang + Art);
    PanelTitel->setText(Art);
    for (QWidget *W : std::initializer_list<QWidget *>{LblRandBarcodeRechts, LblRandBarcodeOben, EdRandBarcodeRechts,
                                                       EdRandBarcodeOben, CBoxZPL})
        W->setVisible(ForLabel);
    if (ForLabel) {
        const TLabelDruckerEinstellung &E = LabelDruckerEinstellung;
        // a raw printer's "host:port" can be typed in and is kept
        CBoxDrucker->setEditable(true);
        // findText gives -1 for a stored printer that is not installed, which leaves the box
        // without a selection. The branch below then decides what its edit line shows.
        CBoxDrucker->setCurrentIndex(int(CBoxDrucker->findText(E.Drucker, Qt::MatchExactly)));
        QString Host;
        quint16 Port = 0;
        // Only the result of IstHostPort counts here; Host and Port are just needed for the call.
        // An entry of the form "host:port" is shown again, while the name of a printer no longer
        // in the list gives an empty line. The box must already be editable, or setEditText has no
        // effect.
        if (CBoxDrucker->currentIndex() < 0)
            CBoxDrucker->setEditText(TRawJob::IstHostPort(E.Drucker, Host, Port) ? E.Drucker.trimmed() : QString());
        // setValue limits to the range of the field: a stored 12000 would appear as 9999 and be
        // saved so on OK.
        EdBreite->setValue(E.Breite);
        EdLaenge->setValue(E.Laenge);
        EdRandRechts->setValue(E.RandRechts);
        EdRandOben->setValue(E.RandOben);
        EdRandBarcodeRechts->setValue(E.RandBarcodeRechts);
        EdRandBarcodeOben->setValue(E.RandBarcodeOben);
        // One check box serves both modes: landscape for labels, "Rahmen" for consignment notes.
        // Speichern stores it in the matching member.
        CBoxQuerformat->setText("Querformat");
        CBoxQuerformat->setChecked(E.Querformat);
        CBoxZPL->setChecked(E.ZPL);
    } else {
        const TVersandscheinDruckerEinstellung &E = VersandscheinDruckerEinstellung;
        // the consignment notes keep the printer's place in the list
        CBoxDrucker->setEditable(false);
        // A stored place outside the list falls back to the first printer: with 3 printers, 5
        // selects place 0. An empty list gives -1, no selection.
        CBoxDrucker->setCurrentIndex(E.Drucker >= 0 && E.Drucker < CBoxDrucker->count() ? E.Drucker
                                                                                          : (CBoxDrucker->count() ? 0 : -1));
        EdBreite->setValue(E.Breite);
        EdLaenge->setValue(E.Laenge);
        EdRandRechts->setValue(E.RandRechts);
        EdRandOben->setValue(E.RandOben);
        CBoxQuerformat->setText("Rahmen");
        CBoxQuerformat->setChecked(E.Rahmen);
    }
}

// The box already has its new state when clicked arrives, so unticking returns without a message.
// The message is only a hint; the tick stays set.
void TFCfgLabelDrucker::CBoxZPLClick()
{
    if (!CBoxZPL->isChecked())
        return;
    ShowMessageBox(QString::fromUtf8("Hinweis:\r\nVerwenden Sie diese Option nur, wenn Sie einen Zebradrucker\r\n"
                                     "angeschlossen haben, der ZPL unterstützt.\r\n\r\n"
                                     "Bei anderen Druckern kann dies zu unerwünschten Resultaten führen !"),
                   mtInformation, mbOK);
}

// Copies the fields into the global record of the current mode and then writes that record to the
// file. The result speaks for the file alone.
bool TFCfgLabelDrucker::Speichern()
{
    // spin boxes hold what was typed only once they are left
    for (QSpinBox *F : {EdBreite, EdLaenge, EdRandRechts, EdRandOben, EdRandBarcodeRechts, EdRandBarcodeOben})
        F->interpretText();
    if (FForLabel) {
        // A reference, not a copy: the assignments change the settings of the running program at
        // once.
        TLabelDruckerEinstellung &E = LabelDruckerEinstellung;
        E.Drucker = CBoxDrucker->currentText().trimmed();
        E.Breite = EdBreite->value();
        E.Laenge = EdLaenge->value();
        E.RandRechts = EdRandRechts->value();
        E.RandOben = EdRandOben->value();
        E.RandBarcodeRechts = EdRandBarcodeRechts->value();
        E.RandBarcodeOben = EdRandBarcodeOben->value();
        E.Querformat = CBoxQuerformat->isChecked();
        // The window has no field for this value; saving the label settings sets it to true
        // whatever was read before.
        E.StandardLabel = true;
        E.ZPL = CBoxZPL->isChecked();
        return WriteLabelDrucker(E);
    }
    TVersandscheinDruckerEinstellung &E = VersandscheinDruckerEinstellung;
    // Saves the place in the list, not the name, to match how SetModus selects the printer; -1
    // when nothing is selected.
    E.Drucker = CBoxDrucker->currentIndex();
    E.Breite = EdBreite->value();
    E.Laenge = EdLaenge->value();
    E.RandRechts = EdRandRechts->value();
    E.RandOben = EdRandOben->value();
    E.Rahmen = CBoxQuerformat->isChecked();
    // E.Rand stays as it was read
    return WriteVersandscheinDrucker(E);
}

// After a failed save the window stays open with its input, so the user can try again or cancel.
void TFCfgLabelDrucker::BtnOKClick()
{
    if (!Speichern()) {
        ShowMessageBox("Problem beim Speichern der Druckereinstellungen !", mtError, mbCancel);
        return;
    }
    done(mrOk);
}

// SetModus comes before the dialog record, because the record takes its caption from the window
// title set there. The button texts in the record repeat those of the window and must change with
// them. Only mrOk, which BtnOKClick gives after a successful save, counts as true.
bool ShowCfgLabelDrucker(bool ForLabel)
{
    TFCfgLabelDrucker F(QApplication::activeWindow());
    F.SetModus(ForLabel);
    DialogSeam::DialogRecord Rec;
    Rec.kind = "TFCfgLabelDrucker";
    Rec.caption = F.windowTitle();
    Rec.buttons = {"&OK", "&Abbruch"};
    return DialogSeam::Exec(&F, Rec) == mrOk;
}
