#include "orders/UAuftragWahl.h"

#include "base/Farben.h"
#include "base/Msgdlg.h"
#include "data/AllgFunktionen.h"
#include "data/Globals.h"
#include "data/LokaleIni.h"
#include "data/SqlRun.h"
#include "data/TDM.h"
#include "orders/RepAuftragAuswahl.h"
#include "orders/UAufWahlDrParam.h"
#include "orders/UDruckAbholWL.h"
#include "platform/controls/EntryController.h"
#include "platform/db/Dataset.h"
#include "platform/dialogs/DialogSeam.h"
#include "platform/ini/IniFile.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

const TAuswahlSpalte AuswahlSpalten[18] = {
    {"AuftrNr", "VS-Nr.", true},        {"RefAuftragNr", "Ref-Auftrag", false}, {"Kurier", "Kurier", false},
    {"Fixed", "Fix", false},            {"FaNr", "Kd.-Nr.", false},            {"FaName", "Kundenname", false},
    {"LiefName", "Empfänger", false},   {"LiefAdr", "Adresse", false},         {"Destination", "Destination", false},
    {"LiefZeitBis", "Termin", false},   {"Gewicht", "Gewicht", false},         {"VolGew", "Vol.Gew.", true},
    {"Anzahl", "Anzahl", false},        {"Handpreis", "Preis", false},         {"Art2", "S-Art", false},
    {"RechEmpf", "R.-Empf", false},     {"ProjektNr", "Projekt Nr.", false},   {"Bemerkung", "Bemerkung", false},
};

namespace {

const char *const Legendentexte[7] = {"Day Direkt", "Abholung/WL", "Standard", "Abhol K-Mod", "Std K-Mod",
                                      "Internet",   "Storno!"};

bool RechtsBuendig(const QString &Feld)
{
    static const QStringList Rechts = {"FaNr", "Gewicht", "VolGew", "Anzahl", "Handpreis"};
    return Rechts.contains(Feld);
}

// Draws a row in the colours of its kind; the marked look for selected rows and the focus.
class TAuswahlDelegate : public QStyledItemDelegate {
public:
    TAuswahlDelegate(TAuswahlModell *M, QObject *P) : QStyledItemDelegate(P), FModell(M) {}
    void paint(QPainter *P, const QStyleOptionViewItem &O, const QModelIndex &I) const override
    {
        const int r = I.row();
        const TAuswahlArt Art = AuswahlZeilenArt(FModell->Wert(r, "Storno").toInt(), FModell->Wert(r, "SonderZ2").toInt(),
                                                 FModell->Wert(r, "IstDayDirekt").toInt(),
                                                 FModell->Wert(r, "IstAbholWL").toInt(), FModell->InternetSichtbar);
        const bool Markiert = O.state & (QStyle::State_Selected | QStyle::State_HasFocus);
        QColor H, T;
        AuswahlFarben(Art, Markiert, H, T);
        P->save();
        P->fillRect(O.rect, H);
        P->setPen(T);
        const QRect Innen = O.rect.adjusted(2, 2, -2, 0);
        const QString Feld = QString::fromLatin1(AuswahlSpalten[I.column()].Feld);
        const bool Links = Feld == QLatin1String("Art2") || Feld == QLatin1String("Kurier");
        const int Ausr = (!Links && RechtsBuendig(Feld) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
        // item views draw no mnemonics: the text stands as it is
        P->drawText(Innen, Ausr, I.data(Qt::DisplayRole).toString());
        P->restore();
    }

private:
    TAuswahlModell *FModell;
};

} // namespace

TAuswahlArt AuswahlZeilenArt(int Storno, int SonderZ2, int IstDayDirekt, int IstAbholWL, bool InternetSichtbar)
{
    if (Storno > 0)
        return azStorno;
    if (SonderZ2 == 8 && InternetSichtbar)
        return azInternet;
    if (IstDayDirekt != 0)
        return azDayDirekt;
    const bool KMod = SonderZ2 & 1;
    if (IstAbholWL == 1)
        return KMod ? azAbholKMod : azAbholWL;
    return KMod ? azStdKMod : azStandard;
}

void AuswahlFarben(TAuswahlArt Art, bool Markiert, QColor &Hintergrund, QColor &Text)
{
    static const QColor Grund[7] = {QColor(0, 255, 0),   QColor(255, 255, 0),  QColor(255, 255, 255),
                                    QColor(255, 0, 0),   QColor(0, 255, 255),  QColor(234, 59, 174),
                                    QColor(240, 130, 253)};
    static const QColor MarkGrund[7] = {QColor(0, 0, 128), QColor(0, 0, 128), QColor(0, 0, 128), QColor(0, 0, 128),
                                        QColor(0, 0, 0),   QColor(0, 0, 0),   QColor(255, 0, 0)};
    if (Markiert) {
        Hintergrund = MarkGrund[Art];
        Text = Grund[Art];
    } else {
        Hintergrund = Grund[Art];
        Text = QColor(0, 0, 0);
    }
}

// ---- the model ----

void TAuswahlModell::Setze(std::vector<QVariantMap> Zeilen)
{
    beginResetModel();
    FZeilen = std::move(Zeilen);
    endResetModel();
}

QVariant TAuswahlModell::Wert(int Zeile, const QString &Feld) const
{
    if (Zeile < 0 || Zeile >= int(FZeilen.size()))
        return {};
    return FZeilen[size_t(Zeile)].value(Feld.toUpper());
}

int TAuswahlModell::rowCount(const QModelIndex &P) const { return P.isValid() ? 0 : int(FZeilen.size()); }
int TAuswahlModell::columnCount(const QModelIndex &P) const { return P.isValid() ? 0 : 18; }

QVariant TAuswahlModell::data(const QModelIndex &I, int Rolle) const
{
    if (!I.isValid())
        return {};
    const QString Feld = QString::fromLatin1(AuswahlSpalten[I.column()].Feld);
    if (Rolle == Qt::DisplayRole) {
        const int r = I.row();
        return FormatAuswahlFeld([this, r](const QString &F) { return Wert(r, F); }, Feld);
    }
    if (Rolle == Qt::FontRole && AuswahlSpalten[I.column()].Fett) {
        QFont F;
        F.setBold(true);
        return F;
    }
    return {};
}

QVariant TAuswahlModell::headerData(int S, Qt::Orientation O, int Rolle) const
{
    if (O != Qt::Horizontal || S < 0 || S >= 18)
        return QAbstractTableModel::headerData(S, O, Rolle);
    if (Rolle == Qt::DisplayRole)
        return QString::fromUtf8(AuswahlSpalten[S].Titel);
    if (Rolle == Qt::FontRole && AuswahlSpalten[S].Fett) {
        QFont F;
        F.setBold(true);
        return F;
    }
    return {};
}

// ---- the window ----

TFAuftragWahl::TFAuftragWahl(QWidget *Owner) : QDialog(Owner)
{
    setObjectName("FAuftragWahl");
    setWindowTitle("Auftragsauswahl");
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    if (DM)
        QueryVorgang = SqlRun::EigeneQuery(*DM);

    auto *Titel = MakeTitelPanel("Auftragsauswahl", this, &LaTitel);

    Modell = new TAuswahlModell(this);
    DBGridFirmen = new QTableView(this);
    DBGridFirmen->setObjectName("DBGridFirmen");
    DBGridFirmen->setModel(Modell);
    DBGridFirmen->setItemDelegate(new TAuswahlDelegate(Modell, DBGridFirmen));
    DBGridFirmen->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGridFirmen->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGridFirmen->setSelectionMode(QAbstractItemView::ExtendedSelection);
    DBGridFirmen->verticalHeader()->setDefaultSectionSize(DBGridFirmen->fontMetrics().height() + 6);
    DBGridFirmen->verticalHeader()->hide();

    NavFirst = new QToolButton(this);
    NavPrior = new QToolButton(this);
    NavNext = new QToolButton(this);
    NavLast = new QToolButton(this);
    NavFirst->setArrowType(Qt::UpArrow);
    NavPrior->setArrowType(Qt::LeftArrow);
    NavNext->setArrowType(Qt::RightArrow);
    NavLast->setArrowType(Qt::DownArrow);
    auto *Nav = new QHBoxLayout;
    for (QToolButton *B : {NavFirst, NavPrior, NavNext, NavLast})
        Nav->addWidget(B);
    LaAnzahl = new QLabel(this);
    LaAnzahl->setObjectName("LaAnzahl");
    Nav->addSpacing(12);
    Nav->addWidget(LaAnzahl);
    Nav->addStretch();

    // the side panel: buttons and the legend
    auto *Seite = new QFrame(this);
    SetzeHintergrund(Seite, Farben::Maroon);
    auto *SL = new QVBoxLayout(Seite);
    BtnOK = new QPushButton("&OK", Seite);
    BtnAbbrechen = new QPushButton("Abbrechen", Seite);
    BtnSpalten = new QPushButton("Spalten", Seite);
    BtnDrucken = new QPushButton("Drucken", Seite);
    BtnAbholWL = new QPushButton("Abholg./WL.", Seite);
    BtnNNAvis = new QPushButton("NN-Avis", Seite);
    for (QPushButton *B : {BtnOK, BtnAbbrechen, BtnSpalten, BtnDrucken, BtnAbholWL, BtnNNAvis}) {
        B->setAutoDefault(false);
        SL->addWidget(B);
    }
    SL->addSpacing(16);
    auto *Leg = new QGridLayout;
    Legende = QList<QLabel *>(7, nullptr);
    LegendeFeld = QList<QLabel *>(7, nullptr);
    for (int k : {azStandard, azAbholWL, azDayDirekt, azAbholKMod, azStdKMod, azInternet, azStorno}) {
        QColor H, T;
        AuswahlFarben(TAuswahlArt(k), false, H, T);
        auto *Feld = new QLabel(Seite);
        Feld->setFixedSize(14, 14);
        SetzeHintergrund(Feld, H);
        auto *Text = new QLabel(QString::fromLatin1(Legendentexte[k]), Seite);
        SetzeSchriftFarbe(Text, Farben::Weiss);
        QFont F = Text->font();
        F.setBold(true);
        Text->setFont(F);
        const int z = Leg->rowCount();
        Leg->addWidget(Feld, z, 0);
        Leg->addWidget(Text, z, 1);
        Legende[k] = Text;
        LegendeFeld[k] = Feld;
    }
    SL->addLayout(Leg);
    SL->addStretch();

    auto *Links = new QVBoxLayout;
    Links->addWidget(DBGridFirmen, 1);
    Links->addLayout(Nav);
    auto *Mitte = new QHBoxLayout;
    Mitte->addLayout(Links, 1);
    Mitte->addWidget(Seite);
    auto *Haupt = new QVBoxLayout(this);
    Haupt->setContentsMargins(0, 0, 0, 0);
    Haupt->addWidget(Titel);
    Haupt->addLayout(Mitte, 1);
    resize(1100, 600);

    Controller = new TEntryController(this);
    Controller->SetAbbrechenButton(BtnAbbrechen);

    connect(BtnOK, &QPushButton::clicked, this, &TFAuftragWahl::BtnOKClick);
    connect(BtnAbbrechen, &QPushButton::clicked, this, [this] { done(mrCancel); });
    connect(BtnSpalten, &QPushButton::clicked, this, &TFAuftragWahl::BtnSpaltenClick);
    connect(BtnDrucken, &QPushButton::clicked, this, &TFAuftragWahl::BtnDruckenClick);
    connect(BtnAbholWL, &QPushButton::clicked, this, &TFAuftragWahl::BtnAbholWLClick);
    connect(BtnNNAvis, &QPushButton::clicked, this, &TFAuftragWahl::BtnNNAvisClick);
    connect(DBGridFirmen, &QTableView::doubleClicked, this, [this] { BtnOKClick(); });
    connect(DBGridFirmen->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &TFAuftragWahl::DBGridFirmenTitleClick);
    auto Gehe = [this](int Wohin) {
        const int n = Modell->rowCount();
        if (n == 0)
            return;
        int r = DBGridFirmen->currentIndex().isValid() ? DBGridFirmen->currentIndex().row() : 0;
        r = Wohin == 0 ? 0 : Wohin == 3 ? n - 1 : qBound(0, r + (Wohin == 1 ? -1 : 1), n - 1);
        DBGridFirmen->selectionModel()->setCurrentIndex(Modell->index(r, 0), QItemSelectionModel::NoUpdate);
    };
    connect(NavFirst, &QToolButton::clicked, this, [Gehe] { Gehe(0); });
    connect(NavPrior, &QToolButton::clicked, this, [Gehe] { Gehe(1); });
    connect(NavNext, &QToolButton::clicked, this, [Gehe] { Gehe(2); });
    connect(NavLast, &QToolButton::clicked, this, [Gehe] { Gehe(3); });
    FormCreate();
}

TFAuftragWahl::~TFAuftragWahl() = default;

void TFAuftragWahl::FormCreate()
{
    ScaleFormToScreen(this);
    LoadGridSpalten(DBGridFirmen, QStringLiteral("FAuftragWahl:DBGridFirmen"));
    TIniFile Ini(LokaleIniDatei);
    const QString Abschnitt = QStringLiteral("FAufWahlDrParam:Spalten");
    if (Ini.SectionExists(Abschnitt))
        for (int c = 0; c < 18; ++c)
            DBGridFirmen->setColumnHidden(
                c, Ini.ReadString(Abschnitt, QString::fromUtf8(AuswahlSpalten[c].Titel), QString()) != "1");
    if (OptSkalieren)
        setWindowState(windowState() | Qt::WindowMaximized);
    Aufsteigend = true;
    SortFeld.clear();
    Modell->InternetSichtbar = IstStation7Oder13(EigeneStatNr);
    Legende[azInternet]->setVisible(Modell->InternetSichtbar);
    LegendeFeld[azInternet]->setVisible(Modell->InternetSichtbar);
}

void TFAuftragWahl::FormShow()
{
    const bool Recht = AktMaStatus >= 3;
    BtnAbholWL->setVisible(Recht);
    BtnNNAvis->setVisible(Recht);
    AuftrNr.clear();
    LaAnzahl->clear();
    LaTitel->setText(QStringLiteral("Auftragsauswahl für den ") + Datum.toString("dd.MM.yyyy"));
    SortFeld = QStringLiteral("FaName");
    LadeAuswahl(SortFeld);
}

QString TFAuftragWahl::AuswahlSql(const QString &OrderBy) const
{
    const auto Dest = [](const QString &Land, const QString &Plz, const QString &Ort) {
        return MakeSqlConcat({Land}) + " + \"-\" + " + MakeSqlConcat({Plz}) + " + \" \" + " + MakeSqlConcat({Ort});
    };
    const QString DestV = Dest("V.LiefLand", "V.LiefPLZ", "V.LiefOrt");
    const QString DestA = Dest("A.Land", "A.PLZ", "A.Ort");
    // the columns of both tables are named by their table (Vorgang and AbholAdr share names)
    return QStringLiteral(
               "SELECT V.AuftrNr AS AuftrNr, V.FaNr AS FaNr, V.FaName AS FaName,"
               " CASE WHEN V.FaNr >= 99000 THEN \"A\" ELSE \"B\" END AS HilfsSort,"
               " CASE WHEN A.Land IS NULL THEN V.KurierId ELSE A.AbholKurier END AS KurierIndex,"
               " CASE WHEN A.Land IS NULL"
               "  THEN RIGHT(\"000\" + RTRIM(CONVERT(CHAR(3), V.KurierId)), 3) + \" \" + RIGHT(\"000\" + "
               "RTRIM(CONVERT(CHAR(3), V.LiefStation)), 3)"
               "  ELSE RIGHT(\"000\" + RTRIM(CONVERT(CHAR(3), A.AbholKurier)), 3) + \" \" + RIGHT(\"000\" + "
               "RTRIM(CONVERT(CHAR(3), A.QOVStation)), 3)"
               " END AS Kurier,"
               " CASE WHEN V.Fixed = 1 THEN \"Ja\" ELSE \"\" END AS Fixed,"
               " CASE WHEN A.Land IS NULL THEN V.LiefStation ELSE A.QOVStation END AS LiefStat,"
               " CASE WHEN A.Land IS NULL THEN V.TxLiefStation ELSE A.TxAbholStation END AS TxLiefStat,"
               " CASE WHEN V.SendArtNr = 4 THEN 1 ELSE 0 END AS IstDayDirekt,"
               " CASE WHEN A.Land IS NULL THEN 0 ELSE 1 END AS IstAbholWL,"
               " COALESCE(A.Name, V.LiefName) AS LiefName,"
               " COALESCE(A.Adresse, V.LiefAdr) AS LiefAdr,"
               " CASE WHEN A.Land IS NULL THEN %1 ELSE %2 END AS Destination,"
               " V.LiefZeitBis AS LiefZeitBis, V.Anzahl AS Anzahl, V.Gewicht AS Gewicht, V.Bemerkung AS Bemerkung,"
               " V.RechEmpf AS RechEmpf, V.SonderZ2 AS SonderZ2, V.RefAuftragNr AS RefAuftragNr, V.Storno AS Storno,"
               " CASE WHEN V.HandPreis < 0 THEN COALESCE(V.GrundDM, 0) + COALESCE(V.TerminDM, 0) +"
               " COALESCE(V.GewichtDM, 0) + COALESCE(V.SonderDM, 0) + COALESCE(V.WarteDM, 0) + COALESCE(V.SpaetDM, 0) +"
               " COALESCE(V.VSummeDM, 0) - COALESCE(V.RabattDM, 0) ELSE V.HandPreis END AS Handpreis,"
               " V.ProjektNr AS ProjektNr, V.RabattDM AS RabattDM, V.GewichtDM AS GewichtDM, V.TerminDM AS TerminDM,"
               " V.GrundDM AS GrundDM, V.SonderDM AS SonderDM, V.WarteDM AS WarteDM, V.SpaetDM AS SpaetDM,"
               " V.VSummeDM AS VSummeDM, V.SonderLeistung AS SonderLeistung, V.MwSatz AS MwSatz,"
               " V.VolGew AS VolGew, V.Art2 AS Art2, V.AuftrStation AS AuftrStation"
               " FROM Vorgang V LEFT OUTER JOIN AbholAdr A ON (A.VScheinNr = V.AuftrNr)"
               " WHERE V.AuftrDat >= :Von AND V.AuftrDat < :Bis AND V.SendArtNr <> 100 ORDER BY ")
               .arg(DestV, DestA) +
           OrderBy;
}

void TFAuftragWahl::LadeAuswahl(const QString &SortSpalte)
{
    // the sort column comes only from the grid's field names
    QString s;
    for (const TAuswahlSpalte &S : AuswahlSpalten)
        if (SortSpalte.compare(QLatin1String(S.Feld), Qt::CaseInsensitive) == 0)
            s = QString::fromLatin1(S.Feld);
    if (s.isEmpty())
        s = QStringLiteral("FaName");
    QString Order = s.toUpper() == QLatin1String("FANR") ? s : QStringLiteral("HilfsSort, ") + s;
    if (!Aufsteigend)
        Order += QStringLiteral(" DESC");

    QApplication::setOverrideCursor(Qt::WaitCursor);
    std::vector<QVariantMap> Zeilen;
    if (QueryVorgang) {
        try {
            SqlRun::Oeffne(*QueryVorgang, AuswahlSql(Order),
                           {{"Von", QDateTime(Datum, QTime(0, 0))}, {"Bis", QDateTime(Datum.addDays(1), QTime(0, 0))}});
            const QStringList Namen = QueryVorgang->FieldNames();
            for (QueryVorgang->First(); !QueryVorgang->Eof(); QueryVorgang->Next()) {
                QVariantMap Z;
                for (int i = 0; i < Namen.size(); ++i)
                    Z.insert(Namen[i].toUpper(), QueryVorgang->Fields(i).Value());
                Zeilen.push_back(std::move(Z));
            }
            QueryVorgang->First();
        } catch (const EDatabaseError &E) {
            QueryVorgang->Close();
            Zeilen.clear();
            QApplication::restoreOverrideCursor();
            SqlRun::ZeigeFehler(QStringLiteral("Fehler beim Lesen der Auftragsauswahl:"), E.Message(), false);
            QApplication::setOverrideCursor(Qt::WaitCursor);
        }
    }
    Modell->Setze(std::move(Zeilen));
    const int n = Modell->rowCount();
    for (QPushButton *B : {BtnAbholWL, BtnNNAvis, BtnDrucken})
        B->setEnabled(n > 0);
    LaAnzahl->setText(n == 0 ? QStringLiteral("KEIN Auftrag")
                      : n == 1 ? QStringLiteral("Ein einziger Auftrag")
                               : QStringLiteral("insgesamt %1 Aufträge").arg(n));
    if (n > 0)
        DBGridFirmen->selectionModel()->setCurrentIndex(Modell->index(0, 0), QItemSelectionModel::NoUpdate);
    QApplication::restoreOverrideCursor();
    DBGridFirmen->setFocus();
}

void TFAuftragWahl::DBGridFirmenTitleClick(int Spalte)
{
    if (Spalte < 0 || Spalte >= 18)
        return;
    const QString Feld = QString::fromLatin1(AuswahlSpalten[Spalte].Feld);
    if (Feld != SortFeld) {
        SortFeld = Feld;
        Aufsteigend = true;
    } else
        Aufsteigend = !Aufsteigend;
    LadeAuswahl(SortFeld);
}

void TFAuftragWahl::BtnOKClick()
{
    const QModelIndex I = DBGridFirmen->currentIndex();
    QString Nr = I.isValid() ? Modell->Wert(I.row(), "AuftrNr").toString() : QString();
    if (!Nr.isEmpty())
        Nr = Nr.rightJustified(12, QLatin1Char('0'));
    AuftrNr = Nr;
    done(mrOk);
}

void TFAuftragWahl::BtnSpaltenClick()
{
    SaveGridSpalten(DBGridFirmen, QStringLiteral("FAuftragWahl:DBGridFirmen"));
    SpaltenVerwalten(DBGridFirmen);
}

void TFAuftragWahl::BtnDruckenClick()
{
    const int Antwort = FrageDruckAuswahl(DBGridFirmen);
    if (Antwort < 0 || !QueryVorgang || !QueryVorgang->Active())
        return;
    QSet<int> Marken;
    for (const QModelIndex &I : DBGridFirmen->selectionModel()->selectedRows())
        Marken.insert(I.row());
    QList<bool> Sichtbar;
    for (int c = 0; c < 18; ++c)
        Sichtbar << !DBGridFirmen->isColumnHidden(c);
    {
        TFRepAuftragAuswahl Rep;
        Rep.Vorbereiten(QueryVorgang.get(), Sichtbar, Marken, Antwort == 1);
        Rep.QuickRep1.Preview();
    }
    DBGridFirmen->clearSelection();
    QueryVorgang->First();
    if (Modell->rowCount() > 0)
        DBGridFirmen->selectionModel()->setCurrentIndex(Modell->index(0, 0), QItemSelectionModel::NoUpdate);
}

void TFAuftragWahl::BtnAbholWLClick() { ShowDruckAbholWL(Datum, 1); }

void TFAuftragWahl::BtnNNAvisClick() { ShowDruckAbholWL(Datum, 2); }

int TFAuftragWahl::ShowModal()
{
    FormShow();
    DialogSeam::DialogRecord Rec;
    Rec.kind = "TFAuftragWahl";
    Rec.caption = windowTitle();
    Rec.text = LaTitel->text();
    Rec.buttons = {"&OK", "Abbrechen"};
    QString Antwort;
    const int R = DialogSeam::ExecWithReply(this, Rec, Antwort);
    if (R == mrOk && AuftrNr.isEmpty() && !Antwort.isEmpty())
        AuftrNr = Antwort.trimmed();
    return R;
}

void TFAuftragWahl::closeEvent(QCloseEvent *E)
{
    if (QueryVorgang)
        QueryVorgang->Close();
    QDialog::closeEvent(E);
}

QString SelectTagesAuftrag(const QDate &Datum)
{
    TFAuftragWahl F(QApplication::activeWindow());
    F.Datum = Datum;
    if (F.ShowModal() != mrOk)
        return QString();
    return F.AuftrNr;
}
