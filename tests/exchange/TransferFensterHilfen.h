#pragma once
// A station settings file and the transfer window on it, offscreen; a dial-up
// component whose connection the test decides.

#include "SettingsFixture.h"
#include "TestHilfen.h"
#include "data/Globals.h"
#include "data/IniSettings.h"
#include "data/LokaleIni.h"
#include "exchange/hub/TransferServer.h"
#include "exchange/hub/uDatentransfer.h"
#include "platform/ras/Ras.h"

#include <memory>

class TTestRas : public TRasKomponente {
public:
    QStringList Buch{"Zentrale"};
    bool Erreichbar = true;
    bool FVerbunden = false;
    int Waehlversuche = 0;
    QString Wahlfehler;
    QStringList Telefonbuch() const override { return Buch; }
    void Waehlen() override
    {
        ++Waehlversuche;
        if (!Wahlfehler.isEmpty())
            throw ERasFehler(Wahlfehler);
        FVerbunden = Erreichbar;
    }
    bool Verbunden() const override { return FVerbunden; }
    void Auflegen() override { FVerbunden = false; }
};

class TransferFensterTest : public SettingsTest {
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        AktMaStatus = 5;
    }
    void TearDown() override
    {
        Fenster.reset();
        SettingsTest::TearDown();
    }
    QString ini() const { return wendrel() + "Trambel.ini"; }
    // Writes the settings file, reads it and opens the window.
    void Starte(const QStringList &Zeilen)
    {
        schreibe(ini(), Zeilen);
        InitLokalIniDatei();
        InitDirectories(pfad("prog"));
        ASSERT_TRUE(ReadIniSettings());
        SetHubOrdnerEcht();
        SetTransferServerWerte();
        Fenster = std::make_unique<TFDatentransfer>();
        auto R = std::make_unique<TTestRas>();
        Ras = R.get();
        Fenster->SetRasKomponente(std::move(R));
    }
    // The messages shown so far, one text each.
    static QStringList Meldungen()
    {
        QStringList L;
        for (const auto &R : DialogSeam::Shown())
            L << R.text;
        return L;
    }
    std::unique_ptr<TFDatentransfer> Fenster;
    TTestRas *Ras = nullptr;
};
