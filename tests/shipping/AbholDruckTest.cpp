// The pick-up manifests read back from PDF: the assigned trips and the queue
// of earlier days, and one driver's open trips of today.

#include "AbholFixture.h"

#include "data/SqlRun.h"
#include "shipping/RepManifest.h"
#include "shipping/RepManifest2.h"
#include "shipping/RepManifest3.h"
#include "shipping/UManifest.h"

#include <QRegularExpression>

namespace {

class AbholDruck : public AbholTest {
protected:
    QString Pdf(TQuickRep &Rep)
    {
        const QString Datei = Ordner.filePath("manifest.pdf");
        QString Fehler;
        EXPECT_TRUE(Rep.ExportToPdf(Datei, Fehler)) << Fehler.toStdString();
        return PdfText(Datei).replace(QChar(0x00A0), ' ');
    }
    QTemporaryDir Ordner;
};

bool Wort(const QString &Text, const QString &W)
{
    return Text.contains(QRegularExpression("(^|\\s)" + QRegularExpression::escape(W) + "(\\s|$)"));
}

TEST_P(AbholDruck, TheListsOfEarlierDays)
{
    SetzeUhr(QDateTime(QDate(2025, 3, 10), QTime(7, 0)));
    Zeile("Mitarbei", {{"MaNr", 9}, {"MaName", "Ida"}, {"MaStellung", 2}, {"MAAnmeld", "ida"}});
    Fahrt(1, 9, Tag(2025, 3, 8),
          {{"FaName", "Erledigt GmbH"}, {"Flag", 100}, {"Erledigt", 1}, {"Bemerkung", "Tor 2"},
           {"Angelegt", QDateTime(QDate(2025, 3, 8), QTime(14, 5, 31))}, {"Ansprech", "Frau Roth"}});
    Fahrt(2, 9, Tag(2025, 3, 8), {{"FaName", "Offen AG"}, {"ZeitVon", Uhr(10, 30)}});
    Fahrt(3, 0, Tag(2025, 3, 8), {{"FaName", "Warte KG"}, {"Flag", 100}, {"Bemerkung", "Hinterhof"}});
    auto Q = SqlRun::EigeneQuery(*Dm);
    SqlRun::Oeffne(*Q, TDM::ManifestListSql(false), {{"Heute", Tag(2025, 3, 10)}});
    {
        TReportManifest Rep(*Q);
        Rep.Vorbereiten();
        const QString T = Pdf(Rep.QuickRep1);
        for (const char *W : {"Fahrermanifest", "(zugewiesen)", "Kunde", "Kontakt", "Adresse", "Zeit von - bis",
                              "Angelegt", "Fahrer", "Erl.", "Erledigt GmbH", "Frau Roth", "D - 10115 Berlin", "09:00",
                              "17:00", "14:05h", "100", "Tor 2", "ida", "X", "Offen AG", "10:30"})
            EXPECT_TRUE(Wort(T, W) || T.contains(W)) << W << "\n" << T.toStdString();
        EXPECT_EQ(T.count(QRegularExpression("(^|\\s)X(\\s|$)")), 1) << "only the done trip";
        EXPECT_FALSE(T.contains("Warte KG"));
        EXPECT_FALSE(T.contains("City Letter"));
    }
    Q->Close();
    SqlRun::Oeffne(*Q, TDM::ManifestListSql(true), {{"Heute", Tag(2025, 3, 10)}});
    {
        TReportManifest2 Rep(*Q);
        Rep.Vorbereiten();
        const QString T = Pdf(Rep.QuickRep1);
        for (const char *W : {"Fahrermanifest", "(nicht zugewiesen)", "Bemerkung", "Warte KG", "Hinterhof",
                              "City Letter", "09:00"})
            EXPECT_TRUE(T.contains(W)) << W << "\n" << T.toStdString();
        EXPECT_FALSE(T.contains("Offen AG"));
    }
    Q->Close();
}

TEST_P(AbholDruck, TheDriversOpenTripsOfToday)
{
    Zeile("KfzTab", {{"KfzID", 2}, {"Bezeichnung", "Sprinter"}});
    Fahrt(1, 5, Tag(2025, 3, 5), {{"FaName", "Erste"}, {"Flag", 100}, {"FaTel", "030 55"}, {"Bemerkung", "Klingeln"}});
    Fahrt(2, 5, Tag(2025, 3, 5), {{"FaName", "Schon erledigt"}, {"Erledigt", 1}});
    Fahrt(3, 5, Tag(2025, 3, 5), {{"FaName", "Dritte"}, {"ZuArtId", 2}, {"ZeitVon", Uhr(14, 15)}});
    Fahrt(4, 5, Tag(2025, 3, 6), {{"FaName", "Morgen"}});
    TFManifest F;
    F.FormShow();
    F.Timer->stop();
    const QStringList Drucke = Vorschauen([&F] { F.BtnDruckenClick(); });
    ASSERT_EQ(Drucke.size(), 1);
    const QString &T = Drucke[0];
    for (const char *W : {"Fahrermanifest-Abholen für", "Erwin", "Kunde", "Kontakt", "Adresse", "Zeit von - bis",
                          "Fahrzeug", "Erl.", "Erste", "030 55", "Bemerkung:", "Klingeln", "City Letter", "PKW",
                          "Dritte", "Sprinter", "14:15", "17:00", "10115"})
        EXPECT_TRUE(T.contains(W)) << W << "\n" << T.toStdString();
    EXPECT_LT(T.indexOf("Erste"), T.indexOf("Dritte")) << "in trip order";
    EXPECT_FALSE(T.contains("Schon erledigt"));
    EXPECT_FALSE(T.contains("Morgen"));

    // a driver without open trips prints nothing; nor does another day
    Exec("UPDATE Abholen SET Erledigt = 1");
    F.LadeAbholungen(true);
    EXPECT_TRUE(Vorschauen([&F] { F.BtnDruckenClick(); }).isEmpty());
    F.FormClose();
}

INSTANTIATE_DB_TEST_SUITE(AbholDruck);

} // namespace
