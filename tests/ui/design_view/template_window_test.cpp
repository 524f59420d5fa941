/*
 * Checks the window that shows a chosen conversion result as a 32 by 32 chart, from the places of
 * its controls down to single painted pixels. Typically a test converts, clicks a result picture
 * to lay the chart out, and then compares the cell and label looks, the Layout() and a grab of the
 * window. The state lives in one QuilvaneApp that is rebuilt for each test. Conversion has to come
 * before the choice, and a changed colour box takes effect only at the next layout, which a
 * double-click on a legend label sets off. Scripted random values make the random colours
 * predictable.
 */
#include <memory>

#include <QApplication>
#include <QCheckBox>
#include <QHelpEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QToolTip>
#include <QtTest>

#include "app/quilvane_app.hpp"
#include "base/qt_colour.hpp"
#include "chart/chart_painter.hpp"
#include "colour/random_source.hpp"
#include "design_view/template_window.hpp"
#include "main_window/main_window.hpp"
#include "scripted_random.hpp"

using namespace quilvane;

namespace {
// Random values whose channels come out as the given bytes.
testing::ScriptedRandom ScriptedChannels(int red, int green, int blue) {
    // Dividing by 256, a power of two, is exact in a float: 200 becomes 0.78125 and 12 becomes
    // 0.046875, so rounding cannot shift a channel by one.
    return testing::ScriptedRandom({red / 256.0f, green / 256.0f, blue / 256.0f});
}

// A double-click at a point of the window, routed by the window system to the control lying there.
void DoubleClickAt(QWidget* window, QPoint point) {
    // The QWindow overload sends the event through Qt's own dispatch, which picks the child under
    // the point; the QWidget overload would hand it straight to the widget passed in. The window
    // must have been shown, since windowHandle() is null before a native window exists.
    QTest::mouseDClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, point);
}

QPoint Centre(const PixelRect& r) {
    return QPoint(WholePixels(r.left + r.width / 2), WholePixels(r.top + r.height / 2));
}

QRgb PixelOf(QWidget* window, QPoint point) {
    return window->grab().toImage().pixel(point);
}
} // namespace

class TemplateWindowTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QuilvaneApp> app;

    frmMain& Main() { return app->MainWindow(); }
    // Null until a result has been chosen, and again once a closed window has been deleted, so
    // tests check it or fetch it anew.
    frmTemplate* Window() { return app->TemplateWindow(); }
    QCheckBox* MainCheck(const char* name) { return Main().findChild<QCheckBox*>(QLatin1String(name)); }
    void Choose(int palette) { QTest::mouseClick(Main().picTureD(palette), Qt::LeftButton); }
    void Convert() { Main().ConvertClosest(); }
    // The index counts cells row by row from 1 while Cells() counts from 0: cell 35, in row 2,
    // column 3, is Cells()[34]. The number found there is a colour's place within the palette, not
    // a colour.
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

    void clickBeforeAnyConversionIsIgnored() {
        Choose(3);
        QVERIFY(Window() == nullptr);
        QVERIFY(!app->Shared().Design);
    }

    void choosingAResultShowsItsChart() {
        Convert();
        Choose(3);
        frmTemplate* w = Window();
        QVERIFY(w != nullptr);
        QVERIFY(w->isVisible());
        QCOMPARE(w->windowTitle(), QStringLiteral("Design View"));
        QCOMPARE(w->windowModality(), Qt::NonModal);
        QVERIFY(QApplication::activeModalWidget() == nullptr);
        QCOMPARE(*app->Shared().CurrentPalette, 3);
        QCOMPARE(*app->Shared().Design, Main().LastConversion()->results.Palette(3));

        // Cells are 12 wide with gaps of 2, a step of 14 from a margin of 14: cell 1024, in row 32
        // and column 32, starts at 14 + 31 * 14 = 448.
        QCOMPARE(w->lblCell(1).rect, (PixelRect{14, 14, 12, 12}));
        QCOMPARE(w->lblCell(1024).rect, (PixelRect{448, 448, 12, 12}));
        QCOMPARE(w->lblCell(1).background, CellColour(1, 3));
        QCOMPARE(w->lblCell(1).textColor, ShiftColor(CellColour(1, 3), 100));
        QCOMPARE(w->BackColor(), RGB(30, 30, 30));

        QCOMPARE(w->findChild<QWidget*>("lblColors(0)")->geometry(), QRect(490, 14, 60, 24));
        QCOMPARE(w->lblColors(0)->Look().caption, std::string("Palette 3/16"));
        for (int k = 1; k <= kColoursPerPalette; ++k) {
            QWidget* label = w->findChild<QWidget*>(QStringLiteral("lblColors(%1)").arg(k));
            QVERIFY(label == w->lblColors(k));
            // Labels stack without gaps, 24 apart: label 1 starts at 12 * 3 = 36 and label 15 at
            // 12 * 31 = 372. The palette label above them starts at 14, off this series, and so
            // has its own check.
            QCOMPARE(label->geometry(), QRect(490, 12 * (2 * k + 1), 60, 24));
            QCOMPARE(label->toolTip(), QString::number(k));
            QCheckBox* check = w->findChild<QCheckBox*>(QStringLiteral("chkColors(%1)").arg(k));
            QVERIFY(check == w->chkColors(k) && check->isChecked() && check->isVisible());
            QCOMPARE(check->geometry(), QRect(555, 12 * (2 * k + 1) + 6, 12, 13));
        }
        QCOMPARE(w->findChild<QWidget*>("picTureDT")->geometry(), QRect(490, 426, 34, 34));
        // Preview pixels count from 0 with x first, cells from 1 along the rows: pixel (31, 31) is
        // 31 * 32 + 31 + 1 = 1024, and (5, 0) is cell 6. The control is 34 wide, leaving one pixel
        // on each side of the 32.
        QCOMPARE(w->picTureDT()->GetPixel(31, 31), CellColour(1024, 3));
        QCOMPARE(w->picTureDT()->GetPixel(5, 0), CellColour(6, 3));
        // Names and directions are crossed here: lblHorizLine is the upright bar, 4 wide and 446
        // high, and lblVertLine lies across. Both run the length of the grid, from 14 to 460.
        QCOMPARE(w->findChild<QWidget*>("lblHorizLine")->geometry(), QRect(235, 14, 4, 446));
        QCOMPARE(w->findChild<QWidget*>("lblVertLine")->geometry(), QRect(14, 235, 446, 4));
        QCOMPARE(w->size(), QSize(583, 502));

        auto* load = w->findChild<QPushButton*>("cmdLoad");
        auto* save = w->findChild<QPushButton*>("cmdSave");
        QVERIFY(load == w->cmdLoad() && save == w->cmdSave());
        QCOMPARE(load->text(), QStringLiteral("&Load"));
        QCOMPARE(save->text(), QStringLiteral("&Save"));
        QVERIFY(load->isHidden() && save->isHidden());

        // What is painted: the cell in its colour, the gap in the background, the bars red.
        const QImage shot = w->grab().toImage();
        QCOMPARE(shot.pixel(15, 15), ToQRgb(CellColour(1, 3)));
        QCOMPARE(shot.pixel(13, 13), ToQRgb(RGB(30, 30, 30)));
        QCOMPARE(shot.pixel(236, 100), ToQRgb(kRed));
        QCOMPARE(shot.pixel(100, 236), ToQRgb(kRed));
    }

    void printerFriendly_data() {
        QTest::addColumn<bool>("numbers");
        QTest::newRow("numbers on") << true;
        QTest::newRow("numbers off") << false;
    }
    // Runs with the main window's number option on and off. Cell captions must stay in both rows;
    // of the captions checked, only the legend's follows the option.
    void printerFriendly() {
        QFETCH(bool, numbers);
        MainCheck("chkPrinterFriendly")->setChecked(true);
        MainCheck("chkNumbers")->setChecked(numbers);
        Convert();
        Choose(7);
        frmTemplate* w = Window();
        for (int i : {1, 16, 512, 1000}) {
            const LabelLook& cell = w->lblCell(i);
            QCOMPARE(cell.background, kWhite);
            QCOMPARE(cell.textColor, kBlack);
            QCOMPARE(cell.border, BorderStyle::FixedSingle);
            QCOMPARE(cell.caption, cell.tooltip);
        }
        QCOMPARE(w->lblColors(4)->Look().caption, numbers ? std::string("4") : std::string());
        QCOMPARE(w->BackColor(), kWhite);
        QCOMPARE(w->lblVertLine()->BackColor(), kBlack);
        QCOMPARE(w->lblHorizLine()->BackColor(), kBlack);

        const QImage shot = w->grab().toImage();
        QCOMPARE(shot.pixel(14, 14), ToQRgb(kBlack)); // the border
        QCOMPARE(shot.pixel(15, 15), ToQRgb(kWhite));
        QCOMPARE(shot.pixel(13, 13), ToQRgb(kWhite));
        QCOMPARE(shot.pixel(236, 100), ToQRgb(kBlack));
    }

    // Switching off every colour outweighs the printer-friendly setting for the window itself:
    // although that box stays ticked, the ground is RGB(30, 30, 30) and the upright and across
    // bars are not black, while the cells turn white and lose their captions.
    void everyColourOffInPrinterFriendlyMode() {
        MainCheck("chkPrinterFriendly")->setChecked(true);
        Convert();
        Choose(2);
        frmTemplate* w = Window();
        for (int k = 1; k <= kColoursPerPalette; ++k) {
            QTest::mouseClick(w->chkColors(k), Qt::LeftButton);
            QVERIFY(!w->chkColors(k)->isChecked());
        }
        // A click only toggles: the chart changes at the next layout.
        QCOMPARE(w->lblCell(1).caption, w->lblCell(1).tooltip);
        DoubleClickAt(w, Centre(w->Layout().legend[5].rect));
        QVERIFY(Window() == w);
        for (int i = 1; i <= kGridCells; ++i) {
            QCOMPARE(w->lblCell(i).background, kWhite);
            QCOMPARE(w->lblCell(i).caption, std::string());
        }
        QCOMPARE(w->BackColor(), RGB(30, 30, 30));
        QCOMPARE(w->lblVertLine()->BackColor(), kRed);
    }

    // A layout builds on the look the previous one left. The first, printer-friendly, gives the
    // cells a border; the second removes it from cells whose colour is on, but where the colour is
    // off it whitens the ground and leaves the border standing. Without the printer-friendly
    // layout beforehand there would be no border to keep.
    void switchedOffCellKeepsItsBorder() {
        MainCheck("chkPrinterFriendly")->setChecked(true);
        Convert();
        Choose(9);
        frmTemplate* w = Window();
        const int colour = app->Shared().Design->Cells()[0];
        QTest::mouseClick(w->chkColors(colour), Qt::LeftButton);
        MainCheck("chkPrinterFriendly")->setChecked(false);
        DoubleClickAt(w, Centre(w->Layout().legend[0].rect)); // the palette label lays out too
        for (int i = 1; i <= kGridCells; ++i) {
            const bool off = app->Shared().Design->Cells()[static_cast<std::size_t>(i - 1)] == colour;
            QCOMPARE(w->lblCell(i).border, off ? BorderStyle::FixedSingle : BorderStyle::None);
            QCOMPARE(w->lblCell(i).background, off ? kWhite : CellColour(i, 9));
        }
        QCOMPARE(w->BackColor(), RGB(30, 30, 30));
    }

    void controlsAreMadeOnceAcrossLayouts() {
        Convert();
        Choose(4);
        frmTemplate* w = Window();
        QCheckBox* second = w->chkColors(2);
        ColourLabel* label = w->lblColors(2);
        QTest::mouseClick(second, Qt::LeftButton);
        Choose(5);
        QVERIFY(Window() == w);
        QVERIFY(w->chkColors(2) == second && w->lblColors(2) == label);
        QVERIFY(!second->isChecked());
        QCOMPARE(w->findChildren<QCheckBox*>().size(), kColoursPerPalette);
        // The pattern keeps ColourLabels with other names out of the count. It lets lblColors(0),
        // the palette label, in, which is why the number is kLegendLabels and not
        // kColoursPerPalette.
        QCOMPARE(w->findChildren<ColourLabel*>(QRegularExpression("^lblColors\\(\\d+\\)$")).size(),
                 kLegendLabels);
        QCOMPARE(w->findChildren<CellGrid*>().size(), 1);
        QCOMPARE(w->lblColors(0)->Look().caption, std::string("Palette 5/16"));
    }

    void closingAndChoosingAgainGivesAFreshWindow() {
        Convert();
        Choose(4);
        QTest::mouseClick(Window()->chkColors(6), Qt::LeftButton);
        Window()->close();
        // Closing only schedules the deletion, and no event loop runs between these statements, so
        // the posted delete has to be delivered by hand before Window() can become null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(Window() == nullptr);
        Choose(4);
        QVERIFY(Window() != nullptr && Window()->isVisible());
        for (int k = 1; k <= kColoursPerPalette; ++k) {
            QVERIFY(Window()->chkColors(k)->isChecked());
        }
    }

    void randomBackgroundUntilTheNextLayout() {
        Convert();
        Choose(1);
        frmTemplate* w = Window();
        auto scripted = ScriptedChannels(12, 200, 7);
        ScopedRandomSource use(scripted);
        DoubleClickAt(w, QPoint(13, 100)); // left of the first column
        QCOMPARE(w->BackColor(), RGB(12, 200, 7));
        QCOMPARE(w->lblToolTipText()->toolTip(), QStringLiteral("R: 12, G: 200, B: 7"));
        QCOMPARE(PixelOf(w, QPoint(13, 100)), ToQRgb(RGB(12, 200, 7)));
        QCOMPARE(w->Layout().windowBackground, RGB(12, 200, 7)); // what an export takes

        // The layout brings back the ground colour but does not touch the tooltip text, which goes
        // on naming the last random colour.
        DoubleClickAt(w, Centre(w->Layout().legend[15].rect));
        QCOMPARE(w->BackColor(), RGB(30, 30, 30));
        QCOMPARE(w->lblToolTipText()->toolTip(), QStringLiteral("R: 12, G: 200, B: 7"));
    }

    void barsShareOneRandomColour() {
        Convert();
        Choose(1);
        frmTemplate* w = Window();
        auto scripted = ScriptedChannels(1, 2, 3);
        ScopedRandomSource use(scripted);
        // Both bars are centred on (237, 237), where they cross. Going 50 down reaches (237, 287),
        // which lies on the upright bar alone.
        DoubleClickAt(w, Centre(w->Layout().verticalBar) + QPoint(0, 50));
        QCOMPARE(scripted.draws(), std::size_t{3});
        QCOMPARE(w->lblVertLine()->BackColor(), RGB(1, 2, 3));
        QCOMPARE(w->lblHorizLine()->BackColor(), RGB(1, 2, 3));
        QCOMPARE(w->lblVertLine()->toolTip(), QStringLiteral("R: 1, G: 2, B: 3"));
        QCOMPARE(w->lblHorizLine()->toolTip(), QStringLiteral("R: 1, G: 2, B: 3"));
        QCOMPARE(w->BackColor(), RGB(30, 30, 30));
        QCOMPARE(w->Layout().barColor, RGB(1, 2, 3));
        QCOMPARE(PixelOf(w, Centre(w->Layout().verticalBar)), ToQRgb(RGB(1, 2, 3)));
        QCOMPARE(PixelOf(w, Centre(w->Layout().horizontalBar)), ToQRgb(RGB(1, 2, 3)));

        DoubleClickAt(w, Centre(w->Layout().legend[1].rect));
        QCOMPARE(w->lblVertLine()->BackColor(), kRed);
        QCOMPARE(w->lblHorizLine()->toolTip(), QStringLiteral("R: 1, G: 2, B: 3"));
    }

    void doubleClicksByPlace_data() {
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<QString>("effect");
        // Cell 35 is row 2, column 3: (42, 28) to (54, 40); the gap right of it runs 54..55.
        QTest::newRow("cell") << QPoint(48, 34) << "none";
        QTest::newRow("gap between cells") << QPoint(55, 34) << "background";
        QTest::newRow("gap between rows") << QPoint(48, 41) << "background";
        QTest::newRow("below the grid") << QPoint(100, 470) << "background";
        QTest::newRow("across bar") << QPoint(100, 236) << "bars";
        QTest::newRow("upright bar") << QPoint(237, 300) << "bars";
        QTest::newRow("legend label") << QPoint(520, 100) << "layout";
        QTest::newRow("palette label") << QPoint(520, 20) << "layout";
    }
    // Tells the outcomes apart by two traces: the ground colour, which a layout returns to RGB(30,
    // 30, 30), and the number of draws, three for a random colour. A click on a cell must leave
    // neither.
    void doubleClicksByPlace() {
        QFETCH(QPoint, point);
        QFETCH(QString, effect);
        Convert();
        Choose(6);
        frmTemplate* w = Window();
        auto scripted = ScriptedChannels(40, 50, 60);
        ScopedRandomSource use(scripted);
        w->RandomBarColor();
        w->RandomBackground(); // a layout would undo both
        const std::size_t drawsBefore = scripted.draws();

        DoubleClickAt(w, point);
        QVERIFY(Window() == w);
        // The script gives (40, 50, 60), so this ground can only come from a layout, not from a
        // fresh random colour.
        const bool laidOut = w->BackColor() == RGB(30, 30, 30);
        QCOMPARE(laidOut, effect == "layout");
        QCOMPARE(scripted.draws() - drawsBefore,
                 std::size_t{effect == "background" || effect == "bars" ? 3u : 0u});
        if (effect == "layout") {
            QCOMPARE(w->lblVertLine()->BackColor(), kRed);
        }
    }

    void cellTooltipsShowTheColourNumber() {
        Convert();
        Choose(8);
        frmTemplate* w = Window();
        CellGrid* grid = w->Cells();
        const QPoint atCell = grid->CellRect(35).center();
        QHelpEvent onCell(QEvent::ToolTip, atCell, grid->mapToGlobal(atCell));
        QApplication::sendEvent(grid, &onCell);
        QCOMPARE(QToolTip::text(), QString::fromStdString(w->lblCell(35).tooltip));
        QCOMPARE(grid->CellAt(atCell), 35);

        auto scripted = ScriptedChannels(9, 8, 7);
        ScopedRandomSource use(scripted);
        w->RandomBackground();
        // A QRect's right edge is its last inside pixel, so one step further is the first pixel of
        // the gap. CellAt gives 0 there, and the tooltip falls back to the text for the background
        // colour.
        const QPoint inGap = grid->CellRect(35).topRight() + QPoint(1, 0);
        QCOMPARE(grid->CellAt(inGap), 0);
        QHelpEvent onGap(QEvent::ToolTip, inGap, grid->mapToGlobal(inGap));
        QApplication::sendEvent(grid, &onGap);
        QCOMPARE(QToolTip::text(), QStringLiteral("R: 9, G: 8, B: 7"));
    }

    // The painter the window uses draws the same cells and bars onto any surface, leaving the rest as
    // it was; the window shows the legend and preview around them.
    void chartPaintsOntoAnImage() {
        PaletteTable palettes;
        FillBuiltInPalettes(palettes);
        ColourGrid design;
        for (int r = 1; r <= kGridSide; ++r) {
            for (int c = 1; c <= kGridSide; ++c) {
                design.Set(r, c, c <= 16 ? 2 : 9);
            }
        }
        std::array<bool, kColoursPerPalette> on{};
        // Value initialisation leaves each entry false, and with every colour off the cells would
        // come out white.
        on.fill(true);
        const TemplateLayout layout =
            LayOutTemplate({design, 11, palettes, TemplateSettings{}, on, DesignTimeLayout()});
        // The ground is a parameter because the painter leaves the gaps alone: black shows that
        // they are untouched, and the window's own background makes the image comparable with a
        // grab. The shift by 10 checks that painting follows the painter's transform, so image
        // pixel (226, 300) is window (236, 310).
        const auto paint = [&layout](Color ground) {
            QImage image(600, 480, QImage::Format_RGB32);
            image.fill(ToQRgb(ground));
            QPainter painter(&image);
            painter.translate(-10, -10);
            PaintChart(painter, layout, ViewPlacement(layout));
            return image;
        };
        const QImage image = paint(kBlack);
        QCOMPARE(image.pixel(2, 2), ToQRgb(kBlack));             // window (12, 12), before the first cell
        QCOMPARE(image.pixel(5, 95), ToQRgb(palettes(2, 11)));   // cell (7, 1) at window (15, 105)
        QCOMPARE(image.pixel(440, 95), ToQRgb(palettes(9, 11))); // cell (7, 32)
        QCOMPARE(image.pixel(226, 300), ToQRgb(kRed));           // the upright bar
        QCOMPARE(image.pixel(225, 95), ToQRgb(kRed));            // over the last column of cell (7, 16)

        auto window = std::make_unique<frmTemplate>();
        window->Present(layout);
        const QImage shot = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shot.pixel(492, 40), ToQRgb(palettes(1, 11)));  // legend label 1
        QCOMPARE(shot.pixel(491, 427), ToQRgb(palettes(2, 11))); // preview pixel (0, 0)
        // Cells and bars on the window are the image's, pixel for pixel.
        const QRect grid(14, 14, 446, 446);
        QCOMPARE(shot.copy(grid), paint(layout.windowBackground).copy(grid.translated(-10, -10)));
    }

    void wildSettingsNeitherCrashNorGrowPastAScreen_data() {
        QTest::addColumn<QString>("side");
        QTest::addColumn<QString>("between");
        QTest::addColumn<QString>("fontSize");
        QTest::newRow("zero") << "0"
                              << "0"
                              << "0";
        QTest::newRow("negative") << "-12"
                                  << "-3"
                                  << "-7";
        QTest::newRow("huge") << "100000"
                              << "2"
                              << "1e30";
        // 1e400 is too large for a double, unlike the 1e30 of other rows, which fits a double but
        // not an int.
        QTest::newRow("infinite") << "1e400"
                                  << "-1e400"
                                  << "1e400";
        QTest::newRow("hugely negative") << "-1e30"
                                         << "-1e30"
                                         << "7";
        // A side of 12 with -6 between gives a step of 6, so each cell reaches halfway across the
        // next one.
        QTest::newRow("overlapping") << "12"
                                     << "-6"
                                     << "40";
    }
    void wildSettingsNeitherCrashNorGrowPastAScreen() {
        QFETCH(QString, side);
        QFETCH(QString, between);
        QFETCH(QString, fontSize);
        Main().findChild<QLineEdit*>("txtCellSide")->setText(side);
        Main().findChild<QLineEdit*>("txtCellBetween")->setText(between);
        Main().findChild<QLineEdit*>("txtCellFontSize")->setText(fontSize);
        Convert();
        Choose(1);
        QVERIFY(Window() != nullptr && Window()->isVisible());
        // The bound is the part of the screen left over by panels and task bars, not its full
        // size.
        const QRect available = Window()->screen()->availableGeometry();
        QVERIFY(Window()->width() <= available.width() && Window()->height() <= available.height());
        QVERIFY(!Window()->grab().isNull());
    }
};

QTEST_MAIN(TemplateWindowTest)
#include "template_window_test.moc"
