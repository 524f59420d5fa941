/*
 * Keeps the pack rule and the last list file in the program's settings. Numbers are checked as
 * they are read back, and each write ends in a sync, so it is stored without waiting for the
 * program to close.
 */
#include "chart/pack_settings.hpp"

#include <optional>

#include <QSettings>

#include "base/program_settings.hpp"

namespace quilvane {

namespace {
const QString kPerPack = QStringLiteral("shopping/beadsPerPack");
const QString kSpare = QStringLiteral("shopping/sparePercent");
const QString kListFile = QStringLiteral("shopping/listFile");
} // namespace

PackRule RememberedPackRule() {
    const QSettings& kept = ProgramSettings();
    PackRule rule;
    bool read = false;
    const int perPack = kept.value(kPerPack).toString().toInt(&read);
    // Text that is no whole number leaves read false. Then, as for a number out of range,
    // PackRule's own default stands.
    if (read && perPack >= 1 && perPack <= kMostBeadsPerPack) {
        rule.perPack = perPack;
    }
    // Kept as the percentage is written ("12.5"), and read back by the same rule as it is typed.
    if (const std::optional<int> spare = ReadSpareHundredths(kept.value(kSpare).toString().toStdString())) {
        // Counted in hundredths of a percent, so "12.5" becomes 1250.
        rule.spareHundredths = *spare;
    }
    return rule;
}

void RememberPackRule(const PackRule& rule) {
    QSettings& kept = ProgramSettings();
    kept.setValue(kPerPack, rule.perPack);
    kept.setValue(kSpare, QString::fromStdString(SpareText(rule.spareHundredths)));
    kept.sync();
}

QString RememberedListFile() {
    return ProgramSettings().value(kListFile).toString();
}

void RememberListFile(const QString& file) {
    QSettings& kept = ProgramSettings();
    kept.setValue(kListFile, file);
    kept.sync();
}

} // namespace quilvane
