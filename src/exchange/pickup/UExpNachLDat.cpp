#include "exchange/pickup/UExpNachLDat.h"

#include "base/Farben.h"
#include "base/Msgdlg.h"
#include "base/NV_Dateien.h"
#include "base/NV_Datum.h"
#include "base/UKalend.h"
#include "data/Globals.h"
#include "data/TDM.h"
#include "data/exchange/pickup/Empfaengerliste.h"
#include "platform/controls/EntryController.h"
#include "platform/dialogs/DialogSeam.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
QString DatumText(const QDate &D) { return D.toString(QStringLiteral("dd.MM.yyyy")); }
QDate DatumAus(const QString &Text) { return QDate::fromString(Text.trimmed(), QStringLiteral("dd.MM.yyyy")); }
} // namespace

TFExpNachLDat::TFExpNachLDat(QWidget *Owner) : QDialog(Owner)
{
    setObjectName(QStringLiteral("FExpNachLDat"));
    setWindowTitle(QString::fromUtf8("Empfängerdaten nach Auftragsdatum"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    const auto Feld = [this](const char *Name) {
        auto *E = new QLineEdit(this);
        E->setObjectName(QLatin1String(Name));
        return E;
    };
    const auto Knopf = [this](const char *Name, const QString &Tipp) {
        auto *B = new QToolButton(this);
        B->setObjectName(QLatin1String(Name));
        B->setText(QStringLiteral("..."));
        B->setToolTip(Tipp);
        return B;
    };
    EdDatumVon = Feld("EdDatumVon");
    edDatumBis = Feld("edDatumBis");
    for (QLineEdit *E : {EdDatumVon, edDatumBis}) {
        E->setInputMask(QStringLiteral("99.99.9999"));
        E->setMinimumWidth(E->fontMetrics().horizontalAdvance(QStringLiteral("00.00.00000")) + 12);
        E->installEventFilter(this);
    }
    BtnVon = Knopf("BtnVon", QStringLiteral("Kalender"));
    BtnBis = Knopf("BtnBis", QStringLiteral("Kalender"));
    EdDatei = Feld("EdDatei");
    EdDatei->setMinimumWidth(EdDatei->fontMetrics().horizontalAdvance(QLatin1Char('x')) * 48);
    BtnDatei = Knopf("BtnDatei", QStringLiteral("Datei wählen"));
    EdTrenner = Feld("EdTrenner");
    EdTrenner->setMaximumWidth(EdTrenner->fontMetrics().horizontalAdvance(QStringLiteral("xxxxxx")) + 12);
    CBHeader = new QCheckBox(QStringLiteral("Ausgabe mit Spaltenüberschrift"), this);
    CBHeader->setObjectName(QStringLiteral("CBHeader"));
    cbHochkomma = new QCheckBox(QStringLiteral("Alle Werte in Anführungszeichen"), this);
    cbHochkomma->setObjectName(QStringLiteral("cbHochkomma"));
    BtnSpeichern = new QPushButton(QStringLiteral("&Speichern"), this);
    BtnSpeichern->setObjectName(QStringLiteral("BtnSpeichern"));
    BtnEnde = new QPushButton(QStringLiteral("&Ende"), this);
    BtnEnde->setObjectName(QStringLiteral("BtnEnde"));
    for (QPushButton *B : {BtnSpeichern, BtnEnde})
        B->setAutoDefault(false);
    Animation = new QProgressBar(this);
    Animation->setObjectName(QStringLiteral("Animation"));
    Animation->setRange(0, 0);
    Animation->setTextVisible(false);
    Animation->hide();

    auto *Felder = new QGridLayout;
    Felder->addWidget(new QLabel(QStringLiteral("Auftragsdatum"), this), 0, 0);
    auto *Daten = new QHBoxLayout;
    Daten->addWidget(new QLabel(QStringLiteral("von:"), this));
    Daten->addWidget(EdDatumVon);
    Daten->addWidget(BtnVon);
    Daten->addSpacing(12);
    Daten->addWidget(new QLabel(QStringLiteral("bis:"), this));
    Daten->addWidget(edDatumBis);
    Daten->addWidget(BtnBis);
    Daten->addStretch(1);
    Felder->addLayout(Daten, 0, 1);
    Felder->addWidget(new QLabel(QStringLiteral("Ausgabedatei"), this), 1, 0);
    auto *Datei = new QHBoxLayout;
    Datei->addWidget(EdDatei, 1);
    Datei->addWidget(BtnDatei);
    Felder->addLayout(Datei, 1, 1);
    Felder->addWidget(new QLabel(QStringLiteral("Trennzeichen"), this), 2, 0);
    auto *Trenner = new QHBoxLayout;
    Trenner->addWidget(EdTrenner);
    Trenner->addStretch(1);
    Felder->addLayout(Trenner, 2, 1);
    Felder->addWidget(CBHeader, 3, 1);
    Felder->addWidget(cbHochkomma, 4, 1);
    auto *Knoepfe = MakeButtonPanel(this);
    auto *KnopfLayout = new QHBoxLayout(Knoepfe);
    KnopfLayout->addWidget(Animation, 1);
    KnopfLayout->addStretch();
    KnopfLayout->addWidget(BtnSpeichern);
    KnopfLayout->addWidget(BtnEnde);
    auto *Haupt = new QVBoxLayout(this);
    Haupt->addLayout(Felder);
    Haupt->addWidget(Knoepfe);

    Controller = new TEntryController(this);
    Controller->SetAbbrechenButton(BtnEnde);

    connect(BtnVon, &QToolButton::clicked, this, [this] { WaehleDatum(EdDatumVon); });
    connect(BtnBis, &QToolButton::clicked, this, [this] { WaehleDatum(edDatumBis); });
    connect(BtnDatei, &QToolButton::clicked, this, &TFExpNachLDat::BtnDateiClick);
    connect(BtnSpeichern, &QPushButton::clicked, this, &TFExpNachLDat::BtnSpeichernClick);
    connect(BtnEnde, &QPushButton::clicked, this, [this] { done(mrOk); });
    FormCreate();
}

void TFExpNachLDat::FormCreate()
{
    EdDatumVon->setText(DatumText(Heute()));
    edDatumBis->setText(DatumText(Heute()));
    EdDatei->setText(DatenVerzeichnis + QString::fromUtf8("Empfängerliste.txt"));
    EdTrenner->setText(QStringLiteral(";"));
}

void TFExpNachLDat::WaehleDatum(QLineEdit *Feld)
{
    if (!FKalend)
        FKalend = new TFKalend(nullptr); // kept for the run, as the start makes it
    QDate D = DatumAus(Feld->text());
    if (!D.isValid())
        D = Heute();
    FKalend->SetCalendarDate(D);
    if (FKalend->ShowModal() == mrOk && FKalend->Datum.isValid())
        Feld->setText(DatumText(FKalend->Datum.date()));
    const QDate Von = DatumAus(EdDatumVon->text()), Bis = DatumAus(edDatumBis->text());
    if (Von.isValid() && Bis.isValid() && Bis < Von)
        edDatumBis->setText(DatumText(Von));
}

void TFExpNachLDat::BtnDateiClick()
{
    QString Name = EdDatei->text();
    if (OpenSaveFileDlg(this, QStringLiteral("txt"), QStringLiteral("ASCII-Dateien|*.txt|Alle Dateien|*.*"),
                        QFileInfo(Name).absolutePath(), QStringLiteral("Ausgabedatei"), Name, false, false, true,
                        true, true, false))
        EdDatei->setText(Name);
}

void TFExpNachLDat::BtnSpeichernClick()
{
    Animation->show();
    QApplication::processEvents();
    TEmpfaengerlisteWahl W;
    W.Von = DatumAus(EdDatumVon->text());
    W.Bis = DatumAus(edDatumBis->text());
    W.Datei = EdDatei->text();
    W.Trenner = EdTrenner->text();
    W.MitKopf = CBHeader->isChecked();
    W.Hochkomma = cbHochkomma->isChecked();
    const TEmpfaengerliste E = SchreibeEmpfaengerliste(*DM, W);
    switch (E.Ergebnis) {
    case TEmpfaengerliste::FehlerSammeln:
        ShowMessageBox(QStringLiteral("Fehler beim Sammeln der Auftragsinformationen:\r\n") + E.Fehler, mtError, mbOK);
        break;
    case TEmpfaengerliste::Keine:
        ShowMessageBox(QStringLiteral("Keine Aufträge für dieses Lieferdatum gefunden !"), mtInformation, mbOK);
        break;
    case TEmpfaengerliste::FehlerSchreiben:
        ShowMessageBox(QStringLiteral("Fehler beim Schreiben der Auftragsinformationen:\r\n") + E.Fehler, mtError,
                       mbOK);
        break;
    case TEmpfaengerliste::Geschrieben:
        ShowMessageBox(EmpfaengerlisteMeldung(E.Zeilen), mtInformation, mbOK);
        break;
    }
    Animation->hide();
}

bool TFExpNachLDat::eventFilter(QObject *Obj, QEvent *E)
{
    // a click into a date field opens the date picker
    if ((Obj == EdDatumVon || Obj == edDatumBis) && E->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(E)->button() == Qt::LeftButton) {
        auto *Feld = static_cast<QLineEdit *>(Obj);
        QMetaObject::invokeMethod(this, [this, Feld] { WaehleDatum(Feld); }, Qt::QueuedConnection);
    }
    return QDialog::eventFilter(Obj, E);
}

bool ShowExpNachLDat()
{
    TFExpNachLDat F(QApplication::activeWindow());
    DialogSeam::DialogRecord Rec;
    Rec.kind = QStringLiteral("TFExpNachLDat");
    Rec.caption = F.windowTitle();
    Rec.buttons = {QStringLiteral("&Speichern"), QStringLiteral("&Ende")};
    DialogSeam::Exec(&F, Rec);
    return true;
}
