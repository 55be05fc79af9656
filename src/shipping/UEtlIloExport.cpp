#include "shipping/UEtlIloExport.h"

#include "base/Msgdlg.h"
#include "data/AllgFunktionen.h"
#include "data/Globals.h"
#include "data/KurierCodes.h"
#include "data/SqlAdapt.h"
#include "data/TDM.h"
#include "platform/db/Dataset.h"
#include "records/Kuriere.h"
#include "records/VorgangRec.h"
#include "shipping/PartnerDbf.h"
#include "shipping/PartnerExport.h"

#include <QCoreApplication>
#include <QLocale>

void SplitStrasseHausNr(const QString &Text, QString &Strasse, QString &HausNr)
{
    int i = 0;
    while (i < Text.size() && !Text[i].isDigit())
        ++i;
    Strasse = Text.left(i).trimmed();
    HausNr = Text.mid(i).trimmed();
}

QString BereinigeOrt(const QString &Ort)
{
    QString t = Ort;
    // positions count from 1: "from position 7 on" is index 6
    int i = t.indexOf(QLatin1Char(' '), 6);
    if (i >= 0)
        t = t.left(i);
    i = t.indexOf(QLatin1Char('/'), 6);
    if (i >= 0)
        t = t.left(i);
    i = t.toUpper().indexOf(QStringLiteral("POSTF"));
    if (i > 5)
        t = t.left(i);
    return t.trimmed();
}

QString LandZweistellig(const QString &Land)
{
    const QString l = Land.trimmed();
    if (l == QLatin1String("D"))
        return QStringLiteral("DE");
    if (l == QLatin1String("A"))
        return QStringLiteral("AT");
    if (l == QLatin1String("B"))
        return QStringLiteral("BE");
    return Land;
}

namespace {

QString Stunde(int h) { return QString::asprintf("%02d:00", h); }

// The row of one order; false with the reason in Fehler.
bool SchreibeSatz(TDbfTabelle &T, int Kurier, const TVorgang &Vorgang, const QString &Kuerzel, QString &Fehler)
{
    TVorgang V = Vorgang;
    const bool Fremd = IstFremdAuftrag(V.SendArtNr, V.FaNr);
    const bool Ilo = Kurier == KurierILO;
    int Code = 0;
    try {
        double Preis = 0.0;
        if (DM->GetPartnerPlzPreis(Kurier, V.LiefLand, V.LiefPlz, Preis))
            Code = GetKurierProduktCode(Kurier, V.SendArtNr, V.Gewicht, V.LiefZeitBis, Preis, V.LiefDatAv.date(),
                                        V.LiefLand, V.Anzahl, DM->Get_Zone(V.LiefLand, V.LiefPlz), V.LaengeCM,
                                        V.HoeheCM, V.BreiteCM)
                       .toInt();
    } catch (const EDatabaseError &e) {
        ShowMessageBox(QString::fromUtf8("Probleme beim Lesen der PLZ-Tabelle:\r\n") + e.Message(), mtError, mbCancel);
        Code = 0;
    }
    const QString KurzNr = RightStrTrim(V.AuftrNr, 8);
    const QString Beleg = GetKurierAuftrNr(Kurier, 0, V.AuftrNr);
    QString VStrasse, VHausNr, NStrasse, NHausNr;
    SplitStrasseHausNr(Fremd ? V.Adresse : SettingStrasse, VStrasse, VHausNr);
    SplitStrasseHausNr(V.LiefAdr, NStrasse, NHausNr);
    const bool Einzeln = V.Anzahl == 1;

    QList<QPair<QString, QVariant>> W{
        {"K_RefNr", ZiffernToInt(KurzNr.right(7))},
        {"K_TransSt", 200},
        {"V_Abhol", 0},
        {"V_Kuerzel", Kuerzel},
        {"V_Preis", 0.0},
        {"V_Name", Fremd ? V.AbholName : SettingName},
    };
    if (Fremd)
        W.append({"V_Zusatz", V.Ansprech});
    W << QPair<QString, QVariant>{"V_Strasse", VStrasse} << QPair<QString, QVariant>{"V_HausNr", VHausNr}
      << QPair<QString, QVariant>{"V_Land", Fremd ? LandZweistellig(V.Land) : QStringLiteral("DE")}
      << QPair<QString, QVariant>{"V_PLZ", Fremd ? V.PLZ : SettingPlz}
      << QPair<QString, QVariant>{"V_Ort", BereinigeOrt(Fremd ? V.Ort : SettingOrt)}
      << QPair<QString, QVariant>{"V_Telefon", Fremd ? V.AbholTel : SettingTel}
      << QPair<QString, QVariant>{"V_Datum", (Fremd ? V.DatumAv : V.AuftrDat).date()};
    if (Fremd)
        W << QPair<QString, QVariant>{"V_Von", Stunde(V.ZeitVon)} << QPair<QString, QVariant>{"V_Bis", Stunde(V.ZeitBis)};
    W << QPair<QString, QVariant>{"N_Liefer", 0} << QPair<QString, QVariant>{"N_Kuerzel", V.TxLiefStation}
      << QPair<QString, QVariant>{"N_Preis", 0.0} << QPair<QString, QVariant>{"N_Name", V.LiefName}
      << QPair<QString, QVariant>{"N_Zusatz", V.LiefAnsprech} << QPair<QString, QVariant>{"N_Strasse", NStrasse}
      << QPair<QString, QVariant>{"N_HausNr", NHausNr}
      << QPair<QString, QVariant>{"N_Land", LandZweistellig(V.LiefLand)}
      << QPair<QString, QVariant>{"N_PLZ", V.LiefPlz} << QPair<QString, QVariant>{"N_Ort", BereinigeOrt(V.LiefOrt)}
      << QPair<QString, QVariant>{"N_Telefon", V.LiefTel}
      << QPair<QString, QVariant>{"N_Datum", V.LiefDatAv.date()} << QPair<QString, QVariant>{"K_SendTyp", Code};
    if (Ilo && OptLieferzeitVon)
        W << QPair<QString, QVariant>{"N_Von", Stunde(V.LiefZeitVon)};
    W << QPair<QString, QVariant>{"N_Bis", Stunde(V.LiefZeitBis)}
      << QPair<QString, QVariant>{"BelegLand", Beleg.mid(0, 3)} << QPair<QString, QVariant>{"BelegStat", Beleg.mid(3, 3)}
      << QPair<QString, QVariant>{"BelegNr", Beleg.mid(6)}
      << QPair<QString, QVariant>{"Gewicht", qMax(V.Gewicht, V.VolGew)}
      << QPair<QString, QVariant>{"Collies", V.Anzahl}
      << QPair<QString, QVariant>{"Laenge", Einzeln ? V.LaengeCM : 0}
      << QPair<QString, QVariant>{"Breite", Einzeln ? V.BreiteCM : 0}
      << QPair<QString, QVariant>{"Hoehe", Einzeln ? V.HoeheCM : 0} << QPair<QString, QVariant>{"Austausch", 0};
    if (!V.LiefAnweisung.trimmed().isEmpty())
        W << QPair<QString, QVariant>{"Memo", PartnerText(V.LiefAnweisung)};
    else if (V.Sonderleistung & 2048)
        W << QPair<QString, QVariant>{"Memo", QStringLiteral("Nachnahme: ") +
                                                  QLocale(QLocale::German).toString(V.NNPreis, 'f', 2) +
                                                  QStringLiteral(" EUR")};
    W << QPair<QString, QVariant>{"JobNr", KurzNr}
      << QPair<QString, QVariant>{"Dokumente", V.LiefLand.trimmed() == QLatin1String("CH") ? 2 : 0}
      << QPair<QString, QVariant>{"NN_Betrag", V.NNPreis} << QPair<QString, QVariant>{"V_Wert", V.WWPreis};

    const int Satz = T.Anhaengen();
    if (Satz < 0) {
        Fehler = T.Fehler();
        return false;
    }
    for (const auto &[Feld, Wert] : W) {
        const QVariant v = Wert.typeId() == QMetaType::QString ? QVariant(PartnerText(Wert.toString())) : Wert;
        if (!T.Setze(Satz, Feld, v)) {
            Fehler = T.Fehler();
            return false;
        }
    }
    return true;
}

} // namespace

bool ExportEtlIlo(TPartnerLauf &L, TQuery &Q, int Kurier)
{
    const QString Netz = Kurier == KurierILO ? QStringLiteral("ILO") : QStringLiteral("ETL");
    TPartnerDbf Tabelle(Kurier == KurierILO ? ToServerILO : ToServerETL, QStringLiteral("toptrans"));
    if (!Tabelle.BeginneMitVorlage()) {
        ShowMessageBox(QString::fromUtf8("Probleme mit der Schnittstellendatei für ") + Netz + ":\r\n" +
                           Tabelle.Fehler(),
                       mtError, mbCancel);
        return false;
    }
    const QString Kuerzel = DM->GetSettingExtWert(Kurier, 1);
    for (Q.First(); !Q.Eof() && L.Weiter(); Q.Next()) {
        L.Zaehle(Q.FieldByName("Anzahl").AsInteger());
        QCoreApplication::processEvents();
        TVorgang V;
        if (!DM->GetTVorgang(Q, V)) {
            Tabelle.Leere();
            return false;
        }
        QString Fehler;
        if (!SchreibeSatz(Tabelle.Tabelle(), Kurier, V, Kuerzel, Fehler)) {
            ShowMessageBox(QString::fromUtf8("Probleme beim Schreiben der Schnittstellendatei für ") + Netz +
                               ":\r\n" + Fehler,
                           mtError, mbCancel);
            Tabelle.Leere();
            return false;
        }
        L.Schritte();
    }
    if (!L.Weiter()) {
        Tabelle.Leere();
        return false;
    }
    if (!Tabelle.Uebernimm()) {
        ShowMessageBox(QString::fromUtf8("Probleme beim Schreiben der Schnittstellendatei für ") + Netz + ":\r\n" +
                           Tabelle.Fehler(),
                       mtError, mbCancel);
        Tabelle.Leere();
        return false;
    }
    return true;
}
