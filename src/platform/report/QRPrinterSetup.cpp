#include "platform/report/QRPrinterSetup.h"

#include "platform/dialogs/DialogSeam.h"
#include "platform/report/QRPrinter.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPainter>
#include <QPixmap>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

TQRPrinterSetup::TQRPrinterSetup(QWidget *Parent)
    : QDialog(Parent), CBDrucker(new QComboBox(this)), EdKopien(new QSpinBox(this))
{
    setWindowTitle(QStringLiteral("Drucker einrichten"));
    auto *Form = new QFormLayout;
    Form->addRow(QStringLiteral("&Drucker:"), CBDrucker);
    EdKopien->setRange(1, 999);
    Form->addRow(QStringLiteral("&Anzahl Exemplare:"), EdKopien);
    auto *Knoepfe = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    Knoepfe->button(QDialogButtonBox::Ok)->setText(QStringLiteral("&OK"));
    Knoepfe->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("&Abbrechen"));
    connect(Knoepfe, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(Knoepfe, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *L = new QVBoxLayout(this);
    L->addLayout(Form);
    L->addWidget(Knoepfe);
}

bool QRPrinterSetup(TQRPrinter &Printer, QWidget *Parent)
{
    TQRPrinterSetup Dlg(Parent);
    const QStringList Namen = TQRPrinter::PrinterNames();
    Dlg.CBDrucker->addItems(Namen);
    const QString Aktuell = Printer.PrinterName();
    Dlg.CBDrucker->setCurrentIndex(int(Namen.indexOf(Aktuell)));
    Dlg.EdKopien->setValue(qMax(1, Printer.Copies));
    DialogSeam::DialogRecord Rec;
    Rec.kind = QStringLiteral("QRPrinterSetup");
    Rec.caption = Dlg.windowTitle();
    Rec.text = Namen.join(QLatin1Char('\n'));
    Rec.buttons = {QStringLiteral("OK"), QStringLiteral("Abbrechen")};
    QString Antwort;
    if (DialogSeam::ExecWithReply(&Dlg, Rec, Antwort) != QDialog::Accepted)
        return false;
    const QString Name = Antwort.isEmpty() ? Dlg.CBDrucker->currentText() : Antwort;
    const int Index = int(Namen.indexOf(Name));
    if (Index >= 0)
        Printer.PrinterIndex = Index;
    Printer.Copies = Dlg.EdKopien->value();
    return true;
}

bool QRPrintMitDialog(TQRPrinter &Printer, QWidget *Parent, QString &Fehler)
{
    Fehler.clear();
    QPrinter Pr(QPrinter::HighResolution);
    const QString Vorgabe = Printer.PrinterName();
    if (!Vorgabe.isEmpty())
        Pr.setPrinterName(Vorgabe);
    Pr.setCopyCount(qMax(1, Printer.Copies));
    Pr.setDocName(Printer.Title.isEmpty() ? QStringLiteral("Bericht") : Printer.Title);
    QPrintDialog Dlg(&Pr, Parent);
    Dlg.setWindowTitle(QStringLiteral("Drucken"));
    Dlg.setOption(QAbstractPrintDialog::PrintSelection, false);
    Dlg.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    const QStringList Namen = TQRPrinter::PrinterNames();
    DialogSeam::DialogRecord Rec;
    Rec.kind = QStringLiteral("QPrintDialog");
    Rec.caption = Dlg.windowTitle();
    Rec.text = Namen.join(QLatin1Char('\n'));
    Rec.buttons = {QStringLiteral("Drucken"), QStringLiteral("Abbrechen")};
    QString Antwort;
    if (DialogSeam::ExecWithReply(&Dlg, Rec, Antwort) != QDialog::Accepted)
        return false;
    QString Name = Antwort;
    if (Name.isEmpty()) {
        // printing into a file needs no printer
        if (Pr.outputFormat() == QPrinter::PdfFormat && !Pr.outputFileName().isEmpty())
            return Printer.ExportToPdf(Pr.outputFileName(), Fehler);
        Name = Pr.printerName();
        Printer.Copies = qMax(1, Pr.copyCount());
    }
    const int Index = int(Namen.indexOf(Name));
    if (Index < 0) {
        Fehler = QStringLiteral("Der Drucker \"%1\" ist nicht verfügbar.").arg(Name);
        return false;
    }
    Printer.PrinterIndex = Index;
    return Printer.Print(Fehler);
}

QIcon DruckerSymbol()
{
    const QIcon Desktop = QIcon::fromTheme(QStringLiteral("document-print"));
    if (!Desktop.isNull())
        return Desktop;
    // a printer: the sheet in its slot, the body and the printed sheet
    QPixmap Bild(32, 32);
    Bild.fill(Qt::transparent);
    QPainter P(&Bild);
    P.setRenderHint(QPainter::Antialiasing);
    P.setPen(QPen(QColor(60, 60, 60), 1.5));
    P.setBrush(Qt::white);
    P.drawRect(QRectF(9, 3, 14, 10));
    P.setBrush(QColor(150, 150, 150));
    P.drawRoundedRect(QRectF(3, 12, 26, 11), 2, 2);
    P.setBrush(Qt::white);
    P.drawRect(QRectF(8, 19, 16, 10));
    P.setPen(QPen(QColor(90, 90, 90), 1));
    for (int y : {22, 25})
        P.drawLine(QPointF(11, y), QPointF(21, y));
    P.setBrush(QColor(60, 180, 60));
    P.setPen(Qt::NoPen);
    P.drawEllipse(QRectF(24, 14.5, 3, 3));
    P.end();
    return QIcon(Bild);
}
