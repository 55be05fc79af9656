#include "data/exchange/replication/ReplZeile.h"

#include "base/Dialoge.h"
#include "base/Msgdlg.h"
#include "data/exchange/replication/ReplFelder.h"
#include "data/exchange/replication/ReplKoepfe.h"

#include <QLabel>
#include <QListWidget>

const QList<TReplKopf> &ReplKoepfe()
{
    static const QList<TReplKopf> Liste = {
        {"VORGANG", WriteVorgang, ReadVorgang},
        {"ABHOLADR", WriteAbholAdr, ReadAbholAdr},
        {"SCANDAT", WriteScanDat, ReadScanDat},
        {"FIRMEN", WriteFirmen, ReadFirmen},
        {"EMPFAENGER", WriteEmpfaenger, ReadEmpfaenger},
        {"EMPFA", WriteEmpFa, ReadEmpFa},
        {"EIGENESGEBIET", nullptr, ReadEigenesGebiet},
        {"VERSANDB", WriteVersandB, ReadVersandB},
        {"VERSANDS", WriteVersandS, ReadVersandS},
        {"MASTELL", WriteMAStell, ReadMAStell},
        {"MITARBEI", WriteMitArbei, ReadMitArbei},
        {"LIEFERN", WriteLiefern, ReadAuslief},
        {"AUSLIEF", WriteAuslief, ReadAuslief},
        {"ADRESSEN", WriteAdressen, ReadAdressen},
        {"RABATTE", WriteRabatte, ReadRabatte},
        {"PREISE", WritePreise, ReadPreise},
        {"PLZSTAT", WritePLZStat, ReadPLZStat},
        {"PLZSTATA", WritePLZStatA, ReadPLZStatA},
        {"STATION", WriteStation, ReadStation},
        {"KONTAKT", WriteKontakt, ReadKontakt},
        {"RDAT", WriteRDat, ReadRDat},
        {"BRANCHEN", WriteBranchen, ReadBranchen},
        {"SUBDB", WriteSubDB, ReadSubDB},
        {"TABDB", WriteTabDB, ReadTabDB},
        {"SETTING", WriteSetting, ReadSetting},
        {"CLVERSB", WriteCLVersB, ReadCLVersB},
        {"CLVERSS", WriteCLVersS, ReadCLVersS},
        {"BLZ", WriteBLZ, ReadBLZ},
        {"GEFAHREN", WriteGefahren, ReadGefahren},
        {"LANDKENN", WriteLandKenn, ReadLandKenn},
        {"RAHMEN", WriteRahmen, ReadRahmen},
        {"ABHOLEN", WriteAbholen, ReadAbholen},
        {"EAKONTEN", WriteEAKonten, ReadEAKonten},
        {"KBEWEG", WriteKBeweg, ReadKBeweg},
        {"KKONTEN", WriteKKonten, ReadKKonten},
        {"ABHOLZ", WriteAbholZ, ReadAbholZ},
        {"KURIERE", WriteKuriere, ReadKuriere},
        {"SETTINGEXT", WriteSettingExt, ReadSettingExt},
        {"HSPTALON", WriteHspTalon, ReadHspTalon},
        {"PRODUKTE", WriteProdukte, ReadProdukte},
        {"PREISTAB", WritePreisTab, ReadPreisTab},
        {"PAKETINFO", WritePaketInfo, ReadPaketInfo},
        {"VSONDER", WriteVSonder, ReadVSonder},
        {"SONDERLSTG", WriteSonderlstg, ReadSonderlstg},
        {"DELETED", WriteDeleted, ReadDeleted},
    };
    return Liste;
}

const TReplKopf *FindeReplKopf(const QString &Name)
{
    const QString Gross = Name.toUpper();
    for (const TReplKopf &K : ReplKoepfe())
        if (Gross == QLatin1String(K.Name))
            return &K;
    return nullptr;
}

QString WriteReplZeile(const QString &Tabelle, const TDataSet &Q, bool *OhneSchreiber)
{
    if (OhneSchreiber)
        *OhneSchreiber = false;
    const TReplKopf *K = FindeReplKopf(Tabelle);
    if (!K || !K->Schreiber)
        return {};
    QString Zeile;
    try {
        K->Schreiber(Q, Zeile);
    } catch (const EReplOhneZeile &) {
        if (OhneSchreiber)
            *OhneSchreiber = true;
        return {};
    }
    return Zeile;
}

bool ReadReplZeile(int &SubModId, TQuery &Q, QLabel *Label, QListWidget *Meldungen, const QString &Zeile)
{
    QString Rest = Zeile;
    const QString Kopf = NextReplFeldTrim(Rest).toUpper();
    if (Label)
        Label->setText(QStringLiteral("Ziel: ") + Kopf);
    AppProcessMessages();
    const TReplKopf *K = FindeReplKopf(Kopf);
    if (!K)
        return false;
    const bool Auslieferung = Kopf == QLatin1String("LIEFERN") || Kopf == QLatin1String("AUSLIEF");
    try {
        return K->Leser(SubModId, Q, Rest);
    } catch (const EReplOhneZeile &) {
        return false;
    } catch (const std::exception &E) {
        const QString Text = QString::fromUtf8(E.what());
        if (Auslieferung) {
            // counted as a data error, so the file is kept
            if (Meldungen) {
                Meldungen->addItem(QStringLiteral("Fehler bei Auslief: ") + Text);
                Meldungen->setCurrentRow(Meldungen->count() - 1);
            }
            return false;
        }
        ShowMessageBox(Kopf + QStringLiteral(": ") + Text, mtError, mbCancel);
        return false;
    }
}
