// Fills a station database (SQLite) with N orders, their pick-up addresses and
// order notes, then runs each form of the order search as the window does
// (bound values, the first page of the grid) and prints the hits and the
// milliseconds of the first page, of counting all hits and of going from the
// first page to the last hit (">|", searches of up to 50,000 hits).
//   auftragsuche_benchmark [N]    (default 1000000)

#include "BenchmarkHilfen.h"
#include "data/Globals.h"
#include "data/TDM.h"
#include "orders/USucheAuftrag.h"
#include "platform/db/SeitenModell.h"
#include "platform/dialogs/DialogSeam.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QToolButton>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

namespace {

bool Fuelle(QSqlDatabase Db, int N)
{
    const QStringList Namen{QString::fromUtf8("Müller"), "Schmidt", "Schneider", "Fischer", "Weber", "Meyer",
                            "Wagner", "Becker", "Schulz", QString::fromUtf8("Hoffmann")};
    QSqlQuery V(Db), A(Db), I(Db), S(Db);
    V.prepare("INSERT INTO Vorgang (AuftrNr, FaNr, FaName, AuftrDat, LiefName, LiefAdr, LiefLand, LiefPlz, LiefOrt, "
              "LiefStation, SendArtNr, Anzahl, Gewicht, RechDat, Bemerkung, KurierId) "
              "VALUES (?, ?, ?, ?, ?, ?, 'D', ?, ?, ?, 1, ?, ?, ?, ?, 1)");
    A.prepare("INSERT INTO AbholAdr (VScheinNr, Name, Land, PLZ, Ort, DatumAv, QOVStation) VALUES (?, ?, 'D', ?, ?, ?, ?)");
    I.prepare("INSERT INTO VorgangInfo (AuftrNr, ID, Bemerkung) VALUES (?, ?, ?)");
    S.prepare("INSERT INTO Station (StatNr, StatName) VALUES (?, ?)");
    Db.transaction();
    for (int s = 1; s <= 60; ++s) {
        S.addBindValue(s);
        S.addBindValue(QStringLiteral("Station %1").arg(s));
        if (!S.exec())
            return false;
    }
    const QDate Start(2023, 1, 1);
    for (int i = 1; i <= N; ++i) {
        const QString Nr = QStringLiteral("0007%1").arg(i, 8, 10, QLatin1Char('0'));
        const QDate Tag = Start.addDays((i * 7) % 1095);
        const QString Tagestext = Tag.toString("yyyy-MM-dd") + " 00:00:00";
        const int Kunde = 1 + i % 200;
        V.addBindValue(Nr);
        V.addBindValue(Kunde);
        V.addBindValue(Namen.at(Kunde % Namen.size()) + QStringLiteral(" KG %1").arg(Kunde));
        V.addBindValue(Tagestext);
        V.addBindValue(Namen.at(i % Namen.size()) + QStringLiteral(" %1").arg(i % 997));
        V.addBindValue(QStringLiteral("Hauptstr. %1").arg(i % 300));
        V.addBindValue(QStringLiteral("%1").arg(10000 + i % 89999, 5, 10, QLatin1Char('0')));
        V.addBindValue(QStringLiteral("Ort %1").arg(i % 500));
        V.addBindValue(1 + i % 60);
        V.addBindValue(1 + i % 5);
        V.addBindValue(0.5 + (i % 400) / 10.0);
        V.addBindValue(i % 3 == 0 ? QVariant() : QVariant(Tag.addDays(30).toString("yyyy-MM-dd") + " 00:00:00"));
        V.addBindValue(i % 50 == 0 ? QStringLiteral("Bruch") : QString());
        if (!V.exec()) {
            std::fprintf(stderr, "%s\n", qPrintable(V.lastError().text()));
            return false;
        }
        if (i % 7 < 4) {
            A.addBindValue(Nr);
            A.addBindValue(QStringLiteral("Absender %1").arg(Kunde));
            A.addBindValue(QStringLiteral("%1").arg(20000 + i % 9999, 5, 10, QLatin1Char('0')));
            A.addBindValue(QStringLiteral("Abholort %1").arg(i % 300));
            A.addBindValue(Tagestext);
            A.addBindValue(1 + (i / 3) % 60);
            if (!A.exec())
                return false;
        }
        if (i % 10 < 3) {
            for (int n = 1; n <= 1 + i % 2; ++n) {
                I.addBindValue(Nr);
                I.addBindValue(n);
                I.addBindValue(i % 1000 == 0 ? QStringLiteral("Kunde reklamiert Bruch") : QStringLiteral("Info %1").arg(n));
                if (!I.exec())
                    return false;
            }
        }
        if (i % 100000 == 0)
            std::fprintf(stderr, "%d\n", i);
    }
    return Db.commit();
}

struct Form {
    const char *Name;
    std::function<void(TFSucheAuftrag &)> Eingabe;
    int TitelKlick = -1; // a column header clicked after the search
};

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication App(argc, argv);
    const int N = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 1000000;
    QTemporaryDir Dir;
    TDM Dm;
    DM = &Dm;
    EigeneStatNr = 7;
    DialogSeam::SetScript([](QDialog *, DialogSeam::DialogRecord &) { return 6; }); // Yes, OK
    try {
        Dm.OpenStationDatabaseSQLite(Dir.filePath("station.db"));
    } catch (const std::exception &E) {
        std::fprintf(stderr, "%s\n", E.what());
        return 1;
    }
    QSqlDatabase Db = Dm.DatabaseTW();
    for (const QString &S : Bench::SchemaStatements({"Vorgang", "AbholAdr", "VorgangInfo", "Station"})) {
        QSqlQuery Q(Db);
        if (!Q.exec(S)) {
            std::fprintf(stderr, "%s\n", qPrintable(Q.lastError().text()));
            return 1;
        }
    }
    QElapsedTimer Uhr;
    Uhr.start();
    if (!Fuelle(Db, N))
        return 1;
    std::printf("%d orders filled in %lld ms\n\n", N, static_cast<long long>(Uhr.elapsed()));
    {
        QSqlQuery Q(Db);
        Q.exec("ANALYZE");
    }

    const QList<Form> Formen{
        {"order number part", [](TFSucheAuftrag &F) { F.EditVSNR->setText("0007000123"); }},
        {"order date, one month", [](TFSucheAuftrag &F) {
             F.EditDatum->setText("01.03.2024");
             F.EditDatumBis->setText("31.03.2024");
         }},
        {"order date, one day", [](TFSucheAuftrag &F) {
             F.EditDatum->setText("04.03.2024");
             F.EditDatumBis->setText("04.03.2024");
         }},
        {"customer number", [](TFSucheAuftrag &F) { F.EdKdNr->setText("117"); }},
        {"customer number and month", [](TFSucheAuftrag &F) {
             F.EdKdNr->setText("117");
             F.EditDatum->setText("01.03.2024");
             F.EditDatumBis->setText("31.03.2024");
         }},
        {"customer name part (LIKE)", [](TFSucheAuftrag &F) { F.EdKunde->setText(QString::fromUtf8("müller kg 11")); }},
        {"recipient part (LIKE)", [](TFSucheAuftrag &F) { F.EditEmpf->setText("Weber 99"); }},
        {"delivery station", [](TFSucheAuftrag &F) { F.CBLiefStat->setCurrentText("17"); }},
        {"delivery station by name", [](TFSucheAuftrag &F) { F.CBLiefStat->setCurrentText("Station 17"); }},
        {"pick-up date", [](TFSucheAuftrag &F) { F.EdAbholDat->setText("04.03.2024"); }},
        {"pick-up station", [](TFSucheAuftrag &F) { F.CBAbholStat->setCurrentText("23"); }},
        {"order note (EXISTS)", [](TFSucheAuftrag &F) { F.EditAuftragInfo->setText("reklamiert"); }},
        {"weight from 39.5 (extended)", [](TFSucheAuftrag &F) {
             F.cbFeld[0]->setCurrentText("Gewicht");
             F.cbOper[0]->setCurrentIndex(2);
             F.edSuch[0]->setText("39,5");
         }},
        {"invoice date not set (extended)", [](TFSucheAuftrag &F) {
             F.cbFeld[0]->setCurrentText("Rechnungsdatum");
             F.cbOper[0]->setCurrentIndex(0);
             F.edSuch[0]->setText("NULL");
         }},
        {"whole stock", [](TFSucheAuftrag &) {}},
        {"whole stock by customer name, descending", [](TFSucheAuftrag &) {}, 5},
    };
    std::printf("%-44s %10s %12s %12s %12s\n", "query form", "rows", "first page", "count all", "to last row");
    for (const Form &Fo : Formen) {
        TFSucheAuftrag F;
        Fo.Eingabe(F);
        Uhr.restart();
        F.BtnStartClick();
        qint64 Erste = Uhr.elapsed();
        if (Fo.TitelKlick >= 0 && F.Ergebnis()) {
            Uhr.restart();
            F.DBGrid1TitleClick(Fo.TitelKlick);
            F.DBGrid1TitleClick(Fo.TitelKlick);
            Erste = Uhr.elapsed() / 2;
        }
        // all hits of the same statement
        QSqlQuery Z(Db);
        QString Sql = QStringLiteral("SELECT COUNT(*) ") + F.SqlFrom + " " + F.SqlWhere;
        Sql.replace('"', '\'').replace(" + ", " || ");
        Z.prepare(Sql);
        for (auto It = F.Werte.constBegin(); It != F.Werte.constEnd(); ++It) {
            QVariant W = It.value();
            if (W.typeId() == QMetaType::QDateTime)
                W = W.toDateTime().toString("yyyy-MM-dd hh:mm:ss");
            Z.bindValue(":" + It.key(), W);
        }
        Uhr.restart();
        const bool Ok = Z.exec() && Z.next();
        const qint64 Alle = Uhr.elapsed();
        const long long Treffer = Ok ? Z.value(0).toLongLong() : -1LL;
        // ">|" from the first page: the grid reads the rest and shows the last hit
        long long Ende = -1;
        if (Treffer > 0 && Treffer <= 50000 && F.Ergebnis()) {
            Uhr.restart();
            F.NavLast->click();
            Ende = Uhr.elapsed();
        }
        std::printf("%-44s %10lld %9lld ms %9lld ms %9s\n", Fo.Name, Treffer, static_cast<long long>(Erste),
                    static_cast<long long>(Alle), Ende < 0 ? "-" : qPrintable(QString::number(Ende) + " ms"));
    }
    DM = nullptr;
    return 0;
}
