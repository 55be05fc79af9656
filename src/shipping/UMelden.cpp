// The daily export window: its rows, the date range, the export dispatcher,
// printing and the small buttons of a row. The check is in UMeldenPruefung.cpp.

#include "shipping/UMelden.h"

#include "base/Dialoge.h"
#include "base/Msgdlg.h"
#include "base/NV_Datum.h"
#include "base/NichtVerfuegbar.h"
#include "base/UKalend.h"
#include "base/UMsgForm.h"
#include "data/Globals.h"
#include "data/QovDivTexte.h"
#include "data/SettingsTabelle.h"
#include "data/TDM.h"
#include "platform/controls/EntryController.h"
#include "platform/dialogs/DialogSeam.h"
#include "platform/report/QuickRep.h"
#include "platform/sys/Folders.h"
#include "platform/sys/Process.h"
#include "records/Kuriere.h"
#include "records/UProdukt.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

// Both hooks are empty until other code assigns them. The callers below test them first and tell
// the user that the function is not available.
TMeldungDatentransfer MeldungDatentransfer;
TUebergabelisteDruck UebergabelisteDruck;

// ---- lamp ----

TShape::TShape(QWidget *Parent) : QFrame(Parent)
{
    setFixedSize(18, 18);
    // A new lamp has the window's own colour and so looks unlit. ResetAnzeige goes back to the
    // same colour.
    FFarbe = palette().color(QPalette::Window);
}

void TShape::SetFarbe(const QColor &Farbe)
{
    FFarbe = Farbe;
    // update only queues the repaint. During an export the new colour therefore appears when
    // ZeigeStatus or Schritt lets the events run.
    update();
}

void TShape::paintEvent(QPaintEvent *)
{
    QPainter P(this);
    P.setRenderHint(QPainter::Antialiasing);
    P.setPen(QPen(Qt::darkGray, 1));
    P.setBrush(FFarbe);
    // The 18 by 18 square shrinks to 15 by 15 starting at 1,1, which keeps the one-pixel outline
    // inside the widget on all sides.
    P.drawEllipse(rect().adjusted(1, 1, -2, -2));
}

// ---- window ----

namespace {

QString DatumText(const QDate &D) { return D.toString(QStringLiteral("dd.MM.yyyy")); }
// The counterpart of DatumText. Text that does not fit the format gives an invalid date, not an
// error, so the caller has to test isValid where that matters.
QDate DatumAus(const QString &Text) { return QDate::fromString(Text.trimmed(), QStringLiteral("dd.MM.yyyy")); }

QLabel *Kopf(const QString &Text, QWidget *Parent)
{
    auto *L = new QLabel(Text, Parent);
    QFont f = L->font();
    f.setBold(true);
    L->setFont(f);
    L->setAlignment(Qt::AlignCenter);
    L->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    return L;
}

} // namespace

TFMeldung::TFMeldung(QWidget *Owner) : QDialog(Owner)
{
    setObjectName(QStringLiteral("FMeldung"));
    setWindowTitle(QStringLiteral("Exportdateien"));
    FormCreate();
}

TFMeldung::~TFMeldung()
{
    // FormClose has no guard of its own. The flag keeps the cleanup from running twice after
    // ShowMeldung has already called it.
    if (!FGeschlossen)
        FormClose();
}

// Carriers come first, at their place in KurierListe, and the negative category tags follow. With
// 10 carriers, tag -1 gives row 10 and tag -5 gives row 14. A carrier that is not found may give a
// negative index, which FormCreate and ExportDispatcher test for.
int TFMeldung::BereichIndex(int Tag) const
{
    if (Tag < 0)
        return KurierAnzahl - Tag - 1;
    return GetKurierIndex(Tag);
}

// The exact inverse of BereichIndex: with 10 carriers, row 10 gives 10 - 10 - 1 = -1 and row 14
// gives -5. Both formulas must be changed together, since buttons keep the tag and the rows are
// found by index.
int TFMeldung::BereichTag(int Index) const
{
    if (Index < KurierAnzahl)
        return KurierListe.at(Index).KuNr;
    return KurierAnzahl - Index - 1;
}

QString TFMeldung::BereichName(int Index) const
{
    const int Tag = BereichTag(Index);
    switch (Tag) {
    case TagInternational: return QStringLiteral("International");
    case TagEigenesGebiet: return QStringLiteral("Eigenes Gebiet");
    case TagAbholung: return QStringLiteral("Abholung / Weiterleitung");
    case TagOhneKurier: return QStringLiteral("Ohne Kurierzuweisung");
    case TagRetouren: return QStringLiteral("Retouren");
    default: return Tag == KurierQov ? QStringLiteral("HUB") : GetKurierName(Tag, true);
    }
}

void TFMeldung::FormCreate()
{
    // The progress window belongs to this method and disappears when the method ends, on whichever
    // way it is left.
    std::unique_ptr<TMsgForm> Fortschritt(ShowMsgForm(
        QStringLiteral("Starte Export..."),
        {QStringLiteral("Das Fenster 'Exportdateien' wird geöffnet"), QStringLiteral("Einen Moment Geduld bitte...")},
        0, 4));
    Fortschritt->SetStatus(QStringLiteral("Erstelle Panels..."));

    auto *Haupt = new QVBoxLayout(this);
    PanelTitel = new QLabel(this);
    PanelTitel->setObjectName(QStringLiteral("PanelTitel"));
    PanelTitel->setAlignment(Qt::AlignCenter);
    QFont tf = PanelTitel->font();
    tf.setPointSize(tf.pointSize() + 4);
    tf.setBold(true);
    PanelTitel->setFont(tf);
    PanelTitel->setFrameShape(QFrame::Panel);
    PanelTitel->setFrameShadow(QFrame::Raised);
    PanelTitel->setMinimumHeight(36);
    Haupt->addWidget(PanelTitel);

    auto *PanelKuriere = new QFrame(this);
    PanelKuriere->setObjectName(QStringLiteral("PanelKuriere"));
    PanelKuriere->setFrameShape(QFrame::StyledPanel);
    auto *Raster = new QGridLayout(PanelKuriere);
    Raster->setHorizontalSpacing(8);
    // Spalte is the grid column and Breite the number of columns covered. "Vorhanden" starts at 3
    // and covers 3 and 4, because ErstelleZeile puts consignments and parcels side by side there.
    // The columns must match those used in ErstelleZeile.
    const struct {
        const char *Text;
        int Spalte, Breite;
    } Koepfe[] = {{"Bereich", 0, 1}, {"Kg", 1, 1},      {"Prüfen", 2, 1},  {"Vorhanden", 3, 2},
                  {"Geprüft", 5, 2}, {"Prüfung", 7, 1}, {"Bericht", 8, 1}, {"Export", 9, 2}};
    for (const auto &k : Koepfe)
        Raster->addWidget(Kopf(QString::fromUtf8(k.Text), PanelKuriere), 0, k.Spalte, 1, k.Breite);
    Haupt->addWidget(PanelKuriere, 1);

    Fortschritt->StepIt();
    Fortschritt->SetStatus(QStringLiteral("Erstelle Tabellen..."));
    // The five extra rows are the categories. BereichTag gives them the tags -1 to -5.
    const int Anzahl = KurierAnzahl + 5;
    Bereiche.resize(size_t(Anzahl));
    for (int i = 0; i < Anzahl; ++i) {
        // The tag has to be set before ErstelleZeile, which takes the name, the button tags and
        // the special cases of the row from it.
        Bereiche[size_t(i)].Tag = BereichTag(i);
        Bereiche[size_t(i)].Query = std::make_unique<TQuery>(QStringLiteral("QueryBereich%1").arg(i));
        // the window's queries work on the station database
        if (DM)
            Bereiche[size_t(i)].Query->SetDatabaseName(DM->DatabaseTWName);
        // Grid row 0 holds the headings, so the area with index 0 stands in grid row 1.
        ErstelleZeile(Raster, i + 1, i);
        // the category rows share the panel's height
        if (Bereiche[size_t(i)].Tag != TagOhneKurier)
            Raster->setRowStretch(i + 1, 1);
    }
    if (DM) {
        QueryScan.SetDatabaseName(DM->DatabaseTWName);
        QueryAbhol.SetDatabaseName(DM->DatabaseTWName);
    }

    Fortschritt->StepIt();
    Fortschritt->SetStatus(QStringLiteral("Initialisiere..."));
    auto *Unten = new QHBoxLayout();
    laStatus = new QLabel(this);
    laStatus->setObjectName(QStringLiteral("laStatus"));
    laStatus->setMinimumWidth(260);
    ProgressBar = new QProgressBar(this);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->setRange(0, 100);
    Unten->addWidget(laStatus, 1);
    Unten->addWidget(ProgressBar, 1);
    Haupt->addLayout(Unten);

    auto *Knoepfe = new QHBoxLayout();
    EditVon = new QLineEdit(this);
    EditVon->setObjectName(QStringLiteral("EditVon"));
    EditBis = new QLineEdit(this);
    EditBis->setObjectName(QStringLiteral("EditBis"));
    // The fields cannot be typed into. Their text comes from the date picker, which the event
    // filter opens when a field gets the focus.
    for (QLineEdit *E : {EditVon, EditBis}) {
        E->setReadOnly(true);
        E->setMaximumWidth(110);
        E->installEventFilter(this);
    }
    BtnVon = new QToolButton(this);
    BtnVon->setObjectName(QStringLiteral("BtnVon"));
    BtnBis = new QToolButton(this);
    BtnBis->setObjectName(QStringLiteral("BtnBis"));
    for (QToolButton *B : {BtnVon, BtnBis}) {
        B->setText(QStringLiteral("..."));
        B->setToolTip(QStringLiteral("Kalender"));
    }
    BtnPruefen = new QPushButton(QStringLiteral("&Prüfen"), this);
    BtnPruefen->setObjectName(QStringLiteral("BtnPruefen"));
    BtnEnde = new QPushButton(QStringLiteral("&Ende"), this);
    BtnEnde->setObjectName(QStringLiteral("BtnEnde"));
    Knoepfe->addWidget(EditVon);
    Knoepfe->addWidget(BtnVon);
    Knoepfe->addWidget(new QLabel(QStringLiteral("bis"), this));
    Knoepfe->addWidget(EditBis);
    Knoepfe->addWidget(BtnBis);
    Knoepfe->addStretch(1);
    Knoepfe->addWidget(BtnPruefen);
    Knoepfe->addWidget(BtnEnde);
    Haupt->addLayout(Knoepfe);

    connect(BtnPruefen, &QPushButton::clicked, this, [this] { BtnPruefenClick(); });
    // reject leads to done, so the end button also asks FormCloseQuery and cannot close the window
    // in the middle of a run.
    connect(BtnEnde, &QPushButton::clicked, this, &QDialog::reject);
    connect(BtnVon, &QToolButton::clicked, this, [this] { WaehleDatum(EditVon, true); });
    connect(BtnBis, &QToolButton::clicked, this, [this] { WaehleDatum(EditBis, false); });
    FTasten = new TEntryController(this);
    FTasten->SetAbbrechenButton(BtnEnde);

    Fortschritt->StepIt();
    Fortschritt->SetStatus(QStringLiteral("Mmmhhh..."));
    Laeuft = false;
    // Through these two functions the export moves the progress bar and can ask whether it should
    // go on. Clearing Laeuft is how a cancel by the user reaches it.
    Export.Schritt = [this] { Schritt(); };
    Export.Laeuft = [this] { return Laeuft; };
    // ResetAnzeige also clears laStatus and hides ProgressBar, so it can run only after both have
    // been created.
    for (int i = 0; i < Anzahl; ++i)
        ResetAnzeige(i);
    // the hub row exports only where the sub-database may send to the hub
    if (BereichIndex(KurierQov) >= 0)
        Bereich(KurierQov).BtnExport->setVisible(SubPlzIndexGueltig);
    // This comes after the rows are built, because setting the range writes the SQL of all the
    // queries and reads CBAlle, which ErstelleZeile creates.
    SetzeZeitraum(Heute(), Heute());
    ScaleFormToScreen(this);
    resize(qMax(width(), 900), qMax(height(), 520));
}

// Builds the widgets of one area and connects its buttons. Bereiche must already have its full
// size and the tag of this entry must be set.
void TFMeldung::ErstelleZeile(QGridLayout *Raster, int Zeile, int Index)
{
    TBereich &B = Bereiche[size_t(Index)];
    const int T = B.Tag;
    QWidget *P = Raster->parentWidget();
    const auto Zahlenfeld = [P](const QString &Name) {
        auto *L = new QLabel(P);
        L->setObjectName(Name);
        L->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        L->setMinimumWidth(70);
        return L;
    };
    B.laName = new QLabel(BereichName(Index), P);
    B.laName->setObjectName(QStringLiteral("laName%1").arg(Index));
    B.laName->setProperty("Tag", T + 900);
    QFont f = B.laName->font();
    f.setBold(true);
    B.laName->setFont(f);
    B.laName->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    B.laSendungen = Zahlenfeld(QStringLiteral("laSendungen%1").arg(Index));
    B.laPakete = Zahlenfeld(QStringLiteral("laPakete%1").arg(Index));
    B.laSendungenOK = Zahlenfeld(QStringLiteral("laSendungenOK%1").arg(Index));
    B.laPaketeOK = Zahlenfeld(QStringLiteral("laPaketeOK%1").arg(Index));
    B.BtnKg = new QToolButton(P);
    B.BtnKg->setObjectName(QStringLiteral("BtnKg%1").arg(Index));
    B.BtnKg->setText(QStringLiteral("kg"));
    B.BtnKg->setToolTip(QStringLiteral("Gesamtgewicht"));
    B.BtnGo = new QToolButton(P);
    B.BtnGo->setObjectName(QStringLiteral("BtnGo%1").arg(Index));
    B.BtnGo->setCheckable(true);
    B.BtnGo->setChecked(true);
    B.BtnGo->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
    B.BtnGo->setToolTip(QStringLiteral("Prüfen"));
    B.ShapePruef = new TShape(P);
    B.ShapePruef->setObjectName(QStringLiteral("ShapePruef%1").arg(Index));
    B.BtnDruck = new QPushButton(QStringLiteral("Drucken"), P);
    B.BtnDruck->setObjectName(QStringLiteral("BtnDruck%1").arg(Index));
    B.BtnExport = new QPushButton(QStringLiteral("Export"), P);
    B.BtnExport->setObjectName(QStringLiteral("BtnExport%1").arg(Index));
    B.ShapeExport = new TShape(P);
    B.ShapeExport->setObjectName(QStringLiteral("ShapeExport%1").arg(Index));
    // the returns row's export button and lamp carry the category tag itself
    const int ExportTag = T == TagRetouren ? TagRetouren : T + 100;
    // ExportDispatcher takes the 100 off again: tag 12 travels as 112 and tag -1 as 99. The
    // returns tag travels unchanged and is recognised before the subtraction.
    B.BtnExport->setProperty("Tag", ExportTag);
    B.BtnDruck->setProperty("Tag", T);

    Raster->addWidget(B.laName, Zeile, 0);
    auto *KgZelle = new QHBoxLayout();
    KgZelle->setContentsMargins(0, 0, 0, 0);
    // The test for T > 0 keeps the box out of a category row should KurierKEP hold no positive
    // carrier number.
    if (T == KurierKEP && T > 0) {
        CBKepAlle = new QCheckBox(QStringLiteral("Alles"), P);
        CBKepAlle->setObjectName(QStringLiteral("CBKepAlle"));
        KgZelle->addWidget(CBKepAlle);
    }
    KgZelle->addWidget(B.BtnKg);
    Raster->addLayout(KgZelle, Zeile, 1);
    Raster->addWidget(B.BtnGo, Zeile, 2, Qt::AlignCenter);
    Raster->addWidget(B.laSendungen, Zeile, 3);
    Raster->addWidget(B.laPakete, Zeile, 4);
    Raster->addWidget(B.laSendungenOK, Zeile, 5);
    Raster->addWidget(B.laPaketeOK, Zeile, 6);
    Raster->addWidget(B.ShapePruef, Zeile, 7, Qt::AlignCenter);
    Raster->addWidget(B.BtnDruck, Zeile, 8);
    Raster->addWidget(B.BtnExport, Zeile, 9);
    Raster->addWidget(B.ShapeExport, Zeile, 10, Qt::AlignCenter);
    // CBAlle exists in the returns row alone. BaueRetourenSql reads it without a null test and so
    // relies on this row having been built.
    if (T == TagRetouren) {
        CBAlle = new QCheckBox(QStringLiteral("Alle"), P);
        CBAlle->setObjectName(QStringLiteral("CBAlle"));
        Raster->addWidget(CBAlle, Zeile, 11);
        connect(CBAlle, &QCheckBox::clicked, this, [this] { CBAlleClick(); });
    }
    // The row is built in full and then hidden. This keeps the index arithmetic of BereichIndex
    // intact, and loops such as ResetAnzeige need no special case for missing widgets.
    if (T == TagOhneKurier) {
        for (QWidget *W : {static_cast<QWidget *>(B.laName), static_cast<QWidget *>(B.laSendungen),
                           static_cast<QWidget *>(B.laPakete), static_cast<QWidget *>(B.laSendungenOK),
                           static_cast<QWidget *>(B.laPaketeOK), static_cast<QWidget *>(B.BtnKg),
                           static_cast<QWidget *>(B.BtnGo), static_cast<QWidget *>(B.ShapePruef),
                           static_cast<QWidget *>(B.BtnDruck), static_cast<QWidget *>(B.BtnExport),
                           static_cast<QWidget *>(B.ShapeExport)})
            W->hide();
    }
    // The handlers capture the tag by value and look the row up at the click, so they hold no
    // reference into Bereiche.
    connect(B.BtnKg, &QToolButton::clicked, this, [this, T] { BtnKgClick(T); });
    connect(B.BtnGo, &QToolButton::clicked, this, [this] { BtnGoClick(); });
    connect(B.BtnDruck, &QPushButton::clicked, this, [this, T] { BtnDruckClick(T); });
    connect(B.BtnExport, &QPushButton::clicked, this, [this, ExportTag] { ExportDispatcher(ExportTag); });
}

void TFMeldung::ResetAnzeige(int Index)
{
    TBereich &B = Bereiche[size_t(Index)];
    for (QLabel *L : {B.laSendungen, B.laPakete, B.laSendungenOK, B.laPaketeOK})
        L->clear();
    const QColor Fenster = palette().color(QPalette::Window);
    // Taking the lamp off Lime is what blocks an export after a reset. The counters alone would
    // not, since 0 parcels found and 0 parcels checked count as equal in ExportDispatcher.
    B.ShapePruef->SetFarbe(Fenster);
    B.ShapeExport->SetFarbe(Fenster);
    B.BtnDruck->setEnabled(false);
    B.BtnExport->setEnabled(false);
    B.Sendungen = B.Pakete = B.SendungenOK = B.PaketeOK = 0;
    laStatus->clear();
    ProgressBar->hide();
}

void TFMeldung::ResetAlle()
{
    for (int i = 0; i < BereichAnzahl(); ++i)
        ResetAnzeige(i);
}

// The one place where the range is set. The members, the export's own end date, the two fields,
// the title and the queries change together here.
void TFMeldung::SetzeZeitraum(const QDate &Von, const QDate &Bis)
{
    VonDatum = Von;
    BisDatum = Bis;
    Export.BisDatum = Bis;
    EditVon->setText(DatumText(Von));
    EditBis->setText(DatumText(Bis));
    PanelTitel->setText(Von == Bis ? "Export - " + DatumText(Bis)
                                   : "Export - " + DatumText(Von) + " bis " + DatumText(Bis));
    // The range is part of the queries, so they are rebuilt after VonDatum and BisDatum have their
    // new values.
    BaueBereichSql();
}

void TFMeldung::BaueBereichSql()
{
    // Without the data module the window can still be built. Its queries then stay without SQL.
    if (!DM)
        return;
    for (int i = 0; i < BereichAnzahl(); ++i) {
        TBereich &B = Bereiche[size_t(i)];
        // The returns query depends on CBAlle as well as on the range. It has its own method so
        // that CBAlleClick can rebuild it alone.
        if (B.Tag == TagRetouren)
            BaueRetourenSql();
        else
            DM->SetzeMeldungBereichSql(*B.Query, B.Tag, VonDatum, BisDatum);
    }
}

void TFMeldung::BaueRetourenSql()
{
    if (DM)
        DM->SetzeMeldungRetourenSql(*Bereich(TagRetouren).Query, VonDatum, BisDatum, CBAlle->isChecked());
}

void TFMeldung::WaehleDatum(QLineEdit *Feld, bool IstVon)
{
    if (!FKalend)
        FKalend = new TFKalend(nullptr); // kept for the run, as the start makes it
    QDate D = DatumAus(Feld->text());
    // An empty or unreadable field starts the calendar at today.
    if (!D.isValid())
        D = Heute();
    FKalend->SetCalendarDate(D);
    if (FKalend->ShowModal() == mrOk && FKalend->Datum.isValid()) {
        const QDate Neu = FKalend->Datum.date();
        // Today is still allowed. With a later date neither the fields nor the results of the last
        // check are touched.
        if (Neu > Heute()) {
            ShowMessageBox(QStringLiteral("Sie können keinen Termin in der Zukunft eingeben !"), mtInformation, mbOK);
        } else {
            Feld->setText(DatumText(Neu));
            QDate Von = DatumAus(EditVon->text()), Bis = DatumAus(EditBis->text());
            // The date just picked wins and the other end is moved onto it. A start picked three
            // days after the end moves the end by three days, so both are the same day.
            if (Von > Bis) {
                if (IstVon) {
                    ShowMessageBox(QStringLiteral("Bis-Datum wird korrigiert !"), mtInformation, mbOK);
                    Bis = Von;
                } else {
                    ShowMessageBox(QStringLiteral("Von-Datum wird korrigiert !"), mtInformation, mbOK);
                    Von = Bis;
                }
            }
            // Counts, lamps and enabled buttons belong to the old range. Clearing them forces a
            // new check before anything can be printed or exported.
            ResetAlle();
            SetzeZeitraum(Von, Bis);
        }
    }
    BtnPruefen->setFocus();
}

bool TFMeldung::eventFilter(QObject *Obj, QEvent *E)
{
    // entering a date field by the keyboard or the mouse opens the date picker
    if ((Obj == EditVon || Obj == EditBis) && E->type() == QEvent::FocusIn) {
        const auto Grund = static_cast<QFocusEvent *>(E)->reason();
        // Focus that comes back because the window is activated again has a different reason and
        // is left out. Otherwise closing the picker could open it again at once.
        if (Grund == Qt::TabFocusReason || Grund == Qt::BacktabFocusReason || Grund == Qt::MouseFocusReason) {
            QLineEdit *Feld = static_cast<QLineEdit *>(Obj);
            // The picker is modal, so the call is queued and runs after the focus change has been
            // fully handled, not in the middle of it.
            QMetaObject::invokeMethod(
                this, [this, Feld] { WaehleDatum(Feld, Feld == EditVon); }, Qt::QueuedConnection);
        }
    }
    return QDialog::eventFilter(Obj, E);
}

void TFMeldung::ZeigeStatus(const QString &Text, int Maximum)
{
    laStatus->setText(Text);
    // A range from 0 to 0 would turn the bar into a busy display, so an export of no rows still
    // gets a maximum of 1.
    ProgressBar->setRange(0, qMax(Maximum, 1));
    ProgressBar->setValue(0);
    ProgressBar->show();
    AppProcessMessages();
}

void TFMeldung::VerbergeFortschritt() { ProgressBar->hide(); }

void TFMeldung::Schritt()
{
    // More steps than announced leave the bar full. A maximum that is too small does no harm.
    if (ProgressBar->value() < ProgressBar->maximum())
        ProgressBar->setValue(ProgressBar->value() + 1);
    // The events run here so that the window repaints and a click on the end button is noticed
    // while the work goes on. Handlers can therefore run in the middle of an export.
    AppProcessMessages();
}

// ---- export ----

void TFMeldung::ExportDispatcher(int ButtonTag)
{
    // While this is set, FormCloseQuery keeps the window open. The returns below clear it again,
    // and a new early return has to do the same.
    Laeuft = true;
    // A value left over from an earlier hub export would bring up the question about sending
    // although this run wrote no file.
    ExpDateiDa = false;
    Export.ExportierteSendungen = Export.ExportiertePakete = 0;
    const bool IstRetouren = ButtonTag == TagRetouren;
    const int Tag = IstRetouren ? TagRetouren : ButtonTag - 100;
    const int Index = BereichIndex(Tag);
    if (Index < 0 || Index >= BereichAnzahl()) {
        Laeuft = false;
        return;
    }
    TBereich &B = Bereiche[size_t(Index)];
    const QString Name = IstRetouren ? QStringLiteral("Retouren") : B.laName->text();
    B.ShapeExport->SetFarbe(Lampe::Gelb);

    // The check must have turned the lamp to Lime, the row must be ticked and its query must be
    // open with rows. An ordinary row also needs all its parcels checked, 10 of 10, while for
    // returns 1 of 10 is enough.
    const bool Erlaubt = B.ShapePruef->Farbe() == Lampe::Lime && B.BtnGo->isChecked() && B.Query->Active() &&
                         !B.Query->IsEmpty() && (IstRetouren ? B.PaketeOK > 0 : B.Pakete == B.PaketeOK);
    if (!Erlaubt) {
        // Silver means that the export was not allowed to start, whereas red further down means
        // that it started and failed.
        B.ShapeExport->SetFarbe(Lampe::Silber);
        Laeuft = false;
        return;
    }
    ZeigeStatus("Export nach " + Name + "...", B.Sendungen);

    const auto OhneRoutine = [](const QString &Kurier) {
        ShowMessageBox("Sorry, aber hier fehlt noch die ExportRoutine für:\r\nKurier: " + Kurier, mtError, mbOK);
        return false;
    };
    bool Ok = false;
    if (DM->NCLAktiv) {
        // with "/NCL" every button writes the NCL files of its category
        Ok = ExportNcl(*B.Query);
    } else if (Tag == KurierQov) {
        if (IstStation330OderTest(EigeneStatNr))
            WriteProtokoll("Exportschalter betätigt von " + AktMaName);
        BereiteTagesabschlussVor();
        // ExpDateiDa is filled through the reference. The export can succeed without setting it,
        // and then the question about sending is left out.
        Ok = ExportHub(*B.Query, ExpDateiDa);
    } else if (IstRetouren) {
        Ok = ExportRetouren(0, *B.Query);
    } else if (Tag > 0 && (Tag == KurierHsp || Tag == KurierETL || Tag == KurierNCL || Tag == KurierKEP ||
                           Tag == KurierTrans || Tag == KurierILO || Tag == KurierDeKu || Tag == KurierUPS)) {
        Ok = ExportPartner(Tag, *B.Query, Name);
    } else {
        // Carriers without a branch above and categories such as International end up here. The
        // message counts as a failed export, so the lamp turns red.
        Ok = OhneRoutine(Name);
    }
    B.ShapeExport->SetFarbe(Ok ? Lampe::Lime : Lampe::Rot);
    // Laeuft was set at the start, so if it is clear here the user confirmed the cancel while
    // events were being processed.
    if (!Laeuft) {
        laStatus->setText(QStringLiteral("ABBRUCH"));
    } else {
        VerbergeFortschritt();
        laStatus->setText("Exportiert nach " + Name + ": " + QString::number(Export.ExportierteSendungen) + " / " +
                          QString::number(Export.ExportiertePakete));
    }
    // The run counts as over before the questions below are put, so closing the window no longer
    // brings up the cancel question.
    Laeuft = false;
    if (!Ok)
        return;
    if ((Tag == KurierQov && ExpDateiDa) || IstRetouren) {
        // Yes sets this, No shows a reminder and Cancel says nothing. The last two leave it false,
        // which is logged at the stations that IstStation330OderTest accepts.
        bool Gestartet = false;
        const int r = ShowMessageBox(QStringLiteral("Möchten Sie jetzt die Daten via Internet senden ?"),
                                     mtConfirmation, mbYes | mbNo | mbCancel);
        if (r == mrYes) {
            Gestartet = true;
            if (MeldungDatentransfer)
                MeldungDatentransfer(false, false, false);
            else
                ZeigeNichtVerfuegbar(QStringLiteral("Datentransfer"));
        } else if (r == mrNo) {
            ShowMessageBox(QStringLiteral("Bitte denken Sie daran, den Export später zu starten !"), mtInformation,
                           mbOK);
        }
        if (!Gestartet && IstStation330OderTest(EigeneStatNr))
            WriteProtokoll(QStringLiteral("Datentransfer wurde nicht aufgerufen"));
    } else if (Tag == KurierDeKu && Tag > 0) {
        BieteLeoTransferAn();
    }
}

// Station 0 is passed for the hub. Exportiert goes through to ExportDispatcher, which decides by
// it whether to ask about sending.
bool TFMeldung::ExportHub(TQuery &Query, bool &Exportiert) { return ErstelleExpDatei(0, Query, Exportiert); }

bool TFMeldung::ErstelleExpDatei(int Station, TQuery &Query, bool &Exportiert)
{
    return Export.ErstelleExpDatei(Station, Query, Exportiert);
}

void TFMeldung::BereiteTagesabschlussVor() { Export.BereiteTagesabschlussVor(); }

bool TFMeldung::ExportRetouren(int Station, TQuery &Query) { return Export.ExportRetouren(Station, Query); }

void TFMeldung::BieteLeoTransferAn()
{
    // the transfer program of the DeKu carrier: started only when it is a program file
    const QString Pfad = Folders::NativePath(DM->GetSettingExtWert(KurierDeKu, 7).trimmed());
    const QFileInfo Programm(Pfad);
    // The question comes last in the condition, so it is put only when the program can be started.
    // A missing program, No and Cancel all lead to the reminder below.
    if (!Pfad.isEmpty() && Programm.isFile() && Programm.isExecutable() &&
        ShowMessageBox(QStringLiteral("Möchten Sie jetzt die Daten via LeoTransfer senden ?"), mtConfirmation,
                       mbYes | mbNo | mbCancel) == mrYes) {
        // The program runs on its own with its own folder as working directory. The window does
        // not wait for it.
        SysProcess::StartDetached(Programm.absoluteFilePath(), {}, Programm.absolutePath());
        return;
    }
    ShowMessageBox(QStringLiteral("Bitte denken Sie daran, den Export via LeoTransfer später zu starten !"),
                   mtInformation, mbOK);
}

// ---- printing and the small buttons ----

void TFMeldung::BtnDruckClick(int Tag)
{
    const int Index = BereichIndex(Tag);
    TBereich &B = Bereiche[size_t(Index)];
    // An ordinary row prints one or the other: 10 of 10 gives the handover list, 8 of 10 the check
    // report. Returns with 8 of 10 print both, and with 0 of 10 the report alone.
    const bool Fehlerhaft = B.Pakete != B.PaketeOK;
    if (Fehlerhaft)
        DruckePruefbericht(Index);
    if (Tag == TagRetouren ? B.PaketeOK > 0 : !Fehlerhaft)
        DruckeUebergabeliste(Index);
}

void TFMeldung::DruckeUebergabeliste(int Index)
{
    TBereich &B = Bereiche[size_t(Index)];
    bool NurFremd = false;
    // The question is put only at station 401 and only for the first row. Elsewhere NurFremd stays
    // false and the full list is printed.
    if (EigeneStatNr == 401 && Index == 0) {
        const int r = ShowMessageBox(QStringLiteral("Möchten Sie die Übergabeliste nur für Fremdaufträge drucken?"),
                                     mtConfirmation, mbYes | mbNo | mbCancel, 0, mrNo);
        if (r == mrCancel)
            return;
        NurFremd = r == mrYes;
    }
    TQuery &Q = *B.Query;
    if (!Q.Active())
        return;
    bool MitWert = false, MitAnderen = false;
    // A first pass finds out which kinds of product occur, so that no empty part is printed. Rows
    // without a value product, for example, lead to part 2 alone.
    for (Q.First(); !Q.Eof(); Q.Next())
        (IsProduktWert(Q.FieldByName("SendArtNr").AsInteger()) ? MitWert : MitAnderen) = true;
    Q.First();
    for (const int Teil : {1, 2}) {
        if ((Teil == 1 && !MitWert) || (Teil == 2 && !MitAnderen))
            continue;
        if (!UebergabelisteDruck) {
            ZeigeNichtVerfuegbar(QStringLiteral("Übergabeliste"));
            return;
        }
        // The hook gets the whole query and the number of the part. Category rows pass 0 in place
        // of their negative tag.
        UebergabelisteDruck(&Q, BereichName(Index), Teil, B.Tag == TagRetouren, B.Tag != KurierQov, NurFremd,
                            B.Tag > 0 ? B.Tag : 0);
        // Printing may have moved the query, so it is put back to the first row for the second
        // part and for later readers.
        Q.First();
    }
}

void TFMeldung::BtnKgClick(int Tag)
{
    const int Index = BereichIndex(Tag);
    TBereich &B = Bereiche[size_t(Index)];
    const QString Name = B.laName->text();
    TQuery &Q = *B.Query;
    double Summe = 0;
    {
        // The inner block ends the progress window before the box with the result appears.
        std::unique_ptr<TMsgForm> F(ShowMsgForm(QStringLiteral("Gewichtsberechnung"),
                                                {"Für " + Name, QStringLiteral("wird das Gesamtgewicht ermittelt...")},
                                                0, 0));
        // An open query is a precondition for printing and exporting. One opened just for the sum
        // is therefore closed again, and one that was already open goes back to its first row.
        const bool WarZu = !Q.Active();
        try {
            if (WarZu)
                Q.Open();
            for (Q.First(); !Q.Eof(); Q.Next())
                Summe += Q.FieldByName("Gewicht").AsFloat();
            if (WarZu)
                Q.Close();
            else
                Q.First();
        } catch (const EDatabaseError &e) {
            if (WarZu)
                Q.Close();
            // The progress window is removed by hand here, because the error box comes up while
            // the block is still active.
            F.reset();
            ShowMessageBox("Fehler beim Lesen der Aufträge:\r\n" + e.Message(), mtError, mbOK);
            return;
        }
    }
    ShowMessageBox("Gesamtgewicht " + Name + "\r\n" + FormatFloat(QStringLiteral("#,##0.00"), Summe) + " kg",
                   mtInformation, mbOK);
}

void TFMeldung::BtnGoClick()
{
    // All rows are worked out anew, so the handler need not know which button was clicked. The
    // export button is left alone, since ExportDispatcher tests the tick itself.
    for (TBereich &B : Bereiche)
        B.BtnDruck->setEnabled(B.Query->Active() && !B.Query->IsEmpty() && B.BtnGo->isChecked());
}

void TFMeldung::CBAlleClick()
{
    if (CBAlle->isChecked()) {
        QApplication::beep();
        const QString Zeitraum = VonDatum == BisDatum
                                     ? " vom " + DatumText(VonDatum)
                                     : " im Zeitraum " + DatumText(VonDatum) + " bis " + DatumText(BisDatum);
        const QString Text = "Wenn Sie 'alle Retouren' markieren, werden alle Retouren \r\n" + Zeitraum +
                             " exportiert,\r\nauch wenn sie vorher schon einmal exportiert wurden.\r\n"
                             "Sie sollten daher diese Option nur aktivieren,\r\n"
                             "wenn der normale Export nicht funktioniert hat.\r\n\r\n"
                             "Sollen alle Retouren erneut exportiert werden ?";
        // The box is connected through clicked, which setChecked does not emit, so taking the tick
        // back does not start this handler again.
        if (ShowMessageBox(Text, mtConfirmation, mbYes | mbNo | mbCancel) != mrYes)
            CBAlle->setChecked(false);
    }
    // The query is rebuilt after the answer, because BaueRetourenSql reads the final state of the
    // box. This also happens when the tick is taken away.
    BaueRetourenSql();
    ResetAlle();
}

// ---- closing ----

bool TFMeldung::FormCloseQuery()
{
    if (!Laeuft)
        return true;
    // Yes does not close the window either. It only clears Laeuft, so that the running work can
    // stop when it next asks, and the user then has to close the window once more.
    if (ShowMessageBox(QStringLiteral("Möchten Sie den laufenden Prozess wirklich abbrechen ?"), mtConfirmation,
                       mbYes | mbNo | mbCancel) == mrYes)
        Laeuft = false;
    return false;
}

void TFMeldung::FormClose()
{
    // Set first, so that the destructor does not repeat the cleanup.
    FGeschlossen = true;
    for (TBereich &B : Bereiche)
        B.Query->Close();
    QueryScan.Close();
    QueryAbhol.Close();
    // The queries and the report are closed before the files of TPruefTabelle are deleted, so that
    // nothing here still has them in use.
    PBericht.Schliesse();
    TPruefTabelle::LoescheDateien();
}

void TFMeldung::done(int r)
{
    // The end button and the Escape key both arrive here through reject. While something is
    // running, the dialog simply stays open.
    if (!FormCloseQuery())
        return;
    QDialog::done(r);
}

void TFMeldung::closeEvent(QCloseEvent *E)
{
    if (!FormCloseQuery()) {
        E->ignore();
        return;
    }
    // The base class goes on to reject and so to done, which asks FormCloseQuery again. Laeuft is
    // false by then, so the user sees no second question.
    QDialog::closeEvent(E);
}

int TFMeldung::ShowModal()
{
    DialogSeam::DialogRecord Rec;
    Rec.kind = QStringLiteral("TFMeldung");
    Rec.caption = windowTitle();
    // The captions repeat those given to the buttons in FormCreate and have to be changed along
    // with them.
    Rec.buttons = {QStringLiteral("&Prüfen"), QStringLiteral("&Ende")};
    return DialogSeam::Exec(this, Rec);
}

void ShowMeldung()
{
    TFMeldung F(QApplication::activeWindow());
    F.ShowModal();
    // The cleanup runs as soon as the dialog has ended, while the window object still exists.
    F.FormClose();
}
