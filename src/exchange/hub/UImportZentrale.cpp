#include "exchange/hub/UImportZentrale.h"

#include "base/Msgdlg.h"
#include "base/NV_Dateien.h"
#include "base/NV_Datum.h"
#include "data/AllgFunktionen.h"
#include "records/Adresse.h"
#include "data/Globals.h"
#include "data/PickupZeile.h"
#include "data/QovDivTexte.h"
#include "data/TDM.h"
#include "exchange/asciiimport/UStatusReport.h"
#include "exchange/hub/TransferDienste.h"
#include "exchange/pickup/UPickupDatei.h"
#include "data/masterdata/TourTabellen.h"
#include "data/orders/LieferVorschau.h"
#include "platform/db/Database.h"
#include "platform/dialogs/DialogSeam.h"
#include "platform/text/Codepage.h"
#include "platform/zip/Zip.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QSaveFile>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>
#include <QSet>

#include <algorithm>
#include <optional>

std::function<void(const QString &)> ImportZentraleStatus;

namespace {

// Delivery lines whose rows are read ahead at once.
constexpr int VorschauZeilen = 200;

// With tour planning the rows of a file of at most this many lines are read
// ahead at once, for the tour list and for its booking.
constexpr int TourVorschauZeilen = 50000;

// A tour record's key to its line in the file (FTourZeilen).
QString TourZeilenSchluessel(const TLieferRec1 &Rec)
{
    return Rec.AuftrNr + QLatin1Char('/') + QString::number(Rec.PaketNr);
}

// Milliseconds between two showings of the bars with the window's events.
constexpr qint64 FortschrittTakt = 100;

// The blocks of lines or records that go under one savepoint: VorschauZeilen
// at a time from Anfang; a block booked again after a failure ends before
// the failed one.
struct TBlockFolge {
    qsizetype Anzahl = 0;
    qsizetype Anfang = 0;
    qsizetype Wiederholt = -1; // the end of the block booked again
    bool Weiter() const { return Anfang < Anzahl; }
    qsizetype Ende() const { return Wiederholt > Anfang ? Wiederholt : std::min<qsizetype>(Anfang + VorschauZeilen, Anzahl); }
    // the block up to its end is in
    void Fertig(qsizetype Bis)
    {
        if (Bis == Wiederholt)
            Wiederholt = -1;
        Anfang = Bis;
    }
    // the block goes back and again up to its failed one
    void Nochmal(qsizetype Fehlgeschlagen) { Wiederholt = Fehlgeschlagen; }
};

QString Zahl(qint64 n)
{
    return QLocale(QLocale::German).toString(n);
}

QStringList DateienDerMaske(const QString &Ordner, const QString &Maske)
{
    if (Maske.isEmpty())
        return {};
    return QDir(Ordner).entryList({Maske}, QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// A bar counted in bytes, with room beyond 2 GB.
void SetzeBalken(QProgressBar *B, qint64 Maximum)
{
    B->setRange(0, int(qBound<qint64>(qint64(1), Maximum, qint64(INT_MAX))));
    B->setValue(0);
}

void Vorruecken(QProgressBar *B, qint64 Schritt)
{
    B->setValue(int(qMin<qint64>(qint64(B->value()) + Schritt, B->maximum())));
}

} // namespace

QString GetImportDateiMaske(int Art)
{
    switch (Art) {
    case idaLieferungen:
        return QStringLiteral("*.EX2");
    case idaScans:
    case idaAbgleich:
        return QStringLiteral("*.EX4");
    case idaKundenmodul:
        return QStringLiteral("*.EXP");
    case idaPickup:
        return QStringLiteral("*.pickup*");
    case idaKdModScans:
        return QStringLiteral("*.EXS");
    case idaPickupXml:
        return QStringLiteral("*.xml*");
    default:
        return QString();
    }
}

QString GetImportOrdner(int Art)
{
    QString Ordner = FromServerDir;
    if (!Ordner.isEmpty() && !Ordner.endsWith(QLatin1Char('/')))
        Ordner += QLatin1Char('/');
    if (Art == idaKundenmodul)
        Ordner += QStringLiteral("Replik/");
    else if (Art == idaAbgleich)
        Ordner += QStringLiteral("Save_Exx/");
    return Ordner;
}

bool ImportDateienVorhanden(int Art)
{
    const QString Maske = GetImportDateiMaske(Art);
    if (Maske.isEmpty())
        return false;
    qint64 Groesse = 0;
    int Anzahl = 0;
    GetDateienGroesse(GetImportOrdner(Art), Maske, Groesse, Anzahl);
    if (Art == idaPickupXml && Anzahl == 1) {
        for (const QString &Name : DateienDerMaske(GetImportOrdner(Art), Maske))
            if (Name.compare(QLatin1String("Depots.xml"), Qt::CaseInsensitive) == 0)
                --Anzahl;
    }
    return Anzahl > 0;
}

void ShowImportZentrale(int Art, const QString &Beschreibung, bool Automatisch)
{
    if (!ImportDateienVorhanden(Art))
        return;
    TFImportZentrale F(qApp ? qApp->activeWindow() : nullptr);
    F.Setup(GetImportOrdner(Art), GetImportDateiMaske(Art), Beschreibung, Art, Automatisch);
    F.ShowModal();
}

// ---------------------------------------------------------------- the window

TFImportZentrale::TFImportZentrale(QWidget *Owner) : QDialog(Owner)
{
    setWindowTitle(QStringLiteral("Import von der Zentrale"));
    setModal(true);
    auto *L = new QVBoxLayout(this);
    laBeschreibung = new QLabel(this);
    QFont F = laBeschreibung->font();
    F.setBold(true);
    laBeschreibung->setFont(F);
    laDatei = new QLabel(this);
    PBarDatei = new QProgressBar(this);
    laZaehler = new QLabel(this);
    PBarGesamt = new QProgressBar(this);
    laStatus = new QLabel(this);
    BtnStart = new QPushButton(QStringLiteral("&Start"), this);
    BtnAbbruch = new QPushButton(QStringLiteral("&Abbruch"), this);
    L->addWidget(laBeschreibung);
    L->addWidget(laDatei);
    L->addWidget(PBarDatei);
    L->addWidget(laZaehler);
    L->addWidget(PBarGesamt);
    L->addWidget(laStatus);
    auto *Knoepfe = new QHBoxLayout;
    Knoepfe->addStretch();
    Knoepfe->addWidget(BtnStart);
    Knoepfe->addWidget(BtnAbbruch);
    L->addLayout(Knoepfe);
    resize(460, 220);
    StartTimer = new QTimer(this);
    StartTimer->setInterval(10);
    StartTimer->setSingleShot(true);
    EndTimer = new QTimer(this);
    EndTimer->setInterval(100);
    EndTimer->setSingleShot(true);
    connect(StartTimer, &QTimer::timeout, this, &TFImportZentrale::StartTimerTimer);
    connect(EndTimer, &QTimer::timeout, this, &TFImportZentrale::EndTimerTimer);
    connect(BtnStart, &QPushButton::clicked, this, &TFImportZentrale::BtnStartClick);
    connect(BtnAbbruch, &QPushButton::clicked, this, &TFImportZentrale::BtnAbbruchClick);
}

TFImportZentrale::~TFImportZentrale()
{
    ClearTourenFeld();
    ClearTourFahrer();
}

void TFImportZentrale::Setup(const QString &Ordner, const QString &Maske, const QString &Beschreibung, int Art,
                             bool Automatisch)
{
    FOrdner = Ordner;
    FMaske = Maske;
    FBeschreibung = Beschreibung;
    FArt = Art;
    FAutomatisch = Automatisch;
    laBeschreibung->setText(Beschreibung);
}

int TFImportZentrale::ShowModal()
{
    DialogSeam::DialogRecord Rec;
    Rec.kind = QStringLiteral("TFImportZentrale");
    Rec.caption = windowTitle();
    Rec.text = FBeschreibung;
    return DialogSeam::Exec(this, Rec);
}

void TFImportZentrale::showEvent(QShowEvent *E)
{
    QDialog::showEvent(E);
    if (!FGezeigt) {
        FGezeigt = true;
        QTimer::singleShot(0, this, &TFImportZentrale::FormShow);
    }
}

void TFImportZentrale::FormShow()
{
    FBusy = false;
    if (FArt == 0) {
        done(QDialog::Rejected);
        return;
    }
    laStatus->setText(QStringLiteral("Vorbereitung"));
    GetDateienGroesse(FOrdner, FMaske, FGesamt, FAnzahl);
    SetzeBalken(PBarGesamt, FGesamt);
    if (FAnzahl == 0) {
        laStatus->setText(QStringLiteral("Keine Dateien zum Einlesen vorhanden !"));
        BtnStart->setEnabled(false);
        BtnAbbruch->setFocus();
        if (FAutomatisch)
            EndTimer->start();
        return;
    }
    laStatus->setText(QStringLiteral("Einlesen der ") + FBeschreibung);
    laZaehler->setText(QStringLiteral("Datei 0 von ") + Zahl(FAnzahl));
    BtnStart->setEnabled(true);
    BtnAbbruch->setEnabled(true);
    StartTimer->start();
}

void TFImportZentrale::StartTimerTimer()
{
    StartTimer->stop();
    BtnStartClick();
}

void TFImportZentrale::EndTimerTimer()
{
    EndTimer->stop();
    BtnAbbruchClick();
}

void TFImportZentrale::BtnAbbruchClick()
{
    reject();
}

void TFImportZentrale::reject()
{
    // neither the cancel button nor Escape ends a run
    if (FBusy)
        return;
    ClearTourenFeld();
    ClearTourFahrer();
    QDialog::reject();
}

void TFImportZentrale::closeEvent(QCloseEvent *E)
{
    if (FBusy) {
        E->ignore();
        return;
    }
    ClearTourenFeld();
    ClearTourFahrer();
    QDialog::closeEvent(E);
}

void TFImportZentrale::MeldeStatus(const QString &Text)
{
    if (FAutomatisch && ImportZentraleStatus)
        ImportZentraleStatus(Text);
}

void TFImportZentrale::Meldung(const QString &Text, int Typ, int Knoepfe)
{
    if (FAutomatisch)
        WriteProtokoll(Text);
    else
        ShowMessageBox(Text, TMsgDlgType(Typ), Knoepfe ? Knoepfe : (Typ == mtInformation ? mbOK : mbCancel));
}

int TFImportZentrale::Frage(const QString &Text, int Knoepfe, int Vorgabe, int AutoAntwort)
{
    if (FAutomatisch)
        return AutoAntwort;
    return ShowMessageBox(Text, mtConfirmation, Knoepfe, 0, Vorgabe);
}

void TFImportZentrale::Fortschritt(qint64 Datei, qint64 Gesamt)
{
    FOffenDatei += Datei;
    FOffenGesamt += Gesamt;
    if (!FFortschrittUhr.isValid() || FFortschrittUhr.elapsed() >= FortschrittTakt)
        ZeigeFortschritt(true);
}

void TFImportZentrale::ZeigeFortschritt(bool Ereignisse)
{
    // the steps one by one would end where their sum ends: none is negative
    if (FOffenDatei > 0)
        Vorruecken(PBarDatei, FOffenDatei);
    if (FOffenGesamt > 0)
        Vorruecken(PBarGesamt, FOffenGesamt);
    FOffenDatei = FOffenGesamt = 0;
    if (Ereignisse) {
        QCoreApplication::processEvents();
        FFortschrittUhr.start();
    }
}

void TFImportZentrale::BtnStartClick()
{
    StartTimer->stop();
    if (FBusy)
        return;
    // tour planning for the delivery data only
    FTourenplanung = false;
    if (FArt == idaLieferungen) {
        if (FAutomatisch) {
            FTourenplanung = AutoImportTourenplanung;
        } else {
            const int A = ShowMessageBox(QStringLiteral("Möchten Sie die Tourenplanung einsetzen\r\nund alle Touren gleich "
                                                        "den entsprechenden Fahrern zuweisen ?"),
                                         mtConfirmation, mbYes | mbNo | mbCancel);
            if (A == mrCancel)
                return;
            FTourenplanung = A == mrYes;
        }
    }
    FKeineFragen = FAutomatisch;
    BtnStart->setVisible(false);
    BtnAbbruch->setEnabled(false);
    FBusy = true;
    FSaetze = 0;
    FFehlermeldungen.clear();

    const QStringList Dateien = DateienDerMaske(FOrdner, FMaske);
    bool Fehlgeschlagen = false;
    try {
        for (int i = 0; i < Dateien.size() && !Fehlgeschlagen; ++i) {
            if (FArt == idaAbgleich && i > 0 && !FKeineFragen) {
                const int Rest = int(Dateien.size()) - i;
                const QString Text = (Rest == 1 ? QStringLiteral("Es ist noch eine Datei")
                                                : QStringLiteral("Es sind noch ") + QString::number(Rest)
                                                      + QStringLiteral(" Dateien"))
                                     + QStringLiteral(" zu bearbeiten.\r\nMöchten Sie jetzt die nächste Datei einlesen ?");
                const int A = Frage(Text, mbYes | mbNo | mbCancel | mbAll, 0, mrAll);
                if (A == mrAll)
                    FKeineFragen = true;
                else if (A != mrYes)
                    break;
            }
            const QString Datei = FOrdner + Dateien.at(i);
            laZaehler->setText(QStringLiteral("Datei ") + Zahl(i + 1) + QStringLiteral(" von ") + Zahl(Dateien.size()));
            SetzeBalken(PBarDatei, GetDateiGroesse(Datei));
            laDatei->setText(QStringLiteral("Datei: ") + Dateien.at(i));
            const bool Gelesen = LeseDatei(Datei);
            if (OptImportArchiv)
                Archiviere(Datei);
            // only a file read and committed leaves the folder
            if (Gelesen)
                LoescheDatei(Datei);
            else
                Fehlgeschlagen = true;
            QCoreApplication::processEvents();
        }
    } catch (const std::exception &E) {
        Meldung(QStringLiteral("Fehler beim Import von der Zentrale:\r\n") + QString::fromUtf8(E.what()), mtError);
    }
    laDatei->clear();
    BtnAbbruch->setEnabled(true);
    BtnAbbruch->setText(QStringLiteral("&Ende"));
    FBusy = false;
    if (FAutomatisch)
        EndTimer->start();

    if (FSaetze == 0) {
        if (!FAutomatisch)
            ShowMessageBox(QStringLiteral("Es wurden KEINE Sätze eingelesen !"), mtInformation, mbOK);
        return;
    }
    if (FTourenplanung && !FAutomatisch)
        ShowMessageBox(QStringLiteral("Eingelesene Sätze: ") + Zahl(FSaetze) + QStringLiteral("\r\n")
                           + QStringLiteral("davon zugewiesene Touren: ") + Zahl(GetTourZuweisungen()),
                       mtInformation, mbOK);
    laStatus->setText(FSaetze == 1 ? QStringLiteral("Es wurde ein Satz eingelesen.")
                                   : QStringLiteral("Es wurden ") + Zahl(FSaetze) + QStringLiteral(" Sätze eingelesen."));
    if (FArt == idaLieferungen && !FAutomatisch
        && ShowMessageBox(QStringLiteral("Möchten Sie eine Übersicht aller Touren je Fahrer ?"), mtConfirmation,
                          mbYes | mbNo | mbCancel)
               == mrYes)
        RufeLiefFahrerDruck();
}

bool TFImportZentrale::LeseDatei(const QString &Datei)
{
    ClearStatusReport(FStatus);
    FFortschrittUhr.invalidate();
    FOffenDatei = FOffenGesamt = 0;
    const QFileInfo Info(Datei);
    const QString Name = Info.fileName();
    if (FArt == idaPickup) {
        FKdMod = Info.suffix().compare(QLatin1String("pickupkmod"), Qt::CaseInsensitive) == 0;
        FVersion = GetPickupDateiVersion(Datei);
    } else {
        FKdMod = Name.toUpper().contains(QLatin1String("_KMOD"));
    }
    // station 735: every line ending in CR LF first
    if (EigeneStatNr == 735) {
        QFile F(Datei);
        if (F.open(QIODevice::ReadOnly)) {
            QByteArray Inhalt = F.readAll();
            F.close();
            Inhalt.replace("\r\n", "\n").replace('\r', '\n');
            QList<QByteArray> Zeilen = Inhalt.split('\n');
            if (!Zeilen.isEmpty() && Zeilen.last().isEmpty())
                Zeilen.removeLast();
            QSaveFile S(Datei);
            if (S.open(QIODevice::WriteOnly)) {
                for (const QByteArray &Z : Zeilen)
                    S.write(Z + "\r\n");
                S.commit();
            }
        }
    }
    MeldeStatus(QStringLiteral("Öffne ") + Datei + QStringLiteral("..."));
    QFile F(Datei);
    if (!F.open(QIODevice::ReadOnly)) {
        Meldung(QStringLiteral("Die Datei \"") + Name + QStringLiteral("\" kann nicht geöffnet werden!"), mtError);
        MeldeStatus(QStringLiteral("Schließe ") + Datei + QStringLiteral("..."));
        return false;
    }
    const QByteArray Inhalt = F.readAll();
    if (F.error() != QFileDevice::NoError) {
        MeldeStatus(QStringLiteral("Lesefehler bei ") + Datei + QStringLiteral("..."));
        Meldung(QStringLiteral("Die Datei \"") + Name + QStringLiteral("\" kann nicht gelesen werden!"), mtError);
        F.close();
        MeldeStatus(QStringLiteral("Schließe ") + Datei + QStringLiteral("..."));
        return false;
    }
    F.close();
    QList<QByteArray> Zeilen = Inhalt.split('\n');
    if (!Zeilen.isEmpty() && Zeilen.last().isEmpty())
        Zeilen.removeLast();
    // each line without its CR, once
    for (QByteArray &Z : Zeilen)
        if (Z.endsWith('\r'))
            Z.chop(1);

    QList<TFehlZeile> Fehler;
    bool Gelesen = false;
    FLetzteAuftrNr.clear();
    FSumme1 = FSumme2 = 0;
    FTourZeilen.clear();
    // a line as it is read (its CR is off): decoded, outer quotes off
    const auto Text = [](const QByteArray &Roh) {
        QString Zeile = FromCp1252(Roh);
        if (Zeile.size() > 10 && Zeile.startsWith(QLatin1Char('"')) && Zeile.endsWith(QLatin1Char('"')))
            Zeile = Zeile.mid(1, Zeile.size() - 2);
        return Zeile;
    };
    // With tour planning the lines only fill the tour list: nothing to undo.
    const bool OhneSchreiben = FArt == idaLieferungen && FTourenplanung;
    try {
        TTransaction Datei(DM->DatabaseTWName);
        // Delivery lines go in blocks: their rows read ahead, and one savepoint
        // for the block. When a line of it fails, the block goes back, the
        // lines before it are read again and the failed one is passed by.
        // A block with scans of the station's side (kind 5 and more, which
        // write the scan export file) runs line by line.
        QSet<int> Fehlzeilen; // lines whose failure is in the list
        // With tour planning the lines only fill the tour list, in the file's
        // order, and the list books in its own order: the file's rows are read
        // ahead once for both (the booking reads again where they no longer hold).
        const bool GanzeDatei = OhneSchreiben && Zeilen.size() <= TourVorschauZeilen;
        QStringList Dekodiert;
        if (GanzeDatei) {
            QStringList AuftrNr;
            Dekodiert.reserve(Zeilen.size());
            for (const QByteArray &Roh : std::as_const(Zeilen)) {
                Dekodiert << Text(Roh);
                if (Dekodiert.last().size() >= 11)
                    AuftrNr << LieferVorschau::AuftrNrDerZeile(Dekodiert.last());
            }
            LieferVorschau::Lies(*DM, AuftrNr);
        }
        int Gezeigt = 0;      // lines the bars moved for
        TBlockFolge Folge{Zeilen.size()};
        while (Folge.Weiter()) {
            const int i = int(Folge.Anfang);
            const int Ende = int(Folge.Ende());
            // Scan lines (".EX4") go in blocks as well: their scans never write the
            // export file (NewMakeNewScanDat writes none, whatever OptScanExport says).
            bool ImBlock = (FArt == idaLieferungen && !FTourenplanung) || FArt == idaScans;
            QStringList Gelesen; // the block's lines as read, when read for the look ahead
            if (FArt == idaScans) {
                QStringList Block;
                for (int k = i; k < Ende; ++k) {
                    const QString Zeile = Text(Zeilen.at(k));
                    Gelesen << Zeile;
                    if (Zeile.size() >= 11 && !Fehlzeilen.contains(k))
                        Block << Zeile;
                }
                LieferVorschau::LiesScans(*DM, Block);
            }
            if (FArt == idaLieferungen) {
                QStringList AuftrNr;
                for (int k = i; k < Ende; ++k) {
                    const QString Zeile = GanzeDatei ? Dekodiert.at(k) : Text(Zeilen.at(k));
                    Gelesen << Zeile;
                    if (GanzeDatei || Zeile.size() < 11 || Fehlzeilen.contains(k))
                        continue;
                    AuftrNr << LieferVorschau::AuftrNrDerZeile(Zeile);
                    if (LieferVorschau::ScanArtDerZeile(Zeile) >= 5)
                        ImBlock = false;
                }
                if (!GanzeDatei)
                    LieferVorschau::Lies(*DM, AuftrNr);
            }
            const int SaetzeVorher = FSaetze;
            const MyStatusArray StatusBlock = FStatus;
            std::optional<TTransaction> Block;
            if (ImBlock) {
                try {
                    Block.emplace(DM->DatabaseTWName);
                } catch (const EDatabaseError &) {
                    ImBlock = false; // each line tries its own savepoint and reports
                }
            }
            int Fehlgeschlagen = -1;
            TFehlZeile Fehlzeile;
            for (int k = i; k < Ende; ++k) {
                const QByteArray &Roh = Zeilen.at(k);
                const QString Zeile = k - i < Gelesen.size() ? Gelesen.at(k - i) : Text(Roh);
                if (k >= Gezeigt) {
                    Fortschritt(Roh.size() + 2, Roh.size() + 2);
                    Gezeigt = k + 1;
                }
                if (Zeile.size() < 11)
                    continue;
                ++FSaetze;
                if (Fehlzeilen.contains(k))
                    continue;
                const MyStatusArray StatusVorher = FStatus;
                QString Grund;
                try {
                    std::optional<TTransaction> Einzeln;
                    if (!ImBlock && !OhneSchreiben)
                        Einzeln.emplace(DM->DatabaseTWName);
                    Grund = VerarbeiteZeile(Zeile, k + 1, Roh);
                    if (Grund.isEmpty() && Einzeln)
                        Einzeln->Commit();
                } catch (const EDatabaseError &E) {
                    Grund = QStringLiteral("Datenbankfehler: ") + E.Message();
                } catch (const std::exception &E) {
                    Grund = QString::fromUtf8(E.what());
                }
                if (!Grund.isEmpty()) {
                    FStatus = StatusVorher;
                    if (ImBlock) {
                        Fehlgeschlagen = k;
                        Fehlzeile = TFehlZeile{k + 1, Roh, Grund};
                        break;
                    }
                    Fehler << TFehlZeile{k + 1, Roh, Grund};
                }
            }
            if (Fehlgeschlagen < 0) {
                if (Block)
                    Block->Commit();
                Folge.Fertig(Ende);
                continue;
            }
            Block.reset();
            FSaetze = SaetzeVorher;
            FStatus = StatusBlock;
            Fehlzeilen.insert(Fehlgeschlagen);
            const auto Stelle = std::find_if(Fehler.begin(), Fehler.end(),
                                             [&](const TFehlZeile &F) { return F.Nr > Fehlzeile.Nr; });
            Fehler.insert(Stelle, Fehlzeile);
            Folge.Nochmal(Fehlgeschlagen);
        }
        if (!GanzeDatei)
            LieferVorschau::Vergiss();
        ZeigeFortschritt(false);
        Gelesen = true;
        // the closing steps that write belong to the file
        if (FArt == idaKundenmodul && FKdMod)
            GewichtSchritt();
        if (FArt == idaLieferungen && FTourenplanung)
            SchreibeTourenListe(Fehler);
        Datei.Commit();
    } catch (const EDatabaseError &E) {
        ZeigeFortschritt(false);
        Gelesen = false;
        Meldung(QStringLiteral("Die Datei \"") + Name + QStringLiteral("\" konnte nicht eingelesen werden:\r\n")
                    + E.Message(),
                mtError);
    }
    LieferVorschau::Vergiss();
    MeldeStatus(QStringLiteral("Schließe ") + Datei + QStringLiteral("..."));
    // the tour list holds the records of this file only
    ClearTourenFeld();
    FTourZeilen.clear();
    if (!FStatus.isEmpty()) {
        if (!FAutomatisch)
            ZeigeStatusReport(FStatus);
        ClearStatusReport(FStatus);
    }
    if (Gelesen && !Fehler.isEmpty())
        BewahreFehlzeilen(Datei, Fehler);
    return Gelesen;
}

QString TFImportZentrale::VerarbeiteZeile(const QString &Zeile, int Nr, const QByteArray &Roh)
{
    TLieferRec1 Rec;
    switch (FArt) {
    case idaLieferungen:
        DM->GetLieferRec1(Zeile, Rec);
        if (Rec.AuftrNr.trimmed().isEmpty())
            return QStringLiteral("keine Sendungsnummer");
        if (FTourenplanung) {
            const QString Schluessel = TourZeilenSchluessel(Rec);
            if (!InsertTourenFeld(std::move(Rec)))
                return QStringLiteral("nicht in die Tourenliste übernommen");
            FTourZeilen.insert(Schluessel, {Nr, Roh});
        } else {
            DM->VerbucheLieferRec(std::move(Rec), -1, -1);
        }
        return QString();
    case idaScans:
    case idaKdModScans:
    case idaAbgleich:
        DM->EX4ToLieferRec1(Zeile, false, Rec);
        if (Rec.ScanArtNr <= 0)
            return QString();
        if (Rec.AuftrNr.trimmed().isEmpty())
            return QStringLiteral("keine Sendungsnummer");
        DM->UpdateVorgangAusLieferRec(FStatus, std::move(Rec), FArt == idaAbgleich, FKdMod, false);
        return QString();
    case idaKundenmodul:
        return VerarbeiteKundenmodul(Zeile);
    case idaPickup:
        if (!ImportPickupZeile(Zeile, FVersion, FKdMod))
            return QStringLiteral("der Pickup-Auftrag konnte nicht eingelesen werden");
        return QString();
    default:
        return QString();
    }
}

QString TFImportZentrale::VerarbeiteKundenmodul(const QString &Zeile)
{
    TLieferRec1 Rec;
    DM->EX4ToLieferRec1(Zeile, FKdMod, Rec);
    if (Rec.ScanArtNr <= 0)
        return QString();
    if (Rec.AuftrNr.trimmed().isEmpty())
        return QStringLiteral("keine Sendungsnummer");
    DM->UpdateVorgangAusLieferRec(FStatus, Rec, false, FKdMod, false);
    if (!FKdMod)
        return QString();
    DM->MarkiereKundenmodulVorgang(Rec.AuftrNr);
    if (EigeneStatNr == 330)
        AbholungAnlegen(Rec);
    // the weights of a multi-parcel order are summed by scan kind until the next order
    if (Rec.AuftrNr != FLetzteAuftrNr) {
        GewichtSchritt();
        if (Rec.PaketAnzahl > 1)
            FLetzteAuftrNr = Rec.AuftrNr;
    }
    if (Rec.PaketAnzahl > 1) {
        if (Rec.ScanArtNr == 1)
            FSumme1 += Rec.PaketGewicht;
        else if (Rec.ScanArtNr == 2)
            FSumme2 += Rec.PaketGewicht;
    }
    return QString();
}

void TFImportZentrale::GewichtSchritt()
{
    const double w = std::max(FSumme1, FSumme2);
    if (w > 0.1 && !FLetzteAuftrNr.isEmpty() && DM->SetzeImportGewicht(FLetzteAuftrNr, w)) {
        TVorgang V;
        if (DM->LoadTVorgang(FLetzteAuftrNr, V))
            DM->BerechneVorgangPreis(V, 1, true, false, true);
        DM->LoescheGewichtsDiff(FLetzteAuftrNr, w);
    }
    FSumme1 = FSumme2 = 0;
}

void TFImportZentrale::AbholungAnlegen(TLieferRec1 Rec)
{
    try {
        QDate Datum = Rec.AuftrDat.isValid() ? Rec.AuftrDat.date() : Heute();
        if (Datum < Heute())
            Datum = Heute();
        const int Nr = DM->SucheAbholungImManifest(Rec.KundenNr, Datum);
        if (Nr < 0)
            return;
        if (Nr >= 1) {
            WriteProtokoll(QStringLiteral("Abholung für ") + Rec.AuftrNr + QStringLiteral(" wurde nicht erstellt."));
            return;
        }
        TAdresse A;
        if (!DM->GetAdresse(Rec.KundenNr, A))
            throw std::runtime_error("Adresse kann nicht ermittelt werden!");
        Rec.AbholName = A.Name;
        Rec.AbholAnsprech = A.Name2;
        Rec.AbholStrasse = A.Strasse;
        Rec.AbholLand = A.Land;
        Rec.AbholPLZ = A.Plz;
        Rec.AbholOrt = A.Ort;
        Rec.AbholTel = A.Telefon;
        Rec.AbholBemerkung = A.Bemerkung;
        Rec.AbholDatum = QDateTime(Datum, QTime(0, 0));
        Rec.AbholZeitVon = Rec.AbholZeitBis = 0;
        DM->MakeAbholAnfahrtAusImport(Rec);
    } catch (const EDatabaseError &E) {
        Meldung(QStringLiteral("Fehler beim Anlegen einer Abholung:\r\n") + E.Message(), mtError);
    } catch (const std::exception &E) {
        Meldung(QStringLiteral("Fehler beim Anlegen einer Abholung:\r\n") + QString::fromUtf8(E.what()), mtError);
    }
}

void TFImportZentrale::SchreibeTourenListe(QList<TFehlZeile> &Fehler)
{
    if (FAutomatisch) {
        if (TransferDienste.TourZuweisen)
            TransferDienste.TourZuweisen();
    } else {
        RufeTourZuweisen();
    }
    SetzeBalken(PBarDatei, TourenFeld.size());
    laStatus->setText(QStringLiteral("Schreibe Daten..."));
    // The records go in blocks as the delivery lines do: their rows read
    // ahead and one savepoint for the block. When a record fails, the block
    // goes back, the records before it are booked again and the failed one is
    // passed by. A block with scans of the station's side (kind 5 and more,
    // which write the scan export file) books record by record. Each record's
    // driver is taken once (taking it counts the assignment).
    const qsizetype Anzahl = TourenFeld.size();
    QVector<int> Fahrer(Anzahl, -1);
    QVector<bool> Genommen(Anzahl, false);
    QSet<qsizetype> Fehlgeschlagene;
    int VorFahrer = -2, Reihe = -1;
    qsizetype Gezeigt = 0;   // records the bar moved for
    TBlockFolge Folge{Anzahl};
    while (Folge.Weiter()) {
        const qsizetype i = Folge.Anfang;
        const qsizetype Ende = Folge.Ende();
        QStringList AuftrNr;
        bool ImBlock = true;
        for (qsizetype k = i; k < Ende; ++k) {
            const TLieferRec1 &Rec = TourenFeld.at(k);
            AuftrNr << Rec.AuftrNr;
            if (Rec.ScanArtNr >= 5)
                ImBlock = false;
        }
        if (!LieferVorschau::Haelt(DM->DatabaseTWName, AuftrNr))
            LieferVorschau::Lies(*DM, AuftrNr);
        const int VorFahrerVorher = VorFahrer, ReiheVorher = Reihe;
        std::optional<TTransaction> Block;
        if (ImBlock) {
            try {
                Block.emplace(DM->DatabaseTWName);
            } catch (const EDatabaseError &) {
                ImBlock = false; // each record tries its own savepoint and reports
            }
        }
        qsizetype Fehlgeschlagen = -1;
        TFehlZeile Fehlzeile;
        for (qsizetype k = i; k < Ende; ++k) {
            const TLieferRec1 &Rec = TourenFeld.at(k);
            if (!Genommen[k]) {
                Fahrer[k] = Rec.Tour > 1 ? GetTourFahrer(Rec.Tour, true, Rec.AuftrLieferDat) : -1;
                Genommen[k] = true;
            }
            if (Fahrer[k] == VorFahrer) {
                if (Reihe > 0)
                    ++Reihe;
            } else {
                try {
                    Reihe = DM->GetLiefernFaReiheNr(Fahrer[k]);
                } catch (const EDatabaseError &) {
                    Reihe = -1;
                }
            }
            VorFahrer = Fahrer[k];
            if (Fehlgeschlagene.contains(k))
                continue; // its place in the driver's sequence stays taken, as when it failed
            QString Grund;
            try {
                std::optional<TTransaction> Einzeln;
                if (!ImBlock)
                    Einzeln.emplace(DM->DatabaseTWName);
                DM->VerbucheLieferRec(Rec, Fahrer[k], Reihe);
                if (Einzeln)
                    Einzeln->Commit();
            } catch (const EDatabaseError &E) {
                Grund = QStringLiteral("Datenbankfehler: ") + E.Message();
            } catch (const std::exception &E) {
                Grund = QString::fromUtf8(E.what());
            }
            if (!Grund.isEmpty()) {
                const auto Zeile = FTourZeilen.value(TourZeilenSchluessel(Rec));
                if (ImBlock) {
                    Fehlgeschlagen = k;
                    Fehlzeile = TFehlZeile{Zeile.first, Zeile.second, Grund};
                    break;
                }
                Fehler << TFehlZeile{Zeile.first, Zeile.second, Grund};
            }
            Fortschritt(k >= Gezeigt ? 1 : 0, 0);
            Gezeigt = std::max(Gezeigt, k + 1);
        }
        if (Fehlgeschlagen < 0) {
            if (Block)
                Block->Commit();
            Folge.Fertig(Ende);
            continue;
        }
        // back to the block's start; the failed record stays out
        Block.reset();
        VorFahrer = VorFahrerVorher;
        Reihe = ReiheVorher;
        Fehlgeschlagene.insert(Fehlgeschlagen);
        Fehler << Fehlzeile;
        if (Fehlgeschlagen >= Gezeigt) {
            ++FOffenDatei;
            Gezeigt = Fehlgeschlagen + 1;
        }
        Folge.Nochmal(Fehlgeschlagen);
    }
    LieferVorschau::Vergiss();
    ZeigeFortschritt(false);
}

void TFImportZentrale::BewahreFehlzeilen(const QString &Datei, const QList<TFehlZeile> &Fehler)
{
    QString Ordner = FromServerDir;
    if (!Ordner.endsWith(QLatin1Char('/')))
        Ordner += QLatin1Char('/');
    Ordner += QStringLiteral("Fehler/");
    QDir().mkpath(Ordner);
    const QString Kopie = Ordner + QFileInfo(Datei).fileName();
    QFile F(Kopie);
    const bool Geschrieben = F.open(QIODevice::WriteOnly | QIODevice::Append);
    QStringList Texte;
    for (const TFehlZeile &Z : Fehler) {
        if (Geschrieben)
            F.write(Z.Roh + "\r\n");
        Texte << QStringLiteral("Zeile ") + QString::number(Z.Nr) + QStringLiteral(": ") + Z.Grund;
    }
    F.close();
    FFehlermeldungen << Texte;
    QString Text = QStringLiteral("In der Datei \"") + QFileInfo(Datei).fileName() + QStringLiteral("\" ")
                   + (Fehler.size() == 1 ? QStringLiteral("konnte diese Zeile") : QStringLiteral("konnten diese Zeilen"))
                   + QStringLiteral(" nicht eingelesen werden:\r\n") + Texte.join(QStringLiteral("\r\n"));
    Text += Geschrieben ? QStringLiteral("\r\nSie stehen in \"") + Kopie + QStringLiteral("\".")
                        : QStringLiteral("\r\nSie konnten nicht in \"") + Kopie + QStringLiteral("\" gesichert werden.");
    Meldung(Text, mtWarning);
}

void TFImportZentrale::Archiviere(const QString &Datei)
{
    const QFileInfo Info(Datei);
    QString Ordner = FromServerDir;
    if (!Ordner.endsWith(QLatin1Char('/')))
        Ordner += QLatin1Char('/');
    Ordner += QStringLiteral("Archive/");
    QDir().mkpath(Ordner);
    const QDateTime Jetzt_ = Jetzt();
    const QString Archiv = Ordner + Jetzt_.toString(QStringLiteral("yyyyMMdd_")) + Info.suffix()
                           + QStringLiteral(".ZIP");
    const QString Eintrag = Info.fileName() + QStringLiteral("_") + Jetzt_.toString(QStringLiteral("yyyyMMdd_hhmmss"));
    const auto Fehler = [&](const QString &Schritt, const QString &Text) {
        Meldung(QStringLiteral("Fehler bei ") + Schritt + QStringLiteral(":\r\n") + Text + QStringLiteral("\r\nDatei=")
                    + Datei,
                mtError, mbOK);
    };
    QFile F(Datei);
    if (!F.open(QIODevice::ReadOnly)) {
        Fehler(QStringLiteral("Stream"), F.errorString());
        return;
    }
    const QByteArray Daten = F.readAll();
    F.close();
    QString Text;
    switch (Zip::FuegeZuArchiv(Archiv, Eintrag, Daten, QString(), Text)) {
    case Zip::zaOk:
        break;
    case Zip::zaHinzufuegen:
        Fehler(QStringLiteral("Archiv"), Text);
        break;
    case Zip::zaSchliessen:
        Fehler(QStringLiteral("ZipClose"), Text);
        break;
    }
}
