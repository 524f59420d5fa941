#pragma once

#include <string_view>

namespace quilvane {

// The number a text box holds, read from its leading numeric part: leading blanks (space, tab, line
// breaks) skipped, then an optional sign, digits with at most one decimal point, and an optional
// exponent (e or E, optional sign, digits). Reading stops at the first character that does not fit;
// text that does not start with a number gives 0. Too large a number gives an infinity.
double LeadingNumber(std::string_view text);

} // namespace quilvane
