#pragma once

#include <functional>
#include <memory>

#include <QObject>
#include <QPointer>
#include <QString>

#include "work/work_progress.hpp"

class QProgressDialog;
class QWidget;
template <typename T> class QFutureWatcher;

namespace quilvane {

// Long work run on a worker thread while the window stays responsive. When it takes longer than
// the delay, a window-modal progress dialog over the window shows how far it got and offers
// Cancel. `finished` runs on the window's thread once the work has returned, told whether it was
// cancelled; its owner may also drop it, after which `finished` never runs.
class BackgroundWork : public QObject {
    Q_OBJECT
public:
    // The work receives the progress to report to and to look at between its steps.
    BackgroundWork(QWidget* window, const QString& label, int delayMilliseconds,
                   std::function<void(WorkProgress&)> work, std::function<void(bool cancelled)> finished);
    // Cancels work still running and waits for it to stop.
    ~BackgroundWork() override;
    BackgroundWork(const BackgroundWork&) = delete;
    BackgroundWork& operator=(const BackgroundWork&) = delete;

    // For callers that need the outcome before they go on: runs the work on a worker thread and
    // returns once it is over, true unless it was cancelled. The window is kept painted meanwhile;
    // input waits until the progress dialog shows, which then takes it alone.
    static bool RunAndWait(QWidget* window, const QString& label, int delayMilliseconds,
                           std::function<void(WorkProgress&)> work);

    void Cancel();
    // Cancels and lets go: `finished` never runs, and the object deletes itself once the work stopped.
    void Abandon();
    [[nodiscard]] bool Running() const { return running_; }
    // The dialog, made at once and shown only after the delay.
    [[nodiscard]] QProgressDialog* Dialog() const;

signals:
    void Finished();

private:
    void DropDialog();

    std::shared_ptr<WorkProgress> progress_;
    std::function<void(bool)> finished_;
    QFutureWatcher<void>* watcher_ = nullptr;
    QPointer<QProgressDialog> dialog_;
    bool running_ = true;
};

} // namespace quilvane
