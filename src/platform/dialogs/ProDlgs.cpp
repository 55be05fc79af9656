#include "platform/dialogs/ProDlgs.h"

#include "platform/dialogs/DialogSeam.h"

#include <QApplication>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QScreen>
#include <cmath>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// Modal results as the message box numbers them.
constexpr int kOk = 1, kCancel = 2, kYes = 6, kNo = 7;

// The pack's dialog form: Escape and the close box give the reject result.
class TProDlgForm : public QDialog {
public:
    using QDialog::QDialog;
    int RejectResult = kCancel;
    void reject() override { done(RejectResult); }
};

// The text as a word-wrapping label of at most MaxBreite pixels shows it: a
// word wider than that gets break points (zero-width spaces) where it must
// break, so that no part of it is cut off.
QString Umbrechbar(const QString &Text, const QFontMetrics &Fm, int MaxBreite)
{
    QString Ergebnis;
    QString Wort;
    auto Fertig = [&] {
        QString Stueck;
        for (const QChar c : Wort) {
            if (!Stueck.isEmpty() && Fm.horizontalAdvance(Stueck + c) > MaxBreite) {
                Ergebnis += Stueck + QChar(0x200B);
                Stueck.clear();
            }
            Stueck += c;
        }
        Ergebnis += Stueck;
        Wort.clear();
    };
    for (const QChar c : Text) {
        if (c.isSpace()) {
            Fertig();
            Ergebnis += c;
        } else {
            Wort += c;
        }
    }
    Fertig();
    return Ergebnis;
}

// A word-wrapping label as wide as its widest word needs, up to MaxBreite.
QLabel *TextLabel(const QString &Text, QWidget *Owner, const QFont &Schrift, Qt::Alignment Ausrichtung)
{
    const QFontMetrics Fm(Schrift);
    const QScreen *Schirm = QGuiApplication::primaryScreen();
    const int MaxBreite = qMax(300, Schirm ? Schirm->availableGeometry().width() * 6 / 10 : 600);
    auto *l = new QLabel(Umbrechbar(Text, Fm, MaxBreite), Owner);
    l->setFont(Schrift);
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    l->setAlignment(Ausrichtung | Qt::AlignVCenter);
    int Breitestes = 0;
    for (const QString &w : l->text().split(QRegularExpression(QStringLiteral("[\\s\\x{200B}]+")), Qt::SkipEmptyParts))
        Breitestes = qMax(Breitestes, int(std::ceil(QFontMetricsF(Schrift).horizontalAdvance(w))) + 2);
    l->setMinimumWidth(qMin(Breitestes, MaxBreite + 2));
    return l;
}

} // namespace

QString ProDlgButtonCaption(int modalResult, TProDlgLanguage language)
{
    const bool de = language == dlGerman;
    switch (modalResult) {
    case kOk: return QStringLiteral("OK");
    case kYes: return de ? QStringLiteral("&Ja") : QStringLiteral("&Yes");
    case kNo: return de ? QStringLiteral("&Nein") : QStringLiteral("&No");
    case kCancel: return de ? QStringLiteral("Abbrechen") : QStringLiteral("Cancel");
    default: return {};
    }
}

QDialog *TProDialog::Build() const
{
    auto *dlg = new TProDlgForm(nullptr);
    dlg->setObjectName(ClassName());
    dlg->setWindowTitle(Caption);
    dlg->setFont(Font);
    dlg->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    dlg->setWindowModality(Qt::ApplicationModal);
    const QList<int> results = ButtonResults();
    dlg->RejectResult = results.contains(kCancel) ? kCancel : results.value(0, kCancel);

    auto *top = new QHBoxLayout;
    auto *icon = new QLabel(dlg);
    icon->setObjectName(QStringLiteral("Icon"));
    icon->setPixmap(dlg->style()->standardIcon(static_cast<QStyle::StandardPixmap>(IconKind())).pixmap(32, 32));
    icon->setAlignment(Qt::AlignTop);
    top->addWidget(icon);

    auto *texts = new QVBoxLayout;
    auto *msg = TextLabel(MessageText(), dlg, dlg->font(), Alignment);
    msg->setObjectName(QStringLiteral("Message"));
    texts->addWidget(msg);
    if (!SecondText().isEmpty()) {
        QFont bf = dlg->font();
        bf.setBold(true);
        auto *q = TextLabel(SecondText(), dlg, bf, Alignment);
        q->setObjectName(QStringLiteral("Question"));
        texts->addWidget(q);
    }
    top->addLayout(texts, 1);

    auto *row = new QHBoxLayout;
    row->addStretch();
    for (int r : results) {
        auto *b = new QPushButton(ProDlgButtonCaption(r, Language), dlg);
        b->setObjectName(QStringLiteral("Btn%1").arg(r));
        b->setMinimumWidth(80);
        if (r == results.first())
            b->setDefault(true);
        QObject::connect(b, &QPushButton::clicked, dlg, [dlg, r] { dlg->done(r); });
        row->addWidget(b);
    }
    row->addStretch();

    auto *all = new QVBoxLayout(dlg);
    all->addLayout(top);
    all->addSpacing(8);
    all->addLayout(row);
    dlg->setMinimumWidth(300);
    return dlg;
}

int TProDialog::Execute()
{
    QPointer<QDialog> dlg = Build();
    DialogSeam::DialogRecord rec;
    rec.kind = SeamKind.isEmpty() ? ClassName() : SeamKind;
    rec.caption = Caption;
    rec.text = MessageText();
    if (!SecondText().isEmpty())
        rec.text += QLatin1Char('\n') + SecondText();
    for (int r : ButtonResults())
        rec.buttons << ProDlgButtonCaption(r, Language);
    switch (IconKind()) {
    case QStyle::SP_MessageBoxInformation: rec.dlgType = 2; break;
    case QStyle::SP_MessageBoxCritical: rec.dlgType = 1; break;
    case QStyle::SP_MessageBoxQuestion: rec.dlgType = 3; break;
    default: break;
    }
    const int result = DialogSeam::Exec(dlg, rec);
    delete dlg.data();
    return result;
}

int TProInfoDialog::IconKind() const { return QStyle::SP_MessageBoxInformation; }
QList<int> TProInfoDialog::ButtonResults() const { return {kOk}; }

int TProStopDialog::IconKind() const { return QStyle::SP_MessageBoxCritical; }
QList<int> TProStopDialog::ButtonResults() const { return {kOk}; }

int TProConfirmDialog::IconKind() const { return QStyle::SP_MessageBoxQuestion; }
QList<int> TProConfirmDialog::ButtonResults() const { return {kYes, kNo, kCancel}; }
