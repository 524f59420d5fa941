// Whole-process time of quilvane-chart on a 24 MP photo and on a batch of 20, next to djpeg decoding
// the same files to /dev/null.
#include <cstdio>
#include <vector>

#include <jpeglib.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "bench_timing.hpp"

namespace {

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

bool RunQuiet(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(program, arguments);
    return process.waitForFinished(600000) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

double MedianMs(int runs, const QString& program, const QStringList& arguments, bool& ok) {
    return quilvane::bench::MedianMicros(runs, [&] { ok = RunQuiet(program, arguments) && ok; }) / 1000.0;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    const QString photo = folder.filePath(QStringLiteral("photo-00.jpg"));
    if (!WritePhoto(photo, 6000, 4000)) {
        std::fprintf(stderr, "cannot write the photo\n");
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
    bool ok = true;
    const double one = MedianMs(5, tool, {photo}, ok);
    const double oneDecode =
        MedianMs(5, djpeg, {QStringLiteral("-outfile"), QStringLiteral("/dev/null"), photo}, ok);
    const double many = MedianMs(3, tool, batch, ok);
    const double manyDecode =
        quilvane::bench::MedianMicros(
            3,
            [&] {
                for (const QString& file : batch) {
                    ok = RunQuiet(djpeg, {QStringLiteral("-outfile"), QStringLiteral("/dev/null"), file}) &&
                         ok;
                }
            }) /
        1000.0;
    if (!ok) {
        std::fprintf(stderr, "a run failed (is djpeg installed?)\n");
        return 1;
    }
    std::printf("quilvane-chart, whole process, 24 MP baseline JPEG (6000 x 4000)\n");
    std::printf("  one picture   %8.1f ms   djpeg %8.1f ms   ratio %.2f (target 1.20)\n", one, oneDecode,
                one / oneDecode);
    std::printf("  20 pictures   %8.1f ms   djpeg %8.1f ms   ratio %.2f (target 1.20)\n", many, manyDecode,
                many / manyDecode);
    return 0;
}
