#include "shipping/UHspExport.h"

#include "base/Msgdlg.h"
#include "base/NV_Round.h"
#include "data/AllgFunktionen.h"
#include "data/Globals.h"
#include "data/KurierCodes.h"
#include "data/TDM.h"
#include "platform/db/Dataset.h"
#include "platform/text/Codepage.h"
#include "records/Kuriere.h"
#include "records/VorgangRec.h"
#include "shipping/ExportDatei.h"
#include "shipping/PartnerExport.h"

#include <QDir>
#include <QFile>

namespace {

// A text field of the file: line breaks become blanks and ";" a ",", so
// that the value can split neither its line nor its record.
QString Feld(const QString &Text) { return ReplaceSemikolon(PartnerText(Text)); }

QString Datum(const QDateTime &D) { return D.isValid() ? D.toString(QStringLiteral("dd.MM.yyyy")) : QString(); }

} // namespace

QString HspNum(const QString &Text, int Breite)
{
    const QString t = Feld(Text).trimmed();
    return t.size() >= Breite ? t.left(Breite) : t.rightJustified(Breite, QLatin1Char('0'));
}

QString HspAlpha(const QString &Text, int Breite)
{
    QString t = Feld(Text).toUpper();
    t.replace(QString::fromUtf8("Ä"), QStringLiteral("AE"));
    t.replace(QString::fromUtf8("Ö"), QStringLiteral("OE"));
    t.replace(QString::fromUtf8("Ü"), QStringLiteral("UE"));
    t.replace(QString::fromUtf8("ß"), QStringLiteral("SS"));
    return t.leftJustified(Breite, QLatin1Char(' '), true);
}

QString HspDateiName(const QDate &BisDatum, const QString &Erweiterung)
{
    QString Ext;
    for (QChar c : Erweiterung)
        if (c.isLetterOrNumber() && c.unicode() < 128)
            Ext += c;
    const QString Name = BisDatum.toString(QStringLiteral("yyyyMMdd"));
    return Ext.isEmpty() ? Name : Name + QLatin1Char('.') + Ext;
}

bool ExportHsp(TPartnerLauf &L, TQuery &Q)
{
    const QString KundenNr = DM->GetKurierKundenNr(KurierHsp);
    const int EigeneNr = GetKurierEigeneNr(KurierHsp);
    QStringList Werte;
    QString Erweiterung;
    try {
        if (DM->LeseSettingExt(KurierHsp, Werte))
            Erweiterung = Werte.value(11);
    } catch (const EDatabaseError &e) {
        ShowMessageBox(QString::fromUtf8("Fehler beim Versenden der eMail an Hestrup:\r\n") + e.Message(), mtError,
                       mbOK);
    }
    QString AbsenderPlz = Werte.value(12).trimmed();
    if (AbsenderPlz.isEmpty())
        AbsenderPlz = SettingPlz;
    QDir().mkpath(ToServerHestrup);
    const QString Datei = QDir(ToServerHestrup).filePath(HspDateiName(L.BisDatum, Erweiterung));

    TNeueExportDatei F(Datei);
    int Fehlercode = 0;
    if (!F.Oeffne(Fehlercode)) {
        ShowMessageBox(QString::fromUtf8("Kann die Exportdatei ") + Datei + QString::fromUtf8(" nicht erstellen !"),
                       mtError, mbOK);
        return false;
    }
    int ZeilenNr = 0;
    for (Q.First(); !Q.Eof(); Q.Next()) {
        const auto S = [&Q](const char *n) { return Q.FieldByName(n).AsString(); };
        const int Anzahl = Q.FieldByName("Anzahl").AsInteger();
        L.Zaehle(Anzahl);
        const QString AuftrNr = S("AuftrNr");
        const QString KurzNr = RightStrTrim(AuftrNr, 8);
        const QString HspNr = GetKurierAuftrNr(KurierHsp, EigeneNr, KurzNr);
        PackStueckArray Pakete;
        DM->GetTalons(Pakete, KurierHsp, AuftrNr, HspNr, S("LiefLand"), S("LiefPlz"), Anzahl,
                      Q.FieldByName("Gewicht").AsFloat());
        for (int k = 1; k <= Anzahl && k <= Pakete.size(); ++k) {
            const PackStueckRec &P = Pakete[k - 1];
            const QStringList Felder{
                HspNum(P.Text.left(11), 11),
                HspNum(HspNr.left(11), 20),
                HspNum(QString(), 11),
                HspNum(KundenNr, 11),
                HspNum(QString(), 4),
                HspAlpha(EigenerStatName, 50),
                HspAlpha(QString(), 50),
                HspAlpha(SettingStrasse, 50),
                HspAlpha(QStringLiteral("D"), 3),
                HspAlpha(AbsenderPlz, 8),
                HspAlpha(SettingOrt, 50),
                HspAlpha(QString(), 30),
                HspAlpha(S("LiefName"), 50),
                HspAlpha(S("LiefAnsprech"), 50),
                HspAlpha(S("LiefAdr"), 50),
                HspAlpha(S("LiefLand"), 3),
                HspAlpha(S("LiefPLZ"), 8),
                HspAlpha(S("LiefOrt"), 50),
                HspAlpha(S("LiefTel"), 30),
                Datum(Q.FieldByName("AuftrDat").AsDateTime()),
                QStringLiteral("18:00:00"),
                QStringLiteral("20:00:00"),
                HspAlpha(QString(), 15),
                Datum(Q.FieldByName("LiefDatAv").AsDateTime()),
                QStringLiteral("07:00:00"),
                QString::asprintf("%02d", Q.FieldByName("LiefZeitBis").AsInteger()) + QStringLiteral(":00:00"),
                QString::asprintf("%04d", Anzahl),
                QString::asprintf("%04d", k),
                HspAlpha(QString(), 20),
                QString::asprintf("%07lld", qint64(RoundDezimal(P.Gewicht * 100, 0))),
                QStringLiteral("0000"),
                QStringLiteral("0000"),
                QStringLiteral("0000"),
                HspAlpha(QString(), 30),
                HspNum(QString(), 14),
                HspAlpha(QString(), 3),
                HspAlpha(QString(), 40),
                HspAlpha(S("LiefAnweisung"), 40),
                HspAlpha(QString(), 20),
                HspAlpha(QString(), 30),
                HspAlpha(QString(), 30),
            };
            const QByteArray Zeile = ToCp1252(Felder.join(QLatin1Char(';')) + QLatin1Char(';')) + "\r\n";
            if ((L.ZeilenPruefung && !L.ZeilenPruefung(++ZeilenNr)) || !F.Schreibe(Zeile, Fehlercode)) {
                ShowMessageBox(QString::fromUtf8("Kann die Exportdatei ") + Datei +
                                   QString::fromUtf8(" nicht erstellen !"),
                               mtError, mbOK);
                F.Verwirf();
                return false;
            }
        }
        L.Schritte();
    }
    if (!F.Uebernimm(Fehlercode)) {
        ShowMessageBox(QString::fromUtf8("Kann die Exportdatei ") + Datei + QString::fromUtf8(" nicht erstellen !"),
                       mtError, mbOK);
        return false;
    }

    // the mail
    bool Gesendet = false;
    try {
        if (!DM->LeseSettingExt(KurierHsp, Werte))
            throw EDatabaseError(QStringLiteral("Kein passender Eintrag in SettingExt !"));
        if (!PartnerDienste.SendMail)
            throw EDatabaseError(QString::fromUtf8("Der Mailversand ist nicht verfügbar."));
        const auto W = [&Werte](int n) { return Werte.value(n - 1); };
        Gesendet = PartnerDienste.SendMail(W(7), W(8), W(9), W(10), W(4), W(5), W(3), QStringLiteral("Hestrup"), W(11), true, QString(),
                                           W(6), Datei, {});
    } catch (const EDatabaseError &e) {
        ShowMessageBox(QString::fromUtf8("Fehler beim Versenden der eMail an Hestrup:\r\n") + e.Message(), mtError,
                       mbOK);
        return false;
    }
    if (!Gesendet) {
        ShowMessageBox(QString::fromUtf8("Die eMail konnte nicht gesendet werden !\r\nBitte prüfen Sie die "
                                         "Konfiguration !!"),
                       mtError, mbOK);
        return false;
    }
    QFile::remove(Datei);
    return true;
}
