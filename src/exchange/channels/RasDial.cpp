#include "exchange/channels/RasDial.h"

#include "base/Msgdlg.h"
#include "data/Globals.h"
#include "data/TDM.h"
#include "platform/ras/Ras.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMap>

namespace {

void Log(TRasKontext &K, const QString &Text)
{
    if (K.Protokoll)
        K.Protokoll(Text);
}

void ZeigeStatus(TRasKontext &K, const QString &Text)
{
    if (K.Status && K.Variante != rvRasMan)
        K.Status(Text);
}

void Warte(TRasKontext &K, int Ms)
{
    if (K.Warte) {
        K.Warte(Ms);
        return;
    }
    QElapsedTimer T;
    T.start();
    while (T.elapsed() < Ms) {
        if (K.Variante == rvRasMan && K.Laeuft && !K.Laeuft())
            return;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
}

// One dial series: up to ten dials with a question after each failed one.
bool DialSerie(TRasKontext &K, const QString &Target, const std::function<bool()> &Job, bool &Abgelehnt,
               QString &Fehler)
{
    TRasKomponente &Ras = *K.Ras;
    Abgelehnt = false;
    Fehler.clear();
    int Versuch = 1;
    do {
        ZeigeStatus(K, QStringLiteral("Wähle..."));
        try {
            Ras.Waehlen();
        } catch (const ERasFehler &E) {
            const QString Text = K.Variante == rvRasMan ? E.Text()
                                                        : QStringLiteral("Fehler bei der RAS-Einwahl:\r\n") + E.Text();
            ShowMessageBox(Text, mtError, mbCancel);
        }
        if (!Ras.Verbunden()) {
            if (ShowMessageBox(QStringLiteral("Kein Verbindung !\r\nSoll noch einmal gewählt werden ?"), mtConfirmation,
                               mbYes | mbNo)
                == mrNo) {
                Abgelehnt = true;
                break;
            }
            Log(K, QStringLiteral("Keine Verbindung. Wähle in 5 Sekunden nochmal..."));
            Warte(K, 5000);
        }
        ++Versuch;
    } while (!Ras.Verbunden() && Versuch <= 10);

    if (!Ras.Verbunden()) {
        Fehler = QStringLiteral("RAS: Keine Verbindung zu ") + Target + QStringLiteral(" !");
        return false;
    }
    Log(K, QStringLiteral("Ras-Verbindung hergestellt !"));
    Warte(K, 100);
    bool Ok = false;
    try {
        Ok = Job && Job();
    } catch (...) {
        Ok = false;
    }
    Warte(K, 100);
    Ras.Auflegen();
    Log(K, QStringLiteral("RAS: Verbindung wurde beendet !"));
    return Ok;
}

} // namespace

void RasStatusProtokollieren(TRasKontext &Kontext, const QString &Text)
{
    static QMap<int, QString> Zuletzt; // per kind of window
    if (Zuletzt.value(Kontext.Variante) == Text)
        return;
    Zuletzt[Kontext.Variante] = Text;
    Log(Kontext, QStringLiteral("RAS: ") + Text);
}

bool RasDialAndRun(TRasKontext &K, const QString &Target, const QString &Entry, const QString &Password,
                   const std::function<bool()> &Job)
{
    if (!K.Ras)
        return false;
    ZeigeStatus(K, QStringLiteral("Aufbau RAS-Verbindung..."));
    bool Gefunden = false;
    for (const QString &Name : K.Ras->Telefonbuch())
        if (Name.toUpper() == Entry.toUpper())
            Gefunden = true;
    QString Fehler;
    bool Ergebnis = false;
    if (!Gefunden) {
        Log(K, QStringLiteral("Der RAS-Eintrag ") + Entry.toUpper() + QStringLiteral(" wurde nicht gefunden !"));
    } else {
        K.Ras->SetEintrag(Entry);
        if (K.Variante == rvRasMan || !Password.isEmpty())
            K.Ras->SetPasswort(Password);
        const auto VorherStatus = K.Ras->OnStatus;
        K.Ras->OnStatus = [&K](const QString &T) { RasStatusProtokollieren(K, T); };
        for (int Serie = 0; Serie < 5; ++Serie) {
            bool Abgelehnt = false;
            Ergebnis = DialSerie(K, Target, Job, Abgelehnt, Fehler);
            if (Ergebnis || Abgelehnt)
                break;
        }
        K.Ras->OnStatus = VorherStatus;
    }
    if (!Ergebnis)
        Log(K, QStringLiteral("RAS-Fehler : ") + (Fehler.isEmpty() ? QStringLiteral("Transfer abgebrochen !") : Fehler));
    return Ergebnis;
}

QStringList SystemTelefonbuch()
{
    QStringList Eintraege;
    if (!RASName.trimmed().isEmpty())
        Eintraege << RASName.trimmed();
    QStringList AusRasDB;
    if (DM && DM->StationDatabaseOpen() && DM->GetRasEintraege(AusRasDB))
        for (const QString &E : AusRasDB)
            if (!E.trimmed().isEmpty() && !Eintraege.contains(E.trimmed(), Qt::CaseInsensitive))
                Eintraege << E.trimmed();
    return Eintraege;
}
