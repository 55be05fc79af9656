#include "base/UKalend.h"

#include "base/NV_Datum.h"
#include "platform/controls/EntryController.h"
#include "platform/dialogs/DialogSeam.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>

TFKalend *FKalend = nullptr;

const QStringList &TFKalend::MonatsNamen()
{
    static const QStringList Namen{"Januar", "Februar", QString::fromUtf8("März"), "April", "Mai", "Juni", "Juli",
                                   "August", "September", "Oktober", "November", "Dezember"};
    return Namen;
}

QString TFKalend::MonatsText(const QDate &D)
{
    if (!D.isValid())
        return QString();
    return MonatsNamen().at(D.month() - 1) + QStringLiteral(" %1, %2").arg(D.day()).arg(D.year());
}

TFKalend::TFKalend(QWidget *Owner) : QDialog(Owner)
{
    setObjectName(QStringLiteral("FKalend"));
    setWindowTitle(QString::fromUtf8("Datum auswählen"));
    PanelTitel = new QLabel(QString::fromUtf8("Datum auswählen"), this);
    PanelTitel->setAlignment(Qt::AlignCenter);
    QFont Fett = PanelTitel->font();
    Fett.setBold(true);
    PanelTitel->setFont(Fett);
    Calendar1 = new QCalendarWidget(this);
    Calendar1->setObjectName(QStringLiteral("Calendar1"));
    Calendar1->setFirstDayOfWeek(Qt::Monday);
    Calendar1->setLocale(QLocale(QLocale::German, QLocale::Germany));
    Calendar1->setNavigationBarVisible(false);
    Calendar1->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    // the calendar's own date entry shows garbage for "15.06.2023" in its two-digit
    // year format and can leave an invalid date; typed dates are read here instead
    Calendar1->setDateEditEnabled(false);
    FTippPause = new QTimer(this);
    FTippPause->setSingleShot(true);
    FTippPause->setInterval(1500);
    connect(FTippPause, &QTimer::timeout, this, [this] { UebernimmGetipptesDatum(); });
    PanelMonth = new QLabel(this);
    PanelMonth->setObjectName(QStringLiteral("PanelMonth"));
    PanelMonth->setAlignment(Qt::AlignCenter);
    QFont Monat(QStringLiteral("Liberation Sans"));
    Monat.setPixelSize(16);
    PanelMonth->setFont(Monat);
    auto Knopf = [this](const char *Name, const QString &Text) {
        auto *B = new QPushButton(Text, this);
        B->setObjectName(QString::fromLatin1(Name));
        B->setAutoDefault(false);
        return B;
    };
    BitBtnPrevMnth = Knopf("BitBtnPrevMnth", "<");
    BitBtnNextMnth = Knopf("BitBtnNextMnth", ">");
    ButtonPrevYr = Knopf("ButtonPrevYr", "<<");
    ButtonNextYr = Knopf("ButtonNextYr", ">>");
    BitBtnOK = Knopf("BitBtnOK", "&OK");
    BitBtnOK->setDefault(true);
    BitBtnCancel = Knopf("BitBtnCancel", "&Abbruch");
    ButtonToday = Knopf("ButtonToday", "&Heute");
    // Enter moves on everywhere, also on the focused OK button and inside the calendar
    auto *Tasten = new TEntryController(this);
    Tasten->EnterDrueckt = false;
    Tasten->SetAbbrechenButton(BitBtnCancel);
    // after the key filter, so that typing sees Enter and Escape first
    Calendar1->installEventFilter(this);
    if (auto *Ansicht = Calendar1->findChild<QAbstractItemView *>())
        Ansicht->installEventFilter(this);

    auto *Links = new QVBoxLayout;
    Links->addWidget(BitBtnOK);
    Links->addWidget(BitBtnCancel);
    Links->addStretch();
    Links->addWidget(ButtonToday);
    auto *Monatszeile = new QHBoxLayout;
    Monatszeile->addWidget(ButtonPrevYr);
    Monatszeile->addWidget(BitBtnPrevMnth);
    Monatszeile->addWidget(PanelMonth, 1);
    Monatszeile->addWidget(BitBtnNextMnth);
    Monatszeile->addWidget(ButtonNextYr);
    auto *Rechts = new QVBoxLayout;
    Rechts->addLayout(Monatszeile);
    Rechts->addWidget(Calendar1, 1);
    auto *Mitte = new QHBoxLayout;
    Mitte->addLayout(Links);
    Mitte->addLayout(Rechts, 1);
    auto *L = new QVBoxLayout(this);
    L->addWidget(PanelTitel);
    L->addLayout(Mitte, 1);

    connect(Calendar1, &QCalendarWidget::selectionChanged, this, [this] { Calendar1Change(); });
    connect(BitBtnPrevMnth, &QPushButton::clicked, this, [this] { BitBtnPrevMnthClick(); });
    connect(BitBtnNextMnth, &QPushButton::clicked, this, [this] { BitBtnNextMnthClick(); });
    connect(ButtonPrevYr, &QPushButton::clicked, this, [this] { ButtonPrevYrClick(); });
    connect(ButtonNextYr, &QPushButton::clicked, this, [this] { ButtonNextYrClick(); });
    connect(ButtonToday, &QPushButton::clicked, this, [this] { ButtonTodayClick(); });
    connect(BitBtnOK, &QPushButton::clicked, this, [this] { BitBtnOKClick(); });
    connect(BitBtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    FormCreate();
}

void TFKalend::FormCreate()
{
    Calendar1->setSelectedDate(Heute());
    Calendar1Change();
}

QDate TFKalend::CalendarDate() const { return Calendar1->selectedDate(); }

void TFKalend::SetCalendarDate(const QDate &D)
{
    if (!D.isValid())
        return;
    Calendar1->setSelectedDate(D);
    Calendar1Change();
}

void TFKalend::Calendar1Change()
{
    const QDate D = Calendar1->selectedDate();
    if (Calendar1->yearShown() != D.year() || Calendar1->monthShown() != D.month())
        Calendar1->setCurrentPage(D.year(), D.month());
    PanelMonth->setText(MonatsText(D));
    ButtonToday->setEnabled(D != Heute());
}

void TFKalend::BitBtnPrevMnthClick() { SetCalendarDate(CalendarDate().addMonths(-1)); }
void TFKalend::BitBtnNextMnthClick() { SetCalendarDate(CalendarDate().addMonths(1)); }
// addYears turns a 29 February that does not exist into the 28th
void TFKalend::ButtonPrevYrClick() { SetCalendarDate(CalendarDate().addYears(-1)); }
void TFKalend::ButtonNextYrClick() { SetCalendarDate(CalendarDate().addYears(1)); }
void TFKalend::ButtonTodayClick() { SetCalendarDate(Heute()); }

void TFKalend::BitBtnOKClick()
{
    UebernimmGetipptesDatum();
    Datum = QDateTime(CalendarDate(), QTime(0, 0));
    accept();
}

QDate TFKalend::LeseGetipptesDatum(const QString &Text)
{
    const QString T = Text.trimmed();
    QString Tag, Monat, Jahr;
    if (T.contains(QLatin1Char('.'))) {
        const QStringList Teile = T.split(QLatin1Char('.'));
        if (Teile.size() != 3)
            return QDate();
        Tag = Teile[0];
        Monat = Teile[1];
        Jahr = Teile[2];
    } else if (T.size() == 8 || T.size() == 6) {
        Tag = T.left(2);
        Monat = T.mid(2, 2);
        Jahr = T.mid(4);
    } else {
        return QDate();
    }
    bool OkT = false, OkM = false, OkJ = false;
    const int t = Tag.toInt(&OkT), m = Monat.toInt(&OkM);
    int j = Jahr.toInt(&OkJ);
    if (!OkT || !OkM || !OkJ || Tag.size() > 2 || Monat.size() > 2 || (Jahr.size() != 2 && Jahr.size() != 4))
        return QDate();
    if (Jahr.size() == 2)
        j += 2000;
    return QDate(j, m, t); // invalid for a day that does not exist
}

void TFKalend::UebernimmGetipptesDatum()
{
    FTippPause->stop();
    if (FGetippt.isEmpty())
        return;
    const QDate D = LeseGetipptesDatum(FGetippt);
    FGetippt.clear();
    QToolTip::hideText();
    if (D.isValid())
        SetCalendarDate(D);
}

bool TFKalend::TippeDatum(QKeyEvent *E)
{
    const QString Zeichen = E->text();
    const bool Ziffer = Zeichen.size() == 1 && Zeichen[0].isDigit();
    const bool Punkt = Zeichen == QLatin1String(".") || Zeichen == QLatin1String(",");
    if (Ziffer || (Punkt && !FGetippt.isEmpty())) {
        if (FGetippt.size() < 10)
            FGetippt += Ziffer ? Zeichen : QStringLiteral(".");
    } else if (!FGetippt.isEmpty() && E->key() == Qt::Key_Backspace) {
        FGetippt.chop(1);
    } else if (!FGetippt.isEmpty() && (E->key() == Qt::Key_Return || E->key() == Qt::Key_Enter)) {
        UebernimmGetipptesDatum();
        return false; // Enter goes on as always
    } else if (!FGetippt.isEmpty() && E->key() == Qt::Key_Escape) {
        FGetippt.clear();
        FTippPause->stop();
        QToolTip::hideText();
        return true;
    } else {
        return false;
    }
    if (FGetippt.isEmpty()) {
        FTippPause->stop();
        QToolTip::hideText();
        return true;
    }
    QToolTip::showText(Calendar1->mapToGlobal(QPoint(Calendar1->width() / 2, Calendar1->height() / 2)), FGetippt,
                       Calendar1);
    const bool Vollstaendig = FGetippt.size() == 10 || (!FGetippt.contains(QLatin1Char('.')) && FGetippt.size() == 8);
    if (Vollstaendig)
        UebernimmGetipptesDatum();
    else
        FTippPause->start();
    return true;
}

bool TFKalend::eventFilter(QObject *Obj, QEvent *E)
{
    if (E->type() == QEvent::KeyPress && TippeDatum(static_cast<QKeyEvent *>(E)))
        return true;
    return QDialog::eventFilter(Obj, E);
}

void TFKalend::keyPressEvent(QKeyEvent *E)
{
    if (E->key() == Qt::Key_Return || E->key() == Qt::Key_Enter) {
        focusNextChild();
        E->accept();
        return;
    }
    QDialog::keyPressEvent(E);
}

int TFKalend::ShowModal()
{
    if (parentWidget()) {
        adjustSize();
        move(parentWidget()->frameGeometry().center() - QPoint(width() / 2, height() / 2));
    }
    DialogSeam::DialogRecord Rec;
    Rec.kind = QStringLiteral("TFKalend");
    Rec.caption = windowTitle();
    Rec.text = PanelMonth->text();
    Rec.buttons = {QStringLiteral("&OK"), QStringLiteral("&Abbruch"), QStringLiteral("&Heute")};
    return DialogSeam::Exec(this, Rec);
}
