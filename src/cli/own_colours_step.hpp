#pragma once

#include <string>

#include <QStringList>
#include <QTextStream>

#include "cli/chart_options.hpp"
#include "colour/grids.hpp"
#include "colour/random_source.hpp"

namespace quilvane {

// One picture with the user's colour set (o.colourSet): chooses its colours and converts, prints the
// table or JSON to `out`, then writes the source picture and the chart asked for. Returns the
// messages of what failed; empty when all was done. Precondition: o.colourSet holds a set.
QStringList RunOwnColoursPicture(const ChartToolOptions& o, const std::string& picture,
                                 const SourceImage& source, RandomSource& random, QTextStream& out);

} // namespace quilvane
