/*
 * Maintains the country table LandKenn with a list window and an editor for one entry. The list
 * reads the table in the chosen sort order and copies it into its grid; new, edit and delete hand
 * a country code to the editor. The editor writes to the database itself and reports success,
 * whereupon the list reads everything again. Gemerkt carries the code to be selected across that
 * reload, so it has to be set before Lade. An empty code means "new entry" throughout.
 */
#include "masterdata/ULandKenn.h"

#include "base/Farben.h"
#include "base/Msgdlg.h"
#include "base/WahlBausteine.h"
#include "data/TDM.h"
#include "platform/controls/EntryController.h"
#include "platform/dialogs/DialogSeam.h"

#include <QApplication>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

// ---------------------------------------------------------------- the list

const QList<std::pair<QString, QString>> &TFLandKenn::Spalten()
{
    // Pairs of database field and column title; the order is that of the grid columns. LandKuerz
    // must stay first, because Lade and AktuellesKuerzel take the code from column 0. The width
    // set for column 4 in the constructor belongs to Land.
    static const QList<std::pair<QString, QString>> L = {{"LandKuerz", QString::fromUtf8("Kürzel")},
                                                         {"ISO2", "ISO 2"},
                                                         {"ISO3", "ISO 3"},
                                                         {"EU", "EU"},
                                                         {"Land", "Land"}};
    return L;
}

TFLandKenn::TFLandKenn(QWidget *Owner) : QDialog(Owner)
{
    setObjectName("FLandKenn");
    setWindowTitle(QString::fromUtf8("Länder"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // The list has a query of its own, separate from the TmpQuery the editor uses; it needs its
    // database before the first Lade.
    QueryLand.SetDatabaseName(DM->DatabaseTWName);
    Modell = new QStandardItemModel(0, int(Spalten().size()), this);
    QStringList Titel;
    for (const auto &S : Spalten())
        Titel << S.second;
    Modell->setHorizontalHeaderLabels(Titel);
    Grid = WahlBausteine::NeueWahlTabelle(this, Modell);
    Grid->setColumnWidth(4, 206);
    auto Nav = [this](const char *Name, const QString &Text, const QString &Hinweis) {
        auto *B = new QToolButton(this);
        B->setObjectName(Name);
        B->setText(Text);
        B->setToolTip(Hinweis);
        return B;
    };
    NavErster = Nav("NavErster", "|<", "Erster Datensatz");
    NavZurueck = Nav("NavZurueck", "<", QString::fromUtf8("Vorheriger Datensatz"));
    NavVor = Nav("NavVor", ">", QString::fromUtf8("Nächster Datensatz"));
    NavLetzter = Nav("NavLetzter", ">|", "Letzter Datensatz");
    NavAktualisieren = Nav("NavAktualisieren", "@", "Daten aktualisieren");
    BtnEnde = new QPushButton("&Ende", this);
    BtnEnde->setObjectName("BtnEnde");
    BtnNeu = new QPushButton("&Neu", this);
    BtnNeu->setObjectName("BtnNeu");
    BtnBearbeiten = new QPushButton("&Bearbeiten", this);
    BtnBearbeiten->setObjectName("BtnBearbeiten");
    BtnLoeschen = new QPushButton(QString::fromUtf8("L&öschen"), this);
    BtnLoeschen->setObjectName("BtnLoeschen");

    auto *Navigator = new QHBoxLayout;
    for (QToolButton *B : {NavErster, NavZurueck, NavVor, NavLetzter, NavAktualisieren})
        Navigator->addWidget(B);
    Navigator->addStretch();
    auto *Knoepfe = new QHBoxLayout;
    for (QPushButton *B : {BtnNeu, BtnBearbeiten, BtnLoeschen})
        Knoepfe->addWidget(B);
    Knoepfe->addStretch();
    Knoepfe->addWidget(BtnEnde);
    auto *L = new QVBoxLayout(this);
    L->addWidget(MakeTitelPanel(QString::fromUtf8("Länder"), this));
    L->addLayout(Navigator);
    L->addWidget(Grid, 1);
    L->addLayout(Knoepfe);
    resize(560, 460);
    auto *Controller = new TEntryController(this);
    Controller->SetAbbrechenButton(BtnEnde);

    // Limits the target to the existing rows: "<" on row 0 asks for -1 and stays on 0, ">" on the
    // last of ten rows asks for 10 and stays on 9. The test for rows is needed, as an empty list
    // would give std::clamp an upper limit of -1 below its lower limit 0, which is undefined.
    auto Gehe = [this](int Zeile) {
        if (Modell->rowCount() > 0)
            Grid->selectRow(std::clamp(Zeile, 0, Modell->rowCount() - 1));
    };
    connect(NavErster, &QToolButton::clicked, this, [=] { Gehe(0); });
    connect(NavZurueck, &QToolButton::clicked, this, [=, this] { Gehe(Grid->currentIndex().row() - 1); });
    connect(NavVor, &QToolButton::clicked, this, [=, this] { Gehe(Grid->currentIndex().row() + 1); });
    connect(NavLetzter, &QToolButton::clicked, this, [=, this] { Gehe(Modell->rowCount() - 1); });
    connect(NavAktualisieren, &QToolButton::clicked, this, [this] {
        // The code is read before Lade clears the model, so the refresh returns to the same
        // country.
        Gemerkt = AktuellesKuerzel();
        Lade();
    });
    connect(Grid->horizontalHeader(), &QHeaderView::sectionClicked, this, &TFLandKenn::GridTitleClick);
    connect(Grid, &QTableView::doubleClicked, this, &TFLandKenn::BtnBearbeitenClick);
    connect(BtnNeu, &QPushButton::clicked, this, &TFLandKenn::BtnNeuClick);
    connect(BtnBearbeiten, &QPushButton::clicked, this, &TFLandKenn::BtnBearbeitenClick);
    connect(BtnLoeschen, &QPushButton::clicked, this, &TFLandKenn::BtnLoeschenClick);
    connect(BtnEnde, &QPushButton::clicked, this, [this] { done(mrOk); });
}

void TFLandKenn::Lade()
{
    // the sort column is one of the grid's own
    QString Spalte = QStringLiteral("LandKuerz");
    // A column name cannot be bound as a parameter and has to go into the statement as text. It is
    // therefore taken from Spalten(), and a SortSpalte not found there falls back to LandKuerz.
    for (const auto &S : Spalten())
        if (S.first == SortSpalte)
            Spalte = S.first;
    // The old rows go before the query runs, so a failed read leaves an empty list rather than
    // outdated entries.
    Modell->removeRows(0, Modell->rowCount());
    if (!DM->ExecSQL("SELECT * FROM LandKenn  ORDER BY " + Spalte + (Absteigend ? " DESC " : " ASC "),
                     QString::fromUtf8("Lese Länder..."), &QueryLand, true, {}))
        return;
    // Row 0 is selected if Gemerkt is empty or its country no longer exists.
    int Ziel = 0;
    // Repainting is held back while rows are added one by one. The exit for a failed read lies
    // above this line, so the path from here reaches the call that switches it on again.
    Grid->setUpdatesEnabled(false);
    for (QueryLand.First(); !QueryLand.Eof(); QueryLand.Next()) {
        QList<QStandardItem *> Zeile;
        for (const auto &S : Spalten())
            Zeile << new QStandardItem(QueryLand.FieldByName(S.first).AsString());
        // The row is not in the model yet, so the present row count is the index it will get:
        // after four rows it is 4.
        if (!Gemerkt.isEmpty() && Zeile.first()->text() == Gemerkt)
            Ziel = Modell->rowCount();
        // The model takes ownership of the items.
        Modell->appendRow(Zeile);
    }
    QueryLand.Close();
    if (Modell->rowCount() > 0)
        Grid->selectRow(Ziel);
    Grid->setUpdatesEnabled(true);
}

QString TFLandKenn::AktuellesKuerzel() const
{
    // Returns an empty text when no row is current. Edit and delete rely on this to stop, since
    // the editor would take an empty code as a new entry.
    const QModelIndex I = Grid->currentIndex();
    return I.isValid() ? Modell->item(I.row(), 0)->text() : QString();
}

void TFLandKenn::GridTitleClick(int Spalte)
{
    // A click on the present sort column reverses the direction, a click on another one starts
    // ascending. The current code is noted before the reload, so the selection follows the country
    // to its new row.
    if (Spalte < 0 || Spalte >= Spalten().size())
        return;
    const QString Feld = Spalten()[Spalte].first;
    if (Feld == SortSpalte) {
        Absteigend = !Absteigend;
    } else {
        SortSpalte = Feld;
        Absteigend = false;
    }
    Gemerkt = AktuellesKuerzel();
    Lade();
}

void TFLandKenn::BtnNeuClick()
{
    // The empty code opens the editor for a new entry; after saving, K holds the code typed there
    // and the reload selects it.
    QString K;
    if (EditLandKenn(K, false)) {
        Gemerkt = K;
        Lade();
    }
}

void TFLandKenn::BtnBearbeitenClick()
{
    // Also reached by a double click in the grid. Without a current row nothing happens.
    QString K = AktuellesKuerzel();
    if (K.isEmpty())
        return;
    if (EditLandKenn(K, false)) {
        Gemerkt = K;
        Lade();
    }
}

void TFLandKenn::BtnLoeschenClick()
{
    QString K = AktuellesKuerzel();
    if (K.isEmpty())
        return;
    if (EditLandKenn(K, true)) {
        // The deleted row cannot be found again, so the selection goes to the first row.
        Gemerkt.clear();
        Lade();
    }
}

bool ShowLandKenn()
{
    // The list is filled before the dialog opens. The result is true however the window was
    // closed.
    TFLandKenn F(QApplication::activeWindow());
    F.Lade();
    DialogSeam::DialogRecord Rec;
    Rec.kind = "TFLandKenn";
    Rec.caption = F.windowTitle();
    Rec.buttons = {"&Ende"};
    DialogSeam::Exec(&F, Rec);
    return true;
}

// ---------------------------------------------------------------- the editor

TFEditLandKenn::TFEditLandKenn(QWidget *Owner) : QDialog(Owner)
{
    setObjectName("FEditLandKenn");
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    PanelDaten = new QGroupBox(this);
    // The maximum lengths limit what can be typed, for instance 3 characters for the code and 35
    // for the name.
    auto Feld = [this](const char *Name, int Laenge) {
        auto *E = new QLineEdit(PanelDaten);
        E->setObjectName(Name);
        E->setMaxLength(Laenge);
        return E;
    };
    EdKuerzel = Feld("EdKuerzel", 3);
    EdLand = Feld("EdLand", 35);
    EdISO2 = Feld("EdISO2", 2);
    EdISO3 = Feld("EdISO3", 3);
    CBEU = new QCheckBox("EU", PanelDaten);
    CBEU->setObjectName("CBEU");
    auto *Form = new QFormLayout(PanelDaten);
    Form->addRow(QString::fromUtf8("Kürzel"), EdKuerzel);
    Form->addRow("Land", EdLand);
    Form->addRow("ISO-2", EdISO2);
    Form->addRow("ISO-3", EdISO3);
    Form->addRow(QString(), CBEU);
    BtnSpeichern = new QPushButton("&Speichern", this);
    BtnSpeichern->setObjectName("BtnSpeichern");
    BtnLoeschen = new QPushButton(QString::fromUtf8("L&öschen"), this);
    BtnLoeschen->setObjectName("BtnLoeschen");
    BtnAbbruch = new QPushButton("&Abbruch", this);
    BtnAbbruch->setObjectName("BtnAbbruch");
    auto *Knoepfe = new QHBoxLayout;
    Knoepfe->addStretch();
    for (QPushButton *B : {BtnSpeichern, BtnLoeschen, BtnAbbruch})
        Knoepfe->addWidget(B);
    auto *L = new QVBoxLayout(this);
    L->addWidget(PanelDaten);
    L->addLayout(Knoepfe);
    auto *Controller = new TEntryController(this);
    Controller->EnterDrueckt = false;
    Controller->SetAbbrechenButton(BtnAbbruch);
    // Saving needs a code. For an existing country Init sets the text, and this signal then
    // enables the button.
    connect(EdKuerzel, &QLineEdit::textChanged, this,
            [this] { BtnSpeichern->setEnabled(!EdKuerzel->text().isEmpty()); });
    connect(BtnSpeichern, &QPushButton::clicked, this, &TFEditLandKenn::BtnSpeichernClick);
    connect(BtnLoeschen, &QPushButton::clicked, this, &TFEditLandKenn::BtnLoeschenClick);
    connect(BtnAbbruch, &QPushButton::clicked, this, [this] { done(mrCancel); });
    // Putting an empty text into an empty field raises no textChanged, so a new entry depends on
    // the button being disabled here.
    BtnSpeichern->setEnabled(false);
}

void TFEditLandKenn::Init(const QString &Kuerzel, bool Loeschen)
{
    // Sets the dialog to one of three modes: an empty code means new, otherwise edit or delete
    // according to Loeschen. FNeu later decides between INSERT and UPDATE. When deleting, the data
    // is shown but locked, and the delete button takes the place of the save button.
    FNeu = Kuerzel.isEmpty();
    setWindowTitle(Loeschen ? QString::fromUtf8("Land löschen")
                            : FNeu ? QStringLiteral("Neues Land anlegen") : QStringLiteral("Land bearbeiten"));
    BtnSpeichern->setVisible(!Loeschen);
    BtnLoeschen->setVisible(Loeschen);
    PanelDaten->setEnabled(!Loeschen);
    // The code of an existing country is fixed, because UPDATE finds its row through it; a changed
    // code would miss the row.
    EdKuerzel->setReadOnly(!FNeu);
    EdKuerzel->setText(Kuerzel);
    if (FNeu)
        return;
    // TmpQuery is shared through the data module, so it is closed again as soon as the fields are
    // filled.
    TQuery &Q = DM->TmpQuery;
    if (!DM->ExecSQL("SELECT * FROM LandKenn WHERE LandKuerz = :K", QString::fromUtf8("Lese Länderinformation..."),
                     &Q, true, {{"K", Kuerzel}}))
        return;
    // If the country has vanished meanwhile, the fields stay empty and just the code is shown.
    if (!Q.Eof()) {
        EdLand->setText(Q.FieldByName("Land").AsString());
        EdISO2->setText(Q.FieldByName("ISO2").AsString());
        EdISO3->setText(Q.FieldByName("ISO3").AsString());
        // 1 ticks the box and other values leave it clear; saving writes 1 or 0.
        CBEU->setChecked(Q.FieldByName("EU").AsInteger() == 1);
    }
    Q.Close();
}

QString TFEditLandKenn::Kuerzel() const { return EdKuerzel->text(); }

void TFEditLandKenn::BtnSpeichernClick()
{
    if (EdKuerzel->text().isEmpty())
        return;
    // The same values serve both statements, matched by name: K is the new code in the INSERT and
    // the search key in the UPDATE.
    const QVariantMap Werte{{"K", EdKuerzel->text()},
                            {"Land", EdLand->text()},
                            {"ISO2", EdISO2->text()},
                            {"ISO3", EdISO3->text()},
                            {"EU", CBEU->isChecked() ? 1 : 0}};
    const QString Sql = FNeu ? QStringLiteral("INSERT INTO LandKenn ( LandKuerz, Land, ISO2, ISO3, EU)  VALUES "
                                              "(:K, :Land, :ISO2, :ISO3, :EU)")
                             : QStringLiteral("UPDATE LandKenn  SET Land = :Land ,ISO2 = :ISO2 ,ISO3 = :ISO3 ,EU = :EU "
                                              " WHERE LandKuerz = :K");
    // The dialog closes after success alone; if the statement fails it stays open and the entries
    // are kept.
    if (DM->ExecSQL(Sql, QString::fromUtf8("Speichere Länderinformation..."), &DM->TmpQuery, false, Werte))
        done(mrOk);
}

void TFEditLandKenn::BtnLoeschenClick()
{
    // No and Cancel have the same effect: nothing is deleted and the dialog stays open.
    if (ShowMessageBox(QString::fromUtf8("Soll dieses Land unwiderruflich gelöscht werden?"), mtConfirmation,
                       mbYes | mbNo | mbCancel) != mrYes)
        return;
    if (DM->ExecSQL("DELETE FROM LandKenn WHERE LandKuerz = :K", QString::fromUtf8("Lösche Land ") + Kuerzel(),
                    &DM->TmpQuery, false, {{"K", Kuerzel()}}))
        done(mrOk);
}

bool EditLandKenn(QString &Kuerzel, bool Loeschen)
{
    // Kuerzel goes in as the code to open, or empty for a new entry, and comes back as the code
    // saved or deleted. It is left unchanged when the result is false, so the list then neither
    // reloads nor moves its selection.
    TFEditLandKenn F(QApplication::activeWindow());
    F.Init(Kuerzel, Loeschen);
    DialogSeam::DialogRecord Rec;
    Rec.kind = "TFEditLandKenn";
    Rec.caption = F.windowTitle();
    Rec.buttons = Loeschen ? QStringList{QString::fromUtf8("L&öschen"), "&Abbruch"}
                           : QStringList{"&Speichern", "&Abbruch"};
    if (DialogSeam::Exec(&F, Rec) != mrOk || F.result() != mrOk)
        return false;
    Kuerzel = F.Kuerzel();
    return true;
}
