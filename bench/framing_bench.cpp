// Figures for framing and error diffusion: loading a camera-sized JPEG with a centred square crop
// against loading it whole (time and peak memory); the three conversions of all 16 palettes; and,
// over varied pictures made here, how far closest colour and error diffusion land from the picture,
// by the ranking's error and by CIEDE2000.
#include <algorithm>
#include <cassert>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QProcess>
#include <QTemporaryDir>

#include "base/qt_colour.hpp"
#include "bench_memory.hpp"
#include "bench_timing.hpp"
#include "colour/random_source.hpp"
#include "conversion/conversion.hpp"
#include "decode/picture_loading.hpp"
#include "picture/framing.hpp"

using namespace quilvane;

namespace {

using bench::PeakExtraMegabytes;
// Each timed conversion stores one of its errors here. A volatile write must take place, so the
// compiler cannot drop the conversion as work without a result.
volatile double g_sink;

// L* runs from 0 for black to 100 for white. The other two axes are signed, and both are close to
// zero for greys.
struct Lab {
    double l;
    double a;
    double b;
};

// Undoes the sRGB transfer curve for one channel of 0 to 255, giving light from 0 to 1. Dark
// values take the straight piece: 10 gives 0.0392 / 12.92 = 0.0030. The rest take the power: 128
// gives 0.502 and then about 0.216.
double Linear(int channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// sRGB to CIE L*a*b* through linear light and XYZ, white point D65.
Lab ToLab(Color colour) {
    const Channels ch = SplitColor(colour);
    const double r = Linear(ch.red), g = Linear(ch.green), b = Linear(ch.blue);
    // Dividing by the white point scales white to 1 on all three axes: the x weights add up to
    // 0.95047 and the z weights to 1.08883. That is what gives white L* 100 and leaves greys
    // without colour.
    const double x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / 0.95047;
    const double y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
    const double z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / 1.08883;
    // Cube root with a straight piece near black, where the root would be too steep. The two meet
    // at t = 216 / 24389, where both give 6 / 29. For t = 0 the result is 16 / 116, which makes L*
    // of black exactly 0.
    auto f = [](double t) {
        constexpr double kEpsilon = 216.0 / 24389.0;
        constexpr double kKappa = 24389.0 / 27.0;
        return t > kEpsilon ? std::cbrt(t) : (kKappa * t + 16.0) / 116.0;
    };
    const double fx = f(x), fy = f(y), fz = f(z);
    return {116.0 * fy - 16.0, 500.0 * (fx - fy), 200.0 * (fy - fz)};
}

double Degrees(double radians) {
    return radians * 180.0 / std::numbers::pi;
}
double Radians(double degrees) {
    return degrees * std::numbers::pi / 180.0;
}

// CIEDE2000 colour difference, with kL = kC = kH = 1.
double Ciede2000(const Lab& p, const Lab& q) {
    const double c1 = std::hypot(p.a, p.b), c2 = std::hypot(q.a, q.b);
    const double cMean7 = std::pow((c1 + c2) / 2.0, 7.0);
    // g stretches the a axis for colours near grey: it is 0.5 at zero chroma, so a grows by half,
    // and it falls towards 0 as chroma rises. Adding 25 to the seventh power keeps the division
    // defined when both colours are grey.
    const double g = 0.5 * (1.0 - std::sqrt(cMean7 / (cMean7 + std::pow(25.0, 7.0))));
    const double a1 = (1.0 + g) * p.a, a2 = (1.0 + g) * q.a;
    const double cp1 = std::hypot(a1, p.b), cp2 = std::hypot(a2, q.b);
    // Hue angle in degrees, with the negative half of atan2 moved up by 360, so -90 becomes 270. A
    // colour without chroma has no hue and gets 0; the chroma tests below keep that 0 from being
    // used as a real angle.
    auto hue = [](double b, double a) {
        if (a == 0.0 && b == 0.0) {
            return 0.0;
        }
        const double h = Degrees(std::atan2(b, a));
        return h < 0.0 ? h + 360.0 : h;
    };
    const double h1 = hue(p.b, a1), h2 = hue(q.b, a2);
    const double dL = q.l - p.l;
    const double dC = cp2 - cp1;
    double dh = 0.0;
    // The hue difference goes the short way round the circle: from 350 to 10 the plain difference
    // is -340, which becomes 20. If either colour is grey it stays 0.
    if (cp1 * cp2 != 0.0) {
        dh = h2 - h1;
        if (dh > 180.0) {
            dh -= 360.0;
        } else if (dh < -180.0) {
            dh += 360.0;
        }
    }
    // Turns the angle into a distance of the same kind as the chroma difference: the same angle
    // counts for more between vivid colours than between dull ones.
    const double dH = 2.0 * std::sqrt(cp1 * cp2) * std::sin(Radians(dh / 2.0));
    const double lMean = (p.l + q.l) / 2.0;
    const double cpMean = (cp1 + cp2) / 2.0;
    // With one grey colour its hue is 0, so the sum is simply the hue of the other and must not be
    // halved.
    double hMean = h1 + h2;
    if (cp1 * cp2 != 0.0) {
        // The mean must lie on the shorter arc. Hues 300 and 20 are 280 apart and add up to 320,
        // so the mean is (320 + 360) / 2 = 340, where a plain average would give 160, on the
        // opposite side.
        if (std::abs(h1 - h2) <= 180.0) {
            hMean = (h1 + h2) / 2.0;
        } else if (h1 + h2 < 360.0) {
            hMean = (h1 + h2 + 360.0) / 2.0;
        } else {
            hMean = (h1 + h2 - 360.0) / 2.0;
        }
    }
    const double t = 1.0 - 0.17 * std::cos(Radians(hMean - 30.0)) + 0.24 * std::cos(Radians(2.0 * hMean)) +
                     0.32 * std::cos(Radians(3.0 * hMean + 6.0)) -
                     0.20 * std::cos(Radians(4.0 * hMean - 63.0));
    // The rotation angle is largest, 30 degrees, at a mean hue of 275 and fades quickly: 25
    // degrees away it is about 11. It matters for blues, where chroma and hue differences are not
    // independent.
    const double dTheta = 30.0 * std::exp(-std::pow((hMean - 275.0) / 25.0, 2.0));
    const double cpMean7 = std::pow(cpMean, 7.0);
    const double rC = 2.0 * std::sqrt(cpMean7 / (cpMean7 + std::pow(25.0, 7.0)));
    const double lShift = (lMean - 50.0) * (lMean - 50.0);
    // Lightness differences count fully around L* 50 and less towards both ends. At a mean of 0 or
    // 100, lShift is 2500 and sL is about 1.75.
    const double sL = 1.0 + 0.015 * lShift / std::sqrt(20.0 + lShift);
    const double sC = 1.0 + 0.045 * cpMean;
    const double sH = 1.0 + 0.015 * cpMean * t;
    const double rT = -std::sin(Radians(2.0 * dTheta)) * rC;
    const double tl = dL / sL, tc = dC / sC, th = dH / sH;
    // The last product can be negative, yet the root stays defined: rC is below 2 and the sine at
    // most 0.87, so rT never reaches the size of 2 at which the sum could drop below zero.
    return std::sqrt(tl * tl + tc * tc + th * th + rT * tc * th);
}

// Pairs 1, 7, 17 and 25 of Sharma, Wu and Dalal's published table.
bool CiedeMatchesPublishedPairs() {
    struct Pair {
        Lab p;
        Lab q;
        double expected;
    };
    // The pairs reach different branches. In the first, both hues are near 270, so the negative
    // angle wrap and the rotation term take part. In the second, one colour is a pure grey with
    // zero chroma. The third has a large lightness step.
    const Pair pairs[] = {{{50.0, 2.6772, -79.7751}, {50.0, 0.0, -82.7485}, 2.0425},
                          {{50.0, 0.0, 0.0}, {50.0, -1.0, 2.0}, 2.3669},
                          {{50.0, 2.5, 0.0}, {73.0, 25.0, -18.0}, 27.1492},
                          {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644}};
    // Both orders are tried because the difference has to be symmetric; a slip in the sign of a
    // hue step or in the mean hue could show in one order alone. The tolerance fits expected
    // values given to four decimals.
    return std::all_of(std::begin(pairs), std::end(pairs), [](const Pair& pair) {
        return std::abs(Ciede2000(pair.p, pair.q) - pair.expected) < 1e-4 &&
               std::abs(Ciede2000(pair.q, pair.p) - pair.expected) < 1e-4;
    });
}

// Smooth colour waves with fine noise on top, so the JPEG has detail to code. The seed is fixed,
// which makes the pixels the same on each run and the figures comparable.
QImage PhotoLike(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    quint32 noise = 987654321u;
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        const double fy = static_cast<double>(y) / height;
        for (int x = 0; x < width; ++x) {
            // A linear congruential step that relies on unsigned arithmetic wrapping at 32 bits.
            // The next line takes the top five bits, 0 to 31, and shifts them to -16 to 15; the
            // low bits of such a generator repeat too soon to be of use.
            noise = noise * 1664525u + 1013904223u;
            const int n = static_cast<int>(noise >> 27) - 16;
            const double fx = static_cast<double>(x) / width;
            const int r = static_cast<int>(128 + 90 * std::sin(7.0 * fx + 3.0 * fy)) + n;
            const int g = static_cast<int>(120 + 80 * std::cos(4.0 * fy - 5.0 * fx)) + n;
            const int b = static_cast<int>(100 + 70 * std::sin(11.0 * fx * fy)) - n;
            line[x] = qRgb(std::clamp(r, 0, 255), std::clamp(g, 0, 255), std::clamp(b, 0, 255));
        }
    }
    return image;
}

// Sets the crop kind alone and leaves the rest of the framing at its defaults.
Framing SquareCrop() {
    Framing framing;
    framing.crop = CropKind::Square;
    return framing;
}

// In a fresh process, so nothing freed earlier is resident: the peak resident memory above the
// resident memory at the start, in MB.
int RunChild(const std::string& mode, const QString& path) {
    // Starts out false, so a load that yields no image prints -1.0, a value no real peak can be
    // confused with.
    bool loaded = false;
    // The load alone runs inside the measured call. A mode other than --square-peak loads the
    // whole picture.
    const double peak = PeakExtraMegabytes([&] {
        loaded =
            LoadPicture(path, nullptr, mode == "--square-peak" ? SquareCrop() : Framing{}).image.has_value();
    });
    // PeakInChild parses the whole standard output as one number, so nothing else may be printed
    // there in this mode.
    std::printf("%.1f\n", loaded ? peak : -1.0);
    return loaded ? 0 : 1;
}

// The median over five fresh processes.
double PeakInChild(const char* mode, const QString& path) {
    std::vector<double> peaks;
    for (int i = 0; i < 5; ++i) {
        QProcess child;
        // Runs this same program again. The mode and the path make argc 3, which main sends to
        // RunChild before it loads or builds anything of its own.
        child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(mode), path});
        // -1 waits without a time limit; the output is read once the child has ended.
        child.waitForFinished(-1);
        // The line break is trimmed before parsing. Text that is not a number parses as 0.
        peaks.push_back(QString::fromLatin1(child.readAllStandardOutput()).trimmed().toDouble());
    }
    return bench::Median(peaks);
}

// Wall time of a single call, from the steady clock, which does not jump when the system time is
// set.
double Millis(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

int CropLoading(const QTemporaryDir& dir) {
    const QString path = dir.filePath(QStringLiteral("photo.jpg"));
    {
        // The inner block ends the writer's life before the first load, so the file is closed and
        // complete by then.
        QImageWriter writer(path, "jpeg");
        writer.setQuality(90);
        if (!writer.write(PhotoLike(6000, 4000))) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    bool loaded = true;
    // The flag is tested first, so after one failure the later calls return without loading. Their
    // times would mean nothing, which is why loaded is checked before any figure is printed.
    auto whole = [&] { loaded = loaded && LoadPicture(path).image.has_value(); };
    auto square = [&] { loaded = loaded && LoadPicture(path, nullptr, SquareCrop()).image.has_value(); };
    whole(); // warm the file cache and the library once
    square();
    constexpr int kRounds = 9;
    std::vector<double> wholeMs, squareMs, ratios;
    // Whole and square run back to back in each round, so a slow spell of the machine tends to hit
    // both. The ratio is taken within the round and cancels much of that drift.
    for (int i = 0; i < kRounds; ++i) {
        const double w = Millis(whole);
        const double s = Millis(square);
        wholeMs.push_back(w);
        squareMs.push_back(s);
        ratios.push_back(s / w);
    }
    if (!loaded) {
        std::fprintf(stderr, "the photo did not load\n");
        return 1;
    }
    const double wholePeak = PeakInChild("--whole-peak", path);
    const double squarePeak = PeakInChild("--square-peak", path);
    std::printf("24 MP baseline JPEG (6000 x 4000), median of %d rounds\n", kRounds);
    std::printf("  whole picture        %8.1f ms  peak %6.2f MB\n", bench::Median(wholeMs), wholePeak);
    std::printf("  square, centred      %8.1f ms  peak %6.2f MB\n", bench::Median(squareMs), squarePeak);
    // The memory ratio is printed as -1 when the whole-picture peak is zero or negative, which
    // avoids a division by zero and marks the figure as not usable.
    std::printf("  square / whole       %8.2fx time (target at most 1.0x), %.2fx memory\n",
                bench::Median(ratios), wholePeak > 0 ? squarePeak / wholePeak : -1.0);
    return 0;
}

void ConversionTimes(const SourceImage& source, const PaletteTable& palettes) {
    constexpr int kRounds = 301;
    // One random source is made ahead of the rounds and shared by them, so setting it up is not
    // part of the speckly time.
    ClockSeededRandom random;
    std::vector<double> closest, speckly, diffusion, diffusionRatio, specklyRatio;
    for (int i = 0; i < kRounds; ++i) {
        // One run per call, with the median taken later over the rounds. The three conversions
        // take turns, so each ratio compares runs made moments apart.
        const double c =
            bench::MedianMicros(1, [&] { g_sink = ConvertClosest(source, palettes).PaletteError[0]; });
        const double s = bench::MedianMicros(
            1, [&] { g_sink = ConvertSpeckly(source, palettes, random).PaletteError[0]; });
        const double d =
            bench::MedianMicros(1, [&] { g_sink = ConvertDiffusion(source, palettes).PaletteError[0]; });
        closest.push_back(c);
        speckly.push_back(s);
        diffusion.push_back(d);
        diffusionRatio.push_back(d / c);
        specklyRatio.push_back(s / c);
    }
    std::printf("\nconversions of the built-in picture, 16 palettes, median of %d rounds\n", kRounds);
    std::printf("  closest              %8.1f us\n", bench::Median(closest));
    std::printf("  speckly              %8.1f us  (%.2fx closest)\n", bench::Median(speckly),
                bench::Median(specklyRatio));
    std::printf("  diffusion            %8.1f us  (%.2fx closest, target at most 3x)\n",
                bench::Median(diffusion), bench::Median(diffusionRatio));
}

// Calls pixel row by row, left to right, and finishes before it returns. The pictures with noise
// depend on that order, since each call moves their generator on.
SourceImage Made(const std::function<Color(int x, int y)>& pixel) {
    SourceImage image;
    for (int y = 0; y < kGridSide; ++y) {
        for (int x = 0; x < kGridSide; ++x) {
            image.SetPixel(x, y, pixel(x, y));
        }
    }
    return image;
}

// Rounds to the nearest integer before limiting to a channel's range: 254.6 gives 255, 260 gives
// 255 and -3.2 gives 0.
int Clamp(double v) {
    return std::clamp(static_cast<int>(std::lround(v)), 0, 255);
}

std::vector<std::pair<std::string, SourceImage>> VariedPictures(const SourceImage& builtIn) {
    std::vector<std::pair<std::string, SourceImage>> pictures;
    pictures.emplace_back("built-in picture", builtIn);
    const int greys[] = {0, 255};
    for (int end : greys) {
        pictures.emplace_back(end == 0 ? "grey ramp, dark" : "grey ramp, light", Made([end](int x, int) {
                                  // Steps of 4 over 32 columns cover half the scale each: the dark
                                  // ramp runs from 0 to 124, the light one from 255 down to 131.
                                  const int v = end == 0 ? x * 4 : 255 - x * 4;
                                  return RGB(v, v, v);
                              }));
    }
    // No clamping is needed: at x = 31 red is 7 and blue 248. The sky below stays in range too,
    // with green at most 233.
    pictures.emplace_back("red to blue", Made([](int x, int) { return RGB(255 - x * 8, 40, x * 8); }));
    pictures.emplace_back("sky", Made([](int, int y) { return RGB(90 + y * 3, 140 + y * 3, 230 - y); }));
    pictures.emplace_back("skin ramp", Made([](int x, int y) {
                              return RGB(Clamp(180 + x * 2 - y), Clamp(120 + x * 2 - y), Clamp(90 + x - y));
                          }));
    pictures.emplace_back("hue wheel", Made([](int x, int y) {
                              // 15.5 is the middle of columns 0 to 31, so no pixel sits on the
                              // centre, where the angle would be undefined. The offsets of 2.094
                              // are 120 degrees in radians and space the three channels evenly.
                              const double angle = std::atan2(y - 15.5, x - 15.5);
                              return RGB(Clamp(128 + 127 * std::cos(angle)),
                                         Clamp(128 + 127 * std::cos(angle - 2.094)),
                                         Clamp(128 + 127 * std::cos(angle + 2.094)));
                          }));
    pictures.emplace_back("radial glow", Made([](int x, int y) {
                              // The corners are about 21.9 from the centre, so dividing by 22
                              // brings r to nearly 1 there.
                              const double r = std::hypot(x - 15.5, y - 15.5) / 22.0;
                              return RGB(Clamp(250 - 200 * r), Clamp(200 - 180 * r), Clamp(60 + 40 * r));
                          }));
    pictures.emplace_back("diagonal green",
                          Made([](int x, int y) { return RGB(20 + x * 2, 60 + (x + y) * 3, 30 + y); }));
    const Color flats[] = {RGB(200, 30, 40), RGB(128, 128, 128), RGB(30, 90, 160), RGB(240, 220, 180)};
    const char* flatNames[] = {"flat red", "flat grey", "flat blue", "flat cream"};
    for (int i = 0; i < 4; ++i) {
        pictures.emplace_back(flatNames[i], Made([c = flats[i]](int, int) { return c; }));
    }
    pictures.emplace_back("two flats",
                          Made([](int x, int) { return x < 16 ? RGB(250, 250, 250) : RGB(20, 60, 20); }));
    pictures.emplace_back("checks", Made([](int x, int y) {
                              // Squares of 4 x 4 cells: at x = 5, y = 2 the sum is 1 + 0, odd, so
                              // the cell takes the first colour.
                              return ((x / 4 + y / 4) % 2) != 0 ? RGB(230, 190, 40) : RGB(60, 30, 120);
                          }));
    // One generator state serves all the noisy pictures below. Adding, removing or moving one of
    // them changes the noise in those that follow, and with it their figures.
    std::uint32_t noise = 12345u;
    auto next = [&noise] {
        noise = noise * 1664525u + 1013904223u;
        // The top six bits, 0 to 63, moved to -32 to 31.
        return static_cast<int>(noise >> 26) - 32;
    };
    for (int k = 0; k < 4; ++k) {
        pictures.emplace_back("photo-like " + std::to_string(k + 1), Made([&, k](int x, int y) {
                                  const double fx = x / 32.0, fy = y / 32.0;
                                  // Later pictures have less noise and faster waves: k = 0 keeps
                                  // -32 to 31, k = 3 leaves -8 to 7. One draw is shared by the
                                  // three channels of a pixel.
                                  const int n = next() / (k + 1);
                                  return RGB(Clamp(128 + 90 * std::sin((3.0 + k) * fx + 3.0 * fy) + n),
                                             Clamp(120 + 80 * std::cos(4.0 * fy - (2.0 + k) * fx) + n),
                                             Clamp(100 + 70 * std::sin((5.0 + 2 * k) * fx * fy) - n));
                              }));
    }
    pictures.emplace_back("noise", Made([&](int, int) {
                              return RGB(Clamp(128 + 3 * next()), Clamp(128 + 3 * next()),
                                         Clamp(128 + 3 * next()));
                          }));
    pictures.emplace_back("dark photo", Made([&](int x, int y) {
                              return RGB(Clamp(30 + x + next() / 4), Clamp(25 + y + next() / 4),
                                         Clamp(40 + next() / 4));
                          }));
    // Column 0 reads column 31 and so on, which ties this line to a grid 32 wide.
    pictures.emplace_back("built-in, mirrored", Made([&](int x, int y) { return builtIn.Pixel(31 - x, y); }));
    return pictures;
}

double MeanCiede(const SourceImage& source, const Conversion& conversion, const PaletteTable& palettes,
                 int palette) {
    // palette counts from 1, as in Quality. The design holds one colour per cell in the same order
    // as the source pixels, so one index serves both.
    const auto design = DesignPixels(conversion.results.Palette(palette), palettes, palette);
    double sum = 0;
    for (std::size_t i = 0; i < design.size(); ++i) {
        sum += Ciede2000(ToLab(source.Pixels()[i]), ToLab(design[i]));
    }
    return sum / static_cast<double>(design.size());
}

void Quality(const SourceImage& builtIn, const PaletteTable& palettes) {
    const auto pictures = VariedPictures(builtIn);
    std::printf(
        "\nbest palette of each conversion, %zu pictures: ranking error and mean CIEDE2000 over 1024 cells\n",
        pictures.size());
    std::printf("  %-20s %10s %10s %10s %10s\n", "picture", "closest", "diffusion", "dE closest",
                "dE diffus.");
    double closestError = 0, diffusionError = 0, closestDe = 0, diffusionDe = 0;
    for (const auto& [name, source] : pictures) {
        const Conversion closest = ConvertClosest(source, palettes);
        const Conversion diffusion = ConvertDiffusion(source, palettes);
        // Each conversion is judged with its own best palette, so the two columns may come from
        // different palettes. The palette number counts from 1 while PaletteError is indexed from
        // 0, hence the - 1 below.
        const int bestClosest = RankPalettes(closest.PaletteError).first;
        const int bestDiffusion = RankPalettes(diffusion.PaletteError).first;
        const double ce = closest.PaletteError[bestClosest - 1];
        const double de = diffusion.PaletteError[bestDiffusion - 1];
        const double cd = MeanCiede(source, closest, palettes, bestClosest);
        const double dd = MeanCiede(source, diffusion, palettes, bestDiffusion);
        std::printf("  %-20s %10.1f %10.1f %10.2f %10.2f\n", name.c_str(), ce, de, cd, dd);
        closestError += ce;
        diffusionError += de;
        closestDe += cd;
        diffusionDe += dd;
    }
    const double n = static_cast<double>(pictures.size());
    std::printf("  %-20s %10.1f %10.1f %10.2f %10.2f\n", "mean", closestError / n, diffusionError / n,
                closestDe / n, diffusionDe / n);
    // Ratios of the sums, which equal the ratios of the means. Pictures with large errors
    // therefore weigh more than they would in an average of per-picture ratios.
    std::printf("  diffusion / closest: %.2fx ranking error, %.2fx CIEDE2000\n",
                diffusionError / closestError, diffusionDe / closestDe);
}
} // namespace

int main(int argc, char** argv) {
    assert(CiedeMatchesPublishedPairs());
    // The assert above vanishes when NDEBUG is defined; this test remains, so an optimised build
    // also refuses to report figures from a wrong formula.
    if (!CiedeMatchesPublishedPairs()) {
        std::fprintf(stderr, "CIEDE2000 does not match the published pairs\n");
        return 1;
    }
    // Has to come before QGuiApplication is constructed, because that is when Qt picks its
    // platform plugin. A value set by the user is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen"); // no display needed
    }
    QGuiApplication app(argc, argv);
    // The child's way out comes ahead of the built-in picture and the palettes, so their memory is
    // not yet in use when the child measures its load.
    if (argc == 3) {
        return RunChild(argv[1], QString::fromLocal8Bit(argv[2]));
    }
    QImage picture(QStringLiteral(":/quilvane/builtin.jpg"));
    if (picture.isNull()) {
        std::fprintf(stderr, "built-in picture missing\n");
        return 1;
    }
    const SourceImage builtIn = ToSourceImage(picture);
    PaletteTable palettes;
    FillBuiltInPalettes(palettes);
    // Removes the directory and the photo in it when main returns, including the early return
    // below.
    QTemporaryDir dir;
    if (const int status = CropLoading(dir); status != 0) {
        return status;
    }
    ConversionTimes(builtIn, palettes);
    Quality(builtIn, palettes);
    return 0;
}
