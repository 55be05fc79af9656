/*
 * Builds a carrier choice from bit masks and returns the result as masks again. The Select
 * functions create a dialog on the stack, call Aufbau once to fill it, show it through Zeige and
 * read Maske and International from its sides. BaueSeite creates one button per carrier and sets
 * the starting state; after that EintragGeklickt keeps the state in step with the buttons.
 * "International" is held in a flag beside the mask, because its value is not a carrier bit.
 * Aufbau has to run before the window is shown, as the constructor creates no entries.
 */
#include "masterdata/UAuswahlKurier.h"

#include "base/Farben.h"
#include "base/Msgdlg.h"
#include "data/TDM.h"
#include "platform/controls/EntryController.h"
#include "platform/dialogs/DialogSeam.h"
#include "platform/db/Dataset.h"
#include "records/Kuriere.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <exception>

namespace {

// Widths in pixels. Breite1 is the whole window with one panel, so a panel gets 478 - 103 = 375.
constexpr int Knopfspalte = 103;
constexpr int Breite1 = 478;

// Red sits in the lowest byte and blue in the third, the reverse of the usual RGB order. 8421504
// is hexadecimal 808080, so all three parts become 128, a medium grey.
QColor AusTColor(uint32_t C) { return QColor(int(C & 0xFF), int((C >> 8) & 0xFF), int((C >> 16) & 0xFF)); }

const QColor Grau = AusTColor(8421504);

// Without MitHinter the background stays as it is and Hinter is ignored. Both the window and the
// button roles are set, since which one a widget paints with depends on its kind and style.
void Faerbe(QAbstractButton *B, const QColor &Hinter, const QColor &Schrift, bool MitHinter)
{
    QPalette P = B->palette();
    if (MitHinter) {
        P.setColor(QPalette::Window, Hinter);
        P.setColor(QPalette::Button, Hinter);
        B->setAutoFillBackground(true);
    }
    P.setColor(QPalette::WindowText, Schrift);
    P.setColor(QPalette::ButtonText, Schrift);
    B->setPalette(P);
}

} // namespace

TFAuswahlKurier::TFAuswahlKurier(QWidget *Owner) : QDialog(Owner)
{
    setObjectName("FAuswahlKurier");
    setWindowTitle(QString::fromUtf8("Kurier auswählen"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // Without the close button a two-sided window, which hides "Abbrechen" as well, shows just OK
    // and possibly "Umdrehen".
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    BtnOK = new QPushButton("&OK", this);
    BtnOK->setObjectName("BtnOK");
    BtnAbbrechen = new QPushButton("Abbrechen", this);
    BtnAbbrechen->setObjectName("BtnAbbrechen");
    BtnUmdrehen = new QPushButton("&Umdrehen", this);
    BtnUmdrehen->setObjectName("BtnUmdrehen");
    LabelTitel = new QLabel(this);
    LabelTitel->setObjectName("LabelTitel");
    QFont F = LabelTitel->font();
    F.setBold(true);
    LabelTitel->setFont(F);
    LabelZweck = new QLabel(this);
    LabelZweck->setObjectName("LabelZweck");
    for (TSeite *S : {&Links, &Rechts}) {
        S->Panel = new QWidget(this);
        S->Ueberschrift = new QLabel(this);
        S->Ueberschrift->setFont(F);
    }
    Links.Panel->setObjectName("PanelLinks");
    Rechts.Panel->setObjectName("PanelRechts");
    Links.Ueberschrift->setText("Abholkurier");
    Rechts.Ueberschrift->setText("Lieferkurier");
    auto *Controller = new TEntryController(this);
    Controller->EnterDrueckt = false;
    connect(BtnOK, &QPushButton::clicked, this, &TFAuswahlKurier::BtnOKClick);
    connect(BtnAbbrechen, &QPushButton::clicked, this, [this] { done(mrCancel); });
    connect(BtnUmdrehen, &QPushButton::clicked, this, &TFAuswahlKurier::BtnUmdrehenClick);
}

// Stores the mode flags first, because BaueSeite reads them. The right side is built for two sides
// only. Positions are computed last, since the panel height depends on the entries just created.
void TFAuswahlKurier::Aufbau(bool Einzeln, bool ZweiSeiten, bool MitZonen, const TVorgang &Vorgang,
                             int LinksVerfuegbar, int LinksVorgabe, int RechtsVerfuegbar, int RechtsVorgabe,
                             bool International, bool InternationalGewaehlt, bool AbbrechenErlaubt,
                             const QString &Zweck)
{
    FEinzeln = Einzeln;
    FZweiSeiten = ZweiSeiten;
    FMitZonen = MitZonen;
    FVorgang = Vorgang;
    LabelTitel->setText(Einzeln ? QString::fromUtf8("Wählen Sie einen Kurier")
                                : QString::fromUtf8("Wählen Sie einen oder mehrere Kuriere"));
    LabelZweck->setText(Zweck);
    BtnUmdrehen->setVisible(!Einzeln);
    // The two-sided form has no cancel button, whatever AbbrechenErlaubt says.
    BtnAbbrechen->setVisible(AbbrechenErlaubt && !ZweiSeiten);
    BtnAbbrechen->setEnabled(AbbrechenErlaubt && !ZweiSeiten);

    BaueSeite(Links, true, LinksVerfuegbar, LinksVorgabe, International, InternationalGewaehlt);
    if (ZweiSeiten)
        BaueSeite(Rechts, false, RechtsVerfuegbar, RechtsVorgabe, International, InternationalGewaehlt);
    Rechts.Panel->setVisible(ZweiSeiten);
    Links.Ueberschrift->setVisible(ZweiSeiten);
    Rechts.Ueberschrift->setVisible(ZweiSeiten);

    // the layout: the button column, then one or two panels of the same width
    const int PanelBreite = Breite1 - Knopfspalte;
    auto Hoehe = [](const TSeite &S) {
        int H = 0;
        // QRect::bottom() is the last row inside the rectangle, hence the + 1. An entry at 14 with
        // height 22 has bottom 35 and ends at 36.
        for (QAbstractButton *B : S.Eintraege)
            H = std::max(H, B->geometry().bottom() + 1);
        return H;
    };
    const int Oben = 44;
    int Listen = std::max(Hoehe(Links), ZweiSeiten ? Hoehe(Rechts) : 0);
    // Room for the list plus a margin, but at least 220. On a one-sided window six entries end at
    // 166 and still fit the minimum; a seventh ends at 192 and raises the height to 228.
    const int PanelHoehe = std::max(220, Listen + 36);
    const int Links0 = Knopfspalte;
    Links.Panel->setGeometry(Links0, Oben, PanelBreite, PanelHoehe);
    Rechts.Panel->setGeometry(Links0 + PanelBreite, Oben, PanelBreite, PanelHoehe);
    Links.Ueberschrift->setGeometry(Links0 + 32, Oben + 10, PanelBreite - 40, 20);
    Rechts.Ueberschrift->setGeometry(Links0 + PanelBreite + 32, Oben + 10, PanelBreite - 40, 20);
    const int TitelLinks = ZweiSeiten ? Knopfspalte : 8;
    LabelTitel->setGeometry(TitelLinks, 4, 600, 18);
    LabelZweck->setGeometry(TitelLinks, 22, 600, 18);
    BtnOK->setGeometry(8, Oben + 10, Knopfspalte - 16, 28);
    BtnAbbrechen->setGeometry(8, Oben + 44, Knopfspalte - 16, 28);
    BtnUmdrehen->setGeometry(8, Oben + 78, Knopfspalte - 16, 28);
    // Two panels share one button column, so it is subtracted once: 2 * 478 - 103 = 853.
    const int Breite = ZweiSeiten ? 2 * Breite1 - Knopfspalte : Breite1;
    setFixedSize(Breite, Oben + PanelHoehe + 8);
}

// Deletes the buttons of an earlier build, then adds the carriers in list order and
// "International" last. The click handler keeps a reference to S, so S has to live as long as its
// buttons; the members Links and Rechts do.
void TFAuswahlKurier::BaueSeite(TSeite &S, bool IstLinks, int Verfuegbar, int Vorgabe, bool International,
                                bool InternationalGewaehlt)
{
    qDeleteAll(S.Eintraege);
    S.Eintraege.clear();
    int Oben = IstLinks ? (FZweiSeiten ? 40 : 14) : (FEinzeln ? 38 : 66);
    const int Hoehe = 22;
    int Tab = 1;
    // Creates one button below the previous one: Oben is captured by reference and moves down 26
    // per entry. The property "Kurier" holds the value EintragGeklickt later reads back.
    auto Neu = [&](const QString &Text, int Wert) -> QAbstractButton * {
        QAbstractButton *B = FEinzeln ? static_cast<QAbstractButton *>(new QRadioButton(Text, S.Panel))
                                      : static_cast<QAbstractButton *>(new QCheckBox(Text, S.Panel));
        B->setProperty("Kurier", Wert);
        B->setGeometry(32, Oben, 281, Hoehe);
        Oben += 26;
        S.Eintraege << B;
        connect(B, &QAbstractButton::clicked, this, [this, &S, B] { EintragGeklickt(S, B); });
        return B;
    };
    for (const KurierRec &K : KurierListe) {
        // Each KuNr is tested as a bit of the mask. A one-sided window leaves out carriers that
        // are not in it; a two-sided one lists them too, with grey text and no carrier colour.
        const bool Verfuegbar_ = (K.KuNr & Verfuegbar) != 0;
        if (!FZweiSeiten && !Verfuegbar_)
            continue;
        // The try stands inside the loop so that an error with one carrier is reported and the
        // others still get their entries. The zone is fetched before the button is made, so a
        // failed lookup leaves no half-labelled entry.
        try {
            QString Text = K.Name;
            if (FMitZonen) {
                QString Zone;
                DM->GetVorgangZone(K.KuNr, FVorgang, Zone, !IstLinks);
                Text += " (" + Zone + ")";
            }
            QAbstractButton *B = Neu(Text, K.KuNr);
            B->setProperty("Tab", Tab++);
            if (Verfuegbar_)
                Faerbe(B, AusTColor(K.Farbe), K.SchriftWeiss ? Qt::white : Qt::black, true);
            else
                Faerbe(B, QColor(), Grau, false);
            B->setChecked((K.KuNr & Vorgabe) != 0);
        } catch (const EDatabaseError &e) {
            ShowMessageBox("Fehler beim Aufbau der Kurierauswahl:\r\n" + e.Message(), mtError, mbCancel);
        } catch (const std::exception &e) {
            ShowMessageBox("Fehler beim Aufbau der Kurierauswahl:\r\n" + QString::fromUtf8(e.what()), mtError,
                           mbCancel);
        }
    }
    // setChecked does not send clicked, so EintragGeklickt has not run for the preselected entries
    // and the starting state is set here directly.
    S.Maske = Vorgabe;
    S.International = false;
    if (International) {
        QAbstractButton *B = Neu("International", KurierInternational);
        B->setProperty("Tab", 99);
        if (InternationalGewaehlt) {
            Faerbe(B, Grau, Qt::black, true);
            B->setChecked(true);
            S.International = true;
            // With radio buttons "International" excludes a carrier, so the mask is emptied. With
            // check boxes both can be set at once.
            if (FEinzeln)
                S.Maske = 0;
        }
    }
    // tab order: the list order, "International" last
    for (int i = 1; i < S.Eintraege.size(); ++i)
        QWidget::setTabOrder(S.Eintraege[i - 1], S.Eintraege[i]);
    // radio buttons of one side form one group
    for (QAbstractButton *B : S.Eintraege)
        B->setAutoExclusive(FEinzeln);
}

// Carries one click into the state of its side. A radio button replaces the mask; a check box adds
// or removes its bit, so unchecking 4 in mask 5 leaves 1.
void TFAuswahlKurier::EintragGeklickt(TSeite &S, QAbstractButton *B)
{
    const int Wert = B->property("Kurier").toInt();
    if (FEinzeln) {
        if (Wert == KurierInternational) {
            S.Maske = 0;
            S.International = true;
        } else if (B->isChecked()) {
            S.Maske = Wert;
            S.International = false;
        }
    } else if (Wert == KurierInternational) {
        S.International = B->isChecked();
    } else if (B->isChecked()) {
        S.Maske |= Wert;
    } else {
        S.Maske &= ~Wert;
    }
}

// Inverts every check box, "International" included; radio buttons fail the cast and are skipped.
// setChecked sends no clicked signal, so the state is updated by hand. With carriers 1, 2 and 4
// and mask 1 the result is 6.
void TFAuswahlKurier::BtnUmdrehenClick()
{
    for (TSeite *S : {&Links, &Rechts})
        for (QAbstractButton *B : S->Eintraege)
            if (qobject_cast<QCheckBox *>(B)) {
                B->setChecked(!B->isChecked());
                EintragGeklickt(*S, B);
            }
}

void TFAuswahlKurier::showEvent(QShowEvent *Ev)
{
    QDialog::showEvent(Ev);
    // The starting focus is set on the first showing only, so a later show event does not move it.
    if (!FAktiviert) {
        FAktiviert = true;
        FormActivate();
    }
}

// Focuses the first checked entry on the left, or the first entry when the mask is 0, which
// includes "International" chosen alone.
void TFAuswahlKurier::FormActivate()
{
    if (Links.Eintraege.isEmpty())
        return;
    QAbstractButton *Ziel = Links.Eintraege.first();
    if (Links.Maske > 0)
        for (QAbstractButton *B : Links.Eintraege)
            if (B->isChecked()) {
                Ziel = B;
                break;
            }
    Ziel->setFocus();
}

// One side closes at once, even with nothing checked; the caller then gets mask 0. Two sides each
// need a carrier or "International".
void TFAuswahlKurier::BtnOKClick()
{
    if (!FZweiSeiten) {
        done(mrOk);
        return;
    }
    for (const TSeite *S : {&Links, &Rechts})
        if (S->Maske == 0 && !S->International) {
            ShowMessageBox(QString::fromUtf8("Sie müssen auf beiden Seiten einen Kurier auswählen !"), mtInformation,
                           mbOK);
            return;
        }
    // Equal masks close without a question, also 0 and 0 when both sides chose "International"
    // alone. Different masks need a yes; any other answer keeps the window open with its choices.
    if (Links.Maske == Rechts.Maske ||
        ShowMessageBox(QString::fromUtf8("Sind Sie sicher, dass Sie zwei verschiedene Kuriere\r\nmit einer Sendung "
                                         "beauftragen wollen ?"),
                       mtConfirmation, mbYes | mbNo | mbCancel) == mrYes)
        done(mrOk);
}

namespace {

int Zeige(TFAuswahlKurier &F)
{
    DialogSeam::DialogRecord Rec;
    Rec.kind = "TFAuswahlKurier";
    Rec.caption = F.windowTitle();
    Rec.text = F.LabelTitel->text() + "\n" + F.LabelZweck->text();
    Rec.buttons = {"&OK", "Abbrechen"};
    return DialogSeam::Exec(&F, Rec);
}

} // namespace

int SelectKuriere(bool International, int Vorgabe, int Verfuegbar, bool Einzeln, bool AbbrechenErlaubt,
                  const QString &Zweck, bool &InternationalGewaehlt)
{
    const int Anzahl = GetKurierAnzahl(Verfuegbar) + (International ? 1 : 0);
    // With nothing to offer, no window opens. Yes to the question gives KurierQov, any other
    // answer 0.
    if (Anzahl == 0)
        return ShowMessageBox(QString::fromUtf8("Für das gewünschte Ziel wurde kein Kurier hinterlegt !\r\nSoll ich "
                                                "als Vorgabe  nehmen ?"),
                              mtConfirmation, mbYes | mbNo | mbCancel) == mrYes
                   ? KurierQov
                   : 0;
    // A single possibility leaves nothing to choose: the mask goes back without a window, and
    // InternationalGewaehlt keeps its incoming value.
    if (Anzahl == 1)
        return Verfuegbar;
    TFAuswahlKurier F(QApplication::activeWindow());
    // Aufbau requires a consignment, but without zones its data are not read, so a cleared one is
    // enough.
    TVorgang Leer;
    DM->ClearTVorgang(Leer);
    F.Aufbau(Einzeln, false, false, Leer, Verfuegbar, Vorgabe, 0, 0, International, InternationalGewaehlt,
             AbbrechenErlaubt, Zweck);
    if (Zeige(F) != mrOk)
        return 0;
    // Set before the return below, because 0 alone is ambiguous: the flag tells a chosen
    // "International" from an empty choice. Cancelling leaves it unchanged.
    InternationalGewaehlt = F.Links.International;
    if (Einzeln && F.Links.International)
        return 0;
    return F.Links.Maske;
}

int SelectKurier(int Vorgabe, int Verfuegbar, bool Einzeln, bool AbbrechenErlaubt, const QString &Zweck)
{
    bool International = false;
    return SelectKuriere(false, Vorgabe, Verfuegbar, Einzeln, AbbrechenErlaubt, Zweck, International);
}

bool SelectAbholLieferKurier(int &AbholKurier, int AbholVerfuegbar, int AbholVorgabe, int &LieferKurier,
                             int LieferVerfuegbar, int LieferVorgabe, bool Mehrere, int, bool International,
                             const TVorgang &Vorgang, const QString &Zweck)
{
    // A side without a default takes over the other side's, unless "International" is offered.
    // Defaults 0 and 4 become 4 and 4, so plain OK assigns one carrier to both legs.
    if (AbholVorgabe <= 0 && !International && LieferVorgabe >= 0)
        AbholVorgabe = LieferVorgabe;
    if (LieferVorgabe <= 0 && !International && AbholVorgabe >= 0)
        LieferVorgabe = AbholVorgabe;
    // Starts checked on both sides, and only if neither leg has a carrier yet.
    const bool InternationalAn = International && AbholKurier == 0 && LieferKurier == 0;
    TFAuswahlKurier F(QApplication::activeWindow());
    F.Aufbau(!Mehrere, true, true, Vorgang, AbholVerfuegbar, AbholVorgabe, LieferVerfuegbar, LieferVorgabe,
             International, InternationalAn, false, Zweck);
    if (Zeige(F) != mrOk)
        return false;
    // Written after confirmation only, so false leaves the caller's values alone. "International"
    // wins over carriers checked beside it: their mask is dropped and the side returns 0.
    AbholKurier = F.Links.International ? 0 : F.Links.Maske;
    LieferKurier = F.Rechts.International ? 0 : F.Rechts.Maske;
    return true;
}
