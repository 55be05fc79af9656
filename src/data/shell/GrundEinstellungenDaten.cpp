#include "data/shell/GrundEinstellungenDaten.h"

#include "data/Schema.h"
#include "data/SettingsTabelle.h"
#include "data/SqlRun.h"
#include "data/TDM.h"
#include "data/exchange/ReplStempel.h"

#include <QStringList>
#include <cmath>

namespace GrundEinstellungenDaten {

namespace {
double Gerundet(double Wert, int Stellen)
{
    const double f = std::pow(10.0, Stellen);
    return std::round(Wert * f) / f;
}
} // namespace

bool Lies(TGrundSetting &S, QString &Meldung)
{
    S = TGrundSetting();
    TQuery &Q = DM->TmpQuery;
    try {
        SqlRun::Oeffne(Q, QStringLiteral("Select * From Setting"));
        if (!Q.IsEmpty()) {
            S.S_Nr = Q.FieldByName(QStringLiteral("S_Nr")).AsInteger();
            S.S_Name = Q.FieldByName(QStringLiteral("S_Name")).AsString();
            S.S_Adr = Q.FieldByName(QStringLiteral("S_Adr")).AsString();
            S.S_PLZ = Q.FieldByName(QStringLiteral("S_PLZ")).AsString();
            S.S_Ort = Q.FieldByName(QStringLiteral("S_Ort")).AsString();
            S.S_K = Q.FieldByName(QStringLiteral("S_K")).AsString();
            S.S_Tel = Q.FieldByName(QStringLiteral("S_Tel")).AsString();
            S.MWST = Q.FieldByName(QStringLiteral("MWST")).AsFloat();
            S.MWSTKonto = Q.FieldByName(QStringLiteral("MWSTKonto")).AsString();
            S.MSInterval = Q.FieldByName(QStringLiteral("MSInterval")).AsInteger();
            S.MSAnzahl = Q.FieldByName(QStringLiteral("MSAnzahl")).AsInteger();
            S.MS1DM = Q.FieldByName(QStringLiteral("MS1DM")).AsFloat();
            S.MSnDM = Q.FieldByName(QStringLiteral("MSnDM")).AsFloat();
            S.DM2EU = Q.FieldByName(QStringLiteral("DM2EU")).AsFloat();
            S.EU2DM = Q.FieldByName(QStringLiteral("EU2DM")).AsFloat();
            S.Art1 = Q.FieldByName(QStringLiteral("Art1")).AsInteger();
            S.SteuerNr = SettingSteuerNr;
            if (AktScriptNr >= 107) {
                S.ServerSmtp = Q.FieldByName(QStringLiteral("ServerSmtp")).AsString();
                S.MailUser = Q.FieldByName(QStringLiteral("MailUser")).AsString();
                S.MailPassword = Q.FieldByName(QStringLiteral("MailPassword")).AsString();
                S.MailFromAdress = Q.FieldByName(QStringLiteral("MailFromAdress")).AsString();
                S.MailFromRealName = Q.FieldByName(QStringLiteral("MailFromRealName")).AsString();
                S.MailCC = Q.FieldByName(QStringLiteral("MailCC")).AsString();
                S.MailBCC = Q.FieldByName(QStringLiteral("MailBCC")).AsString();
                S.MailSmtpPort = Q.FieldByName(QStringLiteral("MailSmtpPort")).AsInteger();
                S.MailOptions = Q.FieldByName(QStringLiteral("MailOptions")).AsInteger();
                S.PDFOrdner = Q.FieldByName(QStringLiteral("PDFOrdner")).AsString();
            }
            if (AktScriptNr >= 108 && !S.ServerSmtp.isEmpty())
                S.PDFMailBody = Q.FieldByName(QStringLiteral("PDFMailBody")).AsString();
        }
        Q.Close();
        return true;
    } catch (const EDatabaseError &E) {
        Q.Close();
        Meldung = E.Message();
        return false;
    }
}

bool Schreibe(const TGrundSetting &S, QString &Meldung)
{
    QStringList Setze;
    QVariantMap W;
    const auto Wert = [&](const QString &Spalte, const QVariant &V) {
        Setze << Spalte + QStringLiteral("=:") + Spalte;
        W.insert(Spalte, V);
    };
    Wert(QStringLiteral("S_Nr"), S.S_Nr);
    Wert(QStringLiteral("MSAnzahl"), S.MSAnzahl);
    Wert(QStringLiteral("Art1"), S.Art1);
    Wert(QStringLiteral("MSInterval"), S.MSInterval);
    Wert(QStringLiteral("MS1DM"), Gerundet(S.MS1DM, 2));
    Wert(QStringLiteral("MSnDM"), Gerundet(S.MSnDM, 2));
    Wert(QStringLiteral("S_Name"), S.S_Name);
    Wert(QStringLiteral("S_Adr"), S.S_Adr);
    Wert(QStringLiteral("S_PLZ"), S.S_PLZ);
    Wert(QStringLiteral("S_Ort"), S.S_Ort);
    Wert(QStringLiteral("S_K"), S.S_K);
    Wert(QStringLiteral("S_Tel"), S.S_Tel);
    Wert(QStringLiteral("MWST"), Gerundet(S.MWST, 2));
    if (HatSpalteSteuerNr)
        Wert(QStringLiteral("SteuerNr"), S.SteuerNr);
    Wert(QStringLiteral("MWSTKonto"), S.MWSTKonto);
    Wert(QStringLiteral("DM2EU"), Gerundet(S.DM2EU, 5));
    Wert(QStringLiteral("EU2DM"), Gerundet(S.EU2DM, 5));
    if (AktScriptNr >= 107) {
        Wert(QStringLiteral("ServerSmtp"), S.ServerSmtp);
        Wert(QStringLiteral("MailUser"), S.MailUser);
        Wert(QStringLiteral("MailPassword"), S.MailPassword);
        Wert(QStringLiteral("MailFromAdress"), S.MailFromAdress);
        Wert(QStringLiteral("MailFromRealName"), S.MailFromRealName);
        Wert(QStringLiteral("MailCC"), S.MailCC);
        Wert(QStringLiteral("MailBCC"), S.MailBCC);
        Wert(QStringLiteral("MailSmtpPort"), S.MailSmtpPort);
        Wert(QStringLiteral("MailOptions"), S.MailOptions & 3);
        Wert(QStringLiteral("PDFOrdner"), S.PDFOrdner);
    }
    if (AktScriptNr >= 108)
        Wert(QStringLiteral("PDFMailBody"), S.PDFMailBody);
    TQuery &Q = DM->TmpQuery;
    try {
        SqlRun::Ausfuehren(Q, QStringLiteral("Update Setting Set ") + Setze.join(QStringLiteral(", ")), W);
        Q.Close();
        return true;
    } catch (const EDatabaseError &E) {
        Q.Close();
        Meldung = E.Message();
        return false;
    }
}

bool EmpfaengerVorhanden()
{
    TQuery &Q = DM->TmpQuery;
    try {
        SqlRun::Oeffne(Q, QStringLiteral("SELECT EmpfId FROM Empfaenger"));
        const bool Da = !Q.IsEmpty();
        Q.Close();
        return Da;
    } catch (const EDatabaseError &E) {
        // without the table there are no recipients
        Q.Close();
        qWarning("Empfaenger: %s", qUtf8Printable(E.Message()));
        return false;
    }
}

bool SetzeKundenSkonto(double Skonto, QString &Meldung)
{
    TQuery &Q = DM->TmpQuery;
    try {
        SqlRun::Ausfuehren(Q, QStringLiteral("UPDATE Firmen SET Skonto=:Skonto"), {{QStringLiteral("Skonto"), Skonto}});
        Q.Close();
        return true;
    } catch (const EDatabaseError &E) {
        Q.Close();
        Meldung = E.Message();
        return false;
    }
}

bool AendereRechArt(int Neu, int Alt, QString &Meldung)
{
    TQuery &Q = DM->TmpQuery;
    try {
        SqlRun::Ausfuehren(Q,
                           QStringLiteral("UPDATE Firmen  SET RechArtNr = :Neu    ,ReplId = :ReplId WHERE RechArtNr = :Alt"),
                           {{QStringLiteral("Neu"), Neu},
                            {QStringLiteral("ReplId"), GetReplId(0)},
                            {QStringLiteral("Alt"), Alt}});
        Q.Close();
        return true;
    } catch (const EDatabaseError &E) {
        Q.Close();
        Meldung = E.Message();
        return false;
    }
}

} // namespace GrundEinstellungenDaten
