/*
 * Draws uniform random numbers and turns them into colours. Random and ScopedRandomSource share
 * one unsynchronised pointer to the current source, which the latter swaps and restores. The
 * colour helpers use whichever source they are handed.
 */
#include "colour/random_source.hpp"

#include <atomic>
#include <chrono>

namespace quilvane {

namespace {
std::uint32_t ClockSeed() {
    const auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    // The cast keeps 32 bits, so the upper half is folded in first.
    return static_cast<std::uint32_t>(now ^ (now >> 32));
}

RandomSource*& CurrentSource() {
    static ClockSeededRandom process_wide;
    static RandomSource* current = &process_wide;
    return current;
}
} // namespace

ClockSeededRandom::ClockSeededRandom() : engine_(ClockSeed()) {}

ClockSeededRandom::ClockSeededRandom(std::uint32_t seed) : engine_(seed) {}

float ClockSeededRandom::Next() {
    // 24 random bits over 2^24: every value is a float exactly and the largest is 1 - 2^-24.
    return static_cast<float>(engine_() >> 8) * (1.0f / 16777216.0f);
}

void ClockSeededRandom::Reseed() {
    engine_.seed(ClockSeed());
}

std::uint32_t FreshSeed() {
    try {
        std::random_device device;
        return device();
    } catch (const std::exception&) {
        static std::atomic<std::uint32_t> calls{0};
        // An odd multiplier gives different counts different products modulo 2^32.
        return ClockSeed() ^ (0x9E3779B9u * ++calls);
    }
}

RandomSource& Random() {
    return *CurrentSource();
}

ScopedRandomSource::ScopedRandomSource(RandomSource& replacement) : previous_(CurrentSource()) {
    // Not owned: the replacement must outlive this object, and nested ones must end in reverse
    // order.
    CurrentSource() = &replacement;
}

ScopedRandomSource::~ScopedRandomSource() {
    CurrentSource() = previous_;
}

Color RandomColor(RandomSource& source) {
    // Separate statements fix the draw order, which call arguments would leave unspecified; a draw
    // of 0.5 gives 128.
    const int red = static_cast<int>(source.Next() * 256.0f);
    const int green = static_cast<int>(source.Next() * 256.0f);
    const int blue = static_cast<int>(source.Next() * 256.0f);
    return RGB(red, green, blue);
}

Color RandomPackedColor(RandomSource& source) {
    return Color(static_cast<std::int32_t>(static_cast<double>(source.Next()) * 16777216.0));
}

} // namespace quilvane
