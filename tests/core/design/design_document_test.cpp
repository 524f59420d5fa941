/*
 * Checks the text form of a design document: writing it and reading it back, refusing bad text
 * with a message, and saving and loading real files. ThreeColours builds the sample that the tests
 * start from. The refusal cases are edited copies of its encoded text or short texts of other
 * kinds, each paired with words the message must contain. The file tests work in a temporary
 * folder of their own, made before each test and removed after it.
 */
#include "design/design_document.hpp"

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quilvane {
namespace {

// The sample holds values that are easy to lose on the way: quotes inside a name, an empty name, a
// letter outside ASCII, a colour that is off and a distance other than RGB.
DesignDocument ThreeColours() {
    DesignDocument d;
    d.colours.setName = "Midi beads";
    d.colours.distance = MatchDistance::Perceptual;
    d.colours.colours = {
        {RGB(200, 10, 10), "Cherry \"red\""}, {RGB(10, 200, 10), ""}, {RGB(0, 0, 0), "Nacht ün"}};
    d.on = {true, false, true};
    for (int r = 1; r <= kGridSide; ++r) {
        for (int c = 1; c <= kGridSide; ++c) {
            // 3 * r drops out modulo 3, so each row reads 2, 3, 1, 2, 3, 1 and so on, within the
            // three colours. Colour 2 is used although it is off, and reading must accept that.
            d.design.Set(r, c, (3 * r + c) % 3 + 1);
        }
    }
    return d;
}

TEST(DesignDocument, ReadsBackEverythingItWrote) {
    const DesignDocument d = ThreeColours();
    const std::string text = EncodeDesignDocument(d);
    // Searching backwards from position 0 can match only there, so this tests that the text begins
    // with the marker.
    EXPECT_EQ(text.rfind(kDesignDocumentStart, 0), 0u) << text.substr(0, 60);
    const DesignDocumentRead read = DecodeDesignDocument(text, "a.qlvd");
    ASSERT_TRUE(read.document) << read.error;
    EXPECT_EQ(*read.document, d);
}

TEST(DesignDocument, FieldsItDoesNotKnowAreIgnored) {
    std::string text = EncodeDesignDocument(ThreeColours());
    // The unknown value is an object with an array inside, so the reader has to skip a whole
    // nested value, not just one token.
    text.insert(text.find("\"colours\""), "\"made_with\":{\"tool\":[1,2]},");
    const DesignDocumentRead read = DecodeDesignDocument(text, "a.qlvd");
    ASSERT_TRUE(read.document) << read.error;
    EXPECT_EQ(*read.document, ThreeColours());
}

struct RefusedCase {
    // Becomes part of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    std::string text;
    const char* says;
};

class RefusedDocument : public ::testing::TestWithParam<RefusedCase> {};

// Changes the first match only. If the wanted text is missing, find gives npos and replace throws
// std::out_of_range, so a case cannot quietly run on unchanged text.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    text.replace(text.find(from), from.size(), to);
    return text;
}

TEST_P(RefusedDocument, IsToldWithTheFileAndWhy) {
    const DesignDocumentRead read = DecodeDesignDocument(GetParam().text, "b.qlvd");
    EXPECT_FALSE(read.document);
    EXPECT_NE(read.error.find("b.qlvd"), std::string::npos) << read.error;
    EXPECT_NE(read.error.find(GetParam().says), std::string::npos) << read.error;
}

const std::string kGood = EncodeDesignDocument(ThreeColours());

// The two cell cases insert before the first cell, so the message has to name row 1. The 100000
// open brackets would exhaust the stack of a parser that recurses without a depth limit.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedDocument,
    ::testing::Values(
        RefusedCase{"Truncated", kGood.substr(0, kGood.size() / 2), "damaged"},
        RefusedCase{"Empty", "", "not a Quilvane design document"},
        RefusedCase{"OtherJson", "{\"format\":\"something\"}", "not a Quilvane design document"},
        RefusedCase{"NewerVersion", Replaced(kGood, "\"version\":1", "\"version\":7"), "newer Quilvane"},
        RefusedCase{"NoVersion", Replaced(kGood, "\"version\":1,", ""), "no version"},
        RefusedCase{"CellPastTheColours", Replaced(kGood, "\"cells\":[[", "\"cells\":[[4,"), "row 1"},
        RefusedCase{"ChannelOutOfRange", Replaced(kGood, "[200,10,10]", "[200,10,256]"), "0..255"},
        RefusedCase{"SixteenColours",
                    Replaced(
                        kGood, "\"colours\":[",
                        "\"colours\":[" + std::string(15 * 2, ' ') +
                            [] {
                                // Thirteen colours put before the sample's three make 16, one over
                                // the limit; the last comma joins them to the existing list.
                                std::string s;
                                for (int i = 0; i < 13; ++i) {
                                    s += "{\"rgb\":[1,2,3]},";
                                }
                                return s;
                            }()),
                    "1 to 15"},
        RefusedCase{"UnknownDistance", Replaced(kGood, "\"perceptual\"", "\"cosmic\""), "distance"},
        RefusedCase{"DeepNesting", std::string(100000, '[') + std::string(100000, ']'), "nest"},
        RefusedCase{"NumberAsText", Replaced(kGood, "\"cells\":[[", "\"cells\":[[\"1\","), "row 1"}),
    [](const ::testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

class DesignDocumentFile : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep tests running at the same time out of each other's
        // folders.
        folder_ = std::filesystem::temp_directory_path() /
                  ("qlvd-test-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }
    std::filesystem::path folder_;
};

TEST_F(DesignDocumentFile, SavesAndLoadsThroughTheWholeFileWriter) {
    const auto file = folder_ / "design.qlvd";
    const DesignSaveResult saved = SaveDesignDocument(file, ThreeColours(), {});
    ASSERT_TRUE(saved.saved) << saved.error;
    const DesignDocumentRead read = LoadDesignDocument(file);
    ASSERT_TRUE(read.document) << read.error;
    EXPECT_EQ(*read.document, ThreeColours());
    // Only the name is judged, in either letter case: X.QLVD passes without such a file being
    // made.
    EXPECT_TRUE(HasDesignDocumentName(file));
    EXPECT_TRUE(HasDesignDocumentName("X.QLVD"));
    EXPECT_FALSE(HasDesignDocumentName("x.qlv"));
}

TEST_F(DesignDocumentFile, AnotherFileIsReplacedOnlyWhenAgreed) {
    const auto file = folder_ / "notes.qlvd";
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // save looks at the file.
    std::ofstream(file) << "my notes";
    const DesignSaveResult refused = SaveDesignDocument(file, ThreeColours(), [] { return false; });
    EXPECT_FALSE(refused.saved);
    // Declining is not a failure: nothing is saved, but no error text is given, and the old
    // contents stay.
    EXPECT_TRUE(refused.error.empty());
    std::ifstream in(file);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "my notes");
    EXPECT_TRUE(SaveDesignDocument(file, ThreeColours(), [] { return true; }).saved);
    EXPECT_TRUE(LoadDesignDocument(file).document);
}

TEST_F(DesignDocumentFile, APipeIsRefusedWithoutWaiting) {
    const auto pipe = folder_ / "pipe.qlvd";
    // Opening a pipe for reading normally blocks until a writer opens it. None ever does here, so
    // a load that simply opened the path would hang the test.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const DesignDocumentRead read = LoadDesignDocument(pipe);
    EXPECT_FALSE(read.document);
    EXPECT_NE(read.error.find("not a regular file"), std::string::npos) << read.error;
}

} // namespace
} // namespace quilvane
