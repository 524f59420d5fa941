#include <QAction>
#include <QImage>
#include <QPointer>
#include <QtTest>

#include "app/quilvane_app.hpp"
#include "base/program_settings.hpp"
#include "base/qt_colour.hpp"
#include "chart/chart_rules.hpp"
#include "colour/color.hpp"
#include "design_view/template_window.hpp"
#include "main_window/main_window.hpp"

using namespace quilvane;

namespace {
const QString kKey = QStringLiteral("designView/highContrastNumbers");

// Whether every pixel of `rect` in `shot` is a blend of `background` and `ink` (antialiased edges
// included), and at least one is not the background: a number drawn in that ink.
bool DrawnIn(const QImage& shot, const QRect& rect, Color background, Color ink) {
    const QColor bg = ToQColor(background);
    const QColor in = ToQColor(ink);
    const auto between = [](int v, int a, int b) {
        return v >= std::min(a, b) - 1 && v <= std::max(a, b) + 1;
    };
    bool drawn = false;
    // The border and the pixel inside it belong to the cell's frame, not its number.
    for (int y = rect.top() + 1; y < rect.bottom(); ++y) {
        for (int x = rect.left() + 1; x < rect.right(); ++x) {
            const QColor p = shot.pixelColor(x, y);
            if (!between(p.red(), bg.red(), in.red()) || !between(p.green(), bg.green(), in.green()) ||
                !between(p.blue(), bg.blue(), in.blue())) {
                return false;
            }
            drawn = drawn || p != bg;
        }
    }
    return drawn;
}

// The colour of the table nearest to `target` in palette `p`: its number.
int Nearest(const PaletteTable& palettes, int p, Color target) {
    int best = 1;
    for (int j = 2; j <= kColoursPerPalette; ++j) {
        if (ColorDistance(palettes(j, p), target) < ColorDistance(palettes(best, p), target)) {
            best = j;
        }
    }
    return best;
}
} // namespace

// "High-contrast numbers" in the Design View: off by default and then drawn as laid out, on in
// black or white by the cell, remembered.
class HighContrastTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        ProgramSettings().remove(kKey);
        app_ = std::make_unique<QuilvaneApp>();
        app_->Show();
        // The palette with the reddest and greenest colours, a design of both: rows 1-16 red, 17-32 green.
        const PaletteTable& palettes = app_->Shared().Palettes;
        double bestScore = 1e9;
        for (int p = 1; p <= kPaletteCount; ++p) {
            const int r = Nearest(palettes, p, RGB(255, 0, 0));
            const int g = Nearest(palettes, p, RGB(0, 160, 0));
            const double score =
                ColorDistance(palettes(r, p), RGB(255, 0, 0)) + ColorDistance(palettes(g, p), RGB(0, 160, 0));
            if (score < bestScore && r != g) {
                bestScore = score;
                palette_ = p;
                red_ = r;
                green_ = g;
            }
        }
        ColourGrid design;
        for (int row = 1; row <= kGridSide; ++row) {
            for (int column = 1; column <= kGridSide; ++column) {
                design.Set(row, column, row <= 16 ? red_ : green_);
            }
        }
        app_->Shared().CurrentPalette = palette_;
        app_->Shared().Design = design;
        app_->RenderTemplate();
        QVERIFY(window() != nullptr);
        QVERIFY(QTest::qWaitForWindowExposed(window()));
    }
    void cleanup() {
        app_.reset();
        ProgramSettings().remove(kKey);
    }

    void offByDefaultAndInTheMenu() {
        QAction* entry = window()->findChild<QAction*>(QStringLiteral("actHighContrast"));
        QVERIFY(entry != nullptr);
        QCOMPARE(entry, window()->actHighContrast());
        QVERIFY(window()->actions().contains(entry));
        QCOMPARE(entry->text(), QStringLiteral("High-contrast &numbers"));
        QVERIFY(entry->isCheckable());
        QVERIFY(!entry->isChecked());
    }

    void numbersInBlackOrWhiteByTheirCell_data() {
        QTest::addColumn<int>("cell");
        QTest::newRow("red, row 1") << 1;
        QTest::newRow("red, row 16 column 32") << 512;
        QTest::newRow("green, row 17") << 513;
        QTest::newRow("green, row 32 column 32") << 1024;
    }
    void numbersInBlackOrWhiteByTheirCell() {
        QFETCH(int, cell);
        const LabelLook look = window()->lblCell(cell);
        const QRect at = window()->Cells()->CellRect(cell);
        QVERIFY(LegibleInk(look.background) != look.textColor);

        const QImage before = window()->Cells()->grab().toImage();
        QVERIFY2(DrawnIn(before, at, look.background, look.textColor), "off: not in the laid-out colour");
        window()->actHighContrast()->trigger();
        QVERIFY(window()->HighContrastNumbers());
        const QImage on = window()->Cells()->grab().toImage();
        QVERIFY2(DrawnIn(on, at, look.background, LegibleInk(look.background)), "on: not in black or white");
        QVERIFY(on.copy(at) != before.copy(at));
        // The layout keeps the colours it gives; only the drawing changes.
        QCOMPARE(window()->lblCell(cell).textColor, look.textColor);

        // Off again, the chart is drawn exactly as before, pixel for pixel.
        window()->actHighContrast()->trigger();
        QCOMPARE(window()->Cells()->grab().toImage(), before);
    }

    void legendNumbersFollow() {
        const int k = red_;
        const LabelLook look = window()->lblColors(k)->Look();
        const QRect inside = window()->lblColors(k)->rect();
        const QImage before = window()->lblColors(k)->grab().toImage();
        QVERIFY(DrawnIn(before, inside, look.background, look.textColor));
        window()->SetHighContrastNumbers(true);
        QVERIFY(DrawnIn(window()->lblColors(k)->grab().toImage(), inside, look.background,
                        LegibleInk(look.background)));
        window()->SetHighContrastNumbers(false);
        QCOMPARE(window()->lblColors(k)->grab().toImage(), before);
    }

    void rememberedForTheNextWindow() {
        window()->actHighContrast()->trigger();
        QCOMPARE(ProgramSettings().value(kKey).toBool(), true);
        QPointer<frmTemplate> first = window();
        first->close();
        QTRY_VERIFY_WITH_TIMEOUT(first.isNull(), 2000);
        app_->RenderTemplate();
        QVERIFY(window() != nullptr);
        QVERIFY(window()->HighContrastNumbers());
        QVERIFY(window()->actHighContrast()->isChecked());
        const LabelLook look = window()->lblCell(1);
        QVERIFY(DrawnIn(window()->Cells()->grab().toImage(), window()->Cells()->CellRect(1), look.background,
                        LegibleInk(look.background)));
        // And switched off again, for the one after.
        window()->actHighContrast()->trigger();
        QCOMPARE(ProgramSettings().value(kKey).toBool(), false);
    }

private:
    frmTemplate* window() { return app_->TemplateWindow(); }

    std::unique_ptr<QuilvaneApp> app_;
    int palette_ = 1;
    int red_ = 1;
    int green_ = 2;
};

QTEST_MAIN(HighContrastTest)
#include "high_contrast_test.moc"
