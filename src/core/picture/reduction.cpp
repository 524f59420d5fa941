/*
 * Cuts each axis into kGridSide cells and turns a picture into one colour per pair of cells.
 * SampleAxis alone decides which coordinates are read: ReducePicture walks them and
 * SampledCoordinates lists them, so a source that keeps only the listed ones can answer each read
 * of the reduction. A change to the sampling belongs inside SampleAxis, or the two drift apart.
 */
#include "picture/reduction.hpp"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "colour/rounding.hpp"

namespace quilvane {

namespace {
constexpr int kSamplesPerCellSide = 4;
} // namespace

AxisSamples SampleAxis(int extent) {
    assert(extent >= 1);
    // Cell size, step and the running position are all single precision, so that positions
    // land exactly where a float accumulation puts them.
    const float cell = static_cast<float>(extent) / static_cast<float>(kGridSide);
    const float step = cell / static_cast<float>(kSamplesPerCellSide);
    AxisSamples axis;
    axis.positions.resize(kGridSide);
    axis.fallback.resize(kGridSide);
    for (int c = 0; c < kGridSide; ++c) {
        const float start = std::floor(static_cast<float>(c) * cell);
        // The last pixel before the next cell starts. At extent 100 a cell is 3.125 wide and the
        // step 0.78125, so cell 0 takes 0, 0.78 and 1.56, rounded to 0, 1 and 2, and stops as 2.34
        // lies past 2. At extent 16 this is -1 for cell 0, which gets no sample.
        const float last = std::floor(static_cast<float>(c + 1) * cell) - 1.0f;
        for (float v = start; v <= last; v += step) {
            axis.positions[c].push_back(static_cast<int>(RoundHalfToEven(v)));
        }
        axis.fallback[c] = static_cast<int>(start);
    }
    return axis;
}

std::vector<int> SampledCoordinates(int extent) {
    const AxisSamples axis = SampleAxis(extent);
    std::vector<int> all(axis.fallback);
    for (const auto& cell : axis.positions) {
        all.insert(all.end(), cell.begin(), cell.end());
    }
    std::sort(all.begin(), all.end());
    all.erase(std::unique(all.begin(), all.end()), all.end());
    return all;
}

SourceImage ReducePicture(const PixelSource& picture) {
    const AxisSamples xs = SampleAxis(picture.Width());
    const AxisSamples ys = SampleAxis(picture.Height());
    SourceImage result;
    for (int cx = 0; cx < kGridSide; ++cx) {
        for (int cy = 0; cy < kGridSide; ++cy) {
            int count = 0;
            double sumR = 0;
            double sumG = 0;
            double sumB = 0;
            for (int x : xs.positions[cx]) {
                for (int y : ys.positions[cy]) {
                    const Channels ch = SplitColor(picture.PixelAt(x, y));
                    ++count;
                    sumR += ch.red;
                    sumG += ch.green;
                    sumB += ch.blue;
                }
            }
            // One axis without samples is enough to empty the cell; this branch also keeps the
            // means below from dividing by zero.
            if (count == 0) {
                result.SetPixel(cx, cy, picture.PixelAt(xs.fallback[cx], ys.fallback[cy]));
            } else {
                result.SetPixel(cx, cy,
                                RGB(static_cast<int>(std::floor(sumR / count)),
                                    static_cast<int>(std::floor(sumG / count)),
                                    static_cast<int>(std::floor(sumB / count))));
            }
        }
    }
    return result;
}

} // namespace quilvane
