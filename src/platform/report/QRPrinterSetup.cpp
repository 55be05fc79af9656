#include "platform/report/QRPrinterSetup.h"

#include "platform/dialogs/DialogSeam.h"
#include "platform/report/QRPrinter.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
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
