#include "exchange/pickup/UExportEmpfDaten.h"

#include "base/Farben.h"
#include "base/Msgdlg.h"
#include "base/NV_Datum.h"
#include "base/UKalend.h"
#include "data/TDM.h"
#include "data/exchange/pickup/KdModScanExport.h"
#include "exchange/hub/uDatentransfer.h"
#include "platform/controls/EntryController.h"
#include "platform/dialogs/DialogSeam.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
QString DatumText(const QDate &D) { return D.toString(QStringLiteral("dd.MM.yyyy")); }
QDate DatumAus(const QString &Text) { return QDate::fromString(Text.trimmed(), QStringLiteral("dd.MM.yyyy")); }
} // namespace

TFExportEmpfDaten::TFExportEmpfDaten(QWidget *Owner) : QDialog(Owner)
{
    setObjectName(QStringLiteral("FExportEmpfDaten"));
    setWindowTitle(QString::fromUtf8("Empfängerdaten exportieren"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    LaText = new QLabel(QStringLiteral("Alle Scans im Datumsbereich werden zum Kundenmodul gesendet"), this);
    LaText->setObjectName(QStringLiteral("LaText"));
    EdDatumVon = new QLineEdit(this);
    EdDatumVon->setObjectName(QStringLiteral("EdDatumVon"));
    EdDatumBis = new QLineEdit(this);
    EdDatumBis->setObjectName(QStringLiteral("EdDatumBis"));
    BtnVon = new QToolButton(this);
    BtnVon->setObjectName(QStringLiteral("BtnVon"));
    BtnBis = new QToolButton(this);
    BtnBis->setObjectName(QStringLiteral("BtnBis"));
    for (QToolButton *B : {BtnVon, BtnBis}) {
        B->setText(QStringLiteral("..."));
        B->setToolTip(QStringLiteral("Kalender"));
    }
    for (QLineEdit *E : {EdDatumVon, EdDatumBis}) {
        E->setInputMask(QStringLiteral("99.99.9999"));
        E->setMinimumWidth(E->fontMetrics().horizontalAdvance(QStringLiteral("00.00.00000")) + 12);
        E->installEventFilter(this);
    }
    BtnSenden = new QPushButton(QStringLiteral("&Senden"), this);
    BtnSenden->setObjectName(QStringLiteral("BtnSenden"));
    BtnAbbruch = new QPushButton(QStringLiteral("&Abbruch"), this);
    BtnAbbruch->setObjectName(QStringLiteral("BtnAbbruch"));
    for (QPushButton *B : {BtnSenden, BtnAbbruch})
        B->setAutoDefault(false);
    Animation = new QProgressBar(this);
    Animation->setObjectName(QStringLiteral("Animation"));
    Animation->setRange(0, 0);
    Animation->setTextVisible(false);
    Animation->hide();

    auto *Daten = new QHBoxLayout;
    Daten->addWidget(EdDatumVon);
    Daten->addWidget(BtnVon);
    Daten->addWidget(new QLabel(QStringLiteral("bis"), this));
    Daten->addWidget(EdDatumBis);
    Daten->addWidget(BtnBis);
    Daten->addStretch(1);
    auto *Knoepfe = MakeButtonPanel(this);
    auto *KnopfLayout = new QHBoxLayout(Knoepfe);
    KnopfLayout->addWidget(Animation, 1);
    KnopfLayout->addStretch();
    KnopfLayout->addWidget(BtnSenden);
    KnopfLayout->addWidget(BtnAbbruch);
    auto *Haupt = new QVBoxLayout(this);
    Haupt->addWidget(LaText);
    Haupt->addLayout(Daten);
    Haupt->addWidget(Knoepfe);

    Controller = new TEntryController(this);
    Controller->SetAbbrechenButton(BtnAbbruch);

    connect(BtnVon, &QToolButton::clicked, this, [this] { WaehleDatum(EdDatumVon); });
    connect(BtnBis, &QToolButton::clicked, this, [this] { WaehleDatum(EdDatumBis); });
    connect(BtnSenden, &QPushButton::clicked, this, &TFExportEmpfDaten::BtnSendenClick);
    connect(BtnAbbruch, &QPushButton::clicked, this, [this] { done(mrCancel); });
    FormCreate();
}

void TFExportEmpfDaten::FormCreate()
{
    EdDatumVon->setText(DatumText(KdModScanVonDatum(Heute())));
    EdDatumBis->setText(DatumText(Heute()));
}

void TFExportEmpfDaten::WaehleDatum(QLineEdit *Feld)
{
    if (!FKalend)
        FKalend = new TFKalend(nullptr); // kept for the run, as the start makes it
    QDate D = DatumAus(Feld->text());
    if (!D.isValid())
        D = Heute();
    FKalend->SetCalendarDate(D);
    if (FKalend->ShowModal() != mrOk || !FKalend->Datum.isValid())
        return;
    const QDate Neu = FKalend->Datum.date();
    if (Neu > Heute()) {
        ShowMessageBox(QStringLiteral("Sie können keinen Termin in der Zukunft eingeben !"), mtInformation, mbOK);
        return;
    }
    Feld->setText(DatumText(Neu));
    const QDate Von = DatumAus(EdDatumVon->text()), Bis = DatumAus(EdDatumBis->text());
    if (!Von.isValid() || !Bis.isValid() || Von <= Bis)
        return;
    if (Feld == EdDatumVon) {
        ShowMessageBox(QStringLiteral("Bis-Datum wird korrigiert !"), mtInformation, mbOK);
        EdDatumBis->setText(DatumText(Von));
    } else {
        ShowMessageBox(QStringLiteral("Von-Datum wird korrigiert !"), mtInformation, mbOK);
        EdDatumVon->setText(DatumText(Bis));
    }
}

void TFExportEmpfDaten::BtnSendenClick()
{
    BtnSenden->setEnabled(false);
    Animation->show();
    QApplication::processEvents();
    const TKdModScanExport E = ExportiereKdModScans(*DM, DatumAus(EdDatumVon->text()), DatumAus(EdDatumBis->text()));
    bool Fertig = false;
    switch (E.Ergebnis) {
    case TKdModScanExport::FehlerSammeln:
        ShowMessageBox(QStringLiteral("Fehler beim Sammeln der Scanexporte:\r\n") + E.Fehler, mtError, mbOK);
        break;
    case TKdModScanExport::Leer:
        break;
    case TKdModScanExport::FehlerExport:
        ShowMessageBox(QStringLiteral("Fehler beim Export:\r\n") + E.Fehler, mtError, mbOK);
        break;
    case TKdModScanExport::Geschrieben:
        ShowMessageBox(KdModScanMeldung(E.Zeilen), mtInformation, mbOK);
        if (E.Zeilen > 0 &&
            ShowMessageBox(QStringLiteral("Möchten Sie jetzt die Daten zum Internet-Server senden ?"),
                           mtConfirmation, mbYes | mbNo | mbCancel) == mrYes)
            RunDatentransfer(false, false, false);
        Fertig = true;
        break;
    }
    BtnSenden->setEnabled(true);
    Animation->hide();
    if (Fertig)
        done(mrOk);
}

bool TFExportEmpfDaten::eventFilter(QObject *Obj, QEvent *E)
{
    // entering a date field by the keyboard or the mouse opens the date picker
    if ((Obj == EdDatumVon || Obj == EdDatumBis) && E->type() == QEvent::FocusIn) {
        const auto Grund = static_cast<QFocusEvent *>(E)->reason();
        if (Grund == Qt::TabFocusReason || Grund == Qt::BacktabFocusReason || Grund == Qt::MouseFocusReason) {
            auto *Feld = static_cast<QLineEdit *>(Obj);
            QMetaObject::invokeMethod(this, [this, Feld] { WaehleDatum(Feld); }, Qt::QueuedConnection);
        }
    }
    return QDialog::eventFilter(Obj, E);
}

bool ShowExportEmpfDaten()
{
    TFExportEmpfDaten F(QApplication::activeWindow());
    DialogSeam::DialogRecord Rec;
    Rec.kind = QStringLiteral("TFExportEmpfDaten");
    Rec.caption = F.windowTitle();
    Rec.buttons = {QStringLiteral("&Senden"), QStringLiteral("&Abbruch")};
    return DialogSeam::Exec(&F, Rec) == mrOk;
}
