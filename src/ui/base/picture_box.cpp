#include "base/picture_box.hpp"

#include <QMouseEvent>
#include <QPainter>

#include "base/qt_colour.hpp"

namespace quilvane {

PictureBox::PictureBox(int surfaceSide, QWidget* parent)
    : QWidget(parent), surface_(surfaceSide, surfaceSide, QImage::Format_RGB32) {
    surface_.fill(Qt::white);
    setFixedSize(surfaceSide + 2, surfaceSide + 2);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

Color PictureBox::GetPixel(int x, int y) const {
    if (!surface_.valid(x, y)) {
        return kBlack;
    }
    return FromQRgb(surface_.pixel(x, y));
}

void PictureBox::SetPixel(int x, int y, Color c) {
    if (surface_.valid(x, y)) {
        surface_.setPixel(x, y, ToQRgb(c));
    }
}

void PictureBox::SetSurface(const QImage& picture) {
    QPainter painter(&surface_);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(0, 0, picture);
}

void PictureBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(0, 0, width() - 1, height() - 1);
    painter.drawImage(QRect(1, 1, surface_.width(), surface_.height()), surface_);
}

void PictureBox::mousePressEvent(QMouseEvent* event) {
    pressed_ = event->button() == Qt::LeftButton;
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event) {
    const bool click =
        pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed_ = false;
    if (click) {
        emit clicked();
    }
}

} // namespace quilvane
