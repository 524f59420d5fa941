#include <algorithm>
#include <array>
#include <bitset>
#include <cmath>
#include <limits>
#include <vector>

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

#include "base/qt_colour.hpp"
#include "chart/chart_marks.hpp"
#include "chart/chart_painter.hpp"
#include "chart/chart_render.hpp"
#include "chart/chart_rules.hpp"
#include "chart/chart_symbols.hpp"
#include "chart/png_bands.hpp"
#include "grid_fixtures.hpp"

using namespace quilvane;
using fixtures::AllOn;
using fixtures::BuiltInPalettes;
using fixtures::Woven;

namespace {
constexpr double kMmPerInch = 25.4;

// What a symbol looks like whatever its size and place: the box around its ink cut into 16 x 16
// parts, each inked or not.
constexpr int kShapeSide = 16;
using Shape = std::bitset<kShapeSide * kShapeSide>;

// Whether a pixel is nearer the ink than the ground (a halo, being the other of black and white,
// counts as ground).
bool Inked(QRgb pixel, QRgb ink, QRgb ground) {
    const auto distance = [](QRgb a, QRgb b) {
        return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
    };
    return distance(pixel, ink) < distance(pixel, ground);
}

// The shape of the ink inside `area`; empty when there is none.
Shape ShapeIn(const QImage& image, const QRect& area, QRgb ink, QRgb ground) {
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (Inked(image.pixel(x, y), ink, ground)) {
                box |= QRect(x, y, 1, 1);
            }
        }
    }
    Shape shape;
    if (box.isEmpty()) {
        return shape;
    }
    for (int j = 0; j < kShapeSide; ++j) {
        for (int i = 0; i < kShapeSide; ++i) {
            const int x0 = box.left() + i * box.width() / kShapeSide;
            const int x1 = std::max(x0 + 1, box.left() + (i + 1) * box.width() / kShapeSide);
            const int y0 = box.top() + j * box.height() / kShapeSide;
            const int y1 = std::max(y0 + 1, box.top() + (j + 1) * box.height() / kShapeSide);
            int inked = 0;
            for (int y = y0; y < y1; ++y) {
                for (int x = x0; x < x1; ++x) {
                    inked += Inked(image.pixel(x, y), ink, ground) ? 1 : 0;
                }
            }
            shape[static_cast<std::size_t>(j * kShapeSide + i)] = 2 * inked >= (x1 - x0) * (y1 - y0);
        }
    }
    return shape;
}

// A symbol drawn alone, black on white, `side` pixels across.
QImage DrawnAlone(ChartSymbol symbol, int side) {
    const int margin = 2;
    QImage image(side + 2 * margin, side + 2 * margin, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    SymbolPainter symbols(side, 0);
    symbols.Paint(painter, symbol, QPointF(image.width() / 2.0, image.height() / 2.0), Qt::black);
    return image;
}

Shape ShapeOf(ChartSymbol symbol, int side) {
    const QImage image = DrawnAlone(symbol, side);
    return ShapeIn(image, image.rect(), qRgb(0, 0, 0), qRgb(255, 255, 255));
}

std::vector<ChartSymbol> EverySymbol() {
    std::vector<ChartSymbol> all;
    for (int k = 0; k < kChartSymbolCount; ++k) {
        all.push_back(static_cast<ChartSymbol>(k));
    }
    return all;
}

// The symbol whose large drawing `shape` is nearest.
ChartSymbol Recognised(const Shape& shape) {
    static const std::vector<Shape> references = [] {
        std::vector<Shape> all;
        for (const ChartSymbol symbol : EverySymbol()) {
            all.push_back(ShapeOf(symbol, 96));
        }
        return all;
    }();
    ChartSymbol best = ChartSymbol::FilledCircle;
    std::size_t nearest = std::numeric_limits<std::size_t>::max();
    for (const ChartSymbol symbol : EverySymbol()) {
        const std::size_t distance = (references[static_cast<std::size_t>(symbol)] ^ shape).count();
        if (distance < nearest) {
            nearest = distance;
            best = symbol;
        }
    }
    return best;
}

QRect ToPixels(const RectMm& r, double scale) {
    const int left = static_cast<int>(std::lround(r.x * scale));
    const int top = static_cast<int>(std::lround(r.y * scale));
    return QRect(left, top, static_cast<int>(std::lround(r.right() * scale)) - left,
                 static_cast<int>(std::lround(r.bottom() * scale)) - top);
}

// The part of a cell a symbol alone lies in, clear of the grid's lines and the centre bars.
QRect SymbolArea(const QRect& cell) {
    const int inset = static_cast<int>(std::ceil(0.12 * cell.width()));
    return cell.adjusted(inset, inset, -inset, -inset);
}

ChartSheetOptions At(double pitch) {
    ChartSheetOptions options;
    options.pitchMm = pitch;
    return options;
}

QString Where(const char* chart, int sheet, int r, int c) {
    return QStringLiteral("%1 sheet %2, cell %3,%4").arg(QLatin1String(chart)).arg(sheet).arg(r).arg(c);
}
} // namespace

class ChartSymbolsTest : public QObject {
    Q_OBJECT
private slots:
    // Drawn small, as at 2.6 mm and 300 dpi, every symbol is still told from every other: none comes
    // near another's outline, and each is taken for itself.
    void fifteenShapesStayApartWhenSmall_data() {
        QTest::addColumn<int>("side");
        QTest::newRow("2.6 mm at 300 dpi alone") << 22;
        QTest::newRow("2.6 mm at 300 dpi beside a number") << 14;
        QTest::newRow("8 mm at 300 dpi") << 67;
    }
    void fifteenShapesStayApartWhenSmall() {
        QFETCH(int, side);
        std::vector<Shape> shapes;
        for (const ChartSymbol symbol : EverySymbol()) {
            shapes.push_back(ShapeOf(symbol, side));
            QVERIFY2(shapes.back().count() > 0, ChartSymbolName(symbol).data());
            QCOMPARE(Recognised(shapes.back()), symbol);
        }
        for (std::size_t a = 0; a < shapes.size(); ++a) {
            for (std::size_t b = a + 1; b < shapes.size(); ++b) {
                const std::size_t apart = (shapes[a] ^ shapes[b]).count();
                QVERIFY2(apart >= Shape().size() / 10,
                         qPrintable(QStringLiteral("%1 and %2 differ in %3 of 256 parts")
                                        .arg(ChartSymbolName(static_cast<ChartSymbol>(a)).data(),
                                             ChartSymbolName(static_cast<ChartSymbol>(b)).data())
                                        .arg(apart)));
            }
        }
    }

    // Every cell of two different charts, on the second sheet as on the first, carries the symbol of
    // its colour's number; so do the swatches of the key.
    void eachColourKeepsItsSymbolOnEverySheetAndChart_data() {
        QTest::addColumn<bool>("printerFriendly");
        QTest::addColumn<bool>("mirrored");
        QTest::newRow("printer-friendly") << true << false;
        QTest::newRow("coloured, mirrored") << false << true;
    }
    void eachColourKeepsItsSymbolOnEverySheetAndChart() {
        QFETCH(bool, printerFriendly);
        QFETCH(bool, mirrored);
        const PaletteTable palettes = BuiltInPalettes();
        struct Chart {
            const char* name;
            ChartDocument document;
            ColourGrid design;
        };
        std::vector<Chart> charts;
        charts.push_back({"palette 3",
                          MakeChartDocument(Woven(7), 3, palettes, printerFriendly, true, AllOn()),
                          Woven(7)});
        charts.push_back({"palette 11",
                          MakeChartDocument(Woven(4), 11, palettes, printerFriendly, true, AllOn()),
                          Woven(4)});
        const int dpi = 150;
        const double scale = dpi / kMmPerInch;
        for (Chart& chart : charts) {
            if (mirrored) {
                MirrorChartDocument(chart.document);
            }
            chart.document.marks = ChartMarks::Symbols;
            const ChartSheets sheets = SheetsFor(chart.document, A4Page(), At(8.0));
            QVERIFY(sheets.Count() >= 2);
            for (int index = 0; index < sheets.Count(); ++index) {
                const ChartSheet& sheet = sheets.sheets[static_cast<std::size_t>(index)];
                const QImage image = RenderChartSheet(chart.document, sheets, index, dpi);
                QVERIFY(!image.isNull());
                for (int r = sheet.cells.firstRow; r <= sheet.cells.lastRow && !sheet.cells.Empty(); ++r) {
                    for (int c = sheet.cells.firstColumn; c <= sheet.cells.lastColumn; ++c) {
                        const int colour = chart.design(r, mirrored ? kGridSide + 1 - c : c);
                        const Color ground = chart.document.layout.cells[CellIndex(r, c)].background;
                        const Shape shape = ShapeIn(image, SymbolArea(ToPixels(sheet.Cell(r, c), scale)),
                                                    ToQRgb(LegibleInk(ground)), ToQRgb(ground));
                        QVERIFY2(Recognised(shape) == SymbolOfColour(colour),
                                 qPrintable(Where(chart.name, sheet.number, r, c)));
                    }
                }
                for (const KeyEntry& entry : sheet.key) {
                    const Color ground =
                        chart.document.layout.legend[static_cast<std::size_t>(entry.count.colour)].background;
                    const Shape shape = ShapeIn(image, SymbolArea(ToPixels(entry.swatch, scale)),
                                                ToQRgb(LegibleInk(ground)), ToQRgb(ground));
                    QVERIFY2(Recognised(shape) == SymbolOfColour(entry.count.colour),
                             qPrintable(QStringLiteral("key of colour %1").arg(entry.count.colour)));
                }
            }
        }
    }

    // A symbol is black on a light cell and white on a dark one, with the cell's colour still round
    // it, at the smallest pitch; beside a number it still is.
    void symbolsAreDrawnInTheInkThatStandsOut_data() {
        QTest::addColumn<int>("marks");
        QTest::newRow("symbols") << static_cast<int>(ChartMarks::Symbols);
        QTest::newRow("both") << static_cast<int>(ChartMarks::Both);
    }
    void symbolsAreDrawnInTheInkThatStandsOut() {
        QFETCH(int, marks);
        OwnPalette own;
        own.setName = QStringLiteral("Dark and light").toStdString();
        const Color dark = RGB(20, 20, 70);
        const Color light = RGB(250, 240, 150);
        own.colours = {{dark, "Navy"}, {light, "Cream"}};
        ColourGrid design;
        for (int r = 1; r <= kGridSide; ++r) {
            for (int c = 1; c <= kGridSide; ++c) {
                design.Set(r, c, c <= 16 ? 1 : 2);
            }
        }
        ChartDocument document = MakeOwnChartDocument(design, own, false, true, AllOn());
        document.marks = static_cast<ChartMarks>(marks);
        const int dpi = 300;
        const double scale = dpi / kMmPerInch;
        const ChartSheets sheets = SheetsFor(document, A4Page(), At(2.6));
        QCOMPARE(sheets.Count(), 1);
        const QImage image = RenderChartSheet(document, sheets, 0, dpi);
        const ChartSheet& sheet = sheets.sheets[0];
        for (const auto& [column, ground, ink] :
             {std::tuple{5, dark, kWhite}, std::tuple{25, light, kBlack}}) {
            const QRect cell = ToPixels(sheet.Cell(9, column), scale);
            int inked = 0;
            int other = 0;
            int plain = 0;
            for (int y = cell.top() + 2; y < cell.bottom() - 1; ++y) {
                for (int x = cell.left() + 2; x < cell.right() - 1; ++x) {
                    const QRgb pixel = image.pixel(x, y);
                    inked += pixel == ToQRgb(ink) ? 1 : 0;
                    other += pixel == ToQRgb(ink == kWhite ? kBlack : kWhite) ? 1 : 0;
                    plain += pixel == ToQRgb(ground) ? 1 : 0;
                }
            }
            const int area = (cell.width() - 3) * (cell.height() - 3);
            const QString where = QStringLiteral("column %1: %2 inked, %3 halo, %4 plain of %5")
                                      .arg(column)
                                      .arg(inked)
                                      .arg(other)
                                      .arg(plain)
                                      .arg(area);
            // Beside a number the symbol is smaller, the number's ink besides.
            QVERIFY2(inked >= area / (marks == static_cast<int>(ChartMarks::Both) ? 12 : 8),
                     qPrintable(where));
            QVERIFY2(other < inked, qPrintable(where));
            QVERIFY2(plain >= area / 3, qPrintable(where));
        }
    }

    // A PDF is given each symbol as its outline stroked for the halo, under a fill whose pen draws
    // nothing, on whole device units. Drawn that way every symbol looks as an image's own drawing
    // does: ink, halo and ground in the same places but for a few edge pixels, on a dark cell as on
    // a light one, at the smallest pitch and at a large one.
    void theWayAPdfIsGivenASymbolLooksTheSame_data() {
        QTest::addColumn<double>("pitchMm");
        QTest::addColumn<int>("ground");
        QTest::newRow("2.6 mm, light") << 2.6 << static_cast<int>(qRgb(230, 200, 120));
        QTest::newRow("2.6 mm, dark") << 2.6 << static_cast<int>(qRgb(60, 30, 90));
        QTest::newRow("8 mm, light") << 8.0 << static_cast<int>(qRgb(150, 190, 230));
    }
    void theWayAPdfIsGivenASymbolLooksTheSame() {
        QFETCH(double, pitchMm);
        QFETCH(int, ground);
        const QColor groundColour = QColor::fromRgb(static_cast<QRgb>(ground));
        const QColor ink = groundColour.lightness() < 128 ? QColor(Qt::white) : QColor(Qt::black);
        const QColor halo = ink == QColor(Qt::white) ? QColor(Qt::black) : QColor(Qt::white);
        const int dpi = 1200;
        const int cell = static_cast<int>(std::lround(pitchMm * dpi / kMmPerInch));
        const double side = 0.72 * cell;
        const auto drawn = [&](bool stroked, ChartSymbol symbol) {
            QImage image(cell, cell, QImage::Format_RGB32);
            image.setDotsPerMeterX(static_cast<int>(std::lround(dpi / 0.0254)));
            image.setDotsPerMeterY(image.dotsPerMeterX());
            image.fill(groundColour);
            QPainter painter(&image);
            SymbolPainter symbols(side, std::max(0.6, 0.035 * side));
            const QPointF centre(cell / 2.0 + 0.3, cell / 2.0 - 0.2); // off the pixel grid
            if (stroked) {
                symbols.PaintStroked(painter, symbol, centre, ink);
            } else {
                symbols.Paint(painter, symbol, centre, ink);
            }
            return image;
        };
        // Which of ink, halo and ground a pixel is, or -1 for a blend of them along an edge.
        const auto kind = [&](QRgb pixel) {
            const std::array<QColor, 3> colours{ink, halo, groundColour};
            for (std::size_t k = 0; k < colours.size(); ++k) {
                const QColor& c = colours[k];
                if (std::abs(qRed(pixel) - c.red()) + std::abs(qGreen(pixel) - c.green()) +
                        std::abs(qBlue(pixel) - c.blue()) <
                    48) {
                    return static_cast<int>(k);
                }
            }
            return -1;
        };
        // Each pixel's kind, and whether a kind lies within two pixels of one: an edge moved no further
        // than rounding the centre and the corners to whole device units moves it (0.04 mm here) is
        // no difference.
        const auto kinds = [&](const QImage& image) {
            std::vector<int> out(static_cast<std::size_t>(cell * cell));
            for (int y = 0; y < cell; ++y) {
                for (int x = 0; x < cell; ++x) {
                    out[static_cast<std::size_t>(y * cell + x)] = kind(image.pixel(x, y));
                }
            }
            return out;
        };
        const auto near = [&](const std::vector<int>& k, int x, int y, int wanted) {
            for (int dy = -2; dy <= 2; ++dy) {
                for (int dx = -2; dx <= 2; ++dx) {
                    const int nx = std::clamp(x + dx, 0, cell - 1);
                    const int ny = std::clamp(y + dy, 0, cell - 1);
                    if (k[static_cast<std::size_t>(ny * cell + nx)] == wanted) {
                        return true;
                    }
                }
            }
            return false;
        };
        for (const ChartSymbol symbol : EverySymbol()) {
            const std::vector<int> image = kinds(drawn(false, symbol));
            const std::vector<int> pdf = kinds(drawn(true, symbol));
            std::array<int, 3> counts{};
            int differing = 0;
            for (int y = 0; y < cell; ++y) {
                for (int x = 0; x < cell; ++x) {
                    const std::size_t at = static_cast<std::size_t>(y * cell + x);
                    if (image[at] >= 0) {
                        ++counts[static_cast<std::size_t>(image[at])];
                        differing += near(pdf, x, y, image[at]) ? 0 : 1;
                    }
                    if (pdf[at] >= 0) {
                        differing += near(image, x, y, pdf[at]) ? 0 : 1;
                    }
                }
            }
            const QString where = QStringLiteral("%1: %2 pixels of %3 ink and %4 halo differ")
                                      .arg(ChartSymbolName(symbol).data())
                                      .arg(differing)
                                      .arg(counts[0])
                                      .arg(counts[1]);
            QVERIFY2(counts[0] > 0 && counts[1] > 0, qPrintable(where));
            QVERIFY2(differing * 1000 <= counts[0] + counts[1], qPrintable(where));
        }
    }

    // With numbers, the cells' symbols are never drawn, whatever the chart knows of its colours: the
    // chart is the one it always was. Symbols change it, both ways differently.
    void numbersDrawNoSymbols() {
        const PaletteTable palettes = BuiltInPalettes();
        ChartDocument known = MakeChartDocument(Woven(7), 5, palettes, false, true, AllOn());
        ChartDocument unknown = known;
        unknown.cellColours.fill(0);
        const ChartSheets sheets = SheetsFor(known, A4Page(), At(8.0));
        for (const int index : {0, 1}) {
            const QImage plain = RenderChartSheet(known, sheets, index, 72);
            QCOMPARE(RenderChartSheet(unknown, sheets, index, 72), plain);
            ChartDocument symbols = known;
            symbols.marks = ChartMarks::Symbols;
            ChartDocument both = known;
            both.marks = ChartMarks::Both;
            const QImage withSymbols = RenderChartSheet(symbols, sheets, index, 72);
            const QImage withBoth = RenderChartSheet(both, sheets, index, 72);
            QVERIFY(withSymbols != plain);
            QVERIFY(withBoth != plain);
            QVERIFY(withBoth != withSymbols);
        }
    }

    // A large PNG is painted in bands, each drawing only the cells on it; a symbol or number cut by
    // a band's edge is drawn whole across it, on sheet 2 as on sheet 1.
    void symbolsCrossBandSeamsWithoutATrace_data() {
        QTest::addColumn<int>("sheet");
        QTest::newRow("sheet 1") << 0;
        QTest::newRow("sheet 2") << 1;
    }
    void symbolsCrossBandSeamsWithoutATrace() {
        QFETCH(int, sheet);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const PaletteTable palettes = BuiltInPalettes();
        ChartDocument document = MakeChartDocument(Woven(7), 5, palettes, false, true, AllOn());
        document.marks = ChartMarks::Both;
        const ChartSheets sheets = SheetsFor(document, A4Page(), At(8.0));
        const int dpi = 100;
        const QImage whole = RenderChartSheet(document, sheets, sheet, dpi);
        const QString path = dir.filePath(QStringLiteral("banded.png"));
        const int bandRows = 37; // seams inside the cells
        const QString error = WriteBandedPng(
            path, whole.size(), dpi,
            [&](QPainter& painter) { PaintChartSheet(painter, document, sheets, sheet, dpi / kMmPerInch); },
            {}, bandRows);
        QCOMPARE(error, QString());
        const QImage banded = QImage(path).convertToFormat(QImage::Format_RGB32);
        QCOMPARE(banded.size(), whole.size());
        for (int y = 0; y < whole.height(); ++y) {
            const auto* seen = reinterpret_cast<const QRgb*>(banded.constScanLine(y));
            const auto* expected = reinterpret_cast<const QRgb*>(whole.constScanLine(y));
            QVERIFY2(std::equal(expected, expected + whole.width(), seen),
                     qPrintable(QStringLiteral("row %1 differs").arg(y)));
        }
    }
};

QTEST_MAIN(ChartSymbolsTest)
#include "chart_symbols_test.moc"
