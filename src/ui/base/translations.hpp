#pragma once

#include <QLocale>
#include <QStringList>

namespace quilvane {

// Shows the windows in `locale`'s language: the program's own translation from `folders` and, when the
// system has it, Qt's for the texts of its standard dialogs. Needs the application object. Returns
// whether the program's translation was found; without it every text stays as written.
bool InstallTranslations(const QLocale& locale, const QStringList& folders);

// The same for a translation LoadProgramTranslation has loaded already (at start-up, before the
// application object): installs it, and Qt's beside it, without reading it again.
void InstallLoadedTranslations(const QLocale& locale);

// Back to the texts as written.
void RemoveTranslations();

} // namespace quilvane
