/*
 * Builds labels as ZPL bytes and sends them through one raw print job. BeginDruck opens the job in
 * DruckerHandle, SendZpl writes into it while Bereit is set, and EndDruck or AbortDruck ends it
 * and clears both. The Zpl primitives only return bytes, so a layout strings them together and
 * hands the result to SendZpl. Their fields start at ZplOrigin, which adds the margins, and the
 * Code 128 variants all end in ZplBarcode128, where the command line can replace the module
 * widths.
 */
#include "shipping/UZebraLabel.h"

#include "base/Msgdlg.h"
#include "base/NORV_Printer.h"
#include "platform/print/RawJob.h"
#include "platform/text/Codepage.h"

#include <QCoreApplication>
#include <QRegularExpression>

QString &ZplErsterParameter()
{
    // The value is fixed at the first call, so the QCoreApplication must exist by then; without a
    // parameter it is empty.
    static QString Parameter = QCoreApplication::arguments().value(1);
    return Parameter;
}

QString ZplModulAusKommandozeile()
{
    const QString P = ZplErsterParameter();
    if (!P.startsWith(QLatin1String("//")))
        return QString();
    // The cut to 20 characters comes before the check, and one foreign character rejects the whole
    // text: "//3,3" gives "3,3", "//3;3" gives nothing.
    const QString M = P.mid(2, 20);
    static const QRegularExpression Nur(QStringLiteral("^[0-9.,]+$"));
    return Nur.match(M).hasMatch() ? M : QString();
}

QString Code128Werte(const QString &T)
{
    QString Ergebnis;
    for (const QChar C : T.toUpper()) {
        // Digits become 16 to 25 and letters 33 to 58, always two digits, because start code ">9"
        // reads the data as pairs of Code 128 values.
        if (C >= QLatin1Char('0') && C <= QLatin1Char('9'))
            Ergebnis += QString::number(C.unicode() - '0' + 16);
        else if (C >= QLatin1Char('A') && C <= QLatin1Char('Z'))
            Ergebnis += QString::number(C.unicode() - 32);
        else
            Ergebnis += C;
    }
    return Ergebnis;
}

namespace {

QByteArray Zahl(int N) { return QByteArray::number(N); }

} // namespace

// Constructor and destructor are defined here because the unique_ptr needs the complete TRawJob,
// which the header only declares.
TZebraLabel::TZebraLabel() = default;

TZebraLabel::~TZebraLabel() = default;

// ---------------------------------------------------------------- the job

bool TZebraLabel::BeginDruck(const QString &PrinterName)
{
    DocInfo = {QStringLiteral("Label.QOV"), QString(), QStringLiteral("RAW")};
    QString Ziel;
    QString Host;
    quint16 Port = 0;
    // A host:port target bypasses the printer selection and keeps its spelling; any other name is
    // matched in upper case, and Ziel becomes the name of the printer selected.
    if (TRawJob::IstHostPort(PrinterName, Host, Port)) {
        Ziel = PrinterName.trimmed();
    } else {
        WaehleDrucker(PrinterName.toUpper());
        try {
            Ziel = Printer()->PrinterName();
        } catch (const EPrinter &) {
            // Without a usable printer the empty name still goes to Oeffne, so that failures are
            // reported in one place below.
            Ziel.clear();
        }
    }
    DruckerHandle = std::make_unique<TRawJob>();
    QString Meldung;
    int Nr = 0;
    if (!DruckerHandle->Oeffne(Ziel, DocInfo.DocName, Meldung, Nr)) {
        DruckerHandle.reset();
        // this message is the run's report: nothing is printed after it
        ShowMessageBox("Fehler bei OpenPrinter " + QString::number(Nr) + "\r\n(Drucker=" + PrinterName + ")",
                       mtError, mbCancel);
        return false;
    }
    // Bereit is not set here, yet SendZpl refuses to write until it is.
    return true;
}

bool TZebraLabel::SendZpl(const QByteArray &Text)
{
    if (!Bereit || !DruckerHandle)
        return false;
    const qint64 n = DruckerHandle->Schreibe(Text);
    // A partial write counts as a failure and is noted here, so the layouts can ignore the result.
    if (n != Text.size()) {
        NotiereFehler(QStringLiteral("Das Label wurde nicht vollständig an den Drucker übertragen."));
        return false;
    }
    return true;
}

void TZebraLabel::EndDruck()
{
    if (!Bereit)
        return;
    // Cleared before the job is closed, so a second call returns at once and nothing more can be
    // written.
    Bereit = false;
    if (!DruckerHandle)
        return;
    QString Meldung;
    if (!DruckerHandle->Beende(Meldung))
        NotiereFehler(Meldung);
    DruckerHandle.reset();
}

void TZebraLabel::AbortDruck()
{
    // Does not ask for Bereit, so a job that is open but not yet ready is dropped too.
    if (DruckerHandle)
        DruckerHandle->Abbrechen();
    DruckerHandle.reset();
    Bereit = false;
}

// ---------------------------------------------------------------- primitives

QByteArray TZebraLabel::ZplOrigin(int X, int Y) const
{
    // The margins are added here only; callers pass positions without them, or they would count
    // twice.
    return "^FO" + Zahl(X + RandRechtsDots) + "," + Zahl(Y + RandObenDots);
}

QByteArray TZebraLabel::ZplText(int X, int Y, int H, int W, const QString &Text) const
{
    // ^A0 names no orientation, so the text follows the ^FW set at the start of the layout.
    return ZplOrigin(X, Y) + "^A0," + Zahl(H) + "," + Zahl(W) + "^FD" + UmlauteToOem(Text) + "^FS";
}

QByteArray TZebraLabel::ZplTextInvers(int X, int Y, int H, int W, const QString &Text) const
{
    // ^FR inverts whatever lies beneath, so the black box must come earlier in the ZPL than this
    // text.
    return ZplOrigin(X, Y) + "^A0," + Zahl(H) + "," + Zahl(W) + "^FR^FD" + UmlauteToOem(Text) + "^FS";
}

QByteArray TZebraLabel::ZplTextQuadrat(int X, int Y, int Size, const QString &Text) const
{
    return ZplText(X, Y, Size, Size, Text);
}

QByteArray TZebraLabel::ZplBox(int X, int Y, int W, int H, int T, bool Schwarz) const
{
    // T is the line thickness; once it reaches the shorter side the box is solid, as with 45 by
    // 170 and T 45.
    return ZplOrigin(X, Y) + "^GB" + Zahl(W) + "," + Zahl(H) + "," + Zahl(T) + "," + (Schwarz ? "B" : "W") + "^FS";
}

QByteArray TZebraLabel::ZplBoxWeiss(int X, int Y, int W, int H, int T) const { return ZplBox(X, Y, W, H, T, false); }

QByteArray TZebraLabel::ZplBoxSchwarz(int X, int Y, int W, int H, int T) const
{
    return ZplBox(X, Y, W, H, T, true);
}

QByteArray TZebraLabel::ZplRahmen(int X, int Y, int A, int B) const
{
    return ZplOrigin(X, Y) + "^GB" + Zahl(B) + "," + Zahl(A) + ",3^FS";
}

QByteArray TZebraLabel::ZplCode128(int X, int Y, const QString &Orientierung, const QString &Daten) const
{
    // Subset 3 packs two digits into each symbol, so Daten should be digits.
    return ZplBarcode128(X, Y, 120, 3, false, false, Orientierung, Daten, QStringLiteral("4,2.8"));
}

QByteArray TZebraLabel::ZplI2of5(int X, int Y, const QString &Orientierung, const QString &Daten,
                                 bool MitPruefziffer) const
{
    // The module widths are fixed here; the command line does not reach this barcode. "Y" makes
    // the printer add the check digit.
    return ZplOrigin(X, Y) + "^BY4,2.8,10" + "^B2" + ToCp1252(Orientierung) + ",150,N,N," +
           (MitPruefziffer ? "Y" : "N") + "^FD>;" + ToCp1252(Daten) + "^FS";
}

QByteArray TZebraLabel::ZplI2of5Hoch(int X, int Y, const QString &Orientierung, const QString &Daten) const
{
    return ZplOrigin(X, Y) + "^BY3,2.8,10" + "^B2" + ToCp1252(Orientierung) + ",280,N,N,N" + "^FD>:" +
           ToCp1252(Daten) + "^FS";
}

QByteArray TZebraLabel::ZplBarcode128(int X, int Y, int Hoehe, int Subset, bool MitKlartext, bool Schmal,
                                      const QString &Orientierung, const QString &Daten,
                                      const QString &ModulText) const
{
    QByteArray Start;
    QString D = Daten;
    switch (Subset) {
    case 1:
        Start = ">9";
        // Only subset 1 converts the data; the others pass it on as it is.
        D = Code128Werte(Daten);
        break;
    case 2: Start = ">:"; break;
    case 3: Start = ">;"; break;
    default: break;
    }
    // ModulText goes before Schmal, and the command line below overrides both.
    QString M = !ModulText.isEmpty() ? ModulText : Schmal ? QStringLiteral("3,3") : QStringLiteral("4,2.8");
    const QString Kommandozeile = ZplModulAusKommandozeile();
    if (!Kommandozeile.isEmpty())
        M = Kommandozeile;
    return ZplOrigin(X, Y) + "^BY" + ToCp1252(M) + ",10" + "^BC" + ToCp1252(Orientierung) + "," + Zahl(Hoehe) + "," +
           (MitKlartext ? "Y" : "N") + ",N,N" + "^FD" + Start + ToCp1252(D) + "^FS";
}

QByteArray TZebraLabel::ZplCode128A(int X, int Y, const QString &Orientierung, const QString &Daten, int Hoehe,
                                    const QString &ModulText) const
{
    // Height 0 stands for 60 dots.
    return ZplBarcode128(X, Y, Hoehe == 0 ? 60 : Hoehe, 1, false, true, Orientierung, Daten, ModulText);
}

QByteArray TZebraLabel::ZplCode128B(int X, int Y, const QString &Orientierung, const QString &Daten) const
{
    return ZplBarcode128(X, Y, 90, 2, false, false, Orientierung, Daten, QString());
}

QByteArray TZebraLabel::ZplCode128C(int X, int Y, const QString &Orientierung, const QString &Daten, int Hoehe) const
{
    return ZplBarcode128(X, Y, Hoehe == 0 ? 60 : Hoehe, 3, false, false, Orientierung, Daten, QString());
}

// ---------------------------------------------------------------- layouts

// Nothing calls the full label: an empty text.
void TZebraLabel::PrintVollLabel() { SendZpl(QByteArray()); }
