#pragma once

#include <QString>
#include <QStringList>

namespace quilvane {

// How many colour sets the program remembers having opened.
inline constexpr int kRecentColourSets = 8;

// The colour sets opened lately, newest first, kept across runs in the program's settings.
[[nodiscard]] QStringList RecentColourSets();

// Puts `path` (made absolute) at the front of the list, once, keeping the newest kRecentColourSets.
void RememberColourSet(const QString& path);

} // namespace quilvane
