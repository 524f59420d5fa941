/*
 * Turns the command line into a ProgramArguments record and supplies the help and version texts.
 * Parsing is one pass from left to right that does not stop at a wrong argument: the first problem
 * is kept in `error` while later arguments still fill in the other fields. The caller therefore
 * has to look at `help`, `version` and `error` itself and choose which one counts.
 */
#include "launch/program_arguments.hpp"

#include "text/translated.hpp"

namespace quilvane {

namespace {
// Later problems are dropped, so `error` stays the leftmost one.
void Refuse(ProgramArguments& parsed, const std::string& problem) {
    if (parsed.error.empty()) {
        parsed.error = WithArgs(Translated("quilvane::ProgramArguments",
                                           "quilvane: %1\nTry 'quilvane --help' for more information.\n"),
                                {problem});
    }
}
} // namespace

ProgramArguments ParseProgramArguments(const std::vector<std::string>& arguments) {
    ProgramArguments parsed;
    bool options = true;
    const std::string coloursEquals = "--colours=";
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& a = arguments[i];
        if (options && a == "--colours") {
            // An empty value counts as missing. Anything else is taken as the file, even when it
            // looks like an option: "--colours --help" asks for a set named "--help".
            if (i + 1 == arguments.size() || arguments[i + 1].empty()) {
                Refuse(parsed, Translated("quilvane::ProgramArguments",
                                          "option '--colours' needs a colour set file"));
            } else {
                // Stepping i past the value keeps it from being read again as a file or an option.
                parsed.colours = arguments[++i];
            }
        } else if (options && a.starts_with(coloursEquals)) {
            // When the option is repeated, the last value replaces the earlier ones.
            parsed.colours = a.substr(coloursEquals.size());
            if (parsed.colours.empty()) {
                Refuse(parsed, Translated("quilvane::ProgramArguments",
                                          "option '--colours' needs a colour set file"));
            }
        } else if (options && a == "--") {
            // Only the first "--" is swallowed; a second one is listed as a file.
            options = false;
        } else if (options && (a == "--help" || a == "-h")) {
            parsed.help = true;
        } else if (options && a == "--version") {
            parsed.version = true;
        } else if (options && a.size() > 1 && a.front() == '-') {
            // A lone "-" has size 1 and so falls through to the files. Toolkit options such as
            // -platform would be refused here, so they have to be taken out of the list
            // beforehand.
            Refuse(parsed, WithArgs(Translated("quilvane::ProgramArguments", "unknown option '%1'"), {a}));
        } else {
            parsed.files.push_back(a);
        }
    }
    return parsed;
}

std::string ProgramHelpText() {
    return Translated(
        "quilvane::ProgramArguments",
        "Usage: quilvane [OPTION]... [FILE]\n"
        "Turn a picture into a 32 x 32 cell colour design drawn with the colours of one of 16\n"
        "palettes, and lay it out as a numbered chart for beads, cross stitch or tiles.\n"
        "\n"
        "FILE is a picture (JPEG, PNG, BMP, GIF or icon), which opens in the \"Original\" box, or a\n"
        "Quilvane design (.qlv or .qlvd), which opens in Design View. When several files are\n"
        "named, the first is opened.\n"
        "\n"
        "Options:\n"
        "      --colours SET  open the colour set SET (a GIMP palette or lines of \"#rrggbb name\"),\n"
        "                     so every conversion also shows the picture in colours chosen from it\n"
        "  -h, --help         display this help and exit\n"
        "      --version      output version information and exit\n"
        "\n"
        "Standard Qt options such as -platform NAME are also taken.\n");
}

std::string ProgramVersionText(std::string_view version) {
    return "quilvane " + std::string(version) + "\n";
}

} // namespace quilvane
