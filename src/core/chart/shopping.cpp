/*
 * Keeps a spare margin as a whole number of hundredths of a percent from the typed text to the
 * pack count, so no floating-point rounding can tip a purchase over to another pack. Reading and
 * writing the margin mirror each other.
 */
#include "chart/shopping.hpp"

#include <cctype>

namespace quilvane {

std::int64_t PacksFor(std::int64_t cells, const PackRule& rule) {
    if (cells <= 0 || rule.perPack <= 0) {
        return 0;
    }
    // cells * (1 + spare/100) / perPack, with the spare in hundredths of a percent.
    const std::int64_t needed = cells * (10000 + rule.spareHundredths);
    const std::int64_t pack = static_cast<std::int64_t>(rule.perPack) * 10000;
    // Adding pack - 1 makes the division round up: 950 cells with 10 % spare and 1000 per pack
    // give (10450000 + 9999999) / 10000000 = 2 packs.
    return (needed + pack - 1) / pack;
}

std::optional<int> ReadSpareHundredths(const std::string& text) {
    int whole = 0;
    int fraction = 0;
    int decimals = 0;
    bool inFraction = false;
    bool anyDigit = false;
    for (const char ch : text) {
        if (ch == '.' && !inFraction) {
            inFraction = true;
            continue;
        }
        if (std::isdigit(static_cast<unsigned char>(ch)) == 0) {
            return std::nullopt;
        }
        anyDigit = true;
        const int digit = ch - '0';
        if (inFraction) {
            if (++decimals > 2) {
                return std::nullopt;
            }
            fraction = fraction * 10 + digit;
        } else {
            whole = whole * 10 + digit;
            // Checked at each digit, so a long run of digits cannot overflow whole.
            if (whole > 100) {
                return std::nullopt;
            }
        }
    }
    if (!anyDigit) {
        return std::nullopt;
    }
    // A single decimal counts tenths: "12.5" gives 1200 + 50 = 1250, while "0.05" gives 5.
    const int hundredths = whole * 100 + (decimals == 1 ? fraction * 10 : fraction);
    if (hundredths > kMostSpareHundredths) {
        return std::nullopt;
    }
    return hundredths;
}

std::string SpareText(int spareHundredths) {
    std::string text = std::to_string(spareHundredths / 100);
    const int hundredths = spareHundredths % 100;
    if (hundredths != 0) {
        // Appended in two steps: "." + std::string trips a false -Wrestrict in GCC 12 at -O3.
        text += '.';
        // The tenths are written even when zero, so 5 becomes "0.05" and not "0.5".
        text += std::to_string(hundredths / 10);
        if (hundredths % 10 != 0) {
            text += std::to_string(hundredths % 10);
        }
    }
    return text;
}

} // namespace quilvane
