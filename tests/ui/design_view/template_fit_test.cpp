/*
 * Lays out the Design View at ordinary, large and impossible cell sizes and checks what a user
 * could see and reach. Each test gets a new application, types settings into the main window,
 * converts, and then clicks a palette to open the chart. Clicks go to the top-level window rather
 * than to a control, so a control that is scrolled away or covered does not receive them.
 */
#include <memory>

#include <QApplication>
#include <QCheckBox>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>
#include <QtTest>

#include "app/quilvane_app.hpp"
#include "chart/chart_painter.hpp"
#include "design_view/template_window.hpp"
#include "main_window/main_window.hpp"

using namespace quilvane;

namespace {
// A double-click at a point of the window, routed by the window system to the control lying there.
void DoubleClickAt(QWidget* window, QPoint point) {
    // The point is in the window's own coordinates, and windowHandle() exists only once the window
    // has a native one, so the window must have been shown.
    QTest::mouseDClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, point);
}
} // namespace

// The Design View on the screen: every caption drawn whole inside its label, a chart larger than the
// screen reached by scrolling, one larger than any window told instead of drawn.
class TemplateFitTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QuilvaneApp> app;

    frmMain& Main() { return app->MainWindow(); }
    frmTemplate* Window() { return app->TemplateWindow(); }
    void Choose(int palette) { QTest::mouseClick(Main().picTureD(palette), Qt::LeftButton); }
    void Convert() { Main().ConvertClosest(); }
    // Changes the text only; the chart follows at the next palette click, as the last test shows
    // by calling Choose without Convert.
    void SetCellSide(const QString& side) { Main().findChild<QLineEdit*>("txtCellSide")->setText(side); }
    // Cells are numbered from 1 but stored from 0, so cell 512 reads element 511. The value found
    // is a colour number, which the palette table turns into a colour.
    Color CellColour(int index, int palette) {
        const int number = app->Shared().Design->Cells()[static_cast<std::size_t>(index - 1)];
        return app->Shared().Palettes(number, palette);
    }

private slots:
    void init() {
        app = std::make_unique<QuilvaneApp>();
        app->Show();
    }
    void cleanup() { app.reset(); }

    // The palettes all have two digits, which gives label 0 its longer caption, such as "Palette
    // 13/16".
    void legendCaptionsFitTheirLabels_data() {
        QTest::addColumn<QString>("side");
        QTest::addColumn<QString>("fontSize");
        QTest::addColumn<int>("palette");
        QTest::newRow("default settings") << "12"
                                          << "7" << 13;
        QTest::newRow("small cells") << "8"
                                     << "7" << 16;
        QTest::newRow("large font") << "12"
                                    << "20" << 11;
    }
    // Measured with each label's own font, inside its border: the text's advance and its ink.
    void legendCaptionsFitTheirLabels() {
        QFETCH(QString, side);
        QFETCH(QString, fontSize);
        QFETCH(int, palette);
        SetCellSide(side);
        Main().findChild<QLineEdit*>("txtCellFontSize")->setText(fontSize);
        Convert();
        Choose(palette);
        frmTemplate* w = Window();
        QCOMPARE(w->lblColors(0)->Look().caption, QStringLiteral("Palette %1/16").arg(palette).toStdString());
        for (int k = 0; k < kLegendLabels; ++k) {
            ColourLabel* label = w->lblColors(k);
            const QString caption = QString::fromStdString(label->Look().caption);
            const QFontMetricsF metrics(label->CaptionFont());
            // Takes one pixel of border off each side, so a label of 40 x 20 leaves 38 x 18 for
            // the text.
            const QSizeF room = label->rect().adjusted(1, 1, -1, -1).size();
            QVERIFY2(metrics.horizontalAdvance(caption) <= room.width() &&
                         metrics.tightBoundingRect(caption).height() <= room.height(),
                     qPrintable(QStringLiteral("%1 in lblColors(%2)").arg(caption).arg(k)));
            // A caption's font may be made smaller to fit, but not larger than the layout asked
            // for.
            QVERIFY(label->CaptionFont().pointSizeF() <= label->Look().fontSize);
        }
        // Where it fits, the size laid out is kept.
        QCOMPARE(w->lblColors(1)->CaptionFont().pointSizeF(), qreal(fontSize.toDouble()));
    }

    // At a large cell side the chart keeps its laid-out size and places, and the window, held to
    // the screen, scrolls to every control of it.
    void everyControlCanBeScrolledToAndHit() {
        SetCellSide("100");
        Convert();
        Choose(2);
        frmTemplate* w = Window();
        const QRect available = w->screen()->availableGeometry();
        QVERIFY(w->width() <= available.width() && w->height() <= available.height());
        auto* scroll = w->findChild<QScrollArea*>(QStringLiteral("chartScroll"));
        QVERIFY(scroll != nullptr && scroll->isVisible());
        const TemplateLayout& layout = w->Layout();
        QCOMPARE(scroll->widget()->size(), QSize(4272, 3546));
        QCOMPARE(w->lblColors(15)->geometry(), ToWholePixels(layout.legend[15].rect));
        QCOMPARE(w->picTureDT()->geometry(), ToWholePixels(layout.preview));

        // The centre is mapped after scrolling, since scrolling moves the control; a point is
        // therefore good only until the next call. (-1, -1) lies outside any window rectangle and
        // so can mean "not reached".
        const auto bringIntoView = [&](QWidget* control) {
            scroll->ensureWidgetVisible(control, 0, 0);
            const QPoint centre = control->mapTo(w, control->rect().center());
            return w->rect().contains(centre) ? centre : QPoint(-1, -1);
        };
        // The boxes start ticked, so one click each has to leave them all off.
        for (int k = 1; k <= kColoursPerPalette; ++k) {
            const QPoint at = bringIntoView(w->chkColors(k));
            QVERIFY2(at != QPoint(-1, -1), qPrintable(QStringLiteral("check box %1").arg(k)));
            QTest::mouseClick(w->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
            QVERIFY2(!w->chkColors(k)->isChecked(), qPrintable(QStringLiteral("check box %1").arg(k)));
        }
        // Ticks colour 1 again, leaving it as the only colour switched on when the chart is next
        // laid out.
        QTest::mouseClick(w->windowHandle(), Qt::LeftButton, Qt::NoModifier, bringIntoView(w->chkColors(1)));
        scroll->ensureWidgetVisible(w->picTureDT(), 0, 0);
        QCOMPARE(w->picTureDT()->visibleRegion().boundingRect(), w->picTureDT()->rect());

        // The last legend label, far down, still lays the chart out again.
        DoubleClickAt(w, bringIntoView(w->lblColors(15)));
        QVERIFY(Window() == w);
        // First, middle and last cell: one holding colour 1 keeps its colour from palette 2, and
        // one holding another number turns white.
        for (int i : {1, 512, 1024}) {
            const bool on = app->Shared().Design->Cells()[static_cast<std::size_t>(i - 1)] == 1;
            QCOMPARE(w->lblCell(i).background, on ? CellColour(i, 2) : kWhite);
        }
    }

    void tooLargeAChartIsToldNotDrawn() {
        SetCellSide("1e7");
        Convert();
        Choose(3);
        frmTemplate* w = Window();
        QVERIFY(w->isVisible());
        auto* told = w->findChild<QLabel*>(QStringLiteral("lblTooLarge"));
        QVERIFY(told != nullptr && told->isVisible());
        // The last five digits are left open. The sizes checked in these tests fit 41.92 x side +
        // 80 wide and 34.58 x side + 88 high: 4272 x 3546 at side 100, and about 419200080 x
        // 345800088 here.
        const QRegularExpression said(QStringLiteral(
            "^This chart is too large to show: it would be 4192\\d{5} x 3458\\d{5} pixels, and a window "
            "holds "
            "at most 16777215 pixels each way\\. A smaller Cell Side or Between Cells brings it back\\.$"));
        QVERIFY2(said.match(told->text()).hasMatch(), qPrintable(told->text()));
        QVERIFY(!w->findChild<QScrollArea*>(QStringLiteral("chartScroll"))->isVisible());
        QCOMPARE(told->palette().color(QPalette::Window), QApplication::palette().color(QPalette::Window));
        QCOMPARE(told->palette().color(QPalette::WindowText),
                 QApplication::palette().color(QPalette::WindowText));
        QVERIFY(!w->grab().isNull());

        // The window and its message label are used again after this, so the test needs the
        // palette click to lay out the same window anew, even though palette 3 is already chosen.
        SetCellSide("12");
        Choose(3);
        QVERIFY(!told->isVisible());
        QVERIFY(w->findChild<QScrollArea*>(QStringLiteral("chartScroll"))->isVisible());
        QCOMPARE(w->size(), QSize(583, 502));
    }
};

// The test class is declared in a .cpp file, so the moc output has to be included below it for its
// slots to be found.
QTEST_MAIN(TemplateFitTest)
#include "template_fit_test.moc"
