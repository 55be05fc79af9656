#include "data/UDataSave.h"

#include "base/Msgdlg.h"
#include "base/NV_Datum.h"
#include "data/DataSave.h"
#include "data/SqlRun.h"
#include "data/TDM.h"
#include "platform/dialogs/DialogSeam.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

TOffenePostenListe OffenePostenListe = nullptr;

TFDataSave::TFDataSave(QWidget *Owner) : QDialog(Owner)
{
    setObjectName(QStringLiteral("FDataSave"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    SaveSheet = AuslagernSeite();
    RestoreSheet = WiederherstellenSeite();
    MeldSheet = new QWidget(this);
    MeldSheet->setObjectName(QStringLiteral("MeldSheet"));
    ListBox1 = new QListWidget(MeldSheet);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    (new QVBoxLayout(MeldSheet))->addWidget(ListBox1);
    PageControl1->addTab(SaveSheet, QStringLiteral("Auslagern"));
    PageControl1->addTab(RestoreSheet, QStringLiteral("Wiederherstellen"));
    PageControl1->addTab(MeldSheet, QStringLiteral("Meldungen"));
    (new QVBoxLayout(this))->addWidget(PageControl1);
    resize(520, 300);

    for (QPushButton *B : {BtnStart, BtnEnde, BtnStart2, BtnEnde2})
        B->setAutoDefault(false);
    connect(BtnStart, &QPushButton::clicked, this, &TFDataSave::BtnStartClick);
    connect(BtnStart2, &QPushButton::clicked, this, &TFDataSave::BtnStart2Click);
    connect(BtnEnde, &QPushButton::clicked, this, &TFDataSave::BtnEndeClick);
    connect(BtnEnde2, &QPushButton::clicked, this, &TFDataSave::BtnEndeClick);
    FormCreate();
}

QWidget *TFDataSave::AuslagernSeite()
{
    auto *S = new QWidget(this);
    S->setObjectName(QStringLiteral("SaveSheet"));
    laStatus = new QLabel(S);
    laStatus->setObjectName(QStringLiteral("laStatus"));
    EdJahr = new QSpinBox(S);
    EdJahr->setObjectName(QStringLiteral("EdJahr"));
    EdJahr->setGroupSeparatorShown(false);
    CheckVorschau = new QCheckBox(QString::fromUtf8("Nur Auslagern ohne Löschung"), S);
    CheckVorschau->setObjectName(QStringLiteral("CheckVorschau"));
    DBKKonto = new QComboBox(S);
    DBKKonto->setObjectName(QStringLiteral("DBKKonto"));
    DBKKonto->setMinimumWidth(200);
    PBar = new QProgressBar(S);
    PBar->setObjectName(QStringLiteral("PBar"));
    QSizePolicy Halten = PBar->sizePolicy();
    Halten.setRetainSizeWhenHidden(true);
    PBar->setSizePolicy(Halten);
    BtnStart = new QPushButton(QStringLiteral("&Start"), S);
    BtnStart->setObjectName(QStringLiteral("BtnStart"));
    BtnEnde = new QPushButton(QStringLiteral("&Ende"), S);
    BtnEnde->setObjectName(QStringLiteral("BtnEnde"));

    auto *G = new QGridLayout;
    G->addWidget(new QLabel(QString::fromUtf8("Alle Daten bis einschließlich zum Jahr"), S), 0, 0);
    G->addWidget(EdJahr, 0, 1);
    G->addWidget(new QLabel(QStringLiteral("werden nun ausgelagert"), S), 0, 2);
    G->addWidget(CheckVorschau, 1, 0, 1, 3);
    G->addWidget(new QLabel(QString::fromUtf8("Konto für Kassen-Ausgleich:"), S), 2, 0);
    G->addWidget(DBKKonto, 2, 1, 1, 2);
    G->setColumnStretch(3, 1);
    auto *K = new QHBoxLayout;
    K->addWidget(PBar, 1);
    K->addWidget(BtnStart);
    K->addWidget(BtnEnde);
    auto *V = new QVBoxLayout(S);
    V->addWidget(laStatus);
    V->addLayout(G);
    V->addStretch(1);
    V->addLayout(K);
    return S;
}

QWidget *TFDataSave::WiederherstellenSeite()
{
    auto *S = new QWidget(this);
    S->setObjectName(QStringLiteral("RestoreSheet"));
    laRStat = new QLabel(S);
    laRStat->setObjectName(QStringLiteral("laRStat"));
    CBJahre = new QComboBox(S);
    CBJahre->setObjectName(QStringLiteral("CBJahre"));
    CBJahre->setMinimumWidth(90);
    PBar2 = new QProgressBar(S);
    PBar2->setObjectName(QStringLiteral("PBar2"));
    QSizePolicy Halten = PBar2->sizePolicy();
    Halten.setRetainSizeWhenHidden(true);
    PBar2->setSizePolicy(Halten);
    BtnStart2 = new QPushButton(QStringLiteral("&Start"), S);
    BtnStart2->setObjectName(QStringLiteral("BtnStart2"));
    BtnEnde2 = new QPushButton(QStringLiteral("&Ende"), S);
    BtnEnde2->setObjectName(QStringLiteral("BtnEnde2"));
    auto *G = new QHBoxLayout;
    G->addWidget(new QLabel(QStringLiteral("Die Daten des Jahrgangs"), S));
    G->addWidget(CBJahre);
    G->addWidget(new QLabel(QStringLiteral("werden wiederhergestellt"), S));
    G->addStretch(1);
    auto *K = new QHBoxLayout;
    K->addWidget(PBar2, 1);
    K->addWidget(BtnStart2);
    K->addWidget(BtnEnde2);
    auto *V = new QVBoxLayout(S);
    V->addWidget(laRStat);
    V->addLayout(G);
    V->addStretch(1);
    V->addLayout(K);
    return S;
}

void TFDataSave::FormCreate()
{
    const int Jahr = AktuellesGeschaeftsjahr(Heute());
    EdJahr->setRange(Jahr - 10, Jahr - 1);
    EdJahr->setValue(Jahr - 1);
    CheckVorschau->setChecked(true);
    laStatus->clear();
    laRStat->clear();
    PBar->hide();
    FLaeuft = false;
}

void TFDataSave::SetModus(bool Archiv)
{
    FArchiv = Archiv;
    setWindowTitle(Archiv ? QStringLiteral("Daten auslagern") : QStringLiteral("Daten wiederherstellen"));
    PageControl1->setTabVisible(0, Archiv);
    PageControl1->setTabVisible(1, !Archiv);
    PageControl1->setTabVisible(2, false);
    PageControl1->setCurrentIndex(Archiv ? 0 : 1);
    if (!Archiv) {
        CBJahreEnter();
        return;
    }
    DBKKonto->clear();
    try {
        auto Q = SqlRun::EigeneQuery(*DM);
        SqlRun::Oeffne(*Q, QStringLiteral("SELECT Nr, Kategorie FROM KKonten ORDER BY Kategorie"));
        for (; !Q->Eof(); Q->Next())
            DBKKonto->addItem(Q->FieldByName("Kategorie").AsString(), Q->FieldByName("Nr").AsString());
        Q->Close();
    } catch (const EDatabaseError &e) {
        ShowMessageBox(e.Message(), mtError, mbCancel, 0);
    }
    const int Vier = DBKKonto->findData(QStringLiteral("4"));
    DBKKonto->setCurrentIndex(Vier >= 0 ? Vier : (DBKKonto->count() > 0 ? 0 : -1));
}

void TFDataSave::CBJahreEnter()
{
    CBJahre->clear();
    for (int J : ArchivJahre(*DM))
        CBJahre->addItem(QString::number(J));
    CBJahre->setCurrentIndex(CBJahre->count() - 1);
}

void TFDataSave::Status(const QString &T)
{
    (FArchiv ? laStatus : laRStat)->setText(T);
    QApplication::processEvents();
}

void TFDataSave::Meldung(const QString &T)
{
    ListBox1->addItem(T);
    ListBox1->setCurrentRow(ListBox1->count() - 1);
}

void TFDataSave::Laufen(bool An)
{
    FLaeuft = An;
    FAbbruch = false;
    BtnStart->setEnabled(!An);
    BtnStart2->setEnabled(!An);
    BtnEnde->setText(An ? QStringLiteral("&Abbruch") : QStringLiteral("&Ende"));
    BtnEnde2->setText(BtnEnde->text());
    if (An) {
        ListBox1->clear();
        (FArchiv ? PBar : PBar2)->show();
    } else {
        PBar->hide();
        PBar2->hide();
        PageControl1->setTabVisible(2, true);
        PageControl1->setCurrentIndex(2);
    }
}

void TFDataSave::BtnStartClick()
{
    if (CheckVorschau->isChecked())
        ShowMessageBox(QString::fromUtf8("Hinweis:\r\nWenn Sie nur auslagern, ersetzt der nächste Aufruf\r\n"
                                         "ohne Löschung die erstellten Kopie-Tabellen !"),
                       mtInformation, mbOK, 0);
    if (DBKKonto->currentIndex() < 0) {
        ShowMessageBox(QString::fromUtf8("Für die Auslagerung der Kassenbewegungen\r\n"
                                         "muß eine Ausgleichsbuchung erzeugt werden !\r\n"
                                         "Bitte wählen Sie ein gültiges Konto oder legen ein Konto an."),
                       mtInformation, mbOK, 0);
        return;
    }
    const int Jahr = EdJahr->value();
    try {
        const int Offen = ZaehleOffenePosten(*DM, Jahr);
        if (Offen >= 1) {
            const int A = ShowMessageBox(
                QString::fromUtf8("In dem gewählten Zeitraum sind noch %1 offene Posten vorhanden.\r\n"
                                  "Wählen Sie 'Ja' für eine Liste der OP's, \r\n"
                                  "'Ignorieren' wenn Sie trotzdem jetzt auslagern möchten\r\n"
                                  "oder 'Abbrechen', wenn Sie die Daten erhalten wollen")
                    .arg(QLocale(QLocale::German).toString(Offen)),
                mtConfirmation, mbYes | mbCancel | mbIgnore, 0);
            if (A != mrYes && A != mrIgnore)
                return;
            if (A == mrYes && OffenePostenListe) {
                Status(QStringLiteral("Lese offene Posten..."));
                auto Q = SqlRun::EigeneQuery(*DM);
                SqlRun::Oeffne(*Q, OffenePostenSql(), {{"Bis", ArchivBis(Jahr)}});
                OffenePostenListe(*Q);
                Q->Close();
            }
        }
    } catch (const EDatabaseError &e) {
        ShowMessageBox(e.Message(), mtError, mbCancel, 0);
        return;
    }
    Laufen(true);
    TArchivRueckrufe R;
    R.Status = [this](const QString &T) { Status(T); };
    R.Meldung = [this](const QString &T) { Meldung(T); };
    R.Fortschritt = [this](int Pos, int Max) {
        PBar->setMaximum(Max);
        PBar->setValue(Pos);
    };
    R.Nachrichten = [] { QApplication::processEvents(); };
    R.Abgebrochen = [this] { return FAbbruch; };
    R.Fehler = [](const QString &Text, const QString &M) { SqlRun::ZeigeFehler(Text, M, false); };
    DatenAuslagern(*DM, {Jahr, CheckVorschau->isChecked(), DBKKonto->currentData().toString()}, R);
    Laufen(false);
}

void TFDataSave::BtnStart2Click()
{
    if (CBJahre->currentIndex() < 0) {
        ShowMessageBox(QString::fromUtf8("Es ist kein Jahrgang ausgewählt !"), mtInformation, mbOK, 0);
        return;
    }
    const QString Jahr = CBJahre->currentText();
    if (ShowMessageBox(QStringLiteral("Sie sind dabei, das Geschäftsjahr ") + Jahr
                           + QString::fromUtf8(" wieder einzuspielen.\r\n"
                                               "Dieser Vorgang darf nur stattfinden, nachdem der Jahrgang\r\n"
                                               "vorher komplett ausgelagert wurde.\r\n\r\n"
                                               "Möchten Sie die Wiederherstellung jetzt starten ?"),
                       mtConfirmation, mbYes | mbNo, 0)
        != mrYes)
        return;
    Laufen(true);
    TArchivRueckrufe R;
    R.Status = [this](const QString &T) { Status(T); };
    R.Meldung = [this](const QString &T) { Meldung(T); };
    R.Fortschritt = [this](int Pos, int Max) {
        PBar2->setMaximum(Max);
        PBar2->setValue(Pos);
    };
    R.Nachrichten = [] { QApplication::processEvents(); };
    R.Abgebrochen = [this] { return FAbbruch; };
    R.Fehler = [](const QString &Text, const QString &M) { SqlRun::ZeigeFehler(Text, M, false); };
    DatenWiederherstellen(*DM, Jahr.toInt(), R);
    Laufen(false);
    CBJahreEnter();
}

bool TFDataSave::FormCloseQuery()
{
    if (!FLaeuft)
        return true;
    if (ShowMessageBox(QStringLiteral("Möchten Sie die Auslagerung wirklich abbrechen ?"), mtConfirmation, mbYes | mbNo, 0)
        == mrYes)
        FAbbruch = true;
    return false;
}

void TFDataSave::BtnEndeClick()
{
    if (FormCloseQuery())
        done(mrOk);
}

void TFDataSave::closeEvent(QCloseEvent *Ev)
{
    if (FormCloseQuery())
        QDialog::closeEvent(Ev);
    else
        Ev->ignore();
}

void TFDataSave::reject()
{
    if (FormCloseQuery())
        QDialog::reject();
}

void ShowDataSave(bool Archiv)
{
    TFDataSave F(QApplication::activeWindow());
    F.SetModus(Archiv);
    DialogSeam::DialogRecord Rec;
    Rec.kind = QStringLiteral("TFDataSave");
    Rec.caption = F.windowTitle();
    Rec.buttons = {QStringLiteral("&Start"), QStringLiteral("&Ende")};
    DialogSeam::Exec(&F, Rec);
}
