// Times both conversions of the built-in picture against the arithmetic floor: one pass over the same
// 16 x 1024 x 15 squared distances with no roots.
#include <cstdio>

#include <QGuiApplication>
#include <QImage>

#include "base/qt_colour.hpp"
#include "bench_timing.hpp"
#include "colour/random_source.hpp"
#include "conversion/conversion.hpp"
#include "literal_conversion.hpp"

using namespace quilvane;

namespace {
// Volatile, so each timed result has to be stored and the work behind it can't be optimised away.
volatile long long g_sink;

// Channels laid out per palette colour, padded to 16 lanes, so the compiler can vectorise the pass.
long long SquaredDistanceFloor(const SourceImage& source, const PaletteTable& palettes) {
    // Sixteen ints of four bytes fill exactly one 64-byte block. A palette has 15 colours, so the
    // last lane keeps its initial zero and the loops never read it.
    alignas(64) int red[16] = {}, green[16] = {}, blue[16] = {};
    long long total = 0;
    for (int p = 1; p <= kPaletteCount; ++p) {
        for (int j = 0; j < kColoursPerPalette; ++j) {
            // Both palette indices count from 1 while the lanes count from 0, so lane 0 holds
            // palettes(1, p).
            const Channels ch = SplitColor(palettes(j + 1, p));
            red[j] = ch.red;
            green[j] = ch.green;
            blue[j] = ch.blue;
        }
        int sum = 0;
        for (Color c : source.Pixels()) {
            const Channels px = SplitColor(c);
            // Each distance is added up and no nearest colour is picked, which leaves plain
            // arithmetic without comparisons or roots.
            for (int j = 0; j < kColoursPerPalette; ++j) {
                const int dr = px.red - red[j], dg = px.green - green[j], db = px.blue - blue[j];
                sum += dr * dr + dg * dg + db * db;
            }
        }
        total += sum;
    }
    return total;
}
} // namespace

int main(int argc, char** argv) {
    // Set before the QGuiApplication is constructed, since that is when the platform plugin is
    // chosen; a non-empty value from the environment wins.
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication app(argc, argv);
    QImage picture(QStringLiteral(":/quilvane/builtin.jpg"));
    if (picture.isNull()) {
        std::fprintf(stderr, "built-in picture missing\n");
        return 1;
    }
    const SourceImage source = ToSourceImage(picture);
    PaletteTable palettes;
    FillBuiltInPalettes(palettes);

    const int runs = 501;
    // Each contender does all its runs in one block, so the factors printed below are quotients of
    // two medians and not medians of per-round ratios.
    const double floor = bench::MedianMicros(runs, [&] { g_sink = SquaredDistanceFloor(source, palettes); });
    const double literal = bench::MedianMicros(runs, [&] {
        g_sink = static_cast<long long>(fixtures::ConvertClosestLiteral(source, palettes).PaletteError[0]);
    });
    const double closest = bench::MedianMicros(
        runs, [&] { g_sink = static_cast<long long>(ConvertClosest(source, palettes).PaletteError[0]); });
    // Created outside the timed lambda, so seeding isn't part of the measurement, and one
    // generator serves all the runs.
    ClockSeededRandom random;
    const double speckly = bench::MedianMicros(runs, [&] {
        g_sink = static_cast<long long>(ConvertSpeckly(source, palettes, random).PaletteError[0]);
    });
    // Demands exact equality of both the chosen results and the errors, with no tolerance. It runs
    // after the timings and so doesn't affect them.
    const bool identical = ConvertClosest(source, palettes).results ==
                               fixtures::ConvertClosestLiteral(source, palettes).results &&
                           ConvertClosest(source, palettes).PaletteError ==
                               fixtures::ConvertClosestLiteral(source, palettes).PaletteError;

    std::printf("conversion of the built-in picture, 16 palettes, median of %d runs\n", runs);
    std::printf("  squared-distance floor      %8.1f us\n", floor);
    std::printf("  closest, root per distance  %8.1f us  (%.2fx floor)\n", literal, literal / floor);
    std::printf("  closest                     %8.1f us  (%.2fx floor, target 1.50x)\n", closest,
                closest / floor);
    std::printf("  speckly                     %8.1f us  (%.2fx floor)\n", speckly, speckly / floor);
    std::printf("  closest identical to root-per-distance: %s\n", identical ? "yes" : "NO");
    // Only a mismatch with the literal version makes the exit status non-zero; a missed speed
    // target shows in the printed factor alone.
    return identical ? 0 : 1;
}
