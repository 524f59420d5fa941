#include "chart/chart_render.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>
#include <mutex>
#include <vector>

#include <QFont>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPolygonF>
#include <QThread>

#include "base/file_output.hpp"
#include "base/qt_colour.hpp"
#include "chart/chart_boards.hpp"
#include "chart/chart_painter.hpp"
#include "chart/chart_rules.hpp"
#include "chart/png_bands.hpp"
#include "decode/program_translation.hpp"
#include "work/ordered_batch.hpp"

namespace quilvane {

namespace {
constexpr double kMmPerInch = 25.4;
// PDF user units, as fine as printing draws at: rounding a cell or a symbol's corner to them is far
// below what a printer resolves.
constexpr int kPdfDpi = 1200;
constexpr double kBorderMm = 0.08;
constexpr double kTitlePoints = 10.0;
constexpr double kMapPoints = 8.0;
constexpr double kRulerPoints = 7.0;
constexpr double kKeyPoints = 9.0;
constexpr double kSwatchPoints = 7.0;
constexpr double kBoardPoints = 7.0;
constexpr double kTablePoints = 7.5;
// Board edges and names in a blue of their own, apart from the grid's black and grey and the bars.
const Color kBoardColour = RGB(0, 70, 170);
// What is left of a repeated cell's colours: a white wash of this opacity lies over them.
constexpr int kRepeatedWash = 150;

// Each edge rounded on its own, so neighbours that touch in millimetres touch in pixels.
QRect ToDevice(const RectMm& r, double scale) {
    const int left = static_cast<int>(std::lround(r.x * scale));
    const int top = static_cast<int>(std::lround(r.y * scale));
    const int right = static_cast<int>(std::lround(r.right() * scale));
    const int bottom = static_cast<int>(std::lround(r.bottom() * scale));
    return QRect(left, top, right - left, bottom - top);
}

// A line never thinner than one device pixel, however coarse the device.
QRect ToDeviceLine(const RectMm& r, double scale) {
    QRect out = ToDevice(r, scale);
    out.setWidth(std::max(1, out.width()));
    out.setHeight(std::max(1, out.height()));
    return out;
}

// The sheet's cells and rules at its scale, the cells off the sheet left empty.
ChartPlacement SheetPlacement(const ChartSheet& sheet, double scale) {
    ChartPlacement placement;
    const CellRange& cells = sheet.cells;
    for (int r = cells.firstRow; r <= cells.lastRow; ++r) {
        for (int c = cells.firstColumn; c <= cells.lastColumn; ++c) {
            placement.cells[CellIndex(r, c)] = ToDevice(sheet.Cell(r, c), scale);
        }
    }
    // Fine lines in grey, so they show on dark cells as on light ones; every fifth in black.
    for (const GridRule& rule : sheet.rules) {
        placement.rules.push_back({ToDeviceLine(rule.at, scale), rule.heavy ? kBlack : RGB(128, 128, 128)});
    }
    for (const RectMm& edge : sheet.boardEdges) {
        placement.rules.push_back({ToDeviceLine(edge, scale), kBoardColour});
    }
    if (sheet.acrossBar.width > 0) {
        placement.acrossBar = ToDeviceLine(sheet.acrossBar, scale);
    }
    if (sheet.uprightBar.width > 0) {
        placement.uprightBar = ToDeviceLine(sheet.uprightBar, scale);
    }
    placement.borders = false;
    placement.legibleInk = true;
    placement.fontSize = [points = static_cast<float>(SheetCaptionPoints(sheet.pitchMm))](const LabelLook&) {
        return points;
    };
    return placement;
}

QFont PointFont(double points, bool bold = false) {
    QFont font;
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

void PaintHeader(QPainter& painter, const ChartDocument& document, const ChartSheets& sheets, int index,
                 double s) {
    const ChartSheet& sheet = sheets.sheets[static_cast<std::size_t>(index)];
    const QRect title = ToDevice(sheet.titleLine, s);
    painter.setPen(Qt::black);
    painter.setFont(PointFont(kTitlePoints));
    const QString page = Q(PageOfText(sheet.number, sheets.Count()));
    const int pageWidth = painter.fontMetrics().horizontalAdvance(page);
    painter.drawText(title, Qt::AlignRight | Qt::AlignVCenter, page);
    // A title too long for the line (a long name on portrait paper) is cut short before the page.
    painter.setFont(PointFont(kTitlePoints, true));
    const int room = std::max(0, title.width() - pageWidth - painter.fontMetrics().averageCharWidth() * 2);
    painter.drawText(title, Qt::AlignLeft | Qt::AlignVCenter,
                     painter.fontMetrics().elidedText(Q(ChartDocumentTitle(document, sheets.pitchMm)),
                                                      Qt::ElideMiddle, room));

    // The map: one box per sheet of cells, this one filled.
    for (std::size_t i = 0; i < sheet.pageMap.size(); ++i) {
        const QRect box = ToDevice(sheet.pageMap[i], s);
        painter.fillRect(box,
                         static_cast<int>(i) + 1 == sheet.number ? QColor(96, 96, 96) : QColor(Qt::white));
        painter.setPen(Qt::black);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(box.adjusted(0, 0, -1, -1));
    }
    painter.setFont(PointFont(kMapPoints));
    const QRect mapText = ToDevice(sheet.pageMapText, s);
    QString map = Q(PageMapText(sheets, index));
    // The boards a sheet holds can make the line long; it is cut short before the check ruler.
    if (sheets.board.Used()) {
        map = painter.fontMetrics().elidedText(map, Qt::ElideRight, mapText.width());
    }
    painter.drawText(mapText, Qt::AlignLeft | Qt::AlignVCenter, map);

    // The check ruler in real lengths, not rounded edge by edge: its 50 mm must measure 50 mm.
    const CheckRuler& ruler = sheet.checkRuler;
    // Never thinner than a device pixel, so it shows however coarse the device.
    const auto exact = [s](const RectMm& r) {
        return QRectF(r.x * s, r.y * s, std::max(1.0, r.width * s), std::max(1.0, r.height * s));
    };
    painter.fillRect(exact(ruler.bar), Qt::black);
    for (const RectMm& tick : ruler.ticks) {
        painter.fillRect(exact(tick), Qt::black);
    }
    painter.drawText(ToDevice(ruler.label, s), Qt::AlignRight | Qt::AlignVCenter, Q(CheckRulerText()));
}

void PaintRulers(QPainter& painter, const ChartSheet& sheet, Color barColour, double s) {
    painter.setPen(Qt::black);
    painter.setFont(PointFont(kRulerPoints));
    for (const std::vector<RulerMark>* marks : {&sheet.columnNumbers, &sheet.rowNumbers}) {
        for (const RulerMark& mark : *marks) {
            painter.drawText(ToDevice(mark.at, s), Qt::AlignCenter | Qt::TextDontClip,
                             QString::number(mark.number));
        }
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(ToQColor(barColour));
    painter.setRenderHint(QPainter::Antialiasing, true);
    for (const auto& arrow : sheet.arrows) {
        QPolygonF triangle;
        for (const PointMm& p : arrow) {
            triangle << QPointF(p.x * s, p.y * s);
        }
        painter.drawPolygon(triangle);
    }
    painter.setRenderHint(QPainter::Antialiasing, false);
}

// A colour's swatch: the colour, carrying its number, its symbol or both as the chart's cells do.
void PaintSwatch(LabelPainter& labels, const ChartDocument& document, int colour, const QRect& where) {
    LabelLook swatch;
    swatch.background = document.layout.legend[static_cast<std::size_t>(colour)].background;
    swatch.border = BorderStyle::FixedSingle;
    swatch.fontSize = static_cast<float>(kSwatchPoints);
    swatch.caption = std::to_string(colour);
    if (document.marks == ChartMarks::Numbers) {
        labels.Paint(where, swatch);
    } else {
        labels.PaintMarked(where, swatch, document.marks, SymbolOfColour(colour));
    }
}

// The repeated rows and columns washed lighter, then the boards' letters and numbers beside the grid.
void PaintRepeatedAndBoards(QPainter& painter, const ChartSheet& sheet, double s) {
    for (const RectMm& band : sheet.repeated) {
        painter.fillRect(ToDevice(band, s), QColor(255, 255, 255, kRepeatedWash));
    }
    if (sheet.boardMarks.empty()) {
        return;
    }
    painter.setPen(ToQColor(kBoardColour));
    painter.setFont(PointFont(kBoardPoints, true));
    for (const BoardMark& mark : sheet.boardMarks) {
        painter.drawText(ToDevice(mark.at, s), Qt::AlignCenter | Qt::TextDontClip, Q(mark.text));
    }
}

// The cells of each colour on each board, under the key.
void PaintBoardTable(QPainter& painter, const ChartDocument& document, const ChartSheets& sheets,
                     const ChartSheet& sheet, int borderWidth, double s) {
    const BoardTable& table = sheet.boardTable;
    const std::vector<BoardCount> boards = CountBoards(sheets.board, document.cellColours);
    painter.setPen(Qt::black);
    painter.setFont(PointFont(kKeyPoints, true));
    painter.drawText(ToDevice(table.heading, s), Qt::AlignLeft | Qt::AlignVCenter,
                     TranslatedText("quilvane::ChartRender", "Cells per board (%1 x %2 pegs)")
                         .arg(sheets.board.columns)
                         .arg(sheets.board.rows));
    {
        LabelPainter labels(painter, borderWidth, true);
        for (std::size_t i = 0; i < table.swatches.size() && i < document.counts.used.size(); ++i) {
            PaintSwatch(labels, document, document.counts.used[i].colour, ToDevice(table.swatches[i], s));
        }
    }
    painter.setPen(Qt::black);
    painter.setFont(PointFont(kTablePoints, true));
    painter.drawText(ToDevice(table.totalHeading, s), Qt::AlignRight | Qt::AlignVCenter,
                     TranslatedText("quilvane::ChartRender", "All", "the cells of every colour on a board"));
    for (std::size_t r = 0; r < table.rows.size() && r < boards.size(); ++r) {
        const BoardTable::Row& row = table.rows[r];
        const BoardCount& board = boards[r];
        const QRect line = ToDevice(
            {row.nameCell.x, row.nameCell.y, row.total.right() - row.nameCell.x, row.nameCell.height}, s);
        if (r % 2 == 0) {
            painter.fillRect(line, QColor(238, 238, 238));
        }
        painter.setFont(PointFont(kTablePoints, true));
        painter.drawText(ToDevice(row.nameCell, s).adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                         TranslatedText("quilvane::ChartRender", "%1  %2 x %3", "a board's name and size")
                             .arg(Q(row.name))
                             .arg(board.board.cells.Columns())
                             .arg(board.board.cells.Rows()));
        painter.setFont(PointFont(kTablePoints));
        for (std::size_t i = 0; i < row.counts.size() && i < document.counts.used.size(); ++i) {
            const int colour = document.counts.used[i].colour;
            const auto found = std::find_if(board.used.begin(), board.used.end(),
                                            [&](const ColourCount& c) { return c.colour == colour; });
            if (found != board.used.end()) {
                painter.drawText(ToDevice(row.counts[i], s), Qt::AlignCenter, QString::number(found->cells));
            }
        }
        painter.setFont(PointFont(kTablePoints, true));
        painter.drawText(ToDevice(row.total, s), Qt::AlignRight | Qt::AlignVCenter,
                         QString::number(board.total));
    }
}

void PaintKey(QPainter& painter, const ChartDocument& document, const ChartSheet& sheet, int borderWidth,
              double s) {
    LabelPainter labels(painter, borderWidth, true);
    for (const KeyEntry& entry : sheet.key) {
        PaintSwatch(labels, document, entry.count.colour, ToDevice(entry.swatch, s));
    }
    painter.setPen(Qt::black);
    painter.setFont(PointFont(kKeyPoints));
    for (const KeyEntry& entry : sheet.key) {
        // A name too long for its entry is cut short rather than run into the next entry.
        const QRect label = ToDevice(entry.label, s);
        painter.drawText(
            label, Qt::AlignLeft | Qt::AlignVCenter,
            painter.fontMetrics().elidedText(Q(KeyEntryText(entry)), Qt::ElideRight, label.width()));
    }
    painter.setFont(PointFont(kKeyPoints, true));
    painter.drawText(ToDevice(sheet.keyTotal, s), Qt::AlignLeft | Qt::AlignVCenter,
                     Q(KeyFootText(document.counts)));
}

QString FileError(const QString& path, const QString& reason) {
    return TranslatedText("quilvane::ChartRender", "Could not write %1: %2.").arg(path, reason);
}

// About this many bytes of pixels are painted at a time over all the sheets drawn at once; each
// sheet's band stays between the least and most below, however many sheets are drawn.
constexpr qsizetype kAllBandsBytes = qsizetype{64} * 1024 * 1024;
constexpr qsizetype kMostBandBytes = qsizetype{32} * 1024 * 1024;
constexpr qsizetype kLeastBandBytes = qsizetype{4} * 1024 * 1024;

int SheetBandRows(QSize size, int atOnce) {
    const qsizetype bytes = std::clamp(kAllBandsBytes / std::max(1, atOnce), kLeastBandBytes, kMostBandBytes);
    const qsizetype row = 4 * static_cast<qsizetype>(std::max(1, size.width()));
    return static_cast<int>(std::clamp<qsizetype>(bytes / row, 1, std::max(1, size.height())));
}

// The bands the sheets drawn at once paint in: each made once and handed on from sheet to sheet, so
// the pixels in memory are a band for each sheet drawn at once, however many sheets there are.
class BandPool {
public:
    explicit BandPool(QSize bandSize) : size_(bandSize) {}
    // A band of its size, null when there is not enough memory for one.
    QImage Take() {
        {
            const std::lock_guard lock(mutex_);
            if (!free_.empty()) {
                QImage band = std::move(free_.back());
                free_.pop_back();
                return band;
            }
        }
        return QImage(size_, QImage::Format_RGB32);
    }
    void Give(QImage band) {
        if (!band.isNull()) {
            const std::lock_guard lock(mutex_);
            free_.push_back(std::move(band));
        }
    }

private:
    QSize size_;
    std::mutex mutex_;
    std::vector<QImage> free_;
};

// One sheet's file, written into a set of its own, or why it could not be; neither when the sheet was
// stopped or never started.
struct WrittenSheet {
    std::unique_ptr<FileSetWriter> file;
    QString error;
};

// How far the sheets drawn side by side got, told to the progress as one figure that only grows.
class SheetsProgress {
public:
    SheetsProgress(WorkProgress* progress, int sheets)
        : progress_(progress), reached_(static_cast<std::size_t>(sheets), 0) {}
    // Sheet `index` is `done` (0 to 1) written.
    void Reached(int index, double done) {
        if (progress_ == nullptr) {
            return;
        }
        const long long permille = std::llround(std::clamp(done, 0.0, 1.0) * 1000);
        const std::lock_guard lock(mutex_);
        long long& reached = reached_[static_cast<std::size_t>(index)];
        if (permille > reached) {
            total_ += permille - reached;
            reached = permille;
            progress_->Report(total_, static_cast<long long>(reached_.size()) * 1000);
        }
    }

private:
    WorkProgress* progress_;
    std::mutex mutex_;
    std::vector<long long> reached_;
    long long total_ = 0;
};

QPageLayout SheetLayout(const ChartSheets& sheets) {
    const double shortSide = std::min(sheets.widthMm, sheets.heightMm);
    const double longSide = std::max(sheets.widthMm, sheets.heightMm);
    return QPageLayout(QPageSize(QSizeF(shortSide, longSide), QPageSize::Millimeter),
                       sheets.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}
} // namespace

ChartSheets SheetsFor(const ChartDocument& document, const PageSize& paper,
                      const ChartSheetOptions& options) {
    return LayOutChartSheets(paper, options, document.counts, document.colourNames);
}

void PaintChartSheet(QPainter& painter, const ChartDocument& document, const ChartSheets& sheets, int index,
                     double devicePixelsPerMm) {
    const double s = devicePixelsPerMm;
    const ChartSheet& sheet = sheets.sheets[static_cast<std::size_t>(index)];
    painter.save();
    PaintHeader(painter, document, sheets, index, s);
    const int borderWidth = std::max(1, static_cast<int>(std::lround(kBorderMm * s)));
    if (!sheet.cells.Empty()) {
        ChartPlacement placement = SheetPlacement(sheet, s);
        placement.borderWidth = borderWidth;
        placement.marks = document.marks;
        placement.cellColours = document.cellColours;
        PaintChart(painter, document.layout, placement);
        PaintRulers(painter, sheet, document.layout.barColor, s);
        PaintRepeatedAndBoards(painter, sheet, s);
    }
    if (sheet.HasKey()) {
        PaintKey(painter, document, sheet, borderWidth, s);
        if (!sheet.boardTable.Empty()) {
            PaintBoardTable(painter, document, sheets, sheet, borderWidth, s);
        }
    }
    painter.restore();
}

QImage RenderChartSheet(const ChartDocument& document, const ChartSheets& sheets, int index, int dpi) {
    if (dpi < kSmallestDpi || dpi > kLargestDpi || index < 0 || index >= sheets.Count()) {
        return {};
    }
    const double scale = dpi / kMmPerInch;
    QImage image(static_cast<int>(std::lround(sheets.widthMm * scale)),
                 static_cast<int>(std::lround(sheets.heightMm * scale)), QImage::Format_RGB32);
    if (image.isNull()) {
        return {};
    }
    const int dotsPerMetre = static_cast<int>(std::lround(scale * 1000.0));
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    image.fill(Qt::white);
    QPainter painter(&image);
    PaintChartSheet(painter, document, sheets, index, scale);
    return image;
}

ChartOutput ExportChartPng(const ChartDocument& document, const QString& path, const PageSize& paper,
                           const ChartSheetOptions& options, int dpi, WorkProgress* progress, int jobs) {
    ChartOutput out;
    if (dpi < kSmallestDpi || dpi > kLargestDpi) {
        out.error = TranslatedText("quilvane::ChartRender", "The resolution must be between %1 and %2 dpi.")
                        .arg(kSmallestDpi)
                        .arg(kLargestDpi);
        return out;
    }
    const ChartSheets sheets = SheetsFor(document, paper, options);
    const double scale = dpi / kMmPerInch;
    const QSize size(static_cast<int>(std::lround(sheets.widthMm * scale)),
                     static_cast<int>(std::lround(sheets.heightMm * scale)));
    const int count = sheets.Count();
    const int atOnce = std::clamp(jobs > 0 ? jobs : QThread::idealThreadCount(), 1, std::max(1, count));
    BandPool bands(QSize(size.width(), SheetBandRows(size, atOnce)));

    // Sheets are drawn side by side, each into a set of its own, and joined into the chart's set in
    // order as they are done. A sheet that fails stops the sheets after it (those before it go on, so
    // the message is the one a sheet-by-sheet export gives); a cancel stops them all.
    SheetsProgress shared(progress, count);
    std::atomic<int> firstFailed{count};
    const auto writeSheet = [&](std::size_t item) {
        const int i = static_cast<int>(item);
        WrittenSheet written;
        if (Cancelled(progress) || i > firstFailed.load()) {
            return written;
        }
        written.file = std::make_unique<FileSetWriter>();
        bool stoppedByOthers = false;
        const QString file = Q(SheetFilePath(path.toStdString(), i + 1, count));
        QImage band = bands.Take();
        written.error = WriteBandedPng(
            *written.file, file, size, dpi, band,
            [&](QPainter& painter) { PaintChartSheet(painter, document, sheets, i, scale); },
            [&](double done) {
                shared.Reached(i, done);
                stoppedByOthers = i > firstFailed.load();
                return !Cancelled(progress) && !stoppedByOthers;
            });
        bands.Give(std::move(band));
        if (stoppedByOthers || Cancelled(progress)) {
            written.error.clear();
            written.file.reset();
        } else if (!written.error.isEmpty()) {
            int seen = firstFailed.load();
            while (i < seen && !firstFailed.compare_exchange_weak(seen, i)) {
            }
        }
        return written;
    };
    // The chart's set: none of its files replaces one at its path until every sheet is written.
    FileSetWriter set;
    RunInOrder(static_cast<std::size_t>(count), atOnce, 2 * static_cast<std::size_t>(atOnce), writeSheet,
               [&](std::size_t, WrittenSheet& written) {
                   if (out.error.isEmpty() && !written.error.isEmpty()) {
                       out.error = written.error;
                   }
                   if (written.file) {
                       set.Take(*written.file);
                   }
               });
    if (Cancelled(progress)) {
        out.error.clear();
        out.cancelled = true;
        return out;
    }
    if (!out.error.isEmpty()) {
        return out;
    }
    QString failed;
    if (const QString reason = set.Land(&failed); !reason.isEmpty()) {
        out.error = FileError(failed, reason);
        return out;
    }
    out.files = set.Paths();
    out.sheets = count;
    return out;
}

ChartOutput ExportChartPdf(const ChartDocument& document, const QString& path, const PageSize& paper,
                           const ChartSheetOptions& options, WorkProgress* progress) {
    ChartOutput out;
    const ChartSheets sheets = SheetsFor(document, paper, options);
    // The PDF is written straight into a file that lands whole or not at all.
    bool stopped = false;
    const QString reason = WriteFileWhole(path, [&](QIODevice& device) {
        QPdfWriter writer(&device);
        writer.setCreator(QStringLiteral("Quilvane"));
        writer.setTitle(Q(ChartDocumentTitle(document, sheets.pitchMm)));
        writer.setResolution(kPdfDpi);
        writer.setPageLayout(SheetLayout(sheets));
        QPainter painter;
        if (!painter.begin(&writer)) {
            return TranslatedText("quilvane::ChartRender", "the PDF could not be started");
        }
        for (int i = 0; i < sheets.Count() && !Cancelled(progress); ++i) {
            if (i > 0) {
                writer.newPage();
            }
            PaintChartSheet(painter, document, sheets, i, kPdfDpi / kMmPerInch);
            Report(progress, i + 1, sheets.Count());
        }
        painter.end();
        // A cancelled PDF is dropped whole, any earlier file kept.
        stopped = Cancelled(progress);
        return stopped ? QStringLiteral("stopped") : QString();
    });
    if (stopped) {
        out.cancelled = true;
        return out;
    }
    if (!reason.isEmpty()) {
        out.error = FileError(path, reason);
        return out;
    }
    out.files << path;
    out.sheets = sheets.Count();
    return out;
}

} // namespace quilvane
