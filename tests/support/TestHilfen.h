#pragma once
// Small helpers of every test program: readable texts in failures, the
// folders of the test run and small files.

#include <QByteArray>
#include <QString>
#include <ostream>

class QWidget;

// Readable QString values in test failures.
inline void PrintTo(const QString &S, std::ostream *Os) { *Os << '"' << S.toStdString() << '"'; }

// The temp folder of the test run: $TRAMBEL_TEST_TMP, else "testtmp" in the
// build folder.
QString TestTempRoot();

// The port of the test MariaDB server that the fixture started (the file
// "port" in $TRAMBEL_TEST_MARIADB_DIR); empty when there is none.
QString TestMariaDbPort();

// Writes Inhalt to the file Pfad, making its folders; fails the test when the
// file cannot be written.
void SchreibeTestDatei(const QString &Pfad, const QByteArray &Inhalt);
// The bytes of the file Pfad; empty when it cannot be read.
QByteArray LiesTestDatei(const QString &Pfad);

// A look at the window: when TRAMBEL_BILDSCHIRMFOTOS names a folder (a run
// under Xvfb), W is shown and saved there as <class><Zusatz>.png; it is hidden
// again when it was hidden before.
void BildschirmFoto(QWidget *W, const QString &Zusatz = {});
