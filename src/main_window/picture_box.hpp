#pragma once

#include <QImage>
#include <QWidget>

#include "colour/color.hpp"
#include "colour/grids.hpp"

namespace quilvane {

// A box with a persistent pixel surface, read and written pixel by pixel and shown 1:1 (in
// device-independent pixels) inside a one-pixel frame. The drawing survives repaints.
class PictureBox : public QWidget {
    Q_OBJECT
public:
    // surfaceSide: the drawing area in pixels; the widget is two pixels larger for its frame.
    explicit PictureBox(int surfaceSide, QWidget* parent = nullptr);

    // Out-of-surface reads give black and writes are dropped, as a device context clips.
    [[nodiscard]] Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color c);

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QImage surface_;
    bool pressed_ = false;
};

// Conversions between the program's packed colour and Qt's.
QRgb ToQRgb(Color c);
Color FromQRgb(QRgb rgb);

// A 32 x 32 picture as the program's source image and back. Precondition: the picture is at least
// 32 x 32; only its top-left 32 x 32 pixels are read.
SourceImage ToSourceImage(const QImage& picture);
QImage ToQImage(const SourceImage& image);

} // namespace quilvane
