// Times hand edits in the Design View, each to the window repainted: one cell painted with a click,
// a fill of all 1024 cells with a Shift+click, and the undo of that fill; next to a full layout and
// repaint (RenderTemplate) as the reference. The contenders run in turn, round after round; the figures
// are the medians of the rounds, and of each round's ratio to the full layout.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QUndoStack>

#include "app/quilvane_app.hpp"
#include "bench_timing.hpp"
#include "design_view/design_editor.hpp"
#include "design_view/template_window.hpp"
#include "grid_fixtures.hpp"
#include "main_window/main_window.hpp"

namespace {

using quilvane::bench::Median;

void Click(QWidget* target, QPoint at, Qt::KeyboardModifiers modifiers) {
    const QPointF local(at);
    const QPointF global(target->mapToGlobal(at));
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, modifiers);
    QApplication::sendEvent(target, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, modifiers);
    QApplication::sendEvent(target, &release);
}

// Milliseconds of f followed by a full repaint of the window into an image (the offscreen platform
// draws no window on a screen).
template <typename F> double Timed(QWidget& window, F&& f) {
    const auto start = std::chrono::steady_clock::now();
    f();
    QImage image(window.size(), QImage::Format_RGB32);
    window.render(&image);
    const auto end = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::milli>(end - start).count();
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
    app.Shared().Design = quilvane::fixtures::Filled(3);
    app.RenderTemplate();
    quilvane::frmTemplate* window = app.TemplateWindow();
    auto* grid = window->findChild<quilvane::CellGrid*>(QStringLiteral("lblCells"));
    window->findChild<QAction*>(QStringLiteral("actPaintCells"))->setChecked(true);
    const QPoint cell = grid->CellRect(quilvane::CellNumber(17, 17)).center();
    QUndoStack* history = window->Editor()->History();

    constexpr int kRounds = 200;
    std::vector<double> paint, fill, undo, full, paintRatio, fillRatio, undoRatio;
    for (int round = 0; round < kRounds; ++round) {
        // Each click changes its cell: the colour goes back and forth between two.
        window->ChoosePaintColour(round % 2 == 0 ? 7 : 3);
        paint.push_back(Timed(*window, [&] { Click(grid, cell, Qt::NoModifier); }));
        history->undo();
        window->ChoosePaintColour(11);
        fill.push_back(Timed(*window, [&] { Click(grid, cell, Qt::ShiftModifier); }));
        undo.push_back(Timed(*window, [&] { history->undo(); }));
        full.push_back(Timed(*window, [&] { app.RenderTemplate(); }));
        paintRatio.push_back(paint.back() / full.back());
        fillRatio.push_back(fill.back() / full.back());
        undoRatio.push_back(undo.back() / full.back());
    }
    std::printf("Design View edits to the window repainted, %d rounds (median ms; median ratio to a full "
                "layout and repaint)\n",
                kRounds);
    std::printf("  paint one cell (click)        %8.3f ms   x%.2f\n", Median(paint), Median(paintRatio));
    std::printf("  fill 1024 cells (Shift+click) %8.3f ms   x%.2f\n", Median(fill), Median(fillRatio));
    std::printf("  undo of that fill             %8.3f ms   x%.2f\n", Median(undo), Median(undoRatio));
    std::printf("  full layout and repaint       %8.3f ms\n", Median(full));
    return 0;
}
