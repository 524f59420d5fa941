// How the colours of a set are matched, RGB against perceptual: on varied pictures and sets shaped
// like a bead maker's and a thread maker's range, the mean CIEDE2000 difference between each
// 32 x 32 picture and its design (15 colours chosen from the set, then the closest conversion), by
// RGB and by the two perceptual differences one could match by (Euclidean in OKLab, CIEDE2000); then
// the time of choosing 15 of 256 and converting, each way, taken in turn round after round.
#include <chrono>
#include <cstdio>
#include <numeric>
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

// The design's colours as the window makes them: 15 chosen, then each pixel its closest.
SingleConversion Design(const SourceImage& image, const std::vector<Color>& set, ColourMetric metric) {
    const ColourChoice choice = ChooseColours(image, set, kColoursPerPalette, metric);
    std::vector<Color> chosen;
    for (std::size_t i : choice.chosen) {
        chosen.push_back(set[i]);
    }
    SingleConversion out = metric == ColourMetric::Rgb ? ConvertClosestWith(image, chosen)
                                                       : ConvertClosestByCost(image, chosen, metric);
    // Colour numbers back to colours for measuring: the grid holds the number, chosen[n - 1] is it.
    g_sink = static_cast<long long>(out.error);
    return out;
}

double MeanCiede2000(const SourceImage& image, const std::vector<Color>& set, ColourMetric metric) {
    const ColourChoice choice = ChooseColours(image, set, kColoursPerPalette, metric);
    std::vector<Color> chosen;
    for (std::size_t i : choice.chosen) {
        chosen.push_back(set[i]);
    }
    const SingleConversion design = metric == ColourMetric::Rgb ? ConvertClosestWith(image, chosen)
                                                                : ConvertClosestByCost(image, chosen, metric);
    double sum = 0.0;
    for (int i = 0; i < kGridCells; ++i) {
        const Color got = chosen[design.result.Cells()[static_cast<std::size_t>(i)] - 1u];
        sum += Ciede2000(image.Pixels()[static_cast<std::size_t>(i)], got);
    }
    return sum / kGridCells;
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
    const std::vector<ColourSet> sets = {bench::BeadLikeSet(), bench::ThreadLikeSet(),
                                         bench::NamedSet(bench::RandomSet(2024), "random 256")};

    std::printf("mean CIEDE2000 between the 32 x 32 picture and its design (15 colours chosen, closest)\n");
    for (const ColourSet& set : sets) {
        const std::vector<Color> colours = ColoursOf(set);
        std::printf("set %s, %zu colours\n", set.name.c_str(), colours.size());
        std::printf("  %-20s %9s %9s %9s %12s %12s\n", "picture", "rgb", "oklab", "ciede2000", "oklab/rgb",
                    "ciede/rgb");
        double totals[3] = {0, 0, 0};
        for (const bench::NamedPicture& p : pictures) {
            double means[3];
            for (int m = 0; m < 3; ++m) {
                means[m] = MeanCiede2000(p.image, colours, kMetrics[m]);
                totals[m] += means[m];
            }
            std::printf("  %-20s %9.3f %9.3f %9.3f %12.3f %12.3f\n", p.name.c_str(), means[0], means[1],
                        means[2], means[1] / means[0], means[2] / means[0]);
        }
        const double n = static_cast<double>(pictures.size());
        std::printf("  %-20s %9.3f %9.3f %9.3f %12.3f %12.3f   (%zu pictures)\n", "mean", totals[0] / n,
                    totals[1] / n, totals[2] / n, totals[1] / totals[0], totals[2] / totals[0],
                    pictures.size());
    }

    // Choosing 15 of 256 and converting, the three ways taken in turn, round after round; a photo-like
    // picture of 1024 different colours is the slowest case.
    const std::vector<Color> random256 = bench::RandomSet(2024);
    std::printf("choose 15 of 256 + closest conversion, ms (median of 31 rounds; ratio = median of per-round "
                "ratios to rgb)\n");
    for (const bench::NamedPicture& p : {pictures[0], pictures[1], pictures[pictures.size() - 1]}) {
        std::vector<double> times[3];
        std::vector<double> ratios[3];
        for (int round = 0; round < 31; ++round) {
            double t[3];
            for (int m = 0; m < 3; ++m) {
                t[m] = bench::MedianMicros(1, [&] { Design(p.image, random256, kMetrics[m]); }) / 1000.0;
                times[m].push_back(t[m]);
            }
            for (int m = 0; m < 3; ++m) {
                ratios[m].push_back(t[m] / t[0]);
            }
        }
        std::printf("  %-20s", p.name.c_str());
        for (int m = 0; m < 3; ++m) {
            std::printf("  %s %7.2f ms (x%.2f)", kMetricNames[m], bench::Median(times[m]),
                        bench::Median(ratios[m]));
        }
        std::printf("\n");
    }
    return 0;
}
