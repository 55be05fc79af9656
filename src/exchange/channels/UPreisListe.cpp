#include "exchange/channels/UPreisListe.h"

#include "base/Msgdlg.h"
#include "data/Globals.h"
#include "exchange/channels/NVIndyHttpForm.h"
#include "exchange/channels/RtfLeser.h"
#include "exchange/channels/UClearingAnzeiger.h"
#include "exchange/channels/UNewsAnzeiger.h"
#include "exchange/hub/HubListe.h"
#include "exchange/hub/TransferServer.h"
#include "platform/dialogs/DialogSeam.h"
#include "platform/text/Codepage.h"

#include <QApplication>
#include <QBuffer>
#include <QHBoxLayout>
#include <QPrinter>
#include <QPushButton>
#include <QStringDecoder>
#include <QTextDocument>
#include <QVBoxLayout>

QString PreisListenAdresse(const QString &DateiName)
{
    const QString Name = DateiName.trimmed().toLower();
    if (!IstSichererDateiName(Name))
        return QString();
    QString Host = HubUrl(HubHost);
    while (Host.endsWith(QLatin1Char('/')))
        Host.chop(1);
    return Host + QLatin1Char('/') + HubOrdner + QStringLiteral("/preislisten/") + Name;
}

QString PreisListenDatei(int DepotStatus)
{
    return (DepotStatus & 2) != 0 ? QStringLiteral("coloader.rtf") : QStringLiteral("depot.rtf");
}

TFPreisListe::TFPreisListe(QWidget *Owner) : QDialog(Owner)
{
    setObjectName(QStringLiteral("FPreisListe"));
    setWindowTitle(QStringLiteral("Preisliste"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto *L = new QVBoxLayout(this);
    L->setContentsMargins(20, 20, 20, 8);
    RichEdit1 = new TNachrichtenText(this);
    RichEdit1->setObjectName(QStringLiteral("RichEdit1"));
    L->addWidget(RichEdit1, 1);
    auto *Unten = new QHBoxLayout;
    BtnDrucken = new QPushButton(QStringLiteral("&Drucken"), this);
    BtnDrucken->setObjectName(QStringLiteral("BtnDrucken"));
    BtnDrucken->setAutoDefault(false);
    BtnEnde = new QPushButton(QStringLiteral("&Ende"), this);
    BtnEnde->setObjectName(QStringLiteral("BtnEnde"));
    BtnEnde->setDefault(true);
    Unten->addWidget(BtnDrucken);
    Unten->addStretch(1);
    Unten->addWidget(BtnEnde);
    L->addLayout(Unten);
    resize(760, 560);
    connect(BtnDrucken, &QPushButton::clicked, this, &TFPreisListe::BtnDruckenClick);
    // "&Ende" is also the cancel button: Escape closes through reject
    connect(BtnEnde, &QPushButton::clicked, this, &QDialog::reject);
}

void TFPreisListe::ZeigeText(const QByteArray &Text)
{
    if (Text.startsWith("{\\rtf")) {
        RichEdit1->setHtml(RtfNachHtml(Text));
        return;
    }
    // plain text: UTF-8 when it is that, else Windows-1252
    QStringDecoder Utf8(QStringDecoder::Utf8);
    const QString Unicode = Utf8.decode(Text);
    RichEdit1->setPlainText(Utf8.hasError() ? FromCp1252(Text) : Unicode);
}

void TFPreisListe::Drucke(QPrinter &Drucker)
{
    Drucker.setDocName(QStringLiteral("Wendrel Preisliste"));
    RichEdit1->document()->print(&Drucker);
}

void TFPreisListe::BtnDruckenClick()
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

bool ShowPreisListe(const QString &DateiName)
{
    const QString Adresse = PreisListenAdresse(DateiName);
    if (Adresse.isEmpty()) {
        ShowMessageBox(QStringLiteral("Der Name der Preisliste ist ungültig:\r\n") + DateiName, mtError, mbOK);
        return false;
    }
    // the body as bytes: the reader decodes the document itself
    QByteArray Body;
    QBuffer Puffer(&Body);
    Puffer.open(QIODevice::WriteOnly);
    QString Antwort;
    const bool Ok = HttpGetModal(Adresse, QStringLiteral("Lese Preisliste"), true, Antwort, &Puffer,
                                 ProxyAuthentifizierung, ProxyUser, ProxyPasswort, ProxyIP,
                                 ProxyHttpPortZahl(ProxyHTTPPort));
    Puffer.close();
    if (!Ok) {
        QString Status = Antwort;
        if (Status.startsWith(QLatin1String("Fehler: ")))
            Status = Status.mid(8);
        ShowMessageBox(QStringLiteral("Die Preisliste konnte nicht geladen werden:\r\n") + Status, mtError, mbOK);
        return false;
    }
    TFPreisListe F(qApp ? qApp->activeWindow() : nullptr);
    F.ZeigeText(Body);
    DialogSeam::DialogRecord Rec;
    Rec.kind = QStringLiteral("TFPreisListe");
    Rec.caption = F.windowTitle();
    Rec.text = F.RichEdit1->toPlainText();
    DialogSeam::Exec(&F, Rec);
    return true;
}
