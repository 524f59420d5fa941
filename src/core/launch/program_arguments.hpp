#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quilvane {

// What `quilvane [FILE]` was asked for. Files are taken in the order given; "--" ends the options,
// so a file whose name starts with "-" can still be named.
struct ProgramArguments {
    bool help = false;
    bool version = false;
    std::vector<std::string> files;
    std::string colours; // --colours FILE: the colour set to open at start; empty for none
    std::string error;   // the first wrong argument, worded for standard error; empty when all are right
};

// The arguments after the program's name.
[[nodiscard]] ProgramArguments ParseProgramArguments(const std::vector<std::string>& arguments);

// The text of --help and of --version, each ending in a newline.
[[nodiscard]] std::string ProgramHelpText();
[[nodiscard]] std::string ProgramVersionText(std::string_view version);

} // namespace quilvane
