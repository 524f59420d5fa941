/*
 * Converts text between UTF-16 and UTF-8, and cuts, upper-cases and splits text for the dialogs.
 * Both converters decode one code point at a time and pass it to an Append helper that encodes it
 * in the other form, malformed input having been replaced before it gets there. The functions
 * share no state and need no order of calls.
 */
#include "dialogs/system_text.hpp"

#include <cstdint>

namespace quilvane {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

void AppendUtf16(std::u16string& out, char32_t cp) {
    if (cp < 0x10000) {
        out.push_back(static_cast<char16_t>(cp));
    } else {
        cp -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    }
}

bool IsHigh(char16_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}
bool IsLow(char16_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

} // namespace

std::string ToSystemCodePage(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        // A high surrogate counts only with a low one right after it. D83D DE00 gives 0x10000 +
        // (0x3D << 10) + 0x200 = 0x1F600, and the extra ++i steps over the low half.
        if (IsHigh(c) && i + 1 < text.size() && IsLow(text[i + 1])) {
            AppendUtf8(out, 0x10000 + ((char32_t(c) - 0xD800) << 10) + (char32_t(text[i + 1]) - 0xDC00));
            ++i;
        } else if (IsHigh(c) || IsLow(c)) {
            AppendUtf8(out, kReplacement);
        } else {
            AppendUtf8(out, c);
        }
    }
    return out;
}

std::u16string FromSystemCodePage(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<std::uint8_t>(text[i]);
        std::size_t length = 0;
        char32_t cp = 0;
        // The smallest code point that needs this length. Anything below it is an overlong form,
        // so C0 80 is refused rather than read as a NUL.
        char32_t minimum = 0;
        if (lead < 0x80) {
            out.push_back(lead);
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2, cp = lead & 0x1F, minimum = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3, cp = lead & 0x0F, minimum = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4, cp = lead & 0x07, minimum = 0x10000;
        }
        std::size_t taken = 1;
        // Stops at the first byte that is not a continuation, so that byte is decoded afresh: E2
        // 82 41 gives one U+FFFD and then 'A'. A stray continuation byte leaves length at 0 and is
        // consumed alone.
        while (length != 0 && taken < length && i + taken < text.size() &&
               (static_cast<std::uint8_t>(text[i + taken]) & 0xC0) == 0x80) {
            cp = (cp << 6) | (static_cast<std::uint8_t>(text[i + taken]) & 0x3F);
            ++taken;
        }
        const bool valid = length != 0 && taken == length && cp >= minimum && cp <= 0x10FFFF &&
                           !(cp >= 0xD800 && cp <= 0xDFFF);
        AppendUtf16(out, valid ? cp : kReplacement);
        i += taken;
    }
    return out;
}

std::string CutToBytes(std::string text, std::size_t size) {
    if (text.size() > size) {
        // text[size] is the first byte to be dropped; while it is a continuation byte the cut lies
        // inside a character and moves back. Cutting C3 A9 to 1 byte therefore gives an empty
        // text.
        while (size > 0 && (static_cast<unsigned char>(text[size]) & 0xC0) == 0x80) {
            --size;
        }
        text.resize(size);
    }
    return text;
}

std::u16string ToUpperText(std::u16string_view text) {
    std::u16string out(text);
    for (auto& c : out) {
        // 0xF7 is the division sign, which sits among the small letters but has no capital 0x20
        // below it.
        if ((c >= u'a' && c <= u'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7) || (c >= 0x430 && c <= 0x44F)) {
            c = static_cast<char16_t>(c - 0x20);
        } else if (c == 0xFF) {
            // The capital of this letter lies outside Latin-1, so no fixed offset reaches it.
            c = 0x178;
        } else if (c >= 0x450 && c <= 0x45F) {
            c = static_cast<char16_t>(c - 0x50);
        }
    }
    return out;
}

std::vector<FilterPair> FilterPairs(std::string_view filterList) {
    std::vector<std::string_view> items;
    while (!filterList.empty()) {
        const auto nul = filterList.find('\0');
        const auto item = filterList.substr(0, nul);
        if (item.empty()) {
            break;
        }
        items.push_back(item);
        if (nul == std::string_view::npos) {
            break;
        }
        filterList.remove_prefix(nul + 1);
    }
    std::vector<FilterPair> pairs;
    // The bound i + 1 drops a last description that has no pattern after it.
    for (std::size_t i = 0; i + 1 < items.size(); i += 2) {
        pairs.push_back({std::string(items[i]), std::string(items[i + 1])});
    }
    return pairs;
}

std::vector<std::string> SplitCommandLine(std::string_view commandLine) {
    std::vector<std::string> parts;
    std::string current;
    bool inQuotes = false;
    bool inPart = false;
    for (const char c : commandLine) {
        if (c == '"') {
            inQuotes = !inQuotes;
            // Set by the quote itself, so that "" still yields an empty argument.
            inPart = true;
        } else if ((c == ' ' || c == '\t') && !inQuotes) {
            if (inPart) {
                parts.push_back(current);
                current.clear();
                inPart = false;
            }
        } else {
            current.push_back(c);
            inPart = true;
        }
    }
    // No blank follows the last part, so it is added here; an unclosed quote takes the rest of the
    // line, blanks included.
    if (inPart) {
        parts.push_back(current);
    }
    return parts;
}

} // namespace quilvane
