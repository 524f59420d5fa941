#pragma once

#include <functional>

#include <QString>

class QWidget;

namespace quilvane {

// Tells the user something went wrong: a warning box over `parent`. Tests put a recorder in its place.
void ShowUserMessage(QWidget* parent, const QString& title, const QString& text);

using UserMessageHandler = std::function<void(QWidget* parent, const QString& title, const QString& text)>;

// Replaces the warning box for its lifetime, and puts the previous handler back afterwards.
class ScopedUserMessageHandler {
public:
    explicit ScopedUserMessageHandler(UserMessageHandler handler);
    ~ScopedUserMessageHandler();
    ScopedUserMessageHandler(const ScopedUserMessageHandler&) = delete;
    ScopedUserMessageHandler& operator=(const ScopedUserMessageHandler&) = delete;

private:
    UserMessageHandler previous_;
};

} // namespace quilvane
