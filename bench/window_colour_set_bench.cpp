// A conversion in the main window with a 256-colour set open, next to the same conversion without a
// set: the 16 palettes, then 15 colours chosen off the window's thread and converted with, until the
// window shows that result. The two are timed in turn, round after round; the figures are the medians
// and the median of the per-round ratios.
#include <chrono>
#include <cstdio>
#include <vector>

#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

#include "bench_colour_sets.hpp"
#include "bench_timing.hpp"
#include "main_window/main_window.hpp"
#include "state/module1.hpp"

using namespace quilvane;

namespace {
double Millis(const std::chrono::steady_clock::time_point& start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}
} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QTemporaryDir folder;
    qputenv("XDG_CONFIG_HOME", folder.path().toLocal8Bit()); // the recent sets go here, not to the user's
    QApplication app(argc, argv);
    const QString gpl = folder.filePath(QStringLiteral("set.gpl"));
    {
        QFile file(gpl);
        if (!file.open(QIODevice::WriteOnly)) {
            std::fprintf(stderr, "cannot write the set\n");
            return 1;
        }
        QTextStream text(&file);
        text << "GIMP Palette\nName: bench\n";
        for (Color c : bench::RandomSet(2024)) {
            const Channels ch = SplitColor(c);
            text << ch.red << ' ' << ch.green << ' ' << ch.blue << " colour\n";
        }
    }
    Module1 plainModule;
    Module1 setModule;
    frmMain plain(plainModule);
    frmMain withSet(setModule);
    if (!withSet.OpenColourSetFile(gpl)) {
        return 1;
    }
    plain.show();
    withSet.show();
    // Waits for the set's result, at most ten seconds.
    const auto awaitResult = [&withSet] {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (withSet.IsChoosingColours() && std::chrono::steady_clock::now() < deadline) {
            QEventLoop loop;
            QObject::connect(&withSet, &frmMain::OwnColoursFinished, &loop, &QEventLoop::quit);
            QTimer::singleShot(50, &loop, &QEventLoop::quit);
            loop.exec();
        }
        return withSet.LastOwnColours().has_value();
    };

    const int rounds = 31;
    for (unsigned picture : {0u, 1u, 2u}) {
        const SourceImage image = picture == 0 ? plain.CurrentSourceImage() : bench::Photo(picture);
        plain.ShowSourceImage(image);
        withSet.ShowSourceImage(image);
        std::vector<double> without, with, ratio;
        for (int r = 0; r < rounds; ++r) {
            auto start = std::chrono::steady_clock::now();
            plain.ConvertClosest();
            without.push_back(Millis(start));
            start = std::chrono::steady_clock::now();
            withSet.ConvertClosest();
            if (!awaitResult()) {
                std::fprintf(stderr, "the set's colours were never shown\n");
                return 1;
            }
            with.push_back(Millis(start));
            ratio.push_back(with.back() / without.back());
        }
        std::printf("%-17s 16 palettes %6.2f ms   with 15 of 256 chosen and shown %6.2f ms   "
                    "ratio %.2f   added %6.2f ms (target at most 50 ms)\n",
                    picture == 0   ? "built-in picture"
                    : picture == 1 ? "photo 1"
                                   : "photo 2",
                    bench::Median(without), bench::Median(with), bench::Median(ratio),
                    bench::Median(with) - bench::Median(without));
    }
    return 0;
}
