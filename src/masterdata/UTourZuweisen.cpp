/*
 * Shows who drives the tours found in TourenFeld from today through the next six days, lets the
 * user change single days and hands the result on in TourFahrerTab. FormShow counts the records
 * per tour and fills the rows from table Touren, and TZellMaler paints them. A mouse press goes
 * through eventFilter to GridMouseDown and from there to the driver picker. Between loading and OK
 * the cell texts are the only store: ZellFarbe and BtnOKClick both read them, so the names must
 * stay exactly as they were written. Table Touren itself is not changed.
 */
#include "masterdata/UTourZuweisen.h"

#include "base/Farben.h"
#include "base/Msgdlg.h"
#include "base/NV_Datum.h"
#include "data/Globals.h"
#include "data/LokaleIni.h"
#include "data/SqlRun.h"
#include "data/TDM.h"
#include "data/masterdata/TourTabellen.h"
#include "masterdata/UFahrerWahl.h"
#include "masterdata/UTouren.h"
#include "platform/dialogs/DialogSeam.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMap>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// BtnOKClick compares cells with this text exactly, so it has to equal the first entry of
// FahrerListe, which the picker offers.
const QString Warteschlange = QStringLiteral("(Warteschlange)");
constexpr int ErsterTag = 3; // columns 3 .. 9: today .. today + 6

// The arrow at the right end of a day cell.
QPixmap PfeilBild()
{
    QPixmap P(TFTourZuweisen::PfeilBreite, TFTourZuweisen::PfeilBreite);
    P.fill(Qt::transparent);
    QPainter M(&P);
    M.setRenderHint(QPainter::Antialiasing);
    M.setPen(Qt::NoPen);
    M.setBrush(Qt::black);
    const int b = TFTourZuweisen::PfeilBreite;
    // With b = 12 the corners are (1,4), (11,4) and (6,10), a triangle pointing down.
    M.drawPolygon(QPolygon({QPoint(1, b / 3), QPoint(b - 1, b / 3), QPoint(b / 2, b - 2)}));
    return P;
}

// Draws the cells as the window wants them: colours, text 4 pixels in, the arrow of the days.
class TZellMaler : public QStyledItemDelegate {
public:
    explicit TZellMaler(TFTourZuweisen *F) : QStyledItemDelegate(F), FFenster(F), FPfeil(PfeilBild()) {}
    void paint(QPainter *P, const QStyleOptionViewItem &O, const QModelIndex &I) const override
    {
        P->save();
        P->fillRect(O.rect, FFenster->ZellFarbe(I.row(), I.column()));
        P->setPen(Qt::black);
        const int Spalte = I.column();
        const Qt::Alignment H = Spalte == 0 || Spalte == 2 ? Qt::AlignHCenter : Qt::AlignLeft;
        // the day's text stops before its arrow
        const int Rechts = Spalte >= ErsterTag ? 5 + TFTourZuweisen::PfeilBreite + 3 : 4;
        // On the right a day gives up 20 pixels: 5 of margin, 12 for the arrow and 3 of gap. A day
        // cell 100 wide thus has 76 left for its text.
        const QRect Text = O.rect.adjusted(4, 0, -Rechts, 0);
        P->drawText(Text, int(H | Qt::AlignVCenter), O.fontMetrics.elidedText(I.data().toString(), Qt::ElideRight, Text.width()));
        if (Spalte >= ErsterTag) {
            const int x = O.rect.right() - 5 - TFTourZuweisen::PfeilBreite;
            P->drawPixmap(x, O.rect.top() + 2, FPfeil);
            // The place actually drawn replaces the value SetzeSpaltenbreiten worked out, because
            // PfeilSpalte tests clicks against it. A rectangle from x 412 with width 100 ends at
            // 511, which gives 494.
            FFenster->PfeilX[Spalte - ErsterTag] = x;
        }
        P->restore();
    }

private:
    TFTourZuweisen *FFenster;
    QPixmap FPfeil;
};

QTableWidgetItem *Zelle(const QString &Text)
{
    auto *I = new QTableWidgetItem(Text);
    I->setFlags(Qt::ItemIsEnabled);
    return I;
}

} // namespace

TFTourZuweisen::TFTourZuweisen(QWidget *Owner) : QDialog(Owner)
{
    setObjectName("FTourZuweisen");
    setWindowTitle("Touren zuweisen");
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    auto *Titel = MakeTitelPanel("Touren zuweisen", this);
    Grid = new QTableWidget(0, 10, this);
    Grid->setObjectName("Grid");
    QStringList Koepfe{"Tour", "Beschreibung", "Sätze", "Heute"};
    for (int i = 1; i <= 6; ++i)
        Koepfe << Heute().addDays(i).toString(QStringLiteral("dd.MM.yyyy"));
    Grid->setHorizontalHeaderLabels(Koepfe);
    Grid->verticalHeader()->hide();
    Grid->setSelectionMode(QAbstractItemView::NoSelection);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setFocusPolicy(Qt::NoFocus);
    Grid->setItemDelegate(new TZellMaler(this));
    Grid->horizontalHeader()->setStyleSheet(QStringLiteral("QHeaderView::section { background-color: silver; color: black; }"));
    Grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    Grid->verticalHeader()->setDefaultSectionSize(Grid->fontMetrics().height() + 8);
    Grid->viewport()->installEventFilter(this);
    LabelKeine = new QLabel("Keine Touren für diese Daten gefunden !", this);
    LabelKeine->setObjectName("LabelKeine");
    LabelKeine->setAlignment(Qt::AlignCenter);
    LabelKeine->hide();
    BtnOK = new QPushButton("&OK", this);
    BtnOK->setObjectName("BtnOK");
    BtnOK->setAutoDefault(false);
    auto *Knoepfe = MakeButtonPanel(this);
    auto *KnopfLayout = new QHBoxLayout(Knoepfe);
    KnopfLayout->addStretch();
    KnopfLayout->addWidget(BtnOK);
    auto *Haupt = new QVBoxLayout(this);
    Haupt->addWidget(Titel);
    Haupt->addWidget(Grid, 1);
    Haupt->addWidget(LabelKeine, 1);
    Haupt->addWidget(Knoepfe);
    // A negative position means no arrow yet, and PfeilSpalte skips it.
    for (int &X : PfeilX)
        X = -1;
    resize(1100, 520);
    ScaleFormToScreen(this);
    if (OptSkalieren)
        setWindowState(windowState() | Qt::WindowMaximized);
    Fahrer = FahrerListe();
    connect(BtnOK, &QPushButton::clicked, this, &TFTourZuweisen::BtnOKClick);
}

void TFTourZuweisen::showEvent(QShowEvent *Ev)
{
    QDialog::showEvent(Ev);
    if (!FGezeigt)
        FormShow();
    SetzeSpaltenbreiten();
}

void TFTourZuweisen::resizeEvent(QResizeEvent *Ev)
{
    QDialog::resizeEvent(Ev);
    SetzeSpaltenbreiten();
}

void TFTourZuweisen::FormShow()
{
    // Set here as well as tested in showEvent, so that a direct call before the first show is not
    // followed by a second load.
    FGezeigt = true;
    Grid->setRowCount(0);
    const int w = Heute().dayOfWeek(); // 1 Monday .. 7 Sunday
    // the records per tour, in tour order; tours 0 and 1 are the queue
    QMap<int, int> Saetze;
    for (const TLieferRec1 &R : std::as_const(TourenFeld))
        if (R.Tour >= 2)
            ++Saetze[R.Tour];
    TQuery &Q = DM->TmpQuery;
    try {
        for (auto it = Saetze.cbegin(); it != Saetze.cend(); ++it) {
            SqlRun::Oeffne(Q, QStringLiteral("SELECT * FROM Touren WHERE TourNr = :TourNr"),
                           {{QStringLiteral("TourNr"), it.key()}});
            // A tour that has records but no row in Touren gets no line in the grid and so no
            // entry in TourFahrerTab either.
            if (Q.IsEmpty()) {
                Q.Close();
                continue;
            }
            const QString Nr = Q.FieldByName(QStringLiteral("TourNr")).AsString() + QStringLiteral("   ");
            const QString Name = Q.FieldByName(QStringLiteral("TourName")).AsString();
            int Tag[7];
            for (int i = 0; i < 7; ++i) {
                // Fahrer_1 to Fahrer_7 are weekdays from Monday on, while the columns count from
                // today. On a Friday w is 5: i = 2 gives 7, Sunday, and i = 3 gives 8, which wraps
                // to 1, Monday.
                int k = w + i;
                if (k > 7)
                    k -= 7;
                Tag[i] = Q.FieldByName(QStringLiteral("Fahrer_%1").arg(k)).AsInteger();
            }
            Q.Close();
            const int r = Grid->rowCount();
            Grid->insertRow(r);
            Grid->setItem(r, 0, Zelle(Nr));
            Grid->setItem(r, 1, Zelle(Name));
            Grid->setItem(r, 2, Zelle(QString::number(it.value())));
            for (int i = 0; i < 7; ++i) {
                QString F;
                // If F stays empty for a driver number, the day is shown as being in the queue.
                DM->GetMaName(Tag[i], F);
                Grid->setItem(r, ErsterTag + i, Zelle(F.isEmpty() ? Warteschlange : F));
            }
        }
    } catch (const EDatabaseError &E) {
        // Rows inserted before the error stay in the grid, and OK takes them over.
        Q.Close();
        ShowMessageBox(QStringLiteral("Fehler beim Lesen der Touren:\r\n") + E.Message(), mtError, mbOK);
    }
    const bool Zeilen = Grid->rowCount() > 0;
    Grid->setVisible(Zeilen);
    LabelKeine->setVisible(!Zeilen);
}

// The fixed columns add up to 64 + 264 + 84 = 412. A viewport 1112 wide leaves 700, so 100 per
// day, unless the queue text with its arrow needs more; then the grid becomes wider than the
// viewport. The arrow positions are set along with the widths so that clicks can be matched before
// the next paint.
void TFTourZuweisen::SetzeSpaltenbreiten()
{
    Grid->setColumnWidth(0, 64);
    Grid->setColumnWidth(1, 264);
    Grid->setColumnWidth(2, 84);
    // the days share what the three fixed columns leave
    const int Rest = Grid->viewport()->width() - 412;
    const int Mindestens = Grid->fontMetrics().horizontalAdvance(Warteschlange) + 4 + 5 + PfeilBreite + 6;
    const int Tag = qMax(Mindestens, Rest / 7);
    for (int i = 0; i < 7; ++i) {
        Grid->setColumnWidth(ErsterTag + i, Tag);
        PfeilX[i] = Grid->columnViewportPosition(ErsterTag + i) + Tag - 1 - 5 - PfeilBreite;
    }
}

QColor TFTourZuweisen::ZellFarbe(int Zeile, int Spalte) const
{
    if (Spalte < ErsterTag)
        return Farben::Silber;
    // The colour follows from the text alone, so a newly picked driver changes it with the next
    // paint.
    const QTableWidgetItem *I = Grid->item(Zeile, Spalte);
    if (I && I->text().toUpper().contains(QLatin1String("WARTESCHLANGE")))
        return Farben::Gelb;
    return QColor(0, 255, 0); // lime green
}

int TFTourZuweisen::PfeilSpalte(int X) const
{
    // Both ends count: an arrow at 594 takes x from 594 to 606. The height within the row does not
    // matter.
    for (int i = 0; i < 7; ++i)
        if (PfeilX[i] >= 0 && X >= PfeilX[i] && X <= PfeilX[i] + PfeilBreite)
            return ErsterTag + i;
    return -1;
}

void TFTourZuweisen::GridMouseDown(int X, int Zeile)
{
    const int Spalte = PfeilSpalte(X);
    if (Zeile < 0 || Zeile >= Grid->rowCount() || Spalte < 0)
        return;
    QTableWidgetItem *I = Grid->item(Zeile, Spalte);
    TFFahrerWahl W(this);
    W.Init(Fahrer, I ? I->text() : QString(), QStringLiteral("Fahrer für Tour ") + Grid->item(Zeile, 0)->text());
    // Only a confirmed choice reaches the cell, and just as text; it takes effect with BtnOKClick.
    if (W.ShowModal() == mrOk && I) {
        I->setText(W.Eintrag());
        Grid->viewport()->update();
    }
}

bool TFTourZuweisen::eventFilter(QObject *Obj, QEvent *Ev)
{
    if (Obj == Grid->viewport() && Ev->type() == QEvent::MouseButtonPress) {
        const auto *M = static_cast<QMouseEvent *>(Ev);
        const QPoint P = M->position().toPoint();
        // Mouse events arrive at the viewport, whose coordinates rowAt expects. Below the last row
        // it gives -1, which GridMouseDown turns away. Returning true keeps the press from the
        // table's own handling.
        GridMouseDown(P.x(), Grid->rowAt(P.y()));
        return true;
    }
    return QDialog::eventFilter(Obj, Ev);
}

void TFTourZuweisen::BtnOKClick()
{
    // The old table goes first, so the result holds exactly the rows of this grid.
    ClearTourFahrer();
    for (int r = 0; r < Grid->rowCount(); ++r) {
        TourFahrerRec T;
        const QString Text = Grid->item(r, 0)->text();
        bool Ok = false;
        T.Tour = Text.trimmed().toInt(&Ok);
        // The number carries trailing blanks from FormShow, hence the trim. A text that is no
        // number is reported, and its row still goes in, as tour 0.
        if (!Ok) {
            ShowMessageBox(Text, mtError, mbOK);
            T.Tour = 0;
        }
        for (int i = 0; i < 7; ++i) {
            const QString Name = Grid->item(r, ErsterTag + i)->text();
            // The queue is -1 here. Index 0 is today and not Monday, unlike the Fahrer_ fields of
            // Touren.
            T.Fahrer[i] = Name == Warteschlange ? -1 : DM->GetMaNr(Name);
        }
        T.Zaehler = 0;
        TourFahrerTab << T;
    }
    done(mrOk);
}

int TFTourZuweisen::ShowModal()
{
    DialogSeam::DialogRecord Rec;
    Rec.kind = "TFTourZuweisen";
    Rec.caption = windowTitle();
    Rec.buttons = {"&OK"};
    return DialogSeam::Exec(this, Rec);
}

bool ShowTourZuweisen()
{
    // Without OK, TourFahrerTab keeps its earlier content, since BtnOKClick is what clears it
    // here.
    TFTourZuweisen F(QApplication::activeWindow());
    return F.ShowModal() == mrOk;
}
