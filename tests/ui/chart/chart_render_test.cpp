/*
 * Tests that draw a cross-stitch-like colour chart onto sheets of paper and compare the result
 * with the sheet layout, pixel by pixel or byte by byte. Each test builds a chart document from a
 * woven fixture, asks the layout code for its sheets, then renders to an image, a PNG set, a PDF
 * or a QPrinter. Small helpers turn millimetres into pixels and count dark pixels or PDF pages, so
 * expectations are read from the layout rather than from fixed coordinates. The tests share one
 * temporary folder, which is replaced before each run, and so do not depend on each other's files
 * or order.
 */
#include <algorithm>

#include <QFile>
#include <QImage>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include "base/qt_colour.hpp"
#include "chart/chart_print.hpp"
#include "chart/chart_render.hpp"
#include "chart/chart_rules.hpp"
#include "chart/png_bands.hpp"
#include "file_fixtures.hpp"
#include "grid_fixtures.hpp"
#include "resource_limit.hpp"

using namespace quilvane;
using fixtures::BuiltInPalettes;
using fixtures::ReadAll;
using fixtures::Woven;

namespace {
// Colours count from 1 but the array from 0, so AllBut(15) clears element 14. Zero switches
// nothing off and gives the full set. The upper end is not checked: off must not exceed
// kColoursPerPalette.
std::array<bool, kColoursPerPalette> AllBut(int off) {
    std::array<bool, kColoursPerPalette> on{};
    on.fill(true);
    if (off > 0) {
        on[static_cast<std::size_t>(off - 1)] = false;
    }
    return on;
}

// Rounds down to the pixel that contains the point: 8 mm at 200 dpi is 62.99 pixels and gives 62.
// Positions taken through here can therefore lie up to one pixel before the exact place, which is
// what the tolerances further down allow for.
int Px(double mm, int dpi) {
    return static_cast<int>(std::floor(mm * dpi / 25.4));
}

// Both coordinates are rounded on their own, so a point and the rectangle it belongs to fall on
// the same pixel grid as in Ink.
QPoint DevicePoint(double xMm, double yMm, int dpi) {
    return QPoint(Px(xMm, dpi), Px(yMm, dpi));
}

// The limit lies between the chart's line colours: pure red has a qGray of 87 and counts as dark,
// while the 128 grey of the thin grid lines does not.
bool Dark(QRgb rgb) {
    return qGray(rgb) < 100;
}

// Dark pixels inside a rectangle of the sheet.
int Ink(const QImage& image, const RectMm& r, int dpi) {
    // The scan starts one pixel inside the left and top edges and stops before the right and
    // bottom ones, so a line drawn exactly on the rectangle's border is not taken for ink. A
    // rectangle less than two pixels wide or high gives 0.
    int dark = 0;
    for (int y = Px(r.y, dpi) + 1; y < Px(r.bottom(), dpi); ++y) {
        for (int x = Px(r.x, dpi) + 1; x < Px(r.right(), dpi); ++x) {
            dark += Dark(image.pixel(x, y)) ? 1 : 0;
        }
    }
    return dark;
}

// The lookahead keeps the page tree's /Pages node out of the count, as well as longer names that
// begin with Page. Latin-1 maps each byte to one character, so the binary streams in the PDF
// cannot upset the conversion.
int PageObjects(const QByteArray& pdf) {
    return static_cast<int>(
        QString::fromLatin1(pdf).count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?![s\\w])"))));
}

// With Auto the layout picks the orientation itself. Tests that depend on a certain number of
// sheets at 8 mm name Portrait, since Auto puts the same chart on two landscape A4 sheets instead
// of four.
ChartSheetOptions At(double pitch, SheetOrientation orientation = SheetOrientation::Auto) {
    ChartSheetOptions options;
    options.pitchMm = pitch;
    options.orientation = orientation;
    return options;
}
} // namespace

// Qt Test runs the private slots as test functions, except init(), which it calls before each of
// them, and the slots ending in _data, which fill the table for the function of the same name.
class ChartRenderTest : public QObject {
    Q_OBJECT
private slots:
    // Runs again for each row of a data table too, so rows may reuse a file name. Assigning the
    // new folder destroys the old one and its files. If the check fails here, Qt Test skips the
    // test function that would have followed.
    void init() {
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dir_->isValid());
    }

    // Sheet 2 of an 8 mm chart on A4: rows 17-32 at true scale, ruled and numbered.
    void aSheetShowsItsCellsAtThePitchWithRulersAndGrid() {
        const PaletteTable palettes = BuiltInPalettes();
        const ColourGrid design = Woven();
        // The 5 is the palette number, used again below to look up the expected colours. Colour 15
        // is switched off, so its cells must come out as bare paper.
        const ChartDocument document = MakeChartDocument(design, 5, palettes, false, true, AllBut(15));
        const ChartSheets sheets = SheetsFor(document, A4Page(), At(8.0));
        QCOMPARE(sheets.Count(), 2);
        const int dpi = 200;
        // Sheets are indexed from 0, so index 1 is the second sheet.
        const QImage image = RenderChartSheet(document, sheets, 1, dpi);
        QCOMPARE(image.size(), QSize(2339, 1654)); // A4 landscape at 200 dpi
        QCOMPARE(image.dotsPerMeterX(), 7874);
        const ChartSheet& sheet = sheets.sheets[1];
        QCOMPARE(sheet.cells, (CellRange{17, 32, 1, 32}));

        for (int r = sheet.cells.firstRow; r <= sheet.cells.lastRow; ++r) {
            for (int c = 1; c <= kGridSide; ++c) {
                // Near a corner of the cell, clear of its number and of the grid.
                const RectMm cell = sheet.Cell(r, c);
                // The design holds colour numbers, not colours. The number has to go through
                // palette 5 to give the pixel value, and the switched-off 15 is replaced by white
                // before that lookup.
                const int colour = design(r, c);
                const QRgb expected = colour == 15 ? qRgb(255, 255, 255) : ToQRgb(palettes(colour, 5));
                const QRgb seen = image.pixel(DevicePoint(cell.x + 1.0, cell.y + 1.0, dpi));
                QVERIFY2(seen == expected, qPrintable(QStringLiteral("cell (%1, %2): %3 not %4")
                                                          .arg(r)
                                                          .arg(c)
                                                          .arg(seen, 0, 16)
                                                          .arg(expected, 0, 16)));
            }
        }
        // The grid: a line at every cell boundary along row 20, 8 mm apart, grey and every fifth
        // black and wider (and the centre bar red over line 16).
        const int y = Px(sheet.Cell(20, 1).y + 1.0, dpi);
        // The match is exact, so a blended edge pixel would not count as part of a line. Red is
        // included because the centre bar covers the line at the middle of the chart.
        const auto rule = [&](int x) {
            const QRgb p = image.pixel(x, y);
            return p == qRgb(0, 0, 0) || p == qRgb(128, 128, 128) || p == qRgb(255, 0, 0);
        };
        QList<int> lines;
        QList<int> widths;
        // The scan begins and ends 1 mm outside the grid so that the outer lines are seen at their
        // full width. A line is entered only where the pixel before it is not a line pixel, which
        // keeps a wide line from being counted once per pixel.
        for (int x = Px(sheet.grid.x - 1, dpi); x <= Px(sheet.grid.right() + 1, dpi); ++x) {
            if (rule(x) && !rule(x - 1)) {
                int w = 0;
                while (rule(x + w)) {
                    ++w;
                }
                lines << x;
                widths << w;
            }
        }
        // 32 cells have 33 boundaries, both outer edges included.
        QCOMPARE(lines.size(), 33);
        for (int k = 1; k < lines.size(); ++k) {
            const double pitchPx = 8.0 * dpi / 25.4;
            QVERIFY2(std::abs((lines[k] - lines[0]) - k * pitchPx) <= 1.5,
                     qPrintable(QStringLiteral("line %1 at %2").arg(k).arg(lines[k] - lines[0])));
            if (k == 16) {
                continue; // the centre bar lies over it
            }
            const bool heavy = k % 5 == 0 || k == 32;
            QVERIFY2((widths[k] > widths[1]) == heavy,
                     qPrintable(QStringLiteral("line %1 is %2 px").arg(k).arg(widths[k])));
            QCOMPARE(image.pixel(lines[k], y), heavy ? qRgb(0, 0, 0) : qRgb(128, 128, 128));
        }
        // Every row and column number is printed, and nothing between them.
        for (const RulerMark& mark : sheet.rowNumbers) {
            QVERIFY2(Ink(image, mark.at, dpi) > 0, qPrintable(QString::number(mark.number)));
        }
        // 64 marks for 32 columns, because each number stands on both sides of the grid.
        QCOMPARE(sheet.columnNumbers.size(), qsizetype(64));
        for (const RulerMark& mark : sheet.columnNumbers) {
            QVERIFY2(Ink(image, mark.at, dpi) > 0, qPrintable(QString::number(mark.number)));
        }
        // Below the last numbers and arrows, with the key on the first sheet, the sheet is blank.
        QCOMPARE(Ink(image, {sheet.grid.x, sheet.grid.bottom() + 8.5, sheet.grid.width, 20}, dpi), 0);
        // Numbers on dark cells are white, on light cells black.
        for (const int index : {0, 1, 2, 3, 4, 5, 6, 7}) {
            const int c = index + 1;
            const RectMm cell = sheet.Cell(17, c);
            const Color background = palettes(design(17, c), 5);
            // LegibleInk is asked with the cell's own colour, so the test follows the choice of
            // ink and checks that the painter used it.
            const bool white = LegibleInk(background) == kWhite;
            int inkLike = 0;
            // Leaving out 1.5 mm on each side keeps the grid lines out of the count and leaves the
            // middle 5 mm of the 8 mm cell, about 39 pixels each way.
            for (int py = Px(cell.y + 1.5, dpi); py < Px(cell.bottom() - 1.5, dpi); ++py) {
                for (int px = Px(cell.x + 1.5, dpi); px < Px(cell.right() - 1.5, dpi); ++px) {
                    const QRgb p = image.pixel(px, py);
                    // Only nearly pure white or black counts, so the smoothed edges of a digit do
                    // not, nor does a background that is merely light or dark.
                    inkLike += (white ? qGray(p) > 245 : qGray(p) < 10) ? 1 : 0;
                }
            }
            // Cells of colour 15 are passed over, since that colour is switched off and the
            // palette colour looked up above is not what lies behind them.
            QVERIFY2(design(17, c) == 15 || inkLike > 20,
                     qPrintable(QStringLiteral("column %1: %2 pixels of ink").arg(c).arg(inkLike)));
        }
        // The centre bar runs along this sheet's top edge.
        QCOMPARE(image.pixel(DevicePoint(sheet.Cell(17, 3).x + 4, sheet.grid.y, dpi)), qRgb(255, 0, 0));
    }

    // On a chart of 2 x 2 sheets, sheets side by side share their rows and sheets one above the
    // other their columns: each sheet's numbers are painted exactly as those of the sheets it shares
    // them with, on both sides of the grid, and not blank.
    void sheetsThatShareRowsOrColumnsShareTheirNumbers() {
        const int dpi = 150;
        const ChartDocument document =
            MakeChartDocument(Woven(), 8, BuiltInPalettes(), false, true, AllBut(0));
        // 32 columns of 8 mm need 256 mm, more than the 210 mm width of portrait A4, so the chart
        // splits across as well as down.
        const ChartSheets sheets = SheetsFor(document, A4Page(), At(8.0, SheetOrientation::Portrait));
        QCOMPARE(sheets.Count(), 4);
        QList<QImage> images;
        for (int i = 0; i < sheets.Count(); ++i) {
            images << RenderChartSheet(document, sheets, i, dpi);
        }
        // The band of numbers on one side of the grid, kept half a millimetre clear of the grid's
        // lines and of the arrows' tips.
        const auto numbers = [&](int index, bool rows, bool before) {
            const ChartSheet& sheet = sheets.sheets[static_cast<std::size_t>(index)];
            const RectMm& g = sheet.grid;
            // The first mark stands before the grid and the second after it. Only its position
            // across the band is used; the length of the band comes from the grid.
            const RulerMark& mark = (rows ? sheet.rowNumbers : sheet.columnNumbers)[before ? 0 : 1];
            const double clear = 0.5;
            const RectMm band = rows ? RectMm{mark.at.x + clear, g.y, mark.at.width - 2 * clear, g.height}
                                     : RectMm{g.x, mark.at.y + clear, g.width, mark.at.height - 2 * clear};
            // A QRect made from two points includes both corners, so the copied picture is one
            // pixel wider and higher than the difference of the points. It is the same for both
            // sheets of a pair, as long as their bands start at the same place on the paper.
            const QImage out = images[index].copy(
                QRect(DevicePoint(band.x, band.y, dpi), DevicePoint(band.right(), band.bottom(), dpi)));
            return std::make_pair(out, Ink(images[index], band, dpi));
        };
        struct Pair {
            int first, second;
            bool rows;
        };
        // Sheets run left to right and then down: 0 and 1 are the upper pair, 2 and 3 the lower.
        // Neighbours in a row share row numbers, and sheets two apart share column numbers.
        for (const Pair& pair : {Pair{0, 1, true}, Pair{2, 3, true}, Pair{0, 2, false}, Pair{1, 3, false}}) {
            for (const bool before : {true, false}) {
                const auto [expected, ink] = numbers(pair.first, pair.rows, before);
                const auto [seen, seenInk] = numbers(pair.second, pair.rows, before);
                const QString what = QStringLiteral("the %1 numbers %2 the grid on sheets %3 and %4")
                                         .arg(pair.rows ? QStringLiteral("row") : QStringLiteral("column"))
                                         .arg(before ? QStringLiteral("before") : QStringLiteral("after"))
                                         .arg(pair.first + 1)
                                         .arg(pair.second + 1);
                // Checked before the comparison, because two blank bands would be equal.
                QVERIFY2(ink > 0 && seenInk > 0, qPrintable(what + QStringLiteral(" are blank")));
                QVERIFY2(seen == expected, qPrintable(what + QStringLiteral(" differ")));
            }
        }
    }

    // Also settles the file names: a chart of one sheet keeps the name it was given, while a chart
    // of several gets -1, -2 and so on before the extension and leaves the plain name unused.
    void pngFilesAreOnePerSheetAndPaintedInBandsAsAWhole() {
        const PaletteTable palettes = BuiltInPalettes();
        const ChartDocument document = MakeChartDocument(Woven(), 2, palettes, true, true, AllBut(4));
        const QString one = dir_->filePath(QStringLiteral("one.png"));
        // At 5 mm the 32 columns take 160 mm and fit across one portrait sheet.
        const ChartOutput single = ExportChartPng(document, one, A4Page(), At(5.0), 300);
        QCOMPARE(single.error, QString());
        QCOMPARE(single.files, QStringList{one});
        // At 300 dpi a sheet is painted in two bands; the file matches the sheet painted at once.
        const QImage written(one);
        const QImage whole = RenderChartSheet(document, SheetsFor(document, A4Page(), At(5.0)), 0, 300);
        // 210 x 297 mm at 300 dpi is 2480.3 x 3507.9 pixels, rounded to the nearest whole pixel.
        QCOMPARE(written.size(), QSize(2480, 3508));
        QCOMPARE(written.dotsPerMeterX(), 11811);
        // The PNG reader chooses its own pixel format. Converting first makes this a comparison of
        // pixels rather than of storage formats.
        QVERIFY(written.convertToFormat(QImage::Format_RGB32) == whole);

        const QString path = dir_->filePath(QStringLiteral("chart.png"));
        const ChartOutput many =
            ExportChartPng(document, path, A4Page(), At(8.0, SheetOrientation::Portrait), 72);
        QCOMPARE(many.error, QString());
        QCOMPARE(many.sheets, 4);
        QStringList expected;
        for (int i = 1; i <= 4; ++i) {
            expected << dir_->filePath(QStringLiteral("chart-%1.png").arg(i));
            // At 72 dpi a pixel is one point, so A4 comes to 595 x 842.
            QCOMPARE(QImage(expected.last()).size(), QSize(595, 842));
        }
        QCOMPARE(many.files, expected);
        QVERIFY(!QFile::exists(path));
    }

    // Bands a few rows high put seams across the cells, the grid, the numbers and the key, at odd
    // rows: on either sheet the banded file matches the sheet painted at once, pixel for pixel.
    void bandSeamsAcrossTheGridLeaveNoTrace_data() {
        QTest::addColumn<int>("sheet");
        QTest::addColumn<int>("bandRows");
        // The sheet is 827 rows high at 100 dpi. Bands of 97 rows make nine, the last with 51
        // rows, and bands of 250 make four, the last with 77, so a short final band is covered in
        // each case.
        QTest::newRow("sheet 1, 97 rows a band") << 0 << 97;
        QTest::newRow("sheet 2, 97 rows a band") << 1 << 97;
        QTest::newRow("sheet 2, 250 rows a band") << 1 << 250;
    }
    void bandSeamsAcrossTheGridLeaveNoTrace() {
        QFETCH(int, sheet);
        QFETCH(int, bandRows);
        const int dpi = 100;
        const ChartDocument document =
            MakeChartDocument(Woven(), 6, BuiltInPalettes(), false, true, AllBut(2));
        const ChartSheets sheets = SheetsFor(document, A4Page(), At(8.0));
        QCOMPARE(sheets.Count(), 2);
        const QImage whole = RenderChartSheet(document, sheets, sheet, dpi);
        const QString path = dir_->filePath(QStringLiteral("banded.png"));
        const QString error = WriteBandedPng(
            path, whole.size(), dpi,
            [&](QPainter& painter) { PaintChartSheet(painter, document, sheets, sheet, dpi / 25.4); }, {},
            bandRows);
        QCOMPARE(error, QString());
        // The rows below are read as QRgb values, which needs a 32-bit format. The size check that
        // follows has to come before the loop, as each comparison reads whole.width() pixels from
        // both images.
        const QImage banded = QImage(path).convertToFormat(QImage::Format_RGB32);
        QCOMPARE(banded.size(), whole.size());
        for (int y = 0; y < whole.height(); ++y) {
            const auto* seen = reinterpret_cast<const QRgb*>(banded.constScanLine(y));
            const auto* expected = reinterpret_cast<const QRgb*>(whole.constScanLine(y));
            // Comparing row by row lets the message point at the seam: with 97 rows a band, a
            // fault in row 97 is reported as row 0 of band 2.
            QVERIFY2(std::equal(expected, expected + whole.width(), seen),
                     qPrintable(QStringLiteral("row %1 (row %2 of band %3) differs")
                                    .arg(y)
                                    .arg(y % bandRows)
                                    .arg(y / bandRows + 1)));
        }
    }

    void pdfIsOnePagePerSheet_data() {
        QTest::addColumn<double>("pitch");
        // The orientation travels through the table as an int and is cast back to the enum in the
        // test.
        QTest::addColumn<int>("orientation");
        QTest::addColumn<int>("pages");
        QTest::addColumn<QString>("mediaBox");
        QTest::newRow("5 mm") << 5.0 << int(SheetOrientation::Auto) << 1 << "595 842";
        QTest::newRow("8 mm") << 8.0 << int(SheetOrientation::Auto) << 2 << "842 595";
        QTest::newRow("8 mm portrait") << 8.0 << int(SheetOrientation::Portrait) << 4 << "595 842";
        QTest::newRow("20 mm landscape") << 20.0 << int(SheetOrientation::Landscape) << 13 << "842 595";
    }
    void pdfIsOnePagePerSheet() {
        QFETCH(double, pitch);
        QFETCH(int, orientation);
        QFETCH(int, pages);
        QFETCH(QString, mediaBox);
        const ChartDocument document =
            MakeChartDocument(Woven(), 9, BuiltInPalettes(), false, true, AllBut(3));
        const QString path = dir_->filePath(QStringLiteral("chart.pdf"));
        const ChartOutput output =
            ExportChartPdf(document, path, A4Page(), At(pitch, static_cast<SheetOrientation>(orientation)));
        QCOMPARE(output.error, QString());
        QCOMPARE(output.sheets, pages);
        const QByteArray pdf = ReadAll(path);
        QVERIFY(pdf.startsWith("%PDF-"));
        // Counts the pages in the file itself, so the sheet number reported by the export is not
        // taken on its word.
        QCOMPARE(PageObjects(pdf), pages);
        QVERIFY(pdf.contains("/FontFile")); // numbers are text, not pictures of text
        // The cells must be drawn as shapes; a sheet rendered to a picture and placed on the page
        // would appear here.
        QVERIFY(!pdf.contains("/Subtype /Image"));
        const QStringList box = mediaBox.split(' ');
        // The page size is in points, and the optional groups accept whole numbers written with or
        // without trailing zeros, such as 595 or 595.000.
        QVERIFY(QString::fromLatin1(pdf).contains(QRegularExpression(
            QStringLiteral("/MediaBox \\[0 0 %1(\\.0*)? %2(\\.0*)?\\]").arg(box[0], box[1]))));
    }

    // The check ruler's bar measures 50 mm on the paper, at any resolution.
    void theCheckRulerMeasuresFiftyMillimetres_data() {
        QTest::addColumn<int>("dpi");
        QTest::addColumn<int>("sheet");
        QTest::newRow("300 dpi, sheet 1") << 300 << 0;
        QTest::newRow("300 dpi, sheet 2") << 300 << 1;
        QTest::newRow("600 dpi") << 600 << 0;
        QTest::newRow("72 dpi") << 72 << 1;
    }
    void theCheckRulerMeasuresFiftyMillimetres() {
        QFETCH(int, dpi);
        QFETCH(int, sheet);
        const ChartDocument document =
            MakeChartDocument(Woven(), 3, BuiltInPalettes(), false, true, AllBut(0));
        const ChartSheets sheets = SheetsFor(document, A4Page(), At(8.0));
        const QImage image = RenderChartSheet(document, sheets, sheet, dpi);
        const CheckRuler& ruler = sheets.sheets[static_cast<std::size_t>(sheet)].checkRuler;
        // A pixel row through the middle of the bar's height, so the measurement does not touch
        // its upper or lower edge.
        const int y = static_cast<int>((ruler.bar.y + ruler.bar.height / 2) * dpi / 25.4);
        int first = -1;
        int last = -1;
        for (int x = 0; x < image.width(); ++x) {
            // The search reaches 1 mm past either end: far enough to catch a bar that is too long,
            // while other dark marks on the same row stay out.
            if (Dark(image.pixel(x, y)) && x >= Px(ruler.bar.x - 1, dpi) &&
                x <= Px(ruler.bar.right() + 1, dpi)) {
                first = first < 0 ? x : first;
                last = x;
            }
        }
        // Both end pixels belong to the bar, hence the added one. If no dark pixel is found, first
        // and last stay at -1, the result is a single pixel's width and the check below fails.
        const double measured = (last - first + 1) * 25.4 / dpi;
        // Allows two pixels for rounding at the ends plus a quarter of a millimetre: about 0.42 mm
        // at 300 dpi and 0.96 mm at 72 dpi.
        QVERIFY2(std::abs(measured - 50.0) <= 2 * 25.4 / dpi + 0.25,
                 qPrintable(QStringLiteral("the bar measures %1 mm").arg(measured)));
    }

    // The page range of the print dialog counts sheets; a range past the last sheet ends at it.
    void printingHonoursThePageRange_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<int>("printed"); // 0: refused
        QTest::newRow("sheet 3 alone") << 3 << 3 << 1;
        QTest::newRow("sheets 2 to 3") << 2 << 3 << 2;
        // The chart takes four Letter sheets, so a range of 3 to 9 prints sheets 3 and 4.
        QTest::newRow("past the end") << 3 << 9 << 2;
        QTest::newRow("all past the end") << 5 << 6 << 0;
    }
    void printingHonoursThePageRange() {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(int, printed);
        const ChartDocument document =
            MakeChartDocument(Woven(), 1, BuiltInPalettes(), true, true, AllBut(0));
        const QString path = dir_->filePath(QStringLiteral("range.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        // PDF output lets QPrinter run without a real printer and leaves a file whose pages can be
        // counted.
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        printer.setPageSize(QPageSize(QPageSize::Letter));
        printer.setPrintRange(QPrinter::PageRange);
        printer.setFromTo(from, to);
        const ChartOutput output = PrintChart(printer, document, At(8.0));
        if (printed == 0) {
            // The refusal has to say how many sheets there are, and no empty file may be left at
            // the output path.
            QVERIFY2(output.error.contains(QStringLiteral("4 sheets")), qPrintable(output.error));
            QVERIFY(!QFile::exists(path));
            return;
        }
        QCOMPARE(output.error, QString());
        QCOMPARE(output.sheets, printed);
        QCOMPARE(PageObjects(ReadAll(path)), printed);
    }

    // With no range set on the printer, all four sheets come out. The paper is the printer's
    // Letter, not A4: 8.5 x 11 inches is 612 x 792 points.
    void printingPrintsEverySheetOnThePrintersPaper() {
        const ChartDocument document =
            MakeChartDocument(Woven(), 1, BuiltInPalettes(), true, true, AllBut(0));
        const QString path = dir_->filePath(QStringLiteral("printed.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        printer.setPageSize(QPageSize(QPageSize::Letter));
        QCOMPARE(PrinterPage(printer).name, std::string("Letter"));
        const ChartOutput output = PrintChart(printer, document, At(8.0));
        QCOMPARE(output.error, QString());
        QCOMPARE(output.sheets, 4);
        const QByteArray pdf = ReadAll(path);
        QCOMPARE(PageObjects(pdf), 4);
        QVERIFY(QString::fromLatin1(pdf).contains(
            QRegularExpression(QStringLiteral("/MediaBox \\[0 0 612(\\.0*)? 792(\\.0*)?\\]"))));
    }

    void failedExportsNameTheFileAndLeaveNoneBehind() {
        const ChartDocument document =
            MakeChartDocument(Woven(), 3, BuiltInPalettes(), false, true, AllBut(0));
        const QString missing = dir_->filePath(QStringLiteral("no-such-folder/chart.pdf"));
        // Both exports run while the list is built, before the first check in the loop body.
        for (const ChartOutput& output : {ExportChartPdf(document, missing, A4Page(), At(5.0)),
                                          ExportChartPng(document, missing, A4Page(), At(5.0), 300)}) {
            QVERIFY2(output.error.contains(missing), qPrintable(output.error));
            QVERIFY(output.files.isEmpty());
        }
        // The export must not create the folder it was asked to write into.
        QVERIFY(!QFileInfo::exists(dir_->filePath(QStringLiteral("no-such-folder"))));

        // A refused export leaves an earlier file as it was.
        const QString earlier = dir_->filePath(QStringLiteral("earlier.png"));
        QFile file(earlier);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("earlier");
        file.close();
        // 5000 dpi is refused with a message about the resolution, before the existing file is
        // touched.
        QVERIFY(
            ExportChartPng(document, earlier, A4Page(), At(5.0), 5000).error.contains(QStringLiteral("dpi")));
        QCOMPARE(ReadAll(earlier), QByteArray("earlier"));
        // A disk that fills part way through: the message names the file, the earlier one stays.
        {
            // RLIMIT_FSIZE stops a file from growing past 20000 bytes, so both exports must come
            // out larger than that for the failure to happen. The inner braces limit the life of
            // the object to these two exports.
            const fixtures::ResourceLimit limit(RLIMIT_FSIZE, 20000);
            for (const ChartOutput& output : {ExportChartPng(document, earlier, A4Page(), At(5.0), 300),
                                              ExportChartPdf(document, earlier, A4Page(), At(2.6))}) {
                QVERIFY2(output.error.contains(earlier), qPrintable(output.error));
                QVERIFY(output.files.isEmpty());
            }
        }
        QCOMPARE(ReadAll(earlier), QByteArray("earlier"));
        // Hidden files are listed as well, so a temporary file left by any of the failed exports
        // would show up.
        QCOMPARE(QDir(dir_->path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("earlier.png")});
    }

    // Sheets drawn side by side give the very files drawn one after another, every sheet of them.
    void sheetsDrawnAtOnceAreTheSheetsDrawnOneByOne_data() {
        QTest::addColumn<int>("jobs");
        QTest::addColumn<int>("dpi");
        QTest::newRow("two at once, 72 dpi") << 2 << 72;
        QTest::newRow("five at once, 100 dpi") << 5 << 100;
        // A job count of 0 asks for one job per core.
        QTest::newRow("one for each core, 150 dpi") << 0 << 150;
    }
    void sheetsDrawnAtOnceAreTheSheetsDrawnOneByOne() {
        QFETCH(int, jobs);
        QFETCH(int, dpi);
        const ChartDocument document =
            MakeChartDocument(Woven(), 4, BuiltInPalettes(), false, true, AllBut(3));
        const ChartSheetOptions options = At(16.0, SheetOrientation::Portrait);
        const int count = SheetsFor(document, A4Page(), options).Count();
        // Nine sheets are more than the five jobs asked for above, so some job has to draw a
        // second sheet.
        QVERIFY2(count >= 9, qPrintable(QString::number(count)));
        // Separate folders let both sets use the same file names. They are made here because the
        // export does not create missing folders.
        QVERIFY(QDir(dir_->path()).mkdir(QStringLiteral("serial")));
        QVERIFY(QDir(dir_->path()).mkdir(QStringLiteral("parallel")));
        const ChartOutput serial = ExportChartPng(document, dir_->filePath(QStringLiteral("serial/c.png")),
                                                  A4Page(), options, dpi, nullptr, 1);
        const ChartOutput parallel =
            ExportChartPng(document, dir_->filePath(QStringLiteral("parallel/c.png")), A4Page(), options, dpi,
                           nullptr, jobs);
        QCOMPARE(serial.error, QString());
        QCOMPARE(parallel.error, QString());
        QCOMPARE(parallel.sheets, count);
        QCOMPARE(parallel.files.size(), count);
        QCOMPARE(serial.files.size(), count);
        for (int i = 0; i < count; ++i) {
            // The list of files must be in sheet order, whichever sheet was finished first.
            QCOMPARE(QFileInfo(parallel.files[i]).fileName(), QStringLiteral("c-%1.png").arg(i + 1));
            const QByteArray expected = ReadAll(serial.files[i]);
            // Guards the comparison below: two files that could not be read would both be empty
            // and so equal.
            QVERIFY(expected.startsWith("\x89PNG"));
            // Bytes are compared, not pixels, so compression and header data must not vary with
            // the number of jobs either.
            QVERIFY2(ReadAll(parallel.files[i]) == expected,
                     qPrintable(QStringLiteral("sheet %1").arg(i + 1)));
        }
    }

    // The sheets of a PNG chart land as a set: a sheet that cannot be written leaves every file of the
    // earlier set as it was, those before it included, and no new file behind; drawn side by side,
    // the message is still the first failing sheet's.
    void aSheetThatCannotBeWrittenKeepsTheEarlierSet_data() {
        QTest::addColumn<int>("jobs");
        QTest::addColumn<QList<int>>("folders");
        QTest::newRow("one at a time") << 1 << QList<int>{3};
        QTest::newRow("four at once") << 4 << QList<int>{3};
        // With two sheets refused at once, sheet 4 may fail before sheet 3; the message must name
        // sheet 3 all the same.
        QTest::newRow("four at once, sheets 3 and 4 refused") << 4 << QList<int>{3, 4};
        QTest::newRow("three at once, sheets 3 and 4 refused") << 3 << QList<int>{3, 4};
    }
    void aSheetThatCannotBeWrittenKeepsTheEarlierSet() {
        QFETCH(int, jobs);
        QFETCH(QList<int>, folders);
        const ChartDocument document =
            MakeChartDocument(Woven(), 3, BuiltInPalettes(), false, true, AllBut(0));
        const QString chart = dir_->filePath(QStringLiteral("set.png"));
        const ChartSheetOptions options = At(8.0, SheetOrientation::Portrait);
        QCOMPARE(SheetsFor(document, A4Page(), options).Count(), 4);
        QStringList entries;
        for (int sheet = 1; sheet <= 4; ++sheet) {
            const QString file = dir_->filePath(QStringLiteral("set-%1.png").arg(sheet));
            entries << QFileInfo(file).fileName();
            if (folders.contains(sheet)) {
                // A folder cannot be replaced by a file, so this sheet fails however its data is
                // written, while the sheets around it could succeed.
                QVERIFY(QDir().mkdir(file)); // a folder in this sheet's place
                continue;
            }
            QFile earlier(file);
            QVERIFY(earlier.open(QIODevice::WriteOnly));
            // The file is closed when earlier goes out of scope at the end of each pass, so the
            // text is on disk before the export starts.
            earlier.write("earlier");
        }
        const ChartOutput output = ExportChartPng(document, chart, A4Page(), options, 40, nullptr, jobs);
        QVERIFY2(output.error.contains(dir_->filePath(QStringLiteral("set-3.png"))),
                 qPrintable(output.error));
        QVERIFY(output.files.isEmpty());
        // Sheet 3 is a folder in each row of the table and is left out; sheet 4 is skipped where
        // it is one too.
        for (int sheet : {1, 2, 4}) {
            if (!folders.contains(sheet)) {
                QCOMPARE(ReadAll(dir_->filePath(QStringLiteral("set-%1.png").arg(sheet))),
                         QByteArray("earlier"));
            }
        }
        // Folders are listed along with files, so the result is the same four names as before.
        // They were collected in the name order that entryList returns by default.
        QCOMPARE(QDir(dir_->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 entries);

        // With the folders gone, the whole set is replaced at once.
        for (int sheet : folders) {
            // rmdir removes only an empty folder, so this also shows that the failed export put
            // nothing inside.
            QVERIFY(QDir().rmdir(dir_->filePath(QStringLiteral("set-%1.png").arg(sheet))));
        }
        const ChartOutput written = ExportChartPng(document, chart, A4Page(), options, 40, nullptr, jobs);
        QCOMPARE(written.error, QString());
        QCOMPARE(written.files.size(), 4);
        for (const QString& file : written.files) {
            // The old content was plain text, which does not load as an image. A file that loads
            // has therefore been replaced.
            QVERIFY2(!QImage(file).isNull(), qPrintable(file));
        }
    }

    // An export through a link to an earlier chart keeps the link and replaces the chart it leads to.
    void exportsThroughALinkKeepTheLink_data() {
        QTest::addColumn<bool>("pdf");
        QTest::newRow("png") << false;
        QTest::newRow("pdf") << true;
    }
    void exportsThroughALinkKeepTheLink() {
        QFETCH(bool, pdf);
        const ChartDocument document =
            MakeChartDocument(Woven(), 3, BuiltInPalettes(), false, true, AllBut(0));
        const QString earlier =
            dir_->filePath(pdf ? QStringLiteral("earlier.pdf") : QStringLiteral("earlier.png"));
        QFile file(earlier);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("earlier");
        file.close();
        const QString link = dir_->filePath(pdf ? QStringLiteral("link.pdf") : QStringLiteral("link.png"));
        // The link holds the bare file name, which is resolved from the link's own folder, not
        // from the working directory of the test.
        QVERIFY(QFile::link(QFileInfo(earlier).fileName(), link));

        const ChartOutput output = pdf ? ExportChartPdf(document, link, A4Page(), At(5.0))
                                       : ExportChartPng(document, link, A4Page(), At(5.0), 100);
        QCOMPARE(output.error, QString());
        // The export reports the path it was given, not the file the link leads to.
        QCOMPARE(output.files, QStringList{link});
        QVERIFY(QFileInfo(link).isSymLink());
        // Read through the target's own name, so a new file put in the link's place would not
        // pass.
        QVERIFY(ReadAll(earlier).startsWith(pdf ? "%PDF-" : "\x89PNG"));
        QStringList entries{QFileInfo(earlier).fileName(), QFileInfo(link).fileName()};
        entries.sort();
        // QDir::System brings in links whose target is missing, so a broken link left behind would
        // be listed too.
        QCOMPARE(QDir(dir_->path()).entryList(QDir::Files | QDir::Hidden | QDir::System), entries);
    }

private:
    // Owns the folder on disk: destroying the object deletes the folder with whatever the test
    // wrote there.
    std::unique_ptr<QTemporaryDir> dir_;
};

// Supplies main() with the application object that painting text relies on. The moc include after
// it is needed because a Q_OBJECT class is declared in this source file rather than in a header.
QTEST_MAIN(ChartRenderTest)
#include "chart_render_test.moc"
