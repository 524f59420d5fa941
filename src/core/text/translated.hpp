#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

// Marks a text kept in a table for translation where it is shown, with Translated(context, text).
#define QUILVANE_TRANSLATE_NOOP(context, text) text

namespace quilvane {

// The core writes its messages in English and hands each through here, so that the program above it
// can show them in the user's language without the core knowing how. A translator takes the text's
// context, its English source, a disambiguation (or null) and a count (or -1), and returns the text
// to show in UTF-8, or an empty string when it has none; it must be safe to call from any thread.
using TextTranslator = std::string (*)(const char* context, const char* source, const char* disambiguation,
                                       int n);

// Installed once, before any thread that asks for a text starts; null restores the English texts.
void InstallTextTranslator(TextTranslator translator);

// The translator installed, or null.
[[nodiscard]] TextTranslator InstalledTextTranslator();

// `source` in the user's language, or as written when there is no translation, with "%n" replaced by
// `n` when `n` is not negative (a text that counts is chosen by `n` in languages that have more than
// one plural form).
std::string Translated(const char* context, const char* source, const char* disambiguation = nullptr,
                       int n = -1);

// `text` with %1 to %9 replaced by `args` in order; a placeholder with no argument is left as written,
// and what an argument holds is never read as a placeholder.
std::string WithArgs(std::string_view text, std::initializer_list<std::string_view> args);

} // namespace quilvane
