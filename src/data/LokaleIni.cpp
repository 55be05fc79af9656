#include "data/LokaleIni.h"

#include "base/Msgdlg.h"
#include "platform/ini/IniFile.h"
#include "platform/sys/Folders.h"

#include <QAbstractItemModel>
#include <QDir>
#include <QFileInfo>
#include <QTableView>

QString LokaleIniDatei;

bool OptSkalieren = false;
bool OptMenueAnimieren = true;
int ManifestHighlight = 0;
bool AutoImportAktiv = false;
int AutoImportIntervall = 10;
bool AutoImportScan1 = false, AutoImportScan2 = false, AutoImportLabel = false;
bool OptStandardAendern = false;
int StandardDruckerNr = 0;
int PDFDruckerNr = 0;

TVersandscheinDruckerEinstellung VersandscheinDruckerEinstellung;
TLabelDruckerEinstellung LabelDruckerEinstellung;

namespace {

const QString SecKonfiguration = QStringLiteral("Konfiguration");
const QString SecAutoImport = QStringLiteral("AutoImport");
const QString SecVersandschein = QStringLiteral("Versandschein");
const QString SecLabel = QStringLiteral("Label-Drucker");

void ZeigeFehler(const QString &Text)
{
    ShowMessageBox(Text, mtError, mbCancel);
}

// A write error of the printer routines is shown and reported.
bool Gemeldet(bool ok, const TIniFile &Ini)
{
    if (!ok)
        ZeigeFehler(Ini.LetzterFehler());
    return ok;
}

} // namespace

void InitLokalIniDatei()
{
    QString ordner = Folders::WindowsFolder();
    if (ordner.isEmpty())
        ordner = Folders::NativePath(QStringLiteral("C:\\"));
    const QString datei = QDir(ordner).filePath(QStringLiteral("Trambelware.INI"));
    const QString variante = QDir(ordner).filePath(QStringLiteral("Trambelware.IniDatei"));
    LokaleIniDatei = QFileInfo::exists(variante) ? variante : datei;
}

void SetLokalIniEigeneDateien()
{
    // a user's own settings live where the desktop keeps them
    const QString ordner = Folders::ConfigFolder();
    if (ordner.isEmpty())
        return;
    const QString wendrel = QDir(ordner).filePath(QStringLiteral("Wendrel"));
    if (!QDir().mkpath(wendrel))
        return;
    LokaleIniDatei = QDir(wendrel).filePath(QStringLiteral("Trambelware.INI"));
}

bool ReadKonfiguration()
{
    TIniFile Ini(LokaleIniDatei);
    OptSkalieren = Ini.ReadBool(SecKonfiguration, QStringLiteral("Skalieren"), OptSkalieren);
    OptMenueAnimieren = Ini.ReadBool(SecKonfiguration, QStringLiteral("Menü animieren"), OptMenueAnimieren);
    int n = 0;
    if (TIniFile::ParseInteger(Ini.ReadString(SecKonfiguration, QStringLiteral("Manifest Highlight"),
                                              QString::number(ManifestHighlight)), n))
        ManifestHighlight = n;
    AutoImportAktiv = Ini.ReadBool(SecAutoImport, QStringLiteral("Aktiv"), AutoImportAktiv);
    if (AutoImportAktiv) {
        AutoImportIntervall = Ini.ReadInteger(SecAutoImport, QStringLiteral("Intervall"), 10);
        AutoImportScan1 = Ini.ReadBool(SecAutoImport, QStringLiteral("AutoScan1"), AutoImportScan1);
        AutoImportScan2 = Ini.ReadBool(SecAutoImport, QStringLiteral("AutoScan2"), AutoImportScan2);
        AutoImportLabel = Ini.ReadBool(SecAutoImport, QStringLiteral("AutoLabel"), AutoImportLabel);
    } else {
        AutoImportIntervall = 0;
        AutoImportScan1 = AutoImportScan2 = AutoImportLabel = false;
    }
    return !Ini.LesenFehlgeschlagen();
}

bool WriteKonfiguration()
{
    TIniFile Ini(LokaleIniDatei);
    return Ini.WriteBool(SecKonfiguration, QStringLiteral("Skalieren"), OptSkalieren)
           && Ini.WriteBool(SecKonfiguration, QStringLiteral("Menü animieren"), OptMenueAnimieren)
           && Ini.WriteString(SecKonfiguration, QStringLiteral("Manifest Highlight"), QString::number(ManifestHighlight))
           && Ini.WriteBool(SecAutoImport, QStringLiteral("Aktiv"), AutoImportAktiv)
           && Ini.WriteInteger(SecAutoImport, QStringLiteral("Intervall"), AutoImportIntervall)
           && Ini.WriteBool(SecAutoImport, QStringLiteral("AutoScan1"), AutoImportScan1)
           && Ini.WriteBool(SecAutoImport, QStringLiteral("AutoScan2"), AutoImportScan2)
           && Ini.WriteBool(SecAutoImport, QStringLiteral("AutoLabel"), AutoImportLabel);
}

bool ReadStandardAendern()
{
    TIniFile Ini(LokaleIniDatei);
    OptStandardAendern = Ini.ReadBool(QStringLiteral("Kontrolle"), QStringLiteral("Standard ändern"), false);
    return OptStandardAendern;
}

bool WriteStandardAendern(bool Wert)
{
    OptStandardAendern = Wert;
    TIniFile Ini(LokaleIniDatei);
    return Ini.WriteBool(QStringLiteral("Kontrolle"), QStringLiteral("Standard ändern"), Wert);
}

bool ReadLokalInteger(int &Wert, const QString &Section, const QString &Key, int Default)
{
    TIniFile Ini(LokaleIniDatei);
    Wert = Ini.ReadInteger(Section, Key, Default);
    return !Ini.LesenFehlgeschlagen();
}

bool WriteLokalInteger(int Wert, const QString &Section, const QString &Key)
{
    TIniFile Ini(LokaleIniDatei);
    return Ini.WriteInteger(Section, Key, Wert);
}

int ReadStandardDrucker()
{
    TIniFile Ini(LokaleIniDatei);
    return Ini.ReadInteger(QStringLiteral("Drucker"), QStringLiteral("Standard"), 0);
}

bool WriteStandardDrucker(int Nr)
{
    TIniFile Ini(LokaleIniDatei);
    return Ini.WriteInteger(QStringLiteral("Drucker"), QStringLiteral("Standard"), Nr);
}

int ReadPDFDrucker()
{
    TIniFile Ini(LokaleIniDatei);
    return Ini.ReadInteger(QStringLiteral("Drucker"), QStringLiteral("PDFDrucker"), 0);
}

bool WritePDFDrucker(int Nr)
{
    TIniFile Ini(LokaleIniDatei);
    return Ini.WriteInteger(QStringLiteral("Drucker"), QStringLiteral("PDFDrucker"), Nr);
}

bool ReadVersandscheinDrucker(TVersandscheinDruckerEinstellung &E)
{
    TIniFile Ini(LokaleIniDatei);
    if (Ini.LesenFehlgeschlagen()) {
        // shown, and the current values stay: the read still counts as done
        ZeigeFehler(QStringLiteral("Die Datei %1 kann nicht gelesen werden.").arg(LokaleIniDatei));
        return true;
    }
    E.Drucker = Ini.ReadInteger(SecVersandschein, QStringLiteral("Drucker"), E.Drucker);
    E.Breite = Ini.ReadInteger(SecVersandschein, QStringLiteral("Breite"), E.Breite);
    E.Laenge = Ini.ReadInteger(SecVersandschein, QStringLiteral("Länge"), E.Laenge);
    E.Rand = Ini.ReadInteger(SecVersandschein, QStringLiteral("Rand"), E.Rand);
    E.RandRechts = Ini.ReadInteger(SecVersandschein, QStringLiteral("Rand rechts"), E.RandRechts);
    E.RandOben = Ini.ReadInteger(SecVersandschein, QStringLiteral("Rand oben"), E.RandOben);
    E.Rahmen = Ini.ReadBool(SecVersandschein, QStringLiteral("Rahmen"), E.Rahmen);
    return true;
}

bool WriteVersandscheinDrucker(const TVersandscheinDruckerEinstellung &E)
{
    TIniFile Ini(LokaleIniDatei);
    const bool ok = Ini.EraseSection(SecVersandschein)
                    && Ini.WriteInteger(SecVersandschein, QStringLiteral("Drucker"), E.Drucker)
                    && Ini.WriteInteger(SecVersandschein, QStringLiteral("Breite"), E.Breite)
                    && Ini.WriteInteger(SecVersandschein, QStringLiteral("Länge"), E.Laenge)
                    && Ini.WriteInteger(SecVersandschein, QStringLiteral("Rand"), E.Rand)
                    && Ini.WriteInteger(SecVersandschein, QStringLiteral("Rand rechts"), E.RandRechts)
                    && Ini.WriteInteger(SecVersandschein, QStringLiteral("Rand oben"), E.RandOben)
                    && Ini.WriteBool(SecVersandschein, QStringLiteral("Rahmen"), E.Rahmen);
    return Gemeldet(ok, Ini);
}

bool WriteLabelDrucker(const TLabelDruckerEinstellung &E)
{
    TIniFile Ini(LokaleIniDatei);
    const bool ok = Ini.EraseSection(SecLabel)
                    && Ini.WriteString(SecLabel, QStringLiteral("Drucker"), E.Drucker)
                    && Ini.WriteInteger(SecLabel, QStringLiteral("Breite"), E.Breite)
                    && Ini.WriteInteger(SecLabel, QStringLiteral("Länge"), E.Laenge)
                    && Ini.WriteInteger(SecLabel, QStringLiteral("Rand rechts"), E.RandRechts)
                    && Ini.WriteInteger(SecLabel, QStringLiteral("Rand oben"), E.RandOben)
                    && Ini.WriteInteger(SecLabel, QStringLiteral("Rand Barcode rechts"), E.RandBarcodeRechts)
                    && Ini.WriteInteger(SecLabel, QStringLiteral("Rand Barcode oben"), E.RandBarcodeOben)
                    && Ini.WriteBool(SecLabel, QStringLiteral("Querformat"), E.Querformat)
                    && Ini.WriteBool(SecLabel, QStringLiteral("StandardLabel"), E.StandardLabel)
                    && Ini.WriteBool(SecLabel, QStringLiteral("ZPL"), E.ZPL);
    return Gemeldet(ok, Ini);
}

bool ReadLabelDrucker(TLabelDruckerEinstellung &E, const QString &StationsIniDatei)
{
    TIniFile Ini(LokaleIniDatei);
    // the printer name
    E.Drucker = Ini.ReadString(SecLabel, QStringLiteral("Drucker"), QString());
    // no name: the settings of an older installation, but only on a workstation
    //    that has never stored its printers (a workstation whose label printer is
    //    simply unnamed keeps its consignment-note settings).
    if (E.Drucker.isEmpty() && !Ini.SectionExists(SecVersandschein)) {
        LabelDruckerEinstellung = E;
        const bool ok = ImportAlteDruckerDateien(StationsIniDatei);
        E = LabelDruckerEinstellung;
        return ok;
    }
    // the other keys, each with the current value as default
    E.Breite = Ini.ReadInteger(SecLabel, QStringLiteral("Breite"), E.Breite);
    E.Laenge = Ini.ReadInteger(SecLabel, QStringLiteral("Länge"), E.Laenge);
    E.RandRechts = Ini.ReadInteger(SecLabel, QStringLiteral("Rand rechts"), E.RandRechts);
    E.RandOben = Ini.ReadInteger(SecLabel, QStringLiteral("Rand oben"), E.RandOben);
    E.RandBarcodeRechts = Ini.ReadInteger(SecLabel, QStringLiteral("Rand Barcode rechts"), E.RandBarcodeRechts);
    E.RandBarcodeOben = Ini.ReadInteger(SecLabel, QStringLiteral("Rand Barcode oben"), E.RandBarcodeOben);
    E.Querformat = Ini.ReadBool(SecLabel, QStringLiteral("Querformat"), E.Querformat);
    E.StandardLabel = Ini.ReadBool(SecLabel, QStringLiteral("StandardLabel"), E.StandardLabel);
    if (Ini.ValueExists(SecLabel, QStringLiteral("ZPL")))
        E.ZPL = Ini.ReadBool(SecLabel, QStringLiteral("ZPL"), E.ZPL);
    else
        E.ZPL = IstZebraDrucker(E.Drucker);
    return true;
}

bool ImportAlteDruckerDateien(const QString &StationsIniDatei)
{
    TLabelDruckerEinstellung &L = LabelDruckerEinstellung;
    TVersandscheinDruckerEinstellung &V = VersandscheinDruckerEinstellung;
    const QDir ordner = QFileInfo(StationsIniDatei).absoluteDir();

    // label printer from the station settings file
    {
        TIniFile P(StationsIniDatei);
        const QString ld = QStringLiteral("Labeldruck");
        L.Drucker = P.ReadString(ld, QStringLiteral("Drucker"), L.Drucker);
        L.Breite = P.ReadInteger(ld, QStringLiteral("Breite"), L.Breite);
        L.Laenge = P.ReadInteger(ld, QStringLiteral("Hoehe"), L.Laenge);
        L.RandRechts = P.ReadInteger(ld, QStringLiteral("XOffset"), L.RandRechts);
        L.RandOben = P.ReadInteger(ld, QStringLiteral("YOffset"), L.RandOben);
        L.RandBarcodeRechts = P.ReadInteger(QStringLiteral("Barcode"), QStringLiteral("XOffset"), L.RandBarcodeRechts);
        L.RandBarcodeOben = P.ReadInteger(QStringLiteral("Barcode"), QStringLiteral("YOffset"), L.RandBarcodeOben);
        L.Querformat = P.ReadBool(ld, QStringLiteral("Querformat"), L.Querformat);
    }
    // standard and consignment-note printer
    {
        TIniFile Prt(ordner.filePath(QStringLiteral("TRAMBEL.PRT")));
        StandardDruckerNr = Prt.ReadInteger(QStringLiteral("Drucker"), QStringLiteral("Standard"), 0);
        V.Drucker = Prt.ReadInteger(QStringLiteral("Drucker"), QStringLiteral("Versand"), 0);
    }
    // consignment-note paper
    {
        TIniFile Vers(ordner.filePath(QStringLiteral("VERSNeu.PRT")));
        const QString vn = QStringLiteral("VersandNeu");
        V.Breite = Vers.ReadInteger(vn, QStringLiteral("PapierBreite"), 2100);
        V.Laenge = Vers.ReadInteger(vn, QStringLiteral("PapierHoehe"), 1500);
        V.Rand = Vers.ReadInteger(vn, QStringLiteral("PapierRand"), 100);
        V.RandRechts = Vers.ReadInteger(vn, QStringLiteral("XOffset"), 50);
        V.RandOben = Vers.ReadInteger(vn, QStringLiteral("YOffset"), 50);
        V.Rahmen = Vers.ReadBool(vn, QStringLiteral("Rahmen"), true);
    }
    // into the workstation file
    // all three are written, also when one of them fails
    const bool label = WriteLabelDrucker(L);
    const bool standard = WriteStandardDrucker(StandardDruckerNr);
    const bool versand = WriteVersandscheinDrucker(V);
    return label && standard && versand;
}

bool LadeLokaleDruckerEinstellungen(const QString &StationsIniDatei)
{
    ReadStandardAendern();
    bool ok = ReadLabelDrucker(LabelDruckerEinstellung, StationsIniDatei);
    StandardDruckerNr = ReadStandardDrucker();
    PDFDruckerNr = ReadPDFDrucker();
    ok = ReadVersandscheinDrucker(VersandscheinDruckerEinstellung) && ok;
    return ok;
}

void LoadGridSpalten(QTableView *Grid, const QString &Section)
{
    if (!Grid || !Grid->model())
        return;
    TIniFile Ini(LokaleIniDatei);
    const int anzahl = Ini.ReadInteger(Section, QStringLiteral("Anzahl"), 0);
    const int spalten = Grid->model()->columnCount();
    for (int i = 1; i <= anzahl && i <= spalten; ++i) {
        const int w = Ini.ReadInteger(Section, QStringLiteral("Spalte") + QString::number(i), Grid->columnWidth(i - 1));
        if (w >= 0)
            Grid->setColumnWidth(i - 1, w);
    }
}

bool SaveGridSpalten(QTableView *Grid, const QString &Section)
{
    if (!Grid || !Grid->model())
        return false;
    TIniFile Ini(LokaleIniDatei);
    const int spalten = Grid->model()->columnCount();
    bool ok = Ini.EraseSection(Section) && Ini.WriteInteger(Section, QStringLiteral("Anzahl"), spalten);
    for (int i = 1; ok && i <= spalten; ++i)
        ok = Ini.WriteInteger(Section, QStringLiteral("Spalte") + QString::number(i), Grid->columnWidth(i - 1));
    return ok;
}

bool IstZebraDrucker(const QString &Name)
{
    return Name.toUpper().contains(QStringLiteral("ZEBRA"));
}
