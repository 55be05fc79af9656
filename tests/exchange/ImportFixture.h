#pragma once
// The order store's and the delivery list's tables (LiefernFixture.h) with the
// settings of the hub imports: the inbound folder in the test's temp folder,
// the own station 7, the VAT rate, and the dialog answers a test decides.

#include "../data/orders/LiefernFixture.h"

#include "data/SettingsTabelle.h"
#include "exchange/channels/NVIndyHttpForm.h"
#include "platform/dialogs/DialogSeam.h"
#include "platform/text/Codepage.h"

#include <QDir>
#include <QFile>
#include <functional>

class ImportTest : public LiefernTest {
protected:
    void SetUp() override
    {
        LiefernTest::SetUp();
        for (const QString &b : SchemaStatements({"Touren", "Updates"}))
            Exec(b);
        AltFromServerDir = FromServerDir;
        FromServerDir = Db->TempPath() + "/FrServer/";
        QDir().mkpath(FromServerDir);
        SettingMWST = 19;
        SettingName = QString::fromUtf8("Kurierdienst Müller; Söhne");
        OptPickupanzeige = true;
        OptImportArchiv = false;
        Skript();
    }
    void TearDown() override
    {
        DialogSeam::SetScript(nullptr);
        FromServerDir = AltFromServerDir;
        OptImportArchiv = false;
        LiefernTest::TearDown();
    }
    // Every dialog recorded; the HTTP window runs its request; the others get
    // Antwort (when set) or their first button: OK, Yes.
    void Skript()
    {
        DialogSeam::ClearShown();
        DialogSeam::SetScript([this](QDialog *Dlg, DialogSeam::DialogRecord &R) {
            if (R.kind == "TFIndyHttpForm")
                return static_cast<TFIndyHttpForm *>(Dlg)->Timer1Timer();
            if (Antwort)
                return Antwort(Dlg, R);
            return R.buttons.value(0).contains("Ja") ? 6 : 1;
        });
    }
    static QStringList Meldungen()
    {
        QStringList L;
        for (const auto &R : DialogSeam::Shown())
            L << R.text;
        return L;
    }
    static void Schreibe(const QString &Pfad, const QByteArray &Inhalt)
    {
        QDir().mkpath(QFileInfo(Pfad).absolutePath());
        QFile F(Pfad);
        ASSERT_TRUE(F.open(QIODevice::WriteOnly));
        F.write(Inhalt);
    }
    static QByteArray Lies(const QString &Pfad)
    {
        QFile F(Pfad);
        return F.open(QIODevice::ReadOnly) ? F.readAll() : QByteArray();
    }
    int Zahl(const QString &Sql, const QVariantMap &P = {}) { return Scalar(Sql, P).toInt(); }

    std::function<int(QDialog *, DialogSeam::DialogRecord &)> Antwort;
    QString AltFromServerDir;
};
