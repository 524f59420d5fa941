/*
 * Turns the arguments of quilvane-chart into a ChartToolOptions, and writes the usage line and the
 * --help text that describe them. One table, kOptions, feeds all three: the parser looks a row up
 * by its spelling and calls the row's `store`, while the two texts walk the rows in order. Each
 * value is checked as it is stored; rules between options run only after the last argument, so
 * they hold whatever order the options came in. The functions at the end work on finished options:
 * they fill in output paths and share out the jobs between pictures and chart sheets.
 */
#include "cli/chart_options.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <string_view>
#include <thread>

#include <sched.h>

#include "chart/chart_boards.hpp"
#include "chart/chart_rules.hpp"
#include "design/design_document.hpp"
#include "text/translated.hpp"

namespace quilvane {

namespace {

// The context the help texts of the table below are marked with.
constexpr const char* kHelpTexts = "quilvane::ChartToolOptions";

// Takes plain decimal digits, with a minus only when T is signed; from_chars refuses leading
// spaces and a plus sign. A number too large for T fails through `ec` and leaves `out` as it was.
template <typename T> bool ParseWhole(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    // Comparing `ptr` with the end refuses trailing text: for "12a" the conversion itself succeeds
    // with 12 but stops at the "a".
    return ec == std::errc() && ptr == end && !text.empty();
}

// Reads a finite decimal number that fills the whole text. It can write `out` and still return
// false, so the result counts only when it returns true.
bool ParseReal(const std::string& text, double& out) {
    try {
        std::size_t used = 0;
        out = std::stod(text, &used);
        // For "5mm" stod returns 5 with `used` at 1 of 3 characters, which is refused here. stod
        // also reads "inf" and "nan", so isfinite has to turn those away.
        return used == text.size() && std::isfinite(out);
    } catch (const std::exception&) {
        // stod throws when the text does not start with a number or the number does not fit a
        // double; both become an ordinary refusal, with `out` unchanged.
        return false;
    }
}

// Compares without regard to case, but lowers only the path's side, so `ext` must be given in
// lower case with its dot. "Chart.PDF" matches ".pdf". A file called just ".png" has no extension
// by the rules of std::filesystem and does not match.
bool HasExtension(const std::string& path, const char* ext) {
    std::string e = std::filesystem::path(path).extension().string();
    for (char& ch : e) {
        // tolower is undefined for negative values, and a plain char holding a byte above 127 can
        // be negative, hence the cast to unsigned char first.
        ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    }
    return e == ext;
}

// Whether `text` is a whole number from `lowest` to `highest`, read into `out`.
template <typename T> bool WholeIn(const std::string& text, long long lowest, long long highest, T& out) {
    // The number is stored before its range is checked, so an out-of-range value stays in `out`
    // when this returns false. That does no harm in the table below, because the parser drops all
    // the options after a failed `store`.
    return ParseWhole(text, out) && out >= lowest && out <= highest;
}

// The limits are put in after translation, so one translated sentence serves every range, and the
// message shows the same constants the check uses.
std::string WholeFrom(long long lowest, long long highest) {
    return WithArgs(Translated("quilvane::ChartToolOptions", "a whole number from %1 to %2"),
                    {std::to_string(lowest), std::to_string(highest)});
}

// "square", or X,Y,W,H: four whole numbers, the left and top at least 0, the width and height at least 1.
bool ParseCrop(const std::string& text, Framing& framing) {
    // Leaves framing.rectangle alone; the crop kind by itself says that a centred square is
    // wanted.
    if (text == "square") {
        framing.crop = CropKind::Square;
        return true;
    }
    // The parts are signed, so "-1" is read as a number and then turned away by the limits at the
    // end.
    int parts[4] = {};
    std::size_t start = 0;
    for (int i = 0; i < 4; ++i) {
        // The first three parts end at a comma and the fourth at the end of the text. With
        // "0,0,10,10,5" the fourth part is therefore "10,5", which ParseWhole refuses, so a fifth
        // number cannot slip through.
        const std::size_t comma = i < 3 ? text.find(',', start) : text.size();
        // Too few commas give npos. An empty part, as in "1,,3,4" or after a final comma, is
        // refused by ParseWhole.
        if (comma == std::string::npos || !ParseWhole(text.substr(start, comma - start), parts[i])) {
            return false;
        }
        // Steps over the comma. After the fourth part this points past the end of the text, but
        // the loop is over and it is not used again.
        start = comma + 1;
    }
    // The framing is filled in before the limits are checked, so a false return can leave a bad
    // rectangle behind. Whether the rectangle lies inside a picture cannot be decided here, as no
    // picture has been opened yet.
    framing.crop = CropKind::Rectangle;
    framing.rectangle = CropRect{parts[0], parts[1], parts[2], parts[3]};
    return parts[0] >= 0 && parts[1] >= 0 && parts[2] >= 1 && parts[3] >= 1;
}

// Shared by --brightness, --contrast and --saturation, so the three keep the same symmetric range,
// and AdjustmentRange describes that same range in their messages.
bool Adjustment(const std::string& text, int& out) {
    return WholeIn(text, -kAdjustmentLimit, kAdjustmentLimit, out);
}

// Nests one translated text in another: WholeFrom gives the range, which then takes the place of
// %1.
std::string AdjustmentRange() {
    return WithArgs(Translated("quilvane::ChartToolOptions", "%1 (0 leaves the picture as it is)"),
                    {WholeFrom(-kAdjustmentLimit, kAdjustmentLimit)});
}

// Where the usage line shows an option.
enum class InUsage {
    Follows,    // after the option before it
    NewLine,    // at the start of a new line
    InsideLast, // inside the brackets of the last option not InsideLast, which it needs
    Not,        // left out (the closing line of the option list names it)
};

// One option of quilvane-chart: everything the parser, the usage line and --help know of it.
struct OptionRow {
    // A row with a null `takes` is a flag: the parser uses up no further argument and hands
    // `store` an empty string. The `store` of a flag must return true, because the message for a
    // refused value calls `takes`.
    std::string_view name;
    std::string_view alias;      // another spelling taken as well ("" when none)
    std::string_view valueName;  // as --help lists it; "" for an option that takes no value
    std::string_view usageValue; // as the usage line shows the value
    InUsage usage;
    std::string_view help; // lines of --help, one '\n' between them; "" : named on the closing line
    // What the value must be, as "--name takes ..." says when it is missing or wrong.
    std::string (*takes)();
    // Stores the value (empty for an option that takes none); false when it is not one `takes` allows.
    bool (*store)(ChartToolOptions& o, const std::string& value);
};

// Every option, in the order the usage line and --help show them. A new option is a row here and
// its field in ChartToolOptions; rules between options follow the loop in ParseChartToolArguments.
constexpr OptionRow kOptions[] = {
    {"--method", "", "M", "closest|speckly|diffusion", InUsage::Follows,
     QUILVANE_TRANSLATE_NOOP("quilvane::ChartToolOptions",
                             "closest (default); speckly, a random mix of the two nearest colours;\n"
                             "or diffusion, closest colour with each miss spread to the pixels after it"),
     [] { return Translated("quilvane::ChartToolOptions", "closest, speckly or diffusion"); },
     [](ChartToolOptions& o, const std::string& v) {
         // An unknown word falls through to Closest, and the comparison below then refuses it.
         // Several rows work this way: store something first, then report whether the word was
         // allowed. A new method needs its word in both places.
         o.method = v == "speckly"     ? ConversionMethod::Speckly
                    : v == "diffusion" ? ConversionMethod::Diffusion
                                       : ConversionMethod::Closest;
         return v == "closest" || v == "speckly" || v == "diffusion";
     }},
    {"--seed", "", "N", "N", InUsage::Follows,
     QUILVANE_TRANSLATE_NOOP("quilvane::ChartToolOptions",
                             "seed for speckly, so a run can be repeated exactly"),
     [] { return WholeFrom(0, 4294967295LL); },
     [](ChartToolOptions& o, const std::string& v) { return ParseWhole(v, o.seed.emplace()); }},
    {"--best-of", "", "N", "N", InUsage::Follows,
     QUILVANE_TRANSLATE_NOOP("quilvane::ChartToolOptions",
                             "run speckly N times and keep the run with the lowest error"),
     [] { return WholeFrom(1, 100000); },
     [](ChartToolOptions& o, const std::string& v) { return WholeIn(v, 1, 100000, o.bestOf); }},
    {"--palette", "", "K", "K", InUsage::NewLine,
     QUILVANE_TRANSLATE_NOOP("quilvane::ChartToolOptions",
                             "the palette to write (1..16; default: the most accurate)"),
     [] {
         // The count comes from kPaletteCount, the same constant `store` checks against, so
         // message and check cannot drift apart.
         return WithArgs(Translated("quilvane::ChartToolOptions", "a palette number from 1 to %1"),
                         {std::to_string(kPaletteCount)});
     },
     [](ChartToolOptions& o, const std::string& v) {
         // emplace fills the optional even before the value is read, so a filled `palette` means
         // that --palette was given. The rule against using it with --colours relies on that.
         return WholeIn(v, 1, kPaletteCount, o.palette.emplace());
     }},
    {"--design", "", "FILE", "FILE", InUsage::Follows,
     QUILVANE_TRANSLATE_NOOP("quilvane::ChartToolOptions", "write the design as a 530-byte design record\n"
                                                           "(with --colours: a design document, FILE.qlvd)"),
     [] { return Translated("quilvane::ChartToolOptions", "a file name"); },
     [](ChartToolOptions& o, const std::string& v) {
         // An empty path stands for "no --design" in the later rules, so an empty value is refused
         // rather than silently treated as if the option were absent.
         o.designPath = v;
         return !v.empty();
     }},
    {"--chart", "", "FILE", "FILE.pdf|FILE.png", InUsage::Follows,
     QUILVANE_TRANSLATE_NOOP(
         "quilvane::ChartToolOptions",
         "write the chart as PDF (a page per sheet) or PNG (a file per sheet:\n"
         "{page} in the name, or -1, -2 ... before .png), printer-friendly unless --colour"),
     [] { return Translated("quilvane::ChartToolOptions", "a file name ending in .pdf or .png"); },
     [](ChartToolOptions& o, const std::string& v) {
         // Only the extension is checked here. The {page} and {name} placeholders depend on other
         // arguments and are checked after the loop.
         o.chartPath = v;
         return HasExtension(v, ".pdf") || HasExtension(v, ".png");
     }},
    {"--source", "", "FILE", "FILE.png", InUsage::Follows,
     QUILVANE_TRANSLATE_NOOP("quilvane::ChartToolOptions", "write the 32 x 32 source picture as PNG"),
     [] { return Translated("quilvane::ChartToolOptions", "a file name ending in .png"); },
     [](ChartToolOptions& o, const std::string& v) {
         o.sourcePath = v;
         return HasExtension(v, ".png");
     }},
    {"--pitch", "", "MM", "MM", InUsage::NewLine,
     QUILVANE_TRANSLATE_NOOP("quilvane::ChartToolOptions",
                             "cell pitch of the chart in millimetres (default 5)"),
     [] {
         return WithArgs(Translated("quilvane::ChartToolOptions", "millimetres from %1 to %2"),
                         {FormatMm(kSmallestPitchMm), FormatMm(kLargestPitchMm)});
     },
     [](ChartToolOptions& o, const std::string& v) {
         // ParseReal runs first, so IsAllowedPitch sees only a finite number.
         return ParseReal(v, o.pitchMm) && IsAllowedPitch(o.pitchMm);
     }},
    {"--dpi", "", "N", "N", InUsage::Follows,
     QUILVANE_TRANSLATE_NOOP("quilvane::ChartToolOptions", "resolution of a PNG chart (default 300)"),
     [] { return WholeFrom(kSmallestDpi, kLargestDpi); },
     [](ChartToolOptions& o, const std::string& v) { return WholeIn(v, kSmallestDpi, kLargestDpi, o.dpi); }},
    {"--page", "", "P", "A4|Letter", InUsage::Follows,
     QUILVANE_TRANSLATE_NOOP("quilvane::ChartToolOptions", "A4 (default) or Letter"),
     [] { return Translated("quilvane::ChartToolOptions", "A4 or Letter"); },
     [](ChartToolOptions& o, const std::string& v) {
         // Either spelling ends up as "A4" or "Letter", so the options carry one form for each
         // size. An unknown size is stored as "Letter" for a moment, but the next line refuses it.
         o.page = (v == "a4" || v == "A4") ? "A4" : "Letter";
         return v == "A4" || v == "a4" || v == "Letter" || v == "letter";
     }},
    {"--orientation", "", "O", "auto|portrait|landscape", InUsage::Follows,
     QUILVANE_TRANSLATE_NOOP("quilvane::ChartToolOptions",
                             "auto (default: whichever needs fewer sheets), portrait or landscape"),
     [] { return Translated("quilvane::ChartToolOptions", "auto, portrait or landscape"); },
     [](ChartToolOptions& o, const std::string& v) {
         o.orientation = v == "portrait"    ? SheetOrientation::Portrait
                         : v == "landscape" ? SheetOrientation::Landscape
                                            : SheetOrientation::Auto;
         return v == "auto" || v == "portrait" || v == "landscape";
     }},
    {"--board", "", "N|NxM", "N|NxM", InUsage::NewLine,
     QUILVANE_TRANSLATE_NOOP("quilvane::ChartToolOptions",
                             "pegboards of N x N pegs (or N across, M down), outlined and named on\n"
                             "the chart (A1, A2 across, B1 below), the sheets split at their edges where\n"
                             "a board fits a sheet, the cells per board counted; with --chart"),
     [] {
         return WithArgs(Translated("quilvane::ChartToolOptions",
                                    "a number of pegs from %1 to %2, as 29, or across x down, as 29x14"),
                         {std::to_string(kSmallestBoardPegs), std::to_string(kLargestBoardPegs)});
     },
     [](ChartToolOptions& o, const std::string& v) {
         // A size that can be read but leaves the board unused is refused too. Otherwise --board
         // would be accepted and then count as not given in the rule that it needs --chart.
         const BoardReading reading = ReadBoardSize(v);
         o.board = reading.size.value_or(BoardSize{});
         return reading.size.has_value() && o.board.Used();
     }},
    {"--overlap", "", "N", "N", InUsage::Follows,
     QUILVANE_TRANSLATE_NOOP("quilvane::ChartToolOptions",
                             "each sheet repeats the last N rows and columns of the sheet before it,\n"
                             "drawn lighter, so the sheets line up (0..3; default 0); with --chart"),
     [] { return WholeFrom(0, kLargestOverlap); },
     [](ChartToolOptions& o, const std::string& v) { return WholeIn(v, 0, kLargestOverlap, o.overlap); }},
    {"--rotate", "", "DEG", "90|180|270", InUsage::NewLine,
     QUILVANE_TRANSLATE_NOOP("quilvane::ChartToolOptions",
                             "turn the picture clockwise (after its own EXIF orientation)"),
     [] { return Translated("quilvane::ChartToolOptions", "90, 180 or 270"); },
     [](ChartToolOptions& o, const std::string& v) {
         // Zero means no turn, so it can mark a refused value here. A repeated --rotate replaces
         // the earlier one instead of adding to it: 90 given twice is still 90.
         o.framing.turn = v == "90" ? 90 : v == "180" ? 180 : v == "270" ? 270 : 0;
         return o.framing.turn != 0;
     }},
    {"--flip", "", "F", "horizontal|vertical", InUsage::Follows,
     QUILVANE_TRANSLATE_NOOP("quilvane::ChartToolOptions",
                             "mirror the turned picture left to right or top to bottom (both: twice)"),
     [] { return Translated("quilvane::ChartToolOptions", "horizontal or vertical"); },
     [](ChartToolOptions& o, const std::string& v) {
         (v == "horizontal" ? o.framing.flipHorizontal : o.framing.flipVertical) = true;
         // Each word sets only its own flag and clears nothing, so giving --flip twice, once with
         // each word, mirrors both ways. An unknown word has set flipVertical by now, but
         // returning false makes the parser drop the options.
         return v == "horizontal" || v == "vertical";
     }},
    {"--crop", "", "X,Y,W,H", "X,Y,W,H|square", InUsage::Follows,
     QUILVANE_TRANSLATE_NOOP("quilvane::ChartToolOptions",
                             "reduce only this rectangle of the picture as turned and flipped (left,\n"
                             "top, width, height in pixels), or square: the largest centred square"),
     [] {
         return Translated("quilvane::ChartToolOptions",
                           "X,Y,W,H (left and top from 0, width and height from 1) or square");
     },
     [](ChartToolOptions& o, const std::string& v) { return ParseCrop(v, o.framing); }},
    {"--brightness", "", "N", "N", InUsage::NewLine,
     QUILVANE_TRANSLATE_NOOP("quilvane::ChartToolOptions", "-100..100: adds N/100 x 128 to each channel"),
     AdjustmentRange,
     [](ChartToolOptions& o, const std::string& v) {
         return Adjustment(v, o.framing.adjustments.brightness);
     }},
    {"--contrast", "", "N", "N", InUsage::Follows,
     QUILVANE_TRANSLATE_NOOP("quilvane::ChartToolOptions",
                             "-100..100: scales each channel's distance from 128 by ((100+N)/100)^2"),
     AdjustmentRange,
     [](ChartToolOptions& o, const std::string& v) { return Adjustment(v, o.framing.adjustments.contrast); }},
    {"--saturation", "", "N", "N", InUsage::Follows,
     QUILVANE_TRANSLATE_NOOP("quilvane::ChartToolOptions",
                             "-100..100: scales each channel's distance from the pixel's grey by\n"
                             "(100+N)/100; the three act on the 32 x 32 picture, in this order"),
     AdjustmentRange,
     [](ChartToolOptions& o, const std::string& v) {
         return Adjustment(v, o.framing.adjustments.saturation);
     }},
    {"--colour", "--color", "", "", InUsage::NewLine,
     QUILVANE_TRANSLATE_NOOP("quilvane::ChartToolOptions",
                             "a coloured chart instead of the printer-friendly one"),
     nullptr, [](ChartToolOptions& o, const std::string&) { return o.colour = true; }},
    {"--mirror", "", "", "", InUsage::Follows,
     QUILVANE_TRANSLATE_NOOP("quilvane::ChartToolOptions",
                             "a mirrored chart, columns flipped, for working from the back (ironing, tape)"),
     nullptr, [](ChartToolOptions& o, const std::string&) { return o.mirror = true; }},
    {"--marks", "", "M", "numbers|symbols|both", InUsage::NewLine,
     QUILVANE_TRANSLATE_NOOP("quilvane::ChartToolOptions",
                             "what the chart's cells carry: numbers (default); symbols, a shape for\n"
                             "each colour, the same on every sheet and chart; or both"),
     [] { return Translated("quilvane::ChartToolOptions", "numbers, symbols or both"); },
     [](ChartToolOptions& o, const std::string& v) {
         // ReadChartMarks decides which words are allowed; Numbers only fills the field when it
         // finds none.
         const std::optional<ChartMarks> marks = ReadChartMarks(v);
         o.marks = marks.value_or(ChartMarks::Numbers);
         return marks.has_value();
     }},
    {"--json", "", "", "", InUsage::Follows,
     QUILVANE_TRANSLATE_NOOP("quilvane::ChartToolOptions",
                             "one JSON object per picture instead of the table"),
     nullptr, [](ChartToolOptions& o, const std::string&) { return o.json = true; }},
    {"--force", "", "", "", InUsage::Follows,
     QUILVANE_TRANSLATE_NOOP("quilvane::ChartToolOptions",
                             "let --design replace a file that is not a design record\n"
                             "(or, with --colours, not a design document)"),
     nullptr, [](ChartToolOptions& o, const std::string&) { return o.force = true; }},
    {"--tidy-isolated", "", "", "", InUsage::Follows,
     QUILVANE_TRANSLATE_NOOP("quilvane::ChartToolOptions",
                             "first change each isolated cell (no neighbour above, below, left or right\n"
                             "has its colour) to its neighbours' most common colour"),
     nullptr, [](ChartToolOptions& o, const std::string&) { return o.tidyIsolated = true; }},
    {"--jobs", "", "N", "N", InUsage::Follows,
     QUILVANE_TRANSLATE_NOOP("quilvane::ChartToolOptions",
                             "pictures and chart sheets worked on at once (default: one for each core)"),
     [] { return WholeFrom(1, kMostJobs); },
     [](ChartToolOptions& o, const std::string& v) { return WholeIn(v, 1, kMostJobs, o.jobs); }},
    {"--colours", "--colors", "FILE", "FILE", InUsage::NewLine,
     QUILVANE_TRANSLATE_NOOP("quilvane::ChartToolOptions",
                             "your own colours (a GIMP palette or #rrggbb name lines, up to 256):\n"
                             "the colours of the set that suit the picture best are chosen and used\n"
                             "in place of the built-in palettes"),
     [] { return Translated("quilvane::ChartToolOptions", "a file name"); },
     [](ChartToolOptions& o, const std::string& v) {
         // The file is not opened here. A non-empty path is also how the later rules tell that
         // --colours was given, so an empty one must be refused.
         o.coloursPath = v;
         return !v.empty();
     }},
    {"--max-colours", "--max-colors", "K", "K", InUsage::InsideLast,
     QUILVANE_TRANSLATE_NOOP("quilvane::ChartToolOptions",
                             "at most K colours chosen from the set (1..15; default 15)"),
     [] { return WholeFrom(1, kColoursPerPalette); },
     [](ChartToolOptions& o, const std::string& v) {
         // Filling the optional records that the option was given at all, so --max-colours without
         // --colours is reported even when its value equals the default.
         return WholeIn(v, 1, kColoursPerPalette, o.maxColours.emplace());
     }},
    {"--distance", "", "D", "rgb|perceptual", InUsage::InsideLast,
     QUILVANE_TRANSLATE_NOOP("quilvane::ChartToolOptions",
                             "how the set's colours are matched to the picture, in choosing them and\n"
                             "in converting: rgb (default), the built-in palettes' RGB distance, or\n"
                             "perceptual, the difference the eye sees (distance in OKLab)"),
     [] { return Translated("quilvane::ChartToolOptions", "rgb or perceptual"); },
     [](ChartToolOptions& o, const std::string& v) {
         // Asking for rgb leaves the same value as not giving the option, so "--distance rgb"
         // passes without --colours and only perceptual is tied to it.
         o.distance = v == "perceptual" ? MatchDistance::Perceptual : MatchDistance::Rgb;
         return v == "rgb" || v == "perceptual";
     }},
    {"--pack", "", "N", "N", InUsage::NewLine,
     QUILVANE_TRANSLATE_NOOP("quilvane::ChartToolOptions",
                             "beads per pack (default 1000): the table and --json add the packs to buy\n"
                             "for each colour of the chosen design"),
     [] { return WholeFrom(1, kMostBeadsPerPack); },
     [](ChartToolOptions& o, const std::string& v) {
         // --pack and --spare share one PackRule. Whichever comes first creates it and the other
         // must reuse it: a plain emplace in both would reset the value already stored, so
         // "--spare 12.5 --pack 500" would lose the 12.5.
         PackRule& rule = o.packs ? *o.packs : o.packs.emplace();
         return WholeIn(v, 1, kMostBeadsPerPack, rule.perPack);
     }},
    {"--spare", "", "P", "P", InUsage::Follows,
     QUILVANE_TRANSLATE_NOOP("quilvane::ChartToolOptions",
                             "spare margin in percent added before rounding up to whole packs\n"
                             "(0..100, e.g. 12.5; default 10)"),
     [] {
         return Translated("quilvane::ChartToolOptions",
                           "a percentage from 0 to 100, with at most two decimals");
     },
     [](ChartToolOptions& o, const std::string& v) {
         // --spare alone also creates the rule, and the pack size then keeps PackRule's default.
         PackRule& rule = o.packs ? *o.packs : o.packs.emplace();
         const std::optional<int> spare = ReadSpareHundredths(v);
         // The 0 only fills the field when the text could not be read; that case is refused on the
         // next line.
         rule.spareHundredths = spare.value_or(0);
         return spare.has_value();
     }},
    {"--help", "-h", "", "", InUsage::Not, "", nullptr,
     [](ChartToolOptions& o, const std::string&) { return o.help = true; }},
    {"--version", "", "", "", InUsage::Not, "", nullptr,
     [](ChartToolOptions& o, const std::string&) { return o.version = true; }},
};

// Matches a whole argument against the names and aliases. Shortened names and the "--name=value"
// form are not found, and "--colour" and "--colours" stay separate options. The returned pointer
// refers to the constant table and stays valid; null means no such option.
const OptionRow* FindOption(const std::string& argument) {
    for (const OptionRow& row : kOptions) {
        // Without the check for an empty alias, an empty argument would match the first row that
        // has none, which is --method.
        if (argument == row.name || (!row.alias.empty() && argument == row.alias)) {
            return &row;
        }
    }
    return nullptr;
}

} // namespace

// Gives the same words that --method takes, untranslated.
const char* MethodName(ConversionMethod method) {
    switch (method) {
    case ConversionMethod::Speckly:
        return "speckly";
    case ConversionMethod::Diffusion:
        return "diffusion";
    case ConversionMethod::Closest:
        break;
    }
    // Reached for Closest. Having no default case lets a compiler warn when a new method is
    // missing from the switch.
    return "closest";
}

// Builds the usage text from the table, starting a new line where a row asks for one. The text is
// not translated.
std::string ChartToolUsage() {
    constexpr std::string_view kProgram = "usage: quilvane-chart ";
    std::string usage = std::string(kProgram) + "PICTURE...";
    std::size_t closing = 0; // the brackets that end the last option shown on its own
    for (const OptionRow& row : kOptions) {
        if (row.usage == InUsage::Not) {
            continue;
        }
        std::string shown = " [";
        shown.append(row.name);
        if (!row.usageValue.empty()) {
            shown.append(" ").append(row.usageValue);
        }
        shown.append("]");
        // Puts a dependent option inside the brackets of the one it needs by inserting it before
        // the final bracket. " [--colours FILE]" becomes " [--colours FILE [--max-colours K]]",
        // and --distance then goes in before the same last bracket, after --max-colours. This
        // works only while such rows directly follow the option they belong to.
        if (row.usage == InUsage::InsideLast) {
            usage.insert(usage.size() - closing, shown);
            continue;
        }
        // One space fewer than the length of kProgram, because `shown` begins with a space itself:
        // 21 spaces plus that one put the bracket right under the P of PICTURE.
        if (row.usage == InUsage::NewLine) {
            usage.append("\n").append(kProgram.size() - 1, ' ');
        }
        usage.append(shown);
        // From here on the text ends in exactly one bracket that a following InsideLast row must
        // stay within. Inserting such a row does not change that, so its branch leaves `closing`
        // alone.
        closing = 1;
    }
    return usage + "\n";
}

// Puts the help together as introduction, usage line, notes on the table, option list, closing
// line and further notes. The list and closing line are built first, in one pass over the rows.
std::string ChartToolHelp() {
    // The option list: each option's name and value in a column of 16, then its help.
    constexpr std::size_t kColumn = 16;
    std::string list;
    std::string closingLine;
    for (const OptionRow& row : kOptions) {
        // Rows without help text are gathered on one line after the list, which comes out as "
        // --help, --version".
        if (row.help.empty()) {
            closingLine.append(closingLine.empty() ? "  " : ", ").append(row.name);
            continue;
        }
        std::string head(row.name);
        if (!row.valueName.empty()) {
            head.append(" ").append(row.valueName);
        }
        // Pads the name and value to 15 characters, and the space added below makes 16. "--method
        // M" has 10 and gets 5 spaces; "--max-colours K" has exactly 15. The max keeps resize from
        // cutting off a longer head, which would push its help to the right instead.
        head.resize(std::max(head.size(), kColumn - 1), ' ');
        list += "  " + head + " ";
        // The whole text is translated before it is split, so a translation may break its lines in
        // other places than the English. The copy into a std::string is there because a
        // string_view does not promise the terminating null that c_str gives.
        for (const char ch : Translated(kHelpTexts, std::string(row.help).c_str())) {
            list += ch;
            if (ch == '\n') {
                // Indents a continued line by 18: the two leading spaces and the column of 16,
                // which puts it under the first line of the help.
                list += std::string(kColumn + 2, ' ');
            }
        }
        list += '\n';
    }
    std::string help =
        Translated("quilvane::ChartToolOptions",
                   "quilvane-chart turns pictures into 32 x 32 colour designs from the command line.\n\n");
    help.append(ChartToolUsage());
    help.append(Translated(
        "quilvane::ChartToolOptions",
        "\nEach picture is averaged down to 32 x 32 and converted with all 16 palettes. A table of the\n"
        "palettes by error (smallest first) is printed, with the two most accurate marked.\n\n"));
    help.append(list).append(closingLine).append("\n\n");
    help.append(Translated(
        "quilvane::ChartToolOptions",
        "In output paths, {name} stands for the picture's name without folder and extension; with\n"
        "several pictures every output path must hold it. A chart that does not fit one sheet at its "
        "pitch\n"
        "is split over as many sheets as it needs, at true scale. Whatever --jobs is, the output is\n"
        "the same, in the order of the pictures.\n\n"
        "Speckly draws from a generator seeded for each picture: with --seed N every picture starts\n"
        "from N, so it gives the same design alone or in any batch; without it each picture gets a\n"
        "fresh seed, which the table and the JSON report.\n\n"
        "A design is written over a design record (keeping any longer tail) or into a new file;\n"
        "any other file is left alone and the picture counts as refused, unless --force is given.\n"
        "With --colours, --design FILE.qlvd writes a design document instead (the set's name, the\n"
        "chosen colours with their names, and the cells), over a design document or record or into\n"
        "a new file, by the same rule.\n\n"
        "Framing is done in this order: the picture's own EXIF orientation, --rotate, --flip, --crop;\n"
        "then the picture is averaged to 32 x 32 and --brightness, --contrast and --saturation are\n"
        "applied to it, each channel held to 0..255 and rounded. --source writes the framed picture.\n\n"
        "Exit status: 0 when every picture was done, 1 when a picture was refused (the others are\n"
        "still done), 2 for wrong arguments, or a --crop that does not fit inside a picture.\n"));
    return help;
}

// Returns either the options with an empty message or no options with a message about the first
// problem found. Reading starts at the first element, so `arguments` must not include the
// program's name.
ParsedOptions ParseChartToolArguments(const std::vector<std::string>& arguments) {
    ChartToolOptions o;
    auto fail = [](std::string message) { return ParsedOptions{std::nullopt, std::move(message)}; };
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& a = arguments[i];
        // Everything after "--" is a picture, even a name that starts with a dash or looks like an
        // option. The + 1 leaves out the "--" itself.
        if (a == "--") {
            o.pictures.insert(o.pictures.end(), arguments.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                              arguments.end());
            break;
        }
        const OptionRow* row = FindOption(a);
        if (row == nullptr) {
            // A lone "-" and an empty argument are too short to be options, so they are taken as
            // picture names.
            if (a.size() > 1 && a[0] == '-') {
                return fail(WithArgs(Translated("quilvane::ChartToolOptions", "unknown option %1"), {a}));
            }
            o.pictures.push_back(a);
            continue;
        }
        // An option's value is the next argument, whatever it looks like.
        std::string value;
        // Taking the next argument unseen is what lets "--brightness -20" work although its value
        // starts with a dash.
        if (row->takes != nullptr) {
            if (i + 1 >= arguments.size()) {
                // Messages name the option by its main spelling, even when the alias was typed.
                return fail(WithArgs(Translated("quilvane::ChartToolOptions", "%1 takes %2"),
                                     {row->name, row->takes()}));
            }
            // Moving `i` on keeps the loop from reading the value again as a picture or an option.
            value = arguments[++i];
        }
        // Only a row with a value can get into this branch, since the flags' `store` functions all
        // return true; that is why calling `takes` is possible here. Whatever `store` has half
        // written is dropped along with `o`.
        if (!row->store(o, value)) {
            return fail(
                WithArgs(Translated("quilvane::ChartToolOptions", "%1 takes %2"), {row->name, row->takes()}));
        }
    }
    // Help and version need no picture and skip the rules between options. A wrong argument
    // anywhere on the line is still reported instead, because the loop has already returned by
    // then.
    if (o.help || o.version) {
        return {o, {}};
    }
    if (o.pictures.empty()) {
        return fail(Translated("quilvane::ChartToolOptions", "no picture given"));
    }
    // With --colours the design has to be a document, and without it a record. This check and the
    // next make the file name agree with the kind to be written, so "--colours set.gpl --design
    // cat.dat" stops here before any picture is read.
    if (!o.coloursPath.empty() && !o.designPath.empty() && !HasDesignDocumentName(o.designPath)) {
        return fail(WithArgs(Translated("quilvane::ChartToolOptions",
                                        "with --colours, --design writes a design document and needs a "
                                        "name ending in .qlvd (a design record holds only the built-in "
                                        "palettes): %1"),
                             {o.designPath}));
    }
    if (o.coloursPath.empty() && !o.designPath.empty() && HasDesignDocumentName(o.designPath)) {
        return fail(WithArgs(Translated("quilvane::ChartToolOptions",
                                        "without --colours, --design writes a design record, whose name "
                                        "does not end in .qlvd (a name for design documents): %1"),
                             {o.designPath}));
    }
    // The optional shows whether --palette was given, whatever its number.
    if (!o.coloursPath.empty() && o.palette) {
        return fail(Translated("quilvane::ChartToolOptions",
                               "--palette chooses a built-in palette and cannot be used with --colours"));
    }
    if (o.coloursPath.empty() && o.maxColours) {
        return fail(Translated("quilvane::ChartToolOptions", "--max-colours needs --colours"));
    }
    // Only the stored distance is known here, not whether the option was typed, so the default rgb
    // has to pass.
    if (o.coloursPath.empty() && o.distance == MatchDistance::Perceptual) {
        return fail(Translated("quilvane::ChartToolOptions",
                               "--distance perceptual needs --colours (the built-in palettes are matched by "
                               "RGB distance)"));
    }
    if (o.chartPath.empty() && o.board.Used()) {
        return fail(Translated("quilvane::ChartToolOptions",
                               "--board draws the boards on the chart and needs --chart"));
    }
    // An overlap of 0 is the same as none and passes without --chart.
    if (o.chartPath.empty() && o.overlap > 0) {
        return fail(Translated("quilvane::ChartToolOptions",
                               "--overlap repeats cells between the chart's sheets and needs --chart"));
    }
    // The chart's extension was already limited to .pdf or .png, so this catches a PDF chart.
    // Without --chart the path is empty and holds no placeholder.
    if (o.chartPath.find("{page}") != std::string::npos && !HasExtension(o.chartPath, ".png")) {
        return fail(Translated("quilvane::ChartToolOptions",
                               "{page} is for PNG charts, which write a file per sheet"));
    }
    // A fixed path would make every picture write to the same file. For a single picture {name}
    // may be left out.
    if (o.pictures.size() > 1) {
        for (const std::string* path : {&o.designPath, &o.chartPath, &o.sourcePath}) {
            // Empty paths belong to outputs that were not asked for and need no placeholder.
            if (!path->empty() && path->find("{name}") == std::string::npos) {
                return fail(WithArgs(
                    Translated(
                        "quilvane::ChartToolOptions",
                        "with several pictures, %1 needs {name} so that each picture gets its own file"),
                    {*path}));
            }
        }
    }
    return {o, {}};
}

// Only the last extension is removed: "pics/cat.photo.png" gives "cat.photo".
std::string PictureName(const std::string& picture) {
    return std::filesystem::path(picture).stem().string();
}

// Fills in every {name}, so "out/{name}-{name}.png" with "pics/cat.jpg" gives "out/cat-cat.png".
// Other placeholders, such as {page}, are left in the result.
std::string OutputPathFor(const std::string& pattern, const std::string& picture) {
    const std::string name = PictureName(picture);
    std::string out = pattern;
    // The search goes on behind the inserted name, not inside it. Otherwise a picture whose own
    // name contains "{name}" would be replaced again and again without end.
    for (std::size_t at = out.find("{name}"); at != std::string::npos;
         at = out.find("{name}", at + name.size())) {
        // The 6 is the length of "{name}".
        out.replace(at, 6, name);
    }
    return out;
}

// False for --help and --version even when --chart is given as well.
bool NeedsWindowPlatform(const ChartToolOptions& options) {
    return !options.chartPath.empty() && !options.help && !options.version;
}

// A number given with --jobs is used as it is, even above the count of cores; the table has
// already held it to 1..kMostJobs. Otherwise the result comes from the machine and is held to the
// same limit.
int JobCount(const ChartToolOptions& options) {
    if (options.jobs > 0) {
        return options.jobs;
    }
    // The cores this process may run on (as taskset or a container's quota leaves them), else all.
    unsigned cores = std::thread::hardware_concurrency();
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    // If the call fails or reports no processor, the count from hardware_concurrency stands.
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0 && CPU_COUNT(&allowed) > 0) {
        cores = static_cast<unsigned>(CPU_COUNT(&allowed));
    }
    // hardware_concurrency may return 0 when it cannot tell, and there must be at least one job.
    return cores == 0 ? 1 : static_cast<int>(std::min<unsigned>(cores, kMostJobs));
}

// Divides the jobs between pictures worked on at once and the sheets of each, so that the two
// together do not exceed JobCount. With 8 jobs, 1 picture gets 8 for its sheets, 3 pictures get 2
// each, and 20 pictures get 1 each.
int SheetJobCount(const ChartToolOptions& options) {
    const int jobs = JobCount(options);
    // No more pictures than jobs run at once, so the count is held to `jobs`. The lower limit of 1
    // avoids a division by zero when there is no picture.
    const int pictures =
        static_cast<int>(std::clamp<std::size_t>(options.pictures.size(), 1, static_cast<std::size_t>(jobs)));
    return std::max(1, jobs / pictures);
}

} // namespace quilvane
