#pragma once

#include <vector>

#include "colour/color.hpp"
#include "colour/grids.hpp"

namespace quilvane {

// A read-only picture of width x height pixels, addressed from the top-left corner.
class PixelSource {
public:
    virtual ~PixelSource() = default;
    [[nodiscard]] virtual int Width() const = 0;
    [[nodiscard]] virtual int Height() const = 0;
    // Precondition: 0 <= x < Width(), 0 <= y < Height().
    [[nodiscard]] virtual Color PixelAt(int x, int y) const = 0;
};

// The sample coordinates along one axis of extent pixels (width for columns, height for rows):
// for each of the 32 cells, the rounded positions in reading order (a position may repeat), and
// the cell's first pixel, read instead when a cell has no sample in one of the axes.
struct AxisSamples {
    std::vector<std::vector<int>> positions; // 32 entries
    std::vector<int> fallback;               // 32 entries
};

// Precondition: extent >= 1.
AxisSamples SampleAxis(int extent);

// The sorted distinct coordinates along one axis that the reduction of a picture with this
// extent reads, samples and fallbacks alike; at most 128 of them.
std::vector<int> SampledCoordinates(int extent);

// Averages the picture down to 32 x 32: cells of Width()/32 x Height()/32 pixels, each the
// truncated mean of up to 4 x 4 regularly spaced samples. Precondition: both sides >= 1.
SourceImage ReducePicture(const PixelSource& picture);

} // namespace quilvane
