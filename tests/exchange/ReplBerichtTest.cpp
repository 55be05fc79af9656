// The report of the records an import kept back (read back from its PDF) and
// the unzip window.

#include "PdfText.h"
#include "data/Globals.h"
#include "exchange/replication/RepReplImpExp.h"
#include "data/exchange/replication/ReplFehler.h"
#include "exchange/replication/UUnzipper.h"
#include "platform/dialogs/DialogSeam.h"
#include "platform/report/QuickRep.h"
#include "platform/zip/Zip.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

void Schreibe(const QString &Datei, const QByteArray &Inhalt)
{
    QFile F(Datei);
    ASSERT_TRUE(F.open(QIODevice::WriteOnly));
    F.write(Inhalt);
}

// The unzip window runs for real: it closes itself once done.
void FensterLaufenLassen()
{
    DialogSeam::SetScript([](QDialog *Dlg, DialogSeam::DialogRecord &Rec) {
        if (Rec.kind == "TFUnzipper" && Dlg)
            return Dlg->exec();
        return 1;
    });
}

} // namespace

TEST(ReplBericht, ListsKeptBackRecordsInSortedOrder)
{
    QTemporaryDir T;
    ClearReplFehler();
    AddReplFehler(1, "KBeweg", "Datum", "01.02.2005");
    AddReplFehler(2, "Deleted", "Löschen in Vorgang", "WHERE AuftrNr = |000712345678|");
    AddReplFehler(1, "Abholen", "Dat/FaNr", "01.02.2005/99007");
    TFRepReplImpExp Rep;
    EXPECT_GT(Rep.QuickRep1->Page.Paper.width(), Rep.QuickRep1->Page.Paper.height()); // landscape
    const QString Pdf = T.filePath("nicht.pdf");
    QString Fehler;
    ASSERT_TRUE(Rep.QuickRep1->ExportToPdf(Pdf, Fehler)) << Fehler.toStdString();
    const QString Text = PdfText(Pdf);
    EXPECT_TRUE(Text.contains("Replikation - Import")) << Text.toStdString();
    EXPECT_TRUE(Text.contains("Nicht importierte Daten"));
    for (const char *Kopf : {"Status", "Tabelle", "Schlüssel", "Wert"})
        EXPECT_TRUE(Text.contains(QString::fromUtf8(Kopf))) << Kopf;
    const qsizetype a = Text.indexOf("Abholen"), k = Text.indexOf("KBeweg"), d = Text.indexOf("Deleted");
    ASSERT_GE(a, 0);
    EXPECT_LT(a, k);
    EXPECT_LT(k, d);
    EXPECT_TRUE(Text.contains("Änderung"));
    EXPECT_TRUE(Text.contains("Löschen in Vorgang"));
    EXPECT_TRUE(Text.contains("01.02.2005/99007"));

    // the preview shows it, and closing it empties the list
    DialogSeam::ClearShown();
    DialogSeam::AnswerWith({1});
    ZeigeNichtImportierteDaten();
    ASSERT_FALSE(DialogSeam::Shown().isEmpty());
    EXPECT_EQ(DialogSeam::Shown().last().kind, "TFormRptView");
    EXPECT_TRUE(ReplFehlerListe().isEmpty());
    DialogSeam::SetScript(nullptr);

    // an empty list still prints its page
    TFRepReplImpExp Leer;
    ASSERT_TRUE(Leer.QuickRep1->ExportToPdf(T.filePath("leer.pdf"), Fehler));
    EXPECT_TRUE(PdfText(T.filePath("leer.pdf")).contains("Nicht importierte Daten"));
}

TEST(ReplBericht, UnzipWindowUnpacksOrReportsItsError)
{
    QTemporaryDir T;
    const QString Txt = T.filePath("20050301120000-03.TXT");
    Schreibe(Txt, "SubDB;1;7\r\n");
    const QString ZipDatei = T.filePath("20050301120000-03.ZIP");
    QString Fehler;
    ASSERT_TRUE(Zip::ErstelleArchiv(ZipDatei, {{Txt, "20050301120000-03.TXT"}}, "kovel", Fehler));
    QFile::remove(Txt);
    const QString Ziel = T.filePath("ziel");
    QDir().mkpath(Ziel);

    FensterLaufenLassen();
    DialogSeam::ClearShown();
    EXPECT_TRUE(UnzipArchiv(ZipDatei, Ziel, T.path(), true, "", "kovel"));
    QFile F(Ziel + "/20050301120000-03.TXT");
    ASSERT_TRUE(F.open(QIODevice::ReadOnly));
    EXPECT_EQ(F.readAll(), QByteArray("SubDB;1;7\r\n"));
    F.close();

    // a wrong password and a damaged archive: the error box, and false
    struct Fall { QString Archiv, Passwort; };
    const QString Kaputt = T.filePath("kaputt.ZIP");
    Schreibe(Kaputt, "PK\x03\x04 kein Archiv");
    for (const Fall &f : {Fall{ZipDatei, "falsch"}, Fall{Kaputt, "kovel"}}) {
        QFile::remove(Ziel + "/20050301120000-03.TXT");
        DialogSeam::ClearShown();
        EXPECT_FALSE(UnzipArchiv(f.Archiv, Ziel, T.path(), true, "*.*", f.Passwort)) << f.Archiv.toStdString();
        bool Gezeigt = false;
        for (const auto &R : DialogSeam::Shown())
            Gezeigt |= R.text.startsWith("Fehler beim Entpacken:") || R.text.startsWith("Fehler beim Initialisieren");
        EXPECT_TRUE(Gezeigt);
    }
    // without showing errors: false and no box
    DialogSeam::ClearShown();
    EXPECT_FALSE(UnzipArchiv(ZipDatei, Ziel, T.path(), false, "", "falsch"));
    for (const auto &R : DialogSeam::Shown())
        EXPECT_EQ(R.kind, "TFUnzipper");
    DialogSeam::SetScript(nullptr);
}
