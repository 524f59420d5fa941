#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace quilvane {

// A small file read whole, or why not.
struct SmallFileRead {
    enum class Outcome { Read, CannotRead, NotRegular, TooLarge };
    Outcome outcome = Outcome::Read;
    int err = 0; // for CannotRead
    std::string bytes;
};

// Reads a regular file of at most `largest` bytes. Opened without blocking, so a pipe or device at
// the path cannot hold the program up; it is refused, and so is a larger file, mostly unread. A link
// at the path is followed.
[[nodiscard]] SmallFileRead ReadSmallFile(const std::filesystem::path& file, std::size_t largest);

} // namespace quilvane
