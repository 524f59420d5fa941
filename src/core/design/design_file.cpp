#include "design/design_file.hpp"

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <cstdlib>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quilvane {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kPaletteOffset = 16;
constexpr std::size_t kCellsOffset = 18;
constexpr int kHighestCellByte = kColoursPerPalette * kColoursPerPalette - 1; // 224
constexpr const char* kNoDataFolder =
    "There is no place for the design file: neither XDG_DATA_HOME nor HOME names an absolute folder.";

std::string Reason(int err) {
    return std::error_code(err, std::generic_category()).message();
}

DesignLoadResult NoDesign(std::string error) {
    return {std::nullopt, std::move(error)};
}
DesignSaveResult NotSaved(std::string error) {
    return {false, std::move(error)};
}

// The message for a failed open, read or write of the file itself.
std::string FileFault(const fs::path& file, int err, std::string_view doing) {
    const std::string name = "The design file " + file.string();
    struct stat st {};
    if (err == ELOOP && ::lstat(file.c_str(), &st) == 0 && S_ISLNK(st.st_mode))
        return name + " is a symbolic link; the program does not follow links there.";
    if (err == EISDIR)
        return name + " is a folder, not a file.";
    return name + " cannot be " + std::string(doing) + ": " + Reason(err) + ".";
}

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

// Writes all size bytes at offset and makes them durable; 0 or the error number. A write that
// stops short is carried on, so the caller learns the real cause (a full disk, a size limit).
int WriteDurably(int fd, const std::uint8_t* data, std::size_t size, std::size_t offset) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::pwrite(fd, data + done, size - done, static_cast<off_t>(offset + done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return errno;
        if (n == 0)
            return EIO;
        done += static_cast<std::size_t>(n);
    }
    return ::fsync(fd) == 0 ? 0 : errno;
}

// Makes each missing folder of the path, private to the user as a data folder should be.
bool MakeFolders(const fs::path& folder, std::string& error) {
    fs::path sofar;
    for (const fs::path& part : folder) {
        sofar /= part;
        struct stat st {};
        int err = 0;
        if (::stat(sofar.c_str(), &st) == 0) {
            if (S_ISDIR(st.st_mode))
                continue;
            err = ENOTDIR;
        } else if (errno == ENOENT && (::mkdir(sofar.c_str(), 0700) == 0 || errno == EEXIST)) {
            continue; // made now, or by someone else meanwhile; opening the file checks the rest
        } else {
            err = errno; // of the stat, or of the mkdir
        }
        error = "The folder " + sofar.string() + " for the design file cannot be made: " + Reason(err) + ".";
        return false;
    }
    return true;
}

// Where writing a new file stopped, and the error number; a replace words the steps apart.
struct NewFileFault {
    enum class Step { Create, Write, Rename };
    Step step;
    int err;
};

// A new file is written whole under a temporary name beside `file` and renamed into place, so no
// half-written record is ever visible at the file's path, and whatever was there before stays as
// it was until the rename. Nothing is left behind on failure.
std::optional<NewFileFault> WriteNewFile(const fs::path& file, const DesignRecord& record) {
    std::string temporary = file.string() + ".XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0)
        return NewFileFault{NewFileFault::Step::Create, errno};
    NewFileFault fault{NewFileFault::Step::Write, WriteDurably(fd, record.data(), record.size(), 0)};
    if (::close(fd) != 0 && fault.err == 0)
        fault.err = errno;
    if (fault.err == 0 && ::rename(temporary.c_str(), file.c_str()) != 0)
        fault = {NewFileFault::Step::Rename, errno};
    if (fault.err != 0) {
        ::unlink(temporary.c_str());
        return fault;
    }
    // Make the new name durable too; the record itself already is.
    const int folder = ::open(file.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return std::nullopt;
}

bool IsCompleteDesign(const ColourGrid& design, int palette) {
    const auto& cells = design.Cells();
    return palette >= 1 && palette <= kPaletteCount &&
           std::all_of(cells.begin(), cells.end(),
                       [](std::uint8_t c) { return c >= 1 && c <= kColoursPerPalette; });
}

std::string NoCompleteDesign(const fs::path& file) {
    return "There is no complete design to save to " + file.string() + ".";
}

// A folder is never replaced by a design, nor is the folder a link leads to.
std::optional<std::string> FolderRefusal(const fs::path& file) {
    struct stat st {};
    if (::stat(file.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
        return "Could not write " + file.string() + ": it is a folder.";
    return std::nullopt;
}

// Writes count bytes at the start of the file, cuts the file to length if asked, and only then
// the palette's low byte, which until that moment holds 0. Any palette whose low byte is 0 is
// refused on loading, so a file caught part way through this reads as no design at all.
int WritePaletteLast(int fd, const std::uint8_t* bytes, std::size_t count, std::optional<off_t> length) {
    const bool holdsPalette = count > kPaletteOffset;
    DesignRecord held{};
    std::copy_n(bytes, count, held.begin());
    if (holdsPalette)
        held[kPaletteOffset] = 0;
    int err = WriteDurably(fd, held.data(), count, 0);
    if (err == 0 && length && (::ftruncate(fd, *length) != 0 || ::fsync(fd) != 0))
        err = errno;
    if (err == 0 && holdsPalette)
        err = WriteDurably(fd, bytes + kPaletteOffset, 1, kPaletteOffset);
    return err;
}

// An existing file keeps whatever follows the record, so the record is written in place. The
// palette's low byte is zeroed first and written last: wherever a failure or a crash stops the
// save, the file holds the new record, the previous bytes, or a record that loading refuses, never
// a mix of two designs. On a reported failure the previous bytes are put back the same way.
DesignSaveResult OverwriteRecord(int fd, const fs::path& file, const DesignRecord& record, off_t size) {
    DesignRecord previous{};
    const ssize_t kept = ReadFromStart(fd, previous.data(), previous.size());
    if (kept < 0)
        return NotSaved(FileFault(file, errno, "read before writing"));

    const std::uint8_t zero = 0;
    int err = WriteDurably(fd, &zero, 1, kPaletteOffset);
    if (err == 0)
        err = WritePaletteLast(fd, record.data(), record.size(), std::nullopt);
    if (err == 0)
        return {true, {}};

    const bool shorter = size < static_cast<off_t>(kDesignRecordSize);
    const bool restored = WritePaletteLast(fd, previous.data(), static_cast<std::size_t>(kept),
                                           shorter ? std::optional<off_t>(size) : std::nullopt) == 0;
    std::string message = FileFault(file, err, "written");
    if (!restored)
        message += " It could not be put back as it was and will not load as a design.";
    return NotSaved(std::move(message));
}

// Whether the first `size` bytes read (all of them, up to the tag's length) are the record's tag.
bool StartsWithTag(const DesignRecord& record, std::size_t size) {
    const std::size_t compared = std::min(size, kDesignTag.size());
    return std::equal(kDesignTag.begin(), kDesignTag.begin() + static_cast<std::ptrdiff_t>(compared),
                      record.begin());
}

std::string NotADesignFile(const fs::path& file) {
    return "The file " + file.string() + " is not a Quilvane design file.";
}

} // namespace

DesignRecord EncodeDesignRecord(const ColourGrid& design, int palette) {
    assert(palette >= 1 && palette <= kPaletteCount);
    DesignRecord record{};
    std::copy(kDesignTag.begin(), kDesignTag.end(), record.begin());
    const auto field = static_cast<std::uint16_t>(static_cast<std::int16_t>(palette));
    record[kPaletteOffset] = static_cast<std::uint8_t>(field & 0xFF);
    record[kPaletteOffset + 1] = static_cast<std::uint8_t>(field >> 8);
    std::size_t i = kCellsOffset;
    for (int r = 1; r <= kGridSide; ++r) {
        for (int c = 1; c < kGridSide; c += 2) {
            const int a = design(r, c);
            const int b = design(r, c + 1);
            assert(a >= 1 && a <= kColoursPerPalette && b >= 1 && b <= kColoursPerPalette);
            record[i++] = static_cast<std::uint8_t>(kColoursPerPalette * (a - 1) + (b - 1));
        }
    }
    return record;
}

DesignLoadResult DecodeDesignRecord(const DesignRecord& record, std::string_view fileName) {
    const std::string name = "The design file " + std::string(fileName);
    const int palette = static_cast<std::int16_t>(record[kPaletteOffset] | (record[kPaletteOffset + 1] << 8));
    if (palette < 1 || palette > kPaletteCount)
        return NoDesign(name + " holds palette " + std::to_string(palette) +
                        "; a palette number is 1 to 16.");
    for (std::size_t i = 0; i < kDesignRecordSize - kCellsOffset; ++i) {
        const int byte = record[kCellsOffset + i];
        if (byte > kHighestCellByte) {
            const std::size_t row = i / 16 + 1;
            const std::size_t column = 2 * (i % 16) + 1;
            return NoDesign(name + " holds the cell byte " + std::to_string(byte) + " at row " +
                            std::to_string(row) + ", columns " + std::to_string(column) + " and " +
                            std::to_string(column + 1) + "; two colours 1 to 15 give 0 to 224.");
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

DesignSaveResult SaveDesignFile(const fs::path& file, const ColourGrid& design, int palette) {
    if (!IsCompleteDesign(design, palette))
        return NotSaved(NoCompleteDesign(file));
    std::string error;
    if (!MakeFolders(file.parent_path(), error))
        return NotSaved(std::move(error));

    const DesignRecord record = EncodeDesignRecord(design, palette);
    // O_NONBLOCK keeps a pipe planted at the path from hanging the program; it is refused below.
    const int fd = ::open(file.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0 && errno == ENOENT) {
        const std::optional<NewFileFault> fault = WriteNewFile(file, record);
        return fault ? NotSaved(FileFault(file, fault->err, "written")) : DesignSaveResult{true, {}};
    }
    if (fd < 0)
        return NotSaved(FileFault(file, errno, "written"));
    const FileCloser closer(fd);
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return NotSaved(FileFault(file, errno, "written"));
    if (!S_ISREG(st.st_mode))
        return NotSaved("The design file " + file.string() + " is not a regular file.");
    return OverwriteRecord(fd, file, record, st.st_size);
}

DesignLoadResult LoadDesignFile(const fs::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0 && errno == ENOENT)
        return NoDesign("The design file " + file.string() + " does not exist.");
    if (fd < 0)
        return NoDesign(FileFault(file, errno, "read"));
    const FileCloser closer(fd);
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return NoDesign(FileFault(file, errno, "read"));
    if (S_ISDIR(st.st_mode))
        return NoDesign(FileFault(file, EISDIR, "read"));
    if (!S_ISREG(st.st_mode))
        return NoDesign("The design file " + file.string() + " is not a regular file.");

    DesignRecord record{};
    const ssize_t got = ReadFromStart(fd, record.data(), record.size());
    if (got < 0)
        return NoDesign(FileFault(file, errno, "read"));
    // A record with another tag still loads; the tag only tells what a file that does not load is.
    const bool tagged = StartsWithTag(record, static_cast<std::size_t>(got));
    if (got < static_cast<ssize_t>(kDesignRecordSize))
        return NoDesign(tagged ? "The design file " + file.string() +
                                     " is too short: " + std::to_string(got) + " bytes, a design needs 530."
                               : NotADesignFile(file));
    DesignLoadResult result = DecodeDesignRecord(record, file.string());
    if (!result.design && !tagged)
        result.error = NotADesignFile(file);
    return result;
}

SaveTarget ClassifySaveTarget(const fs::path& path) {
    std::error_code error;
    const auto status = fs::symlink_status(path, error);
    if (status.type() == fs::file_type::not_found)
        return SaveTarget::Absent;
    if (status.type() == fs::file_type::regular && LoadDesignFile(path).design)
        return SaveTarget::DesignRecord;
    return SaveTarget::OtherFile;
}

DesignSaveResult ReplaceDesignFile(const fs::path& file, const ColourGrid& design, int palette) {
    if (std::optional<std::string> refusal = FolderRefusal(file))
        return NotSaved(std::move(*refusal));
    if (!IsCompleteDesign(design, palette))
        return NotSaved(NoCompleteDesign(file));
    const std::optional<NewFileFault> fault = WriteNewFile(file, EncodeDesignRecord(design, palette));
    if (!fault)
        return {true, {}};
    // Failing to make the temporary file or to put it in place is about the chosen path, not the
    // record, and is worded as a failed chart export is.
    if (fault->step == NewFileFault::Step::Write)
        return NotSaved(FileFault(file, fault->err, "written"));
    return NotSaved("Could not write " + file.string() + ": " + Reason(fault->err) + ".");
}

DesignSaveResult SaveDesignFileAs(const fs::path& file, const ColourGrid& design, int palette,
                                  const std::function<bool()>& mayReplace) {
    if (ClassifySaveTarget(file) != SaveTarget::OtherFile)
        return SaveDesignFile(file, design, palette);
    // Refused before asking: there is nothing the user could agree to.
    if (std::optional<std::string> refusal = FolderRefusal(file))
        return NotSaved(std::move(*refusal));
    if (!mayReplace || !mayReplace())
        return {false, {}};
    return ReplaceDesignFile(file, design, palette);
}

DesignSaveResult SaveDesignFile(const ColourGrid& design, int palette) {
    const auto file = DesignFilePath();
    return file ? SaveDesignFile(*file, design, palette) : NotSaved(kNoDataFolder);
}

DesignLoadResult LoadDesignFile() {
    const auto file = DesignFilePath();
    return file ? LoadDesignFile(*file) : NoDesign(kNoDataFolder);
}

} // namespace quilvane
