#pragma once
// Small helpers of the benchmark programs that build their own tables.

#include <QStringList>

namespace Bench {

// The CREATE TABLE and CREATE INDEX statements of the named tables from the
// set-up script, each without its closing semicolon.
QStringList SchemaStatements(const QStringList &Tabellen);

} // namespace Bench
