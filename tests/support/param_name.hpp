#pragma once

// Names for the cases of parameterised tests, as ctest lists them.
#include <cctype>
#include <string>
#include <string_view>

namespace quilvane::fixtures {

// Letters and digits as they are, a minus or plus sign (before a number, or last) spelled out and
// every other character an underscore, so texts that differ only in spaces or signs still get names
// of their own; "empty" for nothing.
inline std::string ParamName(std::string_view text) {
    if (text.empty()) {
        return "empty";
    }
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool sign = i + 1 == text.size() || text[i + 1] == '.' ||
                          std::isdigit(static_cast<unsigned char>(text[i + 1])) != 0;
        if (std::isalnum(static_cast<unsigned char>(c)) != 0) {
            out += c;
        } else if (c == '-' && sign) {
            out += "minus";
        } else if (c == '+' && sign) {
            out += "plus";
        } else {
            out += '_';
        }
    }
    return out;
}

} // namespace quilvane::fixtures
