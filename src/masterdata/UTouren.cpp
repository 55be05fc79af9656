/*
 * Edits the rows of table Touren, one at a time: number, name, remark and a driver for each
 * weekday. Navigation and search end in LadeTour, which fills the fields; BtnSpeichernClick writes
 * them back. Geaendert records edits by the user, and FLaedt keeps filling by the program from
 * counting as one. Whoever is about to replace the form's content asks FrageSpeichern first or, as
 * cancel and delete do, puts a question of its own. The database calls here share the one query
 * behind Q(), so a result must be read out and closed before the next step uses it.
 */
#include "masterdata/UTouren.h"

#include "base/Farben.h"
#include "base/Msgdlg.h"
#include "data/Globals.h"
#include "data/LokaleIni.h"
#include "data/SqlRun.h"
#include "data/TDM.h"
#include "data/exchange/ReplStempel.h"
#include "masterdata/UTourenWahl.h"
#include "platform/controls/EntryController.h"
#include "platform/dialogs/DialogSeam.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString Warteschlange = QStringLiteral("(Warteschlange)");

// One query for the whole file, and it belongs to the data module: UTourZuweisen.cpp uses the same
// one. Fetching it through DM on each call avoids holding a reference from before DM was set up.
TQuery &Q() { return DM->TmpQuery; }

} // namespace

QStringList FahrerListe()
{
    // The queue stands before the sorted names, so index 0 means no driver in each list built from
    // this.
    QStringList Liste{Warteschlange};
    try {
        SqlRun::Oeffne(Q(), QStringLiteral("SELECT MaName FROM Mitarbei WHERE MAStellung = 2 ORDER BY MaName"));
        while (!Q().Eof()) {
            Liste << Q().FieldByName(QStringLiteral("MaName")).AsString();
            Q().Next();
        }
        Q().Close();
    } catch (const EDatabaseError &) {
        Q().Close(); // the lists keep only the queue
        // Names read before the error are dropped too, so the list is either complete or just the
        // queue. No message is shown.
        Liste = QStringList{Warteschlange};
    }
    return Liste;
}

TFTouren::TFTouren(QWidget *Owner) : QDialog(Owner)
{
    setObjectName("FTouren");
    setWindowTitle("Tourenverwaltung");
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    PanelTitel = MakeTitelPanel("Tourenverwaltung", this);

    EdTour = new QLineEdit(this);
    EdTour->setObjectName("EdTour");
    // Two characters allow the numbers up to 99 and also "-1", which BtnSpeichernClick accepts.
    EdTour->setMaxLength(2);
    EdTour->setMaximumWidth(60);
    EdName = new QLineEdit(this);
    EdName->setObjectName("EdName");
    EdBemerkung = new QLineEdit(this);
    EdBemerkung->setObjectName("EdBemerkung");
    for (QLineEdit *E : {EdName, EdBemerkung}) {
        E->setMaxLength(50);
        E->setMinimumWidth(340);
    }
    auto *Kopf = new QFormLayout;
    Kopf->addRow("Tour", EdTour);
    Kopf->addRow("Name", EdName);
    Kopf->addRow("Bemerkung", EdBemerkung);

    auto *Fahrer = new QGroupBox("Fahrer", this);
    auto *FahrerLayout = new QFormLayout(Fahrer);
    const QStringList Tage{"Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag", "Sonntag"};
    const QStringList Liste = FahrerListe();
    for (int i = 0; i < 7; ++i) {
        CBFahrer[i] = new QComboBox(Fahrer);
        // Index 0 is Monday here and belongs to the field Fahrer_1, so names and fields count one
        // higher than the array.
        CBFahrer[i]->setObjectName(QStringLiteral("CBFahrer%1").arg(i + 1));
        CBFahrer[i]->addItems(Liste);
        CBFahrer[i]->setMinimumWidth(260);
        FahrerLayout->addRow(Tage.at(i), CBFahrer[i]);
    }

    auto Knopf = [this](const char *Name, const char *Text) {
        auto *B = new QPushButton(QString::fromUtf8(Text), this);
        B->setObjectName(Name);
        B->setAutoDefault(false);
        return B;
    };
    BtnSpeichern = Knopf("BtnSpeichern", "&Speichern");
    BtnAbbrechen = Knopf("BtnAbbrechen", "&Abbrechen");
    BtnBeenden = Knopf("BtnBeenden", "&Beenden");
    BtnSuchen = Knopf("BtnSuchen", "Su&chen");
    BtnNeu = Knopf("BtnNeu", "&Neu");
    BtnLoeschen = Knopf("BtnLoeschen", "&Löschen");
    auto *Spalte = MakeButtonPanel(this);
    auto *SpaltenLayout = new QVBoxLayout(Spalte);
    for (QPushButton *B : {BtnBeenden, BtnAbbrechen, BtnSpeichern, BtnNeu, BtnLoeschen, BtnSuchen})
        SpaltenLayout->addWidget(B);
    SpaltenLayout->addStretch();

    auto Navi = [this](const char *Name, Qt::ArrowType Pfeil, const char *Tipp) {
        auto *B = new QToolButton(this);
        B->setObjectName(Name);
        B->setArrowType(Pfeil);
        B->setToolTip(QString::fromUtf8(Tipp));
        return B;
    };
    NavErster = Navi("NavErster", Qt::UpArrow, "Erste Tour");
    NavZurueck = Navi("NavZurueck", Qt::LeftArrow, "Vorige Tour");
    NavVor = Navi("NavVor", Qt::RightArrow, "Nächste Tour");
    NavLetzter = Navi("NavLetzter", Qt::DownArrow, "Letzte Tour");
    auto *NaviLayout = new QHBoxLayout;
    for (QToolButton *B : {NavErster, NavZurueck, NavVor, NavLetzter})
        NaviLayout->addWidget(B);
    NaviLayout->addStretch();

    auto *Rechts = new QVBoxLayout;
    Rechts->addLayout(Kopf);
    Rechts->addWidget(Fahrer);
    Rechts->addLayout(NaviLayout);
    Rechts->addStretch();
    auto *Mitte = new QHBoxLayout;
    Mitte->addWidget(Spalte);
    Mitte->addLayout(Rechts, 1);
    auto *Haupt = new QVBoxLayout(this);
    Haupt->addWidget(PanelTitel);
    Haupt->addLayout(Mitte, 1);

    Controller = new TEntryController(this);
    ScaleFormToScreen(this);
    if (OptSkalieren)
        setWindowState(windowState() | Qt::WindowMaximized);
    // Puts the form into its empty, unchanged state before the change signals are connected.
    Leeren();

    // textChanged and currentIndexChanged also fire when the program sets a value. FLaedt has to
    // be true during such filling, or a tour just loaded would bring up the save question.
    const auto Aenderung = [this] {
        if (!FLaedt)
            Geaendert = true;
    };
    for (QLineEdit *E : {EdTour, EdName, EdBemerkung})
        connect(E, &QLineEdit::textChanged, this, Aenderung);
    for (QComboBox *C : CBFahrer)
        connect(C, &QComboBox::currentIndexChanged, this, Aenderung);
    // Typing a number does not load that tour; leaving the field only checks for the reserved
    // numbers.
    connect(EdTour, &QLineEdit::editingFinished, this, &TFTouren::EdTourExit);
    connect(BtnSpeichern, &QPushButton::clicked, this, &TFTouren::BtnSpeichernClick);
    connect(BtnAbbrechen, &QPushButton::clicked, this, &TFTouren::BtnAbbrechenClick);
    connect(BtnBeenden, &QPushButton::clicked, this, &TFTouren::BtnBeendenClick);
    connect(BtnSuchen, &QPushButton::clicked, this, &TFTouren::BtnSuchenClick);
    connect(BtnNeu, &QPushButton::clicked, this, &TFTouren::BtnNeuClick);
    connect(BtnLoeschen, &QPushButton::clicked, this, &TFTouren::BtnLoeschenClick);
    connect(NavErster, &QToolButton::clicked, this, [this] { Navigiere(nErster); });
    connect(NavZurueck, &QToolButton::clicked, this, [this] { Navigiere(nZurueck); });
    connect(NavVor, &QToolButton::clicked, this, [this] { Navigiere(nVor); });
    connect(NavLetzter, &QToolButton::clicked, this, [this] { Navigiere(nLetzter); });
}

void TFTouren::showEvent(QShowEvent *Ev)
{
    QDialog::showEvent(Ev);
    if (!FGezeigt) {
        FGezeigt = true;
        FormShow();
    }
}

void TFTouren::FormShow()
{
    FGezeigt = true;
    Navigiere(nErster);
}

// Drops unsaved input without asking, so callers have to settle that beforehand. Locked fields
// stay locked; callers that want an editable form follow up with Sperren(false).
void TFTouren::Leeren()
{
    FLaedt = true;
    EdTour->clear();
    EdName->clear();
    EdBemerkung->clear();
    for (QComboBox *C : CBFahrer)
        C->setCurrentIndex(0);
    FLaedt = false;
    Geaendert = false;
}

void TFTouren::Sperren(bool Gesperrt)
{
    // The number field is not touched here, so another number can be typed while a reserved tour
    // is shown.
    EdName->setEnabled(!Gesperrt);
    EdBemerkung->setEnabled(!Gesperrt);
    for (QComboBox *C : CBFahrer)
        C->setEnabled(!Gesperrt);
}

void TFTouren::ZeigeWarteschlange(int TourNr)
{
    // Leeren ends with FLaedt false, so it is set again for the texts below. Geaendert stays
    // false, and a reserved tour does not bring up the save question.
    Leeren();
    FLaedt = true;
    EdTour->setText(QString::number(TourNr));
    EdName->setText(QStringLiteral("Warteschlange"));
    EdBemerkung->setText(QStringLiteral("Reservierte Tour für Warteschlange"));
    FLaedt = false;
    Sperren(true);
}

void TFTouren::LadeTour(int TourNr)
{
    try {
        SqlRun::Oeffne(Q(), QStringLiteral("SELECT * FROM Touren WHERE TourNr = :TourNr"),
                       {{QStringLiteral("TourNr"), TourNr}});
        // The empty result is tested before the reserved numbers: tour 0 or 1 without a row gives
        // an empty, editable form and not the queue text.
        if (Q().IsEmpty()) {
            Q().Close();
            Leeren();
            Sperren(false);
        } else if (TourNr < 2) {
            Q().Close();
            ZeigeWarteschlange(TourNr);
        } else {
            FLaedt = true;
            EdTour->setText(Q().FieldByName(QStringLiteral("TourNr")).AsString());
            EdName->setText(Q().FieldByName(QStringLiteral("TourName")).AsString());
            EdBemerkung->setText(Q().FieldByName(QStringLiteral("Bemerkung")).AsString());
            int Fahrer[7];
            for (int i = 0; i < 7; ++i)
                Fahrer[i] = Q().FieldByName(QStringLiteral("Fahrer_%1").arg(i + 1)).AsInteger();
            // The seven numbers are copied out first, so the names can be looked up with the query
            // already closed.
            Q().Close();
            for (int i = 0; i < 7; ++i) {
                QString Name;
                DM->GetMaName(Fahrer[i], Name);
                // Driver numbers are matched to the lists by name. If there is no name, or the
                // name is not in the list, findText's -1 or the preset -1 becomes index 0 and the
                // day shows the queue.
                const int k = Name.isEmpty() ? -1 : CBFahrer[i]->findText(Name);
                CBFahrer[i]->setCurrentIndex(k > 0 ? k : 0);
            }
            FLaedt = false;
            Sperren(false);
        }
    } catch (const EDatabaseError &E) {
        Q().Close();
        // The error can strike in the middle of filling, with FLaedt still true; left so, later
        // edits would go unnoticed.
        FLaedt = false;
        ShowMessageBox(QStringLiteral("Fehler bei Auswahl der Tour:\r\n") + E.Message(), mtError, mbOK);
        Leeren();
        Sperren(false);
    }
    Geaendert = false;
}

void TFTouren::EdTourExit()
{
    bool Ok = false;
    const int n = EdTour->text().trimmed().toInt(&Ok);
    // Negative numbers count as reserved too. An empty field is no number and is left alone; from
    // 2 on nothing happens.
    if (Ok && n <= 1)
        ZeigeWarteschlange(n);
}

// True means the caller may go on. Yes passes on the result of saving, so a refused or failed save
// keeps the user on the form. No leaves Geaendert set, because the caller is expected to replace
// the content; if it finds nothing to load, the question comes again next time.
bool TFTouren::FrageSpeichern()
{
    if (!Geaendert)
        return true;
    switch (ShowMessageBox(QStringLiteral("Möchten Sie die Änderungen speichern ?"), mtConfirmation,
                           mbYes | mbNo | mbCancel)) {
    case mrYes:
        return BtnSpeichernClick();
    case mrNo:
        return true;
    default:
        return false;
    }
}

int TFTouren::FahrerNr(int Tag) const
{
    const QComboBox *C = CBFahrer[Tag];
    // The queue is stored as 0 in Touren, whereas the tour-driver table uses -1 for it.
    if (C->currentIndex() <= 0)
        return 0;
    return DM->GetMaNr(C->currentText());
}

bool TFTouren::BtnSpeichernClick()
{
    bool Ok = false;
    const int n = EdTour->text().trimmed().toInt(&Ok);
    // -1, 0 and 1 pass, -2 and a text that is no number do not. toInt gives 0 on failure, so Ok
    // has to be tested along with n.
    if (!Ok || n < -1) {
        ShowMessageBox(QStringLiteral("\"") + EdTour->text() + QStringLiteral("\" ist kein güliger Wert für eine Tour !"),
                       mtError, mbOK);
        return false;
    }
    try {
        SqlRun::Oeffne(Q(), QStringLiteral("SELECT TourNr FROM Touren WHERE TourNr = :TourNr"),
                       {{QStringLiteral("TourNr"), n}});
        // The number in the field decides between INSERT and UPDATE, not the tour loaded before.
        // If tour 5 is loaded and the number changed to 8, saving writes row 8 and leaves row 5 as
        // it was.
        const bool Neu = Q().IsEmpty();
        Q().Close();
        QVariantMap W{{QStringLiteral("TourNr"), n},
                      {QStringLiteral("TourName"), EdName->text()},
                      {QStringLiteral("Bemerkung"), EdBemerkung->text()}};
        QStringList Fahrer, Zuweisung;
        for (int i = 0; i < 7; ++i) {
            const QString F = QStringLiteral("Fahrer_%1").arg(i + 1);
            W.insert(F, FahrerNr(i));
            // One pass builds both shapes: ":Fahrer_1" for the VALUES list and "Fahrer_1 =
            // :Fahrer_1" for the SET list.
            Fahrer << QLatin1Char(':') + F;
            Zuweisung << F + QStringLiteral(" = :") + F;
        }
        if (Neu) {
            W.insert(QStringLiteral("ReplId"), GetReplId(1));
            W.insert(QStringLiteral("SubModId"), GetSubModId());
            W.insert(QStringLiteral("KdModId"), GetKdModId());
            // The values are matched to the columns by position, so the joined drivers must stand
            // third to ninth, just as Fahrer_1 to Fahrer_7 do in the column list.
            SqlRun::Ausfuehren(Q(),
                               QStringLiteral("INSERT INTO Touren (TourNr, TourName,   Fahrer_1, Fahrer_2, Fahrer_3, "
                                              "Fahrer_4, Fahrer_5,   Fahrer_6, Fahrer_7, Bemerkung, ReplId, SubModId, "
                                              "KdModId) VALUES (:TourNr, :TourName, ")
                                   + Fahrer.join(QStringLiteral(", "))
                                   + QStringLiteral(", :Bemerkung, :ReplId, :SubModId, :KdModId)"),
                               W);
        } else {
            // An update renews ReplId only; SubModId and KdModId stay as the insert wrote them.
            W.insert(QStringLiteral("ReplId"), GetReplId(0));
            SqlRun::Ausfuehren(Q(),
                               QStringLiteral("UPDATE Touren SET TourName = :TourName, ") + Zuweisung.join(QStringLiteral(", "))
                                   + QStringLiteral(",  BEMERKUNG = :Bemerkung,  ReplId = :ReplId WHERE TourNr = :TourNr"),
                               W);
        }
        // Reached only when the statement has gone through; after an error the changes still count
        // as unsaved.
        Geaendert = false;
        return true;
    } catch (const EDatabaseError &E) {
        Q().Close();
        ShowMessageBox(QStringLiteral("Fehler beim Speichern der Tour:\r\n") + E.Message(), mtError, mbOK);
        return false;
    }
}

// Only the first row of each sorted result is used. With tours 2, 5 and 9 and 5 in the field, nVor
// finds 9 and nZurueck finds 2. At 9, nVor finds nothing and the form stays as it is.
void TFTouren::Navigiere(TNavi Richtung)
{
    if (!FrageSpeichern())
        return;
    const int n = EdTour->text().trimmed().toInt(); // 0 when empty or no number
    QString Sql;
    switch (Richtung) {
    case nErster:
        Sql = QStringLiteral("SELECT TourNr FROM Touren ORDER BY TourNr");
        break;
    case nZurueck:
        Sql = QStringLiteral("SELECT TourNr FROM Touren WHERE TourNr < :TourNr ORDER BY TourNr DESC");
        break;
    case nVor:
        Sql = QStringLiteral("SELECT TourNr FROM Touren WHERE TourNr > :TourNr ORDER BY TourNr");
        break;
    case nLetzter:
        Sql = QStringLiteral("SELECT TourNr FROM Touren ORDER BY TourNr DESC");
        break;
    }
    int Gefunden = 0;
    // Kept apart from Gefunden because 0 is a possible tour number and cannot stand for nothing
    // found.
    bool Da = false;
    try {
        SqlRun::Oeffne(Q(), Sql, Sql.contains(QLatin1String(":TourNr")) ? QVariantMap{{QStringLiteral("TourNr"), n}} : QVariantMap{});
        Da = !Q().IsEmpty();
        if (Da)
            Gefunden = Q().FieldByName(QStringLiteral("TourNr")).AsInteger();
        // Closed before LadeTour opens the same query for the full row.
        Q().Close();
    } catch (const EDatabaseError &) {
        Q().Close(); // no tour there: nothing changes
        return;
    }
    if (Da)
        LadeTour(Gefunden);
}

void TFTouren::BtnSuchenClick()
{
    if (!FrageSpeichern())
        return;
    // SelectTour works on copies, so the form stays unchanged unless it returns true.
    int TourNr = EdTour->text().trimmed().toInt();
    QString TourName = EdName->text();
    if (SelectTour(TourNr, TourName, PanelTitel->palette().color(QPalette::Window)))
        LadeTour(TourNr);
}

void TFTouren::BtnNeuClick()
{
    if (!FrageSpeichern())
        return;
    Leeren();
    Sperren(false);
    EdTour->setFocus();
}

void TFTouren::BtnAbbrechenClick()
{
    if (Geaendert && ShowMessageBox(QStringLiteral("Änderungen  verwerfen ?"), mtConfirmation, mbYes | mbNo) != mrYes)
        return;
    // The form is emptied, not set back to the stored values of the tour.
    Leeren();
    Sperren(false);
}

void TFTouren::BtnLoeschenClick()
{
    bool Ok = false;
    const int n = EdTour->text().trimmed().toInt(&Ok);
    if (!Ok) {
        ShowMessageBox(QStringLiteral("Die Tour \"") + EdTour->text() + QStringLiteral("\" kann nicht gelöscht werden !"),
                       mtError, mbOK);
        return;
    }
    // The number is taken from the field, whichever tour was loaded. Unsaved changes get no
    // question of their own; they go with Leeren. Whether a row was really deleted is not checked,
    // so an unused number empties the form as well.
    if (ShowMessageBox(QStringLiteral("Möchten Sie diese Tour tatsächlich löschen ?"), mtConfirmation, mbYes | mbCancel)
        != mrYes)
        return;
    try {
        // no replication line carries the tours: no Deleted row
        SqlRun::Ausfuehren(Q(), QStringLiteral("DELETE FROM Touren WHERE TourNr = :TourNr"),
                           {{QStringLiteral("TourNr"), n}});
        Leeren();
        Sperren(false);
    } catch (const EDatabaseError &E) {
        ShowMessageBox(QStringLiteral("Fehler beim Löschen der Tour:\r\n") + E.Message(), mtError, mbOK);
    }
}

void TFTouren::BtnBeendenClick()
{
    if (FrageSpeichern())
        done(mrOk);
}

// Qt calls this for Escape and for the window's close button, so both pass the save question.
// done(mrOk) does not come back here.
void TFTouren::reject() { BtnBeendenClick(); }

int TFTouren::ShowModal()
{
    DialogSeam::DialogRecord Rec;
    Rec.kind = "TFTouren";
    Rec.caption = windowTitle();
    Rec.buttons = {"&Speichern", "&Abbrechen", "&Beenden", "Su&chen", "&Neu", "&Löschen"};
    return DialogSeam::Exec(this, Rec);
}

void ShowTouren()
{
    TFTouren F(QApplication::activeWindow());
    F.ShowModal();
}
