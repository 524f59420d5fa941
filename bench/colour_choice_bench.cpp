// What --colours adds to a run of quilvane-chart: choosing 15 colours of a 256-colour set and
// converting with them, next to the same run without --colours. In the process, the choice alone on
// pictures of few and of many colours; then the whole program on one photo, the two runs taken in
// turn round after round, reporting the median of the per-round differences and ratios. Before that,
// how far the choice's error is above that of a far longer search, on varied pictures and sets, for
// the choice as it is and for greedy growth and exchanges alone (the choice as it was).
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include "base/qt_colour.hpp"
#include "bench_colour_sets.hpp"
#include "bench_timing.hpp"
#include "bench_varied_inputs.hpp"
#include "colour/colour_set.hpp"
#include "conversion/colour_choice.hpp"
#include "conversion/conversion.hpp"

using namespace quilvane;

namespace {
using quilvane::bench::Median;
using quilvane::bench::Photo;
using quilvane::bench::RandomSet;

// A store to a volatile counts as observable behaviour, so the compiler can't discard the timed
// conversions whose error figure ends up here.
volatile long long g_sink;

// The child's standard output goes to the null device, so printing to a terminal costs nothing in
// the timed runs. A program that can't start, runs past 60 seconds, crashes or exits with a
// non-zero code gives false.
bool RunQuiet(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(program, arguments);
    return process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

// run() stands on the left of the && so that it still executes when ok is already false. One
// failure keeps ok false for good, yet the elapsed time is returned either way, so the caller has
// to test ok before it uses the figures.
double Millis(const std::function<bool()>& run, bool& ok) {
    const auto start = std::chrono::steady_clock::now();
    ok = run() && ok;
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

int main(int argc, char** argv) {
    // This has to come before the QGuiApplication, which picks its platform plugin as it is
    // constructed. A value already in the environment is kept; an unset or empty one becomes
    // offscreen, so the bench needs no display.
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication app(argc, argv);
    const QImage builtIn(QStringLiteral(":/quilvane/builtin.jpg"));
    if (builtIn.isNull()) {
        std::fprintf(stderr, "built-in picture missing\n");
        return 1;
    }
    PaletteTable palettes;
    FillBuiltInPalettes(palettes);
    // The same colours serve three parts of the bench: the in-process timings, the "random 2024"
    // row of the comparison, and the GIMP palette handed to the whole program.
    const std::vector<Color> set = RandomSet(2024);

    std::printf("choosing 15 of 256 colours and converting, in the process, next to the 16 palettes' "
                "conversion and to greedy growth and exchanges alone; medians of 31 rounds\n");
    struct Picture {
        const char* name;
        SourceImage image;
    };
    const std::vector<Picture> pictures = {{"built-in picture", ToSourceImage(builtIn)},
                                           {"photo 1", Photo(1)},
                                           {"photo 2", Photo(2)},
                                           {"pure noise", bench::NoisePicture(5)}};
    // The chooser returns indices into set, not colours, so it must have been given that same set.
    // Both choosers go through this path and both timings include the conversion, which means
    // their ratio compares choice plus conversion, not the choice alone.
    const auto chooseAndConvert = [&](const SourceImage& image, auto&& choose) {
        const ColourChoice c = choose(image);
        std::vector<Color> chosen;
        for (std::size_t i : c.chosen) {
            chosen.push_back(set[i]);
        }
        g_sink = static_cast<long long>(ConvertClosestWith(image, chosen).error);
    };
    for (const Picture& p : pictures) {
        std::vector<double> plain, greedy, choice, ratio;
        // The three contenders run one after another within each round, so a slow spell of the
        // machine tends to fall on all of them and not on one.
        for (int round = 0; round < 31; ++round) {
            plain.push_back(bench::MedianMicros(1, [&] {
                g_sink = static_cast<long long>(ConvertClosest(p.image, palettes).PaletteError[0]);
            }));
            greedy.push_back(bench::MedianMicros(1, [&] {
                chooseAndConvert(p.image,
                                 [&](const SourceImage& i) { return ChooseColoursGreedy(i, set, 15); });
            }));
            choice.push_back(bench::MedianMicros(1, [&] {
                chooseAndConvert(p.image, [&](const SourceImage& i) { return ChooseColours(i, set, 15); });
            }));
            // The ratio pairs two timings of the same round: 30 ms against 20 ms gives 1.50. The
            // median of these can differ from the quotient of the two medians printed beside it.
            ratio.push_back(choice.back() / greedy.back());
        }
        std::printf("  %-17s 16 palettes %6.2f ms   greedy alone %6.2f ms   chosen and converted %6.2f ms "
                    "(target at most 50 ms; %.2f times greedy alone)\n",
                    p.name, Median(plain) / 1000.0, Median(greedy) / 1000.0, Median(choice) / 1000.0,
                    Median(ratio));
    }

    // The choice against a far longer search, on varied pictures and sets.
    const int restarts = 200;
    // The replacement count is worked out here for the message only, 20 * 200 = 4000; the search
    // itself is passed just the number of restarts.
    std::printf("choice against a longer search: greedy growth, exchanges, escape, %d random and %d spread "
                "starts, %d replacements\n",
                restarts, restarts, 20 * restarts);
    std::printf("(error = root of the summed squared distance; gap = error above the longer search's)\n");
    std::vector<bench::NamedPicture> varied;
    for (const Picture& p : pictures) {
        varied.push_back({p.name, p.image});
    }
    varied.push_back({"photo 3", Photo(3)});
    // The loop variable is a non-const reference so that each picture can be moved into the list,
    // where the pictures above had to be copied because their vector is const.
    for (bench::NamedPicture& p : bench::VariedPictures()) {
        varied.push_back(std::move(p));
    }
    struct NamedColours {
        const char* name;
        std::vector<Color> colours;
    };
    // Drops the names and keeps the order, so index i still means the same colour as in the named
    // set.
    const auto coloursOf = [](const ColourSet& set) {
        std::vector<Color> colours;
        for (const NamedColour& c : set.colours) {
            colours.push_back(c.colour);
        }
        return colours;
    };
    const std::vector<NamedColours> sets = {{"random 2024", RandomSet(2024)},
                                            {"random 7", RandomSet(7)},
                                            {"bead-like", coloursOf(bench::BeadLikeSet())},
                                            {"thread-like", coloursOf(bench::ThreadLikeSet())}};
    std::printf("  %-18s %-12s %4s %3s %10s %10s %10s %8s %8s %8s\n", "picture", "set", "size", "k", "greedy",
                "now", "longer", "gap was", "gap now", "ms now");
    std::vector<double> gapsBefore, gapsNow, timesNow;
    const auto root = [](const ColourChoice& c) { return std::sqrt(static_cast<double>(c.squaredError)); };
    // Percentage by which the root error exceeds the reference's: squared errors of 10201 and
    // 10000 have roots 101 and 100, a gap of 1 %. A reference of zero can't be divided by, so the
    // gap is then 0 if the choice is also exact and a flat 100 if it isn't. A choice better than
    // the reference gives a negative gap.
    const auto gap = [&](const ColourChoice& c, const ColourChoice& reference) {
        return reference.squaredError == 0 ? (c.squaredError == 0 ? 0.0 : 100.0)
                                           : 100.0 * (root(c) / root(reference) - 1.0);
    };
    for (const bench::NamedPicture& p : varied) {
        for (const NamedColours& s : sets) {
            // Sixteen cases come from each picture: four sets times four values of k.
            for (int k : {4, 6, 10, 15}) {
                // Declared outside the lambda so that the result of the last of the five timed
                // runs survives for the gap. Only the choice is timed here, with no conversion,
                // and the two searches below stay outside the timing.
                ColourChoice now;
                const double micros =
                    bench::MedianMicros(5, [&] { now = ChooseColours(p.image, s.colours, k); });
                const ColourChoice before = ChooseColoursGreedy(p.image, s.colours, k);
                const ColourChoice longer = SearchColoursLong(p.image, s.colours, k, restarts, 2024u);
                gapsBefore.push_back(gap(before, longer));
                gapsNow.push_back(gap(now, longer));
                timesNow.push_back(micros / 1000.0);
                std::printf("  %-18s %-12s %4zu %3d %10.0f %10.0f %10.0f %7.3f%% %7.3f%% %8.2f\n",
                            p.name.c_str(), s.name, s.colours.size(), k, root(before), root(now),
                            root(longer), gapsBefore.back(), gapsNow.back(), timesNow.back());
            }
        }
    }
    std::printf(
        "  %zu cases: gap before worst %.3f %%, median %.3f %%; gap now worst %.3f %%, median %.3f %%\n",
        gapsNow.size(), *std::max_element(gapsBefore.begin(), gapsBefore.end()), Median(gapsBefore),
        *std::max_element(gapsNow.begin(), gapsNow.end()), Median(gapsNow));
    // The longer search is a yardstick and not a proven optimum, so a negative gap is possible and
    // is counted instead of being treated as an error.
    std::printf("  cases where the choice is below the longer search: %td\n",
                std::count_if(gapsNow.begin(), gapsNow.end(), [](double g) { return g < 0.0; }));
    std::printf("  choice now: median %.2f ms, slowest %.2f ms\n", Median(timesNow),
                *std::max_element(timesNow.begin(), timesNow.end()));

    // The whole program on a 3000 x 2000 photo, with and without a 256-colour GIMP palette.
    QTemporaryDir folder;
    const QString photo = folder.filePath(QStringLiteral("photo.jpg"));
    QImage big(3000, 2000, QImage::Format_RGB32);
    for (int y = 0; y < big.height(); ++y) {
        for (int x = 0; x < big.width(); ++x) {
            // Red stays within 28 to 228 and green within 30 to 210, both changing smoothly. Blue
            // climbs in small steps and wraps, which adds sharp edges: at x = 2999, y = 1999 it is
            // (249 + 222) % 256 = 215.
            big.setPixel(x, y,
                         qRgb(static_cast<int>(128 + 100 * std::sin(x / 150.0 + y / 300.0)),
                              static_cast<int>(120 + 90 * std::cos(y / 200.0 - x / 320.0)),
                              (x / 12 + y / 9) % 256));
        }
    }
    const QString gpl = folder.filePath(QStringLiteral("set.gpl"));
    QFile file(gpl);
    if (!big.save(photo, "JPEG", 90) || !file.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "cannot write the fixtures\n");
        return 1;
    }
    {
        // The stream buffers its text and flushes it when destroyed, so it lives in a block of its
        // own that ends before the file is closed. The tool would otherwise find an incomplete
        // palette.
        QTextStream text(&file);
        text << "GIMP Palette\nName: bench\n";
        for (Color c : set) {
            const Channels ch = SplitColor(c);
            text << ch.red << ' ' << ch.green << ' ' << ch.blue << " colour\n";
        }
    }
    file.close();
    const QString tool = QStringLiteral(QUILVANE_CHART_TOOL);
    // One untimed run of each command comes first, so the cost of reading the program and its
    // inputs from a cold disk cache stays out of round one. If either fails, the loop below
    // doesn't start.
    bool ok = RunQuiet(tool, {photo}) && RunQuiet(tool, {photo, QStringLiteral("--colours"), gpl});
    const int rounds = 15;
    std::vector<double> without, with, added, ratio;
    for (int r = 0; r < rounds && ok; ++r) {
        without.push_back(Millis([&] { return RunQuiet(tool, {photo}); }, ok));
        with.push_back(Millis([&] { return RunQuiet(tool, {photo, QStringLiteral("--colours"), gpl}); }, ok));
        // Differences are taken within a round: 120 ms with the option and 100 ms without give 20
        // ms added and a ratio of 1.20.
        added.push_back(with.back() - without.back());
        ratio.push_back(with.back() / without.back());
    }
    // Tested before any median is taken, because after a failure the vectors may be empty or hold
    // the time of a failed run.
    if (!ok) {
        std::fprintf(stderr, "a run of quilvane-chart failed\n");
        return 1;
    }
    std::printf("quilvane-chart, whole process, 3000 x 2000 JPEG, median of %d rounds\n", rounds);
    std::printf("  without --colours %8.1f ms   with a 256-colour set %8.1f ms\n", Median(without),
                Median(with));
    std::printf("  added by --colours %7.1f ms (target at most 100 ms)   ratio %.2f\n", Median(added),
                Median(ratio));
    return 0;
}
