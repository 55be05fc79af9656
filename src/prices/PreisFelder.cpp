/*
 * Builds the tab pages on which prices are edited and moves the values between their fields and a
 * TDataSet. Baue creates the pages and enters the fields in FFelder under their column names;
 * Lade, Leere, Schreibe and Gleich then walk through Spalten() and reach the fields by those
 * names, so Baue has to come first. TPreisFeld keeps the value it was given beside the text shown
 * for it, so that rounding in the display does not reach the data. TerminJeZone selects the set of
 * time columns and must stay the same from Baue onwards.
 */
#include "prices/PreisFelder.h"

#include "data/prices/PreisLauf.h"
#include "platform/db/Dataset.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

// ---------------------------------------------------------------- field

TPreisFeld::TPreisFeld(const QString &Picture, QWidget *Parent) : TNumField(Picture, Parent) {}

// Keeps V as it came; a NULL is remembered as NULL but shown like 0.
void TPreisFeld::SetzeWert(const QVariant &V)
{
    FGelesen = V;
    const double Zahl = V.toDouble();
    SetAsFloat(Zahl);
    // a value the picture cannot show is shown as it is, rounded to the decimals
    if (!(Zahl >= Minimum() && Zahl <= Maximum()))
        setText(PictureInfo().Format(Zahl));
    // Taken last, from the text the field really shows, because Wert compares against it.
    FGezeigt = text();
}

QVariant TPreisFeld::Wert() const
{
    // An unchanged text gives back the value as read: 1.2345 under a picture with two decimals is
    // shown rounded and still returns as 1.2345. Typing the same text again also counts as
    // unchanged.
    if (text() == FGezeigt)
        return FGelesen;
    return AsFloat();
}

// NULL converts to 0, so NULL and 0 are the same price here. The comparison is exact, without a
// tolerance.
bool GleicherPreis(const QVariant &A, const QVariant &B) { return A.toDouble() == B.toDouble(); }

// ---------------------------------------------------------------- columns

QStringList TPreisSeiten::TerminSpalten()
{
    // The time comes first, then the zone: t = 2 and z = 3 give "TZ_23". That makes 40 columns
    // with TerminJeZone and 5 without.
    QStringList L;
    if (TerminJeZone) {
        for (int t = 1; t <= 5; ++t)
            for (int z = 1; z <= 8; ++z)
                L << QString("TZ_%1%2").arg(t).arg(z);
    } else {
        for (int t = 1; t <= 5; ++t)
            L << QString("T%1").arg(t);
    }
    return L;
}

// These names are the keys for the dataset as well as for FFelder; a price column missing here is
// neither loaded, saved nor compared. The text column S10Bez is not in the list, so the methods
// below handle it separately.
QStringList TPreisSeiten::Spalten()
{
    QStringList L;
    for (int i = 1; i <= 8; ++i)
        L << QString("Z%1").arg(i);
    for (int i = 1; i <= 16; ++i)
        L << QString("G%1").arg(i) << QString("G%1kg").arg(i);
    L << TerminSpalten();
    for (int i = 1; i <= 16; ++i)
        L << QString("S%1").arg(i);
    for (int i = 1; i <= 5; ++i)
        L << QString("Pr%1").arg(i);
    return L;
}

// ---------------------------------------------------------------- pages

namespace {

// Hands the new grid back through G. The stretch below it takes up spare height, so the rows stay
// together at the top.
QWidget *NeueSeite(QTabWidget *P, const QString &Titel, QGridLayout *&G)
{
    auto *S = new QWidget(P);
    auto *V = new QVBoxLayout(S);
    G = new QGridLayout;
    G->setHorizontalSpacing(8);
    V->addLayout(G);
    V->addStretch(1);
    P->addTab(S, Titel);
    return S;
}

QLabel *Text(QWidget *Seite, const QString &T) { return new QLabel(T, Seite); }

} // namespace

TPreisFeld *TPreisSeiten::NeuesFeld(QWidget *Seite, const QString &Spalte, const QString &Name, const QString &Bild)
{
    auto *F = new TPreisFeld(Bild, Seite);
    F->setObjectName(Name);
    F->setMinimumWidth(80);
    // A field without a column is shown but not entered, so loading, saving and comparing pass it
    // by. Baue uses this for the time page that TerminJeZone rules out.
    if (!Spalte.isEmpty())
        FFelder.insert(Spalte.toUpper(), F);
    return F;
}

void TPreisSeiten::Baue(QTabWidget *PageControl, const TPreisBilder &B, const QString &S11Feld)
{
    PageControl1 = PageControl;
    QGridLayout *G;

    // ---- Zonen ----
    TabZonen = NeueSeite(PageControl, "Zonen", G);
    // The position in the array picks the zone; the numbers in the object names do not follow it:
    // zone 3 is "Edit6".
    const char *ZonenFelder[] = {"Edit1", "Edit3", "Edit6", "Edit7", "Edit9", "Edit11", "Edit13", "Edit15"};
    for (int i = 0; i < 8; ++i) {
        G->addWidget(Text(TabZonen, QString("Zone %1").arg(i + 1)), i, 0);
        G->addWidget(NeuesFeld(TabZonen, QString("Z%1").arg(i + 1), ZonenFelder[i], B.Zone), i, 1);
        G->addWidget(Text(TabZonen, "EUR"), i, 2);
    }
    G->setColumnStretch(3, 1);

    // ---- Gewichtszuschläge ----
    TabGewichte = NeueSeite(PageControl, "Gewichtszuschläge", G);
    const char *GFelder[] = {"Edit17", "Edit23", "Edit25", "Edit27", "Edit19", "Edit22", "Edit29", "Edit31"};
    const char *KgFelder[] = {"Edit18", "Edit24", "Edit26", "Edit28", "Edit20", "Edit21", "Edit30", "Edit32"};
    for (int Block = 0; Block < 2; ++Block) {
        const int Sp = Block * 5;
        G->addWidget(Text(TabGewichte, "ab kg"), 0, Sp + 1);
        G->addWidget(Text(TabGewichte, "EUR / kg"), 0, Sp + 2);
    }
    for (int i = 0; i < 16; ++i) {
        // Classes 1 to 8 stand on the left, 9 to 16 on the right from grid column 5. Class 11 (i =
        // 10) lands in row 3, its weight in column 6 and its price in column 7.
        const int n = i + 1, Zeile = 1 + i % 8, Sp = (i / 8) * 5;
        const QString GName = n <= 8 ? GFelder[i] : QString("EditG%1").arg(n);
        const QString KName = n <= 8 ? KgFelder[i] : QString("EditG%1k").arg(n);
        G->addWidget(Text(TabGewichte, QString("Klasse %1").arg(n)), Zeile, Sp);
        G->addWidget(NeuesFeld(TabGewichte, QString("G%1kg").arg(n), KName, B.GewichtKg), Zeile, Sp + 1);
        G->addWidget(NeuesFeld(TabGewichte, QString("G%1").arg(n), GName, B.Gewicht), Zeile, Sp + 2);
    }
    G->setColumnMinimumWidth(4, 24);
    G->setColumnStretch(9, 1);

    // ---- Terminzuschläge (list form) ----
    TabTermine = NeueSeite(PageControl, "Terminzuschläge", G);
    // The order matters: T3 belongs to "Edit36" and T4 to "Edit35".
    const char *TFelder[] = {"Edit33", "Edit34", "Edit36", "Edit35", "Edit37"};
    for (int t = 0; t < 5; ++t) {
        G->addWidget(Text(TabTermine, QString("bis %1.00 Uhr").arg(8 + t)), t, 0);
        G->addWidget(NeuesFeld(TabTermine, TerminJeZone ? QString() : QString("T%1").arg(t + 1), TFelder[t], B.Termin),
                     t, 1);
        G->addWidget(Text(TabTermine, "EUR"), t, 2);
    }
    G->setColumnStretch(3, 1);

    // ---- Terminzuschläge (zone form) ----
    TabTermineZone = NeueSeite(PageControl, "Terminzuschläge", G);
    for (int t = 1; t <= 5; ++t)
        G->addWidget(Text(TabTermineZone, QString("%1:00h").arg(7 + t)), 0, t, Qt::AlignCenter);
    for (int z = 1; z <= 8; ++z) {
        G->addWidget(Text(TabTermineZone, QString("Zone %1").arg(z)), z, 0);
        for (int t = 1; t <= 5; ++t) {
            // Sp is the column name and, without its first three characters, the end of the object
            // name: "TZ_23" gives "EdTZ23", in the row of zone 3 under "9:00h".
            const QString Sp = QString("TZ_%1%2").arg(t).arg(z);
            G->addWidget(NeuesFeld(TabTermineZone, TerminJeZone ? Sp : QString(), "EdTZ" + Sp.mid(3), B.TerminZone), z, t);
        }
    }
    G->setColumnStretch(6, 1);

    // ---- Sonderzuschläge ----
    TabSonder = NeueSeite(PageControl, "Sonderzuschläge", G);
    GridSonder = G;
    // S10 is left out because it has a text field of its own and follows after the loop; S12 to
    // S16 stand on the next page.
    const struct {
        const char *Spalte, *Name, *Titel;
    } Sonder[] = {{"S1", "Edit38", "Messeservice"},       {"S2", "Edit39", "Adressenservice"},
                  {"S3", "Edit40", "Verpackungsservice"}, {"S4", "Edit41", "Persönliche Übergabe"},
                  {"S5", "Edit42", "Neuer Rg.-Empfänger"}, {"S6", "Edit43", "Rechnungsbearbeitung"},
                  {"S7", "Edit_S7", "Tiertransport"},     {"S8", "Edit45", "Fehlanfahrt"},
                  {"S9", "Edit46", "Spätabholung"},       {"S11", "", "Nachnahme"}};
    int Zeile = 0;
    for (const auto &S : Sonder) {
        // S11 has an empty name in the table, so its field gets the one the caller passes in
        // S11Feld.
        const QString Name = *S.Name ? QString(S.Name) : S11Feld;
        const QString Bild = QString(S.Spalte) == "S7" ? B.S7 : B.Sonder;
        G->addWidget(Text(TabSonder, S.Titel), Zeile, 0);
        G->addWidget(NeuesFeld(TabSonder, S.Spalte, Name, Bild), Zeile, 1);
        G->addWidget(Text(TabSonder, "EUR"), Zeile, 2);
        ++Zeile;
    }
    G->addWidget(Text(TabSonder, "Frei belegbar ->"), Zeile, 0);
    Edit48 = new QLineEdit(TabSonder);
    Edit48->setObjectName("Edit48");
    Edit48->setMaxLength(255);
    G->addWidget(Edit48, Zeile, 3);
    G->addWidget(NeuesFeld(TabSonder, "S10", "Edit47", B.Sonder), Zeile, 1);
    G->addWidget(Text(TabSonder, "EUR"), Zeile, 2);
    ++Zeile;
    BtnSonderTab = new QPushButton("Weitere Sonderleistungen", TabSonder);
    BtnSonderTab->setObjectName("BtnSonderTab");
    // In a dialog an auto-default button could be pressed by Enter in a price field.
    BtnSonderTab->setAutoDefault(false);
    G->addWidget(BtnSonderTab, Zeile + 2, 0, 1, 2);
    G->setColumnStretch(4, 1);

    // ---- Sendearten ----
    TabSendearten = NeueSeite(PageControl, "Sendearten", G);
    const struct {
        const char *Spalte, *Name, *Titel;
    } Arten[] = {{"S12", "NumFieldSaZ", "Samstag Zustellung"}, {"S13", "NumFieldSoZ", "Sonntag Zustellung"},
                 {"S14", "NumFieldSaM", "Sa auf Mo (SaM)"},    {"S15", "NumFieldSoM", "So auf Mo (SoM)"},
                 {"S16", "NumFieldFeT", "Feiertag"}};
    Zeile = 0;
    for (const auto &A : Arten) {
        G->addWidget(Text(TabSendearten, A.Titel), Zeile, 0);
        G->addWidget(NeuesFeld(TabSendearten, A.Spalte, A.Name, B.Sendeart), Zeile, 1);
        G->addWidget(Text(TabSendearten, "EUR"), Zeile, 2);
        ++Zeile;
    }
    G->setColumnStretch(3, 1);

    // ---- Produkte ----
    TabProdukte = NeueSeite(PageControl, "Produkte", G);
    GridProdukte = G;
    laGL = Text(TabProdukte, "German Letter");
    NumFieldGL = NeuesFeld(TabProdukte, "Pr1", "NumFieldGL", B.Produkt);
    laGLEUR = Text(TabProdukte, "EUR");
    BtnGL = new QPushButton("&GL konfigurieren", TabProdukte);
    BtnGL->setObjectName("BtnGL");
    BtnGL->setAutoDefault(false);
    G->addWidget(laGL, 0, 0);
    G->addWidget(NumFieldGL, 0, 1);
    G->addWidget(laGLEUR, 0, 2);
    G->addWidget(BtnGL, 0, 3);
    laRT = Text(TabProdukte, "Regionaltarif");
    NumFieldRT = NeuesFeld(TabProdukte, "Pr2", "NumFieldRT", B.Produkt);
    laRTEUR = Text(TabProdukte, "EUR");
    G->addWidget(laRT, 1, 0);
    G->addWidget(NumFieldRT, 1, 1);
    G->addWidget(laRTEUR, 1, 2);
    const struct {
        const char *Spalte, *Name, *Titel;
    } Prod[] = {{"Pr3", "NumFieldAbholung", "Abholung"},
                {"Pr4", "NumFieldWeiterleitung", "Weiterleitung"},
                {"Pr5", "NumFieldAustausch", "Austausch"}};
    Zeile = 2;
    for (const auto &P : Prod) {
        G->addWidget(Text(TabProdukte, P.Titel), Zeile, 0);
        G->addWidget(NeuesFeld(TabProdukte, P.Spalte, P.Name, B.Produkt), Zeile, 1);
        G->addWidget(Text(TabProdukte, "EUR"), Zeile, 2);
        ++Zeile;
    }
    G->addWidget(Text(TabProdukte, "Day / Direkt"), Zeile, 0);
    BitBtn2 = new QPushButton("Tarif", TabProdukte);
    BitBtn2->setObjectName("BitBtn2");
    BitBtn2->setAutoDefault(false);
    G->addWidget(BitBtn2, Zeile, 1);
    G->setColumnStretch(4, 1);
}

void TPreisSeiten::ZeigeTerminSeite()
{
    // Both pages carry the same title, so one of them is hidden. Needs the pages and PageControl1
    // that Baue has stored.
    PageControl1->setTabVisible(PageControl1->indexOf(TabTermine), !TerminJeZone);
    PageControl1->setTabVisible(PageControl1->indexOf(TabTermineZone), TerminJeZone);
}

void TPreisSeiten::Lade(const TDataSet &Q)
{
    for (const QString &Sp : Spalten()) {
        // A column that Q does not have is treated like NULL, so its field shows 0 and does not
        // keep the previous value.
        TField *F = Q.FindField(Sp);
        if (TPreisFeld *P = Feld(Sp))
            P->SetzeWert(F ? F->Value() : QVariant());
    }
    if (TField *F = Q.FindField("S10Bez"))
        Edit48->setText(F->AsString());
}

void TPreisSeiten::Leere()
{
    // 0.0 is not NULL: a Schreibe after this puts real zeros into columns that are NULL.
    for (const QString &Sp : Spalten())
        if (TPreisFeld *P = Feld(Sp))
            P->SetzeWert(0.0);
    Edit48->clear();
}

void TPreisSeiten::Schreibe(TDataSet &Q) const
{
    for (const QString &Sp : Spalten()) {
        TPreisFeld *P = Feld(Sp);
        TField *F = Q.FindField(Sp);
        if (!P || !F)
            continue;
        const QVariant W = P->Wert();
        // GleicherPreis alone would miss a change between NULL and 0, hence the second test. A
        // field untouched since Lade returns what was read, so a column still holding that value
        // is not set again.
        if (!GleicherPreis(W, F->Value()) || W.isNull() != F->IsNull())
            F->SetValue(W.isNull() ? QVariant() : QVariant(W.toDouble()));
    }
    // Blanks at the ends alone do not count as a change, but a changed text is stored as typed.
    if (TField *F = Q.FindField("S10Bez"))
        if (F->AsString().trimmed() != Edit48->text().trimmed())
            F->SetAsString(Edit48->text());
}

// Unlike Schreibe this takes NULL and 0 as equal, so true does not mean that Schreibe would set
// nothing. Ohne names price columns to skip and has no effect on S10Bez. An empty Q equals pages
// that hold zeros and no text in Edit48.
bool TPreisSeiten::Gleich(const TDataSet &Q, const QStringList &Ohne) const
{
    // without a row every column counts as 0
    const bool Leer = !Q.Active() || Q.IsEmpty();
    for (const QString &Sp : Spalten()) {
        if (Ohne.contains(Sp, Qt::CaseInsensitive))
            continue;
        TPreisFeld *P = Feld(Sp);
        TField *F = Leer ? nullptr : Q.FindField(Sp);
        if (P && !GleicherPreis(P->Wert(), F ? F->Value() : QVariant()))
            return false;
    }
    TField *Bez = Leer ? nullptr : Q.FindField("S10Bez");
    // Only the first 80 characters count, although Edit48 takes 255: texts that differ from the
    // 81st character on are equal here.
    return (Bez ? Bez->AsString() : QString()).trimmed().left(80) == Edit48->text().trimmed().left(80);
}
