#include "base/UKalend.h"

#include "base/NV_Datum.h"
#include "platform/controls/EntryController.h"
#include "platform/dialogs/DialogSeam.h"

#include <QCalendarWidget>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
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
    Datum = QDateTime(CalendarDate(), QTime(0, 0));
    accept();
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
