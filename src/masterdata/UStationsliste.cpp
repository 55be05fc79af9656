/*
 * Reads the stations of one carrier into a grid, where the user can print them, open one in detail
 * or pick one for the caller. SelectStation drives a run: Init turns the preset into a row to
 * stand on or into a filter, ShowModal opens the window, and the first showEvent calls LadeListe.
 * The statement is put together from Kurier, WhereText and WhereWerte, so these three have to fit
 * each other before a load. The query DM->Station stays open after loading because printing reads
 * from it; the destructor closes it.
 */
#include "masterdata/UStationsliste.h"

#include "base/Farben.h"
#include "base/Msgdlg.h"
#include "data/Globals.h"
#include "data/LokaleIni.h"
#include "data/SqlRun.h"
#include "data/TDM.h"
#include "masterdata/DatenModell.h"
#include "masterdata/RepStationen.h"
#include "masterdata/StammDienste.h"
#include "masterdata/UAuswahlKurier.h"
#include "masterdata/UStationsInfo.h"
#include "platform/dialogs/DialogSeam.h"
#include "platform/ini/IniFile.h"
#include "platform/report/QuickRep.h"
#include "records/Kuriere.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The own network lists stations that are a depot, a co-loader, a PL,
// a co-loader (Rg) or without line; only MAC (8) or 0 is not listed.
constexpr int ListenStatus = 1 | 2 | 4 | 16 | 32;

// The lowest byte is red, the next green, the third blue, and the top byte is ignored: 0x0000FF
// gives red, 0xFF0000 blue.
QColor AusTColor(uint32_t C) { return QColor(int(C & 0xFF), int((C >> 8) & 0xFF), int((C >> 16) & 0xFF)); }

QList<TDatenModell::TSpalte> GridSpalten()
{
    const Qt::Alignment Rechts = Qt::AlignRight | Qt::AlignVCenter;
    return {{"StatNr", "Nr", Rechts},
            {"StatName", "Name"},
            {"StatKennung", "Kürzel"},
            {"StatStatLeiter", "Leiter"},
            {"StatStrasse", "Adresse"},
            {"StatLand", "Land"},
            {"StatPLZ", "PLZ"},
            {"StatOrt", "Ort"},
            {"StatTelefon", "Telefon"},
            {"StatFax", "Telefax"},
            {"StatNotTelefon1", "Nottelefon 1"},
            {"StatNotTelefon2", "Nottelefon 2"},
            {"eMail", "E-Mail"},
            {"StatBemerkung", "Bemerkung"},
            {"DepotStatus", "Status", Rechts},
            {"Linie", "Linie", Rechts}};
}

// Nr is overwritten even on failure, since toInt then gives 0, so use it only after true. " 12 "
// gives 12; "12a" and an empty text give false.
bool IstZahl(const QString &Text, int &Nr)
{
    bool Ok = false;
    Nr = Text.trimmed().toInt(&Ok);
    return Ok;
}

} // namespace

TFStationsliste::TFStationsliste(QWidget *Owner) : QDialog(Owner), Kurier(KurierQov)
{
    setObjectName("FStationsliste");
    setWindowTitle("Stationsliste");
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    PanelTitel = MakeTitelPanel("Stationsliste", this, &LabelTitel);
    Grid = new QTableView(this);
    Grid->setObjectName("Grid");
    Modell = new TDatenModell(GridSpalten(), this);
    Grid->setModel(Modell);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->verticalHeader()->hide();
    Grid->verticalHeader()->setDefaultSectionSize(Grid->fontMetrics().height() + 6);
    Grid->horizontalHeader()->setSectionsClickable(true);

    auto Knopf = [this](const char *Name, const char *Text) {
        auto *B = new QPushButton(QString::fromUtf8(Text), this);
        B->setObjectName(Name);
        B->setAutoDefault(false);
        B->setMinimumWidth(90);
        return B;
    };
    BtnBeenden = Knopf("BtnBeenden", "Beenden");
    BtnDrucken = Knopf("BtnDrucken", "Drucken");
    BtnKurier = Knopf("BtnKurier", "Kurier");
    BtnAbbrechen = Knopf("BtnAbbrechen", "Abbrechen");
    BtnOK = Knopf("BtnOK", "&OK");
    BtnImport = Knopf("BtnImport", "Import");
    BtnInfo = Knopf("BtnInfo", "&Info");
    auto *Spalte = MakeButtonPanel(this);
    auto *SpaltenLayout = new QVBoxLayout(Spalte);
    for (QPushButton *B : {BtnBeenden, BtnDrucken, BtnKurier, BtnAbbrechen, BtnOK, BtnImport, BtnInfo})
        SpaltenLayout->addWidget(B);
    SpaltenLayout->addStretch();

    auto *Mitte = new QHBoxLayout;
    Mitte->addWidget(Spalte);
    Mitte->addWidget(Grid, 1);
    auto *Haupt = new QVBoxLayout(this);
    Haupt->addWidget(PanelTitel);
    Haupt->addLayout(Mitte, 1);
    resize(1000, 560);
    ScaleFormToScreen(this);
    if (OptSkalieren)
        setWindowState(windowState() | Qt::WindowMaximized);

    connect(Grid->horizontalHeader(), &QHeaderView::sectionClicked, this, &TFStationsliste::GridTitleClick);
    connect(Grid, &QTableView::doubleClicked, this, &TFStationsliste::GridDblClick);
    // This also closes with mrOk but sets neither StatNr nor StatName, so SelectStation returns
    // true with both empty.
    connect(BtnBeenden, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(BtnAbbrechen, &QPushButton::clicked, this, [this] { done(mrCancel); });
    connect(BtnDrucken, &QPushButton::clicked, this, &TFStationsliste::BtnDruckenClick);
    connect(BtnKurier, &QPushButton::clicked, this, &TFStationsliste::BtnKurierClick);
    connect(BtnOK, &QPushButton::clicked, this, &TFStationsliste::BtnOKClick);
    connect(BtnImport, &QPushButton::clicked, this, &TFStationsliste::BtnImportClick);
    connect(BtnInfo, &QPushButton::clicked, this, &TFStationsliste::BtnInfoClick);
}

TFStationsliste::~TFStationsliste()
{
    if (DM)
        DM->Station.Close();
}

namespace {

// The list's condition for the carrier, restricted to the station Filter when it is given.
void SetzeBedingung(TFStationsliste &F, const QString &Filter)
{
    // The two forms differ because LadeListe's statement for the own network has no WHERE of its
    // own, while the one for a partner already has a WHERE for KurierID and needs an AND. For the
    // own network a Filter that is no number is left out and the full list appears. A partner's
    // station number is bound as text, so it may hold letters.
    F.WhereText.clear();
    F.WhereWerte.clear();
    int Nr = 0;
    if (F.Kurier == KurierQov) {
        F.WhereText = QStringLiteral(" WHERE DepotStatus IN ") + FmtBitListe(ListenStatus);
        if (!Filter.isEmpty() && IstZahl(Filter, Nr)) {
            F.WhereText += QStringLiteral(" AND StatNr = :StatNr");
            F.WhereWerte.insert(QStringLiteral("StatNr"), Nr);
        }
    } else if (!Filter.isEmpty()) {
        F.WhereText = QStringLiteral(" AND StatNr = :StatNr");
        F.WhereWerte.insert(QStringLiteral("StatNr"), Filter);
    }
}

} // namespace

// Has to run before the first show, which loads with the condition built here. For a chooser the
// preset becomes Position and the list stays complete; for a plain list it becomes the filter.
void TFStationsliste::Init(int K, const QString &Vorgabe, bool Auswahl)
{
    Kurier = K;
    QString Filter;
    Position.clear();
    if (Auswahl) {
        int Nr = 0;
        // The detour over the number drops blanks and leading zeros, so " 007" becomes "7". For a
        // partner carrier Position stays empty and the first row gets selected.
        if (Kurier == KurierQov && IstZahl(Vorgabe, Nr))
            Position = QString::number(Nr);
    } else {
        Filter = Vorgabe.trimmed();
    }
    SetzeBedingung(*this, Filter);
    // A change of carrier drops the station filter, so the button is offered only while there is
    // none.
    BtnKurier->setVisible(!Auswahl && Vorgabe.trimmed().isEmpty());
    BtnAbbrechen->setVisible(Auswahl);
    BtnOK->setVisible(Auswahl && (Kurier == KurierILO || Kurier == KurierDeKu));
    BtnDrucken->setVisible(!Auswahl);
    BtnBeenden->setVisible(!Auswahl);
    BtnAbbrechen->setEnabled(true);
    BtnOK->setEnabled(true);
}

void TFStationsliste::showEvent(QShowEvent *Ev)
{
    QDialog::showEvent(Ev);
    if (!FGezeigt) {
        FGezeigt = true;
        LadeListe();
    }
}

// Query and grid are emptied before anything is read. An early return therefore leaves an empty
// grid and a closed query, which BtnDruckenClick recognises by Active. On success the query is
// left open for the print.
bool TFStationsliste::LadeListe(const QString &Sortierung)
{
    BtnInfo->hide();
    LabelTitel->setText(QStringLiteral("Stationsliste ") + GetKurierName(Kurier, true));
    const int i = GetKurierIndex(Kurier);
    if (i >= 0) {
        const KurierRec &K = KurierListe.at(i);
        SetzeHintergrund(PanelTitel, AusTColor(K.Farbe));
        SetzeSchriftFarbe(LabelTitel, K.SchriftWeiss ? Qt::white : Qt::black);
    }
    TQuery &Q = DM->Station;
    Q.Close();
    Modell->Leere();
    // the sort column is one of the grid's fields
    QString Ordnung = QStringLiteral("StatNr");
    // The column goes into the statement as text, because a bound value cannot name a column. An
    // unknown Sortierung leaves StatNr in place; "statname" becomes StatName.
    for (const auto &S : Modell->Spalten())
        if (S.Feld.compare(Sortierung, Qt::CaseInsensitive) == 0)
            Ordnung = S.Feld;
    QString Sql;
    QVariantMap Werte = WhereWerte;
    if (Kurier == KurierQov) {
        Sql = QStringLiteral("SELECT * FROM Station ") + WhereText + QStringLiteral(" ORDER BY ") + Ordnung;
    } else if (Kurier == KurierUPS && KurierUPS != 0) {
        if (ShowMessageBox(QStringLiteral("Leider kann UPS zur Zeit keine Depotliste anbieten.\r\nMöchten Sie im jetzt "
                                          "Internet ein Depot über die PLZ suchen ?"),
                           mtConfirmation, mbYes | mbNo | mbCancel)
                == mrYes
            && StammDienste.WebseiteOeffnen)
            StammDienste.WebseiteOeffnen(UPSDepotsucheAdresse());
        return false;
    } else {
        Sql = QStringLiteral("SELECT * FROM StationExt  WHERE KurierID = :KurierID") + WhereText
            + QStringLiteral(" ORDER BY ") + Ordnung;
        // Goes into the copy, because WhereWerte must keep holding just the values of WhereText
        // for the next load.
        Werte.insert(QStringLiteral("KurierID"), Kurier);
    }
    try {
        SqlRun::Oeffne(Q, Sql, Werte);
    } catch (const EDatabaseError &E) {
        Q.Close();
        ShowMessageBox(QStringLiteral("Fehler beim Lesen der Stationsliste:\r\n") + E.Message(), mtError, mbOK);
        return false;
    }
    Modell->Lade(Q);
    Grid->resizeColumnsToContents();
    BtnInfo->setVisible(Kurier == KurierQov && !Q.IsEmpty());
    // the first row whose number begins with the preset, else the first row
    int Zeile = 0;
    // The match is by prefix: Position "12" also stops at 120 when that row comes first in the
    // chosen order or when there is no 12. Position is kept, so a new sort returns to the preset
    // station and not to the row last clicked.
    if (!Position.isEmpty()) {
        for (int r = 0; r < Modell->rowCount(); ++r) {
            if (Modell->Wert(r, QStringLiteral("StatNr")).toString().startsWith(Position)) {
                Zeile = r;
                break;
            }
        }
    }
    if (Modell->rowCount() > 0)
        Grid->selectRow(Zeile);
    return true;
}

int TFStationsliste::AktuelleZeile() const
{
    const QModelIndex I = Grid->currentIndex();
    return I.isValid() ? I.row() : -1;
}

// Sorting is a new read with the field in ORDER BY. A second click on the same header does not
// reverse the order.
void TFStationsliste::GridTitleClick(int Spalte)
{
    if (Spalte >= 0 && Spalte < Modell->Spalten().size())
        LadeListe(Modell->Spalten().at(Spalte).Feld);
}

void TFStationsliste::BtnKurierClick()
{
    const int Neu = SelectKurier(Kurier, KurierMaske, true, true, QStringLiteral("für die Stationsliste"));
    // Kurier has to change before SetzeBedingung, which picks the WHERE or the AND form by it, and
    // LadeListe comes last. The order falls back to StatNr.
    if (Neu > 0 && Neu != Kurier) {
        Kurier = Neu;
        SetzeBedingung(*this, QString());
        LadeListe();
    }
}

void TFStationsliste::BtnDruckenClick()
{
    TQuery &Q = DM->Station;
    Grid->setUpdatesEnabled(false);
    {
        // The inner block ends the report, which points at the query, before the query is rewound
        // below.
        TReportStationen Rep;
        // without a loaded list (UPS, a read error) the print is empty, not
        // whatever the query held before
        if (Q.Active())
            Rep.QuickRep1->DataSet = &Q;
        else
            Rep.QuickRep1->OnNeedData = [](bool &Mehr) { Mehr = false; };
        Rep.QuickRep1->PrinterSettings.PrinterIndex = StandardDruckerNr;
        Rep.QuickRep1->Preview();
    }
    if (Q.Active())
        Q.First();
    Grid->setUpdatesEnabled(true);
    if (Modell->rowCount() > 0)
        Grid->selectRow(0);
}

void TFStationsliste::BtnImportClick()
{
    DM->TabellenImport1();
    if (Kurier == KurierQov)
        LadeListe();
}

void TFStationsliste::BtnInfoClick()
{
    const int r = AktuelleZeile();
    // The carrier is tested here as well because a double click in a partner's list can also end
    // up in this method.
    if (Kurier == KurierQov && r >= 0)
        ShowStationsInfo(Modell->Wert(r, QStringLiteral("StatNr")).toInt());
}

void TFStationsliste::BtnOKClick()
{
    const int r = AktuelleZeile();
    if (r >= 0) {
        StatNr = Modell->Wert(r, QStringLiteral("StatNr")).toString();
        StatName = Modell->Wert(r, QStringLiteral("StatName")).toString();
    }
    done(mrOk);
}

void TFStationsliste::GridDblClick()
{
    if (!BtnOK->isHidden())
        BtnOKClick();
    else
        BtnInfoClick();
}

int TFStationsliste::ShowModal()
{
    // In SelectStation's run this happens before the first show, so LadeListe has not yet put the
    // carrier into the title. isHidden is used because isVisible is false for each button until
    // the window itself is shown.
    DialogSeam::DialogRecord Rec;
    Rec.kind = "TFStationsliste";
    Rec.caption = windowTitle();
    Rec.text = LabelTitel->text();
    for (QPushButton *B : {BtnBeenden, BtnDrucken, BtnKurier, BtnAbbrechen, BtnOK, BtnImport, BtnInfo})
        if (!B->isHidden())
            Rec.buttons << B->text();
    return DialogSeam::Exec(this, Rec);
}

QString UPSDepotsucheAdresse()
{
    QString Host = QStringLiteral("https://www.ups.com");
    if (!IniDateiName.isEmpty()) {
        TIniFile Ini(IniDateiName);
        Host = Ini.ReadString(QStringLiteral("Sendungsverfolgung"), QStringLiteral("UPSDepotsuche"), Host).trimmed();
    }
    while (Host.endsWith(QLatin1Char('/')))
        Host.chop(1);
    return Host + QStringLiteral("/dropoff?loc=de_DE&WT.svl=PriNav");
}

bool SelectStation(QString &StatNr, QString &StatName, int Kurier, bool Auswahl)
{
    TFStationsliste F(QApplication::activeWindow());
    F.Init(Kurier, StatNr, Auswahl);
    // With another result the caller's strings stay untouched. After OK they are overwritten even
    // if nothing was chosen, because F.StatNr starts empty and not with the preset.
    if (F.ShowModal() != mrOk)
        return false;
    StatNr = F.StatNr;
    StatName = F.StatName;
    return true;
}

void ShowStationsliste(int, int Kurier, const QString &Station)
{
    // SelectStation writes to its arguments, so it gets a copy of Station, and what comes back is
    // dropped.
    QString Nr = Station, Name;
    SelectStation(Nr, Name, Kurier, false);
}
