#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace quilvane {

enum class FileKind { Picture, Design };

// A file named *.qlv or *.qlvd (in any case), or starting with the design record's tag or the design
// document's start, is a design; any other
// file is taken for a picture, and loading it says so when it is not one. A file that cannot be read
// here is judged by its name alone.
[[nodiscard]] FileKind KindOfFile(const std::filesystem::path& file);

// Of several files handed over at once only the first is opened; this is what the user is told
// then, naming it. Nothing when there is one file or none.
[[nodiscard]] std::optional<std::string> OnlyFirstFileNote(const std::vector<std::string>& files);

} // namespace quilvane
