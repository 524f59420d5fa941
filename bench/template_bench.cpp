// Times one Design View layout plus a full repaint of the window into an offscreen image, with the
// default settings and in printer-friendly mode, and prints the median of each.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <QApplication>
#include <QCheckBox>
#include <QImage>

#include "app/quilvane_app.hpp"
#include "design_view/template_window.hpp"
#include "main_window/main_window.hpp"

namespace {

double MedianMilliseconds(quilvane::QuilvaneApp& app, int runs) {
    std::vector<double> times;
    times.reserve(static_cast<std::size_t>(runs));
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        app.RenderTemplate();
        quilvane::frmTemplate* window = app.TemplateWindow();
        QImage image(window->size(), QImage::Format_RGB32);
        window->render(&image);
        const auto end = std::chrono::steady_clock::now();
        times.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char* argv[]) {
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
    }
    QApplication application(argc, argv);
    quilvane::QuilvaneApp app;
    app.Show();
    app.MainWindow().ConvertClosest();
    app.Shared().CurrentPalette = 1;
    app.Shared().Design = app.MainWindow().LastConversion()->results.Palette(1);

    constexpr int kRuns = 200;
    app.RenderTemplate(); // the first layout also makes the window and its controls
    std::printf("RenderTemplate + full repaint, default settings: median %.3f ms over %d runs\n",
                MedianMilliseconds(app, kRuns), kRuns);
    app.MainWindow().findChild<QCheckBox*>(QStringLiteral("chkPrinterFriendly"))->setChecked(true);
    std::printf("RenderTemplate + full repaint, printer friendly: median %.3f ms over %d runs\n",
                MedianMilliseconds(app, kRuns), kRuns);
    return 0;
}
