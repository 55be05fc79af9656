#include "exchange/channels/URasMan.h"

#include "base/Msgdlg.h"
#include "data/Globals.h"
#include "exchange/channels/RasDial.h"
#include "exchange/hub/HubListe.h"
#include "platform/dialogs/DialogSeam.h"
#include "platform/net/Curl.h"
#include "platform/ras/Ras.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QShowEvent>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

QString TFRasMan::FtpOrdner(const QString &ServerPfad)
{
    const qsizetype i = ServerPfad.lastIndexOf(QLatin1Char('\\'));
    if (i < 0)
        return QString();
    return ServerPfad.left(i + 1).replace(QLatin1Char('\\'), QLatin1Char('/'));
}

QString TFRasMan::FtpMaske(const QString &ServerPfad)
{
    return ServerPfad.mid(ServerPfad.lastIndexOf(QLatin1Char('\\')) + 1);
}

TFRasMan::TFRasMan(QWidget *Owner) : QDialog(Owner)
{
    setObjectName(QStringLiteral("FRasMan"));
    setWindowTitle(QStringLiteral("RAS-Verbindung"));
    setModal(true);
    auto *L = new QVBoxLayout(this);
    Pagecontrol1 = new QTabWidget(this);
    L->addWidget(Pagecontrol1, 1);

    Stationssheet = new QWidget;
    auto *LS = new QVBoxLayout(Stationssheet);
    DBGrid1 = new QTableWidget(0, 2, Stationssheet);
    DBGrid1->setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("Prozedur")});
    DBGrid1->horizontalHeaderItem(1)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    DBGrid1->setColumnWidth(0, 250);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    DBGrid1->verticalHeader()->setVisible(false);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    LS->addWidget(DBGrid1, 1);
    auto *Nav = new QHBoxLayout;
    const auto Knopf = [this](const QString &Text, const QString &Hinweis) {
        auto *B = new QToolButton(Stationssheet);
        B->setText(Text);
        B->setToolTip(Hinweis);
        return B;
    };
    NavErster = Knopf(QStringLiteral("|<"), QStringLiteral("Erster Datensatz"));
    NavVoriger = Knopf(QStringLiteral("<"), QStringLiteral("Voriger Datensatz"));
    NavNaechster = Knopf(QStringLiteral(">"), QStringLiteral("Nächster Datensatz"));
    NavLetzter = Knopf(QStringLiteral(">|"), QStringLiteral("Letzter Datensatz"));
    for (QToolButton *B : {NavErster, NavVoriger, NavNaechster, NavLetzter})
        Nav->addWidget(B);
    Nav->addStretch();
    LS->addLayout(Nav);
    const auto Gehe = [this](int Zeile) {
        if (DBGrid1->rowCount() > 0)
            DBGrid1->selectRow(qBound(0, Zeile, DBGrid1->rowCount() - 1));
    };
    connect(NavErster, &QToolButton::clicked, this, [Gehe] { Gehe(0); });
    connect(NavVoriger, &QToolButton::clicked, this, [this, Gehe] { Gehe(DBGrid1->currentRow() - 1); });
    connect(NavNaechster, &QToolButton::clicked, this, [this, Gehe] { Gehe(DBGrid1->currentRow() + 1); });
    connect(NavLetzter, &QToolButton::clicked, this, [this, Gehe] { Gehe(DBGrid1->rowCount() - 1); });

    StartSheet = new QWidget;
    auto *LR = new QVBoxLayout(StartSheet);
    Memo2 = new QTextEdit(StartSheet);
    Memo2->setReadOnly(true);
    LR->addWidget(Memo2);

    MeldeSheet = new QWidget;
    auto *LM = new QVBoxLayout(MeldeSheet);
    Memo1 = new QPlainTextEdit(MeldeSheet);
    Memo1->setReadOnly(true);
    LM->addWidget(Memo1);

    Pagecontrol1->addTab(Stationssheet, QStringLiteral("Stations-Wahl"));
    Pagecontrol1->addTab(StartSheet, QStringLiteral("RAS-Verbindung"));
    Pagecontrol1->addTab(MeldeSheet, QStringLiteral("Status"));
    for (int i = 0; i < Pagecontrol1->count(); ++i)
        Pagecontrol1->setTabVisible(i, false);

    auto *Knoepfe = new QHBoxLayout;
    BtnSave = new QPushButton(QStringLiteral("S&peichern"), this);
    BtnSave->setVisible(false);
    Knoepfe->addWidget(BtnSave);
    Knoepfe->addStretch();
    BtnClose = new QPushButton(QStringLiteral("&Abbruch"), this);
    BtnWeiter = new QPushButton(QStringLiteral("&Start"), this);
    Knoepfe->addWidget(BtnClose);
    Knoepfe->addWidget(BtnWeiter);
    L->addLayout(Knoepfe);
    resize(480, 360);

    connect(Pagecontrol1, &QTabWidget::currentChanged, this, &TFRasMan::SeiteGezeigt);
    connect(BtnWeiter, &QPushButton::clicked, this, &TFRasMan::BtnWeiterClick);
    connect(BtnClose, &QPushButton::clicked, this, &TFRasMan::reject);
    connect(BtnSave, &QPushButton::clicked, this, &TFRasMan::BtnSaveClick);
    FRas = std::make_unique<TSystemRas>(RASVerbindungVorhanden, SystemTelefonbuch());
}

TFRasMan::~TFRasMan() = default;

void TFRasMan::SetRasKomponente(std::unique_ptr<TRasKomponente> Ras)
{
    FRas = std::move(Ras);
}

int TFRasMan::ShowModal()
{
    LadeProzeduren();
    DialogSeam::DialogRecord Rec;
    Rec.kind = QStringLiteral("TFRasMan");
    Rec.caption = windowTitle();
    Rec.text = Memo2->toPlainText();
    const int R = DialogSeam::Exec(this, Rec);
    FDateien.clear();
    return R;
}

void TFRasMan::showEvent(QShowEvent *E)
{
    QDialog::showEvent(E);
    LadeProzeduren();
}

void TFRasMan::reject()
{
    if (FImTransfer) {
        // the transfer goes on; "Ja" only ends its waits early
        if (ShowMessageBox(QStringLiteral("Möchten Sie den Transfer jetzt abbrechen ?"), mtConfirmation,
                           mbYes | mbNo) == mrYes)
            FLaeuft = false;
        return;
    }
    QDialog::reject();
}

QWidget *TFRasMan::Seite() const { return Pagecontrol1->currentWidget(); }

void TFRasMan::SetzeSeiteSichtbar(QWidget *Seite, bool Sichtbar)
{
    Pagecontrol1->setTabVisible(Pagecontrol1->indexOf(Seite), Sichtbar);
}

void TFRasMan::ZeigeSeite(QWidget *Seite)
{
    SetzeSeiteSichtbar(Seite, true);
    if (Pagecontrol1->currentWidget() == Seite)
        SeiteGezeigt(Pagecontrol1->indexOf(Seite));
    else
        Pagecontrol1->setCurrentWidget(Seite);
}

void TFRasMan::LadeProzeduren()
{
    if (FGeladen)
        return;
    FGeladen = true;
    const bool Ok = DM && DM->GetRasProzeduren(FRichtung == 1 ? 2 : 1, FProzeduren);
    if (!Ok || FProzeduren.isEmpty()) {
        BtnWeiter->setVisible(false);
        Log(QStringLiteral("Die Tabelle RasDB kann nicht gelesen werden !"));
        SetzeSeiteSichtbar(StartSheet, false);
        ZeigeSeite(MeldeSheet);
        return;
    }
    DBGrid1->setRowCount(int(FProzeduren.size()));
    for (int i = 0; i < FProzeduren.size(); ++i) {
        DBGrid1->setItem(i, 0, new QTableWidgetItem(FProzeduren[i].ZielName));
        auto *P = new QTableWidgetItem(QString::number(FProzeduren[i].Prozedur));
        P->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        DBGrid1->setItem(i, 1, P);
    }
    DBGrid1->selectRow(0);
    if (FProzeduren.size() == 1) {
        FWahl = FProzeduren.first();
        FZielName = FWahl.ZielName;
        FBeschreibung = FWahl.Beschreibung;
        SetzeSeiteSichtbar(Stationssheet, false);
        ZeigeSeite(StartSheet);
    } else {
        SetzeSeiteSichtbar(StartSheet, false);
        ZeigeSeite(Stationssheet);
    }
}

void TFRasMan::SeiteGezeigt(int Index)
{
    QWidget *S = Pagecontrol1->widget(Index);
    if (S == StartSheet)
        ZeigeStartSeite();
    else if (S == MeldeSheet) {
        BtnSave->setVisible(true);
        BtnWeiter->setText(QStringLiteral("&Fertig"));
    }
}

void TFRasMan::ZeigeStartSeite()
{
    FZeileDa = DM && DM->GetRasProzedur(FWahl.Richtung, FWahl.Prozedur, FZielName, FZeile);
    FMaske = FtpMaske(FZeile.FtpServerPfad);
    if (FMaske.isEmpty())
        FMaske = QStringLiteral("*.*");
    BtnSave->setVisible(false);
    BtnWeiter->setText(QStringLiteral("&Start"));
    if (!FZeileDa) {
        Log(QStringLiteral("Allgeiner Dateifehler !"));
        ZeigeSeite(MeldeSheet);
        return;
    }
    FBeschreibung = FZeile.Beschreibung;
    QString StatName;
    if (DM)
        DM->GetStatName(EigeneStatNr, StatName);
    const QString Station = QStringLiteral(" Station\n") + QString::number(EigeneStatNr) + QLatin1Char(' ') + StatName;
    const QString Von = FRichtung == 1 ? Station : FBeschreibung;
    const QString Nach = FRichtung == 1 ? FBeschreibung : Station;
    Memo2->setPlainText(QStringLiteral("Datenübertragung\n\nvon\n") + Von + QStringLiteral("\n\nnach\n") + Nach);
    QTextCursor C(Memo2->document());
    C.select(QTextCursor::Document);
    QTextBlockFormat F;
    F.setAlignment(Qt::AlignHCenter);
    C.mergeBlockFormat(F);
}

void TFRasMan::BtnWeiterClick()
{
    if (FImTransfer)
        return;
    QWidget *S = Seite();
    if (S == Stationssheet) {
        const int Zeile = DBGrid1->currentRow();
        if (Zeile < 0 || Zeile >= FProzeduren.size())
            return;
        FWahl = FProzeduren[Zeile];
        FZielName = FWahl.ZielName;
        FBeschreibung.clear();
        ZeigeSeite(StartSheet);
        return;
    }
    if (S == MeldeSheet) {
        accept();
        return;
    }
    if (S != StartSheet)
        return;
    if (FRichtung == 1) {
        FDateien.clear();
        if (!ToServerDir.trimmed().isEmpty()) {
            const QString Filter = FMaske == QLatin1String("*.*") ? QStringLiteral("*") : FMaske;
            FDateien = QDir(ToServerDir).entryList({Filter}, QDir::Files, QDir::Name);
        }
        if (FDateien.isEmpty()) {
            Log(QStringLiteral("Suche nach <") + ToServerDir + FMaske + QLatin1Char('>'));
            Log(QStringLiteral("Keine Dateien für den Upload vorhanden!"));
            ZeigeSeite(MeldeSheet);
            return;
        }
    }
    Transfer();
}

void TFRasMan::Transfer()
{
    Memo1->clear();
    FLetzteFtpMeldung.clear();
    ZeigeSeite(MeldeSheet);
    FLaeuft = true;
    FImTransfer = true;
    BtnWeiter->setEnabled(false);
    Log(QStringLiteral("Start RAS-Transfer"));
    bool Ok = false;
    if (FLaeuft) {
        if (!FZeileDa) {
            Log(QStringLiteral("RAS-Fehler : Tabelle RasDB ist nicht vollständig !"));
        } else {
            TRasKontext K;
            K.Variante = rvRasMan;
            K.Ras = FRas.get();
            K.Protokoll = [this](const QString &T) { Log(T); };
            K.Laeuft = [this] { return FLaeuft; };
            Ok = RasDialAndRun(K, FBeschreibung, FZeile.RasEintrag, FZeile.RasPasswort, [this] { return FtpAustausch(); });
        }
        if (!Ok)
            Log(QStringLiteral("Fehler bei RAS-Transfer !"));
    }
    Log(Ok ? QStringLiteral("** Transfer beendet ! **") : QStringLiteral("** Transfer wurde abgebrochen ! **"));
    FLaeuft = false;
    FImTransfer = false;
    BtnWeiter->setEnabled(true);
}

bool TFRasMan::FtpAustausch()
{
    Log(QStringLiteral("FTP-Login..."));
    Net::TFtpZugang Z;
    Z.Host = FZeile.FtpComputername.trimmed();
    Z.User = FZeile.FtpBenutzername;
    Z.Passwort = FZeile.FtpPasswort;
    Z.Binaer = true;
    Z.TimeoutMs = 15000;
    Z.Protokoll = [this](const QString &T) { FtpMeldung(T); };
    Net::TFtpSitzung Ftp(Z);
    const QString Ordner = FtpOrdner(FZeile.FtpServerPfad);
    bool Ok = false;
    Net::TErgebnis E = Ftp.Verbinden();
    if (E.Ok) {
        Log(QStringLiteral("Login erfolgt !"));
        if (!Ordner.isEmpty())
            E = Ftp.Verbinden(Ordner);
        if (E.Ok)
            Ok = FRichtung == 1 ? Senden(Ftp, Ordner) : Holen(Ftp, Ordner);
    }
    if (!E.Ok)
        FtpMeldung(E.Fehler);
    Ftp.Trennen();
    FDateien.clear();
    return Ok;
}

bool TFRasMan::Senden(Net::TFtpSitzung &Ftp, const QString &Ordner)
{
    Log(QStringLiteral("Daten werden gesendet"));
    for (const QString &Name : std::as_const(FDateien)) {
        Log(QStringLiteral("Sende ") + Name + QStringLiteral("..."));
        const QString Lokal = QDir(ToServerDir).filePath(Name);
        const Net::TErgebnis E = Ftp.Put(Lokal, Ordner, Name);
        if (!E.Ok) {
            FtpMeldung(E.Fehler);
            continue;
        }
        if (QFile::remove(Lokal))
            Log(QStringLiteral("Datei ") + Name + QStringLiteral(" wurde gelöscht!"));
    }
    Log(QStringLiteral("Daten wurden gesendet"));
    return true;
}

bool TFRasMan::Holen(Net::TFtpSitzung &Ftp, const QString &Ordner)
{
    FDateien.clear();
    const QString Maske = FtpMaske(FZeile.FtpServerPfad).toLower();
    const bool Alle = Maske.isEmpty() || Maske == QLatin1String("*.*");
    const QRegularExpression Muster(
        QRegularExpression::wildcardToRegularExpression(Alle ? QStringLiteral("*") : Maske));
    QList<Net::TFtpEintrag> Eintraege;
    const Net::TErgebnis L = Ftp.Liste(Ordner, Eintraege);
    if (!L.Ok) {
        FtpMeldung(L.Fehler);
        return false;
    }
    for (const Net::TFtpEintrag &E : std::as_const(Eintraege)) {
        if (!Muster.match(E.Name).hasMatch())
            continue;
        if (!IstSichererDateiName(E.Name)) {
            Log(QStringLiteral("Der Dateiname ") + E.Name + QStringLiteral(" wird nicht übernommen!"));
            continue;
        }
        FDateien << E.Name;
    }
    FDateien.sort();
    if (FDateien.isEmpty()) {
        Log(QStringLiteral("** Keine Dateien für Sie vorhanden ! **"));
        return true;
    }
    Log(QString::number(FDateien.size()) + QStringLiteral(" Datei(en) gefunden."));
    QDir().mkpath(FromServerDir);
    for (const QString &Name : std::as_const(FDateien)) {
        Log(QStringLiteral("Übertrage ") + Name + QStringLiteral("..."));
        const Net::TErgebnis E = Ftp.Get(Ordner, Name, QDir(FromServerDir).filePath(Name));
        if (!E.Ok) {
            FtpMeldung(E.Fehler);
            return false;
        }
        const Net::TErgebnis D = Ftp.Loeschen(Ordner, Name);
        if (!D.Ok)
            FtpMeldung(D.Fehler);
    }
    return true;
}

void TFRasMan::Log(const QString &Text)
{
    const bool Eigen = Text.contains(QLatin1String("RAS:")) || Text.contains(QLatin1String("FTP:"));
    Memo1->appendPlainText(Eigen ? Text : QStringLiteral("PRG: ") + Text);
    Memo1->moveCursor(QTextCursor::End);
}

void TFRasMan::FtpMeldung(const QString &Text)
{
    const QString M = Text.contains(QLatin1String("PASS")) ? QStringLiteral("Kennwort übermittelt") : Text;
    if (M == FLetzteFtpMeldung)
        return;
    FLetzteFtpMeldung = M;
    Log(QStringLiteral("FTP: ") + M);
}

void TFRasMan::BtnSaveClick()
{
    QFileDialog D(this, QStringLiteral("Protokoll speichern"));
    D.setAcceptMode(QFileDialog::AcceptSave);
    D.setNameFilters({QStringLiteral("Textdateien (*.txt)"), QStringLiteral("Alle Dateien (*)")});
    D.setDefaultSuffix(QStringLiteral("txt"));
    DialogSeam::DialogRecord Rec;
    Rec.kind = QStringLiteral("QFileDialog");
    Rec.caption = D.windowTitle();
    QString Name;
    if (DialogSeam::ExecWithReply(&D, Rec, Name) != QDialog::Accepted)
        return;
    if (Name.isEmpty())
        Name = D.selectedFiles().value(0);
    if (Name.isEmpty())
        return;
    // an error here only means the log is not kept
    QFile F(Name);
    if (F.open(QIODevice::WriteOnly | QIODevice::Truncate))
        F.write(Memo1->toPlainText().replace(QLatin1Char('\n'), QLatin1String("\r\n")).toLocal8Bit() + "\r\n");
}

void ShowRasMan(int Direction)
{
    TFRasMan F(QApplication::activeWindow());
    F.SetRichtung(Direction);
    F.ShowModal();
}
