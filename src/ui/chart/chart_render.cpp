#include "chart/chart_render.hpp"

#include <algorithm>
#include <cmath>

#include <QBuffer>
#include <QFont>
#include <QImageWriter>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

#include "base/file_output.hpp"
#include "base/qt_colour.hpp"
#include "chart/chart_painter.hpp"
#include "chart/chart_rules.hpp"

namespace quilvane {

namespace {
constexpr double kMmPerInch = 25.4;
// PDF user units: fine enough that rounding a cell to them is far below what a printer resolves,
// coarse enough that a one-unit border is a visible hairline.
constexpr int kPdfDpi = 300;
constexpr double kBorderMm = 0.08;
constexpr double kTitlePoints = 14.0;
constexpr double kNotePoints = 9.0;
constexpr double kKeyPoints = 10.0;
constexpr double kSwatchPoints = 8.0;

// Each edge rounded on its own, so neighbours that touch in millimetres touch in pixels.
QRect ToDevice(const RectMm& r, double scale) {
    const int left = static_cast<int>(std::lround(r.x * scale));
    const int top = static_cast<int>(std::lround(r.y * scale));
    const int right = static_cast<int>(std::lround(r.right() * scale));
    const int bottom = static_cast<int>(std::lround(r.bottom() * scale));
    return QRect(left, top, right - left, bottom - top);
}

// The page's cells and bars at its scale; captions keep the proportion to their cell that the Design
// View shows.
ChartPlacement PagePlacement(const ChartPage& page, double scale) {
    ChartPlacement placement;
    for (int r = 1; r <= kGridSide; ++r) {
        for (int c = 1; c <= kGridSide; ++c) {
            placement.cells[CellIndex(r, c)] = ToDevice(page.Cell(r, c), scale);
        }
    }
    placement.acrossBar = ToDevice(page.acrossBar, scale);
    placement.uprightBar = ToDevice(page.uprightBar, scale);
    placement.borderWidth = std::max(1, static_cast<int>(std::lround(kBorderMm * scale)));
    placement.fontSize = [cellMm = page.cellMm](const LabelLook& cell) {
        return static_cast<float>(PageFontPoints(cell.fontSize, cell.rect.width, cellMm));
    };
    return placement;
}

QFont PointFont(double points, bool bold = false) {
    QFont font;
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

QString FileError(const QString& path, const QString& reason) {
    return QStringLiteral("Could not write %1: %2.").arg(path, reason);
}

// The finished file put in place whole; empty, or the message naming the file and the reason.
QString WriteFile(const QString& path, const QByteArray& bytes) {
    const QString reason = WriteFileWhole(path, bytes);
    return reason.isEmpty() ? QString() : FileError(path, reason);
}

// The page composed, or the message that says why it cannot be.
QString Compose(const ChartDocument& document, const PageSize& pageSize, const ChartPageOptions& options,
                ChartPage& page) {
    page = ComposeChartPage(pageSize, options, document.counts);
    if (page.fits) {
        return {};
    }
    return QString::fromStdString(DoesNotFitText(options.pitchMm, pageSize.name,
                                                 LargestFittingPitch(pageSize, options, document.counts)));
}

// The composed page as an image at `dpi`; null when the image cannot be made.
QImage PageImage(const ChartDocument& document, const PageSize& pageSize, const ChartPage& page, int dpi) {
    const double scale = dpi / kMmPerInch;
    QImage image(static_cast<int>(std::lround(pageSize.widthMm * scale)),
                 static_cast<int>(std::lround(pageSize.heightMm * scale)), QImage::Format_RGB32);
    if (image.isNull()) {
        return {};
    }
    // Set before painting: captions are sized in points against the image's resolution.
    const int dotsPerMetre = static_cast<int>(std::lround(dpi / kMmPerInch * 1000.0));
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    image.fill(Qt::white);
    QPainter painter(&image);
    PaintChartPage(painter, document, page, scale);
    return image;
}
} // namespace

void PaintChartPage(QPainter& painter, const ChartDocument& document, const ChartPage& page,
                    double devicePixelsPerMm) {
    const double s = devicePixelsPerMm;
    const TemplateLayout& layout = document.layout;
    painter.save();

    const QRect title = ToDevice(page.title, s);
    painter.setPen(Qt::black);
    painter.setFont(PointFont(kTitlePoints, true));
    painter.drawText(title, Qt::AlignLeft | Qt::AlignVCenter,
                     QString::fromStdString(PaletteTitle(document.palette)));
    painter.setFont(PointFont(kNotePoints));
    painter.drawText(title, Qt::AlignRight | Qt::AlignVCenter,
                     QString::fromStdString(PitchNote(page.pitchMm, document.counts)));

    // What lies between the cells on screen lies between them on paper.
    painter.fillRect(ToDevice(page.grid, s), ToQColor(layout.windowBackground));
    const ChartPlacement placement = PagePlacement(page, s);
    PaintChart(painter, layout, placement);

    LabelPainter labels(painter, placement.borderWidth);
    for (const KeyEntry& entry : page.key) {
        LabelLook swatch;
        swatch.background = layout.legend[static_cast<std::size_t>(entry.count.colour)].background;
        swatch.textColor = ShiftColor(swatch.background, 100);
        swatch.border = BorderStyle::FixedSingle;
        swatch.fontSize = static_cast<float>(kSwatchPoints);
        swatch.caption = std::to_string(entry.count.colour);
        labels.Paint(ToDevice(entry.swatch, s), swatch);
    }
    painter.setPen(Qt::black);
    painter.setFont(PointFont(kKeyPoints));
    for (const KeyEntry& entry : page.key) {
        painter.drawText(ToDevice(entry.label, s), Qt::AlignLeft | Qt::AlignVCenter,
                         QString::fromStdString(CountLabel(entry.count)));
    }
    painter.restore();
}

QImage RenderChartImage(const ChartDocument& document, const PageSize& pageSize,
                        const ChartPageOptions& options, int dpi) {
    ChartPage page;
    if (!Compose(document, pageSize, options, page).isEmpty() || dpi < kSmallestDpi || dpi > kLargestDpi) {
        return {};
    }
    return PageImage(document, pageSize, page, dpi);
}

QString ExportChartPng(const ChartDocument& document, const QString& path, const PageSize& pageSize,
                       const ChartPageOptions& options, int dpi) {
    if (dpi < kSmallestDpi || dpi > kLargestDpi) {
        return QStringLiteral("The resolution must be between %1 and %2 dpi.")
            .arg(kSmallestDpi)
            .arg(kLargestDpi);
    }
    ChartPage page;
    if (QString error = Compose(document, pageSize, options, page); !error.isEmpty()) {
        return error;
    }
    const QImage image = PageImage(document, pageSize, page, dpi);
    if (image.isNull()) {
        return FileError(path, QStringLiteral("there is not enough memory for the image"));
    }
    // Encoded in memory first, so the file is written, and can fail, in one place.
    QBuffer png;
    png.open(QIODevice::WriteOnly);
    QImageWriter writer(&png, "png");
    if (!writer.write(image)) {
        return FileError(path, writer.errorString());
    }
    return WriteFile(path, png.data());
}

QString ExportChartPdf(const ChartDocument& document, const QString& path, const PageSize& pageSize,
                       const ChartPageOptions& options) {
    ChartPage page;
    if (QString error = Compose(document, pageSize, options, page); !error.isEmpty()) {
        return error;
    }
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&pdf);
        writer.setCreator(QStringLiteral("Quilvane"));
        writer.setTitle(QString::fromStdString(PaletteTitle(document.palette)));
        writer.setResolution(kPdfDpi);
        writer.setPageLayout(
            QPageLayout(QPageSize(QSizeF(pageSize.widthMm, pageSize.heightMm), QPageSize::Millimeter,
                                  QString::fromStdString(pageSize.name)),
                        QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
        QPainter painter;
        if (!painter.begin(&writer)) {
            return FileError(path, QStringLiteral("the PDF could not be started"));
        }
        PaintChartPage(painter, document, page, kPdfDpi / kMmPerInch);
        painter.end();
    }
    return WriteFile(path, pdf.data());
}

PageSize PrinterPage(const QPrinter& printer) {
    const QPageLayout layout = printer.pageLayout();
    const QRectF paper = layout.fullRect(QPageLayout::Millimeter);
    QString name = layout.pageSize().key();
    if (name.isEmpty()) {
        name = layout.pageSize().name();
    }
    return {paper.width(), paper.height(), name.toStdString()};
}

QString PrintChart(QPrinter& printer, const ChartDocument& document, const ChartPageOptions& options) {
    printer.setFullPage(true);
    const PageSize pageSize = PrinterPage(printer);
    ChartPage page;
    if (QString error = Compose(document, pageSize, options, page); !error.isEmpty()) {
        return error;
    }
    printer.setDocName(QString::fromStdString(PaletteTitle(document.palette)));
    QPainter painter;
    if (!painter.begin(&printer)) {
        return QStringLiteral("The printer could not be started.");
    }
    PaintChartPage(painter, document, page, printer.resolution() / kMmPerInch);
    if (!painter.end()) {
        return QStringLiteral("The chart could not be printed.");
    }
    return {};
}

} // namespace quilvane
