/*
 * Picks the first of two candidate folders that exists, else returns the third unchecked.
 */
#include "launch/start_folder.hpp"

#include <system_error>

namespace quilvane {

namespace {
// With an error_code, is_directory returns false rather than throwing, so a folder that cannot be
// examined counts as absent.
bool IsFolder(const std::filesystem::path& folder) {
    std::error_code error;
    return !folder.empty() && std::filesystem::is_directory(folder, error);
}
} // namespace

std::filesystem::path StartFolder(const std::filesystem::path& remembered,
                                  const std::filesystem::path& standard, const std::filesystem::path& home) {
    if (IsFolder(remembered)) {
        return remembered;
    }
    if (IsFolder(standard)) {
        return standard;
    }
    return home;
}

} // namespace quilvane
