// Times loading and reducing camera-sized JPEG and PNG photos against a bare full decode of the
// same files with libjpeg-turbo and libpng, and reports the extra memory each needs at its peak;
// then loads a set of hostile files (made here) and reports what each costs.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <jpeglib.h>

#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QProcess>
#include <QTemporaryDir>

#include "bench_memory.hpp"
#include "bench_pictures.hpp"
#include "decode/picture_loading.hpp"
#include "hostile_pictures.hpp"

namespace {

using quilvane::bench::PeakExtraMegabytes;
using quilvane::bench::StatusKilobytes;

// A synthetic photo of waves, noise and hard-edged blocks, the same on each run because the seed
// is fixed. The content matters for the timings, since a flat picture would compress to almost
// nothing and decode far faster.
QImage PhotoLike(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    quint32 noise = 987654321u;
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        const double fy = static_cast<double>(y) / height;
        for (int x = 0; x < width; ++x) {
            noise = noise * 1664525u + 1013904223u;
            // The top five bits of the generator, moved from 0 to 31 down to -16 to 15.
            const int n = static_cast<int>(noise >> 27) - 16;
            const double fx = static_cast<double>(x) / width;
            // Divides the picture into blocks of 97 x 131 pixels and marks those whose column and
            // row numbers add up to a multiple of 7, such as column 5, row 2. They get 35 more
            // red, which gives sharp borders.
            const bool edge = ((x / 97) + (y / 131)) % 7 == 0;
            const int r = static_cast<int>(128 + 90 * std::sin(7.0 * fx + 3.0 * fy)) + n + (edge ? 35 : 0);
            const int g = static_cast<int>(120 + 80 * std::cos(4.0 * fy - 5.0 * fx)) + n;
            const int b = static_cast<int>(100 + 70 * std::sin(11.0 * fx * fy)) - n;
            // The limit is needed for red: 218 from the wave, 15 of noise and 35 for a block make
            // 268. qRgb keeps the low eight bits, so without it the pixel would turn to 12.
            line[x] = qRgb(std::clamp(r, 0, 255), std::clamp(g, 0, 255), std::clamp(b, 0, 255));
        }
    }
    return image;
}

// runs must be at least 1, since an empty list has no middle element. With an even count the upper
// of the two middle times is returned: for 4 runs, index 2.
double MedianMilliseconds(const std::function<void()>& work, int runs) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        work();
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// The reference: every scanline decoded into one row buffer, the library's defaults throughout.
void BareDecode(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        return;
    }
    jpeg_decompress_struct cinfo{};
    jpeg_error_mgr err{};
    // The error handler has to be in place before the decompressor is created, as creation itself
    // may report through it. The standard handler ends the process on a fatal error.
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_decompress(&cinfo);
    jpeg_stdio_src(&cinfo, file);
    jpeg_read_header(&cinfo, TRUE);
    // Reading the header sets the default output colour space, so this choice has to come after
    // it, and before decompression starts, when it takes effect.
    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);
    // The output width and component count are settled by jpeg_start_decompress, so the buffer can
    // be sized no earlier.
    std::vector<JSAMPLE> row(static_cast<std::size_t>(cinfo.output_width) * cinfo.output_components);
    JSAMPROW rows[1] = {row.data()};
    // jpeg_read_scanlines moves output_scanline on by itself. The loop has to reach the last row,
    // because jpeg_finish_decompress treats unread rows as an error.
    while (cinfo.output_scanline < cinfo.output_height) {
        jpeg_read_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    std::fclose(file);
}

// Time, peak memory and outcome are measured in a fresh process, where nothing freed by earlier
// runs is resident: "<ms> <MB> <reserved MB> <outcome>". Reserved is how far the peak of the
// address space grew: memory allocated, even where no page of it was ever touched.
struct ChildFigures {
    // -1 stands for not measured, so a child that gave no usable output cannot be taken for one
    // that needed no time or memory.
    double ms = -1;
    double peak = -1;
    double reserved = -1;
    QString outcome;
};

ChildFigures InChild(const char* mode, const QString& path) {
    QProcess child;
    // The program starts itself with two arguments, which main recognises by argc being 3 and
    // passes to RunChild.
    child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(mode), path});
    child.waitForFinished(-1);
    const QStringList words = QString::fromLatin1(child.readAllStandardOutput()).trimmed().split(' ');
    // A child that crashed or printed too little yields the default figures with an empty outcome.
    if (words.size() < 4) {
        return {};
    }
    // The outcome can hold blanks, as in "refused, too large", so all words from the fourth on are
    // joined again.
    return {words[0].toDouble(), words[1].toDouble(), words[2].toDouble(), words.mid(3).join(' ')};
}

double PeakInChild(const char* mode, const QString& path) {
    return InChild(mode, path).peak;
}

int RunChild(const std::string& mode, const QString& path) {
    // The C libraries open files by a byte string, so the name is put into the encoding the file
    // system uses.
    const std::string native = QFile::encodeName(path).toStdString();
    // Stays as it is for the two bare decoders, which report no result.
    QString outcome = QStringLiteral("done");
    // VmPeak is a high-water mark and never falls, so it is read before and after the work. The
    // difference counts only growth beyond what the process had already reserved at its start.
    const long reservedBefore = StatusKilobytes("VmPeak:");
    const auto start = std::chrono::steady_clock::now();
    const double peak = PeakExtraMegabytes([&] {
        if (mode == "--load-peak" || mode == "--reader-peak") {
            const quilvane::PictureLoad load = mode == "--load-peak"
                                                   ? quilvane::LoadPicture(path)
                                                   : quilvane::LoadPictureWithImageReader(path);
            outcome = load.image ? QStringLiteral("loaded") : QStringLiteral("refused");
            // The kind of refusal is read from the wording of the error message. If that wording
            // changes, the outcome falls back to plain "refused".
            if (!load.image && load.error.contains(QLatin1String("too large"))) {
                outcome = QStringLiteral("refused, too large");
            } else if (!load.image && load.error.contains(QLatin1String("damaged"))) {
                outcome = QStringLiteral("refused, damaged");
            }
        } else if (mode == "--bare-png-peak") {
            quilvane::bench::BarePngDecode(native);
        } else {
            // Reached by --bare-peak and also by any mode name not listed above, so a new mode
            // needs its own branch.
            BareDecode(native);
        }
    });
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    const double reserved = static_cast<double>(StatusKilobytes("VmPeak:") - reservedBefore) / 1024.0;
    // InChild splits this line at the blanks, so the order is fixed and the outcome must stay
    // last. A refusal is a result like any other, and the exit status is 0 for it too.
    std::printf("%.1f %.1f %.1f %s\n", ms, peak, reserved, qPrintable(outcome));
    return 0;
}

// Load and bare decode in turn, round after round: the median of the per-round ratios, and of each time.
struct Comparison {
    double loadMs;
    double bareMs;
    double ratio;
};

// The ratio can differ from loadMs / bareMs. Rounds of 10 and 5, 12 and 8, 20 and 9 give ratios of
// 2, 1.5 and 2.22, with a median of 2, while the median times are 12 and 8, which would give 1.5.
Comparison CompareInRounds(const std::function<void()>& load, const std::function<void()>& bare, int rounds) {
    std::vector<double> loads;
    std::vector<double> bares;
    std::vector<double> ratios;
    for (int i = 0; i < rounds; ++i) {
        const double l = MedianMilliseconds(load, 1);
        const double b = MedianMilliseconds(bare, 1);
        loads.push_back(l);
        bares.push_back(b);
        ratios.push_back(l / b);
    }
    // Takes its list by value, so sorting leaves the caller's rounds in their order.
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    return {median(loads), median(bares), median(ratios)};
}

// How long a load goes on after Cancel, given half a second after it started.
double StopAfterCancelMs(const QString& path) {
    // The loader thread holds a pointer to this object, so it must live until the join below.
    quilvane::WorkProgress progress;
    std::chrono::steady_clock::time_point cancelled;
    std::thread loader([&] { (void)quilvane::LoadPicture(path, &progress); });
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    // Taken just before Cancel, so the figure covers the call itself, the time until the load
    // notices it and the end of the thread. A load that was over within the half second would show
    // next to nothing.
    cancelled = std::chrono::steady_clock::now();
    progress.Cancel();
    loader.join();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - cancelled).count();
}

int PngPhotos(const QTemporaryDir& dir) {
    struct Photo {
        const char* name;
        int width;
        int height;
    };
    const Photo photos[] = {{"12 MP PNG", 4032, 3024}, {"24 MP PNG", 6000, 4000}, {"48 MP PNG", 8000, 6000}};
    constexpr int kRounds = 7;
    std::printf("\n%-18s %9s %12s %12s %7s %13s %13s\n", "photo", "file MB", "load ms", "libpng ms", "ratio",
                "load peak MB", "bare peak MB");
    for (const Photo& photo : photos) {
        // Blanks become underscores: "12 MP PNG" is written as 12_MP_PNG.png.
        const QString path = dir.filePath(QString::fromLatin1(photo.name).replace(' ', '_') + ".png");
        const std::string native = QFile::encodeName(path).toStdString();
        if (!quilvane::bench::WritePng(PhotoLike(photo.width, photo.height), native)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
        bool loaded = true;
        auto load = [&] { loaded = loaded && quilvane::LoadPicture(path).image.has_value(); };
        auto bare = [&] { quilvane::bench::BarePngDecode(native); };
        // One untimed run of each, so neither pays for a cold file cache or first-use set-up in
        // the rounds.
        load();
        bare();
        const Comparison c = CompareInRounds(load, bare, kRounds);
        // loaded stays false after the first failure and later loads are skipped, so one check
        // after the rounds covers them all.
        if (!loaded) {
            std::fprintf(stderr, "%s did not load\n", photo.name);
            return 1;
        }
        std::printf("%-18s %9.1f %12.1f %12.1f %7.2f %13.1f %13.1f\n", photo.name,
                    static_cast<double>(QFileInfo(path).size()) / (1024.0 * 1024.0), c.loadMs, c.bareMs,
                    c.ratio, PeakInChild("--load-peak", path), PeakInChild("--bare-png-peak", path));
        // Deleted before the next photo is made, so the directory holds one large PNG at a time.
        QFile::remove(path);
    }
    return 0;
}

std::function<bool(const std::string&)> Bytes(const QByteArray& data) {
    // The bytes are captured by value, because the returned function is called long after the
    // argument has gone. A write that falls short counts as failure, so a truncated case is not
    // measured by mistake.
    return [data](const std::string& path) {
        QFile file(QFile::decodeName(path.c_str()));
        return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
    };
}

int HostileFiles(const QTemporaryDir& dir) {
    struct Hostile {
        const char* name;
        const char* file;
        std::function<bool(const std::string&)> write;
        bool readerToo; // also through Qt's reader, the road these files took before
    };
    // The byte arrays passed to Bytes are built while this table is initialised; the files
    // themselves are written one at a time in the loop.
    const Hostile cases[] = {
        {"PNG, tEXt claims 2 GB", "claim.png", quilvane::bench::WriteTextClaimPng, true},
        {"PNG, 40 zTXt of 7.9 MB", "bomb.png", quilvane::bench::WriteTextBombPng, true},
        {"PNG 10000^2 RGBA 16-bit", "deep.png", quilvane::bench::WriteWideDeepPng, true},
        {"GIF, 10000^2 screen", "screen.gif", quilvane::bench::WriteLargeScreenGif, false},
        {"JPEG 14000^2, 99 scans", "scans.jpg",
         [](const std::string& p) { return quilvane::bench::WriteManyScanJpeg(p, 14000); }, false},
        {"BMP, header cut at 29 B", "cut.bmp", Bytes(quilvane::fixtures::hostile::CutBmpHeader()), false},
        {"BMP, height INT32_MIN", "low.bmp", Bytes(quilvane::fixtures::hostile::BmpOfLowestHeight()), false},
        {"JPEG 14000^2 prog. header", "header.jpg",
         Bytes(quilvane::fixtures::hostile::ProgressiveJpegHeader(14000)), false},
        {"ICO, PNG entry 7000^2", "claim.ico",
         Bytes(quilvane::fixtures::hostile::IconHoldingPng(
             quilvane::fixtures::hostile::PngHeaderAlone(7000, 7000))),
         false},
        {"BMP RLE8 10000^2, cut", "rle.bmp",
         Bytes(quilvane::fixtures::hostile::RunLengthBmpCut(10000, 10000)), false},
        {"GIF 5000x6000, cut", "cut.gif", Bytes(quilvane::fixtures::hostile::GifCut(5000, 6000)), false},
    };
    std::printf("\n%-26s %10s %8s %8s %8s %-19s %9s %9s %9s\n", "hostile file", "file bytes", "now ms",
                "now MB", "now VM", "now", "reader ms", "reader MB", "cancel ms");
    for (const Hostile& h : cases) {
        const QString path = dir.filePath(QString::fromLatin1(h.file));
        if (!h.write(QFile::encodeName(path).toStdString())) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
        // A separate process keeps each case's memory out of the next one's figures, and a crash
        // there costs one row instead of the whole table.
        const ChildFigures now = InChild("--load-peak", path);
        const ChildFigures before = h.readerToo ? InChild("--reader-peak", path) : ChildFigures{};
        // Cancel comes half a second into a load, so it is tried only where the load took over a
        // second and should still be running by then.
        const bool slow = now.ms > 1000;
        // The strings made by qPrintable live until the end of this full expression, so printf can
        // still read them. A dash marks the columns that were not measured for a case.
        std::printf("%-26s %10lld %8.1f %8.1f %8.1f %-19s %9s %9s %9s\n", h.name,
                    static_cast<long long>(QFileInfo(path).size()), now.ms, now.peak, now.reserved,
                    qPrintable(now.outcome),
                    h.readerToo ? qPrintable(QString::number(before.ms, 'f', 1)) : "-",
                    h.readerToo ? qPrintable(QString::number(before.peak, 'f', 1)) : "-",
                    slow ? qPrintable(QString::number(StopAfterCancelMs(path), 'f', 1)) : "-");
        // Has to follow the printout, since StopAfterCancelMs loads the file once more and its
        // size is read there as well.
        QFile::remove(path);
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // The platform is read when QGuiApplication is constructed, so the default has to be set
    // first; a value from the environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen"); // no display needed
    }
    QGuiApplication app(argc, argv);
    // Tested before any photo is made, so the child starts measuring from a small process.
    if (argc == 3) {
        return RunChild(argv[1], QString::fromLocal8Bit(argv[2]));
    }
    QTemporaryDir dir;
    if (argc == 2 && std::string(argv[1]) == "--hostile") {
        return HostileFiles(dir); // the last table alone
    }
    struct Photo {
        const char* name;
        int width;
        int height;
        bool progressive;
    };
    // The progressive photo has the size of the second baseline one, so those two rows show what
    // the progressive coding alone costs.
    const Photo photos[] = {{"12 MP baseline", 4032, 3024, false},
                            {"24 MP baseline", 6000, 4000, false},
                            {"48 MP baseline", 8000, 6000, false},
                            {"24 MP progressive", 6000, 4000, true}};
    constexpr int kRuns = 5;
    std::printf("%-18s %9s %12s %12s %7s %13s %13s\n", "photo", "file MB", "load ms", "bare ms", "ratio",
                "load peak MB", "bare peak MB");
    for (const Photo& photo : photos) {
        const QString path = dir.filePath(QString::fromLatin1(photo.name).replace(' ', '_') + ".jpg");
        {
            // The writer goes out of scope at the end of the block, which closes the file before
            // it is loaded or its size is taken.
            QImageWriter writer(path, "jpeg");
            writer.setQuality(90);
            writer.setProgressiveScanWrite(photo.progressive);
            if (!writer.write(PhotoLike(photo.width, photo.height))) {
                std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
                return 1;
            }
        }
        const std::string native = QFile::encodeName(path).toStdString();
        bool loaded = true;
        auto load = [&] { loaded = loaded && quilvane::LoadPicture(path).image.has_value(); };
        auto bare = [&] { BareDecode(native); };
        load(); // warm the file cache and the library once
        bare();
        const Comparison c = CompareInRounds(load, bare, kRuns);
        // Peaks come from fresh children, as this process has already held a full-size picture and
        // its own peak would tell little about one load.
        const double loadPeak = PeakInChild("--load-peak", path);
        const double barePeak = PeakInChild("--bare-peak", path);
        if (!loaded) {
            std::fprintf(stderr, "%s did not load\n", photo.name);
            return 1;
        }
        std::printf("%-18s %9.1f %12.1f %12.1f %7.2f %13.1f %13.1f\n", photo.name,
                    static_cast<double>(QFileInfo(path).size()) / (1024.0 * 1024.0), c.loadMs, c.bareMs,
                    c.ratio, loadPeak, barePeak);
        QFile::remove(path);
    }
    // A failure in the PNG table ends the run with its status, and the hostile files are then not
    // tried.
    if (const int failed = PngPhotos(dir); failed != 0) {
        return failed;
    }
    return HostileFiles(dir);
}
