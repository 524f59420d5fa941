#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "chart/chart_marks.hpp"
#include "chart/chart_rules.hpp"
#include "chart/chart_sheets.hpp"
#include "chart/shopping.hpp"
#include "colour/colour_difference.hpp"
#include "picture/framing.hpp"

namespace quilvane {

enum class ConversionMethod { Closest, Speckly, Diffusion };

// "closest", "speckly" or "diffusion", as --method takes it and the JSON names it.
const char* MethodName(ConversionMethod method);

// What one run of quilvane-chart was asked to do.
struct ChartToolOptions {
    std::vector<std::string> pictures;
    ConversionMethod method = ConversionMethod::Closest;
    std::optional<std::uint32_t> seed;
    int bestOf = 1;
    std::optional<int> palette; // 1..16; empty: the first of the ranking
    std::string designPath;     // may hold {name}
    std::string chartPath;      // .pdf or .png; may hold {name}, and a PNG's {page}
    std::string sourcePath;     // .png; may hold {name}
    double pitchMm = kDefaultPitchMm;
    int dpi = kDefaultDpi;
    bool colour = false; // a coloured chart instead of the printer-friendly one
    bool mirror = false; // the chart's columns flipped, for working from the back
    BoardSize board;     // pegboards outlined, named and counted on the chart; none unless asked
    int overlap = 0;     // rows and columns a sheet repeats from its neighbour
    ChartMarks marks = ChartMarks::Numbers; // what the chart's cells carry
    std::string page = "A4";
    SheetOrientation orientation = SheetOrientation::Auto;
    bool json = false;
    bool force = false;            // --design may replace a file that is not a design record
    bool tidyIsolated = false;     // isolated cells take their neighbours' colour before anything is written
    int jobs = 0;                  // pictures (and sheets) worked on at once; 0: one for each core
    std::string coloursPath;       // the user's colour set; empty: the built-in palettes
    std::optional<int> maxColours; // 1..15, with coloursPath only
    MatchDistance distance =
        MatchDistance::Rgb;        // how a set's colours are matched; perceptual with coloursPath only
    Framing framing;               // turn, flip, crop and adjustments before conversion
    std::optional<PackRule> packs; // with --pack or --spare: the packs to buy per colour are reported
    bool help = false;
    bool version = false;
};

struct ParsedOptions {
    std::optional<ChartToolOptions> options;
    std::string error; // set when options is empty
};

ParsedOptions ParseChartToolArguments(const std::vector<std::string>& arguments);

// The picture's file name without folder and extension, as {name} and chart titles show it.
std::string PictureName(const std::string& picture);

// The output path for one picture: {name} becomes PictureName.
std::string OutputPathFor(const std::string& pattern, const std::string& picture);

// Whether the run draws a chart, the one output that needs the window platform (for its fonts).
bool NeedsWindowPlatform(const ChartToolOptions& options);

// How many pictures are worked on at once: the number asked for, else one for each core the process
// may run on.
int JobCount(const ChartToolOptions& options);
// How many sheets of one PNG chart are drawn at once: the jobs shared out over the pictures worked
// on at once, at least one each, so that a batch never runs many more threads than jobs.
int SheetJobCount(const ChartToolOptions& options);

// The paper and the sheet layout the run's charts are drawn with. Inline: the toolkit module, which
// draws the charts, sees none of the program's own functions.
inline PageSize ChartPaper(const ChartToolOptions& options) {
    return options.page == "Letter" ? LetterPage() : A4Page();
}
inline ChartSheetOptions ChartSheetLayout(const ChartToolOptions& options) {
    ChartSheetOptions layout;
    layout.pitchMm = options.pitchMm;
    layout.orientation = options.orientation;
    layout.board = options.board;
    layout.overlap = options.overlap;
    return layout;
}

inline constexpr int kMostJobs = 256;

std::string ChartToolUsage();
std::string ChartToolHelp();

} // namespace quilvane
