/*
 * Fetches a message in the user's language and fills in its count and arguments. Translated asks
 * the installed translator first and falls back to the English source when there is none or it
 * returns an empty text; a count goes into either result.
 */
#include "text/translated.hpp"

#include <atomic>

namespace quilvane {

namespace {

std::atomic<TextTranslator> installed{nullptr};

std::string WithCount(std::string text, int n) {
    const std::string count = std::to_string(n);
    for (std::size_t at = text.find("%n"); at != std::string::npos; at = text.find("%n", at + count.size())) {
        text.replace(at, 2, count);
    }
    return text;
}

} // namespace

void InstallTextTranslator(TextTranslator translator) {
    installed.store(translator);
}

TextTranslator InstalledTextTranslator() {
    return installed.load();
}

std::string Translated(const char* context, const char* source, const char* disambiguation, int n) {
    // One load serves both the null test and the call, so a translator removed in between cannot
    // leave a null pointer here.
    if (const TextTranslator translator = installed.load()) {
        std::string text = translator(context, source, disambiguation, n);
        if (!text.empty()) {
            return n >= 0 ? WithCount(std::move(text), n) : text;
        }
    }
    return n >= 0 ? WithCount(source, n) : std::string(source);
}

std::string WithArgs(std::string_view text, std::initializer_list<std::string_view> args) {
    const std::string_view* given = args.begin();
    std::string out;
    out.reserve(text.size());
    // Goes over the template once and never over the output: "%1 of %2" with "%2" and "9" gives
    // "%2 of 9". "%10" reads as %1 followed by 0.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9') {
            const auto k = static_cast<std::size_t>(text[i + 1] - '1');
            if (k < args.size()) {
                out.append(given[k]);
                ++i;
                continue;
            }
        }
        out.push_back(text[i]);
    }
    return out;
}

} // namespace quilvane
