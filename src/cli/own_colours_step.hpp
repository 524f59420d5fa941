#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "cli/chart_options.hpp"
#include "cli/chart_tool.hpp"
#include "colour/colour_set.hpp"
#include "colour/grids.hpp"
#include "colour/random_source.hpp"

namespace quilvane {

// One picture with the user's colour set: chooses its colours and converts, writes the
// source picture and the chart asked for, and gives the table or JSON line (which names the seed
// speckly runs started from, when there is one) and the messages of what failed. Touches nothing
// shared, so pictures can be worked on side by side.
PictureOutcome RunOwnColoursPicture(const ChartToolOptions& o, const ColourSet& set,
                                    const std::string& picture, const SourceImage& source,
                                    std::optional<std::uint32_t> seed, RandomSource& random,
                                    const ToolkitAccess& toolkit, const FramingReport& framing = {});

} // namespace quilvane
