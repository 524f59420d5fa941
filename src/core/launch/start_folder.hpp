#pragma once

#include <filesystem>

namespace quilvane {

// The folder a file dialog starts in: the remembered folder while it still exists, else the user's
// own folder for that kind of file (Pictures, Documents) when it exists, else home. Empty paths
// count as unset; home is given back as it is when nothing else serves. Never the program's own
// folder, which for an installed program is a system folder.
[[nodiscard]] std::filesystem::path StartFolder(const std::filesystem::path& remembered,
                                                const std::filesystem::path& standard,
                                                const std::filesystem::path& home);

} // namespace quilvane
