#pragma once
// A temp folder as the machine: XDG_DATA_HOME (common app data), XDG_CONFIG_HOME
// (the Windows folder) and HOME (documents) point into it.

#include "platform/dialogs/DialogSeam.h"
#include "platform/text/Codepage.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        alteUmgebung = {qgetenv("XDG_DATA_HOME"), qgetenv("XDG_CONFIG_HOME"), qgetenv("HOME")};
        qputenv("XDG_DATA_HOME", QFile::encodeName(pfad("data")));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(pfad("config")));
        qputenv("HOME", QFile::encodeName(pfad("home")));
        QDir().mkpath(pfad("data"));
        QDir().mkpath(pfad("config"));
        QDir().mkpath(pfad("home"));
        DialogSeam::ClearShown();
        DialogSeam::AnswerWith({1});
    }
    void TearDown() override
    {
        DialogSeam::SetScript(nullptr);
        qputenv("XDG_DATA_HOME", alteUmgebung[0]);
        qputenv("XDG_CONFIG_HOME", alteUmgebung[1]);
        qputenv("HOME", alteUmgebung[2]);
    }

    QString pfad(const QString &rel) const { return tmp.path() + QLatin1Char('/') + rel; }
    QString wendrel() const { return pfad("data/Wendrel/"); }

    // Writes lines as a Windows file: Windows-1252, CR LF.
    static void schreibe(const QString &datei, const QStringList &zeilen)
    {
        QDir().mkpath(QFileInfo(datei).absolutePath());
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(ToCp1252(zeilen.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
    }
    static QByteArray lies(const QString &datei)
    {
        QFile f(datei);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static QString liesText(const QString &datei) { return FromCp1252(lies(datei)); }

    QTemporaryDir tmp;
    QList<QByteArray> alteUmgebung;
};
