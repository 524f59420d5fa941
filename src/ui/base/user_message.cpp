/*
 * Passes a message to the one handler shared by the whole program, or shows a modal warning box
 * while that handler is empty.
 */
#include "base/user_message.hpp"

#include <QMessageBox>

namespace quilvane {

namespace {
UserMessageHandler& Handler() {
    static UserMessageHandler handler;
    return handler;
}
} // namespace

void ShowUserMessage(QWidget* parent, const QString& title, const QString& text) {
    if (Handler()) {
        Handler()(parent, title, text);
        return;
    }
    QMessageBox::warning(parent, title, text);
}

ScopedUserMessageHandler::ScopedUserMessageHandler(UserMessageHandler handler) : previous_(Handler()) {
    Handler() = std::move(handler);
}

ScopedUserMessageHandler::~ScopedUserMessageHandler() {
    // Nested scopes must end in the reverse order of their making, or a replaced handler comes
    // back.
    Handler() = std::move(previous_);
}

} // namespace quilvane
