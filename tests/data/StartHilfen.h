#pragma once
// Small helpers of the start-up tests.
#include "base/Msgdlg.h"
#include "platform/dialogs/DialogSeam.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <gtest/gtest.h>

inline void SchreibeDatei(const QString &Pfad, const QString &Text)
{
    QDir().mkpath(QFileInfo(Pfad).absolutePath());
    QFile f(Pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(Text.toUtf8());
}

// The texts of the error messages shown so far.
inline QStringList Fehlermeldungen()
{
    QStringList l;
    for (const auto &r : DialogSeam::Shown())
        if (r.dlgType == mtError)
            l << r.text;
    return l;
}
