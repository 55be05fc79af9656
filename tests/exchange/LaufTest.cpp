// A transfer run in the window against the hub stand-in and the FTP server:
// the job plan, one run per window, the status rows afterwards, the close
// button during a run, the unattended mode and the import buttons.

#include "TransferLaufHilfen.h"
#include "base/Msgdlg.h"
#include "base/NV_Datum.h"
#include "data/QovDivTexte.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace {

QStringList Texte()
{
    QStringList T;
    for (const auto &R : DialogSeam::Shown())
        T << R.text;
    return T;
}

bool Gruen(const QLabel *Q)
{
    return Q->styleSheet().contains("#00FF00");
}

} // namespace

class Lauf : public TransferLaufTest {
protected:
    void Bereite(int Wartend = 0, int Job = 1, bool Automatisch = false)
    {
        Fenster->Vorbereiten("stat0123", Ken, Wartend, Job, 123, Automatisch);
    }
};

TEST_F(Lauf, JobplanEinLaufJeFensterUndDieZeilenDanach)
{
    Datei(Aus() + "01230001.EXP", "Auftrag\r\n");
    Datei(Hubdatei("transfer.echt/frserver/ABCDEF0123_1.EX2"), "Lieferung\n");
    Datei(Hubdatei("transfer.echt/clearing/01230703B.QRP"), "Bericht");
    Bereite();
    EXPECT_EQ(Log(), "Jobplan:\n- Senden von Auftragsdaten\n- Abholen von Auftragsdaten\n- Suche nach Updates\n"
                     "- Suche nach Clearings");
    EXPECT_TRUE(Gruen(Fenster->ExportZeilen[0].Quadrat)); // "Auftragsdaten" waits
    EXPECT_FALSE(Gruen(Fenster->ExportZeilen[1].Quadrat));

    DialogSeam::AnswerWith({mrOk});
    Fenster->btntransfer->click();
    EXPECT_TRUE(QFile::exists(Hubdatei("ftp/incoming.echt/01230001.EXP")));
    EXPECT_TRUE(QFile::exists(Ein() + "ABCDEF0123_1.EX2"));
    EXPECT_TRUE(QFile::exists(ClearingVerzeichnis() + "01230703B.QRP"));
    EXPECT_TRUE(Fenster->btntransfer->isHidden()); // one run per window
    EXPECT_EQ(Fenster->btnClose->text(), "Ende");
    EXPECT_TRUE(Fenster->btnClose->isEnabled());
    // the clearing row is on now, and the delivery data fetched wait for their import
    EXPECT_TRUE(Fenster->btnClearings->isEnabled());
    EXPECT_TRUE(Gruen(Fenster->StatusZeilen.last().Quadrat));
    EXPECT_TRUE(Fenster->btnAuslieferdaten->isEnabled());
    EXPECT_FALSE(Gruen(Fenster->ExportZeilen[0].Quadrat));
    EXPECT_TRUE(Texte().isEmpty()) << Texte().join("|").toStdString();
    EXPECT_FALSE(Log().contains(Ken));
    EXPECT_FALSE(Log().contains("ftp-Geheim9"));
}

TEST_F(Lauf, LeererAusgangsordnerUndUebrigeDateienWerdenGemeldet)
{
    Bereite();
    EXPECT_TRUE(Log().contains("- Senden von Auftragsdaten"));
    Fenster->btnTransferClick();
    EXPECT_TRUE(Log().contains("Keine Exportdateien vorhanden."));

    // a file that waits in the hub inbox stays here: the closing messages say so
    Einstellungen();
    Datei(Hubdatei("ftp/incoming.echt/01230002.EXP"), "alt");
    Datei(Aus() + "01230002.EXP", "neu");
    Bereite();
    DialogSeam::AnswerWith({mrOk});
    Fenster->btnTransferClick();
    EXPECT_EQ(Texte().last(), "Es konnten nicht alle Dateien zum Server gesendet werden !\nBitte probieren Sie es in 5 Minuten erneut.");
    Einstellungen();
    Datei(Aus() + "notiz.txt", "bleibt");
    Bereite(0, 4);
    DialogSeam::AnswerWith({mrOk});
    Fenster->btnTransferClick();
    EXPECT_EQ(Texte().last(), "Es sind noch Daten vorhanden, die zum HUB geschickt werden sollten !");
}

TEST_F(Lauf, EndeWaehrendDesLaufsUeberspringtDieRestlichenAbrufe)
{
    Datei(Aus() + "01230003.EXP", "Zeile eins mit Text\r\nZeile zwei mit Text\r\nZeile drei\r\n");
    Datei(Hubdatei("transfer.echt/frserver/ABCDEF0123_1.EX2"), "Lieferung\n");
    Hub->SetzeKonfiguration({{"verzoegerung_ms", 150}});
    Bereite();
    Fenster->cbProxy->setChecked(true);
    Fenster->cbUploadHttp->setChecked(true); // the way in pieces takes a while
    Fenster->cbProxy->setChecked(false);
    Fenster->show();
    bool AbbruchAktiv = false;
    QString AbbruchText;
    // click as soon as the files go out, however long the steps before take
    QTimer Warten;
    Warten.setInterval(10);
    QObject::connect(&Warten, &QTimer::timeout, Fenster.get(), [&] {
        if (Fenster->btnClose->text() != "Abbruch" || !Fenster->btnClose->isEnabled())
            return;
        Warten.stop();
        AbbruchAktiv = true;
        AbbruchText = Fenster->btnClose->text();
        Fenster->btnClose->click();
    });
    Warten.start();
    Fenster->btnTransferClick();
    Warten.stop();
    EXPECT_TRUE(AbbruchAktiv); // the close button is live while the files go out
    EXPECT_EQ(AbbruchText, "Abbruch");
    EXPECT_EQ(Fenster->result(), QDialog::Accepted);
    EXPECT_FALSE(Fenster->isVisible());
    // the current step ended: the file is there; the fetches were skipped
    EXPECT_EQ(SettingsTest::lies(Hubdatei("ftp/incoming.echt/01230003.EXP")),
              "Zeile eins mit Text\r\nZeile zwei mit Text\r\nZeile drei\r\n");
    EXPECT_TRUE(Hub->Anfragen("/transfer.echt/listdir.php").size() == 1); // only the inbox check
    EXPECT_TRUE(QFile::exists(Hubdatei("transfer.echt/frserver/ABCDEF0123_1.EX2")));
}

TEST_F(Lauf, SchliessfeldWaehrendDesLaufsFragtErst)
{
    Datei(Aus() + "01230004.EXP", "Zeile eins mit Text\r\nZeile zwei\r\n");
    Hub->SetzeKonfiguration({{"verzoegerung_ms", 150}});
    Bereite();
    Fenster->cbProxy->setChecked(true);
    Fenster->cbUploadHttp->setChecked(true); // the way in pieces takes a while
    Fenster->cbProxy->setChecked(false);
    Fenster->show();
    DialogSeam::AnswerWith({mrNo, mrYes});
    QTimer::singleShot(300, Fenster.get(), [&] { Fenster->close(); });
    QTimer::singleShot(600, Fenster.get(), [&] { Fenster->close(); });
    Fenster->btnTransferClick();
    ASSERT_GE(Texte().size(), 2);
    EXPECT_EQ(Texte()[0], "Wollen Sie wirklich beenden und alle Transfers abbrechen?");
    EXPECT_EQ(Fenster->result(), QDialog::Rejected);
    EXPECT_FALSE(Fenster->isVisible());
}

TEST_F(Lauf, UnbeaufsichtigtNurModuleDesAutomatischenImports)
{
    AutoImportFlags = 1 | 16;
    Bereite(0x80 | 0x40 | 0x400, 1, true);
    EXPECT_EQ(Fenster->JobPlan & 0x105, 0x105);
    EXPECT_TRUE(Fenster->btnAuslieferdaten->isEnabled());
    EXPECT_FALSE(Fenster->btnNachrichten->isEnabled()); // no automatic-import bit: red
    EXPECT_FALSE(Gruen(Fenster->StatusZeilen[10].Quadrat));
    EXPECT_TRUE(Fenster->btnClearings->isEnabled());
    EXPECT_TRUE(Log().contains("- Automatischer Import -"));
    // without "Export automatisch" nothing is sent
    Datei(Aus() + "01230005.EXP", "Auftrag");
    EXPECT_FALSE(Fenster->AutoSenden);
    Fenster->btntransfer->setVisible(false); // the transfer part is done
    DialogSeam::AnswerWith({mrOk});
    Fenster->tiAutoImportTimer();
    EXPECT_TRUE(Log().contains("Auslieferdaten werden importiert..."));
    Fenster->tiAutoImportTimer();
    EXPECT_TRUE(Log().contains("Clearings werden gespeichert..."));
    Fenster->tiAutoImportTimer();
    EXPECT_EQ(Fenster->result(), QDialog::Accepted); // nothing left: closed with OK
    EXPECT_TRUE(QFile::exists(Aus() + "01230005.EXP"));
}

TEST_F(Lauf, ReihenfolgeDerImporteUndNachrichten)
{
    Bereite(4 | 0x30);
    Fenster->btnDatenbankUpdatesClick();
    ASSERT_EQ(Texte().size(), 1);
    EXPECT_EQ(Texte()[0], "Bitte installieren bzw. importieren Sie die Datenimporte\nin der Reihenfolge von oben nach unten !");
    EXPECT_TRUE(Fenster->btnDatenbankUpdates->isEnabled()); // nothing was done

    // news: an old one only after a Yes, asked once; all move into the news folder
    const QDateTime Alt = QDateTime::currentDateTime().addDays(-30);
    Datei(Ein() + "Update/News_102.RTF", "{\\rtf1 alt\\par}", Alt);
    Datei(Ein() + "Update/News_103.RTF", "{\\rtf1 neu\\par}");
    DialogSeam::ClearShown();
    DialogSeam::AnswerWith({mrYes, mrOk});
    Fenster->btnNachrichtenClick();
    QStringList Arten;
    for (const auto &R : DialogSeam::Shown())
        Arten << R.kind;
    EXPECT_EQ(Arten, QStringList({"MessageBox", "TFShowNews", "TFShowNews"}));
    EXPECT_TRUE(QFile::exists(NeuigkeitenVerzeichnis() + "News_102.RTF"));
    EXPECT_TRUE(QFile::exists(NeuigkeitenVerzeichnis() + "News_103.RTF"));
    EXPECT_FALSE(QFile::exists(Ein() + "Update/News_103.RTF"));
    // later clicks ask no more and leave old news out
    Datei(Ein() + "Update/News_104.RTF", "{\\rtf1 auch alt\\par}", Alt);
    DialogSeam::ClearShown();
    Fenster->btnNachrichtenClick();
    EXPECT_TRUE(DialogSeam::Shown().isEmpty());
    EXPECT_TRUE(QFile::exists(NeuigkeitenVerzeichnis() + "News_104.RTF"));
    // the age counts by the program's clock
    Datei(Ein() + "Update/News_105.RTF", "{\\rtf1 heute\\par}");
    SetzeUhr(QDateTime::currentDateTime().addDays(30));
    Fenster->btnNachrichtenClick();
    SetzeUhr(QDateTime());
    EXPECT_TRUE(DialogSeam::Shown().isEmpty());
    EXPECT_TRUE(QFile::exists(NeuigkeitenVerzeichnis() + "News_105.RTF"));
}

TEST_F(Lauf, ImportKnoepfeSagenWasNochFehlt)
{
    Bereite(0x80 | 0x200);
    DialogSeam::AnswerWith({mrOk});
    // no delivery file waits: the import shows nothing
    Fenster->btnAuslieferdaten->click();
    Fenster->btnFremdkuriere->click();
    ASSERT_EQ(Texte().size(), 1);
    EXPECT_TRUE(Texte()[0].startsWith("\"Fremdkuriere importieren\":"));
    EXPECT_FALSE(Fenster->btnAuslieferdaten->isEnabled()); // its bits are cleared
    EXPECT_EQ(Fenster->WartendeImporte, 0);
    // the recipient data button takes the customer module's scans with the hub's
    Bereite(0x2100);
    Fenster->btnEmpfaengerdaten->click();
    EXPECT_EQ(Fenster->WartendeImporte, 0);
}

TEST_F(Lauf, DurchDenProxyMitAnmeldung)
{
    TTinyProxy Proxy("proxyuser", "pr0xyGeheim9");
    ASSERT_TRUE(Proxy.Laeuft()) << Proxy.Fehler().toStdString();
    Datei(Hubdatei("transfer.echt/frserver/ABCDEF0123_1.EX2"), "Lieferung\n");
    Datei(Aus() + "01230006.EXP", "direkt per FTP");
    Bereite();
    Fenster->cbProxy->click();
    Fenster->cbAuthentifizierung->click();
    Fenster->edProxyIP->setText("127.0.0.1");
    Fenster->edHttpPort->setText(QString::number(Proxy.Port()));
    Fenster->edProxyUser->setText("proxyuser");
    Fenster->edProxyKennwort->setText("pr0xyGeheim9");
    emit Fenster->edProxyKennwort->textEdited("pr0xyGeheim9");
    DialogSeam::SetScript([](QDialog *, DialogSeam::DialogRecord &R) {
        R.reply = "pr0xyGeheim9";
        return int(QDialog::Accepted);
    });
    Fenster->edProxyKennwortExit();
    Fenster->btnTransferClick();
    EXPECT_TRUE(Fenster->UseIndy);
    EXPECT_TRUE(QFile::exists(Ein() + "ABCDEF0123_1.EX2")) << Log().toStdString();
    EXPECT_TRUE(Proxy.Log().contains("listdir.php")); // the scripts went through the proxy
    EXPECT_EQ(SettingsTest::lies(Hubdatei("ftp/incoming.echt/01230006.exp")), "direkt per FTP"); // FTP directly
    EXPECT_FALSE(Log().contains("pr0xyGeheim9"));
    EXPECT_FALSE(liesText(ini()).contains("pr0xyGeheim9")); // stored scrambled
}

TEST_F(Lauf, FalschesProxyKennwortLaedtNichts)
{
    TTinyProxy Proxy("proxyuser", "pr0xyGeheim9");
    ASSERT_TRUE(Proxy.Laeuft()) << Proxy.Fehler().toStdString();
    Datei(Hubdatei("transfer.echt/frserver/ABCDEF0123_1.EX2"), "Lieferung\n");
    ProxyPasswort = "falsch";
    Bereite();
    Fenster->cbProxy->click();
    Fenster->cbAuthentifizierung->click();
    Fenster->edProxyIP->setText("127.0.0.1");
    Fenster->edHttpPort->setText(QString::number(Proxy.Port()));
    Fenster->edProxyUser->setText("proxyuser");
    DialogSeam::AnswerWith({mrOk});
    Fenster->btnTransferClick();
    EXPECT_FALSE(QFile::exists(Ein() + "ABCDEF0123_1.EX2"));
    EXPECT_TRUE(QFile::exists(Hubdatei("transfer.echt/frserver/ABCDEF0123_1.EX2")));
    EXPECT_TRUE(Log().contains("HttpGetURL(")) << Log().toStdString();
    EXPECT_FALSE(Log().contains("falsch"));
}
