/*
 * Widgets for the chart window that paint themselves and turn mouse events into signals, leaving
 * it to the receivers to act on them. CellGrid draws the whole chart as one widget and finds the
 * cell under the mouse from the layout. It keeps a pointer to the layout given to ShowChart, so
 * that layout must stay alive while the grid uses it; before the first ShowChart it paints nothing
 * and finds no cell. Cell numbers start at 1, and 0 means no cell.
 */
#include "design_view/template_widgets.hpp"

#include <algorithm>
#include <cstdlib>

#include <QAccessibleWidget>
#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QToolTip>

#include "chart/chart_rules.hpp"

namespace quilvane {

namespace {
// What assistive technology takes the painted controls for: labels, the chart as a picture, the bars
// as separators.
QAccessibleInterface* MakeAccessible(const QString& className, QObject* object) {
    // Qt asks the factory about objects of other kinds as well; null leaves them to the other
    // factories.
    if (object == nullptr || !object->isWidgetType()) {
        return nullptr;
    }
    auto* widget = static_cast<QWidget*>(object);
    if (className == QLatin1String("quilvane::ColourLabel")) {
        return new QAccessibleWidget(widget, QAccessible::StaticText);
    }
    if (className == QLatin1String("quilvane::CellGrid")) {
        return new QAccessibleWidget(widget, QAccessible::Graphic);
    }
    if (className == QLatin1String("quilvane::ChartBar")) {
        return new QAccessibleWidget(widget, QAccessible::Separator);
    }
    return nullptr;
}

void InstallAccessibleFactory() {
    // The initialiser of a static runs once, so the factory is installed a single time however
    // many labels are made. It is in place from the first ColourLabel on.
    static const bool installed = [] {
        QAccessible::installFactory(MakeAccessible);
        return true;
    }();
    (void)installed;
}
} // namespace

ColourLabel::ColourLabel(const QString& name, QWidget* parent) : QWidget(parent) {
    InstallAccessibleFactory();
    setObjectName(name);
}

void ColourLabel::SetLook(const LabelLook& look) {
    look_ = look;
    setGeometry(ToWholePixels(look.rect));
    setToolTip(QString::fromStdString(look.tooltip));
    update();
}

void ColourLabel::Place(const PixelRect& rect) {
    look_.rect = rect;
    setGeometry(ToWholePixels(rect));
}

QFont ColourLabel::CaptionFont() const {
    return quilvane::CaptionFont(CaptionSize(rect(), look_));
}

void ColourLabel::SetTransparent(bool transparent) {
    transparent_ = transparent;
    update();
}

void ColourLabel::SetChosen(bool chosen) {
    chosen_ = chosen;
    update();
}

void ColourLabel::SetLegibleInk(bool legible) {
    legibleInk_ = legible;
    update();
}

void ColourLabel::paintEvent(QPaintEvent*) {
    // Nothing is painted, but the widget keeps its place and still gets its mouse events and
    // tooltip.
    if (transparent_) {
        return;
    }
    QPainter painter(this);
    if (legibleInk_) {
        // The ink is changed in a copy, so look_ keeps its own text colour for when legible ink is
        // switched off.
        LabelLook shown = look_;
        shown.textColor = LegibleInk(look_.background);
        PaintLabel(painter, rect(), shown);
    } else {
        PaintLabel(painter, rect(), look_);
    }
    if (chosen_) {
        // Black and white rings, so the mark shows on every colour.
        painter.setBrush(Qt::NoBrush);
        // A pen 2 wide on a rectangle inset by 1 covers pixels 0 and 1 from the edge; inset by 3
        // it covers 2 and 3. The white ring thus lies directly inside the black one.
        painter.setPen(QPen(Qt::black, 2));
        painter.drawRect(rect().adjusted(1, 1, -1, -1));
        painter.setPen(QPen(Qt::white, 2));
        painter.drawRect(rect().adjusted(3, 3, -3, -3));
    }
}

void ColourLabel::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        emit pressed();
    }
    QWidget::mousePressEvent(event);
}

// Qt's default handler would treat the second click as another press. Here a double-click gives
// one pressed and then doubleClicked, and accepting the event keeps it from the parent.
void ColourLabel::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
    emit doubleClicked();
}

// The largest centred square: a box of 30 x 20 gives a side of 20 at x = 5, y = 0.
QRect LegendCheckBox::IndicatorRect() const {
    const int side = std::min(width(), height());
    return QRect((width() - side) / 2, (height() - side) / 2, side, side);
}

void LegendCheckBox::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.rect = IndicatorRect();
    painter.drawPrimitive(QStyle::PE_IndicatorCheckBox, option);
}

// The whole widget takes the click, not just the square that is painted.
bool LegendCheckBox::hitButton(const QPoint& pos) const {
    return rect().contains(pos);
}

ChartBar::ChartBar(const QString& name, const TemplateLayout& layout, QWidget* parent)
    : QWidget(parent), layout_(layout) {
    setObjectName(name);
}

void ChartBar::Place(const PixelRect& rect) {
    setGeometry(ToWholePixels(rect));
}

void ChartBar::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
    emit doubleClicked();
}

CellGrid::CellGrid(QWidget* behind, QWidget* parent) : QWidget(parent), behind_(behind) {
    setObjectName(QStringLiteral("lblCells"));
}

void CellGrid::ShowChart(const TemplateLayout& layout) {
    layout_ = &layout;
    placement_ = ViewPlacement(layout);
    // ViewPlacement builds a new placement, so the ink setting has to be put into it again.
    placement_.legibleInk = legibleInk_;
    QRect bounds;
    const auto cover = [&bounds](const QRect& drawn) {
        // An empty rectangle can still have a position, and must not stretch the bounds.
        if (!drawn.isEmpty()) {
            bounds |= drawn;
        }
    };
    for (const QRect& drawn : placement_.cells) {
        cover(drawn);
    }
    cover(placement_.acrossBar);
    cover(placement_.uprightBar);
    // The grid spans just what is drawn and is hidden when that is nothing.
    setGeometry(bounds);
    setVisible(!bounds.isEmpty());
    update();
}

int CellGrid::CellAt(QPoint point) const {
    if (layout_ == nullptr) {
        return 0;
    }
    // The layout counts in window pixels, the mouse in the grid's own. With the grid at (40, 60),
    // its point (5, 5) is looked up as (45, 65).
    const QPoint inWindow = point + pos();
    return quilvane::CellAt(*layout_, inWindow.x(), inWindow.y());
}

// The inverse shift, from window pixels back to the grid's own. Once a chart is shown, index must
// be a cell's number from 1 up; 0 would index before the first.
QRect CellGrid::CellRect(int index) const {
    return layout_ == nullptr ? QRect()
                              : placement_.cells[static_cast<std::size_t>(index - 1)].translated(-pos());
}

bool CellGrid::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const int cell = CellAt(help->pos());
        // Between cells the tooltip of the widget behind shows through, as if the grid were not
        // there.
        const QString text = cell != 0 ? QString::fromStdString(layout_->Cell(cell).tooltip)
                                       : (behind_ ? behind_->toolTip() : QString());
        if (text.isEmpty()) {
            QToolTip::hideText();
            event->ignore();
        } else {
            // Given a cell's rectangle, Qt hides the tip when the mouse leaves that cell, so the
            // next cell can show its own.
            QToolTip::showText(help->globalPos(), text, this, cell != 0 ? CellRect(cell) : QRect());
        }
        return true;
    }
    return QWidget::event(event);
}

void CellGrid::paintEvent(QPaintEvent*) {
    if (layout_ == nullptr) {
        return;
    }
    QPainter painter(this);
    // In window pixels: this cancels the offset a child's painter carries, and drawStaticText pays
    // to take a translation out again for each of up to 1024 captions.
    painter.translate(-pos());
    PaintChart(painter, *layout_, placement_);
}

void CellGrid::SetLegibleInk(bool legible) {
    // Kept in two places: legibleInk_ lasts into the next ShowChart, the placement's flag serves
    // the chart now shown.
    legibleInk_ = legible;
    placement_.legibleInk = legible;
    update();
}

void CellGrid::SetPainting(bool painting) {
    painting_ = painting;
    // A drag under way is dropped here without dragEnded.
    dragging_ = false;
    if (painting) {
        setCursor(Qt::CrossCursor);
    } else {
        unsetCursor();
    }
}

void CellGrid::mousePressEvent(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    const int cell = painting_ ? CellAt(point) : 0;
    // Outside painting, or in a gap between cells, the press goes on to the base class.
    if (cell == 0) {
        QWidget::mousePressEvent(event);
        return;
    }
    event->accept();
    // A plain left press alone starts a drag; other buttons and modifiers are still reported
    // through cellPressed, for the receiver to interpret.
    dragging_ = event->button() == Qt::LeftButton && event->modifiers() == Qt::NoModifier;
    lastDrag_ = point;
    lastCell_ = cell;
    emit cellPressed(cell, event->button(), event->modifiers());
}

void CellGrid::mouseMoveEvent(QMouseEvent* event) {
    if (!painting_ || !dragging_) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    event->accept();
    // Every pixel on the way from the last point, so a quick stroke leaves no gaps.
    const QPoint to = event->position().toPoint();
    const QPoint step = to - lastDrag_;
    // The longer of the two distances, so no step moves more than one pixel along either axis.
    // From (10, 10) to (14, 12) there are 4 steps: (11, 10), (12, 11), (13, 11), (14, 12). Without
    // movement steps is 0, and the loop with its division does not run.
    const int steps = std::max(std::abs(step.x()), std::abs(step.y()));
    for (int i = 1; i <= steps; ++i) {
        const QPoint at(lastDrag_.x() + step.x() * i / steps, lastDrag_.y() + step.y() * i / steps);
        const int cell = CellAt(at);
        // A gap leaves lastCell_ alone, so crossing one and returning to the same cell reports
        // nothing new. A cell entered again after another one is reported again.
        if (cell != 0 && cell != lastCell_) {
            lastCell_ = cell;
            emit cellDragged(cell);
        }
    }
    lastDrag_ = to;
}

void CellGrid::mouseReleaseEvent(QMouseEvent* event) {
    if (!painting_ || !dragging_) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    event->accept();
    dragging_ = false;
    emit dragEnded();
}

void CellGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
    const int cell = CellAt(event->position().toPoint());
    if (cell == 0) {
        emit gapDoubleClicked();
    } else if (painting_) {
        // Qt delivers the second of two quick presses as a double-click, so it is handled as a
        // press; otherwise fast clicking would lose every other cell.
        mousePressEvent(event);
    }
}

void CellGrid::contextMenuEvent(QContextMenuEvent* event) {
    // While painting, a right-click on a cell picks its colour instead of opening the menu.
    if (painting_ && CellAt(event->pos()) != 0) {
        event->accept();
    } else {
        QWidget::contextMenuEvent(event);
    }
}

} // namespace quilvane
