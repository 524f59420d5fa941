/*
 * Checks the choice of a few colours out of a larger set so that the closest conversion of a
 * picture has a small error. The choice comes back as places in the set, in rising order, with the
 * sum of squared distances. The tests turn the places back into colours and run ConvertClosestWith
 * on them as an independent measure; its error is the root of that sum, so it is squared for
 * comparison. Pictures and sets come from small seeded generators or are built by hand, where the
 * best choice can be worked out.
 */
#include "conversion/colour_choice.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "colour/colour_set.hpp"
#include "conversion/conversion.hpp"
#include "grid_fixtures.hpp"

namespace quilvane {
namespace {

PaletteTable BuiltIn() {
    PaletteTable table;
    FillBuiltInPalettes(table);
    return table;
}

// A simple generator of its own, so the fixtures do not hang on the library's.
struct Lcg {
    unsigned state;
    int Next(int below) {
        state = state * 1664525u + 1013904223u;
        // Drops the low bits, which repeat quickly in this kind of generator, then reduces to
        // 0..below - 1. The argument must be greater than 0.
        return static_cast<int>((state >> 8) % static_cast<unsigned>(below));
    }
    Color Colour() { return RGB(Next(256), Next(256), Next(256)); }
};

SourceImage PhotoLike(unsigned seed) {
    Lcg lcg{seed};
    SourceImage image;
    for (int y = 0; y < kGridSide; ++y) {
        for (int x = 0; x < kGridSide; ++x) {
            // Red grows with the column and green with the row, each in steps of 8 with up to 7
            // added, so both run over 0 to 255 on the 32 by 32 grid without leaving it. Blue
            // varies between 120 and 219. Neighbouring pixels are alike but seldom equal, as in a
            // photograph.
            image.SetPixel(x, y, RGB(8 * x + lcg.Next(8), 8 * y + lcg.Next(8), 120 + lcg.Next(100)));
        }
    }
    return image;
}

std::vector<Color> RandomSet(unsigned seed, int count) {
    Lcg lcg{seed};
    std::vector<Color> set;
    for (int i = 0; i < count; ++i) {
        set.push_back(lcg.Colour());
    }
    return set;
}

// Turns places in the set into the colours themselves, which is what the conversion takes.
std::vector<Color> Picked(const std::vector<Color>& set, const std::vector<std::size_t>& chosen) {
    std::vector<Color> out;
    for (std::size_t i : chosen) {
        out.push_back(set[i]);
    }
    return out;
}

// The root of the summed squared distances, each pixel taking its nearest colour. The order of the
// colours does not matter for it, so exchanged or appended lists need no sorting.
double ClosestError(const SourceImage& image, const std::vector<Color>& colours) {
    return ConvertClosestWith(image, colours).error;
}

struct SubsetCase {
    int palette;
    int coloursDrawn; // the picture uses colours 1..coloursDrawn of the palette
    bool nudged;      // each pixel one step off its colour, so only the search can find them
};

class BuiltInSubsetTest : public ::testing::TestWithParam<SubsetCase> {};

// A 256-colour set holding a built-in palette's colours among others, all at least 48 away from them.
TEST_P(BuiltInSubsetTest, FindsExactlyThePaletteColoursThePictureIsDrawnIn) {
    const SubsetCase& param = GetParam();
    const std::array<Color, kColoursPerPalette> palette = BuiltIn().Palette(param.palette);
    std::vector<Color> set;
    std::vector<std::size_t> expected;
    Lcg lcg{static_cast<unsigned>(param.palette)};
    while (set.size() < kMaxSetColours) {
        const std::size_t j = set.size() / 17; // palette colour j at place 17 * j + 3
        // The palette's colours land at places 3, 20, 37 and so on up to 17 * 14 + 3 = 241, so all
        // 15 fit into 256 places with strangers in between.
        if (set.size() % 17 == 3 && j < palette.size()) {
            // Colours of the palette beyond those drawn still go into the set, but no pixel needs
            // them, so they must not be chosen.
            if (j < static_cast<std::size_t>(param.coloursDrawn)) {
                expected.push_back(set.size());
            }
            set.push_back(palette[j]);
            continue;
        }
        const Color other = lcg.Colour();
        // A stranger that comes too near a palette colour is dropped. The set has not grown then,
        // so the loop tries the same place again with the next draw.
        if (std::all_of(palette.begin(), palette.end(),
                        [&](Color c) { return ColorDistance(c, other) >= 48; })) {
            set.push_back(other);
        }
    }

    SourceImage image;
    for (int y = 0; y < kGridSide; ++y) {
        for (int x = 0; x < kGridSide; ++x) {
            // Blocks four pixels wide that move on by three colours with each row, so every drawn
            // colour appears: with 15 colours, row 0 shows 0 to 7, row 1 shows 3 to 10, row 2
            // shows 6 to 13, and row 3 reaches 14.
            const Channels ch =
                SplitColor(palette[static_cast<std::size_t>((x / 4 + 3 * y) % param.coloursDrawn)]);
            const int step = param.nudged ? ((x + y) % 2 == 0 ? 1 : -1) : 0;
            // A step that would leave 0..255 is taken the other way, 255 to 254 for instance, so
            // each pixel stays exactly one away from its colour.
            const int red = ch.red + step < 0 || ch.red + step > 255 ? ch.red - step : ch.red + step;
            image.SetPixel(x, y, RGB(red, ch.green, ch.blue));
        }
    }

    const ColourChoice choice = ChooseColours(image, set, kColoursPerPalette);
    // The places were noted while the set was being filled, hence in rising order, the same order
    // as in the choice.
    EXPECT_EQ(choice.chosen, expected);
    if (!param.nudged) {
        EXPECT_EQ(choice.squaredError, 0);
        // A picture drawn in exact colours leaves no error at all, so comparing with 0.0 needs no
        // tolerance.
        EXPECT_EQ(ClosestError(image, Picked(set, choice.chosen)), 0.0);
    }
}

INSTANTIATE_TEST_SUITE_P(Palettes, BuiltInSubsetTest,
                         ::testing::Values(SubsetCase{1, 15, false}, SubsetCase{7, 15, false},
                                           SubsetCase{16, 15, false}, SubsetCase{3, 5, false},
                                           SubsetCase{1, 15, true}, SubsetCase{11, 15, true}),
                         [](const auto& info) {
                             return "Palette" + std::to_string(info.param.palette) + "Drawn" +
                                    std::to_string(info.param.coloursDrawn) +
                                    (info.param.nudged ? "Nudged" : "Exact");
                         });

class ChoiceTest : public ::testing::TestWithParam<int> {};

// No exchange of one chosen colour for another of the set, and no further colour while there is room,
// lowers the closest conversion's error: checked against the conversion itself.
TEST_P(ChoiceTest, NoSingleExchangeOrAdditionLowersTheError) {
    const int k = GetParam();
    const SourceImage image = PhotoLike(5);
    const std::vector<Color> set = RandomSet(9, 40);
    const ColourChoice choice = ChooseColours(image, set, k);
    ASSERT_FALSE(choice.chosen.empty());
    ASSERT_LE(choice.chosen.size(), static_cast<std::size_t>(k));
    // Sorted and without equal neighbours together mean strictly rising places, so none is chosen
    // twice.
    EXPECT_TRUE(std::is_sorted(choice.chosen.begin(), choice.chosen.end()));
    EXPECT_EQ(std::adjacent_find(choice.chosen.begin(), choice.chosen.end()), choice.chosen.end());

    const std::vector<Color> picked = Picked(set, choice.chosen);
    const double error = ClosestError(image, picked);
    // The conversion gives a root, and squaring it does not bring back the whole number exactly;
    // the tolerance is one millionth of the value.
    EXPECT_NEAR(error * error, static_cast<double>(choice.squaredError), 1e-6 * error * error);
    for (std::size_t c = 0; c < set.size(); ++c) {
        if (std::find(choice.chosen.begin(), choice.chosen.end(), c) != choice.chosen.end()) {
            continue;
        }
        for (std::size_t s = 0; s < picked.size(); ++s) {
            std::vector<Color> exchanged = picked;
            exchanged[s] = set[c];
            // Equal is allowed: another colour may serve just as well, it just must not do better.
            EXPECT_GE(ClosestError(image, exchanged), error) << "exchange " << s << " for " << c;
        }
        // When the choice is smaller than permitted, it must have stopped because a further colour
        // brought nothing.
        if (picked.size() < static_cast<std::size_t>(k)) {
            std::vector<Color> grown = picked;
            grown.push_back(set[c]);
            EXPECT_GE(ClosestError(image, grown), error) << "add " << c;
        }
    }
}

TEST_P(ChoiceTest, TheSamePictureAndSetGiveTheSameChoice) {
    const std::vector<Color> set = RandomSet(21, 256);
    const ColourChoice first = ChooseColours(PhotoLike(8), set, GetParam());
    EXPECT_EQ(ChooseColours(PhotoLike(8), set, GetParam()), first);
    // Among 256 scattered colours there is always another that some pixel prefers, so the
    // permitted number is used up.
    EXPECT_EQ(first.chosen.size(), static_cast<std::size_t>(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(MaxColours, ChoiceTest, ::testing::Values(1, 2, 4, 15),
                         [](const auto& info) { return "AtMost" + std::to_string(info.param); });

TEST(ChooseColours, OneColourIsTheBestSingleColourOfTheSet) {
    const SourceImage image = PhotoLike(3);
    const std::vector<Color> set = RandomSet(4, 60);
    std::size_t best = 0;
    for (std::size_t c = 1; c < set.size(); ++c) {
        // Tries the set one colour at a time. The strict comparison keeps the earlier place on a
        // tie, the same rule the choice follows.
        if (ClosestError(image, {set[c]}) < ClosestError(image, {set[best]})) {
            best = c;
        }
    }
    EXPECT_EQ(ChooseColours(image, set, 1).chosen, (std::vector<std::size_t>{best}));
}

TEST(ChooseColours, TiesGoToTheColourEarlierInTheSet) {
    const Color grey = RGB(100, 100, 100);
    // The grey stands at places 1 and 3. Up to three colours are permitted below, yet one is
    // expected: a second copy is no nearer to any pixel, so it does not lower the error.
    const std::vector<Color> set = {kWhite, grey, kBlack, grey};
    // Exactly the set's grey: its first place. One step off it: the same distance to both copies.
    EXPECT_EQ(ChooseColours(fixtures::Filled(grey), set, 3).chosen, (std::vector<std::size_t>{1}));
    EXPECT_EQ(ChooseColours(fixtures::Filled(RGB(101, 100, 100)), set, 3).chosen,
              (std::vector<std::size_t>{1}));
}

TEST(ChooseColours, StopsWhenNoColourLowersTheErrorOrTheSetRunsOut) {
    // Two colours in the picture, neither in the set: the two nearest serve, a third adds nothing.
    SourceImage image = fixtures::Filled(RGB(250, 10, 10));
    // Row 0 turns blue while the other 31 rows stay red. Red at (250, 10, 10) is 25 + 100 + 100 =
    // 225 in squared distance from (255, 0, 0), and the blue is as far from (0, 0, 255). Black and
    // white are much farther from both, so places 1 and 2 are the answer.
    for (int x = 0; x < kGridSide; ++x) {
        image.SetPixel(x, 0, RGB(10, 10, 250));
    }
    const std::vector<Color> set = {kBlack, RGB(255, 0, 0), RGB(0, 0, 255), kWhite};
    EXPECT_EQ(ChooseColours(image, set, 15).chosen, (std::vector<std::size_t>{1, 2}));
    const std::vector<Color> small = {RGB(255, 0, 0)};
    EXPECT_EQ(ChooseColours(image, small, 15).chosen, (std::vector<std::size_t>{0}));
}

// Greys on a line. Greedy takes 70 then 180; no single exchange lowers that, yet 20 with 170 is
// better.
SourceImage GreysOnALine() {
    SourceImage image;
    for (int y = 0; y < kGridSide; ++y) {
        // 20 rows of 30, 6 of 100, 4 of 180 and 2 of 190. The sums in the tests below are made of
        // these counts, so changing a limit here changes the expected errors.
        const int grey = y < 20 ? 30 : y < 26 ? 100 : y < 30 ? 180 : 190;
        for (int x = 0; x < kGridSide; ++x) {
            image.SetPixel(x, y, RGB(grey, grey, grey));
        }
    }
    return image;
}

const std::vector<Color> kGreys = {RGB(20, 20, 20), RGB(70, 70, 70), RGB(170, 170, 170), RGB(180, 180, 180)};

TEST(ChooseColoursGreedy, StopsWhereNoSingleExchangeImproves) {
    const SourceImage image = GreysOnALine();
    // Per column and channel, 70 and 180 cost 20 * 1600 + 6 * 900 + 2 * 100 = 37600. Greedy begins
    // with 70 as the best single colour and then gains most from 180.
    EXPECT_EQ(ChooseColoursGreedy(image, kGreys, 2).chosen, (std::vector<std::size_t>{1, 3}));
    const double stuck = ClosestError(image, Picked(kGreys, {1, 3}));
    // Places 0 and 2 are the ones left over, and each is tried in both slots. The nearest rival is
    // 70 with 170 at 38600, followed by 20 with 180 at 40600, both above 37600.
    for (std::size_t c : {std::size_t{0}, std::size_t{2}}) {
        for (std::size_t s = 0; s < 2; ++s) {
            std::vector<std::size_t> exchanged = {1, 3};
            exchanged[s] = c;
            EXPECT_GE(ClosestError(image, Picked(kGreys, exchanged)), stuck);
        }
    }
}

TEST(ChooseColours, LeavesAChoiceNoSingleExchangeImproves) {
    const SourceImage image = GreysOnALine();
    const ColourChoice choice = ChooseColours(image, kGreys, 2);
    EXPECT_EQ(choice.chosen, (std::vector<std::size_t>{0, 2}));
    // 20 and 170 cost 20 * 100 + 6 * 4900 + 4 * 100 + 2 * 400 = 32600 per column and channel.
    // Times 32 columns that is 1043200, and the three equal channels give the factor 3.
    EXPECT_EQ(choice.squaredError, 3 * 1043200);
    EXPECT_LT(ClosestError(image, Picked(kGreys, choice.chosen)),
              ClosestError(image, Picked(kGreys, {1, 3})));
}

// Taking each chosen colour out in turn and refilling reaches the better choice without any random start.
TEST(SearchColoursLong, LeavesAChoiceNoSingleExchangeImproves) {
    const ColourChoice choice = SearchColoursLong(GreysOnALine(), kGreys, 2, 0, 1);
    EXPECT_EQ(choice.chosen, (std::vector<std::size_t>{0, 2}));
    EXPECT_EQ(choice.squaredError, 3 * 1043200);
}

// The same choice on every machine and with every standard library: the search draws from a
// generator of its own, so these stay as they are.
TEST(ChooseColours, MakesTheSameChoiceEverywhere) {
    const ColourChoice choice = ChooseColours(PhotoLike(8), RandomSet(21, 256), kColoursPerPalette);
    EXPECT_EQ(choice.chosen, (std::vector<std::size_t>{22, 55, 77, 96, 103, 104, 126, 130, 145, 149, 193, 194,
                                                       196, 199, 202}));
    // Spread over 1024 pixels this is about 1651 each, or a distance of roughly 41. A change to
    // the search that alters this number alters what users get for the same picture, even if the
    // new choice is as good.
    EXPECT_EQ(choice.squaredError, 1690399);
}

// The first two are seeds, for the picture and for the set; the other two are the size of the set
// and the limit on the choice.
struct SearchCase {
    unsigned picture;
    unsigned set;
    int setSize;
    int maxColours;
};

class SearchTest : public ::testing::TestWithParam<SearchCase> {};

// The search only ever lowers what greedy growth and exchanges reach, and its error is the
// conversion's.
TEST_P(SearchTest, IsNeverAboveTheGreedyChoice) {
    const SearchCase& param = GetParam();
    const SourceImage image = PhotoLike(param.picture);
    const std::vector<Color> set = RandomSet(param.set, param.setSize);
    const ColourChoice choice = ChooseColours(image, set, param.maxColours);
    const ColourChoice greedy = ChooseColoursGreedy(image, set, param.maxColours);
    // Equal is fine, since greedy may already have found the best choice; with a limit of one
    // colour there is nothing left to gain.
    EXPECT_LE(choice.squaredError, greedy.squaredError);
    const double error = ClosestError(image, Picked(set, choice.chosen));
    EXPECT_NEAR(error * error, static_cast<double>(choice.squaredError), 1e-6 * error * error);
}

// The sizes run from a set much larger than the choice to one of 16 colours for 15 places, where
// just one colour has to be left out if all places are used.
INSTANTIATE_TEST_SUITE_P(Cases, SearchTest,
                         ::testing::Values(SearchCase{1, 2, 256, 15}, SearchCase{3, 4, 256, 4},
                                           SearchCase{5, 6, 60, 10}, SearchCase{7, 8, 20, 15},
                                           SearchCase{9, 10, 16, 15}, SearchCase{11, 12, 256, 1}),
                         [](const auto& info) {
                             return "Picture" + std::to_string(info.param.picture) + "Set" +
                                    std::to_string(info.param.setSize) + "AtMost" +
                                    std::to_string(info.param.maxColours);
                         });

// A set of one colour: that colour, whatever room there is.
TEST(ChooseColours, TakesTheOnlyColourOfAOneColourSet) {
    const std::vector<Color> one = {RGB(40, 90, 200)};
    // With a single colour there is nothing to exchange or add, so the limit must make no
    // difference, whether it is 1 or 15.
    for (int k : {1, 2, 15}) {
        const ColourChoice choice = ChooseColours(PhotoLike(2), one, k);
        EXPECT_EQ(choice.chosen, (std::vector<std::size_t>{0})) << k;
        EXPECT_EQ(choice.squaredError, ChooseColoursGreedy(PhotoLike(2), one, k).squaredError) << k;
    }
    EXPECT_EQ(SearchColoursLong(PhotoLike(2), one, 15, 5, 3).chosen, (std::vector<std::size_t>{0}));
}

// Room for more colours than the set holds: each colour some pixel needs, no place twice.
TEST(ChooseColours, TakesNoMoreThanTheSetHolds) {
    const std::vector<Color> set = RandomSet(17, 6);
    const ColourChoice choice = ChooseColours(PhotoLike(4), set, 15);
    ASSERT_LE(choice.chosen.size(), set.size());
    EXPECT_EQ(std::adjacent_find(choice.chosen.begin(), choice.chosen.end()), choice.chosen.end());
    // Takes out one chosen colour at a time. The error must really rise, not just stay equal,
    // which shows that each chosen colour is the nearest for some pixel.
    for (std::size_t s = 0; s < choice.chosen.size(); ++s) {
        std::vector<std::size_t> fewer = choice.chosen;
        fewer.erase(fewer.begin() + static_cast<std::ptrdiff_t>(s));
        // A lone colour leaves an empty list when taken out, and there is no conversion over no
        // colours to compare with.
        if (!fewer.empty()) {
            EXPECT_GT(ClosestError(PhotoLike(4), Picked(set, fewer)),
                      ClosestError(PhotoLike(4), Picked(set, choice.chosen)));
        }
    }
}

} // namespace
} // namespace quilvane
