#pragma once
// The partner tables of a station 7 on a fresh database, an import folder in
// the test's temp folder and the hand-written partner files of
// tests/data/shipping/partner (one per kind, in the partners' code pages).

#include "TestDb.h"

#include "base/NV_Datum.h"
#include "data/Globals.h"
#include "data/SqlRun.h"
#include "data/exchange/ReplStempel.h"
#include "data/shipping/KurierImport.h"
#include "platform/dialogs/DialogSeam.h"
#include "records/Kuriere.h"

#include <QDir>
#include <QFile>

class KurierImportTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        for (const QString &S : SchemaStatements({"HspPLZ", "EtlPLZ", "IloPLZ", "NCLPLZ", "KepPLZ", "TransPLZ",
                                                  "StationExt", "SettingExt", "ScanDat", "ScanBemerkung", "Vorgang",
                                                  "Deleted"}))
            Exec(S);
        AltStation = EigeneStatNr;
        EigeneStatNr = 7;
        InitKurierGlobals();
        ResetReplStation();
        Ordner = Db->TempPath() + "/Eingang/";
        QDir().mkpath(Ordner);
        DialogSeam::ClearShown();
        // the NCL files carry the prefix of NCL setting 3
        Zeile("SettingExt", {{"KurierID", 8}, {"AnzahlFelder", 3}, {"FeldWert03", "NV"}});
    }
    void TearDown() override
    {
        EigeneStatNr = AltStation;
        InitKurierGlobals();
        DbTest::TearDown();
    }
    // Copies the partner file Name into the import folder (as Ziel).
    QString Lege(const QString &Name, const QString &Ziel = {})
    {
        const QString Pfad = Ordner + (Ziel.isEmpty() ? Name : Ziel);
        QFile::remove(Pfad);
        EXPECT_TRUE(QFile::copy(QStringLiteral(TRAMBEL_PARTNER_DIR "/") + Name, Pfad)) << Name.toStdString();
        QFile::setPermissions(Pfad, QFile::ReadOwner | QFile::WriteOwner);
        return Pfad;
    }
    // The rows of a query, the columns of each joined by "|" (numbers as the
    // database gives them, date-times as "hh:mm").
    QStringList Zeilen(const QString &Sql, const QVariantMap &W = {})
    {
        QStringList Ergebnis;
        TQuery &Q = Dm->TmpQuery;
        SqlRun::Oeffne(Q, Sql, W);
        for (; !Q.Eof(); Q.Next()) {
            QStringList Teile;
            for (int i = 0; i < Q.FieldCount(); ++i) {
                const QVariant V = Q.Fields(i).Value();
                if (V.typeId() == QMetaType::QDateTime)
                    Teile << V.toDateTime().toString("yyyy-MM-dd hh:mm");
                else if (V.typeId() == QMetaType::Double || V.typeId() == QMetaType::Float)
                    Teile << QString::number(V.toDouble());
                else
                    Teile << V.toString();
            }
            Ergebnis << Teile.join('|');
        }
        Q.Close();
        return Ergebnis;
    }
    int Anzahl(const QString &Sql, const QVariantMap &W = {}) { return Scalar(Sql, W).toInt(); }
    // The texts of the message boxes shown.
    QStringList Meldungen() const
    {
        QStringList T;
        for (const auto &R : DialogSeam::Shown())
            if (R.kind != "TMsgForm")
                T << R.text;
        return T;
    }
    void Station(int Kurier, const QString &Nr, const QString &Name)
    {
        Zeile("StationExt", {{"KurierId", Kurier}, {"StatNr", Nr}, {"StatName", Name}});
    }
    QString Ordner;
    int AltStation = 0;
};
