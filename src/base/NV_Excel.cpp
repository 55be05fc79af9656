#include "base/NV_Excel.h"

#include "base/Msgdlg.h"
#include "base/NV_Windows.h"
#include "platform/db/Dataset.h"
#include "platform/mappe/Mappe.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

QString ExcelZahlformat(int Format)
{
    if (Format & 4)
        return QString::fromUtf8("#,##0.00 _€");
    if (Format & 1)
        return QStringLiteral("0");
    return QStringLiteral("@");
}

namespace {

QString SpaltenName(int Spalte) { return QString(QChar('A' + Spalte - 1)); }

// A file name in Ordner that does not exist yet.
QString FreierName(const QString &Ordner, const QString &Blattname)
{
    QDir D(Ordner);
    QString Name = D.filePath(Blattname + ".xlsx");
    for (int n = 2; QFileInfo::exists(Name); ++n)
        Name = D.filePath(Blattname + " (" + QString::number(n) + ").xlsx");
    return Name;
}

} // namespace

bool ExportToExcel(const QString &Titel, const QString &Blattname, const QStringList &Spalten, TDataSet &DataSet,
                   bool FeldnamenVerwenden, const QList<int> &Formate, const QStringList &Fusszeile,
                   const QString &Ordner, QString *Datei)
{
    const auto Fehler = [](const QString &Text) {
        ShowMessageBox(QStringLiteral("Fehler beim Export nach Excel:\n") + Text, mtError, mbCancel, 0);
        return false;
    };
    // the sheet's name is the file's name as well
    if (!Mappe::TNeueMappe::GueltigerBlattname(Blattname)
        || Blattname.contains(QRegularExpression(QStringLiteral("[\"<>|]"))))
        return Fehler(QStringLiteral("Ungültiger Blattname: ") + Blattname);
    Mappe::TNeueMappe M(Blattname);
    Mappe::TFormat Titelformat{true, 20, QString(), false};
    Mappe::TFormat Fett{true, 12, QString(), false};
    Mappe::TFormat Normal{false, 12, QString(), false};
    const int Anzahl = int(qMin(Formate.size(), qsizetype(26)));
    QList<bool> Zahl(27, false);
    for (int i = 0; i < Anzahl; ++i) {
        Mappe::TFormat F;
        F.Zahlformat = ExcelZahlformat(Formate.at(i));
        M.SpaltenFormat(i + 1, i + 1, F);
        Zahl[i + 1] = F.Zahlformat != QLatin1String("@");
    }
    const auto Mit = [&](Mappe::TFormat F, int Spalte) {
        if (Spalte <= Anzahl)
            F.Zahlformat = ExcelZahlformat(Formate.at(Spalte - 1));
        return F;
    };

    M.Setze(1, 1, Titel, Titelformat);
    M.Verbinde(1, 1, 5);
    const QStringList Koepfe = FeldnamenVerwenden ? DataSet.FieldNames() : Spalten;
    for (int i = 0; i < Koepfe.size(); ++i)
        M.Setze(2, i + 1, Koepfe.at(i), Mit(Fett, i + 1));

    // the column's numbers for the footer's values
    QList<int> Zaehler(DataSet.FieldCount() + 1, 0);
    QList<double> Summen(DataSet.FieldCount() + 1, 0.0);
    int Zeile = 3;
    DataSet.First();
    while (!DataSet.Eof()) {
        for (int i = 0; i < DataSet.FieldCount(); ++i) {
            const int Spalte = i + 1;
            const QString Text = DataSet.Fields(i).AsString();
            const Mappe::TFormat F = Mit(Normal, Spalte);
            bool IstZahl = false;
            double Wert = 0;
            if (!DataSet.Fields(i).IsNull()) {
                Wert = Text.toDouble(&IstZahl);
                if (!IstZahl)
                    Wert = QString(Text).replace(',', '.').toDouble(&IstZahl);
            }
            if (Spalte < Zahl.size() && Zahl.at(Spalte) && IstZahl) {
                M.Setze(Zeile, Spalte, Wert, F);
                ++Zaehler[Spalte];
                Summen[Spalte] += Wert;
            } else if (!Text.isEmpty()) { // an empty value leaves the cell empty
                M.Setze(Zeile, Spalte, Text, F);
            }
        }
        ++Zeile;
        DataSet.Next();
    }
    const int Daten = Zeile - 3;
    for (int i = 0; i < Fusszeile.size(); ++i) {
        const int Spalte = i + 1;
        const QString &E = Fusszeile.at(i);
        const Mappe::TFormat F = Mit(Fett, Spalte);
        const bool Zaehlen = E == QLatin1String("ExFo1"), Summe = E == QLatin1String("ExFo2");
        if (!Zaehlen && !Summe) {
            M.Setze(Zeile, Spalte, E, F);
            continue;
        }
        const double Wert = Spalte < Zaehler.size() ? (Zaehlen ? Zaehler.at(Spalte) : Summen.at(Spalte)) : 0.0;
        if (Daten == 0 || Spalte > 26) {
            M.Setze(Zeile, Spalte, Wert, F);
            continue;
        }
        const QString Bereich = SpaltenName(Spalte) + "3:" + SpaltenName(Spalte) + QString::number(Zeile - 1);
        M.SetzeFormel(Zeile, Spalte, (Zaehlen ? "=COUNT(" : "=SUM(") + Bereich + ")", Wert, F);
    }
    M.BreitenNachInhalt();

    if (!QDir().mkpath(Ordner))
        return Fehler(QStringLiteral("Der Ordner ") + QDir::toNativeSeparators(Ordner)
                      + QStringLiteral(" kann nicht angelegt werden."));
    // a name taken while the workbook was written goes on to the next one
    QString Name, Text;
    bool Vorhanden = true;
    for (int Versuch = 0; Vorhanden && Versuch < 20; ++Versuch) {
        Name = FreierName(Ordner, Blattname);
        if (!M.Speichere(Name, Text, false, &Vorhanden) && !Vorhanden)
            return Fehler(Text);
    }
    if (Vorhanden)
        return Fehler(Text);
    if (Datei)
        *Datei = Name;
    ShellExecuteDatei(Name);
    ShowMessageBox(QString::fromUtf8("Excel-Mappe erstellt und gefüllt!"), mtInformation, mbOK, 0);
    return true;
}
