#include "shipping/UDeKuZonen.h"

#include "base/Farben.h"
#include "base/Msgdlg.h"
#include "data/SqlRun.h"
#include "platform/controls/EntryController.h"
#include "platform/dialogs/DialogSeam.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

TFDeKuZonen::TFDeKuZonen(QWidget *Owner) : QDialog(Owner)
{
    setObjectName(QStringLiteral("FDeKuZonen"));
    setWindowTitle(QStringLiteral("Zonenabgleich "));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    Label1 = new QLabel(
        QStringLiteral("Die nationalen Zonen der DerKurier-Routings werden in die PLZ-Verwaltung eingespielt."), this);
    Label1->setWordWrap(true);
    Label1->setMinimumWidth(380);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 0);
    ProgressBar1->setValue(0);
    BtnStart = new QPushButton(QStringLiteral("&Start"), this);
    BtnAbbruch = new QPushButton(QStringLiteral("&Abbruch"), this);
    BtnEnde = new QPushButton(QStringLiteral("&Ende"), this);
    BtnStart->setObjectName(QStringLiteral("BtnStart"));
    BtnAbbruch->setObjectName(QStringLiteral("BtnAbbruch"));
    BtnEnde->setObjectName(QStringLiteral("BtnEnde"));
    for (QPushButton *B : {BtnStart, BtnAbbruch, BtnEnde})
        B->setAutoDefault(false);
    Timer1 = new QTimer(this);
    Timer1->setSingleShot(true);

    auto *Knoepfe = MakeButtonPanel(this);
    auto *KnopfLayout = new QHBoxLayout(Knoepfe);
    KnopfLayout->addWidget(BtnStart);
    KnopfLayout->addWidget(BtnAbbruch);
    KnopfLayout->addStretch();
    KnopfLayout->addWidget(BtnEnde);
    auto *Haupt = new QVBoxLayout(this);
    Haupt->addWidget(MakeTitelPanel(QStringLiteral("Zonen aus DeKu Routings"), this));
    Haupt->addWidget(Label1);
    Haupt->addWidget(ProgressBar1);
    Haupt->addWidget(Knoepfe);
    new TEntryController(this);

    connect(BtnStart, &QPushButton::clicked, this, &TFDeKuZonen::BtnStartClick);
    connect(BtnAbbruch, &QPushButton::clicked, this, &TFDeKuZonen::BtnAbbruchClick);
    connect(BtnEnde, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(Timer1, &QTimer::timeout, this, &TFDeKuZonen::Timer1Timer);
    SetzeLaeuft(false);
}

void TFDeKuZonen::SetzeLaeuft(bool Laeuft)
{
    FLaeuft = Laeuft;
    BtnStart->setEnabled(!Laeuft);
    BtnEnde->setEnabled(!Laeuft);
    BtnAbbruch->setEnabled(Laeuft);
}

void TFDeKuZonen::BtnStartClick()
{
    if (FLaeuft)
        return;
    SetzeLaeuft(true);
    FPos = 0;
    if (!DeKuZonen::LiesRoutings(FZeilen)) {
        Timer1->stop();
        SetzeLaeuft(false);
        return;
    }
    ProgressBar1->setRange(0, int(FZeilen.size()));
    ProgressBar1->setValue(0);
    Timer1->start(10);
}

void TFDeKuZonen::Timer1Timer()
{
    Timer1->stop();
    if (FLaeuft && FPos < FZeilen.size()) {
        const int Bis = qMin(int(FZeilen.size()), FPos + ZeilenJeTakt);
        QString Anweisung, Meldung;
        int Fertig = FPos;
        if (!DeKuZonen::SchreibeZonen(FZeilen, FPos, Bis, Fertig, Anweisung, Meldung)) {
            FPos = Fertig;
            ProgressBar1->setValue(FPos);
            SetzeLaeuft(false);
            SqlRun::ZeigeFehler(QStringLiteral("Schreibe in PLZStat (D)"), Meldung, false);
            ShowMessageBox(QStringLiteral("Die Aktualisierung wird abgebrochen!\r\n") + Anweisung, mtError, mbOK);
            return;
        }
        FPos = Fertig;
        ProgressBar1->setValue(FPos);
    }
    if (FLaeuft && FPos < FZeilen.size())
        Timer1->start(10);
    else
        SetzeLaeuft(false);
}

bool TFDeKuZonen::FrageAbbruch()
{
    return ShowMessageBox(QStringLiteral("Wollen Sie die Verarbeitung wirklich abbrechen?"), mtConfirmation,
                          mbYes | mbNo | mbCancel)
        == mrYes;
}

void TFDeKuZonen::BtnAbbruchClick()
{
    if (FLaeuft && FrageAbbruch())
        FLaeuft = false; // the next tick ends the run
}

void TFDeKuZonen::reject()
{
    if (FLaeuft && !FrageAbbruch())
        return;
    Timer1->stop();
    SetzeLaeuft(false);
    QDialog::reject();
}

bool ShowDeKuZonen()
{
    TFDeKuZonen F(QApplication::activeWindow());
    DialogSeam::DialogRecord Rec;
    Rec.kind = QStringLiteral("TFDeKuZonen");
    Rec.caption = F.windowTitle();
    Rec.buttons = {QStringLiteral("&Start"), QStringLiteral("&Abbruch"), QStringLiteral("&Ende")};
    DialogSeam::Exec(&F, Rec);
    return true;
}
