/*
 * Checks how a path is judged to be a design or a picture, and the note given when several files
 * are named. Each case puts one thing at a path in a fresh temporary folder, asks KindOfFile about
 * that path within a time limit and compares the answer. Together the cases set the order of the
 * rules: a .qlv ending in small or capital letters makes a design whatever the content, even when
 * nothing is there. Otherwise the file must begin with the complete tag.
 */
#include "launch/file_kind.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include <sys/stat.h>

#include "design/design_file.hpp"
#include "time_limit.hpp"

namespace quilvane {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

enum class Fixture { Bytes, Missing, Folder, Pipe };

struct KindCase {
    const char* name;
    // Joined to the case's own folder, so two cases can both use "short" without meeting.
    const char* file;
    Fixture fixture;
    // Written for Fixture::Bytes and ignored for the other fixtures.
    std::string content;
    FileKind kind;
};

class FileKindTest : public testing::TestWithParam<KindCase> {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X characters in place, so the pattern must be a mutable string;
        // afterwards it holds the real folder name.
        std::string pattern = (fs::temp_directory_path() / "quilvane-kind-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
    }
    void TearDown() override { fs::remove_all(folder_); }

    fs::path folder_;
};

const std::string kTag(kDesignTag);

TEST_P(FileKindTest, TellsADesignFromAPicture) {
    const KindCase& c = GetParam();
    const fs::path file = folder_ / c.file;
    switch (c.fixture) {
    case Fixture::Bytes:
        // The stream is a temporary, closed at the end of this statement, so the bytes are in the
        // file before KindOfFile looks at it.
        std::ofstream(file, std::ios::binary) << c.content;
        break;
    case Fixture::Folder:
        fs::create_directory(file);
        break;
    case Fixture::Pipe:
        ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); // nothing ever writes: reading must not wait
        break;
    case Fixture::Missing:
        break;
    }
    // Lives until the end of the test and so spans the call below. Opening a pipe for reading
    // normally blocks until a writer comes, which is the wait the pipe case would run into.
    const fixtures::TimeLimit limit(std::chrono::seconds(5), "telling the kind of " + file.string());
    EXPECT_EQ(KindOfFile(file), c.kind);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FileKindTest,
    testing::Values(
        KindCase{"ByName", "mine.qlv", Fixture::Bytes, "anything at all", FileKind::Design},
        KindCase{"ByNameInCapitals", "MINE.QLV", Fixture::Bytes, "", FileKind::Design},
        KindCase{"ByTag", "design.bin", Fixture::Bytes, kTag + std::string(514, '\0'), FileKind::Design},
        KindCase{"TagAloneIsEnough", "short", Fixture::Bytes, kTag, FileKind::Design},
        KindCase{"TagWithoutItsPadding", "short", Fixture::Bytes, "12345678test34", FileKind::Picture},
        KindCase{"TagLaterInTheFile", "late.bin", Fixture::Bytes, " " + kTag, FileKind::Picture},
        KindCase{"Jpeg", "photo.jpg", Fixture::Bytes, "\xFF\xD8\xFF\xE0 rest", FileKind::Picture},
        KindCase{"Text", "notes.txt", Fixture::Bytes, "hello\n", FileKind::Picture},
        KindCase{"MissingDesignByName", "gone.qlv", Fixture::Missing, "", FileKind::Design},
        KindCase{"MissingOther", "gone.png", Fixture::Missing, "", FileKind::Picture},
        KindCase{"Folder", "pictures", Fixture::Folder, "", FileKind::Picture},
        KindCase{"NamedPipe", "pipe", Fixture::Pipe, "", FileKind::Picture}),
    [](const testing::TestParamInfo<KindCase>& info) { return std::string(info.param.name); });

// No files and one file give no note. With three, the count includes the first file, whose path
// stands in double quotes, and the second is left out.
TEST(OnlyFirstFileNote, NamesTheFirstAndHowManyThereWere) {
    EXPECT_EQ(OnlyFirstFileNote({}), std::nullopt);
    EXPECT_EQ(OnlyFirstFileNote({"a.png"}), std::nullopt);
    const std::optional<std::string> note = OnlyFirstFileNote({"/p/a.png", "/p/b.qlv", "/p/c.jpg"});
    ASSERT_TRUE(note);
    EXPECT_THAT(*note, HasSubstr("3 files"));
    EXPECT_THAT(*note, HasSubstr("\"/p/a.png\""));
    EXPECT_THAT(*note, testing::Not(HasSubstr("b.qlv")));
}

} // namespace
} // namespace quilvane
