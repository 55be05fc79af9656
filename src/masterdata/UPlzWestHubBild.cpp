/*
 * Looks up the delivering station of a German postcode, shows the postcode map in a dialog and
 * prints two reports, the map and the list of economic centres. The list passes through three
 * steps: LeseWZZeilen reads the rows in country and postcode order, BildeWirtschaftszentren folds
 * them into postcode ranges, and TRWirtschaftszentren sets them in two columns while the report
 * asks for lines. The grouping depends on that row order. BildRechteck fits the map both into the
 * window and onto the printed page. The dialog keeps the loaded picture in Bild, from which the
 * display and the map report are made.
 */
#include "masterdata/UPlzWestHubBild.h"

#include "base/Dialoge.h"
#include "base/Farben.h"
#include "base/Msgdlg.h"
#include "base/NVPrev.h"
#include "base/NV_Datum.h"
#include "data/Globals.h"
#include "data/SqlRun.h"
#include "data/TDM.h"
#include "masterdata/StammDienste.h"
#include "platform/controls/EntryController.h"
#include "platform/dialogs/DialogSeam.h"
#include "platform/report/QuickRep.h"
#include "platform/sys/Folders.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

namespace {

double Mm(double X) { return TQRPrinter::Mm(X); }

// The first folder that holds the file wins, so a file in the data folder hides one of the same
// name in the resource folder.
QString Suche(const QString &Name)
{
    for (const QString &Ordner : {Folders::DataFolder(), Folders::ResourceFolder()}) {
        // An empty folder name has to be skipped, because QDir would take it as the current
        // directory and a file lying there would be found.
        if (Ordner.isEmpty())
            continue;
        const QString Datei = QDir(Ordner).filePath(Name);
        if (QFileInfo(Datei).isFile())
            return Datei;
    }
    return QString();
}

} // namespace

QString PlzWestHubBildDatei() { return Suche(QStringLiteral("PLZ_West_Hub.jpg")); }
QString RoutingInfoDatei() { return Suche(QStringLiteral("RoutingInfo.qrp")); }

// The picture is only ever shrunk: one smaller than the area keeps its size and is just centred.
// Width is limited first, then height, and the other side follows from the aspect ratio each time.
QRect BildRechteck(const QSize &Bild, const QSize &Frei)
{
    // Without a usable size there is no aspect ratio, and a height of 0 would be a division by
    // zero; the whole area is returned instead.
    if (Bild.isEmpty() || Frei.isEmpty())
        return QRect(QPoint(0, 0), Frei);
    const double Verhaeltnis = double(Bild.width()) / Bild.height();
    int B = Bild.width(), H = Bild.height();
    if (B > Frei.width()) {
        B = Frei.width();
        H = int(std::lround(B / Verhaeltnis));
    }
    // Checked after the width, since a picture already narrowed can still be too high. A picture
    // of 1000 x 2000 in 800 x 600 first becomes 800 x 1600, then 300 x 600, and is placed at x =
    // 250, y = 0. Lowering the height only makes the width smaller, so the first limit still
    // holds.
    if (H > Frei.height()) {
        H = Frei.height();
        B = int(std::lround(H * Verhaeltnis));
    }
    return QRect((Frei.width() - B) / 2, (Frei.height() - H) / 2, B, H);
}

// The station is asked for first; zone and station name are looked up only when one was found. A
// station number of 0 or below gives the "nicht gefunden" text.
QString RoutingAuskunft(const QString &Plz)
{
    int Tour = 0;
    const int Station = DM->GetLiefStation(QStringLiteral("D"), Plz, Tour);
    if (Station <= 0)
        return QStringLiteral("Die Postleitzahl ") + Plz + QStringLiteral("\r\n") + QStringLiteral("habe ich leider nicht gefunden.");
    QString Zone;
    // Only the first digit of the zone number decides, so 2 and 23 both give "in der Fläche".
    // Zero, a negative number (its first character is the minus sign) or a digit above 4 leaves
    // the zone line out, and the sentence still reads on.
    switch (QString::number(DM->GetQOVZone(QStringLiteral("D"), Plz)).left(1).toInt()) {
    case 1:
        Zone = QStringLiteral("liegt im Wirtschaftszentrum und \r\n");
        break;
    case 2:
        Zone = QStringLiteral("liegt in der Fläche und \r\n");
        break;
    case 3:
        Zone = QStringLiteral("liegt in der Prärie und \r\n");
        break;
    case 4:
        Zone = QStringLiteral("liegt auf einer Insel und \r\n");
        break;
    default:
        break;
    }
    QString Name;
    DM->GetStatName(Station, Name);
    return QStringLiteral("Die Postleitzahl ") + Plz + QStringLiteral("\r\n") + Zone + QStringLiteral("wird von Station (")
        + QString::number(Station) + QStringLiteral(")") + QStringLiteral("\r\n") + Name + QStringLiteral("\r\n")
        + QStringLiteral("versorgt.");
}

// ---------------------------------------------------------------- economic centres

QString WZBasisOrt(const QString &Ort)
{
    // Trimming comes before the cut at the blank, because a leading blank would otherwise leave an
    // empty name. "Frankfurt/Main" gives "Frankfurt", but "Bad Homburg" gives just "Bad", so
    // places with the same first word count as one in the grouping.
    QString B = Ort.section(QLatin1Char('/'), 0, 0).trimmed();
    return B.section(QLatin1Char(' '), 0, 0).trimmed();
}

// Works in one pass with a single open group, whose range grows until a row no longer fits. The
// last postcode of a range is simply that of the last row added, which is why the rows must arrive
// sorted by postcode within a country.
QList<TWZEintrag> BildeWirtschaftszentren(const QList<TWZZeile> &Zeilen)
{
    QList<TWZEintrag> Liste;
    struct {
        QString Land, Ort, Zone, Von, Bis;
    } Gruppe;
    // Ends the open group and files it in the result. Groups of other zones and groups without a
    // place name are dropped here, which also covers the still empty group before the first row.
    const auto Schliesse = [&] {
        if (Gruppe.Ort.isEmpty() || Gruppe.Zone != QLatin1String("1"))
            return;
        const TWZEintrag E{Gruppe.Land, Gruppe.Ort, Gruppe.Von, Gruppe.Bis};
        const QString Schluessel = E.Land + E.Ort + E.PlzVon;
        qsizetype i = 0;
        // Moving past equal keys as well puts a new entry behind those already there. The sort is
        // needed because one place can yield several separate ranges, which then stand together in
        // the list.
        while (i < Liste.size() && Liste.at(i).Land + Liste.at(i).Ort + Liste.at(i).PlzVon <= Schluessel)
            ++i;
        Liste.insert(i, E);
    };
    for (qsizetype i = 0; i < Zeilen.size(); ++i) {
        const TWZZeile &Z = Zeilen.at(i);
        const QString Zone = Z.Zone.trimmed();
        const QString Land = Z.Land.trimmed();
        QString Plz = Z.Plz.trimmed();
        // German postcodes are compared and printed as text, so a lost leading zero is put back:
        // "1067" becomes "01067". Other countries keep theirs as read.
        if (Land.compare(QLatin1String("D"), Qt::CaseInsensitive) == 0)
            Plz = Plz.rightJustified(5, QLatin1Char('0'));
        const QString Eigen = WZBasisOrt(Z.Ort);
        QString Ort = Eigen;
        // zone-1 rows join or extend only a zone-1 group; a single differently
        // named row directly after such a group joins it
        const bool ZoneEins = Zone == QLatin1String("1") && Gruppe.Zone == QLatin1String("1");
        // The next row decides whether the differing name is a lone one: with Köln 50667, Hürth
        // 50668, Köln 50670, all in zone 1, Hürth is taken into the group and the result is Köln
        // 50667 to 50670. Two Hürth rows in succession would start a group of their own. The last
        // row has no successor and so is not taken in.
        if (ZoneEins && !Gruppe.Ort.isEmpty() && Eigen != Gruppe.Ort && i + 1 < Zeilen.size()
            && WZBasisOrt(Zeilen.at(i + 1).Ort) != Eigen)
            Ort = Gruppe.Ort;
        // The country has to match too, so a range never crosses a border even where the place
        // names agree.
        if (ZoneEins && Land == Gruppe.Land && Ort == Gruppe.Ort) {
            Gruppe.Bis = Plz;
        } else {
            // A row of another zone also comes this way and becomes a group that is dropped later.
            // It therefore splits a place: zone-1 rows before and after it give two entries.
            Schliesse();
            Gruppe = {Land, Ort, Zone, Plz, Plz};
        }
    }
    // No further row follows to end the last group, so without this call its entry would be
    // missing.
    Schliesse();
    return Liste;
}

bool LeseWZZeilen(QList<TWZZeile> &Zeilen)
{
    Zeilen.clear();
    auto Q = SqlRun::EigeneQuery(*DM);
    try {
        // The ORDER BY is a precondition of BildeWirtschaftszentren, which compares neighbouring
        // rows only.
        SqlRun::Oeffne(*Q, QStringLiteral("SELECT   Land, Ort, PLZ, QOVZone  FROM    PlzStat  ORDER BY Land, PLZ "));
        // The fields are looked up once before the loop and then deliver the values of whichever
        // row the query stands on.
        const TField &L = Q->FieldByName(QStringLiteral("Land")), &O = Q->FieldByName(QStringLiteral("Ort")),
                     &P = Q->FieldByName(QStringLiteral("PLZ")), &Z = Q->FieldByName(QStringLiteral("QOVZone"));
        Zeilen.reserve(Q->RecordCount());
        for (Q->First(); !Q->Eof(); Q->Next())
            Zeilen.append({L.AsString(), O.AsString(), P.AsString(), Z.AsString()});
        Q->Close();
        return true;
    } catch (const EDatabaseError &E) {
        Q->Close();
        ShowMessageBox(QStringLiteral("Fehler beim Lesen der Wirtschaftszentren:\r\n") + E.Message(), mtError, mbOK);
        return false;
    }
}

namespace {

// The constructor builds the bands from these heights and ZeilenJeSpalte calculates with the same
// ones. A change here keeps both in step, whereas a height altered only at a band would put the
// page breaks in the wrong place.
constexpr double KopfHoehe = 18, SpaltenKopfHoehe = 6, ZeilenHoehe = 4.6, FussHoehe = 7; // mm
constexpr double SpalteBreite = 95;
// Together with the widths in the constructor the three fields cover 0 to 58, 60 to 77 and 78 to
// 95 mm, which is exactly one column of SpalteBreite.
constexpr double Ort = 0, PlzVon = 60, PlzBis = 78; // mm within a column

} // namespace

TRWirtschaftszentren::TRWirtschaftszentren() : QuickRep1(std::make_unique<TQuickRep>(QStringLiteral("QuickRep1")))
{
    TQuickRep &R = *QuickRep1;
    R.ReportTitle = QStringLiteral("Wirtschaftszentren");
    R.Page.LeftMargin = R.Page.RightMargin = R.Page.TopMargin = R.Page.BottomMargin = Mm(10);
    R.Font.Name = QStringLiteral("Arial");
    R.Font.Size = 9;
    auto *Kopf = R.CreateBand(rbPageHeader, QStringLiteral("PageHeaderBand1"), Mm(KopfHoehe));
    auto *Titel = Kopf->Add<TQRLabel>(QStringLiteral("QRLabelTitel"), 0, Mm(1), R.ContentWidth(), Mm(8));
    Titel->Caption = QStringLiteral("Wirtschaftszentren NATIONAL");
    Titel->Font = R.Font;
    Titel->Font.Size = 14; // height -19
    Titel->Font.Bold = true;
    Titel->AlignToBand = true;
    Titel->Alignment = taCenter;
    auto *Unter = Kopf->Add<TQRLabel>(QStringLiteral("QRLabelSubTitel"), 0, Mm(10), R.ContentWidth(), Mm(6));
    Unter->Caption = QStringLiteral("( Stand: ") + Heute().toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" )");
    Unter->Font = R.Font;
    Unter->Font.Size = 10; // height -13
    Unter->Font.Bold = true;
    Unter->AlignToBand = true;
    Unter->Alignment = taCenter;

    auto *SpaltenKopf = R.CreateBand(rbColumnHeader, QStringLiteral("ColumnHeaderBand1"), Mm(SpaltenKopfHoehe));
    SpaltenKopf->Frame.DrawBottom = true;
    auto *Detail = R.CreateBand(rbDetail, QStringLiteral("DetailBand1"), Mm(ZeilenHoehe));
    const double Links[] = {Ort, PlzVon, PlzBis};
    const double Breiten[] = {58, 17, 17};
    const char *Titel3[] = {"Ort", "PLZ", "bis PLZ"};
    QVector<TQRLabel *> Felder;
    // Felder is filled column by column, so field k of column s has the index s * 3 + k;
    // OnNeedData relies on this order.
    for (int s = 0; s < 2; ++s) {
        for (int k = 0; k < 3; ++k) {
            const double x = Mm(s * SpalteBreite + Links[k]);
            auto *T = SpaltenKopf->Add<TQRLabel>(QStringLiteral("QRLabelKopf%1%2").arg(s + 1).arg(k + 1), x, Mm(1),
                                                 Mm(Breiten[k]), Mm(4.5));
            T->Caption = QString::fromLatin1(Titel3[k]);
            T->Font = R.Font;
            T->Font.Bold = true;
            auto *F = Detail->Add<TQRLabel>(QStringLiteral("QRFeld%1%2").arg(s + 1).arg(k + 1), x, Mm(0.3),
                                            Mm(Breiten[k]), Mm(4));
            F->Font = R.Font;
            F->AutoSize = false;
            Felder << F;
        }
    }
    // the lines of the first column with a frame line on their right
    auto *Linie = Detail->Add<TQRShape>(QStringLiteral("QRShapeSpalte"), Mm(SpalteBreite - 2), 0, 1, Mm(ZeilenHoehe));
    Linie->Shape = qrsVertLine;
    auto *Fuss = R.CreateBand(rbPageFooter, QStringLiteral("PageFooterBand1"), Mm(FussHoehe));
    auto *Seite = Fuss->Add<TQRSysData>(QStringLiteral("QRSysDataSeite"), 0, Mm(1.5), Mm(40), Mm(4.5));
    Seite->Data = qrsPageNumber;
    Seite->Text = QStringLiteral("Seite: ");
    Seite->Font = R.Font;

    // Starting again at 0 lets the same report be prepared more than once, each time from the
    // first entry.
    R.BeforePrint = [this](bool &) { FZeile = 0; };
    // entries run down the first column of a page, then down the second
    R.OnNeedData = [this, Felder](bool &Mehr) {
        const int n = int(Eintraege.size());
        const int Z = ZeilenJeSpalte();
        const int Seite = FZeile / Z, Zeile = FZeile % Z;
        const int Links = Seite * 2 * Z + Zeile, Rechts = Links + Z;
        Mehr = Links < n;
        if (!Mehr)
            return;
        // The page is changed by hand so that it agrees with the page worked out from FZeile. The
        // first page is already open and needs no call.
        if (Zeile == 0 && Seite > 0)
            QuickRep1->NewPage();
        for (int s = 0; s < 2; ++s) {
            const int i = s == 0 ? Links : Rechts;
            // The labels are reused for every line, so a missing right entry must blank them or
            // the text of the previous line would be printed again.
            const bool Da = i < n;
            Felder[s * 3 + 0]->Caption = Da ? Eintraege.at(i).Ort : QString();
            Felder[s * 3 + 1]->Caption = Da ? Eintraege.at(i).PlzVon : QString();
            Felder[s * 3 + 2]->Caption = Da ? Eintraege.at(i).PlzBis : QString();
        }
        ++FZeile;
    };
}

// Defined here because the header only declares TQuickRep, and unique_ptr needs the complete type
// to delete it.
TRWirtschaftszentren::~TRWirtschaftszentren() = default;

int TRWirtschaftszentren::ZeilenJeSpalte() const
{
    const TQuickRep &R = *QuickRep1;
    const double Oben = R.Page.TopMargin + Mm(KopfHoehe) + Mm(SpaltenKopfHoehe);
    const double Unten = R.Page.Paper.height() - R.Page.BottomMargin - Mm(FussHoehe);
    // For a page 297 mm high, 246 mm remain between the bands, which gives 53 lines of 4.6 mm. The
    // 0.01 keeps a rounding error from costing a line that just fits, and the minimum of 1
    // protects the division by this value in OnNeedData.
    return qMax(1, int(std::floor((Unten - Oben + 0.01) / Mm(ZeilenHoehe))));
}

TRDruckePLZKarte::TRDruckePLZKarte(const QImage &Bild) : QuickRep1(std::make_unique<TQuickRep>(QStringLiteral("QuickRep1")))
{
    TQuickRep &R = *QuickRep1;
    R.ReportTitle = QStringLiteral("PLZ-Karte");
    R.Page.LeftMargin = R.Page.RightMargin = R.Page.TopMargin = R.Page.BottomMargin = Mm(10);
    // The band takes the printable height less a small margin of 2 units, so title and map stay on
    // one page.
    const double Hoehe = R.Page.Paper.height() - R.Page.TopMargin - R.Page.BottomMargin - 2;
    auto *Band = R.CreateBand(rbTitle, QStringLiteral("TitleBand1"), Hoehe);
    auto *Titel = Band->Add<TQRLabel>(QStringLiteral("QRLabelTitel"), 0, Mm(2), R.ContentWidth(), Mm(12));
    Titel->Caption = QStringLiteral("Wendrel    PLZ-Übersicht");
    Titel->Font.Name = QStringLiteral("Arial");
    Titel->Font.Size = 20;
    Titel->Font.Bold = true;
    Titel->AlignToBand = true;
    Titel->Alignment = taCenter;
    // The map starts 18 mm below the top of the band and may be 20 mm lower than the band, so it
    // ends at least 2 mm above the lower edge. Its pixel size is taken as report units here and is
    // reduced only if it exceeds the space.
    const QRect Platz = BildRechteck(Bild.size(), QSize(int(R.ContentWidth()), int(Hoehe - Mm(20))));
    auto *Karte = Band->Add<TQRImage>(QStringLiteral("QRImageKarte"), Platz.x(), Mm(18) + Platz.y(), Platz.width(),
                                      Platz.height());
    Karte->Picture = Bild;
    Karte->Stretch = true;
}

TRDruckePLZKarte::~TRDruckePLZKarte() = default;

void PrintWirtschaftszentren()
{
    QList<TWZZeile> Zeilen;
    // The user has already seen the message from LeseWZZeilen, so nothing more is reported here.
    if (!LeseWZZeilen(Zeilen))
        return;
    TRWirtschaftszentren Rep;
    // The entries have to be in place before Prepare, since OnNeedData ends the report at once
    // when the list is empty.
    Rep.Eintraege = BildeWirtschaftszentren(Zeilen);
    ShowReportPreview(Rep.QuickRep1->Prepare(), QStringLiteral("Wirtschaftszentren"), 0);
    Rep.Eintraege.clear();
}

// ---------------------------------------------------------------- the window

TFPlzWestHubBild::TFPlzWestHubBild(QWidget *Owner) : QDialog(Owner)
{
    setObjectName("FPlzWestHubBild");
    setWindowTitle("PLZ-Übersicht");
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    Image = new QLabel(this);
    Image->setObjectName("Image");
    Image->setAlignment(Qt::AlignCenter);
    PanelRechts = new QFrame(this);
    PanelRechts->setObjectName("PanelRechts");
    PanelRechts->setFixedWidth(190);
    auto *Titel1 = new QLabel("Routinginformation", PanelRechts);
    QFont F = Titel1->font();
    F.setBold(true);
    Titel1->setFont(F);
    auto *Titel2 = new QLabel("für Postleitzahl", PanelRechts);
    EdPlz = new QLineEdit(PanelRechts);
    EdPlz->setObjectName("EdPlz");
    EdPlz->setMaxLength(5);
    auto Knopf = [this](const char *Name, const char *Text) {
        auto *B = new QPushButton(QString::fromUtf8(Text), PanelRechts);
        B->setObjectName(Name);
        // Push buttons in a dialog are auto-default in Qt, so Enter in the postcode field would
        // otherwise press one of them.
        B->setAutoDefault(false);
        return B;
    };
    BtnAbfragen = Knopf("BtnAbfragen", "&Abfragen");
    BtnRoutingliste = Knopf("BtnRoutingliste", "&Routingliste");
    BtnKarteDrucken = Knopf("BtnKarteDrucken", "&Karte drucken");
    BtnWZDrucken = Knopf("BtnWZDrucken", "&WZ drucken");
    BtnEnde = Knopf("BtnEnde", "&Ende");
    // Stays hidden until LadeBild has a picture, as there is nothing to print before that.
    BtnKarteDrucken->hide();
    Animation = new QProgressBar(PanelRechts);
    Animation->setObjectName("Animation");
    // Equal limits of 0 turn the bar into a busy indicator, which suits work whose length is
    // unknown.
    Animation->setRange(0, 0);
    Animation->setTextVisible(false);
    Animation->hide();
    auto *Rechts = new QVBoxLayout(PanelRechts);
    Rechts->addWidget(Titel1);
    Rechts->addWidget(Titel2);
    Rechts->addWidget(EdPlz);
    Rechts->addWidget(BtnAbfragen);
    Rechts->addSpacing(16);
    Rechts->addWidget(BtnRoutingliste);
    Rechts->addWidget(BtnKarteDrucken);
    Rechts->addWidget(BtnWZDrucken);
    Rechts->addWidget(Animation);
    Rechts->addStretch();
    Rechts->addWidget(BtnEnde);
    // the picture is placed by hand in the area left of the panel
    auto *Haupt = new QHBoxLayout(this);
    Haupt->setContentsMargins(0, 0, 0, 0);
    Haupt->addStretch(1);
    Haupt->addWidget(PanelRechts);
    resize(900, 640);
    ScaleFormToScreen(this);
    auto *Controller = new TEntryController(this);
    Controller->SetAbbrechenButton(BtnEnde);
    connect(BtnAbfragen, &QPushButton::clicked, this, &TFPlzWestHubBild::BtnAbfragenClick);
    connect(BtnRoutingliste, &QPushButton::clicked, this, &TFPlzWestHubBild::BtnRoutinglisteClick);
    connect(BtnKarteDrucken, &QPushButton::clicked, this, &TFPlzWestHubBild::BtnKarteDruckenClick);
    connect(BtnWZDrucken, &QPushButton::clicked, this, &TFPlzWestHubBild::BtnWZDruckenClick);
    connect(BtnEnde, &QPushButton::clicked, this, [this] { done(mrOk); });
}

bool TFPlzWestHubBild::LadeBild(const QString &Datei)
{
    QImageReader Leser(Datei);
    // Bild is overwritten before the check, so after a failed load it is null and PlaziereBild
    // sets no pixmap.
    Bild = Leser.read();
    if (Bild.isNull()) {
        ShowMessageBox(QStringLiteral("Fehler beim Laden der Grafik (") + Datei + QStringLiteral("):") + QStringLiteral("\r\n")
                           + Leser.errorString(),
                       mtError, mbOK);
        return false;
    }
    BtnKarteDrucken->show();
    PlaziereBild();
    return true;
}

void TFPlzWestHubBild::PlaziereBild()
{
    // Image belongs to no layout, so its area is worked out here: a window of 900 x 640 leaves 710
    // x 640 beside the panel of 190.
    const QSize Frei(width() - PanelRechts->width(), height());
    const QRect R = BildRechteck(Bild.size(), Frei);
    Image->setGeometry(R);
    // Each scaling starts from the full picture in Bild, so repeated resizing does not blur it.
    // The aspect may be ignored because the rectangle already has it.
    if (!Bild.isNull())
        Image->setPixmap(QPixmap::fromImage(Bild.scaled(R.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
}

void TFPlzWestHubBild::resizeEvent(QResizeEvent *Ev)
{
    QDialog::resizeEvent(Ev);
    PlaziereBild();
}

void TFPlzWestHubBild::BtnAbfragenClick()
{
    ShowMessageBox(RoutingAuskunft(EdPlz->text().trimmed()), mtInformation, mbOK);
}

void TFPlzWestHubBild::BtnRoutinglisteClick()
{
    const QString Datei = RoutingInfoDatei();
    // The file is searched at each click, so a list saved while the window is open is found.
    // Without a file or a registered print service the click does nothing.
    if (!Datei.isEmpty() && StammDienste.QrpDateiDruck)
        StammDienste.QrpDateiDruck(Datei);
}

void TFPlzWestHubBild::BtnKarteDruckenClick()
{
    TRDruckePLZKarte Rep(Bild);
    ShowReportPreview(Rep.QuickRep1->Prepare(), QStringLiteral("PLZ-Karte"), 0);
}

void TFPlzWestHubBild::BtnWZDruckenClick()
{
    Animation->show();
    // Lets the bar be painted before the reading starts, which keeps the event loop busy until it
    // is done.
    AppProcessMessages();
    PrintWirtschaftszentren();
    Animation->hide();
}

int TFPlzWestHubBild::ShowModal()
{
    DialogSeam::DialogRecord Rec;
    Rec.kind = "TFPlzWestHubBild";
    Rec.caption = windowTitle();
    // These captions repeat those of the constructor and have to be changed along with them.
    Rec.buttons = {"&Abfragen", "&Routingliste", "&Karte drucken", "&WZ drucken", "&Ende"};
    return DialogSeam::Exec(this, Rec);
}

bool ShowPlzWestHubBild()
{
    const QString Datei = PlzWestHubBildDatei();
    if (Datei.isEmpty())
        return false;
    TFPlzWestHubBild F(QApplication::activeWindow());
    // The result is deliberately not needed: when the picture cannot be read, the window still
    // opens for the lookup and the lists.
    F.LadeBild(Datei);
    return F.ShowModal() == mrOk;
}
