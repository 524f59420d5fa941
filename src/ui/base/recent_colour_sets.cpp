#include "base/recent_colour_sets.hpp"

#include <QFileInfo>
#include <QSettings>

namespace quilvane {

namespace {
const QString kKey = QStringLiteral("colourSets/recent");

QSettings Settings() {
    return QSettings(QStringLiteral("quilvane"), QStringLiteral("quilvane"));
}
} // namespace

QStringList RecentColourSets() {
    QStringList list = Settings().value(kKey).toStringList();
    list.removeAll(QString());
    while (list.size() > kRecentColourSets) {
        list.removeLast();
    }
    return list;
}

void RememberColourSet(const QString& path) {
    const QString absolute = QFileInfo(path).absoluteFilePath();
    QStringList list = RecentColourSets();
    list.removeAll(absolute);
    list.prepend(absolute);
    while (list.size() > kRecentColourSets) {
        list.removeLast();
    }
    Settings().setValue(kKey, list);
}

} // namespace quilvane
