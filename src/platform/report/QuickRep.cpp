#include "platform/report/QuickRep.h"

#include "platform/barcode/Barcode.h"
#include "platform/db/Dataset.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

// ---- layout state of one run ----

struct TQRLayout {
    TQRPage *Seite = nullptr;
    // measures at 96 dpi, so that one pixel is one unit
    QImage Messung{1, 1, QImage::Format_RGB32};
    TQRLayout()
    {
        Messung.setDotsPerMeterX(3780);
        Messung.setDotsPerMeterY(3780);
    }
    QFontMetricsF Metrik(const TQRFontSpec &F) { return QFontMetricsF(F.ToQFont(), &Messung); }
    void Add(const TQRItem &I)
    {
        if (Seite)
            Seite->Items.append(I);
    }
    void Text(const QRectF &R, const QString &T, const TQRFontSpec &F, int Flags)
    {
        if (T.isEmpty())
            return;
        TQRItem I;
        I.Kind = TQRItem::kText;
        I.Rect = R;
        I.Text = T;
        I.Font = F;
        I.Flags = Flags;
        Add(I);
    }
    void Fill(const QRectF &R, const QColor &C)
    {
        TQRItem I;
        I.Kind = TQRItem::kRect;
        I.Rect = R;
        I.Brush = C;
        Add(I);
    }
    void Line(const QPointF &A, const QPointF &B, const QColor &C, double W)
    {
        TQRItem I;
        I.Kind = TQRItem::kLine;
        I.Rect = QRectF(A, B);
        I.Pen = C;
        I.PenWidth = W;
        Add(I);
    }
};

namespace {

void FrameLines(TQRLayout &L, const TQRFrame &F, const QRectF &R)
{
    if (F.DrawTop)
        L.Line(R.topLeft(), R.topRight(), F.Color, F.Width);
    if (F.DrawBottom)
        L.Line(R.bottomLeft(), R.bottomRight(), F.Color, F.Width);
    if (F.DrawLeft)
        L.Line(R.topLeft(), R.bottomLeft(), F.Color, F.Width);
    if (F.DrawRight)
        L.Line(R.topRight(), R.bottomRight(), F.Color, F.Width);
}

// Breaks a text into lines no wider than Breite (at blanks; a word wider than
// the line stands alone).
QStringList Umbrechen(const QFontMetricsF &M, const QString &Text, double Breite)
{
    QStringList Ergebnis;
    for (const QString &Absatz : Text.split(QLatin1Char('\n'))) {
        QString Zeile;
        for (const QString &Wort : Absatz.split(QLatin1Char(' '))) {
            const QString Versuch = Zeile.isEmpty() ? Wort : Zeile + QLatin1Char(' ') + Wort;
            if (!Zeile.isEmpty() && M.horizontalAdvance(Versuch) > Breite) {
                Ergebnis << Zeile;
                Zeile = Wort;
            } else {
                Zeile = Versuch;
            }
        }
        Ergebnis << Zeile;
    }
    return Ergebnis;
}

} // namespace

// ---- number format ----

QString FormatFloat(const QString &Mask, double Value)
{
    if (Mask.isEmpty())
        return QLocale(QLocale::German).toString(Value, 'g', 15);
    const int Punkt = Mask.indexOf(QLatin1Char('.'));
    const QString Ganz = Punkt < 0 ? Mask : Mask.left(Punkt);
    const QString Bruch = Punkt < 0 ? QString() : Mask.mid(Punkt + 1);
    const int Stellen = int(Bruch.count(QLatin1Char('0')) + Bruch.count(QLatin1Char('#')));
    const int Mindest = int(Bruch.count(QLatin1Char('0')));
    const bool Gruppen = Ganz.contains(QLatin1Char(','));
    const int MindestGanz = int(Ganz.count(QLatin1Char('0')));
    // half away from zero, like the old format routine
    const double Faktor = std::pow(10.0, Stellen);
    const double Gerundet = std::round(std::abs(Value) * Faktor + 1e-7) / Faktor;
    QString Text = QString::number(Gerundet, 'f', Stellen);
    QString Vorne = Text, Hinten;
    if (Stellen > 0) {
        Vorne = Text.section(QLatin1Char('.'), 0, 0);
        Hinten = Text.section(QLatin1Char('.'), 1);
        while (Hinten.size() > Mindest && Hinten.endsWith(QLatin1Char('0')))
            Hinten.chop(1);
    }
    if (Vorne == QLatin1String("0") && MindestGanz == 0)
        Vorne.clear();
    while (Vorne.size() < MindestGanz)
        Vorne.prepend(QLatin1Char('0'));
    if (Gruppen)
        for (int i = int(Vorne.size()) - 3; i > 0; i -= 3)
            Vorne.insert(i, QLatin1Char('.'));
    QString Ergebnis = Vorne;
    if (!Hinten.isEmpty())
        Ergebnis += QLatin1Char(',') + Hinten;
    if (Ergebnis.isEmpty())
        Ergebnis = QStringLiteral("0");
    if (Value < 0 && Gerundet != 0)
        Ergebnis.prepend(QLatin1Char('-'));
    return Ergebnis;
}

// ---- printables ----

TQuickRep *TQRPrintable::Report() const { return FBand ? FBand->Report() : nullptr; }

double TQRPrintable::NeededBottom(TQRLayout &) { return Top + Height; }

void TQRPrintable::PrintFrame(TQRLayout &L, const QRectF &R) const
{
    if (Color.isValid())
        L.Fill(R, Color);
    FrameLines(L, Frame, R);
}

TQRCustomLabel::TQRCustomLabel(QString Name) : TQRPrintable(std::move(Name)) {}

QStringList TQRCustomLabel::Zeilen(TQRLayout &L, QString &Text, double &Breite)
{
    Text = Value();
    if (OnPrint)
        OnPrint(Text);
    const QFontMetricsF M = L.Metrik(Font);
    const double Band = FBand ? FBand->Width() : Width;
    QStringList Z;
    if (AutoSize && !WordWrap) {
        Z = Text.split(QLatin1Char('\n'));
        Breite = 0;
        for (const QString &S : Z)
            Breite = std::max(Breite, M.horizontalAdvance(S));
    } else {
        Breite = Width;
        if (AutoSize && WordWrap) {
            // as wide as the text, at most to the band's edge
            double Natur = 0;
            for (const QString &S : Text.split(QLatin1Char('\n')))
                Natur = std::max(Natur, M.horizontalAdvance(S));
            Breite = std::min(Natur, std::max(Width, Band));
        }
        Z = WordWrap ? Umbrechen(M, Text, Breite) : Text.split(QLatin1Char('\n'));
        if (!WordWrap)
            // a label of fixed width shows what fits into it
            for (QString &S : Z)
                while (S.size() > 1 && M.horizontalAdvance(S) > Breite + 0.5)
                    S.chop(1);
    }
    return Z;
}

double TQRCustomLabel::NeededBottom(TQRLayout &L)
{
    const auto *Memo = dynamic_cast<const TQRMemo *>(this);
    if (!Memo || !Memo->AutoStretch)
        return Top + Height;
    QString Text;
    double Breite = 0;
    const QStringList Z = Zeilen(L, Text, Breite);
    return Top + std::max(Height, Z.size() * L.Metrik(Font).lineSpacing());
}

void TQRCustomLabel::Print(TQRLayout &L, double X, double Y)
{
    QString Text;
    double Breite = 0;
    const QStringList Z = Zeilen(L, Text, Breite);
    const QFontMetricsF M = L.Metrik(Font);
    const double Zeile = M.lineSpacing();
    const double BandBreite = FBand ? FBand->Width() : Width;
    // the box of the label
    double Links = Left;
    double Weite = AutoSize ? Breite : Width;
    if (AlignToBand) {
        if (Alignment == taRightJustify)
            Links = BandBreite - Weite;
        else if (Alignment == taCenter)
            Links = (BandBreite - Weite) / 2;
        else
            Links = 0;
    } else if (AutoSize && Alignment == taRightJustify) {
        Links = Left + Width - Weite;
    } else if (AutoSize && Alignment == taCenter) {
        Links = Left + (Width - Weite) / 2;
    }
    const double Hoehe = AutoSize ? std::max(Height, Z.size() * Zeile) : Height;
    PrintFrame(L, QRectF(X + Links, Y + Top, Weite, Hoehe));
    int Flags = Qt::AlignTop;
    Flags |= Alignment == taRightJustify ? Qt::AlignRight : Alignment == taCenter ? Qt::AlignHCenter : Qt::AlignLeft;
    const auto *Memo = dynamic_cast<const TQRMemo *>(this);
    const double Unten = Y + Top + ((Memo && Memo->AutoStretch) || AutoSize ? 1e9 : Height);
    for (int i = 0; i < Z.size(); ++i) {
        const double Oben = Y + Top + i * Zeile;
        if (Oben + M.ascent() > Unten)
            break;
        L.Text(QRectF(X + Links, Oben, Weite, Zeile), Z.at(i), Font, Flags);
    }
}

QString TQRDBText::Value() const
{
    if (!DataSet || !DataSet->Active() || DataSet->Eof())
        return QString();
    const TField *F = DataSet->FindField(DataField);
    if (!F || F->IsNull())
        return QString();
    const QVariant V = F->Value();
    const int Typ = V.metaType().id();
    if (Typ == QMetaType::Double || Typ == QMetaType::Float)
        return FormatFloat(Mask, V.toDouble());
    if ((Typ == QMetaType::Int || Typ == QMetaType::LongLong || Typ == QMetaType::UInt ||
         Typ == QMetaType::ULongLong) && !Mask.isEmpty())
        return FormatFloat(Mask, V.toDouble());
    const QDateTime D = F->AsDateTime();
    if (Typ == QMetaType::QDateTime || Typ == QMetaType::QDate ||
        (Typ == QMetaType::QString && D.isValid() && V.toString().size() >= 10 && V.toString().at(4) == '-')) {
        if (!D.isValid())
            return QString();
        return D.time() == QTime(0, 0) ? D.toString(QStringLiteral("dd.MM.yyyy"))
                                       : D.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
    }
    if (!Mask.isEmpty()) {
        bool Ok = false;
        const double Zahl = V.toString().toDouble(&Ok);
        if (Ok)
            return FormatFloat(Mask, Zahl);
    }
    return F->AsString();
}

QString TQRSysData::Value() const
{
    const TQuickRep *R = Report();
    const QDateTime Jetzt = R && R->RunTime().isValid() ? R->RunTime() : QDateTime::currentDateTime();
    switch (Data) {
    case qrsDate: return Text + Jetzt.toString(QStringLiteral("dd.MM.yyyy"));
    case qrsTime: return Text + Jetzt.toString(QStringLiteral("hh:mm:ss"));
    case qrsDateTime: return Text + Jetzt.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
    case qrsPageNumber: return Text + QString::number(R ? R->PageNumber() : 1);
    case qrsReportTitle: return Text + (R ? R->ReportTitle : QString());
    case qrsDetailNo: return Text + QString::number(R ? R->RecordNumber() : 0);
    }
    return Text;
}

TQRMemo::TQRMemo(QString Name) : TQRCustomLabel(std::move(Name))
{
    AutoSize = false;
    WordWrap = true;
}

void TQRImage::Print(TQRLayout &L, double X, double Y)
{
    QRectF Box(X + Left, Y + Top, Width, Height);
    PrintFrame(L, Box);
    if (Picture.isNull())
        return;
    // one pixel of the picture is one unit
    const QSizeF Natur(Picture.width(), Picture.height());
    QRectF Ziel = Box;
    if (AutoSize)
        Ziel = QRectF(Box.topLeft(), Natur);
    else if (!Stretch) {
        Ziel = QRectF(Box.topLeft(), Natur);
        if (Center)
            Ziel.moveCenter(Box.center());
        Ziel = Ziel.intersected(Box);
    }
    TQRItem I;
    I.Kind = TQRItem::kImage;
    I.Rect = Ziel;
    QBuffer Puffer(&I.Png);
    Puffer.open(QIODevice::WriteOnly);
    Picture.save(&Puffer, "PNG");
    L.Add(I);
}

void TQRShape::Print(TQRLayout &L, double X, double Y)
{
    const QRectF R(X + Left, Y + Top, Width, Height);
    switch (Shape) {
    case qrsRectangle: {
        TQRItem I;
        I.Kind = TQRItem::kRect;
        I.Rect = R;
        I.Pen = PenColor;
        I.PenWidth = PenWidth;
        I.Brush = BrushColor;
        L.Add(I);
        break;
    }
    case qrsHorLine: L.Line(QPointF(R.left(), R.center().y()), QPointF(R.right(), R.center().y()), PenColor, PenWidth); break;
    case qrsVertLine: L.Line(QPointF(R.center().x(), R.top()), QPointF(R.center().x(), R.bottom()), PenColor, PenWidth); break;
    }
}

TQRBarcode::TQRBarcode(QString Name) : TQRPrintable(std::move(Name)) {}

void TQRBarcode::Print(TQRLayout &L, double X, double Y)
{
    QString T = Text;
    if (OnPrint)
        OnPrint(T);
    const Barcode::TCode Code = Barcode::Code128(T);
    if (!Code.Ok())
        return;
    const double Breite = AutoSize ? Code.Module * ModuleWidth : Width;
    const double Balken = Height * BarHeightPercent / 100.0;
    for (const QRectF &R : Barcode::BalkenIn(Code, QRectF(X + Left, Y + Top, Breite, Balken)))
        L.Fill(R, Qt::black);
    if (ShowText) {
        const QFontMetricsF M = L.Metrik(Font);
        L.Text(QRectF(X + Left, Y + Top + Balken, Breite, M.lineSpacing()), T, Font, Qt::AlignTop | Qt::AlignHCenter);
    }
}

// ---- bands ----

TQRBand::TQRBand(TQuickRep *Report, TQRBandType Type, QString Name, double H)
    : TQRComponent(std::move(Name)), BandType(Type), Height(H), FReport(Report)
{
}

TQRBand::~TQRBand() = default;

double TQRBand::Width() const { return FReport ? FReport->ContentWidth() : 0; }

void TQRBand::Adopt(std::unique_ptr<TQRPrintable> P)
{
    P->FBand = this;
    if (auto *L = dynamic_cast<TQRCustomLabel *>(P.get()); L && FReport)
        L->Font = FReport->Font;
    if (auto *B = dynamic_cast<TQRBarcode *>(P.get()); B && FReport)
        B->Font = FReport->Font;
    FPrintables.push_back(std::move(P));
}

TQRPrintable *TQRBand::FindPrintable(const QString &Name) const
{
    for (const auto &P : FPrintables)
        if (P->Name().compare(Name, Qt::CaseInsensitive) == 0)
            return P.get();
    return nullptr;
}

double TQRBand::NeededHeight(TQRLayout &L)
{
    double H = Height;
    for (const auto &P : FPrintables)
        if (P->Enabled)
            H = std::max(H, P->NeededBottom(L));
    return H;
}

TQRChildBand::TQRChildBand(TQuickRep *Report, TQRBand *Parent, QString Name, double Height)
    : TQRBand(Report, rbChild, std::move(Name), Height), FParent(Parent)
{
}

TQRGroup::TQRGroup(TQuickRep *Report, QString Name, double Height)
    : TQRBand(Report, rbGroupHeader, std::move(Name), Height)
{
}

QVariant TQRGroup::Key() const
{
    if (Expression)
        return Expression();
    TDataSet *D = FReport ? FReport->DataSet : nullptr;
    if (!D || ExpressionField.isEmpty())
        return {};
    const TField *F = D->FindField(ExpressionField);
    return F ? F->Value() : QVariant();
}

// ---- the report ----

TQuickRep::TQuickRep(QString Name) : TQRComponent(std::move(Name)) {}

TQuickRep::~TQuickRep() = default;

TQRBand *TQuickRep::CreateBand(TQRBandType Type, const QString &Name, double Height)
{
    FBands.push_back(std::make_unique<TQRBand>(this, Type, Name, Height));
    return FBands.back().get();
}

TQRBand *TQuickRep::InsertBand(TQRBandType Type, const QString &Name, double Height)
{
    FBands.insert(FBands.begin(), std::make_unique<TQRBand>(this, Type, Name, Height));
    return FBands.front().get();
}

TQRChildBand *TQuickRep::CreateChildBand(TQRBand *Parent, const QString &Name, double Height)
{
    // a new child goes below the last band of the parent's chain
    TQRBand *Letzter = Parent;
    while (Letzter->FChild)
        Letzter = Letzter->FChild;
    auto Band = std::make_unique<TQRChildBand>(this, Letzter, Name, Height);
    TQRChildBand *Roh = Band.get();
    Letzter->FChild = Roh;
    FBands.push_back(std::move(Band));
    return Roh;
}

TQRGroup *TQuickRep::CreateGroup(const QString &Name, double Height)
{
    auto Band = std::make_unique<TQRGroup>(this, Name, Height);
    TQRGroup *Roh = Band.get();
    FBands.push_back(std::move(Band));
    return Roh;
}

TQRComponent *TQuickRep::FindComponent(const QString &Name) const
{
    for (const auto &B : FBands) {
        if (B->Name().compare(Name, Qt::CaseInsensitive) == 0)
            return B.get();
        if (TQRPrintable *P = B->FindPrintable(Name))
            return P;
    }
    return nullptr;
}

std::vector<TQRBand *> TQuickRep::BandsOf(TQRBandType Type) const
{
    std::vector<TQRBand *> R;
    for (const auto &B : FBands)
        if (B->BandType == Type)
            R.push_back(B.get());
    return R;
}

double TQuickRep::ContentBottom() const
{
    double Fuss = 0;
    for (TQRBand *B : BandsOf(rbPageFooter))
        if (B->Enabled)
            Fuss += B->Height;
    return Page.Paper.height() - Page.BottomMargin - Fuss;
}

bool TQuickRep::PrintBand(TQRBand *Band, bool Chain)
{
    if (!Band)
        return false;
    const bool Gedruckt = PrintBandSelbst(Band);
    // the child bands below follow whether this band printed or not; each decides for itself
    if (Chain && Band->FChild)
        PrintBand(Band->FChild, true);
    return Gedruckt;
}

bool TQuickRep::PrintBandSelbst(TQRBand *Band)
{
    if (!Band->Enabled)
        return false;
    bool Drucken = true;
    if (Band->BeforePrint)
        Band->BeforePrint(Drucken);
    if (!Drucken) {
        if (Band->AfterPrint)
            Band->AfterPrint(false);
        return false;
    }
    if (!FInPage)
        StartPage();
    const double H = Band->NeededHeight(*FLayout);
    if (Band->BandType != rbPageFooter && !FInHeaders && FCurY > FBodyTop + 0.01 &&
        (FCurY + H > ContentBottom() + 0.01 || Band->ForceNewPage)) {
        EndPage();
        StartPage();
    }
    double Y = FCurY;
    if (Band->AlignToBottom && Band->BandType == rbSummary)
        Y = std::max(FCurY, ContentBottom() - H);
    const double X = Page.LeftMargin;
    const QRectF Flaeche(X, Y, ContentWidth(), H);
    if (Band->Color.isValid() && Band->Color != Qt::white)
        FLayout->Fill(Flaeche, Band->Color);
    for (const auto &P : Band->FPrintables)
        if (P->Enabled)
            P->Print(*FLayout, X, Y);
    FrameLines(*FLayout, Band->Frame, Flaeche);
    if (Band->BandType != rbPageFooter)
        FCurY = Y + H;
    if (Band->AfterPrint)
        Band->AfterPrint(true);
    return true;
}

void TQuickRep::StartPage()
{
    FPrinter->Pages.append(TQRPage());
    FLayout->Seite = &FPrinter->Pages.last();
    ++FPageNumber;
    FInPage = true;
    FCurY = Page.TopMargin;
    FBodyTop = FCurY;
    FInHeaders = true;
    if (OnStartPage)
        OnStartPage();
    for (TQRBand *B : BandsOf(rbPageHeader))
        PrintBand(B);
    if (!FTitlePrinted) {
        FTitlePrinted = true;
        for (TQRBand *B : BandsOf(rbTitle))
            PrintBand(B);
    }
    for (TQRBand *B : BandsOf(rbColumnHeader))
        PrintBand(B);
    if (FInGroup)
        PrintGroupHeadersAgain();
    FInHeaders = false;
    FBodyTop = FCurY;
}

void TQuickRep::PrintGroupHeadersAgain()
{
    for (TQRBand *B : BandsOf(rbGroupHeader))
        if (auto *G = dynamic_cast<TQRGroup *>(B); G && G->ReprintOnNewPage)
            PrintBand(G);
}

void TQuickRep::EndPage()
{
    if (!FInPage)
        return;
    double Y = Page.Paper.height() - Page.BottomMargin;
    const std::vector<TQRBand *> Fuesse = BandsOf(rbPageFooter);
    for (TQRBand *B : Fuesse)
        if (B->Enabled)
            Y -= B->Height;
    FInHeaders = true;
    for (TQRBand *B : Fuesse) {
        if (!B->Enabled)
            continue;
        FCurY = Y;
        PrintBand(B);
        Y += B->Height;
    }
    FInHeaders = false;
    if (OnEndPage)
        OnEndPage();
    FInPage = false;
}

void TQuickRep::NewPage()
{
    if (!FPreparing || !FInPage)
        return;
    EndPage();
    StartPage();
}

std::shared_ptr<TQRPrinter> TQuickRep::Prepare()
{
    FPrinter = std::make_shared<TQRPrinter>();
    FPrinter->PaperSize = Page.Paper;
    FPrinter->Title = ReportTitle;
    FPrinter->PrinterIndex = PrinterSettings.PrinterIndex;
    FPrinter->Copies = PrinterSettings.Copies;
    FLayout = std::make_unique<TQRLayout>();
    FPageNumber = 0;
    FRecordNumber = 0;
    FInPage = false;
    FTitlePrinted = false;
    FInGroup = false;
    FRunTime = QDateTime::currentDateTime();
    bool Drucken = true;
    if (BeforePrint)
        BeforePrint(Drucken);
    if (!Drucken)
        return FPrinter;
    FPreparing = true;
    struct Ende {
        TQuickRep *R;
        ~Ende() { R->FPreparing = false; }
    } Aufraeumen{this};

    std::vector<TQRGroup *> Gruppen;
    for (TQRBand *B : BandsOf(rbGroupHeader))
        if (auto *G = dynamic_cast<TQRGroup *>(B))
            Gruppen.push_back(G);
    std::vector<QVariant> Schluessel(Gruppen.size());

    if (DataSet) {
        if (!DataSet->Active())
            DataSet->Open();
        DataSet->First();
    }
    StartPage();
    for (;;) {
        bool Mehr = false;
        if (DataSet)
            Mehr = !DataSet->Eof();
        else if (OnNeedData)
            OnNeedData(Mehr);
        else
            Mehr = FRecordNumber == 0;
        if (!Mehr)
            break;
        ++FRecordNumber;
        // groups: the outermost changed level closes the inner ones and opens them anew
        size_t Ab = Gruppen.size();
        std::vector<QVariant> Neu(Gruppen.size());
        for (size_t i = 0; i < Gruppen.size(); ++i)
            Neu[i] = Gruppen[i]->Key();
        for (size_t i = 0; i < Gruppen.size(); ++i)
            if (!FInGroup || Neu[i] != Schluessel[i]) {
                Ab = i;
                break;
            }
        if (FInGroup)
            for (size_t i = Gruppen.size(); i > Ab; --i)
                PrintBand(Gruppen[i - 1]->FooterBand);
        for (size_t i = Ab; i < Gruppen.size(); ++i)
            PrintBand(Gruppen[i]);
        Schluessel = Neu;
        FInGroup = !Gruppen.empty();
        for (TQRBand *B : BandsOf(rbDetail))
            PrintBand(B);
        if (DataSet)
            DataSet->Next();
    }
    if (FInGroup)
        for (size_t i = Gruppen.size(); i > 0; --i)
            PrintBand(Gruppen[i - 1]->FooterBand);
    FInGroup = false;
    for (TQRBand *B : BandsOf(rbSummary))
        PrintBand(B);
    EndPage();
    FLayout->Seite = nullptr;
    if (AfterPrint)
        AfterPrint();
    return FPrinter;
}

void TQuickRep::Preview()
{
    Prepare();
    if (OnPreview)
        OnPreview();
}

bool TQuickRep::Print(QString &Fehler)
{
    Prepare();
    return FPrinter->Print(Fehler);
}

bool TQuickRep::ExportToPdf(const QString &File, QString &Fehler)
{
    Prepare();
    return FPrinter->ExportToPdf(File, Fehler);
}
