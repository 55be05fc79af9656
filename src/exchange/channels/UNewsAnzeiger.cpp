#include "exchange/channels/UNewsAnzeiger.h"

#include "base/Msgdlg.h"
#include "data/QovDivTexte.h"
#include "exchange/channels/RtfLeser.h"
#include "exchange/channels/UClearingAnzeiger.h"
#include "platform/dialogs/DialogSeam.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QTextDocument>
#include <QVBoxLayout>

QString NewsAnzeigeName(const QString &DateiName)
{
    if (DateiName.length() == 12 && DateiName.at(4) == QLatin1Char('_') && DateiName.at(5) >= QLatin1Char('4')
        && DateiName.at(5) <= QLatin1Char('9'))
        return DateiName.left(5) + QLatin1Char('0') + DateiName.mid(5);
    return DateiName;
}

TNachrichtenText::TNachrichtenText(QWidget *Owner) : QTextBrowser(Owner)
{
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setReadOnly(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

QVariant TNachrichtenText::loadResource(int, const QUrl &)
{
    return QVariant();
}

TFNewsAnzeiger::TFNewsAnzeiger(QWidget *Owner) : QDialog(Owner)
{
    setObjectName(QStringLiteral("FNewsAnzeiger"));
    setWindowTitle(QStringLiteral("Nachrichten ansehen"));
    auto *G = new QGridLayout(this);
    Label1 = new QLabel(QStringLiteral("Wählen Sie eine Datei"), this);
    CBNews = new QComboBox(this);
    CBNews->setObjectName(QStringLiteral("CBNews"));
    CBNews->setMaxVisibleItems(12);
    BtnDruck = new QPushButton(QStringLiteral("&Zeigen"), this);
    BtnEnde = new QPushButton(QStringLiteral("&Ende"), this);
    G->addWidget(Label1, 0, 0, 1, 2);
    G->addWidget(CBNews, 1, 0, 1, 2);
    G->addWidget(BtnDruck, 2, 0);
    G->addWidget(BtnEnde, 2, 1);
    connect(BtnDruck, &QPushButton::clicked, this, &TFNewsAnzeiger::BtnDruckClick);
    connect(BtnEnde, &QPushButton::clicked, this, &QDialog::accept);
    FormCreate();
}

void TFNewsAnzeiger::keyPressEvent(QKeyEvent *E)
{
    if (E->key() == Qt::Key_Return || E->key() == Qt::Key_Enter) {
        focusNextChild();
        return;
    }
    QDialog::keyPressEvent(E);
}

void TFNewsAnzeiger::FormCreate()
{
    QStringList Liste;
    for (const QFileInfo &F : QDir(NeuigkeitenVerzeichnis()).entryInfoList(QDir::Files))
        if (F.suffix().compare(QLatin1String("RTF"), Qt::CaseInsensitive) == 0)
            Liste << NewsAnzeigeName(F.fileName());
    Liste.sort();
    CBNews->addItems(Liste);
    CBNews->setCurrentIndex(int(Liste.size()) - 1);
}

void TFNewsAnzeiger::BtnDruckClick()
{
    if (CBNews->currentIndex() < 0)
        return;
    QString Name = CBNews->currentText();
    if (!QFileInfo::exists(NeuigkeitenVerzeichnis() + Name))
        Name.remove(5, 1);
    ShowNewsDatei(NeuigkeitenVerzeichnis() + Name);
}

TFShowNews::TFShowNews(QWidget *Owner) : QDialog(Owner)
{
    setObjectName(QStringLiteral("FShowNews"));
    setWindowTitle(QStringLiteral("Nachricht "));
    auto *L = new QVBoxLayout(this);
    RichEdit1 = new TNachrichtenText(this);
    RichEdit1->setObjectName(QStringLiteral("RichEdit1"));
    L->addWidget(RichEdit1);
    auto *Unten = new QHBoxLayout();
    BtnDruck = new QPushButton(QStringLiteral("&Druck"), this);
    btnClose = new QPushButton(QStringLiteral("&Ende"), this);
    Unten->addStretch();
    Unten->addWidget(BtnDruck);
    Unten->addWidget(btnClose);
    L->addLayout(Unten);
    resize(640, 480);
    connect(BtnDruck, &QPushButton::clicked, this, &TFShowNews::BtnDruckClick);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);
}

bool TFShowNews::LadeDatei(const QString &Datei)
{
    QFile F(Datei);
    if (!F.open(QIODevice::ReadOnly))
        return false;
    RichEdit1->setHtml(RtfNachHtml(F.readAll()));
    return true;
}

void TFShowNews::Drucke(QPrinter &Drucker)
{
    Drucker.setDocName(QStringLiteral("Neuigkeiten von Wendrel"));
    RichEdit1->document()->print(&Drucker);
}

void TFShowNews::BtnDruckClick()
{
    const QString Name = StandardDruckerName();
    if (Name.isEmpty()) {
        ShowMessageBox(QStringLiteral("Es ist kein Standarddrucker gewählt!"), mtError, mbOK);
        return;
    }
    QPrinter Drucker(QPrinter::HighResolution);
    Drucker.setPrinterName(Name);
    Drucke(Drucker);
}

bool ShowNewsAnzeiger()
{
    TFNewsAnzeiger F;
    DialogSeam::DialogRecord Rec;
    Rec.kind = QStringLiteral("TFNewsAnzeiger");
    Rec.caption = F.windowTitle();
    DialogSeam::Exec(&F, Rec);
    return true;
}

bool ShowNewsDatei(const QString &Datei)
{
    TFShowNews F;
    if (!F.LadeDatei(Datei)) {
        ShowMessageBox(QStringLiteral("Die Nachricht kann nicht gelesen werden:\r\n") + Datei, mtError, mbOK);
        return false;
    }
    DialogSeam::DialogRecord Rec;
    Rec.kind = QStringLiteral("TFShowNews");
    Rec.caption = F.windowTitle();
    Rec.text = F.RichEdit1->toPlainText();
    DialogSeam::Exec(&F, Rec);
    return true;
}
