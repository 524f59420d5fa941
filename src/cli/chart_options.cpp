#include "cli/chart_options.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <thread>

#include <sched.h>

#include "chart/chart_rules.hpp"

namespace quilvane {

namespace {

template <typename T> bool ParseWhole(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty();
}

bool ParseReal(const std::string& text, double& out) {
    try {
        std::size_t used = 0;
        out = std::stod(text, &used);
        return used == text.size() && std::isfinite(out);
    } catch (const std::exception&) {
        return false;
    }
}

bool HasExtension(const std::string& path, const char* ext) {
    std::string e = std::filesystem::path(path).extension().string();
    for (char& ch : e) {
        ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    }
    return e == ext;
}

} // namespace

std::string ChartToolUsage() {
    return "usage: quilvane-chart PICTURE... [--method closest|speckly] [--seed N] [--best-of N]\n"
           "                      [--palette K] [--design FILE] [--chart FILE.pdf|FILE.png] [--source "
           "FILE.png]\n"
           "                      [--pitch MM] [--dpi N] [--page A4|Letter] [--orientation "
           "auto|portrait|landscape]\n"
           "                      [--colour] [--json] [--force] [--jobs N]\n"
           "                      [--colours FILE [--max-colours K]]\n";
}

std::string ChartToolHelp() {
    return "quilvane-chart turns pictures into 32 x 32 colour designs from the command line.\n\n" +
           ChartToolUsage() +
           "\nEach picture is averaged down to 32 x 32 and converted with all 16 palettes. A table of the\n"
           "palettes by error (smallest first) is printed, with the two most accurate marked.\n\n"
           "  --method M      closest (default) or speckly, a random mix of the two nearest colours\n"
           "  --seed N        seed for speckly, so a run can be repeated exactly\n"
           "  --best-of N     run speckly N times and keep the run with the lowest error\n"
           "  --palette K     the palette to write (1..16; default: the most accurate)\n"
           "  --design FILE   write the design as a 530-byte design record\n"
           "  --chart FILE    write the chart as PDF (a page per sheet) or PNG (a file per sheet:\n"
           "                  {page} in the name, or -1, -2 ... before .png), printer-friendly unless "
           "--colour\n"
           "  --source FILE   write the 32 x 32 source picture as PNG\n"
           "  --pitch MM      cell pitch of the chart in millimetres (default 5)\n"
           "  --dpi N         resolution of a PNG chart (default 300)\n"
           "  --page P        A4 (default) or Letter\n"
           "  --orientation O auto (default: whichever needs fewer sheets), portrait or landscape\n"
           "  --colour        a coloured chart instead of the printer-friendly one\n"
           "  --json          one JSON object per picture instead of the table\n"
           "  --force         let --design replace a file that is not a design record\n"
           "  --jobs N        pictures worked on at once (default: one for each core)\n"
           "  --colours FILE  your own colours (a GIMP palette or #rrggbb name lines, up to 256):\n"
           "                  the colours of the set that suit the picture best are chosen and used\n"
           "                  in place of the built-in palettes\n"
           "  --max-colours K at most K colours chosen from the set (1..15; default 15)\n"
           "  --help, --version\n\n"
           "In output paths, {name} stands for the picture's name without folder and extension; with\n"
           "several pictures every output path must hold it. A chart that does not fit one sheet at its "
           "pitch\n"
           "is split over as many sheets as it needs, at true scale. Whatever --jobs is, the output is\n"
           "the same, in the order of the pictures.\n\n"
           "Speckly draws from a generator seeded for each picture: with --seed N every picture starts\n"
           "from N, so it gives the same design alone or in any batch; without it each picture gets a\n"
           "fresh seed, which the table and the JSON report.\n\n"
           "A design is written over a design record (keeping any longer tail) or into a new file;\n"
           "any other file is left alone and the picture counts as refused, unless --force is given.\n\n"
           "Exit status: 0 when every picture was done, 1 when a picture was refused (the others are\n"
           "still done), 2 for wrong arguments.\n";
}

ParsedOptions ParseChartToolArguments(const std::vector<std::string>& arguments) {
    ChartToolOptions o;
    auto fail = [](std::string message) { return ParsedOptions{std::nullopt, std::move(message)}; };
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& a = arguments[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= arguments.size()) {
                return false;
            }
            out = arguments[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--json") {
            o.json = true;
        } else if (a == "--force") {
            o.force = true;
        } else if (a == "--jobs") {
            if (!value(v) || !ParseWhole(v, o.jobs) || o.jobs < 1 || o.jobs > kMostJobs) {
                return fail("--jobs takes a whole number from 1 to " + std::to_string(kMostJobs));
            }
        } else if (a == "--colour" || a == "--color") {
            o.colour = true;
        } else if (a == "--method") {
            if (!value(v) || (v != "closest" && v != "speckly")) {
                return fail("--method takes closest or speckly");
            }
            o.method = v == "closest" ? ConversionMethod::Closest : ConversionMethod::Speckly;
        } else if (a == "--seed") {
            std::uint32_t seed = 0;
            if (!value(v) || !ParseWhole(v, seed)) {
                return fail("--seed takes a whole number from 0 to 4294967295");
            }
            o.seed = seed;
        } else if (a == "--best-of") {
            if (!value(v) || !ParseWhole(v, o.bestOf) || o.bestOf < 1 || o.bestOf > 100000) {
                return fail("--best-of takes a whole number from 1 to 100000");
            }
        } else if (a == "--palette") {
            int k = 0;
            if (!value(v) || !ParseWhole(v, k) || k < 1 || k > kPaletteCount) {
                return fail("--palette takes a palette number from 1 to " + std::to_string(kPaletteCount));
            }
            o.palette = k;
        } else if (a == "--design") {
            if (!value(o.designPath) || o.designPath.empty()) {
                return fail("--design takes a file name");
            }
        } else if (a == "--chart") {
            if (!value(o.chartPath) ||
                !(HasExtension(o.chartPath, ".pdf") || HasExtension(o.chartPath, ".png"))) {
                return fail("--chart takes a file name ending in .pdf or .png");
            }
        } else if (a == "--source") {
            if (!value(o.sourcePath) || !HasExtension(o.sourcePath, ".png")) {
                return fail("--source takes a file name ending in .png");
            }
        } else if (a == "--pitch") {
            if (!value(v) || !ParseReal(v, o.pitchMm) || !IsAllowedPitch(o.pitchMm)) {
                return fail("--pitch takes millimetres from " + FormatMm(kSmallestPitchMm) + " to " +
                            FormatMm(kLargestPitchMm));
            }
        } else if (a == "--dpi") {
            if (!value(v) || !ParseWhole(v, o.dpi) || o.dpi < kSmallestDpi || o.dpi > kLargestDpi) {
                return fail("--dpi takes a whole number from " + std::to_string(kSmallestDpi) + " to " +
                            std::to_string(kLargestDpi));
            }
        } else if (a == "--page") {
            if (!value(v) || (v != "A4" && v != "a4" && v != "Letter" && v != "letter")) {
                return fail("--page takes A4 or Letter");
            }
            o.page = (v == "a4" || v == "A4") ? "A4" : "Letter";
        } else if (a == "--colours" || a == "--colors") {
            if (!value(o.coloursPath) || o.coloursPath.empty()) {
                return fail("--colours takes a file name");
            }
        } else if (a == "--max-colours" || a == "--max-colors") {
            int k = 0;
            if (!value(v) || !ParseWhole(v, k) || k < 1 || k > kColoursPerPalette) {
                return fail("--max-colours takes a whole number from 1 to " +
                            std::to_string(kColoursPerPalette));
            }
            o.maxColours = k;
        } else if (a == "--orientation") {
            if (!value(v) || (v != "auto" && v != "portrait" && v != "landscape")) {
                return fail("--orientation takes auto, portrait or landscape");
            }
            o.orientation = v == "auto"       ? SheetOrientation::Auto
                            : v == "portrait" ? SheetOrientation::Portrait
                                              : SheetOrientation::Landscape;
        } else if (a == "--") {
            for (++i; i < arguments.size(); ++i) {
                o.pictures.push_back(arguments[i]);
            }
        } else if (a.size() > 1 && a[0] == '-') {
            return fail("unknown option " + a);
        } else {
            o.pictures.push_back(a);
        }
    }
    if (o.help || o.version) {
        return {o, {}};
    }
    if (o.pictures.empty()) {
        return fail("no picture given");
    }
    if (!o.coloursPath.empty() && !o.designPath.empty()) {
        return fail(
            "--design cannot be used with --colours: a design record holds only the built-in palettes");
    }
    if (!o.coloursPath.empty() && o.palette) {
        return fail("--palette chooses a built-in palette and cannot be used with --colours");
    }
    if (o.coloursPath.empty() && o.maxColours) {
        return fail("--max-colours needs --colours");
    }
    if (o.chartPath.find("{page}") != std::string::npos && !HasExtension(o.chartPath, ".png")) {
        return fail("{page} is for PNG charts, which write a file per sheet");
    }
    if (o.pictures.size() > 1) {
        for (const std::string* path : {&o.designPath, &o.chartPath, &o.sourcePath}) {
            if (!path->empty() && path->find("{name}") == std::string::npos) {
                return fail("with several pictures, " + *path +
                            " needs {name} so that each picture gets its own file");
            }
        }
    }
    return {o, {}};
}

std::string PictureName(const std::string& picture) {
    return std::filesystem::path(picture).stem().string();
}

std::string OutputPathFor(const std::string& pattern, const std::string& picture) {
    const std::string name = PictureName(picture);
    std::string out = pattern;
    for (std::size_t at = out.find("{name}"); at != std::string::npos;
         at = out.find("{name}", at + name.size())) {
        out.replace(at, 6, name);
    }
    return out;
}

bool NeedsWindowPlatform(const ChartToolOptions& options) {
    return !options.chartPath.empty() && !options.help && !options.version;
}

int JobCount(const ChartToolOptions& options) {
    if (options.jobs > 0) {
        return options.jobs;
    }
    // The cores this process may run on (as taskset or a container's quota leaves them), else all.
    unsigned cores = std::thread::hardware_concurrency();
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0 && CPU_COUNT(&allowed) > 0) {
        cores = static_cast<unsigned>(CPU_COUNT(&allowed));
    }
    return cores == 0 ? 1 : static_cast<int>(std::min<unsigned>(cores, kMostJobs));
}

} // namespace quilvane
