// The recipients of the customers: one recipient's address, and a typed
// delivery address stored as a recipient of a customer.

#include "data/TDM.h"

#include "base/Msgdlg.h"
#include "base/NV_Datum.h"
#include "data/SqlRun.h"
#include "data/exchange/ReplStempel.h"
#include "records/Adresse.h"

using namespace SqlRun;

bool TDM::GetEmpfaenger(int EmpfId, TEmpfaenger &E)
{
    if (EmpfId <= 0)
        return false;
    bool Gefunden = false;
    try {
        Oeffne(TmpQuery,
               "Select Name1, Name2, Ansprech, Adresse, Land, PLZ, Ort, Tel from Empfaenger  Where EmpfId = :EmpfId",
               {{"EmpfId", EmpfId}});
        if (!TmpQuery.Eof()) {
            auto S = [this](const char *Spalte) { return TmpQuery.FieldByName(Spalte).AsString(); };
            E.EmpfId = EmpfId;
            E.Name1 = S("Name1");
            E.Name2 = S("Name2");
            E.Ansprech = S("Ansprech");
            E.Adresse = S("Adresse");
            E.Land = S("Land");
            E.PLZ = S("PLZ");
            E.Ort = S("Ort");
            E.Tel = S("Tel");
            Gefunden = true;
        }
        TmpQuery.Close();
    } catch (const EDatabaseError &) {
        TmpQuery.Close();
    }
    return Gefunden;
}

int TDM::SpeichereEmpfaenger(const TEmpfaenger &E, int FaNr, bool &SchonGespeichert)
{
    SchonGespeichert = false;
    const QString Verbindung = DatabaseTWName;
    try {
        // a recipient of this address, by the beginnings of its texts
        qint64 Nr = 0;
        Oeffne(TmpQuery,
               "SELECT EmpfId  FROM Empfaenger  WHERE Name1 LIKE :Name1"
               "  AND COALESCE(Name2, \"\") LIKE :Name2  AND COALESCE(Ansprech, \"\") LIKE :Ansprech"
               "  AND COALESCE(Ort, \"\") LIKE :Ort  AND Land = :Land  AND PLZ = :PLZ",
               {{"Name1", E.Name1 + "%"}, {"Name2", E.Name2 + "%"}, {"Ansprech", E.Ansprech + "%"},
                {"Ort", E.Ort + "%"}, {"Land", E.Land}, {"PLZ", E.PLZ}});
        if (!TmpQuery.Eof())
            Nr = TmpQuery.FieldByName("EmpfId").AsLargeInt();
        TmpQuery.Close();
        if (Nr > 0) {
            Oeffne(TmpQuery, "SELECT FaNr FROM EmpFa  WHERE EmpId = :EmpId AND   FaNr = :FaNr",
                   {{"EmpId", Nr}, {"FaNr", FaNr}});
            SchonGespeichert = !TmpQuery.Eof();
            TmpQuery.Close();
            if (SchonGespeichert)
                return int(Nr);
        }
        TTransaction Transaktion(Verbindung);
        if (Nr <= 0) {
            // the next number above both the recipients and their links
            auto Naechste = [&] {
                return std::max(NextNumberOf(Verbindung, "Empfaenger", "EmpfId"),
                                NextNumberOf(Verbindung, "EmpFa", "EmpId"));
            };
            Nr = InsertWithNextNumber(Naechste, [&](qint64 n) {
                ExecBound(Verbindung,
                          "INSERT INTO Empfaenger  (EmpfId, Name1, Name2, Ansprech, Adresse, Land, PLZ, Ort,   Tel, "
                          "Fax, eMail, Branche, Status, DebKonto, KontoNr, BLZ,   Erstellt, LastLief, LastRech, "
                          "ReplId, SubModId, KdModId)  VALUES (:EmpfId, :Name1, :Name2, :Ansprech, :Adresse, :Land, "
                          ":PLZ, :Ort, :Tel, '', '', 0, 0, 0, '', 0, :Erstellt, :LastLief, :LastRech, :ReplId, "
                          ":SubModId, 0)",
                          {{"EmpfId", n}, {"Name1", E.Name1}, {"Name2", E.Name2}, {"Ansprech", E.Ansprech},
                           {"Adresse", E.Adresse}, {"Land", E.Land}, {"PLZ", E.PLZ}, {"Ort", E.Ort}, {"Tel", E.Tel},
                           {"Erstellt", QDateTime(Heute(), QTime(0, 0))},
                           {"LastLief", QDateTime(QDate(1900, 1, 1), QTime(0, 0))},
                           {"LastRech", QDateTime(QDate(1900, 1, 1), QTime(0, 0))}, {"ReplId", GetReplId(1)},
                           {"SubModId", GetSubModId()}});
            });
        }
        ExecBound(Verbindung,
                  "INSERT INTO EmpFa  (EmpId, FaNr, SubModId, KdModId, ReplId)  VALUES (:EmpId, :FaNr, :SubModId, 0, "
                  ":ReplId)",
                  {{"EmpId", Nr}, {"FaNr", FaNr}, {"SubModId", GetSubModId()}, {"ReplId", GetReplId(1)}});
        Transaktion.Commit();
        return int(Nr);
    } catch (const EDatabaseError &e) {
        TmpQuery.Close();
        ShowMessageBox("Fehler beim Anlegen eines Empfängers:\r\n" + e.Message(), mtError, mbCancel);
        return -1;
    }
}
