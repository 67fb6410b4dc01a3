#pragma once

#include <QString>
#include <QStringList>

class QCoreApplication;

// The language the program speaks: its own English texts, or one of the
// translations shipped beside it (vorbly_<code>.qm), with Qt's own for its
// standard buttons.
class Language
{
public:
    // The translations shipped, as codes ("de", "ru"); English is the source.
    static QStringList translations();
    // What a language calls itself ("Deutsch", "Русский", "English").
    static QString nativeName(const QString &code);
    // The code to speak for a setting: the setting itself when shipped, else
    // the first of the system's languages that is, else "en". An empty
    // setting means the system's language.
    static QString resolve(const QString &setting);
    // The window's choice, kept in the settings ("" follows the system).
    static QString setting();
    static void setSetting(const QString &code);
    // Loads the translation of code into app (nothing for English) and
    // makes its locale the default one; false when its file cannot be
    // found or read.
    static bool install(QCoreApplication &app, const QString &code);
};
