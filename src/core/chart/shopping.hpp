#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace quilvane {

inline constexpr int kDefaultBeadsPerPack = 1000;
inline constexpr int kMostBeadsPerPack = 1000000;
// The spare margin in hundredths of a percent: 1000 is 10 %.
inline constexpr int kDefaultSpareHundredths = 1000;
inline constexpr int kMostSpareHundredths = 10000;

// How many beads come in a pack and how many to buy over the cells counted.
struct PackRule {
    int perPack = kDefaultBeadsPerPack;            // 1..kMostBeadsPerPack
    int spareHundredths = kDefaultSpareHundredths; // 0..kMostSpareHundredths
};

// The packs to buy for a colour of `cells` cells: the cells plus the spare, rounded up to whole packs,
// in exact whole-number arithmetic; 0 for a colour not used.
std::int64_t PacksFor(std::int64_t cells, const PackRule& rule);

// A spare margin as typed: a whole number or decimal of percent from 0 to 100, at most two decimals
// ("10", "12.5", "0.25"); empty when it is not one.
std::optional<int> ReadSpareHundredths(const std::string& text);

// A spare margin written back the way ReadSpareHundredths reads it: "10", "12.5", "0.25".
std::string SpareText(int spareHundredths);

} // namespace quilvane
