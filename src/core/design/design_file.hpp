#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "colour/grids.hpp"
#include "files/whole_file.hpp"

namespace quilvane {

// The design file holds one record: a 16-byte tag, the palette number as a little-endian signed
// 16-bit integer, then 512 bytes of cells, each byte a pair of horizontal neighbours packed in
// base 15 (15 x (left - 1) + (right - 1)), row by row, left to right.
inline constexpr std::size_t kDesignRecordSize = 530;
using DesignRecord = std::array<std::uint8_t, kDesignRecordSize>;
// What every saved record starts with; loading does not look at it, but it tells a design file apart.
inline constexpr std::string_view kDesignTag = "12345678test34  ";

struct LoadedDesign {
    ColourGrid Design;
    int CurrentPalette = 1;
};

// Either a design or a message naming the file and what is wrong with it.
struct DesignLoadResult {
    std::optional<LoadedDesign> design;
    std::string error;
};

struct DesignSaveResult {
    bool saved = false;
    std::string error; // empty when saved, and when the user would not have a file replaced
};

// Precondition: every cell 1..15 and 1 <= palette <= 16.
[[nodiscard]] DesignRecord EncodeDesignRecord(const ColourGrid& design, int palette);

// Checks the whole record before giving a design back; the tag is not looked at. fileName is only
// used in the messages.
[[nodiscard]] DesignLoadResult DecodeDesignRecord(const DesignRecord& record, std::string_view fileName);

// quilvane/testfile.qlv under the user's data folder: xdgDataHome when it is an absolute path,
// otherwise home/.local/share. Null or empty means unset. No path when neither is absolute.
[[nodiscard]] std::optional<std::filesystem::path> ResolveDesignFilePath(const char* xdgDataHome,
                                                                         const char* home);
// The same from this process's XDG_DATA_HOME and HOME.
[[nodiscard]] std::optional<std::filesystem::path> DesignFilePath();

// Writes the record over the first 530 bytes of the file, keeping any longer tail, creating the
// file and its folders (mode 0700) when missing. The file lands whole, under a new name renamed over
// the old one, or the old file stays byte for byte as it was. Anything at the path but a regular
// file is refused; so is a link there, unless links are followed to the regular file they lead to.
[[nodiscard]] DesignSaveResult SaveDesignFile(const std::filesystem::path& file, const ColourGrid& design,
                                              int palette, LinkRule links = LinkRule::Refuse);
// A file that does not load and does not start with the record's tag is "not a Quilvane design
// file"; a record under another tag loads as any other.
// Only a regular file is read; a link at the path is refused unless links are followed.
[[nodiscard]] DesignLoadResult LoadDesignFile(const std::filesystem::path& file,
                                              LinkRule links = LinkRule::Refuse);

// What a chosen save path holds now, following links. Only a design record may be written over
// without asking.
enum class SaveTarget { Absent, DesignRecord, OtherFile };
[[nodiscard]] SaveTarget ClassifySaveTarget(const std::filesystem::path& path);

// Puts a file holding just the record in the place of whatever regular file is at `file`: the record
// is written whole under a temporary name in the same folder, then renamed over it, so the old file
// stays byte for byte as it was unless the new one is complete. A link there stays, and the file it
// leads to is replaced; a folder, device, pipe or socket (or a link to one) is refused.
[[nodiscard]] DesignSaveResult ReplaceDesignFile(const std::filesystem::path& file, const ColourGrid& design,
                                                 int palette);

// Saves to a path the user chose, following links: where there is no file or a design record, as
// SaveDesignFile does; anything but a regular file is refused; any other file is replaced whole,
// but only when mayReplace() agrees.
// When it does not (or is empty), nothing is written and the result holds no error.
[[nodiscard]] DesignSaveResult SaveDesignFileAs(const std::filesystem::path& file, const ColourGrid& design,
                                                int palette, const std::function<bool()>& mayReplace);

// The same at DesignFilePath().
[[nodiscard]] DesignSaveResult SaveDesignFile(const ColourGrid& design, int palette);
[[nodiscard]] DesignLoadResult LoadDesignFile();

} // namespace quilvane
