#include "platform/dialogs/ProDlgs.h"

#include "platform/dialogs/DialogSeam.h"

#include <QApplication>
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
    auto *msg = new QLabel(MessageText(), dlg);
    msg->setObjectName(QStringLiteral("Message"));
    msg->setTextFormat(Qt::PlainText);
    msg->setWordWrap(true);
    msg->setAlignment(Alignment | Qt::AlignVCenter);
    texts->addWidget(msg);
    if (!SecondText().isEmpty()) {
        auto *q = new QLabel(SecondText(), dlg);
        q->setObjectName(QStringLiteral("Question"));
        q->setTextFormat(Qt::PlainText);
        q->setWordWrap(true);
        QFont bf = q->font();
        bf.setBold(true);
        q->setFont(bf);
        q->setAlignment(Alignment | Qt::AlignVCenter);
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
