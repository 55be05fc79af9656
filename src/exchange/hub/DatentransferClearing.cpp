// The clearing reports of the hub: listed by clearings.php, loaded into the
// clearing folder, unpacked with the archive password and deleted on the hub
// once the report is here; and the parcel information sync.

#include "exchange/hub/uDatentransfer.h"

#include "base/Msgdlg.h"
#include "base/NV_Div.h"
#include "data/AllgFunktionen.h"
#include "data/Globals.h"
#include "data/QovDivTexte.h"
#include "data/TDM.h"
#include "exchange/hub/TransferServer.h"
#include "platform/text/Codepage.h"
#include "platform/zip/Zip.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QProgressBar>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <climits>

namespace {

QString Wert(const QString &W)
{
    return QString::fromLatin1(ToCp1252(W).toPercentEncoding());
}

QString Tausender(qint64 Zahl)
{
    return QLocale(QLocale::German).toString(Zahl);
}

bool NurZiffern(const QString &T)
{
    static const QRegularExpression Re(QStringLiteral("^[0-9]+$"));
    return Re.match(T).hasMatch();
}

} // namespace

void TFDatentransfer::HoleClearings(const QString &Usr, const QString &Ken, const QString &Unr, const QString &Ordner)
{
    if (Automatisch && !(AutoImportFlags & 16))
        return;
    ByteTotal = 0;
    const QString Clearing = ClearingVerzeichnis();
    QDir().mkpath(Clearing);

    const QString Antwort =
        HttpGetURL(HubHost + QStringLiteral("/") + HubOrdner + QStringLiteral("/clearings.php?usr=") + Wert(Usr)
                   + QStringLiteral("&ken=") + Wert(Ken) + QStringLiteral("&unr=") + Wert(Unr) + QStringLiteral("&folder=")
                   + Wert(Ordner));
    Protokoll(QStringLiteral("Suche nach Clearings..."));
    if (Antwort.contains(QLatin1String("Login Fehler"))) {
        ShowMessageBox(QStringLiteral("Login ist fehlgeschlagen"), mtError, mbCancel);
        Abgelehnt = true;
        return;
    }
    int Fehlerhaft = 0;
    const TUpdateArr Liste = ParseHubListe(Antwort, {}, &Fehlerhaft);
    for (int i = 0; i < Fehlerhaft; ++i)
        Protokoll(QStringLiteral("Formatfehler bei Clearings !"), true);

    qint64 Bereich = 0;
    for (const TUpdateRec &R : Liste)
        Bereich += R.Groesse;
    pbStatus->setRange(0, int(qMin<qint64>(Bereich, INT_MAX)));
    pbStatus->setValue(0);
    const bool Alternativ = EigeneStatNr == 631 && cbAlternativerServer->isChecked() && !ClearingAlternativ.isEmpty();
    int Nr = 0;
    for (const TUpdateRec &R : Liste) {
        ++Nr;
        Protokoll(QStringLiteral("Lade Datei ") + QString::number(Nr) + QStringLiteral("/") + QString::number(Liste.size())
                      + QStringLiteral(": ") + R.DateiName + QStringLiteral("..."),
                  true);
        const QString Url = Alternativ ? ClearingAlternativ + R.DateiName
                                       : HubHost + QStringLiteral("/") + HubOrdner + QStringLiteral("/") + Ordner
                                             + QStringLiteral("/") + R.DateiName;
        LadeServerDatei(Url, R.DateiName, Clearing, R.Datum, false);
        const QFileInfo Info(R.DateiName);
        if (OkMark && Info.suffix().toUpper() == QLatin1String("ZIP") && EntpackeClearing(R.DateiName)) {
            const QString Bericht = Info.completeBaseName() + QStringLiteral(".QRP");
            if (QFile::exists(Clearing + Bericht))
                LoescheServerDatei(R.DateiName, Ordner, Host);
            else
                ShowMessageBox(QStringLiteral("Clearingdatei ") + Bericht + QStringLiteral(" nicht im erwarteten Verzeichnis gefunden !"),
                               mtError, mbCancel);
        }
        ByteTotal += R.Groesse;
    }
    if (Liste.isEmpty())
        Protokoll(QStringLiteral("Keine Clearings für Sie vorhanden."));
    else
        ClearingsGefunden = true;

    // archives left from an earlier run
    for (const QString &Name : QDir(Clearing).entryList(QDir::Files))
        if (Name.toUpper().endsWith(QLatin1String(".ZIP")) && IstStationsReportDatei(Name, EigeneStatNr))
            EntpackeClearing(Name);
}

bool TFDatentransfer::EntpackeClearing(const QString &Datei)
{
    const QString Clearing = ClearingVerzeichnis();
    // a work folder of its own below the temporary folder
    QTemporaryDir Arbeit(TempVerzeichnis() + QStringLiteral("clearing-XXXXXX"));
    Protokoll(QStringLiteral("Entpacke ") + Datei + QStringLiteral(" ..."));
    pbArchiv->setVisible(true);
    bool Ergebnis = false;
    {
        Zip::TZipLeser Leser;
        if (Arbeit.isValid() && Leser.Oeffnen(Clearing + Datei, ZipPasswort)) {
            QList<Zip::TEintrag> Eintraege;
            for (const Zip::TEintrag &E : Leser.Eintraege())
                if (!E.IstOrdner)
                    Eintraege << E;
            pbArchiv->setRange(0, int(Eintraege.size()));
            pbArchiv->setValue(0);
            Ergebnis = !Eintraege.isEmpty();
            for (const Zip::TEintrag &E : Eintraege) {
                QString Entpackt;
                if (!Leser.Entpacke(E, Arbeit.path(), &Entpackt)) {
                    ShowMessageBox(QStringLiteral("Fehler ") + QString::number(Leser.FehlerNr())
                                       + QStringLiteral(" beim Entpacken des Archivs !"),
                                   mtError, mbCancel);
                    Ergebnis = false;
                    continue;
                }
                const qint64 Gemessen = QFileInfo(Entpackt).size();
                const QString Ziel = Clearing + QFileInfo(Entpackt).fileName();
                QFile::remove(Ziel);
                if (!QFile::copy(Entpackt, Ziel)) {
                    ShowMessageBox(QStringLiteral("Fehler beim Entpacken der Datei: \r\n") + Datei + QStringLiteral("\r\n")
                                       + QStringLiteral("Kann Clearing-Info nicht von\r\n") + Arbeit.path()
                                       + QStringLiteral("\r\n") + QStringLiteral("nach") + QStringLiteral("\r\n") + Clearing
                                       + QStringLiteral("\r\n") + QStringLiteral("verschieben."),
                                   mtError, mbOK);
                    Ergebnis = false;
                    break;
                }
                QFile::remove(Entpackt);
                if (Gemessen != E.Groesse) {
                    ShowMessageBox(QStringLiteral("Clearing: Ungültige Dateiinformation entdeckt.\r\nErwartete Dateigröße: ")
                                       + Tausender(E.Groesse) + QStringLiteral("\r\n") + QStringLiteral("Tatsächliche Dateigröße: ")
                                       + Tausender(Gemessen) + QStringLiteral("\r\n\r\n")
                                       + QStringLiteral("Bitte starten Sie den Transfer erneut."),
                                   mtError, mbOK);
                    Ergebnis = false;
                }
                pbArchiv->setValue(pbArchiv->value() + 1);
            }
        }
    }
    QFile::remove(Clearing + Datei);
    pbArchiv->setVisible(false);
    return Ergebnis;
}

void TFDatentransfer::cbPaketInfoClick()
{
    if (!cbPaketInfo->isChecked())
        return;
    const int Antwort = ShowMessageBox(
        QStringLiteral("Mit dieser Option können Sie eine Datei vom HUB laden und fehlende\r\nPaketinformationen in Ihre "
                       "Datenbank einspielen.\r\n\r\nMöchten Sie den Import jetzt starten ?"),
        mtConfirmation, mbYes | mbNo | mbCancel, 0, mrNo);
    if (Antwort != mrYes) {
        cbPaketInfo->setChecked(false);
        return;
    }
    const QString Text = HttpGetURL(PaketInfoHost + QStringLiteral("/") + HubOrdner + QStringLiteral("/paketinfo/paketinfo")
                                    + FmtZahl4(EigeneStatNr) + QStringLiteral(".sql"));
    if (Text.isEmpty() || !Text.at(0).isDigit()) {
        ShowMessageBox(QStringLiteral("Keine Paketinfoprmationen für Sie vorhanden !"), mtInformation, mbOK);
        cbPaketInfo->setVisible(false);
        cbPaketInfo->setChecked(false);
        return;
    }
    int Neu = 0;
    try {
        for (const QString &Zeile : Text.split(QLatin1Char('\n'))) {
            const QStringList T = Zeile.trimmed().split(QLatin1Char(';'), Qt::SkipEmptyParts);
            if (T.size() < 6)
                continue;
            const QString AuftrNr = T[0].trimmed();
            QString Gewicht = T[5].trimmed();
            Gewicht.replace(QLatin1Char(','), QLatin1Char('.'));
            if (Gewicht.isEmpty())
                continue;
            // the values reach the database as numbers only
            bool Ok[5] = {};
            const int PaketNr = T[1].trimmed().toInt(&Ok[0]);
            const int Laenge = T[2].trimmed().toInt(&Ok[1]);
            const int Breite = T[3].trimmed().toInt(&Ok[2]);
            const int Hoehe = T[4].trimmed().toInt(&Ok[3]);
            const double Kg = Gewicht.toDouble(&Ok[4]);
            if (!NurZiffern(AuftrNr) || !(Ok[0] && Ok[1] && Ok[2] && Ok[3] && Ok[4]))
                continue;
            if (DM && DM->PaketInfoExistiert(AuftrNr, 1) && !DM->PaketInfoExistiert(AuftrNr, PaketNr)) {
                if (!DM->InsertPaketInfoAbgleich(AuftrNr, PaketNr, Laenge, Breite, Hoehe, Kg))
                    break;
                ++Neu;
            }
        }
        ShowMessageBox(QStringLiteral("Fertig !\r\nAktualisierte Paketinformationen: ") + Tausender(Neu), mtInformation, mbOK);
    } catch (const EDatabaseError &E) {
        ShowMessageBox(QStringLiteral("Fehler beim Abgleich PaketInfo:\r\n") + E.Message(), mtError, mbCancel);
    }
    cbPaketInfo->setChecked(false);
}
