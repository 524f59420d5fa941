/*
 * Moves the keyboard focus through a grid of result boxes with the arrow, Home and End keys. The
 * constructor installs the object as an event filter on the boxes, so eventFilter sees a key press
 * before the box does, turns it into a palette number and hands that to MoveTo. MoveTo keeps
 * current_ equal to the box that accepts Tab.
 */
#include "main_window/result_keys.hpp"

#include <algorithm>

#include <QKeyEvent>

#include "base/picture_box.hpp"

namespace quilvane {

ResultGridKeys::ResultGridKeys(const std::array<PictureBox*, kPaletteCount>& results, QObject* parent)
    : QObject(parent), results_(results) {
    for (PictureBox* box : results_) {
        box->ReachByKeyboard(Qt::NoFocus);
        box->installEventFilter(this);
    }
    // Matches current_, which starts at 1; MoveTo relies on the two agreeing.
    results_.front()->setFocusPolicy(Qt::TabFocus);
}

bool ResultGridKeys::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) {
        return QObject::eventFilter(watched, event);
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    const auto at = std::find(results_.begin(), results_.end(), watched);
    // Arrows on the numeric pad carry KeypadModifier, so that bit is ignored; with Shift or Ctrl
    // held the key goes on to the box.
    if (at == results_.end() || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
        return QObject::eventFilter(watched, event);
    }
    const int palette = static_cast<int>(at - results_.begin()) + 1;
    const int column = (palette - 1) % kColumns;
    const int rows = kPaletteCount / kColumns;
    const int row = (palette - 1) / kColumns;
    int to = 0;
    switch (key->key()) {
    case Qt::Key_Left:
        // Rows do not wrap: palette 5 is in column 0, so Left stays at 5.
        to = column > 0 ? palette - 1 : palette;
        break;
    case Qt::Key_Right:
        to = column < kColumns - 1 ? palette + 1 : palette;
        break;
    case Qt::Key_Up:
        to = row > 0 ? palette - kColumns : palette;
        break;
    case Qt::Key_Down:
        to = row < rows - 1 ? palette + kColumns : palette;
        break;
    case Qt::Key_Home:
        to = 1;
        break;
    case Qt::Key_End:
        to = kPaletteCount;
        break;
    default:
        return QObject::eventFilter(watched, event);
    }
    MoveTo(to);
    return true;
}

void ResultGridKeys::MoveTo(int palette) {
    // Must run before current_ changes, while it still names the old box.
    results_[static_cast<std::size_t>(current_ - 1)]->setFocusPolicy(Qt::NoFocus);
    current_ = palette;
    PictureBox* box = results_[static_cast<std::size_t>(current_ - 1)];
    box->setFocusPolicy(Qt::TabFocus);
    box->setFocus(Qt::TabFocusReason);
}

} // namespace quilvane
