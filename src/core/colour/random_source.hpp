#pragma once

#include <cstdint>
#include <memory>
#include <random>

#include "colour/color.hpp"

namespace quilvane {

// A source of uniform single-precision values in [0, 1).
class RandomSource {
public:
    virtual ~RandomSource() = default;
    // Always in [0, 1): never exactly 1, so value * 256 is at most 255.
    virtual float Next() = 0;
    // Restarts the sequence from the clock.
    virtual void Reseed() = 0;
};

// The real generator: a Mersenne twister whose top 24 bits make the value, so it is exact in a float.
class ClockSeededRandom final : public RandomSource {
public:
    ClockSeededRandom();
    // A fixed seed gives the same sequence every run, for reproducible results.
    explicit ClockSeededRandom(std::uint32_t seed);
    float Next() override;
    void Reseed() override;

private:
    std::mt19937 engine_;
};

// A seed for a new, independent sequence: from the system's entropy source, or from the clock and a
// count of calls where there is none, so two calls in one instant still differ. Safe on any thread.
std::uint32_t FreshSeed();

// The one process-wide source, for the window's thread only: work on other threads takes its own
// generator and is handed it. Tests may put a scripted source in its place with ScopedRandomSource.
RandomSource& Random();

// Replaces the process-wide source for its lifetime. Not nestable across threads; the program has one.
class ScopedRandomSource {
public:
    explicit ScopedRandomSource(RandomSource& replacement);
    ~ScopedRandomSource();
    ScopedRandomSource(const ScopedRandomSource&) = delete;
    ScopedRandomSource& operator=(const ScopedRandomSource&) = delete;

private:
    RandomSource* previous_;
};

// Each channel the integer part of (value * 256), drawn red, green, blue.
Color RandomColor(RandomSource& source);
// The integer part of (value * 16777216), drawn in one go.
Color RandomPackedColor(RandomSource& source);

} // namespace quilvane
