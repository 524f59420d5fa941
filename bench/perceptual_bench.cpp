// How the colours of a set are matched, RGB against perceptual: on varied pictures and sets shaped
// like a bead maker's and a thread maker's range, the mean CIEDE2000 difference between each
// 32 x 32 picture and its design (15 colours chosen from the set, then the closest conversion), by
// RGB and by the two perceptual differences one could match by (Euclidean in OKLab, CIEDE2000),
// with the mean OKLab distance as a second measure; then the time of choosing 15 of 256 and
// converting, each way, taken in turn with the built-in palettes' conversion, round after round.
#include <cstdio>
#include <string>
#include <vector>

#include <QGuiApplication>
#include <QImage>

#include "base/qt_colour.hpp"
#include "bench_timing.hpp"
#include "bench_varied_inputs.hpp"
#include "colour/colour_difference.hpp"
#include "conversion/colour_choice.hpp"
#include "conversion/conversion.hpp"
#include "conversion/matched_conversion.hpp"

using namespace quilvane;

namespace {

volatile long long g_sink;

constexpr ColourMetric kMetrics[] = {ColourMetric::Rgb, ColourMetric::OkLab, ColourMetric::Ciede2000};
constexpr const char* kMetricNames[] = {"rgb", "oklab", "ciede2000"};

std::vector<Color> ColoursOf(const ColourSet& set) {
    std::vector<Color> out;
    for (const NamedColour& c : set.colours) {
        out.push_back(c.colour);
    }
    return out;
}

// As the window makes it: at most 15 colours chosen, then each pixel takes its closest.
struct Made {
    std::vector<Color> colours;
    SingleConversion design;
};

Made MakeDesign(const SourceImage& image, const std::vector<Color>& set, ColourMetric metric) {
    Made out;
    for (std::size_t i : ChooseColours(image, set, kColoursPerPalette, metric).chosen) {
        out.colours.push_back(set[i]);
    }
    out.design = metric == ColourMetric::Rgb ? ConvertClosestWith(image, out.colours)
                                             : ConvertClosestByCost(image, out.colours, metric);
    return out;
}

struct Quality {
    double ciede2000 = 0; // mean CIEDE2000 over the 1024 pixels
    double oklab = 0;     // mean OKLab distance, times 100
};

Quality MeanDifference(const SourceImage& image, const std::vector<Color>& set, ColourMetric metric) {
    const Made made = MakeDesign(image, set, metric);
    Quality q;
    for (std::size_t i = 0; i < static_cast<std::size_t>(kGridCells); ++i) {
        const Color got = made.colours[made.design.result.Cells()[i] - 1u];
        const Color pixel = image.Pixels()[i];
        q.ciede2000 += Ciede2000(pixel, got) / kGridCells;
        q.oklab += 100.0 * OkLabDistance(OkLabOf(pixel), OkLabOf(got)) / kGridCells;
    }
    return q;
}

void QualityTable(const std::vector<bench::NamedPicture>& pictures, const ColourSet& set) {
    const std::vector<Color> colours = ColoursOf(set);
    std::printf("set %s, %zu colours\n", set.name.c_str(), colours.size());
    std::printf("  %-20s %9s %9s %9s %10s %10s\n", "picture", "rgb", "oklab", "ciede2000", "oklab/rgb",
                "ciede/rgb");
    Quality totals[3];
    for (const bench::NamedPicture& p : pictures) {
        Quality q[3];
        for (int m = 0; m < 3; ++m) {
            q[m] = MeanDifference(p.image, colours, kMetrics[m]);
            totals[m].ciede2000 += q[m].ciede2000;
            totals[m].oklab += q[m].oklab;
        }
        std::printf("  %-20s %9.3f %9.3f %9.3f %10.3f %10.3f\n", p.name.c_str(), q[0].ciede2000,
                    q[1].ciede2000, q[2].ciede2000, q[1].ciede2000 / q[0].ciede2000,
                    q[2].ciede2000 / q[0].ciede2000);
    }
    const double n = static_cast<double>(pictures.size());
    std::printf("  %-20s %9.3f %9.3f %9.3f %10.3f %10.3f   (%zu pictures)\n", "mean CIEDE2000",
                totals[0].ciede2000 / n, totals[1].ciede2000 / n, totals[2].ciede2000 / n,
                totals[1].ciede2000 / totals[0].ciede2000, totals[2].ciede2000 / totals[0].ciede2000,
                pictures.size());
    std::printf("  %-20s %9.3f %9.3f %9.3f %10.3f %10.3f\n", "mean OKLab x 100", totals[0].oklab / n,
                totals[1].oklab / n, totals[2].oklab / n, totals[1].oklab / totals[0].oklab,
                totals[2].oklab / totals[0].oklab);
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication app(argc, argv);
    const QImage builtIn(QStringLiteral(":/quilvane/builtin.jpg"));
    if (builtIn.isNull()) {
        std::fprintf(stderr, "built-in picture missing\n");
        return 1;
    }
    std::vector<bench::NamedPicture> pictures = bench::VariedPictures();
    pictures.insert(pictures.begin(), {"built-in picture", ToSourceImage(builtIn)});

    std::printf("mean difference between the 32 x 32 picture and its design (15 colours chosen, closest),\n"
                "matched by rgb, by oklab and by ciede2000\n");
    for (const ColourSet& set : {bench::BeadLikeSet(), bench::ThreadLikeSet(),
                                 bench::NamedSet(bench::RandomSet(2024), "random 256")}) {
        QualityTable(pictures, set);
    }

    // A picture of 1024 different colours ("noise") is the slowest case for the choice.
    PaletteTable palettes;
    FillBuiltInPalettes(palettes);
    const std::vector<Color> random256 = bench::RandomSet(2024);
    std::printf("choose 15 of 256 + closest conversion, ms (median of 31 rounds; x = median of the "
                "per-round ratios to rgb)\n");
    for (const bench::NamedPicture& p : {pictures[0], pictures[1], pictures.back()}) {
        std::vector<double> builtInTimes;
        std::vector<double> times[3];
        std::vector<double> ratios[3];
        for (int round = 0; round < 31; ++round) {
            builtInTimes.push_back(
                bench::MedianMicros(1,
                                    [&] {
                                        g_sink = static_cast<long long>(
                                            ConvertClosest(p.image, palettes).PaletteError[0]);
                                    }) /
                1000.0);
            double t[3];
            for (int m = 0; m < 3; ++m) {
                t[m] = bench::MedianMicros(1,
                                           [&] {
                                               g_sink = static_cast<long long>(
                                                   MakeDesign(p.image, random256, kMetrics[m]).design.error);
                                           }) /
                       1000.0;
                times[m].push_back(t[m]);
            }
            for (int m = 0; m < 3; ++m) {
                ratios[m].push_back(t[m] / t[0]);
            }
        }
        std::printf("  %-17s 16 palettes %5.2f ms", p.name.c_str(), bench::Median(builtInTimes));
        for (int m = 0; m < 3; ++m) {
            std::printf("  %s %6.2f ms (x%.2f)", kMetricNames[m], bench::Median(times[m]),
                        bench::Median(ratios[m]));
        }
        std::printf("\n");
    }
    return 0;
}
