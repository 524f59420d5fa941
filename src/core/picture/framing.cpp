/*
 * Works out how a stored picture is seen once it is oriented, turned, flipped and cropped, and
 * applies the colour adjustments to the reduced grid. Turns and flips are never carried out on
 * pixels: they are folded with the picture's own orientation into a single EXIF value, which
 * FramedView puts in a view together with the crop. FramedPicture then maps each pixel asked for
 * back to the stored picture. Colour changes are separate from that path, and DescribeFraming puts
 * both into words.
 */
#include "picture/framing.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "text/translated.hpp"

namespace quilvane {

namespace {

// An orientation as what it does to a shown point (x, y): first exchange the coordinates if
// `swap`, then mirror the first (x) and second (y) against the extents of the picture it reads.
struct AxisMap {
    bool swap = false;
    bool mirrorX = false;
    bool mirrorY = false;
};

// The EXIF values 1..8 in that form (see Orientation::ToStored).
constexpr AxisMap kExifMaps[9] = {
    {}, // unused
    {false, false, false},
    {false, true, false},
    {false, true, true},
    {false, false, true},
    {true, false, false},
    {true, false, true},
    {true, true, true},
    {true, true, false},
};

// The eight table entries cover every combination of the three flags, so the search always finds
// one and the final return is not reached.
int ExifValueOf(AxisMap m) {
    for (int v = 1; v <= 8; ++v) {
        const AxisMap& e = kExifMaps[v];
        if (e.swap == m.swap && e.mirrorX == m.mirrorX && e.mirrorY == m.mirrorY) {
            return v;
        }
    }
    return 1;
}

// `first` reads shown points off an intermediate picture, `then` reads that off the stored one.
AxisMap Compose(AxisMap first, AxisMap then) {
    // Exchanging after mirroring moves each mirror to the other axis.
    const bool firstX = then.swap ? first.mirrorY : first.mirrorX;
    const bool firstY = then.swap ? first.mirrorX : first.mirrorY;
    // Two exchanges cancel, and so do two mirrors on one axis, which is why the flags combine by
    // exclusive or. A horizontal flip {false, true, false} followed by the quarter turn {true,
    // false, true} has its mirror moved to y, where the two cancel, leaving {true, false, false},
    // EXIF value 5.
    return AxisMap{first.swap != then.swap, firstX != then.mirrorX, firstY != then.mirrorY};
}

int ExifValueOfTurn(int turn) {
    switch (turn) {
    case 90:
        return 6;
    case 180:
        return 3;
    case 270:
        return 8;
    default:
        return 1;
    }
}

double Clamped(double v) {
    return std::clamp(v, 0.0, 255.0);
}

// Clamping comes first, so the result is 0..255: 127.5 gives 128, and 300 gives 255.
int Rounded(double v) {
    return static_cast<int>(std::floor(Clamped(v) + 0.5));
}

// to_string writes the minus itself, so only positive values need a sign added; 0 gets none.
std::string Signed(int v) {
    // Built by appending: a short literal + std::string trips a false -Wrestrict in GCC 12 at -O3.
    std::string out = v > 0 ? "+" : "";
    out += std::to_string(v);
    return out;
}

} // namespace

// The maps lead from the shown picture back to the stored one, so they are composed in the reverse
// of the order the user sees: the flip is undone first, then the turn, then the picture's own
// orientation. The value of `own` indexes the table directly and must be 1..8.
Orientation FramedOrientation(Orientation own, const Framing& framing) {
    const AxisMap flip{false, framing.flipHorizontal, framing.flipVertical};
    const AxisMap turn = kExifMaps[ExifValueOfTurn(framing.turn)];
    const AxisMap exif = kExifMaps[own.Value()];
    return Orientation(ExifValueOf(Compose(Compose(flip, turn), exif)));
}

std::optional<CropRect> CropRectangle(const Framing& framing, int shownWidth, int shownHeight) {
    switch (framing.crop) {
    case CropKind::Square: {
        const int side = std::min(shownWidth, shownHeight);
        // Integer division leaves an odd spare pixel on the right or bottom: 1801 x 1000 gives a
        // side of 1000 starting at x = 400.
        return CropRect{(shownWidth - side) / 2, (shownHeight - side) / 2, side, side};
    }
    case CropKind::Rectangle: {
        const CropRect& r = framing.rectangle;
        // The sums are made in 64 bits because x + width could overflow an int for a very large
        // rectangle.
        const bool fits = r.width >= 1 && r.height >= 1 && r.x >= 0 && r.y >= 0 &&
                          std::int64_t{r.x} + r.width <= shownWidth &&
                          std::int64_t{r.y} + r.height <= shownHeight;
        if (!fits) {
            return std::nullopt;
        }
        return r;
    }
    case CropKind::Whole:
        break;
    }
    return CropRect{0, 0, shownWidth, shownHeight};
}

std::optional<PictureView> FramedView(int storedWidth, int storedHeight, Orientation own,
                                      const Framing& framing) {
    PictureView view = WholeView(storedWidth, storedHeight, FramedOrientation(own, framing));
    // The crop is measured against the shown size, which a quarter turn exchanges, so the
    // orientation has to be settled first.
    const std::optional<CropRect> crop = CropRectangle(framing, view.shownWidth, view.shownHeight);
    if (!crop) {
        return std::nullopt;
    }
    view.crop = *crop;
    return view;
}

Color FramedPicture::PixelAt(int x, int y) const {
    // The crop's offset is in shown pixels and must be added before the point is mapped to the
    // stored picture. Nothing here checks x and y against the crop.
    const Orientation::Point p =
        view_.orientation.ToStored(x + view_.crop.x, y + view_.crop.y, stored_.Width(), stored_.Height());
    return stored_.PixelAt(p.x, p.y);
}

Color AdjustColour(Color colour, const Adjustments& a) {
    if (a.IsNone()) {
        return colour;
    }
    const Channels ch = SplitColor(colour);
    double c[3] = {static_cast<double>(ch.red), static_cast<double>(ch.green), static_cast<double>(ch.blue)};
    // A channel of 100 with brightness +20 is lifted by 25.6 to 125.6; contrast +100 then
    // stretches by 4, giving (125.6 - 128) x 4 + 128 = 118.4.
    const double lift = a.brightness / 100.0 * 128.0;
    const double stretch = std::pow((100.0 + a.contrast) / 100.0, 2.0);
    for (double& v : c) {
        // Held to range before the stretch as well as after, so what brightness pushes past 0 or
        // 255 is not brought back by a lower contrast.
        v = Clamped(v + lift);
        v = Clamped((v - 128.0) * stretch + 128.0);
    }
    // The grey is taken from the channels already lifted and stretched. Saturation -100 makes
    // `vivid` 0, so all three channels become this grey.
    const double grey = 0.299 * c[0] + 0.587 * c[1] + 0.114 * c[2];
    const double vivid = (100.0 + a.saturation) / 100.0;
    for (double& v : c) {
        v = grey + (v - grey) * vivid;
    }
    return RGB(Rounded(c[0]), Rounded(c[1]), Rounded(c[2]));
}

SourceImage AdjustPicture(const SourceImage& picture, const Adjustments& adjustments) {
    SourceImage out;
    for (int y = 0; y < kGridSide; ++y) {
        for (int x = 0; x < kGridSide; ++x) {
            out.SetPixel(x, y, AdjustColour(picture.Pixel(x, y), adjustments));
        }
    }
    return out;
}

std::string DescribeFraming(const Framing& framing, const std::optional<CropRect>& crop) {
    std::string out;
    auto add = [&out](const std::string& part) {
        out += out.empty() ? "" : ", ";
        out += part;
    };
    if (framing.crop != CropKind::Whole) {
        // Without a known rectangle the crop is named by its kind alone, with no size.
        if (crop) {
            add(WithArgs(Translated("quilvane::Framing", "cropped %1 x %2"),
                         {std::to_string(crop->width), std::to_string(crop->height)}));
        } else {
            add(framing.crop == CropKind::Square ? Translated("quilvane::Framing", "cropped square")
                                                 : Translated("quilvane::Framing", "cropped"));
        }
    }
    // Other turns go unmentioned, matching FramedOrientation, which treats them as no turn.
    if (framing.turn == 90 || framing.turn == 180 || framing.turn == 270) {
        add(WithArgs(Translated("quilvane::Framing", "rotated %1"), {std::to_string(framing.turn)}));
    }
    if (framing.flipHorizontal) {
        add(Translated("quilvane::Framing", "flipped horizontally"));
    }
    if (framing.flipVertical) {
        add(Translated("quilvane::Framing", "flipped vertically"));
    }
    const Adjustments& a = framing.adjustments;
    if (a.brightness != 0) {
        add(WithArgs(Translated("quilvane::Framing", "brightness %1"), {Signed(a.brightness)}));
    }
    if (a.contrast != 0) {
        add(WithArgs(Translated("quilvane::Framing", "contrast %1"), {Signed(a.contrast)}));
    }
    if (a.saturation != 0) {
        add(WithArgs(Translated("quilvane::Framing", "saturation %1"), {Signed(a.saturation)}));
    }
    return out;
}

} // namespace quilvane
