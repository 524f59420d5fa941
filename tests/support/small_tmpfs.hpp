#pragma once

#include <cerrno>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

namespace quilvane::fixtures {

// A small memory file system mounted over `folder` for the fixture's lifetime, so a test can fill
// a real disk. Mounting needs root; Mounted() tells whether it worked, and a test skips when not.
class SmallTmpfs {
public:
    explicit SmallTmpfs(std::string folder, const char* size = "64k") : folder_(std::move(folder)) {
        const std::string options = std::string("size=") + size;
        mounted_ = ::geteuid() == 0 && ::mount("tmpfs", folder_.c_str(), "tmpfs", 0, options.c_str()) == 0;
    }
    ~SmallTmpfs() {
        if (mounted_) {
            ::umount2(folder_.c_str(), MNT_DETACH);
        }
    }
    SmallTmpfs(const SmallTmpfs&) = delete;
    SmallTmpfs& operator=(const SmallTmpfs&) = delete;

    [[nodiscard]] bool Mounted() const { return mounted_; }

    // Writes a filler file until the disk is full; true when it ended full.
    [[nodiscard]] bool Fill() const {
        const std::string filler = folder_ + "/filler";
        const int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd < 0) {
            return false;
        }
        const std::vector<char> block(4096, 'f');
        int err = 0;
        for (;;) {
            if (::write(fd, block.data(), block.size()) < 0) {
                err = errno;
                break;
            }
        }
        // Small writes too, so not even a part of a block is left.
        while (::write(fd, block.data(), 1) == 1) {
        }
        ::close(fd);
        return err == ENOSPC;
    }

private:
    std::string folder_;
    bool mounted_ = false;
};

} // namespace quilvane::fixtures
