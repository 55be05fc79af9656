/*
 * Lets the user search, edit, add and delete the postcodes of one country at a time. WaehleLand
 * finds the country and its table, Liste copies the matching rows into the grid model, and each
 * change of row makes ZeigeZeile fill the edit panel. Two flags steer that panel: InsertModus for
 * a new postcode and BereichModus for writing ticked fields to a whole range. BtnSpeichernClick
 * does the checks, SchreibeZeile writes through a query of its own, and the list is then loaded
 * again instead of being patched.
 */
#include "masterdata/UPLZV.h"

#include "base/Dialoge.h"
#include "base/Farben.h"
#include "base/Msgdlg.h"
#include "base/NV_Dateien.h"
#include "base/WahlBausteine.h"
#include "data/DMInfo.h"
#include "data/Globals.h"
#include "data/LokaleIni.h"
#include "data/QovDivTexte.h"
#include "data/SqlRun.h"
#include "data/SqlTools.h"
#include "data/TDM.h"
#include "data/exchange/ReplStempel.h"
#include "masterdata/NichtVerfuegbar.h"
#include "masterdata/ReportPLZDruck.h"
#include "masterdata/UAuswahlKurier.h"
#include "masterdata/ULandWahl.h"
#include "platform/controls/EntryController.h"
#include "platform/controls/NumField.h"
#include "platform/db/Database.h"
#include "platform/dialogs/DialogSeam.h"
#include "records/Kuriere.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QFontMetrics>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Must stay the first entry of the time and day lists: LeseZeit and the saving of the days turn
// index 0 into the value 0, which stands for no fixed value.
const QString Anfragen = QStringLiteral("anfragen");
const QColor Silber(192, 192, 192); // 12632256
const QString Blanks20(20, QLatin1Char(' '));

// The time of day of LiefernAb: the day of the stored value carries no meaning.
QDateTime ZeitAlsWert(const QTime &T) { return QDateTime(QDate(1899, 12, 30), T); }

QTime WertAlsZeit(const QVariant &V)
{
    // A missing time becomes midnight. The grid shows midnight as an empty cell and SetzeZeit
    // selects the first list entry for it, so null and 00:00 look the same to the user.
    if (V.isNull())
        return QTime(0, 0);
    const QDateTime D = V.toDateTime();
    if (D.isValid())
        return D.time();
    // For values that arrive as text QVariant cannot convert. The last eight characters hold the
    // time, so "30.12.1899 08:30:00" gives 08:30; text without a readable time ends as midnight.
    const QTime T = QTime::fromString(V.toString().right(8), "hh:mm:ss");
    return T.isValid() ? T : QTime(0, 0);
}

void Faerbe(QWidget *W, bool Frei)
{
    // Line edits paint their field with Base and combo boxes may use Button, so both roles are set
    // and one function serves either kind of widget.
    QPalette P = W->palette();
    P.setColor(QPalette::Base, Frei ? Farben::Weiss : Silber);
    P.setColor(QPalette::Button, Frei ? Farben::Weiss : Silber);
    // the value stays readable on silver
    P.setColor(QPalette::Disabled, QPalette::Text, Farben::Schwarz);
    P.setColor(QPalette::Disabled, QPalette::ButtonText, Farben::Schwarz);
    W->setPalette(P);
}

} // namespace

// ---------------------------------------------------------------- the grid

const QList<std::pair<QString, QString>> &TPlzModell::Spalten()
{
    // Pairs of database field and caption. The order is relied on by number elsewhere: the window
    // sets widths for columns 0, 3 and 16, hides 0 and 2, and reads the formatted postcode from
    // column 1. A column inserted in between means changing those numbers too.
    static const QList<std::pair<QString, QString>> L = {
        {"Kuriere", "Kuriere"},
        {"PLZ", "PLZ"},
        {"Land", "Land"},
        {"Ort", "Ort"},
        {"Station", "Station"},
        {"Tour", "Tour"},
        {"Zone", "VK Tarif"},
        {"QOVZone", "WH Tarif"},
        {"LiefernAb", "Liefern ab"},
        {"KostenFrueh", "Sonderanlieferung"},
        {"SoKoQOVIntern", "SoKo Intern"},
        {"MaxAnfahrtZeit", "Anfahrt max."},
        {"SoKoEinzelAbhol", "Einzelabholung"},
        {"SoKoQOVAbhol", "Abhol Intern"},
        {"AbholZeitMin1", "Abholen vorm."},
        {"AbholZeitMin2", "Abholen nachm."},
        {"Bemerkung", "Bemerkung"},
        {"Laufzeit", "Lauf. min."},
        {"LaufzeitMax", "Lauf. max."}};
    return L;
}

void TPlzModell::Setze(const QStringList &Felder, std::vector<QVector<QVariant>> Zeilen, bool Deutsch)
{
    // The reset also drops the grid's current row, so Liste selects one again afterwards. Each row
    // must hold its values in the order of Felder, because Wert uses the position of a name in
    // that list as the index into the row.
    beginResetModel();
    FFelder = Felder;
    FZeilen = std::move(Zeilen);
    FDeutsch = Deutsch;
    endResetModel();
}

void TPlzModell::Leere()
{
    beginResetModel();
    FFelder.clear();
    FZeilen.clear();
    endResetModel();
}

QVariant TPlzModell::Wert(int Zeile, const QString &Feld) const
{
    // A row of -1, which AktuelleZeile returns when nothing is selected, and an unknown field both
    // give an invalid QVariant. That counts as null and converts to 0 or an empty text, so callers
    // can read a column the current table does not have.
    if (Zeile < 0 || Zeile >= int(FZeilen.size()))
        return {};
    for (int I = 0; I < FFelder.size(); ++I)
        if (FFelder[I].compare(Feld, Qt::CaseInsensitive) == 0)
            return FZeilen[size_t(Zeile)][I];
    return {};
}

QString TPlzModell::Text(int Zeile, int Spalte) const
{
    const QString Feld = Spalten()[Spalte].first;
    const QVariant V = Wert(Zeile, Feld);
    // German postcodes are numbers in the table and lose their leading zero there; 1067 is shown
    // as 01067. Those of other countries are text and stay as stored.
    if (Feld == "PLZ")
        return FDeutsch && !V.isNull() ? QStringLiteral("%1").arg(V.toInt(), 5, 10, QChar('0')) : V.toString();
    // One column shows a whole interval: the column carries the start field and the end is fetched
    // from the matching AbholZeitMax field. Without a start the cell stays empty, even if an end
    // is stored; without an end the start stands alone.
    if (Feld == "AbholZeitMin1" || Feld == "AbholZeitMin2") {
        const int Min = V.toInt();
        const int Max = Wert(Zeile, Feld == "AbholZeitMin1" ? "AbholZeitMax1" : "AbholZeitMax2").toInt();
        if (Min == 0)
            return {};
        return Max == 0 ? FmtUhrzeit(Min, false) : FmtUhrzeit(Min, false) + " - " + FmtUhrzeit(Max, false);
    }
    if (Feld == "LiefernAb") {
        const QTime T = WertAlsZeit(V);
        return T == QTime(0, 0) ? QString() : T.toString("hh:mm");
    }
    if (Feld == "Kuriere")
        return GetKurierNamen(V.toInt(), false);
    // The station is left out when carriers are entered and KurierQov is not among them. With no
    // carrier at all, K is 0 and the station is still shown, as no entry counts as the own
    // network.
    if (Feld == "Station") {
        const int K = Wert(Zeile, "Kuriere").toInt();
        if (K > 0 && (K & KurierQov) == 0)
            return {};
    }
    if (V.typeId() == QMetaType::Double)
        return QString::number(V.toDouble(), 'f', 2);
    return V.toString();
}

QVariant TPlzModell::data(const QModelIndex &I, int Rolle) const
{
    if (!I.isValid())
        return {};
    if (Rolle == Qt::DisplayRole)
        return Text(I.row(), I.column());
    // Text columns go left and figures right. The postcode changes sides with the country, because
    // it is a number for Germany and text elsewhere. The flags are handed over as int, the form in
    // which a view reads this role.
    if (Rolle == Qt::TextAlignmentRole) {
        const QString Feld = Spalten()[I.column()].first;
        const bool Links = Feld == "Kuriere" || Feld == "Ort" || Feld == "Land" || Feld == "Bemerkung" ||
                           (Feld == "PLZ" && !FDeutsch);
        return int((Links ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
    }
    return {};
}

QVariant TPlzModell::headerData(int S, Qt::Orientation O, int Rolle) const
{
    if (O == Qt::Horizontal && Rolle == Qt::DisplayRole && S >= 0 && S < Spalten().size())
        return Spalten()[S].second;
    return QAbstractTableModel::headerData(S, O, Rolle);
}

// ---------------------------------------------------------------- the window

TFPLZVerwaltung::TFPLZVerwaltung(QWidget *Owner) : QDialog(Owner)
{
    setObjectName("FPLZVerwaltung");
    setWindowTitle("Postleitzahlen-Verwaltung");
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    PanelTitel = MakeTitelPanel(windowTitle(), this, &LabelTitel);
    // A double click on the title strip is caught in eventFilter, which opens the database
    // information if DBInfo is set.
    PanelTitel->installEventFilter(this);

    // ---- the left column ----
    auto Knopf = [this](const char *Name, const QString &Text) {
        auto *B = new QPushButton(Text, this);
        B->setObjectName(Name);
        return B;
    };
    EdLand = new QLineEdit("D", this);
    EdLand->setObjectName("EdLand");
    EdLand->setReadOnly(true);
    EdLand->setMaximumWidth(60);
    SetzeHintergrund(EdLand, Farben::Rot);
    {
        QPalette P = EdLand->palette();
        P.setColor(QPalette::Base, Farben::Rot);
        P.setColor(QPalette::Text, Farben::Weiss);
        EdLand->setPalette(P);
    }
    BtnLand = Knopf("BtnLand", QString::fromUtf8("Land auswählen"));
    BtnNeu = Knopf("BtnNeu", "Neuer Ort");
    BtnLoeschen = Knopf("BtnLoeschen", QString::fromUtf8("Löschen"));
    BtnDrucken = Knopf("BtnDrucken", "Drucken");
    BtnPruefen = Knopf("BtnPruefen", QString::fromUtf8("Prüfen"));
    BtnPreise = Knopf("BtnPreise", "Preise");
    BtnInvertieren = Knopf("BtnInvertieren", "Invertieren");
    BtnBereich = Knopf("BtnBereich", "Bereich");
    BtnKuriere = Knopf("BtnKuriere", "Kuriere");
    BtnSpeichern = Knopf("BtnSpeichern", "&Speichern");
    BtnBeenden = Knopf("BtnBeenden", "Beenden");
    auto *Spalte = new QVBoxLayout;
    auto *LandZeile = new QHBoxLayout;
    LandZeile->addWidget(EdLand);
    LandZeile->addWidget(BtnLand);
    Spalte->addLayout(LandZeile);
    for (QPushButton *B : {BtnNeu, BtnLoeschen, BtnDrucken, BtnPruefen, BtnPreise, BtnInvertieren, BtnBereich,
                           BtnKuriere})
        Spalte->addWidget(B);
    Spalte->addStretch();
    Spalte->addWidget(BtnSpeichern);
    Spalte->addWidget(BtnBeenden);

    // ---- the search pages ----
    PageSuche = new QTabWidget(this);
    PageSuche->setObjectName("PageSuche");
    PageSuche->setUsesScrollButtons(false);
    auto Seite = [this](const QString &Titel, int Tag) {
        auto *W = new QWidget;
        // The search kind travels with the page as a property. Suche and the code that brings a
        // page to the front go by this value and not by the tab index, so the tabs can be
        // reordered freely.
        W->setProperty("Tag", Tag);
        PageSuche->addTab(W, Titel);
        auto *L = new QHBoxLayout(W);
        return L;
    };
    auto Feld = [this](const char *Name, int Laenge) {
        auto *E = new QLineEdit(this);
        E->setObjectName(Name);
        E->setMaxLength(Laenge);
        return E;
    };
    Seite("Suche Alle", sAlle)->addStretch();
    EdSuchOrt = Feld("EdSuchOrt", 30);
    {
        auto *L = Seite("Ort", sOrt);
        L->addWidget(new QLabel("Ort"));
        L->addWidget(EdSuchOrt, 1);
    }
    EdSuchVon = Feld("EdSuchVon", 5);
    EdSuchBis = Feld("EdSuchBis", 5);
    {
        auto *L = Seite("PLZ", sPlz);
        L->addWidget(new QLabel("von"));
        L->addWidget(EdSuchVon);
        L->addWidget(new QLabel("bis"));
        L->addWidget(EdSuchBis);
        L->addStretch();
    }
    EdSuchStation = Feld("EdSuchStation", 5);
    EdSuchStation->setValidator(new QIntValidator(-99, 9999, EdSuchStation));
    CBSuchStation = new QComboBox(this);
    CBSuchStation->setObjectName("CBSuchStation");
    {
        auto *L = Seite("Station", sStation);
        L->addWidget(EdSuchStation);
        L->addWidget(CBSuchStation, 1);
    }
    EdSuchZone = Feld("EdSuchZone", 2);
    EdSuchZone->setValidator(new QIntValidator(0, 99, EdSuchZone));
    {
        auto *L = Seite("Zone", sZone);
        L->addWidget(new QLabel("Zone"));
        L->addWidget(EdSuchZone);
        L->addStretch();
    }
    EdSuchTour = Feld("EdSuchTour", 2);
    EdSuchTour->setValidator(new QIntValidator(0, 99, EdSuchTour));
    {
        auto *L = Seite("Tour", sTour);
        L->addWidget(new QLabel("Tour"));
        L->addWidget(EdSuchTour);
        L->addWidget(new QLabel("(Nur im eigenen Gebiet)"));
        L->addStretch();
    }
    CBSuchKurier = new QComboBox(this);
    CBSuchKurier->setObjectName("CBSuchKurier");
    {
        auto *L = Seite("Kurier", sKurier);
        L->addWidget(CBSuchKurier, 1);
    }
    BtnSuchen = Knopf("BtnSuchen", "S&uchen");
    auto Nav = [this](const char *Name, const QString &Text) {
        auto *B = new QToolButton(this);
        B->setObjectName(Name);
        B->setText(Text);
        return B;
    };
    NavErster = Nav("NavErster", "|<");
    NavZurueck = Nav("NavZurueck", "<");
    NavVor = Nav("NavVor", ">");
    NavLetzter = Nav("NavLetzter", ">|");
    // the search button and the navigation below the search pages, so that the
    // whole tab row fits beside the edit panel on a screen 1280 pixels wide
    auto *SuchZeile = new QVBoxLayout;
    SuchZeile->addWidget(PageSuche);
    auto *Knopfzeile = new QHBoxLayout;
    Knopfzeile->addWidget(BtnSuchen);
    Knopfzeile->addStretch();
    for (QToolButton *B : {NavErster, NavZurueck, NavVor, NavLetzter})
        Knopfzeile->addWidget(B);
    SuchZeile->addLayout(Knopfzeile);

    // ---- the grid ----
    Modell = new TPlzModell(this);
    Grid = WahlBausteine::NeueWahlTabelle(this, Modell);
    Grid->verticalHeader()->setDefaultSectionSize(20);
    Grid->horizontalHeader()->setDefaultSectionSize(64);
    Grid->setColumnWidth(0, 90);
    Grid->setColumnWidth(3, 170);
    Grid->setColumnWidth(16, 150);
    // no caption is cut, also in bold while a row is selected
    QFont Fett = Grid->horizontalHeader()->font();
    Fett.setBold(true);
    const QFontMetrics Titel(Fett);
    // Widths set above are only ever raised here: a column keeps its width if the bold caption
    // plus 16 pixels fits into it.
    for (int c = 0; c < Modell->columnCount(); ++c)
        Grid->setColumnWidth(c, std::max(Grid->columnWidth(c),
                                         Titel.horizontalAdvance(Modell->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString()) + 16));

    // ---- the edit panel ----
    PanelEdit = new QWidget(this);
    PanelEdit->setObjectName("PanelEdit");
    auto *Raster = new QGridLayout(PanelEdit);
    auto NeuFeld = [this](const char *Name, int Laenge, int Min, int Max) {
        auto *E = new QLineEdit(PanelEdit);
        E->setObjectName(Name);
        E->setMaxLength(Laenge);
        // Equal limits mean free text. Both postcode fields are made this way, as postcodes of
        // other countries may hold letters; for a new German one BtnSpeichernClick checks the
        // number instead.
        if (Max > Min)
            E->setValidator(new QIntValidator(Min, Max, E));
        return E;
    };
    auto NeuListe = [this](const char *Name) {
        auto *CB = new QComboBox(PanelEdit);
        CB->setObjectName(Name);
        return CB;
    };
    auto NeuBetrag = [this](const char *Name) {
        auto *E = new TNumField("###.##", PanelEdit);
        E->setObjectName(Name);
        return E;
    };
    EdPlz = NeuFeld("EdPlz", 10, 0, 0);
    EdPlzBis = NeuFeld("EdPlzBis", 10, 0, 0);
    EdOrt = NeuFeld("EdOrt", 50, 0, 0);
    EdStation = NeuFeld("EdStation", 5, -99, 9999);
    CBStation = NeuListe("CBStation");
    EdTour = NeuFeld("EdTour", 2, 0, 99);
    EdZone = NeuFeld("EdZone", 2, 0, 99);
    LblHubZone = new QLabel(PanelEdit);
    LblHubZone->setObjectName("LblHubZone");
    CBLiefernAb = NeuListe("CBLiefernAb");
    EdAnfahrt = NeuFeld("EdAnfahrt", 3, 0, 999);
    EdSoKoFrueh = NeuBetrag("EdSoKoFrueh");
    EdSoKoIntern = NeuBetrag("EdSoKoIntern");
    EdSoKoAbhol = NeuBetrag("EdSoKoAbhol");
    EdSoKoAbholIntern = NeuBetrag("EdSoKoAbholIntern");
    CBAbholMin1 = NeuListe("CBAbholMin1");
    CBAbholMax1 = NeuListe("CBAbholMax1");
    CBAbholMin2 = NeuListe("CBAbholMin2");
    CBAbholMax2 = NeuListe("CBAbholMax2");
    CBLaufzeit = NeuListe("CBLaufzeit");
    CBLaufzeitMax = NeuListe("CBLaufzeitMax");
    EdBemerkung = NeuFeld("EdBemerkung", 30, 0, 0);
    LblBis = new QLabel("bis", PanelEdit);
    LblIntern1 = new QLabel(PanelEdit);
    LblIntern2 = new QLabel(PanelEdit);
    LblLaufzeit = new QLabel(QString::fromUtf8("min.   Laufzeit (Tage)   max."), PanelEdit);
    LblHinweis1 = new QLabel(QString::fromUtf8("Klicken Sie auf 'X', um Felder zu bearbeiten."), PanelEdit);
    LblHinweis2 = new QLabel(QString::fromUtf8("Alle Felder mit Häkchen werden aktualisiert !"), PanelEdit);
    // The tick buttons are created before the rows are laid out, because Zeile places them by
    // their TFeld number. Each toggle recomputes the whole panel, since in range mode a tick
    // decides whether its field can be edited.
    for (int i = 0; i < fAnzahl; ++i) {
        Haken[i] = new QToolButton(PanelEdit);
        Haken[i]->setObjectName(QStringLiteral("Haken%1").arg(i));
        Haken[i]->setCheckable(true);
        Haken[i]->setText("X");
        connect(Haken[i], &QToolButton::toggled, this, [this] { AktualisiereFelder(); });
    }
    int Z = 0;
    // Z is captured by reference and grows with each call, so the order of the calls is the order
    // on screen. A negative HakenNr leaves column 0 empty, for rows that cannot be updated as part
    // of a range.
    auto Zeile = [&](const QString &Titel, std::initializer_list<QWidget *> Felder, int HakenNr) {
        if (HakenNr >= 0)
            Raster->addWidget(Haken[HakenNr], Z, 0);
        Raster->addWidget(new QLabel(Titel, PanelEdit), Z, 1);
        int S = 2;
        for (QWidget *W : Felder)
            Raster->addWidget(W, Z, S++);
        ++Z;
    };
    Zeile("PLZ", {EdPlz, LblBis, EdPlzBis}, -1);
    Zeile("Ort", {EdOrt}, fOrt);
    Zeile("Station", {EdStation, CBStation}, fStation);
    Zeile("Tour", {EdTour}, fTour);
    Zeile("Zone", {EdZone}, fZone);
    Zeile("HUB Zone", {LblHubZone}, -1);
    Zeile("Zustellung ab", {CBLiefernAb}, fLiefernAb);
    Zeile("Anfahrtszeit min.", {EdAnfahrt}, fAnfahrt);
    Zeile("Sonderanlieferung", {EdSoKoFrueh}, fSoKoFrueh);
    Zeile("", {LblIntern1, EdSoKoIntern}, fSoKoIntern);
    Zeile("Sonderabholung", {EdSoKoAbhol}, fSoKoAbhol);
    Zeile("", {LblIntern2, EdSoKoAbholIntern}, fSoKoAbholIntern);
    Zeile("Abholintervall vormittags", {CBAbholMin1, CBAbholMax1}, fAbhol1);
    Zeile("Abholintervall nachmittags", {CBAbholMin2, CBAbholMax2}, fAbhol2);
    Raster->addWidget(LblLaufzeit, Z++, 2, 1, 2);
    Zeile("", {CBLaufzeit, CBLaufzeitMax}, fLaufzeit);
    Zeile("Bemerkung", {EdBemerkung}, fBemerkung);
    Raster->addWidget(LblHinweis1, Z++, 0, 1, 4);
    Raster->addWidget(LblHinweis2, Z++, 0, 1, 4);
    Raster->setRowStretch(Z, 1);

    // ---- the carrier panel over the edit panel ----
    PanelKuriere = new QWidget(this);
    PanelKuriere->setObjectName("PanelKuriere");
    PanelKuriere->setAutoFillBackground(true);
    TabKuriere = new QTabBar(PanelKuriere);
    TabKuriere->setObjectName("TabKuriere");
    TabKuriere->addTab(QString::fromUtf8("Verfügbare Kuriere"));
    TabKuriere->addTab("Kuriere entfernen");
    LblKurierTitel = new QLabel("Zuweisung von Kurierdiensten", PanelKuriere);
    CLBKuriere = new QListWidget(PanelKuriere);
    CLBKuriere->setObjectName("CLBKuriere");
    CBUeberschreiben = new QCheckBox("Kuriere überschreiben", PanelKuriere);
    CBUeberschreiben->setObjectName("CBUeberschreiben");
    CBUeberschreiben->setToolTip(QString::fromUtf8("Einträge mit neuem Wert überschreiben"));
    CBUeberschreiben->setText(QString::fromUtf8("Kuriere überschreiben"));
    LblWarnung = new QLabel(QString::fromUtf8("⚠"), PanelKuriere);
    {
        QFont F = LblWarnung->font();
        F.setPointSize(28);
        LblWarnung->setFont(F);
    }
    auto *KL = new QVBoxLayout(PanelKuriere);
    KL->addWidget(TabKuriere);
    KL->addWidget(LblKurierTitel);
    KL->addWidget(new QLabel("Markieren Sie einen oder mehrere Einträge", PanelKuriere));
    KL->addWidget(CLBKuriere, 1);
    KL->addWidget(CBUeberschreiben);
    KL->addWidget(LblWarnung);
    // Without an explicit hide the panel would appear together with the dialog. Its hidden state
    // is also what KurierPanelSichtbar reads to decide whether saving writes carriers or fields.
    PanelKuriere->hide();

    auto *Mitte = new QVBoxLayout;
    Mitte->addLayout(SuchZeile);
    Mitte->addWidget(Grid, 1);
    auto *Haupt = new QHBoxLayout;
    Haupt->addLayout(Spalte);
    Haupt->addLayout(Mitte, 1);
    Haupt->addWidget(PanelEdit);
    auto *L = new QVBoxLayout(this);
    L->addWidget(PanelTitel);
    L->addLayout(Haupt, 1);
    PanelEdit->setFixedWidth(500);
    resize(1280, 720);

    // ---- creation ----
    LblIntern1->setText(" intern");
    LblIntern2->setText(" intern");
    ScaleFormToScreen(this);
    if (OptSkalieren)
        setWindowState(windowState() | Qt::WindowMaximized);
    SetzeInsertModus(false);
    // Needed before the first search: IstEigenesGebiet compares with this list of station numbers,
    // and the tour search makes one condition from each of them.
    DM->GetSubIdListe(EigenesGebiet);
    // After the first entry follow 96 quarter hours from 00:00 to 23:45, so 08:00 stands at index
    // 33. SetzeZeit looks a time up by its text, which is why the format here must match the
    // "hh:mm" used there.
    for (QComboBox *CB : {CBLiefernAb, CBAbholMin1, CBAbholMax1, CBAbholMin2, CBAbholMax2}) {
        CB->addItem(Anfragen);
        for (int M = 0; M < 24 * 60; M += 15)
            CB->addItem(QTime(M / 60, M % 60).toString("hh:mm"));
    }
    // The index equals the number of days: entry 3 reads "3". ZeigeZeile and SchreibeZeile
    // therefore pass the index straight to and from the database without reading the text.
    for (QComboBox *CB : {CBLaufzeit, CBLaufzeitMax}) {
        CB->addItem(Anfragen);
        for (int T = 1; T <= 10; ++T)
            CB->addItem(QString::number(T));
    }
    SetzeBereichModus(false);
    Grid->setColumnHidden(0, true);
    QStringList Namen;
    LadeKurierListe(Namen, true);
    // An item carries the carrier's name and no number. Saving and showing turn the name into its
    // bit with GetKurierID, so the text must stay exactly as it was loaded.
    for (const QString &N : Namen) {
        auto *I = new QListWidgetItem(N, CLBKuriere);
        I->setFlags(I->flags() | Qt::ItemIsUserCheckable);
        I->setCheckState(Qt::Unchecked);
    }
    CBSuchKurier->addItems(Namen);
    CBSuchKurier->setCurrentIndex(Namen.isEmpty() ? -1 : 0);
    // Must come before the stations from the table: index 0 is treated as station -1 in both
    // directions of the conversion between number and name.
    for (QComboBox *CB : {CBStation, CBSuchStation})
        CB->addItem("INTERNATIONAL");
    {
        const std::unique_ptr<TQuery> Q = SqlRun::EigeneQuery(*DM);
        try {
            SqlRun::Oeffne(*Q, "SELECT StatName FROM Station\nORDER BY StatName");
            for (Q->First(); !Q->Eof(); Q->Next())
                for (QComboBox *CB : {CBStation, CBSuchStation})
                    CB->addItem(Q->FieldByName("StatName").AsString());
        } catch (const EDatabaseError &e) {
            // A failed read is reported but does not stop the window from opening; the lists then
            // hold whatever was added before the error, at least the first entry.
            SqlRun::ZeigeFehler("Fehler beim Lesen der Stationen:", e.Message(), false);
        }
        Q->Close();
    }
    // This stays in force for the life of the window, because AktualisiereButtons leaves Speichern
    // and Löschen alone under the same condition.
    if (IsReplAussenstelle()) {
        // postcodes are kept centrally
        BtnLoeschen->setEnabled(false);
        BtnSpeichern->setEnabled(false);
        BtnBereich->hide();
    }
    BtnPreise->setVisible(AktMaStatus > 2);

    auto *Controller = new TEntryController(this);
    Controller->EnterDrueckt = false;
    EdPlzBis->installEventFilter(this);

    connect(BtnLand, &QPushButton::clicked, this, &TFPLZVerwaltung::BtnLandClick);
    connect(BtnNeu, &QPushButton::clicked, this, &TFPLZVerwaltung::BtnNeuClick);
    connect(BtnLoeschen, &QPushButton::clicked, this, &TFPLZVerwaltung::BtnLoeschenClick);
    connect(BtnDrucken, &QPushButton::clicked, this, &TFPLZVerwaltung::BtnDruckenClick);
    connect(BtnPruefen, &QPushButton::clicked, this, &TFPLZVerwaltung::BtnPruefenClick);
    connect(BtnPreise, &QPushButton::clicked, this, &TFPLZVerwaltung::BtnPreiseClick);
    connect(BtnInvertieren, &QPushButton::clicked, this, &TFPLZVerwaltung::BtnInvertierenClick);
    connect(BtnBereich, &QPushButton::clicked, this, &TFPLZVerwaltung::BtnBereichClick);
    connect(BtnKuriere, &QPushButton::clicked, this, &TFPLZVerwaltung::BtnKurierClick);
    connect(BtnSpeichern, &QPushButton::clicked, this, &TFPLZVerwaltung::BtnSpeichernClick);
    connect(BtnBeenden, &QPushButton::clicked, this, &TFPLZVerwaltung::BtnBeendenClick);
    connect(BtnSuchen, &QPushButton::clicked, this, &TFPLZVerwaltung::BtnSuchenClick);
    // The target is limited to the existing rows, so going back from the first row or on from the
    // last stays there. With no current row AktuelleZeile gives -1, and both single steps then end
    // on row 0. An empty list is left alone.
    auto Gehe = [this](int Zeile) {
        if (Modell->rowCount() > 0)
            Grid->selectRow(std::clamp(Zeile, 0, Modell->rowCount() - 1));
    };
    connect(NavErster, &QToolButton::clicked, this, [=] { Gehe(0); });
    connect(NavZurueck, &QToolButton::clicked, this, [=, this] { Gehe(AktuelleZeile() - 1); });
    connect(NavVor, &QToolButton::clicked, this, [=, this] { Gehe(AktuelleZeile() + 1); });
    connect(NavLetzter, &QToolButton::clicked, this, [=, this] { Gehe(Modell->rowCount() - 1); });
    // One connection is enough for the life of the window: Setze and Leere reset the same model,
    // so the grid keeps its selection model. A model replaced through setModel would bring a new
    // one and cut this link.
    connect(Grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { ZeigeZeile(); });
    // The signals textEdited and activated come from the user's input and not from setText or
    // setCurrentIndex. Number and list can therefore update each other without starting an endless
    // loop.
    connect(EdStation, &QLineEdit::textEdited, this, [this] {
        StationNrZuListe(EdStation, CBStation);
        AktualisiereFelder();
    });
    connect(CBStation, &QComboBox::activated, this, [this] {
        StationListeZuNr(CBStation, EdStation);
        AktualisiereFelder();
    });
    connect(EdSuchStation, &QLineEdit::textEdited, this, [this] { StationNrZuListe(EdSuchStation, CBSuchStation); });
    connect(CBSuchStation, &QComboBox::activated, this,
            [this] { StationListeZuNr(CBSuchStation, EdSuchStation); });
    connect(TabKuriere, &QTabBar::currentChanged, this, [this](int Tab) {
        LblKurierTitel->setText(Tab == 1 ? "Entfernen von Kurierdiensten" : "Zuweisung von Kurierdiensten");
        CBUeberschreiben->setVisible(Tab == 0);
        LblWarnung->setVisible(Tab == 1);
        // Ticks left over from assigning, or taken from the current row by ZeigeZeile, must not
        // turn into removals, so the removal page starts with none set.
        if (Tab == 1)
            for (int i = 0; i < CLBKuriere->count(); ++i)
                CLBKuriere->item(i)->setCheckState(Qt::Unchecked);
    });
    LblWarnung->hide();
}

TFPLZVerwaltung::~TFPLZVerwaltung() = default;

bool TFPLZVerwaltung::eventFilter(QObject *Obj, QEvent *Ev)
{
    // Leaving the second postcode can start a search. The event is still passed on below, as the
    // line edit needs it to end its own editing state.
    if (Obj == EdPlzBis && Ev->type() == QEvent::FocusOut)
        EdPlzBisExit();
    if (Obj == PanelTitel && Ev->type() == QEvent::MouseButtonDblClick && DBInfo)
        ShowDBInfo();
    return QDialog::eventFilter(Obj, Ev);
}

void TFPLZVerwaltung::showEvent(QShowEvent *Ev)
{
    QDialog::showEvent(Ev);
    // The start list is loaded on the first show only; a later hide and show must not throw away
    // the user's search and selection.
    if (!FAktiviert) {
        FAktiviert = true;
        FormShow();
    }
}

void TFPLZVerwaltung::FormShow()
{
    // The country comes first because Liste needs its table name. The window then opens with the
    // postcodes of the own station instead of the full table, and the matching search page is
    // brought forward so that the fields explain the list.
    WaehleLand("D");
    EdSuchStation->setText(QString::number(EigeneStatNr));
    StationNrZuListe(EdSuchStation, CBSuchStation);
    Liste("Station = :Station", {{"Station", EigeneStatNr}}, "Land, PLZ, Ort");
    for (int i = 0; i < PageSuche->count(); ++i)
        if (PageSuche->widget(i)->property("Tag").toInt() == sStation)
            PageSuche->setCurrentIndex(i);
}

// ---------------------------------------------------------------- countries and lists

void TFPLZVerwaltung::WaehleLand(const QString &Kuerzel)
{
    // Sets the country without loading rows. The code is trimmed and put in capitals before the
    // lookup, so " a " is searched as "A". An unknown code and a failed read both end with an
    // empty Land, which the rest of the class takes as no country chosen.
    Land = Kuerzel.trimmed().toUpper();
    EdLand->setText(Land);
    for (QLineEdit *E : {EdSuchOrt, EdSuchVon, EdSuchBis, EdSuchZone, EdSuchTour})
        E->clear();
    LandName.clear();
    const std::unique_ptr<TQuery> Q = SqlRun::EigeneQuery(*DM);
    try {
        SqlRun::Oeffne(*Q, "SELECT Land FROM LandKenn WHERE LandKuerz = :Land", {{"Land", Land}});
        if (Q->Eof())
            Land.clear();
        else
            LandName = Q->FieldByName("Land").AsString();
    } catch (const EDatabaseError &) {
        Land.clear();
    }
    Q->Close();
    EdLand->setText(Land);
    // Has to run after the lookup, as Land may have been emptied by then. Liste refuses to work
    // while Tabelle is empty.
    DM->GetPlzTabelle(Land, Tabelle);
    EdSuchOrt->setText(Deutsch() ? SettingOrt : QString());
    LabelTitel->setText(Land.isEmpty() ? windowTitle() : windowTitle() + QString::fromUtf8(" für ") + LandName);
    // Transit days and the country column are for other countries. The tick for the days must also
    // respect the mode, or it would show up outside range mode.
    const bool Ausland = !Land.isEmpty() && !Deutsch();
    LblLaufzeit->setVisible(Ausland);
    CBLaufzeit->setVisible(Ausland);
    CBLaufzeitMax->setVisible(Ausland);
    Haken[fLaufzeit]->setVisible(Ausland && BereichModus);
    Grid->setColumnHidden(2, !Ausland);
}

void TFPLZVerwaltung::LadeLand(const QString &Kuerzel)
{
    WaehleLand(Kuerzel);
    if (Land.isEmpty()) {
        // an unknown country: the list stays closed
        Modell->Leere();
        ZeigeZeile();
        AktualisiereButtons();
        return;
    }
    // Liste runs without a condition and so loads the whole country. Its call of ZeigeZeile has no
    // effect while range mode is on; leaving that mode afterwards fills the edit panel from the
    // new first row.
    Liste();
    SetzeBereichModus(false);
    AktualisiereButtons();
}

bool TFPLZVerwaltung::Liste(const QString &Bedingung, const QVariantMap &Werte, const QString &Ordnung)
{
    if (Tabelle.isEmpty())
        return false;
    // Kept so that saving one postcode or deleting one can repeat the same query and leave the
    // user in the same list. They are stored before the query runs, so a failed search is
    // remembered as well.
    FLetzteBedingung = Bedingung;
    FLetzteWerte = Werte;
    FLetzteOrdnung = Ordnung;
    QDialog *Warte = nullptr;
    ShowWarteMeldung(Warte, Blanks20 + "Postleitzahlen werden geladen..." + Blanks20);
    QString Sql = "SELECT * FROM " + Tabelle + " WHERE Land = :Land ";
    // The condition is joined with AND to the country, so one that contains OR needs its own
    // brackets, as the tour search supplies them; otherwise rows of other countries would slip in.
    if (!Bedingung.isEmpty())
        Sql += " AND " + Bedingung;
    Sql += Ordnung.isEmpty() ? QStringLiteral(" ORDER BY Land, PLZ, Ort") : " ORDER BY " + Ordnung;
    QVariantMap W = Werte;
    // Added to a copy and after the caller's values, so the country of the window wins over an
    // entry of the same name.
    W["Land"] = Land;
    bool Ok = true;
    const std::unique_ptr<TQuery> Q = SqlRun::EigeneQuery(*DM);
    try {
        SqlRun::Oeffne(*Q, Sql, W);
        std::vector<QVector<QVariant>> Zeilen;
        // All rows are copied into memory and the query is closed again. The grid then holds no
        // open cursor, and later changes by other users become visible with the next load.
        const int N = Q->FieldCount();
        for (Q->First(); !Q->Eof(); Q->Next()) {
            QVector<QVariant> Z(N);
            for (int i = 0; i < N; ++i)
                Z[i] = Q->Fields(i).Value();
            Zeilen.push_back(std::move(Z));
        }
        const QStringList Felder = Q->FieldNames();
        Q->Close();
        FFuellt = true;
        Modell->Setze(Felder, std::move(Zeilen), Deutsch());
        FFuellt = false;
        // Not all postcode tables need to have the carrier field; column and button follow the
        // table just loaded.
        const bool MitKurieren = Modell->HatFeld("Kuriere");
        Grid->setColumnHidden(0, !MitKurieren);
        BtnKuriere->setVisible(MitKurieren);
        if (Modell->rowCount() > 0)
            Grid->selectRow(0);
    } catch (const EDatabaseError &e) {
        // An error while opening or reading leaves the previous rows in the grid, since Setze is
        // reached only after the last row was read. The wait message is removed before the error
        // box opens.
        Q->Close();
        Ok = false;
        HideWarteMeldung(Warte);
        SqlRun::ZeigeFehler(QString::fromUtf8("Fehler beim Öffnen der PLZ-Tabelle:"), e.Message(), false);
    }
    HideWarteMeldung(Warte);
    // Selecting row 0 has usually filled the panel already through currentRowChanged. This call
    // covers an empty list, where no row can be selected and the fields have to be cleared.
    ZeigeZeile();
    AktualisiereButtons();
    return Ok;
}

QVariant TFPLZVerwaltung::PlzWert(const QString &Plz) const
{
    // The value must have the type of the column: "01067" becomes the number 1067 for Germany,
    // other countries keep their text. German text that is no number becomes 0, so callers check
    // it first where that matters.
    if (Deutsch())
        return Plz.trimmed().toInt();
    return Plz;
}

QString TFPLZVerwaltung::LiteralPlz(const QString &Plz) const
{
    // The counterpart of PlzWert for conditions that are passed on as finished SQL text and cannot
    // take parameters: 1067 without quotes for Germany, a quoted text otherwise.
    return Deutsch() ? QString::number(Plz.trimmed().toInt()) : QuoteSqlStr(Plz);
}

void TFPLZVerwaltung::Suche(int Tag)
{
    switch (Tag) {
    // The entry is the start of the name: "ber" searches for "BER%". An empty field becomes "%"
    // and finds each place that has a name.
    case sOrt:
        // without regard to case on every backend
        Liste("UPPER(Ort) LIKE :Ort", {{"Ort", EdSuchOrt->text().toUpper() + "%"}}, "Land, Ort, PLZ");
        return;
    case sPlz: {
        // A single postcode is enough; it is copied into the second field and the range then
        // covers just that one.
        if (EdSuchBis->text().trimmed().isEmpty())
            EdSuchBis->setText(EdSuchVon->text());
        const QString Von = EdSuchVon->text().trimmed(), Bis = EdSuchBis->text().trimmed();
        bool Gueltig;
        // German postcodes are compared as numbers, so 1067 to 01099 is a valid range. Others are
        // compared as text, character by character, where "10" comes before "9"; the query
        // compares the same kind of value.
        if (Deutsch()) {
            bool V = false, B = false;
            const int NV = Von.toInt(&V), NB = Bis.toInt(&B);
            Gueltig = V && B && NV <= NB;
        } else {
            Gueltig = Von <= Bis;
        }
        if (!Gueltig) {
            ShowMessageBox(QString::fromUtf8("Die Postleitzahlen sind ungültig !\r\n\r\nSie müssen einen Bereich "
                                             "eingeben, wobei die zweite PLZ\r\ngrößer oder gleich der 1. PLZ ist."),
                           mtError, mbOK);
            return;
        }
        Liste("PLZ >= :Von AND PLZ <= :Bis", {{"Von", PlzWert(Von)}, {"Bis", PlzWert(Bis)}}, "Land, PLZ, Ort");
        return;
    }
    case sStation:
        Liste("Station = :Station", {{"Station", EdSuchStation->text().toInt()}}, "Land, PLZ, Ort");
        return;
    case sZone:
        Liste("Zone = :Zone", {{"Zone", EdSuchZone->text().toInt()}}, "Land, PLZ, Ort");
        return;
    // The same tour number can exist at several stations, hence the limit to the own area. With
    // stations 5 and 7 the condition is Tour = :Tour AND (Station = :S0 OR Station = :S1), with S0
    // = 5 and S1 = 7.
    case sTour: {
        QStringList Terme;
        QVariantMap W{{"Tour", EdSuchTour->text().toInt()}};
        for (int i = 0; i < EigenesGebiet.size(); ++i) {
            Terme << QStringLiteral("Station = :S%1").arg(i);
            W[QStringLiteral("S%1").arg(i)] = EigenesGebiet[i];
        }
        Liste("Tour = :Tour AND (" + Terme.join(" OR ") + ")", W, "Land, PLZ, Ort");
        return;
    }
    // Carriers are bits of one number, so a plain comparison would miss postcodes served by
    // several. MakeKurierFilter supplies a finished condition for the bit, which is why no values
    // are passed.
    case sKurier: {
        const int32_t Bit = GetKurierID(CBSuchKurier->currentText(), true);
        Liste(MakeKurierFilter("Kuriere", Bit), {}, "Land, PLZ, Ort");
        return;
    }
    // Goes through LadeLand and not straight to Liste, so the other search fields are cleared and
    // range mode ends as after a fresh choice of country.
    case sAlle:
        LadeLand(Land);
        return;
    default:
        ShowMessageBox(QString::fromUtf8("Der gewünschte Suchvorgang kann nicht gestartet werden !"), mtError, mbOK);
    }
}

void TFPLZVerwaltung::BtnSuchenClick()
{
    if (InsertModus && !NeueEingabeAbbrechen())
        return;
    Suche(PageSuche->currentWidget() ? PageSuche->currentWidget()->property("Tag").toInt() : 0);
}

void TFPLZVerwaltung::BtnLandClick()
{
    QString Kuerzel;
    // Kuerzel stays empty when no country was chosen; the present list is then left as it is.
    SelectLand(EdLand->text(), true, Farben::Maroon, Kuerzel);
    if (!Kuerzel.isEmpty())
        LadeLand(Kuerzel);
}

// ---------------------------------------------------------------- stations

void TFPLZVerwaltung::StationNrZuListe(QLineEdit *Ed, QComboBox *CB)
{
    const QString Text = Ed->text().trimmed();
    bool Zahl = false;
    const int Nr = Text.toInt(&Zahl);
    // An empty number and -1 both mean the first entry, INTERNATIONAL. Other negative numbers such
    // as -99, and text that is no number, select nothing.
    if (Text.isEmpty() || (Zahl && Nr == -1)) {
        CB->setCurrentIndex(0);
        return;
    }
    // The selection is removed before the lookup, so an unknown number or a failed read cannot
    // leave the name of another station standing.
    CB->setCurrentIndex(-1);
    if (!Zahl || Nr < -1)
        return;
    const std::unique_ptr<TQuery> Q = SqlRun::EigeneQuery(*DM);
    try {
        SqlRun::Oeffne(*Q, "SELECT StatName FROM Station\nWHERE StatNr = :Nr", {{"Nr", Nr}});
        if (!Q->Eof()) {
            const QString Name = Q->FieldByName("StatName").AsString();
            // The table may itself hold a station of that name, which would appear a second time
            // further down. The fixed entry is preferred, as only index 0 is read back as -1.
            CB->setCurrentIndex(Name.compare("INTERNATIONAL", Qt::CaseInsensitive) == 0 ? 0 : CB->findText(Name));
        }
    } catch (const EDatabaseError &e) {
        // the list shows no station
        WriteLog(QStringLiteral("Stationsname nicht gelesen: ") + e.Message());
    }
    Q->Close();
}

void TFPLZVerwaltung::StationListeZuNr(QComboBox *CB, QLineEdit *Ed)
{
    // The way back from name to number. The first entry, no selection, an unknown name and a read
    // error all give -1, and a station stored with a lower number such as -99 is raised to -1.
    int Nr = -1;
    if (CB->currentIndex() > 0) {
        const std::unique_ptr<TQuery> Q = SqlRun::EigeneQuery(*DM);
        try {
            SqlRun::Oeffne(*Q, "SELECT StatNr FROM Station\nWHERE StatName = :Name", {{"Name", CB->currentText()}});
            if (!Q->Eof())
                Nr = std::max(-1, Q->FieldByName("StatNr").AsInteger());
        } catch (const EDatabaseError &e) {
            // the field shows no number
            WriteLog(QStringLiteral("Stationsnummer nicht gelesen: ") + e.Message());
        }
        Q->Close();
    }
    Ed->setText(QString::number(Nr));
}

bool TFPLZVerwaltung::IstEigenesGebiet(const QVariant &Station) const
{
    // A station is foreign only if it is a number from 0 upwards that is missing from
    // EigenesGebiet. Null, empty text and negative numbers count as own, so postcodes without a
    // station can be edited. With stations 5 and 7, the values 5, -99 and "" are own and 8 is not.
    // The QVariant lets one test serve both input fields and database values.
    const QString Text = Station.toString().trimmed();
    bool Zahl = false;
    const int Nr = Text.toInt(&Zahl);
    return Station.isNull() || Text.isEmpty() || !Zahl || Nr < 0 || EigenesGebiet.contains(Nr);
}

// ---------------------------------------------------------------- the edit panel

int TFPLZVerwaltung::AktuelleZeile() const
{
    const QModelIndex I = Grid->currentIndex();
    return I.isValid() ? I.row() : -1;
}

void TFPLZVerwaltung::SetzeZeit(QComboBox *CB, int HHMM)
{
    // Times are kept as hours times 100 plus minutes: 830 splits into 8 and 30 and is looked up as
    // "08:30". A value of 0 and a time that is not in the list both select the first entry.
    const int I = HHMM == 0 ? -1 : CB->findText(QTime(HHMM / 100, HHMM % 100).toString("hh:mm"));
    CB->setCurrentIndex(I < 0 ? 0 : I);
}

int TFPLZVerwaltung::LeseZeit(const QComboBox *CB)
{
    // The first entry and an empty selection give 0, as does the entry 00:00. Otherwise "08:30"
    // becomes 8 * 100 + 30 = 830, the form SetzeZeit expects.
    if (CB->currentIndex() <= 0)
        return 0;
    const QTime T = QTime::fromString(CB->currentText(), "hh:mm");
    return T.hour() * 100 + T.minute();
}

void TFPLZVerwaltung::ZeigeZeile()
{
    // In both modes the panel holds the user's own input. Loading a list or moving through the
    // grid must not overwrite it, so changes of row are ignored until the mode ends.
    if (BereichModus || InsertModus)
        return;
    const int Z = AktuelleZeile();
    // While FFuellt is set, AktualisiereFelder returns at once. The fields are released or locked
    // in a single pass at the end, when the new station number is in place.
    FFuellt = true;
    auto W = [&](const char *Feld) { return Modell->Wert(Z, Feld); };
    if (Z < 0) {
        for (QLineEdit *E : {EdPlz, EdOrt, EdStation, EdTour, EdZone, EdAnfahrt, EdBemerkung})
            E->clear();
        LblHubZone->clear();
    } else {
        EdPlz->setText(Modell->Text(Z, 1));
        EdOrt->setText(W("Ort").toString());
        // A missing station is shown as -1, which the next line turns into INTERNATIONAL. A stored
        // -99 stays visible as it is and selects nothing in the list.
        EdStation->setText(W("Station").isNull() ? QStringLiteral("-1") : W("Station").toString());
        StationNrZuListe(EdStation, CBStation);
        EdTour->setText(QString::number(W("Tour").toInt()));
        EdZone->setText(QString::number(W("Zone").toInt()));
        LblHubZone->setText(QString::number(W("QOVZone").toInt()));
        const QTime Ab = WertAlsZeit(W("LiefernAb"));
        SetzeZeit(CBLiefernAb, Ab.hour() * 100 + Ab.minute());
        EdAnfahrt->setText(QString::number(W("MaxAnfahrtZeit").toInt()));
        EdSoKoFrueh->SetAsFloat(W("KostenFrueh").toDouble());
        EdSoKoIntern->SetAsFloat(W("SoKoQOVIntern").toDouble());
        EdSoKoAbhol->SetAsFloat(W("SoKoEinzelAbhol").toDouble());
        EdSoKoAbholIntern->SetAsFloat(W("SoKoQOVAbhol").toDouble());
        SetzeZeit(CBAbholMin1, W("AbholZeitMin1").toInt());
        SetzeZeit(CBAbholMax1, W("AbholZeitMax1").toInt());
        SetzeZeit(CBAbholMin2, W("AbholZeitMin2").toInt());
        SetzeZeit(CBAbholMax2, W("AbholZeitMax2").toInt());
        // The lists have eleven entries, 0 to 10; the limit keeps the index inside them and turns
        // a null into the first entry.
        CBLaufzeit->setCurrentIndex(std::clamp(W("Laufzeit").toInt(), 0, 10));
        CBLaufzeitMax->setCurrentIndex(std::clamp(W("LaufzeitMax").toInt(), 0, 10));
        EdBemerkung->setText(W("Bemerkung").toString());
        const int K = W("Kuriere").toInt();
        // The ticks mirror the carriers of the row, each tested by its bit. With bits 1 and 4, a
        // value of 5 ticks both and leaves the carrier with bit 2 open.
        for (int i = 0; i < CLBKuriere->count(); ++i) {
            const int32_t Bit = GetKurierID(CLBKuriere->item(i)->text(), true);
            CLBKuriere->item(i)->setCheckState((K & Bit) != 0 ? Qt::Checked : Qt::Unchecked);
        }
        // The same rule as in the grid: carriers without KurierQov have no own station, so its
        // fields disappear. BtnNeuClick has to show them again, as this method is not run during
        // input.
        const bool OhneEigenes = K > 0 && (K & KurierQov) == 0;
        EdStation->setVisible(!OhneEigenes);
        CBStation->setVisible(!OhneEigenes);
    }
    FFuellt = false;
    AktualisiereFelder();
}

QWidget *TFPLZVerwaltung::FeldWidget(TFeld F) const
{
    // Gives the leading widget of a field. Where a value has two, such as the start and end of an
    // interval, AktualisiereFelder adds the partner.
    switch (F) {
    case fOrt: return EdOrt;
    case fStation: return EdStation;
    case fTour: return EdTour;
    case fZone: return EdZone;
    case fLiefernAb: return CBLiefernAb;
    case fAnfahrt: return EdAnfahrt;
    case fSoKoFrueh: return EdSoKoFrueh;
    case fSoKoIntern: return EdSoKoIntern;
    case fSoKoAbhol: return EdSoKoAbhol;
    case fSoKoAbholIntern: return EdSoKoAbholIntern;
    case fAbhol1: return CBAbholMin1;
    case fAbhol2: return CBAbholMin2;
    case fLaufzeit: return CBLaufzeit;
    case fBemerkung: return EdBemerkung;
    default: return nullptr;
    }
}

bool TFPLZVerwaltung::FeldFrei(TFeld F) const
{
    // Judged by the station now in the field, not the stored one, so the fields react while the
    // user types. SchreibeZeile asks the same function, which makes the enabled fields exactly
    // those that are written.
    const bool Eigen = IstEigenesGebiet(EdStation->text());
    bool Frei;
    // Station and zone are open even for a foreign station; otherwise a postcode could not be
    // moved into the own area, which is what releases the remaining fields.
    if (F == fStation || F == fZone)
        Frei = true;
    else if (F == fOrt)
        Frei = Eigen || !CallCenterAktiv;
    else if (F == fLaufzeit)
        Frei = Eigen && !Land.isEmpty() && !Deutsch(); // kept for other countries only
    else
        Frei = Eigen;
    // In range mode the tick is an additional condition. It can close a field but cannot open one
    // that the station has locked.
    if (BereichModus)
        Frei = Frei && Haken[F]->isChecked();
    return Frei;
}

void TFPLZVerwaltung::AktualisiereFelder()
{
    if (FFuellt)
        return;
    const bool Eigen = IstEigenesGebiet(EdStation->text());
    for (int i = 0; i < fAnzahl; ++i) {
        const TFeld F = TFeld(i);
        const bool Frei = FeldFrei(F);
        QList<QWidget *> Felder{FeldWidget(F)};
        if (F == fStation)
            Felder << CBStation;
        if (F == fAbhol1)
            Felder << CBAbholMax1;
        if (F == fAbhol2)
            Felder << CBAbholMax2;
        if (F == fLaufzeit)
            Felder << CBLaufzeitMax;
        for (QWidget *W : Felder) {
            W->setEnabled(Frei);
            Faerbe(W, Frei);
        }
        // A tick is locked along with its field if the field belongs to the own area. Ort keeps
        // its tick, as its release depends on call-centre mode as well.
        const bool NurEigen = F != fStation && F != fZone && F != fOrt;
        Haken[i]->setEnabled(!NurEigen || Eigen);
    }
}

void TFPLZVerwaltung::AktualisiereButtons()
{
    // While a postcode is being entered, Löschen serves as the cancel button and Speichern stores
    // the new row, so both are needed even above an empty list.
    const bool Liste_ = Modell->rowCount() > 0;
    if (!IsReplAussenstelle()) {
        BtnSpeichern->setEnabled(Liste_ || InsertModus);
        BtnLoeschen->setEnabled(Liste_ || InsertModus);
    }
    // Locked while the carrier panel is open, because the panel switches range mode on and off
    // itself; ending the mode separately would leave the panel without a range.
    BtnBereich->setEnabled(Liste_ && !InsertModus && !KurierPanelSichtbar());
    BtnDrucken->setEnabled(Liste_);
}

// Asks for isHidden and not isVisible, since a child of a window that is not on screen itself
// counts as invisible although it was never hidden.
bool TFPLZVerwaltung::KurierPanelSichtbar() const { return !PanelKuriere->isHidden(); }

int TFPLZVerwaltung::Gesetzt() const
{
    // Counts what the user can see. The transit days have no tick button on screen for Germany, so
    // their state must not count as a chosen field.
    int N = 0;
    for (QToolButton *H : Haken)
        if (H->isChecked() && !H->isHidden())
            ++N;
    return N;
}

// ---------------------------------------------------------------- modes

void TFPLZVerwaltung::SetzeInsertModus(bool An)
{
    InsertModus = An;
    // One button has two roles, and BtnLoeschenClick decides by the same flag. Text and flag
    // therefore have to change together.
    BtnLoeschen->setText(An ? QStringLiteral("Abbrechen") : QString::fromUtf8("Löschen"));
    for (QWidget *W : std::initializer_list<QWidget *>{BtnNeu, PageSuche, BtnSuchen})
        W->setEnabled(!An);
    // Leaving the mode shows the current row again, which discards the input. Callers that still
    // need the typed values must read them before, as BtnSpeichernClick does for its target row.
    if (!An) {
        ZeigeZeile();
        AktualisiereButtons();
    }
}

void TFPLZVerwaltung::SetzeBereichModus(bool An)
{
    // Set first, because ZeigeZeile and AktualisiereFelder below behave according to it.
    BereichModus = An;
    for (QToolButton *H : Haken) {
        // Without the block each change would run AktualisiereFelder for a half-converted panel.
        // Range mode starts with no tick, so nothing is written to many rows unless the user has
        // chosen it.
        H->blockSignals(true);
        H->setChecked(!An);
        H->blockSignals(false);
        H->setVisible(An);
    }
    // Corrects the loop above, which has just shown all ticks: the one for transit days is offered
    // for other countries only.
    Haken[fLaufzeit]->setVisible(An && !Land.isEmpty() && !Deutsch());
    LblBis->setVisible(An);
    EdPlzBis->setVisible(An);
    LblHinweis1->setVisible(An);
    LblHinweis2->setVisible(An);
    BtnInvertieren->setVisible(An);
    BtnBereich->setText(An ? QStringLiteral("Eine PLZ") : QStringLiteral("Bereich"));
    if (An) {
        // The range starts as the single current postcode. Remembering it keeps EdPlzBisExit from
        // searching when the field is left without a change.
        EdPlzBis->setText(EdPlz->text());
        FLetzterBereich = EdPlz->text() + "-" + EdPlzBis->text();
    }
    if (!An)
        ZeigeZeile();
    else
        AktualisiereFelder();
}

void TFPLZVerwaltung::BtnNeuClick()
{
    if (ShowMessageBox(QString::fromUtf8("Möchten Sie jetzt eine neue Postleitzahl anlegen ?"), mtConfirmation,
                       mbYes | mbNo) != mrYes)
        return;
    // Range mode has to end first. Otherwise FeldFrei would ask for ticks and the fields of the
    // new postcode would stay locked and unwritten.
    if (BereichModus)
        SetzeBereichModus(false);
    // The carrier panel must be closed, as SchreibeZeile writes only carriers while it is open.
    // Those of a new postcode are asked for when it is saved.
    PanelKuriere->hide();
    SetzeInsertModus(true);
    BtnBereich->setEnabled(false);
    FFuellt = true;
    EdPlz->clear();
    EdOrt->clear();
    if (Deutsch()) {
        EdStation->setText(QString::number(EigeneStatNr));
        StationNrZuListe(EdStation, CBStation);
        // If the own number leads to no name in the list, the entry named like the place in the
        // settings is tried; findText gives -1 and so no selection if that is missing too.
        if (CBStation->currentIndex() < 0)
            CBStation->setCurrentIndex(CBStation->findText(SettingOrt));
    } else {
        EdStation->setText("-1");
        CBStation->setCurrentIndex(0);
    }
    // The row shown before may have hidden both, as ZeigeZeile does for postcodes without the own
    // network.
    EdStation->show();
    CBStation->show();
    for (QLineEdit *E : {EdTour, EdZone, EdAnfahrt})
        E->setText("0");
    for (TNumField *E : {EdSoKoFrueh, EdSoKoIntern, EdSoKoAbhol, EdSoKoAbholIntern})
        E->SetAsFloat(0);
    LblHubZone->clear();
    CBLiefernAb->setCurrentIndex(0);
    // A new postcode starts with a morning interval from 08:00 to 12:00; the other times start on
    // the first entry.
    SetzeZeit(CBAbholMin1, 800);
    SetzeZeit(CBAbholMax1, 1200);
    CBAbholMin2->setCurrentIndex(0);
    CBAbholMax2->setCurrentIndex(0);
    CBLaufzeit->setCurrentIndex(0);
    CBLaufzeitMax->setCurrentIndex(0);
    EdBemerkung->clear();
    FFuellt = false;
    AktualisiereFelder();
    AktualisiereButtons();
    EdPlz->setFocus();
}

bool TFPLZVerwaltung::NeueEingabeAbbrechen()
{
    // Returns true when the caller may go on, either because nothing is being entered or because
    // the user gave the input up. After No the mode and all fields stay untouched.
    if (!InsertModus)
        return true;
    if (ShowMessageBox(QString::fromUtf8("Möchten Sie die Eingabe einer neuen PLZ abbrechen ?"), mtConfirmation,
                       mbYes | mbNo) != mrYes)
        return false;
    SetzeInsertModus(false);
    return true;
}

void TFPLZVerwaltung::BtnBereichClick()
{
    SetzeBereichModus(!BereichModus);
    AktualisiereButtons();
}

void TFPLZVerwaltung::BtnInvertierenClick()
{
    // Hidden ticks are skipped, so a field that is not offered for this country is not switched on
    // unseen.
    for (QToolButton *H : Haken)
        if (!H->isHidden())
            H->setChecked(!H->isChecked());
}

void TFPLZVerwaltung::BtnKurierClick()
{
    // Opening and closing the panel carries range mode along, so carriers are assigned to a range
    // of postcodes, which may be a single one. The panel is hidden before the mode ends.
    if (KurierPanelSichtbar()) {
        PanelKuriere->hide();
        SetzeBereichModus(false);
    } else {
        if (InsertModus && !NeueEingabeAbbrechen())
            return;
        // over the edit panel, its full height
        PanelKuriere->setParent(PanelEdit);
        PanelKuriere->setGeometry(88, 0, std::max(200, PanelEdit->width() - 88), PanelEdit->height());
        PanelKuriere->show();
        PanelKuriere->raise();
        SetzeBereichModus(true);
    }
    AktualisiereButtons();
}

void TFPLZVerwaltung::EdPlzBisExit()
{
    if (!BereichModus)
        return;
    const QString Bereich = EdPlz->text() + "-" + EdPlzBis->text();
    // Losing the focus alone must not reload the list. FLetzterBereich is replaced before the
    // search starts, so a range that turns out invalid is reported once and not at each exit.
    if (Bereich == FLetzterBereich)
        return;
    FLetzterBereich = Bereich;
    EdSuchVon->setText(EdPlz->text().trimmed());
    EdSuchBis->setText(EdPlzBis->text().trimmed());
    for (int i = 0; i < PageSuche->count(); ++i)
        if (PageSuche->widget(i)->property("Tag").toInt() == sPlz)
            PageSuche->setCurrentIndex(i);
    // The list now shows the rows the range covers. Range mode is still on, so the values and
    // ticks entered so far survive the reload.
    Suche(sPlz);
    BtnBereich->setFocus();
}

// ---------------------------------------------------------------- saving

bool TFPLZVerwaltung::SchreibeZeile(TQuery &Q, bool Neu, int NeueKuriere)
{
    // Writes one record and returns false after cancelling it and reporting the error. Without Neu
    // the query must stand on the row to change. Outside the carrier panel the values come from
    // the edit fields, so in a range each row receives the same ones.
    FKuriereGesetzt = false;
    try {
        if (Neu) {
            Q.Append();
            // Postcode and country are set only here; an existing row keeps them. The place is
            // written further down, as it can be changed later too.
            Q.FieldByName("PLZ").SetValue(PlzWert(EdPlz->text()));
            Q.FieldByName("Land").SetAsString(Land);
            Q.FieldByName("Zone").SetAsInteger(EdZone->text().toInt());
        } else {
            Q.Edit();
        }
    } catch (const EDatabaseError &e) {
        Q.Cancel();
        SqlRun::ZeigeFehler("Fehler beim Schreiben in die PLZ-Tabelle " + Tabelle + ":", e.Message(), false);
        return false;
    }
    try {
        int Kuriere = Q.FieldByName("Kuriere").AsInteger();
        if (KurierPanelSichtbar()) {
            int Markiert = 0;
            for (int i = 0; i < CLBKuriere->count(); ++i)
                if (CLBKuriere->item(i)->checkState() == Qt::Checked)
                    Markiert |= GetKurierID(CLBKuriere->item(i)->text(), true);
            // Each carrier is one bit. For a stored 5 and ticks worth 4, removing gives 1. For a
            // stored 5 and ticks worth 2, adding gives 7 and overwriting gives 2.
            if (TabKuriere->currentIndex() == 1)
                Kuriere &= ~Markiert;
            else
                Kuriere = CBUeberschreiben->isChecked() ? Markiert : (Kuriere | Markiert);
            Q.FieldByName("Kuriere").SetAsInteger(Kuriere);
            FKuriereGesetzt = true;
        } else {
            // Locked fields are skipped and keep their stored value. In a range this is what
            // limits the update to the ticked fields.
            auto Int = [&](TFeld F, const char *Feld, int Wert) {
                if (FeldFrei(F))
                    Q.FieldByName(Feld).SetAsInteger(Wert);
            };
            auto Betrag = [&](TFeld F, const char *Feld, const TNumField *E) {
                if (FeldFrei(F))
                    Q.FieldByName(Feld).SetAsFloat(E->AsFloat());
            };
            if (FeldFrei(fOrt))
                Q.FieldByName("Ort").SetAsString(EdOrt->text());
            Int(fStation, "Station", EdStation->text().toInt());
            Int(fTour, "Tour", EdTour->text().toInt());
            Int(fZone, "Zone", EdZone->text().toInt());
            Betrag(fSoKoFrueh, "KostenFrueh", EdSoKoFrueh);
            Betrag(fSoKoAbhol, "SoKoEinzelAbhol", EdSoKoAbhol);
            Betrag(fSoKoIntern, "SoKoQOVIntern", EdSoKoIntern);
            Betrag(fSoKoAbholIntern, "SoKoQOVAbhol", EdSoKoAbholIntern);
            Int(fAbhol1, "AbholZeitMin1", LeseZeit(CBAbholMin1));
            Int(fAbhol1, "AbholZeitMax1", LeseZeit(CBAbholMax1));
            Int(fAbhol2, "AbholZeitMin2", LeseZeit(CBAbholMin2));
            Int(fAbhol2, "AbholZeitMax2", LeseZeit(CBAbholMax2));
            if (FeldFrei(fLiefernAb)) {
                const int Ab = LeseZeit(CBLiefernAb);
                // The time is stored on a fixed day, which WertAlsZeit drops again when reading:
                // 830 becomes 8 hours and 30 minutes.
                Q.FieldByName("LiefernAb").SetAsDateTime(ZeitAlsWert(QTime(Ab / 100, Ab % 100)));
            }
            Int(fLaufzeit, "Laufzeit", CBLaufzeit->currentIndex());
            Int(fLaufzeit, "LaufzeitMax", CBLaufzeitMax->currentIndex());
            Int(fAnfahrt, "MaxAnfahrtZeit", EdAnfahrt->text().toInt());
            if (FeldFrei(fBemerkung))
                Q.FieldByName("Bemerkung").SetAsString(EdBemerkung->text());
            if (Neu) {
                Q.FieldByName("Kuriere").SetAsInteger(NeueKuriere);
                Kuriere = NeueKuriere;
                FKuriereGesetzt = true;
            }
        }
        // Runs only if the carriers were set in this call; a plain edit of fields leaves the
        // station as entered. It has to follow the field writes, since it may overrule them:
        // without KurierQov the station becomes -99 and the tour 0.
        if (FKuriereGesetzt) {
            if ((Kuriere & KurierQov) != 0) {
                // The station is read from the record, so a value written just above is included.
                // The flag limits the notice to one for each save, even if many rows of a range
                // are affected.
                if (Q.FieldByName("Station").AsInteger() < 0 && !FStationHinweisGezeigt) {
                    FStationHinweisGezeigt = true;
                    ShowMessageBox(QString::fromUtf8("Bitte beachten:\r\nDie aktuelle PLZ wird (auch)  zugewiesen, hat "
                                                     "aber keine gültige Station.\r\nBitte weisen Sie im Anschluß "
                                                     "auch eine Auslieferstation zu !"),
                                   mtInformation, mbOK);
                }
            } else {
                Q.FieldByName("Station").SetAsInteger(-99);
                Q.FieldByName("Tour").SetAsInteger(0);
            }
        }
        // Set on each written row, new or changed, right before the post.
        Q.FieldByName("ReplId").SetAsInteger(GetReplId(0));
        Q.Post();
    } catch (const EDatabaseError &e) {
        Q.Cancel();
        SqlRun::ZeigeFehler("Fehler beim Schreiben in die PLZ-Tabelle:", e.Message(), false);
        return false;
    }
    return true;
}

void TFPLZVerwaltung::BtnSpeichernClick()
{
    FStationHinweisGezeigt = false;
    // the checks
    if (!KurierPanelSichtbar()) {
        // An internal price above 0 must lie below the customer's price. 12.00 against 10.00 and
        // 10.00 against 10.00 are refused; an internal price of 0 passes, whatever the customer's
        // price.
        const struct {
            TNumField *Kunde, *Intern;
            const char *Name;
        } Preise[] = {{EdSoKoFrueh, EdSoKoIntern, "Sonderanlieferung"}, {EdSoKoAbhol, EdSoKoAbholIntern, "Sonderabholung"}};
        for (const auto &P : Preise)
            if (P.Intern->AsFloat() > 0 && P.Intern->AsFloat() >= P.Kunde->AsFloat()) {
                ShowMessageBox(QString::fromUtf8("Der Preis für ") + P.Name + QString::fromUtf8(" muß größer") +
                                   "\r\n" + "als der " + "interne Preis sein !",
                               mtInformation, mbOK);
                P.Kunde->setFocus();
                return;
            }
    } else {
        bool Einer = false;
        for (int i = 0; i < CLBKuriere->count(); ++i)
            Einer = Einer || CLBKuriere->item(i)->checkState() == Qt::Checked;
        if (!Einer) {
            ShowMessageBox("Sie müssen mindestens einen Kurier angeben !", mtInformation, mbOK);
            return;
        }
    }
    // A German postcode must be a number from 1 upwards, as PlzWert would turn other text into 0.
    if (InsertModus && Deutsch()) {
        bool Zahl = false;
        const int Nr = EdPlz->text().trimmed().toInt(&Zahl);
        if (!Zahl || Nr < 1) {
            ShowMessageBox(QString::fromUtf8("Bitte prüfen Sie die Postleitzahl !"), mtError, mbOK);
            return;
        }
    }
    // the carriers of a new postcode
    int NeueKuriere = 0;
    // Asked before the database is touched. The choice goes to SchreibeZeile as NeueKuriere; a
    // value without KurierQov makes it store the new postcode with station -99.
    if (InsertModus) {
        if (Deutsch()) {
            NeueKuriere = SelectKurier(KurierQov, KurierMaske, true, false, QString::fromUtf8("für den neuen Ort"));
        } else {
            bool International = true;
            NeueKuriere = SelectKuriere(true, 0, KurierMaske, false, false, QString::fromUtf8("für den neuen Ort"),
                                        International);
        }
    }
    // the question of a range
    const QString Von = EdPlz->text().trimmed(), Bis = EdPlzBis->text().trimmed();
    // A range can change many rows at once, so the user confirms it. The text names the number of
    // ticked fields, or the carriers if that panel is open, where ticks on fields play no part.
    if (BereichModus && !InsertModus) {
        QString Beschreibung;
        if (KurierPanelSichtbar()) {
            Beschreibung = "Kuriere";
        } else {
            const int N = Gesetzt();
            if (N == 0) {
                ShowMessageBox(QString::fromUtf8("Sie müssen mindestens ein Feld für die Aktualisierung freischalten !"),
                               mtInformation, mbOK);
                return;
            }
            Beschreibung = N == 1 ? QStringLiteral("1 Feld") : QString::number(N) + " Felder";
        }
        if (ShowMessageBox(QString::fromUtf8("Möchten Sie den PLZ-Bereich von ") + Von + " bis " + Bis +
                               QString::fromUtf8(" für ") + Beschreibung + " jetzt aktualisieren ?",
                           mtConfirmation, mbYes | mbNo) != mrYes)
            return;
    }
    // call-centre mode: only the own area
    const QString Gebiet = QString::fromUtf8("Sie dürfen nur Postleitzahlen für das eigene Gebiet bearbeiten !");
    if (CallCenterAktiv && !IstEigenesGebiet(EdStation->text())) {
        ShowMessageBox(Gebiet, mtInformation, mbOK);
        return;
    }
    // writing
    const std::unique_ptr<TQuery> Q = SqlRun::EigeneQuery(*DM);
    // The query writes its records back by itself. It needs the table and the three fields that
    // identify a row: a postcode alone is not enough, since several places can share it.
    Q->SetUpdateTable(Tabelle);
    Q->SetKeyFields({"Land", "PLZ", "Ort"});
    const int Zeile = AktuelleZeile();
    QString Ziel; // the row to stand on afterwards
    if (!BereichModus || InsertModus) {
        // The check above saw the station in the input field. The stored one is tested as well, or
        // a foreign postcode could be taken over by typing an own station number.
        if (CallCenterAktiv && Zeile >= 0 && !IstEigenesGebiet(Modell->Wert(Zeile, "Station"))) {
            ShowMessageBox(Gebiet, mtInformation, mbOK);
            return;
        }
        if (!InsertModus && Zeile < 0)
            return;
        try {
            // For an existing row the key comes from the grid and not from the fields, because the
            // place may just have been edited and the row is still stored under its old name.
            const QString Plz = InsertModus ? EdPlz->text().trimmed() : Modell->Wert(Zeile, "PLZ").toString();
            const QString Ort = InsertModus ? EdOrt->text() : Modell->Wert(Zeile, "Ort").toString();
            SqlRun::Oeffne(*Q, "SELECT * FROM " + Tabelle + " WHERE Land = :Land AND PLZ = :Plz AND Ort = :Ort",
                           {{"Land", Land}, {"Plz", PlzWert(Plz)}, {"Ort", Ort}});
        } catch (const EDatabaseError &e) {
            SqlRun::ZeigeFehler("Fehler beim Schreiben in die PLZ-Tabelle " + Tabelle + ":", e.Message(), false);
            return;
        }
        // The list is a copy, so the row may be gone by now. For a new postcode an empty result is
        // the normal case and no error.
        if (!InsertModus && Q->Eof()) {
            Q->Close();
            ShowMessageBox(QString::fromUtf8("Datensatz wurde von einem anderen Benutzer geändert oder gelöscht."),
                           mtError, mbOK);
            return;
        }
        const bool Ok = SchreibeZeile(*Q, InsertModus, NeueKuriere);
        Q->Close();
        if (!Ok)
            return;
        // Taken before the next line, which ends the insert mode and thereby fills both fields
        // from the row still current in the old list.
        Ziel = EdPlz->text().trimmed() + "\t" + EdOrt->text();
        SetzeInsertModus(false);
        Liste(FLetzteBedingung, FLetzteWerte, FLetzteOrdnung);
    } else {
        QDialog *Warte = nullptr;
        ShowWarteMeldung(Warte, Blanks20 + "Postleitzahlenbereich wird aktualisiert..." + Blanks20);
        try {
            SqlRun::Oeffne(*Q, "SELECT * FROM " + Tabelle + " WHERE Land = :Land AND PLZ >= :Von AND PLZ <= :Bis",
                           {{"Land", Land}, {"Von", PlzWert(Von)}, {"Bis", PlzWert(Bis)}});
        } catch (const EDatabaseError &e) {
            HideWarteMeldung(Warte);
            SqlRun::ZeigeFehler("Fehler beim Update der PLZ-Tabelle:", e.Message(), false);
            return;
        }
        // all rows of the range or none
        try {
            TTransaction Transaktion(Q->DatabaseName());
            bool Ok = true;
            // Stops at the first row that fails. Commit is then not reached, so the rows written
            // before it are not kept.
            for (Q->First(); Ok && !Q->Eof(); Q->Next()) {
                // In call-centre mode a range may reach into other areas. Those rows are passed
                // over without a message and the rest is still updated.
                if (CallCenterAktiv && !IstEigenesGebiet(Q->FieldByName("Station").Value()))
                    continue;
                Ok = SchreibeZeile(*Q, false, 0);
            }
            if (Ok)
                Transaktion.Commit();
        } catch (const EDatabaseError &e) {
            SqlRun::ZeigeFehler("Fehler beim Update der PLZ-Tabelle:", e.Message(), false);
        }
        Q->Close();
        HideWarteMeldung(Warte);
        EdSuchVon->setText(Von);
        EdSuchBis->setText(Bis);
        PanelKuriere->hide();
        // Ends the mode before the search, so that ZeigeZeile works again and the panel shows the
        // first row of the updated range.
        SetzeBereichModus(false);
        Suche(sPlz);
    }
    SetzeInsertModus(false);
    // Puts the selection back on the saved row. The model shows German postcodes with five digits,
    // so a typed 1067 is padded to 01067 before the comparison. If the row does not meet the
    // repeated search condition, no match is found and the first row stays selected.
    if (!Ziel.isEmpty())
        for (int i = 0; i < Modell->rowCount(); ++i)
            if (Modell->Text(i, 1) + "\t" + Modell->Wert(i, "Ort").toString() ==
                (Deutsch() ? QStringLiteral("%1").arg(Ziel.section('\t', 0, 0).toInt(), 5, 10, QChar('0'))
                           : Ziel.section('\t', 0, 0)) +
                    "\t" + Ziel.section('\t', 1)) {
                Grid->selectRow(i);
                break;
            }
}

// ---------------------------------------------------------------- deleting, checking, the rest

void TFPLZVerwaltung::BtnLoeschenClick()
{
    // During input this button reads Abbrechen. The question and the change of mode are left to
    // NeueEingabeAbbrechen, so its result is not needed here.
    if (InsertModus) {
        NeueEingabeAbbrechen();
        return;
    }
    const int Z = AktuelleZeile();
    if (Z < 0)
        return;
    if (CallCenterAktiv && !IstEigenesGebiet(Modell->Wert(Z, "Station"))) {
        ShowMessageBox(QString::fromUtf8("Bitte löschen Sie nur Sätze im eigenen Gebiet !"), mtInformation, mbOK);
        return;
    }
    // The stored values form the key; the fields may hold unsaved changes. The question uses the
    // formatted postcode instead, with its leading zero.
    const QString Plz = Modell->Wert(Z, "PLZ").toString(), Ort = Modell->Wert(Z, "Ort").toString();
    if (ShowMessageBox("Wollen Sie den Ort " + Land + "-" + Modell->Text(Z, 1) + " " + Ort +
                           " wirklich löschen ?" + "\r\n" +
                           QString::fromUtf8("Sämtliche Preise, die mit diesem Ort als Destination") + "\r\n" +
                           "berechnet werden, werden 0,00 DM anzeigen !",
                       mtWarning, mbYes | mbNo) != mrYes)
        return;
    const std::unique_ptr<TQuery> Q = SqlRun::EigeneQuery(*DM);
    try {
        TTransaction Transaktion(Q->DatabaseName());
        SqlRun::Ausfuehren(*Q, "DELETE FROM " + Tabelle + " WHERE Land = :Land AND PLZ = :Plz AND Ort = :Ort",
                           {{"Land", Land}, {"Plz", PlzWert(Plz)}, {"Ort", Ort}});
        // Records the deletion within the same transaction, so the row cannot vanish without its
        // record. The condition is passed as text, which is why the values are written as literals
        // here.
        InsertDeleted(Q.get(), Tabelle,
                      "WHERE Land = " + QuoteSqlStr(Land) + " AND PLZ = " + LiteralPlz(Plz) +
                          " AND Ort = " + QuoteSqlStr(Ort));
        Transaktion.Commit();
    } catch (const EDatabaseError &e) {
        Q->Close();
        SqlRun::ZeigeFehler(QString::fromUtf8("Fehler beim Löschen einer Postleitzahl:"), e.Message(), false);
        return;
    }
    Q->Close();
    Liste(FLetzteBedingung, FLetzteWerte, FLetzteOrdnung);
    // The selection stays at the same height. If row 7 was the last of rows 0 to 7, seven rows
    // remain and the selection moves to row 6.
    if (Modell->rowCount() > 0)
        Grid->selectRow(std::min(Z, Modell->rowCount() - 1));
}

void TFPLZVerwaltung::BtnPruefenClick()
{
    // Without a table there is nothing to check, as after the choice of an unknown country.
    if (Tabelle.isEmpty())
        return;
    const std::unique_ptr<TQuery> Q = SqlRun::EigeneQuery(*DM);
    QStringList Plz;
    try {
        // postcodes of the own network without a station; no carrier entered counts as the own network
        SqlRun::Oeffne(*Q, "SELECT PLZ FROM " + Tabelle + " WHERE Land = :Land AND (Kuriere IS NULL OR Kuriere = 0 OR " +
                               MakeKurierFilter("Kuriere", KurierQov) +
                               ") AND (Station IS NULL OR Station = -99) ORDER BY PLZ",
                       {{"Land", Land}});
        for (Q->First(); !Q->Eof(); Q->Next())
            Plz << Q->FieldByName("PLZ").AsString();
    } catch (const EDatabaseError &e) {
        Q->Close();
        SqlRun::ZeigeFehler(QString::fromUtf8("Fehler beim Prüfen der PLZ-Tabelle:"), e.Message(), false);
        return;
    }
    Q->Close();
    if (Plz.isEmpty()) {
        ShowMessageBox("Alle Stationen sind OK !", mtInformation, mbOK);
        return;
    }
    // The query is sorted, so this is the lowest postcode found. One is handled at a time: after
    // it is corrected, the next check leads to the following one.
    QString Erste = Plz.first();
    // The number comes without its leading zero, so "1067" is completed to "01067" for the
    // message. The search fields below take the plain value, which PlzWert would reduce to it
    // anyway.
    if (Deutsch() && Erste.length() < 5)
        Erste = "0" + Erste;
    QString Text = "Station fehlt bei PLZ " + Erste;
    if (Plz.size() > 1)
        Text += "\r\n(Dies ist PLZ 1 von " + QString::number(Plz.size()) + ")";
    ShowMessageBox(Text, mtInformation, mbOK);
    EdSuchVon->setText(Plz.first());
    // Both limits are set, because Suche fills only an empty second field and an older value there
    // would widen the range.
    EdSuchBis->setText(Plz.first());
    for (int i = 0; i < PageSuche->count(); ++i)
        if (PageSuche->widget(i)->property("Tag").toInt() == sPlz)
            PageSuche->setCurrentIndex(i);
    Suche(sPlz);
}

void TFPLZVerwaltung::BtnDruckenClick() { PrintPlzListe(*Modell); }

void TFPLZVerwaltung::BtnPreiseClick() { RufePreise(-1); }

void TFPLZVerwaltung::BtnBeendenClick()
{
    if (InsertModus && !NeueEingabeAbbrechen())
        return;
    done(mrOk);
}

void TFPLZVerwaltung::reject()
{
    // Escape and the close box of the window end here and not in BtnBeendenClick, so the question
    // about unfinished input is asked on this way too.
    if (InsertModus && !NeueEingabeAbbrechen())
        return;
    QDialog::reject();
}

void ShowPLZVerwaltung()
{
    // Built anew for each call and destroyed at its end, so country, mode and last search are not
    // carried over to the next opening.
    TFPLZVerwaltung F(QApplication::activeWindow());
    DialogSeam::DialogRecord Rec;
    Rec.kind = "TFPLZVerwaltung";
    Rec.caption = F.windowTitle();
    Rec.buttons = {"Beenden"};
    DialogSeam::Exec(&F, Rec);
}
