// The scan line of the hub exchange: delivery-side scans are appended to the
// day's scan export file ".EX3" (Windows-1252, CR LF), one line of 69 fields
// per scan, several workstations at once under an exclusive lock.

#include "data/SqlRun.h"

#include "base/Dialoge.h"
#include "base/Msgdlg.h"
#include "data/AllgFunktionen.h"
#include "data/Globals.h"
#include "data/QovDivTexte.h"
#include "data/Schema.h"
#include "data/SqlAdapt.h"
#include "data/TDM.h"
#include "platform/text/Codepage.h"
#include "records/Kuriere.h"
#include "records/VorgangRec.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>
#include <QThread>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace SqlRun;

namespace {

// A date that is not set is day 0 of the old date arithmetic.
const QDate Tag0(1899, 12, 30);

QString Datum(const QDateTime &d) { return (d.isValid() ? d.date() : Tag0).toString("dd.MM.yyyy"); }
QString DatumZeit(const QDateTime &d) { return d.isValid() ? FmtDatumZeit(d) : FmtDatumZeit(QDateTime(Tag0, QTime(0, 0))); }
QString Zahl(int n) { return QString::number(n); }

// A text field: no separator and no line break inside it.
QString Text(const QString &s)
{
    QString t = s;
    t.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    t.replace(u'\r', u' ');
    t.replace(u'\n', u' ');
    return t;
}

// The day file, appended under an exclusive lock.
class TAnhang {
public:
    ~TAnhang()
    {
        if (Fd >= 0)
            ::close(Fd);
    }
    // Tries Versuche times to open the file and take its lock; the error number of the last failure.
    int Oeffne(const QString &Pfad, int Versuche)
    {
        const QByteArray p = QFile::encodeName(Pfad);
        int Fehler = 0;
        for (int i = 0; i < Versuche; ++i) {
            if (i > 0) {
                QCoreApplication::processEvents();
                QThread::msleep(20);
            }
            Fd = ::open(p.constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
            if (Fd < 0) {
                Fehler = errno;
                continue;
            }
            // customers' names and addresses: for the owner only, also a file of an older version
            ::fchmod(Fd, 0600);
            if (::flock(Fd, LOCK_EX | LOCK_NB) == 0)
                return 0;
            Fehler = errno;
            ::close(Fd);
            Fd = -1;
        }
        return Fehler;
    }
    bool Schreibe(const QByteArray &Daten)
    {
        qsizetype Rest = Daten.size();
        const char *p = Daten.constData();
        while (Rest > 0) {
            const ssize_t n = ::write(Fd, p, size_t(Rest));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return false;
            p += n;
            Rest -= n;
        }
        return true;
    }
    bool Schliesse()
    {
        const int fd = Fd;
        Fd = -1;
        return ::close(fd) == 0; // the lock goes with the file
    }

private:
    int Fd = -1;
};

// The values of a scan that a line is built from.
struct TScan {
    int ScanDatId = 0, ScanArtNr = 0, Paket_ZustandNr = 0, ScanFiliale = 0, Scan_MaNr = 0, Scan_BeNr = 0;
    QDateTime ScanDatumZeit, ScanDatum;
    int ScanReady = 0;
    QString EName;
};

} // namespace

void TDM::ErstelleZeileEX3(const TLieferRec1 &L, int ScanDatId, int ScanArtNr, int Paket_ZustandNr, int Station,
                           int Scan_MaNr, int Scan_BeNr, const QDateTime &ScanDatumZeit, const QDateTime &,
                           int, const QString &EName, QString &Zeile)
{
    const PaketInfoRec &P = L.PaketInfo;
    const QStringList Felder{
        Zahl(ScanArtNr),
        DatumZeit(ScanDatumZeit),
        Datum(L.AuftrDat),
        Text(L.AuftrNr),
        Zahl(L.PaketNr),
        Zahl(L.PaketAnzahl),
        Zahl(L.KundenNr),
        Text(L.KundenName),
        Text(L.FaName),
        Text(L.FaAnsprech),
        Text(L.FaAdr),
        Text(L.FaLand),
        Text(L.FaPlz),
        Text(L.FaOrt),
        Text(L.AuftrBemerkung),
        Datum(L.AuftrLieferDat),
        Zahl(L.AuftrLieferZeit),
        Zahl(L.AuftrStationNach),
        FmtZahl2(L.PaketGewicht),
        Zahl(Paket_ZustandNr),
        Zahl(Station),
        Zahl(Scan_MaNr),
        Zahl(Scan_BeNr),
        Zahl(L.Art1),
        Zahl(L.Art2),
        Zahl(L.AuftrSonderlstg),
        FmtZahl2(L.AuftrNNPreis),
        FmtZahl2(L.AuftrWWPreis),
        Zahl(Get_Zone(L.FaLand, L.FaPlz)),
        Zahl(L.NNZahlArt),
        Zahl(L.Waehrung),
        Zahl(L.AuftrStation),
        Text(L.FaTel),
        Zahl(L.Status7),
        Text(L.RetVersNr),
        Zahl(L.Tour),
        Zahl(L.AuftrStatus2),
        Zahl(GetQOVZone(L.FaLand, L.FaPlz)),
        Zahl(L.QOVWarteZeit),
        Zahl(L.QOVSonderleistung),
        FmtZahl2(L.QOVEndpreis),
        L.QOVEndpreisManuell ? QStringLiteral("1") : QStringLiteral("0"),
        Text(EName + " " + GetScanBemerkung(ScanDatId, EigeneStatNr)),
        Zahl(L.ScanExtraKosten),
        Zahl(P.LaengeIst),
        Zahl(P.BreiteIst),
        Zahl(P.HoeheIst),
        Text(L.AbholLand),
        Text(L.AbholPLZ),
        Text(L.AbholOrt),
        Zahl(L.AbholZone),
        Text(L.ProjektNr),
        Text(L.AustauschVSNr),
        Zahl(L.AuftragStatus),
        Text(L.RefAuftragNr),
        Text(P.RefPaketNr),
        Text(L.AbholName),
        Text(L.AbholAnsprech),
        Text(L.AbholName3),
        Text(L.AbholStrasse),
        Text(L.AbholHausNr),
        Datum(L.AbholDatum),
        Zahl(L.AbholZeitVon),
        Zahl(L.AbholZeitBis),
        Text(L.LieferName3),
        Text(L.LieferHausNr),
        Zahl(L.LieferZeitVon),
        MakeVersionsKennung("V", ProgrammVersionsNr),
        Text(L.Bemerkung),
    };
    QStringList Teile;
    for (const QString &f : Felder)
        Teile << ReplaceSemikolon(f);
    Zeile = Teile.join(u';');
}

bool TDM::WriteTxtScanDat(int ScanDatId, const QString &AuftrNr, int ScanArtNr, int Paket_Nr, int Paket_ZustandNr,
                          int ScanFiliale, int Scan_MaNr, int Scan_BeNr, const QDateTime &ScanDatumZeit,
                          const QDateTime &ScanDatum, int ScanReady, const QString &EName, int Status7,
                          const QString &RetVersNr, int Status, int Laenge, int Breite, int Hoehe, bool Exportieren,
                          bool NurDieseZeile)
{
    if (!OptScanExport)
        return true;

    // Whether the scan goes out, and whether the line of its counterpart follows.
    bool Export = false;
    bool MitZweiter = false;
    TScan Zweite;
    if (Exportieren) {
        Export = true;
    } else if (ScanArtNr == 5) {
        Export = true;
    } else if (ScanArtNr > 5) {
        QString Sql = "SELECT * FROM ScanDat  WHERE AuftrNr = :AuftrNr AND Paket_Nr = :Paket_Nr AND ScanArtNr = ";
        if (ScanArtNr == 6)
            Sql += "7 AND " + MakeStatus7Filter(1, false);
        else
            Sql += "6";
        Sql += " ORDER BY ScanDatumZeit DESC";
        try {
            Oeffne(TmpQuery, Sql, {{"AuftrNr", AuftrNr}, {"Paket_Nr", Paket_Nr}});
        } catch (const EDatabaseError &e) {
            TmpQuery.Close();
            ShowMessageBox(e.Message(), mtError, mbCancel);
            return false;
        }
        Export = true;
        if (!TmpQuery.IsEmpty()) {
            MitZweiter = true;
            const auto I = [this](const char *n) { return TmpQuery.FieldByName(n).AsInteger(); };
            Zweite.ScanArtNr = I("ScanArtNr");
            Zweite.ScanDatId = I("ScanDatId");
            Zweite.Paket_ZustandNr = I("Paket_ZustandNr");
            Zweite.ScanFiliale = I("ScanFiliale");
            Zweite.Scan_MaNr = I("Scan_MaNr");
            Zweite.Scan_BeNr = I("Scan_BeNr");
            Zweite.ScanDatumZeit = TmpQuery.FieldByName("ScanDatumZeit").AsDateTime();
            Zweite.ScanDatum = TmpQuery.FieldByName("ScanDatum").AsDateTime();
            Zweite.ScanReady = I("ScanReady");
            Zweite.EName = TmpQuery.FieldByName("EName").AsString();
        }
        TmpQuery.Close();
    }
    if (!Export)
        return true;
    if (NurDieseZeile)
        MitZweiter = false;

    TLieferRec1 L;
    QString Zeile1, Zeile2;
    try {
        if (!GetLiefern(AuftrNr, Paket_Nr, L, Exportieren)) {
            L.AuftrNr = AuftrNr.left(LieferRecBreiten::AuftrNr);
            L.PaketNrText = AuftrNr.left(LieferRecBreiten::PaketNrText);
            L.PaketNr = Paket_Nr;
            L.PaketInfo.AuftrNr = AuftrNr;
            L.PaketInfo.PaketNr = Paket_Nr;
        }
        if (Laenge > 0) {
            if (ScanArtNr == 1 || ScanArtNr == 2) {
                L.PaketInfo.LaengeCM = Laenge;
                L.PaketInfo.BreiteCM = Breite;
                L.PaketInfo.HoeheCM = Hoehe;
            } else {
                L.PaketInfo.LaengeIst = Laenge;
                L.PaketInfo.BreiteIst = Breite;
                L.PaketInfo.HoeheIst = Hoehe;
            }
        }
        L.ScanArtNr = ScanArtNr;
        L.Paket_ZustandNr = Paket_ZustandNr;
        L.ScanFiliale = ScanFiliale;
        L.Scan_BeNr = Scan_MaNr;
        L.EZeit = QStringLiteral("%1:00").arg(ScanDatumZeit.time().hour(), 2, 10, QLatin1Char('0'));
        L.EDatum = ScanDatum;
        L.EName = EName.left(LieferRecBreiten::EName);
        L.Status7 = Status7;
        L.RetVersNr = RetVersNr.left(LieferRecBreiten::RetVersNr);
        L.AuftrStatus2 |= Status;
        if (L.QOVEndpreis > 0 || L.QOVSonderleistung > 0)
            L.AuftrStatus2 |= 1;

        L.Art1 = std::max(0, L.Art1);
        L.Art2 = std::max(0, L.Art2);
        L.AuftrSonderlstg = std::max(0, L.AuftrSonderlstg);
        if (L.AuftrStationNach < 0)
            L.AuftrStationNach = EigeneStatNr;
        if (L.ScanFiliale < 0)
            L.ScanFiliale = EigeneStatNr;
        if (L.AuftrStation < 0 && !IstFremdAuftrag(L.Art1, 0))
            L.AuftrStation = L.AuftrStationVon;

        // The station does not report deliveries of its own orders.
        if (L.AuftrStation == EigeneStatNr && ScanArtNr >= 5 && ScanArtNr <= 7)
            return true;

        if (L.PaketAnzahl == 0)
            L.PaketAnzahl = 1;
        ErstelleZeileEX3(L, ScanDatId, ScanArtNr, Paket_ZustandNr, EigeneStatNr, Scan_MaNr, Scan_BeNr, ScanDatumZeit,
                         ScanDatum, ScanReady, EName, Zeile1);
        if (MitZweiter)
            ErstelleZeileEX3(L, Zweite.ScanDatId, Zweite.ScanArtNr, Zweite.Paket_ZustandNr, EigeneStatNr,
                             Zweite.Scan_MaNr, Zweite.Scan_BeNr, Zweite.ScanDatumZeit, Zweite.ScanDatum,
                             Zweite.ScanReady, Zweite.EName, Zeile2);
    } catch (const EDatabaseError &e) {
        TmpQuery.Close();
        ShowMessageBox("Fehler beim Schreiben des Scanexports:\r\n" + e.Message(), mtError, mbCancel);
        return false;
    }

    const QString Datei = GetExpFileName(".EX3");
    TAnhang Anhang;
    if (const int Fehler = Anhang.Oeffne(Datei, 50)) {
        ShowMessageBox("Fehler: " + QString::number(Fehler) + "\r\nDie Datei \"" + Datei +
                           "\" kann nicht geöffnet werden!",
                       mtError, mbCancel);
        return false;
    }
    // Both lines in one write: a reader never sees one without the other.
    QByteArray Daten = ToCp1252(Zeile1) + "\r\n";
    if (MitZweiter)
        Daten += ToCp1252(Zeile2) + "\r\n";
    if (!Anhang.Schreibe(Daten)) {
        Anhang.Schliesse();
        ShowMessageBox("Fehler beim Schreiben in die Schnittstellendatei !", mtError, mbCancel);
        return false;
    }
    // the lines are in the file even when closing fails
    if (!Anhang.Schliesse())
        ErrorBox("Die Datei \"" + Datei + "\" kann nicht geschlossen werden!");
    return true;
}
