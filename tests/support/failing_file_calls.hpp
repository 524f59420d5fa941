#pragma once

#include <cerrno>
#include <cstddef>
#include <optional>

#include "files/whole_file.hpp"

namespace quilvane::fixtures {

// The system's own file calls, except that the one chosen fails with the chosen error: writes once
// `writeBudget` bytes have been taken (a disk that fills up part way), or the sync, close, rename or
// the folder's sync (or none). Counts the folder syncs asked for, so a test sees one that was left out.
class FailingFileCalls final : public FileCalls {
public:
    enum class Call { None, Write, Sync, Close, Rename, SyncFolder };
    FailingFileCalls(Call call, int err, std::size_t writeBudget = 0)
        : call_(call), err_(err), budget_(writeBudget) {}

    ssize_t Write(int fd, const void* data, std::size_t size) override {
        if (call_ == Call::Write && size > budget_) {
            if (budget_ == 0) {
                errno = err_;
                return -1;
            }
            size = budget_; // a short write, as a nearly full disk gives
        }
        const ssize_t n = SystemFileCalls().Write(fd, data, size);
        if (call_ == Call::Write && n > 0) {
            budget_ -= static_cast<std::size_t>(n);
        }
        return n;
    }
    int Sync(int fd) override { return call_ == Call::Sync ? Fail() : SystemFileCalls().Sync(fd); }
    int Close(int fd) override {
        const int done = SystemFileCalls().Close(fd); // the descriptor goes either way
        return call_ == Call::Close ? Fail() : done;
    }
    int Rename(const char* from, const char* to) override {
        return call_ == Call::Rename ? Fail() : SystemFileCalls().Rename(from, to);
    }
    int SyncFolder(int fd) override {
        ++folderSyncs_;
        return call_ == Call::SyncFolder ? Fail() : SystemFileCalls().SyncFolder(fd);
    }
    [[nodiscard]] int FolderSyncs() const { return folderSyncs_; }

private:
    int Fail() const {
        errno = err_;
        return -1;
    }
    Call call_;
    int err_;
    std::size_t budget_;
    int folderSyncs_ = 0;
};

} // namespace quilvane::fixtures
