// Time and peak memory of writing one A4 chart sheet: as PDF, and as PNG at 300 and at 1200 dpi. Each
// case runs in a fresh process of this program, so its peak resident size is its own; the cases take
// turns, round after round, and the medians are reported.
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <QGuiApplication>
#include <QTemporaryDir>

#include "bench_timing.hpp"
#include "chart/chart_render.hpp"

extern char** environ;

namespace {
using quilvane::bench::Median;

struct Case {
    const char* name;
    const char* label;
};
constexpr Case kCases[] = {{"pdf", "A4 PDF"}, {"png300", "A4 PNG, 300 dpi"}, {"png1200", "A4 PNG, 1200 dpi"}};
constexpr int kRounds = 5;

// The case itself, in the child: prints the milliseconds the export took.
int RunCase(const std::string& name, const char* folder) {
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    int argc = 1;
    char program[] = "chart_sheet_bench";
    char* argv[] = {program, nullptr};
    QGuiApplication app(argc, argv);
    using namespace quilvane;
    PaletteTable palettes;
    FillBuiltInPalettes(palettes);
    ColourGrid design;
    for (int r = 1; r <= kGridSide; ++r) {
        for (int c = 1; c <= kGridSide; ++c) {
            design.Set(r, c, (7 * r + 3 * c) % 15 + 1);
        }
    }
    std::array<bool, kColoursPerPalette> on{};
    on.fill(true);
    const ChartDocument document = MakeChartDocument(design, 5, palettes, false, true, on);
    ChartSheetOptions options; // 5 mm: one sheet
    const QString base = QString::fromLocal8Bit(folder) + QStringLiteral("/chart");
    const auto start = std::chrono::steady_clock::now();
    const ChartOutput output =
        name == "pdf" ? ExportChartPdf(document, base + QStringLiteral(".pdf"), A4Page(), options)
                      : ExportChartPng(document, base + QStringLiteral(".png"), A4Page(), options,
                                       name == "png300" ? 300 : 1200);
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (!output.error.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(output.error));
        return 1;
    }
    std::printf("%.3f\n", ms);
    return 0;
}

struct Measure {
    double ms = 0;
    double peakMb = 0;
    bool ok = false;
};

// Runs one case in a fresh process and reads its time from its output, its peak size from the kernel.
Measure Spawn(const char* self, const char* name, const char* folder) {
    Measure m;
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
        return m;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    std::string selfCopy = self;
    std::string flag = "--case";
    std::string nameCopy = name;
    std::string folderCopy = folder;
    char* args[] = {selfCopy.data(), flag.data(), nameCopy.data(), folderCopy.data(), nullptr};
    pid_t child = 0;
    const int spawned = posix_spawn(&child, self, &actions, nullptr, args, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    std::string text;
    char buffer[256];
    for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;) {
        text.append(buffer, static_cast<std::size_t>(n));
    }
    close(pipeFds[0]);
    if (spawned != 0) {
        return m;
    }
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return m;
    }
    m.ms = std::atof(text.c_str());
    m.peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
    m.ok = true;
    return m;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "--case") == 0) {
        return RunCase(argv[2], argv[3]);
    }
    QTemporaryDir folder;
    if (!folder.isValid()) {
        std::fprintf(stderr, "no temporary folder\n");
        return 1;
    }
    const std::string path = folder.path().toStdString();
    constexpr int kCaseCount = static_cast<int>(std::size(kCases));
    std::vector<std::vector<double>> times(kCaseCount);
    std::vector<std::vector<double>> peaks(kCaseCount);
    std::vector<double> ratios; // 1200 dpi over 300 dpi, per round
    for (int round = 0; round < kRounds; ++round) {
        std::vector<double> roundTimes;
        for (int i = 0; i < kCaseCount; ++i) {
            const Measure m = Spawn("/proc/self/exe", kCases[i].name, path.c_str());
            if (!m.ok) {
                std::fprintf(stderr, "case %s failed\n", kCases[i].name);
                return 1;
            }
            times[static_cast<std::size_t>(i)].push_back(m.ms);
            peaks[static_cast<std::size_t>(i)].push_back(m.peakMb);
            roundTimes.push_back(m.ms);
        }
        ratios.push_back(roundTimes[2] / roundTimes[1]);
    }
    std::printf(
        "One A4 chart sheet (5 mm pitch, colour, numbered), %d rounds, medians; peak resident size of a\n"
        "fresh process per case, Qt included\n",
        kRounds);
    for (int i = 0; i < kCaseCount; ++i) {
        std::printf("  %-18s %9.1f ms   peak %7.1f MB\n", kCases[i].label,
                    Median(times[static_cast<std::size_t>(i)]), Median(peaks[static_cast<std::size_t>(i)]));
    }
    std::printf("  1200 dpi / 300 dpi time: %.2f (16 times the pixels); 1200 dpi peak target: under 200 MB\n",
                Median(ratios));
    return 0;
}
