#pragma once

#include <QIcon>
#include <QString>

class QWidget;

namespace quilvane {

// The name the desktop entry, the icon and the AppStream data are installed under.
inline constexpr const char* kProgramId = "io.github.quilvane.Quilvane";

// The program's version, as its package and --version give it.
[[nodiscard]] QString ProgramVersion();

// The program's icon at every size it is drawn in; also every window's icon.
[[nodiscard]] QIcon ProgramIcon();

// "About Quilvane": the version, what the program does and its licence.
[[nodiscard]] QString AboutText();
void ShowAbout(QWidget* parent);

} // namespace quilvane
