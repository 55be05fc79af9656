#pragma once
// Small helpers of every test program: readable texts in failures and the
// folders of the test run.

#include <QString>
#include <ostream>

// Readable QString values in test failures.
inline void PrintTo(const QString &S, std::ostream *Os) { *Os << '"' << S.toStdString() << '"'; }

// The temp folder of the test run: $TRAMBEL_TEST_TMP, else "testtmp" in the
// build folder.
QString TestTempRoot();

// The port of the test MariaDB server that the fixture started (the file
// "port" in $TRAMBEL_TEST_MARIADB_DIR); empty when there is none.
QString TestMariaDbPort();
