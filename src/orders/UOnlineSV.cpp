/*
 * Lists the UPS parcels of one order and opens the web tracking page of the parcel that is
 * clicked. ShowModal first fills the list from PaketUPS through FormShow and then runs the dialog.
 * The row text is the only link between list and click: PaketListeClick takes the tracking number
 * back out of it and passes the finished address to ShellExecuteDatei. The address builders are
 * free functions that read their host from the settings file.
 */
#include "orders/UOnlineSV.h"

#include "base/Msgdlg.h"
#include "base/NV_Windows.h"
#include "data/Globals.h"
#include "data/TDM.h"
#include "platform/dialogs/DialogSeam.h"
#include "platform/ini/IniFile.h"

#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// Falls back to Vorgabe when no settings file is named. Spaces around a configured value are
// removed, so they cannot end up inside an address.
QString Einstellung(const QString &Schluessel, const QString &Vorgabe)
{
    if (IniDateiName.isEmpty())
        return Vorgabe;
    TIniFile Ini(IniDateiName);
    return Ini.ReadString(QStringLiteral("Sendungsverfolgung"), Schluessel, Vorgabe).trimmed();
}

// Percent-encoding yields plain ASCII, so the Latin-1 conversion loses nothing. A "&" becomes
// "%26" and cannot start another query parameter.
QString Kodiert(const QString &Text) { return QString::fromLatin1(QUrl::toPercentEncoding(Text)); }

} // namespace

QString UPSTrackingAdresse(const QString &TrackingNr)
{
    QString Host = Einstellung(QStringLiteral("UPS"), QStringLiteral("https://wwwapps.ups.com"));
    while (Host.endsWith(QLatin1Char('/')))
        Host.chop(1);
    return Host + QStringLiteral("/WebTracking/track?loc=de_DE&track.x=Track&trackNums=") + Kodiert(TrackingNr);
}

QString ILOTrackingAdresse(const QString &Land, const QString &Station, const QString &Nummer)
{
    QString Host = Einstellung(QStringLiteral("ILO"), QString());
    if (Host.isEmpty())
        return QString();
    while (Host.endsWith(QLatin1Char('/')))
        Host.chop(1);
    // The three-argument arg() fills all markers in one pass. With chained calls, an encoded value
    // such as "%20" could itself be taken for a marker.
    return Host + QStringLiteral("/tracking.php?belegland=%1&belegstation=%2&belegnr=%3")
                      .arg(Kodiert(Land), Kodiert(Station), Kodiert(Nummer));
}

TFOnlineSV::TFOnlineSV(const TVorgang &V, QWidget *Owner) : QDialog(Owner), Vorgang(V)
{
    setObjectName(QStringLiteral("FOnlineSV"));
    setWindowTitle(QStringLiteral("Sendungsverfolung"));
    laAuftrag = new QLabel(QStringLiteral("Auftrag ") + V.AuftrNr, this);
    PaketListe = new QListWidget(this);
    PaketListe->setObjectName(QStringLiteral("PaketListe"));
    BtnEnde = new QPushButton(QStringLiteral("&Ende"), this);
    BtnEnde->setAutoDefault(false);
    auto *L = new QVBoxLayout(this);
    L->addWidget(laAuftrag);
    L->addWidget(new QLabel(QStringLiteral("Klicken Sie auf ein Paket, um weitere Informationen zu erhalten"), this));
    L->addWidget(new QLabel(QStringLiteral("Nr.  Referenz"), this));
    L->addWidget(PaketListe, 1);
    L->addWidget(BtnEnde);
    connect(BtnEnde, &QPushButton::clicked, this, &QDialog::accept);
    connect(PaketListe, &QListWidget::itemClicked, this, [this] { PaketListeClick(); });
}

void TFOnlineSV::FormShow()
{
    PaketListe->clear();
    bool Gelesen = false;
    // TmpQuery is shared through DM, so the rows are copied into the list and the query is closed
    // at once.
    if (DM && DM->ExecSQL(QStringLiteral("SELECT PaketID, UPSTracking FROM PaketUPS WHERE AuftrNr = :AuftrNr "
                                         "ORDER BY PaketID"),
                          QStringLiteral("Lese Paketdaten..."), &DM->TmpQuery, true,
                          {{QStringLiteral("AuftrNr"), Vorgang.AuftrNr}})) {
        for (DM->TmpQuery.First(); !DM->TmpQuery.Eof(); DM->TmpQuery.Next()) {
            // Parcel 3 becomes "03 " plus its tracking number; PaketListeClick relies on the two
            // leading digits.
            PaketListe->addItem(QStringLiteral("%1 %2")
                                    .arg(DM->TmpQuery.Fields(0).AsInteger(), 2, 10, QLatin1Char('0'))
                                    .arg(DM->TmpQuery.Fields(1).AsString()));
            Gelesen = true;
        }
        DM->TmpQuery.Close();
    }
    // Covers an order without parcels as well as a failed query or a missing DM.
    if (!Gelesen)
        PaketListe->addItem(QStringLiteral("Kein Paket gefunden"));
}

void TFOnlineSV::PaketListeClick()
{
    const QList<QListWidgetItem *> Gewaehlt = PaketListe->selectedItems();
    const QString Zeile = !Gewaehlt.isEmpty() ? Gewaehlt.first()->text()
                          : PaketListe->currentItem() ? PaketListe->currentItem()->text()
                                                      : QString();
    bool Ok = false;
    // "Kein Paket gefunden" starts with letters and an empty row has no digits, so both fail the
    // conversion and end in the message.
    const int Nr = Zeile.left(2).toInt(&Ok);
    if (!Ok || Nr == 0) {
        ShowMessageBox(QStringLiteral("Nach diesem Eintrag kann ich nicht suchen."), mtInformation, mbOK, 0);
        return;
    }
    ShellExecuteDatei(UPSTrackingAdresse(Zeile.mid(2).trimmed()));
}

// Enter moves to the next control instead of reaching QDialog's default-button handling.
void TFOnlineSV::keyPressEvent(QKeyEvent *E)
{
    if (E->key() == Qt::Key_Return || E->key() == Qt::Key_Enter) {
        focusNextChild();
        E->accept();
        return;
    }
    QDialog::keyPressEvent(E);
}

int TFOnlineSV::ShowModal()
{
    FormShow();
    DialogSeam::DialogRecord Rec;
    Rec.kind = QStringLiteral("TFOnlineSV");
    Rec.caption = windowTitle();
    Rec.text = laAuftrag->text();
    return DialogSeam::Exec(this, Rec);
}

bool ShowOnlineSV(const TVorgang &Vorgang)
{
    TFOnlineSV F(Vorgang);
    F.ShowModal();
    return true;
}
