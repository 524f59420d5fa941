/*
 * Keeps up to two translators installed in the application: the program's own and Qt's, the second
 * only while the first is there. Each install from folders starts by removing both, so languages
 * never pile up when the user switches.
 */
#include "base/translations.hpp"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include "decode/program_translation.hpp"

namespace quilvane {

namespace {

// Made at first use and never deleted, so no destructor runs at exit after the application object
// has gone.
QTranslator& QtTranslator() {
    static auto* translator = new QTranslator;
    return *translator;
}

} // namespace

bool InstallTranslations(const QLocale& locale, const QStringList& folders) {
    RemoveTranslations();
    if (!LoadProgramTranslation(locale, folders)) {
        return false;
    }
    InstallLoadedTranslations(locale);
    return true;
}

void InstallLoadedTranslations(const QLocale& locale) {
    if (ProgramTranslator().isEmpty()) {
        return;
    }
    QCoreApplication::installTranslator(&ProgramTranslator());
    // Only beside a translation of the program's own: a window half in one language is worse.
    if (QtTranslator().load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                            QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        // Qt searches the translator installed last first, so this one is asked before the
        // program's own.
        QCoreApplication::installTranslator(&QtTranslator());
    }
}

void RemoveTranslations() {
    QCoreApplication::removeTranslator(&QtTranslator());
    // Taken out of the application before its contents are unloaded, so no lookup meets a
    // half-cleared translator.
    QCoreApplication::removeTranslator(&ProgramTranslator());
    UnloadProgramTranslation();
}

} // namespace quilvane
