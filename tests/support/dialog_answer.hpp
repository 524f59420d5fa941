#pragma once

#include <functional>

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QTimer>

namespace quilvane::testing {

// Answers the next modal dialog that opens: when it is shown, `answer` runs from its own event loop.
// Event-driven, so it works however the dialog was opened (a real click included).
class AnswerNextDialog : public QObject {
public:
    explicit AnswerNextDialog(std::function<void(QDialog*)> answer) : answer_(std::move(answer)) {
        qApp->installEventFilter(this);
    }
    ~AnswerNextDialog() override { qApp->removeEventFilter(this); }
    bool answered() const { return answered_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!answered_ && event->type() == QEvent::Show) {
            if (auto* dialog = qobject_cast<QDialog*>(watched); dialog && dialog->isModal()) {
                answered_ = true;
                QTimer::singleShot(0, dialog, [this, dialog] { answer_(dialog); });
            }
        }
        return false;
    }

private:
    std::function<void(QDialog*)> answer_;
    bool answered_ = false;
};

} // namespace quilvane::testing
