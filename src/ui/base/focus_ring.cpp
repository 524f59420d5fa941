/*
 * Keeps a frame around a sibling widget by watching that widget's events. The event filter notes
 * how the focus arrived and calls Follow, which places, stacks and shows or hides the ring from
 * the target's current state.
 */
#include "base/focus_ring.hpp"

#include <QFocusEvent>
#include <QPainter>

namespace quilvane {

// Sharing the target's parent lets the ring reach outside the target and use the same coordinates
// for its geometry.
FocusRing::FocusRing(QWidget* target) : QWidget(target->parentWidget()), target_(target) {
    setObjectName(target->objectName() + QStringLiteral("FocusRing"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    hide();
    target->installEventFilter(this);
}

bool FocusRing::eventFilter(QObject* watched, QEvent* event) {
    if (watched != target_) {
        return QWidget::eventFilter(watched, event);
    }
    switch (event->type()) {
    case QEvent::FocusIn: {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Coming back to the window, or from a popup, keeps the way the focus first came.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            // Any reason but the mouse counts as keyboard, including a plain setFocus() from code.
            byKeyboard_ = reason != Qt::MouseFocusReason;
        }
        Follow();
        break;
    }
    case QEvent::FocusOut:
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
        Follow();
        break;
    default:
        break;
    }
    // The events are only observed; the target still receives them.
    return QWidget::eventFilter(watched, event);
}

void FocusRing::Follow() {
    // The pointer is tested first because the target can be destroyed while the ring lives on in
    // the parent.
    const bool shown = target_ && target_->isVisible() && target_->hasFocus() && byKeyboard_;
    if (shown) {
        setGeometry(target_->geometry().adjusted(-kMargin, -kMargin, kMargin, kMargin));
        stackUnder(target_);
    }
    setVisible(shown);
}

void FocusRing::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    constexpr int kWidth = 2;
    painter.setPen(QPen(palette().color(QPalette::Highlight), kWidth));
    painter.setBrush(Qt::NoBrush);
    // The pen straddles its line, so moving in by half its width keeps the stroke inside the ring.
    // With a margin of 3 and a width of 2, one pixel stays free beside the target.
    painter.drawRect(QRectF(rect()).adjusted(kWidth / 2.0, kWidth / 2.0, -kWidth / 2.0, -kWidth / 2.0));
}

} // namespace quilvane
