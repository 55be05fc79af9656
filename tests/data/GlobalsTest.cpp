/*
 * Checks functions whose results depend on global variables: station switches, the id list, form
 * scaling, data folders, insurance and regional tariffs, and the session log. Tests set the
 * globals first, call the function and then compare the result, the files or the recorded dialogs.
 * Those that need files build on SettingsTest and its path and text helpers. The tariff tests go
 * through an ini file into global lists, which the calculations then read, so loading must come
 * before calculating.
 */
#include "SettingsFixture.h"

#include "base/Msgdlg.h"
#include "data/Funktionen.h"
#include "data/Globals.h"
#include "data/LokaleIni.h"
#include "data/Regionaltarif.h"
#include "platform/ini/IniFile.h"
#include "records/KdModAbsender.h"

#include <QLabel>
#include <QFileInfo>
#include <cmath>

TEST(Globals, AuftragsnummernUndBitListe)
{
    // An order number has twelve digits: four for the station and eight for the running number.
    // One digit fewer or a letter in the station part gives -1.
    EXPECT_EQ(StationOfOrderNumber("000712345678"), 7);
    EXPECT_EQ(StationOfOrderNumber("00071234567"), -1);
    EXPECT_EQ(StationOfOrderNumber("AB0712345678"), -1);
    // GetAuftrNrLaufNr is less strict about length: it returns whatever follows the first four
    // characters, and nothing if the text is too short.
    EXPECT_EQ(GetAuftrNrLaufNr("7"), "");
    EXPECT_EQ(GetAuftrNrLaufNr("000712345678"), "12345678");
    EXPECT_EQ(GetAuftrNrLaufNr("00071234"), "1234");
    EXPECT_EQ(FmtBitListe(0), " () ");
    // Lists the numbers from 1 to 63 that share at least one bit with the argument. For 6, the
    // bits 2 and 4, that includes 2 to 7 but not 8 and 9; the pattern repeats after every eight
    // numbers.
    EXPECT_EQ(FmtBitListe(6), " (2, 3, 4, 5, 6, 7, 10, 11, 12, 13, 14, 15, 18, 19, 20, 21, 22, 23, 26, 27, 28, 29, 30, 31, "
                              "34, 35, 36, 37, 38, 39, 42, 43, 44, 45, 46, 47, 50, 51, 52, 53, 54, 55, 58, 59, 60, 61, 62, 63) ");
    QStringList ungerade;
    for (int n = 1; n <= 63; n += 2)
        ungerade << QString::number(n);
    EXPECT_EQ(FmtBitListe(1), " (" + ungerade.join(", ") + ") ");
}

// Each id is stored between two & signs and entered once. The signs on both sides keep a search
// for 8 from matching inside 85, and they let an entry be removed without touching its neighbours.
TEST(Globals, IdListe)
{
    IdListe.clear();
    AddToIdListe(85);
    AddToIdListe(85);
    AddToIdListe(7);
    EXPECT_EQ(IdListe, "&85&&7&");
    EXPECT_FALSE(ExistsInIdListe(8));
    EXPECT_TRUE(ExistsInIdListe(7));
    DeleteFromIdListe(85);
    EXPECT_EQ(IdListe, "&7&");
    DeleteFromIdListe(3);
    EXPECT_EQ(IdListe, "&7&");
    IdListe.clear();
}

TEST(Globals, Stationsschalter)
{
    // Station 403 has both switches, while 856 shares only the synchronisation one.
    struct { int station; bool s7_13_42, s403, s403synch; } faelle[] = {
        {7, true, false, false}, {42, true, false, false}, {403, false, true, true}, {856, false, false, true}, {8, false, false, false},
    };
    for (const auto &f : faelle) {
        EigeneStatNr = f.station;
        EXPECT_EQ(IstStation7Oder13Oder42(), f.s7_13_42) << f.station;
        EXPECT_EQ(IstStation403() && IstStation403Ex(), f.s403) << f.station;
        EXPECT_EQ(IstStation403Synch(), f.s403synch) << f.station;
    }
    SynchFlags = 8;
    EXPECT_FALSE(IstStation403Synch());
    SynchFlags = 0;
    EigeneStatNr = 0;
    // This group takes the station as an argument, so the result does not depend on EigeneStatNr,
    // which is 0 here.
    EXPECT_TRUE(IstStation7Oder13(13));
    EXPECT_TRUE(IstStation333Oder335(335));
    EXPECT_FALSE(IstStation280(28));
    EXPECT_FALSE(IstLieferImportSonderfall() || IstAbholButtonAktiv() || IstLiefName2Aktiv() || IstWochenendPruefungAus());
    EXPECT_TRUE(IstDayProdukt(11));
    EXPECT_FALSE(IstDayProdukt(5));
    EXPECT_TRUE(Ist2DaysProduktEx(0, 20));
}

// Forms are laid out for 800 by 600. At that size nothing changes, but the Scaled property is
// still set. At 1024 by 768 the factor is 1.28, and fractions are cut off: the label height 20
// becomes 25.6 and then 25.
TEST(Globals, FormSkalieren)
{
    OptSkalieren = true;
    QWidget form;
    form.resize(400, 300);
    auto *label = new QLabel("x", &form);
    label->setGeometry(100, 40, 200, 20);
    QFont f = form.font();
    f.setPointSize(10);
    form.setFont(f);
    ScaleFormToScreen(&form, QSize(800, 600));
    EXPECT_TRUE(form.property("Scaled").toBool());
    EXPECT_EQ(form.size(), QSize(400, 300));

    ScaleFormToScreen(&form, QSize(1024, 768)); // 1024/800
    EXPECT_EQ(form.size(), QSize(512, 384));
    EXPECT_EQ(label->geometry(), QRect(128, 51, 256, 25));
    EXPECT_DOUBLE_EQ(form.font().pointSizeF(), 12.8);
    EXPECT_DOUBLE_EQ(label->font().pointSizeF(), 12.8); // inherited, not scaled twice

    // With the option off neither the size nor the property is touched.
    OptSkalieren = false;
    QWidget anders;
    anders.resize(100, 100);
    ScaleFormToScreen(&anders, QSize(1024, 768));
    EXPECT_EQ(anders.size(), QSize(100, 100));
    EXPECT_FALSE(anders.property("Scaled").toBool());
}

class DatenordnerFunktionen : public SettingsTest {};

// Missing folder levels are created, and an existing folder is accepted. A file in the way, as the
// target or as a parent, makes the call fail with one message each time.
TEST_F(DatenordnerFunktionen, CheckPfad)
{
    EXPECT_TRUE(CheckPfad(pfad("a/b/c")));
    EXPECT_TRUE(QFileInfo(pfad("a/b/c")).isDir());
    EXPECT_TRUE(CheckPfad(pfad("a/b/c")));
    schreibe(pfad("datei"), {"x"});
    EXPECT_FALSE(CheckPfad(pfad("datei")));
    EXPECT_FALSE(CheckPfad(pfad("datei/unter")));
    ASSERT_EQ(DialogSeam::Shown().size(), 2);
    EXPECT_EQ(DialogSeam::Shown()[1].text, "Der Pfad \"" + pfad("datei/unter") + "\" konnte nicht angelegt werden!");
    EXPECT_EQ(DialogSeam::Shown()[1].dlgType, 1);
}

TEST_F(DatenordnerFunktionen, CheckCallCenterPfade)
{
    schreibe(pfad("datei"), {"x"});
    CallCenterAktiv = false;
    // Lies below a plain file, so creating it must fail. The first check passes only because the
    // call center is switched off.
    CallCenterExportPfad = pfad("datei/Export");
    EXPECT_TRUE(CheckCallCenterPfade()); // switched off: nothing checked
    CallCenterAktiv = true;
    CallCenterImportPfad = pfad("cc/Import");
    // the three lines must reach the box as three labels
    qsizetype zeilen = -1;
    // The script runs while the box exists, which is the moment to count its label lines; the
    // dialog record holds just the text.
    DialogSeam::SetScript([&zeilen](QDialog *d, DialogSeam::DialogRecord &) {
        if (auto *box = qobject_cast<TMessageBox *>(d))
            zeilen = box->Layout.lines.size();
        return int(mrCancel);
    });
    EXPECT_FALSE(CheckCallCenterPfade());
    EXPECT_EQ(zeilen, 3);
    // Replaces the script, which refers to the local variable zeilen and must not be called after
    // this test ends.
    DialogSeam::AnswerWith({1});
    // The export path is tried first, so its failure leaves the import folder uncreated.
    EXPECT_FALSE(QFileInfo::exists(pfad("cc/Import"))); // stops at the first failure
    ASSERT_EQ(DialogSeam::Shown().size(), 1);
    EXPECT_EQ(DialogSeam::Shown()[0].text,
              "Der Exportpfad für das Call Center\n'" + pfad("datei/Export") + "'\nkonnte nicht angelegt werden !");
    CallCenterExportPfad = pfad("cc/Export");
    EXPECT_TRUE(CheckCallCenterPfade());
    EXPECT_TRUE(QFileInfo(pfad("cc/Import")).isDir());
    CallCenterAktiv = false;
}

TEST(KdModAbsender, AnzahlUndLeeren)
{
    SetKdModAbsenderAnzahl(3);
    // The field holds one entry more than the count, so the indexes 1 to 3 are valid. A count of 0
    // still leaves one entry.
    ASSERT_EQ(KdModAbsenderFeld.size(), 4);
    EXPECT_EQ(KdModAbsenderAnzahl, 3);
    KdModAbsenderFeld[2].KdModId = 12;
    KdModAbsenderFeld[2].Name = "Absender";
    ClearKdModAbsenderFeld();
    EXPECT_EQ(KdModAbsenderFeld.size(), 4);
    EXPECT_EQ(KdModAbsenderFeld[2].KdModId, 0);
    EXPECT_TRUE(KdModAbsenderFeld[2].Name.isEmpty());
    SetKdModAbsenderAnzahl(0);
    EXPECT_EQ(KdModAbsenderFeld.size(), 1);
}

class Regional : public SettingsTest {
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        datei = pfad("Trambel.ini");
    }
    // Writes the lines to the ini file and reads both sections into the global tariff lists. The
    // file has to be complete before TIniFile opens it.
    void lade(const QStringList &zeilen)
    {
        schreibe(datei, zeilen);
        TIniFile ini(datei);
        ReadRegionaltarif(ini);
        ReadVersicherung(ini);
    }
    QString datei;
};

// The suffix of an amount selects its kind: none is a fixed sum, % a percentage and %% per
// thousand. The highest interval reached decides. So 6000 gives 1% = 60 and 12345 gives 2 per
// thousand = 24.69. The value 800 is above the free limit but below the first interval and costs
// nothing.
TEST_F(Regional, Versicherung)
{
    lade({"[Versicherung]", "FreiBisEuro=500", "Intervall1=1000", "Betrag1=5", "Intervall2=5000", "Betrag2=1%",
          "Intervall3=10000", "Betrag3=2%%", "Intervall4=20000", "Betrag4=", "Intervall5=30000", "Betrag5=x%"});
    // The list counts from 0 and the ini keys from 1, so entry 1 is Intervall2.
    EXPECT_EQ(VersicherungIntervalle[1].Art, 2);
    EXPECT_EQ(VersicherungIntervalle[2].Art, 3);
    EXPECT_EQ(VersicherungIntervalle[3].Intervall, 0); // empty amount: never used
    EXPECT_EQ(VersicherungIntervalle[4].Intervall, 0); // no number
    struct { double wert, soll; } faelle[] = {
        {500, 0}, {800, 0}, {1000, 5}, {4999.99, 5}, {6000, 60}, {12345, 24.69}, {25000, 50},
    };
    for (const auto &f : faelle)
        EXPECT_DOUBLE_EQ(BerechneVersicherung(f.wert), f.soll) << f.wert;

    // an empty amount disables the entry even with its interval set
    lade({"[Versicherung]", "Intervall1=1000", "Betrag1=5", "Intervall2=5000", "Betrag2="});
    // The value reaches the second interval, but that entry is disabled, so the first one applies
    // with its fixed 5.
    EXPECT_DOUBLE_EQ(BerechneVersicherung(6000), 5);
    // rounding half away from zero, of the stored value: 5.005 lies just below the half
    lade({"[Versicherung]", "FreiBisEuro=0", "Intervall1=1", "Betrag1=0,5%"});
    EXPECT_DOUBLE_EQ(BerechneVersicherung(1001), 5.0);
    lade({"[Versicherung]", "FreiBisEuro=0", "Intervall1=1", "Betrag1=2,125"});
    EXPECT_DOUBLE_EQ(BerechneVersicherung(10), 2.13); // an exact half
}

TEST_F(Regional, VersicherungSchreibenUndLesen)
{
    lade({});
    // An empty file gives the default free limit.
    EXPECT_DOUBLE_EQ(VersicherungFreiBisEuro, 500);
    VersicherungFreiBisEuro = 250.5;
    VersicherungIntervalle[0] = {1000, 5.5, 1};
    VersicherungIntervalle[1] = {5000, 1.25, 2};
    VersicherungIntervalle[2] = {10000, 2, 3};
    {
        // The inner block ends the writing object before the file is opened again, so the checks
        // below read what was really stored.
        TIniFile ini(datei);
        ASSERT_TRUE(WriteVersicherung(ini));
    }
    TIniFile ini(datei);
    EXPECT_EQ(ini.ReadString("Versicherung", "FreiBisEuro", ""), "250,5");
    EXPECT_EQ(ini.ReadString("Versicherung", "Betrag1", ""), "5,5");
    EXPECT_EQ(ini.ReadString("Versicherung", "Betrag2", ""), "1,25%");
    EXPECT_EQ(ini.ReadString("Versicherung", "Betrag3", ""), "2%%");
    // Empties the list so that the values compared afterwards can come only from the file.
    for (auto &e : VersicherungIntervalle)
        e = VersicherungIntervallRec();
    ReadVersicherung(ini);
    EXPECT_DOUBLE_EQ(VersicherungIntervalle[1].Betrag, 1.25);
    EXPECT_EQ(VersicherungIntervalle[1].Art, 2);
    EXPECT_DOUBLE_EQ(VersicherungFreiBisEuro, 250.5);
}

// Both ends of a range belong to it, and ranges may overlap, as 10500 to 10999 does here.
TEST_F(Regional, Regionaltarif)
{
    lade({"[Regionaltarif]", "Anzahl=2", "RegioV1=10000", "RegioB1=10999", "RegioV2=10500", "RegioB2=12000"});
    EXPECT_TRUE(IstRegionalPlz(10000));
    EXPECT_TRUE(IstRegionalPlz(12000));
    EXPECT_FALSE(IstRegionalPlz(12001));
    // Products 0 and 6 follow the postal code: 6 inside a range and 0 outside. An unreadable or
    // zero code leaves the product as it was, and product 3 is not changed even inside a range.
    struct { int produkt; const char *plz; int soll; } faelle[] = {
        {0, "10500", 6}, {6, "10500", 6}, {6, "50667", 0}, {0, "50667", 0},
        {0, "12a", 0}, {6, "12a", 6}, {6, "0", 6}, {0, "", 0}, {3, "10500", 3},
    };
    for (const auto &f : faelle)
        EXPECT_EQ(GetRegionalTarifArt(f.produkt, f.plz), f.soll) << f.produkt << " " << f.plz;

    // One entry replaces two. Since a single entry is read back, the stored count must have been
    // updated too.
    RegionalTarifListe = {{1, 2}};
    {
        TIniFile ini(datei);
        ASSERT_TRUE(WriteRegionaltarif(ini));
    }
    TIniFile ini(datei);
    ReadRegionaltarif(ini);
    ASSERT_EQ(RegionalTarifListe.size(), 1);
    EXPECT_EQ(RegionalTarifListe[0].Bis, 2);
}

namespace {
// Time source with a fixed moment. With ok set to false it fails like an unreachable server and
// supplies the error text.
class FesteZeit : public TZeitdienst {
public:
    bool ok = true;
    bool HoleZeit(QDateTime &Zeit, QString &Fehler) override
    {
        if (!ok) {
            Fehler = "Zeitserver antwortet nicht";
            return false;
        }
        Zeit = QDateTime(QDate(2015, 3, 5), QTime(7, 8, 9));
        return true;
    }
};
} // namespace

// Three calls give four lines, because the failed time request adds its error text on a line of
// its own. Each line ends with CR LF, so splitting yields a fifth, empty part. A failed time
// request does not stop the logging: dashes replace the time and the result stays true.
TEST_F(DatenordnerFunktionen, SessionLogInDerVorgabe)
{
    VorgabeName = pfad("Vorgabe");
    FesteZeit zeit;
    ASSERT_TRUE(WriteSessionLog(&zeit, "Anmeldung Müller"));
    zeit.ok = false;
    ASSERT_TRUE(WriteSessionLog(&zeit, "Abmeldung"));
    // Without a time service the entry is written too, and no error line follows it.
    ASSERT_TRUE(WriteSessionLog(nullptr, "Ende"));
    const QStringList z = liesText(pfad("Vorgabe/Rdruck1.PX0")).split("\r\n");
    ASSERT_EQ(z.size(), 5);
    EXPECT_TRUE(z[0].startsWith("05.03.2015 07.08.09 (")) << z[0].toStdString();
    EXPECT_TRUE(z[0].endsWith(") Anmeldung Müller"));
    EXPECT_TRUE(z[1].startsWith("--.--.---- --.--.-- ("));
    EXPECT_EQ(z[2], "Zeitserver antwortet nicht");
    EXPECT_TRUE(z[3].endsWith(") Ende"));
    schreibe(pfad("datei"), {"x"});
    // A file where the folder should be prevents writing, and the function reports that by
    // returning false.
    VorgabeName = pfad("datei");
    EXPECT_FALSE(WriteSessionLog(nullptr, "x"));
}
