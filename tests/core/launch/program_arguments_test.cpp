/*
 * Checks how a command line is sorted into help, version, a colour set, files and an error, and
 * what the help and version texts contain. Two tables of cases each pass their arguments to
 * ParseProgramArguments and compare fields of the result: the first covers flags, files and
 * unknown options, the second the --colours option. An error does not discard the rest, since
 * files named beside a wrong option are still returned.
 */
#include "launch/program_arguments.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace quilvane {
namespace {

using Args = std::vector<std::string>;
using testing::HasSubstr;

struct ArgumentCase {
    const char* name;
    Args arguments;
    bool help;
    bool version;
    // Compared in order, so files must come back in the order they were given.
    Args files;
    const char* wrong; // what the error names; empty when there is none
};

class ProgramArgumentsTest : public testing::TestWithParam<ArgumentCase> {};

// Flags and files are compared even when an error is expected: "--colour" before "photo.jpg" gives
// an error and still lists the photo. With "-q" and "--zap" the error must name "-q", the first
// wrong one.
TEST_P(ProgramArgumentsTest, ReadsWhatWasAskedFor) {
    const ArgumentCase& c = GetParam();
    const ProgramArguments parsed = ParseProgramArguments(c.arguments);
    EXPECT_EQ(parsed.help, c.help);
    EXPECT_EQ(parsed.version, c.version);
    EXPECT_EQ(parsed.files, c.files);
    if (std::string(c.wrong).empty()) {
        EXPECT_EQ(parsed.error, "");
    } else {
        // The quotes are part of the check: the wrong option must appear exactly as typed between
        // single quotes, followed or preceded by a pointer to the help.
        EXPECT_THAT(parsed.error, HasSubstr(std::string("'") + c.wrong + "'"));
        EXPECT_THAT(parsed.error, HasSubstr("quilvane --help"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProgramArgumentsTest,
    testing::Values(
        ArgumentCase{"Nothing", {}, false, false, {}, ""},
        ArgumentCase{"OnePicture", {"photo.jpg"}, false, false, {"photo.jpg"}, ""},
        ArgumentCase{"SeveralFilesInOrder", {"b.qlv", "a.png"}, false, false, {"b.qlv", "a.png"}, ""},
        ArgumentCase{"Help", {"--help"}, true, false, {}, ""},
        ArgumentCase{"ShortHelp", {"-h"}, true, false, {}, ""},
        ArgumentCase{"Version", {"--version"}, false, true, {}, ""},
        ArgumentCase{"HelpAmongFiles", {"photo.jpg", "--help"}, true, false, {"photo.jpg"}, ""},
        ArgumentCase{"DashAloneIsAFile", {"-"}, false, false, {"-"}, ""},
        ArgumentCase{
            "AfterDoubleDashAllAreFiles", {"--", "--help", "-x.png"}, false, false, {"--help", "-x.png"}, ""},
        ArgumentCase{"UnknownOption", {"--colour", "photo.jpg"}, false, false, {"photo.jpg"}, "--colour"},
        ArgumentCase{"FirstWrongOneIsNamed", {"-q", "--zap"}, false, false, {}, "-q"}),
    [](const testing::TestParamInfo<ArgumentCase>& info) { return std::string(info.param.name); });

TEST(ProgramTexts, HelpShowsTheUsageAndEveryOptionAndVersionNamesTheProgram) {
    const std::string help = ProgramHelpText();
    // rfind with position 0 can match only at the very start, so the result is 0 when the text
    // begins this way and npos otherwise.
    EXPECT_EQ(help.rfind("Usage: quilvane ", 0), 0u); // first, as manual page tools read it
    EXPECT_THAT(help, HasSubstr("--help"));
    EXPECT_THAT(help, HasSubstr("--version"));
    // The text carries its own line end.
    EXPECT_EQ(ProgramVersionText("1.2.3"), "quilvane 1.2.3\n");
}

} // namespace
} // namespace quilvane

namespace quilvane {
namespace {

struct ColoursCase {
    const char* name;
    std::vector<std::string> arguments;
    // Empty both when the option is absent and when it is refused, so the refused field is what
    // tells these apart.
    std::string colours;
    std::vector<std::string> files;
    bool refused;
};

class ColoursArgument : public testing::TestWithParam<ColoursCase> {};

// The set may follow as the next argument or after an equals sign. The next argument is taken even
// if it starts with a dash, as "-odd name.gpl" shows, while after "--" the word "--colours" is
// itself a file. A missing or empty value is an error that names the option.
TEST_P(ColoursArgument, NamesTheSetApartFromTheFiles) {
    const ColoursCase& c = GetParam();
    const ProgramArguments parsed = ParseProgramArguments(c.arguments);
    EXPECT_EQ(parsed.colours, c.colours);
    EXPECT_EQ(parsed.files, c.files);
    // The error text is printed on a mismatch, which shows why a case was refused unexpectedly.
    EXPECT_EQ(!parsed.error.empty(), c.refused) << parsed.error;
    if (c.refused) {
        EXPECT_THAT(parsed.error, testing::HasSubstr("--colours"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ColoursArgument,
    testing::Values(
        ColoursCase{
            "SetThenPicture", {"--colours", "beads.gpl", "photo.jpg"}, "beads.gpl", {"photo.jpg"}, false},
        ColoursCase{
            "PictureThenSet", {"photo.jpg", "--colours=beads.gpl"}, "beads.gpl", {"photo.jpg"}, false},
        ColoursCase{"SetAlone", {"--colours", "-odd name.gpl"}, "-odd name.gpl", {}, false},
        ColoursCase{"AfterDoubleDashItIsAFile", {"--", "--colours"}, "", {"--colours"}, false},
        ColoursCase{"MissingFile", {"--colours"}, "", {}, true},
        ColoursCase{"EmptyFile", {"--colours="}, "", {}, true}),
    [](const testing::TestParamInfo<ColoursCase>& info) { return std::string(info.param.name); });

TEST(ProgramTexts, HelpNamesTheColourSetOption) {
    EXPECT_THAT(ProgramHelpText(), testing::HasSubstr("--colours SET"));
}

} // namespace
} // namespace quilvane
