#include "exchange/channels/UClearingAnzeiger.h"

#include "base/NVPrev.h"
#include "data/AllgFunktionen.h"
#include "data/LokaleIni.h"
#include "platform/dialogs/DialogSeam.h"
#include "platform/report/QuickRep.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

QString ClearingAnzeigeName(const QString &DateiName, int Station)
{
    if (DateiName.length() < 10 || DateiName.left(4) != FmtZahl4(Station))
        return QString();
    return QStringLiteral("20") + DateiName.mid(4, 2) + QStringLiteral("-") + DateiName.mid(6, 2) + QStringLiteral("-")
           + DateiName.mid(8);
}

QString ClearingDateiName(const QString &AnzeigeName, int Station)
{
    return FmtZahl4(Station) + AnzeigeName.mid(2, 2) + AnzeigeName.mid(5, 2) + AnzeigeName.mid(8).trimmed();
}

QString StandardDruckerName()
{
    const QStringList Drucker = TQRPrinter::PrinterNames();
    if (StandardDruckerNr >= 0 && StandardDruckerNr < Drucker.size())
        return Drucker.at(StandardDruckerNr);
    return TQRPrinter::DefaultPrinterName();
}

TFClearingAnzeiger::TFClearingAnzeiger(bool DruckerIstTabu, int Station, const QString &Ordner, QWidget *Owner)
    : QDialog(Owner), FDruckerIstTabu(DruckerIstTabu), FStation(Station), FOrdner(Ordner)
{
    setObjectName(QStringLiteral("FClearingAnzeiger"));
    setWindowTitle(QStringLiteral("Clearinginformationen"));
    auto *G = new QGridLayout(this);
    Label1 = new QLabel(QStringLiteral("Wählen Sie einen Rechnungslauf "), this);
    CBClearing = new QComboBox(this);
    CBClearing->setObjectName(QStringLiteral("CBClearing"));
    CBClearing->setEditable(false);
    lbDrucker = new QLabel(QStringLiteral("Der Windows-Standarddrucker wird temporär abgeändert"), this);
    lbDrucker->setAlignment(Qt::AlignCenter);
    BtnDruck = new QPushButton(QStringLiteral("&Drucken"), this);
    BtnEnde = new QPushButton(QStringLiteral("&Ende"), this);
    laStatus = new QLabel(this);
    G->addWidget(Label1, 0, 0, 1, 2);
    G->addWidget(CBClearing, 1, 0, 1, 2);
    G->addWidget(lbDrucker, 2, 0, 1, 2);
    G->addWidget(BtnDruck, 3, 0);
    G->addWidget(BtnEnde, 3, 1);
    G->addWidget(laStatus, 4, 0, 1, 2);
    connect(BtnDruck, &QPushButton::clicked, this, &TFClearingAnzeiger::BtnDruckClick);
    connect(BtnEnde, &QPushButton::clicked, this, &QDialog::accept);
}

void TFClearingAnzeiger::showEvent(QShowEvent *E)
{
    QDialog::showEvent(E);
    FormActivate();
}

void TFClearingAnzeiger::keyPressEvent(QKeyEvent *E)
{
    // Enter moves to the next control
    if (E->key() == Qt::Key_Return || E->key() == Qt::Key_Enter) {
        focusNextChild();
        return;
    }
    QDialog::keyPressEvent(E);
}

void TFClearingAnzeiger::FormActivate()
{
    if (CBClearing->count() > 0)
        return;
    QStringList Liste;
    for (const QFileInfo &F : QDir(FOrdner).entryInfoList(QDir::Files)) {
        if (F.suffix().compare(QLatin1String("QRP"), Qt::CaseInsensitive) != 0)
            continue;
        const QString Anzeige = ClearingAnzeigeName(F.fileName(), FStation);
        if (!Anzeige.isEmpty())
            Liste << Anzeige;
    }
    Liste.sort();
    CBClearing->addItems(Liste);
    CBClearing->setCurrentIndex(int(Liste.size()) - 1); // the newest run
    // the default printer is never changed: printing goes to the standard printer
    if (FDruckerIstTabu || StandardDruckerName() != TQRPrinter::DefaultPrinterName()) {
        lbDrucker->setText(QStringLiteral("Der Windows-Standarddrucker wird *nicht* geändert !"));
        lbDrucker->setVisible(true);
    } else {
        lbDrucker->setVisible(false);
    }
}

void TFClearingAnzeiger::BtnDruckClick()
{
    if (CBClearing->currentIndex() < 0)
        return;
    QString Ordner = FOrdner;
    if (!Ordner.endsWith(QLatin1Char('/')))
        Ordner += QLatin1Char('/');
    PrintQrpDatei(Ordner + ClearingDateiName(CBClearing->currentText(), FStation));
}

bool ShowClearingAnzeiger(bool DruckerIstTabu, int Station, const QString &Ordner)
{
    TFClearingAnzeiger F(DruckerIstTabu, Station, Ordner);
    DialogSeam::DialogRecord Rec;
    Rec.kind = QStringLiteral("TFClearingAnzeiger");
    Rec.caption = F.windowTitle();
    DialogSeam::Exec(&F, Rec);
    return true;
}

TFRepReports::TFRepReports() : QuickRep1(new TQuickRep(QStringLiteral("QuickRep1")))
{
    QuickRep1->ReportTitle = QStringLiteral("Reporte ausdrucken");
    TQRBand *Titel = QuickRep1->CreateBand(rbTitle, QStringLiteral("TitleBand1"), 20);
    Titel->Enabled = false;
    // printed even when empty, with one empty record
    bool Einmal = true;
    QuickRep1->OnNeedData = [Einmal](bool &Mehr) mutable {
        Mehr = Einmal;
        Einmal = false;
    };
}

TFRepReports::~TFRepReports()
{
    delete QuickRep1;
}

bool PrintQrpDatei(const QString &Datei)
{
    if (!QFileInfo(Datei).isFile())
        return false;
    TFRepReports Reports;
    auto Seiten = Reports.QuickRep1->Prepare();
    // straight to the program's standard printer
    const int Index = int(TQRPrinter::PrinterNames().indexOf(StandardDruckerName()));
    Seiten->PrinterIndex = Index;
    TNORVPreview *Vorschau = CreateReportPreview(Seiten, QStringLiteral("Clearing-Informationen"), 0);
    Vorschau->SetReportDatei(false, true, Datei);
    return false;
}
