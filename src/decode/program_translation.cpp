#include "decode/program_translation.hpp"

#include <atomic>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTranslator>

#include "text/translated.hpp"

namespace quilvane {

namespace {

// Read by the translating threads only while `loaded` says it holds a translation.
std::atomic<bool> loaded{false};

QTranslator& Translator() {
    // Never deleted: the core's texts may be asked for until the very end of the run.
    static auto* translator = new QTranslator;
    return *translator;
}

std::string FromTranslation(const char* context, const char* source, const char* disambiguation, int n) {
    if (!loaded.load()) {
        return {};
    }
    return Translator().translate(context, source, disambiguation, n).toStdString();
}

} // namespace

QStringList ProgramTranslationFolders() {
    const QString program = QFile::symLinkTarget(QStringLiteral("/proc/self/exe"));
    if (program.isEmpty()) {
        return {};
    }
    const QDir folder = QFileInfo(program).dir();
    return {folder.filePath(QStringLiteral("translations")),
            QDir::cleanPath(folder.filePath(QStringLiteral(QUILVANE_TRANSLATIONS_FROM_BIN)))};
}

bool LoadProgramTranslation(const QLocale& locale, const QStringList& folders) {
    UnloadProgramTranslation();
    // In the user's order of languages; English, before any that has a translation, is the sources'.
    for (const QString& language : locale.uiLanguages()) {
        const QLocale wanted(language);
        if (wanted.language() == QLocale::English) {
            return false;
        }
        for (const QString& folder : folders) {
            if (Translator().load(wanted, QStringLiteral("quilvane"), QStringLiteral("_"), folder)) {
                loaded.store(true);
                InstallTextTranslator(&FromTranslation);
                return true;
            }
        }
    }
    return false;
}

void UnloadProgramTranslation() {
    InstallTextTranslator(nullptr);
    loaded.store(false);
    // An empty load leaves the translator holding nothing.
    (void)Translator().load(QString());
}

QTranslator& ProgramTranslator() {
    return Translator();
}

QString TranslatedText(const char* context, const char* source, const char* disambiguation, int n) {
    return QString::fromStdString(Translated(context, source, disambiguation, n));
}

} // namespace quilvane
