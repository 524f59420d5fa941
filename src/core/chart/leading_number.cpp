/*
 * Scans the text by hand to find its longest numeric prefix, then hands just that slice, without
 * its sign, to from_chars and puts the sign back at the end. When the slice is a valid number
 * outside the range of a double, Magnitude tells the two cases apart, so too large gives an
 * infinity and too small gives zero.
 */
#include "chart/leading_number.hpp"

#include <charconv>
#include <limits>

namespace quilvane {

namespace {
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Order of magnitude of a number from_chars could not represent: above zero it overflowed.
long Magnitude(std::string_view number) {
    // Roughly the power of ten of the first significant digit, found without computing the value:
    // "1e400" gives 1 + 400 = 401, "0.001e-400" gives -2 - 400 = -402.
    long magnitude = 0;
    std::size_t i = 0;
    while (i < number.size() && number[i] == '0') {
        ++i;
    }
    while (i < number.size() && IsDigit(number[i])) {
        ++magnitude;
        ++i;
    }
    if (i < number.size() && number[i] == '.') {
        ++i;
        if (magnitude == 0) {
            while (i < number.size() && number[i] == '0') {
                --magnitude;
                ++i;
            }
        }
        while (i < number.size() && IsDigit(number[i])) {
            ++i;
        }
    }
    if (i < number.size() && (number[i] == 'e' || number[i] == 'E')) {
        ++i;
        const bool negative = i < number.size() && number[i] == '-';
        if (i < number.size() && (number[i] == '+' || number[i] == '-')) {
            ++i;
        }
        long exponent = 0;
        // The bound stops the loop at six digits at most, so a very long exponent cannot overflow.
        while (i < number.size() && IsDigit(number[i]) && exponent < 100000) {
            exponent = exponent * 10 + (number[i] - '0');
            ++i;
        }
        magnitude += negative ? -exponent : exponent;
    }
    return magnitude;
}
} // namespace

double LeadingNumber(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i])) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // The slice starts after the sign because from_chars does not accept a leading plus.
    const std::size_t start = i;
    bool digits = false;
    while (i < text.size() && IsDigit(text[i])) {
        ++i;
        digits = true;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && IsDigit(text[i])) {
            ++i;
            digits = true;
        }
    }
    if (!digits) {
        // Reached by text such as "abc", "-" or "."; a point alone is no number.
        return 0.0;
    }
    // An exponent counts only when at least one digit follows it ("2e" reads as 2).
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) {
            ++j;
        }
        if (j < text.size() && IsDigit(text[j])) {
            while (j < text.size() && IsDigit(text[j])) {
                ++j;
            }
            i = j;
        }
    }
    // from_chars, unlike strtod, ignores the locale the window system may have set.
    const std::string_view number = text.substr(start, i - start);
    double value = 0.0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    (void)end;
    if (error == std::errc::result_out_of_range) {
        // On a range error from_chars leaves value untouched, so the result has to be chosen here.
        value = Magnitude(number) > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    }
    return negative ? -value : value;
}

} // namespace quilvane
