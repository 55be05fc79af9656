#pragma once
// Band reports on QPainter: a report (TQuickRep) is a list of bands, each band
// a strip of the page with printables on it. Preparing the report walks its
// data (a dataset, or records fed from code through OnNeedData) and lays the
// bands out page by page into a TQRPrinter, which the preview shows, prints,
// writes as PDF or saves as a report file.
//
// Units: 1/96 inch (A4 is 794 units wide; TQRPrinter::Mm converts). Band
// positions are given by their type; printable positions are relative to the
// band's top left corner, which lies on the page's left margin.
//
// Bands and the order in which they print:
//   rbPageHeader  top of every page (with its child bands)
//   rbTitle       once, on the first page below the page header
//   rbColumnHeader top of every page, below page header and title
//   rbGroupHeader before the first record of a group (TQRGroup: Expression)
//   rbDetail      once per record
//   rbGroupFooter after the last record of a group (TQRGroup::FooterBand)
//   rbSummary     once after the last record
//   rbPageFooter  bottom of every page
//   rbChild       directly below its parent band (a chain of them below one band);
//                 each child decides for itself whether it prints, also when its
//                 parent did not
// Bands of one type print in the order they were created (InsertBand puts
// one first). A band that does not fit on the page starts a new one.
//
// Printables: TQRLabel (a text set in code), TQRDBText (a field of a dataset),
// TQRSysData (date, time, page number ...), TQRMemo (lines, optionally
// stretching its band), TQRImage, TQRShape, TQRBarcode. Texts pass through
// OnPrint just before they are laid out, so code can change them there.
//
// A short example:
//   TQuickRep Rep;
//   Rep.DataSet = &Query;
//   auto *Kopf = Rep.CreateBand(rbColumnHeader, "Kopf", 20);
//   Kopf->Add<TQRLabel>("laKunde", 0, 2, 100, 16)->Caption = "Kunde";
//   auto *Detail = Rep.CreateBand(rbDetail, "Detail", 18);
//   auto *Name = Detail->Add<TQRDBText>("FaName", 0, 1, 200, 16);
//   Name->DataSet = &Query; Name->DataField = "FaName";
//   Detail->BeforePrint = [&](bool &Drucken) { Drucken = Query.FieldByName("FaNr").AsInteger() > 0; };
//   Rep.ExportToPdf(Datei, Fehler);   // or Rep.Prepare() for the preview

#include "platform/report/QRPrinter.h"

#include <QDateTime>
#include <QImage>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

class TDataSet;
class TQuickRep;
class TQRBand;
class TQRChildBand;
struct TQRLayout;

enum TQRBandType {
    rbTitle, rbPageHeader, rbColumnHeader, rbDetail, rbGroupHeader, rbGroupFooter, rbSummary, rbPageFooter, rbChild
};

enum TAlignment { taLeftJustify, taRightJustify, taCenter };

struct TQRFrame {
    bool DrawTop = false, DrawBottom = false, DrawLeft = false, DrawRight = false;
    QColor Color = Qt::black;
    double Width = 1;
    bool Any() const { return DrawTop || DrawBottom || DrawLeft || DrawRight; }
};

class TQRComponent {
public:
    explicit TQRComponent(QString Name) : FName(std::move(Name)) {}
    virtual ~TQRComponent() = default;
    TQRComponent(const TQRComponent &) = delete;
    TQRComponent &operator=(const TQRComponent &) = delete;
    const QString &Name() const { return FName; }
private:
    QString FName;
};

// ---- printables ----

class TQRPrintable : public TQRComponent {
public:
    using TQRComponent::TQRComponent;
    double Left = 0, Top = 0, Width = 0, Height = 0;
    bool Enabled = true;
    TQRFrame Frame;
    QColor Color;          // background; invalid: transparent
    TQRBand *Band() const { return FBand; }
    TQuickRep *Report() const;

protected:
    friend class TQRBand;
    friend class TQuickRep;
    // Height this printable needs from the band's top (stretching printables).
    virtual double NeededBottom(TQRLayout &L);
    // Lays itself out at band origin (X, Y) on the current page.
    virtual void Print(TQRLayout &L, double X, double Y) = 0;
    void PrintFrame(TQRLayout &L, const QRectF &R) const;
    TQRBand *FBand = nullptr;
};

class TQRCustomLabel : public TQRPrintable {
public:
    explicit TQRCustomLabel(QString Name);
    TQRFontSpec Font;
    TAlignment Alignment = taLeftJustify;
    bool AlignToBand = false;  // left, right or centre of the band instead of the label
    bool AutoSize = true;      // the label takes the width of its text
    bool WordWrap = false;
    // Called with the text about to print; may change it.
    std::function<void(QString &Value)> OnPrint;
    // The text as it would print now (before OnPrint).
    virtual QString Value() const = 0;

protected:
    double NeededBottom(TQRLayout &L) override;
    void Print(TQRLayout &L, double X, double Y) override;
    QStringList Zeilen(TQRLayout &L, QString &Text, double &Breite);
};

class TQRLabel : public TQRCustomLabel {
public:
    using TQRCustomLabel::TQRCustomLabel;
    QString Caption;
    QString Value() const override { return Caption; }
};

// A field of a dataset. Numbers print with Mask ("#,##0.00": German
// separators) when given; dates as dd.mm.yyyy (with the time when it is not
// midnight); a missing field prints empty.
class TQRDBText : public TQRCustomLabel {
public:
    using TQRCustomLabel::TQRCustomLabel;
    TDataSet *DataSet = nullptr;
    QString DataField;
    QString Mask;
    QString Value() const override;
};

enum TQRSysDataType { qrsDate, qrsTime, qrsDateTime, qrsPageNumber, qrsReportTitle, qrsDetailNo };

// A value of the running report with Text before it ("Seite: " 3).
class TQRSysData : public TQRCustomLabel {
public:
    using TQRCustomLabel::TQRCustomLabel;
    TQRSysDataType Data = qrsDate;
    QString Text;
    QString Value() const override;
};

class TQRMemo : public TQRCustomLabel {
public:
    explicit TQRMemo(QString Name);
    QStringList Lines;
    bool AutoStretch = false;  // grows its band to hold every line
    QString Value() const override { return Lines.join(QLatin1Char('\n')); }
};

class TQRImage : public TQRPrintable {
public:
    using TQRPrintable::TQRPrintable;
    QImage Picture;
    bool Stretch = false;  // fills the box
    bool Center = false;
    bool AutoSize = false; // the box takes the picture's size (96 dpi)
protected:
    void Print(TQRLayout &L, double X, double Y) override;
};

enum TQRShapeType { qrsRectangle, qrsHorLine, qrsVertLine };

class TQRShape : public TQRPrintable {
public:
    using TQRPrintable::TQRPrintable;
    TQRShapeType Shape = qrsRectangle;
    QColor PenColor = Qt::black;
    double PenWidth = 1;
    QColor BrushColor;     // invalid: not filled
protected:
    void Print(TQRLayout &L, double X, double Y) override;
};

// A Code 128 barcode (character set C for digits) with its text below.
class TQRBarcode : public TQRPrintable {
public:
    explicit TQRBarcode(QString Name);
    QString Text;
    double ModuleWidth = TQRPrinter::Mm(0.456); // width of the narrowest bar
    double BarHeightPercent = 50;               // bars: share of Height, the rest holds the text
    bool ShowText = true;
    bool AutoSize = true;                       // Width from the number of modules
    TQRFontSpec Font;
    std::function<void(QString &Value)> OnPrint;
protected:
    void Print(TQRLayout &L, double X, double Y) override;
};

// ---- bands ----

class TQRBand : public TQRComponent {
public:
    TQRBand(TQuickRep *Report, TQRBandType Type, QString Name, double Height);
    ~TQRBand() override;

    TQRBandType BandType;
    double Height;
    bool Enabled = true;
    TQRFrame Frame;
    QColor Color = Qt::white;   // invalid: transparent
    bool AlignToBottom = false; // summary: at the bottom of the last page
    bool ForceNewPage = false;  // starts on a page of its own

    // Before the band prints: set PrintBand false to leave it out.
    std::function<void(bool &PrintBand)> BeforePrint;
    std::function<void(bool BandPrinted)> AfterPrint;

    TQuickRep *Report() const { return FReport; }
    double Width() const;         // the page's width between the margins
    TQRChildBand *ChildBand() const { return FChild; }
    bool HasChild() const { return FChild != nullptr; }

    template <class T> T *Add(const QString &Name, double Left, double Top, double Width, double Height)
    {
        auto P = std::make_unique<T>(Name);
        P->Left = Left;
        P->Top = Top;
        P->Width = Width;
        P->Height = Height;
        T *Roh = P.get();
        Adopt(std::move(P));
        return Roh;
    }
    const std::vector<std::unique_ptr<TQRPrintable>> &Printables() const { return FPrintables; }
    TQRPrintable *FindPrintable(const QString &Name) const;

protected:
    friend class TQuickRep;
    friend class TQRChildBand;
    void Adopt(std::unique_ptr<TQRPrintable> P);
    double NeededHeight(TQRLayout &L);
    TQuickRep *FReport;
    TQRChildBand *FChild = nullptr;
    std::vector<std::unique_ptr<TQRPrintable>> FPrintables;
};

class TQRChildBand : public TQRBand {
public:
    TQRChildBand(TQuickRep *Report, TQRBand *Parent, QString Name, double Height);
    TQRBand *ParentBand() const { return FParent; }
private:
    TQRBand *FParent;
};

// A group header: a new group begins whenever the value of Expression (or of
// the field ExpressionField of the report's dataset) changes.
class TQRGroup : public TQRBand {
public:
    TQRGroup(TQuickRep *Report, QString Name, double Height);
    std::function<QVariant()> Expression;
    QString ExpressionField;
    TQRBand *FooterBand = nullptr;  // a band of type rbGroupFooter
    bool ReprintOnNewPage = false;
    QVariant Key() const;
};

// ---- the report ----

struct TQRPageSettings {
    QSizeF Paper{TQRPrinter::A4Breite, TQRPrinter::A4Hoehe};
    double LeftMargin = 38, RightMargin = 38, TopMargin = 38, BottomMargin = 38;
};

struct TQRPrinterSettings {
    int PrinterIndex = -1; // index into TQRPrinter::PrinterNames(); -1: default printer
    int Copies = 1;
};

class TQuickRep : public TQRComponent {
public:
    explicit TQuickRep(QString Name = QStringLiteral("QuickRep1"));
    ~TQuickRep() override;

    TDataSet *DataSet = nullptr;
    QString ReportTitle;
    TQRPageSettings Page;
    TQRPrinterSettings PrinterSettings;
    TQRFontSpec Font; // font of new labels

    TQRBand *CreateBand(TQRBandType Type, const QString &Name, double Height);
    // The same, placed before the other bands of its type.
    TQRBand *InsertBand(TQRBandType Type, const QString &Name, double Height);
    TQRChildBand *CreateChildBand(TQRBand *Parent, const QString &Name, double Height);
    TQRGroup *CreateGroup(const QString &Name, double Height);
    const std::vector<std::unique_ptr<TQRBand>> &Bands() const { return FBands; }
    // A band or printable of that name, or nullptr.
    TQRComponent *FindComponent(const QString &Name) const;
    template <class T> T *Find(const QString &Name) const { return dynamic_cast<T *>(FindComponent(Name)); }

    // Events of a run.
    std::function<void(bool &PrintReport)> BeforePrint;
    std::function<void()> AfterPrint;
    std::function<void()> OnStartPage;
    std::function<void()> OnEndPage;
    // Without a dataset: asked before every record; set MoreData for one more.
    // Without a dataset and without this, the detail bands print once.
    std::function<void(bool &MoreData)> OnNeedData;
    // Preview(): shows the prepared pages; set by the report's owner.
    std::function<void()> OnPreview;

    // While a run lays out its pages.
    int PageNumber() const { return FPageNumber; }
    int RecordNumber() const { return FRecordNumber; }
    bool Preparing() const { return FPreparing; }
    QDateTime RunTime() const { return FRunTime; }
    // Ends the current page; what follows starts on a new one.
    void NewPage();

    // Runs the report into new pages and keeps them (QRPrinter).
    std::shared_ptr<TQRPrinter> Prepare();
    std::shared_ptr<TQRPrinter> QRPrinter() const { return FPrinter; }
    // Prepares and hands over to OnPreview.
    void Preview();
    // Prepares and prints on PrinterSettings' printer.
    bool Print(QString &Fehler);
    // Prepares and writes the pages as PDF.
    bool ExportToPdf(const QString &File, QString &Fehler);

    double ContentWidth() const { return Page.Paper.width() - Page.LeftMargin - Page.RightMargin; }

private:
    friend class TQRBand;
    friend struct TQRLayout;
    std::vector<TQRBand *> BandsOf(TQRBandType Type) const;
    bool PrintBand(TQRBand *Band, bool Chain = true);
    bool PrintBandSelbst(TQRBand *Band);
    void StartPage();
    void EndPage();
    double ContentBottom() const;
    void PrintGroupHeadersAgain();

    std::vector<std::unique_ptr<TQRBand>> FBands;
    std::shared_ptr<TQRPrinter> FPrinter;
    std::unique_ptr<TQRLayout> FLayout;
    int FPageNumber = 0;
    int FRecordNumber = 0;
    bool FPreparing = false;
    bool FInPage = false;
    bool FInHeaders = false;
    bool FTitlePrinted = false;
    bool FInGroup = false;
    double FCurY = 0;
    double FBodyTop = 0;
    QDateTime FRunTime;
};

// The German number format of reports: "#,##0.00", "0.0", "00000000" ...
QString FormatFloat(const QString &Mask, double Value);
