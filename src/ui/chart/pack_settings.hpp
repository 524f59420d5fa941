#pragma once

#include <QString>

#include "chart/shopping.hpp"

namespace quilvane {

// The beads per pack and the spare margin chosen last for the list of colours used, kept in the
// program's settings across runs; a kept value that is not one the list takes (an edited or damaged
// settings file) gives that value's default.
[[nodiscard]] PackRule RememberedPackRule();
void RememberPackRule(const PackRule& rule);

// The file the list of colours used was saved to last; empty before the first.
[[nodiscard]] QString RememberedListFile();
void RememberListFile(const QString& file);

} // namespace quilvane
