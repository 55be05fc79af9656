// The open-items report: one line per open invoice of the query, with its
// amounts, under the title "Offene Posten".

#include "TestDb.h"

#include "PdfText.h"
#include "data/DataSave.h"
#include "data/SqlRun.h"
#include "finance/RepOP.h"

#include <QDateTime>

namespace {

class RepOPTest : public DbTest {};

TEST_P(RepOPTest, OneLinePerOpenInvoice)
{
    for (const QString &S : SchemaStatements({"RDat", "Firmen"}))
        Exec(S);
    Zeile("RDat", {{"ReNr", 4711}, {"FaNr", 12}, {"FaName", QString::fromUtf8("Müller & Söhne")},
                   {"ReDat", QDateTime(QDate(2013, 5, 2), QTime(0, 0))}, {"Soll", 1234.5}, {"Ist", 0.0}, {"Mahnstufe", 2}});
    Zeile("RDat", {{"ReNr", 4712}, {"FaNr", 12}, {"ReDat", QDateTime(QDate(2013, 5, 3), QTime(0, 0))}, {"Soll", 5.0},
                   {"Ist", 5.0}});
    auto Q = SqlRun::EigeneQuery(*Dm);
    SqlRun::Oeffne(*Q, OffenePostenSql(), {{"Bis", ArchivBis(2013)}});
    TReportOP Rep;
    Rep.SetDaten("Offene Posten", QString(), Q.get(), false);
    const QString Datei = Db->TempPath() + "/op.pdf";
    QString Fehler;
    ASSERT_TRUE(Rep.QuickRep1.ExportToPdf(Datei, Fehler)) << Fehler.toStdString();
    const QString T = PdfText(Datei);
    EXPECT_TRUE(T.contains("Offene Posten"));
    EXPECT_TRUE(T.contains("4711"));
    EXPECT_TRUE(T.contains(QString::fromUtf8("Müller & Söhne")));
    EXPECT_TRUE(T.contains("1.234,50"));
    EXPECT_FALSE(T.contains("4712"));
    Q->Close();
}

INSTANTIATE_DB_TEST_SUITE(RepOPTest);

} // namespace
