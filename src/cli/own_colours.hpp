#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "chart/chart_document.hpp"
#include "cli/chart_options.hpp"
#include "cli/chart_report.hpp"
#include "colour/colour_set.hpp"
#include "colour/palettes.hpp"
#include "colour/random_source.hpp"
#include "conversion/conversion.hpp"

namespace quilvane {

// One picture converted with colours chosen from the user's set.
struct OwnColoursRun {
    std::vector<std::size_t>
        chosen;                 // places in the set (from 0), ascending; colour number k is chosen[k - 1]
    std::vector<Color> colours; // the chosen colours, colour number k at k - 1
    SingleConversion conversion;
    MatchDistance distance = MatchDistance::Rgb; // how they were chosen and the pixels matched
};

// Chooses at most maxColours colours of the set for the closest conversion, then converts with them by
// `method`; speckly with bestOf > 1 keeps the run with the lowest error, the first of equal runs. The
// choice and the closest and speckly conversions match colours by `distance`; diffusion spreads its
// misses in RGB, whichever colours were chosen.
// Preconditions: the set holds a colour; 1 <= maxColours <= 15; bestOf >= 1.
OwnColoursRun RunOwnColours(const SourceImage& source, const ColourSet& set, int maxColours,
                            ConversionMethod method, int bestOf, RandomSource& random,
                            MatchDistance distance = MatchDistance::Rgb);

// Cells of each colour number 1..K of the run's design, at k - 1.
std::vector<int> CellsPerColour(const OwnColoursRun& run);

// The picture, the seed speckly runs started from (when there is one), the set's name, how many colours were
// chosen, the distance they were matched by and the error, then one line per chosen colour: its number,
// cells, RGB as #rrggbb and its name, the isolated cells (`tidied` of them changed before); with a chart, the
// line saying what was written.
std::string FormatOwnColoursTable(const std::string& picture, const ColourSet& set, const OwnColoursRun& run,
                                  std::optional<std::uint32_t> seed = std::nullopt,
                                  const std::optional<ChartWritten>& chart = std::nullopt,
                                  std::optional<int> tidied = std::nullopt, const FramingReport& framing = {},
                                  const std::optional<PackRule>& packs = std::nullopt);

// One line of JSON: the picture, the method, the seed ("seed", null for closest), the set's name, the
// distance ("distance": "rgb" or "perceptual"), each chosen
// colour (number, place in the set from 1, RGB, name and cells), the error, the isolated cells ("tidied"
// after a tidy), the 32 x 32 colour numbers and any chart written.
std::string FormatOwnColoursJson(const std::string& picture, ConversionMethod method, const ColourSet& set,
                                 const OwnColoursRun& run, std::optional<std::uint32_t> seed = std::nullopt,
                                 const std::optional<ChartWritten>& chart = std::nullopt,
                                 std::optional<int> tidied = std::nullopt, const FramingReport& framing = {},
                                 const std::optional<PackRule>& packs = std::nullopt);

// The chart of the run: the chosen colours by number, each with its own name in the key, and the set's
// name in the title where a built-in chart names its palette. `picture` is the name the title shows.
ChartDocument OwnColoursChart(const ColourSet& set, const OwnColoursRun& run, bool printerFriendly,
                              const std::string& picture);

// "#dc2832".
std::string HexText(Color c);

} // namespace quilvane
