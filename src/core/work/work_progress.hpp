#pragma once

#include <atomic>

namespace quilvane {

// Shared between a thread doing long work (loading a picture, writing a chart) and the one waiting
// for it: the worker reports how far it got and stops soon after Cancel, at its next step.
class WorkProgress {
public:
    WorkProgress() = default;
    virtual ~WorkProgress() = default;
    WorkProgress(const WorkProgress&) = delete;
    WorkProgress& operator=(const WorkProgress&) = delete;

    void Cancel() { cancelled_.store(true, std::memory_order_relaxed); }
    [[nodiscard]] bool Cancelled() const { return cancelled_.load(std::memory_order_relaxed); }

    // done of total steps of the current stage.
    void Report(long long done, long long total) {
        if (total > 0) {
            const int permille = static_cast<int>(done * 1000 / total);
            permille_.store(permille, std::memory_order_relaxed);
            Reported(permille);
        }
    }
    [[nodiscard]] int Permille() const { return permille_.load(std::memory_order_relaxed); }

protected:
    // Runs on the loading thread at each report.
    virtual void Reported(int /*permille*/) {}

private:
    std::atomic<bool> cancelled_{false};
    std::atomic<int> permille_{0};
};

// For callers that pass no progress: reports go nowhere and nothing cancels.
[[nodiscard]] inline bool Cancelled(const WorkProgress* progress) {
    return progress != nullptr && progress->Cancelled();
}
inline void Report(WorkProgress* progress, long long done, long long total) {
    if (progress != nullptr) {
        progress->Report(done, total);
    }
}

} // namespace quilvane
