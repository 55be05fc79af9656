/*
 * Shows the master data of one station in a read-only dialog. ShowStationsInfo creates the window,
 * has LadeStation fill it from the Station table and then runs it modally. Columns that not every
 * database has are handled twice: schema flags hide their fields, and the reading turns a missing
 * column into empty text. LadeStation must run before ShowModal, which takes station number and
 * name for its dialog record from the filled fields.
 */
#include "masterdata/UStationsInfo.h"

#include "base/Farben.h"
#include "base/Msgdlg.h"
#include "data/Globals.h"
#include "data/Schema.h"
#include "data/SqlRun.h"
#include "data/TDM.h"
#include "platform/controls/EntryController.h"
#include "platform/dialogs/DialogSeam.h"

#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// The position of a name in the list is its bit number, so the order must not change. The value 5
// has bits 0 and 2 set and gives "Depot, PL"; 0 gives an empty text, and bits above the sixth name
// are ignored.
QString DepotStatusText(int DepotStatus)
{
    static const QStringList Namen{"Depot", "Coloader", "PL", "MAC", "Coloader (Rg)", "Ohne Linie"};
    QStringList Gesetzt;
    for (int i = 0; i < Namen.size(); ++i)
        if (DepotStatus & (1 << i))
            Gesetzt << Namen.at(i);
    return Gesetzt.join(QStringLiteral(", "));
}

TFStationsInfo::TFStationsInfo(QWidget *Owner) : QDialog(Owner)
{
    setObjectName("FStationsInfo");
    setWindowTitle("FStationsInfo");
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto *Felder = new QFormLayout;
    // Makes one labelled row of the form. The label is handed out only on request, for the rows
    // that LadeStation may have to hide together with their label.
    auto Feld = [this, Felder](const char *Name, const char *Titel, QLabel **Label = nullptr) {
        auto *E = new QLineEdit(this);
        E->setObjectName(Name);
        E->setReadOnly(true);
        E->setMinimumWidth(320);
        auto *L = new QLabel(QString::fromUtf8(Titel), this);
        Felder->addRow(L, E);
        if (Label)
            *Label = L;
        return E;
    };
    EdStation = Feld("EdStation", "Station");
    EdName = Feld("EdName", "Name");
    EdKuerzel = Feld("EdKuerzel", "Kürzel");
    EdLeiter = Feld("EdLeiter", "Leiter");
    EdAdresse = Feld("EdAdresse", "Adresse");
    EdLand = Feld("EdLand", "Land");
    EdPlz = Feld("EdPlz", "PLZ");
    EdOrt = Feld("EdOrt", "Ort");
    EdTelefon = Feld("EdTelefon", "Telefon");
    EdTelefax = Feld("EdTelefax", "Telefax");
    EdNotTelefon1 = Feld("EdNotTelefon1", "Not Telefon 1");
    EdNotTelefon2 = Feld("EdNotTelefon2", "Not Telefon 2");
    EdBemerkung = Feld("EdBemerkung", "Bemerkung");
    EdEMail = Feld("EdEMail", "eMail", &LabelEMail);
    EdDepotstatus = Feld("EdDepotstatus", "Depotstatus", &LabelDepotstatus);
    EdLinie = Feld("EdLinie", "Linie", &LabelLinie);
    BtnEnde = new QPushButton("&Ende", this);
    BtnEnde->setObjectName("BtnEnde");
    BtnEnde->setAutoDefault(false);
    auto *Knoepfe = MakeButtonPanel(this);
    auto *KnopfLayout = new QHBoxLayout(Knoepfe);
    KnopfLayout->addStretch();
    KnopfLayout->addWidget(BtnEnde);
    auto *Haupt = new QVBoxLayout(this);
    Haupt->addLayout(Felder);
    Haupt->addWidget(Knoepfe);
    ScaleFormToScreen(this);
    auto *Controller = new TEntryController(this);
    Controller->SetAbbrechenButton(BtnEnde);
    connect(BtnEnde, &QPushButton::clicked, this, [this] { done(mrOk); });
}

void TFStationsInfo::LadeStation(int StatNr)
{
    LabelLinie->setVisible(HatSpalteStationLinie);
    EdLinie->setVisible(HatSpalteStationLinie);
    // One flag governs both pairs, so the depot status appears only where the eMail column exists.
    for (QWidget *W : std::initializer_list<QWidget *>{LabelEMail, EdEMail, LabelDepotstatus, EdDepotstatus})
        W->setVisible(HatSpalteStationEMail);
    auto Q = SqlRun::EigeneQuery(*DM);
    try {
        // All columns are selected because naming one that this database lacks would make the
        // whole query fail.
        SqlRun::Oeffne(*Q, QStringLiteral("SELECT * FROM Station WHERE StatNr = :StatNr"),
                       {{QStringLiteral("StatNr"), StatNr}});
    } catch (const EDatabaseError &E) {
        Q->Close();
        ShowMessageBox(QStringLiteral("Fehler beim Ermitteln der Stationsdaten:\r\n") + E.Message(), mtError, mbOK);
        // The fields keep what they held before, so in a new window they are empty.
        return;
    }
    // FindField gives null for a missing column, and the check for an empty result covers an
    // unknown station number; both end as an empty field instead of an error.
    const auto Text = [&Q](const char *Feld) {
        const TField *F = Q->FindField(QString::fromLatin1(Feld));
        return F && !Q->IsEmpty() ? F->AsString() : QString();
    };
    EdStation->setText(Text("StatNr"));
    EdName->setText(Text("StatName"));
    EdKuerzel->setText(Text("StatKennung"));
    EdLeiter->setText(Text("StatStatLeiter"));
    EdAdresse->setText(Text("StatStrasse"));
    EdLand->setText(Text("StatLand"));
    EdPlz->setText(Text("StatPLZ"));
    EdOrt->setText(Text("StatOrt"));
    EdTelefon->setText(Text("StatTelefon"));
    EdTelefax->setText(Text("StatFax"));
    EdNotTelefon1->setText(Text("StatNotTelefon1"));
    EdNotTelefon2->setText(Text("StatNotTelefon2"));
    EdBemerkung->setText(Text("StatBemerkung"));
    EdEMail->setText(Text("eMail"));
    EdLinie->setText(Text("Linie"));
    // a value that cannot be read counts as 0
    EdDepotstatus->setText(DepotStatusText(Text("DepotStatus").toInt()));
    // Closed only now, because Text reads from the open query at every call.
    Q->Close();
}

int TFStationsInfo::ShowModal()
{
    DialogSeam::DialogRecord Rec;
    Rec.kind = "TFStationsInfo";
    Rec.caption = windowTitle();
    Rec.text = EdStation->text() + QLatin1Char(' ') + EdName->text();
    Rec.buttons = {"&Ende"};
    return DialogSeam::Exec(this, Rec);
}

// The result is true in every case, even for an unknown station or after a failed read, when the
// window opens with empty fields. It therefore says nothing about whether the station exists.
bool ShowStationsInfo(int StatNr)
{
    TFStationsInfo F(QApplication::activeWindow());
    F.LadeStation(StatNr);
    F.ShowModal();
    return true;
}
