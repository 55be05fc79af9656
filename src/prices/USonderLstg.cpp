#include "prices/USonderLstg.h"

#include "base/Farben.h"
#include "base/Msgdlg.h"
#include "platform/controls/EntryController.h"
#include "platform/dialogs/DialogSeam.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
struct TEintrag {
    const char *Titel;
    int32_t Bit;
};
const TEintrag Eintraege[16] = {
    {"Messeservice", 1},           {"Adressenservice", 2},       {"Verpackungsservice", 4},
    {"Persönliche Übergabe", 8},   {"Rechnungsbearbeitung", 32}, {"Fehlanfahrt", 128},
    {"Tierhandel", 64},            {"Briefkasten erlaubt", 8192}, {"Spätabholung", 512},
    {"Versicherung", 1024},        {"Nachnahme", 2048},          {"Retoure", 32768},
    {"Clearing", 65536},           {"Fehl-Avis", 131072},        {"Warenhandel", 524288},
    {"Keine akternative Zustellung", 4096}};
} // namespace

TFSonderLstg::TFSonderLstg(QWidget *Owner) : QDialog(Owner)
{
    setObjectName("FSonderLstg");
    setWindowTitle("Sonderleistungen");
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto *G = new QGridLayout;
    for (int i = 0; i < 16; ++i) {
        auto *B = new QCheckBox(Eintraege[i].Titel, this);
        B->setObjectName(QString("CheckBox%1").arg(i + 1));
        B->setProperty("Bit", Eintraege[i].Bit);
        G->addWidget(B, i % 8, i / 8);
        if (!Boxen.isEmpty())
            setTabOrder(Boxen.last(), B);
        Boxen << B;
    }
    BtnOK = new QPushButton("&OK", this);
    BtnOK->setObjectName("BtnOK");
    BtnUmdrehen = new QPushButton("Umdrehen", this);
    BtnUmdrehen->setObjectName("BtnUmdrehen");
    BtnAbbrechen = new QPushButton("&Abbrechen", this);
    BtnAbbrechen->setObjectName("BtnAbbrechen");
    auto *Knoepfe = MakeButtonPanel(this);
    auto *KL = new QHBoxLayout(Knoepfe);
    for (QPushButton *B : {BtnOK, BtnUmdrehen, BtnAbbrechen}) {
        B->setAutoDefault(false);
        KL->addWidget(B);
    }
    auto *Haupt = new QVBoxLayout(this);
    Haupt->setContentsMargins(0, 0, 0, 0);
    Haupt->addWidget(MakeTitelPanel("Sonderleistungen", this));
    Haupt->addLayout(G);
    Haupt->addWidget(Knoepfe);
    Controller = new TEntryController(this);
    Controller->SetAbbrechenButton(BtnAbbrechen);
    connect(BtnOK, &QPushButton::clicked, this, &TFSonderLstg::BtnOKClick);
    connect(BtnUmdrehen, &QPushButton::clicked, this, &TFSonderLstg::BtnUmdrehenClick);
    connect(BtnAbbrechen, &QPushButton::clicked, this, [this] { done(mrCancel); });
}

void TFSonderLstg::SetMaske(int32_t Maske)
{
    FMaske = Maske;
    for (QCheckBox *B : Boxen)
        B->setChecked((Maske & B->property("Bit").toInt()) != 0);
}

void TFSonderLstg::BtnOKClick()
{
    int32_t Maske = 0;
    bool Alle = true;
    for (QCheckBox *B : Boxen) {
        if (B->isChecked())
            Maske |= B->property("Bit").toInt();
        else
            Alle = false;
    }
    FMaske = Alle ? AlleSonderLstg : Maske;
    done(mrOk);
}

void TFSonderLstg::BtnUmdrehenClick()
{
    for (QCheckBox *B : Boxen)
        B->setChecked(!B->isChecked());
}

bool ShowSonderLstg(int32_t &Maske)
{
    TFSonderLstg F(QApplication::activeWindow());
    F.SetMaske(Maske);
    DialogSeam::DialogRecord R;
    R.kind = "TFSonderLstg";
    R.caption = F.windowTitle();
    R.buttons = {"&OK", "Umdrehen", "&Abbrechen"};
    if (DialogSeam::Exec(&F, R) != mrOk)
        return false;
    Maske = F.GetMaske();
    return true;
}

bool ShowSonderLstgText(QString &Maske)
{
    bool Zahl = false;
    int32_t Wert = Maske.trimmed().toInt(&Zahl);
    if (!Zahl)
        Wert = 0;
    const bool Ok = ShowSonderLstg(Wert);
    Maske = QString::number(Wert);
    return Ok;
}
