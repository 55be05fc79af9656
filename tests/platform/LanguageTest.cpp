// The program speaks German whatever the machine is set to: Qt's own texts and
// the numbers in texts.
#include "platform/sys/Language.h"

#include <QCoreApplication>
#include <QKeySequence>
#include <QLocale>
#include <QTranslator>
#include <gtest/gtest.h>

TEST(Language, QtTextsAndNumbersAreGerman)
{
    const QLocale Vorher = QLocale();
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    ASSERT_TRUE(InstallGermanLanguage()) << "Qt's German translations (qt6-translations-l10n) are missing";
    EXPECT_EQ(QLocale().toString(2500), "2.500");
    EXPECT_EQ(QLocale().toString(1234.5, 'f', 2), "1.234,50");
    // the widgets' context menu and the shortcuts of the menus
    EXPECT_EQ(QCoreApplication::translate("QLineEdit", "&Undo"), "&Rückgängig");
    EXPECT_EQ(QCoreApplication::translate("QLineEdit", "&Paste"), "Einf&ügen");
    EXPECT_EQ(QKeySequence(QStringLiteral("Ctrl+A")).toString(QKeySequence::NativeText), "Strg+A");

    for (QTranslator *t : qApp->findChildren<QTranslator *>()) {
        QCoreApplication::removeTranslator(t);
        delete t;
    }
    QLocale::setDefault(Vorher);
}
