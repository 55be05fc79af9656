#include "exchange/hub/UExportStammDaten.h"

#include "base/Farben.h"
#include "base/Msgdlg.h"
#include "base/NV_Dateien.h"
#include "data/Funktionen.h"
#include "data/Globals.h"
#include "platform/dialogs/DialogSeam.h"
#include "platform/sys/Folders.h"
#include "platform/text/Codepage.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSaveFile>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// A field of a ";"-separated line: ";" becomes "," and a line break a blank.
QString Feld(QString Text)
{
    Text.replace(QLatin1Char(';'), QLatin1Char(','));
    Text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    Text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    Text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return Text;
}

QByteArray Zeilenbytes(const QString &Zeile)
{
    return ToCp1252(Zeile) + QByteArrayLiteral("\r\n");
}

void DateiFehler(const QString &Datei)
{
    ShowMessageBox(QStringLiteral("Die Datei ") + Datei + QStringLiteral(" kann nicht erstellt werden !"), mtError,
                   mbOK);
}

QString ListenName(int Liste)
{
    switch (Liste) {
    case slPlzNational:
        return QStringLiteral("PLZ national");
    case slPlzInternational:
        return QStringLiteral("PLZ international");
    default:
        return QStringLiteral("Depots");
    }
}

// A file name as typed, Windows form allowed.
QString DateiName(const QLineEdit *Ed)
{
    const QString Name = Ed->text().trimmed();
    return Name.isEmpty() ? Name : Folders::NativePath(Name);
}

QString SpezialText(int Spezial, const QString &Datei)
{
    if (!(Spezial & 1))
        return QStringLiteral("Spezieller Export nicht aktiv");
    QString T = QStringLiteral("Spezieller Export aktiv ");
    if (Spezial & 2)
        T += QStringLiteral(" mit Header ");
    if (Spezial & 4)
        T += QStringLiteral(" automatisch ");
    return T + QStringLiteral(" Datei=") + Datei;
}

} // namespace

QString StammListenZeile(const QStringList &Felder, bool Spezial, const TAbholZonen &Zonen)
{
    QStringList L;
    if (!Spezial) {
        for (const QString &F : Felder)
            L << Feld(F);
        return L.join(QLatin1Char(';'));
    }
    // Land, PLZ, Ort, Laufzeit, max. Laufzeit, Zone of the postcode row
    for (int i : {0, 1, 2, 4, 5, 6})
        L << Feld(Felder.value(i));
    const int Zone = Felder.value(6).toInt();
    if (Zone >= 1 && Zone <= 8) {
        const TAbholZone &Z = Zonen[size_t(Zone - 1)];
        L << QString::number(Z.MinAbhol) << QString::number(Z.MaxAbhol) << QString::number(Z.AbholIntervall)
          << QString::number(Z.AvisFenster);
    } else {
        L << QStringLiteral("0") << QStringLiteral("0") << QStringLiteral("0") << QStringLiteral("0");
    }
    return L.join(QLatin1Char(';'));
}

QString StammListenKopfZeile(int Liste, bool Spezial)
{
    if (Spezial)
        return QStringLiteral("Land;PLZ;Ort;Laufzeit;max. Laufzeit;Zone;Min. Abholzeit;max. Abholzeit;"
                              "Abholintervall;Avis-Fenster");
    return StammListenKopf(Liste).join(QLatin1Char(';'));
}

TStammExportErgebnis SchreibeStammListe(const TStammListenAuftrag &A, const TStammExportLauf &Lauf)
{
    const int Gesamt = ZaehleStammListe(A.Liste);
    if (Lauf.Gezaehlt)
        Lauf.Gezaehlt(Gesamt);
    QSaveFile Datei(A.Datei);
    Datei.setDirectWriteFallback(false);
    bool Offen = false, DateiKaputt = false, Abgebrochen = false;
    int Anzahl = 0;
    const bool Gelesen = LeseStammListe(
        A.Liste,
        [&](const QStringList &Felder) {
            if (!Offen) {
                Offen = true;
                if (!Datei.open(QIODevice::WriteOnly)
                    || (A.Kopf && Datei.write(Zeilenbytes(StammListenKopfZeile(A.Liste, A.Spezial))) < 0)) {
                    DateiKaputt = true;
                    return false;
                }
            }
            if (Datei.write(Zeilenbytes(StammListenZeile(Felder, A.Spezial, A.Zonen))) < 0) {
                DateiKaputt = true;
                return false;
            }
            if (Lauf.Zeile)
                Lauf.Zeile();
            if (Lauf.Weiter && !Lauf.Weiter()) {
                Abgebrochen = true;
                return false;
            }
            return true;
        },
        Anzahl);
    if (!Gelesen || DateiKaputt || Abgebrochen) {
        Datei.cancelWriting();
        if (DateiKaputt)
            DateiFehler(A.Datei);
        return Abgebrochen ? TStammExportErgebnis::Abgebrochen : TStammExportErgebnis::Fehler;
    }
    if (Anzahl == 0)
        return TStammExportErgebnis::KeineZeilen;
    if (!Datei.commit()) {
        DateiFehler(A.Datei);
        return TStammExportErgebnis::Fehler;
    }
    return TStammExportErgebnis::Geschrieben;
}

// ---- the window ----

TFExportStammDaten::TFExportStammDaten(QWidget *Owner) : QDialog(Owner)
{
    setObjectName(QStringLiteral("FExportStammDaten"));
    setWindowTitle(QStringLiteral("Export Stammdaten"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setModal(true);

    PageControl = new QTabWidget(this);
    TabKonfiguration = BaueKonfiguration();
    TabExport = BaueExport();
    PageControl->addTab(TabKonfiguration, QStringLiteral("Konfiguration"));
    PageControl->addTab(TabExport, QStringLiteral("Export"));

    BtnOK = new QPushButton(QStringLiteral("&OK"), this);
    BtnOK->setObjectName(QStringLiteral("BtnOK"));
    BtnAbbruch = new QPushButton(QStringLiteral("&Abbruch"), this);
    BtnAbbruch->setObjectName(QStringLiteral("BtnAbbruch"));
    for (QPushButton *B : {BtnOK, BtnAbbruch})
        B->setAutoDefault(false);
    auto *Knoepfe = MakeButtonPanel(this);
    auto *KnopfLayout = new QHBoxLayout(Knoepfe);
    KnopfLayout->addStretch();
    KnopfLayout->addWidget(BtnOK);
    KnopfLayout->addWidget(BtnAbbruch);

    auto *Haupt = new QVBoxLayout(this);
    Haupt->addWidget(MakeTitelPanel(QStringLiteral("Export Stammdaten"), this));
    Haupt->addWidget(PageControl);
    Haupt->addWidget(Knoepfe);

    StartTimer = new QTimer(this);
    StartTimer->setInterval(100);
    StartTimer->setSingleShot(true);

    connect(BtnOK, &QPushButton::clicked, this, &TFExportStammDaten::BtnOKClick);
    connect(BtnAbbruch, &QPushButton::clicked, this, &TFExportStammDaten::BtnAbbruchClick);
    connect(StartTimer, &QTimer::timeout, this, &TFExportStammDaten::StartTimerTimer);
    for (QCheckBox *C : {CBAutoNat, CBAutoInt, CBAutoDepot, CBHeaderNat, CBHeaderInt, CBHeaderDepot})
        connect(C, &QCheckBox::clicked, this, [this] { FGeaendert = true; });
    for (QLineEdit *E : {EdDateiNat, EdDateiInt, EdDateiDepot})
        connect(E, &QLineEdit::textEdited, this, [this] { FGeaendert = true; });
    connect(BtnDateiNat, &QPushButton::clicked, this, [this] { BtnDateiClick(EdDateiNat); });
    connect(BtnDateiInt, &QPushButton::clicked, this, [this] { BtnDateiClick(EdDateiInt); });
    connect(BtnDateiDepot, &QPushButton::clicked, this, [this] { BtnDateiClick(EdDateiDepot); });
}

QWidget *TFExportStammDaten::BaueKonfiguration()
{
    auto *Seite = new QWidget(this);
    auto *L = new QVBoxLayout(Seite);
    auto Gruppe = [&](const QString &Titel, QCheckBox *&Auto, QLineEdit *&Ed, QPushButton *&Btn, QCheckBox *&Kopf,
                      QLabel **Spezial) {
        auto *G = new QGroupBox(Titel, Seite);
        auto *Gl = new QGridLayout(G);
        Auto = new QCheckBox(QStringLiteral("Automatisch nach jedem Import "), G);
        Ed = new QLineEdit(G);
        Ed->setMinimumWidth(360);
        Btn = new QPushButton(QStringLiteral("..."), G);
        Btn->setAutoDefault(false);
        Btn->setFixedWidth(Btn->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 24);
        Btn->setToolTip(QStringLiteral("Geben Sie die Exportdatei an"));
        Kopf = new QCheckBox(QString::fromUtf8("Mit Spaltenüberschrift"), G);
        Gl->addWidget(Auto, 0, 0, 1, 3);
        Gl->addWidget(new QLabel(QStringLiteral("Datei"), G), 1, 0);
        Gl->addWidget(Ed, 1, 1);
        Gl->addWidget(Btn, 1, 2);
        Gl->addWidget(Kopf, 2, 0, 1, 3);
        Gl->setColumnStretch(1, 1);
        if (Spezial) {
            *Spezial = new QLabel(G);
            (*Spezial)->setWordWrap(true);
            (*Spezial)->setMinimumHeight(2 * (*Spezial)->fontMetrics().lineSpacing());
            Gl->addWidget(*Spezial, 3, 0, 1, 3);
        }
        L->addWidget(G);
    };
    Gruppe(QStringLiteral("PLZ national"), CBAutoNat, EdDateiNat, BtnDateiNat, CBHeaderNat, &LblSpezialNat);
    Gruppe(QStringLiteral("PLZ international"), CBAutoInt, EdDateiInt, BtnDateiInt, CBHeaderInt, &LblSpezialInt);
    Gruppe(QStringLiteral("Depots"), CBAutoDepot, EdDateiDepot, BtnDateiDepot, CBHeaderDepot, nullptr);
    L->addStretch();
    return Seite;
}

QWidget *TFExportStammDaten::BaueExport()
{
    auto *Seite = new QWidget(this);
    auto *L = new QGridLayout(Seite);
    auto Zeile = [&](int r, QCheckBox *&CB, const QString &Text, QProgressBar *&PB) {
        CB = new QCheckBox(Text, Seite);
        PB = new QProgressBar(Seite);
        PB->setTextVisible(false);
        PB->setValue(0);
        L->addWidget(CB, r, 0);
        L->addWidget(PB, r, 1);
    };
    // the special exports of station 7 under their lists
    auto Spezial = [&](int r, QLabel *&Lbl, QProgressBar *&PB) {
        Lbl = new QLabel(QStringLiteral("spezieller Export"), Seite);
        Lbl->setIndent(20);
        PB = new QProgressBar(Seite);
        PB->setTextVisible(false);
        PB->setValue(0);
        L->addWidget(Lbl, r, 0);
        L->addWidget(PB, r, 1);
    };
    Zeile(0, CBExportNat, QStringLiteral("PLZ national"), PBNat);
    Spezial(1, LblPBNatSpezial, PBNatSpezial);
    Zeile(2, CBExportInt, QStringLiteral("PLZ international"), PBInt);
    Spezial(3, LblPBIntSpezial, PBIntSpezial);
    Zeile(4, CBExportDepot, QStringLiteral("Depots"), PBDepot);
    L->setColumnStretch(1, 1);
    LblStatus = new QLabel(Seite);
    LblStatus->setWordWrap(true);
    L->addWidget(LblStatus, 5, 0, 1, 2);
    L->setRowStretch(6, 1);
    return Seite;
}

void TFExportStammDaten::Setup(int Listen)
{
    FListen = Listen;
    CBAutoNat->setChecked(PLZNatAutoExport);
    EdDateiNat->setText(PLZNatDatei);
    CBHeaderNat->setChecked(PLZNatHeader);
    CBAutoInt->setChecked(PLZIntAutoExport);
    EdDateiInt->setText(PLZIntDatei);
    CBHeaderInt->setChecked(PLZIntHeader);
    CBAutoDepot->setChecked(DepotAutoExport);
    EdDateiDepot->setText(DepotDatei);
    CBHeaderDepot->setChecked(DepotHeader);
    const bool St7 = IstStation7(EigeneStatNr);
    if (St7) {
        LblSpezialNat->setText(SpezialText(PLZNatSpezial, PLZNatDateiSpezial));
        LblSpezialInt->setText(SpezialText(PLZIntSpezial, PLZIntDateiSpezial));
        FZonen = LadeAbholZonen();
    }
    for (QWidget *W : std::initializer_list<QWidget *>{LblSpezialNat, LblSpezialInt, LblPBNatSpezial, PBNatSpezial,
                                                       LblPBIntSpezial, PBIntSpezial})
        W->setVisible(St7);
    if (Listen == 0) {
        PageControl->setCurrentWidget(TabKonfiguration);
        for (QCheckBox *C : {CBExportNat, CBExportInt, CBExportDepot})
            C->setChecked(true);
    } else {
        PageControl->setCurrentWidget(TabExport);
        CBExportNat->setChecked(Listen & slPlzNational);
        CBExportInt->setChecked(Listen & slPlzInternational);
        CBExportDepot->setChecked(Listen & slDepots);
        StartTimer->start();
    }
    FGeaendert = false;
}

void TFExportStammDaten::StartTimerTimer()
{
    StartTimer->stop();
    BtnOKClick();
}

void TFExportStammDaten::BtnDateiClick(QLineEdit *Ed)
{
    QString Name = Ed->text();
    if (!OpenSaveFileDlg(this, QStringLiteral("txt"),
                         QStringLiteral("Text-Dateien|*.txt|CSV-Dateien|*.csv|Alle Dateien|*.*"),
                         QFileInfo(Name).absolutePath(), QStringLiteral("Geben Sie die Exportdatei an"), Name, false,
                         false, false, true, true, false))
        return;
    Ed->setText(Name);
    FGeaendert = true;
}

bool TFExportStammDaten::SpeichereEinstellungen()
{
    struct Pruefung {
        int Liste;
        QCheckBox *Auto;
        QLineEdit *Ed;
    };
    for (const Pruefung &P : {Pruefung{slPlzNational, CBAutoNat, EdDateiNat},
                              Pruefung{slPlzInternational, CBAutoInt, EdDateiInt},
                              Pruefung{slDepots, CBAutoDepot, EdDateiDepot}}) {
        const QString Name = DateiName(P.Ed);
        if (!P.Auto->isChecked() && Name.isEmpty())
            continue;
        if (Name.isEmpty() || QFileInfo(Name).fileName().isEmpty() || !CheckPfad(QFileInfo(Name).absolutePath())) {
            ShowMessageBox(QString::fromUtf8("Der Dateiname für ") + ListenName(P.Liste)
                               + QStringLiteral(" ist ungültig !"),
                           mtError, mbOK);
            return false;
        }
    }
    PLZNatAutoExport = CBAutoNat->isChecked();
    PLZNatDatei = DateiName(EdDateiNat);
    PLZNatHeader = CBHeaderNat->isChecked();
    PLZIntAutoExport = CBAutoInt->isChecked();
    PLZIntDatei = DateiName(EdDateiInt);
    PLZIntHeader = CBHeaderInt->isChecked();
    DepotAutoExport = CBAutoDepot->isChecked();
    DepotDatei = DateiName(EdDateiDepot);
    DepotHeader = CBHeaderDepot->isChecked();
    if (!SchreibeStammDatenExport())
        ShowMessageBox(QStringLiteral("Die Einstellungen konnten nicht gespeichert werden:\r\n") + IniDateiName,
                       mtError, mbOK);
    FGeaendert = false;
    return true;
}

void TFExportStammDaten::BtnOKClick()
{
    if (FLaeuft)
        return;
    if (FGeaendert || PageControl->currentWidget() == TabKonfiguration) {
        if (SpeichereEinstellungen())
            PageControl->setCurrentWidget(TabExport);
        return;
    }
    if (ExportLauf())
        done(mrOk);
}

TStammExportErgebnis TFExportStammDaten::Schreibe(const TStammListenAuftrag &A, QProgressBar *PB)
{
    TStammExportLauf Lauf;
    Lauf.Gezaehlt = [PB](int Anzahl) {
        PB->setRange(0, qMax(Anzahl, 1));
        PB->setValue(0);
    };
    Lauf.Zeile = [PB] {
        PB->setValue(qMin(PB->value() + 1, PB->maximum()));
        QCoreApplication::processEvents();
    };
    Lauf.Weiter = [this] { return !FAbgebrochen; };
    const TStammExportErgebnis E = SchreibeStammListe(A, Lauf);
    if (E == TStammExportErgebnis::KeineZeilen)
        LblStatus->setText(ListenName(A.Liste) + QString::fromUtf8(": keine Datensätze, es wurde keine Datei geschrieben."));
    return E;
}

bool TFExportStammDaten::ExportLauf()
{
    FLaeuft = true;
    FAbgebrochen = false;
    BtnOK->hide();
    LblStatus->clear();
    const bool St7 = IstStation7(EigeneStatNr);
    struct Schritt {
        TStammListenAuftrag A;
        QProgressBar *PB;
    };
    QList<Schritt> Schritte;
    auto Liste = [](int L, const QString &Datei, bool Kopf, bool Spezial, const TAbholZonen &Z) {
        TStammListenAuftrag A;
        A.Liste = L;
        A.Datei = Datei;
        A.Kopf = Kopf;
        A.Spezial = Spezial;
        A.Zonen = Z;
        return A;
    };
    if (CBExportNat->isChecked()) {
        Schritte << Schritt{Liste(slPlzNational, PLZNatDatei, PLZNatHeader, false, FZonen), PBNat};
        if (St7 && (PLZNatSpezial & 1))
            Schritte << Schritt{Liste(slPlzNational, PLZNatDateiSpezial, PLZNatSpezial & 2, true, FZonen),
                                PBNatSpezial};
    }
    if (CBExportInt->isChecked()) {
        Schritte << Schritt{Liste(slPlzInternational, PLZIntDatei, PLZIntHeader, false, FZonen), PBInt};
        if (St7 && (PLZIntSpezial & 1))
            Schritte << Schritt{Liste(slPlzInternational, PLZIntDateiSpezial, PLZIntSpezial & 2, true, FZonen),
                                PBIntSpezial};
    }
    if (CBExportDepot->isChecked())
        Schritte << Schritt{Liste(slDepots, DepotDatei, DepotHeader, false, FZonen), PBDepot};
    bool Ok = true;
    for (const Schritt &S : Schritte) {
        if (Schreibe(S.A, S.PB) != TStammExportErgebnis::Geschrieben) {
            Ok = false;
            break;
        }
    }
    FLaeuft = false;
    if (FAbgebrochen) {
        done(mrCancel);
        return false;
    }
    return Ok;
}

bool TFExportStammDaten::AbbruchBestaetigt()
{
    if (ShowMessageBox(QString::fromUtf8("Möchten Sie den Export tatsächlich abbrechen ?"), mtConfirmation,
                       mbYes | mbNo | mbCancel, 0, mrNo)
        != mrYes)
        return false;
    FAbgebrochen = true;
    return true;
}

void TFExportStammDaten::BtnAbbruchClick()
{
    if (FLaeuft) {
        // the run sees the flag after its row and closes the window
        AbbruchBestaetigt();
        return;
    }
    StartTimer->stop();
    done(mrCancel);
}

void TFExportStammDaten::reject()
{
    BtnAbbruchClick();
}

void TFExportStammDaten::closeEvent(QCloseEvent *E)
{
    if (FLaeuft) {
        AbbruchBestaetigt();
        E->ignore();
        return;
    }
    StartTimer->stop();
    QDialog::closeEvent(E);
}

void TFExportStammDaten::keyPressEvent(QKeyEvent *E)
{
    // Enter moves on to the next control
    if (E->key() == Qt::Key_Return || E->key() == Qt::Key_Enter) {
        focusNextChild();
        return;
    }
    QDialog::keyPressEvent(E);
}

bool ShowExportStammDaten(int Listen)
{
    TFExportStammDaten F(qApp ? qApp->activeWindow() : nullptr);
    F.Setup(Listen);
    DialogSeam::DialogRecord Rec;
    Rec.kind = QStringLiteral("TFExportStammDaten");
    Rec.caption = F.windowTitle();
    return DialogSeam::Exec(&F, Rec) == mrOk;
}
