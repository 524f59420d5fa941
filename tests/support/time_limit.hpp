#pragma once

// A limit on a call that waits inside itself until work ends (a batch on several threads, a wait for
// background work with its own event loop, an open that a fault could leave blocked): past the
// limit the test program stops at once, saying what it waited for, in place of hanging until the
// runner's timeout. It cannot fail just the one test and go on, since the call still running holds
// the test's objects.
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

namespace quilvane::fixtures {

class TimeLimit {
public:
    TimeLimit(std::chrono::milliseconds limit, std::string what)
        : what_(std::move(what)), watcher_([this, limit] { Watch(limit); }) {}
    ~TimeLimit() {
        {
            const std::lock_guard lock(mutex_);
            over_ = true;
        }
        ended_.notify_one();
        watcher_.join();
    }
    TimeLimit(const TimeLimit&) = delete;
    TimeLimit& operator=(const TimeLimit&) = delete;

private:
    void Watch(std::chrono::milliseconds limit) {
        std::unique_lock lock(mutex_);
        if (!ended_.wait_for(lock, limit, [this] { return over_; })) {
            std::fflush(stdout);
            std::fprintf(stderr, "FAIL! %s did not end within %lld ms: stopping the test program here.\n",
                         what_.c_str(), static_cast<long long>(limit.count()));
            std::fflush(stderr);
            std::_Exit(EXIT_FAILURE);
        }
    }

    std::string what_;
    std::mutex mutex_;
    std::condition_variable ended_;
    bool over_ = false;
    std::thread watcher_; // last, so it starts once the rest is in place
};

} // namespace quilvane::fixtures
