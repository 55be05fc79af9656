#pragma once
// The partner carriers' tables and windows on a fresh station database: a
// station 7, the carriers the windows offer, an import folder in the test's
// temp folder, and the hand-written partner files of tests/data/shipping/partner.

#include "TestDb.h"

#include "base/Msgdlg.h"
#include "base/NV_Datum.h"
#include "data/Globals.h"
#include "data/SqlRun.h"
#include "data/exchange/ReplStempel.h"
#include "platform/dialogs/DialogSeam.h"
#include "records/Kuriere.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <functional>

class PartnerTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        for (const QString &S : SchemaStatements({"HspPLZ", "EtlPLZ", "IloPLZ", "NCLPLZ", "KepPLZ", "TransPLZ",
                                                  "StationExt", "SettingExt", "DeKuPool", "DeKuRouting", "PLZStat",
                                                  "ScanDat", "Vorgang", "Deleted", "Kuriere", "RasDB"}))
            Exec(S);
        Alt.Station = EigeneStatNr;
        Alt.FromServer = FromServerDir;
        EigeneStatNr = 7;
        InitKurierGlobals();
        KurierListe = {{1, "Wendrel Nachtexpress", "WXN", 7, 0x800000, true},
                       {4, "ETL Express", "ETL", 0, 0x00FFFF, false},
                       {8, "NCL", "NCL", 0, 0x00FF00, false},
                       {256, "Der Kurier", "DeKu", 0, 0xFF0000, true}};
        KurierAnzahl = KurierListe.size();
        KurierMaske = 1 | 4 | 8 | 256;
        ResetReplStation();
        Ordner = Db->TempPath() + "/Eingang/";
        QDir().mkpath(Ordner);
        FromServerDir = Ordner;
        DialogSeam::ClearShown();
    }
    void TearDown() override
    {
        EigeneStatNr = Alt.Station;
        FromServerDir = Alt.FromServer;
        InitKurierGlobals();
        DbTest::TearDown();
    }
    QString Lege(const QString &Name, const QString &Ziel = {}, const QString &ZielOrdner = {})
    {
        const QString Pfad = (ZielOrdner.isEmpty() ? Ordner : ZielOrdner) + (Ziel.isEmpty() ? Name : Ziel);
        QDir().mkpath(QFileInfo(Pfad).absolutePath());
        QFile::remove(Pfad);
        EXPECT_TRUE(QFile::copy(QStringLiteral(TRAMBEL_PARTNER_DIR "/") + Name, Pfad)) << Name.toStdString();
        QFile::setPermissions(Pfad, QFile::ReadOwner | QFile::WriteOwner);
        return Pfad;
    }
    // Answers the window of class T with Aktion, every message box with the
    // next of Antworten (the last one repeats; OK when none is given).
    template <class T>
    void Fenster(std::function<int(T *)> Aktion, QList<int> Antworten = {int(mrOk)})
    {
        DialogSeam::SetScript([=](QDialog *Dlg, DialogSeam::DialogRecord &) mutable {
            if (auto *F = qobject_cast<T *>(Dlg)) {
                F->show();
                QApplication::processEvents();
                Foto(F);
                return Aktion(F);
            }
            return Antworten.size() > 1 ? Antworten.takeFirst() : Antworten.first();
        });
    }
    // A look at the window: TRAMBEL_BILDSCHIRMFOTOS names a folder (run under Xvfb).
    static void Foto(QWidget *W, const QString &Zusatz = {})
    {
        const QString Fotos = qEnvironmentVariable("TRAMBEL_BILDSCHIRMFOTOS");
        if (!Fotos.isEmpty())
            W->grab().save(Fotos + "/" + W->metaObject()->className() + Zusatz + ".png");
    }
    QStringList Meldungen() const
    {
        QStringList T;
        for (const auto &R : DialogSeam::Shown())
            if (R.kind == "MessageBox" || R.kind.endsWith("Box"))
                T << R.text;
        return T;
    }
    int Anzahl(const QString &Sql, const QVariantMap &W = {}) { return Scalar(Sql, W).toInt(); }
    QString Ordner;
    struct {
        int Station = 0;
        QString FromServer;
    } Alt;
};
