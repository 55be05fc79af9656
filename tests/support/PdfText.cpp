#include "PdfText.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTextDocumentFragment>

namespace {

QString Laufe(const QStringList &Argumente)
{
    QProcess P;
    P.start(QStringLiteral("pdftotext"), Argumente);
    if (!P.waitForFinished(30000) || P.exitCode() != 0)
        return QString();
    return QString::fromUtf8(P.readAllStandardOutput());
}

} // namespace

QStringList PdfSeiten(const QString &Datei)
{
    QStringList Seiten = Laufe({QStringLiteral("-layout"), Datei, QStringLiteral("-")}).split(QChar('\f'));
    if (!Seiten.isEmpty() && Seiten.last().trimmed().isEmpty())
        Seiten.removeLast();
    return Seiten;
}

QString PdfText(const QString &Datei) { return PdfSeiten(Datei).join(QChar('\n')); }

QList<PdfWort> PdfWoerter(const QString &Datei)
{
    QList<PdfWort> Woerter;
    const QString Html = Laufe({QStringLiteral("-bbox"), Datei, QStringLiteral("-")});
    static const QRegularExpression Seite(QStringLiteral("<page "));
    static const QRegularExpression Wort(QStringLiteral(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    constexpr double Mm = 25.4 / 72.0;
    int Nr = 0;
    for (const QString &Teil : Html.split(Seite)) {
        if (Nr++ == 0)
            continue;
        auto It = Wort.globalMatch(Teil);
        while (It.hasNext()) {
            const auto M = It.next();
            PdfWort W;
            W.Seite = Nr - 1;
            W.Text = QTextDocumentFragment::fromHtml(M.captured(5)).toPlainText();
            W.Box = QRectF(QPointF(M.captured(1).toDouble() * Mm, M.captured(2).toDouble() * Mm),
                           QPointF(M.captured(3).toDouble() * Mm, M.captured(4).toDouble() * Mm));
            Woerter.append(W);
        }
    }
    return Woerter;
}
