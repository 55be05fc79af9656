#include "TestHilfen.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QApplication>
#include <QWidget>
#include <gtest/gtest.h>

QString TestTempRoot()
{
    QString root = qEnvironmentVariable("TRAMBEL_TEST_TMP");
#ifdef TRAMBEL_TEST_TMP_DIR
    if (root.isEmpty())
        root = QStringLiteral(TRAMBEL_TEST_TMP_DIR);
#endif
    if (root.isEmpty())
        root = QDir::tempPath();
    QDir().mkpath(root);
    return root;
}

QString TestMariaDbPort()
{
    const QString dir = qEnvironmentVariable("TRAMBEL_TEST_MARIADB_DIR");
    if (dir.isEmpty())
        return {};
    QFile f(QDir(dir).filePath(QStringLiteral("port")));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLatin1(f.readAll()).trimmed();
}

void SchreibeTestDatei(const QString &Pfad, const QByteArray &Inhalt)
{
    QDir().mkpath(QFileInfo(Pfad).absolutePath());
    QFile F(Pfad);
    ASSERT_TRUE(F.open(QIODevice::WriteOnly)) << Pfad.toStdString();
    F.write(Inhalt);
}

QByteArray LiesTestDatei(const QString &Pfad)
{
    QFile F(Pfad);
    return F.open(QIODevice::ReadOnly) ? F.readAll() : QByteArray();
}

void BildschirmFoto(QWidget *W, const QString &Zusatz)
{
    const QString Fotos = qEnvironmentVariable("TRAMBEL_BILDSCHIRMFOTOS");
    if (!W || Fotos.isEmpty())
        return;
    const bool Sichtbar = W->isVisible();
    W->show();
    QApplication::processEvents();
    W->grab().save(Fotos + "/" + W->metaObject()->className() + Zusatz + ".png");
    if (!Sichtbar)
        W->hide();
}
