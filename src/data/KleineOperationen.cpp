// Banks, trades, recipients, employees, invoice marks, dunning level and other
// small operations of the data module.

#include "base/Dialoge.h"
#include "base/Msgdlg.h"
#include "data/AllgFunktionen.h"
#include "data/Globals.h"
#include "data/TDM.h"
#include "exchange/ReplStempel.h"
#include "orders/OrdersSql.h"

#include <QRegularExpression>

using namespace OrdersSql;

// ---- lookups ----

QString TDM::BLZ2Bank(int BLZ)
{
    OeffneRoh(TmpQuery, "Select Bank from BLZ where BLZ = :BLZ", {{"BLZ", BLZ}});
    const QString Res = TmpQuery.IsEmpty() ? QString() : TmpQuery.FieldByName("Bank").AsString();
    TmpQuery.Close();
    return Res;
}

int TDM::Bank2BLZ(const QString &Bank)
{
    OeffneRoh(TmpQuery, "Select BLZ from BLZ where Bank = :Bank", {{"Bank", Bank}});
    const int Res = TmpQuery.IsEmpty() ? 0 : TmpQuery.FieldByName("BLZ").AsInteger();
    TmpQuery.Close();
    return Res;
}

void TDM::GetKonto(int KtoNr, QString &KtoNummer, QString &KtoBlz, QString &KtoBank)
{
    KtoNummer.clear();
    KtoBlz.clear();
    KtoBank.clear();
    Oeffne(Konten, "Select * From Konten Where KtoNr = :KtoNr", {{"KtoNr", KtoNr}});
    if (!Konten.IsEmpty()) {
        KtoNummer = Konten.FieldByName("KtoNummer").AsString();
        KtoBlz = Konten.FieldByName("KtoBlz").AsString();
        KtoBank = Konten.FieldByName("KtoBank").AsString();
    }
    Konten.Close();
}

void TDM::LadeBranchen(QStringList &Liste)
{
    Liste.clear();
    Oeffne(TmpQuery, "Select Branche from Branchen order by Branche");
    for (TmpQuery.First(); !TmpQuery.Eof(); TmpQuery.Next())
        Liste << TmpQuery.FieldByName("Branche").AsString();
    TmpQuery.Close();
}

int TDM::GetBrancheNr(const QString &Branche)
{
    Oeffne(TmpQuery, "Select BrancheNr from Branchen Where Branche = :Branche", {{"Branche", Branche}});
    const int Res = TmpQuery.IsEmpty() ? 0 : TmpQuery.FieldByName("BrancheNr").AsInteger();
    TmpQuery.Close();
    return Res;
}

QString TDM::GetBranche(int BrancheNr, QString &Name)
{
    Oeffne(TmpQuery, "Select Branche from Branchen Where BrancheNr = :BrancheNr", {{"BrancheNr", BrancheNr}});
    Name = TmpQuery.IsEmpty() ? QString() : TmpQuery.FieldByName("Branche").AsString();
    TmpQuery.Close();
    return Name;
}

void TDM::GetEmpfaengerListe(QStringList &Namen, QStringList &Ids, int FaNr)
{
    Namen.clear();
    Ids.clear();
    Oeffne(TmpQuery, "Select Name1, EmpfId from Empfaenger, EmpFa\nWhere EmpfId = EmpId and FaNr = :FaNr\nOrder By Name1",
           {{"FaNr", FaNr}});
    for (TmpQuery.First(); !TmpQuery.Eof(); TmpQuery.Next()) {
        Namen << TmpQuery.FieldByName("Name1").AsString();
        Ids << TmpQuery.FieldByName("EmpfId").AsString();
    }
    TmpQuery.Close();
}

QString TDM::GetEmpfName(int EmpfId)
{
    Oeffne(TmpQuery, "SELECT Name1 FROM Empfaenger WHERE EmpfId = :EmpfId", {{"EmpfId", EmpfId}});
    const QString Res = TmpQuery.IsEmpty() ? QString() : TmpQuery.FieldByName("Name1").AsString();
    TmpQuery.Close();
    return Res;
}

int TDM::GetMaNr(const QString &Name)
{
    const QString Gesucht = Name.trimmed().toUpper();
    int Res = -1;
    if (TableMitarbeiter.TableName().isEmpty())
        TableMitarbeiter.Bind(DatabaseTWName, DBUser, "Mitarbei");
    TableMitarbeiter.Open();
    for (TableMitarbeiter.First(); !TableMitarbeiter.Eof(); TableMitarbeiter.Next()) {
        if (TableMitarbeiter.FieldByName("MaName").AsString().trimmed().toUpper() == Gesucht) {
            Res = TableMitarbeiter.FieldByName("MaNr").AsInteger();
            break;
        }
    }
    TableMitarbeiter.Close();
    return Res;
}

int TDM::GetRechArtNr(const QString &ReNr)
{
    bool ok = false;
    const qint64 Nr = ReNr.trimmed().toLongLong(&ok);
    if (!ok)
        return -1;
    Oeffne(QueryRDat, "Select RechArtNr From RDat\nWhere ReNr = :ReNr", {{"ReNr", Nr}});
    const int Res = QueryRDat.IsEmpty() ? -1 : QueryRDat.FieldByName("RechArtNr").AsInteger();
    QueryRDat.Close();
    return Res;
}

bool TDM::KundenSpaetDM(int FaNr, const QString &Land, double &Betrag)
{
    Betrag = 0;
    Oeffne(QueryRabatte, "Select * From Rabatte\nWhere FaNr = :FaNr AND Land = :Land", {{"FaNr", FaNr}, {"Land", Land}});
    const bool Res = !QueryRabatte.IsEmpty();
    if (Res)
        Betrag = QueryRabatte.FieldByName("S9").AsFloat();
    QueryRabatte.Close();
    return Res;
}

bool TDM::LabelBarCodeOK(const QString &BarCode)
{
    QString t = BarCode;
    if (t.startsWith('R'))
        t[0] = '0';
    static const QRegularExpression NurZiffern("^[0-9-]+$");
    return t.length() == 16 && !t.startsWith("4000") && NurZiffern.match(t).hasMatch();
}

// ---- writes ----

void TDM::SetVorgang(const QString &AuftrNr, const QString &RechNr, const QDateTime &RechDat, bool Gedruckt)
{
    Oeffne(QueryVorgang, "Select * From Vorgang\nWhere AuftrNr = :AuftrNr", {{"AuftrNr", AuftrNr}});
    const bool Da = !QueryVorgang.IsEmpty();
    QueryVorgang.Close();
    if (!Da)
        return;
    Ausfuehren(QueryVorgang, "Update Vorgang Set RechNr = :RechNr, RechDat = :RechDat, Rech_Gedruckt = :Gedruckt, "
                             "ReplId = :ReplId\nWhere AuftrNr = :AuftrNr",
               {{"RechNr", RechNr}, {"RechDat", RechDat}, {"Gedruckt", Gedruckt}, {"ReplId", GetReplId(0)},
                {"AuftrNr", AuftrNr}});
}

void TDM::SetKomplettGutschrift(const QString &RechNr)
{
    // 1.
    Oeffne(QueryVorgang, "Select AuftrNr From Vorgang\nWhere RechNr = :RechNr", {{"RechNr", RechNr}});
    const bool Da = !QueryVorgang.IsEmpty();
    QueryVorgang.Close();
    // 2.
    if (!Da) {
        InfoBox("Es wurde KEINE Rechnungsposition freigegeben!");
        return;
    }
    // 3. The invoice date becomes the empty date.
    Ausfuehren(QueryVorgang, "Update Vorgang\nSet RechDat = :RechDat, RechNr = \"\", Rech_Gedruckt = False,  ReplId = :ReplId\n"
                             "Where RechNr = :RechNr",
               {{"RechDat", QDateTime(GetNullDatum(), QTime(0, 0))}, {"ReplId", GetReplId(0)}, {"RechNr", RechNr}});
    InfoBox("Die Rechnungspositionen wurden freigegeben!");
}

void TDM::SetMahnStufe(int ReNr, int MahnStufe)
{
    Ausfuehren(QueryRDat, "Update RDat\nSet MahnStufe = :MahnStufe,  ReplId = :ReplId\nWhere ReNr = :ReNr",
               {{"MahnStufe", MahnStufe}, {"ReplId", GetReplId(0)}, {"ReNr", ReNr}});
}

bool TDM::CanExclusiveOpen(const QString &TabName, bool Leeren)
{
    bool Res = true;
    // 1. Only a plain table name is accepted.
    static const QRegularExpression Bezeichner("^[A-Za-z_][A-Za-z0-9_]*$");
    const QString Tabelle = DBUser.toUpper() + TabName;
    try {
        if (!Bezeichner.match(Tabelle).hasMatch())
            throw EDatabaseError("Ungültiger Tabellenname: " + Tabelle);
        // 2.
        auto Q = EigeneQuery(*this);
        Oeffne(*Q, "SELECT COUNT(*) AS Anzahl FROM " + Tabelle);
        Q->Close();
        if (Leeren)
            Ausfuehren(*Q, "DELETE FROM " + Tabelle);
    } catch (const EDatabaseError &e) {
        // 3.
        QString Gross = e.Message();
        for (QChar &c : Gross)
            if (c >= 'a' && c <= 'z')
                c = c.toUpper();
        if (Gross.contains(QString::fromUtf8("GÜLTIG"))) {
            ErrorBox(e.Message());
            Res = false;
        }
    }
    // 4.
    if (!Res && Leeren)
        ErrorBox("Diese Funktion kann nur an einer Arbeitsstation zur gleichen Zeit ausgeführt werden!");
    return Res;
}

void TDM::DupliziereScan5Auf6(const QString &AuftrNr, int PaketNr, int MaNr)
{
    try {
        // 1.
        int Id6 = -1, Id5 = -1;
        if (ScanExists(Id6, 6, AuftrNr, PaketNr) || !ScanExists(Id5, 5, AuftrNr, PaketNr))
            return;
        // 2.
        OeffneRoh(QueryScanDat, "SELECT * FROM ScanDat WHERE ScanDatId = :Id", {{"Id", Id5}});
        if (QueryScanDat.IsEmpty()) {
            QueryScanDat.Close();
            return;
        }
        auto I = [this](const char *n) { return QueryScanDat.FieldByName(n).AsInteger(); };
        const QDateTime Zeit5 = QueryScanDat.FieldByName("ScanDatumZeit").AsDateTime();
        QDateTime Zeit = Zeit5.addMSecs(43200), Datum(Zeit.date(), QTime(0, 0));
        if (!Zeit.isValid())
            Zeit = Datum = Zeit5;
        const int ScanReady = I("ScanReady"), BeNr = I("Scan_BeNr"), Filiale = I("ScanFiliale"),
                  Zustand = I("Paket_ZustandNr"), Status = I("Status"), Status7 = I("Status7");
        const QString EName = QueryScanDat.FieldByName("EName").AsString();
        const QString RetVersNr = QueryScanDat.FieldByName("RetVersNr").AsString();
        QueryScanDat.Close();
        // 3.
        NewMakeNewScanDat(AuftrNr, 6, PaketNr, Zustand, Filiale, MaNr, BeNr, Zeit, Datum, ScanReady, EName,
                          GetSubModId(), Status, Status7, RetVersNr);
    } catch (const EDatabaseError &e) {
        // 4.
        ShowMessageBox("Problem beim Duplizieren von Scan 5 auf Scan 6:\r\n" + e.Message(), mtError, mbCancel);
    }
}
