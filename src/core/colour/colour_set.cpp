/*
 * Reads a colour set from a file or from text in one of two line-based formats, a GIMP palette or
 * a list of #rrggbb colours, and turns a user's own palette into the table and names used
 * elsewhere. A file is first checked and read whole under a size limit, then handed to the parser,
 * which takes its format from the first line that is not blank and passes each later one to that
 * format's handler. The first problem ends the reading: the result then holds no set, only a
 * message naming the file and, for faults in the text, the line.
 */
#include "colour/colour_set.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "text/translated.hpp"

namespace quilvane {

namespace {

// A set of 256 colours with long names and comments stays far below this; anything larger is not one.
constexpr off_t kLargestSetFile = off_t{4} << 20;

bool IsBlank(char ch) {
    return ch == ' ' || ch == '\t';
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) {
        s.remove_prefix(1);
    }
    while (!s.empty() && IsBlank(s.back())) {
        s.remove_suffix(1);
    }
    return s;
}

// substr stops at the end of a shorter `s`, which then simply compares unequal.
bool StartsWith(std::string_view s, std::string_view prefix) {
    return s.substr(0, prefix.size()) == prefix;
}

// Well-formed UTF-8: no stray continuation bytes, no overlong forms, no surrogates, nothing past U+10FFFF.
bool IsUtf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto lead = static_cast<unsigned char>(s[i]);
        int more = 0;
        unsigned lowest = 0;
        unsigned code = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        }
        // The lead byte tells how many bytes follow; `lowest` is the smallest code that needs that
        // length, kept for spotting overlong forms afterwards.
        if ((lead & 0xE0) == 0xC0) {
            more = 1, lowest = 0x80, code = lead & 0x1Fu;
        } else if ((lead & 0xF0) == 0xE0) {
            more = 2, lowest = 0x800, code = lead & 0x0Fu;
        } else if ((lead & 0xF8) == 0xF0) {
            more = 3, lowest = 0x10000, code = lead & 0x07u;
        } else {
            return false;
        }
        // The last byte of the sequence, at i + more, must exist before the loop reads it: E2 82
        // at the very end is refused here.
        if (i + static_cast<std::size_t>(more) >= s.size()) {
            return false;
        }
        for (int k = 1; k <= more; ++k) {
            const auto next = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80) {
                return false;
            }
            // Each continuation byte adds six bits: E2 82 AC builds up 0x2, 0x82 and then 0x20AC.
            code = (code << 6) | (next & 0x3Fu);
        }
        if (code < lowest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            return false;
        }
        i += static_cast<std::size_t>(more) + 1;
    }
    return true;
}

int HexDigit(char ch) {
    if (ch >= '0' && ch <= '9') {
        return ch - '0';
    }
    if (ch >= 'a' && ch <= 'f') {
        return ch - 'a' + 10;
    }
    if (ch >= 'A' && ch <= 'F') {
        return ch - 'A' + 10;
    }
    return -1;
}

// "#rrggbb" at the start of `line`, followed by the end or a blank; the rest is the name.
std::optional<Color> HexColour(std::string_view line, std::string_view& rest) {
    // The blank required after the sixth digit refuses longer forms such as #rrggbbaa instead of
    // taking the extra digits for a name.
    if (line.size() < 7 || line[0] != '#' || (line.size() > 7 && !IsBlank(line[7]))) {
        return std::nullopt;
    }
    int channel[3] = {};
    for (std::size_t k = 0; k < 3; ++k) {
        // Channel k has its digits at 1 + 2k and 2 + 2k: #1e90ff gives 30, 144, 255. `rest` is set
        // only once all six are valid.
        const int high = HexDigit(line[1 + 2 * k]);
        const int low = HexDigit(line[2 + 2 * k]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        channel[k] = 16 * high + low;
    }
    rest = line.substr(7);
    return RGB(channel[0], channel[1], channel[2]);
}

// A whole number of at most 9 digits with an optional sign, so that it cannot overflow.
std::optional<int> WholeNumber(std::string_view token) {
    bool negative = false;
    if (!token.empty() && (token[0] == '-' || token[0] == '+')) {
        negative = token[0] == '-';
        token.remove_prefix(1);
    }
    // The sign is already gone, so it does not count towards the 9 digits; a lone sign is refused
    // as empty.
    if (token.empty() || token.size() > 9) {
        return std::nullopt;
    }
    int value = 0;
    for (char ch : token) {
        if (ch < '0' || ch > '9') {
            return std::nullopt;
        }
        value = 10 * value + (ch - '0');
    }
    return negative ? -value : value;
}

// Cuts the token off the front of `s`, so repeated calls walk along the line. At the end of the
// line it returns an empty token, which WholeNumber refuses.
std::string_view NextToken(std::string_view& s) {
    s = Trim(s);
    std::size_t end = 0;
    while (end < s.size() && !IsBlank(s[end])) {
        ++end;
    }
    const std::string_view token = s.substr(0, end);
    s.remove_prefix(end);
    return token;
}

enum class Format { GimpPalette, HexList };

// Good for one Parse only, since success moves the set out. The file name is held as a view, so
// its characters must outlive the parser.
class SetParser {
public:
    SetParser(std::string_view fileName, const std::string& fallbackName) : fileName_(fileName) {
        set_.name = fallbackName;
    }

    ColourSetRead Parse(std::string_view text) {
        // A UTF-8 byte order mark would otherwise stick to the first line and keep its format from
        // being recognised.
        if (StartsWith(text, "\xEF\xBB\xBF")) {
            text.remove_prefix(3);
        }
        std::optional<Format> format;
        int lineNumber = 0;
        while (!text.empty()) {
            const std::size_t end = text.find('\n');
            std::string_view line = text.substr(0, end);
            // The last line may lack a newline: find then gives npos, the line is all that
            // remains, and the text is emptied so that the loop ends.
            text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
            ++lineNumber;
            // Lines ending in CR LF lose the CR here, because Trim removes only spaces and tabs.
            if (!line.empty() && line.back() == '\r') {
                line.remove_suffix(1);
            }
            if (line.find('\0') != std::string_view::npos) {
                return Fail(lineNumber,
                            Translated("quilvane::ColourSet", "this is not text, so not a colour set"));
            }
            line = Trim(line);
            if (line.empty()) {
                continue;
            }
            if (!format) {
                std::string_view rest;
                if (line == "GIMP Palette") {
                    format = Format::GimpPalette;
                    continue;
                }
                // Only tests the line. It is not consumed: HexLine below parses it again and adds
                // it as the first colour.
                if (!HexColour(line, rest)) {
                    return Fail(lineNumber,
                                Translated("quilvane::ColourSet",
                                           "neither a GIMP palette (\"GIMP Palette\" first) nor a list of "
                                           "#rrggbb colours"));
                }
                format = Format::HexList;
            }
            // The handlers return an empty string for success and otherwise the problem, to which
            // Fail adds the file and line.
            std::string problem = *format == Format::GimpPalette ? GimpLine(line) : HexLine(line);
            if (!problem.empty()) {
                return Fail(lineNumber, problem);
            }
            // Checked after each line, so a set of exactly kMaxSetColours passes and the message
            // points at the first colour beyond it.
            if (set_.colours.size() > kMaxSetColours) {
                return Fail(lineNumber, WithArgs(Translated("quilvane::ColourSet",
                                                            "more than %1 colours; a set holds at most %1"),
                                                 {std::to_string(kMaxSetColours)}));
            }
        }
        if (set_.colours.empty()) {
            return Fail(std::max(lineNumber, 1),
                        Translated("quilvane::ColourSet", "the set ends here without a single colour"));
        }
        return {std::move(set_), {}};
    }

private:
    std::string GimpLine(std::string_view line) {
        // Here '#' starts a comment, while in the other format it starts a colour. Reading line[0]
        // relies on Parse having skipped blank lines.
        if (line[0] == '#') {
            return {};
        }
        if (StartsWith(line, "Name:")) {
            const std::string_view name = Trim(line.substr(5));
            if (!IsUtf8(name)) {
                return Translated("quilvane::ColourSet", "the palette's name is not UTF-8 text");
            }
            if (!name.empty()) {
                set_.name = name; // an empty one keeps the file's name
            }
            return {};
        }
        if (StartsWith(line, "Columns:")) {
            return {}; // only how an editor lays the swatches out
        }
        std::string_view rest = line;
        int channel[3] = {};
        // Each token read shortens `rest`: "255 0 0 Dark red" leaves " Dark red" as the name. A
        // line with fewer than three numbers fails on an empty token.
        for (int& value : channel) {
            const std::optional<int> number = WholeNumber(NextToken(rest));
            if (!number) {
                return Translated("quilvane::ColourSet",
                                  "not a colour line: a line of a GIMP palette is R G B and a name");
            }
            value = *number;
        }
        // The range is checked only after all three are read, so that the message can quote the
        // whole colour; -1 or 300 therefore gets this message and not the one about the line's
        // form.
        for (int value : channel) {
            if (value < 0 || value > 255) {
                return WithArgs(
                    Translated("quilvane::ColourSet",
                               "the colour %1 %2 %3 is out of range; R, G and B are each 0 to 255"),
                    {std::to_string(channel[0]), std::to_string(channel[1]), std::to_string(channel[2])});
            }
        }
        return Add(RGB(channel[0], channel[1], channel[2]), rest);
    }

    // Every line that is not blank must be a colour in this format; it has no comments or headers.
    std::string HexLine(std::string_view line) {
        std::string_view rest;
        const std::optional<Color> colour = HexColour(line, rest);
        if (!colour) {
            return Translated("quilvane::ColourSet",
                              "not a colour line: a line of the list is #rrggbb and a name");
        }
        return Add(*colour, rest);
    }

    // Shared by both formats. A missing name is stored as an empty one, and repeated colours are
    // kept as separate entries in file order.
    std::string Add(Color colour, std::string_view rest) {
        const std::string_view raw = Trim(rest);
        if (!IsUtf8(raw)) {
            return Translated("quilvane::ColourSet", "the colour's name is not UTF-8 text");
        }
        std::string name(raw);
        for (char& ch : name) {
            if (ch == '\t') {
                ch = ' ';
            } else if (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7F) {
                return Translated("quilvane::ColourSet", "the colour's name holds a control character");
            }
        }
        set_.colours.push_back({colour, std::move(name)});
        return {};
    }

    // Colours gathered before the problem are not handed out; the caller gets no set at all.
    ColourSetRead Fail(int lineNumber, const std::string& problem) const {
        return {std::nullopt, WithArgs(Translated("quilvane::ColourSet", "%1, line %2: %3."),
                                       {fileName_, std::to_string(lineNumber), problem})};
    }

    std::string_view fileName_;
    ColourSet set_;
};

ColourSetRead Unread(const std::string& path, const std::string& problem) {
    return {std::nullopt, WithArgs(Translated("quilvane::ColourSet", "%1: %2."), {path, problem})};
}

} // namespace

// A fresh parser for each call, so nothing carries over from one set to the next.
ColourSetRead ParseColourSet(std::string_view text, std::string_view fileName,
                             const std::string& fallbackName) {
    return SetParser(fileName, fallbackName).Parse(text);
}

ColourSetRead ReadColourSetFile(const std::string& path) {
    // O_NONBLOCK keeps a pipe at the path from hanging the program; it is refused below.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return Unread(path, WithArgs(Translated("quilvane::ColourSet", "the colour set cannot be read: %1"),
                                     {std::strerror(errno)}));
    }
    struct stat st {};
    std::string text;
    std::string problem;
    // Asks about the open descriptor rather than the path, so the checks concern the very file
    // that is read below, even if the path is replaced meanwhile.
    if (::fstat(fd, &st) != 0) {
        problem = WithArgs(Translated("quilvane::ColourSet", "the colour set cannot be read: %1"),
                           {std::strerror(errno)});
    } else if (!S_ISREG(st.st_mode)) {
        problem = Translated("quilvane::ColourSet", "the colour set is not a regular file");
    } else if (st.st_size > kLargestSetFile) {
        problem = Translated("quilvane::ColourSet", "far too large for a colour set of at most 256 colours");
    } else {
        char buffer[65536];
        for (;;) {
            const ssize_t got = ::read(fd, buffer, sizeof buffer);
            // A read interrupted by a signal has failed only for the moment and is simply
            // repeated.
            if (got < 0 && errno == EINTR) {
                continue;
            }
            if (got < 0) {
                problem = WithArgs(Translated("quilvane::ColourSet", "the colour set cannot be read: %1"),
                                   {std::strerror(errno)});
                break;
            }
            if (got == 0) {
                break;
            }
            text.append(buffer, static_cast<std::size_t>(got));
            // The size is checked again while reading, because the file may have grown since
            // fstat; memory use stays within one buffer of the limit.
            if (text.size() > static_cast<std::size_t>(kLargestSetFile)) {
                problem = Translated("quilvane::ColourSet",
                                     "far too large for a colour set of at most 256 colours");
                break;
            }
        }
    }
    ::close(fd);
    // Failures after opening meet here, with the descriptor already closed.
    if (!problem.empty()) {
        return Unread(path, problem);
    }
    // The full path names the file in messages, while its stem is the fallback name: sets/wool.gpl
    // gives "wool" unless the text supplies a name.
    return ParseColourSet(text, path, std::filesystem::path(path).stem().string());
}

PaletteTable OwnPaletteTable(const OwnPalette& own) {
    PaletteTable table;
    // The whole table is set to white first, so palettes past the first, and places in palette 1
    // without a colour of their own, have a defined value.
    for (int p = 1; p <= kPaletteCount; ++p) {
        for (int j = 1; j <= kColoursPerPalette; ++j) {
            table.Set(j, p, kWhite);
        }
    }
    // Colours beyond kColoursPerPalette do not fit in the one palette and are left out.
    const std::size_t count = std::min(own.colours.size(), static_cast<std::size_t>(kColoursPerPalette));
    for (std::size_t k = 0; k < count; ++k) {
        // Set takes the colour's number before the palette's, both from 1, so own.colours[0]
        // becomes colour 1 of palette 1.
        table.Set(static_cast<int>(k) + 1, 1, own.colours[k].colour);
    }
    return table;
}

std::array<std::string, kColoursPerPalette> OwnPaletteNames(const OwnPalette& own) {
    std::array<std::string, kColoursPerPalette> names{};
    // The same cap and order as in OwnPaletteTable, so names[k] belongs to colour k + 1 there;
    // places past the last colour keep an empty name.
    const std::size_t count = std::min(own.colours.size(), names.size());
    for (std::size_t k = 0; k < count; ++k) {
        names[k] = own.colours[k].name;
    }
    return names;
}

} // namespace quilvane
