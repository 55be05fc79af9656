// The import and the FTP transfer of the replication window.
#include "exchange/replication/UReplImpExp.h"

#include "base/Dialoge.h"
#include "base/Msgdlg.h"
#include "base/NV_Dateien.h"
#include "base/NV_Datum.h"
#include "data/Globals.h"
#include "data/TDM.h"
#include "data/exchange/ReplStempel.h"
#include "exchange/hub/TransferServer.h"
#include "exchange/replication/RepReplImpExp.h"
#include "data/exchange/replication/ReplFehler.h"
#include "data/exchange/replication/ReplLaufDaten.h"
#include "exchange/replication/UUnzipper.h"
#include "platform/net/Curl.h"
#include "platform/text/Codepage.h"
#include "platform/zip/Zip.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QTime>

namespace {

QString MitTrenner(const QString &Pfad)
{
    return Pfad.endsWith(QLatin1Char('/')) ? Pfad : Pfad + QLatin1Char('/');
}

QString ImportOrdner(int Art)
{
    return MitTrenner(Art == 2 ? CallCenterImportPfad : ReplImportPfad);
}

QString ExportOrdner(int Art)
{
    return MitTrenner(Art == 2 ? CallCenterExportPfad : ReplExportPfad);
}

void NurEigentuemer(const QString &Datei)
{
    QFile::setPermissions(Datei, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// A name from a server listing: a plain file name only.
bool SichererName(const QString &Name)
{
    return !Name.isEmpty() && !Name.contains(QLatin1Char('/')) && !Name.contains(QLatin1Char('\\'))
        && !Name.contains(QLatin1String(".."));
}

QStringList ZipDateien(const QString &Ordner)
{
    QDir D(Ordner);
    QStringList L = D.entryList({QStringLiteral("*.ZIP"), QStringLiteral("*.zip")}, QDir::Files, QDir::Name);
    L.removeDuplicates();
    return L;
}

QString DownloadOrdner()
{
    return MitTrenner(ReplPfad) + QStringLiteral("%1").arg(EigeneStatNr, 4, 10, QLatin1Char('0'));
}

} // namespace

int TFReplImpExp::ReplZielAusName(const QString &Name)
{
    const QString Datei = QFileInfo(Name).fileName();
    if (Datei.size() <= 16)
        return -1;
    const int i = Datei.indexOf(QLatin1Char('-'));
    if (i < 0)
        return -1;
    bool Ok = false;
    const int n = Datei.mid(i + 1, 2).toInt(&Ok);
    return Ok ? n : -1;
}

QString TFReplImpExp::ReplPartnerOrdner()
{
    if (EigeneStatNr == 7)
        return QStringLiteral("0013");
    if (EigeneStatNr == 13)
        return QStringLiteral("0007");
    return QString();
}

QString TFReplImpExp::ReplArchivName(const QString &Ordner, int Ziel)
{
    const QString Basis = MitTrenner(Ordner) + Jetzt().toString(QStringLiteral("yyyyMMddhhmmss"))
                        + QStringLiteral("-%1").arg(Ziel, 2, 10, QLatin1Char('0'));
    // two targets packed within one second get names of their own
    QString Name = Basis;
    for (int n = 2; QFile::exists(Name + QStringLiteral(".TXT")) || QFile::exists(Name + QStringLiteral(".ZIP")); ++n)
        Name = Basis + QStringLiteral("_%1").arg(n);
    return Name;
}

// ---- FTP ----

bool TFReplImpExp::VerbindeReplFtp()
{
    if (FFtp && FFtp->Verbunden())
        return true;
    Net::TFtpZugang Z;
    const QString Host = FtpHost.isEmpty() ? HostTeil(HubHost) : FtpHost;
    const int Doppel = Host.lastIndexOf(QLatin1Char(':'));
    if (Doppel > 0) {
        Z.Host = Host.left(Doppel);
        Z.Port = Host.mid(Doppel + 1).toInt();
    } else {
        Z.Host = Host;
    }
    Z.User = ReplUser;
    Z.Passwort = ReplKennwort;
    Z.TimeoutMs = 20000;
    Z.Passiv = true;
    Z.Binaer = true;
    Z.Fortschritt = [this](qint64 Bytes, qint64) {
        AppProcessMessages();
        PBTabelle->setValue(int(qMin<qint64>(Bytes, PBTabelle->maximum())));
        return FLaeuft;
    };
    FFtp = std::make_unique<Net::TFtpSitzung>(Z);
    const Net::TErgebnis E = FFtp->Verbinden();
    Meldung(E.Ok ? QStringLiteral("FTP-Verbindung hergestellt !") : QStringLiteral("FTP-Verbindung gescheitert !"));
    return E.Ok;
}

void TFReplImpExp::TrenneReplFtp()
{
    if (FFtp)
        FFtp->Trennen();
}

bool TFReplImpExp::HoleReplDateien()
{
    FListing.clear();
    if (!VerbindeReplFtp())
        return false;
    Meldung(QStringLiteral("Suche vorhandene Dateien..."));
    QList<Net::TFtpEintrag> Eintraege;
    const Net::TErgebnis L = FFtp->Liste(DownloadOrdner(), Eintraege);
    if (L.Ok)
        for (const Net::TFtpEintrag &E : Eintraege)
            if (!E.IstOrdner)
                FListing << E.Name;
    QStringList Namen;
    for (const QString &N : FListing)
        if (N.size() > 2)
            Namen << N;
    bool Ok = true;
    if (Namen.isEmpty()) {
        Meldung(QStringLiteral("Keine Dateien zum Download vorhanden !"));
    } else {
        Meldung(QString::number(Namen.size()) + QStringLiteral(" Datei(en) gefunden."));
        for (const QString &N : Namen) {
            if (!SichererName(N)) {
                Meldung(QStringLiteral("Ungültiger Dateiname auf dem Server: ") + N);
                continue;
            }
            Meldung(QStringLiteral("Übertrage ") + N + QStringLiteral("..."));
            const QString Ziel = MitTrenner(ReplImportPfad);
            QDir().mkpath(Ziel);
            const Net::TErgebnis G = FFtp->Get(DownloadOrdner(), N, Ziel + N);
            if (!G.Ok) {
                Meldung(QStringLiteral("FTP: ") + G.Fehler);
                Ok = false;
                break;
            }
            NurEigentuemer(Ziel + N);
            FFtp->Loeschen(DownloadOrdner(), N);
        }
    }
    FListing.clear();
    return Ok;
}

// ---- import ----

bool TFReplImpExp::SammleReplArchive(const QString &Ordner, int Art)
{
    const QString Alt = laTabelle->text();
    laTabelle->setText(QStringLiteral("Suche ZIP-Dateien..."));
    const QStringList Archive = ZipDateien(Ordner);
    bool Ok = true;
    if (!Archive.isEmpty()) {
        const QString Transfer = Ordner + (Art == 1 ? QStringLiteral("RepTrans.Txt") : QStringLiteral("CCTrans.Txt"));
        QFile T(Transfer);
        if (!T.open(QIODevice::WriteOnly | QIODevice::Append)) {
            Meldung(QStringLiteral("Kann Zip's nicht kopieren !"));
            laTabelle->setText(Alt);
            return false;
        }
        NurEigentuemer(Transfer);
        for (const QString &A : Archive) {
            if (!UnzipArchiv(Ordner + A, Ordner, GetTempPfad(), true, QStringLiteral("*.*"), ZipPasswort))
                continue;
            const QString Txt = Ordner + QFileInfo(A).completeBaseName() + QStringLiteral(".TXT");
            QFile F(Txt);
            if (!F.open(QIODevice::ReadOnly)) {
                Meldung(QStringLiteral("Fehler beim Lesen der entzippten Datei !"));
                Ok = false;
                continue;
            }
            QByteArray Daten = F.readAll();
            F.close();
            if (!Daten.isEmpty() && !Daten.endsWith('\n'))
                Daten += "\r\n";
            T.write(Daten);
            if (!QFile::remove(Txt))
                Meldung(QStringLiteral("Import-Datei (TXT) konnte nicht gelöscht werden !"));
            if (!QFile::remove(Ordner + A))
                Meldung(QStringLiteral("Import-Archiv (ZIP) konnte nicht gelöscht werden !"));
        }
        T.close();
    }
    laTabelle->setText(Alt);
    return Ok;
}

void TFReplImpExp::SichereFehlerDatei(const QString &Datei, int Fehler, int Ziel)
{
    const QString Verz = MitTrenner(ReplImportPfad) + QStringLiteral("Fehler/");
    const QDateTime Moment = Jetzt();
    const QString Neu = Verz + QStringLiteral("%1").arg(Ziel < 0 ? 0 : Ziel, 4, 10, QLatin1Char('0'))
                      + Moment.toString(QStringLiteral("_yyyyMMdd_hhmmss_")) + QFileInfo(Datei).fileName();
    QString Text = QStringLiteral("Achtung: \r\n") + QString::number(Fehler)
                 + QStringLiteral(" Datenfehler beim Import festgestellt.\r\nDie Datei ");
    QFile::remove(Neu);
    if (QDir().mkpath(Verz) && QFile::copy(Datei, Neu)) {
        NurEigentuemer(Neu);
        Text += QStringLiteral("wurde unter dem Namen \r\n") + Neu + QStringLiteral("\r\ngesichert");
    } else {
        Text += QStringLiteral("konnte nicht gesichert werden (Fehler %1)").arg(errno);
    }
    ShowMessageBox(Text, mtError, mbOK);
}

void TFReplImpExp::Importiere()
{
    Meldung(QStringLiteral("Import gestartet um : ") + Jetzt().time().toString(QStringLiteral("hh:mm:ss")));
    if (FPartner)
        HoleReplDateien();
    TrenneReplFtp();
    bool Vorhanden = ReplImportDateienVorhanden();
    // a transfer file left by an earlier run waits as well
    for (const ReplDateiRec &R : FZiele)
        if (QFile::exists(ImportOrdner(R.Art) + (R.Art == 2 ? QStringLiteral("CCTrans.Txt") : QStringLiteral("RepTrans.Txt"))))
            Vorhanden = true;
    if (!Vorhanden) {
        ShowMessageBox(QStringLiteral("Keine Importdateien vorhanden !"), mtInformation, mbOK);
        return;
    }
    ClearReplFehler();
    const bool Weiter = ReplStatTyp == QLatin1Char('C');
    ReplDateiArrayTyp Weitergabe;
    if (Weiter) {
        Meldung(QStringLiteral("(Importe werden weitergereicht)"));
        for (const ReplDateiRec &R : FZiele) {
            ReplDateiRec W;
            W.Ziel = R.Ziel;
            W.SubDB = R.SubDB;
            W.Art = R.Art;
            Weitergabe.push_back(std::move(W));
        }
    }
    bool Ok = OeffneReplDateien(FZiele, false, false);
    if (Ok && Weiter) {
        std::swap(FZiele, Weitergabe);
        const int Alt = FModus;
        FModus = 1;
        Ok = OeffneReplDateien(FZiele, true, true);
        FModus = Alt;
        std::swap(FZiele, Weitergabe);
    }
    if (Ok && FLaeuft) {
        qint64 Summe = 0;
        for (const ReplDateiRec &R : FZiele)
            if (R.Ziel >= 0 && R.Datei)
                Summe += qMax<qint64>(R.Groesse, 0);
        PBGesamt->setRange(0, int(qMin<qint64>(Summe, INT_MAX)));
        PBGesamt->setValue(0);
        for (ReplDateiRec &R : FZiele) {
            AppProcessMessages();
            if (!FLaeuft)
                break;
            if (R.Ziel < 0 || !R.Datei) {
                if (R.Datei)
                    R.Datei->close();
                continue;
            }
            const QString Name = R.Art == 2 ? QStringLiteral("Call-Center")
                               : R.Ziel == 0 ? QStringLiteral("RG-Stelle")
                                             : QStringLiteral("Sub ") + QString::number(R.Ziel);
            laTabelle->setText(QStringLiteral("Import von ") + Name);
            Meldung(QStringLiteral("Start Import ") + Name);
            PBTabelle->setRange(0, int(qMin<qint64>(R.Groesse, INT_MAX)));
            PBTabelle->setValue(0);
            const QStringList Zeilen =
                FromCp1252(R.Datei->readAll()).split(QRegularExpression(QStringLiteral("\r?\n")));
            TReplImportLauf Lauf;
            Lauf.Label = laDelete;
            Lauf.Meldungen = ListBox1;
            Lauf.Weiter = [this](int Laenge) {
                PBTabelle->setValue(PBTabelle->value() + Laenge);
                PBGesamt->setValue(PBGesamt->value() + Laenge);
                AppProcessMessages();
                return FLaeuft;
            };
            const int Von = R.Ziel;
            Lauf.Nachher = [&, Von](const QString &Zeile, bool, int SubModId) {
                if (!Weiter)
                    return true;
                // passed on by its sub-database, never back to its sender
                QStringList Geschrieben;
                for (ReplDateiRec &W : Weitergabe) {
                    if (W.Ziel < 0 || Geschrieben.contains(W.Pfad))
                        continue;
                    const bool Hin = (Von == 0 && SubModId != 0 && W.Ziel == SubModId) || (Von > 0 && W.Ziel == 0);
                    if (!Hin)
                        continue;
                    QFile *D = nullptr;
                    for (ReplDateiRec &O : Weitergabe)
                        if (O.Pfad == W.Pfad && O.Datei)
                            D = O.Datei.get();
                    if (!D || D->write(ToCp1252(Zeile + QStringLiteral("\r\n"))) < 0)
                        return false;
                    Geschrieben << W.Pfad;
                }
                return true;
            };
            TReplImportZaehler Zaehler;
            bool Ende = false;
            try {
                Ende = ApplyReplDatei(Zeilen, Lauf, Zaehler);
            } catch (const std::exception &E) {
                Meldung(QString::fromUtf8(E.what()));
            }
            R.Datei->close();
            if (Ende) {
                if (Zaehler.Datenfehler > 0)
                    SichereFehlerDatei(R.Pfad, Zaehler.Datenfehler, R.Ziel);
                if (!QFile::remove(R.Pfad)) {
                    if (Zaehler.Datenfehler == 0)
                        SichereFehlerDatei(R.Pfad, Zaehler.Datenfehler, R.Ziel);
                    QFile::rename(R.Pfad, R.Pfad + QStringLiteral(".sav"));
                }
            }
            MeldeAnzahl(Zaehler.Importiert, QStringLiteral("%s Satz wurde"), QStringLiteral("%s importiert"),
                        QStringLiteral("%s Sätze wurden"));
        }
    }
    Meldung(QStringLiteral("Import beendet um : ") + Jetzt().time().toString(QStringLiteral("hh:mm:ss")));
    SchliesseReplDateien(FZiele);
    SchliesseReplDateien(Weitergabe);
    if (!ReplFehlerListe().isEmpty())
        ZeigeNichtImportierteDaten();
}

// ---- transfer ----

bool TFReplImpExp::PackeReplDatei(ReplDateiRec &R, const QString &RasOrdner)
{
    laTabelle->setText(QStringLiteral("Export für ID: ") + QString::number(R.Ziel));
    const QString Basis = ReplArchivName(RasOrdner, R.Ziel);
    const QString Txt = Basis + QStringLiteral(".TXT"), Archiv = Basis + QStringLiteral(".ZIP");
    if (!QFile::rename(R.Pfad, Txt) && !(QFile::copy(R.Pfad, Txt) && QFile::remove(R.Pfad))) {
        Meldung(QStringLiteral("MOVE-Vorgang schlug fehl !"));
        return false;
    }
    NurEigentuemer(Txt);
    laTabelle->setText(QStringLiteral("Zippe Datei..."));
    Meldung(QStringLiteral("Zippe Datei..."));
    QString Fehler;
    if (!Zip::ErstelleArchiv(Archiv, {{Txt, QFileInfo(Txt).fileName()}}, ZipPasswort, Fehler)) {
        Meldung(QStringLiteral("Zip-Fehler: ") + Fehler);
        return false;
    }
    NurEigentuemer(Archiv);
    Meldung(QStringLiteral("ZIP erstellt."));
    PBGesamt->setValue(PBGesamt->value() + 1);
    R.Pfad = Archiv;
    R.Groesse = QFileInfo(Archiv).size();
    return true;
}

bool TFReplImpExp::SendeReplDateiFtp(const QString &Archiv)
{
    if (!VerbindeReplFtp())
        return false;
    const QString Ordner = MitTrenner(ReplPfad) + ReplPartnerOrdner();
    const Net::TErgebnis E = FFtp->Put(Archiv, Ordner, QFileInfo(Archiv).fileName());
    if (E.Ok) {
        TrenneReplFtp();
        Meldung(QStringLiteral("FTP: Die Datei wurde gesendet!"));
    } else {
        Meldung(QStringLiteral("FTP: Die Datei kann nicht gesendet werden!"));
        Meldung(QStringLiteral("FTP: ") + E.Fehler);
    }
    HoleReplDateien();
    TrenneReplFtp();
    Meldung(QStringLiteral("Verbindung abgebaut !"));
    return E.Ok;
}

bool TFReplImpExp::SendeReplDatei(const QString &Archiv, int Ziel)
{
    laTabelle->setText(QStringLiteral("FTP für ID: ") + QString::number(Ziel));
    const bool Ok = SendeReplDateiFtp(Archiv);
    if (!Ok)
        Meldung(QStringLiteral("FTP-Fehler : Transfer abgebrochen !"));
    PBGesamt->setValue(PBGesamt->value() + 1);
    return Ok;
}

int TFReplImpExp::SendeAlteArchive(const QString &Ordner, int Art)
{
    const QString ArtText = Art == 1 ? QStringLiteral("Replikations-") : QStringLiteral("Call-Center ");
    Meldung(QStringLiteral("Suche nach ") + ArtText + QStringLiteral("Archiven"));
    Meldung(QStringLiteral("im Ordner ") + Ordner + QStringLiteral("..."));
    const QStringList Archive = ZipDateien(Ordner);
    if (Archive.isEmpty()) {
        Meldung(QStringLiteral("Code 2: Keine Dateien vorhanden"));
        return 0;
    }
    const int A = ShowMessageBox(QStringLiteral("Er wurden noch alte ") + ArtText
                                     + QStringLiteral("Archive entdeckt.\r\nSollen diese Daten nun gesendet werden ?"),
                                 mtConfirmation, mbYes | mbNo | mbCancel);
    if (A != mrYes && A != mrNo)
        return 0;
    bool Loeschen = false;
    if (A == mrNo) {
        if (ShowMessageBox(QStringLiteral("Sollen die alten ") + ArtText + QStringLiteral("Archive gelöscht werden ?"),
                           mtConfirmation, mbYes | mbNo)
            != mrYes)
            return 0;
        Loeschen = true;
    }
    int n = 0;
    for (const QString &Name : Archive) {
        const QString Pfad = Ordner + Name;
        laTabelle->setText(Pfad);
        if (!FLaeuft)
            break;
        if (!Loeschen && !SendeReplDatei(Pfad, ReplZielAusName(Name))) {
            Meldung(QStringLiteral("Fehler bei FTP-Transfer !"));
            continue;
        }
        QFile::remove(Pfad);
        PBGesamt->setValue(PBGesamt->value() + 1);
        ++n;
    }
    PBTabelle->setValue(0);
    PBGesamt->setValue(0);
    return n;
}

void TFReplImpExp::Uebertrage()
{
    Meldung(QStringLiteral("Start FTP-Transfer"));
    const QString RasRepl = ExportOrdner(1) + QStringLiteral("RAS/"), RasCC = ExportOrdner(2) + QStringLiteral("RAS/");
    for (const auto &[An, Verz] : {std::pair{FPartner, RasRepl}, std::pair{FCallCenter, RasCC}})
        if (An && !QDir().mkpath(Verz)) {
            Meldung(QStringLiteral("Das Verzeichnis ") + Verz + QStringLiteral(" konnte nicht angelegt werden !"));
            return;
        }
    Meldung(QStringLiteral("Ermittle Dateien"));
    // a file that could not be opened ends the run: nothing is packed or sent
    if (!OeffneReplDateien(FZiele, false, true)) {
        SchliesseReplDateien(FZiele);
        return;
    }
    if (FLaeuft) {
        int Alt = 0;
        if (FPartner)
            Alt += SendeAlteArchive(RasRepl, 1);
        if (FCallCenter)
            Alt += SendeAlteArchive(RasCC, 2);
        Meldung(QStringLiteral("Dateien werden gesucht..."));
        // one archive per transfer file
        QStringList Pfade;
        std::vector<ReplDateiRec *> Senden;
        for (ReplDateiRec &R : FZiele)
            if (R.Ziel >= 0 && R.Groesse > 0 && R.Datei && !Pfade.contains(R.Pfad)) {
                Pfade << R.Pfad;
                Senden.push_back(&R);
            }
        SchliesseReplDateien(FZiele);
        if (Alt > 0 || !Senden.empty()) {
            PBGesamt->setRange(0, int(2 * Senden.size()));
            Meldung(QStringLiteral("Dateien werden gesichert"));
            for (ReplDateiRec *R : Senden) {
                AppProcessMessages();
                if (!FLaeuft)
                    break;
                if (!PackeReplDatei(*R, R->Art == 2 ? RasCC : RasRepl)) {
                    Meldung(QStringLiteral("Fehler bei Datei-Transfer !"));
                    break;
                }
                if (!SendeReplDatei(R->Pfad, R->Ziel)) {
                    Meldung(QStringLiteral("Fehler bei FTP-Transfer !"));
                    break;
                }
                QFile::remove(R->Pfad);
            }
        } else {
            Meldung(QStringLiteral("Keine Export-Dateien gefunden !"));
        }
    }
    SchliesseReplDateien(FZiele);
    TrenneReplFtp();
}

bool ReplImportDateienVorhanden()
{
    if (!ReplAktiv())
        return false;
    if (DM->SubDBListe.isEmpty() && (!CallCenterAktiv || ReplImportPfad.trimmed().isEmpty()))
        return false;
    if (CallCenterAktiv && CallCenterImportPfad.trimmed().isEmpty())
        return false;
    ReplDateiArrayTyp Ziele;
    TFReplImpExp::BaueZiele(Ziele, OptDataTransfer && !DM->SubDBListe.isEmpty(), CallCenterAktiv);
    for (const ReplDateiRec &R : Ziele)
        if (R.Ziel >= 0 && !ZipDateien(ImportOrdner(R.Art)).isEmpty())
            return true;
    return false;
}
