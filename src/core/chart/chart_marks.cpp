#include "chart/chart_marks.hpp"

#include <cassert>

namespace quilvane {

namespace {
constexpr std::array<std::string_view, 3> kMarksNames = {"numbers", "symbols", "both"};

constexpr std::array<std::string_view, kChartSymbolCount> kSymbolNames = {
    "filled circle", "open square", "filled triangle up", "cross",        "filled diamond",
    "plus",          "filled star", "open triangle down", "upright bars", "open hexagon",
    "target",        "lying bars",  "hourglass",          "crescent",     "heart",
};

// One symbol per colour number, in the order of the enumeration: the clearest shapes go to the
// lowest numbers, which small designs use.
static_assert(kChartSymbolCount == kColoursPerPalette);
} // namespace

std::string_view ChartMarksName(ChartMarks marks) {
    return kMarksNames[static_cast<std::size_t>(marks)];
}

std::optional<ChartMarks> ReadChartMarks(std::string_view name) {
    for (std::size_t i = 0; i < kMarksNames.size(); ++i) {
        if (name == kMarksNames[i]) {
            return static_cast<ChartMarks>(i);
        }
    }
    return std::nullopt;
}

ChartSymbol SymbolOfColour(int colour) {
    assert(colour >= 1 && colour <= kColoursPerPalette);
    return static_cast<ChartSymbol>(colour - 1);
}

std::string_view ChartSymbolName(ChartSymbol symbol) {
    return kSymbolNames[static_cast<std::size_t>(symbol)];
}

} // namespace quilvane
