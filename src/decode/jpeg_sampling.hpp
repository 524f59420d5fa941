#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

#include "picture/framing.hpp"
#include "picture/sampled_picture.hpp"
#include "work/work_progress.hpp"

namespace quilvane {

enum class JpegFailure {
    None,
    Damaged,              // libjpeg stopped on an error or warned about corrupt data
    TooLarge,             // the header claims more pixels than kMaxStreamedPixels or a side over the limit
    TooManyScans,         // more than kMaxJpegScans scans
    TooMuchMemory,        // a multi-scan picture's coefficient buffer exceeds kMaxCoefficientBytes
    MoreThanTheFileHolds, // a multi-scan picture claims more coefficients than its file can code
    CropOutside,          // the framing's crop does not fit the picture as shown
    Cancelled
};

struct JpegSampling {
    JpegFailure failure = JpegFailure::None;
    std::string detail;  // libjpeg's own words for Damaged
    int storedWidth = 0; // as the header gives it, once it was read
    int storedHeight = 0;
    std::int64_t coefficientBytes = 0;     // for TooMuchMemory
    std::int64_t sourceBytes = 0;          // for MoreThanTheFileHolds
    PictureView view;                      // how it is shown and cropped, once the header was read
    std::optional<SampledPicture> picture; // set on success, upright by the EXIF orientation
};

// Decodes a JPEG stream row by row, keeping only the pixels the 32 x 32 reduction reads and
// skipping the rows it does not need. Pixels come out as the library's default decoding gives
// them (accurate integer DCT, smooth chroma upsampling); CMYK is taken as Adobe's inverted form.
// Never holds the whole picture; never lets a library error end the process, and the library
// writes nothing to standard error. Stray bytes before a marker (also straight after the start
// marker), which many cameras write, are passed over; any other warning refuses the picture. A
// multi-scan picture is decoded only when its coefficient buffer is within kMaxCoefficientBytes and
// what the file's length can code, and the library may allocate no more than that.
// The framing's turn, flip and crop choose the part kept (its adjustments are the caller's); a
// crop keeps fewer rows and columns, and the file is still read to its end.
JpegSampling SampleJpeg(std::FILE* file, WorkProgress* progress = nullptr, const Framing& framing = {});
JpegSampling SampleJpeg(const std::uint8_t* data, std::size_t size, WorkProgress* progress = nullptr,
                        const Framing& framing = {});

} // namespace quilvane
