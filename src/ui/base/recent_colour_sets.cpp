/*
 * Keeps the list of recently opened colour sets in the program's settings, reading it back before
 * each change.
 */
#include "base/recent_colour_sets.hpp"

#include <QFileInfo>

#include "base/program_settings.hpp"

namespace quilvane {

namespace {
QString Key() {
    return QStringLiteral("colourSets/recent");
}
} // namespace

QStringList RecentColourSets() {
    QStringList list = ProgramSettings().value(Key()).toStringList();
    list.removeAll(QString());
    // Trims on reading too, since the stored list may be longer than the limit.
    while (list.size() > kRecentColourSets) {
        list.removeLast();
    }
    return list;
}

void RememberColourSet(const QString& path) {
    const QString absolute = QFileInfo(path).absoluteFilePath();
    QStringList list = RecentColourSets();
    // Removing before prepending moves a known path to the front instead of listing it twice; a
    // ninth path pushes out the oldest.
    list.removeAll(absolute);
    list.prepend(absolute);
    while (list.size() > kRecentColourSets) {
        list.removeLast();
    }
    ProgramSettings().setValue(Key(), list);
}

} // namespace quilvane
