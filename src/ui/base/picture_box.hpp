#pragma once

#include <QImage>
#include <QWidget>

#include "colour/color.hpp"

namespace quilvane {

// A box with a persistent pixel surface, read and written pixel by pixel and shown 1:1 (in
// device-independent pixels) inside a one-pixel frame. The drawing survives repaints. To assistive
// technology it is a button (pressed as a click) while something listens to its clicks, a picture
// otherwise; its accessible name and description say what it shows.
class PictureBox : public QWidget {
    Q_OBJECT
public:
    // surfaceSide: the drawing area in pixels; the widget is two pixels larger for its frame.
    explicit PictureBox(int surfaceSide, QWidget* parent = nullptr);

    // Out-of-surface reads give black and writes are dropped, as a device context clips.
    [[nodiscard]] Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color c);
    // The whole surface at once; a picture of another size is drawn from the top-left and clipped.
    [[nodiscard]] const QImage& Surface() const { return surface_; }
    void SetSurface(const QImage& picture);

    // Lets the keyboard reach the box (with `policy`): Enter or Space then clicks it, and while it has
    // the keyboard's focus a frame is drawn around it, outside its place. The box needs a parent.
    void ReachByKeyboard(Qt::FocusPolicy policy = Qt::TabFocus);
    // Whether a click does anything: something listens to clicked().
    [[nodiscard]] bool Pressable() const;

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QImage surface_;
    bool pressed_ = false;
    QWidget* ring_ = nullptr; // the focus frame, in the parent, once the keyboard may reach the box
};

} // namespace quilvane
