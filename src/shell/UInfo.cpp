#include "shell/UInfo.h"

#include "base/Msgdlg.h"
#include "base/NV_Windows.h"
#include "data/Globals.h"
#include "exchange/channels/NVIndyHttpForm.h"
#include "exchange/channels/UClearingAnzeiger.h"
#include "exchange/hub/TransferServer.h"
#include "platform/dialogs/DialogSeam.h"
#include "platform/ini/IniFile.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace {

QLabel *Zeile(const QString &Text, QWidget *Eltern, QVBoxLayout *L)
{
    auto *La = new QLabel(Text, Eltern);
    La->setVisible(!Text.isEmpty());
    L->addWidget(La);
    return La;
}

void Verweis(QLabel *La)
{
    La->setCursor(Qt::PointingHandCursor);
    QFont F = La->font();
    F.setUnderline(true);
    La->setFont(F);
    La->setStyleSheet(QStringLiteral("color: #0000c0;"));
}

} // namespace

TFInfo1::TFInfo1(QWidget *Owner) : QDialog(Owner)
{
    setObjectName(QStringLiteral("FInfo1"));
    setWindowTitle(QString::fromUtf8("Info über Trambelware 2000"));
    auto *L = new QVBoxLayout(this);

    auto *Oben = new QFrame(this);
    Oben->setFrameShape(QFrame::StyledPanel);
    auto *OL = new QVBoxLayout(Oben);
    auto *Logo = new QLabel(QStringLiteral("Trambelware 2000"), Oben);
    QFont Gross = Logo->font();
    Gross.setBold(true);
    Gross.setPointSizeF(Gross.pointSizeF() * 2);
    Logo->setFont(Gross);
    OL->addWidget(Logo);
    Label1 = new QLabel(QStringLiteral("Stand: Monat Jahr"), Oben);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2 = new QLabel(QStringLiteral("Version: 4.XX"), Oben);
    Label2->setObjectName(QStringLiteral("Label2"));
    OL->addWidget(Label1);
    OL->addWidget(Label2);
    L->addWidget(Oben);

    TIniFile Ini(IniDateiName);
    const QString h = QStringLiteral("Hersteller");
    const QString Name = Ini.ReadString(h, QStringLiteral("Name"), QString()).trimmed();
    const QString Telefon = Ini.ReadString(h, QStringLiteral("Telefon"), QString()).trimmed();
    EMail = Ini.ReadString(h, QStringLiteral("EMail"), QString()).trimmed();
    Homepage = Ini.ReadString(h, QStringLiteral("Internet"), QString()).trimmed();

    auto *Hersteller = new QFrame(this);
    Hersteller->setFrameShape(QFrame::StyledPanel);
    auto *HL = new QVBoxLayout(Hersteller);
    laName = Zeile(Name, Hersteller, HL);
    laName->setObjectName(QStringLiteral("laName"));
    laTelefon = Zeile(Telefon.isEmpty() ? QString() : QStringLiteral("Telefon: ") + Telefon, Hersteller, HL);
    laTelefon->setObjectName(QStringLiteral("laTelefon"));
    Label9 = Zeile(EMail.isEmpty() ? QString() : QStringLiteral("E-Mail: ") + EMail, Hersteller, HL);
    Label9->setObjectName(QStringLiteral("Label9"));
    laHomepage = Zeile(Homepage.isEmpty() ? QString() : QStringLiteral("Internet: ") + Homepage, Hersteller, HL);
    laHomepage->setObjectName(QStringLiteral("laHomepage"));
    Verweis(Label9);
    Verweis(laHomepage);
    Label9->installEventFilter(this);
    laHomepage->installEventFilter(this);
    Hersteller->setVisible(!(Name.isEmpty() && Telefon.isEmpty() && EMail.isEmpty() && Homepage.isEmpty()));
    L->addWidget(Hersteller);

    auto *K = new QHBoxLayout;
    BtnOK = new QPushButton(QStringLiteral("&OK"), this);
    K->addStretch();
    K->addWidget(BtnOK);
    L->addLayout(K);
    connect(BtnOK, &QPushButton::clicked, this, &QDialog::accept);

    Label1->setText(QStringLiteral("Stand: Februar 2015"));
    Label2->setText(QStringLiteral("Version: 8.0.18"));
    resize(380, 260);
    ScaleFormToScreen(this);
}

bool TFInfo1::eventFilter(QObject *Obj, QEvent *Ev)
{
    if (Ev->type() == QEvent::MouseButtonRelease) {
        if (Obj == laHomepage) {
            HomepageClick();
            return true;
        }
        if (Obj == Label9) {
            EMailClick();
            return true;
        }
    }
    return QDialog::eventFilter(Obj, Ev);
}

void TFInfo1::OeffneDokument(const QString &Datei) { ShellExecuteDatei(Datei); }

void TFInfo1::HomepageClick()
{
    if (Homepage.isEmpty())
        return;
    OeffneDokument(Homepage.contains(QLatin1String("://")) ? Homepage : QStringLiteral("http://") + Homepage);
}

void TFInfo1::EMailClick()
{
    if (!EMail.isEmpty())
        OeffneDokument(QStringLiteral("mailto:") + EMail);
}

void ShowProgInfo()
{
    TFInfo1 F;
    DialogSeam::DialogRecord Rec;
    Rec.kind = QStringLiteral("TFInfo1");
    Rec.caption = F.windowTitle();
    DialogSeam::Exec(&F, Rec);
}

// ---- Historie ----

TFHistorie::TFHistorie(QWidget *Owner) : QDialog(Owner)
{
    setObjectName(QStringLiteral("FHistorie"));
    setWindowTitle(QStringLiteral("Historie"));
    auto *L = new QVBoxLayout(this);
    RichEdit1 = new QTextEdit(this);
    RichEdit1->setObjectName(QStringLiteral("RichEdit1"));
    RichEdit1->setReadOnly(true);
    RichEdit1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    L->addWidget(RichEdit1, 1);
    auto *K = new QHBoxLayout;
    BtnDrucken = new QPushButton(QStringLiteral("&Drucken"), this);
    BtnEnde = new QPushButton(QStringLiteral("&Ende"), this);
    K->addStretch();
    K->addWidget(BtnDrucken);
    K->addWidget(BtnEnde);
    L->addLayout(K);
    resize(640, 520);
    Timer1 = new QTimer(this);
    Timer1->setInterval(100);
    Timer1->setSingleShot(false);
    connect(Timer1, &QTimer::timeout, this, [this] {
        Timer1->stop();
        RichEdit1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    });
    connect(BtnDrucken, &QPushButton::clicked, this, &TFHistorie::BtnDruckenClick);
    connect(BtnEnde, &QPushButton::clicked, this, &QDialog::accept);
}

void TFHistorie::showEvent(QShowEvent *E)
{
    QDialog::showEvent(E);
    Timer1->start();
}

void TFHistorie::BtnDruckenClick()
{
    QPrinter Drucker(QPrinter::HighResolution);
    const QString Name = StandardDruckerName();
    if (!Name.isEmpty())
        Drucker.setPrinterName(Name);
    Drucker.setDocName(QStringLiteral("Trambelware Historie"));
    RichEdit1->document()->print(&Drucker);
}

QString HistorienUrl()
{
    return HubUrl(HubHost + "/" + HubOrdner + "/historie/twver_voll.txt").toLower();
}

bool ShowHistorie()
{
    QString Text;
    if (!HttpGetProxy(HistorienUrl(), QStringLiteral("Lese Historie"), Text))
        return false;
    TFHistorie F;
    F.RichEdit1->setPlainText(Text);
    DialogSeam::DialogRecord Rec;
    Rec.kind = QStringLiteral("TFHistorie");
    Rec.caption = F.windowTitle();
    Rec.text = Text;
    DialogSeam::Exec(&F, Rec);
    return true;
}
