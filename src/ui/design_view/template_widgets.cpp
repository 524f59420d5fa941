#include "design_view/template_widgets.hpp"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include "chart/chart_painter.hpp"

namespace quilvane {

ColourLabel::ColourLabel(const QString& name, QWidget* parent) : QWidget(parent) {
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

void ColourLabel::SetBackColor(Color c) {
    look_.background = c;
    update();
}

void ColourLabel::SetTransparent(bool transparent) {
    transparent_ = transparent;
    update();
}

void ColourLabel::paintEvent(QPaintEvent*) {
    if (transparent_) {
        return;
    }
    QPainter painter(this);
    PaintLabel(painter, rect(), look_);
}

void ColourLabel::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
    emit doubleClicked();
}

CellGrid::CellGrid(QWidget* behind, QWidget* parent) : QWidget(parent), behind_(behind) {
    setObjectName(QStringLiteral("lblCells"));
}

void CellGrid::ShowCells(const TemplateLayout& layout) {
    layout_ = &layout;
    QRect bounds;
    for (const LabelLook& cell : layout.cells) {
        const QRect drawn = ToWholePixels(cell.rect);
        if (!drawn.isEmpty()) {
            bounds |= drawn;
        }
    }
    setGeometry(bounds);
    setVisible(!bounds.isEmpty());
    update();
}

int CellGrid::CellAt(QPoint point) const {
    if (layout_ == nullptr) {
        return 0;
    }
    const QPoint inWindow = point + pos();
    return quilvane::CellAt(*layout_, inWindow.x(), inWindow.y());
}

QRect CellGrid::CellRect(int index) const {
    return layout_ == nullptr ? QRect() : ToWholePixels(layout_->Cell(index).rect).translated(-pos());
}

bool CellGrid::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const int cell = CellAt(help->pos());
        const QString text = cell != 0 ? QString::fromStdString(layout_->Cell(cell).tooltip)
                                       : (behind_ ? behind_->toolTip() : QString());
        if (text.isEmpty()) {
            QToolTip::hideText();
            event->ignore();
        } else {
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
    ChartPaintOptions options;
    options.origin = QPointF(pos());
    PaintChart(painter, *layout_, options);
}

void CellGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
    if (CellAt(event->position().toPoint()) == 0) {
        emit gapDoubleClicked();
    }
}

} // namespace quilvane
