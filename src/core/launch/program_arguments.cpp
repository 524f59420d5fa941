#include "launch/program_arguments.hpp"

namespace quilvane {

ProgramArguments ParseProgramArguments(const std::vector<std::string>& arguments) {
    ProgramArguments parsed;
    bool options = true;
    for (const std::string& a : arguments) {
        if (options && a == "--") {
            options = false;
        } else if (options && (a == "--help" || a == "-h")) {
            parsed.help = true;
        } else if (options && a == "--version") {
            parsed.version = true;
        } else if (options && a.size() > 1 && a.front() == '-') {
            if (parsed.error.empty()) {
                parsed.error =
                    "quilvane: unknown option '" + a + "'\nTry 'quilvane --help' for more information.\n";
            }
        } else {
            parsed.files.push_back(a);
        }
    }
    return parsed;
}

std::string ProgramHelpText() {
    return "Usage: quilvane [OPTION]... [FILE]\n"
           "Turn a picture into a 32 x 32 cell colour design drawn with the colours of one of 16\n"
           "palettes, and lay it out as a numbered chart for beads, cross stitch or tiles.\n"
           "\n"
           "FILE is a picture (JPEG, PNG, BMP, GIF or icon), which opens in the \"Original\" box, or a\n"
           "Quilvane design (.qlv), which opens in Design View. When several files are named, the\n"
           "first is opened.\n"
           "\n"
           "Options:\n"
           "  -h, --help     display this help and exit\n"
           "      --version  output version information and exit\n"
           "\n"
           "Standard Qt options such as -platform NAME are also taken.\n";
}

std::string ProgramVersionText(std::string_view version) {
    return "quilvane " + std::string(version) + "\n";
}

} // namespace quilvane
