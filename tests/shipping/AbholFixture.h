#pragma once
// The pick-up board's tests: the boards' tables and those of customers,
// addresses, orders and pick-up times, drivers Erwin (5) and Zora (6),
// replication on (stamp 2) and the own network as the one carrier.

#include "BoardFixture.h"

#include "base/Msgdlg.h"
#include "records/AbholRec.h"
#include "records/Kuriere.h"
#include "PdfText.h"
#include "TestVerbindung.h"
#include "base/DL_RPT.h"
#include "platform/report/QRPreview.h"

#include <QApplication>
#include <QDialog>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <memory>

class AbholTest : public BoardTest {
protected:
    void SetUp() override
    {
        BoardTest::SetUp();
        for (const QString &S :
             SchemaStatements({"AbholZ", "Adressen", "Kontakt", "KfzTab", "AbholAdr", "VorgangInfo", "VSonder",
                               "VorgDiff", "PaketUPS", "HspTalon", "KepTalon", "TransTalon", "DeKuAuftrag", "PLZStat"}))
            Exec(S);
        Fahrer(5, "Erwin");
        Fahrer(6, "Zora");
        Zeile("Setting", {{"Abhol", Tag(2025, 3, 5)}, {"S_Name", "Station Sieben"}});
        Kunde(100, "Meier");
        AltKuriere = {KurierQov, KurierMaske, KurierAnzahl};
        AltKurierListe = KurierListe;
        KurierQov = 1;
        KurierMaske = 1;
        KurierAnzahl = 1;
        KurierListe = {KurierRec{1, "Wendrel", "WND", 7, 0, false}};
        AltDataTransfer = OptDataTransfer;
        OptDataTransfer = true;
        Dm->LandKennListe = {"A", "D"};
    }
    void TearDown() override
    {
        DialogSeam::SetScript(nullptr);
        std::tie(KurierQov, KurierMaske, KurierAnzahl) = AltKuriere;
        KurierListe = AltKurierListe;
        OptDataTransfer = AltDataTransfer;
        ResetReplStation();
        BoardTest::TearDown();
    }
    static QDateTime Uhr(int h, int m = 0) { return QDateTime(QDate(1899, 12, 30), QTime(h, m)); }
    // A picture of W as Name.png when TRAMBEL_BILDSCHIRMFOTOS names a folder
    // (a look at the window, run under Xvfb).
    static void Foto(QWidget &W, const QString &Name)
    {
        const QString Ordner = qEnvironmentVariable("TRAMBEL_BILDSCHIRMFOTOS");
        if (Ordner.isEmpty())
            return;
        W.show();
        QApplication::processEvents();
        W.grab().save(Ordner + "/" + Name + ".png");
    }
    void Kunde(int Nr, const QString &Name, const QVariantMap &Mehr = {})
    {
        QVariantMap W{{"FaNr", Nr},           {"FaName", Name},         {"FaAdrStrasse", "Weg " + QString::number(Nr)},
                      {"FaAdrLand", "D"},     {"FaAdrPLZ", "10115"},    {"FaAdrOrt", "Berlin"},
                      {"FaTelefon", "030 1"}, {"FaAbhol1", 0},          {"FaAbhol2", 0}};
        W.insert(Mehr);
        Zeile("Firmen", W);
    }
    // A trip of customer 100 on Dat; Extra adds or overrides columns.
    void Fahrt(int Nr, int FahrerNr, const QDateTime &Dat, const QVariantMap &Extra = {})
    {
        QVariantMap W{{"Nr", Nr},           {"Dat", Dat},          {"FaNr", 100},
                      {"FaName", "Kunde " + QString::number(Nr)},  {"FahrerNr", FahrerNr},
                      {"FahrerReiheNr", FahrerNr ? Nr : 0},        {"Erledigt", 0},
                      {"ZeitVon", Uhr(9)},  {"ZeitBis", Uhr(17)},   {"FaLand", "D"},
                      {"FaPLZ", "10115"},   {"FaOrt", "Berlin"},   {"FaAdr", "Weg " + QString::number(Nr)},
                      {"ZuArtId", 0},       {"ReplId", 0}};
        for (auto it = Extra.constBegin(); it != Extra.constEnd(); ++it)
            W.insert(it.key(), it.value());
        Zeile("Abholen", W);
    }
    QVariant Wert(int Nr, const QString &Spalte)
    {
        return Scalar("SELECT " + Spalte + " FROM Abholen WHERE Nr = :Nr", {{"Nr", Nr}});
    }
    // A second workstation's connection.
    std::unique_ptr<TestVerbindung> Zweiter() { return std::make_unique<TestVerbindung>(Db->Params()); }

    // Answers the dialogs in turn: each gets the dialog (null for message
    // boxes) and its record; the texts of the message boxes are kept.
    using TAntwort = std::function<int(QDialog *, DialogSeam::DialogRecord &)>;
    void Antworten(QList<TAntwort> Liste)
    {
        Meldungen.clear();
        auto Rest = std::make_shared<QList<TAntwort>>(std::move(Liste));
        DialogSeam::SetScript([this, Rest](QDialog *D, DialogSeam::DialogRecord &R) {
            if (!R.text.isEmpty())
                Meldungen << R.text;
            if (Rest->isEmpty())
                return int(mrCancel);
            return Rest->takeFirst()(D, R);
        });
    }
    static TAntwort Mit(int Ergebnis)
    {
        return [Ergebnis](QDialog *, DialogSeam::DialogRecord &) { return Ergebnis; };
    }
    static TAntwort MitText(int Ergebnis, const QString &Antwort)
    {
        return [Ergebnis, Antwort](QDialog *, DialogSeam::DialogRecord &R) {
            R.reply = Antwort;
            return Ergebnis;
        };
    }
    // A trigger that refuses the statement Wann ("INSERT", "UPDATE", "DELETE")
    // on Tabelle for the rows where Bedingung holds (NEW.x or OLD.x).
    void Sperre(const QString &Wann, const QString &Tabelle, const QString &Bedingung)
    {
        TQuery q;
        q.SetDatabaseName(Dm->DatabaseTWName);
        q.SQL().Add(Backend() == TDbBackend::SQLite
                        ? "CREATE TRIGGER Gesperrt BEFORE " + Wann + " ON " + Tabelle + " WHEN " + Bedingung +
                              " BEGIN SELECT RAISE(ABORT, 'gesperrt'); END"
                        : "CREATE TRIGGER Gesperrt BEFORE " + Wann + " ON " + Tabelle + " FOR EACH ROW IF " +
                              Bedingung + " THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'gesperrt'; END IF");
        q.ExecSQL();
    }
    // The text of each report preview that Aktion shows (no-break blanks and
    // dashes as plain ones); the other dialogs are answered by the script set.
    QStringList Vorschauen(const std::function<void()> &Aktion)
    {
        QStringList Texte;
        QTemporaryDir Ordner;
        const DialogSeam::Script Vorher = [this](QDialog *, DialogSeam::DialogRecord &R) {
            if (!R.text.isEmpty())
                Meldungen << R.text;
            return R.kind.endsWith("Box") ? int(mrYes) : int(mrOk);
        };
        DialogSeam::SetScript([&](QDialog *D, DialogSeam::DialogRecord &R) {
            if (auto *V = qobject_cast<TFormRptView *>(D)) {
                const QString Pdf = Ordner.filePath(QString("bericht%1.pdf").arg(Texte.size()));
                QString Fehler;
                if (V->QRPreview->QRPrinter()->ExportToPdf(Pdf, Fehler))
                    Texte << PdfText(Pdf).replace(QChar(0x00A0), ' ').replace(QChar(0x2011), '-');
                return int(mrOk);
            }
            return FAntwort ? FAntwort(D, R) : Vorher(D, R);
        });
        Aktion();
        DialogSeam::SetScript(nullptr);
        return Texte;
    }
    // The answer to the dialogs beside the previews (default: Yes and OK).
    TAntwort FAntwort;
    QStringList Meldungen;
    std::tuple<int32_t, int32_t, int32_t> AltKuriere;
    QVector<KurierRec> AltKurierListe;
    bool AltDataTransfer = false;
};
