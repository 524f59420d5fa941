#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "colour/color.hpp"
#include "colour/colour_difference.hpp"
#include "colour/palettes.hpp"

namespace quilvane {

// The most colours a set may hold: a bead or thread maker's whole range fits.
inline constexpr std::size_t kMaxSetColours = 256;

// One colour of a set, with the maker's name for it (UTF-8; may be empty, may repeat another's).
struct NamedColour {
    Color colour;
    std::string name;
    friend bool operator==(const NamedColour&, const NamedColour&) = default;
};

// The colours a user owns, in the order of their file.
struct ColourSet {
    std::string name;
    std::vector<NamedColour> colours; // 1..256 of them
};

// The colours of a set a design is drawn with: colour number k is colours[k - 1], 1..15 of them,
// each with its name, the name of the set they came from and the distance they were matched by.
struct OwnPalette {
    std::string setName;
    std::vector<NamedColour> colours;
    MatchDistance distance = MatchDistance::Rgb;
    friend bool operator==(const OwnPalette&, const OwnPalette&) = default;
};

// The palette table a layout draws such a design with: the colours as palette 1, white wherever no
// colour of the set stands.
[[nodiscard]] PaletteTable OwnPaletteTable(const OwnPalette& own);

// names[k - 1] is colour k's name; empty past the set's colours.
[[nodiscard]] std::array<std::string, kColoursPerPalette> OwnPaletteNames(const OwnPalette& own);

// Either a set or a message naming the file, the line and what is wrong there.
struct ColourSetRead {
    std::optional<ColourSet> set;
    std::string error;
};

// Reads a GIMP palette ("GIMP Palette", then optional "Name:" and "Columns:" lines, "#" comments and
// "R G B name" lines) or a plain list of "#rrggbb name" lines; blank lines are skipped in both, and
// line ends may be LF or CR LF. The set's name is the palette's "Name:" when not empty, else `fallbackName`.
// `fileName` is only used in the messages.
[[nodiscard]] ColourSetRead ParseColourSet(std::string_view text, std::string_view fileName,
                                           const std::string& fallbackName);

// Reads and parses a set file: only a regular file is read, and a file far larger than any set
// is refused unread. The fallback name is the file's name without folder and extension.
[[nodiscard]] ColourSetRead ReadColourSetFile(const std::string& path);

} // namespace quilvane
