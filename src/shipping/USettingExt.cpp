/*
 * Keeps up to 13 named values per outside carrier, with their field names, in one window. The user
 * picks a carrier, LadeKurier fills the fields from the stored record, and BtnSpeichernClick
 * collects and writes them. FGeaendert marks unsaved input and FLaden keeps the loading from
 * counting as such. FrageSpeichern stands before the steps that would lose input, such as closing
 * or changing the carrier, and its false stops them. For the carrier KurierDeKu a number range is
 * checked and saved along with the record.
 */
#include "shipping/USettingExt.h"

#include "base/Farben.h"
#include "base/Msgdlg.h"
#include "data/SqlRun.h"
#include "data/TDM.h"
#include "masterdata/UAuswahlKurier.h"
#include "platform/controls/EntryController.h"
#include "platform/db/Dataset.h"
#include "platform/dialogs/DialogSeam.h"
#include "records/Kuriere.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Splits a colour held with red in the lowest byte: 0xFF8000 gives red 0, green 128, blue 255. The
// top byte is ignored.
QColor AusBgr(uint32_t C) { return QColor(int(C & 0xFF), int((C >> 8) & 0xFF), int((C >> 16) & 0xFF)); }

// A whole number of a value field; false for anything else.
bool GanzeZahl(const QString &Text, qint64 &Wert)
{
    // Blanks around the number are allowed, so " 42 " gives 42, while "4.5" or an empty text fails
    // and sets Wert to 0.
    bool Ok = false;
    Wert = Text.trimmed().toLongLong(&Ok);
    return Ok;
}

} // namespace

// Buttons and fields are built first, since the layouts below only arrange what those two methods
// have created.
TFSettingExt::TFSettingExt(QWidget *Owner) : QDialog(Owner)
{
    setObjectName(QStringLiteral("FSettingExt"));
    setWindowTitle(QStringLiteral("Fremdkuriere"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    BaueKnoepfe();
    BaueFelder();

    auto *Rechts = new QVBoxLayout;
    Rechts->addWidget(LabelTitel);
    Rechts->addWidget(PanelKurier);
    auto *Felder = new QHBoxLayout;
    Felder->addWidget(PanelFeldnamen);
    auto *Werte = new QFrame(this);
    Werte->setObjectName(QStringLiteral("PanelWerte"));
    Werte->setFrameShape(QFrame::StyledPanel);
    auto *WerteGitter = new QGridLayout(Werte);
    WerteGitter->addWidget(LabelSchluessel, 0, 0);
    WerteGitter->addWidget(LabelKurierNr, 0, 1);
    // Row 0 holds the carrier number, so field i sits in row i + 1, the same row as its name in
    // the other panel.
    for (int i = 0; i < 13; ++i) {
        WerteGitter->addWidget(LabelWerte[i], i + 1, 0);
        WerteGitter->addWidget(EditWerte[i], i + 1, 1);
    }
    WerteGitter->setColumnStretch(1, 1);
    // both panels keep their rows at the top and side by side
    auto *NamenGitter = static_cast<QGridLayout *>(PanelFeldnamen->layout());
    for (QGridLayout *G : {WerteGitter, NamenGitter}) {
        // Row 14 lies below the last field and takes up the spare height, so the rows above do not
        // spread.
        G->setRowStretch(14, 1);
        G->setVerticalSpacing(6);
        // Row 0 holds only labels on this side but a line edit on the other; without an equal
        // minimum height the fields and their names would not line up.
        G->setRowMinimumHeight(0, EditAnzahl->sizeHint().height());
    }
    Felder->addWidget(Werte, 1);
    Rechts->addLayout(Felder, 1);

    auto *Links = new QVBoxLayout;
    for (QPushButton *B : {BtnAbbrechen, BtnSpeichern, BtnKurier, BtnFeldnamen})
        Links->addWidget(B);
    Links->addStretch();
    Links->addWidget(BtnEnde);
    auto *Haupt = new QHBoxLayout(this);
    Haupt->addLayout(Links);
    Haupt->addLayout(Rechts, 1);

    new TEntryController(this);
    // With no carrier loaded there is nothing to name, save or undo; LadeKurier brings the parts
    // back as they are needed.
    PanelFeldnamen->hide();
    BtnAbbrechen->hide();
    BtnSpeichern->hide();
    BtnFeldnamen->hide();
    PanelKurier->hide();
}

void TFSettingExt::BaueKnoepfe()
{
    BtnAbbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    BtnSpeichern = new QPushButton(QStringLiteral("&Speichern"), this);
    BtnKurier = new QPushButton(QStringLiteral("&Kurier"), this);
    BtnFeldnamen = new QPushButton(QStringLiteral("Feldnamen"), this);
    BtnEnde = new QPushButton(QStringLiteral("&Ende"), this);
    BtnAbbrechen->setObjectName(QStringLiteral("BtnAbbrechen"));
    BtnSpeichern->setObjectName(QStringLiteral("BtnSpeichern"));
    BtnKurier->setObjectName(QStringLiteral("BtnKurier"));
    BtnFeldnamen->setObjectName(QStringLiteral("BtnFeldnamen"));
    BtnEnde->setObjectName(QStringLiteral("BtnEnde"));
    for (QPushButton *B : {BtnAbbrechen, BtnSpeichern, BtnKurier, BtnFeldnamen, BtnEnde}) {
        B->setAutoDefault(false);
        B->setMinimumWidth(110);
    }
    connect(BtnAbbrechen, &QPushButton::clicked, this, &TFSettingExt::BtnAbbrechenClick);
    connect(BtnSpeichern, &QPushButton::clicked, this, [this] { BtnSpeichernClick(); });
    connect(BtnKurier, &QPushButton::clicked, this, [this] { BtnKurierClick(); });
    connect(BtnFeldnamen, &QPushButton::clicked, this, &TFSettingExt::BtnFeldnamenClick);
    // Closes through done, not reject, so the question about unsaved changes is not put a second
    // time.
    connect(BtnEnde, &QPushButton::clicked, this, [this] {
        if (FrageSpeichern())
            done(mrOk);
    });
}

void TFSettingExt::BaueFelder()
{
    LabelTitel = new QLabel(QStringLiteral("Verwaltung der Fremdkuriere"), this);
    QFont Titel = LabelTitel->font();
    Titel.setPointSize(Titel.pointSize() + 4);
    Titel.setBold(true);
    LabelTitel->setFont(Titel);
    PanelKurier = new QLabel(this);
    PanelKurier->setObjectName(QStringLiteral("PanelKurier"));
    PanelKurier->setAlignment(Qt::AlignCenter);
    PanelKurier->setAutoFillBackground(true);
    PanelKurier->setMinimumHeight(32);
    QFont Fett = PanelKurier->font();
    Fett.setBold(true);
    Fett.setPointSize(Fett.pointSize() + 2);
    PanelKurier->setFont(Fett);

    PanelFeldnamen = new QFrame(this);
    PanelFeldnamen->setObjectName(QStringLiteral("PanelFeldnamen"));
    PanelFeldnamen->setFrameShape(QFrame::StyledPanel);
    auto *Namen = new QGridLayout(PanelFeldnamen);
    EditAnzahl = new QLineEdit(PanelFeldnamen);
    EditAnzahl->setObjectName(QStringLiteral("EditAnzahl"));
    EditAnzahl->setMaximumWidth(50);
    Namen->addWidget(new QLabel(QStringLiteral("Anzahl Felder"), PanelFeldnamen), 0, 0);
    Namen->addWidget(EditAnzahl, 0, 1);
    LabelSchluessel = new QLabel(QStringLiteral("Schlüsselbegriff"), this);
    LabelKurierNr = new QLabel(this);
    LabelKurierNr->setObjectName(QStringLiteral("LabelKurierNr"));
    for (int i = 0; i < 13; ++i) {
        EditNamen[i] = new QLineEdit(PanelFeldnamen);
        EditNamen[i]->setObjectName(QStringLiteral("EditName%1").arg(i + 1));
        EditNamen[i]->setProperty("Tag", i + 1);
        // The limit also applies to setText, so a longer name is cut when a record is loaded.
        EditNamen[i]->setMaxLength(20);
        EditNamen[i]->setMinimumWidth(170);
        Namen->addWidget(EditNamen[i], i + 1, 0, 1, 2);
        LabelWerte[i] = new QLabel(this);
        LabelWerte[i]->setObjectName(QStringLiteral("LabelWert%1").arg(i + 1));
        LabelWerte[i]->setProperty("Tag", i + 1);
        LabelWerte[i]->setMinimumWidth(150);
        EditWerte[i] = new QLineEdit(this);
        EditWerte[i]->setObjectName(QStringLiteral("EditWert%1").arg(i + 1));
        EditWerte[i]->setProperty("Tag", i + 1);
        EditWerte[i]->setMinimumWidth(280);
        // The label beside the value follows the name while it is typed. This also happens during
        // loading; only the change mark is held back then.
        connect(EditNamen[i], &QLineEdit::textChanged, this, [this, i](const QString &Text) {
            LabelWerte[i]->setText(Text);
            if (!FLaden)
                SetzeGeaendert(true);
        });
        connect(EditWerte[i], &QLineEdit::textChanged, this, [this] {
            if (!FLaden)
                SetzeGeaendert(true);
        });
    }
    connect(EditAnzahl, &QLineEdit::textChanged, this, [this] {
        if (!FLaden)
            SetzeGeaendert(true);
    });
    // The count is applied on Enter or on leaving the field, not on each key, so the "1" on the
    // way to "12" does not hide the fields for a moment.
    connect(EditAnzahl, &QLineEdit::editingFinished, this, [this] { AnzahlAnwenden(); });
}

// Cancel and save are visible just as long as there are unsaved changes.
void TFSettingExt::SetzeGeaendert(bool Geaendert)
{
    FGeaendert = Geaendert;
    BtnAbbrechen->setVisible(Geaendert);
    BtnSpeichern->setVisible(Geaendert);
}

// A window can be shown more than once, so FGezeigt limits the opening choice to the first time.
// It is queued so that the selection opens after this event is finished.
void TFSettingExt::showEvent(QShowEvent *Ev)
{
    QDialog::showEvent(Ev);
    if (FGezeigt)
        return;
    FGezeigt = true;
    // the carrier is chosen once the window stands
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Without a carrier the window has no content and closes. The base method is called
            // directly, as there can be nothing to save yet.
            if (!BtnKurierClick() && FKurier == 0)
                QDialog::reject();
        },
        Qt::QueuedConnection);
}

void TFSettingExt::reject()
{
    // Escape and closing the window ask as "&Ende" does
    if (FrageSpeichern())
        QDialog::reject();
}

// True means that the caller may go on. Yes passes on the result of the saving, so a failed save
// stops the caller too. No only drops the change mark; the typed texts remain in the fields until
// the caller reloads or closes.
bool TFSettingExt::FrageSpeichern()
{
    if (!FGeaendert)
        return true;
    switch (ShowMessageBox(QStringLiteral("Möchten Sie Ihre Änderungen jetzt speichern ?"), mtConfirmation,
                           mbYes | mbNo | mbCancel)) {
    case mrYes:
        return BtnSpeichernClick();
    case mrNo:
        SetzeGeaendert(false);
        return true;
    default:
        return false;
    }
}

// Unsaved input is settled before the selection opens. If no carrier is picked, the loaded one
// stays.
bool TFSettingExt::BtnKurierClick()
{
    if (!FrageSpeichern())
        return false;
    const int Gewaehlt = SelectKurier(0, KurierMaske, true, true, QStringLiteral("für die Verwaltung"));
    if (Gewaehlt <= 0)
        return false;
    LadeKurier(Gewaehlt);
    return true;
}

// Empties the form, shows the carrier in its own colours and then fills in its record. FLaden has
// to be set before the first field is cleared, since clearing raises textChanged as well.
void TFSettingExt::LadeKurier(int Kurier)
{
    FLaden = true;
    FKurier = Kurier;
    EditAnzahl->clear();
    for (int i = 0; i < 13; ++i) {
        EditNamen[i]->clear();
        LabelWerte[i]->clear();
        EditWerte[i]->clear();
    }
    PanelFeldnamen->hide();
    BtnFeldnamen->hide();
    BtnSpeichern->hide();
    LabelKurierNr->setText(QString::number(Kurier));
    LabelKurierNr->show();
    const int Index = GetKurierIndex(Kurier);
    PanelKurier->setText(GetKurierName(Kurier, true));
    QPalette P = PanelKurier->palette();
    if (Index >= 0) {
        P.setColor(QPalette::Window, AusBgr(KurierListe.at(Index).Farbe));
        P.setColor(QPalette::WindowText, KurierListe.at(Index).SchriftWeiss ? Qt::white : Qt::black);
    }
    PanelKurier->setPalette(P);
    PanelKurier->show();

    TSettingExtSatz Satz;
    // Two flags separate three outcomes: the reading failed, it worked but there is no record yet,
    // or the record is there. After a failure the fields stay empty and the button for the names
    // stays hidden.
    bool Gelesen = false;
    bool Da = false;
    try {
        Da = SettingExtDaten::Lies(Kurier, Satz);
        Gelesen = true;
    } catch (const EDatabaseError &E) {
        DM->TmpQuery.Close();
        ShowMessageBox(QStringLiteral("Fehler beim Lesen der externen Settings:\r\n") + E.Message(), mtError, mbOK);
    }
    if (Gelesen) {
        // A carrier without a record starts with all 13 fields, and the panel for the names is
        // opened so that they can be entered.
        if (!Da) {
            EditAnzahl->setText(QStringLiteral("13"));
            PanelFeldnamen->show();
        } else {
            EditAnzahl->setText(QString::number(Satz.AnzahlFelder));
            for (int i = 0; i < 13; ++i) {
                EditNamen[i]->setText(Satz.Namen[i]);
                LabelWerte[i]->setText(Satz.Namen[i]);
                EditWerte[i]->setText(Satz.Werte[i]);
            }
        }
        FLaden = false;
        AnzahlAnwenden();
        BtnFeldnamen->show();
        // isVisibleTo also answers true when the panel is due to show but the window itself is not
        // on screen.
        if (PanelFeldnamen->isVisible() || PanelFeldnamen->isVisibleTo(this))
            EditAnzahl->setFocus();
        else
            EditWerte[0]->setFocus();
    }
    FLaden = false;
    // Comes last, so a freshly loaded carrier counts as unchanged and both change buttons are
    // hidden.
    SetzeGeaendert(false);
}

// Shows the first fields up to the count: with 5, fields 1 to 5 are visible and 6 to 13 hidden.
// Hidden fields keep their texts. A count that is no number or lies outside 1 to 13 is refused and
// the display stays as it was.
bool TFSettingExt::AnzahlAnwenden()
{
    bool Ok = false;
    const int Anzahl = EditAnzahl->text().trimmed().toInt(&Ok);
    if (!Ok || Anzahl < 1 || Anzahl > 13) {
        ShowMessageBox(QStringLiteral("Bitte geben Sie bei 'Anzahl Felder' einen gültigen Wert von 1 bis 13 ein !"),
                       mtInformation, mbOK);
        return false;
    }
    for (int i = 0; i < 13; ++i) {
        const bool Sichtbar = i + 1 <= Anzahl;
        EditNamen[i]->setVisible(Sichtbar);
        LabelWerte[i]->setVisible(Sichtbar);
        EditWerte[i]->setVisible(Sichtbar);
    }
    return true;
}

void TFSettingExt::BtnFeldnamenClick() { PanelFeldnamen->setVisible(PanelFeldnamen->isHidden()); }

// Asks first: No discards the input by loading the record again, Yes saves and then reloads, and
// Cancel leaves everything as typed.
void TFSettingExt::BtnAbbrechenClick()
{
    if (FrageSpeichern() && FKurier > 0)
        LadeKurier(FKurier);
}

// Reads the range from the fifth and sixth value and compares it with the stored one. Pool is
// filled for the caller and counts only when the result is true; nothing is written here.
bool TFSettingExt::PruefeDeKuPool(TDeKuPool &Pool)
{
    const QString Problem = QStringLiteral("Problem beim Aktualisieren der Tabelle DeKuPool:\r\n");
    qint64 Start = 0, Ende = 0;
    if (!GanzeZahl(EditWerte[4]->text(), Start) || Start <= 0) {
        ShowMessageBox(Problem + QStringLiteral("Ungültiger Startwert"), mtError, mbOK);
        return false;
    }
    // The end needs no check for being positive, because it has to lie above a start that is.
    if (!GanzeZahl(EditWerte[5]->text(), Ende)) {
        ShowMessageBox(Problem + QStringLiteral("Ungültiger Endwert"), mtError, mbOK);
        return false;
    }
    if (Start >= Ende) {
        ShowMessageBox(Problem + QStringLiteral("Der Endwert muss über dem Startwert liegen !"), mtError, mbOK);
        return false;
    }
    TDeKuPool Alt;
    SettingExtDaten::LiesDeKuPool(Alt);
    // The running number is carried over from the stored range, so widening 1000-1999 to 1000-2999
    // at 1500 goes on from 1500.
    Pool = {Start, Ende, Alt.Aktuell};
    if (Start != Alt.Start || Ende != Alt.Ende) {
        if (ShowMessageBox(QStringLiteral("Möchten Sie das alte Intervall (%1 bis %2)\r\nmit den neuen Werten (%3 bis "
                                          "%4)\r\njetzt überschreiben ?")
                               .arg(Alt.Start)
                               .arg(Alt.Ende)
                               .arg(Start)
                               .arg(Ende),
                           mtConfirmation, mbYes | mbNo | mbCancel)
            != mrYes)
            return false;
        // If the running number lies outside the new range, numbering restarts: with 1500 and a
        // new range of 2000 to 2999 it becomes 2000. This needs a second consent; without it the
        // saving is called off.
        if (Alt.Aktuell < Start || Alt.Aktuell > Ende) {
            if (ShowMessageBox(QStringLiteral("Die folgenden Versandscheinnummern starten dann mit dem Wert %1.\r\n\r\n"
                                              "Möchten Sie diese Änderung nun unwiderruflich speichern ?")
                                   .arg(Start),
                               mtConfirmation, mbYes | mbNo | mbCancel)
                != mrYes)
                return false;
            Pool.Aktuell = Start;
        }
    }
    return true;
}

// Checks come before writing: first the carrier and the count, then the number range. A refusal or
// an error returns false and keeps the change mark, so the input stays and can be saved again.
bool TFSettingExt::BtnSpeichernClick()
{
    if (FKurier <= 0 || !AnzahlAnwenden())
        return false;
    TSettingExtSatz Satz;
    Satz.KurierID = FKurier;
    Satz.AnzahlFelder = EditAnzahl->text().trimmed().toInt();
    // Goes through all 13 fields and not just the visible ones, so lowering the count does not
    // lose the names and values behind it.
    for (int i = 0; i < 13; ++i) {
        Satz.Namen[i] = EditNamen[i]->text();
        Satz.Werte[i] = EditWerte[i]->text();
    }
    const bool IstDeKu = FKurier == KurierDeKu;
    TDeKuPool Pool;
    if (IstDeKu && !PruefeDeKuPool(Pool))
        return false;
    SettingExtDaten::TFehlerOrt Ort = SettingExtDaten::TFehlerOrt::Keiner;
    QString Meldung;
    // The range is handed over only for KurierDeKu; other carriers pass a null pointer. Ort
    // reports the step that failed and thereby selects the message.
    if (!SettingExtDaten::Speichere(Satz, IstDeKu ? &Pool : nullptr, Ort, Meldung)) {
        if (Ort == SettingExtDaten::TFehlerOrt::PoolLoeschen)
            SqlRun::ZeigeFehler(QStringLiteral("Pool vorbereiten"), Meldung, false);
        else if (Ort == SettingExtDaten::TFehlerOrt::PoolSchreiben)
            SqlRun::ZeigeFehler(QStringLiteral("Aktuelisiere Pool"), Meldung, false);
        else
            ShowMessageBox(QStringLiteral("Fehler beim Update der externen Settings:\r\n") + Meldung, mtError, mbOK);
        return false;
    }
    SetzeGeaendert(false);
    // The settings held in DM are loaded again after the write, so that they match what was just
    // stored.
    if (IstDeKu)
        DM->LoadDeKuSettings();
    return true;
}

// Runs the window modally over the active one; the carrier selection then opens by itself from
// showEvent.
void ShowSettingExt()
{
    TFSettingExt F(QApplication::activeWindow());
    F.resize(760, 560);
    DialogSeam::DialogRecord Rec;
    Rec.kind = QStringLiteral("TFSettingExt");
    Rec.caption = F.windowTitle();
    Rec.buttons = {QStringLiteral("&Ende")};
    DialogSeam::Exec(&F, Rec);
}
