#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>

class QTranslator;

namespace quilvane {

// The program's texts in the user's language. Both programs load their translation once at start-up,
// before any thread starts; the core's messages and TranslatedText then read it from any thread,
// with or without an application object.

// The folders a translation file is looked for in, in turn: "translations" beside the program (a
// build folder) and the share folder it is installed in.
[[nodiscard]] QStringList ProgramTranslationFolders();

// Loads quilvane_<language>.qm for the first of `locale`'s languages that has one, from the first
// folder holding it, and hands it to the core's texts. English, the language of the sources, needs
// none: a list that names it before any translated language stays English.
// Returns whether a translation was loaded; without one every text stays as written.
bool LoadProgramTranslation(const QLocale& locale, const QStringList& folders);

// Back to the texts as written.
void UnloadProgramTranslation();

// The loaded translation, to install in an application object so its tr() finds it too.
[[nodiscard]] QTranslator& ProgramTranslator();

// Like QCoreApplication::translate, but answered by the program's translation alone, so it needs no
// application object (quilvane-chart mostly runs without one).
[[nodiscard]] QString TranslatedText(const char* context, const char* source,
                                     const char* disambiguation = nullptr, int n = -1);

} // namespace quilvane
