#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quilvane {

// The wrapper keeps its texts in UTF-16; the platform routines take 8-bit text in the system code
// page. On this desktop that code page is UTF-8, so these two convert between UTF-16 and UTF-8.
// Embedded NULs pass through (buffers carry them). A lone surrogate or an ill-formed byte sequence
// becomes U+FFFD rather than failing the call.
std::string ToSystemCodePage(std::u16string_view text);
std::u16string FromSystemCodePage(std::string_view text);

// The longest start of an 8-bit text that fits size bytes without splitting a character.
std::string CutToBytes(std::string text, std::size_t size);

// The text before the first NUL, or nothing when the text holds no NUL.
template <typename Char>
bool TextBeforeNul(std::basic_string_view<Char> buffer, std::basic_string<Char>& out) {
    const auto nul = buffer.find(Char{});
    if (nul == std::basic_string_view<Char>::npos) {
        return false;
    }
    out = std::basic_string<Char>(buffer.substr(0, nul));
    return true;
}

// Upper case of the letters of Latin-1 and basic Cyrillic; every other character is kept.
std::u16string ToUpperText(std::u16string_view text);

// The description/pattern pairs of a NUL-separated filter list, up to the empty item that ends it.
struct FilterPair {
    std::string description;
    std::string pattern;
};
std::vector<FilterPair> FilterPairs(std::string_view filterList);

// A command line split into program and arguments: blanks separate, double quotes group
// (the quotes themselves are dropped). Empty when the line holds nothing.
std::vector<std::string> SplitCommandLine(std::string_view commandLine);

} // namespace quilvane
