#include "shell/UGrundEinstellungen.h"

#include "base/Msgdlg.h"
#include "base/NV_EMail.h"
#include "data/Globals.h"
#include "data/LokaleIni.h"
#include "data/Schema.h"
#include "data/SettingsTabelle.h"
#include "data/TDM.h"
#include "data/exchange/ReplStempel.h"
#include "platform/controls/EntryController.h"
#include "platform/controls/NumField.h"
#include "platform/dialogs/DialogSeam.h"
#include "platform/ini/IniFile.h"
#include "shell/URgArtChange.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QIntValidator>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include <climits>

namespace {
const QString System = QStringLiteral("System");
constexpr int EmpfBisHoechstens = 99000;

QLineEdit *Text(QWidget *Eltern, int Laenge = 0)
{
    auto *E = new QLineEdit(Eltern);
    if (Laenge > 0)
        E->setMaxLength(Laenge);
    return E;
}

QString Herstellerangabe()
{
    TIniFile Ini(IniDateiName);
    QStringList Zeilen;
    for (const QString &Schluessel : {QStringLiteral("Name"), QStringLiteral("Telefon"), QStringLiteral("EMail"),
                                      QStringLiteral("Internet")}) {
        const QString Wert = Ini.ReadString(QStringLiteral("Hersteller"), Schluessel, QString()).trimmed();
        if (!Wert.isEmpty())
            Zeilen << Wert;
    }
    return Zeilen.join(QLatin1Char('\n'));
}
} // namespace

TFGrundEinstellungen::TFGrundEinstellungen(QWidget *Owner) : QDialog(Owner)
{
    setObjectName(QStringLiteral("FGrundEinstellungen"));
    setWindowTitle(QStringLiteral("Grundeinstellungen"));
    auto *L = new QVBoxLayout(this);
    Seiten = new QTabWidget(this);
    tbsGlobal = BaueAllgemein();
    tbsMail = BaueMail();
    Seiten->addTab(tbsGlobal, QStringLiteral("Allgemein"));
    Seiten->addTab(tbsMail, QStringLiteral("E-Mail Konfiguration"));
    L->addWidget(Seiten);
    auto *Knoepfe = new QHBoxLayout;
    BtnTestmail = new QPushButton(QStringLiteral("Testmail"), this);
    BtnAbbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    BtnBeenden = new QPushButton(QStringLiteral("Beenden"), this);
    Knoepfe->addWidget(BtnTestmail);
    Knoepfe->addStretch();
    Knoepfe->addWidget(BtnAbbrechen);
    Knoepfe->addWidget(BtnBeenden);
    L->addLayout(Knoepfe);
    Controller = new TEntryController(this);
    Controller->SetAbbrechenButton(BtnAbbrechen);

    connect(BtnAbbrechen, &QPushButton::clicked, this, &QDialog::reject);
    connect(BtnBeenden, &QPushButton::clicked, this, &TFGrundEinstellungen::BtnBeendenClick);
    connect(BtnTestmail, &QPushButton::clicked, this, &TFGrundEinstellungen::acMailExecute);
    connect(BtnAendernNr, &QPushButton::clicked, this, &TFGrundEinstellungen::BtnAendernClick);
    connect(BtnAendernName, &QPushButton::clicked, this, &TFGrundEinstellungen::BtnAendernClick);
    connect(EmpfNrVon, &TNumField::Change, this, &TFGrundEinstellungen::EmpfNrChange);
    connect(EmpfNrBis, &TNumField::Change, this, &TFGrundEinstellungen::EmpfNrChange);
    connect(CBRechArt, &QComboBox::activated, this, &TFGrundEinstellungen::CBRechArtChange);
    connect(edPassword2, &QLineEdit::editingFinished, this, [this] { edPassword2Exit(); });
    connect(Seiten, &QTabWidget::currentChanged, this, &TFGrundEinstellungen::SeitenChange);
    connect(edSMTPServer, &QLineEdit::textChanged, this,
            [this] { BtnTestmail->setEnabled(!edSMTPServer->text().isEmpty()); });
    FormCreate();
}

QWidget *TFGrundEinstellungen::BaueAllgemein()
{
    auto *S = new QWidget(this);
    auto *L = new QVBoxLayout(S);
    auto *Kopf = new QLabel(QStringLiteral("Globale Einstellungen (gelten für alle Rechner im Netzwerk)"), S);
    QFont F = Kopf->font();
    F.setBold(true);
    Kopf->setFont(F);
    L->addWidget(Kopf);
    auto *G = new QGridLayout;
    L->addLayout(G);

    // left: the station
    auto *Links = new QFormLayout;
    Edit1 = Text(S, 4);
    BtnAendernNr = new QPushButton(QStringLiteral("ändern"), S);
    BtnAendernNr->setToolTip(QStringLiteral("Stationsnummer ändern"));
    auto *Nr = new QHBoxLayout;
    Nr->addWidget(Edit1);
    Nr->addWidget(BtnAendernNr);
    Links->addRow(QStringLiteral("Stationsnummer:"), Nr);
    Edit2 = Text(S);
    BtnAendernName = new QPushButton(QStringLiteral("ändern"), S);
    BtnAendernName->setToolTip(QStringLiteral("Stationsnummer ändern"));
    auto *Name = new QHBoxLayout;
    Name->addWidget(Edit2);
    Name->addWidget(BtnAendernName);
    Links->addRow(QStringLiteral("Stationsname:"), Name);
    Edit3 = Text(S);
    Links->addRow(QStringLiteral("Stationsadresse:"), Edit3);
    Edit4 = Text(S);
    Edit5 = Text(S);
    Edit4->setMaximumWidth(80);
    auto *Ort = new QHBoxLayout;
    Ort->addWidget(Edit4);
    Ort->addWidget(Edit5);
    Links->addRow(QString(), Ort);
    EKuerz = Text(S, 3);
    Links->addRow(QStringLiteral("Stationskürzel:"), EKuerz);
    ETel = Text(S);
    Links->addRow(QStringLiteral("Telefon:"), ETel);
    EdStNr = Text(S);
    Links->addRow(QStringLiteral("Steuer-Nr."), EdStNr);
    EmpfNrVon = new TNumField(QStringLiteral("###########"), S);
    EmpfNrBis = new TNumField(QStringLiteral("###########"), S);
    EmpfNrVon->SetBereich(0, INT_MAX);
    EmpfNrBis->SetBereich(0, INT_MAX);
    EmpfNrVon->setMinimumWidth(EmpfNrVon->fontMetrics().horizontalAdvance(QStringLiteral("00000000000")) + 12);
    EmpfNrBis->setMinimumWidth(EmpfNrVon->minimumWidth());
    auto *Kreis = new QHBoxLayout;
    Kreis->addWidget(new QLabel(QStringLiteral("von:"), S));
    Kreis->addWidget(EmpfNrVon);
    Kreis->addWidget(new QLabel(QStringLiteral("bis:"), S));
    Kreis->addWidget(EmpfNrBis);
    Kreis->addWidget(new QLabel(QStringLiteral("(0 = unbegrenzt)"), S));
    Links->addRow(QStringLiteral("Nummernkreis für Empfänger"), Kreis);
    edVolGewFaktor = new TNumField(QStringLiteral("#####"), S);
    Links->addRow(QStringLiteral("Faktor für Volumengewicht"), edVolGewFaktor);
    G->addLayout(Links, 0, 0);

    // right: taxes, dunning, invoices
    auto *Rechts = new QFormLayout;
    const auto MitEinheit = [S](QWidget *Feld, const QString &Einheit) {
        auto *H = new QHBoxLayout;
        H->addWidget(Feld);
        H->addWidget(new QLabel(Einheit, S));
        return H;
    };
    EMW = new TNumField(QStringLiteral("##.#"), S);
    Rechts->addRow(QStringLiteral("Mehrwertsteuersatz"), MitEinheit(EMW, QStringLiteral("%")));
    EditKonto = Text(S, 5);
    Rechts->addRow(QStringLiteral("MwSt. Konto"), EditKonto);
    EditMSInterval = new TNumField(QStringLiteral("###"), S);
    Rechts->addRow(QStringLiteral("Intervall der Mahn-\nstufen in Tagen"), EditMSInterval);
    SpinEditMSAnzahl = new QSpinBox(S);
    SpinEditMSAnzahl->setRange(2, 3);
    Rechts->addRow(QStringLiteral("Anzahl Mahnstufen"), SpinEditMSAnzahl);
    EditMs1DM = new TNumField(QStringLiteral("###.##"), S);
    Rechts->addRow(QStringLiteral("Gebühr 1. Mahnstufe"), MitEinheit(EditMs1DM, QStringLiteral("EUR")));
    EditMSnDM = new TNumField(QStringLiteral("###.##"), S);
    Rechts->addRow(QStringLiteral("Gebühr weitere Mahnstufen"), MitEinheit(EditMSnDM, QStringLiteral("EUR")));
    NumFieldDM2Euro = new TNumField(QStringLiteral("##.######"), S);
    NumFieldEuro2DM = new TNumField(QStringLiteral("##.######"), S);
    for (TNumField *N : {NumFieldDM2Euro, NumFieldEuro2DM})
        N->setMinimumWidth(N->fontMetrics().horizontalAdvance(QStringLiteral("00,000000")) + 16);
    auto *Faktoren = new QGridLayout;
    Faktoren->addWidget(new QLabel(QStringLiteral("DM nach Euro"), S), 0, 0);
    Faktoren->addWidget(NumFieldDM2Euro, 0, 1);
    Faktoren->addWidget(new QLabel(QStringLiteral("Euro nach DM"), S), 1, 0);
    Faktoren->addWidget(NumFieldEuro2DM, 1, 1);
    Rechts->addRow(QStringLiteral("Umrechnungsfaktoren:"), Faktoren);
    EdZahlZiel = new TNumField(QStringLiteral("##"), S);
    EdZahlZiel->SetBereich(2, 60);
    Rechts->addRow(QStringLiteral("Zahlungsziel (Tage)"), EdZahlZiel);
    CBRechArt = new QComboBox(S);
    Rechts->addRow(QStringLiteral("Vorgabe Rg.-Art"), CBRechArt);
    edSkonto = new TNumField(QStringLiteral("##.#"), S);
    Rechts->addRow(QStringLiteral("Skonto:"), MitEinheit(edSkonto, QStringLiteral("%")));
    EdRgKopie = Text(S);
    Rechts->addRow(QStringLiteral("Text Rechungskopie"), EdRgKopie);
    G->addLayout(Rechts, 0, 1);
    G->setColumnStretch(0, 1);
    G->setColumnStretch(1, 1);
    L->addStretch();
    return S;
}

QWidget *TFGrundEinstellungen::BaueMail()
{
    auto *S = new QWidget(this);
    auto *L = new QFormLayout(S);
    edSMTPServer = Text(S, 100);
    L->addRow(QStringLiteral("SMTP Server"), edSMTPServer);
    edPort = Text(S, 8);
    edPort->setValidator(new QIntValidator(0, 99999999, edPort));
    L->addRow(QStringLiteral("SMTP Port"), edPort);
    edUserName = Text(S, 100);
    L->addRow(QStringLiteral("Benutzername"), edUserName);
    edPassword = Text(S, 100);
    edPassword->setEchoMode(QLineEdit::Password);
    L->addRow(QStringLiteral("Kennwort"), edPassword);
    edPassword2 = Text(S, 100);
    edPassword2->setEchoMode(QLineEdit::Password);
    L->addRow(QStringLiteral("Kennwort wiederholen"), edPassword2);
    edVonAdresse = Text(S, 100);
    L->addRow(QStringLiteral("\"von\"-Adresse"), edVonAdresse);
    edVonKlartext = Text(S, 100);
    L->addRow(QStringLiteral("\"von\" im Klartext"), edVonKlartext);
    edCC = Text(S, 100);
    edCC->setToolTip(QStringLiteral("Optional: Jede Rechnung wird als Kopie hierhin gesendet"));
    L->addRow(QStringLiteral("CC Adresse"), edCC);
    edBCC = Text(S, 100);
    edBCC->setToolTip(QStringLiteral("Optional: Jede Rechnung wird als Blindkopie hierhin gesendet"));
    L->addRow(QStringLiteral("BCC Adresse"), edBCC);
    auto *Optionen = new QGroupBox(QStringLiteral("Optionen"), S);
    auto *O = new QHBoxLayout(Optionen);
    cboxSSL = new QCheckBox(QStringLiteral("SSL"), Optionen);
    cboxFirstMail = new QCheckBox(QStringLiteral("Erste Mail schlägt fehl"), Optionen);
    O->addWidget(cboxSSL);
    O->addWidget(cboxFirstMail);
    L->addRow(Optionen);
    edPDFDir = Text(S, 100);
    L->addRow(QStringLiteral("PDF-Ordner"), edPDFDir);
    Memo1 = new QPlainTextEdit(S);
    Memo1->setPlainText(QStringLiteral("Sehr geehrte Damen und Herren,\n\nanbei erhalten Sie Ihre Rechnung als "
                                       "PDF-Datei.\n\nMit freundlichen Grüßen"));
    L->addRow(QStringLiteral("Text"), Memo1);
    connect(Memo1, &QPlainTextEdit::textChanged, this, [this] {
        // at most 2000 characters
        const QString T = Memo1->toPlainText();
        if (T.size() > 2000)
            Memo1->setPlainText(T.left(2000));
    });
    return S;
}

void TFGrundEinstellungen::FormCreate()
{
    CBRechArt->addItems({QStringLiteral("Dekade"), QStringLiteral("Monat"), QStringLiteral("Einzeln"),
                         QStringLiteral("14 Tage"), QStringLiteral("Täglich")});
    CBRechArt->setCurrentIndex(0);
    ScaleFormToScreen(this);
    if (OptSkalieren)
        setWindowState(windowState() | Qt::WindowMaximized);
    if (IsReplAussenstelle()) {
        // a branch reads the settings only
        for (QWidget *W : findChildren<QWidget *>())
            if (qobject_cast<QLineEdit *>(W) || qobject_cast<QAbstractSpinBox *>(W) || qobject_cast<QComboBox *>(W)
                || qobject_cast<QCheckBox *>(W) || qobject_cast<QPlainTextEdit *>(W))
                W->setEnabled(false);
        BtnAendernNr->setEnabled(false);
        BtnAendernName->setEnabled(false);
    }
    if (EigeneStatNr == 687)
        EdZahlZiel->SetBereich(0, 60);
    Seiten->setCurrentWidget(tbsGlobal);
    FormShow();
}

void TFGrundEinstellungen::FormShow()
{
    FLaedt = true;
    EmpfaengerDa = GrundEinstellungenDaten::EmpfaengerVorhanden();
    Edit1->setEnabled(false);
    Edit2->setEnabled(false);
    if (EKuerz->isEnabled())
        EKuerz->setFocus();
    EmpfNrVon->setReadOnly(AktMaStatus < 5);
    EmpfNrBis->setReadOnly(AktMaStatus < 5);
    FEmpfVon = qMax(0, EmpfVon);
    FEmpfBis = qMax(0, EmpfBis);
    EmpfNrVon->SetAsInteger(FEmpfVon);
    EmpfNrBis->SetAsInteger(FEmpfBis);
    LeseSetting();
    CBRechArt->setCurrentIndex(StandardRechnungsart >= 1 && StandardRechnungsart <= 5 ? StandardRechnungsart - 1 : -1);
    edSkonto->SetAsFloat(StandardSkonto);
    EdRgKopie->setText(RechnungskopieText);
    edVolGewFaktor->SetAsInteger(VolumenFaktor);
    BtnTestmail->setVisible(Seiten->currentWidget() == tbsMail);
    BtnTestmail->setEnabled(!edSMTPServer->text().isEmpty());
    FLaedt = false;
}

void TFGrundEinstellungen::LeseSetting()
{
    TGrundSetting S;
    QString Meldung;
    if (!GrundEinstellungenDaten::Lies(S, Meldung))
        ShowMessageBox(QStringLiteral("Fehler beim Lesen der Grundeinstellungen:\n") + Meldung, mtError, mbCancel, 0);
    Edit1->setText(QString::number(S.S_Nr));
    Edit2->setText(S.S_Name);
    Edit3->setText(S.S_Adr);
    Edit4->setText(S.S_PLZ);
    Edit5->setText(S.S_Ort);
    EKuerz->setText(S.S_K);
    ETel->setText(S.S_Tel);
    EMW->SetAsFloat(S.MWST);
    EditKonto->setText(S.MWSTKonto);
    EditMSInterval->SetAsInteger(S.MSInterval);
    SpinEditMSAnzahl->setValue(S.MSAnzahl);
    EditMs1DM->SetAsFloat(S.MS1DM);
    EditMSnDM->SetAsFloat(S.MSnDM);
    NumFieldDM2Euro->SetAsFloat(S.DM2EU);
    NumFieldEuro2DM->SetAsFloat(S.EU2DM);
    EdStNr->setText(SettingSteuerNr);
    EdZahlZiel->SetAsInteger(S.Art1);
    if (AktScriptNr >= 107) {
        edSMTPServer->setText(S.ServerSmtp);
        edUserName->setText(S.MailUser);
        // shown as "*" only; emptying both fields removes it
        edPassword->setText(S.MailPassword);
        edPassword2->setText(S.MailPassword);
        edVonAdresse->setText(S.MailFromAdress);
        edVonKlartext->setText(S.MailFromRealName);
        edCC->setText(S.MailCC);
        edBCC->setText(S.MailBCC);
        edPort->setText(QString::number(S.MailSmtpPort));
        cboxSSL->setChecked(S.MailOptions & 1);
        cboxFirstMail->setChecked(S.MailOptions & 2);
        edPDFDir->setText(S.PDFOrdner);
    }
    if (AktScriptNr >= 108 && !S.ServerSmtp.isEmpty())
        Memo1->setPlainText(S.PDFMailBody);
}

void TFGrundEinstellungen::EmpfNrChange()
{
    if (FLaedt)
        return;
    if (EmpfaengerDa) {
        if (EmpfNrVon->AsInteger() == FEmpfVon && EmpfNrBis->AsInteger() == FEmpfBis)
            return;
        ShowMessageBox(QStringLiteral("Sie haben bereits einen oder mehrere Empfänger erfaßt.\n"
                                      "Daher kann der Nummernkreis nicht mehr verändert werden !"),
                       mtInformation, mbOK, 0);
        FLaedt = true;
        EmpfNrVon->SetAsInteger(FEmpfVon);
        EmpfNrBis->SetAsInteger(FEmpfBis);
        FLaedt = false;
        return;
    }
    if (EmpfNrBis->AsInteger() > EmpfBisHoechstens) {
        ShowMessageBox(QStringLiteral("Der Nummernkreis darf nur bis höchstens ") + QLocale(QLocale::German).toString(EmpfBisHoechstens)
                           + QStringLiteral(" gehen !"),
                       mtInformation, mbOK, 0);
        FLaedt = true;
        EmpfNrBis->SetAsInteger(EmpfBisHoechstens);
        FLaedt = false;
    }
}

void TFGrundEinstellungen::CBRechArtChange(int Index)
{
    if (AktMaStatus >= 4 && Index >= 0)
        ShowRgArtChange(Index + 1);
}

bool TFGrundEinstellungen::edPassword2Exit()
{
    if (!edPassword->text().isEmpty() && edPassword->text() != edPassword2->text()) {
        ShowMessageBox(QStringLiteral("Das Password ist nicht korrekt eingegeben !"), mtInformation, mbOK, 0);
        return false;
    }
    return true;
}

void TFGrundEinstellungen::SeitenChange(int)
{
    const bool Mail = Seiten->currentWidget() == tbsMail;
    BtnTestmail->setVisible(Mail);
    if (Mail && AktScriptNr < 107)
        ShowMessageBox(QStringLiteral("Dieser Dialog dient nur dem Test der E-Mailfunktion.\n"
                                      "Ihre Eingaben können noch nicht dauerhaft gespeichert werden."),
                       mtInformation, mbOK, 0);
}

void TFGrundEinstellungen::BtnAendernClick()
{
    const QString Hersteller = Herstellerangabe();
    ShowMessageBox(QStringLiteral("Die Stationsnummer und der Stationsname können nur mit Zustimmung des "
                                  "Herstellers geändert werden.")
                       + (Hersteller.isEmpty() ? QString() : QStringLiteral("\n\n") + Hersteller),
                   mtInformation, mbOK, 0);
}

void TFGrundEinstellungen::acMailExecute()
{
    if (edSMTPServer->text().isEmpty())
        return;
    const bool Ok = ShowEMail(edSMTPServer->text(), edUserName->text(), edPassword->text(), edVonAdresse->text(),
                              edVonKlartext->text(), edVonAdresse->text(), edCC->text(), edBCC->text(),
                              Memo1->toPlainText(), QStringLiteral("Testmail Rechnung"), QString(), {},
                              edPort->text().toInt(), cboxSSL->isChecked());
    ShowMessageBox(Ok ? QStringLiteral("E-Mail wurde erfolgreich versandt!")
                      : QStringLiteral("Die E-Mail konnte nicht versendet werden!"),
                   mtInformation, mbOK, 0);
}

TGrundSetting TFGrundEinstellungen::FeldWerte() const
{
    TGrundSetting S;
    S.S_Nr = Edit1->text().toInt();
    S.S_Name = Edit2->text();
    S.S_Adr = Edit3->text();
    S.S_PLZ = Edit4->text();
    S.S_Ort = Edit5->text();
    S.S_K = EKuerz->text();
    S.S_Tel = ETel->text();
    S.MWST = EMW->AsFloat();
    S.MWSTKonto = EditKonto->text();
    S.MSInterval = EditMSInterval->AsInteger();
    S.MSAnzahl = SpinEditMSAnzahl->value();
    S.MS1DM = EditMs1DM->AsFloat();
    S.MSnDM = EditMSnDM->AsFloat();
    S.DM2EU = NumFieldDM2Euro->AsFloat();
    S.EU2DM = NumFieldEuro2DM->AsFloat();
    S.SteuerNr = EdStNr->text();
    S.Art1 = EdZahlZiel->AsInteger();
    S.ServerSmtp = edSMTPServer->text();
    S.MailUser = edUserName->text();
    S.MailPassword = edPassword->text();
    S.MailFromAdress = edVonAdresse->text();
    S.MailFromRealName = edVonKlartext->text();
    S.MailCC = edCC->text();
    S.MailBCC = edBCC->text();
    S.MailSmtpPort = edPort->text().toInt();
    S.MailOptions = (cboxSSL->isChecked() ? 1 : 0) | (cboxFirstMail->isChecked() ? 2 : 0);
    S.PDFOrdner = edPDFDir->text();
    S.PDFMailBody = Memo1->toPlainText();
    return S;
}

bool TFGrundEinstellungen::SchreibeSystemSchluessel()
{
    VolumenFaktor = edVolGewFaktor->AsInteger();
    EmpfVon = EmpfNrVon->AsInteger();
    EmpfBis = EmpfNrBis->AsInteger();
    StandardRechnungsart = CBRechArt->currentIndex() + 1;
    RechnungskopieText = EdRgKopie->text();
    const double Skonto = edSkonto->AsFloat();
    if (!qFuzzyCompare(1.0 + Skonto, 1.0 + StandardSkonto)
        && ShowMessageBox(QStringLiteral("Wollen Sie das Skonto für Ihren Kundenstamm aktualisieren?"), mtConfirmation,
                          mbYes | mbNo, 0)
               == mrYes) {
        QString Meldung;
        if (!GrundEinstellungenDaten::SetzeKundenSkonto(Skonto, Meldung))
            ShowMessageBox(QStringLiteral("Fehler beim Update der Kundenstammdaten:\n") + Meldung, mtError, mbCancel, 0);
    }
    StandardSkonto = Skonto;
    TIniFile Ini(IniDateiName);
    bool Ok = Ini.WriteFloat(System, QStringLiteral("Skonto"), StandardSkonto)
              && Ini.WriteInteger(System, QStringLiteral("Rechnungsart"), StandardRechnungsart)
              && Ini.WriteString(System, QStringLiteral("Rechnungskopie"), RechnungskopieText)
              && Ini.WriteInteger(System, QStringLiteral("EmpfVon"), EmpfVon)
              && Ini.WriteInteger(System, QStringLiteral("VolumenFaktor"), VolumenFaktor);
    if (EmpfBis > 0)
        Ok = Ini.WriteInteger(System, QStringLiteral("EmpfBis"), EmpfBis) && Ok;
    else {
        EmpfBis = -1;
        if (Ini.ValueExists(System, QStringLiteral("EmpfBis")))
            Ok = Ini.WriteInteger(System, QStringLiteral("EmpfBis"), EmpfBis) && Ok;
    }
    if (!Ok)
        ShowMessageBox(QStringLiteral("Die Einstellungen konnten nicht in die Datei ") + IniDateiName
                           + QStringLiteral(" geschrieben werden."),
                       mtError, mbCancel, 0);
    return Ok;
}

void TFGrundEinstellungen::BtnBeendenClick()
{
    // two different passwords are never stored, at any level
    if (!edPassword2Exit())
        return;
    // the row first: a database error keeps the window open and the file unchanged
    QString Meldung;
    if (!GrundEinstellungenDaten::Schreibe(FeldWerte(), Meldung)) {
        ShowMessageBox(QStringLiteral("Fehler beim Speichern der Grundeinstellungen:\n") + Meldung, mtError, mbCancel,
                       0);
        return;
    }
    SettingSteuerNr = EdStNr->text();
    if (AktMaStatus >= 5 && !SchreibeSystemSchluessel())
        return;
    DM->LoadSettings();
    accept();
}

bool ShowGrundEinstellungen()
{
    TFGrundEinstellungen F(QApplication::activeWindow());
    DialogSeam::DialogRecord R;
    R.kind = QStringLiteral("TFGrundEinstellungen");
    R.caption = F.windowTitle();
    return DialogSeam::Exec(&F, R) == QDialog::Accepted;
}
