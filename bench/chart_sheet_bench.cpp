// Time and peak memory of writing A4 chart sheets. One sheet: as PDF, and as PNG at 300 and at 1200 dpi.
// Many sheets: the 49 sheets of a 40 mm chart at 300 dpi drawn one after another and side by side,
// against one sheet of them alone. An 8 mm chart as PDF and as 300 and 1200 dpi PNG, plain against
// the same with symbols, boards and overlap on. Each case runs in a fresh process of this program, so its
// peak resident size is its own; the cases take turns, round after round, and the medians (of the times, and
// of the per-round ratios) are reported.
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <QGuiApplication>
#include <QPainter>
#include <QTemporaryDir>

#include "base/file_output.hpp"
#include "bench_timing.hpp"
#include "chart/chart_render.hpp"
#include "chart/png_bands.hpp"

extern char** environ;

namespace {
using quilvane::bench::Median;

// A case as the child runs it: what it writes, at what pitch and resolution, how many sheets at once
// (0: one for each core), whether all its sheets or only the first, and whether the chart marks its
// cells with symbols, shows its boards (29 x 29 pegs) and repeats two rows and columns of each
// neighbour.
struct Case {
    const char* name;
    const char* label;
    const char* format; // "pdf" or "png"
    double pitchMm;
    int dpi;
    int jobs;
    bool firstSheetOnly;
    bool features;
};
constexpr Case kCases[] = {
    {"pdf", "A4 PDF", "pdf", 5.0, 300, 1, false, false},
    {"png300", "A4 PNG, 300 dpi", "png", 5.0, 300, 1, false, false},
    {"png1200", "A4 PNG, 1200 dpi", "png", 5.0, 1200, 1, false, false},
    {"sheets-serial", "49 sheets, one after another", "png", 40.0, 300, 1, false, false},
    {"sheets-parallel", "49 sheets, side by side", "png", 40.0, 300, 0, false, false},
    {"sheet-one", "one of the 49 sheets alone", "png", 40.0, 300, 1, true, false},
    {"pdf8", "PDF, plain", "pdf", 8.0, 300, 0, false, false},
    {"pdf8-features", "PDF, with them", "pdf", 8.0, 300, 0, false, true},
    {"png8", "PNG 300 dpi, plain", "png", 8.0, 300, 0, false, false},
    {"png8-features", "PNG 300 dpi, with them", "png", 8.0, 300, 0, false, true},
    {"png8-serial", "PNG 300 dpi, plain, 1 at once", "png", 8.0, 300, 1, false, false},
    {"png8-features-serial", "PNG 300 dpi, with them, 1 at once", "png", 8.0, 300, 1, false, true},
    {"png8-1200", "PNG 1200 dpi, plain", "png", 8.0, 1200, 0, false, false},
    {"png8-1200-features", "PNG 1200 dpi, with them", "png", 8.0, 1200, 0, false, true},
};
constexpr int kCaseCount = static_cast<int>(std::size(kCases));
constexpr int kRounds = 5;

const Case* FindCase(const std::string& name) {
    for (const Case& c : kCases) {
        if (name == c.name) {
            return &c;
        }
    }
    return nullptr;
}

// The case itself, in the child: prints the milliseconds the export took.
int RunCase(const Case& c, const char* folder) {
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
        for (int col = 1; col <= kGridSide; ++col) {
            design.Set(r, col, (7 * r + 3 * col) % 15 + 1);
        }
    }
    std::array<bool, kColoursPerPalette> on{};
    on.fill(true);
    ChartDocument document = MakeChartDocument(design, 5, palettes, false, true, on);
    if (c.features) {
        document.marks = ChartMarks::Symbols;
    }
    ChartSheetOptions options;
    options.pitchMm = c.pitchMm;
    if (c.features) {
        options.board = BoardSize{29, 29};
        options.overlap = 2;
    }
    const QString base = QString::fromLocal8Bit(folder) + QStringLiteral("/") + QString::fromLatin1(c.name);
    const bool pdf = std::strcmp(c.format, "pdf") == 0;
    const ChartSheets sheets = SheetsFor(document, A4Page(), options);
    const auto start = std::chrono::steady_clock::now();
    QString error;
    if (c.firstSheetOnly) {
        // Sheet 1 written as the export writes each sheet: banded, whole, then put in place.
        const double scale = c.dpi / 25.4;
        const QSize size(static_cast<int>(std::lround(sheets.widthMm * scale)),
                         static_cast<int>(std::lround(sheets.heightMm * scale)));
        FileSetWriter set;
        error = WriteBandedPng(set, base + QStringLiteral("-1.png"), size, c.dpi, [&](QPainter& painter) {
            PaintChartSheet(painter, document, sheets, 0, scale);
        });
        if (error.isEmpty()) {
            error = set.Land();
        }
    } else {
        const ChartOutput output =
            pdf ? ExportChartPdf(document, base + QStringLiteral(".pdf"), A4Page(), options)
                : ExportChartPng(document, base + QStringLiteral(".png"), A4Page(), options, c.dpi, nullptr,
                                 c.jobs);
        error = output.error;
    }
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (!error.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    std::printf("%.3f %d\n", ms, sheets.Count());
    return 0;
}

struct Measure {
    double ms = 0;
    double peakMb = 0;
    int sheets = 0;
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
    if (std::sscanf(text.c_str(), "%lf %d", &m.ms, &m.sheets) != 2) {
        return m;
    }
    m.peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
    m.ok = true;
    return m;
}

} // namespace

int CaseIndex(const char* name) {
    return static_cast<int>(FindCase(name) - kCases);
}

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "--case") == 0) {
        const Case* c = FindCase(argv[2]);
        return c == nullptr ? 2 : RunCase(*c, argv[3]);
    }
    QTemporaryDir folder;
    if (!folder.isValid()) {
        std::fprintf(stderr, "no temporary folder\n");
        return 1;
    }
    const std::string path = folder.path().toStdString();
    std::vector<std::vector<double>> times(kCaseCount);
    std::vector<std::vector<double>> peaks(kCaseCount);
    std::vector<int> sheets(kCaseCount);
    // The per-round ratios of these pairs of cases, the first's time over the second's.
    struct Pair {
        int first;
        int second;
        std::vector<double> ratios;
    };
    std::vector<Pair> pairs;
    for (const auto& [first, second] :
         {std::pair{"png1200", "png300"}, std::pair{"sheets-serial", "sheet-one"},
          std::pair{"sheets-parallel", "sheet-one"}, std::pair{"sheets-serial", "sheets-parallel"},
          std::pair{"pdf8-features", "pdf8"}, std::pair{"png8-features", "png8"},
          std::pair{"png8-1200-features", "png8-1200"}, std::pair{"png8-features-serial", "png8-serial"}}) {
        pairs.push_back({CaseIndex(first), CaseIndex(second), {}});
    }
    for (int round = 0; round < kRounds; ++round) {
        std::vector<double> roundTimes;
        for (int i = 0; i < kCaseCount; ++i) {
            const Measure m = Spawn("/proc/self/exe", kCases[i].name, path.c_str());
            if (!m.ok) {
                std::fprintf(stderr, "case %s failed\n", kCases[i].name);
                return 1;
            }
            const auto at = static_cast<std::size_t>(i);
            times[at].push_back(m.ms);
            peaks[at].push_back(m.peakMb);
            sheets[at] = m.sheets;
            roundTimes.push_back(m.ms);
        }
        for (Pair& pair : pairs) {
            pair.ratios.push_back(roundTimes[static_cast<std::size_t>(pair.first)] /
                                  roundTimes[static_cast<std::size_t>(pair.second)]);
        }
    }
    const auto row = [&](const char* name) {
        const auto at = static_cast<std::size_t>(CaseIndex(name));
        std::printf("  %-30s %9.1f ms   peak %7.1f MB   %2d sheets\n", kCases[at].label, Median(times[at]),
                    Median(peaks[at]), sheets[at]);
    };
    const auto ratio = [&](std::size_t pair) { return Median(pairs[pair].ratios); };
    std::printf(
        "One A4 chart sheet (5 mm pitch, colour, numbered), %d rounds, medians; peak resident size of a\n"
        "fresh process per case, Qt included\n",
        kRounds);
    for (const char* name : {"pdf", "png300", "png1200"}) {
        row(name);
    }
    std::printf("  1200 dpi / 300 dpi time: %.2f (16 times the pixels); 1200 dpi peak target: under 200 MB\n",
                ratio(0));
    std::printf("A4 PNG chart at 40 mm and 300 dpi, on %u cores\n", std::thread::hardware_concurrency());
    for (const char* name : {"sheets-serial", "sheets-parallel", "sheet-one"}) {
        row(name);
    }
    std::printf("  one after another / one sheet: %.2f; side by side / one sheet: %.2f (target at most 8);\n"
                "  side by side %.2fx faster than one after another\n",
                ratio(1), ratio(2), ratio(3));
    std::printf("A4 chart at 8 mm, sheets side by side: plain, and with symbols, 29 x 29 boards and an "
                "overlap of 2\n");
    for (const char* name : {"pdf8", "pdf8-features", "png8", "png8-features", "png8-serial",
                             "png8-features-serial", "png8-1200", "png8-1200-features"}) {
        row(name);
    }
    const double sheetRatio =
        static_cast<double>(sheets[static_cast<std::size_t>(CaseIndex("png8-serial"))]) /
        sheets[static_cast<std::size_t>(CaseIndex("png8-features-serial"))];
    std::printf(
        "  with them / plain: PDF %.2f, PNG 300 dpi %.2f (target at most 1.5), PNG 1200 dpi %.2f;\n"
        "  1 at once %.2f, a sheet with them / a plain sheet %.2f; 1200 dpi peak target: within 200 MB\n",
        ratio(4), ratio(5), ratio(6), ratio(7), ratio(7) * sheetRatio);
    return 0;
}
