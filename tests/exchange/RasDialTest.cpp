// Dial-and-run through a fake dial-up component: entry lookup, the questions
// and the number of dials, the job, and the system backend of [RAS].

#include "TestHilfen.h"
#include "base/Msgdlg.h"
#include "exchange/channels/RasDial.h"
#include "platform/dialogs/DialogSeam.h"
#include "platform/ras/Ras.h"

#include <gtest/gtest.h>

namespace {

class TFakeRas : public TRasKomponente {
public:
    QStringList Buch{"HUB-EINWAHL"};
    int Waehlversuche = 0;
    int VerbundenAb = 0; // the dial that brings the line up (0: none)
    QString Wahlfehler;  // raised by every dial when set
    bool FVerbunden = false;
    int Aufgelegt = 0;
    QStringList Telefonbuch() const override { return Buch; }
    void Waehlen() override
    {
        ++Waehlversuche;
        if (!Wahlfehler.isEmpty())
            throw ERasFehler(Wahlfehler);
        FVerbunden = VerbundenAb > 0 && Waehlversuche >= VerbundenAb;
        if (FVerbunden)
            Melde("Verbunden");
    }
    bool Verbunden() const override { return FVerbunden; }
    void Auflegen() override
    {
        ++Aufgelegt;
        FVerbunden = false;
    }
    const QString &Passwort() const { return FPasswort; }
};

class RasDial : public ::testing::Test {
protected:
    void SetUp() override
    {
        DialogSeam::ClearShown();
        K.Ras = &Ras;
        K.Protokoll = [this](const QString &T) { Log << T; };
        K.Status = [this](const QString &T) { Status << T; };
        K.Warte = [this](int Ms) { Gewartet += Ms; };
    }
    void TearDown() override { DialogSeam::SetScript(nullptr); }
    int Fragen() const
    {
        int N = 0;
        for (const auto &R : DialogSeam::Shown())
            if (R.text.startsWith("Kein Verbindung !"))
                ++N;
        return N;
    }
    bool Laufe(const QString &Eintrag, const QString &Kennwort = "geheim")
    {
        return RasDialAndRun(K, "Hub", Eintrag, Kennwort, [this] {
            ++Jobs;
            return JobOk;
        });
    }
    TFakeRas Ras;
    TRasKontext K;
    QStringList Log, Status;
    int Gewartet = 0;
    int Jobs = 0;
    bool JobOk = true;
};

} // namespace

TEST_F(RasDial, EintragOhneRuecksichtAufSchreibungUndJobWaehrendDerVerbindung)
{
    Ras.VerbundenAb = 1;
    EXPECT_TRUE(Laufe("hub-einwahl"));
    EXPECT_EQ(Ras.Eintrag(), "hub-einwahl"); // handed on unchanged
    EXPECT_EQ(Ras.Passwort(), "geheim");
    EXPECT_EQ(Jobs, 1);
    EXPECT_EQ(Ras.Aufgelegt, 1);
    EXPECT_EQ(Status, QStringList({"Aufbau RAS-Verbindung...", "Wähle..."}));
    EXPECT_EQ(Log, QStringList({"RAS: Verbunden", "Ras-Verbindung hergestellt !", "RAS: Verbindung wurde beendet !"}));
    EXPECT_EQ(Fragen(), 0);
}

TEST_F(RasDial, UnbekannterEintragWaehltNicht)
{
    EXPECT_FALSE(Laufe("andere"));
    EXPECT_EQ(Ras.Waehlversuche, 0);
    EXPECT_EQ(Jobs, 0);
    EXPECT_EQ(Log, QStringList({"Der RAS-Eintrag ANDERE wurde nicht gefunden !", "RAS-Fehler : Transfer abgebrochen !"}));
}

TEST_F(RasDial, NeinNachDemErstenVersuchBeendetAlles)
{
    DialogSeam::AnswerWith({mrNo});
    EXPECT_FALSE(Laufe("HUB-EINWAHL"));
    EXPECT_EQ(Ras.Waehlversuche, 1);
    EXPECT_EQ(Fragen(), 1);
    EXPECT_EQ(Gewartet, 0);
    EXPECT_EQ(Log.last(), "RAS-Fehler : RAS: Keine Verbindung zu Hub !");
}

TEST_F(RasDial, ImmerJaGibtFuenfzigFragen)
{
    DialogSeam::AnswerWith({mrYes});
    EXPECT_FALSE(Laufe("HUB-EINWAHL"));
    EXPECT_EQ(Ras.Waehlversuche, 50);
    EXPECT_EQ(Fragen(), 50);
    EXPECT_EQ(Gewartet, 50 * 5000);
    EXPECT_EQ(Log.count("Keine Verbindung. Wähle in 5 Sekunden nochmal..."), 50);
    EXPECT_EQ(Log.last(), "RAS-Fehler : RAS: Keine Verbindung zu Hub !");
    EXPECT_EQ(Jobs, 0);
}

TEST_F(RasDial, VerbindungNachDemDrittenVersuchUndFehlschlagenderJob)
{
    DialogSeam::AnswerWith({mrYes});
    Ras.VerbundenAb = 3;
    EXPECT_TRUE(Laufe("HUB-EINWAHL"));
    EXPECT_EQ(Ras.Waehlversuche, 3);
    EXPECT_EQ(Fragen(), 2);

    // a job that fails makes its series fail: up to five series, five jobs
    Ras.Waehlversuche = 0;
    Ras.VerbundenAb = 1;
    JobOk = false;
    Jobs = 0;
    EXPECT_FALSE(Laufe("HUB-EINWAHL"));
    EXPECT_EQ(Jobs, 5);
    EXPECT_EQ(Ras.Aufgelegt, 1 + 5);
    EXPECT_EQ(Log.last(), "RAS-Fehler : Transfer abgebrochen !");
}

TEST_F(RasDial, WahlfehlerUndKennwortJeFenster)
{
    DialogSeam::AnswerWith({mrCancel, mrNo});
    Ras.Wahlfehler = "Leitung besetzt";
    Ras.SetPasswort("alt");
    EXPECT_FALSE(Laufe("HUB-EINWAHL", ""));
    EXPECT_EQ(Ras.Passwort(), "alt"); // an empty password is not set
    ASSERT_GE(DialogSeam::Shown().size(), 1);
    EXPECT_EQ(DialogSeam::Shown()[0].text, "Fehler bei der RAS-Einwahl:\nLeitung besetzt");
    EXPECT_EQ(DialogSeam::Shown()[0].dlgType, int(mtError));

    DialogSeam::ClearShown();
    DialogSeam::AnswerWith({mrCancel, mrNo});
    K.Variante = rvRasMan;
    Status.clear();
    EXPECT_FALSE(Laufe("HUB-EINWAHL", ""));
    EXPECT_EQ(Ras.Passwort(), ""); // always set
    EXPECT_EQ(DialogSeam::Shown()[0].text, "Leitung besetzt");
    EXPECT_TRUE(Status.isEmpty());
}

TEST(SystemRas, VerbindungVorhandenOderLeeresTelefonbuch)
{
    QStringList Log;
    TRasKontext K;
    K.Protokoll = [&](const QString &T) { Log << T; };
    K.Warte = [](int) {};
    TSystemRas Da(true, {"Zentrale"});
    K.Ras = &Da;
    int Jobs = 0;
    EXPECT_TRUE(RasDialAndRun(K, "Hub", "zentrale", "", [&] { return ++Jobs > 0; }));
    EXPECT_EQ(Jobs, 1);

    TSystemRas Weg(false, {"Zentrale"});
    K.Ras = &Weg;
    Log.clear();
    EXPECT_FALSE(RasDialAndRun(K, "Hub", "Zentrale", "", [&] { return ++Jobs > 0; }));
    EXPECT_EQ(Jobs, 1);
    EXPECT_EQ(Log.first(), "Der RAS-Eintrag ZENTRALE wurde nicht gefunden !");
    // dialled straight away (the transfer window), the same text
    Weg.SetEintrag("Zentrale");
    try {
        Weg.Waehlen();
        ADD_FAILURE() << "no error";
    } catch (const ERasFehler &E) {
        EXPECT_EQ(E.Text(), "Der RAS-Eintrag ZENTRALE wurde nicht gefunden !");
    }
    EXPECT_FALSE(Weg.Verbunden());
}
