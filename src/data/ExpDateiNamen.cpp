// Exchange file names: the hub export and scan export names the station
// writes, the station number of a name, and the kinds of arriving files.

#include "data/ExpDateiNamen.h"

#include "base/NV_Datum.h"
#include "data/Globals.h"
#include "data/SqlAdapt.h"
#include "data/TDM.h"

#include <QFileInfo>

// The file name without its folder (either separator).
static QString OhneOrdner(const QString &Pfad)
{
    // lastIndexOf gives -1 when a separator is absent, so a bare name has i = -1 and mid(0)
    // returns it whole; "C:\in/a.EXP" is cut after the later of the two separators.
    const int i = std::max(Pfad.lastIndexOf('/'), Pfad.lastIndexOf('\\'));
    return Pfad.mid(i + 1);
}

// Pads with zeros on the left but does not cut: Ziffern(7, 4) is "0007" and Ziffern(12345, 4)
// stays "12345". A negative number comes back unpadded, so zeros never stand before its sign.
static QString Ziffern(int n, int Breite)
{
    return n < 0 ? QString::number(n) : QString::number(n).rightJustified(Breite, '0');
}

// Station 403 on 5 March 2024 with ".EXP" gives "0503240403", then the suffix if one applies, then
// ".EXP". GetStationAusExpFileName reads the station by position, so the six date digits must stay
// in front of it.
QString TDM::GetExpFileNameAusStation(int Station, const QString &Ext, const QDate &Datum)
{
    const QString Tag = Ziffern(Datum.day(), 2);
    const QString Monat = Ziffern(Datum.month(), 2);
    const QString Jahr = Ziffern(Datum.year() % 100, 2);
    QString Zusatz;
    if (Ext.compare(".EXP", Qt::CaseInsensitive) == 0 && (KundenModulAktiv || IstStation403OderTest(Station)))
        Zusatz = ReplKennung;
    // The folder is joined without a separator, so ToServerDir has to end with one already.
    return ToServerDir + Tag + Monat + Jahr + Ziffern(Station, 4) + Zusatz + Ext;
}

QString TDM::GetExpFileName(const QString &Ext)
{
    return GetExpFileNameAusStation(EigeneStatNr, Ext, Heute());
}

// The counterpart of GetExpFileNameAusStation: in "0503240403.EXP" the four characters from index
// 6 are "0403", which gives 403. Names under ten characters or without a number at that place give
// 0, so callers have to read 0 as "no station".
int TDM::GetStationAusExpFileName(const QString &Dateiname)
{
    const QString Name = OhneOrdner(Dateiname);
    if (Name.length() < 10)
        return 0;
    bool ok = false;
    const int n = Name.mid(6, 4).toInt(&ok);
    return ok ? n : 0;
}

QString TDM::FmtFaNrFuerScanExp(int FaNr) { return Ziffern(FaNr, 6); }

// Station 403 and FaNr 1234 on 5 March 2024 give "0403_001234_20240305" plus Ext. Here the station
// leads the name, so GetStationAusExpFileName cannot read these names.
QString TDM::GetScanExpDateiName(int Station, int FaNr, const QString &Ext, const QDate &Datum)
{
    return ToServerDir + Ziffern(Station, 4) + "_" + FmtFaNrFuerScanExp(FaNr) + "_" + Datum.toString("yyyyMMdd") + Ext;
}

// Reads the first three characters, unlike GetStationAusExpFileName, which starts at index 6:
// "403x.dat" gives 403, while "12.dat" gives 0 because "12." is not a number.
int StationOfFileName(const QString &Dateiname)
{
    bool ok = false;
    const int n = OhneOrdner(Dateiname).left(3).toInt(&ok);
    return ok ? n : 0;
}

static bool Beginnt(const QString &Name, const QString &Stamm)
{
    return Name.startsWith(Stamm, Qt::CaseInsensitive);
}

static bool HatEndung(const QString &Name, std::initializer_list<const char *> Endungen)
{
    for (const char *e : Endungen)
        if (Name.endsWith(QLatin1String(e), Qt::CaseInsensitive))
            return true;
    return false;
}

bool IstRoutingInfoDatei(const QString &Dateiname) { return Beginnt(OhneOrdner(Dateiname), "RoutingInfo.qrp"); }

bool IstPreisInfoDatei(const QString &Dateiname)
{
    // The blanks after the word belong to the prefix, so "PreisInfo.txt" does not match.
    const QString Name = OhneOrdner(Dateiname);
    return Beginnt(Name, "PreisInfo      ") ||
           ((EigenerDepotStatus & 16) && Beginnt(Name, "PreisInfo      _coloader"));
}

bool IstZonenDatei(const QString &Dateiname)
{
    const QString Name = OhneOrdner(Dateiname);
    return Beginnt(Name, "kmzo") && HatEndung(Name, {".zon", ".ZIP"});
}

bool IstLieferKonditionenDatei(const QString &Dateiname)
{
    const QString Name = OhneOrdner(Dateiname);
    return Beginnt(Name, "LieferKonditionen") && HatEndung(Name, {".txt", ".ZIP"});
}

bool IstDepotsDatei(const QString &Dateiname)
{
    const QString Name = OhneOrdner(Dateiname);
    return Beginnt(Name, "Depots") && HatEndung(Name, {".xml", ".ZIP"});
}

// The program files of the system: the updater, the main program, the scanning
// program, the automatic import, and their other editions.
static const char *const ProgrammDateien[] = {"TWUpdate", "Trambel", "Halvix", "TWAutoImport"};
// The same list without TWAutoImport: such a file counts as a program file in IsProgramFile but is
// turned down by ProgramFileAppliesHere, apart from the one name tested there.
static const char *const GueltigeProgrammDateien[] = {"TWUpdate", "Trambel", "Halvix"};

bool IsProgramFile(const QString &Dateiname)
{
    const QString Name = OhneOrdner(Dateiname);
    for (const char *p : ProgrammDateien)
        if (Beginnt(Name, p))
            return true;
    return false;
}

bool ProgramFileAppliesHere(const QString &Dateiname)
{
    const QString Name = OhneOrdner(Dateiname);
    if (Name.compare("TWAutoImportDemo", Qt::CaseInsensitive) == 0)
        return true;
    for (const char *p : GueltigeProgrammDateien)
        if (Beginnt(Name, p))
            return true;
    return false;
}
