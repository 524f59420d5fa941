/*
 * Stores a design and its palette number as a fixed 530-byte record and reads it back, turning
 * each failure into a translated message in the result. Loading opens the file, checks the open
 * descriptor, reads the record and decodes it only if every byte is in range. Saving checks the
 * design first, encodes it and hands the bytes to the whole-file writer. SaveDesignFile keeps
 * whatever an existing file holds after the record, while ReplaceDesignFile drops the old content.
 * SaveDesignFileAs chooses between the two by what is already at the path.
 */
#include "design/design_file.hpp"
#include "text/translated.hpp"

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <cstdlib>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quilvane {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kPaletteOffset = 16;
// The cells fill the rest of the record: 530 - 18 = 512 bytes, two cells to a byte, for the 1024
// cells.
constexpr std::size_t kCellsOffset = 18;
// Two cells of colour 15 give 15 * 14 + 14 = 224, so the bytes 225 to 255 stand for no pair of
// colours.
constexpr int kHighestCellByte = kColoursPerPalette * kColoursPerPalette - 1; // 224
std::string NoDataFolder() {
    return Translated(
        "quilvane::DesignFile",
        "There is no place for the design file: neither XDG_DATA_HOME nor HOME names an absolute folder.");
}

std::string Reason(int err) {
    return std::error_code(err, std::generic_category()).message();
}

std::string NotRegular(const std::string& file) {
    return WithArgs(Translated("quilvane::DesignFile", "The design file %1 is not a regular file."), {file});
}

DesignLoadResult NoDesign(std::string error) {
    return {std::nullopt, std::move(error)};
}
DesignSaveResult NotSaved(std::string error) {
    return {false, std::move(error)};
}

std::string IsALink(const fs::path& file) {
    return WithArgs(
        Translated("quilvane::DesignFile",
                   "The design file %1 is a symbolic link; the program does not follow links there."),
        {file.string()});
}

std::string IsAFolder(const fs::path& file) {
    return WithArgs(Translated("quilvane::DesignFile", "The design file %1 is a folder, not a file."),
                    {file.string()});
}

enum class Doing { Read, ReadBeforeWriting, Written };

// The message for a failed open, read or write of the file itself.
std::string FileFault(const fs::path& file, int err, Doing doing) {
    struct stat st {};
    // ELOOP also comes from a loop of links among the parent folders, so lstat confirms that the
    // path itself is a link before the message says so. The error is passed in by value, so this
    // call cannot spoil it by changing errno.
    if (err == ELOOP && ::lstat(file.c_str(), &st) == 0 && S_ISLNK(st.st_mode))
        return IsALink(file);
    if (err == EISDIR)
        return IsAFolder(file);
    const std::string text =
        doing == Doing::Read ? Translated("quilvane::DesignFile", "The design file %1 cannot be read: %2.")
        : doing == Doing::ReadBeforeWriting
            ? Translated("quilvane::DesignFile", "The design file %1 cannot be read before writing: %2.")
            : Translated("quilvane::DesignFile", "The design file %1 cannot be written: %2.");
    return WithArgs(text, {file.string(), Reason(err)});
}

// Closes the descriptor on every way out of a function. It must be given an open descriptor, and
// it cannot be copied, since two holders would close the same number twice.
class FileCloser {
public:
    explicit FileCloser(int fd) : fd_(fd) {}
    ~FileCloser() { ::close(fd_); }
    FileCloser(const FileCloser&) = delete;
    FileCloser& operator=(const FileCloser&) = delete;

private:
    int fd_;
};

// Reads up to size bytes from offset 0; returns the count, or -1 with errno set.
ssize_t ReadFromStart(int fd, std::uint8_t* data, std::size_t size) {
    std::size_t done = 0;
    // A read may return fewer bytes than asked for or be interrupted by a signal, so it goes on
    // until the buffer is full or the file ends. A count below size therefore means that the file
    // is shorter than that.
    while (done < size) {
        const ssize_t n = ::pread(fd, data + done, size - done, static_cast<off_t>(done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return -1;
        if (n == 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    return static_cast<ssize_t>(done);
}

// Makes each missing folder of the path, private to the user as a data folder should be.
bool MakeFolders(const fs::path& folder, std::string& error) {
    fs::path sofar;
    // Walks from the root down, so each folder's parent exists before it is made: /a/b is tried as
    // /, /a and /a/b. An empty path has no parts and succeeds.
    for (const fs::path& part : folder) {
        sofar /= part;
        struct stat st {};
        int err = 0;
        // stat follows links, so a link to a folder passes as a folder. Something else of that
        // name is reported as ENOTDIR, as stat itself succeeded and set no error.
        if (::stat(sofar.c_str(), &st) == 0) {
            if (S_ISDIR(st.st_mode))
                continue;
            err = ENOTDIR;
        } else if (errno == ENOENT && (::mkdir(sofar.c_str(), 0700) == 0 || errno == EEXIST)) {
            continue; // made now, or by someone else meanwhile; opening the file checks the rest
        } else {
            err = errno; // of the stat, or of the mkdir
        }
        error = WithArgs(
            Translated("quilvane::DesignFile", "The folder %1 for the design file cannot be made: %2."),
            {sofar.string(), Reason(err)});
        return false;
    }
    return true;
}

// EncodeDesignRecord only asserts these ranges, so both ways of saving call this first; in a build
// without asserts a cell of 0 would otherwise be written as a wrong byte.
bool IsCompleteDesign(const ColourGrid& design, int palette) {
    const auto& cells = design.Cells();
    return palette >= 1 && palette <= kPaletteCount &&
           std::all_of(cells.begin(), cells.end(),
                       [](std::uint8_t c) { return c >= 1 && c <= kColoursPerPalette; });
}

std::string NoCompleteDesign(const fs::path& file) {
    return WithArgs(Translated("quilvane::DesignFile", "There is no complete design to save to %1."),
                    {file.string()});
}

// The view points into the record, which must outlive it.
std::string_view AsText(const DesignRecord& record) {
    return {reinterpret_cast<const char*>(record.data()), record.size()};
}

// Whatever follows the record in an existing file, passed on to the new file.
int CopyTail(const fs::path& from, OutputSink& sink) {
    // O_NONBLOCK keeps the open from waiting for a writer if the path is a named pipe. The result
    // is 0, or the errno of an open or read that failed.
    const int fd = ::open(from.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return errno;
    const FileCloser closer(fd);
    std::vector<char> buffer(std::size_t{1} << 16);
    // Starting right after the record, an old file of 600 bytes passes on its last 70; one of 530
    // bytes or fewer ends at the first read and adds nothing.
    auto at = static_cast<off_t>(kDesignRecordSize);
    for (;;) {
        const ssize_t n = ::pread(fd, buffer.data(), buffer.size(), at);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return errno;
        if (n == 0 || !sink.Put({buffer.data(), static_cast<std::size_t>(n)}))
            return 0; // done, or the sink has the write's own error
        at += n;
    }
}

// The message for a save that the whole-file writer turned down or could not finish.
std::string SaveFault(const fs::path& file, const WriteFault& fault) {
    switch (fault.kind) {
    case WriteFault::Kind::Link:
        return IsALink(file);
    case WriteFault::Kind::Folder:
        return IsAFolder(file);
    case WriteFault::Kind::NotRegular:
        return NotRegular(file.string());
    case WriteFault::Kind::Read:
        return FileFault(file, fault.err, Doing::ReadBeforeWriting);
    default:
        return FileFault(file, fault.err, Doing::Written);
    }
}

// Whether the first `size` bytes read (all of them, up to the tag's length) are the record's tag.
bool StartsWithTag(const DesignRecord& record, std::size_t size) {
    // A short file is compared only as far as it goes. An empty one compares nothing and counts as
    // tagged, so LoadDesignFile calls it too short rather than no design file.
    const std::size_t compared = std::min(size, kDesignTag.size());
    return std::equal(kDesignTag.begin(), kDesignTag.begin() + static_cast<std::ptrdiff_t>(compared),
                      record.begin());
}

std::string NotADesignFile(const fs::path& file) {
    return WithArgs(Translated("quilvane::DesignFile", "The file %1 is not a Quilvane design file."),
                    {file.string()});
}

} // namespace

DesignRecord EncodeDesignRecord(const ColourGrid& design, int palette) {
    assert(palette >= 1 && palette <= kPaletteCount);
    DesignRecord record{};
    std::copy(kDesignTag.begin(), kDesignTag.end(), record.begin());
    const auto field = static_cast<std::uint16_t>(static_cast<std::int16_t>(palette));
    // The low byte comes first: palette 3 is stored as 3, 0. DecodeDesignRecord puts the two
    // together in the same order.
    record[kPaletteOffset] = static_cast<std::uint8_t>(field & 0xFF);
    record[kPaletteOffset + 1] = static_cast<std::uint8_t>(field >> 8);
    std::size_t i = kCellsOffset;
    for (int r = 1; r <= kGridSide; ++r) {
        for (int c = 1; c < kGridSide; c += 2) {
            const int a = design(r, c);
            const int b = design(r, c + 1);
            assert(a >= 1 && a <= kColoursPerPalette && b >= 1 && b <= kColoursPerPalette);
            // The left cell is the high digit in base 15 and the right cell the low one: colours 3
            // and 7 give 15 * 2 + 6 = 36, and decoding gets 36 / 15 + 1 = 3 and 36 % 15 + 1 = 7.
            record[i++] = static_cast<std::uint8_t>(kColoursPerPalette * (a - 1) + (b - 1));
        }
    }
    return record;
}

DesignLoadResult DecodeDesignRecord(const DesignRecord& record, std::string_view fileName) {
    const std::string name(fileName);
    // The cast brings the sign back: two bytes of 255 read as -1, not 65535, and the message shows
    // that number.
    const int palette = static_cast<std::int16_t>(record[kPaletteOffset] | (record[kPaletteOffset + 1] << 8));
    if (palette < 1 || palette > kPaletteCount)
        return NoDesign(
            WithArgs(Translated("quilvane::DesignFile",
                                "The design file %1 holds palette %2; a palette number is 1 to 16."),
                     {name, std::to_string(palette)}));
    // All cell bytes are checked before the first cell is set, so a bad record never yields part
    // of a design. Without the check, 225 would decode to colour 16.
    for (std::size_t i = 0; i < kDesignRecordSize - kCellsOffset; ++i) {
        const int byte = record[kCellsOffset + i];
        if (byte > kHighestCellByte) {
            // Sixteen bytes make a row: byte 17 of the cells, counted from 0, is row 2, columns 3
            // and 4.
            const std::size_t row = i / 16 + 1;
            const std::size_t column = 2 * (i % 16) + 1;
            return NoDesign(WithArgs(Translated("quilvane::DesignFile",
                                                "The design file %1 holds the cell byte %2 at row %3, "
                                                "columns %4 and %5; two colours 1 to 15 give 0 to 224."),
                                     {name, std::to_string(byte), std::to_string(row), std::to_string(column),
                                      std::to_string(column + 1)}));
        }
    }
    LoadedDesign loaded;
    loaded.CurrentPalette = palette;
    for (std::size_t i = 0; i < kDesignRecordSize - kCellsOffset; ++i) {
        const int byte = record[kCellsOffset + i];
        const int row = static_cast<int>(i / 16) + 1;
        const int column = 2 * static_cast<int>(i % 16) + 1;
        loaded.Design.Set(row, column, byte / kColoursPerPalette + 1);
        loaded.Design.Set(row, column + 1, byte % kColoursPerPalette + 1);
    }
    return {loaded, {}};
}

std::optional<fs::path> ResolveDesignFilePath(const char* xdgDataHome, const char* home) {
    // A relative value is ignored, as the desktop's base-folder rules ask.
    const auto absolute = [](const char* value) { return value != nullptr && value[0] == '/'; };
    if (absolute(xdgDataHome))
        return fs::path(xdgDataHome) / "quilvane" / "testfile.qlv";
    if (absolute(home))
        return fs::path(home) / ".local" / "share" / "quilvane" / "testfile.qlv";
    return std::nullopt;
}

std::optional<fs::path> DesignFilePath() {
    return ResolveDesignFilePath(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

DesignSaveResult SaveDesignFile(const fs::path& file, const ColourGrid& design, int palette, LinkRule links) {
    // Checked before any folder is made, so a refused design leaves nothing behind on disk.
    if (!IsCompleteDesign(design, palette))
        return NotSaved(NoCompleteDesign(file));
    std::string error;
    if (!MakeFolders(file.parent_path(), error))
        return NotSaved(std::move(error));

    const DesignRecord record = EncodeDesignRecord(design, palette);
    // The new file is the record followed by the old file's tail. A failed Put returns 0 because
    // the sink holds that error; a non-zero result is the errno from opening or reading the old
    // file.
    const auto content = [&record](const OutputTarget& target, OutputSink& sink) {
        if (!sink.Put(AsText(record)) || !target.exists)
            return 0;
        return CopyTail(target.file, sink);
    };
    const std::optional<WriteFault> fault = WriteWholeFile(file, links, content);
    return fault ? NotSaved(SaveFault(file, *fault)) : DesignSaveResult{true, {}};
}

DesignLoadResult LoadDesignFile(const fs::path& file, LinkRule links) {
    // With O_NOFOLLOW, opening a link fails with ELOOP, which FileFault words as a link that is
    // not followed.
    const int noFollow = links == LinkRule::Refuse ? O_NOFOLLOW : 0;
    const int fd = ::open(file.c_str(), O_RDONLY | noFollow | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0 && errno == ENOENT)
        return NoDesign(WithArgs(Translated("quilvane::DesignFile", "The design file %1 does not exist."),
                                 {file.string()}));
    if (fd < 0)
        return NoDesign(FileFault(file, errno, Doing::Read));
    const FileCloser closer(fd);
    struct stat st {};
    // The type is asked of the open descriptor, not the path, so the answer is about the very file
    // that is read below.
    if (::fstat(fd, &st) != 0)
        return NoDesign(FileFault(file, errno, Doing::Read));
    // A folder can be opened for reading without an error, so EISDIR is supplied here to get the
    // folder message.
    if (S_ISDIR(st.st_mode))
        return NoDesign(FileFault(file, EISDIR, Doing::Read));
    if (!S_ISREG(st.st_mode))
        return NoDesign(NotRegular(file.string()));

    DesignRecord record{};
    // Only the first 530 bytes are read; a longer file loads and its tail is ignored.
    const ssize_t got = ReadFromStart(fd, record.data(), record.size());
    if (got < 0)
        return NoDesign(FileFault(file, errno, Doing::Read));
    // A record with another tag still loads; the tag only tells what a file that does not load is.
    const bool tagged = StartsWithTag(record, static_cast<std::size_t>(got));
    if (got < static_cast<ssize_t>(kDesignRecordSize))
        return NoDesign(
            tagged ? WithArgs(Translated("quilvane::DesignFile",
                                         "The design file %1 is too short: %2 bytes, a design needs 530."),
                              {file.string(), std::to_string(got)})
                   : NotADesignFile(file));
    DesignLoadResult result = DecodeDesignRecord(record, file.string());
    if (!result.design && !tagged)
        result.error = NotADesignFile(file);
    return result;
}

// What counts is whether the file loads, not its tag. A target that the check turns down is
// classed as OtherFile, so a caller that needs the reason must run the check itself, as
// SaveDesignFileAs does.
SaveTarget ClassifySaveTarget(const fs::path& path) {
    const TargetCheck check = CheckOutputTarget(path, LinkRule::Follow);
    if (check.target && !check.target->exists)
        return SaveTarget::Absent;
    if (check.target && LoadDesignFile(check.target->file).design)
        return SaveTarget::DesignRecord;
    return SaveTarget::OtherFile;
}

// Unlike SaveDesignFile, this keeps no tail, since the bytes after position 530 of some other file
// mean nothing to a design, and it makes no missing folders.
DesignSaveResult ReplaceDesignFile(const fs::path& file, const ColourGrid& design, int palette) {
    if (const TargetCheck check = CheckOutputTarget(file, LinkRule::Follow); check.fault)
        return NotSaved(WriteFaultMessage(file.string(), *check.fault));
    if (!IsCompleteDesign(design, palette))
        return NotSaved(NoCompleteDesign(file));
    const std::optional<WriteFault> fault =
        WriteWholeFile(file, LinkRule::Follow, AsText(EncodeDesignRecord(design, palette)));
    if (!fault)
        return {true, {}};
    // A fault of the record's own writing is worded as a design file's; one of making the new file
    // or putting it in place is about the chosen path, and worded as a failed chart export is.
    if (fault->kind == WriteFault::Kind::Write)
        return NotSaved(FileFault(file, fault->err, Doing::Written));
    return NotSaved(WriteFaultMessage(file.string(), *fault));
}

DesignSaveResult SaveDesignFileAs(const fs::path& file, const ColourGrid& design, int palette,
                                  const std::function<bool()>& mayReplace) {
    // Refused before asking: there is nothing the user could agree to.
    if (const TargetCheck check = CheckOutputTarget(file, LinkRule::Follow); check.fault)
        return NotSaved(WriteFaultMessage(file.string(), *check.fault));
    if (ClassifySaveTarget(file) != SaveTarget::OtherFile)
        return SaveDesignFile(file, design, palette, LinkRule::Follow);
    // Success is false but the error is empty, which is how the caller tells a declined save from
    // a failed one. The question is asked only for a file that is not a design record.
    if (!mayReplace || !mayReplace())
        return {false, {}};
    return ReplaceDesignFile(file, design, palette);
}

// Saves to the default place, which is worked out from the environment anew at each call; with no
// usable folder there, nothing is tried and the message says why.
DesignSaveResult SaveDesignFile(const ColourGrid& design, int palette) {
    const auto file = DesignFilePath();
    return file ? SaveDesignFile(*file, design, palette) : NotSaved(NoDataFolder());
}

DesignLoadResult LoadDesignFile() {
    const auto file = DesignFilePath();
    return file ? LoadDesignFile(*file) : NoDesign(NoDataFolder());
}

} // namespace quilvane
