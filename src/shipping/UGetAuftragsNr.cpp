/*
 * Asks a hub server by HTTP for the courier numbers that belong to own order numbers and collects
 * the answers in a text view that can be printed. A search takes one typed number or the orders of
 * one day from the local database, sends them in lists, splits each answer into records and
 * appends these to the text. For one courier a second server adds the parcel status. Failed
 * requests travel as an exception up to the method that decides whether the user sees them. The
 * search runs in the GUI thread and lets events through, so a flag and disabled controls keep a
 * second one from starting.
 */
#include "shipping/UGetAuftragsNr.h"

#include "base/Farben.h"
#include "base/Msgdlg.h"
#include "base/NV_Datum.h"
#include "base/UKalend.h"
#include "data/AllgFunktionen.h"
#include "data/Globals.h"
#include "data/LokaleIni.h"
#include "data/SqlRun.h"
#include "data/TDM.h"
#include "platform/controls/EntryController.h"
#include "platform/db/Dataset.h"
#include "platform/dialogs/DialogSeam.h"
#include "platform/ini/IniFile.h"
#include "platform/ras/Ras.h"
#include "platform/report/QRPrinter.h"
#include "platform/text/Codepage.h"
#include "records/Kuriere.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextList>
#include <QVBoxLayout>
#include <QXmlStreamReader>
#include <stdexcept>

// Its function members may be unset and are tested before each call: without HttpOptionen the
// default options apply, without SkriptAdresse a search ends with an error message.
TAuftragsNrHub AuftragsNrHub;

namespace {

// A login with this user name keeps the window from opening. An empty user name is a different
// case: the window opens, but searching stays disabled.
const QString KeinUser = QStringLiteral("XXXXXXXXXXXXX");

// Reads one value of the "Sendungsverfolgung" section. The ini file is opened on each call; with
// no file name set, Vorgabe comes back as it is, while a value that was read is trimmed.
QString Einstellung(const QString &Schluessel, const QString &Vorgabe)
{
    if (IniDateiName.isEmpty())
        return Vorgabe;
    TIniFile Ini(IniDateiName);
    return Ini.ReadString(QStringLiteral("Sendungsverfolgung"), Schluessel, Vorgabe).trimmed();
}

// A failed request: its text becomes the error of the search.
class EAbfrage : public std::runtime_error {
public:
    // In the initialiser the inner Text is the parameter and the outer one the member. The QString
    // is kept beside what() so that the message boxes show umlauts without converting back.
    explicit EAbfrage(const QString &Text) : std::runtime_error(Text.toStdString()), Text(Text) {}
    QString Text;
};

// Returns the body decoded as Windows-1252 or throws EAbfrage, so callers need no check of their
// own for a failed transfer.
QString Get(const QString &Url)
{
    QByteArray Body;
    const Net::THttpOptionen Opt = AuftragsNrHub.HttpOptionen ? AuftragsNrHub.HttpOptionen() : Net::THttpOptionen();
    const Net::TErgebnis E = Net::HttpGet(Url, Body, Opt);
    if (!E.Ok)
        throw EAbfrage(E.Fehler);
    // A completed transfer can still carry an error page. Status 299 would pass, while 302 or 404
    // throws, and no such page reaches the parsers.
    if (E.Status >= 300)
        throw EAbfrage(QStringLiteral("Der Server antwortet mit %1.").arg(E.Status));
    return FromCp1252(Body);
}

// Returns the first tag with its brackets, so "4;12<br>5" gives "<br>". Without "<" the result is
// empty; a tag that is never closed gives the rest of the text.
QString ErstesTag(const QString &Text)
{
    const qsizetype Auf = Text.indexOf(QLatin1Char('<'));
    if (Auf < 0)
        return {};
    const qsizetype Zu = Text.indexOf(QLatin1Char('>'), Auf);
    return Zu < 0 ? Text.mid(Auf) : Text.mid(Auf, Zu - Auf + 1);
}

QTextCharFormat Schrift(bool Fett, bool Unterstrichen, bool Kursiv)
{
    QTextCharFormat F;
    F.setFontFamilies({QStringLiteral("Arial")});
    F.setFontPointSize(10);
    F.setFontWeight(Fett ? QFont::Bold : QFont::Normal);
    F.setFontUnderline(Unterstrichen);
    F.setFontItalic(Kursiv);
    return F;
}

// The positions come in points, 72 to the inch, and are set in pixels, 96 to the inch, hence the
// factor 4/3: 30 becomes 40.
QTextBlockFormat Tabs(std::initializer_list<int> Punkte)
{
    QTextBlockFormat B;
    QList<QTextOption::Tab> T;
    for (int P : Punkte)
        T << QTextOption::Tab(P * 4.0 / 3.0, QTextOption::LeftTab);
    B.setTabPositions(T);
    return B;
}

} // namespace

// ---- the replies ----

QList<THubNummer> LiesHubAntwort(const QString &Antwort)
{
    QList<THubNummer> Saetze;
    // Each record ends with a break tag, so the piece after the last tag is no record and the loop
    // stops before it. "a;b;c;d;e<br>" gives two pieces, the second empty, and one record. Empty
    // pieces must be kept: otherwise the last real record would be the one left out. An answer
    // without a break tag gives no records.
    const QStringList Teile = Antwort.split(QStringLiteral("<br>"), Qt::KeepEmptyParts, Qt::CaseInsensitive);
    for (int i = 0; i + 1 < Teile.size(); ++i) {
        const QStringList F = Teile.at(i).trimmed().split(QLatin1Char(';'));
        // Blank lines and fragments end here; fields after the fifth are ignored.
        if (F.size() < 5)
            continue;
        Saetze.append({F.at(0).trimmed(), F.at(1).trimmed(), F.at(2).trimmed(), F.at(3).trimmed(), F.at(4).trimmed()});
    }
    return Saetze;
}

// Packs the numbers into comma-separated lists of at most ten, each number between hyphens. 23
// numbers give three lists with 10, 10 and 3 entries; no numbers give no list. BtnSuchenClick
// builds the same hyphen form by hand for a single number.
QStringList HubNummernListen(const QStringList &AuftrNr)
{
    QStringList Listen, Teil;
    for (const QString &Nr : AuftrNr) {
        Teil << QStringLiteral("-") + Nr + QStringLiteral("-");
        if (Teil.size() == 10) {
            Listen << Teil.join(QLatin1Char(','));
            Teil.clear();
        }
    }
    // The rest that did not fill a list of ten; without this step the last orders would not be
    // asked for.
    if (!Teil.isEmpty())
        Listen << Teil.join(QLatin1Char(','));
    return Listen;
}

QList<TDeKuStatus> LiesDeKuStatus(const QString &Xml)
{
    // Collects one entry per "paketdaten" element. Broken XML also ends the loop, since the reader
    // reports its end after an error; the entries read up to then are returned.
    QList<TDeKuStatus> Liste;
    QXmlStreamReader X(Xml);
    TDeKuStatus *Aktuell = nullptr;
    QString Element;
    while (!X.atEnd()) {
        X.readNext();
        if (X.isStartElement()) {
            Element = X.name().toString().toLower();
            if (Element == QLatin1String("paketdaten")) {
                Liste.append(TDeKuStatus());
                // The pointer leads into the list, whose storage may move on append. It is
                // therefore taken again after each append and dropped at the end tag.
                Aktuell = &Liste.last();
            }
        } else if (X.isCharacters() && Aktuell) {
            // The reader may deliver the text of one element in several pieces, for example around
            // CDATA, so the fields are added to and not assigned.
            const QString T = X.text().toString();
            if (Element == QLatin1String("ps_dat"))
                Aktuell->Datum += T;
            else if (Element == QLatin1String("ps_zeit"))
                Aktuell->Zeit += T;
            else if (Element == QLatin1String("ps_memo"))
                Aktuell->Memo += T;
            else if (Element == QLatin1String("stat_txt"))
                Aktuell->Text += T;
            else if (Element == QLatin1String("stat_nr"))
                Aktuell->Nr += T;
        } else if (X.isEndElement()) {
            if (X.name().compare(QLatin1String("paketdaten"), Qt::CaseInsensitive) == 0)
                Aktuell = nullptr;
            // Without this, the line breaks and blanks between two elements would be added to the
            // field that was read last.
            Element.clear();
        }
    }
    return Liste;
}

// ---- the window ----

TFGetAuftragsNr::TFGetAuftragsNr(const QString &User, const QString &Passwort, int StatNr, QWidget *Owner)
    : QDialog(Owner), FUser(User), FPasswort(Passwort), FStatNr(StatNr)
{
    setObjectName(QStringLiteral("FGetAuftragsNr"));
    setWindowTitle(QStringLiteral("Suche externe Auftragsnummer"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // Must come before the layouts and the start values below, which use the pages and fields
    // created here.
    BauePages();
    BtnSuchen = new QPushButton(QStringLiteral("&Suchen"), this);
    BtnDrucken = new QPushButton(QStringLiteral("&Drucken"), this);
    BtnEnde = new QPushButton(QStringLiteral("&Ende"), this);
    BtnSuchen->setObjectName(QStringLiteral("BtnSuchen"));
    BtnDrucken->setObjectName(QStringLiteral("BtnDrucken"));
    BtnEnde->setObjectName(QStringLiteral("BtnEnde"));
    // QDialog would otherwise let the Enter key in an input field click one of these buttons.
    for (QPushButton *B : {BtnSuchen, BtnDrucken, BtnEnde})
        B->setAutoDefault(false);
    LabelStatus = new QLabel(this);
    LabelStatus->setObjectName(QStringLiteral("LabelStatus"));
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->hide();
    RichEdit1 = new QTextEdit(this);
    RichEdit1->setObjectName(QStringLiteral("RichEdit1"));
    RichEdit1->setReadOnly(true);
    RichEdit1->setLineWrapMode(QTextEdit::NoWrap);

    auto *Knoepfe = new QVBoxLayout;
    Knoepfe->addWidget(BtnSuchen);
    Knoepfe->addWidget(BtnDrucken);
    Knoepfe->addStretch();
    Knoepfe->addWidget(BtnEnde);
    auto *Oben = new QHBoxLayout;
    Oben->addWidget(PageControl1, 1);
    Oben->addLayout(Knoepfe);
    auto *Haupt = new QVBoxLayout(this);
    Haupt->addLayout(Oben);
    Haupt->addWidget(LabelStatus);
    Haupt->addWidget(ProgressBar1);
    Haupt->addWidget(RichEdit1, 1);
    new TEntryController(this);
    resize(820, 560);

    // opening
    SetzeDatum(Heute());
    BtnSuchen->setEnabled(!FUser.isEmpty());
    PageControl1->setCurrentWidget(PageDatum);
    // The phone book starts with RASName, followed by the entries from the database. Blank names
    // and repeats that differ just in case are left out. If the database is not open, RASName
    // alone remains.
    QStringList Telefonbuch;
    if (!RASName.trimmed().isEmpty())
        Telefonbuch << RASName.trimmed();
    QStringList AusRasDB;
    if (DM && DM->StationDatabaseOpen() && DM->GetRasEintraege(AusRasDB))
        for (const QString &E : std::as_const(AusRasDB))
            if (!E.trimmed().isEmpty() && !Telefonbuch.contains(E.trimmed(), Qt::CaseInsensitive))
                Telefonbuch << E.trimmed();
    FRas = std::make_unique<TSystemRas>(RASVerbindungVorhanden, Telefonbuch);
    ListRas->addItems(FRas->Telefonbuch());
    bool RasAktiv = false;
    QString RasName;
    if (!IniDateiName.isEmpty()) {
        TIniFile Ini(IniDateiName);
        RasAktiv = Ini.ReadBool(QStringLiteral("RAS"), QStringLiteral("RasAktiv"), false);
        RasName = Ini.ReadString(QStringLiteral("Ras"), QStringLiteral("RasName"), QString());
    }
    CheckRas->setChecked(RasAktiv);
    // The comparison ignores case. A saved name that is no longer in the phone book leaves the
    // list without a selection.
    const QList<QListWidgetItem *> Treffer = ListRas->findItems(RasName, Qt::MatchFixedString);
    if (!Treffer.isEmpty())
        ListRas->setCurrentItem(Treffer.first());
    ListRas->setEnabled(RasAktiv);

    // The signals are connected after the start values are set. Connected earlier, filling the RAS
    // page would count as a change by the user and the settings would be written on closing.
    connect(BtnSuchen, &QPushButton::clicked, this, &TFGetAuftragsNr::BtnSuchenClick);
    connect(BtnDrucken, &QPushButton::clicked, this, &TFGetAuftragsNr::BtnDruckenClick);
    connect(BtnEnde, &QPushButton::clicked, this, [this] {
        RasEinstellungenSpeichern();
        done(mrOk);
    });
    connect(BtnKalender, &QPushButton::clicked, this, &TFGetAuftragsNr::DatumWaehlen);
    // The twelfth character starts the search without a click, which also works for a pasted
    // number. Shorter or longer numbers need the button.
    connect(EditAuftragsNr, &QLineEdit::textChanged, this, [this](const QString &Text) {
        if (Text.size() == 12 && !FSucht && BtnSuchen->isEnabled())
            BtnSuchenClick();
    });
    connect(CheckRas, &QCheckBox::toggled, this, [this](bool An) {
        ListRas->setEnabled(An);
        FRasGeaendert = true;
    });
    connect(ListRas, &QListWidget::currentRowChanged, this, [this] { FRasGeaendert = true; });
}

TFGetAuftragsNr::~TFGetAuftragsNr() = default;

void TFGetAuftragsNr::BauePages()
{
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageAuftragsNr = new QWidget(PageControl1);
    PageDatum = new QWidget(PageControl1);
    PageRas = new QWidget(PageControl1);
    PageControl1->addTab(PageAuftragsNr, QStringLiteral("Auftragsnr."));
    PageControl1->addTab(PageDatum, QStringLiteral("Datum"));
    PageControl1->addTab(PageRas, QStringLiteral("RAS"));

    EditAuftragsNr = new QLineEdit(PageAuftragsNr);
    EditAuftragsNr->setObjectName(QStringLiteral("EditAuftragsNr"));
    EditAuftragsNr->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), EditAuftragsNr));
    EditAuftragsNr->setMinimumWidth(160);
    auto *A = new QHBoxLayout(PageAuftragsNr);
    A->addWidget(new QLabel(QStringLiteral("Auftragsnummer"), PageAuftragsNr));
    A->addWidget(EditAuftragsNr);
    A->addStretch();

    EditDatum = new QLineEdit(PageDatum);
    EditDatum->setObjectName(QStringLiteral("EditDatum"));
    // The date is entered through the calendar alone, so the text keeps the format that Datum()
    // parses.
    EditDatum->setReadOnly(true);
    EditDatum->setMaximumWidth(110);
    EditDatum->installEventFilter(this);
    BtnKalender = new QPushButton(QStringLiteral("..."), PageDatum);
    BtnKalender->setObjectName(QStringLiteral("BtnKalender"));
    BtnKalender->setAutoDefault(false);
    BtnKalender->setMaximumWidth(32);
    auto *D = new QHBoxLayout(PageDatum);
    D->addWidget(new QLabel(QStringLiteral("Auftragsdatum"), PageDatum));
    D->addWidget(EditDatum);
    D->addWidget(BtnKalender);
    D->addStretch();

    CheckRas = new QCheckBox(QStringLiteral("RAS-Verbindung"), PageRas);
    CheckRas->setObjectName(QStringLiteral("CheckRas"));
    ListRas = new QListWidget(PageRas);
    ListRas->setObjectName(QStringLiteral("ListRas"));
    ListRas->setMaximumHeight(70);
    auto *R = new QHBoxLayout(PageRas);
    R->addWidget(CheckRas);
    R->addWidget(ListRas, 1);
}

// Gives an invalid date if the text does not match the format; DatumWaehlen then starts with
// today.
QDate TFGetAuftragsNr::Datum() const { return QDate::fromString(EditDatum->text(), QStringLiteral("dd.MM.yyyy")); }

void TFGetAuftragsNr::SetzeDatum(const QDate &D) { EditDatum->setText(D.toString(QStringLiteral("dd.MM.yyyy"))); }

// Takes ownership and destroys the previous component. The list on the RAS page is not filled
// again. Null is allowed, since the methods that use FRas test it first.
void TFGetAuftragsNr::SetzeRas(std::unique_ptr<TRasKomponente> Ras) { FRas = std::move(Ras); }

bool TFGetAuftragsNr::eventFilter(QObject *Obj, QEvent *Ev)
{
    // A click or the Tab key opens the calendar. Focus for other reasons does not, or the focus
    // returning when the calendar closes would open it again.
    if (Obj == EditDatum && EditDatum->isEnabled()) {
        const bool Klick = Ev->type() == QEvent::MouseButtonPress;
        const bool Tab = Ev->type() == QEvent::FocusIn
            && (static_cast<QFocusEvent *>(Ev)->reason() == Qt::TabFocusReason
                || static_cast<QFocusEvent *>(Ev)->reason() == Qt::BacktabFocusReason);
        if (Klick || Tab) {
            // Queued, so that the modal calendar starts after this event has been handled. The
            // click is swallowed; the focus event goes on, because the field needs it to become
            // the focus widget.
            QMetaObject::invokeMethod(this, &TFGetAuftragsNr::DatumWaehlen, Qt::QueuedConnection);
            return Klick;
        }
    }
    return QDialog::eventFilter(Obj, Ev);
}

void TFGetAuftragsNr::DatumWaehlen()
{
    // The calendar is created on first use and kept for later calls, so its date has to be set
    // again each time.
    if (!FKalend)
        FKalend = new TFKalend(nullptr);
    FKalend->SetCalendarDate(Datum().isValid() ? Datum() : Heute());
    if (FKalend->ShowModal() == mrOk && FKalend->Datum.isValid())
        SetzeDatum(FKalend->Datum.date());
}

void TFGetAuftragsNr::Status(const QString &Text)
{
    LabelStatus->setText(Text);
    // Lets the label repaint while the search blocks the GUI thread. User input gets through as
    // well, which is why the search locks the controls first.
    QCoreApplication::processEvents();
}

void TFGetAuftragsNr::SetzeEingaben(bool Aktiv)
{
    // Disabling the tab control locks the fields on its pages too.
    for (QWidget *W : std::initializer_list<QWidget *>{PageControl1, BtnSuchen, BtnDrucken, BtnEnde})
        W->setEnabled(Aktiv);
    // The loop has just enabled the search button even for an empty user name; this takes it back.
    if (Aktiv)
        BtnSuchen->setEnabled(!FUser.isEmpty());
}

QString TFGetAuftragsNr::KurierName(const QString &Nummer) const
{
    bool Zahl = false;
    const int Nr = Nummer.toInt(&Zahl);
    // Number 4 takes its name from the ini file, otherwise from the courier table, under KurierETL
    // if that is set. The next case uses 256 when KurierDeKu is not set: "256" then gives "Der
    // Kurier", while "17" stays "17".
    if (Zahl && Nr == 4)
        return Einstellung(QStringLiteral("Kurier4"), GetKurierName(KurierETL > 0 ? KurierETL : 4, true));
    if (Zahl && Nr == (KurierDeKu > 0 ? KurierDeKu : 256))
        return QStringLiteral("Der Kurier");
    return Nummer;
}

bool TFGetAuftragsNr::RasVorher()
{
    // The result tells whether the search may go on. With RAS switched off there is nothing to
    // dial and the answer is true.
    if (!CheckRas->isChecked() || !FRas)
        return true;
    // If a connection is already up, both answers to the question let the search continue, and no
    // new call is dialled.
    if (FRas->Verbunden()) {
        if (ShowMessageBox(QStringLiteral("Bestehende Verbindung beenden?"), mtConfirmation, mbYes | mbNo) == mrYes)
            FRas->Auflegen();
        return true;
    }
    FRas->SetEintrag(ListRas->currentItem() ? ListRas->currentItem()->text() : QString());
    try {
        FRas->Waehlen();
    } catch (const ERasFehler &) {
        ShowMessageBox(QStringLiteral("Fehler beim Wählen"), mtError, mbOK);
        return false;
    }
    // Dialling can return without an exception and still leave no connection, so the state is
    // checked separately.
    if (!FRas->Verbunden()) {
        ShowMessageBox(QStringLiteral("Fehler beim Verbinden"), mtError, mbOK);
        return false;
    }
    return true;
}

void TFGetAuftragsNr::RasNachher()
{
    if (CheckRas->isChecked() && FRas && FRas->Verbunden()
        && ShowMessageBox(QStringLiteral("Ras-Verbindung schließen?"), mtConfirmation, mbYes | mbNo) == mrYes)
        FRas->Auflegen();
}

void TFGetAuftragsNr::BtnSuchenClick()
{
    if (FSucht)
        return;
    // Set before RasVorher, because its message boxes process events and the order number field
    // could start another search meanwhile. Each way out of this method has to clear it again.
    FSucht = true;
    // Cleared once per search: the answers to the individual lists are appended one after another.
    RichEdit1->clear();
    if (!RasVorher()) {
        FSucht = false;
        return;
    }
    SetzeEingaben(false);
    bool Fertig = true;
    // The page in front decides what is searched. With the RAS page open, the typed order number
    // is used.
    if (PageControl1->currentWidget() == PageDatum) {
        QStringList Nummern;
        const QDate Tag = Datum();
        try {
            // The range is half open: from midnight of the chosen day up to, but not including,
            // the next midnight. An order at 23:59:59 counts, one at 0:00 of the next day does
            // not. The numbers are copied and the query is closed before the first request goes
            // out.
            TQuery &Q = DM->TmpQuery;
            SqlRun::Oeffne(Q, QStringLiteral("SELECT AuftrNr  FROM  Vorgang  WHERE AuftrDat >= :Von AND AuftrDat < :Bis "
                                             "ORDER BY AuftrNr"),
                           {{QStringLiteral("Von"), QDateTime(Tag, QTime(0, 0))},
                            {QStringLiteral("Bis"), QDateTime(Tag.addDays(1), QTime(0, 0))}});
            for (; !Q.Eof(); Q.Next())
                Nummern << Q.FieldByName(QStringLiteral("AuftrNr")).AsString().trimmed();
            Q.Close();
            if (Nummern.isEmpty()) {
                Status(QStringLiteral("Keine Daten vorhanden!"));
                // Keeps the message about missing data on screen; "Fertig !" would overwrite it
                // below.
                Fertig = false;
            }
        } catch (const EDatabaseError &E) {
            DM->TmpQuery.Close();
            const QString Text = QStringLiteral("Fehler beim Abfragen der lokalen Daten!\r\n") + E.Message();
            ShowMessageBox(Text, mtInformation, mbOK);
            Status(Text);
            Fertig = false;
        }
        if (!Nummern.isEmpty()) {
            // The bar counts order numbers, not requests; HubAbfrage moves it by ten for each
            // list.
            ProgressBar1->setRange(0, int(Nummern.size()));
            ProgressBar1->setValue(0);
            ProgressBar1->show();
            // The first list that fails ends the search. What earlier lists have shown stays in
            // the text.
            for (const QString &Liste : HubNummernListen(Nummern))
                if (!HubAbfrage(Liste)) {
                    Fertig = false;
                    break;
                }
            ProgressBar1->hide();
        }
    } else {
        Fertig = HubAbfrage(QStringLiteral("-") + EditAuftragsNr->text().trimmed() + QStringLiteral("-"));
    }
    if (Fertig)
        Status(QStringLiteral("Fertig !"));
    SetzeEingaben(true);
    RasNachher();
    // Cleared last, since RasNachher may still show a question and process events while the
    // controls are already enabled.
    FSucht = false;
}

QString TFGetAuftragsNr::HubGet(const QString &Liste)
{
    // A missing address is thrown like a failed request, so HubAbfrage reports both in the same
    // way. Slashes at the end are cut off because the script path brings its own.
    QString Adresse = AuftragsNrHub.SkriptAdresse ? AuftragsNrHub.SkriptAdresse() : QString();
    if (Adresse.isEmpty())
        throw EAbfrage(QStringLiteral("Die Adresse des Hubs ist nicht eingestellt."));
    while (Adresse.endsWith(QLatin1Char('/')))
        Adresse.chop(1);
    // Counts requests sent, including repeated and failed ones.
    ++FAbfragen;
    return Get(Adresse + QStringLiteral("/GetA_Nr.php?Nr=") + Net::UrlWert(Liste) + QStringLiteral("&usr=")
               + Net::UrlWert(FUser) + QStringLiteral("&ken=") + Net::UrlWert(FPasswort) + QStringLiteral("&unr=")
               + Net::UrlWert(FmtZahl4(FStatNr)));
}

bool TFGetAuftragsNr::HubAbfrage(const QString &Liste)
{
    // Returns false once the reason has been shown, which stops the lists that follow and keeps
    // the status text from being replaced by "Fertig !".
    try {
        Status(QStringLiteral("Suche Daten ..."));
        QString Antwort = HubGet(Liste);
        // A proper answer has the break tag as its first tag. If another tag comes first, or none
        // at all, the request is sent once more and the second answer is used without repeating
        // this test. An empty answer is not asked for again.
        if (!Antwort.isEmpty() && ErstesTag(Antwort).compare(QLatin1String("<br>"), Qt::CaseInsensitive) != 0) {
            try {
                Antwort = HubGet(Liste);
            } catch (const EAbfrage &) {
                // the repeated request may fail: the first answer stands
            }
        }
        // The last list may hold fewer than ten numbers, so the value is capped: with 23 orders
        // the bar goes 10, 20, 23.
        if (ProgressBar1->isVisible())
            ProgressBar1->setValue(qMin(ProgressBar1->maximum(), ProgressBar1->value() + 10));
        if (Antwort.contains(QLatin1String("Login Fehler"))) {
            Status(QStringLiteral("Login ist fehlgeschlagen!"));
            return false;
        }
        const qsizetype Fehler = Antwort.indexOf(QLatin1String("FEHLER:"));
        if (Fehler >= 0) {
            Status(QStringLiteral("Das war keine gültige Eingabe!"));
            // The marker "FEHLER:" has seven characters; the text after it is the reason and may
            // contain HTML.
            ShowMessageBox(QStringLiteral("Fehler beim Abfragen der Daten:\r\n") + HtmlToText(Antwort.mid(Fehler + 7)),
                           mtError, mbOK);
            return false;
        }
        Status(QStringLiteral("Analysiere Daten ..."));
        // An answer without usable records still adds the heading lines.
        ZeigeSaetze(LiesHubAntwort(Antwort));
        Status(QStringLiteral("Abfrage war erfolgreich !"));
        return true;
    } catch (const EAbfrage &E) {
        ShowMessageBox(QStringLiteral("Fehler beim Abfragen und Analysieren der Daten:\r\n") + E.Text, mtError, mbOK);
        Status(E.Text);
        EditAuftragsNr->setEnabled(true);
        // The button is enabled while BtnSuchenClick is still running; FSucht makes a click
        // ineffective until then.
        BtnSuchen->setEnabled(!FUser.isEmpty());
        return false;
    }
}

void TFGetAuftragsNr::ZeigeSaetze(const QList<THubNummer> &Saetze)
{
    QTextCursor C(RichEdit1->document());
    C.movePosition(QTextCursor::End);
    const QTextBlockFormat Tab = Tabs({80, 200, 300, 400});
    // An empty document already has one block, which just gets the tab stops. Inserting another
    // would leave a blank line above the first heading.
    if (!RichEdit1->document()->isEmpty())
        C.insertBlock(Tab);
    else
        C.setBlockFormat(Tab);
    C.insertText(QStringLiteral("Kurier\tAuftrag\tPaket\tReferenzauftrag\tReferenzpaket"), Schrift(true, true, false));
    C.insertBlock(Tab, Schrift(false, false, false));
    C.insertBlock(Tab, Schrift(false, false, false));
    const QString Strich(165, QLatin1Char('-'));
    // Must fall back in the same way as KurierName, so that the row named "Der Kurier" is the one
    // that gets a status. The value is above 0, so a courier text that is no number, read as 0,
    // does not match.
    const int DeKu = KurierDeKu > 0 ? KurierDeKu : 256;
    for (const THubNummer &S : Saetze) {
        QCoreApplication::processEvents();
        C.insertBlock(Tab);
        C.insertText(KurierName(S.Kurier) + QLatin1Char('\t') + S.Auftrag + QLatin1Char('\t') + S.Paket
                         + QLatin1Char('\t') + S.RefAuftrag + QLatin1Char('\t') + S.RefPaket,
                     Schrift(false, false, true));
        if (S.Kurier.toInt() == DeKu) {
            // The editor's cursor carries the position into ZeigeDeKuStatus and back. If that
            // method returns early, the cursor still stands where it was put here.
            RichEdit1->setTextCursor(C);
            ZeigeDeKuStatus(S.RefPaket);
            C = RichEdit1->textCursor();
            C.movePosition(QTextCursor::End);
            // A block with the plain tab format does not belong to the bullet list, so the
            // separator line appears without a bullet.
            C.insertBlock(Tab, Schrift(false, false, false));
            C.insertBlock(Tab);
            C.insertText(Strich, Schrift(false, false, false));
            C.insertBlock(Tab, Schrift(false, false, false));
        } else {
            C.insertBlock(Tab);
            C.insertText(Strich, Schrift(false, false, false));
        }
    }
    RichEdit1->setTextCursor(C);
}

void TFGetAuftragsNr::ZeigeDeKuStatus(const QString &Paket)
{
    QString Host = Einstellung(QStringLiteral("DeKu"), QString());
    // Without a "DeKu" entry in the ini file no status is requested, and the record stands alone.
    if (Host.isEmpty() || Paket.isEmpty())
        return;
    while (Host.endsWith(QLatin1Char('/')))
        Host.chop(1);
    // An entry that names its own scheme is kept as it is.
    if (!Host.contains(QStringLiteral("://")))
        Host = QStringLiteral("http://") + Host;
    QList<TDeKuStatus> Bloecke;
    try {
        Bloecke = LiesDeKuStatus(
            Get(Host + QStringLiteral("/online/paketstatus_xml.php?paketliste[0]=") + Net::UrlWert(Paket)));
    } catch (const EAbfrage &) {
        return; // the status is an extra: its errors are ignored
    }
    QTextCursor C = RichEdit1->textCursor();
    C.movePosition(QTextCursor::End);
    const QTextBlockFormat Tab = Tabs({30, 120});
    const QTextCharFormat Normal = Schrift(false, false, false);
    for (const TDeKuStatus &B : std::as_const(Bloecke)) {
        // The date line is always present, so the first line below can be taken without a check.
        // The remark is left out when empty.
        QStringList Zeilen{QStringLiteral("\tStatusdatum: \t") + B.Datum + QLatin1Char(' ') + B.Zeit};
        if (!B.Memo.isEmpty())
            Zeilen << QStringLiteral("\tBemerkung: \t") + B.Memo;
        Zeilen << QStringLiteral("\tStatus: \t") + B.Text + QStringLiteral(" - (") + B.Nr + QStringLiteral(")");
        QTextListFormat Punkte;
        Punkte.setStyle(QTextListFormat::ListDisc);
        C.insertBlock(Tab, Normal);
        // Turns the current block into the first item of a new list, one list for each status
        // entry.
        QTextList *Liste = C.createList(Punkte);
        C.insertText(Zeilen.first(), Normal);
        for (int i = 1; i < Zeilen.size(); ++i) {
            C.insertBlock(Tab, Normal);
            // The block was inserted with the plain tab format and is therefore outside the list;
            // adding it gives the line its bullet.
            Liste->add(C.block());
            C.insertText(Zeilen.at(i), Normal);
        }
    }
    RichEdit1->setTextCursor(C);
}

// Works with whatever printer it is handed; the choice of printer is made in BtnDruckenClick.
void TFGetAuftragsNr::Drucke(QPrinter &Drucker)
{
    Drucker.setDocName(QStringLiteral("Sendungsverfolgung"));
    RichEdit1->document()->print(&Drucker);
}

void TFGetAuftragsNr::BtnDruckenClick()
{
    const QStringList Namen = TQRPrinter::PrinterNames();
    // StandardDruckerNr counts from 0. With three printers 0 to 2 are valid; -1 or 3, for instance
    // after a printer was removed, leads to the system's default printer. If that has no name
    // either, a message appears.
    const QString Name = StandardDruckerNr >= 0 && StandardDruckerNr < Namen.size() ? Namen.at(StandardDruckerNr)
                                                                                   : TQRPrinter::DefaultPrinterName();
    if (Name.isEmpty()) {
        ShowMessageBox(QStringLiteral("Es ist kein Standarddrucker gewählt!"), mtError, mbOK);
        return;
    }
    QPrinter Drucker(QPrinter::HighResolution);
    Drucker.setPrinterName(Name);
    Drucke(Drucker);
}

void TFGetAuftragsNr::RasEinstellungenSpeichern()
{
    // Writes only after a change on the RAS page. With RAS switched off an empty name is stored,
    // so the chosen entry is not remembered.
    if (FRasGeaendert && !IniDateiName.isEmpty()) {
        TIniFile Ini(IniDateiName);
        Ini.WriteBool(QStringLiteral("RAS"), QStringLiteral("RasAktiv"), CheckRas->isChecked());
        Ini.WriteString(QStringLiteral("Ras"), QStringLiteral("RasName"),
                        CheckRas->isChecked() && ListRas->currentItem() ? ListRas->currentItem()->text() : QString());
        FRasGeaendert = false;
    }
    // Asked on closing whether or not settings changed, and independent of the check box, unlike
    // RasNachher.
    if (FRas && FRas->Verbunden()
        && ShowMessageBox(QStringLiteral("Ras-Verbindung schließen?"), mtConfirmation, mbYes | mbNo) == mrYes)
        FRas->Auflegen();
}

void TFGetAuftragsNr::reject()
{
    // Escape and the window's close button come through here and not through the "Ende" button, so
    // the settings are saved here as well.
    RasEinstellungenSpeichern();
    QDialog::reject();
}

bool ShowGetAuftragsNr()
{
    QString User, Passwort;
    try {
        // A database error is shown and ends the call; the window is not created without a login
        // having been read.
        DM->LeseHubZugang(1, User, Passwort);
    } catch (const EDatabaseError &E) {
        ShowMessageBox(QStringLiteral("Fehler beim Aufruf der RASDB:\r\n") + E.Message(), mtError, mbOK);
        return false;
    }
    // Ends without a message: the caller just gets false.
    if (User == KeinUser)
        return false;
    TFGetAuftragsNr F(User, Passwort, EigeneStatNr, QApplication::activeWindow());
    DialogSeam::DialogRecord Rec;
    Rec.kind = QStringLiteral("TFGetAuftragsNr");
    Rec.caption = F.windowTitle();
    Rec.buttons = {QStringLiteral("&Suchen"), QStringLiteral("&Drucken"), QStringLiteral("&Ende")};
    // True if the window was closed with "Ende"; leaving it by Escape gives false. Whether a
    // search found anything plays no part.
    return DialogSeam::Exec(&F, Rec) == mrOk;
}
