#pragma once
// Functions that SQLite connections get on opening: UPPER and LOWER over the
// whole of Unicode (SQLite's own change only ASCII letters), so that a search
// for "müller" finds "Müller" as on the other backends.

class QSqlDatabase;

// False when the connection is no SQLite connection.
bool RegisterSqliteFunktionen(QSqlDatabase &Db);
