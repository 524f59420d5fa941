/*
 * Checks how the chart tool turns command line arguments into options: the values it takes, the
 * defaults, the refusals and their messages, and what is worked out from the options, such as job
 * counts and output paths. Tests pass an argument list to the parser, mostly through Parse, and
 * get back a ParsedOptions whose options are empty on a refusal, with the reason in its error.
 * Larger sets of refusals are tables run through one test body, and ArgumentsName makes the name
 * of a table row from its arguments. Tests share no changing state, so their order does not
 * matter.
 */
#include "cli/chart_options.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "param_name.hpp"

namespace quilvane {
namespace {

// Taking the vector by value lets a test write the arguments as a braced list. The list starts
// with the first real argument, not with the program's name.
ParsedOptions Parse(std::vector<std::string> args) {
    return ParseChartToolArguments(args);
}

TEST(ChartToolArguments, ReadsEveryOption) {
    const ParsedOptions parsed =
        Parse({"a.jpg",          "--method", "speckly",       "--seed",    "42",      "--best-of", "20",
               "--palette",      "7",        "--design",      "out.qlv",   "--chart", "c.PDF",     "--source",
               "s.png",          "--pitch",  "2.6",           "--dpi",     "150",     "--page",    "letter",
               "--colour",       "--json",   "--orientation", "landscape", "--force", "--jobs",    "3",
               "--tidy-isolated"});
    // The reference below needs options to be present, so a refusal has to end the test here, with
    // the parser's reason in the log.
    ASSERT_TRUE(parsed.options) << parsed.error;
    const ChartToolOptions& o = *parsed.options;
    EXPECT_EQ(o.pictures, std::vector<std::string>{"a.jpg"});
    EXPECT_EQ(o.method, ConversionMethod::Speckly);
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(o.bestOf, 20);
    EXPECT_EQ(o.palette, 7);
    EXPECT_EQ(o.designPath, "out.qlv");
    // The upper-case ending is accepted as a chart type, and the path is kept as typed because it
    // names a file.
    EXPECT_EQ(o.chartPath, "c.PDF");
    EXPECT_EQ(o.sourcePath, "s.png");
    EXPECT_DOUBLE_EQ(o.pitchMm, 2.6);
    EXPECT_EQ(o.dpi, 150);
    // The page name comes back in its own spelling and not as typed: "letter" gives "Letter".
    EXPECT_EQ(o.page, "Letter");
    EXPECT_EQ(o.orientation, SheetOrientation::Landscape);
    EXPECT_TRUE(o.colour);
    EXPECT_TRUE(o.json);
    EXPECT_TRUE(o.force);
    EXPECT_TRUE(o.tidyIsolated);
    EXPECT_EQ(o.jobs, 3);
    // A number given with --jobs is used as it is.
    EXPECT_EQ(JobCount(o), 3);
}

TEST(ChartToolArguments, DefaultsForAPlainRun) {
    const ParsedOptions parsed = Parse({"photo.jpg"});
    ASSERT_TRUE(parsed.options);
    EXPECT_EQ(parsed.options->method, ConversionMethod::Closest);
    // The palette is an optional, so "not given" stays distinct from palette numbers, which start
    // at 1.
    EXPECT_FALSE(parsed.options->palette);
    EXPECT_EQ(parsed.options->bestOf, 1);
    EXPECT_DOUBLE_EQ(parsed.options->pitchMm, 5.0);
    EXPECT_EQ(parsed.options->dpi, 300);
    EXPECT_FALSE(parsed.options->colour);
    EXPECT_EQ(parsed.options->orientation, SheetOrientation::Auto);
    EXPECT_EQ(Parse({"a.jpg", "--orientation", "portrait"}).options->orientation, SheetOrientation::Portrait);
    // A {page} placeholder is accepted in a PNG name; the refusal table below holds the same
    // placeholder in a PDF name.
    EXPECT_TRUE(Parse({"a.jpg", "--chart", "c-{page}.png"}).options);
    EXPECT_FALSE(parsed.options->force);
    EXPECT_FALSE(parsed.options->tidyIsolated);
    // Without --jobs the count depends on the machine, so only the lower bound can be checked.
    EXPECT_GE(JobCount(*parsed.options), 1);
    EXPECT_FALSE(NeedsWindowPlatform(*parsed.options));
}

// Numbers unless asked; the last --marks given counts.
TEST(ChartToolArguments, ReadsWhatTheCellsCarry) {
    EXPECT_EQ(Parse({"a.jpg"}).options->marks, ChartMarks::Numbers);
    EXPECT_EQ(Parse({"a.jpg", "--marks", "symbols"}).options->marks, ChartMarks::Symbols);
    EXPECT_EQ(Parse({"a.jpg", "--marks", "both", "--chart", "c.pdf"}).options->marks, ChartMarks::Both);
    EXPECT_EQ(Parse({"a.jpg", "--marks", "both", "--marks", "numbers"}).options->marks, ChartMarks::Numbers);
    // A wrong word is answered with the words the option takes.
    EXPECT_EQ(Parse({"a.jpg", "--marks", "dots"}).error, "--marks takes numbers, symbols or both");
    EXPECT_NE(ChartToolUsage().find("[--marks numbers|symbols|both]"), std::string::npos);
    EXPECT_NE(ChartToolHelp().find("  --marks M       what the chart's cells carry"), std::string::npos);
}

// The jobs are shared out over the pictures worked on at once: a lone picture draws its sheets on
// all of them, a batch as large as the jobs one sheet at a time.
TEST(ChartToolArguments, SheetsDrawnAtOnceShareTheJobsWithThePictures) {
    struct Case {
        int jobs;
        int pictures;
        int sheets;
    };
    // The expected value is jobs divided by pictures, rounded down but at least 1: 15 jobs over 2
    // pictures give 7 sheets at once, and 4 over 20 would give 0 and become 1.
    for (const Case c :
         {Case{15, 1, 15}, Case{15, 2, 7}, Case{15, 3, 5}, Case{15, 15, 1}, Case{4, 20, 1}, Case{1, 1, 1}}) {
        ChartToolOptions o;
        o.jobs = c.jobs;
        // Only the number of pictures matters here, so one name is repeated.
        o.pictures.assign(static_cast<std::size_t>(c.pictures), "a.jpg");
        EXPECT_EQ(SheetJobCount(o), c.sheets) << c.jobs << " jobs, " << c.pictures << " pictures";
    }
    ChartToolOptions cores;
    // With a single picture nothing is shared out, so both functions must agree even though the
    // number itself varies by machine.
    cores.pictures = {"a.jpg"};
    EXPECT_EQ(SheetJobCount(cores), JobCount(cores)); // one for each core
}

TEST(ChartToolArguments, OnlyAChartNeedsTheWindowPlatform) {
    EXPECT_TRUE(NeedsWindowPlatform(*Parse({"a.jpg", "--chart", "c.png"}).options));
    EXPECT_FALSE(NeedsWindowPlatform(*Parse({"a.jpg", "--source", "s.png", "--design", "d.qlv"}).options));
    // Help wins over the chart: although a chart name is given, no window platform is needed.
    EXPECT_FALSE(NeedsWindowPlatform(*Parse({"--help", "--chart", "c.png"}).options));
}

// A case's name from its arguments, options without their two dashes and without the picture's name:
// "palette_0"; "nothing" for none.
std::string ArgumentsName(const std::vector<std::string>& arguments) {
    std::string name;
    for (const std::string& argument : arguments) {
        // The picture's name is dropped because it is in nearly all the rows and tells none apart.
        // A list holding nothing but "a.jpg" would therefore also be called "nothing" and clash
        // with the empty list, as GoogleTest requires unique names within a suite.
        if (argument != "a.jpg") {
            // Two dashes mark an option, so a value such as "-1" is passed on whole.
            const bool option = argument.rfind("--", 0) == 0;
            if (!name.empty()) {
                name += '_';
            }
            name += fixtures::ParamName(option ? argument.substr(2) : argument);
        }
    }
    return name.empty() ? "nothing" : name;
}

// The parameter is just the argument list, since this suite asks only that there be a reason; rows
// whose wording matters belong in the suites that compare messages.
class BadArguments : public ::testing::TestWithParam<std::vector<std::string>> {};

TEST_P(BadArguments, AreRefusedWithAReason) {
    const ParsedOptions parsed = ParseChartToolArguments(GetParam());
    EXPECT_FALSE(parsed.options);
    EXPECT_FALSE(parsed.error.empty());
}

// The first two rows have no picture. "7x" checks that a number with trailing characters is not
// cut to 7, and "Symbols" that the words for --marks are matched by case. Several rows end at an
// option that still needs a value. In the last row two pictures would write to one fixed chart
// name.
INSTANTIATE_TEST_SUITE_P(Table, BadArguments,
                         ::testing::Values(std::vector<std::string>{}, std::vector<std::string>{"--json"},
                                           std::vector<std::string>{"a.jpg", "--palette", "0"},
                                           std::vector<std::string>{"a.jpg", "--palette", "17"},
                                           std::vector<std::string>{"a.jpg", "--palette", "7x"},
                                           std::vector<std::string>{"a.jpg", "--palette"},
                                           std::vector<std::string>{"a.jpg", "--method", "fast"},
                                           std::vector<std::string>{"a.jpg", "--seed", "-1"},
                                           std::vector<std::string>{"a.jpg", "--best-of", "0"},
                                           std::vector<std::string>{"a.jpg", "--chart", "c.svg"},
                                           std::vector<std::string>{"a.jpg", "--source", "s.jpg"},
                                           std::vector<std::string>{"a.jpg", "--pitch", "abc"},
                                           std::vector<std::string>{"a.jpg", "--pitch", "nan"},
                                           std::vector<std::string>{"a.jpg", "--dpi", "5"},
                                           std::vector<std::string>{"a.jpg", "--frobnicate"},
                                           std::vector<std::string>{"a.jpg", "--orientation", "sideways"},
                                           std::vector<std::string>{"a.jpg", "--orientation"},
                                           std::vector<std::string>{"a.jpg", "--marks", "stars"},
                                           std::vector<std::string>{"a.jpg", "--marks", "Symbols"},
                                           std::vector<std::string>{"a.jpg", "--marks"},
                                           std::vector<std::string>{"a.jpg", "--chart", "c-{page}.pdf"},
                                           std::vector<std::string>{"a.jpg", "--jobs", "0"},
                                           std::vector<std::string>{"a.jpg", "--jobs", "257"},
                                           std::vector<std::string>{"a.jpg", "--jobs"},
                                           std::vector<std::string>{"a.jpg", "b.jpg", "--chart", "same.pdf"}),
                         [](const auto& info) { return ArgumentsName(info.param); });

// A value for --pitch and whether the parser should take it; the text is also the test's name, so
// it must be unique in the table.
struct PitchCase {
    const char* text;
    bool accepted;
};

// GoogleTest finds this overload through the argument's type, so it must stay in the same
// namespace as PitchCase. Without it a failure would show the case as raw bytes.
void PrintTo(const PitchCase& c, std::ostream* os) {
    *os << "--pitch " << c.text << (c.accepted ? " (taken)" : " (refused)");
}

class PitchArgument : public ::testing::TestWithParam<PitchCase> {};

// The same range as the export options dialog: 1 to 50 mm, both ends included.
TEST_P(PitchArgument, IsTakenOnlyFrom1To50Millimetres) {
    const ParsedOptions parsed = Parse({"a.jpg", "--pitch", GetParam().text});
    // Compares the outcome first and stops on a mismatch, so the message below is looked at only
    // for a value that was meant to be refused.
    ASSERT_EQ(parsed.options.has_value(), GetParam().accepted) << parsed.error;
    if (!parsed.options) {
        EXPECT_EQ(parsed.error, "--pitch takes millimetres from 1 to 50");
    }
}

// Holds both ends, 1 and 50, and values just beyond them, 0.99 and 50.01. "inf" is a spelling that
// standard number parsing accepts, so it must be turned away by the range, with the same message.
INSTANTIATE_TEST_SUITE_P(Table, PitchArgument,
                         ::testing::Values(PitchCase{"1", true}, PitchCase{"50", true},
                                           PitchCase{"2.6", true}, PitchCase{"0.99", false},
                                           PitchCase{"0.5", false}, PitchCase{"50.01", false},
                                           PitchCase{"inf", false}),
                         [](const auto& info) { return fixtures::ParamName(info.param.text); });

// For both options the highest value is accepted and the next one up refused, so an end moved by
// one shows here; for --dpi the lowest value, 36, is tried as well.
TEST(ChartToolArguments, RangeMessagesNameTheRange) {
    EXPECT_EQ(Parse({"a.jpg", "--dpi", "1201"}).error, "--dpi takes a whole number from 36 to 1200");
    EXPECT_TRUE(Parse({"a.jpg", "--dpi", "36"}).options);
    EXPECT_TRUE(Parse({"a.jpg", "--dpi", "1200"}).options);
    EXPECT_EQ(Parse({"a.jpg", "--palette", "17"}).error, "--palette takes a palette number from 1 to 16");
    EXPECT_TRUE(Parse({"a.jpg", "--palette", "16"}).options);
}

TEST(ChartToolArguments, ReadsTheColourSetOptions) {
    const ParsedOptions parsed =
        Parse({"a.jpg", "--colours", "beads.gpl", "--max-colours", "6", "--chart", "c.pdf"});
    ASSERT_TRUE(parsed.options) << parsed.error;
    EXPECT_EQ(parsed.options->coloursPath, "beads.gpl");
    EXPECT_EQ(parsed.options->maxColours, 6);
    // The American spellings fill the same fields as the British ones.
    EXPECT_EQ(Parse({"a.jpg", "--colors", "b.txt", "--max-colors", "15"}).options->maxColours, 15);
    // No limit is an empty optional, not a number standing for "no limit".
    EXPECT_FALSE(Parse({"a.jpg", "--colours", "b.txt"}).options->maxColours);
}

TEST(ChartToolArguments, DistanceIsRgbUnlessPerceptualIsAsked) {
    EXPECT_EQ(Parse({"a.jpg", "--colours", "b.gpl"}).options->distance, MatchDistance::Rgb);
    // Taken here because a colour set comes with it; the table below has the same request without
    // one, which is refused.
    EXPECT_EQ(Parse({"a.jpg", "--colours", "b.gpl", "--distance", "perceptual"}).options->distance,
              MatchDistance::Perceptual);
    // The last one given holds, as for every option.
    EXPECT_EQ(Parse({"a.jpg", "--distance", "perceptual", "--colours", "b.gpl", "--distance", "rgb"})
                  .options->distance,
              MatchDistance::Rgb);
    // RGB is the built-in palettes' own distance, so naming it without a set changes nothing.
    EXPECT_EQ(Parse({"a.jpg", "--distance", "rgb"}).options->distance, MatchDistance::Rgb);
}

// An argument list with the complete message expected for it.
struct RefusalCase {
    std::vector<std::string> arguments;
    std::string error;
};

// Prints the row as a command line, so a failure can be read without looking it up in the table.
void PrintTo(const RefusalCase& c, std::ostream* os) {
    for (const std::string& a : c.arguments) {
        *os << a << ' ';
    }
}

class ColourSetRefusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(ColourSetRefusal, SaysWhy) {
    // The whole text is compared, so rewording a message in the parser means changing its row too.
    EXPECT_EQ(Parse(GetParam().arguments).error, GetParam().error);
}

// What --design may be called depends on --colours: with a colour set the name must end in .qlvd,
// without one it must not. "d.qlvd.txt" shows that only the very end counts, and "d.QLVD" that
// case is ignored. The limits 0 and 16 lie just outside 1 to 15. Other rows pair options that
// exclude each other, or leave out one that another needs.
INSTANTIATE_TEST_SUITE_P(
    Table, ColourSetRefusal,
    ::testing::Values(
        RefusalCase{{"a.jpg", "--colours", "b.gpl", "--design", "d.qlv"},
                    "with --colours, --design writes a design document and needs a name ending in .qlvd "
                    "(a design record holds only the built-in palettes): d.qlv"},
        RefusalCase{{"a.jpg", "--colours", "b.gpl", "--design", "d.qlvd.txt"},
                    "with --colours, --design writes a design document and needs a name ending in .qlvd "
                    "(a design record holds only the built-in palettes): d.qlvd.txt"},
        RefusalCase{{"a.jpg", "--design", "d.QLVD"},
                    "without --colours, --design writes a design record, whose name does not end in .qlvd "
                    "(a name for design documents): d.QLVD"},
        RefusalCase{{"a.jpg", "--colours", "b.gpl", "--palette", "3"},
                    "--palette chooses a built-in palette and cannot be used with --colours"},
        RefusalCase{{"a.jpg", "--max-colours", "4"}, "--max-colours needs --colours"},
        RefusalCase{{"a.jpg", "--colours", "b.gpl", "--max-colours", "0"},
                    "--max-colours takes a whole number from 1 to 15"},
        RefusalCase{{"a.jpg", "--colours", "b.gpl", "--max-colours", "16"},
                    "--max-colours takes a whole number from 1 to 15"},
        RefusalCase{{"a.jpg", "--colours", "b.gpl", "--distance", "oklab"},
                    "--distance takes rgb or perceptual"},
        RefusalCase{{"a.jpg", "--colours", "b.gpl", "--distance", "Perceptual"},
                    "--distance takes rgb or perceptual"},
        RefusalCase{{"a.jpg", "--colours", "b.gpl", "--distance"}, "--distance takes rgb or perceptual"},
        RefusalCase{
            {"a.jpg", "--distance", "perceptual"},
            "--distance perceptual needs --colours (the built-in palettes are matched by RGB distance)"},
        RefusalCase{{"a.jpg", "--colours"}, "--colours takes a file name"},
        RefusalCase{{"a.jpg", "--colours", ""}, "--colours takes a file name"}),
    [](const auto& info) { return ArgumentsName(info.param.arguments); });

// Either option alone creates the rule and the other part takes its default: 1000 to a pack, or 10
// percent spare. Without both there is no rule at all. The spare is held as a whole number of
// hundredths of a percent, so 12.5 becomes 1250 and the default 10 becomes 1000.
TEST(ChartToolArguments, PackAndSpareMakeAPackRuleWithTheOtherDefaulted) {
    EXPECT_FALSE(Parse({"a.jpg"}).options->packs);
    const auto pack = Parse({"a.jpg", "--pack", "250"}).options->packs;
    ASSERT_TRUE(pack);
    EXPECT_EQ(pack->perPack, 250);
    EXPECT_EQ(pack->spareHundredths, 1000);
    const auto spare = Parse({"a.jpg", "--spare", "12.5"}).options->packs;
    ASSERT_TRUE(spare);
    EXPECT_EQ(spare->perPack, 1000);
    EXPECT_EQ(spare->spareHundredths, 1250);
    // The options come in the reverse order here, so reading --pack must not put back the default
    // over a spare already read. A spare of 0 is a real value and must not be taken for "not
    // given".
    const auto both = Parse({"a.jpg", "--spare", "0", "--pack", "1000000"}).options->packs;
    ASSERT_TRUE(both);
    EXPECT_EQ(both->perPack, 1000000);
    EXPECT_EQ(both->spareHundredths, 0);
    EXPECT_EQ(Parse({"a.jpg", "--pack", "0"}).error, "--pack takes a whole number from 1 to 1000000");
    EXPECT_EQ(Parse({"a.jpg", "--pack", "1000001"}).error, "--pack takes a whole number from 1 to 1000000");
    // 100.5 has few enough decimals, so it is the upper limit of 100 that refuses it.
    EXPECT_EQ(Parse({"a.jpg", "--spare", "100.5"}).error,
              "--spare takes a percentage from 0 to 100, with at most two decimals");
    EXPECT_EQ(Parse({"a.jpg", "--spare"}).error,
              "--spare takes a percentage from 0 to 100, with at most two decimals");
    EXPECT_NE(ChartToolHelp().find("--spare P"), std::string::npos);
}

TEST(ChartToolArguments, ADesignDocumentNameIsTakenBesideColours) {
    // The ending is matched without regard to case, and {name} is kept as typed: parsing does not
    // fill in the picture's name, which is left to OutputPathFor.
    for (const char* name : {"d.qlvd", "D.QLVD", "{name}.Qlvd"}) {
        const ParsedOptions parsed = Parse({"a.jpg", "--colours", "b.gpl", "--design", name});
        ASSERT_TRUE(parsed.options) << name << ": " << parsed.error;
        EXPECT_EQ(parsed.options->designPath, name);
    }
}

// These are the exceptions to the rule that a picture is required; "--json" alone is refused in
// the table above.
TEST(ChartToolArguments, HelpAndVersionNeedNoPicture) {
    EXPECT_TRUE(Parse({"--help"}).options->help);
    EXPECT_TRUE(Parse({"--version"}).options->version);
    EXPECT_NE(ChartToolHelp().find("--best-of"), std::string::npos);
}

TEST(ChartToolArguments, TakesTheOtherSpellingsAndEndsOptionsAtTwoDashes) {
    // "--" itself is dropped, and what follows it is a picture even when it starts with a dash. So
    // "--json" lands in the pictures and the json option stays off.
    const ParsedOptions parsed = Parse({"--color", "--", "--json", "-x.jpg"});
    ASSERT_TRUE(parsed.options) << parsed.error;
    EXPECT_TRUE(parsed.options->colour);
    EXPECT_FALSE(parsed.options->json);
    EXPECT_EQ(parsed.options->pictures, (std::vector<std::string>{"--json", "-x.jpg"}));
    EXPECT_TRUE(Parse({"-h"}).options->help);
    // An option's value is the next argument, even one that looks like an option.
    EXPECT_EQ(Parse({"a.jpg", "--design", "--json"}).options->designPath, "--json");
    // 4294967296 is 2 to the power 32, one more than an unsigned 32-bit number holds. It must be
    // refused, since wrapping round would quietly give seed 0.
    EXPECT_EQ(Parse({"a.jpg", "--seed", "4294967296"}).error,
              "--seed takes a whole number from 0 to 4294967295");
}

TEST(ChartToolArguments, BatchOutputsNameEachPicture) {
    // Two pictures may share one chart argument because {name} gives them different files; the
    // table above refuses the same batch with a fixed name.
    const ParsedOptions parsed = Parse({"x/a.jpg", "b.png", "--chart", "{name}-chart.pdf"});
    ASSERT_TRUE(parsed.options);
    // The folder and the ending are both removed before the name is put in, so the chart is not
    // written beside the picture.
    EXPECT_EQ(OutputPathFor(parsed.options->chartPath, "x/a.jpg"), "a-chart.pdf");
    // Both placeholders are replaced, and only the last ending goes: "holiday.photo.jpg" keeps its
    // inner dot and gives "holiday.photo".
    EXPECT_EQ(OutputPathFor("out/{name}/{name}.qlv", "/p/holiday.photo.jpg"),
              "out/holiday.photo/holiday.photo.qlv");
    EXPECT_EQ(OutputPathFor("fixed.png", "a.jpg"), "fixed.png");
}

} // namespace
} // namespace quilvane

namespace quilvane {
namespace {

// The two --flip options add up, unlike --marks or --distance, where the last one given holds.
// Brightness and contrast are set to the two ends of their range, -100 and 100, which are both
// accepted; "-100" also shows that a value may start with a dash.
TEST(ChartToolArguments, ReadsTheFramingAndDiffusion) {
    const ParsedOptions parsed = Parse({"a.jpg", "--method", "diffusion", "--crop", "10,20,300,400",
                                        "--rotate", "270", "--flip", "vertical", "--flip", "horizontal",
                                        "--brightness", "-100", "--contrast", "100", "--saturation", "35"});
    ASSERT_TRUE(parsed.options) << parsed.error;
    const ChartToolOptions& o = *parsed.options;
    EXPECT_EQ(o.method, ConversionMethod::Diffusion);
    // Turns the method back into the word that --method takes. The result is a C string, so the
    // characters are compared and not the pointers.
    EXPECT_STREQ(MethodName(o.method), "diffusion");
    EXPECT_EQ(o.framing.crop, CropKind::Rectangle);
    EXPECT_EQ(o.framing.rectangle, (CropRect{10, 20, 300, 400}));
    EXPECT_EQ(o.framing.turn, 270);
    EXPECT_TRUE(o.framing.flipHorizontal);
    EXPECT_TRUE(o.framing.flipVertical);
    EXPECT_EQ(o.framing.adjustments, (Adjustments{-100, 100, 35}));
    EXPECT_EQ(Parse({"a.jpg", "--crop", "square"}).options->framing.crop, CropKind::Square);
    // Without framing options the framing must count as none.
    EXPECT_TRUE(Parse({"a.jpg"}).options->framing.IsNone());
}

// Pairs an argument list with the full message it must get.
struct FramingRefusal {
    std::vector<std::string> arguments;
    std::string error;
};

// The overload is chosen by type, so this struct needs its own although its fields match those of
// RefusalCase.
void PrintTo(const FramingRefusal& c, std::ostream* os) {
    for (const std::string& a : c.arguments) {
        *os << a << ' ';
    }
}

class FramingArgument : public ::testing::TestWithParam<FramingRefusal> {};

TEST_P(FramingArgument, IsRefusedSayingWhatItTakes) {
    EXPECT_EQ(ParseChartToolArguments(GetParam().arguments).error, GetParam().error);
}

// The crop rows below share this text, because a bad number, a wrong count of parts and an unknown
// word all get the same answer.
const std::string kCropTakes =
    "--crop takes X,Y,W,H (left and top from 0, width and height from 1) or square";

// Width and height are each tried at 0, and the left edge at -1. "1,,3,4" has the right number of
// commas but an empty part, so counting separators is not enough. A turn of 0 is refused too: no
// turn is asked for by leaving --rotate out. 101 and -101 lie just outside the range of the
// adjustments, and --saturation without a value gets the same kind of message as one out of range.
INSTANTIATE_TEST_SUITE_P(
    Table, FramingArgument,
    ::testing::Values(
        FramingRefusal{{"a.jpg", "--crop", "0,0,0,10"}, kCropTakes},
        FramingRefusal{{"a.jpg", "--crop", "0,0,10,0"}, kCropTakes},
        FramingRefusal{{"a.jpg", "--crop", "-1,0,10,10"}, kCropTakes},
        FramingRefusal{{"a.jpg", "--crop", "1,2,3"}, kCropTakes},
        FramingRefusal{{"a.jpg", "--crop", "1,2,3,4,5"}, kCropTakes},
        FramingRefusal{{"a.jpg", "--crop", "1,,3,4"}, kCropTakes},
        FramingRefusal{{"a.jpg", "--crop", "centre"}, kCropTakes},
        FramingRefusal{{"a.jpg", "--rotate", "45"}, "--rotate takes 90, 180 or 270"},
        FramingRefusal{{"a.jpg", "--rotate", "0"}, "--rotate takes 90, 180 or 270"},
        FramingRefusal{{"a.jpg", "--flip", "both"}, "--flip takes horizontal or vertical"},
        FramingRefusal{{"a.jpg", "--brightness", "101"},
                       "--brightness takes a whole number from -100 to 100 (0 leaves the picture "
                       "as it is)"},
        FramingRefusal{{"a.jpg", "--contrast", "-101"},
                       "--contrast takes a whole number from -100 to 100 (0 leaves the picture as "
                       "it is)"},
        FramingRefusal{{"a.jpg", "--saturation"},
                       "--saturation takes a whole number from -100 to 100 (0 leaves the picture "
                       "as it is)"},
        FramingRefusal{{"a.jpg", "--method", "dither"}, "--method takes closest, speckly or diffusion"}),
    [](const auto& info) { return ArgumentsName(info.param.arguments); });

} // namespace
} // namespace quilvane
