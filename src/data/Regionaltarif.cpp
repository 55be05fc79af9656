#include "data/Regionaltarif.h"

#include "base/NV_Round.h"
#include "platform/ini/IniFile.h"

QList<TRegionalTarifBereich> RegionalTarifListe;
VersicherungIntervallRec VersicherungIntervalle[5];
double VersicherungFreiBisEuro = 500;

namespace {
const QString SecRegio = QStringLiteral("Regionaltarif");
const QString SecVers = QStringLiteral("Versicherung");
}

bool ReadRegionaltarif(TIniFile &Ini)
{
    RegionalTarifListe.clear();
    const int anzahl = Ini.ReadInteger(SecRegio, QStringLiteral("Anzahl"), 0);
    for (int n = 1; n <= anzahl; ++n) {
        TRegionalTarifBereich b;
        b.Von = Ini.ReadInteger(SecRegio, QStringLiteral("RegioV") + QString::number(n), 0);
        b.Bis = Ini.ReadInteger(SecRegio, QStringLiteral("RegioB") + QString::number(n), 0);
        RegionalTarifListe << b;
    }
    return true;
}

bool WriteRegionaltarif(TIniFile &Ini)
{
    bool ok = Ini.WriteInteger(SecRegio, QStringLiteral("Anzahl"), int(RegionalTarifListe.size()));
    for (int n = 1; ok && n <= RegionalTarifListe.size(); ++n) {
        const TRegionalTarifBereich &b = RegionalTarifListe[n - 1];
        ok = Ini.WriteInteger(SecRegio, QStringLiteral("RegioV") + QString::number(n), b.Von)
             && Ini.WriteInteger(SecRegio, QStringLiteral("RegioB") + QString::number(n), b.Bis);
    }
    return ok;
}

bool IstRegionalPlz(int Plz)
{
    for (const TRegionalTarifBereich &b : RegionalTarifListe)
        if (b.Von <= Plz && Plz <= b.Bis)
            return true;
    return false;
}

int GetRegionalTarifArt(int Produkt, const QString &Plz)
{
    bool ok = false;
    const int plz = Plz.trimmed().toInt(&ok);
    if (!ok || plz == 0 || (Produkt != 0 && Produkt != 6))
        return Produkt;
    if (Produkt == 0 && IstRegionalPlz(plz))
        return 6;
    if (Produkt == 6 && !IstRegionalPlz(plz))
        return 0;
    return Produkt;
}

bool ReadVersicherung(TIniFile &Ini)
{
    VersicherungFreiBisEuro = Ini.ReadFloat(SecVers, QStringLiteral("FreiBisEuro"), 500);
    for (int n = 1; n <= 5; ++n) {
        VersicherungIntervallRec &e = VersicherungIntervalle[n - 1];
        e = VersicherungIntervallRec();
        e.Intervall = Ini.ReadFloat(SecVers, QStringLiteral("Intervall") + QString::number(n), 0);
        // "5" fixed amount, "1%" percent, "2%%" per mille
        const QString text = Ini.ReadString(SecVers, QStringLiteral("Betrag") + QString::number(n), QString()).trimmed();
        QString zahl = text;
        e.Art = 1;
        if (text.contains(QLatin1String("%%"))) {
            zahl = text.left(text.indexOf(QLatin1String("%%")));
            e.Art = 3;
        } else if (text.contains(QLatin1Char('%'))) {
            zahl = text.left(text.indexOf(QLatin1Char('%')));
            e.Art = 2;
        }
        double betrag = 0;
        if (text.isEmpty() || !TIniFile::ParseFloat(zahl, betrag))
            e.Intervall = 0; // never used
        else
            e.Betrag = betrag;
    }
    return true;
}

bool WriteVersicherung(TIniFile &Ini)
{
    bool ok = Ini.WriteFloat(SecVers, QStringLiteral("FreiBisEuro"), VersicherungFreiBisEuro);
    for (int n = 1; ok && n <= 5; ++n) {
        const VersicherungIntervallRec &e = VersicherungIntervalle[n - 1];
        QString betrag = TIniFile::FormatFloat(e.Betrag);
        if (e.Art == 2)
            betrag += QLatin1Char('%');
        else if (e.Art == 3)
            betrag += QLatin1String("%%");
        ok = Ini.WriteFloat(SecVers, QStringLiteral("Intervall") + QString::number(n), e.Intervall)
             && Ini.WriteString(SecVers, QStringLiteral("Betrag") + QString::number(n), betrag);
    }
    return ok;
}

double BerechneVersicherung(double Wert)
{
    // up to the free value nothing is charged
    if (!(Wert > VersicherungFreiBisEuro))
        return 0;
    // the highest entry that applies
    const VersicherungIntervallRec *e = nullptr;
    for (int n = 5; n >= 1 && !e; --n) {
        const VersicherungIntervallRec &k = VersicherungIntervalle[n - 1];
        if (k.Intervall != 0 && !(k.Intervall > Wert))
            e = &k;
    }
    if (!e)
        return 0;
    // the charge by kind
    double betrag = 0;
    switch (e->Art) {
    case 1: betrag = e->Betrag; break;
    case 2: betrag = Wert / 100 * e->Betrag; break;
    case 3: betrag = e->Betrag * Wert / 1000; break;
    default: betrag = 0;
    }
    // rounded half away from zero
    if (betrag != 0)
        betrag = RoundDezimal(betrag, 2);
    return betrag;
}
