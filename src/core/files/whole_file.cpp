#include "files/whole_file.hpp"

#include <array>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "text/translated.hpp"

namespace quilvane {
namespace {

namespace fs = std::filesystem;

// As many links as the system itself follows before it gives up with ELOOP.
constexpr int kMostLinks = 40;
constexpr std::size_t kLongestName = NAME_MAX;

class SystemCalls final : public FileCalls {
public:
    ssize_t Write(int fd, const void* data, std::size_t size) override { return ::write(fd, data, size); }
    int Sync(int fd) override { return ::fsync(fd); }
    int Close(int fd) override { return ::close(fd); }
    int Rename(const char* from, const char* to) override { return ::rename(from, to); }
    int SyncFolder(int fd) override { return ::fsync(fd); }
};

WriteFault Fault(WriteFault::Kind kind, int err = 0) {
    return WriteFault{kind, err};
}

TargetCheck Refused(WriteFault::Kind kind, int err = 0) {
    return {std::nullopt, Fault(kind, err)};
}

// The process's umask, read without changing it where the system tells it; otherwise set and put
// back at once.
mode_t CurrentUmask() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("Umask:", 0) == 0) {
            return static_cast<mode_t>(std::strtoul(line.c_str() + 6, nullptr, 8));
        }
    }
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return mask;
}

// A hidden name beside the file, short enough for the folder to hold it.
std::string TemporaryPattern(const fs::path& file) {
    fs::path folder = file.parent_path();
    std::string name(1, '.');
    name.append(file.filename().string()).append(".XXXXXX");
    if (name.size() > kLongestName) {
        name = ".quilvane.XXXXXX";
    }
    return (folder.empty() ? fs::path(name) : folder / name).string();
}

// Makes the new name itself durable; the content already is. A folder that cannot be opened for
// reading (write and search rights only) cannot be synced by this program, and a file system that
// has no folder sync says EINVAL: neither is a failed write.
std::optional<WriteFault> SyncFolder(const fs::path& file, FileCalls& calls) {
    const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return std::nullopt;
    }
    std::optional<WriteFault> fault;
    if (calls.SyncFolder(fd) != 0 && errno != EINVAL) {
        fault = Fault(WriteFault::Kind::Durable, errno);
    }
    ::close(fd);
    return fault;
}

// The new file takes the old one's permissions, and its owner where the program may give it; a
// file system that keeps neither is no reason to fail.
void TakeOver(int fd, const OutputTarget& target) {
    if (!target.exists) {
        ::fchmod(fd, 0666 & ~CurrentUmask());
        return;
    }
    [[maybe_unused]] const int owned = ::geteuid() == 0 ? ::fchown(fd, target.owner, target.group) : 0;
    ::fchmod(fd, target.mode & 0777);
}

} // namespace

FileCalls& SystemFileCalls() {
    static SystemCalls calls;
    return calls;
}

TargetCheck CheckOutputTarget(const fs::path& path, LinkRule links) {
    fs::path at = path;
    for (int hops = 0; hops <= kMostLinks; ++hops) {
        struct stat st {};
        if (::lstat(at.c_str(), &st) != 0) {
            if (errno == ENOENT) {
                return {OutputTarget{at, false, 0, 0, 0}, std::nullopt};
            }
            return Refused(WriteFault::Kind::Inspect, errno);
        }
        if (S_ISLNK(st.st_mode)) {
            if (links == LinkRule::Refuse) {
                return Refused(WriteFault::Kind::Link);
            }
            std::array<char, PATH_MAX> text{};
            const ssize_t n = ::readlink(at.c_str(), text.data(), text.size() - 1);
            if (n < 0) {
                return Refused(WriteFault::Kind::Inspect, errno);
            }
            const fs::path next(std::string(text.data(), static_cast<std::size_t>(n)));
            at = next.is_absolute() ? next : at.parent_path() / next;
            continue;
        }
        if (S_ISDIR(st.st_mode)) {
            return Refused(WriteFault::Kind::Folder);
        }
        if (!S_ISREG(st.st_mode)) {
            return Refused(WriteFault::Kind::NotRegular);
        }
        return {OutputTarget{at, true, st.st_mode, st.st_uid, st.st_gid}, std::nullopt};
    }
    return Refused(WriteFault::Kind::Inspect, ELOOP);
}

bool OutputSink::Put(std::string_view bytes) {
    std::size_t done = 0;
    while (err_ == 0 && done < bytes.size()) {
        const ssize_t n = calls_.Write(fd_, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            err_ = errno;
        } else if (n == 0) {
            err_ = EIO; // a write that takes nothing would never end
        } else {
            done += static_cast<std::size_t>(n);
        }
    }
    return err_ == 0;
}

FileSet::~FileSet() {
    Drop();
}

void FileSet::Drop() {
    for (const Staged& file : staged_) {
        ::unlink(file.temporary->Path().c_str());
    }
    staged_.clear();
}

std::optional<WriteFault> FileSet::Add(const fs::path& path, LinkRule links, const ContentWriter& content) {
    const TargetCheck check = CheckOutputTarget(path, links);
    if (!check.target) {
        return check.fault;
    }
    const OutputTarget& target = *check.target;
    auto temporary = std::make_unique<TemporaryFile>(TemporaryPattern(target.file));
    const int fd = temporary->Descriptor();
    if (fd < 0) {
        return Fault(WriteFault::Kind::Create, temporary->Error());
    }
    TakeOver(fd, target);

    OutputSink sink(calls_, fd);
    std::optional<WriteFault> fault;
    if (const int err = content(target, sink); err != 0) {
        fault = Fault(WriteFault::Kind::Read, err);
    } else if (sink.Error() != 0) {
        fault = Fault(WriteFault::Kind::Write, sink.Error());
    } else if (calls_.Sync(fd) != 0) {
        fault = Fault(WriteFault::Kind::Write, errno);
    }
    // A close can be the first to hear of a failed write (on a network file system, say).
    if (calls_.Close(fd) != 0 && !fault) {
        fault = Fault(WriteFault::Kind::Write, errno);
    }
    if (fault) {
        ::unlink(temporary->Path().c_str());
        return fault;
    }
    staged_.push_back({std::move(temporary), target.file});
    return std::nullopt;
}

std::optional<FileSet::LandFault> FileSet::Land() {
    std::optional<LandFault> failed;
    std::size_t landed = 0;
    for (; landed < staged_.size(); ++landed) {
        const Staged& file = staged_[landed];
        if (calls_.Rename(file.temporary->Path().c_str(), file.target.c_str()) != 0) {
            failed = LandFault{landed, Fault(WriteFault::Kind::Rename, errno)};
            break;
        }
    }
    // The names made durable; a folder that cannot keep them is told, the files being in place.
    for (std::size_t i = 0; i < landed && !failed; ++i) {
        if (std::optional<WriteFault> fault = SyncFolder(staged_[i].target, calls_)) {
            failed = LandFault{i, *fault};
        }
    }
    staged_.erase(staged_.begin(), staged_.begin() + static_cast<std::ptrdiff_t>(landed));
    Drop();
    return failed;
}

void FileSet::Take(FileSet& other) {
    if (&other == this) {
        return;
    }
    staged_.reserve(staged_.size() + other.staged_.size());
    for (Staged& file : other.staged_) {
        staged_.push_back(std::move(file));
    }
    other.staged_.clear();
}

std::optional<WriteFault> WriteWholeFile(const fs::path& path, LinkRule links, const ContentWriter& content,
                                         FileCalls& calls) {
    FileSet one(calls);
    if (std::optional<WriteFault> fault = one.Add(path, links, content)) {
        return fault;
    }
    if (const std::optional<FileSet::LandFault> failed = one.Land()) {
        return failed->fault;
    }
    return std::nullopt;
}

std::optional<WriteFault> WriteWholeFile(const fs::path& path, LinkRule links, std::string_view bytes,
                                         FileCalls& calls) {
    const auto put = [bytes](const OutputTarget&, OutputSink& sink) {
        sink.Put(bytes); // a failure is the sink's to report
        return 0;
    };
    return WriteWholeFile(path, links, put, calls);
}

std::string WriteFaultReason(const WriteFault& fault) {
    switch (fault.kind) {
    case WriteFault::Kind::Link:
        return Translated("quilvane::WholeFile", "it is a symbolic link");
    case WriteFault::Kind::Folder:
        return Translated("quilvane::WholeFile", "it is a folder");
    case WriteFault::Kind::NotRegular:
        return Translated("quilvane::WholeFile", "it is not a regular file");
    case WriteFault::Kind::Durable:
        return WithArgs(
            Translated("quilvane::WholeFile", "%1 (the file is in place, but may not survive a crash)"),
            {std::error_code(fault.err, std::generic_category()).message()});
    default:
        return std::error_code(fault.err, std::generic_category()).message();
    }
}

std::string WriteFaultMessage(std::string_view file, const WriteFault& fault) {
    return WithArgs(Translated("quilvane::WholeFile", "Could not write %1: %2."),
                    {file, WriteFaultReason(fault)});
}

} // namespace quilvane
