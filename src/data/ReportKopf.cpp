#include "data/ReportKopf.h"

#include "data/Globals.h"
#include "platform/report/QuickRep.h"
#include "platform/sys/Folders.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>

#include <cmath>

bool KopfAlsSeitenkopf = false;
int KopfSchriftgroesse = 14;

namespace {

const QString BandName = QStringLiteral("AutoMaticInstalledHeaderBand");

// The program's own print logo, shown when there is no logo file.
QImage DruckLogo()
{
    QImage Bild(454, 176, QImage::Format_RGB32);
    Bild.fill(Qt::white);
    QPainter P(&Bild);
    P.setRenderHint(QPainter::Antialiasing);
    P.setPen(QPen(QColor(0, 51, 102), 6));
    P.drawRoundedRect(QRectF(6, 6, 442, 164), 24, 24);
    QFont F(QStringLiteral("Liberation Sans"));
    F.setPixelSize(88);
    F.setBold(true);
    P.setFont(F);
    P.drawText(QRectF(6, 6, 442, 164), Qt::AlignCenter, QStringLiteral("Trambel"));
    return Bild;
}

TQRFontSpec ArialFett(int Groesse)
{
    TQRFontSpec F;
    F.Name = QStringLiteral("Arial");
    F.Size = Groesse;
    F.Bold = true;
    F.Color = Qt::black;
    return F;
}

template <class T>
T *Rechts(TQRBand *Band, const QString &Name, double Left, double Top, double Width, double Height, int Groesse)
{
    T *L = Band->Add<T>(Name, Left, Top, Width, Height);
    L->Font = ArialFett(Groesse);
    L->Alignment = taRightJustify;
    L->AlignToBand = true;
    L->AutoSize = true;
    L->Color = Qt::white;
    return L;
}

} // namespace

QString ReportLogoDatei()
{
    for (const QString &Ordner : {Folders::DataFolder(), Folders::ResourceFolder()}) {
        if (Ordner.isEmpty())
            continue;
        const QString Datei = QDir(Ordner).filePath(QStringLiteral("TrambelLogo.JPG"));
        if (QFileInfo(Datei).isFile())
            return Datei;
    }
    return QString();
}

void InstallAutoHeaderBand(TQuickRep *Report, const QString &Titel, const QString &SubTitel,
                           const QString &FooterText, bool PageHeader, int FontSize)
{
    if (!Report || Report->FindComponent(BandName))
        return;
    TQRBand *Band = Report->InsertBand(PageHeader ? rbPageHeader : rbTitle, BandName, 90);
    Band->Color = Qt::white;
    Band->Frame.DrawBottom = true;
    Band->Frame.Color = Qt::black;
    Band->AlignToBottom = false;
    Band->ForceNewPage = false;
    FillAutoHeaderBand(Report, Band, Titel, SubTitel, FooterText, PageHeader, FontSize);
}

void FillAutoHeaderBand(TQuickRep *Report, TQRBand *Band, const QString &Titel, const QString &SubTitel,
                        const QString &FooterText, bool PageHeader, int FontSize)
{
    Q_UNUSED(PageHeader);
    if (!Report || !Band)
        return;
    // the logo
    auto *Logo = Band->Add<TQRImage>(QStringLiteral("AutoMaticInstalledLogo"), 12, 1, 227, 88);
    Logo->AutoSize = false;
    Logo->Stretch = false;
    Logo->Center = true;
    QImage Bild;
    const QString Datei = ReportLogoDatei();
    if (!Datei.isEmpty() && Bild.load(Datei) && Bild.width() > 0 && Bild.height() > 0) {
        Logo->Height = 88;
        Logo->Width = 293;
        if (double(Bild.width()) / Bild.height() >= 227.0 / 88.0)
            Logo->Height = std::round(Bild.height() * 293.0 / Bild.width());
        else
            Logo->Width = std::round(Bild.width() * 88.0 / Bild.height());
        Logo->Picture = Bild;
    } else {
        Logo->Picture = DruckLogo();
    }
    Logo->Stretch = true;

    auto *TitelLabel =
        Rechts<TQRLabel>(Band, QStringLiteral("AutoMaticInstalledTitelLabel"), 631, 9, 87, 23, FontSize);
    TitelLabel->Caption = Titel;
    TitelLabel->WordWrap = true;
    if (!SubTitel.isEmpty()) {
        auto *Sub = Rechts<TQRLabel>(Band, QStringLiteral("AutoMaticInstalledSubTitelLabel"), 631, 36, 87, 23, FontSize);
        Sub->Caption = SubTitel;
        Sub->WordWrap = true;
    }
    auto *Datum = Rechts<TQRSysData>(Band, QStringLiteral("AutoMaticInstalledQRSysData"), 631, 63, 101, 18, 10);
    Datum->Data = qrsDate;
    Datum->Text = QStringLiteral("Stand: ");

    // the footer
    TQRBand *Fuss = Report->CreateBand(rbPageFooter, QStringLiteral("AutoMaticInstalledFooterBand"), 22);
    Fuss->Color = Qt::white;
    Fuss->Frame.DrawTop = true;
    Fuss->Frame.Color = Qt::black;
    Fuss->AlignToBottom = true;
    auto *Seite = Rechts<TQRSysData>(Fuss, QStringLiteral("AutoMaticInstalledPageNumber"), 632, 3, 61, 17, 10);
    Seite->Data = qrsPageNumber;
    Seite->Text = QStringLiteral("Seite: ");
    if (!FooterText.isEmpty()) {
        auto *Text = Fuss->Add<TQRLabel>(QStringLiteral("AutoMaticInstalledFooterLabel"), 68, 3, 48, 17);
        Text->Caption = FooterText;
        Text->Font = ArialFett(10);
        Text->Alignment = taLeftJustify;
        Text->AlignToBand = true;
        Text->AutoSize = true;
        Text->Color = Qt::white;
    }
}

void SetReportKopf(TQuickRep *Report, const QString &Titel, const QString &SubTitel)
{
    InstallAutoHeaderBand(Report, Titel, SubTitel, SettingName, KopfAlsSeitenkopf, KopfSchriftgroesse);
}

void SetReportKopfBand(TQuickRep *Report, TQRBand *Band, const QString &Titel, const QString &SubTitel)
{
    FillAutoHeaderBand(Report, Band, Titel, SubTitel, SettingName, KopfAlsSeitenkopf, KopfSchriftgroesse);
}
