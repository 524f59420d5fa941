#pragma once

#include <cstdio>
#include <optional>
#include <string>

#include "colour/color.hpp"
#include "picture/framing.hpp"
#include "picture/sampled_picture.hpp"
#include "work/work_progress.hpp"

namespace quilvane {

enum class PngFailure {
    None,
    Damaged,     // libpng stopped on an error, or the file ends early
    TooLarge,    // the header claims more than kMaxStreamedPixels or a side over the limit
    CropOutside, // the framing's crop does not fit the picture as shown
    Cancelled
};

struct PngSampling {
    PngFailure failure = PngFailure::None;
    std::string detail;  // libpng's own words for Damaged
    int storedWidth = 0; // as the header gives it, once it was read
    int storedHeight = 0;
    PictureView view;                      // how it is shown and cropped, once the header was read
    std::optional<SampledPicture> picture; // set on success
};

// Decodes a PNG stream row by row (interlaced pictures pass by pass), keeping only the pixels the
// 32 x 32 reduction reads, each drawn onto the background by its transparency. Samples of 16 bits
// are rounded to 8, lower depths scaled up. What the file may cost is bounded before its first
// chunk is read: the side, the size of any one chunk, the number of ancillary chunks kept; text
// chunks are skipped unread. Never lets a library error end the process, and the library writes
// nothing to standard error. Reads the PNG that starts at the stream's position. The framing's
// turn, flip and crop choose the part kept (its adjustments are the caller's).
PngSampling SamplePng(std::FILE* file, Color background, WorkProgress* progress, const Framing& framing = {});

} // namespace quilvane
