/*
 * Makes Shift+F10 act as the Menu key by sending the focused widget a keyboard context-menu event.
 */
#include "base/menu_key.hpp"

#include <QApplication>
#include <QContextMenuEvent>
#include <QShortcut>
#include <QWidget>

namespace quilvane {

void AddMenuKey(QWidget& window) {
    auto* key = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F10), &window);
    key->setObjectName(QStringLiteral("keyContextMenu"));
    QObject::connect(key, &QShortcut::activated, &window, [&window] {
        // Without a focused widget the window itself gets the event, aimed at its centre.
        QWidget* at = window.focusWidget() != nullptr ? window.focusWidget() : &window;
        const QPoint middle = at->rect().center();
        QContextMenuEvent event(QContextMenuEvent::Keyboard, middle, at->mapToGlobal(middle));
        // sendEvent delivers before it returns, so the event can live on the stack.
        QApplication::sendEvent(at, &event);
    });
}

} // namespace quilvane
