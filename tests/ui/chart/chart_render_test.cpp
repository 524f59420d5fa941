#include <QFile>
#include <QImage>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include "base/qt_colour.hpp"
#include "chart/chart_render.hpp"
#include "chart/chart_rules.hpp"
#include "resource_limit.hpp"

using namespace quilvane;

namespace {
// Every colour on a diagonal weave, so neighbouring cells differ.
ColourGrid Woven() {
    ColourGrid grid;
    for (int r = 1; r <= kGridSide; ++r) {
        for (int c = 1; c <= kGridSide; ++c) {
            grid.Set(r, c, (7 * r + 3 * c) % 15 + 1);
        }
    }
    return grid;
}

std::array<bool, kColoursPerPalette> AllBut(int off) {
    std::array<bool, kColoursPerPalette> on{};
    on.fill(true);
    if (off > 0) {
        on[static_cast<std::size_t>(off - 1)] = false;
    }
    return on;
}

QPoint DevicePoint(double xMm, double yMm, int dpi) {
    return QPoint(static_cast<int>(xMm * dpi / 25.4), static_cast<int>(yMm * dpi / 25.4));
}

QPoint Centre(const RectMm& r, int dpi) {
    return DevicePoint(r.x + r.width / 2, r.y + r.height / 2, dpi);
}

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

int PageObjects(const QByteArray& pdf) {
    return static_cast<int>(
        QString::fromLatin1(pdf).count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?![s\\w])"))));
}
} // namespace

class ChartRenderTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dir_->isValid());
    }

    void pngCellsHaveTheDesignsColoursAtTrueScale() {
        PaletteTable palettes;
        FillBuiltInPalettes(palettes);
        const ColourGrid design = Woven();
        const ChartDocument document = MakeChartDocument(design, 5, palettes, false, false, AllBut(15));
        const ChartPageOptions options = ChartPageOptionsFor(document, 5.0);
        const QString path = dir_->filePath(QStringLiteral("chart.png"));
        QCOMPARE(ExportChartPng(document, path, A4Page(), options, 300), QString());

        const QImage image(path);
        QCOMPARE(image.size(), QSize(2480, 3508));
        QCOMPARE(image.dotsPerMeterX(), 11811);
        QCOMPARE(image.dotsPerMeterY(), 11811);
        const ChartPage page = ComposeChartPage(A4Page(), options, document.counts);
        for (int r = 1; r <= kGridSide; ++r) {
            for (int c = 1; c <= kGridSide; ++c) {
                const int colour = design(r, c);
                const QRgb expected = colour == 15 ? qRgb(255, 255, 255) : ToQRgb(palettes(colour, 5));
                const QRgb seen = image.pixel(Centre(page.Cell(r, c), 300));
                QVERIFY2(seen == expected, qPrintable(QStringLiteral("cell (%1, %2) colour %3: %4 not %5")
                                                          .arg(r)
                                                          .arg(c)
                                                          .arg(colour)
                                                          .arg(seen, 0, 16)
                                                          .arg(expected, 0, 16)));
            }
        }
        // Between cells the Design View's background shows; the bars are red over the middle gaps.
        const RectMm first = page.Cell(1, 1);
        QCOMPARE(image.pixel(DevicePoint(first.right() + (page.pitchMm - page.cellMm) / 2,
                                         first.y + first.height / 2, 300)),
                 qRgb(30, 30, 30));
        QCOMPARE(image.pixel(Centre(page.acrossBar, 300)), qRgb(255, 0, 0));
        QCOMPARE(image.pixel(DevicePoint(page.uprightBar.x + page.uprightBar.width / 2, first.y + 1, 300)),
                 qRgb(255, 0, 0));
        // The key shows each used colour once, without the switched-off one.
        QCOMPARE(int(page.key.size()), 14);
        for (const KeyEntry& entry : page.key) {
            const RectMm& swatch = entry.swatch;
            QCOMPARE(image.pixel(DevicePoint(swatch.x + 0.6, swatch.y + 0.6, 300)),
                     ToQRgb(palettes(entry.count.colour, 5)));
        }
    }

    void printerFriendlyNumbersScaleWithTheCell() {
        PaletteTable palettes;
        FillBuiltInPalettes(palettes);
        const ChartDocument document = MakeChartDocument(Woven(), 2, palettes, true, false, AllBut(0));
        for (const int dpi : {150, 300}) {
            const ChartPageOptions options = ChartPageOptionsFor(document, 8.0);
            const QImage image = RenderChartImage(document, A4Page(), options, dpi);
            QVERIFY(image.isNull()); // 8 mm does not fit on A4
            const ChartPageOptions fitting = ChartPageOptionsFor(document, 5.0);
            const QImage chart = RenderChartImage(document, A4Page(), fitting, dpi);
            QVERIFY(!chart.isNull());
            const ChartPage page = ComposeChartPage(A4Page(), fitting, document.counts);
            // Ink of the number in cell (2, 2), inside its border.
            const RectMm cell = page.Cell(2, 2);
            const QPoint from = DevicePoint(cell.x + 0.3, cell.y + 0.3, dpi);
            const QPoint to = DevicePoint(cell.right() - 0.3, cell.bottom() - 0.3, dpi);
            int top = to.y();
            int bottom = from.y();
            for (int y = from.y(); y <= to.y(); ++y) {
                for (int x = from.x(); x <= to.x(); ++x) {
                    if (qGray(chart.pixel(x, y)) < 128) {
                        top = std::min(top, y);
                        bottom = std::max(bottom, y);
                    }
                }
            }
            const double inkMm = (bottom - top + 1) * 25.4 / dpi;
            QVERIFY2(inkMm > 0.3 * cell.height && inkMm < 0.9 * cell.height,
                     qPrintable(QStringLiteral("%1 dpi: digits %2 mm high in a %3 mm cell")
                                    .arg(dpi)
                                    .arg(inkMm)
                                    .arg(cell.height)));
            QCOMPARE(chart.pixel(DevicePoint(cell.x + 0.6, cell.y + 0.6, dpi)), qRgb(255, 255, 255));
            QCOMPARE(chart.pixel(Centre(page.acrossBar, dpi)), qRgb(0, 0, 0));
        }
    }

    void pdfIsOneSmallVectorPage_data() {
        QTest::addColumn<bool>("printerFriendly");
        QTest::addColumn<double>("pitch");
        QTest::newRow("printer-friendly 5 mm") << true << 5.0;
        QTest::newRow("colour 2.6 mm") << false << 2.6;
    }
    void pdfIsOneSmallVectorPage() {
        QFETCH(bool, printerFriendly);
        QFETCH(double, pitch);
        PaletteTable palettes;
        FillBuiltInPalettes(palettes);
        const ChartDocument document =
            MakeChartDocument(Woven(), 9, palettes, printerFriendly, true, AllBut(3));
        const QString path = dir_->filePath(QStringLiteral("chart.pdf"));
        QCOMPARE(ExportChartPdf(document, path, A4Page(), ChartPageOptionsFor(document, pitch)), QString());
        const QByteArray pdf = ReadAll(path);
        QVERIFY(pdf.startsWith("%PDF-"));
        QVERIFY(pdf.trimmed().endsWith("%%EOF"));
        QCOMPARE(PageObjects(pdf), 1);
        QVERIFY2(pdf.size() < 200 * 1024, qPrintable(QString::number(pdf.size())));
        QVERIFY(pdf.contains("/FontFile")); // numbers are text, not pictures of text
        QVERIFY(!pdf.contains("/Subtype /Image"));
        QVERIFY(QString::fromLatin1(pdf).contains(
            QRegularExpression(QStringLiteral("/MediaBox \\[0 0 595(\\.0*)? 842(\\.0*)?\\]"))));
    }

    void printingGoesOnThePrintersPaper() {
        PaletteTable palettes;
        FillBuiltInPalettes(palettes);
        const ChartDocument document = MakeChartDocument(Woven(), 1, palettes, true, true, AllBut(0));
        const QString path = dir_->filePath(QStringLiteral("printed.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        printer.setPageSize(QPageSize(QPageSize::Letter));
        QCOMPARE(PrinterPage(printer).name, std::string("Letter"));
        QCOMPARE(PrintChart(printer, document, ChartPageOptionsFor(document, 8.0)),
                 QString::fromStdString(DoesNotFitText(8.0, "Letter", 6.1)));
        QVERIFY(!QFile::exists(path));
        QCOMPARE(PrintChart(printer, document, ChartPageOptionsFor(document, 5.0)), QString());
        const QByteArray pdf = ReadAll(path);
        QCOMPARE(PageObjects(pdf), 1);
        QVERIFY(QString::fromLatin1(pdf).contains(
            QRegularExpression(QStringLiteral("/MediaBox \\[0 0 612(\\.0*)? 792(\\.0*)?\\]"))));
    }

    void failedExportsNameTheFileAndLeaveNoneBehind() {
        PaletteTable palettes;
        FillBuiltInPalettes(palettes);
        const ChartDocument document = MakeChartDocument(Woven(), 3, palettes, false, true, AllBut(0));
        const ChartPageOptions options = ChartPageOptionsFor(document, 5.0);
        const QString missing = dir_->filePath(QStringLiteral("no-such-folder/chart.pdf"));
        for (const QString& error : {ExportChartPdf(document, missing, A4Page(), options),
                                     ExportChartPng(document, missing, A4Page(), options, 300)}) {
            QVERIFY2(error.contains(missing), qPrintable(error));
        }
        QVERIFY(!QFileInfo::exists(dir_->filePath(QStringLiteral("no-such-folder"))));

        // A refused export leaves an earlier file as it was.
        const QString earlier = dir_->filePath(QStringLiteral("earlier.png"));
        QFile file(earlier);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("earlier");
        file.close();
        QCOMPARE(ExportChartPng(document, earlier, A4Page(), ChartPageOptionsFor(document, 8.0), 300),
                 QString::fromStdString(DoesNotFitText(8.0, "A4", 5.9)));
        QVERIFY(ExportChartPng(document, earlier, A4Page(), options, 5000).contains(QStringLiteral("dpi")));
        QCOMPARE(ReadAll(earlier), QByteArray("earlier"));
        QCOMPARE(QDir(dir_->path()).entryList(QDir::Files), QStringList{QStringLiteral("earlier.png")});
    }

    // An export cut short by a file size limit keeps the earlier chart; one through a link to an
    // earlier chart keeps the link and replaces the chart it leads to.
    void exportsReplaceAnEarlierChartOnlyWhenWhole_data() {
        QTest::addColumn<bool>("pdf");
        QTest::addColumn<bool>("throughLink");
        for (const bool pdf : {false, true}) {
            QTest::addRow("%s, cut short", pdf ? "pdf" : "png") << pdf << false;
            QTest::addRow("%s, through a link", pdf ? "pdf" : "png") << pdf << true;
        }
    }
    void exportsReplaceAnEarlierChartOnlyWhenWhole() {
        QFETCH(bool, pdf);
        QFETCH(bool, throughLink);
        PaletteTable palettes;
        FillBuiltInPalettes(palettes);
        const ChartDocument document = MakeChartDocument(Woven(), 3, palettes, false, true, AllBut(0));
        const ChartPageOptions options = ChartPageOptionsFor(document, 5.0);
        const QString earlier =
            dir_->filePath(pdf ? QStringLiteral("earlier.pdf") : QStringLiteral("earlier.png"));
        QFile file(earlier);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("earlier");
        file.close();
        const QString path = throughLink ? dir_->filePath(QStringLiteral("link")) : earlier;
        if (throughLink) {
            QVERIFY(QFile::link(QFileInfo(earlier).fileName(), path));
        }
        QString error;
        {
            const std::optional<fixtures::ResourceLimit> limit =
                throughLink ? std::nullopt : std::make_optional<fixtures::ResourceLimit>(RLIMIT_FSIZE, 1000);
            error = pdf ? ExportChartPdf(document, path, A4Page(), options)
                        : ExportChartPng(document, path, A4Page(), options, 100);
        }
        QStringList entries{QFileInfo(earlier).fileName()};
        if (throughLink) {
            QCOMPARE(error, QString());
            QVERIFY(QFileInfo(path).isSymLink());
            QVERIFY(ReadAll(earlier).startsWith(pdf ? "%PDF-" : "\x89PNG"));
            entries << QStringLiteral("link");
        } else {
            QCOMPARE(error, QStringLiteral("Could not write %1: File too large.").arg(path));
            QCOMPARE(ReadAll(earlier), QByteArray("earlier"));
        }
        QCOMPARE(QDir(dir_->path()).entryList(QDir::Files | QDir::Hidden | QDir::System), entries);
    }

private:
    std::unique_ptr<QTemporaryDir> dir_;
};

QTEST_MAIN(ChartRenderTest)
#include "chart_render_test.moc"
