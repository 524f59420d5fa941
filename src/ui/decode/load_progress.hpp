#pragma once

#include <atomic>

namespace quilvane {

// Shared between the thread that loads a picture and the one that waits for it: the loader
// reports how far it got and stops soon after Cancel, at its next row or scan.
class LoadProgress {
public:
    LoadProgress() = default;
    virtual ~LoadProgress() = default;
    LoadProgress(const LoadProgress&) = delete;
    LoadProgress& operator=(const LoadProgress&) = delete;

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
[[nodiscard]] inline bool Cancelled(const LoadProgress* progress) {
    return progress != nullptr && progress->Cancelled();
}
inline void Report(LoadProgress* progress, long long done, long long total) {
    if (progress != nullptr) {
        progress->Report(done, total);
    }
}

} // namespace quilvane
