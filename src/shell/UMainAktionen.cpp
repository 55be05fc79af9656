// The small actions of the main window: the drivers' boards, the scanning and
// automatic-import programs, the workstation and order options, the price
// information export, the VAT check, the KEP master data and the status messages.

#include "shell/UMain.h"
#include "base/Dialoge.h"
#include "base/Msgdlg.h"
#include "base/NV_Dateien.h"
#include "base/NV_Windows.h"
#include "customermodule/NichtVerfuegbar.h"
#include "data/AllgFunktionen.h"
#include "data/Globals.h"
#include "data/IniSettings.h"
#include "data/LokaleIni.h"
#include "data/TDM.h"
#include "data/exchange/asciiimport/AsciiFormat.h"
#include "exchange/hub/TransferServer.h"
#include "exchange/hub/UImportZentrale.h"
#include "exchange/hub/uDatentransfer.h"
#include "orders/UDatenabgleich.h"
#include "platform/sys/Folders.h"
#include "shipping/UKurierImport.h"
#include "shipping/UMaLiefern.h"
#include "shipping/UManifest.h"

#include <QAction>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QVariantMap>
#include <stdexcept>

namespace {

const QString CRLF = QStringLiteral("\r\n");

// The word of the order-options messages: "nicht" for an option that is off.
QString Wort(bool Wert) { return Wert ? QString() : QStringLiteral("nicht"); }

// The program file Stamm in the program folder: "<Stamm>.exe" in any case, or
// the file without extension; empty when there is none.
QString ProgrammDatei(const QString &Stamm)
{
    const QDir Ordner(Folders::NativePath(ExeVerzeichnis));
    for (const QString &Name : Ordner.entryList(QDir::Files)) {
        if (Name.compare(Stamm + QStringLiteral(".exe"), Qt::CaseInsensitive) == 0 || Name == Stamm)
            return Ordner.filePath(Name);
    }
    return {};
}

constexpr int SwShowNormal = 1;

// The orders of 2007 still carrying the old standard VAT rate.
const QString MwStBedingung =
    QStringLiteral(" WHERE MWSatz = :Alt  AND   AuftrDat >= :Ab  AND   Rech_Gedruckt = :Gedruckt");
QVariantMap MwStWerte()
{
    return {{QStringLiteral("Alt"), 16},
            {QStringLiteral("Ab"), QDateTime(QDate(2007, 1, 1), QTime(0, 0))},
            {QStringLiteral("Gedruckt"), 0}};
}

} // namespace

// ---------------------------------------------------------------- the drivers' boards

void TFMain::BitBtnAufMani1Click()
{
    if (AktMaStatus <= 1) {
        ErrorBox("Dieser Programmteil ist nur für Disponenten!");
        return;
    }
    if (!FahrerVorhanden()) {
        ErrorBox("Es sind keine Fahrer vorhanden!");
        return;
    }
    ShowMaLiefern();
}

void TFMain::BitBtnaufMani2Click()
{
    if (AktMaStatus < 2) {
        ShowFehler(QStringLiteral("Dieser Programmteil ist nur für Disponenten!"));
        return;
    }
    // the drivers stay loaded while the board is open
    TQuery &Q = DM->Mitarbeiter;
    struct Schliesse {
        TQuery &Q;
        ~Schliesse() { Q.Close(); }
    } Danach{Q};
    bool Da = false;
    if (DM->ExecSQL("Select * From Mitarbei Where MAStellung = 2", "Fehler beim Lesen der Fahrer:", &Q, true))
        Da = !Q.IsEmpty();
    if (!Da) {
        Q.Close();
        ShowFehler(QStringLiteral("Es sind keine Fahrer vorhanden!"));
        return;
    }
    if (!CheckManifestVortag())
        return;
    if (!FManifest)
        FManifest = new TFManifest(nullptr);
    FManifest->ShowModal();
}

// ---------------------------------------------------------------- the scanning program

void TFMain::BitBtnAufScanClick()
{
    const QString Programm = ProgrammDatei(QStringLiteral("HalvixDemo"));
    if (Programm.isEmpty()) {
        ShowFehler(QStringLiteral("Diese Funktion ist nur mit dem externen Halvix verwendbar!"));
        return;
    }
    DM->CloseQuerys();
    DM->CloseTables();
    ExecuteProgramm(Programm, QString(), Folders::NativePath(ExeVerzeichnis), SwShowNormal, true);
    DM->OpenTables();
}

// ---------------------------------------------------------------- printer access

void TFMain::meDruckerStatusanzeigenClick()
{
    ShowMessageBox(QStringLiteral("Der direkte Zugriff auf die Drucker ist") + CRLF
                       + (OptStandardAendern ? QStringLiteral("aktiv") : QStringLiteral("nicht aktiv")),
                   mtInformation, mbOK, 0);
}

void TFMain::meDirektenZugrifferlaubenClick()
{
    const QString Was = OptStandardAendern ? QStringLiteral("deaktivieren") : QStringLiteral("aktivieren");
    if (ShowMessageBox(QStringLiteral("Möchten Sie den direkten Zugriff auf die Drucker jetzt ") + Was
                           + QStringLiteral(" ?"),
                       mtConfirmation, mbYes | mbNo, 0)
        != mrYes)
        return;
    const bool Neu = !OptStandardAendern;
    SetDirektZugriffMenu(Neu);
    WriteStandardAendern(Neu);
}

void TFMain::SetDirektZugriffMenu(bool Wert) { SetHaken(QStringLiteral("meDirektenZugrifferlauben"), Wert); }

void TFMain::SetHaken(const QString &Name, bool Wert)
{
    if (QAction *A = Item(Name))
        A->setChecked(Wert);
}

// ---------------------------------------------------------------- order options

void TFMain::meAutoLabelClick()
{
    SetAutoLabel(!OptAutoLabel);
    SetAutoScan1(OptAutoLabel);
    ShowAuftragsoptionen();
}

void TFMain::meAutoScan1Click()
{
    SetAutoScan1(!OptAutoScan1);
    SetAutoLabel(OptAutoScan1);
    ShowAuftragsoptionen();
}

void TFMain::meAutoScan2Click()
{
    SetAutoScan2(!OptAutoScan2);
    ShowAuftragsoptionen();
}

void TFMain::meKundenNrClick()
{
    SetKundenNrAbfrage(!OptKundennummer);
    ShowMessageBox(QStringLiteral("Auftragsoptionen:") + CRLF + QStringLiteral("Kundennummer wird ")
                       + Wort(OptKundennummer) + QStringLiteral(" erfragt."),
                   mtInformation, mbOK, 0);
}

void TFMain::SetAutoLabel(bool Wert)
{
    if (Wert != OptAutoLabel) {
        OptAutoLabel = Wert;
        WriteIniBools(QStringLiteral("Auftrag"), {QStringLiteral("AutoLabel")}, {OptAutoLabel});
    }
    SetHaken(QStringLiteral("meAutoLabel"), OptAutoLabel);
}

void TFMain::SetAutoScan1(bool Wert)
{
    if (Wert != OptAutoScan1) {
        OptAutoScan1 = Wert;
        // scan 2 needs scan 1
        if (!Wert && OptAutoScan2) {
            MessageBeepAusruf();
            SetAutoScan2(false);
        }
        WriteIniBools(QStringLiteral("Auftrag"), {QStringLiteral("AutoScan1")}, {OptAutoScan1});
    }
    SetHaken(QStringLiteral("meAutoScan1"), OptAutoScan1);
}

void TFMain::SetAutoScan2(bool Wert)
{
    if (Wert != OptAutoScan2) {
        OptAutoScan2 = Wert;
        WriteIniBools(QStringLiteral("Auftrag"), {QStringLiteral("AutoScan2")}, {OptAutoScan2});
    }
    SetHaken(QStringLiteral("meAutoScan2"), OptAutoScan2);
}

void TFMain::SetKundenNrAbfrage(bool Wert)
{
    if (Wert != OptKundennummer) {
        OptKundennummer = Wert;
        WriteIniBools(QStringLiteral("Auftrag"), {QStringLiteral("Kundennummer")}, {OptKundennummer});
    }
    SetHaken(QStringLiteral("meKundenNr"), OptKundennummer);
}

void TFMain::ShowAuftragsoptionen()
{
    QString Text = QStringLiteral("Auftragsoptionen:") + CRLF + QStringLiteral("Label wird ") + Wort(OptAutoLabel)
                   + QStringLiteral(" gedruckt,") + CRLF + QStringLiteral("Scan 1 wird ") + Wort(OptAutoScan1)
                   + QStringLiteral(" erstellt");
    if (OptAutoScan2)
        Text += CRLF + QStringLiteral("Scan 2 wird erstellt");
    ShowMessageBox(Text + QStringLiteral("."), mtInformation, mbOK, 0);
}

// ---------------------------------------------------------------- price information

void TFMain::mePreisinfosexportierenClick()
{
    QString Datei = QStringLiteral("PreisInfo      .txt");
    if (!OpenSaveFileDlg(this, QStringLiteral("txt"), QStringLiteral("Textdateien|*.txt|Alle Dateien|*.*"),
                         DatenVerzeichnis, QStringLiteral("Export Preisinfos"), Datei, false, false, true, false,
                         false, false))
        return;
    if (DM->ExportPreisTab(Datei))
        ShowMessageBox(QStringLiteral("Die Preisinfos wurden exportiert."), mtInformation, mbOK, 0);
    else
        ShowMessageBox(QStringLiteral("Der Export schlug leider fehl :-("), mtInformation, mbOK, 0);
}

// ---------------------------------------------------------------- order comparison

void TFMain::meAuftraegeabgleichenClick()
{
    if (!OptVorgangDiff)
        return;
    if (ImportDateienVorhanden(32)) {
        // only Yes prepares the data; the comparison window opens in any case
        if (ShowMessageBox(QStringLiteral("Es sind noch Empfängerdaten vorhanden.") + CRLF
                               + QStringLiteral("Sollen diese Daten jetzt für den Abgleich vorbereitet werden`?"),
                           mtConfirmation, mbYes | mbNo | mbCancel, 0)
            == mrYes)
            ShowImportZentrale(32, QStringLiteral("Empfängerdaten zum Abgleich"), false);
    }
    ShowDatenabgleich(true);
}

// ---------------------------------------------------------------- ASCII order import by hand

void TFMain::Import1Click()
{
    if (FImportOrdner.isEmpty()) {
        LoadAsciiFormat();
        const QString Name = GetAsciiDateiName().trimmed();
        if (!Name.isEmpty()) {
            FImportDatei = Folders::NativePath(Name);
            FImportOrdner = QFileInfo(FImportDatei).absolutePath();
        }
    }
    QString Datei = FImportDatei;
    if (!OpenSaveFileDlg(this, QString(), QStringLiteral("Text-Dateien|*.txt|CSV-Dateien|*.csv|Alle Dateien|*.*"),
                         FImportOrdner, QString(), Datei, true, true, true, true, false, false))
        return;
    FImportDatei = Datei;
    if (ShowMessageBox(QStringLiteral("Die Datei ") + Datei + CRLF
                           + QStringLiteral("wird nun importiert und anschließend gelöscht.") + CRLF + CRLF
                           + QStringLiteral("Möchten Sie den Import nun starten ?"),
                       mtConfirmation, mbYes | mbNo | mbCancel, 0)
        != mrYes)
        return;
    const QFileInfo Info(Datei);
    KdImportVorgangTxt(AddBackslash(Info.absolutePath()), Info.fileName(), true);
}

// ---------------------------------------------------------------- KEP master data

void TFMain::meKEPStammdateneinspielenClick() { KepStammdatenEinspielen(); }

// ---------------------------------------------------------------- VAT rate of 2007

void TFMain::meMWSTSatzpruefenClick()
{
    TQuery &Q = DM->TmpQuery;
    if (!DM->ExecSQL(QStringLiteral("SELECT COUNT(*) AS Res  FROM Vorgang ") + MwStBedingung,
                     QStringLiteral("Suche alte MwSt-Sätze"), &Q, true, MwStWerte()))
        return;
    const int Anzahl = Q.FieldByName("Res").AsInteger();
    Q.Close();
    if (Anzahl < 1) {
        ShowMessageBox(QStringLiteral("Glückwunsch !") + CRLF + QStringLiteral("Alle Aufträge wurden perfekt erfasst !")
                           + CRLF + QStringLiteral("Möge der Rest des Jahres 2007 ebenso perfekt verlaufen :-)"),
                       mtInformation, mbOK, 0);
        return;
    }
    // "n" completes "wurde" to the plural
    const QString Anzahltext = Anzahl == 1 ? QStringLiteral(" ein Auftrag")
                                           : QStringLiteral("n ") + QLocale().toString(Anzahl)
                                                 + QStringLiteral(" Aufträge");
    if (ShowMessageBox(QStringLiteral("Für 2007 wurde") + Anzahltext
                           + QStringLiteral(" mit dem alten Steuersatz gefunden !") + CRLF
                           + QStringLiteral("Soll ich den MwSt-Satz nun auf 19 % ändern ?"),
                       mtConfirmation, mbYes | mbNo | mbCancel, 0)
        != mrYes)
        return;
    QVariantMap Werte = MwStWerte();
    Werte.insert(QStringLiteral("Neu"), 19);
    if (DM->ExecSQL(QStringLiteral("UPDATE Vorgang  SET MWSatz = :Neu ") + MwStBedingung,
                    QStringLiteral("Update Vorgang"), &Q, false, Werte))
        ShowMessageBox(QStringLiteral("MwSt-Satz erfolgreich geändert !"), mtInformation, mbOK, 0);
    else
        ShowMessageBox(QStringLiteral("MwSt-Satz konnte nicht erfolgreich geändert werden !"), mtInformation, mbOK,
                       0);
}

// ---------------------------------------------------------------- status messages and configuration

void TFMain::meFTPStatusClick()
{
    QString Text = QStringLiteral("Aktueller FTP-Status: ");
    if (HubModus == 1)
        Text += QStringLiteral("Offline (") + HubOrdner + QStringLiteral(")");
    else if (HubModus == 2)
        Text += QStringLiteral("Debug-Modus (") + HubOrdner + QStringLiteral(")");
    else
        Text += QStringLiteral("Online");
    ShowMessageBox(Text, mtInformation, mbOK, 0);
}

void TFMain::ODBCKonfiguration1Click()
{
    if (!RunControlPanel(QStringLiteral("ODBCCP32.CPL")))
        ShowFehler(QStringLiteral("Die ODBC-Konfiguration konnte nicht gestartet werden!"));
}

void TFMain::BDEKonfiguration1Click()
{
    if (!RunControlPanel(QStringLiteral("BDEADMIN.CPL")))
        ShowFehler(QStringLiteral("Die BDE-Konfiguration konnte nicht gestartet werden!"));
}

// ---------------------------------------------------------------- the automatic-import program

void TFMain::sbtnAutoImportClick()
{
    try {
        ReadAutoImportSettings();
        const bool DieserPC = IstAutoImportPC();
        if (!DieserPC && !AutoImportPC.isEmpty()) {
            ShowAutoImportHinweis(QStringLiteral("Dieser PC ist nicht für den automtischen Import eingetragen !"));
        } else if (DieserPC && AutoImportStationIntervall > 0 && AutoImportFlags != 0) {
            QString Programm = ProgrammDatei(QStringLiteral("TWAutoImportDemo"));
            if (Programm.isEmpty()
                || !ExecuteProgramm(Programm, QString(), Folders::NativePath(ExeVerzeichnis), SwShowNormal, false))
                throw std::runtime_error("Importmodul TWAutoImportDemo nicht gefunden!");
        } else {
            ShowAutoImportHinweis(QStringLiteral("Sie müssen erst den automatischen Import konfigurieren"));
        }
    } catch (const std::exception &E) {
        ShowMessageBox(QStringLiteral("Fehler beim Start des automatischen Importmoduls:") + CRLF
                           + QString::fromUtf8(E.what()),
                       mtError, mbCancel, 0);
    }
}

void TFMain::ShowAutoImportHinweis(const QString &Text)
{
    ShowMessageBox(Text + CRLF + QStringLiteral("Dies konnen Sie im Modul Datentransfer (Menü Datentransfer | Internet)")
                       + CRLF + QStringLiteral("auf der Seite 'Automatischer Import' ändern."),
                   mtInformation, mbOK, 0);
}

// ---------------------------------------------------------------- basic configuration from an archive

void TFMain::Grundkonfigurationsuchen1Click()
{
    QString Datei;
    if (!OpenSaveFileDlg(this, QString(), QStringLiteral("Konfigurationsarchive|*.zip|Alle Dateien|*.*"),
                         DatenVerzeichnis, QString(), Datei, true, true, true, false, false, false))
        return;
    if (FromServerDir.trimmed().isEmpty())
        return;
    const QFileInfo Info(Datei);
    QString Ziel = Folders::NativePath(FromServerDir);
    if (Info.suffix().compare(QStringLiteral("zip"), Qt::CaseInsensitive) != 0)
        Ziel = QDir(Ziel).filePath(QStringLiteral("Update"));
    if (QFile::rename(Info.absoluteFilePath(), QDir(Ziel).filePath(Info.fileName())))
        RunDatentransfer(true, true, false);
}
