/*
 * Turns the rows of a category query into hub lines and brings them to disk in two ways:
 * ErstelleExpDatei writes a new file line by line and takes it over at the end, while
 * ExportRetouren gathers its lines in memory and appends them in one go. Both begin with
 * NeuerLauf, which empties the caches behind Zone and LieferLinie and sets the version and pickup
 * line that ExpFelder puts out. ExpFelder and RetFelder give the fields in file order, and
 * ExpZeile makes a line of them. BereiteTagesabschlussVor stands apart and passes scans straight
 * to DM->WriteTxtScanDat.
 */
#include "shipping/MeldungExport.h"

#include "base/Dialoge.h"
#include "base/Msgdlg.h"
#include "base/NV_Datum.h"
#include "base/NV_Round.h"
#include "base/UMsgForm.h"
#include "data/AllgFunktionen.h"
#include "data/Globals.h"
#include "data/QovDivTexte.h"
#include "data/Schema.h"
#include "data/TDM.h"
#include "records/UProdukt.h"
#include "shipping/ExportDatei.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

namespace {

// A date that is not set is day 0 of the old date arithmetic, as in the scan lines.
const QDate Tag0(1899, 12, 30);

// An invalid date is replaced by Tag0 before formatting, so FmtDatum never receives an invalid
// one.
QString Datum(const QDateTime &D) { return FmtDatum(D.isValid() ? D.date() : Tag0); }
// The same replacement with a time: an invalid value goes out as Tag0 at midnight.
QString DatumZeit(const QDateTime &D) { return FmtDatumZeit(D.isValid() ? D : QDateTime(Tag0, QTime(0, 0))); }
QString Zahl(int n) { return QString::number(n); }

QString OhneOrdner(const QString &Pfad) { return QFileInfo(Pfad).fileName(); }
// The trailing separator stays: "/aus/X.RET" gives "/aus/", so a file name can be appended
// directly, as VollendeRetourenLaeufe does. A bare file name gives an empty text.
QString Ordner(const QString &Pfad)
{
    const QString Name = OhneOrdner(Pfad);
    return Pfad.left(Pfad.size() - Name.size());
}

// Cuts exactly four characters, so the extension must be a dot and three letters: "A1.EXP" gives
// "A1.EXW".
QString ExwName(const QString &ExpName) { return ExpName.left(ExpName.size() - 4) + QStringLiteral(".EXW"); }

} // namespace

// The value-shipment name is derived from Datei alone; the disk is not asked whether that file
// exists.
QString FehlerExpDateiText(const QString &Aktion, int Fehlercode, const QString &Datei)
{
    return "Fehler beim " + Aktion + " !\r\nFehlercode: " + Zahl(Fehlercode) + "\r\nDateiname: " + OhneOrdner(Datei) +
           "\r\nWertsendungen: " + OhneOrdner(ExwName(Datei)) + "\r\nVerzeichnis: " + Ordner(Datei);
}

QString FehlerRetDateiText(const QString &Aktion, int Fehlercode, const QString &Datei)
{
    return "Fehler beim " + Aktion + " !\r\nFehlercode: " + Zahl(Fehlercode) + "\r\nDateiname: " + OhneOrdner(Datei) +
           "\r\nVerzeichnis: " + Ordner(Datei);
}

TMeldungExport::TMeldungExport() : FScanQuery(std::make_unique<TQuery>(QStringLiteral("QueryScan"))) {}

TMeldungExport::~TMeldungExport() = default;

QString TMeldungExport::ScanZeitText(const QString &Text)
{
    if (!Text.contains(QLatin1Char('-')))
        return Text;
    // The parts are cut at fixed positions: year from 0, month from 5, day from 8, time from 11.
    // Fractions after the seconds fall away, and a date without a time ends in a blank.
    return Text.mid(8, 2) + "." + Text.mid(5, 2) + "." + Text.mid(0, 4) + " " + Text.mid(11, 8);
}

// The values that stay the same during a run are read once at its start.
void TMeldungExport::NeuerLauf()
{
    FScanQuery->SetDatabaseName(DM->DatabaseTWName);
    DM->BereiteScanPivot(*FScanQuery);
    // The caches last for one run, so a zone or line changed in the database is seen by the next
    // export.
    FZonen.clear();
    FLinien.clear();
    FZonenAbfragen = 0;
    FVersion = MakeVersionsKennung("V" + VersionsZusatz, QString::fromLatin1(ProgrammVersionsNr));
    // A negative number means that there is no line; the field then stays empty instead of showing
    // a formatted negative number.
    const int Linie = DM->GetAbholLinie(EigeneStatNr);
    FAbholLinie = Linie < 0 ? QString() : FmtLabelStation(Zahl(Linie));
}

// Cached lookup: the database is asked once per country and postcode in a run. The line feed in
// the key keeps the parts apart, so that "D1" with "2" and "D" with "12" do not share an entry.
int TMeldungExport::Zone(const QString &Land, const QString &Plz)
{
    const QString Schluessel = Land.trimmed().toUpper() + QLatin1Char('\n') + Plz.trimmed();
    const auto it = FZonen.constFind(Schluessel);
    if (it != FZonen.constEnd())
        return it.value();
    ++FZonenAbfragen;
    // The lookup gets the texts as they came, not the trimmed key. Spellings that differ only in
    // outer blanks or in the case of the country therefore share the result of the first one.
    const int z = DM->GetQOVZone(Land, Plz);
    FZonen.insert(Schluessel, z);
    return z;
}

// The empty text of a station without a line is cached too, so such a station is also looked up
// only once per run.
QString TMeldungExport::LieferLinie(int Station)
{
    const auto it = FLinien.constFind(Station);
    if (it != FLinien.constEnd())
        return it.value();
    const int Linie = DM->GetLinie(Station);
    const QString t = Linie < 0 ? QString() : FmtLabelStation(Zahl(Linie));
    FLinien.insert(Station, t);
    return t;
}

// Works in two passes, as the whole weight must be recognised before gaps are filled. With 3
// parcels, 10 kg in all and stored weights 10, 2 and none, the first is cleared and the share is
// 3.33, which gives 3.33, 2 and 3.33. The sum need not match the total. A single parcel that
// carries the whole weight is cleared and gets the same weight back as its share.
void TMeldungExport::VerteilePaketGewichte(const QString &AuftrNr, int Anzahl, double Gesamt, QVector<double> &W,
                                           QVector<PaketInfoRec> &Infos)
{
    const int n = qMax(Anzahl, 0);
    W.fill(0.0, n + 1);
    Infos.resize(n + 1);
    // Weights are compared in whole hundredths, so that 4.999 and 5.0 count as equal and floating
    // point noise does not matter.
    const auto Gleich = [](double a, double b) { return qRound64(a * 100) == qRound64(b * 100); };
    int MitGesamt = 0;
    for (int k = 1; k <= n; ++k) {
        // The caller reuses the vector for every order, and resize keeps old elements. Without
        // this reset a parcel whose row is not found would keep the data of the order before.
        Infos[k] = PaketInfoRec();
        if (DM->GetPaketInfo(Infos[k], AuftrNr, k))
            W[k] = Infos[k].Gewicht;
        if (Gleich(W[k], Gesamt))
            ++MitGesamt;
    }
    // a parcel carrying the whole weight of the order counts as unknown
    if (MitGesamt > 0)
        for (int k = 1; k <= n; ++k)
            if (Gleich(W[k], Gesamt))
                W[k] = 0.0;
    // The check keeps an order without parcels from dividing by zero; the loop below then has
    // nothing to fill.
    const double Anteil = n > 0 ? RoundDezimal(Gesamt / n, 2) : Gesamt;
    for (int k = 1; k <= n; ++k)
        if (W[k] == 0.0)
            W[k] = Anteil;
}

// The order of the list is the layout of the file, so a field may not be moved or dropped.
// NeuerLauf must have run before, as FVersion and FAbholLinie are taken as they stand.
QStringList TMeldungExport::ExpFelder(int Art, TQuery &Q, TQuery &Pivot, const TVorgang &V, const PaketInfoRec &I,
                                      double Gewicht, int AbholZone)
{
    // The pivot row holds both scans side by side, and the prefix picks one: "ScanFiliale" is read
    // from S1_ScanFiliale for Art 1 and from S2_ScanFiliale otherwise.
    const QString P = Art == 1 ? QStringLiteral("S1_") : QStringLiteral("S2_");
    const auto QS = [&Q](const char *n) { return Q.FieldByName(n).AsString(); };
    const auto QI = [&Q](const char *n) { return Q.FieldByName(n).AsInteger(); };
    const auto QF = [&Q](const char *n) { return Q.FieldByName(n).AsFloat(); };
    const auto QD = [&Q](const char *n) { return Q.FieldByName(n).AsDateTime(); };
    const auto SS = [&Pivot, &P](const char *n) { return Pivot.FieldByName(P + n).AsString(); };
    const auto SI = [&Pivot, &P](const char *n) { return Pivot.FieldByName(P + n).AsInteger(); };

    // the product first: the delivery time and the declared value depend on it
    int Produkt = HatSpalteVorgangHubProduktID && Q.FindField("HubProduktID") ? QI("HubProduktID") : QI("SendArtNr");
    // A negative hub product counts as not set, and the product of the order itself is used.
    if (Produkt < 0)
        Produkt = QI("SendArtNr");
    const int LiefZone = Zone(QS("LiefLand"), QS("LiefPlz"));
    // A scan station below 1 is replaced by the own station number.
    int ScanFiliale = SI("ScanFiliale");
    if (ScanFiliale < 1)
        ScanFiliale = EigeneStatNr;

    // The product decides two values here: the latest delivery time, which also depends on the
    // zone, and the declared value, which comes from GefahrDM when IsProduktWert holds and from
    // WWPreis otherwise.
    QStringList F{
        Zahl(Art),
        ScanZeitText(SS("ScanDatumZeit")),
        Datum(QD("AuftrDat")),
        ExpFeld(QS("AuftrNr")),
        Zahl(Pivot.FieldByName("Paket_Nr").AsInteger()),
        Zahl(QI("Anzahl")),
        NormIntStr(QS("FaNr")),
        ExpFeld(QS("FaName")),
        ExpFeld(QS("LiefName")),
        ExpFeld(QS("LiefAnsprech")),
        ExpFeld(QS("LiefAdr")),
        ExpFeld(QS("LiefLand")),
        ExpFeld(QS("LiefPlz")),
        ExpFeld(QS("LiefOrt")),
        ExpFeld(QS("LiefAnweisung")),
        Datum(QD("LiefDatAv")),
        Zahl(TDM::GetProduktMaxTermin(Produkt, QI("LiefZeitBis"), LiefZone)),
        Zahl(QI("LiefStation")),
        FmtZahl2(Gewicht),
        Zahl(SI("Paket_ZustandNr")),
        Zahl(ScanFiliale),
        Zahl(SI("Scan_MaNr")),
        Zahl(SI("Scan_BeNr")),
        Zahl(Produkt),
        NormIntStr(QS("Art2")),
        NormIntStr(QS("Sonderleistung")),
        FmtZahl2(QF("NNPreis")),
        FmtZahl2(IsProduktWert(Produkt) ? QF("GefahrDM") : QF("WWPreis")),
        NormIntStr(QS("Art1")),
        NormIntStr(QS("NNZahlArt")),
        NormIntStr(QS("Waehrung")),
        Zahl(QI("AuftrStation")),
        ExpFeld(QS("LiefTel")),
        Zahl(SI("Status7")),
        ExpFeld(SS("RetVersNr")),
        NormIntStr(QS("Tour")),
        Zahl(SI("Status")),
    };
    // The short layout ends here. A field added above this point would shift both layouts, one
    // added below only the long one.
    if (!DM->NetzSpaltenAktiv)
        return F;
    F << Zahl(LiefZone) << "0" << "0" << "0.00" << "0"
      << ExpFeld(SS("Bemerkung")) << "0" << Zahl(I.LaengeCM)
      << Zahl(I.BreiteCM) << Zahl(I.HoeheCM) << ExpFeld(V.Land) << ExpFeld(V.PLZ) << ExpFeld(V.Ort)
      << Zahl(AbholZone) << ExpFeld(QS("ProjektNr")) << ExpFeld(QS("AustauschVsNr"))
      << NormIntStr(QS("AuftragStatus")) << ExpFeld(QS("RefAuftragNr")) << ExpFeld(I.RefPaketNr)
      << ExpFeld(V.AbholName) << ExpFeld(V.Ansprech) << ExpFeld(V.AbholName3) << ExpFeld(V.Adresse)
      << ExpFeld(V.AbholHausNr) << Datum(V.DatumAv) << Zahl(V.ZeitVon) << Zahl(V.ZeitBis) << ExpFeld(V.LiefName3)
      << ExpFeld(V.LiefHausNr) << Zahl(V.LiefZeitVon) << FVersion << ExpFeld(QS("Bemerkung")) << FAbholLinie
      << LieferLinie(QI("LiefStation"))
      // the hub reads these three as they are stored
      << ExpFeldRoh(V.LiefTel) << ExpFeldRoh(V.AbholTel) << ExpFeldRoh(V.AbholAnweisung);
    return F;
}

// The number goes up before the check, so ZeilenPruefung sees 1 for the first line. When it
// refuses, code 101 is reported and nothing is written. Each scan row takes two numbers, so the
// second row has 3 and 4.
bool TMeldungExport::SchreibeZeile(TNeueExportDatei &Datei, const QByteArray &Zeile, int &Nr, int &Fehlercode)
{
    ++Nr;
    if (ZeilenPruefung && !ZeilenPruefung(Nr)) {
        Fehlercode = 101;
        return false;
    }
    return Datei.Schreibe(Zeile, Fehlercode);
}

// For each order the shared data is read first: the TVorgang, the pickup zone and the parcel
// weights. Then its scan rows are run through, each giving a line for kind 1 and one for kind 2.
// Every way to fail ends with Ok false, and only then is the new file discarded.
bool TMeldungExport::ErstelleExpDatei(int Station, TQuery &Q, bool &Exportiert)
{
    NeuerLauf();
    const int St = Station == 0 ? EigeneStatNr : Station;
    const QString Name = DM->GetExpFileNameAusStation(St, QStringLiteral(".EXP"), BisDatum);
    TNeueExportDatei Datei(Name);
    int Fehlercode = 0;
    // Exportiert can be true although the result is false, namely when a file of that name is
    // already there.
    if (!Datei.Oeffne(Fehlercode)) {
        ShowMessageBox(FehlerExpDateiText("Erstellen der Exportdatei", Fehlercode, Name), mtError, mbOK);
        Exportiert = QFile::exists(Name);
        return false;
    }
    const bool Netz = DM->NetzSpaltenAktiv;
    bool Ok = true;
    int ZeilenNr = 0;
    QVector<double> W;
    QVector<PaketInfoRec> Infos;
    try {
        // The break after a failed write leaves only the inner loop; Ok in this condition ends the
        // outer one.
        for (Q.First(); Ok && !Q.Eof(); Q.Next()) {
            // A stop by the user counts as a failed run, but without a message.
            if (!Weiter()) {
                Ok = false;
                break;
            }
            const int Anzahl = Q.FieldByName("Anzahl").AsInteger();
            const double Gewicht = Q.FieldByName("Gewicht").AsFloat();
            const QString AuftrNr = Q.FieldByName("AuftrNr").AsString();
            ++ExportierteSendungen;
            // Parcels are counted by the Anzahl of the order, not by the scan rows found for it.
            ExportiertePakete += Anzahl;
            TVorgang V;
            if (!DM->GetTVorgang(Q, V)) { // the error box is shown
                Ok = false;
                break;
            }
            // Without a pickup postcode the zone is 0 and no lookup is made.
            const int AbholZone = V.PLZ.isEmpty() ? 0 : Zone(V.Land, V.PLZ);
            VerteilePaketGewichte(AuftrNr, Anzahl, Gewicht, W, Infos);
            // This share serves scan rows whose parcel number lies outside 1..Anzahl, as the
            // arrays have no entry for them.
            const double Anteil = Anzahl > 0 ? RoundDezimal(Gewicht / Anzahl, 2) : Gewicht;
            // The one scan query is opened again for each order, so it must be closed at the end
            // of each pass.
            DM->OeffneScanPivot(*FScanQuery, AuftrNr);
            for (FScanQuery->First(); !FScanQuery->Eof(); FScanQuery->Next()) {
                const int PaketNr = FScanQuery->FieldByName("Paket_Nr").AsInteger();
                PaketInfoRec Info;
                double PaketGewicht = Anteil;
                // The range check guards the array access. With Anzahl 2, a scan of parcel 3 has
                // its info read directly and gets the even share.
                if (PaketNr >= 1 && PaketNr <= Anzahl) {
                    Info = Infos[PaketNr];
                    PaketGewicht = W[PaketNr];
                } else {
                    DM->GetPaketInfo(Info, AuftrNr, PaketNr);
                }
                // Info gets the distributed weight in place of the stored one, so that it agrees
                // with the weight passed beside it.
                Info.Gewicht = PaketGewicht;
                // The second line is not tried once the first has failed, so Fehlercode still
                // belongs to the write that went wrong.
                if (!SchreibeZeile(Datei, ExpZeile(ExpFelder(1, Q, *FScanQuery, V, Info, PaketGewicht, AbholZone), Netz),
                                   ZeilenNr, Fehlercode) ||
                    !SchreibeZeile(Datei, ExpZeile(ExpFelder(2, Q, *FScanQuery, V, Info, PaketGewicht, AbholZone), Netz),
                                   ZeilenNr, Fehlercode)) {
                    ShowMessageBox(FehlerExpDateiText("Schreiben in die Exportdatei", Fehlercode, Name), mtError, mbOK);
                    Ok = false;
                    break;
                }
            }
            FScanQuery->Close();
            Schritte();
        }
    } catch (const std::exception &e) {
        // An exception skips the Close at the end of the loop, so the query is closed here before
        // the box appears.
        FScanQuery->Close();
        ErrorBox(QString::fromUtf8(e.what()));
        Ok = false;
    }
    // The file is taken over only after every line was written. If that step fails, Ok turns false
    // and the discard below follows.
    if (Ok && !Datei.Uebernimm(Fehlercode)) {
        ShowMessageBox(FehlerExpDateiText("Schreiben in die Exportdatei", Fehlercode, Name), mtError, mbOK);
        Ok = false;
    }
    if (!Ok)
        Datei.Verwirf();
    // Asked last, because taking over or discarding the file decides what is on disk.
    Exportiert = QFile::exists(Name);
    return Ok;
}

void TMeldungExport::BereiteTagesabschlussVor()
{
    if (!OptScanExport)
        return;
    // The owner keeps the window up until the function returns, so it is also there while an error
    // is shown.
    std::unique_ptr<TMsgForm> Fenster(ShowMsgForm(
        "Ermittle Daten...",
        {"Der Tagesabschluss wird vorbereitet", "und die Exportdateien werden erstellt.", "",
         "Dieser Vorgang kann ein paar Minuten dauern..."},
        0, 0));
    TQuery Q(QStringLiteral("QueryTagesabschluss"));
    Q.SetDatabaseName(DM->DatabaseTWName);
    try {
        Fenster->SetStatus("Lese Scans...");
        // The start day is counted back from today: a run on the 15th passes the 5th.
        DM->OeffneTagesabschlussScans(Q, Heute().addDays(-10));
        Fenster->SetStatus("Prüfe Scans...");
        const auto I = [&Q](const char *n) { return Q.FieldByName(n).AsInteger(); };
        for (Q.First(); !Q.Eof(); Q.Next())
            // one line per scan: the counterparts are rows of their own
            DM->WriteTxtScanDat(I("ScanLfdNr"), Q.FieldByName("AuftrNr").AsString(), I("ScanArtNr"), I("Paket_Nr"),
                                I("Paket_ZustandNr"), I("ScanFiliale"), I("Scan_MaNr"), I("Scan_BeNr"),
                                Q.FieldByName("ScanDatumZeit").AsDateTime(), Q.FieldByName("ScanDatum").AsDateTime(),
                                I("ScanReady"), Q.FieldByName("EName").AsString(), I("Status7"),
                                Q.FieldByName("RetVersNr").AsString(), I("StatusReserve"), I("VolLaenge"),
                                I("VolBreite"), I("VolHoehe"), true, true);
        Q.Close();
    } catch (const std::exception &e) {
        Q.Close();
        // The error ends here and is not passed on, so the caller cannot tell a failed preparation
        // from a complete one.
        ShowMessageBox("Fehler beim Ermitteln der Scans:\r\n" + QString::fromUtf8(e.what()), mtError, mbCancel);
    }
}

QStringList TMeldungExport::RetFelder(bool Zweiter, TQuery &Q)
{
    const auto S = [&Q](const char *n) { return Q.FieldByName(n).AsString(); };
    const auto I = [&Q](const char *n) { return Q.FieldByName(n).AsInteger(); };
    // the values of the line's scan
    const auto T = [&Q, Zweiter](const char *n) -> TField & {
        // The second scan's columns carry the prefix "Scan2", as in "Scan2Status" for "Status".
        // The kind is the exception: its column is plain "Scan2".
        const QString Name = QString::fromLatin1(n);
        if (!Zweiter)
            return Q.FieldByName(Name);
        return Q.FieldByName(Name == "ScanArtNr" ? QStringLiteral("Scan2") : "Scan2" + Name);
    };
    QStringList F{
        Zahl(T("ScanArtNr").AsInteger()),
        DatumZeit(T("ScanDatumZeit").AsDateTime()),
        FmtDatum(BisDatum),
        ExpFeld(S("AuftrNr")),
        ExpFeld(S("Paket_Nr")),
        NormIntStr(S("Anzahl")),
        NormIntStr(S("FaNr")),
        ExpFeld(S("FaName")),
        ExpFeld(S("LiefName")),
        ExpFeld(S("LiefAnsprech")),
        ExpFeld(S("LiefAdr")),
        ExpFeld(S("LiefLand")),
        ExpFeld(S("LiefPlz")),
        ExpFeld(S("LiefOrt")),
        QString(),
        Datum(Q.FieldByName("LiefDatAv").AsDateTime()),
        NormIntStr(S("LiefZeitBis")),
        Zahl(I("LiefStation")),
        FmtZahl2(Q.FieldByName("Gewicht").AsFloat()),
        Zahl(T("Paket_ZustandNr").AsInteger()),
        Zahl(I("ScanFiliale")),
        Zahl(T("Scan_MaNr").AsInteger()),
        Zahl(T("Scan_BeNr").AsInteger()),
        NormIntStr(S("SendArtNr")),
        Zahl(T("Art2").AsInteger()),
        Zahl(T("Scan_BeNr").AsInteger()),
        "0",
        "0",
        Zahl(T("Art1").AsInteger()),
        QString(),
        "0",
        "0",
        Zahl(I("LiefStation")),
        QString(),
        "0",
        ExpFeld(S("OriginalVS")),
        "0",
        Zahl(T("Status").AsInteger()),
    };
    if (!DM->NetzSpaltenAktiv)
        return F;
    // The pickup side is the own address from the settings with the country fixed to "D"; without
    // a postcode its zone is 0.
    F << Zahl(Zone(S("LiefLand"), S("LiefPlz"))) << "0" << "0" << "0.00" << "0" << ExpFeld(T("EName").AsString())
      << "0" << "0" << "0" << "0" << "D" << ExpFeld(SettingPlz) << ExpFeld(SettingOrt)
      << Zahl(SettingPlz.isEmpty() ? 0 : Zone("D", SettingPlz)) << QString();
    return F;
}

// A run that cannot be finished does not stop the others or the export that follows; it is
// reported and stays open.
void TMeldungExport::VollendeRetourenLaeufe(const QString &Ausgang)
{
    QStringList Offen;
    for (const TDM::TRetourenLauf &R : DM->OffeneRetourenLaeufe()) {
        // Only the file name of the stored run is used, joined to the present folder, so Ausgang
        // must end in a separator.
        const QString Datei = Ausgang + QFileInfo(R.Datei).fileName();
        int Fehlercode = 0;
        if (!VollendeAnhang(Datei, R.Marke, R.Laenge, [&R] { DM->SchliesseRetourenLauf(R.Nr); }, Fehlercode)) {
            Offen << R.Marke;
            ShowMessageBox(FehlerRetDateiText("Schreiben in die Exportdatei", Fehlercode, Datei), mtError, mbOK);
        }
    }
    // This must follow the loop, as the cleanup needs the full list of marks that are still open.
    RaeumeAnhaengeAuf(Ausgang, QStringLiteral(".RET"), Offen);
}

bool TMeldungExport::ExportRetouren(int Station, TQuery &Q)
{
    NeuerLauf();
    const int St = Station == 0 ? EigeneStatNr : Station;
    const QString Name = DM->GetExpFileNameAusStation(St, QStringLiteral(".RET"), BisDatum);
    // the returns of a run that was cut off reach the file first, and what it left goes
    if (HatTabelleRetourenLauf)
        VollendeRetourenLaeufe(Ordner(Name));
    const bool Netz = false; // no separator after the last field
    // All lines are collected before the file is touched, so a stop or an error halfway leaves it
    // unchanged and marks no return.
    QByteArray Daten;
    QVector<QPair<QString, int>> Marken;
    bool Ok = true;
    int ZeilenNr = 0;
    int Fehlercode = 0;
    // Does for the memory buffer what SchreibeZeile does for a file, with the same numbering and
    // the same code 101.
    const auto Zeile = [&](bool Zweiter) {
        ++ZeilenNr;
        if (ZeilenPruefung && !ZeilenPruefung(ZeilenNr)) {
            Fehlercode = 101;
            return false;
        }
        Daten += ExpZeile(RetFelder(Zweiter, Q), Netz);
        return true;
    };
    try {
        for (Q.First(); !Q.Eof(); Q.Next()) {
            if (!Weiter()) {
                Ok = false;
                break;
            }
            // a return without its second scan waits for the next export
            if (!Q.FieldByName("Scan2").IsNull()) {
                ++ExportierteSendungen;
                ExportiertePakete += Q.FieldByName("Anzahl").AsInteger();
                if (!Zeile(false) || !Zeile(true)) {
                    ShowMessageBox(FehlerRetDateiText("Schreiben in die Exportdatei", Fehlercode, Name), mtError,
                                   mbOK);
                    Ok = false;
                    break;
                }
                // One mark stands for both lines and is added only when both are in the buffer, so
                // Marken and Daten always cover the same returns.
                Marken.append({Q.FieldByName("AuftrNr").AsString(), Q.FieldByName("Paket_Nr").AsInteger()});
            }
            Schritte();
        }
    } catch (const std::exception &e) {
        ErrorBox(QString::fromUtf8(e.what()));
        Ok = false;
    }
    // Noted before the append, which may create the file; otherwise the message could not tell a
    // failed creation from a failed write.
    const bool Vorhanden = QFile::exists(Name);
    const auto DateiFehler = [&] {
        ShowMessageBox(FehlerRetDateiText(Vorhanden ? "Schreiben in die Exportdatei" : "Erstellen der Exportdatei",
                                          Fehlercode, Name),
                       mtError, mbOK);
    };
    if (Ok && !Daten.isEmpty() && HatTabelleRetourenLauf) {
        // the returns are marked with the run before the file takes the lines, so
        // that each reaches the hub once also when the program dies in between
        const QString Marke = QString::number(QRandomGenerator::global()->generate64(), 36);
        // MerkeRetourenLauf gets this variable to fill in, and the closing call then uses it, so
        // the marking step has to run first.
        int Nr = 0;
        // The name, mark and byte count go to the database with the returns;
        // VollendeRetourenLaeufe works from such entries when a run was cut off.
        Ok = HaengeAnDateiEinmal(
            Name, Daten, Marke,
            [&] { return DM->MerkeRetourenLauf(Marken, OhneOrdner(Name), Marke, Daten.size(), Nr); },
            [&] { DM->SchliesseRetourenLauf(Nr); }, Fehlercode, Stelle);
        // A failure that leaves the code at 0 gets no file message here.
        if (!Ok && Fehlercode != 0)
            DateiFehler();
    } else if (Ok && !Daten.isEmpty()) {
        // Without the table for runs there is no record to resume from, so only the order of the
        // two steps protects the returns: if the append fails, they stay unmarked and come again.
        if (!HaengeAnDatei(Name, Daten, Fehlercode)) {
            DateiFehler();
            Ok = false;
        }
        // marked only once the file holds them
        if (Ok && !DM->MarkiereRetourenExportiert(Marken))
            Ok = false;
    }
    // The query belongs to the caller and is left on its first row, whatever the result.
    if (Q.Active())
        Q.First();
    return Ok;
}
