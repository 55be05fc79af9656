/*
 * Joins the fixed product table with the loaded ProduktRecListe and translates between product
 * numbers, display names and SQL lists. Configured products take their options and time window
 * from their first list entry; the other products follow fixed rules. Combo boxes carry only
 * names, so a selection is turned back into a number by name.
 */
#include "records/UProduktListe.h"

#include "records/VorgangRec.h"

#include <QComboBox>

TProduktRecListe ProduktRecListe;

const QOVWarenTypRec QOVWarenTyp[4] = {
    {1, "VS", "Versandscheine"}, {2, "GL", "German Letter"}, {3, "CL", "City Letter"}, {4, "VT", "Versandtaschen"}};

namespace {
int32_t Maskiert(int32_t Nr) { return Nr & 32767; }

// The pointer leads into ProduktRecListe and is valid only until that list changes. The first hit
// counts, so the list order matters.
const ProduktListenRec *ErsterEintrag(int32_t Nr)
{
    for (const ProduktListenRec &r : ProduktRecListe)
        if (r.ProduktID == Nr)
            return &r;
    return nullptr;
}
} // namespace

void ClearProduktRecListe(TProduktRecListe &Liste) { Liste.clear(); }

void GetProduktRec(int32_t Nr, ProduktListenRec &Rec)
{
    const ProduktListenRec *r = ErsterEintrag(Nr);
    Rec = r ? *r : ProduktListenRec();
}

bool IsProduktMinTermin(int32_t Nr)
{
    if (IsProduktKonfig(Nr)) {
        const ProduktListenRec *r = ErsterEintrag(Nr);
        return r && (r->Optionen & 2);
    }
    const int32_t m = Maskiert(Nr);
    return m == 1 || m == 3 || m == 7 || m == 8;
}

// Masks before both the configured test and the lookup, so an exchange order answers like its
// plain product. A configured product without a list entry counts as no pick-up.
bool IsProduktAbholung(int32_t Nr)
{
    const int32_t m = Maskiert(Nr);
    if (IsProduktKonfig(m)) {
        const ProduktListenRec *r = ErsterEintrag(m);
        return r && (r->Optionen & 1);
    }
    return m == 1 || m == 3 || m == 7 || m == 8;
}

int32_t GetProduktZeitFenster(int32_t Nr)
{
    const ProduktListenRec *r = ErsterEintrag(Maskiert(Nr));
    return r ? r->ZeitFenster : 0;
}

// Products that are not configured, and a start of 0 or less, pass unchecked. With a window of 3,
// 8 to 12 passes and 8 to 10 fails; without a list entry the window is 0.
bool CheckProduktZeitFenster(int32_t Nr, int32_t Von, int32_t Bis)
{
    if (!IsProduktKonfig(Maskiert(Nr)) || Von <= 0)
        return true;
    return Bis - Von >= GetProduktZeitFenster(Nr);
}

// The country code ECO, in any case, overrides the product number.
QString GetVorgangProduktName(const TVorgang &V)
{
    if (V.LiefLand.toUpper() == QLatin1String("ECO"))
        return QStringLiteral("Economy");
    return GetSendArtName(V.SendArtNr);
}

int32_t GetProduktNrByName(const QString &Name)
{
    for (const ProduktTabRec &p : ProduktTabelle)
        if (p.Name == Name)
            return p.Nr;
    return -1;
}

// Entries are unique by name, because a name is all that leads back to the number. Product 5
// brings 9 and 15 along when the list-price settings name a GLNameZX.
void FillProduktItems(QStringList &Liste, const QVector<int32_t> &Nummern)
{
    Liste.clear();
    const auto Add = [&](int32_t Nr) {
        const QString Name = GetProduktTabName(Nr);
        if (!Name.isEmpty() && !Liste.contains(Name))
            Liste << Name;
    };
    for (int32_t Nr : Nummern) {
        Add(Nr);
        if (Nr == 5 && !GermanLetterListenpreis.GLNameZX.isEmpty()) {
            Add(9);
            Add(15);
        }
    }
}

int GetProduktIndex(const QStringList &Liste, int32_t Nr)
{
    const int32_t m = Maskiert(Nr);
    if (m > 28)
        return -1;
    const QString Name = GetProduktTabName(m);
    return Name.isEmpty() ? -1 : Liste.indexOf(Name);
}

// A product missing from the box gives index -1, which clears the selection.
void SelectProduktInComboBox(QComboBox *Box, int32_t Nr)
{
    QStringList Items;
    for (int i = 0; i < Box->count(); ++i)
        Items << Box->itemText(i);
    Box->setCurrentIndex(GetProduktIndex(Items, Nr));
}

// The number found never carries the exchange bit; -1 stands for no selection or an unknown name.
int32_t GetProduktFromComboBox(QComboBox *Box)
{
    if (Box->currentIndex() < 0)
        return -1;
    return GetProduktNrByName(Box->currentText());
}

// Numbers 5 and 9 with bit 15 set in Austausch give "(5,32773,9,32777)", so exchange orders are
// found as well.
QString MakeProduktSqlListe(const QVector<int32_t> &Nummern, int32_t Austausch)
{
    QStringList Teile;
    for (int32_t Nr : Nummern) {
        Teile << QString::number(Nr);
        if (Austausch & 32768)
            Teile << QString::number(Nr | 32768);
    }
    return "(" + Teile.join(",") + ")";
}

QString GetKonfigProduktListe()
{
    QStringList Teile;
    for (int32_t Nr = 0; Nr <= 28; ++Nr)
        if (IsProduktKonfig(Nr))
            Teile << QString::number(Nr);
    return " (" + Teile.join(", ") + ") ";
}


// Compares field by field, prices and weights exactly and without tolerance. A field added to the
// record must be added here too.
bool GermanLetterSettingGleich(const GermanLetterSettingRec &A, const GermanLetterSettingRec &B)
{
    return A.GLNameZ1 == B.GLNameZ1 && A.GLNameZX == B.GLNameZX && A.GLTerminZ1 == B.GLTerminZ1 &&
           A.GLTerminZX == B.GLTerminZX && A.GLAnzahlZ1 == B.GLAnzahlZ1 && A.GLAnzahlZX == B.GLAnzahlZX &&
           A.GLGewichtZ1 == B.GLGewichtZ1 && A.GLGewichtZX == B.GLGewichtZX && A.GLPreisZ1 == B.GLPreisZ1 &&
           A.GLPreisZX == B.GLPreisZX && A.glFreiKg == B.glFreiKg && A.glKgPreis == B.glKgPreis &&
           A.glUnfrei == B.glUnfrei && A.glAlleSonderLstg == B.glAlleSonderLstg;
}
