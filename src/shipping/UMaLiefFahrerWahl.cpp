#include "shipping/UMaLiefFahrerWahl.h"

#include "base/Farben.h"
#include "base/Msgdlg.h"
#include "base/NV_Datum.h"
#include "data/Globals.h"
#include "data/SqlRun.h"
#include "data/TDM.h"
#include "platform/controls/EntryController.h"
#include "platform/dialogs/DialogSeam.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const int RolleZeile = Qt::UserRole + 1;

class TFahrerDelegate : public QStyledItemDelegate {
public:
    TFahrerDelegate(TFMaLiefFahrerWahl *Fenster) : QStyledItemDelegate(Fenster), FFenster(Fenster) {}
    void paint(QPainter *P, const QStyleOptionViewItem &Opt, const QModelIndex &Index) const override
    {
        const int Zeile = Index.data(RolleZeile).toInt();
        const TFahrerZustand Z = Zeile >= 0 && Zeile < FFenster->Zeilen.size()
                                     ? TFMaLiefFahrerWahl::Zustand(FFenster->Zeilen[Zeile])
                                     : TFahrerZustand::Frei;
        const bool Gewaehlt = Opt.state & QStyle::State_Selected;
        P->fillRect(Opt.rect, TFMaLiefFahrerWahl::Hintergrund(Z, Gewaehlt));
        P->setPen(TFMaLiefFahrerWahl::Schrift(Z, Gewaehlt));
        const int Ausrichtung = Index.data(Qt::TextAlignmentRole).isValid()
                                    ? Index.data(Qt::TextAlignmentRole).toInt()
                                    : int(Qt::AlignLeft);
        P->drawText(Opt.rect.adjusted(2, 2, -2, 0), Ausrichtung | Qt::AlignTop, Index.data().toString());
    }

private:
    TFMaLiefFahrerWahl *FFenster;
};

QToolButton *Knopf(QWidget *Eltern, const char *Name, const QString &Text)
{
    auto *B = new QToolButton(Eltern);
    B->setObjectName(Name);
    B->setText(Text);
    return B;
}

} // namespace

TFMaLiefFahrerWahl::TFMaLiefFahrerWahl(QWidget *Owner) : QDialog(Owner)
{
    setObjectName("FMaLiefFahrerWahl");
    setWindowTitle("Fahrer wählen");
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    Query.SetDatabaseName(DM->TmpQuery.DatabaseName());

    Modell = new QStandardItemModel(0, spAnzahl, this);
    Modell->setHorizontalHeaderLabels({"ID", "Fahrer", "im Wagen", "Erledigt", "Off. Aufträge", "Aufträge"});
    for (int s : {int(spMaNr), int(spOffPak), int(spOKPak), int(spOffAuf), int(spAnzAuf)})
        Modell->horizontalHeaderItem(s)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Grid = new QTableView(this);
    Grid->setObjectName("Grid");
    Grid->setModel(Modell);
    Grid->setItemDelegate(new TFahrerDelegate(this));
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->verticalHeader()->hide();
    Grid->setShowGrid(true);
    Grid->setColumnWidth(spMaNr, 0);
    Grid->setColumnWidth(spMaName, 200);
    Grid->setColumnWidth(spOffPak, 80);
    Grid->setColumnWidth(spOKPak, 80);
    Grid->setColumnHidden(spOffAuf, true);
    Grid->setColumnHidden(spAnzAuf, true);

    EdName = new QLineEdit(this);
    EdName->setObjectName("EdName");
    BtnLeeren = Knopf(this, "BtnLeeren", "X");
    BtnErster = Knopf(this, "BtnErster", "|<");
    BtnVoriger = Knopf(this, "BtnVoriger", "<");
    BtnNaechster = Knopf(this, "BtnNaechster", ">");
    BtnLetzter = Knopf(this, "BtnLetzter", ">|");
    BitBtnOK = new QPushButton("&OK", this);
    BitBtnOK->setObjectName("BitBtnOK");
    BitBtnAbbruch = new QPushButton("&Abbruch", this);
    BitBtnAbbruch->setObjectName("BitBtnAbbruch");
    TimerSuche = new QTimer(this);
    TimerSuche->setInterval(200);

    auto *Suche = new QHBoxLayout;
    Suche->addWidget(new QLabel("Suche nach", this));
    Suche->addWidget(EdName);
    Suche->addWidget(BtnLeeren);
    Suche->addStretch();
    for (QToolButton *B : {BtnErster, BtnVoriger, BtnNaechster, BtnLetzter})
        Suche->addWidget(B);
    auto *Knoepfe = new QHBoxLayout;
    Knoepfe->addStretch();
    Knoepfe->addWidget(BitBtnOK);
    Knoepfe->addWidget(BitBtnAbbruch);
    auto *Haupt = new QVBoxLayout(this);
    Haupt->addWidget(Grid);
    Haupt->addLayout(Suche);
    Haupt->addLayout(Knoepfe);
    resize(420, 420);

    Controller = new TEntryController(this);
    Controller->EnterDrueckt = false;
    Controller->SetAbbrechenButton(BitBtnAbbruch);
    EdName->installEventFilter(this);

    connect(Grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &TFMaLiefFahrerWahl::GridRowChange);
    connect(Grid, &QTableView::doubleClicked, this, [this] { done(mrOk); });
    connect(EdName, &QLineEdit::textChanged, this, &TFMaLiefFahrerWahl::EdNameChange);
    connect(TimerSuche, &QTimer::timeout, this, &TFMaLiefFahrerWahl::TimerSucheTimer);
    connect(BtnLeeren, &QToolButton::clicked, this, &TFMaLiefFahrerWahl::BtnLeerenClick);
    auto Gehe = [this](int Zeile) {
        if (Modell->rowCount() > 0)
            Grid->selectRow(std::clamp(Zeile, 0, Modell->rowCount() - 1));
    };
    connect(BtnErster, &QToolButton::clicked, this, [Gehe] { Gehe(0); });
    connect(BtnVoriger, &QToolButton::clicked, this, [this, Gehe] { Gehe(AktuelleZeile() - 1); });
    connect(BtnNaechster, &QToolButton::clicked, this, [this, Gehe] { Gehe(AktuelleZeile() + 1); });
    connect(BtnLetzter, &QToolButton::clicked, this, [this, Gehe] { Gehe(Modell->rowCount() - 1); });
    connect(BitBtnOK, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(BitBtnAbbruch, &QPushButton::clicked, this, [this] { done(mrCancel); });
}

QString TFMaLiefFahrerWahl::Abfrage() const
{
    if (Auslieferung)
        return "SELECT M.MaNr, M.MaName,\n"
               " SUM(CASE WHEN L.PaketNr = 1 THEN 1 ELSE 0 END) AS AnzAuf,\n"
               " SUM(CASE WHEN L.Nr IS NOT NULL THEN 1 ELSE 0 END) AS AnzPak,\n"
               " SUM(CASE WHEN L.PaketNr = 1 AND L.Erledigt = 0 THEN 1 ELSE 0 END) AS OffAuf,\n"
               " SUM(CASE WHEN L.AuftrNr IS NOT NULL AND L.Erledigt = 0 THEN 1 ELSE 0 END) AS OffPak,\n"
               " SUM(CASE WHEN L.Nr IS NOT NULL AND L.Erledigt <> 0 THEN 1 ELSE 0 END) AS OKPak\n"
               "FROM Mitarbei M LEFT OUTER JOIN Liefern L ON L.FahrerNr = M.MaNr\n"
               "WHERE M.MaStellung = 2\n"
               "GROUP BY M.MaNr, M.MaName\n"
               "ORDER BY M.MaName";
    // today's trips only, the day as a range of its own
    return "SELECT M.MaNr, M.MaName, 0 AS AnzAuf, 0 AS AnzPak,\n"
           " SUM(CASE WHEN L.Nr IS NOT NULL AND L.Erledigt = 0 THEN 1 ELSE 0 END) AS OffPak,\n"
           " SUM(CASE WHEN L.Nr IS NOT NULL AND L.Erledigt <> 0 THEN 1 ELSE 0 END) AS OKPak\n"
           "FROM Mitarbei M LEFT OUTER JOIN Abholen L ON L.FahrerNr = M.MaNr\n"
           " AND L.Dat >= :Heute AND L.Dat < :Morgen\n"
           "WHERE M.MaStellung = 2\n"
           "GROUP BY M.MaNr, M.MaName\n"
           "ORDER BY M.MaName";
}

void TFMaLiefFahrerWahl::FormShow()
{
    Zeilen.clear();
    Modell->removeRows(0, Modell->rowCount());
    FahrerNr = 0;
    FahrerName.clear();
    QVariantMap Werte;
    if (!Auslieferung)
        Werte = {{"Heute", QDateTime(Heute(), QTime(0, 0))}, {"Morgen", QDateTime(Heute().addDays(1), QTime(0, 0))}};
    try {
        Query.Close();
        SqlRun::Oeffne(Query, Abfrage(), Werte);
        for (Query.First(); !Query.Eof(); Query.Next()) {
            TZeile Z;
            Z.MaNr = Query.FieldByName("MaNr").AsInteger();
            Z.MaName = Query.FieldByName("MaName").AsString();
            auto Zahl = [&](const char *Feld, int &Ziel) {
                const TField *F = Query.FindField(Feld);
                if (!F)
                    return;
                bool ok = false;
                Ziel = F->Value().toInt(&ok);
                if (!ok && !F->IsNull())
                    Z.Lesbar = false;
            };
            Zahl("AnzAuf", Z.AnzAuf);
            Zahl("AnzPak", Z.AnzPak);
            Zahl("OffAuf", Z.OffAuf);
            Zahl("OffPak", Z.OffPak);
            Zahl("OKPak", Z.OKPak);
            Zeilen << Z;
        }
        Query.Close();
    } catch (const EDatabaseError &e) {
        Query.Close();
        Zeilen.clear();
        ShowMessageBox("Fehler beim Lesen der Fahrer:\r\n" + e.Message(), mtError, mbCancel, 0);
        return;
    }
    for (int i = 0; i < Zeilen.size(); ++i) {
        const TZeile &Z = Zeilen[i];
        QList<QStandardItem *> Items;
        Items << new QStandardItem(QString::number(Z.MaNr)) << new QStandardItem(Z.MaName)
              << new QStandardItem(Anzahl(Z.OffPak)) << new QStandardItem(Anzahl(Z.OKPak))
              << new QStandardItem(Anzahl(Z.OffAuf)) << new QStandardItem(Anzahl(Z.AnzAuf));
        for (int s = 0; s < Items.size(); ++s) {
            Items[s]->setData(i, RolleZeile);
            if (s != spMaName)
                Items[s]->setTextAlignment(Qt::AlignRight);
        }
        Modell->appendRow(Items);
    }
    if (!Zeilen.isEmpty())
        Grid->selectRow(0);
}

int TFMaLiefFahrerWahl::AktuelleZeile() const
{
    const QModelIndex I = Grid->currentIndex();
    return I.isValid() ? I.row() : -1;
}

void TFMaLiefFahrerWahl::GridRowChange()
{
    const int Zeile = AktuelleZeile();
    if (Zeile < 0 || Zeile >= Zeilen.size())
        return;
    FahrerNr = Zeilen[Zeile].MaNr;
    FahrerName = Zeilen[Zeile].MaName;
}

bool TFMaLiefFahrerWahl::eventFilter(QObject *Obj, QEvent *Ev)
{
    if (Obj == EdName) {
        if (Ev->type() == QEvent::FocusIn)
            TimerSuche->start();
        else if (Ev->type() == QEvent::FocusOut)
            TimerSuche->stop();
    }
    return QDialog::eventFilter(Obj, Ev);
}

void TFMaLiefFahrerWahl::EdNameChange() { TimerSuche->start(); }

void TFMaLiefFahrerWahl::TimerSucheTimer()
{
    const QString Text = EdName->text();
    if (Text.isEmpty())
        return;
    TimerSuche->stop();
    Grid->setUpdatesEnabled(false);
    const int Gemerkt = FahrerNr;
    const QString Gesucht = Text.toUpper();
    int Ziel = -1;
    for (int i = 0; i < Zeilen.size() && Ziel < 0; ++i)
        if (QString::localeAwareCompare(Zeilen[i].MaName.toUpper(), Gesucht) >= 0)
            Ziel = i;
    if (Ziel < 0)
        for (int i = 0; i < Zeilen.size() && Ziel < 0; ++i)
            if (Zeilen[i].MaNr == Gemerkt)
                Ziel = i;
    if (Ziel >= 0)
        Grid->selectRow(Ziel);
    Grid->setUpdatesEnabled(true);
}

void TFMaLiefFahrerWahl::BtnLeerenClick()
{
    EdName->clear();
    if (!Zeilen.isEmpty())
        Grid->selectRow(0);
}

TFahrerZustand TFMaLiefFahrerWahl::Zustand(const TZeile &Z)
{
    if (!Z.Lesbar)
        return TFahrerZustand::Frei;
    if (Z.OffPak > 0)
        return TFahrerZustand::Offen;
    if (Z.OKPak > 0)
        return TFahrerZustand::Erledigt;
    return TFahrerZustand::Frei;
}

QColor TFMaLiefFahrerWahl::Hintergrund(TFahrerZustand Z, bool Gewaehlt)
{
    switch (Z) {
    case TFahrerZustand::Offen: return QColor(255, 0, 0);
    case TFahrerZustand::Erledigt: return Gewaehlt ? QColor(0, 128, 0) : QColor(0, 255, 0);
    case TFahrerZustand::Frei: break;
    }
    return Gewaehlt ? QColor(0, 0, 128) : QColor(255, 255, 255);
}

QColor TFMaLiefFahrerWahl::Schrift(TFahrerZustand Z, bool Gewaehlt)
{
    if (!Gewaehlt)
        return QColor(0, 0, 0);
    return Z == TFahrerZustand::Frei ? QColor(255, 255, 0) : QColor(255, 255, 255);
}

QString TFMaLiefFahrerWahl::Anzahl(int n) { return n == 0 ? QStringLiteral("--") : QString::number(n); }

int TFMaLiefFahrerWahl::ShowModal()
{
    FormShow();
    DialogSeam::DialogRecord Rec;
    Rec.kind = "TFMaLiefFahrerWahl";
    Rec.caption = windowTitle();
    Rec.buttons = {"&OK", "&Abbruch"};
    return DialogSeam::Exec(this, Rec);
}

bool SelectManifestFahrer(bool Auslieferung, int &FahrerNr, QString &FahrerName)
{
    TFMaLiefFahrerWahl F(QApplication::activeWindow());
    F.Auslieferung = Auslieferung;
    F.setWindowTitle(F.windowTitle() + (Auslieferung ? " für Auslieferung" : " für Abholung"));
    if (F.ShowModal() != mrOk)
        return false;
    FahrerNr = F.FahrerNr;
    FahrerName = F.FahrerName;
    return true;
}

bool SelectLieferFahrer(int &FahrerNr, QString &FahrerName) { return SelectManifestFahrer(true, FahrerNr, FahrerName); }

bool SelectAbholFahrer(int &FahrerNr, QString &FahrerName) { return SelectManifestFahrer(false, FahrerNr, FahrerName); }
