// quilvane-chart as a user runs it, whole process: a batch of 20 photos of 24 MP on every core
// against the same batch with --jobs 1, and one photo of 1 MP against djpeg decoding it to /dev/null.
// Then the module that holds what needs Qt Gui against the same tool with Qt Gui linked in: a run that
// needs none of it (the module is never loaded), and one that draws a chart (it is).
// Contenders are timed in turn, round after round; each figure is the median of the per-round ratios.
// Run it under taskset (taskset -c 0,1 ...) to see a smaller machine: the tool uses the cores it is
// given.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

#include <jpeglib.h>
#include <sched.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "bench_timing.hpp"

namespace {
using quilvane::bench::Median;

// A photo-like picture: smooth gradients with fine texture, so the encoder has real work.
bool WritePhoto(const QString& path, int width, int height) {
    FILE* file = std::fopen(path.toLocal8Bit().constData(), "wb");
    if (file == nullptr) {
        return false;
    }
    jpeg_compress_struct cinfo;
    jpeg_error_mgr jerr;
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, file);
    cinfo.image_width = static_cast<JDIMENSION>(width);
    cinfo.image_height = static_cast<JDIMENSION>(height);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 90, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<JSAMPLE> row(static_cast<std::size_t>(width) * 3);
    unsigned noise = 12345;
    while (cinfo.next_scanline < cinfo.image_height) {
        const int y = static_cast<int>(cinfo.next_scanline);
        for (int x = 0; x < width; ++x) {
            noise = noise * 1103515245u + 12345u;
            const int grain = static_cast<int>((noise >> 16) & 15);
            row[3 * x] = static_cast<JSAMPLE>((x * 255 / width + grain) & 255);
            row[3 * x + 1] = static_cast<JSAMPLE>((y * 255 / height + grain) & 255);
            row[3 * x + 2] = static_cast<JSAMPLE>(((x + y) * 127 / (width + height) + 64 + grain) & 255);
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return std::fclose(file) == 0;
}

// Wall time of one run in milliseconds, or a negative value when it failed.
double RunMs(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    const auto start = std::chrono::steady_clock::now();
    process.start(program, arguments);
    const bool ok = process.waitForFinished(600000) && process.exitStatus() == QProcess::NormalExit &&
                    process.exitCode() == 0;
    const auto end = std::chrono::steady_clock::now();
    return ok ? std::chrono::duration<double, std::milli>(end - start).count() : -1.0;
}

struct Contest {
    double first = 0;  // median ms
    double second = 0; // median ms
    double ratio = 0;  // median of first / second per round
    bool ok = true;
};

// Times both contenders in turn, `rounds` times.
Contest Race(int rounds, const QString& firstProgram, const QStringList& firstArgs,
             const QString& secondProgram, const QStringList& secondArgs) {
    std::vector<double> firsts;
    std::vector<double> seconds;
    std::vector<double> ratios;
    Contest contest;
    for (int round = 0; round < rounds; ++round) {
        const double a = RunMs(firstProgram, firstArgs);
        const double b = RunMs(secondProgram, secondArgs);
        contest.ok = contest.ok && a > 0 && b > 0;
        firsts.push_back(a);
        seconds.push_back(b);
        ratios.push_back(a / b);
    }
    contest.first = Median(firsts);
    contest.second = Median(seconds);
    contest.ratio = Median(ratios);
    return contest;
}

int AllowedCores() {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) {
        return CPU_COUNT(&allowed);
    }
    return static_cast<int>(std::thread::hardware_concurrency());
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    const QString photo = folder.filePath(QStringLiteral("photo-00.jpg"));
    const QString small = folder.filePath(QStringLiteral("small.jpg"));
    if (!WritePhoto(photo, 6000, 4000) || !WritePhoto(small, 1224, 816)) {
        std::fprintf(stderr, "cannot write the photos\n");
        return 1;
    }
    QStringList batch{photo};
    for (int i = 1; i < 20; ++i) {
        const QString copy = folder.filePath(QStringLiteral("photo-%1.jpg").arg(i, 2, 10, QLatin1Char('0')));
        QFile::copy(photo, copy);
        batch << copy;
    }
    const QString tool = QStringLiteral(QUILVANE_CHART_TOOL);
    const QString djpeg = QStringLiteral("djpeg");
    const QStringList serial = batch + QStringList{QStringLiteral("--jobs"), QStringLiteral("1")};
    const Contest parallel = Race(7, tool, serial, tool, batch);
    const Contest startUp =
        Race(21, tool, {small}, djpeg, {QStringLiteral("-outfile"), QStringLiteral("/dev/null"), small});
    const QString linked = QStringLiteral(QUILVANE_CHART_LINKED);
    const Contest plain = Race(21, tool, {small}, linked, {small});
    const QStringList chart{small, QStringLiteral("--chart"), folder.filePath(QStringLiteral("chart.pdf"))};
    const Contest charted = Race(21, tool, chart, linked, chart);
    if (!parallel.ok || !startUp.ok || !plain.ok || !charted.ok) {
        std::fprintf(stderr, "a run failed (is djpeg installed?)\n");
        return 1;
    }
    // Whole pictures are shared out, so N cores take ceil(20 / N) pictures' time at best.
    const int cores = AllowedCores();
    const int rounds = (static_cast<int>(batch.size()) + cores - 1) / std::max(cores, 1);
    std::printf("quilvane-chart, whole process, on %d cores\n", cores);
    std::printf("  20 photos of 24 MP   --jobs 1 %8.1f ms   all cores %8.1f ms   %.2fx faster "
                "(at most %.2fx; target 8x on 15 cores, 1.6x on 2)\n",
                parallel.first, parallel.second, parallel.ratio, static_cast<double>(batch.size()) / rounds);
    std::printf("  one photo of 1 MP    tool     %8.1f ms   djpeg     %8.1f ms   ratio %.2f (target 1.50)\n",
                startUp.first, startUp.second, startUp.ratio);
    std::printf(
        "Qt Gui from the module, against linked into the program (ratio below 1: the module is faster)\n");
    std::printf("  1 MP, no chart       module   %8.1f ms   linked    %8.1f ms   ratio %.2f\n", plain.first,
                plain.second, plain.ratio);
    std::printf("  1 MP, PDF chart      module   %8.1f ms   linked    %8.1f ms   ratio %.2f\n", charted.first,
                charted.second, charted.ratio);
    return 0;
}
