#pragma once

#include <optional>
#include <string>

#include "colour/grids.hpp"
#include "picture/reduction.hpp"
#include "picture/sampled_picture.hpp"

namespace quilvane {

// Brightness, contrast and saturation, each -100..100 with 0 leaving the picture as it is.
struct Adjustments {
    int brightness = 0;
    int contrast = 0;
    int saturation = 0;
    [[nodiscard]] bool IsNone() const { return brightness == 0 && contrast == 0 && saturation == 0; }
    friend bool operator==(const Adjustments&, const Adjustments&) = default;
};

inline constexpr int kAdjustmentLimit = 100;

enum class CropKind {
    Whole,     // the whole picture
    Square,    // the largest square in the middle
    Rectangle, // the rectangle given, in pixels of the picture as shown after turning and flipping
};

// How the user frames a picture before it is reduced: first its own EXIF orientation is applied,
// then it is turned clockwise by `turn` degrees, then flipped, then cropped; the adjustments act
// on the reduced 32 x 32 picture.
struct Framing {
    int turn = 0; // 0, 90, 180 or 270
    bool flipHorizontal = false;
    bool flipVertical = false;
    CropKind crop = CropKind::Whole;
    CropRect rectangle; // for CropKind::Rectangle
    Adjustments adjustments;

    // Nothing turned, flipped, cropped or adjusted.
    [[nodiscard]] bool IsNone() const {
        return turn == 0 && !flipHorizontal && !flipVertical && crop == CropKind::Whole &&
               adjustments.IsNone();
    }
    friend bool operator==(const Framing&, const Framing&) = default;
};

// Precondition: turn is 0, 90, 180 or 270 (other values count as 0).
// The orientation that shows a stored picture upright by `own` and then turned and flipped as framed.
Orientation FramedOrientation(Orientation own, const Framing& framing);

// The pixels the framing keeps of a picture shown at width x height (after turning and flipping);
// empty when a rectangle is empty or reaches outside the picture.
std::optional<CropRect> CropRectangle(const Framing& framing, int shownWidth, int shownHeight);

// The view of a stored picture of this size framed as given, or empty when the crop does not fit.
std::optional<PictureView> FramedView(int storedWidth, int storedHeight, Orientation own,
                                      const Framing& framing);

// A picture seen through a view: the shown pixels of the crop, addressed from its top-left corner.
class FramedPicture : public PixelSource {
public:
    // Precondition: view's crop lies inside the picture as the view shows it.
    FramedPicture(const PixelSource& stored, const PictureView& view) : stored_(stored), view_(view) {}
    [[nodiscard]] int Width() const override { return view_.crop.width; }
    [[nodiscard]] int Height() const override { return view_.crop.height; }
    [[nodiscard]] Color PixelAt(int x, int y) const override;

private:
    const PixelSource& stored_;
    PictureView view_;
};

// Brightness adds brightness / 100 x 128 to each channel; contrast scales each channel's distance
// from the middle (128) by ((100 + contrast) / 100)^2, so -100 gives flat grey and +100 four times
// the contrast; saturation scales each channel's distance from the pixel's grey (0.299 R + 0.587 G
// + 0.114 B) by (100 + saturation) / 100. In that order, in real numbers, each channel then held to
// 0..255 and rounded to the nearest (halves up).
Color AdjustColour(Color colour, const Adjustments& adjustments);
SourceImage AdjustPicture(const SourceImage& picture, const Adjustments& adjustments);

// The framing in words, parts joined by ", ": "cropped 1800 x 1800", "rotated 90", "flipped
// horizontally", "brightness +20" and so on; empty when nothing is framed. `crop` is the rectangle
// the crop kept, when known.
std::string DescribeFraming(const Framing& framing, const std::optional<CropRect>& crop);

} // namespace quilvane
