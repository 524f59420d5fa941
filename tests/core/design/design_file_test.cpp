/*
 * Checks how a colour design and its palette number become a 530-byte record, and how that record
 * is saved to and loaded from disk. The first tests work on records in memory; the rest use real
 * files in a temporary folder made for each test, including links, pipes, folders and writes cut
 * short by a resource limit. Three ways of saving are told apart: SaveDesignFile overwrites the
 * record and keeps bytes after it, ReplaceDesignFile leaves nothing of the old file, and
 * SaveDesignFileAs chooses by what it finds and may ask first. Failed saves are checked for both
 * the message and the untouched state of what stood there before.
 */
#include "design/design_file.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "grid_fixtures.hpp"
#include "resource_limit.hpp"
#include "time_limit.hpp"

namespace quilvane {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using fixtures::ResourceLimit;
using testing::HasSubstr;

// Every colour appears, and neighbours differ, so a swapped pair or row shows.
ColourGrid PatternDesign(int shift = 0) {
    // The colour is 1 + (7r + 3c + shift) mod 15, so a step right adds 3 and a step down adds 7,
    // and neither is a multiple of 15. Cell (1, 1) with shift 0 gets 1 + 10 = 11. Shifts from 0 to
    // 14 give designs that differ in every cell, so an old design cannot pass for a new one.
    ColourGrid grid;
    for (int r = 1; r <= kGridSide; ++r)
        for (int c = 1; c <= kGridSide; ++c)
            grid.Set(r, c, 1 + (7 * r + 3 * c + shift) % 15);
    return grid;
}

Bytes ToBytes(const DesignRecord& record) {
    return Bytes(record.begin(), record.end());
}

// ASSERT_TRUE returns from this helper only, which is why the helper returns void; the calling
// test carries on after a failure here.
void WriteBytes(const fs::path& file, const Bytes& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(out.good()) << file;
}

// Reads through a symbolic link to the file it names. A file that cannot be opened gives no bytes,
// just as an empty one does.
Bytes ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A folder of the test's own, removed afterwards; the design file goes in a subfolder not yet made.
class DesignFileTest : public testing::Test {
protected:
    // mkdtemp replaces the six X characters in the string itself, so `pattern` must be writable
    // and holds the real folder name afterwards. Only `root_` exists then, so a test that puts
    // something at `file_` by itself has to make the parent folder first.
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "quilvane-design-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        file_ = root_ / "quilvane" / "testfile.qlv";
    }
    void TearDown() override { fs::remove_all(root_); }

    fs::path root_;
    fs::path file_;
};

TEST(DesignRecordLayout, TagPaletteAndCellsInPlace) {
    const DesignRecord record = EncodeDesignRecord(PatternDesign(), 16);
    const std::string tag(record.begin(), record.begin() + 16);
    EXPECT_EQ(tag, "12345678test34  ");
    // The palette number takes two bytes after the 16-byte tag, low byte first, so 16 is stored as
    // 16, 0.
    EXPECT_EQ(record[16], 16);
    EXPECT_EQ(record[17], 0);
    // Row 2, columns 31 and 32 is the last byte of the second row of bytes.
    const ColourGrid d = PatternDesign();
    // Cells start at byte 18 and a row takes 16 bytes, two cells to a byte, which makes 18 + 32 *
    // 16 = 530 in all. Row 2 starts at byte 34 and ends at 49. Here the colours are 3 and 6, so
    // the byte is 15 * 2 + 5 = 35.
    EXPECT_EQ(record[18 + 16 + 15], 15 * (d(2, 31) - 1) + (d(2, 32) - 1));
}

TEST(DesignRecordLayout, DecodesWhatItEncodes) {
    const ColourGrid design = PatternDesign(4);
    const DesignLoadResult result = DecodeDesignRecord(EncodeDesignRecord(design, 9), "x");
    ASSERT_TRUE(result.design) << result.error;
    EXPECT_EQ(result.design->Design, design);
    EXPECT_EQ(result.design->CurrentPalette, 9);
    EXPECT_EQ(result.error, "");
}

// `byte` is 15 * (left - 1) + (right - 1). Swapping left and right changes it, as 2/1 gives 15 and
// 1/2 would give 1.
struct PairCase {
    int left;
    int right;
    int byte;
};
// GoogleTest finds PrintTo by its parameter type and uses it to show the case in messages, instead
// of dumping the raw bytes of the struct.
void PrintTo(const PairCase& c, std::ostream* os) {
    *os << c.left << "/" << c.right << " -> " << c.byte;
}

class FirstPairByte : public testing::TestWithParam<PairCase> {};

TEST_P(FirstPairByte, PacksInBaseFifteen) {
    // The pair is set into a full design because decoding checks the whole record, not just the
    // byte looked at here.
    ColourGrid design = PatternDesign();
    design.Set(1, 1, GetParam().left);
    design.Set(1, 2, GetParam().right);
    const DesignRecord record = EncodeDesignRecord(design, 1);
    EXPECT_EQ(record[18], GetParam().byte);
    const DesignLoadResult back = DecodeDesignRecord(record, "x");
    ASSERT_TRUE(back.design);
    EXPECT_EQ(back.design->Design, design);
}

// 15/15 gives 15 * 14 + 14 = 224, the highest byte a pair can make, so the values 225 to 255 are
// never valid cell bytes.
INSTANTIATE_TEST_SUITE_P(Pairs, FirstPairByte,
                         testing::Values(PairCase{15, 15, 224}, PairCase{1, 1, 0}, PairCase{2, 1, 15},
                                         PairCase{1, 15, 14}),
                         [](const auto& info) {
                             return "Colours" + std::to_string(info.param.left) + "And" +
                                    std::to_string(info.param.right);
                         });

TEST_F(DesignFileTest, SaveMakesThePrivateFolderAndLoadGivesTheDesignBack) {
    const ColourGrid design = PatternDesign(2);
    const DesignSaveResult saved = SaveDesignFile(file_, design, 13);
    ASSERT_TRUE(saved.saved) << saved.error;
    EXPECT_EQ(saved.error, "");

    struct stat st {};
    ASSERT_EQ(::stat(file_.parent_path().c_str(), &st), 0);
    // The mask keeps the nine permission bits, and the comparison is exact: the owner has full
    // access, group and others none.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(ReadBytes(file_), ToBytes(EncodeDesignRecord(design, 13)));
    EXPECT_EQ(std::distance(fs::directory_iterator(file_.parent_path()), fs::directory_iterator()), 1)
        << "no temporary file is left beside the design file";

    const DesignLoadResult loaded = LoadDesignFile(file_);
    ASSERT_TRUE(loaded.design) << loaded.error;
    EXPECT_EQ(loaded.design->Design, design);
    EXPECT_EQ(loaded.design->CurrentPalette, 13);
}

TEST_F(DesignFileTest, AnotherTagLoadsTheSame) {
    fs::create_directories(file_.parent_path());
    Bytes bytes = ToBytes(EncodeDesignRecord(PatternDesign(), 5));
    // The tag by itself does not decide whether a file loads. With a valid palette and valid cells
    // behind it, a record with 16 other bytes in front is still accepted.
    std::fill(bytes.begin(), bytes.begin() + 16, 'Z');
    WriteBytes(file_, bytes);
    const DesignLoadResult loaded = LoadDesignFile(file_);
    ASSERT_TRUE(loaded.design) << loaded.error;
    EXPECT_EQ(loaded.design->Design, PatternDesign());
    EXPECT_EQ(loaded.design->CurrentPalette, 5);
}

TEST_F(DesignFileTest, SaveOverALongerFileKeepsItsTail) {
    fs::create_directories(file_.parent_path());
    // The bytes follow i * 7 + 3 modulo 256, so neighbouring bytes differ and a tail moved by a
    // few places would not match.
    Bytes before(1000);
    for (std::size_t i = 0; i < before.size(); ++i)
        before[i] = static_cast<std::uint8_t>(i * 7 + 3);
    WriteBytes(file_, before);

    ASSERT_TRUE(SaveDesignFile(file_, PatternDesign(1), 2).saved);
    Bytes expected = ToBytes(EncodeDesignRecord(PatternDesign(1), 2));
    // The record covers bytes 0 to 529, so the 470 bytes from 530 to 999 must come through the
    // save unchanged.
    expected.insert(expected.end(), before.begin() + 530, before.end());
    EXPECT_EQ(ReadBytes(file_), expected);

    // A second save over a design replaces it the same way.
    ASSERT_TRUE(SaveDesignFile(file_, PatternDesign(6), 11).saved);
    const DesignLoadResult loaded = LoadDesignFile(file_);
    ASSERT_TRUE(loaded.design) << loaded.error;
    EXPECT_EQ(loaded.design->Design, PatternDesign(6));
    // The size stays at 1000: the save neither cuts the file to 530 bytes nor adds a second
    // record.
    EXPECT_EQ(fs::file_size(file_), 1000u);
}

// `fault` is only a part of the expected message, since the full text also holds the path of the
// test's temporary folder.
struct BadFile {
    const char* name;
    std::optional<Bytes> bytes; // none: a folder stands in the file's place
    const char* fault;
};
void PrintTo(const BadFile& f, std::ostream* os) {
    *os << f.name;
}

// Lays `values` over a valid record from `offset` on, so one fault stands in an otherwise good
// file. The values must end within the 530 bytes, because the copy does not make the vector
// longer.
Bytes RecordWith(std::size_t offset, std::vector<std::uint8_t> values) {
    Bytes bytes = ToBytes(EncodeDesignRecord(PatternDesign(), 3));
    std::copy(values.begin(), values.end(), bytes.begin() + static_cast<std::ptrdiff_t>(offset));
    return bytes;
}

// The first `size` bytes of a design record.
Bytes RecordStart(std::size_t size) {
    // The cut keeps the true tag, or the start of it, so the file counts as a design that is too
    // short and not as some other kind of file.
    Bytes bytes = ToBytes(EncodeDesignRecord(PatternDesign(), 3));
    bytes.resize(size);
    return bytes;
}

// The opening of a JPEG picture's header, padded with zeros to `size` bytes (at least 20).
Bytes JpegStart(std::size_t size) {
    constexpr std::array<std::uint8_t, 20> kHeader{0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 'J',
                                                   'F',  'I',  'F',  0x00, 0x01, 0x01, 0x00,
                                                   0x00, 0x48, 0x00, 0x01, 0x00, 0x00};
    // The larger of the two sizes keeps the header copy inside the buffer; a `size` below 20 gives
    // 20 bytes.
    Bytes bytes(std::max(size, kHeader.size()), 0);
    std::copy(kHeader.begin(), kHeader.end(), bytes.begin());
    return bytes;
}

// WithParamInterface adds the parameter alone. TestWithParam would bring in testing::Test a second
// time beside the one DesignFileTest already has.
class BadDesignFile : public DesignFileTest, public testing::WithParamInterface<BadFile> {};

TEST_P(BadDesignFile, GivesNoDesignAndSaysWhy) {
    fs::create_directories(file_.parent_path());
    if (GetParam().bytes)
        WriteBytes(file_, *GetParam().bytes);
    else
        fs::create_directory(file_);

    const DesignLoadResult loaded = LoadDesignFile(file_);
    EXPECT_FALSE(loaded.design);
    // The message has to name the file as well as the fault, so the two parts are looked for
    // separately.
    EXPECT_THAT(loaded.error, HasSubstr("The design file " + file_.string()));
    EXPECT_THAT(loaded.error, HasSubstr(GetParam().fault));
}

// The palette is read as a signed 16-bit number with the low byte first: FF FF is -1, and 1, 1 is
// 1 + 256 = 257, which a check of the low byte alone would take for palette 1. Byte 18 holds the
// first pair of cells. Byte 529 is 511 bytes further on, and 511 = 31 * 16 + 15, so it is the last
// pair of row 32.
INSTANTIATE_TEST_SUITE_P(
    Files, BadDesignFile,
    testing::Values(
        BadFile{"Empty", Bytes{}, "is too short: 0 bytes, a design needs 530."},
        BadFile{"HundredBytes", RecordStart(100), "is too short: 100 bytes, a design needs 530."},
        BadFile{"OneByteShort", RecordStart(529), "is too short: 529 bytes"},
        BadFile{"TagOnly", RecordStart(10), "is too short: 10 bytes"},
        BadFile{"PaletteZero", RecordWith(16, {0, 0}), "holds palette 0; a palette number is 1 to 16."},
        BadFile{"PaletteSeventeen", RecordWith(16, {17, 0}), "holds palette 17;"},
        BadFile{"PaletteMinusOne", RecordWith(16, {0xFF, 0xFF}), "holds palette -1;"},
        BadFile{"PaletteHighByte", RecordWith(16, {1, 1}), "holds palette 257;"},
        BadFile{"CellByte225", RecordWith(18, {225}), "holds the cell byte 225 at row 1, columns 1 and 2"},
        BadFile{"CellByte255Last", RecordWith(529, {255}), "cell byte 255 at row 32, columns 31 and 32"},
        BadFile{"Folder", std::nullopt, "is a folder, not a file."}),
    [](const testing::TestParamInfo<BadFile>& info) { return std::string(info.param.name); });

struct ForeignFile {
    const char* name;
    Bytes bytes;
};
void PrintTo(const ForeignFile& f, std::ostream* os) {
    *os << f.name;
}

// These files must give one fixed message, whereas BadDesignFile covers files that open with the
// tag and get the exact fault.
class ForeignDesignFile : public DesignFileTest, public testing::WithParamInterface<ForeignFile> {};

// What is wrong inside a file that does not even start with the tag is of no use to the user.
TEST_P(ForeignDesignFile, IsNotADesignFile) {
    fs::create_directories(file_.parent_path());
    WriteBytes(file_, GetParam().bytes);
    const DesignLoadResult loaded = LoadDesignFile(file_);
    EXPECT_FALSE(loaded.design);
    // The comparison is for the whole text, so a detail about length, palette or cells added to it
    // would fail.
    EXPECT_EQ(loaded.error, "The file " + file_.string() + " is not a Quilvane design file.");
}

Bytes TextBytes(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

// Zeros has exactly the length of a record and Text is longer, so length alone does not make a
// file a design. Their palette numbers, 0 and 97 + 97 * 256 = 24929, are out of range. ShortJpeg
// and OneLetter are too short as well, but the missing tag decides which message is given.
INSTANTIATE_TEST_SUITE_P(
    Files, ForeignDesignFile,
    testing::Values(ForeignFile{"JpegPicture", JpegStart(4000)}, ForeignFile{"ShortJpeg", JpegStart(100)},
                    ForeignFile{"Zeros", Bytes(530, 0)}, ForeignFile{"OneLetter", TextBytes("x")},
                    ForeignFile{"Text", TextBytes(std::string(600, 'a'))}),
    [](const testing::TestParamInfo<ForeignFile>& info) { return std::string(info.param.name); });

TEST_F(DesignFileTest, MissingFileGivesNoDesign) {
    // SetUp does not make the subfolder, so the folder is missing along with the file, and that
    // must read as a plain missing file.
    const DesignLoadResult loaded = LoadDesignFile(file_);
    EXPECT_FALSE(loaded.design);
    EXPECT_EQ(loaded.error, "The design file " + file_.string() + " does not exist.");
}

TEST_F(DesignFileTest, LinksAtTheFilesPlaceAreRefused) {
    fs::create_directories(file_.parent_path());
    const fs::path elsewhere = root_ / "elsewhere.qlv";
    const Bytes original = ToBytes(EncodeDesignRecord(PatternDesign(), 4));
    WriteBytes(elsewhere, original);
    fs::create_symlink(elsewhere, file_);

    // Without a LinkRule argument a link is refused, even though it leads to a valid design here.
    const DesignLoadResult loaded = LoadDesignFile(file_);
    EXPECT_FALSE(loaded.design);
    EXPECT_THAT(loaded.error, HasSubstr(file_.string() + " is a symbolic link"));

    const DesignSaveResult saved = SaveDesignFile(file_, PatternDesign(9), 8);
    EXPECT_FALSE(saved.saved);
    EXPECT_THAT(saved.error, HasSubstr(file_.string() + " is a symbolic link"));
    // Both ends are checked, because a save could do harm in two ways: by writing through the link
    // into the other file, or by putting a new file in place of the link.
    EXPECT_EQ(ReadBytes(elsewhere), original);
    EXPECT_TRUE(fs::is_symlink(file_));

    // A file the user chose is read through its link.
    const DesignLoadResult chosen = LoadDesignFile(file_, LinkRule::Follow);
    ASSERT_TRUE(chosen.design) << chosen.error;
    EXPECT_EQ(chosen.design->CurrentPalette, 4);
}

TEST_F(DesignFileTest, PipeAtTheFilesPlaceIsRefusedWithoutWaiting) {
    fs::create_directories(file_.parent_path());
    ASSERT_EQ(::mkfifo(file_.c_str(), 0600), 0);
    // Opening a pipe to read normally waits for a writer, and none ever comes here. The limit
    // stays in force to the end of the test, so it covers the load and the save.
    const fixtures::TimeLimit limit(std::chrono::seconds(5), "loading and saving over a pipe");
    const DesignLoadResult loaded = LoadDesignFile(file_);
    EXPECT_FALSE(loaded.design);
    EXPECT_EQ(loaded.error, "The design file " + file_.string() + " is not a regular file.");
    const DesignSaveResult saved = SaveDesignFile(file_, PatternDesign(), 1);
    EXPECT_FALSE(saved.saved);
    EXPECT_EQ(saved.error, loaded.error);
}

TEST_F(DesignFileTest, SaveUnderARegularFileFails) {
    WriteBytes(root_ / "plain", Bytes{1, 2, 3});
    const fs::path file = root_ / "plain" / "quilvane" / "testfile.qlv";
    const DesignSaveResult saved = SaveDesignFile(file, PatternDesign(), 1);
    EXPECT_FALSE(saved.saved);
    // The message names `plain`, the part of the path that is no folder, and not the deeper folder
    // the save was meant to make.
    EXPECT_EQ(saved.error, "The folder " + (root_ / "plain").string() +
                               " for the design file cannot be made: Not a directory.");
    EXPECT_EQ(ReadBytes(root_ / "plain"), (Bytes{1, 2, 3}));
}

TEST_F(DesignFileTest, SaveOntoAFolderFails) {
    fs::create_directories(file_);
    const DesignSaveResult saved = SaveDesignFile(file_, PatternDesign(), 1);
    EXPECT_FALSE(saved.saved);
    EXPECT_EQ(saved.error, "The design file " + file_.string() + " is a folder, not a file.");
    EXPECT_TRUE(fs::is_directory(file_));
}

TEST_F(DesignFileTest, IncompleteDesignIsNotSaved) {
    const DesignSaveResult blank = SaveDesignFile(file_, ColourGrid{}, 1);
    // A default-made grid does not count as a complete design. Palette 17 is refused as well, one
    // above the highest allowed, and neither attempt may leave a file behind.
    EXPECT_FALSE(blank.saved);
    EXPECT_THAT(blank.error, HasSubstr(file_.string()));
    EXPECT_FALSE(SaveDesignFile(file_, PatternDesign(), 17).saved);
    EXPECT_FALSE(fs::exists(file_));
}

TEST_F(DesignFileTest, NewFileCutShortLeavesNothingBehind) {
    fs::create_directories(file_.parent_path());
    DesignSaveResult saved;
    {
        // A file may grow to 300 bytes under this limit, so the 530-byte record fails partway
        // through instead of at the start. The inner block ends the life of `limit` before the
        // checks run, and `saved` is declared outside it to last longer.
        const ResourceLimit limit(RLIMIT_FSIZE, 300);
        saved = SaveDesignFile(file_, PatternDesign(), 1);
    }
    EXPECT_FALSE(saved.saved);
    EXPECT_EQ(saved.error, "The design file " + file_.string() + " cannot be written: File too large.");
    // The folder has to be empty, which rules out both a partial design file and a leftover
    // temporary one.
    EXPECT_TRUE(fs::is_empty(file_.parent_path()));
}

// What stood at the file's place before a save that a file size limit cuts short.
struct EarlierFile {
    const char* name;
    Bytes bytes;
};
void PrintTo(const EarlierFile& f, std::ostream* os) {
    *os << f.name;
}

// Gives 1530 bytes: a valid record and then 1000 bytes of 0x33, which the failed save must leave
// alone too.
Bytes RecordWithTail() {
    const DesignRecord record = EncodeDesignRecord(PatternDesign(), 1);
    Bytes bytes(record.size() + 1000, 0x33);
    std::copy(record.begin(), record.end(), bytes.begin());
    return bytes;
}

class SaveCutShort : public DesignFileTest, public testing::WithParamInterface<EarlierFile> {};

TEST_P(SaveCutShort, LeavesTheEarlierFileByteForByte) {
    fs::create_directories(file_.parent_path());
    WriteBytes(file_, GetParam().bytes);
    DesignSaveResult saved;
    {
        const ResourceLimit limit(RLIMIT_FSIZE, 300);
        // Design and palette both differ from those in the earlier records, so even the first 300
        // bytes written in place would show.
        saved = SaveDesignFile(file_, PatternDesign(5), 7);
    }
    EXPECT_FALSE(saved.saved);
    EXPECT_EQ(saved.error, "The design file " + file_.string() + " cannot be written: File too large.");
    EXPECT_EQ(ReadBytes(file_), GetParam().bytes);
    // One entry means the earlier file stands alone, with no half-written copy beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(file_.parent_path()), fs::directory_iterator()), 1);
}

// ShortFile, at 200 bytes, lies below the 300-byte limit, so writing in place would make it grow.
// The other two lie above the limit, and writing in place would change their opening bytes.
INSTANTIATE_TEST_SUITE_P(
    Files, SaveCutShort,
    testing::Values(EarlierFile{"ShortFile", Bytes(200, 0x5A)},
                    EarlierFile{"Design", ToBytes(EncodeDesignRecord(PatternDesign(), 1))},
                    EarlierFile{"DesignWithTail", RecordWithTail()}),
    [](const testing::TestParamInfo<EarlierFile>& info) { return std::string(info.param.name); });

// A text longer than a record, so a replace that kept any of it would show.
Bytes TextFile() {
    std::string text;
    for (int line = 1; line <= 60; ++line)
        text += "Line " + std::to_string(line) + " of the shopping list\n";
    return Bytes(text.begin(), text.end());
}

std::vector<std::string> FolderEntries(const fs::path& folder) {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // A directory iterator gives entries in no fixed order, so the names are sorted before a test
    // compares them.
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(DesignFileTest, SaveTargetOnlyADesignRecordMayBeWrittenOverWithoutAsking) {
    fs::create_directories(file_.parent_path());
    const fs::path folder = file_.parent_path();
    const fs::path design = folder / "a.qlv";
    ASSERT_TRUE(SaveDesignFile(design, fixtures::Filled(2), 4).saved);
    const fs::path notes = folder / "notes.qlv";
    // The stream is a temporary that closes at the end of this statement, so the text is in the
    // file before it is classified.
    std::ofstream(notes) << "shopping list";
    const fs::path shortRecord = folder / "short.qlv";
    std::ofstream(shortRecord) << std::string(100, '\0');

    EXPECT_EQ(ClassifySaveTarget(folder / "new.qlv"), SaveTarget::Absent);
    EXPECT_EQ(ClassifySaveTarget(design), SaveTarget::DesignRecord);
    EXPECT_EQ(ClassifySaveTarget(notes), SaveTarget::OtherFile);
    EXPECT_EQ(ClassifySaveTarget(shortRecord), SaveTarget::OtherFile);
    EXPECT_EQ(ClassifySaveTarget(folder), SaveTarget::OtherFile);
    // Links are followed here, unlike in a plain load or save: the answer is about the file the
    // link names, so a link to a design counts as a design and a link to notes does not.
    fs::create_symlink(design, folder / "link.qlv");
    EXPECT_EQ(ClassifySaveTarget(folder / "link.qlv"), SaveTarget::DesignRecord);
    fs::create_symlink(notes, folder / "notes-link.qlv");
    EXPECT_EQ(ClassifySaveTarget(folder / "notes-link.qlv"), SaveTarget::OtherFile);
    ASSERT_EQ(::mkfifo((folder / "pipe.qlv").c_str(), 0600), 0);
    // Nobody opens the other end of the pipe, so the answer has to come without waiting for one.
    EXPECT_EQ(ClassifySaveTarget(folder / "pipe.qlv"), SaveTarget::OtherFile);
}

TEST_F(DesignFileTest, ReplaceTakesTheWholePlaceOfALongerFile) {
    fs::create_directories(file_.parent_path());
    WriteBytes(file_, TextFile());
    const DesignSaveResult saved = ReplaceDesignFile(file_, PatternDesign(3), 12);
    ASSERT_TRUE(saved.saved) << saved.error;
    EXPECT_EQ(saved.error, "");
    // The file is now exactly the record. SaveDesignFile would have kept the text from byte 530
    // on.
    EXPECT_EQ(ReadBytes(file_), ToBytes(EncodeDesignRecord(PatternDesign(3), 12)));
    EXPECT_EQ(FolderEntries(file_.parent_path()), std::vector<std::string>{"testfile.qlv"});
}

TEST_F(DesignFileTest, ReplaceThroughALinkKeepsTheLinkAndReplacesWhatItNames) {
    fs::create_directories(file_.parent_path());
    const fs::path elsewhere = root_ / "elsewhere.txt";
    WriteBytes(elsewhere, TextFile());
    // A relative link target counts from the folder that holds the link, so this one leads from
    // `quilvane` up to `elsewhere.txt` in `root_`, whatever the working directory is.
    fs::create_symlink("../elsewhere.txt", file_);
    ASSERT_TRUE(ReplaceDesignFile(file_, PatternDesign(), 2).saved);
    EXPECT_TRUE(fs::is_symlink(file_));
    EXPECT_EQ(ReadBytes(elsewhere), ToBytes(EncodeDesignRecord(PatternDesign(), 2)));
    EXPECT_EQ(FolderEntries(file_.parent_path()), std::vector<std::string>{"testfile.qlv"});
    // The replaced file lies in `root_` and not beside the link, so both folders are checked for
    // leftovers.
    EXPECT_EQ(FolderEntries(root_), (std::vector<std::string>{"elsewhere.txt", "quilvane"}));
}

// The path is known only once a test runs, so the expected message is kept as the text on either
// side of it.
struct ReplaceFault {
    const char* name;
    ResourceLimit::Resource resource;
    rlim_t value;
    const char* before; // the message is before + path + after
    const char* after;
};
void PrintTo(const ReplaceFault& f, std::ostream* os) {
    *os << f.name;
}

class FailedReplace : public DesignFileTest, public testing::WithParamInterface<ReplaceFault> {};

TEST_P(FailedReplace, LeavesTheOldFileByteForByteAndSaysWhy) {
    fs::create_directories(file_.parent_path());
    WriteBytes(file_, TextFile());
    DesignSaveResult saved;
    {
        const ResourceLimit limit(GetParam().resource, GetParam().value);
        saved = ReplaceDesignFile(file_, PatternDesign(), 1);
    }
    EXPECT_FALSE(saved.saved);
    EXPECT_EQ(saved.error, GetParam().before + file_.string() + GetParam().after);
    // Reading the file back needs a file descriptor, so this can only work after the block above
    // has ended and `limit` is gone.
    EXPECT_EQ(ReadBytes(file_), TextFile());
    EXPECT_EQ(FolderEntries(file_.parent_path()), std::vector<std::string>{"testfile.qlv"});
}

// The two limits hit different steps. At 300 bytes the file can be opened but the record does not
// fit. With a descriptor limit of 0 no further file can be opened, so the replace fails before it
// writes a byte.
INSTANTIATE_TEST_SUITE_P(Faults, FailedReplace,
                         testing::Values(ReplaceFault{"RecordCutShort", RLIMIT_FSIZE, 300, "The design file ",
                                                      " cannot be written: File too large."},
                                         ReplaceFault{"NoTemporaryFile", RLIMIT_NOFILE, 0, "Could not write ",
                                                      ": Too many open files."}),
                         [](const testing::TestParamInfo<ReplaceFault>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(DesignFileTest, ReplaceRefusesAFolderAndAnIncompleteDesign) {
    fs::create_directories(file_);
    const DesignSaveResult folder = ReplaceDesignFile(file_, PatternDesign(), 1);
    EXPECT_FALSE(folder.saved);
    EXPECT_EQ(folder.error, "Could not write " + file_.string() + ": it is a folder.");
    EXPECT_TRUE(fs::is_directory(file_));

    const fs::path notes = root_ / "notes.txt";
    WriteBytes(notes, TextFile());
    const DesignSaveResult blank = ReplaceDesignFile(notes, ColourGrid{}, 1);
    EXPECT_FALSE(blank.saved);
    EXPECT_EQ(blank.error, "There is no complete design to save to " + notes.string() + ".");
    // The completeness check has to come before anything is done to the target, or the notes would
    // be lost for a save that cannot succeed.
    EXPECT_EQ(ReadBytes(notes), TextFile());
}

// What is at the chosen path before a save, and whether the user lets it be replaced.
enum class AtPath { Nothing, RecordWithTail, LinkToRecordWithTail, Text, Folder, LinkToFolder, Pipe };
// `agree` is what the callback answers and `asked` is whether it may be called at all. A null
// `refusal` means an empty error text, both for a successful save and for one the user declined.
struct SaveAsCase {
    const char* name;
    AtPath at;
    bool agree;
    bool asked;
    bool saved;
    const char* refusal; // the reason the user is told, when the path is refused
};
void PrintTo(const SaveAsCase& c, std::ostream* os) {
    *os << c.name;
}

class SaveAsChosenPath : public DesignFileTest, public testing::WithParamInterface<SaveAsCase> {};

TEST_P(SaveAsChosenPath, AsksOnlyBeforeReplacingAFileThatHoldsNoDesign) {
    const SaveAsCase& c = GetParam();
    fs::create_directories(file_.parent_path());
    const Bytes tail{'t', 'a', 'i', 'l'};
    Bytes before;
    switch (c.at) {
    case AtPath::Nothing:
        break;
    case AtPath::RecordWithTail:
    case AtPath::LinkToRecordWithTail:
        before = ToBytes(EncodeDesignRecord(PatternDesign(), 5));
        before.insert(before.end(), tail.begin(), tail.end());
        if (c.at == AtPath::LinkToRecordWithTail) {
            // The link leads out of the design folder, so the kept tail has to be found in the
            // file the link names.
            WriteBytes(root_ / "kept.qlv", before);
            fs::create_symlink(root_ / "kept.qlv", file_);
        } else {
            WriteBytes(file_, before);
        }
        break;
    case AtPath::Text:
        before = TextFile();
        WriteBytes(file_, before);
        break;
    case AtPath::Folder:
        fs::create_directory(file_);
        break;
    case AtPath::LinkToFolder:
        fs::create_directory(root_ / "box");
        fs::create_symlink(root_ / "box", file_);
        break;
    case AtPath::Pipe:
        ASSERT_EQ(::mkfifo(file_.c_str(), 0600), 0);
        break;
    }

    int questions = 0;
    const DesignSaveResult saved = SaveDesignFileAs(file_, PatternDesign(8), 9, [&] {
        // The callback counts its calls, so a question asked twice fails just as a needless one
        // does.
        ++questions;
        return c.agree;
    });
    EXPECT_EQ(questions, c.asked ? 1 : 0);
    EXPECT_EQ(saved.saved, c.saved);
    // A declined save gives saved = false with an empty error; a caller can tell it from a failure
    // only by that missing text.
    EXPECT_EQ(saved.error,
              c.refusal ? "Could not write " + file_.string() + ": " + c.refusal + "." : std::string());

    Bytes expected = ToBytes(EncodeDesignRecord(PatternDesign(8), 9));
    if (c.at == AtPath::RecordWithTail || c.at == AtPath::LinkToRecordWithTail)
        expected.insert(expected.end(), tail.begin(), tail.end()); // the record's tail is kept
    // ReadBytes follows the link, so this one check covers both a plain file and a linked one. For
    // agreed text the expected bytes are the record alone, so nothing of the old text may remain.
    if (c.saved)
        EXPECT_EQ(ReadBytes(file_), expected);
    else if (c.at == AtPath::Text)
        EXPECT_EQ(ReadBytes(file_), before);
    else if (c.at == AtPath::Pipe)
        EXPECT_TRUE(fs::is_fifo(file_));
    else
        EXPECT_TRUE(fs::is_directory(file_));
    // A link has to remain a link, whether its target was written or refused.
    EXPECT_EQ(fs::is_symlink(file_), c.at == AtPath::LinkToRecordWithTail || c.at == AtPath::LinkToFolder);
}

// The answers are set against the expected result. Where no question is due and the save should
// work, `agree` is false, so a save that relied on the answer would fail. For folders and the pipe
// it is true, so agreeing does not get past the refusal.
INSTANTIATE_TEST_SUITE_P(
    Targets, SaveAsChosenPath,
    testing::Values(SaveAsCase{"NewFile", AtPath::Nothing, false, false, true, nullptr},
                    SaveAsCase{"DesignRecord", AtPath::RecordWithTail, false, false, true, nullptr},
                    SaveAsCase{"LinkToDesignRecord", AtPath::LinkToRecordWithTail, false, false, true,
                               nullptr},
                    SaveAsCase{"TextDeclined", AtPath::Text, false, true, false, nullptr},
                    SaveAsCase{"TextAgreed", AtPath::Text, true, true, true, nullptr},
                    SaveAsCase{"Folder", AtPath::Folder, true, false, false, "it is a folder"},
                    SaveAsCase{"LinkToFolder", AtPath::LinkToFolder, true, false, false, "it is a folder"},
                    SaveAsCase{"Pipe", AtPath::Pipe, true, false, false, "it is not a regular file"}),
    [](const testing::TestParamInfo<SaveAsCase>& info) { return std::string(info.param.name); });

TEST_F(DesignFileTest, SaveAsWithNoOneToAskReplacesNothing) {
    fs::create_directories(file_.parent_path());
    WriteBytes(file_, TextFile());
    // An empty callback counts as a refusal: nothing is written and, as when the user declines, no
    // error text is given.
    const DesignSaveResult saved = SaveDesignFileAs(file_, PatternDesign(), 1, {});
    EXPECT_FALSE(saved.saved);
    EXPECT_EQ(saved.error, "");
    EXPECT_EQ(ReadBytes(file_), TextFile());
}

struct PathCase {
    const char* name;
    const char* xdgDataHome;
    const char* home;
    std::optional<std::string> expected;
};
void PrintTo(const PathCase& c, std::ostream* os) {
    *os << c.name;
}

class DesignFilePlace : public testing::TestWithParam<PathCase> {};

TEST_P(DesignFilePlace, FollowsTheUsersDataFolder) {
    const auto path = ResolveDesignFilePath(GetParam().xdgDataHome, GetParam().home);
    // Asserting first that both are set or both are not makes it sound to read `expected` inside
    // the check below.
    ASSERT_EQ(path.has_value(), GetParam().expected.has_value());
    if (path) {
        EXPECT_EQ(path->string(), *GetParam().expected);
    }
}

// The data folder counts only if it is an absolute path; unset, empty and relative values all fall
// back to `.local/share` under the home folder. The home folder must be absolute too, and if
// neither serves there is no path. A trailing slash must not turn into a double one.
INSTANTIATE_TEST_SUITE_P(
    Environments, DesignFilePlace,
    testing::Values(
        PathCase{"DataHomeSet", "/data/u", "/home/u", "/data/u/quilvane/testfile.qlv"},
        PathCase{"DataHomeTrailingSlash", "/data/u/", "/home/u", "/data/u/quilvane/testfile.qlv"},
        PathCase{"DataHomeUnset", nullptr, "/home/u", "/home/u/.local/share/quilvane/testfile.qlv"},
        PathCase{"DataHomeEmpty", "", "/home/u", "/home/u/.local/share/quilvane/testfile.qlv"},
        PathCase{"DataHomeRelative", "data", "/home/u", "/home/u/.local/share/quilvane/testfile.qlv"},
        PathCase{"DataHomeWithoutHome", "/data/u", nullptr, "/data/u/quilvane/testfile.qlv"},
        PathCase{"NothingSet", nullptr, nullptr, std::nullopt},
        PathCase{"HomeEmpty", nullptr, "", std::nullopt},
        PathCase{"HomeRelative", "", "home/u", std::nullopt}),
    [](const testing::TestParamInfo<PathCase>& info) { return std::string(info.param.name); });

TEST_F(DesignFileTest, EnvironmentPlaceIsUsedBySaveAndLoad) {
    const char* old = std::getenv("XDG_DATA_HOME");
    // The value is copied because setenv may change or free the text that getenv pointed to.
    const std::optional<std::string> saved = old ? std::optional<std::string>(old) : std::nullopt;
    ::setenv("XDG_DATA_HOME", root_.c_str(), 1);

    // With the data folder set to `root_`, the resolved path is the same as `file_`, so TearDown
    // also removes what this test saves.
    EXPECT_EQ(DesignFilePath(), file_);
    const DesignSaveResult result = SaveDesignFile(PatternDesign(3), 6);
    const DesignLoadResult loaded = LoadDesignFile();

    // The environment belongs to the whole process, so it is put back before the first ASSERT,
    // which could leave the test early. A variable that was not set is removed again, not set to
    // an empty text.
    if (saved)
        ::setenv("XDG_DATA_HOME", saved->c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");
    ASSERT_TRUE(result.saved) << result.error;
    ASSERT_TRUE(loaded.design) << loaded.error;
    EXPECT_EQ(loaded.design->Design, PatternDesign(3));
    EXPECT_TRUE(fs::exists(file_));
}

} // namespace
} // namespace quilvane
