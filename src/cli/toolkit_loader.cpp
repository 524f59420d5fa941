/*
 * Finds the toolkit's module on disk, opens it and accepts it only when its entry function gives
 * work of this program's own version. Load goes through these steps once and answers with either
 * the work or a translated reason. ModuleToolkit keeps that answer for the rest of the process, so
 * a failed load is not tried again.
 */
#include "cli/toolkit_loader.hpp"

#include <climits>
#include <cstring>
#include <mutex>
#include <string>

#include <dlfcn.h>
#include <unistd.h>

#include "decode/program_translation.hpp"

namespace quilvane {

namespace {

// The folder of the running program, with its final slash; empty when it cannot be told.
std::string ProgramFolder() {
    std::string path(PATH_MAX, '\0');
    const ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size());
    // readlink cuts a long path without an error, so a completely filled buffer counts as a path
    // that may be incomplete.
    if (length <= 0 || static_cast<std::size_t>(length) >= path.size()) {
        return {};
    }
    path.resize(static_cast<std::size_t>(length));
    // The + 1 keeps the slash, so a module's name can be added directly: "/opt/bin/tool" gives
    // "/opt/bin/".
    return path.substr(0, path.rfind('/') + 1);
}

// The result of the one load: either work is set, or it is null and whyNot says why.
struct LoadedModule {
    const ToolkitWork* work = nullptr;
    QString whyNot;
};

LoadedModule Load() {
    // Beside the program in a build folder; in its own folder under libexec/ once installed.
    const std::string folder = ProgramFolder();
    const std::string candidates[] = {folder + kToolkitModuleName,
                                      folder + QUILVANE_TOOLKIT_FROM_BIN + "/" + kToolkitModuleName};
    const QString unavailable =
        TranslatedText("quilvane::ToolkitLoader",
                       "pictures other than JPEG and PNG, source pictures and charts need %1, which could "
                       "not be loaded: %2");
    std::string path;
    // The first file that exists is taken for good. If it then fails to load, the second place is
    // not tried, and the message names the file that failed.
    for (const std::string& candidate : candidates) {
        if (::access(candidate.c_str(), F_OK) == 0) {
            path = candidate;
            break;
        }
    }
    if (path.empty()) {
        return {nullptr, unavailable.arg(QLatin1String(kToolkitModuleName),
                                         TranslatedText("quilvane::ToolkitLoader",
                                                        "it is neither beside the program nor in %1")
                                             .arg(QString::fromLocal8Bit(candidates[1].c_str())))};
    }
    // Kept loaded for the rest of the run; the program never unloads it.
    void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    // RTLD_NOW resolves the module's functions while it is being opened, so a missing one shows up
    // here with a reason instead of in the middle of a run.
    if (module == nullptr) {
        return {nullptr,
                unavailable.arg(QString::fromLocal8Bit(path.c_str()), QString::fromLocal8Bit(dlerror()))};
    }
    using Entry = const ToolkitWork* (*)();
    // The name must match the extern "C" function the module exports. dlsym cannot check the type,
    // so a change to that function's signature has to be made here as well.
    auto entry = reinterpret_cast<Entry>(::dlsym(module, "quilvane_chart_toolkit"));
    if (entry == nullptr) {
        return {nullptr, unavailable.arg(
                             QString::fromLocal8Bit(path.c_str()),
                             TranslatedText("quilvane::ToolkitLoader", "it is not this program's module"))};
    }
    const ToolkitWork* work = entry();
    // A module of another version may lay its work out otherwise: only its version is read.
    if (work == nullptr || work->version == nullptr || std::strcmp(work->version, QUILVANE_VERSION) != 0) {
        // The message can name the other version only when the module gave one.
        const QString version = work != nullptr && work->version != nullptr ? QString::fromUtf8(work->version)
                                                                            : QStringLiteral("unknown");
        return {nullptr, unavailable.arg(QString::fromLocal8Bit(path.c_str()),
                                         TranslatedText("quilvane::ToolkitLoader",
                                                        "it is version %1, and this program is version %2")
                                             .arg(version, QStringLiteral(QUILVANE_VERSION)))};
    }
    // Called only after the versions match, because until then the place of this member in the
    // struct is not certain.
    work->useTranslator(InstalledTextTranslator());
    return {work, {}};
}

} // namespace

ToolkitAccess ModuleToolkit() {
    return [](QString* whyNot) -> const ToolkitWork* {
        static std::once_flag once;
        static LoadedModule loaded;
        // Threads that arrive during the first load wait here until it is done. After that, loaded
        // is only read, so it needs no lock.
        std::call_once(once, [] { loaded = Load(); });
        if (loaded.work == nullptr && whyNot != nullptr) {
            *whyNot = loaded.whyNot;
        }
        return loaded.work;
    };
}

} // namespace quilvane
