#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <sys/types.h>

#include "files/temporary_files.hpp"

namespace quilvane {

// The calls a whole-file write makes on its new file and its folder, so that a test can make one of
// them fail the way a full disk or a failing device does. Each returns what the system call of that
// name returns, with errno set on failure.
class FileCalls {
public:
    virtual ~FileCalls() = default;
    virtual ssize_t Write(int fd, const void* data, std::size_t size) = 0;
    virtual int Sync(int fd) = 0;
    virtual int Close(int fd) = 0;
    virtual int Rename(const char* from, const char* to) = 0;
    // The fsync of the folder, open for reading, that the new name was made in.
    virtual int SyncFolder(int fd) = 0;
};

// write, fsync, close, rename and fsync themselves.
[[nodiscard]] FileCalls& SystemFileCalls();

// Whether a symbolic link standing at the path may be followed to the file it leads to.
enum class LinkRule { Follow, Refuse };

// What stands at a path about to be written.
struct OutputTarget {
    std::filesystem::path file; // the path, or the file its links lead to
    bool exists = false;
    mode_t mode = 0; // the existing file's type and permission bits
    uid_t owner = 0;
    gid_t group = 0;
};

struct WriteFault {
    enum class Kind {
        Link,       // a link at the path, where links are refused
        Folder,     // the path is a folder, or leads to one
        NotRegular, // a device, pipe or socket, or a link to one
        Inspect,    // what is at the path cannot be found out (err)
        Create,     // no new file can be made beside it (err)
        Read,       // the content could not be had (err, from the content writer)
        Write,      // writing, syncing or closing the new file failed (err)
        Rename,     // the new file cannot be put in the path's place (err)
        Durable,    // the file is in place, but its folder could not be synced (err)
    };
    Kind kind = Kind::Write;
    int err = 0;
};

struct TargetCheck {
    std::optional<OutputTarget> target;
    std::optional<WriteFault> fault; // set exactly when target is not
};

// Follows links (when allowed) to what the path names in the end and refuses anything there but a
// regular file. A path that does not exist yet is a target that does not exist.
[[nodiscard]] TargetCheck CheckOutputTarget(const std::filesystem::path& path, LinkRule links);

// Takes the new file's bytes in as many pieces as its writer likes.
class OutputSink {
public:
    OutputSink(FileCalls& calls, int fd) : calls_(calls), fd_(fd) {}
    // False once a piece could not be written whole; later pieces are then dropped.
    bool Put(std::string_view bytes);
    [[nodiscard]] int Error() const { return err_; }

private:
    FileCalls& calls_;
    int fd_;
    int err_ = 0;
};

// Puts the file's content into the sink; returns 0, or an error number that stops the write (for a
// content read from elsewhere that could not be read).
using ContentWriter = std::function<int(const OutputTarget& target, OutputSink& sink)>;

// Writes a file that lands whole or not at all: the content goes to a new file in the target's
// folder, every write checked, is synced, takes the old file's permissions (a new file gets 0666
// less the umask) and is renamed over the target. A link to a regular file stays a link and the
// file it leads to is replaced, and the folder is synced so that the new name survives a crash. On
// any failure before the rename the new file is removed and whatever was at the path stays byte for
// byte as it was; a folder that cannot be synced after it is a Durable fault, with the new file in
// place (a folder the program may not read, or one whose file system cannot sync folders, is no
// fault). Returns the fault, or nothing when the file was written.
[[nodiscard]] std::optional<WriteFault> WriteWholeFile(const std::filesystem::path& path, LinkRule links,
                                                       const ContentWriter& content,
                                                       FileCalls& calls = SystemFileCalls());
[[nodiscard]] std::optional<WriteFault> WriteWholeFile(const std::filesystem::path& path, LinkRule links,
                                                       std::string_view bytes,
                                                       FileCalls& calls = SystemFileCalls());

// Files that land together, for a set that is no use in part (the sheets of one chart): each is
// written whole to a new file beside its target as WriteWholeFile writes one, and only once every one
// is written are they all put in their targets' places. A set dropped before it lands (destroyed, or
// a file of it failing) removes its new files and leaves whatever was at every path as it was.
class FileSet {
public:
    explicit FileSet(FileCalls& calls = SystemFileCalls()) : calls_(calls) {}
    ~FileSet();
    FileSet(const FileSet&) = delete;
    FileSet& operator=(const FileSet&) = delete;

    // Writes the new file for `path`; on a fault nothing of it is kept (the rest of the set is, until
    // the set is dropped).
    [[nodiscard]] std::optional<WriteFault> Add(const std::filesystem::path& path, LinkRule links,
                                                const ContentWriter& content);
    // Puts every new file in its place, in the order added. Returns the fault and the number of the
    // file (0-based) that could not be put, the new files after it removed, or a Durable fault for
    // files put in place whose names may not survive a crash; nothing when all landed.
    struct LandFault {
        std::size_t file = 0;
        WriteFault fault;
    };
    [[nodiscard]] std::optional<LandFault> Land();
    // Takes over the new files of `other`, after this set's own, to land (or be dropped) with them;
    // `other` is left empty. Sets written on threads of their own are joined so, in order.
    void Take(FileSet& other);
    // Removes every new file not yet landed.
    void Drop();

private:
    struct Staged {
        std::unique_ptr<TemporaryFile> temporary; // on the list a signal clears until it lands
        std::filesystem::path target;
    };
    FileCalls& calls_;
    std::vector<Staged> staged_;
};

// Why, in words fit to follow "Could not write FILE: ", e.g. "No space left on device", "it is a
// folder" or "Input/output error (the file is in place, but may not survive a crash)".
[[nodiscard]] std::string WriteFaultReason(const WriteFault& fault);
// "Could not write FILE: reason."
[[nodiscard]] std::string WriteFaultMessage(std::string_view file, const WriteFault& fault);

} // namespace quilvane
