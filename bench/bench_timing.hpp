#pragma once

#include <algorithm>
#include <chrono>
#include <utility>
#include <vector>

namespace quilvane::bench {

// The middle value (the upper middle of an even count). Precondition: values is not empty.
inline double Median(std::vector<double> values) {
    const auto middle = values.begin() + static_cast<long>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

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
    return Median(std::move(times));
}

} // namespace quilvane::bench
