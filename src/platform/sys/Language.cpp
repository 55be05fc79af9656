/*
 * Makes German the default locale first and only then looks for Qt's German texts, so the number
 * format applies even when the function returns false.
 */
#include "platform/sys/Language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

bool InstallGermanLanguage()
{
    const QLocale Deutsch(QLocale::German, QLocale::Germany);
    QLocale::setDefault(Deutsch);
    QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        return false;
    const QString Ordner = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // "qt_de" gathers Qt's modules; "qtbase_de" alone holds the widgets' texts
    for (const char *Katalog : {"qt", "qtbase"}) {
        // The first catalogue that loads ends the search; the application owns its translator.
        auto *t = new QTranslator(app);
        if (t->load(Deutsch, QString::fromLatin1(Katalog), QStringLiteral("_"), Ordner)
            && QCoreApplication::installTranslator(t))
            return true;
        delete t;
    }
    return false;
}
