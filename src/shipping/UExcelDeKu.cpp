#include "shipping/UExcelDeKu.h"

#include "base/Msgdlg.h"
#include "base/NV_Dateien.h"
#include "base/UMsgForm.h"
#include "data/TDM.h"
#include "platform/db/Dataset.h"
#include "platform/mappe/Mappe.h"
#include "platform/sys/Process.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <algorithm>
#include <memory>

std::function<bool(const QString &)> ControllingOeffnen = [](const QString &Datei) {
    return SysProcess::OpenDocument(Datei);
};

namespace {

constexpr int SpalteReferenz = 38; // AL
constexpr int SpalteBetrag = 14;   // N
constexpr int Block = 500;         // order numbers per query

QString ZellText(const QVariant &Zelle)
{
    if (Zelle.isNull())
        return {};
    if (Zelle.typeId() == QMetaType::Double) {
        const double D = Zelle.toDouble();
        return D == double(qint64(D)) ? QString::number(qint64(D)) : QString::number(D, 'g', 15);
    }
    return Zelle.toString();
}

struct TZeile {
    int FaNr = 0;
    QString AuftrNr;
    double DeKu = 0, TW = 0;
};

// The own price of the current row: the manual price, else the sum of the
// amounts less the discount.
double EigenerPreis(TQuery &Q)
{
    try {
        const double Hand = Q.FieldByName(QStringLiteral("HandPreis")).AsFloat();
        if (Hand != -1)
            return Hand;
        double Summe = 0;
        for (const char *F : {"GrundDM", "SonderDM", "GewichtDM", "TerminDM", "VSummeDM", "WarteDM", "SpaetDM"})
            Summe += Q.FieldByName(QString::fromLatin1(F)).AsFloat();
        return Summe - Q.FieldByName(QStringLiteral("RabattDM")).AsFloat();
    } catch (const EDatabaseError &E) {
        ShowMessageBox(QStringLiteral("Fehler bei der Preisberechnung\r\n") + E.Message(), mtError, mbOK);
        return 0;
    }
}

// The orders of the numbers, in blocks of bound values; false after the
// message "Lese Aufträge".
bool LiesAuftraege(const DatenArray &Daten, QList<TZeile> &Zeilen)
{
    // each number once, with the amount of its first line
    QStringList Nummern;
    QHash<QString, double> Betraege;
    for (const DatenRec &D : Daten)
        if (!Betraege.contains(D.AuftrNr)) {
            Betraege.insert(D.AuftrNr, D.Betrag);
            Nummern << D.AuftrNr;
        }
    TQuery &Q = DM->TmpQuery;
    for (qsizetype Von = 0; Von < Nummern.size(); Von += Block) {
        QStringList Platz;
        QVariantMap Werte;
        for (qsizetype i = Von; i < qMin(Nummern.size(), Von + Block); ++i) {
            const QString Name = QStringLiteral("A%1").arg(i - Von);
            Platz << QLatin1Char(':') + Name;
            Werte.insert(Name, Nummern.at(i));
        }
        if (!DM->ExecSQL(QStringLiteral("SELECT FaNr, AuftrNr ,HandPreis ,EKPreis ,GrundDM, GewichtDM, TerminDM, "
                                        "SonderDM, SpaetDM ,VSummeDM, WarteDM, RabattDM  FROM Vorgang  WHERE AuftrNr IN (")
                             + Platz.join(QStringLiteral(", ")) + QStringLiteral(") "),
                         QStringLiteral("Lese Aufträge"), &Q, true, Werte)) {
            Q.Close();
            return false;
        }
        for (; !Q.Eof(); Q.Next()) {
            TZeile Z;
            Z.FaNr = Q.FieldByName(QStringLiteral("FaNr")).AsInteger();
            Z.AuftrNr = Q.FieldByName(QStringLiteral("AuftrNr")).AsString();
            Z.DeKu = Betraege.value(Z.AuftrNr, 0.0);
            Z.TW = EigenerPreis(Q);
            Zeilen << Z;
        }
        Q.Close();
    }
    std::sort(Zeilen.begin(), Zeilen.end(), [](const TZeile &A, const TZeile &B) {
        return A.FaNr != B.FaNr ? A.FaNr < B.FaNr : A.AuftrNr < B.AuftrNr;
    });
    return true;
}

void Kopfzeile(Mappe::TNeueMappe &M)
{
    Mappe::TFormat Kopf;
    Kopf.Fett = true;
    Kopf.Groesse = 10;
    Kopf.Zahlformat = QStringLiteral("@");
    Kopf.Rechts = true;
    const QStringList Texte{QStringLiteral("Kunde"), QStringLiteral("Auftrag"), QStringLiteral("Preis DeKu"),
                            QStringLiteral("Preis TW")};
    for (int s = 0; s < Texte.size(); ++s)
        M.Setze(1, s + 1, Texte.at(s), Kopf);
    Mappe::TFormat Text;
    Text.Zahlformat = QStringLiteral("@");
    Text.Rechts = true;
    M.SpaltenFormat(1, 2, Text);
    Mappe::TFormat Betrag;
    Betrag.Zahlformat = QStringLiteral("#,##0.00 _€");
    M.SpaltenFormat(3, 4, Betrag);
}

} // namespace

double DeKuBetrag(const QVariant &Zelle)
{
    if (Zelle.typeId() == QMetaType::Double)
        return Zelle.toDouble();
    QString T = ZellText(Zelle).trimmed();
    T.remove(QLatin1Char('.'));
    T.replace(QLatin1Char(','), QLatin1Char('.'));
    bool Ok = false;
    const double D = T.toDouble(&Ok);
    return Ok ? D : 0;
}

QString DeKuAuftragsNr(const QVariant &Zelle) { return ZellText(Zelle).mid(4); }

bool LiesDeKuMappe(const QString &Datei, DatenArray &Daten, QString &Fehler)
{
    Daten.clear();
    Mappe::TBlatt Blatt;
    if (!Mappe::LiesErstesBlatt(Datei, Blatt, Fehler))
        return false;
    for (int Zeile = 2;; ++Zeile) {
        const QString Referenz = ZellText(Blatt.Zelle(Zeile, SpalteReferenz));
        if (Referenz.isEmpty())
            break;
        Daten.append({DeKuAuftragsNr(Referenz), DeKuBetrag(Blatt.Zelle(Zeile, SpalteBetrag))});
    }
    return true;
}

QString ControllingDatei(const QString &Quelle)
{
    const QFileInfo I(Quelle);
    return I.dir().filePath(I.completeBaseName() + QStringLiteral("_Controlling.xlsx"));
}

void CompareDeKuRechnung()
{
    std::unique_ptr<TMsgForm> F(ShowMsgForm(QStringLiteral("Auswertung DerKurier"),
                                            {QStringLiteral("Die Daten aus der Exceldatei werden gelesen"),
                                             QStringLiteral("und mit den Auftragswerten verglichen...")},
                                            0, 0));
    F->SetStatus(QStringLiteral("Öffne Excel Mappe..."));
    QCoreApplication::processEvents();
    QString Datei;
    if (!OpenSaveFileDlg(QApplication::activeWindow(), QStringLiteral("xls"),
                         QStringLiteral("Excel Mappen|*.xls;*.xlsx|Alle Dateien|*.*"), ProgrammPfad(),
                         QStringLiteral("DerKurier Rechnungsinformationen"), Datei, true, true, true, false, false,
                         false))
        return;
    F->SetStatus(QStringLiteral("Analysiere Excel Mappe..."));
    QCoreApplication::processEvents();
    DatenArray Daten;
    QString Fehler;
    if (!LiesDeKuMappe(Datei, Daten, Fehler)) {
        ShowMessageBox(QStringLiteral("Fehler beim Auslesen der Excel-Mappe:\r\n") + Fehler, mtError, mbCancel);
        return;
    }
    if (Daten.isEmpty())
        return;
    F->SetRange(0, int(Daten.size()));
    const QString Ziel = ControllingDatei(Datei);

    F->SetStatus(QStringLiteral("Erzeuge Excel Mappe..."));
    Mappe::TNeueMappe M(QStringLiteral("DeKu Controlling"));
    Kopfzeile(M);
    F->SetStatus(QStringLiteral("Lese Auftragsdaten..."));
    QList<TZeile> Zeilen;
    if (!LiesAuftraege(Daten, Zeilen))
        return;
    F->SetStatus(QStringLiteral("Bearbeite Aufträge..."));
    int Zeile = 3;
    Mappe::TFormat Normal;
    Normal.Groesse = 10;
    for (const TZeile &Z : std::as_const(Zeilen)) {
        M.Setze(Zeile, 1, QString::number(Z.FaNr), Normal);
        M.Setze(Zeile, 2, Z.AuftrNr, Normal);
        M.Setze(Zeile, 3, Z.DeKu, Normal);
        M.Setze(Zeile, 4, Z.TW, Normal);
        ++Zeile;
    }
    if (Zeile <= 3)
        return;
    M.BreitenNachInhalt();
    if (QFileInfo::exists(Ziel)
        && ShowMessageBox(QStringLiteral("Die Datei ") + QDir::toNativeSeparators(Ziel)
                              + QStringLiteral(" ist bereits vorhanden.\r\nMöchten Sie sie ersetzen ?"),
                          mtConfirmation, mbYes | mbNo)
               != mrYes)
        return;
    if (!M.Speichere(Ziel, Fehler)) {
        ShowMessageBox(QStringLiteral("Fehler beim Auswerten der Excel-Daten:\r\n") + Fehler, mtError, mbCancel);
        return;
    }
    if (ControllingOeffnen)
        ControllingOeffnen(Ziel);
}
