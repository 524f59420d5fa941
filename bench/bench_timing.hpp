#pragma once

#include <algorithm>
#include <chrono>
#include <vector>

namespace quilvane::bench {

// Median wall time of `runs` calls of f, in microseconds.
template <typename F> double MedianMicros(int runs, F&& f) {
    std::vector<double> times;
    times.reserve(runs);
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        f();
        const auto end = std::chrono::steady_clock::now();
        times.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
    std::nth_element(times.begin(), times.begin() + runs / 2, times.end());
    return times[runs / 2];
}

} // namespace quilvane::bench
