/*
 * Runs a function on a Qt pool thread while a dialog shows its progress. Both sides share one
 * WorkProgress: a timer reads its permille for the dialog, and Cancel marks it for the work to
 * notice. When the work returns, the dialog goes, the callback runs and Finished is emitted.
 */
#include "base/background_work.hpp"

#include <utility>

#include <QEventLoop>
#include <QFutureWatcher>
#include <QProgressDialog>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

namespace quilvane {

BackgroundWork::BackgroundWork(QWidget* window, const QString& label, int delayMilliseconds,
                               std::function<void(WorkProgress&)> work, std::function<void(bool)> finished)
    : QObject(window), progress_(std::make_shared<WorkProgress>()), finished_(std::move(finished)),
      watcher_(new QFutureWatcher<void>(this)) {
    dialog_ = new QProgressDialog(label, tr("Cancel"), 0, 1000, window);
    dialog_->setObjectName(QStringLiteral("workProgress"));
    dialog_->setWindowTitle(QStringLiteral("Quilvane"));
    dialog_->setWindowModality(Qt::WindowModal);
    // Otherwise the dialog would reset and hide itself on reaching 1000, even with the work still
    // running.
    dialog_->setAutoClose(false);
    dialog_->setAutoReset(false);
    dialog_->setMinimumDuration(delayMilliseconds);
    dialog_->setValue(0);
    connect(dialog_, &QProgressDialog::canceled, this, &BackgroundWork::Cancel);
    auto* ticker = new QTimer(dialog_);
    connect(ticker, &QTimer::timeout, dialog_, [this] {
        if (running_ && !progress_->Cancelled() && dialog_ != nullptr) {
            dialog_->setValue(progress_->Permille());
        }
    });
    ticker->start(100);

    // Connected before the future is set, so even a very short job's end is noticed.
    connect(watcher_, &QFutureWatcherBase::finished, this, [this] {
        running_ = false;
        DropDialog();
        if (finished_) {
            finished_(progress_->Cancelled());
        }
        emit Finished();
    });
    // The worker holds the progress itself, so it never reaches into this object.
    watcher_->setFuture(
        QtConcurrent::run([work = std::move(work), progress = progress_] { work(*progress); }));
}

// Disconnecting keeps the callback from running. The wait blocks until the work returns, so the
// work should check for cancellation often.
BackgroundWork::~BackgroundWork() {
    progress_->Cancel();
    watcher_->disconnect(this);
    watcher_->waitForFinished();
    DropDialog();
}

bool BackgroundWork::RunAndWait(QWidget* window, const QString& label, int delayMilliseconds,
                                std::function<void(WorkProgress&)> work) {
    QEventLoop loop;
    bool cancelled = false;
    BackgroundWork job(window, label, delayMilliseconds, std::move(work), [&](bool c) {
        cancelled = c;
        loop.quit();
    });
    QTimer delay;
    delay.setSingleShot(true);
    connect(&delay, &QTimer::timeout, &loop, &QEventLoop::quit);
    delay.start(delayMilliseconds);
    // User input is held back for the delay, so a short job ends without a dialog. With a delay of
    // 500 ms, a two-second job leaves this loop at 500 and continues in the second one, where
    // Cancel can be clicked.
    if (job.Running()) {
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    delay.stop();
    if (job.Running()) {
        if (job.Dialog() != nullptr) {
            job.Dialog()->show();
        }
        loop.exec();
    }
    return !cancelled;
}

QProgressDialog* BackgroundWork::Dialog() const {
    return dialog_;
}

void BackgroundWork::Cancel() {
    progress_->Cancel();
    DropDialog();
}

// Deletion waits for the work to end, so the destructor does not block the window.
void BackgroundWork::Abandon() {
    Cancel();
    finished_ = nullptr;
    if (running_) {
        connect(this, &BackgroundWork::Finished, this, &QObject::deleteLater);
    } else {
        deleteLater();
    }
}

void BackgroundWork::DropDialog() {
    if (dialog_ == nullptr) {
        return;
    }
    // Deleted later: this may run inside the dialog's own event handling.
    QProgressDialog* dialog = dialog_;
    // Cleared and disconnected first, so that closing the dialog cannot lead back into Cancel.
    dialog_ = nullptr;
    dialog->disconnect(this);
    dialog->reset();
    dialog->hide();
    dialog->deleteLater();
}

} // namespace quilvane
