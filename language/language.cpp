#include "language/language.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QSettings>
#include <QTranslator>

namespace {

const QString SettingKey = QStringLiteral("language");

// Where the .qm files are: beside the program on Windows and in the build
// folder's top (where the program runs from), one up from the tools and
// tests in the build folder, and the installed place on Linux.
QStringList folders()
{
    const QDir program(QCoreApplication::applicationDirPath());
    return {program.filePath(QStringLiteral("translations")), program.filePath(QStringLiteral("../translations")),
            program.filePath(QStringLiteral("../share/vorbly/translations"))};
}

QString qtTranslations()
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
#else
    return QLibraryInfo::location(QLibraryInfo::TranslationsPath);
#endif
}

} // namespace

QStringList Language::translations()
{
    return {QStringLiteral("de"), QStringLiteral("ru")};
}

QString Language::nativeName(const QString &code)
{
    if (code == QLatin1String("de"))
        return QStringLiteral("Deutsch");
    if (code == QLatin1String("ru"))
        return QStringLiteral("Русский");
    return QStringLiteral("English");
}

QString Language::resolve(const QString &setting)
{
    if (setting == QLatin1String("en") || translations().contains(setting))
        return setting;
    // "de-AT" and "ru-RU" take the translation of their language; the
    // first language the system names that has one wins.
    for (const QString &name : QLocale::system().uiLanguages()) {
        const QString code = name.section(QLatin1Char('-'), 0, 0).section(QLatin1Char('_'), 0, 0).toLower();
        if (code == QLatin1String("en") || translations().contains(code))
            return code;
    }
    return QStringLiteral("en");
}

QString Language::setting()
{
    return QSettings().value(SettingKey).toString();
}

void Language::setSetting(const QString &code)
{
    if (code.isEmpty())
        QSettings().remove(SettingKey);
    else
        QSettings().setValue(SettingKey, code);
}

bool Language::install(QCoreApplication &app, const QString &code)
{
    // Dates and numbers as the language writes them, where the system's
    // language is another.
    if (QLocale().language() != QLocale(code).language())
        QLocale::setDefault(QLocale(code));
    if (!translations().contains(code))
        return code == QLatin1String("en");
    auto *own = new QTranslator(&app);
    bool found = false;
    for (const QString &folder : folders()) {
        if (own->load(QStringLiteral("vorbly_") + code, folder)) {
            found = true;
            break;
        }
    }
    if (!found) {
        delete own;
        return false;
    }
    QCoreApplication::installTranslator(own);
    // Qt's own texts (the standard buttons' Cancel, Yes, No) where Qt ships them.
    auto *qt = new QTranslator(&app);
    if (qt->load(QStringLiteral("qtbase_") + code, qtTranslations()))
        QCoreApplication::installTranslator(qt);
    else
        delete qt;
    return true;
}
