/*
 * Drives BackgroundWork through its possible ends: finished, cancelled in its dialog, abandoned,
 * waited for, and stopped by the loss of its window. UntilCancelled supplies work that outlasts
 * the 5 s limits unless a cancel reaches it, so ending in time is itself the proof. The callbacks
 * write to locals captured by reference, so a test must see the work end before it returns.
 */
#include <atomic>
#include <chrono>
#include <optional>
#include <thread>

#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include "base/background_work.hpp"
#include "time_limit.hpp"

using namespace quilvane;

namespace {

// Work that runs until it is cancelled, or gives up after longer than any limit below, so a failing
// test cannot hang.
void UntilCancelled(WorkProgress& progress) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (long long step = 0; !progress.Cancelled() && std::chrono::steady_clock::now() < giveUp; ++step) {
        // Step 999 is followed by 0 again, so the reported progress never reaches the full 1000
        // while the work runs.
        progress.Report(step % 1000, 1000);
        std::this_thread::yield();
    }
}

} // namespace

class BackgroundWorkTest : public QObject {
    Q_OBJECT
private slots:
    void quickWorkReportsWithoutADialog() {
        QWidget window;
        // Starts empty so that a callback which never came differs from one that came with false.
        std::optional<bool> cancelled;
        // Atomic because the worker thread writes it and the window's thread reads it.
        std::atomic<bool> onWorker = false;
        const auto windowThread = std::this_thread::get_id();
        auto* work = new BackgroundWork(
            &window, QStringLiteral("Working"), 400,
            [&](WorkProgress&) { onWorker = std::this_thread::get_id() != windowThread; },
            [&](bool c) { cancelled = c; });
        QSignalSpy finished(work, &BackgroundWork::Finished);
        QVERIFY2(finished.wait(5000), "the work did not finish within 5 s");
        QCOMPARE(cancelled, std::optional<bool>(false));
        QVERIFY(onWorker);
        QVERIFY(!work->Running());
        // The dialog may go only once the event loop runs again, so this keeps processing events
        // while it checks.
        QTRY_VERIFY_WITH_TIMEOUT(window.findChild<QProgressDialog*>() == nullptr, 2000);
    }

    void cancelFromTheDialogStopsTheWork() {
        QWidget window;
        window.show();
        std::optional<bool> cancelled;
        auto* work = new BackgroundWork(&window, QStringLiteral("Working"), 50, UntilCancelled,
                                        [&](bool c) { cancelled = c; });
        QSignalSpy finished(work, &BackgroundWork::Finished);
        QProgressDialog* dialog = work->Dialog();
        QVERIFY(dialog);
        QTRY_VERIFY_WITH_TIMEOUT(dialog->isVisible(), 2000);
        QTest::mouseClick(dialog->findChild<QPushButton*>(), Qt::LeftButton);
        // The work may already have ended by the time the click returns. Waiting then would look
        // for a second signal and time out, so the count is checked first.
        QVERIFY2(finished.count() == 1 || finished.wait(5000), "Cancel did not stop the work within 5 s");
        QCOMPARE(cancelled, std::optional<bool>(true));
    }

    void abandonedWorkNeverAnswersAndGoesAway() {
        QWidget window;
        bool answered = false;
        // QPointer turns null when the object is destroyed, which lets the test see the work
        // delete itself without touching a dangling pointer.
        QPointer<BackgroundWork> work = new BackgroundWork(&window, QStringLiteral("Working"), 400,
                                                           UntilCancelled, [&](bool) { answered = true; });
        QSignalSpy finished(work.data(), &BackgroundWork::Finished);
        work->Abandon();
        QVERIFY2(finished.count() == 1 || finished.wait(5000), "abandoned work did not stop within 5 s");
        QTRY_VERIFY_WITH_TIMEOUT(work.isNull(), 2000);
        // Checked only after the object has gone, when no late answer can follow.
        QVERIFY(!answered);
    }

    void waitingForWorkGivesItsOutcome() {
        QWidget window;
        window.show();
        bool done = false;
        {
            // The inner block ends the limit's life with the wait, so it does not cover the checks
            // below.
            const fixtures::TimeLimit limit(std::chrono::seconds(5), "waiting for quick work");
            QVERIFY(BackgroundWork::RunAndWait(&window, QStringLiteral("Writing"), 400,
                                               [&](WorkProgress&) { done = true; }));
        }
        QVERIFY(done);
        QTRY_VERIFY_WITH_TIMEOUT(window.findChild<QProgressDialog*>() == nullptr, 2000);
    }

    // Cancel is pressed in the dialog from inside the wait, as the user would.
    void waitingForCancelledWorkSaysSo() {
        QWidget window;
        window.show();
        QTimer press;
        // RunAndWait does not return until the work ends, so the click has to come from a timer
        // fired by the event loop inside it. The timer repeats every 10 ms because the dialog is
        // not visible at first.
        connect(&press, &QTimer::timeout, &window, [&] {
            if (auto* dialog = window.findChild<QProgressDialog*>(); dialog && dialog->isVisible()) {
                QTest::mouseClick(dialog->findChild<QPushButton*>(), Qt::LeftButton);
            }
        });
        press.start(10);
        const fixtures::TimeLimit limit(std::chrono::seconds(5), "waiting for work cancelled in its dialog");
        // A cancelled wait returns false, where finished work returns true.
        QVERIFY(!BackgroundWork::RunAndWait(&window, QStringLiteral("Writing"), 50, UntilCancelled));
    }

    // The window goes while the work runs: the work is stopped and waited for, and never answers.
    void closingTheWindowStopsTheWork() {
        bool answered = false;
        auto window = std::make_unique<QWidget>();
        // The window is the parent and so owns the work, which is why the pointer is not kept.
        new BackgroundWork(window.get(), QStringLiteral("Working"), 400, UntilCancelled,
                           [&](bool) { answered = true; });
        const fixtures::TimeLimit limit(std::chrono::seconds(5), "closing a window with work running");
        // Without a cancel on destruction, the work would run for its full 10 s and pass the 5 s
        // limit.
        window.reset();
        QVERIFY(!answered);
    }
};

QTEST_MAIN(BackgroundWorkTest)
#include "background_work_test.moc"
