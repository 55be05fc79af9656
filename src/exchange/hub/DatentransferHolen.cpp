// The fetch kinds of a transfer run: which listed files are taken, which
// update files are wanted or skipped, the fetch of one kind and the waiting
// imports.

#include "exchange/hub/uDatentransfer.h"

#include "data/AllgFunktionen.h"
#include "data/ExpDateiNamen.h"
#include "data/Globals.h"
#include "data/Schema.h"
#include "data/SqlAdapt.h"
#include "data/TDM.h"
#include "exchange/hub/UImportUpdates.h"
#include "exchange/hub/UImportZentrale.h"
#include "exchange/hub/TransferDienste.h"
#include "exchange/hub/TransferServer.h"

#include <QCheckBox>
#include <QProgressBar>
#include <climits>

bool TFDatentransfer::ListenFilter(int Art, const QString &Name)
{
    switch (Art) {
    case haAuftragsdaten:
    case haAuftragsdaten | haWeitere:
        return TDM::GetStationAusExpFileName(Name) == EigeneStatNr;
    case haPickups:
        return Name.startsWith(FmtZahl4(EigeneStatNr));
    case haPickupXml:
        return true;
    case haUpdates:
    case haRoutings:
        return UpdateGewuenscht(Name);
    case haPreise:
        return IstPreisInfoDatei(Name);
    default:
        return false;
    }
}

bool TFDatentransfer::UpdateGewuenscht(const QString &Name)
{
    const QString N = Name.toUpper();
    if (IsProgramFile(N))
        return ProgramFileAppliesHere(N);
    if (IstStationsDatei(N))
        return ScriptGewuenscht(N);
    return !N.startsWith(QLatin1String("KMVS"));
}

bool TFDatentransfer::ScriptGewuenscht(const QString &Name)
{
    const int Nr = GetStationAusDatei(Name);
    if (Nr < 0)
        return false;
    const bool Gewuenscht = Nr > AktScriptNr || (cbDatenbankUpdates->isChecked() && ExistsInIdListe(Nr));
    // scripts for the other database server are not loaded
    return Gewuenscht && Name.mid(5, 5).toUpper() != QLatin1String("MYSQL");
}

bool TFDatentransfer::UpdateUeberspringen(const QString &Name, const QDateTime &Datum)
{
    const QString N = Name.toUpper();
    if (ProgramFileAppliesHere(N) && cbProgrammUpdates->isChecked())
        return false;
    if ((N.contains(QLatin1String("STATION")) || N.contains(QLatin1String("DEPOT"))) && cbPartner->isChecked())
        return false;
    if (N.contains(QLatin1String("PLZSTAT")) && cbRoutings->isChecked())
        return false;
    if (IstLieferKonditionenDatei(N) && cbRoutings->isChecked())
        return false;
    if (IstDepotsDatei(N) && cbPartner->isChecked())
        return false;
    if (IstRoutingInfoDatei(N) && cbRoutings->isChecked())
        return false;
    if (IsRouteDatei(N) && cbRoutings->isChecked())
        return false;
    if (IstStationsDatei(N))
        return !ScriptGewuenscht(N);
    const int Art = ClassifyUpdateFile(N);
    const bool CoLoader = (EigenerDepotStatus & 0x10) != 0;
    if ((Art == 0x4000 || Art == 0x40000 || (Art == 0x8000 && !CoLoader)) && cbProdukte->isChecked())
        return false;
    return !DM || DM->UpdateSchonEingespielt(Name, Datum);
}

namespace {

QString SuchZeile(int Art)
{
    switch (Art) {
    case haAuftragsdaten: return QStringLiteral("Suche nach Auftragsdaten...");
    case haPickups: return QStringLiteral("Suche nach Pick-Ups...");
    case haPickupXml: return QStringLiteral("Suche nach Pick-Ups (XML)...");
    case haAuftragsdaten | haWeitere: return QStringLiteral("Suche nach weiteren Auftragsdaten...");
    case haUpdates: return QStringLiteral("Suche nach Updates...");
    case haRoutings: return QStringLiteral("Suche nach Routinginfos...");
    case haPreise: return QStringLiteral("Suche nach Preisinfos...");
    default: return QString();
    }
}

bool IstUpdateArt(int Art)
{
    return Art == haUpdates || Art == haRoutings || Art == haPreise;
}

// All kinds of update packages.
constexpr int AlleUpdateArten = 0x1 | 0x2 | 0x4 | 0x8 | 0x10 | 0x20 | 0x40 | 0x4000 | 0x8000 | 0x10000 | 0x20000
                                | 0x40000 | 0x100000;

} // namespace

void TFDatentransfer::HoleAuftragsdaten()
{
    HoleDateien(Host, OrdnerFrServer, haAuftragsdaten);
    HoleDateien(Host, OrdnerPickupDepot, haPickups);
    HoleDateien(Host, QStringLiteral("outgoing"), haPickupXml);
    if (IstStation403OderTest(EigeneStatNr) && (SynchFlags & 2))
        HoleDateien(Host, OrdnerDoppel, haAuftragsdaten | haWeitere);
}

int TFDatentransfer::HoleDateien(const THostInfo &HostInfo, const QString &Ordner, int Art)
{
    if (AbbruchGewuenscht)
        return 0;
    ByteTotal = 0;
    pbStatus->setValue(0);
    Protokoll(SuchZeile(Art));
    QString Ziel = FromServerDir;
    if (!Ziel.endsWith(QLatin1Char('/')))
        Ziel += QLatin1Char('/');
    if (Art == (haAuftragsdaten | haWeitere))
        Ziel += QStringLiteral("Replik/");

    TUpdateArr Liste;
    if (!Abgelehnt)
        ListServerOrdner(HostInfo.Basis, Ordner, Liste, Art, HostInfo.Unr, HostInfo.Ken, HostInfo.Usr);
    if (Abgelehnt) {
        Protokoll(QStringLiteral("Login gescheitert :-("), true);
        return 0;
    }

    int Anzahl = 0;
    qint64 Bereich = 0;
    if (IstUpdateArt(Art)) {
        for (TUpdateRec &R : Liste) {
            if (UpdateUeberspringen(R.DateiName, R.Datum)) {
                R.Groesse = 0;
            } else {
                ++Anzahl;
                Bereich += R.Groesse;
            }
        }
        pbStatus->setRange(0, int(qMin<qint64>(Bereich, INT_MAX)));
    } else {
        Anzahl = int(Liste.size());
    }

    int Geladen = 0;
    for (const TUpdateRec &R : Liste) {
        if (R.Groesse <= 0)
            continue;
        ++Geladen;
        Protokoll(QStringLiteral("Lade Datei ") + QString::number(Geladen) + QStringLiteral("/") + QString::number(Anzahl)
                      + QStringLiteral(": ") + R.DateiName + QStringLiteral("..."),
                  true);
        const QString Url = Art == haPickupXml ? AbholHost + QStringLiteral("/outgoing/") + R.DateiName
                                               : HostInfo.Basis + QStringLiteral("/") + Ordner + QStringLiteral("/") + R.DateiName;
        const bool AlsText = Art == haAuftragsdaten || Art == (haAuftragsdaten | haWeitere);
        LadeServerDatei(Url, R.DateiName, Ziel, R.Datum, AlsText);
        if (OkMark) {
            switch (Art) {
            case haAuftragsdaten:
                LoescheServerDatei(R.DateiName, OrdnerFrServer, HostInfo);
                break;
            case haPickups:
                LoescheServerDatei(R.DateiName, Ordner, HostInfo);
                break;
            case haPickupXml:
                LoescheAbholDatei(R.DateiName, QStringLiteral("outgoing"));
                break;
            case haAuftragsdaten | haWeitere:
                if (SynchFlags & 8)
                    LoescheServerDatei(R.DateiName, Ordner, HostInfo);
                break;
            default:
                if (DM)
                    DM->SetUpdateDatum(R.DateiName, R.Datum);
                break;
            }
        }
        ByteTotal += R.Groesse;
    }
    if (Anzahl == 0 && !(Art & haAuftragsdaten))
        Protokoll(QStringLiteral("Keine Dateien für Sie vorhanden."));
    return Anzahl;
}

int GetWartendeImporte()
{
    int Wartend = 0;
    const std::pair<int, int> Arten[] = {{4, 0x800}, {1, 0x80}, {2, 0x100}, {16, 0x2100}, {8, 0x1000}, {64, 0x80000}};
    for (const auto &[Art, Bits] : Arten)
        if (ImportDateienVorhanden(Art))
            Wartend |= Bits;
    int Gefunden = 0;
    bool AutoImportProgramm = false;
    if (SucheUpdates(Gefunden, AutoImportProgramm, AlleUpdateArten))
        Wartend |= Gefunden;
    if (RufePartnerImporte(true, true, FromServerDir) > 0)
        Wartend |= 0x200;
    return Wartend;
}
