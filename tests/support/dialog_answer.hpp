#pragma once

#include <functional>

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <QTimer>

namespace quilvane::testing {

// Answers the next modal dialog that opens: when it is shown, `answer` runs from its own event loop.
// Event-driven, so it works however the dialog was opened (a real click included). An answer that
// leaves the dialog open (a failed check inside it, a button not found) would hold the test in the
// dialog's exec() for ever: the dialog still open `limitMs` after it showed is closed, with a
// warning, and answered() is false.
class AnswerNextDialog : public QObject {
public:
    explicit AnswerNextDialog(std::function<void(QDialog*)> answer, int limitMs = 5000)
        : answer_(std::move(answer)), limitMs_(limitMs) {
        qApp->installEventFilter(this);
    }
    ~AnswerNextDialog() override { qApp->removeEventFilter(this); }
    bool answered() const { return shown_ && !closedAtLimit_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!shown_ && event->type() == QEvent::Show) {
            if (auto* dialog = qobject_cast<QDialog*>(watched); dialog && dialog->isModal()) {
                shown_ = true;
                QTimer::singleShot(0, dialog, [this, dialog] { answer_(dialog); });
                auto* limit = new QTimer(this);
                limit->setSingleShot(true);
                connect(limit, &QTimer::timeout, this, [this, open = QPointer<QDialog>(dialog)] {
                    if (open && open->isVisible()) {
                        closedAtLimit_ = true;
                        qWarning("The dialog \"%s\" was still open %d ms after it showed: closing it.",
                                 qPrintable(open->windowTitle()), limitMs_);
                        open->reject();
                    }
                });
                limit->start(limitMs_);
            }
        }
        return false;
    }

private:
    std::function<void(QDialog*)> answer_;
    int limitMs_;
    bool shown_ = false;
    bool closedAtLimit_ = false;
};

} // namespace quilvane::testing
