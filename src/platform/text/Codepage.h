#pragma once
// Windows-1252 (ANSI) and code page 850 (OEM/DOS) texts.
// Characters a code page cannot hold become '?'.

#include <QByteArray>
#include <QString>

QString FromCp1252(const QByteArray &Bytes);
QByteArray ToCp1252(const QString &Text);
QString FromCp850(const QByteArray &Bytes);
QByteArray ToCp850(const QString &Text);
