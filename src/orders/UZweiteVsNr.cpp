/*
 * Asks the user for one consignment number and returns it checked, or an empty text. InputVsNr
 * builds the dialog for the mode, fills in the preset and runs it; OK closes it only when Pruefe
 * finds nothing wrong. The mode picks the texts, the colour and whether the number must still be
 * free. InputVsNr calls Pruefe once more after the dialog has ended, so both places share one
 * rule.
 */
#include "orders/UZweiteVsNr.h"

#include "base/Farben.h"
#include "base/Msgdlg.h"
#include "base/Panel.h"
#include "data/Globals.h"
#include "data/SqlAdapt.h"
#include "data/TDM.h"
#include "platform/controls/EntryController.h"
#include "platform/dialogs/DialogSeam.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

struct TModusTexte {
    const char *Caption, *Panel, *Label1, *Label2;
    bool NeueNummer; // the number must be free
};

// Modes 0 to 2 ask for a new number; every other value, 4 included, gets the search texts and may
// name an order that exists.
TModusTexte Texte(int Modus)
{
    switch (Modus) {
    case 0: return {"Versandnummer für Pickup", "Versandnummer", "Geben Sie die neue Nummer für", "den Pickup-Auftrag an:", true};
    case 1: return {"Versandnummer für Austausch", "2. Versandnummer", "Geben Sie die neue Nummer für", "den Austauschauftrag an:", true};
    case 2: return {"Versandnummer für Kopie", "Versandnummer", "Geben Sie die neue Nummer für", "die Auftragskopie an:", true};
    default: return {"Suche Auftrag", "Versandnummer", "Welchen Auftrag", "möchten Sie bearbeiten:", false};
    }
}

} // namespace

TFZweiteVsNr::TFZweiteVsNr(int Modus, QWidget *Owner) : QDialog(Owner), FModus(Modus)
{
    const TModusTexte T = Texte(Modus);
    setObjectName(QStringLiteral("FZweiteVsNr"));
    setWindowTitle(QString::fromUtf8(T.Caption));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    Panel1 = new TPanel(QString::fromUtf8(T.Panel), this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setMinimumHeight(32);
    QFont Gross = Panel1->CaptionLabel->font();
    Gross.setPointSize(12);
    Gross.setBold(true);
    Panel1->CaptionLabel->setFont(Gross);
    PanelSeite = new TPanel(QString(), this);
    PanelSeite->setObjectName(QStringLiteral("PanelSeite"));
    PanelSeite->setFixedWidth(16);
    // Only mode 4 turns black; another value that gets the search texts keeps maroon.
    const QColor Farbe = Modus == 4 ? Farben::Schwarz : Farben::Maroon;
    for (TPanel *P : {Panel1, PanelSeite}) {
        P->SetFarbe(Farbe);
        P->SetSchriftFarbe(Farben::Weiss);
    }

    Label1 = new QLabel(QString::fromUtf8(T.Label1), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2 = new QLabel(QString::fromUtf8(T.Label2), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    EditVsNr = new QLineEdit(this);
    EditVsNr->setObjectName(QStringLiteral("EditVsNr"));
    EditVsNr->setMaxLength(20);
    // Wide enough for 16 zeros plus a margin; longer input, up to the limit of 20, scrolls.
    EditVsNr->setMinimumWidth(EditVsNr->fontMetrics().horizontalAdvance(QStringLiteral("0000000000000000")) + 12);
    // textEdited is sent for the user's typing but not for setText, so the change to upper case
    // does not call itself. setText puts the cursor at the end; restoring it lets the user edit in
    // the middle of the number.
    connect(EditVsNr, &QLineEdit::textEdited, this, [this](const QString &Text) {
        const int Pos = EditVsNr->cursorPosition();
        EditVsNr->setText(Text.toUpper());
        EditVsNr->setCursorPosition(Pos);
    });
    BtnOK = new QPushButton(QStringLiteral("OK"), this);
    BtnOK->setObjectName(QStringLiteral("BtnOK"));
    BtnAbbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    BtnAbbrechen->setObjectName(QStringLiteral("BtnAbbrechen"));
    for (QPushButton *B : {BtnOK, BtnAbbrechen})
        B->setAutoDefault(false);

    auto *Felder = new QVBoxLayout;
    Felder->addWidget(Label1);
    Felder->addWidget(Label2);
    Felder->addWidget(EditVsNr);
    auto *Knoepfe = new QHBoxLayout;
    Knoepfe->addStretch();
    Knoepfe->addWidget(BtnOK);
    Knoepfe->addWidget(BtnAbbrechen);
    Felder->addSpacing(6);
    Felder->addLayout(Knoepfe);
    auto *Mitte = new QHBoxLayout;
    Mitte->addWidget(PanelSeite);
    Mitte->addLayout(Felder, 1);
    auto *Haupt = new QVBoxLayout(this);
    Haupt->addWidget(Panel1);
    Haupt->addLayout(Mitte);

    Controller = new TEntryController(this);
    Controller->SetAbbrechenButton(BtnAbbrechen);
    connect(BtnOK, &QPushButton::clicked, this, &TFZweiteVsNr::BtnOKClick);
    connect(BtnAbbrechen, &QPushButton::clicked, this, [this] { done(mrCancel); });
    ScaleFormToScreen(this);
}

// Checks the form first and asks the database last, and only in the modes for a new number. In
// search mode a well-formed number is accepted even when no order has it, so the caller has to
// deal with that case.
QString TFZweiteVsNr::Pruefe(const QString &Nr) const
{
    const QString Ungueltig = QString::fromUtf8("Die Versandschein-Nummer ist ungültig !");
    // Numbers beginning with 4000 stand or fall by CheckAuftrNrPruefziffer; the length of 12 is
    // demanded here only of the others, together with IstAuftrNr.
    if (Nr.startsWith(QLatin1String("4000"))) {
        if (!CheckAuftrNrPruefziffer(Nr))
            return Ungueltig;
    } else if (!IstAuftrNr(Nr) || Nr.size() != VsNrLaenge) {
        return Ungueltig;
    }
    if (Texte(FModus).NeueNummer && DM->ExistsVorgang(Nr))
        return QStringLiteral("Diese Versandschein-Nummer ist bereits vergeben !");
    return QString();
}

void TFZweiteVsNr::BtnOKClick()
{
    const QString Fehler = Pruefe(EditVsNr->text());
    if (Fehler.isEmpty()) {
        done(mrOk);
        return;
    }
    ShowMessageBox(Fehler, mtError, mbCancel, 0);
    EditVsNr->setFocus();
}

// An empty result covers both Cancel and a number refused by the second check, which shows no
// message. After OK a new number is looked up in the database again, so one taken in the meantime
// is still refused.
QString InputVsNr(int Modus, const QString &Vorgabe)
{
    TFZweiteVsNr F(Modus, QApplication::activeWindow());
    if (!Vorgabe.isEmpty()) {
        F.EditVsNr->setText(Vorgabe);
        F.EditVsNr->selectAll();
    }
    F.EditVsNr->setFocus();
    DialogSeam::DialogRecord Rec;
    Rec.kind = QStringLiteral("TFZweiteVsNr");
    Rec.caption = F.windowTitle();
    Rec.text = F.Label1->text() + QLatin1Char('\n') + F.Label2->text();
    Rec.buttons = {QStringLiteral("OK"), QStringLiteral("Abbrechen")};
    // an unchecked number never leaves, however the window was closed
    if (DialogSeam::Exec(&F, Rec) != mrOk || !F.Pruefe(F.EditVsNr->text()).isEmpty())
        return QString();
    return F.EditVsNr->text();
}
