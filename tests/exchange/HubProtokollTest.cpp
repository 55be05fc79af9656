// The hub scripts against the hub stand-in: listings with their filters and
// refusals, the download of one listed file, the delete requests and the
// inbox check.

#include "ServerFixtures.h"
#include "TransferFensterHilfen.h"
#include "base/Msgdlg.h"
#include "base/NV_Dateien.h"
#include "exchange/hub/HubListe.h"
#include "platform/dialogs/DialogSeam.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>

namespace {

// The characters are chosen to break a careless query: a bare "&" would end the value, "#" would
// cut off the rest of the address, and "ü" is encoded differently in Latin-1 and UTF-8.
const QString Ken = QStringLiteral("k&#ü %=1");

// Keeps the order of the list, so comparing the names checks the order too.
QStringList Namen(const TUpdateArr &L)
{
    QStringList N;
    for (const TUpdateRec &R : L)
        N << R.DateiName;
    return N;
}

class HubProtokoll : public TransferFensterTest {
protected:
    void SetUp() override
    {
        TransferFensterTest::SetUp();
        // The inbox exists even while it is empty, which is how the first inbox check finds it.
        QDir().mkpath(Root.filePath("ftp/incoming.echt"));
        Hub = std::make_unique<THubStandIn>(Root.path(), "stat0123", Ken, "0123");
        ASSERT_TRUE(Hub->Laeuft()) << Hub->Fehler().toStdString();
        Starte({"[Hub]", "Host=" + Hub->Host()});
        EigeneStatNr = 123;
        Fenster->Host = {HubHost + "/" + HubOrdner, "stat0123", Ken, "0123"};
        // Tests count the dialogs from zero, for example exactly one after a refused log-on, so
        // any shown during the start must not remain.
        DialogSeam::ClearShown();
    }
    void Datei(const QString &Rel, const QByteArray &Inhalt, const QDateTime &Zeit = QDateTime())
    {
        schreibe(Root.filePath(Rel), {});
        // Opening for writing empties the file, so it ends up with exactly the bytes given, bare
        // line feeds included.
        QFile F(Root.filePath(Rel));
        ASSERT_TRUE(F.open(QIODevice::WriteOnly));
        F.write(Inhalt);
        // The file is closed before its dates are set, because writing out buffered data later
        // would change the modification time again.
        F.close();
        if (Zeit.isValid())
            SetFileDates(Root.filePath(Rel), Zeit, Zeit, Zeit);
    }
    // Asks with the correct key and a fresh list each time. It does not reset Abgelehnt, so a test
    // that expects a refusal to be over clears the flag itself.
    TUpdateArr Liste(int Art, const QString &Ordner)
    {
        TUpdateArr L;
        Fenster->ListServerOrdner(Fenster->Host.Basis, Ordner, L, Art, "0123", Ken, "stat0123");
        return L;
    }
    QString Log() const { return Fenster->meStatus->toPlainText(); }
    QTemporaryDir Root, Lokal;
    std::unique_ptr<THubStandIn> Hub;
};

} // namespace

TEST(HubListe, EintraegeUndFehlerhafteEintraege)
{
    // Starts at -1 so that the 0 expected below can only come from the parser.
    int Fehler = -1;
    // The second entry has extra spaces around its size and one inside its name: the former are
    // dropped, the latter stays. The empty entry after the last ";" is not counted as an error.
    TUpdateArr L = ParseHubListe("03.04.2026 07:05:09 120 a.EXP;03.04.2026 07:05:10  99  b c.EXP;;", {}, &Fehler);
    ASSERT_EQ(L.size(), 2);
    EXPECT_EQ(L[0].DateiName, "a.EXP");
    EXPECT_EQ(L[0].Datum, QDateTime(QDate(2026, 4, 3), QTime(7, 5, 9)));
    EXPECT_EQ(L[0].Groesse, 120);
    EXPECT_EQ(L[1].DateiName, "b c.EXP");
    EXPECT_EQ(Fehler, 0);

    // a bad date, a bad size, unsafe names: each loses only itself
    L = ParseHubListe("03.04.2026 07:05:09 1 a;32.13.2026 07:05:09 2 b;03.04.2026 07:05:09 x c;"
                      "03.04.2026 07:05:09 4 ../d;03.04.2026 07:05:09 5 e/f;03.04.2026 07:05:09 6 g\\h;"
                      "03.04.2026 07:05:09 7 i;\r\n",
                      {}, &Fehler);
    // Five of the seven entries fail: the impossible date, the size "x", and the names "../d",
    // "e/f" and "g\h". The line break at the end is not counted.
    EXPECT_EQ(Namen(L), QStringList({"a", "i"}));
    EXPECT_EQ(Fehler, 5);
    EXPECT_TRUE(ParseHubListe("", {}, &Fehler).isEmpty());
    EXPECT_EQ(Fehler, 0);

    // refused like "..": the folder itself, control characters, negative sizes
    struct TFall {
        const char *Name;
        QString Eintrag;
    };
    // The name " . " would be the folder itself once trimmed. 4294967297 is 2^32 + 1, so cut to 32
    // bits it would pass as a size of 1.
    const TFall Abgelehnt[] = {
        {"the name \".\"", "03.04.2026 07:05:09 1 .;"},
        {"the name \" . \"", "03.04.2026 07:05:09 1  . ;"},
        {"a NUL byte", QString("03.04.2026 07:05:09 1 a") + QChar(0) + "b.EXP;"},
        {"a NUL byte alone", QString("03.04.2026 07:05:09 1 ") + QChar(0) + ";"},
        {"a line break", "03.04.2026 07:05:09 1 a\nb.EXP;"},
        {"an escape", "03.04.2026 07:05:09 1 a\x1b[2Jb.EXP;"},
        {"a negative size", "03.04.2026 07:05:09 -5 a.EXP;"},
        {"a size past 32 bits", "03.04.2026 07:05:09 4294967297 a.EXP;"},
    };
    for (const TFall &f : Abgelehnt) {
        SCOPED_TRACE(f.Name);
        // A good entry follows each bad one, which shows that reading goes on after the refusal.
        // Its size of 0 is valid.
        L = ParseHubListe(f.Eintrag + "03.04.2026 07:05:09 0 ok.EXP;", {}, &Fehler);
        EXPECT_EQ(Namen(L), QStringList({"ok.EXP"}));
        EXPECT_EQ(Fehler, 1);
    }
    EXPECT_FALSE(IstSichererDateiName("."));
    EXPECT_FALSE(IstSichererDateiName(QString("x") + QChar(0)));
    // A leading dot alone is no reason to refuse a name.
    EXPECT_TRUE(IstSichererDateiName(".profil"));
    EXPECT_TRUE(IstSichererDateiName("a.b.EXP"));
    // The filter sees each name and keeps only "b"; the error counter may be left out.
    EXPECT_EQ(Namen(ParseHubListe("03.04.2026 07:05:09 1 a;03.04.2026 07:05:09 1 b;",
                                  [](const QString &N) { return N == "b"; })),
              QStringList({"b"}));
}

TEST_F(HubProtokoll, ListingNurEigeneStationUndAnmeldungKommtAn)
{
    Datei("transfer.echt/frserver/ABCDEF0123_1.EXP", "x");
    Datei("transfer.echt/frserver/ABCDEF0777_1.EXP", "x");
    Datei("transfer.echt/pickup/depot/0123200.pickup", "x");
    Datei("transfer.echt/pickup/depot/0777200.pickup", "x");
    // The station number is looked for at a place that depends on the kind: after six characters
    // in ABCDEF0123_1.EXP, but at the very start of 0123200.pickup.
    EXPECT_EQ(Namen(Liste(haAuftragsdaten, "frserver")), QStringList({"ABCDEF0123_1.EXP"}));
    EXPECT_EQ(Namen(Liste(haPickups, "pickup/depot")), QStringList({"0123200.pickup"}));
    const QList<QJsonObject> A = Hub->Anfragen("/transfer.echt/listdir.php");
    ASSERT_EQ(A.size(), 2);
    EXPECT_EQ(A[0]["query"].toObject()["ken"].toString(), Ken); // encoded on the way, exact on arrival
    // The folder was passed without a closing slash and reaches the script with one.
    EXPECT_EQ(A[0]["query"].toObject()["folder"].toString(), "frserver/");
    EXPECT_EQ(A[1]["query"].toObject()["folder"].toString(), "pickup/depot/");
    EXPECT_FALSE(Fenster->Abgelehnt);
    EXPECT_TRUE(DialogSeam::Shown().isEmpty());
    EXPECT_FALSE(Log().contains(Ken));
}

TEST_F(HubProtokoll, LoginFehlerUndFehlerseiten)
{
    Datei("transfer.echt/frserver/ABCDEF0123_1.EXP", "x");
    TUpdateArr L;
    // Called directly instead of through Liste, which would send the correct key.
    Fenster->ListServerOrdner(Fenster->Host.Basis, "frserver", L, haAuftragsdaten, "0123", "falsch", "stat0123");
    EXPECT_TRUE(L.isEmpty());
    EXPECT_TRUE(Fenster->Abgelehnt);
    ASSERT_EQ(DialogSeam::Shown().size(), 1);
    EXPECT_EQ(DialogSeam::Shown()[0].text, "Login ist fehlgeschlagen");

    // one error page: asked once more, and the second answer counts
    Fenster->Abgelehnt = false;
    Hub->SetzeKonfiguration({{"fehlerseite", 1}});
    EXPECT_EQ(Liste(haAuftragsdaten, "frserver").size(), 1);
    EXPECT_FALSE(Fenster->Abgelehnt);
    // an error page twice: refused, nothing listed
    Hub->SetzeKonfiguration({{"fehlerseite", 3}});
    EXPECT_TRUE(Liste(haAuftragsdaten, "frserver").isEmpty());
    EXPECT_TRUE(Fenster->Abgelehnt);
    EXPECT_TRUE(Log().contains("Beginn Dump:"));

    // an empty answer: an empty list, no message
    Fenster->Abgelehnt = false;
    // The refusal above has left its mark, so flag and dialogs are cleared to show that an empty
    // folder causes neither.
    DialogSeam::ClearShown();
    EXPECT_TRUE(Liste(haAuftragsdaten, "doppel").isEmpty());
    EXPECT_FALSE(Fenster->Abgelehnt);
    EXPECT_TRUE(DialogSeam::Shown().isEmpty());
}

TEST_F(HubProtokoll, LadenUeberspringenTextUndFehlschlaege)
{
    const QDateTime Gestern = QDateTime::currentDateTime().addDays(-1);
    Datei("transfer.echt/frserver/ABCDEF0123 #1.EXP", "eins\nzwei\r\ndrei\n");
    const QString Url = Fenster->Host.Basis + "/frserver/ABCDEF0123 #1.EXP";
    // The last argument turns on text mode: bare line feeds become CR LF, while the CR LF already
    // there is not doubled. The file also takes the date passed in.
    Fenster->LadeServerDatei(Url, "ABCDEF0123 #1.EXP", Lokal.path(), Gestern, true);
    EXPECT_TRUE(Fenster->OkMark);
    EXPECT_EQ(lies(Lokal.filePath("ABCDEF0123 #1.EXP")), "eins\r\nzwei\r\ndrei\r\n");
    EXPECT_EQ(QFileInfo(Lokal.filePath("ABCDEF0123 #1.EXP")).lastModified().toSecsSinceEpoch(),
              Gestern.toSecsSinceEpoch());
    // The space and the "#" must be encoded, since a bare "#" would start a fragment and the
    // server would see only the part before it.
    EXPECT_EQ(Hub->Anfragen().last()["rawpath"].toString(), "/transfer.echt/frserver/ABCDEF0123%20%231.EXP");
    // with "Details" the text is dumped into the log as well
    QFile::remove(Lokal.filePath("ABCDEF0123 #1.EXP"));
    Fenster->cbDetails->setChecked(true);
    Fenster->LadeServerDatei(Url, "ABCDEF0123 #1.EXP", Lokal.path(), Gestern, true);
    Fenster->cbDetails->setChecked(false);
    EXPECT_TRUE(Log().contains("<<<< BEGINN DUMP <<<<\neins\nzwei")) << Log().toStdString();

    // a local copy newer than the listed date: not loaded, counts as loaded, keeps its date
    const QDateTime Vorgestern = Gestern.addDays(-1);
    // The local copy carries yesterday's date and the listing says the day before. An unchanged
    // number of requests proves that the hub was not even asked.
    const int Vorher = int(Hub->Anfragen().size());
    Fenster->LadeServerDatei(Url, "ABCDEF0123 #1.EXP", Lokal.path(), Vorgestern, false);
    EXPECT_TRUE(Fenster->OkMark);
    EXPECT_EQ(Hub->Anfragen().size(), Vorher);
    EXPECT_TRUE(Log().contains("Überspringe Datei "));
    EXPECT_EQ(QFileInfo(Lokal.filePath("ABCDEF0123 #1.EXP")).lastModified().toSecsSinceEpoch(),
              Gestern.toSecsSinceEpoch());

    // binary; cut short or refused: failed, no file
    Datei("transfer.echt/updates/Station.ZIP", QByteArray(3000, 'z'));
    const QString Bin = Fenster->Host.Basis + "/updates/Station.ZIP";
    Fenster->LadeServerDatei(Bin, "Station.ZIP", Lokal.path(), Gestern, false);
    EXPECT_TRUE(Fenster->OkMark);
    EXPECT_EQ(lies(Lokal.filePath("Station.ZIP")).size(), 3000);
    QFile::remove(Lokal.filePath("Station.ZIP"));
    // The connection now ends after 1000 of the 3000 bytes. The local copy was removed first, so a
    // file found afterwards could only be the partial download.
    Hub->SetzeKonfiguration({{"abbrechen", QJsonObject{{"Station.ZIP", 1000}}}});
    Fenster->LadeServerDatei(Bin, "Station.ZIP", Lokal.path(), Gestern, false);
    EXPECT_FALSE(Fenster->OkMark);
    EXPECT_FALSE(QFile::exists(Lokal.filePath("Station.ZIP")));
    // A broken download is tried again before it counts as failed.
    EXPECT_TRUE(Log().contains("Unerwartete Antwort. Starte Aufruf erneut..."));
    Hub->SetzeKonfiguration({{"status", QJsonObject{{"Station.ZIP", 503}, {"ABCDEF0123 #1.EXP", 300}}}});
    Fenster->LadeServerDatei(Bin, "Station.ZIP", Lokal.path(), Gestern, false);
    EXPECT_FALSE(Fenster->OkMark);
    EXPECT_TRUE(Log().contains("Fehler beim Datentransfer"));
    QFile::remove(Lokal.filePath("ABCDEF0123 #1.EXP"));
    Fenster->LadeServerDatei(Url, "ABCDEF0123 #1.EXP", Lokal.path(), Gestern, true);
    EXPECT_FALSE(Fenster->OkMark); // a status of 300 is no empty text
    EXPECT_FALSE(QFile::exists(Lokal.filePath("ABCDEF0123 #1.EXP")));
    // with the alternative download as well
    Hub->SetzeKonfiguration({{"abbrechen", QJsonObject{{"Station.ZIP", 1000}}}});
    // The box stays ticked to the end of the test, so the alternative way is checked for a broken
    // download and for a complete one.
    Fenster->cbAlternativerDownload->setChecked(true);
    Fenster->LadeServerDatei(Bin, "Station.ZIP", Lokal.path(), Gestern, false);
    EXPECT_FALSE(Fenster->OkMark);
    EXPECT_FALSE(QFile::exists(Lokal.filePath("Station.ZIP")));
    Hub->SetzeKonfiguration({});
    Fenster->LadeServerDatei(Bin, "Station.ZIP", Lokal.path(), Gestern, false);
    EXPECT_TRUE(Fenster->OkMark);
    EXPECT_EQ(lies(Lokal.filePath("Station.ZIP")).size(), 3000);
    EXPECT_FALSE(Log().contains(Ken));
}

TEST_F(HubProtokoll, LoeschenUndEingangspruefung)
{
    Datei("transfer.echt/frserver/ABCDEF0123_1.EXP", "x");
    // The folder is given as "FrServer" although it is called frserver on the hub, and the file is
    // still found and deleted.
    Fenster->LoescheServerDatei("ABCDEF0123_1.EXP", "FrServer", Fenster->Host);
    EXPECT_FALSE(QFile::exists(Root.filePath("transfer.echt/frserver/ABCDEF0123_1.EXP")));
    Datei("outgoing/20260101012300.xml", "x");
    // No host or log-on is passed here, unlike in the delete call above. The folder outgoing lies
    // beside transfer.echt, not inside it.
    Fenster->LoescheAbholDatei("20260101012300.xml", "outgoing");
    EXPECT_FALSE(QFile::exists(Root.filePath("outgoing/20260101012300.xml")));

    EXPECT_FALSE(Fenster->DateiImEingang(Fenster->Host.Basis, FtpEingangOrdner, "01230001.EXP", "0123", Ken, "stat0123"));
    Datei("ftp/incoming.echt/01230001.exp", "x");
    Datei("ftp/incoming.echt/01230002.EXP", "x");
    // The hub holds the name ending in .exp and the question asks for .EXP, so upper and lower
    // case must not matter. The first call found the inbox empty, and 01230003.EXP is missing from
    // it.
    EXPECT_TRUE(Fenster->DateiImEingang(Fenster->Host.Basis, FtpEingangOrdner, "01230001.EXP", "0123", Ken, "stat0123"));
    EXPECT_TRUE(Log().contains("Eine gleichnamige Datei steht noch im Eingangsordner!"));
    EXPECT_FALSE(Fenster->DateiImEingang(Fenster->Host.Basis, FtpEingangOrdner, "01230003.EXP", "0123", Ken, "stat0123"));
    // The inbox has no script of its own: the ordinary listing reaches it by going up one level
    // from the hub folder.
    EXPECT_EQ(Hub->Anfragen("/transfer.echt/listdir.php").last()["query"].toObject()["folder"].toString(),
              "../ftp/incoming.echt/");
}

TEST_F(HubProtokoll, KeinServerWirdProtokolliert)
{
    Hub->Stoppe();
    Fenster->cbDetails->setChecked(true);
    // The key in this address is not the one in Host, so keeping it out of the log cannot depend
    // on comparing with the configured key. The call itself gives an empty text when no server
    // answers.
    EXPECT_EQ(Fenster->HttpGetURL(Fenster->Host.Basis + "/listdir.php?folder=x/&ken=Geheim123"), "");
    EXPECT_TRUE(Log().contains("HttpGetURL(7): Keine Verbindung zum Server.")) << Log().toStdString();
    EXPECT_TRUE(Log().contains("<<<< BEGINN DUMP <<<<"));
    EXPECT_FALSE(Log().contains("Geheim123"));
}

// The hub key travels in the query of every script call; no call, failing in
// any way, puts it into the log or a message, also where the server echoes the
// request (a page or a status line showing it) and the log dumps the answers.
TEST_F(HubProtokoll, DerSchluesselErscheintInKeinemProtokollUndKeinerMeldung)
{
    // Both boxes make the log as talkative as possible, which gives a leaked key the most places
    // to show up.
    Fenster->cbDetails->setChecked(true);
    Fenster->cbErweitertesProtokoll->setChecked(true);
    // Failing calls open messages, and these answers lie ready so that none of them waits for a
    // user.
    DialogSeam::AnswerWith({mrOk, mrOk, mrOk, mrOk, mrOk, mrOk, mrOk, mrOk, mrOk, mrOk});
    Datei("transfer.echt/frserver/ABCDEF0123_1.EXP", "x");
    const QString Upload = Lokal.filePath("01230001.EXP");
    // One round of listings, clearings, delete, inbox check and upload. Abgelehnt is cleared
    // before the listings and the clearings so that a refusal in one does not carry over into the
    // next.
    const auto Aufrufe = [&] {
        TUpdateArr L;
        Fenster->Abgelehnt = false;
        Fenster->ListServerOrdner(Fenster->Host.Basis, "frserver", L, haAuftragsdaten, "0123", Ken, "stat0123");
        Fenster->Abgelehnt = false;
        Fenster->ListServerOrdner(Fenster->Host.Basis, "updates/preise", L, haPreise, "0123", Ken, "stat0123");
        Fenster->Abgelehnt = false;
        Fenster->HoleClearings("stat0123", Ken, "0123", "clearing");
        Fenster->LoescheServerDatei("ABCDEF0123_1.EXP", "FrServer", Fenster->Host);
        Fenster->DateiImEingang(Fenster->Host.Basis, FtpEingangOrdner, "01230001.EXP", "0123", Ken, "stat0123");
        // Written anew in each round, so there is a file to upload whatever the round before did
        // with it.
        schreibe(Upload, {"Zeile eins mit Text"});
        Fenster->UploadDatei = Upload;
        Fenster->UploadTeilweise(Fenster->Host, false);
    };
    // The key as it is, percent-encoded from Latin-1 (ü as %FC) and from UTF-8 (ü as %C3%BC), and
    // the part after its "&". The last one catches masking that takes the "&" inside the key for
    // the end of the value.
    const QStringList Formen{Ken, "k%26%23%FC%20%25%3D1", "k%26%23%C3%BC%20%25%3D1", "#ü %=1"};
    const auto Pruefe = [&](const char *Fall) {
        SCOPED_TRACE(Fall);
        // The test clears neither the log nor the dialogs between cases, so each check also covers
        // what the earlier cases left.
        QStringList Texte{Log(), Fenster->laAktDownload->text()};
        for (const DialogSeam::DialogRecord &R : DialogSeam::Shown())
            Texte << R.caption + "\n" + R.text;
        for (const QString &T : Texte)
            for (const QString &F : Formen)
                EXPECT_FALSE(T.contains(F)) << F.toStdString() << " in:\n" << T.toStdString();
    };
    const struct {
        const char *Name;
        QJsonObject Konfiguration;
    } Faelle[] = {
        {"the server echoes the request in its page", {{"echo", true}}},
        {"the server echoes the request in its status line", {{"echo_status", true}}},
        {"every script refuses the log-on", {{"login_fehler", true}}},
        {"error pages", {{"fehlerseite", 20}}},
        {"an answer too large", {{"riesig", QJsonObject{{"listdir.php", QJsonObject{{"bytes", 8 * 1024 * 1024}}},
                                                         {"upload_teil.php", QJsonObject{{"bytes", 8 * 1024 * 1024}}}}}}},
    };
    for (const auto &f : Faelle) {
        Hub->SetzeKonfiguration(f.Konfiguration);
        Aufrufe();
        Pruefe(f.Name);
        // An empty log would pass the search for the key without proving anything.
        EXPECT_FALSE(Log().isEmpty());
    }
    // The same round once more with no server at all, where the texts come from the client's own
    // connection errors.
    Hub->Stoppe();
    Aufrufe();
    Pruefe("no server");
}

TEST_F(HubProtokoll, HttpsHubPrueftZertifikatUndName)
{
    THubStandIn Sicher(Root.path(), "stat0123", Ken, "0123", true);
    ASSERT_TRUE(Sicher.Laeuft()) << Sicher.Fehler().toStdString();
    Datei("transfer.echt/frserver/ABCDEF0123_1.EXP", "x");
    Fenster->Host.Basis = "https://" + Sicher.Host() + "/transfer.echt";
    EXPECT_TRUE(Liste(haAuftragsdaten, "frserver").isEmpty()); // nobody vouches for its certificate
    EXPECT_TRUE(Log().contains("Das Zertifikat des Servers ist ungültig.")) << Log().toStdString();
    // Adding the server's own certificate is the only change between the refused listing and the
    // one that succeeds. The list is global and is emptied at the end, or later tests would go on
    // accepting this certificate.
    HubZertifikate = Sicher.Zertifikat();
    EXPECT_EQ(Namen(Liste(haAuftragsdaten, "frserver")), QStringList({"ABCDEF0123_1.EXP"}));
    HubZertifikate.clear();
}
