#include "data/UStatNr_Update.h"

#include "base/Msgdlg.h"
#include "data/AllgFunktionen.h"
#include "data/Globals.h"
#include "data/SqlRun.h"
#include "data/StatNrUpdate.h"
#include "data/TDM.h"
#include "platform/dialogs/DialogSeam.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QVBoxLayout>

TFStatNr_Update::TFStatNr_Update(QWidget *Owner) : QDialog(Owner)
{
    setObjectName(QStringLiteral("FStatNr_Update"));
    setWindowTitle(QStringLiteral("Stationsnummern-Update"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    cbStatnr = new QComboBox(this);
    cbStatnr->setObjectName(QStringLiteral("cbStatnr"));
    cbStatnr->setEditable(false);
    edAltNr = new QLineEdit(this);
    edAltNr->setObjectName(QStringLiteral("edAltNr"));
    edAltNr->setMaxLength(4);
    edAltNr->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edAltNr));
    edAltNr->installEventFilter(this);
    btnStart = new QPushButton(QStringLiteral("Start"), this);
    btnStart->setObjectName(QStringLiteral("btnStart"));
    btnEnde = new QPushButton(QStringLiteral("&Ende"), this);
    btnEnde->setObjectName(QStringLiteral("btnEnde"));
    btnAbbruch = new QPushButton(QStringLiteral("Abbruch"), this);
    btnAbbruch->setObjectName(QStringLiteral("btnAbbruch"));
    for (QPushButton *B : {btnStart, btnEnde, btnAbbruch})
        B->setAutoDefault(false);
    meStatus = new QPlainTextEdit(this);
    meStatus->setObjectName(QStringLiteral("meStatus"));
    meStatus->setReadOnly(true);
    meStatus->setMinimumSize(460, 260);

    auto *Panel = new QGridLayout;
    Panel->addWidget(new QLabel(QStringLiteral("Neue Stationsnummer:"), this), 0, 0);
    Panel->addWidget(cbStatnr, 0, 1);
    Panel->addWidget(new QLabel(QStringLiteral("Alte Stationsnummer:"), this), 1, 0);
    Panel->addWidget(edAltNr, 1, 1);
    Panel->setColumnStretch(2, 1);
    auto *Knopfreihe = new QVBoxLayout;
    Knopfreihe->addWidget(btnStart);
    Knopfreihe->addWidget(btnAbbruch);
    Knopfreihe->addWidget(btnEnde);
    auto *Oben = new QHBoxLayout;
    Oben->addLayout(Panel, 1);
    Oben->addLayout(Knopfreihe);
    auto *Haupt = new QVBoxLayout(this);
    Haupt->addLayout(Oben);
    Haupt->addWidget(meStatus, 1);

    connect(btnStart, &QPushButton::clicked, this, &TFStatNr_Update::BitBtn2Click);
    connect(btnAbbruch, &QPushButton::clicked, this, &TFStatNr_Update::btnAbbruchClick);
    connect(btnEnde, &QPushButton::clicked, this, &TFStatNr_Update::btnCloseClick);
    FormCreate();
}

void TFStatNr_Update::FormCreate()
{
    Knoepfe(false);
    edAltNr->clear();
    cbStatnr->clear();
    meStatus->clear();
    try {
        SqlRun::OeffneRoh(DM->TmpQuery, QStringLiteral("Select Statnr from station WHERE StatNr > 0 order by statnr"));
        for (; !DM->TmpQuery.Eof(); DM->TmpQuery.Next())
            cbStatnr->addItem(FmtZahl4(DM->TmpQuery.Fields(0).AsInteger()));
        DM->TmpQuery.Close();
    } catch (const EDatabaseError &) {
        DM->TmpQuery.Close();
        Zeile(QStringLiteral("Fehler: Stationsdatei kann nicht geöffnet werden."), false);
    }
    if (cbStatnr->count() > 0)
        cbStatnr->setCurrentIndex(0);
}

bool TFStatNr_Update::eventFilter(QObject *Obj, QEvent *Ev)
{
    // only the digits are typed into the old number; every other character is swallowed
    if (Obj == edAltNr && Ev->type() == QEvent::KeyPress) {
        const QString Text = static_cast<QKeyEvent *>(Ev)->text();
        if (!Text.isEmpty() && !(Text.size() == 1 && Text[0] >= u'0' && Text[0] <= u'9'))
            return true;
    }
    return QDialog::eventFilter(Obj, Ev);
}

void TFStatNr_Update::Knoepfe(bool Laeuft)
{
    FLaeuft = Laeuft;
    btnEnde->setEnabled(!Laeuft);
    btnStart->setEnabled(!Laeuft);
    btnAbbruch->setEnabled(Laeuft);
}

void TFStatNr_Update::Zeile(const QString &Text, bool Rollen)
{
    meStatus->appendPlainText(Text);
    if (Rollen)
        meStatus->verticalScrollBar()->setValue(meStatus->verticalScrollBar()->maximum());
}

void TFStatNr_Update::BitBtn2Click()
{
    if (!IstStation7Oder13Oder42())
        return;
    if (edAltNr->text().isEmpty()) {
        StandardMessageDlg(QStringLiteral("Bitte eine Stationsnummer eingeben"), mtCustom, mbOK);
        edAltNr->setFocus();
        return;
    }
    const QString Depotfehler = QString::fromUtf8("Sie müssen erst eine gültige Depotnummer eingeben !");
    FNeuNr = cbStatnr->currentText().toInt();
    if (FNeuNr == 0) {
        ShowMessageBox(Depotfehler, mtError, mbCancel, 0);
        return;
    }
    FAltNr = edAltNr->text().toInt();
    if (FAltNr == 0) {
        ShowMessageBox(Depotfehler, mtError, mbCancel, 0);
        return;
    }
    FNeuText = FmtZahl4(FNeuNr);
    FAltText = FmtZahl4(FAltNr);
    if (ShowMessageBox(QString::fromUtf8("Bevor Sie die Nummer Ihres Depots ändern können,\r\n"
                                         "*müssen* Sie eine aktuelle Datensicherung erstellt haben.\r\n"
                                         "Bedenken Sie, dass bei einem Fehler während der Umstellung \r\n"
                                         "die Datenbank in einem unvorhersehbaren und irreparablen Zustand\r\n"
                                         "geraten kann, bei dem nur das Einspielen des Backups hilft !\r\n\r\n"
                                         "Alle anderen Arbeitsplätze müssen Trambel und Halvix beendet haben.\r\n\r\n"
                                         "Treffen diese Voraussetzungen alle zu ?"),
                       mtConfirmation, mbYes | mbNo | mbCancel, 0) != mrYes)
        return;
    if (ShowMessageBox(QString::fromUtf8("Ihr Depot wird nun unwiderruflich von der Nummer\r\n") + FAltText +
                           QString::fromUtf8("\r\nauf die neue Nummer\r\n") + FNeuText +
                           QString::fromUtf8("\r\numgestellt.\r\n\r\nÄnderung starten ?"),
                       mtConfirmation, mbYes | mbNo | mbCancel, 0) != mrYes)
        return;

    Knoepfe(true);
    FAbbruch = false;
    TStatNrRueckrufe R;
    R.Memo = [this](const QString &Text, bool Rollen) { Zeile(Text, Rollen); };
    R.Nachrichten = [] { QApplication::processEvents(); };
    R.Abgebrochen = [this] { return FAbbruch; };
    R.EinzelnUeberarbeiten = [] {
        return ShowMessageBox(QStringLiteral("Sollen die Aufträge einzeln überarbeitet werden ?"), mtConfirmation,
                              mbYes | mbNo, 0) == mrYes;
    };
    const TStatNrErgebnis Ergebnis = StatNrUmstellen(*DM, FAltNr, FNeuNr, R);
    Knoepfe(false);
    if (Ergebnis == TStatNrErgebnis::Fertig)
        ShowMessageBox(QStringLiteral("Nun sollten Sie das Programm beenden und \r\n"
                                      "die neue Konfigurationsdatei in den vorgesehenen Ordner kopieren."),
                       mtInformation, mbOK, 0);
    else
        ShowMessageBox(QString::fromUtf8("Die Datenbank wurde nicht verändert."), mtInformation, mbOK, 0);
}

void TFStatNr_Update::btnAbbruchClick() { FAbbruch = true; }

void TFStatNr_Update::btnCloseClick()
{
    if (!FLaeuft)
        done(mrOk);
}

void TFStatNr_Update::closeEvent(QCloseEvent *Ev)
{
    // the window stays while the run goes on
    if (FLaeuft)
        Ev->ignore();
    else
        QDialog::closeEvent(Ev);
}

void TFStatNr_Update::reject()
{
    if (!FLaeuft)
        QDialog::reject();
}

bool ShowStatNrUpdate()
{
    TFStatNr_Update F(QApplication::activeWindow());
    DialogSeam::DialogRecord Rec;
    Rec.kind = QStringLiteral("TFStatNr_Update");
    Rec.caption = F.windowTitle();
    Rec.buttons = {QStringLiteral("Start"), QStringLiteral("&Ende"), QStringLiteral("Abbruch")};
    DialogSeam::Exec(&F, Rec);
    return true;
}
