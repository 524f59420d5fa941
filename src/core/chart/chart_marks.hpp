#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "colour/grids.hpp"

namespace quilvane {

// What a chart's cells carry: their colour's number (as the Design View shows it), a symbol of the
// colour in its place, or both side by side.
enum class ChartMarks { Numbers, Symbols, Both };

// "numbers", "symbols" or "both", as the command line takes them and the reports name them.
std::string_view ChartMarksName(ChartMarks marks);
// The marks of such a name; empty for any other text.
std::optional<ChartMarks> ReadChartMarks(std::string_view name);

// The shapes a colour can be marked with. They differ in outline, not only in fill, so each can be
// told from every other in black or in white, on paper or on a cell of any colour.
enum class ChartSymbol {
    FilledCircle,
    OpenSquare,
    FilledTriangleUp,
    Cross,
    FilledDiamond,
    Plus,
    FilledStar,
    OpenTriangleDown,
    UprightBars,
    OpenHexagon,
    Target,
    LyingBars,
    Hourglass,
    Crescent,
    Heart,
};
inline constexpr int kChartSymbolCount = 15;

// The symbol of colour `colour` (1..15: its number in a palette, or its place in a colour set), the
// same on every sheet of every chart. Precondition: 1 <= colour <= kColoursPerPalette.
ChartSymbol SymbolOfColour(int colour);

// "filled circle", "open square" ...: what the symbol is called.
std::string_view ChartSymbolName(ChartSymbol symbol);

} // namespace quilvane
