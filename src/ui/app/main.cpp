#include <cstdio>
#include <string>
#include <vector>

#include <QApplication>
#include <QStringList>

#include "app/program_identity.hpp"
#include "app/quilvane_app.hpp"
#include "base/translations.hpp"
#include "decode/program_translation.hpp"
#include "files/temporary_files.hpp"
#include "launch/program_arguments.hpp"

int main(int argc, char* argv[]) {
    // Before any thread: a run stopped by Ctrl-C, a kill or a closed terminal leaves no half-written
    // chart or design behind, and ends as that signal ends it.
    quilvane::RemoveTemporaryFilesOnSignals();
    // The language follows the system's locale (LANGUAGE, LC_ALL, LC_MESSAGES, LANG).
    quilvane::LoadProgramTranslation(QLocale::system(), quilvane::ProgramTranslationFolders());
    // --help and --version are answered before the window system is reached, so they work without a
    // display.
    const quilvane::ProgramArguments asked = quilvane::ParseProgramArguments({argv + 1, argv + argc});
    if (asked.help || asked.version) {
        const std::string text = asked.help
                                     ? quilvane::ProgramHelpText()
                                     : quilvane::ProgramVersionText(quilvane::ProgramVersion().toStdString());
        std::fputs(text.c_str(), stdout);
        return 0;
    }
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quilvane"));
    QApplication::setApplicationVersion(quilvane::ProgramVersion());
    QGuiApplication::setDesktopFileName(QLatin1String(quilvane::kProgramId));
    quilvane::InstallLoadedTranslations(QLocale::system());
    // Qt has taken its own options (-platform and the like) out by now; the rest are ours.
    std::vector<std::string> rest;
    const QStringList arguments = QApplication::arguments();
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        rest.push_back(arguments[i].toStdString());
    }
    const quilvane::ProgramArguments parsed = quilvane::ParseProgramArguments(rest);
    if (!parsed.error.empty()) {
        std::fputs(parsed.error.c_str(), stderr);
        return 2;
    }
    QStringList files;
    for (const std::string& file : parsed.files) {
        files << QString::fromStdString(file);
    }
    quilvane::QuilvaneApp app;
    app.Start(files, QString::fromStdString(parsed.colours));
    return QApplication::exec();
}
