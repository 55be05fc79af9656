#include "exchange/asciiimport/UFormatASCII.h"

#include "base/Farben.h"
#include "base/Msgdlg.h"
#include "base/NV_Dateien.h"
#include "base/WahlBausteine.h"
#include "data/AllgFunktionen.h"
#include "data/LokaleIni.h"
#include "data/exchange/AsciiFelder.h"
#include "data/exchange/asciiimport/AsciiFormat.h"
#include "platform/controls/EntryController.h"
#include "platform/dialogs/DialogSeam.h"
#include "platform/sys/Folders.h"
#include "platform/text/Codepage.h"
#include "records/UProdukt.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

// ---------------------------------------------------------------- the lists

TSchnittstellenListe::TSchnittstellenListe(QWidget *Parent) : QListWidget(Parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDefaultDropAction(Qt::CopyAction);
}

void TSchnittstellenListe::dragEnterEvent(QDragEnterEvent *e)
{
    if (DragOver && DragOver(e->source())) {
        e->setDropAction(Qt::CopyAction);
        e->accept();
    } else {
        e->ignore();
    }
}

void TSchnittstellenListe::dragMoveEvent(QDragMoveEvent *e)
{
    if (DragOver && DragOver(e->source())) {
        e->setDropAction(Qt::CopyAction);
        e->accept();
    } else {
        e->ignore();
    }
}

void TSchnittstellenListe::dropEvent(QDropEvent *e)
{
    // a copy for Qt: the window's move removes what it removes itself
    e->setDropAction(Qt::CopyAction);
    e->accept();
    if (DragDrop)
        DragDrop(e->source(), int(e->position().y()));
}

// ---------------------------------------------------------------- the window

namespace {

const QStringList Datumsformate = {QStringLiteral("TT.MM.JJ"), QStringLiteral("TT.MM.JJJJ"),
                                   QStringLiteral("JJ/MM/TT"), QStringLiteral("JJJJ/MM/TT")};
constexpr int VorschauZeilen = 20;

QString Name(const QListWidgetItem *I) { return I ? I->text() : QString(); }

constexpr auto Knopf = WahlBausteine::NeuerKnopf;

QCheckBox *Schalter(QWidget *Eltern, const char *ObjName, const QString &Text)
{
    auto *C = new QCheckBox(Text, Eltern);
    C->setObjectName(QString::fromLatin1(ObjName));
    return C;
}

// The catalogue names sorted, "Filler" at the top.
QStringList AlleVariablen()
{
    QStringList Namen;
    for (const FmtRecTyp &F : AsciiFeldKatalog)
        Namen << QString::fromUtf8(F.Name);
    std::sort(Namen.begin(), Namen.end(), [](const QString &a, const QString &b) {
        return QString::localeAwareCompare(a, b) < 0;
    });
    Namen.prepend(AsciiFiller);
    return Namen;
}

QStringList Eintraege(const QListWidget *L)
{
    QStringList Namen;
    for (int i = 0; i < L->count(); ++i)
        Namen << L->item(i)->text();
    return Namen;
}

// The field readers' separator and quote mode, put back when it goes.
struct TLeserZustand {
    QChar Trenner = AsciiFeldTrenner;
    bool Quote = AsciiFeldAnfuehrungszeichen;
    ~TLeserZustand()
    {
        AsciiFeldTrenner = Trenner;
        AsciiFeldAnfuehrungszeichen = Quote;
    }
};

} // namespace

TFFormatASCII::TFFormatASCII(QWidget *Owner) : QDialog(Owner)
{
    setObjectName("FFormatASCII");
    setWindowTitle("Definition der Schnittstelle");
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName("PageControl1");
    TabDateiname = BaueDateiname();
    TabSpalten = BaueSpalten();
    TabVorschau = BaueVorschau();
    TabKonstanten = BaueKonstanten();
    PageControl1->addTab(TabDateiname, "Dateiname");
    PageControl1->addTab(TabSpalten, "Spalten");
    PageControl1->addTab(TabVorschau, "Vorschau");
    PageControl1->addTab(TabKonstanten, "Konstanten");

    BtnSpeichern = Knopf(this, "BtnSpeichern", "&Speichern");
    BtnAktualisieren = Knopf(this, "BtnAktualisieren", "&Aktualisieren");
    BtnEnde = Knopf(this, "BtnEnde", "&Ende");
    auto *Knoepfe = MakeButtonPanel(this);
    auto *KnopfLayout = new QHBoxLayout(Knoepfe);
    KnopfLayout->addStretch();
    KnopfLayout->addWidget(BtnSpeichern);
    KnopfLayout->addWidget(BtnAktualisieren);
    KnopfLayout->addWidget(BtnEnde);

    auto *Haupt = new QVBoxLayout(this);
    Haupt->addWidget(MakeTitelPanel("Definition der Schnittstelle", this));
    Haupt->addWidget(PageControl1, 1);
    Haupt->addWidget(Knoepfe);

    Controller = new TEntryController(this);
    Controller->SetAbbrechenButton(BtnEnde);

    connect(PageControl1, &QTabWidget::currentChanged, this, &TFFormatASCII::PageControl1Change);
    connect(BtnSpeichern, &QPushButton::clicked, this, [this] { BtnSpeichernClick(); });
    connect(BtnAktualisieren, &QPushButton::clicked, this, &TFFormatASCII::BtnAktualisierenClick);
    connect(BtnEnde, &QPushButton::clicked, this, [this] { done(mrOk); });

    FormCreate();
    resize(640, 520);
}

TFFormatASCII::~TFFormatASCII() { AsciiFeldAnfuehrungszeichen = FAlteAnfuehrungszeichen; }

QWidget *TFFormatASCII::BaueDateiname()
{
    auto *Seite = new QWidget(this);
    EditDateiName = new QLineEdit(Seite);
    EditDateiName->setObjectName("EditDateiName");
    BtnDatei = Knopf(Seite, "BtnDatei", "...");
    BtnDatei->setToolTip("Schnittstellendatei");
    EditTrennzeichen = new QLineEdit(Seite);
    EditTrennzeichen->setObjectName("EditTrennzeichen");
    EditTrennzeichen->setMaxLength(1);
    EditTrennzeichen->setMaximumWidth(40);
    CBoxDatumsformat = new QComboBox(Seite);
    CBoxDatumsformat->setObjectName("CBoxDatumsformat");
    CBoxDatumsformat->setEditable(true);
    CBoxDatumsformat->setInsertPolicy(QComboBox::NoInsert);
    CBoxDatumsformat->addItems(Datumsformate);
    CBoxAnfuehrungszeichen = Schalter(Seite, "CBoxAnfuehrungszeichen", "Text in Anführungszeichen");
    CBoxUeberschrift = Schalter(Seite, "CBoxUeberschrift", "Datei enthält Spaltenüberschrift");

    auto *Datei = new QHBoxLayout;
    Datei->addWidget(EditDateiName, 1);
    Datei->addWidget(BtnDatei);
    auto *Format = new QFormLayout;
    Format->addRow("Dateiname", Datei);
    Format->addRow("Trennzeichen", EditTrennzeichen);
    Format->addRow("Datumsformat", CBoxDatumsformat);
    Format->addRow(QString(), CBoxAnfuehrungszeichen);
    Format->addRow(QString(), CBoxUeberschrift);

    auto *Auto = new QGroupBox(Seite);
    CBoxAutoImport = Schalter(Auto, "CBoxAutoImport", "Automatischer Import");
    LabelIntervall = new QLabel("Intervall in Minuten", Auto);
    EditIntervall = new QLineEdit(Auto);
    EditIntervall->setObjectName("EditIntervall");
    EditIntervall->setMaxLength(3);
    EditIntervall->setMaximumWidth(60);
    CBoxAutoScan1 = Schalter(Auto, "CBoxAutoScan1", "Eingangsscan automatisch");
    CBoxAutoScan2 = Schalter(Auto, "CBoxAutoScan2", "Ausgangsscan automatisch");
    CBoxAutoLabel = Schalter(Auto, "CBoxAutoLabel", "Label automatisch drucken");
    auto *AutoLayout = new QGridLayout(Auto);
    AutoLayout->addWidget(CBoxAutoImport, 0, 0, 1, 2);
    AutoLayout->addWidget(LabelIntervall, 1, 0);
    AutoLayout->addWidget(EditIntervall, 1, 1, Qt::AlignLeft);
    AutoLayout->addWidget(CBoxAutoScan1, 2, 0, 1, 2);
    AutoLayout->addWidget(CBoxAutoScan2, 3, 0, 1, 2);
    AutoLayout->addWidget(CBoxAutoLabel, 4, 0, 1, 2);
    AutoLayout->setColumnStretch(1, 1);

    auto *L = new QVBoxLayout(Seite);
    L->addLayout(Format);
    L->addWidget(Auto);
    L->addStretch();

    connect(BtnDatei, &QPushButton::clicked, this, &TFFormatASCII::BtnDateiClick);
    connect(CBoxDatumsformat, &QComboBox::editTextChanged, this, &TFFormatASCII::CBoxDatumsformatChange);
    connect(EditIntervall, &QLineEdit::textEdited, this, &TFFormatASCII::EditIntervallChange);
    connect(CBoxAutoImport, &QCheckBox::toggled, this, &TFFormatASCII::CBoxAutoImportClick);
    return Seite;
}

QWidget *TFFormatASCII::BaueSpalten()
{
    auto *Seite = new QWidget(this);
    auto *Hinweis = new QLabel("Definieren Sie die Spalten in Ihrer Schnittstellendatei. "
                               "Nicht benötigte Spalten bitte mit 'Filler' markieren !", Seite);
    Hinweis->setWordWrap(true);
    ListAufbau = new TSchnittstellenListe(Seite);
    ListAufbau->setObjectName("ListAufbau");
    ListVariablen = new TSchnittstellenListe(Seite);
    ListVariablen->setObjectName("ListVariablen");
    BtnLinks = Knopf(Seite, "BtnLinks", "<");
    BtnRechts = Knopf(Seite, "BtnRechts", ">");
    BtnFiller = Knopf(Seite, "BtnFiller", "<-- &Filler");
    BtnAlleLinks = Knopf(Seite, "BtnAlleLinks", "<<");
    BtnAlleRechts = Knopf(Seite, "BtnAlleRechts", ">>");

    auto *Mitte = new QVBoxLayout;
    Mitte->addStretch();
    Mitte->addWidget(new QLabel("Immer ans Ende!", Seite));
    for (QPushButton *B : {BtnLinks, BtnRechts, BtnFiller, BtnAlleLinks, BtnAlleRechts})
        Mitte->addWidget(B);
    Mitte->addStretch();
    auto *Links = new QVBoxLayout;
    Links->addWidget(new QLabel("Aufbau der Schnittstelle", Seite));
    Links->addWidget(ListAufbau);
    auto *Rechts = new QVBoxLayout;
    Rechts->addWidget(new QLabel("Variablen", Seite));
    Rechts->addWidget(ListVariablen);
    auto *Listen = new QHBoxLayout;
    Listen->addLayout(Links, 1);
    Listen->addLayout(Mitte);
    Listen->addLayout(Rechts, 1);
    auto *L = new QVBoxLayout(Seite);
    L->addWidget(Hinweis);
    L->addLayout(Listen, 1);

    ListAufbau->DragOver = [this](QObject *Q) { return ListAufbauDragOver(Q); };
    ListAufbau->DragDrop = [this](QObject *Q, int Y) { ListAufbauDragDrop(Q, Y); };
    ListVariablen->DragOver = [this](QObject *Q) { return ListVariablenDragOver(Q); };
    ListVariablen->DragDrop = [this](QObject *Q, int Y) { ListVariablenDragDrop(Q, Y); };
    connect(BtnLinks, &QPushButton::clicked, this, &TFFormatASCII::BtnLinksClick);
    connect(BtnRechts, &QPushButton::clicked, this, &TFFormatASCII::BtnRechtsClick);
    connect(BtnFiller, &QPushButton::clicked, this, &TFFormatASCII::BtnFillerClick);
    connect(BtnAlleLinks, &QPushButton::clicked, this, &TFFormatASCII::BtnAlleLinksClick);
    connect(BtnAlleRechts, &QPushButton::clicked, this, &TFFormatASCII::BtnAlleRechtsClick);
    connect(ListAufbau, &QListWidget::itemDoubleClicked, this, &TFFormatASCII::BtnRechtsClick);
    connect(ListVariablen, &QListWidget::itemDoubleClicked, this, &TFFormatASCII::BtnLinksClick);
    return Seite;
}

QWidget *TFFormatASCII::BaueVorschau()
{
    auto *Seite = new QWidget(this);
    GridVorschau = new QTableWidget(Seite);
    GridVorschau->setObjectName("GridVorschau");
    GridVorschau->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridVorschau->setWordWrap(false);
    GridVorschau->horizontalHeader()->hide();
    GridVorschau->verticalHeader()->hide();
    auto *L = new QVBoxLayout(Seite);
    L->addWidget(GridVorschau);
    return Seite;
}

QWidget *TFFormatASCII::BaueKonstanten()
{
    auto *Seite = new QWidget(this);
    MemoKonstanten = new QPlainTextEdit(Seite);
    MemoKonstanten->setObjectName("MemoKonstanten");
    MemoKonstanten->setReadOnly(true);
    auto *L = new QVBoxLayout(Seite);
    L->addWidget(new QLabel("Produkte der Spalte \"Produkt\"", Seite));
    L->addWidget(MemoKonstanten);
    return Seite;
}

void TFFormatASCII::FormCreate()
{
    FAlteAnfuehrungszeichen = AsciiFeldAnfuehrungszeichen;
    QStringList Vars = AlleVariablen(), Spalten;
    LoadAsciiFormat(&Vars, &Spalten);
    ListVariablen->addItems(Vars);
    ListAufbau->addItems(Spalten);
    EditDateiName->setText(AsciiDateiName);
    EditTrennzeichen->setText(AsciiTrennzeichenText);
    CBoxDatumsformat->setEditText(AsciiDatumsformat);
    CBoxAnfuehrungszeichen->setChecked(AsciiAnfuehrungszeichen);
    CBoxUeberschrift->setChecked(AsciiUeberschrift);

    ReadKonfiguration();
    CBoxAutoImport->setChecked(AutoImportAktiv);
    EditIntervall->setText(QString::number(AutoImportIntervall));
    CBoxAutoScan1->setChecked(AutoImportScan1);
    CBoxAutoScan2->setChecked(AutoImportScan2);
    CBoxAutoLabel->setChecked(AutoImportLabel);
    CBoxAutoImportClick();

    QStringList Produkte;
    for (int Nr = 0; Nr <= 28; ++Nr)
        Produkte << QString::number(Nr) + QStringLiteral(" = ") + GetSendArtName(Nr);
    MemoKonstanten->setPlainText(Produkte.join(u'\n'));

    PageControl1->setCurrentWidget(TabDateiname);
    PageControl1Change();
}

void TFFormatASCII::PageControl1Change()
{
    QWidget *Seite = PageControl1->currentWidget();
    BtnSpeichern->setVisible(Seite != TabKonstanten);
    BtnAktualisieren->setVisible(Seite == TabVorschau);
}

// ---------------------------------------------------------------- "Dateiname"

void TFFormatASCII::BtnDateiClick()
{
    QString Datei = EditDateiName->text();
    const QString Ordner = QFileInfo(Folders::NativePath(Datei)).absolutePath();
    if (OpenSaveFileDlg(this, QStringLiteral("txt"), QStringLiteral("Textdateien|*.txt|CSV-Dateien|*.csv|Alle Dateien|*.*"),
                        Ordner, QStringLiteral("Schnittstellendatei"), Datei, true, true, true, true, false, false))
        EditDateiName->setText(Datei);
}

void TFFormatASCII::CBoxDatumsformatChange()
{
    const QString Text = CBoxDatumsformat->currentText();
    if (Text != Text.toUpper()) {
        QLineEdit *E = CBoxDatumsformat->lineEdit();
        const int Pos = E ? E->cursorPosition() : 0;
        CBoxDatumsformat->setEditText(Text.toUpper());
        if (E)
            E->setCursorPosition(Pos);
    }
}

void TFFormatASCII::EditIntervallChange()
{
    // an emptied field is no number either
    const QString Text = EditIntervall->text().trimmed();
    bool ok = false;
    const int Wert = Text.toInt(&ok);
    if (!ok || Wert < 0)
        ShowMessageBox(QStringLiteral("Bitte geben Sie einen Wert zwischen 0 und 999 ein"), mtInformation, mbOK, 0);
}

void TFFormatASCII::CBoxAutoImportClick()
{
    const bool An = CBoxAutoImport->isChecked();
    for (QWidget *W : std::initializer_list<QWidget *>{LabelIntervall, EditIntervall, CBoxAutoScan1, CBoxAutoScan2,
                                                        CBoxAutoLabel})
        W->setVisible(An);
}

// ---------------------------------------------------------------- "Spalten"

void TFFormatASCII::Verschiebe(QListWidget *Quelle, QListWidget *Ziel, const QString &N, bool Entfernen, int DropY)
{
    // the drop row counts from the rows as they stand before the removal
    int Zeile = -1;
    if (DropY >= 0) {
        const int Hoehe = std::max(1, Ziel->sizeHintForRow(0));
        const QModelIndex Oben = Ziel->indexAt(QPoint(1, 1));
        Zeile = (Oben.isValid() ? Oben.row() : 0) + DropY / Hoehe;
    }
    if (Entfernen && !(Quelle == ListVariablen && N == AsciiFiller)) {
        int i = -1;
        if (N == AsciiFiller)
            i = Quelle->currentRow();
        if (i < 0 || Name(Quelle->item(i)) != N) {
            const auto Treffer = Quelle->findItems(N, Qt::MatchExactly);
            i = Treffer.isEmpty() ? -1 : Quelle->row(Treffer.first());
        }
        if (i >= 0)
            delete Quelle->takeItem(i);
        if (Quelle->count() > 0)
            Quelle->setCurrentRow(0);
    }
    if (N == AsciiFiller && Ziel == ListVariablen && !ListVariablen->findItems(N, Qt::MatchExactly).isEmpty())
        return;
    if (Ziel == ListVariablen) {
        // the variables stay sorted, "Filler" at the top
        int i = 0;
        if (N == AsciiFiller)
            i = 0;
        else {
            while (i < Ziel->count()
                   && (Ziel->item(i)->text() == AsciiFiller || QString::localeAwareCompare(Ziel->item(i)->text(), N) < 0))
                ++i;
        }
        Ziel->insertItem(i, N);
        Ziel->setCurrentRow(i);
        return;
    }
    if (Zeile < 0 || Zeile >= Ziel->count()) {
        Ziel->addItem(N);
        Ziel->setCurrentRow(Ziel->count() - 1);
    } else {
        Ziel->insertItem(Zeile, N);
        Ziel->setCurrentRow(Zeile);
    }
}

void TFFormatASCII::BtnLinksClick()
{
    if (QListWidgetItem *I = ListVariablen->currentItem())
        Verschiebe(ListVariablen, ListAufbau, I->text(), true);
}

void TFFormatASCII::BtnRechtsClick()
{
    if (QListWidgetItem *I = ListAufbau->currentItem())
        Verschiebe(ListAufbau, ListVariablen, I->text(), true);
}

void TFFormatASCII::BtnFillerClick() { Verschiebe(ListVariablen, ListAufbau, AsciiFiller, false); }

void TFFormatASCII::BtnAlleLinksClick()
{
    for (const QString &N : Eintraege(ListVariablen))
        ListAufbau->addItem(N);
    ListVariablen->clear();
    ListVariablen->addItem(AsciiFiller);
    ListVariablen->setCurrentRow(0);
    if (ListAufbau->count() > 0)
        ListAufbau->setCurrentRow(ListAufbau->count() - 1);
}

void TFFormatASCII::BtnAlleRechtsClick()
{
    if (ShowMessageBox(QStringLiteral("Möchten Sie jetzt die Schnittstelle komplett leeren ?"), mtConfirmation,
                       mbYes | mbNo | mbCancel, 0) != mrYes)
        return;
    while (ListAufbau->count() > 0) {
        ListAufbau->setCurrentRow(0);
        Verschiebe(ListAufbau, ListVariablen, ListAufbau->item(0)->text(), true);
    }
}

bool TFFormatASCII::ListAufbauDragOver(QObject *Quelle) { return Quelle == ListAufbau || Quelle == ListVariablen; }

void TFFormatASCII::ListAufbauDragDrop(QObject *Quelle, int Y)
{
    auto *Q = Quelle == ListAufbau ? ListAufbau : Quelle == ListVariablen ? ListVariablen : nullptr;
    if (Q && Q->currentItem())
        Verschiebe(Q, ListAufbau, Q->currentItem()->text(), true, Y);
}

bool TFFormatASCII::ListVariablenDragOver(QObject *Quelle) { return Quelle == ListAufbau; }

void TFFormatASCII::ListVariablenDragDrop(QObject *Quelle, int Y)
{
    if (Quelle == ListAufbau && ListAufbau->currentItem())
        Verschiebe(ListAufbau, ListVariablen, ListAufbau->currentItem()->text(), true, Y);
}

QStringList TFFormatASCII::Aufbau() const { return Eintraege(ListAufbau); }
QStringList TFFormatASCII::Variablen() const { return Eintraege(ListVariablen); }

// ---------------------------------------------------------------- "Vorschau"

void TFFormatASCII::BtnAktualisierenClick()
{
    const QStringList Spalten = Aufbau();
    if (Spalten.isEmpty())
        return;
    QFile Datei(Folders::NativePath(EditDateiName->text()));
    if (!Datei.open(QIODevice::ReadOnly)) {
        ShowMessageBox(QStringLiteral("Kann die Datei nicht öffnen !"), mtError, mbOK, 0);
        return;
    }
    GridVorschau->clear();
    GridVorschau->setColumnCount(int(Spalten.size()) + 1);
    GridVorschau->setRowCount(VorschauZeilen + 1);
    QFont Fett = GridVorschau->font();
    Fett.setBold(true);
    const auto Zelle = [this](int r, int c, const QString &T) {
        GridVorschau->setItem(r, c, new QTableWidgetItem(T));
        return GridVorschau->item(r, c);
    };
    for (int c = 0; c < Spalten.size(); ++c)
        Zelle(0, c + 1, Spalten.at(c))->setFont(Fett);

    const TLeserZustand Vorher;
    if (!EditTrennzeichen->text().isEmpty())
        AsciiFeldTrenner = EditTrennzeichen->text().at(0);
    AsciiFeldAnfuehrungszeichen = CBoxAnfuehrungszeichen->isChecked();
    for (int r = 1; r <= VorschauZeilen; ++r) {
        Zelle(r, 0, QString::number(r))->setFont(Fett);
        if (Datei.atEnd())
            continue;
        QByteArray Bytes = Datei.readLine();
        while (Bytes.endsWith('\n') || Bytes.endsWith('\r'))
            Bytes.chop(1);
        const TAsciiZeile Zeile(FromCp1252(Bytes));
        for (int c = 0; c < Spalten.size(); ++c)
            Zelle(r, c + 1, Zeile.Feld(c + 1));
    }
    AutoSizeGridSpalten(GridVorschau);
}

// ---------------------------------------------------------------- saving

bool TFFormatASCII::BtnSpeichernClick()
{
    const QStringList Spalten = Aufbau();
    QStringList Fehlend;
    for (const FmtRecTyp &F : AsciiFeldKatalog)
        if (F.Pflicht && !Spalten.contains(QString::fromUtf8(F.Name)))
            Fehlend << QString::fromUtf8(F.Name);
    if (!Fehlend.isEmpty()) {
        ShowMessageBox(QStringLiteral("Folgende Spalten müssen unbedingt in der Schnittstelle stehen:\r\n")
                           + Fehlend.join(QStringLiteral("\r\n")),
                       mtInformation, mbOK, 0);
        return false;
    }
    // a blank would not survive the settings file
    if (EditTrennzeichen->text().trimmed().isEmpty()) {
        ShowMessageBox(QStringLiteral("Sie müssen ein Trennzeichen angeben !"), mtInformation, mbOK, 0);
        return false;
    }
    if (CBoxAutoImport->isChecked()) {
        bool ok = false;
        const int Intervall = EditIntervall->text().trimmed().toInt(&ok);
        if (!ok || Intervall <= 0) {
            ShowMessageBox(QStringLiteral("Sie müssen ein Intervall für den automatischen Import eingeben !"),
                           mtInformation, mbOK, 0);
            return false;
        }
    }
    return SaveAsciiFormat(this);
}

bool SaveAsciiFormat(TFFormatASCII *F)
{
    TAsciiFormatDaten Daten;
    Daten.DateiName = F->EditDateiName->text();
    Daten.Trennzeichen = F->EditTrennzeichen->text();
    Daten.Datumsformat = F->CBoxDatumsformat->currentText();
    Daten.Anfuehrungszeichen = F->CBoxAnfuehrungszeichen->isChecked();
    Daten.Ueberschrift = F->CBoxUeberschrift->isChecked();
    Daten.Spalten = F->Aufbau();
    QString Fehler;
    if (!SchreibeAsciiFormat(Daten, Fehler)) {
        ShowMessageBox(Fehler, mtError, mbOK, 0);
        return false;
    }
    AutoImportAktiv = F->CBoxAutoImport->isChecked();
    bool ok = false;
    const int Intervall = F->EditIntervall->text().trimmed().toInt(&ok);
    AutoImportIntervall = ok ? Intervall : 5;
    AutoImportScan1 = F->CBoxAutoScan1->isChecked();
    AutoImportScan2 = F->CBoxAutoScan2->isChecked();
    AutoImportLabel = F->CBoxAutoLabel->isChecked();
    if (!WriteKonfiguration()) {
        ShowMessageBox(QStringLiteral("Die Einstellungen des automatischen Imports konnten nicht gespeichert werden."),
                       mtError, mbOK, 0);
        return false;
    }
    return true;
}

bool ShowFormatASCII()
{
    TFFormatASCII F(QApplication::activeWindow());
    DialogSeam::DialogRecord Rec;
    Rec.kind = "TFFormatASCII";
    Rec.caption = F.windowTitle();
    Rec.buttons = {"&Speichern", "&Ende"};
    return DialogSeam::Exec(&F, Rec) == mrOk;
}
