#include "orders/UDruckAbholWL.h"

#include "base/Farben.h"
#include "base/Msgdlg.h"
#include "data/AllgFunktionen.h"
#include "data/Globals.h"
#include "data/SqlRun.h"
#include "data/TDM.h"
#include "data/exchange/pickup/RepVersandNeu.h"
#include "masterdata/UKundenWahl.h"
#include "orders/RepNNAvis.h"
#include "platform/controls/EntryController.h"
#include "platform/db/Dataset.h"
#include "platform/dialogs/DialogSeam.h"
#include "platform/report/QuickRep.h"
#include "records/Kuriere.h"
#include "records/UProduktListe.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QVBoxLayout>

namespace {

// the columns of AbholAdr that Vorgang does not have; Vorgang's columns win where both have one
const char *const AbholSpalten =
    "A.VScheinNr, A.AdressArt, A.Name, A.Ansprech, A.Adresse, A.Land, A.PLZ, A.Ort, A.DatumAv, A.ZeitVon, "
    "A.ZeitBis, A.QOVStation, A.TxAbholStation, A.AbholAnweisung, A.AbholTel, A.AbholKurier, A.Name3, A.HausNr";

QString ProduktListe()
{
    return MakeProduktSqlListe({7, 8, 1, 3}, 32768);
}

} // namespace

TFDruckAbholWL::TFDruckAbholWL(QWidget *Owner) : QDialog(Owner)
{
    setObjectName("FDruckAbholWL");
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    if (DM)
        Query1 = SqlRun::EigeneQuery(*DM);

    auto *Kopf = MakeTitelPanel(QString(), this, &LaTitel);
    Liste = new QListWidget(this);
    Liste->setObjectName("Liste");
    Liste->setSortingEnabled(true);

    GBSortiert = new QGroupBox("&Sortiert nach:", this);
    RBStation = new QRadioButton("&Station", GBSortiert);
    RBAlleKunden = new QRadioButton("Alle &Kunden", GBSortiert);
    RBEinKunde = new QRadioButton("&1 Kunde", GBSortiert);
    RBStation->setChecked(true);
    auto *GL = new QHBoxLayout(GBSortiert);
    for (QRadioButton *R : {RBStation, RBAlleKunden, RBEinKunde})
        GL->addWidget(R);

    BtnWeiter = new QPushButton("&Weiter", this);
    BtnUeberspringen = new QPushButton("&Überspringen", this);
    BtnNeu = new QPushButton("&Neu", this);
    BtnEnde = new QPushButton("&Ende", this);
    auto *Knoepfe = MakeButtonPanel(this);
    auto *KL = new QHBoxLayout(Knoepfe);
    for (QPushButton *B : {BtnWeiter, BtnUeberspringen, BtnNeu, BtnEnde}) {
        B->setAutoDefault(false);
        KL->addWidget(B);
    }
    BtnUeberspringen->setEnabled(false);
    BtnNeu->setEnabled(false);

    auto *Haupt = new QVBoxLayout(this);
    Haupt->setContentsMargins(0, 0, 0, 0);
    Haupt->addWidget(Kopf);
    auto *Mitte = new QVBoxLayout;
    Mitte->setContentsMargins(8, 8, 8, 8);
    Mitte->addWidget(Liste, 1);
    Mitte->addWidget(GBSortiert);
    Haupt->addLayout(Mitte, 1);
    Haupt->addWidget(Knoepfe);
    resize(520, 460);

    Controller = new TEntryController(this);
    Controller->SetAbbrechenButton(BtnEnde);
    connect(BtnWeiter, &QPushButton::clicked, this, &TFDruckAbholWL::BtnWeiterClick);
    connect(BtnUeberspringen, &QPushButton::clicked, this, &TFDruckAbholWL::BtnUeberspringenClick);
    connect(BtnNeu, &QPushButton::clicked, this, &TFDruckAbholWL::BtnNeuClick);
    connect(BtnEnde, &QPushButton::clicked, this, &TFDruckAbholWL::BtnEndeClick);
    SetzeArt(1);
}

TFDruckAbholWL::~TFDruckAbholWL() = default;

void TFDruckAbholWL::SetzeArt(int NeueArt)
{
    if (NeueArt == Art)
        return;
    Art = NeueArt;
    if (Art == 1) {
        Titel = QStringLiteral("Abholungen / Weiterleitungen");
        StationSpalte = QStringLiteral("QOVStation");
        PartnerSpalte = QStringLiteral("TxAbholStation");
    } else {
        Titel = QStringLiteral("Nachnahme-Avis");
        StationSpalte = QStringLiteral("LiefStation");
        PartnerSpalte = QStringLiteral("TxLiefStation");
    }
    setWindowTitle(Titel + " drucken");
    LaTitel->setText(Titel);
}

QString TFDruckAbholWL::BasisSql(QVariantMap &Werte) const
{
    Werte.insert("Von", QDateTime(Datum, QTime(0, 0)));
    Werte.insert("Bis", QDateTime(Datum.addDays(1), QTime(0, 0)));
    const QString Liste = ProduktListe();
    if (Art == 1)
        return QStringLiteral("Select V.*, %1 From Vorgang V, AbholAdr A Where V.AuftrNr = A.VScheinNr And "
                              "(V.SendArtNr in %2) AND V.AuftrDat >= :Von AND V.AuftrDat < :Bis")
            .arg(QString::fromLatin1(AbholSpalten), Liste);
    return QStringLiteral("Select V.* From Vorgang V Where V.NNPreis > 0 And not (V.SendArtNr in %1) "
                          "AND V.AuftrDat >= :Von AND V.AuftrDat < :Bis")
        .arg(Liste);
}

void TFDruckAbholWL::LadeListe()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Liste->clear();
    if (!Query1) {
        QApplication::restoreOverrideCursor();
        return;
    }
    Query1->Close();
    QString Order = StationSpalte + ", " + PartnerSpalte;
    if (RBAlleKunden->isChecked() || RBEinKunde->isChecked())
        Order = "FaNr, " + Order;
    QVariantMap Werte;
    QString Sql = BasisSql(Werte);
    if (RBEinKunde->isChecked()) {
        Sql += QStringLiteral(" And V.FaNr = :FaNr");
        Werte.insert("FaNr", KundenNr);
    }
    Sql += " Order By " + Order;
    const bool NachKunde = !RBStation->isChecked();
    try {
        SqlRun::Oeffne(*Query1, Sql, Werte);
        QString Vorher;
        bool Erste = true;
        QSet<QString> Schluessel;
        for (Query1->First(); !Query1->Eof(); Query1->Next()) {
            const int Kurier = Query1->FieldByName("KurierID").AsInteger();
            const int StatNr = Query1->FieldByName(StationSpalte).AsInteger();
            const QString Partner = Query1->FieldByName(PartnerSpalte).AsString().trimmed();
            const QString Station =
                (Kurier == KurierETL || Kurier == KurierILO) ? Partner : Query1->FieldByName(StationSpalte).AsString();
            QString Name;
            if (DM) {
                if (Kurier > KurierQov)
                    DM->GetKurierStatName(Kurier, StatNr, Partner, true, Name);
                else
                    DM->GetStatName(StatNr, Name);
            }
            const QString Key =
                NachKunde ? Query1->FieldByName("FaNr").AsString() + "|" + Station : Station;
            if (!Erste && "[" + Key + "]" == Vorher)
                continue;
            Erste = false;
            Vorher = "[" + Key + "]";
            QString Text = Name + " [" + Key + "]";
            if (NachKunde)
                Text = Query1->FieldByName("FaName").AsString().trimmed() + " über " + Text;
            // each group key is listed once
            if (Schluessel.contains(Key))
                continue;
            Schluessel.insert(Key);
            auto *E = new QListWidgetItem(Text, Liste);
            E->setFlags(E->flags() | Qt::ItemIsUserCheckable);
            E->setCheckState(Qt::Checked);
        }
    } catch (const EDatabaseError &E) {
        Query1->Close();
        QApplication::restoreOverrideCursor();
        SqlRun::ZeigeFehler(QStringLiteral("Fehler beim Lesen der Aufträge:"), E.Message(), false);
        return;
    }
    QApplication::restoreOverrideCursor();
}

void TFDruckAbholWL::DruckeGruppe(const QString &Text)
{
    const int Auf = Text.lastIndexOf('['), Zu = Text.lastIndexOf(']');
    const QString Schluessel = Auf >= 0 && Zu > Auf ? Text.mid(Auf + 1, Zu - Auf - 1) : QString();
    if (Schluessel.isEmpty())
        return;
    QString Station = Schluessel, Kunde;
    const bool NachKunde = !RBStation->isChecked();
    if (NachKunde) {
        const int Strich = Schluessel.lastIndexOf('|');
        Kunde = Strich >= 0 ? Schluessel.left(Strich) : QString();
        Station = Strich >= 0 ? Schluessel.mid(Strich + 1) : QString();
        if (Kunde.isEmpty() || Station.isEmpty())
            return;
    }
    QVariantMap Werte;
    QString Sql = BasisSql(Werte) + " AND ";
    if (NachKunde) {
        Sql += "(V.FaNr = :Kunde) And ";
        Werte.insert("Kunde", Kunde.toInt());
    }
    const QString P = (Art == 1 ? "A." : "V.") + PartnerSpalte;
    const QString S = (Art == 1 ? "A." : "V.") + StationSpalte;
    Sql += "((V.KurierID = :ETL AND " + P + " = :Station) OR (V.KurierID = :ILO AND " + P + " = :Station)";
    // a partner station text without digits names no station of our own network
    if (Station.contains(QRegularExpression("[0-9]"))) {
        Sql += " OR " + S + " = :Nummer";
        Werte.insert("Nummer", ZiffernToInt(Station));
    }
    Sql += ") Order By V.AuftrNr";
    Werte.insert("ETL", KurierETL);
    Werte.insert("ILO", KurierILO);
    Werte.insert("Station", Station);
    try {
        if (Art == 1) {
            TReportVersandNeu Rep;
            SqlRun::Oeffne(Rep.Query1, Sql, Werte);
            if (!Rep.Query1.IsEmpty()) {
                Gedruckt << Text;
                Rep.Preview();
            }
            Rep.Query1.Close();
        } else {
            TRNNAvis Rep;
            SqlRun::Oeffne(Rep.Query1, Sql, Werte);
            if (!Rep.Query1.IsEmpty()) {
                Gedruckt << Text;
                Rep.Preview();
            }
            Rep.Query1.Close();
        }
    } catch (const EDatabaseError &E) {
        SqlRun::ZeigeFehler(QStringLiteral("Fehler beim Lesen der Aufträge:"), E.Message(), false);
    }
}

void TFDruckAbholWL::Weiterschalten(bool Drucken)
{
    while (Liste->count() > 0 && Liste->item(0)->checkState() != Qt::Checked)
        delete Liste->takeItem(0);
    if (Liste->count() > 0) {
        const QString Text = Liste->item(0)->text();
        if (Drucken)
            DruckeGruppe(Text);
        delete Liste->takeItem(0);
    }
    if (Liste->count() == 0)
        DruckEnde();
}

void TFDruckAbholWL::DruckEnde()
{
    Druckt = false;
    BtnUeberspringen->setEnabled(false);
    BtnNeu->setEnabled(false);
    GBSortiert->setEnabled(true);
}

void TFDruckAbholWL::BtnWeiterClick()
{
    if (Druckt) {
        Weiterschalten(true);
        return;
    }
    BtnUeberspringen->setEnabled(false);
    if (RBEinKunde->isChecked()) {
        const int Vorher = AktFaNr;
        const int Nr = SelectKunde(KundenNr, Farben::Maroon);
        AktFaNr = Vorher;
        if (Nr <= 0)
            return;
        KundenNr = Nr;
    }
    BtnNeu->setEnabled(false);
    LadeListe();
    if (!Query1 || !Query1->Active() || Query1->IsEmpty()) {
        ShowMessageBox("Keine " + Titel + " gefunden !", mtInformation, mbOK, 0);
        return;
    }
    GBSortiert->setEnabled(false);
    Druckt = true;
    BtnUeberspringen->setEnabled(true);
    BtnNeu->setEnabled(true);
}

void TFDruckAbholWL::BtnUeberspringenClick() { Weiterschalten(false); }

void TFDruckAbholWL::BtnNeuClick()
{
    if (!Druckt)
        return;
    if (ShowMessageBox("Ausdruck abbrechen und Liste löschen ?", mtConfirmation, mbYes | mbNo, 0) != mrYes)
        return;
    DruckEnde();
    Liste->clear();
}

void TFDruckAbholWL::BtnEndeClick()
{
    if (Druckt) {
        if (ShowMessageBox("Ausdruck " + Titel + " ganz abbrechen ?", mtConfirmation, mbYes | mbNo, 0) != mrYes)
            return;
        Druckt = false;
    }
    done(mrCancel);
}

void TFDruckAbholWL::closeEvent(QCloseEvent *E)
{
    if (Query1)
        Query1->Close();
    QDialog::closeEvent(E);
}

TFDruckNN::TFDruckNN(QWidget *Owner) : TFDruckAbholWL(Owner) { FormCreate(); }

void TFDruckNN::FormCreate()
{
    setObjectName("FDruckNN");
    SetzeArt(2);
}

void ShowDruckAbholWL(const QDate &Datum, int Art)
{
    std::unique_ptr<TFDruckAbholWL> F;
    if (Art == 2)
        F = std::make_unique<TFDruckNN>(QApplication::activeWindow());
    else
        F = std::make_unique<TFDruckAbholWL>(QApplication::activeWindow());
    F->Datum = Datum;
    DialogSeam::DialogRecord Rec;
    Rec.kind = Art == 2 ? "TFDruckNN" : "TFDruckAbholWL";
    Rec.caption = F->windowTitle();
    Rec.buttons = {"&Weiter", "&Überspringen", "&Neu", "&Ende"};
    DialogSeam::Exec(F.get(), Rec);
}
