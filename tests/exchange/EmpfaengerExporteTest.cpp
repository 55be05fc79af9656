// The scan export of customer-module orders (".EXS"), the recipient list and
// the system information, with their windows, on SQLite and MariaDB.

#include "ImportFixture.h"

#include "base/Msgdlg.h"
#include "base/UKalend.h"
#include "data/exchange/SystemInfo.h"
#include "data/exchange/pickup/Empfaengerliste.h"
#include "data/exchange/pickup/KdModScanExport.h"
#include "exchange/hub/UZeigeScriptsUpdates.h"
#include "exchange/pickup/UExpNachLDat.h"
#include "exchange/pickup/UExportEmpfDaten.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>

namespace {

const QString Golden = QStringLiteral(TRAMBEL_TEST_EXCHANGE_GOLDEN_DIR);

QDateTime Zeit(int d, int h, int m) { return QDateTime(QDate(2025, 3, d), QTime(h, m)); }

} // namespace

class EmpfaengerExporteTest : public ImportTest {
protected:
    void SetUp() override
    {
        ImportTest::SetUp();
        for (const QString &b : SchemaStatements({"Scripte"}))
            Exec(b);
        Zeile("Station", {{"StatNr", 7}, {"StatName", "Köln"}});
        Zeile("Station", {{"StatNr", 12}, {"StatName", "Berlin"}});
        AltLocale = QLocale();
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    }
    void TearDown() override
    {
        QLocale::setDefault(AltLocale);
        ImportTest::TearDown();
    }
    void Auftrag(const QString &Nr, int FaNr, int SonderZ2, const QVariantMap &Extra = {})
    {
        QVariantMap W{{"AuftrNr", Nr},          {"FaNr", FaNr},          {"FaName", QString::fromUtf8("Kunde ") + Nr.right(2)},
                      {"SonderZ2", SonderZ2},   {"SendArtNr", 2},        {"Anzahl", 2},
                      {"Gewicht", 2.5},         {"AuftrDat", Zeit(4, 0, 0)}, {"LiefDatAv", Zeit(5, 0, 0)},
                      {"LiefZeitVon", 8},       {"LiefZeitBis", 17},     {"LiefName", QString::fromUtf8("Müller GmbH")},
                      {"LiefAnsprech", "Frau Busch"}, {"LiefAdr", "Hauptstr. 5"}, {"LiefLand", "D"},
                      {"LiefPLZ", "50667"},     {"LiefOrt", QString::fromUtf8("Köln")}, {"AuftrStation", 7},
                      {"LiefStation", 12},      {"TxLiefStation", ""},   {"Bemerkung", ""},
                      {"ProjektNr", "P1"},      {"LiefAnweisung", "Klingeln"}, {"LiefName3", ""},
                      {"RefAuftragNr", ""}};
        for (auto it = Extra.constBegin(); it != Extra.constEnd(); ++it)
            W.insert(it.key(), it.value());
        Zeile("Vorgang", W);
    }
    void Scan(int Id, const QString &AuftrNr, int PaketNr, int Art, const QDateTime &Wann, const QString &EName = {})
    {
        Zeile("ScanDat", {{"ScanDatId", Id},   {"AuftrNr", AuftrNr},   {"Paket_Nr", PaketNr},
                          {"ScanArtNr", Art},  {"Paket_ZustandNr", 1}, {"ScanFiliale", 7},
                          {"Scan_MaNr", 3},    {"Scan_BeNr", 4},       {"ScanDatumZeit", Wann},
                          {"ScanDatum", QDateTime(Wann.date(), QTime(0, 0))}, {"ScanReady", 1},
                          {"EName", EName}});
    }
    // Compares with the golden file (written anew with TRAMBEL_GOLDEN_NEU set).
    void VergleicheGolden(const QString &Datei, const QString &GoldName)
    {
        const QByteArray Inhalt = Lies(Datei);
        ASSERT_FALSE(Inhalt.isEmpty()) << Datei.toStdString();
        if (qEnvironmentVariableIsSet("TRAMBEL_GOLDEN_NEU"))
            Schreibe(Golden + "/" + GoldName, Inhalt);
        EXPECT_EQ(Inhalt, Lies(Golden + "/" + GoldName)) << GoldName.toStdString();
    }
    // Answers the date picker with Datum (and records it).
    void KalenderWaehlt(const QDate &Datum)
    {
        Antwort = [Datum](QDialog *Dlg, DialogSeam::DialogRecord &R) {
            if (R.kind == "TFKalend") {
                static_cast<TFKalend *>(Dlg)->Datum = QDateTime(Datum, QTime(0, 0));
                return int(mrOk);
            }
            return R.buttons.value(0).contains("Ja") ? int(mrNo) : int(mrOk);
        };
    }
    QString ExsDatei(int FaNr) const
    {
        return ToServerDir + QStringLiteral("0007_%1_20250305.EXS").arg(FaNr, 6, 10, QLatin1Char('0'));
    }

    QLocale AltLocale;
};

// ---- the scan export ----

TEST_P(EmpfaengerExporteTest, ScansZweierKundenInZweiDateien)
{
    Auftrag("000700000101", 100, 1);
    Auftrag("000700000102", 100, 2);
    Auftrag("000700000201", 200, 1);
    Auftrag("000700000301", 300, 0);     // not from the customer module
    Auftrag("000700000401", 99000, 1);   // a pseudo-customer
    Scan(11, "000700000102", 1, 5, Zeit(4, 9, 0));
    Scan(12, "000700000101", 1, 7, Zeit(5, 9, 30), QString::fromUtf8("Müller; Söhne"));
    Scan(13, "000700000101", 1, 2, Zeit(3, 8, 15));
    Scan(14, "000700000101", 1, 1, Zeit(3, 8, 0));  // pick-up scan
    Scan(15, "000700000101", 2, 2, Zeit(1, 8, 0));  // before the range
    Scan(16, "000700000201", 1, 3, Zeit(4, 12, 0));
    Scan(17, "000700000301", 1, 2, Zeit(4, 12, 0));
    Scan(18, "000700000401", 1, 2, Zeit(4, 12, 0));
    // an earlier file of the day is replaced
    Schreibe(ExsDatei(100), "alt\r\n");

    const TKdModScanExport E = ExportiereKdModScans(*Dm, QDate(2025, 3, 3), QDate(2025, 3, 5));
    ASSERT_EQ(E.Ergebnis, TKdModScanExport::Geschrieben) << E.Fehler.toStdString();
    EXPECT_EQ(E.Zeilen, 4);
    EXPECT_EQ(E.Dateien, QStringList({ExsDatei(100), ExsDatei(200)}));
    VergleicheGolden(ExsDatei(100), "Kunde000100.EXS");
    VergleicheGolden(ExsDatei(200), "Kunde000200.EXS");
    // nothing else in the outbound folder: no temporary file left, no file of 300 or 99000
    EXPECT_EQ(QDir(ToServerDir).entryList(QDir::Files),
              QStringList({"0007_000100_20250305.EXS", "0007_000200_20250305.EXS"}));

    // the lines: kind 2 before 5 and 7 by order and kind, CR LF, Windows-1252
    const QList<QByteArray> Zeilen = Lies(ExsDatei(100)).split('\n');
    ASSERT_EQ(Zeilen.size(), 4);
    EXPECT_TRUE(Zeilen[0].startsWith("2;") && Zeilen[0].contains(";000700000101;"));
    EXPECT_TRUE(Zeilen[1].startsWith("7;") && Zeilen[1].contains(";000700000101;"));
    EXPECT_TRUE(Zeilen[2].startsWith("5;") && Zeilen[2].contains(";000700000102;"));
    EXPECT_TRUE(Zeilen[1].contains(ToCp1252(QString::fromUtf8("Müller, Söhne"))));
    EXPECT_TRUE(Zeilen[0].endsWith('\r'));
}

TEST_P(EmpfaengerExporteTest, FensterMeldetEinenScanUndBietetDenTransfer)
{
    Auftrag("000700000101", 100, 1);
    Scan(12, "000700000101", 1, 7, Zeit(5, 9, 30));
    QStringList Fragen;
    Antwort = [&Fragen](QDialog *, DialogSeam::DialogRecord &R) {
        if (R.buttons.value(0).contains("Ja")) {
            Fragen << R.text;
            return int(mrNo);
        }
        return int(mrOk);
    };
    TFExportEmpfDaten F;
    F.BtnSendenClick();
    EXPECT_EQ(F.result(), int(mrOk));
    EXPECT_TRUE(Meldungen().contains("Ein Scan wurde erfolgreich in die Schnittstelle geschrieben"))
        << Meldungen().join("|").toStdString();
    EXPECT_EQ(Fragen, QStringList({"Möchten Sie jetzt die Daten zum Internet-Server senden ?"}));
    EXPECT_TRUE(F.BtnSenden->isEnabled());
    EXPECT_TRUE(F.Animation->isHidden());
    EXPECT_TRUE(QFile::exists(ExsDatei(100)));

    // Yes starts the hub transfer
    for (const QString &b : SchemaStatements({"RasDB"}))
        Exec(b);
    Zeile("RasDB", {{"Richtung", 1}, {"Prozedur", 0}, {"FtpBenutzername", "stat0007"}, {"FtpPasswort", "x"}});
    Antwort = [](QDialog *, DialogSeam::DialogRecord &R) {
        if (R.kind == "TFDatentransfer")
            return 0;
        return R.buttons.value(0).contains("Ja") ? int(mrYes) : int(mrOk);
    };
    DialogSeam::ClearShown();
    TFExportEmpfDaten Nochmal;
    Nochmal.BtnSendenClick();
    EXPECT_EQ(Nochmal.result(), int(mrOk));
    ASSERT_FALSE(DialogSeam::Shown().isEmpty());
    EXPECT_EQ(DialogSeam::Shown().last().kind, "TFDatentransfer");

    EXPECT_EQ(KdModScanMeldung(1234), "1.234 Scans wurden erfolgreich in die Schnittstelle geschrieben");
    EXPECT_EQ(KdModScanMeldung(0), "0 Scans wurden erfolgreich in die Schnittstelle geschrieben");
}

TEST_P(EmpfaengerExporteTest, FensterOhneScansUndNachFehlerBleibtOffen)
{
    TFExportEmpfDaten F;
    F.BtnSendenClick(); // no scan in the range: silent
    EXPECT_TRUE(Meldungen().isEmpty()) << Meldungen().join("|").toStdString();
    EXPECT_EQ(F.result(), 0);

    // a typed date that does not exist is said, not taken for an empty range
    F.EdDatumVon->setText("31.02.2025");
    F.BtnSendenClick();
    EXPECT_EQ(Meldungen(), QStringList({"Fehler beim Sammeln der Scanexporte:\nDer Datumsbereich ist ungültig."}));
    EXPECT_EQ(F.result(), 0);
    F.FormCreate();
    DialogSeam::ClearShown();

    Exec("DROP TABLE ScanDat");
    F.BtnSendenClick();
    ASSERT_EQ(Meldungen().size(), 1);
    EXPECT_TRUE(Meldungen()[0].startsWith("Fehler beim Sammeln der Scanexporte:\n")) << Meldungen()[0].toStdString();
    EXPECT_EQ(F.result(), 0);
    EXPECT_TRUE(F.BtnSenden->isEnabled());
}

TEST_P(EmpfaengerExporteTest, FensterDatenAmMontagUndKorrekturen)
{
    SetzeUhr(QDateTime(QDate(2025, 3, 10), QTime(9, 0))); // a Monday
    TFExportEmpfDaten F;
    EXPECT_EQ(F.EdDatumVon->text(), "05.03.2025");
    EXPECT_EQ(F.EdDatumBis->text(), "10.03.2025");
    EXPECT_EQ(KdModScanVonDatum(QDate(2025, 12, 29)), QDate(2025, 12, 22)) << "over the two holidays";

    KalenderWaehlt(QDate(2025, 3, 4));
    F.WaehleDatum(F.EdDatumBis);
    EXPECT_EQ(F.EdDatumBis->text(), "04.03.2025");
    EXPECT_EQ(F.EdDatumVon->text(), "04.03.2025");
    EXPECT_TRUE(Meldungen().contains("Von-Datum wird korrigiert !"));

    DialogSeam::ClearShown();
    KalenderWaehlt(QDate(2025, 3, 7));
    F.WaehleDatum(F.EdDatumVon);
    EXPECT_EQ(F.EdDatumVon->text(), "07.03.2025");
    EXPECT_EQ(F.EdDatumBis->text(), "07.03.2025");
    EXPECT_TRUE(Meldungen().contains("Bis-Datum wird korrigiert !"));

    DialogSeam::ClearShown();
    KalenderWaehlt(QDate(2025, 3, 11));
    F.WaehleDatum(F.EdDatumBis);
    EXPECT_EQ(F.EdDatumBis->text(), "07.03.2025");
    EXPECT_TRUE(Meldungen().contains("Sie können keinen Termin in der Zukunft eingeben !"));
}

// ---- the recipient list ----

TEST_P(EmpfaengerExporteTest, EmpfaengerlisteGolden)
{
    // two delivered parcels; one of them scanned at the pick-up only
    Auftrag("000700000101", 100, 0, {{"AuftrDat", Zeit(4, 10, 15)}, {"Bemerkung", "eilig; bitte"}});
    Scan(21, "000700000101", 2, 7, Zeit(5, 11, 0), "Busch");
    Scan(22, "000700000101", 1, 7, Zeit(5, 10, 0), QString::fromUtf8("Jürgen"));
    Scan(23, "000700000101", 1, 2, Zeit(4, 12, 0));
    // undelivered, abroad, delivered by the international pseudo station, with a pick-up address
    Auftrag("000700000102", 100, 0, {{"LiefStation", 0}, {"LiefLand", "F"}, {"Gewicht", 12.25}});
    Zeile("AbholAdr", {{"VScheinNr", "000700000102"}, {"DatumAv", Zeit(4, 0, 0)}, {"ZeitVon", 8}, {"ZeitBis", 12}});
    Auftrag("000700000103", 100, 0, {{"AuftrDat", Zeit(6, 0, 0)}}); // after the range

    TEmpfaengerlisteWahl W;
    W.Von = QDate(2025, 3, 3);
    W.Bis = QDate(2025, 3, 5);
    W.Datei = Db->TempPath() + "/Liste.txt";
    W.MitKopf = true;
    const TEmpfaengerliste E = SchreibeEmpfaengerliste(*Dm, W);
    ASSERT_EQ(E.Ergebnis, TEmpfaengerliste::Geschrieben) << E.Fehler.toStdString();
    EXPECT_EQ(E.Zeilen, 3);
    VergleicheGolden(W.Datei, "Empfaengerliste.txt");

    const QList<QByteArray> Zeilen = Lies(W.Datei).split('\n');
    ASSERT_EQ(Zeilen.size(), 5);
    EXPECT_TRUE(Zeilen[0].startsWith("Auftrag;Paket-Nr;Produktcode;"));
    // by order date: the order of midnight first, then by order, parcel and scan kind
    EXPECT_TRUE(Zeilen[1].startsWith("000700000102;0;2;")) << Zeilen[1].toStdString();
    EXPECT_TRUE(Zeilen[2].startsWith("000700000101;1;2;")) << Zeilen[2].toStdString();
    EXPECT_TRUE(Zeilen[3].startsWith("000700000101;2;2;")) << Zeilen[3].toStdString();
    EXPECT_TRUE(Zeilen[1].contains(";0000 ???;")) << Zeilen[1].toStdString();
    EXPECT_TRUE(Zeilen[1].contains(";12,3;05.03.2025;17;0007 ")) << Zeilen[1].toStdString();
    EXPECT_TRUE(Zeilen[1].contains(";P1;0;;;Klingeln;;04.03.2025;04.03.2025;8;12;;8\r")) << Zeilen[1].toStdString();
    EXPECT_TRUE(Zeilen[2].contains(";eilig  bitte;")) << "the separator in a value became a blank";
    EXPECT_TRUE(Zeilen[2].contains(";7;J\xFCrgen;05.03.2025 10:00:00;Klingeln;;04.03.2025 10:15:00;;;;;8\r"))
        << Zeilen[2].toStdString();
}

TEST_P(EmpfaengerExporteTest, EmpfaengerlisteMitAnfuehrungszeichen)
{
    Auftrag("000700000101", 100, 0, {{"LiefName", "Firma \"Nord\""}});
    TEmpfaengerlisteWahl W;
    W.Von = W.Bis = QDate(2025, 3, 4);
    W.Datei = Db->TempPath() + "/Liste.txt";
    W.Trenner = "|";
    W.Hochkomma = true;
    ASSERT_EQ(SchreibeEmpfaengerliste(*Dm, W).Ergebnis, TEmpfaengerliste::Geschrieben);
    VergleicheGolden(W.Datei, "EmpfaengerlisteHochkomma.txt");
    const QByteArray Inhalt = Lies(W.Datei);
    EXPECT_TRUE(Inhalt.startsWith("\"000700000101\"|\"0\"|\"2\"|")) << Inhalt.toStdString();
    EXPECT_TRUE(Inhalt.contains("|\"Firma \"\"Nord\"\"\"|"));
}

TEST(EmpfaengerlisteZeile, WerteUndDaten)
{
    struct Fall {
        const char *Name;
        QStringList Werte;
        QString Trenner;
        bool Hochkomma;
        QString Soll;
    } const Faelle[] = {
        {"plain values joined", {"a", "b"}, ";", false, "a;b"},
        {"separator and line breaks become blanks", {"a;b", "c\r\nd\ne"}, ";", false, "a b;c d e"},
        {"a longer separator", {"a, b", "c"}, ", ", false, "a b, c"},
        {"quoted, quote doubled, separator kept", {"x\"y", "a|b"}, "|", true, "\"x\"\"y\"|\"a|b\""},
        {"no separator at all", {"a", "b"}, "", false, "ab"},
    };
    for (const Fall &F : Faelle)
        EXPECT_EQ(EmpfaengerlisteZeile(F.Werte, F.Trenner, F.Hochkomma), F.Soll) << F.Name;

    EXPECT_EQ(EmpfaengerlisteDatumZeit(QDateTime(QDate(2025, 3, 4), QTime(0, 0))), "04.03.2025");
    EXPECT_EQ(EmpfaengerlisteDatumZeit(QDateTime(QDate(2025, 3, 4), QTime(9, 5, 7))), "04.03.2025 09:05:07");
    EXPECT_EQ(EmpfaengerlisteDatumZeit(QDateTime(QDate(1900, 1, 2), QTime(0, 0))), "");
    EXPECT_EQ(EmpfaengerlisteDatumZeit(QDateTime()), "");
    EXPECT_EQ(EmpfaengerlisteKopf().size(), 31);
}

TEST_P(EmpfaengerExporteTest, EmpfaengerlisteFensterMeldungen)
{
    DatenVerzeichnis = Db->TempPath() + "/";
    TFExpNachLDat F;
    EXPECT_EQ(F.EdDatumVon->text(), "05.03.2025");
    EXPECT_EQ(F.edDatumBis->text(), "05.03.2025");
    EXPECT_EQ(F.EdDatei->text(), Db->TempPath() + QString::fromUtf8("/Empfängerliste.txt"));
    EXPECT_EQ(F.EdTrenner->text(), ";");
    EXPECT_FALSE(F.CBHeader->isChecked());
    EXPECT_FALSE(F.cbHochkomma->isChecked());

    F.BtnSpeichernClick();
    EXPECT_EQ(Meldungen(), QStringList({"Keine Aufträge für dieses Lieferdatum gefunden !"}));
    EXPECT_FALSE(QFile::exists(F.EdDatei->text()));

    // an emptied date field is said
    F.edDatumBis->clear();
    DialogSeam::ClearShown();
    F.BtnSpeichernClick();
    EXPECT_EQ(Meldungen(),
              QStringList({"Fehler beim Sammeln der Auftragsinformationen:\nDer Datumsbereich ist ungültig."}));
    EXPECT_FALSE(QFile::exists(F.EdDatei->text()));
    F.edDatumBis->setText(F.EdDatumVon->text());

    // two lines of one order: the count is of lines
    Auftrag("000700000101", 100, 0, {{"AuftrDat", Zeit(5, 0, 0)}});
    Scan(21, "000700000101", 1, 7, Zeit(5, 11, 0));
    Scan(22, "000700000101", 2, 7, Zeit(5, 11, 5));
    DialogSeam::ClearShown();
    F.BtnSpeichernClick();
    EXPECT_EQ(Meldungen(), QStringList({"2 Aufträge erfolgreich exportiert !"}));
    EXPECT_TRUE(QFile::exists(F.EdDatei->text()));
    EXPECT_EQ(EmpfaengerlisteMeldung(1), "Ein Auftrag erfolgreich exportiert !");
    EXPECT_EQ(EmpfaengerlisteMeldung(1234), "1.234 Aufträge erfolgreich exportiert !");

    // a file that cannot be created
    F.EdDatei->setText(Db->TempPath() + "/fehlt/Liste.txt");
    DialogSeam::ClearShown();
    F.BtnSpeichernClick();
    ASSERT_EQ(Meldungen().size(), 1);
    EXPECT_TRUE(Meldungen()[0].startsWith("Fehler beim Schreiben der Auftragsinformationen:\n"))
        << Meldungen()[0].toStdString();
    EXPECT_TRUE(F.Animation->isHidden());

    // a to-date before the from-date becomes the from-date, without a message
    KalenderWaehlt(QDate(2025, 3, 1));
    DialogSeam::ClearShown();
    F.WaehleDatum(F.edDatumBis);
    EXPECT_EQ(F.edDatumBis->text(), "05.03.2025");
    KalenderWaehlt(QDate(2025, 3, 9)); // no check against the future here
    F.WaehleDatum(F.EdDatumVon);
    EXPECT_EQ(F.EdDatumVon->text(), "09.03.2025");
    EXPECT_EQ(F.edDatumBis->text(), "09.03.2025");
    KalenderWaehlt(QDate(2025, 3, 3));
    F.WaehleDatum(F.EdDatumVon);
    EXPECT_EQ(F.EdDatumVon->text(), "03.03.2025");
    EXPECT_EQ(F.edDatumBis->text(), "09.03.2025");
    QStringList Arten;
    for (const auto &R : DialogSeam::Shown())
        Arten << R.kind;
    EXPECT_EQ(Arten, QStringList({"TFKalend", "TFKalend", "TFKalend"}));
}

// ---- system information ----

TEST_P(EmpfaengerExporteTest, SystemInformationen)
{
    TFZeigeScriptsUpdates Leer;
    Leer.FuelleListen();
    EXPECT_EQ(Leer.MemoScripte->toPlainText(), "");
    EXPECT_EQ(Leer.MemoUpdates->toPlainText(), "");
    EXPECT_EQ(Leer.PageControl->currentIndex(), 0);
    EXPECT_EQ(Leer.PageControl->tabText(0), "SQL-Scripte");
    EXPECT_EQ(Leer.PageControl->tabText(1), "Updates");
    EXPECT_TRUE(Leer.BtnSpeichern->isHidden());
    EXPECT_FALSE(Leer.BtnSpeichern->isEnabled());

    Zeile("Scripte", {{"ScriptNr", 118}, {"Datum", Zeit(1, 8, 0)}});
    Zeile("Scripte", {{"ScriptNr", 120}, {"Datum", Zeit(4, 17, 30)}});
    Zeile("Scripte", {{"ScriptNr", 73}});
    Zeile("Updates", {{"Dateiname", "U250304.zip"}, {"ErstellDat", Zeit(4, 9, 5)}});
    Zeile("Updates", {{"Dateiname", "Preise.txt"}, {"ErstellDat", Zeit(5, 6, 0)}});
    TFZeigeScriptsUpdates F;
    F.FuelleListen();
    EXPECT_EQ(F.MemoScripte->toPlainText(),
              "Script-Nr 120 am 04.03.2025 17:30:00\nScript-Nr 118 am 01.03.2025 08:00:00\nScript-Nr 73");
    EXPECT_EQ(F.MemoUpdates->toPlainText(), "Preise.txt am 05.03.2025 06:00:00\nU250304.zip am 04.03.2025 09:05:00");

    // a failing read leaves its memo empty, without a message
    Exec("DROP TABLE Updates");
    DialogSeam::ClearShown();
    EXPECT_TRUE(LeseUpdateZeilen(*Dm).isEmpty());
    EXPECT_TRUE(Meldungen().isEmpty());
    EXPECT_EQ(LeseScriptZeilen(*Dm).size(), 3);
}

// ---- the openers, through the dialog seam ----

TEST_P(EmpfaengerExporteTest, OeffnerUeberDieNaht)
{
    Zeile("Scripte", {{"ScriptNr", 120}, {"Datum", Zeit(4, 17, 30)}});
    QString Memo;
    Antwort = [&Memo](QDialog *Dlg, DialogSeam::DialogRecord &R) {
        if (R.kind == "TFZeigeScriptsUpdates")
            Memo = static_cast<TFZeigeScriptsUpdates *>(Dlg)->MemoScripte->toPlainText();
        return R.kind == "TFExportEmpfDaten" ? int(mrCancel) : int(mrOk);
    };
    EXPECT_FALSE(ShowExportEmpfDaten());
    EXPECT_TRUE(ShowExpNachLDat());
    EXPECT_TRUE(ShowScriptsUpdates());
    EXPECT_EQ(Memo, "Script-Nr 120 am 04.03.2025 17:30:00");
    QStringList Titel;
    for (const auto &R : DialogSeam::Shown())
        Titel << R.caption;
    EXPECT_EQ(Titel, QStringList({"Empfängerdaten exportieren", "Empfängerdaten nach Auftragsdatum",
                                  "System-Informationen"}));
}

INSTANTIATE_DB_TEST_SUITE(EmpfaengerExporteTest);
