#pragma once

#include <QDialog>
#include <QImage>
#include <QSize>
#include <QWidget>

#include "picture/framing.hpp"

class QCheckBox;
class QLabel;
class QSlider;
class QSpinBox;

namespace quilvane {

// The picture as the framing shows it (turned and flipped), scaled to fit, with the crop drawn
// on it: drag inside the rectangle to move it, at an edge or corner to resize it, anywhere else
// (or anywhere inside while it keeps the whole picture) to draw a new one.
class CropView : public QWidget {
    Q_OBJECT
public:
    explicit CropView(QWidget* parent = nullptr);
    // `shown` is the picture turned and flipped, at any scale; `fullSize` its size in pixels.
    void SetPicture(const QImage& shown, QSize fullSize);
    // The crop in pixels of the full-size shown picture.
    void SetCrop(const CropRect& crop);
    [[nodiscard]] const CropRect& Crop() const { return crop_; }
    // Where pixel (x, y) of the full-size shown picture is drawn.
    [[nodiscard]] QPointF ToView(double x, double y) const;

signals:
    void cropDragged(const CropRect& crop);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    [[nodiscard]] QRectF PictureArea() const;
    [[nodiscard]] QPointF ToPicture(QPointF view) const;
    [[nodiscard]] QRectF CropArea() const;

    QImage shown_;
    QSize full_;
    CropRect crop_;
    // What the drag in progress does: which edges it moves (a move moves all four).
    enum Edge { kLeft = 1, kTop = 2, kRight = 4, kBottom = 8, kMove = 16, kNew = 32 };
    int dragging_ = 0;
    QPointF pressedAt_; // in picture pixels
    CropRect pressedCrop_;
};

// Crop, turn, flip and adjust the picture before it is reduced. Every change is sent at once
// (framingChanged), so the "Original" box can show the adjustments as they are made.
class FramingDialog : public QDialog {
    Q_OBJECT
public:
    // `upright` is the picture as loaded (upright by its own orientation), at any scale;
    // `fullSize` its size in pixels.
    FramingDialog(const QImage& upright, QSize fullSize, const Framing& framing, QWidget* parent = nullptr);

    [[nodiscard]] const Framing& CurrentFraming() const { return framing_; }

signals:
    void framingChanged(const Framing& framing);

private:
    void Turn(int quarters); // clockwise as seen
    void Flip(bool horizontal);
    void SetCropKind(CropKind kind);
    void Changed();
    [[nodiscard]] QSize ShownSize() const;

    QImage upright_;
    QSize fullSize_;
    Framing framing_;
    CropView* view_ = nullptr;
    QLabel* words_ = nullptr;
    QCheckBox* flipHorizontal_ = nullptr;
    QCheckBox* flipVertical_ = nullptr;
    QSlider* brightness_ = nullptr;
    QSlider* contrast_ = nullptr;
    QSlider* saturation_ = nullptr;
    bool updating_ = false;
};

} // namespace quilvane
