/*
 * Holds a small drawing in a QImage, shows it in a framed widget, and converts pixels between the
 * program's colours and Qt's. GetPixel and SetPixel work on the image alone, and paintEvent later
 * copies it to the screen. SetPixel asks for no repaint, so a change shows when the widget is next
 * painted.
 */
#include "main_window/picture_box.hpp"

#include <QMouseEvent>
#include <QPainter>

namespace quilvane {

QRgb ToQRgb(Color c) {
    const Channels ch = SplitColor(c);
    return qRgb(ch.red & 0xFF, ch.green & 0xFF, ch.blue & 0xFF);
}

Color FromQRgb(QRgb rgb) {
    return RGB(qRed(rgb), qGreen(rgb), qBlue(rgb));
}

SourceImage ToSourceImage(const QImage& picture) {
    SourceImage image;
    for (int y = 0; y < kGridSide; ++y) {
        for (int x = 0; x < kGridSide; ++x) {
            image.SetPixel(x, y, FromQRgb(picture.pixel(x, y)));
        }
    }
    return image;
}

QImage ToQImage(const SourceImage& image) {
    QImage picture(kGridSide, kGridSide, QImage::Format_RGB32);
    for (int y = 0; y < kGridSide; ++y) {
        for (int x = 0; x < kGridSide; ++x) {
            picture.setPixel(x, y, ToQRgb(image.Pixel(x, y)));
        }
    }
    return picture;
}

PictureBox::PictureBox(int surfaceSide, QWidget* parent)
    : QWidget(parent), surface_(surfaceSide, surfaceSide, QImage::Format_RGB32) {
    surface_.fill(Qt::white);
    setFixedSize(surfaceSide + 2, surfaceSide + 2);
    // Qt then skips clearing the background, which works because paintEvent covers the whole
    // widget with frame and surface.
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

void PictureBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Mid));
    // The outline reaches one pixel past the width and height given to drawRect, hence the - 1.
    painter.drawRect(0, 0, width() - 1, height() - 1);
    painter.drawImage(QRect(1, 1, surface_.width(), surface_.height()), surface_);
}

void PictureBox::mousePressEvent(QMouseEvent* event) {
    pressed_ = event->button() == Qt::LeftButton;
}

// A click needs the left button both pressed and released inside the box; dragging out before
// letting go cancels it.
void PictureBox::mouseReleaseEvent(QMouseEvent* event) {
    const bool click =
        pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed_ = false;
    if (click) {
        emit clicked();
    }
}

} // namespace quilvane
