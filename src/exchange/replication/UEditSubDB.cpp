/*
 * Edits one partner row at a time by moving it between the database and the controls. LadeSubDB
 * reads a row, ZeigeSatz puts it into the fields and FeldSatz collects the fields into a record
 * again. Two copies are kept: FSatz as read, and FAnzeige as the fields gave it back, which change
 * detection compares against. FNeu marks a row still to be inserted. Entering the partner list,
 * starting a new row and closing pass through FrageSpeichern, which may call SpeichereSubDB; that
 * runs its checks, writes, and loads the row again.
 */
#include "exchange/replication/UEditSubDB.h"

#include "base/Msgdlg.h"
#include "data/Globals.h"
#include "data/TDM.h"
#include "data/exchange/ReplStempel.h"
#include "exchange/replication/ReplDienste.h"
#include "platform/controls/NumField.h"
#include "platform/db/Dataset.h"
#include "platform/dialogs/DialogSeam.h"
#include "platform/report/QuickRep.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The position of a letter is the item index in CBStatTyp, so the order here and the order of the
// items added in the constructor must stay the same. For example, 'F' is at position 3, which is
// the item "Franchise Center".
const QString StatTypen = QStringLiteral("RZCFS");
// First number that is refused in a customer or recipient range: 98999 still passes, 99000 does
// not.
const int Grenze = 99000;

// The object name matches the member name, and Owner becomes the Qt parent, so the field is
// deleted along with its page.
QLineEdit *Text(QWidget *Owner, const char *Name)
{
    auto *E = new QLineEdit(Owner);
    E->setObjectName(QString::fromLatin1(Name));
    return E;
}

TNumField *Zahl(QWidget *Owner, const char *Name, const char *Bild)
{
    auto *E = new TNumField(QString::fromLatin1(Bild), Owner);
    E->setObjectName(QString::fromLatin1(Name));
    return E;
}

void Info(const QString &Text)
{
    ShowMessageBox(Text, mtInformation, mbOK);
}

} // namespace

// Builds all controls in code and connects them before any row is shown. No row is loaded here;
// that waits for the first showEvent. The last steps depend on their order: lists first, then the
// read-only state, then the cleared fields.
TFEditSubDB::TFEditSubDB(QWidget *Owner) : QDialog(Owner)
{
    setObjectName(QStringLiteral("FEditSubDB"));
    setWindowTitle(QStringLiteral("Grundeinstellungen Replikation"));
    auto *Haupt = new QVBoxLayout(this);
    CBSubDB = new QComboBox(this);
    CBSubDB->setObjectName(QStringLiteral("CBSubDB"));
    Haupt->addWidget(CBSubDB);
    PageControl1 = new QTabWidget(this);
    Haupt->addWidget(PageControl1, 1);

    // ---- "Allgemeine Angaben" ----
    TabAllgemein = new QWidget;
    auto *G = new QGridLayout(TabAllgemein);
    EdSortId = Zahl(TabAllgemein, "EdSortId", "99");
    EdStationsId = Zahl(TabAllgemein, "EdStationsId", "9999");
    EdSubId = Zahl(TabAllgemein, "EdSubId", "9999");
    CBStatTyp = new QComboBox(TabAllgemein);
    CBStatTyp->setObjectName(QStringLiteral("CBStatTyp"));
    CBStatTyp->addItems({QStringLiteral("RG-Station"), QStringLiteral("Zweigstelle"),
                         QStringLiteral("Zeigstelle als F. Center"), QStringLiteral("Franchise Center"),
                         QStringLiteral("Sub-Franchisenehmer")});
    EdName1 = Text(TabAllgemein, "EdName1");
    EdName2 = Text(TabAllgemein, "EdName2");
    EdAdr = Text(TabAllgemein, "EdAdr");
    CBLand = new QComboBox(TabAllgemein);
    CBLand->setObjectName(QStringLiteral("CBLand"));
    CBLand->setEditable(true);
    EdPLZ = Text(TabAllgemein, "EdPLZ");
    EdOrt = Text(TabAllgemein, "EdOrt");
    EdTel = Text(TabAllgemein, "EdTel");
    EdFax = Text(TabAllgemein, "EdFax");
    EdNotTel1 = Text(TabAllgemein, "EdNotTel1");
    EdNotTel2 = Text(TabAllgemein, "EdNotTel2");
    EdKdNrVon = Zahl(TabAllgemein, "EdKdNrVon", "999999");
    EdKdNrBis = Zahl(TabAllgemein, "EdKdNrBis", "999999");
    EdEmpfNrVon = Zahl(TabAllgemein, "EdEmpfNrVon", "999999");
    EdEmpfNrBis = Zahl(TabAllgemein, "EdEmpfNrBis", "999999");
    EdPLZIndex = Text(TabAllgemein, "EdPLZIndex");
    int r = 0;
    // Captures the row counter r by reference, so rows added through this helper and rows placed
    // by hand share one count. The label goes to column 0 and the field spans columns 1 to 3
    // unless told otherwise.
    const auto Zeile = [&](const QString &Beschriftung, QWidget *W, int Spalten = 3) {
        G->addWidget(new QLabel(Beschriftung, TabAllgemein), r, 0);
        G->addWidget(W, r, 1, 1, Spalten);
        ++r;
    };
    Zeile(QStringLiteral("Reihenfolge"), EdSortId, 1);
    Zeile(QStringLiteral("Stations-Nr."), EdStationsId, 1);
    Zeile(QStringLiteral("Sub-ID"), EdSubId, 1);
    Zeile(QStringLiteral("Station ist"), CBStatTyp);
    Zeile(QStringLiteral("Name 1"), EdName1);
    Zeile(QStringLiteral("Name 2"), EdName2);
    Zeile(QStringLiteral("Adresse"), EdAdr);
    G->addWidget(new QLabel(QStringLiteral("Land-PLZ"), TabAllgemein), r, 0);
    G->addWidget(CBLand, r, 1);
    G->addWidget(EdPLZ, r, 2, 1, 2);
    ++r;
    Zeile(QStringLiteral("Ort"), EdOrt);
    Zeile(QStringLiteral("Telefon"), EdTel);
    Zeile(QStringLiteral("Telefax"), EdFax);
    Zeile(QStringLiteral("Not-Telefon 1"), EdNotTel1);
    Zeile(QStringLiteral("Not-Telefon 2"), EdNotTel2);
    G->addWidget(new QLabel(QStringLiteral("Nummernkreise"), TabAllgemein), r, 0);
    G->addWidget(new QLabel(QStringLiteral("von"), TabAllgemein), r, 2);
    G->addWidget(new QLabel(QStringLiteral("bis"), TabAllgemein), r, 3);
    ++r;
    G->addWidget(new QLabel(QStringLiteral("Kunden"), TabAllgemein), r, 1);
    G->addWidget(EdKdNrVon, r, 2);
    G->addWidget(EdKdNrBis, r, 3);
    ++r;
    G->addWidget(new QLabel(QStringLiteral("Empfänger"), TabAllgemein), r, 1);
    G->addWidget(EdEmpfNrVon, r, 2);
    G->addWidget(EdEmpfNrBis, r, 3);
    ++r;
    Zeile(QStringLiteral("PLZ-Index"), EdPLZIndex, 1);
    G->setRowStretch(r, 1);
    // The page was created without a parent; addTab hands it to the tab widget, which owns it from
    // here on.
    PageControl1->addTab(TabAllgemein, QStringLiteral("Allgemeine Angaben"));

    // ---- transfer settings ----
    TabTransfer = new QWidget;
    auto *T = new QGridLayout(TabTransfer);
    CbDatev = new QCheckBox(QStringLiteral("Datev"), TabTransfer);
    CbDatev->setObjectName(QStringLiteral("CbDatev"));
    CbExport = new QCheckBox(QStringLiteral("Export"), TabTransfer);
    CbExport->setObjectName(QStringLiteral("CbExport"));
    CbImport = new QCheckBox(QStringLiteral("Import"), TabTransfer);
    CbImport->setObjectName(QStringLiteral("CbImport"));
    EdExportPfad = Text(TabTransfer, "EdExportPfad");
    EdImportPfad = Text(TabTransfer, "EdImportPfad");
    BtnExportPfad = new QPushButton(QStringLiteral("..."), TabTransfer);
    BtnExportPfad->setObjectName(QStringLiteral("BtnExportPfad"));
    BtnImportPfad = new QPushButton(QStringLiteral("..."), TabTransfer);
    BtnImportPfad->setObjectName(QStringLiteral("BtnImportPfad"));
    T->addWidget(CbDatev, 0, 0, 1, 3);
    T->addWidget(CbExport, 1, 0, 1, 3);
    T->addWidget(new QLabel(QStringLiteral("Exportverzeichnis"), TabTransfer), 2, 0);
    T->addWidget(EdExportPfad, 2, 1);
    T->addWidget(BtnExportPfad, 2, 2);
    T->addWidget(CbImport, 3, 0, 1, 3);
    T->addWidget(new QLabel(QStringLiteral("Importverzeichnis"), TabTransfer), 4, 0);
    T->addWidget(EdImportPfad, 4, 1);
    T->addWidget(BtnImportPfad, 4, 2);
    PanelRasFtp = new QGroupBox(TabTransfer);
    PanelRasFtp->setObjectName(QStringLiteral("PanelRasFtp"));
    auto *P = new QGridLayout(PanelRasFtp);
    EdRasEintrag = Text(PanelRasFtp, "EdRasEintrag");
    EdRasBenutzerName = Text(PanelRasFtp, "EdRasBenutzerName");
    EdRasPasswort = Text(PanelRasFtp, "EdRasPasswort");
    EdRasPasswort->setEchoMode(QLineEdit::Password);
    EdRasDomain = Text(PanelRasFtp, "EdRasDomain");
    EdFtpComputername = Text(PanelRasFtp, "EdFtpComputername");
    EdFtpBenutzerName = Text(PanelRasFtp, "EdFtpBenutzerName");
    EdFtpPasswort = Text(PanelRasFtp, "EdFtpPasswort");
    EdFtpPasswort->setEchoMode(QLineEdit::Password);
    EdFtpServerPfad = Text(PanelRasFtp, "EdFtpServerPfad");
    P->addWidget(new QLabel(QStringLiteral("RAS"), PanelRasFtp), 0, 0);
    P->addWidget(new QLabel(QStringLiteral("FTP"), PanelRasFtp), 0, 2);
    const QStringList RasTexte{QStringLiteral("Eintrag"), QStringLiteral("Benutzername"), QStringLiteral("Passwort"),
                               QStringLiteral("Domäne")};
    const QStringList FtpTexte{QStringLiteral("Computername"), QStringLiteral("Benutzername"),
                               QStringLiteral("Passwort"), QStringLiteral("Serverpfad")};
    const QList<QLineEdit *> Ras{EdRasEintrag, EdRasBenutzerName, EdRasPasswort, EdRasDomain};
    const QList<QLineEdit *> Ftp{EdFtpComputername, EdFtpBenutzerName, EdFtpPasswort, EdFtpServerPfad};
    // Labels and fields are paired by position, so each of the four lists needs exactly four
    // entries in matching order. Row 0 holds the two headings, hence i + 1.
    for (int i = 0; i < 4; ++i) {
        P->addWidget(new QLabel(RasTexte.at(i), PanelRasFtp), i + 1, 0);
        P->addWidget(Ras.at(i), i + 1, 1);
        P->addWidget(new QLabel(FtpTexte.at(i), PanelRasFtp), i + 1, 2);
        P->addWidget(Ftp.at(i), i + 1, 3);
    }
    laKeineRas = new QLabel(QStringLiteral("Keine RAS-Verbindung möglich !"), TabTransfer);
    laKeineRas->setObjectName(QStringLiteral("laKeineRas"));
    laKeineRas->setAlignment(Qt::AlignCenter);
    laKeineRas->hide();
    T->addWidget(PanelRasFtp, 5, 0, 1, 3);
    T->addWidget(laKeineRas, 6, 0, 1, 3);
    T->setRowStretch(7, 1);
    PageControl1->addTab(TabTransfer, QStringLiteral("Datenübertragung"));

    auto *Knoepfe = new QHBoxLayout;
    BtnNeu = new QPushButton(QStringLiteral("&Neu"), this);
    BtnNeu->setObjectName(QStringLiteral("BtnNeu"));
    BtnSpeichern = new QPushButton(QStringLiteral("&Speichern"), this);
    BtnSpeichern->setObjectName(QStringLiteral("BtnSpeichern"));
    BtnBeenden = new QPushButton(QStringLiteral("&Beenden"), this);
    BtnBeenden->setObjectName(QStringLiteral("BtnBeenden"));
    Knoepfe->addWidget(BtnNeu);
    Knoepfe->addWidget(BtnSpeichern);
    Knoepfe->addStretch();
    Knoepfe->addWidget(BtnBeenden);
    Haupt->addLayout(Knoepfe);
    // Without auto-default, Return on one of these buttons does not press it but reaches
    // keyPressEvent, which moves the focus on.
    for (QPushButton *B : {BtnNeu, BtnSpeichern, BtnBeenden})
        B->setAutoDefault(false);

    // activated fires only when the user picks an item. Refilling the list or calling
    // setCurrentIndex therefore loads nothing, and code that wants the row must call CBSubDBChange
    // or LadeSubDB itself.
    connect(CBSubDB, qOverload<int>(&QComboBox::activated), this, &TFEditSubDB::CBSubDBChange);
    connect(BtnNeu, &QPushButton::clicked, this, &TFEditSubDB::BtnNeuClick);
    connect(BtnSpeichern, &QPushButton::clicked, this, &TFEditSubDB::BtnSpeichernClick);
    connect(BtnBeenden, &QPushButton::clicked, this, &TFEditSubDB::BtnBeendenClick);
    connect(CBStatTyp, qOverload<int>(&QComboBox::currentIndexChanged), this, &TFEditSubDB::CBStatTypChange);
    connect(BtnExportPfad, &QPushButton::clicked, this, &TFEditSubDB::BtnExportPfadClick);
    connect(BtnImportPfad, &QPushButton::clicked, this, &TFEditSubDB::BtnImportPfadClick);
    // These controls are checked when the focus enters or leaves them; eventFilter sends those
    // events to the matching handlers.
    for (QWidget *W : QList<QWidget *>{CBSubDB, EdSubId, EdPLZ, EdPLZIndex, EdKdNrVon, EdKdNrBis, EdEmpfNrVon,
                                        EdEmpfNrBis})
        W->installEventFilter(this);

    // opening: the first page, the partner list and the countries
    PageControl1->setCurrentIndex(0);
    FuelleListe();
    // The countries must be in the list before ClearFelder runs, because it looks up the preset
    // "D" among them.
    CBLand->addItems(DM ? DM->LandKennListe : QStringList());
    if (IsReplAussenstelle())
        SetzeNurLesen();
    // Starts with no partner selected and no row loaded, so closing a window whose list is empty
    // asks nothing.
    ClearFelder();
    FNeu = false;
}

// Clearing the list drops the selection, so a caller that wants to keep it has to remember the
// index first. Without DM the list stays empty.
void TFEditSubDB::FuelleListe()
{
    CBSubDB->clear();
    if (DM)
        CBSubDB->addItems(DM->SubDBListe);
}

// Locks the window for a branch. Name 2, address, country, postcode, town and the telephones are
// left out of both lists and stay editable, and the save button stays too. The locked fields can
// still be set from code, so ZeigeSatz works as usual.
void TFEditSubDB::SetzeNurLesen()
{
    BtnNeu->hide();
    const QColor Hintergrund = palette().color(QPalette::Window);
    // A read-only QLineEdit keeps its normal background, so the window colour is put in to make
    // the lock visible.
    const auto Grau = [&Hintergrund](QWidget *W) {
        QPalette Pal = W->palette();
        Pal.setColor(QPalette::Base, Hintergrund);
        W->setPalette(Pal);
    };
    // Read-only instead of disabled, so the contents can still be selected and copied.
    for (QLineEdit *E : QList<QLineEdit *>{EdSortId, EdStationsId, EdSubId, EdKdNrVon, EdKdNrBis, EdEmpfNrVon,
                                           EdEmpfNrBis, EdName1}) {
        E->setReadOnly(true);
        Grau(E);
    }
    for (QWidget *W : QList<QWidget *>{CBStatTyp, EdPLZIndex, CbDatev, CbExport, EdExportPfad, CbImport, EdImportPfad,
                                       EdRasEintrag, EdRasBenutzerName, EdRasPasswort, EdRasDomain,
                                       EdFtpComputername, EdFtpBenutzerName, EdFtpPasswort, EdFtpServerPfad}) {
        W->setEnabled(false);
        Grau(W);
    }
    BtnExportPfad->hide();
    BtnImportPfad->hide();
}

// Runs FormShow on the first show only. A window that is hidden and shown again, or minimised and
// restored, would otherwise jump back to the first partner and overwrite what had been typed.
void TFEditSubDB::showEvent(QShowEvent *E)
{
    QDialog::showEvent(E);
    if (!FGezeigt) {
        FGezeigt = true;
        FormShow();
    }
}

// Selects the first partner and calls the handler by hand, since setCurrentIndex does not emit
// activated. With an empty list the cleared fields from the constructor remain.
void TFEditSubDB::FormShow()
{
    if (CBSubDB->count() == 0)
        return;
    CBSubDB->setCurrentIndex(0);
    CBSubDBChange(0);
}

// Empties the form down to a blank record with the own station number and country "D". FNeu is
// left alone, so the caller decides afterwards whether the blank form counts as a new row.
void TFEditSubDB::ClearFelder()
{
    CBSubDB->setCurrentIndex(-1);
    TSubDBSatz Leer;
    Leer.StationsId = EigeneStatNr;
    Leer.Land = QStringLiteral("D");
    ZeigeSatz(Leer);
    // Also drops the passwords of the row loaded before. FeldSatz falls back on FSatz when a
    // password field is empty, so without this line a new row would take over the previous
    // partner's passwords.
    FSatz = Leer;
    // With no loaded row IstGeaendert returns false, so until the next load only FNeu can trigger
    // the save question.
    FGeladen = false;
}

// Puts a record into the controls without touching FSatz, FAnzeige or the flags; setting those is
// up to the caller.
void TFEditSubDB::ZeigeSatz(const TSubDBSatz &S)
{
    EdSortId->SetAsInteger(S.SortId);
    EdStationsId->SetAsInteger(S.StationsId);
    EdSubId->SetAsInteger(S.SubId);
    // An empty or unknown type gives -1, which leaves the box without a selection. Lower case is
    // accepted: "f" selects index 3.
    const int Typ = S.StatTyp.isEmpty() ? -1 : int(StatTypen.indexOf(S.StatTyp.at(0).toUpper()));
    CBStatTyp->setCurrentIndex(Typ);
    // Called directly because the signal comes only when the index changes; two rows of the same
    // type in succession would not emit it.
    CBStatTypChange();
    EdName1->setText(S.Name1);
    EdName2->setText(S.Name2);
    EdAdr->setText(S.Adr);
    // MatchFixedString ignores case, so "d" finds "D". A country that is not in the list is still
    // shown, as free text in the editable box.
    const int Land = CBLand->findText(S.Land, Qt::MatchFixedString);
    if (Land >= 0)
        CBLand->setCurrentIndex(Land);
    else
        CBLand->setEditText(S.Land);
    EdPLZ->setText(S.PLZ);
    EdOrt->setText(S.Ort);
    EdTel->setText(S.Tel);
    EdFax->setText(S.Fax);
    EdNotTel1->setText(S.NotTel1);
    EdNotTel2->setText(S.NotTel2);
    EdKdNrVon->SetAsInteger(S.KdNrVon);
    EdKdNrBis->SetAsInteger(S.KdNrBis);
    EdEmpfNrVon->SetAsInteger(S.EmpfNrVon);
    EdEmpfNrBis->SetAsInteger(S.EmpfNrBis);
    // 0 means no index and is shown as an empty field, which FeldSatz turns back into 0.
    EdPLZIndex->setText(S.PLZIndex > 0 ? QString::number(S.PLZIndex) : QString());
    CbDatev->setChecked(S.Datev);
    CbExport->setChecked(S.Export);
    EdExportPfad->setText(S.ExportPfad);
    CbImport->setChecked(S.Import);
    EdImportPfad->setText(S.ImportPfad);
    EdRasEintrag->setText(S.RasEintrag);
    EdRasBenutzerName->setText(S.RasBenutzerName);
    EdRasPasswort->clear(); // passwords are never shown
    EdRasDomain->setText(S.RasDomain);
    EdFtpComputername->setText(S.FtpComputername);
    EdFtpBenutzerName->setText(S.FtpBenutzerName);
    EdFtpPasswort->clear();
    EdFtpServerPfad->setText(S.FtpServerPfad);
}

// Reads every field, including the RAS and FTP fields while their panel is hidden. Switching the
// type to a franchise centre and saving therefore keeps those values.
TSubDBSatz TFEditSubDB::FeldSatz() const
{
    TSubDBSatz S;
    S.SortId = EdSortId->AsInteger();
    S.StationsId = EdStationsId->AsInteger();
    S.SubId = EdSubId->AsInteger();
    // No selection is written as "?". That letter is not in StatTypen, so such a row comes back
    // without a selection as well.
    S.StatTyp = CBStatTyp->currentIndex() >= 0 ? QString(StatTypen.at(CBStatTyp->currentIndex()))
                                               : QStringLiteral("?");
    S.Name1 = EdName1->text();
    S.Name2 = EdName2->text();
    S.Adr = EdAdr->text();
    S.Land = CBLand->currentText();
    S.PLZ = EdPLZ->text();
    S.Ort = EdOrt->text();
    S.Tel = EdTel->text();
    S.Fax = EdFax->text();
    S.NotTel1 = EdNotTel1->text();
    S.NotTel2 = EdNotTel2->text();
    S.Datev = CbDatev->isChecked();
    S.KdNrVon = EdKdNrVon->AsInteger();
    S.KdNrBis = EdKdNrBis->AsInteger();
    S.EmpfNrVon = EdEmpfNrVon->AsInteger();
    S.EmpfNrBis = EdEmpfNrBis->AsInteger();
    bool Ok = false;
    const int Index = EdPLZIndex->text().trimmed().toInt(&Ok);
    // Empty text, text that is no number, and values of 0 or less all become 0; "12" becomes 12.
    S.PLZIndex = Ok && Index > 0 ? Index : 0;
    S.Export = CbExport->isChecked();
    S.ExportPfad = EdExportPfad->text();
    S.Import = CbImport->isChecked();
    S.ImportPfad = EdImportPfad->text();
    S.RasEintrag = EdRasEintrag->text();
    S.RasBenutzerName = EdRasBenutzerName->text();
    // An empty field stands for "unchanged", not for "no password", so a stored password can be
    // replaced here but not emptied.
    S.RasPasswort = EdRasPasswort->text().isEmpty() ? FSatz.RasPasswort : EdRasPasswort->text();
    S.RasDomain = EdRasDomain->text();
    S.FtpComputername = EdFtpComputername->text();
    S.FtpBenutzerName = EdFtpBenutzerName->text();
    S.FtpPasswort = EdFtpPasswort->text().isEmpty() ? FSatz.FtpPasswort : EdFtpPasswort->text();
    S.FtpServerPfad = EdFtpServerPfad->text();
    return S;
}

// Makes the row the current one. A database error is reported and leaves fields, copies and flags
// as they were.
void TFEditSubDB::LadeSubDB(int SubId)
{
    TSubDBSatz S;
    bool Gefunden = false;
    try {
        Gefunden = ::LeseSubDB(SubId, S);
    } catch (const EDatabaseError &e) {
        ShowMessageBox(QStringLiteral("Fehler beim Lesen in SubDB:\r\n") + e.Message(), mtError, mbOK);
        return;
    }
    if (!Gefunden) {
        // ClearFelder resets the selection to -1, so the index is kept aside and put back; the
        // list goes on showing the partner that was picked.
        const int Index = CBSubDB->currentIndex();
        ClearFelder();
        CBSubDB->setCurrentIndex(Index);
        FNeu = false;
        return;
    }
    FSatz = S;
    ZeigeSatz(S);
    // Read back from the fields instead of copying S, because showing a row can alter it: an empty
    // type, for instance, comes back as "?". Compared with S, such a row would count as changed
    // without any input. FSatz must already be set here, as FeldSatz takes the passwords from it.
    FAnzeige = FeldSatz();
    FGeladen = true;
    FNeu = false;
}

// A typed password counts as a change too, since FeldSatz then returns it in place of the loaded
// one. A new row has nothing loaded and gives false; callers test FNeu for that.
bool TFEditSubDB::IstGeaendert() const
{
    return FGeladen && !(FeldSatz() == FAnzeige);
}

// Yes lets the caller go on only if the save succeeds, so a refused save keeps the window and its
// input in place. Cancel, or closing the question another way, also holds the caller back.
bool TFEditSubDB::FrageSpeichern()
{
    if (!FNeu && !IstGeaendert())
        return true;
    switch (ShowMessageBox(QStringLiteral("Möchten Sie die Änderungen jetzt speichern ?"), mtConfirmation,
                           mbYes | mbNo | mbCancel)) {
    case mrYes: return SpeichereSubDB();
    case mrNo: return true;
    default: return false;
    }
}

int TFEditSubDB::NaechsteSortId()
{
    return NaechsteSubDBSortId();
}

void TFEditSubDB::ErsterFeldFokus()
{
    if (PageControl1->currentWidget() == TabTransfer)
        CbDatev->setFocus();
    else
        EdSortId->setFocus();
}

// Asks as soon as the focus enters the list, before another partner can be picked, because
// CBSubDBChange itself replaces the fields without a question. A false answer sends the focus back
// to the open page.
void TFEditSubDB::CBSubDBEnter()
{
    if (!FrageSpeichern())
        ErsterFeldFokus();
}

// A negative Sub-ID means the index has no partner, and the fields stay as they are.
void TFEditSubDB::CBSubDBChange(int Index)
{
    if (!DM)
        return;
    const int SubId = DM->GetSubIdFromItemIndex(Index);
    if (SubId >= 0)
        LadeSubDB(SubId);
}

// The question has to come first, as ClearFelder discards the input. FNeu is set last and makes
// even an untouched new row ask for saving on closing.
void TFEditSubDB::BtnNeuClick()
{
    if (!FrageSpeichern())
        return;
    ClearFelder();
    EdSortId->SetAsInteger(NaechsteSortId());
    FNeu = true;
}

void TFEditSubDB::BtnSpeichernClick()
{
    if (FNeu || IstGeaendert())
        SpeichereSubDB();
}

void TFEditSubDB::BtnBeendenClick()
{
    close();
}

// An ignored event keeps the window open. Button, Escape and the window frame all arrive here, so
// the save question is needed in one place only.
void TFEditSubDB::closeEvent(QCloseEvent *E)
{
    if (!FrageSpeichern()) {
        E->ignore();
        return;
    }
    QDialog::closeEvent(E);
}

// Return acts like Tab. Escape goes through close() and so through closeEvent; the QDialog
// default, reject(), would skip the save question.
void TFEditSubDB::keyPressEvent(QKeyEvent *E)
{
    if (E->key() == Qt::Key_Return || E->key() == Qt::Key_Enter) {
        focusNextChild();
        return;
    }
    if (E->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QDialog::keyPressEvent(E);
}

// Only watches the events and passes them to the base class, so the controls still get their focus
// changes.
bool TFEditSubDB::eventFilter(QObject *Obj, QEvent *E)
{
    if (E->type() == QEvent::FocusIn && Obj == CBSubDB) {
        CBSubDBEnter();
    } else if (E->type() == QEvent::FocusOut) {
        if (Obj == EdSubId)
            EdSubIdExit();
        else if (Obj == EdPLZ)
            EdPLZExit();
        else if (Obj == EdPLZIndex)
            EdPLZIndexExit();
        else if (Obj == EdKdNrVon || Obj == EdKdNrBis || Obj == EdEmpfNrVon || Obj == EdEmpfNrBis)
            NummernkreisExit(static_cast<QLineEdit *>(Obj));
    }
    return QDialog::eventFilter(Obj, E);
}

// The panel holds the RAS and the FTP fields, so both groups disappear together and the notice
// takes their place.
void TFEditSubDB::CBStatTypChange()
{
    // a franchise centre has no dial-up connection
    const bool Franchise = CBStatTyp->currentIndex() == StatTypen.indexOf(QLatin1Char('F'));
    PanelRasFtp->setVisible(!Franchise);
    laKeineRas->setVisible(Franchise);
}

void TFEditSubDB::BtnExportPfadClick()
{
    QString Pfad = EdExportPfad->text();
    if (RufeSelectVerzeichnis(Pfad, QStringLiteral("Export-Verzeichnis")))
        EdExportPfad->setText(Pfad);
}

void TFEditSubDB::BtnImportPfadClick()
{
    QString Pfad = EdImportPfad->text();
    if (RufeSelectVerzeichnis(Pfad, QStringLiteral("Import-Verzeichnis")))
        EdImportPfad->setText(Pfad);
}

// Looks up the station for the Sub-ID and offers its data as defaults. 0 and negative numbers are
// skipped. If no station is found, the user may keep the entry by answering No; if the lookup sets
// Fehler, nothing is filled in.
void TFEditSubDB::EdSubIdExit()
{
    const int SubId = EdSubId->AsInteger();
    if (SubId <= 0)
        return;
    TSubDBStation St;
    bool Fehler = false;
    if (!LeseSubDBStation(SubId, St, Fehler)) {
        if (ShowMessageBox(QStringLiteral("Der Eintrag 'Sub-ID' enthält keine gültige Station.\r\n"
                                          "Möchten Sie den Eintrag jetzt ändern ?"),
                           mtConfirmation, mbYes | mbNo) == mrYes)
            EdSubId->setFocus();
        return;
    }
    if (Fehler)
        return;
    // Fills empty fields only, so text the user entered or a row already holds is never
    // overwritten.
    const auto Fuelle = [](QLineEdit *E, const QString &Wert) {
        if (E->text().trimmed().isEmpty())
            E->setText(Wert);
    };
    Fuelle(EdName1, St.Name);
    Fuelle(EdName2, St.Leiter);
    Fuelle(EdAdr, St.Strasse);
    // ClearFelder presets "D", so the station's country is taken only after the box has been
    // emptied.
    if (CBLand->currentText().trimmed().isEmpty()) {
        const int Land = CBLand->findText(St.Land, Qt::MatchFixedString);
        if (Land >= 0)
            CBLand->setCurrentIndex(Land);
        else
            CBLand->setEditText(St.Land);
    }
    Fuelle(EdPLZ, St.Plz);
    Fuelle(EdOrt, St.Ort);
    Fuelle(EdTel, St.Telefon);
    Fuelle(EdFax, St.Fax);
    Fuelle(EdNotTel1, St.NotTelefon1);
    Fuelle(EdNotTel2, St.NotTelefon2);
}

// Checks the postcode within the chosen country and completes the town. An empty postcode is
// accepted without a lookup.
void TFEditSubDB::EdPLZExit()
{
    const QString Land = CBLand->currentText().trimmed();
    const QString Plz = EdPLZ->text().trimmed();
    if (Plz.isEmpty() || !DM)
        return;
    QString Ort;
    int Station = 0;
    try {
        DM->GetPlzInfo(Land, Plz, EdOrt->text(), palette().color(QPalette::Window), Station, Ort);
    } catch (const EDatabaseError &) {
        // A failed lookup is treated like an unknown postcode and leads to the same question.
        Ort.clear();
    }
    if (!Ort.isEmpty()) {
        // A town that only extends the found name is kept: with "Berlin" found, "Berlin Mitte"
        // stays, while "Bonn" is replaced.
        if (!EdOrt->text().startsWith(Ort))
            EdOrt->setText(Ort);
        return;
    }
    const QString Frage = QStringLiteral("Die PLZ \"") + Land + QStringLiteral("-") + Plz
                          + QStringLiteral("\" existiert nicht.\r\nWollen sie eine andere PLZ wählen?");
    if (ShowMessageBox(Frage, mtConfirmation, mbYes | mbNo) == mrYes) {
        QString NeuOrt, NeuPlz;
        if (RufeSelectPlzOrt(palette().color(QPalette::Window), Land, Plz, NeuOrt, NeuPlz)) {
            EdPLZ->setText(NeuPlz);
            EdOrt->setText(NeuOrt);
        } else {
            // Leaving the selection without a choice empties both fields, so the rejected postcode
            // does not remain.
            EdPLZ->clear();
            EdOrt->clear();
        }
    } else if (Land.compare(QLatin1String("D"), Qt::CaseInsensitive) == 0) {
        EdPLZ->clear();
    }
}

// Empty is allowed and means no index. toInt also fails on numbers too large for an int, so these
// get the same message as letters. A 0 is turned into the empty field.
void TFEditSubDB::EdPLZIndexExit()
{
    const QString Text = EdPLZIndex->text().trimmed();
    if (Text.isEmpty())
        return;
    bool Ok = false;
    const int n = Text.toInt(&Ok);
    if (!Ok) {
        Info(QStringLiteral("Sie müssen einen gültigen PLZ-Index eingeben\r\noder das Feld komplett leeren !"));
        EdPLZIndex->setFocus();
        return;
    }
    if (n == 0)
        EdPLZIndex->clear();
}

// Checks both ends of the range to which the field belongs and returns the focus to the field just
// left. An end of 0 counts as open: 500 to 0 passes, 500 to 400 is invalid. Both messages can
// apply at once, as with 99500 to 99100, and are then shown together.
void TFEditSubDB::NummernkreisExit(QLineEdit *Feld)
{
    const bool Kunden = Feld == EdKdNrVon || Feld == EdKdNrBis;
    const QString Name = Kunden ? QStringLiteral("Kunden") : QStringLiteral("Empfänger");
    const int Von = (Kunden ? EdKdNrVon : EdEmpfNrVon)->AsInteger();
    const int Bis = (Kunden ? EdKdNrBis : EdEmpfNrBis)->AsInteger();
    QStringList Meldungen;
    if (Bis > 0 && Bis < Von)
        Meldungen << QStringLiteral("Der Nummernkreis für ") + Name + QStringLiteral(" ist ungültig.");
    if (Von >= Grenze || Bis >= Grenze)
        Meldungen << QStringLiteral("Der Nummernkreis für ") + Name + QStringLiteral(" darf die Grenze von ")
                         + QString::number(Grenze) + QStringLiteral(" nicht überschreiten.");
    if (Meldungen.isEmpty())
        return;
    Info(Meldungen.join(QStringLiteral("\r\n")));
    Feld->setFocus();
}

// Runs the checks from rights to keys to order numbers, and writes only when all have passed. A
// false result matters to FrageSpeichern, which then stops the close or the new row.
bool TFEditSubDB::SpeichereSubDB()
{
    if (AktMaStatus < 5) {
        ShowMessageBox(QStringLiteral("Sie haben nicht die erforderliche Berechtigung !"), mtInformation, mbCancel);
        return false;
    }
    TSubDBSatz S = FeldSatz();
    // the own database's customer range starts at the configured minimum
    if (S.SubId == GetSubModId() && S.KdNrVon < KundenNrVon) {
        Info(QStringLiteral("Der Mindestwert für den Nummerkreis bei Kunden\r\nliegt bei ")
             + FormatFloat(QStringLiteral("#,##0"), KundenNrVon)
             + QStringLiteral(" !\r\n\r\nFür einen niedrigeren Startwert muß Ihre Systemkonfiguration geändert werden."));
        EdKdNrVon->setFocus();
        return false;
    }
    // a row of this station and Sub-ID
    const bool Vorhanden = SubDBSchluesselVorhanden(S.StationsId, S.SubId);
    // Station and Sub-ID together form the key. A new row must not hit an existing key, while a
    // loaded row whose key was edited to an unused one finds no row to update and becomes an
    // insert.
    if (Vorhanden && FNeu) {
        Info(QStringLiteral("Den Datensatz mit diesen Werten für Station und Sub-ID gibt es schon  !"));
        return false;
    }
    if (!Vorhanden)
        FNeu = true;
    // an update keeps the order unique
    if (!FNeu) {
        bool Doppelt = false;
        try {
            Doppelt = SubDBSortIdAnderswo(S.SortId, S.StationsId, S.SubId);
        } catch (const EDatabaseError &) {
            // If this check itself fails, the save goes on as though the order number were free.
            Doppelt = false;
        }
        if (Doppelt) {
            Info(QStringLiteral("Für diese Sort-ID gibt es schon einen Datensatz !"));
            return false;
        }
    }
    // the postcode index once per station
    if (S.PLZIndex > 0 && SubDBPlzIndexVergeben(S.StationsId, S.SubId, S.PLZIndex)) {
        Info(QStringLiteral("Der PLZ-Index ist schon vergeben !"));
        return false;
    }
    // an insert takes the next free order when its own is taken
    if (FNeu && SubDBSortIdBelegt(S.SortId)) {
        S.SortId = NaechsteSortId();
        EdSortId->SetAsInteger(S.SortId);
    }
    // write the row
    bool Ergebnis = true;
    const bool Einfuegen = FNeu;
    try {
        SchreibeSubDB(S, Einfuegen);
    } catch (const EDatabaseError &e) {
        ShowMessageBox(QStringLiteral("Fehler beim Schreiben in SubDB:\r\n") + e.Message(), mtError, mbOK);
        Ergebnis = false;
    }
    if (Ergebnis && DM) {
        // the partner list and the replication identity anew
        const int Gewaehlt = CBSubDB->currentIndex();
        DM->LoadSubDBListe();
        FuelleListe();
        if (Einfuegen) {
            FNeu = false;
            if (isVisible())
                CBSubDB->showPopup();
        } else {
            CBSubDB->setCurrentIndex(Gewaehlt);
        }
        DM->LoadSubStationListe();
    }
    // the row once more as stored
    const int Index = CBSubDB->currentIndex();
    // A successful read renews FSatz and FAnzeige, clears FNeu and empties the password fields, so
    // the row counts as unchanged again.
    LadeSubDB(S.SubId);
    CBSubDB->setCurrentIndex(Index);
    return Ergebnis;
}

// The window is a local object and ends with this function. Nothing is handed back to the caller,
// since saving happens inside the window while it is open.
void ShowEditSubDB()
{
    TFEditSubDB F;
    DialogSeam::DialogRecord Rec;
    Rec.kind = QStringLiteral("TFEditSubDB");
    Rec.caption = F.windowTitle();
    DialogSeam::Exec(&F, Rec);
}
