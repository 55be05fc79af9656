#include "exchange/pickup/UPickupTransfer.h"

#include "base/Msgdlg.h"
#include "base/NV_Datum.h"
#include "data/Globals.h"
#include "data/SettingsTabelle.h"
#include "data/TDM.h"
#include "exchange/pickup/UAbholAuftrag.h"
#include "exchange/pickup/UPickupDatei.h"
#include "exchange/pickup/UPickupXml.h"
#include "platform/db/Database.h"
#include "platform/dialogs/DialogSeam.h"
#include "records/Kuriere.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <exception>
#include <stdexcept>

namespace {

QString StatusText(int Status)
{
    switch (Status) {
    case TFPickupTransfer::stLeer: return QStringLiteral(" ");
    case TFPickupTransfer::stLaeuft: return QStringLiteral("in Bearbeitung...");
    case TFPickupTransfer::stOk: return QStringLiteral("OK !");
    case TFPickupTransfer::stFehler: return QStringLiteral("Fehler :-(");
    case TFPickupTransfer::stJetztNicht: return QStringLiteral("jetzt nicht");
    default: return QStringLiteral("?");
    }
}

} // namespace

TFPickupTransfer::TFPickupTransfer(QWidget *Owner) : QDialog(Owner ? Owner : QApplication::activeWindow())
{
    setObjectName(QStringLiteral("FPickupTransfer"));
    setWindowTitle(QStringLiteral("Pickup Transfer"));
    setModal(true);
    auto *L = new QVBoxLayout(this);
    auto *G = new QGridLayout;
    const QString Namen[3] = {QStringLiteral("Zum Wendrelserver hochladen"), QStringLiteral("Als XML hochladen"),
                              QStringLiteral("XML herunterladen")};
    for (int i = 0; i < 3; ++i) {
        laSchritt[i] = new QLabel(Namen[i], this);
        laStatus[i] = new QLabel(StatusText(stLeer), this);
        laStatus[i]->setMinimumWidth(120);
        btnNochMal[i] = new QPushButton(QStringLiteral("noch mal"), this);
        btnNochMal[i]->setVisible(false);
        G->addWidget(laSchritt[i], i, 0);
        G->addWidget(laStatus[i], i, 1);
        G->addWidget(btnNochMal[i], i, 2);
    }
    L->addLayout(G);
    laKonvFehler = new QLabel(QStringLiteral("Bei der Verarbeitung sind Konvertierungsfehler aufgetreten !"), this);
    laKonvFehler->setVisible(false);
    L->addWidget(laKonvFehler);
    auto *K = new QHBoxLayout;
    K->addStretch();
    btnOK = new QPushButton(QStringLiteral("&OK"), this);
    btnAbbruch = new QPushButton(QStringLiteral("&Abbruch"), this);
    K->addWidget(btnOK);
    K->addWidget(btnAbbruch);
    L->addLayout(K);
    Timer1 = new QTimer(this);
    Timer1->setSingleShot(true);
    Timer1->setInterval(100);
    connect(Timer1, &QTimer::timeout, this, &TFPickupTransfer::Timer1Timer);
    connect(btnOK, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
    connect(btnAbbruch, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
    connect(btnNochMal[0], &QPushButton::clicked, this, [this] { SchrittPickup(); });
    connect(btnNochMal[1], &QPushButton::clicked, this, [this] { SchrittXmlHoch(); });
    connect(btnNochMal[2], &QPushButton::clicked, this, [this] { SchrittXmlHolen(); });
    PruefeOK();
}

void TFPickupTransfer::showEvent(QShowEvent *E)
{
    QDialog::showEvent(E);
    if (!FGestartet)
        Timer1->start(100);
}

void TFPickupTransfer::keyPressEvent(QKeyEvent *E)
{
    if (E->key() == Qt::Key_Return || E->key() == Qt::Key_Enter) {
        if (focusWidget() == btnOK || focusWidget() == btnAbbruch || focusWidget() == nullptr) {
            QDialog::keyPressEvent(E);
            return;
        }
        focusNextChild();
        return;
    }
    QDialog::keyPressEvent(E);
}

void TFPickupTransfer::SetStatus(int Schritt, int Status)
{
    FStatus[Schritt] = Status;
    laStatus[Schritt]->setText(StatusText(Status));
    btnNochMal[Schritt]->setVisible(Status == stFehler);
    PruefeOK();
}

void TFPickupTransfer::PruefeOK()
{
    bool Ok = true;
    for (int S : FStatus)
        Ok = Ok && (S == stLeer || S == stOk || S == stJetztNicht);
    btnOK->setEnabled(Ok);
}

void TFPickupTransfer::Timer1Timer()
{
    if (FSchliessen) {
        done(QDialog::Accepted);
        return;
    }
    if (FGestartet)
        return;
    FGestartet = true;
    bool Fehler = false;
    if (Schritte & sPickup)
        Fehler = !SchrittPickup() || Fehler;
    if (Schritte & sXmlHoch)
        Fehler = !SchrittXmlHoch() || Fehler;
    if (Schritte & sXmlHolen) {
        if (SchrittXmlHolen() && btnOK->isEnabled())
            btnOK->setFocus();
    }
    if ((Schritte & (sPickup | sXmlHoch)) && !Fehler && FStatus[2] != stFehler) {
        FSchliessen = true;
        Timer1->start(1500);
    }
}

bool TFPickupTransfer::SchrittPickup()
{
    SetStatus(0, stLaeuft);
    const bool Ok = SendPickupAuftrag(Vorgang);
    SetStatus(0, Ok ? stOk : stFehler);
    return Ok;
}

bool TFPickupTransfer::SchrittXmlHoch()
{
    SetStatus(1, stLaeuft);
    if (Vorgang.QOVStation == 333) {
        SetStatus(1, stJetztNicht);
        return true;
    }
    const bool Ok = WritePickupXml();
    SetStatus(1, Ok ? stOk : stFehler);
    return Ok;
}

bool TFPickupTransfer::WritePickupXml() { return ::WritePickupXml(Vorgang); }

bool TFPickupTransfer::SchrittXmlHolen()
{
    SetStatus(2, stLaeuft);
    const QFileInfo Muster(Maske);
    QDir Ordner(Muster.absolutePath());
    const QFileInfoList Dateien = Ordner.entryInfoList({Muster.fileName()}, QDir::Files);
    bool Ok = true;
    for (const QFileInfo &F : Dateien) {
        if (F.fileName().startsWith(QStringLiteral("Depots"), Qt::CaseInsensitive))
            continue;
        if (ReadPickupXml(F.absoluteFilePath())) {
            QFile::remove(F.absoluteFilePath());
            continue;
        }
        // kept for a look in "Fehler/"
        const QString Ziel = Ordner.absoluteFilePath(QStringLiteral("Fehler/")) + F.fileName();
        QDir().mkpath(Ordner.absoluteFilePath(QStringLiteral("Fehler")));
        QFile::remove(Ziel);
        if (!QFile::rename(F.absoluteFilePath(), Ziel))
            QFile::remove(F.absoluteFilePath());
        ShowMessageBox(QStringLiteral("Die Pickup-Datei ") + F.fileName() +
                           QStringLiteral(" konnte nicht eingelesen werden und liegt jetzt im Ordner \"Fehler\"."),
                       mtError, mbOK, 0);
        Ok = false;
        break;
    }
    SetStatus(2, Ok ? stOk : stFehler);
    return Ok;
}

bool TFPickupTransfer::ReadPickupXml(const QString &Datei)
{
    QFile F(Datei);
    if (!F.open(QIODevice::ReadOnly)) {
        ShowMessageBox(QStringLiteral("Die Datei ") + Datei + QStringLiteral(" kann nicht gelesen werden:\r\n") +
                           F.errorString(),
                       mtError, mbOK, 0);
        return false;
    }
    TPickupXmlKnoten Wurzel;
    QString Fehler;
    if (!LiesPickupXml(F.readAll(), Wurzel, Fehler)) {
        ShowMessageBox(QStringLiteral("Die Datei ") + QFileInfo(Datei).fileName() +
                           QStringLiteral(" ist kein gültiges XML-Dokument:\r\n") + Fehler,
                       mtError, mbOK, 0);
        return false;
    }
    bool Ergebnis = true;
    for (const TPickupXmlKnoten *A : PickupXmlAuftraege(Wurzel)) {
        bool Abbrechen = false;
        try {
            LiesAuftrag(*A, Abbrechen);
        } catch (const std::exception &E) {
            ShowMessageBox(QString::fromUtf8(E.what()), mtError, mbOK, 0);
            Ergebnis = false;
        }
        if (Abbrechen)
            return true;
    }
    return Ergebnis;
}

bool TFPickupTransfer::LiesAuftrag(const TPickupXmlKnoten &A, bool &Abbrechen)
{
    const QString AuftrNr = A.Kind(QStringLiteral("AUFTRAGREF"))->Text.trimmed().left(20);
    if (AuftrNr.isEmpty())
        throw std::runtime_error("Ein Pickup-Auftrag der Datei hat keine Auftragsnummer (AUFTRAGREF).");
    TVorgang V;
    DM->ClearTVorgang(V);
    const bool Vorhanden = DM->ExistsVorgang(AuftrNr) && DM->LoadTVorgang(AuftrNr, V);
    if (!Vorhanden)
        V.KurierId = V.AbholKurier = KurierQov;
    const TVorgang Alt = V;
    QList<PaketInfoRec> Pakete;
    bool KonvFehler = false;
    UebernehmePickupXml(A, V, Pakete, KonvFehler);
    if (KonvFehler)
        laKonvFehler->setVisible(true);
    V.MwSatz = SettingMWST;
    V.FaNr = 99000 + V.AuftrStation;
    QString Name;
    DM->GetStatName(V.AuftrStation, Name);
    V.FaName = Name.left(30);
    if (!Vorhanden && V.DatumAv.isValid() && Heute() > V.DatumAv.date() &&
        ShowMessageBox(QStringLiteral("Dieser Auftrag sollte schon am ") +
                           V.DatumAv.toString(QStringLiteral("dd.MM.yyyy")) +
                           QStringLiteral(" abgeholt werden.\r\nMöchten Sie ihn trotzdem einlesen ?"),
                       mtConfirmation, mbYes | mbNo | mbCancel) != mrYes) {
        Abbrechen = true;
        return true;
    }
    {
        // the order, its addresses and parcels stand or fall together
        TTransaction T(DM->DatabaseTWName);
        DM->LetzterAuftragAngelegt = false;
        DM->BerechneVorgangPreis(V, Vorhanden ? 1 : 2, true, false, true);
        if (!Vorhanden && !DM->LetzterAuftragAngelegt)
            throw std::runtime_error("Der Auftrag " + V.AuftrNr.toStdString() + " konnte nicht angelegt werden.");
        for (const PaketInfoRec &P : Pakete)
            DM->SchreibePaketInfo(P, true, false, false);
        T.Commit();
    }
    if (Vorhanden) {
        if (PickupDatenGeaendert(V, Alt) && OptPickupanzeige)
            DruckeAbholAuftrag(V.AuftrNr, true);
    } else if (!V.EigenesGebiet) {
        DM->MakeAbholAnfahrt(V);
    }
    return true;
}

int TFPickupTransfer::ShowModal()
{
    DialogSeam::DialogRecord Rec;
    Rec.kind = QStringLiteral("TFPickupTransfer");
    Rec.caption = windowTitle();
    return DialogSeam::Exec(this, Rec);
}

bool SendPickupAuftragXml(const TVorgang &V)
{
    TFPickupTransfer F;
    F.Schritte = TFPickupTransfer::sPickup | TFPickupTransfer::sXmlHoch;
    F.Vorgang = V;
    return F.ShowModal() == QDialog::Accepted;
}

bool ImportPickupXml(const QString &Maske)
{
    TFPickupTransfer F;
    F.Schritte = TFPickupTransfer::sXmlHolen;
    DM->ClearTVorgang(F.Vorgang);
    F.Maske = Maske;
    return F.ShowModal() == QDialog::Accepted;
}
