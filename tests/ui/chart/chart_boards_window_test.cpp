/*
 * Follows peg boards and repeated columns from the options dialog and the remembered settings to
 * the drawn sheets and the exported files. The dialog tests read the sheet summary and Settings()
 * after each change. The drawing tests lay out a document with SheetsFor, render it and sample
 * pixels at places computed from the sheet's own cells, so they hold no fixed page coordinates.
 * The remembered settings are shared by all tests through ProgramSettings(), which is why init()
 * clears them.
 */
#include <QComboBox>
#include <QDialogButtonBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include "base/program_settings.hpp"
#include "base/qt_colour.hpp"
#include "chart/chart_boards.hpp"
#include "chart/chart_render.hpp"
#include "chart/chart_settings.hpp"
#include "chart/export_options_dialog.hpp"
#include "grid_fixtures.hpp"

using namespace quilvane;
using fixtures::AllOn;
using fixtures::BuiltInPalettes;
using fixtures::Woven;

namespace {
// Converts millimetres on the sheet to a pixel, at 25.4 mm to the inch, rounding down to the pixel
// that contains the point. For example, 10 mm at 150 dpi is 59.05 and gives pixel 59.
QPoint DevicePoint(double xMm, double yMm, int dpi) {
    return QPoint(static_cast<int>(std::floor(xMm * dpi / 25.4)),
                  static_cast<int>(std::floor(yMm * dpi / 25.4)));
}

// Portrait is fixed here because the expected splits into sheets depend on the page's width and
// height.
ChartSheetOptions Options(double pitch, BoardSize board, int overlap) {
    ChartSheetOptions options;
    options.pitchMm = pitch;
    options.orientation = SheetOrientation::Portrait;
    options.board = board;
    options.overlap = overlap;
    return options;
}

// Within two steps on each channel, for a wash blended at the device's own rounding.
bool Near(QRgb a, QRgb b) {
    return std::abs(qRed(a) - qRed(b)) <= 2 && std::abs(qGreen(a) - qGreen(b)) <= 2 &&
           std::abs(qBlue(a) - qBlue(b)) <= 2;
}

// The mask drops the alpha byte, which would otherwise lead the text. Leading zeros are not
// padded, so qRgb(0, 70, 170) reads as 46aa.
QString Hex(QRgb rgb) {
    return QString::number(rgb & 0xFFFFFF, 16);
}
} // namespace

class ChartBoardsWindowTest : public QObject {
    Q_OBJECT
private slots:
    // Runs before each test, so a board or overlap remembered by one test cannot become the
    // starting choice of the next.
    void init() { ProgramSettings().remove(QStringLiteral("chart")); }

    void theDialogOffersTheCommonBoardsAndSaysHowManyTheChartTakes() {
        ChartOptionsRequest request;
        // At 5 mm the 32 columns take 160 mm, which still fits the width of one sheet.
        request.last.pitchMm = 5.0;
        request.counts = CountColours(Woven(), AllOn());
        ExportOptionsDialog dialog(request);
        dialog.show();
        QComboBox* boards = dialog.cboBoards();
        QCOMPARE(boards->count(), 3);
        QCOMPARE(boards->itemText(0), QStringLiteral("None"));
        QCOMPARE(boards->itemText(1), QStringLiteral("29 x 29 pegs"));
        QCOMPARE(boards->itemText(2), QStringLiteral("14 x 14 pegs"));
        QCOMPARE(boards->currentText(), QStringLiteral("None"));
        QCOMPARE(dialog.cboOverlap()->currentData().toInt(), 0);
        QCOMPARE(dialog.lblSheets()->text(), QStringLiteral("fits on one sheet"));
        QCOMPARE(dialog.Settings()->board, BoardSize{});

        // The 32 x 32 design is cut after peg 29 both ways, leaving 3. The letter counts boards
        // downwards and the number across, so A2 is 3 wide and 29 high, while B1 is 29 wide and 3
        // high.
        boards->setCurrentIndex(1);
        QCOMPARE(dialog.lblSheets()->text(),
                 QStringLiteral("fits on one sheet; 4 boards: A1 29 x 29, A2 3 x 29, B1 29 x 3, B2 3 x 3"));
        QCOMPARE(dialog.Settings()->board, (BoardSize{29, 29}));

        // A size of one's own, typed; one that is none is refused with the reason.
        QPushButton* ok = dialog.Buttons()->button(QDialogButtonBox::Ok);
        QLineEdit* typed = boards->lineEdit();
        // Selecting the text first makes the typed keys replace it rather than add to it.
        typed->selectAll();
        QTest::keyClicks(typed, QStringLiteral("7"));
        // An unreadable size must both disable OK and leave Settings() empty, so neither the
        // button nor a caller can take a half-typed board.
        QVERIFY(!ok->isEnabled());
        QVERIFY(!dialog.Settings());
        QCOMPARE(dialog.lblSheets()->text(), QString::fromStdString(ReadBoardSize("7").problem));
        typed->selectAll();
        // A 20 x 30 board cuts the 32 columns into 20 and 12 and the 32 rows into 30 and 2, which
        // again makes four boards.
        QTest::keyClicks(typed, QStringLiteral("20 x 30"));
        QVERIFY(ok->isEnabled());
        QCOMPARE(dialog.Settings()->board, (BoardSize{20, 30}));
        QVERIFY2(dialog.lblSheets()->text().contains(QStringLiteral("; 4 boards: A1 20 x 30, A2 12 x 30")),
                 qPrintable(dialog.lblSheets()->text()));
        // With the unit in any language, as the box shows a remembered size in the user's.
        typed->selectAll();
        QTest::keyClicks(typed, QStringLiteral("20 x 30 Stifte"));
        QCOMPARE(dialog.Settings()->board, (BoardSize{20, 30}));
        typed->selectAll();
        // A size without its second number counts as no size, just like a single number.
        QTest::keyClicks(typed, QStringLiteral("29 x"));
        QVERIFY(!dialog.Settings());

        // A larger pitch splits the sheets at the board edges; 15 colours and the boards' table take
        // a sheet of their own.
        dialog.cboPitch()->lineEdit()->selectAll();
        // At 5.8 mm the 32 columns need 185.6 mm, too wide for one sheet here, so the chart is cut
        // at the board edge after column 29 into two sheets side by side.
        QTest::keyClicks(dialog.cboPitch()->lineEdit(), QStringLiteral("5.8"));
        // Picking the item also replaces the unfinished text left in the box, which would
        // otherwise keep Settings() empty.
        boards->setCurrentIndex(1);
        dialog.cboOrientation()->setCurrentIndex(1); // portrait
        QCOMPARE(
            dialog.lblSheets()->text(),
            QStringLiteral(
                "3 sheets, 2 x 1 and one for the key; 4 boards: A1 29 x 29, A2 3 x 29, B1 29 x 3, B2 3 x 3"));
        dialog.cboOverlap()->setCurrentIndex(2);
        QCOMPARE(dialog.Settings()->overlap, 2);
    }

    // A remembered board that is not the first item, and an overlap, are the ones taken whichever
    // way the dialog is accepted, Enter on the untouched box included.
    void theRememberedBoardIsTheOneTaken_data() {
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("how"); // 0 Enter in the board box, 1 Enter on the dialog, 2 OK clicked
        // 14 x 14 is the last item in the list and 20 x 30 is not in it at all, so both a listed
        // and a typed size are covered. With three ways to accept, this makes six rows.
        for (const auto& [columns, rows] : {std::pair{14, 14}, std::pair{20, 30}}) {
            for (int how = 0; how < 3; ++how) {
                QTest::addRow("%d x %d, way %d", columns, rows, how) << columns << rows << how;
            }
        }
    }
    void theRememberedBoardIsTheOneTaken() {
        QFETCH(int, columns);
        QFETCH(int, rows);
        QFETCH(int, how);
        ChartExportSettings kept;
        kept.pitchMm = 8.0;
        kept.board = {columns, rows};
        kept.overlap = 2;
        // The values go through the stored settings and back rather than straight into the
        // request, so saving and reading are tested along with the dialog.
        RememberChartSettings(kept);
        ChartOptionsRequest request;
        request.last = RememberedChartSettings();
        QCOMPARE(request.last.board, (BoardSize{columns, rows}));
        QCOMPARE(request.last.overlap, 2);
        request.counts = CountColours(Woven(), AllOn());
        ExportOptionsDialog dialog(request);
        dialog.show();
        // Key presses need a window that is really shown, and one case depends on the focus being
        // in the board box.
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // Kept for comparison after accepting, because Enter in an editable box could make it
        // settle on another item.
        const QString shown = dialog.cboBoards()->currentText();
        QCOMPARE(shown, QString::fromStdString(BoardSizeText({columns, rows})));
        QCOMPARE(dialog.cboOverlap()->currentData().toInt(), 2);
        if (how == 0) {
            dialog.cboBoards()->setFocus();
            QTest::keyClick(dialog.cboBoards()->lineEdit(), Qt::Key_Return);
        } else if (how == 1) {
            QTest::keyClick(&dialog, Qt::Key_Return);
        } else {
            QTest::mouseClick(dialog.Buttons()->button(QDialogButtonBox::Ok), Qt::LeftButton);
        }
        // A dialog's result starts as Rejected, so this fails if the key or click did not close it
        // by accepting.
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.cboBoards()->currentText(), shown);
        QVERIFY(dialog.Settings().has_value());
        QCOMPARE(dialog.Settings()->board, (BoardSize{columns, rows}));
        QCOMPARE(dialog.Settings()->overlap, 2);
    }

    void rememberedBoardsThatAreNoneOfTheOptionsGiveNone() {
        QSettings& kept = ProgramSettings();
        // A lone number is not a board and 9 is not an overlap on offer. Each falls back to its
        // own default, no board and 0, instead of being carried into a layout.
        kept.setValue(QStringLiteral("chart/board"), QStringLiteral("3"));
        kept.setValue(QStringLiteral("chart/overlap"), 9);
        QCOMPARE(RememberedChartSettings().board, BoardSize{});
        QCOMPARE(RememberedChartSettings().overlap, 0);
        // The size may be stored without spaces, and a valid one is taken again even though the
        // bad overlap is still there.
        kept.setValue(QStringLiteral("chart/board"), QStringLiteral("29x14"));
        QCOMPARE(RememberedChartSettings().board, (BoardSize{29, 14}));
    }

    // Sheet 2 of an 8 mm chart with one repeated column: its first column is sheet 1's last, drawn
    // lighter, and the sheet's own cells as they are.
    void theRepeatedColumnIsDrawnLighter() {
        const PaletteTable palettes = BuiltInPalettes();
        const ColourGrid design = Woven();
        const ChartDocument document = MakeChartDocument(design, 5, palettes, false, true, AllOn());
        // No board is set, so the sheets are cut by the page's room alone and the overlap is the
        // only reason for a column to appear twice.
        const ChartSheets sheets = SheetsFor(document, A4Page(), Options(8.0, {}, 1));
        const int dpi = 150;
        const QImage first = RenderChartSheet(document, sheets, 0, dpi);
        const QImage second = RenderChartSheet(document, sheets, 1, dpi);
        const ChartSheet& one = sheets.sheets[0];
        const ChartSheet& two = sheets.sheets[1];
        // Sheet 1 ends with column 16. With one repeated column, sheet 2 starts at 16 again
        // instead of 17.
        QCOMPARE(two.cells.firstColumn, 16);
        for (int r = 1; r <= 16; ++r) {
            const QRgb colour = ToQRgb(palettes(design(r, 16), 5));
            // The wash moves each channel 150/255 of the way to white. A channel of 0 becomes 150,
            // one of 100 becomes 191, and 255 stays as it is.
            const QRgb washed = qRgb(qRed(colour) + (255 - qRed(colour)) * 150 / 255,
                                     qGreen(colour) + (255 - qGreen(colour)) * 150 / 255,
                                     qBlue(colour) + (255 - qBlue(colour)) * 150 / 255);
            const RectMm onFirst = one.Cell(r, 16);
            const RectMm onSecond = two.Cell(r, 16);
            // Sampling 1 mm inside the cell's corner, about 6 pixels at 150 dpi, keeps clear of
            // the lines drawn along its edges.
            const QRgb seenFirst = first.pixel(DevicePoint(onFirst.x + 1.0, onFirst.y + 1.0, dpi));
            const QRgb seenSecond = second.pixel(DevicePoint(onSecond.x + 1.0, onSecond.y + 1.0, dpi));
            // Sheet 1 must match the palette exactly, as nothing is blended over it; only the
            // repeated column is allowed a tolerance.
            QVERIFY2(seenFirst == colour,
                     qPrintable(QStringLiteral("row %1 on sheet 1: %2").arg(r).arg(Hex(seenFirst))));
            QVERIFY2(
                Near(seenSecond, washed),
                qPrintable(
                    QStringLiteral("row %1 on sheet 2: %2 not %3").arg(r).arg(Hex(seenSecond), Hex(washed))));
            // Column 17 is the first that sheet 2 does not share, so it must show its plain
            // colour, which proves that the wash stops after the repeated column.
            const RectMm own = two.Cell(r, 17);
            QCOMPARE(second.pixel(DevicePoint(own.x + 1.0, own.y + 1.0, dpi)),
                     ToQRgb(palettes(design(r, 17), 5)));
        }
    }

    // 5.8 mm with 14-peg boards: the seam between columns 14 and 15 inside sheet 1, and the edge
    // between 28 and 29 where sheet 2 starts, are drawn in the boards' blue, wider than the grid's
    // heavy lines.
    void boardEdgesAreDrawnHeavierThanTheGrid() {
        const ChartDocument document = MakeChartDocument(Woven(), 5, BuiltInPalettes(), false, true, AllOn());
        // Boards of 14 cut the 32 columns after 14 and 28. The first edge falls inside sheet 1 and
        // the second is where the page is split, so both kinds of edge can be measured.
        const ChartSheets sheets = SheetsFor(document, A4Page(), Options(5.8, {14, 14}, 0));
        QCOMPARE(sheets.Count(), 3); // the key with all 15 colours on a sheet of its own
        const int dpi = 300;
        const QRgb blue = qRgb(0, 70, 170);
        // Counts the pixels of exactly one colour along a short horizontal run across the column's
        // left edge, 1 mm below the top of row 3 so that no horizontal line is hit. Blended pixels
        // do not count.
        const auto widthAt = [&](const QImage& image, const ChartSheet& sheet, int column, QRgb colour) {
            const int y = DevicePoint(0, sheet.Cell(3, 1).y + 1.0, dpi).y();
            const int x0 = DevicePoint(sheet.Cell(3, column).x, 0, dpi).x();
            int width = 0;
            // At 300 dpi, 15 pixels are about 1.3 mm, while a 5.8 mm cell is about 68 pixels wide,
            // so the lines of neighbouring columns stay outside the run.
            for (int x = x0 - 15; x <= x0 + 15; ++x) {
                width += image.pixel(x, y) == colour ? 1 : 0;
            }
            return width;
        };
        const QImage first = RenderChartSheet(document, sheets, 0, dpi);
        const QImage second = RenderChartSheet(document, sheets, 1, dpi);
        const int seam = widthAt(first, sheets.sheets[0], 15, blue);
        const int heavyGrid = widthAt(first, sheets.sheets[0], 11, qRgb(0, 0, 0)); // the line after column 10
        // The second condition matters: if no heavy grid line were found, its width of 0 would let
        // any seam pass as wider.
        QVERIFY2(seam > heavyGrid && heavyGrid > 0,
                 qPrintable(QStringLiteral("%1 / %2").arg(seam).arg(heavyGrid)));
        // Here the edge is the sheet's own left border, which must be at least as wide as a seam
        // within a sheet.
        QVERIFY(widthAt(second, sheets.sheets[1], 29, blue) >= seam);
        // An ordinary heavy grid line must hold none of the boards' blue, or the seam could not be
        // told from the grid.
        QCOMPARE(widthAt(first, sheets.sheets[0], 11, blue), 0);
        // The key's sheet carries the table of cells per board.
        const QImage key = RenderChartSheet(document, sheets, 2, dpi);
        const BoardTable& table = sheets.sheets[2].boardTable;
        // Both directions are cut into 14, 14 and 4, which gives 3 x 3 = 9 boards. Index 8 is
        // therefore the last one, C3.
        QCOMPARE(table.rows.size(), std::size_t(9));
        int ink = 0;
        const RectMm& row = table.rows[8].total;
        for (int y = DevicePoint(0, row.y, dpi).y(); y < DevicePoint(0, row.bottom(), dpi).y(); ++y) {
            for (int x = DevicePoint(row.x, 0, dpi).x(); x < DevicePoint(row.right(), 0, dpi).x(); ++x) {
                // A pixel darker than grey 100 counts as ink. The test asks only that something is
                // printed in the cell, not which number.
                ink += qGray(key.pixel(x, y)) < 100 ? 1 : 0;
            }
        }
        QVERIFY2(ink > 0, "board C3's total is printed");
    }

    void pdfAndPngWithBoardsAndOverlapAreWritten() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const ChartDocument document = MakeChartDocument(Woven(), 5, BuiltInPalettes(), true, true, AllOn());
        const ChartOutput pdf = ExportChartPdf(document, dir.filePath(QStringLiteral("c.pdf")), A4Page(),
                                               Options(8.0, {29, 29}, 2));
        QCOMPARE(pdf.error, QString());
        // 72 dpi keeps the images small, since only the outcome and the number of files are
        // checked here.
        const ChartOutput png = ExportChartPng(document, dir.filePath(QStringLiteral("c.png")), A4Page(),
                                               Options(8.0, {29, 29}, 2), 72);
        QCOMPARE(png.error, QString());
        QCOMPARE(png.sheets, pdf.sheets);
        // PNG output makes one file per sheet, whereas the PDF holds all its sheets in one file,
        // so the PDF's sheet count is what the number of files must match.
        QCOMPARE(png.files.size(), qsizetype(pdf.sheets));
    }
};

QTEST_MAIN(ChartBoardsWindowTest)
#include "chart_boards_window_test.moc"
