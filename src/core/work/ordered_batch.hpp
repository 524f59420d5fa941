#pragma once

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace quilvane {

// Runs work(i) for every i in [0, count) on up to `jobs` threads and hands each result to
// report(i, result) on the calling thread in order of i, as soon as it and every result before it
// are done. No item starts more than `window` places ahead of the oldest one not yet reported, so
// at most `window` results are held at any time (window is raised to jobs when smaller). With
// jobs <= 1 every item runs on the calling thread, one after another.
//
// work runs on other threads and must only touch what it is given; report may do anything. When
// either throws, no further items start, and the exception is rethrown here once every thread has
// stopped; nothing after the failed item is reported.
template <typename Work, typename Report>
void RunInOrder(std::size_t count, int jobs, std::size_t window, Work&& work, Report&& report) {
    using Result = decltype(work(std::size_t{0}));
    const std::size_t threads = std::min<std::size_t>(count, jobs < 1 ? 1 : static_cast<std::size_t>(jobs));
    if (threads <= 1) {
        for (std::size_t i = 0; i < count; ++i) {
            Result result = work(i);
            report(i, result);
        }
        return;
    }
    window = std::max(window, threads);

    struct Slot {
        std::optional<Result> result;
        std::exception_ptr failure;
    };
    std::vector<Slot> held(window); // item i waits in held[i % window] until it is reported
    std::mutex mutex;
    std::condition_variable startable;
    std::condition_variable finished;
    std::size_t next = 0;     // the next item to start
    std::size_t reported = 0; // the next item to report
    bool stopping = false;

    auto worker = [&] {
        std::unique_lock lock(mutex);
        for (;;) {
            startable.wait(lock, [&] { return stopping || next >= count || next < reported + window; });
            if (stopping || next >= count) {
                return;
            }
            const std::size_t i = next++;
            lock.unlock();
            std::optional<Result> result;
            std::exception_ptr failure;
            try {
                result.emplace(work(i));
            } catch (...) {
                failure = std::current_exception();
            }
            lock.lock();
            held[i % window] = Slot{std::move(result), failure};
            if (failure) {
                stopping = true;
                startable.notify_all();
            }
            finished.notify_one();
        }
    };

    std::vector<std::thread> pool;
    pool.reserve(threads);
    for (std::size_t t = 0; t < threads; ++t) {
        pool.emplace_back(worker);
    }
    std::exception_ptr failure;
    while (reported < count) {
        std::unique_lock lock(mutex);
        Slot& slot = held[reported % window];
        finished.wait(lock, [&] { return slot.result.has_value() || slot.failure != nullptr; });
        if (slot.failure) {
            failure = slot.failure;
            stopping = true;
            startable.notify_all();
            break;
        }
        Result result = std::move(*slot.result);
        slot.result.reset();
        const std::size_t i = reported++;
        lock.unlock();
        startable.notify_all();
        try {
            report(i, result);
        } catch (...) {
            failure = std::current_exception();
            lock.lock();
            stopping = true;
            startable.notify_all();
            break;
        }
    }
    for (std::thread& thread : pool) {
        thread.join();
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
}

} // namespace quilvane
