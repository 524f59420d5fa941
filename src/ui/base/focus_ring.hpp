#pragma once

#include <QPointer>
#include <QWidget>

namespace quilvane {

// A frame drawn around a widget, just outside it, while the widget has the keyboard's focus: for
// controls that fill their whole place with a picture and have no room inside for a focus mark. It
// lies in the widget's parent, under the widget, and takes no mouse events; the widget keeps its
// place and size. Focus that came with a mouse click shows no frame, as with the style's buttons.
class FocusRing : public QWidget {
    Q_OBJECT
public:
    // The frame's distance outside `target` (its width included), in pixels.
    static constexpr int kMargin = 3;

    // `target` must have a parent, in which the ring lives.
    explicit FocusRing(QWidget* target);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void Follow();

    QPointer<QWidget> target_;
    bool byKeyboard_ = false;
};

} // namespace quilvane
