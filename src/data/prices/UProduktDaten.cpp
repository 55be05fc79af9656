#include "data/prices/UProduktDaten.h"

#include "base/Msgdlg.h"
#include "data/Globals.h"
#include "platform/db/Dataset.h"

QString GetSendeArtText(int32_t Art, bool Kurz)
{
    static const struct { const char *Lang, *Kurz, *FrLang, *FrKurz; } Texte[8] = {
        {"Standard", "Standard", "", ""},
        {"Samstag Zustellung", "Samstag", "Samedi", "Sa"},
        {"Sonntag Zustellung", "Sonntag", "Dimanche", "Di"},
        {"Feiertag Zustellung", "Feiertag", "Jour de Fete", "Fete"},
        {"Direktfahrt", "Direktfahrt", "Direct", "Direct"},
        {"Bahn / Flieger", "Bahn/Flieger", "Avion", "Avion"},
        {"Sa auf Mo (SaM)", "SaM", "Sa-Lu", "SaL"},
        {"So auf Mo (SoM)", "SoM", "Di-Lu", "DiL"}};
    if (Art < 0 || Art > 7)
        return QStringLiteral("???");
    const auto &t = Texte[Art];
    if (RechnungsVariante == 1)
        return QString::fromUtf8(Kurz ? t.FrKurz : t.FrLang);
    return QString::fromUtf8(Kurz ? t.Kurz : t.Lang);
}

bool ReadGermanLetterSetting(TDataSet &DataSet, GermanLetterSettingRec &Rec, bool Melden, QString *Fehler)
{
    InitGermanLetterSetting(Rec);
    try {
        if (DataSet.IsEmpty())
            return true;
        Rec.GLNameZ1 = DataSet.FieldByName("GLNameZ1").AsString();
        Rec.GLNameZX = DataSet.FieldByName("GLNameZX").AsString();
        Rec.GLTerminZ1 = DataSet.FieldByName("GLTerminZ1").AsInteger();
        Rec.GLTerminZX = DataSet.FieldByName("GLTerminZX").AsInteger();
        Rec.GLAnzahlZ1 = DataSet.FieldByName("GLAnzahlZ1").AsInteger();
        Rec.GLAnzahlZX = DataSet.FieldByName("GLAnzahlZX").AsInteger();
        Rec.GLGewichtZ1 = DataSet.FieldByName("GLGewichtZ1").AsFloat();
        Rec.GLGewichtZX = DataSet.FieldByName("GLGewichtZX").AsFloat();
        Rec.GLPreisZ1 = DataSet.FieldByName("GLPreisZ1").AsFloat();
        Rec.GLPreisZX = DataSet.FieldByName("GLPreisZX").AsFloat();
    } catch (const EDatabaseError &e) {
        if (Fehler)
            *Fehler = e.Message();
        if (Melden)
            ShowMessageBox("Fehler beim Lesen der German-Letter Konfiguration:\r\n" + e.Message(), mtError, mbCancel);
        return false;
    }
    // The columns of script 74, separately: an older database lacks them.
    const TField *FreiKg = DataSet.FindField("glFreiKg");
    const TField *KgPreis = DataSet.FindField("glKgPreis");
    const TField *Unfrei = DataSet.FindField("glUnfrei");
    const TField *AlleSL = DataSet.FindField("glAlleSonderLstg");
    if (FreiKg && KgPreis && Unfrei && AlleSL) {
        Rec.glFreiKg = FreiKg->AsFloat();
        Rec.glKgPreis = KgPreis->AsFloat();
        Rec.glUnfrei = Unfrei->AsInteger() != 0;
        Rec.glAlleSonderLstg = AlleSL->AsInteger() != 0;
    } else {
        ShowMessageBox("Bitte besorgen Sie sich Script 74 für Ihre Datenbank !", mtInformation, mbOK);
    }
    return true;
}

bool WriteGermanLetterSetting(TDataSet &Query, const GermanLetterSettingRec &Rec)
{
    try {
        if (Query.State() != dsEdit && Query.State() != dsInsert)
            Query.Edit();
        Query.FieldByName("GLNameZ1").SetAsString(Rec.GLNameZ1);
        Query.FieldByName("GLNameZX").SetAsString(Rec.GLNameZX);
        Query.FieldByName("GLTerminZ1").SetAsInteger(Rec.GLTerminZ1);
        Query.FieldByName("GLTerminZX").SetAsInteger(Rec.GLTerminZX);
        Query.FieldByName("GLAnzahlZ1").SetAsInteger(Rec.GLAnzahlZ1);
        Query.FieldByName("GLAnzahlZX").SetAsInteger(Rec.GLAnzahlZX);
        Query.FieldByName("GLGewichtZ1").SetAsFloat(Rec.GLGewichtZ1);
        Query.FieldByName("GLGewichtZX").SetAsFloat(Rec.GLGewichtZX);
        Query.FieldByName("GLPreisZ1").SetAsFloat(Rec.GLPreisZ1);
        Query.FieldByName("GLPreisZX").SetAsFloat(Rec.GLPreisZX);
    } catch (const EDatabaseError &e) {
        ShowMessageBox("Fehler beim Schreiben der German-Letter Konfiguration:\r\n" + e.Message(), mtError, mbCancel);
        return false;
    }
    // the columns of script 74, separately: an older database lacks them
    TField *FreiKg = Query.FindField("glFreiKg");
    TField *KgPreis = Query.FindField("glKgPreis");
    TField *Unfrei = Query.FindField("glUnfrei");
    TField *AlleSL = Query.FindField("glAlleSonderLstg");
    if (FreiKg && KgPreis && Unfrei && AlleSL) {
        FreiKg->SetAsFloat(Rec.glFreiKg);
        KgPreis->SetAsFloat(Rec.glKgPreis);
        Unfrei->SetAsInteger(Rec.glUnfrei ? 1 : 0);
        AlleSL->SetAsInteger(Rec.glAlleSonderLstg ? 1 : 0);
    } else {
        ShowMessageBox("Bitte besorgen Sie sich Script 74 für Ihre Datenbank !", mtInformation, mbOK);
    }
    return true;
}
